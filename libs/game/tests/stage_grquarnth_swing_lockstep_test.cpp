// The quarnth stage's swinging part step in lockstep against guest code
// written from its steps, in both floating-point modes: the entry actions,
// the rest draw's truncation, the damage decay, the push, damping, limits
// and rest of the sway, the joints, the trigger and the displayed frame.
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

// Checks one swing step per table row against guest code supplied by the function declared here.
// Each run builds a new bench, loads that code, registers ports for the outside calls, writes
// constants, parameters, the record and two joints into guest memory, and then makes one check of
// the routine. Two ports take their answers from guest memory, so a row sets both the record and
// what those calls return. Each row runs in both floating-point modes.
const korv::testing::GuestCode& guest_code_stage_grquarnth_swing_lockstep();

namespace korv::game::stage_grquarnth_swing_lockstep_test {
namespace {

constexpr u32 kSwing = 0x801DA528, kConst = 0x80700000, kAnswers = 0x80700100;
constexpr u32 kRec = 0x806010C8, kJA = 0x80640000, kJB = 0x80641000, kParams = 0x80720000;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void ended(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void randf(rt::Cpu& c) {
  // The answer is stored as a single, widened to double and put in both halves of the register
  // pair, so a NaN row reaches the code as a NaN.
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 4));
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

// Rows fill this positionally, so the member order matters: a row that sets the joint flags must
// also give r and ended first.
struct Case {
  std::string what;
  u8 state, next;
  u16 timer;
  f32 offset, speed, damage;
  f32 r = 0.37f;
  u32 ended = 0;
  u32 flags_a = 0, flags_b = 0x40;
  f32 decay = 2.0f, limit = 5.0f;
};

void run(const Case& c) {
  game::testing::LockstepBench b;
  b.load(guest_code_stage_grquarnth_swing_lockstep());
  b.register_unit("vantor/gr/grquarnth");
  b.register_port(0x801C83D0, ended, rt::return_kind::r3);
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  for (const u32 a : {0x801C7FF8u, 0x801C78FCu, 0x801C8E08u, 0x801C8E28u, 0x80388220u, 0x803732E8u, 0x801C53ECu,
                      0x80086C9Cu, 0x801C7B24u})
    b.register_port(a, nothing, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[2] = kSda2;
  cpu.regs.gpr[13] = kSda;
  // Guest memory is big-endian, so the high word of the double goes to the lower address.
  const auto dbl = [&](u32 a, f64 v) {
    const u64 w = std::bit_cast<u64>(v);
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  put(cpu, kConst + 0, 0.0f);
  put(cpu, kConst + 4, 1.0f);
  put(cpu, kConst + 8, 30.0f);
  dbl(kConst + 16, 30.0);
  // This is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed 32-bit integer
  // into a double.
  dbl(kConst + 24, 4503601774854144.0);
  rt::write32(cpu, kAnswers, c.ended);
  put(cpu, kAnswers + 4, c.r);
  rt::write32(cpu, 0x804D6990, kParams);
  const f32 p[] = {9.7f, 8.3f, 0.13f, 0.45f, 0.011f, 0.27f, c.decay, c.limit, 20.3f, 40.9f};
  // The ten floats fill offsets 0x30 to 0x54, which puts decay at 0x48 and limit at 0x4C.
  for (u32 k = 0; k < 10; ++k) put(cpu, kParams + 0x30 + 4 * k, p[k]);
  rt::write8(cpu, kRec, c.state);
  rt::write8(cpu, kRec + 1, c.next);
  rt::write16(cpu, kRec + 2, c.timer);
  put(cpu, kRec + 4, 10.3f);
  put(cpu, kRec + 8, c.offset);
  put(cpu, kRec + 12, c.speed);
  put(cpu, kRec + 16, c.damage);
  rt::write32(cpu, kRec + 20, kJA);
  rt::write32(cpu, kRec + 24, kJB);
  rt::write32(cpu, kRec + 28, 0x80650000);
  rt::write16(cpu, kRec + 32, 0xFFF3);
  rt::write32(cpu, kJA + 0x14, c.flags_a);
  rt::write32(cpu, kJB + 0x14, c.flags_b);
  cpu.regs.gpr[3] = 0x80600000;
  cpu.regs.gpr[4] = kRec;
  cpu.regs.gpr[5] = 0x11;
  cpu.regs.gpr[6] = 0x22;
  const auto r = b.check(kSwing);
  // Without this, a run that compared nothing would pass with an empty mismatch list.
  EXPECT_GT(r.checks, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST(StageGrquarnthSwingLockstep, StepsAsTheGuest) {
  // In the first six rows state and next differ; in the rest they are equal, so no change of state
  // is pending. Damage 5.0 and 5.01 sit on and just above the default limit of 5.0.
  const std::vector<Case> cases = {
      {"first step", 255, 0, 9, 3.1f, 2.7f, 1.3f},
      {"into triggered", 0, 1, 9, 3.1f, 2.7f, 1.3f},
      {"into resting", 1, 2, 9, 3.1f, 2.7f, 1.3f},
      {"into resting, NaN draw", 1, 2, 9, 3.1f, 2.7f, 1.3f, kNaN},
      {"into recovering", 2, 3, 9, 3.1f, 2.7f, 1.3f},
      {"unknown state", 3, 0x85, 9, 3.1f, 2.7f, 1.3f},
      {"sway right", 0, 0, 1, 1.7f, 0.53f, 1.3f},
      {"sway left", 0, 0, 1, -1.7f, -0.53f, 1.3f},
      {"decays", 0, 0, 3, 0.1f, 0.9f, 1.3f},
      {"decays to zero", 0, 0, 3, 0.1f, 0.9f, 0.6f},
      {"negative timer", 0, 0, 0x8000, 0.1f, 0.9f, 0.6f},
      {"speed limited", 0, 0, 0, 0.1f, 40.0f, 0.6f},
      {"offset limited", 0, 0, 0, -9.6f, -5.0f, 0.6f},
      {"comes to rest", 0, 0, 0, 0.1f, 0.01f, 0.6f},
      {"at the limit", 0, 0, 0, 0.1f, 0.9f, 5.0f},
      {"triggers", 0, 0, 0, 0.1f, 0.9f, 5.01f},
      {"NaN sway", 0, 0, 0, kNaN, kNaN, kNaN},
      {"both joints dirty", 0, 0, 0, 0.1f, 0.9f, 2.3f, 0.37f, 0, 0x00800040, 0},
      {"frozen joint", 0, 0, 0, 0.1f, 0.9f, 2.3f, 0.37f, 0, 0x02000000, 0x40},
      {"triggered, running", 1, 1, 0, 0, 0, 0},
      {"triggered, ended", 1, 1, 0, 0, 0, 0, 0.37f, 1},
      {"resting", 2, 2, 5, 0, 0, 0},
      {"rest over", 2, 2, 0, 0, 0, 0},
      {"recovering, ended", 3, 3, 0, 0, 0, 0, 0.37f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_swing_lockstep_test
