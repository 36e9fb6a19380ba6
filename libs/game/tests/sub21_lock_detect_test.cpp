// Floor and ceiling contact detection in lockstep against guest code written
// from their steps, in both floating-point modes, with logging stand-ins:
// the swept ECB point and the query chosen by the stage stamp, the skip-line
// rule, the corner through a wall contact (walk order, enabled, exact kind,
// strict dy test with 0.0 and NaN, skip line, filter with its low address
// bits) and the bits set.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_bits.h"
#include "sub21_lock_bench.h"

namespace korv::game::sub21_tests {
namespace {

constexpr u32 kFloor = 0x80044628;
constexpr u32 kCeiling = 0x80044AD8;
// A multiple of four, so kFilter | 3 differs only in the two low bits, which a PowerPC branch
// through a register drops. The filter's answers are queued under kFilterId.
constexpr u32 kFilter = 0x80055100;
// Has to equal the word set_surface_record puts at record + 0x3C; if the two drift apart, the
// skip-line rows test an ordinary line.
constexpr u32 kSkip = 0x0A;

struct Case {
  const char* name;
  // Makes the stamp at 0x804D64AC 6 against the record's 5, which selects the remap query instead
  // of the plain one.
  bool stage_moved;
  // The swept query's return value, then the line and flags it writes out. On the floor a line is
  // skipped only when it is kSkip and has flag 0x100: 0x30 with 0x104 and kSkip with 0x04 both
  // stay hits.
  u32 crossed, cross_line, cross_flags;
  // corner_bits is 1 for the left corner, 2 for the right, 3 for both with the left first. With 3,
  // a left walk of kNone leads on to the right walk, but a disabled left line does not.
  u32 corner_bits, left_walk, right_walk, enabled, kind;
  u32 found;
  // The floor takes a corner when this is above 0.0, the ceiling when it is below. Both tests are
  // strict, so 0.0 and NaN fail either one.
  f32 dy;
  u32 found_flags;
  u32 filter, filter_answer;
};

void run(u32 fn, const Case& c, bool ceiling) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
    // A new bench for each mode keeps the log, the used-up queues and the changed record of one
    // pass out of the next.
    game::testing::LockstepBench b;
    load_surface_bench(b);
    rt::Cpu& cpu = b.cpu();
    set_surface_record(cpu, c.stage_moved);
    for (const u32 id : {kCheckFloor, kCheckFloorRemap, kCheckCeiling, kCheckCeilingRemap}) {
      answers(cpu, id, {c.crossed});
      block(cpu, id,
            {f32_bits(1.5f), f32_bits(2.5f), f32_bits(0.0f), c.cross_line, c.cross_flags, f32_bits(0.6f),
             f32_bits(0.8f), f32_bits(0.0f)});
    }
    answers(cpu, ceiling ? kNextNonLeftWall : kPrevNonLeftWall, {c.left_walk});
    answers(cpu, ceiling ? kPrevNonRightWall : kNextNonRightWall, {c.right_walk});
    answers(cpu, kEnabled, {c.enabled});
    answers(cpu, kKind, {c.kind});
    for (const u32 id : {kFloorQuery, kCeilingQuery}) {
      answers(cpu, id, {c.found});
      // This normal is the negative of the sweep's, so a result taken from the wrong query has the
      // wrong signs.
      block(cpu, id, {f32_bits(c.dy), c.found_flags, f32_bits(-0.6f), f32_bits(-0.8f), f32_bits(0.0f)});
    }
    answers(cpu, kFilterId, {c.filter_answer});
    cpu.regs.gpr[3] = kLockRecord;
    // The ceiling function has no filter, so its corner bits sit in r4; the floor function takes
    // the filter and another word first, which moves them to r6.
    if (ceiling) {
      cpu.regs.gpr[4] = c.corner_bits;
    } else {
      cpu.regs.gpr[4] = c.filter;
      cpu.regs.gpr[5] = 0x0F117E45;
      cpu.regs.gpr[6] = c.corner_bits;
    }
    expect_clean(b, fn);
    EXPECT_GT(logged(cpu), 0u);
  }
  // The mode outlives the bench, and the loop ends in host semantics, so later tests would inherit
  // that without this reset.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub21LockDetect, FloorMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The enabled value 0x80000000 tells a nonzero test from a signed greater-than-zero test. Kind 3
  // contains the floor's 1 but is not equal to it, so a mask test would wrongly take that corner.
  const Case cases[] = {
      {"sweep hit, plain query", false, 1, 0x30, 0x04, 3, 0x40, 0x41, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"sweep hit, remap query", true, 1, 0x30, 0x04, 0, kNone, kNone, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"skip flag on another line", false, 1, 0x30, 0x104, 0, kNone, kNone, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"skip line without the flag", false, 1, kSkip, 0x04, 0, kNone, kNone, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"skipped sweep line, no corner bits", false, 1, kSkip, 0x100, 0, 0x40, 0x41, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"skipped sweep line, corner taken", true, 1, kSkip, 0x100, 1, 0x40, 0x41, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"nothing crossed, no corner bits", false, 0, 0, 0, 0, 0x40, 0x41, 1, 1, 0x50, 1.0f, 4, 0, 0},
      {"left corner accepted, no filter", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, 0.5f, 4, 0, 0},
      {"left walk -1, right walk taken", false, 0, 0, 0, 3, kNone, 0x41, 1, 1, 0x51, 0.5f, 4, 0, 0},
      {"left line disabled: no right walk", false, 0, 0, 0, 3, 0x40, 0x41, 0, 1, 0x50, 0.5f, 4, 0, 0},
      {"right bit only, walk -1", false, 0, 0, 0, 2, 0x40, kNone, 1, 1, 0x50, 0.5f, 4, 0, 0},
      {"left bit only, walk -1", false, 0, 0, 0, 1, kNone, 0x41, 1, 1, 0x50, 0.5f, 4, 0, 0},
      {"kind with the floor bit among others", false, 0, 0, 0, 1, 0x40, 0x41, 1, 3, 0x50, 0.5f, 4, 0, 0},
      {"line query finds nothing", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, kNone, 0.5f, 4, 0, 0},
      {"dy exactly 0.0", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, 0.0f, 4, 0, 0},
      {"dy NaN", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, nan, 4, 0, 0},
      {"dy negative", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, -0.25f, 4, 0, 0},
      {"corner onto the skip line", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, kSkip, 0.5f, 0x104, 0, 0},
      {"corner onto another flagged line", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, 0.5f, 0x104, 0, 0},
      {"filter accepts (low bits ignored)", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, 0.5f, 4, kFilter | 3, 7},
      {"filter refuses", true, 0, 0, 0, 2, kNone, 0x41, 1, 1, 0x51, 0.5f, 4, kFilter, 0},
      {"filter not asked on a sweep hit", false, 1, 0x30, 0x04, 0, kNone, kNone, 1, 1, 0x50, 1.0f, 4, kFilter, 0},
      {"left line enabled by the sign bit", false, 0, 0, 0, 3, 0x40, 0x41, 0x80000000, 1, 0x50, 0.5f, 4, 0, 0},
      {"filter accepts with the sign bit", false, 0, 0, 0, 1, 0x40, 0x41, 2, 1, 0x50, 0.5f, 4, kFilter, 0x80000000},
  };
  for (const Case& c : cases) run(kFloor, c, false);
}

TEST(Sub21LockDetect, CeilingMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The ceiling has no skip-line rule: the second row sweeps onto kSkip with flag 0x100 and is
  // still a hit. The kind has to be exactly 2, so 6 fails although it contains that bit, and -0.0
  // compares equal to 0.0.
  const Case cases[] = {
      {"sweep hit, plain query", false, 1, 0x30, 0x104, 3, 0x40, 0x41, 1, 2, 0x50, -1.0f, 4, 0, 0},
      {"sweep hit, remap query", true, 1, kSkip, 0x100, 0, kNone, kNone, 1, 2, 0x50, -1.0f, 4, 0, 0},
      {"nothing crossed, no corner bits", false, 0, 0, 0, 0, 0x40, 0x41, 1, 2, 0x50, -1.0f, 4, 0, 0},
      {"left corner accepted", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, 0x50, -0.5f, 8, 0, 0},
      {"left walk -1, right walk taken", true, 0, 0, 0, 3, kNone, 0x41, 1, 2, 0x51, -0.5f, 8, 0, 0},
      {"left line disabled: no right walk", false, 0, 0, 0, 3, 0x40, 0x41, 0, 2, 0x50, -0.5f, 8, 0, 0},
      {"right bit only, walk -1", false, 0, 0, 0, 2, 0x40, kNone, 1, 2, 0x50, -0.5f, 8, 0, 0},
      {"kind of a floor", false, 0, 0, 0, 1, 0x40, 0x41, 1, 1, 0x50, -0.5f, 8, 0, 0},
      {"kind with the ceiling bit among others", false, 0, 0, 0, 1, 0x40, 0x41, 1, 6, 0x50, -0.5f, 8, 0, 0},
      {"line query finds nothing", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, kNone, -0.5f, 8, 0, 0},
      {"dy exactly 0.0", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, 0x50, 0.0f, 8, 0, 0},
      {"dy -0.0", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, 0x50, -0.0f, 8, 0, 0},
      {"dy NaN", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, 0x50, nan, 8, 0, 0},
      {"dy positive", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, 0x50, 0.25f, 8, 0, 0},
      {"no skip-line test on a corner", false, 0, 0, 0, 1, 0x40, 0x41, 1, 2, kSkip, -0.5f, 0x100, 0, 0},
      {"left line enabled by the sign bit", false, 0, 0, 0, 3, 0x40, 0x41, 0x80000000, 2, 0x50, -0.5f, 8, 0, 0},
  };
  for (const Case& c : cases) run(kCeiling, c, true);
}

}  // namespace
}  // namespace korv::game::sub21_tests
