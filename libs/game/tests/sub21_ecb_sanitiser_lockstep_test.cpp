// The target-box sanitiser in lockstep against guest code written from its
// steps, in both floating-point modes: single rounding of every sum and
// midpoint, the double comparisons with 0.001, and NaN, infinite, subnormal
// and signed-zero fields passing through.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub21_ecb_sanitiser();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 mpColl_80042384 = 0x80042384;
constexpr u32 kRecord = 0x80400000;
constexpr u32 kConstants = 0x80500000;

TEST(Sub21EcbSanitiserLockstep, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  const f32 milli = 0.001f;
  // top x, top y, bottom x, bottom y, right x, right y, left x, left y
  using Box = std::array<f32, 8>;
  const Box boxes[] = {
      {0, 10, 0, 0, 4, 5, -4, 5},
      {0, 2.5f, 0, 2, 4, 2.2f, -4, 2.1f},
      {0, 0.3f, 0, 0, 4, 0.1f, -4, 0.2f},
      {0, 5, 0, 0, 4, 5, -4, 4},
      {0, -3, 0, 4, 2, 0, -2, 0},
      {0, 3.5f, 0, 4, 2, 3.7f, -2, 3.8f},
      {0, 8, 0, 0, 0.25f, 3, -0.25f, 3},
      {0, 0.9f, 0, -5, 3, -2, -3, -2},
      {0, 7.3000002f, 0, 0.1f, 2.2f, 7.2999f, -1.7f, 0.1004f},
      // Margins right at the single 0.001.
      {0, 5, 0, 0, 3, 5 - milli, -3, milli},
      {0, 1, 0, 0, 3, 1 - milli, -3, std::nextafter(milli, 1.0f)},
      {0, 1.0f + 0x1p-23f, 0, 0x1p-24f, 3, 0.5f, -3, 0.5f},
      // Odd values.
      {0, nan, 0, 0, 3, 1, -3, 1},
      {0, 8, 0, 0, nan, 3, -3, 3},
      {0, 8, 0, 0, 3, nan, -3, nan},
      {0, 8, 0, nan, 3, 2, -3, 2},
      {0, inf, 0, 0, 3, 2, -3, 2},
      {0, 8, 0, -inf, 3, 2, -3, 2},
      {0, tiny, 0, -tiny, tiny, tiny, -tiny, 0},
      {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f},
      {0, 3.0e38f, 0, -3.0e38f, 3, 0, -3, 0},
      {0, 16777216.0f, 0, 16777215.0f, 1, 16777215.5f, -1, 16777216.0f},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (u32 n = 0; n < std::size(boxes); ++n) {
      SCOPED_TRACE(fmt::format("mode {} box {}", int(mode), n));
      game::testing::LockstepBench b;
      b.load(guest_code_sub21_ecb_sanitiser());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      const f32 constants[] = {0.0f, 1.0f, 0.5f, -1.0f, 0.001f};
      for (u32 i = 0; i < 5; ++i) rt::write32(cpu, kConstants + 4 * i, std::bit_cast<u32>(constants[i]));
      for (u32 i = 0; i < 8; ++i) rt::write32(cpu, kRecord + 0x84 + 4 * i, std::bit_cast<u32>(boxes[n][i]));
      cpu.regs.gpr[3] = kRecord;
      const auto r = b.check(mpColl_80042384);
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub21_tests
