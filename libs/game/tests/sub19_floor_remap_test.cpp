// The floor query with joint remapping, its callees stood in: the start point
// carried along the lines of moving joints (what the remapping is given, the
// frame slots), the carried start in the intersections and the flat-line
// gate, and the signed distance that is measured from the caller's start
// along the carried direction.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 kFrame = testing::kStackTop - 288;
constexpr u32 kPos = RemapQueryFixture::kPos, kLine = RemapQueryFixture::kLine, kFlags = RemapQueryFixture::kFlags,
              kNormal = RemapQueryFixture::kNormal;

class FloorRemapFixture : public RemapQueryFixture {
 public:
  explicit FloorRemapFixture(u32 joint0_flags = 0x10400)
      : RemapQueryFixture({0x8004F400, 0x1, 0, 20, false}, joint0_flags) {}
};

TEST(FloorRemapQuery, MovingJointLinesCarryTheStart) {
  FloorRemapFixture f;
  f.query(5, 10, 5, -10);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  // Lines 0 and 1 of the moving joint only.
  const auto remaps = f.calls_to(mpRemap2d);
  ASSERT_EQ(remaps.size(), 2u);
  const f64 want[2][8] = {{-1, -2, 9, 0, 0, 0.5, 10, 2.5}, {11, -1, 19, -1, 12, 1.5, 20, 1.5}};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(remaps[i].lr, 0x8004F60Cu);
    EXPECT_EQ(remaps[i].sp, kFrame);
    EXPECT_EQ(remaps[i].arg(3), kFrame + 16);
    EXPECT_EQ(remaps[i].arg(4), kFrame + 20);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(remaps[i].farg(1 + k), want[i][k]) << "f" << 1 + k;
    EXPECT_EQ(f.remap_points[i], std::pair(std::bit_cast<u32>(5.0f), std::bit_cast<u32>(10.0f)));
  }
  // The carried start (5, 30) for the moving joint, (5, 10) for the still one.
  const auto general = f.calls_to(mpLineIntersection);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].lr, 0x8004F664u);
  EXPECT_EQ(general[0].arg(3), kFrame + 76);
  EXPECT_EQ(general[0].arg(4), kFrame + 72);
  const f64 want_general[2][8] = {{0, 0.5, 10, 2.5, 5, 30, 5, -10}, {30, 0.5, 40, 4.5, 5, 10, 5, -10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(general[i].farg(1 + k), want_general[i][k]) << i << " f" << 1 + k;
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].lr, 0x8004F758u);
  const f64 want_flat[2][7] = {{12, 1.5, 20, 5, 30, 5, -10}, {50, 1.5, 60, 5, 10, 5, -10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(flat[i].farg(1 + k), want_flat[i][k]) << i << " f" << 1 + k;
  // The frame keeps the last line's start and the remapped point.
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 16), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 20), 10.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 8), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 12), 10.0f);
  EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x8004F850u);
}

TEST(FloorRemapQuery, FlatGateComparesTheCarriedStart) {
  // Rising from y 10 to 20: the carried start (y 30) still lets the moving
  // joint's flat line through; the still joint's flat line is passed over.
  FloorRemapFixture f;
  f.query(5, 10, 5, 20);
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].farg(1), 12.0);
}

TEST(FloorRemapQuery, StillJointsAreNotRemapped) {
  for (u32 flags : {0x10000u, 0x1E8FFu}) {
    SCOPED_TRACE(flags);
    FloorRemapFixture f(flags);
    f.set_u32(kFrame + 8, 0x5A5A5A5A);
    f.query(5, 10, 5, -10);
    EXPECT_TRUE(f.calls_to(mpRemap2d).empty());
    EXPECT_EQ(f.calls_to(mpLineIntersection)[0].farg(6), 10.0);
    EXPECT_EQ(rt::read32(f.cpu(), kFrame + 8), 0x5A5A5A5Au);
  }
}

TEST(FloorRemapQuery, SignedDistanceChoosesTheHit) {
  struct Case {
    const char* name;
    u32 joint0_flags;
    std::map<f32, std::pair<f32, f32>> hits;
    u32 line;
  };
  // From (5, 10) down to (5, -10).
  const Case cases[] = {
      {"the hit farthest behind the start wins", 0x10000, {{0, {5, 12}}, {12, {5, 15}}, {30, {5, 4}}}, 1},
      {"behind beats ahead however near", 0x10000, {{0, {5, 9}}, {30, {5, 10.5f}}}, 2},
      {"ahead: the nearest", 0x10000, {{0, {5, 4}}, {30, {5, 9}}}, 2},
      {"equal distances keep the first", 0x10000, {{0, {5, 6}}, {30, {5, 6}}}, 0},
      // Carried 20 up, the moving joint's direction runs from y 30: the hit
      // at y 12 lies behind that start, but its distance is measured from
      // the caller's start (5, 10): -4, which beats the still joint's 36.
      {"distance from the caller's start, direction from the carried one", 0x10400, {{0, {5, 12}}, {30, {5, 4}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorRemapFixture f(c.joint0_flags);
    f.hits = c.hits;
    f.query(5, 10, 5, -10);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kLine), c.line);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0101u * (c.line + 1));
    const f32 ax[] = {0, 12, 30, 50};
    EXPECT_EQ(get_f32(f.cpu(), kPos), c.hits.at(ax[c.line]).first);
    EXPECT_EQ(get_f32(f.cpu(), kPos + 4), c.hits.at(ax[c.line]).second);
    EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0x80000000u);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
