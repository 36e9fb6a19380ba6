// Elbrin's kind hooks and neutral special on the port fixture: the loaders
// (also the clone kind's, called with the record), death, the item and
// knockback hooks, the release effect by kind and the state-exit clean-up;
// the neutral special's entries, start-up, charging loop, release damage,
// dynamics sources and ground/air switches.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_elbrin_base_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kOnDeath = 0x80136258, kOnItemPickup = 0x801362B0, kOnItemInvisible = 0x80136390;
constexpr u32 kOnItemVisible = 0x801363D8, kOnItemDrop = 0x80136420, kLoadForAurenz = 0x80136474;
constexpr u32 kOnLoad = 0x801364AC, kLoadSpecialAttrs = 0x801364E8, kKnockbackEnter = 0x80136520;
constexpr u32 kKnockbackExit = 0x80136564, kGroundEffect = 0x801365A8, kAirEffect = 0x8013666C;
constexpr u32 kStateExit = 0x80136730;

constexpr u32 kEnter = 0x80136744, kAirEnter = 0x801367B8, kStartAnim = 0x80136844, kAirStartAnim = 0x801368AC;
constexpr u32 kStartIasa = 0x80136914, kAirStartIasa = 0x80136918, kStartPhys = 0x8013691C;
constexpr u32 kAirStartPhys = 0x8013695C, kStartColl = 0x801369A4, kAirStartColl = 0x801369E0;
constexpr u32 kStartToAir = 0x80136A1C, kStartToGround = 0x80136A7C, kLoopAnim = 0x80136ADC;
constexpr u32 kAirLoopAnim = 0x80136BB4, kLoopIasa = 0x80136C8C, kAirLoopIasa = 0x80136CC4;
constexpr u32 kLoopPhys = 0x80136CFC, kAirLoopPhys = 0x80136D1C, kLoopColl = 0x80136D3C, kAirLoopColl = 0x80136D78;
constexpr u32 kLoopToAir = 0x80136DB4, kLoopToGround = 0x80136E14, kIntoLoop = 0x80136E74, kIntoAirLoop = 0x80136EAC;
constexpr u32 kEndAnim = 0x80136EE4, kAirEndAnim = 0x80137010, kEndIasa = 0x8013713C, kAirEndIasa = 0x80137140;
constexpr u32 kEndPhys = 0x80137144, kAirEndPhys = 0x80137164, kEndColl = 0x80137184, kAirEndColl = 0x801371C0;
constexpr u32 kEndToAir = 0x801371FC, kEndToGround = 0x801372A8, kIntoRelease = 0x80137354;
constexpr u32 kIntoAirRelease = 0x801373B8;

constexpr u32 kPartsReset = 0x80074A4C, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetRequest = 0x80070FB4;
constexpr u32 kApply = 0x80070C48, kRemove = 0x80070CC4, kBlend = 0x800704F0, kGetKind = 0x800872A4;
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kColour = 0x800BFFD0;
constexpr u32 kGroundDecel = 0x8007C930, kSelfFromGround = 0x8007CB74, kFallBasic = 0x8007D4B8;
constexpr u32 kAirDecel = 0x8007CE94, kOnGround = 0x80082708, kLanded = 0x80081D0C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kBone = 0x8007500C, kJointPos = 0x8000B1CC, kSource = 0x800119DC;
constexpr u32 kToUnsigned = 0x803228C0, kSetDamage = 0x8007ABD0, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kParts = 0x80644000;
constexpr u32 kJoint = 0x80A10000;

struct ElbrinBaseNeutral : ft_state_test::FighterStateFixture {
  ElbrinBaseNeutral() {
    f.register_unit("vantor/ft/kinds/ftElbrin/ftelbrin");
    f.register_unit("vantor/ft/kinds/ftElbrin/ftelbrinspecialn");
    // The loaders follow this chain: the word at 0x10C leads to the kind data, whose second word
    // is the template. They copy the template to the buffer named at 0x2D8 and put the buffer's
    // address in 0x2D4.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint);
    // Fills 0x98 bytes with a different value per word: 4.0 at 0x0C, 5.0 at 0x10 and 38.0 at 0x94,
    // the last word copied.
    for (u32 i = 0; i < 0x98; i += 4) f.set_f32(kTemplate + i, 1.0f + f32(i) / 4.0f);
    f.set_u32(kFighter + 0x4, 18);
  }
  // Points the record straight at the template instead of copying it, so a test can change a
  // template word and the functions see it at once.
  void load() { f.set_u32(kFighter + 0x2D4, kTemplate); }
};

TEST_F(ElbrinBaseNeutral, LoadersAndDeath) {
  plant(kOnLoad, {});
  run(kOnLoad);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(single(kBuffer + 0x94), 1.0f + 0x94 / 4.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0x98), 0u);  // 152 bytes, no more

  // The clone kind hands over its record, not its GObj.
  constexpr u32 kOther = 0x80650000;
  f.set_u32(kOther + 0x10C, kKindData);
  f.set_u32(kOther + 0x2D8, 0x80651000);
  plant(kLoadForAurenz, {});
  // Passes the record itself as the first argument, where the other runs use the default.
  run(kLoadForAurenz, kOther);
  EXPECT_EQ(rt::read32(f.cpu(), kOther + 0x2D4), 0x80651000u);
  EXPECT_EQ(single(0x80651000 + 0x10), 5.0f);

  // Changing the template after the first load shows that this function copies again, while 0x2D4
  // keeps pointing at the buffer.
  f.set_f32(kTemplate + 0x10, 9.0f);
  plant(kLoadSpecialAttrs, {});
  run(kLoadSpecialAttrs);
  EXPECT_EQ(single(kBuffer + 0x10), 9.0f);
  EXPECT_EQ(word(0x2D4), kBuffer);

  f.set_u32(kFighter + 0x222C, 1);
  // One reset for each of the slots 0 and 1, in that order, told apart by return address. The word
  // at 0x222C is cleared as well.
  plant(kOnDeath, {kPartsReset, kPartsReset});
  run(kOnDeath);
  const auto resets = f.calls_to(kPartsReset);
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].arg(4), 0u);
  EXPECT_EQ(resets[1].arg(4), 1u);
  EXPECT_EQ(resets[1].arg(5), 0u);
  EXPECT_EQ(resets[0].lr, site(kOnDeath, 0));
  EXPECT_EQ(resets[1].lr, site(kOnDeath, 1));
  EXPECT_EQ(word(0x222C), 0u);
}

TEST_F(ElbrinBaseNeutral, ItemAndKnockbackHooks) {
  // Of the four planted request sites only one may run, chosen by the hold kind. The apply call
  // comes after it.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetRequest, kSetRequest, kSetRequest, kSetRequest, kApply});
  answer(kHoldKind, 2);
  // The second argument register carries the flag. It is set again before the drop, since the runs
  // in between may overwrite it.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  ASSERT_EQ(f.calls_to(kSetRequest).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetRequest)[0].arg(4), 0u);  // slot 0
  EXPECT_EQ(f.calls_to(kSetRequest)[0].arg(5), 0u);  // hold kind 2: state 0
  EXPECT_EQ(f.calls_to(kApply).at(0).arg(4), 1u);    // the flag's slot 1

  plant(kOnItemVisible, {kIsHeavy, kApply});
  run(kOnItemVisible);
  // Recorded calls add up over the whole test, so index 1 is this run's apply and index 0 the
  // pickup's.
  EXPECT_EQ(f.calls_to(kApply).at(1).arg(4), 0u);
  plant(kOnItemInvisible, {kIsHeavy, kRemove});
  run(kOnItemInvisible);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(4), 0u);

  plant(kOnItemDrop, {kSetRequest, kRemove});
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  // Dropping requests -1, where the pickup requested a state number.
  EXPECT_EQ(f.calls_to(kSetRequest).at(1).arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kRemove).at(1).arg(4), 1u);

  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  // Two blends per hook: indexes 0 and 1 come from entering knockback, 2 and 3 from leaving it.
  // The first takes slot 1 with 3.0, the last slot 0 with 0.0.
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[3].arg(4), 0u);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

TEST_F(ElbrinBaseNeutral, ReleaseEffectsAndStateExit) {
  // Each function has two effect sites: position 1 serves kind 26 with effect 1297, position 2
  // kind 18 with effect 1267.
  plant(kGroundEffect, {kGetKind, kEffect, kEffect});
  plant(kAirEffect, {kGetKind, kEffect, kEffect});
  answer(kGetKind, 26);
  // The function sits in the callback word while it runs and must clear it, so that it fires once.
  f.set_u32(kFighter + 0x21BC, kGroundEffect);
  run(kGroundEffect);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1297u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), kJoint);
  EXPECT_EQ(f.calls_to(kEffect).at(0).lr, site(kGroundEffect, 1));
  EXPECT_FALSE(f.calls_to(kEffect).at(0).float_args());
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  EXPECT_EQ(word(0x21BC), 0u);
  // Spawned already: no kind asked, no effect.
  run(kAirEffect);
  EXPECT_EQ(f.calls_to(kGetKind).size(), 1u);
  // The top bit of this byte blocks a second spawn, so it is cleared to let the next run through.
  f.set_u8(kFighter + 0x2219, 0);
  answer(kGetKind, 18);
  run(kAirEffect);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1267u);
  EXPECT_EQ(f.calls_to(kEffect).at(1).lr, site(kAirEffect, 2));
  f.set_u8(kFighter + 0x2219, 0);
  // A kind with no effect of its own spawns nothing, yet the flag is still set.
  answer(kGetKind, 7);
  run(kGroundEffect);
  EXPECT_EQ(f.calls_to(kEffect).size(), 2u);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);

  // Non-zero values in the charge flag and the charge counter, both of which leaving the state
  // must clear.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2340, 77);
  plant(kStateExit, {});
  run(kStateExit);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2340), 0u);
}

TEST_F(ElbrinBaseNeutral, EntriesStartUpAndSwitches) {
  load();
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  // The ground speed is divided by the attribute at 0x0C, which is 4.0: 6.0 becomes 1.5. The air
  // entry does the same to 0x80, turning 8.0 into 2.0.
  set_field(0xEC, 6.0f);
  run(kEnter);
  EXPECT_EQ(word(0x21EC), kStateExit);
  EXPECT_EQ(field(0xEC), 6.0f / (1.0f + 0x0C / 4.0f));
  EXPECT_EQ(state_changes().back().state, 341u);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x80, 8.0f);
  set_field(0x84, -0.0f);
  run(kAirEnter);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(word(0x84), 0u);  // -0.0 becomes +0.0
  EXPECT_EQ(state_changes().back().state, 345u);

  // kIntoLoop runs for real, so its state change to 342 is recorded. The two colour sites are
  // split by kind: 18 uses the first with 99, 26 the second with 100.
  plant(kStartAnim, {kFramesLeft, kIntoLoop, kColour, kColour}, {kIntoLoop});
  plant(kIntoLoop, {kChangeMotionState});
  run(kStartAnim);
  EXPECT_EQ(state_changes().back().state, 342u);
  EXPECT_EQ(state_changes().back().flags, 0x12u);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), 99u);
  EXPECT_EQ(f.calls_to(kColour).at(0).lr, site(kStartAnim, 2));
  plant(kAirStartAnim, {kFramesLeft, kIntoAirLoop, kColour, kColour}, {kIntoAirLoop});
  plant(kIntoAirLoop, {kChangeMotionState});
  f.set_u32(kFighter + 0x4, 26);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().back().state, 346u);
  EXPECT_EQ(f.calls_to(kColour).at(1).arg(4), 100u);
  EXPECT_EQ(f.calls_to(kColour).at(1).lr, site(kAirStartAnim, 3));

  for (const u32 fn : {kStartIasa, kAirStartIasa, kEndIasa, kAirEndIasa}) run(fn);
  plant(kStartPhys, {kGroundDecel, kSelfFromGround});
  run(kStartPhys);
  // The attribute at 0x10, read through the pointer set by load(). The air version passes the same
  // 5.0 to its own deceleration.
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), 5.0);
  plant(kAirStartPhys, {kFallBasic, kAirDecel});
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kAirDecel).at(0).farg(1), 5.0);
  plant(kLoopPhys, {kGroundPhys});
  plant(kAirLoopPhys, {kAirPhys});
  plant(kEndPhys, {kGroundPhys});
  plant(kAirEndPhys, {kAirPhys});
  for (const u32 fn : {kLoopPhys, kAirLoopPhys, kEndPhys, kAirEndPhys}) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 2u);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 2u);

  struct Case {
    u32 coll, test, to;
    u32 answer;
    u32 state, flags;
  };
  // Each ground function leaves on a ground answer of 0, and each air function on a landing answer
  // of 1. The two directions of a pair share their flags, and the state numbers differ by 4, such
  // as 341 and 345.
  const Case cases[] = {
      {kStartColl, kOnGround, kStartToAir, 0, 345, 0x0C4C5084},
      {kAirStartColl, kLanded, kStartToGround, 1, 341, 0x0C4C5084},
      {kLoopColl, kOnGround, kLoopToAir, 0, 346, 0x0C4C5A86},
      {kAirLoopColl, kLanded, kLoopToGround, 1, 342, 0x0C4C5A86},
      {kEndColl, kOnGround, kEndToAir, 0, 347, 0x0C4C508E},
      {kAirEndColl, kLanded, kEndToGround, 1, 343, 0x0C4C508E},
  };
  // The current frame, which each switch must pass on so that the motion continues from where it
  // was.
  set_field(0x894, 12.0f);
  for (const Case& c : cases) {
    // The collision function calls the switch for real. The switch therefore needs its own callees
    // planted as well.
    plant(c.coll, {c.test, c.to}, {c.to});
    plant(c.to, {c.test == kOnGround ? kToAir : kToGround, kChangeMotionState});
    answer(c.test, c.answer);
    run(c.coll);
    EXPECT_EQ(state_changes().back().state, c.state) << c.coll;
    EXPECT_EQ(state_changes().back().flags, c.flags) << c.coll;
    EXPECT_EQ(state_changes().back().frame, 12.0) << c.coll;
  }
  // The release's switch after a full charge, with the effect out.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u8(kFighter + 0x2219, 0x80);
  run(kEndToAir);
  // A full charge has its own release state: 348 in the air, where the table above expects 347.
  // With the effect out, the hooks are written again after the change.
  EXPECT_EQ(state_changes().back().state, 348u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
}

TEST_F(ElbrinBaseNeutral, ChargeAndRelease) {
  load();
  f.set_u32(kTemplate + 0x00, 1);  // one step of 30 frames
  f.set_u32(kTemplate + 0x04, 5);
  f.set_u32(kTemplate + 0x08, 0xFFFFFFFE);  // -2 per step
  // Entries in the parts table are 16 bytes apart. kBone answers 3, so the joint passed on must
  // come from the fourth entry.
  f.set_u32(kParts + 16 * 3, 0x80A20000);
  answer(kBone, 3);
  plant(kLoopAnim, {kBone, kJointPos, kSource, kIntoRelease}, {kIntoRelease});
  plant(kIntoRelease, {kChangeMotionState});
  f.set_u32(kFighter + 0x2340, 0);
  run(kLoopAnim);
  ASSERT_EQ(f.calls_to(kSource).size(), 1u);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80A20000u);
  EXPECT_EQ(f.calls_to(kSource).at(0).arg(4), 10u);
  EXPECT_EQ(f.calls_to(kSource).at(0).farg(3), f64(1.0471976f));
  EXPECT_EQ(word(0x2340), 1u);
  // One step of 30 frames is the whole charge, so at 30 the loop releases by itself, sets 0x2200
  // to 1 and enters the full-charge state at frame 1.
  f.set_u32(kFighter + 0x2340, 30);
  run(kLoopAnim);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(state_changes().back().state, 344u);
  EXPECT_EQ(state_changes().back().frame, 1.0);
  // The release leaves its effect function in the callback word; the ground and air versions each
  // install their own.
  EXPECT_EQ(word(0x21BC), kGroundEffect);

  plant(kAirLoopIasa, {kIntoAirRelease}, {kIntoAirRelease});
  plant(kIntoAirRelease, {kChangeMotionState});
  // With this bit set the charge goes on. Once it is clear, the next run releases early, with
  // 0x2200 at 0 and state 347.
  f.set_u32(kFighter + 0x65C, 0x200);
  run(kAirLoopIasa);
  EXPECT_EQ(state_changes().back().state, 344u);  // held: nothing
  f.set_u32(kFighter + 0x65C, 0);
  run(kAirLoopIasa);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(state_changes().back().state, 347u);
  EXPECT_EQ(word(0x21BC), kAirEffect);
  plant(kLoopIasa, {kIntoRelease}, {kIntoRelease});
  plant(kAirLoopAnim, {kBone, kJointPos, kSource, kIntoAirRelease}, {kIntoAirRelease});
  run(kLoopIasa);
  EXPECT_EQ(state_changes().back().state, 343u);
  // Well below the 30 frames needed, so the run only advances the counter.
  f.set_u32(kFighter + 0x2340, 5);
  run(kAirLoopAnim);
  EXPECT_EQ(word(0x2340), 6u);

  // Early release after 61 frames: 5 - 2 * 2 on each active hitbox.
  f.set_u32(kFighter + 0x2200, 0);
  // 61 / 30 gives 2 whole steps, so the damage is 5 + 2 * -2 = 1.
  f.set_u32(kFighter + 0x2340, 61);
  f.set_u32(kFighter + 0x914, 1);
  f.set_u32(kFighter + 0x914 + 0x138 * 2, 1);
  // Hitboxes are 0x138 bytes apart. The fourth holds 2, not 1, and must be left out, so two damage
  // calls are expected, for the first and the third.
  f.set_u32(kFighter + 0x914 + 0x138 * 3, 2);
  // Converts the first float register into the integer result register, so the computed damage
  // reaches kSetDamage as a real number.
  stand_in(kToUnsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.fpr[1].ps0); });
  set_field(0x894, 9.0f);
  plant(kEndAnim, {kToUnsigned, kSetDamage, kBone, kJointPos, kSource, kFramesLeft, kIdle});
  answer(kFramesLeft, 1);
  run(kEndAnim);
  const auto damage = f.calls_to(kSetDamage);
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0].arg(3), kFighter + 0x914);
  EXPECT_EQ(damage[0].arg(4), 1u);
  EXPECT_EQ(damage[0].arg(5), kGObj);
  EXPECT_EQ(damage[1].arg(3), kFighter + 0x914 + 0x138 * 2);
  EXPECT_EQ(f.calls_to(kSource).back().arg(4), 120u);
  EXPECT_EQ(f.calls_to(kSource).back().farg(1), f64(0.9f));
  EXPECT_TRUE(f.calls_to(kIdle).empty());
  plant(kAirEndAnim, {kToUnsigned, kSetDamage, kBone, kJointPos, kSource, kFramesLeft, kFall});
  answer(kFramesLeft, 0);
  // After a full charge, at frame 9.5, this run sets no hitbox damage, so the count stays at the 2
  // calls from before. With no frames left it ends in a fall.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x894, 9.5f);
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kSetDamage).size(), 2u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_elbrin_base_neutral_smoke
