// The damage fall unit's hit shake, shake offset, queued hit sounds and the
// entry of the fall in lockstep against guest code written from their steps,
// in both floating-point modes: the skipped attribute codes and state, the
// fused frame count truncated to 16 bits (NaN and overflow included), the
// three patterns, the offsets by facing, the sounds queued or not, and the
// entry from the ground, the air and with the parasol.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_fall_hits();

namespace korv::game::ft_damage_fall_hits_lockstep_test {
namespace {

constexpr u32 kWrapper = 0x80090574, kShake = 0x80090594, kOffset = 0x80090690, kSounds = 0x80090718,
              kEnterFall = 0x80090780;
constexpr u32 kLog = testing::kDamageCallLog, kAnswer = 0x80980000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kShakes = 0x80A40000,
              kOut = 0x80A50000;
constexpr u32 kEnvColl = 0x80081DD4, kHitlag = 0x8007DA74, kPlaySfx = 0x80088148, kRandomSfx = 0x800889F4,
              kAirborne = 0x8007D5D4, kParasol = 0x8007E994, kParasolFall = 0x800CF4DC, kChangeState = 0x800693AC,
              kClampDrift = 0x8007D468, kRumble = 0x8007EBAC;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call; answers r3 and f1 from the answer slots.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, Target, Ints, Floats);
  if (Target == kParasol) c.regs.gpr[3] = rt::read32(c, kAnswer);
  if (Target == kHitlag) {
    const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kAnswer + 4)));
    // Both halves of the paired register get the value, as a single-precision load on this CPU
    // would leave them.
    c.regs.fpr[1] = {v, v};
  }
}

struct DamageFallLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // Handed to every check of the test, so its counts build up over the cases.
  std::map<u32, u64> checked;
  DamageFallLockstep() {
    // The mode is set before the bench is filled, so both sides of each comparison run under the
    // same one.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_fall_hits());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageFall");
    using namespace rt::return_kind;
    bench.register_port(kEnvColl, stand_in<kEnvColl, 1, 0>, r3);
    bench.register_port(kHitlag, stand_in<kHitlag, 2, 1>, f1);
    bench.register_port(kPlaySfx, stand_in<kPlaySfx, 4, 0>, none);
    bench.register_port(kRandomSfx, stand_in<kRandomSfx, 2, 0>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1, 0>, none);
    bench.register_port(kParasol, stand_in<kParasol, 1, 0>, r3);
    bench.register_port(kParasolFall, stand_in<kParasolFall, 1, 0>, none);
    bench.register_port(kChangeState, state_change_lockstep::changes_fighter_state<stand_in<kChangeState, 4, 3>>, none);
    bench.register_port(kClampDrift, stand_in<kClampDrift, 1, 0>, none);
    bench.register_port(kRumble, stand_in<kRumble, 3, 0>, none);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804DF9E0 - 0x74D0, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x74CC, bits(1.0f));
    rt::write32(c, 0x804D6554, kCommonData);
    // Neither 0.55 nor 2.3 is exact in binary, so a separate multiply and add can round
    // differently from the fused step.
    rt::write32(c, kCommonData + 0x168, bits(0.55f));
    rt::write32(c, kCommonData + 0x16C, bits(2.3f));
    rt::write32(c, 0x804D6530, kShakes);
    // Three patterns with four steps each. For pattern 1, step 2 is about (0.7 x 3 - 1, -0.3 x 2 +
    // 0.1) = (1.1, -0.5), so the patterns and steps give different offsets.
    for (u32 p = 0; p < 3; ++p) {
      const u32 steps = kShakes + 0x100 + 0x40 * p;
      rt::write32(c, kShakes + 8 * p, steps);
      // The count's low byte is 3, 4 or 5; the 0x100 above it shows whether more than that byte is
      // taken.
      rt::write32(c, kShakes + 8 * p + 4, 0x100 + 3 + p);
      for (u32 s = 0; s < 4; ++s) {
        rt::write32(c, steps + 8 * s, bits(0.7f * f32(s + 1) - f32(p)));
        rt::write32(c, steps + 8 * s + 4, bits(-0.3f * f32(s) + 0.1f));
      }
    }
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x844, bits(0.28f));
    rt::write32(c, kFighter + 0x848, bits(0.96f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(DamageFallLockstep, HitShakeArming) {
  struct Case {
    u32 code, state, force;
    f32 hitlag, multiplier;
  };
  // The first five rows must arm nothing, and code 12 keeps to that even with force set. The
  // others vary the frame count, 0.55 x hitlag + 2.3: 119200 gives about 65562, which no longer
  // fits 16 bits and leaves 26, and -4.2 gives about -0.01, which truncates to 0.
  const Case cases[] = {
      {6, 14, 0, 5.0f, 1.0f},   {7, 14, 0, 5.0f, 1.0f},    {10, 14, 0, 5.0f, 1.0f},    {12, 14, 1, 5.0f, 1.0f},
      {0, 325, 0, 5.0f, 1.0f},  {2, 14, 1, 7.5f, 1.5f},    {0, 14, 1, 12.0f, 0.5f},    {1, 14, 0, 3.0f, 1.0f},
      {13, 14, 0, 1e9f, 2.0f},  {11, 14, 0, kNaN, kNaN},   {0xFFFFFFFF, 14, 0, -4.2f, 1.0f},
      {5, 14, 0, 119200.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("code {} state {} force {} hitlag {}", k.code, k.state, k.force, k.hitlag));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer + 4, bits(k.hitlag));
    rt::write32(c, kFighter + 0x10, k.state);
    // Marker values fill the pattern, frame count, step and count fields and the first direction
    // word, so a store made on one side and not on the other leaves a visible difference.
    rt::write32(c, kFighter + 0x1900, bits(-9.0f));
    rt::write32(c, kFighter + 0x18F8, 0xEEEEEEEE);
    rt::write32(c, kFighter + 0x18FC, 0xDDDDDDDD);
    // The two halves of f1 differ, and for the finite rows the first has more bits than a single
    // holds. Rounding the argument or taking the wrong half therefore changes what is logged.
    c.regs.fpr[1] = {f64(k.multiplier) * 1.0000001, f64(k.multiplier)};
    testing::expect_clean_check(bench, checked, "", kShake, {kFighter, k.code, 9, 47, k.force});
  }
}

TEST_P(DamageFallLockstep, ShakeOffsetAndQueuedSounds) {
  struct Offset {
    u16 frames;
    u8 pattern, step;
    f32 facing;
  };
  // Zero frames must give no offset. For pattern 1, step 2 and facing -1, the step's x becomes
  // -1.1 and the offset about (0.8 x -1.1, -0.6 x -1.1 - 0.5) = (-0.88, 0.16). The NaN facing runs
  // through a pattern that ignores the direction.
  for (const Offset& k : {Offset{0, 1, 0, 1.0f}, Offset{3, 1, 2, -1.0f}, Offset{3, 1, 0, 1.0f},
                          Offset{1, 0, 3, -1.0f}, Offset{9, 2, 1, 1.0f}, Offset{9, 2, 1, kNaN}}) {
    SCOPED_TRACE(fmt::format("frames {} pattern {} step {} facing {}", k.frames, k.pattern, k.step, k.facing));
    rt::Cpu& c = cpu();
    rt::write16(c, kFighter + 0x18FA, k.frames);
    rt::write8(c, kFighter + 0x18F8, k.pattern);
    rt::write8(c, kFighter + 0x18FC, k.step);
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    rt::write32(c, kFighter + 0x1900, bits(0.6f));
    rt::write32(c, kFighter + 0x1904, bits(0.8f));
    // Marker words in the output, so that the case without a shake shows it was left alone.
    rt::write32(c, kOut, 0x11111111);
    rt::write32(c, kOut + 4, 0x22222222);
    testing::expect_clean_check(bench, checked, "", kOffset, {kFighter, kOut});
  }
  struct Sound {
    u32 id, set;
  };
  // The empty mark is -1, so the row with number 0 tells a comparison with -1 from one with zero.
  for (const Sound& k : {Sound{0xFFFFFFFF, 0}, Sound{79, 0}, Sound{0xFFFFFFFF, 0x80A60000}, Sound{0, 0x80A60000}}) {
    SCOPED_TRACE(fmt::format("sound {} set {:08X}", k.id, k.set));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x1908, k.id);
    rt::write32(c, kFighter + 0x190C, k.set);
    testing::expect_clean_check(bench, checked, "", kSounds, {kFighter});
  }
  rt::write32(cpu(), kLog, 0);
  // The wrapper takes the object, while the functions checked above take the fighter.
  testing::expect_clean_check(bench, checked, "wrapper", kWrapper, {kGObj});
}

TEST_P(DamageFallLockstep, EnterTheFall) {
  struct Case {
    u32 airborne, parasol;
  };
  // Airborne 2 separates a comparison with one particular value from a plain test for zero. A
  // parasol answer of 0 is a valid one; -1 alone means none.
  for (const Case& k : {Case{0, 0xFFFFFFFF}, Case{1, 0xFFFFFFFF}, Case{2, 0xFFFFFFFF}, Case{0, 0}, Case{1, 3}}) {
    SCOPED_TRACE(fmt::format("airborne {} parasol {}", k.airborne, k.parasol));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer, k.parasol);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    // Stale values in f3, which the state change receives as its third float. A port that forgets
    // to set it would log these.
    c.regs.fpr[3] = {-5.0, 7.0};
    testing::expect_clean_check(bench, checked, "", kEnterFall, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, DamageFallLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_damage_fall_hits_lockstep_test
