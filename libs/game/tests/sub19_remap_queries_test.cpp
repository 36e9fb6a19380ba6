// What the floor and ceiling queries with joint remapping share, checked on
// both with mirrored heights (the floor's segment runs down, the ceiling's
// up): the flat-line gate on the carried start, joints that do not move, and
// the signed distance that picks the hit.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

struct Twin {
  const char* name;
  RemapQuery query;
  f32 s;      // 1 for the floor, -1 for the ceiling: heights are s times the floor's
  u32 frame;  // the guest frame's r1
};
const Twin kTwins[] = {
    {"floor", {0x8004F400, 0x1, 0, 20, false}, 1, testing::kStackTop - 288},
    {"ceiling", {0x8004FC2C, 0x2, 1, -20, true}, -1, testing::kStackTop - 240},
};

TEST(RemapQueries, FlatGateComparesTheCarriedStart) {
  // Moving away from the lines' side: the carried start (20 beyond) still
  // lets the moving joint's flat line through; the still joint's is passed
  // over.
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    RemapQueryFixture f(t.query, 0x10400);
    f.query(5, 10 * t.s, 5, 20 * t.s);
    const auto flat = f.calls_to(mpLineIntersectionH);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].farg(1), 12.0);
  }
}

TEST(RemapQueries, StillJointsAreNotRemapped) {
  for (const Twin& t : kTwins) {
    for (u32 flags : {0x10000u, 0x1E8FFu}) {
      SCOPED_TRACE(t.name);
      SCOPED_TRACE(flags);
      RemapQueryFixture f(t.query, flags);
      f.set_u32(t.frame + 8, 0x5A5A5A5A);
      f.query(5, 10 * t.s, 5, -10 * t.s);
      EXPECT_TRUE(f.calls_to(mpRemap2d).empty());
      EXPECT_EQ(f.calls_to(mpLineIntersection)[0].farg(6), 10.0 * t.s);
      EXPECT_EQ(rt::read32(f.cpu(), t.frame + 8), 0x5A5A5A5Au);
    }
  }
}

TEST(RemapQueries, SignedDistanceChoosesTheHit) {
  struct Case {
    const char* name;
    u32 joint0_flags;
    std::map<f32, f32> hit_y;  // at x 5, by the line's A x, for the floor
    u32 line;
  };
  // From (5, 10) towards (5, -10), for the floor.
  const Case cases[] = {
      {"the hit farthest behind the start wins", 0x10000, {{0, 12}, {12, 15}, {30, 4}}, 1},
      {"behind beats ahead however near", 0x10000, {{0, 9}, {30, 10.5f}}, 2},
      {"ahead: the nearest", 0x10000, {{0, 4}, {30, 9}}, 2},
      {"equal distances keep the first", 0x10000, {{0, 6}, {30, 6}}, 0},
      // Carried 20 beyond the start, the moving joint's direction runs from
      // y 30: its hit at y 12 lies behind the caller's start (5, 10) along
      // it, -4, which beats the still joint's 36 (measured from the carried
      // start it would be 324).
      {"distance from the caller's start, direction from the carried one", 0x10400, {{0, 12}, {30, 4}}, 0},
  };
  for (const Twin& t : kTwins) {
    for (const Case& c : cases) {
      SCOPED_TRACE(t.name);
      SCOPED_TRACE(c.name);
      RemapQueryFixture f(t.query, c.joint0_flags);
      for (const auto& [ax, y] : c.hit_y) f.hits[ax] = {5, y * t.s};
      f.query(5, 10 * t.s, 5, -10 * t.s);
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      EXPECT_EQ(rt::read32(f.cpu(), RemapQueryFixture::kLine), c.line);
      EXPECT_EQ(rt::read32(f.cpu(), RemapQueryFixture::kFlags), 0x0101u * (c.line + 1));
      const f32 ax[] = {0, 12, 30, 50};
      EXPECT_EQ(get_f32(f.cpu(), RemapQueryFixture::kPos), 5.0f);
      EXPECT_EQ(get_f32(f.cpu(), RemapQueryFixture::kPos + 4), c.hit_y.at(ax[c.line]) * t.s);
      EXPECT_EQ(rt::read32(f.cpu(), RemapQueryFixture::kPos + 8), 0x80000000u);
      if (c.line == 1) {
        // A flat line's fixed normal.
        EXPECT_EQ(rt::read32(f.cpu(), RemapQueryFixture::kNormal), 0x80000000u);
        EXPECT_EQ(get_f32(f.cpu(), RemapQueryFixture::kNormal + 4), 0.75f);
        EXPECT_EQ(rt::read32(f.cpu(), RemapQueryFixture::kNormal + 8), 0x80000000u);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
