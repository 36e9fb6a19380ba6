// The fire spell and its explosion on the port fixture: the spell's spawn
// and travel-state entry, the stage contact by direction, the detonation's
// end with or without the explosion, the destroyed event, the detach and
// the owner query; the explosion's spawn, state entry, hitbox and size,
// destroyed event and physics.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "guest_branch.h"
#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_quiralle_pyrewisp_test {
namespace item_quiralle_pyrewisp_test {
namespace {

using item_spawn_desc_capture::kBoxCentre;
using item_spawn_desc_capture::kCreate;
using item_spawn_desc_capture::SpawnCapture;
using item_spawn_desc_capture::stores_among;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

constexpr u32 kGetOwner = 0x802C3AF0, kContact = 0x802C3AFC, kSpawn = 0x802C3BAC, kDestroyed = 0x802C3CBC;
constexpr u32 kDetach = 0x802C3D44, kEntry = 0x802C3D74, kBlastAnim = 0x802C40A4, kBlastPhys = 0x802C4364;
constexpr u32 kTravelColl = 0x802C437C, kBlastColl = 0x802C4434, kClanked = 0x802C4550, kAbsorbed = 0x802C4558;
constexpr u32 kEvtUnk = 0x802C4560;
constexpr u32 kExplosionSpawn = 0x802C4580, kExplosionDestroyed = 0x802C4670, kExplosionEntry = 0x802C46C4;
constexpr u32 kExplosionAnim = 0x802C4820, kExplosionPhys = 0x802C4980, kExplosionColl = 0x802C4998;
// The explosion's four events that just answer 1, gathered so that one loop can check them.
constexpr u32 kExplosionOnes[] = {0x802C49A0, 0x802C49A8, 0x802C49B0, 0x802C49B8};

constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC, kStick = 0x800865D8;
constexpr u32 kHolds = 0x8013B540, kReleases = 0x8013B574, kForgetSpell = 0x8013B5C4, kDb = 0x80225DD8;
constexpr u32 kEnterState = 0x80268E5C, kModel = 0x802694CC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kAirStep = 0x8026DA08, kSetDamage = 0x80272460, kHitboxesOff = 0x802725D4, kHitReset = 0x80272940;
constexpr u32 kCountDown = 0x80273130, kRumble = 0x80273598, kSetLife = 0x80275158, kToUnsigned = 0x803228C0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kMarkDirty = 0x803732E8;

constexpr u32 kGrowth = kItem + 0xDD8, kReflectedFlag = kItem + 0xDDC, kCaster = kItem + 0xDE0;
constexpr u32 kSteer = kItem + 0xDE8, kBase = kItem + 0xDEC, kSpeed = kItem + 0xDF0, kEffectLive = kItem + 0xDF4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Spell : Projectile {
  Spell() : Projectile({"vantor/it/kinds/itquirallepyrewisp", "vantor/it/kinds/itquirallepyrewispexplode"}) {
    // The creation and the box centre are missing here because the spawn capture below provides
    // them. The entries and the explosion's spawn are not stubbed either, so the call lists in
    // these tests span several functions.
    stub_all({kQuake,      kDestroyAll, kEffect,      kStick,      kHolds,   kReleases,  kForgetSpell, kDb,
              kEnterState, kModel,      kUngrabbable, kForget,     kAirStep, kSetDamage, kHitboxesOff, kHitReset,
              kCountDown,  kRumble,     kSetLife,     kToUnsigned, kCos,     kSin,       kMarkDirty});
    spawned.install(f);
    f.set_u32(kItem + 0x518, kOwner);
  }
  // Gives the addresses called since the record was last cleared, in order, so a test can compare
  // the whole sequence and not just single calls.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // A test sets made before a spawn, with 0 standing for a failed creation, and reads the captured
  // descriptor afterwards.
  SpawnCapture spawned;
};

TEST_F(Spell, SpawnAndTravelEntry) {
  spawned.made = kGObj;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  f.set_f32(kAttrs + 0x00, 80.0f);
  f.set_f32(kAttrs + 0x10, 0.25f);
  f.set_f32(kAttrs + 0x14, 1.5f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // All bits of the flag byte start set; the expected 0xEF further down shows that the spawn and
  // entry clear exactly one of them.
  f.set_u8(kItem + 0xDCA, 0xFF);
  floats[kCos] = {0.5f};
  floats[kSin] = {-0.5f};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 128 + 0x1C);
  EXPECT_EQ(spawned.word(0x08), 108u);
  // The position came in with a depth of 3.0, but the descriptor's depth is zero: the spell is put
  // on the plane of play.
  EXPECT_EQ(spawned.word(0x28), 0u);
  EXPECT_EQ(spawned.f32_at(0x38), -1.0f);
  // The write log keeps the order of the stores, and these four words are filled from the highest
  // offset down.
  EXPECT_EQ(stores_among(log, kItem, {0xDB8, 0xDB4, 0xDB0, 0xDAC}), (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  // The sequence covers the spawn and the travel entry it runs. The life is set twice, both times
  // with the 80.0 from the attributes.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kUngrabbable, kHitReset, kEnterState, kSetLife,
                                         kEffect, kCos, kSin, kDb}));
  EXPECT_EQ(word(kCaster), kOwner);
  EXPECT_EQ(word(kItem + 0xDE4), 0u);
  EXPECT_EQ(word(kGrowth), 0u);
  EXPECT_EQ(word(kReflectedFlag), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEF);
  EXPECT_EQ(get(kSteer), -0.25f);
  EXPECT_EQ(get(kBase), 3.1415927f);
  EXPECT_EQ(get(kSpeed), 1.5f);
  EXPECT_EQ(word(kEffectLive), 1u);
  const testing::StubCall effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1272u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), kRoot);
  EXPECT_FALSE(effect.float_args());
  // The direction is the base angle plus the steer, added in single precision: half a turn for
  // facing left, less 0.25.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(3.1415927f + -0.25f));
  // The speed of 1.5 times the cosine 0.5 and the sine -0.5 gives 0.75 and -0.75, and the depth
  // velocity is cleared.
  EXPECT_EQ(get(kItem + 0x40), 0.75f);
  EXPECT_EQ(get(kItem + 0x44), -0.75f);
  EXPECT_EQ(word(kItem + 0x48), 0u);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  for (const testing::StubCall& c : f.calls_to(kSetLife)) EXPECT_EQ(c.farg(1), 80.0);
}

TEST_F(Spell, BaseAngleOnlyForAFacingOfExactlyOne) {
  // The entry compares the facing with 1.0 for equality and not by sign, so zero, NaN and a value
  // one step above 1.0 get the half turn as -1.0 does.
  for (const auto& [facing, base] : std::vector<std::pair<f32, f32>>{
           {1.0f, 0.0f}, {-1.0f, 3.1415927f}, {0.0f, 3.1415927f}, {kNaN, 3.1415927f}, {1.0000001f, 3.1415927f}}) {
    f.set_f32(kItem + 0x2C, facing);
    run(kEntry);
    EXPECT_EQ(get(kBase), base) << facing;
  }
}

TEST_F(Spell, NoItemNoSpell) {
  spawned.made = 0;
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // When the creation gives nothing back, the spawn returns 0 before touching an item: no life,
  // state or effect call follows.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Spell, StageContactByDirection) {
  struct Case {
    f32 vx, vy;
    u32 flags, hit;
  };
  // A contact flag counts only with a fitting velocity: 0x2000 is ignored at a vertical speed of 0
  // and hits at 1, and 0x1 is ignored when rising and hits when falling. NaN fails every compare,
  // so even a word with many flags gives no hit.
  const Case cases[] = {{1.0f, 0.0f, 0x00010000, 1}, {1.0f, 0.0f, 0x00002000, 0},  {1.0f, 1.0f, 0x00002000, 1},
                        {0.0f, 1.0f, 0x00000800, 1}, {0.0f, 1.0f, 0x00000001, 0},  {1.0f, -1.0f, 0x00000001, 1},
                        {kNaN, kNaN, 0x0000603F, 0}, {-1.0f, -1.0f, 0x00018FC0, 1}};
  for (const Case& k : cases) {
    f.set_f32(kItem + 0x40, k.vx);
    f.set_f32(kItem + 0x44, k.vy);
    // The flags go into a separate block passed as the second argument, which shows that the
    // contact test reads that block and not the one inside the item.
    f.set_u32(0x80700000 + 0x134, k.flags);
    EXPECT_EQ(run(kContact, 0x80700000), k.hit) << std::hex << k.flags;
    EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
  }
}

TEST_F(Spell, TravelCollisionReleasesOnContact) {
  f.set_u32(kEffectLive, 1);
  f.set_f32(kAttrs + 0x2C, 12.0f);
  f.set_u32(kItem + 0x378 + 0x134, 0x00010000);
  EXPECT_EQ(run(kTravelColl), 0u);
  // On contact the running effect is destroyed before the state changes and the detonation effect
  // starts. That new effect is why the live flag reads 1 again afterwards.
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStep, kDestroyAll, kEnterState, kEffect}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1273u);
  EXPECT_EQ(get(kItem + 0xD44), 12.0f);
  EXPECT_EQ(word(kEffectLive), 1u);
  // Without a contact flag the collision makes its air step and nothing more. The result is 0
  // either way, since a contact changes the state and does not remove the item.
  f.set_u32(kItem + 0x378 + 0x134, 0);
  EXPECT_EQ(run(kTravelColl), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
  EXPECT_EQ(run(kBlastColl), 0u);
}

TEST_F(Spell, DetonationEnds) {
  struct Case {
    const char* what;
    u32 caster, ended, effect;
    std::vector<u32> calls;
  };
  // The detonation ends on an answer of exactly 1. It then destroys a live effect, and only if the
  // caster is still the item's owner does it create the explosion and make the owner forget the
  // spell.
  const Case cases[] = {
      {"still going", kOwner, 0, 1, {kCountDown}},
      {"an answer of 2 goes on", kOwner, 2, 1, {kCountDown}},
      {"ends with the explosion", kOwner, 1, 1, {kCountDown, kDestroyAll, kCreate, kForgetSpell}},
      {"ends without an effect", kOwner, 1, 0, {kCountDown, kCreate, kForgetSpell}},
      {"a caster no longer the owner", kOwner + 4, 1, 1, {kCountDown, kDestroyAll}},
      {"no caster", 0, 1, 0, {kCountDown}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kCaster, k.caster);
    f.set_u32(kEffectLive, k.effect);
    f.set_f32(kGrowth, 6.5f);
    f.set_f32(kItem + 0x2C, -1.0f);
    // A failed creation stops the explosion's spawn right there, so the calls of its state entry
    // stay out of the list.
    spawned.made = 0;
    words[kCountDown] = {k.ended};
    const u32 result = run(kBlastAnim);
    EXPECT_EQ(result, k.ended == 1 ? 1u : 0u);
    std::vector<u32> calls;
    // The joint marking and the box centre are dropped from the list, leaving the calls whose
    // order matters to the ending.
    for (const u32 t : targets())
      if (t != kMarkDirty && t != kBoxCentre) calls.push_back(t);
    EXPECT_EQ(calls, k.calls);
    // The live flag is cleared in every case that ends, also where it was 0 before or the caster
    // did not match.
    if (k.ended == 1) {
      EXPECT_EQ(word(kEffectLive), 0u);
    }
    if (!f.calls_to(kForgetSpell).empty()) {
      EXPECT_EQ(f.calls_to(kForgetSpell).at(0).arg(3), k.caster);
    }
  }
}

// Without a root joint the detonation stops at the scale's joint check, the
// first of its two sites, before the countdown.
TEST_F(Spell, DetonationWithoutARootJointStopsAtTheScale) {
  constexpr u32 kAssert = 0x80388220;
  // The assert is planted twice because there are two joint checks. The first call sits at the
  // very start of the function, which is why the return address checked below is four bytes in and
  // tells the two sites apart.
  plant_calls(f, kBlastAnim, {kAssert, kAssert, kMarkDirty, kCountDown, kDestroyAll, kExplosionSpawn, kForgetSpell});
  // Throws so that control does not come back to the port, which would otherwise go on with a null
  // joint.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_THROW(run(kBlastAnim), std::runtime_error);
  ASSERT_EQ(targets(), (std::vector<u32>{kAssert}));
  const testing::StubCall stop = f.calls()[0];
  EXPECT_EQ(stop.arg(3), 0x804D5550u);
  EXPECT_EQ(stop.arg(4), 760u);
  EXPECT_EQ(stop.arg(5), 0x804D5558u);
  EXPECT_EQ(stop.lr, kBlastAnim + 4);
}

TEST_F(Spell, DetonationHandsTheExplosionItsArguments) {
  // The explosion's spawn runs as a port: its descriptor shows what the
  // spell handed it.
  f.set_u32(kCaster, kOwner);
  f.set_f32(kGrowth, 6.5f);
  f.set_f32(kItem + 0x2C, -1.0f);
  set_vec(kItem + 0x4C, 8.0f, 9.0f, 10.0f);
  spawned.made = 0;
  words[kCountDown] = {1};
  run(kBlastAnim);
  EXPECT_EQ(spawned.word(0x00), kOwner);
  EXPECT_EQ(spawned.word(0x04), kGObj);
  EXPECT_EQ(spawned.word(0x08), 109u);
  // The position goes into the descriptor twice, at 0x14 and at 0x20, and both copies get a depth
  // of zero in place of the 10.0 set above.
  EXPECT_EQ(spawned.f32_at(0x20), 8.0f);
  EXPECT_EQ(spawned.word(0x28), 0u);
  EXPECT_EQ(spawned.f32_at(0x14), 8.0f);
  EXPECT_EQ(spawned.f32_at(0x18), 9.0f);
  EXPECT_EQ(spawned.word(0x1C), 0u);
  EXPECT_EQ(spawned.f32_at(0x38), -1.0f);
}

TEST_F(Spell, DestroyedDetachAndOwner) {
  f.set_u32(kCaster, kOwner);
  f.set_u32(kEffectLive, 1);
  f.set_u8(kItem + 0xDCA, 0xFF);
  run(kDestroyed);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxesOff, kForgetSpell, kDestroyAll}));
  EXPECT_EQ(word(kCaster), 0u);
  EXPECT_EQ(word(kEffectLive), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEF);
  // With a caster that is not the owner, nobody is told to forget the spell, yet the caster word
  // is cleared all the same. The effect was already ended by the first run, so it is not destroyed
  // again.
  f.set_u32(kCaster, kOwner + 4);
  run(kDestroyed);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxesOff}));
  EXPECT_EQ(word(kCaster), 0u);
  // Detach.
  f.set_u32(kCaster, kOwner);
  f.set_u8(kItem + 0xDCA, 0xFF);
  run(kDetach);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  EXPECT_EQ(word(kCaster), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEF);
  // For a null object, and for one the test gives no item, the detach may write to its own stack
  // frame and nowhere else; the log check rejects a store at any lower address.
  for (const u32 gobj : {0u, 0x80710000u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj;
    const mem::WriteLog log = f.call(kDetach);
    for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, kStackTop - 0x100);
  }
  // The owner query hands back the stored word unchanged, so any recognisable value will do.
  f.set_u32(kItem + 0x518, 0x80123456);
  EXPECT_EQ(run(kGetOwner), 0x80123456u);
  EXPECT_EQ(run(kClanked), 1u);
  EXPECT_EQ(run(kAbsorbed), 1u);
  run(kEvtUnk, 0x80777777);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80777777u);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kBlastPhys);
  // The detonation's physics clears all three velocity components, depth first.
  EXPECT_EQ(stores_among(log, kItem, {0x40, 0x44, 0x48}), (std::vector<u32>{0x48, 0x44, 0x40}));
}

// The same fixture under a second name, so that the explosion's tests form a suite of their own.
struct Explosion : Spell {};

TEST_F(Explosion, SpawnAndEntry) {
  spawned.made = kGObj;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  f.set_f32(kAttrs + 0x00, 16.0f);
  f.set_u8(kItem + 0xDCA, 0xFF);
  // Differs from the owner passed to the spawn, so the last call of the entry shows which of the
  // two it uses: the item's own word.
  f.set_u32(kItem + 0x518, 0x80765430);
  words[kCountDown] = {0};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = 0x80711110;
  f.cpu().regs.gpr[5] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.cpu().regs.fpr[2] = {10.0, 10.0};
  const mem::WriteLog log = f.call(kExplosionSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 136 + 0x24);
  EXPECT_EQ(spawned.word(0x04), 0x80711110u);
  EXPECT_EQ(stores_among(log, kItem, {0xDB8, 0xDB4, 0xDB0, 0xDAC}), (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  // The charge comes from the second float argument, the owner is kept at 0xDDC, and the word at
  // 0xDE0 is set to 1.
  EXPECT_EQ(get(kItem + 0xDD4), 10.0f);
  EXPECT_EQ(word(kItem + 0xDDC), kOwner);
  EXPECT_EQ(word(kItem + 0xDE0), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEF);
  std::vector<u32> calls;
  for (const u32 t : targets())
    if (t != kMarkDirty) calls.push_back(t);
  // The model and countdown calls come from the animation, which the entry runs before it starts
  // the rumble and the quake.
  EXPECT_EQ(calls, (std::vector<u32>{kCreate, kUngrabbable, kHitReset, kEnterState, kSetLife, kEffect, kModel,
                                     kCountDown, kRumble, kQuake, kDb}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1274u);
  // The charge of 10.0 over the span of 16.0 is 0.625, right on the second band, which counts as
  // reached.
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 13u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(5), 15u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kItem + 0x4C);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), 0x80765430u);
}

TEST_F(Explosion, HitboxAndSize) {
  f.set_f32(kItem + 0xDD4, 4.0f);
  f.set_f32(kAttrs + 0x00, 8.0f);
  f.set_f32(kAttrs + 0x04, 1.0f);
  f.set_f32(kAttrs + 0x08, 3.0f);
  f.set_f32(kAttrs + 0x0C, -10.0f);
  f.set_f32(kAttrs + 0x10, 0.5f);
  // Inactive hitbox: neither damage nor size.
  f.set_u32(kItem + 0x5D4, 0);
  f.set_f32(kItem + 0x5F0, 5.0f);
  // Zero means that no size has been kept yet. The inactive hitbox must leave it so, along with
  // the size itself.
  f.set_u32(kItem + 0xDD8, 0);
  run(kExplosionAnim);
  EXPECT_EQ(get(kRoot + 0x2C), 2.0f);
  EXPECT_TRUE(f.calls_to(kSetDamage).empty());
  EXPECT_EQ(get(kItem + 0x5F0), 5.0f);
  // Active: the size taken once, then scaled.
  f.set_u32(kItem + 0x5D4, 0x80000000);
  words[kToUnsigned] = {0};
  run(kExplosionAnim);
  // The damage before conversion is the base plus the charge times the rate: -10.0 + 4.0 * 0.5 =
  // -8.0. A negative value is passed to the conversion as it is.
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), -8.0);
  const testing::StubCall damage = f.calls_to(kSetDamage).at(0);
  EXPECT_EQ(damage.arg(3), kItem + 0x5D4);
  EXPECT_EQ(damage.arg(4), 0u);
  EXPECT_EQ(damage.arg(5), kGObj);
  EXPECT_EQ(get(kItem + 0xDD8), 5.0f);
  EXPECT_EQ(get(kItem + 0x5F0), 10.0f);
  // The second run scales the kept 5.0 again and gets the same 10.0. Scaling the current size
  // would double it every frame.
  run(kExplosionAnim);
  EXPECT_EQ(get(kItem + 0x5F0), 10.0f);
  // A hitbox size of zero is taken again every frame.
  f.set_u32(kItem + 0xDD8, 0x80000000);
  f.set_f32(kItem + 0x5F0, 0.0f);
  run(kExplosionAnim);
  // The kept value was -0.0, which compares equal to zero, so it is replaced by the hitbox's 0.0
  // and the sign bit is gone.
  EXPECT_EQ(word(kItem + 0xDD8), 0u);
}

TEST_F(Explosion, DestroyedPhysicsAndEvents) {
  // The effect word is 0, yet the effects are still destroyed: the explosion does this without a
  // check, where the spell looks at its live flag first.
  f.set_u32(kItem + 0xDE0, 0);
  run(kExplosionDestroyed);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxesOff, kDestroyAll}));
  EXPECT_EQ(word(kItem + 0x518), 0u);
  EXPECT_EQ(word(kItem + 0xDE0), 0u);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kExplosionPhys);
  // The depth is stored twice, before and after the height, and the horizontal velocity gets no
  // store, so its 1.0 stays.
  EXPECT_EQ(stores_among(log, kItem, {0x40, 0x44, 0x48}), (std::vector<u32>{0x48, 0x44, 0x48}));
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(run(kExplosionColl), 0u);
  for (const u32 event : kExplosionOnes) EXPECT_EQ(run(event), 1u);
  run(0x802C49C0, 0x80777770);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80777770u);
}

}  // namespace
}  // namespace item_quiralle_pyrewisp_test
}  // namespace korv::game::item_quiralle_pyrewisp_test
