// Giving copies of a trophy in lockstep against guest code written from its
// steps: both stores by each way of choosing them, first and further
// copies, the sum at, below and above 255, category 7 locked or not at the
// 250th trophy, trophy 165's entry either way, and a category-1 trophy.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_gift_lockstep();

namespace korv::game::ty_toy_gift_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGive = 0x8030562C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300, kSavedCount = 0x80A00310;
constexpr u32 kAnswers = 0x80A01000;  // one-player, game mode, category, entry done

void one_player(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
void trophy_field(rt::Cpu& c) {
  const f64 v = f64(i32(rt::read32(c, kAnswers + 8))) + 0.75;
  c.regs.fpr[1] = {v, v};
}
void entry_done(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 12); }
void nothing(rt::Cpu&) {}

struct Case {
  u32 one_player, mode;
  u32 id, copies;
  u16 state, count, category_flags;
  u32 category, entry_done;
};

TEST(TyToyGiftLockstep, EveryPathOfAGift) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_gift_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80164430, entry_done, rk::r3);
  for (const u32 a : {0x80305918u, 0x80304D30u, 0x80164504u, 0x80172C44u}) bench.register_port(a, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  const Case cases[] = {
      {0, 0x0D, 10, 3, 0x4000, 7, 0x0000, 4, 0},            // saved store, first copy
      {1, 0, 10, 3, 0x4000, 0x7FFF, 0x0000, 1, 0},          // working copy, the count wraps
      {0, 0xFFFFFF0C, 200, 300, 0x8105, 249, 0x0000, 2, 0},  // mode 12, saturating
      {0, 0, 200, 250, 0x0005, 249, 0x0000, 2, 0},          // a sum of exactly 255
      {0, 0, 5, 1, 0x0000, 249, 0x0000, 6, 0},              // the 250th trophy
      {0, 0, 5, 1, 0x0000, 249, 0x0080, 6, 0},              // ... with category 7 unlocked
      {1, 0, 5, 1, 0x0000, 260, 0x0000, 6, 0},              // working flags from +6 | +8
      {0, 0, 165, 1, 0x0001, 3, 0x0000, 1, 0},              // trophy 165, entry not yet set
      {0, 0, 0xFFFF00A5, 0, 0x0000, 3, 0x0000, 0, 1},       // trophy 165 by its low halfword, entry set
      {0, 0, 7, 0, 0x0000, 0x8000, 0x00FF, 0xFFFFFFFF, 0},  // no copies, a negative count and category
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.one_player);
    rt::write32(c, kAnswers + 4, k.mode);
    rt::write32(c, kAnswers + 8, k.category);
    rt::write32(c, kAnswers + 12, k.entry_done);
    const u32 slot = 2 * (k.id & 0xFFFF);
    rt::write16(c, kSavedStates + slot, k.state);
    rt::write16(c, kWorking + 10 + slot, k.state);
    rt::write16(c, kSavedCount, k.count);
    rt::write16(c, kWorking + 0x258, k.count);
    rt::write16(c, kSavedCategories, k.category_flags);
    rt::write16(c, kWorking + 6, u16(k.category_flags & 0x7F));
    rt::write16(c, kWorking + 8, u16(k.category_flags & 0x80));
    testing::expect_clean_check(bench, checked, "gift", kGive, {k.id, k.copies});
  }
  EXPECT_EQ(checked[kGive], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_gift_lockstep_test
