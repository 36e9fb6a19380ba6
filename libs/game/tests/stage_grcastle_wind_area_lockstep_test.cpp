// The castle's fighter-area callback, its effect, the position test and the
// wind's direction update in lockstep against guest code written from their
// steps, in both floating-point modes: products with the stage scale, the
// crossing test, the push vector's stores, the angle clamp in double
// precision and the counter's remainders.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Checks the wind and area routines in lockstep with guest code, with outside calls replaced by
// functions that read their answers from a block at kAnswers. A test writes a case's inputs and
// answers into guest memory and then calls expect_clean_check with the routine's address and
// arguments. Bench registers the replacements and plants the constants and pointers the routines
// load. Its memory lives as long as the test, so whatever a routine changes must be written again
// before the next case. The last test also covers the turn routine's early return for a zero
// joint.
const korv::testing::GuestCode& guest_code_stage_grcastle_wind_area();

namespace korv::game::stage_grcastle_wind_area_lockstep_test {
namespace stage_grcastle_wind_area_lockstep_test {
namespace {

constexpr u32 kArea = 0x801D09B8, kEffect = 0x801D0A9C, kPosTest = 0x801D0B0C, kWindDir = 0x801D0BBC;
constexpr u32 kAnswers = 0x80A70000, kW = 0x80A30000, kGen = 0x80A50000, kXf = 0x80A51000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f64 f64_at(rt::Cpu& c, u32 a) { return std::bit_cast<f64>(rt::read64(c, a)); }
// Fills both halves of the paired-single register, so neither half keeps an old value.
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }
// Moves raw words instead of floats, so a NaN keeps its exact bits.
void copy_vector(rt::Cpu& c, u32 to, u32 from) {
  for (u32 n = 0; n < 3; ++n) rt::write32(c, to + 4 * n, rt::read32(c, from + 4 * n));
}

// Stand-ins that answer from guest memory, the same on both sides; the
// random floats come in turn from a list whose position is kept in memory.
void scale(rt::Cpu& c) { set_f1(c, f64_at(c, kAnswers)); }
void atan2_answer(rt::Cpu& c) { set_f1(c, f64_at(c, kAnswers + 8)); }
// Serves as both cosine and sine. The answer depends on the argument alone, so a routine that
// passes a different angle gets a different result, and rounding the argument first matches a
// function that takes a single.
void trig(rt::Cpu& c) { set_f1(c, f32(std::cos(f32(c.regs.fpr[1].ps0)) * 0.5f)); }
// The position is advanced in guest memory before the draw is returned, so the next call takes the
// next entry. The list starts at 0x48 and the position vector at 0x80, which leaves room for seven
// draws.
void randf(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 0x40);
  rt::write32(c, kAnswers + 0x40, n + 1);
  set_f1(c, f64_at(c, kAnswers + 0x48 + 8 * n));
}
void get_pos(rt::Cpu& c) { copy_vector(c, c.regs.gpr[4], kAnswers + 0x80); }
void get_prev_pos(rt::Cpu& c) { copy_vector(c, c.regs.gpr[4], kAnswers + 0x90); }
void get_delta(rt::Cpu& c) { copy_vector(c, c.regs.gpr[4], kAnswers + 0xA0); }
void fighter_value(rt::Cpu& c) { set_f1(c, std::bit_cast<f32>(rt::read32(c, kAnswers + 0xB0))); }
void particles(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0xB4); }
// The destination is the third argument here, in r5, where the position getters take theirs in r4.
void world_pos(rt::Cpu& c) { copy_vector(c, c.regs.gpr[5], kAnswers + 0xC0); }
void nothing(rt::Cpu&) {}
// Hands back two results: the vector through r4 and a length in f1, which the turn routine later
// multiplies in.
void wind_sum(rt::Cpu& c) {
  copy_vector(c, c.regs.gpr[4], kAnswers + 0xD0);
  set_f1(c, f64_at(c, kAnswers + 0xE0));
}
// Returns a length but leaves the vector as it is; the angle and cross product have planted
// answers, so no unit vector is needed.
void normalize(rt::Cpu& c) { set_f1(c, f64_at(c, kAnswers + 0xE8)); }
void angle(rt::Cpu& c) { set_f1(c, f64_at(c, kAnswers + 0xF0)); }
void cross(rt::Cpu& c) { copy_vector(c, c.regs.gpr[5], kAnswers + 0x100); }

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grcastle_wind_area());
    bench.register_unit("vantor/gr/grcastle");
    bench.register_port(0x801C0498, scale, rt::return_kind::f1);
    bench.register_port(0x80022C30, atan2_answer, rt::return_kind::f1);
    bench.register_port(0x80326240, trig, rt::return_kind::f1);
    bench.register_port(0x803263D4, trig, rt::return_kind::f1);
    bench.register_port(0x80380528, randf, rt::return_kind::f1);
    bench.register_port(0x80086644, get_pos, rt::return_kind::none);
    bench.register_port(0x80086684, get_prev_pos, rt::return_kind::none);
    bench.register_port(0x80086BEC, get_delta, rt::return_kind::none);
    bench.register_port(0x80086B80, fighter_value, rt::return_kind::f1);
    bench.register_port(0x801C96F8, particles, rt::return_kind::r3);
    bench.register_port(0x8000B1CC, world_pos, rt::return_kind::none);
    bench.register_port(0x80373078, nothing, rt::return_kind::none);
    bench.register_port(0x800103B8, wind_sum, rt::return_kind::f1);
    bench.register_port(0x8000D2EC, normalize, rt::return_kind::f1);
    bench.register_port(0x8000D620, angle, rt::return_kind::f1);
    bench.register_port(0x80342E58, cross, rt::return_kind::none);
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);
    bench.register_port(0x80371F9C, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x900, 0.0f);
    rt::write64(c, kSda2Base + 0x910, std::bit_cast<u64>(0.3));
    rt::write64(c, kSda2Base + 0x918, std::bit_cast<u64>(0.2));
    rt::write64(c, kSda2Base + 0x920, std::bit_cast<u64>(0.05));
    const f32 singles[] = {14.0f, 10.0f, -0.5f, 0.1f, 192.0f, 137.0f, 1.0f, 0.5f, 1.0471975803375244f};
    // Nine singles fill 0x930 to 0x953, ahead of the next double at 0x958.
    for (u32 n = 0; n < 9; ++n) put(c, kSda2Base + 0x930 + 4 * n, singles[n]);
    // The angle limit exists twice, as this double and as the single 1.0471975803375244 above. The
    // single is slightly larger than the double, so an angle equal to the single is already past
    // the limit.
    rt::write64(c, kSda2Base + 0x958, std::bit_cast<u64>(1.0471975430846214));
    rt::write64(c, kSda2Base + 0x960, std::bit_cast<u64>(9.999999747378752e-6));
    rt::write64(c, kSda2Base + 0x968, std::bit_cast<u64>(3.1415926292538643));
    rt::write64(c, kSda2Base + 0x970, std::bit_cast<u64>(6.283185258507729));
    rt::write32(c, 0x804D6974, kW);
    // The generator points to its transform at 0x54, and the effect scales the vector at 0x24
    // inside that transform.
    rt::write32(c, kGen + 0x54, kXf);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The scale is stored as a double, so a value such as 0.1 reaches the routine with more digits
  // than a single has and exposes a missing or extra rounding.
  void scale_is(f64 s) { rt::write64(cpu(), kAnswers, std::bit_cast<u64>(s)); }
  void vector(u32 at, f32 x, f32 y, f32 z) {
    put(cpu(), at, x);
    put(cpu(), at + 4, y);
    put(cpu(), at + 8, z);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(CastleWindAreaLockstep, FighterAreaAndEffect) {
  struct Case {
    const char* what;
    f64 scale;
    f32 y, prev_y, dy, value;
    u32 generator;
  };
  // The surface lies at 14 times the scale, so 14.0 is not below it at scale 1. A crossing needs a
  // previous height above the surface: 14.5 counts and 14.0 does not. The push needs a movement
  // below -0.5, and -0.50000006 is the nearest single that qualifies.
  const Case cases[] = {
      {"above", 1.0, 15.0f, 15.0f, -1.0f, 3.0f, kGen},
      {"at the surface", 1.0, 14.0f, 20.0f, -1.0f, 3.0f, kGen},
      {"below, was below", 1.0, 13.0f, 13.5f, -0.25f, 3.0f, kGen},
      {"below, falling fast", 1.0, 13.0f, 14.0f, -0.50000006f, 3.0f, kGen},
      {"crossing", 1.0, 13.0f, 14.5f, -1.5f, 3.0f, kGen},
      {"crossing, no generator", 1.0, 13.0f, 14.5f, -0.5f, 7.0f, 0},
      {"crossing, scale not a single", 0.1, 1.0f, 1.5f, -2.0f, 1.0f / 3.0f, kGen},
      {"NaN position", 1.0, kNaN, 20.0f, -1.0f, 3.0f, kGen},
      {"NaN previous position", 1.0, 10.0f, kNaN, -1.0f, 3.0f, kGen},
      {"NaN movement", 0.7, 1.0f, 20.0f, kNaN, 3.0f, kGen},
      {"huge value", 1.0, 13.0f, 14.5f, -1.5f, 3e38f, kGen},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kVec = 0x80A60000;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.scale_is(k.scale);
    b.vector(kAnswers + 0x80, 1.5f, k.y, -2.5f);
    b.vector(kAnswers + 0x90, 1.25f, k.prev_y, -2.0f);
    b.vector(kAnswers + 0xA0, 0.25f, k.dy, 0.0f);
    put(c, kAnswers + 0xB0, k.value);
    rt::write32(c, kAnswers + 0xB4, k.generator);
    // The effect multiplies this vector in place, so it is restored before each case; otherwise
    // the factors would pile up from row to row.
    b.vector(kXf + 0x24, 2.0f, -3.0f, 0.1f);
    // The 77.0 values show whether the output vector was written, since the rows above the surface
    // must leave it alone.
    b.vector(kVec, 77.0f, 77.0f, 77.0f);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "fighter area", kArea, {0x80A10000, 0x80A20000, kVec});
  });
}

TEST(CastleWindAreaLockstep, PositionTest) {
  struct Case {
    const char* what;
    f64 scale;
    f32 x, y, joint_y;
  };
  // At scale 1 the corner is at x 192 and y 137. At scale 0.3 the same corner is 57.6 and 41.1, so
  // that row sits right on it, with the joint about one unit above the position, where rounding
  // decides the result.
  const Case cases[] = {
      {"corner", 1.0, 193.0f, 136.0f, 0.0f},
      {"exactly at x", 1.0, 192.0f, 10.0f, 10.5f},
      {"exactly at y", 1.0, 300.0f, 137.0f, 200.0f},
      {"left, above", 1.0, 50.0f, 10.0f, 10.75f},
      {"left, one below", 1.0, 50.0f, 10.0f, 11.0f},
      {"scale not a single", 0.3, 57.6f, 41.1f, 42.1f},
      {"NaN x", 1.0, kNaN, 10.0f, 5.0f},
      {"NaN joint", 1.0, 10.0f, 10.0f, kNaN},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kPos = 0x80A60000;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.scale_is(k.scale);
    b.vector(kPos, k.x, k.y, 0.0f);
    b.vector(kAnswers + 0xC0, 0.0f, k.joint_y, 0.0f);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "position test", kPosTest, {kPos, 0x1234, 0x80A61000});
  });
  // The effect on its own, with a factor that is not a single.
  b.vector(kXf + 0x24, 2.0f, -3.0f, 0.1f);
  rt::write32(c, kAnswers + 0xB4, kGen);
  // 0.3 as a double is passed without rounding to a single, so the products show how the routine
  // treats the extra digits.
  c.regs.fpr[1] = {0.3, 0.3};
  testing::expect_clean_check(b.bench, b.counts, "effect", kEffect, {0x80A60000});
}

TEST(CastleWindAreaLockstep, WindDirection) {
  struct Case {
    const char* what;
    i32 counter;
    u8 phase;
    f64 angle;
    f32 turn;
    std::vector<f64> draws;
  };
  // A draw above 0.5 on a multiple of 30 flips the turn, and one on a multiple of 300 can turn the
  // weak phase strong; the last draw sets the strength. So 31 needs one draw, 30 needs two and 300
  // in the weak phase needs three. The most negative counter leaves a remainder of -8 by 30 and
  // needs one.
  const std::vector<Case> cases = {
      {"plain frame", 31, 0, 0.5, 0.01f, {0.7}},
      {"clamped above, turn flips", 30, 0, 1.0471, 0.01f, {0.6, 0.2}},
      {"just under the limit", 1, 0, 1.0471975430846214, 0.0f, {0.3}},
      {"the limit as a single", 1, 0, 1.0471975803375244, 0.0f, {0.3}},
      {"clamped below", 7, 1, -1.2, -0.01f, {0.3}},
      {"NaN angle", 2, 1, std::numeric_limits<f64>::quiet_NaN(), 0.01f, {0.3}},
      {"strong phase ends at 0", 0, 1, 0.0, 0.02f, {0.4, 0.9}},
      {"weak phase turns strong at 300", 300, 0, 0.0, 0.02f, {0.5, 0.51, 0.25}},
      {"weak phase stays at -300", -300, 0, 0.0, 0.02f, {0.9, 0.5, 0.1}},
      {"counter -30", -30, 0, 0.1, 0.02f, {0.9, 0.1}},
      {"counter most negative", std::numeric_limits<i32>::min(), 0, 0.1, 0.02f, {0.9}},
      {"counter 0x7FFFFFF8", 0x7FFFFFF8, 0, 0.1, 0.02f, {0.9}},
      {"angle not a single", 17, 0, 0.123456789, 1e-9f, {1.0 / 3.0}},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kW + 0x04, 0.25f);
    put(c, kW + 0x0C, -0.75f);
    rt::write32(c, kW + 0x30, u32(k.counter));
    // The phase byte and the turn rate are globals that the routine updates itself, so a case
    // would otherwise start from the previous one's outcome.
    rt::write8(c, 0x804D45E4, k.phase);
    put(c, 0x804D45E0, k.turn);
    rt::write64(c, kAnswers + 8, std::bit_cast<u64>(k.angle));
    // Rewinds the list, so the first draw of this case is the first one handed out.
    rt::write32(c, kAnswers + 0x40, 0);
    for (size_t n = 0; n < k.draws.size(); ++n)
      rt::write64(c, kAnswers + 0x48 + 8 * u32(n), std::bit_cast<u64>(k.draws[n]));
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "wind direction", kWindDir, {});
  });
}

TEST(CastleWindAreaLockstep, JointTurn) {
  struct Case {
    const char* what;
    u32 flags;
    f32 ry;
    f64 m, n, t;
    f32 cross_y;
  };
  // The threshold is the single nearest 1e-5 widened to a double. An angle equal to it still turns
  // the joint, and one just below it in size does not. The wrap applies without a turn too: pi as
  // a single is above the limit 3.1415926292538643, so the rotation drops by a full circle to
  // about -3.1415925.
  const Case cases[] = {
      {"almost parallel", 0, 0.5f, 2.0, 0.75, 5e-6, 1.0f},
      {"at the threshold", 0x40, 0.5f, 2.0, 0.75, 9.999999747378752e-6, 1.0f},
      {"just below the threshold", 0x40, 0.5f, 2.0, 0.75, -9.9999997473787e-6, 1.0f},
      {"cross up", 0x00800040, 0.5f, 2.0, 0.75, 0.5, 1.0f},
      {"cross down", 0, 0.5f, 2.0, 0.75, 0.5, -1.0f},
      {"cross flat", 0x02000000, 0.5f, 2.0, 0.75, -0.5, 0.0f},
      {"cross NaN", 0, 0.5f, 2.0, 0.75, 0.5, kNaN},
      {"lengths not singles", 0, 1.1f, 0.123456789, 0.987654321, 0.3333333333, 1.0f},
      {"negative product made positive", 0, 1.1f, -0.7, 0.3, 0.9, -1.0f},
      {"wraps above pi", 0, 3.1f, 2.0, 0.75, 0.7, 1.0f},
      {"wraps below -pi", 0, -3.1f, 2.0, 0.75, 0.7, -1.0f},
      {"at pi as a single", 0, 3.14159274f, 1.0, 1.0, 0.0, 1.0f},
      {"NaN rotation", 0, kNaN, 2.0, 0.75, 0.5, 1.0f},
      {"NaN angle", 0, 0.5f, 2.0, 0.75, std::numeric_limits<f64>::quiet_NaN(), 1.0f},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kJoint = 0x80A80000;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kJoint + 0x14, k.flags);
    put(c, kJoint + 0x1C, 0.125f);
    // The turn is added to this rotation and stored back, so it is set afresh for each case.
    put(c, kJoint + 0x20, k.ry);
    put(c, kJoint + 0x24, 0.375f);
    put(c, kJoint + 0x28, 0.875f);
    // The world matrix has rows of four floats, and the last float of each row is the translation:
    // 0x50, 0x60 and 0x70 hold x, y and z.
    put(c, kJoint + 0x50, 10.0f);
    put(c, kJoint + 0x60, 20.0f);
    put(c, kJoint + 0x70, 30.0f);
    b.vector(kAnswers + 0xD0, 0.6f, 0.5f, 0.8f);
    rt::write64(c, kAnswers + 0xE0, std::bit_cast<u64>(k.m));
    rt::write64(c, kAnswers + 0xE8, std::bit_cast<u64>(k.n));
    rt::write64(c, kAnswers + 0xF0, std::bit_cast<u64>(k.t));
    b.vector(kAnswers + 0x100, 0.0f, k.cross_y, 0.0f);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "joint turn", 0x801D0D84, {kJoint});
  });
  testing::expect_clean_check(b.bench, b.counts, "no joint", 0x801D0D84, {0});
}

}  // namespace
}  // namespace stage_grcastle_wind_area_lockstep_test
}  // namespace korv::game::stage_grcastle_wind_area_lockstep_test
