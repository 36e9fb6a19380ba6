// Umvari's guard on the port fixture: the entries of the start, held,
// release, hit and reflect states, their animation and input callbacks, the
// forwarders to the common guard states and the dodges' shield steps.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_guard_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvariguard";

constexpr u32 kCapsuleOn = 0x8012BDA0, kBodyOff = 0x8012BE3C, kGuardStart = 0x8012BECC;
constexpr u32 kOn0Anim = 0x8012C030, kOn0Iasa = 0x8012C114, kOn0Phys = 0x8012C194, kOn0Coll = 0x8012C1B4;
constexpr u32 kHoldEntry = 0x8012C1D4, kHoldAnim = 0x8012C2F4, kHoldIasa = 0x8012C3EC;
constexpr u32 kHoldPhys = 0x8012C45C, kHoldColl = 0x8012C47C;
constexpr u32 kOffEntry = 0x8012C49C, kOffAnim = 0x8012C54C, kOffIasa = 0x8012C59C;
constexpr u32 kOffPhys = 0x8012C5C0, kOffColl = 0x8012C5E0;
constexpr u32 kHitEntry = 0x8012C600, kDamageAnim = 0x8012C7A4, kDamageIasa = 0x8012C80C;
constexpr u32 kDamagePhys = 0x8012C810, kDamageColl = 0x8012C830;
constexpr u32 kReflectKeep = 0x8012C850, kReflectNew = 0x8012C914, kReflectCallback = 0x8012CACC;
constexpr u32 kOn1Anim = 0x8012CAD0, kOn1Iasa = 0x8012CBBC, kOn1Phys = 0x8012CBDC, kOn1Coll = 0x8012CBFC;
constexpr u32 kBackToGuard = 0x8012CC1C;

// The callees the tests plant and inspect. Two of them steer the callbacks by their answers:
// kAnimRemaining answered 0 sends kOffAnim on to kIdle, and kShieldUpdate answered 1 sends
// kHoldAnim to the effect spawn.
constexpr u32 kEffect = 0x800676F0, kApplyFirst = 0x8006EBA4, kAnimRemaining = 0x8006F238, kAnimSet = 0x8006FA58;
constexpr u32 kPartsFlag = 0x80074B0C, kBoneIndex = 0x8007500C, kHurtState = 0x8007B0C0, kHurtInit = 0x8007B5AC;
constexpr u32 kSound = 0x80088148, kIdle = 0x8008A2BC, kShieldSize = 0x80091D58, kGuardColl = 0x80092450;
constexpr u32 kShieldUpdate = 0x800925A4, kToHold = 0x800928CC, kRelease = 0x80092BCC, kToRelease = 0x80092BE8;
constexpr u32 kReflectTest = 0x80093694, kReflectSetup = 0x8009370C, kReflectTimers = 0x80093BC0;
constexpr u32 kItemThrow = 0x8009515C, kDodgeA = 0x80099794, kDodgeB = 0x8009917C, kCatch = 0x800D8990;
constexpr u32 kDrop = 0x8009A080, kShieldFrame = 0x8012B8A4, kDirty = 0x803732E8, kAssertFn = 0x80388220;

constexpr u32 kKindData = 0x80640000, kBones = 0x80641000, kParts = 0x80642000, kJoint = 0x80643000;

// Lays out the pointers the guard follows to a joint. Fighter +0x10C, then +8, then the byte at
// +0x11 give a part index; fighter +0x5E8 gives a table of 16-byte entries that start with the
// joint's address. Index 3 leads to kJoint at kParts + 0x30. Index 7 gets another address, so a
// joint found through kBoneIndex can be told from the shield's own.
struct UmvariGuard : ft_state_test::FighterStateFixture {
  UmvariGuard() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kBones);
    f.set_u8(kBones + 0x11, 3);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 3 * 16, kJoint);
    f.set_u32(kParts + 7 * 16, 0x80644000);
    // The words are 1.0, 2.0 and -3.0 as float bits. The first must turn up at +0x0C of the
    // capsule description.
    f.set_u32(0x803B75C0, 0x3F800000);
    f.set_u32(0x803B75C4, 0x40000000);
    f.set_u32(0x803B75C8, 0xC0400000);
  }
};

// The entries share one fixture, so fighter memory left by one is there for the next. The calls
// are cleared before each later group, which keeps at(0) on the entry just run.
TEST_F(UmvariGuard, StartHeldReleaseAndDodgeSteps) {
  plant(kGuardStart, {kChangeMotionState, kApplyFirst, kGuardColl, kHurtState, kAssertFn, kAssertFn, kDirty,
                      kShieldFrame, kShieldSize, kSound});
  // A nonzero start makes the reset to 0 visible, and the 12.0 in the common data must arrive in
  // +0x2350.
  f.set_f32(kFighter + 0x2340, 9.0f);
  common(0x268, 12.0f);
  // With the flag bits 0x02000000 and 0x40 both clear the joint has to be marked, so the kDirty
  // call checked below is due.
  f.set_u32(kJoint + 0x14, 0);
  run(kGuardStart);
  EXPECT_EQ(state_changes().at(0).state, 341u);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 1u);
  EXPECT_EQ(field(0x2340), 0.0f);
  EXPECT_EQ(field(0x2350), 12.0f);
  EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 110u);

  plant(kHoldEntry,
        {kChangeMotionState, kAnimSet, kPartsFlag, kHurtState, kHurtInit, kGuardColl, kShieldFrame, kShieldSize});
  // The animation passed to kAnimSet in r5 is the word at +8 of the block that fighter +0x108
  // points to.
  f.set_u32(kFighter + 0x108, 0x80645000);
  f.set_u32(0x80645008, 0x80646000);
  // All bits start set, so the 0xF7 expected after the run shows that bit 0x08 is cleared and the
  // other seven are kept.
  f.set_u8(kFighter + 0x221E, 0xFF);
  f.clear_calls();
  run(kHoldEntry);
  EXPECT_EQ(state_changes().at(0).state, 342u);
  EXPECT_EQ(f.calls_to(kAnimSet).at(0).arg(5), 0x80646000u);
  const auto init = f.calls_to(kHurtInit).at(0);
  EXPECT_EQ(init.arg(4), kFighter + 0x11A0);
  // The description is read back where r5 pointed at the call. Its first word is the part index 3,
  // taken from the byte at kBones + 0x11.
  EXPECT_EQ(rt::read32(f.cpu(), init.arg(5)), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), init.arg(5) + 0x0C), 0x3F800000u);
  EXPECT_EQ(single(init.arg(5) + 0x24), 1.0f);
  EXPECT_EQ(byte(0x221E), 0xF7);

  plant(kOffEntry, {kChangeMotionState, kPartsFlag, kHurtState, kBoneIndex, kEffect});
  plant(kBodyOff, {kPartsFlag, kHurtState, kBoneIndex, kEffect});
  plant(kCapsuleOn, {kHurtState, kHurtInit});
  // Index 7 selects the entry at kParts + 0x70, whose word 0x80644000 the spawn must receive in
  // r7.
  answer(kBoneIndex, 7);
  f.clear_calls();
  run(kOffEntry);
  run(kBodyOff);
  run(kCapsuleOn);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(4), kFighter + 0x60C);
  EXPECT_EQ(effects[0].arg(6), 1231u);
  EXPECT_EQ(effects[0].arg(7), 0x80644000u);
  EXPECT_EQ(effects[0].arg(8), kFighter + 0x1CC);
  // The three runs share one call list: kOffEntry and kBodyOff make kHurtState calls 0 and 1, so
  // call 2 belongs to kCapsuleOn.
  EXPECT_EQ(f.calls_to(kHurtState).at(2).arg(4), 2u);
}

TEST_F(UmvariGuard, HitPushAndReflectEntries) {
  plant(kHitEntry, {kChangeMotionState, kPartsFlag, kHurtState, kHurtInit, kGuardColl, kShieldSize});
  // The expected push agrees with 0.5 * (2.0 * 4 * (1 - 0.25) + 1.0) = 3.5, and the side of +1.0
  // at +0x19AC turns it into -3.5.
  common(0x28C, 2.0f);
  common(0x290, 1.0f);
  common(0x294, 0.5f);
  f.set_u32(kFighter + 0x19A4, 4);
  set_field(0x199C, 0.25f);
  set_field(0x19AC, 1.0f);
  f.cpu().regs.gpr[4] = 0;
  run(kHitEntry);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(field(0xEC), -3.5f);
  EXPECT_EQ(word(0x21D0), 0x80093240u);
  EXPECT_EQ(word(0x21D8), 0x800932DCu);
  EXPECT_EQ(byte(0x670), 254);
  // A nonzero r4 suppresses the push, so the 5.0 planted here must survive the second run.
  set_field(0xEC, 5.0f);
  f.cpu().regs.gpr[4] = 1;
  run(kHitEntry);
  EXPECT_EQ(field(0xEC), 5.0f);

  plant(kReflectKeep, {kChangeMotionState, kReflectSetup});
  plant(kReflectNew, {kChangeMotionState, kApplyFirst, kReflectSetup, kHurtState, kAssertFn, kAssertFn, kDirty,
                      kShieldFrame, kShieldSize, kSound});
  common(0x2A4, 6.0f);
  common(0x2B4, 2.0f);
  // kReflectKeep takes its start frame from this field. kReflectNew must start at 0.0, although
  // the test does not set the field again in between.
  set_field(0x894, 4.0f);
  // Full and empty start values show both directions: 0xFF to 0xFE clears bit 0x01, 0xFF to 0x7F
  // clears bit 0x80, and 0x00 to 0x70 sets three bits.
  f.set_u8(kFighter + 0x221A, 0xFF);
  f.set_u8(kFighter + 0x221B, 0xFF);
  f.set_u8(kFighter + 0x221C, 0);
  f.clear_calls();
  run(kReflectKeep);
  const auto keep = state_changes().at(0);
  EXPECT_EQ(keep.state, 345u);
  EXPECT_EQ(keep.flags, 0x10u);
  EXPECT_EQ(keep.frame, 4.0);
  EXPECT_EQ(byte(0x221A), 0xFE);
  EXPECT_EQ(byte(0x221B), 0x7F);
  EXPECT_EQ(byte(0x221C), 0x70);
  EXPECT_EQ(field(0x2354), 6.0f);
  EXPECT_EQ(f.calls_to(kReflectSetup).at(0).arg(4), kReflectCallback);
  f.clear_calls();
  run(kReflectNew);
  EXPECT_EQ(state_changes().at(0).frame, 0.0);
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);
  // Both callbacks are one instruction long by their addresses (0x8012C80C to 0x8012C810, for
  // one), so the test asks no more than that they return.
  run(kReflectCallback);
  run(kDamageIasa);
}

TEST_F(UmvariGuard, AnimationCallbacks) {
  plant(kOn0Anim,
        {kRelease, kShieldUpdate, kPartsFlag, kHurtState, kBoneIndex, kEffect, kAnimRemaining, kShieldFrame, kToHold});
  plant(kOn1Anim, {kReflectTimers, kRelease, kShieldUpdate, kPartsFlag, kHurtState, kBoneIndex, kEffect, kAnimRemaining,
                   kShieldFrame, kToHold});
  plant(kHoldAnim, {kRelease, kShieldUpdate, kPartsFlag, kHurtState, kBoneIndex, kEffect, kShieldFrame, kToRelease});
  plant(kOffAnim, {kAnimRemaining, kIdle});
  plant(kDamageAnim, {kReflectTimers, kAnimRemaining, kToRelease, kToHold});
  set_field(0x2340, 2.0f);
  run(kOn0Anim);
  EXPECT_EQ(field(0x2340), 3.0f);
  EXPECT_EQ(f.calls_to(kToHold).size(), 1u);
  answer(kAnimRemaining, 1);
  run(kOn1Anim);
  // No clear_calls stands between the two runs, so these counts cover both: one kShieldFrame call
  // in total, with the first run having gone to kToHold.
  EXPECT_EQ(f.calls_to(kShieldFrame).size(), 1u);
  EXPECT_EQ(f.calls_to(kReflectTimers).size(), 1u);
  answer(kShieldUpdate, 1);
  f.clear_calls();
  run(kHoldAnim);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  answer(kShieldUpdate, 0);
  // Bit 0x80 of this byte keeps the guard held, so the callback carries on to the shield frame.
  f.set_u8(kFighter + 0x221B, 0x80);
  f.clear_calls();
  run(kHoldAnim);
  EXPECT_EQ(f.calls_to(kShieldFrame).size(), 1u);
  // The word at +0x234C outranks the hold bit, which is still set from above, and sends the
  // callback to the release.
  f.set_u32(kFighter + 0x234C, 1);
  run(kHoldAnim);
  EXPECT_EQ(f.calls_to(kToRelease).size(), 1u);
  answer(kAnimRemaining, 0);
  f.clear_calls();
  run(kOffAnim);
  run(kDamageAnim);
  // kDamageAnim takes kToRelease and not kToHold because +0x234C still holds the 1 set earlier.
  EXPECT_EQ(order(), (std::vector<u32>{kAnimRemaining, kIdle, kReflectTimers, kAnimRemaining, kToRelease}));
}

TEST_F(UmvariGuard, InputChainsForwardersAndBackToGuard) {
  plant(kOn0Iasa, {kReflectTest, kItemThrow, kDodgeA, kDodgeB, kCatch, kDrop});
  plant(kHoldIasa, {kItemThrow, kDodgeA, kDodgeB, kCatch, kDrop});
  // The catch is the one callee answered nonzero, so both chains must stop there and never reach
  // kDrop.
  answer(kCatch, 1);
  run(kOn0Iasa);
  run(kHoldIasa);
  EXPECT_EQ(order(), (std::vector<u32>{kReflectTest, kItemThrow, kDodgeA, kDodgeB, kCatch, kItemThrow, kDodgeA, kDodgeB,
                                       kCatch}));
  // Each callback here must make exactly one call, to its target; the calls are cleared per pair
  // so that order() holds one run.
  const std::pair<u32, u32> forwards[] = {
      {kOn0Phys, 0x80092870},    {kOn0Coll, 0x800928AC}, {kHoldPhys, 0x80092B70}, {kHoldColl, 0x80092BAC},
      {kOffIasa, kDodgeA},       {kOffPhys, 0x80092E10}, {kOffColl, 0x80092E30},  {kDamagePhys, 0x80093628},
      {kDamageColl, 0x8009365C}, {kOn1Iasa, 0x80093EC0}, {kOn1Phys, 0x8009403C},  {kOn1Coll, 0x80094078},
  };
  for (const auto& [port, target] : forwards) {
    plant(port, {target});
    f.clear_calls();
    run(port);
    EXPECT_EQ(order(), std::vector<u32>{target}) << std::hex << port;
  }
  plant(kBackToGuard, {kToHold});
  f.set_u32(kFighter + 0x65C, 0x80000000);
  // A shield at exactly 0.0 still allows the return to the guard, and -1.0 does not; the answer
  // comes back in r3.
  set_field(0x1998, 0.0f);
  run(kBackToGuard);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  set_field(0x1998, -1.0f);
  run(kBackToGuard);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  (void)kGObj;
}

}  // namespace
}  // namespace korv::game::ft_umvari_guard_smoke
