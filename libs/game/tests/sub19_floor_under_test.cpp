// The floor line under a point: the first floor, in joint and line order,
// whose span holds the point's x and that lies at or below it; end points,
// slopes, reversed and vertical lines; the column's bounding bracket.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Lays out a small stage of joints and lines, calls the routine at 0x8005199C with its three
// bounding callees stubbed, and checks the line number that comes back. The point is passed in
// memory and the joint filters in registers; r3 returns the line, or 0xFFFFFFFF for none. The
// value the first stub returns decides whether the routine must open and close a bounding check of
// its own, which the recorded calls then show. Each query also has to leave the point and the
// stage unwritten.
constexpr u32 mpLib_8005199C_Floor = 0x8005199C;
constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0;
constexpr u32 kPoint = 0x80680000;

// Joint 0: floors 0 (sloped 0..10) and 1 (flat at -5), mixed: 2 (vertical at
// x 12) and 5 (a wall over everything); joint 1: floors 3 (20..30 at 1) and 4
// (drawn right to left, at 8).
class UnderFixture : public StageFixture {
 public:
  u32 checked = 0;
  UnderFixture() {
    set_line_count(6);
    const f32 vs[][2] = {{0, 0},  {10, 2}, {0, -5}, {10, -5}, {12, 0},    {12, 5},
                         {20, 1}, {30, 1}, {10, 8}, {0, 8},   {-50, -50}, {50, 50}};
    for (u32 v = 0; v < std::size(vs); ++v) vertex(v, vs[v][0], vs[v][1]);
    line(0, {0, 1, -1, -1, -1, -1, 1, 0, 0x10001});
    line(1, {2, 3, -1, -1, -1, -1, 1, 0, 0x10001});
    line(2, {4, 5, -1, -1, -1, -1, 1, 0, 0x10001});
    line(3, {6, 7, -1, -1, -1, -1, 1, 0, 0x10001});
    line(4, {8, 9, -1, -1, -1, -1, 1, 0, 0x10001});
    line(5, {10, 11, -1, -1, -1, -1, 4, 0, 0x10004});
    joint(0, addr::kJoints + 52, {{{0, 2}, {0, 0}, {0, 0}, {0, 0}, {2, 2}}});
    // The next pointer of 0 ends the chain after this joint.
    joint(1, 0, {{{3, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    set_u32(addr::jointListStart, addr::kJoints);
    plant(mpLib_8005199C_Floor, {mpCheckedBounding, mpBoundingCheck2, mpUncheckBounding});
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
  }
  // A filter of -1 is off. The point is stored before the call, so those two writes are not in the
  // log checked below.
  u32 under(f32 x, f32 y, i32 skip_joint = -1, i32 only_joint = -1) {
    set_f32(kPoint, x);
    set_f32(kPoint + 4, y);
    cpu().regs.gpr[3] = kPoint;
    cpu().regs.gpr[4] = u32(skip_joint);
    cpu().regs.gpr[5] = u32(only_joint);
    const auto log = call(mpLib_8005199C_Floor);
    // The only store allowed is the old stack pointer, saved at the foot of the 80-byte frame.
    for (const std::string& s : testing::store_texts(log))
      EXPECT_EQ(s, fmt::format("{:08X}: {:08X}", testing::kStackTop - 80, testing::kStackTop));
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    return cpu().regs.gpr[3];
  }
};

TEST(FloorUnder, FirstQualifyingLine) {
  struct Case {
    const char* name;
    f32 x, y;
    i32 skip_joint, only_joint;
    u32 line;
  };
  const Case cases[] = {
      {"above both ends", 5, 3, -1, -1, 0},
      {"below the slope: the flat floor under it", 5, 0.5f, -1, -1, 1},
      {"exactly on the slope", 5, 1, -1, -1, 0},
      {"on the right end point", 10, 2, -1, -1, 0},
      {"on the left end x, below", 0, -1, -1, -1, 1},
      {"beside a vertical line", 12, 3, -1, -1, 0xFFFFFFFF},
      {"above a vertical line", 12, 6, -1, -1, 2},
      {"the first wins over a higher one", 5, 9, -1, -1, 0},
      {"joint 0 skipped", 25, 2, 0, -1, 3},
      {"only joint 1: a reversed line is never found", 5, 9, -1, 1, 0xFFFFFFFF},
      {"skipJoint over onlyJoint", 25, 2, 1, 1, 0xFFFFFFFF},
      {"below everything", 5, -9, -1, -1, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnderFixture f;
    EXPECT_EQ(f.under(c.x, c.y, c.skip_joint, c.only_joint), c.line);
    const auto check = f.calls_to(mpBoundingCheck2);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].farg(1), c.x);
    EXPECT_EQ(check[0].farg(2), c.y);
    EXPECT_EQ(check[0].farg(3), c.x);
    // The box is a column of no width reaching 30000 down. The subtraction is done in f32 before
    // widening, so the expected value carries single-precision rounding.
    EXPECT_EQ(check[0].farg(4), f64(c.y - 30000.0f));
    EXPECT_EQ(check[0].sp, testing::kStackTop - 80);
    // The check is released on the no-line cases too.
    EXPECT_EQ(f.calls_to(mpUncheckBounding).size(), 1u);
  }
}

TEST(FloorUnder, ACheckInForceIsUsedAndKept) {
  // Any nonzero answer counts as a check in force; comparing with 1, or testing the sign, would
  // fail one of these.
  for (const u32 checked : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(checked);
    UnderFixture f;
    f.checked = checked;
    f.set_u32(addr::kJoints + 8, 0x11000);
    EXPECT_EQ(f.under(5, 9), 0xFFFFFFFFu);
    EXPECT_TRUE(f.calls_to(mpBoundingCheck2).empty());
    EXPECT_TRUE(f.calls_to(mpUncheckBounding).empty());
    EXPECT_EQ(f.under(25, 2), 3u);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
