// The ECB load in lockstep against guest code written from its steps, in
// both floating-point modes, with logging stand-ins for the two loaders and
// the sanitiser: the loader by source, the locked bottom point kept bit for
// bit across the reload (signalling NaNs included), the saved registers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub21_collision_step();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 mpColl_LoadECB = 0x80042D24;
constexpr u32 kRecord = 0x80400000;
constexpr u32 kLog = 0x80510000;
constexpr u32 kStandIns[] = {0x80042384, 0x800424DC, 0x8004293C};

TEST(Sub21EcbLoadLockstep, MatchesTheGuestCode) {
  struct Case {
    const char* name;
    u32 source, control;
    u32 bottom_x, bottom_y;
  };
  const Case cases[] = {
      {"joints", 1, 0x00, 0x3FC00000, 0x40000000},
      {"fixed", 2, 0x00, 0x3FC00000, 0x40000000},
      {"no source", 0, 0x21, 0x3FC00000, 0x40000000},
      {"joints, bottom locked", 1, 0x10, 0x3FC00001, 0xBF800003},
      {"fixed, bottom locked, NaNs", 2, 0x30, 0x7F800001, 0xFFC00123},
      {"other source, locked", 9, 0xFFFFFFFF, 0x00000001, 0x80000000},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      game::testing::LockstepBench b;
      b.load(guest_code_sub21_collision_step());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      for (const u32 stand_in : kStandIns) rt::unregister_fn(cpu, stand_in);
      rt::write32(cpu, kLog, kLog + 0x10);
      rt::write32(cpu, kLog + 4, 0);
      rt::write32(cpu, kRecord + 0x8C, c.bottom_x);
      rt::write32(cpu, kRecord + 0x90, c.bottom_y);
      rt::write32(cpu, kRecord + 0x104, c.source);
      rt::write32(cpu, kRecord + 0x130, c.control);
      cpu.regs.gpr[3] = kRecord;
      cpu.regs.gpr[31] = 0x31313131;
      cpu.regs.fpr[30].ps0 = 2.75;
      cpu.regs.fpr[30].ps1 = 2.75;
      cpu.regs.fpr[31].ps0 = -0.125;
      cpu.regs.fpr[31].ps1 = -0.125;
      const auto r = b.check(mpColl_LoadECB);
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
      // A loader and the sanitiser ran; a locked bottom is back as it was.
      EXPECT_EQ(rt::read32(cpu, kLog), kLog + 0x10 + 2 * 16);
      const bool locked = (c.control & 0x10) != 0;
      EXPECT_EQ(rt::read32(cpu, kRecord + 0x8C), locked ? c.bottom_x : 0x41100000u);
      EXPECT_EQ(rt::read32(cpu, kRecord + 0x90), locked ? c.bottom_y : 0x41000000u);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub21_tests
