// Saxil's neutral special on the port fixture: the queries the ball asks,
// the clean-ups, the release with its recoil and sound, the charge sounds,
// the entries, the start, the charging loop to the full charge, the inputs,
// the cancel and the shot states, the physics and situation switches, and
// the forward throw's shot.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The routines under test come first; the next group holds the routines they call, whose recorded
// calls the tests examine, and two callbacks that the entries store.
constexpr u32 kLevel = 0x80146CCC, kCheckRemove = 0x80146D24, kCheckCancel = 0x80146D74, kSetNull = 0x80146DC8;
constexpr u32 kKoCleanUp = 0x80146E30, kHitCleanUp = 0x80146ED0, kRelease = 0x80146FA8, kChargeSound = 0x801471C8;
constexpr u32 kEnter = 0x80147320, kAirEnter = 0x801473F4, kStartAnim = 0x801474C0, kLoopAnim = 0x8014764C;
constexpr u32 kLoopFullAnim = 0x80147850, kCancelAnim = 0x80147880, kEndAnim = 0x80147910;
constexpr u32 kAirStartAnim = 0x80147954, kAirLoopAnim = 0x80147AEC, kAirLoopFullAnim = 0x80147CF0;
constexpr u32 kAirCancelAnim = 0x80147D20, kAirEndAnim = 0x80147DB0, kLoopIasa = 0x80147E34;
constexpr u32 kLoopFullIasa = 0x8014800C, kAirLoopIasa = 0x801481D8, kAirLoopFullIasa = 0x80148354;
// These are only run, with nothing asserted afterwards: returning is all that is expected of them.
constexpr u32 kNothing[] = {0x80147E30, 0x801481CC, 0x801481D0, 0x801481D4, 0x801484B8, 0x801484BC};
constexpr u32 kGroundPhysFns[] = {0x801484C0, 0x801484E0, 0x80148500, 0x80148520, 0x80148540};
constexpr u32 kAirPhysFns[] = {0x80148560, 0x80148580, 0x801485A0, 0x801485C0, 0x801485E0};
constexpr u32 kGroundColls[] = {0x80148600, 0x8014868C, 0x80148718, 0x801487A4, 0x80148830};
constexpr u32 kAirColls[] = {0x801488BC, 0x80148948, 0x801489D4, 0x80148A60, 0x80148AEC};
constexpr u32 kShoot = 0x80148B78;

constexpr u32 kJointPos = 0x8000B1CC, kAtan2 = 0x80022C30, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kGrounded = 0x8007D7FC, kAirborne = 0x8007D5D4, kRumble = 0x8007EBAC, kAirPhysics = 0x80084EEC;
constexpr u32 kGroundPhysics = 0x80084F3C, kSound = 0x80088148, kLoopSound = 0x80088510, kRoll = 0x8009917C;
constexpr u32 kColourEnd = 0x800BFFAC, kColour = 0x800BFFD0, kSpawnBall = 0x802C5000, kFlyingBall = 0x802C519C;
constexpr u32 kReleaseBall = 0x802C53F0, kRemoveBall = 0x802C573C, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kSpecialFall = 0x80096900;
constexpr u32 kOnGround = 0x80082708, kLanded = 0x80081D0C;
constexpr u32 kOnDeath2 = 0x80144EE4, kOnTakeDamage = 0x80144F18;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000, kBall = 0x80690000, kSounds = 0x803D0F90;

// Sets attributes small enough to work out by hand, so expected results can be written as plain
// numbers. Each test then goes through several routines on one fighter, and later steps often rely
// on fields left by earlier ones; moving or removing a run can change what follows.
struct SaxilNeutral : ft_state_test::FighterStateFixture {
  SaxilNeutral() {
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Three different joints, two of which repeat their offset in the low digits, so the pointer
    // passed to kJointPos tells which entry was read.
    f.set_u32(kParts, 0x80A20000);
    f.set_u32(kParts + 0x200, 0x80A20200);
    f.set_u32(kParts + 0x230, 0x80A20230);
    f.set_f32(kAttrs, 3.0f);         // full charge
    f.set_f32(kAttrs + 4, 0.5f);     // ground recoil
    f.set_f32(kAttrs + 8, 0.25f);    // air recoil
    f.set_u32(kAttrs + 0x0C, 1);     // step length
    f.set_u32(kAttrs + 0x10, 2);     // delay
    f.set_f32(kAttrs + 0x14, 4.0f);  // landing lag
    for (u32 i = 0; i < 4; ++i) f.set_u32(kSounds + 4 * i, 0x100 + i);
  }
};

TEST_F(SaxilNeutral, QueriesAndCleanUps) {
  plant(kLevel, {});
  f.cpu().regs.gpr[4] = 0x80700000;
  f.cpu().regs.gpr[5] = 0x80700004;
  run(kLevel);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  f.set_u32(kFighter + 0x2230, kBall);
  f.set_u32(kFighter + 0x2234, 2);
  // Both pointers are loaded again because r4 and r5 are volatile in the PowerPC calling
  // convention, so the previous run may have changed them.
  f.cpu().regs.gpr[4] = 0x80700000;
  f.cpu().regs.gpr[5] = 0x80700004;
  run(kLevel);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80700000), 2u);
  // The full charge of 3.0 comes back as the integer 3, next to the charge of 2.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80700004), 3u);
  run(kLevel, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);

  struct Case {
    u32 state;
    u8 flags;
    u32 remove, cancel;
  };
  // States 341 to 345 are on the ground and 346 to 350 are their air twins five higher. Inside
  // that range the ball is removed only when flag 2 is set, and cancelled only in the cancel
  // states 344 and 349; 351 lies outside, so both queries answer 1.
  for (const Case c : {Case{341, 0, 0, 0}, Case{341, 2, 1, 0}, Case{344, 0, 0, 1}, Case{349, 0, 0, 1},
                       Case{350, 0, 0, 0}, Case{351, 0, 1, 1}}) {
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u8(kFighter + 0x2071, c.flags);
    run(kCheckRemove);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.remove) << c.state;
    run(kCheckCancel);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.cancel) << c.state;
  }

  plant(kSetNull, {kDestroyEffects});
  f.set_u32(kFighter + 0x2238, 1);
  run(kSetNull);
  EXPECT_EQ(word(0x2230), 0u);
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(f.calls_to(kDestroyEffects).size(), 1u);

  plant(kHitCleanUp, {kRemoveBall, kDestroyEffects, kColourEnd, kDestroyEffects});
  f.set_u32(kFighter + 0x2230, kBall);
  // 3 of 3 is a full charge, which survives a hit and leaves the colour effect running. The 1 set
  // further down is not full, so it drops to 0 and the effect is ended.
  f.set_u32(kFighter + 0x2234, 3);
  run(kHitCleanUp);
  EXPECT_EQ(f.calls_to(kRemoveBall).at(0).arg(3), kBall);
  EXPECT_EQ(word(0x2234), 3u);
  EXPECT_TRUE(f.calls_to(kColourEnd).empty());
  f.set_u32(kFighter + 0x2234, 1);
  run(kHitCleanUp);
  EXPECT_EQ(word(0x2234), 0u);
  EXPECT_EQ(f.calls_to(kColourEnd).at(0).arg(3), kFighter);

  plant(kKoCleanUp, {kRemoveBall, kDestroyEffects, kColourEnd, kDestroyEffects});
  f.set_u32(kFighter + 0x2234, 3);
  run(kKoCleanUp);
  EXPECT_EQ(word(0x2234), 0u);
  // Recorded calls add up over the test: one came from the hit clean-up with a partial charge, the
  // second from this KO, which drops even a full charge.
  EXPECT_EQ(f.calls_to(kColourEnd).size(), 2u);
}

TEST_F(SaxilNeutral, ReleaseAndChargeSounds) {
  plant(kRelease, {kJointPos, kReleaseBall, kSound});
  f.set_u32(kFighter + 0x2204, 1);
  run(kRelease);
  EXPECT_TRUE(f.calls_to(kReleaseBall).empty());
  // The trigger is not written again, so this run depends on the one without a ball having left it
  // at 1.
  f.set_u32(kFighter + 0x2230, kBall);
  f.set_u32(kFighter + 0x2234, 2);
  f.set_u32(kFighter + 0x10, 345);
  f.set_u32(kFighter + 0xE0, 0);
  // Must be the same after the release, as checked below, although the routine calls out in
  // between.
  f.set_u32(kFighter + 0x1974, 0x80710000);
  set_field(0x2C, -1.0f);
  run(kRelease);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80A20230u);
  const auto r = f.calls_to(kReleaseBall).at(0);
  EXPECT_EQ(r.arg(3), kBall);
  // The angle is the single nearest to pi, widened to double, because the fighter faces -1; the
  // charge of 2 and full charge of 3 follow it as floats.
  EXPECT_EQ(r.farg(1), f64(3.14159274f));
  EXPECT_EQ(r.farg(2), 2.0);
  EXPECT_EQ(r.farg(3), 3.0);
  // The size is the charge of 2 times the ground recoil of 0.5. The air recoil of 0.25 would have
  // given 0.5, so this also shows that 0xE0 = 0 selects the ground value.
  EXPECT_EQ(field(0xEC), -1.0f);
  EXPECT_EQ(word(0x2234), 0u);
  EXPECT_EQ(word(0x2230), 0u);
  EXPECT_EQ(word(0x1974), 0x80710000u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 200115u);

  plant(kChargeSound, {kLoopSound});
  run(kChargeSound);
  EXPECT_TRUE(f.calls_to(kLoopSound).empty());
  f.set_u32(kFighter + 0x2208, 1);
  run(kChargeSound);
  EXPECT_EQ(f.calls_to(kLoopSound).at(0).arg(4), 0x100u);
  // At charge 0 the level is stored as 0.0001, not 0.
  EXPECT_EQ(field(0x2350), 0.0001f);
  f.set_u32(kFighter + 0x2234, 3);
  run(kChargeSound);
  // Going from nothing to 3 of 3 plays only the last entry, 0x103, and skips the two between. The
  // level is then 1.0, so the repeated run crosses no mark and stays silent.
  EXPECT_EQ(f.calls_to(kLoopSound).at(1).arg(4), 0x103u);
  EXPECT_EQ(field(0x2350), 1.0f);
  run(kChargeSound);
  EXPECT_EQ(f.calls_to(kLoopSound).size(), 2u);
}

TEST_F(SaxilNeutral, EntriesStartAndLoopToFullCharge) {
  plant(kEnter, {kChangeMotionState, kGrounded, kFirstFrame});
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 3.0f);
  run(kEnter);
  EXPECT_EQ(state_changes().back().state, 341u);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x234C), 2u);
  EXPECT_EQ(word(0x21E4), kOnDeath2);
  EXPECT_EQ(word(0x21DC), kOnTakeDamage);
  EXPECT_EQ(word(0x21E8), kOnDeath2);
  set_field(0x84, 3.0f);
  // A charge kept from before removes the delay: the ground entry with charge 0 took the
  // attribute's 2, this one gets 0. The air entry also halves the vertical speed, where the ground
  // entry clears it.
  f.set_u32(kFighter + 0x2234, 1);
  run(kAirEnter);
  EXPECT_EQ(state_changes().back().state, 346u);
  EXPECT_EQ(field(0x84), 1.5f);
  EXPECT_EQ(word(0x234C), 0u);

  plant(kStartAnim, {kJointPos, kSpawnBall, kFramesLeft, kChangeMotionState, kChangeMotionState});
  answer(kSpawnBall, kBall);
  // The charge is still 1 of 3 from the air entry, so once the ball is made the start goes on to
  // the loop, state 342. With the charge raised to 3 the air start goes straight to its shot, 350,
  // and makes no second ball.
  f.set_u32(kFighter + 0x220C, 1);
  run(kStartAnim);
  EXPECT_EQ(f.calls_to(kSpawnBall).at(0).arg(5), 35u);
  EXPECT_EQ(f.calls_to(kSpawnBall).at(0).arg(6), 112u);
  EXPECT_EQ(word(0x2230), kBall);
  EXPECT_EQ(state_changes().back().state, 342u);
  f.set_u32(kFighter + 0x2234, 3);
  plant(kAirStartAnim, {kJointPos, kSpawnBall, kFramesLeft, kChangeMotionState, kChangeMotionState});
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().back().state, 350u);
  EXPECT_EQ(f.calls_to(kSpawnBall).size(), 1u);

  plant(kLoopAnim, {kJointPos, kSpawnBall, kChargeSound, kChangeMotionState, kRumble, kJointPos, kEffect, kColour});
  plant(kChargeSound, {kLoopSound});
  // One step short of full: with no delay and the counter at the step length of 1, this run raises
  // the charge to 3 and moves on to the full-charge loop, carrying over the animation frame 9.0.
  f.set_u32(kFighter + 0x2234, 2);
  f.set_u32(kFighter + 0x234C, 0);
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u32(kFighter + 0x2348, 0);
  set_field(0x894, 9.0f);
  run(kLoopAnim);
  EXPECT_EQ(word(0x2234), 3u);
  EXPECT_EQ(state_changes().back().state, 343u);
  EXPECT_EQ(state_changes().back().flags, 0x000C4280u);
  EXPECT_EQ(state_changes().back().frame, 9.0);
  EXPECT_EQ(word(0x2348), 1u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 12u);
  EXPECT_EQ(f.calls_to(kJointPos).back().arg(3), 0x80A20000u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 27u);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), 92u);
  // Reads the routine's released stack frame: r1 is back at the caller's value, so the 112-byte
  // frame lies just below it, and the word wanted is the second one of the vector at 0x34. It has
  // to be read before another run reuses that stack.
  EXPECT_EQ(single(f.cpu().regs.gpr[1] - 112 + 0x34 + 4), 7.0f);
  f.set_u32(kFighter + 0x234C, 3);
  plant(kAirLoopAnim, {kJointPos, kSpawnBall, kChargeSound});
  run(kAirLoopAnim);
  EXPECT_EQ(word(0x234C), 2u);

  plant(kLoopFullAnim, {});
  plant(kAirLoopFullAnim, {});
  // 12.5 is cut to 12, which shows that the full-charge loop sets the charge from the attribute by
  // truncation.
  f.set_f32(kAttrs, 12.5f);
  run(kLoopFullAnim);
  EXPECT_EQ(word(0x2234), 12u);
  EXPECT_EQ(word(0x2348), 1u);
  run(kAirLoopFullAnim);
  EXPECT_EQ(word(0x2348), 0u);
}

TEST_F(SaxilNeutral, InputsCancelAndShot) {
  plant(kLoopIasa, {kRoll, kRemoveBall, kChangeMotionState, kChangeMotionState, kRemoveBall});
  f.set_u32(kFighter + 0x2230, kBall);
  // A roll takes the ball away and clears its field without going through a recorded state change,
  // which is why the list is still empty further down.
  answer(kRoll, 1);
  run(kLoopIasa);
  EXPECT_EQ(f.calls_to(kRemoveBall).size(), 1u);
  EXPECT_EQ(word(0x2230), 0u);
  answer(kRoll, 0);
  f.set_u32(kFighter + 0x668, 0x200);
  // One frame of delay is enough to block the shot; at 0 the same press leads to 345. Cancelling
  // does not wait: with a delay of 5 it still reaches 349.
  f.set_u32(kFighter + 0x234C, 1);
  run(kLoopIasa);
  EXPECT_TRUE(state_changes().empty());
  f.set_u32(kFighter + 0x234C, 0);
  run(kLoopIasa);
  EXPECT_EQ(state_changes().back().state, 345u);
  f.set_u32(kFighter + 0x668, 0x80000000);
  f.set_u32(kFighter + 0x234C, 5);
  plant(kAirLoopIasa, {kChangeMotionState, kChangeMotionState, kRemoveBall});
  run(kAirLoopIasa);
  EXPECT_EQ(state_changes().back().state, 349u);

  plant(kLoopFullIasa, {kRoll, kRemoveBall, kChangeMotionState, kChangeMotionState, kRemoveBall});
  plant(kAirLoopFullIasa, {kChangeMotionState, kChangeMotionState, kRemoveBall});
  // The delay last written is 5, yet the shot goes through, since the full-charge loop does not
  // hold it back.
  f.set_u32(kFighter + 0x668, 0x100);
  run(kLoopFullIasa);
  EXPECT_EQ(state_changes().back().state, 345u);
  f.set_u32(kFighter + 0x668, 0x80000000);
  run(kAirLoopFullIasa);
  EXPECT_EQ(state_changes().back().state, 349u);

  plant(kCancelAnim, {kRemoveBall, kFramesLeft, kIdle});
  plant(kAirCancelAnim, {kRemoveBall, kFramesLeft, kFall});
  run(kCancelAnim);
  run(kAirCancelAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);

  plant(kEndAnim, {kRelease, kFramesLeft, kIdle});
  plant(kAirEndAnim, {kRelease, kFramesLeft, kFall, kSpecialFall});
  plant(kRelease, {});
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 2u);
  run(kAirEndAnim);
  // The landing lag attribute is 4.0, so the air shot ends in the special fall and hands the lag
  // on in f2.
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 4.0);
  for (const u32 fn : kNothing) run(fn);
}

// Checks that each physics callback reaches the shared ground or air physics, that ground and air
// states swap with their twins, and that the throw's shot is taken only by fighter kind 16.
TEST_F(SaxilNeutral, PhysicsSwitchesAndThrowShot) {
  for (const u32 fn : kGroundPhysFns) {
    plant(fn, {kGroundPhysics});
    run(fn);
  }
  for (const u32 fn : kAirPhysFns) {
    plant(fn, {kAirPhysics});
    run(fn);
  }
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 5u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 5u);
  set_field(0x894, 5.0f);
  // Index i pairs ground state 341 + i with air state 346 + i. No answer is set for the ground
  // check, so it reads as having left the ground, while the landing check is told 1 to bring the
  // fighter back.
  for (u32 i = 0; i < 5; ++i) {
    plant(kGroundColls[i], {kOnGround, kAirborne, kChangeMotionState});
    run(kGroundColls[i]);
    EXPECT_EQ(state_changes().back().state, 346u + i);
    // The loop and the full-charge loop, i = 1 and 2, carry the extra bit 0x200 in their change
    // flags.
    EXPECT_EQ(state_changes().back().flags, i == 1 || i == 2 ? 0x0C4C5280u : 0x0C4C5080u);
    plant(kAirColls[i], {kLanded, kGrounded, kChangeMotionState});
    answer(kLanded, 1);
    run(kAirColls[i]);
    EXPECT_EQ(state_changes().back().state, 341u + i);
    EXPECT_EQ(word(0x21DC), kOnTakeDamage);
    answer(kLanded, 0);
  }

  plant(kShoot, {kJointPos, kJointPos, kAtan2, kFlyingBall, kSound});
  f.set_u32(kFighter + 0x4, 16);
  f.set_u32(kFighter + 0x220C, 1);
  run(kShoot);
  EXPECT_EQ(word(0x220C), 0u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80A20230u);
  EXPECT_EQ(f.calls_to(kJointPos).at(1).arg(3), 0x80A20200u);
  EXPECT_EQ(f.calls_to(kFlyingBall).at(0).arg(5), 112u);
  // The shot goes out at full charge whatever has been stored up: 3.0 is passed as the integer 3.
  EXPECT_EQ(f.calls_to(kFlyingBall).at(0).arg(6), 3u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 200115u);
  // For another kind the request is not consumed and stays at 1, whereas kind 16 cleared it above.
  f.set_u32(kFighter + 0x4, 2);
  f.set_u32(kFighter + 0x220C, 1);
  run(kShoot);
  EXPECT_EQ(word(0x220C), 1u);
}

}  // namespace
}  // namespace korv::game::ft_saxil_neutral_smoke
