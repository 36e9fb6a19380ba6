// One records grid cell's digits in lockstep against guest code written from
// its steps, in both floating-point modes: the fused digit step, the column
// and row bytes at and above 0x80, the offsets of the totals column and row,
// NaN and infinite translations, and the dirty step by the new joint's flags.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the routine that places the digits of one grid number against its guest code, with the
// callees replaced by small stubs that keep their answers in guest memory. CellLockstep loads the
// code, registers the stubs and lays out the object, its thirteen joints and the constants once.
// The test then writes the translations, the flags and the saved registers before each check. The
// joint counter at kAnswers carries over from call to call, so it has to be zeroed every time.
const korv::testing::GuestCode& guest_code_mn_diagram_cell_lockstep();

namespace korv::game::mn_diagram_cell_lockstep_test {
namespace {

constexpr u32 kCell = 0x80241E78;
constexpr u32 kAnswers = 0x80A00000;  // +0 joints made, +4 the new joints' flags
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
u32 joint(u32 i) { return kJoints + 0x80 * i; }

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
// Zero still has one digit: the loop is skipped and n stays 1, while 40213 is divided four times
// and gives 5.
void digit_count(rt::Cpu& c) {
  u32 v = c.regs.gpr[3], n = 1;
  while (v >= 10) v /= 10, ++n;
  c.regs.gpr[3] = n;
}
// Index 0 is the ones digit. For 40213 and index 2, two divisions leave 402 and the answer is 2.
void digit_at(rt::Cpu& c) {
  u32 v = c.regs.gpr[3];
  for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
  c.regs.gpr[3] = v % 10;
}
// Each call hands out the next joint, 0x80 bytes after the last, and stores the case's flags at
// +0x14, where they decide the dirty step.
void load_joint(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers);
  rt::write32(c, kAnswers, n + 1);
  const u32 j = kNewJoints + 0x80 * n;
  rt::write32(c, j + 0x14, rt::read32(c, kAnswers + 4));
  c.regs.gpr[3] = j;
}

struct CellLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CellLockstep() {
    bench.load(guest_code_mn_diagram_cell_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x8022EB78, digit_count, rk::r3);
    bench.register_port(0x8022EB24, digit_at, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    for (const u32 a : {0x8036FB5Cu, 0x8036F8BCu, 0x80370928u, 0x803717A8u, 0x803732E8u, 0x80388220u})
      bench.register_port(a, nothing, rk::none);
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), 0x804DF9E0 - 504, 0x3ECCCCCD);  // 0.4
    rt::write32(cpu(), kGObj + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) rt::write32(cpu(), kData + 8 + 4 * i, joint(i));
    for (u32 w = 0; w < 4; ++w) rt::write32(cpu(), 0x804A07F4 + 4 * w, 0x80700000 + 0x10 * w);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The arguments are raw float bits, so a NaN reaches memory with its exact pattern.
  void translations(u32 x11, u32 x12, u32 x7, u32 x8, u32 y9, u32 y10) {
    rt::write32(cpu(), joint(11) + 0x38, x11);
    rt::write32(cpu(), joint(12) + 0x38, x12);
    rt::write32(cpu(), joint(7) + 0x38, x7);
    rt::write32(cpu(), joint(8) + 0x38, x8);
    rt::write32(cpu(), joint(9) + 0x3C, y9);
    rt::write32(cpu(), joint(10) + 0x3C, y10);
  }
};

TEST_F(CellLockstep, DigitsInBothModes) {
  struct Case {
    const char* what;
    u32 column, row, value, flags;
    bool odd_translations;
  } cases[] = {
      {"an inner cell, a fused step that rounds", 2, 3, 40213, 0, false},
      {"the totals corner", 7, 10, 987654, 0x40, false},
      {"bytes at and above 0x80", 0x183, 0x28A, 12, 0x00800040, false},
      {"zero, independent transform", 0, 0, 0, 0x02000000, false},
      {"ten digits", 6, 9, 0xFFFFFFFFu, 0, false},
      {"user matrix", 7, 4, 5, 0x00800000, false},
      {"NaN and infinite steps", 3, 10, 906, 0, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    if (c.odd_translations) {
      // Joint 12 is a NaN, joint 7 minus infinity and joint 10 plus infinity: the digit step
      // becomes NaN, and the column step 3.3 - (-inf) and row step inf - 2.3 become infinite.
      translations(0x3D4CCCCD, 0x7FC00001, 0xFF800000, 0x40533333, 0x40133333, 0x7F800000);
    } else {
      translations(0x3D4CCCCD, 0x3F1C28F6, 0x3F333333, 0x40533333, 0x40133333, 0x3EB33333);
    }
    rt::write32(cpu(), kAnswers, 0);
    rt::write32(cpu(), kAnswers + 4, c.flags);
    // Each saved register gets its own value, 0x0E0E0E0E in r14 up to 0x0E0E1F1F in r31, so a lost
    // or swapped one can be told apart.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {f64(r) + 0.5, f64(r) + 0.5};
    testing::expect_clean_check(bench, checked, c.what, kCell, {kGObj, c.column, c.row, c.value});
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_cell_lockstep_test
