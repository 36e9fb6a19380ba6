#pragma once
// One lockstep check of the action-script and size-formula benches, expected
// clean: a completed check, no read of stack nobody wrote, no mismatch.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"

namespace korv::game::sub25b_tests {

inline void expect_clean(testing::LockstepBench& bench, u32 addr) {
  const auto r = bench.check(addr);
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

}  // namespace korv::game::sub25b_tests
