// Quenti's up special on the port fixture: the charge and launch effects,
// the hold entries and states, the launch decision and entries, the launch
// motion and its collision (platform pass, slides, bounce), the end states,
// and the bounce.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <tuple>
#include <vector>

#include "ft_quenti_fixture.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_upspecial_smoke {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// These are the callees the tests replace through sites(); the same constants then act as keys for
// calls_to() and order(), so one wrong address breaks both the setup and the check.
constexpr u32 kFrames = 0x8006F238, kAnimReset = 0x8006EBA4, kSpawn = 0x8005FDDC, kBone = 0x8007500C,
              kRotX = 0x8007592C, kFall = 0x8007D494, kAirDecel = 0x8007CE94, kGroundDecel = 0x8007C930,
              kFromGround = 0x8007CB74, kQuickAir = 0x8007CF58, kClampDrift = 0x8007D468, kToAir = 0x8007D60C,
              kToGround = 0x8007D7FC, kFacing = 0x8007D9FC, kRemoveEffects = 0x8007DB24, kGround = 0x80082708,
              kLanded = 0x800822A4, kLedge = 0x80081298, kDropThrough = 0x8009A134, kAngleXY = 0x8000D790,
              kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4, kSpecialFall = 0x80096900, kIdle = 0x8008A2BC,
              kAnimVel = 0x800851C0, kGroundColl = 0x80084104;
// Each of these is run directly in its own test and replaced as a callee in the tests of the
// states that lead to it, so a caller's test stops at the handover.
constexpr u32 kAirLaunch = 0x800E7C98, kLaunchDecision = 0x800E7AF4, kBound = 0x800E82E4;
// The first two are run in the effect test and elsewhere compared with the word stored at 0x21BC.
// kTurnCallback is only compared with the word at 0x21F8.
constexpr u32 kChargeGfx = 0x800E719C, kLaunchGfx = 0x800E7100, kTurnCallback = 0x8007F76C;

// The attribute values make each result traceable to its source. 10.9 and 20.5 have fractions so
// that truncation shows in the counters, and binary fractions such as 0.125 and 0.375 keep the
// float comparisons exact.
struct QuentiSpecialHi : QuentiFixture {
  QuentiSpecialHi() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecialhi") {
    attr_f32(0x54, 10.9f);
    attr_f32(0x58, 2.0f);
    attr_f32(0x5C, 0.25f);
    attr_f32(0x60, 0.5f);
    attr_f32(0x64, 0.5f);
    attr_f32(0x68, 20.5f);
    attr_u32(0x6C, 4);
    attr_f32(0x70, 2.0f);
    attr_f32(0x74, 3.0f);
    attr_f32(0x78, 0.125f);
    attr_f32(0x7C, 0.375f);
    attr_f32(0x84, 0.75f);
    attr_f32(0x88, 0.5f);
    attr_f32(0x8C, 1.25f);
    attr_f32(0x90, 8.0f);
    attr_f32(0x94, 0.0f);
    // The hold switch test expects this 4.0 back as the start frame of the new state.
    set_field(0x894, 4.0f);
    // Real math functions stand behind the trigonometry calls, so expected angles and speeds can
    // be computed with the same std:: functions and compared exactly.
    float_stand_in(kCos, [](f64 x) { return std::cos(x); });
    float_stand_in(kSin, [](f64 x) { return std::sin(x); });
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  }
  // lbVector_AngleXY answers f1.
  void angle_between(f64 v) {
    // Both halves of the paired register get the value, so reading either one gives the same
    // answer.
    stand_in(kAngleXY, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; });
  }
  // The joint rotation is a full turn minus the angle. Both steps round to single precision, as
  // plain double arithmetic could miss the exact comparison in the last bit. For an angle of about
  // 1.571 the result is about 4.712.
  static f64 tilt(f32 angle) { return ppc::fsubs(ppc::fmuls(2.0, f64(3.14159265f)), f64(angle)); }
};

TEST_F(QuentiSpecialHi, EffectCallbacksSpawnOnTheirPartOnce) {
  for (const auto& [fn, part, id] : {std::tuple{kChargeGfx, 1u, 1163u}, std::tuple{kLaunchGfx, 4u, 1164u}}) {
    f.clear_calls();
    f.set_u8(kFighter + 0x2219, 0);
    sites(fn, {{kBone}, {kSpawn}});
    // The bone lookup answers a number other than the part, so part 1 must lead to joint 11. Using
    // the part directly as the joint index would fail the spawn check.
    answer(kBone, part + 10);
    run(fn);
    // The second run finds the state left by the first and must not spawn again; the spawn count
    // of one below covers both runs.
    run(fn);
    EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), part);
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].arg(3), id);
    EXPECT_EQ(spawns[0].arg(5), joint(part + 10));
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(word(0x21BC), 0u);
  }
}

TEST_F(QuentiSpecialHi, HoldEntriesTruncateTheDelayAndDivideTheSpeed) {
  sites(0x800E7238, {{kChangeState}, {kAnimReset}});
  set_field(0xEC, 3.0f);
  run(0x800E7238);
  // 10.9 is cut to 10, not rounded to 11, and the ground speed 3.0 is divided by the 2.0 at 0x58
  // to give 1.5.
  EXPECT_EQ(word(0x2340), 10u);
  EXPECT_EQ(field(0xEC), 1.5f);
  EXPECT_EQ(state_changes().at(0).state, 353u);
  EXPECT_EQ(word(0x21BC), kChargeGfx);
  sites(0x800E72C4, {{kChangeState}, {kAnimReset}});
  // Both air speeds start at 5.0 to separate the two rules: the horizontal one is divided by 2.0
  // to 2.5, while the vertical one is cleared.
  set_field(0x80, 5.0f);
  set_field(0x84, 5.0f);
  run(0x800E72C4);
  EXPECT_EQ(field(0x80), 2.5f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(state_changes().back().state, 354u);
}

TEST_F(QuentiSpecialHi, HoldStatesFollowTheAirborneFlagAndFallAfterTheDelay) {
  for (const u32 fn : {0x800E7354u, 0x800E73B4u}) {
    f.clear_calls();
    sites(fn, {{kFrames}, {kAirLaunch}, {kLaunchDecision}});
    // The flag at 0xE0 is 1 in the air and 0 on the ground. Both hold states must branch on it, so
    // each can launch either way whichever state it began in.
    set_word(0xE0, 1);
    run(fn);
    set_word(0xE0, 0);
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kFrames, kAirLaunch, kFrames, kLaunchDecision}));
  }
  constexpr u32 kHoldAirPhys = 0x800E743C;
  sites(kHoldAirPhys, {{kFall}, {kAirDecel}});
  // With one frame of delay left, the first run only counts down to 0 and the second begins to
  // fall. The deceleration is read from call index 1 because it also runs during the delay.
  set_word(0x2340, 1);
  run(kHoldAirPhys);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_TRUE(f.calls_to(kFall).empty());
  run(kHoldAirPhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kAirDecel).at(1).farg(1), 0.25);
  sites(0x800E741C, {{0x80084F3C}});
  run(0x800E741C);

  sites(0x800E74A8, {{kGround}, {0x800E7554}});
  run(0x800E74A8);
  EXPECT_EQ(f.calls_to(0x800E7554).size(), 1u);
  sites(0x800E74E4, {{kLanded}, {kLedge}, {0x800E75C0}});
  // Minus zero does not compare below zero, so the direction passed to the landing check must be
  // 1. Testing the sign bit instead would turn it the other way.
  set_field(0x2C, -0.0f);
  answer(kLanded, 1);
  run(0x800E74E4);
  EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(0x800E75C0).size(), 1u);
}

TEST_F(QuentiSpecialHi, HoldSwitchesKeepTheFrameAndTheChargeCallback) {
  sites(0x800E7554, {{kToAir}, {kChangeState}});
  run(0x800E7554);
  EXPECT_EQ(state_changes().at(0).state, 354u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5082u);
  EXPECT_EQ(state_changes().at(0).frame, 4.0);
  EXPECT_EQ(word(0x21BC), kChargeGfx);
  f.clear_calls();
  sites(0x800E75C0, {{kToGround}, {kChangeState}, {kClampDrift}});
  run(0x800E75C0);
  // The drift clamp has to come after the state change, and the ground switch before it.
  EXPECT_EQ(order(), (std::vector<u32>{kToGround, kChangeState, kClampDrift}));
  EXPECT_EQ(state_changes().at(0).state, 353u);
}

TEST_F(QuentiSpecialHi, AirLaunchAimsWithTheStickOrGoesStraightUp) {
  const std::vector<Sites> calls = {{kFacing}, {kAtan2}, {kChangeState}, {kCos}, {kSin}, {kBone}, {kRotX}};
  sites(kAirLaunch, calls);
  // Only the low byte of this word reaches the byte at 0x1968, so 0x0203 is expected back as 0x03.
  set_word(0x168, 0x0203);
  run(kAirLaunch);
  // The bit pattern is pi/2 in single precision, which is straight up. With the stick at rest the
  // angle is set directly and atan2 is never called.
  EXPECT_EQ(field(0x2344), std::bit_cast<f32>(0x3FC90FDBu));
  EXPECT_TRUE(f.calls_to(kAtan2).empty());
  EXPECT_EQ(state_changes().at(0).state, 356u);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  EXPECT_EQ(word(0x2348), 20u);
  EXPECT_EQ(word(0x21F8), kTurnCallback);
  EXPECT_EQ(word(0x21BC), kLaunchGfx);
  EXPECT_EQ(byte(0x1968), 0x03);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kRotX).at(0).farg(1), tilt(std::bit_cast<f32>(0x3FC90FDBu)));

  // A level stick pointing backwards gives an angle of pi, whose sine in single precision is tiny
  // but not zero. The expected speed is therefore computed from the stored angle rather than
  // written as 0.
  set_field(0x620, -0.75f);
  set_field(0x624, 0.0f);
  run(kAirLaunch);
  // Calls are not cleared between the two runs, so a count of one means that the launch with the
  // stick at rest left the facing alone.
  EXPECT_EQ(f.calls_to(kFacing).size(), 1u);
  EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(2), -0.75);  // the stand-in turned no facing
  EXPECT_EQ(field(0x84), 3.0f * f32(std::sin(f64(field(0x2344)))));
}

TEST_F(QuentiSpecialHi, GroundDecisionLaunchesAlongTheFloorOrIntoTheAir) {
  const std::vector<Sites> calls = {{kAngleXY},     {kDropThrough}, {kToAir}, {kAirLaunch}, {kFacing},
                                    {kChangeState}, {kAtan2},       {kBone},  {kRotX}};
  sites(kLaunchDecision, calls);
  run(kLaunchDecision);  // stick at rest
  EXPECT_EQ(order(), (std::vector<u32>{kToAir, kAirLaunch}));

  f.clear_calls();
  set_field(0x620, 0.5f);
  set_field(0x624, 0.25f);
  set_field(0x844, 0.0f);
  set_field(0x848, 1.0f);
  angle_between(2.0);
  run(kLaunchDecision);
  const auto angle = f.calls_to(kAngleXY).at(0);
  EXPECT_EQ(angle.arg(3), kFighter + 0x844);
  // The stick is copied into a vector on the callee's stack; its second component is read back
  // through the pointer to show that the stick's y went there.
  EXPECT_EQ(angle.arg(4), angle.sp + 0x20);
  EXPECT_EQ(rt::read32(f.cpu(), angle.arg(4) + 4), bits(0.25f));
  EXPECT_EQ(state_changes().at(0).state, 355u);
  // The launch speed is the full 3.0 from 0x74, not scaled by how far the stick is pushed.
  EXPECT_EQ(field(0xEC), 3.0f);
  EXPECT_EQ(word(0x21BC), kLaunchGfx);
  EXPECT_EQ(word(0x21F8), kTurnCallback);

  f.clear_calls();
  angle_between(1.0);
  run(kLaunchDecision);
  EXPECT_EQ(f.calls_to(kAirLaunch).size(), 1u);
}

TEST_F(QuentiSpecialHi, LaunchCountsDownAndSlowsAfterTheDelay) {
  constexpr u32 kFallState = 0x800E80C0, kLanding = 0x800E8048;
  for (const u32 fn : {0x800E7634u, 0x800E7684u}) {
    f.clear_calls();
    sites(fn, {{kFallState}, {kLanding}});
    // A count of 2 survives the first run without a call and runs out in the second, where the
    // airborne flag picks the fall state.
    set_word(0x2348, 2);
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    set_word(0xE0, 1);
    run(fn);
    EXPECT_EQ(f.calls_to(kFallState).size(), 1u);
    set_word(0xE0, 0);
  }
  sites(0x800E76DC, {{kGroundDecel}, {kFromGround}});
  // The first run is still inside the delay before slowing, so only the second applies the 0.125
  // deceleration. The ground movement call happens in both.
  run(0x800E76DC);
  EXPECT_TRUE(f.calls_to(kGroundDecel).empty());
  run(0x800E76DC);
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kFromGround).size(), 2u);

  sites(0x800E7758, {{kCos}, {kSin}});
  set_word(0x234C, 5);
  // At angle 0 the cosine is 1 and the sine 0, so only the horizontal speed changes. Facing -1
  // flips the sign of the step: 1.0 - (-1 * 0.125) = 1.125, while the vertical speed stays 1.0.
  set_field(0x2344, 0.0f);
  set_field(0x80, 1.0f);
  set_field(0x84, 1.0f);
  set_field(0x2C, -1.0f);
  run(0x800E7758);
  EXPECT_EQ(field(0x80), 1.125f);
  EXPECT_EQ(field(0x84), 1.0f);
}

TEST_F(QuentiSpecialHi, GroundLaunchFollowsTheSlopeOrFliesOn) {
  constexpr u32 kColl = 0x800E7800, kToAirLaunch = 0x800E7A78;
  sites(kToAirLaunch, {{kToAir}, {kChangeState}});
  run(kToAirLaunch);
  // This mask differs from the one in the hold switch only by the added bit 0x08.
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  EXPECT_EQ(word(0x21BC), kLaunchGfx);

  sites(kColl, {{kGround}, {kToAirLaunch}, {kAtan2}, {kBone}, {kRotX}});
  // The ground check has no answer set yet and counts as lost floor: the frame counter at 0x2350
  // still advances, and the launch goes on in the air.
  run(kColl);
  EXPECT_EQ(word(0x2350), 1u);
  EXPECT_EQ(f.calls_to(kToAirLaunch).size(), 1u);
  answer(kGround, 1);
  set_word(0x824, 0x8000);
  // The slope angle comes from the negated x of the floor normal over its y. A normal of (-1, 1)
  // gives atan2(1, 1), about 0.785; without the negation the angle would be negative.
  set_field(0x844, -1.0f);
  set_field(0x848, 1.0f);
  run(kColl);
  EXPECT_EQ(field(0x2344), f32(std::atan2(1.0, 1.0)));
  EXPECT_EQ(f.calls_to(kRotX).at(0).farg(1), tilt(field(0x2344)));
}

TEST_F(QuentiSpecialHi, AirLaunchCollisionPassesSlidesOrBounces) {
  constexpr u32 kColl = 0x800E78B4;
  const std::vector<Sites> calls = {{kLanded}, {kDropThrough}, {kAngleXY, 2}, {kBound},
                                    {kLedge},  {kAtan2},       {kBone},       {kRotX}};
  sites(kColl, calls);
  answer(kLanded, 1);
  answer(kDropThrough, 1);
  run(kColl);  // early in the launch: through the platform, then nothing touched
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  EXPECT_TRUE(f.calls_to(kBound).empty());

  // The platform check still answers 1, so it is the counter, now at the limit of 4 from 0x6C,
  // that ends the passing through.
  set_word(0x2350, 4);
  run(kColl);  // no floor bit: the bounce
  EXPECT_EQ(f.calls_to(kBound).size(), 1u);

  // Bit 0x10000 counts as floor here, as 0x8000 does in the ground launch. Sliding takes the
  // facing from the sign of the horizontal speed and mirrors that speed for the angle: (-2, 1)
  // becomes atan2(1, 2).
  set_word(0x824, 0x10000);
  set_field(0x80, -2.0f);
  set_field(0x84, 1.0f);
  angle_between(1.0);
  run(kColl);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(field(0x2344), f32(std::atan2(1.0, 2.0)));
  EXPECT_EQ(f.calls_to(kAngleXY).back().arg(4), kFighter + 0x80);

  answer(kLanded, 0);
  // With no landing and both bit groups set, the last angle must be measured against the vector at
  // 0x880 instead of the floor normal at 0x844.
  set_word(0x824, 0x6000 | 0x3F);
  run(kColl);
  EXPECT_EQ(f.calls_to(kAngleXY).back().arg(3), kFighter + 0x880);
}

TEST_F(QuentiSpecialHi, EndStatesLandOrFallIntoTheSpecialFall) {
  constexpr u32 kFallEnter = 0x800E7FF0;
  sites(0x800E80C0, {{kRemoveEffects}, {kChangeState}});
  run(0x800E80C0);
  EXPECT_EQ(state_changes().at(0).state, 358u);
  EXPECT_EQ(word(0x21F8), kTurnCallback);
  // The landing entry switches to ground only from the air, so the flag is set before the run.
  set_word(0xE0, 1);
  sites(0x800E8048, {{kRemoveEffects}, {kToGround}, {kChangeState}});
  run(0x800E8048);
  EXPECT_EQ(f.calls_to(kToGround).size(), 1u);
  EXPECT_EQ(state_changes().back().state, 357u);
  sites(kFallEnter, {{kToGround}, {kChangeState}, {kAnimReset}});
  run(kFallEnter);
  EXPECT_EQ(state_changes().back().flags, 0x5000u);
  EXPECT_EQ(state_changes().back().frame, 13.0);

  sites(0x800E7E3C, {{kFrames}, {kIdle}});
  run(0x800E7E3C);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  sites(0x800E7E78, {{kFrames}, {kSpecialFall}});
  run(0x800E7E78);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 1.25);
  EXPECT_EQ(fall.farg(2), 8.0);
  sites(0x800E7EE0, {{kGroundDecel}, {kFromGround}});
  run(0x800E7EE0);
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), 0.375);
  sites(0x800E7F20, {{0x80084DB0}});
  run(0x800E7F20);
  sites(0x800E7F40, {{kGround}, {kSpecialFall}});
  run(0x800E7F40);
  // The total includes the call from 0x800E7E78 above; the second comes from losing the floor
  // here.
  EXPECT_EQ(f.calls_to(kSpecialFall).size(), 2u);
  sites(0x800E7FA0, {{kLanded}, {kLedge}, {kFallEnter}});
  answer(kLanded, 1);
  run(0x800E7FA0);
  // Unlike the hold state's landing check, this one passes 0 as the direction.
  EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kFallEnter).size(), 1u);
}

TEST_F(QuentiSpecialHi, BounceSpawnsItsEffectTurnedToTheSlope) {
  sites(kBound, {{kChangeState}, {kAnimReset}, {kAtan2}, {kSpawn}});
  set_field(0x80, 4.0f);
  // A leftover value is planted here to show that the entry clears it; the animation step below
  // acts on this word once it is set again.
  set_word(0x2200, 3);
  set_word(0x824, 0x8000);
  set_field(0x844, 0.0f);
  set_field(0x848, 1.0f);
  run(kBound);
  EXPECT_EQ(state_changes().at(0).state, 359u);
  EXPECT_EQ(field(0x80), 3.0f);
  EXPECT_EQ(word(0x2200), 0u);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), 1030u);
  EXPECT_EQ(spawn.arg(5), kFighter + 0xB0);
  EXPECT_EQ(spawn.arg(6), spawn.sp + 0x1C);
  // atan2 keeps the sign of the negated zero, so a flat floor gives -0.0. The bits are compared
  // because a float comparison treats both zeros as equal.
  EXPECT_EQ(rt::read32(f.cpu(), spawn.arg(6)), 0x80000000u);  // -0.0 on a flat floor
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);

  constexpr u32 kAnim = 0x800E8124;
  sites(kAnim, {{kSpecialFall, 2}, {kFrames}, {kIdle}});
  set_word(0xE0, 1);
  set_word(0x2200, 1);
  set_word(0x168, 2);
  run(kAnim);
  // Two call sites share this target, so the return address shows which of them was reached.
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).lr, kAnim + 4);
  EXPECT_EQ(byte(0x1968), 2);
  set_word(0xE0, 0);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);

  sites(0x800E8200, {{kAnimVel}, {kQuickAir}, {0x80084F3C}});
  run(0x800E8200);
  EXPECT_EQ(f.calls_to(0x80084F3C).size(), 1u);
  sites(0x800E824C, {{kLanded}, {kLedge}, {kToGround}, {kGroundColl}});
  run(0x800E824C);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
  set_word(0xE0, 1);
  answer(kLanded, 1);
  run(0x800E824C);
  EXPECT_EQ(f.calls_to(kToGround).size(), 1u);

  // These callbacks must leave the fighter untouched, so none of them may store into it.
  for (const u32 fn : {0x800E7414u, 0x800E7418u, 0x800E76D4u, 0x800E76D8u, 0x800E7ED8u, 0x800E7EDCu, 0x800E81FCu}) {
    run(fn);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_upspecial_smoke
