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
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub21_lock_surfaces();
const korv::testing::GuestCode& guest_code_sub21_lock_surface_callees();
const korv::testing::GuestCode& guest_code_sub21_lock_report();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 kFloor = 0x80044628;
constexpr u32 kCeiling = 0x80044AD8;
constexpr u32 kFilter = 0x80054F80;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kSkip = 0x0A;

// Stand-in ids (sub21_lock_surface_callees.s).
enum : u32 {
  kCheckFloor = 1, kCheckFloorRemap, kCheckCeiling, kCheckCeilingRemap,
  kPrevNonLeftWall, kNextNonRightWall, kNextNonLeftWall, kPrevNonRightWall,
  kEnabled = 13, kKind, kFloorQuery, kCeilingQuery, kFilterId = 21,
};

void load_bench(game::testing::LockstepBench& b) {
  b.load(guest_code_sub21_lock_surfaces());
  b.load(guest_code_sub21_lock_surface_callees());
  b.load(guest_code_sub21_lock_report());
  b.register_unit("vantor/mp/mpcoll");
  reset_standins(b.cpu());
}

// A record in mid-step: the previous and current boxes differ in every point,
// and the sums round.
void set_record(rt::Cpu& cpu, bool stage_moved) {
  const u32 c = kLockRecord;
  rt::write32(cpu, c + 0x04, f32_bits(12.3f));
  rt::write32(cpu, c + 0x08, f32_bits(45.6f));
  rt::write32(cpu, c + 0x10, f32_bits(12.0f));
  rt::write32(cpu, c + 0x14, f32_bits(47.9f));
  rt::write32(cpu, c + 0x38, 5);
  rt::write32(cpu, 0x804D64AC, stage_moved ? 6 : 5);
  rt::write32(cpu, c + 0x3C, kSkip);
  rt::write32(cpu, c + 0x48, 2);
  rt::write32(cpu, c + 0x4C, kNone);
  const f32 cur[8] = {0.01f, 9.7f, 0.05f, 0.3f, 4.1f, 4.9f, -3.9f, 5.1f};
  const f32 prev[8] = {-0.02f, 9.1f, 0.07f, 0.1f, 4.3f, 4.7f, -4.1f, 4.6f};
  for (u32 i = 0; i < 8; ++i) {
    rt::write32(cpu, c + 0xA4 + 4 * i, f32_bits(cur[i]));
    rt::write32(cpu, c + 0xC4 + 4 * i, f32_bits(prev[i]));
  }
  rt::write32(cpu, c + 0x134, 0x00C00001);
  rt::write32(cpu, c + 0x14C, 0x77);
  rt::write32(cpu, c + 0x150, 0x00000004);
  rt::write32(cpu, c + 0x160, 0x21);
  rt::write32(cpu, c + 0x174, 0x22);
  rt::write32(cpu, c + 0x188, 0x78);
  rt::write32(cpu, c + 0x18C, 0x00000008);
}

struct Case {
  const char* name;
  bool stage_moved;
  u32 crossed, cross_line, cross_flags;
  u32 corner_bits, left_walk, right_walk, enabled, kind;
  u32 found;
  f32 dy;
  u32 found_flags;
  u32 filter, filter_answer;
};

void run(u32 fn, const Case& c, bool ceiling) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
    game::testing::LockstepBench b;
    load_bench(b);
    rt::Cpu& cpu = b.cpu();
    set_record(cpu, c.stage_moved);
    for (const u32 id : {kCheckFloor, kCheckFloorRemap, kCheckCeiling, kCheckCeilingRemap}) {
      answers(cpu, id, {c.crossed});
      block(cpu, id, {f32_bits(1.5f), f32_bits(2.5f), f32_bits(0.0f), c.cross_line, c.cross_flags,
                      f32_bits(0.6f), f32_bits(0.8f), f32_bits(0.0f)});
    }
    answers(cpu, ceiling ? kNextNonLeftWall : kPrevNonLeftWall, {c.left_walk});
    answers(cpu, ceiling ? kPrevNonRightWall : kNextNonRightWall, {c.right_walk});
    answers(cpu, kEnabled, {c.enabled});
    answers(cpu, kKind, {c.kind});
    for (const u32 id : {kFloorQuery, kCeilingQuery}) {
      answers(cpu, id, {c.found});
      block(cpu, id, {f32_bits(c.dy), c.found_flags, f32_bits(-0.6f), f32_bits(-0.8f), f32_bits(0.0f)});
    }
    answers(cpu, kFilterId, {c.filter_answer});
    cpu.regs.gpr[3] = kLockRecord;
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
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub21LockDetect, FloorMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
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
  };
  for (const Case& c : cases) run(kFloor, c, false);
}

TEST(Sub21LockDetect, CeilingMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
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
  };
  for (const Case& c : cases) run(kCeiling, c, true);
}

}  // namespace
}  // namespace korv::game::sub21_tests
