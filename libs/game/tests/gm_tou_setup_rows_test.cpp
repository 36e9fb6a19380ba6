// The setup menu's option rows and confirm row on the port fixture: the
// plain and controller-bounded steps with their sounds and arrow timers,
// the layout groups of row 2 with the preview rebuild, the row-3 bound, and
// the confirm row's three choices.
#include <gtest/gtest.h>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_rows {
namespace {

using namespace gm_tou_setup_fixture;

// Drives the row handlers one at a time: a test sets the state, the row values and the controller
// count, calls a handler with its auto-repeat and newly pressed bits, then reads the values,
// timers, sounds, refreshes and preview builds it left. SetUp plants the limits and the layout
// table once. Value 0 picks the variant, 0 for the bracket and 1 for the alternate, and with it
// the column of limits that applies.
struct TouSetupRows : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // The refresh and the generation of the entrants are stubbed, so the tests see their calls and
    // arguments but not their effects.
    f.stub(at::fn_80190ABC);
    f.stub(at::fn_80192938);
    // The arguments are the row, the minimum for the bracket and for the alternate variant, then
    // the maximum for each. Row 1 thus runs from 2 to 4 in the bracket and from 4 to 64 in the
    // alternate variant.
    set_limits(0, 0, 0, 1, 1);
    set_limits(1, 2, 4, 4, 64);
    set_limits(2, 0, 2, 31, 7);
    set_limits(3, 0, 1, 64, 63);
    set_limits(4, 0, 0, 3, 3);
    set_limits(5, 0, 0, 9, 9);
    // Constants of the preview. They all differ, so the checks on 4.5, 130 and the three aim
    // arguments show that each one reached its own place.
    f.set_f32(0x804DA6D8, 4.5f);
    f.set_f32(0x804DA6DC, 130.0f);
    f.set_f32(0x804DA6E0, -278.0f);
    f.set_f32(0x804DA6E4, 255.0f);
    f.set_f32(0x804DA6E8, 0.0f);
    // Layout i holds 4 + i entrants, so a count read back names its layout: 9 can only come from
    // layout 5.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kTables + i, u8(4 + i));
  }
  // Readies one case. The timers go to 0 so that a 5 found afterwards comes from this case's step.
  // Rows 1 to 5, the controller count and the controllers word keep what the previous case left,
  // and some tests build on that; a new case must set whatever else it depends on.
  void reset(u32 s, u32 variant) {
    f.clear_calls();
    set_state(s);
    set_value(0, i32(variant));
    f.set_u8(kSetup + 7, 0);
    f.set_u8(kSetup + 8, 0);
  }
  // The first argument of a build is the layout, so this lists the built layouts in call order. An
  // empty list means that no preview was built.
  std::vector<u32> rebuilt_layouts() const { return first_args(at::fn_8018E618); }
};

// The top of the row is the controller count, but never under the minimum of 2. With 3 controllers
// a right step from 3 would give 4, so the value returns to 2. Sound and timer depend on the step
// moving the value: a wrap that lands where it began is silent, and so is the lowering of 3 to 2
// without input.
TEST_F(TouSetupRows, RowOneInTheBracketIsBoundedByTheControllers) {
  struct Case {
    u32 controllers;
    i32 value;
    u32 repeat;
    i32 after;
    bool sound;
    u8 left_timer, right_timer;
    std::vector<u32> refreshes;
  };
  const Case cases[] = {
      {1, 3, 0, 2, false, 0, 0, {3}},       // lowered before any input
      {4, 2, kLeft, 4, true, 5, 0, {3}},    // wraps up to the bound
      {1, 2, kLeft, 2, false, 0, 0, {3}},   // the wrap lands on the minimum: silent
      {3, 3, kRight, 2, true, 0, 5, {3}},   // past the controllers: back to the minimum
      {2, 2, kRight, 2, false, 0, 0, {3}},  // the minimum is the bound: silent
      {4, 4, kRight, 2, true, 0, 5, {3}},   // at the top
      {4, 3, 0x80000, 4, true, 0, 5, {3}},  // the stick alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "controllers " << c.controllers << " value " << c.value);
    reset(1, 0);
    controllers = c.controllers;
    set_value(1, c.value);
    handler(at::fn_80193B58, c.repeat, 0);
    EXPECT_EQ(value(1), c.after);
    EXPECT_EQ(sounds(), c.sound ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(byte(kSetup + 7), c.left_timer);
    EXPECT_EQ(byte(kSetup + 8), c.right_timer);
    EXPECT_EQ(refreshes(), c.refreshes);
    // The player count is mirrored in the tournament data, and row 2 finds its layout group there.
    EXPECT_EQ(byte(kTd + 0x30), u8(c.after));
    // The count is stored as it was read, before the minimum applies: one controller leaves 1 here
    // while the row shows 2.
    EXPECT_EQ(i32(word(kControllersWord)), i32(c.controllers));
  }
}

// One controller does not hold the row back here: left from the minimum 4 wraps to 64. Row 2 is
// then held to one less than row 1, which turns 70 into 63.
TEST_F(TouSetupRows, RowOneInTheAlternateVariantStepsPlainlyAndBoundsRowTwo) {
  reset(1, 1);
  controllers = 1;
  set_value(1, 4);
  set_value(2, 70);
  // A marker that differs from the planted count of 1. It must survive, because this variant
  // neither counts the controllers nor stores a count.
  f.set_u32(kControllersWord, 0x77);
  handler(at::fn_80193B58, kLeft, 0);
  EXPECT_EQ(value(1), 64);  // the alternate column's maximum
  EXPECT_EQ(value(2), 63);
  EXPECT_EQ(sounds(), std::vector<u32>{2});
  EXPECT_EQ(byte(kSetup + 7), 5);
  EXPECT_EQ(word(kControllersWord), 0x77u);
  EXPECT_TRUE(f.calls_to(at::fn_8018F808).empty());
}

TEST_F(TouSetupRows, RowOneConfirmsWithTheGroupsFirstLayoutAndAPreview) {
  // Two players start at layout 0, three at 9 and four at 14. The value 1, below the row's
  // minimum, falls into the last group and not the first.
  const std::pair<i32, i32> cases[] = {{2, 0}, {3, 9}, {4, 14}, {1, 14}};
  for (const auto& [players, layout] : cases) {
    SCOPED_TRACE(players);
    reset(1, 0);
    controllers = 4;
    set_value(1, players);
    handler(at::fn_80193B58, 0, kA);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(value(2), layout);
    EXPECT_EQ(rebuilt_layouts(), std::vector<u32>{u32(layout)});
    const auto build = f.calls_to(at::fn_8018E618)[0];
    EXPECT_EQ(build.arg(4), 1u);
    EXPECT_EQ(build.farg(1), 4.5);
    EXPECT_EQ(f.calls_to(at::fn_80190480)[0].farg(1), 130.0);
    const auto aim = f.calls_to(at::fn_80190520)[0];
    EXPECT_EQ((std::vector<f64>{aim.farg(1), aim.farg(2), aim.farg(3)}), (std::vector<f64>{-278.0, 255.0, 0.0}));
    EXPECT_EQ(sounds(), std::vector<u32>{1});
    // A confirmation refreshes 0, 2 and 3 in this order, where a plain step of this row refreshes
    // 3 alone.
    EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
  }
}

// The groups are layouts 0 to 8 for two players, 9 to 13 for three and 14 to 31 for four. A step
// past one end lands on the other: with three players, right from 13 gives 9, although the row's
// own maximum of 31 would allow 14.
TEST_F(TouSetupRows, RowTwoKeepsTheLayoutInsideItsGroup) {
  struct Case {
    u32 players, repeat;
    i32 layout, after;
  };
  const Case cases[] = {
      {3, kRight, 13, 9}, {2, kLeft, 0, 8}, {4, kLeft, 14, 31}, {4, kRight, 31, 14},
      {2, kRight, 8, 0},  {3, kLeft, 9, 13}, {3, kRight, 10, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "players " << c.players << " layout " << c.layout);
    reset(2, 0);
    // The group follows this byte. Row 1 keeps the same value through all the cases, so it cannot
    // be what selects the group.
    f.set_u8(kTd + 0x30, u8(c.players));
    set_value(2, c.layout);
    handler(at::fn_80193FCC, c.repeat, 0);
    EXPECT_EQ(value(2), c.after);
    EXPECT_EQ(sounds(), std::vector<u32>{2});
    EXPECT_EQ(byte(kSetup + (c.repeat == kLeft ? 7 : 8)), 5);
    // One build per step, for the layout after the wrap. A build for 14 in the first case would
    // mean that the preview was made before the bound was applied.
    EXPECT_EQ(rebuilt_layouts(), std::vector<u32>{u32(c.after)});
    EXPECT_EQ(refreshes(), std::vector<u32>{3});
  }
}

// With three controllers row 3 starts at the layout's entrant count, 4 + 5 = 9. With one it starts
// at 1, one of the two values between which row 3 then toggles.
TEST_F(TouSetupRows, RowTwoLeavesWithTheStartOfRowThreeOrDeletesThePreview) {
  reset(2, 0);
  set_value(2, 5);
  f.set_u32(kControllersWord, 3);
  handler(at::fn_80193FCC, 0, kA);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(value(3), 9);  // the layout's entrant count
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 1, 3}));
  // Row 2 still holds 5, so the different start of row 3 comes from the controllers word and not
  // from another layout.
  reset(2, 0);
  f.set_u32(kControllersWord, 1);
  handler(at::fn_80193FCC, 0, kA);
  EXPECT_EQ(value(3), 1);
  reset(2, 0);
  // A marker: going back must leave row 3 untouched, while going forward overwrites it.
  set_value(3, 40);
  handler(at::fn_80193FCC, 0, kB);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(value(3), 40);
  EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), 1u);
  EXPECT_TRUE(rebuilt_layouts().empty());
}

// A stepped value must be at most the controller count and below row 1. From 4 the step gives 5,
// which breaks both rules with 4 controllers but only the second with 8; either way the row
// returns to its minimum 2. With one controller 3 is too high, and ending on 2 again is silent.
TEST_F(TouSetupRows, RowTwoInTheAlternateVariantIsBoundedByControllersAndRowOne) {
  struct Case {
    u32 controllers;
    i32 value, after;
    bool sound;
  };
  // v[1] = 5; the top is the maximum 7 plus one.
  const Case cases[] = {{4, 3, 4, true}, {4, 4, 2, true}, {8, 4, 2, true}, {1, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "controllers " << c.controllers << " value " << c.value);
    reset(2, 1);
    controllers = c.controllers;
    set_value(1, 5);
    set_value(2, c.value);
    set_value(3, 0);
    handler(at::fn_80193FCC, kRight, 0);
    EXPECT_EQ(value(2), c.after);
    EXPECT_EQ(sounds(), c.sound ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(byte(kTd + 0x30), u8(c.after));
    // The handler asks for the controller count twice when fewer than two are connected and three
    // times otherwise. This catches a change in how often it asks even if the values stay right.
    EXPECT_EQ(f.calls_to(at::fn_8018F808).size(), c.controllers < 2 ? 2u : 3u);
  }
  // Without input the rows are still held to each other.
  reset(2, 1);
  // Row 2 is within its bounds, at most 4 controllers and below 5, so row 3 is the one that has to
  // give way.
  controllers = 4;
  set_value(1, 5);
  set_value(2, 4);
  set_value(3, 4);
  handler(at::fn_80193FCC, 0, 0);
  EXPECT_EQ(value(3), 1);  // below v[2] and at most v[1] - v[2]
  EXPECT_TRUE(sounds().empty());
}

// With one controller the row has two values, so both directions flip it: left takes 0 to 1, and
// right takes 1 back to 0.
TEST_F(TouSetupRows, RowThreeTogglesWithOneControllerAndIsBoundOnEveryFrame) {
  reset(3, 0);
  f.set_u32(kControllersWord, 1);
  set_value(2, 0);
  set_value(3, 0);
  handler(at::fn_80194658, kLeft, 0);
  EXPECT_EQ(value(3), 1);
  EXPECT_EQ(sounds(), std::vector<u32>{2});
  EXPECT_EQ(byte(kSetup + 7), 5);
  EXPECT_EQ(refreshes(), (std::vector<u32>{3, 1}));
  reset(3, 0);
  handler(at::fn_80194658, kRight, 0);
  EXPECT_EQ(value(3), 0);
  EXPECT_EQ(byte(kSetup + 8), 5);
  // Above the layout's count (4): set to 0 with no input.
  reset(3, 0);
  // Row 2 still selects layout 0. Unlike the lowering in row 1, this correction plays a sound, yet
  // it brings no refresh.
  set_value(3, 5);
  handler(at::fn_80194658, 0, 0);
  EXPECT_EQ(value(3), 0);
  EXPECT_EQ(sounds(), std::vector<u32>{2});
  EXPECT_TRUE(refreshes().empty());
  // The alternate variant: a right step that breaks the rows' bounds gives 1.
  reset(3, 1);
  // The step gives 4, which is within 10 - 4 = 6 but not below row 2's 4. One broken bound is
  // enough to send the row to its minimum.
  set_value(1, 10);
  set_value(2, 4);
  set_value(3, 3);
  handler(at::fn_80194658, kRight, 0);
  EXPECT_EQ(value(3), 1);
  // Left at the bracket's minimum wraps to the layout's count.
  reset(3, 0);
  // Two controllers end the toggling. Layout 2 holds 4 + 2 = 6 entrants, and the wrap goes there
  // and not to the row's planted maximum of 64.
  f.set_u32(kControllersWord, 2);
  set_value(2, 2);
  set_value(3, 0);
  handler(at::fn_80194658, kLeft, 0);
  EXPECT_EQ(value(3), 6);
}

TEST_F(TouSetupRows, RowZeroConfirmsWithLaterRowsResetOrLeavesTheMode) {
  // In the bracket row 1 starts at the number of connected controllers, but at least at 2: three
  // give 3 and one gives 2.
  for (const auto& [connected, players] : {std::pair{3u, 3}, std::pair{1u, 2}}) {
    reset(0, 0);
    controllers = connected;
    // 0x55 is above the maximum of all these rows, so a row that the confirmation failed to reset
    // stands out.
    for (u32 r = 1; r < 6; ++r) set_value(r, 0x55);
    handler(at::fn_801937C4, 0, kA);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(value(1), players);
    EXPECT_EQ((std::vector<i32>{value(2), value(3), value(4), value(5)}), (std::vector<i32>{0, 0, 0, 0}));
    // One count is enough when it is below 2; otherwise the controllers are counted a second time.
    EXPECT_EQ(f.calls_to(at::fn_8018F808).size(), connected < 2 ? 1u : 2u);
  }
  reset(0, 1);
  set_value(1, 0x55);
  handler(at::fn_801937C4, 0, kA);
  EXPECT_EQ(value(1), 4);  // the alternate column's minimum
  reset(0, 0);
  handler(at::fn_801937C4, 0, kB);
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  // Sound 0 goes with leaving, as 1 goes with confirming and 2 with a step.
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
  // A row's value wraps both ways on the plain step.
  reset(0, 0);
  // The limits are 0 and 1, so left from 0 wraps to 1 and right from 1 wraps to 0. There is no
  // reset between the two steps, hence both sounds in one list.
  set_value(0, 0);
  handler(at::fn_801937C4, kLeft, 0);
  EXPECT_EQ(value(0), 1);
  handler(at::fn_801937C4, kRight, 0);
  EXPECT_EQ(value(0), 0);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 2}));
}

// Row 5 belongs to the bracket. A on row 4 leads there, but in the alternate variant it goes
// straight to state 6, the first choice of the confirm row.
TEST_F(TouSetupRows, RowsFourAndFiveFollowTheVariant) {
  reset(4, 1);
  handler(at::fn_801949B4, 0, kA);
  EXPECT_EQ(state(), 6u);
  reset(4, 0);
  handler(at::fn_801949B4, 0, kA);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 1, 3}));
  // In the alternate variant row 5 ignores even a direction together with B: the state stays and
  // not one stubbed call is made.
  reset(5, 1);
  handler(at::fn_80194BC4, kLeft, kB);
  EXPECT_EQ(state(), 5u);
  EXPECT_TRUE(f.calls().empty());
  reset(5, 0);
  handler(at::fn_80194BC4, 0, kB);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 3}));
}

// States 6, 7 and 8 are the three choices. A or Start generates the entrants on 6 and opens the
// rules on 7, and A on 8 returns to row 0.
TEST_F(TouSetupRows, TheConfirmRowGeneratesOpensTheRulesOrGoesBack) {
  // The rules menu takes over: busy, texts and elements freed, no refresh.
  reset(7, 1);
  f.set_u32(0x804D6648, 0x80680000);
  handler(at::fn_80194D84, 0, kStart);
  EXPECT_EQ(state(), 7u);
  // The busy word keeps the frame from calling the row handlers while the rules menu is open.
  // Without it the confirm row would go on reacting to input, since the state is still 7.
  EXPECT_EQ(word(kTd + 0x20), 1u);
  EXPECT_TRUE(refreshes().empty());
  const auto rules = f.calls_to(at::mn_802317E4);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(std::pair(rules[0].arg(3), rules[0].arg(4)), std::pair(0x80680000u, 1u));
  EXPECT_EQ(f.calls_to(at::mn_8022F138).size(), 2u);
  reset(6, 0);
  handler(at::fn_80194D84, 0, kA);
  // Generating the entrants also deletes the preview, with the same call that B makes on row 2.
  EXPECT_EQ(f.calls_to(at::fn_80192938).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), 1u);
  EXPECT_EQ(refreshes(), std::vector<u32>{0});
  reset(8, 0);
  handler(at::fn_80194D84, 0, kA);
  EXPECT_EQ(state(), 0u);
  // B retraces the way in: to row 5 in the bracket, and to row 4 in the alternate variant, which
  // skips row 5.
  for (const auto& [variant, back] : {std::pair{0u, 5u}, std::pair{1u, 4u}}) {
    reset(6, variant);
    handler(at::fn_80194D84, 0, kB);
    EXPECT_EQ(state(), back);
  }
  reset(6, 0);
  handler(at::fn_80194D84, kLeft, 0);
  // 8 is the last choice. A right step stays there, without a wrap and without a sound.
  reset(8, 0);
  handler(at::fn_80194D84, kRight, 0);
  EXPECT_EQ(state(), 8u);
  EXPECT_TRUE(sounds().empty());
}

// Each sound and refresh returns after its own site, the sites planted in
// the order of the handler's steps: the direction step's sounds and refresh,
// then the button step's sounds and its one refresh.
TEST_F(TouSetupRows, EachSoundAndRefreshReturnsAfterItsOwnSite) {
  // A site is named by its place among the planted calls of the same callee, from 0. In row 0's
  // handler sounds 0 and 1 are left and right, 2 is A and 3 is B; refreshes 0 to 2 follow a
  // direction and 3 to 5 a button.
  const u32 S = at::lbAudioAx_80024030, R = at::fn_80190ABC, N = at::fn_8018F808;
  plant_sites(at::fn_801937C4, {S, S, R, R, R, S, N, N, S, at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60,
                                R, R, R});
  // Row 3 has one sound site for its direction step where the other handlers have two, so A is
  // sound 1 and B is sound 2 here.
  plant_sites(at::fn_80194658, {S, R, R, R, R, S, S, R, R, R, R});
  plant_sites(at::fn_801949B4, {S, S, R, R, R, R, S, S, R, R, R, R});
  plant_sites(at::fn_80194BC4, {S, S, R, R, S, S, R, R});
  plant_sites(at::fn_80194D84, {S, S, R, S, at::fn_8018EC7C, at::gm_GetTournamentData, at::TUL_SisLib_803A5E70,
                                at::mn_8022F138, at::mn_8022F138, at::mn_802317E4, at::fn_80192938, S, R});
  using Sites = std::vector<u32>;
  // A direction and a button in one call run both steps, the direction first. Left with A from the
  // alternate variant lists sounds 0 and 2, and it reaches both counting sites because the step
  // has already moved the row to the bracket when A is handled.
  struct Case {
    const char* what;
    u32 handler, s, variant, repeat, pressed;
    Sites sounds, refreshes;
    u32 other = 0;  // a third callee and its sites
    Sites others = {};
  } cases[] = {
      {"row 0 left", at::fn_801937C4, 0, 0, kLeft, 0, {0}, {2}},
      {"row 0 right", at::fn_801937C4, 0, 0, kRight, 0, {1}, {2}},
      {"row 0 left to the bracket with A", at::fn_801937C4, 0, 1, kLeft, kA, {0, 2}, {0, 1, 2, 3, 4, 5}, N, {0, 1}},
      {"row 0 A, alternate", at::fn_801937C4, 0, 1, 0, kA, {2}, {3, 4, 5}, N, {}},
      {"row 0 B", at::fn_801937C4, 0, 0, 0, kB, {3}, {3, 4, 5}, at::gm_ChangeGameModeAfterCurrentScene, {0}},
      {"row 0 X", at::fn_801937C4, 0, 0, 0, kX, {}, {5}},
      {"row 3 left", at::fn_80194658, 3, 1, kLeft, 0, {0}, {2, 3}},
      {"row 3 A", at::fn_80194658, 3, 1, 0, kA, {1}, {4, 5, 6, 7}},
      {"row 3 B", at::fn_80194658, 3, 1, 0, kB, {2}, {4, 5, 6, 7}},
      {"row 4 left", at::fn_801949B4, 4, 0, kLeft, 0, {0}, {3}},
      {"row 4 right with B", at::fn_801949B4, 4, 0, kRight, kB, {1, 3}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"row 4 A", at::fn_801949B4, 4, 0, 0, kA, {2}, {4, 5, 6, 7}},
      {"row 5 left", at::fn_80194BC4, 5, 0, kLeft, 0, {0}, {1}},
      {"row 5 right", at::fn_80194BC4, 5, 0, kRight, 0, {1}, {1}},
      {"row 5 A", at::fn_80194BC4, 5, 0, 0, kA, {2}, {2, 3}},
      {"row 5 B", at::fn_80194BC4, 5, 0, 0, kB, {3}, {2, 3}},
      {"confirm left with B", at::fn_80194D84, 7, 0, kLeft, kB, {0, 3}, {0, 1}},
      {"confirm right", at::fn_80194D84, 7, 0, kRight, 0, {1}, {}},
      {"confirm A, the rules menu", at::fn_80194D84, 7, 0, 0, kA, {2}, {}, at::mn_8022F138, {0, 1}},
      {"confirm A, back to row 0", at::fn_80194D84, 8, 0, 0, kA, {2}, {1}},
      {"confirm Start, the entrants", at::fn_80194D84, 6, 0, 0, kStart, {2}, {}, at::fn_80192938, {0}},
      {"confirm B", at::fn_80194D84, 6, 1, 0, kB, {3}, {1}},
  };
  // With at least two controllers a bracket confirmation passes both counting sites. reset leaves
  // the count alone, so setting it once is enough.
  controllers = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(c.s, c.variant);
    // These values satisfy the bounds between the rows: 3 is below 8 and at most 20 - 8 = 12. A
    // correction of row 3 could otherwise add a sound that the case does not list.
    set_value(1, 20);
    set_value(2, 8);
    set_value(3, 3);
    handler(c.handler, c.repeat, c.pressed);
    // Two sites can pass the same sound number, which a check of the arguments cannot tell apart.
    // The return offset can.
    EXPECT_EQ(testing::return_offsets(f, c.handler, at::lbAudioAx_80024030), site_offsets(c.handler, S, c.sounds));
    EXPECT_EQ(testing::return_offsets(f, c.handler, at::fn_80190ABC), site_offsets(c.handler, R, c.refreshes));
    // An empty list is a check too: A in the alternate variant names the counting callee and
    // expects no call to it.
    if (c.other != 0) {
      EXPECT_EQ(testing::return_offsets(f, c.handler, c.other), site_offsets(c.handler, c.other, c.others));
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_rows
