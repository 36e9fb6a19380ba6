// Floor and ceiling contact detection on the port fixture: the swept ECB
// point handed to the crossing query, the skip-line rule, the corner through a
// wall contact (walk, enabled, kind, strict dy test, filter) and the bits set.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// Guest code addresses. The first two are the functions under test; the ones after them are
// answered by stubs, so the case table decides what each call returns.
constexpr u32 mpColl_80044628_Floor = 0x80044628;
constexpr u32 mpColl_80044AD8_Ceiling = 0x80044AD8;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckFloorRemap = 0x8004F400;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckCeilingRemap = 0x8004FC2C;
constexpr u32 mpLineNextNonLeftWall = 0x80052C64;
constexpr u32 mpLinePrevNonLeftWall = 0x80052E30;
constexpr u32 mpLinePrevNonRightWall = 0x80052FFC;
constexpr u32 mpLineNextNonRightWall = 0x800531C8;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
// A data word, not code. It is compared with the word at record + 0x38: equal values lead to the
// plain crossing query, different ones to the remap query.
constexpr u32 mpColl_804D64AC = 0x804D64AC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// Address of the filter callback's stub. The cases pass it as kFilter | 3 and the call must still
// land here, since a PowerPC branch through a register drops the two low bits of its target.
constexpr u32 kFilter = 0x80500000;
constexpr u32 kNone = 0xFFFFFFFF;
// Planted in both line id slots before the call. No stub answers this value, so finding it
// afterwards shows that no line was stored.
constexpr u32 kOldLine = 0x77;
// Kept at record + 0x3C. A line with this id is turned down only when the flags stored with it
// contain 0x100: id 0x05 with flags 0 is accepted, id 0x05 with flags 0x100 is not.
constexpr u32 kSkipLine = 0x05;
// Already set in the flag word at record + 0x134. It must survive, which shows that new bits are
// ORed in and do not replace the word.
constexpr u32 kFlagsBefore = 0x00000004;

// What differs between the two functions, so that one test body drives both. line_id and flags are
// record offsets; frame is the size of the stack frame, and point_b and dy_slot are offsets into
// it. contact_bit goes with an accepted line from either source, sweep_bit only with one found by
// the sweep.
struct Side {
  const char* name;
  u32 fn, frame, check, remap, left_walk, right_walk, line_query;
  u32 line_id, flags, kind;
  u32 contact_bit, sweep_bit;
  u32 point_b;  // frame offset of the end point B
  u32 dy_slot;
};
const Side kFloor{"floor",
                  at::mpColl_80044628_Floor,
                  0x58,
                  at::mpCheckFloor,
                  at::mpCheckFloorRemap,
                  at::mpLinePrevNonLeftWall,
                  at::mpLineNextNonRightWall,
                  at::mpLib_8004DD90_Floor,
                  0x14C,
                  0x150,
                  1,
                  0x8000,
                  0x10000,
                  0x2C,
                  0x38};
// The corner walks run opposite to the floor's: onward from the left wall and backward from the
// right wall.
const Side kCeiling{"ceiling",
                    at::mpColl_80044AD8_Ceiling,
                    0x40,
                    at::mpCheckCeiling,
                    at::mpCheckCeilingRemap,
                    at::mpLineNextNonLeftWall,
                    at::mpLinePrevNonRightWall,
                    at::mpLib_8004E090_Ceiling,
                    0x188,
                    0x18C,
                    2,
                    0x2000,
                    0x4000,
                    0x1C,
                    0x28};

// One scenario: the stubs' answers and the arguments, then the expected outcome. sweep_flags
// matters even when the sweep misses, because the line query stub hands out the same flags.
struct Case {
  const char* name;
  const Side* side;
  bool stamp_differs;
  bool sweep_hit;
  u32 sweep_line, sweep_flags;
  // Bit 1 allows the corner by the left wall, bit 2 the one by the right wall. Left goes first;
  // right gets its turn if bit 1 is clear or the left walk answers -1.
  u32 bits, left, right;  // corner bits, walk results
  // Checked in this order for a corner: enabled must be nonzero, kind must equal 1 for a floor or
  // 2 for a ceiling, and found must not be -1. A failed enabled or kind check means the line query
  // is not called.
  u32 enabled, kind, found;
  f32 dy;
  // Zero means no filter, and then no callback is made.
  u32 filter, filter_answer;
  // expected
  u32 result, line_after;
  bool sweep_bit, line_query_called, filter_called, right_walked;
};

// An ordered comparison with NaN is false, so a NaN dy must fail the strict test just as zero
// does.
constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();

// result and line_after are separate on purpose. The id is stored before the skip-line and filter
// decisions, so a rejection there returns 0 yet leaves 0x05 or 0x41 in the record. Failures up to
// and including the dy test leave kOldLine.
const Case kCases[] = {
    // name, side, stamp, hit, sweep line/flags, bits, left, right, enabled, kind, found, dy, filter, answer,
    // result, line after, sweep bit, line query, filter called, right walked
    {"sweep, plain", &kFloor, false, true, kSkipLine, 0x0,       3,    0x40,  0x50,  1,    1,
     0x41,           1,       0,     0,    1,         kSkipLine, true, false, false, false},
    {"sweep, remap", &kFloor, true, true, 0x09, 0x100, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0x09, true, false, false, false},
    {"sweep on the skip line, no corner",
     &kFloor,
     false,
     true,
     kSkipLine,
     0x100,
     0,
     0,
     0,
     1,
     1,
     0,
     1,
     0,
     0,
     0,
     kSkipLine,
     false,
     false,
     false,
     false},
    {"left corner, no filter",
     &kFloor,
     false,
     false,
     0,
     0,
     1,
     0x40,
     0x50,
     1,
     1,
     0x41,
     0.5f,
     0,
     0,
     1,
     0x41,
     false,
     true,
     false,
     false},
    {"left walk -1, right corner",
     &kFloor,
     false,
     false,
     0,
     0,
     3,
     kNone,
     0x50,
     1,
     1,
     0x51,
     0.5f,
     0,
     0,
     1,
     0x51,
     false,
     true,
     false,
     true},
    {"left line disabled ends the choice",
     &kFloor,
     false,
     false,
     0,
     0,
     3,
     0x40,
     0x50,
     0,
     1,
     0x41,
     0.5f,
     0,
     0,
     0,
     kOldLine,
     false,
     false,
     false,
     false},
    {"not exactly a floor",
     &kFloor,
     false,
     false,
     0,
     0,
     1,
     0x40,
     0,
     1,
     3,
     0x41,
     0.5f,
     0,
     0,
     0,
     kOldLine,
     false,
     false,
     false,
     false},
    {"line query -1", &kFloor, false, false, 0, 0,        2,     0,    0x50,  1,   1,
     kNone,           0.5f,    0,     0,     0, kOldLine, false, true, false, true},
    {"dy zero", &kFloor, false, false, 0, 0,        1,     0x40, 0,     1,    1,
     0x41,      0.0f,    0,     0,     0, kOldLine, false, true, false, false},
    {"dy NaN", &kFloor, false, false, 0, 0, 1, 0x40, 0, 1, 1, 0x41, kNan, 0, 0, 0, kOldLine, false, true, false, false},
    {"corner on the skip line",
     &kFloor,
     false,
     false,
     0,
     0x100,
     1,
     0x40,
     0,
     1,
     1,
     kSkipLine,
     0.5f,
     0,
     0,
     0,
     kSkipLine,
     false,
     true,
     false,
     false},
    {"filter rejects", &kFloor, false, false, 0,     0,    1,    0x40, 0, 1, 1, 0x41, 0.5f,
     kFilter | 3,      0,       0,     0x41,  false, true, true, false},
    {"filter accepts", &kFloor, false, false, 0,     0,    1,    0x40, 0, 1, 1, 0x41, 0.5f,
     kFilter | 3,      1,       1,     0x41,  false, true, true, false},
    // Any nonzero enabled answer and filter answer accept the line.
    {"enabled answers the sign bit, filter answers 2", &kFloor, false, false, 0, 0, 1, 0x40, 0, 0x80000000, 1, 0x41,
     0.5f, kFilter | 3, 2, 1, 0x41, false, true, true, false},
    {"enabled answers 2, filter answers the sign bit", &kFloor, false, false, 0, 0, 1, 0x40, 0, 2, 1, 0x41, 0.5f,
     kFilter | 3, 0x80000000, 1, 0x41, false, true, true, false},
    {"ceiling sweep", &kCeiling, false, true, 0x09, 0x100, 0, 0, 0, 1, 2, 0, 1, 0, 0, 1, 0x09, true,
     false,           false,     false},
    {"ceiling sweep, remap",
     &kCeiling,
     true,
     true,
     0x09,
     0,
     0,
     0,
     0,
     1,
     2,
     0,
     1,
     0,
     0,
     1,
     0x09,
     true,
     false,
     false,
     false},
    {"ceiling left corner",
     &kCeiling,
     false,
     false,
     0,
     0x100,
     1,
     0x40,
     0,
     1,
     2,
     0x41,
     -0.5f,
     0,
     0,
     1,
     0x41,
     false,
     true,
     false,
     false},
    {"ceiling right corner",
     &kCeiling,
     false,
     false,
     0,
     0,
     2,
     0,
     0x50,
     1,
     2,
     0x51,
     -0.5f,
     0,
     0,
     1,
     0x51,
     false,
     true,
     false,
     true},
    {"ceiling dy zero", &kCeiling, false, false, 0,    0, 1, 0x40, 0, 1, 2, 0x41, 0.0f, 0, 0, 0,
     kOldLine,          false,     true,  false, false},
    {"ceiling dy below", &kCeiling, false, false, 0,    0, 1, 0x40, 0, 1, 2, 0x41, 0.5f, 0, 0, 0,
     kOldLine,           false,     true,  false, false},
    {"ceiling wants kind 2",
     &kCeiling,
     false,
     false,
     0,
     0,
     1,
     0x40,
     0,
     1,
     1,
     0x41,
     -0.5f,
     0,
     0,
     0,
     kOldLine,
     false,
     false,
     false,
     false},
};

// Builds the record both sides share. The swept points are position plus ECB offset, previous to
// current: the bottom goes from (90 + 2, 40 - 3) = (92, 37) to (100 + 1, 50 - 2) = (101, 48), the
// top from (90 + 1.5, 40 + 21) = (91.5, 61) to (100 + 0.5, 50 + 20) = (100.5, 70).
void set_record(PortFixture& f) {
  f.set_f32(kRecord + 0x04, 100.0f);
  f.set_f32(kRecord + 0x08, 50.0f);
  f.set_f32(kRecord + 0x10, 90.0f);
  f.set_f32(kRecord + 0x14, 40.0f);
  // The stamp that the global word is set equal to, or one above, in each case.
  f.set_u32(kRecord + 0x38, 0x1234);
  f.set_u32(kRecord + 0x3C, kSkipLine);
  // This word and the next are passed through unchanged as the query's last register arguments on
  // the ceiling side, and ahead of the filter on the floor side.
  f.set_u32(kRecord + 0x48, 3);
  f.set_u32(kRecord + 0x4C, 0xFFFFFFFF);
  f.set_f32(kRecord + 0xA4, 0.5f);  // current top
  f.set_f32(kRecord + 0xA8, 20.0f);
  f.set_f32(kRecord + 0xAC, 1.0f);  // current bottom
  f.set_f32(kRecord + 0xB0, -2.0f);
  f.set_f32(kRecord + 0xC4, 1.5f);  // previous top
  f.set_f32(kRecord + 0xC8, 21.0f);
  f.set_f32(kRecord + 0xCC, 2.0f);  // previous bottom
  f.set_f32(kRecord + 0xD0, -3.0f);
  f.set_u32(kRecord + 0x134, kFlagsBefore);
  f.set_u32(kRecord + 0x14C, kOldLine);
  f.set_u32(kRecord + 0x188, kOldLine);
  // The walls have different ids so that the argument of each walk shows which wall it started
  // from.
  f.set_u32(kRecord + 0x160, 0x60);  // left wall
  f.set_u32(kRecord + 0x174, 0x70);  // right wall
}

TEST(Sub21FloorCeilingDetect, SweepAndCorner) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Side& s = *c.side;
    // Compares addresses, so a case has to point at kFloor itself; a copy of it would be treated
    // as a ceiling.
    const bool floor = &s == &kFloor;
    // A fresh fixture per case, because the call log and the guest memory would otherwise carry
    // over and spoil the call counts.
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    set_record(f);
    f.set_u32(at::mpColl_804D64AC, c.stamp_differs ? 0x1235 : 0x1234);
    u32 stack_word = 0;
    f32 b_x = 0, b_y = 0;
    auto sweep = [&](rt::Cpu& cpu) {
      // The floor query takes more integer arguments than r3 to r10 can hold, so the next one lies
      // at sp + 8 on entry. It has to be read here, while the caller's frame is live. For the
      // ceiling the value is read but not checked.
      stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8);
      // A miss leaves the record's line and flags untouched, which is what lets kOldLine show
      // through in the corner cases.
      if (c.sweep_hit) {
        rt::write32(cpu, cpu.regs.gpr[4], c.sweep_line);
        rt::write32(cpu, cpu.regs.gpr[5], c.sweep_flags);
      }
      cpu.regs.gpr[3] = c.sweep_hit ? 1 : 0;
    };
    // Both queries get the same stub, so a wrong choice between them shows up in the call counts
    // and not as a crash.
    f.stub(s.check, sweep);
    f.stub(s.remap, sweep);
    f.stub(s.left_walk, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.left; });
    f.stub(s.right_walk, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.right; });
    f.stub(at::mpLib_80054ED8, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.enabled; });
    f.stub(at::mpLineGetKind, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    f.stub(s.line_query, [&](rt::Cpu& cpu) {
      // The end point lives in the function's own frame, so its coordinates are copied out during
      // the call and compared later.
      b_x = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4]));
      b_y = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4));
      // On -1 neither dy nor flags is written, so the function must look at the id before it uses
      // either.
      if (c.found != kNone) {
        rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(c.dy));
        rt::write32(cpu, cpu.regs.gpr[6], c.sweep_flags);
      }
      cpu.regs.gpr[3] = c.found;
    });
    f.stub(kFilter, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.filter_answer; });
    f.cpu().regs.gpr[3] = kRecord;
    // The argument lists differ: the floor function takes filter, filter argument and corner bits
    // in r4 to r6, the ceiling function only the corner bits in r4.
    if (floor) {
      f.cpu().regs.gpr[4] = c.filter;
      f.cpu().regs.gpr[5] = 0xCAFE;
      f.cpu().regs.gpr[6] = c.bits;
    } else {
      f.cpu().regs.gpr[4] = c.bits;
    }
    f.call(s.fn);
    // The stack grows down, so the function's locals are found at the top of the stack minus its
    // frame size, plus the slot offset.
    const u32 frame = kStackTop - s.frame;

    const u32 used = c.stamp_differs ? s.remap : s.check;
    // ASSERT and not EXPECT, because the first call is indexed just below and must exist.
    ASSERT_EQ(f.calls_to(used).size(), 1u);
    EXPECT_TRUE(f.calls_to(c.stamp_differs ? s.check : s.remap).empty());
    const auto q = f.calls_to(used)[0];
    // Floor: the bottom point (92, 37) to (101, 48); ceiling: the top point (91.5, 61) to (100.5, 70).
    EXPECT_EQ(q.farg(1), floor ? 92.0 : 91.5);
    EXPECT_EQ(q.farg(2), floor ? 37.0 : 61.0);
    EXPECT_EQ(q.farg(3), floor ? 101.0 : 100.5);
    EXPECT_EQ(q.farg(4), floor ? 48.0 : 70.0);
    EXPECT_EQ(q.arg(3), kRecord + 0x140);
    EXPECT_EQ(q.arg(4), kRecord + s.line_id);
    EXPECT_EQ(q.arg(5), kRecord + s.flags);
    EXPECT_EQ(q.arg(6), kRecord + s.flags + 4);
    if (floor) {
      EXPECT_EQ(q.farg(5), 0.0);
      EXPECT_EQ(q.arg(7), kSkipLine);
      EXPECT_EQ(q.arg(8), 3u);
      EXPECT_EQ(q.arg(9), 0xFFFFFFFFu);
      // The filter reaches the query with its low bits intact; they drop out only when the branch
      // is taken.
      EXPECT_EQ(q.arg(10), c.filter);
      EXPECT_EQ(stack_word, 0xCAFEu);
    } else {
      EXPECT_EQ(q.arg(7), 3u);
      EXPECT_EQ(q.arg(8), 0xFFFFFFFFu);
    }

    const auto lq = f.calls_to(s.line_query);
    ASSERT_EQ(lq.size(), c.line_query_called ? 1u : 0u);
    if (c.line_query_called) {
      // The line query must get the line the walk answered, 0x40 or 0x50, and not the wall the
      // walk began at.
      const u32 candidate = c.right_walked ? c.right : c.left;
      EXPECT_EQ(lq[0].arg(3), candidate);
      EXPECT_EQ(lq[0].arg(4), frame + s.point_b);
      EXPECT_EQ(lq[0].arg(5), frame + s.dy_slot);
      EXPECT_EQ(lq[0].arg(6), kRecord + s.flags);
      EXPECT_EQ(lq[0].arg(7), kRecord + s.flags + 4);
      EXPECT_EQ(b_x, floor ? 101.0f : 100.5f);
      EXPECT_EQ(b_y, floor ? 48.0f : 70.0f);
    }
    // An accepted sweep asks for no corner.
    const bool left_walked = (c.bits & 1) != 0 && !c.sweep_bit;
    ASSERT_EQ(f.calls_to(s.left_walk).size(), left_walked ? 1u : 0u);
    if (left_walked) {
      EXPECT_EQ(f.calls_to(s.left_walk)[0].arg(3), 0x60u);
    }
    EXPECT_EQ(f.calls_to(s.right_walk).size(), c.right_walked ? 1u : 0u);
    if (c.right_walked) {
      EXPECT_EQ(f.calls_to(s.right_walk)[0].arg(3), 0x70u);
    }
    const auto fc = f.calls_to(kFilter);
    // The filter runs last, so it is expected only once a line has passed the dy test, and it
    // receives the found id (0x41), not the walk's answer (0x40).
    ASSERT_EQ(fc.size(), c.filter_called ? 1u : 0u);
    if (c.filter_called) {
      EXPECT_EQ(fc[0].arg(3), 0xCAFEu);
      EXPECT_EQ(fc[0].arg(4), c.found);
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + s.line_id), c.line_after);
    // For the floor an accepted sweep gives 0x4 | 0x8000 | 0x10000 = 0x18004, an accepted corner
    // 0x8004, and a rejection leaves 0x4.
    const u32 flags = kFlagsBefore | (c.result ? s.contact_bit : 0) | (c.sweep_bit ? s.sweep_bit : 0);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x134), flags);
    // The stack pointer must be back where it started on every path, early exits included.
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
