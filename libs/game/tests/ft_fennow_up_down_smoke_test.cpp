// Fennow's up and down specials on the port fixture: the entries by the
// facing with their per-frame steps, the up special's stage attribute on
// hitbox 0, the shared state shapes and the twin switches.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_fennow_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;

// Runs the up and down specials' routines by address, from entry through animation and physics to
// the collision switches. An entry or switch picks its state from the facing and the entries also
// install a per-frame step at 0x21BC. The up entry leaves a flag at 0x2340 that its animation
// routine reads later to mark the hitbox, so that word links the two up tests. Callees without an
// answer report 0, which decides several of the paths taken here.
constexpr u32 kHiEnter = 0x8013C9C8, kAirHiEnter = 0x8013CA98, kHiAnim = 0x8013CB68, kAirHiAnim = 0x8013CBE4;
constexpr u32 kHiIasa = 0x8013CC60, kAirHiIasa = 0x8013CC64, kHiPhys = 0x8013CC68, kAirHiPhys = 0x8013CC88;
constexpr u32 kHiColl = 0x8013CCA8, kAirHiColl = 0x8013CCE4, kHiToAir = 0x8013CD34, kHiToGround = 0x8013CDD8;
constexpr u32 kClearStep = 0x8013CE7C;
constexpr u32 kLwEnter = 0x8013CE8C, kAirLwEnter = 0x8013CF2C, kLwAnim = 0x8013CFCC, kAirLwAnim = 0x8013D008;
constexpr u32 kLwIasa = 0x8013D044, kAirLwIasa = 0x8013D048, kLwPhys = 0x8013D04C, kAirLwPhys = 0x8013D06C;
constexpr u32 kLwColl = 0x8013D08C, kAirLwColl = 0x8013D0C8, kLwToAir = 0x8013D104, kLwToGround = 0x8013D19C;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kFriction = 0x80084F3C, kAirPhysics = 0x80084EEC, kGroundStep = 0x800827A0, kAirStep = 0x80081D0C;
constexpr u32 kGroundAndLedge = 0x800822A4, kLedge = 0x80081298, kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC;
constexpr u32 kRules = 0x8016B1D8, kStage = 0x801D4FF8;

struct FennowUpDown : ft_state_test::FighterStateFixture {
  FennowUpDown() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspecialhi");
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspeciallw");
  }
};

TEST_F(FennowUpDown, UpEntriesAskTheStageOnce) {
  // kRules and kStage are planted for the up entries, as these ask about the stage after the state
  // change.
  for (const u32 fn : {kHiEnter, kAirHiEnter}) plant(fn, {kChangeMotionState, kFirstFrame, kRules, kStage});
  f.set_u8(kFighter + 0xC, 2);
  // A stale nonzero flag must be replaced by 0 when kRules reports 0, and kStage must then not be
  // asked at all.
  f.set_u32(kFighter + 0x2340, 5);
  run(kHiEnter);
  EXPECT_EQ(state_changes()[0].state, 367u);
  EXPECT_EQ(word(0x21BC), 0x8013C94Cu);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_TRUE(f.calls_to(kStage).empty());
  answer(kRules, 1);
  answer(kStage, 1);
  // Turning to -1 selects the left-facing state, 366 in the air, where the untouched facing gave
  // 367 on the ground.
  set_field(0x2C, -1.0f);
  run(kAirHiEnter);
  EXPECT_EQ(state_changes()[1].state, 366u);
  // The byte at 0xC, set to 2 above, is what the stage check receives.
  EXPECT_EQ(f.calls_to(kStage).at(0).arg(3), 2u);
  EXPECT_EQ(word(0x2340), 1u);
}

TEST_F(FennowUpDown, UpStatesMarkHitboxZeroAndSwitch) {
  plant(kHiAnim, {kFramesLeft, kIdle});
  plant(kAirHiAnim, {kFramesLeft, kFall});
  f.set_u32(kFighter + 0x2340, 1);
  // The mark needs a nonzero flag at 0x2340, an active hitbox at 0x914 and bit 0x20 of byte 0x957
  // still clear.
  f.set_u32(kFighter + 0x914, 1);
  run(kHiAnim);
  EXPECT_EQ(word(0x944), 7u);
  EXPECT_EQ(byte(0x957) & 0x20, 0x20);
  // The bit is set by now, so the second animation routine must leave this 3 alone instead of
  // writing 7 again.
  f.set_u32(kFighter + 0x944, 3);
  run(kAirHiAnim);
  EXPECT_EQ(word(0x944), 3u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  for (const u32 fn : {kHiIasa, kAirHiIasa}) {
    plant(fn, {});
    run(fn);
  }
  plant(kHiPhys, {kFriction});
  plant(kAirHiPhys, {kAirPhysics});
  run(kHiPhys);
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 1u);

  plant(kHiColl, {kGroundStep, kHiToAir}, {kHiToAir});
  plant(kHiToAir, {kAirborne, kChangeMotionState});
  plant(kAirHiColl, {kGroundAndLedge, kHiToGround, kLedge}, {kHiToGround});
  plant(kHiToGround, {kGrounded, kChangeMotionState});
  set_field(0x894, 4.0f);
  run(kHiColl);
  // kGroundAndLedge still reports 0, so the fighter has not landed and the ledge check follows.
  // With the answer 1 below, the landing switch is taken instead.
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  answer(kGroundAndLedge, 1);
  run(kAirHiColl);
  const auto changes = state_changes();
  EXPECT_EQ(changes.at(0).state, 368u);
  EXPECT_EQ(changes.at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(changes.at(0).frame, 4.0);
  EXPECT_EQ(changes.at(1).state, 367u);
  // Both up switches install this step again, since a state change clears the slot.
  EXPECT_EQ(word(0x21BC), 0x8013C94Cu);
  plant(kClearStep, {});
  run(kClearStep);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(FennowUpDown, DownSpecialStatesAndSwitches) {
  for (const u32 fn : {kLwEnter, kAirLwEnter}) plant(fn, {kChangeMotionState, kFirstFrame});
  // The facing is -1 for the ground entry and 1 for the air entry, which gives 369 from the left
  // pair and 372 from the other.
  set_field(0x2C, -1.0f);
  run(kLwEnter);
  set_field(0x2C, 1.0f);
  run(kAirLwEnter);
  EXPECT_EQ(state_changes()[0].state, 369u);
  EXPECT_EQ(state_changes()[1].state, 372u);
  EXPECT_EQ(word(0x21BC), 0x8013CE7Cu);
  plant(kLwAnim, {kFramesLeft, kIdle});
  plant(kAirLwAnim, {kFramesLeft, kFall});
  plant(kLwPhys, {kFriction});
  plant(kAirLwPhys, {kAirPhysics});
  for (const u32 fn : {kLwIasa, kAirLwIasa}) plant(fn, {});
  // One run of each shared routine; kFramesLeft reports 0, so both animations also go through
  // their end.
  for (const u32 fn : {kLwAnim, kAirLwAnim, kLwPhys, kAirLwPhys, kLwIasa, kAirLwIasa}) run(fn);
  EXPECT_EQ(f.calls_to(kFriction).size(), 1u);

  plant(kLwColl, {kGroundStep, kLwToAir}, {kLwToAir});
  plant(kLwToAir, {kAirborne, kChangeMotionState});
  plant(kAirLwColl, {kAirStep, kLwToGround}, {kLwToGround});
  plant(kLwToGround, {kGrounded, kChangeMotionState});
  // The ground step reports 0, so the move goes to the air, and the facing is still 1, which gives
  // 372.
  run(kLwColl);
  answer(kAirStep, 1);
  run(kAirLwColl);
  const auto changes = state_changes();
  EXPECT_EQ(changes.at(2).state, 372u);
  // The down special's switches pass flags ending in 8E, where the up special's end in 8A.
  EXPECT_EQ(changes.at(2).flags, 0x0C4C508Eu);
  EXPECT_EQ(changes.at(3).state, 371u);
}

}  // namespace
}  // namespace korv::game::ft_fennow_up_down_smoke
