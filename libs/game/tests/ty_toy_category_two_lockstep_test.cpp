// The two category-2 unlocks in lockstep against guest code written from
// their steps: with the trophy data loaded or not (file name by the saved
// language, the pairs in registers and stack words), excluded trophies
// under the US setting or through Toy_80304CC8, and on entering the scene
// the file tables loaded or not before the fill.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_category_two_lockstep();

namespace korv::game::ty_toy_category_two_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kUnlockSaved = 0x803124BC, kEnterScene = 0x8031263C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300;
constexpr u32 kAnswers = 0x80A01000;     // saved language JP, US setting, archive
constexpr u32 kCategories = 0x80A01100;  // a byte per trophy
constexpr u32 kList = 0x80A01400;
constexpr u32 kDataArchive = 0x804D6ED0, kFileArchive = 0x804D6ECC;
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void load_symbols(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void trophy_field(rt::Cpu& c) {
  // The 0.9 makes category 2 come back as 2.9, which truncates to 2 but rounds to 3, so a
  // conversion that rounds picks other trophies than one that truncates.
  const f64 v = f64(rt::read8(c, kCategories + c.regs.gpr[3])) + 0.9;
  c.regs.fpr[1] = {v, v};
}
// Refuses ids 1, 5, 9 and so on. The listed ids 2, 11 and 20 leave 2, 3 and 0 when divided by 4,
// so they pass here and the two ways of excluding hit different trophies.
void allowed(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 4 == 1 ? 0 : 1; }
void nothing(rt::Cpu&) {}

struct Case {
  const char* what;
  u32 function, jp, us, data_loaded, files_loaded;
  u16 flags, working_flags;
};

TEST(TyToyCategoryTwoLockstep, LoadedOrNotByEitherWay) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_category_two_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8000AE58, saved_jp, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80304CC8, allowed, rk::r3);
  bench.register_port(0x8031234C, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  const u16 list[] = {2, 11, 20, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(c, kList + 2 * i, list[i]);
  // Bit 2, value 0x0004, starts clear in both flag halfwords in the first case, set only in the
  // working one in the second and only in the saved one in the third.
  const Case cases[] = {
      {"saved, loaded", kUnlockSaved, 0, 0, 1, 0, 0x0000, 0xFFFB},
      {"saved, not loaded, JP", kUnlockSaved, 1, 1, 0, 0, 0x00F0, 0x0004},
      {"saved, not loaded, other", kUnlockSaved, 0, 1, 0, 0, 0xFFFF, 0x0000},
      {"scene, nothing loaded", kEnterScene, 1, 0, 0, 0, 0x0003, 0x0101},
      {"scene, all loaded", kEnterScene, 0, 0, 1, 1, 0x8000, 0x0000},
  };
  for (const Case& k : cases) {
    rt::write32(c, kAnswers, k.jp);
    rt::write32(c, kAnswers + 4, k.us);
    rt::write32(c, kAnswers + 8, 0x81200000);
    rt::write32(c, kDataArchive, k.data_loaded ? 0x81100000 : 0);
    rt::write32(c, kFileArchive, k.files_loaded ? 0x81110000 : 0);
    rt::write8(c, kWorking + 4, 0xA5);
    for (u32 id = 0; id < kTrophies; ++id) {
      // Multiples of 3 get category 2, and so do 2, 11 and 20 through id % 9, which puts the whole
      // exclusion list inside the category being unlocked.
      rt::write8(c, kCategories + id, u8(id % 3 == 0 ? 2 : id % 9));
      rt::write16(c, kSavedStates + 2 * id, u16(0x8001 ^ (id * 0x0111)));
    }
    rt::write16(c, kSavedCategories, k.flags);
    rt::write16(c, kWorking + 6, k.working_flags);
    testing::expect_clean_check(bench, checked, k.what, k.function, {});
  }
  EXPECT_EQ(checked[kUnlockSaved], 3u);
  EXPECT_EQ(checked[kEnterScene], 2u);
}

}  // namespace
}  // namespace korv::game::ty_toy_category_two_lockstep_test
