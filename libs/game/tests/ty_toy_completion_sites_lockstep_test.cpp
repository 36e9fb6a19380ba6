// The completion unlocks in lockstep against guest code written from their
// steps, with store-choice answers that change from one access to the next
// and an unlock stand-in that really sets the category bit in the store
// the answers point at, so every later bit test must read afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_completion_sites_lockstep();

namespace korv::game::ty_toy_completion_sites_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kCompletion = 0x80304D30;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B20000, kSavedCategories = 0x80B20300;
constexpr u32 kAnswers = 0x80B21000;     // mask, call number, game mode, last answer
constexpr u32 kCategories = 0x80B21100;  // a byte per trophy
constexpr u32 kTotals = 0x80B21300;      // a word per category 0 to 9
constexpr u32 kTrophies = 293;

void one_player(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 4);
  rt::write32(c, kAnswers + 4, n + 1);
  const u32 a = (rt::read32(c, kAnswers) >> (n % 32)) & 1;
  rt::write32(c, kAnswers + 12, a);
  c.regs.gpr[3] = a;
}
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void zero(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void clear(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void trophy_field(rt::Cpu& c) {
  const f64 v = f64(rt::read8(c, kCategories + c.regs.gpr[3])) + 0.25;
  c.regs.fpr[1] = {v, v};
}
void category_total(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  if (n <= 9) c.regs.gpr[3] = rt::read32(c, kTotals + 4 * n);
}
// Sets the category's bit in the saved flags and in the working +8.
void unlock(rt::Cpu& c) {
  const u16 bit = u16(1u << (c.regs.gpr[3] & 15));
  rt::write16(c, kSavedCategories, u16(rt::read16(c, kSavedCategories) | bit));
  rt::write16(c, kWorking + 8, u16(rt::read16(c, kWorking + 8) | bit));
}

struct Case {
  u32 mask, mode;
  std::vector<u32> owned;    // ids (their categories: the byte table)
  std::vector<u32> totals;   // categories 0 to 9
  u16 saved_flags, plus6;
};

TEST(TyToyCompletionSitesLockstep, AnswersThatChangeBetweenAccesses) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_completion_sites_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x80304470, zero, rk::r3);
  bench.register_port(0x8000ADD4, zero, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8000C160, clear, rk::none);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80304B94, category_total, rk::r3);
  bench.register_port(0x80305918, unlock, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, 0x80B21400);
  rt::write16(c, 0x80B21400, 0xFFFF);
  // Categories by id: id % 9, except ids 280.. which are 6.
  for (u32 id = 0; id < kTrophies; ++id) rt::write8(c, kCategories + id, id >= 280 ? 6 : u8(id % 9));
  const Case cases[] = {
      // 6 complete in the working copy's answers for the first trophies; then
      // the category bits asked alternately.
      {0x5555AAAA, 0, {6, 15, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 2, 7},
       {4, 10, 17, 23, 12, 72, 8, 126, 2, 9}, 0x0010, 0x0001},
      // 6 complete (280..292 and 6, 15: 15 owned of 15): 2, 4, 5 unlocked as locked.
      {0xFFFFFFFF, 0, {6, 15, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 2, 7},
       {4, 10, 17, 23, 12, 72, 15, 126, 2, 9}, 0x0010, 0x0001},
      // 4 complete (4, 13): 2 below, then 5 above (6 empty is skipped).
      {0xFFFF0000, 0x10C, {4, 13, 0, 9}, {2, 1, 3, 1, 2, 5, 0, 7, 1, 1}, 0x0000, 0x0000},
      // 3 complete; the search above ends at 9 past empty 4..8; last counted category 3.
      {0x0F0F0F0F, 0x0C, {3, 12}, {1, 1, 1, 2, 0, 0, 0, 0, 0, 9}, 0x00FF, 0x0100},
      // Nothing complete; the last trophy counted has category 8: no sums.
      {0x00000001, 0, {5, 17}, {4, 10, 17, 23, 12, 72, 27, 126, 2, 9}, 0x01FF, 0xFFFF},
  };
  for (const Case& k : cases) {
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write16(c, kSavedStates + 2 * id, 0x8000);
      rt::write16(c, kWorking + 10 + 2 * id, 0x4000);
    }
    // Owned in the saved store; in the working copy only every other one,
    // so that the answers decide what is counted.
    for (u32 i = 0; i < k.owned.size(); ++i) {
      rt::write16(c, kSavedStates + 2 * k.owned[i], 0x80FF);
      rt::write16(c, kWorking + 10 + 2 * k.owned[i], i % 2 ? 0x4000 : 0x4080);
    }
    for (u32 n = 0; n < 10; ++n) rt::write32(c, kTotals + 4 * n, k.totals[n]);
    rt::write32(c, kAnswers, k.mask);
    rt::write32(c, kAnswers + 4, 0);
    rt::write32(c, kAnswers + 8, k.mode);
    rt::write16(c, kSavedCategories, k.saved_flags);
    rt::write16(c, kWorking + 6, k.plus6);
    rt::write16(c, kWorking + 8, 0);
    testing::expect_clean_check(bench, checked, "completion", kCompletion, {});
  }
  EXPECT_EQ(checked[kCompletion], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_completion_sites_lockstep_test
