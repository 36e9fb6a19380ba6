// The copying kind's rolling charge on the port fixture, case by case: the
// ground roll's spin end, turn input, speed and power decay; the air turn's
// end, deceleration and landing; the air roll's speed, friction and power
// conversion; the ground end's deceleration and leaving the floor; the hit
// bounce's drift and landing; the end routine's choice of state; the
// entries' choice by the facing and the set-up's words; and the arguments
// each callee is handed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_puvel_fennow_copy {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Addresses in the program under test. Some are routines a test runs, some are callees planted in
// their place, and kEnd and kSetUp are both: planted while their callers are tested, then run
// themselves. kHitCallback and kReverse are not run here; they are compared with words stored in
// the fighter.
constexpr u32 kRotX = 0x8007592C, kRotY = 0x80075AF0, kClearHitboxes = 0x8007AFF8, kGroundDecel = 0x8007C930;
constexpr u32 kGroundMove = 0x8007CB74, kDrift = 0x8007D268, kFall = 0x8007D494, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kTurnAirStep = 0x800824A0, kGroundStep = 0x80082708, kSound = 0x80088148;
constexpr u32 kWait = 0x8008A2BC, kSpecialLanding = 0x800D5CB0, kDirty = 0x803732E8;
constexpr u32 kHitbox = 0x80100F94, kEnd = 0x801010D4, kSpinSound = 0x8010140C;
constexpr u32 kRollAnim = 0x80101AD0, kRollIasa = 0x8010389C, kRollPhys = 0x80103DA0;
constexpr u32 kTurnAnim = 0x80102DD0, kTurnPhys = 0x801044F8, kTurnColl = 0x801056FC;
constexpr u32 kAirRollPhys = 0x80104378, kEndPhys = 0x801042AC, kEndColl = 0x80104DF8;
constexpr u32 kBouncePhys = 0x80104640, kBounceColl = 0x8010581C;
constexpr u32 kHitCallback = 0x80100E0C, kReverse = 0x80105978;
constexpr u32 kSetUp = 0x8010131C, kGroundEntry = 0x80101560, kAirEntry = 0x80101618, kFirstFrame = 0x8006EBA4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The single-precision value of pi/2 widened to double. Float arguments are read back as f64, so
// the exact double pi/2 would not compare equal.
constexpr f64 kHalfPi = 1.5707963705062866;

// A fighter in the middle of a roll: direction and facing 1, 20 frames of time left, power 30. The
// cases overwrite just the words they depend on, so changing a default here can move expected
// values in several tests.
struct Roll : puvel_special_test::PuvelSpecialFixture {
  Roll() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialfennow") {
    f.set_u32(kGObj + 0x28, kJoint0);
    set_field(0x2374, 1.0f);
    set_field(0x2C, 1.0f);
    // This value comes back as the frame argument of state changes that carry on from the current
    // frame. 11.625 is exact in binary, so it can be compared with == as f32 or f64.
    set_field(0x894, 11.625f);
    f.set_u32(kFighter + 0x2340, 20);
    f.set_u32(kFighter + 0x236C, 30);
    f.set_u32(kFighter + 0x2348, u32(-1));
    // Fills the whole attribute range with a non-zero value, so a case that forgets an attribute
    // computes with 0.5 and not with a harmless-looking zero. It has to run before a case's
    // set-up, whose values replace these.
    for (u32 off = 0x2B8; off <= 0x358; off += 4) attr(off, 0.5f);
  }
  // The four callback words that a state change made inside the roll has to leave installed. The
  // set-up routine stores the last two itself but leaves the first two as they were, so a test of
  // the set-up cannot use this helper.
  void expect_callbacks() {
    EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
    EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
    EXPECT_EQ(word(0x21C0), kHitCallback);
    EXPECT_EQ(word(0x21F8), kReverse);
  }
  // Checks that kEnd was called exactly once, with the object, the air word, the flags and the
  // starting frame. A failed ASSERT returns from this helper alone, so the calling check still
  // runs its remaining lines.
  void expect_end(u32 air, u32 flags, f64 frame) {
    ASSERT_EQ(f.calls_to(kEnd).size(), 1u);
    // arg and farg take register numbers: arg(3) is the first integer argument and farg(1) the
    // first float argument, following the PowerPC calling convention.
    const auto c = f.calls_to(kEnd)[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), air);
    EXPECT_EQ(c.arg(5), flags);
    EXPECT_EQ(c.farg(1), frame);
  }
};

// One row of a table test. setup may be left empty and is then skipped; check must be set, because
// calling an empty std::function throws.
struct Case {
  const char* name;
  std::function<void(Roll&)> setup;
  std::function<void(Roll&)> check;
};

// Runs fn once per case on a newly built Roll, so no memory or recorded call leaks from one case
// to the next. Setup comes after planting, which lets a case give answers for planted callees, and
// before the run, which is when its field values are read.
void run_cases(u32 fn, const std::vector<u32>& callees, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roll t;
    t.plant(fn, callees);
    if (c.setup) c.setup(t);
    t.run(fn);
    c.check(t);
  }
}

// The callees to plant, not a list of expected calls. kEnd and kRotY both stand here, although the
// forward case that ends the roll reaches kEnd and makes no kRotY call.
const std::vector<u32> kRollAnimCalls = {kSpinSound, kDirty, kDirty, kDirty, kDirty, kHitbox, kRotX, kEnd, kRotY};

TEST(FennowCopy, GroundRollEndsOnlyWhenItsTimeIsOutAndTheSpinCrossesPi) {
  // With power 100, spin factor 1 and direction d the step is d x 0.2 x
  // 100 x pi/180, about 0.349 rad.
  const auto spin = [](Roll& t, u32 left, f32 angle, f32 direction) {
    t.f.set_u32(kFighter + 0x2340, left);
    t.f.set_u32(kFighter + 0x236C, 100);
    t.attr(0x318, 1.0f);
    t.set_field(0x2354, angle);
    t.set_field(0x2374, direction);
    t.set_field(0x2378, angle);
  };
  run_cases(kRollAnim, kRollAnimCalls,
            {
                {"time out, forwards across pi", [&](Roll& t) { spin(t, 1, 3.0f, 1.0f); },
                 [](Roll& t) {
                   t.expect_end(0, 0x40012, 0.0);
                   EXPECT_EQ(t.word(0x2340), 0u);
                   EXPECT_TRUE(t.f.calls_to(kRotY).empty());
                 }},
                {"time out, backwards across pi", [&](Roll& t) { spin(t, 0, 3.3f, -1.0f); },
                 [](Roll& t) {
                   t.expect_end(0, 0x40012, 0.0);
                   // The time was 0 on entry and is still 0 after the roll ends, not -1. A roll
                   // that does not end counts on below zero, as the last case shows with -7
                   // becoming -8.
                   EXPECT_EQ(t.word(0x2340), 0u);
                 }},
                {"time out, forwards short of pi", [&](Roll& t) { spin(t, 1, 2.0f, 1.0f); },
                 [](Roll& t) {
                   EXPECT_TRUE(t.f.calls_to(kEnd).empty());
                   EXPECT_EQ(t.word(0x2340), 0u);
                   ASSERT_EQ(t.f.calls_to(kRotY).size(), 1u);
                   // A roll that goes on reaches the Y rotation call, with joint index argument 0
                   // and the fixed angle pi/2 and not the spin angle.
                   EXPECT_EQ(t.f.calls_to(kRotY)[0].arg(4), 0u);
                   EXPECT_EQ(t.f.calls_to(kRotY)[0].farg(1), kHalfPi);
                 }},
                {"time out, backwards the wrong way", [&](Roll& t) { spin(t, 1, 3.0f, -1.0f); },
                 [](Roll& t) {
                   EXPECT_TRUE(t.f.calls_to(kEnd).empty());
                   EXPECT_EQ(t.word(0x2340), u32(0));
                 }},
                {"time left, across pi", [&](Roll& t) { spin(t, 2, 3.0f, 1.0f); },
                 [](Roll& t) {
                   // The angle crosses pi here too (3.0 to 3.349), but the time goes from 2 to 1,
                   // so the crossing alone does not end the roll.
                   EXPECT_TRUE(t.f.calls_to(kEnd).empty());
                   EXPECT_EQ(t.word(0x2340), 1u);
                   EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
                 }},
                {"time long gone keeps counting down", [&](Roll& t) { spin(t, u32(-7), 1.0f, 1.0f); },
                 [](Roll& t) {
                   // The count is signed and has no floor, so code that tests it must accept
                   // values below zero as time run out, not just zero itself.
                   EXPECT_EQ(t.word(0x2340), u32(-8));
                   EXPECT_EQ(t.field(0x2360), 0.0f);
                   EXPECT_EQ(t.f.calls_to(kSpinSound).at(0).arg(4), 0u);
                   EXPECT_EQ(t.f.calls_to(kHitbox).at(0).arg(3), kGObj);
                 }},
            });
}

// The stick's size must be strictly greater than the threshold, so -0.6 against 0.6 does nothing
// and -0.7 turns. Its sign must also differ from the roll's direction. A NaN stick fails the size
// compare; a NaN direction equals neither sign, so a stick of 0.9 counts as against it.
TEST(FennowCopy, GroundRollTurnsOnlyForAStickBeyondTheThresholdAgainstTheRoll) {
  const std::vector<u32> calls = {kClearHitboxes, kChangeMotionState, kRotX, kSound};
  const auto stick = [](f32 x, f32 direction) {
    return [=](Roll& t) {
      t.attr(0x2E8, 0.6f);
      t.set_field(0x620, x);
      t.set_field(0x2374, direction);
      t.set_field(0xEC, -10.0f);
      // A non-zero start value, so that the check for 0 after the turn proves the counter is reset
      // and was not simply zero before.
      t.f.set_u32(kFighter + 0x2364, 9);
    };
  };
  const auto no_turn = [](Roll& t) {
    EXPECT_TRUE(t.f.calls_to(kChangeMotionState).empty());
    EXPECT_TRUE(t.f.calls_to(kSound).empty());
  };
  const auto turn_to = [](f32 pending) {
    return [=](Roll& t) {
      ASSERT_EQ(t.state_changes().size(), 1u);
      const auto s = t.state_changes()[0];
      EXPECT_EQ(s.state, 480u);
      EXPECT_EQ(s.flags, 0x0C4C0292u);
      // The turn takes over at the current frame with a rate of 0, so the state change itself does
      // not advance the animation.
      EXPECT_EQ(s.frame, 11.625);
      EXPECT_EQ(s.rate, 0.0);
      EXPECT_EQ(s.blend, 0.0);
      // pending is the sign of the stick, which is the direction wanted after the turn. 0x2374
      // receives the opposite sign: for an ordinary roll that is the direction it already had, and
      // for the NaN case it replaces NaN with -1.
      EXPECT_EQ(t.field(0x2360), pending);
      EXPECT_EQ(t.field(0x2374), -pending);
      EXPECT_EQ(t.field(0x2350), -10.0f);
      // The speed at the start of the turn, -10, is kept in 0x2350 and a twentieth of it with the
      // sign reversed, 0.5, goes in 0x235C. The product is formed in single precision here too, so
      // that both sides round alike.
      EXPECT_EQ(t.field(0x235C), -0.05f * -10.0f);
      EXPECT_EQ(t.word(0x2364), 0u);
      t.expect_callbacks();
      EXPECT_EQ(t.f.calls_to(kClearHitboxes).at(0).arg(3), kGObj);
      const auto sound = t.f.calls_to(kSound).at(0);
      EXPECT_EQ(sound.arg(3), kFighter);
      EXPECT_EQ(sound.arg(4), 250073u);
      EXPECT_EQ(sound.arg(5), 127u);
      EXPECT_EQ(sound.arg(6), 64u);
      EXPECT_EQ(t.f.calls_to(kRotX).at(0).arg(4), 3u);
    };
  };
  run_cases(kRollIasa, calls,
            {
                {"exactly at the threshold", stick(-0.6f, 1.0f), no_turn},
                {"beyond it along the roll", stick(1.0f, 1.0f), no_turn},
                {"beyond it against the roll", stick(-0.7f, 1.0f), turn_to(-1.0f)},
                {"against a roll to the left", stick(0.61f, -1.0f), turn_to(1.0f)},
                {"a NaN direction is never the stick's", stick(0.9f, kNaN), turn_to(1.0f)},
                {"a NaN stick", stick(kNaN, -1.0f), no_turn},
            });
}

// The expected speeds fit (power - 10) x 0.25, scaled by 1 + 2 x normal and then limited in size
// by both limits. Power 30 gives 5 on flat floor, 10 for a normal of 0.5 and 2.5 for -0.25. Limits
// of 4 and 3 bring the flat 5 down to 3.
TEST(FennowCopy, GroundRollSpeedFollowsPowerSlopeAndLimits) {
  const auto roll = [](i32 power, f32 normal, f32 limit1, f32 limit2) {
    return [=](Roll& t) {
      t.f.set_u32(kFighter + 0x236C, u32(power));
      t.set_field(0x844, normal);
      t.attr(0x340, 0.25f);
      t.attr(0x338, 10.0f);
      t.attr(0x348, 2.0f);
      t.attr(0x2CC, limit1);
      t.attr(0x2D0, limit2);
      t.attr(0x334, 1.0f);
      // 0x78 and 0x84 start at 3 so the first case can show that the ground roll clears them.
      t.set_field(0x78, 3.0f);
      t.set_field(0x84, 3.0f);
    };
  };
  run_cases(
      kRollPhys, {kGroundMove, kEnd},
      {
          {"flat floor: the target speed exactly", roll(30, 0.0f, 100.0f, 100.0f),
           [](Roll& t) {
             // The speed comes from the power before this frame's decay: 30 gives exactly 5, where
             // the decayed 29 would give 4.75. Reordering the two steps would shift each expected
             // speed.
             EXPECT_EQ(t.field(0xEC), 5.0f);
             EXPECT_EQ(t.field(0x2358), 5.0f);
             EXPECT_EQ(t.field(0x78), 0.0f);
             EXPECT_EQ(t.field(0x84), 0.0f);
             EXPECT_EQ(t.word(0x236C), 29u);
             EXPECT_EQ(t.f.calls_to(kGroundMove).at(0).arg(3), kGObj);
             EXPECT_TRUE(t.f.calls_to(kEnd).empty());
           }},
          {"downhill adds the slope", roll(30, 0.5f, 100.0f, 100.0f), [](Roll& t) { EXPECT_EQ(t.field(0xEC), 10.0f); }},
          {"uphill takes it away", roll(30, -0.25f, 100.0f, 100.0f), [](Roll& t) { EXPECT_EQ(t.field(0xEC), 2.5f); }},
          {"the first limit", roll(30, 0.0f, 4.0f, 100.0f), [](Roll& t) { EXPECT_EQ(t.field(0xEC), 4.0f); }},
          {"the second limit below the first", roll(30, 0.0f, 4.0f, 3.0f),
           [](Roll& t) { EXPECT_EQ(t.field(0xEC), 3.0f); }},
          {"a negative speed limited with its sign", roll(-10, 0.0f, 4.0f, 100.0f),
           [](Roll& t) {
             // Power -10 gives (-10 - 10) x 0.25 = -5. The limit of 4 applies to the size and the
             // sign is put back, while 0x2358 stores the size alone.
             EXPECT_EQ(t.field(0xEC), -4.0f);
             EXPECT_EQ(t.field(0x2358), 4.0f);
             EXPECT_EQ(t.word(0x236C), u32(-11));
           }},
          {"power decaying to the baseline does not end yet", roll(11, 0.0f, 100.0f, 100.0f),
           [](Roll& t) {
             // The end test looks at the decayed power and is strict: 11 decays to 10, equal to
             // the baseline, and the roll goes on. In the next case 10 decays to 9 and it ends.
             EXPECT_EQ(t.word(0x236C), 10u);
             EXPECT_TRUE(t.f.calls_to(kEnd).empty());
           }},
          {"power decaying below the baseline ends the roll", roll(10, 0.0f, 100.0f, 100.0f),
           [](Roll& t) {
             EXPECT_EQ(t.field(0xEC), 0.0f);
             EXPECT_EQ(t.word(0x236C), 9u);
             t.expect_end(0, 0x40012, 0.0);
           }},
      });
}

// The turn has no angle condition: it ends on the frame in which the time goes from 1 to 0. That
// frame flips the direction and skips the turn counter and the Y rotation, all of which behave
// otherwise while time is left.
TEST(FennowCopy, AirTurnEndsWhenItsTimeRunsOut) {
  const std::vector<u32> calls = {kSpinSound, kDirty, kDirty, kDirty, kDirty, kRotX, kEnd, kRotY};
  run_cases(kTurnAnim, calls,
            {
                {"time 1 on entry",
                 [](Roll& t) {
                   t.f.set_u32(kFighter + 0x2340, 1);
                   t.f.set_u32(kFighter + 0x2364, 4);
                 },
                 [](Roll& t) {
                   t.expect_end(0, 0x40012, 0.0);
                   EXPECT_EQ(t.word(0x2340), 0u);
                   // The fixture's direction of 1 becomes -1 when the turn ends. Until then it
                   // keeps the old direction, as the other case checks.
                   EXPECT_EQ(t.field(0x2374), -1.0f);
                   // The counter stays at 4 on the ending frame; with time left the same start
                   // value goes to 5.
                   EXPECT_EQ(t.word(0x2364), 4u);
                   EXPECT_EQ(t.f.calls_to(kSpinSound).at(0).arg(4), 1u);
                   EXPECT_TRUE(t.f.calls_to(kRotY).empty());
                 }},
                {"time left counts the turn",
                 [](Roll& t) {
                   t.f.set_u32(kFighter + 0x2340, 2);
                   t.f.set_u32(kFighter + 0x2364, 4);
                   t.set_field(0x2354, 1.0f);
                   t.attr(0x33C, 2.0f);
                   t.attr(0x2EC, 1.0f);
                 },
                 [](Roll& t) {
                   EXPECT_TRUE(t.f.calls_to(kEnd).empty());
                   EXPECT_EQ(t.word(0x2340), 1u);
                   EXPECT_EQ(t.word(0x2364), 5u);
                   EXPECT_EQ(t.field(0x2374), 1.0f);
                   // The step is rounded to single precision first, then multiplied and added to
                   // the angle with one rounding, and the sum is narrowed again: 1.0 + 2.0 x -0.2,
                   // about 0.6. A separate multiply and add could differ in the last bit.
                   EXPECT_EQ(t.field(0x2354), f32(std::fma(2.0, f64(f32(0.2 * f64(1.0f) * -1.0)), 1.0)));
                   EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), kHalfPi);
                 }},
            });
}

TEST(FennowCopy, AirTurnDeceleratesToItsFloorSpeedAndFalls) {
  const auto speed = [](f32 v, f32 decel, f32 floor) {
    return [=](Roll& t) {
      t.set_field(0x80, v);
      t.attr(0x2D8, decel);
      t.attr(0x2DC, floor);
      t.attr(0x2BC, 0.125f);
      t.attr(0x2C0, 3.5f);
    };
  };
  const auto ends_at = [](f32 v) {
    return [=](Roll& t) {
      EXPECT_EQ(t.field(0x80), v);
      const auto fall = t.f.calls_to(kFall).at(0);
      EXPECT_EQ(fall.arg(3), kFighter);
      // The two fall arguments come from attributes 0x2BC and 0x2C0, in that order. Their values
      // differ, so swapping them would fail.
      EXPECT_EQ(fall.farg(1), 0.125);
      EXPECT_EQ(fall.farg(2), 3.5);
      EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), kHalfPi);
      EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
    };
  };
  run_cases(kTurnPhys, {kFall, kRotY, kRotX},
            {
                {"zero speed takes the deceleration as positive", speed(0.0f, 0.25f, 0.5f), ends_at(0.5f)},
                {"zero speed above the floor", speed(0.0f, 0.75f, 0.5f), ends_at(0.75f)},
                {"past zero keeps the new sign", speed(0.1f, 0.25f, 0.5f), ends_at(-0.5f)},
                {"exactly the floor speed stays", speed(-1.0f, 0.5f, 0.5f), ends_at(-0.5f)},
                {"fast enough", speed(3.0f, 0.5f, 0.5f), ends_at(2.5f)},
            });
}

// Landing keeps the state at its current frame and moves the air speed from 0x80 into the ground
// speed at 0xEC, while 0x84 and 0x88 are cleared. The state is the one a stick turn enters from
// the ground roll, but with different flags.
TEST(FennowCopy, AirTurnLandsIntoTheGroundTurn) {
  run_cases(kTurnColl, {kTurnAirStep, kToGround, kChangeMotionState},
            {
                {"landed",
                 [](Roll& t) {
                   // For this step an answer of 1 means the fighter has landed. kGroundStep reads
                   // the other way round: there 1 means it is still on the floor.
                   t.answer(kTurnAirStep, 1);
                   t.set_field(0x80, -2.25f);
                   t.set_field(0x84, 1.0f);
                   t.set_field(0x88, 1.0f);
                 },
                 [](Roll& t) {
                   EXPECT_EQ(t.f.calls_to(kTurnAirStep).at(0).arg(4), 0x803CB758u);
                   EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
                   ASSERT_EQ(t.state_changes().size(), 1u);
                   EXPECT_EQ(t.state_changes()[0].state, 480u);
                   EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5092u);
                   EXPECT_EQ(t.state_changes()[0].frame, 11.625);
                   EXPECT_EQ(t.state_changes()[0].rate, 0.0);
                   t.expect_callbacks();
                   EXPECT_EQ(t.field(0xEC), -2.25f);
                   EXPECT_EQ(t.field(0x84), 0.0f);
                   EXPECT_EQ(t.field(0x88), 0.0f);
                 }},
                {"still in the air", [](Roll& t) { t.answer(kTurnAirStep, 0); },
                 [](Roll& t) {
                   EXPECT_EQ(t.order(), std::vector<u32>{kTurnAirStep});
                   // While airborne the collision routine must not write to the fighter at all, so
                   // even a store of an unchanged value would fail here.
                   EXPECT_TRUE(t.fighter_stores().empty());
                 }},
            });
}

// The speed is (power - 10) x 0.25 times the direction, less 0.5 of friction and with a minimum
// size of 1. Power 30 gives 5 - 0.5 = 4.5, or -4.5 to the left. Power 10 gives 0, which becomes
// 0.5 and is raised to 1.
TEST(FennowCopy, AirRollSpeedFrictionAndPowerConversion) {
  const auto air = [](u32 power, f32 decay, f32 direction) {
    return [=](Roll& t) {
      t.f.set_u32(kFighter + 0x236C, power);
      t.set_field(0x2374, direction);
      t.attr(0x340, 0.25f);
      t.attr(0x338, 10.0f);
      t.attr(0x2D8, 0.5f);
      t.attr(0x2DC, 1.0f);
      t.attr(0x334, decay);
    };
  };
  run_cases(kAirRollPhys, {kFall, kEnd},
            {
                {"speed less friction", air(30, 1.0f, 1.0f),
                 [](Roll& t) {
                   EXPECT_EQ(t.field(0x80), 4.5f);
                   EXPECT_EQ(t.field(0x2358), 4.5f);
                   EXPECT_EQ(t.word(0x236C), 29u);
                   EXPECT_TRUE(t.f.calls_to(kEnd).empty());
                 }},
                {"zero speed gets the friction added, then the minimum", air(10, 1.0f, 1.0f),
                 [](Roll& t) {
                   EXPECT_EQ(t.field(0x80), 1.0f);
                   // Power 10 decays to 9, below the baseline, and the roll ends. The air word is
                   // 1 here, where the ground roll passes 0.
                   t.expect_end(1, 0x40012, 0.0);
                 }},
                {"to the left", air(30, 1.0f, -1.0f),
                 [](Roll& t) {
                   EXPECT_EQ(t.field(0x80), -4.5f);
                   EXPECT_EQ(t.field(0x2358), 4.5f);
                 }},
                {"a decayed power at the baseline does not end", air(11, 1.0f, 1.0f),
                 [](Roll& t) { EXPECT_TRUE(t.f.calls_to(kEnd).empty()); }},
                {"a NaN decay converts to the smallest integer", air(30, kNaN, 1.0f),
                 [](Roll& t) {
                   // The new power is converted the way the PowerPC instruction does it: NaN gives
                   // 0x80000000 and values out of range saturate. A plain C++ cast is undefined
                   // for these inputs. As a signed number this result is far below the baseline,
                   // so the roll ends as well.
                   EXPECT_EQ(t.word(0x236C), 0x80000000u);
                   t.expect_end(1, 0x40012, 0.0);
                 }},
                {"a huge decay saturates, unfloored", air(30, -1e20f, 1.0f),
                 [](Roll& t) { EXPECT_EQ(t.word(0x236C), 0x7FFFFFFFu); }},
            });
}

TEST(FennowCopy, GroundEndDeceleratesAndLeavesTheFloorIntoTheAirEnd) {
  run_cases(kEndPhys, {kGroundDecel, kGroundMove},
            {
                {"deceleration from the fighter's attributes", [](Roll& t) { t.set_field(0x128, 0.375f); },
                 [](Roll& t) {
                   // Comparing the whole order fixes the sequence: the ground speed is slowed
                   // before the move that uses it.
                   EXPECT_EQ(t.order(), (std::vector<u32>{kGroundDecel, kGroundMove}));
                   EXPECT_EQ(t.f.calls_to(kGroundDecel).at(0).arg(3), kFighter);
                   EXPECT_EQ(t.f.calls_to(kGroundDecel)[0].farg(1), 0.375);
                   EXPECT_EQ(t.f.calls_to(kGroundMove).at(0).arg(3), kGObj);
                 }},
            });
  run_cases(kEndColl, {kGroundStep, kToAir, kEnd},
            {
                {"still on the ground", [](Roll& t) { t.answer(kGroundStep, 1); },
                 [](Roll& t) { EXPECT_EQ(t.order(), std::vector<u32>{kGroundStep}); }},
                {"off the floor", [](Roll& t) { t.answer(kGroundStep, 0); },
                 [](Roll& t) {
                   EXPECT_EQ(t.f.calls_to(kToAir).at(0).arg(3), kFighter);
                   // Walking off the floor continues the end state in its air form, at the current
                   // frame 11.625. The rolls that run out of time or power start it at frame 0
                   // with other flags.
                   t.expect_end(1, 0x0C4C5092, 11.625);
                 }},
            });
}

// Drift is allowed once the vertical speed is at or below minus the fall speed: with 2.0, both
// -2.0 and -3.0 drift and -1.5 does not. A NaN speed fails the compare. The fall call is made in
// each of these cases, whether or not the fighter drifts.
TEST(FennowCopy, HitBounceDriftsAtTheFallSpeedAndLandsByItsLandingTime) {
  const auto falling = [](f32 v) {
    return [=](Roll& t) {
      t.set_field(0x84, v);
      t.attr(0x2C0, 2.0f);
      t.attr(0x2BC, 0.25f);
    };
  };
  const auto drifts = [](bool yes) {
    return [=](Roll& t) {
      EXPECT_EQ(t.f.calls_to(kDrift).size(), yes ? 1u : 0u);
      if (yes) {
        EXPECT_EQ(t.f.calls_to(kDrift)[0].arg(3), kFighter);
      }
      const auto fall = t.f.calls_to(kFall).at(0);
      EXPECT_EQ(fall.arg(3), kFighter);
      EXPECT_EQ(fall.farg(1), 0.25);
      EXPECT_EQ(fall.farg(2), 2.0);
    };
  };
  run_cases(kBouncePhys, {kDrift, kFall},
            {
                {"exactly at the fall speed", falling(-2.0f), drifts(true)},
                {"faster", falling(-3.0f), drifts(true)},
                {"slower", falling(-1.5f), drifts(false)},
                {"NaN", falling(kNaN), drifts(false)},
            });
  const auto lands = [](f32 landing) {
    return [=](Roll& t) {
      t.answer(kTurnAirStep, 1);
      t.attr(0x358, landing);
      t.set_field(0x2360, 0.0f);
    };
  };
  const std::vector<u32> calls = {kTurnAirStep, kDirty, kDirty, kRotY, kToGround, kWait, kSpecialLanding};
  // Exactly zero is the choice for standing, and -0.0 compares equal to it. Anything else, NaN
  // included, takes the special landing with that time as its argument.
  const auto stands = [](Roll& t) {
    EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kWait).at(0).arg(3), kGObj);
    EXPECT_TRUE(t.f.calls_to(kSpecialLanding).empty());
  };
  run_cases(kBounceColl, calls,
            {
                {"zero landing time stands", lands(0.0f), stands},
                {"negative zero stands", lands(-0.0f), stands},
                {"a landing time", lands(2.5f),
                 [](Roll& t) {
                   EXPECT_TRUE(t.f.calls_to(kWait).empty());
                   const auto l = t.f.calls_to(kSpecialLanding).at(0);
                   EXPECT_EQ(l.arg(3), kGObj);
                   EXPECT_EQ(l.arg(4), 0u);
                   EXPECT_EQ(l.farg(1), 2.5);
                 }},
                {"a NaN landing time counts as one", lands(kNaN),
                 [](Roll& t) {
                   EXPECT_TRUE(t.f.calls_to(kWait).empty());
                   // NaN is unequal even to itself, so EXPECT_EQ could not confirm that the value
                   // is passed through.
                   EXPECT_TRUE(std::isnan(t.f.calls_to(kSpecialLanding).at(0).farg(1)));
                 }},
                {"still in the air", [](Roll& t) { t.answer(kTurnAirStep, 0); },
                 [](Roll& t) {
                   EXPECT_EQ(t.order(), std::vector<u32>{kTurnAirStep});
                   EXPECT_EQ(t.f.calls_to(kTurnAirStep)[0].arg(4), 0x803CB758u);
                 }},
            });
}

// The state depends on two tests: whether the air argument is non-zero, so 0x80000000 counts like
// 1, and whether the direction is exactly 1.0. The values -1, 0.5 and NaN all take the second
// state of their pair. The loop is written out because each row also sets argument registers,
// which the shared case runner does not do itself.
TEST(FennowCopy, EndRoutineChoosesItsStateByTheCallerAndTheDirection) {
  const std::vector<u32> calls = {
      kClearHitboxes, kChangeMotionState, kChangeMotionState, kDirty, kDirty, kRotY, kRotY, kDirty, kDirty};
  struct End {
    const char* name;
    u32 air;
    f32 direction;
    u32 state;
  } const ends[] = {
      {"ground, right", 0, 1.0f, 481}, {"ground, left", 0, -1.0f, 482},       {"ground, NaN", 0, kNaN, 482},
      {"air, right", 1, 1.0f, 489},    {"air, left", 0x80000000, -1.0f, 490}, {"air, half", 1, 0.5f, 490},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.name);
    Roll t;
    t.plant(kEnd, calls);
    t.set_field(0x2374, e.direction);
    t.set_field(0x2C, 1.0f);
    t.set_field(0x80, 4.0f);
    t.set_field(0x84, -2.0f);
    t.set_field(0xEC, 6.0f);
    t.set_field(0xE4, 1.0f);
    t.set_field(0x78, 1.0f);
    t.attr(0x310, 0.5f);
    t.attr(0x314, 0.25f);
    t.f.set_u32(kFighter + 0xE0, e.air ? 0 : 1);  // the caller decides, not the airborne word
    t.f.cpu().regs.gpr[4] = e.air;
    t.f.cpu().regs.gpr[5] = 0x0C4C5092;
    // 7.1 has no exact binary form, so the expected f64(f32(7.1)) shows that the frame is rounded
    // to single precision before it is passed on.
    t.f.cpu().regs.fpr[1] = {7.1, 7.1};
    t.run(kEnd);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, e.state);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5092u);
    EXPECT_EQ(t.state_changes()[0].frame, f64(f32(7.1)));
    EXPECT_EQ(t.state_changes()[0].rate, 1.0);
    // The facing takes over the roll's direction. Bits are compared because the NaN row would fail
    // a float compare.
    EXPECT_EQ(std::bit_cast<u32>(t.field(0x2C)), std::bit_cast<u32>(e.direction));
    if (e.air) {
      // In the air both speeds are scaled, 4 x 0.5 = 2 and -2 x 0.25 = -0.5, and the ground words
      // are cleared. On the ground the speed at 0xEC is scaled, 6 x 0.5 = 3, while 0x80 keeps its
      // 4.
      EXPECT_EQ(t.field(0x80), 2.0f);
      EXPECT_EQ(t.field(0x84), -0.5f);
      EXPECT_EQ(t.field(0xE4), 0.0f);
      EXPECT_EQ(t.field(0xEC), 0.0f);
    } else {
      EXPECT_EQ(t.field(0xEC), 3.0f);
      EXPECT_EQ(t.field(0x78), 0.0f);
      EXPECT_EQ(t.field(0x84), 0.0f);
      EXPECT_EQ(t.field(0x80), 4.0f);
    }
    t.expect_callbacks();
    EXPECT_EQ(t.field(0x2360), 0.0f);
    EXPECT_EQ(t.f.calls_to(kClearHitboxes).at(0).arg(3), kGObj);
  }
}

// The starting charge is cut towards zero, so 3.9 gives 3 and -3.9 gives -3. NaN and large
// negative values give 0x80000000, and large positive ones 0x7FFFFFFF.
TEST(FennowCopy, SetUpSavesTheScaleAndTruncatesTheStartingCharge) {
  struct Case {
    f32 charge;
    u32 expected;
  } const cases[] = {{3.9f, 3}, {-3.9f, u32(-3)}, {kNaN, 0x80000000}, {3e9f, 0x7FFFFFFF}, {-3e9f, 0x80000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    Roll t;
    // The three scale words include a subnormal and a NaN with a payload, so a copy that flushes
    // or quietly changes such values would be caught by the word compares below.
    t.f.set_u32(kJoint0 + 0x2C, 0x3F8CCCCD);
    t.f.set_u32(kJoint0 + 0x30, 0x80000001);
    t.f.set_u32(kJoint0 + 0x34, 0x7FC00001);
    t.f.set_u32(kAttrs + 0x2B4, 0x80000007);
    t.attr(0x320, c.charge);
    // A recognisable fill tells words that the set-up clears from words it leaves alone. 0x2350
    // must still hold it afterwards.
    for (u32 off = 0x2340; off <= 0x2378; off += 4) t.f.set_u32(kFighter + off, 0xA5A5A5A5);
    t.set_field(0xEC, 3.0f);
    t.f.set_u32(kFighter + 0x21E4, 0x12345678);
    t.f.set_u32(kFighter + 0x21DC, 0x9ABCDEF0);
    t.run(kSetUp);
    EXPECT_EQ(t.word(0x22B8), 0x3F8CCCCDu);
    EXPECT_EQ(t.word(0x22BC), 0x80000001u);
    EXPECT_EQ(t.word(0x22C0), 0x7FC00001u);
    EXPECT_EQ(t.field(0xEC), 0.0f);
    EXPECT_EQ(t.word(0x2340), 0x80000007u);
    EXPECT_EQ(t.word(0x2344), u32(-1));
    EXPECT_EQ(t.word(0x2348), u32(-1));
    for (const u32 off : {0x234Cu, 0x2354u, 0x2378u, 0x2360u, 0x2364u, 0x2368u, 0x2370u}) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x236C), c.expected);
    EXPECT_EQ(t.word(0x21C0), kHitCallback);
    EXPECT_EQ(t.word(0x21F8), kReverse);
    EXPECT_EQ(t.word(0x21E4), 0x12345678u);
    EXPECT_EQ(t.word(0x21DC), 0x9ABCDEF0u);
    EXPECT_EQ(t.word(0x2350), 0xA5A5A5A5u);
  }
}

// A facing of exactly 1.0 selects the first state of each pair; -1, 0, 0.5 and NaN select the
// second. The facing is also copied bit for bit into the roll direction. The set-up is planted
// here, so its own resets are not part of what this test sees.
TEST(FennowCopy, EntriesChooseTheirStateByTheFacingAndClearTheScriptWords) {
  struct Case {
    u32 entry;
    f32 facing;
    u32 state;
  } const cases[] = {
      {kGroundEntry, 1.0f, 475}, {kGroundEntry, -1.0f, 476}, {kGroundEntry, 0.0f, 476}, {kGroundEntry, kNaN, 476},
      {kAirEntry, 1.0f, 483},    {kAirEntry, -1.0f, 484},    {kAirEntry, 0.5f, 484},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} facing {}", c.entry, c.facing));
    Roll t;
    t.plant(c.entry, {kChangeMotionState, kFirstFrame, kSetUp});
    t.set_field(0x2C, c.facing);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 0x80000001);
    t.set_field(0x78, 9.0f);
    t.set_field(0x84, 9.0f);
    t.attr(0x2BC, 0.75f);
    t.attr(0x2C4, 1.25f);
    t.attr(0x2D4, 1.75f);
    t.run(c.entry);
    EXPECT_EQ(std::bit_cast<u32>(t.field(0x2374)), std::bit_cast<u32>(c.facing));
    ASSERT_EQ(t.state_changes().size(), 1u);
    const auto s = t.state_changes()[0];
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.flags, 0u);
    EXPECT_EQ(s.frame, 0.0);
    EXPECT_EQ(s.rate, 1.0);
    EXPECT_EQ(s.blend, 0.0);
    // The state change has to come first and the set-up last.
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame, kSetUp}));
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    std::vector<u32> script_order;
    for (const std::string& st : t.fighter_stores()) {
      // Each store record begins with eight hex digits of address. The subtraction is unsigned, so
      // an address below the fighter wraps to a huge offset and the range test drops it.
      const u32 off = u32(std::stoul(st.substr(0, 8), nullptr, 16)) - kFighter;
      if (off >= 0x2200 && off <= 0x220C) script_order.push_back(off);
    }
    // The four script words are cleared from the highest address down, and the order of the stores
    // is checked as well as the result.
    EXPECT_EQ(script_order, (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200}));
    // The ground entry clears both 0x78 and 0x84. The air entry loads 0x78 from attribute 0x2BC
    // and leaves 0x84 at its 9. Each takes 0x235C from a different attribute, 0x2C4 or 0x2D4.
    if (c.entry == kGroundEntry) {
      EXPECT_EQ(t.field(0x78), 0.0f);
      EXPECT_EQ(t.field(0x84), 0.0f);
      EXPECT_EQ(t.field(0x235C), 1.25f);
    } else {
      EXPECT_EQ(t.field(0x78), 0.75f);
      EXPECT_EQ(t.field(0x84), 9.0f);
      EXPECT_EQ(t.field(0x235C), 1.75f);
    }
  }
}

// The step is added, then the sum is tested: 20 + 2 = 22 stays, while 29 + 2 = 31 is cut to 30,
// sets the done word and changes state. With a NaN maximum the same 31 is kept uncut.
TEST(FennowCopy, ChargingCapsAtTheMaximumOnceAndANaNNeverReachesIt) {
  constexpr u32 kLoopAnim = 0x801017B0, kFlash = 0x800BFFD0;
  struct Case {
    const char* name;
    u32 charge, flash_done;
    f32 step, maximum;
    u32 charge_after;
    bool capped, flashed;
  } const cases[] = {
      {"below the maximum", 20, 0, 2.0f, 30.0f, 22, false, false},
      {"reaching it", 29, 0, 2.0f, 30.0f, 30, true, true},
      {"reaching it again: no second flash", 29, 1, 2.0f, 30.0f, 30, true, false},
      // The compare is ordered: a NaN maximum, or the NaN step's charge
      // (converted to 0x80000000), is never at the maximum.
      {"a NaN maximum", 29, 0, 2.0f, kNaN, 31, false, false},
      {"a NaN step", 29, 0, kNaN, 30.0f, 0x80000000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roll t;
    t.plant(kLoopAnim, {kSpinSound, kFlash, kChangeMotionState, kRotX, kRotY});
    t.f.set_u32(kFighter + 0x236C, c.charge);
    t.f.set_u32(kFighter + 0x2370, c.flash_done);
    t.attr(0x328, c.step);
    t.attr(0x324, c.maximum);
    t.attr(0x32C, 0.0f);  // no spin: the angle stays in range
    t.set_field(0x2360, -1.0f);
    t.run(kLoopAnim);
    EXPECT_EQ(t.word(0x236C), c.charge_after);
    // The done word suppresses just the flash. The state change still happens on a second capped
    // run, so the two are checked separately.
    EXPECT_EQ(t.word(0x2370), c.capped ? 1u : c.flash_done);
    EXPECT_EQ(t.field(0x2360), 0.0f);
    const auto flashes = t.f.calls_to(kFlash);
    ASSERT_EQ(flashes.size(), c.flashed ? 1u : 0u);
    if (c.flashed) {
      EXPECT_EQ(flashes[0].arg(3), kFighter);
      EXPECT_EQ(flashes[0].arg(4), 5u);
      EXPECT_EQ(flashes[0].arg(5), 0u);
    }
    ASSERT_EQ(t.state_changes().size(), c.capped ? 1u : 0u);
    if (c.capped) {
      EXPECT_EQ(t.state_changes()[0].state, 478u);
      EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C0292u);
      EXPECT_EQ(t.state_changes()[0].frame, 11.625);
    }
    // Both rotations are applied once in each case, even on the frame that changes state.
    EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_fennow_copy
