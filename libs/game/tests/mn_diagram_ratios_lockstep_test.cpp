// The records ratios in lockstep against guest code written from their
// steps, in both floating-point modes: unsigned words at and above 2^31,
// quotients that round, saturation, the single-precision sum that drops
// small play amounts, the zero divisors, names and fighters by low byte.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks three ratio routines against guest code through expect_clean_check, in both
// floating-point modes. A case runs once for a fighter record and once for a name record, which
// hold the same amounts at different offsets. The amounts are written into the records first, and
// saved() then refills the registers before each check, so that one run does not depend on what
// the last one left there.
const korv::testing::GuestCode& guest_code_mn_diagram_ratios_lockstep();

namespace korv::game::mn_diagram_ratios_lockstep_test {
namespace {

constexpr u32 kHit = 0x8023EB84, kPlay = 0x8023ECC4, kAverage = 0x8023EE38;
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000;
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

namespace rk = rt::return_kind;
void fighter_data(rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); }
void name_data(rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); }

struct RatiosLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  RatiosLockstep() {
    bench.load(guest_code_mn_diagram_ratios_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x8015CC64, fighter_data, rk::r3);
    bench.register_port(0x8015CC9C, name_data, rk::r3);
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), 0x804DF9E0 - 504, 0x42C80000);  // 100.0
    rt::write32(cpu(), 0x804DF9E0 - 500, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // r14 to r31 and f31 must come back unchanged under the PowerPC convention; known values make a
  // lost one show.
  void saved() {
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    cpu().regs.fpr[31] = {1.25, 1.25};
  }
};

TEST_F(RatiosLockstep, HitsAndPlayersPerMatch) {
  struct Case {
    const char* what;
    // 16777217 and 16777219 are odd and just above 2^24, so single precision cannot hold them and
    // has to round.
    u32 hits, attempts;
    u16 matches;
    u32 players;
  } cases[] = {
      {"thirds", 1, 3, 3, 7},
      {"halves", 1, 2, 2, 1},
      {"words above 2^31", 0x80000000u, 0x40000000u, 0x8000, 0x80000000u},
      {"saturated", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu},
      {"zero divisors", 5, 0, 0, 9},
      {"rounding words", 16777217, 3, 0xFFFF, 16777219},
      {"nothing", 0, 7, 7, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const bool names : {false, true}) {
      const u32 rec = names ? name(9) : fighter(9);
      // A field lies 0xBC further on in a name record than in a fighter record: 0x38 becomes 0xF4,
      // and 0x4E becomes 0x10A.
      rt::write32(cpu(), rec + (names ? 0xF4 : 0x38), c.hits);
      rt::write32(cpu(), rec + (names ? 0xF8 : 0x3C), c.attempts);
      rt::write16(cpu(), rec + (names ? 0x10A : 0x4E), c.matches);
      rt::write32(cpu(), rec + (names ? 0x114 : 0x58), c.players);
      saved();
      // Both arguments count by low byte: 0x180 leaves 0x80, a names flag that is not 1, 0x100
      // leaves 0 for fighters, and 0x309 leaves record 9.
      testing::expect_clean_check(bench, checked, c.what, kHit, {names ? 0x180u : 0x100u, 0x309});
      saved();
      testing::expect_clean_check(bench, checked, c.what, kAverage, {names ? 0x2u : 0x200u, 0xFF09});
    }
  });
}

TEST_F(RatiosLockstep, PlayShares) {
  struct Case {
    const char* what;
    // In the third case a single-precision sum stays at 16777216: adding 1 to 2^24 rounds back to
    // 2^24, five times over, where the exact sum is 16777221.
    std::vector<std::pair<u32, u32>> amounts;  // record, play amount
    u32 own;
  } cases[] = {
      {"no play", {}, 3},
      {"a quarter", {{3, 1}, {24, 3}}, 3},
      {"ones lost beside 2^24", {{0, 1u << 24}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {24, 1}}, 0},
      {"unsigned words", {{3, 0x80000000u}, {4, 0x40000000u}}, 3},
      {"every record", {{0, 7}, {5, 11}, {19, 0xFFFFFFFFu}, {24, 13}}, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const bool names : {false, true}) {
      // Both tables are zeroed for a new case, since an amount left from an earlier one would
      // enter the sum.
      for (u32 k = 0; k < 120; ++k) rt::write32(cpu(), name(k) + 0x110, 0);
      for (u32 k = 0; k < 25; ++k) rt::write32(cpu(), fighter(k) + 0x54, 0);
      for (const auto& [k, amount] : c.amounts) {
        // Names are spread out as k * 4 + 3, so record 24 becomes name 99, well past the 25
        // fighters; own is mapped the same way below.
        rt::write32(cpu(), name(names ? k * 4 + 3 : k) + 0x110, amount);
        rt::write32(cpu(), fighter(k) + 0x54, amount);
      }
      const u32 own = names ? c.own * 4 + 3 : c.own;
      saved();
      testing::expect_clean_check(bench, checked, c.what, kPlay, {names ? 1u : 0x100u, 0x100 + own});
    }
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_ratios_lockstep_test
