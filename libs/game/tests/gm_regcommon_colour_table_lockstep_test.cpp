// The opponents' costume table in lockstep against guest code written from
// its steps: clashes, undecided costumes, narrow and signed bytes, and the
// report's registers when no costume is left, with the registers, CR and
// saves it leaves checked call by call.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_regcommon_colour_table_lockstep();

namespace korv::game::gm_regcommon_colour_table_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kColours = 0x8017BEC8;
constexpr u32 kKinds = 0x80B00000, kCostumes = 0x80B00010;

struct Case {
  std::string what;
  // Full words, so that a case can carry bits above the low byte: 0x1A1, 0x203 and 0x105 come down
  // to kind 0xA1, costume 3 and count 5.
  u32 kind, costume, count;
  std::array<u8, 3> kinds, costumes;
};

std::vector<Case> cases() {
  return {
      {"another kind in the player's costume", 5, 2, 4, {7, 8, 9}, {2, 2, 2}},
      {"three clashes", 5, 2, 4, {5, 5, 5}, {2, 2, 2}},
      {"a same-kind opponent in another costume", 5, 2, 4, {5, 5, 33}, {1, 2, 2}},
      {"a later opponent's costume blocks", 5, 0, 4, {5, 9, 8}, {0, 2, 1}},
      {"empty entries", 5, 0, 4, {5, 33, 33}, {0, 1, 2}},
      {"all empty", 5, 0, 4, {33, 33, 33}, {255, 255, 255}},
      {"undecided costumes of other kinds", 5, 1, 4, {9, 9, 33}, {255, 255, 0}},
      {"signed kinds, wide arguments", 0x1A1, 0x203, 0x105, {0xA1, 0x21, 0xA1}, {3, 3, 3}},
      {"costumes at 0x80", 0x80, 0x80, 0x182, {0x80, 0x80, 33}, {0x80, 0x80, 0}},
      {"no candidate", 5, 0, 0, {5, 33, 33}, {0, 0, 0}},
      {"a count of 0x100", 5, 0, 0x100, {5, 5, 5}, {0, 0, 0}},
      {"the only candidate is the player's", 5, 0, 1, {5, 33, 33}, {0, 0, 0}},
      {"the last candidate blocked by opponent 1", 5, 0, 2, {5, 7, 33}, {0, 1, 0}},
      {"the second clash finds the first's costume taken", 5, 0, 2, {5, 5, 33}, {0, 0, 0}},
      {"both undecided, one costume", 5, 5, 1, {9, 9, 9}, {255, 255, 3}},
      {"every opponent without a costume", 5, 5, 0, {9, 9, 9}, {255, 255, 255}},
      {"a kind of 33 in the player's slot", 33, 0, 3, {33, 5, 33}, {0, 0, 0}},
  };
}

struct ColourTableLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ColourTableLockstep() {
    bench.load(guest_code_gm_regcommon_colour_table_lockstep());
    bench.register_unit("vantor/gm/gmregcommon");
    bench.register_port(0x80169238, lk::stand_in<0x80169238, 1, 1>, rk::r3_byte);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 3>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(ColourTableLockstep, CostumesFromTheSteps) {
  for (const Case& k : cases()) {
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(cpu(), kKinds + i, k.kinds[i]);
      rt::write8(cpu(), kCostumes + i, k.costumes[i]);
    }
    lk::set_answer(cpu(), 1, k.count);
    // Emptied per case, so that calls logged for an earlier case do not count towards this one.
    lk::clear_log(cpu());
    // Each callee-saved register gets its own value, such as 0xC0DE0018 in r24, so a save or
    // restore that mixes two of them up shows as a difference.
    for (u32 r = 24; r < 32; ++r) cpu().regs.gpr[r] = 0xC0DE0000 + r;
    // Distinct junk in these registers tells a value the routine left behind from one it did not
    // write.
    for (const u32 r : {0u, 7u, 8u}) cpu().regs.gpr[r] = 0x0BAD0000 + r;
    testing::expect_clean_check(bench, checked, k.what, kColours, {k.kind, k.costume, kKinds, kCostumes});
  }
}

}  // namespace
}  // namespace korv::game::gm_regcommon_colour_table_lockstep_test
