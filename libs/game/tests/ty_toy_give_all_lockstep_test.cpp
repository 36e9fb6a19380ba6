// The developer's give-all in lockstep against guest code written from its
// steps: the exclusion list read or not, a count that wraps as a halfword,
// and categories that truncate, are negative, NaN or out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_give_all_lockstep();

namespace korv::game::ty_toy_give_all_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGiveAll = 0x80311680;
constexpr u32 kSavedStates = 0x80B50000, kSavedCategories = 0x80B50300, kSavedCount = 0x80B50310;
constexpr u32 kAnswers = 0x80B51000;  // setting US
constexpr u32 kList = 0x80B51100;
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// A stand-in for the erase that only sets the saved count near its top, so
// that the count wraps and the states' old bits show where nothing writes.
void erase(rt::Cpu& c) { rt::write16(c, kSavedCount, 0x7FF0); }
void trophy_field(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  const f64 v = id % 6 == 0 ? 1.9 : id % 6 == 1 ? -1.5 : id % 6 == 2 ? std::nan("") : id % 6 == 3 ? 3.99
                                                                                       : f64(id % 11);
  c.regs.fpr[1] = {v, v};
}

TEST(TyToyGiveAllLockstep, EveryTrophyOverOddCategories) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_give_all_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x80311960, erase, rk::none);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  const u16 excluded[] = {0, 9, 292, 0xFFFF};
  for (u32 i = 0; i < std::size(excluded); ++i) rt::write16(c, kList + 2 * i, excluded[i]);
  for (const u32 us : {0u, 1u, 0x80000000u}) {
    for (u32 id = 0; id < kTrophies; ++id) rt::write16(c, kSavedStates + 2 * id, u16(0xA5C3 ^ (id * 0x0707)));
    rt::write16(c, kSavedCategories, 0x5A5A);
    rt::write8(c, 0x804D6EA1, 0x80);
    rt::write32(c, kAnswers, us);
    testing::expect_clean_check(bench, checked, "give all", kGiveAll, {});
  }
  EXPECT_EQ(checked[kGiveAll], 3u);
}

}  // namespace
}  // namespace korv::game::ty_toy_give_all_lockstep_test
