// The breathed flame on the port fixture: the spawn with its random speed and
// angle scaled by the breath, the set-up one step behind the start, the size
// and effect of its animation, the steering on contact and its hit slots.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_flame_breath_smoke_test {
namespace item_flame_breath_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

constexpr u32 kDirection = 0x802AC8A8, kAngle = 0x802AC9F8, kSpawn = 0x802ACBA0, kSetup = 0x802ACEBC;
constexpr u32 kAnim = 0x802ACF9C, kPhys = 0x802AD160, kColl = 0x802AD1E4, kDmgDealt = 0x802AD2E8;
constexpr u32 kReflected = 0x802AD2F0, kClanked = 0x802AD384, kAbsorbed = 0x802AD38C, kBounced = 0x802AD3B0;
constexpr u32 kHitShield = 0x802AD450, kEvtUnk = 0x802AD458;

constexpr u32 kNormalize = 0x8000D2EC, kAngleOf = 0x8000D620, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kSpeedBase = 0x80134DE0, kSizeBase = 0x80134E1C;
constexpr u32 kCopySpeedBase = 0x800FA83C, kCopySizeBase = 0x800FA878, kDebug = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kStateHook = 0x802694CC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kStagePass = 0x8026D9A0, kHitboxesOff = 0x802725D4, kShow = 0x80272940;
constexpr u32 kCountDown = 0x80273130, kSetLife = 0x80275158, kSin = 0x803263D4, kCos = 0x80326240;
constexpr u32 kRandf = 0x80380528, kMarkDirty = 0x803732E8;

// Stubbing the callees keeps each test to the flame's own code. A test scripts what a stub answers
// through `words` for integer results and `floats` for floating-point ones, keyed by the callee's
// address.
struct FlameSmoke : Projectile {
  FlameSmoke() : Projectile({"vantor/it/kinds/itdrazenflame"}) {
    stub_all({kNormalize,   kAngleOf,       kMirror,       kAtan2,     kDestroyEffects, kEffect,     kSpeedBase,
              kSizeBase,    kCopySpeedBase, kCopySizeBase, kDebug,     kCreate,         kEnterState, kStateHook,
              kUngrabbable, kForget,        kBoxCentre,    kStagePass, kHitboxesOff,    kShow,       kCountDown,
              kSetLife,     kSin,           kCos,          kRandf,     kMarkDirty});
  }
};

// The inputs are chosen so that the expected quotients, products and sums are exact in binary,
// which is why the results can be compared with EXPECT_EQ rather than a tolerance.
TEST_F(FlameSmoke, SpawnScalesTheRandomSpeedByTheBreath) {
  f.set_f32(kAttrs + 0x00, 40.0f);  // life
  f.set_f32(kAttrs + 0x08, 1.0f);   // speed between 1 and 3
  f.set_f32(kAttrs + 0x0C, 3.0f);
  f.set_f32(kAttrs + 0x10, 0.5f);  // angle between 0.5 and 1.5
  f.set_f32(kAttrs + 0x14, 1.5f);
  f.set_u32(kItem + 0x10, 100);
  f.set_u32(kItem + 0x518, kOwner);
  f.set_f32(kItem + 0x2C, -1.0f);
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  words[kCreate] = {kGObj};
  // These answers are the divisors for the two base values passed in r7 and r8, so the speed scale
  // is 6 / 4 and the size scale 2 / 8. Different divisors show a swap of the two calls.
  words[kSpeedBase] = {4};
  words[kSizeBase] = {8};
  // There are two draws, one for each range, and 0.5 picks the middle of both: a speed of 1 + 0.5
  // * (3 - 1) = 2 and an angle of 0.5 + 0.5 * (1.5 - 0.5) = 1.
  floats[kRandf] = {0.5f, 0.5f};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 7, r.gpr[6] = 2, r.gpr[7] = 6, r.gpr[8] = 2, r.gpr[9] = 100;
  r.fpr[1] = {-1.0, -1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(get(kItem + 0xE0C), 1.5f);   // 6 / 4
  EXPECT_EQ(get(kItem + 0xE10), 0.25f);  // 2 / 8
  EXPECT_EQ(get(kItem + 0xDFC), 3.0f);   // 1.5 * 2
  // The drawn angle 1.0 takes the sign of the direction -1.0 passed in f1.
  EXPECT_EQ(get(kItem + 0xDF8), -1.0f);  // mirrored for the left
  EXPECT_EQ(word(kItem + 0xE1C), 2u);
  EXPECT_EQ(get(kItem + 0xDE0), -1.0f);
  EXPECT_EQ(f.calls_to(kSin).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kStagePass).size(), 1u);
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kSpeedBase).at(0).arg(3), kOwner);
  // A creation that answers 0 must end the spawn with 0, before the life or any other value is set
  // on an item that does not exist.
  words[kCreate] = {0};
  f.clear_calls();
  // The first call left its result in r3, so the pointer arguments have to be loaded again.
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
}

TEST_F(FlameSmoke, AnimationSizesTheFlameAndSpawnsItsEffectOnce) {
  f.set_u32(kItem + 0x10, 154);
  f.set_u32(kItem + 0x5D4, 1);
  // The size scale 0.5 at 0xE10 turns this 4.0 into 2.0. The unscaled 4.0 is kept at 0xE08, and
  // the root takes the scale 0.5 itself at 0x2C and 0x34.
  f.set_f32(kItem + 0x5F0, 4.0f);
  f.set_f32(kItem + 0xE10, 0.5f);
  f.set_u32(kItem + 0xE1C, 3);
  f.set_f32(kAttrs + 0x04, 0.0f);
  // The countdown's answer becomes the result of the animation callback, so 1 is expected back.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(get(kItem + 0xE08), 4.0f);
  EXPECT_EQ(get(kItem + 0x5F0), 2.0f);
  EXPECT_EQ(get(kRoot + 0x2C), 0.5f);
  EXPECT_EQ(get(kRoot + 0x34), 0.5f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1192u);
  EXPECT_FALSE(f.calls_to(kEffect).at(0).float_args());
  EXPECT_EQ(f.calls_to(kHitboxesOff).size(), 1u);
  // The state left by the first run must hold the effect back now. The check below relies on `run`
  // starting with an empty call record, or the first run's effect would still be found.
  run(kAnim);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
}

TEST_F(FlameSmoke, ContactSteersTheFlame) {
  // Contact bits for floor and wall are set together, so a single run has to add both normals.
  f.set_u32(kItem + 0x4AC, 0x18000 | 0x3F);
  f.set_f32(kItem + 0xDE0, 1.0f);
  f.set_f32(kItem + 0x4CC + 4, 1.0f);
  f.set_f32(kItem + 0x4E0, 1.0f);
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(get(kItem + 0x480), 3.0f);
  // The direction function sums floor and wall normals onto the direction.
  EXPECT_EQ(f.calls_to(kNormalize).size(), 1u);
  // The direction (1, 0) plus the floor normal (0, 1) plus the wall normal (1, 0) gives (2, 1). It
  // keeps that length only because the normalize function is a stub.
  EXPECT_EQ(get(kItem + 0xDE0), 2.0f);
  EXPECT_EQ(get(kItem + 0xDE4), 1.0f);
  EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);
  // Without contact bits the direction must be left alone, which shows as no call to normalize it.
  f.set_u32(kItem + 0x4AC, 0);
  run(kColl);
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  run(kDirection, 0);
  run(kAngle, 0);
}

TEST_F(FlameSmoke, PhysicsAndHitSlots) {
  // The velocity is the speed times the sine for x and times the cosine for y: 2 * 0.5 = 1 and 2 *
  // 1 = 2. The unequal answers catch an exchange of the two.
  f.set_f32(kItem + 0xDFC, 2.0f);
  floats[kSin] = {0.5f};
  floats[kCos] = {1.0f};
  run(kPhys);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), 2.0f);
  for (const u32 slot : {kDmgDealt, kClanked, kHitShield}) EXPECT_EQ(run(slot), 0u);
  // Absorption is the one slot here that answers 1, and it ends the flame's effects as well.
  EXPECT_EQ(run(kAbsorbed), 1u);
  EXPECT_EQ(f.calls_to(kDestroyEffects).size(), 1u);
  f.set_f32(kItem + 0xDF8, 1.0f);
  EXPECT_EQ(run(kReflected), 0u);
  // After a bounce the angle is taken anew from the mirrored velocity, so the scripted arctangent
  // has to replace the 1.0 stored above.
  floats[kAtan2] = {0.25f};
  EXPECT_EQ(run(kBounced), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + 0xC58);
  EXPECT_EQ(get(kItem + 0xDF8), 0.25f);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  run(kSetup, kOwner);
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_flame_breath_smoke_test
}  // namespace korv::game::item_flame_breath_smoke_test
