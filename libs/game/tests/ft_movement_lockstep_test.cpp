// The floating-point steps of the movement states in lockstep against guest
// code written from their steps, in both floating-point modes: the run's and
// the turn while running's physics (their stack words, the fall-off, the
// fused friction steps and their signed zero) and the aerial landing's lag
// (the truncation through the frame's conversion words). Stand-ins log their
// arguments and LR in guest memory, so the comparison covers them too.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_movement_run_phys();
const korv::testing::GuestCode& guest_code_ft_movement_turnrun_phys();
const korv::testing::GuestCode& guest_code_ft_movement_landing_air();

namespace korv::game::ft_movement_lockstep {
namespace {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000;
constexpr u32 kLog = 0x80900000;  // count, then per call: target, r3, r4, LR, f1, f2, f3
constexpr u32 kLogEntry = 40;
constexpr u32 kRunPhys = 0x800CA95C, kTurnRunPhys = 0x800C9EFC, kLandingAir = 0x8008D5FC;
constexpr u32 kDashRun = 0x8007C98C, kDeaccel = 0x8007C930, kSelfMovement = 0x8007CB74;
constexpr u32 kMsidLag = 0x8008D708, kLandingBasic = 0x800D5BF8;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call with its first `Int` integer and `Fp` floating-point
// arguments (the other registers are the caller's scratch).
template <u32 Target, u32 Int, u32 Fp>
void logged(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + kLogEntry * n;
  rt::write32(c, at, Target);
  for (u32 i = 0; i < 2; ++i) rt::write32(c, at + 4 + 4 * i, i < Int ? c.regs.gpr[3 + i] : 0);
  rt::write32(c, at + 12, c.regs.lr);
  for (u32 i = 0; i < 3; ++i) rt::write64(c, at + 16 + 8 * i, i < Fp ? std::bit_cast<u64>(c.regs.fpr[1 + i].ps0) : 0);
  rt::write32(c, kLog, n + 1);
}

class MovementLockstep : public ::testing::TestWithParam<u8> {
 protected:
  MovementLockstep() {
    ppc::set_fp_mode(GetParam());
    for (const auto* code : {&guest_code_ft_movement_run_phys(), &guest_code_ft_movement_turnrun_phys(),
                             &guest_code_ft_movement_landing_air()})
      bench.load(*code);
    for (const char* unit : {"vantor/ft/kinds/ftCommon/ftCo_Run", "vantor/ft/kinds/ftCommon/ftCo_TurnRun",
                             "vantor/ft/kinds/ftCommon/ftCo_LandingAir"})
      bench.register_unit(unit);
    const struct {
      u32 addr;
      rt::HostFn fn;
    } stand_ins[] = {
        {kDashRun, logged<kDashRun, 1, 3>},       {kDeaccel, logged<kDeaccel, 1, 1>},
        {kSelfMovement, logged<kSelfMovement, 1, 0>}, {kMsidLag, logged<kMsidLag, 2, 1>},
        {kLandingBasic, logged<kLandingBasic, 1, 0>},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, 0x804D89E0, bits(0.0f));  // r2 - 0x7000, r2 - 0x6FFC in the guest code
    rt::write32(c, 0x804D89E4, bits(1.0f));
    rt::write64(c, 0x804D84B8, 0x4330000080000000ull);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 offset, f32 v) { set(kFighter + offset, v); }
  u32 calls() { return rt::read32(cpu(), kLog); }
  void expect_clean(u32 addr) { testing::expect_clean_check(bench, checked_, "", addr, {kGObj}); }
  testing::LockstepBench bench;

 private:
  std::map<u32, u64> checked_;
};

TEST_P(MovementLockstep, RunPhysicsOverStickAndSpeed) {
  struct Case {
    f32 stick, speed, accel, push, target, friction;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.3f, 0.05f, 1.7f, 0.08f},       // neutral: the negative push, no fall-off
      {-0.0f, 2.0f, 0.3f, 0.05f, 1.7f, 0.08f},
      {0.7f, 0.0f, 0.3f, 0.05f, 1.7f, 0.08f},       // at rest: unscaled
      {0.7f, 0.1f, 0.3f, 0.05f, 1.7f, 0.08f},       // small speed along the stick: scaled
      {0.7f, 1.19f, 0.3f, 0.05f, 1.7f, 0.08f},      // exactly the target: r = 1
      {0.7f, 1.3f, 0.31f, 0.057f, 1.71f, 0.083f},   // past the target
      {0.7f, -0.4f, 0.3f, 0.05f, 1.7f, 0.08f},      // against the stick
      {-0.93f, -0.8f, 0.337f, 0.041f, 2.13f, 0.06f},
      {-0.93f, 0.8f, 0.337f, 0.041f, 2.13f, 0.06f},
      {kNaN, 1.0f, 0.3f, 0.05f, 1.7f, 0.08f},
      {0.5f, kNaN, 0.3f, 0.05f, 1.7f, 0.08f},
      {0.5f, 1.0f, 0.3f, 0.05f, kInf, 0.08f},
      {1e-30f, 1e-8f, 1e-10f, 3e-38f, 1e-9f, 1e30f},  // tiny and denormal products
  };
  rt::Cpu& c = cpu();
  set(kCommon + 0x5C, 0.9f);
  set(kCommon + 0x440, 0.6666667f);
  set(kCommon + 0x60, 1.3f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.stick << " " << k.speed << " " << k.target);
    field(0x620, k.stick);
    field(0xEC, k.speed);
    field(0x130, k.accel);
    field(0x134, k.push);
    field(0x138, k.target);
    field(0x128, k.friction);
    const u32 before = calls();
    expect_clean(kRunPhys);
    ASSERT_EQ(calls(), before + 2);
    EXPECT_EQ(rt::read32(c, kLog + 4 + kLogEntry * before), kDashRun);
    EXPECT_EQ(rt::read32(c, kLog + 4 + kLogEntry * before + 4), kFighter);
    EXPECT_EQ(rt::read32(c, kLog + 4 + kLogEntry * (before + 1) + 4), kGObj);
  }
}

TEST_P(MovementLockstep, TurnWhileRunningPhysicsOverItsBranches) {
  struct Case {
    f32 facing_at_entry, stick, speed, accel, push, target, friction, factor;
  };
  const Case cases[] = {
      {1.0f, 0.0f, 0.6f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},      // neutral: target 0, deceleration only
      {1.0f, 0.8f, 0.6f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},      // along the facing at entry: deceleration
      {-1.0f, 0.5f, 1.0f, 0.5f, 0.25f, 1.0f, 2.0f, 0.25f},     // a equals the friction: -0.0
      {-1.0f, 0.8f, 1.2f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},     // overshoot, reduced a still carries past
      {-1.0f, 0.8f, 1.2f, 0.3f, 0.05f, 1.7f, 0.9f, 1.0f},      // overshoot, reduced a falls short: t - V
      {-1.0f, 0.8f, -1.0f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},    // no overshoot
      {1.0f, -0.8f, -1.2f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},    // a below 0: undershoot raised by friction
      {1.0f, -0.8f, -1.2f, 0.3f, 0.05f, 1.7f, 0.9f, 1.0f},     // raised past the target: t - V
      {1.0f, -0.8f, 1.0f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},
      {1.0f, -0.3f, 0.11f, 0.33f, 0.037f, 1.13f, 0.0731f, 0.77f},
      {kNaN, -0.8f, 1.0f, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},
      {1.0f, -0.8f, kNaN, 0.3f, 0.05f, 1.7f, 0.08f, 1.0f},
      {-1.0f, 0.8f, 1.2f, 0.3f, 0.05f, 1.7f, kInf, 1.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.facing_at_entry << " " << k.stick << " " << k.speed << " " << k.friction);
    field(0x234C, k.facing_at_entry);
    field(0x620, k.stick);
    field(0xEC, k.speed);
    field(0x130, k.accel);
    field(0x134, k.push);
    field(0x138, k.target);
    field(0x128, k.friction);
    set(kCommon + 0x60, k.factor);
    field(0xE4, 12345.0f);
    const u32 before = calls();
    expect_clean(kTurnRunPhys);
    EXPECT_GE(calls(), before + 1);
  }
  // The signed zero of a reduced acceleration that equals the friction (the
  // host mode computes the negated operation directly and keeps +0.0).
  field(0x234C, -1.0f);
  field(0x620, 0.5f);
  field(0xEC, 1.0f);
  field(0x130, 0.5f);
  field(0x134, 0.25f);
  field(0x138, 1.0f);
  field(0x128, 2.0f);
  set(kCommon + 0x60, 0.25f);
  expect_clean(kTurnRunPhys);
  EXPECT_EQ(rt::read32(c, kFighter + 0xE4), GetParam() == ppc::kConsoleSemantics ? 0x80000000u : 0u);
}

TEST_P(MovementLockstep, AerialLandingLagOverStatesWindowAndQuotients) {
  struct Case {
    u32 flag, state;
    u8 counter;
    f32 lag, divisor;
  };
  const Case cases[] = {
      {0, 65, 0, 10.0f, 2.0f},            // no aerial lag: the normal landing
      {1, 64, 0, 10.0f, 2.0f},            // not an aerial attack
      {1, 70, 0, 10.0f, 2.0f},
      {1, 65, 0, 10.0f, 2.0f},            {1, 66, 3, 5.8f, 2.0f},    // 2.9 becomes 2
      {1, 67, 2, 1.0f, 2.0f},             // 0 becomes 1
      {1, 68, 7, 9.0f, 2.0f},             // counter equal to the window: undivided
      {1, 69, 200, 9.0f, 2.0f},           {1, 69, 0, -7.0f, 2.0f},   // negative stays
      {1, 65, 0, kNaN, 2.0f},             {1, 66, 0, 1e10f, 2.0f},   // saturation
      {1, 67, 0, -1e10f, 2.0f},           {1, 68, 0, 0.0f, 2.0f},
      {1, 69, 0, 3.0f, 0.0f},             {0x80000000, 0xFFFFFFBF, 0, 3.0f, 2.0f},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0xE4, 7);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << int(k.counter) << " " << k.lag);
    rt::write32(c, kFighter + 0x2200, k.flag);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write8(c, kFighter + 0x67F, k.counter);
    for (u32 i = 0; i < 5; ++i) field(0x1F8 + 4 * i, k.lag + f32(i) * 0.0f);
    set(kCommon + 0xE8, k.divisor);
    const u32 before = calls();
    expect_clean(kLandingAir);
    ASSERT_EQ(calls(), before + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, MovementLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_movement_lockstep
