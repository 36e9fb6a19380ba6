// The records grid's input processes on the port fixture, from the rules
// of the screen: the buttons' precedence, the walks over display orders that
// are not the identity (the names scroll tests the positions themselves),
// the toggle's cursor clamp as halfword stores, the order of the frame's
// stores, the saved view through a fresh rules pointer per byte, and the
// call site of every call of every case.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_input_walks {
namespace {

namespace at {
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_PopupInputProc = 0x8023FE30;
constexpr u32 mnDiagram_InputProc = 0x8023FED4;
constexpr u32 mnDiagram_CreatePopup = 0x80241310;
constexpr u32 mnDiagram_RefreshGrid = 0x80241730;
constexpr u32 mnDiagram_UpdateScrollArrowVisibility = 0x80241B4C;
constexpr u32 mnDiagram2_Init = 0x802453B0;
constexpr u32 mnDiagram3_Init = 0x8024714C;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjFree = 0x80390228;
}  // namespace at

constexpr u32 kScreenGObj = 0x804D6C10;
// Halfword with the column in the high byte and the row in the low byte: from 0x0303, up gives
// 0x0302 and left gives 0x0203. The two view halfwords are packed the same way.
constexpr u32 kCursor = 0x804A04F2;
// Byte tables from a display position to a fighter id or a name slot, with 25 entries here and 120
// in the one below. View and cursor count positions, so the popup gets its ids and slots through
// these tables, while the names scroll takes the position itself as a slot.
constexpr u32 kFighterOrder = 0x804A0750;
constexpr u32 kNameOrder = 0x804A076C;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kData = 0x80600100;
constexpr u32 kInput = 0x80601000;
constexpr u32 kProc = 0x80602000;
constexpr u32 kPopup = 0x80603000;
constexpr u32 kRules = 0x80604000;  // the n-th rules call answers kRules + 0x100 n
// The two views lie side by side, so four bytes written at kFighterView cover both. A mode byte of
// 0 means fighters; 1, 0x80 and 0x81 all act as names in the tests, while the toggle stores a
// plain 0 or 1.
constexpr u32 kFighterView = kData + 0x3C, kNameView = kData + 0x3E, kMode = kData + 0x44;

// The input process's call sites, callee by callee, in the order of the steps.
const std::vector<std::pair<u32, u32>> kSites{{at::mn_80229624, 1},
                                              {at::lbAudioAx_80024030, 13},
                                              {at::TUL_GObjProc_RemoveProc, 1},
                                              {at::TUL_GObj_SetupProc, 1},
                                              {at::mn_IsFighterUnlocked, 10},
                                              {at::GetNameText, 8},
                                              {at::GetNameCount, 3},
                                              {at::mnDiagram_CreatePopup, 2},
                                              {at::gmMainLib_GetGameRules, 10},
                                              {at::mn_80229894, 1},
                                              {at::TUL_GObjFree, 1},
                                              {at::mnDiagram3_Init, 1},
                                              {at::mnDiagram2_Init, 1},
                                              {at::mnDiagram_UpdateScrollArrowVisibility, 1},
                                              {at::mnDiagram_RefreshGrid, 5}};

// Runs the ported input process against stubbed callees whose answers come from the fields. A test
// sets the fields and the guest bytes of cursor, view and mode, calls press, then reads the
// recorded calls and the returned store log. Guest memory keeps its state from one press to the
// next, so loops over cases write it again before each press.
struct GridWalks : ::testing::Test {
  testing::PortFixture f;
  u32 input = 0, name_count = 0, rules_calls = 0;
  // Fighter ids and name slots, not display positions. With the reversed fighter order position 3
  // is id 21, which is why tests that think in positions insert 24 - p.
  std::set<u32> unlocked, names;

  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    // Nothing here depends on what these callees answer. Stubbing them keeps their own work out of
    // the run, while their calls and arguments are still recorded.
    for (const u32 a : {at::lbAudioAx_80024030, at::mn_80229894, at::mnDiagram_CreatePopup, at::mnDiagram_RefreshGrid,
                        at::mnDiagram_UpdateScrollArrowVisibility, at::mnDiagram2_Init, at::mnDiagram3_Init,
                        at::TUL_GObjProc_RemoveProc, at::TUL_GObjFree})
      f.stub(a);
    f.stub(at::mn_80229624, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    // The argument arrives in r3 and the answer leaves in r3, so the id is looked up before the
    // register is overwritten. A set's count is 0 or 1, which serves directly as the flag.
    f.stub(at::mn_IsFighterUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked.count(c.regs.gpr[3]); });
    // A named slot answers with a fixed nonzero address and an unnamed one with null; the input
    // process is tested on that difference alone.
    f.stub(at::GetNameText, [this](rt::Cpu& c) { c.regs.gpr[3] = names.count(c.regs.gpr[3]) ? 0x80700000 : 0; });
    f.stub(at::GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = name_count; });
    // Moving the answer by 0x100 on each call makes a reused pointer visible: a byte stored
    // through the first answer would land in block 0 and not in the block of its own call.
    f.stub(at::gmMainLib_GetGameRules, [this](rt::Cpu& c) { c.regs.gpr[3] = kRules + 0x100 * rules_calls++; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // Lays out the call sites one instruction word apiece in the order of kSites, so the return
    // address of a recorded call tells which of several calls to the same callee made it. Changing
    // the order or a count in kSites shifts the site numbers that the tests expect.
    plant_call_counts(f, at::mnDiagram_InputProc, kSites);
    plant_calls(f, at::mnDiagram_PopupInputProc,
                {at::mn_80229624, at::lbAudioAx_80024030, at::TUL_GObjProc_RemoveProc, at::TUL_GObj_SetupProc,
                 at::TUL_GObjFree});
    // The process finds its data in two hops: this word names the object, and the object's word at
    // +0x2C names the data.
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kData);
    // Display orders that are not the identity.
    for (u32 p = 0; p < 25; ++p) f.set_u8(kFighterOrder + p, u8(24 - p));
    // Positions 0 to 11 hold slots 100 to 111 and the rest hold slot 119. Position and slot
    // therefore differ everywhere but at position 119, and a lookup by the wrong one of the two
    // gives another result.
    for (u32 p = 0; p < 120; ++p) f.set_u8(kNameOrder + p, u8(p < 12 ? 100 + p : 119));
  }
  // Runs one frame of a process with the given buttons. Old calls are cleared first, so the
  // lookups afterwards see this press alone, and the rules blocks are numbered from 0 again. The
  // stack pointer must come back unchanged.
  mem::WriteLog press(u32 buttons, u32 proc = at::mnDiagram_InputProc) {
    f.clear_calls();
    rules_calls = 0;
    input = buttons;
    f.cpu().regs.gpr[3] = kInput;
    const u32 sp = f.cpu().regs.gpr[1];
    auto log = f.call(proc);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    return log;
  }
  // The site number of each call of `target` in the input process.
  std::vector<u32> sites(u32 target) const {
    // Counts the sites planted ahead of this callee's group. For the sounds it is 1, because the
    // single input read comes before them.
    u32 first = 0;
    for (const auto& [callee, n] : kSites) {
      if (callee == target) break;
      first += n;
    }
    std::vector<u32> out;
    // A return address lies one word after its call, hence the 4 taken off before dividing by the
    // word size. A sound call returning to offset 16 is word 3 of the function, and 3 - 1 makes it
    // site 2. The result keeps the order of the calls, repeats included.
    for (const u32 offset : testing::return_offsets(f, at::mnDiagram_InputProc, target))
      out.push_back((offset - 4) / 4 - first);
    return out;
  }
  // Collects one argument register over the recorded calls, in call order. The default r3 is the
  // first argument and r4 the second; an empty result means that the callee was not reached, so
  // one comparison covers both the number of calls and their values.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  u16 cursor() { return rt::read16(f.cpu(), kCursor); }
};

// The stores of a log outside the guest stack.
std::vector<std::string> data_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // With a start position of 0, rfind can match at the beginning only, so this is a prefix test on
  // the address text. Stack addresses begin with 81 here, while the globals and the test's own
  // blocks begin with 80.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("81", 0) != 0) out.push_back(s);
  return out;
}
// Gives the value part of a word store as the log prints it, in eight upper-case digits with
// leading zeros: 0x100 becomes 00000100.
std::string fmt_word(u32 v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}
// Four digits for a halfword, so 0x0302 becomes 0302. The tests use it to tell a store of the
// whole halfword from a store of one of its bytes.
std::string fmt_half(u16 v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}
std::vector<u32> repeat(u32 site, u32 n) { return std::vector<u32>(n, site); }
std::vector<u32> join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The position in the log is what matters here: the input word at 804A04FC goes first and the zero
// at 804A04F8 second. The one unlocked fighter also shows that the count asks about ids 0 to 24 in
// id order, not in display order and without an early stop.
TEST_F(GridWalks, TheFramesInputWordIsStoredBeforeTheClearedWord) {
  unlocked = {24};
  const auto log = press(0x100);
  const auto stores = data_stores(log);
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[0], "804A04FC: 00000100");
  EXPECT_EQ(stores[1], "804A04F8: 00000000");
  // No action for a button the grid does not use, but the count is taken.
  EXPECT_EQ(args_of(at::mn_IsFighterUnlocked), [] {
    std::vector<u32> ids;
    for (u32 i = 0; i < 25; ++i) ids.push_back(i);
    return ids;
  }());
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80024030).empty());
  EXPECT_EQ(stores.size(), 2u);
  // In names mode the count is one call.
  f.set_u8(kMode, 0x80);
  press(0);
  // Site 2 is the count taken for the walks; sites 0 and 1 belong to the toggle. It runs even with
  // no button down.
  EXPECT_EQ(sites(at::GetNameCount), std::vector<u32>{2});
  EXPECT_TRUE(f.calls_to(at::mn_IsFighterUnlocked).empty());

  // The popup's process stores the other way round.
  const auto popup = data_stores(press(0x1F, at::mnDiagram_PopupInputProc));
  ASSERT_EQ(popup.size(), 2u);
  EXPECT_EQ(popup[0], "804A04F8: 00000000");
  EXPECT_EQ(popup[1], "804A04FC: 0000001F");
}

// Each case drops the button that won the case before: 0xFFF opens the popup, 0xFEF lacks 0x10 and
// leaves by 0x20, 0xFCF lacks 0x30 and switches by 0x40, and so on down to the toggle on 0x400 or
// 0x800. The direction bits stay down in these cases and must lose to all of them.
TEST_F(GridWalks, OnlyTheFirstButtonInTheScreensOrderActs) {
  for (u32 id = 0; id < 25; ++id) unlocked.insert(id);
  // With no names the toggle out of fighters mode is refused and the arrow update would not be
  // called.
  name_count = 3;
  struct Case {
    u32 buttons;
    u32 acts;  // the callee that shows which button acted
  };
  for (const Case& c : {Case{0xFFF, at::mnDiagram_CreatePopup}, Case{0xFEF, at::mn_80229894},
                        Case{0xFCF, at::mnDiagram3_Init}, Case{0xF8F, at::mnDiagram2_Init},
                        Case{0xF0F, at::mnDiagram_UpdateScrollArrowVisibility}, Case{0x80F, at::mnDiagram_UpdateScrollArrowVisibility},
                        Case{0x40F, at::mnDiagram_UpdateScrollArrowVisibility}}) {
    // A toggle changes the mode and may clamp the cursor, so both are put back before each press.
    f.set_u16(kCursor, 0x0303);
    f.set_u8(kMode, 0);
    press(c.buttons);
    for (const u32 a : {at::mnDiagram_CreatePopup, at::mn_80229894, at::mnDiagram3_Init, at::mnDiagram2_Init,
                        at::mnDiagram_UpdateScrollArrowVisibility})
      EXPECT_EQ(f.calls_to(a).size(), a == c.acts ? 1u : 0u) << std::hex << c.buttons << " " << a;
  }
  // Directions: up, then down, then left, then right.
  struct Dir {
    u32 buttons;
    u16 cursor;
  };
  // One bit falls away per case: 0x0F goes up to row 2, 0x0E down to row 4, 0x0C left to column 2
  // and 0x08 right to column 4. A second direction acting in the same frame would change the
  // halfword again or add another sound.
  for (const Dir& d : {Dir{0x0F, 0x0302}, Dir{0x0E, 0x0304}, Dir{0x0C, 0x0203}, Dir{0x08, 0x0403}}) {
    f.set_u8(kMode, 0);
    f.set_u16(kCursor, 0x0303);
    press(d.buttons);
    EXPECT_EQ(cursor(), d.cursor) << std::hex << d.buttons;
    EXPECT_EQ(args_of(at::lbAudioAx_80024030), std::vector<u32>{2});
  }
}

// A scroll needs the cursor on the edge and, for down or right, a full window after the view. From
// row 3, position 4 is locked but 5 to 14 give ten fighters, so the view goes to 5. From row 5,
// positions 6 to 14 give nine and it stays. Columns work alike with seven: after column 3 there
// are enough, after column 8 six remain.
TEST_F(GridWalks, FightersWalkTheDisplayOrdersEntries) {
  // Reversed order: position p holds fighter 24 - p. Fourteen unlocked
  // fighters at positions 0..14 but position 4 (fighter 20).
  for (u32 p = 0; p <= 14; ++p)
    if (p != 4) unlocked.insert(24 - p);
  struct Case {
    const char* what;
    u32 buttons;
    // The halfwords show both coordinates at once, so a case also proves that the coordinate not
    // being moved is kept: 0x0307 scrolled right becomes 0x0507 with its row 7 intact.
    u16 cursor, view, new_cursor, new_view;
    bool moved;
  };
  const Case cases[] = {
      {"up scrolls past the locked position", 0x01, 0x0000, 0x0005, 0x0000, 0x0003, true},
      {"up at the first position", 0x01, 0x0000, 0x0000, 0x0000, 0x0000, false},
      {"up moves the cursor when it can", 0x01, 0x0001, 0x0005, 0x0000, 0x0005, true},
      {"down scrolls when ten follow", 0x02, 0x0009, 0x0002, 0x0009, 0x0003, true},
      {"down skips the locked position", 0x02, 0x0009, 0x0003, 0x0009, 0x0005, true},
      {"down past the last ten", 0x02, 0x0009, 0x0005, 0x0009, 0x0005, false},
      {"left scrolls past the locked position", 0x04, 0x0000, 0x0500, 0x0000, 0x0300, true},
      {"right scrolls when seven follow", 0x08, 0x0600, 0x0300, 0x0600, 0x0500, true},
      {"right with six after the view", 0x08, 0x0600, 0x0800, 0x0600, 0x0800, false},
      {"the other byte of the view is kept", 0x08, 0x0605, 0x0307, 0x0605, 0x0507, true},
  };
  for (const Case& c : cases) {
    f.set_u16(kCursor, c.cursor);
    f.set_u16(kFighterView, c.view);
    // A marker in the names' view, which a walk over fighters must leave alone.
    f.set_u16(kNameView, 0x5A5A);
    const auto log = press(c.buttons);
    EXPECT_EQ(cursor(), c.new_cursor) << c.what;
    EXPECT_EQ(rt::read16(f.cpu(), kFighterView), c.new_view) << c.what;
    EXPECT_EQ(rt::read16(f.cpu(), kNameView), 0x5A5Au) << c.what;
    EXPECT_EQ(args_of(at::lbAudioAx_80024030), c.moved ? std::vector<u32>{2} : std::vector<u32>{}) << c.what;
    const auto refresh = f.calls_to(at::mnDiagram_RefreshGrid);
    // View and cursor do not move in the same frame: a step inside the window changes the cursor,
    // and a step at its edge changes the view. The refresh belongs to the second kind, the sound
    // to both.
    const bool scrolled = c.view != c.new_view;
    ASSERT_EQ(refresh.size(), scrolled ? 1u : 0u) << c.what;
    if (scrolled) {
      EXPECT_EQ(refresh[0].arg(3), kGrid);
      // The row comes before the column in the arguments, the reverse of their order in the
      // halfword: 0x0507 is passed as 7, then 5.
      EXPECT_EQ(refresh[0].arg(4), c.new_view & 0xFFu) << c.what;
      EXPECT_EQ(refresh[0].arg(5), u32(c.new_view >> 8)) << c.what;
    }
    // Whole halfwords, never a byte of them.
    std::vector<std::string> stores = data_stores(log);
    // The whole log is compared, so the list fixes the order as well: the two frame words, then
    // the cursor or the view. An additional store of an unchanged value would fail the test.
    std::vector<std::string> expected{"804A04FC: " + fmt_word(c.buttons), "804A04F8: 00000000"};
    if (c.cursor != c.new_cursor) expected.push_back("804A04F2: " + fmt_half(c.new_cursor));
    if (scrolled) expected.push_back("8060013C: " + fmt_half(c.new_view));
    EXPECT_EQ(stores, expected) << c.what;
  }
}

// From view row 1, positions 2 to 11 hold ten named slots, so down is allowed; slot 2 has no name,
// so the view lands on 3. From row 3, positions 4 to 11 hold eight and the view stays. Left from
// column 14 reaches 13 because slot 13 is named, although the entry at position 13 is the unnamed
// slot 119.
TEST_F(GridWalks, NamesScrollByThePositionsWhileTheWindowTestsTheEntries) {
  // Positions 0..11 hold slots 100..111, later ones slot 119 (no name).
  // Names at slots 3..14 and 100..111, so the positions 3..14 pass the
  // scroll test themselves.
  f.set_u8(kMode, 1);
  // Must exceed ten rows and seven columns, or the count alone would stop the scrolls. The two
  // ranges of twelve slots add up to the same 24.
  name_count = 24;
  for (u32 s = 3; s <= 14; ++s) names.insert(s);
  for (u32 s = 100; s <= 111; ++s) names.insert(s);
  struct Case {
    const char* what;
    u32 buttons;
    u16 cursor, view, new_view;
  };
  const Case cases[] = {
      {"down goes to the next named position, not the next entry", 0x02, 0x0009, 0x0001, 0x0003},
      {"down stops when ten named entries do not follow", 0x02, 0x0009, 0x0003, 0x0003},
      {"up finds no named position before 3", 0x01, 0x0000, 0x0003, 0x0003},
      {"up goes to the previous named position", 0x01, 0x0000, 0x0007, 0x0006},
      {"right goes to the next named position", 0x08, 0x0600, 0x0100, 0x0300},
      {"right stops when seven named entries do not follow", 0x08, 0x0600, 0x0500, 0x0500},
      {"left finds no named position before 3", 0x04, 0x0000, 0x0300, 0x0300},
      {"left goes to the previous named position", 0x04, 0x0000, 0x0E00, 0x0D00},
  };
  for (const Case& c : cases) {
    f.set_u16(kCursor, c.cursor);
    f.set_u16(kNameView, c.view);
    // The fighters' view lies just before the names' view in memory, and the marker shows that the
    // scroll writes the right one of the two.
    f.set_u16(kFighterView, 0xA5A5);
    press(c.buttons);
    EXPECT_EQ(rt::read16(f.cpu(), kNameView), c.new_view) << c.what;
    EXPECT_EQ(rt::read16(f.cpu(), kFighterView), 0xA5A5u) << c.what;
    // These presses start at the edge of the window, so the cursor must stay whether or not the
    // view moves.
    EXPECT_EQ(cursor(), c.cursor) << c.what;
    EXPECT_EQ(f.calls_to(at::mnDiagram_RefreshGrid).size(), c.view != c.new_view ? 1u : 0u) << c.what;
    EXPECT_EQ(args_of(at::lbAudioAx_80024030), c.view != c.new_view ? std::vector<u32>{2} : std::vector<u32>{})
        << c.what;
  }
}

// Some cases start from a view that is already scrolled: with ten fighters and view row 3, up at
// row 0 has valid positions above it and still must not scroll. Cursor steps inside the window go
// on working, up to the count minus one, so three entries stop the cursor at row or column 2.
TEST_F(GridWalks, NoScrollWithTenOrFewerRowsOrSevenOrFewerColumns) {
  struct Case {
    u32 fighters;
    u32 buttons;
    u16 cursor, view, new_cursor;
  };
  for (const Case& c : {Case{10, 0x01, 0x0000, 0x0003, 0x0000}, Case{10, 0x02, 0x0009, 0x0000, 0x0009},
                        Case{10, 0x01, 0x0005, 0x0000, 0x0004}, Case{10, 0x02, 0x0008, 0x0000, 0x0009},
                        Case{10, 0x08, 0x0500, 0x0000, 0x0600}, Case{7, 0x04, 0x0000, 0x0300, 0x0000},
                        Case{7, 0x08, 0x0600, 0x0000, 0x0600}, Case{7, 0x08, 0x0500, 0x0000, 0x0600},
                        // Three entries: the cursor stops on the last one.
                        Case{3, 0x02, 0x0002, 0x0000, 0x0002}, Case{3, 0x08, 0x0200, 0x0000, 0x0200},
                        Case{3, 0x02, 0x0001, 0x0000, 0x0002}, Case{3, 0x01, 0x0000, 0x0002, 0x0000}}) {
    unlocked.clear();
    // Fills positions 0 to fighters - 1 of the reversed order without gaps, so that a refused
    // scroll is down to the count and not to a locked position.
    for (u32 p = 0; p < c.fighters; ++p) unlocked.insert(24 - p);
    f.set_u16(kCursor, c.cursor);
    f.set_u16(kFighterView, c.view);
    press(c.buttons);
    EXPECT_EQ(cursor(), c.new_cursor) << c.fighters << " " << std::hex << c.buttons << " " << c.cursor;
    EXPECT_EQ(rt::read16(f.cpu(), kFighterView), c.view);
    EXPECT_TRUE(f.calls_to(at::mnDiagram_RefreshGrid).empty());
    EXPECT_EQ(args_of(at::lbAudioAx_80024030),
              c.cursor != c.new_cursor ? std::vector<u32>{2} : std::vector<u32>{});
  }
}

// Both coordinates are limited to the new mode's count minus one. With three names 0x0905 first
// becomes 0x0902 for the row and then 0x0202 for the column. A count of 0 gives a limit of -1,
// stored as 0xFF: 0x0102 passes through 0x01FF to 0xFFFF.
TEST_F(GridWalks, TheToggleClampsRowThenColumnInTwoHalfwordStores) {
  struct Case {
    const char* what;
    u8 mode;
    std::set<u32> unlocked;
    u32 names;
    // The cursor before the toggle, after the row clamp and after both clamps. Two equal
    // neighbours mean that the clamp between them makes no store.
    u16 cursor, clamped_row, clamped;
    u8 new_mode;
  };
  const Case cases[] = {
      {"into names with three", 0, {}, 3, 0x0905, 0x0902, 0x0202, 1},
      {"row only", 0, {}, 6, 0x0309, 0x0305, 0x0305, 1},
      {"column only", 0, {}, 6, 0x0702, 0x0702, 0x0502, 1},
      {"inside", 0, {}, 12, 0x0609, 0x0609, 0x0609, 1},
      {"into fighters with none", 1, {}, 4, 0x0102, 0x01FF, 0xFFFF, 0},
      {"into fighters from a mode byte of 0x80", 0x80, {5, 6}, 4, 0x0302, 0x0301, 0x0101, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kMode, c.mode);
    unlocked = c.unlocked;
    name_count = c.names;
    f.set_u16(kCursor, c.cursor);
    // Four different numbers, so the refresh arguments tell which view was used and which byte
    // went where: row 2 and column 1 for fighters, row 4 and column 3 for names.
    f.set_u16(kFighterView, 0x0102);
    f.set_u16(kNameView, 0x0304);
    const auto log = press(0x400);
    EXPECT_EQ(rt::read8(f.cpu(), kMode), c.new_mode) << c.what;
    EXPECT_EQ(cursor(), c.clamped) << c.what;
    std::vector<std::string> cursor_stores;
    // The prefix takes in the sixteen bytes around the cursor, and the two frame words are then
    // taken out again, which leaves the cursor's own stores in order. A byte store at 804A04F3
    // would be caught too.
    for (const auto& s : data_stores(log))
      if (s.rfind("804A04F", 0) == 0 && s.rfind("804A04F8", 0) != 0 && s.rfind("804A04FC", 0) != 0)
        cursor_stores.push_back(s);
    std::vector<std::string> expected;
    if (c.clamped_row != c.cursor) expected.push_back("804A04F2: " + fmt_half(c.clamped_row));
    if (c.clamped != c.clamped_row) expected.push_back("804A04F2: " + fmt_half(c.clamped));
    EXPECT_EQ(cursor_stores, expected) << c.what;
    // The arrows get the number of entries in the mode being entered, not in the one being left.
    const u32 count = c.new_mode ? c.names : u32(c.unlocked.size());
    EXPECT_EQ(args_of(at::mnDiagram_UpdateScrollArrowVisibility, 4), std::vector<u32>{count}) << c.what;
    EXPECT_EQ(args_of(at::mnDiagram_UpdateScrollArrowVisibility, 3), std::vector<u32>{kGrid});
    const auto refresh = f.calls_to(at::mnDiagram_RefreshGrid);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].arg(4), c.new_mode ? 4u : 2u) << c.what;
    EXPECT_EQ(refresh[0].arg(5), c.new_mode ? 3u : 1u) << c.what;
    EXPECT_EQ(args_of(at::lbAudioAx_80024030), std::vector<u32>{1});
  }
  // No names: refused, nothing changes.
  name_count = 0;
  f.set_u8(kMode, 0);
  f.set_u16(kCursor, 0x0809);
  const auto log = press(0x800);
  EXPECT_EQ(args_of(at::lbAudioAx_80024030), std::vector<u32>{3});
  // The two stores are the frame words, so mode, cursor and views are untouched. The refusal is
  // decided by the first name count, before the second one and the clamps.
  EXPECT_EQ(data_stores(log).size(), 2u);
  EXPECT_TRUE(f.calls_to(at::mnDiagram_RefreshGrid).empty());
  EXPECT_EQ(f.calls_to(at::GetNameCount).size(), 1u);
}

// Row and column are resolved separately. An offset of 0 takes the entry at the view without
// checking it, so locked fighters 20 and 23 come through. Larger offsets step over valid entries:
// from position 0 an offset of 2 passes 2 and ends on 3, fighter 21. Running out gives the table's
// length, 25 or 120.
TEST_F(GridWalks, ThePopupGetsTheEntriesUnderTheCursorSentinelsIncluded) {
  struct Case {
    const char* what;
    u8 mode;
    u16 cursor, view;
    u32 row, column;
  };
  unlocked = {24, 22, 21, 19};  // positions 0, 2, 3, 5
  for (u32 s = 100; s < 112; s += 2) names.insert(s);  // positions 0, 2, 4, ..., 10
  const Case cases[] = {
      {"fighters at the view itself, valid or not", 0, 0x0000, 0x0104, 20, 23},
      {"fighters counted over valid entries", 0, 0x0102, 0x0000, 21, 22},
      {"fighters past the last valid one", 0, 0x0004, 0x0000, 25, 24},
      {"names counted over named entries", 0x81, 0x0203, 0x0100, 106, 104},
      {"names past the last named one", 1, 0x0006, 0x0000, 120, 100},
  };
  for (const Case& c : cases) {
    f.set_u8(kMode, c.mode);
    f.set_u16(kCursor, c.cursor);
    // The halfword of the mode in use is set; the one of the other mode keeps what an earlier case
    // left there.
    f.set_u16(c.mode ? kNameView : kFighterView, c.view);
    press(0x10);
    const auto popup = f.calls_to(at::mnDiagram_CreatePopup);
    ASSERT_EQ(popup.size(), 1u) << c.what;
    EXPECT_EQ(popup[0].arg(3), c.row) << c.what;
    EXPECT_EQ(popup[0].arg(4), c.column) << c.what;
    // The mode reaches the popup as 0 or 1, so the byte 0x81 arrives as 1.
    EXPECT_EQ(popup[0].arg(5), c.mode ? 1u : 0u) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup), std::vector<u32>{c.mode ? 0u : 1u}) << c.what;
  }
}

// Leaving by 0x20 and switching by 0x80 save the same five bytes, the four view bytes and then the
// mode, through separate call sites. The mode goes out last but to the lowest offset, +13, and as
// the raw byte 0x85.
TEST_F(GridWalks, LeavingAndSwitchingSaveEachByteThroughAFreshRulesCall) {
  f.set_bytes(kFighterView, {0x81, 0x82, 0x83, 0x84});
  f.set_u8(kMode, 0x85);
  for (const u32 buttons : {0x20u, 0x80u}) {
    // Both rounds save the same values, so without clearing the blocks the second round would pass
    // on the bytes left by the first.
    for (u32 n = 0; n < 5; ++n) f.set_bytes(kRules + 0x100 * n + 13, {0, 0, 0, 0, 0});
    press(buttons);
    // Call n stores one byte into its own answer: +14, +15, +16, +17, +13.
    const u32 offsets[5] = {14, 15, 16, 17, 13};
    const u8 values[5] = {0x81, 0x82, 0x83, 0x84, 0x85};
    for (u32 n = 0; n < 5; ++n) {
      // Checks the other four bytes of each block as well, so a byte sent to the wrong block or
      // stored twice is found.
      for (u32 o = 13; o <= 17; ++o)
        EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x100 * n + o), o == offsets[n] ? values[n] : 0u)
            << std::hex << buttons << " call " << n << " +" << o;
    }
    const std::vector<u32> leaving{0, 1, 2, 3, 4}, switching{5, 6, 7, 8, 9};
    EXPECT_EQ(sites(at::gmMainLib_GetGameRules), buttons == 0x20 ? leaving : switching);
  }
}

TEST_F(GridWalks, EachSavedByteIsReadBeforeItsRulesCall) {
  // Every rules call overwrites the five source bytes: a byte read before
  // its own call shows the value the call before it left.
  f.set_bytes(kFighterView, {0x81, 0x82, 0x83, 0x84});
  f.set_u8(kMode, 0x85);
  // Replaces the stub from SetUp but keeps its numbering of the blocks. Call n leaves 0x10 * (n +
  // 1) + i in source byte i, so a saved value names both the call it follows and the byte it came
  // from.
  f.stub(at::gmMainLib_GetGameRules, [this](rt::Cpu& c) {
    c.regs.gpr[3] = kRules + 0x100 * rules_calls;
    for (u32 o = 0; o < 4; ++o) rt::write8(c, kFighterView + o, u8(0x10 * (rules_calls + 1) + o));
    rt::write8(c, kMode, u8(0x10 * (rules_calls + 1) + 4));
    ++rules_calls;
  });
  press(0x20);
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x000 + 14), 0x81u);
  // The second byte is read after call 0 and before call 1, which gives 0x10 + 1. Reading it after
  // its own call would give 0x21, and reading the five bytes in advance would give 0x82.
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x100 + 15), 0x11u);
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x200 + 16), 0x22u);
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x300 + 17), 0x33u);
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 0x400 + 13), 0x44u);
}

// Covers the branches of the input process one by one and names the site of the calls listed.
// Sounds show the pattern: a cursor step and a scroll in the same direction use neighbouring
// sites, 5 and 6 for up, 7 and 8 for down. Refreshes use site 0 for the toggle and 1 to 4 for the
// scrolls.
TEST_F(GridWalks, EveryCallComesFromItsOwnSite) {
  struct Case {
    const char* what;
    u8 mode;
    u32 buttons;
    u16 cursor, view;
    // Callees left out of a case's map are not checked in that case.
    std::map<u32, std::vector<u32>> sites;
  };
  for (u32 p = 0; p < 13; ++p) unlocked.insert(24 - p);
  for (u32 s = 0; s < 120; ++s) names.insert(s);
  name_count = 30;
  // The count of unlocked fighters before a walk: one site, reached once for each of the 25 ids.
  // The cases append the calls of the walk itself, such as one search step and then ten window
  // checks for down.
  const std::vector<u32> count = repeat(3, 25);
  const Case cases[] = {
      {"fighters popup", 0, 0x10, 0x0102, 0x0000,
       {{at::mn_IsFighterUnlocked, {0, 0, 1}}, {at::lbAudioAx_80024030, {0}}, {at::mnDiagram_CreatePopup, {1}}}},
      {"names popup", 1, 0x10, 0x0102, 0x0000,
       {{at::GetNameText, {0, 0, 1}}, {at::lbAudioAx_80024030, {0}}, {at::mnDiagram_CreatePopup, {0}}}},
      {"leave", 0, 0x20, 0, 0, {{at::lbAudioAx_80024030, {1}}, {at::mn_80229894, {0}}}},
      {"switch", 0, 0x40, 0, 0, {{at::lbAudioAx_80024030, {2}}, {at::TUL_GObjFree, {0}}, {at::mnDiagram3_Init, {0}}}},
      {"toggle refused", 0, 0x400, 0, 0, {{at::lbAudioAx_80024030, {3}}}},
      {"toggle into names", 0, 0x400, 0, 0,
       {{at::GetNameCount, {0, 1}}, {at::lbAudioAx_80024030, {4}}, {at::mnDiagram_RefreshGrid, {0}}}},
      {"toggle into fighters", 1, 0x800, 0, 0,
       {{at::GetNameCount, {0}}, {at::mn_IsFighterUnlocked, repeat(2, 25)}, {at::lbAudioAx_80024030, {4}},
        {at::mnDiagram_RefreshGrid, {0}}}},
      {"up cursor", 0, 0x01, 0x0001, 0, {{at::mn_IsFighterUnlocked, count}, {at::lbAudioAx_80024030, {5}}}},
      {"up scroll", 0, 0x01, 0x0000, 0x0002,
       {{at::mn_IsFighterUnlocked, join(count, {4})}, {at::lbAudioAx_80024030, {6}}, {at::mnDiagram_RefreshGrid, {1}}}},
      {"down cursor", 0, 0x02, 0x0001, 0, {{at::mn_IsFighterUnlocked, count}, {at::lbAudioAx_80024030, {7}}}},
      {"down scroll", 0, 0x02, 0x0009, 0x0001,
       {{at::mn_IsFighterUnlocked, join(join(count, {5}), repeat(6, 10))},
        {at::lbAudioAx_80024030, {8}},
        {at::mnDiagram_RefreshGrid, {2}}}},
      {"left cursor", 0, 0x04, 0x0100, 0, {{at::mn_IsFighterUnlocked, count}, {at::lbAudioAx_80024030, {9}}}},
      {"left scroll", 0, 0x04, 0x0000, 0x0200,
       {{at::mn_IsFighterUnlocked, join(count, {7})}, {at::lbAudioAx_80024030, {10}}, {at::mnDiagram_RefreshGrid, {3}}}},
      {"right cursor", 0, 0x08, 0x0000, 0, {{at::mn_IsFighterUnlocked, count}, {at::lbAudioAx_80024030, {11}}}},
      {"right scroll", 0, 0x08, 0x0600, 0x0100,
       {{at::mn_IsFighterUnlocked, join(join(count, {8}), repeat(9, 7))},
        {at::lbAudioAx_80024030, {12}},
        {at::mnDiagram_RefreshGrid, {4}}}},
      {"names up scroll", 1, 0x01, 0x0000, 0x0002,
       {{at::GetNameCount, {2}}, {at::GetNameText, {2}}, {at::lbAudioAx_80024030, {6}}}},
      {"names down scroll", 1, 0x02, 0x0009, 0x0001,
       {{at::GetNameCount, {2}}, {at::GetNameText, join({3}, repeat(4, 10))}, {at::lbAudioAx_80024030, {8}}}},
      {"names left scroll", 1, 0x04, 0x0000, 0x0200,
       {{at::GetNameCount, {2}}, {at::GetNameText, {5}}, {at::lbAudioAx_80024030, {10}}}},
      {"names right scroll", 1, 0x08, 0x0600, 0x0100,
       {{at::GetNameCount, {2}}, {at::GetNameText, join({6}, repeat(7, 7))}, {at::lbAudioAx_80024030, {12}}}},
  };
  for (const Case& c : cases) {
    f.set_u8(kMode, c.mode);
    f.set_u16(kCursor, c.cursor);
    f.set_u16(kFighterView, c.view);
    // Both views get the same value, so a case need not say which one its mode uses.
    f.set_u16(kNameView, c.view);
    const u32 saved = name_count;
    // The refused toggle is the one case that needs an empty name list; the saved count is put
    // back before the next case.
    if (std::string(c.what) == "toggle refused") name_count = 0;
    press(c.buttons);
    name_count = saved;
    for (const auto& [target, expected] : c.sites) EXPECT_EQ(sites(target), expected) << c.what << " " << std::hex << target;
  }
}

// The popup listens to 0x20 alone, and 0xFDF, with the other eleven bits down, does nothing beyond
// reading the input. On 0x20 it plays sound 0, removes the running process, sets up the grid's
// input process on the same object and then frees the popup.
TEST_F(GridWalks, ThePopupsBackFreesItAndHandsBackTheInput) {
  f.set_u32(kData + 0x40, kPopup);
  f.set_u32(0x804D7838, 0x80605000);
  f.set_u32(0x804D783C, 2);
  f.set_u8(kProc + 13, 0xCF);
  for (const u32 ignored : {0x01u, 0x10u, 0x40u, 0x80u, 0xC00u, 0xFDFu}) {
    press(ignored, at::mnDiagram_PopupInputProc);
    EXPECT_EQ(f.calls().size(), 1u) << std::hex << ignored;  // the input read alone
  }
  press(0x20 | 0x10, at::mnDiagram_PopupInputProc);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  const std::vector<u32> expected_order{at::mn_80229624, at::lbAudioAx_80024030, at::TUL_GObjProc_RemoveProc,
                                        at::TUL_GObj_SetupProc, at::TUL_GObjFree};
  EXPECT_EQ(order, expected_order);
  EXPECT_EQ(args_of(at::lbAudioAx_80024030), std::vector<u32>{0});
  EXPECT_EQ(args_of(at::TUL_GObjProc_RemoveProc), std::vector<u32>{0x80605000});
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  EXPECT_EQ(proc[0].arg(3), kInput);
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_InputProc);
  EXPECT_EQ(proc[0].arg(5), 0u);
  // 0xCF has the two bits 0x30 clear, and 0xEF is the same byte with 2 in that field, so the other
  // six bits must be carried over.
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xEFu);
  EXPECT_EQ(args_of(at::TUL_GObjFree), std::vector<u32>{kPopup});
  // The word must be cleared along with the free, or the grid's data would still point at the
  // popup.
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x40), 0u);
}

TEST_F(GridWalks, TheTogglesCountReachesThePortedArrowVisibility) {
  // The ported visibility in place of its stand-in; the toggle's count of 0
  // must stay a small signed count there, and 11 names show every arrow.
  f.register_unit("vantor/mn/mndiagram");
  // Registering the unit again brings back its ported functions, the refresh among them, so that
  // one needs its stub once more.
  f.stub(at::mnDiagram_RefreshGrid);
  std::vector<std::string> flags;
  // Turns the joint's address back into its index, so a call reads as hide 5 or show 3.
  f.stub(at::TUL_JObjSetFlagsAll, [&](rt::Cpu& c) { flags.push_back("hide " + std::to_string((c.regs.gpr[3] - 0x80650000) / 0x100)); });
  f.stub(at::TUL_JObjClearFlagsAll, [&](rt::Cpu& c) { flags.push_back("show " + std::to_string((c.regs.gpr[3] - 0x80650000) / 0x100)); });
  plant_call_counts(f, at::mnDiagram_UpdateScrollArrowVisibility,
                    {{at::TUL_JObjSetFlagsAll, 6}, {at::TUL_JObjClearFlagsAll, 4}});
  // Thirteen pointers from +0x08 end at +0x3B, just before the views at +0x3C.
  for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 0x08 + 4 * i, 0x80650000 + 0x100 * i);
  struct Case {
    u8 mode;
    u32 names;
    std::set<u32> unlocked;
    std::vector<std::string> flags;
  };
  // Joints 5 and 6 follow the column limit of seven and joints 4 and 3 the row limit of ten. Nine
  // names therefore show the first pair and hide the second, while eleven names or twelve fighters
  // show both.
  for (const Case& c : {Case{1, 4, {}, {"hide 5", "hide 6", "hide 4", "hide 3"}},
                        Case{0, 11, {}, {"show 5", "show 6", "show 4", "show 3"}},
                        Case{0, 9, {}, {"show 5", "show 6", "hide 4", "hide 3"}},
                        Case{1, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {"show 5", "show 6", "show 4", "show 3"}}}) {
    flags.clear();
    f.set_u8(kMode, c.mode);
    name_count = c.names;
    unlocked = c.unlocked;
    // The first case toggles into an empty list and leaves the cursor at 0xFFFF, which must not
    // carry over.
    f.set_u16(kCursor, 0);
    press(0x400);
    EXPECT_EQ(flags, c.flags) << int(c.mode) << " " << c.names;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_input_walks
