// The wall end points crossing a moving segment, left and right twins, their
// callees stood in:
// each end point's previous position carried with the segment, the movement
// gate, the vertex path handed to the intersection, the signed distance that
// picks the line, the bounding bracket over the four corners.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpBoundingCheck3 = 0x800589D0;
constexpr u32 kOutLine = 0x80680010;
constexpr u32 kFrame = testing::kStackTop - 272;

struct Twin {
  const char* name;
  u32 function, kind, range_slot;
};
const Twin kTwins[] = {
    {"left wall", 0x800515A0, 0x8, 3},
    {"right wall", 0x800511A4, 0x4, 2},
};

// Joint 0: walls 0 (vertices 0, 1) and 1 (vertices 2, 3) of the twin's kind,
// a wall 2 of the other kind in the mixed range. The segment moves from x 0 to x 1 and the remapping
// carries a point along by +1 in x. Vertex 0 moves from (8, 0) to (10, 0),
// vertex 1 stays (carried exactly onto its position), vertex 2 moves from
// (18.5, 0) to (20, 0), vertex 3 stays. Intersections hit where `hits` says
// (by the x the vertex's path ends at), else miss.
class EndPointFixture : public StageFixture {
 public:
  std::map<f32, std::pair<f32, f32>> hits;
  u32 checked = 0;

  explicit EndPointFixture(const Twin& t) : function_(t.function) {
    set_line_count(3);
    const f32 cur[][2] = {{10, 0}, {10, 5}, {20, 0}, {20, 5}, {30, 0}, {30, 5}};
    const f32 prev[][2] = {{8, 0}, {9, 5}, {18.5f, 0}, {19, 5}, {28, 0}, {28, 5}};
    for (u32 v = 0; v < 6; ++v) {
      vertex(v, cur[v][0], cur[v][1]);
      set_f32(addr::kVtx + 24 * v + 16, prev[v][0]);
      set_f32(addr::kVtx + 24 * v + 20, prev[v][1]);
    }
    const u32 other = t.kind ^ 0xC;
    line(0, {0, 1, -1, -1, -1, -1, u16(t.kind), 0, 0x10000 | t.kind});
    line(1, {2, 3, -1, -1, -1, -1, u16(t.kind), 0, 0x10000 | t.kind});
    line(2, {4, 5, -1, -1, -1, -1, u16(other), 0, 0x10000 | other});
    std::array<std::pair<i16, i16>, 5> ranges{};
    ranges[t.range_slot] = {0, 2};
    ranges[4] = {2, 1};
    joint(0, 0, ranges);
    set_u32(addr::jointListStart, addr::kJoints);
    set_u32(addr::jointListEnd, addr::kJoints);
    plant(t.function, {mpCheckedBounding, mpBoundingCheck3, mpRemap2d, mpLineIntersection, mpRemap2d,
                       mpLineIntersection, mpUncheckBounding});
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck3);
    stub(mpUncheckBounding);
    stub(mpRemap2d, [](rt::Cpu& c) {
      put_f32(c, c.regs.gpr[3], get_f32(c, c.regs.gpr[1] + 8) + 1);
      put_f32(c, c.regs.gpr[4], get_f32(c, c.regs.gpr[1] + 12));
    });
    stub(mpLineIntersection, intersection_stand_in(hits, 7));
  }

  static constexpr f32 kSegment[8] = {0, -5, 0, 5, 1, -5, 1, 5};
  mem::WriteLog query(u32 out_line = kOutLine, u32 skip = 0xFFFFFFFF, u32 only = 0xFFFFFFFF) {
    auto& r = cpu().regs;
    r.gpr[3] = out_line;
    r.gpr[4] = skip;
    r.gpr[5] = only;
    for (u32 k = 0; k < 8; ++k) r.fpr[1 + k] = {f64(kSegment[k]), f64(kSegment[k])};
    return call(function_);
  }

 private:
  u32 function_;
};

TEST(WallEndPoints, CarriedEndPointsAndTheirPaths) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.name);
    EndPointFixture f(t);
    f.hits = {{10, {9.5f, 0}}, {20, {19, 0}}};
    f.set_u32(kOutLine, 0xAAAAAAAA);
    f.query();
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // Vertex 0 at d 2.25, vertex 2 at d 0.25: line 1.
    EXPECT_EQ(rt::read32(f.cpu(), kOutLine), 1u);
    // The four end points of the two left walls, in order; not the right wall's.
    const auto remaps = f.calls_to(mpRemap2d);
    ASSERT_EQ(remaps.size(), 4u);
    for (const auto& r : remaps) {
      EXPECT_EQ(r.sp, kFrame);
      EXPECT_EQ(r.arg(3), kFrame + 56);
      EXPECT_EQ(r.arg(4), kFrame + 52);
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(r.farg(1 + k), EndPointFixture::kSegment[k]);
    }
    EXPECT_EQ(get_f32(f.cpu(), kFrame + 8), 19.0f);  // the last vertex's previous x
    EXPECT_EQ(get_f32(f.cpu(), kFrame + 12), 5.0f);
    // Only the vertices that moved against the segment reach the intersection.
    const auto crossings = f.calls_to(mpLineIntersection);
    ASSERT_EQ(crossings.size(), 2u);
    const f64 want[2][8] = {{1, -5, 1, 5, 9, 0, 10, 0}, {1, -5, 1, 5, 19.5, 0, 20, 0}};
    for (u32 i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(crossings[i].arg(3), kFrame + 64);
      EXPECT_EQ(crossings[i].arg(4), kFrame + 60);
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(crossings[i].farg(1 + k), want[i][k]) << "f" << 1 + k;
    }
    const auto box = f.calls_to(mpBoundingCheck3);
    ASSERT_EQ(box.size(), 1u);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(box[0].farg(1 + k), EndPointFixture::kSegment[k]);
    EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), 1u);
  }
}

TEST(WallEndPoints, SignedDistanceAndOutputs) {
  struct Case {
    const char* name;
    std::map<f32, std::pair<f32, f32>> hits;
    u32 checked, out_line;
    u32 found, line;
  };
  const Case cases[] = {
      // Vertex 0's crossing lies 4 behind its previous position: -16 beats
      // vertex 2's 0.25.
      {"behind wins however far", {{10, {4, 0}}, {20, {19, 0}}}, 0, kOutLine, 1, 0},
      {"among those behind, the farthest", {{10, {7, 0}}, {20, {16.5f, 0}}}, 0, kOutLine, 1, 1},
      {"equal distances keep the first", {{10, {9, 0}}, {20, {19.5f, 0}}}, 0, kOutLine, 1, 0},
      {"no crossing", {}, 0, kOutLine, 0, 0},
      {"no output wanted", {{10, {9, 0}}}, 0, 0, 1, 0},
      {"a check in force", {{20, {19, 0}}}, 1, kOutLine, 1, 1},
  };
  for (const Twin& t : kTwins) {
    for (const Case& c : cases) {
      SCOPED_TRACE(t.name);
      SCOPED_TRACE(c.name);
      EndPointFixture f(t);
      f.hits = c.hits;
      f.checked = c.checked;
      const mem::WriteLog log = f.query(c.out_line);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.found);
      bool wrote = false;
      for (const std::string& s : testing::store_texts(log)) wrote |= s.rfind("80680010", 0) == 0;
      EXPECT_EQ(wrote, c.found && c.out_line);
      if (wrote) {
        EXPECT_EQ(rt::read32(f.cpu(), kOutLine), c.line);
      }
      EXPECT_EQ(f.calls_to(mpBoundingCheck3).size(), c.checked ? 0u : 1u);
      EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), c.checked ? 0u : 1u);
    }
  }
}

TEST(WallEndPoints, JointFiltersAndRangeCounts) {
  struct Case {
    const char* name;
    u32 skip, only;
    u16 mixed_count;
    u32 want_found;
  };
  const Case cases[] = {
      {"no filter", 0xFFFFFFFF, 0xFFFFFFFF, 1, 1},
      {"joint 0 named", 0xFFFFFFFF, 0, 1, 1},
      {"another joint named", 0xFFFFFFFF, 3, 1, 0},
      {"joint 0 left out, even when named", 0, 0, 1, 0},
  };
  for (const Twin& t : kTwins) {
    for (const Case& c : cases) {
      SCOPED_TRACE(t.name);
      SCOPED_TRACE(c.name);
      EndPointFixture f(t);
      f.hits = {{10, {9, 0}}};
      f.query(kOutLine, c.skip, c.only);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.want_found);
      EXPECT_EQ(f.calls_to(mpRemap2d).size(), c.want_found ? 4u : 0u);
    }
    // A mixed count of -1 as 16 bits still has its first line looked at: made
    // of the twin's kind, its two end points are carried too.
    EndPointFixture f(t);
    f.set_u32(f.line_flags_at(2), 0x10000 | t.kind);
    f.set_u16(addr::kJointDescs + 0x12, 0xFFFF);
    f.query();
    EXPECT_EQ(f.calls_to(mpRemap2d).size(), 6u);
  }
}

TEST(WallEndPoints, RanksAtTheLimitsOfTheStartValue) {
  // Vertex 0's path from (9, 0) to (10, 0) crosses at x: the rank is
  // (x - 8)^2 from its previous position (8, 0), negative behind it.
  struct Case {
    const char* name;
    f32 x;
    u32 want_found;
  };
  const f32 inf = std::numeric_limits<f32>::infinity();
  const Case cases[] = {
      {"+infinity is not below the start value", inf, 0},
      {"-infinity is", -inf, 1},
      {"a NaN never is", std::numeric_limits<f32>::quiet_NaN(), 0},
      {"on the previous position: 0 counts", 8, 1},
  };
  for (const Twin& t : kTwins) {
    for (const Case& c : cases) {
      SCOPED_TRACE(t.name);
      SCOPED_TRACE(c.name);
      EndPointFixture f(t);
      f.hits = {{10, {c.x, 0}}};
      f.query();
      EXPECT_EQ(f.cpu().regs.gpr[3], c.want_found);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
