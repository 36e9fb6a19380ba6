// The completion unlocks in lockstep against guest code written from their
// steps: everything owned, nothing owned (the sum then reads the caller's
// r29), each of categories 6 to 3 complete with the others locked or not,
// the working copy's two flag halfwords, excluded trophies under the US
// setting, and a last counted trophy of category 1 or 8.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_completion_lockstep();

namespace korv::game::ty_toy_completion_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kCompletion = 0x80304D30;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300;
constexpr u32 kAnswers = 0x80A01000;     // all owned, US setting, one-player, game mode
constexpr u32 kCategories = 0x80A01100;  // a byte per trophy
constexpr u32 kTotals = 0x80A01300;      // a word per category 0 to 9
constexpr u32 kList = 0x80A01400;
constexpr u32 kTrophies = 293;

void all_owned(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 12); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void clear(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void trophy_field(rt::Cpu& c) {
  const f64 v = f64(rt::read8(c, kCategories + c.regs.gpr[3])) + 0.5;
  c.regs.fpr[1] = {v, v};
}
void category_total(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  // The table ends at category 9. A larger number stays in r3 and comes back as its own total, so
  // 12 answers 12.
  if (n <= 9) c.regs.gpr[3] = rt::read32(c, kTotals + 4 * n);
}
// Sets no category bit, so later bit tests in the same run still see the flags the case wrote.
void nothing(rt::Cpu&) {}

struct Case {
  const char* what;
  u32 all_owned, us, one_player, mode;
  std::vector<u32> owned;  // ids, each category = id's byte below
  u32 complete;            // the category whose total equals its owned count (0: none)
  u16 flags, flags_2;
  u32 last_category;
};

TEST(TyToyCompletionLockstep, EveryWayThroughTheUnlocks) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_completion_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80304470, all_owned, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8000C160, clear, rk::none);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80304B94, category_total, rk::r3);
  bench.register_port(0x80305918, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  const u16 list[] = {4, 11, 0xFFFF};
  for (u32 i = 0; i < 3; ++i) rt::write16(c, kList + 2 * i, list[i]);
  // The order of the owned ids matters, since the last one takes last_category. Mode 0xAB0C is 12
  // only in its low byte.
  const Case cases[] = {
      {"all owned", 1, 0, 0, 0, {1, 2}, 0, 0, 0, 2},
      {"nothing owned", 0, 0, 0, 0, {}, 0, 0, 0, 0},
      {"6 complete, saved", 0, 0, 0, 0x0D, {1, 2, 3, 5}, 6, 0x0001, 0, 6},
      {"5 complete, 4 unlocked, working", 0, 0, 1, 0, {1, 2, 3, 5}, 5, 0x0010, 0x0004, 5},
      {"4 complete, mode 12", 0, 1, 0, 0xAB0C, {1, 2, 3, 4, 5, 11}, 4, 0x0020, 0, 4},
      {"3 complete, next above 5", 0, 0, 0, 0, {1, 2, 3}, 3, 0x00FF, 0, 3},
      {"last counted of category 1", 0, 0, 0, 0, {1, 2, 3}, 6, 0x0001, 0, 1},
      {"last counted of category 8", 0, 1, 1, 0, {1, 2, 3, 11}, 6, 0x0001, 0x0080, 8},
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.all_owned);
    rt::write32(c, kAnswers + 4, k.us);
    rt::write32(c, kAnswers + 8, k.one_player);
    rt::write32(c, kAnswers + 12, k.mode);
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write16(c, kSavedStates + 2 * id, 0);
      rt::write16(c, kWorking + 10 + 2 * id, 0);
      rt::write8(c, kCategories + id, u8(id % 7));
    }
    u32 owned_of[10] = {};
    for (u32 i = 0; i < k.owned.size(); ++i) {
      const u32 id = k.owned[i];
      // With owned ids 1, 2, 3, complete 6 and last_category 1, ids 1 and 2 become category 6 and
      // id 3 becomes category 1. The total of 6 is then 2, and the last trophy counted lies
      // outside the complete category.
      const u32 category = i + 1 == k.owned.size() ? k.last_category : (k.complete ? k.complete : id % 7);
      rt::write8(c, kCategories + id, u8(category));
      // Both stores own the trophy but with different low bytes, 1 and 3, so the choice of store
      // changes the value read and not whether it is owned.
      rt::write16(c, kSavedStates + 2 * id, 0x8001);
      rt::write16(c, kWorking + 10 + 2 * id, 0x0003);
      ++owned_of[category];
    }
    // No case owns more than six trophies, so a total of 10 or more is never met by accident.
    // Category 7 is empty: its total 0 equals its owned count 0 in all the cases.
    for (u32 n = 0; n <= 9; ++n) rt::write32(c, kTotals + 4 * n, n == 7 ? 0 : 10 + n);
    if (k.complete) rt::write32(c, kTotals + 4 * k.complete, owned_of[k.complete]);
    rt::write16(c, kSavedCategories, k.flags);
    rt::write16(c, kWorking + 6, k.flags);
    rt::write16(c, kWorking + 8, k.flags_2);
    // Set again before each check so that the sum with nothing owned starts from a known 8 and not
    // from a register value left by the last run.
    c.regs.gpr[29] = 8;
    testing::expect_clean_check(bench, checked, k.what, kCompletion, {});
  }
  EXPECT_EQ(checked[kCompletion], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_completion_lockstep_test
