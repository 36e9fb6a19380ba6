// The ceiling query with joint remapping, its callees stood in: the end
// points asked of the line, the start point carried along the lines of moving
// joints (what the remapping is given, the frame slots), the carried start in
// the intersections and the flat-line gate, and the signed distance that is
// measured from the caller's start along the carried direction.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 kFrame = testing::kStackTop - 240;
constexpr u32 kPos = RemapQueryFixture::kPos, kLine = RemapQueryFixture::kLine, kFlags = RemapQueryFixture::kFlags,
              kNormal = RemapQueryFixture::kNormal;

class CeilingRemapFixture : public RemapQueryFixture {
 public:
  explicit CeilingRemapFixture(u32 joint0_flags = 0x10400)
      : RemapQueryFixture({0x8004FC2C, 0x2, 1, -20, true}, joint0_flags) {}
};

TEST(CeilingRemapQuery, MovingJointLinesCarryTheStart) {
  CeilingRemapFixture f;
  f.query(5, -10, 5, 10);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  const auto ends = f.calls_to(mpLib_8004ED5C);
  ASSERT_EQ(ends.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ends[i].lr, 0x8004FD78u);
    EXPECT_EQ(ends[i].arg(3), i);
    EXPECT_EQ(ends[i].arg(4), kFrame + 68);
    EXPECT_EQ(ends[i].arg(5), kFrame + 64);
    EXPECT_EQ(ends[i].arg(6), kFrame + 60);
    EXPECT_EQ(ends[i].arg(7), kFrame + 56);
  }
  // Lines 0 and 1 of the moving joint only.
  const auto remaps = f.calls_to(mpRemap2d);
  ASSERT_EQ(remaps.size(), 2u);
  const f64 want[2][8] = {{-1, -2, 9, 0, 0, 0, 10, 2}, {11, -1, 19, -1, 12, 1, 20, 1}};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(remaps[i].lr, 0x8004FDD8u);
    EXPECT_EQ(remaps[i].sp, kFrame);
    EXPECT_EQ(remaps[i].arg(3), kFrame + 16);
    EXPECT_EQ(remaps[i].arg(4), kFrame + 20);
    EXPECT_EQ(remaps[i].arg(5), addr::kVtx + 24 * 2 * i);
    EXPECT_EQ(remaps[i].arg(6), addr::kVtx);
    EXPECT_EQ(remaps[i].arg(7), f.line_desc(i));
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(remaps[i].farg(1 + k), want[i][k]) << "f" << 1 + k;
    EXPECT_EQ(f.remap_points[i], std::pair(std::bit_cast<u32>(5.0f), std::bit_cast<u32>(-10.0f)));
  }
  // The carried start (5, -30) for the moving joint, (5, -10) for the still one.
  const auto general = f.calls_to(mpLineIntersection);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].lr, 0x8004FE30u);
  EXPECT_EQ(general[0].arg(3), kFrame + 88);
  EXPECT_EQ(general[0].arg(4), kFrame + 84);
  const f64 want_general[2][8] = {{0, 0, 10, 2, 5, -30, 5, 10}, {30, 0, 40, 4, 5, -10, 5, 10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(general[i].farg(1 + k), want_general[i][k]) << i << " f" << 1 + k;
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].lr, 0x8004FF30u);
  EXPECT_EQ(flat[0].arg(3), kFrame + 88);
  EXPECT_EQ(flat[0].arg(4), kFrame + 84);
  const f64 want_flat[2][7] = {{12, 1, 20, 5, -30, 5, 10}, {50, 1, 60, 5, -10, 5, 10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(flat[i].farg(1 + k), want_flat[i][k]) << i << " f" << 1 + k;
  // The frame keeps the last line's start and the remapped point.
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 16), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 20), -10.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 8), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 12), -10.0f);
  EXPECT_EQ(f.calls_to(mpCheckedBounding)[0].lr, 0x8004FCA0u);
  EXPECT_EQ(f.calls_to(mpBoundingCheck2)[0].lr, 0x8004FCBCu);
  EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x80050028u);
}

TEST(CeilingRemapQuery, FlatGateComparesTheCarriedStart) {
  // Falling from y -10 to -20: the carried start (y -30) still lets the
  // moving joint's flat line through; the still joint's flat line is passed
  // over.
  CeilingRemapFixture f;
  f.query(5, -10, 5, -20);
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].farg(1), 12.0);
}

TEST(CeilingRemapQuery, StillJointsAreNotRemapped) {
  for (u32 flags : {0x10000u, 0x1E8FFu}) {
    SCOPED_TRACE(flags);
    CeilingRemapFixture f(flags);
    f.set_u32(kFrame + 8, 0x5A5A5A5A);
    f.query(5, -10, 5, 10);
    EXPECT_TRUE(f.calls_to(mpRemap2d).empty());
    EXPECT_EQ(f.calls_to(mpLineIntersection)[0].farg(6), -10.0);
    EXPECT_EQ(rt::read32(f.cpu(), kFrame + 8), 0x5A5A5A5Au);
  }
}

TEST(CeilingRemapQuery, SignedDistanceChoosesTheHit) {
  struct Case {
    const char* name;
    u32 joint0_flags;
    std::map<f32, std::pair<f32, f32>> hits;
    u32 line;
  };
  // From (5, -10) up to (5, 10).
  const Case cases[] = {
      {"the hit farthest behind the start wins", 0x10000, {{0, {5, -12}}, {12, {5, -15}}, {30, {5, -4}}}, 1},
      {"behind beats ahead however near", 0x10000, {{0, {5, -9}}, {30, {5, -10.5f}}}, 2},
      {"ahead: the nearest", 0x10000, {{0, {5, -4}}, {30, {5, -9}}}, 2},
      {"equal distances keep the first", 0x10000, {{0, {5, -6}}, {30, {5, -6}}}, 0},
      // Carried 20 down, the moving joint's direction runs from y -30; the
      // distance of its hit at y -8 is measured from the caller's start
      // (5, -10): 4, which beats the still joint's 36 (from the carried
      // start it would be 484).
      {"distance from the caller's start, direction from the carried one", 0x10400, {{0, {5, -8}}, {30, {5, -4}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CeilingRemapFixture f(c.joint0_flags);
    f.hits = c.hits;
    f.query(5, -10, 5, 10);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kLine), c.line);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0101u * (c.line + 1));
    const f32 ax[] = {0, 12, 30, 50};
    EXPECT_EQ(get_f32(f.cpu(), kPos), c.hits.at(ax[c.line]).first);
    EXPECT_EQ(get_f32(f.cpu(), kPos + 4), c.hits.at(ax[c.line]).second);
    EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0x80000000u);
    if (c.line == 1) {
      // A flat ceiling's fixed normal.
      EXPECT_EQ(rt::read32(f.cpu(), kNormal), 0x80000000u);
      EXPECT_EQ(get_f32(f.cpu(), kNormal + 4), 0.75f);
      EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0x80000000u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
