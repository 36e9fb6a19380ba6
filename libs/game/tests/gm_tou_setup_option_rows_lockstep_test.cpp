// The setup screen's option-row builder in lockstep with guest code written
// from its steps, in both floating-point modes: row constants whose single
// rounding shows, a NaN pitch, and joints that keep their matrix, are
// already dirty or are clean.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_tou_setup_option_rows_lockstep();

namespace korv::game::gm_tou_setup_option_rows_lockstep_test {
namespace {

constexpr u32 kBuilder = 0x80192BB0;
constexpr u32 kMakeElement = 0x8019035C, kTag = 0x8018FBD8, kAssert = 0x80388220, kDirty = 0x803732E8;
constexpr u32 kCount = 0x80690000;  // elements made so far
constexpr u32 kLog = 0x80690010;    // count, then one word per marking
constexpr u32 kObjects = 0x806A0000;
constexpr u32 kScene = 0x806E0000;

void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
// GObj i at kObjects + 0x200 i, its joint 0x100 after it.
void make_element(rt::Cpu& c) {
  const u32 i = rt::read32(c, kCount);
  rt::write32(c, kCount, i + 1);
  const u32 gobj = kObjects + 0x200 * i;
  rt::write32(c, gobj + 0x28, gobj + 0x100);
  c.regs.gpr[3] = gobj;
}
void tag(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[4]); }
void logged_r3(rt::Cpu& c) { log_word(c, c.regs.gpr[3]); }

struct OptionRowsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  OptionRowsLockstep() {
    bench.load(guest_code_gm_tou_setup_option_rows_lockstep());
    bench.register_unit("vantor/gm/gmtou_0");
    bench.register_port(kMakeElement, make_element, rt::return_kind::r3);
    bench.register_port(kTag, tag, rt::return_kind::none);
    bench.register_port(kAssert, logged_r3, rt::return_kind::none);
    bench.register_port(kDirty, logged_r3, rt::return_kind::none);
    rt::write32(c, 0x804D664C, kScene);
    rt::write32(c, kScene, kScene + 0x100);
    for (u32 k = 0; k < 6; ++k) rt::write32(c, kScene + 0x100 + 4 * k, kScene + 0x1000 + 0x40 * k);
    rt::write64(c, 0x804DA710, std::bit_cast<u64>(4503601774854144.0));
  }
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
};

struct Case {
  const char* what;
  f32 start, top, pitch;
  u32 flags;
};

TEST_F(OptionRowsLockstep, BuildsTheRowsAsItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {"clean joints", 0, 113, 35.7f, 0},
      {"joints that keep their matrix", 2.5f, -4.125f, 1.0f / 3, 0x02000000},
      {"already dirty", 0, 1e-38f, 3e38f, 0x40},
      {"dirty but flagged otherwise", 7, 12.8f, 2.62f, 0x00800040},
      {"NaN pitch", nan, 1, nan, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& p) {
    rt::write32(c, kCount, 0);
    rt::write32(c, kLog, 0);
    for (u32 i = 0; i < 19; ++i) rt::write32(c, kObjects + 0x200 * i + 0x100 + 0x14, p.flags);
    single(0x804DA6E8, p.start);
    single(0x804DA764, p.top);
    single(0x804DA768, p.pitch);
    testing::expect_clean_check(bench, checked, p.what, kBuilder, {});
  });
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_option_rows_lockstep_test
