// The rules menu's value transition in lockstep against guest code written
// from its steps, in both floating-point modes: the range that holds the
// value joint's frame (bounds inclusive, the lowered table before the raised
// one at each index, a NaN in none), the last raised range when no range
// holds it, and the rows that do nothing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_rules_transition();

namespace korv::game::menu_rules_transition_lockstep {
namespace {

constexpr u32 kTransition = 0x80230198, kFrameOf = 0x8022F298, kPlay = 0x8022ED6C;
constexpr u32 kLowered = 0x803EC770, kRaised = 0x803EC734;
constexpr u32 kGObj = 0x80D00000, kJoint = 0x80D00100;
// The frame the joint shows, as the stand-in answers it, and the range played.
constexpr u32 kFrame = 0x80D00200, kPlayed = 0x80D00210;

void frame_of(rt::Cpu& c) {
  const f64 f = std::bit_cast<f64>(rt::read64(c, kFrame));
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f;
}
void play(rt::Cpu& c) {
  rt::write32(c, kPlayed, c.regs.gpr[3]);
  rt::write32(c, kPlayed + 4, c.regs.gpr[4]);
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = 3.0;
}

void set_range(rt::Cpu& c, u32 at, f32 start, f32 end) {
  rt::write32(c, at, std::bit_cast<u32>(start));
  rt::write32(c, at + 4, std::bit_cast<u32>(end));
  rt::write32(c, at + 8, std::bit_cast<u32>(-0.1f));
}

struct Case {
  const char* what;
  u32 row;
  f64 frame;
  u32 played;  // 0: no range played
};

TEST(MenuRulesTransitionLockstep, TheRangeHoldingTheFrame) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Case cases[] = {
      {"inside lowered 0", 0, 12.0, kLowered},
      {"on the start of lowered 2", 2, 30.0, kLowered + 24},
      {"on the end of raised 1", 4, 75.0, kRaised + 12},
      {"inside lowered 1", 0, 22.0, kLowered + 12},
      {"raised 0 before lowered 1", 2, 21.0, kRaised},
      {"between every range", 4, 49.0, kRaised + 48},
      {"past every range", 0, 1000.0, kRaised + 48},
      {"a NaN frame", 2, nan, kRaised + 48},
      {"minus zero on a zero start", 4, -0.0, kLowered + 48},
      {"a frame between singles", 0, 35.000001, kRaised + 48},
      {"only the row's low byte", 0x302, 12.0, kLowered},
      {"row 1 does nothing", 1, 12.0, 0},
      {"row 3 does nothing", 3, 12.0, 0},
      {"row 6 does nothing", 6, 12.0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_menu_rules_transition());
    bench.register_unit("vantor/mn/mnmainrule");
    bench.register_port(kFrameOf, frame_of, rt::return_kind::f1);
    bench.register_port(kPlay, play, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    // Lowered k: [10 + 10k, 15 + 10k] save the last, [0, 0]; raised k: [20 + 55k, 21 + 54k].
    for (u32 k = 0; k < 4; ++k) set_range(c, kLowered + 12 * k, 10.0f + 10.0f * f32(k), 15.0f + 10.0f * f32(k));
    set_range(c, kLowered + 48, 0.0f, 0.0f);
    for (u32 k = 0; k < 5; ++k) set_range(c, kRaised + 12 * k, 20.0f + 55.0f * f32(k), 21.0f + 54.0f * f32(k));
    // Raised 0 lies over lowered 1's start; 35 is the end of lowered 2.
    set_range(c, kRaised, 19.0f, 21.0f);
    rt::write64(c, kFrame, std::bit_cast<u64>(k.frame));
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    testing::expect_clean_check(bench, checked, k.what, kTransition, {kGObj, kJoint, k.row});
    EXPECT_EQ(rt::read32(c, kPlayed), k.played == 0 ? 0u : kJoint);
    EXPECT_EQ(rt::read32(c, kPlayed + 4), k.played);
  });
}

}  // namespace
}  // namespace korv::game::menu_rules_transition_lockstep
