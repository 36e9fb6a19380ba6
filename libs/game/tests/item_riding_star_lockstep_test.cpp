// The riding star in lockstep against guest code written from its steps:
// the ride choice over the shared last-ride byte (sign-extended, a list of
// up to eleven candidates), the rider scale's divide and products with the
// arguments kept over the joint look-up, the rider box's products with the
// scale read before each, the take-off's values, the end of the ride with
// the attack source kept and the joint moved, and the landed countdown, in
// both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_riding_star();

namespace korv::game::item_riding_star_lockstep_test {
namespace item_riding_star_lockstep_test {
namespace {

constexpr u32 kChoose = 0x80294364, kScaleForRider = 0x80294430, kRiderBox = 0x802944AC, kSpawned = 0x8029451C,
              kTakeOff = 0x802946B0, kEndRide = 0x802947CC, kLandedAnim = 0x802949C0;
constexpr u32 kRandi = 0x80380580, kSound = 0x8026AE84, kEnterState = 0x80268E5C, kModelJoint = 0x80272C90,
              kScaleJoint = 0x80272F7C, kHitboxSize = 0x802755C0, kSource = 0x8027B288, kAttack = 0x8027B330,
              kRelease = 0x8027429C, kOffFloor = 0x8026B3A8, kTimerFlag = 0x8026BD24, kStartTimer = 0x8027518C,
              kDestroyEffects = 0x8005B880, kLandEffect = 0x80272C08, kHideAll = 0x80371D9C, kForce = 0x800119DC,
              kAssert = 0x80388220, kDirty = 0x803732E8, kCountDown = 0x802751D8;

// Two logs, because the force call carries floats besides its integer arguments and goes through a
// different logging function than the plain calls.
constexpr u32 kLog = 0x80900000, kWideLog = 0x80910000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kCommonAttrs = 0x80A50000, kJointAnswer = 0x80A60000, kBox = 0x80A70000,
              kLanding = 0x80A78000;
constexpr u32 kDraw = 0x80A80000, kScaleAfterState = 0x80A80004, kCountDownAnswer = 0x80A80008;
constexpr u32 kLastRide = 0x804D6D00;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}
// Hands back the planted draw without reducing it to the range asked for, so the test itself must
// keep it below the number of candidates.
void randi(rt::Cpu& c) {
  logged<kRandi, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kDraw);
}
// The joint look-up spoils the float argument registers, as a callee may.
void model_joint(rt::Cpu& c) {
  logged<kModelJoint, 1>(c);
  c.regs.gpr[3] = kJointAnswer;
  // Both halves are overwritten, with a different value for each register, so the result shows
  // which argument was read after the call.
  c.regs.fpr[1] = {-99.0, -99.0};
  c.regs.fpr[2] = {-98.0, -98.0};
}
// The state change may rewrite the scale, which the take-off reads after it.
void enter_state(rt::Cpu& c) {
  logged<kEnterState, 3>(c);
  // Zero means that the scale stays as it is. A nonzero word replaces it, as with the bits of -7.0
  // in the take-off test.
  if (const u32 scale = rt::read32(c, kScaleAfterState)) rt::write32(c, item_of(c) + 0xDD4, scale);
}
// The release rewrites the attack source, which the star puts back.
void release(rt::Cpu& c) {
  logged<kRelease, 2>(c);
  // Seven words, +0xD90 up to +0xDAB. The star's own restore ends at +0xDA9, so the last halfword
  // keeps the fill.
  for (u32 off = 0xD90; off < 0xDAC; off += 4) rt::write32(c, item_of(c) + off, 0xEEEEEEEE);
}
void force(rt::Cpu& c) { testing::log_guest_registers(c, kWideLog, kForce, 2, 3, 3); }
void count_down(rt::Cpu& c) {
  logged<kCountDown, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kCountDownAnswer);
}

// The fixture links GObj, item, kind data and attributes in guest memory, so the star reaches its
// values by the same chain of pointers as in play.
struct RidingStarLockstep : ::testing::Test {
  RidingStarLockstep() {
    bench.load(guest_code_item_riding_star());
    bench.register_unit("vantor/it/kinds/itzephlet");
    bench.register_port(kRandi, randi, rt::return_kind::r3);
    bench.register_port(kSound, logged<kSound, 4>, rt::return_kind::none);
    bench.register_port(kEnterState, enter_state, rt::return_kind::none);
    bench.register_port(kModelJoint, model_joint, rt::return_kind::r3);
    // The joint scale and the hitbox size take a float in f1, which the plain integer log would
    // not record.
    bench.register_port(kScaleJoint, testing::logged_stand_in<kScaleJoint, 1, true>, rt::return_kind::none);
    bench.register_port(kHitboxSize, testing::logged_stand_in<kHitboxSize, 1, true>, rt::return_kind::none);
    bench.register_port(kSource, logged<kSource, 2>, rt::return_kind::none);
    bench.register_port(kAttack, logged<kAttack, 2>, rt::return_kind::none);
    bench.register_port(kRelease, release, rt::return_kind::none);
    bench.register_port(kOffFloor, logged<kOffFloor, 1>, rt::return_kind::none);
    bench.register_port(kTimerFlag, logged<kTimerFlag, 1>, rt::return_kind::none);
    bench.register_port(kStartTimer, logged<kStartTimer, 1>, rt::return_kind::none);
    bench.register_port(kDestroyEffects, logged<kDestroyEffects, 1>, rt::return_kind::none);
    bench.register_port(kLandEffect, logged<kLandEffect, 1>, rt::return_kind::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rt::return_kind::none);
    bench.register_port(kHideAll, logged<kHideAll, 2>, rt::return_kind::none);
    bench.register_port(kForce, force, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    bench.register_port(kCountDown, count_down, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    // Twelve pairs of eight bytes, enough for the largest ride count tested. Animation and sound
    // come from separate number ranges, so one cannot pass for the other.
    for (u32 i = 0; i < 12; ++i) {
      rt::write32(c, kAttrs + 0x28 + 8 * i, 0xA0000000 + i);  // the ride's animation
      rt::write32(c, kAttrs + 0x2C + 8 * i, 0x500 + i);       // its sound
    }
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  // Takes a float and stores its bits; word below takes the bits themselves, which is the way to
  // plant a NaN without the host touching its payload.
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  // Starts each run from the same state. The three logs are emptied, and FPSCR and CR get fixed
  // values, because exception bits in FPSCR are sticky and would carry over from the run before.
  u32 check(u32 fn, const std::string& what, std::initializer_list<u32> args = {kGObj}) {
    rt::Cpu& c = bench.cpu();
    for (const u32 log : {kLog, kWideLog, testing::kStandInLog}) rt::write32(c, log, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x13579BDF;
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// The draws are the first, last and middle candidate, so with eleven candidates 0, 10 and 5.
TEST_F(RidingStarLockstep, RideChoiceSkipsTheLastRideOfAnyStar) {
  rt::Cpu& c = bench.cpu();
  for (const u32 count : {1u, 2u, 3u, 4u, 11u, 12u})
    for (const u8 last : {u8(0xFF), u8(0), u8(1), u8(2), u8(0x80), u8(10), u8(11)}) {
      // The number of candidates: one fewer if the last ride lies inside this star's set. For 0x80
      // the unsigned compare here agrees with the sign-extended byte, since neither 128 nor -128
      // is a ride below 12.
      const u32 n = count - (last < count ? 1 : 0);
      if (n == 0 || n > 11) continue;  // the list is empty or would leave the frame
      for (const u32 draw : {0u, n - 1, n / 2}) {
        word(kAttrs + 0x24, count);
        rt::write8(c, kLastRide, last);
        word(kDraw, draw);
        // A filler that is no ride, so a missing store of the chosen ride is seen.
        word(kItem + 0xDDC, 0x5A5A5A5A);
        const u32 ride = check(kChoose, fmt::format("count {} last {:#x} draw {}", count, last, draw));
        // Checks merely that an entry of the animation column came back; which one it is falls to
        // the lockstep comparison.
        EXPECT_EQ(ride & 0xFFFFFFF0, 0xA0000000u);
      }
    }
}

TEST_F(RidingStarLockstep, RiderScaleDividesThenScalesTwice) {
  struct Case {
    std::string what;
    // Doubles, because these two arrive in registers that can hold more than a single: 0.1 has
    // bits beyond single precision and 1e300 lies outside its range. The other three are read from
    // memory as singles.
    f64 rider, factor;
    f32 reference, star, common;
  };
  // The ordinary case gives 3.0 x (1.0 / 2.0) x 1.5 = 2.25. The others aim at one step each: 1.0 /
  // 0.0 is infinite, 0.0 / 0.0 is a NaN, and an infinite star scale times a common scale of 0 is a
  // NaN in the last product.
  const Case cases[] = {
      {"ordinary", 1.0, 0.75, 2.0f, 3.0f, 1.5f},
      {"inexact quotient", 1.1f, 0.9f, 3.0f, 0.7f, 1.3f},
      {"a double factor between singles", 0.7f, 0.1, 1.7f, 1.9f, 0.9f},
      {"a zero reference", 1.0, 1.0, 0.0f, 3.0f, 1.0f},
      {"zero over zero", 0.0, -0.0, 0.0f, 3.0f, 1.0f},
      {"a NaN rider", std::bit_cast<f64>(0x7FF8000000000123ull), 1.0, 2.0f, 3.0f, 1.0f},
      {"an infinite star scale", 1.0, kInf, 2.0f, kInf, 0.0f},
      {"tiny values", 1e-30, 1e-40, 1e30f, 1e-8f, 1e-5f},
      {"a rider beyond single", 1e300, 2.0, 2.0f, 3.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    set(kAttrs + 0x04, k.reference);
    set(kAttrs + 0x08, k.star);
    set(kCommonAttrs + 0x60, k.common);
    rt::Cpu& c = bench.cpu();
    c.regs.fpr[1] = {k.rider, k.rider};
    c.regs.fpr[2] = {k.factor, k.factor};
    check(kScaleForRider, k.what);
  });
}

TEST_F(RidingStarLockstep, RiderBoxScalesEachValueByTheScaleReadBeforeIt) {
  struct Case {
    std::string what;
    f32 scale;
    u32 box;  // where the six values go
  };
  // In the last case the box starts 8 bytes before the scale, so its third value, 0.4 x 0.5 = 0.2,
  // becomes the scale. The fourth is then 0.7 x 0.2 and not 0.7 x 0.5.
  const Case cases[] = {
      {"apart", 2.25f, kBox},
      {"an inexact scale", 1.1f, kBox},
      {"a NaN scale", kNaN, kBox},
      {"over the scale itself: the later products take the new one", 0.5f, kItem + 0xDD4 - 8},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    for (u32 i = 0; i < 6; ++i) set(kAttrs + 0x0C + 4 * i, 0.3f * f32(i + 1) - 0.5f);
    set(kItem + 0xDD4, k.scale);
    // Seven words for six values: the seventh stays as filled unless the function writes past the
    // box.
    for (u32 i = 0; i < 7; ++i) word(kBox + 4 * i, 0xCAFE0000 + i);
    check(kRiderBox, k.what, {kGObj, k.box});
  });
}

TEST_F(RidingStarLockstep, SpawnedTakeOffAndLandedCountdown) {
  for (const u8 flags : {u8(0xFF), u8(0x01), u8(0x00), u8(0xFE)}) {
    rt::write8(bench.cpu(), kItem + 0xDCE, flags);
    check(kSpawned, fmt::format("flags {:#x}", flags));
  }
  struct TakeOff {
    std::string what;
    u32 scale, factor, scale_after_state;
  };
  // Given as bits so that the two NaNs, one quiet and one signalling, reach the item unchanged.
  const TakeOff take_offs[] = {
      {"ordinary", bits(2.5f), bits(0.5f), 0},
      {"the scale read after the state change", bits(2.5f), bits(0.5f), bits(-7.0f)},
      {"NaNs", 0x7FC00001, 0xFF800001, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(take_offs, [this](const TakeOff& k) {
    word(kItem + 0xDD4, k.scale);
    word(kItem + 0xDD8, k.factor);
    word(kScaleAfterState, k.scale_after_state);
    check(kTakeOff, k.what);
  });
  word(kScaleAfterState, 0);
  // 0x100 and 0x80000000 have a zero low byte, so a test of one byte would miss the request. The
  // answer 0x55 must come back as it is and not turned into 1.
  for (const u32 rescale : {0u, 1u, 0x100u, 0x80000000u, 0x03FFFFFFu})
    for (const u32 answer : {0u, 1u, 0x55u}) {
      word(kItem + 0xDAC, rescale);
      word(kCountDownAnswer, answer);
      set(kItem + 0xDD8, 0.625f);
      EXPECT_EQ(check(kLandedAnim, fmt::format("rescale {:#x} answer {:#x}", rescale, answer)), answer);
    }
}

TEST_F(RidingStarLockstep, EndOfTheRideKeepsTheAttackSourceAndMovesTheJoint) {
  rt::Cpu& c = bench.cpu();
  // The flags combine 0x40 and 0x00800000, the bits that decide whether the joint is marked dirty,
  // alone and together, with 0x02000000 as a further case.
  for (const u32 flags : {0x0u, 0x40u, 0x00800040u, 0x02000000u, 0x00800000u})
    for (const u32 pattern : {0x01234567u, 0x89ABCDEFu}) {
      for (u32 off = 0xD90; off < 0xDAC; off += 4) word(kItem + off, pattern + off);
      // Each axis gets its own raw pattern, so exchanged components or a copy that changes bits
      // would differ.
      for (u32 axis = 0; axis < 3; ++axis) word(kLanding + 4 * axis, pattern ^ (0x11111111 * (axis + 1)));
      word(kRoot + 0x14, flags);
      word(kItem + 0xDAC, 9);
      set(kItem + 0xDD8, 1.75f);
      check(kEndRide, fmt::format("joint flags {:#x} pattern {:#x}", flags, pattern), {kGObj, kLanding});
      // The release has overwritten these words with 0xEEEEEEEE, so finding the pattern proves the
      // restore. +0xDA4 is the last word put back whole; of the word at +0xDA8 just the upper half
      // returns.
      EXPECT_EQ(rt::read32(c, kItem + 0xD90), pattern + 0xD90);
      EXPECT_EQ(rt::read32(c, kItem + 0xDA4), pattern + 0xDA4);
    }
}

}  // namespace
}  // namespace item_riding_star_lockstep_test
}  // namespace korv::game::item_riding_star_lockstep_test
