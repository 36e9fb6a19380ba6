// Saxil's side special on the port fixture: the entries arm the catch and
// the aerial lift once, the catcher's callback, the release, the reflector
// switched on and off, the physics, the collision and the situation
// switches that keep the catch and the reflector.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the side special's routines one at a time by guest address and checks the calls they make
// and the fighter fields they leave. A test plants the callees a routine reaches, seeds the
// fighter's words, runs the routine and reads the results back. Calls and fighter memory carry
// over between the runs of one test, so an index such as at(1) and several starting values depend
// on the order of the runs.
constexpr u32 kSetFlags = 0x8014665C, kEnter = 0x801466C4, kAirEnter = 0x8014677C, kAnim = 0x80146858;
constexpr u32 kAirAnim = 0x801468EC, kIasa = 0x80146980, kAirIasa = 0x80146984, kPhys = 0x80146988;
constexpr u32 kAirPhys = 0x801469BC, kToAir = 0x801469F0, kToGround = 0x80146AD4, kColl = 0x80146BB8;
constexpr u32 kAirColl = 0x80146BE0, kReflectThink = 0x80146C08, kOnReflect = 0x80146CC8;

// kGroundVictim and kAirVictim are never planted, because the tests only expect them as the
// callback that kArm receives in arg(7).
constexpr u32 kFirstFrame = 0x8006EBA4, kArm = 0x8007E2D0, kCatchEnd = 0x8007E2F4, kStop = 0x8007E2FC;
constexpr u32 kGroundVictim = 0x800BCF18, kAirVictim = 0x800BD000, kThrow = 0x800DE2A8, kVictimFall = 0x80090780;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kGroundPhysics = 0x80084F3C;
constexpr u32 kAirPhysics = 0x80084EEC, kReflectOff = 0x8007AEF8, kReflectHit = 0x8007B23C, kAirborne = 0x8007D5D4;
constexpr u32 kGrounded = 0x8007D7FC, kClampDrift = 0x8007D468, kGroundColl = 0x8008403C, kAirColl2 = 0x80082C74;

constexpr u32 kAttrs = 0x80630000, kVictim = 0x80670000;

struct SaxilSide : ft_state_test::FighterStateFixture {
  SaxilSide() {
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0x18, 2.5f);
  }
};

TEST_F(SaxilSide, EntriesArmTheCatchAndLiftOnce) {
  plant(kEnter, {kChangeMotionState, kFirstFrame, kArm});
  f.set_u8(kFighter + 0x2340, 0x80);
  f.set_u32(kFighter + 0x2204, 1);
  run(kEnter);
  EXPECT_EQ(state_changes().back().state, 351u);
  EXPECT_EQ(byte(0x2340) & 0x80, 0);
  EXPECT_EQ(word(0x2204), 0u);
  // The number given to arg is a PowerPC register, so arg(3) is r3, the first integer argument.
  EXPECT_EQ(f.calls_to(kArm).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kArm).at(0).arg(4), 0x40u);
  EXPECT_EQ(f.calls_to(kArm).at(0).arg(5), kSetFlags);
  EXPECT_EQ(f.calls_to(kArm).at(0).arg(7), kGroundVictim);
  EXPECT_EQ(word(0x21BC), kReflectThink);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame, kArm});
  run(kAirEnter);
  EXPECT_EQ(state_changes().back().state, 352u);
  EXPECT_EQ(field(0x84), 2.5f);
  EXPECT_EQ(word(0x223C), 1u);
  EXPECT_EQ(f.calls_to(kArm).at(1).arg(7), kAirVictim);
  // Word 0x223C is already 1 from the run above, so a second aerial entry must leave -1.0 in place
  // instead of writing 2.5 again. With a victim at 0x1A58 the entry goes to kCatchEnd and not to
  // kArm, which is why the planted list differs.
  set_field(0x84, -1.0f);
  plant(kAirEnter, {kChangeMotionState, kFirstFrame, kCatchEnd});
  f.set_u32(kFighter + 0x1A58, kVictim);
  run(kAirEnter);
  EXPECT_EQ(field(0x84), -1.0f);
  EXPECT_EQ(f.calls_to(kCatchEnd).at(0).arg(4), 0x1FFu);

  plant(kSetFlags, {kCatchEnd, kStop});
  f.set_u8(kFighter + 0x221E, 0x02);
  run(kSetFlags);
  EXPECT_EQ(byte(0x221E) & 0x02, 0);
  EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  EXPECT_EQ(f.calls_to(kStop).at(0).arg(3), kGObj);
}

TEST_F(SaxilSide, ReleaseWaitsForAHeldFighter) {
  plant(kAnim, {kCatchEnd, kThrow, kVictimFall, kFramesLeft, kIdle});
  plant(kAirAnim, {kCatchEnd, kThrow, kVictimFall, kFramesLeft, kFall});
  answer(kFramesLeft, 1);
  // The release request stays at 1 and nothing is thrown while 0x1A58 holds no victim; the next
  // run, with one held, throws it and clears the request.
  f.set_u32(kFighter + 0x2200, 1);
  run(kAnim);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_TRUE(f.calls_to(kThrow).empty());
  f.set_u32(kFighter + 0x1A58, kVictim);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kThrow).at(0).arg(4), kVictim);
  EXPECT_EQ(f.calls_to(kVictimFall).at(0).arg(3), kVictim);
  EXPECT_EQ(f.calls_to(kCatchEnd).at(0).arg(4), 0u);
  EXPECT_EQ(word(0x2200), 0u);
  // The request is now 0, so these runs test only the end of the animation: kIdle on the ground,
  // kFall in the air.
  answer(kFramesLeft, 0);
  run(kAnim);
  run(kAirAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kIasa);
  run(kAirIasa);
  run(kOnReflect);
}

TEST_F(SaxilSide, ReflectorOnAndOff) {
  plant(kReflectThink, {kReflectHit});
  // Word 0x2204 is the request: 0 does nothing, 1 switches the reflector on, 2 switches it off,
  // and both 1 and 2 are consumed by setting it back to 0.
  run(kReflectThink);
  EXPECT_TRUE(f.calls_to(kReflectHit).empty());
  f.set_u32(kFighter + 0x2204, 1);
  run(kReflectThink);
  EXPECT_EQ(f.calls_to(kReflectHit).at(0).arg(4), kAttrs + 0x1C);
  EXPECT_EQ(f.calls_to(kReflectHit).at(0).arg(5), kOnReflect);
  EXPECT_EQ(byte(0x2218) & 0x08, 0x08);
  EXPECT_EQ(byte(0x2340) & 0x80, 0x80);
  EXPECT_EQ(word(0x2204), 0u);
  f.set_u8(kFighter + 0x2218, 0x18);
  f.set_u32(kFighter + 0x21C8, kOnReflect);
  f.set_u32(kFighter + 0x2204, 2);
  run(kReflectThink);
  EXPECT_EQ(byte(0x2218) & 0x18, 0);
  EXPECT_EQ(word(0x21C8), 0u);
  EXPECT_EQ(byte(0x2340) & 0x80, 0);
  EXPECT_EQ(word(0x2204), 0u);
}

TEST_F(SaxilSide, PhysicsCollisionAndSwitchesKeepTheReflector) {
  plant(kPhys, {kGroundPhysics, kReflectOff});
  plant(kAirPhys, {kAirPhysics, kReflectOff});
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kReflectOff, kAirPhysics, kReflectOff}));
  plant(kColl, {kGroundColl});
  plant(kAirColl, {kAirColl2});
  run(kColl);
  run(kAirColl);
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), kToAir);
  EXPECT_EQ(f.calls_to(kAirColl2).at(0).arg(4), kToGround);

  plant(kToAir, {kAirborne, kChangeMotionState, kClampDrift, kArm});
  plant(kToGround, {kGrounded, kChangeMotionState, kArm});
  // In ReflectorOnAndOff bit 0x80 goes up and down with the reflector; set here, it makes the
  // switch to the air restore the 0x18 bits and the callback at 0x21C8.
  f.set_u8(kFighter + 0x2340, 0x80);
  f.set_u32(kFighter + 0x223C, 1);
  set_field(0x894, 4.0f);
  run(kToAir);
  EXPECT_EQ(state_changes().back().state, 352u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C5082u);
  EXPECT_EQ(state_changes().back().frame, 4.0);
  EXPECT_EQ(f.calls_to(kArm).at(0).arg(7), kAirVictim);
  EXPECT_EQ(byte(0x2218) & 0x18, 0x18);
  EXPECT_EQ(word(0x21C8), kOnReflect);
  // The lift stays marked as used in the air, and the switch to the ground below sets the word
  // back to 0.
  EXPECT_EQ(word(0x223C), 1u);
  run(kToGround);
  EXPECT_EQ(state_changes().back().state, 351u);
  EXPECT_EQ(f.calls_to(kArm).at(1).arg(7), kGroundVictim);
  EXPECT_EQ(word(0x21BC), kReflectThink);
  EXPECT_EQ(word(0x223C), 0u);
}

}  // namespace
}  // namespace korv::game::ft_saxil_side_smoke
