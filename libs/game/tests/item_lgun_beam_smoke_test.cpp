// The fire item's flame beam on the port fixture: the spawn and its set-up,
// the lifetime, the flight along the angle, the turn on stage contact, the
// reflection and the trivial callbacks; the three callbacks the fighter's
// flame shares run at its addresses too.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_lgun_beam_smoke_test {
namespace item_lgun_beam_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Checks the beam's callbacks against values worked out by hand, with the outside functions
// stubbed and their answers queued by address in words and floats. A test fills item or attribute
// memory, queues answers in the order the code asks for them, and enters through run, or through
// f.call when it sets the spawn's registers itself. The callbacks share state in the item: the
// spawn stores angle and speed, the flight turns them into velocity and travel direction, and
// stage contact stores a surface normal and changes the angle.
constexpr u32 kDirection = 0x802993E0, kTurn = 0x80299528, kSpawn = 0x802996D0;
constexpr u32 kAnim = 0x8029999C, kPhys = 0x802999E4, kColl = 0x80299A68;
constexpr u32 kDmgDealt = 0x80299B6C, kReflected = 0x80299B74, kClanked = 0x80299C08, kAbsorbed = 0x80299C10;
constexpr u32 kShieldBounced = 0x80299C18, kHitShield = 0x80299C20, kEvtUnk = 0x80299C28;
constexpr u32 kFlameTurn = 0x802AC9F8, kFlamePhys = 0x802AD160, kFlameReflected = 0x802AD2F0;

constexpr u32 kNormalize = 0x8000D2EC, kAngle = 0x8000D620, kAtan2 = 0x80022C30, kDestroyEffects = 0x8005B880;
constexpr u32 kEffect = 0x8005FDDC, kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kAnimate = 0x802694CC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68;
constexpr u32 kStageStep = 0x8026D9A0, kShow = 0x80272940, kCountDown = 0x80273130, kSetLife = 0x80275158;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528, kRandi = 0x80380580;

// kAngleSlot here is the address of the item's angle field, and kAngle above is the outside
// function that measures the angle between two vectors. The lockstep test uses the same two names
// the other way round.
constexpr u32 kSurfaceNormal = kItem + 0xDE0, kTravelDir = kItem + 0xDEC, kAngleSlot = kItem + 0xDF8;
constexpr u32 kSpeed = kItem + 0xDFC;

struct LgunBeamSmoke : Projectile {
  // Registers the fighter's flame unit as well, because the last test enters the shared callbacks
  // at that unit's addresses.
  LgunBeamSmoke() : Projectile({"vantor/it/kinds/itlgunbeam", "vantor/it/kinds/itdrazenflame"}) {
    stub_all({kNormalize, kAngle,       kAtan2,  kDestroyEffects, kEffect,    kDebugMark, kCreate,    kEnterState,
              kAnimate,   kUngrabbable, kForget, kBoxCentre,      kStageStep, kShow,      kCountDown, kSetLife,
              kCos,       kSin,         kRandf,  kRandi});
  }
};

TEST_F(LgunBeamSmoke, SpawnDrawsSpeedAngleAndEffectThenSetsTheBeamUp) {
  set_vec(kPos, 10.0f, 20.0f, 30.0f);
  f.set_f32(kAttrs + 0x00, 12.0f);  // life
  f.set_f32(kAttrs + 0x04, 1.0f);
  f.set_f32(kAttrs + 0x08, 3.0f);
  f.set_f32(kAttrs + 0x0C, 0.5f);
  f.set_f32(kAttrs + 0x10, 1.5f);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0x4C, 5.0f);
  words[kCreate] = {kGObj};
  // The speed is 1.0 + 0.5 * (3.0 - 1.0) = 2.0 and the angle 0.5 + 0.25 * (1.5 - 0.5) = 0.75,
  // stored as -0.75 because of the facing. The two draws are unequal, so swapping their use would
  // fail.
  floats[kRandf] = {0.5f, 0.25f};
  words[kRandi] = {2};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x77;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // The descriptor sits at offset 0x20 of a 144-byte guest stack frame. The frame is gone by now,
  // but its words are still in guest memory and can be read.
  EXPECT_EQ(desc, sp - 144 + 0x20);
  EXPECT_EQ(word(desc + 0x08), 39u);
  EXPECT_EQ(get(desc + 0x20), 10.0f);
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x40), 0x77u);
  EXPECT_EQ(get(kItem + 0xE00), 12.0f);
  EXPECT_EQ(get(kItem + 0xDD4), 5.0f);  // the set-up's first flight keeps the position as the last one
  EXPECT_EQ(get(kSpeed), 2.0f);
  EXPECT_EQ(get(kAngleSlot), -0.75f);  // mirrored: the facing is not 1.0
  // The draw is asked for a value below 4. The queued answer 2 then selects effect 1102 + 2 =
  // 1104.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1104u);
  EXPECT_EQ(effect.arg(5), kRoot);
  EXPECT_EQ(effect.arg(6), kItem + 0x2C);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kTravelDir);  // the first frame's flight
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
}

TEST_F(LgunBeamSmoke, SpawnWithoutAnItemReturnsZeroAndStops) {
  // No answer is queued for the creation, so its stub gives zero. The spawn must pass that zero on
  // and stop before the first random draw.
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  EXPECT_TRUE(f.calls_to(kEffect).empty());
}

TEST_F(LgunBeamSmoke, LifetimeEndsWithTheEffects) {
  // The two answers serve two successive runs: the first leaves the beam alive, the second ends
  // it, and the effects are destroyed on the second alone.
  words[kCountDown] = {0, 1};
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_TRUE(f.calls_to(kDestroyEffects).empty());
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
}

TEST_F(LgunBeamSmoke, FlightTakesItsVelocityFromAngleAndSpeed) {
  f.set_f32(kSpeed, 4.0f);
  floats[kSin] = {0.5f};
  floats[kCos] = {0.25f};
  set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
  run(kPhys);
  // The first velocity component takes the sine and the second the cosine, 4.0 * 0.5 = 2.0 and 4.0
  // * 0.25 = 1.0, so an angle of zero points along y and not along x.
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  EXPECT_EQ(get(kItem + 0x44), 1.0f);
  EXPECT_EQ(get(kTravelDir), 2.0f);
  EXPECT_EQ(get(kItem + 0xDD8), 2.0f);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kTravelDir);
}

TEST_F(LgunBeamSmoke, StageContactSumsTheNormalsAndTurnsTheBeam) {
  f.set_u32(kItem + 0x4AC, 0x18000 | 0x3F);  // floor and a wall on the +x side
  set_vec(kItem + 0x4CC, 0.0f, 1.0f, 9.0f);
  set_vec(kItem + 0x4E0, -1.0f, 0.0f, 9.0f);
  floats[kAtan2] = {0.0f, 1.0f};
  floats[kAngle] = {0.5f};
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(get(kItem + 0x480), 3.0f);
  EXPECT_EQ(get(kItem + 0x48C), 3.0f);
  // The sum of (0, 1) and (-1, 0) is (-1, 1), and the 9.0 in each third component must not reach
  // the stored normal.
  EXPECT_EQ(get(kSurfaceNormal), -1.0f);  // the stand-in normalises nothing
  EXPECT_EQ(get(kSurfaceNormal + 4), 1.0f);
  EXPECT_EQ(get(kSurfaceNormal + 8), 0.0f);
  EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);
  EXPECT_EQ(f.calls_to(kAngle).at(0).arg(3), kSurfaceNormal);
  EXPECT_EQ(f.calls_to(kAngle).at(0).arg(4), kTravelDir);
  EXPECT_NE(get(kAngleSlot), 0.0f);
}

// The collision tests for contact before it calls the direction step, and that gate is what
// protects the old normal of 7.0. Called directly with no bits, the direction step overwrites it
// with zero.
TEST_F(LgunBeamSmoke, NoContactLeavesTheNormalAndTheTurnAlone) {
  set_vec(kSurfaceNormal, 7.0f, 7.0f, 0.0f);
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(get(kSurfaceNormal), 7.0f);
  EXPECT_TRUE(f.calls_to(kAtan2).empty());
  // The turn makes no result of its own, so r3 still holds the game object it was entered with.
  EXPECT_EQ(run(kTurn, 0), kGObj);  // r4 = 0: nothing but the frame
  EXPECT_TRUE(f.calls().empty());
  run(kDirection, 0);  // no bits: the sum stays zero
  EXPECT_EQ(get(kSurfaceNormal), 0.0f);
  // The sum is built and normalised in a stack vector at offset 0x14 of a 40-byte frame, not in
  // the item's own field.
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), testing::kStackTop - 40 + 0x14);
}

TEST_F(LgunBeamSmoke, ReflectionTurnsByPiAndReversesTheFlight) {
  f.set_f32(kAngleSlot, 0.0f);
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_f32(kItem + 0x44, -2.0f);
  EXPECT_EQ(run(kReflected), 0u);
  // Zero turned by pi rounds to the single 0x40490FDB, which is just above the double pi and so
  // wraps. Subtracting two pi gives about -3.14159257, and the nearest single to that is
  // 0xC0490FDA.
  EXPECT_EQ(word(kAngleSlot), 0xC0490FDAu);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(get(kItem + 0x40), -1.0f);
  EXPECT_EQ(get(kItem + 0x44), 2.0f);
}

TEST_F(LgunBeamSmoke, TrivialCallbacksAndTheFlameSharedOnes) {
  struct Case {
    u32 function, result;
  };
  for (const Case c :
       {Case{kDmgDealt, 0}, Case{kClanked, 1}, Case{kAbsorbed, 0}, Case{kShieldBounced, 1}, Case{kHitShield, 1}})
    EXPECT_EQ(run(c.function), c.result) << std::hex << c.function;
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  f.set_f32(kSpeed, 1.0f);
  run(kFlamePhys);
  EXPECT_EQ(f.calls_to(kNormalize).size(), 1u);
  f.set_f32(kAngleSlot, 0.0f);
  EXPECT_EQ(run(kFlameReflected), 0u);
  EXPECT_EQ(word(kAngleSlot), 0xC0490FDAu);
  // Equal angles for the normal and the travel direction make the difference zero, so the turn
  // stops after its two arctangent calls.
  floats[kAtan2] = {0.5f, 0.5f};
  run(kFlameTurn, 1);
  EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);
  EXPECT_TRUE(f.calls_to(kAngle).empty());  // no angle between the two: no turn
}

}  // namespace
}  // namespace item_lgun_beam_smoke_test
}  // namespace korv::game::item_lgun_beam_smoke_test
