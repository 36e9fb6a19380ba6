// Giving a category's trophies in lockstep against guest code written from
// its steps: both modes, coins that decline some trophies for whole passes,
// store-choice answers that change between accesses, the exclusion list,
// categories just off the whole number, and numbers 0, negative and small.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_category_give_lockstep();

namespace korv::game::ty_toy_category_give_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGiveCategory = 0x803053C4;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B30000;
constexpr u32 kAnswers = 0x80B31000;  // 1P mask, 1P calls, coin mask, coin calls, copies, US, game mode
constexpr u32 kCategories = 0x80B31100;
constexpr u32 kList = 0x80B31400;
constexpr u32 kTrophies = 293;

u32 next_bit(rt::Cpu& c, u32 mask_at) {
  const u32 n = rt::read32(c, mask_at + 4);
  rt::write32(c, mask_at + 4, n + 1);
  return (rt::read32(c, mask_at) >> (n % 32)) & 1;
}
void one_player(rt::Cpu& c) { c.regs.gpr[3] = next_bit(c, kAnswers); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 24); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 20); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void randi(rt::Cpu& c) {
  c.regs.gpr[3] = c.regs.gpr[3] == 2 ? next_bit(c, kAnswers + 8) : rt::read32(c, kAnswers + 16);
}
void trophy_field(rt::Cpu& c) {
  const u8 b = rt::read8(c, kCategories + c.regs.gpr[3]);
  const f64 v = b == 0xEE ? 3.0000001 : f64(b);
  c.regs.fpr[1] = {v, v};
}
// The gift owns the trophy in the saved store with the copies it was given.
void gift(rt::Cpu& c) {
  const u32 a = kSavedStates + 2 * (c.regs.gpr[3] & 0xFFFF);
  rt::write16(c, a, u16((rt::read16(c, a) & 0xFF00) | (c.regs.gpr[4] & 0xFF)));
}

struct Case {
  u32 category, count, mode;
  u32 one_player_mask, coin_mask, copies, us, game_mode;
};

TEST(TyToyCategoryGiveLockstep, BothModesOverChangingAnswers) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_category_give_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x80380580, randi, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x8030562C, gift, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write32(c, 0x804D6EB4, kList);
  const u16 excluded[] = {12, 40, 0xFFFF};
  for (u32 i = 0; i < std::size(excluded); ++i) rt::write16(c, kList + 2 * i, excluded[i]);
  // Category 3: ids 3, 12 (excluded), 21, 30, 39, 40 (excluded), 57; 48 is
  // just off 3; the rest elsewhere.
  for (u32 id = 0; id < kTrophies; ++id) rt::write8(c, kCategories + id, 8);
  for (const u32 id : {3u, 12u, 21u, 30u, 39u, 40u, 57u}) rt::write8(c, kCategories + id, 3);
  rt::write8(c, kCategories + 48, 0xEE);
  const Case cases[] = {
      {3, 2, 1, 0x00000000, 0xFFFFFF0F, 253, 1, 0},     // coins decline the first passes
      {3, 3, 7, 0xAAAAAAAA, 0x12345678, 0, 0, 0x10C},   // changing store answers, nothing excluded
      {3, 1, 1, 0xFFFFFFFF, 0x00000000, 17, 1, 0},      // working copy only
      {3, 0, 0, 0x55555555, 0, 200, 1, 0},              // in order, every allowed trophy
      {3, 0xFFFFFFFF, 0, 0, 0, 254, 0, 0},              // in order, a negative number: all
      {3, 2, 0, 0xF0F0F0F0, 0, 1, 1, 0x0C},             // in order, two
      {0x80000003, 1, 0, 0, 0, 5, 0, 0},                // a category that is never matched
      {3, 0, 1, 0, 0, 5, 0, 0},                         // at random, nothing asked
  };
  for (const Case& k : cases) {
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write16(c, kSavedStates + 2 * id, u16(id & 1 ? 0x4000 : 0x8000));
      rt::write16(c, kWorking + 10 + 2 * id, u16(id & 2 ? 0xC000 : 0x0000));
    }
    rt::write16(c, kSavedStates + 2 * 30, 0x0007);  // 30 owned in the saved store
    rt::write16(c, kWorking + 10 + 2 * 21, 0x0101);  // 21 owned in the working copy
    rt::write32(c, kAnswers, k.one_player_mask);
    rt::write32(c, kAnswers + 4, 0);
    rt::write32(c, kAnswers + 8, k.coin_mask);
    rt::write32(c, kAnswers + 12, 0);
    rt::write32(c, kAnswers + 16, k.copies);
    rt::write32(c, kAnswers + 20, k.us);
    rt::write32(c, kAnswers + 24, k.game_mode);
    testing::expect_clean_check(bench, checked, "give", kGiveCategory, {k.category, k.count, k.mode});
  }
  EXPECT_EQ(checked[kGiveCategory], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_category_give_lockstep_test
