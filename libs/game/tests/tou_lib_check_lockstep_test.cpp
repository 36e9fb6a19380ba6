// The bracket presentation proc's camera and shake steps and the kind-0 and
// four-branch line drawers in lockstep against guest code written from their steps, in
// both floating-point modes: the zoom steps' single arithmetic, the plates'
// settling and shake, the conversions of large and negative coordinates, and
// the drawers' rectangles for every shape and winner branch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_tou_lib_check_lockstep();

namespace korv::game::tou_lib_check_lockstep_test {
namespace tou_lib_check_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kProc = 0x8018B090, kDrawer = 0x8018DF68, kDrawer0 = 0x8018C8D4;
constexpr u32 kStepF = 0x8022F410, kStepI = 0x8022F470, kAim = 0x80190520, kHome = 0x801904D0;
constexpr u32 kAssert = 0x80388220, kMark = 0x803732E8, kDraw = 0x80391580;
// Sixty-four nodes of 220 bytes run from kNodes to 0x804771B8, twelve bytes short of kTour, so a
// walk past the last node soon reads kTour's fields.
constexpr u32 kNodes = 0x80473AB8, kTour = 0x804771C4, kMove = 0x803D9DAC, kTimer = 0x804D6630;
constexpr u32 kShake = 0x803B7C80, kBaseColour = 0x804DA69C, kBaseColour0 = 0x804DA67C;
constexpr u32 kNode = 5;
constexpr u32 kPlates = 0x80A00000, kJoints = 0x80A10000;

constexpr u32 node() { return kNodes + 220 * kNode; }
// Four 44-byte slots from 0x2C end at 0x2C + 4 * 44 = 220, exactly the node size, so j has to stay
// below 4 or the address falls into the next node.
constexpr u32 slot(u32 j) { return node() + 0x2C + 44 * j; }

void spoil(rt::Cpu& c) {
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = 0x5A5A5A03;
}

// Moves the f32 at r3 toward the one at r4 by at most f1.
void step_float(rt::Cpu& c) {
  // Both addresses and the step are read before spoil(), which overwrites r3, r4 and f1.
  const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
  const f32 value = std::bit_cast<f32>(rt::read32(c, v)), target = std::bit_cast<f32>(rt::read32(c, t));
  const f32 step = f32(c.regs.fpr[1].ps0);
  // The result describes the position before the move: 10 toward 12 by 5 is clamped to 12 and
  // still returns 1. Only a value that was already there gives 0.
  const u32 result = value == target ? 0 : value < target ? 1 : u32(-1);
  if (value != target) {
    const f32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
    rt::write32(c, v, std::bit_cast<u32>(next));
  }
  spoil(c);
  c.regs.gpr[3] = result;
}

// Integer counterpart of step_float, with the step in r5. From 10 toward 3 by 4 it stores 6 and
// returns -1; the next call would reach 2, but the max holds it at 3.
void step_int(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
  const i32 value = i32(rt::read32(c, v)), target = i32(rt::read32(c, t)), step = i32(c.regs.gpr[5]);
  const u32 result = value == target ? 0 : value < target ? 1 : u32(-1);
  if (value != target) {
    const i32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
    rt::write32(c, v, u32(next));
  }
  spoil(c);
  c.regs.gpr[3] = result;
}

// The marking marks the joint dirty, so a second setter of a call sees it.
void mark(rt::Cpu& c) {
  // The bit is or-ed in, so flags already in the word, such as joint 3's 0x02000000, are kept.
  rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  spoil(c);
}

// Only the two step functions are registered with a result, in r3. The others are declared as
// returning nothing, so the junk spoil() leaves in r3 does not count as an answer.
struct TouLibCheckLockstep : ::testing::Test {
  TouLibCheckLockstep() {
    bench.load(guest_code_tou_lib_check_lockstep());
    bench.register_unit("vantor/gm/gmtoulib");
    bench.register_port(kStepF, step_float, rk::r3);
    bench.register_port(kStepI, step_int, rk::r3);
    bench.register_port(kAim, spoil, rk::none);
    bench.register_port(kHome, spoil, rk::none);
    bench.register_port(kAssert, spoil, rk::none);
    bench.register_port(kMark, mark, rk::none);
    bench.register_port(kDraw, spoil, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void wf(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Gives r14 to r31 and f14 to f31, which a callee must preserve, a value unique to the register:
  // r14 holds 0x0E0E0E0E, f14 holds -14.5 and 14.25. A register restored wrongly then differs
  // visibly. Clearing fpscr keeps rounding and sticky flags of one row out of the next.
  void prepare() {
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  // A pending node with a box, four used slots with plates, and the camera
  // move and timer as a previous frame left them.
  void bracket(i32 x, i32 y, i32 w, i32 h, u8 flip, u8 variant) {
    // Byte 1 is cleared in all 64 nodes first, so that node 5 is the only pending one.
    for (u32 i = 0; i < 64; ++i) w8(kNodes + 220 * i + 1, 0);
    w8(node() + 1, 1);
    w8(node() + 2, flip);
    w8(node() + 4, variant);
    w32(node() + 0x0C, u32(x));
    w32(node() + 0x10, u32(y));
    w32(node() + 0x14, u32(w));
    w32(node() + 0x18, u32(h));
    for (u32 j = 0; j < 4; ++j) {
      // The slot points to its plate and the plate, at 0x28, to its joint. Strides of 0x40 and
      // 0x100 keep the four sets from overlapping.
      w32(slot(j), kPlates + 0x40 * j);
      w32(kPlates + 0x40 * j + 0x28, kJoints + 0x100 * j);
      // Joint 2 already has the 0x40 that mark() sets, joint 3 has only another flag, and joints 0
      // and 1 start clear, so one pass meets marked and unmarked joints.
      w32(kJoints + 0x100 * j + 0x14, j == 3 ? 0x02000000 : j == 2 ? 0x00800040 : 0);
      w8(slot(j) + 4, j == 1 ? 0 : 0x80);
      // The two offsets run -37, -8, 21, 50 and 100, 59, 18, -23, so both signs occur in each.
      w32(slot(j) + 0x14, u32(-37 + 29 * i32(j)));
      w32(slot(j) + 0x1C, u32(100 - 41 * i32(j)));
    }
    // The tenth entry needs more than the 24 significant bits of an f32, so converting it rounds.
    const i32 shake[10] = {3, -5, 17, -29, 41, -53, 67, -79, 83, 0x7FFFFF01};
    for (u32 k = 0; k < 10; ++k) w32(kShake + 4 * k, u32(shake[k]));
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The timer rows at 119 and 120 lie on either side of the zoom-out's end. The rows without a box
// zero only the height, while the width stays non-zero.
TEST_F(TouLibCheckLockstep, CameraZoomInAndOut) {
  struct Case {
    const char* what;
    u32 state;
    i32 x, y, w, h;
    i32 timer;
    u8 variant;
  };
  const Case cases[] = {
      {"zoom in set-up", 22, 101, -37, 57, -15, 9, 0},
      {"zoom in on the screen's middle", 22, 300, 220, 40, 40, 3, 0},
      {"zoom in on a far box", 22, 0x7FFFF0, -0x7FFFF1, 0x7FFFFF, 0x7FFFFF, 0, 2},
      {"zoom in without a box", 22, 10, 10, 10, 0, 4, 0},
      {"zoom in, plates still", 23, 101, -37, 57, -15, 5, 0},
      {"zoom in, plates settling", 23, 101, -37, 57, -15, 13, 3},
      {"zoom in, plates stopped", 23, 101, -37, 57, -15, 40, 1},
      {"zoom in, slow plates late", 23, 101, -37, 57, -15, 0x7FFFFFF0, 0},
      {"zoom out set-up", 36, -61, 203, 31, 9, 0, 0},
      {"zoom out set-up, odd box", 36, 0x1234567, -0x7654321, -13, -7, 0, 0},
      {"zoom out set-up without a box", 36, 5, 5, 5, 0, 0, 0},
      {"zoom out", 37, -61, 203, 31, 9, 17, 0},
      {"zoom out, last frame", 37, -61, 203, 31, 9, 119, 0},
      {"zoom out done", 37, -61, 203, 31, 9, 120, 0},
      {"zoom out without a box", 37, 5, 5, 5, 0, 3, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    bracket(k.x, k.y, k.w, k.h, 0, k.variant);
    w32(kTour, k.state);
    w32(kTimer, u32(k.timer));
    // Set-up rows get these values too, so a field the set-up leaves unwritten keeps a
    // recognisable number. 0.1f has no exact binary form, so steps computed in single and in
    // double can differ.
    const f32 move[9] = {317.25f, -239.5f, -3.0f, 129.0f, 44.0f, -150.0f, 1.5f, 7.25f, 0.1f};
    for (u32 a = 0; a < 9; ++a) wf(kMove + 4 * a, move[a]);
    testing::expect_clean_check(bench, counts, k.what, kProc, {0x80BBB000});
  });
}

// The box and state stay fixed while flip, variant and timer change. 0x7FFFFFFE is one below the
// largest i32, so adding 2 to it wraps.
TEST_F(TouLibCheckLockstep, PlatesShake) {
  struct Case {
    const char* what;
    u8 flip, variant;
    i32 timer;
  };
  const Case cases[] = {
      {"flipped", 1, 0, 0},          {"halves", 0, 2, 4},    {"four corners", 0, 3, 8},
      {"one line", 0, 1, 9},         {"all down", 0, 0, 18}, {"large offset", 0, 7, 28},
      {"wrapping timer", 0, 2, 0x7FFFFFFE},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    bracket(40, 60, 80, 100, k.flip, k.variant);
    w32(kTour, 24);
    w32(kTimer, u32(k.timer));
    testing::expect_clean_check(bench, counts, k.what, kProc, {0});
  });
}

// Rows labelled branch 0, 1 and 2 clear just that slot's lost byte, and branch 3 sets all three,
// so slot 3's own byte can stay zero throughout. Both 1 and 0x80 count as lost.
TEST_F(TouLibCheckLockstep, FourBranchDrawer) {
  struct Case {
    const char* what;
    i32 x, y, w, h, y2;
    f32 thickness;
    u8 lost0, lost1, lost2, off;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The smallest i32 is spelled -0x7FFFFFFF - 1 because the literal 0x80000000 is unsigned, and
  // its negation would be a narrowing error in these braces.
  const Case cases[] = {
      {"branch 0", -13, 250, 97, -100, 170, 4.5f, 0, 1, 1, 0},
      {"branch 1", -13, 250, 97, -100, 170, 1.75f, 1, 0, 1, 0},
      {"branch 2", 7, -3, 100, 61, -40, 4.5f, 1, 1, 0, 0},
      {"branch 3", 7, -3, 100, 61, -40, 0.3f, 0x80, 0x80, 0x80, 0},
      {"highlight off", 7, -3, 100, 61, -40, 4.5f, 0, 0, 0, 0x40},
      {"negative width", 500, 10, -301, -17, 2, 4.5f, 1, 0, 0, 0},
      {"inexact conversions", 0x7FFFFF01, -0x7FFFFF03, 0x1FFFFFF, 0x7FFFFFFF, -0x7FFFFFFF - 1, 3.3f, 1, 1, 0, 0},
      {"NaN thickness", 1, 2, 3, 4, 5, nan, 0, 0, 0, 0},
      {"huge thickness", 1, 2, 3, 4, 5, 3e38f, 1, 1, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    w32(kBaseColour, 0x11223344);
    // The off value lands in the second byte of the big-endian word, at node + 0x21: 0x40 gives
    // 0xC5403F80.
    w32(node() + 0x20, 0xC5003F80 | u32(k.off) << 16);
    wf(node() + 0x1C, k.thickness);
    w8(slot(0) + 0x20, k.lost0);
    w8(slot(1) + 0x20, k.lost1);
    w8(slot(2) + 0x20, k.lost2);
    w8(slot(3) + 0x20, 0);
    testing::expect_clean_check(bench, counts, k.what, kDrawer,
                                {node(), u32(k.x), u32(k.y), u32(k.w), u32(k.h), u32(k.y2)});
  });
}

// The variant byte at node + 4 selects the shape, and 4 selects none. The sixth argument is a
// fixed pattern, where the four-branch drawer receives y2.
TEST_F(TouLibCheckLockstep, KindZeroDrawerShapes) {
  struct Case {
    const char* what;
    u8 variant;
    i32 x, y, w, h;
    f32 thickness;
    u8 lost0, lost1, lost2, off;
  };
  // Heights are even and odd with both signs. Halving by shift and by truncating division agree on
  // -100 but not on -101, which gives -51 or -50.
  const Case cases[] = {
      {"line", 0, -13, 250, 97, -100, 4.5f, 0, 0, 0, 0},
      {"line, highlight off", 0, -13, 250, 97, -100, 4.5f, 0, 0, 0, 1},
      {"split line, far half", 1, 40, -7, 0, -61, 4.5f, 0, 0, 0, 0},
      {"split line, near half", 1, 40, -7, 0, 61, 1.0f, 1, 0, 0, 0},
      {"split line, highlight off", 1, 40, -7, 0, 61, 1.0f, 1, 0, 0, 0xFF},
      {"T, left", 2, 12, 300, 131, -90, 4.5f, 0, 1, 1, 0},
      {"T, right", 2, 12, 300, 131, -90, 4.5f, 2, 0, 1, 0},
      {"T, stem", 2, 12, 300, 131, 91, 2.25f, 2, 3, 0, 0},
      {"T, narrow", 2, 12, 300, 20, -90, 4.5f, 0, 0, 0, 0},
      {"corners 0", 3, -13, 250, 97, -100, 4.5f, 0, 1, 1, 0},
      {"corners 1", 3, -13, 250, 97, -101, 4.5f, 1, 0, 1, 0},
      {"corners 2", 3, -13, 250, 97, 100, 4.5f, 1, 1, 0, 0},
      {"corners 3", 3, 600, -250, -97, -103, 0.7f, 1, 1, 1, 0},
      {"corners, highlight off", 3, -13, 250, 97, -100, 4.5f, 0, 0, 0, 2},
      {"corners, inexact", 3, 0x7FFFFF01, -0x7FFFFF03, 0x1FFFFFF, 0x3FFFFFFF, 3.3f, 1, 0, 0, 0},
      {"no shape", 4, 1, 2, 3, 4, 4.5f, 0, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    w32(kBaseColour0, 0x55667788);
    w32(node() + 0x20, 0xC5003F80 | u32(k.off) << 16);
    w8(node() + 4, k.variant);
    wf(node() + 0x1C, k.thickness);
    w8(slot(0) + 0x20, k.lost0);
    w8(slot(1) + 0x20, k.lost1);
    w8(slot(2) + 0x20, k.lost2);
    w8(slot(3) + 0x20, 0);
    testing::expect_clean_check(bench, counts, k.what, kDrawer0,
                                {node(), u32(k.x), u32(k.y), u32(k.w), u32(k.h), 0x77777777});
  });
}

TEST_F(TouLibCheckLockstep, TwoBranchDrawerAndExtensions) {
  struct Case {
    const char* what;
    u32 size_index;
    u8 flip, shifted0, shifted1, lost0, off;
    i32 x, y, w, h, y2;
  };
  // Slot 1's lost byte is always 0x44, so lost0 alone decides the winner. In the first row lost0 =
  // 1 makes it slot 1, which is shifted; in the second lost0 = 0 makes it slot 0, which is not.
  const Case cases[] = {
      {"6, winner lowered", 1, 0, 0, 1, 1, 0, 10, -20, 60, -80, -100},
      {"6, winner not lowered", 1, 0, 0, 1, 0, 0, 10, -20, 61, -80, -100},
      {"12, both lowered", 3, 0, 1, 1, 0, 0, -7, 33, 45, 90, 33},
      {"12, slot 1 lowered", 3, 1, 0, 1, 1, 0, -7, 33, 45, 90, 123},
      {"24", 5, 0, 0, 1, 1, 0, 300, -400, 31, -17, -417},
      {"48, flipped", 7, 1, 0, 1, 1, 0, 10, -20, 60, -80, -100},
      {"48", 7, 0, 1, 1, 1, 0, 10, -20, 60, -80, -100},
      {"48, highlight off", 7, 0, 0, 1, 1, 9, 10, -20, 60, -80, -100},
      {"16", 4, 0, 1, 1, 1, 0, 10, -20, 60, -80, -100},
      {"inexact", 3, 0, 1, 0, 0, 0, 0x7FFFFF01, -0x7FFFFF03, 0x1FFFFFF, 0x3FFFFFFF, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    w32(0x804DA684, 0x99AABBCC);
    w32(node() + 0x20, 0xC5003F80 | u32(k.off) << 16);
    wf(node() + 0x1C, 4.5f);
    w8(node() + 2, k.flip);
    w32(kTour + 0x0C, k.size_index);
    w8(slot(0) + 6, k.shifted0);
    w8(slot(1) + 6, k.shifted1);
    w8(slot(0) + 0x20, k.lost0);
    w8(slot(1) + 0x20, 0x44);
    testing::expect_clean_check(bench, counts, k.what, 0x8018D50C,
                                {node(), u32(k.x), u32(k.y), u32(k.w), u32(k.h), u32(k.y2)});
  });
}

// The render callback with every drawer a stand-in: the drawing state, the
// half-thickness shift as the guest truncates it, and the kind dispatch.
struct TouLibCheckCallbackLockstep : TouLibCheckLockstep {
  // The base constructor has already loaded the guest code when these ports replace its drawers.
  // They need a separate fixture because the tests above run the guest's own drawers at three of
  // these addresses.
  TouLibCheckCallbackLockstep() {
    for (const u32 a : {0x8037D970u, 0x80391A04u, kDrawer0, 0x8018D50Cu, 0x8018DC18u, kDrawer})
      bench.register_port(a, spoil, rk::none);
  }
};

TEST_F(TouLibCheckCallbackLockstep, HalfThicknessShiftAndKinds) {
  struct Case {
    const char* what;
    u8 kind, flip;
    f32 thickness;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Half of 4.5 is 2.25 and shifts by 2; half of -3.0 is -1.5, which truncates to -1 where
  // flooring gives -2. 3e9 exceeds i32 but its half fits, so halving has to precede the
  // conversion. Kind 0x83 shares its low bits with kind 3, which tells a whole-byte dispatch from
  // a masked one.
  const Case cases[] = {
      {"4.5", 0, 0, 4.5f},       {"1.0, flipped", 1, 1, 1.0f},   {"-3.0", 2, 0, -3.0f},
      {"0.999", 3, 1, 0.999f},   {"NaN", 3, 0, nan},             {"huge", 1, 0, 3e9f},
      {"huge negative", 2, 1, -3e9f}, {"kind 4", 4, 0, 4.5f},    {"kind 0x83", 0x83, 1, 4.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    w32(0x80BBC000 + 0x2C, node());
    w8(node() + 2, k.flip);
    w8(node() + 3, k.kind);
    w32(node() + 0x0C, 1000);
    w32(node() + 0x10, u32(-300));
    w32(node() + 0x14, 0x123);
    w32(node() + 0x18, 70);
    wf(node() + 0x1C, k.thickness);
    testing::expect_clean_check(bench, counts, k.what, 0x8018E46C, {0x80BBC000, 2});
  });
}

}  // namespace
}  // namespace tou_lib_check_lockstep_test
}  // namespace korv::game::tou_lib_check_lockstep_test
