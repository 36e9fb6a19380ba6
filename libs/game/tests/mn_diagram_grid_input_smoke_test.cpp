// The records grid's input processes on the port fixture: cursor moves and
// scrolls over the display orders, the mode toggle with its cursor clamp,
// the popup's entries, leaving and switching screens, and the popup's back.
#include <gtest/gtest.h>

#include <set>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_input_smoke {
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
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjFree = 0x80390228;
}  // namespace at

// A global word points at the grid object, whose word at 0x2C points at the record. The input
// processes run on a separate object, kInput.
constexpr u32 kScreenGObj = 0x804D6C10;
// One halfword holds both coordinates, column in the high byte and row in the low one: 0x0203 is
// column 2, row 3. The two views are packed the same way.
constexpr u32 kCursor = 0x804A04F2;
constexpr u32 kFighterOrder = 0x804A0750;
constexpr u32 kNameOrder = 0x804A076C;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kData = 0x80600100;
constexpr u32 kInput = 0x80601000;
constexpr u32 kProc = 0x80602000;
constexpr u32 kPopup = 0x80603000;
constexpr u32 kRules = 0x80604000;
// Fighters and names each keep their own view, and the mode byte picks between them: 0 for
// fighters, 1 for names.
constexpr u32 kFighterView = kData + 0x3C, kNameView = kData + 0x3E, kMode = kData + 0x44;

// Feeds button words to the guest's input processes and inspects what they leave in memory and
// which stubs they call.
struct GridInput : ::testing::Test {
  testing::PortFixture f;
  u32 input = 0;
  std::set<u32> unlocked, names;
  // Separate from the names set, so a test can give a count without filling any slots, as the mode
  // toggle test does.
  u32 name_count = 0;

  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    for (const u32 a : {at::lbAudioAx_80024030, at::mn_80229894, at::mnDiagram_CreatePopup, at::mnDiagram_RefreshGrid,
                        at::mnDiagram_UpdateScrollArrowVisibility, at::mnDiagram2_Init, at::mnDiagram3_Init,
                        at::TUL_GObjProc_RemoveProc, at::TUL_GObjFree})
      f.stub(a);
    f.stub(at::mn_80229624, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    // The set's count is 0 or 1, which serves directly as the guest's boolean; the sentinel 25 is
    // simply not found.
    f.stub(at::mn_IsFighterUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked.count(c.regs.gpr[3]); });
    f.stub(at::GetNameText, [this](rt::Cpu& c) { c.regs.gpr[3] = names.count(c.regs.gpr[3]) ? 0x80700000 : 0; });
    f.stub(at::GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = name_count; });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // The numbers are not calls per run: the toggle test alone sees 25 calls of
    // mn_IsFighterUnlocked against the 10 here.
    plant_call_counts(f, at::mnDiagram_InputProc,
                      {{at::mn_80229624, 1},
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
                       {at::mnDiagram_RefreshGrid, 5}});
    plant_calls(f, at::mnDiagram_PopupInputProc,
                {at::mn_80229624, at::lbAudioAx_80024030, at::TUL_GObjProc_RemoveProc, at::TUL_GObj_SetupProc,
                 at::TUL_GObjFree});
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kData);
    // Both orders start as the identity, so a position equals its id unless a test overwrites
    // entries.
    for (u32 i = 0; i < 25; ++i) f.set_u8(kFighterOrder + i, u8(i));
    for (u32 i = 0; i < 120; ++i) f.set_u8(kNameOrder + i, u8(i));
  }
  // Runs one input process for one button word. Recorded calls are cleared first, but cursor, view
  // and mode carry over, so successive presses in a test build on each other. The guest must leave
  // the stack pointer as it found it.
  void press(u32 buttons, u32 gobj = kInput, u32 proc = at::mnDiagram_InputProc) {
    f.clear_calls();
    input = buttons;
    f.cpu().regs.gpr[3] = gobj;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(proc);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
  // Ids in the order played. The tests expect 2 for a move or scroll, 1 for confirming or
  // switching, 0 for going back and 3 for a refused toggle.
  std::vector<u32> sounds() const {
    std::vector<u32> ids;
    for (const auto& c : f.calls_to(at::lbAudioAx_80024030)) ids.push_back(c.arg(3));
    return ids;
  }
  u32 cursor() { return rt::read16(f.cpu(), kCursor); }
};

// The cursor moves inside the window of 7 columns and 10 rows; at its edge the view moves instead
// and the cursor stays. Only a scroll redraws the grid, and a press that changes nothing makes no
// sound.
TEST_F(GridInput, DirectionsMoveTheCursorOrScrollByOneValidPosition) {
  for (u32 id = 0; id < 8; ++id) unlocked.insert(id);  // eight fighters: columns can scroll, rows cannot
  struct Case {
    u32 buttons, cursor, view, new_cursor, new_view;
    bool sound, refresh;
  };
  for (const Case& c : {
           Case{0x02, 0x0002, 0x0000, 0x0003, 0x0000, true, false},  // down a row
           Case{0x02, 0x0007, 0x0000, 0x0007, 0x0000, false, false},  // last entry, no scroll with 8
           Case{0x01, 0x0000, 0x0000, 0x0000, 0x0000, false, false},  // top, 10 or fewer entries
           Case{0x01, 0x0003, 0x0000, 0x0002, 0x0000, true, false},
           Case{0x08, 0x0600, 0x0000, 0x0600, 0x0100, true, true},   // the seventh after 0 exists
           Case{0x08, 0x0600, 0x0100, 0x0600, 0x0100, false, false},  // only six after 1
           Case{0x04, 0x0000, 0x0100, 0x0000, 0x0000, true, true},
           Case{0x04, 0x0200, 0x0100, 0x0100, 0x0100, true, false},
           Case{0x05, 0x0203, 0x0000, 0x0202, 0x0000, true, false},  // up before left
       }) {
    // Cursor and view are both set for each case, because the press before may have changed
    // either.
    f.set_u16(kCursor, u16(c.cursor));
    f.set_u16(kFighterView, u16(c.view));
    press(c.buttons);
    EXPECT_EQ(cursor(), c.new_cursor) << std::hex << c.buttons << " " << c.cursor << " " << c.view;
    EXPECT_EQ(rt::read16(f.cpu(), kFighterView), c.new_view) << std::hex << c.buttons << " " << c.cursor;
    EXPECT_EQ(sounds(), c.sound ? std::vector<u32>{2} : std::vector<u32>{});
    const auto refresh = f.calls_to(at::mnDiagram_RefreshGrid);
    ASSERT_EQ(refresh.size(), c.refresh ? 1u : 0u);
    if (c.refresh) {
      EXPECT_EQ(refresh[0].arg(3), kGrid);
      // The redraw takes the row first and the column second, so view 0x0100 arrives as 0 and 1.
      EXPECT_EQ(refresh[0].arg(4), c.new_view & 0xFF);
      EXPECT_EQ(refresh[0].arg(5), c.new_view >> 8);
    }
  }
  // The button word is also stored in a global; 0x05 is left from the last case.
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A04FC), 0x05u);
}

TEST_F(GridInput, NamesScrollTestsThePositionsThemselves) {
  // Eleven names; the order puts slot 40 first, so position 0 holds no name
  // itself while the window tests its entry.
  f.set_u8(kMode, 1);
  name_count = 11;
  // Fills slots 1 to 11 and leaves slot 0 empty.
  for (u32 p = 0; p < 11; ++p) names.insert(p + 1);
  // Position 0 now leads to slot 1, which has a name, while slot 0 has none. Testing the position
  // and testing its entry therefore give different answers.
  f.set_u8(kNameOrder + 0, 1);
  // Row 9 is the last visible one, so moving down has to scroll.
  f.set_u16(kCursor, 0x0009);
  f.set_u16(kNameView, 0x0000);
  press(0x02);
  // next position after 0 is 1 (slot 1 holds a name); the tenth entry after
  // position 0 is the order's entry at 10.
  EXPECT_EQ(rt::read16(f.cpu(), kNameView), 0x0001u);
  EXPECT_EQ(cursor(), 0x0009u);
  ASSERT_EQ(f.calls_to(at::mnDiagram_RefreshGrid).size(), 1u);
  // The view's row is still 1 from the press before. With the cursor on the top row, moving up
  // would have to scroll back to position 0.
  f.set_u16(kCursor, 0x0000);
  press(0x01);
  // Position 0 itself holds no name: up finds nothing before 1.
  EXPECT_EQ(rt::read16(f.cpu(), kNameView), 0x0001u);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(GridInput, ModeToggleClampsTheCursorToTheNewCount) {
  // There are no names yet, so switching to them is refused: sound 3 and the mode stays 0.
  press(0x400);
  EXPECT_EQ(sounds(), std::vector<u32>{3});
  EXPECT_EQ(rt::read8(f.cpu(), kMode), 0u);

  name_count = 3;
  // With three names the last index is 2, so column 4 and row 5 are both cut to 2. The view is
  // stored apart from the cursor and is passed on as row 2, column 1.
  f.set_u16(kCursor, 0x0405);
  f.set_u16(kNameView, 0x0102);
  press(0x800);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  EXPECT_EQ(rt::read8(f.cpu(), kMode), 1u);
  EXPECT_EQ(cursor(), 0x0202u);
  const auto arrows = f.calls_to(at::mnDiagram_UpdateScrollArrowVisibility);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].arg(3), kGrid);
  EXPECT_EQ(arrows[0].arg(4), 3u);
  const auto refresh = f.calls_to(at::mnDiagram_RefreshGrid);
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(refresh[0].arg(4), 2u);
  EXPECT_EQ(refresh[0].arg(5), 1u);

  // Back to fighters with none unlocked: row and column both become 0xFF.
  press(0x400);
  EXPECT_EQ(rt::read8(f.cpu(), kMode), 0u);
  // The clamp target is the count minus one. With a count of 0 this wraps to 0xFF in each byte;
  // unlike the switch to names, this switch is not refused.
  EXPECT_EQ(cursor(), 0xFFFFu);
  EXPECT_EQ(f.calls_to(at::mn_IsFighterUnlocked).size(), 25u);
}

TEST_F(GridInput, ConfirmOpensThePopupForTheEntriesUnderTheCursor) {
  f.set_u8(kMode, 1);
  for (const u32 slot : {5u, 9u, 2u}) names.insert(slot);
  // Row 1 is slot 9 and column 0 is slot 5. The popup receives the row's entry first, then the
  // column's, then the mode.
  f.set_bytes(kNameOrder, {5, 9, 2});
  f.set_u16(kCursor, 0x0001);
  f.set_u16(kNameView, 0x0000);
  f.set_u32(0x804D783C, 1);
  // Of the two bits set here, 0x20 must be cleared and 0x10 kept, so the byte is updated and not
  // overwritten as a whole.
  f.set_u8(kProc + 0x0D, 0x30);
  f.set_u32(0x804D7838, 0x80605000);
  // Confirm is pressed together with back and up and wins: one sound, one popup, no leaving.
  press(0x10 | 0x20 | 0x01);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  ASSERT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc)[0].arg(3), 0x80605000u);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kInput);
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_PopupInputProc);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 0x0D), 0x10u);
  auto popup = f.calls_to(at::mnDiagram_CreatePopup);
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_EQ(popup[0].arg(3), 9u);
  EXPECT_EQ(popup[0].arg(4), 5u);
  EXPECT_EQ(popup[0].arg(5), 1u);

  // Fighters past the last unlocked one: the sentinel goes to the popup.
  f.set_u8(kMode, 0);
  unlocked = {0, 1};
  // Column 1, row 5 with two fighters: the column finds fighter 1, while five steps from position
  // 0 run out and give 25.
  f.set_u16(kCursor, 0x0105);
  press(0x10);
  popup = f.calls_to(at::mnDiagram_CreatePopup);
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_EQ(popup[0].arg(3), 25u);
  EXPECT_EQ(popup[0].arg(4), 1u);
  EXPECT_EQ(popup[0].arg(5), 0u);
}

TEST_F(GridInput, BackAndScreenSwitchesSaveTheViewIntoTheRules) {
  // Four distinct bytes covering the fighter view and the name view. They must arrive in the same
  // order at offsets 14 to 17 of the rules, with the mode at 13.
  f.set_bytes(kFighterView, {0x11, 0x12, 0x13, 0x14});
  f.set_u8(kMode, 1);
  f.set_u8(0x804A0501, 7);
  press(0x20);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  EXPECT_EQ(rt::read8(f.cpu(), 0x804A0501), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), kRules + 14 + i), 0x11u + i);
  EXPECT_EQ(rt::read8(f.cpu(), kRules + 13), 1u);
  // The rules are fetched five times, matching the five bytes saved.
  EXPECT_EQ(f.calls_to(at::gmMainLib_GetGameRules).size(), 5u);
  const auto leave = f.calls_to(at::mn_80229894);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].arg(3), 28u);
  EXPECT_EQ(leave[0].arg(4), 0u);
  EXPECT_EQ(leave[0].arg(5), 3u);

  struct Case {
    u32 buttons, init;
  };
  // 0x40 is tested before 0x80, so pressing both opens the same screen as 0x40 alone.
  for (const Case& c : {Case{0x40, at::mnDiagram3_Init}, Case{0xC0, at::mnDiagram3_Init}, Case{0x80, at::mnDiagram2_Init}}) {
    // Cleared before each press so that the 1 found afterwards was written by this press.
    f.set_u8(kRules + 13, 0);
    press(c.buttons);
    EXPECT_EQ(sounds(), std::vector<u32>{1});
    EXPECT_EQ(rt::read8(f.cpu(), kRules + 13), 1u);
    ASSERT_EQ(f.calls_to(at::TUL_GObjFree).size(), 1u);
    // The object being freed is the one whose process is running, not the grid.
    EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), kInput);
    ASSERT_EQ(f.calls_to(c.init).size(), 1u) << std::hex << c.buttons;
    EXPECT_EQ(f.calls_to(at::mnDiagram3_Init).size() + f.calls_to(at::mnDiagram2_Init).size(), 1u);
    if (c.init == at::mnDiagram3_Init) {
      EXPECT_EQ(f.calls_to(c.init)[0].arg(3), 0u);
    }
  }
}

TEST_F(GridInput, ThePopupWaitsForBackAndHandsControlBack) {
  f.set_u32(kData + 0x40, kPopup);
  // The other five low buttons together neither close the popup nor stop the button word from
  // being stored.
  press(0x1F, kInput, at::mnDiagram_PopupInputProc);
  EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A04FC), 0x1Fu);
  press(0x20, kInput, at::mnDiagram_PopupInputProc);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kInput);
  // Closing installs the grid's input process on the same object, the reverse of what confirming
  // does.
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_InputProc);
  ASSERT_EQ(f.calls_to(at::TUL_GObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), kPopup);
  // The record's pointer is cleared along with the free, so it does not go on naming a freed
  // object.
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x40), 0u);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_input_smoke
