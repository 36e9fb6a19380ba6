// The scope's rapid-fire callbacks on the port fixture: the animation
// callbacks' restart test, loop count, end entry and change to the empty
// variant; the input callback that restores the count on a new press; and the
// per-frame hook that asks for a level-0 shot.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"

namespace korv::game::shooting_test::scope_rapid {
namespace {

constexpr u32 kGroundAnim = 0x800D7DFC, kAirAnim = 0x800D7F10;

// Frame, rate, loop count, item and air word go into the fighter's fields; spent is the planted
// answer of the kSpent call. The restart flag decides how much of the remaining row is checked.
struct AnimCase {
  const char* what;
  f32 frame, rate;
  u32 loops, held, spent, airborne;
  // expected
  bool restart;
  u32 loops_after;
  bool ends;
  u32 empty_state;  // 0: no change
};

TEST(ScopeRapid, AnimationCountsRestartsEndsOrTurnsEmpty) {
  const AnimCase cases[] = {
      {"mid-loop", 0.5f, 0.25f, 3, kItem, 1, 0, false, 3, false, 0},
      {"frame equal to the rate", 1.0f, 1.0f, 3, kItem, 1, 0, false, 3, false, 0},
      {"negative frame", -0.5f, 1.0f, 3, kItem, 1, 0, false, 3, false, 0},
      {"NaN frame", kNaN, 1.0f, 3, kItem, 1, 0, false, 3, false, 0},
      {"NaN rate", 0.0f, kNaN, 3, kItem, 1, 0, false, 3, false, 0},
      {"restart, shots left", 0.0f, 1.0f, 3, kItem, 0, 0, true, 2, false, 0},
      {"restart below the rate", 0.375f, 0.5f, 3, kItem, 0, 0, true, 2, false, 0},
      {"last loop ends", 0.0f, 1.0f, 1, kItem, 1, 1, true, 0, true, 0},
      {"count at 0 goes negative", 0.0f, 1.0f, 0, kItem, 0, 0, true, 0xFFFFFFFF, false, 0},
      {"no item: counts only", 0.0f, 1.0f, 5, 0, 1, 0, true, 4, false, 0},
      {"spent on the ground", 0.25f, 0.5f, 5, kItem, 1, 0, true, 4, false, 167},
      {"spent in the air", 0.25f, 0.5f, 5, kItem, 2, 1, true, 4, false, 171},
      {"spent, air flag any value", 0.25f, 0.5f, 0x80000000, kItem, 1, 0x100, true, 0x7FFFFFFF, false, 171},
  };
  // Each row runs through both callbacks. Only the end entry differs between them: the empty state
  // follows the air word at 0xE0, so the ground callback also changes to 171 when that word is
  // nonzero.
  for (const bool air : {false, true}) {
    const u32 fn = air ? kAirAnim : kGroundAnim;
    const u32 end = air ? kEndAir : kEndGround;
    for (const AnimCase& k : cases) {
      SCOPED_TRACE(fmt::format("{} {}", air ? "air" : "ground", k.what));
      ShootingFixture t;
      t.plant(fn, {kBook1, kBook2, end, kSpent, kChangeState});
      t.answer(kSpent, k.spent);
      t.set_field(0x894, k.frame);
      t.set_field(0x89C, k.rate);
      t.set_word(0x2340, k.loops);
      t.set_word(0x1974, k.held);
      t.set_word(0xE0, k.airborne);
      t.set_word(0x10, air ? 163 : 159);
      t.set_word(0x21BC, 0x80111110);
      t.scribble();
      t.run(fn);
      EXPECT_EQ(t.word(0x2340), k.loops_after);
      // Without a restart the callback must leave the fighter untouched, so even storing the same
      // count back would fail here.
      if (!k.restart) {
        EXPECT_TRUE(t.f.calls().empty());
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      // The end excludes the spent test: the "last loop ends" row has a spent item and still
      // expects no kSpent call and no state change. Without an item, only the two opening calls
      // remain.
      std::vector<u32> expected = {kBook1, kBook2};
      if (k.ends) expected.push_back(end);
      if (!k.ends && k.held) expected.push_back(kSpent);
      if (k.empty_state) expected.push_back(kChangeState);
      EXPECT_EQ(t.order(), expected);
      EXPECT_EQ(t.calls_of(kBook1)[0].arg(3), kGObj);
      EXPECT_EQ(t.calls_of(kBook2)[0].arg(3), kGObj);
      EXPECT_EQ(t.calls_of(kBook1)[0].sp, kStackTop - 32);
      if (k.ends) {
        EXPECT_EQ(t.calls_of(end)[0].arg(3), kGObj);
        EXPECT_EQ(t.calls_of(end)[0].lr, t.site(fn, 2));
      }
      if (!k.ends && k.held) {
        EXPECT_EQ(t.calls_of(kSpent)[0].arg(3), kItem);
      }
      // Each text is an address and the word stored there; 80612340 is field 0x2340 of the
      // fighter. The count comes first because it is stored before any state change and its hooks.
      std::vector<std::string> stores = {fmt::format("80612340: {:08X}", k.loops_after)};
      if (k.empty_state) {
        const auto change = t.state_changes();
        ASSERT_EQ(change.size(), 1u);
        // The empty variant takes over at the current frame and rate, so the animation carries on
        // instead of starting over.
        expect_change(change[0], k.empty_state, 0x0C4C5080, f64(k.frame), f64(k.rate));
        EXPECT_EQ(change[0].lr, t.site(fn, 4));
        stores.push_back("806121BC: 800D80F4");
        stores.push_back("806121DC: 800D8378");
      }
      EXPECT_EQ(t.fighter_stores(), stores);
    }
  }
}

TEST(ScopeRapid, NewPressRestoresTheLoopCount) {
  for (const u32 fn : {0x800D8024u, 0x800D8044u}) {
    // Only bit 0x100 of the word at 0x668 counts: 0xFFFFFEFF has every other bit set and must
    // leave the count at 2, while 0xFFFFFFFF restores it to 0x0B.
    for (const u32 pressed : {0x100u, 0xFFFFFFFFu, 0xFFFFFEFFu, 0u}) {
      ShootingFixture t;
      t.f.set_u32(kCommonData + 0x5BC, 0x0B);
      t.set_word(0x2340, 2);
      t.set_word(0x65C, 0x100);  // held, not newly pressed
      t.set_word(0x668, pressed);
      t.run(fn);
      const bool press = (pressed & 0x100) != 0;
      EXPECT_EQ(t.word(0x2340), press ? 0x0Bu : 2u) << fn << " " << pressed;
      EXPECT_EQ(t.fighter_stores().size(), press ? 1u : 0u);
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    }
  }
}

// The level is asked for with a charge of 0, and the answer goes on unchanged, even 0xFFFFFFFF. An
// answer of 3 shows that the shot receives the look-up's result and not the constant 0.
TEST(ScopeRapid, PerFrameHookAsksForALevelZeroShot) {
  for (const u32 level : {0u, 0xFFFFFFFFu, 3u}) {
    ShootingFixture t;
    t.plant(kRapidHook, {kShotLevel, kShot});
    t.answer(kShotLevel, level);
    t.scribble();
    t.run(kRapidHook);
    EXPECT_EQ(t.order(), (std::vector<u32>{kShotLevel, kShot}));
    EXPECT_EQ(t.calls_of(kShotLevel)[0].arg(3), kItem);
    EXPECT_EQ(t.calls_of(kShotLevel)[0].arg(4), 0u);
    EXPECT_EQ(t.calls_of(kShotLevel)[0].sp, kStackTop - 24);
    EXPECT_EQ(t.calls_of(kShot)[0].arg(3), kGObj);
    EXPECT_EQ(t.calls_of(kShot)[0].arg(4), level);
    EXPECT_EQ(t.calls_of(kShot)[0].lr, t.site(kRapidHook, 1));
  }
  ShootingFixture none;
  none.plant(kRapidHook, {kShotLevel, kShot});
  none.set_word(0x1974, 0);
  none.run(kRapidHook);
  EXPECT_TRUE(none.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::shooting_test::scope_rapid
