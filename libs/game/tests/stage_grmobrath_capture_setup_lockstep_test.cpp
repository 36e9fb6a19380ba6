// The jungle stage's bridge late set-up and contact push and the capture
// object's on-init and fighter capture callback in lockstep against guest
// code written from their steps, in both floating-point modes: timers from
// fused draws and conversions at the 32-bit limits, both orders of each
// random range and equal bounds, contacts over the span, outside it and on a
// degenerate span, and fighters on, inside and outside the capture radius.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grmobrath_capture_setup();

namespace korv::game::stage_grmobrath_capture_setup_lockstep_test {
namespace grmobrath_capture_setup_lockstep_test {
namespace {

constexpr u32 kLateSetUp = 0x801D542C, kCaptureInit = 0x801D55D8, kContactPush = 0x801D7700;
constexpr u32 kCaptureCallback = 0x801D8134;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kRoot = 0x80A00400, kParams = 0x80A10000;
constexpr u32 kColl = 0x80A30000, kFighter = 0x80A40000;
constexpr u32 kAnswers = 0x80A20000;  // +0 TUL_Randf, +4 TUL_Randi's answer, +8.. point A, +0x14.. point B,
                                      // +0x20 and +0x24 the x of vertices 29 and 26
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 got(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void randf(rt::Cpu& c) {
  testing::logged_stand_in<1, 0, false>(c);
  const f64 v = got(c, kAnswers);
  c.regs.fpr[1] = {v, v};
}
void randi(rt::Cpu& c) {
  testing::logged_stand_in<2, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}
// Returns an address made from the index in r4, so a wrong index shows up as another pointer in
// whatever call takes it next.
void joint(rt::Cpu& c) {
  testing::logged_stand_in<3, 2, false>(c);
  c.regs.gpr[3] = 0x80A50000 + c.regs.gpr[4];
}
void world_pos(rt::Cpu& c) {
  testing::logged_stand_in<4, 3, false>(c);
  for (u32 i = 0; i < 3; ++i) put(c, c.regs.gpr[5] + 4 * i, 3.5f + f32(i));
}
void capture_point(rt::Cpu& c) {
  testing::logged_stand_in<5, 2, false>(c);
  // The point is copied out through r3 before r3 becomes the return value; setting the 1 first
  // would lose the pointer.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[3] + i, rt::read32(c, kAnswers + 8 + i));
  put(c, c.regs.gpr[4], 0.75f);
  c.regs.gpr[3] = 1;
}
void fighter_pos(rt::Cpu& c) {
  testing::logged_stand_in<6, 2, false>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kAnswers + 0x14 + i));
}
void vertex(rt::Cpu& c) {
  testing::logged_stand_in<7, 3, false>(c);
  // Index 29 picks one end of the span and anything else the other, so swapped ends give a
  // different result.
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + (c.regs.gpr[3] == 29 ? 0x20 : 0x24)));
  put(c, c.regs.gpr[5], -7.0f);
}
void publish(rt::Cpu& c) {
  testing::logged_point_stand_in<8, 2, 4>(c);
  c.regs.gpr[3] = 1;
}

// One Bench serves all cases of a test: the constructor's values are written once, while whatever
// a case varies must be written again before its check.
struct Bench {
  Bench() {
    bench.load(guest_code_stage_grmobrath_capture_setup());
    bench.register_unit("vantor/gr/grmobrath");
    bench.register_port(0x80380528, randf, rt::return_kind::f1);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    bench.register_port(0x801C3FA4, joint, rt::return_kind::r3);
    bench.register_port(0x8000B1CC, world_pos, rt::return_kind::none);
    bench.register_port(0x801C4DA0, capture_point, rt::return_kind::r3);
    bench.register_port(0x80086644, fighter_pos, rt::return_kind::none);
    bench.register_port(0x800566D8, vertex, rt::return_kind::none);
    bench.register_port(0x801C4D70, publish, rt::return_kind::r3);
    bench.register_port(0x800580C8, testing::logged_stand_in<9, 3, false>, rt::return_kind::none);
    bench.register_port(0x801C8138, testing::logged_stand_in<10, 3, false>, rt::return_kind::none);
    bench.register_port(0x801C94D8, testing::logged_stand_in<11, 1, false>, rt::return_kind::none);
    bench.register_port(0x801C5440, testing::logged_stand_in<12, 3, false>, rt::return_kind::none);
    bench.register_port(0x801C9604, testing::logged_stand_in<13, 3, false>, rt::return_kind::none);
    bench.register_port(0x8005FDDC, testing::logged_point_stand_in<14, 2, 5>, rt::return_kind::none);
    bench.register_port(0x80086C18, testing::logged_stand_in<15, 3, false>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, testing::kStandInLog, 0);
    // The parameter block is reached through this global pointer, and the object leads to its root
    // and its record, so these links must stand before a routine runs.
    rt::write32(c, 0x804D6980, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 5);
    rt::write32(c, kParams + 0x84, 0x80000021);
    put(c, kParams + 0x60, 1.625f);
    put(c, kParams + 0xA4, 3.3f);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Timer {
  const char* what;
  f32 lo, hi, u;
};
// The timer is lo + u * (hi - lo), truncated toward zero: 2.5 + 0.5 * 7.75 = 6.375 gives 6, and
// the reversed row 40 - 15 = 25. Values beyond 32 bits saturate. In the fused row the product lies
// just under 1064, so a single rounding leaves less than 1 and gives 0, while rounding the product
// first would give 1. FighterCaptures points at rows 0, 5, 7 and 8 by index, so add new rows at
// the end.
const Timer kTimers[] = {
    {"between", 2.5f, 10.25f, 0.5f},
    {"equal", 7.9f, 7.9f, 0.25f},
    {"reversed", 40.0f, 10.0f, 0.5f},
    {"negative", -3.7f, -3.7f, 0.0f},
    {"wide", 70000.0f, 70000.0f, 0.0f},
    {"saturated", 3.0e9f, 3.0e9f, 0.0f},
    {"saturated low", -3.0e9f, -3.0e9f, 0.5f},
    {"not a number", kNaN, 1.0f, 0.5f},
    {"fused", -1063.0f, 286.8382568359375f, std::bit_cast<f32>(0x3F49CA44u)},
};

TEST(JungleCaptureSetUpLockstep, LateSetUpTimers) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(kTimers, [&](const Timer& k) {
    put(c, kParams + 0x00, k.lo);
    put(c, kParams + 0x04, k.hi);
    put(c, kAnswers, k.u);
    testing::expect_clean_check(b.bench, b.counts, k.what, kLateSetUp, {kGObj});
  });
}

TEST(JungleCaptureSetUpLockstep, CaptureOnInitRanges) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    f32 rest_lo, rest_hi;
    u32 rate_lo, rate_hi, answer;
  };
  // The rest bounds become integers first, and the result is the lower bound plus the draw: 10.9
  // and 20.2 turn into 10 and 20, and an answer of 3 gives 13. 5.5 and 5.2 both turn into 5, which
  // needs no draw.
  const Case cases[] = {
      {"both rising", 10.9f, 20.2f, 50, 100, 3},
      {"both falling", 20.2f, 10.9f, 100, 50, 7},
      {"equal", 5.5f, 5.2f, 0xFFFFFFFD, 0xFFFFFFFD, 0},
      {"signed limits", -3.0e9f, 3.0e9f, 0x80000000, 0x7FFFFFFF, 5},
      {"saturated falling", 3.0e9f, -3.0e9f, 0x7FFFFFFF, 0x80000000, 2},
      {"not a number", kNaN, 0.0f, 0x12345, 0x12346, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kParams + 0x2C, k.rest_lo);
    put(c, kParams + 0x30, k.rest_hi);
    rt::write32(c, kParams + 0x64, k.rate_lo);
    rt::write32(c, kParams + 0x68, k.rate_hi);
    // Both ranges of a case read this one answer, so in the first row the rate becomes 50 + 3 =
    // 53.
    rt::write32(c, kAnswers + 4, k.answer);
    testing::expect_clean_check(b.bench, b.counts, k.what, kCaptureInit, {kGObj});
  });
}

TEST(JungleCaptureSetUpLockstep, ContactPushes) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    u8 field;
    u32 kind;
    f32 x29, x26, x;
  };
  // Shifted right by three, the field byte is 1 for 0x08, 2 for 0x10 and 3 for 0x1F, as the case
  // names count it. On the span from 10 to 160, x = 55 lies 45/150 = 0.3 of the way along;
  // reversed, it lies at 0.7. The degenerate rows have zero width, with x one past it or exactly
  // on it, where dividing by the width would mean 1/0 or 0/0.
  const Case cases[] = {
      {"inside", 0x08, 1, 10.0f, 160.0f, 55.0f},       {"field 3", 0x1F, 1, 10.0f, 160.0f, 101.0f},
      {"field 2", 0x10, 1, 10.0f, 160.0f, 55.0f},      {"kind 2", 0x08, 2, 10.0f, 160.0f, 55.0f},
      {"before", 0x08, 1, 10.0f, 160.0f, 5.0f},        {"past", 0x88, 1, 10.0f, 160.0f, 170.0f},
      {"reversed", 0x18, 1, 160.0f, 10.0f, 55.0f},     {"degenerate beyond", 0x08, 1, 30.0f, 30.0f, 31.0f},
      {"degenerate at", 0x08, 1, 30.0f, 30.0f, 30.0f}, {"infinite", 0x08, 1, 10.0f, 160.0f, kInf},
      {"awkward span", 0x08, 1, 0.1f, 99.7f, 33.3f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(c, kColl + 0x34, k.field);
    put(c, kColl + 0x04, k.x);
    put(c, kAnswers + 0x20, k.x29);
    put(c, kAnswers + 0x24, k.x26);
    // Gives the float at +0x10 of fifteen 24-byte entries a different value, from about -0.7 up to
    // 0.7, so that reading the wrong entry shows.
    for (u32 i = 0; i < 15; ++i) put(c, 0x803E188C + 24 * i + 0x10, 0.1f * f32(i) - 0.7f);
    testing::expect_clean_check(b.bench, b.counts, k.what, kContactPush, {kGround, 4, kColl, 0x99, k.kind});
  });
}

TEST(JungleCaptureSetUpLockstep, FighterCaptures) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    u16 state;
    f32 a[3], bpos[3], radius;
    const Timer* hold;
  };
  // A catch needs the squared distance strictly below the squared radius: 3 against 4 is inside,
  // 25 against 25 is not. The awkward row comes to about 12.17 against 12.25, a narrow catch with
  // inexact terms. Rows with a nonzero state are turned away before the distance matters.
  const Case cases[] = {
      {"inside", 0, {1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}, 2.0f, &kTimers[0]},
      {"on the radius", 0, {0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 5.0f, &kTimers[0]},
      {"just inside", 0, {0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 5.0000005f, &kTimers[8]},
      {"awkward", 0, {0.1f, 0.2f, 0.3f}, {1.7f, -2.9f, 0.31f}, 3.5f, &kTimers[5]},
      {"not a number", 0, {0.0f, 0.0f, 0.0f}, {kNaN, 0.0f, 0.0f}, 5.0f, &kTimers[0]},
      {"holding", 1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 5.0f, &kTimers[0]},
      {"negative state", 0x8000, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 5.0f, &kTimers[0]},
      {"zero radius", 0, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, &kTimers[7]},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(c, kGround + 0xC6, k.state);
    for (u32 i = 0; i < 3; ++i) put(c, kAnswers + 8 + 4 * i, k.a[i]);
    for (u32 i = 0; i < 3; ++i) put(c, kAnswers + 0x14 + 4 * i, k.bpos[i]);
    put(c, kParams + 0x28, k.radius);
    put(c, kParams + 0x20, k.hold->lo);
    put(c, kParams + 0x24, k.hold->hi);
    put(c, kAnswers, k.hold->u);
    testing::expect_clean_check(b.bench, b.counts, k.what, kCaptureCallback, {kGObj, kFighter});
  });
}

}  // namespace
}  // namespace grmobrath_capture_setup_lockstep_test
}  // namespace korv::game::stage_grmobrath_capture_setup_lockstep_test
