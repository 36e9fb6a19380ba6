// The left- and right-wall queries in lockstep with their guest code, in
// both floating-point modes, over generated stages: sloped, vertical and
// near-vertical walls, lines of other kinds, disabled and empty lines, joints
// left out, marked or named, mixed ranges of every count, NaN vertices, and
// outputs left out. The callees are stand-ins that log their arguments and
// return address to guest memory and answer from guest state alone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sub12_bench.h"
#include "sub19_walls_lockstep.h"

const korv::testing::GuestCode& guest_code_sub19_walls();

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpCheckLeftWall = 0x800501CC, mpCheckRightWall = 0x800509B8;

TEST(WallQueryLockstep, GeneratedStages) {
  for (u32 function : {mpCheckLeftWall, mpCheckRightWall}) {
    for (u32 seed = 1; seed <= 48; ++seed) {
      SCOPED_TRACE(function == mpCheckLeftWall ? "left wall" : "right wall");
      SCOPED_TRACE(seed);
      const WallStage stage = generate_wall_stage(seed);
      sub12::check_both_modes(
          [] {
            return std::make_unique<sub12::Bench>(guest_code_sub19_walls(),
                                                  std::vector<std::string_view>{"vantor/mp/mplib"});
          },
          function, [&](sub12::Bench& b) { place_wall_stage(b, stage); });
    }
  }
}

TEST(WallQueryLockstep, EdgesOfTheVerticalCase) {
  struct Case {
    const char* name;
    f32 ax, bx;  // of the one wall, from y 10 to y -10
    f32 x0, x1;  // of the segment at y 1 to y -1
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {"extent equal to the bound: vertical", 5, 5.25f, 0, 10},
      {"extent equal to the bound, leftwards", 5, 5.25f, 10, 0},
      {"just above: sloped", 5, 5.2500005f, 10, 0},
      {"negative extent", 5.5f, 5, 0, 10},
      {"a NaN vertex", nan, 5, 0, 10},
      {"a NaN start", 5, 5, nan, 10},
      {"a standing segment", 5, 5, 5, 5},
  };
  for (u32 function : {mpCheckLeftWall, mpCheckRightWall}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(function == mpCheckLeftWall ? "left wall" : "right wall");
      SCOPED_TRACE(c.name);
      WallStage stage = one_wall_stage(c.ax, c.bx, function == mpCheckLeftWall ? 0x10008 : 0x10004);
      stage.segment = {c.x0, 1, c.x1, -1};
      sub12::check_both_modes(
          [] {
            return std::make_unique<sub12::Bench>(guest_code_sub19_walls(),
                                                  std::vector<std::string_view>{"vantor/mp/mplib"});
          },
          function, [&](sub12::Bench& b) { place_wall_stage(b, stage); },
          [&](sub12::Bench& b) {
            // The oracle itself reached the intersection where it should.
            bool asked = false;
            for (const auto& call : b.log()) asked |= call.target == 0x8004E97C || call.target == 0x80050068;
            const bool nan_case = std::isnan(c.ax) || std::isnan(c.x0);
            if (!nan_case && c.x0 != c.x1) {
              const bool towards = function == mpCheckLeftWall ? c.x0 <= c.x1 : c.x0 >= c.x1;
              const bool vertical = std::fabs(c.ax - c.bx) <= 0.25f;
              EXPECT_EQ(asked, !vertical || towards);
            }
          });
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
