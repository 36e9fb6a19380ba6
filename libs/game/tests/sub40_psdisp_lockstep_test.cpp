// The particle drawing's colour interpolation and tornado position in
// lockstep with guest code written from their steps, in both floating-point
// modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

// Declared at global scope because that is where it is defined; inside the namespace below, the
// declaration would name a different function.
const korv::testing::GuestCode& guest_code_sub40_psdisp_helpers();

namespace korv::game::sub40_tests {
namespace {

constexpr u32 calcTornadoLastPos = 0x8039F89C, getColorPrimEnv = 0x8039FA28, getColorMatAmb = 0x8039FB74;
constexpr u32 kSinf = 0x803263D4, kCosf = 0x80326240, kTanf = 0x803261BC;
constexpr u32 P = 0x80780000, OUT = 0x80790000, G = 0x807A0000;

// Adapts a host function to the guest's calling convention: the argument comes from f1, narrowed
// to single precision, and the result goes to both halves of f1.
template <f32 (*Fn)(f32)>
void single_fn(rt::Cpu& c) {
  const f64 y = Fn(f32(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {y, y};
}
// The standard functions are overloaded, so plain functions with one signature serve as the
// template arguments.
f32 sine(f32 x) { return std::sin(x); }
f32 cosine(f32 x) { return std::cos(x); }
f32 tangent(f32 x) { return std::tan(x); }

class Sub40PsdispLockstep : public ::testing::TestWithParam<u8> {
 protected:
  Sub40PsdispLockstep() {
    ppc::set_fp_mode(GetParam());
    b.load(guest_code_sub40_psdisp_helpers());
    b.register_unit("tulcore/baselib/psdisp");
    b.register_port(kSinf, single_fn<sine>, rt::return_kind::f1);
    b.register_port(kCosf, single_fn<cosine>, rt::return_kind::f1);
    b.register_port(kTanf, single_fn<tangent>, rt::return_kind::f1);
    for (u32 i = 0; i < 0x100; ++i) {
      rt::write8(b.cpu(), P + i, 0);
      rt::write8(b.cpu(), OUT + i, 0);
      rt::write8(b.cpu(), G + i, 0);
    }
  }
  // The floating-point mode outlives the fixture, so it is put back for the tests that run
  // afterwards.
  ~Sub40PsdispLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  void wf(u32 a, f32 x) { rt::write32(b.cpu(), a, std::bit_cast<u32>(x)); }
  // Sets the argument registers before each check: r3 is the particle and r4 to r6 point to three
  // consecutive output words. The bench's count is cumulative per function, so it must be exactly
  // one higher than at the last call, which proves that this call was compared.
  void expect_clean(u32 fn) {
    b.cpu().regs.gpr[3] = P;
    b.cpu().regs.gpr[4] = OUT;
    b.cpu().regs.gpr[5] = OUT + 4;
    b.cpu().regs.gpr[6] = OUT + 8;
    const auto r = b.check(fn);
    EXPECT_EQ(r.checks, ++checks[fn]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  }

  testing::LockstepBench b;
  std::map<u32, u64> checks;  // the bench counts every check of a function
};

TEST_P(Sub40PsdispLockstep, TornadoPosition) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 p[5];  // particle +44 .. +60
    f32 g[7];  // generator position x, y, z, angle offset, radius, cone, height offset
  };
  // After two ordinary rows comes one with values down to the subnormal range, such as 3e-39,
  // where the two modes can differ. The last two put a NaN in the radius and in the cone, the
  // latter with a radius of -0.
  const Case cases[] = {
      {{0.7f, 1.25f, 3.5f, 0.3f, -1.1f}, {10.0f, -4.0f, 2.5f, 0.2f, 2.0f, 0.4f, 0.5f}},
      {{-2.1f, 0.5f, -1.0f, 2.9f, 0.05f}, {0.0f, 0.0f, 0.0f, -0.6f, -3.0f, -0.25f, -2.0f}},
      {{1e-20f, 3e-39f, 1e-30f, 1.0f, 1.5f}, {1e-38f, -1e-38f, 2e-38f, 0.0f, 1e-38f, 1e-10f, 0.0f}},
      {{0.25f, 1.0f, 2.0f, 0.1f, 0.2f}, {1.0f, 2.0f, 3.0f, 0.0f, kNaN, -0.5f, 1.0f}},
      {{0.25f, 1.0f, 2.0f, 0.1f, 0.2f}, {1.0f, 2.0f, 3.0f, 0.0f, -0.0f, kNaN, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p[0]);
    for (u32 i = 0; i < 5; ++i) wf(P + 44 + 4 * i, c.p[i]);
    // The function reaches the generator through this pointer in the particle, so it has to be set
    // before the check.
    rt::write32(b.cpu(), P + 136, G);
    for (u32 i = 0; i < 3; ++i) wf(G + 0x24 + 4 * i, c.g[i]);
    wf(G + 0x3C, c.g[3]);
    wf(G + 0x48, c.g[4]);
    wf(G + 0x4C, c.g[5]);
    wf(G + 0x60, c.g[6]);
    expect_clean(calcTornadoLastPos);
  }
}

TEST_P(Sub40PsdispLockstep, ColourInterpolation) {
  struct Times {
    u16 n, m;
  };
  // The pairs cover m equal to n, zero, half of n and beyond n, values with the top bit of the
  // halfword set, and n of zero, where there is no ratio m / n.
  for (const Times t : {Times{10, 10}, Times{10, 0}, Times{10, 5}, Times{10, 20}, Times{0x8000, 0x8000},
                        Times{0xFFFF, 0x9000}, Times{3, 1}, Times{0, 77}, Times{1, 0xFFFF}}) {
    SCOPED_TRACE(t.n);
    // Refills the particle each round with bytes that all differ, since 37 is odd and fewer than
    // 256 are written; byte 7, for example, is 270 - 256 = 14. The time fields are stored over
    // this pattern, so they must come second.
    for (u32 i = 0; i < 0x90; ++i) rt::write8(b.cpu(), P + i, u8(i * 37 + 11));
    for (const u32 at : {14u, 16u, 90u, 92u}) rt::write16(b.cpu(), P + at, t.n);
    for (const u32 at : {104u, 106u, 116u, 118u}) rt::write16(b.cpu(), P + at, t.m);
    expect_clean(getColorPrimEnv);
    expect_clean(getColorMatAmb);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Sub40PsdispLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub40_tests
