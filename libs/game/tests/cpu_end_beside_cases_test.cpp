// The nearest island end beside a fighter: which ends face it across open
// space, the margin test that the right end alone decides, ties, a NaN
// distance, and the point written 5 units inside the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cpu_stage_world.h"

namespace korv::game::cpu_end_beside_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kEndBeside = 0x800A4768;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct EndBeside : ::testing::Test {
  StageWorld w;
  EndBeside() {
    w.plant(kEndBeside, kZones, 4);
    w.fighter(kTg, 0, 0);
    w.f.set_f32(kOut, 111.0f);
    w.f.set_f32(kOut + 4, 222.0f);
    w.f.set_f32(kOut + 8, 333.0f);
  }
  std::array<f32, 3> untouched() const { return {111, 222, 333}; }
  // The first margin test of an island asks each zone from its site 0, the
  // second from its site 1 (four sites of each zone planted, zone by zone).
  void expect_margin_sites(u32 first_test_calls) {
    const auto calls = w.f.calls();
    for (u32 k = 0; k < calls.size(); ++k) {
      const u32 zone = u32(std::find(kZones.begin(), kZones.end(), calls[k].target) - kZones.begin());
      ASSERT_LT(zone, kZones.size());
      const u32 n = k < first_test_calls ? 0 : 1;
      EXPECT_EQ(calls[k].lr, kEndBeside + 4 * (4 * zone + n) + 4) << "call " << k;
    }
  }
};

TEST_F(EndBeside, AnEmptyListCallsNothingAndLeavesTheOutput) {
  EXPECT_EQ(w.call(kEndBeside, {kTg, kOut}), 0u);
  EXPECT_TRUE(w.f.calls().empty());
  EXPECT_EQ(w.vec(kOut), untouched());
}

struct Case {
  const char* what;
  std::vector<Island> islands;
  std::array<f32, 3> out;  // untouched when {111, 222, 333}
};

TEST_F(EndBeside, ChoosesTheNearestFacingEnd) {
  const Case cases[] = {
      {"right end of an island to the left, its z kept",
       {{-60, 4, 1, -20, 3, 7.5f}}, {-25, 3, 7.5f}},
      {"left end of an island to the right", {{30, -2, 2.5f, 80, 0, 0}}, {35, -2, 2.5f}},
      {"the nearer of two islands", {{-90, 0, 0, -50, 0, 0}, {20, 0, 0, 60, 0, 0}}, {25, 0, 0}},
      {"an island under the fighter gives nothing", {{-30, 0, 0, 30, 0, 0}}, {111, 222, 333}},
      {"an end level with the fighter is not beside it", {{-30, 0, 0, 0, 5, 0}, {0, 5, 0, 30, 0, 0}},
       {111, 222, 333}},
      {"a tie keeps the earlier island", {{-40, 0, 0, -20, 0, 0}, {20, 0, 0, 40, 0, 0}}, {-25, 0, 0}},
      {"a tie keeps the right end before the left end of one island", {{20, 0, 0, -20, 0, 0}}, {-25, 0, 0}},
      // The distances are to the ends (10 and 10), not to the inset points
      // (15 and about 14.3): the earlier end stays.
      {"distance to the end, not to the inset point", {{-40, 0, 0, -10, 0, 0}, {8, 6, 0, 40, 6, 0}}, {-15, 0, 0}},
      {"a right end outside the margins drops the whole island", {{40, 0, 0, -195, 0, 0}}, {111, 222, 333}},
      {"a left end outside the margins can still be taken", {{30, 195, 1, 60, 0, 0}}, {35, 195, 1}},
      {"an island shorter than 10 gives a point past its middle", {{-28, 0, 0, -22, 0, 0}}, {-27, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_f32(kOut, 111.0f);
    w.f.set_f32(kOut + 4, 222.0f);
    w.f.set_f32(kOut + 8, 333.0f);
    w.set_islands(c.islands);
    EXPECT_EQ(w.call(kEndBeside, {kTg, kOut}), 0u);
    EXPECT_EQ(w.vec(kOut), c.out);
  }
}

TEST_F(EndBeside, TheOutputIsWrittenXThenYThenZ) {
  w.set_islands({{-60, 4, 1, -20, 3, 7.5f}});
  w.call(kEndBeside, {kTg, kOut});
  const auto stores = testing::store_texts(w.last_log);
  std::vector<std::string> to_out;
  for (const auto& s : stores)
    if (s.rfind("80920", 0) == 0) to_out.push_back(s);
  ASSERT_EQ(to_out.size(), 3u);
  EXPECT_EQ(to_out[0].substr(0, 8), "80920000");
  EXPECT_EQ(to_out[1].substr(0, 8), "80920004");
  EXPECT_EQ(to_out[2].substr(0, 8), "80920008");
}

TEST_F(EndBeside, TheMarginTestRunsTwiceOnTheRightEndStoppingAtItsFirstFailure) {
  // Right end left of left + margin: the left blast zone alone, twice.
  w.set_islands({{40, 0, 0, -195, 0, 0}});
  w.call(kEndBeside, {kTg, kOut});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kLeft}));
  expect_margin_sites(1);
  // Right end below bottom + margin: three sides, twice.
  w.set_islands({{40, 0, 0, -20, -145, 0}});
  w.call(kEndBeside, {kTg, kOut});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kRight, kBottom, kLeft, kRight, kBottom}));
  expect_margin_sites(3);
  EXPECT_EQ(w.vec(kOut), untouched());
  // Inside: all four sides, twice, and only then the left end.
  w.set_islands({{40, 0, 0, -20, 0, 0}});
  w.call(kEndBeside, {kTg, kOut});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kLeft, kRight, kBottom, kTop, kLeft, kRight, kBottom, kTop}));
  expect_margin_sites(4);
}

TEST_F(EndBeside, ItsOwnMarginsDecide) {
  w.f.set_f32(kTg + 0x1FFC, 50.0f);
  w.set_islands({{-300, 0, 0, -160, 0, 0}});  // inside a margin of 10, not of 50
  w.call(kEndBeside, {kTg, kOut});
  EXPECT_EQ(w.vec(kOut), untouched());
  w.f.set_f32(kTg + 0x1FFC, 10.0f);
  w.call(kEndBeside, {kTg, kOut});
  EXPECT_EQ(w.vec(kOut)[0], -165.0f);
}

TEST_F(EndBeside, AFirstNaNDistanceIsKeptAgainstLaterEnds) {
  w.set_islands({{-80, kNaN, 0, -60, kNaN, 0}, {-40, 0, 0, -20, 0, 0}});
  w.call(kEndBeside, {kTg, kOut});
  const auto out = w.vec(kOut);
  EXPECT_EQ(out[0], -65.0f);
  EXPECT_TRUE(std::isnan(out[1]));
}

}  // namespace
}  // namespace cpu_end_beside_cases_test
