// The floor query on a two-joint stage with its callees stood in: which lines
// it asks, through which intersection, with which end points and frame
// slots; the nearest hit wins and its outputs are written at every hit
// taken; the joint and line filters; the bounding bracket.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0,
              mpLib_8004ED5C = 0x8004ED5C, mpLineIntersection = 0x8004E97C, mpLineIntersectionH = 0x8004EBF8;
constexpr u32 kFilter = 0x80700100;
constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;
constexpr u32 kFrame = testing::kStackTop - 240;

f32 f32_of(const rt::Cpu& c, u32 n) { return f32(c.regs.fpr[n].ps0); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Joint 0: floors 0 (slanted) and 1 (flat), mixed range line 4 (a slanted
// floor high up) and 5 (a wall); joint 1: floor 2 (flat). Line 3 is a floor
// of no range. The intersections hit every line at (x0, the line's raised A
// y) unless the line's A x is in `misses`.
class FloorFixture : public StageFixture {
 public:
  std::set<f32> misses;
  u32 checked = 0;
  u32 filter_result = 1;

  FloorFixture() {
    set_line_count(6);
    vertex(0, 0, 0);
    vertex(1, 10, 2);
    vertex(2, 12, 1);
    vertex(3, 20, 1);
    vertex(4, 30, 0);
    vertex(5, 40, 0);
    vertex(6, -10, 5);
    vertex(7, -1, 3);
    vertex(8, -20, 0);
    vertex(9, -20, 9);
    line(0, {0, 1, -1, 1, -1, -1, 0x1, 0x0101, 0x10001});
    line(1, {2, 3, 0, -1, -1, -1, 0x1, 0x0202, 0x10001});
    line(2, {4, 5, -1, -1, -1, -1, 0x1, 0x0303, 0x10001});
    line(3, {4, 5, -1, -1, -1, -1, 0x1, 0x0404, 0x10001});
    line(4, {6, 7, -1, -1, -1, -1, 0x1, 0x8005, 0x10001});
    line(5, {8, 9, -1, -1, -1, -1, 0x8, 0x0606, 0x10008});
    joint(0, addr::kJoints + 52, {{{0, 2}, {0, 0}, {0, 0}, {0, 0}, {4, 2}}});
    joint(1, 0, {{{2, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    set_u32(addr::jointListStart, addr::kJoints);
    set_u32(addr::jointListEnd, addr::kJoints + 52);
    set_f32(0x804D8018, 1.0e6f);  // starting best distance
    set_f32(0x804D8050, -0.0f);   // z, and the reference of the height test
    set_f32(0x804D807C, 0.75f);   // a flat line's normal y
    set_f64(0x804D8030, 0.125);   // the flat bound
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
    stub_plain_end_points();
    const auto hit = [this](u32 x0_reg) {
      return [this, x0_reg](rt::Cpu& c) {
        if (misses.count(f32_of(c, 1))) {
          c.regs.gpr[3] = 0;
          return;
        }
        put_f32(c, c.regs.gpr[3], f32_of(c, x0_reg));
        put_f32(c, c.regs.gpr[4], f32_of(c, 2));
        c.regs.gpr[3] = 1;
      };
    };
    stub(mpLineIntersection, hit(5));
    stub(mpLineIntersectionH, hit(4));
    stub(addr::PSVECNormalize, [](rt::Cpu& c) { put_f32(c, c.regs.gpr[3] + 8, 123.0f); });
    stub(kFilter, [this](rt::Cpu& c) { c.regs.gpr[3] = filter_result; });
    set_u32(testing::kStackTop + 8, 0xF117E4A6);  // filterArg
  }

  struct Args {
    u32 pos = kPos, line = kLine, flags = kFlags, normal = kNormal;
    i32 skip_line = -1, skip_joint = -1, only_joint = -1;
    u32 filter = 0;
    f32 x0 = 5, y0 = 10, x1 = 5, y1 = -10, y_offset = 0.5f;
  };
  mem::WriteLog query(const Args& a) {
    auto& r = cpu().regs;
    r.gpr[3] = a.pos;
    r.gpr[4] = a.line;
    r.gpr[5] = a.flags;
    r.gpr[6] = a.normal;
    r.gpr[7] = u32(a.skip_line);
    r.gpr[8] = u32(a.skip_joint);
    r.gpr[9] = u32(a.only_joint);
    r.gpr[10] = a.filter;
    const f32 fs[] = {a.x0, a.y0, a.x1, a.y1, a.y_offset};
    for (u32 k = 0; k < 5; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
    return call(mpCheckFloor);
  }
  // Indices of the lines that reached an intersection routine, by A x.
  std::vector<f32> intersected_ax() const {
    std::vector<f32> out;
    for (const auto& call : calls())
      if (call.target == mpLineIntersection || call.target == mpLineIntersectionH) out.push_back(f32(call.farg(1)));
    return out;
  }
};

TEST(FloorQuery, NearestHitWinsAndItsOutputsStand) {
  FloorFixture f;
  f.set_u32(kFlags, 0xAAAAAAAA);
  f.query({});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  // Lines 0, 1, 4 of joint 0, then line 2 of joint 1; the wall of the
  // mixed range is left out.
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{0, 12, -10, 30}));
  // Line 4 (raised A y 5.5) is the nearest: 4.5 below the start.
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x8005u);  // zero-extended
  EXPECT_EQ(get_f32(f.cpu(), kPos), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kPos + 4), 5.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0x80000000u);
  // A general line's normal: (-(yB - yA), xB - xA, z), then normalised.
  EXPECT_EQ(get_f32(f.cpu(), kNormal), 2.0f);
  EXPECT_EQ(get_f32(f.cpu(), kNormal + 4), 9.0f);
  EXPECT_EQ(get_f32(f.cpu(), kNormal + 8), 123.0f);
  const auto norms = f.calls_to(addr::PSVECNormalize);
  ASSERT_EQ(norms.size(), 2u);  // lines 0 and 4; the flat line 1 is not normalised
  for (const auto& n : norms) {
    EXPECT_EQ(n.arg(3), kNormal);
    EXPECT_EQ(n.arg(4), kNormal);
    EXPECT_EQ(n.lr, 0x8004F2A8u);
  }
  // Bounding bracket of its own.
  const auto check = f.calls_to(mpBoundingCheck2);
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(check[0].farg(1), 5.0);
  EXPECT_EQ(check[0].farg(2), 10.0);
  EXPECT_EQ(check[0].farg(3), 5.0);
  EXPECT_EQ(check[0].farg(4), -10.0);
  EXPECT_EQ(check[0].lr, 0x8004F09Cu);
  ASSERT_EQ(f.calls_to(mpUncheckBounding).size(), 1u);
  EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x8004F3C4u);
  EXPECT_EQ(f.calls_to(mpCheckedBounding)[0].lr, 0x8004F080u);
}

TEST(FloorQuery, CalleesSeeTheFrameSlotsAndRaisedHeights) {
  FloorFixture f;
  f.query({});
  const auto ends = f.calls_to(mpLib_8004ED5C);
  ASSERT_EQ(ends.size(), 4u);
  const u32 ids[] = {0, 1, 4, 2};
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ends[k].arg(3), ids[k]);
    EXPECT_EQ(ends[k].arg(4), kFrame + 72);
    EXPECT_EQ(ends[k].arg(5), kFrame + 68);
    EXPECT_EQ(ends[k].arg(6), kFrame + 64);
    EXPECT_EQ(ends[k].arg(7), kFrame + 60);
    EXPECT_EQ(ends[k].sp, kFrame);
    EXPECT_EQ(ends[k].lr, 0x8004F198u);
  }
  const auto general = f.calls_to(mpLineIntersection);
  ASSERT_EQ(general.size(), 2u);
  // line 0: A (0, 0.5), B (10, 2.5), then the segment
  const std::vector<f64> expected{0, 0.5, 10, 2.5, 5, 10, 5, -10};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(general[0].farg(k + 1), expected[k]) << "f" << k + 1;
  EXPECT_EQ(general[0].arg(3), kFrame + 84);
  EXPECT_EQ(general[0].arg(4), kFrame + 80);
  EXPECT_EQ(general[0].lr, 0x8004F1F4u);
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 2u);
  const std::vector<f64> flat_expected{12, 1.5, 20, 5, 10, 5, -10};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(flat[0].farg(k + 1), flat_expected[k]) << "f" << k + 1;
  EXPECT_EQ(flat[0].arg(3), kFrame + 84);
  EXPECT_EQ(flat[0].lr, 0x8004F2E0u);
  // The last line's raised heights stay in the frame.
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 68), 0.5f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 60), 0.5f);
}

TEST(FloorQuery, FlatLineNormalIsFixedAndTiesKeepTheFirst) {
  FloorFixture f;
  f.misses = {-10};  // line 4 misses: lines 1 and 2 remain, same height
  f.vertex(4, 30, 1);
  f.vertex(5, 40, 1);
  f.query({});
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0202u);
  EXPECT_EQ(rt::read32(f.cpu(), kNormal), 0x80000000u);
  EXPECT_EQ(get_f32(f.cpu(), kNormal + 4), 0.75f);
  EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0x80000000u);
}

TEST(FloorQuery, FiltersAndMisses) {
  struct Case {
    const char* name;
    FloorFixture::Args args;
    std::set<f32> misses;
    u32 checked;
    std::optional<u32> line;  // none: no hit
    std::vector<f32> asked;
  };
  FloorFixture::Args rising;
  rising.y0 = -10;
  rising.y1 = 10;
  FloorFixture::Args skip4;
  skip4.skip_line = 4;
  FloorFixture::Args skipj0;
  skipj0.skip_joint = 0;
  FloorFixture::Args onlyj1;
  onlyj1.only_joint = 1;
  FloorFixture::Args skip_and_only;
  skip_and_only.skip_joint = 1;
  skip_and_only.only_joint = 1;
  FloorFixture::Args nojoint;
  nojoint.only_joint = -2;
  FloorFixture::Args no_outputs;
  no_outputs.pos = no_outputs.line = no_outputs.flags = no_outputs.normal = 0;
  const Case cases[] = {
      {"skipLine", skip4, {}, 0, 1, {0, 12, 30}},
      {"skipJoint", skipj0, {}, 0, 2, {30}},
      {"onlyJoint", onlyj1, {}, 0, 2, {30}},
      {"skipJoint over onlyJoint", skip_and_only, {}, 0, std::nullopt, {}},
      {"onlyJoint names no joint", nojoint, {}, 0, std::nullopt, {}},
      {"a rising segment passes flat lines", rising, {}, 0, 0, {0, -10}},
      {"every line misses", {}, {0, 12, -10, 30}, 0, std::nullopt, {0, 12, -10, 30}},
      {"a check in force", {}, {}, 1, 4, {0, 12, -10, 30}},
      {"no outputs wanted", no_outputs, {}, 0, 4, {0, 12, -10, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorFixture f;
    f.misses = c.misses;
    f.checked = c.checked;
    f.set_u32(kLine, 0x55555555);
    const auto log = f.query(c.args);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.line ? 1u : 0u);
    EXPECT_EQ(f.intersected_ax(), c.asked);
    if (c.args.line != 0)
      EXPECT_EQ(rt::read32(f.cpu(), kLine), c.line ? *c.line : 0x55555555u);
    else
      for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8068", 0), 0u) << s;
    EXPECT_EQ(f.calls_to(mpBoundingCheck2).size(), c.checked ? 0u : 1u);
    EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), c.checked ? 0u : 1u);
  }
}

TEST(FloorQuery, OutOfBoundsJointsAndAnEmptyChainAreSkipped) {
  FloorFixture f;
  f.set_u32(addr::kJoints + 8, 0x11000);
  f.query({});
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{30}));
  FloorFixture empty;
  empty.set_u32(addr::jointListStart, 0);
  empty.query({});
  EXPECT_EQ(empty.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(empty.calls_to(mpBoundingCheck2).size(), 1u);
  EXPECT_EQ(empty.calls_to(mpUncheckBounding).size(), 1u);
}

TEST(FloorQuery, FilterIsAskedFirstAboutEveryLine) {
  FloorFixture f;
  FloorFixture::Args a;
  a.filter = kFilter;
  a.skip_line = 1;
  f.set_u32(f.line_flags_at(0), 0x00001);  // disabled
  f.filter_result = 0;
  f.query(a);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto asked = f.calls_to(kFilter);
  ASSERT_EQ(asked.size(), 5u);  // lines 0, 1, 4, 5 of joint 0 and line 2 of joint 1
  const u32 ids[] = {0, 1, 4, 5, 2};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(asked[k].arg(3), 0xF117E4A6u);
    EXPECT_EQ(asked[k].arg(4), ids[k]);
    EXPECT_EQ(asked[k].lr, 0x8004F140u);
  }
  EXPECT_TRUE(f.intersected_ax().empty());
  f.filter_result = 7;
  f.query(a);
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{-10, 30}));
}

TEST(FloorQuery, NegativeMixedCountProcessesOneLine) {
  FloorFixture f;
  f.set_u16(addr::kJointDescs + 18, 0xFFFF);
  f.set_u16(addr::kJointDescs + 40 + 2, 0);  // joint 1: no floors
  f.query({});
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{0, 12, -10}));
}

}  // namespace
}  // namespace korv::game::sub19_tests
