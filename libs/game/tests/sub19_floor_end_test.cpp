// The floor end search in a box: the floor line of the listed joints that
// reaches furthest left (direction > 0, by its first vertex) or right
// (direction < 0, by its second), its filters, the strict overlap with the
// box, the clamped vertex written out, and the bounding bracket.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

// Searches the floors of the listed joints for the one reaching furthest to one side of a box, and
// checks the line id, the clamped vertex and the stores made. The fixture lays five floors in two
// joints with values chosen so that each filter changes the winner. search loads the registers
// from Args, runs the routine and returns its write log. Tests that alter flags, vertices or
// constants do so between building the fixture and calling search.
constexpr u32 mpLib_80051BA8_Floor = 0x80051BA8, mpBoundingCheck = 0x800588D0;
constexpr u32 kOut = 0x80680000;
constexpr u32 kFloor = 0x10001, kAttribute = 0x200;

// Joint 0: floors 0 (2,0 -> 6,0), 1 (-3,1 -> 1,1), 2 (4,0 -> 12,0), and in
// its mixed range floor 3 (10,0 -> 14,0), which touches the box's right
// edge only. Joint 1: floor 4 (-3,0 -> 5,0). The box is x 0 .. 10, y -1 .. 2.
class FloorEndFixture : public StageFixture {
 public:
  // What the mpCheckedBounding stub returns. The stub reads it through this at call time, so a
  // test may set it after construction, but the fixture must stay where it was built.
  u32 checked = 0;

  FloorEndFixture() {
    set_line_count(5);
    const f32 xy[][2] = {{2, 0}, {6, 0}, {-3, 1}, {1, 1}, {4, 0}, {12, 0}, {10, 0}, {14, 0}, {-3, 0}, {5, 0}};
    for (u32 v = 0; v < 10; ++v) vertex(v, xy[v][0], xy[v][1]);
    // Line l uses vertices 2l and 2l + 1. The descriptor flags are 0, so a line counts as a floor
    // here by its runtime flags alone. The low attribute bits carry the line number.
    for (u32 l = 0; l < 5; ++l) line(l, {u16(2 * l), u16(2 * l + 1), -1, -1, -1, -1, 0, u16(kAttribute | l), kFloor});
    joint(0, addr::kJoints + 52, {{{0, 3}, {0, 0}, {0, 0}, {0, 0}, {3, 1}}});
    joint(1, 0, {{{4, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    set_u32(addr::jointListStart, addr::kJoints);
    set_f32(0x804D8018, 7.5f);    // a positive search's start
    set_f32(0x804D801C, -20.0f);  // a negative search's start
    set_f32(0x804D8050, -0.0f);   // the zero, and the z written
    plant(mpLib_80051BA8_Floor, {addr::assert_, mpCheckedBounding, mpBoundingCheck, mpUncheckBounding});
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck);
    stub(mpUncheckBounding);
    for (u32 k = 0; k < 3; ++k) set_u32(kOut + 4 * k, 0xEEEEEEEE);
  }

  // The defaults of 0xFFFFFFFF, or -1, leave out no line or joint and restrict the search to none.
  struct Args {
    u32 out = kOut, skip_line = 0xFFFFFFFF, skip_joint = 0xFFFFFFFF, only_joint = 0xFFFFFFFF;
    i32 direction = 1;
  };
  mem::WriteLog search(const Args& a) {
    auto& r = cpu().regs;
    r.gpr[3] = a.out;
    r.gpr[4] = a.skip_line;
    r.gpr[5] = a.skip_joint;
    r.gpr[6] = a.only_joint;
    r.gpr[7] = u32(a.direction);
    // Passed in f1 to f4 as left, bottom, right, top.
    const f32 box[] = {0, -1, 10, 2};
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {f64(box[k]), f64(box[k])};
    const auto log = call(mpLib_80051BA8_Floor);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    return log;
  }
  std::vector<f32> out() { return {get_f32(cpu(), kOut), get_f32(cpu(), kOut + 4), get_f32(cpu(), kOut + 8)}; }
};

TEST(FloorEnd, SearchesAndFilters) {
  struct Case {
    const char* name;
    FloorEndFixture::Args args;
    u32 want_line;
    f32 want_x, want_y;
  };
  const Case cases[] = {
      {"leftmost first vertex (a tie with line 4 keeps the first), clamped to x0", {}, 1, 0, 1},
      {"rightmost second vertex, clamped to x1; an edge touch does not count", {.direction = -1}, 2, 10, 0},
      {"the line passed is left out", {.skip_line = 1, .only_joint = 0}, 0, 2, 0},
      {"the joint passed is left out", {.skip_joint = 0}, 4, 0, 0},
      {"only the joint named", {.only_joint = 1}, 4, 0, 0},
      {"the joint named and the joint left out agree", {.skip_joint = 1, .only_joint = 1}, 0xFFFFFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorEndFixture f;
    const auto log = f.search(c.args);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want_line);
    if (c.want_line == 0xFFFFFFFF) {
      // With no line found the output keeps its fill.
      EXPECT_EQ(rt::read32(f.cpu(), kOut), 0xEEEEEEEEu);
      continue;
    }
    std::vector<std::string> out_stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("806800", 0) == 0) out_stores.push_back(s.substr(0, 8));
    // Exactly one store for each coordinate, in the order x, y, z.
    EXPECT_EQ(out_stores, (std::vector<std::string>{"80680000", "80680004", "80680008"}));
    EXPECT_EQ(f.out(), (std::vector<f32>{c.want_x, c.want_y, 0}));
    // The comparison above treats -0 and 0 as equal, so the bits are checked too: z must be the -0
    // laid at 0x804D8050.
    EXPECT_EQ(rt::read32(f.cpu(), kOut + 8), 0x80000000u);  // the zero read again
  }
}

TEST(FloorEnd, LineAndJointFlagsDecide) {
  struct Case {
    const char* name;
    u32 line1_flags;
    u16 line1_attributes;
    u32 joint0_flags, only_joint;
    u32 want_line;
  };
  const Case cases[] = {
      {"all set", kFloor, kAttribute, 0x10000, 0, 1},
      {"attribute 0x200 clear", kFloor, 0x01FF, 0x10000, 0, 0},
      {"flag 0x80 set", kFloor | 0x80, kAttribute, 0x10000, 0, 0},
      {"not moving", 0x00001, kAttribute, 0x10000, 0, 0},
      {"not a floor", 0x10002, kAttribute, 0x10000, 0, 0},
      {"joint out of bounds", kFloor, kAttribute, 0x11000, 0xFFFFFFFF, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorEndFixture f;
    // These writes replace what the constructor laid down, so they must come after it and before
    // the search.
    f.set_u32(f.line_flags_at(1), c.line1_flags);
    f.set_u16(f.line_desc(1) + 14, c.line1_attributes);
    f.set_u32(addr::kJoints + 8, c.joint0_flags);
    f.search({.only_joint = c.only_joint});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want_line);
  }
}

TEST(FloorEnd, NothingFoundNothingWritten) {
  FloorEndFixture f;
  // The furthest left first vertex is at x -3, which does not beat a start of -10.
  f.set_f32(0x804D8018, -10.0f);  // no first vertex lies left of it
  const auto log = f.search({});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  // Stores may fall only in the routine's own frame, the 152 bytes below the stack top.
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 152) << std::hex << e.addr;
}

TEST(FloorEnd, NoOutputStillFindsTheLine) {
  FloorEndFixture f;
  const auto log = f.search({.out = 0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 152) << std::hex << e.addr;
}

TEST(FloorEnd, MixedRangeOfNegativeCountHasItsFirstLineExamined) {
  FloorEndFixture f;
  // Sets the mixed count of joint 0 to -1.
  f.set_u16(addr::kJointDescs + 0x12, 0xFFFF);
  f.vertex(6, -4, 0);
  f.vertex(7, 3, 0);
  f.search({});
  EXPECT_EQ(f.cpu().regs.gpr[3], 3u);
  EXPECT_EQ(f.out(), (std::vector<f32>{0, 0, 0}));
}

TEST(FloorEnd, BoundingBracket) {
  // The last value is negative when read as signed; any non-zero answer must count as already
  // checked.
  for (u32 checked : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(checked);
    FloorEndFixture f;
    f.checked = checked;
    f.search({});
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    if (checked) {
      // When the bounding was already checked, the search neither repeats the check nor undoes it
      // at the end.
      EXPECT_EQ(order, (std::vector<u32>{mpCheckedBounding}));
      continue;
    }
    EXPECT_EQ(order, (std::vector<u32>{mpCheckedBounding, mpBoundingCheck, mpUncheckBounding}));
    const auto box = f.calls_to(mpBoundingCheck)[0];
    EXPECT_EQ(box.farg(1), 0.0);
    EXPECT_EQ(box.farg(2), -1.0);
    EXPECT_EQ(box.farg(3), 10.0);
    EXPECT_EQ(box.farg(4), 2.0);
    EXPECT_EQ(box.sp, testing::kStackTop - 152);
  }
}

TEST(FloorEnd, NoDirectionAsserts) {
  FloorEndFixture f;
  // Direction 0 names neither side, so the search stops in the assertion instead of returning a
  // line.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.search({.direction = 0}); }),
            assert_text(addr::kFile, 3821, addr::kExpression));
}

}  // namespace
}  // namespace korv::game::sub19_tests
