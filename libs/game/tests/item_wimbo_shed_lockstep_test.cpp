// The Wimbo's shedding hit reaction in lockstep against guest code written
// from its steps, in both floating-point modes: the facing kept across the
// hit, the truncated life, the draw bound from the sum of the two absolute
// drift values, and the drift values built by single steps of 0.1 (none,
// a few, many) for both draws.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_wimbo_shed();

namespace korv::game::item_wimbo_shed_lockstep_test {
namespace item_wimbo_shed_lockstep_test {
namespace {

constexpr u32 kShed = 0x802E11E0;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000, kJoints = 0x80A22000,
              kDraws = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
// The hit turns the enemy and pushes it; the shed keeps the facing.
void hit_launch(rt::Cpu& c) {
  put(c, kItem + 0x2C, 5.0f);
  put(c, kItem + 0x40, 2.25f);
  c.regs.gpr[3] = 1;
}
// The draws answer in turn from a small table; the count of draws so far
// sits in guest memory.
void randi(rt::Cpu& c) {
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * (n % 2));
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_wimbo_shed());
    bench.register_unit("vantor/it/kinds/itwimbo");
    bench.register_port(0x8027B798, hit_launch, rt::return_kind::r3);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    for (const u32 a :
         {0x800436D8u, 0x80371D9Cu, 0x80371F9Cu, 0x802756D0u, 0x80274C88u, 0x80275474u, 0x802E15B0u, 0x80268E5Cu})
      bench.register_port(a, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 0x00, 0x80A23000);
    rt::write32(c, kJoints + 0x2C, 0x80A24000);
    rt::write32(c, kJoints + 0x48, 0x80A25000);
    rt::write32(c, kAttrs + 0x2C, 0x80000003);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(WimboShedLockstep, Drift) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 facing, life, base, span;
    u32 first, second;
  };
  const Case cases[] = {
      {"a few steps each", -1.0f, 30.75f, -0.5f, -2.25f, 2, 1},
      {"no steps", 1.0f, 0.5f, 0.25f, 0.5f, 0, 0},
      {"many steps", 1.0f, 1e10f, 0.0f, 1000.0f, 999, 500},
      {"odd base", -1.0f, -3.9f, 0.3f, -0.7f, 7, 13},
      {"NaN base", 0.5f, kNaN, kNaN, 1.0f, 3, 0},
      {"top-bit count runs many steps", 1.0f, 1.0f, 1.0f, 1.0f, 0, 100000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0x40, 0.0f);
    put(c, kAttrs + 0x28, k.life);
    put(c, kAttrs + 0x30, k.base);
    put(c, kAttrs + 0x34, k.span);
    rt::write32(c, kDraws, 0);
    rt::write32(c, kDraws + 4, k.first);
    rt::write32(c, kDraws + 8, k.second);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "shed", kShed, {kGobj});
  });
}

}  // namespace
}  // namespace item_wimbo_shed_lockstep_test
}  // namespace korv::game::item_wimbo_shed_lockstep_test
