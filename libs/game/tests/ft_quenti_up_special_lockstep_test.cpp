// Quenti's up special in lockstep against guest code written from its steps,
// in both floating-point modes: the hold entries' truncations and quotients,
// the aerial hold's delayed gravity, the launch physics' converted counts and
// fused decelerations, the grounded launch's floor slope, the aerial
// launch's slide limit and slides, the grounded launch decision with its
// vector in the frame, the aim of the aerial launch with its velocities and
// tilt, and the bounce's effect angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_quenti_up_special_lockstep();

namespace korv::game::ft_quenti_up_special_lockstep_test {
namespace {

using ft_quenti_lockstep::kFighter;
using ft_quenti_lockstep::stand_in;

constexpr u32 kEnter = 0x800E7238, kAirStartEnter = 0x800E72C4, kHoldAirPhys = 0x800E743C;
constexpr u32 kLaunchPhys = 0x800E76DC, kAirLaunchPhys = 0x800E7758, kLaunchColl = 0x800E7800;
constexpr u32 kAirLaunchColl = 0x800E78B4, kDecide = 0x800E7AF4, kAirLaunchEnter = 0x800E7C98;
constexpr u32 kBoundEnter = 0x800E82E4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// The vector passed to the angle call lives in the caller's stack frame, so it is copied to this
// fixed address to outlast the call.
constexpr u32 kVecCopy = 0x80910000;

// Index of a callee's answer in the table at kAnswers. An entry is 8 bytes with its float at
// offset 4, as angle_xy reads it. kNone goes to callees for which no answer is set here.
enum Slot : u32 { kBone, kCos, kSin, kGround, kAtan, kLanded, kPlatform, kAngle, kCliff, kNone };

// lbVector_AngleXY: logs its call and the vector it was handed, answers f1.
void angle_xy(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000D790, 2, 0);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, kVecCopy + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
  const f64 a = f64(std::bit_cast<f32>(rt::read32(c, ft_quenti_lockstep::kAnswers + 8 * kAngle + 4)));
  c.regs.fpr[1] = {a, a};
}

// ftCommon_UpdateFacing: faces the stick's side.
void update_facing(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8007D9FC, 1, 0);
  // The comparison sends minus zero to the right and a NaN to the left. The facing has to be
  // written for real because the code under test reads it again after the call.
  const f32 x = std::bit_cast<f32>(rt::read32(c, kFighter + 0x620));
  rt::write32(c, kFighter + 0x2C, ft_quenti_lockstep::bits(x >= 0.0f ? 1.0f : -1.0f));
}

// Runs each test once per floating-point mode. The constructor installs the callees, attributes
// and fighter fields that the tests share; a test then overwrites the inputs its cases vary before
// calling check.
struct QuentiUpSpecialLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  QuentiUpSpecialLockstep()
      : Bench(guest_code_ft_quenti_up_special_lockstep(), "vantor/ft/kinds/ftQuenti/ftquentispecialhi") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, kNone, 1, 0>, none);
    port(0x8007D494, stand_in<0x8007D494, kNone, 1, 2>, none);
    port(0x8007CE94, stand_in<0x8007CE94, kNone, 1, 1>, none);
    port(0x8007C930, stand_in<0x8007C930, kNone, 1, 1>, none);
    port(0x8007CB74, stand_in<0x8007CB74, kNone, 1, 0>, none);
    port(0x80326240, stand_in<0x80326240, kCos, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSin, 0, 1>, f1);
    port(0x80082708, stand_in<0x80082708, kGround, 1, 0>, r3);
    port(0x80022C30, stand_in<0x80022C30, kAtan, 0, 2>, f1);
    port(0x8007500C, stand_in<0x8007500C, kBone, 2, 0>, r3);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    port(0x800822A4, stand_in<0x800822A4, kLanded, 2, 0>, r3);
    port(0x8009A134, stand_in<0x8009A134, kPlatform, 1, 0>, r3);
    port(0x8000D790, angle_xy, f1);
    port(0x80081298, stand_in<0x80081298, kCliff, 1, 0>, r3);
    port(0x8007D9FC, update_facing, none);
    port(0x8007D60C, stand_in<0x8007D60C, kNone, 1, 0>, none);
    port(0x800E7A78, stand_in<0x800E7A78, kNone, 1, 0>, none);  // the switch to the air has its own tests
    port(0x8005FDDC, stand_in<0x8005FDDC, kNone, 4, 0, true>, r3);
    answer(kBone, 5);
    const f32 attrs[] = {10.9f, 3.0f,  0.3f, 0.07f, 0.5f, 20.5f, 0.0f,  6.0f, 3.3f,
                         0.17f, 0.75f, 0.0f, 0.35f, 0.4f, 1.5f,  2.25f, 10.0f};
    // Seventeen words from 0x54 to 0x94. The word at 0x6C is an integer, so it is written after
    // the loop, which would otherwise leave the bits of a float there.
    for (u32 i = 0; i < 17; ++i) attr(0x54 + 4 * i, attrs[i]);
    attr_word(0x6C, 4);
    f_at(0x170, -2.5f);
    f_at(0x894, 11.0f);
    w_at(0x168, 0x00000A05);
    f_at(0x2C, 1.0f);
  }
  // The mode outlives the fixture, so it is put back for whatever test runs next.
  ~QuentiUpSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, QuentiUpSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(QuentiUpSpecialLockstep, HoldEntriesAndTheAerialHold) {
  // The delays cover truncation toward zero, a NaN and values beyond the range of a signed 32-bit
  // integer (3e9 is above 2147483647). The quotients cover inexact results, -2 / 0 going to
  // infinity and 3e38 / 1e-30 overflowing a single.
  struct Case {
    const char* what;
    f32 delay, divisor, speed;
    u32 counter;
  } const cases[] = {
      {"plain", 10.9f, 3.0f, 7.0f, 2},
      {"a rounding quotient", 2.5f, 3.0f, 0.1f, 0},
      {"a zero divisor", -3.5f, 0.0f, -2.0f, 0xFFFFFFFF},
      {"not a number", kNaN, kNaN, 1.0f, 0x80000000},
      {"too large a delay", 3e9f, 1e-30f, 3e38f, 1},
      {"a denormal speed", -3e9f, 7.0f, 1e-40f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attr(0x54, k.delay);
    attr(0x58, k.divisor);
    f_at(0xEC, k.speed);
    // The aerial entry divides this field where the grounded one divides 0xEC; the opposite sign
    // keeps the two apart.
    f_at(0x80, -k.speed);
    f_at(0x84, 9.0f);
    check(kEnter, k.what);
    check(kAirStartEnter, k.what);
    // Set after the two entries because they store their own truncated delay in the same word.
    w_at(0x2340, k.counter);
    check(kHoldAirPhys, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, LaunchPhysicsConvertTheCountAndDecelerate) {
  // The count is raised before it is compared: 4 becomes 5 and is below 6, 5 becomes 6 and reaches
  // it. 0x7FFFFFFF wraps to a negative count, which is below -1.0. The literal 16777217.0f itself
  // rounds to 16777216, and infinity times a cosine of 0 gives a NaN.
  struct Case {
    const char* what;
    u32 count;
    f32 delay, decel, cos, sin, facing, vx, vy;
  } const cases[] = {
      {"before the delay", 4, 6.0f, 0.17f, 0.6f, 0.8f, 1.0f, 3.0f, 4.0f},
      {"at the delay", 5, 6.0f, 0.17f, 0.6f, 0.8f, -1.0f, 3.0f, 4.0f},
      {"a fused step", 9, 6.0f, 0.3f, 0.70710677f, 0.70710677f, 1.0f, 1.0000001f, -1.0000001f},
      {"a delay not a number", 9, kNaN, 0.3f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f},
      {"the count wraps negative", 0x7FFFFFFF, -1.0f, 0.3f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f},
      {"beyond a single's precision", 16777216, 16777217.0f, 0.3f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f},
      {"infinite deceleration", 9, 0.0f, kInf, 0.0f, -0.25f, -1.0f, 2.0f, 2.0f},
      {"denormal velocities", 9, 0.0f, 1e-20f, 1e-20f, 1e-20f, 1.0f, 1e-39f, -1e-39f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attr(0x70, k.delay);
    attr(0x78, k.decel);
    answer(kCos, 0, k.cos);
    answer(kSin, 0, k.sin);
    f_at(0x2C, k.facing);
    f_at(0x2344, 0.9f);
    f_at(0x80, k.vx);
    f_at(0x84, k.vy);
    w_at(0x234C, k.count);
    check(kLaunchPhys, k.what);
    // The grounded run has already raised the count, so it is put back for the aerial one.
    w_at(0x234C, k.count);
    check(kAirLaunchPhys, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, GroundedLaunchFollowsTheFloor) {
  // Either of the bits 0x10000 and 0x08000 counts as a floor; 0x07FFF has every lower bit but
  // neither of these. With an angle of 1e-8, subtracting from a full turn rounds back to the full
  // turn in single precision.
  struct Case {
    const char* what;
    u32 on_ground, contacts;
    f32 nx, ny, facing, atan;
  } const cases[] = {
      {"the ground is gone", 0, 0x18000, 0.1f, 0.9f, 1.0f, 0.3f},
      {"a floor", 1, 0x10000, 0.1f, 0.9f, -1.0f, 0.3f},
      {"the other floor bit", 1, 0x08000, -0.25f, 0.75f, 1.0f, -1.1f},
      {"no floor bit", 1, 0x07FFF, 0.1f, 0.9f, 1.0f, 0.3f},
      {"an angle that rounds the tilt", 1, 0x18000, 0.0f, 1.0f, 1.0f, 1e-8f},
      {"an angle not a number", 1, 0x18000, kNaN, 1.0f, 1.0f, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kGround, k.on_ground);
    answer(kAtan, 0, k.atan);
    w_at(0x824, k.contacts);
    f_at(0x844, k.nx);
    f_at(0x848, k.ny);
    f_at(0x2C, k.facing);
    // The collision raises this count on each run, so each case starts it at 7 again.
    w_at(0x2350, 7);
    check(kLaunchColl, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, AerialLaunchCollision) {
  // A margin of 10 puts the slide limit at 100 degrees, 1.7453293 in radians. A margin of 0 puts
  // it at 90 degrees, and 1.5707963f is the single just below that. The count is compared as
  // signed with the integer 4 at 0x6C, so 0xFFFFFFFF is -1 and still early.
  struct Case {
    const char* what;
    u32 landed, count, platform, contacts, cliff;
    f32 angle, margin, vx;
  } const cases[] = {
      {"early on a platform, then a ceiling", 1, 3, 1, 0x6000, 0, 1.0f, 10.0f, -2.0f},
      {"late, a steep floor bounces", 1, 4, 1, 0x18000, 0, 2.0f, 10.0f, 2.0f},
      {"a shallow floor slides", 1, 0, 0, 0x08000, 0, 1.5f, 10.0f, -2.0f},
      {"a floor at exactly the limit", 1, 9, 0, 0x10000, 0, 1.7453293f, 10.0f, 2.0f},
      {"no floor bit bounces", 1, 9, 0, 0x07FFF, 0, 0.0f, 10.0f, 2.0f},
      {"a negative count still passes", 1, 0xFFFFFFFF, 1, 0, 0, 0.0f, 10.0f, 2.0f},
      {"a ledge", 0, 0, 0, 0x6000, 1, 0.0f, 10.0f, 2.0f},
      {"ceiling and wall", 0, 0, 0, 0x6FFF, 0, 1.0f, 0.0f, 0.0f},
      {"left wall", 0, 0, 0, 0x0FC1, 0, 1.0f, 0.0f, -0.0f},
      {"right wall", 0, 0, 0, 0x0040, 0, 1.5707963f, 0.0f, 1.0f},
      {"a steep wall", 0, 0, 0, 0x0040, 0, 2.0f, 0.0f, 1.0f},
      {"a margin not a number", 0, 0, 0, 0x0040, 0, 0.5f, kNaN, 1.0f},
      {"a velocity not a number", 0, 0, 0, 0x2000, 0, 0.5f, 10.0f, kNaN},
      {"nothing touched", 0, 0, 0, 0x18000, 0, 0.5f, 10.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kLanded, k.landed);
    answer(kPlatform, k.platform);
    answer(kCliff, k.cliff);
    answer(kAngle, 0, k.angle);
    answer(kAtan, 0, 0.625f);
    w_at(0x2350, k.count);
    w_at(0x824, k.contacts);
    attr(0x94, k.margin);
    f_at(0x80, k.vx);
    f_at(0x84, 1.5f);
    // A slide rewrites the facing and the angle at 0x2344, so both are set again for each case.
    f_at(0x2C, -1.0f);
    f_at(0x844, 0.5f);
    f_at(0x848, 0.5f);
    f_at(0x2344, 0.1f);
    check(kAirLaunchColl, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, GroundedLaunchDecision) {
  // 1.5707964f is the single nearest to a right angle and sits exactly on the boundary of the
  // decision. The NaN and minus zero sticks test the comparisons and the sign taken by
  // update_facing.
  struct Case {
    const char* what;
    f32 x, y, angle;
    u32 platform;
  } const cases[] = {
      {"too small a stick", 0.2f, 0.2f, 3.0f, 0},
      {"away from the floor", 0.5f, 0.5f, 1.5f, 0},
      {"exactly a right angle", 0.5f, -0.5f, 1.5707964f, 0},
      {"through a platform", 0.5f, -0.5f, 3.0f, 1},
      {"into the floor, left", -0.75f, -0.25f, 2.5f, 0},
      {"a stick of minus zero", -0.0f, -0.5f, 2.5f, 0},
      {"a stick not a number", kNaN, 0.0f, 2.5f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kAngle, 0, k.angle);
    answer(kPlatform, k.platform);
    answer(kAtan, 0, -0.375f);
    answer(kCos, 0, 0.5f);
    answer(kSin, 0, 0.8660254f);
    f_at(0x620, k.x);
    f_at(0x624, k.y);
    f_at(0x844, 0.25f);
    f_at(0x848, 0.96f);
    f_at(0x2C, 1.0f);
    // Bit 0x08 starts clear and the others are mixed, so setting the bit and keeping its
    // neighbours can both be seen.
    b_at(0x2223, 0x41);
    check(kDecide, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, AerialLaunchAimsAndSetsOff) {
  // 0.25 + 0.25 reaches the aim threshold exactly. The cosine -4.371139e-8 is what single
  // precision gives for the rounded right angle, so a launch straight up still has a tiny
  // horizontal part. The durations include a NaN, a negative and one too large for an integer.
  struct Case {
    const char* what;
    f32 x, y, facing, duration, speed, atan, cos, sin;
  } const cases[] = {
      {"straight up", 0.1f, 0.1f, 1.0f, 20.5f, 3.3f, 0.0f, -4.371139e-8f, 1.0f},
      {"at the threshold", 0.25f, 0.25f, -1.0f, 20.5f, 3.3f, 0.785f, 0.70710677f, 0.70710677f},
      {"turned to the left", -0.5f, 0.0f, 1.0f, 0.0f, 3.3f, 0.0f, 1.0f, 0.0f},
      {"x at the turn threshold", 0.4f, 0.1f, -1.0f, -1.0f, 1.1f, 2.9f, -0.97f, 0.24f},
      {"a duration not a number", 0.3f, 0.3f, 1.0f, kNaN, 1e38f, 1.0f, 3.0f, 3.0f},
      {"a stick not a number", kNaN, 0.5f, 1.0f, 3e9f, 2.0f, 1.0f, 0.5f, 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kAtan, 0, k.atan);
    answer(kCos, 0, k.cos);
    answer(kSin, 0, k.sin);
    attr(0x68, k.duration);
    attr(0x74, k.speed);
    f_at(0x620, k.x);
    f_at(0x624, k.y);
    f_at(0x2C, k.facing);
    b_at(0x2223, 0x41);
    b_at(0x1968, 0);
    check(kAirLaunchEnter, k.what);
  }
}

TEST_P(QuentiUpSpecialLockstep, BounceEntryTurnsItsEffectToTheFloor) {
  // The speed is multiplied by the factor, and the angle is negated before it goes to the effect,
  // so an angle of 0 becomes minus zero. In the last case the exact product lies just under
  // halfway between 1 and the next single, and rounds to 1.
  struct Case {
    const char* what;
    u32 contacts;
    f32 vx, factor, atan;
  } const cases[] = {
      {"a floor", 0x10000, 8.0f, 0.375f, 0.75f},
      {"no floor", 0x07FFF, 8.0f, 0.375f, 0.75f},
      {"a flat floor gives minus zero", 0x08000, -3.0f, 1.1f, 0.0f},
      {"an angle not a number", 0x18000, 1.0f, kNaN, kNaN},
      {"a rounding product", 0x18000, 1.0000001f, 0.99999994f, -1.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kAtan, 0, k.atan);
    w_at(0x824, k.contacts);
    f_at(0x80, k.vx);
    attr(0x84, k.factor);
    b_at(0x2219, 0x03);
    check(kBoundEnter, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_up_special_lockstep_test
