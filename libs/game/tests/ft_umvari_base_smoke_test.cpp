// Umvari's kind hooks on the port fixture: the shield material lists'
// end frame at load and the attribute block, the shield's material frame,
// the egg forgotten at spawn, the release callback, the capture value and
// the held-item and knockback hooks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvari";

constexpr u32 kEndFrames = 0x8012B6E8, kSetFrame = 0x8012B804, kShieldFrame = 0x8012B8A4, kZeroFrame = 0x8012B918;
constexpr u32 kOnDeath = 0x8012B960, kOnLoad = 0x8012B99C, kRelease = 0x8012BA8C, kCaptureValue = 0x8012BAC0;
constexpr u32 kOnItemPickup = 0x8012BACC, kOnItemInvisible = 0x8012BBAC, kOnItemVisible = 0x8012BBF4;
constexpr u32 kOnItemDrop = 0x8012BC3C, kLoadSpecialAttrs = 0x8012BC90;
constexpr u32 kKnockbackEnter = 0x8012BCC8, kKnockbackExit = 0x8012BD34;

constexpr u32 kPartsReset = 0x80074A4C, kEggRelease = 0x8012E270, kTongueRelease = 0x8012DF18;
constexpr u32 kRegisterItem = 0x8026B3F8, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kReqAnim = 0x80362E98, kMObjAnim = 0x803630FC, kSetRate = 0x8036530C;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;
constexpr u32 kPartAnim = 0x80070B88;

// Each block of test data gets its own 0x1000 bytes of guest memory, so the 0x138-byte attribute
// block and the small records placed around it cannot overlap. The two lists are only 0x100 apart,
// which is enough because a list ends at its entry bytes from +0x40.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kItem = 0x80644000, kDObjs = 0x80645000, kList = 0x80646000, kListB = 0x80646100;
constexpr u32 kMObj = 0x80647000, kAObj = 0x80648000;
constexpr u32 kAttrSize = 0x138;

struct UmvariBase : ft_state_test::FighterStateFixture {
  UmvariBase() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word holds 0x80A0C000 plus its own offset, so a copied word shows where it came from.
    // The last one, at 0x134, must arrive as 0x80A0C134.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x5F0, kDObjs);
    // Two lists of two entries each, naming display objects 3 and 5.
    for (const u32 list : {kList, kListB}) {
      // The list points at a record at +0x10, whose count is at +8 of the record and whose pointer
      // to the entry bytes is at +0xC. Each entry byte is an index into the display-object table.
      f.set_u32(list + 4, list + 0x10);
      f.set_u32(list + 0x18, 2);
      f.set_u32(list + 0x1C, list + 0x40);
      f.set_u8(list + 0x40, 3);
      f.set_u8(list + 0x41, 5);
    }
    for (const u32 k : {3u, 5u}) {
      // The chain runs from table slot to display object, to the material at +8, to the animation
      // at +0x14. Entry 3 gives material kMObj + 0x60 and entry 5 gives kMObj + 0xA0. Both share
      // one animation, so their end frames agree unless a test records a different value.
      f.set_u32(kDObjs + 4 * k, 0x80649000 + 0x10 * k);
      f.set_u32(0x80649000 + 0x10 * k + 8, kMObj + 0x20 * k);
      f.set_u32(kMObj + 0x20 * k + 0x14, kAObj);
    }
    f.set_f32(kAObj + 0xC, 40.0f);
  }
};

TEST_F(UmvariBase, LoadRecordsTheEndFrameCopiesTheBlockAndRegistersTheItems) {
  // The last list names the callee that really runs instead of only being recorded; the kSetRate
  // calls checked below are made inside it.
  plant(kOnLoad, {kReport, kAssert, kEndFrames, kEndFrames, kRegisterItem, kRegisterItem, kRegisterItem}, {kEndFrames});
  plant(kEndFrames, {kSetRate, kAssert, kAssert, kReport, kAssert});
  f.set_u32(kFighter + 0x5B8, kList);
  f.set_u32(kFighter + 0x5BC, kListB);
  // A stale 7.0 is left in the template. The load has to clear it before reading the lists, or 7.0
  // would be compared with 40.0 and the assertion would be called.
  f.set_f32(kTemplate + 0xC, 7.0f);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80650000 + i);
  run(kOnLoad);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Two lists of two entries give four calls.
  EXPECT_EQ(f.calls_to(kSetRate).size(), 4u);
  EXPECT_EQ(f.calls_to(kSetRate).at(0).arg(3), kAObj);
  EXPECT_EQ(single(kTemplate + 0xC), 40.0f);
  // The buffer also holds 40.0, so the copy is made after the lists have written the end frame
  // into the template.
  EXPECT_EQ(single(kBuffer + 0xC), 40.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0x134), 0x80A0C134u);
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 3u);
  // The third argument does not rise with the table index: the second item is registered as 88 and
  // the third as 87.
  const u32 kinds[] = {86, 88, 87};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80650000 + i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
  }
  EXPECT_EQ(byte(0x2226) & 0x40, 0x40);

  constexpr u32 kLive = 0x8064A000;
  // The reload copies into the block the fighter points at now, not into the buffer the load used,
  // so the pointer is moved first.
  f.set_u32(kFighter + 0x2D4, kLive);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 0x120), 0x80A0C120u);
}

TEST_F(UmvariBase, UnequalEndFramesAndAMissingListAreReported) {
  plant(kEndFrames, {kSetRate, kAssert, kAssert, kReport, kAssert});
  // With 30.0 already recorded, both entries' 40.0 differ from it. The recorded assertion returns
  // here, so the walk reaches the second entry and asserts twice.
  f.set_f32(kTemplate + 0xC, 30.0f);
  // The list is the second argument and goes in r4 by hand before the run.
  f.cpu().regs.gpr[4] = kList;
  run(kEndFrames, kFighter);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 2u);
  EXPECT_EQ(asserts[0].arg(3), 0x803CEA70u);
  EXPECT_EQ(asserts[0].arg(4), 97u);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803CEA50u);
  // The earlier calls are dropped so that at(0) below is the load's own report and assertion. The
  // fighter's first list has not been set in this test.
  f.clear_calls();
  plant(kOnLoad, {kReport, kAssert, kEndFrames, kEndFrames, kRegisterItem, kRegisterItem, kRegisterItem});
  run(kOnLoad);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803CEA7Cu);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 113u);
}

TEST_F(UmvariBase, ShieldFrameFollowsTheShieldStrength) {
  // kSetFrame runs for real under both callers, so the checks reach down to the material calls it
  // makes for each list entry.
  plant(kShieldFrame, {kSetFrame, kSetFrame}, {kSetFrame});
  plant(kZeroFrame, {kSetFrame, kSetFrame}, {kSetFrame});
  plant(kSetFrame, {kReqAnim, kMObjAnim});
  constexpr u32 kAttrs = 0x8064B000;
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_f32(kAttrs + 0xC, 40.0f);
  f.set_u32(kFighter + 0x5B8, kList);
  // The second list is null and must be skipped, which leaves two requests from the first list's
  // two entries.
  f.set_u32(kFighter + 0x5BC, 0);
  common(0x260, 60.0f);
  set_field(0x1998, 15.0f);
  run(kShieldFrame);
  const auto reqs = f.calls_to(kReqAnim);
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].arg(3), kMObj + 0x60);
  EXPECT_EQ(reqs[1].arg(3), kMObj + 0xA0);
  // The frame is the end frame scaled by the missing share of the shield: 40 * (60 - 15) / 60 =
  // 30.
  EXPECT_EQ(reqs[0].farg(1), 30.0);
  EXPECT_EQ(f.calls_to(kMObjAnim).size(), 2u);
  f.clear_calls();
  run(kZeroFrame);
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), 0.0);
}

TEST_F(UmvariBase, DeathReleaseAndCaptureValue) {
  plant(kOnDeath, {kPartsReset});
  plant(kRelease, {kEggRelease, kTongueRelease});
  f.set_u32(kFighter + 0x2238, 0x80700000);
  run(kOnDeath);
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(f.calls_to(kPartsReset).at(0).arg(3), kGObj);
  f.clear_calls();
  run(kRelease);
  // The release callback makes both calls even though nothing is set up for them, the egg's first.
  EXPECT_EQ(order(), (std::vector<u32>{kEggRelease, kTongueRelease}));
  constexpr u32 kAttrs = 0x8064B000;
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_f32(kAttrs + 0x120, -2.5f);
  // This one is called with the fighter itself, not the game object, and returns its float in f1.
  run(kCaptureValue, kFighter);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -2.5);
}

TEST_F(UmvariBase, ItemAndKnockbackHooks) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  plant(kKnockbackEnter, {kBlend, kBlend, kPartAnim, kPartAnim});
  plant(kKnockbackExit, {kBlend, kBlend, kPartAnim, kPartAnim});
  // Hold kind 4 selects variant 3. The item flag in r4 is zero, so the slot is not shown.
  answer(kHoldKind, 4);
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 3u);
  EXPECT_TRUE(f.calls_to(kShowSlot).empty());
  f.clear_calls();
  // r30 and r31 belong to the caller under the PowerPC convention. They get known values here and
  // must still hold them after the three hooks have run.
  f.cpu().regs.gpr[30] = 0x1234;
  f.cpu().regs.gpr[31] = 0x5678;
  run(kOnItemVisible);
  run(kOnItemInvisible);
  // r4 may be overwritten by the hooks before this one, so the flag is set again just before the
  // drop reads it.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot, kSetVariant, kHideSlot}));
  // The drop passes -1 where the pickup passes a variant number.
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0xFFFFFFFFu);
  // Index 0 is the hide made by kOnItemInvisible; index 1 is the one made by the drop.
  EXPECT_EQ(f.calls_to(kHideSlot).at(1).arg(3), kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[30], 0x1234u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x5678u);
  f.clear_calls();
  run(kKnockbackEnter);
  run(kKnockbackExit);
  // The two runs are recorded together, so indices 0 and 1 belong to the enter hook and 2 and 3 to
  // the exit hook. The last entry is the exit's second part, 4, with value 2.
  const auto parts = f.calls_to(kPartAnim);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].arg(4), 3u);
  EXPECT_EQ(parts[0].arg(5), 3u);
  EXPECT_EQ(parts[3].arg(4), 4u);
  EXPECT_EQ(parts[3].arg(5), 2u);
  EXPECT_EQ(f.calls_to(kBlend).at(0).farg(1), 3.0);
}

}  // namespace
}  // namespace korv::game::ft_umvari_base_smoke
