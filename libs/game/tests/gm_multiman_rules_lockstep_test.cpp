// The multi-man modes' common match rules in lockstep against guest code
// written from their steps, over rules records of all zeros, all ones and a
// pattern, so that every bit the rules set or clear shows either way.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_multiman_rules_lockstep();

namespace korv::game::gm_multiman_rules_lockstep_test {
namespace {

constexpr u32 kRules = 0x801B69C0;
constexpr u32 kRecord = 0x80A00000;

TEST(MultiManRulesLockstep, OverAnyRecord) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_gm_multiman_rules_lockstep());
  bench.register_unit("vantor/gm/gmmultiman");
  for (const u8 fill : {u8(0x00), u8(0xFF), u8(0x5A), u8(0xA5)}) {
    for (u32 i = 0; i < 96; ++i) rt::write8(bench.cpu(), kRecord + i, fill == 0x5A ? u8(0x5A ^ (13 * i)) : fill);
    testing::expect_clean_check(bench, checked, "common rules", kRules, {kRecord});
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_rules_lockstep_test
