// The race-track stage's track crossing search in lockstep against guest code
// written from its steps, in both floating-point modes: the wrapped spline
// point (the plain stretch, its two ends, the chord across the wrap), the
// backward point's wrap, the fixed direction, the steps across 1.0 and 0.0,
// and the searches that end at once. The callees are guest stand-ins that
// compute a straight track in single arithmetic.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grellacross_crossing_lockstep();
const korv::testing::GuestCode& guest_code_stage_grellacross_spline_stand_in();
const korv::testing::GuestCode& guest_code_stage_grellacross_vector_stand_ins();
const korv::testing::GuestCode& guest_code_stage_grellacross_joint_point_stand_in();

namespace korv::game::stage_grellacross_crossing_lockstep {
namespace {

constexpr u32 kCrossing = 0x801F094C;
constexpr u32 kJoint = 0x80610000, kSpline = 0x80620000, kOut = 0x80630000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct EllacrossCrossingLockstep : ::testing::Test {
  EllacrossCrossingLockstep() {
    b.load(guest_code_stage_grellacross_crossing_lockstep());
    b.load(guest_code_stage_grellacross_spline_stand_in());
    b.load(guest_code_stage_grellacross_vector_stand_ins());
    b.load(guest_code_stage_grellacross_joint_point_stand_in());
    b.register_unit("vantor/gr/grellacross");
    b.cpu().regs.gpr[2] = 0x804DF9E0;
    b.cpu().regs.gpr[13] = 0x804DB6A0;
  }
  void set(u32 a, f32 v) { rt::write32(b.cpu(), a, std::bit_cast<u32>(v)); }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(b.cpu(), a)); }
  testing::LockstepBench b;
};

// The track: (t * sx, t + sy, (t - sz) * sw), placed by the joint's offset.
struct CrossingCase {
  const char* what;
  f32 t;
  f32 sx, sy, sz, sw;
  f32 ox, oy, oz;
};

const CrossingCase kCases[] = {
    {"start on the plane", 0.5f, 2.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"first two points on either side", 0.5002f, 2.0f, 1.0f, 0.5001f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"steps down to the crossing", 0.5f, 3.0f, -1.0f, 0.4931f, 1.0f, 1.5f, 0.25f, 0.0f},
    {"steps up to the crossing", 0.4f, 3.0f, -1.0f, 0.4053f, 1.0f, 1.5f, 0.25f, 0.0f},
    {"falling track", 0.4f, 3.0f, -1.0f, 0.4053f, -2.0f, 1.5f, 0.25f, 0.0f},
    {"joint offset moves the crossing", 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0037f},
    {"at the single 0.93", 0.93f, 1.0f, 0.0f, 0.929f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"at the single 0.01", 0.01f, 1.0f, 0.0f, 0.0105f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"t 0.0 on the chord", 0.0f, 1.0f, 0.25f, 0.05f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"t 0.97 on the chord", 0.97f, 1.0f, 0.25f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"t 0.0002 wraps the backward point", 0.0002f, 1.0f, 0.25f, 0.05f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"across 1.0 upward", 0.99f, 1.0f, 0.25f, 0.05f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"across 0.0 downward", 0.005f, 1.0f, 0.25f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"NaN track", 0.5f, 1.0f, 0.0f, kNaN, 1.0f, 0.0f, 0.0f, 0.0f},
    {"NaN start", kNaN, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f},
    {"rounded steps", 0.7123f, 0.3f, 0.1f, 0.7101f, 0.7f, -3.3f, 1.7f, 0.0f},
};

TEST_F(EllacrossCrossingLockstep, SearchMatchesTheGuest) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const CrossingCase& c) {
    rt::Cpu& cpu = b.cpu();
    set(kSpline, c.sx);
    set(kSpline + 4, c.sy);
    set(kSpline + 8, c.sz);
    set(kSpline + 12, c.sw);
    set(kJoint, c.ox);
    set(kJoint + 4, c.oy);
    set(kJoint + 8, c.oz);
    for (u32 k = 0; k < 12; k += 4) rt::write32(cpu, kOut + k, 0xDEADBEEF);
    cpu.regs.gpr[3] = kJoint;
    cpu.regs.gpr[4] = kSpline;
    cpu.regs.gpr[5] = kOut;
    cpu.regs.fpr[1] = {f64(c.t), f64(c.t)};
    const auto r = b.check(kCrossing);
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  });
}

// The result is the later point's parameter, and the point written is P.
TEST_F(EllacrossCrossingLockstep, ResultAndPoint) {
  rt::Cpu& cpu = b.cpu();
  set(kSpline, 1.0f);
  set(kSpline + 4, 0.0f);
  set(kSpline + 8, 0.5f);
  set(kSpline + 12, 1.0f);
  cpu.regs.gpr[3] = kJoint;
  cpu.regs.gpr[4] = kSpline;
  cpu.regs.gpr[5] = kOut;
  cpu.regs.fpr[1] = {f64(0.5f), f64(0.5f)};
  b.check(kCrossing);
  EXPECT_EQ(cpu.regs.fpr[1].ps0, f64(0.5f));
  EXPECT_EQ(single(kOut), 0.5f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
  // Across 1.0 upward: the crossing lies just above 0.0.
  set(kSpline + 4, 0.25f);
  set(kSpline + 8, 0.05f);
  cpu.regs.gpr[3] = kJoint;
  cpu.regs.gpr[4] = kSpline;
  cpu.regs.gpr[5] = kOut;
  cpu.regs.fpr[1] = {f64(0.99f), f64(0.99f)};
  b.check(kCrossing);
  EXPECT_GT(cpu.regs.fpr[1].ps0, 0.0);
  EXPECT_LT(cpu.regs.fpr[1].ps0, 0.01);
  EXPECT_LE(single(kOut + 8), 0.0f);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_crossing_lockstep
