// The mother-ship stage's trellion scheduler reset and trellion platform
// update in lockstep against guest code written from their steps, in both
// floating-point modes: the draw site for each order of the delay bounds and
// the conversions of unusual bounds; the plane snap, the angle fold through
// double sums rounded to single, the flag step called through a register,
// the dirty rule and the scale products.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grpelvorn_reset_lockstep();
const korv::testing::GuestCode& guest_code_stage_grpelvorn_platform_lockstep();

namespace korv::game::pelvorn_lockstep {
namespace {

constexpr u32 kReset = 0x801DCCFC, kPlatform = 0x801DE568;
constexpr u32 kParamPtr = 0x804D69A0, kParam = 0x80B60000;
constexpr u32 kGobjs = 0x803E1D68, kGroups = 0x803E1D80;
// Words the stand-ins answer from.
constexpr u32 kStageWord = 0x80B70000, kScaleWord = 0x80B70004;
constexpr u32 kObj = 0x80B40000, kRec = 0x80B41000, kRoot = 0x80B42000;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void stage_id(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kStageWord); }
// A draw below its bound that depends on the bound.
void randi(rt::Cpu& c) {
  testing::logged_stand_in<1, 1, false>(c);
  c.regs.gpr[3] = c.regs.gpr[3] / 3;
}
void stage_scale(rt::Cpu& c) {
  const f64 s = std::bit_cast<f32>(rt::read32(c, kScaleWord));
  c.regs.fpr[1] = {s, s};
}

void bench_with_stand_ins(testing::LockstepBench& b) {
  b.load(guest_code_stage_grpelvorn_reset_lockstep());
  b.load(guest_code_stage_grpelvorn_platform_lockstep());
  b.register_unit("vantor/gr/grpelvorn");
  b.register_port(0x80225194, stage_id, rt::return_kind::r3);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  b.register_port(0x80057BC0, testing::logged_stand_in<2, 1, false>, rt::return_kind::none);
  b.register_port(0x801C4A08, testing::logged_stand_in<3, 1, false>, rt::return_kind::none);
  b.register_port(0x80371D9C, testing::logged_stand_in<4, 2, false>, rt::return_kind::none);
  b.register_port(0x80371F9C, testing::logged_stand_in<5, 2, false>, rt::return_kind::none);
  b.register_port(0x80388220, testing::logged_stand_in<6, 3, false>, rt::return_kind::none);
  b.register_port(0x803732E8, testing::logged_stand_in<7, 1, false>, rt::return_kind::none);
  b.register_port(0x801C0498, stage_scale, rt::return_kind::f1);
  b.register_port(0x801C2FE0, testing::logged_stand_in<8, 1, false>, rt::return_kind::r3);
  rt::write32(b.cpu(), kParamPtr, kParam);
}

struct ResetCase {
  std::string what;
  u32 stage;
  f32 first, second;
};

TEST(PelvornLockstep, ResetOverStagesAndDelayBounds) {
  const ResetCase cases[] = {
      {"squadron 233", 233, 10.7f, 30.2f},
      {"squadron 71", 71, 10.7f, 30.2f},
      {"single, rising bounds", 14, 10.7f, 30.2f},
      {"single, falling bounds", 14, 30.2f, 10.7f},
      {"single, equal bounds", 14, 12.9f, 12.1f},
      {"single, negative bounds", 70, -30.9f, -2.5f},
      {"single, falling negative bounds", 70, -2.5f, -30.9f},
      {"NaN bound", 14, kNaN, 40.0f},
      {"saturated bounds", 14, 3.0e9f, -3.0e9f},
      {"stage -1", 0xFFFFFFFF, 1.0f, 4.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ResetCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kStageWord, c.stage);
    rt::write32(cpu, kParam + 0x3C, bits(c.first));
    rt::write32(cpu, kParam + 0x40, bits(c.second));
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu, kGobjs + 4 * i, 0x80C00000 + i);
    rt::write32(cpu, 0x804D69B0, 0x55);
    testing::expect_clean_check(b, checked, c.what, kReset, {});
  });
}

struct PlatformCase {
  std::string what;
  u32 trellion;
  f32 z, angle;
  u32 flags;
  f32 scale, factor;
};

TEST(PelvornLockstep, PlatformUpdate) {
  const f32 pi_single = std::bit_cast<f32>(0x40490FDBu);
  const f32 sixty = 1.0471975803375244f;
  const PlatformCase cases[] = {
      {"gone", 0, 1.0f, 0.5f, 0, 1.0f, 1.0f},
      {"far in front", 0x80C00000, 10.0f, 7.0f, 0, 1.0f, 2.0f},
      {"far behind", 0x80C00000, -10.0f, 0.25f, 0, 1.0f, 2.0f},
      {"NaN depth", 0x80C00000, kNaN, 0.25f, 0, 1.0f, 2.0f},
      {"near, level", 0x80C00000, 9.5f, 0.25f, 0, 1.1f, 1.3f},
      {"near behind, steep", 0x80C00000, -9.99f, -1.5f, 0, 1.1f, 1.3f},
      {"fold down once", 0x80C00000, 0.5f, 7.0f, 0, 1.0f, 1.0f},
      {"fold up once", 0x80C00000, -0.5f, -7.0f, 0, 1.0f, 1.0f},
      {"fold down, odd value", 0x80C00000, 0.5f, 4.1234567f, 0, 1.0f, 1.0f},
      {"fold up, odd value", 0x80C00000, 0.5f, -13.37f, 0, 1.0f, 1.0f},
      {"fold many times", 0x80C00000, 0.5f, 99.99f, 0, 1.0f, 1.0f},
      {"single pi", 0x80C00000, 0.5f, pi_single, 0, 1.0f, 1.0f},
      {"minus single pi", 0x80C00000, 0.5f, -pi_single, 0, 1.0f, 1.0f},
      {"sixty degrees", 0x80C00000, 0.5f, sixty, 0, 1.0f, 1.0f},
      {"just under sixty degrees", 0x80C00000, 0.5f, -std::nextafter(sixty, 0.0f), 0, 1.0f, 1.0f},
      {"NaN angle", 0x80C00000, 0.5f, kNaN, 0, 1.0f, 1.0f},
      {"dirty already", 0x80C00000, 0.5f, 0.1f, 0x40, 1.0f, 1.0f},
      {"dirty bit and recompute bit", 0x80C00000, 0.5f, 0.1f, 0x00800040, 1.0f, 1.0f},
      {"no dirty marking", 0x80C00000, 0.5f, 0.1f, 0x02000000, 1.0f, 1.0f},
      {"rounding scale", 0x80C00000, 30.0f, 0.1f, 0, 1.0000001f, 0.33333334f},
      {"huge scale", 0x80C00000, 30.0f, 0.1f, 0, 3.0e38f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PlatformCase& c) {
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    bench_with_stand_ins(b);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kObj + 0x2C, kRec);
    rt::write32(cpu, kObj + 0x28, kRoot);
    rt::write32(cpu, kRec + 200, 2);
    rt::write32(cpu, kGobjs + 8, c.trellion);
    rt::write32(cpu, kGroups + 8, 3);
    rt::write32(cpu, 0x803E2190 + 12, 0x8000002A);
    rt::write32(cpu, kRec + 220, bits(c.angle));
    rt::write32(cpu, kRec + 224, bits(-12.5f));
    rt::write32(cpu, kRec + 228, bits(130.25f));
    rt::write32(cpu, kRec + 232, bits(c.z));
    rt::write32(cpu, kRoot + 0x14, c.flags);
    rt::write32(cpu, kScaleWord, bits(c.scale));
    rt::write32(cpu, kParam + 112, bits(c.factor));
    testing::expect_clean_check(b, checked, c.what, kPlatform, {kObj});
  });
}

}  // namespace
}  // namespace korv::game::pelvorn_lockstep
