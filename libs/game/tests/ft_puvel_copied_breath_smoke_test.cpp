// The copying kind's copied fire breath on the port fixture: the entries
// for both copied kinds, the breath control with its flame, the flame
// spawn's variant, attack and sound, the gauge refill and maxima, the loop's
// restarts and camera quake, the end states and the ground/air switches.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_breath_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Guest addresses of the functions under test. A test plants one with the list of functions it
// calls, then runs it and reads back the recorded calls and the fighter's words.
constexpr u32 kFlame = 0x800FA588, kRefill = 0x800FA7D4, kMax1 = 0x800FA83C, kMax2 = 0x800FA878;
constexpr u32 kEnter = 0x800FA8B4, kAirEnter = 0x800FA958, kStartAnim = 0x800FA9FC, kLoopAnim = 0x800FAA74;
constexpr u32 kEndAnim = 0x800FAB18, kAirStartAnim = 0x800FAB54, kAirLoopAnim = 0x800FABCC;
constexpr u32 kAirEndAnim = 0x800FAC70, kLoopIasa = 0x800FACB0, kAirLoopIasa = 0x800FAE14;
constexpr u32 kNoOps[] = {0x800FACAC, 0x800FAE0C, 0x800FAE10, 0x800FAF70};
constexpr u32 kGroundPhys[] = {0x800FAF74, 0x800FAF94, 0x800FAFB4};
constexpr u32 kAirPhys[] = {0x800FAFD4, 0x800FAFF4, 0x800FB014};

// Functions that appear as callees in the planted lists. Their calls are recorded with arguments,
// and a test can choose their answer; kFramesLeft and kOnGround act as zero when no answer is
// given.
constexpr u32 kJointPosition = 0x8000B1CC, kQuake = 0x80030E44, kFramesLeft = 0x8006F238;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708;
constexpr u32 kAirPhysics = 0x80084DB0, kGroundPhysics = 0x80084F3C, kPlaySfx = 0x80088148;
constexpr u32 kAttackReset = 0x800892A0, kNewAttack = 0x80089824, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kAttackId = 0x8026AE60, kSpawnFlame = 0x802ACBA0, kRandi = 0x80380580;
// The three tables lie 0x80 bytes apart, room for 32 words of 4 bytes. That 32 is also the bound
// the flame spawn passes to kRandi.
constexpr u32 kDecision = 0x803CB540, kFirst = 0x803CB5C0, kSecond = 0x803CB640;

constexpr u32 kFlameJoint = 0x80681000;

// Gives the guest functions round attribute and gauge values, so that one step of a refill, drain
// or counter can be read exactly from the result.
struct CopiedBreath : puvel_special_test::PuvelSpecialFixture {
  CopiedBreath() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialdrazen") {
    // Part entries are 16 bytes long, so this fills the first word of entry 12, the joint the
    // flame's position is asked from.
    f.set_u32(kParts + 16 * 12, kFlameJoint);
    f.set_u32(kAttrs + 0x118, 2);
    attr(0x11C, 0.5f);
    attr(0x120, 0.25f);
    attr(0x124, 40.0f);
    attr(0x128, 10.0f);
    attr(0x12C, 30.0f);
    attr(0x130, 6.0f);
    f.set_u32(kAttrs + 0x134, 3);
    attr(0x138, 2.0f);
    attr(0x13C, 1.0f);
    set_field(0x2C, -1.0f);
    set_field(0x38, 1.5f);
    set_field(0x22B0, 20.0f);
    set_field(0x22B4, 6.0f);
    // The marks 0x100 + i and 0x200 + i make a chosen variant tell both its table and its index:
    // 0x203 can only be entry 3 of kSecond.
    for (u32 i = 0; i < 32; ++i) {
      f.set_u32(kDecision + 4 * i, 1);
      f.set_u32(kFirst + 4 * i, 0x100 + i);
      f.set_u32(kSecond + 4 * i, 0x200 + i);
    }
  }
  // Lists the flame spawn's call sites in code order. kRandi stands four times because it has four
  // sites, although the runs below pass through one or two of them.
  void plant_flame() {
    plant(kFlame,
          {kJointPosition, kRandi, kRandi, kRandi, kRandi, kSpawnFlame, kAttackId, kNewAttack, kAttackReset, kPlaySfx});
  }
};

// The kind at 0x2238 picks the family of states: 31 gives 538 on the ground, 5 gives 446 in the
// air. The 9 stored at 0x234C is there to show that the entry clears it.
TEST_F(CopiedBreath, EntriesPickTheStateByCopiedKindAndResetTheUse) {
  plant(kEnter, {kChangeMotionState, kAttackId});
  answer(kAttackId, 0x77);
  f.set_u32(kFighter + 0x2238, 31);
  f.set_u32(kFighter + 0x234C, 9);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 538u);
  EXPECT_EQ(state_changes()[0].flags, 0u);
  EXPECT_EQ(word(0x2344), 0x77u);
  EXPECT_EQ(word(0x2348), 0xFFFFFFFFu);
  EXPECT_EQ(word(0x2350), 1u);
  for (const u32 o : {0x2340u, 0x234Cu, 0x2354u, 0x2358u}) EXPECT_EQ(word(o), 0u);

  plant(kAirEnter, {kChangeMotionState, kAttackId});
  f.set_u32(kFighter + 0x2238, 5);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 446u);
}

// Runs the spawn twice on one fixture. The first run starts with 0xFFFFFFFF as the previous
// variant and 0x2354 at 0; the second starts with variant 2 and the count at 1, and there the
// attack stays as it is.
TEST_F(CopiedBreath, FlameSpawnDrawsTwiceAtFirstRenewsTheAttackAndPlaysTheLowSound) {
  plant_flame();
  answer(kRandi, 3);
  answer(kAttackId, 0x55);
  f.set_u32(kFighter + 0x2344, 0x44);
  f.set_u32(kFighter + 0x2348, 0xFFFFFFFF);
  run(kFlame);
  const auto where = f.calls_to(kJointPosition)[0];
  EXPECT_EQ(where.arg(3), kFlameJoint);
  EXPECT_EQ(single(where.arg(4) + 4), 0.5f);
  EXPECT_EQ(single(where.arg(4) + 8), 3.0f);
  EXPECT_EQ(f.calls_to(kRandi).size(), 2u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 32u);
  const auto spawn = f.calls_to(kSpawnFlame)[0];
  // The buffer that kJointPosition fills is the one handed on to the spawn, so the flame starts at
  // the computed point.
  EXPECT_EQ(spawn.arg(4), where.arg(5));
  // The flame carries the id stored before this run, 0x44. The new id 0x55 is fetched after the
  // spawn and so serves later flames.
  EXPECT_EQ(spawn.arg(5), 0x44u);
  EXPECT_EQ(spawn.arg(6), 0x203u);
  // The two gauges, 20.0 and 6.0, are passed as whole numbers.
  EXPECT_EQ(spawn.arg(7), 20u);
  EXPECT_EQ(spawn.arg(8), 6u);
  EXPECT_EQ(spawn.arg(9), 154u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x2348), 0x203u);
  EXPECT_EQ(word(0x2344), 0x55u);
  EXPECT_EQ(f.calls_to(kNewAttack)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kPlaySfx)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kPlaySfx)[0].arg(4), 150059u);
  EXPECT_EQ(word(0x2354), 1u);

  // A second flame: one draw from the first table, no new attack, no sound.
  f.set_u32(kFighter + 0x2348, 2);
  run(kFlame);
  EXPECT_EQ(f.calls_to(kRandi).size(), 3u);
  // kRandi still answers 3, so entry 3 of the first table gives 0x100 + 3.
  EXPECT_EQ(word(0x2348), 0x103u);
  EXPECT_EQ(f.calls_to(kAttackId).size(), 1u);
  EXPECT_EQ(f.calls_to(kPlaySfx).size(), 1u);
  EXPECT_EQ(word(0x2354), 2u);
}

// The loop's input function calls the real flame spawn here: plant_sites leaves kFlame to run, and
// the calls below it are the recorded ones. Both gauges start at the fixture's 20 and 6.
TEST_F(CopiedBreath, BreathGoesOnThroughTheMinimumThenEndsWhileTheGaugesStillDrain) {
  plant_sites(kLoopIasa, {kChangeMotionState, kFlame});
  stand_in(kChangeMotionState);
  plant_flame();
  run(kLoopIasa);
  EXPECT_EQ(f.calls_to(kSpawnFlame).size(), 1u);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(field(0x22B0), 19.0f);
  EXPECT_EQ(field(0x22B4), 6.0f);  // held at its minimum
  EXPECT_TRUE(state_changes().empty());

  // Sets the words to a breath that may end: 2 at 0x234C, no restarts outstanding at 0x2350, and
  // no button held. The kind 31 then selects end state 540.
  f.set_u32(kFighter + 0x234C, 2);
  f.set_u32(kFighter + 0x2350, 0);
  f.set_u32(kFighter + 0x2340, 2);
  f.set_u32(kFighter + 0x2238, 31);
  run(kLoopIasa);
  EXPECT_EQ(state_changes()[0].state, 540u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(word(0x234C), 2u);
  // The gauge loses its 1.0 on the ending frame too, from 19 to 18.
  EXPECT_EQ(field(0x22B0), 18.0f);

  plant_sites(kAirLoopIasa, {kChangeMotionState, kFlame});
  f.set_u32(kFighter + 0x2238, 5);
  run(kAirLoopIasa);
  EXPECT_EQ(state_changes()[1].state, 448u);
  // With bit 0x200 held in the input word the same counters no longer end the breath, so the
  // number of state changes stays at 2.
  f.set_u32(kFighter + 0x65C, 0x200);
  run(kAirLoopIasa);
  EXPECT_EQ(state_changes().size(), 2u);
}

// No kind is stored in this test. State 444 then blocks the refill, while 539 lets one step
// through.
TEST_F(CopiedBreath, RefillSkipsTheMovesOwnStatesAndStopsAtTheMaxima) {
  plant(kRefill, {});
  f.set_u32(kFighter + 0x10, 444);
  run(kRefill);
  EXPECT_EQ(field(0x22B0), 20.0f);
  f.set_u32(kFighter + 0x10, 539);
  // One step of 0.25 would give 30.125, which is cut to the maximum of 30. The other gauge has
  // room and simply gains 0.5.
  set_field(0x22B4, 29.875f);
  run(kRefill);
  EXPECT_EQ(field(0x22B0), 20.5f);
  EXPECT_EQ(field(0x22B4), 30.0f);

  plant(kMax1, {});
  plant(kMax2, {});
  // A null object gets a fixed answer, 1 or 2 by function; with a fighter the answers are the
  // maxima 40 and 30 as integers.
  run(kMax1, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kMax2, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  run(kMax1);
  EXPECT_EQ(f.cpu().regs.gpr[3], 40u);
  run(kMax2);
  EXPECT_EQ(f.cpu().regs.gpr[3], 30u);
}

// The counter at 0x2358 runs 1, 2, then back to 0 at the period of 3, and the quake comes on the
// run that finds it at 0. Each function gets a fresh fixture so that its counters start clean.
TEST_F(CopiedBreath, LoopCountsRestartsAtFrameZeroAndQuakesEveryPeriod) {
  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
    SCOPED_TRACE(fn);
    CopiedBreath t;
    t.plant(fn, {kQuake});
    t.f.set_u32(kFighter + 0x2350, 1);
    t.run(fn);
    EXPECT_EQ(t.word(0x2350), 0u);
    ASSERT_EQ(t.f.calls_to(kQuake).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kQuake)[0].arg(3), 2u);
    EXPECT_EQ(t.f.calls_to(kQuake)[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(t.word(0x2358), 1u);
    // Moves the animation off frame zero, so the next two runs advance the quake counter without
    // counting a restart.
    t.set_field(0x894, 4.0f);
    t.run(fn);
    t.run(fn);
    EXPECT_EQ(t.word(0x2358), 0u);
    EXPECT_EQ(t.word(0x2350), 0u);
    EXPECT_EQ(t.f.calls_to(kQuake).size(), 1u);
  }
}

// Start and end functions act when kFramesLeft answers zero. Once it answers 1, the last two runs
// must add neither a state change nor a fall.
TEST_F(CopiedBreath, StartAndEndAnimationsChainTheStates) {
  plant(kStartAnim, {kFramesLeft, kChangeMotionState});
  plant(kAirStartAnim, {kFramesLeft, kChangeMotionState});
  f.set_u32(kFighter + 0x2238, 31);
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes()[0].state, 539u);
  EXPECT_EQ(state_changes()[1].state, 542u);
  plant(kEndAnim, {kFramesLeft, kIdle});
  plant(kAirEndAnim, {kFramesLeft, kFall});
  run(kEndAnim);
  run(kAirEndAnim);
  EXPECT_EQ(order().back(), kFall);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  answer(kFramesLeft, 1);
  run(kStartAnim);
  run(kAirEndAnim);
  EXPECT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
}

// Each case runs one collision function that finds the ground lost or reached. The two loop
// functions add 0x800 to the flags, 0x0C4C5880 against 0x0C4C5080.
TEST_F(CopiedBreath, CollisionSwitchesKeepTheFrameWithTheLoopFlags) {
  struct Case {
    u32 fn;
    bool ground;
    u32 state;
    u32 flags;
  };
  for (const Case c : {Case{0x800FB034, true, 446, 0x0C4C5080}, Case{0x800FB0C4, true, 447, 0x0C4C5880},
                       Case{0x800FB154, true, 448, 0x0C4C5080}, Case{0x800FB1E4, false, 444, 0x0C4C5080},
                       Case{0x800FB274, false, 444, 0x0C4C5880}, Case{0x800FB304, false, 445, 0x0C4C5080}}) {
    SCOPED_TRACE(c.fn);
    CopiedBreath t;
    t.plant(c.fn, {c.ground ? kOnGround : kLanded, c.ground ? kToAir : kToGround, kChangeMotionState});
    // The answer 2 instead of 1 shows that a nonzero result other than 1 also counts as landed.
    // For the ground cases the unanswered kOnGround already means that the ground is gone.
    if (!c.ground) t.answer(kLanded, 2);
    t.set_field(0x894, 7.25f);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    EXPECT_EQ(t.state_changes()[0].flags, c.flags);
    EXPECT_EQ(t.state_changes()[0].frame, 7.25);
    EXPECT_EQ(t.f.calls_to(c.ground ? kToAir : kToGround)[0].arg(3), kFighter);
  }
}

// Three slots per physics step must give three calls. The no-ops have no expectation of their own;
// they just have to run through.
TEST_F(CopiedBreath, PhysicsAndNoOps) {
  for (const u32 fn : kGroundPhys) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhys) plant(fn, {kAirPhysics});
  for (const u32 fn : kGroundPhys) run(fn);
  for (const u32 fn : kAirPhys) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 3u);
  for (const u32 fn : kNoOps) run(fn);
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_breath_smoke
