#pragma once
// Shared pieces of the match camera's lockstep tests: a table of cases run
// in both floating-point modes, the check of a clean run, and stand-ins of
// the vector helpers with single-precision arithmetic of their own, each
// recording its pointer arguments in a log so that a wrong argument shows as
// a store.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "ppc/fp.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub37b {

using both_fp_modes::for_cases_in_both_fp_modes;

// One check, bit-exact; reads of stack no one wrote only where the guest
// code makes them.
inline void expect_clean(const testing::CheckResult& r, bool reads_unset_stack = false) {
  EXPECT_EQ(r.checks, 1u);
  if (!reads_unset_stack) {
    EXPECT_EQ(r.uninitialized, 0u);
  }
  for (const std::string& m : r.mismatches) ADD_FAILURE() << m;
}

inline void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }
inline constexpr u32 kLog = 0x80710000;
inline f32 f32_at(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
inline void log_args(rt::Cpu& cpu, u32 slot, u32 n) {
  for (u32 i = 0; i < n; ++i) rt::write32(cpu, kLog + slot + 4 * i, cpu.regs.gpr[3 + i]);
}
inline void vector_add(rt::Cpu& cpu) {
  log_args(cpu, 0x00, 2);
  for (u32 i = 0; i < 12; i += 4)
    put(cpu, cpu.regs.gpr[3] + i, f32(ppc::fadds(f32_at(cpu, cpu.regs.gpr[3] + i), f32_at(cpu, cpu.regs.gpr[4] + i))));
}
inline void vector_diff(rt::Cpu& cpu) {
  log_args(cpu, 0x10, 3);
  for (u32 i = 0; i < 12; i += 4)
    put(cpu, cpu.regs.gpr[5] + i, f32(ppc::fsubs(f32_at(cpu, cpu.regs.gpr[3] + i), f32_at(cpu, cpu.regs.gpr[4] + i))));
}

}  // namespace korv::game::sub37b
