#pragma once
// What the lockstep tests of the player statistics share: the port of one
// guest function as its unit registers it (the bench registers that port
// alone, so that its callees run as guest stand-ins), and the verdict of one
// checked call.
#include <gtest/gtest.h>

#include <string_view>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/fn_table.h"

namespace korv::game::sub23c {

inline rt::FnEntry port_of(std::string_view unit, u32 addr) {
  testing::PortFixture f;
  f.register_unit(unit);
  const auto table = f.cpu().fn_table.borrow();
  return *table->find(addr);
}

// The call ran in lockstep, read no stack that nobody wrote and matched.
inline void expect_clean(const testing::CheckResult& r) {
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

}  // namespace korv::game::sub23c
