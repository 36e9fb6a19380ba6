// Brisko's kind hooks and its forward charge attack on the port fixture:
// load with its eleven item kinds, death, the item clean-up, the absorb
// hooks, the held-item and knockback hooks, the bat made and removed, the
// reflect area following the script, and the bat's two questions.
#include <gtest/gtest.h>

#include <vector>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_base_bat_smoke {
namespace {

using brisko_test::kAttrs;
using brisko_test::kOnDamage;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kOnDeath = 0x801147C0, kOnLoad = 0x8011480C, kOnAbsorb = 0x8011493C, kAbsorbHeal = 0x8011495C;
constexpr u32 kPickup = 0x80114968, kInvisible = 0x80114A48, kVisible = 0x80114A90, kDrop = 0x80114AD8;
constexpr u32 kLoadAttrs = 0x80114B2C, kKnockEnter = 0x80114B6C, kKnockExit = 0x80114BB0;
constexpr u32 kOnReflect = 0x80114BF4, kBatEnter = 0x80114C24, kBatCheck = 0x80114CC0, kBatRemove = 0x80114CF4;
constexpr u32 kBatForget = 0x80114D34, kBatAnim = 0x80114D50, kBatIasa = 0x80114E04, kBatPhys = 0x80114E64;
constexpr u32 kBatColl = 0x80114E98;

// The table test for the same hooks uses other names for several of these addresses: kTexAnim is
// kAnimParam there, kShowSlot is kApplyPart, kHideSlot is kTakePart, kSlotPose is kPartState and
// kPartGroup is kPartReset. Compare the numbers when carrying a change from one to the other.
constexpr u32 kTexAnim = 0x800704F0, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kSlotPose = 0x80070FB4;
constexpr u32 kPartGroup = 0x80074A4C, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kItemData = 0x8026B3F8;
constexpr u32 kYoyoDespawn = 0x80115AF8, kFlashDetach = 0x80116F38, kThunderDamage = 0x80117E60;
constexpr u32 kAbsorbDecide = 0x8011B0F8, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kReflectHit = 0x8007B23C, kHitUpdate = 0x8007AEF8, kGroundColl = 0x80084104;
constexpr u32 kAnimPhys = 0x80084FA8, kPlaySfx = 0x80088148, kWait = 0x8008A2BC, kWaitIasa = 0x8008A4D4;
constexpr u32 kBatSpawn = 0x802AD478, kBatGone = 0x802AD6B8;

constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kItemList = 0x80662000, kBuffer = 0x80663000;
constexpr u32 kItem = 0x80664000, kBat = 0x80665000;

// The fighter reaches its kind data through 0x10C, and the second word of that data points at the
// attribute template. Both links have to be in place before any hook that copies the template
// runs.
struct BriskoBase : brisko_test::BriskoFixture {
  BriskoBase() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbrisko") {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
  }
};

struct BriskoBat : brisko_test::BriskoFixture {
  BriskoBat() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskoattacks4") {}
};

TEST_F(BriskoBase, LoadCopiesTheBlockAndRegistersTheElevenItemKindsInOrder) {
  // The load has eleven separate calls to the same function, so the target is listed eleven times,
  // once for each call site.
  plant(kOnLoad, std::vector<u32>(11, kItemData));
  f.set_u32(kKindData + 0x48, kItemList);
  for (u32 i = 0; i < 11; ++i) f.set_u32(kItemList + 4 * i, 0x80670000 + i);
  // Each template word carries its own offset, so a word copied to the wrong place shows at once.
  // The copy is 0xDC bytes long: the word at 0xD8 arrives and the one at 0xDC stays 0, though the
  // template has a value there.
  for (u32 o = 0; o < 0xE0; o += 4) f.set_u32(kTemplate + o, 0x80000000 | o);
  f.set_u32(kFighter + 0x2D8, kBuffer);
  run(kOnLoad);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xD8), 0x800000D8u);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xDC), 0u);
  // The order of the calls is not the order of the list: the fourth call takes slot 8 with kind
  // 78, and slot 3 with kind 69 comes after it. The two arrays are read side by side.
  const u32 slots[] = {0, 1, 2, 8, 3, 4, 5, 6, 7, 9, 10};
  const u32 kinds[] = {66, 67, 68, 78, 69, 70, 71, 72, 73, 101, 102};
  const auto items = f.calls_to(kItemData);
  ASSERT_EQ(items.size(), 11u);
  for (u32 i = 0; i < 11; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80670000 + slots[i]);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
    // The return address ties call i to site i, so the right arguments from the wrong place would
    // still fail.
    EXPECT_EQ(items[i].lr, site(kOnLoad, i));
  }
}

TEST_F(BriskoBase, LoadSpecialAttrsCopiesTheTemplateOverTheLiveBlock) {
  for (u32 o = 0; o < 0xE0; o += 4) f.set_u32(kTemplate + o, 0x80000000 | o);
  // The load points the fighter at its buffer; this hook instead writes through the pointer
  // already at 0x2D4, which the fixture has set to kAttrs.
  run(kLoadAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs), 0x80000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0xD8), 0x800000D8u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0xDC), 0u);
}

TEST_F(BriskoBase, DeathClearsTheItemWordsButKeepsTheYoyoPositionAndSpin) {
  plant(kOnDeath, {kPartGroup});
  // Nine neighbouring words get distinct nonzero values, so that the five cleared by death stand
  // apart from the four in the middle that keep theirs.
  for (u32 o = 0x222C; o <= 0x224C; o += 4) f.set_u32(kFighter + o, 0x80800000 + o);
  run(kOnDeath);
  EXPECT_EQ(f.calls_to(kPartGroup).at(0).arg(4), 0u);
  for (const u32 o : {0x222Cu, 0x2240u, 0x2244u, 0x2248u, 0x224Cu}) EXPECT_EQ(word(o), 0u);
  for (const u32 o : {0x2230u, 0x2234u, 0x2238u, 0x223Cu}) EXPECT_EQ(word(o), 0x80800000 + o);
}

TEST_F(BriskoBase, DamageEndsEveryItemInOrderAndAbsorbHooksForward) {
  // The last target is the address of kBatRemove. It belongs to another unit, which this fixture
  // does not load, so it is recorded here and its own work is tested with the bat.
  plant(0x801148F8, {kYoyoDespawn, kFlashDetach, kThunderDamage, 0x80114CF4});
  run(0x801148F8);
  EXPECT_EQ(order(), (std::vector<u32>{kYoyoDespawn, kFlashDetach, kThunderDamage, 0x80114CF4}));
  plant(kOnAbsorb, {kAbsorbDecide});
  run(kOnAbsorb);
  EXPECT_EQ(f.calls_to(kAbsorbDecide).at(0).arg(3), kGObj);
  attr(0x94, 0.75f);
  run(kAbsorbHeal);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.75);
  // A single-precision load on this processor fills both halves of the paired register, so ps1 has
  // to match ps0.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 0.75);
}

TEST_F(BriskoBase, ItemAndKnockbackHooks) {
  // There are four kSlotPose sites, one for each hold kind from 1 to 4, and a pickup passes
  // through one of them at most. Kind 2 gives pose 0.
  plant(kPickup, {kIsHeavy, kHoldKind, kSlotPose, kSlotPose, kSlotPose, kSlotPose, kShowSlot});
  plant(kInvisible, {kIsHeavy, kHideSlot});
  plant(kVisible, {kIsHeavy, kShowSlot});
  plant(kDrop, {kSlotPose, kHideSlot});
  plant(kKnockEnter, {kTexAnim, kTexAnim});
  plant(kKnockExit, {kTexAnim, kTexAnim});
  f.set_u32(kFighter + 0x1974, kItem);
  answer(kHoldKind, 2);
  f.cpu().regs.gpr[4] = 1;
  run(kPickup);
  EXPECT_EQ(f.calls_to(kSlotPose).at(0).arg(5), 0u);
  run(kInvisible);
  run(kVisible);
  // The second argument travels in a register that calls may overwrite, so it is set again right
  // before the run that reads it.
  f.cpu().regs.gpr[4] = 1;
  run(kDrop);
  EXPECT_EQ(f.calls_to(kSlotPose).at(1).arg(5), 0xFFFFFFFFu);
  // One show comes from the pickup and one from kVisible; the two hides come from kInvisible and
  // the drop. No answer is set for kIsHeavy, so the item counts as light throughout.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 2u);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 2u);
  run(kKnockEnter);
  run(kKnockExit);
  const auto anims = f.calls_to(kTexAnim);
  ASSERT_EQ(anims.size(), 4u);
  // Each knockback hook sets index 1 before index 0, with 3.0 on entry and 0.0 on exit.
  EXPECT_EQ(anims[0].arg(4), 1u);
  EXPECT_EQ(anims[1].arg(4), 0u);
  EXPECT_EQ(anims[1].farg(1), 3.0);
  EXPECT_EQ(anims[3].farg(1), 0.0);
}

TEST_F(BriskoBat, EnterMakesTheBatAndInstallsTheCleanUp) {
  plant(kBatEnter, {kChangeMotionState, kFirstFrame, kBatSpawn});
  answer(kBatSpawn, kBat);
  // Of the two bits set here the entry clears 0x80, the one that later allows the interrupt, and
  // leaves 0x10 alone.
  f.set_u8(kFighter + 0x2218, 0x90);
  f.set_u32(kFighter + 0x2200, 5);
  set_field(0x2C, -1.0f);
  run(kBatEnter);
  EXPECT_EQ(byte(0x2218), 0x10);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(state_changes().at(0).state, 341u);
  const auto spawn = f.calls_to(kBatSpawn).at(0);
  // The bat gets the address of the fighter's position, not a copy of it, together with the facing
  // as a float.
  EXPECT_EQ(spawn.arg(4), kFighter + 0xB0);
  EXPECT_EQ(spawn.arg(5), 42u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x2248), kBat);
  EXPECT_EQ(word(0x21DC), kOnDamage);
  EXPECT_EQ(word(0x21E4), kOnDamage);
}

TEST_F(BriskoBat, AnimFollowsTheScriptAndRemovesTheBatAtTheEnd) {
  plant(kBatAnim, {kReflectHit, kFramesLeft, kBatGone, kWait});
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2248, kBat);
  run(kBatAnim);
  const auto reflect = f.calls_to(kReflectHit).at(0);
  EXPECT_EQ(reflect.arg(4), kAttrs + 0xB8);
  EXPECT_EQ(reflect.arg(5), kOnReflect);
  EXPECT_EQ(f.calls_to(kBatGone).at(0).arg(3), kBat);
  EXPECT_EQ(word(0x2248), 0u);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  f.set_u8(kFighter + 0x2218, 0x10);
  f.set_u32(kFighter + 0x2200, 0);
  answer(kFramesLeft, 1);
  run(kBatAnim);
  EXPECT_EQ(byte(0x2218), 0);
  EXPECT_EQ(f.calls_to(kReflectHit).size(), 1u);
}

TEST_F(BriskoBat, InterruptRemovesTheBatAndTheRestForward) {
  plant(kBatIasa, {kBatGone, kWaitIasa});
  plant(kBatRemove, {kBatGone});
  plant(kOnReflect, {kPlaySfx});
  plant(kBatPhys, {kAnimPhys, kHitUpdate});
  plant(kBatColl, {kGroundColl});
  f.set_u32(kFighter + 0x2248, kBat);
  // Without bit 0x80 the interrupt hook does nothing at all, so the log stays empty and the bat is
  // kept.
  run(kBatIasa);
  EXPECT_EQ(order(), std::vector<u32>{});
  f.set_u8(kFighter + 0x2218, 0x80);
  run(kBatIasa);
  EXPECT_EQ(order(), (std::vector<u32>{kBatGone, kWaitIasa}));
  EXPECT_EQ(word(0x2248), 0u);
  // The interrupt has already cleared the bat's word, so the removal finds nothing to end and the
  // count stays at one.
  run(kBatRemove);
  EXPECT_EQ(f.calls_to(kBatGone).size(), 1u);
  run(kOnReflect);
  const auto sound = f.calls_to(kPlaySfx).at(0);
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 224u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  run(kBatPhys);
  run(kBatColl);
  EXPECT_EQ(f.calls_to(kHitUpdate).size(), 1u);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
}

TEST_F(BriskoBat, TheBatsQuestionsAndForgetting) {
  f.set_u32(kFighter + 0x10, 341);
  // The answer is 0 while the fighter is in state 341 and still holds a bat. A missing bat or
  // another state gives 1.
  run(kBatCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_u32(kFighter + 0x2248, kBat);
  run(kBatCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u32(kFighter + 0x10, 342);
  run(kBatCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kBatForget);
  EXPECT_EQ(word(0x2248), 0u);
}

}  // namespace
}  // namespace korv::game::ft_brisko_base_bat_smoke
