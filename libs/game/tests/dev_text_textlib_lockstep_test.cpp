// The text windows' creation, scrolling, erasing, cursor, scale, position,
// colour-index and printing functions in lockstep against guest code written
// from their steps, in both floating-point modes: ids at their bounds against
// the draw list and the empty pool, grids at their size bounds, cursors
// outside the grid, coordinates past a halfword, scale values that a single
// cannot hold, printing that wraps, breaks, scrolls from both sites and stays
// on the last column, and the formatted print's saved registers and argument
// list with condition-register bit 6 set and clear.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the ports of the text window functions against guest code for the same functions, once in
// each floating-point mode. TextBench loads the guest code and registers small ports for the
// memory, formatting and reporting callees. A test lays out a window record, its cells and any
// text in guest memory, then check() runs one function with its integer arguments and compares the
// two sides. Floating-point arguments and the condition register are set by hand before the check.
// The formatter's arguments are compared separately, through a log.
const korv::testing::GuestCode& guest_code_dev_text_textlib();

namespace korv::game::dev_text_textlib_lockstep_test {
namespace {
namespace dev_text_textlib_lockstep {

constexpr u32 kEraseFirstLine = 0x803029B4, kSetCursorXY = 0x80302A3C, kSetCursorX = 0x80302A88;
constexpr u32 kSetScale = 0x80302B10, kSetXY = 0x80302B1C, kStoreColorIndex = 0x80302B48;
constexpr u32 kErase = 0x80302BB0, kPrint = 0x80302BE4;
constexpr u32 kCreate = 0x80302834, kPrintf = 0x80302D4C;
constexpr u32 kMemcpy = 0x800031F4, kMemzero = 0x8000C160, kVsnprintf = 0x80323DC8;
constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kPool = 0x804A1FD8, kDrawList = 0x804D6E18, kPoolHead = 0x804D6E38;
// Record 7 of the pool, whose records are 52 bytes long.
constexpr u32 kWindow = 0x804A1FD8 + 52 * 7, kBuffer = 0x80A00000, kText = 0x80A40000;

void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void memcpy_(rt::Cpu& c) {
  // Copies from the lowest byte up, so a destination that overlaps the source from below still
  // gets the right bytes.
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}

// The formatter's arguments are not in the guest tables, so the bench does
// not compare them: the stand-in logs them with the argument list they point
// at, and both sides' halves of the log must agree.
std::vector<std::string>* format_log = nullptr;
void vsnprintf_(rt::Cpu& c) {
  // r6 is the fourth argument, the va_list. In the PowerPC System V layout its three words are the
  // register counts, the pointer to stack arguments and the pointer to the saved registers.
  const u32 list = c.regs.gpr[6];
  format_log->push_back(fmt::format("lr {:08X} r3 {:08X} r4 {:08X} r5 {:08X} list {:08X} {:08X} {:08X}", c.regs.lr,
                                    c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], rt::read32(c, list),
                                    rt::read32(c, list + 4), rt::read32(c, list + 8)));
  // The newline makes the following print break a line: from cursor (2, 0) in the 8 by 2 window,
  // four characters go to row 0 and the 3 goes to row 1. The terminator is written but not
  // counted, so the result is 6.
  const char text[] = "n=12\n3";
  for (u32 i = 0; i < sizeof text; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(text[i]));
  c.regs.gpr[3] = sizeof text - 1;
}
void nothing(rt::Cpu&) {}

struct TextBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  std::vector<std::string> log;
  TextBench() {
    bench.load(guest_code_dev_text_textlib());
    bench.register_unit("vantor/if/textlib");
    bench.register_port(kMemzero, memzero, rt::return_kind::none);
    bench.register_port(kMemcpy, memcpy_, rt::return_kind::r3);
    bench.register_port(kVsnprintf, vsnprintf_, rt::return_kind::r3);
    bench.register_port(kOSReport, nothing, rt::return_kind::none);
    // This port returns, so creation runs on past the assertion when the pool is empty.
    bench.register_port(kAssert, nothing, rt::return_kind::none);
    // The port is a plain function and cannot capture the bench, so it finds the log through this
    // global. The destructor clears it, so two TextBench objects must not be alive at once.
    format_log = &log;
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // A window of the given grid and cursor; cells filled with a pattern.
  void window(u8 columns, u8 rows, u8 cx, u8 cy, u8 flags = 0x10, u8 byte39 = 0xA6) {
    rt::Cpu& c = cpu();
    rt::write16(c, kWindow, 20);
    rt::write16(c, kWindow + 2, 30);
    rt::write8(c, kWindow + 4, columns);
    rt::write8(c, kWindow + 5, rows);
    rt::write8(c, kWindow + 6, cx);
    rt::write8(c, kWindow + 7, cy);
    rt::write8(c, kWindow + 38, flags);
    rt::write8(c, kWindow + 39, byte39);
    rt::write32(c, kWindow + 40, kBuffer);
    // A cell takes two bytes. Steps of 7 make neighbouring bytes differ, and the pattern repeats
    // only after 256 bytes, so a row moved by a wrong distance shows.
    for (u32 i = 0; i < 2u * columns * rows; ++i) rt::write8(c, kBuffer + i, u8(0x21 + i * 7));
  }
  ~TextBench() { format_log = nullptr; }
  void check(u32 fn, std::initializer_list<u32> args) { testing::expect_clean_check(bench, checked, "", fn, args); }
};

struct TextlibLockstep : ::testing::TestWithParam<u8> {
  TextlibLockstep() { ppc::set_fp_mode(GetParam()); }
  ~TextlibLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(TextlibLockstep, ScrollingAndErasingOverGridSizes) {
  // A single row leaves scrolling nothing to move up, and a grid with 0 columns or rows has no
  // cells at all.
  for (const auto& [columns, rows] : {std::pair<u8, u8>{3, 2}, {1, 1}, {5, 1}, {2, 6}, {0, 3}, {4, 0}, {40, 12}}) {
    SCOPED_TRACE(fmt::format("{} x {}", columns, rows));
    for (const u32 fn : {kEraseFirstLine, kErase}) {
      TextBench t;
      t.window(columns, rows, 1, 1);
      t.check(fn, {kWindow});
    }
  }
}

TEST_P(TextlibLockstep, CursorAndPositionSettersOverTheirBounds) {
  // The values surround the last column of a 10-wide grid, the byte limit and the sign change.
  // 0x10007 does not fit the halfword position and leaves 7 there.
  const u32 values[] = {0, 1, 2, 8, 9, 10, 11, 254, 255, 256, 0x10007, 0x7FFFFFFF, 0x80000000, u32(-1), u32(-5)};
  for (const auto& [columns, rows] : {std::pair<u8, u8>{10, 4}, {0, 0}, {255, 1}, {1, 255}}) {
    for (const u32 x : values) {
      for (const u32 y : {0u, 3u, 4u, 300u, u32(-7)}) {
        SCOPED_TRACE(fmt::format("{} x {} at ({:#x}, {:#x})", columns, rows, x, y));
        TextBench t;
        // The starting cursor equals none of the coordinates tried, so a store that does not
        // happen is visible.
        t.window(columns, rows, 0x77, 0x66);
        t.check(kSetCursorXY, {kWindow, x, y});
        t.check(kSetCursorX, {kWindow, x});
        t.check(kSetXY, {kWindow, x, y});
      }
    }
  }
}

TEST_P(TextlibLockstep, ScaleAndColourIndex) {
  // 1e300 overflows a single and -1e-300 is too small for one. 3.4028235677973366e38 lies halfway
  // between the largest single and 2^128, the quotient after it needs a denormal single, and the
  // last value is a signalling NaN.
  const f64 scales[] = {10.0, 7.5, 1.0 / 3.0, -0.0, 1e300, -1e-300, 3.4028235677973366e38, 1.17549435e-38 / 3,
                        std::numeric_limits<f64>::infinity(), std::numeric_limits<f64>::quiet_NaN(),
                        std::bit_cast<f64>(0x7FF0000000000001ull)};
  for (const f64 a : scales) {
    SCOPED_TRACE(a);
    TextBench t;
    t.window(3, 2, 0, 0);
    // The scales travel in f1 and f2, so check() gets the window alone. Opposite signs make a swap
    // of the two visible.
    t.cpu().regs.fpr[1].ps0 = a;
    t.cpu().regs.fpr[2].ps0 = -a;
    t.check(kSetScale, {kWindow});
  }
  for (const u8 byte39 : {u8(0x00), u8(0xA9), u8(0xFF), u8(0x56)}) {
    // The slot is the low two bits of the index, so 6 selects slot 2 and 0xFFFFFFFF selects slot
    // 3.
    for (const u32 index : {0u, 1u, 2u, 3u, 6u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{:#x} <- {:#x}", byte39, index));
      TextBench t;
      t.window(3, 2, 0, 0, 0x10, byte39);
      t.check(kStoreColorIndex, {kWindow, index});
    }
  }
}

TEST_P(TextlibLockstep, PrintingWrapsBreaksScrollsAndStays) {
  struct Case {
    u8 columns, rows, cx, cy, flags;
    std::string text;
  };
  // Scrolling is reached in two ways: "w" fills the last cell of the last row, and a lone newline
  // breaks the line there. "abcdefg" in a 2 by 2 grid scrolls twice and ends with "ef" above "g".
  // Flag 0x20 turns wrapping off, so extra characters stay on the last column.
  const Case cases[] = {
      {3, 2, 0, 0, 0x10, "ab\n"},        {3, 2, 2, 1, 0x10, "w"},          {2, 2, 1, 1, 0x10, "\n"},
      {2, 2, 0, 0, 0x10, "abcdefg"},     {3, 2, 0, 0, 0x30, "abcdef\ngh"}, {2, 1, 0, 0, 0x20, "xyz"},
      {1, 3, 0, 0, 0x10, "abc\n\n"},     {3, 1, 0, 0, 0x10, "ab\n"},       {4, 3, 1, 2, 0x10, "\x80\xFF\n\x7F"},
      {0, 2, 0, 0, 0x10, ""},            {5, 5, 4, 4, 0x20, "pq\nrs"},
  };
  for (const Case& k : cases) {
    for (const u8 byte39 : {u8(0xA6), u8(0x01), u8(0xFF)}) {
      SCOPED_TRACE(fmt::format("{} x {} at ({}, {}) flags {:#x} colour {:#x}: {:?}", k.columns, k.rows, k.cx, k.cy,
                               k.flags, byte39, k.text));
      TextBench t;
      t.window(k.columns, k.rows, k.cx, k.cy, k.flags, byte39);
      // Runs one past the text to write its terminator.
      for (std::size_t i = 0; i <= k.text.size(); ++i)
        rt::write8(t.cpu(), kText + u32(i), i < k.text.size() ? u8(k.text[i]) : 0);
      t.check(kPrint, {kWindow, kText});
    }
  }
  TextBench t;
  t.window(3, 2, 0, 0);
  t.check(kPrint, {kWindow, 0});
}

TEST_P(TextlibLockstep, CreationAgainstTheDrawListAndTheEmptyPool) {
  struct Case {
    const char* what;
    // The whole register, of which the low byte is the id: 0x1FF is refused as 0xFF, while
    // 0xABCDEF7E asks for the free id 0x7E.
    u32 r3;
    bool empty_pool;
  };
  // Shown: ids 0x00, 0x7F, 0x80 and 0xFF; record 20 is the free head.
  const Case cases[] = {
      {"a free id", 0x41, false},          {"id 0 shown", 0, false},           {"0x7F shown", 0x7F, false},
      {"0x80 shown, sign-extended", 0xFFFFFF80, false}, {"0xFF shown as 0x1FF", 0x1FF, false},
      {"0x7E free, high bits set", 0xABCDEF7E, false}, {"empty pool", 0x41, true}, {"empty pool, id shown", 0x80, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench t;
    rt::Cpu& c = t.cpu();
    const u8 ids[] = {0x00, 0x7F, 0x80, 0xFF};
    for (u32 i = 0; i < 4; ++i) {
      const u32 w = kPool + 52 * (10 + i);
      rt::write8(c, w + 36, ids[i]);
      // The byte at 36 is the id and the word at 48 links to the next record; the fourth record
      // ends the list with 0.
      rt::write32(c, w + 48, i < 3 ? w + 52 : 0);
    }
    rt::write32(c, kDrawList, kPool + 52 * 10);
    const u32 head = kPool + 52 * 20;
    rt::write32(c, kPoolHead, k.empty_pool ? 0 : head);
    rt::write32(c, head + 48, kPool + 52 * 21);
    // With all bits set beforehand, both the bits that creation clears and those it keeps can be
    // seen.
    rt::write8(c, head + 39, 0xFF);
    // Creation copies the window's starting colours from here, and bytes that all differ show a
    // word taken from the wrong place.
    for (u32 i = 0; i < 20; ++i) rt::write8(c, 0x804DDC88 + i, u8(0xC0 + i));
    // The arguments carry bits above their fields: 0xABCDFFF8 is stored as the halfword 0xFFF8,
    // and 0x103 as the byte 3.
    t.check(kCreate, {k.r3, 0xABCDFFF8, 0x00010203, 0x103, 0x102, kBuffer});
  }
}

TEST_P(TextlibLockstep, PrintfSavesTheArgumentsBuildsTheListAndPrints) {
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats ? "CR bit 6 set" : "CR bit 6 clear");
    TextBench t;
    rt::Cpu& c = t.cpu();
    t.window(8, 2, 2, 0);
    for (u32 n = 1; n <= 8; ++n) c.regs.fpr[n].ps0 = n == 3 ? std::numeric_limits<f64>::quiet_NaN() : -1.25 * n;
    // 0x02000000 is bit 6 counted from the top. The other case sets bit 0 instead, so a test of
    // the wrong bit would show.
    c.regs.cr = floats ? 0x02000000 : 0x80000000;
    t.check(kPrintf, {kWindow, 0x80A60000, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0});
    // One entry comes from each side of the check.
    ASSERT_EQ(t.log.size(), 2u);
    EXPECT_EQ(t.log[0], t.log[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TextlibLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace dev_text_textlib_lockstep
}  // namespace
}  // namespace korv::game::dev_text_textlib_lockstep_test
