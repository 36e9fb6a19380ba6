// The first boss's two homing physics callbacks (the finger gun's aiming and
// the hover before the grab) in lockstep against guest code written from
// their steps, in both floating-point modes: on the point, just inside and
// exactly at the snap distance, far off, odd lengths, NaN and infinite
// components, and the aiming switch off.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vastrum_homing_gun_lockstep();
const korv::testing::GuestCode& guest_code_vastrum_homing_hover_lockstep();

namespace korv::game::vastrum_homing_lockstep_test {
namespace vastrum_homing_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kGunPhys = 0x80153254, kHoverPhys = 0x8015442C;
constexpr u32 kRootMotion = 0x80085134, kNearest = 0x8015C208, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kKindData = 0x80A20000, kAttributes = 0x80A21000;
constexpr u32 kOpponent = 0x80A30000;  // where the nearest opponent's position stands

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Writes velocities unlike the -7.5 set up beforehand, so a result shows whether the root motion
// ran and whether the homing then replaced it.
void root_motion(rt::Cpu& c) {
  si::logged<kRootMotion, 1, 0>(c);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  si::put_single(c, fp + 0x80, 1.25f);
  si::put_single(c, fp + 0x84, -2.5f);
}
// Copies the position as integer words, so a NaN arrives with its bits unchanged.
void nearest(rt::Cpu& c) {
  si::logged<kNearest, 2, 0>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kOpponent + i));
}
// Takes the second vector from the first and rounds each component to single precision, as the
// guest instruction does.
void diff(rt::Cpu& c) {
  si::logged<kDiff, 3, 0>(c);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 i = 0; i < 12; i += 4)
    si::put_single(c, out + i, f32(ppc::fsubs(si::single_at(c, a + i), si::single_at(c, b + i))));
}
// Scales the vector in place and returns its old length in f1. Each sum and product is rounded to
// single, and the root is rounded once more at the end. A zero vector is left alone, which avoids
// dividing 0 by 0, while a NaN length differs from 0 and spreads to all three components.
void normalize(rt::Cpu& c) {
  si::logged<kNormalize, 1, 0>(c);
  const u32 v = c.regs.gpr[3];
  f64 sum = 0;
  for (u32 i = 0; i < 12; i += 4) sum = ppc::fadds(sum, ppc::fmuls(si::single_at(c, v + i), si::single_at(c, v + i)));
  const f64 length = ppc::to_single(std::sqrt(sum));
  if (length != 0)
    for (u32 i = 0; i < 12; i += 4) si::put_single(c, v + i, f32(ppc::fdivs(si::single_at(c, v + i), length)));
  c.regs.fpr[1] = {length, length};
}

struct HomingLockstep : ::testing::Test {
  HomingLockstep() {
    bench.load(guest_code_vastrum_homing_gun_lockstep());
    bench.load(guest_code_vastrum_homing_hover_lockstep());
    bench.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
    bench.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
    bench.register_port(kRootMotion, root_motion, rt::return_kind::none);
    bench.register_port(kNearest, nearest, rt::return_kind::none);
    bench.register_port(kDiff, diff, rt::return_kind::none);
    // Of the four callees only this one returns a value, the length in f1, so it alone is
    // registered with that return kind.
    bench.register_port(kNormalize, normalize, rt::return_kind::f1);
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
    rt::write32(cpu(), kFighter + 0x10C, kKindData);
    rt::write32(cpu(), kKindData + 4, kAttributes);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Case {
  const char* what;
  f32 ox, oy, oz;     // the nearest opponent
  f32 px, py, pz;     // the boss
  f32 dx, dy;         // the offset of the aim point
  f32 snap, gain;
};
// In the first two cases the offset takes (10, 20) to (13, 16), just where the boss stands. The
// offset (3, 4) has length 5: equal to the snap distance in the third case, and one float step
// below it in the fourth. The NaN cases matter because every ordered comparison with a NaN is
// false, so the way a test is phrased decides the branch.
const Case kCases[] = {
    {"on the point", 10, 20, 5, 13, 16, 0, 3, -4, 1.0f, 0.25f},
    {"on the point with no snap distance", 10, 20, 5, 13, 16, 0, 3, -4, 0.0f, 0.25f},
    {"exactly at the snap distance", 0, 0, 0, 0, 0, 0, 3, 4, 5.0f, 0.5f},
    {"just inside", 0, 0, 0, 0, 0, 0, 3, 4, 5.0000005f, 0.5f},
    {"far off", -33.3f, 71.1f, 9, 120.7f, -5.9f, 0, 1.5f, -2.25f, 2.5f, 0.1f},
    {"the boss off the plane", 1, 2, 0, 1.5f, 2.5f, 40, 0, 0, 3.0f, 0.3f},
    {"odd lengths", 0.1f, 0.2f, 0, 1e-3f, 7.77f, 0, 0.013f, -0.7f, 0.01f, 0.9f},
    {"a NaN opponent", kNaN, 0, 0, 1, 1, 0, 0, 0, 1.0f, 0.5f},
    {"an infinite offset", 0, 0, 0, 0, 1, 0, kInf, 1, 1.0f, 0.5f},
    {"a NaN snap distance", 0, 0, 0, 6, 8, 0, 0, 0, kNaN, 0.5f},
};

// Puts one case in memory. The two callbacks read their aim offset from different attributes, so
// the caller names the places, while the snap distance and the gain are shared.
void set_up(rt::Cpu& c, const Case& k, u32 offset_x, u32 offset_y) {
  const f32 o[3] = {k.ox, k.oy, k.oz}, p[3] = {k.px, k.py, k.pz};
  for (u32 i = 0; i < 3; ++i) {
    si::put_single(c, kOpponent + 4 * i, o[i]);
    si::put_single(c, kFighter + 0xB0 + 4 * i, p[i]);
    si::put_single(c, kFighter + 0x80 + 4 * i, -7.5f);
  }
  si::put_single(c, kAttributes + offset_x, k.dx);
  si::put_single(c, kAttributes + offset_y, k.dy);
  si::put_single(c, kAttributes + 0x2C, k.snap);
  si::put_single(c, kAttributes + 0x28, k.gain);
  rt::write32(c, si::kLog, 0);
  // Each callee-saved register gets its own pattern, r14 holding 0x0E0E0E0E, so a register that is
  // lost or swapped can be told apart. The two halves of f31 differ for the same reason.
  for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  c.regs.fpr[31] = {-31.5, 31.25};
  // Status bits in this register are sticky, so those of one case would otherwise carry over to
  // the next.
  c.regs.fpscr = 0;
}

TEST_F(HomingLockstep, AimingHomesOnThePointBesideTheOpponent) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) {
    set_up(cpu(), k, 0xDC, 0xE0);
    // The aiming follows the opponent only while this word is on; the last check below runs it at
    // 0.
    rt::write32(cpu(), kFighter + 0x2208, 0x100);
    testing::expect_clean_check(bench, counts, k.what, kGunPhys, {kGObj});
  });
  // Switched off: the root motion only.
  set_up(cpu(), kCases[4], 0xDC, 0xE0);
  // The case used here is the far-off one, where homing would visibly change the velocity if it
  // still ran.
  rt::write32(cpu(), kFighter + 0x2208, 0);
  testing::expect_clean_check(bench, counts, "switched off", kGunPhys, {kGObj});
}

TEST_F(HomingLockstep, HoverHomesOnThePointOverTheOpponent) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) {
    // The hover has no switch to set, and its aim offset lies at 0x108 and 0x10C.
    set_up(cpu(), k, 0x108, 0x10C);
    testing::expect_clean_check(bench, counts, k.what, kHoverPhys, {kGObj});
  });
}

}  // namespace
}  // namespace vastrum_homing_lockstep_test
}  // namespace korv::game::vastrum_homing_lockstep_test
