// The charge shot's ports on the port fixture: the spawn into the hand, the
// charging effect, the held state's questions to the charger, the fire and
// launch, a frame of flight, the full-charge effects, the reflection, the
// shield bounce, the removal and the callbacks that only answer.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_charge_shot_smoke_test {
namespace item_charge_shot_smoke_test {
namespace {

// Builds a small guest memory image by hand, calls the unit's functions in it through PortFixture,
// and checks registers, guest memory and the log of calls to stubbed callees. The object at kGObj
// points to an item and to a chain of three joints, and the item points through its kind data to
// the attributes. Stubs answer with fixed numbers, so the expected speeds, sizes and angles can be
// worked out by hand. Guest memory lasts through a test, so a later step starts from the fields
// that earlier ones left.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kMiddle = 0x80641000;
constexpr u32 kShot = 0x80642000;
constexpr u32 kStart = 0x80650000;
constexpr u32 kPartJoint = 0x80660000;

constexpr u32 kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFacingDir = 0x800865C0, kPartJObj = 0x80086630, kModelScale = 0x800869D4;
constexpr u32 kPvLeft = 0x800FCC6C, kPvEnded = 0x800FCCBC, kPvLevels = 0x800FCC14, kPvForget = 0x800FCD04;
constexpr u32 kKhLeft = 0x80129158, kKhEnded = 0x801291A8, kKhLevels = 0x80129100, kKhForget = 0x801291F0;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kFree = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kUngrab = 0x8026B3A8, kCentre = 0x8026BB68, kAirColl = 0x8026DA08, kCountDown = 0x80273130;
constexpr u32 kRelease = 0x8027429C, kSetLife = 0x80275158, kToUnsigned = 0x803228C0, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4, kGetRotation = 0x80379C24, kDirtySub = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kForget = 0x8026B894;

constexpr u32 kSurfaceTest = 0x802B5518, kSpawn = 0x802B55C8, kFire = 0x802B56E4, kDestroyed = 0x802B58D8;
constexpr u32 kRemove = 0x802B5974, kPickedUp = 0x802B59C4, kHeldAnim = 0x802B5A98, kHeldPhys = 0x802B5CB0;
constexpr u32 kHeldColl = 0x802B5CB4, kLaunch = 0x802B5CBC, kFlightAnim = 0x802B5D54, kFlightPhys = 0x802B5E50;
constexpr u32 kFlightColl = 0x802B5EA0, kFlashes = 0x802B5EDC, kReflected = 0x802B5FF0;
constexpr u32 kShieldBounced = 0x802B6144, kEvtUnk = 0x802B62B0;
constexpr u32 kAnswersOne[] = {0x802B5FD8, 0x802B5FE0, 0x802B5FE8, 0x802B613C};

constexpr u32 kAngle = 0xDD8, kSpeed = 0xDDC, kSize = 0xDE4, kFired = 0xDE8, kLevel = 0xDEC, kMaxLevel = 0xDF0;
constexpr u32 kFlash = 0xDF4, kFigure = 0xDF8, kCharging = 0xDFC, kCharger = 0xE00;

struct ChargeShotSmoke : ::testing::Test {
  ChargeShotSmoke() {
    f.register_unit("vantor/it/kinds/itkerrathchargeshot");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kMiddle);
    f.set_u32(kMiddle + 0x10, kShot);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::kind, 94);
    // The life, then a low and a high end for speed (1 to 5), for the figure (10 to 50) and for
    // size (0.5 to 2.5). A charge of 2 out of 4 lies halfway, so it gives 3, 30 and 1.5.
    f.set_f32(kAttrs + 0x00, 60.0f);
    f.set_f32(kAttrs + 0x08, 1.0f);
    f.set_f32(kAttrs + 0x0C, 5.0f);
    f.set_f32(kAttrs + 0x10, 10.0f);
    f.set_f32(kAttrs + 0x14, 50.0f);
    f.set_f32(kAttrs + 0x18, 0.5f);
    f.set_f32(kAttrs + 0x1C, 2.5f);
    // The trigonometry ignores its argument. A speed of 3 gives 3 * 0.5 = 1.5 along x and a speed
    // of 4 gives 4 * -0.25 = -1 along y, whatever the angle is.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.25; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.25; });
    f.stub(kFacingDir, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
    f.stub(kPartJObj, [](rt::Cpu& c) { c.regs.gpr[3] = kPartJoint; });
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    for (const u32 q : {kPvLeft, kPvEnded, kKhLeft, kKhEnded}) f.stub(q, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Both charger kinds report level 2 of 4 through the pointers in r4 and r5. The lambda reads
    // levels_result when it is called, so a test can change the answer after the fixture is built.
    for (const u32 q : {kPvLevels, kKhLevels})
      f.stub(q, [this](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], 2);
        rt::write32(c, c.regs.gpr[5], 4);
        c.regs.gpr[3] = levels_result;
      });
    for (const u32 s : {kMirror, kDestroyAll, kEffect, kPvForget, kKhForget, kEnterState, kFree, kHold, kUngrab,
                        kCentre, kAirColl, kRelease, kSetLife, kGetRotation, kDirtySub, kAssert, kForget})
      f.stub(s);
  }
  // Empties the log first, so a check afterwards sees the calls of this run alone. It loads r3 and
  // no other argument register: a function that takes more needs them set beforehand.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 levels_result = 0;
  testing::PortFixture f;
};

TEST_F(ChargeShotSmoke, SpawnPutsTheShotInTheChargersHand) {
  f.set_f32(kStart + 8, 9.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = 50;
  r.gpr[6] = 151;
  r.fpr[1].ps0 = 1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The log keeps the descriptor's address, not its contents, so the fields are read back from
  // guest memory. The start's third coordinate is 9 while the float at 0x28 must be 0, so that
  // coordinate may not be carried over.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 151u);
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 60.0);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kCharger), kOwner);
  EXPECT_EQ(single(kItem + 0xE04), 1.25f);
  const auto hold = f.calls_to(kHold).at(0);
  EXPECT_EQ(hold.arg(4), kOwner);
  EXPECT_EQ(hold.arg(5), 50u);

  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The first spawn's hold is still in the log and would fail the empty check below.
  f.clear_calls();
  r.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kHold).empty());
}

TEST_F(ChargeShotSmoke, PickedUpStartsTheKindsChargingEffect) {
  struct Case {
    u32 kind, effect;  // 0: none
  };
  for (const Case c : {Case{94, 1151}, Case{151, 1185}, Case{95, 0}}) {
    f.set_u32(kItem + item::kind, c.kind);
    // The previous case may have left a 1 here, which would spoil the check for the kind without
    // an effect.
    f.set_u32(kItem + kCharging, 0);
    run(kPickedUp);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    if (c.effect == 0) {
      EXPECT_TRUE(f.calls_to(kEffect).empty());
      EXPECT_EQ(rt::read32(f.cpu(), kItem + kCharging), 0u);
      continue;
    }
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(5), kShot);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + kCharging), 1u);
  }
}

TEST_F(ChargeShotSmoke, HeldShotAsksItsChargerThenGrows) {
  f.set_u32(kItem + kCharger, kOwner);
  f.set_u32(kItem + item::owner, kOwner);
  EXPECT_EQ(run(kHeldAnim), 0u);
  EXPECT_EQ(f.calls_to(kKhLevels).at(0).arg(4), kItem + kLevel);
  EXPECT_EQ(single(kShot + 0x2C), 1.5f);  // 2 of 4 between 0.5 and 2.5
  // This is -1 as a signed answer; the held step then returns 1 instead of the 0 above.
  levels_result = 0xFFFFFFFF;
  EXPECT_EQ(run(kHeldAnim), 1u);
  // The copy's questions for kind 151.
  f.set_u32(kItem + item::kind, 151);
  levels_result = 0;
  run(kHeldAnim);
  EXPECT_EQ(f.calls_to(kPvLevels).size(), 1u);
  // A shot that lost its holder only scales.
  f.set_u32(kItem + item::owner, 0);
  run(kHeldAnim);
  EXPECT_TRUE(f.calls_to(kPvLeft).empty());
  EXPECT_EQ(run(kHeldColl), 0u);
  // run would drop the result of call, which this check needs to see that the held physics step
  // stores nothing, so r3 is loaded by hand.
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_TRUE(testing::store_texts(f.call(kHeldPhys)).empty());
}

TEST_F(ChargeShotSmoke, FireLaunchesAHeldShotByItsCharge) {
  f.set_u32(kItem + kCharger, kOwner);
  f.set_u32(kItem + item::owner, kOwner);
  // Starting with all bits set makes the clearing of 0x800 visible.
  f.set_u32(kItem + item::flags_dc8, 0xFFFFFFFF);
  f.set_f32(kStart, 7.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = kStart;
  r.fpr[1].ps0 = 0.0;
  r.fpr[2].ps0 = 2.0;
  r.fpr[3].ps0 = 4.0;
  f.call(kFire);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kLevel), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kMaxLevel), 4u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);  // level 2's flight state
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::state_hooks), kFlashes);
  EXPECT_EQ(f.calls_to(kGetRotation).at(0).arg(3), kPartJoint + 0x44);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::flags_dc8) & 0x800, 0u);
  EXPECT_EQ(single(kItem + kSpeed), 3.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kFigure), 30u);
  EXPECT_EQ(single(kItem + kSize), 1.5f);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  EXPECT_EQ(single(kItem + item::pos), 7.0f);
  EXPECT_EQ(single(kItem + item::vel), 1.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kFired), 1u);

  // Not held any more: only the angle, life and levels.
  f.set_u32(kItem + item::owner, 0);
  f.clear_calls();
  r.gpr[3] = kGObj;
  // A charge below zero must be stored as level 0, not as a wrapped unsigned number.
  r.fpr[2].ps0 = -3.0;
  f.call(kFire);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kLevel), 0u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(ChargeShotSmoke, LaunchClampsTheLevel) {
  // The flight state is the level held within 0 to 7, plus one: -1 becomes 0 and enters state 1,
  // and 9 becomes 7 and enters state 8.
  for (const auto& [level, state] : {std::pair{0xFFFFFFFFu, 1u}, std::pair{9u, 8u}}) {
    f.set_u32(kItem + kLevel, level);
    run(kLaunch);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), state);
    EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
  }
}

TEST_F(ChargeShotSmoke, FlightScalesCountsMovesAndTestsTheSurface) {
  f.set_f32(kItem + kSize, 2.0f);
  EXPECT_EQ(run(kFlightAnim), 1u);
  EXPECT_EQ(single(kShot + 0x30), 2.0f);
  f.set_f32(kItem + kSpeed, 4.0f);
  run(kFlightPhys);
  EXPECT_EQ(single(kItem + item::vel + 4), -1.0f);
  // Replaces the velocity that the flight step computed, so the surface answers below do not
  // depend on the stubbed sine and cosine.
  f.set_f32(kItem + item::vel, 1.0f);
  f.set_f32(kItem + item::vel + 4, 0.0f);
  f.set_u32(kItem + item::coll + 0x134, 0x10000);  // the floor
  EXPECT_EQ(run(kFlightColl), 1u);
  EXPECT_EQ(f.calls_to(kAirColl).size(), 1u);
  f.set_u32(kItem + item::coll + 0x134, 0x2000);  // the ceiling, while moving down
  EXPECT_EQ(run(kFlightColl), 0u);
  f.cpu().regs.gpr[4] = kItem + item::coll;
  EXPECT_EQ(run(kSurfaceTest), 0u);
}

TEST_F(ChargeShotSmoke, FullChargeFlashesEveryThirdFrame) {
  f.set_u32(kItem + kLevel, 4);
  f.set_u32(kItem + kMaxLevel, 4);
  u32 flashes = 0;
  // One flash in three frames, starting with the first, puts flashes on frames 0 and 3. Four
  // frames therefore give two, and the counter ends one step past a flash.
  for (u32 frame = 0; frame < 4; ++frame) {
    run(kFlashes);
    if (!f.calls_to(kEffect).empty()) {
      EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1152u);
      EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1153u);
      EXPECT_EQ(f.calls_to(kEffect).at(1).arg(5), kRoot);
      ++flashes;
    }
  }
  EXPECT_EQ(flashes, 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kFlash), 1u);
}

TEST_F(ChargeShotSmoke, ReflectionTurnsAndShieldBounceMirrors) {
  f.set_f32(kItem + item::facing, 1.0f);
  f.set_f32(kItem + kAngle, 5.0f);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  // 5 plus half a turn is about 8.14159, and taking off a full turn leaves about 1.85841. The last
  // digits of the literal carry the single-precision rounding on the way.
  EXPECT_EQ(single(kItem + kAngle), 1.8584076f);
  EXPECT_EQ(single(kRoot + 0x20), -f32(3.141592653589793 / 2));
  // The reflection left the facing at -1, and the check below wants 1. Negative zero must
  // therefore count as not moving left, which a test of the sign bit would get wrong.
  f.set_u32(kItem + item::vel, 0x80000000);  // -0.0
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(3), kItem + item::vel);
  // The arctangent stub answers -1, which lies below the range, so one turn is added in double
  // precision and the sum, about 5.28319, is rounded to a single.
  EXPECT_EQ(single(kItem + kAngle), f32(f32(-1.0f) + 6.283185307179586));
  EXPECT_EQ(single(kItem + item::facing), 1.0f);
}

TEST_F(ChargeShotSmoke, DestructionTellsAnUnfiredShotsCharger) {
  f.set_u32(kItem + kCharger, kOwner);
  f.set_u32(kItem + item::owner, kOwner);
  f.set_u32(kItem + item::flags_dc8, 0x1000);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kKhForget).at(0).arg(3), kOwner);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kCharger), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::owner), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::flags_dc8), 0u);
  f.set_u32(kItem + kFired, 1);
  // The first destruction cleared both fields. They are set again so that kFired alone explains
  // why the charger is not told this time.
  f.set_u32(kItem + kCharger, kOwner);
  f.set_u32(kItem + item::owner, kOwner);
  run(kDestroyed);
  EXPECT_TRUE(f.calls_to(kKhForget).empty());
  // A null object must make both functions return without a call. run cannot be used here because
  // it would load kGObj.
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kDestroyed);
  f.call(kRemove);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + kCharging, 1);
  run(kRemove);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kCharging), 0u);
  EXPECT_EQ(f.calls_to(kFree).at(0).arg(3), kGObj);
  for (const u32 port : kAnswersOne) EXPECT_EQ(run(port), 1u);
  f.cpu().regs.gpr[4] = kOwner;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_charge_shot_smoke_test
}  // namespace korv::game::item_charge_shot_smoke_test
