// The name menu's screen objects: the grid's slot joints and names text
// (placement, wrap, colours, empty slots), one item's look, the button
// ranges, the per-frame step of the buttons with its range look-up, the
// panel's process through its animation states and label, the deletion
// dialog's phases, and the creation of the dialog and of the panel.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "mn_name_fixture.h"

namespace korv::game::mn_name_panel_behaviour {
namespace {

using namespace mn_name_fixture;

// Thrown by a stub of fn::Assert to unwind out of the routine at the assert, so that nothing after
// it runs. An assert stub that returns would let the routine go on, which is a separate case
// tested near the end of the panel's creation tests.
struct AssertStop {};

// This and the next constant are addresses of colour words, not colours. The fixture writes a
// different value to each, so a recorded colour shows which word the code read.
constexpr u32 kHighlight = 0x804D4BE0;
constexpr u32 kNormal = 0x804D4BE4;
// Each range starts with a float start frame and a float end frame, and the ranges lie 12 bytes
// apart. As the start tests show, ranges 0 and 1 serve button 24 as the item, with flag 0 and 1.
// For another item with flag 0, range 2 goes to the buttons that are not the item and range 3 to
// the one that is; ranges 4 and 5 do the same for flag 1.
constexpr u32 kButtonRanges[] = {0x803ED568, 0x803ED574, 0x803ED580, 0x803ED58C, 0x803ED598, 0x803ED5A4};
// Six pointers, one to each range above in the same order. The button step finds its range through
// them.
constexpr u32 kRangeTable = 0x803B8510;
// Four ranges, also 12 bytes apart, in the order of animation states 1, 3, 2, 4. An exit in state
// 2 therefore starts from offset 24 and one in state 4 from offset 36.
constexpr u32 kPanelRanges = 0x803ED538;
constexpr u32 kChildren = 0x80577000;  // 24 cell joints of a built grid

// Common base of the tests here. gtest builds a new one for each test, but a loop over a case
// table runs on one object, so guest memory written by one case is still there in the next.
struct NamePanel : ::testing::Test, NameMenu {
  std::vector<std::pair<u32, u32>> colours;  // (sub-text, colour word) of each colour call
  // Kept apart from the fixture's frame, which picks the range. Tests set the two differently to
  // show which decision uses which value.
  f64 stepped = 0.0;                          // what the tree stepper returns

  NamePanel() {
    f.set_u32(kHighlight, 0x99AABBCC);
    f.set_u32(kNormal, 0x11223344);
    f.stub(fn::SubTextColour, [this](rt::Cpu& cpu) {
      // The colour is passed by address in r5. It is read during the call, because the call log
      // keeps only the register and the memory behind it may change later.
      colours.push_back({cpu.regs.gpr[4], rt::read32(cpu, cpu.regs.gpr[5])});
    });
    // Both halves of the paired register get the same value, as a scalar float result would leave
    // them.
    f.stub(fn::StepTree, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {stepped, stepped}; });
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }
  // Gives the (joint, frame) pair of each animation request in call order. The default target
  // works on a whole tree; the panel's process tests pass fn::ReqAnim to see the requests for
  // joint 2.
  std::vector<std::pair<u32, f64>> requests(u32 target = fn::ReqAnimAll) {
    std::vector<std::pair<u32, f64>> r;
    for (const auto& c : f.calls_to(target)) r.push_back({c.arg(3), c.farg(1)});
    return r;
  }
  // Collects one register over all calls to a target. Comparing the result with a vector checks
  // the number and the order of the calls as well as the values.
  std::vector<u32> args(u32 target, u32 reg) {
    std::vector<u32> v;
    for (const auto& c : f.calls_to(target)) v.push_back(c.arg(reg));
    return v;
  }
  // A grid already built: 24 cells linked under the list joint.
  void link_cells() {
    // Offset 0x10 of a joint is its first child and offset 8 its next sibling. The item look-up
    // walks these links to reach a cell.
    f.set_u32(fixture_joint(10) + 0x10, kChildren);
    // The cells are 0x40 bytes apart, so cell 5 is at kChildren + 0x140. Cell 23 gets a null
    // sibling, which ends the chain.
    for (u32 i = 0; i < 24; ++i) f.set_u32(kChildren + 0x40 * i + 8, i == 23 ? 0 : kChildren + 0x40 * (i + 1));
  }
  // Ranges the look-up finds: range k holds frames 10k .. 10k + 5.
  void set_button_ranges() {
    // The gaps matter: a frame such as 5.5 lies after range 0 and before range 1, so no range
    // holds it. The last range ends at 55.
    for (u32 k = 0; k < 6; ++k) {
      f.set_u32(kRangeTable + 4 * k, kButtonRanges[k]);
      f.set_f32(kButtonRanges[k], f32(10 * k));
      f.set_f32(kButtonRanges[k] + 4, f32(10 * k + 5));
    }
  }
  // Must run before each case of a table, or the calls and colours of the earlier case would be
  // counted too. Guest memory is left as it is.
  void reset_calls() {
    f.clear_calls();
    colours.clear();
  }
};

TEST_F(NamePanel, GridPlacesItsCellsAndWritesTheShownNames) {
  // Thirty names at six to a column fill columns 0 to 4.
  set_names(30);  // five columns: the grid wraps
  // With the first shown column at 4, the four visible columns are 4, 0, 1 and 2.
  f.set_u8(kMenuData + kScrollColumn, 4);
  // Slot 100 lies beyond the 30 names set above, so this position has no name to show.
  f.set_u8(kDisplayOrder + 2, 100);  // position 2 shows an empty slot
  // Position 24 is the first one shown. Pointing it at slot 7 proves that the text comes through
  // the display order and not from the position itself.
  f.set_u8(kDisplayOrder + 24, 7);
  // Cell 9 is column 1, row 3 of the visible grid. The cursor counts visible cells, so scrolling
  // does not change which cell is lit.
  f.set_u16(kCursor, 9);
  // The four words differ in their last digit, so the checks below can tell which one ended up in
  // which argument.
  for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A06C0 + 4 * w, 0x80561000 + w);
  // Joints 10, 11 and 12 give the pitch of the grid: 11.5 - 1.5 = 10 from one column to the next,
  // and -4 - 2 = -6 from one row to the next.
  f.set_f32(fixture_joint(10) + 0x38, 1.5f);
  f.set_f32(fixture_joint(10) + 0x3C, 2.0f);
  f.set_f32(fixture_joint(11) + 0x38, 11.5f);
  f.set_f32(fixture_joint(12) + 0x3C, -4.0f);
  // Writes a fixed point through the output pointer in r5. Its three values differ, so a mixed-up
  // axis in the text's position would show.
  f.stub(fn::LocalPoint, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(3.25f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(7.5f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(-2.0f));
  });
  call_r3(fn::BuildGrid, {kMenuData});

  // The cells: loaded, animated at the cursor's frame, placed by column and
  // row, and linked in order under the list joint.
  EXPECT_EQ(args(fn::LoadJoint, 3), std::vector<u32>(24, 0x80561000));
  const auto anims = f.calls_to(fn::AddAnimAll);
  ASSERT_EQ(anims.size(), 24u);
  EXPECT_EQ(anims[5].arg(4), 0x80561001u);
  EXPECT_EQ(anims[5].arg(6), 0x80561003u);
  const auto frames = requests();
  ASSERT_EQ(frames.size(), 24u);
  // Starts at the list joint's first child and moves on by sibling links, so the loop also proves
  // that the cells are linked in index order.
  u32 link = u32_at(fixture_joint(10) + 0x10);
  for (u32 i = 0; i < 24; ++i) {
    const u32 cell = kLoadedJoints + 0x100 * i;
    EXPECT_EQ(frames[i], (std::pair<u32, f64>{cell, i == 9 ? 1.0 : 0.0})) << i;
    // Cells are placed relative to the list joint, so cell 0 is at the origin. Cell 9 is at x = 10
    // x 1 and y = -6 x 3 = -18.
    EXPECT_EQ(f32_at(cell + 0x38), 10.0f * f32(i / 6)) << i;
    EXPECT_EQ(f32_at(cell + 0x3C), -6.0f * f32(i % 6)) << i;
    EXPECT_EQ(link, cell) << i;
    link = u32_at(link + 8);
  }

  // The names text, anchored at slot 0's point with y turned.
  const u32 text = kTextArea;
  EXPECT_EQ(u32_at(kMenuData + kNamesText), text);
  const auto bare = f.calls_to(fn::CreateBareText);
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].arg(3), 0u);
  EXPECT_EQ(bare[0].arg(4), 0u);
  const auto point = f.calls_to(fn::LocalPoint);
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point[0].arg(3), kLoadedJoints);
  EXPECT_EQ(point[0].arg(4), 0x803ED618u);
  // The point is written to a local in the builder's own stack frame, so it is checked relative to
  // the stack pointer at the call.
  EXPECT_EQ(point[0].arg(5), point[0].sp + 108);
  EXPECT_EQ(f32_at(text + 0x00), 3.25f);
  EXPECT_EQ(f32_at(text + 0x04), -7.5f);
  EXPECT_EQ(f32_at(text + 0x08), -2.0f);
  // Both scale factors of the text are the float with these bits, about 0.03. Sub-text offsets are
  // multiplied by it when shown, so the builder divides by it.
  EXPECT_EQ(u32_at(text + 0x24), 0x3CF5C28Fu);
  EXPECT_EQ(u32_at(text + 0x28), 0x3CF5C28Fu);
  EXPECT_EQ(u32_at(text + 0x30), 0x11223344u);

  // The sub-texts: columns 4, 0, 1, 2 of the display order; the empty one
  // at the origin with the empty string and no colour.
  const f32 scale = std::bit_cast<f32>(0x3CF5C28Fu);
  // One sub-text is added for each cell, empty slots included. This keeps the sub-text number
  // equal to the cell number, which the item look relies on when it recolours a cell.
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 24u);
  std::vector<std::pair<u32, u32>> expect_colours;
  for (u32 j = 0; j < 24; ++j) {
    const u32 column = j / 6, row = j % 6;
    // The wrap at five columns: visible column 0 is column 4, and 1, 2, 3 become 0, 1, 2. Sub-text
    // 8 (column 1, row 2) is therefore position 2, the empty one.
    const u32 shown_column = column == 0 ? 4 : column - 1;
    const u32 position = shown_column * 6 + row;
    EXPECT_EQ(subs[j].arg(3), text) << j;
    EXPECT_FALSE(subs[j].float_args()) << j;
    if (position == 2) {
      EXPECT_EQ(subs[j].arg(4), kTerminator) << j;
      EXPECT_EQ(subs[j].farg(1), 0.0) << j;
      EXPECT_EQ(subs[j].farg(2), 0.0) << j;
      // An empty slot gets no colour call, so nothing is added to the expected colours.
      continue;
    }
    const u32 slot = position == 24 ? 7 : position;
    EXPECT_EQ(subs[j].arg(4), text_of(slot)) << j;
    // The sum is done in f32 and widened only at the end, because the exact comparison needs the
    // same rounding as the code under test. Column 1 comes out near 10 / 0.03 = 333.3.
    EXPECT_EQ(subs[j].farg(1), f64(f32(column) * 10.0f / scale)) << j;
    // Rows count upwards here although the cell joints go down by 6: row 1 is near +200.
    EXPECT_EQ(subs[j].farg(2), f64(f32(row) * 6.0f / scale)) << j;
    expect_colours.push_back({j, j == 9 ? 0x99AABBCCu : 0x11223344u});
  }
  EXPECT_EQ(colours, expect_colours);
  // There are 24 sub-texts and one empty slot, which leaves 23 colour calls.
  EXPECT_EQ(args(fn::SubTextColour, 3), std::vector<u32>(23, text));
}

// With four columns or fewer the visible columns simply run on from the scroll column, and
// positions past the last name come out empty.
TEST_F(NamePanel, GridOfFewerThanFiveColumnsDoesNotWrap) {
  const struct {
    u32 names;
    u8 scroll;
    u32 first, at12;  // the texts of sub-texts 0 and 12
  } cases[] = {
      {20, 2, text_of(12), kTerminator},  // columns 2..5: slot 24 is empty
      {24, 1, text_of(6), text_of(18)},
      {0, 0, kTerminator, kTerminator},
  };
  for (const auto& c : cases) {
    set_names(c.names);
    f.set_u8(kMenuData + kScrollColumn, c.scroll);
    f.set_u16(kCursor, 24);  // a button: no cell highlighted
    // Unlinks the cells of the previous case, as the builder adds its cells under this joint.
    f.set_u32(fixture_joint(10) + 0x10, 0);
    reset_calls();
    call_r3(fn::BuildGrid, {kMenuData});
    const auto subs = f.calls_to(fn::AddSubText);
    ASSERT_EQ(subs.size(), 24u) << c.names;
    // In the first case the scroll column is 2, so sub-text 0 is position 2 x 6 = 12 and sub-text
    // 12 is position 24, beyond the 20 names.
    EXPECT_EQ(subs[0].arg(4), c.first) << c.names;
    EXPECT_EQ(subs[12].arg(4), c.at12) << c.names;
    for (const auto& [joint, frame] : requests()) EXPECT_EQ(frame, 0.0) << c.names;
    for (const auto& [sub, colour] : colours) EXPECT_EQ(colour, 0x11223344u) << c.names << " " << sub;
    // The loop over the colours also passes when there are none, so the case without names needs
    // this check of its own.
    if (c.names == 0) {
      EXPECT_TRUE(colours.empty());
    }
  }
}

// The column pitch needs joints 10 and 11 and the row pitch needs joint 12. The two checks report
// different line numbers, which tells them apart.
TEST_F(NamePanel, GridAssertsOnAMissingReferenceJoint) {
  // Stopping at the assert keeps the builder from going on with the null joint.
  f.stub(fn::Assert, [](rt::Cpu&) { throw AssertStop{}; });
  const struct {
    u32 joint, line;
  } cases[] = {{10, 993}, {11, 993}, {12, 1006}};
  for (const auto& c : cases) {
    // Restores all three joints first, since the case before left one of them null.
    for (u32 n = 10; n < 13; ++n) f.set_u32(kMenuData + kJoints + 4 * n, fixture_joint(n));
    f.set_u32(kMenuData + kJoints + 4 * c.joint, 0);
    reset_calls();
    EXPECT_THROW(call_r3(fn::BuildGrid, {kMenuData}), AssertStop) << c.joint;
    const auto asserts = f.calls_to(fn::Assert);
    ASSERT_EQ(asserts.size(), 1u) << c.joint;
    EXPECT_EQ(asserts[0].arg(3), 0x804D4BF4u);
    EXPECT_EQ(asserts[0].arg(4), c.line) << c.joint;
    EXPECT_EQ(asserts[0].arg(5), 0x804D4BFCu);
  }
}

// A button's look is one frame out of a pair chosen by the flag, while a cell's is frame 0 or 1
// plus a colour on its sub-text. Item and flag both count by their low byte only.
TEST_F(NamePanel, ItemLookPosesButtonsByTheirFramePairAndCellsWithColour) {
  link_cells();
  f.set_u32(kMenuData + kNamesText, 0x805C9000);
  // Two pairs of frames, each with the plain look first and the highlighted look second. Button 24
  // has the first pair to itself; buttons 25 and 26 share the second.
  f.set_f32(0x804D4BD0, 10.5f);
  f.set_f32(0x804D4BD4, 11.5f);
  f.set_f32(0x804D4BD8, 20.5f);
  f.set_f32(0x804D4BDC, 21.5f);
  const struct {
    u32 item, flag, joint;
    f64 frame;
    u32 colour;  // 0: no colour call
  } cases[] = {
      {24, 1, fixture_joint(7), 11.5, 0},
      {24, 0, fixture_joint(7), 10.5, 0},
      {25, 1, fixture_joint(4), 21.5, 0},
      {0x11A, 0x200, fixture_joint(5), 20.5, 0},  // item 26, flag 0
      {3, 1, kChildren + 0x40 * 3, 1.0, 0x99AABBCC},
      {0x117, 0x100, kChildren + 0x40 * 23, 0.0, 0x11223344},
      {0, 0x101, kChildren, 1.0, 0x99AABBCC},
  };
  for (const auto& c : cases) {
    reset_calls();
    call_r3(fn::ItemLook, {kMenuData, c.item, c.flag});
    const std::string where = std::to_string(c.item) + "/" + std::to_string(c.flag);
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{{c.joint, c.frame}})) << where;
    // The frame request must be followed by one animation call on the same joint.
    EXPECT_EQ(args(fn::AnimAll, 3), std::vector<u32>{c.joint}) << where;
    if (c.colour == 0) {
      EXPECT_TRUE(colours.empty()) << where;
    } else {
      // The sub-text number is the low byte of the item: 0x117 recolours sub-text 23.
      EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{c.item & 0xFF, c.colour}})) << where;
      EXPECT_EQ(args(fn::SubTextColour, 3), std::vector<u32>{0x805C9000}) << where;
    }
  }
}

TEST_F(NamePanel, ShowOrEmptyTheGridByTheModesLowByte) {
  // Mode 1: the grid cleared, the bar hidden, nothing built.
  set_names(30);
  link_cells();
  f.set_u32(kMenuData + kNamesText, 0x805C9000);
  // Only the low byte of the mode counts, so 0x301 is mode 1.
  call_r3(fn::ShowGrid, {0x301, kMenuData});
  EXPECT_EQ(args(fn::RemoveAll, 3), std::vector<u32>{kChildren});
  EXPECT_EQ(args(fn::FreeText, 3), std::vector<u32>{0x805C9000});
  // The pointer is zeroed after the text is freed, so a later clear does not free the same text
  // twice.
  EXPECT_EQ(u32_at(kMenuData + kNamesText), 0u);
  EXPECT_EQ(args(fn::SetFlagsAll, 3), std::vector<u32>{fixture_joint(8)});
  // Flag 0x10 set on joint 8 and its tree hides the bar; clearing it shows the bar again.
  EXPECT_EQ(args(fn::SetFlagsAll, 4), std::vector<u32>{0x10});
  EXPECT_TRUE(f.calls_to(fn::LoadJoint).empty());

  // Any other mode: rebuilt and the bar placed (0x100 is mode 0).
  for (const u32 mode : {0x100u, 2u}) {
    set_names(30);
    f.set_u8(kMenuData + kScrollColumn, 3);
    f.set_u32(fixture_joint(10) + 0x10, 0);
    reset_calls();
    call_r3(fn::ShowGrid, {mode, kMenuData});
    EXPECT_EQ(f.calls_to(fn::LoadJoint).size(), 24u) << mode;
    EXPECT_EQ(args(fn::ClearFlagsAll, 3), std::vector<u32>{fixture_joint(8)}) << mode;
    // The bar's travel of 14 is divided over the last column index, which is 4 for five columns.
    EXPECT_EQ(f32_at(fixture_joint(9) + 0x38), 10.5f) << mode;  // 3 x 14 / 4
    EXPECT_TRUE(f.calls_to(fn::SetFlagsAll).empty()) << mode;
  }
  // No names: the grid still has 24 cells; the bar hidden.
  set_names(0);
  f.set_u32(fixture_joint(10) + 0x10, 0);
  reset_calls();
  call_r3(fn::ShowGrid, {0, kMenuData});
  EXPECT_EQ(f.calls_to(fn::LoadJoint).size(), 24u);
  EXPECT_EQ(args(fn::SetFlagsAll, 3), std::vector<u32>{fixture_joint(8)});
  EXPECT_TRUE(f.calls_to(fn::ClearFlagsAll).empty());
}

// The two halves of the clear treat null differently: the removal is called with 0 when there is
// no list joint, while the text is freed only if there is one.
TEST_F(NamePanel, ClearingWithoutAListJointOrText) {
  f.set_u32(kMenuData + kJoints + 4 * 10, 0);
  f.set_u32(kMenuData + kNamesText, 0);
  call_r3(fn::ClearGrid, {kMenuData});
  EXPECT_EQ(args(fn::RemoveAll, 3), std::vector<u32>{0});
  EXPECT_TRUE(f.calls_to(fn::FreeText).empty());
}

// Buttons map to fixed joints, and cells are found by walking the sibling links. An item above 26
// gives back the first argument, so a caller must not take the result for a joint without knowing
// that the item is in range.
TEST_F(NamePanel, ItemJointsOfButtonsCellsAndOtherItems) {
  link_cells();
  const struct {
    u32 item, joint;
  } cases[] = {{24, fixture_joint(7)}, {25, fixture_joint(4)}, {0x31A, fixture_joint(5)}, {0, kChildren},
               {23, kChildren + 0x40 * 23}, {0x1FF, kMenuData}, {27, kMenuData}};
  for (const auto& c : cases) EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, c.item}), c.joint) << c.item;
  f.set_u32(kMenuData + kJoints + 4 * 10, 0);
  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 0}), 0u);
  // Item 5 needs five steps along the links, so this shows that the walk stops at a null joint and
  // does not read through it.
  EXPECT_EQ(call_r3(fn::ItemJoint, {kMenuData, 5}), 0u);
}

TEST_F(NamePanel, ButtonsStartOnTheRangesOfTheChosenItem) {
  // Start frames 1 to 6 make the requested frame name its range: frame 3 means range 2.
  for (u32 k = 0; k < 6; ++k) f.set_f32(kButtonRanges[k], f32(k + 1));
  // For item 25 with flag 0, joint 4 starts on range 3 (frame 4) and the other joints on range 2
  // (frame 3). Item 24 puts all four joints on range 0 or 1. A cell as the item, like item 3,
  // leaves no button chosen, so all start on range 4.
  const struct {
    u32 item, flag;
    std::vector<f64> frames;  // buttons 24, 25, 26, then joint 3
  } cases[] = {
      {24, 1, {2, 2, 2, 2}}, {24, 0, {1, 1, 1, 1}},       {25, 0, {3, 4, 3, 3}}, {26, 1, {5, 5, 6, 5}},
      {25, 1, {5, 6, 5, 5}}, {0x118, 0x100, {1, 1, 1, 1}}, {3, 1, {5, 5, 5, 5}}, {0x119, 0x201, {5, 6, 5, 5}},
  };
  for (const auto& c : cases) {
    reset_calls();
    call_r3(fn::StartButtons, {kMenuData, c.item, c.flag});
    const std::string where = std::to_string(c.item) + "/" + std::to_string(c.flag);
    // The joints of buttons 24, 25 and 26 and then joint 3, in the order in which the code handles
    // them.
    const std::vector<u32> joints = {fixture_joint(7), fixture_joint(4), fixture_joint(5), fixture_joint(3)};
    std::vector<std::pair<u32, f64>> expect;
    for (u32 k = 0; k < 4; ++k) expect.push_back({joints[k], c.frames[k]});
    EXPECT_EQ(requests(), expect) << where;
    EXPECT_EQ(args(fn::AnimAll, 3), joints) << where;
  }
}

TEST_F(NamePanel, ButtonStepMovesTheHighlightAndStepsEachButtonInItsRange) {
  link_cells();
  set_button_ranges();
  f.set_u32(kMenuData + kNamesText, 0x805C9000);
  // Only the highlighted frames are set. The plain ones stay at zero, which is why a button that
  // is left shows frame 0.0 below.
  f.set_f32(0x804D4BD4, 11.5f);
  f.set_f32(0x804D4BDC, 21.5f);
  // The moved argument, like the cursor, counts by its low byte: 0x201 is a move and 0x100 is
  // none, so the last case changes no look although the cursor differs. Cursor 0x0119 is button
  // 25.
  const struct {
    u32 moved;
    u8 seen;
    u16 cursor;
    std::vector<std::pair<u32, f64>> looks;
  } cases[] = {
      {1, 5, 24, {{kChildren + 0x40 * 5, 0.0}, {fixture_joint(7), 11.5}}},
      {0x201, 26, 3, {{kChildren + 0x40 * 3, 1.0}}},  // leaving 26 for the grid keeps its look
      {1, 26, 25, {{fixture_joint(5), 0.0}, {fixture_joint(4), 21.5}}},
      {1, 24, 0x0119, {{fixture_joint(7), 0.0}, {fixture_joint(4), 21.5}}},
      {0x100, 5, 24, {}},
  };
  for (const auto& c : cases) {
    f.set_u8(kMenuData + kCursorSeen, c.seen);
    f.set_u16(kCursor, c.cursor);
    frame = 25.0;   // the end of range 2 belongs to it
    // Inside range 2 and away from 15, the end frame that would free the panel.
    stepped = 22.0;
    reset_calls();
    call_r3(fn::StepButtons, {kPanelGObj, c.moved});
    const std::string where = std::to_string(c.seen) + " to " + std::to_string(c.cursor);
    EXPECT_EQ(requests(), c.looks) << where;
    const std::vector<u32> stepped_joints = {fixture_joint(7), fixture_joint(4), fixture_joint(5), fixture_joint(3)};
    // Each joint's frame is read on its own and each joint is stepped, whether or not the cursor
    // moved.
    EXPECT_EQ(args(fn::CurrentFrame, 3), stepped_joints) << where;
    EXPECT_EQ(args(fn::StepTree, 3), stepped_joints) << where;
    EXPECT_EQ(args(fn::StepTree, 4), std::vector<u32>(4, kButtonRanges[2])) << where;
    EXPECT_TRUE(f.calls_to(fn::GObjFree).empty()) << where;
    EXPECT_TRUE(f.calls_to(fn::Assert).empty()) << where;
  }
}

// The panel is freed when the frame returned by the step is exactly the end of range 1, the range
// of button 24 with flag 1. Other frames leave it alone, even 25, which is the end of range 2.
TEST_F(NamePanel, ButtonStepFreesThePanelAtTheEndOfTheChosenNewNameRange) {
  set_button_ranges();
  const struct {
    f64 joint3_frame;
    bool frees;
  } cases[] = {{15.0, true}, {14.75, false}, {10.0, false}, {25.0, false}};
  for (const auto& c : cases) {
    // Lies in range 1 (10 to 15), so the look-up succeeds and only the stepped frame differs
    // between the cases.
    frame = 12.0;
    stepped = c.joint3_frame;
    reset_calls();
    call_r3(fn::StepButtons, {kPanelGObj, 0});
    // The expected list has a single entry: the panel must be freed once.
    EXPECT_EQ(args(fn::GObjFree, 3), c.frees ? std::vector<u32>{kPanelGObj} : std::vector<u32>{})
        << c.joint3_frame;
  }
}

TEST_F(NamePanel, ButtonStepAssertsWhenNoRangeHoldsTheFrame) {
  set_button_ranges();
  f.stub(fn::Assert, [](rt::Cpu&) { throw AssertStop{}; });
  // The values fall in a gap between ranges, past the last end of 55, before the first start, and
  // on NaN, for which every ordered comparison is false.
  for (const f64 x : {5.5, 60.0, -1.0, std::numeric_limits<f64>::quiet_NaN()}) {
    frame = x;
    reset_calls();
    EXPECT_THROW(call_r3(fn::StepButtons, {kPanelGObj, 0}), AssertStop) << x;
    const auto report = f.calls_to(fn::OSReport);
    ASSERT_EQ(report.size(), 1u) << x;
    EXPECT_EQ(report[0].arg(3), 0x803ED630u);
    EXPECT_FALSE(report[0].float_args());
    const auto asserts = f.calls_to(fn::Assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803ED644u);
    EXPECT_EQ(asserts[0].arg(4), 988u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D4C04u);
    // With no range found there is nothing to step through, so the code must not reach the step.
    EXPECT_TRUE(f.calls_to(fn::StepTree).empty());
  }
}

// Adds what a whole frame of the panel needs: the panel's own ranges, a label and a menu number
// equal to the one last seen. With the numbers equal, a test sees a menu change only when it makes
// one.
struct NamePanelProcess : NamePanel {
  NamePanelProcess() {
    link_cells();
    // Panel ranges {start, end} for states 1, 3, 2, 4.
    const f32 ranges[4][2] = {{0, 20}, {1, 30}, {2, 40}, {3, 50}};
    for (u32 k = 0; k < 4; ++k) {
      f.set_f32(kPanelRanges + 12 * k, ranges[k][0]);
      f.set_f32(kPanelRanges + 12 * k + 4, ranges[k][1]);
    }
    // The button step's look-up finds its first range for every frame used.
    for (u32 k = 0; k < 6; ++k) {
      f.set_u32(kRangeTable + 4 * k, kButtonRanges[k]);
      f.set_f32(kButtonRanges[k], 0.0f);
      f.set_f32(kButtonRanges[k] + 4, 1000.0f);
    }
    // Five different floats, 1.5 to 5.5, passed on in this order when the label's text is created.
    for (u32 k = 0; k < 5; ++k) f.set_f32(0x804DBEF8 + 4 * k, 1.5f + f32(k));
    f.set_f32(0x804DBF0C, 0.25f);
    // Message numbers of the label, indexed by item minus 24, so item 25 uses 0x81 and item 26
    // uses 0x82.
    f.set_bytes(0x804D4BE8, {0x80, 0x81, 0x82, 0x83});
    f.set_u32(kMenuData + kLabelText, 0x805C7700);
    f.set_u32(kMenuData + kNamesText, 0x805C9000);
    f.set_u8(kCurMenu, 18);
    f.set_u8(kMenuData + kMenuIdSeen, 18);
  }
  // Sets the animation state, the cursor last handled and the cursor now. Equal cursors mean no
  // move in this frame. It clears the logs last, so a test calls it right before the process.
  void state(u8 anim, u8 seen, u16 cursor) {
    f.set_u8(kMenuData + kAnimState, anim);
    f.set_u8(kMenuData + kCursorSeen, seen);
    f.set_u16(kCursor, cursor);
    reset_calls();
  }
};

TEST_F(NamePanelProcess, MovesBetweenButtonsReplaceTheLabel) {
  state(0, 25, 26);
  frame = 5.0;
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{{fixture_joint(4), 0.0}, {fixture_joint(5), 0.0}}));
  // The old label is freed before its pointer is replaced, or its text would be lost.
  EXPECT_EQ(args(fn::FreeText, 3), std::vector<u32>{0x805C7700});
  const auto create = f.calls_to(fn::CreateText);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 0u);
  EXPECT_EQ(create[0].arg(4), 0u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(create[0].farg(k + 1), 1.5 + k) << k;
  const u32 t = kTextArea;
  EXPECT_EQ(u32_at(kMenuData + kLabelText), t);
  EXPECT_EQ(f32_at(t + 0x24), 0.25f);
  EXPECT_EQ(f32_at(t + 0x28), 0.25f);
  const auto message = f.calls_to(fn::SetMessage);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].arg(3), t);
  EXPECT_EQ(message[0].arg(4), 0x82u);
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 26u);
  EXPECT_TRUE(f.calls_to(fn::ReqAnim).empty());
  EXPECT_EQ(f.calls_to(fn::CurrentFrame).size(), 4u);  // the buttons only: idle panel

  // From a cell to a button: highlight moved, no new label.
  state(0, 5, 24);
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(requests().size(), 2u);
  EXPECT_TRUE(f.calls_to(fn::CreateText).empty());
  // The move is recorded even without a new label, so it is handled once and not again in the next
  // frame.
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 24u);

  // While the keyboard is open the cursor is not followed.
  f.set_u8(kNameState, 1);
  state(0, 5, 24);
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_TRUE(requests().empty());
  // The old cursor is kept, so the move can still be noticed once the name state allows it.
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 5u);
}

// During the entry or while idle, a changed menu number either starts an exit or, with neither
// button bit set, restarts the entry in its own state. Confirm (0x10) is tested before back
// (0x20).
TEST_F(NamePanelProcess, MenuChangeDuringEntryRestartsItOrStartsAnExit) {
  const struct {
    u8 anim;
    u32 buttons;
    u8 after;
    f64 start;
    u32 seen_menu;
    bool highlights;
  } cases[] = {
      {3, 0x00, 3, 1.0, 19, true},   // restarted entry; the panel catches up at once
      {1, 0x00, 1, 0.0, 19, true},
      {1, 0x20, 2, 2.0, 18, false},  // back: exit +24
      {0, 0x10, 4, 3.0, 18, false},  // confirm: exit +36
      {3, 0x30, 4, 3.0, 18, false},  // confirm before back
  };
  for (const auto& c : cases) {
    f.set_u8(kCurMenu, 19);
    f.set_u8(kMenuData + kMenuIdSeen, 18);
    f.set_u32(kButtons, 0);
    f.set_u32(kButtons + 4, c.buttons);
    state(c.anim, 25, 25);
    // Inside all four panel ranges, so no case reaches the end of an animation and only the menu
    // change can alter the state.
    frame = 10.0;
    call_r3(fn::PanelProc, {kPanelGObj});
    const std::string where = std::to_string(c.anim) + "/" + std::to_string(c.buttons);
    EXPECT_EQ(u8_at(kMenuData + kAnimState), c.after) << where;
    EXPECT_EQ(requests(fn::ReqAnim), (std::vector<std::pair<u32, f64>>{{fixture_joint(2), c.start}})) << where;
    // One call comes from starting the new range and one from the step that runs in each frame.
    EXPECT_EQ(args(fn::Anim, 3), (std::vector<u32>(2, fixture_joint(2)))) << where;
    // Only a restarted entry takes over the new menu number. An exit leaves the old one, as the
    // panel is about to go.
    EXPECT_EQ(u8_at(kMenuData + kMenuIdSeen), c.seen_menu) << where;
    // The restart refreshes the highlight and the label without a cursor move.
    EXPECT_EQ(requests().size(), c.highlights ? 2u : 0u) << where;
    EXPECT_EQ(f.calls_to(fn::SetMessage).size(), c.highlights ? 1u : 0u) << where;
    if (c.highlights) {
      EXPECT_EQ(f.calls_to(fn::SetMessage)[0].arg(4), 0x81u) << where;
    }
    EXPECT_TRUE(f.calls_to(fn::GObjFree).empty()) << where;
  }
  // An exit in progress is not restarted by a further change.
  f.set_u8(kCurMenu, 20);
  f.set_u32(kButtons + 4, 0x20);
  state(4, 25, 25);
  frame = 10.0;
  call_r3(fn::PanelProc, {kPanelGObj});
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 4u);
  EXPECT_TRUE(f.calls_to(fn::ReqAnim).empty());
}

// The end is reached only when the frame equals the end of the state's own range: frame 20 ends
// state 1 but does nothing in state 4. NaN equals nothing, so that animation does not end.
TEST_F(NamePanelProcess, AnimationEndsIdleAfterEntryAndFreesAfterExit) {
  const struct {
    u8 anim;
    f64 frame;
    u8 after;
    bool freed;
  } cases[] = {
      {1, 20.0, 0, false}, {1, 19.5, 1, false}, {3, 30.0, 0, false}, {3, 29.0, 3, false},
      {2, 40.0, 2, true},  {2, 39.0, 2, false}, {4, 50.0, 4, true},  {4, 20.0, 4, false},
      {1, std::numeric_limits<f64>::quiet_NaN(), 1, false},
  };
  for (const auto& c : cases) {
    state(c.anim, 25, 25);
    frame = c.frame;
    call_r3(fn::PanelProc, {kPanelGObj});
    const std::string where = std::to_string(c.anim) + " at " + std::to_string(c.frame);
    EXPECT_EQ(u8_at(kMenuData + kAnimState), c.after) << where;
    EXPECT_EQ(args(fn::GObjFree, 3), c.freed ? std::vector<u32>{kPanelGObj} : std::vector<u32>{}) << where;
    // A freed panel returns at once: no button step after it.
    EXPECT_EQ(f.calls_to(fn::CurrentFrame).size(), c.freed ? 1u : 5u) << where;
    // The free comes before the animation call, so the joints of a freed panel are not touched
    // again.
    EXPECT_EQ(args(fn::Anim, 3), c.freed ? std::vector<u32>{} : std::vector<u32>{fixture_joint(2)}) << where;
  }
}

// Sets up an object whose root joint is at offset 0x28, an opening range from frame 2 to frame 10,
// and name state 2, in which the dialog stays open.
struct NameDialogProcess : NamePanel {
  static constexpr u32 kGObj = 0x80578000;
  static constexpr u32 kRoot = 0x80578100;
  NameDialogProcess() {
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_f32(0x803ED600, 2.0f);
    f.set_f32(0x803ED604, 10.0f);
    f.set_f32(0x803ED624, 1.25f);
    f.set_f32(0x803ED628, 2.25f);
    f.set_f32(0x803ED62C, 3.25f);
    f.set_u8(kNameState, 2);
  }
  // (joint number, slot offset in the caller's frame) of each look-up.
  std::vector<std::pair<u32, u32>> finds() {
    // Also checks for each look-up that it starts at the root and that its argument list ends with
    // -1. The output slot is given relative to the stack pointer, so the numbers do not depend on
    // where the stack is.
    std::vector<std::pair<u32, u32>> v;
    for (const auto& c : f.calls_to(fn::FindJoint)) {
      EXPECT_EQ(c.arg(3), kRoot);
      EXPECT_EQ(c.arg(6), 0xFFFFFFFFu);
      v.push_back({c.arg(5), c.arg(4) - c.sp});
    }
    return v;
  }
};

// Any open dialog message is freed through its global pointer, and the free is called even when
// that pointer is null. The object goes last, with no joint stepped after it.
TEST_F(NameDialogProcess, ClosedBeforeItsMessageExistsFreesZeroAndTheGObj) {
  f.set_u8(kNameState, 0);
  f.set_u32(kDialogText, 0);
  call_r3(fn::DialogProc, {kGObj});
  EXPECT_EQ(args(fn::FreeText, 3), std::vector<u32>{0});
  EXPECT_EQ(u32_at(kDialogText), 0u);
  EXPECT_EQ(args(fn::GObjFree, 3), std::vector<u32>{kGObj});
  EXPECT_EQ(finds(), (std::vector<std::pair<u32, u32>>{{2, 44}}));
  EXPECT_TRUE(f.calls_to(fn::CurrentFrame).empty());
}

TEST_F(NameDialogProcess, OpeningStepsJointsTwoAndEightAndIgnoresTheAnswer) {
  f.set_u8(kConfirmChoice, 1);
  frame = 2.0;  // the start belongs to the opening
  // Below the end frame of 10, so the opening goes on and no message is made yet.
  f.stub(fn::StepJoint, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {9.5, 9.5}; });
  call_r3(fn::DialogProc, {kGObj});
  EXPECT_EQ(finds(), (std::vector<std::pair<u32, u32>>{{2, 44}, {8, 40}}));
  const auto steps = f.calls_to(fn::StepJoint);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].arg(3), fixture_joint(2));
  EXPECT_EQ(steps[1].arg(3), fixture_joint(8));
  EXPECT_EQ(steps[0].arg(4), 0x803ED600u);
  EXPECT_EQ(steps[1].arg(4), 0x803ED600u);
  // A choice of 1 is set above, but the answers are not posed until the opening is over.
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(f.calls_to(fn::CreateText).empty());
  EXPECT_TRUE(f.calls_to(fn::GObjFree).empty());
}

TEST_F(NameDialogProcess, EndOfTheOpeningReplacesTheMessage) {
  f.set_u32(kDialogText, 0x805C7000);
  frame = 9.0;
  // Both joints return exactly the end frame, yet only one message is created.
  f.stub(fn::StepJoint, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {10.0, 10.0}; });
  call_r3(fn::DialogProc, {kGObj});
  EXPECT_EQ(args(fn::FreeText, 3), std::vector<u32>{0x805C7000});
  const auto create = f.calls_to(fn::CreateText);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 0u);
  EXPECT_EQ(create[0].arg(4), 1u);
  EXPECT_EQ(create[0].farg(1), 1.25);
  EXPECT_EQ(create[0].farg(2), 2.25);
  EXPECT_EQ(create[0].farg(3), 3.25);
  // The last two floats are given by their bits because they have no short decimal form: about
  // 416.67 and 33.33.
  EXPECT_EQ(create[0].farg(4), f64(std::bit_cast<f32>(0x43D05556u)));
  EXPECT_EQ(create[0].farg(5), f64(std::bit_cast<f32>(0x42055556u)));
  EXPECT_EQ(u32_at(kDialogText), kTextArea);
  EXPECT_EQ(u32_at(kTextArea + 0x24), 0x3CF5C28Fu);
  EXPECT_EQ(u32_at(kTextArea + 0x28), 0x3CF5C28Fu);
  EXPECT_EQ(args(fn::SetMessage, 4), std::vector<u32>{73});
}

// The opening includes its start and excludes its end: frame 10 already poses the answers, as do
// 1.5, 30 and NaN.
TEST_F(NameDialogProcess, OutsideTheOpeningTheAnswersFollowTheChoice) {
  const struct {
    f64 frame;
    u8 choice;
  } cases[] = {{10.0, 0}, {10.0, 1}, {1.5, 0x80}, {30.0, 0}, {std::numeric_limits<f64>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    f.set_u8(kConfirmChoice, c.choice);
    frame = c.frame;
    reset_calls();
    call_r3(fn::DialogProc, {kGObj});
    const std::string where = std::to_string(c.frame) + "/" + std::to_string(c.choice);
    // Any nonzero choice counts as 1, so 0x80 gives joint 6 frame 1 and joint 7 frame 0. The two
    // answers are always opposite.
    const f64 six = c.choice != 0 ? 1.0 : 0.0;
    EXPECT_EQ(finds(), (std::vector<std::pair<u32, u32>>{{2, 44}, {6, 20}, {7, 24}})) << where;
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{{fixture_joint(6), six}, {fixture_joint(7), 1.0 - six}}))
        << where;
    EXPECT_EQ(args(fn::AnimAll, 3), (std::vector<u32>{fixture_joint(6), fixture_joint(7)})) << where;
    EXPECT_TRUE(f.calls_to(fn::StepJoint).empty()) << where;
    EXPECT_TRUE(f.calls_to(fn::CreateText).empty()) << where;
  }
}

TEST_F(NamePanel, DialogCreationPosesTheAnswersAndSwapsThemForUs) {
  for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A06D0 + 4 * w, 0x80562000 + w);
  f.set_f32(0x803ED600, 2.5f);
  f.set_u8(0x804D7849, 0x9C);
  // Any nonzero language answer counts as US, including one with only the top bit set.
  for (const u32 us : {0u, 1u, 0x80000000u}) {
    for (const u8 choice : {u8(0), u8(1)}) {
      language_us = us;
      f.set_u8(kConfirmChoice, choice);
      // Both positions are written again for each case, because the swap of the case before would
      // otherwise carry over.
      f.set_f32(fixture_joint(6) + 0x38, 4.0f);
      f.set_f32(fixture_joint(7) + 0x38, -4.5f);
      gobjs = 1;  // not the panel
      // Makes the next loaded joint the first one of the area, so its address is known in each
      // case.
      loaded = 0;
      reset_calls();
      call_r3(fn::OpenDialog);
      const std::string where = std::to_string(us) + "/" + std::to_string(choice);
      const auto create = f.calls_to(fn::GObjCreate);
      ASSERT_EQ(create.size(), 1u);
      EXPECT_EQ(create[0].arg(3), 6u);
      EXPECT_EQ(create[0].arg(4), 7u);
      EXPECT_EQ(create[0].arg(5), 128u);
      const u32 g = kOtherGObjs + 0x200;
      EXPECT_EQ(args(fn::LoadJoint, 3), std::vector<u32>{0x80562000});
      const u32 j = kLoadedJoints;
      const auto attach = f.calls_to(fn::AttachObject);
      ASSERT_EQ(attach.size(), 1u);
      EXPECT_EQ(attach[0].arg(3), g);
      EXPECT_EQ(attach[0].arg(4), 0x9Cu);
      EXPECT_EQ(attach[0].arg(5), j);
      const auto link = f.calls_to(fn::SetupGXLink);
      ASSERT_EQ(link.size(), 1u);
      EXPECT_EQ(link[0].arg(4), 0x80391070u);
      EXPECT_EQ(link[0].arg(5), 6u);
      EXPECT_EQ(link[0].arg(6), 128u);
      const auto proc = f.calls_to(fn::SetupProc);
      ASSERT_EQ(proc.size(), 1u);
      EXPECT_EQ(proc[0].arg(3), g);
      EXPECT_EQ(proc[0].arg(4), fn::DialogProc);
      EXPECT_EQ(proc[0].arg(5), 0u);
      const auto anims = f.calls_to(fn::AddAnimAll);
      ASSERT_EQ(anims.size(), 1u);
      EXPECT_EQ(anims[0].arg(4), 0x80562001u);
      EXPECT_EQ(anims[0].arg(5), 0x80562002u);
      EXPECT_EQ(anims[0].arg(6), 0x80562003u);
      const f64 six = choice != 0 ? 1.0 : 0.0;
      // The whole tree is posed first, at the start frame of the opening, and the answers after
      // it. In the other order the request for the whole tree would overwrite the answers.
      EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{
                                {j, 2.5}, {fixture_joint(6), six}, {fixture_joint(7), 1.0 - six}}))
          << where;
      EXPECT_EQ(args(fn::AnimAll, 3), (std::vector<u32>{j, fixture_joint(6), fixture_joint(7)})) << where;
      EXPECT_EQ(args(fn::SetFlagsAll, 3), (std::vector<u32>{fixture_joint(10), fixture_joint(11)})) << where;
      std::vector<std::pair<u32, u32>> finds;
      for (const auto& c : f.calls_to(fn::FindJoint)) finds.push_back({c.arg(5), c.arg(4) - c.sp});
      // Joints 10 and 11 are looked up into the same stack slot, one after the other, and hidden.
      // The US language adds a second look-up of joints 6 and 7, into new slots, for the swap of
      // their x positions.
      std::vector<std::pair<u32, u32>> expect_finds = {{10, 40}, {11, 40}, {6, 8}, {7, 12}};
      if (us) expect_finds.insert(expect_finds.end(), {{6, 36}, {7, 32}});
      EXPECT_EQ(finds, expect_finds) << where;
      EXPECT_EQ(f32_at(fixture_joint(6) + 0x38), us ? -4.5f : 4.0f) << where;
      EXPECT_EQ(f32_at(fixture_joint(7) + 0x38), us ? 4.0f : -4.5f) << where;
    }
  }
}

// Follows the creation from the record to the grid, the button looks and the label, with one item
// chosen so that each button's frame can be told apart.
TEST_F(NamePanel, PanelCreationFillsTheRecordPosesButtonsAndMakesTheLabel) {
  for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A06E0 + 4 * w, 0x80563000 + w);
  f.set_u8(0x804D7849, 0x9C);
  f.set_u8(kCurMenu, 0x92);
  f.set_u16(kCursor, 25);
  f.set_f32(0x804D4BD0, 10.5f);
  f.set_f32(0x804D4BD4, 11.5f);
  f.set_f32(0x804D4BD8, 20.5f);
  f.set_f32(0x804D4BDC, 21.5f);
  f.set_u8(0x804D4BE9, 0x8E);  // the label's message for item 25
  // Fills the first five bytes of the record with a value that none of the checks expects, so a
  // byte the code forgets to write is noticed.
  f.set_bytes(kMenuData, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  f.set_u32(kMenuData + kNamesText, 0xDEADBEEF);
  f.set_u32(kMenuData + kLabelText, 0xDEADBEEF);
  set_names(3);
  f.set_u32(fixture_joint(10) + 0x10, 0);
  // The low byte of the argument becomes the animation state, here 1.
  const u32 g = call_r3(fn::CreatePanel, {0x301});
  EXPECT_EQ(g, kPanelGObj);
  EXPECT_EQ(u32_at(kPanelGObjWord), kPanelGObj);
  EXPECT_EQ(u8_at(kMenuData + kMenuIdSeen), 0x92u);
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 25u);
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 1u);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 0u);
  EXPECT_EQ(u8_at(kMenuData + kSortByName), 0u);
  // The old words were cleared, not freed; the grid made a new names text.
  EXPECT_EQ(u32_at(kMenuData + kNamesText), kTextArea);
  EXPECT_TRUE(f.calls_to(fn::FreeText).empty());

  const auto alloc = f.calls_to(fn::MemAlloc);
  ASSERT_EQ(alloc.size(), 1u);
  EXPECT_EQ(alloc[0].arg(3), 68u);
  const auto user = f.calls_to(fn::InitUserData);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].arg(3), kPanelGObj);
  EXPECT_EQ(user[0].arg(4), 0u);
  EXPECT_EQ(user[0].arg(5), 0x8037F1B0u);
  EXPECT_EQ(user[0].arg(6), kMenuData);
  const auto link = f.calls_to(fn::SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].arg(4), 0x80391070u);
  EXPECT_EQ(link[0].arg(5), 4u);
  EXPECT_EQ(link[0].arg(6), 128u);
  EXPECT_EQ(args(fn::SetupProc, 4), std::vector<u32>{fn::PanelProc});
  EXPECT_EQ(args(fn::AttachObject, 4), std::vector<u32>{0x9C});
  const auto anims = f.calls_to(fn::AddAnimAll);
  ASSERT_FALSE(anims.empty());
  EXPECT_EQ(anims[0].arg(3), kLoadedJoints);
  EXPECT_EQ(anims[0].arg(4), 0x80563001u);
  EXPECT_EQ(anims[0].arg(6), 0x80563003u);
  const auto finds = f.calls_to(fn::FindJoint);
  ASSERT_EQ(finds.size(), 13u);
  for (u32 n = 0; n < 13; ++n) {
    // Thirteen joints, numbered 0 to 12, go to consecutive words from offset 8 of the record. The
    // grid and the button code later find their joints by these numbers.
    EXPECT_EQ(finds[n].arg(3), kLoadedJoints) << n;
    EXPECT_EQ(finds[n].arg(4), kMenuData + 8 + 4 * n) << n;
    EXPECT_EQ(finds[n].arg(5), n) << n;
    EXPECT_EQ(finds[n].arg(6), 0xFFFFFFFFu) << n;
  }
  // The whole panel at frame 0, the 24 cells, then the buttons by the cursor.
  const auto frames = requests();
  // One request for the panel, 24 for the cells and three for the buttons. The cells must come
  // before the buttons for the indices below to hold.
  ASSERT_EQ(frames.size(), 1u + 24 + 3);
  EXPECT_EQ(frames[0], (std::pair<u32, f64>{kLoadedJoints, 0.0}));
  EXPECT_EQ(frames[25], (std::pair<u32, f64>{fixture_joint(7), 10.5}));
  // The cursor is on item 25, so joint 4 has the highlighted frame of the shared pair and joint 5
  // the plain one.
  EXPECT_EQ(frames[26], (std::pair<u32, f64>{fixture_joint(4), 21.5}));
  EXPECT_EQ(frames[27], (std::pair<u32, f64>{fixture_joint(5), 20.5}));
  EXPECT_EQ(args(fn::FirstChild, 3), std::vector<u32>{fixture_joint(10)});
  // Three names: the bar hidden by the scroll-bar step and again inline.
  EXPECT_EQ(args(fn::SetFlagsAll, 3), (std::vector<u32>{fixture_joint(8), fixture_joint(8)}));

  const auto label = f.calls_to(fn::CreateText);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].arg(3), 0u);
  EXPECT_EQ(label[0].arg(4), 0u);
  EXPECT_EQ(label[0].farg(1), -9.5);
  // Bit patterns stand for floats that decimals would not give exactly: here about 9.1, and for
  // the two sizes below about 364.68 and 38.39.
  EXPECT_EQ(label[0].farg(2), f64(std::bit_cast<f32>(0x4111999Au)));
  EXPECT_EQ(label[0].farg(3), 17.0);
  EXPECT_EQ(label[0].farg(4), f64(std::bit_cast<f32>(0x43B65777u)));
  EXPECT_EQ(label[0].farg(5), f64(std::bit_cast<f32>(0x42198D06u)));
  // The grid made the first text and the label the second; texts are handed out 0x100 bytes apart.
  const u32 t = kTextArea + 0x100;
  EXPECT_EQ(u32_at(kMenuData + kLabelText), t);
  EXPECT_EQ(u32_at(t + 36), 0x3D5566CFu);
  EXPECT_EQ(u32_at(t + 40), 0x3D5566CFu);
  const auto message = f.calls_to(fn::SetMessage);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].arg(3), t);
  EXPECT_EQ(message[0].arg(4), 0x8Eu);
}

TEST_F(NamePanel, PanelCreationWhileTheKeyboardIsOpenBuildsNoGrid) {
  link_cells();
  f.set_u8(kNameState, 1);
  f.set_u16(kCursor, 24);
  f.set_u32(kMenuData + kNamesText, 0);
  // Forty names need seven columns, enough for the bar to be shown by a step that looks only at
  // the number of names.
  set_names(40);
  call_r3(fn::CreatePanel, {4});
  EXPECT_EQ(u8_at(kMenuData + kAnimState), 4u);
  EXPECT_TRUE(f.calls_to(fn::FirstChild).empty());
  EXPECT_EQ(args(fn::RemoveAll, 3), std::vector<u32>{kChildren});
  EXPECT_EQ(f.calls_to(fn::LoadJoint).size(), 1u);  // the panel's own
  EXPECT_TRUE(f.calls_to(fn::CreateBareText).empty());
  // Hidden for the keyboard, then shown by the inline scroll-bar step.
  EXPECT_EQ(args(fn::SetFlagsAll, 3), std::vector<u32>{fixture_joint(8)});
  EXPECT_EQ(args(fn::ClearFlagsAll, 3), std::vector<u32>{fixture_joint(8)});
}

// A null result from the allocation is reported and then asserted, before anything is attached to
// the panel.
TEST_F(NamePanel, PanelCreationReportsAFailedAllocation) {
  f.stub(fn::MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(fn::Assert, [](rt::Cpu&) { throw AssertStop{}; });
  EXPECT_THROW(call_r3(fn::CreatePanel, {1}), AssertStop);
  const auto report = f.calls_to(fn::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803ED650u);
  EXPECT_FALSE(report[0].float_args());
  const auto asserts = f.calls_to(fn::Assert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803ED644u);
  EXPECT_EQ(asserts[0].arg(4), 1660u);
  EXPECT_EQ(asserts[0].arg(5), 0x803ED668u);
  EXPECT_TRUE(f.calls_to(fn::InitUserData).empty());
}

TEST_F(NamePanel, PanelCreationReturnsThePanelWhenTheAssertReturns) {
  // With an assert hook that returns, nothing is written through the null
  // record: the panel comes back bare.
  f.stub(fn::MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  EXPECT_EQ(call_r3(fn::CreatePanel, {1}), kPanelGObj);
  EXPECT_EQ(f.calls_to(fn::Assert).size(), 1u);
  EXPECT_TRUE(f.calls_to(fn::InitUserData).empty());
  EXPECT_TRUE(f.calls_to(fn::FindJoint).empty());
}

TEST_F(NamePanel, ColumnRefreshPlacesTheBarThenRebuildsTheGrid) {
  set_names(30);
  f.set_u8(kMenuData + kScrollColumn, 2);
  f.set_u32(kMenuData + kNamesText, 0x805C9000);
  link_cells();
  call_r3(fn::RefreshColumns, {kMenuData});
  EXPECT_EQ(f32_at(fixture_joint(9) + 0x38), 7.0f);  // 2 x 14 / 4
  std::vector<u32> order;
  // Goes over the log of all calls, because calls_to can show the order within one target but not
  // between several.
  for (const auto& c : f.calls())
    if (c.target == fn::ClearFlagsAll || c.target == fn::RemoveAll || c.target == fn::FreeText ||
        c.target == fn::CreateBareText)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{fn::ClearFlagsAll, fn::RemoveAll, fn::FreeText, fn::CreateBareText}));
  EXPECT_EQ(args(fn::RemoveAll, 3), std::vector<u32>{kChildren});
  EXPECT_EQ(args(fn::FreeText, 3), std::vector<u32>{0x805C9000});
  EXPECT_EQ(f.calls_to(fn::LoadJoint).size(), 24u);
  // The scroll column is 2, so the first text is the one at position 2 x 6 = 12.
  EXPECT_EQ(f.calls_to(fn::AddSubText).at(0).arg(4), text_of(12));
}

TEST_F(NamePanel, ReturnFromTheKeyboardRestartsTheButtonsAndBuildsAtColumnZeroFirst) {
  for (u32 k = 0; k < 6; ++k) f.set_f32(kButtonRanges[k], f32(k + 1));
  set_names(30);
  // Reverses the display order, so the check below can see that each of the 120 positions was set
  // back to its own number.
  for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(119 - p));
  f.set_u16(kCursor, 5);
  f.set_u8(kNameState, 0x80);
  call_r3(fn::BackFromKeyboard, {0x104});
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), p);
  EXPECT_EQ(u8_at(kMenuData + kScrollColumn), 4u);
  // The cursor was 5 before the call; the panel now takes button 24 as the last one handled.
  EXPECT_EQ(u8_at(kMenuData + kCursorSeen), 24u);
  EXPECT_EQ(f32_at(fixture_joint(9) + 0x38), 14.0f);  // placed for column 4 of 5
  // The three builds: at column 0, again at 0, then at 4 (columns 4, 0, 1, 2).
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 3u * 24);
  EXPECT_EQ(subs[0].arg(4), text_of(0));
  EXPECT_EQ(subs[24].arg(4), text_of(0));
  EXPECT_EQ(subs[48].arg(4), text_of(24));
  EXPECT_EQ(subs[48 + 6].arg(4), text_of(0));
  // The buttons and joint 3 on the ranges of button 24 not chosen.
  std::vector<std::pair<u32, f64>> buttons;
  for (const auto& [joint, frame] : requests())
    if (joint == fixture_joint(3)) buttons.push_back({joint, frame});
  EXPECT_EQ(buttons, (std::vector<std::pair<u32, f64>>{{fixture_joint(3), 1.0}}));
  // Each rebuild frees the names text of the build before it (the label,
  // made between the first two, stays).
  EXPECT_EQ(args(fn::FreeText, 3), (std::vector<u32>{kTextArea, kTextArea + 0x200}));
  // Texts are handed out in order: first build, label, second build, third build. The last one is
  // therefore at 0x300.
  EXPECT_EQ(u32_at(kMenuData + kNamesText), kTextArea + 0x300);
  EXPECT_EQ(u32_at(kMenuData + kLabelText), kTextArea + 0x100);
}

TEST_F(NamePanel, EnteringWithTheUsLanguageLoadsItsListsAndSetsTheProcessPhase) {
  language_us = 2;  // any nonzero answer is the US language
  f.set_u32(0x804D783C, 0x00000001);
  const u32 proc = kProcArea + 0x0200;  // the input GObj is the second one created
  // Sets bits 0x30 to binary 10 and all but one of the others to 1, so a wrong mask would show in
  // the result 0xDF, where the two bits are 01.
  f.set_u8(proc + 0x0D, 0xEF);
  EXPECT_EQ(call_r3(fn::Enter), proc);
  const auto loads = f.calls_to(fn::LoadSections);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].arg(4), 0x804D6C04u);
  EXPECT_EQ(loads[1].arg(5), 0x803EDA08u);
  EXPECT_EQ(loads[1].arg(6), 0x804D6C00u);
  EXPECT_EQ(loads[1].arg(7), 0x803EDA1Cu);
  EXPECT_EQ(u8_at(proc + 0x0D), 0xDFu);  // only bits 0x30 replaced
  const auto create = f.calls_to(fn::GObjCreate);
  ASSERT_EQ(create.size(), 2u);
  EXPECT_EQ(create[1].arg(3), 0u);
  EXPECT_EQ(create[1].arg(4), 1u);
  EXPECT_EQ(create[1].arg(5), 128u);
  EXPECT_EQ(args(fn::StampProcs, 3), std::vector<u32>{kPanelGObj});
  EXPECT_EQ(f.calls_to(fn::SetupProc).back().arg(5), 0u);
}

// Only buttons 24 to 26 have a start frame. For another number the routine leaves f1 as it was, so
// a caller must pass a valid button.
TEST_F(NamePanel, ButtonStartReadsItsArgumentsAsBytes) {
  for (u32 k = 0; k < 6; ++k) f.set_f32(kButtonRanges[k], f32(k + 1));
  const struct {
    u32 b, item, flag;
    f64 frame;
  } cases[] = {{0x119, 0x119, 0x101, 6.0}, {0x11A, 0x219, 0x300, 3.0}, {0x1018, 0x118, 0x200, 1.0},
               {27, 25, 1, -3.0}, {0x100, 25, 1, -3.0}, {26, 0x118, 0x101, 2.0}};
  for (const auto& c : cases) {
    // A value that is no range's start. If it comes back, the routine did not set the result.
    f.cpu().regs.fpr[1] = {-3.0, -3.0};
    call_r3(fn::ButtonStart, {c.b, c.item, c.flag});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame) << std::hex << c.b << " " << c.item << " " << c.flag;
  }
}

// States 0 and 2 read the menu buttons, state 1 passes the object on to the keyboard's handler,
// and other values do nothing. The whole byte is compared, so 0x80 is not taken for 0.
TEST_F(NamePanel, InputProcessRunsTheHandlerOfTheNameState) {
  constexpr u32 gobj = 0x80579800;
  const struct {
    u8 state;
    bool grid_or_dialog, keyboard;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {3, false, false}, {0x80, false, false}};
  for (const auto& c : cases) {
    f.set_u8(kNameState, c.state);
    // No button pressed, so the grid's and the dialog's handlers read the input and have nothing
    // to act on.
    buttons = 0;
    reset_calls();
    call_r3(fn::InputProc, {gobj});
    EXPECT_EQ(f.calls_to(fn::MenuButtons).size(), c.grid_or_dialog ? 1u : 0u) << u32(c.state);
    EXPECT_EQ(args(fn::KeyboardInput, 3), c.keyboard ? std::vector<u32>{gobj} : std::vector<u32>{}) << u32(c.state);
  }
}

}  // namespace
}  // namespace korv::game::mn_name_panel_behaviour
