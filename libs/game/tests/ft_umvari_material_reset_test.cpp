// Umvari's two small kind routines its specials call: the material frames of
// both part lists set back to 0.0 (the lists' words handed on at two sites,
// and once with the frame setter ported), and the release callback's two
// clean-ups in their order.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_material_reset_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kZeroFrames = 0x8012B918, kSetFrame = 0x8012B804, kRelease = 0x8012BA8C;
constexpr u32 kEggCleanUp = 0x8012E270, kTongueCleanUp = 0x8012DF18;
constexpr u32 kReqAnim = 0x80362E98, kMObjAnim = 0x803630FC;
constexpr u32 kListA = 0x80650000, kListB = 0x80651000, kDObjs = 0x80652000;

struct UmvariMaterialReset : ft_state_test::FighterStateFixture {
  UmvariMaterialReset() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvari");
    f.set_u32(kFighter + 0x5B8, kListA);
    f.set_u32(kFighter + 0x5BC, kListB);
  }
};

TEST_F(UmvariMaterialReset, BothListsGoBackToFrameZero) {
  plant(kZeroFrames, {kSetFrame, kSetFrame});
  f.cpu().regs.fpr[1] = {7.0, 7.0};
  run(kZeroFrames);
  const auto sets = f.calls_to(kSetFrame);
  ASSERT_EQ(sets.size(), 2u);
  const u32 lists[] = {kListA, kListB};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sets[i].arg(3), kFighter);
    EXPECT_EQ(sets[i].arg(4), lists[i]);
    EXPECT_EQ(bits(f32(sets[i].farg(1))), 0u);
    EXPECT_EQ(sets[i].lr, site(kZeroFrames, i));
  }
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(UmvariMaterialReset, WithTheFrameSetterPorted) {
  plant_sites(kZeroFrames, {kSetFrame, kSetFrame});
  plant(kSetFrame, {kReqAnim, kMObjAnim});
  // List A names two materials, list B none; the second entry's object has
  // no material object.
  f.set_u32(kFighter + 0x5F0, kDObjs);
  const u32 info = 0x80653000;
  f.set_u32(kListA + 4, info);
  f.set_u32(info + 8, 2);
  f.set_u32(info + 0xC, info + 0x40);
  f.set_u8(info + 0x40, 0x80);
  f.set_u8(info + 0x41, 0x03);
  f.set_u32(kListB + 4, info + 0x100);
  f.set_u32(info + 0x108, 0);
  f.set_u32(kDObjs + 4 * 0x80, 0x80660000);
  f.set_u32(kDObjs + 4 * 0x03, 0);
  f.set_u32(0x80660000 + 8, 0x80670000);
  run(kZeroFrames);
  const auto reqs = f.calls_to(kReqAnim);
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].arg(3), 0x80670000u);
  EXPECT_EQ(reqs[1].arg(3), 0u);
  for (const auto& r : reqs) EXPECT_EQ(bits(f32(r.farg(1))), 0u);
  EXPECT_EQ(f.calls_to(kMObjAnim).size(), 2u);
}

TEST_F(UmvariMaterialReset, TheReleaseCleansTheEggThenTheTongue) {
  plant(kRelease, {kEggCleanUp, kTongueCleanUp});
  run(kRelease);
  EXPECT_EQ(order(), (std::vector<u32>{kEggCleanUp, kTongueCleanUp}));
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(f.calls()[i].arg(3), kGObj);
    EXPECT_EQ(f.calls()[i].lr, site(kRelease, i));
  }
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_umvari_material_reset_test
