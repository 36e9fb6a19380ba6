// The two wall queries on a two-joint stage with their callees stood in:
// which lines reach which intersection (sloped or vertical, the direction
// test of each twin), the frame slots and return addresses the callees see,
// the nearest hit and its outputs, the joint and line filters, the bounding
// bracket.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpCheckLeftWall = 0x800501CC, mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0,
              mpLineIntersection = 0x8004E97C, mpLineIntersectionV = 0x80050068;
constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;
constexpr u32 kFrame = testing::kStackTop - 224;
constexpr u32 kRightShift = 0x7EC;  // the right twin's blocks lie this far after the left one's

f32 f32_of(const rt::Cpu& c, u32 n) { return f32(c.regs.fpr[n].ps0); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Joint 0: left walls 0 (sloped, A x 0) and 1 (vertical at x 5), right wall 5
// (vertical at x 30), mixed range lines 3 (a sloped left wall, A x -3) and 4
// (a vertical right wall at x 20); joint 1: left wall 2 (sloped, A x 8).
// The intersections hit every line at (its A x, y0) unless that x is in
// `misses`.
class WallFixture : public StageFixture {
 public:
  std::set<f32> misses;
  u32 checked = 0;

  WallFixture() {
    set_line_count(6);
    vertex(0, 0, 0);
    vertex(1, 2, 10);
    vertex(2, 5, 0);
    vertex(3, 5, 10);
    vertex(4, 8, 0);
    vertex(5, 9, 10);
    vertex(6, -3, 0);
    vertex(7, -4, 10);
    vertex(8, 20, 0);
    vertex(9, 20, 10);
    vertex(10, 30, 0);
    vertex(11, 30, 10);
    line(0, {0, 1, -1, -1, -1, -1, 0x8, 0x0101, 0x10008});
    line(1, {2, 3, -1, -1, -1, -1, 0x8, 0x0202, 0x10008});
    line(2, {4, 5, -1, -1, -1, -1, 0x8, 0x0303, 0x10008});
    line(3, {6, 7, -1, -1, -1, -1, 0x8, 0x8004, 0x10008});
    line(4, {8, 9, -1, -1, -1, -1, 0x4, 0x0404, 0x10004});
    line(5, {10, 11, -1, -1, -1, -1, 0x4, 0x0505, 0x10004});
    joint(0, addr::kJoints + 52, {{{0, 0}, {0, 0}, {5, 1}, {0, 2}, {3, 2}}});
    joint(1, 0, {{{0, 0}, {0, 0}, {0, 0}, {2, 1}, {0, 0}}});
    set_u32(addr::jointListStart, addr::kJoints);
    set_u32(addr::jointListEnd, addr::kJoints + 52);
    set_f32(0x804D8018, 1.0e6f);  // starting best distance
    set_f32(0x804D8050, -0.0f);   // z, and the bound of the extent's sign
    set_f32(0x804D8080, -1.5f);   // a vertical left wall's normal x
    set_f32(0x804D807C, 1.25f);   // a vertical right wall's normal x
    set_f64(0x804D8030, 0.125);   // the vertical bound
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
    const auto hit = [this](u32 y0_reg) {
      return [this, y0_reg](rt::Cpu& c) {
        if (misses.count(f32_of(c, 1))) {
          c.regs.gpr[3] = 0;
          return;
        }
        put_f32(c, c.regs.gpr[3], f32_of(c, 1));
        put_f32(c, c.regs.gpr[4], f32_of(c, y0_reg));
        c.regs.gpr[3] = 1;
      };
    };
    stub(mpLineIntersection, hit(6));
    stub(mpLineIntersectionV, hit(5));
    stub(addr::PSVECNormalize, [](rt::Cpu& c) { put_f32(c, c.regs.gpr[3] + 8, 123.0f); });
  }

  struct Args {
    u32 pos = kPos, line = kLine, flags = kFlags, normal = kNormal;
    i32 skip_joint = -1, only_joint = -1;
    f32 x0 = 4, y0 = 3, x1 = 6, y1 = 3;
  };
  mem::WriteLog query(u32 function, const Args& a) {
    auto& r = cpu().regs;
    r.gpr[3] = a.pos;
    r.gpr[4] = a.line;
    r.gpr[5] = a.flags;
    r.gpr[6] = a.normal;
    r.gpr[7] = u32(a.skip_joint);
    r.gpr[8] = u32(a.only_joint);
    const f32 fs[] = {a.x0, a.y0, a.x1, a.y1};
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
    return call(function);
  }
  // The A x of each line that reached an intersection routine, in turn.
  std::vector<f32> intersected_ax() const {
    std::vector<f32> out;
    for (const auto& call : calls())
      if (call.target == mpLineIntersection || call.target == mpLineIntersectionV) out.push_back(f32(call.farg(1)));
    return out;
  }
};

TEST(WallQuery, LeftWallNearestHitAndWhatTheCalleesSee) {
  WallFixture f;
  f.set_u32(kFlags, 0xAAAAAAAA);
  f.query(mpCheckLeftWall, {});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  // Lines 0 and 1, mixed line 3 (the right wall 4 is no candidate), then
  // line 2 of joint 1.
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{0, 5, -3, 8}));
  // Line 1 (vertical, at x 5) is nearest to (4, 3).
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x0202u);
  EXPECT_EQ(get_f32(f.cpu(), kPos), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kPos + 4), 3.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0x80000000u);
  // The fixed normal of a vertical left wall, not normalised.
  EXPECT_EQ(get_f32(f.cpu(), kNormal), -1.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kNormal + 4), 0x80000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0x80000000u);
  // Only line 0 (sloped, taken first) was normalised, in place.
  const auto norms = f.calls_to(addr::PSVECNormalize);
  ASSERT_EQ(norms.size(), 1u);
  EXPECT_EQ(norms[0].arg(3), kNormal);
  EXPECT_EQ(norms[0].arg(4), kNormal);
  EXPECT_EQ(norms[0].lr, 0x80050414u);

  const auto sloped = f.calls_to(mpLineIntersection);
  ASSERT_EQ(sloped.size(), 3u);
  EXPECT_EQ(sloped[0].arg(3), kFrame + 52);
  EXPECT_EQ(sloped[0].arg(4), kFrame + 48);
  EXPECT_EQ(sloped[0].lr, 0x80050370u);
  const f64 want_sloped[] = {0, 0, 2, 10, 4, 3, 6, 3};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(sloped[0].farg(1 + k), want_sloped[k]) << "f" << 1 + k;
  const auto vertical = f.calls_to(mpLineIntersectionV);
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_EQ(vertical[0].arg(3), kFrame + 52);
  EXPECT_EQ(vertical[0].arg(4), kFrame + 48);
  EXPECT_EQ(vertical[0].lr, 0x80050450u);
  const f64 want_vertical[] = {5, 0, 10, 4, 3, 6, 3};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(vertical[0].farg(1 + k), want_vertical[k]) << "f" << 1 + k;

  // The bounding bracket, made for the segment.
  ASSERT_EQ(f.calls_to(mpCheckedBounding).size(), 1u);
  EXPECT_EQ(f.calls_to(mpCheckedBounding)[0].lr, 0x80050240u);
  const auto check = f.calls_to(mpBoundingCheck2);
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(check[0].lr, 0x8005025Cu);
  const f64 want_box[] = {4, 3, 6, 3};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(check[0].farg(1 + k), want_box[k]);
  ASSERT_EQ(f.calls_to(mpUncheckBounding).size(), 1u);
  EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x80050534u);
}

TEST(WallQuery, SlopedNormalAndZeroExtendedAttributes) {
  // Only line 3 (A (-3, 0), B (-4, 10)) hits: the sloped normal is
  // (-(yB - yA), xB - xA, z) before normalising; its attributes 0x8004 are
  // zero-extended.
  WallFixture f;
  f.misses = {0, 5, 8};
  f.query(mpCheckLeftWall, {});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0x8004u);
  EXPECT_EQ(get_f32(f.cpu(), kNormal), -10.0f);
  EXPECT_EQ(get_f32(f.cpu(), kNormal + 4), -1.0f);
  EXPECT_EQ(get_f32(f.cpu(), kNormal + 8), 123.0f);  // z written, then normalised
}

TEST(WallQuery, EveryHitTakenRewritesTheOutputsInOrder) {
  // From (9, 3) moving left: line 0 (d 81) is taken, then mixed line 3 is
  // farther, then line 2 (d 1) is taken again; vertical line 1 is passed
  // over since x0 > x1.
  WallFixture f;
  const mem::WriteLog log = f.query(mpCheckLeftWall, {.x0 = 9, .x1 = 1});
  EXPECT_EQ(f.intersected_ax(), (std::vector<f32>{0, -3, 8}));
  EXPECT_EQ(rt::read32(f.cpu(), kLine), 2u);
  std::vector<std::string> outs;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("8068", 0) == 0) outs.push_back(s.substr(0, 8));
  // The stand-in of the normalisation writes the normal's z once more.
  outs.erase(std::unique(outs.begin(), outs.end()), outs.end());
  const std::vector<std::string> one = {"80680000", "80680004", "80680008", "80680010",
                                        "80680014", "80680020", "80680024", "80680028"};
  std::vector<std::string> twice = one;
  twice.insert(twice.end(), one.begin(), one.end());
  EXPECT_EQ(outs, twice);
  EXPECT_EQ(f.calls_to(addr::PSVECNormalize).size(), 2u);
}

TEST(WallQuery, RightWallTwin) {
  struct Case {
    const char* name;
    f32 x0, x1;
    std::vector<f32> intersected;
    u32 found, line;
  };
  const Case cases[] = {
      // Vertical right walls only for x0 >= x1; the range of the right-wall
      // kind (line 5) before the mixed one (line 4).
      {"moving left", 26, 3, {30, 20}, 1, 5},
      {"standing still", 21, 21, {30, 20}, 1, 4},
      {"moving right: every right wall here is vertical", 21, 40, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallFixture f;
    const mem::WriteLog log = f.query(mpCheckRightWall, {.x0 = c.x0, .x1 = c.x1});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.found);
    EXPECT_EQ(f.intersected_ax(), c.intersected);
    if (c.found) {
      EXPECT_EQ(rt::read32(f.cpu(), kLine), c.line);
      EXPECT_EQ(rt::read32(f.cpu(), kFlags), c.line == 5 ? 0x0505u : 0x0404u);
      EXPECT_EQ(get_f32(f.cpu(), kNormal), 1.25f);
      EXPECT_EQ(rt::read32(f.cpu(), kNormal + 4), 0x80000000u);
      EXPECT_EQ(rt::read32(f.cpu(), kNormal + 8), 0x80000000u);
      EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
      for (const auto& v : f.calls_to(mpLineIntersectionV)) EXPECT_EQ(v.lr, 0x80050450u + kRightShift);
    } else {
      for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8068", 0), 0u) << s;
    }
    EXPECT_EQ(f.calls_to(mpCheckedBounding)[0].lr, 0x80050240u + kRightShift);
    EXPECT_EQ(f.calls_to(mpBoundingCheck2)[0].lr, 0x8005025Cu + kRightShift);
    EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x80050534u + kRightShift);
  }
}

TEST(WallQuery, JointAndLineFilters) {
  struct Case {
    const char* name;
    i32 skip_joint, only_joint;
    u32 checked;
    std::vector<f32> intersected;
  };
  const Case cases[] = {
      {"skip joint 0", 0, -1, 0, {8}},
      {"only joint 1", -1, 1, 0, {8}},
      {"only joint 0", -1, 0, 0, {0, 5, -3}},
      {"skip and only the same joint", 1, 1, 0, {}},
      {"a check in force marks joint 1 apart", -1, -1, 1, {0, 5, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallFixture f;
    f.checked = c.checked;
    if (c.checked) f.set_u32(addr::kJoints + 52 + 8, 0x11000);
    f.misses = {0, 5, -3, 8};
    const mem::WriteLog log = f.query(mpCheckLeftWall, {.skip_joint = c.skip_joint, .only_joint = c.only_joint});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.intersected_ax(), c.intersected);
    for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8068", 0), 0u) << s;
    EXPECT_EQ(f.calls_to(mpBoundingCheck2).size(), c.checked ? 0u : 1u);
    EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), c.checked ? 0u : 1u);
  }
}

TEST(WallQuery, LineFlagsDecideTheCandidates) {
  struct Case {
    const char* name;
    u32 flags;  // of line 1
    bool tested;
  };
  const Case cases[] = {
      {"enabled left wall", 0x10008, true},           {"not enabled", 0x00008, false},    {"empty", 0x10088, false},
      {"the other wall's kind only", 0x10004, false}, {"both wall kinds", 0x1000C, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallFixture f;
    f.set_u32(f.line_flags_at(1), c.flags);
    f.query(mpCheckLeftWall, {});
    EXPECT_EQ(f.calls_to(mpLineIntersectionV).size(), c.tested ? 1u : 0u);
  }
}

TEST(WallQuery, ExtentAtTheBoundIsVerticalAndTiesKeepTheFirst) {
  // Line 0 given an x extent of exactly the bound: vertical.
  WallFixture f;
  f.vertex(1, -0.125f, 10);
  f.misses = {5, -3, 8};
  f.query(mpCheckLeftWall, {});
  ASSERT_EQ(f.calls_to(mpLineIntersectionV).size(), 2u);
  EXPECT_EQ(f.calls_to(mpLineIntersectionV)[0].farg(1), 0.0);

  // Lines 0 (A x 0) and 2 (A x 8) both at squared distance 16 from (4, 3).
  WallFixture tie;
  tie.misses = {5, -3};
  tie.query(mpCheckLeftWall, {});
  EXPECT_EQ(rt::read32(tie.cpu(), kLine), 0u);
  EXPECT_EQ(tie.calls_to(addr::PSVECNormalize).size(), 1u);
}

TEST(WallQuery, MixedRangeCounts) {
  struct Case {
    const char* name;
    i16 left_count, mixed_count;
    std::vector<f32> intersected;
  };
  const Case cases[] = {
      {"no mixed lines", 2, 0, {0, 5, 8}},
      {"a negative mixed count visits one line", 2, -5, {0, 5, -3, 8}},
      {"a negative kind count visits none", -1, 2, {-3, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallFixture f;
    f.joint(0, addr::kJoints + 52, {{{0, 0}, {0, 0}, {5, 1}, {0, c.left_count}, {3, c.mixed_count}}});
    f.misses = {0, 5, -3, 8};
    f.query(mpCheckLeftWall, {});
    EXPECT_EQ(f.intersected_ax(), c.intersected);
  }
}

TEST(WallQuery, EachOutputMayBeLeftOut) {
  struct Case {
    const char* name;
    u32 pos, line, flags, normal;
  };
  const Case cases[] = {
      {"no position", 0, kLine, kFlags, kNormal},
      {"no line", kPos, 0, kFlags, kNormal},
      {"no flags", kPos, kLine, 0, kNormal},
      {"no normal", kPos, kLine, kFlags, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallFixture f;
    f.misses = {5, -3, 8};
    const mem::WriteLog log =
        f.query(mpCheckLeftWall, {.pos = c.pos, .line = c.line, .flags = c.flags, .normal = c.normal});
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    std::set<std::string> written;
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8068", 0) == 0) written.insert(s.substr(0, 8));
    EXPECT_EQ(written.count("80680000"), c.pos ? 1u : 0u);
    EXPECT_EQ(written.count("80680010"), c.line ? 1u : 0u);
    EXPECT_EQ(written.count("80680014"), c.flags ? 1u : 0u);
    EXPECT_EQ(written.count("80680020"), c.normal ? 1u : 0u);
    EXPECT_EQ(f.calls_to(addr::PSVECNormalize).size(), c.normal ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
