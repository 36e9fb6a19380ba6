// The all-star intro fighter's placement proc in lockstep against guest code
// written from its steps, in both floating-point modes: the anchor's
// translation less 7.0 plus the kind's offsets (NaN, infinities, signed
// zeros, tiny and huge values), the kind's scales, the partner's offsets
// (3.0, 4.0, -5.0 in x, z, y order) and copied scale, and the dirty marks of
// both joints from their own sites, by their flags and as they change.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces; the fixture loads the result into the bench.
const korv::testing::GuestCode& guest_code_gm_intro_allstar_placement_lockstep();

namespace korv::game::gm_intro_allstar_placement_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProc = 0x80186F6C;
constexpr u32 kAnchorWord = 0x804736B8, kKind = 0x804D6618, kTable = 0x803D9498;
constexpr u32 kGObj = 0x80A00000, kRoot = 0x80A00100, kAnchor = 0x80A00200, kPartner = 0x80A00300,
              kPartnerRoot = 0x80A00400;
constexpr u32 kPartnerAnswer = 0x80A10000;

// The answer comes from guest memory, so a case picks its partner with one write to kPartnerAnswer
// while the port stays registered once; 0 means no partner.
void partner_lookup(rt::Cpu& c) {
  lk::stand_in<0x8003418C, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kPartnerAnswer);
}
// The engine's mark leaves the joint's matrix dirty.
void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}

// Keeps the exact bit pattern: -0.0f becomes 0x80000000, where a numeric cast would give 0.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct AllstarPlacementLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AllstarPlacementLockstep() {
    bench.load(guest_code_gm_intro_allstar_placement_lockstep());
    bench.register_unit("vantor/gm/gm_186E");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    bench.register_port(0x8003418C, partner_lookup, rk::r3);
    // The proc receives only the object in r3 and reaches the joint through this word at 0x28.
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kPartner + 0x28, kPartnerRoot);
    rt::write32(cpu(), kAnchorWord, kAnchor);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(AllstarPlacementLockstep, PlacesTheFighterAndItsPartner) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    std::string what;
    u32 kind;
    // A row is six floats, 24 bytes: x, y, z offsets, then x, y, z scales.
    f32 anchor[3], row[6];
    u32 partner, root_flags, partner_flags;
  };
  // The plain x is 10 - 7 + 0.5 = 3.5. In single precision 3.0e-8 - 7 rounds to -7, so adding 7
  // gives 0. The huge x, 3.0e38 + 3.0e38, overflows to infinity, and inf + -inf gives NaN in y.
  // The flags try 0x40, 0x00800000 and 0x02000000 apart and together; 0xFFFFFFBF is all bits but
  // 0x40.
  const std::vector<Case> cases = {
      {"plain, no partner", 2, {10.0f, 20.0f, -30.0f}, {0.5f, -1.25f, 2.0f, 1.5f, 0.75f, 1.125f}, 0, 0, 0},
      {"plain with partner", 2, {10.0f, 20.0f, -30.0f}, {0.5f, -1.25f, 2.0f, 1.5f, 0.75f, 1.125f}, kPartner, 0, 0},
      {"rounding away a tiny x", 0, {3.0e-8f, 1.0e-8f, -1.0e-8f}, {7.0f, 4.0f, 5.0f, 1.0f, 1.0f, 1.0f}, kPartner,
       0x00800000, 0x40},
      {"huge values", 27, {3.0e38f, -3.0e38f, 16777216.0f}, {3.0e38f, -3.0e38f, 1.0f, 3.0e38f, -0.0f, tiny},
       kPartner, 0x02000000, 0x00800040},
      {"signed zeros", 5, {7.0f, -0.0f, -0.0f}, {-0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f}, kPartner, 0x40, 0},
      {"NaN and infinities", 9, {nan, inf, -inf}, {1.0f, -inf, inf, nan, inf, -inf}, kPartner, 0xFFFFFFBF,
       0x02000000},
      {"denormal anchor", 12, {tiny, -tiny, 1.0e-39f}, {0.0f, tiny, -1.0e-39f, 1.0e-39f, 2.0f, 3.0f}, kPartner, 0,
       0x00800000},
      {"odd kind, odd offsets", 31, {-123.456f, 78.9f, 0.001f}, {6.9f, 1.0e-7f, 0.3f, 0.1f, 0.2f, 0.3f}, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kKind, k.kind);
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kAnchor + 0x38 + 4 * i, bits(k.anchor[i]));
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kTable + 24 * k.kind + 4 * i, bits(k.row[i]));
    // Fills scale (0x2C to 0x34) and translation (0x38 to 0x40) with patterns, so that a skipped
    // store cannot pass on the previous case's result.
    for (u32 o = 0x2C; o < 0x44; o += 4) {
      rt::write32(cpu(), kRoot + o, 0xA5A5A5A5);
      rt::write32(cpu(), kPartnerRoot + o, 0x5A5A5A5A);
    }
    // Flags are rewritten for each case because mark_dirty sets 0x40 in them during a run.
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    rt::write32(cpu(), kPartnerRoot + 0x14, k.partner_flags);
    rt::write32(cpu(), kPartnerAnswer, k.partner);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProc, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::gm_intro_allstar_placement_lockstep_test
