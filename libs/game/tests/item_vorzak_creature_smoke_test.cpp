// The creature that throws projectiles of four kinds, and those projectiles,
// on the port fixture: the set-up, the state entries and the cycles of the
// throwing state, the per-frame hook's timers, the throw's descriptor and
// the projectiles' spawn, flight and life.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_vorzak_creature_smoke_test {
namespace item_vorzak_creature_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the functions under test. The tests also compare some of them as data, since
// the creature passes kEmpty and kLanded to the step functions and stores kHook in the item.
constexpr u32 kSetUp = 0x802CB8AC, kEmpty = 0x802CB93C, kEvtUnk = 0x802CB940, kLanded = 0x802CB960;
constexpr u32 kEnter1 = 0x802CB994, kAnim1 = 0x802CB9E0, kPhys1 = 0x802CBA20, kColl1 = 0x802CBA5C;
constexpr u32 kEnter2 = 0x802CBAA8, kAnim2 = 0x802CBB84, kPhys2 = 0x802CBC9C, kColl2 = 0x802CBCD8;
constexpr u32 kHook = 0x802CBD24, kEnter3 = 0x802CBFE4, kAnim3 = 0x802CC030, kPhys3 = 0x802CC064;
constexpr u32 kColl3 = 0x802CC0A0, kEnter0 = 0x802CC0EC, kAnim0 = 0x802CC160, kPhys0 = 0x802CC184;
constexpr u32 kColl0 = 0x802CC1A4, kThrow = 0x802CC1CC, kSpawned34 = 0x802CC3D4, kSpawned35 = 0x802CC440;
constexpr u32 kSpawned36 = 0x802CC4AC, kSpawned37 = 0x802CC518, kShotEvtUnk = 0x802CC584;
constexpr u32 kShotReflected = 0x802CC5A4, kShotHitShield = 0x802CC5C4, kShotAbsorbed = 0x802CC5CC;
constexpr u32 kShotSetUp = 0x802CC5D4, kShotAnim = 0x802CC650, kShotPhys = 0x802CC684, kShotColl = 0x802CC6C4;

// The callees, all stubbed by the fixture. Their addresses also serve as keys, for scripting
// results and for picking one callee's calls out of the record.
constexpr u32 kJointPos = 0x8000B1CC, kEffect = 0x8005FDDC, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kItemSound = 0x8026AE84, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88;
constexpr u32 kGroundStep = 0x8026D62C, kStageStep = 0x8026DFB0, kAirStep = 0x8026E15C, kGravity = 0x80272860;
constexpr u32 kAnimRunning = 0x80272C6C, kTurnAround = 0x80273030, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kShow = 0x80274740, kSetLife = 0x80275158, kAirborne = 0x802762BC, kRelease = 0x80279CDC;
constexpr u32 kGrow = 0x80279FF8, kFall = 0x8027A09C, kLanding = 0x8027A118, kCreatureEffect = 0x8027ADEC;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kRandi = 0x80380580;

constexpr u32 kJoints = 0x806A0000, kJoint49 = 0x806B0000, kJoint50 = 0x806C0000;

// Puts the creature on the port with each callee stubbed. A test scripts return values per callee
// in words and floats, used in call order, and then looks at the calls and at item memory. The
// record covers the latest run only, so calls have to be checked before the next one.
struct VorzakSmoke : Projectile {
  VorzakSmoke() : Projectile({"vantor/it/kinds/itvorzak"}) {
    stub_all({kJointPos,  kEffect,  kCreate,  kEnterState,  kItemSound,  kUngrabbable,    kForget, kMiddle, kGroundStep,
              kStageStep, kAirStep, kGravity, kAnimRunning, kTurnAround, kStop,           kPose,   kShow,   kSetLife,
              kAirborne,  kRelease, kGrow,    kFall,        kLanding,    kCreatureEffect, kCos,    kSin,    kRandi});
    // This owner ends up in the first word of the projectile's descriptor. The joint table hangs
    // off 0xBBC, where 0xC4 and 0xC8 are entries 49 and 50.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 0xC4, kJoint49);
    f.set_u32(kJoints + 0xC8, kJoint50);
    f.set_f32(kCommonAttrs + 0x10, 0.25f);
    f.set_f32(kCommonAttrs + 0x14, 3.0f);
    // Chosen to cancel the division by 1.4 in the effect code, so the expected scales come out as
    // 1.0.
    f.set_f32(kCommonAttrs + 0x60, 1.4f);
  }
  // Checks that the last run changed state exactly once, to the given state with 2 as the next
  // argument, and that both callback words hold their addresses. The ASSERT leaves only this
  // helper, so the calling test carries on after a failure.
  void expect_entered(u32 state) {
    ASSERT_EQ(f.calls_to(kEnterState).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
  }
};

TEST_F(VorzakSmoke, SetUpEntersTheFallWithItsStartValues) {
  f.set_f32(kAttrs, 0.75f);
  // Starts at a value other than 0, so the check below proves that set-up stores it.
  f.set_u32(kItem + 0xE38, 5);
  run(kSetUp);
  EXPECT_EQ(word(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(word(kItem + 0xE38), 0u);
  expect_entered(0);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 10009u);
}

TEST_F(VorzakSmoke, FallLandingAndTheSmallStates) {
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrow).size(), 1u);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kColl0);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kLanded);
  run(kLanded);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  expect_entered(1);
  run(kEnter3);
  expect_entered(3);
  // The first run sees the animation ended and returns 1, which removes the creature; the second
  // sees it running and returns 0.
  words[kAnimRunning] = {0, 1};
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_EQ(run(kAnim3), 0u);
  // Gravity is applied in the air only. On the ground, where 0xC0 is 0, the physics steps make no
  // call at all.
  for (const u32 phys : {kPhys1, kPhys2, kPhys3}) {
    f.set_u32(kItem + 0xC0, 1);
    run(phys);
    EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.0);
    f.set_u32(kItem + 0xC0, 0);
    run(phys);
    EXPECT_TRUE(f.calls().empty());
  }
  // The air state picks the step function, and both get the empty callback, so nothing happens on
  // contact in states 1 to 3.
  for (const u32 coll : {kColl1, kColl2, kColl3}) {
    f.set_u32(kItem + 0xC0, 1);
    EXPECT_EQ(run(coll), 0u);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kEmpty);
    f.set_u32(kItem + 0xC0, 0);
    run(coll);
    EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kEmpty);
  }
  run(kEmpty);
  EXPECT_TRUE(f.calls().empty());
  run(kEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
}

TEST_F(VorzakSmoke, CyclesOfTheThrowingStateThenTheLeave) {
  // The -1 makes the state entry load the attribute. An attribute of 1 gives two cycles: the
  // counter goes from 1 to 0 with one more entry into state 2, and the next ended animation leads
  // to state 3.
  f.set_u32(kItem + 0xE34, 0xFFFFFFFF);
  f.set_u32(kAttrs + 0x04, 1);
  f.set_u32(kAttrs + 0x28, 10);
  f.set_u32(kAttrs + 0x2C, 14);
  for (u32 k = 0; k < 4; ++k) f.set_u32(kAttrs + 0x18 + 4 * k, 20 + k);
  words[kAnimRunning] = {0};
  words[kRandi] = {3};
  // Goes in through state 1's ended animation rather than through kEnter2, so the hand-over
  // between the states is covered too.
  run(kAnim1);
  expect_entered(2);
  EXPECT_EQ(word(kItem + 0xE34), 1u);
  // The bound is 14 - 10 = 4, and the draw of 3 gives an interval of 10 + 3 = 13. The word at
  // 0xE54 is the last of the four effect timers and gets 23.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
  EXPECT_EQ(word(kItem + 0xE44), 13u);
  EXPECT_EQ(word(kItem + 0xE54), 23u);
  EXPECT_EQ(word(kItem + 0xD20), kHook);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kAnim2), 0u);
  expect_entered(2);
  EXPECT_EQ(word(kItem + 0xE34), 0u);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kAnim2), 0u);
  expect_entered(3);
  words[kAnimRunning] = {1};
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  run(kEnter2);
  expect_entered(2);
}

TEST_F(VorzakSmoke, HookSwitchesSidesAndRunsItsTimers) {
  // The pending switch reloads the countdown with 1.0, the same call lowers it to zero, and the
  // launch reloads it. That is why 0xE3C reads 1.0 again afterwards.
  f.set_u32(kAttrs + 0x14, 1);
  f.set_u32(kItem + 0xDB0, 1);
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xE44, 0);
  f.set_u32(kItem + 0xE48, 0);
  f.set_u32(kItem + 0xE4C, 0);
  f.set_u32(kItem + 0xE50, 5);
  f.set_u32(kItem + 0xE54, 5);
  f.set_u32(kAttrs + 0x18, 7);
  // The launch draws before the effect timers do, so the 2 picks the kind: 195 + 2 = 197.
  words[kRandi] = {2, 0};
  // The hook's frame is 80 bytes. The facing at +0x18 and the scale at +0x1C can still be read
  // after the return because nothing has overwritten that stack memory.
  const u32 sp = f.cpu().regs.gpr[1] - 80;
  run(kHook);
  EXPECT_EQ(word(kItem + 0xE38), 1u);
  EXPECT_EQ(word(kItem + 0xDB0), 0u);
  EXPECT_EQ(get(sp + 0x18), -1.0f);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), kJoint50);
  EXPECT_EQ(get(kItem + 0xE3C), 1.0f);
  // The throw: kind 197 from the draw, toward -x.
  const auto create = f.calls_to(kCreate);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(word(create[0].arg(3) + 0x08), 197u);
  EXPECT_EQ(f.calls_to(kCreatureEffect).at(0).arg(3), 1106u);
  EXPECT_EQ(f.calls_to(kCreatureEffect).at(0).arg(5), kJoint49);
  EXPECT_FLOAT_EQ(f.calls_to(kCreatureEffect).at(0).farg(1), 1.4);
  // Two of the four timers were at 0, so two effects appear, in the order of their timers. A fired
  // timer is reloaded (0xE48 takes 7), while a waiting one counts down (0xE50 goes from 5 to 4).
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(3), 1107u);
  EXPECT_EQ(effects[1].arg(3), 1108u);
  EXPECT_EQ(effects[0].arg(5), kJoint50);
  EXPECT_EQ(effects[0].arg(6), sp + 0x18);
  EXPECT_EQ(word(kItem + 0xE48), 7u);
  EXPECT_EQ(word(kItem + 0xE50), 4u);
  EXPECT_FLOAT_EQ(get(sp + 0x1C), 1.0f);  // 1.0 / 1.4 * 1.4, twice
  // With 0xDAC at 0 the hook stops after the side switch, so no callee runs.
  f.set_u32(kItem + 0xDAC, 0);
  run(kHook);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(VorzakSmoke, ThrowFillsTheDescriptorAndAlternatesTheSound) {
  f.set_f32(kAttrs + 0x08, 60.0f);
  f.set_f32(kAttrs + 0x0C, 30.0f);
  f.set_f32(kAttrs + 0x10, 4.0f);
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  // The first draw sets the angle, 60 - 10 = 50 degrees, and the second the sound, 10006 + 1. With
  // the scripted cosine and sine the velocity is 4 * 0.5 = 2 and 4 * 0.25 = 1.
  words[kRandi] = {10, 1};
  words[kCreate] = {0x80700000};
  // The spawner's frame is 152 bytes with the descriptor at +0x24; it is read from there after the
  // return.
  const u32 sp = f.cpu().regs.gpr[1] - 152;
  run(kThrow, 196);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 30u);
  EXPECT_FLOAT_EQ(f.calls_to(kCos).at(0).farg(1), 50.0 * 0.017453292);
  const u32 d = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(d, sp + 0x24);
  EXPECT_EQ(word(d), kOwner);
  EXPECT_EQ(word(d + 4), kGObj);
  EXPECT_EQ(word(d + 8), 196u);
  EXPECT_EQ(get(d + 0x2C), 2.0f);
  EXPECT_EQ(get(d + 0x30), 1.0f);
  EXPECT_EQ(get(d + 0x38), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kMiddle).at(0).arg(4), d + 0x14);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 10007u);
  EXPECT_EQ(word(kItem + 0xE40), 1u);
  // The flag at 0xE40 goes from 1 back to 0, which makes this throw silent. In the run after it
  // the creation fails and the flag stays at 0.
  words[kCreate] = {0x80700000};
  run(kThrow, 196);
  EXPECT_TRUE(f.calls_to(kItemSound).empty());
  words[kCreate] = {0};
  run(kThrow, 196);
  EXPECT_EQ(word(kItem + 0xE40), 0u);
}

TEST_F(VorzakSmoke, ProjectilesSpawnFlyAndEnd) {
  // The first kind uses a larger stack frame than the other three, so the address of its scale has
  // to be worked out from other numbers.
  struct Case {
    u32 spawned, frame, local, effect;
  };
  for (const Case c : {Case{kSpawned34, 48, 0x20, 1102}, Case{kSpawned35, 32, 0x14, 1103},
                       Case{kSpawned36, 32, 0x14, 1104}, Case{kSpawned37, 32, 0x14, 1105}}) {
    const u32 sp = f.cpu().regs.gpr[1] - c.frame;
    run(c.spawned);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(5), kRoot);
    EXPECT_EQ(effect.arg(6), kItem + 0x2C);
    EXPECT_EQ(effect.arg(7), sp + c.local);
    EXPECT_FALSE(effect.float_args());
    EXPECT_FLOAT_EQ(get(sp + c.local), 1.0f);
    // The set-up follows the effect within the same call, so the state entry shows up in the same
    // record.
    expect_entered(0);
    EXPECT_EQ(f.calls_to(kShow).size(), 1u);
    EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  }
  f.set_f32(kAttrs + 0x04, 0.5f);
  set_vec(kItem + 0x40, 2.0f, -4.0f, 8.0f);
  run(kShotPhys);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), -2.0f);
  EXPECT_EQ(get(kItem + 0x48), 4.0f);
  // The life is tested before it is lowered. At 0.5 the first run returns 0 and leaves -0.5, and
  // the second finds it below zero and returns 1.
  f.set_f32(kItem + 0xD44, 0.5f);
  EXPECT_EQ(run(kShotAnim), 0u);
  EXPECT_EQ(run(kShotAnim), 1u);
  words[kStageStep] = {1};
  EXPECT_EQ(run(kShotColl), 1u);
  EXPECT_EQ(run(kShotHitShield), 1u);
  EXPECT_EQ(run(kShotAbsorbed), 1u);
  run(kShotReflected);
  EXPECT_EQ(f.calls_to(kTurnAround).size(), 1u);
  run(kShotEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
  run(kShotSetUp);
  expect_entered(0);
}

}  // namespace
}  // namespace item_vorzak_creature_smoke_test
}  // namespace korv::game::item_vorzak_creature_smoke_test
