// Drazen's kind hooks and down special on the port fixture: load and the
// copy for the larger kind, the fuel at death, the item and knockback hooks,
// the capture getters, the backward throw's release; the drop's entries,
// physics, landing and ledge, and its two one-shot effects.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_base_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Checks a second fighter kind more broadly than deeply: each test plants several routines, runs
// them in sequence on one fixture, and looks at a few telling fields or arguments. State carries
// over from run to run within a test, so the order of the runs is part of the setup. Attribute
// values follow a formula on their offset, which lets an expected number name the field it was
// read from. The last two tests skip the load routine and point the fighter straight at the
// attribute template.
constexpr u32 kOnDeath = 0x80132A0C, kPerFrame = 0x80132A64, kLoadForLarger = 0x80132A84, kOnLoad = 0x80132ABC;
constexpr u32 kNothing = 0x80132B38, kOnItemPickup = 0x80132B3C, kOnItemInvisible = 0x80132C1C;
constexpr u32 kOnItemVisible = 0x80132C64, kOnItemDrop = 0x80132CAC, kLoadSpecialAttrs = 0x80132D00;
constexpr u32 kKnockbackEnter = 0x80132D38, kKnockbackExit = 0x80132D7C, kThrowRelease = 0x80132E30;
constexpr u32 kGetters[] = {0x80132DC0, 0x80132DD0, 0x80132DE0, 0x80132DF0, 0x80132E00, 0x80132E10, 0x80132E20};
// Entry i is the attribute offset that getter i must return. The offsets fall by four up to 0x3C,
// but the last two run 0x34 and then 0x38, so the order must not be tidied.
constexpr u32 kGetterFields[] = {0x4C, 0x48, 0x44, 0x40, 0x3C, 0x34, 0x38};

constexpr u32 kLandingEffect = 0x80134518, kFallEffect = 0x80134590, kEnter = 0x8013460C, kAirEnter = 0x801346A4;
constexpr u32 kRiseAnim = 0x8013474C, kDropAnim = 0x80134788, kRisePhys = 0x801347C4, kDropPhys = 0x80134804;
constexpr u32 kRiseColl = 0x801348A0, kDropColl = 0x801348C0, kToDrop = 0x80134988, kLandingAnim = 0x801349C4;
constexpr u32 kLandingPhys = 0x80134A00, kLandingColl = 0x80134A20, kLand = 0x80134A5C;

constexpr u32 kPartsReset = 0x80074A4C, kRefill = 0x80134D78, kRegisterItem = 0x8026B3F8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kBlend = 0x800704F0, kGrabEnd = 0x8007E2F4, kThrow = 0x800DE2A8;
constexpr u32 kThrown = 0x800DE7C0, kEffect = 0x8005FDDC, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kAnimMotion = 0x80085134, kFall = 0x8007D494;
constexpr u32 kDecel = 0x8007CE94, kGroundAndLedge = 0x800822A4, kUnlock = 0x8007D5BC, kLedge = 0x80081298;
constexpr u32 kLedgeCatch = 0x80081370, kIdle = 0x8008A2BC, kGroundPhysics = 0x80084F3C, kOnGround = 0x80082708;
constexpr u32 kCommonFall = 0x800CC730;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kParts = 0x80644000;

struct DrazenBaseDown : ft_state_test::FighterStateFixture {
  DrazenBaseDown() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazen");
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspeciallw");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kItems, 0x80A00000);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, 0x80A10000);
    // The float at offset i is 1 + i / 4, so each one is distinct and exact in single precision:
    // 0x10 holds 5.0, 0x18 holds 7.0 and 0x8C holds 36.0.
    for (u32 i = 0; i < 0xA0; i += 4) f.set_f32(kTemplate + i, 1.0f + f32(i) / 4.0f);
    set_field(0x2C, 1.0f);
  }
  // Stands in for the load routine by aiming 0x2D4 at the template instead of at a copy. Tests of
  // the drop need it before their first run.
  void load() { f.set_u32(kFighter + 0x2D4, kTemplate); }
};

TEST_F(DrazenBaseDown, LoadsDeathAndGetters) {
  plant(kOnLoad, {kRegisterItem});
  run(kOnLoad);
  EXPECT_EQ(word(0x2D4), kBuffer);
  // Offset 0x9C is the last word filled in the template, so this checks that the copy reaches the
  // end.
  EXPECT_EQ(single(kBuffer + 0x9C), 1.0f + 0x9C / 4.0f);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(0).arg(3), 0x80A00000u);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(0).arg(4), 100u);
  EXPECT_EQ(byte(0x2226) & 0x40, 0x40);

  // A second fighter block with a buffer of its own shows that this routine takes its fighter as
  // an argument and fills that fighter's buffer.
  constexpr u32 kOther = 0x80650000;
  f.set_u32(kOther + 0x10C, kKindData);
  f.set_u32(kOther + 0x2D8, 0x80651000);
  plant(kLoadForLarger, {});
  run(kLoadForLarger, kOther);
  EXPECT_EQ(rt::read32(f.cpu(), kOther + 0x2D4), 0x80651000u);
  EXPECT_EQ(single(0x80651000 + 0x10), 5.0f);
  // Changing the template after the load makes the refresh visible: the buffer goes from 5.0 to
  // 9.0 at 0x10, and the death reset below then has to deliver 9.0.
  f.set_f32(kTemplate + 0x10, 9.0f);
  plant(kLoadSpecialAttrs, {});
  run(kLoadSpecialAttrs);
  EXPECT_EQ(single(kBuffer + 0x10), 9.0f);

  plant(kOnDeath, {kPartsReset});
  run(kOnDeath);
  EXPECT_EQ(field(0x18B0), 1.0f);
  EXPECT_EQ(field(0x222C), 9.0f);
  EXPECT_EQ(field(0x2230), 1.0f + 0x18 / 4.0f);
  plant(kPerFrame, {kRefill});
  run(kPerFrame);
  EXPECT_EQ(f.calls_to(kRefill).size(), 1u);
  plant(kNothing, {});
  run(kNothing);

  for (u32 i = 0; i < 7; ++i) {
    plant(kGetters[i], {});
    run(kGetters[i]);
    // The result is read from the first floating-point register. Getter 0 reads 0x4C, for example,
    // and must return 1 + 76 / 4 = 20.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(1.0f + f32(kGetterFields[i]) / 4.0f)) << i;
  }
}

TEST_F(DrazenBaseDown, ItemKnockbackAndThrowRelease) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  answer(kHoldKind, 7);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  // This has to be checked before the other hooks run, because the drop hook adds calls to the
  // same callee.
  EXPECT_TRUE(f.calls_to(kSetVariant).empty());
  EXPECT_EQ(f.calls_to(kShowSlot).at(0).arg(4), 1u);
  for (const u32 fn : {kOnItemVisible, kOnItemInvisible, kOnItemDrop, kKnockbackEnter, kKnockbackExit}) run(fn);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kBlend).size(), 4u);

  plant(kThrowRelease, {kGrabEnd, kThrow, kThrown});
  // Bit 0x08 asks for the turn. The first run flips 0x2C from 1.0 to -1.0 and clears the bit, so
  // the second run leaves the direction alone.
  f.set_u8(kFighter + 0x2210, 0x08);
  run(kThrowRelease);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(byte(0x2210), 0);
  EXPECT_TRUE(f.calls_to(kThrow).empty());
  // The word at 0x2200 triggers the actual throw of the object held in 0x1A58, and the routine
  // sets it back to 0 afterwards.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x1A58, 0x80660000);
  run(kThrowRelease);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kThrow).at(0).arg(4), 0x80660000u);
  EXPECT_EQ(f.calls_to(kThrown).at(0).arg(3), 0x80660000u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(DrazenBaseDown, DropEntriesAndPhysics) {
  load();
  plant(kEnter, {kToAir, kChangeMotionState, kFirstFrame});
  set_field(0x80, 3.0f);
  f.set_u8(kFighter + 0x2210, 0x80);
  run(kEnter);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(state_changes()[0].state, 361u);
  EXPECT_EQ(byte(0x2210), 0);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  // The air entry scales the speeds it finds, while the ground entry zeroed 0x80: 2.0 × 33 = 66
  // here, and 4.0 × 34 = 136 for 0x84.
  set_field(0x80, 2.0f);
  set_field(0x84, 4.0f);
  run(kAirEnter);
  EXPECT_EQ(field(0x80), 2.0f * (1.0f + 0x80 / 4.0f));
  EXPECT_EQ(field(0x84), 4.0f * (1.0f + 0x84 / 4.0f));

  // kToDrop runs for real, so the end of the rise can be seen as the change to state 362.
  plant(kRiseAnim, {kFramesLeft, kToDrop}, {kToDrop});
  plant(kToDrop, {kChangeMotionState});
  run(kRiseAnim);
  EXPECT_EQ(state_changes().back().state, 362u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C5088u);
  EXPECT_EQ(state_changes().back().frame, 30.0);
  plant(kDropAnim, {kFramesLeft});
  run(kDropAnim);
  EXPECT_EQ(word(0x2204), 1u);

  plant(kRisePhys, {kAnimMotion});
  // A downward speed during the rise is expected to be raised to zero.
  set_field(0x84, -2.0f);
  run(kRisePhys);
  EXPECT_EQ(field(0x84), 0.0f);
  plant(kDropPhys, {kFall, kDecel});
  run(kDropPhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), f64(1.0f + 0x8C / 4.0f));
  // The fall speed comes out as the attribute at 0x94, which is 38.0, and not as a value derived
  // from the zero left by the rise.
  EXPECT_EQ(field(0x84), 1.0f + 0x94 / 4.0f);
  EXPECT_EQ(word(0x21BC), kFallEffect);
}

TEST_F(DrazenBaseDown, DropCollisionLandingAndEffects) {
  load();
  plant(kRiseColl, {kDropColl}, {kDropColl});
  plant(kDropColl, {kGroundAndLedge, kLand, kToAir, kUnlock, kLedge, kLedgeCatch}, {kLand});
  plant(kLand, {kToGround, kChangeMotionState});
  answer(kGroundAndLedge, 1);
  run(kRiseColl);
  EXPECT_EQ(f.calls_to(kUnlock).size(), 1u);
  // Ground contact is answered with 1 in both runs. With this word set and a downward speed, the
  // second run lands in state 363, where the first had released the fighter to the air.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x84, -1.0f);
  run(kDropColl);
  EXPECT_EQ(state_changes().back().state, 363u);
  EXPECT_EQ(word(0x21BC), kLandingEffect);
  // With no ground under the fighter but a ledge reported, the same routine must go on to the
  // ledge catch.
  answer(kGroundAndLedge, 0);
  answer(kLedge, 1);
  run(kDropColl);
  EXPECT_EQ(f.calls_to(kLedgeCatch).size(), 1u);

  plant(kLandingEffect, {kEffect});
  plant(kFallEffect, {kEffect});
  run(kLandingEffect);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1240u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), kFighter + 0xB0);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  run(kFallEffect);
  // The count is still one: the fall effect is held back until byte 0x2219 is cleared, after which
  // the same call plays it.
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  f.set_u8(kFighter + 0x2219, 0);
  run(kFallEffect);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1247u);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(5), 0x80A10000u);

  plant(kLandingAnim, {kFramesLeft, kIdle});
  plant(kLandingPhys, {kGroundPhysics});
  plant(kLandingColl, {kOnGround, kCommonFall});
  for (const u32 fn : {kLandingAnim, kLandingPhys, kLandingColl}) run(fn);
  // Five calls are expected from the three landing callbacks: two from the animation, one from the
  // physics and two from the collision, in the order of the runs.
  EXPECT_EQ(targets_since(f.calls().size() - 5),
            (std::vector<u32>{kFramesLeft, kIdle, kGroundPhysics, kOnGround, kCommonFall}));
}

}  // namespace
}  // namespace korv::game::ft_drazen_base_down_smoke
