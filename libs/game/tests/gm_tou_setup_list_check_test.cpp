// The entrant list's input and displays as a second reading: the columns,
// the cursor against the entrant count, the handicap edit, the copies taken
// and put back, the fighter choice's buttons, the grid slots' two class
// lookups and the handicap selector's arrows.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_list_check {
namespace {

using namespace gm_tou_setup_fixture;

// Recording stubs stand in for the work behind the list handlers, so the cases below see which
// calls were made and with what, as well as the bytes left in memory.
struct TouSetupListCheck : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // With the text refresh stubbed, a case can compare the requested groups without any label
    // being drawn.
    f.stub(at::fn_80190ABC);
    // The five floats differ from one another, so an argument seen at a stub shows which constant
    // was loaded. Those compared below are exact in binary, which lets the checks use plain
    // equality.
    f.set_f32(0x804DA6D8, 4.75f);
    f.set_f32(0x804DA6DC, 131.5f);
    f.set_f32(0x804DA6E0, -277.25f);
    f.set_f32(0x804DA6E4, 254.5f);
    f.set_f32(0x804DA6E8, 0.125f);
  }
  // Keeps the rule that the last shown row is the top plus 11, a window of twelve rows. The
  // selected entrant is cursor plus top: window(2, 5) selects entrant 7 and shows entrants 5 to
  // 16.
  void window(u8 cursor, u8 top) {
    f.set_u8(kSetup + 2, cursor);
    f.set_u8(kSetup + 3, top);
    f.set_u8(kSetup + 4, u8(top + 11));
  }
  using Plays = std::vector<std::pair<u32, f64>>;
};

// Each case makes one step with a held direction and compares everything the step may touch, so a
// refused move must leave state, window, sounds and refreshes alone.
TEST_F(TouSetupListCheck, TheListMovesBetweenColumnsAndRows) {
  // States 10, 12 and 16 are the fighter, name and handicap columns. The limits follow from cursor
  // plus top against the count: 11 + 18 = 29 is the last of 30 entrants, so down is refused there,
  // while 11 + 2 = 13 still scrolls.
  const struct {
    const char* what;
    u32 state;
    u8 rule, edit, cursor, top, count, handicap;
    u32 repeat;
    u32 after;
    u8 cursor_after, top_after, edit_after, handicap_after;
    // Group 5 is the selected entrant's label and group 6 the rows of the list. A move inside the
    // window changes only the selection and asks for 5; a scroll also changes which entrants the
    // rows show and asks for both.
    std::vector<u32> sounds, groups;
  } cases[] = {
      {"left from the handicaps", 16, 2, 1, 0, 0, 8, 5, kLeft, 12, 0, 0, 0, 5, {2}, {}},
      {"left from the names", 12, 0, 0, 0, 0, 8, 5, kLeft, 10, 0, 0, 0, 5, {2}, {}},
      {"left from the fighters", 10, 0, 0, 0, 0, 8, 5, kLeft, 10, 0, 0, 0, 5, {}, {}},
      {"right to the handicaps", 12, 1, 0, 0, 0, 8, 5, kRight, 16, 0, 0, 0, 5, {2}, {}},
      {"right without the handicap rule", 12, 0, 0, 0, 0, 8, 5, kRight, 12, 0, 0, 0, 5, {}, {}},
      {"right from the handicaps", 16, 1, 0, 0, 0, 8, 5, kRight, 16, 0, 0, 0, 5, {}, {}},
      {"up in the window", 10, 0, 0, 3, 0, 8, 5, kUp, 10, 2, 0, 0, 5, {2}, {5}},
      {"up scrolls", 12, 0, 0, 0, 4, 30, 5, kUp, 12, 0, 3, 0, 5, {2}, {5, 6}},
      {"up at the top", 12, 0, 0, 0, 0, 30, 5, kUp, 12, 0, 0, 0, 5, {}, {}},
      {"down in the window", 10, 0, 0, 3, 0, 8, 5, kDown, 10, 4, 0, 0, 5, {2}, {5}},
      {"down at the last entrant", 10, 0, 0, 7, 0, 8, 5, kDown, 10, 7, 0, 0, 5, {}, {}},
      {"down scrolls", 16, 0, 0, 11, 2, 30, 5, kDown, 16, 11, 3, 0, 5, {2}, {5, 6}},
      {"down at the end of the list", 16, 0, 0, 11, 18, 30, 5, kDown, 16, 11, 18, 0, 5, {}, {}},
      {"editing: up lowers", 16, 2, 1, 0, 0, 8, 5, kUp, 16, 0, 0, 1, 4, {2}, {}},
      {"editing: up stops at 1", 16, 2, 1, 0, 0, 8, 1, kUp, 16, 0, 0, 1, 1, {}, {}},
      {"editing: down raises", 16, 2, 1, 0, 0, 8, 8, kDown, 16, 0, 0, 1, 9, {2}, {}},
      {"editing: down stops at 9", 16, 2, 1, 0, 0, 8, 9, kDown, 16, 0, 0, 1, 9, {}, {}},
      {"not editing: up moves the cursor", 16, 2, 0, 1, 0, 8, 5, kUp, 16, 0, 0, 0, 5, {2}, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(c.state);
    // Zero in this byte closes the handicap column, so right from the names stays in state 12;
    // with 1 or 2 it moves to 16.
    f.set_u8(kSetup + 0, c.rule);
    f.set_u8(kSetup + 1, c.edit);
    window(c.cursor, c.top);
    f.set_u8(kTd + 0x2E, c.count);
    // The address is taken before the step, so the handicap check below still looks at the entrant
    // that was selected when the input arrived, even if the cursor has moved on.
    const u32 e = entrant(u32(c.cursor) + c.top);
    f.set_u8(e + 3, c.handicap);
    handler(at::fn_80194F30, c.repeat, 0);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(byte(kSetup + 2), c.cursor_after);
    EXPECT_EQ(byte(kSetup + 3), c.top_after);
    // The bottom row has to move with the top; otherwise the window would change its size after a
    // scroll.
    EXPECT_EQ(byte(kSetup + 4), u8(c.top_after + 11));
    EXPECT_EQ(byte(kSetup + 1), c.edit_after);
    EXPECT_EQ(byte(e + 3), c.handicap_after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(refreshes(), c.groups);
  }
}

// Covers the buttons column by column: A opening a choice, Start from each column, A on the
// handicaps under different rules, and B both inside and outside an edit.
TEST_F(TouSetupListCheck, TheListsButtonsOpenEditsAndLeave) {
  // A on a column copies the fields, in this order, and opens the choice.
  set_state(12);
  window(2, 5);
  const u32 e = entrant(7);
  // The bytes from +4 alternate between a field and the place of its copy, and the halfword at
  // +0x0A is copied to +0x0C. Distinct values make each expected store traceable: 91 goes from +4
  // to +5, 93 from +6 to +7, 95 from +8 to +9.
  f.set_bytes(e + 4, {0x91, 0, 0x93, 0, 0x95, 0, 0x80, 0x97});
  // The registers are loaded by hand because this case needs the write log that the call returns:
  // object, repeated direction, then pressed buttons.
  cpu().regs.gpr[3] = kTd;
  cpu().regs.gpr[4] = 0;
  cpu().regs.gpr[5] = kA;
  const mem::WriteLog log = f.call(at::fn_80194F30);
  std::vector<std::string> stores;
  // Each text begins with its address in eight hex digits, so comparing strings orders them by
  // address. This keeps the stores below 0x81000000 and drops the rest.
  for (const std::string& s : testing::store_texts(log))
    if (s < "81000000") stores.push_back(s);
  // The vectors are compared in sequence, so the order of the copies counts too. The state store
  // comes last: the name column 12 opens its choice as state 13.
  EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 91", e + 5), fmt::format("{:08X}: 95", e + 9),
                                              fmt::format("{:08X}: 8097", e + 0x0C), fmt::format("{:08X}: 93", e + 7),
                                              fmt::format("{:08X}: 0000000D", kTd)}));
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  // Start saves the column and wins over every other input.
  for (const u32 s : {10u, 12u, 16u}) {
    f.clear_calls();
    set_state(s);
    // Down and A arrive together with Start. A single sound and state 17 show that neither of them
    // was handled as well.
    handler(at::fn_80194F30, kDown, gm_tou_setup_fixture::kStart | kA);
    EXPECT_EQ(state(), 17u);
    EXPECT_EQ(word(kStartMemory), s);
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  }
  // The handicap column's A follows the rule copy.
  const struct {
    // Rule 1 lets the cursor enter the column but not edit, so A is silent there. Rules 2 and 0x80
    // open the edit, and a second A during an edit changes nothing.
    u8 rule, edit;
    std::vector<u32> sounds;
    u8 edit_after;
  } handicap[] = {{1, 0, {}, 0}, {2, 0, {1}, 1}, {2, 1, {}, 1}, {0x80, 0, {1}, 1}};
  for (const auto& c : handicap) {
    f.clear_calls();
    set_state(16);
    f.set_u8(kSetup, c.rule);
    f.set_u8(kSetup + 1, c.edit);
    handler(at::fn_80194F30, 0, kA);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(byte(kSetup + 1), c.edit_after);
  }
  // B ends an edit, or leaves the list for the confirm row.
  f.clear_calls();
  set_state(16);
  f.set_u8(kSetup + 1, 1);
  // A nonzero marker: ending an edit must leave it at 60, while leaving the list must reset it to
  // 0.
  f.set_u8(kSetup + 0x0E, 60);
  handler(at::fn_80194F30, 0, kB);
  EXPECT_EQ(state(), 16u);
  EXPECT_EQ(byte(kSetup + 1), 0);
  EXPECT_EQ(byte(kSetup + 0x0E), 60);
  // Both variants return to state 6, but only variant 0 rebuilds the bracket layout, from the
  // layout number in value 2, here 19. Variant 1 must not make that call.
  for (const i32 variant : {0, 1}) {
    f.clear_calls();
    set_state(10);
    set_value(0, variant);
    set_value(2, 19);
    handler(at::fn_80194F30, 0, kB);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(byte(kSetup + 0x0E), 0);
    EXPECT_EQ(sounds(), (std::vector<u32>{0}));
    EXPECT_TRUE(refreshes().empty());
    const auto rebuild = f.calls_to(at::fn_8018E618);
    if (variant == 0) {
      ASSERT_EQ(rebuild.size(), 1u);
      EXPECT_EQ(rebuild[0].arg(3), 19u);
      EXPECT_EQ(rebuild[0].farg(1), 4.75);
      EXPECT_EQ(f.calls_to(at::fn_80190480)[0].farg(1), 131.5);
      EXPECT_EQ(f.calls_to(at::fn_80190520)[0].farg(1), -277.25);
    } else {
      EXPECT_TRUE(rebuild.empty());
    }
  }
}

// Runs the fighter choice on entrant 0 with choice 4 locked. The copies 0x15, 0x17 and 0x19 differ
// from all live values, so a field that was put back cannot be mistaken for one left alone.
TEST_F(TouSetupListCheck, TheFighterChoiceConfirmsPutsBackAndStepsCostumes) {
  for (u32 k = 0; k < 25; ++k) f.set_u8(kTables + 0x59 + k, u8(k));
  for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, u8(c == 4 ? 0 : 1));
  const u32 e = entrant(0);
  // A confirms and clears the random flag, unless the alternate variant sees L and R held together
  // (0x60), which sets it; L alone (0x40) does not count. A locked fighter is refused in either
  // case. Costumes stop at 4 for kind 5 and at 3 for kind 6, which have five and four of them
  // here.
  const struct {
    const char* what;
    u8 fighter, random, costume;
    u32 pressed, held;
    i32 variant;
    u32 after;
    u8 fighter_after, random_after, costume_after;
    std::vector<u32> sounds;
  } cases[] = {
      {"A on an available fighter", 3, 1, 2, kA, 0, 0, 10, 3, 0, 2, {1}},
      {"A on a locked fighter", 4, 0, 2, kA, 0, 0, 11, 4, 0, 2, {3}},
      {"A with L and R, alternate", 3, 0, 2, kA, 0x60, 1, 10, 3, 1, 2, {1}},
      {"A with L and R, locked", 4, 0, 2, kA, 0x60, 1, 11, 4, 0, 2, {3}},
      {"A with L and R in the bracket", 3, 1, 2, kA, 0x60, 0, 10, 3, 0, 2, {1}},
      {"A with L alone, alternate", 3, 1, 2, kA, 0x40, 1, 10, 3, 0, 2, {1}},
      {"B puts the copies back", 3, 0, 2, kB, 0, 0, 10, 0x15, 0x17, 0x19, {0}},
      {"X steps the costume", 5, 0, 2, kX, 0, 0, 11, 5, 0, 3, {2}},
      {"X stops at the last costume", 5, 0, 4, kX, 0, 0, 11, 5, 0, 4, {}},
      {"X on an even kind", 6, 0, 3, kX, 0, 0, 11, 6, 0, 3, {}},
      {"Y steps back", 5, 0, 2, kY, 0, 0, 11, 5, 0, 1, {2}},
      {"Y stops at 0", 5, 0, 0, kY, 0, 0, 11, 5, 0, 0, {}},
      {"Start puts the copies back", 3, 0, 2, gm_tou_setup_fixture::kStart, 0, 0, 17, 0x15, 0x17, 0x19, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(11);
    window(0, 0);
    set_value(0, c.variant);
    held = c.held;
    // Live values sit at +4, +6 and +8, each followed by its copy. B and Start move the copies
    // back over the live values.
    f.set_bytes(e + 4, {c.fighter, 0x15, c.random, 0x17, c.costume, 0x19});
    handler(at::fn_801953C8, 0, c.pressed);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(byte(e + 4), c.fighter_after);
    EXPECT_EQ(byte(e + 6), c.random_after);
    EXPECT_EQ(byte(e + 8), c.costume_after);
    EXPECT_EQ(sounds(), c.sounds);
  }
  // The last case pressed Start in state 11, so that is the state remembered.
  EXPECT_EQ(word(kStartMemory), 11u);
  // The held buttons are asked of the record of all controllers.
  f.clear_calls();
  set_state(11);
  set_value(0, 1);
  handler(at::fn_801953C8, 0, kA);
  ASSERT_FALSE(f.calls_to(at::fn_8018F6A8).empty());
  EXPECT_EQ(f.calls_to(at::fn_8018F6A8)[0].arg(3), 4u);
}

// The slot table is bent so that the highlight's and the portrait's class lookups give different
// answers for one slot; with a plain table, swapping the two would go unnoticed.
TEST_F(TouSetupListCheck, GridSlotsUseTheirOwnClassLookups) {
  // Slot 16 holds kind 19, whose choice 18 is locked: the highlight asks the
  // class of the slot of kind 18 (slot 15, class 2), the portrait that of the
  // slot of the raw entry 19 (slot 16, class 1).
  for (u32 k = 0; k < 25; ++k) f.set_u8(kTables + 0x59 + k, u8(k));
  f.set_u8(kTables + 0x59 + 15, 18);
  f.set_u8(kTables + 0x59 + 16, 19);
  // Slots 18 and 19 get other kinds so that 18 and 19 each stand on one slot only. Otherwise the
  // search for a kind's slot would have two possible answers.
  f.set_u8(kTables + 0x59 + 18, 40);
  f.set_u8(kTables + 0x59 + 19, 41);
  for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, u8(c == 12 || c == 14 || c == 18 ? 0 : 1));
  window(0, 0);
  f.set_u8(entrant(0) + 4, 7);
  f.set_u8(entrant(0) + 8, 2);
  f.set_u8(kSetup + 0x0A, 4);
  // Slot 7 is the selected fighter: its highlight plays the cycle plus 10, 4 + 10 = 14, and its
  // portrait 7 + 30 * 2 = 67 for costume 2. Slot 8 rests at 0 and shows costume 0, frame 8.
  const struct {
    u32 slot;
    Plays frames;  // first: child index
    bool highlight_hidden, portrait_hidden;
  } cases[] = {
      {7, {{0, 14}, {1, 67}}, false, false},  // the entrant's fighter, in its costume
      {8, {{0, 0}, {1, 8}}, false, false},
      {12, {{0, 0}}, false, true},           // locked, class 0
      {14, {{0, 0}, {1, 200}}, false, false},  // locked, class 1
      {16, {{1, 200}}, true, false},           // the two lookups part
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    f.clear_calls();
    const u32 g = new_object();
    f.set_u32(g + 0x2C, c.slot);
    set_state(11);
    run(at::fn_80191FD4, g);
    const auto scale = f.calls_to(at::fn_8018FF9C);
    ASSERT_EQ(scale.size(), 1u);
    // The expected value is the single-precision 0.9 widened to double, which is not equal to the
    // double literal 0.9.
    EXPECT_EQ(scale[0].farg(1), f64(0.9f));
    EXPECT_EQ(scale[0].farg(2), f64(0.9f));
    EXPECT_EQ(scale[0].farg(3), 666.0);
    Plays expected;
    for (const auto& p : c.frames) expected.push_back({child(g, p.first), p.second});
    EXPECT_EQ(plays(), expected);
    const std::vector<u32> h = hidden();
    EXPECT_EQ(std::find(h.begin(), h.end(), child(g, 0)) != h.end(), c.highlight_hidden);
    EXPECT_EQ(std::find(h.begin(), h.end(), child(g, 1)) != h.end(), c.portrait_hidden);
  }
  // Outside the fighter choice the slots are hidden.
  f.clear_calls();
  const u32 g = new_object();
  f.set_u32(g + 0x2C, 3);
  set_state(12);
  run(at::fn_80191FD4, g);
  EXPECT_TRUE(plays().empty());
  // The object's own joint is hidden here, not its two children one by one.
  EXPECT_EQ(hidden(), (std::vector<u32>{word(g + 0x28)}));
}

TEST_F(TouSetupListCheck, TheHandicapSelectorShowsItsArrowsOnlyWhileEditing) {
  f.set_u8(kSetup, 1);
  window(1, 3);
  // During an edit both arrows have their flags cleared even at a limit, and the one that cannot
  // be used is also hidden: child 1 at handicap 1, child 0 at handicap 9.
  const struct {
    u8 edit, handicap;
    std::vector<u32> shown_one, hidden_one;  // child indices
  } cases[] = {
      {0, 5, {}, {0, 1}}, {1, 5, {0, 1}, {}}, {1, 1, {0, 1}, {1}}, {1, 9, {0, 1}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << u32(c.edit) << " " << u32(c.handicap));
    f.clear_calls();
    const u32 g = new_object();
    // The edit byte is planted directly. The selector goes by this byte, so it shows arrows under
    // rule 1 although A in the list would not open an edit there.
    f.set_u8(kSetup + 1, c.edit);
    f.set_u8(entrant(4) + 3, c.handicap);
    set_state(16);
    run(at::fn_80192758, g);
    EXPECT_EQ(plays(), (Plays{{word(g + 0x28), f64(c.handicap)}}));
    std::vector<u32> shown_one, hidden_one;
    for (const u32 k : c.shown_one) shown_one.push_back(child(g, k));
    for (const u32 k : c.hidden_one) hidden_one.push_back(child(g, k));
    EXPECT_EQ(first_args(at::TUL_JObjClearFlags), shown_one);
    EXPECT_EQ(first_args(at::TUL_JObjSetFlags), hidden_one);
  }
  // State 16 and the edit flag remain from the last case, so the rule byte of 0 alone must hide
  // the selector.
  f.clear_calls();
  f.set_u8(kSetup, 0);
  const u32 g = new_object();
  run(at::fn_80192758, g);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{word(g + 0x28)}));
}

// The cursor joint is placed only in the three columns, while its material is animated in the
// other list states as well, at the fixed frame 6.
TEST_F(TouSetupListCheck, TheListCursorPlaysItsRowAndCyclesItsMaterialInTheColumns) {
  constexpr u32 kDisplay = 0x80677000, kMaterial = 0x80677100;
  const struct {
    u32 state;
    Plays plays;
    f64 material_frame;
  } cases[] = {{10, {{0, 6}}, 3}, {12, {{0, 6}}, 3}, {16, {{0, 6}}, 3}, {11, {}, 6}, {15, {}, 6}, {18, {}, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    f.clear_calls();
    const u32 g = new_object();
    // The material is reached through two pointers, joint +0x18 to display and display +0x08 to
    // material, so the chain must be linked for every new object before the update runs.
    f.set_u32(child(g, 0) + 0x18, kDisplay);
    f.set_u32(kDisplay + 0x08, kMaterial);
    // The frame played is the row inside the window, 6, not the entrant number 6 + 9 = 15.
    window(6, 9);
    f.set_u8(kSetup + 0x0A, 3);
    set_state(c.state);
    run(at::fn_80191A54, g);
    Plays expected;
    for (const auto& p : c.plays) expected.push_back({child(g, p.first), p.second});
    EXPECT_EQ(plays(), expected);
    const auto request = f.calls_to(at::TUL_MObjReqAnim);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].arg(3), kMaterial);
    EXPECT_EQ(request[0].farg(1), c.material_frame);
    EXPECT_EQ(first_args(at::TUL_MObjAnim), (std::vector<u32>{kMaterial}));
  }
  f.clear_calls();
  const u32 g = new_object();
  set_state(9);
  run(at::fn_80191A54, g);
  EXPECT_TRUE(f.calls_to(at::TUL_MObjAnim).empty());
  EXPECT_EQ(hidden(), (std::vector<u32>{word(g + 0x28)}));
}

// Digits need three things at once: a nonzero rule, a row inside the window and a row below the
// entrant count.
TEST_F(TouSetupListCheck, HandicapDigitsFollowTheWindowAndTheRule) {
  // With top 20 the window covers rows 20 to 31, so 19 and 32 fall just outside. Row 8 of 8
  // entrants lies in the window but past the last entrant, which is 7.
  const struct {
    u8 option;
    u32 row;
    u8 top, count;
    bool shown;
  } cases[] = {{1, 20, 20, 40, true}, {1, 31, 20, 40, true}, {1, 32, 20, 40, false}, {1, 19, 20, 40, false},
               {1, 8, 0, 8, false},   {0, 20, 20, 40, false}, {0x80, 25, 20, 40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    f.clear_calls();
    const u32 g = new_object();
    f.set_u32(g + 0x2C, c.row);
    f.set_u8(kSetup, c.option);
    window(0, c.top);
    f.set_u8(kTd + 0x2E, c.count);
    f.set_u8(entrant(c.row) + 3, 7);
    set_state(12);
    run(at::fn_80191E9C, g);
    const u32 j = word(g + 0x28);
    if (!c.shown) {
      EXPECT_TRUE(plays().empty());
      EXPECT_EQ(hidden(), (std::vector<u32>{j}));
      // Stopping here also keeps row 19 with top 20 away from the unsigned subtraction below,
      // which would wrap.
      continue;
    }
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(plays(), (Plays{{j, 7}}));
    const auto place = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].farg(1), 666.0);
    // The height is about 12.8 - 2.62 * (row - top), so row 25 with top 20 gives about -0.3. The
    // constants are given as bits because the decimals 2.62 and 12.8 round to neighbouring floats,
    // and the fused operation rounds once; either difference could break the exact comparison.
    const f32 y = -std::fmaf(std::bit_cast<f32>(0x4027AE18u), f32(c.row - c.top), -std::bit_cast<f32>(0x414CCCD5u));
    EXPECT_EQ(place[0].farg(2), f64(y));
    EXPECT_EQ(place[0].farg(3), f64(0.1f));
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_list_check
