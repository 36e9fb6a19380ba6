// Records screen 2 on the port fixture: entering it, its per-frame process
// and closing, the input cases in their order, the arrows, and the rows with
// their wrap, unit texts, caps and fighter icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_screen_smoke {
namespace {

using namespace mn_diagram2_fixture;  // NOLINT: the fixture's names

// Adds helpers for setting what the screen shows and for reading back which rows it built.
struct Diagram2Screen : ::testing::Test, Diagram2Fixture {
  // Writes the view straight into the screen's record. The first row is a halfword and the others
  // are bytes, with the fighter position stored just before the name position.
  void set_view(u32 owner, u32 first_row, u32 name_index, u32 fighter_index) {
    f.set_u8(kRecord + 0x48, u8(owner));
    f.set_u16(kRecord + 0x44, u16(first_row));
    f.set_u8(kRecord + 0x47, u8(name_index));
    f.set_u8(kRecord + 0x46, u8(fighter_index));
  }
  // The kinds the rows were built with, in order.
  std::vector<u32> row_kinds() {
    std::vector<u32> out;
    // Each row's label has the id 0x200 plus its kind. The range keeps the 24 label ids and leaves
    // out unit texts, which use 0x300 plus the kind or 127.
    for (const auto& c : f.calls_to(kSetTextId))
      if (c.arg(4) >= 0x200 && c.arg(4) < 0x218) out.push_back(c.arg(4) - 0x200);
    return out;
  }
};

// Enters the screen with stale data in place and checks that the view is reset, the rows and
// header are built and both processes are set up.
TEST_F(Diagram2Screen, InitBuildsTheScreenForTheRememberedOwner) {
  f.set_u8(kRules + 13, 1);
  f.set_u8(kMenuState, 30);
  f.set_u16(kMenuState + 2, 9);
  f.set_u32(0x804D783C, 3);  // the run phase
  // Fills the record up to and including the header word with junk, so the zeros expected below
  // must have been written by the init itself.
  for (u32 i = 0; i < 200; ++i) f.set_u8(kRecord + i, 0xEE);
  run(kInit);
  // The init sets this state byte to 1, the value with which kThink leaves the screen running.
  EXPECT_EQ(byte(kMenuState + 0x10), 1u);
  EXPECT_EQ(half(kMenuState + 2), 0u);
  EXPECT_EQ(byte(kRecord + 0), 30u);
  EXPECT_EQ(half(kRecord + 2), 0u);
  EXPECT_EQ(byte(kRecord + 4), 1u);
  EXPECT_EQ(half(kRecord + 0x44), 0u);
  EXPECT_EQ(byte(kRecord + 0x48), 1u);
  // The record keeps fifteen joint pointers from +8 on. The rows, header, marks and arrows find
  // their joints through this table.
  for (u32 i = 0; i < 15; ++i) EXPECT_EQ(word(kRecord + 8 + 4 * i), joint_at(i)) << i;
  EXPECT_EQ(word(kScreenGObjWord), kScreenGObj);
  const auto rows = f.calls_to(kCreateText);
  // Not an exact count, because kinds with a unit create a second text through the same call.
  ASSERT_GE(rows.size(), 10u);
  const std::vector<u32> want = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(row_kinds(), want);
  // Names shown: the fighter mark hidden, the name mark shown.
  EXPECT_EQ(first_args(kSetFlagsAll).at(0), joint_at(3));
  EXPECT_EQ(first_args(kClearFlagsAll).at(0), joint_at(6));
  // The header for display position 0, name 119.
  EXPECT_EQ(f.calls_to(kGetNameText).at(0).arg(3), 119u);
  // The input process, stamped with the run phase.
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(4), kThink);
  EXPECT_EQ(procs[1].arg(3), kScreenGObj + 0x100);
  EXPECT_EQ(procs[1].arg(4), kHandleInput);
  // The run phase sits in bits 4 and 5 of this byte: 3 << 4 = 0x30.
  EXPECT_EQ(byte(kProc + 13) & 0x30, 0x30u);
}

// Covers the three paths of the per-frame process: carry on, free an object, or begin closing when
// the menu has changed.
TEST_F(Diagram2Screen, ThinkUpdatesArrowsOrStartsTheClosing) {
  set_view(1, 0, 0, 0);
  f.set_u32(kRecord + 0xC4, kTextBase);
  const struct {
    u32 menu, state;
    bool freed, arrows, closing;
  } cases[] = {{30, 1, false, true, false}, {30, 0, true, true, false}, {30, 2, true, true, false},
               {28, 1, false, false, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kMenuState, u8(c.menu));
    f.set_u8(kMenuState + 0x10, u8(c.state));
    run(kThink, {kScreenGObj});
    EXPECT_EQ(f.calls_to(kGObjFree).size(), c.freed ? 1u : 0u) << c.menu << " " << c.state;
    // One animation step for each of the four arrows.
    EXPECT_EQ(f.calls_to(kStepAnim).size(), c.arrows ? 4u : 0u) << c.menu << " " << c.state;
    EXPECT_EQ(f.calls_to(kRemoveProc).size(), c.closing ? 1u : 0u) << c.menu << " " << c.state;
  }
  // The calls are cleared at the top of each round, so these checks see the last case, the closing
  // one.
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), kOnAnimComplete);
  EXPECT_EQ(first_args(kSetFlagsAll).at(0), joint_at(2));
  EXPECT_EQ(first_args(kFreeText).at(0), kTextBase);
  // The header's slot is zeroed along with the free, so no later code finds a dead handle there.
  EXPECT_EQ(word(kRecord + 0xC4), 0u);
}

// The screen object goes away once the animation has reached the end frame, and not before.
TEST_F(Diagram2Screen, ClosingEndsAtTheEndFrameOnly) {
  const struct {
    f32 end;
    u32 frees;
  } cases[] = {{5.0f, 1}, {4.5f, 1}, {5.5f, 0}, {std::numeric_limits<f32>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kClosingEnd, c.end);
    run(kOnAnimComplete, {kScreenGObj});
    EXPECT_EQ(f.calls_to(kGObjFree).size(), c.frees) << c.end;
    // Joint 1 is stepped in each case, whether or not the closing ends in this frame.
    EXPECT_EQ(f.calls_to(kStepAnim).at(0).arg(3), joint_at(1));
  }
}

// Shows that when several buttons are held, only the first action in a fixed order takes effect.
TEST_F(Diagram2Screen, OneInputActionAFrameInItsOrder) {
  const struct {
    u32 mask;
    const char* action;
  } cases[] = {{0xCE3, "back"},  {0xCC3, "screen 1"}, {0xC83, "screen 3"}, {0xC03, "owner"},
               {0x00F, "up"},    {0x00E, "down"},     {0x00C, "left"},     {0x008, "right"}};
  // Plain steps by one, so from name position 3, left must give 2 and right 4.
  f.stub(kPrevName, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] - 1; });
  f.stub(kNextName, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 1; });
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(1, 5, 3, 2);
    mask = c.mask;
    run(kHandleInput, {kInputGObj});
    const std::string a = c.action;
    EXPECT_EQ(word(kMenuState + 0x0C), c.mask);
    EXPECT_EQ(f.calls_to(kMenuSwitch).size(), a == "back" ? 1u : 0u) << a;
    EXPECT_EQ(f.calls_to(kDiagramInit).size(), a == "screen 1" ? 1u : 0u) << a;
    EXPECT_EQ(f.calls_to(kDiagram3Init).size(), a == "screen 3" ? 1u : 0u) << a;
    EXPECT_EQ(byte(kRecord + 0x48), a == "owner" ? 0u : 1u) << a;
    EXPECT_EQ(half(kRecord + 0x44), a == "up" ? 4u : a == "down" ? 6u : 5u) << a;
    EXPECT_EQ(byte(kRecord + 0x47), a == "left" ? 2u : a == "right" ? 4u : 3u) << a;
    // The three ways out of the screen store the fighter position, the name position and the
    // owner. The init takes the owner from this same byte, +13.
    if (a == "back" || a == "screen 1" || a == "screen 3") {
      EXPECT_EQ(byte(kRules + 18), 2u);
      EXPECT_EQ(byte(kRules + 19), 3u);
      EXPECT_EQ(byte(kRules + 13), 1u);
    }
  }
}

// Without any names the switch is refused with sound 3 and the owner stays. With names it goes
// through, and a first row too far down for the new owner goes back to 0.
TEST_F(Diagram2Screen, OwnerSwitchRefusedWithoutNamesAndResetsFarRows) {
  name_count = 0;
  set_view(0, 8, 0, 0);
  mask = 0x400;
  run(kHandleInput, {kInputGObj});
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 3u);
  EXPECT_EQ(byte(kRecord + 0x48), 0u);
  name_count = 2;
  const struct {
    u32 owner, first_row, after;
  } cases[] = {{1, 11, 11}, {1, 12, 0}, {1, 14, 0}, {0, 11, 11}};
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, c.first_row, 0, 0);
    run(kHandleInput, {kInputGObj});
    EXPECT_EQ(half(kRecord + 0x44), c.after) << c.owner << " " << c.first_row;
    // The two calls are added up because the new owner, and with it the header's text, differs
    // between the cases.
    EXPECT_EQ(f.calls_to(kGetNameText).size() + f.calls_to(kFighterNameText).size(), 2u);
  }
}

// The last first row is 24 - 10 = 14 for names and 21 - 10 = 11 for fighters. At either end the
// step is dropped.
TEST_F(Diagram2Screen, ScrollStopsAtBothEnds) {
  const struct {
    u32 owner, first_row, mask, after;
  } cases[] = {{1, 0, 1, 0}, {1, 14, 2, 14}, {1, 13, 2, 14}, {0, 11, 2, 11}, {0, 10, 2, 11}, {0, 1, 1, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, c.first_row, 0, 0);
    mask = c.mask;
    run(kHandleInput, {kInputGObj});
    EXPECT_EQ(half(kRecord + 0x44), c.after) << c.owner << " " << c.first_row << " " << c.mask;
    // The sound accompanies an actual move, so a press at the end of the list stays silent.
    EXPECT_EQ(f.calls_to(kSound).size(), c.after == c.first_row ? 0u : 1u);
    // The owner's own count is fetched once, even when the scroll goes nowhere.
    EXPECT_EQ(f.calls_to(c.owner ? kGetNameCount : kCountUnlockedFighters).size(), 1u);
  }
}

// Compares the arrows with the scroll limits above and with what the neighbour lookups return.
TEST_F(Diagram2Screen, ArrowsShowWhereAStepWouldMove) {
  // Returning the same position means there is no further name, which must hide the right arrow at
  // position 5.
  f.stub(kNextName, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 5 ? 5 : cpu.regs.gpr[3] + 1; });
  f.stub(kNextFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 1; });
  const struct {
    u32 owner, first_row, name;
    bool down, up, left, right;
  } cases[] = {{1, 0, 0, true, false, false, true},
               {1, 14, 5, false, true, true, false},
               {1, 13, 2, true, true, true, true},
               {0, 11, 0, false, true, false, true},
               {0, 10, 0, true, true, false, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, c.first_row, c.name, 0);
    run(kUpdateScrollArrows, {kScreenGObj});
    const auto shown = first_args(kClearFlagsAll);
    // An arrow counts as shown when the hidden flag was cleared on its joint: 11 down, 12 up, 13
    // left, 14 right.
    auto is_shown = [&](u32 j) { return std::find(shown.begin(), shown.end(), joint_at(j)) != shown.end(); };
    EXPECT_EQ(is_shown(11), c.down) << c.owner << " " << c.first_row;
    EXPECT_EQ(is_shown(12), c.up) << c.owner << " " << c.first_row;
    EXPECT_EQ(is_shown(13), c.left) << c.owner << " " << c.first_row;
    EXPECT_EQ(is_shown(14), c.right) << c.owner << " " << c.first_row;
    // Each update either shows or hides every one of the four, so no arrow keeps its state from
    // the frame before.
    EXPECT_EQ(shown.size() + f.calls_to(kSetFlagsAll).size(), 4u);
  }
}

// The row builder really runs here, so the kinds are read from the label messages and not from
// call arguments.
TEST_F(Diagram2Screen, RowsWrapPastTheOwnersLastKind) {
  const struct {
    u32 owner, first;
    std::vector<u32> kinds;
  } cases[] = {{1, 18, {18, 19, 20, 21, 22, 23, 0, 1, 2, 3}}, {0, 18, {18, 19, 20, 0, 1, 2, 3, 4, 5, 6}}};
  for (const auto& c : cases) {
    f.clear_calls();
    run(kPopulateStatRows, {kScreenGObj, c.first, c.owner, 0});
    EXPECT_EQ(row_kinds(), c.kinds) << c.owner;
  }
}

// One kind for each way of showing a value, with its cap and the message set last.
TEST_F(Diagram2Screen, RowValuesAreCappedAndDistancesPickTheirUnit) {
  const struct {
    u32 kind, value, overflow;
    // A field of 0 means that the record is left alone and the value comes from stat_result. Kind
    // 3 has no unit text, so its last message is its own label, 0x203.
    u32 field, formatter, shown, unit;
  } cases[] = {{3, 1'000'000, 0, 0, kFormatDecimal, 999'999, 0x203},  {11, 700'000, 0, 0x20, kFormatTime, 599'999, 0x30B},
               {14, 150'000, 1, 0x28, kIntToStr, 150'000, 127},         {15, 90'000, 0, 0x2C, kIntToStr, 90'000, 0x30F},
               {4, 12'345'678, 0, 0x0C, kFormatDecimal, 9'999'999, 0x304}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kRecord + 0x74, 0);
    stat_result = c.value;  // the getters' value, and distances passed on unconverted
    // Name 7 is the index passed to the builder below, so the word has to go into that record.
    if (c.field != 0) f.set_u32(kNameRecords + kNameSize * 7 + 0xF0 + c.field, c.value);
    f.stub(kIsDistanceOverflow, [o = c.overflow](rt::Cpu& cpu) { cpu.regs.gpr[3] = o; });
    run(kCreateStatRow, {kScreenGObj, 1, c.kind, 2, 7});
    const auto formatted = f.calls_to(c.formatter);
    ASSERT_FALSE(formatted.empty()) << c.kind;
    EXPECT_EQ(formatted.back().arg(4), c.shown) << c.kind;
    EXPECT_EQ(f.calls_to(kSetTextId).back().arg(4), c.unit) << c.kind;
    EXPECT_NE(word(kRecord + 0x74 + 8), 0u) << c.kind;
  }
}

// A ranking row shows an icon for result 6 and a dash for result 25.
TEST_F(Diagram2Screen, IconKindsShowAnIconOrThePlaceholder) {
  // The joints are 20 - 10 = 10 apart, so row 3 puts the icon at 30.0, which is 0x41F00000.
  f.set_u32(joint_at(9) + 0x3C, 0x41200000);   // 10.0
  f.set_u32(joint_at(10) + 0x3C, 0x41A00000);  // 20.0
  stat_result = 6;
  run(kCreateStatRow, {kScreenGObj, 1, 21, 3, 7});
  EXPECT_EQ(f.calls_to(kCreateFighterIcon).at(0).arg(3), 6u);
  EXPECT_EQ(f.calls_to(kAddChild).at(0).arg(3), joint_at(8));
  EXPECT_EQ(f.calls_to(kCreateTextBox).size(), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kIconBase + 0x3C), 0x41F00000u) << "step 10 x row 3 + 0.0";
  f.clear_calls();
  stat_result = 25;
  run(kCreateStatRow, {kScreenGObj, 1, 22, 3, 7});
  EXPECT_EQ(f.calls_to(kCreateFighterIcon).size(), 0u);
  const auto line = f.calls_to(kAddTextLine).at(0);
  // The placeholder goes through the text line as a string, so its first byte is read from guest
  // memory.
  EXPECT_EQ(rt::read8(f.cpu(), line.arg(4)), u32('-'));
  EXPECT_FALSE(line.float_args());
}

}  // namespace
}  // namespace korv::game::mn_diagram2_screen_smoke
