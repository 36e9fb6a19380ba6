// The pedestal camera swing in lockstep against guest code written from its
// blocks, in both floating-point modes: the controller search (all inside,
// the first deflected, a later one, the edges themselves, NaN), the rates
// from their edges (below and above mid, infinities, results below the
// normal range), the angles handed to the rotations, and the joint trees
// toggled by the y rate or left alone.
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

const korv::testing::GuestCode& guest_code_ty_figupon_camera_swing_lockstep();

namespace korv::game::ty_figupon_camera_swing_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSwing = 0x803168DC;
constexpr u32 kGObj = 0x80A00000, kCamera = 0x80A00100, kDescription = 0x80A00200;
// Controller records lie 68 bytes apart, with the x axis at 0x28 and the y axis at 0x2C:
// controller 3's x is at 0x804C20BC + 204 + 0x28 = 0x804C21B0.
constexpr u32 kPads = 0x804C20BC, kPadBytes = 68;
constexpr u32 kShown = 0x804A2AA8;
// The constants do not lie in the order of the Constants fields, so they are written one by one
// and not as a block.
constexpr u32 kLo = 0x804DDF10, kHi = 0x804DDEC4, kMid = 0x804DDEA0, kSpan = 0x804DDEF4, kGain = 0x804DDEBC,
              kTurn = 0x804DDF0C, kUp = 0x804DDF14, kDown = 0x804DDF18;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

struct Constants {
  f32 lo, hi, mid, span, gain, turn, up, down;
};
constexpr Constants kUsual{-0.28f, 0.28f, 0.0f, 0.72f, 1.5f, 0.0174533f, 0.35f, -0.35f};
// A span so wide that the rates fall below the normal range, and a mid
// outside the dead zone so that both edges are taken on one side.
constexpr Constants kTiny{-0.28f, 0.28f, 0.0f, 3.0e38f, 0.75f, 0.5f, 1e-40f, -1e-40f};
// With mid at 0.6, above hi, the deflections 0.5 and 0.3 lie outside the dead zone and still below
// mid, while 0.6 and 0.7 lie on it or above it.
constexpr Constants kHighMid{-0.28f, 0.28f, 0.6f, 0.72f, -1.25f, 1.0f, 0.35f, -0.35f};

struct PedestalCameraSwingLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PedestalCameraSwingLockstep() {
    bench.load(guest_code_ty_figupon_camera_swing_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(0x8036A55C, lk::stand_in<0x8036A55C, 2>, rk::none);
    bench.register_port(0x8036885C, lk::stand_in<0x8036885C, 2>, rk::none);
    bench.register_port(0x803686AC, lk::stand_in<0x803686AC, 2>, rk::none);
    bench.register_port(0x80342E58, lk::stand_in<0x80342E58, 3>, rk::none);
    bench.register_port(0x8000D2EC, lk::stand_in<0x8000D2EC, 1>, rk::none);
    bench.register_port(0x80342530, lk::stand_in<0x80342530, 2, 0, 1, true>, rk::none);
    bench.register_port(0x80342AA8, lk::stand_in<0x80342AA8, 3>, rk::none);
    // The one callee registered with a result, which it returns in f1; the others are registered
    // as returning nothing.
    bench.register_port(0x80368A08, lk::stand_in<0x80368A08, 1>, rk::f1);
    bench.register_port(0x80342D9C, lk::stand_in<0x80342D9C, 2, 0, 1, true>, rk::none);
    bench.register_port(0x80342D78, lk::stand_in<0x80342D78, 3>, rk::none);
    bench.register_port(0x803687F0, lk::stand_in<0x803687F0, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    // The swing finds its camera through the GObj's field at 0x28 and the description through the
    // word at 0x804D6F04, so both must be filled before a check.
    rt::write32(cpu(), kGObj + 0x28, kCamera);
    rt::write32(cpu(), 0x804D6F04, kDescription);
    // The word at kShown itself is not set here: it is the toggle switch, which each case writes
    // for itself.
    rt::write32(cpu(), kShown + 4, 0x80A00300);
    rt::write32(cpu(), kShown + 8, 0x80A00400);
    // The bits of 1.0, -0.0 and -0.25. The negative zero has a sign that an ordinary float
    // comparison would not see.
    const u32 axis[3] = {0x3F800000, 0x80000000, 0xBE800000};
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), 0x803B8968 + 4 * i, axis[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern, so NaN, the infinities and -0.0 arrive in guest memory unchanged.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void constants(const Constants& c) {
    set(kLo, c.lo);
    set(kHi, c.hi);
    set(kMid, c.mid);
    set(kSpan, c.span);
    set(kGain, c.gain);
    set(kTurn, c.turn);
    set(kUp, c.up);
    set(kDown, c.down);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    // Values the callee-saved registers hold on entry, restored on return.
    cpu().regs.fpr[30] = {-3.5, 7.25};
    // The two halves of a register differ, as do the registers, so restoring just one half or
    // swapping two registers leaves a wrong value.
    cpu().regs.fpr[31] = {11.0, -0.5};
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, what, kSwing, {kGObj});
  }
};

TEST_F(PedestalCameraSwingLockstep, SticksRatesAnglesAndToggles) {
  struct Case {
    std::string what;
    Constants k;
    f32 x[4], y[4];
    u32 toggles;  // Toy_804A2AA8 + 0
  };
  const f32 z = 0.0f;
  // In the first case controller 3 holds 0.27 and 0.05, values no other controller has, so reading
  // the wrong record changes the rates. One axis is enough to take a controller: the second
  // controller's x of 0.1 is inside, its y of -0.7 is not.
  const std::vector<Case> cases = {
      {"all inside: controller 3 read", kUsual, {0.1f, -0.2f, z, 0.27f}, {z, 0.1f, -0.27f, 0.05f}, 1},
      {"first controller right", kUsual, {0.9f, z, z, z}, {z, z, z, z}, 1},
      {"first controller down", kUsual, {z, z, z, z}, {-0.95f, z, z, z}, 1},
      {"second controller on y only", kUsual, {z, 0.1f, z, z}, {z, -0.7f, z, z}, 1},
      {"third controller up", kUsual, {z, z, -0.5f, z}, {z, z, 0.8f, z}, 1},
      {"fourth controller left", kUsual, {z, z, z, -1.0f}, {z, z, z, 0.2f}, 1},
      {"axis at the upper edge", kUsual, {0.28f, z, z, z}, {z, z, z, z}, 1},
      {"axis at the lower edge", kUsual, {z, z, z, z}, {-0.28f, z, z, z}, 1},
      {"NaN counts as deflected", kUsual, {kNaN, z, z, z}, {0.5f, z, z, z}, 1},
      {"NaN on y", kUsual, {z, z, z, z}, {kNaN, z, z, z}, 1},
      {"infinite deflection", kUsual, {kInf, z, z, z}, {-kInf, z, z, z}, 1},
      {"y rate up but toggles off", kUsual, {z, z, z, z}, {1.0f, z, z, z}, 0},
      {"y rate between the thresholds", kUsual, {0.5f, z, z, z}, {0.35f, z, z, z}, 1},
      {"rates below the normal range", kTiny, {0.9f, z, z, z}, {-0.95f, z, z, z}, 1},
      {"tiny rate at the thresholds", kTiny, {z, z, z, z}, {0.2800001f, z, z, z}, 1},
      {"mid above the dead zone", kHighMid, {0.5f, z, z, z}, {0.3f, z, z, z}, 1},
      {"mid itself measured from hi", kHighMid, {0.6f, z, z, z}, {0.7f, z, z, z}, 1},
      {"negative zero inside", kUsual, {-0.0f, -0.0f, -0.0f, -0.0f}, {-0.0f, z, z, z}, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    constants(c.k);
    // All four records are rewritten, or a deflection from the case before, such as the fourth
    // controller's -1.0, would still be found by the search.
    for (u32 i = 0; i < 4; ++i) {
      set(kPads + kPadBytes * i + 0x28, c.x[i]);
      set(kPads + kPadBytes * i + 0x2C, c.y[i]);
    }
    rt::write32(cpu(), kShown, c.toggles);
    check(c.what);
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_camera_swing_lockstep_test
