// The Morrowen's set-up, its creation by the stage, its damage reaction and
// its item events on the port fixture: the flag bits and counters the set-up
// leaves, the facing the stage's integer becomes, the reaction each damage
// total and state chooses (at the limits), the order of a release before
// the fighter is freed, and what each event hands its callees.
#include <gtest/gtest.h>

#include "item_morrowen_fixture.h"

namespace korv::game::item_morrowen_damage_test {
namespace item_morrowen_damage_test {
namespace {

using item_morrowen_fixture::kGObj;
using item_morrowen_fixture::kItem;
using item_morrowen_fixture::kNaN;
using item_morrowen_fixture::kRoot;
using item_morrowen_fixture::MorrowenFixture;
namespace at = item_morrowen_fixture::at;

constexpr u32 kSetUp = 0x802E8BCC, kDamage = 0x802E8CD8, kCreate = 0x802EA9FC, kDestroyed = 0x802EA41C;
constexpr u32 kPickedUp = 0x802EA0E0, kDropped = 0x802EA154, kThrown = 0x802EA1B4;
constexpr u32 kHeld = 0x80AB0000;

struct MorrowenDamage : MorrowenFixture {};

// The fields are filled with values the set-up has to change, so an untouched field fails instead
// of passing by luck. The two flag bytes have other bits set as well: 0xA5 must become 0xA1,
// losing only 0x04, and 0x9A must become 0xDA, gaining only 0x40.
TEST_F(MorrowenDamage, SetUpLeavesItsFlagsCountersAndBoxThenFalls) {
  f.set_u8(kItem + 0xDCA, 0xA5);
  f.set_u8(kItem + 0xDCB, 0x9A);
  f.set_u32(kItem + 0xD5C, 0x1234);
  f.set_u32(kItem + 0xE1C, 7);
  f.set_u32(kItem + 0xE24, 3);
  // A held-fighter word left in the item is zeroed without a release: the expected call list below
  // has neither it_80275070 nor ftCo_800C7800.
  f.set_u32(kItem + 0xE0C, kHeld);
  put(kItem + 0xC1C, 1.5f);
  put(kItem + 0xC20, -2.5f);
  put(kItem + 0xC24, 3.25f);
  put(kItem + 0xC28, 8.0f);
  put(kItem + 0x40, 2.0f);
  spawn_facing = -1.0f;
  run(kSetUp);
  // The whole list is compared, so an extra call, a missing one or a changed order fails here.
  EXPECT_EQ(called(), (std::vector<u32>{at::it_8027B730, at::it_8026B684, at::it_8027C56C, at::mpCollSetFacingDir,
                                        at::it_8027542C, at::it_80275270, at::it_80271590, at::Item_80268E5C}));
  EXPECT_EQ(f.calls_to(at::it_8026B684).at(0).arg(3), kItem + 0x4C);
  EXPECT_EQ(f.calls_to(at::it_8027C56C).at(0).farg(1), -1.0);
  EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(3), kItem + 0x378);
  EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  const auto capsules = f.calls_to(at::it_80271590).at(0);
  EXPECT_EQ(capsules.arg(3), kGObj);
  EXPECT_EQ(capsules.arg(4), 0u);
  EXPECT_EQ(capsules.arg(5), kItem + 0xE30);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(word(kItem + 0xD5C), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xA1u);  // bit 21 cleared, the rest kept
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xDAu);  // bit 25 set
  EXPECT_EQ(word(kItem + 0xE24), 0u);
  EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);  // the halfword sign-extended
  EXPECT_EQ(word(kItem + 0xE0C), 0u);
  // The saved box is the box as the capsule copy left it.
  EXPECT_EQ(get(kItem + 0xE50), 1.5f);
  EXPECT_EQ(get(kItem + 0xE54), -2.5f);
  EXPECT_EQ(get(kItem + 0xE58), 4.5f);
  EXPECT_EQ(get(kItem + 0xE5C), 8.0f);
  // The fall entry: timer 0, velocity x scaled, state 10.
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  // The starting 2.0 times the fixture's 0.25.
  EXPECT_EQ(get(kItem + 0x40), 0.5f);
  EXPECT_EQ(states(), std::vector<u32>{10});
  EXPECT_EQ(state_flags(), std::vector<u32>{2});
}

// Despite the test's name, the rule pinned here is equality with -1: -1.0 gives 0xFFFFFFFF, while
// -0.5, also negative, gives 1. Zero and NaN take the same path as 1.0.
TEST_F(MorrowenDamage, SetUpPassesTheFacingDirectionBySign) {
  struct Case {
    f32 facing;
    u32 dir;
  };
  for (const Case c : {Case{-1.0f, 0xFFFFFFFF}, Case{1.0f, 1}, Case{-0.5f, 1}, Case{kNaN, 1}, Case{0.0f, 1}}) {
    SCOPED_TRACE(c.facing);
    spawn_facing = c.facing;
    run(kSetUp);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), c.dir);
  }
}

// The facing arrives as a signed integer and is stored as a single. 0x7FFFFFFF has no exact single
// and rounds up to 2147483648, while 0x80000000 converts exactly. The direction again is -1 only
// for a facing of exactly -1, so 0xFFFFFFFE, stored as -2.0, gives 1.
TEST_F(MorrowenDamage, StageCreationConvertsTheFacingAndFalls) {
  struct Case {
    u32 facing;
    f32 stored;
    u32 dir;
  };
  const Case cases[] = {
      {0xFFFFFFFF, -1.0f, 0xFFFFFFFF}, {1, 1.0f, 1},          {0, 0.0f, 1}, {0x80000000, -2147483648.0f, 1},
      {0x7FFFFFFF, 2147483648.0f, 1},  {0xFFFFFFFE, -2.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    put(kItem + 0x40, -3.0f);
    put(kItem + 0x44, 1.25f);
    f.set_u32(kItem + 0xE1C, 9);
    EXPECT_EQ(run_with(kCreate, {0x80700000, c.facing}), kGObj);
    const auto make = f.calls_to(at::it_8027B5B0).at(0);
    EXPECT_EQ(make.arg(3), 44u);
    EXPECT_EQ(make.arg(4), 0x80700000u);
    EXPECT_EQ(make.arg(5), 0u);
    EXPECT_EQ(make.arg(6), 0u);
    EXPECT_EQ(make.arg(7), 1u);
    EXPECT_EQ(get(kItem + 0x2C), c.stored);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(3), kItem + 0x378);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), c.dir);
    // Creation changes state twice, first to 0 and then into the fall, state 10. The animation and
    // it_802762BC calls belong between the two.
    EXPECT_EQ(called(), (std::vector<u32>{at::it_8027B5B0, at::mpCollSetFacingDir, at::Item_80268E5C,
                                          at::TUL_JObjAnimAll, at::it_802762BC, at::Item_80268E5C}));
    EXPECT_EQ(states(), (std::vector<u32>{0, 10}));
    EXPECT_EQ(state_flags(), (std::vector<u32>{2, 2}));
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(at::it_802762BC).at(0).arg(3), kItem);
    // -3.0 times 0.25, the same scaling as in the set-up's fall entry.
    EXPECT_EQ(get(kItem + 0x40), -0.75f);
    EXPECT_EQ(get(kItem + 0x44), 1.25f);  // only velocity x is scaled
    EXPECT_EQ(word(kItem + 0xE1C), 0u);
  }
}

// With no object made, a single call is allowed: going on would mean following a null object to
// its item.
TEST_F(MorrowenDamage, StageCreationThatMakesNothingReturnsZeroAtOnce) {
  created = 0;
  EXPECT_EQ(run_with(kCreate, {0x80700000, 1}), 0u);
  EXPECT_EQ(called(), std::vector<u32>{at::it_8027B5B0});
}

// The reaction by state, damage total and the floor ahead, with 10 hit
// points and a strong-hit fraction of 0.5.
TEST_F(MorrowenDamage, ReactionByStateAndTotal) {
  struct Case {
    const char* what;
    u32 state, total;
    f32 hit;
    u32 floor_ahead, reactions, randi;
    f32 randf;
    std::vector<u32> entered;
    u32 total_after;
  };
  // With 10 hit points a total above 5 is strong and one above 10 is defeat, so 2 + 3 = 5 is still
  // light and 7 + 3 = 10 still only strong. Where the last draw decides, 0.125 is below 0.25 and
  // gives state 16, while 0.25 itself gives 15. The huge hit shows that the sum is made before the
  // conversion: 1 + 3e10 saturates at 0x7FFFFFFF, whereas saturating the hit first and adding 1
  // would wrap to a negative total.
  const Case cases[] = {
      {"light", 2, 0, 3.0f, 1, 0, 0, 0.5f, {11}, 3},
      {"at the strong limit", 2, 2, 3.0f, 0, 0, 0, 0.5f, {11}, 5},
      {"strong, floor ahead", 2, 3, 3.0f, 1, 0, 0, 0.5f, {7}, 6},
      {"strong, no floor, first", 2, 3, 3.0f, 0, 0, 0, 0.5f, {11}, 6},
      {"strong, no floor, second", 2, 3, 3.0f, 0, 1, 0, 0.5f, {11}, 6},
      {"strong, no floor, third, draw 1", 2, 3, 3.0f, 0, 2, 1, 0.5f, {11}, 6},
      {"strong, no floor, third, draw 0, chance below", 2, 3, 3.0f, 0, 2, 0, 0.125f, {16}, 6},
      {"strong, no floor, third, draw 0, chance at", 2, 3, 3.0f, 0, 2, 0, 0.25f, {15}, 6},
      {"at the hit points", 2, 7, 3.0f, 1, 0, 0, 0.5f, {7}, 10},
      {"one past the hit points", 2, 8, 3.0f, 1, 0, 0, 0.5f, {15}, 11},
      {"past the hit points, chance below", 2, 8, 3.0f, 1, 0, 0, 0.0f, {16}, 11},
      {"thrown", 14, 0, 0.0f, 1, 0, 0, 0.5f, {15}, 0},
      {"lying down", 8, 0, 1.0f, 1, 0, 0, 0.5f, {12}, 1},
      {"collapsing", 7, 4, 9.0f, 1, 0, 0, 0.5f, {}, 4},
      {"bouncing while lying", 12, 4, 9.0f, 1, 0, 0, 0.5f, {}, 4},
      {"fraction cut toward zero", 2, 1, 2.75f, 1, 0, 0, 0.5f, {11}, 3},
      {"negative hit cut toward zero", 2, 1, -3.5f, 1, 0, 0, 0.5f, {11}, 0xFFFFFFFE},
      {"huge hit saturates", 2, 1, 3e10f, 1, 0, 0, 0.5f, {15}, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kItem + 0x24, c.state);
    f.set_u32(kItem + 0xC9C, c.total);
    f.set_u32(kItem + 0xE24, c.reactions);
    // Nobody is held in these cases, which keeps the release path out of the table.
    f.set_u32(kItem + 0xE0C, 0);
    f.set_u32(kItem + 0x378 + 0x14C, 5);
    hit = c.hit;
    randi = c.randi;
    randf = c.randf;
    floor = {{c.floor_ahead, {0, 0, 0}, {0, 1, 0}}};
    floor_calls = 0;
    EXPECT_EQ(run(kDamage), 0u);
    EXPECT_EQ(states(), c.entered);
    EXPECT_EQ(word(kItem + 0xC9C), c.total_after);
  }
}

// State 2 takes the full reaction, while 7 and 12 ignore the damage; the cooldown and the saved
// facing must be renewed in all three.
TEST_F(MorrowenDamage, EveryHitResetsTheTimerCooldownAndSavedFacing) {
  for (const u32 state : {2u, 7u, 12u}) {
    SCOPED_TRACE(state);
    f.set_u32(kItem + 0x24, state);
    f.set_u32(kItem + 0xE1C, 55);
    f.set_u32(kItem + 0xE20, 3);
    put(kItem + 0x2C, -1.0f);
    put(kItem + 0x30, 1.0f);
    run(kDamage);
    // The reloaded 12 is the word that the fixture stores at kAttrs + 0x04.
    EXPECT_EQ(word(kItem + 0xE1C), state == 2 ? 12u : 0u);  // the bounce entry reloads it
    EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
    EXPECT_EQ(get(kItem + 0x30), -1.0f);
    // In states 7 and 12 the hit's amount is not even asked for, which is why the table above
    // expects their totals unchanged.
    EXPECT_EQ(count(at::it_8027CBFC), state == 2 ? 1u : 0u);
  }
}

// The total goes from 10 to 11, one past the hit points. The default randf of 0.5 is not below the
// 0.25 chance, and the exact list fixes that the draw comes after the quake and before the state
// change.
TEST_F(MorrowenDamage, DefeatTellsTheGeneratorAndShakesTheCamera) {
  f.set_u32(kItem + 0x24, 2);
  f.set_u32(kItem + 0xC9C, 10);
  hit = 1.0f;
  run(kDamage);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_8027CBFC, at::it_8027C9D8, at::it_802756D0, at::it_8027CE44,
                                        at::Camera_RequestQuake, at::TUL_Randf, at::it_802762BC, at::it_8027B964,
                                        at::Item_80268E5C}));
  EXPECT_EQ(f.calls_to(at::it_8027C9D8).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(at::it_802756D0).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::it_8027CE44).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::Camera_RequestQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(at::Camera_RequestQuake).at(0).arg(4), kItem + 0x4C);
}

// 5 + 3 = 8 is strong but no defeat, and with no floor ahead the reaction is the knock-back, state
// 11. Having counted one reaction, the item needs no draw; the count goes to 2.
TEST_F(MorrowenDamage, KnockBackScalesVelocityAndCountsTheReaction) {
  f.set_u32(kItem + 0x24, 2);
  f.set_u32(kItem + 0xC9C, 5);
  f.set_u32(kItem + 0xE24, 1);
  put(kItem + 0x40, 2.0f);
  floor = {{0, {0, 0, 0}, {0, 1, 0}}};
  run(kDamage);
  EXPECT_EQ(count(at::TUL_Randi), 0u);
  EXPECT_EQ(word(kItem + 0xE24), 2u);
  EXPECT_EQ(f.calls_to(at::it_8027B798).at(0).arg(4), kItem + 0x40);
  EXPECT_EQ(states(), std::vector<u32>{11});
  EXPECT_EQ(state_flags(), std::vector<u32>{1});

  // From the third reaction on, the draw over 2 decides.
  f.set_u32(kItem + 0xE24, 2);
  // The total has to be put back, because the first hit left it at 8: another 3 would make 11 and
  // turn this run into a defeat.
  f.set_u32(kItem + 0xC9C, 5);
  randi = 1;
  run(kDamage);
  ASSERT_EQ(count(at::TUL_Randi), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_Randi).at(0).arg(3), 2u);
  EXPECT_EQ(word(kItem + 0xE24), 3u);
}

// The floor query under test is only reached by a strong hit, here 5 + 3 = 8. Facing -1 makes the
// distance of 6.5 negative, so a query that ignored the facing would show +6.5.
TEST_F(MorrowenDamage, FloorAheadIsAskedAtThePoolDistance) {
  f.set_u32(kItem + 0x24, 2);
  f.set_u32(kItem + 0xC9C, 5);
  f.set_u32(kItem + 0x378 + 0x14C, 0x8000002A);
  floor = {{1, {0, 0, 0}, {0, 1, 0}}};
  put(kItem + 0x2C, -1.0f);
  run(kDamage);
  const auto queries = f.calls_to(at::mpLib_80056C54);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[1].farg(1), -6.5);  // facing x the pool's distance
  EXPECT_EQ(states(), std::vector<u32>{7});
}

// State 7 is included because a hit that deals no damage there must still let the fighter go.
TEST_F(MorrowenDamage, HitWhileHoldingLetsGoBeforeTheFighterIsFreed) {
  for (const u32 state : {2u, 7u}) {
    SCOPED_TRACE(state);
    f.set_u32(kItem + 0x24, state);
    f.set_u32(kItem + 0xE0C, kHeld);
    f.set_u32(kItem + 0xE14, 0x85);
    run(kDamage);
    // The list is copied once: the two iterators may only be compared if they point into the same
    // vector.
    const std::vector<u32> seq = called();
    const auto release = std::find(seq.begin(), seq.end(), at::it_80275070);
    const auto freed = std::find(seq.begin(), seq.end(), at::ftCo_800C7800);
    // Both searches must succeed before the order means anything, since a missing ftCo_800C7800
    // would yield end() and make the comparison below pass.
    ASSERT_NE(release, seq.end());
    ASSERT_NE(freed, seq.end());
    EXPECT_LT(release, freed);
    EXPECT_EQ(f.calls_to(at::ftCo_800C7800).at(0).arg(3), kHeld);
    EXPECT_EQ(f.calls_to(at::ftLib_GetPartJObj).at(0).arg(3), kHeld);
    EXPECT_EQ(f.calls_to(at::ftLib_GetPartJObj).at(0).arg(4), 0x85u);
    EXPECT_EQ(word(kItem + 0xE0C), 0u);
  }
}

TEST_F(MorrowenDamage, DestroyedLetsAHeldFighterGoFirst) {
  f.set_u32(kItem + 0xE0C, kHeld);
  run(kDestroyed);
  std::vector<u32> seq = called();
  // Stops the test on a shorter list, for which the size() - 2 index below would wrap around.
  ASSERT_GE(seq.size(), 2u);
  EXPECT_EQ(seq.front(), at::it_80275070);
  EXPECT_EQ(seq[seq.size() - 2], at::ftCo_800C7800);
  EXPECT_EQ(seq.back(), at::it_2725_Logic9_Destroyed);
  EXPECT_EQ(f.calls_to(at::ftCo_800C7800).at(0).arg(3), kHeld);
  EXPECT_EQ(f.calls_to(at::it_2725_Logic9_Destroyed).at(0).arg(3), kGObj);

  // With nobody held, neither the release nor the freeing call may appear.
  f.set_u32(kItem + 0xE0C, 0);
  run(kDestroyed);
  EXPECT_EQ(called(), std::vector<u32>{at::it_2725_Logic9_Destroyed});
}

// A drop goes through the fall entry, so velocity x becomes -2.0 x 0.25 = -0.5 and the state is
// 10. A throw enters 14, the state from which the reaction table expects 15 even for a hit of
// zero. Both clear the timer, which is why it is set to 4 before each.
TEST_F(MorrowenDamage, CarriedDroppedAndThrownEvents) {
  run(kPickedUp);
  EXPECT_EQ(states(), std::vector<u32>{13});
  EXPECT_EQ(state_flags(), std::vector<u32>{2});

  put(kItem + 0x40, -2.0f);
  put(kItem + 0x44, 3.0f);
  f.set_u32(kItem + 0xE1C, 4);
  run(kDropped);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_8027CBA4, at::Item_80268E5C}));
  EXPECT_EQ(f.calls_to(at::it_8027CBA4).at(0).arg(3), kGObj);
  EXPECT_EQ(get(kItem + 0x40), -0.5f);
  EXPECT_EQ(get(kItem + 0x44), 3.0f);
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  EXPECT_EQ(states(), std::vector<u32>{10});

  f.set_u32(kItem + 0xE1C, 4);
  run(kThrown);
  EXPECT_EQ(called(), (std::vector<u32>{at::it_8027CB3C, at::Item_80268E5C}));
  EXPECT_EQ(word(kItem + 0xE1C), 0u);
  EXPECT_EQ(states(), std::vector<u32>{14});
  EXPECT_EQ(state_flags(), std::vector<u32>{2});
}

// A NaN strong-hit fraction makes no hit strong: the unordered compare is
// not "greater".
TEST_F(MorrowenDamage, NaNFractionGivesTheLightReaction) {
  put(item_morrowen_fixture::kAttrs + 0x08, kNaN);
  f.set_u32(kItem + 0x24, 2);
  // 9 + 1 = 10 would be strong under the usual fraction of 0.5, yet is not past the hit points, so
  // the NaN alone decides the outcome.
  f.set_u32(kItem + 0xC9C, 9);
  hit = 1.0f;
  run(kDamage);
  EXPECT_EQ(states(), std::vector<u32>{11});
  // The floor is looked at for strong hits only. The default answer is floor present, so a strong
  // hit would have entered state 7 and not 11.
  EXPECT_EQ(count(at::mpLib_80056C54), 0u);
}

}  // namespace
}  // namespace item_morrowen_damage_test
}  // namespace korv::game::item_morrowen_damage_test
