// Records screen 3 on the port fixture: entering it, its process, closing and
// arrows, the input cases in their order, and the ranking display for names,
// fighters, the icon kinds and the capped and converted values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mn_diagram3_fixture.h"

namespace korv::game::mn_diagram3_smoke {
namespace {

using namespace mn_diagram3_fixture;  // NOLINT: the fixture's names

struct Diagram3Screen : ::testing::Test, Diagram3Fixture {};

// Runs the whole entry with kCreate and the ranking in place, where the screen test stubs them, so
// it also covers what one step leaves for the next.
TEST_F(Diagram3Screen, InitBuildsRecordCursorLabelsRankingAndInput) {
  f.set_u8(kRules + 13, 1);
  f.set_u8(kMenuState, 30);
  f.set_u16(kMenuState + 2, 9);
  f.set_u32(kRunPhase, 2);
  // A pattern rather than zeros, so that the padding bytes can be shown to survive and the cleared
  // fields to have been written.
  for (u32 i = 0; i < 120; ++i) f.set_u8(kRecord + i, 0xEE);
  run(kInit, {0});

  EXPECT_EQ(byte(kMenuState + 0x10), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kMenuState + 2), 0u);
  // The record: filled fields, untouched padding.
  EXPECT_EQ(byte(kRecord + 0), 30u);
  // Row 9 was planted in the menu state, yet the record holds 0: kInit clears the menu's cursor
  // row before the record is filled from it.
  EXPECT_EQ(byte(kRecord + 1), 0u);
  EXPECT_EQ(byte(kRecord + 2), 0xEEu);
  EXPECT_EQ(byte(kRecord + 3), 0xEEu);
  EXPECT_EQ(byte(kRecord + 4), 0u);
  EXPECT_EQ(byte(kRecord + 5), 1u);
  EXPECT_EQ(byte(kRecord + 6), 1u);
  EXPECT_EQ(byte(kRecord + 7), 0xEEu);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(word(kRecord + 8 + 4 * i), joint_at(i)) << i;
  EXPECT_EQ(word(kRecord + 0x74), kCursorGObj);
  EXPECT_EQ(word(kScreenGObjWord), kScreenGObj);
  const auto setups = f.calls_to(kSetupGXLink);
  // The screen's link is set up first, in kCreate, and the cursor's second, so the indexes below
  // tell them apart.
  ASSERT_EQ(setups.size(), 2u);
  EXPECT_EQ(setups[0].arg(5), 6u);
  EXPECT_EQ(setups[1].arg(3), kCursorGObj);
  EXPECT_EQ(setups[1].arg(5), 4u);

  // The cursor at row value 0.25: x and z of row 0, y a quarter step down.
  EXPECT_EQ(single(kCursorJoint + 0x38), 4.0f);
  // Row 0 is at y 10 and row 1 at y 7, so the step is -3 and the result is 10 + 0.25 * -3 = 9.25.
  EXPECT_EQ(single(kCursorJoint + 0x3C), 9.25f);
  EXPECT_EQ(single(kCursorJoint + 0x40), 5.0f);
  EXPECT_EQ(args_of(kSetMtxDirty), (std::vector<u32>{kCursorJoint, kCursorJoint, kCursorJoint}));
  // Request 0 belongs to the screen's own animation, and request 1 is the cursor's.
  EXPECT_EQ(f.calls_to(kReqAnimAll).at(1).farg(1), 0.25);

  // Ten labels: x 1 - 0.5, y three units apart from -2, kinds 0 to 9.
  const auto labels = f.calls_to(kCreateText);
  ASSERT_EQ(labels.size(), 10u);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(labels[i].farg(1), 0.5) << i;
    EXPECT_EQ(labels[i].farg(2), 3.0 * i - 2.0) << i;
    EXPECT_EQ(labels[i].farg(4), 0.5) << i;
    EXPECT_EQ(labels[i].farg(5), 0.75) << i;
    // The record keeps the ten label handles in row order. The input handler needs them later to
    // free the labels.
    EXPECT_EQ(word(kRecord + 0x30 + 4 * i), kTextBase + 0xA0 * i) << i;
  }
  const auto ids = args_of(kSetTextId, 4);
  // At least ten, not exactly ten: the ranking that follows may set ids for unit texts as well.
  // The labels come first, so the first ten entries are theirs.
  ASSERT_GE(ids.size(), 10u);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(ids[i], 0x200 + i) << i;

  // The ranking was filled (the name column's first line), then the input.
  EXPECT_FALSE(f.calls_to(kGetRankedName).empty());
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(4), kThink);
  EXPECT_EQ(procs[1].arg(3), kInputGObj);
  EXPECT_EQ(procs[1].arg(4), kHandleInput);
  // Only the two phase bits are compared here. Phase 2 shifted up by four gives 0x20.
  EXPECT_EQ(byte(kProc + 13) & 0x30, 0x20u);
}

TEST_F(Diagram3Screen, CreateReportsAMissingRecordAndAsserts) {
  // The guest's assert ends the run.
  struct Stopped {};
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Because the run ends here, the filler and the joint searches need no stubs, although the
  // record address is 0.
  f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
  EXPECT_THROW(run(kCreate, {0}), Stopped);
  ASSERT_EQ(f.calls_to(kReportPrint).size(), 1u);
  EXPECT_EQ(f.calls_to(kReportPrint)[0].arg(3), 0x803EECACu);
  // Condition register bit 6 tells a variadic callee whether floats were passed in registers. The
  // report has none, so the bit must be clear.
  EXPECT_EQ(f.calls_to(kReportPrint)[0].cr & rt::cr_bit(6), 0u);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803EECC4u);
  EXPECT_EQ(asserts[0].arg(4), 1020u);
  EXPECT_EQ(asserts[0].arg(5), 0x803EECD4u);
}

TEST_F(Diagram3Screen, ThinkKeepsFreesOrCloses) {
  // The menu byte is tested first: any state with menu 28 would not matter here, and the last case
  // closes although its state is 2. Within menu 30, state 2 keeps the screen running while 0 and 1
  // free it.
  const struct {
    u32 menu, state;
    bool arrows, freed, closing;
  } cases[] = {{30, 2, true, false, false}, {30, 1, false, true, false}, {30, 0, false, true, false},
               {28, 2, false, false, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kMenuState, u8(c.menu));
    f.set_u8(kMenuState + 0x10, u8(c.state));
    f.set_u32(kCurrentProc, 0x80700000);
    run(kThink, {kScreenGObj});
    SCOPED_TRACE(::testing::Message() << c.menu << " " << c.state);
    // A stepped animation is the sign that the arrows were updated, as neither freeing nor closing
    // steps one in this process.
    EXPECT_EQ(!f.calls_to(kStepAnim).empty(), c.arrows);
    EXPECT_EQ(f.calls_to(kGObjFree).size(), c.freed ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRemoveProc).size(), c.closing ? 1u : 0u);
    if (c.closing) {
      EXPECT_EQ(f.calls_to(kRemoveProc)[0].arg(3), 0x80700000u);
      EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), kOnAnimComplete);
      EXPECT_EQ(args_of(kSetFlagsAll), (std::vector<u32>{joint_at(2)}));
    }
  }
}

TEST_F(Diagram3Screen, ClosingFreesAtTheEndFrameOnly) {
  // The GObj goes once the animation has reached the end frame: not yet for 9, but for 5 and 4.
  // With NaN an ordered comparison is false, so the screen stays; writing the test the other way
  // round and negating it would free it.
  const struct {
    f32 end;
    bool freed;
  } cases[] = {{9.0f, false}, {5.0f, true}, {4.0f, true}, {std::numeric_limits<f32>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kClosingEnd, c.end);
    run(kOnAnimComplete, {kScreenGObj});
    // The animation is stepped on each call, including the one that frees the GObj, and before the
    // end is judged.
    EXPECT_EQ(f.calls_to(kStepAnim).at(0).arg(3), joint_at(1));
    EXPECT_EQ(f.calls_to(kStepAnim).at(0).arg(4), kClosingRange);
    EXPECT_EQ(f.calls_to(kGObjFree).size(), c.freed ? 1u : 0u) << c.end;
  }
}

TEST_F(Diagram3Screen, ArrowsShowWhereTheListGoesOn) {
  // Ten rows are visible out of 21 kinds for fighters (owner 0) and 24 for names (owner 1), so the
  // last first rows are 11 and 14. The down arrow shows below that limit, and the up arrow shows
  // above row 0.
  const struct {
    u32 owner, first_row;
    bool down, up;
  } cases[] = {{0, 0, true, false}, {0, 10, true, true}, {0, 11, false, true}, {1, 13, true, true},
               {1, 14, false, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, 0, c.first_row);
    run(kUpdateScrollArrows, {kScreenGObj});
    SCOPED_TRACE(::testing::Message() << c.owner << " " << c.first_row);
    EXPECT_EQ(args_of(kStepAnim), (std::vector<u32>{joint_at(3), joint_at(4)}));
    EXPECT_EQ(args_of(kStepAnim, 4), (std::vector<u32>{kArrowRange, kArrowRange}));
    // Joint 3 is the down arrow and joint 4 the up arrow. Clearing the flags shows a joint and
    // setting them hides it, so each arrow must turn up in exactly one of the two lists.
    std::vector<u32> shown, hidden;
    (c.down ? shown : hidden).push_back(joint_at(3));
    (c.up ? shown : hidden).push_back(joint_at(4));
    EXPECT_EQ(args_of(kClearFlagsAll), shown);
    EXPECT_EQ(args_of(kSetFlagsAll), hidden);
  }
}

// Builds the state that kInit would have left, without running it: the cursor GObj with its joint,
// ten label handles, and a menu input word that is visibly unset.
struct Diagram3Input : Diagram3Screen {
  Diagram3Input() {
    f.set_u32(kRecord + 0x74, kCursorGObj);
    f.set_u32(kCursorGObj + 0x28, kCursorJoint);
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x30 + 4 * i, 0x80700000 + 0x10 * i);
    f.set_u32(kMenuState + 0x08, 0xFFFFFFFF);
    // No unit texts, so that every text created is a row label.
    for (u32 k = 0; k < 24; ++k) f.set_u16(kUnitTextIds + 2 * k, 0xFFFF);
  }
  // Runs the handler once with the given buttons. Earlier calls are dropped first, so counts taken
  // afterwards belong to this press alone.
  void press(u32 buttons) {
    f.clear_calls();
    mask = buttons;
    run(kHandleInput, {kInputGObj});
  }
  // Each refresh clears the display before filling it.
  u32 populated() { return u32(f.calls_to(kClearDetailView).size()); }
};

TEST_F(Diagram3Input, LeavingSavesTheOwnerAndFreesTheScreenParts) {
  // Combined masks fix the priority: in 0x0A4 the 0x20 bit wins over 0x80, and in 0x0C0 the 0x40
  // bit wins over 0x80. Only the way back to the menu uses sound 0.
  const struct {
    u32 mask, sound;
    u32 to_diagram2, to_diagram, to_menu;
  } cases[] = {{0x020, 0, 0, 0, 1}, {0x0A4, 0, 0, 0, 1}, {0x040, 1, 1, 0, 0},
               {0x080, 1, 0, 1, 0}, {0x0C0, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    set_view(1, 4, 2);
    f.set_u8(kRules + 13, 0);
    f.set_u8(kMenuState + 0x11, 7);
    press(c.mask);
    SCOPED_TRACE(::testing::Message() << std::hex << c.mask);
    EXPECT_EQ(args_of(kSound), (std::vector<u32>{c.sound}));
    // The rules byte was set to 0 and the view's owner is 1, so a 1 here proves that the owner was
    // saved on leaving.
    EXPECT_EQ(byte(kRules + 13), 1u);
    EXPECT_EQ(args_of(kClearDetailView), (std::vector<u32>{kScreenGObj}));
    EXPECT_EQ(f.calls_to(kFreeText).size(), 10u);
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(word(kRecord + 0x30 + 4 * i), 0u);
    EXPECT_EQ(f.calls_to(kDiagram2Init).size(), c.to_diagram2);
    EXPECT_EQ(f.calls_to(kDiagramInit).size(), c.to_diagram);
    EXPECT_EQ(f.calls_to(kMenuSwitch).size(), c.to_menu);
    // Going back to the menu frees only the cursor GObj here and clears the byte at +0x11. The
    // other two exits free the input GObj as well and leave that byte at 7.
    if (c.to_menu) {
      EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{kCursorGObj}));
      EXPECT_EQ(byte(kMenuState + 0x11), 0u);
      EXPECT_EQ(f.calls_to(kMenuSwitch)[0].arg(3), 28u);
      EXPECT_EQ(f.calls_to(kMenuSwitch)[0].arg(5), 3u);
    } else {
      EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{kCursorGObj, kInputGObj}));
      EXPECT_EQ(byte(kMenuState + 0x11), 7u);
    }
    // The mask is kept at +0x0C, and the word at +0x08 becomes 0. In the first case that replaces
    // the 0xFFFFFFFF planted by the fixture.
    EXPECT_EQ(word(kMenuState + 0x0C), c.mask);
    EXPECT_EQ(word(kMenuState + 0x08), 0u);
    // Leaving has zeroed the label slots. They are filled again so that the next case has ten
    // texts to free.
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x30 + 4 * i, 0x80700000 + 0x10 * i);
  }
}

TEST_F(Diagram3Input, OwnerSwitchFlipsAndResetsTheScroll) {
  // With no saved names, the switch is refused with sound 3 and the view stays as it was. On the
  // way to fighters, a first row of 11 already goes back to 0, while 10 is kept.
  const struct {
    u32 names, owner, first_row;
    u32 sound, owner_after, first_after;
    bool rebuilt;
  } cases[] = {
      {0, 1, 5, 3, 1, 5, false},  // no saved names: refused
      {3, 1, 11, 1, 0, 0, true},  // to fighters past their last scroll position
      {3, 1, 10, 1, 0, 10, true},
      {3, 0, 11, 1, 1, 11, true},  // to names keeps the position
  };
  for (const auto& c : cases) {
    name_count = c.names;
    set_view(c.owner, 6, c.first_row);
    press(0x400);
    SCOPED_TRACE(::testing::Message() << c.names << " " << c.owner << " " << c.first_row);
    EXPECT_EQ(args_of(kSound), (std::vector<u32>{c.sound}));
    EXPECT_EQ(byte(kRecord + 6), c.owner_after);
    EXPECT_EQ(byte(kRecord + 4), c.first_after);
    // The cursor row survives the switch, whether or not the scroll position is reset.
    EXPECT_EQ(byte(kRecord + 1), 6u);
    EXPECT_EQ(f.calls_to(kCreateText).size(), c.rebuilt ? 10u : 0u);
    EXPECT_EQ(populated(), c.rebuilt ? 1u : 0u);
    if (c.rebuilt) {
      const u32 count = c.owner_after ? 24 : 21;
      const auto ids = args_of(kSetTextId, 4);
      // The label ids must follow the new owner's list. After the switch to fighters with first
      // row 10, they run from 0x20A to 0x213.
      for (u32 i = 0; i < 10; ++i) EXPECT_EQ(ids.at(i), 0x200 + (c.first_after + i) % count) << i;
    }
  }
}

TEST_F(Diagram3Input, UpAndDownMoveTheCursorThenScroll) {
  // The cursor moves inside the ten rows first, and only at an edge does the list scroll. At the
  // list's own end nothing happens and no sound plays: down on row 9 stops at first row 14 for
  // names and 11 for fighters. With both buttons in 0x3, up wins.
  const struct {
    u32 mask, owner, cursor, first;
    u32 cursor_after, first_after;
    bool sound, labels;
  } cases[] = {
      {0x1, 1, 3, 5, 2, 5, true, false},   {0x1, 1, 0, 5, 0, 4, true, true},
      {0x1, 1, 0, 0, 0, 0, false, false},  {0x2, 1, 3, 5, 4, 5, true, false},
      {0x2, 1, 9, 13, 9, 14, true, true},  {0x2, 1, 9, 14, 9, 14, false, false},
      {0x2, 0, 9, 11, 9, 11, false, false}, {0x3, 1, 3, 5, 2, 5, true, false},
  };
  for (const auto& c : cases) {
    set_view(c.owner, c.cursor, c.first);
    press(c.mask);
    SCOPED_TRACE(::testing::Message() << c.mask << " " << c.cursor << " " << c.first);
    EXPECT_EQ(byte(kRecord + 1), c.cursor_after);
    EXPECT_EQ(byte(kRecord + 4), c.first_after);
    EXPECT_EQ(args_of(kSound), c.sound ? std::vector<u32>{2} : std::vector<u32>{});
    // The shown kind depends on the cursor row plus the first row, so a scroll refreshes the
    // ranking just as a cursor move does.
    EXPECT_EQ(populated(), c.sound ? 1u : 0u);
    // The labels are freed and built again only when the list scrolls. A cursor move alone keeps
    // the ten existing texts.
    EXPECT_EQ(f.calls_to(kCreateText).size(), c.labels ? 10u : 0u);
    EXPECT_EQ(f.calls_to(kFreeText).size(), c.labels ? 10u : 0u);
    if (c.sound && !c.labels) {
      // The cursor follows: row markers at y 10, 7.
      EXPECT_EQ(single(kCursorJoint + 0x3C), 10.0f - 3.0f * f32(c.cursor_after));
      EXPECT_EQ(args_of(kSetMtxDirtySub), (std::vector<u32>{kCursorJoint, kCursorJoint, kCursorJoint}));
    }
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x30 + 4 * i, 0x80700000 + 0x10 * i);
  }
}

TEST_F(Diagram3Input, EachCaseSoundsAndRefreshesFromItsOwnSite) {
  // Planted: the input read at +0, eight sound sites from +4, two rules
  // sites, then seven display-clearing sites from +44.
  const struct {
    u32 mask, names, owner, cursor, first;
    u32 sound_site, clear_site;
  } cases[] = {
      {0x020, 3, 1, 0, 0, 0, 0}, {0x040, 3, 1, 0, 0, 1, 1}, {0x400, 0, 1, 0, 0, 2, 99},
      {0x800, 3, 1, 0, 0, 3, 2}, {0x001, 3, 1, 4, 0, 4, 3}, {0x001, 3, 1, 0, 4, 5, 4},
      {0x002, 3, 1, 4, 0, 6, 5}, {0x002, 3, 1, 9, 4, 7, 6},
  };
  for (const auto& c : cases) {
    name_count = c.names;
    set_view(c.owner, c.cursor, c.first);
    press(c.mask);
    SCOPED_TRACE(::testing::Message() << std::hex << c.mask << " " << c.cursor << " " << c.first);
    // A return offset is the call site plus one 4-byte instruction. Sound site 0 is at +4 and
    // returns to +8, and site 7 is at +32 and returns to +36. The clearing sites start at +44,
    // hence the 48 below.
    EXPECT_EQ(testing::return_offsets(f, kHandleInput, kSound), (std::vector<u32>{8 + 4 * c.sound_site}));
    EXPECT_EQ(testing::return_offsets(f, kHandleInput, kClearDetailView),
              c.clear_site == 99 ? std::vector<u32>{} : std::vector<u32>{48 + 4 * c.clear_site});
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x30 + 4 * i, 0x80700000 + 0x10 * i);
  }
}

struct Diagram3Ranking : Diagram3Screen {
  // Uses the kind as the cursor row with first row 0, so their sum is the kind itself, even for
  // kinds beyond the ten visible rows. Clearing the calls keeps the counts to this one run.
  void populate(u32 owner, u32 kind) {
    set_view(owner, kind, 0);
    f.clear_calls();
    run(kPopulateRankings, {kScreenGObj});
  }
  // Collects the y of the lines added to one text, in call order. Names and values go through the
  // same function, so the text handle has to separate them.
  std::vector<f64> line_y(u32 text) {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(kAddTextLine))
      if (c.arg(3) == text) out.push_back(c.farg(2));
    return out;
  }
};

TEST_F(Diagram3Ranking, NamesGetLinesValuesAndUnits) {
  set_view(1, 3, 22);  // kind 25 wraps to 1
  run(kPopulateRankings, {kScreenGObj});
  const u32 names = word(kRecord + 0x58);
  const u32 values = word(kRecord + 0x5C);
  ASSERT_NE(names, 0u);
  ASSERT_NE(values, 0u);
  // Five ranks are asked for, but only three give a name. Lines, values and units below all stop
  // at three.
  EXPECT_EQ(args_of(kGetRankedName, 3), (std::vector<u32>{1, 1, 1, 1, 1}));
  EXPECT_EQ(args_of(kGetNameText), (std::vector<u32>{7, 3, 5}));
  // The text scale explains the line distance further down: a row step of 4 divided by 0.0625 is
  // 64.
  EXPECT_EQ(single(names + 0x24), 0.0625f);
  EXPECT_EQ(single(names + 0x28), 0.0625f);
  EXPECT_EQ(single(names + 0x04), -2.0f);
  EXPECT_EQ(byte(values + 0x4A), 2u);
  EXPECT_EQ(word(values + 0x30), 0xA1B2C3D4u);
  // Lines 64 units apart (a step of 4 over the scale), at the start value's x.
  EXPECT_EQ(line_y(names), (std::vector<f64>{0.0, 64.0, 128.0}));
  EXPECT_EQ(line_y(values), (std::vector<f64>{0.0, 64.0, 128.0}));
  for (const auto& c : f.calls_to(kAddTextLine)) {
    EXPECT_EQ(c.farg(1), 0.25);
    // The position is passed as floats to a variadic function, so condition register bit 6 must be
    // set. With the bit clear, the callee could not rely on the float registers.
    EXPECT_NE(c.cr & rt::cr_bit(6), 0u);
  }
  EXPECT_EQ(args_of(kGetStatValue, 5), (std::vector<u32>{7, 3, 5}));
  EXPECT_EQ(args_of(kFormatDecimal, 4), (std::vector<u32>{1234, 1234, 1234}));
  // Kind 1 has unit text 0x301: three units at x 1 + 1.5, y 4i - 2.
  const auto units = f.calls_to(kCreateText);
  ASSERT_EQ(units.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(units[i].farg(1), 2.5);
    EXPECT_EQ(units[i].farg(2), 4.0 * i - 2.0);
    EXPECT_EQ(units[i].farg(4), 0.125);
    const u32 unit = word(kRecord + 0x60 + 4 * i);
    EXPECT_EQ(byte(unit + 0x4A), 1u);
    EXPECT_EQ(word(unit + 0x30), 0xA1B2C3D4u);
  }
  // The unit handles start at +0x60, so three of them fill the slots up to +0x68. The fourth slot
  // has no row and must stay 0.
  EXPECT_EQ(word(kRecord + 0x6C), 0u);
  EXPECT_EQ(args_of(kSetTextId, 4), (std::vector<u32>{0x301, 0x301, 0x301}));
}

TEST_F(Diagram3Ranking, NoNameOnRowZeroLeavesTheDisplayEmpty) {
  // Here 120 is the value that means no name was found for a rank.
  ranked_names = {120, 120, 120, 120, 120};
  populate(1, 2);
  // The names text already exists when row 0 proves empty, but the values text is not made any
  // more. Code that reads the record afterwards has to accept the one without the other.
  EXPECT_NE(word(kRecord + 0x58), 0u);
  EXPECT_EQ(word(kRecord + 0x5C), 0u);
  EXPECT_TRUE(f.calls_to(kAddTextLine).empty());
  EXPECT_TRUE(f.calls_to(kCreateText).empty());
}

TEST_F(Diagram3Ranking, FightersGetIconsAndCappedValues) {
  // Each kind has its own limit: 5,999,999 for the time format, 9,999,999 for kind 12 and
  // 99,999,999 for kind 2. Kinds 14 and 16 show a hundredth of the stat here, 1,500 for 150,000
  // and 900 for 90,000. Unit ids follow the table at 0x300 plus the kind, except for 127 and for
  // 0xFFFF, which means no unit.
  const struct {
    u32 kind, value;
    u32 formatter, shown, unit_id;
  } cases[] = {
      {11, 6'000'000, kFormatTime, 5'999'999, 0x30B},
      {12, 12'345'678, kFormatDecimal, 9'999'999, 0xFFFF},
      {2, 123'456'789, kFormatDecimal, 99'999'999, 0x302},
      {14, 150'000, kIntToStr, 1'500, 127},  // converted, the large unit
      {16, 90'000, kIntToStr, 900, 0x310},
  };
  for (const auto& c : cases) {
    stat_value = c.value;
    // Each case creates five icons, so the icon sequence is wound back to keep the addresses below
    // valid.
    next_icon = kIconBase;
    populate(0, c.kind);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(word(kRecord + 0x58), 0u);
    EXPECT_EQ(args_of(kCreateFighterIcon), (std::vector<u32>{4, 9, 2, 25, 25}));
    EXPECT_EQ(args_of(kAddChild, 4),
              (std::vector<u32>{kIconBase, kIconBase + 0x100, kIconBase + 0x200, kIconBase + 0x300,
                                kIconBase + 0x400}));
    // Icons are joints and step by -4 per row. Text lines step by +64 at scale 0.0625, which is
    // the same distance with the sign turned, so icons and values stay level.
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(single(kIconBase + 0x100 * i + 0x3C), -4.0f * f32(i));
    EXPECT_EQ(args_of(kGetStatValue, 3).at(0), 0u);
    const auto formatted = f.calls_to(c.formatter);
    ASSERT_EQ(formatted.size(), 5u);
    EXPECT_EQ(formatted[0].arg(4), c.shown);
    if (c.formatter == kFormatDecimal) {
      // The formatter's third argument depends on the kind: 2 for kind 12 and 0 for kind 2.
      EXPECT_EQ(formatted[0].arg(5), c.kind == 12 ? 2u : 0u);
    }
    const auto ids = args_of(kSetTextId, 4);
    EXPECT_EQ(ids.size(), c.unit_id == 0xFFFF ? 0u : 5u);
    if (!ids.empty()) {
      EXPECT_EQ(ids[0], c.unit_id);
    }
  }
}

TEST_F(Diagram3Ranking, IconKindsShowAggregatedFightersAndCounts) {
  // Kind 22 is beyond the 21 fighter kinds, so it is reached with owner 1. It still shows fighter
  // icons, and neither a names text nor a ranked name is asked for.
  populate(1, 22);
  EXPECT_EQ(word(kRecord + 0x58), 0u);
  EXPECT_TRUE(f.calls_to(kGetRankedName).empty());
  EXPECT_EQ(args_of(kCreateFighterIcon), (std::vector<u32>{6, 8}));
  // The values shown are the counts 3 and 2 that belong to the two fighters, in the order of their
  // icons.
  EXPECT_EQ(args_of(kFormatDecimal, 4), (std::vector<u32>{3, 2}));
  EXPECT_EQ(args_of(kFormatDecimal, 5), (std::vector<u32>{0, 0}));
  EXPECT_EQ(line_y(word(kRecord + 0x5C)), (std::vector<f64>{0.0, 64.0}));
  // The aggregate is queried nine times with the same kind, although only two rows are filled in
  // the end.
  EXPECT_EQ(args_of(kGetAggregatedFighterRank, 4), (std::vector<u32>(9, 22)));
  // Kind 22's unit text for the two filled rows only.
  EXPECT_EQ(args_of(kSetTextId, 4), (std::vector<u32>{0x316, 0x316}));
}

}  // namespace
}  // namespace korv::game::mn_diagram3_smoke
