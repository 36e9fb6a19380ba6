// Kerrath's side and up specials on the port fixture: the missile entries
// with their strong variant and the launch installed, the shared state
// shapes, the effect clean-up; the rising jump's entries, lift-off, turn,
// end in the special fall, and its landing and ledge exits.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_side_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Addresses of the routines under test. The same address is planted with the list of routines it
// calls and then run.
constexpr u32 kSEnter = 0x8012A1D8, kAirSEnter = 0x8012A2AC, kSAnim = 0x8012A380, kAirSAnim = 0x8012A3BC;
constexpr u32 kSPhys = 0x8012A400, kAirSPhys = 0x8012A420, kSColl = 0x8012A468, kAirSColl = 0x8012A4A4;
constexpr u32 kStrongAnim = 0x8012A4E0, kAirStrongAnim = 0x8012A51C, kStrongPhys = 0x8012A560;
constexpr u32 kAirStrongPhys = 0x8012A580, kStrongColl = 0x8012A5C8, kAirStrongColl = 0x8012A604;
constexpr u32 kSideCleanUp = 0x8012A640;
constexpr u32 kSNoOps[] = {0x8012A3F8, 0x8012A3FC, 0x8012A558, 0x8012A55C};

constexpr u32 kHiEnter = 0x8012A674, kAirHiEnter = 0x8012A738, kHiAnim = 0x8012A81C, kAirHiAnim = 0x8012A8C4;
constexpr u32 kHiIasa = 0x8012A96C, kAirHiIasa = 0x8012AA3C, kHiPhys = 0x8012AB0C, kAirHiPhys = 0x8012ABB4;
constexpr u32 kHiColl = 0x8012AC00, kAirHiColl = 0x8012ACF8;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhysics = 0x80084F3C, kFallBasic = 0x8007D4B8, kDecel = 0x8007CE94;
constexpr u32 kGround = 0x800827A0, kOnGround = 0x80082708, kLanded = 0x80081D0C, kLanding = 0x80082B1C;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kToGround = 0x8007D7FC, kToAir = 0x8007D60C;
constexpr u32 kClampX = 0x8007D440, kSpecialFall = 0x80096900, kUpdateFacing = 0x8007D9FC, kRotY = 0x80075AF0;
constexpr u32 kAnimRise = 0x800851C0, kDriftSimple = 0x8007D344, kDrift = 0x8007D268, kAirPhysics = 0x80084DB0;
constexpr u32 kGroundColl = 0x80084104, kGroundAndLedge = 0x800822A4, kLedge = 0x80081298, kLedgeCatch = 0x80081370;
constexpr u32 kSpecialLanding = 0x800D5CB0;

// The constructor links both blocks into the fighter, the attributes through word 0x2D4 and the
// parts through word 0x5E8.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000;

struct KerrathSideUp : ft_state_test::FighterStateFixture {
  KerrathSideUp() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecials");
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x30, 0x80650000);
    // Gives each attribute word from 0x28 to 0x50 its own value, so a read from the wrong offset
    // shows up as a wrong number. Word 0x30, for example, holds 2 + 48/64 = 2.75, which is exact
    // in single precision.
    for (u32 o = 0x28; o < 0x54; o += 4) f.set_f32(kAttrs + o, 2.0f + f32(o) / 64.0f);
    // Replaces the 2.625 from the loop with a whole number, so that flick counters 3 and 4 fall on
    // either side of the window.
    f.set_f32(kAttrs + 0x28, 4.0f);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(KerrathSideUp, SideEntriesPickTheVariantAndInstallTheLaunch) {
  plant(kSEnter, {kChangeMotionState, kFirstFrame});
  plant(kAirSEnter, {kChangeMotionState, kFirstFrame});
  set_field(0xEC, 6.0f);
  set_field(0x84, 1.0f);
  // Counter 3 is below the window of 4.0, which picks the strong grounded state 350. The aerial
  // run below uses 4, a tie, and gets the plain state 351.
  f.set_u8(kFighter + 0x673, 3);
  f.set_u32(kFighter + 0x2210, 0x80000000);
  run(kSEnter);
  EXPECT_EQ(state_changes()[0].state, 350u);
  EXPECT_EQ(field(0xEC), 6.0f / f32(2.0f + 0x2C / 64.0f));
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(word(0x21BC), 0x8012A074u);
  f.set_u8(kFighter + 0x673, 4);
  run(kAirSEnter);
  // Recorded state changes build up over the runs of one fixture, so the second entry is found at
  // index 1.
  EXPECT_EQ(state_changes()[1].state, 351u);
}

TEST_F(KerrathSideUp, SideStatesAndCleanUp) {
  for (const u32 fn : kSNoOps) {
    plant(fn, {});
    run(fn);
  }
  // No answer is set for kFramesLeft, and its default sends these states down their end path: the
  // grounded pair to kIdle, the aerial pair to kFall.
  for (const u32 fn : {kSAnim, kStrongAnim}) plant(fn, {kFramesLeft, kIdle});
  for (const u32 fn : {kAirSAnim, kAirStrongAnim}) plant(fn, {kFramesLeft, kFall});
  for (const u32 fn : {kSPhys, kStrongPhys}) plant(fn, {kGroundPhysics});
  for (const u32 fn : {kAirSPhys, kAirStrongPhys}) plant(fn, {kFallBasic, kDecel});
  plant(kSColl, {kGround, kFall});
  plant(kStrongColl, {kOnGround, kFall});
  for (const u32 fn : {kAirSColl, kAirStrongColl}) plant(fn, {kLanded, kLanding});
  // The aerial collisions act on a nonzero answer, so landing has to be requested. The grounded
  // ones leave for kFall on zero, which the default already gives.
  answer(kLanded, 1);
  for (const u32 fn : {kSAnim, kStrongAnim, kAirSAnim, kAirStrongAnim, kSPhys, kStrongPhys, kAirSPhys, kAirStrongPhys,
                       kSColl, kStrongColl, kAirSColl, kAirStrongColl})
    run(fn);
  EXPECT_EQ(f.calls_to(kIdle).size(), 2u);
  // Two of the four falls come from the aerial animations ending and two from the grounded
  // collisions losing the floor.
  EXPECT_EQ(f.calls_to(kFall).size(), 4u);
  EXPECT_EQ(f.calls_to(kDecel).at(1).farg(1), f64(2.0f + 0x30 / 64.0f));
  EXPECT_EQ(f.calls_to(kLanding).size(), 2u);

  plant(kSideCleanUp, {kDestroyEffects});
  f.set_u32(kFighter + 0x2244, 1);
  run(kSideCleanUp);
  EXPECT_EQ(word(0x2244), 0u);
  // Argument numbers are PowerPC registers: arg(3) is r3, the first integer argument, and farg(1)
  // is f1, the first float argument.
  EXPECT_EQ(f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
}

TEST_F(KerrathSideUp, UpEntriesCarryTheEffect) {
  plant(kHiEnter, {kChangeMotionState, kToGround, kFirstFrame, kEffect});
  plant(kAirHiEnter, {kChangeMotionState, kToAir, kClampX, kFirstFrame, kEffect});
  run(kHiEnter);
  EXPECT_EQ(state_changes()[0].state, 353u);
  EXPECT_EQ(word(0x21DC), 0x80128428u);
  EXPECT_EQ(word(0x21E4), 0x80128428u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x2244), 1u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1154u);
  // The joint handed to the effect is the word the constructor put at 0x30 in the parts block.
  EXPECT_EQ(effect.arg(5), 0x80650000u);
  run(kAirHiEnter);
  EXPECT_EQ(state_changes()[1].state, 354u);
  EXPECT_EQ(field(0x84), 2.0f + 0x44 / 64.0f);
  EXPECT_EQ(f.calls_to(kClampX).at(0).farg(1), f64(2.0f + 0x40 / 64.0f));
}

TEST_F(KerrathSideUp, UpStatesLiftTurnAndEnd) {
  plant(kHiPhys, {kToAir, kGroundPhysics, kAnimRise, kDriftSimple, kDrift});
  // Sets the airborne word as the change to the air would, so that the rest of kHiPhys sees a
  // fighter off the ground.
  stand_in(kToAir, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE0, 1); });
  run(kHiPhys);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 1u);
  // A nonzero word here signals the lift-off. The routine uses it up by writing zero, and sets the
  // horizontal speed to attribute 0x38 times the facing, here 2.875 times 1.
  f.set_u32(kFighter + 0x2200, 1);
  run(kHiPhys);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(field(0x80), 2.0f + 0x38 / 64.0f);
  EXPECT_EQ(f.calls_to(kDrift).size(), 1u);
  plant(kAirHiPhys, {kAirPhysics, kDriftSimple});
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kDriftSimple).size(), 2u);

  for (const u32 fn : {kHiIasa, kAirHiIasa}) plant(fn, {kUpdateFacing, kRotY});
  f.set_f32(kAttrs + 0x4C, 0.5f);
  // The stick points left past the 0.5 threshold while the fighter faces right, which meets the
  // conditions for a turn.
  set_field(0x620, -0.9f);
  run(kHiIasa);
  EXPECT_EQ(word(0x2340), 1u);
  // The planted kUpdateFacing leaves the facing at 1.0, so the angle is plus a quarter turn,
  // rounded to single precision.
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(1.5707963705062866f));
  // Stick and facing are the same as before, so it is the state left by the first turn that holds
  // back a second one, even across the two routines.
  run(kAirHiIasa);
  EXPECT_EQ(f.calls_to(kRotY).size(), 1u);

  for (const u32 fn : {kHiAnim, kAirHiAnim}) plant(fn, {kFramesLeft, kDestroyEffects, kToAir, kFall, kSpecialFall});
  f.set_u32(kFighter + 0x2244, 1);
  run(kHiAnim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 1u);
  EXPECT_EQ(fall.arg(6), 0u);
  EXPECT_EQ(word(0x2244), 0u);
  // Negative zero compares equal to zero, so this counts as no landing lag and ends in the
  // ordinary fall.
  f.set_f32(kAttrs + 0x50, -0.0f);
  run(kAirHiAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
}

TEST_F(KerrathSideUp, UpCollisionLandsOrCatchesTheLedgeOnlyWhileFalling) {
  // kDestroyEffects is listed twice because the list has one entry per call site: one ahead of the
  // special landing and one ahead of the ledge catch.
  for (const u32 fn : {kHiColl, kAirHiColl})
    plant(fn, {kGroundColl, kLanded, kGroundAndLedge, kDestroyEffects, kSpecialLanding, kLedge, kDestroyEffects,
               kLedgeCatch});
  run(kHiColl);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
  f.set_u32(kFighter + 0xE0, 1);
  // A vertical speed of exactly zero does not count as falling, so the ledge is not looked for.
  set_field(0x84, 0.0f);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kLanded).size(), 1u);
  set_field(0x84, -1.0f);
  answer(kLedge, 1);
  run(kHiColl);
  EXPECT_EQ(f.calls_to(kGroundAndLedge).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kLedgeCatch).size(), 1u);
  // The ledge still answers 1 here, but the ground is tested first and wins.
  answer(kGroundAndLedge, 1);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), f64(2.0f + 0x50 / 64.0f));
}

}  // namespace
}  // namespace korv::game::ft_kerrath_side_up_smoke
