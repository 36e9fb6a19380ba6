// The camera's interest and eye glides in lockstep with guest code written
// from their steps, in both floating-point modes, over bounds, zoom factors
// and rates that take every branch of their clamps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

// Runs two guest camera routines on a lockstep bench and expects no mismatch, in each of two
// floating-point modes. Every pairing of routine and case gets a new bench; the scene is written
// to its memory, the bounds and transform addresses go in r3 and r4 and the rate in f1, and then
// the check runs. No expected numbers are written down, since agreement is the measure. The
// floating-point mode is shared state, so the test sets it before the first bench and puts console
// semantics back at the end.
const korv::testing::GuestCode& guest_code_sub37_framing_steps();
const korv::testing::GuestCode& guest_code_sub37_literals();

namespace korv::game::sub37_tests {
namespace {

constexpr u32 kInterestGlide = 0x80029AAC;
constexpr u32 kEyeGlide = 0x80029C88;
constexpr u32 kTuning = 0x803BCCA0;
constexpr u32 kZoomFactor = 0x80452C68 + 0x2BC;
constexpr u32 kBounds = 0x80500000;
constexpr u32 kTransform = 0x80452C68 + 0x14;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The four edges are stored in this order from kBounds on, with valid at +0x10. The cases fill the
// struct by position, so the order must not change.
struct Bounds {
  f32 x_min, y_min, x_max, y_max;
  u32 valid;
};

struct GlideCase {
  const char* what;
  Bounds bounds;
  f32 zoom;
  f32 rate;
};

void put_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

void set_scene(rt::Cpu& cpu, const Bounds& b, f32 zoom) {
  // K2C, K30, K34, K38, K3C: unusual values so that a folded constant shows.
  put_f32(cpu, kTuning + 0x2C, 0.0313f);
  put_f32(cpu, kTuning + 0x30, 0.1717f);
  put_f32(cpu, kTuning + 0x34, 41.3f);
  put_f32(cpu, kTuning + 0x38, 123.7f);
  put_f32(cpu, kTuning + 0x3C, 0.0937f);
  put_f32(cpu, kZoomFactor, zoom);
  put_f32(cpu, kBounds + 0x00, b.x_min);
  put_f32(cpu, kBounds + 0x04, b.y_min);
  put_f32(cpu, kBounds + 0x08, b.x_max);
  put_f32(cpu, kBounds + 0x0C, b.y_max);
  rt::write32(cpu, kBounds + 0x10, b.valid);
  rt::write32(cpu, kBounds + 0x14, 0x5A5A5A5A);
  // Fourteen floats fill the 0x38 bytes of the transform. All differ, so a mixed-up component
  // cannot go unnoticed.
  const f32 transform[14] = {1.3f,  -7.9f, 3.3f,   61.1f, 22.7f, -5.5f, 0.7f,
                             13.9f, 44.4f, -801.1f, 9.3f,  -2.1f, 38.0f, 41.7f};
  for (u32 i = 0; i < 14; ++i) put_f32(cpu, kTransform + 4 * i, transform[i]);
}

// The sizes are chosen around the 41.3 and 123.7 that set_scene plants: the wide rectangle spans
// 110.8, the tall one 104.2, the small one 6 and the large one 600. Changing those tuning values
// can move a case to another branch.
const GlideCase kCases[] = {
    {"no bounds: the size is 99999", {0, 0, 0, 0, 0}, 1.0f, 1.0f},
    {"wide rectangle between the size limits", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 1.0f, 1.0f},
    {"tall rectangle between the size limits", {-10.0f, -33.3f, 20.0f, 70.9f, 1}, 1.3f, 0.77f},
    {"small rectangle", {0.0f, 0.0f, 5.0f, 6.0f, 1}, 0.8f, 1.0f},
    {"large rectangle", {-300.0f, 0.0f, 300.0f, 10.0f, 1}, 2.5f, 1.0f},
    {"NaN size takes the blend", {kNaN, 0.0f, 1.0f, 1.0f, 1}, 1.0f, 1.0f},
    {"zoom factor 0: V = 1000 and the weight clamps to 1", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 0.0f, 1.0f},
    {"negative zoom factor", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, -2.0f, 0.3f},
    {"zoom factor at its limit", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, std::bit_cast<f32>(0x38D1B717u), 0.01f},
    {"a large rate", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 1.0f, 1e6f},
    {"a rate of 0: the weight's lower limit", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 1.0f, 0.0f},
    {"a negative rate", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 1.0f, -4.0f},
    {"a NaN rate", {-50.1f, 3.0f, 60.7f, 40.0f, 1}, 1.0f, kNaN},
    {"rate making the eye factor exactly 1", {0, 0, 0, 0, 1}, 1.0f, 1.0f / 0.0937f},
    {"a huge rate on the eye", {0, 0, 0, 0, 1}, 1.0f, 3e38f},
};

class Sub37FramingSteps : public ::testing::TestWithParam<u32> {};

TEST_P(Sub37FramingSteps, GlidesMatchTheGuestCode) {
  ppc::set_fp_mode(u8(GetParam()));
  for (u32 function : {kInterestGlide, kEyeGlide}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", function, c.what));
      // A new bench for each case keeps registers and memory from one run out of the next.
      testing::LockstepBench bench;
      bench.load(guest_code_sub37_framing_steps());
      bench.load(guest_code_sub37_literals());
      bench.register_unit("vantor/cm/camera");
      set_scene(bench.cpu(), c.bounds, c.zoom);
      bench.cpu().regs.gpr[3] = kBounds;
      bench.cpu().regs.gpr[4] = kTransform;
      // The rate goes in both halves of the register; widening it from f32 to f64 is exact, NaN
      // aside.
      bench.cpu().regs.fpr[1].ps0 = f64(c.rate);
      bench.cpu().regs.fpr[1].ps1 = f64(c.rate);
      const auto result = bench.check(function);
      // Without this, a run that compared nothing would pass with an empty list of mismatches.
      EXPECT_EQ(result.checks, 1u);
      EXPECT_EQ(result.uninitialized, 0u);
      EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
    }
  }
  // The checks above do not stop the test when they fail, so the mode is put back after a mismatch
  // too.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Sub37FramingSteps,
                         ::testing::Values(u32(ppc::kConsoleSemantics), u32(ppc::kHostSemantics)));

}  // namespace
}  // namespace korv::game::sub37_tests
