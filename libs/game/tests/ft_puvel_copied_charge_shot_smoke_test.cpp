// The copying kind's copied charge shot on the port fixture: the entries,
// the shot item made in the start states, the charge with its sound and
// maximum, the fire and cancel buttons, the launch with its recoil, the
// ground/air switches, and the item's queries of its holder.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_charge_shot_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Functions under test: the item's queries, the clean-up pair, the launch, and the entry,
// animation, input, physics and collision functions of the states.
constexpr u32 kLevelQuery = 0x800FCC14, kFlagQuery = 0x800FCC6C, kStateQuery = 0x800FCCBC;
constexpr u32 kItemGone = 0x800FCD04, kReset = 0x800FCD60, kLaunch = 0x800FCDE0, kEnter = 0x800FCF74;
constexpr u32 kAirEnter = 0x800FD020, kStartAnim = 0x800FD0BC, kHoldAnim = 0x800FD250, kCancelAnim = 0x800FD418;
constexpr u32 kShotAnim = 0x800FD49C, kAirStartAnim = 0x800FD4E0, kAirShotAnim = 0x800FD608;
constexpr u32 kHoldIasa = 0x800FD68C, kStartPhys = 0x800FD7F0, kAirPhys = 0x800FD890;
constexpr u32 kStartColl = 0x800FD8B0, kHoldColl = 0x800FD938, kCancelColl = 0x800FD9E0, kShotColl = 0x800FDA68;
constexpr u32 kAirStartColl = 0x800FDAF0, kAirShotColl = 0x800FDB78;
constexpr u32 kNoOps[] = {0x800FD688, 0x800FD7E0, 0x800FD7E4, 0x800FD7E8, 0x800FD7EC};

constexpr u32 kJointPosition = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kAirPhysics = 0x80084EEC;
constexpr u32 kGroundPhysics = 0x80084F3C, kPlaySfx = 0x80088148, kChargeSound = 0x80088510, kIdle = 0x8008A2BC;
constexpr u32 kSpecialFall = 0x80096900, kInterrupts = 0x8009917C, kColourAnim = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kMakeShot = 0x802B55C8, kSendShot = 0x802B56E4, kRemoveShot = 0x802B5974;
// Six words of sound ids, indexed by how full the charge is.
constexpr u32 kSounds = 0x803CB6C0;
// The two clean-up functions. The tests compare their addresses with the words at 0x21E4 and
// 0x21DC and do not run them.
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kShot = 0x80680000, kShotJoint = 0x80681000;

// A charge of three levels with two frames per level and a recoil of 1.5 per level. The sound
// table holds 0x1000 + i, so a sound argument shows which index was read.
struct CopiedChargeShot : puvel_special_test::PuvelSpecialFixture {
  CopiedChargeShot() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialkerrath") {
    f.set_u32(kParts + 16 * 44, kShotJoint);
    attr(0x168, 3.0f);
    attr(0x16C, 1.5f);
    f.set_u32(kAttrs + 0x170, 2);
    for (u32 i = 0; i < 6; ++i) f.set_u32(kSounds + 4 * i, 0x1000 + i);
    set_field(0x2C, 1.0f);
  }
  // The word at 0x22D0 is the fighter's pointer to its shot item, and zero means that none is
  // held.
  void hold_shot() { f.set_u32(kFighter + 0x22D0, kShot); }
};

// The four script words start at 7 so that the clearing can be seen. The entries differ in 0x2340:
// the ground entry stores 0, and the air entry stores 1, which later makes the start state skip
// the hold.
TEST_F(CopiedChargeShot, EntriesClearTheScriptWordsAndStoreTheCleanUpPair) {
  plant(kEnter, {kChangeMotionState, kToGround, kFirstFrame});
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) f.set_u32(kFighter + o, 7);
  run(kEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}));
  EXPECT_EQ(state_changes()[0].state, 407u);
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u}) EXPECT_EQ(word(o), 0u);
  EXPECT_EQ(word(0x21E4), kKoHook);
  EXPECT_EQ(word(0x21DC), kInterruptHook);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 411u);
  EXPECT_EQ(word(0x2340), 1u);
}

// A 1 in the script word 0x2200 asks for the item, and making it clears the word. With the level
// at 0 and a maximum of 3.0, the finished start goes to the hold state 408.
TEST_F(CopiedChargeShot, StartMakesTheShotAtPart44AndHoldsUnlessTheLevelIsFull) {
  plant(kStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState});
  answer(kMakeShot, kShot);
  f.set_u32(kFighter + 0x2200, 1);
  run(kStartAnim);
  const auto where = f.calls_to(kJointPosition)[0];
  EXPECT_EQ(where.arg(3), kShotJoint);
  EXPECT_EQ(single(where.arg(4) + 8), 4.0f);
  const auto make = f.calls_to(kMakeShot)[0];
  // The item is made at the position kJointPosition wrote, so the same buffer has to appear in
  // both calls.
  EXPECT_EQ(make.arg(4), where.arg(5));
  EXPECT_EQ(make.arg(5), 44u);
  EXPECT_EQ(make.arg(6), 151u);
  EXPECT_EQ(make.farg(1), 1.0);
  EXPECT_EQ(word(0x22D0), kShot);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(state_changes().back().state, 408u);

  // Level 3 equals the maximum, so the start goes straight to the shot state 410. The script word
  // is now 0 and the shot is already held, so no second item is made.
  f.set_u32(kFighter + 0x22D4, 3);
  run(kStartAnim);
  EXPECT_EQ(state_changes().back().state, 410u);
  EXPECT_EQ(f.calls_to(kMakeShot).size(), 1u);
}

// The counter at 0x2344 goes from 2 to 3, which passes the two frames per level, so level 2
// becomes 3 and meets the maximum. The sound index is worked out from the level before that gain,
// which is why it is 3 and not 5.
TEST_F(CopiedChargeShot, HoldGainsALevelAndAtTheMaximumFlashesRemovesTheShotAndCancels) {
  plant(kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects});
  hold_shot();
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x22D4, 2);
  f.set_u32(kFighter + 0x2344, 2);
  run(kHoldAnim);
  const auto sound = f.calls_to(kChargeSound)[0];
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 0x1003u);  // 5 x 2/3 truncated
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls_to(kColourAnim)[0].arg(4), 54u);
  // The level outlives the removed item: the charge is stored in the fighter, ready for a later
  // use of the move.
  EXPECT_EQ(word(0x22D4), 3u);
  EXPECT_EQ(word(0x2344), 0u);
  EXPECT_EQ(state_changes()[0].state, 409u);
  EXPECT_EQ(f.calls_to(kRemoveShot)[0].arg(3), kShot);
  EXPECT_EQ(word(0x22D0), 0u);
}

// The three ways out of the hold treat the item differently: firing keeps it for the launch, while
// cancelling and being interrupted remove it.
TEST_F(CopiedChargeShot, HoldButtonsFireOrCancelAndAnInterruptionReleases) {
  plant(kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState, kRemoveShot,
                    kDestroyEffects});
  hold_shot();
  f.set_u32(kFighter + 0x668, 0x200);
  run(kHoldIasa);
  EXPECT_EQ(state_changes()[0].state, 410u);
  EXPECT_EQ(word(0x22D0), kShot);
  f.set_u32(kFighter + 0x668, 0x80000000);
  run(kHoldIasa);
  EXPECT_EQ(state_changes()[1].state, 409u);
  EXPECT_EQ(word(0x22D0), 0u);
  // The cancel bit is still set here, yet no third state change follows: an interruption ends the
  // function before the buttons are looked at.
  hold_shot();
  answer(kInterrupts, 1);
  run(kHoldIasa);
  EXPECT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(word(0x22D0), 0u);
  EXPECT_EQ(f.calls_to(kRemoveShot).size(), 2u);
  // Any nonzero answer is an interruption.
  for (const u32 moved : {2u, 0x80000000u}) {
    SCOPED_TRACE(moved);
    hold_shot();
    f.set_u32(kFighter + 0x668, 0x200);
    answer(kInterrupts, moved);
    run(kHoldIasa);
    EXPECT_EQ(state_changes().size(), 2u);
    EXPECT_EQ(word(0x22D0), 0u);
  }
}

// plant_sites lets the real launch run inside the shot animation, so this covers the call from
// kShotAnim down to the item. The request word 0x2204 goes from 1 to 2 as the launch is done.
TEST_F(CopiedChargeShot, LaunchSendsTheShotWithTheLevelConsumesItAndRecoilsInTheAir) {
  plant_sites(kShotAnim, {kLaunch, kFramesLeft, kIdle});
  plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
  stand_in(kFramesLeft);
  stand_in(kIdle);
  hold_shot();
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x22D4, 2);
  f.set_u32(kFighter + 0x1974, 0x1234);
  f.set_u32(kFighter + 0xE0, 1);
  set_field(0x2C, -1.0f);
  run(kShotAnim);
  const auto send = f.calls_to(kSendShot)[0];
  EXPECT_EQ(send.arg(3), kShot);
  // The guest holds pi in single precision, so the expected value is rounded to f32 before it is
  // widened.
  EXPECT_EQ(send.farg(1), f64(f32(3.14159265358979)));
  EXPECT_EQ(send.farg(2), 2.0);
  EXPECT_EQ(send.farg(3), 3.0);
  // Facing -1 times 1.5 per level times level 2 gives -3.0. The recoil applies because the word at
  // 0xE0 is 1.
  EXPECT_EQ(field(0x80), -3.0f);
  EXPECT_EQ(word(0x22D4), 0u);
  EXPECT_EQ(word(0x22D0), 0u);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(word(0x1974), 0x1234u);
  const auto effect = f.calls_to(kEffect)[0];
  EXPECT_EQ(effect.arg(3), 1188u);
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
}

TEST_F(CopiedChargeShot, CancelReleasesAndAirStatesFireAndFall) {
  plant(kCancelAnim, {kRemoveShot, kDestroyEffects, kFramesLeft, kIdle});
  hold_shot();
  run(kCancelAnim);
  EXPECT_EQ(word(0x22D0), 0u);
  EXPECT_EQ(order().back(), kIdle);

  // The air start stores 1 at 0x2340 and goes on to the air shot state 412, even though the level
  // is below the maximum.
  plant(kAirStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState});
  run(kAirStartAnim);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(state_changes().back().state, 412u);

  plant_sites(kAirShotAnim, {kLaunch, kFramesLeft, kFall, kSpecialFall});
  plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
  stand_in(kFall);
  stand_in(kSpecialFall);
  run(kAirShotAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // The attribute at 0x174 chooses how the air shot ends. While it is zero the fighter falls
  // normally; at 6.0 it enters the special fall, which receives the value.
  attr(0x174, 6.0f);
  run(kAirShotAnim);
  EXPECT_EQ(f.calls_to(kSpecialFall)[0].farg(2), 6.0);
}

// Leaving or reaching the ground swaps a state for its counterpart and carries the animation frame
// over, here 5.5. The clean-up word is checked because it has to be in place after the change.
TEST_F(CopiedChargeShot, CollisionSwitchesKeepTheFrameAndStoreThePair) {
  struct Case {
    u32 fn;
    bool ground;
    u32 state;
  };
  for (const Case c : {Case{kStartColl, true, 411}, Case{kCancelColl, true, 412}, Case{kShotColl, true, 412},
                       Case{kAirStartColl, false, 407}, Case{kAirShotColl, false, 410}}) {
    SCOPED_TRACE(c.fn);
    CopiedChargeShot t;
    t.plant(c.fn, {c.ground ? kOnGround : kLanded, c.ground ? kToAir : kToGround, kChangeMotionState});
    if (!c.ground) t.answer(kLanded, 1);
    t.set_field(0x894, 5.5f);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5080u);
    EXPECT_EQ(t.state_changes()[0].frame, 5.5);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
  }
  // The hold has no air counterpart: losing the ground turns it into the air shot 412 and sets the
  // request word to 1, so that the launch follows.
  plant(kHoldColl, {kOnGround, kToAir, kChangeMotionState, kPlaySfx});
  run(kHoldColl);
  EXPECT_EQ(state_changes()[0].state, 412u);
  EXPECT_EQ(f.calls_to(kPlaySfx)[0].arg(4), 260021u);
  EXPECT_EQ(word(0x2204), 1u);
}

// Before an item is held the level query answers -1 and the caller gets no level. Afterwards it
// answers 0 and writes the level and the maximum through the pointers in r4 and r5.
TEST_F(CopiedChargeShot, QueriesResetPhysicsAndNoOps) {
  plant(kLevelQuery, {});
  run(kLevelQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  hold_shot();
  f.set_u32(kFighter + 0x22D4, 2);
  f.cpu().regs.gpr[4] = 0x80690000;
  f.cpu().regs.gpr[5] = 0x80690004;
  run(kLevelQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690000), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690004), 3u);

  // Both queries answer 1 here, for different reasons: the flag query because bit 0x02 is set, the
  // state query because the state is 409.
  f.set_u32(kFighter + 0x10, 409);
  f.set_u8(kFighter + 0x2071, 0x02);
  run(kFlagQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kStateQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_u32(kFighter + 0x10, 408);
  f.set_u8(kFighter + 0x2071, 0x00);
  run(kFlagQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(kStateQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  // Called when the item is already gone, so the function forgets the pointer without calling
  // kRemoveShot; the reset below does remove the item and also zeroes the level.
  plant(kItemGone, {kDestroyEffects});
  run(kItemGone);
  EXPECT_EQ(word(0x22D0), 0u);
  plant(kReset, {kRemoveShot, kDestroyEffects});
  hold_shot();
  run(kReset);
  EXPECT_EQ(word(0x22D4), 0u);
  EXPECT_EQ(f.calls_to(kRemoveShot)[0].arg(3), kShot);

  plant(kStartPhys, {kGroundPhysics});
  plant(kAirPhys, {kAirPhysics});
  run(kStartPhys);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 1u);
  for (const u32 fn : kNoOps) run(fn);
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_charge_shot_smoke
