// The bounding checks over the joint list: which joints are marked out of
// bounds for a box, by flags and by box edges (touching boxes meet, NaN edges
// exclude nothing), the boxes built from two and four points, the global that
// says a check is in force, and clearing the marks; the joint of a line.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck = 0x800588D0, mpBoundingCheck2 = 0x80058970,
              mpBoundingCheck3 = 0x800589D0, mpUncheckBounding = 0x80058AA0, mpJointFromLine = 0x80056B6C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Box {
  f32 min_x, min_y, max_x, max_y;
};

// Joints 0 .. n-1 listed in index order; joint 5 exists but is not listed.
class JointsFixture : public StageFixture {
 public:
  // Writes the link, flags and box of each joint. The unlisted joint 5 is set last, so a list of
  // six or more would have its own joint 5 flags overwritten; the tests here list two at most.
  void joints(const std::vector<std::pair<u32, Box>>& js) {
    for (u32 j = 0; j < js.size(); ++j) {
      const u32 at = addr::kJoints + 52 * j;
      set_u32(at + 0, j + 1 < js.size() ? at + 52 : 0);
      set_u32(at + 8, js[j].first);
      set_f32(at + 16, js[j].second.min_x);
      set_f32(at + 20, js[j].second.min_y);
      set_f32(at + 24, js[j].second.max_x);
      set_f32(at + 28, js[j].second.max_y);
    }
    set_u32(addr::jointListStart, js.empty() ? 0 : addr::kJoints);
    set_u32(addr::kJoints + 52 * 5 + 8, 0x11000);
  }
  u32 flags(u32 j) { return rt::read32(cpu(), addr::kJoints + 52 * j + 8); }
  // Fills f1 upwards, with the same value in both halves of each paired register.
  void box_args(std::initializer_list<f64> fs) {
    u32 n = 1;
    for (const f64 v : fs) cpu().regs.fpr[n++] = {v, v};
  }
};

// Query box (0, 0) .. (10, 10).
TEST(BoundingCheck, MarksJointsByFlagsThenBox) {
  struct Case {
    const char* name;
    u32 flags;
    Box box;
    bool out;
  };
  // A joint stays in when 0x10000 is set, 0x40000 is clear, and either 0x400 is set or the boxes
  // meet. An edge excludes only when strictly past the other: a joint ending at x 0 meets a query
  // starting at 0, one ending at -1 does not. A comparison with NaN is false, so it excludes
  // nothing.
  const Case cases[] = {
      {"inside", 0x10000, {2, 2, 3, 3}, false},
      {"left of the box", 0x10000, {-5, 2, -1, 3}, true},
      {"right of the box", 0x10000, {11, 2, 12, 3}, true},
      {"below", 0x10000, {2, -5, 3, -1}, true},
      {"above", 0x10000, {2, 11, 3, 12}, true},
      {"touching on the left edge", 0x10000, {-5, 2, 0, 3}, false},
      {"touching at the top right corner", 0x10000, {10, 10, 12, 12}, false},
      {"a NaN edge", 0x10000, {-5, 2, kNaN, 3}, false},
      {"not enabled", 0x00000, {2, 2, 3, 3}, true},
      {"hidden", 0x50000, {2, 2, 3, 3}, true},
      {"hidden, with B10", 0x50400, {2, 2, 3, 3}, true},
      {"B10 far away", 0x10400, {50, 50, 60, 60}, false},
      {"a stale mark cleared", 0x11000, {2, 2, 3, 3}, false},
      {"other bits kept", 0x10321, {50, 50, 60, 60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JointsFixture f;
    // Joint 0 has the query's own box and must stay in; the joint under test comes second, so it
    // is reached only through the link.
    f.joints({{0x10000, {0, 0, 10, 10}}, {c.flags, c.box}});
    f.box_args({0, 0, 10, 10});
    const auto log = f.call(mpBoundingCheck);
    // Only bit 0x1000 may differ from the flags given: 0x10321 becomes 0x11321 when out, and
    // 0x11000 becomes 0x10000 when in.
    EXPECT_EQ(f.flags(1), c.out ? (c.flags | 0x1000) : (c.flags & ~0x1000u));
    EXPECT_EQ(f.flags(0), 0x10000u);
    EXPECT_EQ(rt::read32(f.cpu(), addr::didCheckBounding), 1u);
    EXPECT_EQ(f.flags(5), 0x11000u);  // not listed: untouched
    // Every listed joint's flags are stored, then the global.
    const std::vector<std::string> stores = testing::store_texts(log);
    // Two joints and the global make three stores, so a joint's flags are written back even when
    // they do not change.
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[2], "804D64B0: 00000001");
  }
}

TEST(BoundingCheck, EmptyListOnlySetsTheGlobalAndUncheckClears) {
  JointsFixture f;
  f.joints({});
  f.box_args({0, 0, 1, 1});
  EXPECT_EQ(testing::store_texts(f.call(mpBoundingCheck)), (std::vector<std::string>{"804D64B0: 00000001"}));
  // mpCheckedBounding hands back the global in r3, so it reads 1 after a check and 0 once the
  // marks are cleared.
  f.call(mpCheckedBounding);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(testing::store_texts(f.call(mpUncheckBounding)), (std::vector<std::string>{"804D64B0: 00000000"}));
  f.call(mpCheckedBounding);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  JointsFixture g;
  // Clearing does not depend on the other flags: the joint with 0x40000 loses its mark as well,
  // while the unlisted joint 5 keeps its own.
  g.joints({{0x11321, {0, 0, 1, 1}}, {0x51000, {0, 0, 1, 1}}});
  g.set_u32(addr::didCheckBounding, 1);
  g.call(mpUncheckBounding);
  EXPECT_EQ(g.flags(0), 0x10321u);
  EXPECT_EQ(g.flags(1), 0x50000u);
  EXPECT_EQ(g.flags(5), 0x11000u);
  EXPECT_EQ(rt::read32(g.cpu(), addr::didCheckBounding), 0u);
}

TEST(BoundingCheck, TwoAndFourPointBoxes) {
  struct Case {
    const char* name;
    u32 fn;
    std::vector<f64> points;
    std::vector<f64> box;  // f1 .. f4 handed to mpBoundingCheck
  };
  // This is 1 + 2^-30. A single has 23 fraction bits, so rounding gives exactly 1, which tells a
  // value passed through whole from one that was rounded.
  const f64 fine = 1.0 + 1.0 / (1 << 30);  // not a single
  // The two-point form orders each axis on its own and passes doubles through unrounded, while the
  // four-point form rounds to single. In the rotated rectangle x runs over 0, 5, 10, 5 and y over
  // 5, 0, 5, 10, which gives (0, 0) to (10, 10). A NaN in the third point replaces neither a
  // minimum nor a maximum.
  const Case cases[] = {
      {"two points in order", mpBoundingCheck2, {1, 2, 5, 7}, {1, 2, 5, 7}},
      {"two points right to left, top to bottom", mpBoundingCheck2, {5, 7, 1, 2}, {1, 2, 5, 7}},
      {"equal x", mpBoundingCheck2, {3, 2, 3, 7}, {3, 2, 3, 7}},
      {"two points unrounded", mpBoundingCheck2, {fine, 2, 5, 7}, {fine, 2, 5, 7}},
      {"four equal points", mpBoundingCheck3, {2, 3, 2, 3, 2, 3, 2, 3}, {2, 3, 2, 3}},
      {"a rotated rectangle", mpBoundingCheck3, {0, 5, 5, 0, 10, 5, 5, 10}, {0, 0, 10, 10}},
      {"the third point widens one side", mpBoundingCheck3, {1, 1, 4, 4, 9, 2, 2, 2}, {1, 1, 9, 4}},
      {"NaN candidates change nothing", mpBoundingCheck3, {1, 1, 4, 4, f64(kNaN), f64(kNaN), 2, 2}, {1, 1, 4, 4}},
      {"rounded to single", mpBoundingCheck3, {fine, 1, 4, 4, 2, 2, 2, 2}, {1, 1, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JointsFixture f;
    f.joints({{0x10000, {0, 0, 10, 10}}});
    f.plant(c.fn, {mpBoundingCheck});
    // The box test itself is replaced, so only the four floats handed to it are examined and the
    // joint's flags play no part.
    f.stub(mpBoundingCheck);
    u32 n = 1;
    for (const f64 v : c.points) f.cpu().regs.fpr[n++] = {v, v};
    f.call(c.fn);
    const auto calls = f.calls_to(mpBoundingCheck);
    ASSERT_EQ(calls.size(), 1u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(calls[0].farg(k + 1), c.box[k]) << "f" << k + 1;
    // The call is made from a frame of 8 bytes, which must be gone again on return.
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(JointOfALine, FirstJointWhoseVertexRunHoldsTheStart) {
  struct Case {
    const char* name;
    u16 start_vtx;
    i32 joint_count;
    u32 joint;
  };
  // Joint runs: 0: 0..3, 1: 4..4 (count 1), 2: count 0 at 5, 3: 3..9 (overlaps 0).
  const Case cases[] = {{"the first run", 2, 4, 0},
                        {"overlap: the lower index", 3, 4, 0},
                        {"a run of one", 4, 4, 1},
                        {"an empty run never matches", 5, 4, 3},
                        {"the last vertex of a run", 9, 4, 3},
                        {"past every run", 10, 4, 0xFFFFFFFF},
                        {"no joints", 2, 0, 0xFFFFFFFF},
                        {"a negative joint count", 2, -3, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageFixture f;
    f.plant(mpJointFromLine, {addr::OSReport, addr::assert_});
    f.set_line_count(3);
    // The count is compared as signed: -3 must mean no joints, not a huge unsigned number.
    f.set_u32(addr::kHeader + 0x28, u32(c.joint_count));
    const std::pair<i16, i16> runs[] = {{0, 4}, {4, 1}, {5, 0}, {3, 7}};
    for (u32 j = 0; j < 4; ++j) {
      // The vertex run is not in the joint itself but in its descriptor, reached through the
      // pointer at offset 4: the first vertex at 0x24 and the count at 0x26.
      const u32 jd = addr::kJointDescs + 40 * j;
      f.set_u32(addr::kJoints + 52 * j + 4, jd);
      f.set_u16(jd + 0x24, u16(runs[j].first));
      f.set_u16(jd + 0x26, u16(runs[j].second));
    }
    // The line's other end is vertex 0, which lies in joint 0's run. Searching by the wrong end
    // would answer 0 in every case that has joints.
    f.line(2, {c.start_vtx, 0, -1, -1, -1, -1, 1, 0, 0x10001});
    f.cpu().regs.gpr[3] = 2;
    f.call(mpJointFromLine);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.joint);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  StageFixture f;
  f.plant(mpJointFromLine, {addr::OSReport, addr::assert_});
  f.set_line_count(3);
  // Line -1 is accepted as no line: it comes back as -1 without a report.
  f.cpu().regs.gpr[3] = 0xFFFFFFFF;
  f.call(mpJointFromLine);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
  // With three lines, 3 is the first index past the end. It is reported with the file, source line
  // and index, and then the assertion ends the call.
  f.cpu().regs.gpr[3] = 3;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(mpJointFromLine); }),
            assert_text(addr::kFile, 5459, addr::kExpression));
  const auto reports = f.calls_to(addr::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), addr::kFormat);
  EXPECT_EQ(reports[0].arg(4), addr::kFile);
  EXPECT_EQ(reports[0].arg(5), 5459u);
  EXPECT_EQ(reports[0].arg(6), 3u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_EQ(reports[0].sp, testing::kStackTop - 24);
}

}  // namespace
}  // namespace korv::game::sub19_tests
