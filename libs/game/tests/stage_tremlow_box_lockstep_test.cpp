// The race-track platforms' box test in lockstep against guest code written
// from its steps, in both floating-point modes: the object's state, points
// inside, outside, on the edges and on either side, NaN coordinates and
// half sizes, values that round in single precision, and the marker.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// Checks the box-test routine by loading this guest code into a lockstep bench next to the
// registered unit. The fixture lays out the object and its centre once, the test lists points and
// half sizes, and a lambda writes each case into guest memory and registers before the check.
// Whatever a case can change has to be rewritten there, because the cases share one guest memory.
const korv::testing::GuestCode& guest_code_stage_tremlow_box_lockstep();

namespace korv::game::stage_tremlow_box_lockstep_test {
namespace stage_tremlow_box_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kBox = 0x801EAB50;
constexpr u32 kHub = 0x80A00000, kHubGround = 0x80A10000, kRoot = 0x80A20000, kPoint = 0x80A30000;
constexpr u32 kMapSlot = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The half sizes are doubles because they go straight into f1 and f2, so a case can use values no
// single holds, such as 16777224.5.
struct Case {
  std::string what;
  u8 state, marker;
  // Passed whole as the second integer argument; 0x100 is a nonzero flag whose low byte is zero.
  u32 flag;
  f32 px, py;
  f64 w, h;
};

struct TremlowBoxLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowBoxLockstep() {
    bench.load(guest_code_stage_tremlow_box_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    lk::set_answer(cpu(), kMapSlot, kHub);
    rt::write32(cpu(), kHub + 0x2C, kHubGround);
    rt::write32(cpu(), kHub + 0x28, kRoot);
    put(0x804DB2F4, 0.0f);
    // The centre is (10, -5), which the points below are measured from: x = 12 with w = 2 lies
    // exactly on the edge.
    put(kRoot + 0x38, 10.0f);
    put(kRoot + 0x3C, -5.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowBoxLockstep, StatesPointsEdgesAndTheMarker) {
  const f64 nan = std::nan("");
  // In the rounding case the exact x difference is 16777225, above the half width 16777224.5, but
  // as a single it becomes 16777224, below it. The tiny difference is 2^-20, about 9.5e-7, just
  // under 1.0e-6. The inexact one is about 0.1000004, just over 0.1.
  const std::vector<Case> cases = {
      {"inside", 2, 0, 0, 11.0f, -4.0f, 2.0, 2.0},
      {"inside to the left and below", 2, 0, 0, 9.0f, -6.0f, 2.0, 2.0},
      {"far to the right", 2, 0, 0, 30.0f, -5.0f, 5.0, 5.0},
      {"far above", 2, 0, 0, 10.0f, 15.0f, 5.0, 5.0},
      {"exactly w away", 2, 0, 0, 12.0f, -5.0f, 2.0, 2.0},
      {"exactly h away", 2, 0, 0, 10.0f, -3.0f, 2.0, 2.0},
      {"on the centre", 2, 0, 0, 10.0f, -5.0f, 0.0, 0.0},
      {"state 3", 3, 0xFF, 1, 10.0f, -5.0f, 2.0, 2.0},
      {"state 0x82", 0x82, 0xFF, 1, 10.0f, -5.0f, 2.0, 2.0},
      {"far, flag and marker", 2, 0xFF, 1, 500.0f, 500.0f, 2.0, 2.0},
      {"far, marker without flag", 2, 0xFF, 0, 500.0f, 500.0f, 2.0, 2.0},
      {"far, flag and marker 0x7F", 2, 0x7F, 0x100, 500.0f, 500.0f, 2.0, 2.0},
      {"NaN x", 2, 0, 0, kNaN, -5.0f, 2.0, 2.0},
      {"NaN y", 2, 0, 0, 10.0f, kNaN, 2.0, 2.0},
      {"NaN x, flag and marker", 2, 0xFF, 1, kNaN, -5.0f, 2.0, 2.0},
      {"NaN half width", 2, 0, 0, 10.0f, -5.0f, nan, 2.0},
      {"NaN half height", 2, 0, 0, 10.0f, -5.0f, 2.0, nan},
      {"a difference that rounds", 2, 0, 0, -16777215.0f, -5.0f, 16777224.5, 2.0},
      {"an inexact difference", 2, 0, 0, 10.1f, -5.3f, 0.1, 0.3},
      {"a tiny difference", 2, 0, 0, 10.000001f, -5.0f, 1.0e-6, 1.0},
      {"infinite point", 2, 0, 0, -std::numeric_limits<f32>::infinity(), -5.0f, 1.0e30, 1.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kHubGround + 0xC4, k.state);
    rt::write8(cpu(), kHubGround + 0xC5, k.marker);
    put(kPoint, k.px);
    put(kPoint + 4, k.py);
    // Both halves of the paired register get the value, so neither holds a leftover from an
    // earlier case.
    cpu().regs.fpr[1] = {k.w, k.w};
    cpu().regs.fpr[2] = {k.h, k.h};
    cpu().regs.fpscr = 0;  // no sticky bit of an earlier case hides this one's
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kBox, {kPoint, k.flag});
  });
}

}  // namespace
}  // namespace stage_tremlow_box_lockstep_test
}  // namespace korv::game::stage_tremlow_box_lockstep_test
