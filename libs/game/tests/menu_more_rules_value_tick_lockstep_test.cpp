// The additional-rules menu's value animation of one row in lockstep with
// guest code written from its steps, in both floating-point modes: the
// overlapping value ranges searched in their order (the bounds belong to a
// range), a frame in none of them, a NaN and the -1 of a joint without an
// animation falling to the last range, and the rows that call nothing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_more_rules_value_tick();

namespace korv::game::menu_more_rules_value_tick_lockstep {
namespace {

constexpr u32 kFn = 0x80232660, kRanges = 0x803ED270;
constexpr u32 kGObj = 0x80B40000, kJoint = 0x80B41000;
// The joint's frame (+0x40), and where the stepper notes the range it got.
constexpr u32 kFrame = kJoint + 0x40, kStepped = 0x80B42000;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void frame_of(rt::Cpu& c) {
  const f32 v = get(c, c.regs.gpr[3] + 0x40);
  c.regs.fpr[1] = {f64(v), f64(v)};
}
void step_range(rt::Cpu& c) {
  rt::write32(c, kStepped, c.regs.gpr[4]);
  rt::write32(c, kStepped + 4, c.regs.gpr[3]);
}

struct ValueTickBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ValueTickBench() {
    bench.load(guest_code_menu_more_rules_value_tick());
    bench.register_unit("vantor/mn/mnruleplus");
    bench.register_port(0x8022F298, frame_of, rt::return_kind::f1);
    bench.register_port(0x8022ED6C, step_range, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    // Value ranges 0 to 5: searched as 3, 0, 4, 1, 5, 2; 3 lies inside 0,
    // 0 inside 4, and 1 and 5 overlap.
    const f32 bounds[6][2] = {{20, 40}, {60, 70}, {90, 100}, {30, 35}, {10, 50}, {65, 80}};
    for (u32 i = 0; i < 10; ++i) {
      put(c, kRanges + 12 * i, i < 6 ? bounds[i][0] : 500.0f + f32(i));
      put(c, kRanges + 12 * i + 4, i < 6 ? bounds[i][1] : 600.0f + f32(i));
      put(c, kRanges + 12 * i + 8, -0.1f);
    }
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
};

TEST(MenuMoreRulesValueTickLockstep, RangeSearchInBothFpModes) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 row;
    f32 frame;
    u32 range;  // 0: nothing called
  };
  const Case cases[] = {
      {"inside range 3, which is searched first", 2, 32.0f, kRanges + 36},
      {"range 3's start", 1, 30.0f, kRanges + 36},
      {"range 3's end", 3, 35.0f, kRanges + 36},
      {"past range 3, inside range 0", 4, 35.5f, kRanges},
      {"range 0's start", 4, 20.0f, kRanges},
      {"inside range 4 only", 1, 15.0f, kRanges + 48},
      {"range 4's end", 2, 50.0f, kRanges + 48},
      {"range 1 before range 5", 3, 66.0f, kRanges + 12},
      {"range 5 only", 3, 75.0f, kRanges + 60},
      {"range 2", 4, 95.0f, kRanges + 24},
      {"in none: range 2", 4, 85.0f, kRanges + 24},
      {"below all: range 2", 1, 5.0f, kRanges + 24},
      {"no animation (-1): range 2", 2, -1.0f, kRanges + 24},
      {"NaN: range 2", 2, kNaN, kRanges + 24},
      {"infinity: range 2", 3, std::numeric_limits<f32>::infinity(), kRanges + 24},
      {"only the row's low byte", 0x201, 32.0f, kRanges + 36},
      {"row 0", 0, 32.0f, 0},
      {"row 5", 5, 32.0f, 0},
      {"row 6", 6, 32.0f, 0},
      {"row 0x100", 0x100, 32.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    ValueTickBench t;
    rt::Cpu& c = t.bench.cpu();
    put(c, kFrame, k.frame);
    rt::write32(c, kStepped, 0);
    testing::expect_clean_check(t.bench, t.checked, k.what, kFn, {kGObj, kJoint, k.row});
    EXPECT_EQ(rt::read32(c, kStepped), k.range);
    if (k.range != 0) {
      EXPECT_EQ(rt::read32(c, kStepped + 4), kJoint);
    }
  });
}

}  // namespace
}  // namespace korv::game::menu_more_rules_value_tick_lockstep
