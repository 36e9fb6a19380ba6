// Bellun's up and down specials on the port fixture (and the start physics
// that Quessa's up special shares): the entries, the stick's tilt and the
// one turn per flag, the special fall and landing, the collision chosen by
// the airborne word and the descent; the spin's entries with their effect,
// the rise on presses, the shrinking speed limit, the take-off and landing
// and the tilt to the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_bellun_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUp[] = "vantor/ft/kinds/ftBellun/ftbellunspecialhi";
constexpr char kDown[] = "vantor/ft/kinds/ftBellun/ftbellunspeciallw";
constexpr char kQuessaUp[] = "vantor/ft/kinds/ftQuessa/ftquessaspecialhi";

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kSpecialFall = 0x80096900;
constexpr u32 kSpecialLanding = 0x800D5CB0, kFacing = 0x8007D9FC, kRotY = 0x80075AF0, kRotX = 0x8007592C;
constexpr u32 kAnimAir = 0x80085154, kAnimGround = 0x80084FA8, kFall = 0x8007D494, kQuickAir = 0x8007CF58;
constexpr u32 kGroundColl = 0x80084104, kLandingColl = 0x800831CC, kAirColl = 0x80083B68;
constexpr u32 kFloorFilter = 0x80096CC8;

constexpr u32 kHiEnter = 0x800E1A54, kAirHiEnter = 0x800E1AB0, kHiAnim = 0x800E1B24, kAirHiAnim = 0x800E1B84;
constexpr u32 kHiIasa = 0x800E1BE4, kAirHiIasa = 0x800E1D2C, kHiPhys = 0x800E1E74, kAirHiPhys = 0x800E1EAC;
constexpr u32 kCheckLanding = 0x800E1F40, kHiColl = 0x800E1F70, kAirHiColl = 0x800E1FE0;
constexpr u32 kQuessaStartPhys = 0x8011DCC0;

constexpr u32 kUpdateRot = 0x800E2050, kLwEnter = 0x800E207C, kAirLwEnter = 0x800E2194, kLwAnim = 0x800E22BC;
constexpr u32 kAirLwAnim = 0x800E2308, kLwIasa = 0x800E23DC, kAirLwIasa = 0x800E23E0, kLwPhys = 0x800E23E4;
constexpr u32 kAirLwPhys = 0x800E2508, kLwColl = 0x800E25C4, kAirLwColl = 0x800E2778;
constexpr u32 kEffect = 0x8005FDDC, kClampX = 0x8007D440, kStickAccel = 0x8007CADC, kGroundMove = 0x8007CB74;
constexpr u32 kClampFall = 0x8007D4F4, kAscend = 0x8007D508, kFallBasic = 0x8007D4B8, kDrift = 0x8007D3A8;
constexpr u32 kBoxAir = 0x800824A0, kBoxGround = 0x80082888, kClampGround = 0x8007CC78, kAtan2 = 0x80022C30;
constexpr u32 kFallEnter = 0x800CC730;

constexpr u32 kAttrs = 0x80640000;

// The word at 0x2D4 points the fighter at a made-up attribute block, so a test tunes a move by
// writing floats and words at offsets of kAttrs. The 7.0 in 0x894 is the frame that a take-off
// hands on to the next state, which the last test reads back.
struct BellunUpDown : ft_state_test::FighterStateFixture {
  BellunUpDown() {
    f.register_unit(kUp);
    f.register_unit(kDown);
    f.register_unit(kQuessaUp);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    set_field(0x894, 7.0f);
  }
};

TEST_F(BellunUpDown, UpSpecialEntriesEndAndLanding) {
  for (const u32 fn : {kHiEnter, kAirHiEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  for (const u32 fn : {kHiAnim, kAirHiAnim}) plant(fn, {kFramesLeft, kSpecialFall});
  plant(kCheckLanding, {kSpecialLanding});
  f.set_f32(kAttrs + 0x18, 0.75f);
  f.set_f32(kAttrs + 0x1C, 20.0f);
  f.set_f32(kAttrs + 0x2C, 0.5f);
  set_field(0x80, 3.0f);
  set_field(0x84, 2.0f);
  // The air entry scales the sideways speed by the attribute at 0x2C, 3.0 * 0.5 = 1.5, and drops
  // the vertical speed to 0.0. It runs before the ground entry, so its state 348 is the first
  // recorded change and 347 the second.
  run(kAirHiEnter);
  EXPECT_EQ(field(0x80), 1.5f);
  EXPECT_EQ(field(0x84), 0.0f);
  run(kHiEnter);
  EXPECT_EQ(state_changes().at(0).state, 348u);
  EXPECT_EQ(state_changes().at(1).state, 347u);
  // No answer is set for kFramesLeft, so both animation hooks take the move as finished and go to
  // the special fall.
  run(kHiAnim);
  run(kAirHiAnim);
  const auto falls = f.calls_to(kSpecialFall);
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[1].arg(4), 0u);
  EXPECT_EQ(falls[1].arg(5), 1u);
  EXPECT_EQ(falls[1].arg(6), 0u);
  // The two floats come from the attributes at 0x18 and 0x1C. The second one, 20.0, is also what
  // kCheckLanding hands to kSpecialLanding below, so a landing during the move and one after the
  // fall share a single tuning value.
  EXPECT_EQ(falls[1].farg(1), 0.75);
  EXPECT_EQ(falls[1].farg(2), 20.0);
  run(kCheckLanding);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 20.0);
}

TEST_F(BellunUpDown, StickTiltsAndTurnsOncePerFlag) {
  for (const u32 fn : {kHiIasa, kAirHiIasa}) plant(fn, {kFacing, kRotY});
  f.set_f32(kAttrs + 0x20, 0.5f);
  f.set_f32(kAttrs + 0x24, 0.25f);
  f.set_f32(kAttrs + 0x28, 30.0f);
  set_field(0x6BC, 0.0f);
  set_field(0x620, 1.0f);
  // The bit 0x10 is the script's request for a turn. The run uses it up, which is why the byte
  // reads 0 afterwards and the second run, with no new request, leaves the count of kFacing calls
  // at one.
  f.set_u8(kFighter + 0x2210, 0x10);
  run(kHiIasa);
  // Full stick right: the largest tilt, negative.
  EXPECT_EQ(field(0x6BC), -f32(f64(0.017453292f) * 30.0));
  EXPECT_EQ(byte(0x2210), 0u);
  // The angle is rounded to single precision before it is widened for the call, so the expected
  // value has to take the same route; a plain double of pi / 2 would not compare equal.
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(f32(3.141592653589793 / 2.0)));
  // A smaller push keeps the tilt; no flag, no turn.
  set_field(0x620, -0.5f);
  run(kAirHiIasa);
  EXPECT_EQ(field(0x6BC), -f32(f64(0.017453292f) * 30.0));
  EXPECT_EQ(f.calls_to(kFacing).size(), 1u);
}

TEST_F(BellunUpDown, UpSpecialPhysicsAndCollision) {
  for (const u32 fn : {kHiPhys, kQuessaStartPhys}) plant(fn, {kAnimAir, kAnimGround});
  plant(kAirHiPhys, {kAnimAir, kFall, kQuickAir});
  for (const u32 fn : {kHiColl, kAirHiColl}) plant(fn, {kGroundColl, kLandingColl, kAirColl});
  // The airborne word at 0xE0 is still 0 here, which picks the ground physics. It is set to 1
  // before the next run, and that one picks the air physics.
  run(kHiPhys);
  f.set_u32(kFighter + 0xE0, 1);
  run(kQuessaStartPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kAnimGround, kAnimAir}));
  f.set_f32(kAttrs + 0x30, 0.1f);
  set_field(0x170, 2.5f);
  // While the word at 0x2200 is 0 the hook falls in the ordinary way, with the fighter's own 2.5
  // from 0x170 as the second float. Once the word is set, the velocity is multiplied by the
  // attribute at 0x34 instead: (1, -2, 3) * 2.0 gives (2, -4, 6).
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 2.5);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_f32(kAttrs + 0x34, 2.0f);
  set_field(0x80, 1.0f);
  set_field(0x84, -2.0f);
  set_field(0x88, 3.0f);
  run(kAirHiPhys);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), -4.0f);
  EXPECT_EQ(field(0x88), 6.0f);
  // The physics runs have left entries in the log, and order() below is compared as a whole, so
  // the log is emptied first.
  f.clear_calls();
  run(kHiColl);  // descending after the signal
  // Zero does not count as descending: with 0x84 at 0.0 the hook stays with the plain air
  // collision, while the -4.0 left by the physics run chose the landing one.
  set_field(0x84, 0.0f);
  run(kAirHiColl);  // not descending
  f.set_u32(kFighter + 0xE0, 0);
  run(kAirHiColl);
  EXPECT_EQ(order(), (std::vector<u32>{kLandingColl, kAirColl, kGroundColl}));
  const auto landing = f.calls_to(kLandingColl).at(0);
  EXPECT_EQ(landing.arg(4), kFloorFilter);
  // The landing collision is given kCheckLanding as its callback, which is the function that
  // starts the special landing in the first test.
  EXPECT_EQ(landing.arg(5), kCheckLanding);
}

TEST_F(BellunUpDown, DownSpecialEntriesAndEnds) {
  for (const u32 fn : {kLwEnter, kAirLwEnter}) plant(fn, {kChangeMotionState, kAnimStep, kClampX, kEffect});
  plant(kLwAnim, {kFramesLeft, 0x8008A2BC});
  plant(kAirLwAnim, {kFramesLeft, kSpecialFall, kFallEnter});
  plant(kUpdateRot, {kRotX});
  // The word at 0x28 of the game object is handed to the effect call as it is, so a recognisable
  // address is planted to find it again in the arguments.
  f.set_u32(kGObj + 0x28, 0x80650000);
  f.set_f32(kAttrs + 0x38, 5.0f);
  f.set_f32(kAttrs + 0x54, 1.5f);
  f.set_u32(kAttrs + 0x50, 6);
  f.set_u32(kFighter + 0x2234, 1);
  run(kAirLwEnter);
  EXPECT_EQ(field(0x84), 5.0f);  // the rise used: no lowering
  // The ground entry lowers the rise by the attribute at 0x54 although 0x2234 is still set: 5.0 -
  // 1.5 = 3.5. The counter at 0x2344 starts one above its attribute, 6 + 1 = 7.
  run(kLwEnter);
  EXPECT_EQ(field(0x84), 3.5f);
  EXPECT_EQ(word(0x2344), 7u);
  EXPECT_EQ(state_changes().at(1).state, 350u);
  const auto effect = f.calls_to(kEffect).at(1);
  EXPECT_EQ(effect.arg(3), 1148u);
  EXPECT_EQ(effect.arg(5), 0x80650000u);
  // This is the address of kUpdateRot, installed as a hook on the fighter. The end of the move has
  // to take it out again, which the run of kLwAnim checks.
  EXPECT_EQ(word(0x21DC), 0x800E2050u);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  run(kUpdateRot);
  EXPECT_EQ(f.calls_to(kRotX).at(0).farg(1), 0.0);
  run(kLwAnim);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(f.calls_to(0x8008A2BC).size(), 1u);
  f.set_u32(kFighter + 0x2204, 1);
  // The landing value is stored as an integer and reaches the special fall as a float, 12 to 12.0.
  // Zero selects the ordinary fall through kFallEnter, as the next run shows.
  f.set_u32(kAttrs + 0x5C, 12);
  run(kAirLwAnim);
  EXPECT_EQ(word(0x2234), 1u);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(2), 12.0);
  f.set_u32(kAttrs + 0x5C, 0);
  run(kAirLwAnim);
  EXPECT_EQ(f.calls_to(kFallEnter).size(), 1u);
  // Neither interrupt hook has a call planted, and their addresses lie four bytes apart, room for
  // a single instruction. All they have to do is return.
  run(kLwIasa);
  run(kAirLwIasa);
}

TEST_F(BellunUpDown, DownSpecialRiseLimitTakeOffAndTilt) {
  plant(kLwPhys, {kStickAccel, kGroundMove, kToAir, kChangeMotionState, kClampFall, kClampX});
  plant(kAirLwPhys, {kAscend, kFallBasic, kDrift});
  plant(kLwColl, {kBoxAir, kBoxGround, kToAir, kChangeMotionState, kClampFall, kClampX, kAtan2, kRotX});
  plant(kAirLwColl, {kBoxAir, kToGround, kChangeMotionState, kClampGround, kAtan2, kRotX});
  // The limit for the ground move is this 1.0 plus the running value at 0x2340. One pass takes
  // 0.75 off that value, so the first limit is 1.0 - 0.75 = 0.25 and the second would be 1.0 - 1.5
  // = -0.5.
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x4C, 0.75f);
  f.set_f32(kAttrs + 0x54, 2.0f);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x668, 0x200);
  run(kLwPhys);
  EXPECT_EQ(field(0x2340), -0.75f);
  EXPECT_EQ(f.calls_to(kStickAccel).at(0).farg(3), 0.25);
  EXPECT_EQ(field(0x84), 2.0f);
  // A press is accepted while this word is set, and the rise clears it. The test sets it again
  // before the air physics, or kAscend would not be reached.
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().at(0).frame, 7.0);
  run(kLwPhys);  // the limit below 0.0 counts as 0.0
  EXPECT_EQ(f.calls_to(kStickAccel).at(1).farg(3), 0.0);
  f.set_u32(kFighter + 0x2208, 1);
  run(kAirLwPhys);
  EXPECT_EQ(f.calls_to(kAscend).size(), 1u);
  // Landing, then the tilt to the floor with the facing's sign.
  answer(kBoxAir, 1);
  f.set_u32(kFighter + 0x220C, 1);
  float_stand_in(
      kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
  set_field(0x844, 1.0f);
  set_field(0x848, 1.0f);
  // The floor normal (1, 1) gives an angle of pi / 4, about 0.785, and the facing of -1 turns it
  // into -0.785.
  set_field(0x2C, -1.0f);
  run(kAirLwColl);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(state_changes().back().state, 349u);
  EXPECT_EQ(f.calls_to(kRotX).back().farg(1), -f64(f32(std::atan2(1.0, 1.0))));
  // With no floor found the ground collision takes off: the tilt goes back to 0.0, the word at
  // 0x234C is cleared and state 350 follows, where the landing above asked for 349.
  answer(kBoxAir, 0);
  f.set_u32(kFighter + 0xE0, 1);
  run(kLwColl);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(f.calls_to(kRotX).back().farg(1), 0.0);
  EXPECT_EQ(state_changes().back().state, 350u);
}

}  // namespace
}  // namespace korv::game::ft_bellun_up_down_smoke
