// The fixed ECB's angle setter in lockstep against guest code written from
// its steps, in both floating-point modes: the one wrap, its double
// arithmetic and rounding, and the plain single store of an unwrapped angle.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Steps the angle setter against guest code for a list of awkward doubles, once in each
// floating-point mode. Every angle gets a new bench whose constants and record words are written
// before the angle goes into f1. A pass needs at least one comparison, no uninitialized access and
// no mismatch.
const korv::testing::GuestCode& guest_code_sub21_ecb_angle();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 mpColl_800436E4 = 0x800436E4;
constexpr u32 kRecord = 0x80400000;
constexpr u32 kConstants = 0x80500000;

TEST(Sub21EcbAngleLockstep, WrapAndStoreMatchTheGuestCode) {
  // 13 is still about 6.717 after one turn is taken off, so it catches a wrap done in a loop. The
  // single nearest to a full turn is slightly larger than the double, which puts it just past the
  // limit, and adding 0x1p-50 gives the very next double. 1 + 0.75 * 2^-23 rounds up to the next
  // single but drops to 1.0 when the extra bits are cut off, so it tells the two kinds of store
  // apart.
  const f64 angles[] = {7.0,
                        -7.0,
                        13.0,
                        -13.0,
                        6.283185307179586,
                        -6.283185307179586,
                        f64(std::bit_cast<f32>(0x40C90FDBu)),
                        -f64(std::bit_cast<f32>(0x40C90FDBu)),
                        1.0 + 0.75 * 0x1p-23,
                        6.283185307179586 + 0x1p-50,
                        3.0e39,
                        1.0e-41,
                        -0.0,
                        std::numeric_limits<f64>::quiet_NaN(),
                        std::numeric_limits<f64>::infinity(),
                        -std::numeric_limits<f64>::infinity()};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const f64 a : angles) {
      SCOPED_TRACE(fmt::format("mode {} angle {}", int(mode), a));
      game::testing::LockstepBench b;
      b.load(guest_code_sub21_ecb_angle());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      rt::write64(cpu, kConstants, std::bit_cast<u64>(6.283185307179586));
      rt::write64(cpu, kConstants + 8, std::bit_cast<u64>(-6.283185307179586));
      rt::write32(cpu, kRecord + 0x104, 2);
      // The filler makes a missing store of the angle visible.
      rt::write32(cpu, kRecord + 0x118, 0x5A5A5A5A);
      cpu.regs.gpr[3] = kRecord;
      cpu.regs.fpr[1].ps0 = a;
      cpu.regs.fpr[1].ps1 = a;
      const auto r = b.check(mpColl_800436E4);
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub21_tests
