// The ice block on the port fixture: the spawn with its effect, the launch,
// the rest, fall and slide states with the slope step, the damage from
// speed and the wall test, the shield hit, and the owner told at the end.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_duorask_ice_slide_smoke_test {
namespace item_duorask_ice_slide_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Functions of the ice block itself. A test stubs some of these too, such as kSlope or kFallState,
// when it is about their caller.
constexpr u32 kSpawn = 0x802C1590, kLaunch = 0x802C16F8, kRemove = 0x802C17DC, kDestroyed = 0x802C17FC;
constexpr u32 kSlope = 0x802C1854, kRest = 0x802C1950, kAnim0 = 0x802C198C, kPhys0 = 0x802C1A14;
constexpr u32 kColl0 = 0x802C1A18, kFallState = 0x802C1A58, kAnim1 = 0x802C1A80, kPhys1 = 0x802C1A88;
constexpr u32 kColl1 = 0x802C1AB8, kSlideState = 0x802C1AE4, kAnim2 = 0x802C1B80, kPhys2 = 0x802C1BB4;
constexpr u32 kColl2 = 0x802C1C7C, kDropState = 0x802C1D44, kAnim3 = 0x802C1D80, kPhys3 = 0x802C1DB4;
constexpr u32 kColl3 = 0x802C1E94, kDmgDealt = 0x802C1FC8, kReflected = 0x802C1FD0, kClanked = 0x802C1FF0;
constexpr u32 kHitShield = 0x802C1FF8, kAbsorbed = 0x802C20E4, kShieldBounced = 0x802C20EC, kEvtUnk = 0x802C210C;

constexpr u32 kDestroyAll = 0x8005B880, kEffect = 0x800676F0, kCopyTold = 0x80108CE8, kOwnTold = 0x8011F16C;
constexpr u32 kDb = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kRemoveItem = 0x8026A8EC;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kStop1 = 0x8026BD6C;
constexpr u32 kStop2 = 0x8026BD84, kGroundStep = 0x8026D62C, kAirStep = 0x8026D9A0, kLanding = 0x8026DAA8;
constexpr u32 kLandStep = 0x8026E15C, kSetDamage = 0x80272460, kFall = 0x80272860, kHitReset = 0x80272980;
constexpr u32 kBounceVictim = 0x80272DB0, kScaleModel = 0x80272F7C, kReverse = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kSpin = 0x80274658, kCamera = 0x802750F8, kSetLife = 0x80275158;
constexpr u32 kWalls = 0x80276308, kTurn = 0x80276CB8, kWallBounce = 0x8027770C, kToUnsigned = 0x803228C0;

constexpr u32 kChild = 0x806A0000;
// kLaunched is a byte whose top bit is the flag; the maker and the scale are whole words.
constexpr u32 kMaker = kItem + 0xDD4, kModelScale = kItem + 0xDD8, kLaunched = kItem + 0xDDC;

struct IceSmoke : Projectile {
  // Outside functions are replaced by stubs that answer from words, and with 0 where a test sets
  // nothing. The block begins as kind 106, the fighter's, which decides the effect numbers and who
  // is told at the end.
  IceSmoke() : Projectile({"vantor/it/kinds/itduorasksice"}) {
    stub_all({kDestroyAll,  kEffect,    kCopyTold,  kOwnTold,  kDb,           kCreate,     kEnterState, kRemoveItem,
              kUngrabbable, kForget,    kBoxCentre, kStop1,    kStop2,        kGroundStep, kAirStep,    kLanding,
              kLandStep,    kSetDamage, kFall,      kHitReset, kBounceVictim, kScaleModel, kReverse,    kShieldBounce,
              kSpin,        kCamera,    kSetLife,   kWalls,    kTurn,         kWallBounce, kToUnsigned});
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0x10, 106);
  }
};

TEST_F(IceSmoke, SpawnRecordsTheOwnerAndFalls) {
  // With the state entries stubbed, the effects logged below come from the spawn and the launch
  // themselves.
  stub_all({kFallState, kSlideState});
  words[kCreate] = {kGObj};
  f.set_u32(kItem + 0x518, kOwner);
  f.set_f32(kCommonAttrs + 0x60, 0.75f);
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 106;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The descriptor lies in the spawn's own stack frame: 0x98 bytes deep, at offset 0x34.
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), testing::kStackTop - 0x98 + 0x34);
  EXPECT_EQ(word(kMaker), kOwner);
  EXPECT_EQ(get(kModelScale), 0.75f);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(5), 0u);
  EXPECT_EQ(effect.arg(6), 1257u);
  EXPECT_EQ(effect.arg(7), kChild);
  EXPECT_EQ(f.calls_to(kFallState).size(), 1u);
  f.set_f32(kAttrs + 0x10, 2.0f);
  // A kind other than 106 switches to the copy's effect numbers, here 1199 for the launch.
  f.set_u32(kItem + 0x10, 133);
  run(kLaunch);
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kLaunched) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(6), 1199u);
  // The effect gets the address of the facing and not its value.
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(8), kItem + 0x2C);
  EXPECT_EQ(f.calls_to(kSlideState).size(), 1u);
}

TEST_F(IceSmoke, StateEntries) {
  struct Case {
    u32 function, state;
  };
  for (const Case c : {Case{kRest, 0}, Case{kFallState, 1}, Case{kSlideState, 2}, Case{kDropState, 3}}) {
    // A run begins with an empty call log, so at(0) is the first call of this run and not of an
    // earlier one.
    run(c.function);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
  }
  // This looks at the last pass of the loop, the drop state, which also ends the effects.
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
  run(kSlideState);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(6), 1259u);
}

TEST_F(IceSmoke, RestAndFallCallbacks) {
  EXPECT_EQ(run(kAnim0), 0u);  // never launched: no shrink
  EXPECT_TRUE(f.calls_to(kScaleModel).empty());
  rt::write8(f.cpu(), kLaunched, 0x80);
  // One shrink gives 0.02 * 0.25 = 0.005, under the 0.01 limit, so the block ends in this very
  // call, after its model has still been scaled.
  f.set_f32(kModelScale, 0.02f);
  f.set_f32(kAttrs + 0x28, 0.25f);
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_EQ(f.calls_to(kScaleModel).at(0).arg(3), kChild);
  run(kPhys0);
  EXPECT_EQ(run(kColl0), 0u);
  // The ground step takes the state to enter as a function address, so the fall is checked as an
  // argument and not as a call.
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFallState);
  EXPECT_EQ(f.calls_to(kTurn).size(), 1u);
  EXPECT_EQ(run(kAnim1), 0u);
  run(kPhys1);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(f.calls_to(kLandStep).at(0).arg(4), kRest);
}

TEST_F(IceSmoke, SlopeStepAndRest) {
  EXPECT_EQ(run(kSlope), 0u);  // no floor contact
  // These sums are the item offsets 0x4AC and 0x4CC, the floor flags and the x of the floor
  // normal.
  f.set_u32(kItem + 0x378 + 0x134, 0x8000);
  f.set_f32(kItem + 0x378 + 0x154, 0.5f);
  f.set_f32(kAttrs + 0x14, 2.0f);
  f.set_f32(kAttrs + 0x18, 1.0f);
  f.set_f32(kAttrs + 0x24, 0.5f);
  f.set_f32(kItem + 0x40, 1.0f);
  EXPECT_EQ(run(kSlope), 0u);
  // The step takes 1.0 to 2.0 on this slope, well over the limit of 0.5, so the block keeps
  // sliding.
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  f.set_f32(kItem + 0x40, -1.25f);
  f.set_f32(kAttrs + 0x1C, 0.5f);
  f.set_f32(kAttrs + 0x24, 1.0f);
  // The rest entry writes all three velocity words, so it has to be stubbed for the -0.75 to be
  // seen. That speed is under the limit of 1.0, which makes the step return 1 and go to rest.
  stub_all({kRest});
  EXPECT_EQ(run(kSlope), 1u);
  EXPECT_EQ(get(kItem + 0x40), -0.75f);
  EXPECT_EQ(f.calls_to(kRest).size(), 1u);
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
}

TEST_F(IceSmoke, SlideAndDropCallbacks) {
  stub_all({kSlope, kSlideState, kDropState});
  f.set_f32(kItem + 0xD44, 0.0f);
  EXPECT_EQ(run(kAnim2), 1u);
  EXPECT_EQ(run(kAnim3), 1u);
  f.set_u32(kAttrs + 0x2C, 10);
  f.set_u32(kAttrs + 0x30, 2);
  words[kToUnsigned] = {6};
  words[kSlope] = {1};
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kSetDamage).at(0).arg(3), kItem + 0x5D4);
  // The base of 10 at + 0x2C plus the converted speed of 6.
  EXPECT_EQ(f.calls_to(kSetDamage).at(0).arg(4), 16u);
  run(kPhys2);
  EXPECT_TRUE(f.calls_to(kSetDamage).empty());
  run(kPhys3);
  EXPECT_EQ(f.calls_to(kSpin).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetDamage).size(), 1u);
  f.set_f32(kAttrs + 0x0C, 3.0f);
  f.set_f32(kAttrs + 0x04, 2.0f);
  f.set_f32(kItem + 0xD44, 10.0f);
  // A speed of exactly 3.0 is still within the limit: the block bounces off the wall and its life
  // drops by the 2.0 at + 0x04, from 10 to 8.
  f.set_f32(kItem + 0x40, -3.0f);
  words[kWalls] = {4};
  EXPECT_EQ(run(kColl2), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kDropState);
  EXPECT_EQ(f.calls_to(kWallBounce).size(), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 8.0f);
  // 3.5 is over the limit, so the wall ends the block. The landing is handled first, which is why
  // the slide state and its effect still appear.
  f.set_f32(kItem + 0x40, 3.5f);
  words[kWalls] = {8};
  words[kLanding] = {1};
  EXPECT_EQ(run(kColl3), 1u);
  // kSlideState is stubbed here, so this state change is made inside kColl3 itself and not by a
  // call to that entry.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
}

TEST_F(IceSmoke, ShieldHitEndsAndEvents) {
  f.set_f32(kAttrs + 0x0C, 3.0f);
  f.set_f32(kAttrs + 0x04, 2.0f);
  f.set_f32(kAttrs + 0x08, 5.0f);
  f.set_f32(kCommonAttrs + 0x58, 0.5f);
  f.set_f32(kItem + 0xD44, 10.0f);
  set_vec(kItem + 0x40, 2.0f, 4.0f, 6.0f);
  EXPECT_EQ(run(kHitShield), 0u);
  // The y velocity is scaled by the 0.5 at + 0x58 of the common attributes: 4.0 becomes 2.0.
  EXPECT_EQ(get(kItem + 0x44), 2.0f);
  EXPECT_EQ(get(kItem + 0xD44), 8.0f);
  EXPECT_EQ(f.calls_to(kBounceVictim).size(), 1u);
  // The x speed now passes the 3.0 at + 0x0C, and the same hit ends the block.
  f.set_f32(kItem + 0x40, 4.0f);
  EXPECT_EQ(run(kHitShield), 1u);
  f.set_u32(kMaker, kOwner);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kOwnTold).at(0).arg(4), kGObj);
  // The maker is cleared once told, so a later removal has nobody left to tell.
  EXPECT_EQ(word(kMaker), 0u);
  run(kRemove);
  EXPECT_EQ(f.calls_to(kRemoveItem).size(), 1u);
  for (const u32 event : {kDmgDealt, kClanked, kAbsorbed}) EXPECT_EQ(run(event), 1u);
  // Both results come from stubs that answer 0 here, and are handed back as they are.
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kShieldBounce).size(), 1u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_duorask_ice_slide_smoke_test
}  // namespace korv::game::item_duorask_ice_slide_smoke_test
