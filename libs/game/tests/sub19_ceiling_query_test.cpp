// The ceiling query on a two-joint stage with its callees stood in: the
// ceiling and mixed ranges, flat lines met only by a segment that does not
// descend, the nearest hit and its outputs, the joint filters.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Runs the ceiling query at 0x8004F8A4 over five lines in two joints and checks which line wins,
// what is written out and which callees were asked. The fixture builds the stage and replaces the
// intersection routines with ones that report a hit for whatever they are given, so the results
// depend on the query's own filtering and distance choice. Each test makes a fresh fixture, calls
// query once and then reads guest memory and the recorded calls.
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0,
              mpLib_8004ED5C = 0x8004ED5C, mpLineIntersection = 0x8004E97C, mpLineIntersectionH = 0x8004EBF8;
constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;
// The query's own frame, 208 bytes below the stack top; the tests check the addresses of its local
// slots against it.
constexpr u32 kFrame = testing::kStackTop - 208;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Joint 0: ceilings 0 (sloped, at 12) and 1 (flat, at 8), mixed 2 (a sloped
// ceiling at 6) and 3 (a floor); joint 1: ceiling 4 (flat, at 3). Every
// intersection hits at (x0, A y).
class CeilingFixture : public StageFixture {
 public:
  CeilingFixture() {
    set_line_count(5);
    // Two vertices per line in order, so line n uses vertices 2n and 2n + 1. The ceilings run from
    // right to left.
    const f32 vs[][2] = {{10, 12}, {0, 10}, {20, 8}, {12, 8}, {30, 6}, {25, 4}, {0, 0}, {1, 1}, {50, 3}, {40, 3}};
    for (u32 v = 0; v < std::size(vs); ++v) vertex(v, vs[v][0], vs[v][1]);
    line(0, {0, 1, -1, -1, -1, -1, 2, 0x0200, 0x10002});
    line(1, {2, 3, -1, -1, -1, -1, 2, 0x0201, 0x10002});
    line(2, {4, 5, -1, -1, -1, -1, 2, 0x0202, 0x10002});
    line(3, {6, 7, -1, -1, -1, -1, 1, 0x0203, 0x10001});
    // The attribute has its top bit set, so a sign-extended read would give 0xFFFF8204 instead of
    // the expected 0x8204.
    line(4, {8, 9, -1, -1, -1, -1, 2, 0x8204, 0x10002});
    joint(0, addr::kJoints + 52, {{{0, 0}, {0, 2}, {0, 0}, {0, 0}, {2, 2}}});
    joint(1, 0, {{{0, 0}, {4, 1}, {0, 0}, {0, 0}, {0, 0}}});
    set_u32(addr::jointListStart, addr::kJoints);
    set_f32(0x804D8018, 1.0e6f);
    set_f32(0x804D8050, 0.0f);
    set_f32(0x804D8080, -0.875f);  // a flat ceiling's normal y
    set_f64(0x804D8030, 0.125);
    // With 0 returned here the query goes on to mpBoundingCheck2 and mpUncheckBounding, whose
    // calls the tests look for.
    stub(mpCheckedBounding, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
    stub_plain_end_points();
    // The flat-line routine takes one argument fewer, because both ends share a y, so the
    // segment's x0 arrives in f4 instead of f5. The y of the first end is in f2 for both. Both
    // output addresses must be used before r3 is overwritten with the result.
    const auto hit = [](u32 x0_reg) {
      return [x0_reg](rt::Cpu& c) {
        put(c, c.regs.gpr[3], f32(c.regs.fpr[x0_reg].ps0));
        put(c, c.regs.gpr[4], f32(c.regs.fpr[2].ps0));
        c.regs.gpr[3] = 1;
      };
    };
    stub(mpLineIntersection, hit(5));
    stub(mpLineIntersectionH, hit(4));
    // The stub leaves the vector as it is, so tests can read the normal before it is scaled.
    stub(addr::PSVECNormalize);
  }
  u32 query(f32 y0, f32 y1, i32 skip_joint = -1, i32 only_joint = -1) {
    auto& r = cpu().regs;
    r.gpr[3] = kPos;
    r.gpr[4] = kLine;
    r.gpr[5] = kFlags;
    r.gpr[6] = kNormal;
    r.gpr[7] = u32(skip_joint);
    r.gpr[8] = u32(only_joint);
    const f32 fs[] = {5, y0, 5, y1};
    // Both halves of each register get the value. The segment is vertical at x 5, from y0 to y1.
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
    call(mpCheckCeiling);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    return r.gpr[3];
  }
  // The lines whose end points were requested, in order; this shows which lines got past the
  // filters.
  std::vector<u32> asked() const {
    std::vector<u32> out;
    for (const auto& c : calls())
      if (c.target == mpLib_8004ED5C) out.push_back(c.arg(3));
    return out;
  }
};

TEST(CeilingQuery, RisingSegmentMeetsTheLowestCeiling) {
  CeilingFixture f;
  EXPECT_EQ(f.query(0, 20), 1u);
  EXPECT_EQ(f.asked(), (std::vector<u32>{0, 1, 2, 4}));
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x8204u);
  EXPECT_EQ(get(f.cpu(), kPos), 5.0f);
  EXPECT_EQ(get(f.cpu(), kPos + 4), 3.0f);
  EXPECT_EQ(get(f.cpu(), kNormal + 4), -0.875f);
  EXPECT_EQ(rt::read32(f.cpu(), kNormal), 0u);
  const auto ends = f.calls_to(mpLib_8004ED5C);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends[0].arg(4), kFrame + 60);
  EXPECT_EQ(ends[0].arg(5), kFrame + 56);
  EXPECT_EQ(ends[0].arg(6), kFrame + 52);
  EXPECT_EQ(ends[0].arg(7), kFrame + 48);
  EXPECT_EQ(ends[0].lr, 0x8004F9E0u);
  const auto general = f.calls_to(mpLineIntersection);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].arg(3), kFrame + 72);
  EXPECT_EQ(general[0].arg(4), kFrame + 68);
  EXPECT_EQ(general[0].lr, 0x8004FA24u);
  const std::vector<f64> args{10, 12, 0, 10, 5, 0, 5, 20};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(general[0].farg(k + 1), args[k]) << "f" << k + 1;
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].lr, 0x8004FB10u);
  EXPECT_EQ(f.calls_to(addr::PSVECNormalize).at(0).lr, 0x8004FAD8u);
  EXPECT_EQ(f.calls_to(mpBoundingCheck2).at(0).lr, 0x8004F924u);
  EXPECT_EQ(f.calls_to(mpUncheckBounding).at(0).lr, 0x8004FBF4u);
}

TEST(CeilingQuery, DescendingSegmentPassesFlatLines) {
  CeilingFixture f;
  EXPECT_EQ(f.query(20, 0), 1u);
  EXPECT_TRUE(f.calls_to(mpLineIntersectionH).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 0u);  // at 12, nearer to 20 than 6
  // The general line's normal: (-(yB - yA), xB - xA, z) before normalising.
  EXPECT_EQ(get(f.cpu(), kNormal), 2.0f);
  EXPECT_EQ(get(f.cpu(), kNormal + 4), -10.0f);
}

TEST(CeilingQuery, JointFilters) {
  CeilingFixture a;
  EXPECT_EQ(a.query(0, 20, 1), 1u);
  EXPECT_EQ(rt::read32(a.cpu(), kLine), 2u);
  CeilingFixture b;
  EXPECT_EQ(b.query(0, 20, -1, 0), 1u);
  EXPECT_EQ(b.asked(), (std::vector<u32>{0, 1, 2}));
  CeilingFixture c;
  // Naming the same joint as both skipped and required leaves no line to ask about, yet the
  // closing mpUncheckBounding call is still made.
  EXPECT_EQ(c.query(0, 20, 0, 0), 0u);
  EXPECT_TRUE(c.asked().empty());
  EXPECT_EQ(c.calls_to(mpUncheckBounding).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub19_tests
