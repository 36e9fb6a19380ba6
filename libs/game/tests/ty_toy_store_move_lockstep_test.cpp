// The trophy store's fill and commit in lockstep against guest code written
// from its steps: categories near but not at an integer (a double just off
// 2, a half, a negative zero, infinities, NaN), every direction word that
// is not zero, and state patterns with every high bit in play.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_store_move_lockstep();

namespace korv::game::ty_toy_store_move_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kFillOrCommit = 0x8031234C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B00000, kSavedCategories = 0x80B00300, kSavedCount = 0x80B00310;
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
// Categories by id: mostly whole, some just off a whole number.
f64 category_of(u32 id) {
  switch (id % 13) {
    case 0: return 2.0000000001;
    case 1: return 4.5;
    case 2: return -0.0;
    case 3: return std::numeric_limits<f64>::infinity();
    case 4: return std::nan("");
    case 5: return 7.0;
    default: return f64(id % 9);
  }
}
void trophy_field(rt::Cpu& c) {
  const f64 v = category_of(c.regs.gpr[3]);
  c.regs.fpr[1] = {v, v};
}
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}

TEST(TyToyStoreMoveLockstep, CommitAndFillOverOddCategories) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_store_move_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x800031F4, copy, rk::r3);
  rt::Cpu& c = bench.cpu();
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  struct Pattern {
    u32 direction;
    u16 saved_mix, working_mix, flags, plus8, count;
  };
  const Pattern patterns[] = {
      {0x80000000, 0x7F00, 0x80FF, 0x01FC, 0x0003, 0x7FFF},
      {0xFFFFFFFF, 0x00FF, 0x7F80, 0x0024, 0xFFFF, 0x8000},
      {0x00000100, 0xC0C0, 0x3F3F, 0x0000, 0x00F4, 0x0125},
      {1, 0xFFFF, 0x0000, 0xFFFF, 0x0000, 0xFFFF},
  };
  for (const Pattern& p : patterns) {
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write16(c, kSavedStates + 2 * id, u16(p.saved_mix ^ (id * 0x0B17)));
      rt::write16(c, kWorking + 10 + 2 * id, u16(p.working_mix ^ (id * 0x2309)));
    }
    rt::write16(c, kSavedCategories, u16(~p.flags));
    rt::write16(c, kWorking + 6, p.flags);
    rt::write16(c, kWorking + 8, p.plus8);
    rt::write16(c, kSavedCount, u16(p.count ^ 0x5555));
    rt::write16(c, kWorking + 0x258, p.count);
    testing::expect_clean_check(bench, checked, "commit", kFillOrCommit, {p.direction});
    testing::expect_clean_check(bench, checked, "fill", kFillOrCommit, {0});
  }
  EXPECT_EQ(checked[kFillOrCommit], 2 * std::size(patterns));
}

}  // namespace
}  // namespace korv::game::ty_toy_store_move_lockstep_test
