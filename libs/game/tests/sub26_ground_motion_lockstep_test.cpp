// The ground-acceleration, clamp, knockback-decay and hitlag helpers in
// lockstep against guest code written from their steps, in both
// floating-point modes: signed zeros, NaNs, the cap and the target, and the
// truncating stages of the hitlag with their stack traffic.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs ground-speed, knockback and hitlag functions case by case on a LockstepBench and expects
// the list of mismatches to stay empty. A case goes from a table row into guest memory and
// registers through check_motion or set_up_hitlag, then b.check runs the function at the given
// address. Each case gets a newly loaded and registered bench, while the floating-point mode is
// shared state, set before the bench is built and put back after the loops. Two further tests
// patch one guest instruction and expect a mismatch, which shows that an empty list carries
// meaning.
const korv::testing::GuestCode& guest_code_sub26_ground_motion();
const korv::testing::GuestCode& guest_code_sub26_hitlag();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_CalcGroundAccel_AccelToVel = 0x8007CA80;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_ApplyGroundedKnockbackFriction = 0x8007CCA0;
constexpr u32 ftCommon_PadrowKnockbackDeaccel = 0x8007CD6C;
constexpr u32 ftCommon_ApplyShieldKnockbackFriction = 0x8007CE4C;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommonData = 0x80520000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// The value lies below the smallest normal f32, about 1.18e-38, but is a normal f64. In a register
// it is therefore an ordinary number, while the f32 written to memory is a denormal.
constexpr f32 kTiny = 1.0e-40f;  // a denormal: the two modes part here

// Fills both halves of the paired register, so a read of either half sees the case's value. An f32
// argument widens to f64 exactly, the sign of a zero included.
void set_f(rt::Cpu& cpu, u32 n, f64 x) { cpu.regs.fpr[n] = {x, x}; }

std::string joined(const std::vector<std::string>& texts) { return fmt::format("{}", fmt::join(texts, "\n")); }

struct MotionCase {
  u32 function;
  f32 v;               // the f32 the function works on (+0xEC, +0xF0 or +0xF4)
  // What these mean depends on the function: DashRun takes the rate, the target and the braking
  // step, while Deaccel uses f1 and its rows leave the rest at 0.
  f32 f1, f2, f3;
  f32 cap;
};

// Neighbouring rows often differ in one value to reach another branch. With v 5, target 1 and step
// 0.25, a cap of 3 gives 3 - 5 = -2, but a cap of 10 gives -0.25. Values such as 0.3 and 0.7 have
// no exact binary form and bring rounding into play. ABrokenGuestStoreShows picks row 2 by index,
// so new rows belong after it.
const MotionCase kMotionCases[] = {
    {ftCommon_CalcGroundAccel_Deaccel, 0.0f, 1.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, -0.0f, 1.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, 2.0f, 2.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, -2.0f, 2.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, -0.5f, -1.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, kNaN, 1.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, 1.0f, kNaN, 0, 0, 0},
    {ftCommon_CalcGroundAccel_Deaccel, kTiny, 1.0f, 0, 0, 0},
    {ftCommon_CalcGroundAccel_DashRun, 2.0f, 0.5f, -0.0f, 0.5f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, -0.25f, 0.5f, 0.0f, 0.5f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, 1.0f, 0.5f, kNaN, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, 0.0f, 0.5f, 1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, -1.0f, 0.5f, 2.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, 5.0f, 0.5f, 1.0f, 0.25f, 3.0f},
    {ftCommon_CalcGroundAccel_DashRun, 5.0f, 0.5f, 1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, 1.1f, 0.5f, 1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, 0.3f, 0.7f, 1.0f, 0.1f, 0.9f},
    {ftCommon_CalcGroundAccel_DashRun, -5.0f, -0.5f, -1.0f, 0.25f, 3.0f},
    {ftCommon_CalcGroundAccel_DashRun, -1.1f, -0.5f, -1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, -0.5f, -0.25f, -1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, -0.3f, -0.7f, -1.0f, 0.1f, 0.9f},
    {ftCommon_CalcGroundAccel_DashRun, 0.5f, kNaN, 1.0f, 0.25f, 10.0f},
    {ftCommon_CalcGroundAccel_DashRun, kInf, 0.5f, 1.0f, 0.25f, kInf},
    {ftCommon_CalcGroundAccel_DashRun, kTiny, kTiny, 1.0f, kTiny, 10.0f},
    {ftCommon_CalcGroundAccel_AccelToVel, 3.0f, 1.0f, 0.0f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, -1.0f, 1.0f, 2.0f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, 1.5f, 1.0f, 2.0f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, 0.5f, 1.0f, 2.0f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, -1.5f, -1.0f, -2.0f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, -0.1f, -0.3f, -0.35f, 0, 0},
    {ftCommon_CalcGroundAccel_AccelToVel, 0.0f, kNaN, 2.0f, 0, 0},
    {ftCommon_ClampGroundVel, 5.0f, 3.0f, 0, 0, 0},
    {ftCommon_ClampGroundVel, -5.0f, 3.0f, 0, 0, 0},
    {ftCommon_ClampGroundVel, 2.0f, 3.0f, 0, 0, 0},
    {ftCommon_ClampGroundVel, kNaN, 3.0f, 0, 0, 0},
    {ftCommon_ClampGroundVel, 1.0f, -3.0f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, 1.0f, 2.0f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, -1.0f, 2.0f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, -0.0f, 1.0f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, 3.0f, -1.0f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, 0.3f, 0.1f, 0, 0, 0},
    {ftCommon_ApplyGroundedKnockbackFriction, kNaN, 0.1f, 0, 0, 0},
    {ftCommon_ApplyShieldKnockbackFriction, -3.0f, 1.0f, 0, 0, 0},
    {ftCommon_ApplyShieldKnockbackFriction, 0.3f, 0.7f, 0, 0, 0},
    {ftCommon_ApplyShieldKnockbackFriction, kTiny, 0.0f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, -0.0f, 1.0f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, 0.5f, 2.0f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, -0.5f, 2.0f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, 0.3f, 0.1f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, -0.3f, 0.1f, 0, 0, 0},
    {ftCommon_PadrowKnockbackDeaccel, kNaN, 0.1f, 0, 0, 0},
};

// Padrow falls into the +0xEC default as well, although check_motion also hands it its value in a
// register.
u32 field_of(u32 function) {
  if (function == ftCommon_ApplyGroundedKnockbackFriction) return 0xF0;
  if (function == ftCommon_ApplyShieldKnockbackFriction) return 0xF4;
  return 0xEC;
}

// Runs one case; the motion functions take the Fighter record in r3.
game::testing::CheckResult check_motion(game::testing::LockstepBench& b, const MotionCase& c) {
  rt::Cpu& cpu = b.cpu();
  // The pattern marks the acceleration word as not yet written, so a store that goes missing
  // leaves something other than a plausible result.
  rt::write32(cpu, kFighter + 0xE4, 0x5A5A5A5A);
  rt::write32(cpu, kFighter + field_of(c.function), std::bit_cast<u32>(c.v));
  rt::write32(cpu, kFighter + 0x144, std::bit_cast<u32>(c.cap));
  cpu.regs.gpr[3] = kFighter;
  set_f(cpu, 1, c.f1);
  set_f(cpu, 2, c.f2);
  set_f(cpu, 3, c.f3);
  // Padrow takes the value in f1 and the deceleration in f2, so the row's columns move along by
  // one register. This has to follow the general set_f calls, whose f1 and f2 it replaces.
  if (c.function == ftCommon_PadrowKnockbackDeaccel) {
    set_f(cpu, 1, c.v);
    set_f(cpu, 2, c.f1);
  }
  return b.check(c.function);
}

TEST(Sub26GroundMotionLockstep, EveryCaseMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const MotionCase& c : kMotionCases) {
      SCOPED_TRACE(fmt::format("mode {} function {:#x} v {} f1 {} f2 {} f3 {} cap {}", int(mode), c.function, c.v, c.f1,
                               c.f2, c.f3, c.cap));
      game::testing::LockstepBench b;
      b.load(guest_code_sub26_ground_motion());
      b.register_unit("vantor/ft/ftcommon");
      const auto r = check_motion(b, c);
      // A run that compared nothing would also return an empty mismatch list, so the count is
      // checked first.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << joined(r.mismatches);
    }
  }
  // The mode outlives the loop. The checks above are EXPECTs, which record a failure and carry on,
  // so a failing case still reaches this line.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: the deceleration stored one field too far.
TEST(Sub26GroundMotionLockstep, ABrokenGuestStoreShows) {
  game::testing::LockstepBench b;
  b.load(guest_code_sub26_ground_motion());
  b.register_unit("vantor/ft/ftcommon");
  constexpr u32 kStore = ftCommon_CalcGroundAccel_Deaccel + 0x50;
  // Stops the test if another instruction stands at this address, since the patch would then break
  // something else.
  ASSERT_EQ(rt::read32(b.cpu(), kStore), 0xD04300E4u);  // stfs f2,0xE4(r3)
  rt::write32(b.cpu(), kStore, 0xD04300E8u);
  // Row 2 has v 2 and d 2, which gives -2.0. The patched guest writes that to +0xE8 and leaves the
  // pattern at +0xE4, so the two sides differ.
  EXPECT_FALSE(check_motion(b, kMotionCases[2]).mismatches.empty());
}

// d and k travel in r3 and r4 and m in f1, while a, b and c go to the common data at +0x198,
// +0x19C and +0x1A0.
struct HitlagCase {
  i32 d, k;
  f32 m, a, b, c;
};

// The rows with k 38, 41 and -1 repeat the row for 39 in all other values, so they show that its
// neighbours do not scale again. 2147483647 times 4 leaves the i32 range. ABrokenCodeFactorShows
// uses row 2 by index.
const HitlagCase kHitlagCases[] = {
    {5, 0, 1.0f, 0.5f, 0.0f, 1.5f},          // first stage truncates 2.5 to 2
    {-5, 0, 1.0f, 0.5f, 0.0f, 1.5f},         // and -2.5 to -2
    {12, 39, 1.5f, 0.333333f, 3.0f, 1.5f},   // the codes 39 and 40 scale once more
    {12, 40, 0.75f, 0.333333f, 3.0f, 1.5f},
    {12, 38, 1.5f, 0.333333f, 3.0f, 1.5f},
    {12, 41, 1.5f, 0.333333f, 3.0f, 1.5f},
    {12, -1, 1.5f, 0.333333f, 3.0f, 1.5f},
    {7, 39, kNaN, 0.3f, 2.0f, 1.5f},         // a NaN stage gives -2^31
    {2147483647, 39, 1.0f, 4.0f, 0.0f, 2.0f},  // saturating stages
    {i32(0x80000000), 40, 3.0f, 1.0f, -1.0f, 0.5f},
    {100, 39, 1.0f, 1.0f, 0.0f, kInf},
    {3, 0, 1.0f, kTiny, kTiny, 1.0f},
};

void set_up_hitlag(game::testing::LockstepBench& b, const HitlagCase& c) {
  rt::Cpu& cpu = b.cpu();
  rt::write32(cpu, 0x804D6554, kCommonData);  // p_ftCommonData
  // As a double this is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed 32-bit
  // integer into floating point.
  rt::write64(cpu, 0x804D8340, 0x4330000080000000ull);
  rt::write32(cpu, kCommonData + 0x198, std::bit_cast<u32>(c.a));
  rt::write32(cpu, kCommonData + 0x19C, std::bit_cast<u32>(c.b));
  rt::write32(cpu, kCommonData + 0x1A0, std::bit_cast<u32>(c.c));
  // r2 and r13 are the bases of the small data areas. The bias lies 0x76A0 below r2 and the common
  // data pointer 0x514C below r13, both within a signed 16-bit displacement.
  cpu.regs.gpr[2] = 0x804DF9E0;
  cpu.regs.gpr[13] = 0x804DB6A0;
  cpu.regs.gpr[3] = u32(c.d);
  cpu.regs.gpr[4] = u32(c.k);
  set_f(cpu, 1, c.m);
}

TEST(Sub26HitlagLockstep, EveryStageMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const HitlagCase& c : kHitlagCases) {
      SCOPED_TRACE(fmt::format("mode {} d {} k {} m {} a {} b {} c {}", int(mode), c.d, c.k, c.m, c.a, c.b, c.c));
      game::testing::LockstepBench b;
      b.load(guest_code_sub26_hitlag());
      b.register_unit("vantor/ft/ftcommon");
      set_up_hitlag(b, c);
      const auto r = b.check(ftCommon_CalcHitlag);
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << joined(r.mismatches);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub26HitlagLockstep, ABrokenCodeFactorShows) {
  game::testing::LockstepBench b;
  b.load(guest_code_sub26_hitlag());
  b.register_unit("vantor/ft/ftcommon");
  constexpr u32 kFactorLoad = 0x8007DAF4;
  ASSERT_EQ(rt::read32(b.cpu(), kFactorLoad), 0xC00501A0u);  // lfs f0,0x1A0(r5)
  rt::write32(b.cpu(), kFactorLoad, 0xC005019Cu);
  // Row 2 carries code 39, so the extra scaling runs, and its b of 3.0 differs from its c of 1.5.
  // The patched load fetches b instead of c; equal values would hide the fault.
  set_up_hitlag(b, kHitlagCases[2]);
  EXPECT_FALSE(b.check(ftCommon_CalcHitlag).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
