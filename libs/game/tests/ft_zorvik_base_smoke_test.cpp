// Zorvik's kind hooks on the port fixture: the block and the three item
// kinds at load, the clone's copy, the reload that scales the six collision
// sizes, the part resets, the held-item hooks on model-part group 0 (two of
// them in their guest blocks) and the shared knockback hooks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_zorvik_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftZorvik/ftzorvik";

constexpr u32 kOnLoadForZoffi = 0x801243AC, kOnLoad = 0x801243E4, kOnDeath = 0x80124474;
constexpr u32 kOnItemPickup = 0x801244B8, kOnItemInvisible = 0x80124598, kOnItemVisible = 0x801245E0;
constexpr u32 kOnItemDrop = 0x80124628, kMotionStates1 = 0x8012467C, kMotionStates2 = 0x801246C0;
constexpr u32 kLoadSpecialAttrs = 0x80124704, kKnockbackEnter = 0x801247A8, kKnockbackExit = 0x801247EC;

constexpr u32 kPartsReset = 0x80074A4C, kPartsSecond = 0x80074B0C, kRegisterItem = 0x8026B3F8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
// The size in bytes of the whole block; the helper below also looks at the word right behind it.
constexpr u32 kAttrSize = 0xF8;

struct ZorvikBase : ft_state_test::FighterStateFixture {
  ZorvikBase() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word carries its own offset, so a word that is missing or copied to the wrong place is
    // noticed.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
  }
  // TestBody is pure virtual in GoogleTest. With this empty body the fixture can be built by
  // itself, and each TEST_F still supplies its own.
  void TestBody() override {}
  bool holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80A0C000 + i) return false;
    // The word after the block must still be zero, which catches a copy that runs too far. This
    // counts on that memory reading zero beforehand.
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(ZorvikBase, LoadCopiesTheBlockAndRegistersThreeItemKinds) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem, kRegisterItem});
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80650000 + 0x100 * i);
  // The kinds lie at 0xDC, 0x14 and 0x18 and are registered in that order, matched with items 0, 1
  // and 2.
  f.set_u32(kTemplate + 0xDC, 0x9C);
  f.set_u32(kTemplate + 0x14, 0x9D);
  f.set_u32(kTemplate + 0x18, 0x9E);
  run(kOnLoad);
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 3u);
  const u32 kinds[] = {0x9C, 0x9D, 0x9E};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80650000u + 0x100 * i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
    EXPECT_EQ(items[i].lr, site(kOnLoad, i));
  }
}

TEST_F(ZorvikBase, TheCloneCopyTakesTheRecordAndTheReloadScalesTheSizes) {
  // This entry takes the fighter in r3, while the load above is run with the GObj.
  run(kOnLoadForZoffi, kFighter);
  EXPECT_TRUE(holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  // Done after the whole copy has been checked, because it replaces six words of the pattern. The
  // sizes are 1.5 to 6.5.
  for (u32 i = 0; i < 6; ++i) f.set_f32(kTemplate + 0xE0 + 4 * i, 1.5f + f32(i));
  struct Case {
    f32 scale;
    f32 factor;
  };
  // Each reload starts from the template, so scales do not build up: at 0.5 the first size is
  // 0.75. Scaling the result of the previous pass, 3.0, would give 1.5. The products are exact in
  // single precision, so plain equality will do.
  for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 2.0f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.scale);
    set_field(0x38, c.scale);
    run(kLoadSpecialAttrs);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(single(kBuffer + 0xE0 + 4 * i), (1.5f + f32(i)) * c.factor);
    // The word just before the sizes has to keep its template bits, which shows that the scaling
    // starts at 0xE0.
    EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xDC), 0x80A0C0DCu);
  }
}

TEST_F(ZorvikBase, DeathAndTheTwoMotionStateHooksResetPartEntries) {
  plant(kOnDeath, {kPartsReset, kPartsReset});
  run(kOnDeath);
  plant(kMotionStates1, {kPartsReset, kPartsSecond});
  run(kMotionStates1);
  plant(kMotionStates2, {kPartsReset, kPartsSecond});
  run(kMotionStates2);
  // The calls of all three hooks pile up in one list: indexes 0 and 1 are from the death hook, 2
  // and 3 from the two motion-state hooks.
  const auto resets = f.calls_to(kPartsReset);
  ASSERT_EQ(resets.size(), 4u);
  EXPECT_EQ(resets[0].arg(4), 0u);
  EXPECT_EQ(resets[1].arg(4), 1u);
  EXPECT_EQ(resets[1].arg(5), 0u);
  EXPECT_EQ(resets[1].lr, site(kOnDeath, 1));
  // The two motion-state hooks differ in the choice they pass: the first gives all ones, the
  // second 0.
  EXPECT_EQ(resets[2].arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(resets[3].arg(5), 0u);
  const auto seconds = f.calls_to(kPartsSecond);
  ASSERT_EQ(seconds.size(), 2u);
  EXPECT_EQ(seconds[0].arg(3), kGObj);
  EXPECT_EQ(seconds[0].arg(4), 1u);
  EXPECT_EQ(seconds[1].arg(5), 0u);
}

TEST_F(ZorvikBase, ItemHooksSwitchGroupZero) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  // Hold kind 2 leads to variant 0. Of the four variant sites planted above, one is taken.
  answer(kHoldKind, 2);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  ASSERT_EQ(f.calls_to(kSetVariant).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kShowSlot).at(0).arg(4), 0u);

  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  run(kOnItemVisible);
  // The count includes the show call made by the pickup.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 2u);

  // The two block-dispatched hooks keep the guest's registers.
  f.cpu().regs.gpr[31] = 0x31313131;
  // r30 and r31 are nonvolatile in the PowerPC calling convention. They are checked at the end,
  // after both hooks have run twice.
  f.cpu().regs.gpr[30] = 0x30303030;
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  // A heavy item leaves the slot as it is; the second run, with the answer 0, has to hide it.
  answer(kIsHeavy, 1);
  run(kOnItemInvisible);
  EXPECT_TRUE(f.calls_to(kHideSlot).empty());
  answer(kIsHeavy, 0);
  run(kOnItemInvisible);
  ASSERT_EQ(f.calls_to(kHideSlot).size(), 1u);
  EXPECT_EQ(f.calls_to(kHideSlot)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kHideSlot)[0].arg(4), 0u);
  // Site 0 is the heavy query, so the hide call returns to site 1.
  EXPECT_EQ(f.calls_to(kHideSlot)[0].lr, site(kOnItemInvisible, 1));

  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  for (const u32 apply : {0u, 1u}) {
    f.cpu().regs.gpr[4] = apply;
    run(kOnItemDrop);
  }
  EXPECT_EQ(f.calls_to(kSetVariant).back().arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSetVariant).back().arg(5), 0xFFFFFFFFu);
  // One hide comes from the invisible hook, which leaves one for the two drop runs: the drop hides
  // for one value of r4 and not for the other.
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 2u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(f.cpu().regs.gpr[30], 0x30303030u);
}

TEST_F(ZorvikBase, KnockbackHooksAreTheSharedOnes) {
  plant(kKnockbackEnter, {kBlend, kBlend});
  run(kKnockbackEnter);
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  // Two calls from the enter hook and then two from the exit hook. The enter hook does part 1
  // before part 0.
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[1].arg(4), 0u);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

}  // namespace
}  // namespace korv::game::ft_zorvik_base_smoke
