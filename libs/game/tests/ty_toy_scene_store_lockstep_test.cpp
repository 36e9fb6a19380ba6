// The trophy scene's store preparation in lockstep against guest code
// written from its steps: either archive loaded or not, either saved
// language, trophies excluded by the guest test, and categories that
// truncate to 2 or miss it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs one guest function through a lockstep bench, with the calls it may make replaced by small
// deterministic stubs. The stubs take arguments from guest registers and leave answers in r3 or
// f1, computed from those arguments or read from fixed scratch addresses. The test loads the code
// and registers the ports once, then rewrites the input memory before each case and enters at
// kEnter.
const korv::testing::GuestCode& guest_code_ty_toy_scene_store_lockstep();

namespace korv::game::ty_toy_scene_store_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kEnter = 0x8031263C;
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kSavedStates = 0x80B40000, kSavedCategories = 0x80B40300;
constexpr u32 kAnswers = 0x80B41000;  // saved JP
// At two bytes each the states take 0x24A bytes, so they end below kSavedCategories at offset
// 0x300.
constexpr u32 kTrophies = 293;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Both results derive from the arguments, so a wrong one changes the pointers; r5 = 0x1234 stores
// 0x80B42234.
void load_symbols(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], 0x80B42000 + (c.regs.gpr[5] & 0xFFF));
  c.regs.gpr[3] = 0x80B43000 + (c.regs.gpr[3] & 0xFFF);
}
void allowed(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 7 == 3 ? 0 : 1; }
void trophy_field(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  // 2.75 truncates to 2 and -2.25 to -2; id 2 gives NaN, and id 29 gives exactly 2 through 29 % 9.
  const f64 v = id % 5 == 0 ? 2.75 : id % 5 == 1 ? -2.25 : id % 5 == 2 ? std::nan("") : f64(id % 9);
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

TEST(TyToySceneStoreLockstep, EveryLoadAndMark) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_scene_store_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8000AE58, saved_jp, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x80304CC8, allowed, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x8031234C, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  struct Case {
    u32 data, second, jp;
    u16 mix, flags, working_flags;
    u8 exit;
  };
  // The first two columns cover all four zero and nonzero pairings.
  const Case cases[] = {
      {0, 0, 1, 0x0000, 0x0000, 0x0000, 1},
      {0, 0x80B44000, 0, 0xBFFF, 0xFFFB, 0x8000, 0xFF},
      {0x80B45000, 0, 1, 0x4001, 0x0004, 0xFFFF, 0},
      {0x80B45000, 0x80B44000, 0, 0x8A5A, 0x1230, 0x0003, 0x80},
  };
  for (const Case& k : cases) {
    rt::write32(c, 0x804D6ED0, k.data);
    rt::write32(c, 0x804D6ECC, k.second);
    rt::write32(c, kAnswers, k.jp);
    // The id term varies the states within a case: mix 0xBFFF with id 1 stores 0xBAFC.
    for (u32 id = 0; id < kTrophies; ++id) rt::write16(c, kSavedStates + 2 * id, u16(k.mix ^ (id * 0x0503)));
    rt::write16(c, kSavedCategories, k.flags);
    rt::write16(c, kWorking + 6, k.working_flags);
    rt::write8(c, kWorking + 4, k.exit);
    testing::expect_clean_check(bench, checked, "enter", kEnter, {});
  }
  EXPECT_EQ(checked[kEnter], std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_store_lockstep_test
