// Gubran's side and up specials on the port fixture: the entries with their
// velocities, callbacks and effect, the ends, the physics with and without
// the script's gravity, and the ground and air switches.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_gubran_side_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The functions under test, given to run() by address; kToAirS and kToGroundS are reached through
// kSColl and kAirSColl instead of being run directly.
constexpr u32 kSEnter = 0x8010E1C4, kAirSEnter = 0x8010E234, kSAnim = 0x8010E2BC, kAirSAnim = 0x8010E2F8;
constexpr u32 kSIasa = 0x8010E334, kAirSIasa = 0x8010E338, kSPhys = 0x8010E33C, kAirSPhys = 0x8010E35C;
constexpr u32 kSColl = 0x8010E3BC, kAirSColl = 0x8010E428, kToAirS = 0x8010E464, kToGroundS = 0x8010E4EC;
constexpr u32 kHiEnter = 0x8010FB1C, kAirHiEnter = 0x8010FBFC, kHiAnim = 0x8010FCD4, kAirHiAnim = 0x8010FD10;
constexpr u32 kHiIasa = 0x8010FD9C, kAirHiIasa = 0x8010FDA0, kHiPhys = 0x8010FDA4, kAirHiPhys = 0x8010FDEC;
constexpr u32 kHiColl = 0x8010FE60, kAirHiColl = 0x8010FF14, kHiDestroy = 0x80110074;

// The callees. A planted one records its call and hands back the value set with answer(), or zero
// when the test sets none, which the tests below use as "no frames left" and "no ground".
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhys = 0x80084F3C, kFallPhys = 0x8007D494, kDecel = 0x8007CE94, kGroundStep = 0x80082708;
constexpr u32 kGroundStep2 = 0x800827A0, kAirStep = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kClampGround = 0x8007CC78, kClampX = 0x8007D440, kSpawn = 0x8005FDDC, kKeepAir = 0x8007D60C;
constexpr u32 kSpecialFall = 0x80096900, kGroundAccel = 0x8007CADC, kAlongFloor = 0x8007CB74;
constexpr u32 kDrift = 0x8007D344, kLedgeStep = 0x800822A4, kCanCatch = 0x80081298, kCatch = 0x80081370;
constexpr u32 kDestroyAll = 0x8005B880;
constexpr u32 kAttrs = 0x80646000, kParts = 0x80647000, kJoint0 = 0x80647100;

struct SideUp : ft_state_test::FighterStateFixture {
  SideUp() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecials");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint0);
    // Each attribute word from 0x3C to 0x64 holds its own offset divided by 16, so 0x3C gives 3.75
    // and 0x64 gives 6.25. The values are distinct and exact in single precision, so a read from
    // the wrong offset fails an equality check.
    for (u32 o = 0x3C; o <= 0x64; o += 4) f.set_f32(kAttrs + o, f32(o) / 16.0f);
  }
  f32 attr(u32 o) { return f32(o) / 16.0f; }
};

// Both entries run without clearing the call log in between, so at(0) is the ground entry's state
// change and at(1) the air entry's.
TEST_F(SideUp, SideEntriesArmTheEffectCallback) {
  plant(kSEnter, {kChangeMotionState, kFirstFrame});
  plant(kAirSEnter, {kChangeMotionState, kFirstFrame});
  // Starts nonzero so that the zero check below proves the entry clears the word.
  f.set_u32(kFighter + 0x2200, 1);
  run(kSEnter);
  EXPECT_EQ(state_changes().at(0).state, 379u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x21BC), 0x8010E0CCu);
  set_field(0x80, 6.0f);
  set_field(0x84, 5.0f);
  run(kAirSEnter);
  EXPECT_EQ(state_changes().at(1).state, 380u);
  // The air entry divides the horizontal speed by the attribute at 0x3C, here 6.0 / 3.75, and
  // drops the vertical speed of 5.0 to zero.
  EXPECT_EQ(field(0x80), 6.0f / attr(0x3C));
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x21BC), 0x8010E148u);
}

TEST_F(SideUp, SideCallbacks) {
  plant(kSAnim, {kFramesLeft, kIdle});
  plant(kAirSAnim, {kFramesLeft, kFall});
  plant(kSIasa, {});
  plant(kAirSIasa, {});
  plant(kSPhys, {kGroundPhys});
  plant(kAirSPhys, {kFallPhys, kDecel});
  // The third list names callees that run their own code: the order check below shows kToAir and
  // the state change made inside kToAirS, but not kToAirS itself. Both ground steps are planted,
  // and this run takes kGroundStep2.
  plant(kSColl, {kGroundStep2, kGroundStep, kToAirS}, {kToAirS});
  plant(kAirSColl, {kAirStep, kToGroundS}, {kToGroundS});
  plant(kToAirS, {kToAir, kChangeMotionState});
  plant(kToGroundS, {kToGround, kChangeMotionState});
  // The two Iasa callbacks are planted with no callees and add nothing to the order. In this pass
  // the air physics only decelerates, by attr(0x40) = 4.0.
  for (const u32 fn : {kSAnim, kAirSAnim, kSIasa, kAirSIasa, kSPhys, kAirSPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall, kGroundPhys, kDecel}));
  EXPECT_EQ(f.calls_to(kDecel).at(0).farg(1), attr(0x40));
  // With this word set the air physics takes the falling branch, with attr(0x44) = 4.25 as gravity
  // and the field at 0x170 as the second float argument.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x170, 9.0f);
  run(kAirSPhys);
  EXPECT_EQ(f.calls_to(kFallPhys).at(0).farg(1), attr(0x44));
  EXPECT_EQ(f.calls_to(kFallPhys).at(0).farg(2), 9.0);
  f.clear_calls();
  // The switch has to carry on from the current frame, so 4.0 must turn up as the frame of the
  // state change.
  set_field(0x894, 4.0f);
  f.set_u8(kFighter + 0x2219, 0x80);
  run(kSColl);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep2, kToAir, kChangeMotionState}));
  EXPECT_EQ(state_changes().at(0).state, 380u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().at(0).frame, 4.0);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  // A nonzero air step means landing, which leads back to the ground state 379.
  answer(kAirStep, 1);
  run(kAirSColl);
  EXPECT_EQ(state_changes().at(1).state, 379u);
}

TEST_F(SideUp, UpEntriesAndEnds) {
  plant(kHiEnter, {kChangeMotionState, kClampGround, kFirstFrame, kSpawn});
  plant(kAirHiEnter, {kChangeMotionState, kClampX, kFirstFrame, kSpawn});
  // The jump count that the entry copies to the byte at 0x1968.
  f.set_u32(kFighter + 0x168, 2);
  set_field(0xEC, 3.0f);
  run(kHiEnter);
  EXPECT_EQ(state_changes().at(0).state, 381u);
  EXPECT_EQ(f.calls_to(kClampGround).at(0).farg(1), attr(0x54));
  EXPECT_EQ(field(0x80), 3.0f);
  EXPECT_EQ(byte(0x1968), 2);
  EXPECT_EQ(word(0x21DC), 0x8010D774u);
  EXPECT_EQ(word(0x21E4), 0x8010D774u);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), 1226u);
  EXPECT_EQ(spawn.arg(5), kJoint0);
  // The upward speed comes from the attribute at 0x4C, 76 / 16 = 4.75.
  run(kAirHiEnter);
  EXPECT_EQ(state_changes().at(1).state, 382u);
  EXPECT_EQ(field(0x84), attr(0x4C));
  plant(kHiAnim, {kFramesLeft, kIdle});
  plant(kAirHiAnim, {kFramesLeft, kKeepAir, kFall, kSpecialFall});
  plant(kHiIasa, {});
  plant(kAirHiIasa, {});
  plant(kHiDestroy, {kDestroyAll});
  // Drops the entries' calls, so that the order below holds those of the five callbacks alone.
  f.clear_calls();
  for (const u32 fn : {kHiAnim, kAirHiAnim, kHiIasa, kAirHiIasa, kHiDestroy}) run(fn);
  // kFall is planted too, but attr(0x64) is 6.25, and a nonzero value there selects the special
  // fall.
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kKeepAir, kSpecialFall, kDestroyAll}));
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), attr(0x64));
}

TEST_F(SideUp, UpPhysicsAndSwitches) {
  plant(kHiPhys, {kGroundAccel, kAlongFloor});
  plant(kAirHiPhys, {kFallPhys, kDrift});
  plant(kHiColl, {kGroundStep, kKeepAir, kChangeMotionState, kClampX});
  plant(kAirHiColl, {kAirStep, kLedgeStep, kCanCatch, kCatch, kToGround, kChangeMotionState, kClampGround});
  run(kHiPhys);
  EXPECT_EQ(f.calls_to(kGroundAccel).at(0).farg(2), attr(0x5C));
  // Gravity is scaled by attr(0x50) = 5.0, so the fall step gets 2.5; both factors and the product
  // are exact, and rounding plays no part here.
  set_field(0x16C, 0.5f);
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kFallPhys).at(0).farg(1), f64(0.5f * attr(0x50)));
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(3), attr(0x58));
  // kGroundStep has no answer and returns zero, so the fighter leaves the floor and switches to
  // the air state.
  run(kHiColl);
  EXPECT_EQ(state_changes().at(0).state, 382u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5080u);
  EXPECT_EQ(f.calls_to(kClampX).at(0).farg(1), attr(0x58));
  // A falling fighter goes through the ledge step. That returns zero, so the catch test is asked
  // next, and its answer of 1 leads to the catch.
  set_field(0x84, -1.0f);
  answer(kCanCatch, 1);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kCatch).size(), 1u);
  EXPECT_EQ(f.calls_to(kLedgeStep).at(0).arg(4), 0u);
  // At zero vertical speed the plain air step is used instead, and its answer of 1 lands the
  // fighter in state 381.
  set_field(0x84, 0.0f);
  answer(kAirStep, 1);
  run(kAirHiColl);
  EXPECT_EQ(state_changes().at(1).state, 381u);
  EXPECT_EQ(f.calls_to(kClampGround).at(0).farg(1), attr(0x54));
}

}  // namespace
}  // namespace korv::game::ft_gubran_side_up_smoke
