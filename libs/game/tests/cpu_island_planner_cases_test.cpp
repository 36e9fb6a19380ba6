// The CPU player's island planners: the farthest safe island end from a
// point, the nearest platform above and island below, and the nearest island
// point in a direction, each with its probes, filters, ties and the random
// draws that must stay in step with the guest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cpu_stage_world.h"

namespace korv::game::cpu_island_planner_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kFarthest = 0x800A6700, kPlatformAbove = 0x800A6A98, kIslandBelow = 0x800A6D2C;
constexpr u32 kToward = 0x800A6FC4;
constexpr u32 kFloorLine = 7, kOwnLine = 3;
constexpr f64 kQuarterTurn = 0.7853981852531433;  // the single nearest pi/4

struct IslandPlannerCases : ::testing::Test {
  StageWorld w;
  std::vector<f64> angles;  // answers of lbVector_Angle in turn; past the end, the real angle
  size_t angle_calls = 0;

  IslandPlannerCases() {
    std::vector<u32> callees = {kHazard, kIslandOf, kRandf, kNormalize, kAngle, kCheckFloor, kLineFlags, kGildwater};
    callees.insert(callees.end(), kStageLineTests.begin(), kStageLineTests.end());
    callees.insert(callees.end(), kZones.begin(), kZones.end());
    for (const u32 fn : {kFarthest, kPlatformAbove, kIslandBelow, kToward}) w.plant(fn, callees, 6);
    w.f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 x = as_f32(rt::read32(c, v)), y = as_f32(rt::read32(c, v + 4)), z = as_f32(rt::read32(c, v + 8));
      const f32 n = std::sqrt(x * x + y * y + z * z);
      if (n == 0) return;
      rt::write32(c, v, bits(x / n));
      rt::write32(c, v + 4, bits(y / n));
      rt::write32(c, v + 8, bits(z / n));
    });
    w.f.stub(kAngle, [this](rt::Cpu& c) {
      f64 a;
      if (angle_calls < angles.size()) {
        a = angles[angle_calls];
      } else {
        const auto read = [&c](u32 p, u32 i) { return f64(as_f32(rt::read32(c, p + 4 * i))); };
        const u32 p = c.regs.gpr[3], q = c.regs.gpr[4];
        const f64 dot = read(p, 0) * read(q, 0) + read(p, 1) * read(q, 1);
        const f64 np = std::hypot(read(p, 0), read(p, 1)), nq = std::hypot(read(q, 0), read(q, 1));
        a = f64(f32(std::acos(std::clamp(dot / (np * nq), -1.0, 1.0))));
      }
      ++angle_calls;
      c.regs.fpr[1] = {a, a};
    });
    w.fighter(kFp, 0, 50);
    w.f.set_u32(kFp + 0x83C, kOwnLine);
    w.f.set_f32(kFp + 0x1FE0, 30.0f);  // jump height
    w.f.set_f32(kFp + 0x1FF0, 10.0f);  // body height
    w.floors = {{-1000, 1000, 0, kFloorLine}};
    w.line_flags[kFloorLine] = 0x100;
    reset_out();
  }
  void reset_out() {
    w.f.set_f32(kOut, 111.0f);
    w.f.set_f32(kOut + 4, 222.0f);
    w.f.set_f32(kOut + 8, 333.0f);
  }
  u32 run(u32 fn, std::vector<u32> args) {
    reset_out();
    angle_calls = 0;
    return w.call(fn, std::move(args));
  }
  static std::array<f32, 3> untouched() { return {111, 222, 333}; }
};

// ---- farthest safe island end -------------------------------------------

TEST_F(IslandPlannerCases, FarthestWithoutUsableIslandsReturnsZeroWithoutAProbe) {
  w.f.set_f32(kPoint, 0);
  w.f.set_f32(kPoint + 4, 0);
  EXPECT_EQ(run(kFarthest, {kFp, kPoint, kOut}), 0u);
  EXPECT_TRUE(w.f.calls().empty());
  w.set_islands({{-100, 0, 0, -50, 0, 0}, {60, 0, 0, 120, 0, 0}});
  w.avoided = {StageWorld::island(0), StageWorld::island(1)};
  EXPECT_EQ(run(kFarthest, {kFp, kPoint, kOut}), 0u);
  EXPECT_EQ(w.targets(), (std::vector<u32>{kHazard, kHazard}));
  EXPECT_EQ(w.f.calls_to(kHazard)[1].arg(3), StageWorld::island(1));
  EXPECT_EQ(w.vec(kOut), untouched());
}

TEST_F(IslandPlannerCases, FarthestTakesTheFarthestInsetEndWithItsOwnZ) {
  w.f.set_f32(kPoint, -100);
  w.f.set_f32(kPoint + 4, 0);
  w.set_islands({{-100, 0, 1, -50, 0, 2}, {60, 0, 3, 120, 0, 3.5f}});
  EXPECT_EQ(run(kFarthest, {kFp, kPoint, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{115, 0, 3.5f}));
}

TEST_F(IslandPlannerCases, FarthestProbesFiveAboveToFiveBelowEachInsetEnd) {
  w.f.set_f32(kPoint, 0);
  w.f.set_f32(kPoint + 4, 0);
  w.floors = {{-1000, 1000, 2, kFloorLine}};
  w.set_islands({{-40, 2, 0, 40, 2, 0}});
  run(kFarthest, {kFp, kPoint, kOut});
  const auto probes = w.f.calls_to(kCheckFloor);
  ASSERT_EQ(probes.size(), 2u);
  const u32 sp = w.entry_sp - 160;
  const f64 xs[] = {-35, 35};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(probes[i].farg(1), xs[i]);
    EXPECT_EQ(probes[i].farg(2), 7.0);
    EXPECT_EQ(probes[i].farg(3), xs[i]);
    EXPECT_EQ(probes[i].farg(4), -3.0);
    EXPECT_EQ(probes[i].farg(5), 0.0);
    EXPECT_EQ(probes[i].arg(3), sp + 40);
    EXPECT_EQ(probes[i].arg(4), sp + 24);
    EXPECT_EQ(probes[i].arg(5), sp + 20);
    EXPECT_EQ(probes[i].arg(6), sp + 28);
    EXPECT_EQ(probes[i].arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(probes[i].arg(9), 0xFFFFFFFFu);
    EXPECT_EQ(probes[i].arg(10), 0u);
  }
  EXPECT_EQ(w.probe_line_presets, (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_EQ(w.probe_stack_words, (std::vector<u32>{0, 0}));
  // The end of the tie: left before right, the earlier stays.
  EXPECT_EQ(w.vec(kOut)[0], -35.0f);
}

TEST_F(IslandPlannerCases, FarthestSkipsEndsWithoutFloorOrOnClaimedLinesOrNearTheBlastZones) {
  w.f.set_f32(kPoint, 0);
  w.f.set_f32(kPoint + 4, 0);
  // Island 0's left end has no floor; island 1's left end floor is a line
  // the second filter claims; island 2's right end lies 9 from the right
  // blast zone. The right ends of 0 and 1 and the left end of 2 remain.
  w.floors = {{-80, 80, 0, kFloorLine}, {130, 140, 0, 8}, {150, 200, 0, kFloorLine}};
  w.claims[kBramwick] = {8};
  w.set_islands({{-150, 0, 0, -20, 0, 0}, {130, 0, 0, 70, 0, 0}, {160, 0, 0, 196, 0, 0}});
  EXPECT_EQ(run(kFarthest, {kFp, kPoint, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut)[0], 165.0f);
  // The filters after the one that claimed the line are not asked.
  std::vector<u32> filters;
  for (const auto& c : w.f.calls())
    if (c.target == kTremlow || c.target == kBramwick || c.target == kPelvornD90 || c.target == kDrennic)
      filters.push_back(c.target);
  const std::vector<u32> all = {kTremlow, kBramwick, kPelvornD90, kDrennic};
  std::vector<u32> expected = all;                                  // island 0 right
  expected.insert(expected.end(), {kTremlow, kBramwick});           // island 1 left, claimed
  expected.insert(expected.end(), all.begin(), all.end());          // island 1 right
  expected.insert(expected.end(), all.begin(), all.end());          // island 2 left
  expected.insert(expected.end(), all.begin(), all.end());          // island 2 right (then margins)
  EXPECT_EQ(filters, expected);
  // The inset end exactly on the margin line passes.
  w.set_islands({{160, 0, 0, 195, 0, 0}});
  EXPECT_EQ(run(kFarthest, {kFp, kPoint, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut)[0], 190.0f);
}

// ---- platform above, island below ---------------------------------------

TEST_F(IslandPlannerCases, PlatformAboveProbesUnderTheMiddleInSinglePrecision) {
  w.floors = {{-1000, 1000, 63, kFloorLine}};
  w.set_islands({{-20, 60, 0, 40, 70, 0}});
  EXPECT_EQ(run(kPlatformAbove, {kFp, kOut}), 1u);
  const auto probe = w.f.calls_to(kCheckFloor).at(0);
  const u32 sp = w.entry_sp - 184;
  EXPECT_EQ(probe.farg(1), 10.0);
  EXPECT_EQ(probe.farg(2), 70.0);
  EXPECT_EQ(probe.farg(4), 45.0);
  EXPECT_EQ(probe.arg(3), sp + 36);
  EXPECT_EQ(probe.arg(4), sp + 20);
  EXPECT_EQ(probe.arg(5), sp + 16);
  EXPECT_EQ(probe.arg(6), sp + 24);
  EXPECT_EQ(w.f.calls_to(kLineFlags).at(0).arg(3), kFloorLine);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{10, 63, 0}));
}

struct PlatformCase {
  const char* what;
  f32 floor_y;
  u32 line;
  u32 flags;
  bool found;
};

TEST_F(IslandPlannerCases, PlatformAboveNeedsAPlatformLineAtLeastABodyHeightUp) {
  // Fighter at y = 50, body height 10.
  const PlatformCase cases[] = {
      {"exactly a body height up", 60, kFloorLine, 0x100, true},
      {"just below a body height", std::nextafter(60.0f, 0.0f), kFloorLine, 0x100, false},
      {"not a platform line", 100, kFloorLine, 0xEFF, false},
      {"platform bit among others", 100, kFloorLine, 0xFFFF, true},
      {"no line id", 100, 0xFFFFFFFF, 0x100, false},
      {"outside the top margin", 195, kFloorLine, 0x100, false},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(c.what);
    w.floors = {{-1000, 1000, c.floor_y, c.line}};
    w.line_flags[c.line] = c.flags;
    w.set_islands({{-20, c.floor_y, 0, 20, c.floor_y, 0}});
    EXPECT_EQ(run(kPlatformAbove, {kFp, kOut}), c.found ? 1u : 0u);
    EXPECT_EQ(w.vec(kOut), c.found ? (std::array<f32, 3>{0, c.floor_y, 0}) : untouched());
    if (c.line == 0xFFFFFFFF) {
      EXPECT_EQ(w.count(kLineFlags), 0u);
    }
  }
}

TEST_F(IslandPlannerCases, PlatformAboveKeepsTheNearestAndTheEarlierOfATie) {
  w.floors = {{-1000, 1000, 100, kFloorLine}};
  w.set_islands({{60, 100, 0, 100, 100, 0}, {-30, 100, 0, -10, 100, 0}, {10, 100, 0, 30, 100, 0},
                 {-100, 100, 0, -60, 100, 0}});
  EXPECT_EQ(run(kPlatformAbove, {kFp, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{-20, 100, 0}));
  // An avoided island is never probed.
  w.avoided = {StageWorld::island(1)};
  EXPECT_EQ(run(kPlatformAbove, {kFp, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{20, 100, 0}));
  EXPECT_EQ(w.count(kCheckFloor), 3u);
}

TEST_F(IslandPlannerCases, IslandBelowSkipsTheOwnIslandAndDrawsOncePerOtherIsland) {
  w.f.set_f32(kFp + 0xB4, 100.0f);
  w.set_islands({{-50, 0, 0, 50, 0, 0}, {60, 0, 0, 120, 0, 0}, {-120, 0, 0, -80, 0, 0}, {130, 0, 0, 150, 0, 0}});
  w.island_of_line[kOwnLine] = StageWorld::island(0);
  w.avoided = {StageWorld::island(3)};
  EXPECT_EQ(run(kIslandBelow, {kFp, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{90, 0, 0}));
  EXPECT_EQ(w.random_calls, 2u);  // islands 1 and 2
  EXPECT_EQ(w.count(kHazard), 4u);  // every island, the own one included
  EXPECT_EQ(w.f.calls_to(kIslandOf).at(0).arg(3), kOwnLine);
  // Each draw comes after that island's hazard test and before its probe.
  const auto order = w.targets_among({kHazard, kRandf, kCheckFloor});
  EXPECT_EQ(order, (std::vector<u32>{kHazard, kHazard, kRandf, kCheckFloor, kHazard, kRandf, kCheckFloor, kHazard}));
  // Without an own island nothing is skipped as own.
  w.island_of_line.clear();
  w.avoided.clear();
  EXPECT_EQ(run(kIslandBelow, {kFp, kOut}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{0, 0, 0}));
  EXPECT_EQ(w.random_calls, 4u);
}

TEST_F(IslandPlannerCases, IslandBelowNeedsMoreThanAJumpHeightDown) {
  // Fighter at y = 50, jump height 30: the floor must lie below y = 20.
  const struct {
    f32 floor_y;
    bool found;
  } cases[] = {{20, false}, {std::nextafter(20.0f, 0.0f), true}, {-100, true}, {-145, false}};
  for (const auto& c : cases) {
    w.floors = {{-1000, 1000, c.floor_y, kFloorLine}};
    w.set_islands({{-20, c.floor_y, 0, 20, c.floor_y, 0}});
    EXPECT_EQ(run(kIslandBelow, {kFp, kOut}), c.found ? 1u : 0u) << c.floor_y;
    EXPECT_EQ(w.random_calls, 1u);  // drawn also when nothing is found
    // The probe runs from 5 above to 20 below the middle of the ends.
    EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).farg(2), f64(c.floor_y + 5.0f));
    EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).farg(4), f64(c.floor_y - 20.0f));
  }
}

// ---- nearest island point in a direction --------------------------------

TEST_F(IslandPlannerCases, TowardSkipsTheOwnIslandAndTakesTheNearestPointWithinTheAngle) {
  w.f.set_f32(kDir, 2.0f);
  w.f.set_f32(kDir + 4, 0.0f);
  w.f.set_f32(kDir + 8, 0.0f);
  w.fighter(kFp, 0, 0);
  w.set_islands({{-50, 0, 0, 50, 0, 0}, {60, 0, 0, 120, 0, 0}, {-120, 0, 0, -60, 0, 0}});
  w.island_of_line[kOwnLine] = StageWorld::island(0);
  w.floors = {{-1000, 1000, 0, kFloorLine}};
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 1u);
  // Island 1: middle 90, left 65 (nearer), right 115: 65 wins. Island 2
  // lies behind: its middle fails the angle, its ends are not probed.
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{65, 0, 0}));
  EXPECT_EQ(w.random_calls, 2u);
  EXPECT_EQ(w.count(kCheckFloor), 4u);
  EXPECT_EQ(w.count(kHazard), 0u);
  EXPECT_EQ(w.vec(kDir), (std::array<f32, 3>{1, 0, 0}));  // normalised in place
  // The direction first, then the vector to each hit, from the frame.
  const u32 sp = w.entry_sp - 264;
  const auto norms = w.f.calls_to(kNormalize);
  ASSERT_EQ(norms.size(), 5u);  // island 1's three hits and island 2's middle
  EXPECT_EQ(norms[0].arg(3), kDir);
  for (size_t i = 1; i < norms.size(); ++i) EXPECT_EQ(norms[i].arg(3), sp + 40);
  const auto angle = w.f.calls_to(kAngle).at(0);
  EXPECT_EQ(angle.arg(3), kDir);
  EXPECT_EQ(angle.arg(4), sp + 40);
  // Middle probe 10 above to 10 below, into the frame's buffers.
  const auto middle = w.f.calls_to(kCheckFloor).at(0);
  EXPECT_EQ(middle.farg(1), 90.0);
  EXPECT_EQ(middle.farg(2), 10.0);
  EXPECT_EQ(middle.farg(4), -10.0);
  EXPECT_EQ(middle.arg(3), sp + 72);
  EXPECT_EQ(middle.arg(4), sp + 56);
  EXPECT_EQ(middle.arg(5), sp + 52);
  EXPECT_EQ(middle.arg(6), sp + 60);
  EXPECT_EQ(w.f.calls_to(kGildwater).size(), 2u);  // the middle probes only
}

TEST_F(IslandPlannerCases, TowardCallsTheDirectionAndEachCandidateFromTheirOwnSites) {
  // Planted 6 of each: Normalize from 18, Angle from 24, CheckFloor from
  // 30; the K-th site returns at (base + K) * 4 + 4.
  w.fighter(kFp, 0, 0);
  w.f.set_f32(kDir, 1.0f);
  w.set_islands({{60, 0, 0, 120, 0, 0}});
  run(kToward, {kFp, kOut, kDir});
  const auto at = [](u32 base, std::vector<u32> ks) {
    for (u32& k : ks) k = (base + k) * 4 + 4;
    return ks;
  };
  EXPECT_EQ(testing::return_offsets(w.f, kToward, kNormalize), at(18, {0, 1, 2, 3}));
  EXPECT_EQ(testing::return_offsets(w.f, kToward, kAngle), at(24, {0, 1, 2}));
  EXPECT_EQ(testing::return_offsets(w.f, kToward, kCheckFloor), at(30, {0, 1, 2}));
  // The margin test of the middle, then of each end: every zone from 72 on.
  for (u32 z = 0; z < 4; ++z)
    EXPECT_EQ(testing::return_offsets(w.f, kToward, kZones[z]), at(72 + 6 * z, {0, 1, 2})) << z;
}

TEST_F(IslandPlannerCases, FarthestAsksTheZonesForEachEndFromItsOwnSites) {
  // Planted 6 of each: the zones from 72 on, CheckFloor from 30; the left
  // end's probe and margin test come first, the right end's second.
  w.f.set_f32(kPoint, 0);
  w.f.set_f32(kPoint + 4, 0);
  w.floors = {{-1000, 1000, 2, kFloorLine}};
  w.set_islands({{-40, 2, 0, 40, 2, 0}});
  run(kFarthest, {kFp, kPoint, kOut});
  const auto at = [](u32 base, std::vector<u32> ks) {
    for (u32& k : ks) k = (base + k) * 4 + 4;
    return ks;
  };
  EXPECT_EQ(testing::return_offsets(w.f, kFarthest, kCheckFloor), at(30, {0, 1}));
  for (u32 z = 0; z < 4; ++z)
    EXPECT_EQ(testing::return_offsets(w.f, kFarthest, kZones[z]), at(72 + 6 * z, {0, 1})) << z;
}

TEST_F(IslandPlannerCases, TowardAnglesExactlyAtTheQuarterTurnPassAndAboveItFail) {
  w.fighter(kFp, 0, 0);
  w.f.set_f32(kDir, 1.0f);
  w.set_islands({{60, 0, 0, 120, 0, 0}});
  const struct {
    f64 middle_angle;
    u32 result;
    size_t probes;
  } cases[] = {{kQuarterTurn, 1, 3},
               {std::nextafter(kQuarterTurn, 1.0), 0, 1},
               {std::numeric_limits<f64>::quiet_NaN(), 1, 3}};
  for (const auto& c : cases) {
    angles = {c.middle_angle};
    EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), c.result) << c.middle_angle;
    EXPECT_EQ(w.count(kCheckFloor), c.probes);
  }
}

TEST_F(IslandPlannerCases, TowardEndsNeverStartTheBest) {
  w.fighter(kFp, 0, 0);
  w.f.set_f32(kDir, 1.0f);
  // Island 0's middle (x 200) lies beyond the right margin line: its inset
  // left end (185, inside) cannot be taken while nothing is the best yet.
  w.set_islands({{180, 0, 0, 220, 0, 0}});
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 0u);
  EXPECT_EQ(w.vec(kOut), untouched());
  EXPECT_EQ(w.count(kCheckFloor), 3u);
  // A later island's middle starts it; then a nearer end replaces it.
  w.set_islands({{180, 0, 0, 220, 0, 0}, {100, 0, 0, 140, 0, 0}});
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{105, 0, 0}));
}

TEST_F(IslandPlannerCases, TowardMiddleFilterClaimsTheIslandButNotItsEnds) {
  w.fighter(kFp, 0, 0);
  w.f.set_f32(kDir, 1.0f);
  w.claims[kGildwater] = {12};
  // Island 0's middle floor is a claimed line: skipped whole, ends untried.
  w.floors = {{-1000, 1000, 0, kFloorLine}, {85, 95, 1, 12}};
  w.set_islands({{60, 0, 0, 120, 0, 0}, {130, 0, 0, 150, 0, 0}});
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{135, 0, 0}));
  EXPECT_EQ(w.f.calls_to(kGildwater).at(0).arg(3), 12u);
  EXPECT_EQ(w.count(kCheckFloor), 4u);
  // An end floor on that line is not asked about: the end is taken.
  w.floors = {{-1000, 1000, 0, kFloorLine}, {63, 67, 1, 12}};
  w.set_islands({{60, 0, 0, 120, 0, 0}});
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 1u);
  EXPECT_EQ(w.vec(kOut), (std::array<f32, 3>{65, 1, 0}));
  EXPECT_EQ(w.count(kGildwater), 1u);
  // No candidate: 0, the output untouched, the direction still normalised.
  w.f.set_f32(kDir, 4.0f);
  w.floors.clear();
  EXPECT_EQ(run(kToward, {kFp, kOut, kDir}), 0u);
  EXPECT_EQ(w.vec(kOut), untouched());
  EXPECT_EQ(w.single(kDir), 1.0f);
}

}  // namespace
}  // namespace cpu_island_planner_cases_test
