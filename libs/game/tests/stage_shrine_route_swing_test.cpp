// The shrine route's swinging object: its on-init and random accelerations,
// the per-frame speed clamp, the bounce at the angle limits, the orbit
// joint's spin wrap and its re-placing on a circle.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_route_swing_test {
namespace stage_shrine_route_swing_test {
namespace {

// Calls the on-init, the process and the re-place on hand-laid guest memory, with their callees
// stubbed, and compares the stored words bit for bit. The stubs answer from the fixture's members,
// so a test fills randf, randi, orbit or found, writes its start state, makes the call and then
// reads memory and the recorded calls. Random answers are used up in turn, which makes the order
// of draws part of what is tested. On-init re-places the orbit joint before it draws the
// accelerations; the process draws again when an angle bounces or the joint is re-placed.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kRoot = 0x80620000, kOrbit = 0x80630000;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kCos = 0x80326240, kSin = 0x803263D4, kFind = 0x8000B134,
              kPart = 0x801C3FA4, kMaterial = 0x801C94D8, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kOnInit = 0x80209AF0, kProcess = 0x80209BEC, kReplace = 0x8020A8A4;

// The object's constants, by their bits.
const f32 K1 = std::bit_cast<f32>(0x389268A9u), K2 = std::bit_cast<f32>(0x379268A9u),
          DAMP = std::bit_cast<f32>(0x3F7D70A4u), S = std::bit_cast<f32>(0x3A64C388u),
          LX = std::bit_cast<f32>(0x3E860A92u), LY = std::bit_cast<f32>(0x3E32B8C2u),
          SPIN = std::bit_cast<f32>(0x3D32B8C2u);
// Kept as a double because the wrap works in double: rounded to a single, 2 pi becomes slightly
// larger, and an angle of exactly that single would no longer count as past a full turn.
constexpr f64 TWO_PI = 6.283185307179586;

// Comparing bits tells -0.0 from 0.0, which float equality does not; the bounce cases depend on
// it.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

struct Swing : ::testing::Test {
  testing::PortFixture f;
  std::vector<f64> randf;  // answers in turn, then 0.5
  // Answers in turn, then 1, which gives a positive acceleration; 0 gives a negative one.
  std::vector<u32> randi;
  u32 orbit = kOrbit, found = 0;
  Swing() {
    f.register_unit("vantor/gr/grshrineroute");
    for (const u32 s : {kMaterial, kDirty, kAssert}) f.stub(s);
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randf.empty() ? 0.5 : randf.front();
      if (!randf.empty()) randf.erase(randf.begin());
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 1 : randi.front();
      if (!randi.empty()) randi.erase(randi.begin());
    });
    // Fixed answers whatever the angle, and different for cosine and sine, so swapped x and y
    // translations would show.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {-0.25, -0.25}; });
    f.stub(kFind, [this](rt::Cpu& c) { c.regs.gpr[3] = found; });
    f.stub(kPart, [this](rt::Cpu& c) { c.regs.gpr[3] = orbit; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGp);
    // Lets the process run without an on-init first. On-init overwrites this word with whatever
    // the kPart stub answers.
    f.set_u32(kGp + 0xC4, kOrbit);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  void call(u32 addr) {
    // Set again for each call, since stubs such as kFind leave their own answer in r3.
    f.cpu().regs.gpr[3] = kGObj;
    f.call(addr);
  }
  void set_sway(f32 speed_x, f32 speed_y, f32 accel_x, f32 accel_y) {
    f.set_f32(kGp + 0xC8, speed_x);
    f.set_f32(kGp + 0xCC, speed_y);
    f.set_f32(kGp + 0xD0, accel_x);
    f.set_f32(kGp + 0xD4, accel_y);
  }
};

TEST_F(Swing, OnInitPlacesTheOrbitJointAndDrawsSignedAccelerations) {
  // Starting from all ones shows the bits on-init clears: 0xFF ends as 0x5F, with 0x80 and 0x20
  // gone.
  f.set_u8(kGp + 0x11, 0xFF);
  f.set_u32(kGp + 0x08, 1);
  f.set_u32(kGp + 0x0C, 2);
  // Nonzero words, so the zero speeds expected below must really have been stored.
  f.set_u32(kGp + 0xC8, 0xFFFFFFFF);
  f.set_u32(kGp + 0xCC, 0xFFFFFFFF);
  // The first three answers go to the re-place (angle, then two spin rates), the last two to the
  // accelerations.
  randf = {0.25, 0.75, 0.0, 0.5, 0.25};
  randi = {0, 1};
  call(kOnInit);
  EXPECT_EQ(word(kGp + 0x08), 0u);
  EXPECT_EQ(word(kGp + 0x0C), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kGp + 0x11), 0x5Fu);
  EXPECT_EQ(f.calls_to(kMaterial).at(0).arg(3), kRoot);
  ASSERT_EQ(f.calls_to(kPart).size(), 1u);
  EXPECT_EQ(f.calls_to(kPart)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kPart)[0].arg(4), 10u);
  EXPECT_EQ(word(kGp + 0xC4), kOrbit);
  // The re-place: angle, then the two spin rates.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(f32(TWO_PI * 0.25)));
  EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), f64(f32(TWO_PI * 0.25)));
  // The circle's radius is 300: 300 * 0.5 = 150 for x and 300 * -0.25 = -75 for y.
  EXPECT_EQ(word(kOrbit + 0x38), bits(150.0f));
  EXPECT_EQ(word(kOrbit + 0x3C), bits(-75.0f));
  // A draw from 0 to 1 maps to a rate from -SPIN to SPIN, as SPIN * (2r - 1): 0.75 gives half of
  // SPIN and 0.0 gives -SPIN.
  EXPECT_EQ(word(kGp + 0xD8), bits(SPIN * 0.5f));
  EXPECT_EQ(word(kGp + 0xDC), bits(-SPIN));
  // Then the speeds and the accelerations.
  EXPECT_EQ(word(kGp + 0xC8), 0u);
  EXPECT_EQ(word(kGp + 0xCC), 0u);
  // The size is K1 * r + K2 and Randi(2) picks the sign. K2 keeps the acceleration away from zero
  // even when the draw is 0.
  EXPECT_EQ(word(kGp + 0xD0), bits(-(K1 * 0.5f + K2)));  // Randi(2) answered 0
  EXPECT_EQ(word(kGp + 0xD4), bits(K1 * 0.25f + K2));
  EXPECT_EQ(f.calls_to(kRandf).size(), 5u);
  for (const auto& c : f.calls_to(kRandi)) EXPECT_EQ(c.arg(3), 2u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 2u);
}

TEST_F(Swing, WithoutAnOrbitJointNothingIsPlacedOrDrawn) {
  orbit = 0;
  call(kOnInit);
  EXPECT_EQ(word(kGp + 0xC4), 0u);
  // Of the usual five draws only the two for the accelerations remain.
  EXPECT_EQ(f.calls_to(kRandf).size(), 2u);
  EXPECT_TRUE(f.calls_to(kCos).empty());
  // The process skips the spin.
  f.clear_calls();
  // The joint's memory still exists though the pointer to it is now 0; a process that spun it
  // anyway would leave 1.5 here.
  f.set_f32(kOrbit + 0x1C, 1.0f);
  f.set_f32(kGp + 0xD8, 0.5f);
  call(kProcess);
  EXPECT_EQ(word(kOrbit + 0x1C), bits(1.0f));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Swing, SpeedIsDampedThenClamped) {
  struct Case {
    f32 speed, accel, after;
  };
  // The second case fixes the order: (0.0008 + 0.0001) * 0.99 = 0.000891 is still above S and is
  // clamped to S, whereas clamping first would end at S * DAMP. The fourth shows that a speed
  // already at the limit is damped too.
  for (const Case& c : {Case{0.0001f, 0.00002f, (0.0001f + 0.00002f) * DAMP}, Case{0.0008f, 0.0001f, S},
                        Case{-0.0008f, -0.0001f, -S}, Case{S, 0.0f, S * DAMP}, Case{0.0f, 0.0f, 0.0f}}) {
    set_sway(c.speed, c.speed, c.accel, c.accel);
    // The process adds the speed to the angle, so from 0 each root angle ends equal to the new
    // speed.
    f.set_f32(kRoot + 0x1C, 0.0f);
    f.set_f32(kRoot + 0x20, 0.0f);
    call(kProcess);
    EXPECT_EQ(word(kGp + 0xC8), bits(c.after)) << c.speed;
    EXPECT_EQ(word(kGp + 0xCC), bits(c.after)) << c.speed;
    EXPECT_EQ(word(kRoot + 0x1C), bits(c.after + 0.0f));
    EXPECT_EQ(word(kRoot + 0x20), bits(c.after + 0.0f));
  }
}

// Past a limit the angle is set to that limit, the speed is negated and a new acceleration is
// drawn pointing back. The comparison is strict, so an angle resting exactly on its limit is left
// alone.
TEST_F(Swing, AnglesBounceAtTheirLimits) {
  struct Case {
    f32 angle_x, angle_y, speed;
    u32 out_x, out_y;  // the angles stored
    u32 speed_x, speed_y;
    u32 accel_x, accel_y;
    u32 draws;
  };
  // Drawn towards the centre with TUL_Randf answering 0.25.
  const u32 down = bits(-(K1 * 0.25f + K2)), up = bits(K1 * 0.25f + K2);
  // With zero acceleration the speed is only damped, to 0.000495. In the second case x has that
  // reversed by the bounce, while y, given the same speed, simply moves from 0 to -0.000495.
  const f32 damped = 0.0005f * DAMP;
  for (const Case& c : {
           // Past +LX with speed 0: the speed becomes -0.0.
           Case{0.3f, 0.0f, 0.0f, bits(LX), bits(0.0f), 0x80000000u, 0u, down, 0u, 1},
           // Past -LX with a negative speed: the speed turns positive.
           Case{-0.3f, 0.0f, -0.0005f, bits(-LX), bits(-damped), bits(damped), bits(-damped), up, 0u, 1},
           // Past +LY only.
           Case{0.0f, 0.2f, 0.0f, bits(0.0f), bits(LY), 0u, 0x80000000u, 0u, down, 1},
           // Both past their limits.
           Case{1.0f, -1.0f, 0.0f, bits(LX), bits(-LY), 0x80000000u, 0u, down, up, 2},
           // Exactly at the limits: no bounce.
           Case{LX, -LY, 0.0f, bits(LX), bits(-LY), 0u, 0u, 0u, 0u, 0},
       }) {
    SCOPED_TRACE(::testing::Message() << c.angle_x << " " << c.angle_y);
    f.clear_calls();
    set_sway(c.speed, c.speed, 0.0f, 0.0f);
    f.set_f32(kRoot + 0x1C, c.angle_x);
    f.set_f32(kRoot + 0x20, c.angle_y);
    // Equal answers for both axes; the number of draws then tells how many axes bounced.
    randf = {0.25, 0.25};
    call(kProcess);
    EXPECT_EQ(word(kRoot + 0x1C), c.out_x);
    EXPECT_EQ(word(kRoot + 0x20), c.out_y);
    EXPECT_EQ(word(kGp + 0xC8), c.speed_x);
    EXPECT_EQ(word(kGp + 0xCC), c.speed_y);
    EXPECT_EQ(word(kGp + 0xD0), c.accel_x);
    EXPECT_EQ(word(kGp + 0xD4), c.accel_y);
    EXPECT_EQ(f.calls_to(kRandf).size(), c.draws);
  }
}

TEST_F(Swing, OrbitSpinWrapsOncePastAFullTurn) {
  struct Case {
    f32 angle, rate;
    f32 out;
  };
  const f32 above = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855, the single above 2 pi
  // The angle and rate are added as singles, then one turn is taken off in double: 6.0 + 0.5 = 6.5
  // becomes about 0.2168. The case that reaches 13 ends near 6.717, because there is no loop.
  for (const Case& c : {
           Case{above, 0.0f, f32(f64(above) - TWO_PI)},
           Case{-above, 0.0f, f32(f64(-above) + TWO_PI)},
           Case{6.0f, 0.5f, f32(f64(6.5f) - TWO_PI)},
           Case{1.0f, 0.5f, 1.5f},
           Case{12.0f, 1.0f, f32(13.0 - TWO_PI)},  // one correction only
           Case{-6.0f, -0.25f, -6.25f},
       }) {
    f.set_f32(kOrbit + 0x1C, c.angle);
    // y runs the mirror image of x, so each case covers both directions of turn.
    f.set_f32(kOrbit + 0x20, -c.angle);
    f.set_f32(kGp + 0xD8, c.rate);
    f.set_f32(kGp + 0xDC, -c.rate);
    call(kProcess);
    EXPECT_EQ(word(kOrbit + 0x1C), bits(c.out)) << c.angle << " " << c.rate;
    EXPECT_EQ(word(kOrbit + 0x20), bits(-c.out)) << c.angle << " " << c.rate;
  }
  // This small remainder exists only in double; subtracting 2 pi as a single would give 0.
  EXPECT_NEAR(f32(f64(above) - TWO_PI), 1.7484555e-7f, 1e-13f);
}

TEST_F(Swing, AnAnimationFlagFoundReplacesTheOrbitJoint) {
  // Any nonzero answer counts, including one with just the top bit set.
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    found = answer;
    randf = {0.5, 1.0, 0.0};
    call(kProcess);
    ASSERT_EQ(f.calls_to(kFind).size(), 1u);
    EXPECT_EQ(f.calls_to(kFind)[0].arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kRandf).size(), answer ? 3u : 0u) << answer;
    if (answer) {
      EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(f32(TWO_PI * 0.5)));
      EXPECT_EQ(word(kGp + 0xD8), bits(SPIN));
      EXPECT_EQ(word(kGp + 0xDC), bits(-SPIN));
    }
  }
}

TEST_F(Swing, QuaternionJointsAssertOnTheirRotationWrites) {
  struct Case {
    u32 root_flags, orbit_flags;
    std::vector<u32> lines;
  };
  // A joint with flag 0x00020000 asserts once for each of its two rotation writes. The stub
  // returns, so the process carries on and two such joints give four asserts.
  for (const Case& c : {Case{0, 0, {}}, Case{0x00020000, 0, {640, 661}}, Case{0, 0x00020000, {640, 661}},
                        Case{0x00020000, 0x00020040, {640, 661, 640, 661}}}) {
    f.clear_calls();
    f.set_u32(kRoot + 0x14, c.root_flags);
    f.set_u32(kOrbit + 0x14, c.orbit_flags);
    call(kProcess);
    std::vector<u32> lines;
    for (const auto& a : f.calls_to(kAssert)) {
      lines.push_back(a.arg(4));
      EXPECT_EQ(a.arg(3), 0x804D4808u);
      EXPECT_EQ(a.arg(5), 0x803E5A30u);
    }
    EXPECT_EQ(lines, c.lines) << c.root_flags << " " << c.orbit_flags;
  }
}

TEST_F(Swing, RePlaceDrawsAndMarksFromTheSitesOfItsSteps) {
  // The re-place's calls in step order: the angle draw, translation x and y
  // (each setter an assert and a mark), then the two spin draws.
  plant_calls(f, kReplace, {kRandf, kCos, kAssert, kDirty, kSin, kAssert, kDirty, kRandf, kRandf});
  // With no flags set the joint is neither dirty nor a quaternion joint, so each setter marks it
  // and none asserts.
  f.set_u32(kOrbit + 0x14, 0);
  call(kReplace);
  EXPECT_EQ(testing::return_offsets(f, kReplace, kRandf), (std::vector<u32>{4, 32, 36}));
  EXPECT_EQ(testing::return_offsets(f, kReplace, kDirty), (std::vector<u32>{16, 28}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace stage_shrine_route_swing_test
}  // namespace korv::game::stage_shrine_route_swing_test
