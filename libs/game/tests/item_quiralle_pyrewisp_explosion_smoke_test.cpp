// The fire spell and its explosion on the port fixture: the spawns, the
// travel state's growth, steering and release, the detonation that leaves
// the explosion, and the explosion's size, hitbox, rumble and countdown.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_quiralle_pyrewisp_explosion_smoke_test {
namespace item_quiralle_pyrewisp_explosion_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// The spell.
constexpr u32 kGetOwner = 0x802C3AF0, kContact = 0x802C3AFC, kSpellSpawn = 0x802C3BAC, kSpellDestroyed = 0x802C3CBC;
constexpr u32 kDetach = 0x802C3D44, kTravelEntry = 0x802C3D74, kTravelAnim = 0x802C3E94, kBlastAnim = 0x802C40A4;
constexpr u32 kTravelPhys = 0x802C4208, kBlastPhys = 0x802C4364, kTravelColl = 0x802C437C, kBlastColl = 0x802C4434;
constexpr u32 kSpellReflected = 0x802C443C, kSpellClanked = 0x802C4550, kSpellAbsorbed = 0x802C4558;
constexpr u32 kSpellEvtUnk = 0x802C4560;
// The explosion.
constexpr u32 kExplosionSpawn = 0x802C4580, kExplosionDestroyed = 0x802C4670, kExplosionEntry = 0x802C46C4;
constexpr u32 kExplosionAnim = 0x802C4820, kExplosionPhys = 0x802C4980, kExplosionColl = 0x802C4998;
constexpr u32 kExplosionClanked = 0x802C49A0, kExplosionAbsorbed = 0x802C49A8, kExplosionShieldBounced = 0x802C49B0;
constexpr u32 kExplosionHitShield = 0x802C49B8, kExplosionEvtUnk = 0x802C49C0;

constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC, kStick = 0x800865D8;
constexpr u32 kHolds = 0x8013B540, kReleases = 0x8013B574, kForgetSpell = 0x8013B5C4, kDb = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kModel = 0x802694CC, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kAirStep = 0x8026DA08, kSetDamage = 0x80272460;
constexpr u32 kHitboxesOff = 0x802725D4, kHitReset = 0x80272940, kCountDown = 0x80273130, kRumble = 0x80273598;
constexpr u32 kSetLife = 0x80275158, kToUnsigned = 0x803228C0, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kMarkDirty = 0x803732E8;

// These offsets read the spell's own words. The explosion lays its words over the same area: there
// 0xDD8 holds the hitbox size it scales from and 0xDE0 a flag its destroyed event clears, so the
// names must not be used for it.
constexpr u32 kGrowth = kItem + 0xDD8, kReflectedFlag = kItem + 0xDDC, kCaster = kItem + 0xDE0;
constexpr u32 kSteer = kItem + 0xDE8, kBase = kItem + 0xDEC, kSpeed = kItem + 0xDF0, kEffectLive = kItem + 0xDF4;

struct SpellSmoke : Projectile {
  SpellSmoke() : Projectile({"vantor/it/kinds/itquirallepyrewisp", "vantor/it/kinds/itquirallepyrewispexplode"}) {
    // The two state entries, the explosion's spawn and the animations are left out of this list,
    // so they run as ports unless a test stubs them to look at their caller alone.
    stub_all({kQuake,      kDestroyAll, kEffect,      kStick,    kHolds,       kReleases, kForgetSpell,
              kDb,         kCreate,     kEnterState,  kModel,    kUngrabbable, kForget,   kBoxCentre,
              kAirStep,    kSetDamage,  kHitboxesOff, kHitReset, kCountDown,   kRumble,   kSetLife,
              kToUnsigned, kCos,        kSin,         kMarkDirty});
    f.set_u32(kItem + 0x518, kOwner);
  }
  void call_spawn(u32 function) {
    // Queues one answer for the item creation, so the spawn goes on with the fixture's own object
    // and item.
    words[kCreate] = {kGObj};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kGObj;
    f.cpu().regs.gpr[5] = kPos;
    // The two spawns differ in r4: the spell takes the position there, while the explosion takes
    // the object it comes from and has the position in r5.
    if (function == kSpellSpawn) f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    // The second float argument is the explosion's charge; the spawn test reads this 6.0 back from
    // the item at 0xDD4.
    f.cpu().regs.fpr[2] = {6.0, 6.0};
    f.call(function);
  }
};

TEST_F(SpellSmoke, SpawnsAndEntries) {
  // With both entries stubbed, what is seen here is the work of the spawns themselves and the fact
  // that each hands over to its entry.
  stub_all({kTravelEntry, kExplosionEntry});
  call_spawn(kSpellSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The creation gets a pointer to a descriptor built on the stack, 0x1C into a frame of 128
  // bytes.
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), testing::kStackTop - 128 + 0x1C);
  EXPECT_EQ(word(kCaster), kOwner);
  EXPECT_EQ(f.calls_to(kTravelEntry).size(), 1u);
  call_spawn(kExplosionSpawn);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(word(desc + 0x08), 109u);
  EXPECT_EQ(word(desc + 0x04), kGObj);
  EXPECT_EQ(get(kItem + 0xDD4), 6.0f);
  EXPECT_EQ(f.calls_to(kExplosionEntry).at(0).arg(4), kItem);
}

TEST_F(SpellSmoke, TravelEntryAimsAndStartsTheEffect) {
  f.set_f32(kAttrs + 0x10, 0.5f);
  f.set_f32(kAttrs + 0x14, 2.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  run(kTravelEntry);
  // The start angle takes the sign of the facing: 0.5 times -1.0 gives -0.5. Facing left also puts
  // the base angle at half a turn.
  EXPECT_EQ(get(kSteer), -0.5f);
  EXPECT_EQ(get(kBase), 3.1415927f);
  // The velocity is the launch speed times the cosine and sine answers: 2.0 * 0.5 = 1.0 across and
  // 2.0 * 0.25 = 0.5 up.
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1272u);
  EXPECT_EQ(word(kEffectLive), 1u);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
}

TEST_F(SpellSmoke, TravelGrowsReleasesAndSteers) {
  f.set_u32(kCaster, kOwner);
  f.set_f32(kAttrs + 0x04, 10.0f);
  f.set_f32(kAttrs + 0x08, 1.0f);
  f.set_f32(kAttrs + 0x0C, 2.0f);
  f.set_f32(kAttrs + 0x2C, 12.0f);
  words[kReleases] = {1};
  EXPECT_EQ(run(kTravelAnim), 0u);
  EXPECT_EQ(get(kGrowth), 1.0f);
  // The growth goes from 0 to 1 of 10 frames, and the scale runs between the two attribute sizes
  // by that share: 1.0 + (2.0 - 1.0) * 1 / 10 = 1.1.
  EXPECT_EQ(get(kRoot + 0x2C), 1.1f);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1273u);
  // The release copies the detonation time from the attributes into the item's countdown, which
  // the detonation state then runs down.
  EXPECT_EQ(get(kItem + 0xD44), 12.0f);
  f.set_f32(kAttrs + 0x18, 0.5f);
  f.set_f32(kAttrs + 0x1C, 10.0f);
  f.set_f32(kAttrs + 0x20, 0.1f);
  f.set_f32(kAttrs + 0x24, 0.25f);
  f.set_f32(kAttrs + 0x28, 1.0f);
  f.set_f32(kSpeed, 1.0f);
  words[kHolds] = {1};
  // The stick call returns its values through pointers, so a queued answer will not do; this stub
  // writes 1.0 as the vertical value through r5.
  f.stub(kStick, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], 0x3F800000); });
  run(kTravelPhys);
  // The stick at 1.0 is past the dead zone of 0.1 and turns by 1.0 * 0.25, within the limit of
  // 1.0. The speed gains 0.5 in the same step, from 1.0 to 1.5, below the top speed of 10.0.
  EXPECT_EQ(get(kSteer), 0.25f);
  EXPECT_EQ(get(kSpeed), 1.5f);
  EXPECT_EQ(f.calls_to(kCos).size(), 1u);
  // The one queued answer was used up by the run before, and each run starts a new call record, so
  // the empty stick list speaks for this run alone.
  run(kTravelPhys);  // not held: nothing
  EXPECT_TRUE(f.calls_to(kStick).empty());
  EXPECT_EQ(run(kTravelColl), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).size(), 1u);
  EXPECT_EQ(word(kGObj + 0x2C), kItem);
  EXPECT_EQ(run(kGetOwner), kOwner);
}

TEST_F(SpellSmoke, DetonationLeavesTheExplosion) {
  stub_all({kExplosionSpawn});
  f.set_u32(kCaster, kOwner);
  f.set_u32(kEffectLive, 1);
  f.set_f32(kGrowth, 5.0f);
  words[kCountDown] = {1};
  EXPECT_EQ(run(kBlastAnim), 1u);
  const auto blast = f.calls_to(kExplosionSpawn).at(0);
  EXPECT_EQ(blast.arg(3), kOwner);
  EXPECT_EQ(blast.arg(4), kGObj);
  EXPECT_EQ(blast.arg(5), kItem + 0x4C);
  // The growth reached in flight is handed on as the explosion's charge, in the second float
  // argument.
  EXPECT_EQ(blast.farg(2), 5.0);
  EXPECT_EQ(f.calls_to(kForgetSpell).at(0).arg(3), kOwner);
  EXPECT_EQ(word(kEffectLive), 0u);
  // With no countdown answer left, the same function reports that the state goes on; a result of 1
  // is what ends the item.
  EXPECT_EQ(run(kBlastAnim), 0u);
  set_vec(kItem + 0x40, 1.0f, 1.0f, 1.0f);
  run(kBlastPhys);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  EXPECT_EQ(run(kBlastColl), 0u);
}

TEST_F(SpellSmoke, SpellEndsAndEvents) {
  f.set_u32(kCaster, kOwner);
  f.set_u32(kEffectLive, 1);
  run(kSpellDestroyed);
  EXPECT_EQ(f.calls_to(kForgetSpell).at(0).arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
  EXPECT_EQ(word(kCaster), 0u);
  // The destroyed event has just cleared the caster, so it is set again to show that the detach
  // clears it on its own account.
  f.set_u32(kCaster, kOwner);
  run(kDetach);
  EXPECT_EQ(word(kCaster), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(run(kSpellReflected), 0u);
  EXPECT_EQ(word(kReflectedFlag), 1u);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(get(kItem + 0x44), -2.0f);
  // The joint's angle is a quarter turn in radians with the sign of the new facing, here -1.0.
  EXPECT_EQ(get(kRoot + 0x20), -1.5707963705062866f);
  for (const u32 event : {kSpellClanked, kSpellAbsorbed}) EXPECT_EQ(run(event), 1u);
  run(kSpellEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
  EXPECT_EQ(run(kContact, kItem + 0x378), 0u);
}

TEST_F(SpellSmoke, ExplosionEntrySizeAndShake) {
  // The entry runs the animation once itself. The stub keeps the animation's own calls out of the
  // record.
  stub_all({kExplosionAnim});
  f.set_f32(kAttrs + 0x00, 8.0f);
  f.set_f32(kItem + 0xDD4, 5.0f);
  run(kExplosionEntry);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1274u);
  // The charge is 5.0 of a span of 8.0, a share of 0.625, which is exactly on the second band and
  // already gets that band's rumble and quake.
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 13u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kExplosionAnim).size(), 1u);
  // A share of 1.0 / 8.0 = 0.125 lies below the lowest band, where the rumble is the weak one and
  // no quake is started.
  f.set_f32(kItem + 0xDD4, 1.0f);
  run(kExplosionEntry);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 11u);
  EXPECT_TRUE(f.calls_to(kQuake).empty());
}

TEST_F(SpellSmoke, ExplosionAnimationScalesTheHitbox) {
  f.set_f32(kAttrs + 0x00, 4.0f);
  f.set_f32(kAttrs + 0x04, 1.0f);
  f.set_f32(kAttrs + 0x08, 3.0f);
  f.set_f32(kItem + 0xDD4, 2.0f);
  f.set_u32(kItem + 0x5D4, 1);
  f.set_f32(kItem + 0x5F0, 4.0f);
  words[kToUnsigned] = {9};
  words[kCountDown] = {1};
  EXPECT_EQ(run(kExplosionAnim), 1u);
  // A charge of 2.0 out of 4.0 is half, so the scale is 1.0 + (3.0 - 1.0) * 0.5 = 2.0.
  EXPECT_EQ(get(kRoot + 0x2C), 2.0f);
  EXPECT_EQ(f.calls_to(kSetDamage).at(0).arg(4), 9u);
  EXPECT_EQ(get(kItem + 0xDD8), 4.0f);
  // The hitbox size of 4.0 is first kept at 0xDD8 and then scaled by 2.0; later frames scale from
  // the kept value and not from this 8.0.
  EXPECT_EQ(get(kItem + 0x5F0), 8.0f);
  set_vec(kItem + 0x40, 1.0f, 1.0f, 1.0f);
  run(kExplosionPhys);
  // Unlike the spell's detonation, the explosion's physics leaves the horizontal velocity alone.
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x48), 0.0f);
  EXPECT_EQ(run(kExplosionColl), 0u);
  f.set_u32(kItem + 0xDE0, 1);
  run(kExplosionDestroyed);
  EXPECT_EQ(word(kItem + 0xDE0), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  for (const u32 event : {kExplosionClanked, kExplosionAbsorbed, kExplosionShieldBounced, kExplosionHitShield})
    EXPECT_EQ(run(event), 1u);
  run(kExplosionEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace item_quiralle_pyrewisp_explosion_smoke_test
}  // namespace korv::game::item_quiralle_pyrewisp_explosion_smoke_test
