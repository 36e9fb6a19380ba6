// Giving a category's trophies in lockstep against guest code written from
// its steps: in id order with a count, with none (every trophy), at random
// over several passes, in both stores, with excluded trophies under the US
// setting and with a category that no trophy has but one at a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_category_gift_lockstep();

namespace korv::game::ty_toy_category_gift_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGiveCategory = 0x803053C4;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80A00000;
constexpr u32 kAnswers = 0x80A01000;     // US setting, one-player, game mode, generator
constexpr u32 kCategories = 0x80A01100;  // a byte per trophy; 0xFF answers NaN
constexpr u32 kList = 0x80A01400;
constexpr u32 kTrophies = 293;

void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void trophy_field(rt::Cpu& c) {
  const u8 category = rt::read8(c, kCategories + c.regs.gpr[3]);
  const f64 v = category == 0xFF ? std::nan("") : f64(category);
  c.regs.fpr[1] = {v, v};
}
// The engine's generator, its seed in guest memory so both runs draw alike.
void randi(rt::Cpu& c) {
  const u32 seed = rt::read32(c, kAnswers + 12) * 214013 + 2531011;
  rt::write32(c, kAnswers + 12, seed);
  c.regs.gpr[3] = u32((u64(seed >> 16) * c.regs.gpr[3]) >> 16);
}
// A gift: the copies in both stores' low bytes.
void gift(rt::Cpu& c) {
  const u32 slot = 2 * (c.regs.gpr[3] & 0xFFFF);
  for (const u32 base : {kSavedStates, kWorking + 10})
    rt::write8(c, base + slot + 1, u8(c.regs.gpr[4]));
}

struct Case {
  const char* what;
  u32 category, count, random, us, one_player, mode;
};

TEST(TyToyCategoryGiftLockstep, InOrderAndAtRandom) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_category_gift_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80380580, randi, rk::r3);
  bench.register_port(0x8030562C, gift, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write32(c, 0x804D6EB4, kList);
  const u16 list[] = {13, 40, 0xFFFF};
  for (u32 i = 0; i < 3; ++i) rt::write16(c, kList + 2 * i, list[i]);
  const Case cases[] = {
      {"in order, three", 4, 3, 0, 0, 0, 0},
      {"in order, all, US", 4, 0, 0, 1, 1, 0},
      {"in order, none of the category", 9, 0, 0, 0, 0, 0x0C},
      {"at random, five", 4, 5, 1, 1, 0, 0x10C},
      {"at random, working copy", 6, 7, 1, 0, 1, 0},
      {"at random, none asked", 4, 0, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.us);
    rt::write32(c, kAnswers + 4, k.one_player);
    rt::write32(c, kAnswers + 8, k.mode);
    rt::write32(c, kAnswers + 12, 0x1234567);
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write8(c, kCategories + id, id == 50 ? 0xFF : u8(id % 9));
      const u16 state = id % 5 == 0 ? 0x8002 : u16(0x0100 * (id & 3));
      rt::write16(c, kSavedStates + 2 * id, state);
      rt::write16(c, kWorking + 10 + 2 * id, state);
    }
    testing::expect_clean_check(bench, checked, k.what, kGiveCategory, {k.category, k.count, k.random});
  }
  EXPECT_EQ(checked[kGiveCategory], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_category_gift_lockstep_test
