// The turn of the knockback velocity toward the control stick in lockstep
// against guest code written from its steps, in both floating-point modes:
// the stick at rest (either sign of zero), a knockback too slow to turn,
// sticks along, against and across the knockback on both sides, the inline
// root of the speed, and NaNs. Stand-ins log their arguments and LR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, because inside the namespaces below it would name a different
// function.
const korv::testing::GuestCode& guest_code_ft_damage_stick_turn();

namespace korv::game::ft_damage_stick_turn_lockstep_test {
namespace {

constexpr u32 kTurn = 0x8008E5A4;
constexpr u32 kLog = testing::kDamageCallLog;
constexpr u32 kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kCross = 0x80342E58, kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Reads the raw word and reinterprets it, so NaN payloads and the sign of zero arrive unchanged.
f32 single_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

// Logs the call, then answers as the callee would.
template <u32 Target>
void stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, Target, Target == kCross ? 3 : 0, Target == kCross ? 0 : 1);
  const f32 f1 = f32(c.regs.fpr[1].ps0), f2 = f32(c.regs.fpr[2].ps0);
  // Cross product of the vectors at r3 and r4, stored at r5. All six components are read before
  // the first write, so the output may overlap an input. With a = (3, 4, 0) and b = (-0.8, 0.6, 0)
  // the z component is 3 × 0.6 + 4 × 0.8 = 5; its sign tells the side.
  if (Target == kCross) {
    const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
    const f32 ax = single_at(c, a), ay = single_at(c, a + 4), az = single_at(c, a + 8);
    const f32 bx = single_at(c, b), by = single_at(c, b + 4), bz = single_at(c, b + 8);
    rt::write32(c, out, bits(ay * bz - az * by));
    rt::write32(c, out + 4, bits(az * bx - ax * bz));
    rt::write32(c, out + 8, bits(ax * by - ay * bx));
    return;
  }
  const f32 r = Target == kAtan2 ? std::atan2(f1, f2) : Target == kCos ? std::cos(f1) : std::sin(f1);
  // Fills both halves of the register with the result rounded to single precision, as a
  // single-precision operation does with paired singles enabled.
  c.regs.fpr[1] = {f64(r), f64(r)};
}

// The parameter is the floating-point mode, chosen before anything is loaded or run. The
// constructor then writes the constants and pointers that the turn reads, and each test supplies
// only the stick and the knockback.
struct StickTurnLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StickTurnLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_stick_turn());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    bench.register_port(kCross, stand_in<kCross>, rt::return_kind::none);
    bench.register_port(kAtan2, stand_in<kAtan2>, rt::return_kind::f1);
    bench.register_port(kCos, stand_in<kCos>, rt::return_kind::f1);
    bench.register_port(kSin, stand_in<kSin>, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    // Base of the constants, which are addressed by negative offsets from r2. The widths matter:
    // 0.5 and 3.0 are stored as doubles, the others as singles.
    const u32 r2 = 0x804DF9E0;
    rt::write32(c, r2 - 0x750C, bits(0.0f));
    rt::write32(c, r2 - 0x7530, bits(9.999999747378752e-6f));
    rt::write32(c, r2 - 0x752C, bits(0.01745329238474369f));
    rt::write64(c, r2 - 0x7528, std::bit_cast<u64>(0.5));
    rt::write64(c, r2 - 0x7520, std::bit_cast<u64>(3.0));
    rt::write32(c, 0x804D6554, kCommonData);
    // Largest turn, in degrees; the constant 0.01745329 above converts it to radians, about 0.314.
    rt::write32(c, kCommonData + 0x1A8, bits(18.0f));
    rt::write32(c, kFighter + 0x94, bits(0.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(StickTurnLockstep, StickDeflectsTheKnockback) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 sx, sy, vx, vy;
  };
  // The slow pair straddles the limit of 1e-5 on the squared speed: 2 × 0.002² is 8e-6, below it,
  // and 2 × 0.0023² is about 1.06e-5, just above. The last row squares to 1e40, past the single
  // range of about 3.4e38.
  const Case cases[] = {
      {0.0f, 0.0f, 3.0f, 4.0f},      {-0.0f, 0.0f, 3.0f, 4.0f},   {0.0f, -0.0f, -2.0f, 1.0f},
      {0.5f, 0.0f, 0.002f, 0.002f},  {0.5f, 0.0f, 0.0023f, 0.0023f}, {0.6f, 0.8f, 3.0f, 4.0f},
      {-0.6f, -0.8f, 3.0f, 4.0f},    {-0.8f, 0.6f, 3.0f, 4.0f},   {0.8f, -0.6f, 3.0f, 4.0f},
      {1.0f, 0.0f, -7.25f, 2.5f},    {0.3f, -0.9f, 12.0f, -0.1f}, {0.0f, 1.0f, 1e-3f, 5.0f},
      {nan, 0.0f, 3.0f, 4.0f},       {0.5f, 0.5f, nan, 1.0f},     {0.5f, 0.5f, 1e20f, 1e20f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("stick {} {} knockback {} {}", k.sx, k.sy, k.vx, k.vy));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x620, bits(k.sx));
    rt::write32(c, kFighter + 0x624, bits(k.sy));
    // Needed for every row, since the turn writes the new velocity back over these two fields.
    rt::write32(c, kFighter + 0x8C, bits(k.vx));
    rt::write32(c, kFighter + 0x90, bits(k.vy));
    testing::expect_clean_check(bench, checked, "", kTurn, {kFighter});
  }
  // A stick across the knockback turns it by the full 18 degrees.
  rt::Cpu& c = cpu();
  rt::write32(c, kFighter + 0x620, bits(-0.8f));
  rt::write32(c, kFighter + 0x624, bits(0.6f));
  rt::write32(c, kFighter + 0x8C, bits(3.0f));
  rt::write32(c, kFighter + 0x90, bits(4.0f));
  testing::expect_clean_check(bench, checked, "across", kTurn, {kFighter});
  // The direction moves from about 0.927 to 1.241 radians. Neither is near the jump of atan2 at
  // ±π, so the plain difference is the turn, and its positive sign means toward the stick's side.
  const f32 turned = std::atan2(single_at(c, kFighter + 0x90), single_at(c, kFighter + 0x8C));
  EXPECT_NEAR(turned - std::atan2(4.0f, 3.0f), 18.0f * 0.017453292f, 1e-5f);
}

// Without this line the parameterized tests would have no instances to run.
INSTANTIATE_TEST_SUITE_P(FpModes, StickTurnLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_damage_stick_turn_lockstep_test
