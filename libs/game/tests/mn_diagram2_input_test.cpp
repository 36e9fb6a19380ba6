// Records screen 2's input process: one action a frame in its order, what
// leaving saves to the game rules and in which order, the owner switch with
// its header shown twice, scrolling and stepping through names and fighters
// with the rows rebuilt for the new choice; the arrows; and records screen
// 3's detail view taken down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_input_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::joint_at, mn_diagram2_fixture::kClearDetailView,
    mn_diagram2_fixture::kClearFlagsAll, mn_diagram2_fixture::kClearStatRows,
    mn_diagram2_fixture::kCountUnlockedFighters, mn_diagram2_fixture::kDiagram3Init,
    mn_diagram2_fixture::kDiagramInit, mn_diagram2_fixture::kFreeText, mn_diagram2_fixture::kGObjFree,
    mn_diagram2_fixture::kGetFighterData, mn_diagram2_fixture::kGetGameRules, mn_diagram2_fixture::kGetNameCount,
    mn_diagram2_fixture::kGetNameData, mn_diagram2_fixture::kHandleInput, mn_diagram2_fixture::kInputGObj,
    mn_diagram2_fixture::kMenuInput, mn_diagram2_fixture::kMenuState, mn_diagram2_fixture::kMenuSwitch,
    mn_diagram2_fixture::kNextFighter, mn_diagram2_fixture::kNextName, mn_diagram2_fixture::kPopulateStatRows,
    mn_diagram2_fixture::kPrevFighter, mn_diagram2_fixture::kPrevName, mn_diagram2_fixture::kRecord,
    mn_diagram2_fixture::kRemoveAll, mn_diagram2_fixture::kRules, mn_diagram2_fixture::kScreenGObj,
    mn_diagram2_fixture::kSetFlagsAll, mn_diagram2_fixture::kSetTextId, mn_diagram2_fixture::kSound,
    mn_diagram2_fixture::kStepAnim, mn_diagram2_fixture::kUpdateHeader, mn_diagram2_fixture::kUpdateScrollArrows;

constexpr u32 kOtherScreen = 0x80600300;  // a records-screen-3 GObj
constexpr u32 kOtherRecord = 0x80600A00;  // its Diagram3Data

// Runs the input process with its builders watched: press runs one frame and returns the stores it
// made, and the helpers turn stores and calls into text that a test compares with a list. The
// expected and the recorded text must come out in the same format, or equal calls would not match.
struct Diagram2Input : ::testing::Test, Diagram2Fixture {
  Diagram2Input() {
    // The row and header builders are watched here, not run.
    for (const u32 a : {kClearStatRows, kPopulateStatRows, kUpdateHeader}) f.stub(a);
    // Neighbours by display position: one down and one up, as bytes with
    // other bits above.
    f.stub(kPrevName, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0000 | ((c.regs.gpr[3] - 1) & 0xFF); });
    // Name 0x80 gives 0xABCD0081, so the screen must keep only the low byte, 0x81.
    f.stub(kNextName, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0000 | ((c.regs.gpr[3] + 1) & 0xFF); });
    // Fighters step by two and names by one, so a test sees which function was used: 6 goes to 4
    // here and would go to 5 through kPrevName.
    f.stub(kPrevFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5500 | ((c.regs.gpr[3] - 2) & 0xFF); });
    f.stub(kNextFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5500 | ((c.regs.gpr[3] + 2) & 0xFF); });
  }
  // Fields are cut to their width: an owner of 0x100 is stored as 0 and shows fighters.
  void set_view(u32 owner, u32 first_row, u32 name_index, u32 fighter_index) {
    f.set_u8(kRecord + 0x48, u8(owner));
    f.set_u16(kRecord + 0x44, u16(first_row));
    f.set_u8(kRecord + 0x47, u8(name_index));
    f.set_u8(kRecord + 0x46, u8(fighter_index));
  }
  // Calls f.call and not run because the order of stores is needed. The record keeps its state
  // between presses, so a test sets the view first.
  mem::WriteLog press(u32 m) {
    mask = m;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kInputGObj;
    return f.call(kHandleInput);
  }
  // The tests below expect 0 on leaving by B, 1 on L, R or an owner switch, 2 on a scroll or step
  // and 3 on a refusal.
  std::vector<u32> sounds() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kSound)) out.push_back(c.arg(3));
    return out;
  }
  // Eight digits stand for a word and the two of fmt_byte for a byte, so the width of a store is
  // compared along with its value.
  static std::string fmt_store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }
  static std::string fmt_byte(u32 addr, u32 value) { return fmt::format("{:08X}: {:02X}", addr, value); }
  static std::string fmt_call(u32 target, std::initializer_list<u32> args) {
    std::string out = fmt::format("{:08X}(", target);
    bool first = true;
    for (const u32 a : args) {
      out += fmt::format("{}{:X}", first ? "" : ", ", a);
      first = false;
    }
    return out + ")";
  }
  // A call with the argument registers its callee reads.
  static std::string call_of(const testing::StubCall& c) {
    // Only the registers that the callee reads are printed, since those after them can hold
    // leftovers that would make equal calls differ. r[0] is r3.
    const u32 n = c.target == kClearStatRows ? 1
                  : c.target == kPopulateStatRows ? 4
                  : c.target == kUpdateHeader ? 3
                  : 2;  // flags and the animation step
    std::string out = fmt::format("{:08X}(", c.target);
    for (u32 i = 0; i < n; ++i) out += fmt::format("{}{:X}", i == 0 ? "" : ", ", c.r[i]);
    return out + ")";
  }
  // The calls of the row, header and joint-flag builders, in order.
  std::vector<std::string> builder_calls() {
    // Sounds, counts, look-ups and neighbours are left out, so the tests compare the order of the
    // rebuilding calls alone.
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      if (c.target == kClearStatRows || c.target == kPopulateStatRows || c.target == kUpdateHeader ||
          c.target == kSetFlagsAll || c.target == kClearFlagsAll)
        out.push_back(call_of(c));
    return out;
  }
  // The stores into [lo, hi), in order.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog kept;
    for (const auto& w : log)
      if (w.addr >= lo && w.addr < hi) kept.push_back(w);
    return testing::store_texts(kept);
  }
};

TEST_F(Diagram2Input, MaskIsKeptEveryFrameAndTheEventWordCleared) {
  // 0x80000001 checks that the top bit is kept; its low bit also scrolls up, which the checks here
  // ignore.
  for (const u32 m : {0u, 0x310u, 0x80000001u}) {
    set_view(1, 3, 2, 1);
    f.set_u32(kMenuState + 8, 0xFFFFFFFF);
    const auto log = press(m);
    EXPECT_EQ(f.calls_to(kMenuInput).at(0).arg(3), 4u);
    const auto menu = stores_in(log, kMenuState + 8, kMenuState + 0x10);
    // Further stores may follow, so only the first two are fixed: the mask at 0x0C, then zero at
    // 0x08. The assertion also guards the two indexings.
    ASSERT_GE(menu.size(), 2u) << m;
    EXPECT_EQ(menu[0], fmt_store(kMenuState + 0x0C, m)) << m;
    EXPECT_EQ(menu[1], fmt_store(kMenuState + 0x08, 0)) << m;
  }
}

TEST_F(Diagram2Input, OnlyConfirmStartAndADoNothingButTheFrameCount) {
  // None of these bits is one of the buttons the screen acts on, and 0x310 is all three together.
  for (const u32 m : {0x10u, 0x100u, 0x200u, 0x310u}) {
    for (const u32 owner : {0u, 1u}) {
      set_view(owner, 3, 2, 1);
      press(m);
      EXPECT_TRUE(sounds().empty()) << m;
      EXPECT_TRUE(f.calls_to(kClearStatRows).empty()) << m;
      // The owner's count is asked before the direction tests all the same.
      EXPECT_EQ(f.calls_to(kGetNameCount).size(), owner ? 1u : 0u) << m;
      EXPECT_EQ(f.calls_to(kCountUnlockedFighters).size(), owner ? 0u : 1u) << m;
      EXPECT_EQ(half(kRecord + 0x44), 3u);
    }
  }
}

TEST_F(Diagram2Input, BackSavesTheChoiceThenLeavesForMenu28) {
  // The values have their top bits set, so the saves must copy whole bytes: owner 0x81 is stored
  // as 0x81, not as 1.
  set_view(0x81, 7, 0x85, 0x93);
  f.set_u8(kMenuState + 0x11, 1);
  f.set_u8(kRules + 13, 0x55);
  f.set_u8(kRules + 18, 0x55);
  f.set_u8(kRules + 19, 0x55);
  // 0xFFF holds 0x20 together with L, R, X, Y and the directions, so this also checks that B is
  // taken before them.
  const auto log = press(0x20 | 0xFFF);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  EXPECT_EQ(byte(kMenuState + 0x11), 0u);
  // Fighter, name, owner: each after its own look-up of the rules.
  EXPECT_EQ(stores_in(log, kRules, kRules + 0x20),
            (std::vector<std::string>{fmt_byte(kRules + 18, 0x93), fmt_byte(kRules + 19, 0x85),
                                      fmt_byte(kRules + 13, 0x81)}));
  EXPECT_EQ(f.calls_to(kGetGameRules).size(), 3u);
  const auto sw = f.calls_to(kMenuSwitch);
  ASSERT_EQ(sw.size(), 1u);
  EXPECT_EQ(sw[0].arg(3), 28u);
  EXPECT_EQ(sw[0].arg(4), 0u);
  EXPECT_EQ(sw[0].arg(5), 3u);
  EXPECT_EQ(first_args(kClearStatRows), std::vector<u32>{kScreenGObj});
  // In order: sound, the menu byte, the rules, the switch, the rows.
  std::vector<u32> order;
  // The rules look-ups and the input read are filtered out; what remains shows the sound first and
  // the rows cleared only after the menu switch was called.
  for (const auto& c : f.calls())
    if (c.target != kGetGameRules && c.target != kMenuInput) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kSound, kMenuSwitch, kClearStatRows}));
  const auto menu_stores = stores_in(log, kMenuState + 0x11, kMenuState + 0x12);
  ASSERT_EQ(menu_stores.size(), 1u);
  EXPECT_TRUE(f.calls_to(kGObjFree).empty()) << "the switch frees the input GObj";
  EXPECT_TRUE(f.calls_to(kPopulateStatRows).empty());
}

TEST_F(Diagram2Input, LAndRSaveTheChoiceFreeTheInputAndEnterTheNextScreen) {
  // With both L and R down (0xC0), L wins and screen 1 is entered. The last mask adds X, Y and the
  // directions to R, and R still goes first.
  const struct {
    u32 mask;
    bool screen1;
  } cases[] = {{0x40, true}, {0xC0, true}, {0x80, false}, {0x80 | 0xC0F, false}};
  for (const auto& c : cases) {
    set_view(1, 9, 0xA4, 0x17);
    const auto log = press(c.mask);
    EXPECT_EQ(sounds(), std::vector<u32>{1}) << c.mask;
    EXPECT_EQ(stores_in(log, kRules, kRules + 0x20),
              (std::vector<std::string>{fmt_byte(kRules + 18, 0x17), fmt_byte(kRules + 19, 0xA4),
                                        fmt_byte(kRules + 13, 1)}))
        << c.mask;
    EXPECT_EQ(first_args(kClearStatRows), std::vector<u32>{kScreenGObj}) << c.mask;
    EXPECT_EQ(first_args(kGObjFree), std::vector<u32>{kInputGObj}) << c.mask;
    std::vector<u32> order;
    for (const auto& call : f.calls())
      if (call.target != kGetGameRules && call.target != kMenuInput) order.push_back(call.target);
    // The rows and the input GObj are taken down before the next screen is entered.
    EXPECT_EQ(order, (std::vector<u32>{kSound, kClearStatRows, kGObjFree, c.screen1 ? kDiagramInit : kDiagram3Init}))
        << c.mask;
    if (c.screen1) {
      const auto init = f.calls_to(kDiagramInit).at(0);
      EXPECT_EQ(init.arg(3), 0u);
      EXPECT_EQ(init.arg(4), 0u);
    } else {
      EXPECT_EQ(f.calls_to(kDiagram3Init).at(0).arg(3), 0u);
    }
    EXPECT_TRUE(f.calls_to(kMenuSwitch).empty());
    EXPECT_EQ(byte(kRecord + 0x48), 1u);
  }
}

TEST_F(Diagram2Input, OwnerSwitchRefusedWithoutNames) {
  // 0xC0F adds the directions: a refused switch still uses up the frame, so nothing scrolls or
  // steps.
  for (const u32 m : {0x400u, 0x800u, 0xC0Fu}) {
    name_count = 0;
    set_view(0, 12, 0, 3);
    press(m);
    EXPECT_EQ(sounds(), std::vector<u32>{3}) << m;
    EXPECT_EQ(byte(kRecord + 0x48), 0u);
    EXPECT_EQ(half(kRecord + 0x44), 12u);
    EXPECT_EQ(f.calls_to(kGetNameCount).size(), 1u);
    EXPECT_TRUE(f.calls_to(kClearStatRows).empty());
    EXPECT_TRUE(f.calls_to(kUpdateHeader).empty());
    EXPECT_TRUE(f.calls_to(kCountUnlockedFighters).empty()) << "no direction test after the switch";
  }
}

TEST_F(Diagram2Input, OwnerSwitchRebuildsAndShowsTheHeaderTwice) {
  name_count = 1;
  // Fighters have kinds 0 to 20 and show ten rows, so their last first row is 11. Going to
  // fighters from row 12, 13 or 14 starts again at 0, not at 11, while row 11 is kept. Owner 0x80
  // counts as names because it is not 0.
  const struct {
    u32 owner, first_row;
    u32 new_owner, new_first_row;
  } cases[] = {{1, 0, 0, 0},  {1, 11, 0, 11}, {1, 12, 0, 0}, {1, 13, 0, 0},
               {1, 14, 0, 0}, {0, 11, 1, 11}, {0, 0, 1, 0},  {0x80, 12, 0, 0}};
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.owner) + " " + std::to_string(c.first_row);
    set_view(c.owner, c.first_row, 0x44, 0x16);
    press(0x800);
    EXPECT_EQ(sounds(), std::vector<u32>{1}) << what;
    EXPECT_EQ(byte(kRecord + 0x48), c.new_owner) << what;
    EXPECT_EQ(half(kRecord + 0x44), c.new_first_row) << what;
    const u32 index = c.new_owner ? 0x44 : 0x16;
    // Names hide joint 3 and show joint 6; fighters do the reverse. Joint 3 is handled first
    // either way, which is why set and clear swap places in the list below.
    const u32 hidden = c.new_owner ? joint_at(3) : joint_at(6);
    const u32 shown = c.new_owner ? joint_at(6) : joint_at(3);
    const std::vector<std::string> want = {
        fmt_call(kClearStatRows, {kScreenGObj}),
        fmt_call(kPopulateStatRows, {kScreenGObj, c.new_first_row, c.new_owner, index}),
        fmt_call(kUpdateHeader, {kScreenGObj, c.new_owner, index}),
        c.new_owner ? fmt_call(kSetFlagsAll, {hidden, 0x10}) : fmt_call(kClearFlagsAll, {shown, 0x10}),
        c.new_owner ? fmt_call(kClearFlagsAll, {shown, 0x10}) : fmt_call(kSetFlagsAll, {hidden, 0x10}),
        fmt_call(kUpdateHeader, {kScreenGObj, c.new_owner, index}),
    };
    EXPECT_EQ(builder_calls(), want) << what;
  }
}

TEST_F(Diagram2Input, ScrollingMovesTheRowsOnlyWithinTheCount) {
  // The last first row is 14 for names and 11 for fighters. Mask 0x3 from row 5 gives 4 because up
  // goes before down, and 0xE at row 14 does nothing: down is taken but has no room, and left and
  // right are not tried.
  const struct {
    u32 owner, first_row, mask;
    u32 after;
  } cases[] = {{1, 0, 0x1, 0},    {1, 1, 0x1, 0},   {1, 5, 0x3, 4},   {1, 13, 0x2, 14}, {1, 14, 0x2, 14},
               {1, 14, 0xE, 14},  {0, 10, 0x2, 11}, {0, 11, 0x2, 11}, {0, 11, 0x1, 10}, {0x40, 13, 0x2, 14},
               {0, 0, 0x1, 0}};
  for (const auto& c : cases) {
    const std::string what =
        std::to_string(c.owner) + " " + std::to_string(c.first_row) + " " + std::to_string(c.mask);
    set_view(c.owner, c.first_row, 0x21, 0x05);
    press(c.mask);
    EXPECT_EQ(half(kRecord + 0x44), c.after) << what;
    const u32 index = c.owner ? 0x21 : 0x05;
    if (c.after == c.first_row) {
      EXPECT_TRUE(sounds().empty()) << what;
      EXPECT_TRUE(builder_calls().empty()) << what;
    } else {
      EXPECT_EQ(sounds(), std::vector<u32>{2}) << what;
      // A scroll leaves the header alone, and the owner is passed on as stored, so 0x40 stays
      // 0x40.
      EXPECT_EQ(builder_calls(), (std::vector<std::string>{fmt_call(kClearStatRows, {kScreenGObj}),
                                                           fmt_call(kPopulateStatRows, {kScreenGObj, c.after,
                                                                                        c.owner, index})}))
          << what;
    }
    EXPECT_TRUE(f.calls_to(kPrevName).empty() && f.calls_to(kNextName).empty()) << what;
    EXPECT_EQ(byte(kRecord + 0x47), 0x21u);
    EXPECT_EQ(byte(kRecord + 0x46), 0x05u);
  }
}

TEST_F(Diagram2Input, LeftAndRightStepToTheNeighbourAndRebuildTheHeader) {
  // Only the index of the shown owner moves. Owner 0x100 is stored as 0 and so steps the fighter;
  // mask 0xC has left and right together and left wins, taking name 0x10 to 0x0F.
  const struct {
    u32 owner, mask;
    u32 name, fighter;  // before
    u32 neighbour_fn;
    u32 name_after, fighter_after;
  } cases[] = {{1, 0x4, 0x80, 6, kPrevName, 0x7F, 6},   {1, 0x8, 0x80, 6, kNextName, 0x81, 6},
               {0, 0x4, 0x80, 6, kPrevFighter, 0x80, 4}, {0, 0x8, 0x80, 6, kNextFighter, 0x80, 8},
               {0x100, 0x4, 9, 6, kPrevFighter, 9, 4},    {1, 0xC, 0x10, 6, kPrevName, 0x0F, 6}};
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.owner) + " " + std::to_string(c.mask);
    set_view(c.owner, 4, c.name, c.fighter);
    press(c.mask);
    const bool names = (c.owner & 0xFF) != 0;
    ASSERT_EQ(f.calls_to(c.neighbour_fn).size(), 1u) << what;
    EXPECT_EQ(f.calls_to(c.neighbour_fn)[0].arg(3), names ? c.name : c.fighter) << what;
    EXPECT_EQ(byte(kRecord + 0x47), c.name_after) << what;
    EXPECT_EQ(byte(kRecord + 0x46), c.fighter_after) << what;
    EXPECT_EQ(half(kRecord + 0x44), 4u) << what;
    EXPECT_EQ(sounds(), std::vector<u32>{2}) << what;
    const u32 index = names ? c.name_after : c.fighter_after;
    const u32 owner = c.owner & 0xFF;
    EXPECT_EQ(builder_calls(), (std::vector<std::string>{fmt_call(kClearStatRows, {kScreenGObj}),
                                                         fmt_call(kPopulateStatRows, {kScreenGObj, 4, owner, index}),
                                                         fmt_call(kUpdateHeader, {kScreenGObj, owner, index})}))
        << what;
  }
}

TEST_F(Diagram2Input, NoNeighbourIsNoStep) {
  // The neighbour functions give the same index back (other bits above).
  f.stub(kPrevName, [](rt::Cpu& c) { c.regs.gpr[3] |= 0x300; });
  // With the bits on top, name 0x30 comes back as 0x330 and fighter 0x18 as 0x1218. The comparison
  // has to use the low byte, or each would count as a step.
  f.stub(kNextFighter, [](rt::Cpu& c) { c.regs.gpr[3] |= 0x1200; });
  const struct {
    u32 owner, mask;
  } cases[] = {{1, 0x4}, {0, 0x8}};
  for (const auto& c : cases) {
    set_view(c.owner, 2, 0x30, 0x18);
    press(c.mask);
    EXPECT_TRUE(sounds().empty()) << c.owner;
    EXPECT_TRUE(builder_calls().empty()) << c.owner;
    EXPECT_EQ(byte(kRecord + 0x47), 0x30u);
    EXPECT_EQ(byte(kRecord + 0x46), 0x18u);
  }
}

// The whole chain ported: a scroll or a step rebuilds the ten rows through
// the ported row builders for the new position and subject.
struct Diagram2InputChain : ::testing::Test, Diagram2Fixture {};

TEST_F(Diagram2InputChain, RowsAreRebuiltForTheNewPositionAndSubject) {
  // Fighter index 2 goes to 5, and the display order turns that into fighter 24 - 5 = 19.
  f.stub(kNextFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 3; });
  // kinds are the ten from the new first row: names scrolled from 13 to 14 show 14 to 23. subject
  // is what the display order gives for the index, in the first case 119 - 0x44 = 51.
  const struct {
    u32 owner, first_row, name, fighter, mask;
    std::vector<u32> kinds;
    u32 subject;
  } cases[] = {{1, 13, 0x44, 0, 0x2, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, 119 - 0x44},
               {0, 10, 0, 2, 0x2, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 22},
               {0, 4, 0, 2, 0x8, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 24 - 5}};
  for (const auto& c : cases) {
    f.set_u8(kRecord + 0x48, u8(c.owner));
    f.set_u16(kRecord + 0x44, u16(c.first_row));
    f.set_u8(kRecord + 0x47, u8(c.name));
    f.set_u8(kRecord + 0x46, u8(c.fighter));
    // Texts of the rows shown so far.
    for (u32 i = 0; i < 30; ++i) f.set_u32(kRecord + 0x4C + 4 * i, 0x80700000 + 0x100 * i);
    f.clear_calls();
    mask = c.mask;
    run(kHandleInput, {kInputGObj});
    // The old texts freed, then the rows of the new kinds made.
    const auto freed = f.calls_to(kFreeText);
    // At least 30, because a step also rebuilds the header, which may free a text of its own.
    ASSERT_GE(freed.size(), 30u) << c.mask;
    // Texts are stored by column but freed by row: call 1 frees word 10, the value of row 0, and
    // call 3 frees word 1, the label of row 1.
    for (u32 i = 0; i < 30; ++i) EXPECT_EQ(freed[i].arg(3), 0x80700000 + 0x100 * (i % 3 * 10 + i / 3)) << i;
    // Label ids are 0x200 + kind, below 0x218 for 24 kinds, so this range drops the unit ids and
    // gives the kinds back.
    std::vector<u32> kinds;
    for (const auto& call : f.calls_to(kSetTextId))
      if (call.arg(4) >= 0x200 && call.arg(4) < 0x218) kinds.push_back(call.arg(4) - 0x200);
    EXPECT_EQ(kinds, c.kinds) << c.owner << " " << c.mask;
    // Every value the rows ask for is the new subject's.
    for (const auto& call : f.calls_to(c.owner ? kGetNameData : kGetFighterData))
      EXPECT_EQ(call.arg(3), c.subject) << c.owner << " " << c.mask;
  }
}

struct Diagram2Arrows : Diagram2Input {
  std::vector<std::string> arrow_calls() {
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      if (c.target == kStepAnim || c.target == kSetFlagsAll || c.target == kClearFlagsAll)
        out.push_back(call_of(c));
    return out;
  }
};

TEST_F(Diagram2Arrows, EachArrowStepsThenShowsOrHides) {
  // At the last index the low byte comes back the same under other upper bits: 7 as 0x4407, and
  // 24, which is 0x18, as 0x118. The right arrow must then be hidden.
  f.stub(kNextName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 7 ? 0x4407 : c.regs.gpr[3] + 1; });
  f.stub(kNextFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 24 ? 0x118 : c.regs.gpr[3] + 1; });
  // Down shows below row 14 for names and 11 for fighters, up above row 0, left for an index above
  // 0 and right when the next index differs. Fighters at row 12, past their last, hide down as
  // well. In the fourth case name 9 is ignored and fighter 0 hides left.
  const struct {
    u32 owner, first_row, name, fighter;
    bool down, up, left, right;
    u32 next_fn, next_arg;
  } cases[] = {
      {1, 0, 0, 9, true, false, false, true, kNextName, 0},      {1, 13, 7, 0, true, true, true, false, kNextName, 7},
      {1, 14, 1, 0, false, true, true, true, kNextName, 1},      {0, 10, 9, 0, true, true, false, true, kNextFighter, 0},
      {0, 11, 0, 24, false, true, true, false, kNextFighter, 24}, {0, 12, 0, 3, false, true, true, true, kNextFighter, 3},
      {0x80, 11, 5, 0, true, true, true, true, kNextName, 5},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.owner) + " " + std::to_string(c.first_row);
    set_view(c.owner, c.first_row, c.name, c.fighter);
    f.clear_calls();
    run(kUpdateScrollArrows, {kScreenGObj});
    // Flag 0x10 hides a joint, so showing is a clear and hiding is a set.
    const auto show = [](bool on, u32 j) { return fmt_call(on ? kClearFlagsAll : kSetFlagsAll, {joint_at(j), 0x10}); };
    // Joints 11 to 14 are down, up, left and right, and each is stepped just before its own flag
    // call.
    const std::vector<std::string> want = {
        fmt_call(kStepAnim, {joint_at(11), 0x803EEB6C}), show(c.down, 11),
        fmt_call(kStepAnim, {joint_at(12), 0x803EEB6C}), show(c.up, 12),
        fmt_call(kStepAnim, {joint_at(13), 0x803EEB6C}), show(c.left, 13),
        fmt_call(kStepAnim, {joint_at(14), 0x803EEB6C}), show(c.right, 14),
    };
    EXPECT_EQ(arrow_calls(), want) << what;
    ASSERT_EQ(f.calls_to(c.next_fn).size(), 1u) << what;
    EXPECT_EQ(f.calls_to(c.next_fn)[0].arg(3), c.next_arg) << what;
    // Only the shown owner's function is asked, and only once.
    EXPECT_EQ(f.calls_to(kNextName).size() + f.calls_to(kNextFighter).size(), 1u) << what;
  }
}

TEST_F(Diagram2Input, DetailViewFreesEachTextOnceAndTheIconsBelowJoint6) {
  f.set_u32(kOtherScreen + 0x2C, kOtherRecord);
  // Stored below in the record at 0x20, the pointer for joint 6 (8 + 4 * 6).
  const u32 joint6 = 0x80660000;
  const u32 child = 0x80660100;
  // freed gives the order: names, the five units, then values, with null words skipped. In the
  // gaps case the joint has no child and in the last one there is no joint, and neither may call
  // kRemoveAll.
  const struct {
    const char* what;
    u32 names, values;
    std::vector<u32> units;
    u32 joint, first_child;
    std::vector<u32> freed;
    bool removed;
  } cases[] = {
      {"everything", 0x80621000, 0x80622000, {0x80623000, 0x80623100, 0x80623200, 0x80623300, 0x80623400}, joint6,
       child, {0x80621000, 0x80623000, 0x80623100, 0x80623200, 0x80623300, 0x80623400, 0x80622000}, true},
      {"gaps", 0, 0x80622000, {0, 0x80623100, 0, 0, 0x80623400}, joint6, 0,
       {0x80623100, 0x80623400, 0x80622000}, false},
      {"nothing", 0, 0, {0, 0, 0, 0, 0}, 0, 0, {}, false},
  };
  for (const auto& c : cases) {
    f.set_u32(kOtherRecord + 0x58, c.names);
    f.set_u32(kOtherRecord + 0x5C, c.values);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kOtherRecord + 0x60 + 4 * i, c.units[i]);
    f.set_u32(kOtherRecord + 0x20, c.joint);
    f.set_u32(joint6 + 0x10, c.first_child);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOtherScreen;
    const auto log = f.call(kClearDetailView);
    EXPECT_EQ(first_args(kFreeText), c.freed) << c.what;
    // The call takes the first child, read from joint + 0x10, and not joint 6 itself.
    EXPECT_EQ(first_args(kRemoveAll), c.removed ? std::vector<u32>{child} : std::vector<u32>{}) << c.what;
    for (const u32 off : {0x58u, 0x5Cu, 0x60u, 0x64u, 0x68u, 0x6Cu, 0x70u})
      EXPECT_EQ(word(kOtherRecord + off), 0u) << c.what << " " << off;
    // A text word is cleared only after its text is freed, and only when set.
    EXPECT_EQ(stores_in(log, kOtherRecord, kOtherRecord + 0x78).size(), c.freed.size()) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram2_input_test
