// The spline orientation and the angle clamp in lockstep against guest code
// written from their steps, in both floating-point modes: the up vector by
// the direction's height, the near-vertical branch, the flips by pi, and the
// clamp at 30000 with its NaN and signed-zero edges.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the spline orientation and the angle clamp over tables of inputs, once per floating-point
// mode, then checks the clamp again against stated bit patterns. Each lockstep case builds its own
// bench: load_all brings in the guest code and presets the scratch memory, the test writes vectors
// and registers, and expect_clean judges what check returns. The floating-point mode outlives the
// bench, so a test sets it first and puts console semantics back at the end.
const korv::testing::GuestCode& guest_code_sub36c_spline();
const korv::testing::GuestCode& guest_code_sub36c_angle_clamp();
const korv::testing::GuestCode& guest_code_sub36c_vector_callees();
const korv::testing::GuestCode& guest_code_sub36c_math_callees();
const korv::testing::GuestCode& guest_code_sub36c_asin_callee();
const korv::testing::GuestCode& guest_code_sub36c_spline_callee();

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 kSplineOrientation = 0x801C4B50;
constexpr u32 kAngleClamp = 0x801C5AEC;
constexpr u32 kLog = 0x80420000;
constexpr u32 kAngles = 0x80410100;
constexpr u32 kSpline = 0x80440000;
constexpr u32 kPoint = 0x80450000;
constexpr u32 kOut = 0x80450100;

using Vec = std::array<f32, 3>;

// The floats go in as raw bits, so NaN and negative zero reach guest memory unchanged.
void write_vec(rt::Cpu& cpu, u32 at, const Vec& v) {
  for (u32 k = 0; k < 3; ++k) rt::write32(cpu, at + 4 * k, std::bit_cast<u32>(v[k]));
}

void load_all(game::testing::LockstepBench& b) {
  b.load(guest_code_sub36c_spline());
  b.load(guest_code_sub36c_angle_clamp());
  b.load(guest_code_sub36c_vector_callees());
  b.load(guest_code_sub36c_math_callees());
  b.load(guest_code_sub36c_asin_callee());
  b.load(guest_code_sub36c_spline_callee());
  b.register_unit("vantor/gr/ground");
  rt::write32(b.cpu(), kLog, kLog + 0x10);
  // Both vectors start from a recognisable pattern, so a word left unwritten does not pass for a
  // zero result.
  for (u32 o = 0; o < 12; o += 4) {
    rt::write32(b.cpu(), kPoint + o, 0xDEADBEEF);
    rt::write32(b.cpu(), kOut + o, 0xDEADBEEF);
  }
}

void expect_clean(const game::testing::CheckResult& r) {
  // A run that compared nothing would also have an empty mismatch list, hence the demand for at
  // least one check.
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST(Sub36cSplineLockstep, OrientationMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    Vec direction;
  };
  // 0.9f is stored as about 0.89999998 and the next float up is about 0.90000004, so those two
  // cases are direct neighbours with no value between them.
  const std::vector<Case> cases = {
      {"straight up: up vector along z", {0.0f, 1.0f, 0.0f}},
      {"straight down", {0.0f, -1.0f, 0.0f}},
      {"height exactly 0.9", {0.3f, 0.9f, 0.2f}},
      {"height just above 0.9", {0.3f, 0.90000004f, 0.2f}},
      {"along x: side is +z, near vertical branch", {1.0f, 0.0f, 0.0f}},
      {"along -x: side is -z", {-1.0f, 0.0f, 0.0f}},
      {"along z", {0.0f, 0.0f, 1.0f}},
      {"slanted", {0.6f, 0.0f, 0.8f}},
      {"slanted back and up", {-0.6f, 0.3f, -0.7f}},
      {"long direction: cosines turn negative", {3.0f, 0.5f, 2.0f}},
      {"long direction back", {-2.5f, -0.25f, -4.0f}},
      {"near vertical with tilt", {0.99999f, 0.3f, 0.0f}},
      {"NaN height", {0.5f, nan, 0.5f}},
      {"NaN side", {nan, 0.0f, 0.0f}},
      {"zero direction", {0.0f, 0.0f, 0.0f}},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    // 1/3 needs more bits than a single holds, and -7.25 is negative and outside 0 to 1.
    for (const f64 t : {0.5, 1.0 / 3.0, -7.25}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} / t {} / mode {}", c.name, t, int(mode)));
        game::testing::LockstepBench b;
        load_all(b);
        rt::Cpu& cpu = b.cpu();
        write_vec(cpu, kSpline, {11.0f, 22.0f, 33.0f});
        write_vec(cpu, kSpline + 12, c.direction);
        cpu.regs.gpr[3] = kSpline;
        cpu.regs.gpr[4] = kPoint;
        cpu.regs.gpr[5] = kOut;
        cpu.regs.fpr[1] = {t, t};
        // r28 to r31 and f28 to f31 are callee-saved in the PowerPC calling convention. The two
        // halves of each float register differ (f28 is {28.25, 28.5}, r28 is 0x1C000), so a lost
        // or swapped half can be told apart.
        for (u32 r = 28; r < 32; ++r) {
          cpu.regs.gpr[r] = 0x1000 * r;
          cpu.regs.fpr[r] = {f64(r) + 0.25, f64(r) + 0.5};
        }
        expect_clean(b.check(kSplineOrientation));
      }
    }
  }
  // The loop ends in host semantics, which would otherwise carry over into the next test.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub36cSplineLockstep, ClampMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // Floats near 30000 are 2^-9 apart, so 29999.998 and 30000.002 are the direct neighbours of the
  // limit. 1e-45f becomes the smallest subnormal.
  const std::vector<Vec> angles = {{29999.998f, -29999.998f, 0.0f}, {30000.0f, -30000.0f, nan},
                                   {-0.0f, 1.5f, -3.25f},           {inf, -inf, 1e-45f},
                                   {-nan, 30000.002f, -1e30f}};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Vec& a : angles) {
      SCOPED_TRACE(fmt::format("{} {} {} / mode {}", a[0], a[1], a[2], int(mode)));
      game::testing::LockstepBench b;
      load_all(b);
      rt::Cpu& cpu = b.cpu();
      write_vec(cpu, kAngles, a);
      cpu.regs.gpr[3] = kOut;
      cpu.regs.gpr[4] = 0x80460000;
      cpu.regs.gpr[5] = 0x80460010;
      cpu.regs.gpr[6] = 0x80460020;
      cpu.regs.gpr[31] = 0x1F1F1F1F;
      expect_clean(b.check(kAngleClamp));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The clamp's values apart from the assembly: what survives and what becomes
// 0.0, signs kept.
TEST(Sub36cAngleClamp, ReplacesAnglesFromThirtyThousandAndNaN) {
  game::testing::PortFixture f;
  f.register_unit("vantor/gr/ground");
  const u32 kEuler = 0x8000DF0C;
  const std::vector<std::pair<u32, u32>> cases = {
      {std::bit_cast<u32>(29999.998f), std::bit_cast<u32>(29999.998f)},
      {std::bit_cast<u32>(30000.0f), 0},
      {std::bit_cast<u32>(-30000.0f), 0},
      {0x7FC00000, 0},
      {0x80000000, 0x80000000},
      {std::bit_cast<u32>(-29999.998f), std::bit_cast<u32>(-29999.998f)},
  };
  // The bound amounts to i < cases.size(): i takes 0 and 3, and the six cases fill two vectors.
  // The modulo would wrap round if the count stopped being a multiple of three.
  for (u32 i = 0; i + 2 < cases.size() + 2; i += 3) {
    // The stub writes the raw inputs through r3, the same vector in which the clamp then leaves
    // its results.
    f.stub(kEuler, [&, i](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, cases[(i + k) % cases.size()].first);
    });
    f.cpu().regs.gpr[3] = kOut;
    f.cpu().regs.gpr[6] = 0x80460020;
    f.call(kAngleClamp);
    // Results are compared as bits, because float equality would take -0.0 for 0.0.
    for (u32 k = 0; k < 3; ++k)
      EXPECT_EQ(rt::read32(f.cpu(), kOut + 4 * k), cases[(i + k) % cases.size()].second) << i + k;
    const auto calls = f.calls_to(kEuler);
    EXPECT_EQ(calls.back().arg(3), kOut);
    EXPECT_EQ(calls.back().arg(6), 0x80460020u);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
