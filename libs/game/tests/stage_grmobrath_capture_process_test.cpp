// The jungle stage capture object's per-frame process on the port fixture:
// each state of its turning, rate and capture machines with their timers
// (tested before or after the decrement as each is), the random ranges and
// every call's guest return address, the angle wrap, the turning joint's
// setter with its assertions and dirty rule, the published capture point,
// the take-in of a snerk item and the launch descriptor handed to the
// fighter and item launches. The small-data constants take unusual values,
// so that a folded constant shows.
#include <gtest/gtest.h>

#include <cmath>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_capture_process_test {
namespace grmobrath_capture_process_test {
namespace {

namespace jf = grmobrath_fixture;

constexpr u32 kRest = 0x804DAFA0, kBrakeScale = 0x804DAFA8, kTurnUnit = 0x804DAFAC, kPeriod = 0x804DAFB0;
constexpr u32 kFloor = 0x804DAFB8, kLaunchOffset = 0x804DAFC0, kLaunchUnit = 0x804DAFC8, kTemplate = 0x803B7FB0;
constexpr u32 kHeld = 0x80690000;
// The turning machine's state is at +0xC4 with its timer at +0xCC, the capture machine's at +0xC6
// and +0xCA, the rate machine's at +0xC8 and +0xCE. The target angle is at +0xD4, the angle at
// +0xD8, the acceleration at +0xDC, the speed at +0xE0 and the animation rate at +0xE8.
constexpr u32 G = jf::kRecord;
// The floor is not zero, so a wrap that tested against zero instead would show at angles between
// -0.5 and 0.
constexpr f64 kPeriodValue = 6.283185307179586, kFloorValue = -0.5, kOffsetValue = 1.25;
constexpr f32 kUnit = 0.0175f, kScale = 0.55f, kLaunchScale = 57.29578f;

// Sets up a frame in which the three machines do nothing, so a test turns on the one it wants by
// writing its state and then calls run. Settings must be written before run; results are read from
// the record and the call log afterwards.
struct Frame {
  jf::Jungle j;
  // The guest stack pointer as seen inside the world-position call. It stays 0 until run gets that
  // far, and the tests use it to locate the process's stack locals.
  u32 frame = 0;
  Frame(f32 rest = 0.0f) {
    j.f.set_f32(kRest, rest);
    j.f.set_f32(kBrakeScale, kScale);
    j.f.set_f32(kTurnUnit, kUnit);
    j.f.set_f64(kPeriod, kPeriodValue);
    j.f.set_f64(kFloor, kFloorValue);
    j.f.set_f64(kLaunchOffset, kOffsetValue);
    j.f.set_f32(kLaunchUnit, kLaunchScale);
    // The words name their table and index, so the launch test can tell which ones were copied
    // into the descriptor.
    for (u32 i = 0; i < 9; ++i) j.f.set_u32(kTemplate + 4 * i, 0xA0000000 + i);
    for (u32 i = 0; i < 6; ++i) j.f.set_u32(jf::kParams + 0x6C + 4 * i, 0xB0000000 + i);
    // Times the turn unit, these give an acceleration of 0.0175 x 2 = 0.035 and a top speed of
    // 0.0175 x 5 = 0.0875. The next two are the step and the upper limit of the animation rate.
    j.f.set_f32(jf::kParams + 0x34, 2.0f);
    j.f.set_f32(jf::kParams + 0x38, 5.0f);
    j.f.set_f32(jf::kParams + 0x5C, 0.25f);
    j.f.set_f32(jf::kParams + 0x60, 1.5f);
    j.f.set_u32(jf::kParams + 0x84, 0x80000023);
    // Machines idle unless a case sets them.
    j.f.set_u16(G + 0xC4, 7);
    j.f.set_u16(G + 0xC6, 7);
    j.f.set_u16(G + 0xC8, 7);
    j.f.set_f32(G + 0xE8, 1.0f);
    j.f.stub(jf::kItemSearch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    j.f.stub(jf::kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.5707963705062866, -1.5707963705062866}; });
    // The three coordinates differ (10, 11, 12), so a swapped or missing one shows when the launch
    // reads the position back.
    j.f.stub(jf::kWorldPos, [this](rt::Cpu& c) {
      frame = c.regs.gpr[1];
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, jf::bits(10.0f + f32(i)));
    });
  }
  mem::WriteLog run() { return j.call(jf::kCaptureProc, {jf::kGObj}); }
  // Looks up the k-th call to a target; at() throws when there was no such call, so a missing call
  // ends the test instead of reading past the list.
  u32 lr_of(u32 target, u32 k = 0) { return j.calls(target).at(k).lr; }
};

// With the machines idle, the turn, the joint update, the published point and the animation rate
// still happen. The angle 1.0 plus the speed 0.25 gives 1.25, which must reach the record, the
// joint and the publish call alike.
TEST(JungleCaptureProcess, EveryFrameTurnsTheJointAndPublishesThePoint) {
  Frame t;
  t.j.f.set_f32(G + 0xD8, 1.0f);
  t.j.f.set_f32(G + 0xE0, 0.25f);
  t.j.f.set_u32(jf::joint(1) + 0x14, 0);
  // Read before the run, since the process moves the stack pointer down by 144 for its own frame.
  const u32 sp = t.j.cpu().regs.gpr[1];
  t.run();
  EXPECT_EQ(t.j.fl(G + 0xD8), 1.25f);
  EXPECT_EQ(t.j.fl(jf::joint(1) + 0x24), 1.25f);
  const auto jt = t.j.calls(jf::kJoint);
  ASSERT_EQ(jt.size(), 1u);
  EXPECT_EQ(jt[0].arg(3), jf::kGObj);
  EXPECT_EQ(jt[0].arg(4), 1u);
  EXPECT_EQ(jt[0].lr, 0x801D57A4u);
  EXPECT_EQ(t.frame, sp - 144);
  const auto dirty = t.j.calls(jf::kMarkDirty);
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].arg(3), jf::joint(1));
  EXPECT_EQ(dirty[0].lr, 0x801D5BC0u);
  const auto pos = t.j.calls(jf::kWorldPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), jf::joint(1));
  EXPECT_EQ(pos[0].arg(4), 0u);
  // The position is written to a local 56 bytes into the frame, and the same address is then
  // handed to the publish call.
  EXPECT_EQ(pos[0].arg(5), t.frame + 56);
  EXPECT_EQ(pos[0].lr, 0x801D5BD0u);
  const auto pub = t.j.calls(jf::kPublish);
  ASSERT_EQ(pub.size(), 1u);
  EXPECT_EQ(pub[0].arg(3), jf::kGObj);
  EXPECT_EQ(pub[0].arg(4), t.frame + 56);
  EXPECT_EQ(pub[0].farg(1), 1.25);
  EXPECT_EQ(pub[0].lr, 0x801D5BE0u);
  const auto rate = t.j.calls(jf::kAnimRate);
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0].arg(3), jf::kGObj);
  EXPECT_EQ(rate[0].arg(4), 0u);
  EXPECT_EQ(rate[0].arg(5), 7u);
  EXPECT_EQ(rate[0].farg(1), 1.0);
  EXPECT_EQ(rate[0].lr, 0x801D5D70u);
  EXPECT_EQ(t.j.order({jf::kPublish, jf::kAnimRate}), (std::vector<u32>{jf::kPublish, jf::kAnimRate}));
}

// At most one period is added or subtracted per frame, by an if and not a loop: 20.0 becomes about
// 13.72 and stays above the period until a later frame.
TEST(JungleCaptureProcess, AngleWrapsOncePerFrame) {
  struct Case {
    const char* what;
    f32 angle, speed;
    f64 expected;
  };
  // The limits are compared in double precision. The single nearest to the period is slightly
  // larger than the double, so it wraps to about 1.7e-7, while the next single below it stays. The
  // floor test is strict: -0.5 stays, and -0.25 - 0.5 = -0.75 becomes about 5.53.
  const Case cases[] = {
      {"above the period", 6.25f, 0.125f, 6.375 - kPeriodValue},
      {"just below the period", std::nextafter(f32(kPeriodValue), 0.0f), 0.0f,
       f64(std::nextafter(f32(kPeriodValue), 0.0f))},
      {"single just above the double period", f32(kPeriodValue), 0.0f, f64(f32(kPeriodValue)) - kPeriodValue},
      {"below the floor", -0.25f, -0.5f, -0.75 + kPeriodValue},
      {"at the floor", -0.5f, 0.0f, -0.5},
      {"far above stays above", 20.0f, 0.0f, 20.0 - kPeriodValue},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_f32(G + 0xD8, k.angle);
    t.j.f.set_f32(G + 0xE0, k.speed);
    t.run();
    // Comparing stored words checks the final rounding to single bit for bit.
    EXPECT_EQ(t.j.w(G + 0xD8), jf::stored(k.expected));
  }
}

TEST(JungleCaptureProcess, TurningJointAssertions) {
  struct Case {
    const char* what;
    bool missing;
    u32 line, text, lr;
  };
  // The null check comes first. In the missing case the quaternion flag is set as well, yet the
  // assertion reported is the one for the joint.
  const Case cases[] = {{"missing joint", true, 681, jf::kNoJointText, 0x801D5B48},
                        {"quaternion joint", false, 682, jf::kQuaternionText, 0x801D5B68}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    if (k.missing) t.j.f.stub(jf::kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    t.j.f.set_u32(jf::joint(1) + 0x14, 0x00020000);
    // The assertion leaves by an exception, so the process stops there and exactly one assertion
    // is logged.
    EXPECT_THROW(t.run(), jf::Assertion);
    const auto a = t.j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), k.line);
    EXPECT_EQ(a[0].arg(5), k.text);
    EXPECT_EQ(a[0].lr, k.lr);
  }
}

TEST(JungleCaptureProcess, TurningJointDirtyRule) {
  for (const u32 flags : {0x0u, 0x40u, 0x00800040u, 0x02000000u, 0x02800000u, 0x00800000u}) {
    SCOPED_TRACE(flags);
    Frame t;
    t.j.f.set_u32(jf::joint(1) + 0x14, flags);
    t.run();
    // Bit 0x02000000 suppresses the dirty call outright. Otherwise bit 0x40 suppresses it, unless
    // 0x00800000 is also set: 0x40 skips, 0x00800040 marks.
    const bool skip = (flags & 0x02000000) || (!(flags & 0x00800000) && (flags & 0x40));
    EXPECT_EQ(t.j.count(jf::kMarkDirty), skip ? 0u : 1u);
  }
}

// State 2 coasts until the remaining turn is longer than the braking distance and then becomes 3;
// state 3 approaches until the remaining turn is short enough and then becomes 0. Starting state 0
// too early or too late would make the object stop away from its target.
TEST(JungleCaptureProcess, CoastAndApproachWatchTheRemainingTurn) {
  struct Case {
    const char* what;
    u16 state;
    f32 speed, target, angle;
    u16 after;
  };
  // a = 0.0175 x 2 = 0.035; brake = 0.55 x (v x (v / a)).
  const Case cases[] = {
      {"coast far from the target", 2, 0.1f, 3.0f, 0.5f, 3},
      {"coast close to the target", 2, 0.1f, 0.6f, 0.5f, 2},
      {"approach still far", 3, 0.1f, 3.0f, 0.5f, 3},
      {"approach close", 3, 0.1f, 0.6f, 0.5f, 0},
      {"backwards close", 3, -0.1f, 0.45f, 0.5f, 0},
      {"backwards far", 2, -0.1f, 0.6f, 0.5f, 3},
      {"behind: a period added", 3, 0.01f, 0.4f, 0.5f, 3},
      {"within one frame's turn, beyond the brake", 3, 0.05f, 0.295f, 0.25f, 0},
      {"beyond both", 3, 0.05f, 0.31f, 0.25f, 3},
  };
  // At speed 0.1 the brake is 0.55 x 0.01 / 0.035, about 0.157: a remaining 2.5 is far and 0.1 is
  // close. Turning backwards from 0.5 to 0.6 has to go the long way, about 6.18. At speed 0.05 the
  // brake is about 0.039, so a remaining 0.045 is beyond it but still under one frame's turn and
  // ends the approach, while 0.06 does not.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC4, k.state);
    t.j.f.set_f32(G + 0xE0, k.speed);
    t.j.f.set_f32(G + 0xD4, k.target);
    t.j.f.set_f32(G + 0xD8, k.angle);
    t.run();
    EXPECT_EQ(t.j.s16(G + 0xC4), i16(k.after));
    // Neither change of state draws a number: the timer that settling counts down was already set
    // when the spin-up ended.
    EXPECT_EQ(t.j.count(jf::kRandi), 0u);
  }
}

TEST(JungleCaptureProcess, CoastWithTheSpeedAtRestAsserts) {
  // The speed is compared with the rest constant in guest memory, not with a literal zero, so
  // 0.03125 must assert as well once it is the rest value.
  for (const f32 rest : {0.0f, 0.03125f}) {
    SCOPED_TRACE(rest);
    Frame t(rest);
    t.j.f.set_u16(G + 0xC4, 2);
    t.j.f.set_f32(G + 0xE0, rest);
    EXPECT_THROW(t.run(), jf::Assertion);
    const auto a = t.j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kFileName);
    EXPECT_EQ(a[0].arg(4), 505u);
    EXPECT_EQ(a[0].arg(5), jf::kFalseText);
    EXPECT_EQ(a[0].lr, 0x801D5834u);
  }
}

// In state 0 the speed loses one step per frame until less than a step is left; then it becomes
// zero and the angle jumps to the target. The timer runs down during braking as well. Once the
// speed is at rest and the timer has run out, a direction and a duration are drawn and state 1
// begins.
TEST(JungleCaptureProcess, SettleBrakesSnapsAndStartsTheSpinUp) {
  struct Case {
    const char* what;
    f32 speed;
    u16 timer;
    f32 lo, hi;
    std::vector<u32> answers;
    bool snapped;
    f64 speed_after;
    u16 state_after, timer_after;
    u32 direction_draw;  // 0: no spin-up
    u32 range_lr;        // 0: no draw
  };
  // The step is rounded to single before use, as fmuls does, so the expected speeds match to the
  // last bit.
  const f64 a = ppc::fmuls(kUnit, 2.0f);
  // The timer is tested after the decrement: 1 becomes 0 and keeps settling, 0 becomes -1 and
  // starts the spin-up. 0x8000 wraps to 0x7FFF, which is positive, so it keeps settling too.
  // Bounds are truncated first: 10.7 and 30.2 become 10 and 30, and a draw of 6 gives 16 in either
  // order. A speed of exactly one step is subtracted to zero without the snap.
  const Case cases[] = {
      {"braking forward", 0.5f, 5, 0, 0, {}, false, ppc::fsubs(0.5f, a), 0, 4, 0, 0},
      {"braking backward", -0.5f, 5, 0, 0, {}, false, ppc::fadds(-0.5f, a), 0, 4, 0, 0},
      {"stops within one step", 0.02f, 5, 0, 0, {}, true, 0.0, 0, 4, 0, 0},
      {"stops within one step backward", -0.02f, 5, 0, 0, {}, true, 0.0, 0, 4, 0, 0},
      {"exactly one step is subtracted", f32(a), 5, 0, 0, {}, false, ppc::fsubs(f32(a), a), 0, 4, 0, 0},
      {"at rest nothing changes", 0.0f, 0x8000, 0, 0, {}, false, 0.0, 0, 0x7FFF, 0, 0},
      {"timer at one keeps settling", 0.0f, 1, 0, 0, {}, false, 0.0, 0, 0, 0, 0},
      {"timer at zero starts the spin-up", 0.0f, 0, 10.7f, 30.2f, {1, 6}, false, 0.0, 1, 16, 1, 0x801D59C0},
      {"spin-up backwards, bounds reversed", 0.0f, 0xFFFF, 30.2f, 10.7f, {0, 6}, false, 0.0, 1, 16, 1, 0x801D59E4},
      {"equal bounds draw once", 0.0f, 0xFFFF, 9.5f, 9.9f, {0}, false, 0.0, 1, 9, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC4, 0);
    t.j.f.set_f32(G + 0xE0, k.speed);
    // Target and angle are far apart, so a snap cannot be mistaken for an ordinary turn.
    t.j.f.set_f32(G + 0xD4, 2.5f);
    t.j.f.set_f32(G + 0xD8, 0.75f);
    // A marker value: if no spin-up starts, the acceleration must still be 9.0 afterwards.
    t.j.f.set_f32(G + 0xDC, 9.0f);
    t.j.f.set_u16(G + 0xCC, k.timer);
    t.j.f.set_f32(jf::kParams + 0x3C, k.lo);
    t.j.f.set_f32(jf::kParams + 0x40, k.hi);
    t.j.randi = {k.answers.begin(), k.answers.end()};
    t.run();
    EXPECT_EQ(t.j.w(G + 0xE0), jf::stored(k.speed_after));
    // The angle snaps to the target before the frame's turn is added.
    const f64 angle = k.snapped ? 2.5 : 0.75;
    EXPECT_EQ(t.j.w(G + 0xD8), jf::stored(ppc::fadds(angle, k.speed_after)));
    EXPECT_EQ(t.j.s16(G + 0xC4), i16(k.state_after));
    // The cast to u16 compares the timer's bits, so 0xFFFF and 0x7FFF can be written in the table
    // as they are stored.
    EXPECT_EQ(u16(t.j.s16(G + 0xCC)), k.timer_after);
    const auto draws = t.j.calls(jf::kRandi);
    if (!k.direction_draw) {
      EXPECT_TRUE(draws.empty());
      EXPECT_EQ(t.j.fl(G + 0xDC), 9.0f);
      continue;
    }
    ASSERT_GE(draws.size(), 1u);
    // The first draw has two outcomes and picks the direction: 0 gives a negative acceleration, 1
    // a positive one.
    EXPECT_EQ(draws[0].arg(3), 2u);
    EXPECT_EQ(draws[0].lr, 0x801D5944u);
    const f64 acc = ppc::fmuls(kUnit, 2.0f);
    EXPECT_EQ(t.j.w(G + 0xDC), jf::stored(k.answers[0] == 0 ? -acc : acc));
    // 9.5 and 9.9 both truncate to 9, so there is no range left and the second draw must not
    // happen. The two orders of the bounds draw from different call sites, hence the separate
    // return addresses.
    ASSERT_EQ(draws.size(), k.range_lr ? 2u : 1u);
    if (k.range_lr) {
      EXPECT_EQ(draws[1].arg(3), 20u);
      EXPECT_EQ(draws[1].lr, k.range_lr);
    }
  }
}

// In state 1 the acceleration is added and the speed is held within plus or minus the top speed.
// When the timer runs out, the next settling time is drawn first, then a new target direction is
// asked for, and state 2 begins.
TEST(JungleCaptureProcess, SpinUpAcceleratesClampsAndStartsTheCoast) {
  struct Case {
    const char* what;
    f32 speed, acc;
    u16 timer;
    f32 lo, hi;
    f64 speed_after;
    u16 state_after, timer_after;
    u32 range_lr;  // 0: no coast
  };
  const f64 top = ppc::fmuls(kUnit, 5.0f);
  // Here the timer is tested before the decrement, unlike in settling: 0 runs on and becomes
  // 0xFFFF, while 0x8000 counts as negative and ends the spin-up. 0.08 + 0.02 = 0.1 is cut to
  // 0.0875. 40.5 and 20.5 become 40 and 20, so a draw of 6 from 20 gives 26.
  const Case cases[] = {
      {"accelerating", 0.01f, 0.02f, 3, 0, 0, ppc::fadds(0.01f, 0.02f), 1, 2, 0},
      {"clamped at the top", 0.08f, 0.02f, 3, 0, 0, top, 1, 2, 0},
      {"clamped at the bottom", -0.08f, -0.02f, 3, 0, 0, -top, 1, 2, 0},
      {"timer at zero runs on", 0.01f, 0.0f, 0, 0, 0, 0.01f, 1, 0xFFFF, 0},
      {"timer at 0x8000 ends", 0.01f, 0.0f, 0x8000, 40.5f, 20.5f, 0.01f, 2, 26, 0x801D5AC8},
      {"timer below zero ends", 0.01f, 0.0f, 0xFFFF, 20.5f, 40.5f, 0.01f, 2, 26, 0x801D5AA4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC4, 1);
    t.j.f.set_f32(G + 0xE0, k.speed);
    t.j.f.set_f32(G + 0xDC, k.acc);
    // A marker for the target, which has to survive the frames that do not end the spin-up.
    t.j.f.set_f32(G + 0xD4, 0.125f);
    t.j.f.set_u16(G + 0xCC, k.timer);
    t.j.f.set_f32(jf::kParams + 0x2C, k.lo);
    t.j.f.set_f32(jf::kParams + 0x30, k.hi);
    t.j.randi = {6};
    t.run();
    EXPECT_EQ(t.j.w(G + 0xE0), jf::stored(k.speed_after));
    EXPECT_EQ(t.j.s16(G + 0xC4), i16(k.state_after));
    EXPECT_EQ(u16(t.j.s16(G + 0xCC)), k.timer_after);
    if (!k.range_lr) {
      EXPECT_EQ(t.j.count(jf::kDirection), 0u);
      EXPECT_EQ(t.j.fl(G + 0xD4), 0.125f);
      continue;
    }
    const auto draws = t.j.calls(jf::kRandi);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arg(3), 20u);
    EXPECT_EQ(draws[0].lr, k.range_lr);
    ASSERT_EQ(t.j.count(jf::kDirection), 1u);
    EXPECT_EQ(t.lr_of(jf::kDirection), 0x801D5AE0u);
    EXPECT_EQ(t.j.order({jf::kRandi, jf::kDirection}), (std::vector<u32>{jf::kRandi, jf::kDirection}));
    // The direction's answer becomes the target as it is: a negative angle is stored without being
    // wrapped.
    EXPECT_EQ(t.j.w(G + 0xD4), jf::stored(-1.5707963705062866));
  }
}

// The rate waits low (0), rises (1), waits high (2) and falls (3). The timer runs only in the two
// waiting states; the two moving states leave it alone until they reach their limit and set it for
// the wait that follows.
TEST(JungleCaptureProcess, RateMachine) {
  struct Case {
    const char* what;
    u16 state, timer;
    f32 rate;
    u32 lo, hi;
    u16 state_after, timer_after;
    f64 rate_after;
    u32 draw_n, draw_lr;
  };
  // The waits test the timer before the decrement, so 0 still holds and 0x8000 ends. Rising from
  // 1.375 by 0.25 would pass 1.5 and is held there, and 100 plus a draw of 6 gives a timer of 106.
  // Falling from 0.125 is held at 0. Equal bounds skip the draw, and just the low half of
  // 0x80000005 fits the timer, leaving 5.
  const Case cases[] = {
      {"low holding", 0, 0, 0.0f, 0, 0, 0, 0xFFFF, 0.0, 0, 0},
      {"low ends below zero", 0, 0x8000, 0.0f, 0, 0, 1, 0x7FFF, 0.0, 0, 0},
      {"rising", 1, 4, 1.0f, 0, 0, 1, 4, 1.25, 0, 0},
      {"rising reaches the top", 1, 4, 1.375f, 100, 140, 2, 106, 1.5, 40, 0x801D5C78},
      {"rising top, bounds reversed", 1, 4, 1.375f, 140, 100, 2, 106, 1.5, 40, 0x801D5C98},
      {"rising top, equal bounds", 1, 4, 1.375f, 0x80000005, 0x80000005, 2, 5, 1.5, 0, 0},
      {"high holding", 2, 3, 1.5f, 0, 0, 2, 2, 1.5, 0, 0},
      {"high ends", 2, 0xFFFF, 1.5f, 0, 0, 3, 0xFFFE, 1.5, 0, 0},
      {"falling", 3, 9, 1.0f, 0, 0, 3, 9, 0.75, 0, 0},
      {"falling reaches the floor", 3, 9, 0.125f, 50, 70, 0, 56, 0.0, 20, 0x801D5D20},
      {"falling floor, bounds reversed", 3, 9, 0.125f, 70, 50, 0, 56, 0.0, 20, 0x801D5D40},
      {"no such state", 9, 9, 0.8f, 0, 0, 9, 9, 0.8f, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC8, k.state);
    t.j.f.set_u16(G + 0xCE, k.timer);
    t.j.f.set_f32(G + 0xE8, k.rate);
    // Reaching the top draws the high wait from +0x64 and +0x68, reaching the floor draws the low
    // wait from +0x54 and +0x58. Planting the bounds in the wrong pair would make the draw's range
    // come out wrong.
    const u32 lo_off = k.state == 1 ? 0x64 : 0x54;
    t.j.f.set_u32(jf::kParams + lo_off, k.lo);
    t.j.f.set_u32(jf::kParams + lo_off + 4, k.hi);
    t.j.randi = {6};
    t.run();
    EXPECT_EQ(t.j.s16(G + 0xC8), i16(k.state_after));
    EXPECT_EQ(u16(t.j.s16(G + 0xCE)), k.timer_after);
    EXPECT_EQ(t.j.w(G + 0xE8), jf::stored(k.rate_after));
    // The animation call gets the rate as updated in this frame, not the one the frame began with.
    EXPECT_EQ(t.j.calls(jf::kAnimRate)[0].farg(1), f64(jf::single(jf::stored(k.rate_after))));
    const auto draws = t.j.calls(jf::kRandi);
    ASSERT_EQ(draws.size(), k.draw_n ? 1u : 0u);
    if (k.draw_n) {
      EXPECT_EQ(draws[0].arg(3), k.draw_n);
      EXPECT_EQ(draws[0].lr, k.draw_lr);
    }
  }
}

// In state 0 an item found by the search is settled, a hold time is drawn, and the item is kept in
// the record. With nothing found the state stays 0 and no random number is used.
TEST(JungleCaptureProcess, WaitingTakesInASnerkItem) {
  for (const bool found : {false, true}) {
    SCOPED_TRACE(found);
    Frame t;
    t.j.f.set_u16(G + 0xC6, 0);
    // These bounds make rounding decide the result. The spread of about 1349.84 times the draw is
    // just under 1064. Rounded to single on its own it becomes 1064 and the timer would be 1;
    // added to -1063 in one fused step it stays below 1 and truncates to 0.
    t.j.f.set_f32(jf::kParams + 0x20, -1063.0f);
    t.j.f.set_f32(jf::kParams + 0x24, 286.8382568359375f);
    t.j.randf = {std::bit_cast<f32>(0x3F49CA44u)};  // the fused form truncates to 0
    // A marker, so the stored 0 can be told from a timer that was not written.
    t.j.f.set_u16(G + 0xCA, 0x5555);
    t.j.f.stub(jf::kItemSearch, [&](rt::Cpu& c) { c.regs.gpr[3] = found ? kHeld : 0; });
    const auto log = t.run();
    const auto search = t.j.calls(jf::kItemSearch);
    ASSERT_EQ(search.size(), 1u);
    EXPECT_EQ(search[0].arg(3), jf::kGObj);
    EXPECT_EQ(search[0].lr, 0x801D5DA4u);
    if (!found) {
      EXPECT_EQ(t.j.s16(G + 0xC6), 0);
      EXPECT_EQ(t.j.count(jf::kSnerkSettle), 0u);
      EXPECT_EQ(t.j.count(jf::kRandf), 0u);
      continue;
    }
    const auto settle = t.j.calls(jf::kSnerkSettle);
    ASSERT_EQ(settle.size(), 1u);
    EXPECT_EQ(settle[0].arg(3), kHeld);
    EXPECT_EQ(settle[0].lr, 0x801D5DB4u);
    EXPECT_EQ(t.lr_of(jf::kRandf), 0x801D5DB8u);
    std::vector<std::string> tail;
    // Keeps the stores to the state and timer halfwords and to the held slot, in the order they
    // were made: timer, then object, then state last.
    for (const std::string& s : jf::record_stores(log))
      if (s.rfind("806001C", 0) == 0 || s.rfind("806001D0", 0) == 0) tail.push_back(s);
    EXPECT_EQ(tail, (std::vector<std::string>{"806001CA: 0000", "806001D0: 80690000", "806001C6: 0001"}));
    const auto sound = t.j.calls(jf::kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), G);
    EXPECT_EQ(sound[0].arg(4), 0u);
    EXPECT_EQ(sound[0].arg(5), 297u);
    EXPECT_EQ(sound[0].lr, 0x801D5DF8u);
    const auto material = t.j.calls(jf::kMaterial);
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].arg(3), jf::kGObj);
    // The word planted at +0x84 of the parameters is passed on unchanged, top bit included.
    EXPECT_EQ(material[0].arg(4), 0x80000023u);
    EXPECT_EQ(material[0].arg(5), 0u);
    EXPECT_EQ(material[0].lr, 0x801D5E0Cu);
    EXPECT_EQ(t.j.order({jf::kSnerkSettle, jf::kRandf, jf::kSound, jf::kMaterial}),
              (std::vector<u32>{jf::kSnerkSettle, jf::kRandf, jf::kSound, jf::kMaterial}));
  }
}

TEST(JungleCaptureProcess, HoldingCountsDownThenLaunches) {
  struct Case {
    const char* what;
    u32 held;
    u16 timer;
    u16 state_after, timer_after;
    bool launched;
  };
  // The timer is tested before the decrement: 0 still holds and becomes 0xFFFF, and a negative
  // value launches in the same frame, going from state 1 through the launch to 3. With an empty
  // held slot the state falls back to 0 and the timer is not touched.
  const Case cases[] = {
      {"nothing held", 0, 5, 0, 5, false},
      {"counting", kHeld, 5, 1, 4, false},
      {"at zero still holds", kHeld, 0, 1, 0xFFFF, false},
      {"below zero launches", kHeld, 0xFFFF, 3, 0xFFFE, true},
      {"0x8000 launches", kHeld, 0x8000, 3, 0x7FFF, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC6, 1);
    t.j.f.set_u32(G + 0xD0, k.held);
    t.j.f.set_u16(G + 0xCA, k.timer);
    t.j.f.set_u8(kHeld + 2, 8);
    t.run();
    EXPECT_EQ(t.j.s16(G + 0xC6), i16(k.state_after));
    EXPECT_EQ(u16(t.j.s16(G + 0xCA)), k.timer_after);
    EXPECT_EQ(t.j.count(jf::kFighterLaunch), k.launched ? 1u : 0u);
    // The launch does not clear the held slot; the state alone says that the object is gone.
    EXPECT_EQ(t.j.w(G + 0xD0), k.held);
  }
}

// State 2 adds the launch offset to the current angle, brings the sum back within one period,
// converts it with the launch unit and picks the launch call by the class byte of the held object.
TEST(JungleCaptureProcess, LaunchBuildsTheDescriptorAndLaunchesByClass) {
  struct Case {
    const char* what;
    u8 cls;
    f32 angle;
  };
  // 1.25 + 0.5 = 1.75 gives about 100.27. 1.25 - 2.0 = -0.75 is below zero, so a period is added:
  // about 5.53, or 317.03. 1.25 + 5.5 = 6.75 is above the period, so one is taken off: about
  // 0.467, or 26.75.
  const Case cases[] = {
      {"a fighter", 8, 0.5f},
      {"an item", 9, 0.5f},
      {"neither", 4, 0.5f},
      {"direction below the rest", 8, -2.0f},
      {"direction above the period", 9, 5.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame t;
    t.j.f.set_u16(G + 0xC6, 2);
    t.j.f.set_u32(G + 0xD0, kHeld);
    t.j.f.set_u8(kHeld + 2, k.cls);
    t.j.f.set_f32(G + 0xD8, k.angle);
    // With no speed the frame's turn leaves the angle as set, so the launch works from k.angle.
    t.j.f.set_f32(G + 0xE0, 0.0f);
    std::vector<u32> descriptor, position;
    for (const u32 target : {jf::kFighterLaunch, jf::kSnerkLaunch}) {
      // Descriptor and position lie in the process's stack frame, so they are read while the call
      // is running.
      t.j.f.stub(target, [&](rt::Cpu& c) {
        for (u32 i = 0; i < 9; ++i) descriptor.push_back(rt::read32(c, c.regs.gpr[5] + 4 * i));
        for (u32 i = 0; i < 3; ++i) position.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      });
    }
    t.run();
    // The expected value is rounded to single after every step, since rounding once at the end
    // could differ in the last bit.
    f64 a = ppc::frsp(kOffsetValue + f64(k.angle));
    if (a < 0.0) {
      a = ppc::frsp(a + kPeriodValue);
    } else if (a > kPeriodValue) {
      a = ppc::frsp(a - kPeriodValue);
    }
    a = ppc::fmuls(kLaunchScale, a);
    const u32 target = k.cls == 8 ? jf::kFighterLaunch : k.cls == 9 ? jf::kSnerkLaunch : 0;
    EXPECT_EQ(t.j.count(jf::kFighterLaunch), k.cls == 8 ? 1u : 0u);
    EXPECT_EQ(t.j.count(jf::kSnerkLaunch), k.cls == 9 ? 1u : 0u);
    if (target) {
      const auto call = t.j.calls(target)[0];
      EXPECT_EQ(call.arg(3), kHeld);
      EXPECT_EQ(call.arg(4), t.frame + 56);
      EXPECT_EQ(call.arg(5), t.frame + 16);
      EXPECT_EQ(jf::stored(call.farg(1)), jf::stored(a));
      EXPECT_EQ(call.lr, k.cls == 8 ? 0x801D5F34u : 0x801D5F4Cu);
      // The first word is 1, the next six come from the parameters at +0x6C, and the last two are
      // the template's own words 7 and 8.
      const std::vector<u32> expected = {1,          0xB0000000, 0xB0000001, 0xB0000002, 0xB0000003,
                                         0xB0000004, 0xB0000005, 0xA0000007, 0xA0000008};
      EXPECT_EQ(descriptor, expected);
      EXPECT_EQ(position, (std::vector<u32>{jf::bits(10.0f), jf::bits(11.0f), jf::bits(12.0f)}));
    }
    // State, sound and material end are checked for class 4 as well: an object that is neither
    // fighter nor item gets no launch call, but the capture still finishes.
    EXPECT_EQ(t.j.s16(G + 0xC6), 3);
    const auto sound = t.j.calls(jf::kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), G);
    EXPECT_EQ(sound[0].arg(5), 298u);
    EXPECT_EQ(sound[0].lr, 0x801D5F64u);
    const auto end = t.j.calls(jf::kMaterialEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].arg(3), jf::kGObj);
    EXPECT_EQ(end[0].lr, 0x801D5F6Cu);
    EXPECT_EQ(t.j.w(G + 0xD0), kHeld);
  }
}

// State 3 goes back to 0 once the search finds nothing. Until then it stays, so an item that has
// just been launched and is still within reach is not taken straight back in.
TEST(JungleCaptureProcess, LaunchedWaitsForNoSnerkWithinReach) {
  for (const bool near : {false, true}) {
    SCOPED_TRACE(near);
    Frame t;
    t.j.f.set_u16(G + 0xC6, 3);
    t.j.f.stub(jf::kItemSearch, [&](rt::Cpu& c) { c.regs.gpr[3] = near ? kHeld : 0; });
    t.run();
    EXPECT_EQ(t.j.s16(G + 0xC6), near ? 3 : 0);
    ASSERT_EQ(t.j.count(jf::kItemSearch), 1u);
    EXPECT_EQ(t.lr_of(jf::kItemSearch), 0x801D5F78u);
    // The search in this state just tests for presence: an item that is found is not settled, and
    // going back to 0 does not start a second search in the same frame.
    EXPECT_EQ(t.j.count(jf::kSnerkSettle), 0u);
  }
}

}  // namespace
}  // namespace grmobrath_capture_process_test
}  // namespace korv::game::stage_grmobrath_capture_process_test
