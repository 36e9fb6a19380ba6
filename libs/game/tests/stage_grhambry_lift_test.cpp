// The hambry lift on the port fixture: its on-init, every state of its
// process (the animation stretches, the arm and wait, the target choice with
// truncated and saturated distances, the sink and rise with and without the
// snap, the wobble and its sign flips) and the joint write with the engine's
// dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grhambry_lift_test {
namespace {

constexpr u32 kLiftInit = 0x801F3154, kLiftProc = 0x801F3274;
constexpr u32 kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kJointOf = 0x801C3FA4, kRate = 0x801C7A04;
constexpr u32 kRestart = 0x801C7B24, kAnimReq = 0x801C7FF8, kReport = 0x803456A8, kDirty = 0x803732E8;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220;

constexpr u32 kParamGlobal = 0x804D69D8;
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kRoot = 0x80603000;
constexpr u32 kJoint4 = 0x80604000;
constexpr u32 kIndex = 0x80000004;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Holds the port fixture with the object, its ground and joint 4 wired together and the process's
// callees stubbed. Tests set the ground fields a step depends on, call run for one step and read
// the fields and recorded calls back.
struct HambryLiftRules : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  HambryLiftRules() {
    f.register_unit("vantor/gr/grhambry");
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, kIndex);
    f.set_u32(kJoint4 + 0x14, 0x02000000);
    stub_and_plant_copies(f, kLiftProc,
                          {{kJointOf, 1},
                           {kRestart, 2},
                           {kRate, 3},
                           {kRandi, 4},
                           {kReport, 2},
                           {kAssert, 1},
                           {kDirty, 1},
                           {kUpdateColl, 1}});
    // These answers are set after the planting so that they replace its bare stubs. Only joint 4
    // resolves; a request for another number gets 0, which the code asserts on.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 4 ? kJoint4 : 0; });
    randi(4);
  }
  void randi(u32 v) {
    f.stub(kRandi, [v](rt::Cpu& c) { c.regs.gpr[3] = v; });
  }
  void run() {
    cpu.regs.gpr[3] = kGObj;
    f.call(kLiftProc);
  }
  u8 byte(u32 addr) { return rt::read8(cpu, addr); }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  // Gives the range of each draw in call order, so one comparison checks both how many draws were
  // made and over what. An empty result means that no draw took place.
  std::vector<u32> randi_args() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(HambryLiftRules, OnInit) {
  stub_and_plant_copies(f, kLiftInit, {{kJointOf, 1}, {kInitColl, 1}, {kAnimReq, 1}, {kRandi, 1}, {kAssert, 1}});
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 4 ? kJoint4 : 0; });
  randi(6);
  // The base is -256, so with the draw of 6 the rest timer starts at -250, which is 0xFFFFFF06.
  f.set_u32(kParams + 0x0C, 0xFFFFFF00u);
  f.set_u32(kParams + 0x10, 0x90);
  // Base, height and target all start at the joint's height less 10, here 12.5 - 10 = 2.5.
  f.set_f32(kJoint4 + 0x3C, 12.5f);
  f.set_u8(kGround + 0xC5, 0xFF);
  f.set_u8(kGround + 0xC4, 9);
  f.set_u8(kGround + 0x10, 0x00);
  // Two neighbouring bits change here: 0x40 goes off and 0x20 on, which turns 0x5F into 0x3F and
  // leaves the rest alone.
  f.set_u8(kGround + 0x11, 0x5F);
  cpu.regs.gpr[3] = kGObj;
  f.call(kLiftInit);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), kIndex);
  const auto anim = f.calls_to(kAnimReq).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0u);
  EXPECT_EQ(anim.arg(5), 7u);
  EXPECT_EQ(anim.arg(6), 0u);
  EXPECT_EQ(anim.farg(1), 0.0);
  EXPECT_EQ(anim.farg(2), 0.0);
  EXPECT_EQ(byte(kGround + 0xC5), 0x7F);
  EXPECT_EQ(randi_args(), (std::vector<u32>{0x90}));
  EXPECT_EQ(word(kGround + 0xC8), 0xFFFFFF06u);
  EXPECT_EQ(f32_at(kGround + 0xCC), 2.5f);
  EXPECT_EQ(f32_at(kGround + 0xD0), 2.5f);
  EXPECT_EQ(f32_at(kGround + 0xD4), 2.5f);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(byte(kGround + 0x10), 0x04);
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(HambryLiftRules, AnimationStretches) {
  struct Case {
    std::string what;
    u8 state, flags;
    u32 timer;
    f64 restart;  // -1: none
    std::vector<f64> rates;
    u8 want_state, want_flags;
    u32 want_timer;
  };
  // Bit 0x80 of the flags picks the stretch: clear starts at frame 0 in state 1, set starts at
  // frame 400 in state 2. At the end the bit is flipped, as from 0x41 to 0xC1, so the next rest
  // leads to the other one. The timer is signed and tested before it is raised, so 299 becomes 300
  // and the state stays, while 300 hands over unchanged.
  const Case cases[] = {
      {"rest counts down", 0, 0x00, 2, -1, {}, 0, 0x00, 1},
      {"rest ends, from frame 0", 0, 0x3F, 0, 0.0, {1.0}, 1, 0x3F, 0},
      {"rest ends, from frame 400", 0, 0xC0, 0xFFFFFFFFu, 400.0, {1.0}, 2, 0xC0, 0},
      {"stretch counts up", 1, 0x00, 299, -1, {}, 1, 0x00, 300},
      {"stretch from 0 hands over", 1, 0x41, 300, -1, {0.0}, 3, 0xC1, 300},
      {"stretch from 400 hands over", 2, 0xC1, 300, -1, {0.0}, 3, 0x41, 300},
      {"stretch counts up from negative", 2, 0x80, 0x80000000u, -1, {}, 2, 0x80, 0x80000001u},
      {"unknown state", 8, 0x80, 5, -1, {}, 8, 0x80, 5},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u8(kGround + 0xC4, k.state);
    f.set_u8(kGround + 0xC5, k.flags);
    f.set_u32(kGround + 0xC8, k.timer);
    // None of these states moves the lift, yet the joint must still receive the height, which is
    // why 3.25 is looked for there at the end.
    f.set_f32(kGround + 0xD0, 3.25f);
    run();
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(byte(kGround + 0xC5), k.want_flags) << k.what;
    EXPECT_EQ(word(kGround + 0xC8), k.want_timer) << k.what;
    const auto restarts = f.calls_to(kRestart);
    ASSERT_EQ(restarts.size(), k.restart < 0 ? 0u : 1u) << k.what;
    if (!restarts.empty()) {
      EXPECT_EQ(restarts[0].arg(3), kGObj);
      EXPECT_EQ(restarts[0].arg(4), 0u);
      EXPECT_EQ(restarts[0].arg(5), 7u);
      EXPECT_EQ(restarts[0].farg(1), k.restart) << k.what;
    }
    std::vector<f64> rates;
    for (const auto& c : f.calls_to(kRate)) {
      EXPECT_EQ(c.arg(4), 0u);
      EXPECT_EQ(c.arg(5), 7u);
      rates.push_back(c.farg(1));
    }
    EXPECT_EQ(rates, k.rates) << k.what;
    EXPECT_EQ(f32_at(kJoint4 + 0x3C), 3.25f) << k.what;
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  }
}

TEST_F(HambryLiftRules, ArmAndWait) {
  // The wait is base plus draw, 20 + 4 = 24, and a range of 0 skips the draw altogether.
  f.set_u32(kParams + 0x14, 20);
  f.set_u32(kParams + 0x18, 0x8000);
  f.set_u8(kGround + 0xC4, 3);
  run();
  EXPECT_EQ(randi_args(), (std::vector<u32>{0x8000}));
  EXPECT_EQ(word(kGround + 0xC8), 24u);
  EXPECT_EQ(byte(kGround + 0xC4), 4);
  // Without this the first draw would still be on record and the check for no draw would fail.
  f.clear_calls();
  f.set_u32(kParams + 0x18, 0);
  f.set_u8(kGround + 0xC4, 3);
  run();
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(word(kGround + 0xC8), 20u);
  // The step that brings the timer to 0 only counts; the target is chosen on a later step that
  // finds it at 0.
  f.set_u32(kGround + 0xC8, 1);
  run();
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(byte(kGround + 0xC4), 4);
  EXPECT_TRUE(f.calls_to(kReport).empty());
}

TEST_F(HambryLiftRules, TargetChoice) {
  // The draw's range is the gap between the two distances cut to a whole number: -3 and 7.9 are
  // 10.9 apart, giving 10. The target is then 40 - 3 - 4 = 33 for a sink and, with -2 and 5.75, 40
  // + 2 + 4 = 46 for a rise: the sign of the distance is dropped. A gap too large for an int
  // saturates to 0x7FFFFFFF and a NaN gives 0x80000000.
  struct Case {
    std::string what;
    f32 height;
    f32 sink_near, sink_far, rise_near, rise_far;
    std::vector<u32> want_randi;
    f32 want_target;
    u8 want_state, want_flags;
  };
  // Base 40; a draw answers 4.
  const Case cases[] = {
      {"above the base sinks", 45.0f, -3.0f, 7.9f, 1.0f, 2.0f, {10}, 33.0f, 5, 0x5F},
      {"sink, equal distances", 41.0f, 6.0f, -6.0f, 1.0f, 2.0f, {12}, 30.0f, 5, 0x5F},
      {"sink, no range", 41.0f, 6.5f, 6.5f, 1.0f, 2.0f, {}, 33.5f, 5, 0x5F},
      {"at the base rises", 40.0f, 1.0f, 2.0f, 2.5f, 2.5f, {}, 42.5f, 6, 0x9F},
      {"below the base rises", 39.0f, 1.0f, 2.0f, -2.0f, 5.75f, {7}, 46.0f, 6, 0x9F},
      {"NaN height rises", kNaN, 1.0f, 2.0f, 0.0f, 1.0f, {1}, 44.0f, 6, 0x9F},
      {"saturated distance", 30.0f, 1.0f, 2.0f, 0.0f, 3.0e9f, {0x7FFFFFFFu}, 44.0f, 6, 0x9F},
      {"NaN distance", 30.0f, 1.0f, 2.0f, 0.0f, kNaN, {0x80000000u}, 44.0f, 6, 0x9F},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u8(kGround + 0xC4, 4);
    // Bit 0x40 starts opposite to what is wanted, so the write shows: a sink takes 0x1F to 0x5F, a
    // rise 0xDF to 0x9F.
    f.set_u8(kGround + 0xC5, k.want_state == 5 ? 0x1F : 0xDF);
    f.set_u32(kGround + 0xC8, 0);
    f.set_f32(kGround + 0xCC, 40.0f);
    f.set_f32(kGround + 0xD0, k.height);
    f.set_f32(kGround + 0xD4, 99.0f);
    f.set_f32(kParams + 0x1C, k.rise_near);
    f.set_f32(kParams + 0x20, k.rise_far);
    f.set_f32(kParams + 0x24, k.sink_near);
    f.set_f32(kParams + 0x28, k.sink_far);
    run();
    EXPECT_EQ(randi_args(), k.want_randi) << k.what;
    EXPECT_EQ(f32_at(kGround + 0xD4), k.want_target) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(byte(kGround + 0xC5), k.want_flags) << k.what;
    ASSERT_EQ(f.calls_to(kReport).size(), 1u) << k.what;
    const auto report = f.calls_to(kReport)[0];
    EXPECT_EQ(report.arg(3), 0x803E3DFCu);
    EXPECT_TRUE(report.float_args()) << k.what;
    // Bits are compared because a NaN height is not equal to itself.
    EXPECT_EQ(bits(f32(report.farg(1))), bits(k.height)) << k.what;
    EXPECT_EQ(report.farg(2), f64(k.want_target)) << k.what;
  }
}

TEST_F(HambryLiftRules, TravelAndArrival) {
  // Arrival differs by direction. A sink that passes the target snaps onto it, 10 - 1.5 = 8.5
  // becoming 9, while a rise keeps its overshoot, 2 + 1.5 = 3.5 against a target of 3. A NaN
  // target does not count as reached, so the rise goes on.
  struct Case {
    std::string what;
    u8 state;
    f32 height, target;
    f32 want_height;
    u8 want_state;
  };
  // Speed 1.5, first wobble acceleration -0.25.
  const Case cases[] = {
      {"sinking", 5, 10.0f, 2.0f, 8.5f, 5},
      {"sinking onto the target", 5, 10.0f, 8.5f, 8.5f, 7},
      {"sinking past the target", 5, 10.0f, 9.0f, 9.0f, 7},
      {"rising", 6, 2.0f, 10.0f, 3.5f, 6},
      {"rising onto the target", 6, 2.0f, 3.5f, 3.5f, 7},
      {"rising past the target", 6, 2.0f, 3.0f, 3.5f, 7},
      {"rising with NaN target", 6, 2.0f, kNaN, 3.5f, 6},
  };
  f.set_f32(kParams + 0x2C, 1.5f);
  f.set_f32(kParams + 0x30, -0.25f);
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u8(kGround + 0xC4, k.state);
    f.set_f32(kGround + 0xD0, k.height);
    f.set_f32(kGround + 0xD4, k.target);
    // Zeros go in first, so that the limit, velocity and acceleration read back after arrival can
    // only come from this step.
    f.set_f32(kGround + 0xD8, 0.0f);
    f.set_f32(kGround + 0xDC, 0.0f);
    f.set_f32(kGround + 0xE0, 0.0f);
    run();
    EXPECT_EQ(f32_at(kGround + 0xD0), k.want_height) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(f32_at(kJoint4 + 0x3C), k.want_height) << k.what;
    if (k.want_state == 7) {
      EXPECT_EQ(f32_at(kGround + 0xDC), 1.5f) << k.what;
      EXPECT_EQ(f32_at(kGround + 0xD8), 1.5f) << k.what;
      EXPECT_EQ(f32_at(kGround + 0xE0), -0.25f) << k.what;
    }
  }
}

TEST_F(HambryLiftRules, Wobble) {
  struct Case {
    std::string what;
    f32 height, target, limit, velocity, accel;
    f32 want_height, want_velocity, want_accel;
    u8 want_state;
  };
  // A step adds the acceleration to the velocity and the velocity to the height. If the height is
  // then past the target on the side the acceleration points to, the acceleration is multiplied by
  // -2: 0.5 - 1 = -0.5, 10 - 0.5 = 9.5, and -1 becomes 2. The doubling is what ends the wobble,
  // since a magnitude above the limit, tested before any motion, snaps the height to the target
  // and leaves velocity and acceleration as they were.
  const Case cases[] = {
      {"pulled back below the target", 10.0f, 10.0f, 5.0f, 0.5f, -1.0f, 9.5f, -0.5f, 2.0f, 7},
      {"pushed back above the target", 10.5f, 10.0f, 5.0f, 0.0f, 1.0f, 11.5f, 1.0f, -2.0f, 7},
      {"no flip on its own side", 12.0f, 10.0f, 5.0f, 0.0f, -1.0f, 11.0f, -1.0f, -1.0f, 7},
      {"magnitude equal to the limit goes on", 12.0f, 10.0f, 4.0f, 0.0f, -4.0f, 8.0f, -4.0f, 8.0f, 7},
      {"magnitude above the limit snaps", 12.0f, 10.0f, 4.0f, 3.0f, -4.5f, 10.0f, 3.0f, -4.5f, 0},
      {"positive magnitude above the limit snaps", 12.0f, 10.0f, 4.0f, 3.0f, 4.5f, 10.0f, 3.0f, 4.5f, 0},
  };
  f.set_u32(kParams + 0x0C, 30);
  f.set_u32(kParams + 0x10, 5);
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u8(kGround + 0xC4, 7);
    f.set_u32(kGround + 0xC8, 77);
    f.set_f32(kGround + 0xD0, k.height);
    f.set_f32(kGround + 0xD4, k.target);
    f.set_f32(kGround + 0xD8, k.limit);
    f.set_f32(kGround + 0xDC, k.velocity);
    f.set_f32(kGround + 0xE0, k.accel);
    run();
    EXPECT_EQ(f32_at(kGround + 0xD0), k.want_height) << k.what;
    EXPECT_EQ(f32_at(kGround + 0xDC), k.want_velocity) << k.what;
    EXPECT_EQ(f32_at(kGround + 0xE0), k.want_accel) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    if (k.want_state == 0) {
      EXPECT_EQ(randi_args(), (std::vector<u32>{5})) << k.what;
      EXPECT_EQ(word(kGround + 0xC8), 34u) << k.what;
    } else {
      EXPECT_TRUE(f.calls_to(kRandi).empty()) << k.what;
      EXPECT_EQ(word(kGround + 0xC8), 77u) << k.what;
    }
  }
}

TEST_F(HambryLiftRules, JointWriteAndDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The words pin the rule: no call while 0x02000000 is set; otherwise a call unless 0x40 is set
  // without 0x00800000. The last word has just these three bits clear.
  for (const Case k : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02000000, false},
                       Case{0x02800000, false}, Case{0xFD7FFFBF, true}}) {
    f.clear_calls();
    f.set_u32(kJoint4 + 0x14, k.flags);
    // State 9 is none that the process acts on, so only the joint lookup, the write and the
    // collision update remain.
    f.set_u8(kGround + 0xC4, 9);
    f.set_f32(kGround + 0xD0, -7.75f);
    run();
    EXPECT_EQ(f32_at(kJoint4 + 0x3C), -7.75f);
    ASSERT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u) << std::hex << k.flags;
    if (k.dirty) {
      EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kJoint4);
    }
    // The collision update has to come last, after the joint holds its new height.
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order.back(), kUpdateColl);
    EXPECT_EQ(order.front(), kJointOf);
  }
  // A missing joint 4 is asserted at the line of the translation setter.
  f.clear_calls();
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Throwing ends the step at the assert; a stub that returned would let the write go on with a
  // null joint.
  f.stub(kAssert, [](rt::Cpu& c) { throw std::runtime_error("assert"); });
  f.set_u8(kGround + 0xC4, 9);
  EXPECT_ANY_THROW(run());
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D46E8u);
  EXPECT_EQ(a.arg(4), 947u);
  EXPECT_EQ(a.arg(5), 0x804D46F0u);
}

}  // namespace
}  // namespace korv::game::stage_grhambry_lift_test
