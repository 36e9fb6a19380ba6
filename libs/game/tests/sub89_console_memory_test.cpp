// The crash console's memory window and address editor: the window's address
// in normal form, its drawing and steps with wrap-around, the dump through
// the reports, the action menus, and the editor's digits, moves and confirm.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
// Stack buffers and locals are found by counting down from this address: the drawing tests
// subtract the frame size of the called function and add the slot's offset, so a changed frame
// layout breaks those sums.
constexpr u32 kTop = testing::kStackTop;
// A page's own fields follow its common part: the window's address lies 0x10 past the page, and
// the editor keeps its address, digit and return page at 0x10, 0x14 and 0x18.
constexpr u32 kWindow = 0x8040BAF0, kWindowAddress = 0x8040BB00;
constexpr u32 kEditor = 0x8040BC3C, kEditorAddress = 0x8040BC4C, kDigit = 0x8040BC50, kReturnPage = 0x8040BC54;
// These two pages are what START pushes, one above the window and one above the editor.
constexpr u32 kWindowStart = 0x8040BBE8, kEditorStart = 0x8040BD74;
constexpr u32 kOpenFn = 0x807D0000, kStrings = 0x807F0000;
// With 0x01800000 bytes of memory the valid addresses run from 0x80000000 to 0x817FFFFF, and each
// wrap-around and limit case below is built on that end.
constexpr u32 kMem = 0x01800000;

// Sets up what the window and the editor need around them: a fixed memory size, four pages with a
// stubbed open function, and the string pointers. Text drawing is replaced by a recorder, so a
// test can check where and in which table a string would appear without any characters being
// drawn.
struct Memory : Console {
  struct Text {
    u32 text, x, y, table;
    bool operator==(const Text&) const = default;
  };
  std::vector<Text> texts;
  Memory() {
    state();
    l.answer(os::OSGetPhysicalMemSize, kMem);
    l.stub(kOpenFn);
    for (const u32 p : {kWindow, kEditor, kWindowStart, kEditorStart}) page(p, 0, kOpenFn);
    // The pen and the table are read at the moment of the call, because the drawing code changes
    // them between strings and puts the table back at the end.
    l.stub(tul_80394434, [this](rt::Cpu& c) {
      texts.push_back({c.regs.gpr[3], s32(penX), s32(penY), s32(pixelTable)});
    });
    // Replacing the top page is only recorded here. A test that confirms an address therefore sees
    // the call and its argument, but no change in the chain.
    l.stub(tul_80394E8C);
    // Strings of the disc image, each through its pointer word.
    const std::pair<u32, const char*> strings[] = {{0x804D62CC, "title"},
                                                   {0x804D62D0, "%08X %08X %08X %08X %08X"},
                                                   {0x804D62D4, "footer"},
                                                   {0x804D62F4, "frame"},
                                                   {0x804D62F8, "  editing address  %07X"}};
    u32 at = kStrings;
    for (const auto& [word, s] : strings) {
      l.w32(word, at);
      l.text(at, s);
      // Each string has 0x40 bytes, so its place in the list fixes its address: the title is at
      // kStrings, the footer at kStrings + 0x80 and the frame at kStrings + 0xC0. Reordering the
      // list breaks the tests that compare these addresses.
      at += 0x40;
    }
  }
  u32 window() { return l.r32(kWindowAddress); }
  // Handlers read the buttons from console state, not from an argument, so the word is set first.
  // In the tests below an answer of 1 means the input was used and 0 that it is passed on.
  u32 input(u32 fn, u32 page_addr, u32 b) {
    set(buttons, b);
    return l.call(fn, {page_addr});
  }
};

// ---- the window ------------------------------------------------------------------------------

TEST(tul_80396130, TakesTheEditorsAddressInNormalForm) {
  // The top hex digit is dropped, the rest is taken modulo the memory size and 0x80000000 is put
  // back. For 0x81900000 that is 0x01900000 - 0x01800000 = 0x00100000, giving 0x80100000. The low
  // digit is kept, as 0x80001234 shows.
  for (const auto& [in, out] : {std::pair{0x81900000u, 0x80100000u}, std::pair{0x80001234u, 0x80001234u},
                                std::pair{0x0F7FFFFFu, 0x807FFFFFu}, std::pair{0xC1800010u, 0x80000010u}}) {
    SCOPED_TRACE(in);
    Memory m;
    m.l.w32(kEditorAddress, in);
    m.l.call(tul_80396130, {kWindow});
    EXPECT_EQ(m.window(), out);
  }
}

TEST(tul_80396188, DrawsTheTitleFourLinesAndTheFooterInTheBottomRows) {
  struct Case {
    u32 cols, x0;
  };
  // The left edge moves in whole 11-pixel cells from 20: 20 + 4 * 11 = 64 for 54 columns and 20 -
  // 3 * 11 = -13 for 40. The negative one is written as u32 because the pen is read back as an
  // unsigned word.
  for (const Case c : {Case{54, 64}, Case{45, 20}, Case{40, u32(-13)}}) {
    SCOPED_TRACE(c.cols);
    Memory m;
    m.set(cols, c.cols);
    // A table other than the normal one, so the check after the call can tell a restored value
    // from one left behind by the drawing.
    m.set(pixelTable, 0x8040AB40);
    // The window starts 32 bytes below the end of memory, so its first two lines show the last
    // bytes and the other two must come from 0x80000000 and 0x80000010.
    m.l.w32(kWindowAddress, 0x817FFFE0);
    for (u32 i = 0; i < 32; ++i) m.l.w8(0x817FFFE0 + i, u8(i));
    m.l.w32(0x80000000, 0xAABBCCDD);
    m.l.w32(0x80000010, 0x11223344);
    std::vector<std::string> lines;
    // This takes over from the fixture's recorder because the four lines are formatted into one
    // buffer. The text has to be copied during each call; afterwards only the last line would be
    // left.
    m.l.stub(tul_80394434, [&](rt::Cpu& cpu) {
      m.texts.push_back({cpu.regs.gpr[3], m.s32(penX), m.s32(penY), m.s32(pixelTable)});
      lines.push_back(m.l.str(cpu.regs.gpr[3]));
    });
    m.l.call(tul_80396188, {kWindow});
    // The line buffer sits 32 bytes into a 136-byte frame at the top of the test stack.
    const u32 buffer = kTop - 136 + 32;
    ASSERT_EQ(m.texts.size(), 6u);
    // Rows are 14 pixels apart and the footer is 54 above the bottom, which puts the title five
    // rows higher at 54 + 5 * 14 = 124.
    const u32 ys[] = {480 - 124, 480 - 110, 480 - 96, 480 - 82, 480 - 68, 480 - 54};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(m.texts[i].x, c.x0);
      EXPECT_EQ(m.texts[i].y, ys[i]);
      EXPECT_EQ(m.texts[i].table, normal);
      EXPECT_EQ(m.texts[i].text, i == 0 ? kStrings : i == 5 ? kStrings + 0x80 : buffer);
    }
    // The first and last strings are the title and the footer, already checked by address, so only
    // the four formatted lines are compared here.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1),
              (std::vector<std::string>{"817FFFE0 00010203 04050607 08090A0B 0C0D0E0F",
                                        "817FFFF0 10111213 14151617 18191A1B 1C1D1E1F",
                                        fmt::format("80000000 AABBCCDD 00000000 00000000 00000000"),
                                        fmt::format("80000010 11223344 00000000 00000000 00000000")}))
        << "a window at the top of memory wraps to its start";
    EXPECT_EQ(m.window(), 0x817FFFE0u) << "drawing does not move the window";
    EXPECT_EQ(m.s32(pixelTable), 0x8040AB40u);
    // Both locals are read out of the frame after the function has returned; this works as long as
    // nothing else has used that stack since.
    EXPECT_EQ(m.l.r32(kTop - 136 + 8), 4u) << "the line counter";
    EXPECT_EQ(m.l.r32(kTop - 136 + 12), 0x80000020u) << "the address after the last line";
    EXPECT_EQ(m.l.sites(tul_80396188, tul_80394434), (std::vector<u32>{0, 1, 1, 1, 1, 2})) << "title, lines, footer";
  }
}

TEST(tul_803962A8, StepsThroughMemoryWithWrapAround) {
  struct Case {
    u32 buttons, before, after;
    u32 size_site;  // each step reads the memory size from a site of its own: left, right, down, up
  };
  // Left and right move by 0x40, a whole window, and up and down by 0x10, one line. Left from
  // 0x80000010 goes 0x30 below the start and lands on 0x817FFFD0. When two directions are held one
  // decides: left over right, and down over up. The last case shows that a step also brings a
  // strange top digit back to 8.
  const Case cases[] = {
      {0x0008, 0x80000000, 0x817FFFF0, 3}, {0x0001, 0x80000010, 0x817FFFD0, 0}, {0x0002, 0x817FFFC0, 0x80000000, 1},
      {0x0004, 0x817FFFF0, 0x80000000, 2}, {0x000C, 0x80001000, 0x80001010, 2}, {0x0003, 0x80001000, 0x80000FC0, 0},
      {0x0002, 0x80001000, 0x80001040, 1}, {0x0004, 0x91000000, 0x81000010, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} at {:#x}", c.buttons, c.before));
    Memory m;
    m.l.w32(kWindowAddress, c.before);
    EXPECT_EQ(m.input(tul_803962A8, kWindow, c.buttons), 1u);
    EXPECT_EQ(m.window(), c.after);
    // A single size read proves that one step was taken, even for the cases with two direction
    // bits.
    EXPECT_EQ(m.l.sites(tul_803962A8, os::OSGetPhysicalMemSize), std::vector<u32>{c.size_site});
  }
}

TEST(tul_803962A8, OpensTheEditorPushesItsPageClosesOrPassesOn) {
  Memory m;
  m.page(0x807C0000, 0);
  m.page(kWindow, 0x807C0000, kOpenFn);
  m.set(topPage, kWindow);
  m.l.w32(kWindowAddress, 0x80123450);
  m.l.stub(fn_80394DF4);  // the editor is not in the chain: taking it out changes nothing
  EXPECT_EQ(m.input(tul_803962A8, kWindow, 0x0100), 1u);
  // A hands the window's address to the editor and notes the window as the page to return to,
  // before the editor goes on top of it.
  EXPECT_EQ(m.l.r32(kEditorAddress), 0x80123450u);
  EXPECT_EQ(m.l.r32(kReturnPage), kWindow);
  EXPECT_EQ(m.chain(), (std::vector<u32>{kEditor, kWindow, 0x807C0000}));
  EXPECT_EQ(m.l.calls_to(kOpenFn, 1), (Calls{{kEditor}}));
  EXPECT_EQ(m.l.sites(tul_803962A8, fn_80394DF4), std::vector<u32>{0}) << "A's push";

  Memory s;
  s.set(topPage, kWindow);
  s.l.stub(fn_80394DF4);
  EXPECT_EQ(s.input(tul_803962A8, kWindow, 0x1000), 1u);
  EXPECT_EQ(s.chain(), (std::vector<u32>{kWindowStart, kWindow}));
  EXPECT_EQ(s.l.sites(tul_803962A8, fn_80394DF4), std::vector<u32>{1}) << "START's push";

  Memory b;
  b.page(0x807C0000, 0);
  b.page(kWindow, 0x807C0000, kOpenFn);
  b.set(topPage, kWindow);
  // The extra 0x0800 has no use in the window and must not keep B from closing it.
  EXPECT_EQ(b.input(tul_803962A8, kWindow, 0x0200 | 0x0800), 1u);
  EXPECT_EQ(b.chain(), std::vector<u32>{0x807C0000});

  Memory n;
  n.l.w32(kWindowAddress, 0x80001000);
  // Buttons the window does not use leave the address alone and answer 0, as does no button at
  // all.
  EXPECT_EQ(n.input(tul_803962A8, kWindow, 0x0070 | 0x0800 | 0x2000), 0u);
  EXPECT_EQ(n.window(), 0x80001000u);
  EXPECT_EQ(n.input(tul_803962A8, kWindow, 0), 0u);
}

TEST(tul_803962A8, DumpsTheWindowThroughTheReportsAndResetsTheView) {
  for (const bool line0 : {true, false}) {
    SCOPED_TRACE(line0);
    Memory m;
    m.page(0x807C0000, 0);
    m.page(kWindow, 0x807C0000, kOpenFn);
    m.set(topPage, kWindow);
    // Text in the first log line calls for one more report ahead of the dump; an empty first line
    // leaves it out.
    m.log = {line0 ? "busy" : ""};
    m.l.w32(kWindowAddress, 0x80100000);
    for (u32 i = 0; i < 64; ++i) m.l.w8(0x80100000 + i, u8(0xC0 + i));
    // The view starts away from zero in all four values, so the zeros checked at the end are the
    // dump's work.
    m.set(cursorCol, 3);
    m.set(cursorRow, 4);
    m.set(scrollCol, 5);
    m.set(scrollRow, 6);
    m.set(buttons, 0x0400);
    // The call is made through the store recorder, which yields the list of writes instead of the
    // answer; that is why register 3 is read separately. Writes to the stack are filtered out.
    const std::vector<std::string> dumped = sub8::off_stack(m.l.stores(tul_803962A8, {kWindow}));
    EXPECT_EQ(m.l.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(m.l.calls_to(eng::tul_80393D2C, 1), (Calls{{1}, {0}}));
    EXPECT_EQ(m.l.calls_to(eng::tul_80394128, 2), (Calls{{0, 0}}));
    Calls expected;
    if (line0) expected.push_back({0x804D62D8, 0});
    // Each line takes 22 reports: the address, four groups of one separator and four bytes, and
    // the line end. Four lines make 88, or 89 with the leading report.
    for (u32 line = 0; line < 4; ++line) {
      expected.push_back({0x804D62DC, 0x80100000 + 16 * line});
      for (u32 g = 0; g < 4; ++g) {
        expected.push_back({0x804D62E4, 0});
        for (u32 b = 0; b < 4; ++b) expected.push_back({0x804D62E8, 0xC0 + 16 * line + 4 * g + b});
      }
      expected.push_back({0x804D62F0, 0});
    }
    Calls got;
    for (const testing::StubCall& c : m.l.fixture().calls_to(os::OSReport)) {
      // Only the address and byte formats are given a value. For the other formats register 4
      // holds whatever was left there, so it is replaced by 0 before comparing.
      const bool takes_word = c.arg(3) == 0x804D62DC || c.arg(3) == 0x804D62E8;
      got.push_back({c.arg(3), takes_word ? c.arg(4) : 0});
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(m.l.sites(tul_803962A8, eng::tul_80393D2C), (std::vector<u32>{0, 1})) << "capture on, then off";
    std::vector<u32> report_sites;
    if (line0) report_sites.push_back(0);
    for (u32 line = 0; line < 4; ++line) {
      report_sites.push_back(1);
      for (u32 g = 0; g < 4; ++g) report_sites.insert(report_sites.end(), {2, 3, 3, 3, 3});
      report_sites.push_back(4);
    }
    EXPECT_EQ(m.l.sites(tul_803962A8, os::OSReport), report_sites);
    EXPECT_EQ(m.chain(), std::vector<u32>{0x807C0000}) << "the window closes";
    ASSERT_GE(dumped.size(), 4u);
    // The resets are the last writes outside the stack, and their order counts: 804CF828 is
    // cleared before 804CF824.
    EXPECT_EQ(std::vector<std::string>(dumped.end() - 4, dumped.end()),
              (std::vector<std::string>{"804CF81C: 00000000", "804CF820: 00000000", "804CF828: 00000000",
                                        "804CF824: 00000000"}))
        << "cursorCol, cursorRow, scrollCol, scrollRow";
  }
}

// ---- the action menus ----------------------------------------------------------------------

TEST(tul_803966A0, TurnsTheChosenItemIntoAButtonForThePageBeneath) {
  struct Case {
    u32 buttons, selected;
    u32 answer, buttons_after;
    bool closes;
  };
  // Choosing an item closes the menu and answers 0, so the page beneath receives the new button
  // word in the same pass. Items 0 to 6 each put in one button. A selection outside the list, 7 or
  // -1, still closes the menu but leaves A in place. B and START close it with answer 1, and
  // moving the selection keeps it open.
  const Case cases[] = {
      {0x0100, 0, 0, 0x0008, true},  {0x0100, 1, 0, 0x0004, true}, {0x0100, 2, 0, 0x0001, true},
      {0x0100, 3, 0, 0x0002, true},  {0x0100, 4, 0, 0x0100, true}, {0x0100, 5, 0, 0x0400, true},
      {0x0100, 6, 0, 0x0200, true},  {0x0100, 7, 0, 0x0100, true}, {0x0100, 0xFFFFFFFF, 0, 0x0100, true},
      {0x0200, 2, 1, 0x0200, true},  {0x1000, 2, 1, 0x1000, true}, {0x0004, 2, 1, 0x0004, false},
      {0x0040, 2, 0, 0x0040, false},
  };
  // Both menus behave alike, so one table of cases serves the two functions.
  for (const u32 fn : {tul_803966A0, tul_80396C78}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: buttons {:#x} selected {}", fn, c.buttons, i32(c.selected)));
      Memory m;
      constexpr u32 kMenu = 0x807C0100, kBelow = 0x807C0000, kItems = 0x807E0000;
      // Seven items and a closing zero word; the texts play no part here, so they share one
      // string.
      for (u32 k = 0; k < 8; ++k) m.l.w32(kItems + 4 * k, k < 7 ? kStrings : 0);
      m.page(kBelow, 0);
      m.page(kMenu, kBelow);
      m.l.w32(kMenu + items, kItems);
      m.l.w32(kMenu + selected, c.selected);
      m.set(topPage, kMenu);
      EXPECT_EQ(m.input(fn, kMenu, c.buttons), c.answer);
      EXPECT_EQ(m.s32(buttons), c.buttons_after);
      EXPECT_EQ(m.chain(), c.closes ? std::vector<u32>{kBelow} : (std::vector<u32>{kMenu, kBelow}));
    }
  }
}

// ---- the editor ------------------------------------------------------------------------------

TEST(tul_80396868, NormalisesTheEditedAddress) {
  // The low digit is cleared, which aligns the address to a 16-byte line, and the top digit
  // becomes 8: 0x0123456F turns into 0x81234560.
  for (const auto& [in, out] : {std::pair{0x0123456Fu, 0x81234560u}, std::pair{0x91234567u, 0x81234560u},
                                std::pair{0x80000000u, 0x80000000u}}) {
    Memory m;
    m.l.w32(kEditorAddress, in);
    m.l.call(tul_80396868, {kEditor});
    EXPECT_EQ(m.l.r32(kEditorAddress), out) << in;
  }
}

TEST(tul_80396884, ShowsTheAddressWithTheSelectedDigitHighlighted) {
  for (u32 d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    Memory m;
    m.l.w32(kEditorAddress, 0x8ABCDEF0);
    m.l.w32(kDigit, d);
    m.set(pixelTable, 0x8040AB40);
    std::vector<std::string> lines;
    m.l.stub(tul_80394434, [&](rt::Cpu& cpu) {
      m.texts.push_back({cpu.regs.gpr[3], m.s32(penX), m.s32(penY), m.s32(pixelTable)});
      lines.push_back(m.l.str(cpu.regs.gpr[3]));
    });
    m.l.call(tul_80396884, {kEditor});
    const u32 x = 11 * 12 + 20;
    // The same frame string is drawn one row above and one row below the address line, all three
    // starting at cell 12.
    EXPECT_EQ(m.texts, (std::vector<Memory::Text>{{kStrings + 0xC0, x, 480 - 82, normal},
                                                  {kTop - 120 + 44, x, 480 - 68, normal},
                                                  {kStrings + 0xC0, x, 480 - 54, normal}}));
    EXPECT_EQ(lines[1], "  editing address  ABCDEF0");
    EXPECT_EQ(m.l.sites(tul_80396884, tul_80394434), (std::vector<u32>{0, 1, 2}));
    // The strings go to the recorder, so the one glyph seen is the selected digit drawn again over
    // the line.
    ASSERT_EQ(m.glyphs.size(), 1u);
    const char digit = "ABCDEF0"[d];
    // The text before the digits is 19 characters long, and 20 + 19 * 11 = 229. With the line at
    // cell 12, digit 0 lands at 11 * 12 + 229 = 361 and each further digit 11 pixels to the right.
    EXPECT_EQ(m.glyphs[0], (Glyph{atlas + 56 * u32(digit), i32(11 * (12 + d) + 229), 480 - 68, 0, 0x80900000, 640, 480,
                                  1280, highlight}));
    EXPECT_EQ(m.s32(pixelTable), 0x8040AB40u);
  }
}

TEST(tul_80396A20, EditsTheSelectedDigit) {
  struct Case {
    u32 buttons, address, digit;
    u32 answer, address_after, digit_after;
  };
  // Digit 0 is the one after the leading 8, and digit d sits 24 - 4 * d bits up. Down adds one and
  // up takes one away, wrapping within the digit without a carry: 0x8F000000 becomes 0x80000000.
  // 0x0400 clears the digit. Left and right stop at 0 and 5 and are examined before down, so
  // 0x0006 at digit 5 changes nothing. The cases with digits 6, 7 and -1 pin what happens outside
  // that range.
  const Case cases[] = {
      {0x0004, 0x8F000000, 0, 1, 0x80000000, 0}, {0x0008, 0x80000000, 0, 1, 0x8F000000, 0},
      {0x0400, 0x80ABCDE0, 2, 1, 0x80A0CDE0, 2}, {0x0004, 0x80ABCDE0, 5, 1, 0x80ABCDF0, 5},
      {0x0008, 0x80ABCD00, 5, 1, 0x80ABCDF0, 5}, {0x0001, 0x80ABCDE0, 3, 1, 0x80ABCDE0, 2},
      {0x0001, 0x80ABCDE0, 0, 1, 0x80ABCDE0, 0}, {0x0003, 0x80ABCDE0, 0, 1, 0x80ABCDE0, 0},
      {0x0002, 0x80ABCDE0, 5, 1, 0x80ABCDE0, 5}, {0x0006, 0x80ABCDE0, 5, 1, 0x80ABCDE0, 5},
      {0x0002, 0x80ABCDE0, 1, 1, 0x80ABCDE0, 2}, {0x0004, 0x80ABCDE0, 6, 1, 0x80ABCDE1, 6},
      {0x0004, 0x80ABCDE0, 7, 1, 0x80ABCDE0, 7}, {0x0004, 0x8F000000, 0xFFFFFFFF, 1, 0x9F000000, 0xFFFFFFFF},
      {0x0070, 0x80ABCDE0, 1, 0, 0x80ABCDE0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("buttons {:#x} at {:#x} digit {}", c.buttons, c.address, i32(c.digit)));
    Memory m;
    m.l.w32(kEditorAddress, c.address);
    m.l.w32(kDigit, c.digit);
    EXPECT_EQ(m.input(tul_80396A20, kEditor, c.buttons), c.answer);
    EXPECT_EQ(m.l.r32(kEditorAddress), c.address_after);
    EXPECT_EQ(m.l.r32(kDigit), c.digit_after);
  }
}

TEST(tul_80396A20, ConfirmsAnAddressInsideMemoryAndIgnoresOneBeyond) {
  Memory m;
  m.page(kEditor, 0x807C0000, kOpenFn);
  m.set(topPage, kEditor);
  m.l.w32(kReturnPage, kWindow);
  // The last line inside memory, so the largest aligned address that A accepts.
  m.l.w32(kEditorAddress, 0x817FFFF0);
  EXPECT_EQ(m.input(tul_80396A20, kEditor, 0x0100), 1u);
  EXPECT_EQ(m.l.calls_to(tul_80394E8C, 1), (Calls{{kWindow}}));

  Memory beyond;
  beyond.l.w32(kReturnPage, kWindow);
  // One line further is the first address past the end: A is refused and the return page is not
  // opened.
  beyond.l.w32(kEditorAddress, 0x81800000);
  EXPECT_EQ(beyond.input(tul_80396A20, kEditor, 0x0100), 0u) << "not handled";
  EXPECT_EQ(beyond.l.count(tul_80394E8C), 0u);

  Memory closes;
  closes.page(0x807C0000, 0);
  closes.page(kEditor, 0x807C0000, kOpenFn);
  closes.set(topPage, kEditor);
  closes.l.w32(kEditorAddress, 0x81800000);
  EXPECT_EQ(closes.input(tul_80396A20, kEditor, 0x0300), 1u);
  EXPECT_EQ(closes.chain(), std::vector<u32>{0x807C0000}) << "B, examined after the ignored A";

  Memory start;
  start.set(topPage, kEditor);
  // START leaves the editor on the chain and puts its menu above it.
  EXPECT_EQ(start.input(tul_80396A20, kEditor, 0x1000), 1u);
  EXPECT_EQ(start.chain(), (std::vector<u32>{kEditorStart, kEditor}));
}

}  // namespace
}  // namespace korv::game::sub89
