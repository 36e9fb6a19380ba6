// The shield's per-frame press depth, drain and break in lockstep against
// guest code written from its steps, in both floating-point modes: triggers
// at, below and above the dead zone, drains that end at, above and below
// zero (the break and its calls), and the minimum hold's countdown at the
// values around zero, NaNs included. Stand-ins log their arguments and LR.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_guard_drain();

namespace korv::game {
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

}  // namespace
}  // namespace korv::game
