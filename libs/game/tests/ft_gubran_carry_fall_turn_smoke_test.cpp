// Gubran's carry fall and turn routines on the port fixture: the fall
// state's callbacks, the jump and turn checks with their exact 1 or 0, the
// jump start that holds the animation, and the carry turn's entry.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_gubran_carry_fall_turn_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFallIasa = 0x800E030C, kFallPhys = 0x800E0330, kFallColl = 0x800E0350;
constexpr u32 kJumpCheck = 0x800E0378, kJumpStart = 0x800E03C0;
constexpr u32 kTurnCheck = 0x800E0134, kTurnEnter = 0x800E017C;

constexpr u32 kThrowCheck = 0x80094EA4, kAirPhys = 0x80084DB0, kAirColl = 0x80082C74, kLanding = 0x800E05E4;
constexpr u32 kJumpInput = 0x800CAE80, kSquat = 0x800E04A4, kToAir = 0x8007D5D4, kAnimRate = 0x8006F190;
constexpr u32 kJumpKick = 0x800CB110, kTurnInput = 0x800C97A8, kTurn = 0x800C9840;
constexpr u32 kBlock = 0x80648000;

// The first word of the block at fighter + 0x2CC is the base motion state, 0x1F3, and the routines
// add a fixed offset to it: 4 for the turn, giving 0x1F7, and 7 for the jump, giving 0x1FA.
struct CarryFallTurn : ft_state_test::FighterStateFixture {
  CarryFallTurn() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavyfall");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranms3450");
    f.set_u32(kFighter + 0x2CC, kBlock);
    f.set_u32(kBlock, 0x1F3);
    f.set_f32(kBlock + 0x20, 2.5f);
  }
};

TEST_F(CarryFallTurn, FallCallbacks) {
  plant(kFallIasa, {kThrowCheck});
  plant(kFallPhys, {kAirPhys});
  plant(kFallColl, {kAirColl});
  answer(kThrowCheck, 1);
  for (const u32 fn : {kFallIasa, kFallPhys, kFallColl}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kAirPhys, kAirColl}));
  // kLanding is passed on as an address and is not called here, which is why the log above ends
  // with the collision routine.
  EXPECT_EQ(f.calls_to(kAirColl).at(0).arg(4), kLanding);
}

TEST_F(CarryFallTurn, ChecksReturnExactlyOneOrZero) {
  plant(kJumpCheck, {kJumpInput, kSquat});
  // A callee repeated in the last list runs its own code, so the turn check gets through
  // kTurnEnter to kTurn, whose arguments are checked below.
  plant(kTurnCheck, {kTurnInput, kTurnEnter}, {kTurnEnter});
  plant(kTurnEnter, {kTurn});
  run(kJumpCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The answer is neither 0 nor 1, so a check that handed it straight back would fail. The squat
  // entry, by contrast, must get it whole in arg 4.
  answer(kJumpInput, 0x80000002);
  run(kJumpCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kSquat).at(0).arg(4), 0x80000002u);
  run(kTurnCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  answer(kTurnInput, 7);
  run(kTurnCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto turn = f.calls_to(kTurn).at(0);
  EXPECT_EQ(turn.arg(3), kGObj);
  EXPECT_EQ(turn.arg(4), 0x1F3u + 4);
  EXPECT_EQ(turn.arg(5), 0u);
  EXPECT_EQ(turn.farg(1), 0.0);
  EXPECT_EQ(turn.farg(2), 2.5);
  EXPECT_EQ(turn.farg(3), 0.0);
}

TEST_F(CarryFallTurn, JumpStartHoldsTheAnimation) {
  plant(kJumpStart, {kToAir, kChangeMotionState, kAnimRate, kJumpKick});
  run(kJumpStart);
  EXPECT_EQ(order(), (std::vector<u32>{kToAir, kChangeMotionState, kAnimRate, kJumpKick}));
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(state_changes().at(0).state, 0x1F3u + 7);
  // A rate of 0 holds the animation still; it is set after the state change and before the jump
  // kick.
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kJumpKick).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kJumpKick).at(0).farg(1), 1.0);
}

}  // namespace
}  // namespace korv::game::ft_gubran_carry_fall_turn_smoke
