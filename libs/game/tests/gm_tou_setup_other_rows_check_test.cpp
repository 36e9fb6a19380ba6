// Option rows 0 and 3-5, the confirm row and the saved-name grid as a
// second reading: the reset of the later rows, row 3's toggle, bound and
// sound from the comparison, the variant's shortcuts, the confirm row's
// three choices, and the grid's moves and duplicate check.
#include <gtest/gtest.h>

#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_other_rows_check {
namespace {

using namespace gm_tou_setup_fixture;

// Calls these row handlers directly on a prepared setup state and checks what they leave: the next
// state, the row values, the arrow bytes at kSetup + 7 and + 8, and the recorded sounds and
// refreshes. A handler takes a repeat word, which steps a value, and a pressed word, which
// confirms or goes back; when both are given the step comes first. set_limits takes a row, its
// minimums for columns 0 and 1, then its maximums in the same order. Variant 0 reads column 0 and
// the other variants tested read column 1. Calls accumulate, so reset or place must come before
// each handler call.
struct TouSetupOtherRowsCheck : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    f.stub(at::fn_80190ABC);
    f.stub(at::fn_80192938);
    set_limits(0, 0, 0, 1, 1);
    set_limits(1, 2, 5, 4, 64);
    set_limits(2, 0, 3, 31, 7);
    set_limits(3, 0, 1, 64, 63);
    set_limits(4, 0, 0x82, 3, 0x83);
    set_limits(5, 0, 7, 9, 9);
    // Entry i is 4 + 2i and bounds row 3 in the bracket: layout 2 allows 8. Layout 31 gives 66,
    // above row 3's maximum byte of 64, so there the byte decides first.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kTables + i, u8(4 + 2 * i));
  }
  // Clears the recorded calls so that the lists cover one handler call, and zeroes the arrow
  // bytes, where a step leaves a 5. Rows 1 to 5 and the controllers word are not touched, so a
  // test that depends on them must set them after this.
  void reset(u32 s, i32 variant) {
    f.clear_calls();
    set_state(s);
    set_value(0, variant);
    f.set_u8(kSetup + 7, 0);
    f.set_u8(kSetup + 8, 0);
  }
};

// In variant 0, row 1 starts at the controller count but never below 2: one controller gives 2
// after a single count call, three give 3 after two calls. The later rows take their column 0
// minimums. Variant 1 takes the column 1 minimums throughout, so row 1 is 5 and the count is not
// asked for.
TEST_F(TouSetupOtherRowsCheck, RowZeroResetsTheLaterRowsByTheNewVariant) {
  const struct {
    i32 variant;
    u32 controllers;
    std::vector<i32> rows;
    u32 controller_calls;
  } cases[] = {
      {0, 1, {2, 0, 0, 0, 0}, 1},
      {0, 3, {3, 0, 0, 0, 0}, 2},
      {1, 4, {5, 3, 1, 0x82, 7}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " controllers " << c.controllers);
    reset(0, c.variant);
    controllers = c.controllers;
    // 50 is none of the expected results, so a row that was not reset would show.
    for (u32 r = 1; r < 6; ++r) set_value(r, 50);
    handler(at::fn_801937C4, 0, kA);
    EXPECT_EQ(state(), 1u);
    for (u32 r = 1; r < 6; ++r) EXPECT_EQ(value(r), c.rows[r - 1]) << r;
    EXPECT_EQ(f.calls_to(at::fn_8018F808).size(), c.controller_calls);
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
  }
  // Left at the minimum wraps to the maximum; B leaves the mode.
  reset(0, 0);
  // One call serves both words: left steps 0 to 1 with sound 2, then B plays sound 0 and changes
  // the mode.
  handler(at::fn_801937C4, kLeft, kB);
  EXPECT_EQ(value(0), 1);
  EXPECT_EQ(byte(kSetup + 7), 5);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 0}));
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3, 0, 2, 3}));  // B asks for the full list in both
}

// With a controllers word below 2, row 3 is a toggle: 0 becomes 1 and anything else tested becomes
// 0. Otherwise the bracket bounds it by the layout's count, so 8 stepped right under layout 2
// gives 9, which falls to 0. The alternate variant bounds it by the smaller of row 2 minus 1 and
// row 1 minus row 2: with rows 10 and 4 that is 3, so right from 3 returns to 1, while left from 1
// ends on 3.
TEST_F(TouSetupOtherRowsCheck, RowThreeSoundsOnlyWhenItsValueChanged) {
  const struct {
    const char* what;
    i32 variant;
    i32 controllers_word;
    i32 row1, row2, row3;
    u32 repeat;
    i32 after;
    u8 left, right;
  } cases[] = {
      {"one controller: left toggles 0 to 1", 0, 1, 0, 2, 0, kLeft, 1, 5, 0},
      {"one controller: right toggles 5 to 0", 0, 1, 0, 2, 5, kRight, 0, 0, 5},
      {"no controller: right toggles 1 to 0", 0, -1, 0, 2, 1, 0x80000, 0, 0, 5},
      {"left at the minimum: the layout's count", 0, 3, 0, 2, 0, kLeft, 8, 5, 0},
      {"right past the layout's count: 0", 0, 3, 0, 2, 8, kRight, 0, 0, 5},
      {"right inside", 0, 3, 0, 2, 3, kRight, 4, 0, 5},
      {"right at the maximum: column 0's minimum", 0, 3, 0, 31, 64, kRight, 0, 0, 5},
      {"no input, too many: 0 with the left arrow", 0, 3, 0, 2, 9, 0, 0, 5, 0},
      {"no input, within: silent", 0, 3, 0, 2, 8, 0, 8, 0, 0},
      {"alternate: right inside", 1, 3, 10, 4, 2, kRight, 3, 0, 5},
      {"alternate: right past row 2", 1, 3, 10, 4, 3, kRight, 1, 0, 5},
      {"alternate: right past v1 - v2, back where it was", 1, 3, 5, 4, 1, kRight, 1, 0, 0},
      {"alternate: right at the maximum", 1, 3, 100, 70, 63, kRight, 1, 0, 5},
      {"alternate: left at the minimum, bound after", 1, 3, 10, 4, 1, kLeft, 3, 5, 0},
      {"alternate: no input, bound by v1 - v2", 1, 3, 6, 5, 3, 0, 1, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(3, c.variant);
    f.set_u32(kControllersWord, u32(c.controllers_word));
    set_value(1, c.row1);
    set_value(2, c.row2);
    set_value(3, c.row3);
    handler(at::fn_80194658, c.repeat, 0);
    EXPECT_EQ(value(3), c.after);
    // A sound goes with an arrow byte, and both depend on the value having changed. A 9 corrected
    // to 0 without input sounds and sets the left byte; a right step that ends back on 1 does
    // neither.
    EXPECT_EQ(sounds(), (c.left | c.right) ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(byte(kSetup + 7), c.left);
    EXPECT_EQ(byte(kSetup + 8), c.right);
    // The refresh depends on the repeat word instead: a silent step still refreshes, and a
    // correction without input does not.
    EXPECT_EQ(refreshes(), (c.repeat != 0 ? std::vector<u32>{3, 1} : std::vector<u32>{}));
  }
  reset(3, 0);
  f.set_u32(kControllersWord, 2);
  set_value(2, 2);
  set_value(3, 4);
  // A value of 4 is within layout 2's bound of 8, so no correction adds a sound to the one A
  // plays.
  handler(at::fn_80194658, 0, kA);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3, 1}));
}

// Row 4 leads on to row 5 in the bracket, but straight to the confirm row, state 6, in the
// alternate variant, where row 5 is inert.
TEST_F(TouSetupOtherRowsCheck, RowsFourAndFiveFollowTheVariant) {
  reset(4, 3);
  set_value(4, 0);
  handler(at::fn_801949B4, kLeft, kA);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(value(4), 0x83);  // column 1's maximum
  // An A in the pressed word also widens the step's own refresh, so the full list appears twice:
  // once for the step and once for the confirmation.
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 1, 3, 0, 2, 1, 3}));
  reset(4, 0);
  set_value(4, 3);
  handler(at::fn_801949B4, kRight, kA);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(value(4), 0);
  EXPECT_EQ(byte(kSetup + 8), 5);
  reset(4, 0);
  handler(at::fn_801949B4, 0, kB);
  EXPECT_EQ(state(), 3u);
  // Row 5 does nothing at all in the alternate variant.
  reset(5, 1);
  set_value(5, 4);
  handler(at::fn_80194BC4, kLeft, kA);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(value(5), 4);
  reset(5, 0);
  set_value(5, 0);
  // Left from the minimum 0 wraps to the maximum 9 before A moves on to the confirm row.
  handler(at::fn_80194BC4, kLeft, kA);
  EXPECT_EQ(value(5), 9);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 3, 0, 3}));
}

// States 6, 7 and 8 are the three choices. Moves stop at both ends without wrapping and without a
// sound, and a move refreshes nothing. B returns to the last row in use, which is row 5 in the
// bracket and row 4 in the alternate variant. With left and B together, the state goes from 7 to 6
// and then to 5, hence sounds 2 and 0.
TEST_F(TouSetupOtherRowsCheck, TheConfirmRowMakesTheEntrantsOpensTheRulesOrGoesBack) {
  const struct {
    const char* what;
    u32 state;
    i32 variant;
    u32 repeat, pressed;
    u32 after;
    std::vector<u32> sounds, groups;
  } cases[] = {
      {"left at the first choice", 6, 0, kLeft, 0, 6, {}, {}},
      {"right at the last choice", 8, 0, 0x80000, 0, 8, {}, {}},
      {"left", 7, 0, 0x40000, 0, 6, {2}, {}},
      {"right", 7, 0, kRight, 0, 8, {2}, {}},
      {"back to row 0", 8, 0, 0, kA, 0, {1}, {0}},
      {"B, bracket", 6, 0, 0, kB, 5, {0}, {0}},
      {"B, alternate", 7, 2, 0, kB, 4, {0}, {0}},
      {"X alone", 7, 0, 0, kX, 7, {}, {}},
      {"left with B held", 7, 0, kLeft | kB, kB, 5, {2, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(c.state, c.variant);
    handler(at::fn_80194D84, c.repeat, c.pressed);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(refreshes(), c.groups);
  }
  // Start on the first choice makes the entrants.
  reset(6, 0);
  // Start on state 6 removes the preview through fn_8018EC7C and calls fn_80192938, once each.
  handler(at::fn_80194D84, 0, gm_tou_setup_fixture::kStart);
  EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_80192938).size(), 1u);
  EXPECT_TRUE(refreshes().empty());  // Start is neither A nor B
  // A on the rules choice hands the screen over, with nothing refreshed.
  for (const i32 variant : {0, 5}) {
    // Variant 5 shows that the menu receives a flag and not the variant itself: its second
    // argument is 1 for 5 and 0 for 0.
    reset(7, variant);
    // The word stored here must arrive unchanged as the menu's first argument.
    f.set_u32(0x804D6648, 0x80669000);
    f.set_u32(kTd + 0x20, 0);
    handler(at::fn_80194D84, 0, kA);
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(word(kTd + 0x20), 1u);
    EXPECT_TRUE(refreshes().empty());
    EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5E70).size(), 1u);
    const auto freed = f.calls_to(at::mn_8022F138);
    // The assertion stops the test before the indexing below could read past a shorter list.
    ASSERT_EQ(freed.size(), 2u);
    EXPECT_EQ(freed[0].arg(3), 0x19u);
    EXPECT_EQ(freed[0].arg(4), 0x1Cu);
    EXPECT_EQ(freed[1].arg(3), 0x12u);
    EXPECT_EQ(freed[1].arg(4), 0x15u);
    const auto menu = f.calls_to(at::mn_802317E4);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].arg(3), 0x80669000u);
    EXPECT_EQ(menu[0].arg(4), variant != 0 ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(at::fn_80192938).empty());
  }
}

// Adds the name grid's state to the row fixture. The grid has four columns, and the name under the
// cursor is p + 4 * w, where p is the cell inside the window and w the number of rows scrolled:
// cell 5 with w = 1 is name 9.
struct TouSetupNameGridCheck : TouSetupOtherRowsCheck {
  // Writes 0x8888 as the entrant's label so that a move which stores nothing can be told from one
  // that does. The 801 at + 0x0C is the value B puts back into the label.
  void place(u8 p, u8 w) {
    f.clear_calls();
    set_state(15);
    f.set_u8(kSetup + 5, p);
    f.set_u8(kSetup + 6, w);
    f.set_u8(kSetup + 2, 1);
    f.set_u8(kSetup + 3, 2);  // entrant 3
    f.set_u16(entrant(3) + 0x0A, 0x8888);
    f.set_u16(entrant(3) + 0x0C, 801);
  }
};

// With 50 names the last index is 49, reached at cell 33 with w = 4. The window's last row starts
// at cell 32, so down from cell 33 keeps the cell and raises w: 33 + 4 * 3 = 45. Down from 34 with
// w = 3 would need name 50, so nothing changes. A blocked move still plays sound 2, and the one
// from cell 13 with w = 9 also refreshes both groups.
TEST_F(TouSetupNameGridCheck, TheCursorMovesInsideTheNamesAndEveryPressSounds) {
  name_count = 50;
  const struct {
    const char* what;
    u8 p, w;
    u32 repeat;
    u8 p_after, w_after;
    u16 label;  // 0x8888: not written
    std::vector<u32> groups;
  } cases[] = {
      {"left", 6, 1, kLeft, 5, 1, 9, {5, 4}},
      {"left at column 0", 4, 1, kLeft, 4, 1, 0x8888, {}},
      {"right", 5, 1, kRight, 6, 1, 10, {5, 4}},
      {"right at column 3", 7, 1, kRight, 7, 1, 0x8888, {}},
      {"right onto the last name", 32, 4, kRight, 33, 4, 49, {5, 4}},
      {"right past the last name", 33, 4, kRight, 33, 4, 0x8888, {}},
      {"up", 9, 0, kUp, 5, 0, 5, {5, 4}},
      {"up at the top row scrolls", 2, 3, 0x10000, 2, 2, 10, {5, 4}},
      {"up at the very top", 2, 0, kUp, 2, 0, 0x8888, {}},
      {"down", 1, 0, kDown, 5, 0, 5, {5, 4}},
      {"down past the last name: texts only", 13, 9, kDown, 13, 9, 0x8888, {5, 4}},
      {"down on the last window row scrolls", 33, 2, 0x20000, 33, 3, 45, {5, 4}},
      {"down on the last window row, no name below", 34, 3, kDown, 34, 3, 0x8888, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.p, c.w);
    handler(at::fn_80195CCC, c.repeat, 0);
    EXPECT_EQ(sounds(), (std::vector<u32>{2}));
    EXPECT_EQ(byte(kSetup + 5), c.p_after);
    EXPECT_EQ(byte(kSetup + 6), c.w_after);
    EXPECT_EQ(half(entrant(3) + 0x0A), c.label);
    EXPECT_EQ(refreshes(), c.groups);
    EXPECT_EQ(state(), 15u);
  }
}

// A takes a name only if it is saved and no other entrant in play has it as label. Cell 5 with w =
// 1 is name 9, which is saved; cell 6 gives 10, which is not, so it is refused like a duplicate.
TEST_F(TouSetupNameGridCheck, AIsRefusedForANameAnotherEntrantInPlayCarries) {
  names = {9, 14};
  // Five entrants are in play, 0 to 4, so a label held by entrant 6 does not count.
  f.set_u8(kTd + 0x2E, 5);
  for (u32 e = 0; e < 8; ++e) f.set_u16(entrant(e) + 0x0A, u16(800 + e));
  const struct {
    const char* what;
    u8 p, w;
    u32 holder;  // entrant already named k, or 64 for none
    bool taken;
  } cases[] = {
      {"free", 5, 1, 64, false},
      {"carried by entrant 4", 5, 1, 4, true},
      {"carried by entrant 0", 5, 1, 0, true},
      {"carried by the entrant itself", 5, 1, 3, false},
      {"carried by an entrant out of play", 5, 1, 6, false},
      {"no saved name there", 6, 1, 64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(c.p, c.w);
    // Gives every entrant a distinct label outside the saved names again, which removes the
    // previous case's holder and the 0x8888 from place.
    for (u32 e = 0; e < 8; ++e) f.set_u16(entrant(e) + 0x0A, u16(800 + e));
    if (c.holder < 64) f.set_u16(entrant(c.holder) + 0x0A, u16(c.p + 4 * c.w));
    const u16 before = half(entrant(3) + 0x0A);
    handler(at::fn_80195CCC, 0, kA);
    if (c.taken) {
      EXPECT_EQ(sounds(), (std::vector<u32>{3}));
      EXPECT_EQ(state(), 15u);
      EXPECT_EQ(half(entrant(3) + 0x0A), before);
      EXPECT_TRUE(refreshes().empty());
    } else {
      EXPECT_EQ(sounds(), (std::vector<u32>{1}));
      EXPECT_EQ(state(), 12u);
      EXPECT_EQ(half(entrant(3) + 0x0A), c.p + 4 * c.w);
      EXPECT_EQ(refreshes(), (std::vector<u32>{5, 6}));
    }
  }
  place(5, 1);
  // B takes the label back from + 0x0C, so 0x8888 becomes 801, and returns to state 14.
  handler(at::fn_80195CCC, 0, kB);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  EXPECT_EQ(state(), 14u);
  EXPECT_EQ(half(entrant(3) + 0x0A), 801);
  EXPECT_EQ(refreshes(), (std::vector<u32>{5, 6}));
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_other_rows_check
