// A joint's line kinds from its vertices' current positions (slopes against
// the floor and ceiling limits, vertical lines by their direction, the marked
// lines of an enabled joint switched on as floors and off otherwise) and the
// joint's box widened to its vertices with a margin.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

// Two routines derive joint data from vertex positions: one rewrites the kind bits of the lines in
// the joint's dynamic range, the other grows the joint's box. The tests lay out vertices, lines
// and a descriptor for joint 0, run the routine and read the flags or box back. KindFixture turns
// each Slope into one line with two vertices of its own, so the cases do not affect each other.
constexpr u32 mpJointUpdateDynamics = 0x80055C5C, mpJointUpdateBounding = 0x800565DC;
constexpr u32 kJoint = addr::kJoints, kDesc = addr::kJointDescs;

// The kind is the low four bits of the line flags: 1 floor, 2 ceiling, 4 right wall, 8 left wall.
struct Slope {
  const char* name;
  f32 dx, dy;
  u32 kind;
};

// Gives the smallest single beyond a limit, so a pair of cases pins the comparison to the exact
// value.
f32 above(f32 v) { return std::nextafter(v, std::numeric_limits<f32>::infinity()); }

// One line per case, each from (0, 0) to (dx, dy), joint lines 3 onward.
class KindFixture : public StageFixture {
 public:
  explicit KindFixture(const std::vector<Slope>& slopes, u32 joint_flags = 0x10000) {
    set_line_count(40);
    set_u32(kJoint + 4, kDesc);
    set_u32(kJoint + 8, joint_flags);
    set_u16(kDesc + 0x10, 3);
    set_u16(kDesc + 0x12, u16(slopes.size()));
    for (u32 i = 0; i < slopes.size(); ++i) {
      vertex(2 * i, 0, 0);
      vertex(2 * i + 1, slopes[i].dx, slopes[i].dy);
      // The starting flags end in 6, which is no single kind, so the old bits must be cleared and
      // not just added to. The 0x200F0 above them has to survive.
      line(3 + i, {u16(2 * i), u16(2 * i + 1), -1, -1, -1, -1, 0, 0x0000, 0x000200F6});
    }
  }
  u32 flags(u32 i) { return rt::read32(cpu(), line_flags_at(3 + i)); }
};

TEST(LineKinds, BySlopeAndDirection) {
  // The limits differ by direction: a rightward line stays a floor up to a steepness of root 3, a
  // leftward one a ceiling only up to a third of that. Past the limit, the sign of dy picks the
  // wall.
  const f32 root3 = 1.7320508f, root3rd = 0.57735026f;
  const std::vector<Slope> slopes = {
      {"rightward, flat: floor", 4, 0, 1},
      {"rightward at the single nearest the root of 3: floor", 1, root3, 1},
      {"the next single up: left wall", 1, above(root3), 8},
      {"rightward, as steep down: floor", 1, -root3, 1},
      {"steeper down: right wall", 1, -above(root3), 4},
      {"leftward, flat: ceiling", -4, 0, 2},
      {"leftward at the single nearest a third of the root of 3: ceiling", -1, -root3rd, 2},
      {"a little steeper: right wall", -1, -above(root3rd), 4},
      {"leftward, climbing steeply: left wall", -1, 0.6f, 8},
      {"upward: left wall", 0, 3, 8},
      {"downward: right wall", 0, -3, 4},
      {"dx -0.0 counts as zero", -0.0f, 2, 8},
  };
  KindFixture f(slopes, 0);
  f.cpu().regs.gpr[3] = 0;
  f.call(mpJointUpdateDynamics);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  for (u32 i = 0; i < slopes.size(); ++i) {
    SCOPED_TRACE(slopes[i].name);
    EXPECT_EQ(f.flags(i), 0x000200F0u | slopes[i].kind);
  }
}

TEST(LineKinds, MarkedLinesOfAnEnabledJoint) {
  const std::vector<Slope> slopes = {{"a floor", 4, 1, 1}, {"a wall", 0, 3, 8}, {"an unmarked floor", 4, 0, 1}};
  for (const u32 joint_flags : {0x10000u, 0x40000u}) {
    SCOPED_TRACE(joint_flags);
    KindFixture f(slopes, joint_flags);
    f.set_u32(f.line_flags_at(3), 0x00000002);
    f.set_u32(f.line_flags_at(4), 0x00010101);
    f.set_u16(f.line_desc(3) + 14, 0x0401);
    f.set_u16(f.line_desc(4) + 14, 0x0400);
    f.set_u16(f.line_desc(5) + 14, 0x0300);
    f.cpu().regs.gpr[3] = 0;
    f.call(mpJointUpdateDynamics);
    if (joint_flags & 0x10000) {
      // The marked floor gains 0x10000 and 0x100 besides its kind, and its descriptor gains 0x100
      // too.
      EXPECT_EQ(f.flags(0), 0x00010101u);
      EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(3) + 14), 0x0501u);
      EXPECT_EQ(f.flags(1), 0x00000108u);  // off, 0x100 kept
      EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(4) + 14), 0x0400u);
    } else {
      // Without 0x10000 on the joint only the kind is replaced, so each line keeps its on or off
      // state.
      EXPECT_EQ(f.flags(0), 0x00000001u);
      EXPECT_EQ(f.flags(1), 0x00010108u);
      EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(3) + 14), 0x0401u);
    }
    EXPECT_EQ(f.flags(2), 0x000200F1u);
    EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(5) + 14), 0x0300u);
  }
}

TEST(LineKinds, NoLinesAndALineWithoutLength) {
  // Zero and negative counts may write only to the routine's own stack, which lies at the top of
  // memory used here.
  for (const i16 count : {0, -2}) {
    KindFixture f({{"unused", 4, 0, 1}});
    f.set_u16(kDesc + 0x12, u16(count));
    f.cpu().regs.gpr[3] = 0;
    const auto log = f.call(mpJointUpdateDynamics);
    for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 80) << std::hex << e.addr;
  }
  KindFixture f({{"a floor", 4, 0, 1}, {"no length", 0, 0, 0}});
  f.plant(mpJointUpdateDynamics, {addr::assert_});
  f.cpu().regs.gpr[3] = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(mpJointUpdateDynamics); }),
            assert_text(addr::kFile, 4884, addr::kExpression));
  // Lines are finished one by one, so the floor before the bad line already has its new kind.
  EXPECT_EQ(f.flags(0), 0x000200F1u);
}

TEST(JointBox, WidenedToTheVerticesWithAMargin) {
  StageFixture f;
  f.set_u32(kJoint + 4, kDesc);
  f.set_u16(kDesc + 0x24, 2);
  f.set_u16(kDesc + 0x26, 3);
  f.vertex(2, 0.1f, 5);
  f.vertex(3, 100.7f, -40.3f);
  f.vertex(4, std::numeric_limits<f32>::quiet_NaN(), 1000);
  // The margin of 30 belongs to the vertex, not the box: x 0.1 lies inside the starting box, yet
  // it moves the minimum from -10 to -29.9.
  const f32 start[] = {-10, -10, 10, 10};  // min x, min y, max x, max y
  for (u32 k = 0; k < 4; ++k) f.set_f32(kJoint + 0x10 + 4 * k, start[k]);
  f.cpu().regs.gpr[3] = 0;
  f.call(mpJointUpdateBounding);
  EXPECT_EQ(get_f32(f.cpu(), kJoint + 0x10), 0.1f - 30);
  EXPECT_EQ(get_f32(f.cpu(), kJoint + 0x14), -40.3f - 30);
  EXPECT_EQ(get_f32(f.cpu(), kJoint + 0x18), 30 + 100.7f);
  EXPECT_EQ(get_f32(f.cpu(), kJoint + 0x1C), 30 + 1000.0f);  // the NaN x changes nothing, its y does

  // Already holding every vertex, or no vertices: nothing written.
  for (const i16 count : {3, 0, -1}) {
    SCOPED_TRACE(count);
    f.set_u16(kDesc + 0x26, u16(count));
    const auto log = f.call(mpJointUpdateBounding);
    // A second run over the same vertices must not add the margin again.
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
