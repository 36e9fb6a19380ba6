// The parasol's opening check and its physics in lockstep against guest code
// written from their steps, in both floating-point modes: the stick and
// velocity thresholds at, above and below their values and as NaNs, the
// bits that forbid the opening or waive the stick, the statuses; the slowed
// fall, the drift's dead zone in both directions and the sign of the drift.
// Stand-ins log their arguments (the physics callees their f1 to f3) and LR.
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

const korv::testing::GuestCode& guest_code_ft_parasol_open();

namespace korv::game::ft_parasol_lockstep_test {
namespace ft_parasol_lockstep {
namespace {

constexpr u32 kCheck = 0x800CEE70, kPhys = 0x800CF1A0;
constexpr u32 kStatus = 0x8007E994, kOpen = 0x800CEF08, kFall = 0x8007D494, kDrift = 0x8007D140;
constexpr u32 kLog = 0x80900000, kStatusAnswer = 0x80910000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void parasol_status(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kStatus, 1);
  c.regs.gpr[3] = rt::read32(c, kStatusAnswer);
}

// Logs r3, then f1 and (in the places of r4 and r5) f2 and f3 as singles.
template <u32 Target>
void logged_floats(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1, true);
  const u32 entry = kLog + 4 + testing::kCallLogEntry * (rt::read32(c, kLog) - 1);
  rt::write32(c, entry + 8, bits(f32(c.regs.fpr[2].ps0)));
  rt::write32(c, entry + 12, bits(f32(c.regs.fpr[3].ps0)));
}

struct ParasolLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ParasolLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_parasol_open());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolOpen");
    bench.register_port(kStatus, parasol_status, rt::return_kind::r3);
    bench.register_port(kOpen, testing::logged_call<kLog, kOpen, 1>, rt::return_kind::none);
    bench.register_port(kFall, logged_floats<kFall>, rt::return_kind::none);
    bench.register_port(kDrift, logged_floats<kDrift>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x6000, bits(0.0f));
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kCommonData + 0x594, bits(0.55f));
    rt::write32(c, kCommonData + 0x590, bits(0.35f));
    rt::write32(c, kCommonData + 0x58C, bits(0.65f));
    rt::write32(c, kCommonData + 0x258, bits(0.275f));
    rt::write32(c, kFighter + 0x16C, bits(0.095f));
    rt::write32(c, kFighter + 0x170, bits(1.7f));
    rt::write32(c, kFighter + 0x174, bits(0.06f));
    rt::write32(c, kFighter + 0x17C, bits(0.93f));
    rt::write32(c, kFighter + 0x180, bits(0.021f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(ParasolLockstep, OpeningCheck) {
  struct Case {
    u8 bits;  // +0x2221
    f32 stick_y, vel_y;
    u32 status;
  };
  const Case cases[] = {
      {0x00, 0.55f, 0.0f, 6}, {0x00, 0.549f, -1.0f, 6}, {0x00, kNaN, -1.0f, 6},          {0x01, -1.0f, -0.0f, 6},
      {0x05, 1.0f, -1.0f, 6}, {0x04, 1.0f, -1.0f, 6},   {0x00, 1.0f, 1e-30f, 6},         {0x00, 1.0f, kNaN, 6},
      {0xFA, 0.9f, -2.0f, 6}, {0x00, 0.9f, -2.0f, 5},   {0x00, 0.9f, -2.0f, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("bits {:02X} stick {} vel {} status {}", k.bits, k.stick_y, k.vel_y, k.status));
    rt::Cpu& c = cpu();
    rt::write8(c, kFighter + 0x2221, k.bits);
    rt::write32(c, kFighter + 0x624, bits(k.stick_y));
    rt::write32(c, kFighter + 0x84, bits(k.vel_y));
    rt::write32(c, kStatusAnswer, k.status);
    testing::expect_clean_check(bench, checked, "", kCheck, {kGObj});
  }
  // The three that opened, each after its status.
  u32 opened = 0;
  for (u32 k = 0; k < rt::read32(cpu(), kLog); ++k) opened += testing::logged_word(cpu(), kLog, k, 0) == kOpen;
  EXPECT_EQ(opened, 3u);
}

TEST_P(ParasolLockstep, SlowedFallAndDrift) {
  const f32 xs[] = {0.275f, -0.275f, 0.2749f, -0.2749f, 1.0f, -0.8f, 0.0f, -0.0f, kNaN, 3.4e38f};
  for (const f32 x : xs) {
    SCOPED_TRACE(fmt::format("stick x {}", x));
    rt::write32(cpu(), kFighter + 0x620, bits(x));
    testing::expect_clean_check(bench, checked, "", kPhys, {kGObj});
  }
  EXPECT_EQ(rt::read32(cpu(), kLog), 20u);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 1, 0), kDrift);
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 1, 4), kFighter);
}

INSTANTIATE_TEST_SUITE_P(FpModes, ParasolLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_parasol_lockstep
}  // namespace korv::game::ft_parasol_lockstep_test
