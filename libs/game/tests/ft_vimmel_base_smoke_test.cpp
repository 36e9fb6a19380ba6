// Vimmel's kind hooks on the port fixture: the variables reset at spawn,
// the attribute block and the four item kinds at load and the rebuild's
// copy, the clean-up of the two specials, the full charge's colour, and the
// shared held-item and knockback hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_vimmel_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the kind's hooks one at a time and checks the fighter's memory and the recorded calls to
// the functions they use. The constructor links the fighter to a kind data block holding an
// attribute template and an item list, and to a buffer for the copy. A test plants the callees of
// a hook before running it, and the recorded calls pile up across the runs of one fixture, so
// later counts include earlier hooks.
constexpr char kUnit[] = "vantor/ft/kinds/ftVimmel/ftvimmel";

constexpr u32 kOnDeath = 0x80110094, kOnLoad = 0x801100EC, kCleanUp = 0x80110198, kFullCharge = 0x801101CC;
constexpr u32 kOnItemPickup = 0x80110204, kOnItemInvisible = 0x801102E4, kOnItemVisible = 0x8011032C;
constexpr u32 kOnItemDrop = 0x80110374, kLoadSpecialAttrs = 0x801103C8;
constexpr u32 kKnockbackEnter = 0x80110408, kKnockbackExit = 0x8011044C;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kColour = 0x800BFFD0;
constexpr u32 kDropNeedles = 0x80111FBC, kDestroyChain = 0x80110E88;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kAttrSize = 0x74;

struct VimmelBase : ft_state_test::FighterStateFixture {
  VimmelBase() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word carries its own offset, so a skipped, repeated or shifted word in the copy is
    // noticed.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
  }
  // The test base class leaves TestBody pure virtual, and the full-charge test creates this
  // fixture directly as a local object, so it needs a body here.
  void TestBody() override {}
  bool holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80A0C000 + i) return false;
    // The word after the block must still be zero, which catches a copy that runs too long. This
    // relies on that word being zero beforehand.
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(VimmelBase, SpawnClearsTheKindWordsThenResetsTwoParts) {
  // The list has one entry for each call site and not for each distinct function, so that
  // site(kOnDeath, 1) means the second call.
  plant(kOnDeath, {kPartsReset, kPartsReset});
  for (const u32 off : {0x222Cu, 0x2230u, 0x2234u}) f.set_u32(kFighter + off, 0x80808080);
  run(kOnDeath);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061222C: 00000000", "80612230: 00000000", "80612234: 00000000"}));
  const auto resets = f.calls_to(kPartsReset);
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].arg(3), kGObj);
  EXPECT_EQ(resets[0].arg(4), 0u);
  EXPECT_EQ(resets[0].arg(5), 0u);
  EXPECT_EQ(resets[1].arg(4), 1u);
  EXPECT_EQ(resets[1].arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(resets[1].lr, site(kOnDeath, 1));
}

TEST_F(VimmelBase, LoadCopiesTheTemplateSetsTheFlagAndRegistersFourItems) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem});
  for (u32 i = 0; i < 4; ++i) f.set_u32(kItems + 4 * i, 0x80650000 + 0x100 * i);
  f.set_u8(kFighter + 0x2224, 0x80);
  run(kOnLoad);
  EXPECT_TRUE(holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  // The flag is bit 0 and is added to what was there: 0x80 becomes 0x81.
  EXPECT_EQ(byte(0x2224), 0x81);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 4u);
  const u32 kinds[] = {79, 80, 85, 97};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80650000u + 0x100 * i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
    EXPECT_EQ(items[i].lr, site(kOnLoad, i));
  }
}

TEST_F(VimmelBase, RebuildCopiesOverTheBlockInUse) {
  // The block in use is placed away from kBuffer, so a rebuild that wrote to the pointer at 0x2D8
  // instead of 0x2D4 would fail.
  f.set_u32(kFighter + 0x2D4, kBuffer + 0x200);
  run(kLoadSpecialAttrs);
  EXPECT_TRUE(holds_template(kBuffer + 0x200));
  EXPECT_EQ(word(0x2D4), kBuffer + 0x200);
}

TEST_F(VimmelBase, CleanUpDropsTheNeedlesThenDestroysTheChain) {
  plant(kCleanUp, {kDropNeedles, kDestroyChain});
  run(kCleanUp);
  EXPECT_EQ(order(), (std::vector<u32>{kDropNeedles, kDestroyChain}));
  EXPECT_EQ(f.calls_to(kDestroyChain)[0].arg(3), kGObj);
}

TEST_F(VimmelBase, FullChargeColourOnlyAtSix) {
  for (const u32 charge : {5u, 6u, 7u, 0x80000006u}) {
    SCOPED_TRACE(charge);
    // A new fixture for each charge keeps the call made at 6 out of the count for 7. The value
    // 0x80000006 shows that the whole word is compared and not just its low part.
    VimmelBase t;
    t.plant(kFullCharge, {kColour});
    t.f.set_u32(kFighter + 0x222C, charge);
    t.run(kFullCharge);
    const auto calls = t.f.calls_to(kColour);
    ASSERT_EQ(calls.size(), charge == 6 ? 1u : 0u);
    if (charge == 6) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].arg(4), 86u);
      EXPECT_EQ(calls[0].arg(5), 0u);
    }
  }
}

TEST_F(VimmelBase, ItemAndKnockbackHooksReachTheSharedBodies) {
  // Four call sites set a variant, but a hold kind of 3 reaches just one of them, with variant 2.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  answer(kHoldKind, 3);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  ASSERT_EQ(f.calls_to(kSetVariant).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(5), 2u);
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 1u);

  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  run(kOnItemInvisible);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 1u);
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  run(kOnItemVisible);
  // One call from the pickup and one from the visible hook.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 2u);
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  // With the flag at 0 the drop still sets the variant to -1 but does not hide the slot, so the
  // count of hides stays at the 1 made by the invisible hook.
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemDrop);
  EXPECT_EQ(f.calls_to(kSetVariant).back().arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 1u);

  plant(kKnockbackEnter, {kBlend, kBlend});
  run(kKnockbackEnter);
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  // Entries 0 and 1 come from the enter hook, which passes 3.0, and entries 2 and 3 from the exit
  // hook, whose last call passes 0.0.
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[1].arg(4), 0u);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

}  // namespace
}  // namespace korv::game::ft_vimmel_base_smoke
