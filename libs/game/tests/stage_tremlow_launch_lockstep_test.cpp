// The race-track cars' launch control in lockstep against guest code written
// from its steps, in both floating-point modes: the pool's fix either way
// and neither, the hurried countdown, the marked car and the cars sent back,
// the launch in each direction and by draw, a failed launch, and the new
// countdown from bounds in either order.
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

const korv::testing::GuestCode& guest_code_stage_tremlow_launch_lockstep();

namespace korv::game::stage_tremlow_launch_lockstep_test {
namespace stage_tremlow_launch_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLaunch = 0x801ECB50;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kPool = 0x80A30000;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kDraw = 1, kEntered = 2;

// Cars follow one another in 64-byte records from +D4 of the ground, so car 3 starts 192 bytes
// further on.
u32 car(u32 k) { return kGround + 0xD4 + 64 * k; }

struct Case {
  std::string what;
  std::vector<u8> pool;  // the first entries; the rest 1
  u32 states[4];
  f32 xs[4];
  u16 countdown;
  u32 draw, entered;
  i32 a, b;
};

struct TremlowLaunchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowLaunchLockstep() {
    bench.load(guest_code_stage_tremlow_launch_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x801EE398, lk::stand_in<0x801EE398, 3, kEntered>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xCC, kPool);
    // Constants the function reads from guest memory. They belong to the set-up, since nothing
    // else in the fixture stores them.
    put(0x804DB3A0, 1.0e6f);
    put(0x804DB2F4, 0.0f);
    put(0x804DB384, 4.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowLaunchLockstep, PoolMarkingAndLaunch) {
  // The parentheses matter for all_free: they make 30 zeros, while braces would make a list of two
  // entries. The shorter lists are filled up with 1 when a case is written.
  const std::vector<u8> all_free(30, 0), no_free{2, 2, 1, 2}, none{1, 1, 1}, both{0, 2, 1, 0, 2};
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The edge cases sit in the numbers: countdowns with the top bit set, such as 8000 and FFFF,
  // bounds given as 30 and 90, reversed, or equal, a position that is NaN, and cars at -9 and 9
  // that are equally far from zero.
  const std::vector<Case> cases = {
      {"all free, launch to the right", all_free, {1, 4, 8, 1}, {0, 50, 20, 0}, 0xFFFF, 29, 1, 30, 90},
      {"all free, the draw past the end", all_free, {1, 8, 1, 1}, {0, 20, 0, 0}, 0xFFFF, 30, 1, 90, 30},
      {"none free, one released freed", no_free, {4, 4, 1, 7}, {-30, 10, 0, -5}, 0x0000, 1, 1, 45, 45},
      {"none free and none released", none, {4, 1, 1, 1}, {5, 0, 0, 0}, 0x0003, 0, 1, 45, 45},
      {"both kinds, launch to the left", both, {7, 1, 7, 4}, {-90, 0, 30, 8}, 0xFFFE, 1, 1, 30, 90},
      {"both kinds, launch by draw", both, {1, 1, 4, 5}, {0, 0, 6, -7}, 0x8000, 1, 1, 90, 30},
      {"both kinds, left by draw", both, {1, 1, 4, 5}, {0, 0, 6, -7}, 0xFFFF, 0, 1, 7, 7},
      {"the launch refused", both, {1, 4, 4, 4}, {0, 9, -12, 5}, 0xFFFF, 1, 0, 30, 90},
      {"a car already marked", both, {4, 10, 8, 7}, {9, 5, -20, 20}, 0x0010, 0, 1, 30, 90},
      {"a car at the centre stops the marking", both, {4, 4, 8, 7}, {9, 2, 30, -30}, 0x0010, 0, 1, 30, 90},
      {"a NaN position stops the marking", both, {4, 4, 8, 7}, {nan, 9, 30, -30}, 0x0010, 0, 1, 30, 90},
      {"ties keep the lower car", both, {5, 5, 8, 7}, {-9, 9, 30, -30}, 0x0010, 0, 1, 30, 90},
      {"no car waiting", both, {4, 7, 8, 4}, {9, 30, 30, -9}, 0xFFFF, 0, 1, 30, 90},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // All 30 entries are written again, so that marks left by the previous run do not carry over
    // into this one.
    for (u32 n = 0; n < 30; ++n) rt::write8(cpu(), kPool + n, n < k.pool.size() ? k.pool[n] : 1);
    for (u32 c = 0; c < 4; ++c) {
      // The state fills the upper six bits and the car's number the lower two: state 4 for car 1
      // gives 11 hex.
      rt::write8(cpu(), car(c), u8((k.states[c] << 2) | (c & 3)));
      put(car(c) + 0x0C, k.xs[c]);
    }
    rt::write16(cpu(), kGround + 0xD0, k.countdown);
    rt::write32(cpu(), kParams + 0x10, u32(k.a));
    rt::write32(cpu(), kParams + 0x14, u32(k.b));
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kEntered, k.entered);
    // Comes after the answers are set and before the check, so that the log holds only the calls
    // of this case.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kLaunch, {kGObj});
  });
}

}  // namespace
}  // namespace stage_tremlow_launch_lockstep_test
}  // namespace korv::game::stage_tremlow_launch_lockstep_test
