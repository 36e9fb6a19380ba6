// The tubbin's unit on the port fixture: its creation with the food, the
// start delay, the walk's root motion, turn and blast-zone watch, carrying
// the food, the flight from the camera point, and a hit's defeat or stun.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_tubbin_walker_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses for the object graph. They lie far enough apart that the field offsets used here
// never run from one object into the next.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kRoot = 0x80630000, kChild = 0x80634000, kJoints = 0x80631000, kMotion = 0x80632000;
constexpr u32 kHitPoints = 0x80622000, kCommon = 0x80623000, kFood = 0x80640000, kAObj = 0x80650000;
// Entry points of the tubbin's own routines. Some tests also stub one of these, to look at its
// caller alone.
constexpr u32 kCreate = 0x802D8618, kSpawned = 0x802D8688, kEnterWait = 0x802D8894, kWaitPhys = 0x802D88D4,
              kEnterWalk = 0x802D8918, kWalkAnim = 0x802D8984, kWalkPhys = 0x802D8A54, kWalkColl = 0x802D8CC8,
              kFlungPhys = 0x802D8DBC, kStunPhys = 0x802D8E54, kStunColl = 0x802D8EA4, kDamaged = 0x802D8EC8,
              kEnterFlee = 0x802D9168, kFleeAnim = 0x802D9274, kFleePhys = 0x802D9384, kFleeColl = 0x802D95F4,
              kCarry = 0x802D96B0, kWatch = 0x802D9714, kClearMotion = 0x802D98AC, kRootMotion = 0x802D98C4;
// Routines outside the unit, which the tests replace with stubs and then examine through the
// recorded calls.
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80, kCamPoint = 0x80224BF8,
              kStateChange = 0x80268E5C, kStageStep = 0x8026DA70, kGravity = 0x80272860, kAnimRunning = 0x80272C6C,
              kSpin = 0x80274A64, kAirborne = 0x802762BC, kWall = 0x80276308, kEnemyCreate = 0x8027B5B0,
              kEnemyStart = 0x8027B730, kKnockBack = 0x8027B798, kGiveBack = 0x8027CE44, kFoodRelease = 0x8028F8E4,
              kFoodStop = 0x8028F968, kFoodRemove = 0x8028F9B8, kFoodPlace = 0x8028F9D8, kFoodCreate = 0x8028FAF4,
              kFoodRest = 0x8028FC5C, kFoodHeld = 0x8028FD7C, kSetFlags = 0x8036401C, kSetRate = 0x8036530C,
              kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct TubbinSmoke : ::testing::Test {
  TubbinSmoke() {
    f.register_unit("vantor/it/kinds/ittubbin");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x7C, kAObj);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 4, kMotion);
    // The first attribute word points to the hit points; the speeds of classes 0, 1 and 2 follow
    // it as 1.0, 2.0 and 3.0. The flight test overwrites this pointer for a moment.
    f.set_u32(kAttrs + 0x00, kHitPoints);
    f.set_u32(kHitPoints, 10);
    f.set_f32(kAttrs + 0x04, 1.0f);
    f.set_f32(kAttrs + 0x08, 2.0f);
    f.set_f32(kAttrs + 0x0C, 3.0f);
    f.set_f32(kAttrs + 0x14, 4.0f);
    // The stun's fall takes this 0.25 from the vertical speed in a frame, and the 5.0 after it is
    // the limit handed to the gravity call.
    f.set_f32(kCommon + 0x10, 0.25f);
    f.set_f32(kCommon + 0x14, 5.0f);
    f.set_f32(kItem + 0x2C, 1.0f);
    // These stubs only record their calls. Routines whose result steers the code get a stub with a
    // body in the test that needs them.
    for (const u32 t : {kCamPoint, kStateChange, kGravity, kSpin, kAirborne, kEnemyStart, kGiveBack, kFoodRelease,
                        kFoodStop, kFoodRemove, kFoodPlace, kFoodRest, kFoodHeld, kSetFlags, kSetRate, kDirty})
      f.stub(t);
  }
  // The object goes into r3 before every call because r3 also carries results, so an earlier call
  // or stub may have overwritten it.
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(TubbinSmoke, CreationStoresTheGroupWordsAndTheSpawnPicksTheFoodUp) {
  plant_bl_calls(f, kCreate, {kEnemyCreate, kEnterWait});
  plant_bl_calls(f, kEnterWait, {kStateChange});
  // Creation writes its group words through the object it gets back, so the stub has to return one
  // that is already linked to the item.
  f.stub(kEnemyCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGobj; });
  // Only the low byte of this word is kept: 0x102 is stored as 0x02.
  f.cpu().regs.gpr[3] = 0x102;
  f.cpu().regs.gpr[4] = 0x80660000;
  f.cpu().regs.gpr[5] = 2;
  f.cpu().regs.gpr[6] = 50;
  f.call(kCreate);
  const testing::StubCall made = f.calls_to(kEnemyCreate)[0];
  EXPECT_EQ(made.arg(3), 210u);
  EXPECT_EQ(made.arg(4), 0x80660000u);
  EXPECT_EQ(made.arg(7), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF4), 0x02u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF5), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 50u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 0u);

  // The spawn is run as a separate call on the same object, after creation has stored the class
  // and the delay.
  plant_bl_calls(f, kSpawned,
              {kEnemyStart, kFoodCreate, kFoodStop, kFoodPlace, kFoodHeld, kAirborne, kDirty, kDirty, kEnterWait});
  f.stub(kFoodCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kFood; });
  f.set_f32(kItem + 0x4C, 0.0f);
  // The mark is set beforehand so that the expected zero proves the spawn clears it.
  f.set_u8(kItem + 0xDCC, 0x10);
  // Earlier records are dropped so that index 0 below means a call of the spawn.
  f.clear_calls();
  run(kSpawned);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), kFood);
  EXPECT_EQ(f.calls_to(kFoodPlace)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kFoodHeld)[0].arg(3), kFood);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x54), 2.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x2C), -1.0f);
  // The facing of -1 goes with a model rotation of pi, compared by its exact bits.
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), 0x40490FDBu);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x30), 1.0f);
}

TEST_F(TubbinSmoke, StartDelayThenTheWalkWithItsRootMotion) {
  plant_bl_calls(f, kWaitPhys, {kEnterWalk});
  plant_bl_calls(f, kEnterWalk, {kClearMotion, kStateChange, kRootMotion});
  plant_bl_calls(f, kRootMotion, {kDirty});
  // A delay of 1 takes two frames: the first run counts it down to 0 and stays in the wait, and
  // the second finds 0 and enters the walk.
  f.set_u32(kItem + 0xDF8, 1);
  run(kWaitPhys);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 0u);
  EXPECT_TRUE(f.calls_to(kStateChange).empty());
  // A stale saved value. Were it not cleared on entry, the first step would be 3 - 9 = -6 instead
  // of 3.
  f.set_f32(kItem + 0xE18, 9.0f);
  f.set_f32(kMotion + 0x38, 1.0f);
  f.set_f32(kMotion + 0x3C, 2.0f);
  f.set_f32(kMotion + 0x40, 3.0f);
  run(kWaitPhys);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), 3.0f);  // the saved motion was cleared first
  // The axes cross over: the joint's z becomes the speed along x at 0x40, its y stays vertical,
  // and its x becomes the speed along z at 0x48.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 2.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x48), 1.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE18), 3.0f);
  // The joint's own translation is zeroed once it has become speed, otherwise the model would be
  // moved twice; the joint is then marked dirty.
  EXPECT_EQ(rt::read32(f.cpu(), kMotion + 0x38), 0u);
  EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kMotion);
}

TEST_F(TubbinSmoke, WalkPhysicsTurnsAndTheCollisionTurnsAtAWall) {
  plant_bl_calls(f, kWalkPhys, {kWatch, kDirty, kDirty});
  plant_bl_calls(f, kWatch, {kLeft});
  // With the left edge at 100, x = 0 counts as outside, so the watch ends after this one edge
  // call.
  f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  f.set_u8(kItem + 0xDF5, 1);
  // A counter above zero means a turn is under way. One frame adds one step of 0.15707964 to the
  // rotation and lowers the counter from 2 to 1.
  f.set_u32(kItem + 0xDF8, 2);
  run(kWalkPhys);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), 2.0f);
  EXPECT_EQ(f32_of(f.cpu(), kRoot + 0x20), 0.15707964f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 1u);

  plant_bl_calls(f, kWalkColl, {kStageStep, kWall, kStateChange, kRootMotion});
  f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kWall, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The real root-motion step would overwrite the speed at 0x40 that is checked below.
  f.stub(kRootMotion);
  f.set_u32(kItem + 0xDF8, 0);
  run(kWalkColl);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x2C), -1.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), -2.0f);
  // Twenty steps of 0.15707964 add up to the half turn that matches the reversed facing.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 20u);
  EXPECT_TRUE(f.calls_to(kStateChange).empty());
  run(kWalkColl);  // turning: no wall test, the result 1 restarts the walk
  EXPECT_EQ(f.calls_to(kWall).size(), 1u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 0u);
}

// Two runs share the flag at 0xDF6: the first sets it at x = 0, and only then does the second test
// for leaving. The right limit is 100 + 20 = 120, so 120.5 is outside.
TEST_F(TubbinSmoke, BlastZoneWatchMarksTheInsideThenDestroysTheFoodOutside) {
  plant_bl_calls(f, kWatch, {kRight, kLeft, kTop, kBottom, kFoodRemove, kLeft, kRight});
  // The init capture copies the number into each stub, which has to outlive the loop variable.
  for (const auto& [edge, value] : {std::pair{kRight, 100.0}, {kLeft, -100.0}, {kTop, 80.0}, {kBottom, -80.0}})
    f.stub(edge, [v = value](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  f.set_f32(kItem + 0x4C, 0.0f);
  run(kWatch);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF6), 1u);
  f.set_u32(kItem + 0xE28, kFood);
  f.set_f32(kItem + 0x4C, 120.5f);
  run(kWatch);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x10u);
  EXPECT_EQ(f.calls_to(kFoodRemove)[0].arg(3), kFood);
  // The word is cleared along with the removal, so a later frame cannot remove the same food
  // again.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), 0u);
}

TEST_F(TubbinSmoke, CarryPlacesTheFoodAtTheFacingsDepth) {
  // The planted instruction names the stack slot for the position, and the same 0x14 is expected
  // in the fourth argument register below.
  constexpr u32 kAddiR4 = 0x38810014;  // addi r4, r1, 0x14
  f.set_u32(kCarry, kAddiR4);
  // The calls are planted one word further on, so that they do not overwrite the instruction at
  // the entry.
  plant_bl_calls(f, kCarry + 4, {kFoodPlace});
  // No food is held yet, so nothing may be placed.
  run(kCarry);
  EXPECT_TRUE(f.calls_to(kFoodPlace).empty());
  f.set_u32(kItem + 0xE28, kFood);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0x4C, 7.0f);
  run(kCarry);
  const testing::StubCall place = f.calls_to(kFoodPlace)[0];
  EXPECT_EQ(place.arg(3), kFood);
  EXPECT_EQ(place.arg(4), place.sp + 0x14);
  EXPECT_EQ(place.farg(1), -1.0);
  // The slot holds a position built for the food: x is the item's 7.0, and the third float is the
  // depth 2.0 that goes with a facing of -1.
  EXPECT_EQ(f32_of(f.cpu(), place.arg(4)), 7.0f);
  EXPECT_EQ(f32_of(f.cpu(), place.arg(4) + 8), 2.0f);
}

TEST_F(TubbinSmoke, HitDropsTheFoodAndDefeatsOrStuns) {
  plant_bl_calls(f, kDamaged,
              {kFoodRelease, kFoodRest, kGiveBack, kRandf, kDirty, kKnockBack, kAirborne, kClearMotion, kStateChange});
  // Fixed at 1.0 so that the speeds after the defeat are exact numbers.
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(kKnockBack, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kItem + 0xE28, kFood);
  f.set_u32(kItem + 0xC9C, 8);  // 0.8 x 10 = 8: a stun
  run(kDamaged);
  EXPECT_EQ(f.calls_to(kFoodRelease)[0].arg(3), kFood);
  // The food is let go on the stun as well as on the defeat, and the word is cleared so the second
  // hit finds none.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x10u);
  EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(4), kItem + 0x40);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 12u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 3u);
  // One point above the limit of 8, so this hit defeats and leads to state 2 instead of 3.
  f.set_u32(kItem + 0xC9C, 9);
  f.set_f32(kItem + 0x40, 0.5f);
  run(kDamaged);
  // The records are not cleared between the hits: this count covers both, and index 1 below is the
  // second hit's state change.
  EXPECT_EQ(f.calls_to(kGiveBack).size(), 1u);
  // The 0.5 set above plus the 4.0 stored at attributes + 0x14.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), 4.5f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 2.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x48), 1.5f);
  EXPECT_EQ(f.calls_to(kStateChange)[1].arg(4), 2u);
}

TEST_F(TubbinSmoke, KnockedStatesFallSpinAndEndTheStunInTheFlight) {
  plant_bl_calls(f, kFlungPhys, {kGravity, kRandi, kSpin});
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  run(kFlungPhys);
  EXPECT_EQ(f.calls_to(kGravity)[0].farg(2), 5.0);
  // The random 2 gives a spin of 17 degrees, 0.017453292 being one degree in radians. The cast
  // rounds the product to single precision as the stored field is.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xD3C), f32(0.017453292f * 17.0f));
  plant_bl_calls(f, kStunColl, {kStageStep});
  f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  run(kStunColl);
  // The stage step reports 1, yet the stun returns 0, so touching the stage does not end it.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  plant_bl_calls(f, kStunPhys, {kEnterFlee});
  plant_bl_calls(f, kEnterFlee, {kCamPoint, kClearMotion, kStateChange, kRootMotion});
  // The real step would replace the vertical speed, and the 0.75 expected below could not be seen.
  f.stub(kRootMotion);
  // The camera point comes back through the pointer in r3. Its x of 10 lies to the right of the
  // item at 0, so the flight faces -1, away from it.
  f.stub(kCamPoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(10.0f)); });
  f.set_f32(kItem + 0x44, 1.0f);
  f.set_f32(kItem + 0x4C, 0.0f);
  f.set_u32(kItem + 0xDF8, 0);
  run(kStunPhys);
  // One frame of fall is applied before the stun ends: 1.0 - 0.25 = 0.75.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 0.75f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x2C), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 20u);  // the model still faced +x
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);
}

TEST_F(TubbinSmoke, FleeRunsFasterAndSpeedsItsAnimations) {
  plant_bl_calls(f, kFleePhys, {kDirty, kDirty});
  f.set_u8(kItem + 0xDF5, 0xFF);  // class -1 reads the word before the first speed
  // This word is normally the pointer to the hit points; it holds a speed only for this run and is
  // put back below.
  f.set_f32(kAttrs + 0x00, 2.0f);
  run(kFleePhys);
  // The flight runs at one and a half times the class speed: 2.0 x 1.5 = 3.0.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), 3.0f);
  f.set_u32(kAttrs + 0x00, kHitPoints);

  plant_bl_calls(f, kFleeAnim, {kRootMotion, kAnimRunning, kSetFlags, kSetRate, kSetFlags, kSetRate});
  f.stub(kRootMotion);
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  constexpr u32 kDObj = 0x80670000, kMObj = 0x80671000, kTObj = 0x80672000, kTexAnim = 0x80673000;
  // This chain leads from the child joint to the texture's animation, which must get the new rate
  // as well as the joint's own.
  f.set_u32(kChild + 0x18, kDObj);
  f.set_u32(kDObj + 8, kMObj);
  f.set_u32(kMObj + 8, kTObj);
  f.set_u32(kTObj + 0x64, kTexAnim);
  run(kFleeAnim);
  ASSERT_EQ(f.calls_to(kSetRate).size(), 2u);
  EXPECT_EQ(f.calls_to(kSetRate)[0].arg(3), kAObj);
  EXPECT_EQ(f.calls_to(kSetRate)[1].arg(3), kTexAnim);
  EXPECT_EQ(f.calls_to(kSetRate)[1].farg(1), 2.0);
  EXPECT_TRUE(f.calls_to(kSetFlags).empty());

  plant_bl_calls(f, kFleeColl, {kStageStep, kWall, kEnterFlee});
  // Stubbed so that only the decision is tested: a stage result of 1 without a wall starts the
  // flight again.
  f.stub(kEnterFlee);
  f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kWall, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kFleeColl);
  EXPECT_EQ(f.calls_to(kEnterFlee).size(), 1u);

  plant_bl_calls(f, kWalkAnim, {kRootMotion, kAnimRunning, kSetFlags});
  // 961 is past the walk's limit of 960, so the animation flags are set. No such call was recorded
  // before this run, hence index 0.
  f.set_u32(kItem + 0xE00, 961);
  run(kWalkAnim);
  EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(3), kAObj);
  EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(4), 0x10000000u);
}

}  // namespace
}  // namespace korv::game::item_tubbin_walker_smoke_test
