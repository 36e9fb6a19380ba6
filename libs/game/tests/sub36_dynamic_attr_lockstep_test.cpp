// The dynamic-attribute query in lockstep against guest code written from its
// steps, in both floating-point modes: the squared distance, the inline square
// root from the estimate, the stack round trip and the strict radius test.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the query port side by side with its guest code 128 times: two thresholds, two
// floating-point modes, two lines and sixteen positions. Each run gets a fresh bench, loads both
// guest routines, lays out five linked patches and a position in memory, seeds the registers and
// lets the bench compare. No particular answer is expected here; the test asserts that comparisons
// took place and that none of them differed.
const korv::testing::GuestCode& guest_code_sub36_dynamic_attr_query();
const korv::testing::GuestCode& guest_code_sub36_lines_connected();

namespace korv::game::sub36_tests {
namespace {

constexpr u32 kQuery = 0x801CA284;
constexpr u32 kActive = 0x804D6960;
constexpr u32 kPool = 0x8049EFA0;
constexpr u32 kPosition = 0x80400000;

struct Patch {
  u32 value;
  f32 x, y, radius;
  u32 line;
};

TEST(Sub36DynamicAttrLockstep, QueryMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const std::vector<Patch> patches = {{0x31, 0.0f, 0.0f, 5.0f, 4}, {0x32, 3.0f, 4.0f, 5.0f, 4},
                                      {0x33, 1e-20f, 0.0f, 1e-19f, 4}, {0x34, 1e18f, -1e18f, 3e18f, 4},
                                      {0x35, 0.1f, 0.2f, 0.2236068f, 4}};
  // The extremes are chosen against the patches: (0, -5) lies exactly 5 from the first, -4.9999995
  // is the next single inside that radius, (1e-20, 1e-21) gives a squared distance near 1e-42,
  // which a single holds only as a denormal, and 1e30 squared overflows a single.
  const std::vector<std::array<f32, 2>> positions = {
      {0.0f, -5.0f},  {3.0f, -1.0f}, {2.0f, 2.0f},       {0.0f, 0.0f},    {0.2f, 0.3f},     {1e-20f, 1e-21f},
      {2e18f, -1e18f}, {nan, 0.0f},  {inf, 0.0f},        {1e30f, 1e30f},  {-4.9999995f, 0.0f}, {0.3f, 0.4f},
      {3.0f, 9.0f},   {1e-40f, 0.0f}, {-0.0f, -0.0f}, {7.0f, 4.0f}};
  for (const u32 threshold : {0x00000000u, 0x358637BDu}) {
    for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
      ppc::set_fp_mode(mode);
      for (const u32 line : {4u, 5u}) {
        for (const auto& at : positions) {
          SCOPED_TRACE(fmt::format("threshold {:#x} mode {} line {} at {} {}", threshold, int(mode), line, at[0], at[1]));
          game::testing::LockstepBench b;
          b.load(guest_code_sub36_dynamic_attr_query());
          b.load(guest_code_sub36_lines_connected());
          b.register_unit("vantor/gr/grdynamicattr");
          rt::Cpu& cpu = b.cpu();
          // r2 and r13 are the small-data bases; the constants at 0x804DAD90 and the list head lie
          // within a signed 16-bit displacement of them.
          cpu.regs.gpr[2] = 0x804DF9E0;
          cpu.regs.gpr[13] = 0x804DB6A0;
          rt::write32(cpu, 0x804DAD90, threshold);
          rt::write64(cpu, 0x804DAD98, std::bit_cast<u64>(0.5));
          rt::write64(cpu, 0x804DADA0, std::bit_cast<u64>(3.0));
          // The newest patch heads the list; patch 0 is the newest.
          u32 next = 0;
          for (u32 i = u32(patches.size()); i-- > 0;) {
            const u32 e = kPool + 36 * i;
            const Patch& p = patches[i];
            rt::write32(cpu, e, next);
            rt::write32(cpu, e + 4, p.value);
            rt::write32(cpu, e + 8, std::bit_cast<u32>(p.x));
            rt::write32(cpu, e + 12, std::bit_cast<u32>(p.y));
            // The patch z of -1 and the position z of 123 are 124 apart, so a port that let z into
            // the distance would part from the guest code.
            rt::write32(cpu, e + 16, std::bit_cast<u32>(-1.0f));
            rt::write32(cpu, e + 0x14, p.line);
            rt::write32(cpu, e + 0x18, std::bit_cast<u32>(p.radius));
            rt::write32(cpu, e + 0x1C, 0);
            next = e;
          }
          rt::write32(cpu, kActive, next);
          rt::write32(cpu, kPosition, std::bit_cast<u32>(at[0]));
          rt::write32(cpu, kPosition + 4, std::bit_cast<u32>(at[1]));
          rt::write32(cpu, kPosition + 8, std::bit_cast<u32>(123.0f));
          cpu.regs.gpr[3] = kPosition;
          cpu.regs.gpr[4] = line;
          // These registers are callee-saved. Distinct values, such as 0x1D000 in r29 and 29.25 in
          // f29, make a wrong restore visible.
          for (u32 r = 29; r < 32; ++r) {
            cpu.regs.gpr[r] = 0x1000 * r;
            cpu.regs.fpr[r].ps0 = f64(r) + 0.25;
            cpu.regs.fpr[r].ps1 = f64(r) + 0.25;
          }
          const auto r = b.check(kQuery);
          // An empty mismatch list means nothing unless something was compared.
          EXPECT_GT(r.checks, 0u);
          EXPECT_EQ(r.uninitialized, 0u);
          EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
        }
      }
    }
  }
  // The mode outlives the bench, so it is put back for the tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub36_tests
