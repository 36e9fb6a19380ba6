// Turn-around starts and steps in lockstep against guest code, in both
// floating-point modes: the timer, the hit-lag stretch, both knockbacks and
// a whole turn with its joint setter and end callback.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ft_status_lockstep_bench.h"

namespace korv::game::status_lockstep {
namespace {

// Starts turns and steps them to their end in lockstep with the guest code, adding direct
// expectations for the timer, a flag bit and the facing. A start loads the timer from the common
// data's length; each step then works on what the previous one left in fighter memory, so the
// number and order of checks matter.
struct TurnLockstep : StatusLockstep {};

TEST_P(TurnLockstep, TurnStartsStretchTheHitLagAndLaunch) {
  struct Case {
    i32 length;
    f32 hitlag;
    u32 airborne;
    f32 angle, strength, direction, shield_side;
  };
  // Length 12 meets a hit-lag below, equal to and above it. 0x40000001 has no exact
  // single-precision value and rounds to 0x40000000 when converted to one.
  const Case cases[] = {
      {12, 4.0f, 1, 0.7853982f, 1.3f, -1.0f, 1.0f},    {12, 12.0f, 0, 2.5f, 0.9f, 1.0f, -1.0f},
      {12, 40.0f, 1, -1.2f, 0.55f, 1.0f, 1.0f},        {30, kNaN, 0, 0.1f, 1.7f, -1.0f, -1.0f},
      {-3, 0.0f, 2, 3.0f, 1.1f, 1.0f, 1.0f},           {0x40000001, 1e9f, 0, 1.0f, 2.0f, -1.0f, 1.0f},
      {7, -0.0f, 1, kNaN, 1.0f, 1.0f, -1.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.length << " " << k.hitlag << " " << k.airborne << " " << k.angle);
    rt::write32(c, kCommon + 0x648, u32(k.length));
    set_cd(0x64C, 0.8125f);
    set_cd(0x650, 1.0625f);
    set_cd(0x654, 0.3333f);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    rt::write32(c, kFighter + 0x18F4, 5);
    set(0x1954, k.hitlag);
    rt::write8(c, kFighter + 0x2220, 0x91);
    set(0x1850, k.strength);
    set(0x1844, k.direction);
    set(0x19AC, k.shield_side);
    set(0x844, -0.2425356f);
    set(0x848, 0.9701425f);
    set(0xF0, 77.0f);
    // Answers are planted as raw words, so the angle goes in as its bit pattern.
    set_answer(angle_answer, bits(k.angle));
    expect_clean(kTurnStart);
    EXPECT_EQ(word(0x18F4), u32(k.length));
    // 0x91 becomes 0x99: the start sets bit 0x08 and keeps the others.
    EXPECT_EQ(rt::read8(c, kFighter + 0x2220), 0x99);
    set(0xF0, 77.0f);
    expect_clean(kShieldTurnStart);
  }
}

TEST_P(TurnLockstep, TurnStepsThroughAWholeTurn) {
  struct Case {
    i32 length;
    f32 facing;
    u32 bone, joint_flags, callback;
  };
  const Case cases[] = {
      {7, 1.0f, 3, 0x00000000, kCallback | 3},  // the callback's address with its low bits set
      {3, -1.0f, 0, 0x00800040, 0},
      {5, 1.0f, 2, 0x00000040, kCallback},
      {2, -1.0f, 1, 0x02000000, kCallback},
      {1, 1.0f, 4, 0x00020000, 0},  // a quaternion joint: both setters assert
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.length << " " << k.facing << " " << k.bone << " " << k.joint_flags);
    rt::write32(c, kCommon + 0x648, u32(k.length));
    rt::write32(c, kFighter + 0x18F4, u32(k.length));
    set(0x2C, k.facing);
    rt::write8(c, kFighter + 0x2220, 0x0F);
    set_answer(bone_answer, k.bone);
    rt::write32(c, kJoint + 0x100 * k.bone + 0x14, k.joint_flags);
    // A PowerPC indirect branch ignores the low two bits of its target, so kCallback | 3 still
    // reaches the callback. Zero stands for no callback.
    rt::write32(c, kFighter + 0x21F8, k.callback);
    for (i32 i = 0; i < k.length; ++i) expect_clean(kTurnStep);
    EXPECT_EQ(word(0x18F4), 0u);
    // 0x0F becomes 0x07: the finished turn drops bit 0x08 only.
    EXPECT_EQ(rt::read8(c, kFighter + 0x2220), 0x07);
    EXPECT_EQ(word(0x2C), bits(-k.facing));
    // The log's first word counts the logged calls, so an unchanged value proves the extra step
    // called nothing that logs.
    const u32 calls = rt::read32(c, kLog);
    expect_clean(kTurnStep);  // a finished turn does nothing
    EXPECT_EQ(rt::read32(c, kLog), calls);
  }
}

TEST_P(TurnLockstep, TurnStepFromARestartedOrOddTimer) {
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x648, 9);
  // Against length 9 these are a fresh turn, one partway, the last step, a timer beyond the length
  // and a negative one. Facing and flags are not reset between them, so each timer runs on what
  // the earlier ones left.
  for (const i32 timer : {9, 4, 1, 12, -2}) {
    SCOPED_TRACE(timer);
    rt::write32(c, kFighter + 0x18F4, u32(timer));
    rt::write32(c, kFighter + 0x21F8, kCallback);
    set_answer(bone_answer, 2);
    expect_clean(kTurnStep);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TurnLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::status_lockstep
