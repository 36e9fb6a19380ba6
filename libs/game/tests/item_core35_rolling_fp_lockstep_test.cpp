// Rolling on slopes in lockstep against guest code written from its steps,
// in both floating-point modes: the slope pull and its direction changes,
// the start of a roll, the per-frame rolling motion with its friction,
// speed limit and stop, and the spin with its sign rules, through the
// four-step root where a length is taken. Stand-ins log their arguments and
// LR in guest memory and do what the callees do.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_rolling_fp();

namespace korv::game::item_core35_rolling_fp_lockstep_test {
namespace {
namespace rolling_fp {

constexpr u32 kPull = 0x80277040, kMotion = 0x8027737C, kStart = 0x80277544, kSpin = 0x802775F0;
constexpr u32 kAngleXy = 0x8000D790, kAngle = 0x8000D620, kCross = 0x8000D530, kNormalizeXy = 0x8000D3B0;
constexpr u32 kVecAdd = 0x80342D54, kTurnModel = 0x80274A64;
constexpr u32 kConsts = 0x804DE200, kCommonWord = 0x804D6D28;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAngles = 0x80910000;  // lbVector_AngleXY's answer, then lbVector_Angle's
constexpr u32 kPulls = 0x80910010;   // what the slope pull's stand-in answers
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttr = 0x80A20000, kCommon = 0x80A30000;
// Serves two roles: the frame test passes it as the displacement to be advanced, the spin test as
// the vector whose x and y give the speed and direction.
constexpr u32 kDisp = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, std::array<f32, 3> v) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, a + 4 * i, bits(v[i]));
}
// Fills both halves of f1, because a PowerPC single-precision result with paired singles enabled
// lands in ps0 and ps1 alike. Setting ps0 alone would leave a stale ps1 for a comparison of whole
// registers.
void answer_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = v; }

// Ignores the vectors it is given, so the flat-ground branch can be driven with values no real
// floor would yield, such as NaN. The vectors still count, since their addresses go into the log.
void angle_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAngleXy, 2);
  answer_f1(c, single_at(c, kAngles));
}
void angle(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAngle, 2);
  answer_f1(c, single_at(c, kAngles + 4));
}
// Returns the cross product scaled to unit length. Both inputs are read before the output is
// written, so out may be the same address as a or b. Parallel inputs would divide by a zero length
// and give NaN; the planted floor normal leans 0.3 away from vertical, which keeps the length
// above zero here.
void cross(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kCross, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  const f32 ax = single_at(c, a), ay = single_at(c, a + 4), az = single_at(c, a + 8);
  const f32 bx = single_at(c, b), by = single_at(c, b + 4), bz = single_at(c, b + 8);
  const std::array<f32, 3> v{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
  const f32 n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  put(c, out, {v[0] / n, v[1] / n, v[2] / n});
}
// Scales x and y in place and leaves z as it was. The length is taken once, before the first
// store; recomputing it inside the loop would mix the new x with the old y. That same length is
// the answer in f1.
void normalize_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNormalizeXy, 1);
  const u32 v = c.regs.gpr[3];
  const f32 n = std::sqrt(single_at(c, v) * single_at(c, v) + single_at(c, v + 4) * single_at(c, v + 4));
  for (const u32 o : {0u, 4u}) rt::write32(c, v + o, bits(single_at(c, v + o) / n));
  answer_f1(c, n);
}
// The braced sum is complete before put stores anything, so out may alias an operand. Rolling
// relies on this: it adds the acceleration to the rolling velocity in place.
void vec_add(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kVecAdd, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  put(c, out, {single_at(c, a) + single_at(c, b), single_at(c, a + 4) + single_at(c, b + 4),
               single_at(c, a + 8) + single_at(c, b + 8)});
}
// Registered by the start test alone, after bench_with. The other tests must not register it, as
// the slope pull is itself the routine under test in one of them.
void pull(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kPull, 1);
  c.regs.gpr[3] = rt::read32(c, kPulls);
}

// The item on a sloped floor, its common data and the stand-ins.
rt::Cpu& bench_with(testing::LockstepBench& bench) {
  bench.load(guest_code_item_core35_rolling_fp());
  bench.register_unit("vantor/it/itmaplib");
  bench.register_port(kAngleXy, angle_xy, rt::return_kind::f1);
  bench.register_port(kAngle, angle, rt::return_kind::f1);
  bench.register_port(kCross, cross, rt::return_kind::r3);
  bench.register_port(kNormalizeXy, normalize_xy, rt::return_kind::f1);
  bench.register_port(kVecAdd, vec_add, rt::return_kind::none);
  bench.register_port(kTurnModel, testing::logged_call<kLog, kTurnModel, 1>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  // The guest code loads its floating-point constants from this table, so they have to be in
  // memory before a run. The two doubles begin at +0x18, leaving +0x14 unused, so that they stay
  // eight-byte aligned.
  rt::write32(c, kConsts, bits(0.0f));
  rt::write32(c, kConsts + 4, bits(1.0f));
  rt::write32(c, kConsts + 8, bits(-1.0f));
  rt::write32(c, kConsts + 0xC, 0x3727C5AC);
  rt::write32(c, kConsts + 0x10, 0x3F59999A);
  rt::write64(c, kConsts + 0x18, std::bit_cast<u64>(0.5));
  rt::write64(c, kConsts + 0x20, std::bit_cast<u64>(3.0));
  rt::write32(c, kLog, 0);
  // The common data is reached through a pointer held in this word, not at a fixed address. Its
  // fields here are the change limit (+0x38), the flat-ground angle (+0xC0), the turn angle
  // (+0xC4), the speed limit (+0xC8) and the squared speed below which a roll stops or does not
  // start (+0xCC).
  rt::write32(c, kCommonWord, kCommon);
  rt::write32(c, kCommon + 0x38, 3);
  rt::write32(c, kCommon + 0xC0, bits(0.1f));
  rt::write32(c, kCommon + 0xC4, bits(0.35f));
  rt::write32(c, kCommon + 0xC8, bits(2.5f));
  rt::write32(c, kCommon + 0xCC, bits(0.0301f));
  // The routines receive the kGObj address and follow +0x2C to the item, then the item's +0xCC to
  // its attributes, where +0x50 is the pull and +0x54 the friction factor. A missing link would
  // send later reads to the wrong place.
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xCC, kAttr);
  rt::write32(c, kAttr + 0x50, bits(0.37f));
  rt::write32(c, kAttr + 0x54, bits(0.93f));
  rt::write32(c, kItem + 0x2C, bits(-1.0f));
  rt::write32(c, kItem + 0x34, bits(1.0f));
  put(c, kItem + 0x40, {0.21f, -0.13f, 0.0f});
  put(c, kItem + 0x70, {0.05f, 0.011f, 0.0f});
  put(c, kItem + 0x7C, {0.7f, -0.29f, 4.0f});
  put(c, kItem + 0x88, {0.031f, -0.012f, 0.5f});
  put(c, kItem + 0xAC, {0.0f, 1.0f, 0.0f});
  rt::write32(c, kItem + 0x4AC, 0x8000);
  // A unit normal leaning towards negative x, so downhill runs towards negative x and negative y.
  // The signs of the earlier accelerations in the slope cases are chosen against this direction.
  put(c, kItem + 0x4CC, {-0.3f, 0.95393920f, 0.0f});
  rt::write32(c, kItem + 0xC20, bits(3.3f));
  rt::write32(c, kItem + 0xC2C, 0x77);
  rt::write32(c, kItem + 0xC30, 0x77);
  rt::write32(c, kItem + 0xD58, 0);
  rt::write32(c, kItem + 0xD5C, 1);
  rt::write32(c, kItem + 0xDC8, 0x01);
  put(c, kAngles, {0.4f, 0.2f, 0.0f});
  rt::write32(c, kPulls, 1);
  put(c, kDisp, {1.5f, -0.25f, 0.125f});
  // Gives the callee-saved registers r28 to r31 distinct values, for example 0x1C007 in r28, so
  // that one restored wrongly or swapped with another can be told apart.
  for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  return c;
}

struct RollingLockstep : ::testing::TestWithParam<u8> {};

TEST_P(RollingLockstep, TheSlopePullAndItsDirectionChanges) {
  struct Case {
    const char* what;
    f32 pull, angle_xy, angle;
    u32 line;                    // +0xC30; +0xC2C is 0x77
    std::array<f32, 3> before;   // the acceleration before
    u32 changes, limit;
    u32 result, mode, changes_after;
  };
  for (const Case& k : {
           // Both angle tests use magnitudes: -0.0999 is inside the flat limit of 0.1, and -0.35
           // reaches the turn limit of 0.35 exactly and gives mode 2, provided the two line words
           // match. A NaN angle ends like flat ground, yet a NaN pull goes on and is counted as a
           // direction change. With a limit of 3, a count going from 1 to 2 rolls on, while 2 to 3
           // returns 0 and resets the count.
           Case{"no pull", 0.0f, 0.4f, 0.2f, 0x77, {0.03f, -0.01f, 0.0f}, 0, 3, 0, 1, 0},
           Case{"a negligible pull", -0.000009f, 0.4f, 0.2f, 0x77, {0.03f, -0.01f, 0.0f}, 0, 3, 0, 1, 0},
           Case{"a NaN pull", kNaN, 0.4f, 0.2f, 0x78, {0.03f, -0.01f, 0.0f}, 0, 3, 1, 1, 1},
           Case{"flat ground", 0.37f, -0.0999f, 0.2f, 0x77, {0.03f, -0.01f, 0.0f}, 0, 3, 0, 1, 0},
           Case{"an unordered angle", 0.37f, kNaN, 0.2f, 0x77, {0.03f, -0.01f, 0.0f}, 0, 3, 0, 1, 0},
           Case{"the floor turned on the line", 0.37f, 0.4f, -0.35f, 0x77, {0.03f, -0.01f, 0.0f}, 0, 3, 1, 2, 0},
           Case{"turned on another line", 0.37f, 0.4f, 0.5f, 0x78, {0.0f, -0.0f, 0.0f}, 0, 3, 1, 1, 0},
           Case{"the same direction", 0.37f, 0.1f, 0.1f, 0x77, {-0.1f, -0.01f, 0.0f}, 1, 3, 1, 1, 1},
           Case{"a pull uphill", -2.0f, 0.4f, 0.1f, 0x77, {0.2f, 0.05f, 0.0f}, 1, 3, 1, 1, 1},
           Case{"a change below the limit", 0.37f, 0.4f, 0.1f, 0x77, {0.1f, -0.01f, 0.0f}, 1, 3, 1, 1, 2},
           Case{"a change at the limit", 0.37f, 0.4f, 0.1f, 0x77, {0.1f, -0.01f, 0.0f}, 2, 3, 0, 1, 0},
           Case{"a limit of zero", 0.37f, 0.4f, 0.1f, 0x77, {-0.1f, 0.01f, 0.0f}, 0, 0, 0, 1, 0},
       }) {
    SCOPED_TRACE(k.what);
    // The mode is not held by the bench, so it is set again before each bench is built; otherwise
    // a case would run in whatever mode was set last.
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    rt::write32(c, kAttr + 0x50, bits(k.pull));
    rt::write32(c, kAngles, bits(k.angle_xy));
    rt::write32(c, kAngles + 4, bits(k.angle));
    rt::write32(c, kItem + 0xC30, k.line);
    put(c, kItem + 0x88, k.before);
    rt::write32(c, kItem + 0xD58, k.changes);
    rt::write32(c, kCommon + 0x38, k.limit);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kPull, {kGObj}), k.result);
    EXPECT_EQ(rt::read32(c, kItem + 0xD5C), k.mode);
    EXPECT_EQ(rt::read32(c, kItem + 0xD58), k.changes_after);
  }
}

TEST_P(RollingLockstep, TheRollStarts) {
  struct Case {
    const char* what;
    u32 mode, pulls;
    std::array<f32, 3> vel;
    u32 result;
  };
  for (const Case& k : {
           // The speed is the sum of the vectors at +0x40 and +0x70. Fast enough gives (0.25,
           // 0.111), whose square of about 0.075 passes 0.0301; too slow cancels to zero. Mode 2
           // starts even from that zero, but still needs the slope to pull.
           Case{"rolling mode 0", 0, 1, {3.0f, 0.0f, 0.0f}, 0},
           Case{"no pull", 1, 0, {3.0f, 0.0f, 0.0f}, 0},
           Case{"fast enough", 1, 1, {0.2f, 0.1f, 0.0f}, 1},
           Case{"too slow", 1, 1, {-0.05f, -0.011f, 0.0f}, 0},
           Case{"mode 2 at rest", 2, 1, {-0.05f, -0.011f, 0.0f}, 1},
       }) {
    SCOPED_TRACE(k.what);
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    bench.register_port(kPull, pull, rt::return_kind::r3);
    rt::write32(c, kItem + 0xD5C, k.mode);
    rt::write32(c, kItem + 0xDC8, 0xFE);
    rt::write32(c, kPulls, k.pulls);
    put(c, kItem + 0x40, k.vel);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kStart, {kGObj}), k.result);
    // Starting sets bit 0x01 and must leave the other bits alone, hence the 0xFE before the call.
    EXPECT_EQ(rt::read32(c, kItem + 0xDC8), k.result ? 0xFFu : 0xFEu);
  }
}

TEST_P(RollingLockstep, OneFrameOfRolling) {
  struct Case {
    const char* what;
    u32 flags, mode;
    std::array<f32, 3> rolling, accel;
    bool rolls_on;
  };
  for (const Case& k : {
           // With friction 0.93, too slow becomes about (0.121, 0.056), and its square of 0.018 is
           // under 0.0301 although its length of 0.13 is not: the stop test compares squares. Over
           // the limit becomes about (-2.98, 1.37), length 3.3, and is cut to 2.5. The at-rest
           // case has a zero square, for which no root is taken.
           Case{"not rolling", 0x40, 1, {0.7f, -0.29f, 4.0f}, {0.031f, -0.012f, 0.5f}, false},
           Case{"rolling mode 0", 0x41, 0, {0.7f, -0.29f, 4.0f}, {0.031f, -0.012f, 0.5f}, false},
           Case{"under the limit", 0x41, 1, {0.7f, -0.29f, 4.0f}, {0.031f, -0.012f, 0.5f}, true},
           Case{"a length the fused product would round apart", 0x41, 1, {0.634300172f, -0.987653971f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
           Case{"over the limit", 0x01, 1, {-2.9f, 1.37f, 0.0f}, {-0.3f, 0.1f, 0.0f}, true},
           Case{"too slow", 0x41, 1, {0.1f, 0.05f, 0.0f}, {0.03f, 0.01f, 0.0f}, false},
           Case{"at rest", 0x01, 1, {0.0f, -0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, false},
       }) {
    SCOPED_TRACE(k.what);
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    rt::write32(c, kItem + 0xDC8, k.flags);
    rt::write32(c, kItem + 0xD5C, k.mode);
    put(c, kItem + 0x7C, k.rolling);
    put(c, kItem + 0x88, k.accel);
    testing::expect_clean_check(bench, checked, "", kMotion, {kGObj, kDisp});
    // The displacement's x starts at 1.5 and changes when the roll is added to it. This tells the
    // two outcomes apart because the cases that roll on keep a nonzero x speed.
    EXPECT_EQ(rt::read32(c, kDisp) != bits(1.5f), k.rolls_on);
  }
}

TEST_P(RollingLockstep, TheSpinFollowsTheRoll) {
  struct Case {
    const char* what;
    f32 kept, facing, radius;
    u32 flags;
    std::array<f32, 3> v;
  };
  for (const Case& k : {
           // A zero of either sign at +0x34 skips the spin. For the direction, a zero x speed
           // counts as forward, and -0.0 does too since it is not below zero. A zero radius
           // divides to infinity with speed and to NaN without it, and neither is guarded against
           // by the routine.
           Case{"no spin kept", 0.0f, 1.0f, 3.3f, 0x00, {0.7f, -0.29f, 0.0f}},
           Case{"-0.0 keeps none", -0.0f, 1.0f, 3.3f, 0x00, {0.7f, -0.29f, 0.0f}},
           Case{"forward, facing right", 1.0f, 1.0f, 3.3f, 0x00, {1.2345678f, -0.987654f, 0.0f}},
           Case{"backward, facing right", 1.0f, 1.0f, 3.3f, 0x00, {-0.1f, 0.3f, 0.0f}},
           Case{"standing, facing left", 1.0f, -1.0f, 3.3f, 0x00, {0.0f, 0.0f, 0.0f}},
           Case{"at rest, facing left", 1.0f, -1.0f, 3.3f, 0x00, {-0.0f, 0.33f, 0.0f}},
           Case{"its sign kept", 2.0f, -1.0f, 1.7f, 0x40, {0.61f, 1.9f, 0.0f}},
           Case{"a sum the fused product would round apart", 1.0f, 1.0f, 2.9f, 0x00, {0.154799983f, 0.70710677f, 0.0f}},
           Case{"a long vector", 1.0f, -1.0f, 2.9f, 0x40, {123.456f, -0.0078125f, 0.0f}},
           Case{"no radius", 1.0f, 1.0f, 0.0f, 0x00, {0.61f, 1.9f, 0.0f}},
           Case{"no radius, no speed", 1.0f, 1.0f, 0.0f, 0x40, {0.0f, 0.0f, 0.0f}},
           Case{"an infinite speed", 1.0f, -1.0f, 3.3f, 0x00, {kInf, 1.0f, 0.0f}},
       }) {
    SCOPED_TRACE(k.what);
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    rt::write32(c, kItem + 0x34, bits(k.kept));
    rt::write32(c, kItem + 0x2C, bits(k.facing));
    rt::write32(c, kItem + 0xC20, bits(k.radius));
    rt::write32(c, kItem + 0xDC8, k.flags);
    rt::write32(c, kItem + 0xD3C, 0x12345678);
    put(c, kDisp, k.v);
    testing::expect_clean_check(bench, checked, "", kSpin, {kGObj, kDisp});
    // The planted word survives when no spin is kept and must be replaced otherwise, including
    // when the result is infinite or NaN. The comparison with 0.0f also holds for -0.0.
    EXPECT_EQ(rt::read32(c, kItem + 0xD3C) == 0x12345678, k.kept == 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, RollingLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace rolling_fp
}  // namespace
}  // namespace korv::game::item_core35_rolling_fp_lockstep_test
