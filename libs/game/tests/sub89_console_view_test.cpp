// The crash console's text view pages: automatic paging through the report
// log, the cursor's moves and scrolling over the log's cells, the number
// under the cursor as an address, and the highlighted cell with the label.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kPage = 0x807C0000;
constexpr u32 kEditor = 0x8040BC3C, kWindow = 0x8040BAF0, kStartPage = 0x8040BA5C, kGiveWay = 0x8040B904;
// Serves as the open handler of the editor and start pages; since it is stubbed, opening either
// one leaves just a recorded call with the page as its argument.
constexpr u32 kEditorOpen = 0x807D0000;

// Starts each test with kPage alone in the chain and on top, and the editor and start pages linked
// to nothing. tul_80394E8C is stubbed, so giving way shows up as a recorded call and the page
// under test stays where it is.
struct View : Console {
  View() {
    state();
    l.stub(tul_80394E8C);
    l.stub(kEditorOpen);
    page(kEditor, 0, kEditorOpen);
    page(kStartPage, 0, kEditorOpen);
    page(kPage, 0);
    set(topPage, kPage);
  }
  void cursor(u32 col, u32 row, u32 scroll_col, u32 scroll_row) {
    set(cursorCol, col);
    set(cursorRow, row);
    set(scrollCol, scroll_col);
    set(scrollRow, scroll_row);
  }
  // Uses the same order as cursor()'s parameters, so the tables can hold a position as one list of
  // four.
  std::vector<u32> where() { return {s32(cursorCol), s32(cursorRow), s32(scrollCol), s32(scrollRow)}; }
  // The buttons are read from a global and not passed in, so they must be set before the call. The
  // result is the handler's answer: 1 for a press it handled, 0 for one it did not.
  u32 press(u32 b) {
    set(buttons, b);
    return l.call(tul_80395A78, {kPage});
  }
};

// ---- automatic paging ----------------------------------------------------------------------

TEST(tul_803956D8, CountsFramesThenPagesOnByAViewOfRows) {
  View v;
  v.log = std::vector<std::string>(100, "line");
  v.set(rows, 28);
  v.l.w32(kPage + 0x10, 119);
  EXPECT_EQ(v.l.call(tul_803956D8, {kPage}), 0u);
  EXPECT_EQ(v.l.r32(kPage + 0x10), 120u);
  EXPECT_EQ(v.l.call(tul_803956D8, {kPage}), 1u);
  EXPECT_EQ(v.l.r32(kPage + 0x10), 0u);
  EXPECT_EQ(v.s32(scrollRow), 28u);
  EXPECT_EQ(v.l.calls_to(eng::tul_80394128, 2), (Calls{{0, 28}}));
  EXPECT_EQ(v.l.sites(tul_803956D8, eng::tul_80394128), std::vector<u32>{0});
  EXPECT_EQ(v.l.count(tul_80394E8C), 0u);
  // As a signed number 0xFFFFFFF0 is -16, below the limit of 120, so the call counts on to -15. An
  // unsigned comparison would page here at once.
  v.l.w32(kPage + 0x10, 0xFFFFFFF0);
  EXPECT_EQ(v.l.call(tul_803956D8, {kPage}), 0u);
  EXPECT_EQ(v.l.r32(kPage + 0x10), 0xFFFFFFF1u) << "a signed count";
}

// An empty first cell does not prove the end of the log, because a line in the middle may be
// empty. The code therefore looks one line further and gives way only if that cell is empty too.
TEST(tul_803956D8, GivesWayAtTheEndOfTheLogButNotAtAnEmptyLine) {
  struct Case {
    std::vector<std::string> log;
    bool ends;
  };
  std::vector<std::string> gap(40, "x");
  gap[10] = "";
  std::vector<std::string> end(10, "x");
  end.push_back("");  // past its oldest line the log reads as empty
  for (const Case& c : {Case{end, true}, Case{gap, false}}) {
    SCOPED_TRACE(c.ends);
    View v;
    v.log = c.log;
    v.set(rows, 10);
    v.l.w32(kPage + 0x10, 120);
    EXPECT_EQ(v.l.call(tul_803956D8, {kPage}), 1u);
    EXPECT_EQ(v.s32(scrollRow), c.ends ? 0u : 10u);
    EXPECT_EQ(v.l.calls_to(tul_80394E8C, 1), c.ends ? (Calls{{kGiveWay}}) : Calls{});
    EXPECT_EQ(v.l.calls_to(eng::tul_80394128, 2), (Calls{{0, 10}, {0, 11}}));
    EXPECT_EQ(v.l.sites(tul_803956D8, eng::tul_80394128), (std::vector<u32>{0, 1}));
    EXPECT_EQ(v.l.sites(tul_803956D8, tul_80394E8C), c.ends ? std::vector<u32>{1} : std::vector<u32>{})
        << "the end of the log gives way from its own site";
  }
}

// START is tested before the count and the log: at a count of 50, far from 120, the page still
// gives way, and no cell is read. The two other button bits held with it change nothing. Scroll
// and count are both cleared.
TEST(tul_803956D8, STARTGivesWayAtOnce) {
  View v;
  v.set(scrollRow, 9);
  v.l.w32(kPage + 0x10, 50);
  v.set(buttons, 0x1000 | 0x0008 | 0x0001);
  EXPECT_EQ(v.l.call(tul_803956D8, {kPage}), 1u);
  EXPECT_EQ(v.l.calls_to(tul_80394E8C, 1), (Calls{{kGiveWay}}));
  EXPECT_EQ(v.l.sites(tul_803956D8, tul_80394E8C), std::vector<u32>{0});
  EXPECT_EQ(v.s32(scrollRow), 0u);
  EXPECT_EQ(v.l.r32(kPage + 0x10), 0u);
  EXPECT_EQ(v.l.count(eng::tul_80394128), 0u);
}

// ---- the cursor --------------------------------------------------------------------------

TEST(tul_80395A78, MovesTheCursorOverTheLogsCells) {
  struct Case {
    const char* what;
    u32 buttons;
    std::vector<u32> before, after;  // cursorCol, cursorRow, scrollCol, scrollRow
    u32 answer;
    int read_site;  // the site of the cell reads, -1 for none
  };
  // Line 0 "abc", line 1 "defgh", line 2 "" in a view of 54 columns and 28 rows.
  const Case cases[] = {
      {"left skips back to the last character", 0x0001, {6, 0, 0, 0}, {2, 0, 0, 0}, 1, 0},
      {"left scrolls at the first column", 0x0001, {0, 0, 2, 0}, {0, 0, 1, 0}, 1, 0},
      {"left stops at log column 0", 0x0001, {1, 2, 0, 0}, {0, 2, 0, 0}, 1, 0},
      {"left at the origin is not handled", 0x0001, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, -1},
      {"then right is examined", 0x0003, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, 1},
      {"right onto a character", 0x0002, {1, 1, 0, 0}, {2, 1, 0, 0}, 1, 1},
      {"right onto an empty cell", 0x0002, {4, 1, 0, 0}, {4, 1, 0, 0}, 0, 1},
      {"right at the last column onto an empty cell", 0x0002, {53, 1, 0, 0}, {53, 1, 0, 0}, 0, 1},
      {"down", 0x0004, {0, 3, 0, 0}, {0, 2, 0, 0}, 1, -1},
      {"down scrolls at the bottom row", 0x0004, {0, 0, 0, 5}, {0, 0, 0, 4}, 1, -1},
      {"down at the origin is not handled", 0x0004, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, -1},
      {"up", 0x0008, {0, 3, 0, 0}, {0, 4, 0, 0}, 1, -1},
      {"up scrolls at the top row without a limit", 0x0008, {0, 27, 0, 1000}, {0, 27, 0, 1001}, 1, -1},
      {"the lowest handled bit decides", 0x000C, {0, 3, 0, 0}, {0, 2, 0, 0}, 1, -1},
      {"unhandled bits", 0x0070 | 0x0200 | 0x0800, {0, 3, 0, 0}, {0, 3, 0, 0}, 0, -1},
      {"no buttons", 0, {0, 3, 0, 0}, {0, 3, 0, 0}, 0, -1},
  };
  // For example, left from column 6 of "abc" passes the empty cells and stops on "c" at column 2.
  // Right from column 4 of "defgh" would reach an empty cell, so nothing moves and the answer is
  // 0. With 0x0003 at the origin, left has nowhere to go and reads nothing, so right gets its turn
  // and moves to column 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View v;
    v.log = {"abc", "defgh", ""};
    v.cursor(c.before[0], c.before[1], c.before[2], c.before[3]);
    EXPECT_EQ(v.press(c.buttons), c.answer);
    EXPECT_EQ(v.where(), c.after);
    const std::vector<u32> reads = v.l.sites(tul_80395A78, eng::tul_80394128);
    // Up and down move without looking at the log, so they must leave no cell reads at all, even
    // where the new row lies past the last line.
    EXPECT_EQ(reads.empty(), c.read_site < 0);
    for (const u32 site : reads) EXPECT_EQ(site, u32(c.read_site)) << "left reads from one site, right from another";
  }
}

// At column 53, the last of 54, the cursor cannot move further, so the view scrolls instead: log
// column 54 is still one of the 60 characters, and scrollCol goes from 0 to 1. The call goes
// through stores() and not press() to catch a write that leaves its value unchanged.
TEST(tul_80395A78, RightAtTheLastColumnScrollsOntoACharacter) {
  View v;
  v.log = {"", std::string(60, 'w')};
  v.cursor(53, 1, 0, 0);
  v.set(buttons, 0x0002);
  const std::vector<std::string> moved = sub8::off_stack(v.l.stores(tul_80395A78, {kPage}));
  EXPECT_EQ(v.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(v.where(), (std::vector<u32>{53, 1, 1, 0}));
  EXPECT_EQ(moved, (std::vector<std::string>{"804CF81C: 00000035", "804CF828: 00000001"}))
      << "both words written, the cursor's unchanged";
}

// The pushes below are of pages not in the chain, which taking them out
// leaves as it is: a stand-in that does nothing shows each push's site.
TEST(tul_80395A78, AOpensTheAddressEditorOnTheNumberUnderTheCursor) {
  // Column 3 is the "8" of the number, so the digits read are 8123abcd; the last one is cleared,
  // which gives 0x8123ABC0. The old value 0x11111111 proves that the editor's address was
  // replaced.
  View v;
  v.l.stub(fn_80394DF4);
  v.log = {"at 8123abcd now"};
  v.cursor(3, 0, 0, 0);
  v.l.w32(kEditor + 0x10, 0x11111111);
  EXPECT_EQ(v.press(0x0100), 1u);
  EXPECT_EQ(v.l.r32(kEditor + 0x10), 0x8123ABC0u);
  EXPECT_EQ(v.l.r32(kEditor + 0x18), kWindow);
  EXPECT_EQ(v.chain(), (std::vector<u32>{kEditor, kPage}));
  EXPECT_EQ(v.l.calls_to(kEditorOpen, 1), (Calls{{kEditor}}));
  EXPECT_EQ(v.l.r8(S + flags) & chainChanged, chainChanged);
  EXPECT_EQ(v.l.sites(tul_80395A78, fn_80394DF4), std::vector<u32>{0}) << "A's push";
}

// "zzz" has no hexadecimal digit, so reading the number under the cursor would give 0x80000000.
// The stored 0x80123450 survives, which shows that X leaves the address alone. START gets a View
// of its own because X has already changed the first one's chain.
TEST(tul_80395A78, XOpensTheEditorOnItsLastAddressAndSTARTPushesItsPage) {
  View v;
  v.l.stub(fn_80394DF4);
  v.log = {"zzz"};
  v.l.w32(kEditor + 0x10, 0x80123450);
  EXPECT_EQ(v.press(0x0400), 1u);
  EXPECT_EQ(v.l.r32(kEditor + 0x10), 0x80123450u);
  EXPECT_EQ(v.l.r32(kEditor + 0x18), kWindow);
  EXPECT_EQ(v.chain(), (std::vector<u32>{kEditor, kPage}));
  EXPECT_EQ(v.l.sites(tul_80395A78, fn_80394DF4), std::vector<u32>{1}) << "X's push";
  View s;
  s.l.stub(fn_80394DF4);
  EXPECT_EQ(s.press(0x1000), 1u);
  EXPECT_EQ(s.chain(), (std::vector<u32>{kStartPage, kPage}));
  EXPECT_EQ(s.l.sites(tul_80395A78, fn_80394DF4), std::vector<u32>{2}) << "START's push";
}

// Here the removal runs for real, as fn_80394DF4 is not stubbed. If the start page were pushed
// without being taken out first, it would link to kPage and kPage back to it, and the chain would
// become a loop that loses kBelow.
TEST(tul_80395A78, APushMovesAPageAlreadyDeeperToTheTop) {
  View v;
  constexpr u32 kBelow = 0x807C0100;
  v.page(kBelow, 0);
  v.page(kStartPage, kBelow, kEditorOpen);
  v.page(kPage, kStartPage);
  EXPECT_EQ(v.chain(), (std::vector<u32>{kPage, kStartPage, kBelow}));
  v.press(0x1000);
  EXPECT_EQ(v.chain(), (std::vector<u32>{kStartPage, kPage, kBelow}));
}

// ---- the number under the cursor -----------------------------------------------------------

TEST(tul_80395970, ReadsUpToEightHexadecimalDigitsAsAnAddress) {
  struct Case {
    std::vector<std::string> log;
    u32 col, line;
    u32 address;
    std::vector<u32> reads;  // the site of each character read: 1 is the read past a line's end
  };
  const std::vector<u32> eight(8, 0);
  const Case cases[] = {
      {{"8034ABCDEF"}, 0, 0, 0x8034ABC0, eight},
      {{"12 34"}, 0, 0, 0x80000010, {0, 0, 0}},
      {{"xyz"}, 0, 0, 0x80000000, {0}},
      {{""}, 5, 0, 0x80000000, {0, 1}},
      {{"fedcba98"}, 0, 0, 0x8EDCBA90, eight},
      {{"34zz", "x12"}, 1, 1, 0x80001230, {0, 0, 0, 1, 0, 0}},  // the number goes on at the start of the next line
      {{"", "x12"}, 1, 1, 0x80000010, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log.back());
    View v;
    v.log = c.log;
    v.cursor(c.col, c.line, 0, 0);
    // The log's read position is shared, so it starts at values unlike any cursor in the table;
    // finding 7 and 9 in the last select proves that it was saved first and restored.
    v.read_col = 7;
    v.read_line = 9;
    EXPECT_EQ(v.l.call(tul_80395970), c.address);
    EXPECT_EQ(v.l.calls_to(eng::tul_80393E34, 2), (Calls{{kTop - 24 + 12, kTop - 24 + 8}}));
    const Calls selects = v.l.calls_to(eng::tul_80393E68, 2);
    ASSERT_EQ(selects.size(), 2u);
    EXPECT_EQ(selects[0], (std::vector<u32>{c.col, c.line}));
    EXPECT_EQ(selects[1], (std::vector<u32>{7, 9})) << "the read position put back";
    EXPECT_EQ(v.l.sites(tul_80395970, eng::tul_80393E68), (std::vector<u32>{0, 1}));
    EXPECT_EQ(v.l.sites(tul_80395970, eng::tul_80394068), c.reads);
  }
}

TEST(tul_80395970, TheCursorsCellIsTheScrolledOne) {
  View v;
  v.log = {"", "", "", "", "abc123"};
  v.cursor(1, 1, 2, 3);
  EXPECT_EQ(v.l.call(tul_80395970), 0x80000120u);
  EXPECT_EQ(v.l.calls_to(eng::tul_80393E68, 2).front(), (std::vector<u32>{3, 4}));
}

// ---- the highlighted cell --------------------------------------------------------------------

TEST(tul_803957C0, HighlightsTheCharacterAtOrLeftOfTheCursor) {
  struct Case {
    std::string line;
    u32 col, scroll_col;
    u32 drawn_col;
    char ch;
  };
  // A cursor past the text falls back to the last character, so column 5 of "ab" draws "b" at
  // column 1, and an empty line draws a space at column 0. In the last case 1 + 3 selects "e" at
  // log column 4, drawn at x = 11 * 4 + 20 = 64.
  const Case cases[] = {{"abcdef", 2, 0, 2, 'c'}, {"ab", 5, 0, 1, 'b'}, {"", 5, 0, 0, ' '}, {"abcdefgh", 1, 3, 4, 'e'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    View v;
    v.log = {"", c.line};
    v.cursor(c.col, 1, c.scroll_col, 0);
    // The highlight is drawn by swapping the pixel table for a moment. A known value is set here
    // to show that the old table comes back; otherwise later text would be drawn highlighted too.
    v.set(pixelTable, 0x8040AB40);
    v.set(curBuffer, 1);
    v.set(topPage, 0x807C0F00);
    v.l.stub(tul_80394434);
    v.l.call(tul_803957C0, {kPage});
    ASSERT_EQ(v.glyphs.size(), 1u);
    EXPECT_EQ(v.glyphs[0], (Glyph{atlas + 56 * u32(c.ch), i32(11 * c.drawn_col + 20), 480 - 28 - 40, 0, 0x80A00000, 640,
                                  480, 1280, highlight}))
        << "at the log column itself; the scroll is not subtracted";
    EXPECT_EQ(v.s32(pixelTable), 0x8040AB40u);
    EXPECT_EQ(v.l.count(tul_80394434), 0u) << "not the top page: no label";
  }
}

TEST(tul_803957C0, OnTheTopPagePrintsTheLabelAboveTheView) {
  View v;
  v.log = {"q"};
  v.set(pixelTable, 0x8040AB40);
  u32 label_table = 0;
  // The table is back in place once the call returns, so the stub has to note it while the label
  // is being printed.
  v.l.stub(tul_80394434, [&v, &label_table](rt::Cpu&) { label_table = v.s32(pixelTable); });
  v.l.call(tul_803957C0, {kPage});
  EXPECT_EQ(v.l.calls_to(tul_80394434, 1), (Calls{{0x8040B8D8}}));
  EXPECT_EQ(v.s32(penX), 11u * 54 - 409);
  // The pen lands at y = 480 - 406 - 40 = 34, one line of 14 above row 27, the top row of the
  // view, which is at 48.
  EXPECT_EQ(v.s32(penY), 480u - 14 * 29 - 40);
  EXPECT_EQ(label_table, highlight);
  EXPECT_EQ(v.s32(pixelTable), 0x8040AB40u);
}

TEST(tul_803957C0, DrawsIntoTheFieldAndKeepsTheCallersRegisters) {
  View v;
  v.log = {"Z"};
  v.l.w8(S + flags, 0xC0);
  v.set(topPage, 0);
  // By the PowerPC calling convention r25 to r31 belong to the caller. Each gets a different
  // value, so registers restored in the wrong order would show as well as lost ones.
  for (u32 r = 25; r < 32; ++r) v.l.cpu().regs.gpr[r] = 0x25000000 + r;
  v.l.call(tul_803957C0, {kPage});
  ASSERT_EQ(v.glyphs.size(), 1u);
  EXPECT_EQ(v.glyphs[0], (Glyph{atlas + 56 * 'Z', 20, 480 - 14 - 40, 2, 0x80900000, 640, 480, 1280, highlight}));
  for (u32 r = 25; r < 32; ++r) EXPECT_EQ(v.l.cpu().regs.gpr[r], 0x25000000 + r);
}

}  // namespace
}  // namespace korv::game::sub89
