// Gubran's carry idle and walk on the port fixture: the idle entry from the
// air and the ground, the stop and walk checks, the interrupt chains, the
// walk entry's parameters, and the shared ground collision.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_gubran_carry_idle_walk_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kStopCheck = 0x800DF938, kIdleEnter = 0x800DF980, kIdleIasa = 0x800DF9F0, kIdlePhys = 0x800DFA50;
constexpr u32 kIdleColl = 0x800DFA70, kWalkCheck = 0x800DFA98, kWalkEnter = 0x800DFAE4, kWalkAnim = 0x800DFB34;
constexpr u32 kWalkIasa = 0x800DFB54, kWalkPhys = 0x800DFBB8, kWalkColl = 0x800DFBD8;

constexpr u32 kStopInput = 0x8008A1FC, kToGround = 0x8007D7FC, kThrowCheck = 0x80094EA4;
constexpr u32 kJumpCheck = 0x800E0378, kTurnCheck = 0x800E0134, kGroundPhys = 0x80084F3C;
constexpr u32 kGroundColl = 0x8008403C, kFallEnter = 0x800E0294, kWalkInput = 0x800DFC70;
constexpr u32 kWalkCommon = 0x800DFCA4, kWalkCommonAnim = 0x800DFDDC, kWalkSwitch = 0x800DFEC8;
constexpr u32 kWalkCommonPhys = 0x800E0060;
constexpr u32 kBlock = 0x80648000;

struct CarryIdleWalk : ft_state_test::FighterStateFixture {
  CarryIdleWalk() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavywait0");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavywalk");
    f.set_u32(kFighter + 0x2CC, kBlock);
    f.set_u32(kBlock, 0x1F3);
    // The six walk parameters at block + 8 to block + 0x1C get the distinct values 1.5 to 6.5, so
    // a swapped or skipped one shows in the arguments.
    for (u32 i = 0; i < 6; ++i) f.set_f32(kBlock + 8 + 4 * i, 1.5f + f32(i));
    plant(kIdleEnter, {kToGround, kChangeMotionState});
    plant(kWalkEnter, {kWalkCommon});
  }
};

TEST_F(CarryIdleWalk, IdleEntryGroundsAnAirborneFighter) {
  f.set_u32(kFighter + 0xE0, 1);
  run(kIdleEnter);
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  f.set_u32(kFighter + 0xE0, 0);
  run(kIdleEnter);
  // Still one call after two entries: only the airborne one, with fighter + 0xE0 at 1, goes
  // through kToGround, while both change the state.
  EXPECT_EQ(f.calls_to(kToGround).size(), 1u);
  ASSERT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(state_changes()[1].state, 0x1F3u);
  EXPECT_EQ(state_changes()[1].flags, 0u);
}

TEST_F(CarryIdleWalk, ChecksAndChains) {
  plant(kStopCheck, {kStopInput, kIdleEnter}, {kIdleEnter});
  plant(kWalkCheck, {kWalkInput, kWalkEnter}, {kWalkEnter});
  // Checks named again in the last list run for real, so the call log shows what they call in
  // their place: kWalkInput for kWalkCheck, kStopInput for kStopCheck.
  plant(kIdleIasa, {kThrowCheck, kJumpCheck, kTurnCheck, kWalkCheck}, {kWalkCheck});
  plant(kWalkIasa, {kThrowCheck, kJumpCheck, kStopCheck, kWalkSwitch}, {kStopCheck});
  run(kStopCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  answer(kWalkInput, 5);
  run(kWalkCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto walk = f.calls_to(kWalkCommon).at(0);
  EXPECT_EQ(walk.arg(4), 0x1F3u + 1);
  EXPECT_EQ(walk.arg(5), 0u);
  EXPECT_EQ(walk.farg(1), 0.0);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(walk.farg(2 + i), 1.5 + i);
  EXPECT_EQ(walk.farg(8), 1.0);
  f.clear_calls();
  // The walk input goes back to 0 so that no check takes over and the idle chain runs to its end.
  answer(kWalkInput, 0);
  run(kIdleIasa);
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kJumpCheck, kTurnCheck, kWalkInput}));
  f.clear_calls();
  run(kWalkIasa);
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kJumpCheck, kStopInput, kWalkSwitch}));
  // The switch is handed the walk entry as an address, so the entry itself does not appear in the
  // log.
  EXPECT_EQ(f.calls_to(kWalkSwitch).at(0).arg(4), kWalkEnter);
  f.clear_calls();
  answer(kJumpCheck, 1);
  run(kWalkIasa);
  // A jump that takes over ends the chain, so neither the stop check nor the walk switch is
  // reached.
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kJumpCheck}));
}

TEST_F(CarryIdleWalk, WalkEntryRoundsItsStartFrame) {
  // Singles just above 1.0 are about 1.2e-7 apart, so 1.0000000001 rounds to 1.0. The argument is
  // compared as a double, and a start frame passed on unrounded would fail.
  f.cpu().regs.fpr[1] = {1.0000000001, 0.0};
  run(kWalkEnter);
  EXPECT_EQ(f.calls_to(kWalkCommon).at(0).farg(1), 1.0);
}

TEST_F(CarryIdleWalk, OneCallCallbacks) {
  plant(kIdlePhys, {kGroundPhys});
  plant(kIdleColl, {kGroundColl});
  plant(kWalkAnim, {kWalkCommonAnim});
  plant(kWalkPhys, {kWalkCommonPhys});
  // kIdleColl is not run by itself below; the walk's collision goes through its real code, and the
  // kGroundColl call with its arguments comes from there.
  plant(kWalkColl, {kIdleColl}, {kIdleColl});
  for (const u32 fn : {kIdlePhys, kWalkAnim, kWalkPhys, kWalkColl}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kWalkCommonAnim, kWalkCommonPhys, kGroundColl}));
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), kFallEnter);
}

}  // namespace
}  // namespace korv::game::ft_gubran_carry_idle_walk_smoke
