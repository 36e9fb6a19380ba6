// Bellun's kind hooks on the port fixture: the variables reset at spawn,
// the attribute block and the two item kinds at load (and the clone kind's
// and the rebuild's copies), the cape's clean-up, the held-item and
// knockback hooks, and the two hooks of the menu fighter's motion file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_bellun_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs one fighter kind's hooks one at a time and checks what they store and which callees they
// reach. The fixture's constructor lays out the pointers, the attribute template and the held item
// that the tests start from. A test then plants the callees, sets r4 or r5 where the hook takes
// more than r3, runs the hook and reads back the memory or the recorded calls. Where one callee
// has several sites, the return address tells which of them was used.
constexpr char kUnit[] = "vantor/ft/kinds/ftBellun/ftbellun";

constexpr u32 kOnDeath = 0x800E08CC, kOnLoadForFerrund = 0x800E0920, kOnLoad = 0x800E0960;
constexpr u32 kOnTakeDamage = 0x800E0A00, kOnItemPickup = 0x800E0A20, kOnItemInvisible = 0x800E0B00;
constexpr u32 kOnItemVisible = 0x800E0B48, kOnItemDrop = 0x800E0B90, kLoadSpecialAttrs = 0x800E0BE4;
constexpr u32 kKnockbackEnter = 0x800E0C24, kKnockbackExit = 0x800E0C68;
constexpr u32 kDemoCallbacks = 0x800E0CAC, kMotionFileString = 0x800E0CE0;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kRemoveCape = 0x800E1368;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;

// Guest addresses of the blocks the fixture links together: kind data, attribute template, the
// buffer it is copied to and the item list.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kItem = 0x80644000;
constexpr u32 kAttrSize = 0x84;

struct BellunBase : ft_state_test::FighterStateFixture {
  BellunBase() {
    f.register_unit(kUnit);
    // The hooks find their data by following pointers: Fighter+0x10C leads to the kind data, whose
    // +4 is the template and +0x48 the item list. Fighter+0x2D8 is the destination buffer.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word holds its own offset, so a word copied to the wrong place is noticed. The word at
    // 0x14 is 0x80A0C014, which the load test expects again as an item kind.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
    f.set_u32(kFighter + 0x1974, kItem);
  }
  // True when the whole block was copied to this address and nothing more. The word just past it
  // must still be zero, so the target has to be memory that nothing else has filled.
  bool buffer_holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80A0C000 + i) return false;
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(BellunBase, SpawnResetsTheKindVariablesInOrder) {
  plant(kOnDeath, {kPartsReset});
  run(kOnDeath);
  // at() throws when no call was recorded, so the test fails cleanly instead of reading past the
  // end.
  const auto reset = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(reset.arg(3), kGObj);
  EXPECT_EQ(reset.arg(4), 0u);
  EXPECT_EQ(reset.arg(5), 0u);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061222C: 00000009", "80612230: 00000009", "80612234: 00000000",
                                      "80612238: 00000000", "8061223C: 00000000", "80612240: 00000000"}));
}

TEST_F(BellunBase, LoadCopiesTheTemplateAndRegistersBothItems) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem});
  f.set_u32(kItems, 0x80650000);
  // The second item is taken from +8; the word at +4 is not set and plays no part in the check.
  f.set_u32(kItems + 8, 0x80650100);
  f.set_u8(kFighter + 0x2224, 0x80);
  run(kOnLoad);
  EXPECT_TRUE(buffer_holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  // Only the lowest bit is added, and the 0x80 set beforehand must survive.
  EXPECT_EQ(byte(0x2224), 0x81);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].arg(3), 0x80650000u);
  EXPECT_EQ(items[0].arg(4), 48u);
  EXPECT_EQ(items[1].arg(3), 0x80650100u);
  EXPECT_EQ(items[1].arg(4), 0x80A0C014u);  // the cape's kind, from the copied block
  EXPECT_EQ(items[1].lr, site(kOnLoad, 1));
}

TEST_F(BellunBase, CloneLoaderAndRebuildCopyWithoutTouchingTheBits) {
  // This loader takes the Fighter itself in r3, unlike the hooks above, which run with the game
  // object.
  run(kOnLoadForFerrund, kFighter);
  EXPECT_TRUE(buffer_holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2224), 0);
  constexpr u32 kLive = 0x80645000;
  // The rebuild must copy to wherever +0x2D4 points. The first buffer is already filled by the run
  // above, so a different address is needed to show where the second copy went.
  f.set_u32(kFighter + 0x2D4, kLive);
  run(kLoadSpecialAttrs);
  EXPECT_TRUE(buffer_holds_template(kLive));
  EXPECT_EQ(word(0x2D4), kLive);
}

TEST_F(BellunBase, TakingDamageRemovesTheCape) {
  plant(kOnTakeDamage, {kRemoveCape});
  run(kOnTakeDamage);
  ASSERT_EQ(f.calls_to(kRemoveCape).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemoveCape)[0].arg(3), kGObj);
}

TEST_F(BellunBase, PickupSetsTheVariantOfTheHoldKind) {
  // The position in this list is the site number used below: the heavy test is 0, the hold kind 1,
  // the four variant calls 2 to 5 and the slot call 6.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  struct Case {
    u32 hold;
    u32 variant;  // 0xFF: none set
    u32 site;
  };
  // Hold kinds 1 to 4 have their own sites and give variants 1, 0, 2 and 3, so the variant is not
  // simply the kind less one. Kind 5 sets none but still shows the slot.
  for (const Case& c : std::vector<Case>{{1, 1, 2}, {2, 0, 3}, {3, 2, 4}, {4, 3, 5}, {5, 0xFF, 0}}) {
    SCOPED_TRACE(c.hold);
    f.clear_calls();
    answer(kHoldKind, c.hold);
    // r4 is volatile and may not survive a run, so it is loaded again for each case.
    f.cpu().regs.gpr[4] = 1;
    run(kOnItemPickup);
    EXPECT_EQ(f.calls_to(kHoldKind).at(0).arg(3), kItem);
    const auto set = f.calls_to(kSetVariant);
    if (c.variant == 0xFF) {
      EXPECT_TRUE(set.empty());
    } else {
      ASSERT_EQ(set.size(), 1u);
      EXPECT_EQ(set[0].arg(4), 1u);
      EXPECT_EQ(set[0].arg(5), c.variant);
      EXPECT_EQ(set[0].lr, site(kOnItemPickup, c.site));
    }
    EXPECT_EQ(f.calls_to(kShowSlot).size(), 1u);
  }
  f.clear_calls();
  answer(kIsHeavy, 1);
  run(kOnItemPickup);
  // For a heavy item the hook ends after its first call: neither the hold kind is asked for nor
  // the slot shown.
  EXPECT_EQ(order(), std::vector<u32>{kIsHeavy});
}

TEST_F(BellunBase, VisibilityDropAndKnockbackHooks) {
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kOnItemVisible);
  run(kOnItemInvisible);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot}));
  f.clear_calls();
  // With r4 at 0 the drop resets the variant to -1 and leaves the slot alone, although the hiding
  // call is planted.
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemDrop);
  EXPECT_EQ(order(), std::vector<u32>{kSetVariant});
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(5), 0xFFFFFFFFu);
  f.clear_calls();
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  ASSERT_EQ(blends.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    // Either knockback hook blends 1 first and then 0. The first two calls are from entering, with
    // 3.0, and the last two from leaving, with 0.0.
    EXPECT_EQ(blends[i].arg(4), i % 2 == 0 ? 1u : 0u);
    EXPECT_EQ(blends[i].farg(1), i < 2 ? 3.0 : 0.0);
  }
}

TEST_F(BellunBase, DemoHooksKnowTwoMotionIds) {
  constexpr u32 kA = 0x80646000, kB = 0x80646004;
  for (const auto& [id, expected] : std::vector<std::pair<u32, u32>>{{9, 14}, {10, 15}, {8, 0}, {11, 0}}) {
    // Both outputs are cleared for each id. Otherwise ids 8 and 11, which must write nothing,
    // would still show the 15 left by id 10.
    f.set_u32(kA, 0);
    f.set_u32(kB, 0);
    f.cpu().regs.gpr[4] = kA;
    f.cpu().regs.gpr[5] = kB;
    run(kDemoCallbacks, id);
    EXPECT_EQ(rt::read32(f.cpu(), kA), expected) << id;
    EXPECT_EQ(rt::read32(f.cpu(), kB), expected) << id;
  }
  // The table's address, as the guest code forms it.
  constexpr u32 kTable = 0x80401230;
  // These are the PowerPC instructions lis r4, addi r4,r4 and blr, which build the table address
  // in two halves. addi sign-extends its half; 0x1230 is below 0x8000, so the upper half needs no
  // correction. A table address with a larger low half would need one more in the upper half.
  f.set_u32(kMotionFileString, 0x3C800000u | (kTable >> 16));
  f.set_u32(kMotionFileString + 4, 0x38840000u | (kTable & 0xFFFF));
  f.set_u32(kMotionFileString + 8, 0x4E800020);
  f.set_u32(kTable, 0x80500000);
  f.set_u32(kTable + 4, 0x80500010);
  // Id 9 is the first entry of the table and id 10 the second, so the index is the id less 9.
  run(kMotionFileString, 9);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80500000u);
  run(kMotionFileString, 10);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80500010u);
}

}  // namespace
}  // namespace korv::game::ft_bellun_base_smoke
