// The race-track near-a-platform test and highest-car query in lockstep
// against guest code written from their steps, in both floating-point
// modes: the skipped joint, the platform states, edges, signs and NaNs, the
// marker, and cars in and out of the box.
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

const korv::testing::GuestCode& guest_code_stage_tremlow_near_lockstep();

namespace korv::game::stage_tremlow_near_lockstep_test {
namespace stage_tremlow_near_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kNear = 0x801E8794, kHighest = 0x801E8B84;
constexpr u32 kHub = 0x80A00000, kHubGround = 0x80A10000, kJoints = 0x80A20000, kPoint = 0x80A30000;
constexpr u32 kCars = 0x80A40000, kCarsGround = 0x80A50000;
constexpr u32 kHubSlot = 1, kCarsSlot = 2;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 joint(u32 k) { return kJoints + 0x100 * k; }

struct TremlowNearLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowNearLockstep() {
    bench.load(guest_code_stage_tremlow_near_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    put(0x804DB2F4, 0.0f);
    rt::write32(cpu(), kHub + 0x2C, kHubGround);
    rt::write32(cpu(), kCars + 0x2C, kCarsGround);
    lk::set_answer(cpu(), kHubSlot, kHub);
    lk::set_answer(cpu(), kCarsSlot, kCars);
    for (u32 k = 0; k < 3; ++k) {
      rt::write32(cpu(), kHubGround + 0xD4 + 4 * k, joint(k));
      // Places the joints at x = 10, 20 and 30, all at y = 5, which are the positions the case
      // coordinates are measured from.
      put(joint(k) + 0x38, 10.0f * f32(k + 1));
      put(joint(k) + 0x3C, 5.0f);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

struct NearCase {
  std::string what;
  // Holds the address of a joint to leave out, or 0 to leave out none.
  u32 skip;
  u8 states[3], markers[3];
  // When nonzero, a marker of 255 on a platform in state 3 counts even if the point is far away.
  u32 marker_test;
  f32 px, py;
  f64 w, h;
};

// Platform 1 stands at (20, 5), so the point (21, 6) is 1 away on both axes and within 2, while x
// = 22 lies exactly on the half width. In the rounding case the distance from x = 10 to -16777215
// is 16777225, which a single rounds to 16777224. The half width 16777224.5 falls between the two,
// so skipping the rounding would change the answer.
TEST_F(TremlowNearLockstep, NearAPlatform) {
  bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kHubSlot>, rk::r3);
  const f64 nan = std::nan("");
  const std::vector<NearCase> cases = {
      {"inside platform 1", 0, {0, 3, 0}, {0, 0, 0}, 0, 21.0f, 6.0f, 2.0, 2.0},
      {"left of platform 1", 0, {0, 3, 0}, {0, 0, 0}, 0, 19.0f, 4.0f, 2.0, 2.0},
      {"far to the right", 0, {0, 3, 0}, {0, 0, 0}, 0, 40.0f, 5.0f, 5.0, 5.0},
      {"on the half width", 0, {0, 3, 0}, {0, 0, 0}, 0, 22.0f, 5.0f, 2.0, 2.0},
      {"on the half height", 0, {0, 3, 0}, {0, 0, 0}, 0, 20.0f, 7.0f, 2.0, 2.0},
      {"no platform in state 3", 0, {2, 4, 0x83}, {255, 255, 255}, 1, 20.0f, 5.0f, 2.0, 2.0},
      {"the skipped joint", joint(1), {0, 3, 0}, {0, 255, 0}, 1, 20.0f, 5.0f, 2.0, 2.0},
      {"the marker, asked", 0, {0, 0, 3}, {0, 0, 255}, 1, 100.0f, 5.0f, 2.0, 2.0},
      {"the marker, not asked", 0, {0, 0, 3}, {0, 0, 255}, 0, 100.0f, 5.0f, 2.0, 2.0},
      {"the marker of a platform at rest", 0, {0, 0, 1}, {0, 0, 255}, 1, 100.0f, 5.0f, 2.0, 2.0},
      {"a NaN point", 0, {3, 3, 3}, {0, 0, 0}, 1, kNaN, 5.0f, 100.0, 100.0},
      {"a NaN half width", 0, {3, 3, 3}, {0, 0, 0}, 0, 20.0f, 5.0f, nan, 100.0},
      {"a difference that rounds", 0, {3, 0, 0}, {0, 0, 0}, 0, -16777215.0f, 5.0f, 16777224.5, 2.0},
      {"inexact differences", 0, {3, 3, 3}, {0, 0, 0}, 0, 29.9f, 5.1f, 0.1, 0.1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const NearCase& k) {
    for (u32 i = 0; i < 3; ++i) {
      // State and marker are the second and third bytes of an 84-byte record; the first byte is
      // not touched here.
      rt::write8(cpu(), kHubGround + 0xE4 + 84 * i + 1, k.states[i]);
      rt::write8(cpu(), kHubGround + 0xE4 + 84 * i + 2, k.markers[i]);
    }
    put(kPoint, k.px);
    put(kPoint + 4, k.py);
    // Both halves of the paired register get the same value, as they would after a
    // single-precision load.
    cpu().regs.fpr[1] = {k.w, k.w};
    cpu().regs.fpr[2] = {k.h, k.h};
    // Exception bits in this register are sticky, so without the reset flags raised by one case
    // would still be set in the next.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kNear, {k.skip, kPoint, k.marker_test});
  });
}

struct CarCase {
  std::string what;
  u8 states[4];
  f32 x[4], y[4];
  // Declared in the order the query takes them, in floating-point registers 1 to 4.
  f64 top, bottom, left, right;
};

// Cars in state 1 are left out, so the first case has its highest car at 9 and not at 50. In the
// edge case each car touches a different side of the box. The last case puts a car at the lowest
// finite single, which is also the answer for an empty box, and opens the bottom to minus infinity
// so that this car is inside.
TEST_F(TremlowNearLockstep, HighestCarInTheBox) {
  bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kCarsSlot>, rk::r3);
  const std::vector<CarCase> cases = {
      {"the highest of three", {4, 4, 4, 1}, {0, 1, 2, 3}, {5, 9, 7, 50}, 100, -100, -100, 100},
      {"a waiting car left out", {4, 1, 4, 4}, {0, 1, 2, 3}, {5, 90, 7, 6}, 100, -100, -100, 100},
      {"all waiting", {1, 1, 1, 1}, {0, 1, 2, 3}, {5, 9, 7, 6}, 100, -100, -100, 100},
      {"an empty box", {4, 4, 4, 4}, {0, 1, 2, 3}, {5, 9, 7, 6}, -100, 100, 100, -100},
      {"on the edges", {4, 4, 4, 4}, {-10, 10, 0, 0}, {8, 9, 10, -10}, 10, -10, -10, 10},
      {"NaN positions", {4, 4, 4, 4}, {kNaN, 0, 0, kNaN}, {8, kNaN, 1, 2}, 10, -10, -10, 10},
      {"a NaN box", {4, 4, 4, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}, std::nan(""), -10, -10, 10},
      {"the lowest single", {4, 4, 4, 4}, {0, 0, 0, 0}, {-3.4028234663852886e38f, -1, -2, -3}, 10,
       -std::numeric_limits<f64>::infinity(), -10, 10},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const CarCase& k) {
    for (u32 j = 0; j < 4; ++j) {
      // The two low bits are set as well, so a query that compared the whole byte with a state
      // would go wrong.
      rt::write8(cpu(), kCarsGround + 0xD4 + 64 * j, u8(k.states[j] << 2 | 3));
      put(kCarsGround + 0xD4 + 64 * j + 0x0C, k.x[j]);
      put(kCarsGround + 0xD4 + 64 * j + 0x10, k.y[j]);
    }
    cpu().regs.fpr[1] = {k.top, k.top};
    cpu().regs.fpr[2] = {k.bottom, k.bottom};
    cpu().regs.fpr[3] = {k.left, k.left};
    cpu().regs.fpr[4] = {k.right, k.right};
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kHighest, {});
  });
}

}  // namespace
}  // namespace stage_tremlow_near_lockstep_test
}  // namespace korv::game::stage_tremlow_near_lockstep_test
