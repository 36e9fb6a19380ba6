// The setup screen's display updaters and text refresh on the port
// fixture: which joints and texts each shows or hides by state, the frames
// it plays, the counters it steps, the places it gives, and the messages
// and labels of the text groups.
#include <gtest/gtest.h>

#include <bit>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_displays {
namespace {

using namespace gm_tou_setup_fixture;

// Each test prepares the setup bytes, tables or entrants, runs an updater in a chosen state, and
// checks the calls it made and the memory it left. update() clears the recorded calls first, so
// the lists describe one run, while counters and hidden bytes carry over from earlier runs of the
// same test.
struct TouSetupDisplays : SetupScene {
  u32 element(u32 index) {
    const u32 gobj = new_object();
    f.set_u32(gobj + 0x2C, index);
    return gobj;
  }
  u32 joint(u32 gobj) { return word(gobj + 0x28); }
  // Any nonzero byte counts as hidden here, so this helper cannot show whether an update wrote the
  // byte or left it alone. Tests that need to know compare against the result of an earlier
  // update.
  bool text_hidden(u32 field) { return byte(word(kTd + field) + 0x4D) != 0; }
  void update(u32 addr, u32 gobj, u32 s) {
    f.clear_calls();
    set_state(s);
    run(addr, gobj);
  }
};

TEST_F(TouSetupDisplays, AnOptionRowShowsWhatTheStateHasReached) {
  // Rows are compared with the state: equal plays the row's counter, lower rests at frame 0, and
  // higher is hidden. From state 9 the option rows are hidden altogether. Row 5 in the alternate
  // variant is played and yet hidden, so a frame here does not imply a visible joint.
  struct Case {
    u32 s, r, variant;
    bool joint_hidden, texts_hidden, line_hidden;
    f64 frame;  // -1: not played
  };
  const Case cases[] = {
      {0, 0, 0, false, false, true, 10},  {0, 1, 0, true, true, true, -1}, {3, 1, 0, false, false, false, 0},
      {3, 3, 1, false, false, true, 10},  {6, 5, 1, true, true, true, 0},  {5, 5, 1, true, true, true, 10},
      {9, 2, 0, true, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.s << " row " << c.r << " variant " << c.variant);
    const u32 gobj = element(c.r);
    set_value(0, i32(c.variant));
    // Every case starts from 25, past the loop, so the current row is expected at 10. A row that
    // is not current must not show this value in its frame.
    f.set_u8(kSetup + 0x10 + c.r, 25);
    update(at::fn_801913BC, gobj, c.s);
    const auto h = hidden();
    EXPECT_EQ(std::count(h.begin(), h.end(), joint(gobj)) > 0, c.joint_hidden);
    EXPECT_EQ(text_hidden(0x4E8 + 4 * c.r), c.texts_hidden);
    EXPECT_EQ(text_hidden(0x500 + 4 * c.r), c.texts_hidden);
    EXPECT_EQ(text_hidden(0x4E4), c.line_hidden);
    const auto p = plays();
    if (c.frame < 0) {
      EXPECT_TRUE(p.empty());
    } else {
      ASSERT_EQ(p.size(), 1u);
      EXPECT_EQ(p[0], std::pair(joint(gobj), c.frame));
    }
    // A counter past the loop is put back to 10 before it is used.
    if (c.s == c.r) {
      EXPECT_EQ(byte(kSetup + 0x10 + c.r), 11);
    }
  }
}

TEST_F(TouSetupDisplays, RowZeroOwnsTheListTextsAndTheHeading) {
  const u32 gobj = element(0);
  // The updates below build on each other. This one hides the five list texts, which gives the run
  // in state 9 something to leave unchanged.
  update(at::fn_801913BC, gobj, 2);
  for (const u32 field : {0x518u, 0x51Cu, 0x520u, 0x524u, 0x528u}) EXPECT_TRUE(text_hidden(field)) << field;
  EXPECT_FALSE(text_hidden(0x4E0));
  // Generation leaves the list's texts alone; the list shows them.
  update(at::fn_801913BC, gobj, 9);
  EXPECT_TRUE(text_hidden(0x51C));
  EXPECT_TRUE(text_hidden(0x4E0));
  update(at::fn_801913BC, gobj, 15);
  for (const u32 field : {0x518u, 0x51Cu, 0x520u, 0x524u, 0x528u}) EXPECT_FALSE(text_hidden(field)) << field;
  // State 15 has just shown all five texts, so 0x518 being hidden now is the work of this update.
  update(at::fn_801913BC, gobj, 12);
  EXPECT_TRUE(text_hidden(0x518));
  // Another row does not touch them.
  update(at::fn_801913BC, element(3), 2);
  // Row 0 in state 2 would have hidden 0x51C. It is still visible, which shows that the row index,
  // and not just the state, decides who writes these texts.
  EXPECT_TRUE(text_hidden(0x518) && !text_hidden(0x51C));
}

TEST_F(TouSetupDisplays, AnArrowStaysLitForItsFiveFrames) {
  const u32 gobj = element(2);
  f.set_u8(kSetup + 7, 5);
  std::vector<f64> left, right;
  // The timer counts 5, 4, 3, 2, 1 through the first five updates and lights the left arrow in
  // each. The two extra passes check that it stops at 0 instead of wrapping round as a byte.
  for (u32 n = 0; n < 7; ++n) {
    update(at::fn_80191240, gobj, 2);
    const auto p = plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, child(gobj, 0));
    EXPECT_EQ(p[1].first, child(gobj, 1));
    left.push_back(p[0].second);
    right.push_back(p[1].second);
  }
  EXPECT_EQ(left, (std::vector<f64>{1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(right, (std::vector<f64>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(byte(kSetup + 7), 0);
  // Another row's arrows rest at frame 0; row 5 is hidden in the alternate variant.
  set_value(0, 1);
  // State 6 is past row 5, so the object gets its single resting play, and the variant then hides
  // it.
  update(at::fn_80191240, element(5), 6);
  EXPECT_EQ(hidden().size(), 1u);
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(TouSetupDisplays, TheConfirmRowAnimatesTheChoiceOfTheState) {
  const u32 gobj = element(0);
  // 20 is past the loop, so state 7 plays 0 and stores 1.
  f.set_u8(kSetup + 0x0F, 20);
  update(at::fn_8019175C, gobj, 7);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{child(gobj, 3), 0}, {child(gobj, 4), 0}, {child(gobj, 0), 0}}));
  EXPECT_EQ(byte(kSetup + 0x0F), 1);
  update(at::fn_8019175C, gobj, 8);
  // The counter is not set again in between. State 8 passes the stored 1 to child 0, where state 7
  // passed the counter to child 4.
  EXPECT_EQ(plays()[2], std::pair(child(gobj, 0), 1.0));
  update(at::fn_8019175C, gobj, 5);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
  EXPECT_TRUE(plays().empty());
}

TEST_F(TouSetupDisplays, ListRowsArePlacedFromTheTopOfTheWindow) {
  f.set_u8(kTd + 0x2E, 40);
  // The byte at +3 is the index of the window's first row. With 20 here the window covers rows 20
  // to 31, twelve in all.
  f.set_u8(kSetup + 3, 20);
  // Every flag is set so that the entrants' icons count as available. The last part of the test
  // clears one of them.
  for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, 1);
  // The bit patterns give the exact singles, which matters because the positions are compared for
  // equality.
  const f64 top_y = std::bit_cast<f32>(0x414CCCD5u);
  // fnmsubs gives top_y minus the row step times 11, rounded once as the guest instruction does. A
  // separate multiply and subtract could differ in the last bit. The result is about 12.8 - 28.82
  // = -16.02.
  const f64 last_y = ppc::fnmsubs(std::bit_cast<f32>(0x4027AE18u), 11.0, top_y);
  for (const auto& [i, y] : {std::pair{20u, top_y}, std::pair{31u, last_y}}) {
    const u32 gobj = element(i);
    f.set_bytes(entrant(i) + 4, {3, 0, 0, 0, 2});
    update(at::fn_80191D38, gobj, 10);
    const auto placed = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(placed.size(), 1u) << i;
    EXPECT_EQ(placed[0].farg(1), 666.0);
    EXPECT_EQ(placed[0].farg(2), y) << i;
    EXPECT_EQ(placed[0].farg(3), f64(0.1f));
    EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(gobj), 63.0}}));
  }
  EXPECT_NEAR(last_y, 12.8000078 - 11 * 2.62000084, 1e-5);
  // 19 is one row above the window and 32 one below it, so both edges are checked. Such rows are
  // hidden and never placed.
  for (const u32 i : {19u, 32u, 40u}) {
    update(at::fn_80191D38, element(i), 10);
    EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty()) << i;
    EXPECT_EQ(hidden().size(), 1u) << i;
  }
  // A locked fighter's icon stays hidden behind the random frame.
  const u32 gobj = element(21);
  // The first byte selects flag 7 of the table, which the next line clears. The icon is still
  // played, at frame 201, before the check that it is hidden.
  f.set_bytes(entrant(21) + 4, {7, 0, 1});
  f.set_u8(kTables + 0x72 + 7, 0);
  update(at::fn_80191D38, gobj, 12);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(gobj), 201.0}}));
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
}

TEST_F(TouSetupDisplays, TheHandicapSelectorShowsItsArrowsWhileEditing) {
  const u32 gobj = element(0);
  f.set_u8(kSetup, 1);
  f.set_u8(kSetup + 2, 0);
  f.set_u8(kSetup + 3, 0);
  struct Case {
    u8 edit, handicap;
    std::vector<u32> hidden_one;
  };
  // With the edit on, both arrows are shown first and then the one that cannot move further is
  // hidden: child 1 at handicap 1, child 0 at 9, and neither at 5. Without the edit both are
  // hidden and nothing is shown.
  const Case cases[] = {{1, 1, {child(gobj, 1)}}, {1, 9, {child(gobj, 0)}}, {1, 5, {}},
                        {0, 5, {child(gobj, 0), child(gobj, 1)}}};
  // The arrows' shows and hides from the sites of their steps: the hide of
  // the right arrow at 1, of the left at 9, then both hides without the edit.
  const u32 show_one = at::TUL_JObjClearFlags, hide_one = at::TUL_JObjSetFlags, hide_all = at::TUL_JObjSetFlagsAll;
  // The order of this list fixes where each step returns to. Later indices count among the sites
  // of one callee, so hide_one site 0 is the fifth planted call.
  plant_sites(at::fn_80192758, {hide_all, hide_all, show_one, show_one, hide_one, hide_one, hide_one, hide_one});
  // This runs parallel to cases and is read through n, so a case added or moved there needs the
  // same change here.
  const std::vector<std::vector<u32>> hide_sites = {{0}, {1}, {}, {2, 3}};
  u32 n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edit " << u32(c.edit) << " handicap " << u32(c.handicap));
    f.set_u8(kSetup + 1, c.edit);
    f.set_u8(entrant(0) + 3, c.handicap);
    update(at::fn_80192758, gobj, 16);
    EXPECT_EQ(first_args(at::TUL_JObjSetFlags), c.hidden_one);
    EXPECT_EQ(first_args(at::TUL_JObjClearFlags).size(), c.edit ? 2u : 0u);
    // The frame is the handicap itself, with or without the edit.
    EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(gobj), f64(c.handicap)}}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80192758, hide_one),
              site_offsets(at::fn_80192758, hide_one, hide_sites[n++]));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80192758, show_one),
              site_offsets(at::fn_80192758, show_one, c.edit ? std::vector<u32>{0, 1} : std::vector<u32>{}));
  }
  f.set_u8(kSetup, 0);
  update(at::fn_80192758, gobj, 16);
  EXPECT_TRUE(plays().empty());
  // Hidden before the list from the first site, without the handicap rule from the second.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192758, hide_all), site_offsets(at::fn_80192758, hide_all, {1}));
  update(at::fn_80192758, gobj, 9);
  // The byte at kSetup is still 0 from the previous step, so leaving through site 0 shows that the
  // state is tested before the handicap rule.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192758, hide_all), site_offsets(at::fn_80192758, hide_all, {0}));
}

TEST_F(TouSetupDisplays, TheGridCursorIsPlacedByColumnAndRow) {
  const u32 gobj = element(0);
  struct Case {
    u8 p;
    f32 x, y;
  };
  // The expected places fit a grid of four columns, 7.19 apart in x and 2.3 apart in y. 0x0E is 14
  // = 3 * 4 + 2, so column 2 gives -1.8 + 14.38 = 12.58 and row 3 gives 2.7 - 6.9 = -4.2. 35 is
  // the last cell, in column 3 of row 8.
  for (const Case c : {Case{0x0E, 12.579999f, -4.19999981f}, Case{0, -1.79999995f, 2.70000005f},
                       Case{35, 19.7699986f, -15.6999998f}}) {
    f.set_u8(kSetup + 5, c.p);
    update(at::fn_8019237C, gobj, 15);
    const auto placed = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].farg(1), f64(c.x)) << u32(c.p);
    EXPECT_EQ(placed[0].farg(2), f64(c.y)) << u32(c.p);
    EXPECT_EQ(placed[0].farg(3), 666.0);
  }
  // The cursor belongs to state 15, so one state earlier it is hidden and no place is given.
  update(at::fn_8019237C, gobj, 14);
  EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty());
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
}

TEST_F(TouSetupDisplays, ThePanelPlaysOnAndHoldsByPhase) {
  const u32 gobj = element(0);
  f.set_u8(kSetup + 0x1C, 0);
  std::vector<f64> frames;
  for (u32 n = 0; n < 10; ++n) {
    update(at::fn_801918F0, gobj, 11);
    frames.push_back(plays()[0].second);
  }
  EXPECT_EQ(frames, (std::vector<f64>{0, 1, 2, 3, 4, 5, 5, 5, 5, 5}));
  // The loop left the counter at its hold of 5, and state 13 skips ahead to 10 rather than
  // continuing at 6.
  update(at::fn_801918F0, gobj, 13);
  EXPECT_EQ(plays()[0].second, 10.0);
  f.set_u8(kSetup + 0x1C, 15);
  // 15 is where the later phase holds. Going back to state 11 must restart the panel, not keep it
  // at that frame.
  update(at::fn_801918F0, gobj, 11);
  EXPECT_EQ(plays()[0].second, 0.0);
  update(at::fn_801918F0, gobj, 15);
  EXPECT_EQ(plays()[0].second, 16.0);
  update(at::fn_801918F0, gobj, 9);
  EXPECT_TRUE(plays().empty());
}

TEST_F(TouSetupDisplays, TheSecondBackdropEndsTheStepToTheList) {
  // The refresh is stubbed so that its own calls do not mix with the updater's, and the groups it
  // is asked for can still be read.
  f.stub(at::fn_80190ABC);
  plant_sites(at::fn_80191154, {at::gm_GetTournamentData, at::fn_80190ABC, at::fn_80190ABC, 0x8019044C});
  const u32 gobj = element(0);
  // 49 is the frame at which the step ends. The update plays it, refreshes groups 6 and 5 in that
  // order, and moves the state from 9 to 10 itself.
  f.set_u8(kSetup + 0x0E, 49);
  update(at::fn_80191154, gobj, 9);
  EXPECT_EQ(refreshes(), (std::vector<u32>{6, 5}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191154, at::fn_80190ABC),
            site_offsets(at::fn_80191154, at::fn_80190ABC, {0, 1}));
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(plays()[0].second, 49.0);
  // 79 is past the end of the list's loop, so the counter goes back to 50, plays it and stores 51.
  f.set_u8(kSetup + 0x0E, 79);
  update(at::fn_80191154, gobj, 10);
  EXPECT_EQ(plays()[0].second, 50.0);
  EXPECT_EQ(byte(kSetup + 0x0E), 51);
  // In state 3 the same counter belongs to a different loop, and 60 falls outside it, so 10 is
  // played.
  f.set_u8(kSetup + 0x0E, 60);
  update(at::fn_80191154, gobj, 3);
  EXPECT_EQ(plays()[0].second, 10.0);
  EXPECT_TRUE(refreshes().empty());
  // The first backdrop loops 0-800.
  f.set_u16(kSetup + 0x0C, 801);
  update(at::fn_801910E0, gobj, 0);
  EXPECT_EQ(plays()[0].second, 0.0);
  EXPECT_EQ(half(kSetup + 0x0C), 1);
}

TEST_F(TouSetupDisplays, TheTextGroupsTakeTheirMessagesFromTheTables) {
  // Heading, label and value bases of the message tables.
  for (u32 k = 0; k < 0x1C / 2; ++k) f.set_u16(kLimits + 2 * k, u16(0x8000 + k));
  for (u32 k = 0; k < 0x18 / 2; ++k) f.set_u16(kLimits + 0x1C + 2 * k, u16(0x9000 + k));
  for (u32 k = 0; k < 7; ++k) f.set_u16(kLimits + 0x34 + 2 * k, u16(0xA000 + 0x10 * k));
  // Each table byte differs from its index, so a converted value cannot be mistaken for a raw one.
  for (u32 i = 0; i < 32; ++i) f.set_u8(kTables + i, u8(4 + i));
  f.set_u32(kTd + 0x1C, 1);  // read as the value of row 6 from the list on
  struct Case {
    u32 s, variant, group;
    i32 layout;
    u32 field, message;
  };
  // Headings and labels are stored in pairs by variant: state 3 in variant 0 reads label 2 * 3 =
  // 6. Value 5 of row 2 goes through the byte table in variant 0 and gives 0xA020 + 9, but is
  // added directly in variant 1. The line text gives 176 + 6 - 3 = 179, from table entry 2 and the
  // value 3 set below.
  const Case cases[] = {
      {2, 1, 0, 0, 0x4E0, 0x8005},        {7, 0, 0, 0, 0x4E0, 0x800C},
      {3, 0, 2, 0, 0x4E8 + 12, 0x9006},   {2, 0, 3, 16, 0x500 + 8, 241},
      {2, 0, 3, 22, 0x500 + 8, 244},      {2, 0, 3, 31, 0x500 + 8, 246},
      {2, 0, 3, 5, 0x500 + 8, 0xA020 + 9}, {2, 1, 3, 5, 0x500 + 8, 0xA020 + 5},
      {12, 0, 2, 0, 0x500, 0xA000},       {12, 1, 3, 0, 0x518, 0xA060 + 1},
      {2, 0, 1, 2, 0x4E4, 176 + 6 - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.s << " group " << c.group);
    set_value(0, i32(c.variant));
    set_value(2, c.layout);
    set_value(3, 3);
    f.clear_calls();
    set_state(c.s);
    run(at::fn_80190ABC, c.group);
    const auto set = f.calls_to(at::TUL_SisLib_803A6368);
    // Exactly one message may be set, so a group that also rewrote a neighbouring text would fail
    // here.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].arg(3), word(kTd + c.field));
    EXPECT_EQ(set[0].arg(4), c.message);
  }
  // On the confirm row only the heading is rebuilt.
  for (const u32 group : {1u, 3u, 6u}) {
    f.clear_calls();
    set_state(8);
    run(at::fn_80190ABC, group);
    EXPECT_TRUE(f.calls().size() == 1u) << group;  // the state's address only
  }
}

TEST_F(TouSetupDisplays, TheListAndGridGroupsAddTheirLabels) {
  // The bytes at +3 and +4 bound the visible rows, 2 to 5 with both ends included. Only those four
  // entrants are filled in.
  f.set_u8(kSetup + 3, 2);
  f.set_u8(kSetup + 4, 5);
  for (u32 e = 2; e < 6; ++e) {
    f.set_u8(entrant(e) + 1, u8(e & 1));
    f.set_u16(entrant(e) + 0x0A, u16(0x8380 + e));
  }
  set_state(12);
  run(at::fn_80190ABC, 6);
  EXPECT_EQ(first_args(at::TUL_SisLib_803A7664), (std::vector<u32>{word(kTd + 0x51C), word(kTd + 0x520)}));
  const auto labels = f.calls_to(at::fn_8018ECA8);
  // Each row gets two labels, one after the other with the same arguments and place, so label n
  // belongs to row n / 2 of the window.
  ASSERT_EQ(labels.size(), 8u);
  for (u32 n = 0; n < 8; ++n) {
    const u32 e = 2 + n / 2;
    EXPECT_EQ((std::vector<u32>{labels[n].arg(3), labels[n].arg(4), labels[n].arg(5), labels[n].arg(6)}),
              (std::vector<u32>{0x8380 + e, e & 1, 1, 2}));
    EXPECT_EQ(labels[n].farg(1), 143.0);
    // The row step is about 48.6, so the second row lies at 183 + 48.6 = 231.6, which the check
    // after the loop confirms as a literal.
    EXPECT_EQ(labels[n].farg(2), ppc::fmadds(std::bit_cast<f32>(0x42426666u), f64(n / 2), 183.0));
  }
  EXPECT_EQ(labels[2].farg(2), f64(231.60001f));
  // Without this the eight labels of the list would be counted among those of the grid.
  f.clear_calls();
  // Two rows of four are scrolled past, so the first of the 36 labels is for 8 and the last for 8
  // + 35 = 43.
  f.set_u8(kSetup + 6, 2);
  run(at::fn_80190ABC, 4);
  const auto grid = f.calls_to(at::fn_8018ECA8);
  ASSERT_EQ(grid.size(), 36u);
  EXPECT_EQ(grid[0].arg(3), 8u);
  EXPECT_EQ(grid[35].arg(3), 43u);
  EXPECT_EQ(grid[5].arg(4), 255u);
  EXPECT_EQ(std::pair(grid[5].farg(1), grid[5].farg(2)), std::pair(686.0, 456.0));
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_displays
