// The Wimbo's unit on the port fixture: the spawn and set-up, the wait and
// the three flight modes, the turn, the stomp and the hit that shed the
// walking shell enemy, the shed joints' flicker, drift and end, and the
// held, thrown and dropped states.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_wimbo_flight_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Calls the unit's functions one at a time on a small guest-memory scene, then checks the fields
// they write and the calls they make. The fixture links object, item, attributes, joints and
// shell, gives the engine functions stubs whose calls are recorded, and plants the call lists of
// the unit's functions. Functions inside the unit are not stubbed, so one run can pass through
// several, as kFlightPhys does through kTurn and kEnter to kStateChange. That last one is a stub,
// so the item's state word does not advance by itself and a test writes it where a branch depends
// on it.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000, kSpeed = 0x80622000,
              kCommon = 0x80623000, kModel = 0x80630000, kJoints = 0x80631000, kJoint18 = 0x80632000,
              kJoint11 = 0x80633000, kShellGobj = 0x80640000, kShell = 0x80641000, kPos = 0x80650000,
              kFighter = 0x80660000;
constexpr u32 kSetUp = 0x802E05A0, kWaitEntry = 0x802E0678, kWaitAnim = 0x802E06B4, kWaitPhys = 0x802E06BC,
              kWaitColl = 0x802E06F8, kStart = 0x802E0734, kFlightAnim = 0x802E0974, kFlightPhys = 0x802E09BC,
              kFlightColl = 0x802E0B78, kTurn = 0x802E0D9C, kTurnAnim = 0x802E0E10, kDmgReceived = 0x802E0EE0,
              kStomp = 0x802E0F1C, kPickedUp = 0x802E0F70, kHeldAnim = 0x802E0F98, kHeldPhys = 0x802E0FE0,
              kDropped = 0x802E0FE4, kDropAnim = 0x802E1040, kDropPhys = 0x802E10A0, kDropColl = 0x802E10A4,
              kThrown = 0x802E10C8, kThrowAnim = 0x802E1128, kThrowPhys = 0x802E1170, kThrowColl = 0x802E11A0,
              kShed = 0x802E11E0, kShedAnim = 0x802E13EC, kShedPhys = 0x802E1498, kShedColl = 0x802E1578,
              kMakeShell = 0x802E15B0, kEnter = 0x802E1648, kVanish = 0x802E1694, kEvtUnk = 0x802E16D8,
              kSpawn = 0x802E16F8;
// Every address here gets a stub in the fixture. A further engine callee would need the same
// treatment: an address, a stub and a place in its caller's planted list.
constexpr u32 kWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kCollFacing = 0x800436D8, kRumble = 0x80086D40,
              kStateChange = 0x80268E5C, kRemove = 0x8026A8EC, kSound = 0x8026AE84, kOpponentSide = 0x8026B684,
              kForget = 0x8026B894, kGroundStep = 0x8026D564, kAirStep = 0x8026DA08, kAirStepWalls = 0x8026DAA8,
              kFall = 0x80272860, kAnimRunning = 0x80272C6C, kEffect = 0x8027327C, kNoStomp = 0x80274C88,
              kStompable = 0x80274CAC, kStatus = 0x802750E8, kS1 = 0x80275270, kS2 = 0x8027542C, kS3 = 0x80275474,
              kHitState = 0x802756D0, kS4 = 0x802756E0, kAirborne = 0x802762BC, kWall = 0x80276308,
              kCreate = 0x8027B5B0, kEnemyBase = 0x8027B730, kHitLaunch = 0x8027B798, kFaceModel = 0x8027C56C,
              kStop = 0x8027CAD8, kThrowFacing = 0x8027CB3C, kDropFacing = 0x8027CBA4, kSlot = 0x8027CE44,
              kShellHit = 0x802DCE00, kShellMake = 0x802DD7F0, kHide = 0x80371D9C, kShow = 0x80371F9C,
              kAnimAll = 0x80370928, kDirty = 0x803732E8, kRandi = 0x80380580;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// gtest builds a new fixture for each test, so recorded calls and counters do not carry over. Some
// tests rely on item words that nobody set reading zero, such as the mode in the hop test and
// 0xE18 in the shed test.
struct WimboSmoke : ::testing::Test {
  WimboSmoke() {
    f.register_unit("vantor/it/kinds/itwimbo");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    // Joint pointers take four bytes each, so 0x48 is index 18 and 0x2C is index 11. Entry 0 stays
    // unset, which is why the stomp test expects a hide call with address 0.
    f.set_u32(kJoints + 0x48, kJoint18);
    f.set_u32(kJoints + 0x2C, kJoint11);
    f.set_u32(kShellGobj + 0x2C, kShell);
    f.set_u32(kAttrs + 0x00, kSpeed);
    f.set_f32(kSpeed + 4, 2.0f);
    f.set_f32(kAttrs + 0x0C, 8.0f);   // hop height
    f.set_u32(kAttrs + 0x10, 4);      // hop frames
    f.set_f32(kAttrs + 0x14, 40.0f);  // patrol width
    f.set_f32(kAttrs + 0x18, 6.0f);   // patrol bob height
    f.set_u32(kAttrs + 0x1C, 10);     // patrol bob frames
    f.set_f32(kAttrs + 0x20, 4.0f);   // hover bob height
    f.set_u32(kAttrs + 0x24, 8);      // hover bob frames
    f.set_f32(kAttrs + 0x28, 30.0f);  // shed life
    f.set_u32(kAttrs + 0x2C, 3);      // flicker frames
    f.set_f32(kAttrs + 0x30, 0.5f);   // drift base
    f.set_f32(kAttrs + 0x34, 2.0f);   // drift span
    f.set_f32(kAttrs + 0x38, 0.25f);
    f.set_f32(kAttrs + 0x3C, 3.0f);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGobj; });
    f.stub(kShellMake, [](rt::Cpu& c) { c.regs.gpr[3] = kShellGobj; });
    // A float result comes back in f1, which has two halves here, so both are set to -1.0.
    f.stub(kOpponentSide, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    // A fixed draw keeps the drift computed in kShed repeatable, so the stomp test can compare it
    // exactly.
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    // Zero reports a finished animation, so the follow-up happens at once: a single kTurnAnim call
    // is enough to return to state 2.
    f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kStatus, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // These callees need no scripted result. A later stub for the same address replaces the
    // earlier one, so adding an address that has a handler above would lose that handler.
    for (const u32 t :
         {kWorldPos,   kQuake,        kCollFacing, kRumble, kStateChange, kRemove,    kSound,     kForget, kGroundStep,
          kAirStep,    kAirStepWalls, kFall,       kEffect, kNoStomp,     kStompable, kS1,        kS2,     kS3,
          kHitState,   kS4,           kAirborne,   kWall,   kEnemyBase,   kHitLaunch, kFaceModel, kStop,   kThrowFacing,
          kDropFacing, kSlot,         kShellHit,   kHide,   kShow,        kAnimAll,   kDirty})
      f.stub(t);
    // A list has one entry per call, in order, so a repeated callee appears again. kStateChange
    // stands here twice, matching the two state changes the spawn test counts.
    plant_bl_calls(f, kSpawn, {kCreate, kFaceModel, kCollFacing, kStateChange, kAnimAll, kStop, kStateChange, kStompable});
    plant_bl_calls(f, kSetUp, {kEnemyBase, kOpponentSide, kCollFacing, kFaceModel, kS2, kS1, kAirborne, kWaitEntry});
    plant_bl_calls(f, kWaitEntry, {kStop, kEnter});
    plant_bl_calls(f, kEnter, {kStateChange, kStompable});
    plant_bl_calls(f, kWaitPhys, {kStart});
    plant_bl_calls(f, kWaitColl, {kAirStep, kGroundStep});
    plant_bl_calls(f, kStart, {kFaceModel, kS4, kEnter});
    plant_bl_calls(f, kFlightAnim, {kAnimRunning, kEnter});
    plant_bl_calls(f, kFlightPhys, {kStatus, kTurn, kTurn});
    plant_bl_calls(f, kFlightColl, {kAirStep, kWall, kTurn, kTurn});
    plant_bl_calls(f, kTurn, {kEnter});
    plant_bl_calls(f, kTurnAnim, {kAnimRunning, kCollFacing, kFaceModel, kEnter});
    plant_bl_calls(f, kDmgReceived, {kVanish, kShed});
    plant_bl_calls(f, kStomp, {kShed, kSound, kRumble});
    plant_bl_calls(f, kPickedUp, {kStateChange});
    plant_bl_calls(f, kHeldAnim, {kAnimRunning, kStateChange});
    plant_bl_calls(f, kDropped, {kDropFacing, kStateChange});
    plant_bl_calls(f, kDropAnim, {kStop, kEnter});
    plant_bl_calls(f, kDropColl, {kAirStep});
    plant_bl_calls(f, kThrown, {kThrowFacing, kNoStomp, kStateChange});
    plant_bl_calls(f, kThrowAnim, {kAnimRunning, kStateChange});
    plant_bl_calls(f, kThrowPhys, {kFall});
    plant_bl_calls(f, kThrowColl, {kAirStepWalls, kVanish});
    plant_bl_calls(f, kShed,
                {kHitLaunch, kCollFacing, kHide, kShow, kShow, kHitState, kNoStomp, kS3, kMakeShell, kRandi, kRandi,
                 kStateChange});
    plant_bl_calls(f, kShedAnim, {kShow, kShow, kHide, kHide});
    plant_bl_calls(f, kShedPhys, {kDirty, kFall});
    plant_bl_calls(f, kMakeShell, {kWorldPos, kQuake, kShellMake, kShellHit});
    plant_bl_calls(f, kVanish, {kEffect, kSlot, kRemove});
    plant_bl_calls(f, kEvtUnk, {kForget});
  }
  // Reloads r3 each time, because the previous function may have left its result there. The other
  // argument registers are not touched, so a test can set r4 beforehand.
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  // Reads r4 of the newest recorded state change, however long ago it happened. At least one must
  // have been recorded, since back() on an empty list is undefined, and an unchanged value does
  // not prove that the latest run changed state.
  u32 last_state() { return f.calls_to(kStateChange).back().arg(4); }
  testing::PortFixture f;
};

TEST_F(WimboSmoke, SpawnAndSetUp) {
  rt::Cpu& c = f.cpu();
  // Spawn takes its arguments in r3 to r5, so run cannot be used: it would overwrite r3 with the
  // object.
  c.regs.gpr[3] = 1;
  c.regs.gpr[4] = kPos;
  c.regs.gpr[5] = u32(-1);
  f.call(kSpawn);
  EXPECT_EQ(c.regs.gpr[3], kGobj);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 212u);
  EXPECT_EQ(f32_of(c, kItem + 0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kCollFacing)[0].arg(4), u32(-1));
  EXPECT_EQ(rt::read32(c, kItem + 0xE14), 1u);
  // An assertion that ends the test on failure, so last_state below cannot be reached with an
  // empty record.
  ASSERT_EQ(f.calls_to(kStateChange).size(), 2u);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 1u);
  EXPECT_EQ(last_state(), 1u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD30), kStomp);
  // Drops the spawn's calls. Without this, index 0 and last_state below could be met by what spawn
  // did, which also ended in state 1.
  f.clear_calls();
  f.set_u32(kItem + 0xDC8, 0x400);
  run(kSetUp);
  // The 0x400 planted above is gone and 0x40 is set in its place.
  EXPECT_EQ(rt::read32(c, kItem + 0xDC8), 0x40u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 10u);
  // Set-up overrides the mode: spawn left 1 here and it is now 2.
  EXPECT_EQ(rt::read32(c, kItem + 0xE14), 2u);
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(last_state(), 1u);
  run(kWaitAnim);
  EXPECT_EQ(c.regs.gpr[3], 0u);
}

TEST_F(WimboSmoke, WaitThenPatrolFlight) {
  rt::Cpu& c = f.cpu();
  f.set_u32(kItem + 0xE14, 1);
  // The wait counts down before it acts. With 1 the first call only lowers it to 0, and the second
  // finds 0 and starts the flight.
  f.set_u32(kItem + 0xDFC, 1);
  run(kWaitPhys);
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 0u);
  run(kWaitPhys);  // the flight starts
  EXPECT_EQ(f32_of(c, kItem + 0x40), 2.0f);
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 10u);  // (40 / 2) / 2
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 5u);
  // 40 is the patrol width and 100 is the phase of 10 squared, giving -0.4 against the facing of
  // 1.0.
  EXPECT_EQ(f32_of(c, kItem + 0xE00), f32(-1.0f * (40.0f / 100.0f)));
  EXPECT_EQ(rt::read32(c, kItem + 0xDF8), 5u);
  // Half the bob height, 3, is spread over half the bob frames, 5, which gives -0.6.
  EXPECT_EQ(f32_of(c, kItem + 0x44), f32(-1.0f * (3.0f / 5.0f)));
  EXPECT_EQ(last_state(), 2u);
  run(kWaitColl);
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 1u);
  // The stubbed state change recorded state 2 but did not store it, so the test writes it.
  f.set_u32(kItem + 0x24, 2);
  // The next step lowers 6 to 5, which equals the half phase of 5 stored at 0xDFC, so the turn
  // comes on exactly this call.
  f.set_u32(kItem + 0xDF4, 6);
  run(kFlightPhys);  // the turn point
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 5u);
  EXPECT_EQ(last_state(), 3u);
  EXPECT_EQ(f32_of(c, kItem + 0x2C), -1.0f);
  run(kTurnAnim);
  // The physics step slowed 2.0 by 0.4 to 1.6 before the turn, and the sign is then reversed to
  // follow the new facing.
  EXPECT_EQ(f32_of(c, kItem + 0x40), f32(-(2.0f - 0.4f)));
  EXPECT_EQ(last_state(), 2u);
  run(kFlightAnim);
  EXPECT_EQ(c.regs.gpr[3], 0u);
}

TEST_F(WimboSmoke, HopAndHoverOnLandingAndWalls) {
  rt::Cpu& c = f.cpu();
  // Replaces the fixture's plain stub, so every air step in this test reports a landing.
  f.stub(kAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kWall, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kItem + 0x24, 2);
  run(kFlightColl);  // hop mode 0: a wall turns it, the landing bounces it up
  EXPECT_EQ(last_state(), 3u);
  // Hop height 8 over 4 frames gives 2.0 upward. The turn has already made the facing -1.0 when
  // the landing relaunches the item, so speed 2.0 is stored as -2.0 below. In the other order it
  // would still head for the wall.
  EXPECT_EQ(f32_of(c, kItem + 0x44), 2.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x40), -2.0f);
  f.set_u32(kItem + 0xE14, 2);
  run(kFlightColl);
  // Landing in hover mode reloads the phase with the 8 hover frames. The upward speed is height 4
  // over 8 frames, 0.5, and the 64 below is the frame count squared.
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 8u);
  EXPECT_EQ(f32_of(c, kItem + 0x44), 0.5f);
  EXPECT_EQ(f32_of(c, kItem + 0xE04), f32(-1.0f * (8.0f / 64.0f)));
  run(kFlightPhys);
  // One physics step adds the stored change to the vertical speed: 0.5 - 0.125 = 0.375.
  EXPECT_EQ(f32_of(c, kItem + 0x44), 0.375f);
}

TEST_F(WimboSmoke, StompShedsTheShellEnemy) {
  rt::Cpu& c = f.cpu();
  f.set_u32(kItem + 0xCFC, kFighter);
  // The hit values set here must reach the shell that kShellMake returns. This one is moved, not
  // copied: the shell ends with 3 and the item with -1.
  f.set_u32(kItem + 0xDD8, 3);
  f.set_f32(kItem + 0xCC8, 7.5f);
  f.set_u32(kItem + 0xCAC, 45);
  run(kStomp);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kRumble)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x12Eu);
  EXPECT_EQ(f32_of(c, kShell + 0xE08), 7.5f);
  EXPECT_EQ(rt::read32(c, kShell + 0xE10), 45u);
  EXPECT_EQ(rt::read32(c, kShell + 0xDD8), 3u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDD8), u32(-1));
  EXPECT_EQ(f.calls_to(kShellHit)[0].arg(3), kShellGobj);
  // The shed life is a float attribute, 30.0, but is stored as an integer count.
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 30u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 2u);  // trunc(0.5 + 2.0)
  // Two single-precision additions, each rounded, make up the expected value. Summing in one wider
  // step could differ in the last bit.
  EXPECT_EQ(f32_of(c, kItem + 0xE00), f32(f32(0.5f + 0.1f) + 0.1f));
  EXPECT_EQ(last_state(), 4u);
  EXPECT_EQ(f.calls_to(kHide)[0].arg(3), 0u);  // joint 0 of the table
  EXPECT_EQ(f.calls_to(kShow)[0].arg(3), kJoint18);
}

TEST_F(WimboSmoke, ShedJointsFlickerDriftAndEnd) {
  rt::Cpu& c = f.cpu();
  run(kShedAnim);
  // The flicker counter starts at zero, so the first call reloads it with 3 frames, flips 0xE18
  // from 0 to 1 and hides two joints.
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 3u);
  EXPECT_EQ(rt::read32(c, kItem + 0xE18), 1u);
  EXPECT_EQ(f.calls_to(kHide).size(), 2u);
  f.set_f32(kItem + 0xE00, 0.5f);
  // The drift at 0xE00 is added to the joint's offset, 0 + 0.5, and the first fall argument is the
  // attribute at 0x38.
  run(kShedPhys);
  EXPECT_EQ(f32_of(c, kJoint18 + 0x40), 0.5f);
  EXPECT_EQ(f.calls_to(kFall)[0].farg(1), 0.25);
  // A count of 1 still lasts for one call: the first returns 0 and the second returns 1, with the
  // 0x10 flag then set.
  f.set_u32(kItem + 0xDF4, 1);
  run(kShedColl);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  run(kShedColl);
  EXPECT_EQ(c.regs.gpr[3], 1u);
  EXPECT_EQ(rt::read8(c, kItem + 0xDCC) & 0x10, 0x10);
}

TEST_F(WimboSmoke, HeldThrownAndDropped) {
  rt::Cpu& c = f.cpu();
  run(kPickedUp);
  EXPECT_EQ(last_state(), 5u);
  run(kHeldAnim);
  run(kHeldPhys);
  run(kThrown);
  EXPECT_EQ(last_state(), 6u);
  run(kThrowAnim);
  f.set_u32(kCommon + 0x10, 0);
  run(kThrowPhys);
  // A non-zero wall step ends the throw, so kThrowColl goes through kVanish to kRemove.
  f.stub(kAirStepWalls, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  run(kThrowColl);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // In state 6 received damage removes the item instead of shedding a shell. The removal count is
  // cumulative, so 2 means one more than after the wall.
  f.set_u32(kItem + 0x24, 6);
  run(kDmgReceived);
  EXPECT_EQ(f.calls_to(kRemove).size(), 2u);
  run(kDropped);
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 2u);
  EXPECT_EQ(last_state(), 7u);
  run(kDropAnim);
  EXPECT_EQ(rt::read32(c, kItem + 0xDFC), 1u);
  // Skips the remaining countdown. Only a call that finds 0 leaves the drop, returning to state 1.
  f.set_u32(kItem + 0xDFC, 0);
  run(kDropAnim);
  EXPECT_EQ(last_state(), 1u);
  run(kDropPhys);
  run(kDropColl);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  // The second argument goes in r4, which run leaves as it is.
  c.regs.gpr[4] = 0x80700000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace korv::game::item_wimbo_flight_smoke_test
