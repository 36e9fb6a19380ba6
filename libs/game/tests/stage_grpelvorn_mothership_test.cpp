// The mother ship's own motion on the port fixture: the excursion drive's
// roll, braking speed and clamps, the gun battery's states with their calls
// and timers, the drift's random walk and limits, and the follower.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/call_stretches.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_mothership_test {
namespace {

// The routines under test load their tuning block through the pointer at 0x804D69A0, so the
// fixture stores kParam there and the tests write tuning values at offsets from kParam.
constexpr u32 kParamPtr = 0x804D69A0, kParam = 0x80580000;
constexpr u32 kUnder = 0x801E08CC, kRandi = 0x80380580, kRandf = 0x80380528, kScale = 0x801C0498;
constexpr u32 kJointOf = 0x801C3FA4, kEffect = 0x801C9808, kEndEffects = 0x8039D580, kItemState = 0x80268E5C;
constexpr u32 kLit = 0x801C8E28, kShown = 0x801C8E08, kWorldPos = 0x8000B1CC, kFighterPos = 0x80086644;
constexpr u32 kLaser = 0x802EAF34, kSound = 0x801C53EC, kQuake = 0x80030E44, kSetFlags = 0x80371D00;
constexpr u32 kClearFlags = 0x80371F00, kLines = 0x80057BC0, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kBounds = 0x801C39C0, kZones = 0x801C3BB4;

// The three blocks lie 0x1000 apart, and the joint stub answers from ship + 0x4000 upwards, so
// joint addresses never fall inside the record or the root joint.
constexpr u32 kShip = 0x81000000, kRec = 0x81001000, kRoot = 0x81002000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Holds the guest memory and stubs shared by the drive, gun, drift and follower tests. A test
// loads record fields and queued random draws, calls run with a guest address, then checks memory
// and the recorded calls.
struct PelvornMothership : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> randi;
  std::deque<f64> randf;
  PelvornMothership() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    f.set_u32(kShip + 0x2C, kRec);
    f.set_u32(kShip + 0x28, kRoot);
    // These get a plain stub that records the call. kUnder and kScale are left out: the drive
    // tests that reach them install their own answers.
    for (const u32 a : {kEffect, kEndEffects, kItemState, kLit, kShown, kWorldPos, kFighterPos, kLaser, kSound, kQuake,
                        kSetFlags, kClearFlags, kLines, kDirty, kAssert, kBounds, kZones})
      f.stub(a);
    // Encodes the joint index in the returned address so that later calls reveal which joint they
    // were given: index 2 on the ship gives kShip + 0x4200, index 3 gives kShip + 0x4300.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x4000 + 0x100 * c.regs.gpr[4]; });
    // Draws are taken from the front of the queue, and an empty queue answers 0. A test must
    // therefore refill the queue before each run whose draw matters.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randf.empty() ? 0.0 : randf.front();
      if (!randf.empty()) randf.pop_front();
      // Floating-point results return in f1, and both of its paired-single slots are filled so
      // that either one reads the same value.
      c.regs.fpr[1] = {r, r};
    });
  }
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // The ship pointer in r3 is the one argument set up here; everything else the routine needs it
  // reaches through ship + 0x28 and ship + 0x2C.
  void run(u32 addr) {
    f.cpu().regs.gpr[3] = kShip;
    f.call(addr);
  }
};

// ---- excursion drive ----

TEST_F(PelvornMothership, RestRollsOncePerPassOverObjectFour) {
  // Bit 0x40 marks a running excursion and bit 0x20 blocks a second roll during the same pass.
  // With 0x20 clear there are two look-ups and a roll if the first answers 4; with 0x20 set there
  // is one look-up and no roll, and an answer of 9 clears the bit so that a later pass can roll
  // again.
  struct Case {
    u8 flags;
    // Must list exactly as many answers as the row makes look-ups, because the stub pops one per
    // call and the size is also the expected call count.
    std::vector<u32> under;  // answers of the two look-ups
    u32 roll;
    u8 flags_after;
    bool rolls;
  };
  // The rows with 0x9F and 0x80 check that the neighbouring bits survive: 0x80 with a winning roll
  // becomes 0xE0, while 0x9F over object 8 stays as it was.
  const Case cases[] = {
      {0x00, {4, 4}, 0, 0x60, true},  {0x00, {4, 4}, 1, 0x20, true}, {0x00, {4, 9}, 2, 0x00, true},
      {0x00, {9, 9}, 0, 0x00, false}, {0x20, {4}, 0, 0x20, false},   {0x20, {9}, 0, 0x00, false},
      {0x9F, {8, 8}, 0, 0x9F, false}, {0x80, {4, 8}, 0, 0xE0, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    std::deque<u32> under(c.under.begin(), c.under.end());
    f.stub(kUnder, [under](rt::Cpu& cpu) mutable {
      cpu.regs.gpr[3] = under.front();
      under.pop_front();
    });
    randi = {c.roll};
    f.set_u8(kRec + 0xC4, c.flags);
    // 77 and 2.5 are marker values. A roll of 0 resets the frame count and the speed to zero; any
    // other outcome must leave both untouched.
    f.set_u32(kRec + 0x100, 77);
    f.set_f32(kRec + 0xFC, 2.5f);
    run(0x801E2228);
    EXPECT_EQ(byte(kRec + 0xC4), c.flags_after) << int(c.flags) << " " << c.under[0];
    EXPECT_EQ(f.calls_to(kUnder).size(), c.under.size());
    ASSERT_EQ(f.calls_to(kRandi).size(), c.rolls ? 1u : 0u);
    if (c.rolls) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 3u);
    }
    const bool started = c.rolls && c.roll == 0;
    EXPECT_EQ(word(kRec + 0x100), started ? 0u : 77u);
    EXPECT_EQ(single(kRec + 0xFC), started ? 0.0f : 2.5f);
  }
}

// The limit lies below zero, so the offset falls as the ship moves outwards: scale 2.0 gives 50 *
// 2 - 250 = -150. Speed is a positive magnitude that is subtracted from the offset.
TEST_F(PelvornMothership, OutwardPhaseBrakesTowardsTheLimitAndClampsThere) {
  // The bit pattern is the single nearest to 0.005, the speed change per frame. Writing it as bits
  // keeps the expected sums exact, which EXPECT_EQ on floats needs.
  const f32 step = std::bit_cast<f32>(0x3BA3D70Au);
  struct Case {
    f64 scale;  // the limit is 50 s - 250
    f32 offset, speed;
    f32 speed_after;
    f32 offset_after;
  };
  // Losing 0.005 per frame, a speed of 3.0 takes about 3 * 3 / 0.01 = 900 units to stop. The
  // second row has 1250 units left and keeps its speed, the third has 140 and brakes. In the
  // fourth, -149 - 1.995 passes -150 and is clamped.
  const Case cases[] = {
      {2.0, 0.0f, 0.0f, step, -step},                            // first frame: the speed steps up from rest
      {-20.0, 0.0f, 3.0f, 3.0f, -3.0f},                          // far from the limit: capped at 3.0
      {2.0, -10.0f, 3.0f, 3.0f - step, -10.0f - (3.0f - step)},  // too close to stop: braking
      {2.0, -149.0f, 2.0f, 2.0f - step, -150.0f},                // braking, then clamped to the limit
      {2.0, -150.0f, step, step, -150.0f},                       // sits at the limit at the least speed
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer_f1(kScale, c.scale);
    f.set_u8(kRec + 0xC4, 0x40);
    f.set_u32(kRec + 0x100, 5);
    f.set_f32(kRec + 0xD0, c.offset);
    f.set_f32(kRec + 0xFC, c.speed);
    run(0x801E2228);
    EXPECT_EQ(word(kRec + 0x100), 6u);
    EXPECT_EQ(single(kRec + 0xFC), c.speed_after) << c.offset << " " << c.speed;
    EXPECT_EQ(single(kRec + 0xD0), c.offset_after) << c.offset << " " << c.speed;
    EXPECT_TRUE(f.calls_to(kUnder).empty());
    EXPECT_EQ(byte(kRec + 0xC4), 0x40);
  }
}

// The limit is fetched anew for the stored value. The first two scales put it at -150, which -149
// - 2.995 passes, but the third puts it at -50 and that is what lands in the offset. Reusing the
// earlier limit would store -150.
TEST_F(PelvornMothership, OutwardClampTakesTheLimitFromAThirdScale) {
  std::deque<f64> scales = {2.0, 2.0, 4.0};
  f.stub(kScale, [&scales](rt::Cpu& c) {
    // A fourth call would answer 9.0, which makes a limit of 200 and could not be mistaken for the
    // expected -50.
    const f64 s = scales.empty() ? 9.0 : scales.front();
    if (!scales.empty()) scales.pop_front();
    c.regs.fpr[1] = {s, s};
  });
  f.set_u8(kRec + 0xC4, 0x40);
  // A stored count of 899 still takes the outward path; the return test below starts at 900.
  f.set_u32(kRec + 0x100, 899);
  f.set_f32(kRec + 0xD0, -149.0f);
  f.set_f32(kRec + 0xFC, 3.0f);
  run(0x801E2228);
  EXPECT_EQ(f.calls_to(kScale).size(), 3u);
  EXPECT_EQ(single(kRec + 0xD0), -50.0f);  // 50 * 4 - 250
}

// The way back aims at offset 0 and never asks for the scale. Speed is now added to the offset,
// rising by one step while far away and falling by one step when close.
TEST_F(PelvornMothership, ReturnPhaseRisesAndEndsAboveZero) {
  const f32 step = std::bit_cast<f32>(0x3BA3D70Au);
  struct Case {
    u32 count;
    f32 offset, speed;
    f32 offset_after;
    u8 flags_after;
  };
  // At speed 1.0 stopping takes about 1 / 0.01 = 100 units, so -200 speeds up and -50 brakes. The
  // excursion ends only past zero: -0.5 + 0.995 is positive, so it is stored as 0.0 and bit 0x40
  // is dropped, while landing on exactly 0.0 keeps the bit. The row at 0x7FFFFFFF increments into
  // the sign bit and must still take the return path.
  const Case cases[] = {
      {900, -200.0f, 1.0f, -200.0f + (1.0f + step), 0x60},  // far below: faster
      {0x7FFFFFFF, -200.0f, 1.0f, -200.0f + (1.0f + step), 0x60},
      {950, -50.0f, 1.0f, -50.0f + (1.0f - step), 0x60},  // close: braking
      {950, -0.5f, 1.0f, 0.0f, 0x20},                     // passes 0: stored as 0.0 and the excursion ends
      {950, -(1.0f - step), 1.0f, 0.0f, 0x60},            // reaches 0.0 exactly: goes on
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kRec + 0xC4, 0x60);
    f.set_u32(kRec + 0x100, c.count);
    f.set_f32(kRec + 0xD0, c.offset);
    f.set_f32(kRec + 0xFC, c.speed);
    run(0x801E2228);
    EXPECT_EQ(word(kRec + 0x100), c.count + 1);
    EXPECT_TRUE(f.calls_to(kScale).empty());
    EXPECT_EQ(single(kRec + 0xD0), c.offset_after) << c.count << " " << c.offset;
    EXPECT_EQ(byte(kRec + 0xC4), c.flags_after) << c.count << " " << c.offset;
  }
}

// ---- gun battery ----

struct PelvornGuns : PelvornMothership {
  static constexpr u32 kBattery = 0x801E1348;
  CallStretches stretches;
  PelvornGuns() {
    // The numbers are how many call sites each target has inside the battery routine, and sites()
    // reports which of them ran, counted from 0. For kJointOf, 0 and 1 belong to idle, 2 and 3 to
    // wind-up, 4 to aim, 5 and 6 to fire, and 7 to 10 to destruction. A changed count would shift
    // the indices expected below.
    stretches.plant(f, kBattery,
                    {{kRandi, 3},
                     {kSound, 3},
                     {kEffect, 5},
                     {kJointOf, 11},
                     {kItemState, 4},
                     {kLit, 2},
                     {kEndEffects, 2},
                     {kShown, 2}});
    // The two gun items, which the battery switches as a pair: first + 0x120, then + 0x124.
    f.set_u32(kRec + 0x120, 0x81500000);
    f.set_u32(kRec + 0x124, 0x81600000);
    // These three words are the vector that the destruction state hands to the quake call.
    f.set_f32(0x803E1FB8, 1.5f);
    f.set_f32(0x803E1FBC, -2.5f);
    f.set_f32(0x803E1FC0, 3.25f);
  }
  void state(u32 s) { f.set_u32(kRec + 0x108, s); }
  std::vector<u32> sites(u32 target) const { return stretches.sites(f, kBattery, target); }
  std::vector<u32> args3(u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

// At timer 0 the draw is compared with the chance at kParam + 0x24. A draw at or below it gives a
// single shot; a larger one gives a volley whose size lies between the two bounds at + 0x30 and +
// 0x34. Wind-up times are truncated: 12.9 becomes 12 and 33.2 becomes 33.
TEST_F(PelvornGuns, IdleCountsDownThenChoosesASingleShotOrAVolley) {
  struct Case {
    u32 timer;
    f64 draw;
    f32 a, b;
    u32 count_draw;
    u8 count;
    u8 volley;
    u32 windup, sound;
    bool leaves;
  };
  f.set_f32(kParam + 0x24, 0.4f);
  f.set_f32(kParam + 0x28, 12.9f);
  f.set_f32(kParam + 0x2C, 33.2f);
  // Bounds are truncated before use. For 2 and 6 the draw is made with 4, so a draw of 1 gives 2 +
  // 1 = 3; for 6 and 2 the lower bound is still the base, so 3 gives 5. Bounds 5.5 and 5.9 both
  // become 5 and skip the draw. 300 is 0x12C and keeps its low byte, 0x2C. A NaN draw fails the
  // comparison and ends as a volley.
  const Case cases[] = {
      {3, 0.0, 0, 0, 0, 0, 0, 0, 0, false},
      {0, 0.25, 0, 0, 0, 1, 0, 12, 350009, true},
      {0, static_cast<f64>(0.4f), 0, 0, 0, 1, 0, 12, 350009, true},
      {0, 0.75, 2.0f, 6.0f, 1, 3, 1, 33, 350010, true},
      {0, 0.75, 6.0f, 2.0f, 3, 5, 1, 33, 350010, true},
      {0, 0.75, 5.5f, 5.9f, 0, 5, 1, 33, 350010, true},
      {0, 0.75, 0.0f, 0.0f, 0, 0, 1, 33, 350010, true},
      {0, 0.75, 300.0f, 300.0f, 0, 0x2C, 1, 33, 350010, true},
      {0, std::numeric_limits<f64>::quiet_NaN(), 1.0f, 1.0f, 0, 1, 1, 33, 350010, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    state(0);
    f.set_u32(kRec + 0x110, c.timer);
    f.set_f32(kParam + 0x30, c.a);
    f.set_f32(kParam + 0x34, c.b);
    randf = {c.draw};
    randi = {c.count_draw};
    // Marker values: the count and volley bytes must be rewritten on leaving idle, even where the
    // new value is 0.
    f.set_u8(kRec + 0x118, 0x77);
    f.set_u8(kRec + 0x119, 0x77);
    f.set_u32(kRec + 0x10C, 0x12345);
    run(0x801E1348);
    if (!c.leaves) {
      EXPECT_EQ(word(kRec + 0x110), c.timer - 1);
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(word(kRec + 0x108), 1u);
    EXPECT_EQ(byte(kRec + 0x118), c.count) << c.draw << " " << c.a << " " << c.b;
    EXPECT_EQ(byte(kRec + 0x119), c.volley);
    EXPECT_EQ(word(kRec + 0x10C), c.windup);
    // Repeats the truncation of the routine, so 5.5 and 5.9 count as equal and no draw is
    // expected.
    const bool draws = c.volley && static_cast<i32>(c.a) != static_cast<i32>(c.b);
    ASSERT_EQ(f.calls_to(kRandi).size(), draws ? 1u : 0u) << c.a << " " << c.b;
    if (draws) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 4u);
      EXPECT_EQ(sites(kRandi), std::vector<u32>{c.a < c.b ? 0u : 1u});  // the bound order's own draw
    }
    EXPECT_EQ(args3(kSound), std::vector<u32>{c.sound});
    EXPECT_EQ(sites(kSound), std::vector<u32>{0});
    EXPECT_EQ(sites(kEffect), (std::vector<u32>{0, 1}));
    EXPECT_EQ(sites(kJointOf), (std::vector<u32>{0, 1}));
    EXPECT_EQ(sites(kItemState), (std::vector<u32>{0, 1}));
    EXPECT_EQ(sites(kLit), (std::vector<u32>{0, 1}));
    const auto fx = f.calls_to(kEffect);
    ASSERT_EQ(fx.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(fx[i].arg(3), 188u);
      EXPECT_EQ(fx[i].arg(4), 0u);
      EXPECT_EQ(fx[i].arg(5), kShip + 0x4000 + 0x100 * (2 + i));
    }
    const auto items = f.calls_to(kItemState);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].arg(3), 0x81500000u);
    EXPECT_EQ(items[1].arg(3), 0x81600000u);
    for (const auto& it : items) {
      EXPECT_EQ(it.arg(4), 2u);
      EXPECT_EQ(it.arg(5), 2u);
    }
    EXPECT_EQ(args3(kLit), (std::vector<u32>{0x81500000, 0x81600000}));
  }
}

// The timer is tested before it is decremented: 2 becomes 1 with no calls, and the glow ends on
// the frame that finds 0. The aim timer then starts at 45.7 truncated to 45, in the same field the
// wind-up used.
TEST_F(PelvornGuns, WindUpEndsTheGlowAndStartsTheAim) {
  f.set_f32(kParam + 0x20, 45.7f);
  state(1);
  f.set_u32(kRec + 0x10C, 2);
  run(0x801E1348);
  EXPECT_EQ(word(kRec + 0x10C), 1u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kRec + 0x10C, 0);
  run(0x801E1348);
  EXPECT_EQ(args3(kEndEffects), (std::vector<u32>{kShip + 0x4200, kShip + 0x4300}));
  EXPECT_EQ(sites(kEndEffects), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites(kJointOf), (std::vector<u32>{2, 3}));
  EXPECT_EQ(sites(kItemState), (std::vector<u32>{2, 3}));
  const auto items = f.calls_to(kItemState);
  ASSERT_EQ(items.size(), 2u);
  for (const auto& it : items) {
    EXPECT_EQ(it.arg(4), 0u);
    EXPECT_EQ(it.arg(5), 2u);
  }
  EXPECT_EQ(word(kRec + 0x10C), 45u);
  EXPECT_EQ(word(kRec + 0x108), 2u);
}

// The height of joint 2 is compared with the fighters in list order, and one within 10 units,
// bounds included, moves the battery to fire at once. Without such a fighter the aim still ends
// when its timer is found at 0.
TEST_F(PelvornGuns, AimEndsAtOnceWhenAFighterIsAtGunHeight) {
  constexpr u32 kHeads = 0x81700000, kFighters[] = {0x81710000, 0x81720000, 0x81730000};
  // The fighter list hangs off the pointer at 0x804D782C: its first entry is at + 0x20, and
  // fighters link through + 8 until a null.
  f.set_u32(0x804D782C, kHeads);
  // Writes only the y component, the one the aim compares, so the gun stands at height 100 and the
  // band runs from 90 to 110.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, bits(100.0f)); });
  struct Case {
    std::vector<f32> heights;
    u32 timer;
    size_t asked;
    bool fires;
  };
  // In the fourth row the second fighter matches, so the third is never asked for its position.
  // NaN lies outside the band and leaves the timer counting.
  const Case cases[] = {
      {{}, 3, 0, false},
      {{}, 0, 0, true},
      {{50.0f, 89.5f}, 5, 2, false},
      {{50.0f, 110.0f, 95.0f}, 5, 2, true},  // exactly 10 above
      {{90.0f}, 5, 1, true},                 // exactly 10 below
      {{std::numeric_limits<f32>::quiet_NaN()}, 5, 1, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    state(2);
    f.set_u32(kRec + 0x10C, c.timer);
    f.set_u32(kHeads + 0x20, c.heights.empty() ? 0 : kFighters[0]);
    for (size_t i = 0; i < c.heights.size(); ++i) {
      f.set_u32(kFighters[i] + 8, i + 1 < c.heights.size() ? kFighters[i + 1] : 0);
      // The slot at + 0x100 is the test's own; the position stub below reads the height back from
      // it.
      f.set_f32(kFighters[i] + 0x100, c.heights[i]);
    }
    f.stub(kFighterPos,
           [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, rt::read32(cpu, cpu.regs.gpr[3] + 0x100)); });
    run(0x801E1348);
    const auto pos = f.calls_to(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kShip + 0x4200);
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), pos[0].sp + 0x2C);
    EXPECT_EQ(sites(kJointOf), std::vector<u32>{4});
    const auto fighters = f.calls_to(kFighterPos);
    ASSERT_EQ(fighters.size(), c.asked);
    for (size_t i = 0; i < fighters.size(); ++i) {
      EXPECT_EQ(fighters[i].arg(3), kFighters[i]);
      EXPECT_EQ(fighters[i].arg(4), fighters[i].sp + 0x20);
    }
    EXPECT_EQ(word(kRec + 0x108), c.fires ? 3u : 2u);
    if (c.fires) {
      EXPECT_EQ(args3(kShown), (std::vector<u32>{0x81500000, 0x81600000}));
      EXPECT_EQ(sites(kShown), (std::vector<u32>{0, 1}));
    } else {
      EXPECT_EQ(word(kRec + 0x10C), c.timer - 1);
    }
  }
}

// A nonzero side byte fires from joint 2 at z = 9, a zero one from joint 3 at z = -9. A shot flips
// the lowest bit, takes one from the count and leaves the timer at 10. Ten frames bring that to 0
// and the eleventh fires again.
TEST_F(PelvornGuns, FireAlternatesTheGunsElevenFramesApart) {
  f.set_f32(0x803E1F7C, 1.25f);
  f.set_f32(0x803E1F80, -0.5f);
  struct Case {
    u8 side;
    u32 joint;
    f32 z;
  };
  // 0x80 shows that the whole byte is tested, not just its lowest bit; the flip then gives 0x81.
  for (const Case c : {Case{1, 2, 9.0f}, Case{0, 3, -9.0f}, Case{0x80, 2, 9.0f}}) {
    f.clear_calls();
    state(3);
    f.set_u8(kRec + 0x118, 2);
    f.set_u8(kRec + 0x119, 1);
    f.set_u8(kRec + 0x11A, c.side);
    f.set_u32(kRec + 0x110, 0);
    std::vector<f32> offset;
    // The offset vector lives in the caller's stack frame, so it is copied during the call, before
    // that memory can be reused.
    f.stub(kLaser, [&offset](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) offset.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i)));
    });
    run(0x801E1348);
    const auto fx = f.calls_to(kEffect);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].arg(3), 192u);
    EXPECT_EQ(fx[0].arg(5), kShip + 0x4000 + 0x100 * c.joint);
    const auto laser = f.calls_to(kLaser);
    ASSERT_EQ(laser.size(), 1u);
    EXPECT_EQ(laser[0].arg(3), kShip);
    EXPECT_EQ(laser[0].arg(4), laser[0].sp + 0x40);
    EXPECT_EQ(laser[0].arg(5), 1u);
    EXPECT_EQ(offset, (std::vector<f32>{21.25f, 1.5f, c.z}));
    EXPECT_EQ(args3(kSound), std::vector<u32>{350005});
    EXPECT_EQ(sites(kSound), std::vector<u32>{1});
    EXPECT_EQ(sites(kEffect), std::vector<u32>{2});
    EXPECT_EQ(sites(kJointOf), std::vector<u32>{c.side ? 5u : 6u});  // each side's own fetch
    EXPECT_EQ(byte(kRec + 0x11A), c.side ^ 1);
    EXPECT_EQ(word(kRec + 0x110), 10u);
    EXPECT_EQ(byte(kRec + 0x118), 1);
    EXPECT_EQ(word(kRec + 0x108), 3u);
  }
  // Between shots the timer counts down.
  f.clear_calls();
  run(0x801E1348);
  EXPECT_EQ(word(kRec + 0x110), 9u);
  EXPECT_TRUE(f.calls().empty());
}

// With no shots left the idle delay becomes the base at kParam + 0x1C plus a draw made with the
// truncated range at + 0x18, and the state returns to 0.
TEST_F(PelvornGuns, EmptyVolleyReturnsToIdleWithARandomDelay) {
  struct Case {
    f32 range;
    u32 draw;
    f32 base;
    u32 idle;
    u32 drawn_from;
  };
  // 10.9 becomes 10, and 20.5 + 4 is stored as 24. A range of 0.5 becomes 0 and skips the draw.
  // Only zero skips it: -3.5 becomes -3 and is passed on as 0xFFFFFFFD, and NaN converts to
  // 0x80000000.
  const Case cases[] = {
      {10.9f, 4, 20.5f, 24, 10},
      {0.5f, 0, 20.5f, 20, 0},
      {-3.5f, 2, 20.0f, 22, 0xFFFFFFFD},
      {std::numeric_limits<f32>::quiet_NaN(), 1, 20.0f, 21, 0x80000000},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    state(3);
    f.set_u8(kRec + 0x118, 0);
    f.set_f32(kParam + 0x18, c.range);
    f.set_f32(kParam + 0x1C, c.base);
    randi = {c.draw};
    f.set_u32(kRec + 0x10C, 5);
    run(0x801E1348);
    ASSERT_EQ(f.calls_to(kRandi).size(), c.drawn_from ? 1u : 0u) << c.range;
    if (c.drawn_from) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), c.drawn_from);
      EXPECT_EQ(sites(kRandi), std::vector<u32>{2});
    }
    EXPECT_EQ(word(kRec + 0x110), c.idle) << c.range;
    EXPECT_EQ(word(kRec + 0x10C), 0u);
    EXPECT_EQ(word(kRec + 0x108), 0u);
  }
}

// State 4 runs for a single frame and moves to 5. The battery then does nothing, and neither do
// values outside the table: even the timer at + 0x110 stands still.
TEST_F(PelvornGuns, DestructionAndTheStatesBeyond) {
  state(4);
  std::vector<f32> quake;
  f.stub(kQuake, [&quake](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) quake.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i)));
  });
  run(0x801E1348);
  const auto fx = f.calls_to(kEffect);
  ASSERT_EQ(fx.size(), 2u);
  EXPECT_EQ(fx[0].arg(3), 227u);
  EXPECT_EQ(fx[0].arg(5), kShip + 0x4200);
  EXPECT_EQ(fx[1].arg(5), kShip + 0x4300);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), f.calls_to(kQuake).at(0).sp + 0x40);
  EXPECT_EQ(quake, (std::vector<f32>{1.5f, -2.5f, 3.25f}));
  EXPECT_EQ(args3(kSound), std::vector<u32>{118});
  EXPECT_EQ(sites(kSound), std::vector<u32>{2});
  EXPECT_EQ(sites(kEffect), (std::vector<u32>{3, 4}));
  EXPECT_EQ(sites(kJointOf), (std::vector<u32>{7, 8, 9, 10}));  // joints 2, 3, 6, 5
  // Joint 6 gets flag 0x10 and joint 5 loses it, so swapping the two joints would fail here.
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), kShip + 0x4600);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kShip + 0x4500);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x10u);
  EXPECT_EQ(args3(kLines), std::vector<u32>{4});
  EXPECT_EQ(word(kRec + 0x108), 5u);
  for (const u32 s : {5u, 6u, 0xFFFFFFFFu, 0x80000000u}) {
    f.clear_calls();
    state(s);
    f.set_u32(kRec + 0x110, 3);
    run(0x801E1348);
    EXPECT_TRUE(f.calls().empty()) << s;
    EXPECT_EQ(word(kRec + 0x108), s);
    EXPECT_EQ(word(kRec + 0x110), 3u);
  }
}

// ---- drift and follower ----

TEST_F(PelvornMothership, DriftDrawsWhenItsTimerRunsOutAndClampsTheVelocity) {
  f.set_f32(kParam + 0x00, 10.0f);
  f.set_f32(kParam + 0x04, 30.0f);
  f.set_f32(kParam + 0x08, 0.5f);
  f.set_f32(kParam + 0x0C, 1.0f);
  f.set_f32(kParam + 0x10, 100.0f);
  f.set_f32(kParam + 0x14, 50.0f);
  f.set_f32(kRec + 0xD4, 5.0f);
  f.set_f32(kRec + 0xD8, 250.0f);
  f.set_f32(kRec + 0xDC, 2.0f);
  f.set_f32(kRec + 0xE0, -3.0f);
  f.set_f32(kRec + 0xEC, 0.75f);
  f.set_f32(kRec + 0xF0, -0.9f);
  f.set_u32(kRec + 0x104, 0);
  f.set_u32(kRoot + 0x14, 0);
  // Used in order for the timer, the x acceleration and the y acceleration. With the magnitude 0.5
  // at kParam + 0x08, a draw of 1.0 gives 0.5 and a draw of 0.0 gives -0.5.
  randf = {0.5, 1.0, 0.0};
  run(0x801E1970);
  EXPECT_EQ(f.calls_to(kRandf).size(), 3u);
  EXPECT_EQ(word(kRec + 0x104), 19u);  // (int)(20 * 0.5 + 10) - 1
  EXPECT_EQ(single(kRec + 0xF4), 0.5f);
  EXPECT_EQ(single(kRec + 0xF8), -0.5f);
  EXPECT_EQ(single(kRec + 0xEC), 1.0f);   // 1.25 clamped
  EXPECT_EQ(single(kRec + 0xF0), -1.0f);  // -1.4 clamped
  EXPECT_EQ(single(kRec + 0xE4), 2.0f);
  EXPECT_EQ(single(kRec + 0xE8), -3.0f);
  EXPECT_EQ(single(kRec + 0xDC), 3.0f);
  EXPECT_EQ(single(kRec + 0xE0), -4.0f);
  EXPECT_EQ(single(kRoot + 0x38), 8.0f);
  EXPECT_EQ(single(kRoot + 0x3C), 246.0f);
  EXPECT_EQ(word(kRoot + 0x40), 0u);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);

  // A running timer: no draw; a velocity at the limit stays; an offset beyond
  // its limit turns the acceleration back.
  f.clear_calls();
  f.set_u32(kRec + 0x104, 5);
  f.set_f32(kRec + 0xEC, 0.5f);
  f.set_f32(kRec + 0xF4, 0.5f);
  f.set_f32(kRec + 0xF0, 0.0f);
  f.set_f32(kRec + 0xF8, 0.0f);
  // 100 moves to 101, past the limit of 100. The offset is not clamped; the x acceleration turns
  // to -0.5 and pulls it back from the next frame on.
  f.set_f32(kRec + 0xDC, 100.0f);
  // -50.5 is already beyond -50 on the other side. The y acceleration was 0 and becomes 0.5, so
  // the full magnitude is set rather than a sign flipped.
  f.set_f32(kRec + 0xE0, -50.5f);
  // With this flag already on the root joint the dirty call is skipped, although the translation
  // has changed.
  f.set_u32(kRoot + 0x14, 0x02000000);
  run(0x801E1970);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  EXPECT_EQ(word(kRec + 0x104), 4u);
  EXPECT_EQ(single(kRec + 0xEC), 1.0f);
  EXPECT_EQ(single(kRec + 0xDC), 101.0f);
  EXPECT_EQ(single(kRec + 0xF4), -0.5f);
  EXPECT_EQ(single(kRec + 0xF8), 0.5f);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
}

TEST_F(PelvornMothership, FollowerTakesTheShipsTranslation) {
  constexpr u32 kFollower = 0x81400000, kFollowerRoot = 0x81402000;
  f.set_u32(kRec + 0x128, kFollower);
  f.set_u32(kFollower + 0x28, kFollowerRoot);
  // A NaN, a negative zero and a denormal. They are compared as words because a NaN never equals
  // itself as a float and negative zero equals zero, so a float compare could not prove an exact
  // copy.
  f.set_u32(kRoot + 0x38, 0x7FC00001);
  f.set_u32(kRoot + 0x3C, 0x80000000);
  f.set_u32(kRoot + 0x40, 0x00000001);
  // Either of the two flags suppresses the dirty call. The copy itself and the calls to kBounds
  // and then kZones happen in all three cases.
  for (const u32 flags : {0u, 0x40u, 0x02000000u}) {
    f.clear_calls();
    f.set_u32(kFollowerRoot + 0x14, flags);
    run(0x801E1878);
    EXPECT_EQ(word(kFollowerRoot + 0x38), 0x7FC00001u);
    EXPECT_EQ(word(kFollowerRoot + 0x3C), 0x80000000u);
    EXPECT_EQ(word(kFollowerRoot + 0x40), 0x00000001u);
    EXPECT_EQ(f.calls_to(kDirty).size(), flags == 0 ? 1u : 0u);
    std::vector<u32> targets;
    for (const auto& c : f.calls())
      if (c.target != kDirty) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kBounds, kZones}));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// A null root must be caught by the getter and a null follower root by the setter, so the return
// address of the first assert tells which step noticed it.
TEST_F(PelvornMothership, FollowerCopyAssertsFromTheSitesOfItsSteps) {
  // The copy's calls in step order: the getter's two asserts, the setter's
  // two and its mark, then the limits.
  plant_calls(f, 0x801E1878, {kAssert, kAssert, kAssert, kAssert, kDirty, kBounds, kZones});
  constexpr u32 kFollower = 0x81400000;
  struct Case {
    const char* what;
    u32 root, follower_root;
    u32 site;
  };
  // The planted calls are four bytes apart and lr points just past the call: 4 is the first
  // planted call, the getter's first assert, and 12 is the third, the setter's first.
  for (const Case& c : {Case{"no root", 0, 0x81402000, 4}, Case{"no follower root", kRoot, 0, 12}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kShip + 0x28, c.root);
    f.set_u32(kRec + 0x128, kFollower);
    f.set_u32(kFollower + 0x28, c.follower_root);
    // The assertion is fatal in the game: past the stand-in the port reaches the null joint and stops.
    try {
      run(0x801E1878);
    } catch (...) {
    }
    ASSERT_FALSE(f.calls_to(kAssert).empty());
    // Only the first assert is checked, since the stub returns and the copy may run on into
    // further ones.
    EXPECT_EQ(f.calls_to(kAssert)[0].lr - 0x801E1878, c.site);
  }
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_mothership_test
