// The victim of the copying kind's copy of Umvari's neutral special on the
// port fixture: the capture and its empty held state, the preparation before
// the egg, the egg's entry, scale-in, escape timer and break, and its hit,
// physics, collision and exit callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_umvari_victim_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The catcher is a second object with fighter data of its own, so a test can tell which of the two
// a callee was handed.
constexpr u32 kCatcher = 0x80680000, kCatcherFp = 0x80681000;
constexpr u32 kRoot = 0x80682000, kEggJoint = 0x80683000, kEggChild = 0x80684000, kParts = 0x80685000,
              kBoneJoint = 0x80686000;

// Addresses of the callees. A test lists the ones its routine may reach in plant, then looks up
// the recorded calls by the same address.
constexpr u32 kExit = 0x8007DB58, kDropHeavy = 0x8009750C, kEndCapture = 0x800DD168, kBind = 0x800DB368,
              kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kCatchMask = 0x8007E2F4, kAnimReset = 0x8006EBA4,
              kZeroVel = 0x8007E2FC, kHurtState = 0x8007B62C;
constexpr u32 kModel = 0x801093A0, kSetAccessory = 0x8007E620, kBone = 0x8007500C, kAttach = 0x8000C2F8,
              kHurtAll = 0x8007B0C0, kHurtInit = 0x8007B5AC, kVel = 0x80109260, kFacing = 0x80109290,
              kStore182C = 0x8010929C, kInvulnSlot = 0x8007EFC0, kScaleFrames = 0x801092BC, kScaleDepth = 0x801092AC,
              kTimer = 0x801092CC, kInitGrab = 0x8007DBCC, kModelScale = 0x80067BB4, kPerFrame = 0x801092DC,
              kPerMash = 0x801092F4, kMash = 0x8007DC08, kRate = 0x8006F190, kWobble = 0x8010930C,
              kWobbleRate = 0x80109324, kSfx = 0x80088148, kEffect = 0x800676F0, kEscapeVel = 0x80109354,
              kInvulnFrames = 0x8010933C, kInvuln = 0x8007B760, kFallOut = 0x800CC8DC, kRatio = 0x80109380,
              kBreaking = 0x800C0C88, kAirPhys = 0x80084DB0, kGroundPhys = 0x80084F3C, kAirColl = 0x80082C74,
              kGroundColl = 0x8008403C;

struct Victim : ft_state_test::FighterStateFixture {
  Victim() {
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelcaptureumvari");
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelumvariegg");
    // Offset 0x2C is used in two different blocks: in the object it holds the pointer to the
    // fighter data, and in the fighter data it holds the facing.
    f.set_u32(kCatcher + 0x2C, kCatcherFp);
    f.set_f32(kCatcherFp + 0x2C, 1.0f);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entry 0 of the part table gets kBoneJoint, the joint that the attach and effect checks
    // expect.
    f.set_u32(kParts, kBoneJoint);
    f.set_u32(kEggJoint + 0x10, kEggChild);
  }
  // A stand-in accessor answering f1 = v.
  void float_answer(u32 addr, f32 v) {
    // Both halves of f1 get the value, as after a single-precision load. The lambda captures v by
    // value because it runs long after float_answer has returned.
    stand_in(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
};

TEST_F(Victim, CaptureHoldsTheVictimFacingItsCatcher) {
  plant(0x8010A930,
        {kExit, kDropHeavy, kEndCapture, kBind, kChangeMotionState, kToAir, kCatchMask, kAnimReset, kZeroVel});
  // Starting from all ones makes cleared bits visible. The expected 0xFA means that 0x04 and 0x01
  // are cleared and the other six bits are kept.
  f.set_u8(kFighter + 0x221B, 0xFF);
  // The victim starts out facing the same way as the catcher, so the -1.0 expected below has to be
  // written by the routine.
  set_field(0x2C, 1.0f);
  f.cpu().regs.gpr[4] = kCatcher;
  run(0x8010A930);
  EXPECT_EQ(word(0x1A58), kCatcher);
  EXPECT_EQ(word(0x1A5C), kCatcher);
  EXPECT_EQ(byte(0x221B), 0xFAu);
  EXPECT_EQ(field(0x2C), -1.0f);
  // arg counts by register number, so 3 is the first argument. The bind takes both fighters' data,
  // catcher first; swapping the two would bind them the wrong way round.
  EXPECT_EQ(f.calls_to(kBind).at(0).arg(3), kCatcherFp);
  EXPECT_EQ(f.calls_to(kBind).at(0).arg(4), kFighter);
  EXPECT_EQ(state_changes().at(0).state, 331u);
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
  EXPECT_EQ(f.calls_to(kCatchMask).at(0).arg(4), 511u);
  // Nine callees were planted and nine calls are expected, so a dropped or repeated call changes
  // the size.
  EXPECT_EQ(order().size(), 9u);

  // These entry points lie four bytes apart, which leaves room for one instruction each: they can
  // do no more than return.
  for (const u32 fn : {0x8010AA1Cu, 0x8010AA20u, 0x8010AA24u, 0x8010AA28u}) {
    f.clear_calls();
    run(fn);
    EXPECT_TRUE(log.empty());
  }
  plant(0x8010AA2C, {kHurtState});
  // The low bit is planted so that the expected 0x81 shows 0x80 being added without disturbing
  // what was already there.
  f.set_u8(kFighter + 0x221E, 0x01);
  run(0x8010AA2C);
  EXPECT_EQ(byte(0x221E), 0x81);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 2u);
}

TEST_F(Victim, EggEntryBuildsTheEggFromTheCatchersValues) {
  // kBone appears twice because the list follows the calls, and the bone is looked up once before
  // the attach and again before the hurt setup.
  plant(0x8010AC78, {kToAir, kChangeMotionState, kCatchMask, kModel, kSetAccessory, kBone, kAttach, kHurtAll, kBone,
                     kHurtInit, kVel, kFacing, kStore182C, kInvulnSlot, kScaleFrames, kScaleDepth, kTimer, kInitGrab});
  stand_in(kSetAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kEggJoint); });
  float_answer(kFacing, -1.0f);
  float_answer(kStore182C, 6.0f);
  float_answer(kScaleFrames, 10.0f);
  float_answer(kScaleDepth, 0.5f);
  float_answer(kTimer, 90.0f);
  set_field(0x1CC, 1.5f);
  f.set_u32(kEggJoint + 0x14, 0x02000000);  // no dirty marking wanted
  f.set_f32(kRoot + 0x2C, 2.0f);
  // Zero here is the ground, so the single call to kToAir expected below comes from a victim that
  // has to be lifted.
  f.set_u32(kFighter + 0xE0, 0);
  f.cpu().regs.gpr[4] = kCatcher;
  run(0x8010AC78);
  const auto sc = state_changes().at(0);
  EXPECT_EQ(sc.state, 332u);
  EXPECT_EQ(sc.flags, 0x40u);
  EXPECT_EQ(sc.partner, kCatcher);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  // This word and those at 0x21F0 and 0x21BC hold callback addresses. The later tests run the same
  // three addresses directly.
  EXPECT_EQ(word(0x21DC), 0x8010B1D4u);
  EXPECT_EQ(single(kEggJoint + 0x2C), 1.5f);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(3), kEggChild);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(4), kBoneJoint);
  // The fighter's own scale of 1.5 goes to the egg's joint and is also kept here, where the
  // scale-in reads its base value for the egg.
  EXPECT_EQ(field(0x2364), 1.5f);
  EXPECT_EQ(f.calls_to(kVel).at(0).arg(4), kFighter + 0x80);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(field(0x182C), 6.0f);
  EXPECT_EQ(word(0x2340), kCatcher);
  EXPECT_EQ(word(0x21F0), 0x8010B16Cu);
  // The total and the remaining frames start out equal. The scale-in counts down only the one at
  // 0x2354 and needs 0x2350 unchanged to work out the fraction.
  EXPECT_EQ(field(0x2350), 10.0f);
  EXPECT_EQ(field(0x2354), 10.0f);
  EXPECT_EQ(field(0x234C), 0.5f);
  EXPECT_EQ(f.calls_to(kInitGrab).at(0).farg(1), 90.0);
  // The root's scale is saved before the egg shrinks it, so the scale-in can multiply from a fixed
  // base instead of its own last result.
  EXPECT_EQ(field(0x2358), 2.0f);
  EXPECT_EQ(word(0x21BC), 0x8010AA64u);
}

TEST_F(Victim, ScaleInGrowsBackThenRestoresTheModelScale) {
  plant(0x8010AA64, {kModelScale});
  f.set_u32(kFighter + 0x20A0, kEggJoint);
  f.set_u32(kRoot + 0x14, 0x02000000);  // no dirty marking wanted
  f.set_u32(kEggJoint + 0x14, 0x02000000);
  // With 4 frames in all and a depth of 0.5, the first step leaves 3 frames and a factor of 1 -
  // 0.5 * 3 / 4 = 0.625. The root goes from its base of 2.0 to 1.25 and the egg from 1.0 to 0.625.
  set_field(0x2350, 4.0f);
  set_field(0x2354, 4.0f);
  set_field(0x234C, 0.5f);
  for (u32 i = 0; i < 3; ++i) {
    set_field(0x2358 + 4 * i, 2.0f);
    set_field(0x2364 + 4 * i, 1.0f);
  }
  // The callback word is planted so that the zero expected at the end proves it was cleared.
  f.set_u32(kFighter + 0x21BC, 0x8010AA64);
  run(0x8010AA64);
  EXPECT_EQ(field(0x2354), 3.0f);
  EXPECT_EQ(single(kRoot + 0x2C), 2.0f * 0.625f);
  EXPECT_EQ(single(kEggJoint + 0x30), 0.625f);
  // With no frames left the routine hands over to the model scale and unhooks itself, so it does
  // not run again on the next frame.
  set_field(0x2354, 0.0f);
  run(0x8010AA64);
  EXPECT_EQ(f.calls_to(kModelScale).size(), 1u);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(Victim, EggAnimRunsTheTimerAndBreaksWhenItIsOut) {
  constexpr u32 fn = 0x8010AF54;
  plant(fn, {kPerFrame, kPerMash, kMash, kRate, kWobble, kWobbleRate, kRate, kSfx, kEffect, kEscapeVel, kToAir,
             kInvulnFrames, kInvuln, kFallOut});
  float_answer(kPerFrame, 1.0f);
  float_answer(kPerMash, 2.0f);
  float_answer(kWobble, 6.0f);
  float_answer(kWobbleRate, 3.0f);
  answer(kMash, 1);
  answer(kInvulnFrames, 40);
  set_field(0x1A4C, 10.0f);
  run(fn);
  EXPECT_EQ(field(0x1A4C), 9.0f);
  EXPECT_EQ(f.calls_to(kMash).at(0).farg(1), 2.0);
  EXPECT_EQ(field(0x2348), 6.0f);
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 3.0);
  EXPECT_TRUE(f.calls_to(kSfx).empty());

  // 1.0 less 1.0 is exactly zero, and the egg breaks in that same run, not one frame later.
  set_field(0x1A4C, 1.0f);
  run(fn);
  EXPECT_EQ(f.calls_to(kSfx).at(0).arg(4), 0x44618u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
  EXPECT_EQ(effect.arg(6), 1231u);
  EXPECT_EQ(effect.arg(7), kBoneJoint);
  EXPECT_EQ(effect.arg(8), kFighter + 0x1CC);
  EXPECT_EQ(f.calls_to(kEscapeVel).at(0).arg(3), kFighter + 0x80);
  EXPECT_EQ(f.calls_to(kInvuln).at(0).arg(4), 40u);
  EXPECT_EQ(f.calls_to(kFallOut).size(), 1u);
}

TEST_F(Victim, HitPhysicsCollisionAndExitCallbacks) {
  plant(0x8010B16C, {kRatio, kBreaking});
  stand_in(kRatio, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  // Damage of 4.0 at a ratio of 0.5 takes 2.0 off the timer, from 10.0 to 8.0.
  set_field(0x1838, 4.0f);
  set_field(0x1A4C, 10.0f);
  f.set_u32(kFighter + 0x18CC, 3);
  answer(kBreaking, 0);
  run(0x8010B16C);
  EXPECT_EQ(field(0x1A4C), 8.0f);
  EXPECT_EQ(word(0x1828), 4u);
  // When the breaking check answers 1, the timer drops straight to zero whatever was left, here
  // from 8.0.
  answer(kBreaking, 1);
  run(0x8010B16C);
  EXPECT_EQ(field(0x1A4C), 0.0f);

  plant(0x8010B0A4, {kAirPhys, kGroundPhys});
  plant(0x8010B0DC, {kAirColl, kGroundColl});
  plant(0x8010B124, {kToGround});
  plant(0x8010B148, {kToAir});
  plant(0x8010B1D4, {kModelScale});
  // Cleared so that the order compared below holds just the four runs that follow.
  f.clear_calls();
  f.set_u32(kFighter + 0xE0, 2);  // any nonzero word is the air
  run(0x8010B0A4);
  run(0x8010B0DC);
  f.set_u32(kFighter + 0xE0, 0);
  run(0x8010B0A4);
  run(0x8010B0DC);
  EXPECT_EQ(order(), (std::vector<u32>{kAirPhys, kAirColl, kGroundPhys, kGroundColl}));
  // Each collision routine is handed the switch to the opposite situation: the air one gets
  // 0x8010B124, which leads to the ground, and the ground one gets 0x8010B148, which leads to the
  // air. Both are run next.
  EXPECT_EQ(f.calls_to(kAirColl).at(0).arg(4), 0x8010B124u);
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), 0x8010B148u);
  run(0x8010B124);
  run(0x8010B148);
  run(0x8010B1D4);
  // The switches pass on the fighter data, but the exit callback passes the object itself to the
  // model scale.
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kModelScale).at(0).arg(3), kGObj);
  run(0x8010B0A0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::ft_puvel_umvari_victim_smoke
