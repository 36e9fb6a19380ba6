// The bouncing fireball and the cutter beam on the port fixture: spawns and
// launches, the lifetime, the fireball's bounce with its speed test, sound
// and effect, the beam's slide, floor handling and wall test, and both
// kinds' reflections and trivial callbacks.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_fireball_cutter_beam_smoke_test {
namespace item_fireball_cutter_beam_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Both kinds are tested in one fixture. The kBall addresses belong to the fireball and the kBeam
// ones to the cutter beam; the functions listed after them are stubbed.
constexpr u32 kBallSpawn = 0x8029B6F8, kBallAnim = 0x8029B868, kBallColl = 0x8029B8EC;
constexpr u32 kBallDmgDealt = 0x8029BA38, kBallReflected = 0x8029BA40, kBallClanked = 0x8029BA60;
constexpr u32 kBallHitShield = 0x8029BA68, kBallAbsorbed = 0x8029BA70, kBallShieldBounced = 0x8029BA78;
constexpr u32 kBallEvtUnk = 0x8029BA98;
constexpr u32 kBeamSpawn = 0x8029BAB8, kBeamAnim = 0x8029BC88, kBeamPhys = 0x8029BCA8;
constexpr u32 kBeamColl = 0x8029BDD4, kBeamDmgDealt = 0x8029BFB4, kBeamClanked = 0x8029BFBC;
constexpr u32 kBeamAbsorbed = 0x8029BFC4, kBeamReflected = 0x8029BFCC, kBeamShieldBounced = 0x8029C208;
constexpr u32 kBeamHitShield = 0x8029C4AC, kBeamEvtUnk = 0x8029C4B4;

constexpr u32 kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kAsyncEffect = 0x800676F0, kBodyAngle = 0x800F21C0;
constexpr u32 kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundStep = 0x8026D564, kStageStep = 0x8026D9A0;
constexpr u32 kAirStep = 0x8026DA08, kReflect = 0x80273030, kShieldBounce = 0x80273078, kCountDown = 0x80273130;
constexpr u32 kStepOnce = 0x802750F8, kSetLife = 0x80275158, kOnGround = 0x802762B0, kInAir = 0x802762BC;
constexpr u32 kBounce = 0x8027781C, kCos = 0x80326240, kSin = 0x803263D4, kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C, kMarkDirty = 0x803732E8;

// The life field is used by both kinds, while the angle and speed belong to the beam, which keeps
// its direction and speed apart from its velocity.
constexpr u32 kLife = kItem + 0xD44, kAngle = kItem + 0xDD4, kSpeed = kItem + 0xDD8, kChild = 0x806D0000;

// Loads the modules of both kinds over one item record, so field values from an earlier step stay
// in place until a test overwrites them.
struct FireballCutterSmoke : Projectile {
  FireballCutterSmoke() : Projectile({"vantor/it/kinds/itbellunfireball", "vantor/it/kinds/itpuvelcutterbeam"}) {
    stub_all({kMirror,       kAtan2,     kAsyncEffect, kBodyAngle,  kDebugMark, kCreate,  kEnterState,
              kSound,        kForget,    kBoxCentre,   kGroundStep, kStageStep, kAirStep, kReflect,
              kShieldBounce, kCountDown, kStepOnce,    kSetLife,    kOnGround,  kInAir,   kBounce,
              kCos,          kSin,       kSetFlags,    kClearFlags, kMarkDirty});
    // The beam's hidden flag goes on this child joint, not on the root.
    f.set_u32(kRoot + 0x10, kChild);
  }
  // Calls a spawn with a successful creation and facing 1. The kind in r5 reaches the description
  // of the fireball; the beam writes its own kind 50 whatever is passed.
  void spawn(u32 function, u32 kind) {
    f.clear_calls();
    words[kCreate] = {kGObj};
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kind;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    f.call(function);
  }
};

TEST_F(FireballCutterSmoke, SpawnsLaunchAndStepOnce) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  f.set_f32(kAttrs + 0x0, 2.0f);
  f.set_f32(kAttrs + 0x4, 0.5f);
  f.set_f32(kAttrs + 0x8, 60.0f);
  // The fireball's speed 2 times the cosine 0.5 gives 1 sideways, and times the sine 0.25 gives
  // 0.5 upwards.
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  // The stack pointer is taken before the first spawn, so both descriptions can be located from
  // it: the fireball's lies 96 bytes below, the beam's 92.
  const u32 sp = f.cpu().regs.gpr[1];
  spawn(kBallSpawn, 130);
  u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 120 + 0x18);
  EXPECT_EQ(word(desc + 0x08), 130u);
  // The start point has z 3, yet the description must hold 0, which keeps the fireball in the
  // plane.
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kStepOnce).size(), 1u);
  floats[kBodyAngle] = {0.75f};
  // The beam asks for each function twice. The first pair sets the velocity, 2 * 0.5 = 1 and -(2 *
  // 0.25) = -0.5, and the second pair, 0.375 and 0.125, is stored as it comes.
  floats[kCos] = {0.5f, 0.125f};
  floats[kSin] = {0.25f, 0.375f};
  spawn(kBeamSpawn, 0);
  desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 112 + 0x14);
  EXPECT_EQ(word(desc + 0x08), 50u);
  EXPECT_EQ(get(kPos + 8), 0.0f);  // the caller's own start point lost its z
  EXPECT_EQ(get(desc + 0x20 + 8), 0.0f);
  EXPECT_EQ(f.calls_to(kBodyAngle).at(0).arg(3), kOwner);
  EXPECT_EQ(get(kAngle), 0.75f);
  EXPECT_EQ(get(kSpeed), 2.0f);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), -0.5f);
  EXPECT_EQ(get(kItem + 0xDDC), 0.375f);
  EXPECT_EQ(get(kItem + 0xDE0), 0.125f);
  EXPECT_EQ(f.calls_to(kOnGround).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kStepOnce).size(), 1u);
  // With a failed creation neither spawn may get as far as its step call. The second spawn finds
  // the list empty and gets the default answer 0.
  words[kCreate] = {0};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kBallSpawn);
  f.call(kBeamSpawn);
  EXPECT_TRUE(f.calls_to(kStepOnce).empty());
}

TEST_F(FireballCutterSmoke, FireballLifetimeAndBounce) {
  // The life drops by 1 per run and the end is reported on reaching 0: from 1 it ends, from 2 it
  // goes on.
  f.set_f32(kLife, 1.0f);
  EXPECT_EQ(run(kBallAnim), 1u);
  EXPECT_EQ(get(kLife), 0.0f);
  f.set_f32(kLife, 2.0f);
  EXPECT_EQ(run(kBallAnim), 0u);
  // A velocity of (3, 4) has length 5, exactly the least speed, so the bounces in the cases below
  // keep the fireball alive.
  f.set_f32(kAttrs + 0x10, 5.0f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  struct Case {
    u32 kind, bounced, result, effect;
    std::size_t sounds;
  };
  // Without a bounce nothing happens. Kind 48 bounces with effect 1147 and a sound, kind 130 with
  // effect 1184 and no sound.
  for (const Case c : {Case{48, 0, 0, 0, 0}, Case{48, 1, 0, 1147, 1}, Case{130, 1, 0, 1184, 0}}) {
    f.set_u32(kItem + 0x10, c.kind);
    words[kBounce] = {c.bounced};
    EXPECT_EQ(run(kBallColl), c.result);
    EXPECT_EQ(f.calls_to(kStageStep).size(), 1u);
    EXPECT_EQ(f.calls_to(kSound).size(), c.sounds);
    if (c.effect == 0) continue;
    const auto effect = f.calls_to(kAsyncEffect).at(0);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 1u);
    EXPECT_EQ(effect.arg(6), c.effect);
    EXPECT_EQ(effect.arg(7), kRoot);
    EXPECT_FALSE(effect.float_args());
  }
  // The length is now the root of 9 + 15.21, about 4.92 and so under 5. The bounce ends the
  // fireball and must not start the effect.
  f.set_f32(kItem + 0x44, 3.9f);  // a little below the least speed
  words[kBounce] = {1};
  EXPECT_EQ(run(kBallColl), 1u);
  EXPECT_TRUE(f.calls_to(kAsyncEffect).empty());
}

TEST_F(FireballCutterSmoke, BeamSlidesSlowingToItsFloorSpeed) {
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kSpeed, 0.02f);
  f.set_f32(kAttrs + 0xC, 0.5f);
  floats[kCos] = {1.0f};
  floats[kSin] = {0.5f};
  f.set_f32(kLife, 5.0f);
  run(kBeamPhys);
  // The bits stand for about -0.0105, which is the starting speed 0.02 times the sine 0.5, raised
  // by 5 % and pointing down.
  EXPECT_EQ(get(kItem + 0x44), std::bit_cast<f32>(0xBC2C0831u));  // 5 % faster down the slope
  // These are the bits of 0.01 in single precision; comparing the word demands the exact value.
  EXPECT_EQ(word(kSpeed), 0x3C23D70Au);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), kChild);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(4), 0x10u) << "the hidden flag";
  // With 5 left the child was hidden. With 6 left and the word at 0xC0 set, the same bit is
  // cleared again.
  f.set_f32(kLife, 6.0f);
  f.set_u32(kItem + 0xC0, 1);
  run(kBeamPhys);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 0u);
  EXPECT_EQ(run(kBeamAnim), 0u);
  // The beam does not count its life itself but leaves that to the shared function.
  EXPECT_EQ(f.calls_to(kCountDown).size(), 1u);
}

TEST_F(FireballCutterSmoke, BeamCollisionFollowsTheFloorAndEndsAtAWallAhead) {
  set_vec(kItem + 0x4CC, 0.0f, 1.0f, 0.0f);
  // The collision asks for two angles, and the second, 0.25, is the one that ends up in the beam's
  // angle and in the root's rotation.
  floats[kAtan2] = {0.0f, 0.25f};
  words[kGroundStep] = {1};
  f.set_f32(kItem + 0x40, 1.0f);
  // The wall bits form two groups, 0x3F and 0xFC0. While the beam moves with a positive x speed
  // the second group lies behind it and is ignored; the first group ends it.
  f.set_u32(kItem + 0x4AC, 0xFC0);  // a wall behind only
  EXPECT_EQ(run(kBeamColl), 0u);
  EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);
  EXPECT_EQ(get(kAngle), 0.25f);
  EXPECT_EQ(get(kRoot + 0x1C), 0.25f);
  f.set_u32(kItem + 0x4AC, 0x3F);
  EXPECT_EQ(run(kBeamColl), 1u);
  f.set_f32(kItem + 0x40, 0.0f);
  f.set_u32(kItem + 0x4AC, 0x40);
  EXPECT_EQ(run(kBeamColl), 1u);  // standing still, a wall on either side ends it
  // Losing the floor switches the beam to the air and raises its height by 0.001, from 2 to 2.001.
  f.set_f32(kItem + 0x50, 2.0f);
  words[kGroundStep] = {0};
  run(kBeamColl);
  EXPECT_EQ(f.calls_to(kInAir).at(0).arg(3), kItem);
  EXPECT_EQ(get(kItem + 0x50), 2.001f);
  // The word at 0xC0 selects the step: with 0 the beam uses the ground step, with 1 the air step.
  // Landing puts it back on the ground and takes a new angle.
  f.set_u32(kItem + 0xC0, 1);
  words[kAirStep] = {1};
  floats[kAtan2] = {0.5f};
  run(kBeamColl);
  EXPECT_EQ(f.calls_to(kOnGround).size(), 1u);
  EXPECT_EQ(get(kAngle), 0.5f);
}

TEST_F(FireballCutterSmoke, BeamReflectionsReAimIt) {
  // A reflection turns both the facing and the sideways speed round, so 1 becomes -1 and 2 becomes
  // -2.
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kItem + 0x40, 2.0f);
  f.set_u32(kItem + 0xC0, 1);
  floats[kAtan2] = {0.5f};
  EXPECT_EQ(run(kBeamReflected), 0u);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(get(kItem + 0x40), -2.0f);
  EXPECT_EQ(word(kAngle), 0x40690FDBu);  // 0.5 + pi, facing left
  // A quarter turn to the left, -pi/2 as raw bits.
  EXPECT_EQ(word(kRoot + 0x20), 0xBFC90FDBu);
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 2u);
  f.set_f32(kItem + 0x40, -1.0f);
  // The stubbed mirror changes nothing, so the x speed stays -1. The angle -0.5 gains pi for a
  // beam facing left and becomes about 2.64, which needs no further wrapping.
  floats[kAtan2] = {-0.5f, -0.5f};
  EXPECT_EQ(run(kBeamShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + 0xC58);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(word(kAngle), 0x40290FDBu);  // -0.5 + pi, within [0, 2pi]
}

TEST_F(FireballCutterSmoke, TrivialAndSharedCallbacks) {
  struct Case {
    u32 function, result;
  };
  // The one callback here that answers 0 is the beam's damage event; the fireball's answers 1.
  for (const Case c : {Case{kBallDmgDealt, 1}, Case{kBallClanked, 1}, Case{kBallHitShield, 1}, Case{kBallAbsorbed, 1},
                       Case{kBeamDmgDealt, 0}, Case{kBeamClanked, 1}, Case{kBeamAbsorbed, 1}, Case{kBeamHitShield, 1}})
    EXPECT_EQ(run(c.function), c.result) << std::hex << c.function;
  // Reflection and shield bounce of the fireball hand over to shared functions, whose stubs answer
  // 0 by default.
  EXPECT_EQ(run(kBallReflected), 0u);
  EXPECT_EQ(f.calls_to(kReflect).size(), 1u);
  EXPECT_EQ(run(kBallShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kShieldBounce).size(), 1u);
  // The second argument has to arrive unchanged in r4 of kForget for both kinds.
  for (const u32 evt : {kBallEvtUnk, kBeamEvtUnk}) {
    run(evt, kOwner);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  }
}

}  // namespace
}  // namespace item_fireball_cutter_beam_smoke_test
}  // namespace korv::game::item_fireball_cutter_beam_smoke_test
