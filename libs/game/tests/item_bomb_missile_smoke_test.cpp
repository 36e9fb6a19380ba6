// The laid bomb and the fired missile on the port fixture: the bomb's set-up,
// fuse, turning, knocked speed limit, explosion and its one self-hit test;
// the missile's two variants, its tick, homing steer, straight speed-up, the
// two-missile limit, reflection, shield bounce and explosions.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_bomb_missile_smoke_test {
namespace item_bomb_missile_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kMade;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of routines that both items call. The fixture stubs them, so a test sees the
// call and its registers while the routine's own work is left undone. That explains some expected
// values below, such as a velocity that stays unturned after a call to kRotate.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kFall = 0x80272860, kMarkDirty = 0x803732E8, kSetLife = 0x80275158, kHide = 0x8026BB44;
constexpr u32 kNoHits = 0x8026BD24, kBlastLife = 0x8027518C, kStop = 0x80273454, kBlast = 0x80272B40;
constexpr u32 kBlast2 = 0x80272A60, kCountDown = 0x802751D8, kNormalizeXY = 0x8000D3B0;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;

namespace bomb {
constexpr u32 kLay = 0x802B4AC8, kSetup = 0x802B4BA0, kRest = 0x802B4C10, kAnim0 = 0x802B4C38;
constexpr u32 kPhys0 = 0x802B4CC4, kColl0 = 0x802B4CC8, kFallState = 0x802B4CF4, kAnim1 = 0x802B4D1C;
constexpr u32 kPhys1 = 0x802B4F1C, kColl1 = 0x802B4F4C, kEnteredAir = 0x802B4F78, kAnim2 = 0x802B4FA0;
constexpr u32 kPhys2 = 0x802B51A0, kColl2 = 0x802B5284, kHits[] = {0x802B52B8, 0x802B52EC, 0x802B5320};
constexpr u32 kBounced = 0x802B5354, kReflected = 0x802B5374, kExplode = 0x802B53CC, kAnim3 = 0x802B5458;
constexpr u32 kSelfHit = 0x802B5478, kEvtUnk = 0x802B54E4;
// The addresses above are the bomb's own routines, which the tests run. From here to the end of
// the namespace they are helpers, and a new one needs an entry in stub_all as well.
constexpr u32 kFastAnim = 0x8000BA0C, kTouches = 0x80128A1C, kBlastFighter = 0x80128944;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E248, kBothStep = 0x8026E8C4, kTurn = 0x80272980;
}  // namespace bomb

namespace missile {
constexpr u32 kFire = 0x802B62D0, kTick = 0x802B63F8, kSteer = 0x802B64FC, kHoming = 0x802B66A8;
constexpr u32 kAnim0 = 0x802B6774, kPhys0 = 0x802B67E4, kColl0 = 0x802B6A34, kStraight = 0x802B6A60;
constexpr u32 kAnim1 = 0x802B6B1C, kPhys1 = 0x802B6B8C, kColl1 = 0x802B6BFC;
constexpr u32 kHits[] = {0x802B6C28, 0x802B6C7C, 0x802B6CD0};
constexpr u32 kBounced = 0x802B6D24, kReflected = 0x802B6E4C, kBlastHoming = 0x802B701C, kAnim3 = 0x802B7080;
constexpr u32 kBlastStraight = 0x802B70A0, kEvtUnk = 0x802B7104;
constexpr u32 kFired = 0x8012A068, kTarget = 0x8026B634, kTargetItem = 0x8026C258, kCentre = 0x8026BB88;
constexpr u32 kStage = 0x8026E71C, kSub = 0x8000D4C4, kAngleXY = 0x8000D790, kRotate = 0x8000DB00;
constexpr u32 kAtan2 = 0x80022C30, kToUnsigned = 0x803228C0;
}  // namespace missile

constexpr u32 kChild = 0x806B0000, kGrandchild = 0x806C0000;

// Within one test the item's memory carries on from one run to the next, and several steps rely on
// what the step before left there. The recorded calls do not carry on, since run starts with an
// empty record.
struct BombMissileSmoke : Projectile {
  BombMissileSmoke() : Projectile({"vantor/it/kinds/itkerrathbomb", "vantor/it/kinds/itkerrathmissile"}) {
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
              kHide,
              kNoHits,
              kBlastLife,
              kStop,
              kBlast,
              kBlast2,
              kCountDown,
              kNormalizeXY,
              kDestroyEffects,
              kEffect,
              bomb::kFastAnim,
              bomb::kTouches,
              bomb::kBlastFighter,
              bomb::kGroundStep,
              bomb::kAirStep,
              bomb::kBothStep,
              bomb::kTurn,
              missile::kFired,
              missile::kTarget,
              missile::kTargetItem,
              missile::kCentre,
              missile::kStage,
              missile::kSub,
              missile::kAngleXY,
              missile::kRotate,
              missile::kAtan2,
              missile::kToUnsigned});
    // The pointer at +0x10 leads from root to child to grandchild. The missile's launch follows it
    // two steps down to place its effect, and its flight turns the child.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandchild);
  }
  // arg counts by register, so arg(3) is r3, the first argument, and arg(4) is the state number.
  // With no state entry on record, at throws and the test fails instead of reading a false state.
  u32 state_entered() { return f.calls_to(kEnterState).at(0).arg(4); }
};

TEST_F(BombMissileSmoke, BombIsLaidAndBurnsItsFuse) {
  f.set_f32(kAttrs, 90.0f);
  f.set_f32(kAttrs + 4, 10.0f);
  f.set_f32(kAttrs + 8, 2.0f);
  f.set_f32(kCommonAttrs + 0x18, 1.5f);
  f.set_u32(kItem + 0x518, kOwner);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  f.call(bomb::kLay);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(get(kItem + 0x44), 1.5f);
  EXPECT_EQ(word(kItem + 0xDD8), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  EXPECT_EQ(state_entered(), 1u);
  // A fuse of 10 sits exactly on the limit at kAttrs + 4, so this call must already hand the rate
  // 2.0 from kAttrs + 8 to kFastAnim. It also burns one frame, from 10 to 9.
  f.set_f32(kItem + 0xD44, 10.0f);
  EXPECT_EQ(run(bomb::kAnim0), 0u);
  EXPECT_EQ(f.calls_to(bomb::kFastAnim).at(0).farg(1), 2.0);
  EXPECT_EQ(get(kItem + 0xD44), 9.0f);
  // Moving at 1.0 while facing -1.0 is a mismatch, so kTurn must be asked once. Its stub leaves
  // the facing alone, yet kAnim2 must not ask again below, because a speed of zero gives no
  // direction to turn to.
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  EXPECT_EQ(run(bomb::kAnim1), 0u);
  EXPECT_EQ(get(kRoot + 0x20), 3.1415927410125732f);
  EXPECT_EQ(f.calls_to(bomb::kTurn).size(), 1u);
  f.set_f32(kItem + 0x40, 0.0f);
  run(bomb::kAnim2);
  EXPECT_TRUE(f.calls_to(bomb::kTurn).empty());
  f.set_f32(kItem + 0xD44, 0.0f);
  run(bomb::kAnim0);
  EXPECT_EQ(state_entered(), 3u);
  EXPECT_EQ(word(kItem + 0xD20), bomb::kSelfHit);
  EXPECT_EQ(word(kItem + 0xDD4), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
}

TEST_F(BombMissileSmoke, BombStatesCollisionsAndSlots) {
  run(bomb::kRest);
  EXPECT_EQ(state_entered(), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x11u);
  run(bomb::kFallState);
  EXPECT_EQ(state_entered(), 1u);
  run(bomb::kEnteredAir);
  EXPECT_EQ(state_entered(), 2u);
  // The collision steps are handed the state entry to use as a callback: kFallState when the
  // ground may give way, kRest when the bomb may land. kBothStep gets kFallState one register
  // later, in r5.
  EXPECT_EQ(run(bomb::kColl0), 0u);
  EXPECT_EQ(f.calls_to(bomb::kGroundStep).at(0).arg(4), bomb::kFallState);
  run(bomb::kColl1);
  EXPECT_EQ(f.calls_to(bomb::kAirStep).at(0).arg(4), bomb::kRest);
  run(bomb::kColl2);
  EXPECT_EQ(f.calls_to(bomb::kBothStep).at(0).arg(5), bomb::kFallState);
  run(bomb::kPhys0);
  run(bomb::kPhys1);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // The knocked velocity (3, 4) has length 5, over the limit of 1.0. Normalising would bring y to
  // 0.8, but kNormalizeXY is stubbed, so y is still 4.0 and a limit of 1.0 does not change it.
  f.set_f32(kAttrs + 0xC, 1.0f);
  set_vec(kItem + 0x7C, 3.0f, 4.0f, 7.0f);
  run(bomb::kPhys2);
  EXPECT_EQ(f.calls_to(kNormalizeXY).at(0).arg(3), kItem + 0x7C);
  EXPECT_EQ(get(kItem + 0x80), 4.0f);  // the stand-in normalises nothing
  for (const u32 hit : bomb::kHits) {
    f.set_u32(kItem + 0x24, 0);
    EXPECT_EQ(run(hit), 0u);
    EXPECT_EQ(state_entered(), 3u);
    // In state 3 the bomb is exploding already, and a further state entry would start the
    // explosion again.
    f.set_u32(kItem + 0x24, 3);
    run(hit);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
  EXPECT_EQ(run(bomb::kBounced), 0u);
  f.set_f32(kItem + 0xC70, 2.0f);
  f.set_f32(kItem + 0x44, -1.0f);
  f.set_u32(kItem + 0xDD8, kOwner);
  EXPECT_EQ(run(bomb::kReflected), 0u);
  EXPECT_EQ(get(kItem + 0x44), 2.0f);
  EXPECT_EQ(word(kItem + 0xDD8), 0u);
  words[kCountDown] = {1};
  EXPECT_EQ(run(bomb::kAnim3), 1u);
  // The first run finds 1 at 0xDD4, tests the fighter at 0xDD8 and, as kTouches answers 1, blasts
  // it. That run uses up the flag, so the second must not even ask kTouches.
  f.set_u32(kItem + 0xDD8, kOwner);
  f.set_u32(kItem + 0xDD4, 1);
  words[bomb::kTouches] = {1};
  run(bomb::kSelfHit);
  EXPECT_EQ(f.calls_to(bomb::kTouches).at(0).arg(4), kItem + 0x5D4);
  EXPECT_EQ(f.calls_to(bomb::kBlastFighter).at(0).arg(3), kOwner);
  run(bomb::kSelfHit);
  EXPECT_TRUE(f.calls_to(bomb::kTouches).empty());
  run(bomb::kEvtUnk, kMade);
  EXPECT_EQ(word(kItem + 0xDD8), 0u);
  run(bomb::kExplode);
  run(bomb::kSetup);
}

TEST_F(BombMissileSmoke, MissileVariantsStartAndTick) {
  f.set_f32(kAttrs + 0x04, 50.0f);  // homing life
  f.set_f32(kAttrs + 0x08, 20.0f);
  f.set_f32(kAttrs + 0x0C, 3.0f);
  f.set_f32(kAttrs + 0x24, 70.0f);  // straight life
  f.set_f32(kAttrs + 0x28, 10.0f);
  f.set_f32(kAttrs + 0x2C, 5.0f);
  f.set_u32(kItem + 0x518, kOwner);
  words[kCreate] = {kGObj, kGObj};
  // The answers are taken in order, one per launch, and the first missile keeps its 7 at 0xDD8. r5
  // picks the variant: 0 starts homing at 3.0 from kAttrs + 0x0C, 2 starts straight at 5.0 from
  // kAttrs + 0x2C.
  words[missile::kFired] = {7, 8};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 0;
  f.call(missile::kFire);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(word(kItem + 0xDD8), 7u);
  EXPECT_EQ(get(kItem + 0x40), 3.0f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1157u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), kGrandchild);
  // f.call adds to the record, unlike run, so without this at(0) would still find the homing
  // missile's effect 1157 below.
  f.clear_calls();
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 2;
  f.call(missile::kFire);
  EXPECT_EQ(get(kItem + 0x40), 5.0f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1156u);
  EXPECT_EQ(state_entered(), 1u);
  f.set_f32(kItem + 0xD44, 30.0f);
  run(missile::kTick);
  EXPECT_EQ(word(kItem + 0xDAC), 0u);
  EXPECT_EQ(f.calls_to(kDestroyEffects).size(), 0u);  // the straight one keeps its effect
  EXPECT_EQ(word(kItem + 0xDB0), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 29.0f);
  f.set_f32(kItem + 0xD44, 0.0f);
  run(missile::kTick);
  EXPECT_EQ(state_entered(), 3u);
  // The third missile of its fighter makes this one explode.
  f.set_u32(kItem + 0x24, 1);
  // This missile kept 7 at its launch and kFired now answers 9, so two more have been fired since
  // and this is the oldest of three. The life of 5.0 rules out running out of time as the cause.
  f.set_u32(kItem + 0xDE0, kOwner);
  f.set_u32(kItem + 0xDD8, 7);
  f.set_f32(kItem + 0xD44, 5.0f);
  words[missile::kFired] = {9};
  EXPECT_EQ(run(missile::kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kBlast2).size(), 1u);
  // This is the mark that kReflected sets in the next test. A reflected missile is outside its
  // fighter's limit, so kFired must not be asked although an answer is waiting.
  f.set_u32(kItem + 0xDB8, 1);
  words[missile::kFired] = {9};
  run(missile::kAnim0);
  EXPECT_TRUE(f.calls_to(missile::kFired).empty());
  run(missile::kHoming);
  run(missile::kStraight);
}

TEST_F(BombMissileSmoke, MissileFlightAndSlots) {
  f.set_f32(kAttrs + 0x0C, 3.0f);
  f.set_f32(kAttrs + 0x18, 0.25f);  // turn step
  f.set_f32(kAttrs + 0x1C, 1.0f);   // max angle
  f.set_u32(kItem + 0xDAC, 1);
  f.set_f32(kItem + 0xDDC, 0.5f);
  words[missile::kTarget] = {kMade};
  run(missile::kSteer);  // the target point stays 0, 0: no turn
  EXPECT_TRUE(f.calls_to(missile::kAngleXY).empty());
  f.set_f32(0x804DD068, 0.0f);
  // The angle 0.5 at 0xDDC goes to kRotate with its sign changed and to the child joint as it is.
  // As kRotate is stubbed, the speed of 3.0 stays along x.
  run(missile::kPhys0);
  EXPECT_EQ(f.calls_to(missile::kRotate).at(0).farg(1), -0.5);
  EXPECT_EQ(get(kItem + 0x40), 3.0f);
  EXPECT_EQ(get(kChild + 0x1C), 0.5f);
  f.set_u32(kItem + 0xDAC, 0);
  f.set_f32(kAttrs + 0x10, 0.5f);
  f.set_f32(kItem + 0x40, 4.0f);
  run(missile::kPhys0);
  EXPECT_EQ(get(kItem + 0x40), 2.0f);
  // The flight goes on from the 2.0 just left at 0x40: adding 1.0 would give 3.0, which is over
  // the greatest speed at kAttrs + 0x34, so it ends at 2.5.
  f.set_u32(kItem + 0xDB0, 1);
  f.set_f32(kAttrs + 0x30, 1.0f);
  f.set_f32(kAttrs + 0x34, 2.5f);
  run(missile::kPhys1);
  EXPECT_EQ(get(kItem + 0x40), 2.5f);
  EXPECT_EQ(run(missile::kColl0), 0u);
  EXPECT_EQ(f.calls_to(missile::kStage).at(0).arg(4), missile::kBlastHoming);
  run(missile::kColl1);
  EXPECT_EQ(f.calls_to(missile::kStage).at(0).arg(4), missile::kBlastStraight);
  for (const u32 hit : missile::kHits) {
    f.set_u32(kItem + 0x24, 0);
    EXPECT_EQ(run(hit), 0u);
    EXPECT_EQ(state_entered(), 2u);
  }
  EXPECT_EQ(run(missile::kBounced), 0u);  // homing: nothing
  EXPECT_TRUE(f.calls_to(kBounce).empty());
  // A 1 here makes this the straight missile, which does bounce. The word stays set for the
  // reflection below, whose new effect is therefore 1156 and not the homing missile's 1157.
  f.set_u32(kItem + 0xDD4, 1);
  EXPECT_EQ(run(missile::kBounced), 0u);
  EXPECT_EQ(f.calls_to(kBounce).size(), 1u);
  f.set_f32(kItem + 0x44, -1.0f);
  f.set_f32(kItem + 0xC70, 1.0f);
  EXPECT_EQ(run(missile::kReflected), 0u);
  EXPECT_EQ(word(kItem + 0xDB8), 1u);
  EXPECT_EQ(get(kItem + 0x44), 1.0f);
  EXPECT_EQ(get(kRoot + 0x20), 1.5707963705062866f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1156u);
  words[kCountDown] = {1};
  EXPECT_EQ(run(missile::kAnim3), 1u);
  f.set_u32(kItem + 0xDE0, kOwner);
  run(missile::kEvtUnk, kMade);
  EXPECT_EQ(word(kItem + 0xDE0), kOwner);
  run(missile::kEvtUnk, kOwner);
  EXPECT_EQ(word(kItem + 0xDE0), 0u);
  run(missile::kBlastHoming);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

}  // namespace
}  // namespace item_bomb_missile_smoke_test
}  // namespace korv::game::item_bomb_missile_smoke_test
