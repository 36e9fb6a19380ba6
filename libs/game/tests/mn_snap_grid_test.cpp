// The album's thumbnail grid on the port fixture: the cursor moves of one
// frame's input over two columns of pairs with page turns and wrap-around,
// the word always rewritten, the sound only on a move; and the numbers
// printed for the page, the counts and the page count.
#include <gtest/gtest.h>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_grid_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

constexpr u32 kCursorWord = 0x80700000;

// Four positions make a page: position p is on page p / 4, in column p % 4 / 2, first or second of
// its pair by p % 2. So left and right step by 2 and pages by 4. A page turn that misses falls
// back to the page's first: from 3 with 6 snapshots, the last page starts at 4, 4 + 3 = 7 does not
// exist, and the cursor goes to 4. Result 1 is a move within the page, 2 a change of page.
TEST(MnSnapGrid, CursorMovesByTheFirstBitInOrder) {
  struct Case {
    const char* what;
    u32 input;
    i32 f, n, g;
    u32 result;
  } cases[] = {
      {"up to the pair's first", 0x1, 3, 8, 2, 1},
      {"up on the first stays", 0x1, 2, 8, 2, 0},
      {"down to the second", 0x2, 4, 8, 5, 1},
      {"down past the last stays", 0x2, 4, 5, 4, 0},
      {"down on the second stays", 0x2, 5, 8, 5, 0},
      {"left to the left column", 0x4, 3, 8, 1, 1},
      {"left on the left column stays", 0x4, 1, 8, 1, 0},
      {"right to the right column", 0x8, 1, 8, 3, 1},
      {"right from a second onto a lone first", 0x8, 1, 3, 2, 1},
      {"right with no next pair stays", 0x8, 2, 4, 2, 0},
      {"right onto the next page", 0x8, 3, 8, 5, 2},
      {"previous page", 0x40, 6, 8, 2, 2},
      {"previous from the first page wraps to the last page's first", 0x40, 1, 9, 8, 2},
      {"previous from the first page wraps to the same position", 0x40, 2, 11, 10, 2},
      {"previous wraps to the short last page's first", 0x40, 3, 6, 4, 2},
      {"previous wraps onto an existing position", 0x40, 1, 6, 5, 2},
      {"previous on a single page stays", 0x40, 2, 4, 2, 0},
      {"next page", 0x80, 1, 8, 5, 2},
      {"next onto a short page's first", 0x80, 2, 5, 4, 2},
      {"next from the last page wraps to the first", 0x80, 6, 8, 2, 2},
      {"up wins over down and the pages", 0xC3, 3, 8, 2, 1},
      {"left before right", 0xC, 3, 8, 1, 1},
      {"high bits alone do nothing", 0x300, 3, 8, 3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Album a({fn::grid});
    a.set(kCursorWord, u32(k.f));
    rt::Regs& r = a.cpu().regs;
    r.gpr[3] = 0xFFFFFFFF;  // the high word holds no tested bit
    r.gpr[4] = k.input;
    r.gpr[5] = kCursorWord;
    r.gpr[6] = u32(k.n);
    const mem::WriteLog w = a.run(fn::grid);
    EXPECT_EQ(a.s32_at(kCursorWord), k.g);
    EXPECT_EQ(r.gpr[3], k.result);
    EXPECT_EQ(a.log, k.result ? std::vector<std::string>{"sound 0x2"} : std::vector<std::string>{});
    // The word is stored even when it keeps its value.
    bool stored = false;
    // Reading the word back cannot tell a rewrite of the same value from no write at all, so the
    // write log is searched for its address.
    for (const auto& e : w) stored = stored || e.addr == kCursorWord;
    EXPECT_TRUE(stored);
  }
}

// Gives the eight text fields different handles, so the log shows which text was emptied or
// printed.
struct Labels : Album {
  Labels() : Album({fn::labels}) {
    for (u32 i = 0; i < 4; ++i) set(rec::number_texts + 4 * i, 0x80710000 + 0x100 * i);
    set(rec::count_texts, 0x80720000);
    set(rec::count_texts + 4, 0x80720100);
    set(rec::page_text, 0x80730000);
    set(rec::page_count_text, 0x80740000);
  }
};

// Count and status would be enough for numbers to be printed, so the state, 3, is the one thing
// holding them back. The texts are still emptied, which removes numbers left from before.
TEST(MnSnapGrid, LabelsPrintOnlyFromTheBrowsingOn) {
  Labels a;
  a.set(rec::screen_state, 3);
  a.set(rec::shown_page, 0);
  a.set_count(0, 9);
  a.set_status(0, 1);
  a.run(fn::labels);
  EXPECT_EQ(a.log, (std::vector<std::string>{"empty 0x80710000", "empty 0x80710100", "empty 0x80710200",
                                             "empty 0x80710300", "empty 0x80720000", "empty 0x80720100",
                                             "empty 0x80730000", "empty 0x80740000"}));
}

// Page p numbers its entries from 4p + 1 up to the count of the chosen slot: page 1 of 6 snapshots
// shows 5 and 6. A card's count is printed for status 1 but not for 0 or -2. The page is shown
// from 1, and the page count rounds up, so 6 gives 2 and 4 gives 1; with no snapshots the page
// still reads 1, out of 0.
TEST(MnSnapGrid, LabelsNumberThePageCountTheUsableCardsAndThePages) {
  struct Case {
    const char* what;
    i32 page, count0, count1;
    i16 status0, status1;
    u32 slot;
    std::vector<std::string> log;
  } cases[] = {
      {"a short second page, card 1 with an error",
       1,
       6,
       3,
       1,
       -2,
       0,
       {"empty 0x80710000", "print 0x80710000 0x804d5080 0x5 0 0", "empty 0x80710100",
        "print 0x80710100 0x804d5080 0x6 0 0", "empty 0x80710200", "empty 0x80710300", "empty 0x80720000",
        "print 0x80720000 0x804d5088 0x6 0 0", "empty 0x80720100", "empty 0x80730000",
        "print 0x80730000 0x804d5088 0x2 0 0", "empty 0x80740000", "print 0x80740000 0x804d5088 0x2 0 0"}},
      {"no snapshots: no page",
       0,
       0,
       4,
       1,
       1,
       0,
       {"empty 0x80710000", "empty 0x80710100", "empty 0x80710200", "empty 0x80710300", "empty 0x80720000",
        "print 0x80720000 0x804d5088 0x0 0 0", "empty 0x80720100", "print 0x80720100 0x804d5088 0x4 0 0",
        "empty 0x80730000", "print 0x80730000 0x804d5088 0x1 0 0", "empty 0x80740000",
        "print 0x80740000 0x804d5088 0x0 0 0"}},
      {"four snapshots on slot 1: one page",
       0,
       0,
       4,
       0,
       1,
       1,
       {"empty 0x80710000", "print 0x80710000 0x804d5080 0x1 0 0", "empty 0x80710100",
        "print 0x80710100 0x804d5080 0x2 0 0", "empty 0x80710200", "print 0x80710200 0x804d5080 0x3 0 0",
        "empty 0x80710300", "print 0x80710300 0x804d5080 0x4 0 0", "empty 0x80720000", "empty 0x80720100",
        "print 0x80720100 0x804d5088 0x4 0 0", "empty 0x80730000", "print 0x80730000 0x804d5088 0x1 0 0",
        "empty 0x80740000", "print 0x80740000 0x804d5088 0x1 0 0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Labels a;
    a.set(rec::screen_state, 4);
    a.set(rec::shown_page, u32(k.page));
    a.set_count(0, k.count0);
    a.set_count(1, k.count1);
    a.set_status(0, k.status0);
    a.set_status(1, k.status1);
    a.set(rec::slot, k.slot);
    std::vector<bool> float_flags;
    a.answer[fn::text_print] = [&](rt::Cpu& c) { float_flags.push_back((c.regs.cr & 0x02000000) != 0); };
    // With all condition bits set beforehand, the flag reads as clear only if the port clears it
    // before printing.
    a.cpu().regs.cr = 0xFFFFFFFF;
    a.run(fn::labels);
    EXPECT_EQ(a.log, k.log);
    for (const bool flag : float_flags) EXPECT_FALSE(flag) << "no float among the variable arguments";
  }
}

}  // namespace
}  // namespace korv::game::mn_snap_grid_test
