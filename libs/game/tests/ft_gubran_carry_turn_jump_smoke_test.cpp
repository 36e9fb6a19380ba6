// Gubran's carry turn and carry jump on the port fixture: the turn's end and
// its interrupts only once turned round, the carry fall entry, the jump's
// one-call callbacks, the jump squat's entry and its countdown.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_gubran_carry_turn_jump_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Walks the carry turn, fall and jump squat through short sequences on one fixture per test, so
// fighter words and recorded calls carry over between runs unless cleared. The turn waits on the
// word at 0x2340, which the squat entry clears. The squat entry also stores the countdown that the
// squat's animation routine then works down to the jump.
constexpr u32 kTurnAnim = 0x800E01BC, kTurnIasa = 0x800E0200, kTurnPhys = 0x800E0254, kTurnColl = 0x800E0274;
constexpr u32 kFallEnter = 0x800E0294;
constexpr u32 kJumpIasa = 0x800E0440, kJumpPhys = 0x800E0464, kJumpColl = 0x800E0484, kSquatEnter = 0x800E04A4;
constexpr u32 kSquatAnim = 0x800E0518;

constexpr u32 kTurnInner = 0x800C9924, kFramesLeft = 0x8006F238, kIdleEnter = 0x800DF980;
constexpr u32 kThrowCheck = 0x80094EA4, kJumpCheck = 0x800E0378, kGroundPhys = 0x80084F3C;
constexpr u32 kIdleColl = 0x800DFA70, kAnimRate = 0x8006F190, kToAir = 0x8007D5D4;
constexpr u32 kJumpInner = 0x800CB438, kFallColl = 0x800E0350, kJumpStart = 0x800E03C0;
constexpr u32 kBlock = 0x80648000;

// Uses the base state id 0x1F3 and a squat length of 2.0 at block + 0x24. Expected ids are written
// as the base plus an offset, which ties them to the block instead of a fixed number.
struct CarryTurnJump : ft_state_test::FighterStateFixture {
  CarryTurnJump() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavyturn");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavyjump");
    f.set_u32(kFighter + 0x2CC, kBlock);
    f.set_u32(kBlock, 0x1F3);
    f.set_f32(kBlock + 0x24, 2.0f);
  }
};

TEST_F(CarryTurnJump, TurnEndsInIdleAndWaitsForTheTurnPoint) {
  plant(kTurnAnim, {kTurnInner, kFramesLeft, kIdleEnter});
  plant(kTurnIasa, {kThrowCheck, kJumpCheck});
  answer(kFramesLeft, 1);
  run(kTurnAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kTurnInner, kFramesLeft}));
  answer(kFramesLeft, 0);
  run(kTurnAnim);
  EXPECT_EQ(f.calls_to(kIdleEnter).size(), 1u);
  // Drops the turn's calls so that the empty order below speaks for the interrupt routine alone.
  f.clear_calls();
  run(kTurnIasa);
  EXPECT_TRUE(order().empty());
  f.set_u32(kFighter + 0x2340, 1);
  run(kTurnIasa);
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kJumpCheck}));
}

TEST_F(CarryTurnJump, FallEntryHoldsTheAnimationAndGoesAirborne) {
  plant(kFallEnter, {kChangeMotionState, kAnimRate, kToAir});
  run(kFallEnter);
  EXPECT_EQ(state_changes().at(0).state, 0x1F3u + 6);
  EXPECT_EQ(state_changes().at(0).flags, 1u);
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  // With the situation already 1, a second entry must not go airborne again, so the count stays at
  // the one call from the first run.
  f.set_u32(kFighter + 0xE0, 1);
  run(kFallEnter);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
}

TEST_F(CarryTurnJump, OneCallCallbacks) {
  plant(kTurnPhys, {kGroundPhys});
  plant(kTurnColl, {kIdleColl});
  plant(kJumpIasa, {kThrowCheck});
  plant(kJumpPhys, {kJumpInner});
  plant(kJumpColl, {kFallColl});
  // The calls pile up over the five runs, so a single list checks that each routine makes its one
  // call and nothing else.
  for (const u32 fn : {kTurnPhys, kTurnColl, kJumpIasa, kJumpPhys, kJumpColl}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kIdleColl, kThrowCheck, kJumpInner, kFallColl}));
}

TEST_F(CarryTurnJump, SquatTakesTheInputAndCountsDown) {
  plant(kSquatEnter, {kChangeMotionState, kAnimRate});
  plant(kSquatAnim, {kJumpStart});
  // Set beforehand so that the entry's clearing shows.
  f.set_u32(kFighter + 0x2340, 1);
  f.cpu().regs.gpr[4] = 0x80000003;
  run(kSquatEnter);
  EXPECT_EQ(word(0x2344), 0x80000003u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(field(0x2348), 2.0f);
  EXPECT_EQ(state_changes().at(0).state, 0x1F3u + 5);
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  // The timer starts at 2.0 and is tested before it is lowered: the runs see 2, 1 and 0, only the
  // third starts the jump, and the field is left at -1.
  for (int i = 0; i < 3; ++i) run(kSquatAnim);
  EXPECT_EQ(f.calls_to(kJumpStart).size(), 1u);
  EXPECT_EQ(field(0x2348), -1.0f);
}

}  // namespace
}  // namespace korv::game::ft_gubran_carry_turn_jump_smoke
