// The boss library's approach of a target point in lockstep against guest
// code written from its steps, in both floating-point modes: on the target,
// just inside and exactly at the snap radius, far off, NaN and infinite
// components, and the z velocity left alone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_boss_library_approach();

namespace korv::game::boss_library_approach_lockstep_test {
namespace boss_library_approach_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kApproach = 0x8015BE40, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kTarget = 0x80A20000, kDistance = 0x80A20100;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// a - b component by component, with single subtractions.
void diff(rt::Cpu& c) {
  // The call is logged before anything is stored, while the registers still hold what the caller
  // passed.
  si::logged<kDiff, 3, 0>(c);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 i = 0; i < 12; i += 4)
    si::put_single(c, out + i, f32(ppc::fsubs(si::single_at(c, a + i), si::single_at(c, b + i))));
}
// The vector divided in place by its length; a zero vector stays.
void normalize(rt::Cpu& c) {
  si::logged<kNormalize, 1, 0>(c);
  const u32 v = c.regs.gpr[3];
  f64 sum = 0;
  // Each product and each partial sum is rounded to single, so the order x, y, z can affect the
  // last bits.
  for (u32 i = 0; i < 12; i += 4) sum = ppc::fadds(sum, ppc::fmuls(si::single_at(c, v + i), si::single_at(c, v + i)));
  const f64 length = ppc::to_single(std::sqrt(sum));
  // A NaN length also counts as non-zero, so NaN spreads to all three components; only a length of
  // 0 skips the division.
  if (length != 0)
    for (u32 i = 0; i < 12; i += 4) si::put_single(c, v + i, f32(ppc::fdivs(si::single_at(c, v + i), length)));
  c.regs.fpr[1] = {length, length};
}

struct ApproachLockstep : ::testing::Test {
  ApproachLockstep() {
    bench.load(guest_code_boss_library_approach());
    bench.register_unit("vantor/ft/ftbosslib");
    bench.register_port(kDiff, diff, rt::return_kind::none);
    bench.register_port(kNormalize, normalize, rt::return_kind::f1);
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(ApproachLockstep, SnapsInsideTheRadiusAndCoversAShareOutside) {
  struct Case {
    const char* what;
    f32 px, py, pz, tx, ty, tz, radius, factor;
  };
  // The 3-4-5 triangle gives a distance of exactly 5, and 5.0000005 is the next float above it, so
  // those two cases pin the comparison at its edge. The z case is about 40 away while x and y
  // differ by just 0.5 each.
  const Case cases[] = {
      {"on the target", 10, 20, 0, 10, 20, 0, 1.0f, 0.25f},
      {"on the target with no radius", 10, 20, 0, 10, 20, 0, 0.0f, 0.25f},
      {"exactly at the radius", 0, 0, 0, 3, 4, 0, 5.0f, 0.5f},
      {"just inside", 0, 0, 0, 3, 4, 0, 5.0000005f, 0.5f},
      {"far off", -33.3f, 71.1f, 0, 120.7f, -5.9f, 0, 2.5f, 0.1f},
      {"z counts in the distance", 1, 2, 40, 1.5f, 2.5f, 0, 3.0f, 0.3f},
      {"odd lengths", 0.1f, 0.2f, 0, 1e-3f, 7.77f, 0, 0.01f, 0.9f},
      {"a NaN component", kNaN, 0, 0, 1, 1, 0, 1.0f, 0.5f},
      {"an infinite target", 0, 0, 0, kInf, 1, 0, 1.0f, 0.5f},
      {"a NaN radius", 0, 0, 0, 6, 8, 0, kNaN, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const f32 p[3] = {k.px, k.py, k.pz}, t[3] = {k.tx, k.ty, k.tz};
    for (u32 i = 0; i < 3; ++i) {
      si::put_single(c, kFighter + 0xB0 + 4 * i, p[i]);
      si::put_single(c, kTarget + 4 * i, t[i]);
      // All three velocities start at -7.5, so it shows which components were written.
      si::put_single(c, kFighter + 0x80 + 4 * i, -7.5f);
    }
    si::put_single(c, kDistance, 99.0f);
    rt::write32(c, si::kLog, 0);
    c.regs.fpr[1] = {k.radius, k.radius};
    c.regs.fpr[2] = {k.factor, k.factor};
    // Each register from r14 to r31 gets its own pattern, such as 0x0E0E0E0E in r14, and f30 and
    // f31 differ in their halves, so a mixed-up save can be told.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.fpr[30] = {-30.5, 30.25};
    c.regs.fpr[31] = {-31.5, 31.25};
    // Exception bits in fpscr are sticky, and the NaN cases could otherwise pass theirs on.
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, k.what, kApproach, {kGObj, kTarget, kDistance});
  });
}

}  // namespace
}  // namespace boss_library_approach_lockstep_test
}  // namespace korv::game::boss_library_approach_lockstep_test
