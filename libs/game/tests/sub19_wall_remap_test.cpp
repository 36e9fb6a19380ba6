// The remapped wall queries, right and left: the start carried along the
// lines of a moved joint, the near-vertical branch and its guard, the signed
// distance from the caller's start that ranks the crossings, the outputs of
// the last accepted crossing, the joint filters and the bounding bracket.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLineIntersectionV = 0x80050068;
constexpr u32 kFrame = testing::kStackTop - 248;
constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;

struct Wall {
  const char* name;
  u32 function, kind, range_slot;
  f32 from, to;  // the x the segment runs from and to, at y 5: towards the wall's face
  u32 nx_at;     // the near-vertical normal's x
  f32 nx;
};
const Wall kWalls[] = {
    {"right wall", 0x80050D68, 0x4, 2, 50, 0, 0x804D807C, 0.625f},
    {"left wall", 0x8005057C, 0x8, 3, 0, 50, 0x804D8080, -0.375f},
};

// Joint 0 (moved unless told otherwise): walls 0 (vertical, 10,10 -> 10,0)
// and 1 (20,10 -> 24,0). Joint 1 (still): wall 2 (30,10 -> 34,0) and, in its
// mixed range, wall 3 (40,10 -> 44,0). Every vertex was one to the left the
// frame before. The intersection stand-ins hit where `hits` says, by the
// line's first x; the remapping stand-in carries the start up by 1.
class WallRemapFixture : public StageFixture {
 public:
  std::map<f32, std::pair<f32, f32>> hits;
  std::vector<std::pair<f32, f32>> remap_words;  // the stack words the remapping saw
  u32 checked = 0;
  const Wall& wall;
  f32 from, to;

  WallRemapFixture(const Wall& w, u32 joint0_flags) : wall(w), from(w.from), to(w.to) {
    set_line_count(4);
    const f32 xy[][2] = {{10, 10}, {10, 0}, {20, 10}, {24, 0}, {30, 10}, {34, 0}, {40, 10}, {44, 0}};
    for (u32 v = 0; v < 8; ++v) {
      vertex(v, xy[v][0], xy[v][1]);
      set_f32(addr::kVtx + 24 * v + 16, xy[v][0] - 1);
    }
    for (u32 l = 0; l < 4; ++l)
      line(l, {u16(2 * l), u16(2 * l + 1), -1, -1, -1, -1, 0, u16(0x8100 + l), 0x10000 | w.kind});
    std::array<std::pair<i16, i16>, 5> first{}, second{};
    first[w.range_slot] = {0, 2};
    second[w.range_slot] = {2, 1};
    second[4] = {3, 1};
    joint(0, addr::kJoints + 52, first);
    joint(1, 0, second);
    set_u32(addr::kJoints + 8, joint0_flags);
    set_u32(addr::jointListStart, addr::kJoints);
    set_f32(0x804D8018, 1.0e6f);  // the starting best
    set_f32(0x804D8050, -0.0f);   // the zero
    set_f32(0x804D807C, 0.625f);
    set_f32(0x804D8080, -0.375f);
    set_f64(0x804D8030, 0.5);  // the near-vertical bound
    plant(w.function, {mpCheckedBounding, mpBoundingCheck2, mpRemap2d, mpLineIntersection, mpLineIntersectionV,
                       addr::PSVECNormalize, mpUncheckBounding});
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
    stub(mpRemap2d, [this](rt::Cpu& c) {
      const f32 x = get_f32(c, c.regs.gpr[1] + 8), y = get_f32(c, c.regs.gpr[1] + 12);
      remap_words.emplace_back(x, y);
      put_f32(c, c.regs.gpr[3], x);
      put_f32(c, c.regs.gpr[4], y + 1);
    });
    stub(mpLineIntersection, intersection_stand_in(hits, 1));
    stub(mpLineIntersectionV, intersection_stand_in(hits, 1));
    stub(addr::PSVECNormalize);
    for (u32 k = 0; k < 12; ++k) set_u32(kPos + 4 * k, 0xEEEEEEEE);
  }

  mem::WriteLog query(u32 skip = 0xFFFFFFFF, u32 only = 0xFFFFFFFF, bool outputs = true) {
    auto& r = cpu().regs;
    const u32 gprs[] = {kPos, kLine, kFlags, kNormal};
    for (u32 k = 0; k < 4; ++k) r.gpr[3 + k] = outputs ? gprs[k] : 0;
    r.gpr[7] = skip;
    r.gpr[8] = only;
    const f64 fs[] = {f64(from), 5.0, f64(to), 5.0};
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {fs[k], fs[k]};
    const auto log = call(wall.function);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    return log;
  }
  std::vector<f32> floats_at(u32 a) { return {get_f32(cpu(), a), get_f32(cpu(), a + 4), get_f32(cpu(), a + 8)}; }
};

TEST(WallRemap, GeneralCrossingOutputsAndCallees) {
  for (const Wall& w : kWalls) {
    SCOPED_TRACE(w.name);
    WallRemapFixture f(w, 0x10000);
    f.hits[30] = {32, 5};
    const auto log = f.query();
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.floats_at(kPos), (std::vector<f32>{32, 5, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0x80000000u);
    EXPECT_EQ(rt::read32(f.cpu(), kLine), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x8102u);
    // The normal turns the line: (-(by - ay), bx - ax, zero), then normalised in place.
    EXPECT_EQ(f.floats_at(kNormal), (std::vector<f32>{10, 4, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0x80000000u);
    const auto normalize = f.calls_to(addr::PSVECNormalize);
    ASSERT_EQ(normalize.size(), 1u);
    EXPECT_EQ(normalize[0].arg(3), kNormal);
    EXPECT_EQ(normalize[0].arg(4), kNormal);
    // Still joints copy the start for each line; no remapping.
    EXPECT_TRUE(f.calls_to(mpRemap2d).empty());
    const auto general = f.calls_to(mpLineIntersection);
    ASSERT_EQ(general.size(), 3u);  // walls 1, 2, 3; wall 0 is near-vertical
    const auto& c = general[1];
    EXPECT_EQ(c.arg(3), kFrame + 60);
    EXPECT_EQ(c.arg(4), kFrame + 56);
    const f64 want[] = {30, 10, 34, 0, w.from, 5, w.to, 5};
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(c.farg(k + 1), want[k]) << k;
    EXPECT_EQ(c.sp, kFrame);
    // Outputs in order: point, line, flags, normal.
    std::vector<u32> order;
    for (const auto& e : log)
      if (e.addr >= kPos && e.addr < kPos + 48) order.push_back(e.addr - kPos);
    EXPECT_EQ(order, (std::vector<u32>{0, 4, 8, 0x10, 0x14, 0x20, 0x24, 0x28}));
  }
}

TEST(WallRemap, NearVerticalBranchAndItsGuard) {
  for (const Wall& w : kWalls) {
    SCOPED_TRACE(w.name);
    {
      WallRemapFixture f(w, 0x10000);
      f.hits[10] = {10, 5};
      f.query();
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      EXPECT_EQ(rt::read32(f.cpu(), kLine), 0u);
      EXPECT_EQ(f.floats_at(kNormal), (std::vector<f32>{w.nx, 0, 0}));
      EXPECT_EQ(rt::read32(f.cpu(), kNormal + 4), 0x80000000u);
      EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
      const auto v = f.calls_to(mpLineIntersectionV);
      ASSERT_EQ(v.size(), 1u);
      const f64 want[] = {10, 10, 0, w.from, 5, w.to, 5};
      for (u32 k = 0; k < 7; ++k) EXPECT_EQ(v[0].farg(k + 1), want[k]) << k;
      EXPECT_EQ(v[0].arg(3), kFrame + 60);
      EXPECT_EQ(v[0].arg(4), kFrame + 56);
    }
    {
      // Moving away from the wall's face the vertical wall is not asked.
      WallRemapFixture f(w, 0x10000);
      std::swap(f.from, f.to);
      f.hits[10] = {10, 5};
      f.query();
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      EXPECT_TRUE(f.calls_to(mpLineIntersectionV).empty());
      EXPECT_EQ(rt::read32(f.cpu(), kLine), 0xEEEEEEEEu);
    }
  }
}

TEST(WallRemap, MovedJointCarriesTheStart) {
  for (const Wall& w : kWalls) {
    for (u32 flags : {0x10100u, 0x10200u, 0x10400u}) {
      SCOPED_TRACE(w.name);
      SCOPED_TRACE(flags);
      WallRemapFixture f(w, flags);
      f.query();
      const auto remaps = f.calls_to(mpRemap2d);
      ASSERT_EQ(remaps.size(), 2u);  // the lines of joint 0 alone
      const auto& r = remaps[1];     // wall 1: (19,10 -> 23,0) before, (20,10 -> 24,0) now
      EXPECT_EQ(r.arg(3), kFrame + 16);
      EXPECT_EQ(r.arg(4), kFrame + 20);
      const f64 want[] = {19, 10, 23, 0, 20, 10, 24, 0};
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(r.farg(k + 1), want[k]) << k;
      EXPECT_EQ(f.remap_words[1], (std::pair<f32, f32>{w.from, 5}));
      // The crossing is sought from the carried start.
      const auto general = f.calls_to(mpLineIntersection);
      ASSERT_FALSE(general.empty());
      EXPECT_EQ(general[0].farg(5), f64(w.from));
      EXPECT_EQ(general[0].farg(6), 6.0);
      EXPECT_EQ(general[1].farg(6), 5.0);  // wall 2, of the still joint
    }
  }
}

TEST(WallRemap, SignedDistanceRanksTheCrossings) {
  struct Case {
    const char* name;
    std::map<f32, f32> hit_dx;  // by the line's first x: the crossing's x offset from the start, along the segment
    u32 want_line;
  };
  const Case cases[] = {
      {"ahead: the nearest", {{20, 20}, {30, 10}, {40, 30}}, 2},
      {"a tie keeps the first", {{20, 10}, {30, 10}}, 1},
      {"behind beats ahead", {{20, 2}, {40, -30}}, 3},
      {"behind: the farthest", {{20, -5}, {30, -8}, {40, -1}}, 2},
  };
  for (const Wall& w : kWalls) {
    for (const Case& c : cases) {
      SCOPED_TRACE(w.name);
      SCOPED_TRACE(c.name);
      WallRemapFixture f(w, 0x10000);
      const f32 along = w.to > w.from ? 1.0f : -1.0f;
      for (const auto& [ax, dx] : c.hit_dx) f.hits[ax] = {w.from + along * dx, 5};
      f.query();
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      EXPECT_EQ(rt::read32(f.cpu(), kLine), c.want_line);
      EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x8100u + c.want_line);
    }
  }
}

TEST(WallRemap, JointFiltersAndLineFlags) {
  struct Case {
    const char* name;
    u32 skip, only, joint0_flags, line1_flags;
    u32 want_result, want_line;
  };
  const u32 k = kWalls[0].kind;
  const Case cases[] = {
      {"all", 0xFFFFFFFF, 0xFFFFFFFF, 0x10000, 0x10000 | k, 1, 1},
      {"joint 0 left out", 0, 0xFFFFFFFF, 0x10000, 0x10000 | k, 1, 2},
      {"only joint 1", 0xFFFFFFFF, 1, 0x10000, 0x10000 | k, 1, 2},
      {"the same joint left out and named", 1, 1, 0x10000, 0x10000 | k, 0, 0},
      {"joint 0 out of bounds", 0xFFFFFFFF, 0xFFFFFFFF, 0x11000, 0x10000 | k, 1, 2},
      {"wall 1 not moving", 0xFFFFFFFF, 0xFFFFFFFF, 0x10000, k, 1, 2},
      {"wall 1 with 0x80", 0xFFFFFFFF, 0xFFFFFFFF, 0x10000, 0x10080 | k, 1, 2},
      {"wall 1 of the other kind", 0xFFFFFFFF, 0xFFFFFFFF, 0x10000, 0x10000 | (k ^ 0xC), 1, 2},
  };
  for (const Wall& w : kWalls) {
    for (const Case& c : cases) {
      SCOPED_TRACE(w.name);
      SCOPED_TRACE(c.name);
      WallRemapFixture f(w, c.joint0_flags);
      f.set_u32(f.line_flags_at(1), c.line1_flags ^ (w.kind == k ? 0 : 0xC));
      const f32 along = w.to > w.from ? 1.0f : -1.0f;
      f.hits[20] = {w.from + along * 5, 5};
      f.hits[30] = {w.from + along * 6, 5};
      f.query(c.skip, c.only);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.want_result);
      EXPECT_EQ(rt::read32(f.cpu(), kLine), c.want_result ? c.want_line : 0xEEEEEEEE);
    }
  }
}

TEST(WallRemap, NoOutputsAndTheBoundingBracket) {
  for (const Wall& w : kWalls) {
    SCOPED_TRACE(w.name);
    for (u32 checked : {0u, 1u}) {
      SCOPED_TRACE(checked);
      WallRemapFixture f(w, 0x10000);
      f.checked = checked;
      f.hits[30] = {32, 5};
      const auto log = f.query(0xFFFFFFFF, 0xFFFFFFFF, false);
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      for (const auto& e : log) EXPECT_GE(e.addr, kFrame) << std::hex << e.addr;
      EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
      EXPECT_EQ(f.calls_to(mpBoundingCheck2).size(), 1 - checked);
      EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), 1 - checked);
      if (!checked) {
        const auto b = f.calls_to(mpBoundingCheck2)[0];
        const f64 want[] = {f64(w.from), 5, f64(w.to), 5};
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(b.farg(k + 1), want[k]) << k;
        EXPECT_EQ(f.calls().back().target, mpUncheckBounding);
      }
    }
    {
      WallRemapFixture f(w, 0x10000);
      f.set_u32(addr::jointListStart, 0);
      f.query();
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      std::vector<u32> order;
      for (const auto& c : f.calls()) order.push_back(c.target);
      EXPECT_EQ(order, (std::vector<u32>{mpCheckedBounding, mpBoundingCheck2, mpUncheckBounding}));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
