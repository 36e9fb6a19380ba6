/*
 * Runs a guest function through the lockstep bench with its arguments in the general registers and
 * turns the result into non-fatal expectations, labelled with what.
 */
#include "lockstep_expect.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace korv::game::testing {

u32 expect_clean_check(LockstepBench& bench, std::map<u32, u64>& counts, std::string_view what, u32 addr,
                       std::initializer_list<u32> args) {
  u32 i = 3;
  for (const u32 a : args) bench.cpu().regs.gpr[i++] = a;
  const CheckResult r = bench.check(addr);
  // An address missing from counts starts at zero, so its first check expects 1.
  EXPECT_EQ(r.checks, ++counts[addr]) << what;
  EXPECT_EQ(r.uninitialized, 0u) << what;
  EXPECT_TRUE(r.mismatches.empty()) << what << ":\n" << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  return bench.cpu().regs.gpr[3];
}

}  // namespace korv::game::testing
