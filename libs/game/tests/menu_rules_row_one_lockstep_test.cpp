// Row 1 of the rules menu in lockstep against guest code written from its
// steps, in both floating-point modes: the time limit's digits as singles
// converted from unsigned words (both halves of f1 and the FPSCR as the
// conversion leaves them), the frames of the limit and of no limit, and the
// switch to the time display or to the stock count's digits.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_rules_row_one();

namespace korv::game::menu_rules_row_one_lockstep {
namespace {

constexpr u32 kTimeDisplay = 0x8022FB88, kModeSwitch = 0x8022FD18;
constexpr u32 kScene = 0x804D6BD0, kGObj = 0x80D00000, kRecord = 0x80D01000, kBias = 0x80D00400;

void no_effect(rt::Cpu&) {}

struct Case {
  const char* what;
  u32 fn, arg;
  u8 time, stock;
};

TEST(MenuRulesRowOneLockstep, DigitsAndDisplays) {
  const Case cases[] = {
      {"limit 7", kTimeDisplay, 7, 0, 0},
      {"limit 99", kTimeDisplay, 99, 0, 0},
      {"limit 10", kTimeDisplay, 10, 0, 0},
      {"no limit", kTimeDisplay, 0, 0, 0},
      {"only the low byte", kTimeDisplay, 0x1FF, 0, 0},
      {"to time with a limit", kModeSwitch, 1, 45, 3},
      {"to time without a limit", kModeSwitch, 0x80, 0, 3},
      {"to stock", kModeSwitch, 0, 45, 12},
      {"to stock with 0", kModeSwitch, 0x300, 45, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_menu_rules_row_one());
    bench.register_unit("vantor/mn/mnmainrule");
    for (const u32 callee : {0x8036F8BCu, 0x80370928u, 0x80371D9Cu, 0x80371F9Cu})
      bench.register_port(callee, no_effect, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write64(c, kBias, 0x4330000000000000ull);
    rt::write32(c, kScene, kGObj);
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write8(c, kRecord + 2, 2);
    rt::write8(c, kRecord + 3, k.time);
    rt::write8(c, kRecord + 9, k.stock);
    for (u32 j = 0; j < 9; ++j) rt::write32(c, kRecord + 0x34 + 36 + 4 * j, 0x80D02000 + 0x100 * j);
    rt::write32(c, 0x804D6BD8, std::bit_cast<u32>(2.5f));
    rt::write32(c, 0x804D4B90, std::bit_cast<u32>(-1.75f));
    rt::write8(c, 0x804DBE04, 7);
    rt::write8(c, 0x804DBE05, 8);
    for (u32 i = 0; i < 5; ++i) rt::write8(c, 0x804DBE08 + i, u8(2 + i));
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31].ps0 = 3.5;
    c.regs.fpr[31].ps1 = -2.0;
    testing::expect_clean_check(bench, checked, k.what, k.fn, {k.arg, kRecord});
  });
}

}  // namespace
}  // namespace korv::game::menu_rules_row_one_lockstep
