// The CPU player's target point from another fighter: the floor under an
// airborne fighter and its island-end adjustment, the island end beside it
// when there is no floor, and the grounded fighter's island end on the CPU
// player's side; the radius from both records and the waypoint timer.
#include <gtest/gtest.h>

#include "cpu_stage_world.h"

namespace korv::game::cpu_head_for_fighter_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kHeadFor = 0x800A75DC, kEndBeside = 0x800A4768;
constexpr u32 kOwnLine = 3, kTargetLine = 7;

struct HeadFor : ::testing::Test {
  StageWorld w;
  HeadFor() {
    std::vector<u32> callees = {kCheckFloor, kIslandOf, kHazard, kEndBeside, kWaypoints};
    callees.insert(callees.end(), kStageLineTests.begin(), kStageLineTests.end());
    w.plant(kHeadFor, callees, 8);
    w.plant(kEndBeside, kZones, 4);
    w.fighter(kFp, 0, 0);
    w.fighter(kTg, 60, 40);
    w.f.set_u32(kFp + 0x83C, kOwnLine);
    w.f.set_u32(kTg + 0x83C, kTargetLine);
    // The radius is the CPU player's reach plus the other's half width; the
    // crossed fields hold other values.
    w.f.set_f32(kFp + 0x1FF4, 4.0f);
    w.f.set_f32(kTg + 0x1FEC, 3.0f);
    w.f.set_f32(kFp + 0x1FEC, 100.0f);
    w.f.set_f32(kTg + 0x1FF4, 200.0f);
    w.f.set_f32(kFp + 0x1ADC, -1.0f);
    w.f.set_f32(kFp + 0x1AE0, -2.0f);
    w.f.set_f32(kFp + 0x1AC0, -3.0f);
    // Island 0 under the CPU player, island 1 higher up to the right.
    w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}});
    w.island_of_line[kOwnLine] = StageWorld::island(0);
    w.island_of_line[kTargetLine] = StageWorld::island(1);
    w.floors = {{-40, 40, 0, kOwnLine}, {50, 100, 40, kTargetLine}};
  }
  void airborne(u32 fp, bool in_air) { w.f.set_u32(fp + 0xE0, in_air ? 1 : 0); }
  void head_for(u32 other = kTg) { w.call(kHeadFor, {kFp, other}); }
  const std::array<f32, 3> kUnchanged{-1, -2, -3};
};

TEST_F(HeadFor, NoOtherFighterReadsAndWritesNothing) {
  head_for(0);
  EXPECT_TRUE(w.f.calls().empty());
  EXPECT_TRUE(w.stores_outside(w.entry_sp - 120, w.entry_sp + 8).empty());
  EXPECT_EQ(w.target(), kUnchanged);
}

TEST_F(HeadFor, AnAirborneFighterOverAFloorGivesTheFloorPoint) {
  airborne(kTg, true);
  w.fighter(kTg, 70, 90);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{70, 40, 7}));
  const auto probe = w.f.calls_to(kCheckFloor);
  ASSERT_EQ(probe.size(), 1u);
  const u32 sp = w.entry_sp - 120;
  EXPECT_EQ(probe[0].farg(1), 70.0);
  EXPECT_EQ(probe[0].farg(2), 100.0);
  EXPECT_EQ(probe[0].farg(3), 70.0);
  EXPECT_EQ(probe[0].farg(4), -910.0);
  EXPECT_EQ(probe[0].farg(5), 0.0);
  EXPECT_EQ(probe[0].arg(3), sp + 72);
  EXPECT_EQ(probe[0].arg(4), sp + 56);
  EXPECT_EQ(probe[0].arg(5), sp + 52);
  EXPECT_EQ(probe[0].arg(6), sp + 60);
  EXPECT_EQ(probe[0].arg(10), 0u);
  EXPECT_EQ(w.probe_line_presets, (std::vector<u32>{0xFFFFFFFF}));
  EXPECT_EQ(w.probe_stack_words, (std::vector<u32>{0}));
  EXPECT_EQ(w.f.calls_to(kIslandOf).at(0).arg(3), kTargetLine);
  EXPECT_EQ(w.f.calls_to(kHazard).at(0).arg(3), StageWorld::island(1));
  const auto waypoint = w.f.calls_to(kWaypoints);
  ASSERT_EQ(waypoint.size(), 1u);
  EXPECT_EQ(waypoint[0].arg(3), kFp);
  EXPECT_EQ(waypoint[0].arg(4), kChain);
}

TEST_F(HeadFor, AFloorPointNearAnIslandEndMovesFiveInside) {
  airborne(kTg, true);
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}, {120, 44, 0, 126, 46, 0}});
  w.floors.push_back({120, 126, 44, 9});
  w.island_of_line[9] = StageWorld::island(2);
  const struct {
    const char* what;
    f32 x;
    std::array<f32, 3> target;
    size_t sets;
  } cases[] = {
      {"within 5 of the right end", 97, {95, 42, 7}, 2},
      {"within 5 of the left end", 52, {55, 40, 7}, 2},
      {"exactly 5 from the right end", 95, {95, 40, 7}, 1},
      {"exactly 5 from the left end", 55, {55, 40, 7}, 1},
      {"in the middle", 75, {75, 40, 7}, 1},
      {"a short island: the right end wins", 123, {121, 46, 7}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.fighter(kTg, c.x, 90);
    head_for();
    EXPECT_EQ(w.target(), c.target);
    EXPECT_EQ(w.count(kWaypoints), c.sets);
  }
}

TEST_F(HeadFor, AnAvoidedIslandUnderTheAirborneFighterSetsNothing) {
  airborne(kTg, true);
  w.avoided = {StageWorld::island(1)};
  head_for();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
}

TEST_F(HeadFor, TheProbeReachesExactlyAThousandBelow) {
  airborne(kTg, true);
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}, {-200, -950, 0, -180, -950, 0}});
  w.floors = {{50, 100, -950, kTargetLine}};
  w.fighter(kTg, 70, 50);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{70, -950, 7}));
  EXPECT_EQ(w.count(kEndBeside), 0u);
}

TEST_F(HeadFor, WithoutAFloorTheIslandEndBesideTheFighterIsTheTarget) {
  airborne(kTg, true);
  w.floors = {{50, 100, std::nextafter(-950.0f, -2000.0f), kTargetLine}};
  w.fighter(kTg, 70, 50);
  // The end beside comes from the ported search itself: island 0's right
  // end faces the fighter; island 1 lies under it, so its ends do not.
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{35, 0, 7}));
  // The search wrote its point into the frame's buffer (x at +16, z at +24).
  EXPECT_EQ(w.vec(w.entry_sp - 120 + 16), (std::array<f32, 3>{35, 0, 0}));
  // A claimed floor line counts as no floor.
  w.floors = {{50, 100, 40, kTargetLine}};
  w.claims[kDrennic] = {kTargetLine};
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{35, 0, 7}));
}

TEST_F(HeadFor, WhenNoEndFacesTheFighterTheFrameWordsBecomeTheTarget) {
  airborne(kTg, true);
  w.floors.clear();
  w.set_islands({});
  const u32 slot = w.f.cpu().regs.gpr[1] - 120 + 16;
  w.f.set_f32(slot, 12.5f);
  w.f.set_f32(slot + 4, -7.25f);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{12.5f, -7.25f, 7}));
}

TEST_F(HeadFor, AGroundedFighterOnTheSameIslandIsTheTarget) {
  w.fighter(kTg, 20, 0);
  w.f.set_u32(kTg + 0x83C, kOwnLine);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{20, 0, 7}));
  EXPECT_EQ(w.count(kWaypoints), 1u);
  EXPECT_EQ(w.count(kCheckFloor), 0u);
}

struct GroundedCase {
  const char* what;
  f32 fp_x, tg_x, tg_y;
  bool fp_airborne;
  u32 fp_line;
  std::array<f32, 3> target;
};

TEST_F(HeadFor, AGroundedFighterOnAHigherIslandAimsAtItsNearEnd) {
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {50, 40, 0, 100, 42, 0}, {-100, 44, 0, -50, 46, 0}});
  w.island_of_line[11] = StageWorld::island(2);
  const GroundedCase cases[] = {
      {"to the right, the CPU player left of the left end", 0, 60, 40, false, kOwnLine, {55, 40, 7}},
      {"to the right, the CPU player under the island", 70, 60, 40, false, kOwnLine, {60, 40, 7}},
      {"to the right, the CPU player exactly at the left end", 50, 60, 40, false, kOwnLine, {60, 40, 7}},
      {"the CPU player in the air", 0, 60, 40, true, kOwnLine, {55, 40, 7}},
      {"the CPU player's line without an island", 0, 60, 40, false, 99, {55, 40, 7}},
      {"not above the CPU player", 0, 60, 0, false, kOwnLine, {60, 0, 7}},
  };
  for (const GroundedCase& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_f32(kFp + 0xB0, c.fp_x);
    airborne(kFp, c.fp_airborne);
    w.f.set_u32(kFp + 0x83C, c.fp_line);
    w.fighter(kTg, c.tg_x, c.tg_y);
    head_for();
    EXPECT_EQ(w.target(), c.target);
  }
  // To the left, the CPU player right of the right end.
  w.f.set_f32(kFp + 0xB0, 0);
  airborne(kFp, false);
  w.f.set_u32(kFp + 0x83C, kOwnLine);
  w.f.set_u32(kTg + 0x83C, 11);
  w.fighter(kTg, -60, 44);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{-55, 46, 7}));
  // Straight above with equal x: the left-hand branch, and the CPU player is
  // not beyond the right end.
  w.f.set_f32(kFp + 0xB0, -60);
  head_for();
  EXPECT_EQ(w.target(), (std::array<f32, 3>{-60, 44, 7}));
}

TEST_F(HeadFor, AnAvoidedIslandUnderTheGroundedFighterSetsNothing) {
  w.avoided = {StageWorld::island(1)};
  head_for();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
}

// Each setter, island query and hazard test calls from its own site, in
// the order of the steps.
TEST_F(HeadFor, EachStepCallsFromItsOwnSite) {
  // Planted 8 of each: CheckFloor 0, IslandOf 8, Hazard 16, EndBeside 24,
  // Waypoints 32; the K-th site returns at (base + K) * 4 + 4.
  const auto at = [](u32 base, std::vector<u32> ks) {
    for (u32& k : ks) k = (base + k) * 4 + 4;
    return ks;
  };
  const auto sites = [this](u32 callee) { return testing::return_offsets(w.f, kHeadFor, callee); };
  airborne(kTg, true);
  w.fighter(kTg, 97, 90);  // near the right end
  head_for();
  EXPECT_EQ(sites(kWaypoints), at(32, {0, 1}));
  EXPECT_EQ(sites(kIslandOf), at(8, {0}));
  EXPECT_EQ(sites(kHazard), at(16, {0}));
  w.fighter(kTg, 52, 90);  // near the left end
  head_for();
  EXPECT_EQ(sites(kWaypoints), at(32, {0, 2}));
  w.floors.clear();  // the end beside instead
  head_for();
  EXPECT_EQ(sites(kWaypoints), at(32, {3}));
  // Grounded on the higher island to the right, then to the left.
  airborne(kTg, false);
  w.floors = {{-40, 40, 0, kOwnLine}, {50, 100, 40, kTargetLine}};
  w.fighter(kTg, 60, 40);
  head_for();
  EXPECT_EQ(sites(kWaypoints), at(32, {4, 5}));
  EXPECT_EQ(sites(kIslandOf), at(8, {1, 2, 3, 4}));
  EXPECT_EQ(sites(kHazard), at(16, {1}));
  w.set_islands({{-40, 0, 0, 40, 0, 0}, {-100, 40, 0, -50, 42, 0}});
  w.fighter(kTg, -60, 40);
  head_for();
  EXPECT_EQ(sites(kWaypoints), at(32, {4, 6}));
}

TEST_F(HeadFor, TheWaypointTimerSkipsEverySetAndTheTestsSeeTheOldTarget) {
  w.f.set_u32(kFp + 0x1AE8, 5);
  // Grounded on a higher island: the old target (-1, -2) lies below the CPU
  // player, so no end adjustment is even tried.
  head_for();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  // Airborne over the floor near the right end: the old target is far from
  // it, so the end test fails too.
  airborne(kTg, true);
  w.fighter(kTg, 97, 90);
  head_for();
  EXPECT_EQ(w.target(), kUnchanged);
  EXPECT_EQ(w.count(kWaypoints), 0u);
  EXPECT_EQ(w.count(kCheckFloor), 1u);
}

}  // namespace
}  // namespace cpu_head_for_fighter_test
