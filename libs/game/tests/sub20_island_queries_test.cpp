// The island queries: the floor island holding a line (walked from each
// island's first line along the live floor links), the island under a point
// (a floor query down the vertical, then that lookup), whether an island's
// joint moves, and an island's ends, refined through the joint's floors.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::sub19_tests {
namespace {

// Runs four routines of the island unit on a small hand-built chain of islands, with the helpers
// they call replaced by stubs over tables in memory. The fixture lays out twelve linked lines,
// three chained islands and one on the off list, and each case builds a new fixture, so its edits
// never reach the next case. A test sets argument registers, calls the routine, then reads r3, the
// output words and the recorded stub calls. The point query is run with the real line lookup
// behind it, so its answers rest on the same chain.
constexpr u32 mpIsland_8005AB54 = 0x8005AB54, mpIsland_8005AC14 = 0x8005AC14, mpIsland_8005AC8C = 0x8005AC8C,
              mpIsland_8005ACE8 = 0x8005ACE8;
constexpr u32 mpLib_80054ED8 = 0x80054ED8, mpGetGroundCollLine = 0x8004D174, mpGetGroundCollJoint = 0x8004D17C,
              mpCheckFloor = 0x8004F008, mpFloorGetLeft = 0x80054158, mpFloorGetRight = 0x80053FF4;
constexpr u32 kIslands = 0x80458E88;
constexpr u32 kLines = 0x80620000, kLineDescs = 0x80602000, kJoints = 0x80630000, kJointDescs = 0x80603000;
constexpr u32 kI1 = 0x80640000, kI2 = 0x80640040, kI3 = 0x80640080, kOff = 0x806400C0;

// Floor chain I1 (lines 2 -> 3 -> 4, joint 1), I3 (no first line), I2 (line 7
// alone, though 7 links on to 8); the off list holds an island of line 9.
class IslandQueryFixture : public testing::PortFixture {
 public:
  u32 floor_line = 0;  // the floor query's answer, 0 for none

  IslandQueryFixture() {
    register_unit("vantor/mp/mpisland");
    sub8::plant_calls(cpu(), {mpIsland_8005AB54, {mpLib_80054ED8, mpGetGroundCollLine}});
    sub8::plant_calls(cpu(), {mpIsland_8005AC14, {mpCheckFloor, mpIsland_8005AB54}});
    sub8::plant_calls(cpu(), {mpIsland_8005AC8C, {mpGetGroundCollJoint}});
    sub8::plant_calls(
        cpu(), {mpIsland_8005ACE8, {mpGetGroundCollJoint, mpGetGroundCollLine, mpFloorGetLeft, mpFloorGetRight}});
    // Answers 1 when the flag word has 0x10000 set and 0x40000 clear: 0x10001 passes, 0x50001 does
    // not. The low kind bits are ignored, so a line with 0x10002 still passes here.
    stub(mpLib_80054ED8, [](rt::Cpu& c) {
      const u32 l = c.regs.gpr[3];
      c.regs.gpr[3] = l != 0xFFFFFFFF && (rt::read32(c, kLines + 8 * l + 4) & 0x50000) == 0x10000;
    });
    stub(mpGetGroundCollLine, [](rt::Cpu& c) { c.regs.gpr[3] = kLines; });
    stub(mpGetGroundCollJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoints; });
    // The line is written through r4 only on a hit, so a miss leaves the caller's output word
    // untouched.
    stub(mpCheckFloor, [this](rt::Cpu& c) {
      if (floor_line) rt::write32(c, c.regs.gpr[4], floor_line);
      c.regs.gpr[3] = floor_line != 0;
    });
    stub(mpFloorGetLeft);
    stub(mpFloorGetRight);
    // The links run past the ends of the islands (4 on to 5, 7 on to 8), so a walk has to stop at
    // the island's last line, not at a missing link.
    for (u32 l = 0; l < 12; ++l) {
      const u32 d = kLineDescs + 16 * l;
      set_u32(kLines + 8 * l, d);
      set_u32(kLines + 8 * l + 4, 0x10001);
      set_u16(d + 0, u16(l));
      set_u16(d + 2, u16(l + 1));
      set_u16(d + 6, u16(l + 1));  // every line links on to the next
    }
    island(kI1, kI3, 2, 4, 1);
    island(kI3, kI2, 0xFFFF, 0xFFFF, 1);
    island(kI2, 0, 7, 7, 0);
    island(kOff, 0, 9, 9, 0);
    set_u32(kIslands + 0x00, kI1);
    set_u32(kIslands + 0x18, kOff);
  }
  // Sets only the link, the line range and the joint; a test that reads the end vertices or
  // positions must write them itself.
  void island(u32 at, u32 next, u16 first, u16 last, i16 joint) {
    set_u32(at + 0x00, next);
    set_u16(at + 0x24, first);
    set_u16(at + 0x26, last);
    set_u16(at + 0x28, u16(joint));
  }
  u32 holding(u32 line) {
    cpu().regs.gpr[3] = line;
    call(mpIsland_8005AB54);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    return cpu().regs.gpr[3];
  }
};

TEST(IslandQueries, IslandHoldingALine) {
  struct Case {
    const char* name;
    u32 line, want;
    // 0xFFFFFFFF leaves the line table as the fixture built it.
    u32 changed_line = 0xFFFFFFFF, changed_flags = 0;
  };
  const Case cases[] = {
      {"the first line", 2, kI1},
      {"a middle line, walked to", 3, kI1},
      {"the last line", 4, kI1},
      {"a one-line island", 7, kI2},
      {"past a one-line island's line", 8, 0},
      {"a line of an off island", 9, 0},
      {"no line", 0xFFFFFFFF, 0},
      {"a hidden line", 3, 0, 3, 0x50001},
      {"a line that is no floor now stops the walk", 4, 0, 3, 0x10002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandQueryFixture f;
    if (c.changed_line != 0xFFFFFFFF) f.set_u32(kLines + 8 * c.changed_line + 4, c.changed_flags);
    EXPECT_EQ(f.holding(c.line), c.want);
    // One call even when the walk passes several lines: only the line asked for goes through this
    // check, not the ones stepped over.
    const auto live = f.calls_to(mpLib_80054ED8);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].arg(3), c.line);
    EXPECT_EQ(live[0].sp, testing::kStackTop - 24);
  }
  // With no line the lookup gives up before it fetches the line table.
  IslandQueryFixture f;
  f.holding(0xFFFFFFFF);
  EXPECT_TRUE(f.calls_to(mpGetGroundCollLine).empty());
}

TEST(IslandQueries, IslandUnderAPoint) {
  constexpr u32 kPoint = 0x80690000;
  for (const u32 line : {3u, 8u, 0u}) {
    SCOPED_TRACE(line);
    IslandQueryFixture f;
    f.floor_line = line;
    f.set_f32(kPoint, 1.5f);
    f.set_f32(kPoint + 4, 0.1f);
    f.set_f32(0x804D8158, -0.25f);
    // Junk in the stack slot of the ninth argument, so reading 0 there later proves the routine
    // stored it.
    f.set_u32(testing::kStackTop - 32 + 8, 0xDDDDDDDD);
    f.cpu().regs.gpr[3] = kPoint;
    f.cpu().regs.fpr[1] = {-7.25, -7.25};
    u32 ninth = 0;
    // Replaces the fixture's stub to read the ninth argument during the call, while the 32-byte
    // frame is still live.
    f.stub(mpCheckFloor, [&](rt::Cpu& c) {
      ninth = rt::read32(c, c.regs.gpr[1] + 8);
      if (f.floor_line) rt::write32(c, c.regs.gpr[4], f.floor_line);
      c.regs.gpr[3] = f.floor_line != 0;
    });
    f.call(mpIsland_8005AC14);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(f.cpu().regs.gpr[3], line == 3 ? kI1 : 0u);
    const auto q = f.calls_to(mpCheckFloor);
    ASSERT_EQ(q.size(), 1u);
    const u32 sp = testing::kStackTop - 32;
    // r3 to r10; r4 points at the word at sp + 24 that receives the line found.
    const u32 want_r[] = {0, sp + 24, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(q[0].arg(3 + k), want_r[k]) << "r" << 3 + k;
    EXPECT_EQ(q[0].farg(1), 1.5);
    EXPECT_EQ(q[0].farg(2), f64(0.1f));
    EXPECT_EQ(q[0].farg(3), 1.5);
    // The lower end is summed in single precision before being widened, so the expected value must
    // be rounded the same way.
    EXPECT_EQ(q[0].farg(4), f64(0.1f + -7.25f));
    EXPECT_EQ(q[0].farg(5), -0.25);
    EXPECT_EQ(ninth, 0u);
    // A missed floor query skips the island lookup altogether.
    EXPECT_EQ(f.calls_to(mpLib_80054ED8).size(), line ? 1u : 0u);
  }
}

TEST(IslandQueries, MovingJoint) {
  // Any bit of 0x700 counts and the answer is exactly 1, not the masked bits; the neighbouring
  // 0x800 and 0x10000 do not count.
  for (const u32 flags : {0x100u, 0x200u, 0x400u, 0x700u, 0x800u, 0x10000u, 0u}) {
    SCOPED_TRACE(flags);
    IslandQueryFixture f;
    // I1 belongs to joint 1, and joint records are 52 bytes apart.
    f.set_u32(kJoints + 52 + 8, flags);
    f.cpu().regs.gpr[3] = kI1;
    f.call(mpIsland_8005AC8C);
    EXPECT_EQ(f.cpu().regs.gpr[3], (flags & 0x700) ? 1u : 0u);
  }
}

TEST(IslandQueries, EndsRefinedThroughTheJointsFloors) {
  constexpr u32 kLeft = 0x80690000, kRight = 0x80690010;
  struct Case {
    const char* name;
    u32 left, right;
    std::vector<std::pair<u32, u32>> calls;  // (callee, line)
  };
  // Joint 1's floors 5, 6, 7: line 5 starts at the left end, line 7 ends at
  // the right end (v8).
  const Case cases[] = {
      {"both ends", kLeft, kRight, {{mpFloorGetLeft, 5}, {mpFloorGetRight, 7}}},
      {"the left end only", kLeft, 0, {}},
      {"the right end only", 0, kRight, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandQueryFixture f;
    f.set_u32(kJoints + 52 + 4, kJointDescs + 40);
    f.set_u16(kJointDescs + 40 + 0, 5);
    f.set_u16(kJointDescs + 40 + 2, 3);
    f.set_u16(kI1 + 4, 5);
    f.set_u16(kI1 + 6, 8);
    // Compared as raw words, so the negative zero in the last place must keep its sign bit. The
    // getters are stubbed without effect, which leaves the copied positions visible.
    const u32 pos[] = {0x3F800000, 0x40000000, 0x00000000, 0x40400000, 0xC0800000, 0x80000000};
    for (u32 k = 0; k < 6; ++k) f.set_u32(kI1 + 8 + 4 * k, pos[k]);
    f.cpu().regs.gpr[3] = kI1;
    f.cpu().regs.gpr[4] = c.left;
    f.cpu().regs.gpr[5] = c.right;
    const auto log = f.call(mpIsland_8005ACE8);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.left) {
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), kLeft + 4 * k), pos[k]);
    }
    if (c.right) {
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), kRight + 4 * k), pos[3 + k]);
    }
    std::vector<std::pair<u32, u32>> got;
    // The table fetches are skipped; what remains is compared in call order, left before right.
    for (const auto& call : f.calls()) {
      if (call.target != mpFloorGetLeft && call.target != mpFloorGetRight) continue;
      got.emplace_back(call.target, call.arg(3));
      EXPECT_EQ(call.arg(4), call.target == mpFloorGetLeft ? kLeft : kRight);
    }
    EXPECT_EQ(got, c.calls);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
