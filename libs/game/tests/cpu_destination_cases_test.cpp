// The CPU player's destinations: the point away from a close target, the
// destination chosen by stage, the approach to the target item, and the
// random point on another island weighted by width; each ends in the target
// hand-off that the waypoint timer can silence.
#include <gtest/gtest.h>

#include <limits>

#include "cpu_stage_world.h"

namespace korv::game::cpu_destination_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

// Runs four ported destination routines against a stage world whose callees are stubbed, then
// checks the fighter record, the call log and the points left in the routines' stack frames. A
// planner stub puts a point in the caller's frame, the routine copies it into the record's target
// triple at 0x1ADC, 0x1AE0 and 0x1AC0, and the waypoint step is called after that. The triple is
// seeded with -1, -2, -3 so an untouched field can be told from a written one. It survives from
// one call to the next within a test, so repeated cases seed it again where an old value could
// hide a missing write. The derived fixtures add islands, floors and an item on top of the same
// two fighters.
constexpr u32 kAway = 0x800A80E4, kByStage = 0x800A8210, kToItem = 0x800A866C, kOtherIsland = 0x800A8940;
constexpr u32 kFarthest = 0x800A6700, kPlatformAbove = 0x800A6A98, kIslandBelow = 0x800A6D2C;
constexpr u32 kToward = 0x800A6FC4;
constexpr u32 kItem = 0x80960000;
// The three lines differ so that an assertion shows which one was passed on: the island lookup
// must get the item's own line, while the refusal tests must get the line the floor probe
// reported.
constexpr u32 kOwnLine = 3, kItemLine = 0x21, kFloorLine = 7;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Destinations : ::testing::Test {
  StageWorld w;
  // Doubles as the planner stubs' return value and as the switch for their output. At zero they
  // leave the caller's point unwritten, so a routine that ignored the answer would hand off
  // whatever its frame held.
  u32 planner_answer = 1;
  std::vector<std::array<f32, 3>> directions;  // the vector each ftCo_800A6FC4 call was given
  // The components differ in size and sign, which makes a negation of x and y visible while z
  // passes through as it is.
  std::array<f32, 3> stage_vector{3, -4, 0.5f};

  // With `real_farthest` the ported farthest-end planner runs in place of
  // its stand-in.
  explicit Destinations(bool real_farthest = false) {
    for (const u32 p : {kFarthest, kPlatformAbove, kIslandBelow, kToward}) {
      // Leaving the callee without a stub here lets the real routine answer. The derived fixture
      // must then plant that routine's own callees before calling it.
      if (p == kFarthest && real_farthest) continue;
      w.f.stub(p, [this, p](rt::Cpu& c) {
        // The farthest-end planner takes its output pointer as the third argument, after the
        // reference point. The other three take it as the second, and the direction planner has
        // its input vector in the third.
        const u32 out = p == kFarthest ? c.regs.gpr[5] : c.regs.gpr[4];
        if (p == kToward)
          directions.push_back({as_f32(rt::read32(c, c.regs.gpr[5])), as_f32(rt::read32(c, c.regs.gpr[5] + 4)),
                                as_f32(rt::read32(c, c.regs.gpr[5] + 8))});
        if (planner_answer) {
          rt::write32(c, out, bits(11));
          rt::write32(c, out + 4, bits(22));
          rt::write32(c, out + 8, 0);
        }
        c.regs.gpr[3] = planner_answer;
      });
    }
    w.f.stub(kStageVector, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(stage_vector[i]));
      c.regs.gpr[3] = 1;
    });
    // Each callee gets a run of consecutive call sites, in list order. With n sites per callee,
    // site s of callee number i returns to offset 4 * (n * i + s + 1), and the call-site tests
    // rely on this. Reordering a list or changing its count changes those expected offsets.
    w.plant(kAway, {kFarthest, kWaypoints}, 2);
    w.plant(kByStage, {kStageVector, kLeft, kRight, kBottom, kTop, kToward, kFarthest, kPlatformAbove, kIslandBelow,
                       kWaypoints}, 3);
    std::vector<u32> to_item = {kIslandOf, kHazard, kCheckFloor, kWaypoints};
    to_item.insert(to_item.end(), kStageLineTests.begin(), kStageLineTests.end());
    w.plant(kToItem, to_item, 4);
    w.fighter(kFp, 0, 0);
    w.fighter(kTg, 30, 40);
    w.f.set_u32(kFp + 0x1ACC, kTg);
    // These three values must stay equal to kUnchanged, which tests compare against to show that
    // no hand-off took place.
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.f.set_f32(kFp + 0x1AE0, -2.0f);
    w.f.set_f32(kFp + 0x1AC0, -3.0f);
  }
  const std::array<f32, 3> kUnchanged{-1, -2, -3};
};

// ---- point away from a close target -------------------------------------

TEST_F(Destinations, AwayFromATargetAtMostFiftyUnitsAway) {
  // The limit is inclusive: 30 and 40 give exactly 50, and one float step more in y is refused. A
  // NaN distance still asks, so the routine must skip on "greater than 50"; rewriting that as
  // "proceed when at most 50" would change this case.
  const struct {
    const char* what;
    f32 tx, ty;
    bool asks;
  } cases[] = {{"exactly 50", 30, 40, true},
               {"just beyond 50", 30, std::nextafter(40.0f, 100.0f), false},
               {"the same position", 0, 0, true},
               {"a NaN distance", kNaN, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.fighter(kTg, c.tx, c.ty);
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.call(kAway, {kFp});
    const auto ask = w.f.calls_to(kFarthest);
    ASSERT_EQ(ask.size(), c.asks ? 1u : 0u);
    if (!c.asks) continue;
    EXPECT_EQ(ask[0].arg(3), kFp);
    EXPECT_EQ(ask[0].arg(4), kTg + 0xB0);
    // The planner writes into the routine's own 40-byte frame at offset 16, not straight into the
    // fighter record. That is what lets the hand-off be held back after a point has been found.
    EXPECT_EQ(ask[0].arg(5), w.entry_sp - 40 + 16);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{11, 22, 5}));
    const auto waypoint = w.f.calls_to(kWaypoints);
    ASSERT_EQ(waypoint.size(), 1u);
    EXPECT_EQ(waypoint[0].arg(3), kFp);
    EXPECT_EQ(waypoint[0].arg(4), kChain);
  }
}

TEST_F(Destinations, AwayDoesNothingWithoutATargetInTheAirOrWithoutAPoint) {
  w.f.set_u32(kFp + 0x1ACC, 0);
  w.call(kAway, {kFp});
  EXPECT_TRUE(w.f.calls().empty());
  w.f.set_u32(kFp + 0x1ACC, kTg);
  w.f.set_u32(kFp + 0xE0, 1);
  w.call(kAway, {kFp});
  EXPECT_TRUE(w.f.calls().empty());
  w.f.set_u32(kFp + 0xE0, 0);
  // A planner that finds nothing ends the routine before the waypoint step, so the call log holds
  // the planner alone.
  planner_answer = 0;
  w.call(kAway, {kFp});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kFarthest}));
  EXPECT_EQ(w.target(), kUnchanged);
  // The waypoint timer: the planner still runs, nothing is written.
  planner_answer = 1;
  w.f.set_u32(kFp + 0x1AE8, 1);
  w.call(kAway, {kFp});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kFarthest}));
  EXPECT_EQ(w.target(), kUnchanged);
  // The y of the frame's point is 22, which proves that the planner did find a point and that the
  // timer stopped the copy into the record, not the search.
  EXPECT_EQ(w.single(w.entry_sp - 40 + 20), 22.0f);
  // A stage without a waypoint chain: the step is still called, with 0.
  w.f.set_u32(kFp + 0x1AE8, 0);
  w.f.set_u32(kStageId, 9);
  w.call(kAway, {kFp});
  EXPECT_EQ(w.f.calls_to(kWaypoints).at(0).arg(4), 0u);
}

// The answer is tested against zero. A check for exactly 1 would fail on 2, and a signed "greater
// than zero" would fail on 0x80000000, which is negative as a signed word.
TEST_F(Destinations, AwayTakesThePointOnAnyNonzeroAnswer) {
  for (const u32 found : {2u, 0x80000000u}) {
    SCOPED_TRACE(found);
    planner_answer = found;
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.f.set_f32(kFp + 0x1AE0, -2.0f);
    w.f.set_f32(kFp + 0x1AC0, -3.0f);
    w.call(kAway, {kFp});
    EXPECT_EQ(w.targets(), (std::vector<u32>{kFarthest, kWaypoints}));
    EXPECT_EQ(w.target(), (std::array<f32, 3>{11, 22, 5}));
  }
}

// ---- destination by stage -----------------------------------------------

TEST_F(Destinations, ByStageOnAnAirborneFighterIsOneAndDoesNothing) {
  w.f.set_u32(kFp + 0xE0, 1);
  // A result of 1 does not prove that a target was written: an airborne fighter gets it with no
  // planner asked.
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
  EXPECT_TRUE(w.f.calls().empty());
}

TEST_F(Destinations, ByStageOnStage22GoesByTheSignOfTheStageVector) {
  w.f.set_u32(kStageId, 22);
  w.f.set_u32(kWaypointTable + 4 * 22, kChain);
  // Only a y strictly below zero picks the platform above. Both zeros and NaN fail that comparison
  // and fall to the island below, so turning the test round would send NaN the other way.
  const struct {
    f32 y;
    u32 planner;
  } cases[] = {{-0.5f, kPlatformAbove}, {0.0f, kIslandBelow}, {-0.0f, kIslandBelow}, {kNaN, kIslandBelow},
               {2.0f, kIslandBelow}};
  for (const auto& c : cases) {
    stage_vector = {1, c.y, 0};
    EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
    const u32 frame = w.entry_sp - 72;
    EXPECT_EQ(w.targets(), (std::vector<u32>{kStageVector, c.planner, kWaypoints})) << c.y;
    EXPECT_EQ(w.f.calls_to(kStageVector).at(0).arg(3), frame + 20);
    EXPECT_EQ(w.f.calls_to(c.planner).at(0).arg(3), kFp);
    EXPECT_EQ(w.f.calls_to(c.planner).at(0).arg(4), frame + 32);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{11, 22, 5}));
  }
}

// The direction is the middle of the box less the fighter's position: (40 - 10, 25 - 5) gives (30,
// 20, 0). The stage vector is fetched only after that first try fails, and the same planner is
// then asked again with the reversed vector. The second try fails too here, so the result is 0 and
// the waypoint step is not reached.
TEST_F(Destinations, ByStageOnStages3And19AimsAtTheMiddleThenAgainstTheStageVector) {
  w.left = -120;  // middle of the box (40, 25)
  w.fighter(kFp, 10, 5);
  for (const u32 stage : {3u, 19u}) {
    w.f.set_u32(kStageId, stage);
    w.f.set_u32(kWaypointTable + 4 * stage, kChain);
    directions.clear();
    EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
    EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kRight, kBottom, kTop, kToward, kWaypoints}));
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0], (std::array<f32, 3>{30, 20, 0}));
    const u32 frame = w.entry_sp - 72;
    const auto toward = w.f.calls_to(kToward).at(0);
    EXPECT_EQ(toward.arg(4), frame + 32);
    EXPECT_EQ(toward.arg(5), frame + 20);
    // Nothing toward the middle: the stage's vector, negated in x and y.
    planner_answer = 0;
    directions.clear();
    EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 0u);
    EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kRight, kBottom, kTop, kToward, kStageVector, kToward}));
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[1], (std::array<f32, 3>{-3, 4, 0.5f}));
    EXPECT_EQ(w.f.calls_to(kStageVector).at(0).arg(3), frame + 20);
    planner_answer = 1;
  }
}

// Stage 22 and stage 19 fetch the same stage vector from different call sites, so the return
// offsets tell the two paths apart: words 0 and 1 return to 4 and 8. The direction planner's first
// two sites, words 15 and 16, return to 64 and 68.
TEST_F(Destinations, ByStageCallsEachPlannerAndTheStageVectorFromTheirOwnSites) {
  // Planted 3 of each: the stage vector from word 0, ftCo_800A6FC4 from 15.
  const auto sites = [this](u32 callee) { return testing::return_offsets(w.f, kByStage, callee); };
  w.f.set_u32(kStageId, 22);
  w.call(kByStage, {kFp, kPoint});
  EXPECT_EQ(sites(kStageVector), (std::vector<u32>{4}));
  w.f.set_u32(kStageId, 19);
  planner_answer = 0;
  w.call(kByStage, {kFp, kPoint});
  EXPECT_EQ(sites(kStageVector), (std::vector<u32>{8}));
  EXPECT_EQ(sites(kToward), (std::vector<u32>{64, 68}));
}

TEST_F(Destinations, ByStageElsewherePassesTheReferencePointOn) {
  w.f.set_u32(kStageId, 2);
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
  EXPECT_EQ(w.targets(), (std::vector<u32>{kFarthest, kWaypoints}));
  const auto ask = w.f.calls_to(kFarthest).at(0);
  EXPECT_EQ(ask.arg(3), kFp);
  // The caller's pointer itself is handed to the planner, with no copy in the frame. The point to
  // get away from is therefore the caller's choice, not the target fighter's position.
  EXPECT_EQ(ask.arg(4), kPoint);
  EXPECT_EQ(ask.arg(5), w.entry_sp - 72 + 32);
  EXPECT_EQ(w.target(), (std::array<f32, 3>{11, 22, 5}));
  planner_answer = 0;
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 0u);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  // With the waypoint timer running a found point still gives 1.
  planner_answer = 1;
  w.f.set_u32(kFp + 0x1AE8, 4);
  w.f.set_f32(kFp + 0x1ADC, -1.0f);
  // The result reports that a point was found, not that it was stored: with the timer running it
  // is still 1 while the record and the waypoint step are left alone.
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
  EXPECT_EQ(w.single(kFp + 0x1ADC), -1.0f);
  EXPECT_EQ(w.count(kWaypoints), 0u);
}

// The ported callers with the ported farthest-end planner behind them.
struct WithThePlanner : Destinations {
  WithThePlanner() : Destinations(true) {
    std::vector<u32> callees = {kHazard, kCheckFloor};
    callees.insert(callees.end(), kStageLineTests.begin(), kStageLineTests.end());
    callees.insert(callees.end(), kZones.begin(), kZones.end());
    w.plant(kFarthest, callees, 6);
    // The outer ends lie at -100 and 120, and the planner moves the chosen end 5 units inwards.
    // From the reference point at -100 the farthest end is 120, which gives 115.
    w.set_islands({{-100, 0, 0, -50, 0, 0}, {60, 0, 0, 120, 0, 0}});
    w.floors = {{-1000, 1000, 0, kFloorLine}};
    w.f.set_f32(kPoint, -100);
    w.f.set_f32(kPoint + 4, 0);
  }
};

TEST_F(WithThePlanner, ByStageHandsOffTheFarthestEndFromTheCallersPoint) {
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 1u);
  EXPECT_EQ(w.target(), (std::array<f32, 3>{115, 0, 5}));
  EXPECT_EQ(w.count(kWaypoints), 1u);
  // With no islands the real planner has no end to offer, so its zero answer must come back
  // through the caller and leave the target as seeded.
  w.set_islands({});
  w.f.set_f32(kFp + 0x1ADC, -1.0f);
  EXPECT_EQ(w.call(kByStage, {kFp, kPoint}), 0u);
  EXPECT_EQ(w.single(kFp + 0x1ADC), -1.0f);
}

TEST_F(WithThePlanner, AwayHandsOffTheEndFarthestFromTheTarget) {
  // From (30, 40) the end at -100 is about 136 away and the one at 120 about 98, so the left end
  // wins and is inset to -95. The reference point used by the other test would pick the opposite
  // end.
  w.fighter(kTg, 30, 40);  // 50 away; the farthest end from it is -95
  w.call(kAway, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{-95, 0, 5}));
}

// ---- approach to the target item ----------------------------------------

struct ToItem : Destinations {
  // The fighter stands on island 0 at height 0 and the item lies on island 1 at height 40, above
  // and to the right. The line-to-island table must agree with the lines stored in both records,
  // since the routine finds the islands by line and not by position.
  ToItem() {
    w.f.set_u32(kFp + 0x1AD4, kItem);
    w.f.set_u32(kFp + 0x83C, kOwnLine);
    w.f.set_f32(kItem + 0x4C, 70.0f);
    w.f.set_f32(kItem + 0x50, 40.5f);
    w.f.set_u32(kItem + 0xC0, 0);
    w.f.set_u32(kItem + 0x4C4, kItemLine);
    w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}});
    w.island_of_line[kOwnLine] = StageWorld::island(0);
    w.island_of_line[kItemLine] = StageWorld::island(1);
    w.floors = {{-40, 40, 0, kOwnLine}, {50, 100, 40, kFloorLine}};
  }
};

TEST_F(ToItem, NoItemOrSomethingInTheAirDoesNothing) {
  w.f.set_u32(kFp + 0x1AD4, 0);
  w.call(kToItem, {kFp});
  EXPECT_TRUE(w.f.calls().empty());
  // The frame word at offset 24 is the probe's line output, preset to all ones before the probe.
  // Finding no such store shows that the missing item is noticed before any probe setup.
  EXPECT_FALSE(w.stored_word(w.entry_sp - 88 + 24, 0xFFFFFFFF));
  w.f.set_u32(kFp + 0x1AD4, kItem);
  w.f.set_u32(kFp + 0xE0, 1);
  w.call(kToItem, {kFp});
  EXPECT_TRUE(w.f.calls().empty());
  w.f.set_u32(kFp + 0xE0, 0);
  w.f.set_u32(kItem + 0xC0, 1);
  w.call(kToItem, {kFp});
  EXPECT_TRUE(w.f.calls().empty());
}

TEST_F(ToItem, TheFloorBelowTheItemBecomesTheTargetThenTheNearEndOfItsIsland) {
  w.call(kToItem, {kFp});
  const auto probe = w.f.calls_to(kCheckFloor);
  ASSERT_EQ(probe.size(), 1u);
  const u32 sp = w.entry_sp - 88;
  EXPECT_EQ(probe[0].farg(1), 70.0);
  // The probe runs straight down from 1 above the item to 50 below it: 40.5 + 1 is 41.5 and 40.5 -
  // 50 is -9.5.
  EXPECT_EQ(probe[0].farg(2), 41.5);
  EXPECT_EQ(probe[0].farg(3), 70.0);
  EXPECT_EQ(probe[0].farg(4), -9.5);
  EXPECT_EQ(probe[0].farg(5), 0.0);
  EXPECT_EQ(probe[0].arg(3), sp + 40);
  EXPECT_EQ(probe[0].arg(4), sp + 24);
  EXPECT_EQ(probe[0].arg(5), sp + 20);
  EXPECT_EQ(probe[0].arg(6), sp + 28);
  EXPECT_EQ(probe[0].arg(9), 0xFFFFFFFFu);
  EXPECT_EQ(probe[0].arg(10), 0u);
  EXPECT_EQ(w.probe_line_presets, (std::vector<u32>{0xFFFFFFFF}));
  EXPECT_EQ(w.probe_stack_words, (std::vector<u32>{0}));
  EXPECT_EQ(w.f.calls_to(kIslandOf).at(0).arg(3), kItemLine);
  EXPECT_EQ(w.f.calls_to(kHazard).at(0).arg(3), StageWorld::island(1));
  // The floor point (70, 40) with radius 1, then, being above and to the
  // right, the island's left end plus 5.
  EXPECT_EQ(w.target(), (std::array<f32, 3>{55, 40, 1}));
  EXPECT_EQ(w.count(kWaypoints), 2u);
  EXPECT_EQ(w.f.calls_to(kWaypoints).at(0).arg(4), kChain);
}

// The end step needs a target above the fighter and an item island that is known and is not the
// fighter's own. It then aims 5 units inside the near end, if the fighter is strictly outside that
// end: from x 0 the left end at 50 gives 55, but from x 50 the floor point at 70 stays. A fighter
// whose line has no island still takes the step.
TEST_F(ToItem, TheNearEndOfTheItemsIsland) {
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}, {-100, 44, 0, -50, 46, 0}});
  w.island_of_line[0x22] = StageWorld::island(2);
  w.floors.push_back({-100, -50, 44, kFloorLine});
  const struct {
    const char* what;
    f32 own_x;
    u32 item_line;
    f32 item_x, item_y;
    u32 own_line;
    std::array<f32, 3> target;
  } cases[] = {
      {"to the right, the fighter left of the left end", 0, kItemLine, 70, 40.5f, kOwnLine, {55, 40, 1}},
      {"to the right, the fighter at the left end", 50, kItemLine, 70, 40.5f, kOwnLine, {70, 40, 1}},
      {"to the left, the fighter right of the right end", 0, 0x22, -60, 44.5f, kOwnLine, {-55, 46, 1}},
      {"to the left, the fighter at the right end", -50, 0x22, -60, 44.5f, kOwnLine, {-60, 44, 1}},
      {"straight above: the left-hand branch", -60, 0x22, -60, 44.5f, kOwnLine, {-60, 44, 1}},
      {"same island as the fighter", 0, kOwnLine, 20, 0.5f, kOwnLine, {20, 0, 1}},
      {"the fighter's line has no island", 0, kItemLine, 70, 40.5f, 99, {55, 40, 1}},
      {"the item's line has no island", 0, 0x55, 70, 40.5f, kOwnLine, {70, 40, 1}},
      {"a floor point level with the fighter: no end step", 0, kItemLine, 70, 0.5f, kOwnLine, {70, 0, 1}},
  };
  // This lower floor serves the level case: a probe from 1.5 down misses the floor at 40 and lands
  // on 0, the fighter's own height. The cases that probe from 41.5 cross both floors and must
  // still get 40.
  w.floors.push_back({60, 80, 0, kFloorLine});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The end step reads the target back from the record, so a result left by the previous case
    // could trigger it or hide a missing write.
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.f.set_f32(kFp + 0x1AE0, -2.0f);
    w.f.set_f32(kFp + 0x1AC0, -3.0f);
    w.f.set_f32(kFp + 0xB0, c.own_x);
    w.f.set_u32(kFp + 0x83C, c.own_line);
    w.f.set_u32(kItem + 0x4C4, c.item_line);
    w.f.set_f32(kItem + 0x4C, c.item_x);
    w.f.set_f32(kItem + 0x50, c.item_y);
    w.call(kToItem, {kFp});
    EXPECT_EQ(w.target(), c.target);
  }
}

// The waypoint sites start at word 12, so the floor hand-off returns to 52, the left-end hand-off
// to 56 and the right-end one to 60. The second half mirrors the island to the left to reach that
// last site.
TEST_F(ToItem, EachStepCallsFromItsOwnSite) {
  // Planted 4 of each: islands from word 0, waypoints from 12.
  const auto sites = [this](u32 callee) { return testing::return_offsets(w.f, kToItem, callee); };
  w.call(kToItem, {kFp});
  EXPECT_EQ(sites(kIslandOf), (std::vector<u32>{4, 8, 12}));
  EXPECT_EQ(sites(kWaypoints), (std::vector<u32>{52, 56}));
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {-100, 40, 0, -50, 42, 0}});
  w.f.set_f32(kItem + 0x4C, -70.0f);
  w.floors = {{-100, -50, 40, kFloorLine}};
  w.call(kToItem, {kFp});
  EXPECT_EQ(sites(kWaypoints), (std::vector<u32>{52, 60}));
}

// A refused floor cancels the first hand-off, not the routine. The island step goes on to judge
// whatever target the record already holds, so a stale target can decide whether the fighter is
// sent to the island's end.
TEST_F(ToItem, AClaimedFloorLeavesTheTargetButTheIslandStepRuns) {
  w.claims[kPelvornD90] = {kFloorLine};
  w.call(kToItem, {kFp});
  // The refusal tests stop at the first one that claims the line, so this later one must not be
  // asked.
  EXPECT_EQ(w.count(kDrennic), 0u);
  // The old target (-1, -2) lies below the fighter: no end step either.
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kIslandOf), 3u);
  // With a target above, the island step aims at the near end.
  w.f.set_f32(kFp + 0x1ADC, 60.0f);
  w.f.set_f32(kFp + 0x1AE0, 30.0f);
  w.call(kToItem, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{55, 40, 1}));
  // An avoided island stops before the probe.
  w.avoided = {StageWorld::island(1)};
  w.call(kToItem, {kFp});
  EXPECT_EQ(w.count(kCheckFloor), 0u);
}

// ---- random destination on another island -------------------------------

struct OtherIsland : Destinations {
  OtherIsland() {
    std::vector<u32> code;
    // The zone callees are planted as five rounds of the four, not as a run per callee as in the
    // other routines, so the sites of one zone lie four words apart.
    for (u32 k = 0; k < 5; ++k) code.insert(code.end(), kZones.begin(), kZones.end());
    code.insert(code.end(), kStageLineTests.begin(), kStageLineTests.end());
    plant_calls(w.f, kOtherIsland, code);
    w.f.set_f32(0x804D87D8, 0.0f);
    w.f.set_f32(0x804D8870, 0.5f);  // zero band of the total width
    w.f.set_f32(0x804D8874, -0.5f);
    w.f.set_f64(0x804D8898, 1.0);
    w.f.set_f64(0x804D8860, 100.0);  // width above which the point is inset
    w.f.set_f64(0x804D8840, 5.0);
    w.f.set_f32(0x804D8928, 40.0f);
    // The 9 is used twice, as the height above the drawn point where the probe starts and as the
    // radius stored with the target. The 40 above is how far below that point the probe ends.
    w.f.set_f32(0x804D8848, 9.0f);
    w.f.set_u32(kFp + 0x83C, kOwnLine);
    w.island_of_line[kOwnLine] = StageWorld::island(0);
    w.floors = {{-1000, 1000, 10, kFloorLine}};
  }
};

// The own island is left out, so the total width is 0 and falls inside the band from -0.5 to 0.5,
// where the routine gives up. The first random number has been drawn by then, so even this path
// advances the generator by one.
TEST_F(OtherIsland, TheOwnIslandAloneLeavesEverythingAsItWas) {
  w.set_islands({{-50, 10, 0, -30, 10, 0}});
  w.randoms = {0.25, 0.5};
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.random_calls, 1u);
  EXPECT_EQ(w.count(kCheckFloor), 0u);
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.f.calls_to(kIslandOf).at(0).arg(3), kOwnLine);
}

// The own island does not count, which leaves widths 20 and 40, a total of 60. First draws below
// 20 / 60, about 0.33, take island 1 and larger ones island 2. The second draw is the fraction
// along the island: 0.25 on island 2 gives x 60 + 40 * 0.25 = 70 and y 10 + 10 * 0.25 = 12.5. That
// y only places the probe; the stored y is the floor's 10.
TEST_F(OtherIsland, IslandsAreDrawnByWidth) {
  w.set_islands({{-50, 10, 0, -30, 10, 0}, {20, 10, 0, 40, 10, 0}, {60, 10, 0, 100, 20, 0}});
  const struct {
    f64 first, second;
    f32 x, y;
  } cases[] = {{0.25, 0.5, 30, 10}, {0.3, 0.25, 25, 10}, {0.5, 0.5, 80, 15}, {0.9, 0.25, 70, 12.5f}};
  for (const auto& c : cases) {
    w.randoms = {c.first, c.second};
    w.call(kOtherIsland, {kFp});
    EXPECT_EQ(w.random_calls, 2u);
    const auto probe = w.f.calls_to(kCheckFloor);
    ASSERT_EQ(probe.size(), 1u);
    EXPECT_EQ(probe[0].farg(1), f64(c.x));
    EXPECT_EQ(probe[0].farg(2), f64(c.y + 9.0f));
    EXPECT_EQ(probe[0].farg(4), f64(c.y - 40.0f));
    EXPECT_EQ(w.target(), (std::array<f32, 3>{c.x, 10, 9}));
  }
}

TEST_F(OtherIsland, AnAvoidedIslandIsLeftOutOfTheTotalButCanBeDrawn) {
  // Only island 2 (width 40) makes the total; the second walk adds island 1
  // (width 20) first: 20/40 = 0.5 passes a first draw of 0.25.
  w.set_islands({{-50, 10, 0, -30, 10, 0}, {20, 10, 0, 40, 10, 0}, {60, 10, 0, 100, 10, 0}});
  w.avoided = {StageWorld::island(1)};
  // The running share can pass 1 here, since both islands add up to 60 / 40 = 1.5. Giving both
  // walks the same filter would alter the odds and send this draw to island 2.
  w.randoms = {0.25, 0.5};
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{30, 10, 9}));
  EXPECT_EQ(w.count(kHazard), 2u);  // the first walk only, not for the own island
}

TEST_F(OtherIsland, WideIslandsAreInsetAndNarrowOnesNot) {
  // With the usual right edge, an island ending at 200 would lie past the margin line at 190 and
  // take no part, so the inset would never be reached.
  w.right = 500;
  const struct {
    f32 right;
    f32 x;
  } cases[] = {{200, 55}, {100, 50}};
  for (const auto& c : cases) {
    // A width of 200: (200 - 100) * 0.5 + (5 + 0); a width of exactly 100:
    // 100 * 0.5 + 0.
    w.set_islands({{-50, 10, 0, -30, 10, 0}, {0, 10, 0, c.right, 10, 0}});
    w.randoms = {0.5, 0.5};
    w.call(kOtherIsland, {kFp});
    EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).farg(1), f64(c.x)) << c.right;
  }
}

// A refused floor and a running timer both leave the target alone, but they act at different
// points: the refusal follows the probe's answer, and the timer still lets the draw and the probe
// run before it blocks the hand-off.
TEST_F(OtherIsland, RefusedFloorsAndTheWaypointTimerWriteNothing) {
  w.set_islands({{-50, 10, 0, -30, 10, 0}, {20, 10, 0, 40, 10, 0}});
  w.randoms = {0.25, 0.5};
  w.claims[kDrennic] = {kFloorLine};
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.f.calls_to(kDrennic).at(0).arg(3), kFloorLine);
  w.claims.clear();
  w.f.set_u32(kFp + 0x1AE8, 2);
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kCheckFloor), 1u);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  // Without an own island every island can be drawn.
  w.f.set_u32(kFp + 0x1AE8, 0);
  // No own island means nothing is excluded. Two widths of 20 give island 0 a share of 0.5, so
  // 0.25 takes it, and the second draw gives -50 + 20 * 0.5 = -40.
  w.island_of_line.clear();
  w.randoms = {0.25, 0.5};
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{-40, 10, 9}));
}

TEST_F(OtherIsland, IslandsNearTheBlastZonesTakeNoPart) {
  // Island 1's right end lies beyond right - margin: only island 2 is drawn.
  w.set_islands({{-50, 10, 0, -30, 10, 0}, {150, 10, 0, 195, 10, 0}, {20, 10, 0, 40, 10, 0}});
  // The first draw is low on purpose: had the 45-wide island been counted in either walk, 0.1
  // would have picked it, as it comes first in the list. Unlike an avoided island, one outside the
  // margins is left out of both walks.
  w.randoms = {0.1, 0.5};
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{30, 10, 9}));
  // An island whose ends lie exactly on the margin lines is drawn too.
  w.set_islands({{-50, 10, 0, -30, 10, 0}, {150, 10, 0, 190, 10, 0}});
  // The right end at 190 sits on the margin line and passes, so the bounds are inclusive; the
  // second draw then gives 150 + 40 * 0.5 = 170.
  w.call(kOtherIsland, {kFp});
  EXPECT_EQ(w.target(), (std::array<f32, 3>{170, 10, 9}));
}

}  // namespace
}  // namespace cpu_destination_cases_test
