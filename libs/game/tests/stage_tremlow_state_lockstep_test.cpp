// The race-track cars' state change in lockstep against guest code written
// from its steps, in both floating-point modes: refused states, the pool
// joint released on either side of the centre, the timers from bounds in
// either order, equal, truncated, saturated or NaN, and the entry from
// either blast zone with its fused placements, refusals and dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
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

const korv::testing::GuestCode& guest_code_stage_tremlow_state_lockstep();

namespace korv::game::stage_tremlow_state_lockstep_test {
namespace stage_tremlow_state_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSetState = 0x801EE398;
// The table at kPoolJoints holds 30 pointers, 120 bytes, so it ends at 0x80A30078, below the use
// bytes at 0x80A30100.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kPoolJoints = 0x80A30000,
              kPoolUse = 0x80A30100, kJoints = 0x80A40000;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kRandiSlot = 1, kScaleSlot = 2;
// The guest words the float answers of the stand-ins come from.
constexpr u32 kScaleWord = 0x80B50000, kSurfaceWord = 0x80B50004, kRightWord = 0x80B50008,
              kLeftWord = 0x80B5000C, kRandfWord = 0x80B50010;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Four records of 64 bytes start at +0xD4, so car(3) is kGround + 0x194.
u32 car(u32 i) { return kGround + 0xD4 + 64 * i; }
u32 joint(u32 n) { return kJoints + 0x100 * n; }

template <u32 Target, u32 Word, u32 Ints = 0, u32 Floats = 0, u32 Slot = 0>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, Ints, Slot, Floats>(c);
  const f64 v = std::bit_cast<f32>(rt::read32(c, Word));
  c.regs.fpr[1] = {v, v};
}

// Rows fill these members by position. A new member belongs at the end with a default; placed
// earlier, it would shift the values of the longer rows.
struct Case {
  std::string what;
  u32 i, s;
  f32 x = 5.0f;                       // the car's position x
  f32 bound_a = 30.0f, bound_b = 90.0f;  // P+0x5C, P+0x60
  u32 draw = 1;
  std::vector<u8> pool = {1, 0, 2, 0};  // the rest 1
  f32 surface = 40.0f, scale = 1.25f, margin = 12.0f;
  u32 joint_flags = 0;
  f32 ride = 3.3f;  // P+0x2C
  // The address of one byte. kParams + 0x6A is the third byte of the margin at +0x68: flipping its
  // 0x40 bit turns 12.0f, 0x41400000, into 0x41404000, which is 12.015625.
  u32 flip = 0;      // a parameter byte the stage scale flips at each call
};

struct TremlowStateLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowStateLockstep() {
    bench.load(guest_code_stage_tremlow_state_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    bench.register_port(0x80380528, float_answer<0x80380528, kRandfWord>, rk::f1);
    // The stage scale may flip a byte of a parameter: a load made on the
    // wrong side of its call shows.
    bench.register_port(0x801C0498, float_answer<0x801C0498, kScaleWord, 0, 0, kScaleSlot>, rk::f1);
    bench.register_port(0x80224B38, float_answer<0x80224B38, kRightWord>, rk::f1);
    bench.register_port(0x80224B50, float_answer<0x80224B50, kLeftWord>, rk::f1);
    bench.register_port(0x801EC58C, float_answer<0x801EC58C, kSurfaceWord, 2, 1>, rk::f1);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    bench.register_port(0x801C5630, lk::stand_in<0x801C5630, 2, 0, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    // The cases rewrite the use bytes and the joints' flags, but these two pointers and the joint
    // table are set up only here.
    rt::write32(c, kGround + 0xC8, kPoolJoints);
    rt::write32(c, kGround + 0xCC, kPoolUse);
    for (u32 n = 0; n < 30; ++n) rt::write32(c, kPoolJoints + 4 * n, joint(n));
    // Four different words, so reading the wrong one of them gives a different value.
    for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x803E3010 + 4 * k, 0x00070000 + k);
    put(kParams + 0x2C, 3.3f);
    put(kParams + 0x34, 0.7f);
    put(kRightWord, 250.5f);
    put(kLeftWord, -260.25f);
    put(kRandfWord, 0.7f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern, so a NaN or a rounded third reaches guest memory unchanged.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowStateLockstep, EveryStateAndTheEntry) {
  // Both lists fill all 30 pool bytes. In last_free the only 0 is at index 29, so a search has to
  // go through the whole pool to find it.
  std::vector<u8> all_taken(30, 1), last_free(30, 2);
  last_free[29] = 0;
  // The bounds are picked for their conversion to integers: 29.9 and -0.5 truncate to 29 and 0,
  // while 3.0e9 is beyond 2147483647 and saturates. A surface of -3.4e38f lies just above
  // -FLT_MAX, so it tells an exact match with that value from a merely very low height.
  const std::vector<Case> cases = {
      {"state 0 refused", 1, 0},
      {"state 11 refused", 1, 11},
      {"state -1 refused", 1, 0xFFFFFFFF},
      {"release to the right", 2, 1, 0.001f},
      {"release at the centre", 2, 1, 0.0f},
      {"release of a NaN", 2, 1, kNaN},
      {"driving, bounds rising", 0, 2},
      {"driving, bounds falling", 3, 3, 5.0f, 90.0f, 30.0f},
      {"driving, bounds equal", 3, 4, 5.0f, 45.0f, 45.0f},
      {"driving, bounds truncated", 3, 2, 5.0f, 29.9f, -0.5f},
      {"driving, a NaN bound", 3, 3, 5.0f, kNaN, 10.0f},
      {"driving, saturated bounds", 3, 4, 5.0f, 3.0e9f, -3.0e9f},
      {"leaving left", 1, 7},
      {"leaving right", 1, 8},
      {"parked", 1, 9},
      {"marked", 1, 10},
      {"entry from the right", 2, 5},
      {"entry from the left", 1, 6},
      {"entry with a margin that rounds", 0, 5, 5.0f, 30.0f, 90.0f, 0, {0}, 40.0f, 3.0f, 1.0f / 3.0f},
      {"entry with a height that rounds", 0, 6, 5.0f, 30.0f, 90.0f, 0, {0}, -1.0f, 3.0f, 12.0f, 0, 1.0f / 3.0f},
      {"entry on the last free joint", 3, 6, 5.0f, 45.0f, 45.0f, 0, last_free},
      {"entry with no free joint", 3, 5, 5.0f, 30.0f, 90.0f, 0, all_taken},
      {"entry without a surface", 3, 6, 5.0f, 30.0f, 90.0f, 0, {0}, -FLT_MAX},
      {"entry on a low surface", 3, 6, 5.0f, 30.0f, 90.0f, 0, {0}, -3.4e38f},
      {"entry, joint kept clean", 2, 5, 5.0f, 30.0f, 90.0f, 1, {1, 0, 2, 0}, 40.0f, 1.25f, 12.0f, 0x02000000},
      {"entry, joint already dirty", 2, 5, 5.0f, 30.0f, 90.0f, 1, {1, 0, 2, 0}, 40.0f, 1.25f, 12.0f, 0x40},
      {"entry, joint forced", 2, 5, 5.0f, 30.0f, 90.0f, 1, {1, 0, 2, 0}, 40.0f, 1.25f, 12.0f, 0x00800040},
      {"entry, the margin changing under the scale", 1, 5, 5.0f, 30.0f, 90.0f, 0, {0}, 40.0f, 1.25f, 12.0f, 0, 3.3f,
       kParams + 0x6A},
      {"entry, the ride height changing under the scale", 1, 6, 5.0f, 30.0f, 90.0f, 0, {0}, 40.0f, 1.25f, 12.0f, 0,
       3.3f, kParams + 0x2E},
      {"entry, the bob changing under the scale", 1, 5, 5.0f, 30.0f, 90.0f, 0, {0}, 40.0f, 1.25f, 12.0f, 0, 3.3f,
       kParams + 0x36},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    for (u32 j = 0; j < 4; ++j) {
      rt::write16(c, car(j), u16((4 << 10) | (1 << 9) | ((7 + j) << 4) | 0xA));
      // A filler for the rest of the record, so stores and untouched words stand out. It also
      // covers +0x0C, so the position has to be written after it.
      for (u32 o = 4; o < 64; o += 4) rt::write32(c, car(j) + o, 0xDDDDDDDD);
      put(car(j) + 0x0C, k.x);
    }
    for (u32 n = 0; n < 30; ++n) rt::write8(c, kPoolUse + n, n < k.pool.size() ? k.pool[n] : 1);
    for (u32 n = 0; n < 30; ++n) rt::write32(c, joint(n) + 0x14, k.joint_flags);
    put(kParams + 0x5C, k.bound_a);
    put(kParams + 0x60, k.bound_b);
    put(kParams + 0x68, k.margin);
    put(kParams + 0x2C, k.ride);
    put(kSurfaceWord, k.surface);
    put(kScaleWord, k.scale);
    lk::set_answer(c, kRandiSlot, k.draw);
    lk::set_flip(c, kScaleSlot, k.flip, 0x40);
    // No case field holds this value, yet the last case flips a byte of it, so it is restored for
    // every run and not just in the constructor.
    put(kParams + 0x34, 0.7f);
    // The status register's exception bits are sticky; without the reset, those raised by a NaN or
    // saturated case would carry into the next one.
    c.regs.fpscr = 0;
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kSetState, {kGObj, k.i, k.s});
  });
}

}  // namespace
}  // namespace stage_tremlow_state_lockstep_test
}  // namespace korv::game::stage_tremlow_state_lockstep_test
