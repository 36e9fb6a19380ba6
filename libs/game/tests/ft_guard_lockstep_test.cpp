// The shield's per-frame drain and its tilt easing in lockstep against guest
// code written from their steps, in both floating-point modes: triggers at,
// below and above the dead zone, drains that end at, above and below zero
// (the break and its calls), the minimum hold's countdown around zero; the
// tilt's angle wrap, clamps, the shorter way round, the root of the stick's
// magnitude in the guest's frame and its cap, NaNs included. Stand-ins log
// their arguments and LR.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_guard_drain();
const korv::testing::GuestCode& guest_code_ft_guard_tilt();

namespace korv::game::ft_guard_lockstep_test {
namespace {

constexpr u32 kDrain = 0x800925A4;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kBreakStats = 0x8003E0E8, kLaunch = 0x80098B20, kPlaySfx = 0x80088148;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct GuardDrainLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GuardDrainLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_guard_drain());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    bench.register_port(kBreakStats, testing::logged_call<kLog, kBreakStats, 2>, rt::return_kind::none);
    bench.register_port(kLaunch, testing::logged_call<kLog, kLaunch, 1>, rt::return_kind::none);
    bench.register_port(kPlaySfx, testing::logged_call<kLog, kPlaySfx, 4>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x7430, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x742C, bits(1.0f));
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kCommonData + 0x10, bits(0.3f));
    rt::write32(c, kCommonData + 0x2EC, bits(0.7f));
    rt::write32(c, kCommonData + 0x2F0, bits(2.1f));
    rt::write32(c, kCommonData + 0x278, bits(0.13f));
    rt::write8(c, kFighter + 0xC, 2);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(GuardDrainLockstep, PressDepthDrainBreakAndHoldCountdown) {
  struct Case {
    u8 bubble;  // 0x221B
    f32 trigger, previous, health, hold;
  };
  const Case cases[] = {
      {0x80, 0.3f, 0.4f, 60.0f, 10.0f},    // at the dead zone: depth 0
      {0x80, 0.2f, 0.4f, 60.0f, 0.5f},     // below: the previous depth stays
      {0x80, 1.0f, 0.4f, 60.0f, 1.0f},     // full press; the hold reaches 0
      {0x80, 0.77f, 0.4f, 0.0f, 0.0f},     // below zero: the break
      {0x81, 0.55f, -0.0f, 0.13f, -0.0f},  // near zero
      {0x80, 0.3f, kNaN, 1e-9f, kNaN},     // NaNs kept, never counted down
      {0x80, kNaN, 0.25f, kNaN, 3.0f},     // a NaN health never breaks
      {0x00, 0.9f, 0.4f, -5.0f, 2.0f},     // no bubble: nothing at all
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("trigger {} health {} hold {}", k.trigger, k.health, k.hold));
    rt::Cpu& c = cpu();
    rt::write8(c, kFighter + 0x221B, k.bubble);
    rt::write8(c, kFighter + 0x221A, 0x03);
    rt::write8(c, kFighter + 0x221F, 0x0C);
    rt::write32(c, kFighter + 0x650, bits(k.trigger));
    rt::write32(c, kFighter + 0x199C, bits(k.previous));
    rt::write32(c, kFighter + 0x1998, bits(k.health));
    rt::write32(c, kFighter + 0x2350, bits(k.hold));
    testing::expect_clean_check(bench, checked, "", kDrain, {kGObj});
  }
  // Three of the drains broke the shield, each with its calls in order.
  EXPECT_EQ(rt::read32(cpu(), kLog), 9u);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 0, 0), kBreakStats);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 0, 8), 1u);  // the sub-fighter bit as r4
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 1, 0), kLaunch);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 2, 0), kPlaySfx);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 2, 8), 129u);
}

INSTANTIATE_TEST_SUITE_P(FpModes, GuardDrainLockstep, ::testing::Values(u8(0), u8(1)));

constexpr u32 kTilt = 0x80091BC4, kAngle = 0x8000D008;
constexpr u32 kAngleAnswer = 0x80920000;

// The angle of the stick: logged with f1 and f2 (the product as stored), answered
// from the test's slot.
void stick_angle(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAngle, 1, true);
  const u32 entry = kLog + 4 + testing::kCallLogEntry * (rt::read32(c, kLog) - 1);
  rt::write32(c, entry + 8, std::bit_cast<u32>(f32(c.regs.fpr[2].ps0)));  // in r4's place
  const f64 a = f64(std::bit_cast<f32>(rt::read32(c, kAngleAnswer)));
  c.regs.fpr[1] = {a, a};
}

struct GuardTiltLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GuardTiltLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_guard_tilt());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    bench.register_port(kAngle, stick_angle, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kCommonData + 0x44C, bits(0.2f));
    // Lower bound, angle wrap, frames per angle, upper clamp, frame offset,
    // wrap limits and period, and the magnitude's cap.
    const std::pair<u32, f32> constants[] = {{0x804D8538, 0.0f},   {0x804D853C, 6.2831855f}, {0x804D8540, 15.915494f},
                                             {0x804D8544, 100.0f}, {0x804D8548, 10.0f},      {0x804D854C, 50.0f},
                                             {0x804D8550, 100.0f}, {0x804D8554, -50.0f},     {0x804D8568, 1.0f}};
    for (const auto& [addr, value] : constants) rt::write32(c, addr, bits(value));
    rt::write64(c, 0x804D8558, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D8560, std::bit_cast<u64>(3.0));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(GuardTiltLockstep, AngleWrapClampsAndTheCappedMagnitude) {
  struct Case {
    f32 angle, x, y, facing, frame, weight;
  };
  const Case cases[] = {
      {-0.5f, 0.3f, -0.2f, 1.0f, 10.0f, 0.0f},   {3.0f, -0.9f, 0.1f, -1.0f, 95.0f, 0.5f},
      {0.0f, 0.0f, 0.0f, 1.0f, 10.0f, 0.7f},     {1.2f, 0.7f, 0.75f, 1.0f, 60.0f, 1.0f},
      {-3.1f, 0.01f, -0.02f, 1.0f, 12.0f, 0.3f}, {6.0f, 1.0f, 0.0f, -1.0f, 109.9f, 0.9f},
      {kNaN, kNaN, 0.5f, 1.0f, 10.0f, 0.2f},     {-1e-8f, 1e-20f, 0.0f, 1.0f, kNaN, -0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("angle {} stick {} {} frame {}", k.angle, k.x, k.y, k.frame));
    rt::Cpu& c = cpu();
    rt::write32(c, kAngleAnswer, bits(k.angle));
    rt::write32(c, kFighter + 0x620, bits(k.x));
    rt::write32(c, kFighter + 0x624, bits(k.y));
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    rt::write32(c, kFighter + 0x2348, bits(k.frame));
    rt::write32(c, kFighter + 0x2344, bits(k.weight));
    c.regs.gpr[31] = 0x7654321;
    testing::expect_clean_check(bench, checked, "", kTilt, {kFighter});
    EXPECT_EQ(c.regs.gpr[3], kCommonData);
    EXPECT_EQ(c.regs.gpr[31], 0x7654321u);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, GuardTiltLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_guard_lockstep_test
