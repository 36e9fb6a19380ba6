// The quarnth stage's element table on the port fixture: the physics step
// (per-element updates and their result, the fall, the chain springs and a
// member coming loose, the coincidence guard, the blocks and anchors, the
// step limits, its cursor word), the reset, the spawner, the joint placement,
// the group placement and the hazard capsule's counting and pair choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_grquarnth_fixture.h"

namespace korv::game::stage_grquarnth_table_test {
namespace {

namespace q = stage_grquarnth_fixture;

// Guest entry points. A routine under test runs for real while the ones it calls are replaced: the
// step test answers for kUpdate, the reset test stubs kPlace and kStep, and the spawner and
// placement tests stub kMake.
constexpr u32 kMake = 0x801DAE70, kUpdate = 0x801DB088, kStep = 0x801DB3CC, kCapsule = 0x801DBB60;
constexpr u32 kJoints = 0x801DC260, kSpawner = 0x801DC408, kPlace = 0x801DC744, kReset = 0x801DC9DC;

// Gives each test an empty table and parameters under which nothing moves: no fall, no spring and
// no attraction, with the anchors and blocks far away. A test then sets just the values it needs,
// so an unexpected movement points at the rule being tested. The accessors read the position at +8
// and +12 and the last step at +16 and +20 of an element.
struct QuarnthTable : q::QuarnthBase {
  void SetUp() override {
    QuarnthBase::SetUp();
    clear_table();
    // Clears the eleven words from offset 96 to 136. The limit at 136 has to be set again
    // afterwards, because a limit of zero would cut steps down to nothing.
    for (u32 o = 0x60; o < 0x8C; o += 4) f.set_u32(q::kParams + o, 0);
    f.set_f32(q::kParams + 136, 1.0e9f);  // no step limit unless a case sets one
    f.set_f32(q::kAnchors + 0, -1000.0f);
    f.set_f32(q::kAnchors + 4, -1000.0f);
    f.set_f32(q::kAnchors + 12, 1000.0f);
    f.set_f32(q::kAnchors + 16, -1000.0f);
    // Blocks out of the way.
    f.set_f32(q::kEdges + 0, -1.0e6f);
    f.set_f32(q::kEdges + 4, -1.0e6f);
    f.set_f32(q::kEdges + 12, 1.0e6f);
    f.set_f32(q::kEdges + 16, -1.0e6f);
    result(kUpdate, 0);
  }
  f32 x(u32 i) { return f32_at(q::element(i) + 8); }
  f32 y(u32 i) { return f32_at(q::element(i) + 12); }
  f32 stepx(u32 i) { return f32_at(q::element(i) + 16); }
  f32 stepy(u32 i) { return f32_at(q::element(i) + 20); }
};

// Elements 5 and 12 show that the limit applies to the stored step and not to the movement. With a
// fall of 3 and a limit of 2, y goes from 50 to 47 while the step is kept as -2. Element 5 has
// free neighbours on both sides, yet its state 0x80 keeps it from being loosened, hence no call to
// TUL_Randi.
TEST_F(QuarnthTable, StepUpdatesLiveElementsFallsPinsAndLimits) {
  f.set_f32(q::kParams + 132, 3.0f);
  f.set_f32(q::kParams + 136, 2.0f);
  f.set_f32(q::kAnchors + 0, 4.5f);
  f.set_f32(q::kAnchors + 4, 6.5f);
  put_element(0, 1, 1.0f, 1.0f);
  put_element(5, 0x80, 100.0f, 50.0f);
  put_element(12, 3, -100.0f, 20.0f);
  f.set_f32(q::element(3) + 20, 9.0f);  // a free slot keeps its fields
  // One nonzero answer among the three is enough, and the 7 comes back as 1, not as itself.
  results(kUpdate, {0, 0, 7});
  args({q::kGObj});
  // Taken before the run because the cursor's address is worked out from the caller's stack
  // pointer: the step opens a frame of 88 bytes and keeps the cursor at offset 8 in it.
  const u32 sp = f.cpu().regs.gpr[1];
  const auto log = run(kStep);
  EXPECT_EQ(r3(), 1u);
  ASSERT_EQ(count(kUpdate), 3u);
  const u32 ks[] = {0, 5, 12};
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(f.calls_to(kUpdate)[n].arg(3), q::kGObj);
    EXPECT_EQ(f.calls_to(kUpdate)[n].arg(4), ks[n]);
  }
  EXPECT_EQ(count(q::TUL_Randi), 0u);
  // The anchor is pinned with zero steps.
  EXPECT_EQ(x(0), 4.5f);
  EXPECT_EQ(y(0), 6.5f);
  EXPECT_EQ(u32_at(q::element(0) + 16), 0u);
  EXPECT_EQ(u32_at(q::element(0) + 20), 0u);
  // The others move by the full fall, then the step is limited.
  for (const u32 i : {5u, 12u}) {
    EXPECT_EQ(u32_at(q::element(i) + 16), 0u) << i;
    EXPECT_EQ(stepy(i), -2.0f) << i;
  }
  EXPECT_EQ(y(5), 47.0f);
  EXPECT_EQ(y(12), 17.0f);
  EXPECT_EQ(x(12), -100.0f);
  EXPECT_EQ(f32_at(q::element(3) + 20), 9.0f);
  // The cursor word: set once, then advanced after each of the 20 entries.
  const auto cursor = stores_in(log, sp - 88 + 8, sp - 88 + 12);
  // There are 21 stores for 20 entries, since the last advance leaves the cursor at kTable + 720,
  // one past the end.
  ASSERT_EQ(cursor.size(), 21u);
  for (u32 n = 0; n <= 20; ++n)
    EXPECT_EQ(cursor[n], fmt::format("{:08X}: {:08X}", sp - 88 + 8, q::kTable + 36 * n)) << n;
}

// The counterpart of the result check above: elements are live and updated, but all answers are
// zero, so the step returns 0.
TEST_F(QuarnthTable, StepResultIsZeroWhenNoUpdateReports) {
  put_element(9, 1, 0.0f, 0.0f);
  put_element(14, 1, 500.0f, 0.0f);
  results(kUpdate, {0, 0});
  args({q::kGObj});
  run(kStep);
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(count(kUpdate), 2u);
}

TEST_F(QuarnthTable, StepLimitsExactlyAtTheBoundAreNotRewritten) {
  // The fall equals the limit: stepy stays -L as the fall wrote it.
  f.set_f32(q::kParams + 132, 2.0f);
  f.set_f32(q::kParams + 136, 2.0f);
  put_element(9, 1, 0.0f, 10.0f);
  args({q::kGObj});
  const auto log = run(kStep);
  EXPECT_EQ(stepy(9), -2.0f);
  // A second store to this word would mean the limit also acts on equality. The value alone could
  // not show it, as -2 would be written over -2.
  EXPECT_EQ(stores_in(log, q::element(9) + 20, q::element(9) + 24).size(), 1u);
}

// With a fall of 3, landing depends on where the element was before the step. Element 8 goes from
// 1 to -2, crosses the top at 0 and is put back on it. Element 9 starts below the top, so it sinks
// from -5 to -8. Element 10 goes from 12 to 9 and is raised to the right block's top at 10.
// Element 12 starts exactly at 0, which still counts as above.
TEST_F(QuarnthTable, StepLandsOnBlocksAndStopsAtFaces) {
  f.set_f32(q::kParams + 132, 3.0f);
  f.set_f32(q::kEdges + 0, 0.0f);  // left block: x < 0, y < 0
  f.set_f32(q::kEdges + 4, 0.0f);
  f.set_f32(q::kEdges + 12, 100.0f);  // right block: x > 100, y < 10
  f.set_f32(q::kEdges + 16, 10.0f);
  put_element(8, 1, -5.0f, 1.0f);     // from above onto the left top
  put_element(9, 1, -5.0f, -5.0f);    // already inside: keeps its new place
  put_element(10, 1, 105.0f, 12.0f);  // from above onto the right top
  put_element(11, 1, 50.0f, 1.0f);    // between the blocks: falls freely
  put_element(12, 1, -5.0f, 0.0f);    // exactly on the top edge: lands
  args({q::kGObj});
  run(kStep);
  EXPECT_EQ(y(8), 0.0f);
  EXPECT_EQ(x(8), -5.0f);
  EXPECT_EQ(y(9), -8.0f);
  EXPECT_EQ(x(9), -5.0f);
  EXPECT_EQ(y(10), 10.0f);
  EXPECT_EQ(y(11), -2.0f);
  EXPECT_EQ(y(12), 0.0f);
}

// A chain member in state 1 with a free slot on either side changes to state 3 and gets a timer of
// 10 plus a draw below 60. The draws 4 and 59 give 14 and 69, the latter being the largest
// possible value. Two calls in all prove that elements 4, 5 and 6 draw nothing.
TEST_F(QuarnthTable, AMemberWithAFreeNeighbourComesLoose) {
  f.set_f32(q::kParams + 116, 1000.0f);  // no spring pulls
  put_element(1, 1, 0.0f, 0.0f);         // element 0 free
  put_element(2, 1, 10.0f, 0.0f);        // element 3 free
  put_element(4, 4, 30.0f, 0.0f);        // state 4 is never loosened
  put_element(5, 1, 40.0f, 0.0f);        // both neighbours live: held
  put_element(6, 0x80, 50.0f, 0.0f);
  results(q::TUL_Randi, {4, 59});
  args({q::kGObj});
  run(kStep);
  ASSERT_EQ(count(q::TUL_Randi), 2u);
  for (const auto& c : f.calls_to(q::TUL_Randi)) {
    EXPECT_EQ(c.arg(3), 60u);
  }
  EXPECT_EQ(u8_at(q::element(1)), 3u);
  EXPECT_EQ(u16_at(q::element(1) + 2), 14u);
  // Element 1, now expiring, still counts as a live neighbour of element 2.
  EXPECT_EQ(u8_at(q::element(2)), 3u);
  EXPECT_EQ(u16_at(q::element(2) + 2), 69u);
  EXPECT_EQ(u8_at(q::element(4)), 4u);
  EXPECT_EQ(u8_at(q::element(5)), 1u);
}

// Isolates the right-hand check: slot 0 is live, so only the free slot 2 can loosen element 1.
TEST_F(QuarnthTable, AMemberWhoseRightNeighbourIsFreeComesLoose) {
  f.set_f32(q::kParams + 116, 1000.0f);
  put_element(0, 1, 0.0f, 0.0f);
  put_element(1, 1, 10.0f, 0.0f);
  result(q::TUL_Randi, 59);
  args({q::kGObj});
  run(kStep);
  EXPECT_EQ(u8_at(q::element(1)), 3u);
  EXPECT_EQ(u16_at(q::element(1) + 2), 69u);
}

// Element 1 lies 5 away from element 0 with a rest length of 2, so the excess is 3. A largest
// correction of 10 leaves it at 3 and moves the element to about (1.8, 2.4); one of 1.5 cuts it to
// 1.5 and gives about (0.9, 1.2).
TEST_F(QuarnthTable, TheSpringPullsAMemberTowardItsNeighbourBoundedByTheLargestCorrection) {
  struct Case {
    f32 largest;
  };
  for (const Case c : {Case{10.0f}, Case{1.5f}}) {
    SCOPED_TRACE(c.largest);
    clear_table();
    f.set_f32(q::kParams + 116, 2.0f);
    f.set_f32(q::kParams + 128, c.largest);
    // The anchor is put exactly where element 0 already is, so pinning does not change the
    // distance the spring sees.
    f.set_f32(q::kAnchors + 0, 3.0f);
    f.set_f32(q::kAnchors + 4, 4.0f);
    put_element(0, 1, 3.0f, 4.0f);
    put_element(1, 4, 0.0f, 0.0f);
    put_element(2, 1, 0.0f, -1.0f);  // within the rest length: no pull from the right
    args({q::kGObj});
    run(kStep);
    const f32 m = std::min(3.0f, c.largest);
    const f32 qx = 3.0f / 5.0f, qy = 4.0f / 5.0f;
    // The direction is rounded to single first, then the product and sum are formed in double and
    // rounded once. Separate single-precision operations could differ in the last bit, and the
    // comparison is exact.
    EXPECT_EQ(x(1), f32(std::fma(double(qx), double(m), 0.0)));
    EXPECT_EQ(y(1), f32(std::fma(double(qy), double(m), 0.0)));
  }
}

// Two elements at one point have no direction to separate along. The step takes a distance of
// 0.001 instead and moves element 8 straight up, leaving element 7 where it is.
TEST_F(QuarnthTable, CoincidentFreeElementsPushOnlyTheHigherOneUp) {
  f.set_f32(q::kParams + 116, 2.0f);
  put_element(7, 1, 0.0f, 0.0f);
  put_element(8, 1, 0.0f, 0.0f);
  args({q::kGObj});
  run(kStep);
  const f32 d = 0.001f;
  // Follows the guest's rounding step by step: 2 / 0.001 is about 2000, less 1 and halved about
  // 999.5, times 0.9 about 899.55. Multiplied by the distance again, that lifts the element by
  // about 0.9. Merging these lines could change the last bit.
  f32 p = f32((f64(2.0f / d) - 1.0) / 2.0);
  p = f32(f64(p) * 0.9);
  const f32 up = 0.0f + d * p;
  EXPECT_EQ(x(7), 0.0f);
  EXPECT_EQ(y(7), 0.0f);
  EXPECT_EQ(x(8), 0.0f);
  EXPECT_EQ(y(8), up);
  EXPECT_EQ(stepy(8), up);
  EXPECT_EQ(stepy(7), 0.0f);
}

// Elements 0, 1 and 2 stand 0.5 apart, well inside the near distance of 2, and still do not push
// each other. Element 9 is just as close to element 2 but is outside the chain, so it alone is
// driven to the right. With the spring correction at zero, a movement in the chain could only come
// from the push.
TEST_F(QuarnthTable, PairsOfChainElementsMoveNothingAndAChainElementMovesOnlyTheFreeOne) {
  f.set_f32(q::kParams + 116, 2.0f);
  f.set_f32(q::kParams + 128, 0.0f);  // no spring correction
  put_element(0, 1, 0.0f, 0.0f);
  put_element(1, 1, 0.5f, 0.0f);
  put_element(2, 1, 1.0f, 0.0f);
  put_element(9, 1, 1.5f, 0.0f);
  f.set_f32(q::kAnchors + 0, 0.0f);
  f.set_f32(q::kAnchors + 4, 0.0f);
  args({q::kGObj});
  run(kStep);
  EXPECT_EQ(x(1), 0.5f);
  EXPECT_EQ(x(2), 1.0f);
  EXPECT_GT(x(9), 1.5f);
}

// The distance of 4 is beyond the near distance of 2, so the pair is not pushed apart. The pull is
// not bounded by the gap: each element moves by 5 across a gap of 4, so the two pass each other
// and end at 5 and -1.
TEST_F(QuarnthTable, TheAttractionBandPullsFreeElementsTogether) {
  f.set_f32(q::kParams + 108, 20.0f);  // outer 20 with sizes 1 + 1
  f.set_f32(q::kParams + 112, 4.0f);   // inner 4: d = 4 is not inside
  f.set_f32(q::kParams + 116, 2.0f);   // near 2
  f.set_f32(q::kParams + 120, 5.0f);
  put_element(7, 1, 0.0f, 0.0f);
  put_element(8, 1, 4.0f, 0.0f);
  args({q::kGObj});
  run(kStep);
  // q = 5 / 4: element 7 gets +dx·q, element 8 -dx·q.
  EXPECT_EQ(x(7), 5.0f);
  EXPECT_EQ(x(8), -1.0f);
  EXPECT_EQ(stepx(7), 5.0f);
  EXPECT_EQ(stepx(8), -5.0f);
}

// Reset, spawner and joint placement.

TEST_F(QuarnthTable, ResetClearsLoadsPlacesAndSettles) {
  // With both routines stubbed, the table stores in the log are the reset's own.
  f.stub(kPlace);
  f.stub(kStep);
  for (u32 i = 0; i < 20; ++i) put_element(i, 1, 1.0f, 1.0f, 1.0f, 0x80650000 + i * 0x100);
  f.set_u32(q::kSpawnDelay, 99);
  // The two source blocks of six floats lie back to back, 0x803B8060 + 24 being 0x803B8078.
  // Different values in each make a swapped or shifted copy visible.
  for (u32 k = 0; k < 6; ++k) {
    f.set_f32(0x803B8060 + 4 * k, 100.0f + f32(k));
    f.set_f32(0x803B8078 + 4 * k, 200.0f + f32(k));
  }
  args({q::kGObj});
  const auto log = run(kReset);
  EXPECT_EQ(u32_at(q::kSpawnDelay), 0u);
  const auto entries = stores_in(log, q::kTable, q::kTable + 720);
  // Each entry gets exactly two stores, the state byte and then the object word at +32. Position
  // and the other fields keep their old contents, so a free slot's data must not be relied on.
  ASSERT_EQ(entries.size(), 40u);
  for (u32 i = 0; i < 20; ++i) {
    EXPECT_EQ(entries[2 * i], fmt::format("{:08X}: 00", q::element(i)));
    EXPECT_EQ(entries[2 * i + 1], fmt::format("{:08X}: 00000000", q::element(i) + 32));
  }
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(f32_at(q::kEdges + 4 * k), 100.0f + f32(k)) << k;
    EXPECT_EQ(f32_at(q::kAnchors + 4 * k), 200.0f + f32(k)) << k;
  }
  ASSERT_EQ(count(kPlace), 1u);
  // Mask 3 asks for the chain and the free group together, with state 1 for the elements.
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(3), 3u);
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(4), 1u);
  ASSERT_EQ(count(kStep), 100u);
  for (const auto& c : f.calls_to(kStep)) {
    EXPECT_EQ(c.arg(3), q::kGObj);
  }
  // Placement has to come before the 100 settling steps, which would otherwise run over an empty
  // table.
  EXPECT_EQ(f.calls()[0].target, kPlace);
}

// Sets up a spawner that is ready to act: cycle, delay and timer are zero and the table is empty.
// A test then blocks one condition at a time. The bounds 30.7 and 40.2 with a draw of 3 give the
// timer value 33 that the tests expect.
struct QuarnthSpawner : QuarnthTable {
  void SetUp() override {
    QuarnthTable::SetUp();
    f.stub(kMake);
    f.set_f32(q::kAnchors + 0, 10.0f);
    f.set_f32(q::kAnchors + 4, 5.0f);
    f.set_f32(q::kEdges + 12, 50.0f);
    f.set_f32(q::kEdges + 16, 25.0f);
    f.set_f32(q::kParams + 116, 2.0f);
    f.set_f32(q::kParams + 96, 30.7f);
    f.set_f32(q::kParams + 100, 40.2f);
    f.set_u16(q::kGround + 0xC4, 0);
    f.set_u16(q::kGround + 0xF4, 0);
    f.set_u32(q::kSpawnDelay, 0);
    f1_results(q::TUL_Randf, {0.25, 0.5, 0.75});
    result(q::TUL_Randi, 3);
  }
  void live(u32 n) {
    // n live elements, leaving the lowest free slot at index 4 when n < 20.
    u32 placed = 0;
    for (u32 i = 0; i < 20 && placed < n; ++i)
      if (i != 4) {
        // Alternates states 1 and 0x83, so a live count is right only if the spawner counts both
        // kinds.
        put_element(i, i % 2 ? 1 : 0x83, 0.0f, 0.0f);
        ++placed;
      }
  }
};

// Fourteen live elements is the largest count that still spawns. The random draws are used in the
// order size, y, x, so changing their order would change all three values while the area stayed
// right.
TEST_F(QuarnthSpawner, SpawnsAtTheLowestFreeSlotWithinTheArea) {
  live(14);
  args({q::kGObj});
  run(kSpawner);
  ASSERT_EQ(count(kMake), 1u);
  const auto make = f.calls_to(kMake)[0];
  EXPECT_EQ(make.arg(3), 4u);
  EXPECT_EQ(make.arg(4), 1u);
  EXPECT_EQ(make.farg(1), 39.0);   // (50 - 10 - 2·2)·0.75 + 12
  EXPECT_EQ(make.farg(2), 15.0);   // (25 - 5)·0.5 + 5
  EXPECT_EQ(make.farg(3), 1.125);  // 0.5·0.25 + 1
  // The bits of 0.001f. kMake is stubbed here, so the spawner itself writes this field after
  // choosing the slot.
  EXPECT_EQ(u32_at(q::element(4) + 24), 0x3A83126Fu);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order,
            (std::vector<u32>{q::TUL_Randf, q::TUL_Randf, q::TUL_Randf, kMake, q::Ground_801C53EC, q::TUL_Randi}));
  EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[0].arg(3), 400003u);
  EXPECT_EQ(f.calls_to(q::TUL_Randi)[0].arg(3), 10u);
  // The bounds truncate to 30 and 40, the draw below 10 returns 3, and the new timer is 30 + 3.
  EXPECT_EQ(u16_at(q::kGround + 0xF4), 33u);
}

// Slot 4 is free in both counts, so it is the limit of 15 that stops the spawn and not a lack of
// room. The timer is still reloaded, so the next attempt comes a full wait later.
TEST_F(QuarnthSpawner, FifteenLiveElementsSpawnNothingButReloadTheTimer) {
  for (const u32 n : {15u, 19u}) {
    SCOPED_TRACE(n);
    clear_table();
    f.clear_calls();
    live(n);
    f.set_u16(q::kGround + 0xF4, 0);
    args({q::kGObj});
    run(kSpawner);
    EXPECT_EQ(count(kMake), 0u);
    EXPECT_EQ(count(q::TUL_Randf), 0u);
    EXPECT_EQ(count(q::Ground_801C53EC), 0u);
    EXPECT_EQ(u16_at(q::kGround + 0xF4), 33u);
  }
  // A full table: no free slot, and nothing is spawned.
  clear_table();
  f.clear_calls();
  for (u32 i = 0; i < 20; ++i) put_element(i, 1, 0.0f, 0.0f);
  args({q::kGObj});
  run(kSpawner);
  EXPECT_EQ(count(kMake), 0u);
}

// The gates are tested in the order cycle, delay, timer, and a closed gate leaves the later ones
// untouched. Delay and timer count as waiting when nonzero, whatever their sign: 0xFFFFFFFF drops
// to 0xFFFFFFFE and 0x8000 to 0x7FFF. A timer of 1 reaches 0 without spawning, so the spawn waits
// for the next call.
TEST_F(QuarnthSpawner, WaitsWhileBusyDelayedOrCountingDown) {
  struct Case {
    std::string what;
    u16 cycle;
    u32 delay;
    u16 timer;
    u32 delay_after;
    u16 timer_after;
  };
  for (const Case& c : std::vector<Case>{{"cycle busy", 0x8000, 3, 0, 3, 0},
                                         {"cycle 1", 1, 0, 0, 0, 0},
                                         {"delayed", 0, 5, 0, 4, 0},
                                         {"delay 0xFFFFFFFF", 0, 0xFFFFFFFF, 0, 0xFFFFFFFE, 0},
                                         {"timer 1", 0, 0, 1, 0, 0},
                                         {"timer 0x8000", 0, 0, 0x8000, 0, 0x7FFF}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u16(q::kGround + 0xC4, c.cycle);
    f.set_u32(q::kSpawnDelay, c.delay);
    f.set_u16(q::kGround + 0xF4, c.timer);
    args({q::kGObj});
    run(kSpawner);
    // The table is empty here, so a gate that let the call through would show up as draws and a
    // call to kMake.
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(u32_at(q::kSpawnDelay), c.delay_after);
    EXPECT_EQ(u16_at(q::kGround + 0xF4), c.timer_after);
  }
}

// Both bounds are truncated toward zero before they are compared, and the draw covers their
// difference starting from the smaller one. Thus 30.2 and 30.9 are equal and need no draw, while
// -5.5 and 3.0 become -5 and 3, draw below 8, and give -5 + 3 = -2, stored as 0xFFFE.
TEST_F(QuarnthSpawner, TheTimerReloadDrawsFromTheSmallerBound) {
  struct Case {
    f32 a, b;
    int randi_n;  // -1: no draw
    u16 timer;
  };
  for (const Case c : {Case{30.7f, 40.2f, 10, 33}, Case{40.9f, 30.2f, 10, 33}, Case{30.2f, 30.9f, -1, 30},
                       Case{-5.5f, 3.0f, 8, 0xFFFE}, Case{-0.9f, 0.9f, -1, 0}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.a, c.b));
    clear_table();
    f.clear_calls();
    // Fifteen live elements suppress the spawn, which leaves the reload as the one thing under
    // test.
    live(15);
    f.set_f32(q::kParams + 96, c.a);
    f.set_f32(q::kParams + 100, c.b);
    f.set_u16(q::kGround + 0xF4, 0);
    args({q::kGObj});
    run(kSpawner);
    if (c.randi_n < 0) {
      EXPECT_EQ(count(q::TUL_Randi), 0u);
    } else {
      ASSERT_EQ(count(q::TUL_Randi), 1u);
      EXPECT_EQ(f.calls_to(q::TUL_Randi)[0].arg(3), u32(c.randi_n));
    }
    EXPECT_EQ(u16_at(q::kGround + 0xF4), c.timer);
  }
}

// Only element 2 is both live and has an object. Element 3 is live with a null object and must be
// skipped before its joint is looked up; element 4 has an object but its slot is free.
TEST_F(QuarnthTable, JointPlacementFollowsLiveElementsWithObjects) {
  constexpr u32 kG2 = 0x80650000, kJ2 = 0x80651000, kG4 = 0x80652000, kJ4 = 0x80653000;
  f.set_u32(kG2 + 40, kJ2);
  f.set_u32(kG4 + 40, kJ4);
  f.set_u32(kJ2 + 0x14, 0x40);  // already dirty: no call
  put_element(2, 0x81, 7.25f, -1.5f, 0.625f, kG2);
  put_element(3, 1, 1.0f, 1.0f, 1.0f, 0);
  put_element(4, 0, 1.0f, 1.0f, 1.0f, kG4);
  const u32 sp = f.cpu().regs.gpr[1];
  const auto log = run(kJoints);
  std::vector<u32> joint;
  // The six words from 0x2C are the scale, which is the size 0.625 three times, followed by x =
  // 7.25, y = -1.5 and z = 0.
  for (u32 o = 0x2C; o < 0x44; o += 4) joint.push_back(u32_at(kJ2 + o));
  EXPECT_EQ(joint, (std::vector<u32>{0x3F200000, 0x3F200000, 0x3F200000, 0x40E80000, 0xBFC00000, 0}));
  EXPECT_TRUE(stores_in(log, kJ4, kJ4 + 0x100).empty());
  // One vector at offset 16 of a 56-byte frame serves twice, first for the position and then for
  // the scale, so the order of the six stores also fixes the order of the two updates.
  const u32 v = sp - 56 + 16;
  EXPECT_EQ(stores_in(log, v, v + 12),
            (std::vector<std::string>{fmt::format("{:08X}: 40E80000", v), fmt::format("{:08X}: BFC00000", v + 4),
                                      fmt::format("{:08X}: 00000000", v + 8), fmt::format("{:08X}: 3F200000", v),
                                      fmt::format("{:08X}: 3F200000", v + 4), fmt::format("{:08X}: 3F200000", v + 8)}));
  EXPECT_EQ(count(q::TUL_JObjSetMtxDirtySub), 0u);
  f.set_u32(kJ2 + 0x14, 0x00800040);
  run(kJoints);
  // With bit 0x00800000 set, the dirty bit 0x40 no longer prevents the call. The position and the
  // scale each make one, hence two calls for one joint.
  ASSERT_EQ(count(q::TUL_JObjSetMtxDirtySub), 2u);
  EXPECT_EQ(f.calls_to(q::TUL_JObjSetMtxDirtySub)[0].arg(3), kJ2);
}

// A live element whose object has a null joint at +40 stops in the assertion instead of writing
// through the null pointer. The assertion arrives here as an exception.
TEST_F(QuarnthTable, JointPlacementAssertsOnAnObjectWithoutAJoint) {
  f.set_u32(0x80650000 + 40, 0);
  put_element(9, 1, 1.0f, 1.0f, 1.0f, 0x80650000);
  try {
    run(kJoints);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kJointFile);
    EXPECT_EQ(stop.line, 916u);
    EXPECT_EQ(stop.text, q::kJointNull);
  }
}

// Group placement.

struct QuarnthPlacement : QuarnthTable {
  // Loads simple constants in place of the game's data so that the expected places come out as
  // exact numbers. The seven sizes run from 0.5 to 2 in steps of 0.25, which ties each chain
  // element to its own entry.
  void SetUp() override {
    QuarnthTable::SetUp();
    f.stub(kMake);
    for (u32 i = 0; i < 7; ++i) f.set_f32(0x803B8044 + 4 * i, 0.5f + 0.25f * f32(i));
    f.set_f64(0x804DB0C8, 4503601774854144.0);
    f.set_f32(0x804DB13C, 6.0f);
    f.set_f32(0x804DB0D4, 2.0f);
    f.set_f64(0x804DB0A8, 0.5);
    f.set_f64(0x804DB140, 0.25);
    f.set_f64(0x804DB148, 0.75);
    f.set_f64(0x804DB0B8, 0.125);
    f.set_f64(0x804DB160, 1.0);
    f.set_f32(0x804DB098, 1.5f);
    f.set_f32(0x804DB150, 0.75f);
    f.set_f32(0x804DB154, 1.25f);
    f.set_f32(0x804DB158, 2.5f);
    f.set_f32(q::kAnchors + 0, 10.0f);
    f.set_f32(q::kAnchors + 4, -5.0f);
    f.set_f32(q::kAnchors + 12, 70.0f);
    f.set_f32(q::kAnchors + 16, 7.0f);
    f.set_f32(q::kEdges + 12, 90.0f);
    f.set_f32(q::kEdges + 16, 35.0f);
    f.set_f32(q::kParams + 116, 4.0f);
  }
  // Lists each call to kMake as index, state, x, y and size, in call order, so one comparison
  // covers both arguments and sequence.
  std::vector<std::string> made() {
    std::vector<std::string> out;
    for (const auto& c : f.calls_to(kMake))
      out.push_back(fmt::format("{} {:#x} {} {} {}", c.arg(3), c.arg(4), c.farg(1), c.farg(2), c.farg(3)));
    return out;
  }
};

// The seven sizes are copied to the stack even when the mask selects no group, so the copy comes
// before the mask is tested.
TEST_F(QuarnthPlacement, MaskZeroPlacesNothingButCopiesTheSizes) {
  const u32 sp = f.cpu().regs.gpr[1];
  args({0, 1});
  const auto log = run(kPlace);
  EXPECT_TRUE(f.calls().empty());
  const auto sizes = stores_in(log, sp - 160 + 16, sp - 160 + 44);
  ASSERT_EQ(sizes.size(), 7u);
  EXPECT_TRUE(stores_in(log, q::kTable, q::kTable + 720).empty());
}

// Seven elements span six gaps: x goes from 10 to 70 in steps of 10 and y from -5 to 7 in steps of
// 2, so the first and last fall on the anchors.
TEST_F(QuarnthPlacement, TheChainIsSpacedAlongTheAnchors) {
  // Of the mask's low two bits only bit 0 is set, so the chain is placed and the free group is
  // not; the higher bits have no effect.
  args({0xFFFFFFF1, 0xABCDEF01});  // the state byte alone goes on
  run(kPlace);
  EXPECT_EQ(made(), (std::vector<std::string>{"0 0x1 10 -5 0.5", "1 0x1 20 -3 0.75", "2 0x1 30 -1 1", "3 0x1 40 1 1.25",
                                              "4 0x1 50 3 1.5", "5 0x1 60 5 1.75", "6 0x1 70 7 2"}));
}

// Each place is the region's origin plus a fraction of its extent. Element 8 takes 0.25 of the
// width and 0.75 of the height: 14 + 18 = 32 and -5 + 30 = 25.
TEST_F(QuarnthPlacement, TheFreeGroupFillsTheRegionAtItsFractions) {
  args({2, 0x83});
  run(kPlace);
  // gx = 14, gw = 80 - 8 = 72, gh = 40.
  EXPECT_EQ(made(), (std::vector<std::string>{"7 0x83 50 15 1.5", "8 0x83 32 25 0.75", "9 0x83 68 5 1.25",
                                              "10 0x83 68 25 1.25", "11 0x83 50 5 0.75", "12 0x83 50 0 2.5",
                                              "13 0x83 50 0 2.5", "14 0x83 86 35 1.25", "15 0x83 86 35 1.5"}));
}

TEST_F(QuarnthPlacement, TheChainLoopsAtOneSiteAndEachFreeElementHasItsOwn) {
  // The chain's one call in its loop, then the free group's nine calls.
  plant_calls(f, kPlace, std::vector<u32>(10, kMake));
  for (const u32 mask : {1u, 2u, 3u}) {
    SCOPED_TRACE(mask);
    f.clear_calls();
    args({mask, 1});
    run(kPlace);
    std::vector<u32> want;
    // Planted calls are 4 bytes apart, so the first one returns to offset 4. The chain makes all
    // seven of its calls from there.
    if (mask & 1) want.insert(want.end(), 7, 4);
    if (mask & 2)
      for (u32 n = 1; n <= 9; ++n) want.push_back(4 * n + 4);
    // The return offsets tell the call sites apart, which the arguments alone could not do.
    EXPECT_EQ(testing::return_offsets(f, kPlace, kMake), want);
  }
}

// The other placement tests use values that are exact in single precision and would pass with any
// rounding. These values make an extra rounding visible.
TEST_F(QuarnthPlacement, FreeGroupRoundsOnceFromDouble) {
  // Fractions and region values whose products are not exact in single precision.
  f.set_f64(0x804DB0A8, 0.1);
  f.set_f64(0x804DB140, 0.3);
  f.set_f64(0x804DB148, 0.7);
  f.set_f64(0x804DB0B8, 0.9);
  f.set_f64(0x804DB160, 1.1);
  f.set_f32(q::kAnchors + 0, 1.1f);
  f.set_f32(q::kAnchors + 4, -2.3f);
  f.set_f32(q::kEdges + 12, 97.3f);
  f.set_f32(q::kEdges + 16, 31.7f);
  f.set_f32(q::kParams + 116, 3.3f);
  f.set_f32(0x804DB0D4, 1.7f);
  args({3, 1});
  run(kPlace);
  const f32 x0 = 1.1f, y0 = -2.3f, w = 3.3f;
  const f32 gx = x0 + w;
  // The subtraction is done in single precision first; only then is the margin of 1.7 times the
  // near distance taken off in a fused double operation and the result rounded.
  const f32 gw = f32(std::fma(-f64(1.7f), f64(w), f64(97.3f - x0)));
  const f32 gh = 31.7f - y0;
  const auto X = [&](f64 fr) { return f64(f32(std::fma(fr, f64(gw), f64(gx)))); };
  const auto Y = [&](f64 fr) { return f64(f32(std::fma(fr, f64(gh), f64(y0)))); };
  const auto calls = f.calls_to(kMake);
  ASSERT_EQ(calls.size(), 16u);
  const f64 xs[] = {X(0.1), X(0.3), X(0.7), X(0.7), X(0.1), X(0.1), X(0.1), X(1.1), X(1.1)};
  // The last two heights add the full extent without reading a fraction, while their x uses the
  // constant at 0x804DB160. Setting that constant to 1.1 shows the difference, which 1.0 would
  // hide.
  const f64 ys[] = {
      Y(0.1), Y(0.7), Y(0.3), Y(0.7), Y(0.3), Y(0.9), Y(0.9), f64(f32(f64(y0) + f64(gh))), f64(f32(f64(y0) + f64(gh)))};
  for (u32 n = 0; n < 9; ++n) {
    EXPECT_EQ(calls[7 + n].arg(3), 7 + n);
    EXPECT_EQ(calls[7 + n].farg(1), xs[n]) << n;
    EXPECT_EQ(calls[7 + n].farg(2), ys[n]) << n;
  }
}

// The hazard capsule: counting, the farthest pair and its choice of element.

struct QuarnthCapsule : QuarnthTable {
  static constexpr u32 kHazard = 0x80640000;
  void SetUp() override {
    QuarnthTable::SetUp();
    // Plants one call per site in the routine's order, 4 bytes apart, so the return offset shows
    // which branch ran. For grMaterial_801C8DE0, offset 28 is the capsule between two elements and
    // 32 the one around a single element.
    plant_calls(f, kCapsule,
                {q::kAssert, q::grMaterial_801C8E28, q::grMaterial_801C8E08, q::grMaterial_801C8E08, q::kAssert,
                 q::kAssert, q::grMaterial_801C8DE0, q::grMaterial_801C8DE0});
    f.set_f32(0x804DB128, 0.0f);   // M0
    f.set_f32(0x804DB088, 0.0f);   // Z
    f.set_f32(0x804DB138, 1.0f);   // L
    f.set_f64(0x804DB130, 1.0);    // K
    f.set_f32(0x804DB098, 1.0f);   // U
    f.set_f32(0x804DB118, 0.5f);   // S
    f.set_f32(0x804DB110, 0.01f);  // E
    f.set_f64(0x804DB0A8, 0.5);    // H
    f.set_f64(0x804DB0E8, 3.0);    // T
  }
  // Anything but exactly one capsule call gives a text that matches no expectation, so a missing
  // or doubled call fails the comparison.
  std::string capsule() {
    const auto c = f.calls_to(q::grMaterial_801C8DE0);
    if (c.size() != 1) return fmt::format("{} capsules", c.size());
    return fmt::format("{:#x} ({} {} {}) ({} {} {}) {}", c[0].arg(3), c[0].farg(1), c[0].farg(2), c[0].farg(3),
                       c[0].farg(4), c[0].farg(5), c[0].farg(6), c[0].farg(7));
  }
};

// The null check comes before the elements are examined: the table is empty here, yet the routine
// asserts and does not return 0.
TEST_F(QuarnthCapsule, ANullItemAsserts) {
  args({0});
  try {
    run(kCapsule);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kUnitFile);
    EXPECT_EQ(stop.line, 2200u);
    EXPECT_EQ(stop.text, 0x804D4640u);
  }
}

// Elements 0 and 6 are the ends of the chain and do not count, nor do states 4 and 0x81. With
// nothing counted the routine turns the hazard off and returns 0.
TEST_F(QuarnthCapsule, OnlyAnchorsAndInactiveElementsTurnTheHazardOff) {
  put_element(0, 1, 0.0f, 0.0f);
  put_element(6, 1, 9.0f, 0.0f);
  put_element(3, 4, 1.0f, 0.0f);
  put_element(4, 0x81, 2.0f, 0.0f);
  args({kHazard});
  run(kCapsule);
  EXPECT_EQ(r3(), 0u);
  ASSERT_EQ(count(q::grMaterial_801C8E28), 1u);
  EXPECT_EQ(f.calls_to(q::grMaterial_801C8E28)[0].arg(3), kHazard);
  EXPECT_EQ(count(q::grMaterial_801C8E08), 0u);
  EXPECT_EQ(count(q::grMaterial_801C8DE0), 0u);
}

// Both ends are the same point, with z taken from the constant at 0x804DB088. The radius is the
// size times the factor at 0x804DB130, here 3 * 1.5 = 4.5.
TEST_F(QuarnthCapsule, OneElementGivesAZeroLengthCapsule) {
  f.set_f32(0x804DB088, -0.5f);
  f.set_f64(0x804DB130, 1.5);
  put_element(11, 1, 7.0f, -2.0f, 3.0f);
  args({kHazard});
  run(kCapsule);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(count(q::grMaterial_801C8E08), 1u);
  EXPECT_EQ(capsule(), "0x80640000 (7 -2 -0.5) (7 -2 -0.5) 4.5");
  EXPECT_EQ(testing::return_offsets(f, kCapsule, q::grMaterial_801C8DE0), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, kCapsule, q::grMaterial_801C8E08), (std::vector<u32>{12}));
}

// The three pairs are 10, 2 and 8 apart, so elements 3 and 9 win. Element 12 comes last in the
// table and must not replace the pair already found.
TEST_F(QuarnthCapsule, TheFarthestPairSpansTheCapsule) {
  put_element(3, 1, 0.0f, 0.0f, 0.5f);
  put_element(9, 1, 10.0f, 0.0f, 0.5f);
  put_element(12, 1, 2.0f, 0.0f, 0.5f);
  args({kHazard});
  run(kCapsule);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(capsule(), "0x80640000 (0 0 0) (10 0 0) 1");
  EXPECT_EQ(testing::return_offsets(f, kCapsule, q::grMaterial_801C8DE0), (std::vector<u32>{28}));
  EXPECT_EQ(testing::return_offsets(f, kCapsule, q::grMaterial_801C8E08), (std::vector<u32>{16}));
}

// Raising the constant at 0x804DB138 to 1000 makes a pair 10 apart count as close, so the capsule
// shrinks to one element. The larger one is used, and on equal sizes the later one, as the 1.5 row
// shows with element 9.
TEST_F(QuarnthCapsule, ACloseFarthestPairUsesTheLargerElement) {
  struct Case {
    f32 size_i, size_j;
    std::string want;
  };
  f.set_f32(0x804DB138, 1000.0f);
  for (const Case& c :
       {Case{2.0f, 1.0f, "0x80640000 (0 0 0) (0 0 0) 2"}, Case{1.0f, 2.0f, "0x80640000 (10 0 0) (10 0 0) 2"},
        Case{1.5f, 1.5f, "0x80640000 (10 0 0) (10 0 0) 1.5"}}) {
    SCOPED_TRACE(c.want);
    f.clear_calls();
    put_element(3, 1, 0.0f, 0.0f, c.size_i);
    put_element(9, 1, 10.0f, 0.0f, c.size_j);
    args({kHazard});
    run(kCapsule);
    EXPECT_EQ(r3(), 1u);
    EXPECT_EQ(capsule(), c.want);
    EXPECT_EQ(testing::return_offsets(f, kCapsule, q::grMaterial_801C8DE0), (std::vector<u32>{32}));
  }
}

// All four elements share one point, so no distance exceeds the starting value of 0.5 and the
// search never picks a pair. The capsule then goes around element 9, the third counted, whose size
// is 1 + 9 = 10.
TEST_F(QuarnthCapsule, NoPairBeyondTheStartKeepsTheThirdCountedElement) {
  f.set_f32(0x804DB128, 0.5f);
  for (const u32 i : {2u, 4u, 9u, 11u}) put_element(i, 1, 3.0f, 3.0f, 1.0f + f32(i));
  args({kHazard});
  run(kCapsule);
  EXPECT_EQ(capsule(), "0x80640000 (3 3 0) (3 3 0) 10");
}

// Starting at -1 lets the pair at distance 0 be picked, and that 0 is then below the floor of 5,
// which raises the assertion. The floor is read from the same constant that supplies z for the
// capsule.
TEST_F(QuarnthCapsule, AFarthestPairBelowTheFloorAsserts) {
  f.set_f32(0x804DB128, -1.0f);
  f.set_f32(0x804DB088, 5.0f);
  put_element(2, 1, 3.0f, 3.0f);
  put_element(4, 1, 3.0f, 3.0f);
  args({kHazard});
  try {
    run(kCapsule);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kUnitFile);
    EXPECT_EQ(stop.line, 2258u);
    EXPECT_EQ(stop.text, 0x804D4648u);
  }
}

// The two orders of the bounds give the same difference of 10 and the same timer, so only the
// return offset can tell which branch made the draw. The sixth planted call returns to offset 24
// and the seventh to 28.
TEST_F(QuarnthSpawner, EachOrderOfTheBoundsDrawsAtItsOwnSite) {
  plant_calls(f, kSpawner,
              {q::TUL_Randf, q::TUL_Randf, q::TUL_Randf, kMake, q::Ground_801C53EC, q::TUL_Randi, q::TUL_Randi});
  struct Case {
    f32 a, b;
    u32 offset;
  };
  for (const Case c : {Case{30.0f, 40.0f, 24}, Case{40.0f, 30.0f, 28}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.a, c.b));
    f.clear_calls();
    f.set_f32(q::kParams + 96, c.a);
    f.set_f32(q::kParams + 100, c.b);
    f.set_u16(q::kGround + 0xF4, 0);
    args({q::kGObj});
    run(kSpawner);
    EXPECT_EQ(testing::return_offsets(f, kSpawner, q::TUL_Randi), (std::vector<u32>{c.offset}));
  }
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_table_test
