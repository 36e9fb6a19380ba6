// The sprugg stage's rotating platform: its on-init, the per-frame spin (the
// random hold from bounds in either order, the turn, the decay and its end,
// the spin animation) and the trigger that the lurker's strike calls.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ppc/fp.h"
#include "stage_sprugg_fixture.h"

namespace korv::game::stage_sprugg_fixture {
namespace stage_sprugg_platform_test {
namespace {

using stage_stores::byte_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// NaN is unequal to zero, so the platform takes it for a direction: it starts a pending spin and
// makes the trigger refuse.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The joint the step turns: kPart is asked for index 0, and the angle at +0x24 of this joint is
// what the tests watch.
constexpr u32 kTurning = part(0);

// Runs the platform's on-init, step and trigger on guest memory. Planted calls lie four bytes
// apart, so the return offset is four times the call's place in its list counted from one; the
// fifth and sixth calls, the two draws, return at 20 and 24. The step and the trigger share the
// fields at +0xC8 to +0xD0 of model 3: the trigger fills them, the step uses them up and clears
// them, and a cleared direction lets the trigger work again.
struct SpruggPlatform : SpruggStage {
  SpruggPlatform() {
    f.stub(kFrameEnd);
    // The step's calls in the order of its steps: the turn, the start of a
    // spin (a draw for each order of the bounds), the spin animation's end.
    plant_calls(f, kPlatformStep,
                {kPart, kAssert, kDirty, kQuake, kRandi, kRandi, kAnimFrom, kSound, kAnimEnded, kAnimFrom, kListStep,
                 kUpdateColl, kFrameEnd});
    plant_calls(f, kTrigger, {kMapGObj, kWorld, kOsReport, kSound, kQuake});
    // Three different values, so that a swapped or missing component of the copied vector shows.
    f.set_f32(kShakeVector, 1.5f);
    f.set_f32(kShakeVector + 4, -2.25f);
    f.set_f32(kShakeVector + 8, 3.0f);
  }
  // Sets the whole spin state at once. By default the animation flag at +0xC5 is off, which keeps
  // the question about the animation's end out of the recorded calls.
  void platform(u8 state, f32 dir, f32 speed, f32 decel, u32 hold, u8 anim_on = 0) {
    f.set_u8(ground(3) + 0xC4, state);
    f.set_u8(ground(3) + 0xC5, anim_on);
    f.set_f32(ground(3) + 0xC8, dir);
    f.set_f32(ground(3) + 0xCC, speed);
    f.set_f32(ground(3) + 0xD0, decel);
    f.set_u32(ground(3) + 0xD4, hold);
  }
  // The tail every frame runs, whatever the spin does.
  void expect_frame_tail() {
    const std::vector<u32> t = targets();
    // Guards the iterator arithmetic below, which needs at least three calls. A failure here
    // returns from this helper only, and the calling test goes on.
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ((std::vector<u32>(t.end() - 3, t.end())), (std::vector<u32>{kListStep, kUpdateColl, kFrameEnd}));
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), gobj(3));
    EXPECT_EQ(f.calls_to(kFrameEnd).at(0).arg(3), gobj(3));
    EXPECT_EQ(t.front(), kPart);
    EXPECT_EQ(f.calls_to(kPart).at(0).arg(3), gobj(3));
    EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 0u);
  }
};

TEST_F(SpruggPlatform, OnInitBindsTheCollisionClearsTheSpinAndStartsTheAnimations) {
  // Nonzero values everywhere, so that cleared fields stand out from those left alone. The
  // animation flag and the hold keep theirs, and the hold is drawn anew when a spin starts.
  platform(7, 1.0f, 2.0f, 3.0f, 0x55555555, 0x66);
  const auto stores = outside_stack(run(kPlatformInit, {gobj(3)}));
  EXPECT_EQ(stores, (std::vector<std::string>{byte_store(ground(3) + 0xC4, 0), word_store(ground(3) + 0xC8, 0),
                                              word_store(ground(3) + 0xCC, 0), word_store(ground(3) + 0xD0, 0)}));
  EXPECT_EQ(byte(ground(3) + 0xC5), 0x66);
  EXPECT_EQ(word(ground(3) + 0xD4), 0x55555555u);
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAnim, kAnimFrom}));
  const auto coll = f.calls_to(kInitColl).at(0);
  EXPECT_EQ(coll.arg(3), root(3));
  EXPECT_EQ(coll.arg(4), map_index(3));
  const auto anim = f.calls_to(kAnim).at(0);
  EXPECT_EQ(anim.arg(3), gobj(3));
  EXPECT_EQ(anim.arg(4), map_index(3));
  EXPECT_EQ(anim.arg(5), 0u);
  const auto from = f.calls_to(kAnimFrom).at(0);
  EXPECT_EQ(from.arg(3), gobj(3));
  EXPECT_EQ(from.arg(4), 13u);
  EXPECT_EQ(from.arg(5), 7u);
  EXPECT_EQ(from.arg(6), 2u);
  EXPECT_EQ(from.farg(1), 0.0);
  EXPECT_EQ(from.farg(2), 1.0);
}

TEST_F(SpruggPlatform, APendingSpinDrawsItsHoldFromTheBoundsInEitherOrder) {
  struct Case {
    f32 dir;
    u32 a, b;      // spin_hold_a, spin_hold_b
    int draw_arg;  // -1: no draw
    u32 site;      // return offset of the draw
    u32 hold;      // with the draw answering 3
  };
  // The bounds are signed and the draw is added to the lower one: 5 and 9 give 5 + 3 = 8, and -3
  // and 2 draw from a span of 5 and give -3 + 3 = 0. The order of the bounds decides which of the
  // two draw sites is used. The direction is tested as a float here, so 0.25 already counts as
  // pending.
  const Case cases[] = {
      {1.0f, 5, 9, 4, 20, 8},                       // b above a: a + draw(b - a)
      {-1.0f, 9, 5, 4, 24, 8},                      // b below a: b + draw(a - b)
      {1.0f, 7, 7, -1, 0, 7},                       // equal: no draw
      {kNaN, 0xFFFFFFFD, 2, 5, 20, 0},              // signed: -3 + 3
      {0.25f, 2, 0xFFFFFFFD, 5, 24, 0},             // -3 + 3
  };
  for (u32 n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    f.clear_calls();
    draws = {3};
    f.set_u32(kParams + 0x00, c.a);
    f.set_u32(kParams + 0x04, c.b);
    f.set_f32(kTurning + 0x24, 0.5f);
    platform(0, c.dir, 4.0f, 1.0f, 0);
    run(kPlatformStep, {gobj(3)});
    SCOPED_TRACE(n);
    expect_frame_tail();
    EXPECT_EQ(word(ground(3) + 0xD4), c.hold);
    EXPECT_EQ(byte(ground(3) + 0xC4), 1u);
    EXPECT_EQ(byte(ground(3) + 0xC5), 1u);
    if (c.draw_arg < 0) {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
    } else {
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{u32(c.draw_arg)}));
      EXPECT_EQ(testing::return_offsets(f, kPlatformStep, kRandi), (std::vector<u32>{c.site}));
    }
    // The third of these numbers is 1 when a spin starts and 0 when its animation has ended; that
    // tells the two uses of kAnimFrom apart along with their sites.
    const auto from = f.calls_to(kAnimFrom).at(0);
    EXPECT_EQ(from.arg(4), 18u);
    EXPECT_EQ(from.arg(5), 7u);
    EXPECT_EQ(from.arg(6), 1u);
    EXPECT_EQ(from.farg(1), 0.0);
    EXPECT_EQ(from.farg(2), 1.0);
    EXPECT_EQ(testing::return_offsets(f, kPlatformStep, kAnimFrom), (std::vector<u32>{28}));
    EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{420007}));
    // The spin animation is asked about in the same frame; the joint does not turn yet.
    EXPECT_EQ(f.calls_to(kAnimEnded).size(), 1u);
    EXPECT_EQ(single(kTurning + 0x24), 0.5f);
    EXPECT_TRUE(f.calls_to(kQuake).empty());
  }
}

TEST_F(SpruggPlatform, AnIdlePlatformWithoutDirectionOrAnotherStateOnlyRunsTheTail) {
  struct Case {
    u8 state;
    f32 dir;
  };
  // -0.0 counts as no direction. States 2 and 0xFF ignore a direction that would start a spin in
  // state 0, and the hold of 6 is not counted down.
  for (const Case& c : {Case{0, 0.0f}, Case{0, -0.0f}, Case{2, 1.0f}, Case{0xFF, -1.0f}}) {
    f.clear_calls();
    platform(c.state, c.dir, 4.0f, 1.0f, 6);
    const auto stores = outside_stack(run(kPlatformStep, {gobj(3)}));
    SCOPED_TRACE(int(c.state));
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(targets(), (std::vector<u32>{kPart, kListStep, kUpdateColl, kFrameEnd}));
  }
}

TEST_F(SpruggPlatform, HoldingTurnsTheJointByTheFullSpeedWithALightShake) {
  struct Case {
    f32 speed;
    u32 flags;
    u32 marks;
  };
  // The flags follow the dirty rule: 0x40 prevents the mark unless 0x00800000 is also set, and
  // 0x02000000 prevents it. The angle changes in either case.
  for (const Case& c : {Case{4.0f, 0, 1}, Case{-7.25f, 0x40, 0}, Case{0.75f, 0x00800040, 1}, Case{2.0f, 0x02000000, 0}}) {
    f.clear_calls();
    platform(1, 1.0f, c.speed, 0.5f, 3);
    f.set_f32(kTurning + 0x24, 0.75f);
    f.set_u32(kTurning + 0x14, c.flags);
    run(kPlatformStep, {gobj(3)});
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(word(ground(3) + 0xD4), 2u);
    EXPECT_EQ(single(ground(3) + 0xCC), c.speed);
    // The speed is in degrees per frame and the angle in radians. The comparison is exact, so the
    // grouping matters: multiplying the speed by pi before dividing could round differently.
    const f32 step = (3.1415927f / 180.0f) * c.speed;
    EXPECT_EQ(single(kTurning + 0x24), 0.75f + step);
    EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>(c.marks, kTurning));
    const auto q = f.calls_to(kQuake).at(0);
    EXPECT_EQ(q.arg(3), 1u);
    EXPECT_EQ(single(q.arg(4)), 1.5f);
    EXPECT_EQ(single(q.arg(4) + 4), -2.25f);
    EXPECT_EQ(single(q.arg(4) + 8), 3.0f);
    // The quake receives a copy on the step's own stack, not the address of the shared vector.
    EXPECT_EQ(q.arg(4), q.sp + 0x10);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    expect_frame_tail();
  }
}

TEST_F(SpruggPlatform, ADecelerationAboveTheSpeedEndsTheSpinEvenDuringTheHold) {
  // The speed 0.3 is below the deceleration 0.5, so the spin ends although two frames of hold
  // remain. During the hold nothing is subtracted, but the comparison is still made.
  platform(1, 1.0f, 0.3f, 0.5f, 3);
  run(kPlatformStep, {gobj(3)});
  EXPECT_EQ(word(ground(3) + 0xD4), 2u);
  EXPECT_EQ(byte(ground(3) + 0xC4), 0u);
  EXPECT_EQ(single(ground(3) + 0xCC), 0.0f);
  EXPECT_TRUE(f.calls_to(kQuake).empty());
}

TEST_F(SpruggPlatform, DecayTakesTheDecelerationOffAndEndsOnceItExceedsTheSpeed) {
  struct Case {
    f32 speed, decel;
    bool ends;
    f32 turned;  // the speed the joint turned by
  };
  // The deceleration comes off first and the magnitudes are compared afterwards: 1.5 - 1.0 leaves
  // 0.5, below 1.0, and ends the spin, while -4.0 becomes -3.0 and goes on. The comparison is
  // strict, so 0.0 against 0.0 does not end. In the last row the signs differ, the speed grows to
  // -0.75 and the spin continues.
  const Case cases[] = {
      {1.5f, 1.0f, true, 0},       {1.0f, 1.0f, true, 0},    {5.0f, 1.0f, false, 4.0f},
      {-4.0f, -1.0f, false, -3.0f}, {-1.5f, -1.0f, true, 0}, {0.0f, 0.0f, false, 0.0f},
      {-0.5f, 0.25f, false, -0.75f},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    platform(1, -1.0f, c.speed, c.decel, 0);
    f.set_f32(kTurning + 0x24, 0.0f);
    const auto stores = outside_stack(run(kPlatformStep, {gobj(3)}));
    SCOPED_TRACE(::testing::PrintToString(c.speed) + " " + ::testing::PrintToString(c.decel));
    const f32 speed = c.speed - c.decel;
    if (c.ends) {
      // The reduced speed is stored before the end is decided, then cleared with the rest.
      // Clearing the direction is what allows the next trigger.
      EXPECT_EQ(stores, (std::vector<std::string>{word_store(ground(3) + 0xCC, bits(speed)),
                                                  word_store(ground(3) + 0xD0, 0), word_store(ground(3) + 0xCC, 0),
                                                  word_store(ground(3) + 0xC8, 0), byte_store(ground(3) + 0xC4, 0)}));
      EXPECT_TRUE(f.calls_to(kQuake).empty());
      EXPECT_TRUE(f.calls_to(kDirty).empty());
    } else {
      EXPECT_EQ(single(ground(3) + 0xCC), speed);
      // The joint turns by the speed already reduced in this frame, not by the one the frame began
      // with.
      EXPECT_EQ(single(kTurning + 0x24), (3.1415927f / 180.0f) * c.turned);
      EXPECT_EQ(byte(ground(3) + 0xC4), 1u);
      EXPECT_EQ(f.calls_to(kQuake).size(), 1u);
    }
    EXPECT_EQ(word(ground(3) + 0xD4), 0u);
    expect_frame_tail();
  }
}

TEST_F(SpruggPlatform, TheSpinAnimationGoesBackToZeroWhenItEnds) {
  for (const u32 ended : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    anim_ended = ended;
    // State 2 does no spin work, so the end of the animation is seen to be handled by its flag
    // alone, whatever the state.
    platform(2, 0.0f, 0.0f, 0.0f, 0, 1);
    run(kPlatformStep, {gobj(3)});
    const auto asked = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ(asked.arg(3), gobj(3));
    EXPECT_EQ(asked.arg(4), 18u);
    EXPECT_EQ(asked.arg(5), 7u);
    EXPECT_EQ(byte(ground(3) + 0xC5), ended ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kAnimFrom).size(), ended ? 1u : 0u);
    if (!ended) continue;
    const auto from = f.calls_to(kAnimFrom).at(0);
    EXPECT_EQ(from.arg(3), gobj(3));
    EXPECT_EQ(from.arg(4), 18u);
    EXPECT_EQ(from.arg(5), 7u);
    EXPECT_EQ(from.arg(6), 0u);
    EXPECT_EQ(from.farg(1), 0.0);
    EXPECT_EQ(from.farg(2), 1.0);
    EXPECT_EQ(testing::return_offsets(f, kPlatformStep, kAnimFrom), (std::vector<u32>{40}));
  }
}

TEST_F(SpruggPlatform, ASpinWithoutTurningJointAssertsBeforeTheTurn) {
  no_part = 0;
  // With hold left and a speed above the deceleration, the spin does not end first and the step
  // gets as far as the joint.
  platform(1, 1.0f, 4.0f, 1.0f, 2);
  EXPECT_THROW(run(kPlatformStep, {gobj(3)}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 1053u);
  EXPECT_EQ(a.arg(5), kJointText);
  EXPECT_TRUE(f.calls_to(kQuake).empty());
}

TEST_F(SpruggPlatform, TriggerIsRefusedWhileASpinIsPendingOrRunning) {
  // The direction is compared with zero exactly, without a tolerance, so even 1e-30 refuses. A
  // refusal stores nothing and makes no call beyond looking up model 3.
  for (const f32 dir : {1.0f, -1.0f, kNaN, 1e-30f}) {
    f.clear_calls();
    f.set_f32(ground(3) + 0xC8, dir);
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    const auto stores = outside_stack(run(kTrigger, {part(47)}));
    EXPECT_TRUE(stores.empty()) << dir;
    EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj})) << dir;
    EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 3u);
  }
}

TEST_F(SpruggPlatform, TriggerDerivesAClampedSpeedAndItsDecelerationFromTheJointsX) {
  struct Case {
    f32 x, dir, min, max;
    u32 frames;
    std::vector<f32> speeds;  // every store of spin_speed in turn
  };
  const f32 gain = ((8.0f / 2.0f) / 132.0f) * 2.0f;
  // The speed is the magnitude of x times (max / min) / 132 * min, clamped and then multiplied by
  // the direction. In the first row 66 gives about 4, inside 2 to 8, then -4, and over 4 frames a
  // deceleration of about -1. In the second row 0 is raised to 2. In the fourth, about 60.6 drops
  // to 8 and becomes 4 with direction 0.5. The first store for -0.0 keeps its sign. 16777217 has
  // no exact single and is rounded when converted.
  const Case cases[] = {
      {-66.0f, -1.0f, 2.0f, 8.0f, 4, {gain * 66.0f, (gain * 66.0f) * -1.0f}},
      {0.0f, 1.0f, 2.0f, 8.0f, 4, {0.0f, 2.0f, 2.0f}},                       // below the minimum
      {-0.0f, -1.0f, 2.0f, 8.0f, 4, {gain * -0.0f, 2.0f, -2.0f}},
      {1000.0f, 0.5f, 2.0f, 8.0f, 0xFFFFFFFE, {gain * 1000.0f, 8.0f, 4.0f}},  // above the maximum
      {100.0f, 1.0f, 2.0f, 8.0f, 0, {gain * 100.0f, gain * 100.0f}},        // no decay frames: infinite
      {-100.0f, -1.0f, 3.0f, 9.0f, 16777217, {((9.0f / 3.0f) / 132.0f) * 3.0f * 100.0f,
                                              -(((9.0f / 3.0f) / 132.0f) * 3.0f * 100.0f)}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    world_x = c.x;
    // A negative zero must pass as an idle platform and not refuse the trigger.
    f.set_f32(ground(3) + 0xC8, -0.0f);
    f.set_f32(kParams + 0x0C, c.min);
    f.set_f32(kParams + 0x10, c.max);
    f.set_u32(kParams + 0x08, c.frames);
    f.cpu().regs.fpr[1] = {c.dir, c.dir};
    const auto stores = outside_stack(run(kTrigger, {part(47)}));
    SCOPED_TRACE(::testing::PrintToString(c.x) + " " + ::testing::PrintToString(c.frames));
    // The minimum is written back to its own parameter with the same value, so this store belongs
    // in the expected list.
    std::vector<std::string> expected{word_store(ground(3) + 0xC8, bits(c.dir)), word_store(kParams + 0x0C, bits(c.min))};
    for (const f32 s : c.speeds) expected.push_back(word_store(ground(3) + 0xCC, bits(s)));
    // The frame count is signed, so 0xFFFFFFFE divides by -2 and the deceleration takes the
    // opposite sign to the speed. The dividend is the last stored speed, after the clamp and the
    // direction.
    const f32 decel = c.speeds.back() / f32(i32(c.frames));
    expected.push_back(word_store(ground(3) + 0xD0, bits(decel)));
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj, kWorld, kOsReport, kSound, kQuake}));
    const auto w = f.calls_to(kWorld).at(0);
    EXPECT_EQ(w.arg(3), part(47));
    EXPECT_EQ(w.arg(4), 0u);
    EXPECT_EQ(w.arg(5), w.sp + 0x14);
    const auto r = f.calls_to(kOsReport).at(0);
    EXPECT_EQ(r.arg(3), kTriggerReport);
    EXPECT_TRUE(r.float_args());
    EXPECT_EQ(r.farg(1), f64(c.x));
    EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{420005}));
    const auto q = f.calls_to(kQuake).at(0);
    EXPECT_EQ(q.arg(3), 3u);
    // The quake is given the same stack vector that kWorld received, not the shake vector the step
    // copies.
    EXPECT_EQ(q.arg(4), w.arg(5));
    EXPECT_EQ(testing::return_offsets(f, kTrigger, kQuake), (std::vector<u32>{20}));
  }
}

TEST_F(SpruggPlatform, TriggerStoresTheDirectionAsTheGuestsSingleStoreDoes) {
  // A direction between two singles: the store selects its bits as the
  // guest's stfs does, without a rounding of its own.
  const f64 dir = 1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -28);
  // This value lies just above the midpoint between 1.0 and the next single, so rounding would go
  // up, while taking over the bits drops the excess and leaves 1.0.
  f.cpu().regs.fpr[1] = {dir, dir};
  world_x = 33.0f;
  run(kTrigger, {part(31)});
  EXPECT_EQ(word(ground(3) + 0xC8), ppc::stfs_bits(dir));
}

}  // namespace
}  // namespace stage_sprugg_platform_test
}  // namespace korv::game::stage_sprugg_fixture
