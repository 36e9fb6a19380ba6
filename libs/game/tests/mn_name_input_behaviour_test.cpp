// The name menu's input as the player meets it: which input wins when
// several are held, what each button's confirm starts and refuses, the cell
// under the cursor once the columns wrap, the deletion dialog's answers and
// the scroll resets after a deletion, the cursor moves at the grid's edges,
// the scroll bar's thumb in single precision and the joint setters' store
// and dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "mn_name_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::mn_name_input_behaviour {
namespace {

using namespace mn_name_fixture;

struct AssertStop {};

// Start frames of the six button ranges, each its own value.
constexpr u32 kRanges[] = {0x803ED568, 0x803ED574, 0x803ED580, 0x803ED58C, 0x803ED598, 0x803ED5A4};

struct NameMenuInput : ::testing::Test, NameMenu {
  NameMenuInput() {
    for (u32 k = 0; k < 6; ++k) f.set_f32(kRanges[k], f32(k + 1));
  }
  std::vector<u32> sounds() {
    std::vector<u32> s;
    for (const auto& c : f.calls_to(fn::Sound)) s.push_back(c.arg(3));
    return s;
  }
  // (joint, frame) of each whole-tree frame request.
  std::vector<std::pair<u32, f64>> requests() {
    std::vector<std::pair<u32, f64>> r;
    for (const auto& c : f.calls_to(fn::ReqAnimAll)) r.push_back({c.arg(3), c.farg(1)});
    return r;
  }
  u32 grid_builds() { return u32(f.calls_to(fn::LoadJoint).size()) / 24; }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }
  void grid(u32 names, u8 scroll, u16 cursor) {
    set_names(names);
    f.set_u8(kMenuData + kScrollColumn, scroll);
    f.set_u16(kCursor, cursor);
    f.set_u16(kInputLock, 0);
    f.clear_calls();
  }
};

TEST_F(NameMenuInput, TheFirstMatchingInputWins) {
  const struct {
    u32 buttons;
    u16 cursor;
    u32 names;
    u8 scroll;
    std::vector<u32> sounds;
    u32 cursor_after, scroll_after, lock, sort_after;
  } cases[] = {
      {0x30, 3, 5, 0, {0}, 26, 0, 5, 0},     // back before confirm
      {0x21, 3, 5, 0, {0}, 26, 0, 5, 0},     // back before a direction
      {0x90, 25, 30, 2, {1}, 25, 0, 5, 1},   // confirm before a column change
      {0x18, 25, 30, 2, {1}, 25, 0, 5, 1},   // confirm before a direction
      {0xC1, 3, 30, 2, {2}, 3, 1, 0, 0},     // previous column before next, before up
      {0x82, 3, 30, 4, {2}, 3, 0, 0, 0},     // next column wraps; down not taken
      {0x00, 3, 30, 2, {}, 3, 2, 0, 0},
      {0x10, 27, 30, 2, {}, 27, 2, 5, 0},    // confirm on no item: only the lock-out
  };
  for (const auto& c : cases) {
    grid(c.names, c.scroll, c.cursor);
    f.set_u8(kMenuData + kSortByName, 0);
    f.set_u32(kButtons, 0xFFFFFFFF);
    buttons = c.buttons;
    f.call(fn::GridInput);
    const std::string where = std::to_string(c.buttons) + " on " + std::to_string(c.cursor);
    EXPECT_EQ(sounds(), c.sounds) << where;
    EXPECT_EQ(u16_at(kCursor), c.cursor_after) << where;
    EXPECT_EQ(u8_at(kMenuData + kScrollColumn), c.scroll_after) << where;
    EXPECT_EQ(u16_at(kInputLock), c.lock) << where;
    EXPECT_EQ(u8_at(kMenuData + kSortByName), c.sort_after) << where;
    EXPECT_EQ(u32_at(kButtons), 0u) << where;  // the high word of the 64-bit store
    EXPECT_EQ(u32_at(kButtons + 4), c.buttons) << where;
  }
}

TEST_F(NameMenuInput, ConfirmOnTheButtonsActsOrRefuses) {
  // Button 26 with names: into the grid's first cell, the buttons started on
  // their chosen-item ranges.
  grid(3, 0, 26);
  buttons = 0x10;
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(u16_at(kCursor), 0u);
  EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{
                            {fixture_joint(7), 5.0}, {fixture_joint(4), 5.0}, {fixture_joint(5), 6.0},
                            {fixture_joint(3), 5.0}}));
  // Buttons 26 and 25 with no names: refused, nothing else changes.
  for (const u16 button : {u16(26), u16(25)}) {
    grid(0, 0, button);
    f.call(fn::GridInput);
    EXPECT_EQ(sounds(), (std::vector<u32>{3})) << button;
    EXPECT_EQ(u16_at(kCursor), button);
    EXPECT_EQ(u16_at(kInputLock), 5u);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(u8_at(kMenuData + kSortByName), 0u);
  }
  // Button 25: sorts by name from the first column and rebuilds the grid.
  grid(12, 1, 25);
  set_name(0, "ZZ");
  f.set_u8(kMenuData + kSortByName, 0);
  f.call(fn::GridInput);
  EXPECT_EQ(u8_at(kMenuData + kSortByName), 1u);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 0u);
  EXPECT_EQ(u8_at(kDisplayOrder + 0), 1u);  // "N1" first, "ZZ" after the other names
  EXPECT_EQ(u8_at(kDisplayOrder + 11), 0u);
  EXPECT_EQ(grid_builds(), 1u);
}

TEST_F(NameMenuInput, NewNameButtonOpensTheKeyboardUnlessTheListIsFull) {
  // 119 names with a gap: both counts test every slot.
  grid(120, 0, 24);
  f.set_u8(text_of(60), kEnd);
  f.set_u32(kMenuData + kLabelText, 0x805C7700);
  f.set_u32(kMenuData + kNamesText, 0x805C7800);
  buttons = 0x10;
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  const auto keyboard = f.calls_to(fn::OpenKeyboard);
  ASSERT_EQ(keyboard.size(), 1u);
  EXPECT_EQ(keyboard[0].arg(3), 119u);
  // The grid emptied and the bar hidden, no new grid; the buttons on the
  // range of choosing button 24; the label freed but its word kept.
  EXPECT_EQ(grid_builds(), 0u);
  EXPECT_EQ(u32_at(kMenuData + kNamesText), 0u);
  const auto hidden = f.calls_to(fn::SetFlagsAll);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].arg(3), fixture_joint(8));
  EXPECT_EQ(hidden[0].arg(4), 0x10u);
  EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{
                            {fixture_joint(7), 2.0}, {fixture_joint(4), 2.0}, {fixture_joint(5), 2.0},
                            {fixture_joint(3), 2.0}}));
  std::vector<u32> freed;
  for (const auto& c : f.calls_to(fn::FreeText)) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, (std::vector<u32>{0x805C7800, 0x805C7700}));
  EXPECT_EQ(u32_at(kMenuData + kLabelText), 0x805C7700u);

  grid(120, 0, 24);
  f.call(fn::GridInput);
  EXPECT_EQ(sounds(), (std::vector<u32>{3}));
  EXPECT_TRUE(f.calls_to(fn::OpenKeyboard).empty());
  EXPECT_TRUE(requests().empty());
}

TEST_F(NameMenuInput, ConfirmedCellShowsTheSlotOfItsWrappedColumn) {
  const struct {
    u32 names;
    u8 scroll;
    u16 cursor;
    u32 position;  // the display position the cell shows
  } cases[] = {
      {30, 4, 7, 1},    // column 1 + 4 = 5 wraps to 0
      {30, 3, 13, 1},   // column 2 + 3 = 5 wraps to 0
      {30, 2, 19, 1},   // column 3 + 2 = 5 wraps to 0
      {20, 1, 7, 13},   // four columns: no wrap even past the last one
      {36, 4, 0, 24},   // six columns: column 4 is still in range
  };
  for (const auto& c : cases) {
    const u32 position = c.position;
    for (const bool shown_valid : {true, false}) {
      grid(c.names, c.scroll, c.cursor);
      for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(100 + p % 20));  // empty slots
      f.set_u8(kDisplayOrder + position, u8(shown_valid ? 2 : 110));
      f.set_u8(kNameState, 0);
      f.set_u8(kConfirmChoice, 1);
      buttons = 0x10;
      f.call(fn::GridInput);
      const std::string where = std::to_string(c.cursor) + " at " + std::to_string(c.scroll);
      EXPECT_EQ(sounds(), (std::vector<u32>{shown_valid ? 1u : 3u})) << where;
      EXPECT_EQ(u8_at(kNameState), shown_valid ? 2u : 0u) << where;
      EXPECT_EQ(u8_at(kConfirmChoice), shown_valid ? 0u : 1u) << where;
      EXPECT_EQ(f.calls_to(fn::GObjCreate).size(), shown_valid ? 1u : 0u) << where;
    }
  }
}

TEST_F(NameMenuInput, ColumnKeysStepAndWrapFromFiveColumns) {
  const struct {
    u32 names, buttons;
    u8 scroll;
    u32 after;
    bool moves;
  } cases[] = {
      {25, 0x40, 0, 4, true}, {25, 0x40, 2, 1, true}, {25, 0x80, 3, 4, true}, {25, 0x80, 4, 0, true},
      {120, 0x40, 0, 19, true}, {120, 0x80, 18, 19, true}, {24, 0x40, 0, 0, false}, {24, 0x80, 2, 2, false},
      {0, 0x80, 0, 0, false},
  };
  for (const auto& c : cases) {
    grid(c.names, c.scroll, 3);
    buttons = c.buttons;
    f.call(fn::GridInput);
    const std::string where = std::to_string(c.names) + "/" + std::to_string(c.buttons) + "/" + std::to_string(c.scroll);
    EXPECT_EQ(u8_at(kMenuData + kScrollColumn), c.after) << where;
    EXPECT_EQ(sounds(), c.moves ? std::vector<u32>{2} : std::vector<u32>{}) << where;
    EXPECT_EQ(grid_builds(), c.moves ? 1u : 0u) << where;
    EXPECT_EQ(u16_at(kCursor), 3u) << where;
  }
}

TEST_F(NameMenuInput, DirectionsMoveTheCursorThroughTheCursorMove) {
  const struct {
    u32 names, buttons;
    u8 scroll;
    u16 cursor;
    u32 cursor_after, scroll_after;
    std::vector<u32> sounds;
  } cases[] = {
      {10, 0x1, 0, 0x0106, 11, 0, {2}},  // the low byte is the item; the high byte is cleared
      {10, 0x4, 0, 24, 24, 0, {}},       // no move on a button: no sound
      {10, 0x8, 0, 20, 20, 0, {}},       // the last column without scrolling
      {25, 0x8, 0, 20, 20, 1, {2}},      // the edge scroll's own sound only
      {25, 0x4, 0, 2, 2, 4, {2}},
      {10, 0x2, 0, 26, 24, 0, {2}},
  };
  for (const auto& c : cases) {
    grid(c.names, c.scroll, c.cursor);
    buttons = c.buttons;
    f.call(fn::GridInput);
    const std::string where = std::to_string(c.buttons) + " on " + std::to_string(c.cursor);
    EXPECT_EQ(u16_at(kCursor), c.cursor_after) << where;
    EXPECT_EQ(u8_at(kMenuData + kScrollColumn), c.scroll_after) << where;
    EXPECT_EQ(sounds(), c.sounds) << where;
  }
}

TEST_F(NameMenuInput, CursorMoveAtTheGridEdgesAndItsByteResult) {
  const struct {
    u32 names, buttons, item;
    u8 scroll;
    u32 result, scroll_after;
    bool scrolls;
  } cases[] = {
      {25, 0x8, 21, 1, 21, 2, true},
      {25, 0x8, 18, 4, 18, 0, true},
      {25, 0x4, 4, 0, 4, 4, true},
      {25, 0x4, 5, 3, 5, 2, true},
      {24, 0x8, 21, 0, 21, 0, false},
      {24, 0x4, 0, 0, 0, 0, false},
      {10, 0x9, 0, 0, 5, 0, false},               // up before right
      {10, 0xC, 10, 0, 16, 0, false},             // right before left
      {10, 0x10, 7, 0, 7, 0, false},              // no direction
      {10, 0x1, 0xFFFFFF18, 0, 26, 0, false},     // a button item in the low byte
      {10, 0x2, 0xFFFFFF1A, 0, 24, 0, false},
      {10, 0xFFFFFF02, 0x0205, 0, 0, 0, false},   // row 5 down wraps to row 0
  };
  for (const auto& c : cases) {
    grid(c.names, c.scroll, 0);
    const std::string where = std::to_string(c.buttons) + " on " + std::to_string(c.item & 0xFF);
    EXPECT_EQ(call_r3(fn::MoveCursor, {c.buttons, c.item}), c.result) << where;
    EXPECT_EQ(u8_at(kMenuData + kScrollColumn), c.scroll_after) << where;
    EXPECT_EQ(sounds(), c.scrolls ? std::vector<u32>{2} : std::vector<u32>{}) << where;
    EXPECT_EQ(grid_builds(), c.scrolls ? 1u : 0u) << where;
  }
}

TEST_F(NameMenuInput, DeletionEmptiesTheShownSlotAndResetsTheScroll) {
  const struct {
    u32 names;
    u8 scroll;
    u16 cursor;
    u32 slot, scroll_after;
  } cases[] = {
      {25, 4, 0, 24, 0},  // the only name of the last column: fewer columns than the scroll
      {25, 2, 0, 12, 0},  // four columns left after the deletion
      {30, 4, 7, 1, 4},   // the cell wraps to position 1; five columns stay
      {31, 5, 0, 30, 0},  // six columns become five: scroll 5 is past them
  };
  for (const auto& c : cases) {
    grid(c.names, c.scroll, c.cursor);
    for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(p));
    f.set_u8(kMenuData + kSortByName, 0);
    f.set_u8(kNameState, 2);
    f.set_u8(kConfirmChoice, 1);
    buttons = 0x10;
    f.call(fn::DialogInput);
    const std::string where = std::to_string(c.names) + " at " + std::to_string(c.scroll);
    for (u32 s = 0; s < c.names - 1; ++s)
      ASSERT_EQ(name(s), "N" + std::to_string(s < c.slot ? s : s + 1)) << where << " slot " << s;
    EXPECT_EQ(u8_at(text_of(c.names - 1)), kEnd) << where;
    EXPECT_EQ(u8_at(record_of(c.names - 1) + 417), 1u) << where;  // the emptied record, moved last
    EXPECT_EQ(f.calls_to(fn::InitNameRecord).at(0).arg(3), c.slot) << where;
    EXPECT_EQ(f.calls_to(fn::ForgetDeletedSlot).at(0).arg(3), c.slot) << where;
    EXPECT_EQ(u8_at(kMenuData + kScrollColumn), c.scroll_after) << where;
    EXPECT_EQ(sounds(), (std::vector<u32>{1})) << where;
    EXPECT_EQ(u16_at(kInputLock), 5u) << where;
    EXPECT_EQ(u8_at(kNameState), 0u) << where;
    EXPECT_EQ(u16_at(kCursor), c.cursor) << where;
    EXPECT_EQ(grid_builds(), 1u) << where;
  }
}

TEST_F(NameMenuInput, DeletionReSortsByTheMenusMode) {
  grid(8, 0, 2);
  for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(119 - p));
  f.set_u8(kMenuData + kSortByName, 0);
  f.set_u8(kConfirmChoice, 1);
  f.set_u8(kNameState, 2);
  f.set_u8(kDisplayOrder + 2, 5);  // the cell shows slot 5
  buttons = 0x10;
  f.call(fn::DialogInput);
  EXPECT_EQ(f.calls_to(fn::InitNameRecord).at(0).arg(3), 5u);
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), p);
  EXPECT_EQ(name(5), "N6");
}

TEST_F(NameMenuInput, DialogAnswersWithoutDeleting) {
  const struct {
    u32 buttons;
    u8 choice;
    std::vector<u32> sounds;
    u32 state_after, choice_after, lock;
  } cases[] = {
      {0x10, 0, {0}, 0, 0, 5},     // confirm on "no"
      {0x20, 1, {0}, 0, 1, 5},     // back, even on "yes"
      {0x04, 0, {2}, 2, 1, 0},
      {0x08, 0x80, {2}, 2, 0, 0},  // any nonzero answer toggles to no
      {0x0C, 1, {2}, 2, 0, 0},
      {0x03, 1, {}, 2, 1, 0},      // up and down do nothing
      {0xC0, 1, {}, 2, 1, 0},
  };
  for (const auto& c : cases) {
    grid(6, 0, 1);
    f.set_u8(kNameState, 2);
    f.set_u8(kConfirmChoice, c.choice);
    buttons = c.buttons;
    f.call(fn::DialogInput);
    const std::string where = std::to_string(c.buttons) + "/" + std::to_string(c.choice);
    EXPECT_EQ(sounds(), c.sounds) << where;
    EXPECT_EQ(u8_at(kNameState), c.state_after) << where;
    EXPECT_EQ(u8_at(kConfirmChoice), c.choice_after) << where;
    EXPECT_EQ(u16_at(kInputLock), c.lock) << where;
    EXPECT_EQ(name(1), "N1") << where;
    EXPECT_TRUE(f.calls_to(fn::InitNameRecord).empty()) << where;
    EXPECT_EQ(u32_at(kButtons + 4), c.buttons) << where;
  }
  // Confirm and back together: the confirm is taken and deletes.
  grid(6, 0, 1);
  f.set_u8(kNameState, 2);
  f.set_u8(kConfirmChoice, 1);
  buttons = 0x30;
  f.call(fn::DialogInput);
  EXPECT_EQ(name(1), "N2");
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
}

TEST_F(NameMenuInput, ScrollBarThumbIsComputedInSinglePrecision) {
  const struct {
    u32 names;
    u8 scroll;
  } cases[] = {{40, 5}, {42, 6}, {25, 4}, {61, 7}, {120, 19}, {120, 0xFF}};
  for (const auto& c : cases) {
    grid(c.names, c.scroll, 0);
    f.set_u32(fixture_joint(9) + 0x38, 0x7F7F7F7F);
    call_r3(fn::ScrollBar, {kMenuData});
    const u32 cols = (c.names + 5) / 6;
    const f32 expect = f32(c.scroll) * (14.0f / (f32(cols) - 1.0f));
    EXPECT_EQ(u32_at(fixture_joint(9) + 0x38), std::bit_cast<u32>(expect)) << c.names << " " << u32(c.scroll);
    EXPECT_EQ(f.calls_to(fn::ClearFlagsAll).at(0).arg(3), fixture_joint(8));
    EXPECT_EQ(f.calls_to(fn::MarkDirty).at(0).arg(3), fixture_joint(9));
    EXPECT_TRUE(f.calls_to(fn::SetFlagsAll).empty());
  }
  // Hidden with four columns or fewer; the thumb left alone.
  for (const u32 names : {0u, 1u, 24u}) {
    grid(names, 2, 0);
    f.set_u32(fixture_joint(9) + 0x38, 0x7F7F7F7F);
    call_r3(fn::ScrollBar, {kMenuData});
    EXPECT_EQ(u32_at(fixture_joint(9) + 0x38), 0x7F7F7F7Fu) << names;
    EXPECT_EQ(f.calls_to(fn::SetFlagsAll).at(0).arg(4), 0x10u) << names;
    EXPECT_TRUE(f.calls_to(fn::ClearFlagsAll).empty()) << names;
  }
}

TEST_F(NameMenuInput, JointSettersStoreASingleAndMarkTheMatrixByTheFlags) {
  const struct {
    u32 flags;
    bool marks;
  } cases[] = {{0, true},           {0x02000000, false}, {0x40, false},       {0x00800040, true},
               {0x00800000, true},  {0x02800040, false}, {0xFDBFFFBF, true}};
  constexpr u32 joint = 0x80579000;
  for (const auto& c : cases) {
    for (const auto& [setter, offset] : {std::pair{fn::SetX, 0x38u}, std::pair{fn::SetY, 0x3Cu}}) {
      f.set_u32(joint + 0x14, c.flags);
      f.clear_calls();
      f.cpu().regs.gpr[3] = joint;
      f.cpu().regs.fpr[1] = {0.1, 0.1};
      f.call(setter);
      // What the guest's single-precision store writes of the double.
      EXPECT_EQ(u32_at(joint + offset), ppc::stfs_bits(0.1)) << std::hex << c.flags;
      const auto marks = f.calls_to(fn::MarkDirty);
      EXPECT_EQ(marks.size(), c.marks ? 1u : 0u) << std::hex << c.flags << " " << offset;
      if (!marks.empty()) {
        EXPECT_EQ(marks[0].arg(3), joint);
      }
      EXPECT_TRUE(f.calls_to(fn::Assert).empty());
    }
  }
}

TEST_F(NameMenuInput, BackFromAButtonFreesEveryTextBeforeLeaving) {
  grid(5, 0, 25);
  f.set_u8(kMenuForward, 1);
  buttons = 0x20;
  f.call(fn::GridInput);
  EXPECT_EQ(u8_at(kMenuForward), 0u);
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == fn::FreeAllTexts || c.target == fn::SwitchMenu) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{fn::FreeAllTexts, fn::SwitchMenu}));
  EXPECT_EQ(u16_at(kCursor), 25u);
  EXPECT_TRUE(f.calls_to(fn::ReqAnimAll).empty());  // no button restarted
}

TEST_F(NameMenuInput, JointSettersAssertOnANullJoint) {
  f.stub(fn::Assert, [](rt::Cpu&) { throw AssertStop{}; });
  for (const auto& [setter, line] : {std::pair{fn::SetX, 932u}, std::pair{fn::SetY, 947u}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    EXPECT_THROW(f.call(setter), AssertStop);
    const auto asserts = f.calls_to(fn::Assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D4BF4u);
    EXPECT_EQ(asserts[0].arg(4), line);
    EXPECT_EQ(asserts[0].arg(5), 0x804D4BFCu);
  }
}

}  // namespace
}  // namespace korv::game::mn_name_input_behaviour
