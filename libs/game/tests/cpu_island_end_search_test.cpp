// The CPU player's search for a reachable island end (both twins and the
// target distance they refresh): the fall prediction at its bounds, the first
// reachable end against the nearest one, the probe and margin tests that
// skip an island, and the waypoint timer that keeps the old target.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cpu_stage_world.h"

namespace korv::game::cpu_island_end_search_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kLeftTwin = 0x800A3908, kRightTwin = 0x800A4038, kDistance = 0x800A49B4;
constexpr u32 kFloorLine = 7;

struct IslandEndSearch : ::testing::Test {
  StageWorld w;

  IslandEndSearch() {
    for (const u32 fn : {kLeftTwin, kRightTwin})
      w.plant(fn, {kLeft, kRight, kBottom, kTop, kPelvornE50, kCheckFloor, kSpecialLine, kWaypoints, kDistance}, 8);
    w.fighter(kFp, 0, 50);
    w.f.set_f32(kFp + 0xCC, 0.0f);     // vertical speed
    w.f.set_f32(kFp + 0x16C, 0.1f);    // gravity
    w.f.set_f32(kFp + 0x170, 2.0f);    // terminal velocity
    w.f.set_f32(kFp + 0x17C, 100.0f);  // air speed
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    w.f.set_f32(kFp + 0x1FE0, 30.0f);  // jump height
    w.floors = {{-1000, 1000, 0, kFloorLine}};
  }
  // An island whose end on the searched side lies at (x, y): the right end
  // for the left twin, the left end for the right twin.
  static Island end_at(u32 twin, f32 x, f32 y, u16 line = 1) {
    return twin == kLeftTwin ? Island{x - 30, y, 0, x, y, 0, line} : Island{x, y, 0, x + 30, y, 0, line};
  }
  static f32 side(u32 twin) { return twin == kLeftTwin ? -1.0f : 1.0f; }
  u32 frame(u32 twin) const { return w.entry_sp - (twin == kLeftTwin ? 0x148 : 0x138); }
};

TEST_F(IslandEndSearch, AnEmptyListCallsNothingAndWritesOnlyTheFrame) {
  for (const u32 twin : {kLeftTwin, kRightTwin})
    for (const u32 mode : {0u, 1u}) {
      w.f.set_f32(kFp + 0x1ADC, 77.0f);
      EXPECT_EQ(w.call(twin, {kFp, mode}), 0u);
      EXPECT_TRUE(w.f.calls().empty());
      EXPECT_TRUE(w.stores_outside(frame(twin), w.entry_sp + 8).empty());  // the frame and the saved LR
      EXPECT_EQ(w.single(kFp + 0x1ADC), 77.0f);
    }
}

TEST_F(IslandEndSearch, FirstReachableModeTakesTheFirstIslandInListOrder) {
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    // The far end comes first, the near one second: mode 1 keeps the first.
    w.set_islands({end_at(twin, 100 * side(twin), 0), end_at(twin, 20 * side(twin), 0)});
    EXPECT_EQ(w.call(twin, {kFp, 1}), 1u);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{105 * side(twin), 0, 5}));
    EXPECT_FLOAT_EQ(w.single(kFp + 0x1AE4), std::sqrt(105.0f * 105.0f + 50.0f * 50.0f));
    const auto waypoint = w.f.calls_to(kWaypoints);
    ASSERT_EQ(waypoint.size(), 1u);
    EXPECT_EQ(waypoint[0].arg(3), kFp);
    EXPECT_EQ(waypoint[0].arg(4), kChain);
    // The probe: a vertical segment 5 above to 5 below the aim point, into
    // the mode's buffers of the twin's own frame.
    const auto probe = w.f.calls_to(kCheckFloor);
    ASSERT_EQ(probe.size(), 1u);
    const u32 sp = frame(twin);
    EXPECT_EQ(probe[0].farg(1), 105.0 * side(twin));
    EXPECT_EQ(probe[0].farg(2), 5.0);
    EXPECT_EQ(probe[0].farg(3), 105.0 * side(twin));
    EXPECT_EQ(probe[0].farg(4), -5.0);
    EXPECT_EQ(probe[0].farg(5), 0.0);
    EXPECT_EQ(probe[0].arg(3), sp + 0x50);
    EXPECT_EQ(probe[0].arg(4), sp + 0x68);
    EXPECT_EQ(probe[0].arg(5), sp + 0x6C);
    EXPECT_EQ(probe[0].arg(6), sp + 0x5C);
    EXPECT_EQ(probe[0].arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(probe[0].arg(8), 0xFFFFFFFFu);
    EXPECT_EQ(probe[0].arg(9), 0xFFFFFFFFu);
    EXPECT_EQ(probe[0].arg(10), 0u);
    EXPECT_EQ(w.probe_line_presets, (std::vector<u32>{0xFFFFFFFF}));
    EXPECT_EQ(w.probe_stack_words, (std::vector<u32>{0}));
    EXPECT_EQ(w.f.calls_to(kSpecialLine).at(0).arg(3), kFloorLine);
  }
}

TEST_F(IslandEndSearch, NearestModeKeepsTheNearestAndTheEarlierOfATie) {
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    w.set_islands({end_at(twin, 100 * side(twin), 0), end_at(twin, 40 * side(twin), 0, 2),
                   end_at(twin, 40 * side(twin), 0, 3)});
    EXPECT_EQ(w.call(twin, {kFp, 0}), 0u);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{45 * side(twin), 0, 5}));
    EXPECT_EQ(w.count(kWaypoints), 2u);  // the far one, then the nearer; the tie stores nothing
    EXPECT_FLOAT_EQ(w.single(kFp + 0x1AE4), std::sqrt(45.0f * 45.0f + 50.0f * 50.0f));
    // Mode 0 probes into its own buffers.
    const u32 sp = frame(twin);
    const auto probe = w.f.calls_to(kCheckFloor).at(0);
    EXPECT_EQ(probe.arg(3), sp + 0x30);
    EXPECT_EQ(probe.arg(4), sp + 0x48);
    EXPECT_EQ(probe.arg(5), sp + 0x4C);
    EXPECT_EQ(probe.arg(6), sp + 0x3C);
  }
}

TEST_F(IslandEndSearch, NearestModeNeverStoresAPointAsFarAsThePreset) {
  w.right = 1e6;
  w.left = -1e6;
  w.floors = {{-1e6, 1e6, 50, kFloorLine}};
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    w.f.set_f32(kFp + 0x1ADC, 77.0f);
    // Aim point exactly 10000 away: not nearer than the preset.
    w.set_islands({end_at(twin, 9995 * side(twin), 50)});
    EXPECT_EQ(w.call(twin, {kFp, 0}), 0u);
    EXPECT_EQ(w.count(kWaypoints), 0u);
    EXPECT_EQ(w.single(kFp + 0x1ADC), 77.0f);
  }
}

TEST_F(IslandEndSearch, WaypointTimerKeepsTheOldTargetButRefreshesItsDistance) {
  w.f.set_u32(kFp + 0x1AE8, 3);
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    w.f.set_f32(kFp + 0x1ADC, 3.0f);
    w.f.set_f32(kFp + 0x1AE0, 54.0f);
    w.f.set_f32(kFp + 0x1AC0, 9.0f);
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    w.set_islands({end_at(twin, 100 * side(twin), 0), end_at(twin, 40 * side(twin), 0)});
    EXPECT_EQ(w.call(twin, {kFp, 1}), 1u);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{3, 54, 9}));
    EXPECT_EQ(w.count(kWaypoints), 0u);
    EXPECT_FLOAT_EQ(w.single(kFp + 0x1AE4), 5.0f);
    // Mode 0: the refreshed old distance is what the later island competes
    // with, so the probe of the second island still runs but stores nothing.
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    EXPECT_EQ(w.call(twin, {kFp, 0}), 0u);
    EXPECT_EQ(w.target(), (std::array<f32, 3>{3, 54, 9}));
    EXPECT_FLOAT_EQ(w.single(kFp + 0x1AE4), 5.0f);
    EXPECT_EQ(w.count(kCheckFloor), 2u);
  }
}

// Each row skips its first island for one reason; the second island, 20
// units away, is the one taken.
struct SkipCase {
  const char* why;
  f32 first_dx;  // distance of the first island's end on the searched side
  u16 first_line;
  bool floor_rejected;  // the floor under the first aim point is on a line ftCo_800A1B38 claims
};

TEST_F(IslandEndSearch, IslandsThatFailAProbeOrAMarginAreSkipped) {
  const SkipCase cases[] = {
      {"end outside the near blast-zone margin", 195, 1, false},
      {"line index that the stage claims, zero-extended", 60, 0xFFFF, false},
      {"floor line that the stage-line filter rejects", 60, 1, true},
      {"end level with the fighter", 0, 1, false},
      {"end on the other side", -60, 1, false},
  };
  w.claims[kPelvornE50] = {0xFFFF};
  w.claims[kSpecialLine] = {9};
  for (const u32 twin : {kLeftTwin, kRightTwin})
    for (const SkipCase& c : cases) {
      SCOPED_TRACE(c.why);
      w.floors = {{-30, 30, 0, kFloorLine}, {-70, -55, 0, c.floor_rejected ? 9u : kFloorLine},
                  {55, 70, 0, c.floor_rejected ? 9u : kFloorLine}};
      w.set_islands({end_at(twin, c.first_dx * side(twin), 0, c.first_line), end_at(twin, 20 * side(twin), 0)});
      EXPECT_EQ(w.call(twin, {kFp, 1}), 1u);
      EXPECT_EQ(w.target()[0], 25 * side(twin));
      const auto line_tests = w.f.calls_to(kPelvornE50);
      if (c.first_line == 0xFFFF) {
        EXPECT_EQ(line_tests.at(0).arg(3), 0x0000FFFFu);
      }
    }
}

TEST_F(IslandEndSearch, MarginTestStopsAtTheFirstFailingSide) {
  // The left twin's end at x = -195 lies beyond left + margin (-190): only
  // the left blast zone is asked, and nothing else happens for the island.
  w.set_islands({Island{-220, 0, 0, -195, 0, 0, 1}});
  EXPECT_EQ(w.call(kLeftTwin, {kFp, 1}), 0u);
  EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft}));
  // The right twin's end above top - margin: all four sides are asked.
  w.set_islands({Island{20, 195, 0, 50, 195, 0, 1}});
  EXPECT_EQ(w.call(kRightTwin, {kFp, 1}), 0u);
  EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kRight, kBottom, kTop}));
}

TEST_F(IslandEndSearch, AnAimPointOnTheMarginLinePassesAndOneBeyondItFails) {
  // Right end at -185: aim point -190 = left + margin, which passes.
  w.set_islands({Island{-220, 0, 0, -185, 0, 0, 1}});
  EXPECT_EQ(w.call(kLeftTwin, {kFp, 1}), 1u);
  EXPECT_EQ(w.target()[0], -190.0f);
  // Right end at -185.5: the end passes, its aim point lies beyond the margin line.
  w.set_islands({Island{-220, 0, 0, -185.5f, 0, 0, 1}});
  EXPECT_EQ(w.call(kLeftTwin, {kFp, 1}), 0u);
  EXPECT_EQ(w.count(kSpecialLine), 1u);  // the aim point's probe ran before its margin test
  // The mirror on the right twin: left end at 185, aim 190 = right - margin.
  w.set_islands({Island{185, 0, 0, 220, 0, 0, 1}});
  EXPECT_EQ(w.call(kRightTwin, {kFp, 1}), 1u);
  EXPECT_EQ(w.target()[0], 190.0f);
}

// The fall prediction at its reachability bound: an end exactly at the
// predicted height plus the jump height is reachable, one ulp higher is not.
struct Prediction {
  const char* branch;
  f32 gravity, terminal, vertical_speed, air_speed, dx;
  f32 bound;     // predicted height + jump height (30), from y = 50
  u32 slot;      // frame offset of the root slot written, 0 for none
  f32 slot_value;
};

TEST_F(IslandEndSearch, FallPredictionBoundsReachability) {
  const Prediction cases[] = {
      // n = 200 > k = 16: y + dy k - 0.5 g sqrt(k) = 50 - 1.
      {"k < n", 0.5f, 100.0f, 0.0f, 1.0f, 16, 79.0f, 0x74, 4.0f},
      // n = 4 <= k = 10: y + dy n - 0.5 g sqrt(n) - tv (k - n) = 50 - 0.5 - 12.
      {"k >= n", 0.5f, 2.0f, 0.0f, 1.0f, 10, 67.5f, 0x70, 2.0f},
      // Already falling faster than terminal velocity: n < 1, straight line.
      {"n < 1", 0.1f, 2.0f, -3.0f, 1.0f, 10, 50.0f, 0, 0},
      // No gravity: n = 1000 and the k < n branch with g = 0.
      {"gravity below 1e-5", 0.0f, 2.0f, 0.0f, 1.0f, 9, 80.0f, 0x74, 3.0f},
      // A NaN gravity: n = fctiwz(NaN), the most negative word, so the
      // straight line: 50 - 10.
      {"NaN gravity", std::numeric_limits<f32>::quiet_NaN(), 2.0f, -1.0f, 1.0f, 10, 70.0f, 0, 0},
      // The same with a negative gravity of magnitude below the bound.
      {"k = 0 under a tiny negative gravity", -5e-6f, 2.0f, 0.0f, 1.0f, 0.5f, 80.0f, 0, 0},
  };
  for (const u32 twin : {kLeftTwin, kRightTwin})
    for (const Prediction& c : cases) {
      SCOPED_TRACE(c.branch);
      w.f.set_f32(kFp + 0x16C, c.gravity);
      w.f.set_f32(kFp + 0x170, c.terminal);
      w.f.set_f32(kFp + 0xCC, c.vertical_speed);
      w.f.set_f32(kFp + 0x17C, c.air_speed);
      for (const bool above : {false, true}) {
        const f32 py = above ? std::nextafter(c.bound, 1000.0f) : c.bound;
        w.floors = {{-1000, 1000, py, kFloorLine}};
        w.set_islands({end_at(twin, c.dx * side(twin), py)});
        EXPECT_EQ(w.call(twin, {kFp, 1}), above ? 0u : 1u) << (above ? "above" : "at") << " the bound";
        if (c.slot) {
          EXPECT_TRUE(w.stored_word(frame(twin) + c.slot, bits(c.slot_value)));
        }
        const u32 other = c.slot == 0x74 ? 0x70 : 0x74;
        for (const auto& e : w.last_log)
          if (c.slot == 0) {
            EXPECT_NE(e.addr, frame(twin) + 0x70);
            EXPECT_NE(e.addr, frame(twin) + 0x74);
          } else {
            EXPECT_NE(e.addr, frame(twin) + other);
          }
      }
    }
}

TEST_F(IslandEndSearch, ZeroAirSpeedMakesEveryEndUnreachableInModeOneOnly) {
  w.f.set_f32(kFp + 0x17C, 0.0f);
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    w.set_islands({end_at(twin, 20 * side(twin), 0)});
    EXPECT_EQ(w.call(twin, {kFp, 1}), 0u);
    EXPECT_EQ(w.count(kWaypoints), 0u);
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    EXPECT_EQ(w.call(twin, {kFp, 0}), 0u);
    EXPECT_EQ(w.target()[0], 25 * side(twin));
  }
}

// Each callee's sites in the order of the steps: the end's margin test, then
// mode 1's probe, margin test and target store, then mode 0's.
TEST_F(IslandEndSearch, EachModeCallsFromItsOwnSites) {
  // Planted 8 of each callee: Left 0, Right 8, ..., CheckFloor 40,
  // SpecialLine 48, Waypoints 56; the K-th site returns at (base + K) * 4 + 4.
  const auto at = [](u32 base, u32 k) { return (base + k) * 4 + 4; };
  for (const u32 twin : {kLeftTwin, kRightTwin}) {
    w.set_islands({end_at(twin, 20 * side(twin), 0)});
    w.call(twin, {kFp, 1});
    EXPECT_EQ(testing::return_offsets(w.f, twin, kLeft), (std::vector<u32>{at(0, 0), at(0, 1)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kCheckFloor), (std::vector<u32>{at(40, 0)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kSpecialLine), (std::vector<u32>{at(48, 0)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kWaypoints), (std::vector<u32>{at(56, 0)}));
    w.f.set_f32(kFp + 0x1AE4, 10000.0f);
    w.call(twin, {kFp, 0});
    EXPECT_EQ(testing::return_offsets(w.f, twin, kLeft), (std::vector<u32>{at(0, 0), at(0, 2)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kCheckFloor), (std::vector<u32>{at(40, 1)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kSpecialLine), (std::vector<u32>{at(48, 1)}));
    EXPECT_EQ(testing::return_offsets(w.f, twin, kWaypoints), (std::vector<u32>{at(56, 1)}));
  }
}

TEST_F(IslandEndSearch, TargetDistanceIsTheRootOfTheSquaredOffsets) {
  const struct {
    f32 fx, fy, tx, ty, d;
  } cases[] = {{0, 50, 3, 54, 5}, {-7, 2, -7, 2, 0}, {10, 10, -14, 3, 25}};
  for (const auto& c : cases) {
    w.fighter(kFp, c.fx, c.fy);
    w.f.set_f32(kFp + 0x1ADC, c.tx);
    w.f.set_f32(kFp + 0x1AE0, c.ty);
    w.call(kDistance, {kFp});
    EXPECT_FLOAT_EQ(w.single(kFp + 0x1AE4), c.d);
    EXPECT_TRUE(w.f.calls().empty());
  }
}

}  // namespace
}  // namespace cpu_island_end_search_test
