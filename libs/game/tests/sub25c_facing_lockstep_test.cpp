// The demo fighter's facing and the root joint's offset in lockstep against
// guest code written from their steps, in both floating-point modes: the
// double product rounded once to single, and the three single differences
// (subnormals, NaNs, infinities, cancellation).
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub25c_scene.h"
#include "testing/guest_code.h"

// Runs ported functions and guest code side by side on the same registers and memory, and has
// expect_clean judge each run. Each input gets a new bench, which loads the guest code, registers
// the ported unit and then receives its operands. The inputs are chosen where rounding, overflow
// and special values could make the two sides differ. The floating-point mode outlives a bench, so
// each test sets it per pass and puts it back at the end.
const korv::testing::GuestCode& guest_code_sub25c_facing();
const korv::testing::GuestCode& guest_code_sub25c_root_offset();
const korv::testing::GuestCode& guest_code_sub25c_rot_y();

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 kLog = 0x80510000;

TEST(Sub25cFacingLockstep, FacingTurnsTheRootPart) {
  // Here 0.3 has more digits than a single holds, 1.0e-45 lies below the smallest single
  // subnormal, and 3.0e38 times the first turn passes the single maximum of about 3.4e38. The
  // NaN's payload sits wholly in the low bits a single cannot keep.
  const f64 facings[] = {1.0,
                         -1.0,
                         0.3,
                         f64(0.3f),
                         -0.0,
                         1.0e-45,
                         3.0e38,
                         std::numeric_limits<f64>::infinity(),
                         std::bit_cast<f64>(0x7FF8000012345678ull)};
  // The last two are far outside the single range: 1.0e300 overflows when the product is rounded,
  // and 5.0e-324 is the smallest double subnormal.
  const f64 turns[] = {1.5707963267948966, -0.7853981633974483, 1.0e300, 5.0e-324};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const f64 turn : turns) {
      for (const f64 facing : facings) {
        SCOPED_TRACE(fmt::format("mode {} turn {} facing {}", int(mode), turn, facing));
        testing::LockstepBench bench;
        bench.load(guest_code_sub25c_facing());
        bench.load(guest_code_sub25c_rot_y());
        bench.register_unit("vantor/ft/ftdemo");
        rt::Cpu& cpu = bench.cpu();
        rt::write32(cpu, kLog, kLog + 0x100);
        rt::write64(cpu, 0x804D8BF8, std::bit_cast<u64>(turn));
        rt::write32(cpu, kGObj + 0x2C, kFighter);
        cpu.regs.gpr[3] = kGObj;
        cpu.regs.fpr[1].ps0 = facing;
        cpu.regs.fpr[1].ps1 = facing;
        sub25b_tests::expect_clean(bench, 0x800BEC74);
      }
    }
  }
  // The loop ends in host mode, which would otherwise carry over into later tests.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub25cFacingLockstep, RootJointOffset) {
  constexpr u32 kJoint = 0x80484000;
  struct Case {
    // Raw bits of singles, so subnormals, signed zeros and NaNs reach memory exactly as written.
    u32 joint[3], position[3];
  };
  const Case cases[] = {
      {{f32_bits(10.5f), f32_bits(-3.25f), f32_bits(1.0e-3f)}, {f32_bits(0.1f), f32_bits(-3.25f), f32_bits(7.0f)}},
      {{0x00000003, 0x80000001, 0x7F7FFFFF}, {0x00000001, 0x00000002, 0xFF7FFFFF}},
      {{0x7FC00001, 0x7F800000, 0x7F800000}, {0x3F800000, 0x7F800000, 0xFF800000}},
      {{0x00800000, 0x80000000, 0x00000000}, {0x007FFFFF, 0x00000000, 0x80000000}},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("mode {} joint {:#x}", int(mode), k.joint[0]));
      testing::LockstepBench bench;
      bench.load(guest_code_sub25c_root_offset());
      bench.register_unit("vantor/ft/ftdata");
      rt::Cpu& cpu = bench.cpu();
      rt::write32(cpu, kLog, kLog + 0x100);
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      rt::write32(cpu, kGObj + 0x28, kJoint);
      // Both vectors are three consecutive words, so component i sits 4 * i bytes past each base.
      for (u32 i = 0; i < 3; ++i) {
        rt::write32(cpu, kJoint + 0x38 + 4 * i, k.joint[i]);
        rt::write32(cpu, kFighter + 0xB0 + 4 * i, k.position[i]);
      }
      cpu.regs.gpr[3] = kGObj;
      sub25b_tests::expect_clean(bench, 0x8008521C);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25c_tests
