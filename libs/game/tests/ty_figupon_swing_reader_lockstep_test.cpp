// The pedestal cameras' stick swing in lockstep against guest code written
// from its blocks, in both floating-point modes: the search for the first
// deflected controller (none, each of the four, on x or on y only), axis
// values on the dead zone's edges, below, at and above mid, NaN and infinite
// ones, the rates' arithmetic into the two rotations, and the joint toggle
// above up, below down, between them and switched off.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_swing_reader_lockstep();

namespace korv::game::ty_figupon_swing_reader_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kSwing = 0x803168DC;
constexpr u32 kInit = 0x8036A55C, kEyeVector = 0x8036885C, kInterest = 0x803686AC, kCross = 0x80342E58,
              kNormalize = 0x8000D2EC, kRotate = 0x80342530, kMultVec = 0x80342AA8, kDistance = 0x80368A08,
              kScale = 0x80342D9C, kSubtract = 0x80342D78, kSetEye = 0x803687F0, kClear = 0x80371F9C, kSet = 0x80371D9C;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A10000, kCamera = 0x80A20000, kPads = 0x804C20BC, kToggle = 0x804A2AA8;
constexpr u32 kLo = 0x804DDF10, kHi = 0x804DDEC4, kMid = 0x804DDEA0, kSpan = 0x804DDEF4, kGain = 0x804DDEBC,
              kTurn = 0x804DDF0C, kUp = 0x804DDF14, kDown = 0x804DDF18;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Reading and writing go through the PowerPC single conversions instead of a host cast, so NaNs
// and rounding are handled as the guest's own loads and stores would.
f64 at(rt::Cpu& c, u32 a) { return ppc::single_to_double(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f64 v) { rt::write32(c, a, ppc::stfs_bits(v)); }

template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
}
// The three components form a unit vector: 0.36 + 0.4096 + 0.2304 = 1, up to rounding to single.
void eye_vector(rt::Cpu& c) {
  logged<kEyeVector, 2>(c);
  put(c, c.regs.gpr[4], 0.6);
  put(c, c.regs.gpr[4] + 4, -0.64);
  put(c, c.regs.gpr[4] + 8, 0.48);
}
void interest(rt::Cpu& c) {
  logged<kInterest, 2>(c);
  put(c, c.regs.gpr[4], 1.5);
  put(c, c.regs.gpr[4] + 4, 2.5);
  put(c, c.regs.gpr[4] + 8, -3.5);
}
void cross(rt::Cpu& c) {
  logged<kCross, 3, 0, 3>(c);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // Each product and difference is rounded to single. All three components are computed before the
  // first is stored, so the output may be one of the inputs.
  const f64 x = ppc::fsubs(ppc::fmuls(at(c, a + 4), at(c, b + 8)), ppc::fmuls(at(c, a + 8), at(c, b + 4)));
  const f64 y = ppc::fsubs(ppc::fmuls(at(c, a + 8), at(c, b)), ppc::fmuls(at(c, a), at(c, b + 8)));
  const f64 z = ppc::fsubs(ppc::fmuls(at(c, a), at(c, b + 4)), ppc::fmuls(at(c, a + 4), at(c, b)));
  put(c, o, x);
  put(c, o + 4, y);
  put(c, o + 8, z);
}
// Halves the vector in place instead of dividing by its length. The result still depends on every
// component, which is enough to carry a difference onward.
void normalize(rt::Cpu& c) {
  logged<kNormalize, 1, 0, 3>(c);
  for (u32 i = 0; i < 12; i += 4) put(c, c.regs.gpr[3] + i, ppc::fmuls(at(c, c.regs.gpr[3] + i), 0.5));
}
// Fills the twelve words with a mix of both inputs, not with a real rotation: word i is angle * (i
// + 1) plus one axis component, so word 4 is angle * 5 + the second component. A change in the
// angle or the axis alters the matrix.
void rotate(rt::Cpu& c) {
  logged<kRotate, 2, 1, 4>(c);
  const f64 angle = c.regs.fpr[1].ps0;
  for (u32 i = 0; i < 12; ++i)
    put(c, c.regs.gpr[3] + 4 * i, ppc::fadds(ppc::fmuls(angle, f64(i + 1)), at(c, c.regs.gpr[4] + 4 * (i % 3))));
}
// Adds to each component the first word of the matching matrix row; rows are four words, hence the
// step of 16 bytes. The third component, for example, gets the word at +32.
void mult_vec(rt::Cpu& c) {
  logged<kMultVec, 3, 0, 4>(c);
  for (u32 i = 0; i < 3; ++i)
    put(c, c.regs.gpr[5] + 4 * i, ppc::fadds(at(c, c.regs.gpr[4] + 4 * i), at(c, c.regs.gpr[3] + 16 * i)));
}
void distance(rt::Cpu& c) {
  logged<kDistance, 1>(c);
  // Both halves of the register are set, as a single-precision result on this processor fills
  // both.
  c.regs.fpr[1] = {7.25, 7.25};
}
void scale(rt::Cpu& c) {
  logged<kScale, 2, 1, 3>(c);
  for (u32 i = 0; i < 12; i += 4) put(c, c.regs.gpr[4] + i, ppc::fmuls(at(c, c.regs.gpr[3] + i), c.regs.fpr[1].ps0));
}
void subtract(rt::Cpu& c) {
  logged<kSubtract, 3, 0, 4>(c);
  for (u32 i = 0; i < 12; i += 4)
    put(c, c.regs.gpr[5] + i, ppc::fsubs(at(c, c.regs.gpr[3] + i), at(c, c.regs.gpr[4] + i)));
}

struct SwingReaderLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SwingReaderLockstep() {
    // The mode is set before anything is loaded or run, so setup and checks use the same one.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ty_figupon_swing_reader_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(kInit, logged<kInit, 2>, rk::none);
    bench.register_port(kEyeVector, eye_vector, rk::none);
    bench.register_port(kInterest, interest, rk::none);
    bench.register_port(kCross, cross, rk::none);
    bench.register_port(kNormalize, normalize, rk::f1);
    bench.register_port(kRotate, rotate, rk::none);
    bench.register_port(kMultVec, mult_vec, rk::none);
    bench.register_port(kDistance, distance, rk::f1);
    bench.register_port(kScale, scale, rk::none);
    bench.register_port(kSubtract, subtract, rk::none);
    bench.register_port(kSetEye, logged<kSetEye, 2, 0, 4>, rk::none);
    bench.register_port(kClear, logged<kClear, 2>, rk::none);
    bench.register_port(kSet, logged<kSet, 2>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x28, kCamera);
    rt::write32(c, 0x804D6F04, 0x80A30000);
    put(c, 0x803B8968, 0.0);
    put(c, 0x803B896C, 1.0);
    put(c, 0x803B8970, 0.25);
    rt::write32(c, kToggle + 4, 0x80A40000);
    rt::write32(c, kToggle + 8, 0x80A50000);
    // The two edges are not mirror images, so a mixed-up bound or sign changes the outcome. The
    // mid value lies halfway between them: (-0.15 + 0.175) / 2 = 0.0125. The up and down limits
    // are uneven for the same reason.
    rt::write32(c, kLo, bits(-0.15f));
    rt::write32(c, kHi, bits(0.175f));
    rt::write32(c, kMid, bits(0.0125f));
    rt::write32(c, kSpan, bits(0.83f));
    rt::write32(c, kGain, bits(1.7f));
    rt::write32(c, kTurn, bits(0.017453292f));
    rt::write32(c, kUp, bits(0.3f));
    rt::write32(c, kDown, bits(-0.35f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Expects exactly one x, y pair for each of the four controllers; a shorter list would be read
  // past its end. The records are 68 bytes apart.
  void pads(const std::vector<std::pair<f32, f32>>& xy) {
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(cpu(), kPads + 68 * p + 0x28, bits(xy[p].first));
      rt::write32(cpu(), kPads + 68 * p + 0x2C, bits(xy[p].second));
    }
  }
};

// The search stops at the first deflected controller, which is why one layout pushes controllers 0
// and 1 in opposite directions. The edge values use the same literals as the planted limits, so
// they are bit for bit equal to them, and the last layout stays just inside both.
TEST_P(SwingReaderLockstep, ControllerSearchRatesAndToggle) {
  using P = std::pair<f32, f32>;
  // A resting stick that is slightly off zero but within the dead zone on both axes.
  const P in{0.01f, -0.02f};
  const std::vector<std::vector<P>> cases = {
      {in, in, in, in},
      {{0.9f, 0.0f}, {-0.9f, 0.0f}, in, in},
      {in, {0.0f, 0.6f}, in, in},
      {in, in, {-0.7f, 0.0f}, in},
      {in, in, in, {0.0f, -1.0f}},
      {in, in, in, {0.4f, 0.95f}},
      {{-0.15f, 0.0f}, in, in, in},  // on lo: outside
      {{0.175f, 0.0f}, in, in, in},  // on hi: outside
      {{0.0f, -0.15f}, in, in, in},
      {{0.0f, 0.175f}, in, in, in},
      {{0.0125f, 0.9f}, in, in, in},  // x at mid, inside
      {{0.0125f, -0.9f}, in, in, in},
      {{kNaN, 0.0f}, in, in, in},
      {{0.0f, kNaN}, in, in, in},
      {{kInf, -kInf}, in, in, in},
      {{-1.0f, -1.0f}, in, in, in},
      {{1.0f, 1.0f}, in, in, in},
      {in, in, {1e30f, -1e-30f}, in},
      {{-0.1499999f, 0.1749999f}, in, in, in},
  };
  // The third value has only its top bit set, so a test of the low byte, or one for a positive
  // number, would treat it differently from a test for nonzero.
  for (const u32 toggle : {1u, 0u, 0x80000000u}) {
    rt::write32(cpu(), kToggle, toggle);
    for (const auto& k : cases) {
      pads(k);
      rt::write32(cpu(), kLog, 0);
      testing::expect_clean_check(
          bench, checked, fmt::format("toggle {} x0 {} y0 {} y1 {}", toggle, k[0].first, k[0].second, k[1].second),
          kSwing, {kGObj});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SwingReaderLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_figupon_swing_reader_lockstep_test
