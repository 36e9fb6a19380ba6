// Jaskel's up and down specials on the port fixture: the entries, the
// stick's tilt and the turn per flag, the special fall and landing, the
// collision chosen by the airborne word and the descent (a NaN descends);
// the spin's entries with their effect, the rise on presses, the shrinking
// speed limit, the take-off and landing, the tilt to the floor and the
// upright callback.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_jaskel_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUp[] = "vantor/ft/kinds/ftJaskel/ftjaskelspecialhi";
constexpr char kDown[] = "vantor/ft/kinds/ftJaskel/ftjaskelspeciallw";

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kSpecialFall = 0x80096900;
constexpr u32 kSpecialLanding = 0x800D5CB0, kFacing = 0x8007D9FC, kRotY = 0x80075AF0, kRotX = 0x8007592C;
constexpr u32 kAnimAir = 0x80085154, kAnimGround = 0x80084FA8, kFall = 0x8007D494, kQuickAir = 0x8007CF58;
constexpr u32 kGroundColl = 0x80084104, kLandingColl = 0x800831CC, kAirColl = 0x80083B68;
constexpr u32 kFloorFilter = 0x80096CC8;

constexpr u32 kHiEnter = 0x80143FC8, kAirHiEnter = 0x80144024, kHiAnim = 0x80144098, kAirHiAnim = 0x801440F8;
constexpr u32 kHiIasa = 0x80144158, kAirHiIasa = 0x801442A0, kHiPhys = 0x801443E8, kAirHiPhys = 0x80144420;
constexpr u32 kCheckLanding = 0x801444B4, kHiColl = 0x801444E4, kAirHiColl = 0x80144554;

constexpr u32 kUpdateRot = 0x801445C4, kLwEnter = 0x801445F0, kAirLwEnter = 0x80144708, kLwAnim = 0x80144830;
constexpr u32 kAirLwAnim = 0x8014487C, kLwIasa = 0x80144950, kAirLwIasa = 0x80144954, kLwPhys = 0x80144958;
constexpr u32 kAirLwPhys = 0x80144A7C, kLwColl = 0x80144B38, kAirLwColl = 0x80144CEC;
constexpr u32 kEffect = 0x8005FDDC, kClampX = 0x8007D440, kStickAccel = 0x8007CADC, kGroundMove = 0x8007CB74;
constexpr u32 kClampFall = 0x8007D4F4, kAscend = 0x8007D508, kFallBasic = 0x8007D4B8, kDrift = 0x8007D3A8;
constexpr u32 kBoxAir = 0x800824A0, kBoxGround = 0x80082888, kClampGround = 0x8007CC78, kAtan2 = 0x80022C30;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kWait = 0x8008A2BC, kFallEnter = 0x800CC730;
// Data, not a function: the collision box whose address kBoxAir is expected to get as arg(4).
constexpr u32 kBox = 0x803D0AE8;

constexpr u32 kAttrs = 0x80640000;

struct JaskelUpDown : ft_state_test::FighterStateFixture {
  JaskelUpDown() {
    f.register_unit(kUp);
    f.register_unit(kDown);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // The frame that the take-off must hand on to its state change.
    set_field(0x894, 7.0f);
  }
};

TEST_F(JaskelUpDown, UpSpecialEntriesEndAndLanding) {
  for (const u32 fn : {kHiEnter, kAirHiEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  for (const u32 fn : {kHiAnim, kAirHiAnim}) plant(fn, {kFramesLeft, kSpecialFall});
  plant(kCheckLanding, {kSpecialLanding});
  f.set_f32(kAttrs + 0x50, 0.75f);
  f.set_f32(kAttrs + 0x54, 20.0f);
  f.set_f32(kAttrs + 0x64, 0.5f);
  // The air entry multiplies by attribute 0x64, so 3.0 × 0.5 = 1.5, and it drops the vertical
  // speed to 0.
  set_field(0x80, 3.0f);
  set_field(0x84, 2.0f);
  // The turn request as it looks in the whole word: byte 0x10 at 0x2210 is the top byte, as memory
  // is big-endian. The entry must clear all four bytes.
  f.set_u32(kFighter + 0x2210, 0x10000000);
  // The air entry runs first, so its state, 356, is at index 0.
  run(kAirHiEnter);
  EXPECT_EQ(field(0x80), 1.5f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2210), 0u);
  run(kHiEnter);
  EXPECT_EQ(state_changes().at(0).state, 356u);
  EXPECT_EQ(state_changes().at(1).state, 355u);
  run(kHiAnim);
  run(kAirHiAnim);
  const auto falls = f.calls_to(kSpecialFall);
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[1].arg(4), 0u);
  EXPECT_EQ(falls[1].arg(5), 1u);
  EXPECT_EQ(falls[1].arg(6), 0u);
  EXPECT_EQ(falls[1].farg(1), 0.75);
  EXPECT_EQ(falls[1].farg(2), 20.0);
  // The landing uses attribute 0x54, the same value that the special fall got as its second float
  // argument.
  run(kCheckLanding);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 20.0);
}

TEST_F(JaskelUpDown, StickTiltsAndTurnsOncePerFlag) {
  for (const u32 fn : {kHiIasa, kAirHiIasa}) plant(fn, {kFacing, kRotY});
  // Three separate attributes: 0x58 is the stick threshold for the turn, 0x5C the one for the
  // tilt, and 0x60 the largest tilt in degrees. A full stick of 1.0 therefore gives the whole 30
  // degrees, negative for a push to the right.
  f.set_f32(kAttrs + 0x58, 0.5f);
  f.set_f32(kAttrs + 0x5C, 0.25f);
  f.set_f32(kAttrs + 0x60, 30.0f);
  set_field(0x6BC, 0.0f);
  set_field(0x620, 1.0f);
  f.set_u8(kFighter + 0x2210, 0x10);
  run(kHiIasa);
  // The product is formed in double and rounded to float once, as the field is expected to hold
  // it; a float product could differ in the last bit.
  EXPECT_EQ(field(0x6BC), -f32(f64(0.017453292f) * 30.0));
  EXPECT_EQ(byte(0x2210), 0u);
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(f32(3.141592653589793 / 2.0)));
  // A flag with the stick inside the threshold: cleared, no turn.
  set_field(0x620, -0.4f);
  f.set_u8(kFighter + 0x2210, 0x10);
  run(kAirHiIasa);
  EXPECT_EQ(byte(0x2210), 0u);
  EXPECT_EQ(f.calls_to(kFacing).size(), 1u);
  EXPECT_EQ(field(0x6BC), -f32(f64(0.017453292f) * 30.0));
}

TEST_F(JaskelUpDown, UpSpecialPhysicsAndCollision) {
  plant(kHiPhys, {kAnimAir, kAnimGround});
  plant(kAirHiPhys, {kAnimAir, kFall, kQuickAir});
  for (const u32 fn : {kHiColl, kAirHiColl}) plant(fn, {kGroundColl, kLandingColl, kAirColl});
  run(kHiPhys);
  // Word 0xE0 is nonzero in the air. The same physics function then moves by kAnimAir instead of
  // kAnimGround.
  f.set_u32(kFighter + 0xE0, 1);
  run(kHiPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kAnimGround, kAnimAir}));
  f.set_f32(kAttrs + 0x68, 0.1f);
  set_field(0x170, 2.5f);
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), f64(0.1f));
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 2.5);
  // Before this signal the move falls by attribute 0x68; after it the three speeds are multiplied
  // by attribute 0x6C, so a downward -2.0 becomes -4.0.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_f32(kAttrs + 0x6C, 2.0f);
  set_field(0x80, 1.0f);
  set_field(0x84, -2.0f);
  set_field(0x88, 3.0f);
  run(kAirHiPhys);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), -4.0f);
  EXPECT_EQ(field(0x88), 6.0f);
  f.clear_calls();
  run(kHiColl);  // descending after the signal
  // A NaN fails every ordered comparison, so it lands only if the code asks whether the speed is
  // not at or above 0. Rewriting that as "below 0" would send it to kAirColl.
  set_field(0x84, std::numeric_limits<f32>::quiet_NaN());
  run(kAirHiColl);  // a NaN lands too
  set_field(0x84, 0.0f);
  run(kAirHiColl);  // not descending
  // On the ground the descent no longer matters and kGroundColl is called.
  f.set_u32(kFighter + 0xE0, 0);
  run(kAirHiColl);
  EXPECT_EQ(order(), (std::vector<u32>{kLandingColl, kLandingColl, kAirColl, kGroundColl}));
  const auto landing = f.calls_to(kLandingColl).at(0);
  EXPECT_EQ(landing.arg(4), kFloorFilter);
  // The landing check is passed as a callback address, which is why the first test has to run
  // kCheckLanding by itself.
  EXPECT_EQ(landing.arg(5), kCheckLanding);
}

TEST_F(JaskelUpDown, DownSpecialEntriesAndEnds) {
  for (const u32 fn : {kLwEnter, kAirLwEnter}) plant(fn, {kChangeMotionState, kAnimStep, kClampX, kEffect});
  plant(kLwAnim, {kFramesLeft, kWait});
  plant(kAirLwAnim, {kFramesLeft, kSpecialFall, kFallEnter});
  plant(kUpdateRot, {kRotX});
  f.set_u32(kGObj + 0x28, 0x80650000);
  // The rise speed of the move, from which attribute 0x8C is taken off: 5.0 - 1.5 = 3.5 on the
  // grounded entry.
  f.set_f32(kAttrs + 0x70, 5.0f);
  f.set_f32(kAttrs + 0x8C, 1.5f);
  // An integer attribute, unlike its neighbours, so it is written as a word. The entry stores one
  // more than it, 6 + 1 = 7, in 0x2344.
  f.set_u32(kAttrs + 0x88, 6);
  f.set_u32(kFighter + 0x222C, 1);
  run(kAirLwEnter);
  EXPECT_EQ(field(0x84), 5.0f);  // the rise used: no lowering
  run(kLwEnter);
  EXPECT_EQ(field(0x84), 3.5f);
  EXPECT_EQ(word(0x2344), 7u);
  EXPECT_EQ(state_changes().at(1).state, 358u);
  const auto effect = f.calls_to(kEffect).at(1);
  EXPECT_EQ(effect.arg(3), 1289u);
  EXPECT_EQ(effect.arg(5), 0x80650000u);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(word(0x21DC), kUpdateRot);
  EXPECT_EQ(word(0x21E4), kUpdateRot);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  run(kUpdateRot);
  EXPECT_EQ(f.calls_to(kRotX).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRotX).at(0).farg(1), 0.0);
  run(kLwAnim);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x222C, 0);
  // Another integer attribute, handed to the special fall as a float, 12.0. When it is 0, as
  // further down, the move ends in the ordinary fall instead.
  f.set_u32(kAttrs + 0x94, 12);
  run(kAirLwAnim);
  EXPECT_EQ(word(0x222C), 1u);
  EXPECT_EQ(word(0x2204), 0u);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 0u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 1.0);
  EXPECT_EQ(fall.farg(2), 12.0);
  f.set_u32(kAttrs + 0x94, 0);
  run(kAirLwAnim);
  EXPECT_EQ(f.calls_to(kFallEnter).size(), 1u);
  run(kLwIasa);
  run(kAirLwIasa);
}

TEST_F(JaskelUpDown, DownSpecialRiseLimitTakeOffAndTilt) {
  plant(kLwPhys, {kStickAccel, kGroundMove, kToAir, kChangeMotionState, kClampFall, kClampX});
  plant(kAirLwPhys, {kAscend, kFallBasic, kDrift});
  plant(kLwColl, {kBoxAir, kBoxGround, kToAir, kChangeMotionState, kClampFall, kClampX, kAtan2, kRotX});
  plant(kAirLwColl, {kBoxAir, kToGround, kChangeMotionState, kClampGround, kAtan2, kRotX});
  // The speed limit is this attribute plus the running value in 0x2340, which loses 0.75 in each
  // run: 1.0 - 0.75 = 0.25 the first time. The second run would give -0.5, and is held at 0.0.
  f.set_f32(kAttrs + 0x74, 1.0f);
  f.set_f32(kAttrs + 0x84, 0.75f);
  f.set_f32(kAttrs + 0x8C, 2.0f);
  f.set_f32(kAttrs + 0x90, 9.0f);
  // All three are needed for the rise: the signal, the permission in 0x2208 and the press. The
  // take-off clears the permission, so it is set again before the air physics runs.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x668, 0x200);
  run(kLwPhys);
  EXPECT_EQ(field(0x2340), -0.75f);
  EXPECT_EQ(f.calls_to(kStickAccel).at(0).farg(3), 0.25);
  EXPECT_EQ(field(0x84), 2.0f);
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(state_changes().at(0).state, 358u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().at(0).frame, 7.0);
  EXPECT_EQ(f.calls_to(kClampFall).at(0).farg(1), 9.0);
  run(kLwPhys);  // the limit below 0.0 counts as 0.0
  EXPECT_EQ(f.calls_to(kStickAccel).at(1).farg(3), 0.0);
  f.set_u32(kFighter + 0x2208, 1);
  run(kAirLwPhys);
  EXPECT_EQ(f.calls_to(kAscend).size(), 1u);
  // Landing, then the tilt to the floor with the facing's sign.
  answer(kBoxAir, 1);
  f.set_u32(kFighter + 0x220C, 1);
  // The plus sign turns the lambda into a plain function pointer, which works only while it
  // captures nothing.
  float_stand_in(
      kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
  // A floor normal with equal parts: atan2(1, 1) is about 0.785 radians, and the facing of -1.0
  // set below turns it to -0.785.
  set_field(0x844, 1.0f);
  set_field(0x848, 1.0f);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x222C, 1);
  run(kAirLwColl);
  EXPECT_EQ(f.calls_to(kBoxAir).at(0).arg(4), kBox);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(state_changes().back().state, 357u);
  EXPECT_EQ(f.calls_to(kRotX).back().farg(1), -f64(f32(std::atan2(1.0, 1.0))));
  // Both boxes now answer 0, so the floor is gone: the move goes back to its air state and passes
  // a tilt of 0.0, although the old normal is still in the record.
  answer(kBoxAir, 0);
  f.set_u32(kFighter + 0xE0, 1);
  run(kLwColl);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(f.calls_to(kRotX).back().farg(1), 0.0);
  EXPECT_EQ(state_changes().back().state, 358u);
}

}  // namespace
}  // namespace korv::game::ft_jaskel_up_down_smoke
