// The records grid cursor's per-frame process in lockstep with guest code
// written from its steps, in both floating-point modes: the free when the
// grid goes, and the cursor placed from cells across the grid and beyond
// it, with widths and row constants whose single and double rounding show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_mn_diagram_grid_cursor_lockstep();

namespace korv::game::mn_diagram_grid_cursor_lockstep_test {
namespace {

constexpr u32 kCursorProc = 0x80243038;
constexpr u32 kGObjFree = 0x80390228, kDescendant = 0x80011E24, kAssert = 0x80388220, kDirty = 0x803732E8;
constexpr u32 kLog = 0x80494000;  // count, then one word per call
constexpr u32 kGrid = 0x80600000, kData = 0x80600100, kCursorGObj = 0x80601000, kRoot = 0x80602000;
constexpr u32 kJoints = 0x80604000;  // screen joint i at + 0x100 i
constexpr u32 kParts = 0x80605000;   // cursor descendant i at + 0x100 i

// Appends one word to a call log kept in emulated memory. With a count of 0 the word lands at kLog
// + 4, with 1 at kLog + 8. Nothing bounds the count, so each case has to reset it.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
// Answers through the pointer in r4, not in r3: index 3 in r5 stores 0x80605300 there. The object
// in r3 is not looked at.
void descendant(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kParts + 0x100 * c.regs.gpr[5]); }
void logged_r3(rt::Cpu& c) { log_word(c, c.regs.gpr[3]); }

struct CursorLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound from bench, so bench must stay declared above it: members are initialized in declaration
  // order.
  rt::Cpu& c = bench.cpu();
  CursorLockstep() {
    bench.load(guest_code_mn_diagram_grid_cursor_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(kGObjFree, logged_r3, rt::return_kind::none);
    bench.register_port(kDescendant, descendant, rt::return_kind::none);
    bench.register_port(kAssert, logged_r3, rt::return_kind::none);
    bench.register_port(kDirty, logged_r3, rt::return_kind::none);
    // The process finds the joints by a chain of pointers: this global holds the grid object, its
    // word at + 0x2C holds the data, and the data holds thirteen joint pointers from + 0x08.
    rt::write32(c, 0x804D6C10, kGrid);
    rt::write32(c, kGrid + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) rt::write32(c, kData + 0x08 + 4 * i, kJoints + 0x100 * i);
    rt::write32(c, kCursorGObj + 0x28, kRoot);
    rt::write64(c, 0x804DBF98, std::bit_cast<u64>(4503601774854144.0));
  }
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
};

struct Case {
  const char* what;
  u8 menu, screens;
  // Column in the high byte, row in the low byte: 0x0609 is column 6, row 9.
  u16 cursor;
  f32 x7, x8, y9, y10;
  f64 k1, k2;
  // Flag words of cursor descendants 3, 4 and 2, in the order the process asks for those
  // descendants.
  u32 flags3, flags4, flags2;
};

TEST_F(CursorLockstep, PlacesTheCursorAsItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The first three cases share their numbers and differ only in menu and screen bytes, so a
  // difference between them comes from the free-or-place choice. In the last case the height is
  // 3e38 - (-3e38) = 6e38, which is finite as a double but beyond the largest single, about
  // 3.4e38.
  const Case cases[] = {
      {"grid left", 28, 0, 0x0302, 1, 3.5f, 1, -1.75f, 4.5, 0.1, 0, 0, 0},
      {"other screen opened", 30, 2, 0x0302, 1, 3.5f, 1, -1.75f, 4.5, 0.1, 0, 0, 0},
      {"middle column", 30, 0, 0x0302, 1, 3.5f, 1, -1.75f, 4.5, 0.1, 0, 0, 0},
      {"first cell", 30, 0, 0x0000, -40.1f, -33.3f, 21.7f, 17.05f, 4.5, 0.3, 0x40, 0, 0x00800040},
      {"last cell", 30, 0, 0x0609, -40.1f, -33.3f, 21.7f, 17.05f, 4.7, -0.7, 0, 0x02000000, 0x40},
      {"outside the grid", 30, 0, 0xFFFF, 0.1f, 0.4f, 1.0f / 3, 2.0f / 3, 1.0 / 3, 1e-9, 0, 0, 0},
      {"single rounding of X", 30, 0, 0x0500, 1.1f, 2.3f, 0, 1e-8f, 0.3, 0.2, 0, 0, 0},
      {"NaN width", 30, 0, 0x0401, nan, 2.0f, 0, 1, 0, 0, 0, 0, 0},
      {"huge height", 30, 0, 0x0108, 0, 1, -3e38f, 3e38f, -1e300, 0, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& p) {
    // Emulated memory carries over from case to case, so the count is zeroed before each one.
    // Words of a longer earlier log may remain past the new count.
    rt::write32(c, kLog, 0);
    rt::write8(c, 0x804A04F0, p.menu);
    rt::write8(c, 0x804A0500, p.screens);
    rt::write16(c, 0x804A04F2, p.cursor);
    single(kJoints + 0x700 + 0x38, p.x7);
    single(kJoints + 0x800 + 0x38, p.x8);
    single(kJoints + 0x900 + 0x3C, p.y9);
    single(kJoints + 0xA00 + 0x3C, p.y10);
    rt::write64(c, 0x804DBFB8, std::bit_cast<u64>(p.k1));
    rt::write64(c, 0x804DBFC0, std::bit_cast<u64>(p.k2));
    rt::write32(c, kParts + 0x300 + 0x14, p.flags3);
    rt::write32(c, kParts + 0x400 + 0x14, p.flags4);
    rt::write32(c, kParts + 0x200 + 0x14, p.flags2);
    testing::expect_clean_check(bench, checked, p.what, kCursorProc, {kCursorGObj});
  });
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_cursor_lockstep_test
