// The star and the ground thunder jolt on the port fixture: the star's launch,
// flight, vanish and reflection; the jolt's spawn, launch, first contact that
// pairs it with its companion, the ride along the surface and its ends.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_star_jolt_smoke_test {
namespace item_star_jolt_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kMade;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Services that the fixture stubs, kept apart from the addresses belonging to the star or the jolt
// alone.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kFall = 0x80272860, kMarkDirty = 0x803732E8, kSetLife = 0x80275158, kCountDown = 0x80273130;

namespace star {
// The four vanish entries are run in one loop because each must answer 1.
constexpr u32 kSpawn = 0x802B2FC8, kVanish[] = {0x802B309C, 0x802B30C0, 0x802B30E4, 0x802B3108};
constexpr u32 kBounced = 0x802B312C, kReflected = 0x802B314C, kLaunch = 0x802B322C, kAnim = 0x802B3294;
constexpr u32 kPhys = 0x802B32C8, kColl = 0x802B3324, kEvtUnk = 0x802B3348;
constexpr u32 kStage = 0x8026E0F4, kVanishEffect = 0x80272BA4, kAnimating = 0x80272C6C;
}  // namespace star

namespace jolt {
constexpr u32 kPartnerOf = 0x802B3368, kSpawn = 0x802B338C, kDestroyed = 0x802B34E4, kClear = 0x802B3544;
constexpr u32 kLaunch = 0x802B3554, kAnim0 = 0x802B3680, kAnim1 = 0x802B36BC, kPhys0 = 0x802B3790;
constexpr u32 kPhys1 = 0x802B37F0, kColl0 = 0x802B3808, kColl1 = 0x802B397C;
// Four hit entries with the same duty: let go of the companion, forget it and answer 1.
constexpr u32 kHits[] = {0x802B3A94, 0x802B3C44, 0x802B3CA8, 0x802B3D0C};
constexpr u32 kReflected = 0x802B3AF8, kBounced = 0x802B3D70, kEvtUnk = 0x802B3EDC;
constexpr u32 kAngleOf = 0x8000D620, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kDestroyEffects = 0x8005B880;
constexpr u32 kEffect = 0x8005FDDC, kLineCheck = 0x8026E9A4, kHitboxesOff = 0x802725D4, kShow = 0x80272940;
constexpr u32 kBackRef = 0x802B3EFC, kCarry = 0x802B3F20, kHandOver = 0x802B3F88, kCompanion = 0x802B4224;
constexpr u32 kLetGo = 0x802B43B0, kCos = 0x80326240, kSin = 0x803263D4;
}  // namespace jolt

// Loads both units at once and stubs what they call. Answers are queued per address in words and
// floats and are used up by the calls, which is why tests refill them. Each run also starts with
// an empty call log, so a count covers the last run alone.
struct StarJoltSmoke : Projectile {
  StarJoltSmoke() : Projectile({"vantor/it/kinds/itumvaristar", "vantor/it/kinds/itzorviktjoltground"}) {
    stub_all({kCreate,
              kEnterState,
              kUngrabbable,
              kForget,
              kBoxCentre,
              kDebug,
              kReflect,
              kBounce,
              kFall,
              kMarkDirty,
              kSetLife,
              kCountDown,
              star::kStage,
              star::kVanishEffect,
              star::kAnimating,
              jolt::kAngleOf,
              jolt::kMirror,
              jolt::kAtan2,
              jolt::kDestroyEffects,
              jolt::kEffect,
              jolt::kLineCheck,
              jolt::kHitboxesOff,
              jolt::kShow,
              jolt::kBackRef,
              jolt::kCarry,
              jolt::kHandOver,
              jolt::kCompanion,
              jolt::kLetGo,
              jolt::kCos,
              jolt::kSin});
  }
};

TEST_F(StarJoltSmoke, StarFliesAndEnds) {
  // Launch speed, the gain per physics step and the upward launch speed. With the facing at -1 the
  // launch gives velocity x = 2.0 * -1 = -2.0 and velocity y = 3.0.
  f.set_f32(kAttrs, 2.0f);
  f.set_f32(kAttrs + 4, 0.5f);
  f.set_f32(kCommonAttrs + 0x18, 3.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  // The spawn takes the owner and a position instead of the item's object, so the registers are
  // set by hand.
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  const u32 sp = r.gpr[1];
  f.call(star::kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The spawn request was built in the function's 0x70-byte stack frame, at offset 0x14. The frame
  // is gone after the return but its memory is not overwritten, so the field can still be read
  // below the old stack pointer.
  EXPECT_EQ(get(sp - 0x70 + 0x14 + 0x28), 3.0f);  // z kept
  EXPECT_EQ(get(kItem + 0x40), -2.0f);
  EXPECT_EQ(get(kItem + 0x44), 3.0f);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(f.calls_to(kDebug).size(), 1u);
  run(star::kPhys);
  // One step adds 0.5 in the facing direction: -2.0 - 0.5 = -2.5.
  EXPECT_EQ(get(kItem + 0x40), -2.5f);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  for (const u32 v : star::kVanish) EXPECT_EQ(run(v), 1u);
  // An answer of 0, no longer animating, is what makes the animation callback return 1.
  words[star::kAnimating] = {0};
  EXPECT_EQ(run(star::kAnim), 1u);
  EXPECT_EQ(run(star::kColl), 0u);
  EXPECT_EQ(run(star::kBounced), 0u);
  f.set_f32(kItem + 0x2C, 1.0f);
  EXPECT_EQ(run(star::kReflected), 0u);
  // A quarter turn to the right as a single, which is why the literal differs from pi / 2 in its
  // later digits.
  EXPECT_EQ(get(kRoot + 0x20), 1.5707963705062866f);
  run(star::kEvtUnk, kOwner);
  run(star::kLaunch, kOwner);
  // With this joint flag set, the reflection runs into an assertion. The fixture turns that into
  // an exception carrying the asserting line number, and coming back normally counts as a failure.
  f.set_u32(kRoot + 0x14, 0x20000);
  try {
    run(star::kReflected);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 661u);
  }
}

TEST_F(StarJoltSmoke, JoltSpawnsLaunchesAndPairsAtItsFirstContact) {
  // The first attribute is the lifetime, handed on to the life setter as 60.0. The second is the
  // launch angle in radians.
  f.set_f32(kAttrs, 60.0f);
  f.set_f32(kAttrs + 4, -0.5f);
  f.set_u32(kItem + 0x10, 89);
  f.set_f32(kItem + 0x2C, -1.0f);
  words[kCreate] = {kGObj};
  words[jolt::kLineCheck] = {1};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 89;
  f.call(jolt::kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // Facing left mirrors the angle about the vertical: pi - (-0.5) = 3.6415927, whose single has
  // the bits 0x40690FDB.
  EXPECT_EQ(word(kItem + 0xDD4), 0x40690FDBu) << std::hex << word(kItem + 0xDD4);
  EXPECT_EQ(f.calls_to(jolt::kEffect).at(0).arg(3), 1213u);
  EXPECT_EQ(word(kItem + 0xDE0), 1u);
  EXPECT_EQ(word(kItem + 0xDD8), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 60.0);
  // The spawn may have used up the earlier line check answer, so the contact is queued again.
  words[jolt::kLineCheck] = {1};
  words[jolt::kCompanion] = {kMade};
  f.set_u32(kItem + 0x518, kOwner);
  EXPECT_EQ(run(jolt::kColl0), 0u);
  EXPECT_EQ(word(kItem + 0xDDC), kMade);
  // The companion is requested with the item kind plus one: 89 + 1 = 90.
  EXPECT_EQ(f.calls_to(jolt::kCompanion).at(0).arg(6), 90u);
  EXPECT_EQ(f.calls_to(jolt::kHandOver).at(0).arg(5), kItem + 0x378);
  EXPECT_EQ(f.calls_to(jolt::kHitboxesOff).size(), 1u);
  words[jolt::kLineCheck] = {1};
  // There is a contact but no companion could be made, and the jolt then answers 1.
  words[jolt::kCompanion] = {0};
  EXPECT_EQ(run(jolt::kColl0), 1u);
  EXPECT_EQ(run(jolt::kColl0), 0u);  // no contact
}

TEST_F(StarJoltSmoke, JoltRidesItsCompanionAndEnds) {
  f.set_u32(kItem + 0xDDC, kMade);
  // The jolt rides on only while its companion still refers back to it. With kGObj as the answer
  // it is carried along; with another object, as below, the callback returns 1.
  words[jolt::kBackRef] = {kGObj};
  EXPECT_EQ(run(jolt::kAnim1), 0u);
  EXPECT_EQ(f.calls_to(jolt::kCarry).at(0).arg(4), kItem + 0x4C);
  words[jolt::kBackRef] = {kOwner};
  EXPECT_EQ(run(jolt::kAnim1), 1u);
  // The largest turn the jolt follows between surfaces. An angle of 1.0 exceeds 0.5 and ends it,
  // while 0.25 is within the limit and leads to a new hand-over.
  f.set_f32(kAttrs + 0xC, 0.5f);
  words[jolt::kLineCheck] = {1};
  floats[jolt::kAngleOf] = {1.0f};
  EXPECT_EQ(run(jolt::kColl1), 1u);  // too sharp a turn
  words[jolt::kLineCheck] = {1};
  floats[jolt::kAngleOf] = {0.25f};
  // Preset to 5 so that the 1 found afterwards must have been stored by this run.
  f.set_u32(kItem + 0xDE4, 5);
  EXPECT_EQ(run(jolt::kColl1), 0u);
  EXPECT_EQ(word(kItem + 0xDE4), 1u);
  EXPECT_EQ(f.calls_to(jolt::kHandOver).size(), 1u);
  words[kCountDown] = {1};
  EXPECT_EQ(run(jolt::kAnim0), 1u);
  f.set_f32(kAttrs + 8, 2.0f);
  // Velocity is speed times direction: x = 2.0 * 1.0 = 2.0 and y = 2.0 * 0.5 = 1.0.
  floats[jolt::kCos] = {1.0f};
  floats[jolt::kSin] = {0.5f};
  run(jolt::kPhys0);
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  EXPECT_EQ(get(kItem + 0x44), 1.0f);
  run(jolt::kPhys1);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kItem + 0xDD4, 3.0f);
  EXPECT_EQ(run(jolt::kReflected), 0u);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(get(kRoot + 0x20), -1.5707963705062866f);
  // This depends on the kPhys1 run above, which left velocity x at 0.0.
  floats[jolt::kAtan2] = {-1.0f};
  EXPECT_EQ(run(jolt::kBounced), 0u);
  EXPECT_EQ(get(kItem + 0x2C), 1.0f);  // velocity x 0.0
  for (const u32 hit : jolt::kHits) {
    // Each hit clears the companion, so it has to be put back before the next one.
    f.set_u32(kItem + 0xDDC, kMade);
    EXPECT_EQ(run(hit), 1u);
    EXPECT_EQ(f.calls_to(jolt::kLetGo).at(0).arg(3), kMade);
    EXPECT_EQ(word(kItem + 0xDDC), 0u);
  }
  run(jolt::kDestroyed);
  // The last hit left no companion, so destruction has nothing to let go of but must still remove
  // the effects.
  EXPECT_TRUE(f.calls_to(jolt::kLetGo).empty());
  EXPECT_EQ(f.calls_to(jolt::kDestroyEffects).size(), 1u);
  f.set_u32(kItem + 0xDDC, kMade);
  EXPECT_EQ(run(jolt::kPartnerOf), kMade);
  run(jolt::kClear);
  EXPECT_EQ(word(kItem + 0xDDC), 0u);
  // This run has no expectations of its own and only has to finish. The launch after it is checked
  // through its debug call.
  run(jolt::kEvtUnk, kOwner);
  run(jolt::kLaunch, kOwner);
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_star_jolt_smoke_test
}  // namespace korv::game::item_star_jolt_smoke_test
