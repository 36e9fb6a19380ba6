/*
 * Builds benches for the sound unit's lockstep checks and judges their results. A test enters
 * through the two-mode check, which makes a new bench per floating-point mode, applies the
 * caller's state, then checks one address.
 */
#include "sub14b_lockstep.h"

#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"

namespace korv::game::sub14b {

void log_call(rt::Cpu& cpu, u32 target, u32 ints, u32 floats) {
  // A 16-byte header holds the count, and records take 48 bytes: target at 0, integers from 4,
  // singles from 36. That leaves room for 8 integers and 3 floats; more would spill into the next
  // field or record.
  const u32 n = rt::read32(cpu, kCallLog);
  const u32 at = kCallLog + 16 + 48 * n;
  rt::write32(cpu, kCallLog, n + 1);
  rt::write32(cpu, at, target);
  for (u32 i = 0; i < ints; ++i) rt::write32(cpu, at + 4 + 4 * i, cpu.regs.gpr[3 + i]);
  for (u32 i = 0; i < floats; ++i) rt::write32(cpu, at + 36 + 4 * i, std::bit_cast<u32>(f32(cpu.regs.fpr[1 + i].ps0)));
}

std::unique_ptr<testing::LockstepBench> sound_bench(const korv::testing::GuestCode& code, const Prepare& prepare) {
  auto bench = std::make_unique<testing::LockstepBench>();
  bench->load(code);
  bench->register_unit("vantor/lb/lbaudio_ax");
  if (prepare) prepare(*bench);
  return bench;
}

void expect_clean(const testing::CheckResult& result) {
  EXPECT_EQ(result.checks, 1u);
  EXPECT_EQ(result.uninitialized, 0u);
  EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
}

void check_both_modes(const korv::testing::GuestCode& code, const Prepare& prepare, u32 addr,
                      const std::function<void(rt::Cpu&)>& setup) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(mode == ppc::kHostSemantics ? "host semantics" : "console semantics");
    ppc::set_fp_mode(mode);
    auto bench = sound_bench(code, prepare);
    setup(bench->cpu());
    expect_clean(bench->check(addr));
  }
  // The loop's last pass leaves host semantics set, which later tests would inherit.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace korv::game::sub14b
