// The jungle stage's rope bridge simulation in lockstep against guest code
// written from its steps, in both floating-point modes: the chain step over
// tables of angles, velocities and fixed flags around every dead band,
// limit and dead zone (values at, inside and beyond each, negative zero and
// not-a-number), the bridge update with its heights, end-joint tilts,
// swing kicks and seventeen line moves, and the swing update over braking,
// returning, the amplitude limit, the rest test and the reset.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grmobrath_bridge_sim();

namespace korv::game::stage_grmobrath_bridge_sim_lockstep_test {
namespace grmobrath_bridge_sim_lockstep_test {
namespace {

constexpr u32 kChainStep = 0x801D6AFC, kUpdate = 0x801D7134, kSwing = 0x801D77E0;
constexpr u32 kParamWord = 0x804D6980, kSegments = 0x803E188C, kEndJoints = 0x804D6984;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kParams = 0x80A10000, kJoints = 0x80A20000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Degrees to radians in single precision. The angle parameters are in degrees, whereas the
// segments hold radians.
constexpr f32 kRad = 0.017453292f;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Joints lie 0x100 bytes apart: 0 to 14 belong to the segments, 20 and 21 to the ends, 22 to 25 to
// the swings.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// tanf answers a fixed function of its argument, rounded to single.
void tan_stand_in(rt::Cpu& c) {
  // Logged first, because the answer replaces the argument in f1.
  testing::logged_stand_in<1, 0, true>(c);
  const f64 x = c.regs.fpr[1].ps0;
  // Odd apart from the added 0.001, so an argument of 0 answers 0.001 and a result that was never
  // used can be told from a zero.
  const f64 r = f64(f32(x * 0.75 + x * x * x * 0.3 + 0.001));
  c.regs.fpr[1] = {r, r};
}
// The marking sets the dirty bit, so a second setter on the joint skips it.
void mark_dirty(rt::Cpu& c) {
  testing::logged_stand_in<2, 1, false>(c);
  const u32 j = c.regs.gpr[3];
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}
// FAIL() records the failure and leaves this function only, so the calling code still runs on
// afterwards.
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grmobrath_bridge_sim());
    bench.register_unit("vantor/gr/grmobrath");
    bench.register_port(0x803261BC, tan_stand_in, rt::return_kind::f1);
    bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    bench.register_port(0x80056758, testing::logged_stand_in<3, 1, true>, rt::return_kind::none);
    bench.register_port(0x80057424, testing::logged_stand_in<4, 1, false>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, testing::kStandInLog, 0);
    rt::write32(c, kParamWord, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kEndJoints, joint(20));
    rt::write32(c, kEndJoints + 4, joint(21));
    // The joints of the two swing records. A record is four words: angle, velocity and two joints,
    // from +0xC4 and from +0xD4.
    rt::write32(c, kGround + 0xCC, joint(22));
    rt::write32(c, kGround + 0xD0, joint(23));
    rt::write32(c, kGround + 0xDC, joint(24));
    rt::write32(c, kGround + 0xE0, joint(25));
    for (u32 i = 0; i < 15; ++i) rt::write32(c, kSegments + 24 * i + 4, joint(i));
    // Defaults in the order of params(); a test that changes one passes the whole list again.
    params(5.0f, 0.4f, 3.0f, 0.7f, 0.35f, 14.0f, 20.0f, 2.0f, 0.3f, 9.0f);
  }
  // Writes the words from +0x90 to +0xB8 apart from +0xA4, which none of these three routines'
  // cases set.
  void params(f32 limit, f32 restore, f32 speed, f32 zone, f32 gain, f32 tilt, f32 slope, f32 kick, f32 swing_step,
              f32 swing_base) {
    rt::Cpu& c = bench.cpu();
    put(c, kParams + 0x90, limit);
    put(c, kParams + 0x94, restore);
    put(c, kParams + 0x98, speed);
    put(c, kParams + 0x9C, zone);
    put(c, kParams + 0xA0, gain);
    put(c, kParams + 0xA8, tilt);
    put(c, kParams + 0xAC, slope);
    put(c, kParams + 0xB0, kick);
    put(c, kParams + 0xB4, swing_step);
    put(c, kParams + 0xB8, swing_base);
  }
  void segment(u32 i, f32 rest, f32 angle, f32 velocity, u16 fixed) {
    rt::Cpu& c = bench.cpu();
    const u32 e = kSegments + 24 * i;
    rt::write16(c, e + 2, fixed);
    put(c, e + 8, rest);
    put(c, e + 0x0C, angle);
    put(c, e + 0x10, velocity);
    // A marker well outside the drawn values, so a segment whose last word was not rewritten
    // stands out.
    put(c, e + 0x14, 99.0f);
  }
  void joint_flags(u32 flags) {
    // Every third joint gets the opposite 0x40 bit, so one call yields both marked and unmarked
    // joints: with flags 0, joints 0, 3 and so on up to 24 carry it.
    for (u32 n = 0; n < 26; ++n) rt::write32(bench.cpu(), joint(n) + 0x14, flags ^ (n % 3 == 0 ? 0x40 : 0));
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// A bridge state drawn from a small generator: angles and velocities around
// the limits in radians, some fixed segments.
struct Bridge {
  const char* what;
  u32 seed;
  f32 spread;  // of angles, radians
  u32 fixed_mask;
};

// Steps the generator and maps bits 8 to 23 onto -spread up to just below +spread. Seed 1 steps to
// 1103527590, whose bits give 50814; 50814 / 32768 - 1 is 0.5507, so a spread of 0.05 yields about
// 0.0275. Equal seeds repeat the same bridge.
f32 draw(u32& s, f32 spread) {
  s = s * 1103515245u + 12345u;
  return (f32((s >> 8) & 0xFFFF) / 32768.0f - 1.0f) * spread;
}

void fill(Bench& b, const Bridge& k) {
  u32 s = k.seed;
  for (u32 i = 0; i < 15; ++i) {
    // Rest angles keep their own spread of 0.05, so a bridge with spread 0 is still uneven but has
    // no segment away from its rest.
    const f32 rest = draw(s, 0.05f);
    b.segment(i, rest, rest + draw(s, k.spread), draw(s, k.spread * 0.5f), (k.fixed_mask >> i) & 1 ? 0x8000 : 0);
  }
}

// Bit i of the mask fixes segment i: 0x4001 holds segments 0 and 14, 0x5555 the even ones, 0x0080
// the middle one, 7. Other tests pick bridges by position, so new rows belong at the end.
const Bridge kBridges[] = {
    {"at rest", 1, 0.0f, 0},
    {"small swings inside the dead bands", 2, 0.005f, 0},
    {"swings around the limits", 3, 0.1f, 0},
    {"large swings", 4, 0.5f, 0},
    {"fixed ends", 5, 0.1f, 0x4001},
    {"alternate fixed", 6, 0.08f, 0x5555},
    {"all fixed", 7, 0.1f, 0x7FFF},
    {"middle fixed", 8, 0.3f, 0x0080},
};

TEST(JungleBridgeSimLockstep, ChainStepOverBridgeStates) {
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(kBridges, [&](const Bridge& k) {
    fill(b, k);
    testing::expect_clean_check(b.bench, b.counts, k.what, kChainStep, {0x1234, 0x5678});
  });
}

TEST(JungleBridgeSimLockstep, ChainStepAtItsEdges) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    f32 rest, angle, velocity;
  };
  // With the parameters: band rad(0.4), speed rad(3.0), limit rad(5.0).
  const f32 band = kRad * 0.4f, speed = kRad * 3.0f, limit = kRad * 5.0f;
  // The limits in radians are about 0.0070 for the band, 0.0524 for the speed and 0.0873 for the
  // angle. Dividing the speed by 0.99 gives a velocity that a damping of 0.99 brings back to the
  // limit, and nextafter gives the first float beyond the band.
  const Case cases[] = {
      {"negative zero velocity", 0.0f, 0.0f, -0.0f},
      {"at the band", 0.0f, band, 0.01f},
      {"just beyond the band", 0.0f, std::nextafter(band, 1.0f), 0.01f},
      {"below the band", 0.0f, -std::nextafter(band, 1.0f), -0.01f},
      {"velocity at its limit", 0.0f, 0.0f, speed / 0.99f},
      {"velocity beyond its limit", 0.0f, 0.0f, 1.0f},
      {"velocity below its limit", 0.0f, 0.0f, -1.0f},
      {"angle beyond its limit", 0.0f, 0.2f, 0.0f},
      {"angle below its limit", 0.0f, -limit, -0.001f},
      {"not a number", 0.0f, kNaN, 0.0f},
      {"velocity not a number", 0.01f, 0.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    fill(b, kBridges[2]);
    // Both ends and the middle: segments 0 and 14 have a neighbour on one side, segment 7 on two.
    for (const u32 i : {0u, 7u, 14u}) b.segment(i, k.rest, k.angle, k.velocity, 0);
    testing::expect_clean_check(b.bench, b.counts, k.what, kChainStep, {0, 0});
    // The neighbour pull exactly at the dead zone and beyond it.
    fill(b, kBridges[0]);
    put(c, kSegments + 24 * 5 + 0x0C, kRad * 0.7f);
    put(c, kSegments + 24 * 9 + 0x0C, std::nextafter(kRad * 0.7f, 1.0f));
    // Segment 10 sits next to segment 9, so the case's angle, NaN included, also enters the pull
    // between neighbours.
    put(c, kSegments + 24 * 10 + 0x0C, k.angle);
    testing::expect_clean_check(b.bench, b.counts, k.what, kChainStep, {0, 0});
  });
}

TEST(JungleBridgeSimLockstep, BridgeUpdateOverStatesAndJointFlags) {
  Bench b;
  struct Case {
    const char* what;
    u32 bridge;
    u32 flags;
    f32 kick;
    f32 old_z;
  };
  const Case cases[] = {
      {"at rest", 0, 0, 2.0f, 0.0f},
      {"swinging, marked joints", 2, 0x40, 2.0f, 0.0f},
      {"large swings kick both pairs", 3, 0x00800040, 0.01f, 0.5f},
      {"kick against the other way", 3, 0, 0.01f, -0.5f},
      {"no kick at a large threshold", 3, 0x02000000, 90.0f, 0.3f},
      {"fixed segments", 4, 0, 1.0f, 0.0f},
      {"old slope not a number", 2, 0, 0.5f, kNaN},
      {"the slope limit reached", 7, 0, 0.2f, 0.1f},
  };
  rt::Cpu& c = b.bench.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    fill(b, kBridges[k.bridge]);
    b.joint_flags(k.flags);
    // Bridge 7 gets a slope of 0.5 instead of 20, low enough for its swings to reach that limit.
    b.params(5.0f, 0.4f, 3.0f, 0.7f, 0.35f, 14.0f, k.bridge == 7 ? 0.5f : 20.0f, k.kick, 0.3f, 9.0f);
    // The old slopes of the two end joints, with opposite signs so that mixing up the ends changes
    // the result.
    put(c, joint(20) + 0x24, k.old_z);
    put(c, joint(21) + 0x24, -k.old_z);
    put(c, kGround + 0xC8, 7.0f);
    put(c, kGround + 0xD8, -7.0f);
    // Both values the callers use: 0 in each frame and 1 during set-up. The bridge is not refilled
    // between the two.
    for (const u32 r4 : {0u, 1u}) testing::expect_clean_check(b.bench, b.counts, k.what, kUpdate, {kGObj, r4});
  });
}

TEST(JungleBridgeSimLockstep, SwingUpdateOverAnglesAndVelocities) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    f32 a0, v0, a1, v1;
    f32 step, base, slope;
  };
  // Worked out with the processor's own single multiply, so the rest cases sit exactly on the
  // threshold and not one rounding away.
  const f32 step = f32(ppc::fmuls(kRad, 0.3f));
  const Case cases[] = {
      {"moving away", 0.05f, 0.01f, -0.05f, -0.01f, 0.3f, 9.0f, 20.0f},
      {"returning", 0.05f, -0.01f, -0.05f, 0.01f, 0.3f, 9.0f, 20.0f},
      {"exactly zero angles", 0.0f, 0.02f, -0.0f, -0.02f, 0.3f, 9.0f, 20.0f},
      {"beyond the amplitude", 0.2f, 0.05f, -0.2f, -0.05f, 0.3f, 9.0f, 20.0f},
      {"at rest threshold", step * 0.5f, 0.0f, -step * 0.25f, step * 0.5f, 0.3f, 9.0f, 20.0f},
      {"angle small, velocity not", 0.001f, -0.02f, 0.001f, 0.02f, 0.3f, 9.0f, 20.0f},
      {"not a number", kNaN, 0.01f, 0.01f, kNaN, 0.3f, 9.0f, 20.0f},
      {"negative amplitude", 0.01f, 0.0f, -0.01f, 0.0f, 0.3f, 1.0f, 200.0f},
      {"zero step", 0.01f, 0.01f, -0.01f, -0.01f, 0.0f, 9.0f, 20.0f},
      // The angle lands exactly on the step with no velocity left.
      {"angle at the rest step", step, step, -step, -step, 0.3f, 9.0f, 20.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.params(5.0f, 0.4f, 3.0f, 0.7f, 0.35f, 14.0f, k.slope, 2.0f, k.step, k.base);
    // 0x80000000 is nonzero with all its low bits clear, so a test of just the low byte or
    // halfword would take it for 0.
    for (const u32 r4 : {0u, 1u, 0x80000000u}) {
      // Written again for each r4, as the swing update changes these words and the next run must
      // start from the case's values.
      put(c, kGround + 0xC4, k.a0);
      put(c, kGround + 0xC8, k.v0);
      put(c, kGround + 0xD4, k.a1);
      put(c, kGround + 0xD8, k.v1);
      // With 0x00800000 set, even joints that already carry 0x40 are marked dirty; with flags 0
      // those joints are skipped.
      b.joint_flags(r4 == 0 ? 0 : 0x00800000);
      testing::expect_clean_check(b.bench, b.counts, k.what, kSwing, {kGObj, r4});
    }
  });
}

}  // namespace
}  // namespace grmobrath_bridge_sim_lockstep_test
}  // namespace korv::game::stage_grmobrath_bridge_sim_lockstep_test
