// The hit clean-up run through the ported chain, no stand-in between them:
// the base unit's interrupt callback, the projectile's removal and the
// neutral special's clean-up, over charge counters whose signed and unsigned
// readings as a single differ against the full charge.
#include <gtest/gtest.h>

#include <limits>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_clean_up_chain {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80640000, kProjectile = 0x806A0000, kBall = 0x806B0000;
constexpr u32 kInterrupt = 0x80144F18, kRemoveProjectile = 0x801461A8, kHitCleanUp = 0x80146ED0;
constexpr u32 kDestroyProjectile = 0x802C49E0, kRemoveBall = 0x802C573C, kEffectsEnd = 0x8005B880;
constexpr u32 kColourEnd = 0x800BFFAC;

struct SaxilCleanUpChain : ft_state_test::FighterStateFixture {
  SaxilCleanUpChain() {
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxil");
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspeciallw");
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    plant_sites(kInterrupt, {kRemoveProjectile, kHitCleanUp});
    plant(kRemoveProjectile, {kDestroyProjectile});
    plant(kHitCleanUp, {kRemoveBall, kEffectsEnd, kColourEnd, kEffectsEnd});
  }
};

TEST_F(SaxilCleanUpChain, FullChargeSurvivesAHitAsASignedCount) {
  const struct {
    u32 charge;
    f32 full;
    bool kept;
  } cases[] = {
      {0x80000000u, -2147483648.0f, true},  // signed: -2^31 equals the full charge
      {0x80000000u, 2147483648.0f, false},  // an unsigned reading would keep it
      {0x8000003Fu, -2147483648.0f, true},  // rounds to -2^31 as a single
      {0xFFFFFFFFu, -1.0f, true},
      {0xFFFFFFFFu, 4294967296.0f, false},
      {4u, 4.0f, true},
      {3u, 4.0f, false},
      {4u, std::numeric_limits<f32>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x222C, kProjectile);
    f.set_u32(kFighter + 0x2230, kBall);
    f.set_u32(kFighter + 0x2238, 1);
    f.set_u32(kFighter + 0x2234, c.charge);
    f.set_f32(kAttrs, c.full);
    run(kInterrupt);
    EXPECT_EQ(word(0x222C), 0u);
    EXPECT_EQ(word(0x2230), 0u);
    EXPECT_EQ(word(0x2238), 0u);
    EXPECT_EQ(word(0x2234), c.kept ? c.charge : 0u) << std::hex << c.charge << " " << c.full;
    EXPECT_EQ(f.calls_to(kDestroyProjectile).size(), 1u);
    ASSERT_EQ(f.calls_to(kRemoveBall).size(), 1u);
    EXPECT_EQ(f.calls_to(kRemoveBall)[0].arg(3), kBall);
    EXPECT_EQ(f.calls_to(kColourEnd).size(), c.kept ? 0u : 1u) << std::hex << c.charge;
    EXPECT_EQ(f.calls_to(kEffectsEnd).size(), c.kept ? 1u : 2u) << std::hex << c.charge;
  }
}

}  // namespace
}  // namespace korv::game::ft_saxil_clean_up_chain
