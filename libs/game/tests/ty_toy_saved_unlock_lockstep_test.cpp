// The saved store's category-2 unlock in lockstep against guest code
// written from its steps: the trophy data loaded or not, either saved
// language, the exclusion list read or not, and categories that truncate
// to 2 from above, miss it from below, or are NaN or out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_saved_unlock_lockstep();

namespace korv::game::ty_toy_saved_unlock_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kUnlockSaved = 0x803124BC;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B00000, kSavedCategories = 0x80B00300;
constexpr u32 kExclusionList = 0x80B00400;
constexpr u32 kAnswers = 0x80B01000;  // saved JP, setting US
constexpr u32 kDataArchive = 0x804D6ED0;
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void load_symbols(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], 0x80B02000);  // the first pair's word gets an address
  c.regs.gpr[3] = 0x80B03000 + (c.regs.gpr[3] & 0xFF);
}
f64 category_of(u32 id) {
  switch (id % 11) {
    case 0: return 2.999;
    case 1: return 1.9999;
    case 2: return -2.5;
    case 3: return std::nan("");
    case 4: return 4294967298.0;  // saturates, never 2
    case 5: return 2.0;
    default: return f64(id % 9);
  }
}
void trophy_field(rt::Cpu& c) {
  const f64 v = category_of(c.regs.gpr[3]);
  c.regs.fpr[1] = {v, v};
}

TEST(TyToySavedUnlockLockstep, CategoryTwoOverEveryPath) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_saved_unlock_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8000AE58, saved_jp, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  rt::Cpu& c = bench.cpu();
  // Excluded: 0 (2.999), 5 (2.0), 16 (2.0), and one id of another category.
  const u16 excluded[] = {0, 16, 7, 5, 0xFFFF};
  for (u32 i = 0; i < std::size(excluded); ++i) rt::write16(c, kExclusionList + 2 * i, excluded[i]);
  struct Case {
    u32 loaded, jp, us;
    u16 state_mix, flags, working_flags;
  };
  const Case cases[] = {
      {0, 1, 0, 0x0000, 0x0000, 0x8000},
      {0, 0, 0x100, 0xBFFF, 0xFFFB, 0x0004},
      {0x80B04000, 1, 1, 0x4001, 0x0004, 0xFFFF},
      {0x80B04000, 0, 0, 0x8A5A, 0x1234, 0x0000},
  };
  for (const Case& k : cases) {
    rt::write32(c, kDataArchive, k.loaded);
    rt::write32(c, 0x804D6EB4, kExclusionList);
    rt::write32(c, kAnswers, k.jp);
    rt::write32(c, kAnswers + 4, k.us);
    for (u32 id = 0; id < kTrophies; ++id) rt::write16(c, kSavedStates + 2 * id, u16(k.state_mix ^ (id * 0x0301)));
    rt::write16(c, kSavedCategories, k.flags);
    rt::write16(c, kWorking + 6, k.working_flags);
    testing::expect_clean_check(bench, checked, "unlock", kUnlockSaved, {});
  }
  EXPECT_EQ(checked[kUnlockSaved], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_saved_unlock_lockstep_test
