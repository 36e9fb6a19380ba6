// The release of a thrown fighter, the grab breaks and the common hit on
// oneself in lockstep against guest code written from their steps, in both
// floating-point modes: the roles by the hold variant, the damage credit's
// truncation, the bound joint's detach and placement with and without the
// offsets, the joint-translate step's flags and asserts, and the breaks'
// argument order by the holder flag.
#include "ft_grab_lockstep_bench.h"

#include <fmt/format.h>

#include "testing/fatal_text.h"

namespace korv::game::grab_lockstep {
namespace {

using ThrowRelease = GrabLockstep;

constexpr u32 ftCo_800DDDE4 = 0x800DDDE4, ftCo_800DE2A8 = 0x800DE2A8, ftCo_800DE2CC = 0x800DE2CC,
              ftCo_800DE2F0 = 0x800DE2F0;

struct Release {
  const char* what;
  u8 variant_a, bound_h;
  u32 hurt, no_credit;
  f32 damage;
  u32 root_flags, part_flags;
};

void set_release(Bench& b, const Release& k) {
  b.u8_at(kA + 0x221B, u8(0xFE | k.variant_a));
  b.u8_at(kB + 0x221B, 0x03);
  // H is the victim unless A holds the variant; bind whichever it is
  b.u8_at(kB + 0x2226, k.variant_a ? 0x00 : k.bound_h);
  b.u8_at(kA + 0x2226, k.variant_a ? k.bound_h : 0x00);
  b.u32_at(kB + 0x1988, k.hurt);
  b.answer(kNoCredit, k.no_credit);
  b.set(kA + 0xE00, k.damage);
  for (const u32 root : {joint(20), joint(21)}) b.u32_at(root + 0x14, k.root_flags);
  for (const u32 part : {joint(0), joint(10)}) b.u32_at(part + 0x14, k.part_flags);
}

TEST_P(ThrowRelease, ReleaseRolesCreditAndPlacement) {
  const Release cases[] = {
      {"victim held, unbound", 0, 0x00, 0, 0, 7.9f, 0, 0},
      {"victim bound", 0, 0x20, 2, 0, 7.9f, 0, 0},
      {"victim bound, other bits", 0, 0xFF, 0, 1, 12.0f, 0x40, 0x00800040},
      {"holder variant, bound", 1, 0x20, 1, 0, -0.5f, 0x02000000, 0x40},
      {"holder variant, unbound", 1, 0xDF, 0, 0, 3.0e9f, 0, 0},
      {"NaN damage", 0, 0x20, 0, 0, kNaN, 0x00800000, 0x02000040},
      {"huge negative damage", 0, 0x20, 0, 1, -3.0e9f, 0x40, 0},
  };
  for (const Release& k : cases) {
    for (const u32 fn : {ftCo_800DE2A8, ftCo_800DE2CC}) {
      const std::string what = fmt::format("{} via {:#x}", k.what, fn);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      set_release(b, k);
      b.check(what, fn, kGA, kGB);
    }
    // and with a flag other than 0 or 1
    Bench b(GetParam());
    set_release(b, k);
    b.check(k.what, ftCo_800DDDE4, kGA, kGB, 0x100);
  }
}

TEST_P(ThrowRelease, AMissingPartJointStopsThroughTheAssert) {
  Bench b(GetParam());
  set_release(b, {"", 0, 0x20, 0, 0, 7.9f, 0, 0});
  b.u32_at(kPartsB + 16 * 3, 0);
  b.cpu().regs.gpr[3] = kGA;
  b.cpu().regs.gpr[4] = kGB;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.bench.check(ftCo_800DE2A8); }).find("assertion") != std::string::npos,
            true);
  EXPECT_EQ(rt::read32(b.cpu(), testing::kDamageCallLog + 4 +
                                    testing::kDamageCallEntry * (rt::read32(b.cpu(), testing::kDamageCallLog) - 1)),
            0x80388220u);
}

TEST_P(ThrowRelease, GrabBreaksByTheHolderFlag) {
  for (const u32 partner : {0u, kGB})
    for (const u8 holds : {u8(0x04), u8(0xFB), u8(0xFF)}) {
      const std::string what = fmt::format("partner {:#x} holder byte {:#x}", partner, holds);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.u32_at(kA + 0x1A58, partner);
      b.u8_at(kA + 0x221B, holds);
      for (const u32 fn : {0x800DD100u, 0x800DD168u, 0x800DD684u}) b.check(what, fn);
    }
}

TEST_P(ThrowRelease, CommonHitOnOneself) {
  for (const f32 facing : {1.0f, -1.0f, kNaN}) {
    const std::string what = fmt::format("facing {}", facing);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.set(kA + 0x2C, facing);
    b.set(kA + 0x198, 0.6f);
    b.check(what, ftCo_800DE2F0);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ThrowRelease, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::grab_lockstep
