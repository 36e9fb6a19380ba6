// The fog range from the camera in lockstep against guest code written from
// its steps, in both floating-point modes: front and side points, the blend
// by the viewing direction, the square roots, the lower limits and the gap.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the fog range function on a fresh bench for every combination of constant set,
// floating-point mode and case, and expects no mismatch from the lockstep check. The cases are
// plain data: the loop body writes each one into guest memory as constants, vectors, a state byte
// and a pointer chain, then starts the function with the camera in r3. The guest code comes from
// the three functions declared here and must be loaded before the check. The floating-point mode
// is shared state outside the bench, so the test sets it before each batch and puts it back at the
// end.
const korv::testing::GuestCode& guest_code_sub36c_fog_range();
const korv::testing::GuestCode& guest_code_sub36c_fog_callees();
const korv::testing::GuestCode& guest_code_sub36c_vec_add();

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 kFogRange = 0x801C4FAC;
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kDirection = 0x80410000;
constexpr u32 kEye = 0x8041000C;
constexpr u32 kLog = 0x80420000;
constexpr u32 kFogGObj = 0x80430000;
constexpr u32 kFog = 0x80430100;
constexpr u32 kCamera = 0x80438000;

using Vec = std::array<f32, 3>;

struct Constants {
  f32 k0, k1, k2, k3;
};

struct Case {
  const char* name;
  Vec direction, eye;
  std::array<Vec, 6> points;
  // Bit 0x10 is the one the "flag clear" case removes, so by default a case has it set.
  u8 state_bits = 0x10;
  bool fog_gobj = true, fog = true;
};

void write_vec(rt::Cpu& cpu, u32 at, const Vec& v) {
  for (u32 k = 0; k < 3; ++k) rt::write32(cpu, at + 4 * k, std::bit_cast<u32>(v[k]));
}

TEST(Sub36cFogRangeLockstep, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The third and fourth points reappear as eye positions in "eye at the near point" and "far
  // closer than near". Change them here and those two cases lose their zero distance unless their
  // eyes change too.
  const std::array<Vec, 6> points = {Vec{10.0f, 20.0f, 300.0f},  Vec{-15.0f, 5.0f, -900.0f},
                                     Vec{-400.0f, 7.5f, 33.0f},  Vec{-1200.0f, -3.0f, 1.0f},
                                     Vec{450.25f, 1.0f, -20.0f}, Vec{1500.0f, 60.0f, -2.0f}};
  // Some values are picked for their squares in single precision: 1e-30 squared underflows to
  // zero, 1e-20 squared is denormal, and 3e19 squared, 9e38, is above the largest finite value of
  // about 3.4e38.
  std::vector<Case> cases = {
      {"looks along the depth axis", {0.0f, -0.1f, -1.0f}, {0.0f, 40.0f, 800.0f}, points},
      {"looks toward smaller x", {-0.6f, 0.0f, -0.8f}, {-30.0f, 12.0f, 650.0f}, points},
      {"looks toward larger x", {0.70710677f, 0.1f, -0.70710677f}, {90.0f, -5.0f, 500.0f}, points},
      {"z at the threshold: side points unscaled", {-0.3f, 0.2f, 0.0f}, {1.0f, 2.0f, 3.0f}, points},
      {"z above the threshold", {0.8f, 0.0f, 0.6f}, {5.0f, 5.0f, 5.0f}, points},
      {"tiny direction: no root, huge weight", {-1e-20f, 0.0f, -1e-20f}, {0.0f, 0.0f, 100.0f}, points},
      {"zero x and tiny z", {0.0f, 0.0f, -1e-30f}, {0.0f, 0.0f, 100.0f}, points},
      {"NaN direction x", {nan, 0.0f, -1.0f}, {0.0f, 0.0f, 100.0f}, points},
      {"NaN direction z", {0.5f, 0.0f, nan}, {0.0f, 0.0f, 100.0f}, points},
      {"eye at the near point", {0.0f, 0.0f, 1.0f}, {-400.0f, 7.5f, 33.0f}, points},
      {"far closer than near", {0.0f, 0.0f, 1.0f}, {-1200.0f, -3.0f, 1.0f}, points},
      {"infinite eye", {0.0f, 0.0f, -1.0f}, {inf, 0.0f, 0.0f}, points},
      {"NaN eye", {0.0f, 0.0f, -1.0f}, {0.0f, nan, 0.0f}, points},
      {"huge distances", {0.3f, 0.0f, -0.4f}, {3e19f, -2e19f, 1e19f}, points},
  };
  // The three variants copy entries by index, so reordering the table changes what they are based
  // on.
  Case off = cases[0];
  off.name = "flag clear";
  // 0xEF is every bit except 0x10, so code that tested a neighbouring bit would behave differently
  // here.
  off.state_bits = 0xEF;
  cases.push_back(off);
  Case no_gobj = cases[1];
  no_gobj.name = "no fog entity";
  no_gobj.fog_gobj = false;
  cases.push_back(no_gobj);
  Case no_fog = cases[2];
  no_fog.name = "no fog object";
  no_fog.fog = false;
  cases.push_back(no_fog);

  const std::vector<Constants> constants = {{0.0f, 1.0f, 400.0f, 100.0f}, {1e-3f, 2.5f, 50.0f, 700.0f}};
  for (const Constants& k : constants) {
    for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
      ppc::set_fp_mode(mode);
      for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} / K0 {} K3 {} / mode {}", c.name, k.k0, k.k3, int(mode)));
        game::testing::LockstepBench b;
        b.load(guest_code_sub36c_fog_range());
        b.load(guest_code_sub36c_fog_callees());
        b.load(guest_code_sub36c_vec_add());
        b.register_unit("vantor/gr/ground");
        rt::Cpu& cpu = b.cpu();
        rt::write32(cpu, 0x804DACA4, std::bit_cast<u32>(k.k0));
        rt::write32(cpu, 0x804DACC4, std::bit_cast<u32>(k.k1));
        rt::write32(cpu, 0x804DAD08, std::bit_cast<u32>(k.k2));
        rt::write32(cpu, 0x804DAD68, std::bit_cast<u32>(k.k3));
        // These two are doubles and fill 0x804DAD58 to 0x804DAD67, right up to the
        // single-precision k3 at 0x804DAD68.
        rt::write64(cpu, 0x804DAD58, std::bit_cast<u64>(0.5));
        rt::write64(cpu, 0x804DAD60, std::bit_cast<u64>(3.0));
        rt::write32(cpu, kLog, kLog + 0x10);
        write_vec(cpu, kDirection, c.direction);
        write_vec(cpu, kEye, c.eye);
        rt::write8(cpu, kStageInfo + 0x8C, c.state_bits);
        for (u32 i = 0; i < 6; ++i) write_vec(cpu, kStageInfo + 0x130 + 12 * i, c.points[i]);
        rt::write32(cpu, kStageInfo + 0x12C, c.fog_gobj ? kFogGObj : 0);
        rt::write32(cpu, kFogGObj + 0x28, c.fog ? kFog : 0);
        // A known pattern in both words makes a stored result distinguishable from a word left
        // alone.
        rt::write32(cpu, kFog + 0x10, 0xDEADBEEF);
        rt::write32(cpu, kFog + 0x14, 0xDEADBEEF);
        cpu.regs.gpr[3] = kCamera;
        // r30, r31, f30 and f31 belong to the caller under the PowerPC calling convention.
        // Recognisable values, such as 0x1000 * 30 = 0x1E000 in r30 and 31.25 in f31, let the
        // checks below see whether they were restored.
        for (u32 r = 30; r < 32; ++r) {
          cpu.regs.gpr[r] = 0x1000 * r;
          cpu.regs.fpr[r] = {f64(r) + 0.25, f64(r) + 0.5};
        }
        const auto r = b.check(kFogRange);
        // An empty mismatch list would also come from a run that compared nothing, so some checks
        // must have happened.
        EXPECT_GT(r.checks, 0u);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
        EXPECT_EQ(cpu.regs.gpr[30], 0x1E000u);
        EXPECT_EQ(cpu.regs.fpr[31].ps0, 31.25);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub36c_tests
