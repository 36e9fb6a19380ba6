// The tesselk projectile's contact heading in lockstep against guest code
// written from its steps, in both floating-point modes: the surface normal
// over each set of contact flags (with sums whose order shows) and the
// heading wrap at the singles either side of pi; the heading turn over
// differences that wrap, the two factors either side of a right angle, the
// zero and not-a-number differences, and flags 0.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_tesselk_heading();

namespace korv::game::item_tesselk_heading_lockstep_test {
namespace item_tesselk_heading_lockstep_test {
namespace {

constexpr u32 kNormal = 0x802D61C8, kTurn = 0x802D6310;
constexpr u32 kNormalize = 0x8000D2EC, kAngle = 0x8000D620, kAtan2 = 0x80022C30;
constexpr u32 kConstants = 0x80B50000, kAngleAnswer = 0x80B50100;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kPiAbove = 3.1415927f;  // the single nearest to pi lies above it

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The arc tangent answers its first argument, so that each case sets the
// difference of the two angles exactly.
void atan2_stand_in(rt::Cpu& c) {
  const double y = double(f32(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {y, y};
  c.regs.fpr[2] = {-5.0, -5.0};
}
// Halves the vector (so that what was summed shows) and leaves cr0 marked.
void normalize_stand_in(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  for (u32 k = 0; k < 3; ++k) rt::write32(c, v + 4 * k, bits(std::bit_cast<f32>(rt::read32(c, v + 4 * k)) * 0.5f));
  // The mask keeps the other seven condition fields, and 0x2 in the top digit sets only the equal
  // bit of cr0. A caller that relied on an earlier comparison surviving in cr0 would branch on
  // this instead.
  c.regs.cr = (c.regs.cr & 0x0FFFFFFF) | 0x20000000;
  c.regs.fpr[1] = {1.0, 1.0};
}
// The answer lies in guest memory at kAngleAnswer, so a test chooses it per case with a plain
// write before the check.
void angle_stand_in(rt::Cpu& c) {
  const double g = double(std::bit_cast<f32>(rt::read32(c, kAngleAnswer)));
  c.regs.fpr[1] = {g, g};
}

struct TesselkHeadingLockstep : ::testing::TestWithParam<u8> {
  TesselkHeadingLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tesselk_heading());
    bench.register_unit("vantor/it/kinds/ittesselk");
    bench.register_port(kNormalize, normalize_stand_in, rt::return_kind::f1);
    bench.register_port(kAngle, angle_stand_in, rt::return_kind::f1);
    bench.register_port(kAtan2, atan2_stand_in, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    // The constant table mixes widths: doubles sit at 0, 8, 16 and 32, singles at 24, 28 and 40.
    // The bounds for pi are doubles, so a single heading is compared with a finer value than it
    // can hold itself.
    rt::write64(c, kConstants + 0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kConstants + 8, std::bit_cast<u64>(6.283185307179586));
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(-3.141592653589793));
    rt::write32(c, kConstants + 24, bits(0.0f));
    rt::write32(c, kConstants + 28, bits(0.02f));
    rt::write64(c, kConstants + 32, std::bit_cast<u64>(2.0));
    rt::write32(c, kConstants + 40, bits(0.5f));
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  f32 heading() { return std::bit_cast<f32>(rt::read32(bench.cpu(), kItem + 0xE4C)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(TesselkHeadingLockstep, NormalSumsTheFlaggedContactsInTheirOrder) {
  // x normals whose sum depends on the order: 1, 2, 8, 4 gives 1.0.
  set_f32(kItem + 0x4CC, 1e8f);
  set_f32(kItem + 0x508, 1.0f);
  set_f32(kItem + 0x4E0, -1e8f);
  set_f32(kItem + 0x4F4, 1.0f);
  set_f32(kItem + 0x4D0, 0.25f);
  set_f32(kItem + 0x50C, -3.5f);
  // This is below the smallest normal single. Flag 0x8 alone makes it the whole sum, so the case
  // shows how each floating-point mode treats denormals.
  set_f32(kItem + 0x4E4, 1e-40f);
  set_f32(kItem + 0x4F8, 7.0f);
  set_f32(kItem + 0xE4C, 0.5f);
  // 0x10 and 0xFFFFFFF0 have the low four bits clear and so select no contact; 0xFFFFFFFF selects
  // all four and, being last, leaves the values read after the loop.
  for (const u32 flags : {0u, 1u, 2u, 4u, 8u, 3u, 0xCu, 0xFu, 0x10u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    // The third component is refilled on each pass, because the code zeroes it and a leftover zero
    // would hide a missing write.
    set_f32(kItem + 0xE3C, 9.0f);
    testing::expect_clean_check(bench, checked, fmt::format("flags {:#x}", flags), kNormal, {kGObj, flags});
  }
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(bench.cpu(), kItem + 0xE34)), 0.5f);
  EXPECT_EQ(rt::read32(bench.cpu(), kItem + 0xE3C), 0u);
}

TEST_P(TesselkHeadingLockstep, NormalWrapsTheHeadingFirst) {
  // kPiAbove and 3.1415925f are neighbouring singles on either side of pi: the first has to wrap,
  // the second stays. 20 and 100 lie more than one turn out, and NaN fails every ordered
  // comparison.
  for (const f32 h : {0.0f, -0.0f, kPiAbove, -kPiAbove, 3.1415925f, 20.0f, -20.0f, 100.0f, kNaN}) {
    set_f32(kItem + 0xE4C, h);
    testing::expect_clean_check(bench, checked, fmt::format("heading {}", h), kNormal, {kGObj, 1});
    if (h == kPiAbove) {
      EXPECT_EQ(heading(), -3.141592502593994f);
    }
  }
}

TEST_P(TesselkHeadingLockstep, TurnOverDifferencesFactorsAndWraps) {
  struct Case {
    f32 a0, a1, h, g;
  };
  // The cases include angles 5 and 7 apart, beyond pi, and 40 apart, several turns. 1.5707964f and
  // 1.5707962f lie just above and just below a right angle, where the factor changes.
  for (const Case k :
       {Case{0.25f, 0.25f, 1.0f, 2.0f}, Case{0.0f, -0.0f, kPiAbove, 2.0f}, Case{0.0f, 1.0f, 0.5f, 0.75f},
        Case{0.0f, 1.5707964f, 0.5f, 0.75f}, Case{0.0f, 1.5707962f, 0.5f, 0.75f}, Case{0.0f, -1.5707964f, 0.5f, 0.75f},
        Case{1.0f, -1.0f, -3.0f, 1.25f}, Case{0.0f, 5.0f, 3.0f, 1.0f}, Case{0.0f, -7.0f, -3.0f, 1.0f},
        Case{0.0f, kPiAbove, 0.0f, 3.0f}, Case{kPiAbove, -kPiAbove, 0.0f, 3.0f}, Case{-20.0f, 20.0f, 10.0f, -0.5f},
        Case{0.0f, 1.0f, -10.0f, 1e-30f}, Case{0.0f, 0.1f, 0.0f, kNaN}, Case{0.0f, kNaN, 0.0f, 1.0f},
        Case{kNaN, 0.0f, 0.0f, 1.0f}, Case{0.0f, 1.0f, kNaN, 1.0f}}) {
    const std::string what = fmt::format("a0 {} a1 {} heading {} g {}", k.a0, k.a1, k.h, k.g);
    set_f32(kItem + 0xE34, k.a0);
    set_f32(kItem + 0xE38, 0.125f);
    set_f32(kItem + 0xE40, k.a1);
    set_f32(kItem + 0xE44, -0.5f);
    set_f32(kItem + 0xE4C, k.h);
    set_f32(kAngleAnswer, k.g);
    testing::expect_clean_check(bench, checked, what, kTurn, {kGObj, 0x8});
  }
}

TEST_P(TesselkHeadingLockstep, TurnFactorsAndTheWrapGiveTheExpectedHeadings) {
  struct Case {
    f32 a1, h, g, expected;
  };
  // The long literal is 0.02f widened to double. The small step is about 0.00637 for a difference
  // of 1.0; the large one is about 0.25, since a right angle is half of pi and the factor is 0.5.
  const f32 small = f32(0.019999999552965164 * (1.0 / 3.141592653589793));
  const f32 large = f32(0.5 * (1.5707963705062866 / 3.141592653589793));
  // The first case has no difference between the angles, yet its heading still wraps: kPiAbove
  // less a full turn rounds to -3.1415925.
  for (const Case k : {Case{0.0f, kPiAbove, 1.0f, -3.141592502593994f}, Case{1.0f, 1.0f, 1.0f, 1.0f - small},
                       Case{1.5707964f, 1.0f, 1.0f, 1.0f - large}}) {
    set_f32(kItem + 0xE34, 0.0f);
    set_f32(kItem + 0xE40, k.a1);
    set_f32(kItem + 0xE4C, k.h);
    set_f32(kAngleAnswer, k.g);
    testing::expect_clean_check(bench, checked, fmt::format("a1 {}", k.a1), kTurn, {kGObj, 1});
    EXPECT_EQ(heading(), k.expected) << k.a1;
  }
}

TEST_P(TesselkHeadingLockstep, TurnWithoutFlagsReadsAndWritesNothing) {
  set_f32(kItem + 0xE4C, 100.0f);
  // A null object is acceptable only because the flags are tested before the pointer is followed.
  // The heading of 100.0 lies far outside the range, so staying at 100.0 shows that the wrap is
  // skipped too.
  for (const u32 gobj : {kGObj, 0u}) {
    testing::expect_clean_check(bench, checked, fmt::format("gobj {:#x}", gobj), kTurn, {gobj, 0});
  }
  EXPECT_EQ(heading(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TesselkHeadingLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_tesselk_heading_lockstep_test
}  // namespace korv::game::item_tesselk_heading_lockstep_test
