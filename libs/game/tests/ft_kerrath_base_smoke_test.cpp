// Kerrath's kind hooks on the port fixture: load with the four item kinds,
// the size-scaled rebuild, the kind variables at death, the slot-0 item
// hooks, the full-charge colour, the interruption clean-up and the
// grapple-beam model of a throw.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the hooks under test. The tests give run() one of these, and plant() takes
// the functions that hook calls, in the order of its call sites.
constexpr u32 kOnDeath = 0x8012832C, kOnLoad = 0x8012837C, kCleanUp = 0x80128428, kOnItemPickup = 0x80128464;
constexpr u32 kOnItemInvisible = 0x80128544, kOnItemVisible = 0x8012858C, kOnItemDrop = 0x801285D4;
constexpr u32 kColourHook = 0x80128628, kLoadSpecialAttrs = 0x80128684, kRateCallback = 0x80128770;
constexpr u32 kGrappleBeam = 0x801287C4;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kColour = 0x800BFFD0;
constexpr u32 kShotCleanUp = 0x80129258, kSideCleanUp = 0x8012A640, kGrappleRelease = 0x800D9C98;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4;
constexpr u32 kGetFlags = 0x80364004, kSetRate = 0x8036530C, kAccessory = 0x8007E620, kDirty = 0x803732E8;
constexpr u32 kAddAnim = 0x8036FB5C, kForeach = 0x80364C08, kReqAnim = 0x8036F8BC, kAnimAll = 0x80370928;
constexpr u32 kAttach = 0x8000C2F8;

// Scratch blocks spaced 0x1000 apart, so the largest offset used in one, kParts + 0x330, stays
// clear of its neighbour.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kModel = 0x80644000, kThrowAnims = 0x80645000, kJoint = 0x80646000, kParts = 0x80647000;
constexpr u32 kAttrSize = 0xD4;

// Builds the pointer chain the load follows: fighter +0x10C leads to the kind data, whose +4 is
// the attribute template and +0x48 the item list. Fighter +0x2D8 holds the destination of the
// copy.
struct KerrathBase : ft_state_test::FighterStateFixture {
  KerrathBase() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrath");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word gets a value of its own that a single holds exactly, so a misplaced copy shows:
    // +0x08 holds 10 and +0xD0 holds 210.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_f32(kTemplate + i, 2.0f + f32(i));
    for (u32 i = 0; i < 5; ++i) f.set_u32(kItems + 4 * i, 0x80A00000 + i);
    // Entry 4 of the list, at 4 * 4 = 0x10, is the grapple-beam model and not an item, so it
    // replaces the loop's fifth value.
    f.set_u32(kItems + 0x10, kModel);
  }
};

TEST_F(KerrathBase, LoadAndRebuild) {
  // One callee is listed four times because the load has four separate call sites for it, one per
  // item.
  plant(kOnLoad, {kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem});
  // The other flag bits must survive: 0x80 becomes 0x81, so the load sets the lowest bit only.
  f.set_u8(kFighter + 0x2224, 0x80);
  run(kOnLoad);
  EXPECT_EQ(byte(0x2224), 0x81);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(single(kBuffer + 0xD0), 2.0f + 0xD0);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80A00000 + i);
    EXPECT_EQ(items[i].arg(4), 93 + i);
  }
  // A fighter of double size scales exactly the ten size fields.
  set_field(0x38, 2.0f);
  run(kLoadSpecialAttrs);
  // The template holds 2 + 8 = 10 here, so double size gives 20. Offset 0x18 below is not a size
  // field and keeps its 26.
  EXPECT_EQ(single(kBuffer + 0x08), 2.0f * 10.0f);
  EXPECT_EQ(single(kBuffer + 0x98), 2.0f * (2.0f + 0x98));
  EXPECT_EQ(single(kBuffer + 0x18), 2.0f + 0x18);
  // Going back to 1.0 must give 10 again, which holds only if each rebuild starts from the
  // template and not from the block already scaled.
  set_field(0x38, 1.0f);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(single(kBuffer + 0x08), 10.0f);
}

TEST_F(KerrathBase, DeathClearsTheKindVariables) {
  plant(kOnDeath, {kPartsReset});
  // Nonzero garbage makes a forgotten store visible. The variable at 0x2240 is a single byte, so
  // it is filled and checked apart from these words.
  for (const u32 o : {0x222Cu, 0x2230u, 0x2238u, 0x223Cu, 0x2244u}) f.set_u32(kFighter + o, 0x80808080);
  f.set_u8(kFighter + 0x2240, 0x90);
  run(kOnDeath);
  for (const u32 o : {0x222Cu, 0x2230u, 0x2238u, 0x223Cu, 0x2244u}) EXPECT_EQ(word(o), 0u);
  EXPECT_EQ(byte(0x2240), 0);
  EXPECT_EQ(f.calls_to(kPartsReset).at(0).arg(3), kGObj);
}

TEST_F(KerrathBase, ItemHooksUseSlotZero) {
  // The four variant sites stand for the four hold kinds, of which one pickup reaches at most one.
  // Kind 4, answered below, selects variant 3.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  answer(kHoldKind, 4);
  // Register 4 carries the hook's second argument. Nonzero lets the pickup show the slot, and the
  // zero set before the drop keeps kHideSlot out of the expected order.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 3u);
  EXPECT_EQ(f.calls_to(kShowSlot).at(0).arg(4), 0u);
  f.clear_calls();
  run(kOnItemVisible);
  run(kOnItemInvisible);
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot, kSetVariant}));
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0xFFFFFFFFu);
}

TEST_F(KerrathBase, FullChargeColourAndCleanUp) {
  // A block apart from kBuffer, so the full-charge level at +0x18 can be set without the
  // template's values.
  constexpr u32 kAttrs = 0x80648000;
  plant(kColourHook, {kColour});
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_f32(kAttrs + 0x18, 5.0f);
  // The level is an integer while the full value is a float, so 5 must match 5.0. The second run,
  // with 4, must add no colour call.
  f.set_u32(kFighter + 0x2230, 5);
  run(kColourHook);
  f.set_u32(kFighter + 0x2230, 4);
  run(kColourHook);
  const auto colours = f.calls_to(kColour);
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0].arg(3), kFighter);
  EXPECT_EQ(colours[0].arg(4), 0x35u);

  plant(kCleanUp, {kShotCleanUp, kSideCleanUp, kGrappleRelease});
  run(kCleanUp);
  // Counting from 1 skips the colour call recorded earlier in this test.
  EXPECT_EQ(targets_since(1), (std::vector<u32>{kShotCleanUp, kSideCleanUp, kGrappleRelease}));
}

TEST_F(KerrathBase, GrappleBeamModelFollowsPart51) {
  plant(kGrappleBeam, {kAccessory, kDirty, kAddAnim, kAddAnim, kForeach, kReqAnim, kAnimAll, kAttach});
  stand_in(kAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kJoint); });
  f.set_u32(kModel, 0x80A10000);
  f.set_u32(kModel + 4, kThrowAnims);
  f.set_u32(kModel + 8, 0x80A20000);
  f.set_u32(kModel + 12, 0x80A30000);
  // State 221 is 2 past the first throw state, 219, so its animation is word 2 of the table, at
  // +8.
  f.set_u32(kThrowAnims + 8, 0x80A40000);
  f.set_u32(kFighter + 0x5E8, kParts);
  // Part 51 with 16 bytes per part: 51 * 16 = 0x330.
  f.set_u32(kParts + 0x330, 0x80A50000);
  set_field(0x38, 1.25f);
  f.cpu().regs.gpr[4] = 221;
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  run(kGrappleBeam);
  EXPECT_EQ(f.calls_to(kAccessory).at(0).arg(4), 0x80A10000u);
  EXPECT_EQ(single(kJoint + 0x2C), 1.25f);
  EXPECT_EQ(single(kJoint + 0x34), 1.25f);
  const auto anims = f.calls_to(kAddAnim);
  EXPECT_EQ(anims.at(0).arg(4), 0x80A20000u);
  EXPECT_EQ(anims.at(0).arg(5), 0x80A30000u);
  EXPECT_EQ(anims.at(1).arg(4), 0x80A40000u);
  const auto each = f.calls_to(kForeach).at(0);
  EXPECT_EQ(each.arg(3), kJoint);
  EXPECT_EQ(each.arg(6), kRateCallback);
  EXPECT_EQ(each.farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(4), 0x80A50000u);

  plant(kRateCallback, {kGetFlags, kSetRate});
  answer(kGetFlags, 0x20000000);
  // With bit 0x20000000 set in the flags, the callback must leave the rate alone.
  run(kRateCallback, 0x80A60000);
  EXPECT_TRUE(f.calls_to(kSetRate).empty());
  answer(kGetFlags, 0);
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  run(kRateCallback, 0x80A60000);
  EXPECT_EQ(f.calls_to(kSetRate).at(0).farg(1), 0.5);
  // A null joint returns before its flags are read, so the count stays at the two earlier queries.
  run(kRateCallback, 0);
  EXPECT_EQ(f.calls_to(kGetFlags).size(), 2u);
}

}  // namespace
}  // namespace korv::game::ft_kerrath_base_smoke
