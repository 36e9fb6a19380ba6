// The name menu on the port fixture: entry from the main menu, the cursor
// moves and column scrolls, the grid's confirm and back, the deletion
// dialog's answer, the return from the keyboard, the panel's and the
// dialog's processes and the button ranges.
#include <gtest/gtest.h>

#include <vector>

#include "mn_name_fixture.h"

namespace korv::game::mn_name_menu {
namespace {

using namespace mn_name_fixture;

// Runs the name menu step by step by calling its entry, input and process functions directly, with
// no frame loop in between. Before a call a test sets the shared guest state that the function
// reads, such as the cursor, the name state, the buttons and the panel record, and afterwards it
// checks that state and the logged calls. The cursor is 0 to 23 on the grid and 24 to 26 on the
// buttons; the name state is 0 on the grid and 2 while the deletion dialog is up. Logged calls
// pile up, so tests with several steps clear them in between.
struct NameMenuScreen : ::testing::Test, NameMenu {
  // Gives the sound numbers in call order since the last clear_calls. In these tests 0 goes with
  // back, 1 with confirm, 2 with a move or scroll and 3 with a refusal.
  std::vector<u32> sounds() {
    std::vector<u32> s;
    for (const auto& c : f.calls_to(fn::Sound)) s.push_back(c.arg(3));
    return s;
  }
};

TEST_F(NameMenuScreen, EnteringSetsTheMenuStateAndLoadsTheSections) {
  // Stale values, all different from what entry must leave, so that an untouched field shows.
  f.set_u8(kCurMenu, 7);
  f.set_u16(kCursor, 3);
  f.set_u8(kNameState, 2);
  f.set_u32(kDialogText, 0x12345678);
  // The order starts reversed, so the ascending order checked below has to be written by the
  // entry.
  for (u32 i = 0; i < 120; ++i) f.set_u8(kDisplayOrder + i, u8(119 - i));
  f.set_u32(0x804D6BB8, 0x80576000);
  // The low two bits of this word are 2, which the new process carries in its bits 0x30 as 0x20.
  f.set_u32(0x804D783C, 0x0000FFFE);
  const u32 proc = call_r3(fn::Enter);
  EXPECT_EQ(u8_at(kPrevMenu), 7u);
  EXPECT_EQ(u8_at(kCurMenu), 18u);
  EXPECT_EQ(u16_at(kCursor), 24u);
  EXPECT_EQ(u8_at(kNameState), 0u);
  EXPECT_EQ(u32_at(kDialogText), 0u);
  for (u32 i = 0; i < 120; ++i) EXPECT_EQ(u8_at(kDisplayOrder + i), i);
  const auto loads = f.calls_to(fn::LoadSections);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arg(3), 0x80576000u);
  // From r4 on, the arguments alternate between the address to fill and the section name, so r10
  // holds the fourth address and its name is the first word on the stack.
  EXPECT_EQ(loads[0].arg(4), 0x804A06E0u);
  EXPECT_EQ(loads[0].arg(5), 0x803ED674u);
  EXPECT_EQ(loads[0].arg(10), 0x804A06ECu);
  EXPECT_FALSE(loads[0].float_args());
  // The rest of the list in the parameter words: from the fourth name on, 0 last.
  EXPECT_EQ(rt::read32(f.cpu(), loads[0].sp + 8), 0x803ED6D4u);
  // The 49 stack words are the fourth name and 24 more pairs. With the three pairs in registers
  // that makes 28 sections; word 48 is the last name and word 49 the closing 0.
  EXPECT_EQ(rt::read32(f.cpu(), loads[0].sp + 8 + 4 * 48), 0x803ED9E0u);
  EXPECT_EQ(rt::read32(f.cpu(), loads[0].sp + 8 + 4 * 49), 0u);
  EXPECT_EQ(loads[1].arg(4), 0x804D6C04u);
  EXPECT_EQ(loads[1].arg(5), 0x803EDA30u);
  EXPECT_EQ(loads[1].arg(6), 0x804D6C00u);
  EXPECT_EQ(loads[1].arg(7), 0x803EDA40u);
  EXPECT_EQ(loads[1].arg(8), 0u);
  // The input process with the scheduler's phase in bits 0x30.
  const auto procs = f.calls_to(fn::SetupProc);
  // The input process has to be the last one set up, as its handle is what the entry returns.
  ASSERT_FALSE(procs.empty());
  EXPECT_EQ(procs.back().arg(4), fn::InputProc);
  EXPECT_EQ(proc, kProcArea + (procs.back().arg(3) & 0xFFFF));
  EXPECT_EQ(u8_at(proc + 0x0D) & 0x30u, 0x20u);
  // The panel record as created on entry.
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 1u);
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 24u);
  EXPECT_EQ(u8_at(kMenuData + kMenuIdSeen), 18u);
  EXPECT_EQ(u32_at(kPanelGObjWord), kPanelGObj);
}

TEST_F(NameMenuScreen, CursorMovesWithinTheGridAndOverTheButtons) {
  set_names(10);  // two columns: no scrolling
  const struct {
    // Up and down wrap inside a column: 6 is the top of column 1 and goes up to 11. Left and right
    // move by six and stay put at the edge. The buttons run 24, 25, 26 downwards and wrap too, and
    // up wins when both bits are set.
    u32 buttons, item, to;
  } cases[] = {{0x1, 6, 11}, {0x2, 11, 6}, {0x1, 7, 6},   {0x2, 0, 1},   {0x8, 5, 11},  {0x8, 18, 18},
               {0x4, 6, 0},  {0x4, 2, 2},  {0x1, 24, 26}, {0x1, 26, 25}, {0x2, 26, 24}, {0x2, 25, 26},
               {0x4, 25, 25}, {0x3, 3, 2}};
  for (const auto& c : cases) {
    f.clear_calls();
    // The added 0x100 must not matter, as only the low byte is the item.
    EXPECT_EQ(call_r3(fn::MoveCursor, {c.buttons, 0x100 | c.item}), c.to) << c.buttons << " " << c.item;
    EXPECT_TRUE(f.calls_to(fn::Sound).empty());
  }
}

TEST_F(NameMenuScreen, ColumnsScrollAndWrapFromFiveColumnsOn) {
  // 25 names make five columns, one more than the grid shows, so scroll positions 0 to 4 exist and
  // wrap into each other.
  set_names(25);
  f.set_u8(kMenuData + kScrollColumn, 4);
  // The cursor keeps its cell while the columns move beneath it.
  EXPECT_EQ(call_r3(fn::MoveCursor, {0x8, 20}), 20u);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 0u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2}));
  EXPECT_EQ(call_r3(fn::MoveCursor, {0x4, 3}), 3u);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 4u);
  f.clear_calls();
  buttons = 0x80;
  f.call(fn::GridInput);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 0u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2}));
  // The buttons are a 64-bit value stored high word first, so the bits the menu uses are in the
  // second word.
  EXPECT_EQ(u32_at(kButtons), 0u);
  EXPECT_EQ(u32_at(kButtons + 4), 0x80u);
  // Four columns: refused without a sound.
  set_names(24);
  f.clear_calls();
  f.call(fn::GridInput);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 0u);
}

TEST_F(NameMenuScreen, ConfirmOnCellsAndButtons) {
  set_names(3);
  buttons = 0x10;
  f.set_u16(kCursor, 5);  // an empty cell
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{3}));
  EXPECT_EQ(u8_at(kNameState), 0u);
  EXPECT_EQ(u16_at(kInputLock), 5u);

  f.clear_calls();
  f.set_u16(kCursor, 1);
  // A leftover 1 is the answer that deletes; opening the dialog must put the choice back to 0.
  f.set_u8(kConfirmChoice, 1);
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(u8_at(kNameState), 2u);
  EXPECT_EQ(u8_at(kConfirmChoice), 0u);
  EXPECT_EQ(f.calls_to(fn::SetupProc).back().arg(4), fn::DialogProc);

  f.clear_calls();
  // The dialog opened above left the state at 2, so the grid's state is restored by hand.
  f.set_u8(kNameState, 0);
  f.set_u16(kCursor, 24);
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  const auto keyboard = f.calls_to(fn::OpenKeyboard);
  ASSERT_EQ(keyboard.size(), 1u);
  // Three names occupy slots 0 to 2, so the keyboard gets 3, the first empty slot.
  EXPECT_EQ(keyboard[0].arg(3), 3u);

  // With all 120 slots taken the same button is refused and no keyboard opens.
  set_names(120);
  f.clear_calls();
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{3}));
  EXPECT_TRUE(f.calls_to(fn::OpenKeyboard).empty());

  f.clear_calls();
  // Button 25 flips the sort flag, and the second press restores the plain slot order.
  f.set_u16(kCursor, 25);
  f.call(fn::GridInput);
  EXPECT_EQ(u8_at(kMenuData + kSortByName), 1u);
  f.call(fn::GridInput);
  EXPECT_EQ(u8_at(kMenuData + kSortByName), 0u);
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), p);
}

TEST_F(NameMenuScreen, BackFromACellGoesToTheGridButtonAndFromAButtonLeaves) {
  buttons = 0x20;
  f.set_u16(kCursor, 7);
  f.call(fn::GridInput);
  EXPECT_EQ(u16_at(kCursor), 26u);
  EXPECT_TRUE(f.calls_to(fn::SwitchMenu).empty());
  f.set_u8(kMenuForward, 1);
  // The same press again, now with the cursor on 26, leaves the menu and uses up the forward flag.
  f.call(fn::GridInput);
  const auto sw = f.calls_to(fn::SwitchMenu);
  ASSERT_EQ(sw.size(), 1u);
  EXPECT_EQ(sw[0].arg(3), 2u);
  EXPECT_EQ(sw[0].arg(4), 4u);
  EXPECT_EQ(sw[0].arg(5), 3u);
  EXPECT_EQ(u8_at(kMenuForward), 0u);
  EXPECT_EQ(sounds(), (std::vector<u32>{0, 0}));
}

TEST_F(NameMenuScreen, DeletingTheChosenName) {
  set_names(5);
  // Cell 1 stands for slot 1 here, so N1 goes and N2 to N4 move up, leaving slot 4 empty.
  f.set_u16(kCursor, 1);
  f.set_u8(kNameState, 2);
  f.set_u8(kConfirmChoice, 1);
  buttons = 0x10;
  f.call(fn::DialogInput);
  EXPECT_EQ(name(0), "N0");
  EXPECT_EQ(name(1), "N2");
  EXPECT_EQ(name(3), "N4");
  EXPECT_EQ(u8_at(text_of(4)), kEnd);
  EXPECT_EQ(u8_at(kNameState), 0u);
  const auto forget = f.calls_to(fn::ForgetDeletedSlot);
  ASSERT_EQ(forget.size(), 1u);
  EXPECT_EQ(forget[0].arg(3), 1u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));

  f.clear_calls();
  // Right toggles the choice instead of stopping at an end: the 1 left from the deletion becomes
  // 0, then 1 again.
  buttons = 0x8;
  f.call(fn::DialogInput);
  EXPECT_EQ(u8_at(kConfirmChoice), 0u);
  f.call(fn::DialogInput);
  EXPECT_EQ(u8_at(kConfirmChoice), 1u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 2}));
}

TEST_F(NameMenuScreen, ButtonRangesAndItemJoints) {
  const struct {
    u32 b, item, flag, range;
  } cases[] = {{25, 25, 1, 0x803ED5A4}, {25, 26, 1, 0x803ED598}, {24, 25, 0, 0x803ED580}, {26, 24, 0, 0x803ED568},
               {24, 24, 1, 0x803ED574}, {26, 26, 0, 0x803ED58C}};
  for (const auto& c : cases) {
    // Each range start is seeded with the low 12 bits of its own address, so the result tells
    // which range was read: 0x803ED568 gives 0x568, or 1384.
    f.set_f32(c.range, f32(c.range & 0xFFF));
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    call_r3(fn::ButtonStart, {c.b, c.item, c.flag});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.range & 0xFFF)) << c.b << " " << c.item;
  }
  f.cpu().regs.fpr[1] = {-2.0, -2.0};
  // Item 23 is a cell and has no range, so f1 must come back as it was.
  call_r3(fn::ButtonStart, {23, 25, 1});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -2.0);

  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 27}), kMenuData);
  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 24}), fixture_joint(7));
  // Cells are found by walking a list: the first child at 0x10 of joint 10 is item 0, and the link
  // at 8 leads on. Item 1 is therefore 0x80577100, and item 2 runs off the end and gives 0.
  f.set_u32(fixture_joint(10) + 0x10, 0x80577000);
  f.set_u32(0x80577000 + 8, 0x80577100);
  f.set_u32(0x80577100 + 8, 0);
  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 0x101}), 0x80577100u);
  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 2}), 0u);
}

TEST_F(NameMenuScreen, BackFromTheKeyboardBuildsTheGridThreeTimes) {
  set_names(30);
  f.set_u8(kNameState, 1);
  // The low byte of 0x203 becomes the scroll column, 3.
  call_r3(fn::BackFromKeyboard, {0x203});
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 3u);
  EXPECT_EQ(u8_at(kMenuData + kSortByName), 0u);
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 3u);
  EXPECT_EQ(u16_at(kCursor), 24u);
  EXPECT_EQ(u8_at(kNameState), 0u);
  // One joint is loaded once and 24 cells are loaded in each of the three builds.
  EXPECT_EQ(f.calls_to(fn::LoadJoint).size(), 1u + 3 * 24);
  // The last build shows columns 3, 4, 0 and 1: its first name is N18.
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 3u * 24);
  // Texts 48 to 71 belong to the third build. Column 3 starts at slot 3 x 6 = 18; 30 names end
  // with column 4, so the third shown column, at text 12, wraps to slot 0.
  EXPECT_EQ(subs[2 * 24].arg(4), text_of(18));
  EXPECT_EQ(subs[2 * 24 + 12].arg(4), text_of(0));
}

TEST_F(NameMenuScreen, DialogProcessOpensThenFollowsTheAnswerAndCloses) {
  constexpr u32 gobj = 0x80578000;
  f.set_u32(gobj + 0x28, 0x80578100);
  // The opening animation runs from 0 to 10, and the stub reports 10, so the first call already
  // reaches the end and creates the message.
  f.set_f32(0x803ED600, 0.0f);
  f.set_f32(0x803ED604, 10.0f);
  f.set_u8(kNameState, 2);
  f.stub(fn::StepJoint, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {10.0, 10.0}; });
  frame = 9.0;
  call_r3(fn::DialogProc, {gobj});
  const auto message = f.calls_to(fn::SetMessage);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].arg(4), 73u);
  EXPECT_EQ(u32_at(kDialogText), message[0].arg(3));

  f.clear_calls();
  frame = 10.0;
  // Choice 1 sets joint 6 to frame 1 and joint 7 to frame 0, which marks the chosen answer.
  f.set_u8(kConfirmChoice, 1);
  call_r3(fn::DialogProc, {gobj});
  const auto req = f.calls_to(fn::ReqAnimAll);
  ASSERT_EQ(req.size(), 2u);
  EXPECT_EQ(req[0].arg(3), fixture_joint(6));
  EXPECT_EQ(req[0].farg(1), 1.0);
  EXPECT_EQ(req[1].arg(3), fixture_joint(7));
  EXPECT_EQ(req[1].farg(1), 0.0);

  f.clear_calls();
  f.set_u8(kNameState, 0);
  // Kept before the call, because closing the dialog frees the text and zeroes this word.
  const u32 text = u32_at(kDialogText);
  call_r3(fn::DialogProc, {gobj});
  EXPECT_EQ(f.calls_to(fn::FreeText).at(0).arg(3), text);
  EXPECT_EQ(u32_at(kDialogText), 0u);
  EXPECT_EQ(f.calls_to(fn::GObjFree).at(0).arg(3), gobj);
}

TEST_F(NameMenuScreen, PanelProcessEndsItsEntryAndLeavesOnAMenuChange) {
  // Three fields of the panel's animation table: the entry ends at 20, and the exit runs from 3 to
  // 30.
  f.set_f32(0x803ED538 + 4, 20.0f);
  f.set_f32(0x803ED538 + 36, 3.0f);
  f.set_f32(0x803ED538 + 40, 30.0f);
  // The table at 0x803B8510 points to the six button ranges, 12 bytes apart, which get a start of
  // 0 and an end of 100.
  for (u32 k = 0; k < 6; ++k) {
    f.set_u32(0x803B8510 + 4 * k, 0x803ED568 + 12 * k);
    f.set_f32(0x803ED568 + 12 * k, 0.0f);
    f.set_f32(0x803ED568 + 12 * k + 4, 100.0f);
  }
  f.set_u8(kCurMenu, 18);
  f.set_u8(kMenuData + kMenuIdSeen, 18);
  f.set_u8(kMenuData + kAnimState, 1);
  f.set_u8(kMenuData + kCursorSeen, 24);
  f.set_u16(kCursor, 24);
  frame = 20.0;
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 0u);
  EXPECT_TRUE(f.calls_to(fn::GObjFree).empty());

  // The menu changed with the confirm bit: the exit range from its start.
  f.clear_calls();
  f.set_u8(kCurMenu, 19);
  // The confirm bit goes into the low word of the buttons, at offset 4.
  f.set_u32(kButtons + 4, 0x10);
  frame = 5.0;
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 4u);
  const auto req = f.calls_to(fn::ReqAnim);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].farg(1), 3.0);
  EXPECT_EQ(u8_at(kMenuData + kMenuIdSeen), 18u);
  // At the end of the exit range the process frees its own panel object.
  frame = 30.0;
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(f.calls_to(fn::GObjFree).at(0).arg(3), kPanelGObj);
}

TEST_F(NameMenuScreen, ScrollBarShownFromFiveColumnsWithItsThumbPlaced) {
  set_names(25);
  f.set_u8(kMenuData + kScrollColumn, 2);
  call_r3(fn::ScrollBar, {kMenuData});
  EXPECT_EQ(f.calls_to(fn::ClearFlagsAll).at(0).arg(3), fixture_joint(8));
  // 0x40E00000 is 7.0 as a single, compared by its bits so that a rounding difference would show.
  EXPECT_EQ(rt::read32(f.cpu(), fixture_joint(9) + 0x38), 0x40E00000u);  // 2 x 3.5
  // 24 names fit the four shown columns, so the bar's joint is hidden through its flags.
  set_names(24);
  call_r3(fn::ScrollBar, {kMenuData});
  EXPECT_EQ(f.calls_to(fn::SetFlagsAll).at(0).arg(3), fixture_joint(8));
}

}  // namespace
}  // namespace korv::game::mn_name_menu
