// The crowd's reaction levels in lockstep with guest code written from their
// steps, in both floating-point modes: the launch thresholds, the side-bound
// test, the scale inside its open interval, the near-bounds reaction and the
// fall height levels, at their edges, with NaN, infinities, denormals and
// arguments that are not singles.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vs_flow_crowd_levels_lockstep();

namespace korv::game::vs_flow_crowd_levels_lockstep {
namespace {

constexpr u32 kSideBound = 0x80322258, kLevel = 0x80322298, kScale = 0x803222EC, kNearBounds = 0x803224DC,
              kFallHeight = 0x80322598, kReact = 0x8032201C;
constexpr u32 kCfgPtr = 0x804D6500, kCfg = 0x80A10000, kBounds = 0x8045887C;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN(), kInf = std::numeric_limits<f64>::infinity();

// Packs both arguments into the answer, so a wrong object or level changes r3: 0x2A with level 2
// gives 0x500 + 0x2A0 + 2 = 0x7A2.
void react(rt::Cpu& c) { c.regs.gpr[3] = 0x500 + c.regs.gpr[3] * 16 + c.regs.gpr[4]; }

struct Call {
  const char* what;
  u32 fn;
  f64 f1, f2;
};

struct Crowd {
  testing::LockstepBench b;
  Crowd() {
    b.load(guest_code_vs_flow_crowd_levels_lockstep());
    b.register_unit("vantor/sfx/crowdsfx_1");
    b.register_port(kReact, react, rt::return_kind::r3);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kCfgPtr, kCfg);
    const std::map<u32, f32> cfg = {{0x00, 10.0f}, {0x04, 20.0f}, {0x08, 30.0f}, {0x0C, 0.5f}, {0x10, 2.0f},
                                    {0x14, 1.1f},  {0x2C, 5.5f},  {0x30, 40.0f}, {0x34, 20.0f}, {0x38, 3.0f}};
    for (const auto& [off, v] : cfg) rt::write32(c, kCfg + off, std::bit_cast<u32>(v));
    rt::write32(c, kBounds, std::bit_cast<u32>(-100.0f));
    rt::write32(c, kBounds + 4, std::bit_cast<u32>(-150.0f));
    rt::write32(c, kBounds + 8, std::bit_cast<u32>(150.0f));
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x100 * r + 5;
    for (u32 r = 0; r < 32; ++r) c.regs.fpr[r] = {f64(r) - 7.5, f64(r)};
  }
};

std::vector<Call> calls() {
  std::vector<Call> out;
  // Not a single: rounded to one it becomes exactly 10.0, so a comparison that rounded first would
  // land on the other side of the threshold.
  const f64 just_below_ten = std::nextafter(10.0, 0.0);
  for (const f64 k : {9.99, just_below_ten, 10.0, 19.999999, 20.0, 29.9, 30.0, 1e30, -0.0, 1e-45, kNaN, kInf, -kInf,
                      10.000000000001})
    out.push_back({"level", kLevel, k, 0.0});
  // The edges are the bounds moved inwards by the margin at 0x2C: -150 + 5.5 = -144.5 and 150 -
  // 5.5 = 144.5.
  for (const f64 x : {-144.5, std::nextafter(-144.5, 0.0), -144.50001, 144.5, 144.49999, 144.50001, 0.0, kNaN,
                      -kInf, kInf, 1e-40})
    out.push_back({"side bound", kSideBound, x, 0.0});
  // The interval ends are the configured 0.5 and 2.0. Inside it, 3.4e38 times the factor 1.1 is
  // beyond the largest single, so that case overflows.
  for (const f64 b : {0.5, 0.5000001, 1.0, 1.9999999, 2.0, kNaN, -kInf}) {
    for (const f64 a : {3.0, -7.25, 3.4e38, 1e-40, kNaN, 1.00000000001}) out.push_back({"scale", kScale, a, b});
  }
  // Each position meets a value below the first threshold, one for each of levels 1 to 3, and NaN.
  for (const f64 x : {-145.0, -144.5, 0.0, 144.5, 200.0, kNaN}) {
    for (const f64 k : {5.0, 10.0, 25.0, 35.0, kNaN}) out.push_back({"near bounds", kNearBounds, x, k});
  }
  // With the bottom at -100, the offsets 40, 20 and 3 give sums of -60, -80 and -97; the inputs
  // lie on and beside them.
  for (const f64 y : {-100.0, -99.99, -97.0, -96.99, -80.0, -79.99, -60.0, -59.99, 0.0, 1e30, -1e30, kNaN, kInf,
                      -kInf, -99.9999999999})
    out.push_back({"fall height", kFallHeight, y, 0.0});
  return out;
}

TEST(VsFlowCrowdLevelsLockstep, LevelsInBothModes) {
  const std::vector<Call> all = calls();
  both_fp_modes::for_cases_in_both_fp_modes(all, [](const Call& k) {
    SCOPED_TRACE(fmt::format("f1 {} f2 {}", k.f1, k.f2));
    Crowd t;
    rt::Cpu& c = t.b.cpu();
    c.regs.gpr[3] = 0x2A;
    c.regs.fpr[1] = {k.f1, 4.0};
    c.regs.fpr[2] = {k.f2, 5.0};
    c.regs.cr = 0x88000000;
    const testing::CheckResult r = t.b.check(k.fn);
    // An empty mismatch list would also result if nothing had been compared, so exactly one check
    // is required.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  });
}

}  // namespace
}  // namespace korv::game::vs_flow_crowd_levels_lockstep
