// The charged ball on the port fixture: creation in the hand and as a thrown
// ball, the charging state's owner checks and growth, the launch by the
// charge, the flight with its wobble, the burst into the vanish state, and
// the events.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_saxil_shadowball_charge_flight_smoke_test {
namespace item_saxil_shadowball_charge_flight_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Routines of the ball, run directly by the tests. The digits in the Anim, Phys and Coll names
// tell apart the sets used by different states.
constexpr u32 kWobble = 0x802C4D10, kSurface = 0x802C4F50, kHandSpawn = 0x802C5000, kThrownSpawn = 0x802C519C;
constexpr u32 kLaunch = 0x802C53F0, kDestroyed = 0x802C56A0, kRemove = 0x802C573C, kPickedUp = 0x802C578C;
constexpr u32 kAnim0 = 0x802C57C8, kPhys0 = 0x802C5B0C, kColl0 = 0x802C5B10, kLaunchStep = 0x802C5B18;
constexpr u32 kAnim8 = 0x802C5BF8, kPhys8 = 0x802C5CF4, kColl8 = 0x802C5D64, kAnim9 = 0x802C5DAC;
constexpr u32 kPhys9 = 0x802C5DCC, kColl9 = 0x802C5DD0, kCycle = 0x802C5E18, kBurst = 0x802C5E5C;
constexpr u32 kAnim17 = 0x802C5F7C, kPhys17 = 0x802C6094, kColl17 = 0x802C60AC, kDmgDealt = 0x802C60B4;
constexpr u32 kClanked = 0x802C60BC, kAbsorbed = 0x802C60C4, kReflected = 0x802C60CC, kHitShield = 0x802C6138;
constexpr u32 kShieldBounced = 0x802C6140, kEvtUnk = 0x802C61D4;

// Routines the ball calls, all stubbed in the constructor. One left out of that list would not be
// recorded or answered from the queues.
constexpr u32 kWorldPos = 0x8000B1CC, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880;
constexpr u32 kEffect = 0x8005FDDC, kFacingDir = 0x800865C0, kPartJoint = 0x80086630, kModelScale = 0x800869D4;
constexpr u32 kRemoveCheck = 0x80146D24, kCancelCheck = 0x80146D74, kCharge = 0x80146CCC, kRelease = 0x80146DC8;
constexpr u32 kCopyRelease = 0x80107040, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kRemoveItem = 0x8026A8EC;
constexpr u32 kGiveToOwner = 0x8026AB54, kSound = 0x8026AE84, kTrackedSound = 0x8026AF0C;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kAirStep = 0x8026DA08;
constexpr u32 kCountDown = 0x80273130, kLetGo = 0x8027429C, kSetLife = 0x80275158, kToUnsigned = 0x803228C0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kSetFlagsAll = 0x80371D9C, kMarkDirty = 0x803732E8;
constexpr u32 kRotation = 0x80379C24, kRandf = 0x80380528, kRandi = 0x80380580;

// Made-up addresses for two joints below the model's root, which the constructor links together.
constexpr u32 kChild = 0x806A0000, kInner = 0x806B0000;
// Fields of the item that the tests share. kLevel and kFull are whole numbers whose ratio sets
// size and speed, while kAngle, kSpeed and kLaunchFactor are floats.
constexpr u32 kAngle = kItem + 0xDD8, kSpeed = kItem + 0xDDC, kFlightScale = kItem + 0xDE4;
constexpr u32 kLaunched = kItem + 0xDE8, kLevel = kItem + 0xDEC, kFull = kItem + 0xDF0, kCycleWord = kItem + 0xDF4;
constexpr u32 kBallOwner = kItem + 0xE00, kWobbleFrames = kItem + 0xE1C, kFlightFrames = kItem + 0xE20;
constexpr u32 kLaunchFactor = kItem + 0xE24;

// Adds to the base fixture a model of root, child and inner joint, which the ball's code walks to
// scale and place itself.
struct ShadowballSmoke : Projectile {
  ShadowballSmoke() : Projectile({"vantor/it/kinds/itsaxilshadowball"}) {
    stub_all({kWorldPos,   kMirror,      kAtan2,       kDestroyAll, kEffect,       kFacingDir,   kPartJoint,
              kModelScale, kRemoveCheck, kCancelCheck, kCharge,     kRelease,      kCopyRelease, kCreate,
              kEnterState, kRemoveItem,  kGiveToOwner, kSound,      kTrackedSound, kUngrabbable, kForget,
              kBoxCentre,  kAirStep,     kCountDown,   kLetGo,      kSetLife,      kToUnsigned,  kCos,
              kSin,        kSetFlagsAll, kMarkDirty,   kRotation,   kRandf,        kRandi});
    // The word at 0x10 leads from a joint to the next one down. The wobble asserts when the inner
    // joint is missing, so both links are needed before any flight test.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kInner);
    f.set_u32(kItem + 0x10, 112);
  }
  // The two spawns take different arguments after the position. The hand spawn gets 35, later
  // passed on to kGiveToOwner, and then 112. The thrown spawn gets 112 and then the full charge,
  // 4.
  void call_spawn(u32 function) {
    words[kCreate] = {kGObj};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = function == kHandSpawn ? 35 : 112;
    f.cpu().regs.gpr[6] = function == kHandSpawn ? 112 : 4;
    f.cpu().regs.fpr[1] = {0.0, 0.0};
    f.cpu().regs.fpr[2] = {1.0, 1.0};
    f.call(function);
  }
};

TEST_F(ShadowballSmoke, CreationInTheHandAndThrown) {
  f.set_u32(kAttrs + 0x20, 4);
  // Zeros for the two random draws make the starting values at 0xE14 and 0xE18 predictable.
  floats[kRandf] = {0.0f, 0.0f};
  call_spawn(kHandSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), testing::kStackTop - 152 + 0x20);
  EXPECT_EQ(get(kItem + 0xE14), 2.0f);
  EXPECT_EQ(get(kItem + 0xE18), -1.0f);
  EXPECT_EQ(word(kBallOwner), kOwner);
  EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(5), 35u);
  f.set_f32(kAttrs + 0x2C, 3.0f);
  // The thrown ball's speed of 3.0 from the attributes times a cosine of 1.0 gives the 3.0 checked
  // below.
  floats[kCos] = {1.0f};
  call_spawn(kThrownSpawn);
  // A thrown ball skips charging: it goes straight to state 9, already marked as launched.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 9u);
  EXPECT_EQ(word(kLaunched), 1u);
  EXPECT_EQ(word(kFull), 4u);
  EXPECT_EQ(get(kItem + 0x40), 3.0f);
  EXPECT_EQ(get(kLaunchFactor), 1.0f);
}

TEST_F(ShadowballSmoke, ChargingChecksTheOwnerAndGrows) {
  f.set_u32(kBallOwner, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  // A positive cancel check removes the ball before kCharge is reached.
  words[kCancelCheck] = {1};
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_TRUE(f.calls_to(kCharge).empty());
  // The cancel queue is spent, so this run gets as far as kCharge, whose answer of -1 also removes
  // the ball.
  words[kCharge] = {0xFFFFFFFF};
  EXPECT_EQ(run(kAnim0), 1u);
  // Level 1 of 2 lies halfway between the sizes 1.0 and 3.0: 1.0 + (3.0 - 1.0) * 1 / 2 = 2.0.
  f.set_u32(kLevel, 1);
  f.set_u32(kFull, 2);
  f.set_f32(kAttrs + 0x18, 1.0f);
  f.set_f32(kAttrs + 0x1C, 3.0f);
  f.set_f32(kItem + 0xE28, 2.0f);
  // The inner joint's offset is doubled and negated: 1.0 becomes -2.0 and 0.5 becomes -1.0.
  set_vec(kInner + 0x38, 1.0f, 0.5f, 0.0f);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(get(kInner + 0x2C), 2.0f);
  EXPECT_EQ(get(kItem + 0xE2C), 1.0f);
  EXPECT_EQ(get(kInner + 0x38), -2.0f);
  EXPECT_EQ(get(kInner + 0x3C), -1.0f);
  run(kPhys0);
  EXPECT_EQ(run(kColl0), 0u);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
}

TEST_F(ShadowballSmoke, LaunchByTheCharge) {
  // With the launch step stubbed, the levels, speed and scale checked below are the launch's own
  // work.
  stub_all({kLaunchStep});
  f.set_u32(kBallOwner, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  f.set_f32(kAttrs + 0x08, 1.0f);
  f.set_f32(kAttrs + 0x0C, 5.0f);
  f.set_f32(kLaunchFactor, 0.5f);
  floats[kCos] = {1.0f};
  floats[kFacingDir] = {-1.0f};
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  // The charge of 9.0 is above the full 4.0 in f3 and is held to it, so both words end at 4. The
  // speed then stops at its top value: 1.0 + (5.0 - 1.0) * 4 / 4 = 5.0.
  f.cpu().regs.fpr[2] = {9.0, 9.0};
  f.cpu().regs.fpr[3] = {4.0, 4.0};
  f.call(kLaunch);
  EXPECT_EQ(word(kLevel), 4u);
  EXPECT_EQ(word(kFull), 4u);
  EXPECT_EQ(get(kSpeed), 5.0f);
  // Speed 5.0 times launch factor 0.5 times cosine 1.0 is 2.5. The facing of -1.0 is stored at
  // 0x2C but does not flip this velocity.
  EXPECT_EQ(get(kItem + 0x40), 2.5f);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(word(kLaunched), 1u);
  EXPECT_EQ(get(kChild + 0x2C), 1.0f);
  EXPECT_EQ(f.calls_to(kLetGo).size(), 1u);
  EXPECT_EQ(f.calls_to(kLaunchStep).at(0).arg(4), kOwner);
}

TEST_F(ShadowballSmoke, LaunchStepAndCycle) {
  // A level above full is cut to it here as well, 9 to 4, and the state entered is 5, one more
  // than the level.
  f.set_u32(kLevel, 9);
  f.set_u32(kFull, 4);
  run(kLaunchStep);
  EXPECT_EQ(word(kLevel), 4u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
  // The launch step leaves the address of the cycle routine in the item, to be called from there
  // later.
  EXPECT_EQ(word(kItem + 0xD20), kCycle);
  EXPECT_EQ(get(kLaunchFactor), 1.0f);
  // The counter is a whole word that goes up by one per run, here from 0xFFFFFFFE to 0xFFFFFFFF.
  f.set_u32(kCycleWord, 0xFFFFFFFE);
  run(kCycle);
  EXPECT_EQ(word(kCycleWord), 0xFFFFFFFFu);
}

TEST_F(ShadowballSmoke, FlightWobbleAndSurfaces) {
  f.set_f32(kFlightScale, 1.5f);
  // The flight's animation step returns the countdown's answer, and sets the inner joint's scale
  // from the flight scale even on the run that ends the ball.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim8), 1u);
  EXPECT_EQ(get(kInner + 0x2C), 1.5f);
  f.set_u32(kFlightFrames, 1);
  f.set_f32(kSpeed, 2.0f);
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  f.set_u32(kAttrs + 0x20, 4);
  f.set_u32(kWobbleFrames, 4);
  // Entry 1 of a table of four-byte sound numbers. The queued kRandi answer of 1 picks it, so 7
  // must reach kTrackedSound.
  f.set_u32(0x803F7880 + 4, 7);
  words[kRandi] = {1};
  run(kPhys8);
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(f.calls_to(kTrackedSound).at(0).arg(4), 7u);
  // The wobble counter had reached the 4 held in the attributes, so it starts again from 0, while
  // the flight counter keeps rising.
  EXPECT_EQ(word(kWobbleFrames), 0u);
  EXPECT_EQ(word(kFlightFrames), 2u);
  // On the first frame of flight the wobble counts the frame and marks the joint dirty but draws
  // no random numbers.
  f.set_u32(kFlightFrames, 0);
  run(kWobble);
  EXPECT_EQ(word(kFlightFrames), 1u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
  for (const u32 coll : {kColl8, kColl9}) EXPECT_EQ(run(coll), 0u);
  // No contact is queued, so the surface check reports nothing and the ball flies on.
  EXPECT_EQ(run(kSurface, kItem + 0x378), 0u);
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim9), 1u);
  run(kPhys9);
  // Cuts the link to the inner joint. The fixture turns the port's assert into an exception, and
  // the line number it carries shows that this particular assert fired.
  f.set_u32(kChild + 0x10, 0);
  try {
    run(kWobble);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 916u);
  }
}

TEST_F(ShadowballSmoke, BurstAndVanish) {
  // The burst also holds the level to full, 12 to 7, before using it.
  f.set_u32(kLevel, 12);
  f.set_u32(kFull, 7);
  f.set_f32(kItem + 0x5F0, 2.0f);
  f.set_f32(kAttrs + 0x24, 1.5f);
  run(kBurst);
  EXPECT_EQ(word(kLevel), 7u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 17u);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(4), 0x10u);
  // The burst effect is placed at the inner joint's world position.
  EXPECT_EQ(f.calls_to(kWorldPos).at(0).arg(3), kInner);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1038u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x74u);
  // 2.0 from the item times 1.5 from the attributes gives the size the burst grows to.
  EXPECT_EQ(get(kItem + 0xE38), 3.0f);
  f.set_u32(kItem + 0x5D4, 1);
  run(kAnim17);
  // The vanish state brings the value at 0x5F0 up to the 3.0 stored by the burst.
  EXPECT_EQ(get(kItem + 0x5F0), 3.0f);
  // Starts from a nonzero velocity so that the 0.0 below shows the state's physics stopping the
  // ball.
  set_vec(kItem + 0x40, 1.0f, 1.0f, 1.0f);
  run(kPhys17);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  EXPECT_EQ(run(kColl17), 0u);
}

TEST_F(ShadowballSmoke, EndsAndEvents) {
  f.set_u32(kBallOwner, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kOwner);
  // Both owner words are cleared once the owner has been told, so nothing later in the removal can
  // follow them.
  EXPECT_EQ(word(kBallOwner), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  run(kRemove);
  EXPECT_EQ(f.calls_to(kRemoveItem).size(), 1u);
  for (const u32 event : {kDmgDealt, kClanked, kAbsorbed, kHitShield}) EXPECT_EQ(run(event), 1u);
  // Reflection turns the angle by half a circle and wraps it: 4.0 + 3.14159 = 7.14159, less
  // 6.28319 gives 0.85841.
  f.set_f32(kAngle, 4.0f);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(get(kAngle), 0.858407199382782f);
  // After a shield bounce the angle comes from the mirrored velocity. A negative one is raised by
  // a full turn, so -1.0 becomes about 5.28319.
  floats[kAtan2] = {-1.0f};
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + 0xC58);
  EXPECT_EQ(get(kAngle), f32(-1.0 + 6.283185307179586));
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace item_saxil_shadowball_charge_flight_smoke_test
}  // namespace korv::game::item_saxil_shadowball_charge_flight_smoke_test
