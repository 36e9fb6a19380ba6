// The trophy state's fill and commit in lockstep against guest code written
// from its steps: stores of all-zero, all-one and patterned state, the
// copy-back on CTR, the category marks through the integer-to-float compare
// (a NaN category among them, which no category matches) and both counts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_commit_lockstep();

namespace korv::game::ty_toy_commit_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kFillOrCommit = 0x8031234C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300, kSavedCount = 0x80A00310;
constexpr u32 kCategories = 0x80A01000;  // a byte per trophy; 0xFF answers NaN
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
void trophy_field(rt::Cpu& c) {
  const u8 category = rt::read8(c, kCategories + c.regs.gpr[3]);
  const f64 v = category == 0xFF ? std::nan("") : f64(category);
  c.regs.fpr[1] = {v, v};
}
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}

TEST(TyToyCommitLockstep, FillAndCommitOverAnyState) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_commit_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x800031F4, copy, rk::r3);
  rt::Cpu& c = bench.cpu();
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  for (u32 id = 0; id < kTrophies; ++id) rt::write8(c, kCategories + id, id == 77 ? 0xFF : u8(id % 9));
  struct Pattern {
    u16 state_fill;
    u16 flags;
    u16 count;
  };
  for (const Pattern& p : {Pattern{0x0000, 0x0000, 0}, Pattern{0xFFFF, 0xFFFF, 0xFFFF}, Pattern{0x8A05, 0x00F5, 0x8123},
                           Pattern{0x4001, 0x0184, 7}}) {
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write16(c, kSavedStates + 2 * id, u16(p.state_fill ^ (id * 0x0101)));
      rt::write16(c, kWorking + 10 + 2 * id, u16(~p.state_fill ^ (id * 0x1003)));
    }
    rt::write16(c, kSavedCategories, p.flags);
    rt::write16(c, kWorking + 6, u16(p.flags ^ 0x00AC));
    rt::write16(c, kWorking + 8, 0x5A5A);
    rt::write16(c, kSavedCount, p.count);
    rt::write16(c, kWorking + 0x258, u16(p.count + 3));
    testing::expect_clean_check(bench, checked, "commit", kFillOrCommit, {1});
    testing::expect_clean_check(bench, checked, "fill", kFillOrCommit, {0});
  }
  EXPECT_EQ(checked[kFillOrCommit], 8u);
}

}  // namespace
}  // namespace korv::game::ty_toy_commit_lockstep_test
