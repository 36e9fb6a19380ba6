// Option rows 1 and 2 as a second reading of their rules: the controller
// bound and its calls, the top of row 2 one above its maximum byte, the
// layout groups with the preview read from its constants, the dependent
// rows fixed on every frame, and the start of row 3 in both refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_rows_check {
namespace {

using namespace gm_tou_setup_fixture;

// Preview constants that no folded 4.5, 130, -278, 255 or 0 matches.
constexpr f32 kRebuildArg = 4.75f, kFov = 131.5f, kTargetX = -277.25f, kTargetY = 254.5f, kTargetZ = 0.125f;

// Drives the handlers of rows 1 and 2 with chosen controller counts and buttons, then checks row
// values, arrow bytes, sounds, refreshes and preview calls. Row 1 decides the player count, which
// in the bracket is also the group byte that confines row 2's layouts; row 2 in turn gives row 3
// its start. In the alternate variant the rows instead bound one another and no preview is built.
// A test calls reset first, then sets the controllers and the rows it needs, because reset leaves
// those as they were.
struct TouSetupRowsCheck : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    f.stub(at::fn_80190ABC);
    set_limits(1, 2, 3, 4, 40);
    // Column 1 has a maximum byte of 5, which makes 6 the highest value row 2 can take in the
    // alternate variant.
    set_limits(2, 0, 2, 31, 5);
    f.set_f32(0x804DA6D8, kRebuildArg);
    f.set_f32(0x804DA6DC, kFov);
    f.set_f32(0x804DA6E0, kTargetX);
    f.set_f32(0x804DA6E4, kTargetY);
    f.set_f32(0x804DA6E8, kTargetZ);
    // Layout i has the count 0x40 + i, so row 3's start reveals which layout it was read from.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kTables + i, u8(0x40 + i));
  }
  void reset(u32 s, u32 variant) {
    f.clear_calls();
    set_state(s);
    set_value(0, i32(variant));
    f.set_u8(kSetup + 7, 0);
    f.set_u8(kSetup + 8, 0);
  }
  // The preview was rebuilt once, for this layout, from the constants.
  void expect_preview(u32 layout) {
    const auto rebuild = f.calls_to(at::fn_8018E618);
    // ASSERT returns only from this helper, so the calling test goes on to its next case after a
    // failure here.
    ASSERT_EQ(rebuild.size(), 1u);
    EXPECT_EQ(rebuild[0].arg(3), layout);
    EXPECT_EQ(rebuild[0].arg(4), 1u);
    // Arguments are compared as doubles; widening a single is exact, so plain equality is enough.
    EXPECT_EQ(rebuild[0].farg(1), f64(kRebuildArg));
    ASSERT_EQ(f.calls_to(at::fn_80190480).size(), 1u);
    EXPECT_EQ(f.calls_to(at::fn_80190480)[0].farg(1), f64(kFov));
    const auto target = f.calls_to(at::fn_80190520);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].farg(1), f64(kTargetX));
    EXPECT_EQ(target[0].farg(2), f64(kTargetY));
    EXPECT_EQ(target[0].farg(3), f64(kTargetZ));
    // The old preview goes first.
    std::vector<u32> order;
    // Keeps only the four preview calls, so sounds and refreshes in between do not affect the
    // order compared.
    for (const testing::StubCall& c : f.calls())
      if (c.target == at::fn_8018EC7C || c.target == at::fn_8018E618 || c.target == at::fn_80190480 ||
          c.target == at::fn_80190520)
        order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{at::fn_8018EC7C, at::fn_8018E618, at::fn_80190480, at::fn_80190520}));
  }
};

// The row runs from 2 to the controller count, held between 2 and the maximum 4. With three
// controllers, left from 2 gives 3 and right from 3 gives 2. With six, the bound is 4. With two or
// fewer, the bound is the minimum itself, so a step ends where it began and stays silent.
TEST_F(TouSetupRowsCheck, RowOneInTheBracketStepsWithinTheControllers) {
  const struct {
    const char* what;
    u32 controllers;
    i32 value;
    u32 repeat;
    i32 after;
    u8 left, right;
  } cases[] = {
      {"no controller: 3 lowered to 2 before input", 0, 3, 0, 2, 0, 0},
      {"left at the minimum wraps to the bound", 3, 2, kLeft, 3, 5, 0},
      {"left at the minimum, bound above the maximum", 6, 2, kLeft, 4, 5, 0},
      {"left at the minimum lands on it: silent", 1, 2, 0x40000, 2, 0, 0},
      {"left inside", 4, 4, kLeft, 3, 5, 0},
      {"right inside", 4, 2, kRight, 3, 0, 5},
      {"right at the bound wraps", 3, 3, kRight, 2, 0, 5},
      {"right at the bound that is the minimum: silent", 2, 2, 0x80000, 2, 0, 0},
      {"right at the maximum", 6, 4, kRight, 2, 0, 5},
      {"left held with right acts as left", 4, 3, kLeft | kRight, 2, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(1, 0);
    controllers = c.controllers;
    set_value(1, c.value);
    // 0xEE is no player count, so the check below proves that the group byte is written even when
    // the value does not change.
    f.set_u8(kTd + 0x30, 0xEE);
    handler(at::fn_80193B58, c.repeat, 0);
    EXPECT_EQ(value(1), c.after);
    EXPECT_EQ(sounds(), (c.left | c.right) ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(byte(kSetup + 7), c.left);
    EXPECT_EQ(byte(kSetup + 8), c.right);
    EXPECT_EQ(byte(kTd + 0x30), u8(c.after));
    EXPECT_EQ(word(kControllersWord), c.controllers);
    // Lowering happens before input and has its own refresh of group 3, without a sound: with no
    // controller, 3 becomes 2. A repeat word adds one more refresh, even for a silent step.
    const bool lowered = c.value > std::max<i32>(2, i32(c.controllers));
    std::vector<u32> groups;
    if (lowered) groups.push_back(3);
    if (c.repeat != 0) groups.push_back(3);
    EXPECT_EQ(refreshes(), groups);
  }
}

TEST_F(TouSetupRowsCheck, RowOneInTheAlternateVariantStepsPlainlyAndKeepsRowTwoBelow) {
  // With minimum and maximum both 6, a step wraps onto the same value. It still sounds and sets
  // its arrow, unlike in the bracket, where an unchanged value is silent.
  set_limits(1, 2, 6, 4, 6);  // equal limits in column 1
  const struct {
    u32 repeat;
    u8 left, right;
  } cases[] = {{kLeft, 5, 0}, {kRight, 0, 5}};
  for (const auto& c : cases) {
    reset(1, 3);
    controllers = 0;
    set_value(1, 6);
    set_value(2, 9);
    // 0x77 must survive, since this variant neither asks for the controller count nor stores it
    // here.
    f.set_u32(kControllersWord, 0x77);
    handler(at::fn_80193B58, c.repeat, 0);
    EXPECT_EQ(value(1), 6);
    EXPECT_EQ(sounds(), (std::vector<u32>{2}));
    EXPECT_EQ(byte(kSetup + 7), c.left);
    EXPECT_EQ(byte(kSetup + 8), c.right);
    EXPECT_EQ(value(2), 5);  // v[1] - 1
    EXPECT_EQ(refreshes(), (std::vector<u32>{3}));
    EXPECT_TRUE(f.calls_to(at::fn_8018F808).empty());
    EXPECT_EQ(word(kControllersWord), 0x77u);
  }
  // A moves on without a layout or a preview.
  reset(1, 3);
  set_value(1, 6);
  // 27 is over the bound, so row 2 ends at 6 - 1 = 5 instead of on the first layout of a group.
  set_value(2, 27);
  handler(at::fn_80193B58, 0, kA);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(value(2), 5);
  EXPECT_TRUE(f.calls_to(at::fn_8018E618).empty());
  EXPECT_TRUE(f.calls_to(at::fn_8018EC7C).empty());
}

// A chooses the first layout of the player count's group: 0 for two, 9 for three and 14 for four.
// A count of 0 also gives 14, so the last group serves as the fallback.
TEST_F(TouSetupRowsCheck, RowOneConfirmsWithTheFirstLayoutOfTheGroup) {
  const struct {
    i32 players;
    u32 layout;
  } cases[] = {{2, 0}, {3, 9}, {4, 14}, {0, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    reset(1, 0);
    // Four controllers keep the tested player counts within the bound, so no lowering adds a
    // refresh.
    controllers = 4;
    set_value(1, c.players);
    set_value(2, 27);
    handler(at::fn_80193B58, 0, kA);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(value(2), i32(c.layout));
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
    expect_preview(c.layout);
  }
  reset(1, 0);
  controllers = 4;
  set_value(1, 3);
  // B goes back to row 0 and builds no preview; the X beside it adds neither a sound nor a state
  // change.
  handler(at::fn_80193B58, 0, kB | kX);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  EXPECT_TRUE(f.calls_to(at::fn_8018E618).empty());
}

// A step that leaves the group enters it again at the other end: for three players, right from 13
// gives 9 and left from 9 gives 13. A group byte of 7 matches no group, so 8 simply steps to 9 and
// no range is applied. Each step rebuilds the preview for the layout finally chosen.
TEST_F(TouSetupRowsCheck, RowTwoInTheBracketCyclesInsideTheGroup) {
  const struct {
    const char* what;
    u8 group;
    i32 layout;
    u32 repeat;
    i32 after;
  } cases[] = {
      {"three players, right out of the group", 3, 13, kRight, 9},
      {"two players, left under the group", 2, 0, kLeft, 8},
      {"two players, right out of the group", 2, 8, kRight, 0},
      {"four players, left under the group", 4, 14, 0x40000, 31},
      {"four players, right at the top", 4, 31, 0x80000, 14},
      {"three players, left under the group", 3, 9, kLeft, 13},
      {"inside the group", 4, 20, kRight, 21},
      {"another group byte: the plain step only", 7, 8, kRight, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(2, 0);
    f.set_u8(kTd + 0x30, c.group);
    set_value(2, c.layout);
    handler(at::fn_80193FCC, c.repeat, 0);
    EXPECT_EQ(value(2), c.after);
    EXPECT_EQ(sounds(), (std::vector<u32>{2}));
    // Both left bits count as left, so one mask tells which arrow byte to expect.
    const bool left = (c.repeat & 0x40001) != 0;
    EXPECT_EQ(byte(kSetup + 7), left ? 5 : 0);
    EXPECT_EQ(byte(kSetup + 8), left ? 0 : 5);
    EXPECT_EQ(refreshes(), (std::vector<u32>{3}));
    EXPECT_EQ(byte(kTd + 0x30), c.group);
    EXPECT_TRUE(f.calls_to(at::fn_8018F808).empty());
    expect_preview(u32(c.after));
  }
}

// Row 3 starts at 1 when the controllers word is below 2, compared as signed, so -5 counts as
// below. Otherwise it starts at the layout's count. Right moves the layout from 14 to 15 before
// the count is read, which gives 0x40 + 15 = 0x4F and not 0x4E.
TEST_F(TouSetupRowsCheck, RowTwoInTheBracketGivesRowThreeItsStartInBothRefreshes) {
  const struct {
    i32 controllers_word;
    i32 start;
  } cases[] = {{1, 1}, {-5, 1}, {2, 0x40 + 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controllers_word);
    reset(2, 0);
    f.set_u8(kTd + 0x30, 4);
    f.set_u32(kControllersWord, u32(c.controllers_word));
    set_value(2, 14);
    set_value(3, 99);
    handler(at::fn_80193FCC, kRight, kA);
    EXPECT_EQ(value(2), 15);
    EXPECT_EQ(value(3), c.start);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(sounds(), (std::vector<u32>{2, 1}));
    EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 1, 3, 0, 2, 1, 3}));
  }
  // B in the repeat set alone asks for the full groups, without the start.
  reset(2, 0);
  f.set_u8(kTd + 0x30, 2);
  set_value(2, 3);
  set_value(3, 99);
  // B in the repeat word widens the refresh but does not go back: the state stays 2 because only
  // the pressed word leaves the row.
  handler(at::fn_80193FCC, kB, 0);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
  EXPECT_EQ(value(3), 99);
  EXPECT_EQ(state(), 2u);
  // B deletes the preview and goes back to row 1.
  reset(2, 0);
  set_value(2, 3);
  handler(at::fn_80193FCC, 0, kB);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::fn_8018E618).empty());
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
}

// A right step must stay within the controllers, below row 1 and at most one above the maximum
// byte; otherwise it returns to 2. With eight controllers and row 1 at 20, 5 goes to 6 and 6 goes
// to 2. With row 1 at 5, 4 already goes back to 2. Left from 2 lands on the top or on the
// controller count if that is smaller, so three controllers give 3.
TEST_F(TouSetupRowsCheck, RowTwoInTheAlternateVariantIsBoundedAboveItsMaximumByte) {
  const struct {
    const char* what;
    u32 controllers;
    i32 row1, value;
    u32 repeat;
    i32 after;
    u8 left, right;
  } cases[] = {
      {"right below the controllers", 4, 5, 3, kRight, 4, 0, 5},
      {"right at the controllers wraps", 4, 5, 4, kRight, 2, 0, 5},
      {"right stopped by row 1", 8, 5, 4, kRight, 2, 0, 5},
      {"right at the top, one above the maximum", 8, 20, 6, kRight, 2, 0, 5},
      {"right inside, the maximum byte is no bound", 8, 20, 5, kRight, 6, 0, 5},
      {"left at the minimum wraps to the top", 8, 20, 2, kLeft, 6, 5, 0},
      {"left at the minimum wraps to the controllers", 3, 20, 2, kLeft, 3, 5, 0},
      {"left at the minimum with one controller: silent", 1, 20, 2, kLeft, 2, 0, 0},
      {"right with the minimum the bound: silent", 2, 20, 2, kRight, 2, 0, 0},
      {"left inside", 8, 20, 5, 0x40000, 4, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset(2, 1);
    controllers = c.controllers;
    set_value(1, c.row1);
    set_value(2, c.value);
    // A row 3 of 0 is within its bounds in every case, so its correction plays no part here.
    set_value(3, 0);
    handler(at::fn_80193FCC, c.repeat, 0);
    EXPECT_EQ(value(2), c.after);
    // In this variant the group byte follows row 2, not row 1.
    EXPECT_EQ(byte(kTd + 0x30), u8(c.after));
    EXPECT_EQ(sounds(), (c.left | c.right) ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(byte(kSetup + 7), c.left);
    EXPECT_EQ(byte(kSetup + 8), c.right);
    EXPECT_EQ(word(kControllersWord), c.controllers);
    // Stored once, then asked again for the bound (and once more with two or more).
    EXPECT_EQ(f.calls_to(at::fn_8018F808).size(), c.controllers < 2 ? 2u : 3u);
    EXPECT_TRUE(f.calls_to(at::fn_8018E618).empty());
  }
}

// Row 2 is fixed first, to at most row 1 minus 1, and row 3 then to the smaller of row 2 minus 1
// and row 1 minus row 2. The order matters: rows 6, 7, 9 become 6, 5, 1, since 6 - 5 = 1, while
// the old row 2 would have given 6 - 7 = -1. These fixes are silent and ask for no refresh; only
// lowering to the controllers refreshes group 3.
TEST_F(TouSetupRowsCheck, RowTwoInTheAlternateVariantFixesTheDependentRowsEveryFrame) {
  const struct {
    u32 controllers;
    i32 row1, row2, row3;
    i32 row2_after, row3_after;
    std::vector<u32> refreshes;
  } cases[] = {
      {8, 6, 7, 9, 5, 1, {}},         // row 2 below row 1, row 3 within both
      {8, 10, 4, 9, 4, 3, {}},        // row 3 below row 2
      {8, 10, 4, 1, 4, 1, {}},        // nothing to fix
      {3, 10, 6, 0, 3, 0, {3}},       // lowered to the controllers first
      {8, 7, 4, 3, 4, 3, {}},         // v[1] - v[2] = 3 holds
      {8, 5, 3, 2, 3, 2, {}},         // both bounds reached exactly
      {8, 5, 4, 3, 4, 1, {}},         // v[1] - v[2] = 1 bounds it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row1 << " " << c.row2 << " " << c.row3);
    reset(2, 1);
    controllers = c.controllers;
    set_value(1, c.row1);
    set_value(2, c.row2);
    set_value(3, c.row3);
    handler(at::fn_80193FCC, 0, 0);
    EXPECT_EQ(value(2), c.row2_after);
    EXPECT_EQ(value(3), c.row3_after);
    EXPECT_EQ(byte(kTd + 0x30), u8(c.row2_after));
    EXPECT_EQ(refreshes(), c.refreshes);
    EXPECT_TRUE(sounds().empty());
  }
  // A in the alternate variant moves on without the start of row 3.
  reset(2, 1);
  controllers = 8;
  set_value(1, 10);
  set_value(2, 4);
  // Rows 10, 4, 2 already satisfy both bounds, so a changed row 3 could come only from the
  // bracket's start value.
  set_value(3, 2);
  f.set_u32(kControllersWord, 1);
  handler(at::fn_80193FCC, 0, kA);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(value(3), 2);
  EXPECT_EQ(refreshes(), (std::vector<u32>{0, 2, 3}));
  EXPECT_TRUE(f.calls_to(at::fn_8018EC7C).empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_rows_check
