// The growth's finish in lockstep against guest code written from its steps,
// in both floating-point modes: the damage lengthening's conversions and
// truncation (no lengthening at or below the threshold or for a NaN, the
// limit, a duration near the integer range), and the wait or the fall.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_size_change_finish();

namespace korv::game::size_change_lockstep {
namespace {

constexpr u32 kFinish = 0x800D15D0;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kRestore = 0x800D2BF8, kSetScale = 0x800D2770, kClearVelocities = 0x8007E2FC, kWait = 0x8008A324,
              kFallAerial = 0x800CCDA8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The callee's address is a template argument because the bench takes a plain function of the Cpu,
// so each address needs its own instantiation to log itself. Floats is 1 for kSetScale and 0 for
// the other four.
template <u32 Target, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, Target, 1, Floats);
}

struct SizeChangeFinishLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SizeChangeFinishLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_size_change_finish());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_RuroviGiantStart");
    using rt::return_kind::none;
    bench.register_port(kRestore, stand_in<kRestore, 0>, none);
    bench.register_port(kSetScale, stand_in<kSetScale, 1>, none);
    bench.register_port(kClearVelocities, stand_in<kClearVelocities, 0>, none);
    bench.register_port(kWait, stand_in<kWait, 0>, none);
    bench.register_port(kFallAerial, stand_in<kFallAerial, 0>, none);
    rt::Cpu& c = bench.cpu();
    // As a double this is 2^52 + 2^31, the bias PowerPC code subtracts when it converts a signed
    // 32-bit integer to floating point.
    rt::write64(c, 0x804DF9E0 - 0x6000, 0x4330000080000000ull);
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kCommonData + 0x688, 900);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x2350, bits(1.4f));
    // The low bit is set on purpose over a word-aligned address: a PowerPC branch through a
    // register drops the low two bits, so the value still leads to kFallAerial.
    rt::write32(c, kFighter + 0x2340, kFallAerial | 1);
  }
};

TEST_P(SizeChangeFinishLockstep, DamageLengthensTheGiantDuration) {
  struct Case {
    f32 percent;
    u32 threshold, limit, frames;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The first six rows walk across threshold 100 and limit 300, with 100 exactly on the threshold
  // and 100.25 a fraction above it. 0xFFFFFFF0 is -16 when signed, so -5 lies 11 above it, past
  // the limit of 3. 3e9 does not fit a signed 32-bit integer, and 0x7FFFFF00 leaves 255 before the
  // largest one.
  const Case cases[] = {
      {50.0f, 100, 300, 900},      {100.0f, 100, 300, 900},    {100.25f, 100, 300, 900},
      {250.75f, 100, 300, 900},    {400.0f, 100, 300, 900},     {999.0f, 100, 300, 900},
      {nan, 100, 300, 900},        {-5.0f, 0xFFFFFFF0, 3, 900}, {3e9f, 0, 0x7FFFFFFF, 900},
      {1e9f, 0, 0x7FFFFFFF, 0x7FFFFF00},
  };
  for (const Case& k : cases) {
    for (const u32 airborne : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("percent {} threshold {} limit {} frames {} air {}", k.percent, i32(k.threshold),
                               k.limit, k.frames, airborne));
      rt::Cpu& c = bench.cpu();
      rt::write32(c, testing::kDamageCallLog, 0);
      rt::write32(c, kCommonData + 0x68C, k.threshold);
      rt::write32(c, kCommonData + 0x690, k.limit);
      rt::write32(c, kCommonData + 0x688, k.frames);
      rt::write32(c, kFighter + 0x1830, bits(k.percent));
      rt::write32(c, kFighter + 0xE0, airborne);
      // Written again for each run, so that nothing a former run left in this byte can reach the
      // next.
      rt::write8(c, kFighter + 0x2220, 0x21);
      testing::expect_clean_check(bench, checked, "", kFinish, {kGObj});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SizeChangeFinishLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::size_change_lockstep
