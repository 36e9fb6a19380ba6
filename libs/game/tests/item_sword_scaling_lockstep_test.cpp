// The beam sword's tween steps and blade scale in lockstep against guest
// code written from their steps, in both floating-point modes: the counter
// that passes its end once and is set back, the value that stops at the
// first step past its target, a zero or not-a-number step; the blade scale
// of the three tweens into joints 6 and 3, held and not, the dirty marking by
// flag word, and the assertions of a missing joint.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_joint_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_sword_scaling();

namespace korv::game::item_sword_scaling_lockstep_test {
namespace item_sword_scaling_lockstep_test {
namespace {

constexpr u32 kScale = 0x80284E30;
constexpr u32 kSteps[] = {0x80285084, 0x80285140, 0x802851FC};
constexpr u32 kTweens[] = {0xDD8, 0xDF0, 0xE08};
constexpr u32 kConsts = 0x80910000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoints = 0x80A20000, kJ6 = 0x80A30000, kJ3 = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }


struct Tween {
  i32 counter, end, direction;
  f32 value, target, step;
};

struct SwordBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c() { return bench.cpu(); }
  void f32_at(u32 a, f32 v) { rt::write32(c(), a, bits(v)); }
  SwordBench() {
    bench.load(guest_code_item_sword_scaling());
    bench.register_unit("vantor/it/kinds/itsword");
    item_joint_stand_ins::register_stand_ins<kLog>(bench);
    for (const auto& [o, v] : {std::pair{0u, 0.0f}, {4u, std::bit_cast<f32>(0x3E99999Au)}, {8u, 1.5f}, {12u, 1.0f}})
      f32_at(kConsts + o, v);
    rt::write32(c(), kGObj + 0x2C, kItem);
    rt::write32(c(), kItem + 0xBBC, kJoints);
    rt::write32(c(), kJoints + 24, kJ6);
    rt::write32(c(), kJoints + 12, kJ3);
    f32_at(kItem + 0xE20, 1.37f);
    tween(0, {0, 0, 0, 1.3f, 1.0f, 0.0f});
    tween(1, {0, 0, 0, 1.75f, 2.0f, 0.0f});
    tween(2, {0, 0, 0, 0.61f, 1.0f, 0.0f});
    for (u32 r = 28; r < 32; ++r) c().regs.gpr[r] = 0x1000 * r + 7;
    c().regs.fpr[31].ps0 = c().regs.fpr[31].ps1 = 123.0;
  }
  void tween(u32 i, Tween t) {
    const u32 a = kItem + kTweens[i];
    rt::write32(c(), a, u32(t.counter));
    rt::write32(c(), a + 4, u32(t.end));
    rt::write32(c(), a + 8, u32(t.direction));
    f32_at(a + 12, t.value);
    f32_at(a + 16, t.target);
    f32_at(a + 20, t.step);
  }
  void check(u32 fn, const std::string& what) {
    rt::write32(c(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

struct SwordScalingLockstep : ::testing::TestWithParam<u8> {
  SwordScalingLockstep() { ppc::set_fp_mode(GetParam()); }
};

TEST_P(SwordScalingLockstep, TweenStepOfEachTween) {
  const Tween cases[] = {
      {0, 4, 1, 1.0f, 2.0f, 0.25f},     // counting up
      {4, 4, 1, 1.75f, 2.0f, 0.25f},    // counter at its end keeps going once, value lands on target
      {5, 4, 1, 2.0f, 2.0f, 0.25f},     // past the end: set back; value passes the target
      {4, 0, -1, 1.9f, 1.0f, -0.225f},  // counting down
      {0, 0, -1, 1.05f, 1.0f, -0.225f}, // below the end and the target
      {3, 3, 0, 1.0f, 1.0f, 0.0f},      // stopped
      {-2, 7, 0, 0.5f, 0.2f, -0.5f},
      {1, 4, 1, 1.0f, 2.0f, std::numeric_limits<f32>::infinity()},  // a frame count of 0
      {1, 4, 1, 1.0f, 2.0f, kNaN},
      {0x7FFFFFFF, 0x7FFFFFFF, 1, 1.0f, 1.0f, 0.0f},  // the counter wraps
  };
  for (u32 i = 0; i < 3; ++i) {
    for (const Tween& k : cases) {
      SCOPED_TRACE(fmt::format("tween {} counter {} end {} direction {} value {} target {} step {}", i, k.counter,
                               k.end, k.direction, k.value, k.target, k.step));
      SwordBench t;
      t.tween(i, k);
      t.check(kSteps[i], "step");
    }
  }
}

TEST_P(SwordScalingLockstep, TheCounterStopsOneStepAfterItsEnd) {
  SwordBench t;
  t.tween(1, {3, 4, 1, 1.5f, 2.0f, 0.25f});
  t.check(kSteps[1], "to the end");
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDF0), 4u);
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDF8), 1u);
  EXPECT_EQ(single_at(t.c(), kItem + 0xDFC), 1.75f);
  t.check(kSteps[1], "at the end");
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDF0), 4u);  // passed, set back
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDF8), 0u);
  EXPECT_EQ(single_at(t.c(), kItem + 0xDFC), 2.0f);  // on the target: the step stays
  EXPECT_EQ(single_at(t.c(), kItem + 0xE04), 0.25f);
  t.check(kSteps[1], "past the target");
  EXPECT_EQ(single_at(t.c(), kItem + 0xDFC), 2.0f);
  EXPECT_EQ(single_at(t.c(), kItem + 0xE04), 0.0f);
}

TEST_P(SwordScalingLockstep, BladeScaleHeldAndNot) {
  struct Case {
    i32 state;
    u32 j6_flags, j3_flags;
    f32 swing, pickup, pulse;
  };
  const Case cases[] = {
      {2, 0, 0, 1.3f, 1.75f, 0.61f},
      {0, 0x40, 0x00800040, 1.3f, 1.75f, 0.61f},
      {3, 0x02000000, 0x40, 1.0f, 1.0f, 0.61f},
      {-2, 0x00800000, 0x02800000, 2.5f, 2.0f, 3.0f},
      {2, 0x02000040, 0, -1.0f, 1.25f, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} flags {:#x} {:#x} tweens {} {} {}", k.state, k.j6_flags, k.j3_flags, k.swing,
                             k.pickup, k.pulse));
    SwordBench t;
    rt::write32(t.c(), kItem + 0x24, u32(k.state));
    rt::write32(t.c(), kJ6 + 0x14, k.j6_flags);
    rt::write32(t.c(), kJ3 + 0x14, k.j3_flags);
    t.f32_at(kItem + 0xDE4, k.swing);
    t.f32_at(kItem + 0xDFC, k.pickup);
    t.f32_at(kItem + 0xE14, k.pulse);
    t.check(kScale, "scale");
  }
  // At rest the blade is 0.3 of the base scale; joint 3 is (1, R, 1).
  SwordBench t;
  t.tween(0, {0, 0, 0, 1.0f, 1.0f, 0.0f});
  t.tween(1, {0, 0, 0, 1.0f, 1.0f, 0.0f});
  t.check(kScale, "rest");
  const f32 r = std::bit_cast<f32>(0x3E99999Au) * 1.37f;
  EXPECT_EQ(single_at(t.c(), kJ6 + 0x30), r);
  EXPECT_EQ(single_at(t.c(), kJ3 + 0x2C), 1.0f);
  EXPECT_EQ(single_at(t.c(), kJ3 + 0x30), r);
  EXPECT_EQ(single_at(t.c(), kJ3 + 0x34), 1.0f);
  EXPECT_EQ(rt::read32(t.c(), kLog), 2u);  // both joints marked
}

TEST_P(SwordScalingLockstep, BladeScaleStopsOnAMissingJoint) {
  for (const auto& [entry, line] : {std::pair{24u, 791u}, {12u, 760u}}) {
    SCOPED_TRACE(line);
    SwordBench t;
    rt::write32(t.c(), kJoints + entry, 0);
    rt::write32(t.c(), kLog, 0);
    t.c().regs.gpr[3] = kGObj;
    const std::string stop = item_joint_stand_ins::stopped_check(t.bench, kScale);
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    const u32 n = rt::read32(t.c(), kLog);
    ASSERT_GE(n, 1u);
    EXPECT_EQ(testing::logged_word(t.c(), kLog, n - 1, 8), line);
    if (line == 791) {
      EXPECT_EQ(single_at(t.c(), kJ3 + 0x30), 0.0f);  // nothing written before it stops
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SwordScalingLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace item_sword_scaling_lockstep_test
}  // namespace korv::game::item_sword_scaling_lockstep_test
