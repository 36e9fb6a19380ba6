// The trophy pedestal's owned-trophy count in lockstep against guest code
// written from its blocks, in both floating-point modes: region and owned
// answers over the 293 ids, classes converted toward zero (8, 0, 1 and
// fractions near them, negatives, NaN and values that saturate).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_owned_blocks_lockstep();

namespace korv::game::ty_figupon_owned_blocks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kOwned = 0x80314B54;
constexpr u32 kRegionAllows = 0x80304CC8, kOwnedCount = 0x803048C0, kProperty = 0x803060BC;
// Tables of answers in guest memory, one entry per id. The spacing fits 1024 entries of 4 bytes,
// and the stubs take the id modulo 1024 to stay inside.
constexpr u32 kAllowed = 0x80A60000, kHeld = 0x80A61000, kClasses = 0x80A62000;

void region_allows(rt::Cpu& c) {
  // The id is taken before stand_in runs, so the answer does not depend on what that leaves in r3.
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kRegionAllows, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kAllowed + 4 * (t % 1024));
}
void owned_count(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kOwnedCount, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kHeld + 4 * (t % 1024));
}
void property(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kProperty, 2>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kClasses + 8 * (t % 1024)));
  c.regs.fpr[1] = {v, v};
}

struct TyFiguponOwnedBlocksLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyFiguponOwnedBlocksLockstep() {
    bench.load(guest_code_ty_figupon_owned_blocks_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(kRegionAllows, region_allows, rk::r3);
    bench.register_port(kOwnedCount, owned_count, rk::r3);
    bench.register_port(kProperty, property, rk::f1);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TyFiguponOwnedBlocksLockstep, CountsAsTheBlocksDo) {
  // Every third id takes one of these 16 values in turn, and the 98 such ids go through the list
  // six times.
  const f64 odd[] = {8.0, 0.0, 1.0, 1.999, -1.0, 9.0, 2.0, 7.99, std::numeric_limits<f64>::quiet_NaN(),
                     8.5, -0.5, 3e9, -3e9, 2147483647.5, -2147483648.5, 0.9999};
  struct Case {
    const char* what;
    u32 allowed_every, held_every;  // id t allowed when t % allowed_every != 0, held when t % held_every != 1
  };
  // A divisor of 1000 is larger than the id range, so it leaves out just id 0 from the allowed and
  // id 1 from the held. An allowed divisor of 1 divides every id, so none is allowed.
  const Case cases[] = {
      {"most allowed and held", 7, 5},
      {"every id allowed and held", 1000, 1000},
      {"none allowed", 1, 5},
      {"none held", 7, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::Cpu& m = cpu();
    lk::clear_log(m);
    for (u32 t = 0; t < 293; ++t) {
      rt::write32(m, kAllowed + 4 * t, t % c.allowed_every == 0 ? 0 : 0x100 + t);
      // The test for 1 is separate because no remainder of a division by 1 is ever 1, and every id
      // would otherwise be held.
      rt::write32(m, kHeld + 4 * t, c.held_every == 1 || t % c.held_every == 1 ? 0 : 0x200);
      // The other ids run from -2.25 to 9.75, so id 14 gets -1.25, which converts to -1.
      rt::write64(m, kClasses + 8 * t, std::bit_cast<u64>(t % 3 == 0 ? odd[(t / 3) % 16] : f64(t % 13) - 2.25));
    }
    // Gives r25 to r31 recognizable values, each different, so a register that is not restored
    // shows up in the comparison.
    for (u32 r = 25; r < 32; ++r) m.regs.gpr[r] = 0x01010101 * r;
    m.regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kOwned, {});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_owned_blocks_lockstep_test
