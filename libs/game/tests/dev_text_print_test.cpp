// Printing into the developer text windows: characters at the cursor with the
// current colour, wrap, newline and scrolling (and the no-wrap flag), erasing,
// the cursor setters' clamps, the flag setters, position, scale, colours and
// the decimal and formatted printers with their frames and argument list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "dev_text_bench.h"

// Inside the bench's namespace, so that its names win over those of other
// files of a unity batch.
namespace korv::game::dev_text_bench {
namespace {
namespace dev_text_print {

// Stack top that a run starts from, so a callee's frame lies just below it: a 40-byte frame begins
// at kStack - 40.
constexpr u32 kStack = testing::kStackTop;

// One printing case. The strings before and after hold one character per cell, columns times rows
// in all, so a 3 x 2 grid takes six.
struct PrintCase {
  const char* what;
  WindowSpec window;
  std::string before;  // cells, row after row, '.' empty
  std::string text;
  std::string after;
  u8 cursor_x, cursor_y;
  // Expected number of row clears; each scroll makes exactly one.
  u32 scrolls;
};

// Writes the character byte of each cell and leaves the attribute byte alone. The word at w + 40
// points to the cells, two bytes each with the character first, so cell 4 lies at buffer + 8. An
// empty cell is a zero byte, which is why '.' cannot stand for a printed full stop.
void fill(TextBench& b, u32 w, const std::string& cells) {
  const u32 buffer = rt::read32(b.cpu(), w + 40);
  for (std::size_t i = 0; i < cells.size(); ++i) rt::write8(b.cpu(), buffer + 2 * u32(i), cells[i] == '.' ? 0 : u8(cells[i]));
}

// Reads the grid back in the notation that fill takes, with the row count from w + 5, so the
// result compares directly with PrintCase::after.
std::string cells(TextBench& b, u32 w) {
  std::string out;
  for (u32 r = 0; r < rt::read8(b.cpu(), w + 5); ++r) out += b.row(w, r);
  return out;
}

// Wrapping happens as soon as the last column is filled, not when the next character arrives. With
// "abcdefg" on a 2 x 2 grid, 'd' fills the last cell and scrolls to "cd..", 'f' scrolls again to
// "ef..", and 'g' lands at (0, 1), leaving the cursor at (1, 1). With flag 0x20 set the cursor
// stays in the last column instead, so "xyz" in two columns ends as "xz".
TEST(DevTextPrint, CharactersGoToTheCursorAndWrapBreakAndScroll) {
  const PrintCase cases[] = {
      {"two characters and a newline", {.columns = 3, .rows = 2}, "......", "ab\n", "ab....", 0, 1, 0},
      {"a full row wraps to the next", {.columns = 3, .rows = 2}, "......", "abcd", "abcd..", 1, 1, 0},
      {"the last cell of the last row scrolls",
       {.columns = 3, .rows = 2, .cursor_x = 2, .cursor_y = 1}, "xyzuv.", "w", "uvw...", 0, 1, 1},
      {"a newline on the last row scrolls", {.columns = 2, .rows = 2, .cursor_x = 1, .cursor_y = 1}, "abcd", "\n",
       "cd..", 0, 1, 1},
      {"a long text scrolls twice", {.columns = 2, .rows = 2}, "....", "abcdefg", "efg.", 1, 1, 2},
      {"no wrap: the last cell is overwritten", {.columns = 3, .rows = 2, .flags = 0x30}, "......", "abcdef",
       "abf...", 2, 0, 0},
      {"no wrap: a newline still breaks", {.columns = 3, .rows = 2, .flags = 0x30}, "......", "abcdef\ngh",
       "abfgh.", 2, 1, 0},
      {"no wrap at the last row", {.columns = 2, .rows = 1, .flags = 0x20}, "..", "xyz", "xz", 1, 0, 0},
      {"one column: every character breaks", {.columns = 1, .rows = 3}, "...", "abc", "bc.", 0, 2, 1},
      {"one row: the newline clears the row", {.columns = 3, .rows = 1}, "...", "ab\n", "...", 0, 0, 1},
      {"an empty string", {.columns = 3, .rows = 2, .cursor_x = 1}, "......", "", "......", 1, 0, 0},
      {"high bytes are characters", {.columns = 3, .rows = 1}, "...", "\xFF\x80", "\xFF\x80.", 2, 0, 0},
  };
  for (const PrintCase& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    const u32 w = b.window(4, k.window);
    fill(b, w, k.before);
    b.run(kPrint, {w, b.text(k.text)});
    EXPECT_EQ(cells(b, w), k.after);
    EXPECT_EQ(b.cursor_x(w), k.cursor_x);
    EXPECT_EQ(b.cursor_y(w), k.cursor_y);
    // The scroll routine runs for real here and clears one row per call, so the clears count the
    // scrolls.
    EXPECT_EQ(b.f.calls_to(kMemzero).size(), k.scrolls);
  }
}

TEST(DevTextPrint, ANullStringDoesNothing) {
  TextBench b;
  const u32 w = b.window(0, {.cursor_x = 1});
  mem::WriteLog log;
  b.run(kPrint, {w, 0}, &log);
  // Register saves in the 32 bytes below the stack top are accepted, so the log is checked by
  // address and need not be empty.
  for (const auto& e : log) EXPECT_GE(e.addr, kStack - 32) << "only its frame";
  EXPECT_TRUE(b.f.calls().empty());
}

// An attribute byte holds the colour slot in its top two bits and six other bits below. Printing
// replaces the slot with the low two bits of the window's byte 39 and must preserve the rest.
TEST(DevTextPrint, EachCharacterTakesTheCurrentSlotInItsTopBitsAndKeepsTheRest) {
  for (const u8 slot : {u8(0), u8(1), u8(2), u8(3)}) {
    SCOPED_TRACE(int(slot));
    TextBench b;
    // Blink bits set too: only the low two bits are the slot.
    const u32 w = b.window(0, {.columns = 4, .rows = 1, .byte39 = u8(0xA8 | slot)});
    const u32 buffer = rt::read32(b.cpu(), w + 40);
    // The top bits start as 11, so slots 0 to 2 show that the old slot is cleared and not merely
    // ORed over. The low bits differ from cell to cell, which exposes a byte taken from the wrong
    // cell.
    for (u32 i = 0; i < 4; ++i) rt::write8(b.cpu(), buffer + 2 * i + 1, u8(0xC0 | (0x15 + i)));
    b.run(kPrint, {w, b.text("pq")});
    // For slot 1 the first cell goes from 0xD5 to 0x55.
    EXPECT_EQ(b.attr(w, 0, 0), u8(slot << 6 | 0x15));
    EXPECT_EQ(b.attr(w, 1, 0), u8(slot << 6 | 0x16));
    EXPECT_EQ(b.attr(w, 2, 0), u8(0xC0 | 0x17)) << "an unprinted cell keeps its byte";
  }
}

TEST(DevTextPrint, ANewlineAndAWrapScrollFromTheirOwnSites) {
  TextBench b;
  // With the scroll stubbed out, only the calls made by the printer itself are recorded, each with
  // its return address.
  b.f.stub(kEraseFirstLine);
  const u32 w = b.window(0, {.columns = 2, .rows = 1});
  // On a single row the newline scrolls at once and returns to column 0; then 'b' fills the second
  // column and scrolls through the wrap path.
  b.run(kPrint, {w, b.text("\nab")});
  const auto calls = b.f.calls_to(kEraseFirstLine);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arg(3), w);
  EXPECT_EQ(calls[0].lr, site(kPrint, 0)) << "newline";
  EXPECT_EQ(calls[1].arg(3), w);
  EXPECT_EQ(calls[1].lr, site(kPrint, 1)) << "wrap";
}

// Rows are moved by one copy each, from the top down, so a row is read before it is overwritten.
// For 2 x 3 the row length is 4 bytes: copy +4 to +0, copy +8 to +4, then clear 4 bytes at +8. The
// cursor is left to the caller.
TEST(DevTextPrint, EraseFirstLineMovesEachRowUpAndClearsTheLast) {
  struct Case {
    u8 columns, rows;
  };
  for (const Case k : {Case{2, 3}, Case{5, 1}, Case{1, 4}, Case{3, 0}}) {
    SCOPED_TRACE(fmt::format("{} x {}", k.columns, k.rows));
    TextBench b;
    const u32 w = b.window(0, {.columns = k.columns, .rows = k.rows, .cursor_x = 1, .cursor_y = 1});
    b.run(kEraseFirstLine, {w});
    const u32 len = 2u * k.columns;
    const auto& calls = b.f.calls();
    // Zero rows need their own branch, because rows - 1u would wrap to a huge count. With zero or
    // one row nothing is copied, yet one row length is still cleared at the buffer start.
    const u32 copies = k.rows > 1 ? k.rows - 1u : 0u;
    ASSERT_EQ(calls.size(), copies + 1);
    for (u32 n = 0; n < copies; ++n) {
      EXPECT_EQ(calls[n].target, kMemcpy);
      EXPECT_EQ(calls[n].arg(3), kBuffer + n * len);
      EXPECT_EQ(calls[n].arg(4), kBuffer + (n + 1) * len);
      EXPECT_EQ(calls[n].arg(5), len);
    }
    EXPECT_EQ(calls.back().target, kMemzero);
    EXPECT_EQ(calls.back().arg(3), kBuffer + copies * len);
    EXPECT_EQ(calls.back().arg(4), len);
    EXPECT_EQ(b.cursor_x(w), 1);
    EXPECT_EQ(b.cursor_y(w), 1);
  }
}

TEST(DevTextPrint, EraseClearsTheWholeGridAndLeavesTheCursor) {
  TextBench b;
  const u32 w = b.window(0, {.columns = 7, .rows = 5, .cursor_x = 3, .cursor_y = 2}, 0x41);
  b.run(kErase, {w});
  const auto calls = b.f.calls_to(kMemzero);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kBuffer);
  // 7 columns times 5 rows times 2 bytes per cell, cleared in a single call.
  EXPECT_EQ(calls[0].arg(4), 70u);
  EXPECT_EQ(calls[0].lr, site(kErase, 0));
  EXPECT_EQ(b.cursor_x(w), 3);
  EXPECT_EQ(b.cursor_y(w), 2);
}

// Coordinates are compared as signed numbers. A negative one becomes 0 and is not tested further;
// otherwise anything past the end becomes size - 1. On an empty grid that gives two answers: -1 is
// stored as 0, while 0 exceeds the limit of -1 and is stored as the byte 255.
TEST(DevTextPrint, TheCursorSettersClampToTheGrid) {
  struct Case {
    u8 columns, rows;
    u32 x, y;
    u8 cursor_x, cursor_y;
  };
  const Case cases[] = {
      {10, 4, 3, 2, 3, 2},          {10, 4, u32(-5), u32(-1), 0, 0}, {10, 4, 10, 4, 9, 3},
      {10, 4, 200, 0x7FFFFFFF, 9, 3}, {10, 4, 9, 3, 9, 3},           {10, 4, 0, 0, 0, 0},
      {0, 0, 0, 5, 255, 255},       {0, 0, u32(-1), u32(-7), 0, 0},  {255, 255, 254, 300, 254, 254},
      {10, 4, 0x80000000, 0x80000000, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} x {} at ({}, {})", k.columns, k.rows, i32(k.x), i32(k.y)));
    TextBench b;
    // The cursor starts at values that no case expects, so a coordinate that was not stored, or
    // was stored by the wrong setter, shows up.
    const u32 w = b.window(0, {.columns = k.columns, .rows = k.rows, .cursor_x = 0x77, .cursor_y = 0x66}, 0);
    b.run(kSetCursorX, {w, k.x});
    EXPECT_EQ(b.cursor_x(w), k.cursor_x);
    EXPECT_EQ(b.cursor_y(w), 0x66);
    // Puts the marker back into cursor x at w + 6, so that the two-coordinate setter has to store
    // x itself.
    rt::write8(b.cpu(), w + 6, 0x77);
    b.run(kSetCursorXY, {w, k.x, k.y});
    EXPECT_EQ(b.cursor_x(w), k.cursor_x);
    EXPECT_EQ(b.cursor_y(w), k.cursor_y);
  }
}

// In the flag byte at w + 38, 0x10 shows the cursor and 0x20 stops wrapping, while 0x40 and 0x80
// hide the background and the text. The last two are inverted: the show functions clear their bit
// and the hide functions set it.
TEST(DevTextPrint, TheFlagSettersChangeOnlyTheirBit) {
  struct Case {
    const char* what;
    u32 fn;
    u8 from, to;
  };
  const Case cases[] = {
      {"hide cursor", kHideCursor, 0xFF, 0xEF},     {"hide cursor, already clear", kHideCursor, 0x25, 0x25},
      {"no wrap", kNoWrap, 0x00, 0x20},             {"no wrap, already set", kNoWrap, 0x2A, 0x2A},
      {"show background", kShowBackground, 0xFF, 0xBF}, {"hide background", kHideBackground, 0x05, 0x45},
      {"show text", kShowText, 0xFF, 0x7F},         {"hide text", kHideText, 0x0B, 0x8B},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    const u32 w = b.window(0, {.flags = k.from, .byte39 = 0xFF});
    mem::WriteLog log;
    b.run(k.fn, {w}, &log);
    // Exactly one byte-wide store is expected, even if the bit already has the wanted value. A
    // wider store would also touch the colour and blink byte at w + 39.
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{fmt::format("{:08X}: {:02X}", w + 38, k.to)});
  }
}

// The minimum of 8 is applied to the full signed word before it is cut to 16 bits. So -5 becomes
// 8, but 0x10007 passes the comparison and is stored as 7.
TEST(DevTextPrint, SetXYRaisesEachCoordinateToEightAndStoresItsLowHalf) {
  struct Case {
    u32 x, y;
    u16 stored_x, stored_y;
  };
  const Case cases[] = {{0, 100, 8, 100}, {u32(-5), 4, 8, 8}, {8, 7, 8, 8}, {9, 0x7FFF, 9, 0x7FFF},
                        {0x10007, 0xFFFFFFF0, 7, 8}, {0x80000000, 640, 8, 640}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("({:#x}, {:#x})", k.x, k.y));
    TextBench b;
    const u32 w = b.window(0, {});
    mem::WriteLog log;
    b.run(kSetXY, {w, k.x, k.y}, &log);
    EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: {:04X}", w, k.stored_x),
                                                                  fmt::format("{:08X}: {:04X}", w + 2, k.stored_y)}));
  }
}

TEST(DevTextPrint, SetScaleStoresBothArgumentsAsSingles) {
  TextBench b;
  const u32 w = b.window(0, {});
  // A store of a single drops the extra mantissa bits without rounding.
  b.cpu().regs.fpr[1].ps0 = 1.0 / 3.0;
  b.cpu().regs.fpr[2].ps0 = 7.5;
  b.run(kSetScale, {w});
  // Rounding to nearest would give 0x3EAAAAAB, so the last digit tells the two conversions apart.
  EXPECT_EQ(rt::read32(b.cpu(), w + 8), 0x3EAAAAAAu);
  EXPECT_EQ(rt::read32(b.cpu(), w + 12), std::bit_cast<u32>(7.5f));
}

// Only the low two bits of the index count, and the former two are returned. Index 6 is 2 after
// masking, so 0xA9 becomes 0xAA and the answer is 1; the upper six bits stay.
TEST(DevTextPrint, StoreColorIndexSwapsTheLowTwoBits) {
  struct Case {
    u8 byte39;
    u32 index;
    u8 after;
    u32 previous;
  };
  const Case cases[] = {{0xA9, 6, 0xAA, 1}, {0xFF, 0, 0xFC, 3}, {0x00, 0xFFFFFFFF, 0x03, 0}, {0x56, 1, 0x55, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} <- {:#x}", k.byte39, k.index));
    TextBench b;
    const u32 w = b.window(0, {.byte39 = k.byte39});
    EXPECT_EQ(b.run(kStoreColorIndex, {w, k.index}), k.previous);
    EXPECT_EQ(rt::read8(b.cpu(), w + 39), k.after);
  }
}

// The four text colours are words from w + 20 on, chosen by the low two bits of byte 39, and the
// background colour is the word at w + 16. The setters take the address of a colour, not its
// value.
TEST(DevTextPrint, TheColourSettersReplaceTheirSlotAndAnswerTheOldColour) {
  for (const u8 slot : {u8(0), u8(1), u8(2), u8(3)}) {
    SCOPED_TRACE(int(slot));
    TextBench b;
    // The upper bits are set as well, so a setter that does not mask the slot would index far past
    // the four words.
    const u32 w = b.window(0, {.byte39 = u8(0xF0 | slot)});
    const u32 colour = 0x80A50000;
    rt::write32(b.cpu(), colour, 0x11223344);
    const u32 old = rt::read32(b.cpu(), w + 20 + 4 * slot);
    EXPECT_EQ(b.run(kSetTextColor, {w, colour}), old);
    // The bench's colours rise by 0x04040404 per slot, so slot 2 holds 0x1C1D1E1F unless it was
    // replaced, and a write to a neighbour is noticed.
    for (u32 s = 0; s < 4; ++s)
      EXPECT_EQ(rt::read32(b.cpu(), w + 20 + 4 * s), s == slot ? 0x11223344u : 0x14151617u + 0x04040404u * s) << s;
    EXPECT_EQ(rt::read32(b.cpu(), w + 16), 0x10111213u);
  }
  TextBench b;
  const u32 w = b.window(0, {});
  rt::write32(b.cpu(), 0x80A50000, 0xCAFEF00D);
  EXPECT_EQ(b.run(kSetBGColor, {w, 0x80A50000}), 0x10111213u);
  EXPECT_EQ(rt::read32(b.cpu(), w + 16), 0xCAFEF00Du);
  EXPECT_EQ(rt::read32(b.cpu(), w + 20), 0x14151617u);
}

TEST(DevTextPrint, PrintIntFormatsIntoItsFrameAndPrintsThatText) {
  {
    TextBench b;
    b.f.stub(kNumToStr);
    b.f.stub(kPrint);
    // Both callees are stubs, so the window address is only passed through and need not point to a
    // window.
    b.run(kPrintInt, {0x80A11111, u32(-305)});
    const auto& calls = b.f.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, kNumToStr);
    EXPECT_EQ(calls[0].arg(3), u32(-305));
    // The text buffer lies 16 bytes into a 40-byte frame, and the same address must reach the
    // printer.
    EXPECT_EQ(calls[0].arg(4), kStack - 40 + 16);
    EXPECT_EQ(calls[0].lr, site(kPrintInt, 0));
    EXPECT_EQ(calls[1].target, kPrint);
    EXPECT_EQ(calls[1].arg(3), 0x80A11111u);
    EXPECT_EQ(calls[1].arg(4), kStack - 40 + 16);
    EXPECT_EQ(calls[1].lr, site(kPrintInt, 1));
  }
  TextBench b;
  const u32 w = b.window(0, {.columns = 6, .rows = 1, .cursor_x = 1});
  b.run(kPrintInt, {w, u32(-305)});
  EXPECT_EQ(b.row(w, 0), ".-305.");
}

// The 200-byte frame holds the integer registers r3 to r10 from sp + 8, the floating-point
// registers f1 to f8 from sp + 40, the text from sp + 104 and the argument list at sp + 168.
TEST(DevTextPrint, PrintfSavesItsArgumentsBuildsTheListAndPrintsTheFormattedText) {
  constexpr u32 sp = kStack - 200;
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats ? "CR bit 6 set" : "CR bit 6 clear");
    TextBench b;
    rt::Cpu& c = b.cpu();
    // Prefills the frame so that slots the function leaves unwritten can be recognised afterwards.
    for (u32 i = 0; i < 200; ++i) rt::write8(c, sp + i, 0x5A);
    const u32 w = b.window(0, {.columns = 8, .rows = 1});
    u32 seen_list[3] = {};
    b.f.stub(kVsnprintf, [&](rt::Cpu& cc) {
      // The list is read through r6 while the call is running, since it lives in the caller's
      // frame.
      for (u32 i = 0; i < 3; ++i) seen_list[i] = rt::read32(cc, cc.regs.gpr[6] + 4 * i);
      const char* text = "x=5";
      // Four bytes, so that the terminating zero is copied too.
      for (u32 i = 0; i < 4; ++i) rt::write8(cc, cc.regs.gpr[3] + i, u8(text[i]));
      cc.regs.gpr[3] = 3;
    });
    for (u32 n = 1; n <= 8; ++n) c.regs.fpr[n].ps0 = 0.5 * n;
    // Condition register bits count from the top, so bit 6 is 0x02000000. The clear case sets all
    // the others, proving that this bit alone decides whether the floats are saved.
    c.regs.cr = floats ? 0x02000000 : 0xFDFFFFFF;
    b.run(kPrintf, {w, 0x80A60000, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0});
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read32(c, sp + 8 + 4 * i), i == 0 ? w : i == 1 ? 0x80A60000 : 0x50 + 0x10 * (i - 2)) << i;
    for (u32 n = 1; n <= 8; ++n)
      EXPECT_EQ(rt::read64(c, sp + 40 + 8 * (n - 1)), floats ? std::bit_cast<u64>(0.5 * n) : 0x5A5A5A5A5A5A5A5Aull) << n;
    // The first byte is the count of integer registers already used, 2 for the window and the
    // format; the second is the count of floating-point ones, 0.
    EXPECT_EQ(seen_list[0], 0x02000000u);
    // Arguments that do not fit in registers start 8 bytes into the frame of the caller.
    EXPECT_EQ(seen_list[1], kStack + 8);
    EXPECT_EQ(seen_list[2], sp + 8);
    const auto calls = b.f.calls_to(kVsnprintf);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), sp + 104);
    EXPECT_EQ(calls[0].arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(calls[0].arg(5), 0x80A60000u);
    EXPECT_EQ(calls[0].arg(6), sp + 168);
    EXPECT_EQ(calls[0].lr, site(kPrintf, 0));
    EXPECT_EQ(b.row(w, 0), "x=5.....");
    EXPECT_EQ(b.cursor_x(w), 3);
  }
}

TEST(DevTextPrint, TheMenuAccessors) {
  TextBench b;
  rt::write32(b.cpu(), kCurrentMenu, 0x80A77770);
  EXPECT_EQ(b.run(kGetMenu, {}), 0x80A77770u);
  mem::WriteLog log;
  b.run(kSetMenuCallback, {0x80A77770, 0x802FFCC8}, &log);
  // The callback is the word at offset 12 of the menu, and it is the only store.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"80A7777C: 802FFCC8"});
}

}  // namespace dev_text_print
}  // namespace
}  // namespace korv::game::dev_text_bench
