// The copying kind's rolling charge turning on the ground, on the port
// fixture: the turn's animation with its constants read from guest memory,
// its effect period under every divisor the divide can meet and its end
// when the roll time runs out; the physics' speed change and the resume of
// the roll at its threshold; the collision pass chosen by the speed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_puvel_fennow_copy_turn {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Each table row builds a fresh Turn, so no field or recorded call leaks into the next row, runs
// one guest function by its address and reads back fighter fields, calls and state changes. The
// functions form one path: the animation counts down 0x2340 and calls kEnd, the physics moves the
// speed at 0xEC until it enters state 479 and installs kResumed at 0x21EC, and the collision picks
// a step by that speed and may leave for state 488. The last test runs kResumed directly.
constexpr u32 kAtan2 = 0x80022C30, kSurface = 0x800569EC, kEffect = 0x8005FDDC, kRotX = 0x8007592C;
constexpr u32 kRotY = 0x80075AF0, kGroundMove = 0x8007CB74, kToAir = 0x8007D5D4, kRollStep = 0x80082888;
constexpr u32 kSlowRollStep = 0x80082978, kAttackA = 0x80089824, kAttackB = 0x800892A0, kDirty = 0x803732E8;
constexpr u32 kEnd = 0x801010D4, kSpinSound = 0x8010140C, kResumed = 0x80100F60;
constexpr u32 kTurnAnim = 0x80101EA0, kTurnPhys = 0x80103FA8, kTurnColl = 0x80104D14;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Defaults for a turning fighter. A value changed here shifts expectations far below, such as the
// frame 9.5 at 0x894 that both state changes must carry over.
struct Turn : puvel_special_test::PuvelSpecialFixture {
  Turn() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialfennow") {
    // r2 is the base of the guest's small constant data, so the constants below sit at negative
    // offsets from it.
    f.cpu().regs.gpr[2] = kSda2;
    f.set_u32(kGObj + 0x28, kJoint0);
    // Unusual values for the turn's guest constants, so that a folded
    // constant shows.
    f.set_u32(kSda2 - 0x6510, u32(std::bit_cast<u64>(0.03125) >> 32));
    // A double takes two words, high half first, as the guest is big-endian: 0.03125 is 0x3FA00000
    // followed by 0.
    f.set_u32(kSda2 - 0x6510 + 4, u32(std::bit_cast<u64>(0.03125)));
    f.set_u32(kSda2 - 0x6530, u32(std::bit_cast<u64>(6.283185307179586) >> 32));
    f.set_u32(kSda2 - 0x6530 + 4, u32(std::bit_cast<u64>(6.283185307179586)));
    // This one comes back as the float argument of kEnd and the next as that of kRotY, which shows
    // that both were read from memory.
    f.set_f32(kSda2 - 0x6540, 0.25f);
    f.set_f32(kSda2 - 0x653C, 1.25f);
    set_field(0x2374, 1.0f);
    set_field(0x2C, 1.0f);
    set_field(0x894, 9.5f);
    // With 0x848 this makes a normal of unit length: 0.0784 + 0.9216 = 1.
    set_field(0x844, -0.28f);
    set_field(0x848, 0.96f);
    f.set_u32(kFighter + 0x2340, 20);
    f.set_u32(kFighter + 0x2348, u32(-1));
    for (u32 off = 0x2B8; off <= 0x358; off += 4) attr(off, 0.5f);
  }
  void expect_callbacks() {
    EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
    EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
    EXPECT_EQ(word(0x21C0), 0x80100E0Cu);
    EXPECT_EQ(word(0x21F8), 0x80105978u);
  }
};

TEST(FennowCopyTurn, AnimationSpawnsItsEffectEveryPeriodAndEndsWhenTheTimeRunsOut) {
  // One list serves every row, though no row reaches all of it: a run that calls kEnd calls
  // neither kEffect nor kRotY.
  const std::vector<u32> calls = {kSpinSound, kDirty, kDirty, kDirty, kDirty, kRotX, kEnd, kAtan2, kEffect, kRotY};
  struct Case {
    const char* name;
    // An effect is due when the count leaves no remainder by the period: 8 by 4 spawns, 3 by 4
    // does not. C++ leaves a division by 0 and 0x80000000 by -1 undefined, so their rows pin the
    // result: by 0 only a count of 0 spawns, and the overflowing divide spawns nothing although
    // exact arithmetic leaves no remainder.
    u32 left, frames, period;
    bool spawns;
  } const cases[] = {
      {"the first frame", 5, 0, 4, true},
      {"between two effects", 5, 3, 4, false},
      {"a period later", 5, 8, 4, true},
      {"a negative period works as its magnitude", 5, 8, u32(-4), true},
      {"a period of 0: only the first frame", 5, 0, 0, true},
      {"a period of 0 later on", 5, 5, 0, false},
      {"the smallest count over -1", 5, 0x80000000, u32(-1), false},
      {"time running out", 1, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turn t;
    t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    t.plant(kTurnAnim, calls);
    t.f.set_u32(kFighter + 0x2340, c.left);
    t.f.set_u32(kFighter + 0x2364, c.frames);
    t.f.set_u32(kAttrs + 0x2F0, c.period);
    t.attr(0x2EC, 8.0f);
    t.set_field(0x2354, 1.0f);
    t.run(kTurnAnim);
    EXPECT_EQ(t.f.calls_to(kSpinSound).at(0).arg(4), 1u);
    // 0.03125 x 8 = 0.25 against the direction.
    EXPECT_EQ(t.field(0x2354), 0.75f);
    EXPECT_EQ(t.f.calls_to(kRotX).at(0).farg(1), 0.75);
    // On the last frame the direction at 0x2374 is reversed and kEnd is called. The effect and the
    // frame count are skipped, though a count of 0 would otherwise spawn one.
    if (c.left == 1) {
      EXPECT_EQ(t.word(0x2340), 0u);
      EXPECT_EQ(t.field(0x2374), -1.0f);
      ASSERT_EQ(t.f.calls_to(kEnd).size(), 1u);
      const auto e = t.f.calls_to(kEnd)[0];
      EXPECT_EQ(e.arg(3), kGObj);
      EXPECT_EQ(e.arg(4), 0u);
      EXPECT_EQ(e.arg(5), 0x00040012u);
      EXPECT_EQ(e.farg(1), 0.25);
      EXPECT_TRUE(t.f.calls_to(kEffect).empty());
      EXPECT_TRUE(t.f.calls_to(kRotY).empty());
      EXPECT_EQ(t.word(0x2364), c.frames);
      continue;
    }
    EXPECT_TRUE(t.f.calls_to(kEnd).empty());
    EXPECT_EQ(t.word(0x2340), c.left - 1);
    EXPECT_EQ(t.word(0x2364), c.frames + 1);
    EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), 1.25);
    EXPECT_EQ(t.f.calls_to(kRotY)[0].arg(4), 0u);
    const auto spawns = t.f.calls_to(kEffect);
    ASSERT_EQ(spawns.size(), c.spawns ? 1u : 0u);
    if (c.spawns) {
      // The normal's first component goes in negated, -0.28 becoming 0.28, and widened from a
      // single, hence f64(0.28f) and not 0.28.
      EXPECT_EQ(t.f.calls_to(kAtan2).at(0).farg(1), f64(0.28f));
      EXPECT_EQ(t.f.calls_to(kAtan2)[0].farg(2), f64(0.96f));
      EXPECT_EQ(spawns[0].arg(3), 1023u);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      EXPECT_EQ(spawns[0].arg(5), kFighter + 0xB0);
      EXPECT_EQ(spawns[0].arg(6), kFighter + 0x2C);
      // The angle is passed by address, so the argument is followed to the single stored there.
      EXPECT_EQ(t.single(spawns[0].arg(7)), f32(std::atan2(f64(0.28f), f64(0.96f))));
    }
  }
}

TEST(FennowCopyTurn, PhysicsResumesTheRollOnceTheSpeedHasReversedToItsThreshold) {
  const std::vector<u32> calls = {kSurface, kChangeMotionState, kGroundMove, kRotY, kRotX};
  struct Case {
    const char* name;
    // In these rows the threshold is half the turn speed with its sign reversed: 10 resumes at -5
    // and -6 at 3. The speed is tested after the step, so -4.5 with a step of -0.5 reaches -5 and
    // resumes, while -4 gets to -4.5 and does not.
    f32 turn_speed, speed, step, normal, pending;
    f32 speed_after;
    u32 flags;  // 0: no resume
  } const cases[] = {
      {"flat floor slows down", 10.0f, 9.0f, -0.5f, 0.0f, -1.0f, 8.5f, 0},
      {"reversed, short of the threshold", 10.0f, -4.0f, -0.5f, 0.0f, -1.0f, -4.5f, 0},
      {"reversed to the threshold exactly", 10.0f, -4.5f, -0.5f, 0.0f, -1.0f, -5.0f, 0x02040010},
      {"from a zero turn speed", 0.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0x02040012},
      {"a negative turn speed", -6.0f, 2.5f, 0.5f, 0.0f, 1.0f, 3.0f, 0x02040012},
      {"no pending facing", 10.0f, -4.5f, -0.5f, 0.0f, 0.0f, -5.0f, 0x02040010},
      {"a negative zero pending facing", 10.0f, -4.5f, -0.5f, 0.0f, -0.0f, -5.0f, 0x02040010},
      {"a NaN speed never resumes", 10.0f, kNaN, -0.5f, 0.0f, -1.0f, kNaN, 0},
      {"a positive normal adds the slope term", 10.0f, 9.0f, -0.5f, 0.5f, -1.0f, 8.0f, 0},
      {"a negative normal takes it away", 10.0f, 9.0f, -0.5f, -0.5f, -1.0f, 9.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turn t;
    t.stand_in(kSurface, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.0, 2.0}; });
    t.plant(kTurnPhys, calls);
    t.f.set_u32(kFighter + 0x840, 0x5A5A0001);
    t.attr(0x344, 0.5f);  // k = 1
    t.attr(0x348, 2.0f);
    t.attr(0x350, 0.5f);
    t.set_field(0x2350, c.turn_speed);
    t.set_field(0xEC, c.speed);
    t.set_field(0x235C, c.step);
    // A normal of 0.5 adds 0.5 in the direction of the step, 9 - 0.5 - 0.5 = 8; a normal of -0.5
    // cancels the step and the speed stays 9.
    t.set_field(0x844, c.normal);
    t.set_field(0x2360, c.pending);
    t.set_field(0x2C, 1.0f);
    t.set_field(0x2374, 1.0f);
    t.set_field(0x78, 3.0f);
    t.set_field(0x84, 3.0f);
    t.f.set_u32(kFighter + 0x234C, 6);
    t.run(kTurnPhys);
    EXPECT_EQ(t.f.calls_to(kSurface).at(0).arg(3), 0x5A5A0001u);
    if (std::isnan(c.speed_after)) {
      EXPECT_TRUE(std::isnan(t.field(0xEC)));
    } else {
      EXPECT_EQ(t.field(0xEC), c.speed_after);
    }
    EXPECT_EQ(t.field(0x78), 0.0f);
    EXPECT_EQ(t.field(0x84), 0.0f);
    EXPECT_EQ(t.f.calls_to(kGroundMove).at(0).arg(3), kGObj);
    // Pi/2 as a single widened to double. It is the same in the rows that go on to face -1.0.
    EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), 1.5707963705062866);
    EXPECT_EQ(t.f.calls_to(kRotX).at(0).arg(4), 3u);
    if (!c.flags) {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.word(0x234C), 6u);
      continue;
    }
    ASSERT_EQ(t.state_changes().size(), 1u);
    const auto s = t.state_changes()[0];
    EXPECT_EQ(s.state, 479u);
    // Among the resuming rows, a turn speed above 0 gives flags ending in 0x10, one at or below 0
    // gives 0x12.
    EXPECT_EQ(s.flags, c.flags);
    EXPECT_EQ(s.frame, 9.5);
    EXPECT_EQ(s.rate, 0.0);
    EXPECT_EQ(s.blend, 0.0);
    EXPECT_EQ(t.word(0x21EC), kResumed);
    t.expect_callbacks();
    // Without a pending facing the 1.0 set above stays. The comparison takes -0.0 as zero too, so
    // that row must not end with a facing of -0.0.
    const f32 facing = c.pending == 0.0f ? 1.0f : c.pending;
    EXPECT_EQ(t.field(0x2C), facing);
    EXPECT_EQ(t.field(0x2374), facing);
    // Compared by bits, because -0.0 would pass as equal to 0.0f.
    EXPECT_EQ(std::bit_cast<u32>(t.field(0x2360)), 0u);
    EXPECT_EQ(t.word(0x234C), 0u);
  }
}

TEST(FennowCopyTurn, CollisionPassFollowsTheSpeedAndLeavesForTheAirTurn) {
  struct Case {
    const char* name;
    // The magnitude is compared with the limit of 2.0, and only a greater one takes kRollStep: 3
    // and -3 do, exactly 2 does not, and NaN fails the comparison and gets the slow pass.
    f32 speed;
    u32 pass, answer;
  } const cases[] = {
      {"fast", 3.0f, kRollStep, 1},
      {"fast backwards", -3.0f, kRollStep, 1},
      {"exactly at the limit", 2.0f, kSlowRollStep, 1},
      {"NaN", kNaN, kSlowRollStep, 1},
      {"slow, off the floor", 1.0f, kSlowRollStep, 0},
      {"fast, off the floor", -3.0f, kRollStep, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turn t;
    t.plant(kTurnColl, {kRollStep, kSlowRollStep, kToAir, kChangeMotionState});
    t.attr(0x2F4, 2.0f);
    t.set_field(0xEC, c.speed);
    t.answer(c.pass, c.answer);
    t.run(kTurnColl);
    ASSERT_EQ(t.f.calls_to(c.pass).size(), 1u);
    EXPECT_EQ(t.f.calls_to(c.pass)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(c.pass)[0].arg(4), 0x803CB758u);
    EXPECT_TRUE(t.f.calls_to(c.pass == kRollStep ? kSlowRollStep : kRollStep).empty());
    // An answer of 1 keeps the turn on the ground; 0 calls kToAir and changes to state 488 at the
    // same frame.
    if (c.answer) {
      EXPECT_TRUE(t.state_changes().empty());
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kToAir).at(0).arg(3), kFighter);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, 488u);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5092u);
    EXPECT_EQ(t.state_changes()[0].frame, 9.5);
    EXPECT_EQ(t.state_changes()[0].rate, 0.0);
    t.expect_callbacks();
  }
}

TEST(FennowCopyTurn, ResumedRollCountsAsANewAttack) {
  Turn t;
  t.plant(kResumed, {kAttackA, kAttackB});
  t.run(kResumed);
  EXPECT_EQ(t.order(), (std::vector<u32>{kAttackA, kAttackB}));
  EXPECT_EQ(t.f.calls_to(kAttackA).at(0).arg(3), kGObj);
  EXPECT_EQ(t.f.calls_to(kAttackB).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_puvel_fennow_copy_turn
