// The item switch menu's item picture frame in lockstep with guest code
// written from its steps, in both floating-point modes: truncation toward
// zero with the status bits of an inexact, an out-of-range and a NaN frame,
// the two ids with fixed frames unless the language setting says otherwise,
// and ids read without a bound (a large one and -1).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_item_switch_picture();

namespace korv::game::menu_item_switch_picture_lockstep {
namespace {

constexpr u32 kFn = 0x80233A98, kFrames = 0x803ED370 + 72, kLanguage = 0x80B50000;

void is_setting_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kLanguage); }

TEST(MenuItemSwitchPictureLockstep, FramesInBothFpModes) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* what;
    u32 id, language;
    f32 frame;  // at the id's entry
    u32 result;
  };
  const Case cases[] = {
      {"a whole frame", 3, 0, 12.0f, 12},
      {"truncated toward zero", 3, 0, 12.9f, 12},
      {"a negative fraction gives 0", 4, 0, -0.5f, 0},
      {"negative, truncated toward zero", 5, 0, -7.75f, u32(-7)},
      {"the lowest word", 6, 0, -2147483648.0f, 0x80000000},
      {"below the lowest word", 6, 0, -2147483904.0f, 0x80000000},
      {"at 2^31: the highest word", 7, 0, 2147483648.0f, 0x7FFFFFFF},
      {"infinity", 8, 0, kInf, 0x7FFFFFFF},
      {"minus infinity", 8, 0, -kInf, 0x80000000},
      {"NaN", 9, 0, kNaN, 0x80000000},
      {"id 17 without the setting: fixed", 17, 0, 7.5f, 40},
      {"id 17 with the setting: its frame", 17, 1, 7.5f, 7},
      {"id 19 without the setting: fixed", 19, 0, kNaN, 39},
      {"id 19 with any non-zero setting", 19, 0x100, 3.25f, 3},
      {"id 18 asks nothing", 18, 0, 5.5f, 5},
      {"id 40, past the table", 40, 0, 44.5f, 44},
      {"id -1, before the table", 0xFFFFFFFF, 0, 99.0f, 99},
      {"id 0x111 is not id 17", 0x111, 0, 21.0f, 21},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_menu_item_switch_picture());
    bench.register_unit("vantor/mn/mnitemsw");
    bench.register_port(0x8000ADB4, is_setting_jp, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLanguage, k.language);
    rt::write32(c, kFrames + 4 * k.id, std::bit_cast<u32>(k.frame));
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 5;
    EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kFn, {k.id}), k.result);
  });
}

}  // namespace
}  // namespace korv::game::menu_item_switch_picture_lockstep
