// Umvari's neutral special from its steps: the two entries (state, the
// cleared flag word, the grab callbacks handed to the common grab setup) and
// the tongue-out Anims leaving only when the animation is over, in their
// 32-byte frame.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"

namespace korv::game::ft_umvari_neutral_entries_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the special's routines at fixed addresses and compares the calls they make with tables of
// expected values. A case first plants the callees its routine reaches, empties the call log, sets
// a fighter word or a callee's answer, and only then runs. The checks pick recorded calls by
// position, so a log left over from the case before would put the wrong call at index 0.
constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecialn";
constexpr u32 kAnimStep = 0x8006EBA4, kGrabSetup = 0x8007E2D0, kFrames = 0x8006F238;
constexpr u32 kIdle = 0x8008A2BC, kFall = 0x800CC730;

struct UmvariNeutralEntries : ft_state_test::FighterStateFixture {
  UmvariNeutralEntries() { f.register_unit(kUnit); }
};

TEST_F(UmvariNeutralEntries, EntriesStartTheTongueWithTheirGrabCallbacks) {
  struct Case {
    // The addresses in on_fighter and on_item are expected in r5 and r6 of the grab setup; r4 and
    // r7 are the same for both entries.
    u32 entry, state, on_fighter, on_item;
  } const cases[] = {{0x8012CDE8, 346, 0x8012CF7C, 0x8012CEE0}, {0x8012CE64, 351, 0x8012D0A0, 0x8012D004}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    plant(k.entry, {kChangeMotionState, kAnimStep, kGrabSetup});
    f.clear_calls();
    // Both the highest and the lowest bit are set, so an entry that cleared only part of the word
    // would miss the zero expected below.
    f.set_u32(kFighter + 0x2200, 0x80000001);
    run(k.entry);
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimStep, kGrabSetup}));
    EXPECT_EQ(word(0x2200), 0u);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, k.state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(f.calls_to(kAnimStep).at(0).arg(3), kGObj);
    const auto grab = f.calls_to(kGrabSetup).at(0);
    EXPECT_EQ(grab.arg(3), kFighter);
    EXPECT_EQ(grab.arg(4), 4u);
    EXPECT_EQ(grab.arg(5), k.on_fighter);
    EXPECT_EQ(grab.arg(6), k.on_item);
    EXPECT_EQ(grab.arg(7), 0x800BBB8Cu);
    // Index 2 counts from zero and names the third planted call, the grab setup.
    EXPECT_EQ(grab.lr, site(k.entry, 2));
  }
}

TEST_F(UmvariNeutralEntries, TongueOutAnimsLeaveOnlyWhenTheAnimationIsOver) {
  struct Case {
    u32 anim, out;
  } const cases[] = {{0x8012D550, kIdle}, {0x8012D58C, kFall}};
  for (const Case& k : cases) {
    plant(k.anim, {kFrames, k.out});
    // 0x80000000 is negative as a signed number, so a routine that left on zero or below would
    // fail here; only an answer of exactly zero leaves.
    for (const u32 frames : {1u, 0x80000000u, 0u}) {
      SCOPED_TRACE(::testing::Message() << k.anim << " " << frames);
      f.clear_calls();
      answer(kFrames, frames);
      run(k.anim);
      EXPECT_EQ(f.calls_to(kFrames).at(0).arg(3), kGObj);
      // In the 32-byte frame of the shared end-of-animation entries.
      EXPECT_EQ(f.calls_to(kFrames).at(0).sp, testing::kStackTop - 32);
      const auto outs = f.calls_to(k.out);
      ASSERT_EQ(outs.size(), frames == 0 ? 1u : 0u);
      if (frames == 0) {
        EXPECT_EQ(outs[0].arg(3), kGObj);
      }
      EXPECT_TRUE(fighter_stores().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_neutral_entries_test
