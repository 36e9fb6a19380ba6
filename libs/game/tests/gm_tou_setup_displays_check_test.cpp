// The setup screen's option-row and phase displays as a second reading:
// which joint each plays at which frame by state, the counters' resets and
// holds, the texts' hidden bytes, and the entrance counter's conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "gm_tou_setup_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_setup_displays_check {
namespace {

using namespace gm_tou_setup_fixture;

// Each test builds objects with element(), runs one display updater through update(), and reads
// back the recorded plays, shows and hides beside the counters and text bytes in guest memory. The
// object carries its row index at +0x2C and its joint pointer at +0x28. The recorded calls are
// dropped before each update but guest memory is not, so a counter left by one update is the input
// of the next.
struct TouSetupDisplaysCheck : SetupScene {
  u32 element(u32 r) {
    const u32 g = new_object();
    f.set_u32(g + 0x2C, r);
    return g;
  }
  u32 joint(u32 g) { return word(g + 0x28); }
  void update(u32 addr, u32 g, u32 s) {
    f.clear_calls();
    set_state(s);
    run(addr, g);
  }
  // The word at kTd + offset points to the text, and the hidden byte lies at +0x4D of that text.
  // The raw byte is returned rather than a bool, so a test can tell a written 0 or 1 from a value
  // it planted itself.
  u8 text_hidden(u32 offset) { return byte(word(kTd + offset) + 0x4D); }
  using Plays = std::vector<std::pair<u32, f64>>;
};

TEST_F(TouSetupDisplaysCheck, ThePanelPlaysOnHoldsAndRestartsByPhase) {
  const u32 g = element(0);
  f.set_u8(kSetup + 0x1C, 0);
  std::vector<f64> frames;
  // The counter is set once, before the loop, so each pass plays what the previous one stored. It
  // climbs to 5 and then holds there for as long as the state stays 11.
  for (u32 k = 0; k < 10; ++k) {
    update(at::fn_801918F0, g, 11);
    ASSERT_EQ(plays().size(), 1u);
    frames.push_back(plays()[0].second);
  }
  EXPECT_EQ(frames, (std::vector<f64>{0, 1, 2, 3, 4, 5, 5, 5, 5, 5}));
  // The counter may be corrected before it plays. State 13 at 5 is lifted to 10, plays 10 and
  // stores 11, while at 15 it holds. State 11 restarts from 0 at 6 or 15, since both lie past its
  // own hold at 5. States 15, 10, 17 and 12 play a fixed frame and leave the counter as it was,
  // even at 200.
  const struct {
    u32 state;
    u8 counter;
    f64 frame;
    u8 after;
  } cases[] = {
      {13, 5, 10, 11}, {14, 14, 14, 15}, {13, 15, 15, 15}, {11, 15, 0, 1}, {11, 6, 0, 1},
      {15, 3, 16, 3},  {10, 4, 0, 4},    {17, 9, 0, 9},    {12, 200, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " counter " << u32(c.counter));
    f.set_u8(kSetup + 0x1C, c.counter);
    update(at::fn_801918F0, g, c.state);
    EXPECT_EQ(plays(), (Plays{{joint(g), c.frame}}));
    EXPECT_EQ(byte(kSetup + 0x1C), c.after);
  }
  update(at::fn_801918F0, g, 9);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{joint(g)}));
}

// The panel's four plays are four calls in its code, one per rule in the
// order of the rules: each state plays from its own.
TEST_F(TouSetupDisplaysCheck, ThePanelPlaysFromTheSiteOfItsRule) {
  constexpr u32 kPlay = 0x8019044C;
  // The planted calls occupy consecutive instruction words from the function's start, so a return
  // address identifies the call that was taken. The order of this list therefore fixes the site
  // numbers used below: 1 hides, 2 shows, and 3 to 6 play.
  plant_calls(f, at::fn_801918F0,
              {at::gm_GetTournamentData, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, kPlay, kPlay, kPlay, kPlay});
  const u32 g = element(0);
  const struct {
    u32 state, play_site;
  } cases[] = {{11, 3}, {13, 4}, {14, 4}, {15, 5}, {10, 6}, {12, 6}, {16, 6}, {17, 6}, {18, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    f.set_u8(kSetup + 0x1C, 3);
    update(at::fn_801918F0, g, c.state);
    const auto plays = f.calls_to(kPlay);
    ASSERT_EQ(plays.size(), 1u);
    // A call returns to the word after it. Site 3 lies at offset 12 and returns to 16, which is 4
    // * 3 + 4.
    EXPECT_EQ(plays[0].lr, at::fn_801918F0 + 4 * c.play_site + 4);
    EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll).at(0).lr, at::fn_801918F0 + 12);
  }
  update(at::fn_801918F0, g, 9);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).at(0).lr, at::fn_801918F0 + 8);
}

TEST_F(TouSetupDisplaysCheck, TheEntranceCountsToTenOnceAndPlaysTheStoredValue) {
  const u32 g = element(0);
  // The counter is signed and steps before it plays, so 0 plays 1 and -5 plays -4. At 10 or above
  // it is left alone. The largest i32 is kept in memory, but its frame is 2147483648.0 because
  // single precision cannot hold 2147483647 and rounds it up.
  const struct {
    i32 counter;
    i32 after;
    f64 frame;
  } cases[] = {
      {0, 1, 1}, {9, 10, 10}, {10, 10, 10}, {-5, -4, -4}, {0x7FFFFFFF, 0x7FFFFFFF, 2147483648.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    f.set_u32(kEntranceCounter, u32(c.counter));
    update(at::fn_80191CA4, g, 10);
    EXPECT_EQ(i32(word(kEntranceCounter)), c.after);
    EXPECT_EQ(plays(), (Plays{{joint(g), c.frame}}));
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back(), joint(g));
    EXPECT_TRUE(hidden().empty());
  }
  f.set_u32(kEntranceCounter, 3);
  // Before state 10 the joint is hidden and the counter does not move, so the entrance has not
  // been partly used up when the list opens.
  update(at::fn_80191CA4, g, 9);
  EXPECT_EQ(word(kEntranceCounter), 3u);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{joint(g)}));
}

TEST_F(TouSetupDisplaysCheck, TheIndicatorChoiceAndConfirmationFollowTheListState) {
  const u32 indicator = element(0), choice = element(0), confirm = element(0);
  // This byte is set once for all the columns. States 10, 12 and 16 are expected at 7, 27 and 47,
  // which is the byte plus 0, 20 and 40, while 11, 13 and 15 are expected at 5 or 25.
  f.set_u8(kSetup + 0x0A, 7);
  const struct {
    u32 state;
    Plays indicator;
  } columns[] = {{10, {{0, 7}}}, {11, {{0, 5}}}, {12, {{0, 27}}}, {13, {{0, 25}}},
                 {15, {{0, 25}}}, {16, {{0, 47}}}, {17, {}},        {18, {}}};
  for (const auto& c : columns) {
    SCOPED_TRACE(c.state);
    update(at::fn_80191B5C, indicator, c.state);
    Plays expected = c.indicator;
    // The table holds 0 in place of the joint, whose address is known only once the object exists.
    for (auto& p : expected) p.first = joint(indicator);
    EXPECT_EQ(plays(), expected);
  }
  // States 13 and 14 swap the same two frames between children 6 and 10. Both children are played
  // each time, so the choice left behind goes back to frame 0.
  update(at::fn_8019249C, choice, 13);
  EXPECT_EQ(plays(), (Plays{{child(choice, 6), 0}, {child(choice, 10), 17}}));
  update(at::fn_8019249C, choice, 14);
  EXPECT_EQ(plays(), (Plays{{child(choice, 6), 17}, {child(choice, 10), 0}}));
  update(at::fn_8019249C, choice, 15);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{joint(choice)}));
  for (const u32 s : {17u, 18u}) {
    update(at::fn_80192690, confirm, s);
    const auto place = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].arg(3), joint(confirm));
    EXPECT_EQ(place[0].farg(1), 666.0);
    EXPECT_EQ(place[0].farg(2), 666.0);
    // The expected value is the single 0.3f widened to double. A plain 0.3 would differ in its low
    // bits and fail the exact comparison.
    EXPECT_EQ(place[0].farg(3), f64(0.3f));
    // State 17 plays frame 0 and state 18 plays frame 1.
    EXPECT_EQ(plays(), (Plays{{joint(confirm), f64(s - 17)}}));
  }
  update(at::fn_80192690, confirm, 16);
  EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{joint(confirm)}));
}

TEST_F(TouSetupDisplaysCheck, AnOptionRowsFrameAndTextsFollowTheState) {
  // A row below the state is already set and rests at frame 0, the row equal to it plays its
  // counter, and a later row is hidden without a play. Row 5 in a nonzero variant is still played,
  // and its counter still steps from 14 to 15 while it is being edited, but its joint and texts
  // end up hidden.
  const struct {
    const char* what;
    u32 state, row;
    i32 variant;
    u8 counter;
    bool shown_row;  // J shown and not hidden again
    Plays frames;    // frames of J
    u8 texts_hidden, line_hidden;
    u8 counter_after;
  } cases[] = {
      {"a row already set", 3, 2, 0, 14, true, {{0, 0}}, 0, 0, 14},
      {"the current row", 3, 3, 0, 14, true, {{0, 14}}, 0, 0, 15},
      {"the current row's counter past 19", 3, 3, 0, 25, true, {{0, 10}}, 0, 0, 11},
      {"a later row", 3, 4, 0, 14, false, {}, 1, 0, 14},
      {"the line in the alternate variant", 3, 2, 1, 14, true, {{0, 0}}, 0, 1, 14},
      {"the line before row 3", 2, 0, 0, 14, true, {{0, 0}}, 0, 1, 14},
      {"row 5 in the alternate variant", 7, 5, 1, 14, false, {{0, 0}}, 1, 1, 14},
      {"row 5 being edited, alternate", 5, 5, 2, 14, false, {{0, 14}}, 1, 1, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 g = element(c.row);
    set_value(0, c.variant);
    f.set_u8(kSetup + 0x10 + c.row, c.counter);
    // 0x77 is neither of the values the updater writes, so a text it forgot to touch would fail
    // the checks below. For row 3 the two row texts are at 0x4F4 and 0x50C.
    for (const u32 t : {0x4E4u, 0x4E8 + 4 * c.row, 0x500 + 4 * c.row}) f.set_u8(word(kTd + t) + 0x4D, 0x77);
    update(at::fn_801913BC, g, c.state);
    Plays expected = c.frames;
    for (auto& p : expected) p.first = joint(g);
    EXPECT_EQ(plays(), expected);
    const std::vector<u32> h = hidden();
    // The updater may show a joint and hide it again later in the same run, so the test looks for
    // its absence from the hides rather than for a show.
    EXPECT_EQ(std::count(h.begin(), h.end(), joint(g)) == 0, c.shown_row);
    EXPECT_EQ(text_hidden(0x4E8 + 4 * c.row), c.texts_hidden);
    EXPECT_EQ(text_hidden(0x500 + 4 * c.row), c.texts_hidden);
    EXPECT_EQ(text_hidden(0x4E4), c.line_hidden);
    EXPECT_EQ(byte(kSetup + 0x10 + c.row), c.counter_after);
  }
}

TEST_F(TouSetupDisplaysCheck, RowZeroOwnsTheListTextsFromStateTenOn) {
  const u32 g = element(0);
  const u32 list_texts[] = {0x518, 0x51C, 0x520, 0x524, 0x528};
  // The five bytes follow the order of list_texts. State 9 must leave the planted 0x77 in all
  // five, while the heading is already hidden by then.
  const struct {
    u32 state;
    std::vector<u8> list;  // hidden bytes of +0x518 .. +0x528
    u8 heading;
  } cases[] = {
      {4, {1, 1, 1, 1, 1}, 0},
      {9, {0x77, 0x77, 0x77, 0x77, 0x77}, 1},  // left as they are
      {10, {1, 0, 0, 0, 0}, 1},
      {15, {0, 0, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    for (const u32 t : list_texts) f.set_u8(word(kTd + t) + 0x4D, 0x77);
    f.set_u8(word(kTd + 0x4E0) + 0x4D, 0x77);
    update(at::fn_801913BC, g, c.state);
    std::vector<u8> list;
    for (const u32 t : list_texts) list.push_back(text_hidden(t));
    EXPECT_EQ(list, c.list);
    EXPECT_EQ(text_hidden(0x4E0), c.heading);
  }
}

TEST_F(TouSetupDisplaysCheck, ArrowsCursorAndConfirmChoicesPlayTheirCounters) {
  const u32 arrows = element(2), cursor = element(2), confirm = element(9);
  f.set_u8(kSetup + 7, 5);
  f.set_u8(kSetup + 8, 0);
  update(at::fn_80191240, arrows, 2);
  // Child 0 is lit by the timer at +7 and child 1 rests because the one at +8 is zero. The lit
  // timer drops from 5 to 4.
  EXPECT_EQ(plays(), (Plays{{child(arrows, 0), 1}, {child(arrows, 1), 0}}));
  EXPECT_EQ(byte(kSetup + 7), 4);
  update(at::fn_80191240, arrows, 1);  // a later row: timers left alone
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(byte(kSetup + 7), 4);
  // Once the state has passed row 2 the whole joint is played at frame 0 instead of the two
  // children.
  update(at::fn_80191240, arrows, 3);
  EXPECT_EQ(plays(), (Plays{{joint(arrows), 0}}));
  // The cursor's counter is indexed by row, so row 2 uses +0x18. 101 wraps to 0 before playing and
  // is stored as 1, whereas 100 is still a valid frame.
  f.set_u8(kSetup + 0x16 + 2, 101);
  update(at::fn_80191678, cursor, 2);
  EXPECT_EQ(plays(), (Plays{{joint(cursor), 0}}));
  EXPECT_EQ(byte(kSetup + 0x18), 1);
  f.set_u8(kSetup + 0x18, 100);
  update(at::fn_80191678, cursor, 2);
  EXPECT_EQ(plays(), (Plays{{joint(cursor), 100}}));
  update(at::fn_80191678, cursor, 3);
  EXPECT_TRUE(plays().empty());
  // 101 was stored by the update in state 2. State 3 neither steps it nor wraps it.
  EXPECT_EQ(byte(kSetup + 0x18), 101);
  f.set_u8(kSetup + 0x0F, 7);
  update(at::fn_8019175C, confirm, 7);
  EXPECT_EQ(plays(), (Plays{{child(confirm, 3), 0}, {child(confirm, 4), 7}, {child(confirm, 0), 0}}));
  EXPECT_EQ(byte(kSetup + 0x0F), 8);
  // 20 is past the loop, so 0 is played and 1 is stored. State 5 then plays nothing and keeps that
  // 1.
  f.set_u8(kSetup + 0x0F, 20);
  update(at::fn_8019175C, confirm, 8);
  EXPECT_EQ(plays(), (Plays{{child(confirm, 3), 0}, {child(confirm, 4), 0}, {child(confirm, 0), 0}}));
  EXPECT_EQ(byte(kSetup + 0x0F), 1);
  update(at::fn_8019175C, confirm, 5);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(byte(kSetup + 0x0F), 1);
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_displays_check
