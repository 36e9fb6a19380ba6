// The trophy list's row step and step start in lockstep against guest code
// written from their steps, in both floating-point modes: the add and the
// stop at the target from either side, the snap on 999, NaN and infinite
// steps, signed zeros, joints that keep or have a dirty matrix, the end
// marker on the row of the last position, and the step size from the pitch over negative, tiny and zero
// frame counts in both directions.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Two guest routines are exercised along one path. The fixture loads this code and registers the
// ports it calls, a case fills the row, list and joint memory, and check passes the routine's
// address and arguments to the lockstep comparison. The cases of a test share one bench, so each
// case stores its inputs again before it calls check.
const korv::testing::GuestCode& guest_code_ty_list_scroll_lockstep();

namespace korv::game::ty_list_scroll_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kMoveRow = 0x80312E88, kStartStep = 0x80313358;
constexpr u32 kList = 0x804A2AC0;
// Rows lie 52 bytes apart from the list's start, so row 3 is at 0x804A2AC0 + 156 = 0x804A2B5C.
constexpr u32 kRow = kList + 52 * 3;
constexpr u32 kRowJoint = 0x80A00000, kMarkerJoint = 0x80A00100, kEndMarker = 0x80A00200;
constexpr u32 kTotalSlot = 1;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

struct TyListScrollLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyListScrollLockstep() {
    bench.load(guest_code_ty_list_scroll_lockstep());
    bench.register_unit("vantor/ty/tylist");
    // The only port with a result: r3 gets the answer kept in slot kTotalSlot, which the row cases
    // set to 20. The other four return nothing.
    bench.register_port(0x80304870, lk::stand_in<0x80304870, 0, kTotalSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80312904, lk::stand_in<0x80312904, 2>, rk::none);
    bench.register_port(0x80313464, lk::stand_in<0x80313464, 1>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The float is stored by its bits, so a NaN or a negative zero reaches guest memory unchanged.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    // A PowerPC callee must preserve r29 to r31 and f31. Distinct values in them, with two
    // different halves in f31, keep a lost register from passing for a leftover of the previous
    // case.
    cpu().regs.gpr[29] = 0x29292929;
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    cpu().regs.fpr[31] = {11.0, -0.5};
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TyListScrollLockstep, OneRowsFrame) {
  struct Case {
    std::string what;
    f32 y, target;
    f64 step;
    u32 marker, end_marker;
    u16 position;
    u32 flags;
  };
  // The sum is y + step, held at the target once it gets past it: 1.0 + 0.75 = 1.75 stays short of
  // 4, 3.9 + 0.75 = 4.65 ends on 4, and -3.9 - 0.3 = -4.2 ends on -4.
  const std::vector<Case> cases = {
      {"snap from below", -3.0f, 7.5f, 999.0, 0, kEndMarker, 4, 0},
      {"snap from far above", 1e30f, -2.0f, 999.0, kMarkerJoint, kEndMarker, 4, 0},
      {"up, short of the target", 1.0f, 4.0f, 0.75, 0, kEndMarker, 4, 0},
      {"up past the target", 3.9f, 4.0f, 0.75, kMarkerJoint, kEndMarker, 4, 0},
      {"down, short of the target", 1.0f, -4.0f, -0.3, 0, kEndMarker, 4, 0},
      {"down past the target", -3.9f, -4.0f, -0.3, kMarkerJoint, kEndMarker, 4, 0},
      {"zero step", 2.0f, 2.0f, 0.0, 0, kEndMarker, 4, 0},
      {"negative zero step onto a negative zero target", -0.0f, -0.0f, -0.0, 0, kEndMarker, 4, 0},
      {"NaN step", 1.0f, 2.0f, f64(kNaN), 0, kEndMarker, 4, 0},
      {"NaN target", 1.0f, kNaN, 0.5, 0, kEndMarker, 4, 0},
      {"infinite step", 1.0f, 5.0f, f64(kInf), 0, kEndMarker, 4, 0},
      {"step that rounds", 0.1f, 1.0f, 0.30000000000000004, 0, kEndMarker, 4, 0},
      {"last position: the end marker follows", 0.0f, 3.0f, 1.5, kMarkerJoint, kEndMarker, 19, 0},
      {"last position, joints that keep their matrix", 0.0f, 3.0f, 1.5, kMarkerJoint, kEndMarker, 19, 0x02000000},
      {"joints already dirty", 0.0f, 3.0f, 1.5, kMarkerJoint, kEndMarker, 19, 0x40},
      {"fixed matrix counts as clean", 0.0f, 3.0f, 1.5, kMarkerJoint, kEndMarker, 19, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // With a total of 20 the last position is 19, so only the cases with position 19 move the end
    // marker.
    lk::set_answer(cpu(), kTotalSlot, 20);
    set(kRow + 0x30, c.y);
    set(kRow + 0x2C, c.target);
    rt::write16(cpu(), kRow + 0x26, c.position);
    rt::write32(cpu(), kRow + 0x0C, kRowJoint);
    rt::write32(cpu(), kRow + 0x10, c.marker);
    rt::write32(cpu(), kRow + 0x14, 0x80A00300);
    rt::write32(cpu(), kList + 0x28C, c.end_marker);
    for (const u32 j : {kRowJoint, kMarkerJoint, kEndMarker}) {
      // The three joints get the same flags and a y of -123, which none of the cases produces, so
      // a joint that was left alone can be told from one that was moved.
      rt::write32(cpu(), j + 0x14, c.flags);
      set(j + 0x3C, -123.0f);
    }
    // The step is in the first half of the register; the odd second half shows up if paired values
    // get mixed.
    cpu().regs.fpr[1] = {c.step, -9.0};
    check(c.what, kMoveRow, {kRow});
  });
}

TEST_F(TyListScrollLockstep, StepStart) {
  struct Case {
    std::string what;
    u32 steps, frames, dir;
    f32 pitch;
    u8 old_dir;
  };
  // Arguments are whole registers of which the low byte counts: 0x123456FF means -1 (keep), 0x107
  // means 7 frames and 0xFFFFFFFD means -3. With zero frames, 5.11 / 0 is infinite and 0 / 0 is
  // NaN. 1e-45f is the smallest subnormal, so a seventh of it rounds to zero.
  const std::vector<Case> cases = {
      {"glide start towards lower positions", 9, 4, 1, 5.11f, 0},
      {"glide start towards higher positions", 9, 4, 0, 5.11f, 1},
      {"kept glide and direction (down)", 0xFFFFFFFF, 3, 0xFFFFFFFF, 5.11f, 1},
      {"kept glide and direction (up)", 0x123456FF, 2, 0, 5.11f, 0},
      {"one frame", 1, 1, 1, -4.75f, 0},
      {"six frames, pitch that rounds", 1, 6, 0, 0.1f, 0},
      {"negative frame byte", 1, 0xFFFFFFFD, 1, 5.11f, 0},
      {"frame byte only", 1, 0x00000107, 0, 5.11f, 0},
      {"zero frames", 1, 0, 1, 5.11f, 0},
      {"zero frames, zero pitch", 1, 0, 0, 0.0f, 0},
      {"tiny pitch", 2, 7, 1, 1e-45f, 0},
      {"NaN pitch", 2, 3, 0, kNaN, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write8(cpu(), kList + 0x29A, 12);
    rt::write8(cpu(), kList + 0x2A1, c.old_dir);
    rt::write8(cpu(), kList + 0x29E, 0x55);
    set(kList + 0x2A8, c.pitch);
    // The ring closes on itself: row 0 has row 11 before it and row 11 has row 0 after it. The NaN
    // targets make a row whose target was not stored stand out.
    for (u32 i = 0; i < 12; ++i) {
      const u32 r = kList + 52 * i;
      rt::write32(cpu(), r + 0x00, kList + 52 * ((i + 11) % 12));
      rt::write32(cpu(), r + 0x04, kList + 52 * ((i + 1) % 12));
      set(r + 0x30, 1.25f * f32(i) - 3.0f);
      set(r + 0x2C, kNaN);
    }
    check(c.what, kStartStep, {kList, c.steps, c.frames, c.dir});
  });
}

}  // namespace
}  // namespace korv::game::ty_list_scroll_lockstep_test
