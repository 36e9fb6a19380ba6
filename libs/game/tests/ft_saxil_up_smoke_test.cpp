// Saxil's up special on the port fixture: the start effect and the end
// bookkeeping, the start entries, animations, physics, collision and
// switches, the launches along the floor and through the air, the travel
// timer, the travel collision with its surface tests, and the end states.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// These are entry addresses of the routines under test. Each test hands one to plant with the
// calls that routine makes, then runs it and reads what was recorded.
constexpr u32 kCreateGfx = 0x801450A0, kStartGfx = 0x801450D4, kEndGfx = 0x80145164, kStartEnter = 0x801451DC;
constexpr u32 kAirStartEnter = 0x80145258, kStartAnim = 0x801452EC, kAirStartAnim = 0x80145328;
constexpr u32 kStartPhys = 0x8014536C, kAirStartPhys = 0x8014538C, kStartColl = 0x801453D0;
constexpr u32 kAirStartColl = 0x8014540C, kStartToAir = 0x8014547C, kStartToGround = 0x801454E8;
constexpr u32 kTravelAnim = 0x80145554, kAirTravelAnim = 0x80145590, kTravelPhys = 0x801455D4;
constexpr u32 kTravelColl = 0x801455F8, kAirTravelColl = 0x80145698, kTravelToAir = 0x801458A4;
constexpr u32 kTravelToGround = 0x80145920, kLaunch = 0x80145990, kAirLaunch = 0x80145B94, kEndAnim = 0x80145DB0;
constexpr u32 kAirEndAnim = 0x80145DEC, kEndPhys = 0x80145E54, kAirEndPhys = 0x80145E74, kEndColl = 0x80145EF0;
constexpr u32 kAirEndColl = 0x80145F2C, kEndToAir = 0x80145FB0, kEndEnter = 0x80146010, kAirEndEnter = 0x801460CC;
// None of these addresses is planted before it is run, and the test checks nothing after them
// beyond the fact that they return.
constexpr u32 kNothing[] = {0x80145364, 0x80145368, 0x801455CC, 0x801455D0, 0x801455F4, 0x80145E4C, 0x80145E50};

constexpr u32 kJointPos = 0x8000B1CC, kAngle = 0x8000D790, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kAnimRate = 0x8006F190, kCapsules = 0x8007B62C, kGroundMove = 0x8007CB74;
constexpr u32 kDeaccelAir = 0x8007CEF4, kClampVelX = 0x8007D440, kCommonFall = 0x8007D494, kFallBasic = 0x8007D4B8;
constexpr u32 kFacing = 0x8007D9FC, kUpright = 0x8007DA24, kAirborne = 0x8007D60C, kGrounded = 0x8007D7FC;
constexpr u32 kLedge = 0x80081298, kGroundAndLedge = 0x800822A4, kOnGround = 0x80082708, kStillOn = 0x800827A0;
constexpr u32 kGroundPhysics = 0x80084F3C, kSound = 0x80088148, kIdle = 0x8008A2BC, kSpecialFall = 0x80096900;
constexpr u32 kPlatform = 0x8009A134, kSpecialLanding = 0x800D5CB0, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kAtan2 = 0x80022C30;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000;

// The wrappers fix the f64 overloads, because std::cos, std::sin and std::atan2 are overloaded and
// their bare names would be ambiguous as function arguments.
f64 cos_of(f64 x) { return std::cos(x); }
f64 sin_of(f64 x) { return std::sin(x); }
f64 atan2_of(f64 y, f64 x) { return std::atan2(y, x); }

// Holds the attribute record shared by the tests. Its values are small binary fractions, exact in
// single precision, so most results can be compared with EXPECT_EQ rather than within a tolerance.
struct SaxilUp : ft_state_test::FighterStateFixture {
  SaxilUp() {
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // This value comes back as the first argument of kJointPos in the effect test, which proves
    // the joint was looked up through the parts table.
    f.set_u32(kParts + 80, 0x80A30000);
    f.set_f32(kAttrs + 0x40, 2.0f);
    f.set_f32(kAttrs + 0x44, 4.0f);
    f.set_f32(kAttrs + 0x48, 0.5f);
    f.set_f32(kAttrs + 0x4C, 3.0f);
    // Stored as an integer, like the word at 0x68, while the neighbours are floats. The air launch
    // leaves the same 2 in the travel timer at 0x2340.
    f.set_u32(kAttrs + 0x50, 2);
    f.set_f32(kAttrs + 0x54, 5.0f);
    f.set_f32(kAttrs + 0x58, 0.5f);
    f.set_f32(kAttrs + 0x5C, 2.0f);
    f.set_f32(kAttrs + 0x60, 1.0f);
    f.set_f32(kAttrs + 0x64, 0.75f);
    f.set_u32(kAttrs + 0x68, 10);
    f.set_f32(kAttrs + 0x6C, 0.5f);
    f.set_f32(kAttrs + 0x70, 0.25f);
    f.set_f32(kAttrs + 0x74, 6.0f);
    float_stand_in(kCos, cos_of);
    float_stand_in(kSin, sin_of);
    float_stand_in(kAtan2, atan2_of);
  }
};

TEST_F(SaxilUp, EffectsAndStartStates) {
  // The third argument lists the callees that really run. With kStartGfx there, running kCreateGfx
  // also records the joint and effect calls made one level down.
  plant(kCreateGfx, {kStartGfx}, {kStartGfx});
  plant(kStartGfx, {kJointPos, kEffect});
  f.set_u32(kFighter + 0x21BC, kCreateGfx);
  run(kCreateGfx);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80A30000u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1256u);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  // Bit 0x80 of 0x2219 is already set by the first run, so the second must not spawn another
  // effect and the count stays at 1.
  run(kStartGfx);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  plant(kEndGfx, {kJointPos});
  // Clearing the byte first matters: the start effect left bit 0x80 set, and the check after
  // kEndGfx would otherwise pass without kEndGfx doing anything.
  f.set_u8(kFighter + 0x2219, 0);
  f.set_u32(kFighter + 0x21BC, kEndGfx);
  run(kEndGfx);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21BC), 0u);

  plant(kStartEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x80, 3.0f);
  run(kStartEnter);
  EXPECT_EQ(state_changes().back().state, 353u);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(word(0x21BC), kCreateGfx);
  plant(kAirStartEnter, {kChangeMotionState, kFirstFrame});
  // The air entry scales speed instead of zeroing it as the ground entry does. The expected values
  // match 3.0 / 2.0 = 1.5 and 2.0 / 4.0 = 0.5, using the attributes at 0x40 and 0x44.
  set_field(0x80, 3.0f);
  set_field(0x84, 2.0f);
  run(kAirStartEnter);
  EXPECT_EQ(state_changes().back().state, 356u);
  EXPECT_EQ(field(0x80), 1.5f);
  EXPECT_EQ(field(0x84), 0.5f);

  plant(kStartAnim, {kFramesLeft, kLaunch});
  plant(kAirStartAnim, {kFramesLeft, kAirLaunch});
  plant(kLaunch, {});
  plant(kAirLaunch, {});
  // With zero frames left both animations have ended, so each must hand over to its own launch
  // exactly once.
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(f.calls_to(kLaunch).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirLaunch).size(), 1u);

  plant(kStartPhys, {kGroundPhysics});
  run(kStartPhys);
  plant(kAirStartPhys, {kCommonFall, kDeaccelAir});
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(2), 3.0);
  plant(kStartToAir, {kAirborne, kChangeMotionState});
  plant(kStartToGround, {kGrounded, kChangeMotionState});
  // kOnGround answers zero, so the ground collision goes to kStartToAir, which runs for real to
  // expose its state change. The switch resumes at frame 7.0, taken from 0x894.
  plant(kStartColl, {kOnGround, kStartToAir}, {kStartToAir});
  set_field(0x894, 7.0f);
  // The hook word is emptied so that finding kCreateGfx there afterwards shows that the switch
  // itself installed it again.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kStartColl);
  EXPECT_EQ(state_changes().back().state, 356u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C508Eu);
  EXPECT_EQ(state_changes().back().frame, 7.0);
  EXPECT_EQ(word(0x21BC), kCreateGfx);
  plant(kAirStartColl, {kGroundAndLedge, kStartToGround, kLedge}, {kStartToGround});
  // Zero from kGroundAndLedge means still airborne and leads to the ledge check; the later answer
  // of 1 means landed and leads to state 353.
  run(kAirStartColl);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  answer(kGroundAndLedge, 1);
  run(kAirStartColl);
  EXPECT_EQ(state_changes().back().state, 353u);
  for (const u32 fn : kNothing) run(fn);
}

TEST_F(SaxilUp, LaunchesAndTravel) {
  plant(kAirLaunch, {kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kCapsules, kSound});
  // Only the low byte of this word reaches 0x1968: 0x102 becomes 0x02.
  f.set_u32(kFighter + 0x168, 0x102);
  run(kAirLaunch);
  // No direction has been set at 0x620 and 0x624, so the launch falls back to straight up, the
  // vector (0, 1).
  EXPECT_EQ(field(0x2344), 0.0f);
  EXPECT_EQ(field(0x2348), 1.0f);
  EXPECT_EQ(state_changes().back().state, 357u);
  EXPECT_EQ(state_changes().back().frame, 35.0);
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  EXPECT_NEAR(field(0x84), 3.0f, 1e-6);
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_EQ(byte(0x1968), 0x02);
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  EXPECT_EQ(f.calls_to(kCapsules).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x30DA1u);

  // kAirLaunch runs for real here, so a launch that leaves the floor shows up as state 357. Its
  // own calls are still caught because it was planted above.
  plant(kLaunch,
        {kAngle, kPlatform, kFacing, kAtan2, kCos, kChangeMotionState, kFirstFrame, kAnimRate, kCapsules, kSound,
         kAirborne, kAirLaunch},
        {kAirLaunch});
  set_field(0x620, 1.0f);
  set_field(0x624, 0.0f);
  // This is pi/2 rounded to single, slightly above the true pi/2. The launch along the floor must
  // accept it as a right angle.
  float_stand_in(kAngle, [](f64) { return 1.5707963705062866; });
  run(kLaunch);
  EXPECT_EQ(state_changes().back().state, 354u);
  EXPECT_EQ(field(0xEC), 3.0f);
  EXPECT_EQ(field(0x2344), 1.0f);
  // With both direction fields at zero there is nothing to follow along the floor, so the fighter
  // is made airborne and the air launch takes over.
  set_field(0x620, 0.0f);
  run(kLaunch);
  EXPECT_EQ(f.calls_to(kAirborne).size(), 1u);
  EXPECT_EQ(state_changes().back().state, 357u);

  plant(kTravelAnim, {kEndEnter});
  plant(kAirTravelAnim, {kAirEndEnter});
  plant(kEndEnter, {});
  plant(kAirEndEnter, {});
  // The count goes 2, 1, 0: the first run only counts down and the second ends the travel. The air
  // run gets no fresh count and must end from the spent one too.
  f.set_u32(kFighter + 0x2340, 2);
  run(kTravelAnim);
  EXPECT_TRUE(f.calls_to(kEndEnter).empty());
  run(kTravelAnim);
  EXPECT_EQ(f.calls_to(kEndEnter).size(), 1u);
  run(kAirTravelAnim);
  EXPECT_EQ(f.calls_to(kAirEndEnter).size(), 1u);
  plant(kTravelPhys, {kGroundMove});
  run(kTravelPhys);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);
}

TEST_F(SaxilUp, TravelCollisionAndSwitches) {
  plant(kTravelColl, {kOnGround, kEndEnter, kAirborne, kAirEndEnter, kTravelToAir});
  plant(kEndEnter, {});
  plant(kAirEndEnter, {});
  plant(kTravelToAir, {});
  answer(kOnGround, 1);
  // The bits at 0x824 decide between ending and carrying on. With bit 0x1 set the travel ends, on
  // the ground or in the air by kOnGround; with no bits, losing the floor only switches to air
  // travel.
  f.set_u32(kFighter + 0x824, 0x1);
  run(kTravelColl);
  EXPECT_EQ(f.calls_to(kEndEnter).size(), 1u);
  answer(kOnGround, 0);
  run(kTravelColl);
  EXPECT_EQ(f.calls_to(kAirEndEnter).size(), 1u);
  f.set_u32(kFighter + 0x824, 0);
  run(kTravelColl);
  EXPECT_EQ(f.calls_to(kTravelToAir).size(), 1u);

  plant(kAirTravelColl, {kGroundAndLedge, kTravelToGround, kPlatform, kTravelToGround, kLedge, kAngle, kAirEndEnter,
                         kAngle, kAirEndEnter, kAngle, kAirEndEnter});
  plant(kTravelToGround, {});
  // Landing normally switches to ground travel at once. When kPlatform answers 1 the landing is
  // passed over and the ledge check runs instead.
  answer(kGroundAndLedge, 1);
  run(kAirTravelColl);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(f.calls_to(kTravelToGround).size(), 1u);
  answer(kPlatform, 1);
  run(kAirTravelColl);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  answer(kGroundAndLedge, 0);
  float_stand_in(kAngle, [](f64) { return 3.0; });
  // Three surface groups are set together and each is tested by itself, so one run enters the air
  // end three times. With the one call from the ground collision above, the total is 4.
  f.set_u32(kFighter + 0x824, 0x6000 | 0x1 | 0x40);
  run(kAirTravelColl);
  EXPECT_EQ(f.calls_to(kAirEndEnter).size(), 4u);
  // The counter has reached the 10 held at attribute 0x68, so the landing is taken although
  // kPlatform still answers 1.
  f.set_u32(kFighter + 0x234C, 10);
  answer(kGroundAndLedge, 1);
  run(kAirTravelColl);
  EXPECT_EQ(f.calls_to(kTravelToGround).size(), 2u);
}

TEST_F(SaxilUp, TravelSwitchesHoldThePose) {
  plant(kTravelToAir, {kAirborne, kChangeMotionState});
  plant(kTravelToGround, {kGrounded, kChangeMotionState});
  // The launch froze the animation at frame 35.0, and a switch must keep it frozen, so the
  // expected rate is 0.0.
  set_field(0x894, 35.0f);
  run(kTravelToAir);
  EXPECT_EQ(state_changes().back().state, 357u);
  EXPECT_EQ(state_changes().back().rate, 0.0);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  // Cleared so that bit 0x80 can only come from the ground switch.
  f.set_u8(kFighter + 0x221E, 0);
  run(kTravelToGround);
  EXPECT_EQ(state_changes().back().state, 354u);
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
}

TEST_F(SaxilUp, EndStates) {
  plant(kEndEnter, {kChangeMotionState, kFirstFrame});
  plant(kAirEndEnter, {kChangeMotionState, kFirstFrame});
  // The ground end keeps the old speed of 4.0 at 0x2358 before halving the live one to 2.0.
  set_field(0xEC, 4.0f);
  f.set_u8(kFighter + 0x221E, 0x80);
  run(kEndEnter);
  EXPECT_EQ(state_changes().back().state, 355u);
  EXPECT_EQ(field(0x2358), 4.0f);
  EXPECT_EQ(field(0xEC), 2.0f);
  EXPECT_EQ(byte(0x221E) & 0x80, 0);
  EXPECT_EQ(word(0x21BC), kEndGfx);
  // The air end halves both components and must also clear the ground speed left over at 0xEC.
  set_field(0x80, 4.0f);
  set_field(0x84, -2.0f);
  run(kAirEndEnter);
  EXPECT_EQ(state_changes().back().state, 358u);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), -1.0f);
  EXPECT_EQ(field(0xEC), 0.0f);

  plant(kEndAnim, {kFramesLeft, kIdle});
  plant(kAirEndAnim, {kFramesLeft, kSpecialFall});
  run(kEndAnim);
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 6.0);

  plant(kEndPhys, {kGroundPhysics});
  run(kEndPhys);
  plant(kAirEndPhys, {kFallBasic, kClampVelX, kDeaccelAir});
  // With nothing stored at 0x2200 yet, the air end slows the rise from 10.0 to 9.0 and decelerates
  // the drift.
  set_field(0x84, 10.0f);
  run(kAirEndPhys);
  EXPECT_EQ(field(0x84), 9.0f);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 1u);
  // A nonzero word here selects the fall with clamped drift. The limit is 0.75 x 2.0 = 1.5, from
  // attribute 0x64 and the field at 0x17C.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x17C, 2.0f);
  run(kAirEndPhys);
  EXPECT_EQ(f.calls_to(kClampVelX).at(0).farg(1), 1.5);

  plant(kEndColl, {kStillOn, kEndToAir}, {kEndToAir});
  plant(kEndToAir, {kAirborne, kChangeMotionState});
  set_field(0x894, 3.0f);
  run(kEndColl);
  EXPECT_EQ(state_changes().back().state, 358u);
  // The flags differ from the start switch's 0x0C4C508E by bit 0x4, so the two switches cannot
  // share one constant.
  EXPECT_EQ(state_changes().back().flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().back().frame, 3.0);
  plant(kAirEndColl, {kGroundAndLedge, kSpecialLanding, kLedge});
  run(kAirEndColl);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  // Landing from the air end passes the 6.0 from attribute 0x74, the same value the special fall
  // received.
  answer(kGroundAndLedge, 1);
  run(kAirEndColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 6.0);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::ft_saxil_up_smoke
