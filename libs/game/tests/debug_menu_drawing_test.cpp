// The debug-menu layout and drawing: the window width from an entry array,
// and a menu printed into its window with the three row colours, dimmed
// while a submenu is open, the value column, and each kind's value printed
// by its own call.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "debug_menu_engine_bench.h"

namespace korv::game::debug_menu_drawing_test {
namespace {
namespace debug_menu_drawing {

using namespace debug_menu_engine_bench;
using Calls = std::vector<std::string>;

constexpr u32 kBackground = 0x804D5A08, kPlain = 0x804D5A0C, kSelected = 0x804D5A10, kLabel = 0x804D5A14;

struct WidthCase {
  const char* what;
  // The builder gets the bench because labels and string arrays are guest addresses, valid in the
  // bench whose memory they were written to.
  std::vector<Entry> (*entries)(EngineBench&);
  u32 columns;
};

// Writes the texts and an array of pointers to them and gives the array's address. The static
// counter hands out 16 slots of 0x40 bytes in turn, with room for 16 pointers each; the
// seventeenth call comes back to slot 0, so one bench must not need more than 16 arrays at a time.
u32 strings(EngineBench& b, std::vector<std::string> texts) {
  static u32 next = 0;
  const u32 at = kValues + 0x800 + 0x40 * (next++ % 16);
  for (std::size_t i = 0; i < texts.size(); ++i) b.f.set_u32(at + 4 * u32(i), b.text(texts[i]));
  return at;
}

TEST(DebugMenuDrawing, TheWindowIsAsWideAsTheWidestRow) {
  // The expected numbers follow one sum. Take the longest label of a value row plus one, add the
  // widest value (each part at least 1), use the longest other label plus one if that is larger,
  // then add one column. In the first case abcde gives 6, wxyz gives 4 and ab gives 3, so 6 + 4 +
  // 1 = 11; an empty array gives 1 + 1 + 1 = 3.
  const WidthCase cases[] = {
      {"labels, actions and values",
       [](EngineBench& b) {
         return std::vector<Entry>{{3, 0, b.text("abcde")},
                                   {1, 0, b.text("ab")},
                                   {2, 0, b.text("abcd"), strings(b, {"x", "wxyz"}), kValues, 0, 2, 0}};
       },
       11},
      {"labels and actions only",
       [](EngineBench& b) { return std::vector<Entry>{{0, 0, b.text("Hello")}, {1, 0, b.text("Go")}}; }, 7},
      {"nothing before the terminator", [](EngineBench&) { return std::vector<Entry>{}; }, 3},
      {"a 32-bit number", [](EngineBench& b) { return std::vector<Entry>{{4, 0, b.text("a")}}; }, 13},
      {"an 8-bit number", [](EngineBench& b) { return std::vector<Entry>{{5, 0, b.text("a")}}; }, 5},
      {"a 16-bit number", [](EngineBench& b) { return std::vector<Entry>{{6, 0, b.text("a")}}; }, 7},
      {"a hex number", [](EngineBench& b) { return std::vector<Entry>{{7, 0, b.text("a")}}; }, 11},
      {"a real and an integer",
       [](EngineBench& b) { return std::vector<Entry>{{8, 0, b.text("abc")}, {3, 0, b.text("a")}}; }, 8},
      {"a long action beside a value",
       [](EngineBench& b) { return std::vector<Entry>{{1, 0, b.text("abcdefghijkl")}, {3, 0, b.text("a")}}; }, 14},
      {"strings up to trunc(max)",
       [](EngineBench& b) {
         // A max of 2.9 counts two strings, so abcdef is the widest: 2 + 6 + 1 = 9. Rounding to 3
         // would let the ten characters in and give 13.
         return std::vector<Entry>{{2, 0, b.text("a"), strings(b, {"ab", "abcdef", "abcdefghij"}), kValues, 0, 2.9f, 0}};
       },
       9},
      {"no strings for max 0",
       [](EngineBench& b) { return std::vector<Entry>{{2, 0, b.text("a"), strings(b, {"abcdef"}), kValues, 0, 0, 0}}; }, 4},
      {"no strings for a negative max",
       [](EngineBench& b) { return std::vector<Entry>{{2, 0, b.text("a"), strings(b, {"abcdef"}), kValues, 0, -3, 0}}; }, 4},
      {"no strings for a NaN max",
       [](EngineBench& b) { return std::vector<Entry>{{2, 0, b.text("a"), strings(b, {"abcdef"}), kValues, 0, std::numeric_limits<f32>::quiet_NaN(), 0}}; }, 4},
      {"a kind past 9 counts as a value's label",
       [](EngineBench& b) { return std::vector<Entry>{{10, 0, b.text("abcdefg")}}; }, 10},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.what);
    EngineBench b;
    const u32 at = b.entries(c.entries(b));
    const Calls calls = b.run(kWidth, {at});
    EXPECT_EQ(b.result, c.columns);
    // Each label measured at the first site, each string at the second.
    for (const std::string& s : calls) EXPECT_EQ(s.rfind("strlen(", 0), 0u) << s;
    // The empty array causes no strlen call, so there is no first call whose stack pointer could
    // be read. Where there is one, it shows a 48-byte frame.
    if (!b.f.calls().empty()) {
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 48);
    }
  }
  EngineBench b;
  const u32 list = strings(b, {"x", "wxyz"});
  // Here the order of the calls is pinned down: both labels first, then the two strings that max 2
  // admits. A label pointer is at offset 8 of a 32-byte entry, so the second one is at 40.
  const u32 at = b.entries({{3, 0, b.text("abcde")}, {2, 0, b.text("abcd"), list, kValues, 0, 2, 0}});
  EXPECT_EQ(b.run(kWidth, {at}),
            (Calls{fmt::format("strlen({:#x})", rt::read32(b.f.cpu(), at + 8)),
                   fmt::format("strlen({:#x})", rt::read32(b.f.cpu(), at + 40)),
                   fmt::format("strlen({:#x})@1", rt::read32(b.f.cpu(), list)),
                   fmt::format("strlen({:#x})@1", rt::read32(b.f.cpu(), list + 4))}));
}

// A menu of every kind in a window of nine rows, the cursor on row 3.
struct DrawBench : EngineBench {
  // Guest addresses of the entry array, the window and the menu record, in that order; the
  // expected texts are built from them.
  u32 e, t, m;
  std::vector<u32> colours;  // the 4 bytes at r4 of each colour call
  std::vector<u32> areas;    // r4 itself
  explicit DrawBench(u8 flags, u8 cursor = 3) {
    f.set_u32(kBackground, 0xAABBCCDD);
    // The bytes are chosen so that halving each one differs from shifting the whole word: 0x81
    // must become 0x40, while a bit carried over from 0xFF would make it 0xC0.
    f.set_u32(kPlain, 0xFF8103F0);
    f.set_u32(kSelected, 0x11223344);
    f.set_u32(kLabel, 0x01FFFE80);
    // A fixed place for the string pointers, because expected_draw reads the second one back from
    // kValues + 0x804.
    const u32 list = kValues + 0x800;
    f.set_u32(list, text("aa"));
    f.set_u32(list + 4, text("bbb"));
    // An entry's index is its row, so the nine entries before the terminator fill the window's
    // nine rows, and row 3's entry starts at e + 96.
    e = entries({{0, 0, text("Title")},
                 {3, 0, text("Int"), 0, kValues},
                 {2, 0, text("Str"), list, kValues + 4, 0, 2},
                 {4, 0, text("U32"), 0, kValues + 8},
                 {5, 0, text("U8"), 0, kValues + 12},
                 {6, 0, text("U16"), 0, kValues + 16},
                 {7, 0, text("U32b"), 0, kValues + 20},
                 {8, 0, text("Real"), 0, kValues + 24},
                 {1, 0, text("Act")}});
    f.set_u32(kValues, u32(-12));
    f.set_u32(kValues + 4, 1);
    f.set_u32(kValues + 8, 0xDEADBEEF);
    // Guest memory is big-endian, so the 8-bit value is the word's first byte, 0xF0. The AA bytes
    // would appear in the printed argument if more than that were read; the 16-bit value after it
    // works the same way.
    f.set_u32(kValues + 12, 0xF0AAAAAA);
    f.set_u32(kValues + 16, 0xBEEFAAAA);
    f.set_u32(kValues + 20, 0x12345678);
    f.set_f32(kValues + 24, 1.5f);
    t = window(0, 0, 20, 9);
    m = menu(e, t, cursor, flags);
    ignored = {kStrLen};
    unsited = {kStoreColorIndex, kSetTextColor, kSetBGColor};
    watch = [this](u32 target, rt::Cpu& c) {
      if (target != kSetTextColor && target != kSetBGColor) return;
      colours.push_back(rt::read32(c, c.regs.gpr[4]));
      areas.push_back(c.regs.gpr[4]);
    };
  }
  std::string label(u32 row) const { return fmt::format("{:#x}", rt::read32(const_cast<DrawBench*>(this)->f.cpu(), e + 32 * row + 8)); }
};

// A row sets its colour index, moves to column 0, prints the label and moves to column 5, even
// when no value follows. Column 5 is one past the four characters of the longest value labels,
// U32b and Real.
Calls row_calls(const DrawBench& d, u32 row, u32 index, std::vector<std::string> value) {
  const std::string t = fmt::format("{:#x}", d.t);
  Calls c{fmt::format("index({},{:#x})", t, index), fmt::format("xy({},0x0,{:#x})", t, row),
          fmt::format("print({},{})", t, d.label(row)), fmt::format("xy({},0x5,{:#x})@1", t, row)};
  c.insert(c.end(), value.begin(), value.end());
  return c;
}

Calls expected_draw(const DrawBench& d, u32 cursor) {
  const std::string t = fmt::format("{:#x}", d.t);
  Calls c{"index(" + t + ",0x0)", "colour(" + t + ")", "index(" + t + ",0x1)", "colour(" + t + ")",
          "index(" + t + ",0x2)", "colour(" + t + ")", "bg(" + t + ")"};
  // Indexed by row. The label line and the action print no value, and the printf calls come from
  // five different sites, the last one passing a double.
  const std::vector<std::vector<std::string>> values{
      {},
      {"print_int(" + t + ",0xfffffff4)"},
      {fmt::format("print({},{:#x})@1", t, rt::read32(const_cast<DrawBench&>(d).f.cpu(), kValues + 0x804))},
      {"printf(" + t + ",0x804d5a18)"},
      {"printf(" + t + ",0x804d5a1c)@1"},
      {"printf(" + t + ",0x804d5a24)@2"},
      {"printf(" + t + ",0x804d5a2c)@3"},
      {"printf(" + t + ",0x804d5a34)@4+f"},
      {}};
  for (u32 row = 0; row < 9; ++row) {
    // The label line keeps index 2 even with the cursor on it, so cursor 0 highlights no row;
    // neither does cursor 200, which lies past the last row.
    const u32 index = row == 0 ? 2 : row == cursor ? 1 : 0;
    const Calls r = row_calls(d, row, index, values[row]);
    c.insert(c.end(), r.begin(), r.end());
  }
  return c;
}

TEST(DebugMenuDrawing, EveryRowIsPrintedWithItsColourAndValue) {
  for (const u8 cursor : {u8(3), u8(0), u8(200)}) {
    SCOPED_TRACE(cursor);
    DrawBench d(0x00, cursor);
    // The string and kind 8 texts: "+f" marks CR bit 6; the other calls must clear it.
    d.f.cpu().regs.cr |= rt::cr_bit(6);
    Calls got = d.run(kDraw, {d.m});
    EXPECT_EQ(got, expected_draw(d, cursor));
    // The texts stop at the format address, so the printed values are checked here in r5 and, for
    // the real, in f1.
    const auto printf_calls = d.f.calls_to(kPrintf);
    ASSERT_EQ(printf_calls.size(), 5u);
    EXPECT_EQ(printf_calls[0].arg(5), 0xDEADBEEFu);
    EXPECT_EQ(printf_calls[1].arg(5), 0xF0u);
    EXPECT_EQ(printf_calls[2].arg(5), 0xBEEFu);
    EXPECT_EQ(printf_calls[3].arg(5), 0x12345678u);
    EXPECT_EQ(printf_calls[4].farg(1), 1.5);
    EXPECT_EQ(d.colours, (std::vector<u32>{0xFF8103F0, 0x11223344, 0x01FFFE80, 0xAABBCCDD}));
    // The colour argument lies below the 120-byte frame, so it is a copy apart from the frame's
    // own colour words.
    for (const u32 a : d.areas) EXPECT_LT(a, testing::kStackTop - 120);
    EXPECT_EQ(d.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(DebugMenuDrawing, AnOpenSubmenuDimsTheColours) {
  DrawBench d(0x10);
  EXPECT_EQ(d.run(kDraw, {d.m}), expected_draw(d, 3));
  // The first three bytes are halved, rounding down, and the last one is kept: FF 81 03 F0 becomes
  // 7F 40 01 F0.
  EXPECT_EQ(d.colours, (std::vector<u32>{0x7F4001F0, 0x08111944, 0x007F7F80, 0x555D66DD}));
  // The constants are not changed; the next plain draw uses them as they are.
  EXPECT_EQ(rt::read32(d.f.cpu(), kPlain), 0xFF8103F0u);
  // Clears bit 0x10 in the flags byte and sets another bit, which must not dim anything.
  d.f.set_u8(d.m + 1, 0x01);
  d.colours.clear();
  d.run(kDraw, {d.m});
  EXPECT_EQ(d.colours, (std::vector<u32>{0xFF8103F0, 0x11223344, 0x01FFFE80, 0xAABBCCDD}));
}

// The frame's copies of the colours and the old colours handed back.
TEST(DebugMenuDrawing, TheColoursPassThroughTheFrame) {
  // The locals start 8 bytes above the base of the 120-byte frame.
  const u32 locals = testing::kStackTop - 120 + 8;
  {
    DrawBench d(0x00);
    d.run(kDraw, {d.m});
    const u32 plain[] = {0xFF8103F0, 0x11223344, 0x01FFFE80, 0xAABBCCDD};
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(rt::read32(d.f.cpu(), locals + 64 + 8 * k), plain[k]) << k;
      EXPECT_EQ(rt::read32(d.f.cpu(), locals + 68 + 8 * k), 0xC0105EEDu) << k;
    }
  }
  {
    DrawBench d(0x10);
    d.run(kDraw, {d.m});
    const u32 dimmed[] = {0x7F4001F0, 0x08111944, 0x007F7F80, 0x555D66DD};
    for (u32 k = 0; k < 4; ++k) {
      // Dimmed colours use groups of 16 bytes from offset 0: three copies of the dimmed word, then
      // the returned old colour. For k = 1 the copies are at 16, 20 and 24, and the old colour is
      // at 28.
      for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(rt::read32(d.f.cpu(), locals + 16 * k + o), dimmed[k]) << k << " " << o;
      EXPECT_EQ(rt::read32(d.f.cpu(), locals + 16 * k + 12), 0xC0105EEDu) << k;
    }
  }
}

TEST(DebugMenuDrawing, TheWindowAndItsRowsAreReadAgain) {
  {
    // The row count shrinks while printing: the loop stops at the new count.
    DrawBench d(0x00);
    bool shrunk = false;
    // The hook is copied before it is replaced, so the new one can still call the colour recording
    // without calling itself.
    auto colours = d.watch;
    d.watch = [&](u32 target, rt::Cpu& c) {
      colours(target, c);
      if (target == kPrint && !shrunk) {
        // Offset 5 of a window is its row count. The write happens during row 0's label, so row 1
        // is still drawn and row 2 is not.
        rt::write8(c, d.t + 5, 2);
        shrunk = true;
      }
    };
    const Calls calls = d.run(kDraw, {d.m});
    u32 rows = 0;
    // Each drawn row moves to the value column once, at the second xy site, so counting those
    // calls counts rows.
    for (const std::string& s : calls) rows += s.rfind("xy(", 0) == 0 && s.find("@1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(rows, 2u);
  }
  {
    // The menu's window changes after the background colour: the rows go to the new one.
    DrawBench d(0x00);
    const u32 other = d.window(0, 0, 20, 1);
    auto colours = d.watch;
    d.watch = [&](u32 target, rt::Cpu& c) {
      colours(target, c);
      if (target == kSetBGColor) rt::write32(c, d.m + 4, other);
    };
    const Calls calls = d.run(kDraw, {d.m});
    // Seven calls set up the colours, then the new window's single row takes four, since the label
    // line has no value to print.
    ASSERT_EQ(calls.size(), 7u + 4u);
    EXPECT_EQ(calls[7], fmt::format("index({:#x},0x2)", other));
    EXPECT_EQ(calls[8], fmt::format("xy({:#x},0x0,0x0)", other));
  }
}

}  // namespace debug_menu_drawing
}  // namespace
}  // namespace korv::game::debug_menu_drawing_test
