// Kerrath's charge shot on the port fixture: the entries, the shot item made
// at part 50, the charge with its sound and full-charge end, the hold's
// buttons, the launch with its recoil, the ground/air switches, the
// clean-ups, and the side special's missile launch and effect.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kShotGone = 0x801291F0, kInterrupted = 0x80129258, kMakeShot = 0x801292E4, kFire = 0x801293BC;
constexpr u32 kEnter = 0x8012954C, kAirEnter = 0x801295F0, kStartAnim = 0x80129684, kHoldAnim = 0x80129774;
constexpr u32 kCancelAnim = 0x80129940, kShotAnim = 0x801299D0, kAirStartAnim = 0x80129A14;
constexpr u32 kAirShotAnim = 0x80129A98, kHoldIasa = 0x80129B1C;
constexpr u32 kNoOps[] = {0x80129B18, 0x80129C78, 0x80129C7C, 0x80129C80, 0x80129C84};
constexpr u32 kGroundPhysFns[] = {0x80129C88, 0x80129CA8, 0x80129CC8, 0x80129CE8};
constexpr u32 kAirPhysFns[] = {0x80129D08, 0x80129D28};
constexpr u32 kStartColl = 0x80129D48, kHoldColl = 0x80129DC8, kCancelColl = 0x80129E68, kShotColl = 0x80129EE8;
constexpr u32 kAirStartColl = 0x80129F68, kAirShotColl = 0x80129FE8;
constexpr u32 kMissiles = 0x8012A068, kMissile = 0x8012A074, kMissileEffect = 0x8012A168;

constexpr u32 kJointPosition = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kAirPhysics = 0x80084EEC;
constexpr u32 kGroundPhysics = 0x80084F3C, kPlaySfx = 0x80088148, kChargeSound = 0x80088510, kIdle = 0x8008A2BC;
constexpr u32 kSpecialFall = 0x80096900, kInterrupts = 0x8009917C, kColourAnim = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kCreateShot = 0x802B55C8, kSendShot = 0x802B56E4, kRemoveShot = 0x802B5974, kLaunchMissile = 0x802B62D0;
constexpr u32 kSounds = 0x803CE6B8, kCleanUp = 0x80128428;

// Made-up guest addresses. The shot's address is only passed along and compared, so nothing needs
// to be stored there.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kShot = 0x80680000;

// Parts lie 16 bytes apart with the joint in the first word, and each joint is a made-up address
// that contains its part number, so part 50 gives 0x80690032. Facing at 0x2C is -1, which makes
// the recoil and the missile's offset negative. The attributes set a full charge of 5 and a
// counter limit of 2 per level.
struct KerrathNeutral : ft_state_test::FighterStateFixture {
  KerrathNeutral() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (const u32 part : {50u, 51u, 56u}) f.set_u32(kParts + 16 * part, 0x80690000 + part);
    f.set_f32(kAttrs + 0x18, 5.0f);
    f.set_f32(kAttrs + 0x1C, 1.5f);
    f.set_u32(kAttrs + 0x20, 2);
    f.set_f32(kAttrs + 0x24, 0.0f);
    f.set_f32(kAttrs + 0x34, 4.0f);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kSounds + 4 * i, 0x1000 + i);
    set_field(0x2C, -1.0f);
  }
  void hold_shot() { f.set_u32(kFighter + 0x222C, kShot); }
};

TEST_F(KerrathNeutral, EntriesAndShotCreation) {
  plant(kEnter, {kChangeMotionState, kToGround, kFirstFrame});
  // Nonzero beforehand, so the zeros found after the entry must have been stored by it.
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) f.set_u32(kFighter + o, 7);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 343u);
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u}) EXPECT_EQ(word(o), 0u);
  EXPECT_EQ(word(0x21DC), kCleanUp);
  EXPECT_EQ(word(0x21E4), kCleanUp);
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 347u);
  EXPECT_EQ(word(0x2340), 1u);

  plant(kMakeShot, {kJointPosition, kCreateShot});
  f.set_u32(kFighter + 0x2200, 2);
  run(kMakeShot);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kCreateShot).empty());
  f.set_u32(kFighter + 0x2200, 1);
  run(kMakeShot);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto make = f.calls_to(kCreateShot).at(0);
  EXPECT_EQ(make.arg(5), 50u);
  EXPECT_EQ(make.arg(6), 94u);
  EXPECT_EQ(make.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), 0x80690000u + 50);
}

// Follows one record from the start to 344, or to 346 when the level at 0x2230 has already reached
// the full charge of 5, then through the hold to 345 and the cancel to idle. Words stay in place
// between the blocks, so their order matters.
TEST_F(KerrathNeutral, StartHoldAndCancel) {
  plant(kStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState, kChangeMotionState}, {kMakeShot});
  plant(kMakeShot, {kJointPosition, kCreateShot});
  f.set_u32(kFighter + 0x2234, 9);
  run(kStartAnim);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(word(0x2234), 0u);
  f.set_u32(kFighter + 0x2230, 5);
  run(kStartAnim);
  EXPECT_EQ(state_changes().at(1).state, 346u);

  plant(kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects});
  hold_shot();
  // One step short of the end: the counter goes from 2 to 3, exceeds the limit of 2 and lifts the
  // level from 4 to 5, the full charge. The sound is picked by the level before that rise, 5 × 4/5
  // = entry 4, hence 0x1004.
  f.set_u32(kFighter + 0x2230, 4);
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x2344, 2);
  run(kHoldAnim);
  EXPECT_EQ(f.calls_to(kChargeSound).at(0).arg(4), 0x1004u);
  EXPECT_EQ(word(0x2230), 5u);
  EXPECT_EQ(state_changes().back().state, 345u);
  EXPECT_EQ(f.calls_to(kRemoveShot).at(0).arg(3), kShot);
  EXPECT_EQ(word(0x222C), 0u);

  plant(kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState, kRemoveShot,
                    kDestroyEffects});
  // Bit 0x200 at 0x668 fires into 346, while the top bit stores the charge through 345.
  f.set_u32(kFighter + 0x668, 0x200);
  run(kHoldIasa);
  EXPECT_EQ(state_changes().back().state, 346u);
  f.set_u32(kFighter + 0x668, 0x80000000);
  run(kHoldIasa);
  EXPECT_EQ(state_changes().back().state, 345u);

  plant(kCancelAnim, {kRemoveShot, kDestroyEffects, kFramesLeft, kIdle});
  run(kCancelAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
}

// Facing -1 sends the shot off at an angle of pi and gives a recoil of -1 × (1.5 × 2) = -3 in
// 0x80. State 348 is enough to bring the recoil about.
TEST_F(KerrathNeutral, FireInTheAirWithRecoil) {
  plant(kFire, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
  plant(kAirShotAnim, {kFire, kFramesLeft, kFall, kSpecialFall}, {kFire});
  hold_shot();
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x2230, 2);
  f.set_u32(kFighter + 0x10, 348);
  f.set_u32(kFighter + 0x1974, 0x806A0000);
  run(kAirShotAnim);
  const auto send = f.calls_to(kSendShot).at(0);
  EXPECT_EQ(send.arg(3), kShot);
  EXPECT_EQ(send.farg(1), f64(3.1415927f));
  EXPECT_EQ(send.farg(2), 2.0);
  EXPECT_EQ(send.farg(3), 5.0);
  EXPECT_EQ(field(0x80), -3.0f);
  EXPECT_EQ(word(0x2230), 0u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(word(0x1974), 0x806A0000u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1158u);
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);

  // The request at 0x2204 is 2 since the shot above, so kFire launches nothing on this second
  // pass.
  plant(kShotAnim, {kFire, kFramesLeft, kIdle}, {kFire});
  run(kShotAnim);
  plant(kAirStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState}, {kMakeShot});
  plant(kMakeShot, {kJointPosition, kCreateShot});
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().back().state, 348u);
}

TEST_F(KerrathNeutral, PhysicsSwitchesAndCleanUps) {
  for (const u32 fn : kNoOps) {
    plant(fn, {});
    run(fn);
  }
  for (const u32 fn : kGroundPhysFns) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhysFns) plant(fn, {kAirPhysics});
  for (const u32 fn : kGroundPhysFns) run(fn);
  for (const u32 fn : kAirPhysFns) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 4u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 2u);

  for (const u32 fn : {kStartColl, kCancelColl, kShotColl}) plant(fn, {kOnGround, kToAir, kChangeMotionState});
  plant(kHoldColl, {kOnGround, kToAir, kChangeMotionState, kPlaySfx});
  for (const u32 fn : {kAirStartColl, kAirShotColl}) plant(fn, {kLanded, kToGround, kChangeMotionState});
  // An unanswered kOnGround returns 0, meaning the ground is lost, and moves the four ground
  // routines to air states. kLanded has to answer 1 before the two air routines change.
  answer(kLanded, 1);
  for (const u32 fn : {kStartColl, kHoldColl, kCancelColl, kShotColl, kAirStartColl, kAirShotColl}) run(fn);
  std::vector<u32> states;
  for (const auto& c : state_changes()) states.push_back(c.state);
  EXPECT_EQ(states, (std::vector<u32>{347, 348, 348, 348, 343, 346}));
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(4), 0x3F7B5u);
  // The hold's switch leaves 1 here, the request that kFire acts on, so losing the ground while
  // charging leads to a shot in the air.
  EXPECT_EQ(word(0x2204), 1u);

  // kShotGone forgets the shot without removing it, so kDestroyEffects is its one callee.
  // kInterrupted removes the shot itself and drops the level as well.
  plant(kShotGone, {kDestroyEffects});
  plant(kInterrupted, {kRemoveShot, kDestroyEffects});
  hold_shot();
  f.set_u32(kFighter + 0x2234, 1);
  run(kShotGone);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x2234), 0u);
  hold_shot();
  f.set_u32(kFighter + 0x2230, 3);
  run(kInterrupted);
  EXPECT_EQ(f.calls_to(kRemoveShot).size(), 1u);
  EXPECT_EQ(word(0x2230), 0u);
  // With a null GObj both have to return without touching a record.
  run(kInterrupted, 0);
  run(kShotGone, 0);
}

TEST_F(KerrathNeutral, MissileLaunchAndEffect) {
  plant(kMissiles, {});
  f.set_u32(kFighter + 0x2238, 0x80000002);
  run(kMissiles);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000002u);

  plant(kMissile, {kJointPosition, kLaunchMissile, kMissileEffect}, {kMissileEffect});
  plant(kMissileEffect, {kEffect});
  // Without the top bit of 0x2210 there is no request, so nothing may launch.
  run(kMissile);
  EXPECT_TRUE(f.calls_to(kLaunchMissile).empty());
  f.set_u8(kFighter + 0x2210, 0x80);
  f.set_u32(kFighter + 0x10, 351);
  f.set_u32(kFighter + 0x21BC, kMissile);
  run(kMissile);
  const auto launch = f.calls_to(kLaunchMissile).at(0);
  EXPECT_EQ(launch.arg(5), 0u);
  EXPECT_EQ(single(launch.arg(4)), -4.0f);
  EXPECT_EQ(word(0x2238), 0x80000003u);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1155u);
  // The top bit records that the effect has been made.
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
}

}  // namespace
}  // namespace korv::game::ft_kerrath_neutral_smoke
