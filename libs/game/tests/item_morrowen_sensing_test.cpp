// The Morrowen's sensing and collision-box functions on the port fixture:
// the box of every posture (which box it starts from, each adjustment in
// single precision, the facing handed on), the opponent-behind and
// attack-start tests at their limits and empty branches, the floor-ahead
// test's two queries and its angle and plane limits, and the wall value of
// a moved copy of the collision record.
#include <gtest/gtest.h>

#include "item_morrowen_fixture.h"

namespace korv::game::item_morrowen_sensing_test {
namespace item_morrowen_sensing_test {
namespace {

using item_morrowen_fixture::kFighterGObj;
using item_morrowen_fixture::kGObj;
using item_morrowen_fixture::kItem;
using item_morrowen_fixture::kNaN;
using item_morrowen_fixture::MorrowenFixture;
namespace at = item_morrowen_fixture::at;

// Guest addresses of the functions under test. They are run through the fixture's run and
// run_with, so arguments go in and results come back through the emulated registers, and the stubs
// stand in for the services they call.
constexpr u32 kBox = 0x802EA478, kBehind = 0x802EA674, kAttack = 0x802EA6F4, kAhead = 0x802EA804,
              kWallValue = 0x802EA988;

// The two stored boxes hold different numbers in all four places, so an expected box shows by its
// values which one it was built from. The saved box lies at 0xE50 in the Item and the live one at
// 0xC1C, four floats each.
struct MorrowenSensing : MorrowenFixture {
  MorrowenSensing() {
    const f32 saved[] = {2.25f, 0.7f, -1.1f, 6.5f}, live[] = {1.5f, -2.5f, 3.25f, 8.0f};
    for (u32 i = 0; i < 4; ++i) {
      put(kItem + 0xE50 + 4 * i, saved[i]);
      put(kItem + 0xC1C + 4 * i, live[i]);
    }
  }
};

// Modes 0 to 3 with variant 0 start from the saved box, and the other rows start from the live
// one. Mode 3 with variant 4 mixes them: three live values, then the last from the saved box. A
// mode outside the known range, 4 or 0xFFFFFFFF, passes the live box on unadjusted. As a worked
// row, mode 2 with variant 0 gives 3.0, 0.7, 0.9 * 2.25 = 2.025 and 6.5 * 2 = 13.
TEST_F(MorrowenSensing, BoxOfEachPostureFromTheSavedOrLiveBox) {
  const f32 s0 = 2.25f, s1 = 0.7f, s2 = -1.1f, s3 = 6.5f;
  const f32 l0 = 1.5f, l1 = -2.5f, l2 = 3.25f, l3 = 8.0f;
  // The expected sums are written with f32 operands and compared exactly, so a function that
  // rounded in another precision or order could differ in the last bit and fail.
  struct Case {
    u32 mode, variant;
    std::vector<f32> box;
  };
  const Case cases[] = {
      {0, 0, {s0, s1, s2, s3}},
      {0, 3, {l0, l1, l2, l3}},
      {1, 0, {s0, s1, s2, s3}},
      {1, 1, {l0 - 0.3f, l1, l2, l3}},
      {1, 2, {l0 - 0.1f, l1, l2 + 0.1f, l3}},
      {1, 3, {l0 - 0.4f, l1, l2 + 0.5f, l3}},
      {1, 4, {l0, l1, l2, l3}},
      {2, 0, {3.0f, s1, 0.9f * s0, s3 * 2.0f}},
      {2, 3, {3.0f, l1, 0.9f * l0, l3 * 2.0f}},
      {3, 1, {l0 + 0.1f, l1, l2 - 0.05f, 0.0f}},
      {3, 2, {l0 + 0.1f, l1, l2, l3}},
      {3, 3, {l0 + 0.2f, l1, l2 - 0.1f, l3}},
      {3, 4, {l0, l1, l2 - 0.1f, s3}},
      {3, 0, {s0, s1, s2, s3}},
      {4, 1, {l0, l1, l2, l3}},
      {0xFFFFFFFF, 1, {l0, l1, l2, l3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << ", " << c.variant);
    run_with(kBox, {kGObj, c.mode, c.variant});
    // The whole call list is compared, so the box has to be applied before the facing is set, and
    // no other service may be called.
    EXPECT_EQ(called(), (std::vector<u32>{at::it_80275D5C, at::mpCollSetFacingDir}));
    const auto apply = f.calls_to(at::it_80275D5C).at(0);
    EXPECT_EQ(apply.arg(3), kGObj);
    // The adjusted box is built in the function's own 48-byte stack frame, at offset 16, and
    // handed on by address.
    EXPECT_EQ(apply.arg(4), testing::kStackTop - 48 + 16);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(3), kItem + 0x378);
    // Neither stored box changes.
    EXPECT_EQ(get(kItem + 0xE50), s0);
    EXPECT_EQ(get(kItem + 0xC1C), l0);
  }
}

TEST_F(MorrowenSensing, BoxPassesTheFacingDirection) {
  // Facing is compared with exactly -1 and not by its sign: -2 gives direction 1, and so does NaN,
  // which equals nothing.
  for (const auto& [facing, dir] : {std::pair{-1.0f, 0xFFFFFFFFu}, {1.0f, 1u}, {-2.0f, 1u}, {kNaN, 1u}}) {
    SCOPED_TRACE(facing);
    put(kItem + 0x2C, facing);
    run_with(kBox, {kGObj, 0, 0});
    EXPECT_EQ(f.calls_to(at::mpCollSetFacingDir).at(0).arg(4), dir);
  }
}

// The rows fit one rule: the side is 1 if the fighter's x is greater than the enemy's and -1
// otherwise, and the fighter is behind when the side differs from the facing. Equal x therefore
// counts as the left side. A NaN position fails the comparison and also gives -1, while a NaN or
// zero facing matches neither side and gives 1.
TEST_F(MorrowenSensing, OpponentBehindByTheSideItStandsOn) {
  struct Case {
    const char* what;
    u32 nearest;
    f32 item_x, fighter_x, facing;
    u32 behind;
  };
  const Case cases[] = {
      {"nobody", 0, 1.0f, 4.0f, 1.0f, 0},
      {"ahead on the right", kFighterGObj, 1.0f, 4.0f, 1.0f, 0},
      {"behind on the left", kFighterGObj, 5.0f, 4.0f, 1.0f, 1},
      {"same x, facing right", kFighterGObj, 4.0f, 4.0f, 1.0f, 1},
      {"same x, facing left", kFighterGObj, 4.0f, 4.0f, -1.0f, 0},
      {"ahead on the left", kFighterGObj, 5.0f, 4.0f, -1.0f, 0},
      {"NaN facing", kFighterGObj, 1.0f, 4.0f, kNaN, 1},
      {"NaN position", kFighterGObj, kNaN, 4.0f, -1.0f, 0},
      {"facing zero", kFighterGObj, 1.0f, 4.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nearest = c.nearest;
    put(kItem + 0x4C, c.item_x);
    put(kItem + 0x2C, c.facing);
    fighter_pos[0] = c.fighter_x;
    EXPECT_EQ(run(kBehind), c.behind);
    const auto find = f.calls_to(at::ftLib_FindNearestOpponent).at(0);
    EXPECT_EQ(find.arg(3), kItem + 0x4C);
    EXPECT_EQ(find.arg(4), 0u);
    // With nobody found there is no object to ask for a position, so the function must return 0
    // before that call.
    EXPECT_EQ(count(at::ftLib_GetPos), c.nearest == 0 ? 0u : 1u);
    if (c.nearest != 0) {
      EXPECT_EQ(f.calls_to(at::ftLib_GetPos).at(0).arg(3), kFighterGObj);
      EXPECT_EQ(f.calls_to(at::ftLib_GetPos).at(0).arg(4), testing::kStackTop - 48 + 12);
    }
  }
}

// Any nonzero cooldown takes this path, which is why a negative count such as -3 goes on down to
// -4 and 0x80000000 steps to 0x7FFFFFFF. The run that takes 1 to 0 still returns 0, so the
// earliest attack is in the run after it.
TEST_F(MorrowenSensing, CooldownCountsDownWithoutADraw) {
  for (const auto& [before, after] :
       {std::pair{5u, 4u}, {1u, 0u}, {0xFFFFFFFDu, 0xFFFFFFFCu}, {0x80000000u, 0x7FFFFFFFu}}) {
    SCOPED_TRACE(before);
    f.set_u32(kItem + 0xE20, before);
    EXPECT_EQ(run(kAttack), 0u);
    EXPECT_EQ(word(kItem + 0xE20), after);
    EXPECT_TRUE(f.calls().empty());
  }
}

// The tests run in a fixed order: the random draw, the nearest opponent, whether it is already
// held, and then the distances. Both limits are inclusive: 21 - 1 = 20 starts an attack and 21.5 -
// 1 = 20.5 does not, while 7 - 2 = 5 starts one and 5.25 does not. The same limits hold on the
// other side, as -19 - 1 = -20 shows. A NaN distance never starts an attack.
TEST_F(MorrowenSensing, AttackStartsWithinReachOnly) {
  struct Case {
    const char* what;
    u32 randi, nearest, capture_motion;
    f32 fighter_x, fighter_y;
    u32 start;
  };
  // The enemy at (1, 2) with a reach of 20.
  const Case cases[] = {
      {"draw nonzero", 1, kFighterGObj, 0, 5.0f, 2.0f, 0},
      {"nobody", 0, 0, 0, 5.0f, 2.0f, 0},
      {"opponent already held", 0, kFighterGObj, 1, 5.0f, 2.0f, 0},
      {"near", 0, kFighterGObj, 0, 5.0f, 2.0f, 1},
      {"exactly the reach ahead", 0, kFighterGObj, 0, 21.0f, 2.0f, 1},
      {"exactly the reach behind", 0, kFighterGObj, 0, -19.0f, 2.0f, 1},
      {"past the reach", 0, kFighterGObj, 0, 21.5f, 2.0f, 0},
      {"exactly 5 above", 0, kFighterGObj, 0, 5.0f, 7.0f, 1},
      {"exactly 5 below", 0, kFighterGObj, 0, 5.0f, -3.0f, 1},
      {"past 5 above", 0, kFighterGObj, 0, 5.0f, 7.25f, 0},
      {"NaN x", 0, kFighterGObj, 0, kNaN, 2.0f, 0},
      {"NaN y", 0, kFighterGObj, 0, 5.0f, kNaN, 0},
  };
  put(kItem + 0x4C, 1.0f);
  put(kItem + 0x50, 2.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cooldown has to be zero before each row, or the run would just count it down and return
    // before the draw.
    f.set_u32(kItem + 0xE20, 0);
    randi = c.randi;
    nearest = c.nearest;
    capture_motion = c.capture_motion;
    fighter_pos[0] = c.fighter_x;
    fighter_pos[1] = c.fighter_y;
    EXPECT_EQ(run(kAttack), c.start);
    EXPECT_EQ(f.calls_to(at::TUL_Randi).at(0).arg(3), 0xFFFFFF83u);  // the chance byte sign-extended
    EXPECT_EQ(count(at::ftLib_FindNearestOpponent), c.randi == 0 ? 1u : 0u);
    if (c.randi == 0) {
      EXPECT_EQ(f.calls_to(at::ftLib_FindNearestOpponent).at(0).arg(3), kItem + 0x4C);
      EXPECT_EQ(f.calls_to(at::ftLib_FindNearestOpponent).at(0).arg(4), 0u);
    }
    if (c.randi == 0 && c.nearest != 0) {
      EXPECT_EQ(f.calls_to(at::it_8027CA7C).at(0).arg(3), kFighterGObj);
    }
    // The position is asked for only once all three earlier tests have passed, so each failing row
    // also proves that the function stopped early.
    const bool looked = c.randi == 0 && c.nearest != 0 && c.capture_motion == 0;
    EXPECT_EQ(count(at::ftLib_GetPos), looked ? 1u : 0u);
    if (looked) {
      EXPECT_EQ(f.calls_to(at::ftLib_GetPos).at(0).arg(4), testing::kStackTop - 56 + 16);
    }
    // Starting an attack leaves the cooldown at zero; this function does not load a new one.
    EXPECT_EQ(word(kItem + 0xE20), 0u);
  }
}

TEST_F(MorrowenSensing, FloorAheadAsksHereThenAheadAndComparesAnglesAndPlanes) {
  // K0 0, K1 1, K2 0.5, K3 0.25; the enemy at (1, 2, 0.5) facing left.
  put(kItem + 0x4C, 1.0f);
  put(kItem + 0x50, 2.0f);
  put(kItem + 0x54, 0.5f);
  put(kItem + 0x2C, -1.0f);
  // The high bit is set so that the check on the queries' first argument shows the whole word is
  // passed through unchanged.
  f.set_u32(kItem + 0x4C4, 0x8000002A);
  struct Case {
    const char* what;
    u32 result;
    f32 a1, a2, p2y;
    u32 expect;
  };
  // Normals (0, 1, 0) here and ahead; the plane terms are -y and -p2y.
  const Case cases[] = {
      {"level", 9, 1.5f, 1.5f, 2.0f, 9},
      {"angle difference at the limit", 9, 1.5f, 2.0f, 2.0f, 9},
      {"angle difference past the limit", 9, 1.5f, 2.0625f, 2.0f, 0},
      {"angle difference past, downward", 9, 2.0625f, 1.5f, 2.0f, 0},
      {"plane step at the limit", 0x80000000, 1.5f, 1.5f, 2.25f, 0x80000000},
      {"plane step past the limit", 9, 1.5f, 1.5f, 2.5f, 0},
      {"plane step past, downward", 9, 1.5f, 1.5f, 1.5f, 0},
      {"NaN angle", 9, kNaN, 1.5f, 2.0f, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first query's point is left at the origin on purpose: that query passes no place to
    // store a point, so the plane here has to be taken through the enemy's own position.
    floor = {{5, {0, 0, 0}, {0.0f, 1.0f, 0.0f}}, {c.result, {-5.5f, c.p2y, 0.5f}, {0.0f, 1.0f, 0.0f}}};
    floor_calls = 0;
    angles = {c.a1, c.a2};
    angle_calls = 0;
    EXPECT_EQ(run_with(kAhead, {kGObj}, 6.5), c.expect);
    const auto queries = f.calls_to(at::mpLib_80056C54);
    ASSERT_EQ(queries.size(), 2u);
    // Three 12-byte vectors lie side by side in the 104-byte frame: the point ahead at 44, the
    // normal ahead at 56 and the normal here at 68.
    const u32 frame = testing::kStackTop - 104;
    for (const auto& q : queries) {
      EXPECT_EQ(q.arg(3), 0x8000002Au);
      EXPECT_EQ(q.arg(4), kItem + 0x4C);
      EXPECT_EQ(q.arg(5), 0u);
      EXPECT_EQ(q.arg(7), 0u);
      EXPECT_EQ(q.farg(2), 0.0);
    }
    EXPECT_EQ(queries[0].arg(6), 0u);
    EXPECT_EQ(queries[0].arg(8), frame + 68);
    EXPECT_EQ(queries[0].farg(1), 0.0);
    EXPECT_EQ(queries[1].arg(6), frame + 44);
    EXPECT_EQ(queries[1].arg(8), frame + 56);
    // The distance is multiplied by the facing, so 6.5 to the left becomes -6.5.
    EXPECT_EQ(queries[1].farg(1), -6.5);
    const auto turns = f.calls_to(at::atan2f);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].farg(1), 1.0);  // y first
    EXPECT_EQ(turns[0].farg(2), 0.0);
    EXPECT_EQ(count(at::ftLib_GetPos), 0u);
  }
}

TEST_F(MorrowenSensing, NoFloorAheadGivesTheWallValue) {
  put(kItem + 0x2C, 1.0f);
  // Bits 0x0FC0 are tested first and give 4, then bits 0x003F give 8. With both groups set, as in
  // 0x0FFF, the answer is 4, and bits above them count for nothing.
  for (const auto& [contacts, value] : {std::pair{0x0FC0u, 4u},
                                        {0x0FFFu, 4u},
                                        {0x0040u, 4u},
                                        {0x003Fu, 8u},
                                        {0x0001u, 8u},
                                        {0xFFFFF000u, 0u},
                                        {0u, 0u}}) {
    SCOPED_TRACE(contacts);
    floor = {{5, {0, 0, 0}, {0, 1, 0}}, {0, {0, 0, 0}, {0, 1, 0}}};
    floor_calls = 0;
    f.set_u32(kItem + 0x378 + 0x134, contacts);
    EXPECT_EQ(run_with(kAhead, {kGObj}, 6.5), value);
    // With no floor ahead there is no second normal to compare, so the function has to leave
    // before the angles are taken.
    EXPECT_EQ(count(at::atan2f), 0u);
  }
}

TEST_F(MorrowenSensing, WallValueMovesOnlyTheCopy) {
  put(kItem + 0x378 + 4, 7.0f);
  put(kItem + 0x378 + 8, 8.0f);
  f.set_u32(kItem + 0x378 + 0x134, 0x0FC1);
  EXPECT_EQ(run_with(kWallValue, {kGObj}, 2.5, -1.0), 4u);
  EXPECT_EQ(get(kItem + 0x378 + 4), 7.0f);
  EXPECT_EQ(get(kItem + 0x378 + 8), 8.0f);
  // The copy sits at offset 16 of a 440-byte frame and is read there after the return. Its
  // position moves by the two float arguments, 7 + 2.5 = 9.5 and 8 - 1 = 7, and its contact word
  // must come across unchanged because the result is read from it.
  const u32 copy = testing::kStackTop - 440 + 16;
  EXPECT_EQ(get(copy + 4), 9.5f);
  EXPECT_EQ(get(copy + 8), 7.0f);
  EXPECT_EQ(word(copy + 0x134), 0x0FC1u);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_morrowen_sensing_test
}  // namespace korv::game::item_morrowen_sensing_test
