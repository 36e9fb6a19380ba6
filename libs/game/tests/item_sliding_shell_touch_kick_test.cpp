// The sliding shell's touch on the port fixture: the touch callback's calls
// and sound, the kick from every resting state (speed from the side of the
// touch, slide on the floor or in the air), and the knock-up that a touch
// gives a sliding shell, with its random share, landing draw, guest call of
// the fall, the order of its stores and the closing hit-timer step.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_touch_kick_test {
namespace item_sliding_shell_touch_kick_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonData = 0x80640000;

// Only the reaction and the callback are run as code under test. The fall and the two slides are
// stubbed, so what they would do to the item does not mix with the reaction's own stores.
constexpr u32 kTouchReaction = 0x8028BC2C, kFalls = 0x8028C018, kFloorSlide = 0x8028C3A8;
constexpr u32 kAirSlide = 0x8028C898, kTouchCallback = 0x8028CF68;

constexpr u32 kSound = 0x8026AE84, kTouchOwner = 0x802723FC, kClearJoint = 0x80272940;
constexpr u32 kHitsOff = 0x802756D0, kSlideDelayOver = 0x80275444, kAirborne = 0x802762BC;
constexpr u32 kHitboxOff = 0x8027570C, kRandf = 0x80380528, kRandi = 0x80380580;

constexpr u32 kState = kItem + 0x24, kVx = kItem + 0x40, kVy = kItem + 0x44, kAir = kItem + 0xC0;
constexpr u32 kSide = kItem + 0xCD0, kTouchDelay = kItem + 0xDE4, kLandingMode = kItem + 0xDE8;
constexpr u32 kFlags = kItem + 0xDEC;
// The low four bits of the flag byte have no name here. Cases seed some of them, such as 0x01 and
// 0x03, to prove that the reaction preserves them.
constexpr u8 kBounced = 0x80, kHitTimerOn = 0x40, kRestore = 0x20, kTouchPending = 0x10;

// The touch reaction's callees in the order of its steps: kick, knock-up,
// closing step.
const std::vector<u32> kReactionSites{kTouchOwner, kAirSlide, kFloorSlide, kHitsOff,  kSlideDelayOver, kRandf,
                                      kRandi,      kAirborne, kFalls,      kHitsOff, kHitboxOff};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Holds the attributes and stubs shared by the tests, while each case writes the item's state,
// speeds and flags itself before the call.
struct SlidingShellTouchKick : ::testing::Test, item_kind_port::KindPort {
  SlidingShellTouchKick() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // The byte itself is 91, yet the draw must receive 11, so passing the whole byte through would
    // fail the argument check.
    f.set_u8(kCommonData + 0x48, 0x5B);  // the draw bound: 11
    f.set_f32(kAttrs + 0x0C, 0.75f);      // share reversed by a knock-up
    f.set_f32(kAttrs + 0x10, 3.25f);      // knock-up rise
    f.set_f32(kAttrs + 0x1C, 4.5f);       // kick speed
    f.set_f32(kAttrs + 0x2C, 17.0f);      // touch delay
    for (const u32 callee : {kSound, kTouchOwner, kClearJoint, kHitsOff, kSlideDelayOver, kAirborne, kHitboxOff,
                             kFalls, kFloorSlide, kAirSlide})
      answer(callee, 0x5A5A);
    // Both halves of the paired register are filled, as a single-precision result leaves them. The
    // value starts as 0.3f, so the expected product can be formed with the same single.
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {double(0.3f), double(0.3f)}; });
    // Captures the fixture and reads drawn at the time of the call, so a case can choose its draw
    // by setting the member before react.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    item_smoke::plant(f, kTouchCallback, {kClearJoint, kTouchReaction, kSound});
  }
  // Plants the call sites before running the reaction, because the link-register checks depend on
  // their order in kReactionSites.
  u32 react() {
    plant_calls(f, kTouchReaction, kReactionSites);
    return call(kTouchReaction, {}, kGObj);
  }
  // Return address of the nth call to a target, counted from zero. The hits-off callee sits at
  // indexes 3 and 9, so its first call returns to +0x10 and its second to +0x28. nth falls only
  // when the target matches.
  u32 site(u32 target, u32 nth) const {
    for (u32 k = 0; k < kReactionSites.size(); ++k)
      if (kReactionSites[k] == target && nth-- == 0) return kTouchReaction + 4 * k + 4;
    // No call returns to address 0, so an unlisted target fails the comparison.
    return 0;
  }
  u32 drawn = 0;
};

// The reaction is stubbed here, which leaves the callback's own work: the order of three calls,
// their arguments, and no store to the item.
TEST_F(SlidingShellTouchKick, TouchCallbackReactsThenPlaysItsSound) {
  answer(kTouchReaction, 0x5A5A);
  f.set_u32(kState, 0);
  // The stubs all answer 0x5A5A, so a zero result shows that the callback sets its own return
  // value and does not pass on the last callee's.
  EXPECT_EQ(call(kTouchCallback, {}, kGObj), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kClearJoint, kTouchReaction, kSound}));
  for (u32 k = 0; k < 3; ++k) {
    const testing::StubCall& c = f.calls()[k];
    EXPECT_EQ(c.lr, kTouchCallback + 4 * k + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
    EXPECT_EQ(c.arg(3), k == 2 ? kItem : kGObj);
  }
  const testing::StubCall& sound = f.calls()[2];
  EXPECT_EQ(sound.arg(4), 0xF1u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
}

// The speed is the kick speed times the negated side, so a side of 0.5 gives -2.25 and -0.25 gives
// 1.125. An airborne value of 2 still takes the floor slide, as only 1 selects the air.
TEST_F(SlidingShellTouchKick, KickSlidesAwayFromTheSideOfTheTouch) {
  struct Case {
    u32 state, airborne;
    f32 side;
    u32 slide;
  };
  const Case cases[] = {{3, 0, 1.0f, kFloorSlide},  {4, 1, -1.0f, kAirSlide}, {0, 2, 0.5f, kFloorSlide},
                        {1, 0, -0.25f, kFloorSlide}, {9, 1, 1.0f, kAirSlide}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.set_u32(kState, k.state);
    f.set_u32(kAir, k.airborne);
    f.set_f32(kSide, k.side);
    // A leftover speed that must be replaced outright, not added to or scaled.
    f.set_f32(kVx, 9.0f);
    f.set_u8(kFlags, 0x01);
    react();
    EXPECT_EQ(u32_at(kVx), bits(4.5f * -k.side));
    EXPECT_EQ(u8_at(kFlags), kRestore | kHitTimerOn | 0x01);
    ASSERT_EQ(targets(), (std::vector<u32>{kTouchOwner, k.slide, kHitsOff, kHitboxOff}));
    EXPECT_EQ(f.calls()[0].lr, site(kTouchOwner, 0));
    EXPECT_EQ(f.calls()[1].lr, site(k.slide, 0));
    // The second hits-off site, not the first: that one belongs to the knock-up, while this one is
    // in the closing step that both paths share.
    EXPECT_EQ(f.calls()[2].lr, site(kHitsOff, 1));
    EXPECT_EQ(f.calls()[3].lr, site(kHitboxOff, 0));
    EXPECT_EQ(f.calls()[3].arg(4), 0u);
    for (const testing::StubCall& c : f.calls()) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.sp, testing::kStackTop - 40);
    }
  }
}

// States 5 to 8 take the knock-up path. The bounced flag decides the landing mode: without it the
// mode stays at the seeded 1 and the shell is only marked, and with it the mode comes from the
// draw.
TEST_F(SlidingShellTouchKick, TouchWhileSlidingKnocksTheShellUp) {
  struct Case {
    u32 state;
    u8 flags;
    u32 drawn;
  };
  const Case cases[] = {{5, 0x00, 4}, {6, kBounced, 0}, {7, kBounced | 0x03, 7}, {8, kTouchPending, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    drawn = k.drawn;
    f.set_u32(kState, k.state);
    f.set_u32(kAir, 0);
    f.set_f32(kSide, 1.0f);
    f.set_f32(kVx, 5.5f);
    f.set_f32(kVy, -1.0f);
    f.set_u32(kLandingMode, 1);
    f.set_f32(kTouchDelay, 0.0f);
    f.set_u8(kFlags, k.flags);
    react();
    const bool bounced = (k.flags & kBounced) != 0;
    // The integer draw appears only for a shell that had bounced before this touch, so the test
    // uses the flags from the case and not those left afterwards.
    std::vector<u32> expected{kHitsOff, kSlideDelayOver, kRandf};
    if (bounced) expected.push_back(kRandi);
    expected.insert(expected.end(), {kAirborne, kFalls, kHitsOff, kHitboxOff});
    ASSERT_EQ(targets(), expected);
    for (const testing::StubCall& c : f.calls()) {
      // The first call is the knock-up's hits-off and any later one is the closing step's, so
      // comparing addresses picks which of the two sites to expect.
      EXPECT_EQ(c.lr, site(c.target, c.target == kHitsOff && &c != &f.calls()[0] ? 1 : 0)) << std::hex << c.target;
      EXPECT_EQ(c.sp, testing::kStackTop - 40);
      if (c.target == kRandf) continue;  // takes no argument
      EXPECT_EQ(c.arg(3), c.target == kAirborne ? kItem : c.target == kRandi ? 11u : kGObj) << std::hex << c.target;
    }
    EXPECT_EQ(f.calls().back().arg(4), 0u);
    // 5.5 reversed at 0.75 is -4.125, and the random share of 0.3 brings it to about -1.2375.
    EXPECT_EQ(u32_at(kVx), bits((-5.5f * 0.75f) * 0.3f));
    EXPECT_EQ(u32_at(kVy), bits(3.25f));
    EXPECT_EQ(u32_at(kLandingMode), bounced ? k.drawn : 1u);
    EXPECT_EQ(u32_at(kTouchDelay), bits(17.0f));
    // Old bits survive beside the new ones, so flags of 0x83 end as 0xF3.
    EXPECT_EQ(u8_at(kFlags), k.flags | kBounced | kTouchPending | kRestore | kHitTimerOn);
    // Speeds, the draw or the mark, the pending touch and its delay, then
    // the restore and the hit-timer flags.
    const u32 drawn_or_marked = bounced ? 0xDE8 : 0xDEC;
    // Each flag is stored on its own, so 0xDEC appears four times for a first bounce and three
    // times after a draw. Merging those stores would change this list even with the same final
    // byte.
    EXPECT_EQ(stores_within(kItem, 0x1000),
              (std::vector<u32>{0x40, 0x44, drawn_or_marked, 0xDEC, 0xDE4, 0xDEC, 0xDEC}));
  }
}

}  // namespace
}  // namespace item_sliding_shell_touch_kick_test
}  // namespace korv::game::item_sliding_shell_touch_kick_test
