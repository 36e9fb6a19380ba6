// The quarnth stage's scheduled level update in lockstep against guest code
// written from its steps, in both floating-point modes: the waiting count
// and its quakes, the target draw and clamps, the cruise speed through the
// square root (and its 999 fallbacks), the accelerating and braking steps,
// the schedule's advance and wait draw, and the tail that publishes the
// height.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope on purpose: inside the namespaces below it would name a different
// function.
const korv::testing::GuestCode& guest_code_stage_grquarnth_level_lockstep();

namespace korv::game::stage_grquarnth_level_lockstep_test {
namespace {

constexpr u32 kUpdate = 0x801D99E0, kConst = 0x80700000, kAnswers = 0x80700100;
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kJoint = 0x80602000, kParams = 0x80720000;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void randf(rt::Cpu& c) {
  // The answer is read from guest memory, so a plain function without captures can serve each
  // case. Repeated draws within one update return the same value.
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void joint(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void nothing(rt::Cpu&) {}

// The cases fill this by position, so the field order matters. Level, target, speed and cruise
// stand here in the reverse of their order in the ground record, where cruise comes first at 0xCC
// and level last at 0xD8.
struct Case {
  std::string what;
  u32 state;
  u16 wait, index;
  f32 level, target, speed, cruise;
  f32 time = 20.0f, accel = 1.3f, r = 0.37f;
  u32 joint = kJoint, flags = 0;
};

void run(const Case& c) {
  // A new bench for each run keeps memory and registers of one case out of the next.
  game::testing::LockstepBench b;
  b.load(guest_code_stage_grquarnth_level_lockstep());
  b.register_unit("vantor/gr/grquarnth");
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  b.register_port(0x801C3FA4, joint, rt::return_kind::r3);
  for (const u32 a : {0x80030E44u, 0x801C53ECu, 0x801DA0C4u, 0x801DA254u, 0x803732E8u, 0x801C438Cu})
    b.register_port(a, nothing, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[2] = kSda2;
  // Globals are reached by signed 16-bit offsets from r2 and r13. The parameter pointer at
  // 0x804D6990, for instance, lies 0x4D10 below r13.
  cpu.regs.gpr[13] = kSda;
  const auto single = [&](u32 a, f32 v) { rt::write32(cpu, a, std::bit_cast<u32>(v)); };
  const auto dbl = [&](u32 a, f64 v) {
    const u64 w = std::bit_cast<u64>(v);
    // Guest memory is big-endian, so the high word goes first.
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  single(kConst + 0, 0.0f);
  single(kConst + 4, 4.0f);
  single(kConst + 8, 999.0f);
  single(kConst + 12, -55.0f);
  dbl(kConst + 16, 0.5);
  dbl(kConst + 24, 3.0);
  // This is 2^52 + 2^31, the usual bias for turning a signed integer into a double: 40 becomes the
  // low word 0x80000028 under 0x43300000, and subtracting the bias leaves 40.
  dbl(kConst + 32, 4503601774854144.0);
  single(kAnswers, c.r);
  rt::write32(cpu, kAnswers + 4, 23);
  rt::write32(cpu, kAnswers + 8, c.joint);
  rt::write32(cpu, kJoint + 0x14, c.flags);
  rt::write32(cpu, 0x804D6990, kParams);
  single(kParams + 0x8C, 200.0f);
  single(kParams + 0x90, 3.5f);
  single(kParams + 0x94, 10.3f);
  single(kParams + 0x98, c.time);
  single(kParams + 0x9C, c.accel);
  for (u32 k = 0; k < 30; ++k) {
    const u32 e = kParams + 0xA0 + 8 * k;
    // Entry 7 stays all zero as the unused one. The second and third fields cycle by k % 3 through
    // 40 and 12, -7 and 40, and -7 twice, giving falling, rising and equal pairs. The last field
    // can be negative: for k = 1 the unsigned 37 - 40 wraps, and the i16 cast brings it back to
    // -3.
    const bool used = k != 7;
    rt::write16(cpu, e, used ? u16(100 + 3 * k) : 0);
    rt::write16(cpu, e + 2, used ? u16(i16(k % 3 == 0 ? 40 : -7)) : 0);
    rt::write16(cpu, e + 4, used ? u16(k % 3 == 1 ? 40 : k % 3 == 2 ? -7 : 12) : 0);
    rt::write16(cpu, e + 6, used ? u16(i16(k * 37 % 250 - 40)) : 0);
  }
  rt::write32(cpu, kGObj + 44, kGround);
  rt::write16(cpu, kGround + 0xC4, c.index);
  rt::write16(cpu, kGround + 0xC6, c.wait);
  rt::write32(cpu, kGround + 0xC8, c.state);
  single(kGround + 0xCC, c.cruise);
  single(kGround + 0xD0, c.speed);
  single(kGround + 0xD4, c.target);
  single(kGround + 0xD8, c.level);
  cpu.regs.gpr[3] = kGObj;
  const auto r = b.check(kUpdate);
  // Without this a run that compared nothing would pass with an empty mismatch list.
  EXPECT_GT(r.checks, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST(StageGrquarnthLevelLockstep, UpdatesAsTheGuest) {
  // Values such as 45.3f and 1.3f have no exact binary form, so differences in rounding can show.
  // Cases that set the joint or flags must spell out time, accel and r before them, even at their
  // defaults.
  const std::vector<Case> cases = {
      {"idle", 0, 5, 0, 45.3f, 0, 0, 0},
      {"waiting far", 1, 300, 2, 45.3f, 0, 0, 0},
      {"waiting with quake", 1, 120, 2, 45.3f, 0, 0, 0},
      {"starts up", 1, 0, 2, 45.3f, 0, 0, 0},
      {"starts down", 1, 0, 5, 180.1f, 0, 0, 0},
      {"clamped above", 1, 0, 29, 45.3f, 0, 0, 0, 20.0f, 1.3f, 30.0f},
      {"clamped below", 1, 0, 1, 45.3f, 0, 0, 0, 20.0f, 1.3f, -30.0f},
      {"too far for the time", 1, 0, 2, 45.3f, 0, 0, 0, 2.0f},
      {"negative time", 1, 0, 2, 45.3f, 0, 0, 0, -20.0f},
      {"NaN level", 1, 0, 2, kNaN, 0, 0, 0},
      {"starting", 2, 0, 2, 45.3f, 90.0f, 0, 3.7f},
      {"accelerating, capped", 3, 10, 2, 45.3f, 90.0f, 3.1f, 3.7f},
      {"accelerating, down", 3, 70, 2, 90.0f, 45.3f, 1.1f, 3.7f},
      {"switches to braking", 3, 70, 2, 45.3f, 48.0f, 3.1f, 3.7f},
      {"one step short", 3, 70, 2, 45.3f, 46.0f, 0.1f, 3.7f},
      {"braking", 4, 70, 2, 45.3f, 90.0f, 3.1f, 3.7f},
      {"arrives, speed below zero", 4, 70, 2, 45.3f, 90.0f, 0.7f, 3.7f},
      {"arrives, close", 4, 70, 3, 45.3f, 46.0f, 3.1f, 3.7f},
      {"arrives before an unused entry", 4, 70, 6, 45.3f, 46.0f, 3.1f, 3.7f},
      {"arrives after entry 29", 4, 70, 29, 45.3f, 46.0f, 3.1f, 3.7f},
      {"arrives, equal bounds", 4, 70, 2, 45.3f, 46.0f, 3.1f, 3.7f},
      {"no joint", 3, 10, 2, 45.3f, 90.0f, 3.1f, 3.7f, 20.0f, 1.3f, 0.37f, 0},
      {"clean joint", 0, 10, 2, 45.3f, 90.0f, 3.1f, 3.7f, 20.0f, 1.3f, 0.37f, kJoint, 0x40},
      {"frozen joint", 0, 10, 2, 45.3f, 90.0f, 3.1f, 3.7f, 20.0f, 1.3f, 0.37f, kJoint, 0x02000000},
      {"dirty joint", 0, 10, 2, 45.3f, 90.0f, 3.1f, 3.7f, 20.0f, 1.3f, 0.37f, kJoint, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_level_lockstep_test
