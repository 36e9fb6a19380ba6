// Kerrath's down special and the bounce off its own bomb on the port
// fixture: the touch test, angle and launch, the rolled states and their
// switches, the charge-shot queries, the entries with the hop, the bomb
// drop and the rolled hurtbox.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// These are guest addresses. A test plants one as the routine to run, with its callees listed in
// call order, then compares the same numbers with recorded call targets and with words stored in
// guest memory, as with kDrop in 0x21BC.
constexpr u32 kBounce = 0x80128944, kTouch = 0x80128A1C, kAngle = 0x80128AC8, kLaunch = 0x80128B1C;
constexpr u32 kAnim = 0x80128C04, kAirAnim = 0x80128CA0, kIasa = 0x80128D3C, kAirIasa = 0x80128E68;
constexpr u32 kPhys = 0x80128E88, kAirPhys = 0x80128EF8, kColl = 0x80128F60, kAirColl = 0x80128FD4;
constexpr u32 kToAirTwin = 0x80129048, kToGroundTwin = 0x801290A4;
constexpr u32 kChargeOf = 0x80129100, kShotSits = 0x80129158, kCancelState = 0x801291A8;

constexpr u32 kDrop = 0x8012ADF0, kRolledOn = 0x8012AEBC, kRolledOff = 0x8012AF38, kEnter = 0x8012AF5C;
constexpr u32 kAirEnter = 0x8012B09C, kBombAnim = 0x8012B150, kAirBombAnim = 0x8012B264;
constexpr u32 kBombIasa = 0x8012B358, kAirBombIasa = 0x8012B3A4, kBombPhys = 0x8012B3A8;
constexpr u32 kAirBombPhys = 0x8012B41C, kBombColl = 0x8012B488, kAirBombColl = 0x8012B4FC;
constexpr u32 kLeaveGround = 0x8012B570, kHop = 0x8012B5F0, kLand = 0x8012B668;

constexpr u32 kCapsuleTest = 0x80008248, kShielded = 0x8007B868, kInterrupt = 0x8007DB58, kCapsuleMode = 0x8007F804;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kClampX = 0x8007D440, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kCrouch = 0x800D638C, kFallIasa = 0x800CCAAC;
constexpr u32 kGroundAccel = 0x8007CADC, kGroundMove = 0x8007CB74, kGroundPhysics = 0x80084F3C;
constexpr u32 kFallBasic = 0x8007D4B8, kDrift = 0x8007D344, kDriftNoFriction = 0x8007D3A8;
constexpr u32 kRolledGround = 0x80082888, kGround = 0x800827A0, kRolledAir = 0x800824A0, kLanded = 0x80081D0C;
constexpr u32 kHurtState = 0x8007B0C0, kHurtboxInit = 0x8007B5AC, kJointPosition = 0x8000B1CC, kBomb = 0x802B4AC8;
constexpr u32 kInterrupts[] = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x800D8990, 0x8008BFC4, 0x8008C830,
                               0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8, 0x80099794};

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kTopJoint = 0x80650000;

// Points the fighter record at a separate attribute block and part table, because the routines
// under test follow the pointers at 0x2D4 and 0x5E8. Both units are registered since the tests run
// the bounce as well as the bomb states.
struct KerrathDown : ft_state_test::FighterStateFixture {
  KerrathDown() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspeciallw0");
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspeciallw1");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kTopJoint);
    // Each attribute word gets its own value, so reading a wrong offset shows up: 0x54 holds 0.25
    // + 84/16 = 5.5 and 0x58 holds 5.75, which tells the ground entry's store to 0x84 from the air
    // entry's.
    for (u32 o = 0; o < 0xA0; o += 4) f.set_f32(kAttrs + o, 0.25f + f32(o) / 16.0f);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(KerrathDown, BombBounceLaunchesIntoTheRolledAirState) {
  plant(kTouch, {kCapsuleMode, kCapsuleTest});
  f.set_u8(kFighter + 0x119E, 2);
  answer(kCapsuleTest, 1);
  run(kTouch);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kCapsuleTest).at(0).arg(4), kFighter + 0x11A0);

  // The third list names callees that run as real code instead of just being recorded, so kLaunch
  // needs a plant of its own and the calls it makes can be checked.
  plant(kBounce, {kAngle, kShielded, kLaunch}, {kAngle, kLaunch});
  plant(kLaunch, {kInterrupt, kCos, kSin, kClampX, kToAir, kChangeMotionState, kFirstFrame});
  f.set_f32(kAttrs + 0x04, 0.5f);
  set_field(0xB0, 10.0f);
  // The high four bits carry the state class: 0x20 is class 2 and lets the bounce through. Word
  // 0x2200 starts at 1 so that the 0 expected afterwards must have been stored on the way.
  f.set_u8(kFighter + 0x2071, 0x20);
  f.set_u32(kFighter + 0x2200, 1);
  // Float arguments arrive in f1 and f2. A register here has two halves, so both are given the
  // same value.
  f.cpu().regs.fpr[1] = {12.0, 12.0};
  f.cpu().regs.fpr[2] = {4.0, 4.0};
  run(kBounce);
  // (10 - 12) / 4 = -0.5: the angle leans by a quarter radian.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(f32(0.25f + 1.5707963705062866f)));
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 342u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);

  // Calls add up over several runs, so the first launch has to be dropped before an empty list
  // means anything.
  f.clear_calls();
  f.set_u8(kFighter + 0x2071, 0x10);  // a state of class 1 keeps the fighter
  run(kBounce);
  EXPECT_TRUE(state_changes().empty());
}

// Word 0x2200 asks for the rolled form and 0x2340 shows the form taken: 1 leads to 1, and 0 leads
// through kRolledOff to 0. Callees given no answer return 0, so kFramesLeft reports the end at
// once and the run goes on to kIdle or kFall.
TEST_F(KerrathDown, BounceStatesSwitchTheRolledFormAndTheirTwins) {
  plant(kAnim, {kRolledOn, kRolledOff, kFramesLeft, kIdle});
  plant(kAirAnim, {kRolledOn, kRolledOff, kFramesLeft, kFall});
  f.set_u32(kFighter + 0x2200, 1);
  run(kAnim);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  f.set_u32(kFighter + 0x2200, 0);
  run(kAirAnim);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(f.calls_to(kRolledOff).size(), 1u);

  std::vector<u32> iasa_callees = {kCrouch};
  iasa_callees.insert(iasa_callees.end(), std::begin(kInterrupts), std::end(kInterrupts));
  plant(kIasa, iasa_callees);
  f.set_u32(kFighter + 0x2204, 1);
  set_field(0x624, -1.0f);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kCrouch).size(), 1u);
  EXPECT_EQ(word(0x2204), 0u);
  // The first run used up the word at 0x2204, so this one takes the chain of interrupt checks. A
  // single call to the last check shows that the two runs didn't both reach it.
  run(kIasa);
  EXPECT_EQ(f.calls_to(kInterrupts[12]).size(), 1u);
  plant(kAirIasa, {kFallIasa});
  run(kAirIasa);
  EXPECT_EQ(f.calls_to(kFallIasa).size(), 1u);

  plant(kPhys, {kGroundPhysics, kGroundAccel, kGroundMove});
  plant(kAirPhys, {kFallBasic, kDrift});
  run(kPhys);
  f.set_u32(kFighter + 0x2200, 1);
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kGroundAccel).size(), 1u);
  EXPECT_EQ(f.calls_to(kDrift).size(), 1u);

  plant(kColl, {kRolledGround, kGround, kToAirTwin}, {kToAirTwin});
  plant(kToAirTwin, {kToAir, kChangeMotionState});
  plant(kAirColl, {kRolledAir, kLanded, kToGroundTwin}, {kToGroundTwin});
  plant(kToGroundTwin, {kToGround, kChangeMotionState});
  // The switch to the air twin must continue the motion, so the frame at 0x894 and the rate at
  // 0x89C have to come back as arguments of the state change.
  set_field(0x894, 7.0f);
  set_field(0x89C, 0.5f);
  run(kColl);
  EXPECT_EQ(f.calls_to(kRolledGround).at(0).arg(4), kAttrs + 0x84);
  answer(kRolledAir, 1);
  run(kAirColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 342u);
  EXPECT_EQ(changes[0].flags, 0x10u);
  EXPECT_EQ(changes[0].frame, 7.0);
  EXPECT_EQ(changes[0].rate, 0.5);
  EXPECT_EQ(changes[1].state, 341u);
}

// kChargeOf answers -1 while 0x222C holds no shot. With one it returns 0 and writes through the
// pointers in r4 and r5, the full charge truncated from 5.5 to 5.
TEST_F(KerrathDown, ChargeShotQueries) {
  plant(kChargeOf, {});
  constexpr u32 kLevel = 0x80660000, kFull = 0x80660004;
  run(kChargeOf);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  f.set_u32(kFighter + 0x222C, 0x80670000);
  f.set_u32(kFighter + 0x2230, 3);
  f.set_f32(kAttrs + 0x18, 5.5f);
  f.cpu().regs.gpr[4] = kLevel;
  f.cpu().regs.gpr[5] = kFull;
  run(kChargeOf);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kLevel), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), kFull), 5u);

  plant(kShotSits, {});
  plant(kCancelState, {});
  for (const u32 state : {343u, 345u, 349u}) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u8(kFighter + 0x2071, 0x02);
    run(kShotSits);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    run(kCancelState);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 343 ? 0u : 1u);
  }
  // The second argument replaces the default GObj, and a null one is answered with 1.
  run(kCancelState, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

// From state 40 kEnter changes to 355 at frame 3 and then passes through kHop to 356 within the
// same run, which is why two changes are expected. The air entry goes straight to 356.
TEST_F(KerrathDown, EntriesInstallTheDropAndTheCrouchEntryHops) {
  plant(kEnter, {kChangeMotionState, kHop, kChangeMotionState, kFirstFrame}, {kHop});
  plant(kHop, {kToAir, kChangeMotionState});
  // The state starts at the frame it is given.
  stand_in(kChangeMotionState,
           [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x894, std::bit_cast<u32>(f32(cpu.regs.fpr[1].ps0))); });
  f.set_u32(kFighter + 0x10, 40);
  run(kEnter);
  auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 355u);
  EXPECT_EQ(changes[0].frame, 3.0);
  EXPECT_EQ(changes[1].state, 356u);
  EXPECT_EQ(changes[1].flags, 0x0C4C509Cu);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(word(0x21BC), kDrop);
  EXPECT_EQ(word(0x84), rt::read32(f.cpu(), kAttrs + 0x54));

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  run(kAirEnter);
  EXPECT_EQ(word(0x84), rt::read32(f.cpu(), kAttrs + 0x58));
  EXPECT_EQ(state_changes().back().state, 356u);
}

TEST_F(KerrathDown, BombStatesAndTheDrop) {
  plant(kBombAnim, {kHop, kHurtState, kHurtboxInit, kHurtState, kFramesLeft, kIdle});
  plant(kAirBombAnim, {kHurtState, kHurtboxInit, kHurtState, kFramesLeft, kFall});
  f.set_u32(kFighter + 0x2204, 1);
  run(kBombAnim);
  EXPECT_EQ(f.calls_to(kHop).size(), 1u);
  EXPECT_TRUE(f.calls_to(kHurtState).empty());
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirBombAnim);
  const auto init = f.calls_to(kHurtboxInit).at(0);
  EXPECT_EQ(init.arg(4), kFighter + 0x11A0);
  EXPECT_EQ(rt::read32(f.cpu(), init.arg(5)), 2u);
  EXPECT_EQ(single(init.arg(5) + 0x24), 3.0f);
  EXPECT_EQ(word(0x2340), 1u);

  plant(kBombIasa, {kCrouch});
  f.set_u32(kFighter + 0x2208, 1);
  // -100 lies below the negative of the largest filler attribute, 0.25 + 156/16 = 10, so the
  // crouch branch is taken whichever of them serves as the threshold.
  set_field(0x624, -100.0f);
  run(kBombIasa);
  EXPECT_EQ(f.calls_to(kCrouch).size(), 1u);
  plant(kAirBombIasa, {});
  run(kAirBombIasa);

  plant(kBombPhys, {kGroundPhysics, kGroundAccel, kGroundMove});
  plant(kAirBombPhys, {kFallBasic, kDriftNoFriction});
  run(kBombPhys);
  run(kAirBombPhys);
  EXPECT_EQ(f.calls_to(kDriftNoFriction).size(), 1u);

  plant(kBombColl, {kRolledGround, kGround, kLeaveGround}, {kLeaveGround});
  plant(kLeaveGround, {kToAir, kChangeMotionState});
  plant(kAirBombColl, {kRolledAir, kLanded, kLand}, {kLand});
  plant(kLand, {kToGround, kChangeMotionState});
  run(kBombColl);
  // The test itself doesn't store 0x21BC before this, so the value shows that leaving the ground
  // installs the drop.
  EXPECT_EQ(word(0x21BC), kDrop);
  answer(kRolledAir, 1);
  run(kAirBombColl);
  EXPECT_EQ(state_changes().back().state, 355u);

  plant(kDrop, {kJointPosition, kBomb});
  // The drop works once per request: without the top bit of 0x2210 it makes no bomb, and with it,
  // it makes one and then clears both the byte and the slot at 0x21BC.
  run(kDrop);
  EXPECT_TRUE(f.calls_to(kBomb).empty());
  f.set_u8(kFighter + 0x2210, 0x80);
  run(kDrop);
  const auto bomb = f.calls_to(kBomb).at(0);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), kTopJoint);
  EXPECT_EQ(bomb.farg(1), 1.0);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(byte(0x2210), 0);

  plant(kRolledOn, {kHurtState, kHurtboxInit});
  plant(kRolledOff, {kHurtState});
  run(kRolledOn);
  run(kRolledOff);
  EXPECT_EQ(f.calls_to(kHurtState).back().arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::ft_kerrath_down_smoke
