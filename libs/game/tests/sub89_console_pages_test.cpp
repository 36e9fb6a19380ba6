// The crash console's page chain and menus: taking a page out, putting one in
// place of the top page, popping pages, the menu box, the menu input, the
// command menu with its injected buttons and register dump, and the label.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
// Test pages lie 0x40 bytes apart, so P(3) is 0x807C00C0.
constexpr u32 P(u32 k) { return 0x807C0000 + 0x40 * k; }
constexpr u32 kOpen = 0x807D0000;
constexpr u32 kItems = 0x807E0000;
constexpr u32 kContext = 0x807B0000;

// Builds page chains and menus in memory for the tests, with a stub as the function called when a
// page opens. A page's first word links to the page beneath it, and a zero link ends the chain.
struct Pages : Console {
  Pages() {
    state();
    l.stub(kOpen);
  }
  // The pages linked from the top down, each with the given onOpen.
  void build(const std::vector<u32>& top_down, u32 on_open = kOpen | 2) {
    u32 below = 0;
    // Works from the bottom page up, since each page needs the address of the one below it; the
    // bottom page gets a zero link.
    for (auto it = top_down.rbegin(); it != top_down.rend(); ++it) {
      page(*it, below, on_open);
      below = *it;
    }
    set(topPage, top_down.empty() ? 0 : top_down.front());
  }
  u8 flag_byte() { return l.r8(S + flags); }
  // A menu page with the given items.
  void menu(u32 addr, std::initializer_list<const char*> items, u32 selected_item) {
    // This clears the page's link. A test that has already built a chain must write the link again
    // after calling menu, or the pages beneath are cut off.
    page(addr, 0);
    u32 k = 0;
    for (const char* s : items) {
      // The pointer words stand at kItems and the texts 0x20 bytes apart from kItems + 0x100.
      // There is one such table, so a second menu in the same test would overwrite the first.
      l.w32(kItems + 4 * k, kItems + 0x100 + 0x20 * k);
      l.text(kItems + 0x100 + 0x20 * k, s);
      ++k;
    }
    // The zero word marks the end of the list; the item count is not stored anywhere else.
    l.w32(kItems + 4 * k, 0);
    l.w32(addr + dc::items, kItems);
    l.w32(addr + dc::selected, selected_item);
  }
};

// ---- the chain ----------------------------------------------------------------------------

TEST(fn_80394DF4, TakesAPageOutOfTheChain) {
  struct Case {
    std::vector<u32> chain;
    u32 page;
    std::vector<u32> after;
    bool changed;
  };
  // The page is taken from the top, the middle and the bottom, then come a page that is not
  // linked, a null page and an empty chain, none of which may change anything.
  const Case cases[] = {
      {{P(1), P(2), P(3)}, P(1), {P(2), P(3)}, true},
      {{P(1), P(2), P(3)}, P(2), {P(1), P(3)}, true},
      {{P(1), P(2), P(3)}, P(3), {P(1), P(2)}, true},
      {{P(1), P(2)}, P(5), {P(1), P(2)}, false},
      {{P(1)}, 0, {P(1)}, false},
      {{}, P(1), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} pages, take {:#x}", c.chain.size(), c.page));
    Pages k;
    k.build(c.chain, 0);
    // P(5) is kept off every chain and given a link of its own, to show that a page which is not
    // found keeps its first word.
    k.page(P(5), 0x12345678);
    // Two other flag bits are set beforehand. Adding chainChanged, 0x20, must give 0xE0 and not
    // wipe them.
    k.l.w8(S + flags, 0xC0);
    k.l.call(fn_80394DF4, {c.page});
    EXPECT_EQ(k.chain(), c.after);
    EXPECT_EQ(k.flag_byte(), c.changed ? 0xE0 : 0xC0) << "chainChanged set, the other bits kept";
    if (c.changed) {
      // A page that has been taken out does not keep a link into the chain it left.
      EXPECT_EQ(k.l.r32(c.page), 0u);
    }
    EXPECT_EQ(k.l.r32(P(5)), 0x12345678u);
  }
}

TEST(tul_80394E8C, PutsThePageInPlaceOfTheTopPage) {
  struct Case {
    std::vector<u32> chain;
    u32 page;
    std::vector<u32> after;
  };
  // A page already further down is first taken out of its old place, so P(3) put on P(1), P(2),
  // P(3) leaves P(3), P(2) and does not appear twice. With an empty chain the page simply becomes
  // the top.
  const Case cases[] = {
      {{P(1), P(2)}, P(3), {P(3), P(2)}},
      {{P(1), P(2)}, P(2), {P(2)}},
      {{P(1), P(2), P(3)}, P(3), {P(3), P(2)}},
      {{}, P(3), {P(3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} pages, put {:#x}", c.chain.size(), c.page));
    Pages k;
    k.build(c.chain, 0);
    // A page from outside gets a junk link that must be overwritten. For a page already on the
    // chain that write would destroy the chain under test, so it is skipped.
    if (std::find(c.chain.begin(), c.chain.end(), c.page) == c.chain.end()) k.l.w32(c.page, 0x5555);
    // The lowest bit is set in the stored pointer, and the call must still arrive at kOpen.
    k.l.w32(c.page + onOpen, kOpen | 1);
    k.l.call(tul_80394E8C, {c.page});
    EXPECT_EQ(k.chain(), c.after);
    if (!c.chain.empty()) {
      EXPECT_EQ(k.l.r32(P(1)), 0u) << "the old top page leaves the chain";
    }
    EXPECT_EQ(k.l.calls_to(kOpen, 1), (Calls{{c.page}}));
    EXPECT_EQ(k.flag_byte() & chainChanged, chainChanged);
  }
}

TEST(tul_80394E8C, DoesNothingAtDebugLevel0OrForTheTopPage) {
  // The level is compared as a signed number, so 0xFFFFFFFF counts as -1 and blocks the change
  // like 0 does. At level 1 the page asked for is already on top, which is the other reason to do
  // nothing.
  for (const u32 level : {0u, 0xFFFFFFFFu, 1u}) {
    SCOPED_TRACE(level);
    Pages k;
    k.build({P(1), P(2)});
    k.l.w32(debug_level, level);
    k.l.call(tul_80394E8C, {level == 1 ? P(1) : P(3)});
    EXPECT_EQ(k.chain(), (std::vector<u32>{P(1), P(2)}));
    EXPECT_EQ(k.l.count(kOpen), 0u);
    EXPECT_EQ(k.flag_byte(), 0);
  }
}

// ---- popping, through the command menu's leave buttons --------------------------------------

TEST(console_pop_pages, PopsDownToAndIncludingThePage) {
  struct Case {
    std::vector<u32> chain;
    std::vector<u32> after;
  };
  // Pages above the menu go as well as the menu itself. If the menu is not on the chain, nothing
  // stops the popping before the end.
  const Case cases[] = {
      {{P(1), P(2), P(3)}, {P(3)}},
      {{P(2), P(3)}, {P(3)}},
      {{P(1), P(3)}, {}},  // the menu is not on the chain: the chain runs empty
  };
  // Both leave buttons, B and START, must take the same path.
  for (const u32 leave : {0x0200u, 0x1000u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} pages, buttons {:#x}", c.chain.size(), leave));
      Pages k;
      k.menu(P(2), {"ab"}, 0);
      k.build(c.chain, 0);
      k.set(buttons, leave);
      EXPECT_EQ(k.l.call(tul_80395D88, {P(2)}), 1u);
      EXPECT_EQ(k.chain(), c.after);
      for (const u32 p : c.chain) {
        // Picks out the pages that were popped, whose links must have been cleared one by one.
        if (std::find(c.after.begin(), c.after.end(), p) == c.after.end()) {
          EXPECT_EQ(k.l.r32(p), 0u) << p;
        }
      }
      EXPECT_EQ(k.flag_byte() & chainChanged, chainChanged);
    }
  }
}

// ---- menu input ---------------------------------------------------------------------------------

TEST(tul_80395550, TheFirstBitWithARowDecides) {
  struct Case {
    u32 buttons, selected;
    u32 answer, selected_after;
  };
  // The answers are 0 for nothing done, 1 for a moved selection, 2 for a chosen item and -1 for
  // leaving. Down is examined before up, and both before A, which comes before B: 0x0104 moves and
  // 0x0300 chooses. The selection wraps over the three items, and up from -1 also lands on the
  // last one.
  const Case cases[] = {
      {0, 1, 0, 1},
      {0x0001, 1, 0, 1},
      {0x0002, 1, 0, 1},
      {0x0003, 1, 0, 1},
      {0x0004, 0, 1, 1},
      {0x0004, 2, 1, 0},
      {0x0008, 1, 1, 0},
      {0x0008, 0, 1, 2},
      {0x000C, 0, 1, 1},
      {0x0104, 1, 1, 2},
      {0x0100, 1, 2, 1},
      {0x0200, 1, 0xFFFFFFFF, 1},
      {0x1000, 1, 0xFFFFFFFF, 1},
      {0x0300, 1, 2, 1},
      {0x0800, 1, 0, 1},
      {0x0008, 0xFFFFFFFF, 1, 2},
      {0x4000, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("buttons {:#x} selected {}", c.buttons, i32(c.selected)));
    Pages k;
    k.menu(P(1), {"one", "two", "three"}, c.selected);
    k.set(buttons, c.buttons);
    EXPECT_EQ(k.l.call(tul_80395550, {P(1)}), c.answer);
    EXPECT_EQ(k.l.r32(P(1) + selected), c.selected_after);
  }
}

TEST(tul_80395D88, TheCommandMenuInjectsButtonsForThePageBeneath) {
  struct Case {
    u32 item;
    u32 injected;
    bool pops;
    u32 answer;
  };
  // The answer is 0 so that the page beneath handles the injected button. The four directions
  // leave the menu open for repeated steps, while items 4 and 5 close it first. Item 9 has no
  // action and leaves the A press as it was.
  const Case cases[] = {{0, 0x0008, false, 0}, {1, 0x0004, false, 0}, {2, 0x0001, false, 0}, {3, 0x0002, false, 0},
                        {4, 0x0100, true, 0},  {5, 0x0400, true, 0},  {9, 0x0100, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Pages k;
    k.build({P(1), P(2)});
    k.menu(P(1), {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, c.item);
    // Restores the link to P(2), which the menu call has just set to zero.
    k.l.w32(P(1), P(2));
    k.set(buttons, 0x0100);
    EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), c.answer);
    EXPECT_EQ(k.s32(buttons), c.injected);
    EXPECT_EQ(k.chain(), c.pops ? std::vector<u32>{P(2)} : (std::vector<u32>{P(1), P(2)}));
  }
}

TEST(tul_80395D88, AMovedSelectionIsUsedAndNothingElseIs) {
  Pages k;
  k.menu(P(1), {"a", "b"}, 0);
  k.set(topPage, P(1));
  // Down only moves the selection here and is used up. The press of 0x0040 that follows has no row
  // in the menu input and is passed on.
  k.set(buttons, 0x0004);
  EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), 1u);
  k.set(buttons, 0x0040);
  EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), 0u);
  EXPECT_EQ(k.chain(), std::vector<u32>{P(1)});
}

TEST(tul_80395D88, Item7OpensTheRegisterPageAndItem8ClosesEveryPage) {
  Pages k;
  k.build({P(1), P(2), P(3)});
  k.menu(P(1), {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 7);
  k.l.w32(P(1), P(2));
  // Because the page change is stubbed, the chain is still whole when item 8 is tried in the
  // second half.
  k.l.stub(tul_80394E8C);
  k.set(buttons, 0x0100);
  EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), 1u);
  EXPECT_EQ(k.l.calls_to(tul_80394E8C, 1), (Calls{{0x8040BEC4}}));
  k.l.w32(P(1) + selected, 8);
  // The flag is cleared so that chainChanged at the end can only come from item 8.
  k.l.w8(S + flags, 0);
  EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), 1u);
  EXPECT_EQ(k.s32(topPage), 0u);
  for (const u32 p : {P(1), P(2), P(3)}) EXPECT_EQ(k.l.r32(p), 0u);
  EXPECT_EQ(k.flag_byte(), chainChanged);
}

TEST(tul_80395D88, Item6DumpsTheRegistersOfTheCrashContextWithCaptureOn) {
  Pages k;
  k.build({P(1), P(2)});
  k.menu(P(1), {"a", "b", "c", "d", "e", "f", "g"}, 6);
  k.l.w32(P(1), P(2));
  k.set(crashContext, kContext);
  // Every register gets a value that contains its own number, so a swapped pair shows up in the
  // comparison.
  for (u32 r = 0; r < 32; ++r) k.l.w32(kContext + 4 * r, 0x1000 + r);
  const u32 special[] = {0x80, 0x84, 0x88, 0x8C, 0x194, 0x198, 0x19C};
  // Each word carries its offset in the low digits: a report showing 0xA0000198 must have read
  // offset 0x198.
  for (const u32 off : special) k.l.w32(kContext + off, 0xA0000000 + off);
  for (u32 g = 0; g < 4; ++g) k.l.w32(kContext + 0x1B4 + 4 * g, 0xB0000000 + g);
  k.l.stub(tul_80394950);
  // Switching capture on returns the earlier state, here 0x77. The second call must pass that
  // value back, which a fixed 0 or 1 would not match.
  k.l.stub(eng::tul_80393D2C, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? 0x77 : 0; });
  k.set(buttons, 0x0100);
  EXPECT_EQ(k.l.call(tul_80395D88, {P(1)}), 1u);
  EXPECT_EQ(k.l.calls_to(eng::tul_80393D2C, 1), (Calls{{1}, {0x77}})) << "capture on, then back as it was";
  EXPECT_EQ(k.l.calls_to(tul_80394950, 1), (Calls{{kContext}}));
  Calls expected{{0x8040B228}};
  // The 32 general registers are printed in 16 rows, register j beside j + 16, with each value
  // passed twice.
  for (u32 j = 0; j < 16; ++j)
    expected.push_back({0x8040B260, j, 0x1000 + j, 0x1000 + j, j + 16, 0x1010 + j, 0x1010 + j});
  expected.push_back({0x8040B328});
  expected.push_back({0x8040B360, 0xA0000198, 0xA000019C});
  expected.push_back({0x8040B378, 0xA0000080, 0xA0000084});
  expected.push_back({0x8040B390, 0xA0000088, 0xA000008C});
  expected.push_back({0x8040B3A8, 0xA0000194});
  for (u32 i = 0; i < 4; ++i) expected.push_back({0x8040B3B4, i, 0x1000 + i, i + 4, 0xB0000000 + i});
  const std::vector<testing::StubCall> got = k.l.fixture().calls_to(os::OSReport);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::vector<u32> words;
    // Only as many argument registers are compared as the expected report has words, since those
    // beyond hold leftovers.
    for (u32 r = 3; r < 3 + expected[i].size(); ++r) words.push_back(got[i].arg(r));
    EXPECT_EQ(words, expected[i]) << "report " << i;
  }
  // One heading and 16 rows take places 0 to 16 in the call order, so the call at place 17 falls
  // directly after them.
  EXPECT_EQ(k.l.order({tul_80394950, os::OSReport}).at(17), tul_80394950) << "after the general registers";
  EXPECT_EQ(k.l.sites(tul_80395D88, eng::tul_80393D2C), (std::vector<u32>{0, 1}));
  std::vector<u32> report_sites{0};
  report_sites.insert(report_sites.end(), 16, 1);
  // Five single reports follow the rows, and a loop of four ends the dump: 1 + 16 + 5 + 4 = 26
  // reports.
  report_sites.insert(report_sites.end(), {2, 3, 4, 5, 6});
  report_sites.insert(report_sites.end(), 4, 7);
  EXPECT_EQ(k.l.sites(tul_80395D88, os::OSReport), report_sites);
  EXPECT_EQ(k.chain(), std::vector<u32>{P(2)}) << "then the menu closes";

  // No crash context is set in this run. The item still answers 1 and closes the menu.
  Pages none;
  none.build({P(1), P(2)});
  none.menu(P(1), {"a", "b", "c", "d", "e", "f", "g"}, 6);
  none.l.w32(P(1), P(2));
  none.set(buttons, 0x0100);
  EXPECT_EQ(none.l.call(tul_80395D88, {P(1)}), 1u);
  EXPECT_EQ(none.l.count(os::OSReport), 0u) << "no crash context: no dump";
  EXPECT_EQ(none.chain(), std::vector<u32>{P(2)});
}

// ---- the menu box --------------------------------------------------------------------------------

TEST(tul_80394F48, DrawsTheBoxAndMovesOnForTheNext) {
  for (const u32 sel : {0u, 1u}) {
    SCOPED_TRACE(sel);
    Pages k;
    k.menu(P(1), {"ab", "cd"}, sel);
    k.set(menuCol, 0);
    // Row 27 gives a pen height of 480 - 14 * 27 - 54 = 48, the y of the top border below. Rows
    // count upwards from the bottom, so each lower line of the box has a smaller row number.
    k.set(menuRow, 27);
    struct Item {
      u32 text, x, y, table;
    };
    std::vector<Item> items;
    // The selected item must be drawn with the highlight table, so the table in use is noted for
    // each string as it is drawn.
    k.l.stub(tul_80394434, [&k, &items](rt::Cpu& c) {
      items.push_back({c.regs.gpr[3], k.s32(penX), k.s32(penY), k.s32(pixelTable)});
    });
    k.l.call(tul_80394F48, {P(1)});
    std::vector<std::tuple<char, i32, i32>> box;
    for (const Glyph& g : k.glyphs) {
      box.emplace_back(char(g.ch()), g.x, g.y);
      EXPECT_EQ(g.table, normal);
    }
    EXPECT_EQ(box, (std::vector<std::tuple<char, i32, i32>>{{'+', 20, 48},
                                                            {'-', 31, 48},
                                                            {'-', 42, 48},
                                                            {'+', 53, 48},
                                                            {'|', 20, 62},
                                                            {'|', 53, 62},
                                                            {'|', 20, 76},
                                                            {'|', 53, 76},
                                                            {'+', 20, 90},
                                                            {'-', 31, 90},
                                                            {'-', 42, 90},
                                                            {'+', 53, 90}}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ((std::vector<u32>{items[0].text, items[0].x, items[0].y, items[0].table}),
              (std::vector<u32>{kItems + 0x100, 31, 62, sel == 0 ? highlight : normal}));
    EXPECT_EQ((std::vector<u32>{items[1].text, items[1].x, items[1].y, items[1].table}),
              (std::vector<u32>{kItems + 0x120, 31, 76, sel == 1 ? highlight : normal}));
    // The next box starts to the right of this one, after two characters of text and two border
    // cells.
    EXPECT_EQ(k.s32(menuCol), 4u);
    // The next box starts level with the selected item: item 0 is drawn at row 26 and item 1 at
    // row 25.
    EXPECT_EQ(k.s32(menuRow), 26u - sel);
    EXPECT_EQ(k.s32(pixelTable), normal);
    const u32 frame = testing::kStackTop - 152;
    // The counters are read from the finished frame; both ran over the two characters of "ab".
    EXPECT_EQ(k.l.r32(frame + 16), 2u) << "the top border's counter";
    EXPECT_EQ(k.l.r32(frame + 12), 2u) << "the bottom border's counter";
    // Glyph sites: the top border's corner, dash and corner, each item's two
    // bars, the bottom border's corner, dash and corner.
    const std::vector<u32> glyph_sites{0, 1, 1, 2, 3, 4, 3, 4, 5, 6, 6, 7};
    EXPECT_EQ(k.l.sites(tul_80394F48, eng::tul_803921B8), glyph_sites) << "frame drawing";
    EXPECT_EQ(k.l.count(eng::tul_803922FC), 0u);
    EXPECT_EQ(k.l.sites(tul_80394F48, tul_80394434), (std::vector<u32>{0, 0}));
    EXPECT_EQ(k.l.sites(tul_80394F48, os::strlen), (std::vector<u32>{0, 1, 1})) << "item 0's width, then each item";
  }
}

TEST(tul_80394F48, TheRightBorderFollowsEachItemsOwnText) {
  Pages k;
  k.menu(P(1), {"abc", "d"}, 0);
  k.set(menuCol, 2);
  k.set(menuRow, 5);
  k.l.stub(tul_80394434);
  k.l.call(tul_80394F48, {P(1)});
  std::vector<std::tuple<char, i32>> bars;
  for (const Glyph& g : k.glyphs)
    if (g.ch() == '|') bars.emplace_back('|', g.x);
  // The left bar is at 20 + 2 * 11 = 42. The right bar comes straight after the text, at 42 + 4 *
  // 11 = 86 for "abc" but 42 + 2 * 11 = 64 for "d".
  EXPECT_EQ(bars, (std::vector<std::tuple<char, i32>>{{'|', 42}, {'|', 86}, {'|', 42}, {'|', 64}}));
  EXPECT_EQ(k.glyphs.size(), 5u + 4u + 5u) << "the borders follow item 0's width";

  Pages field;
  field.menu(P(1), {"abc", "d"}, 0);
  // With fieldDraw set, every glyph of the box goes through the other drawing function, and the
  // first must not be called at all.
  field.l.w8(S + flags, fieldDraw);
  field.l.stub(tul_80394434);
  field.l.call(tul_80394F48, {P(1)});
  EXPECT_EQ(field.l.sites(tul_80394F48, eng::tul_803922FC),
            (std::vector<u32>{0, 1, 1, 1, 2, 3, 4, 3, 4, 5, 6, 6, 6, 7}))
      << "field drawing, at each glyph's own site";
  EXPECT_EQ(field.l.count(eng::tul_803921B8), 0u);
}

// ---- the label ------------------------------------------------------------------------------------

TEST(tul_80395644, DrawsTheLabelAtTheTopRightAboveDebugLevel0) {
  for (const u32 level : {1u, 0u}) {
    SCOPED_TRACE(level);
    Pages k;
    k.l.w32(debug_level, level);
    k.set(pixelTable, 0x8040AB40);
    u32 table_seen = 0;
    // The table is put back before the function returns, so the highlight can only be seen from
    // inside the text call.
    k.l.stub(tul_80394434, [&k, &table_seen](rt::Cpu&) { table_seen = k.s32(pixelTable); });
    k.l.call(tul_80395644);
    // At level 0 no text is drawn, yet the checks below hold for both levels: the pen is still
    // moved and the table still ends as it began.
    EXPECT_EQ(k.l.calls_to(tul_80394434, 1), level ? (Calls{{0x8040B8AC}}) : Calls{});
    if (level) {
      EXPECT_EQ(table_seen, highlight);
    }
    // Column 33 in cells of 11 pixels: 20 + 33 * 11 = 383. Row 28 puts the label at 480 - 392 - 54
    // = 34.
    EXPECT_EQ(k.s32(penX), 383u);
    EXPECT_EQ(k.s32(penY), 480u - 14 * 28 - 54);
    EXPECT_EQ(k.s32(pixelTable), 0x8040AB40u);
  }
}

}  // namespace
}  // namespace korv::game::sub89
