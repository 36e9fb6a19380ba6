// The creature that hops in place for a set number of loops on the port
// fixture: the set-up, the state entries, the loop counts of the grounded
// and airborne forms, the effect and sound timers, the fall and the hop
// test that takes it into the air.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_lissel_creature_smoke_test {
namespace item_lissel_creature_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::Projectile;

constexpr u32 kSpawned = 0x802D007C, kEvtUnk = 0x802D0118, kLand1 = 0x802D0138, kBackTo1 = 0x802D01A0;
constexpr u32 kAnim1 = 0x802D0204, kPhys1 = 0x802D02BC, kColl1 = 0x802D0390, kEnter2 = 0x802D03F8;
constexpr u32 kAnim2 = 0x802D0454, kPhys2 = 0x802D04F8, kColl2 = 0x802D05AC, kEnter3 = 0x802D05D8;
constexpr u32 kBackTo3 = 0x802D062C, kAnim3 = 0x802D0690, kPhys3 = 0x802D06EC, kColl3 = 0x802D070C;
constexpr u32 kEnter4 = 0x802D0774, kEnter4Air = 0x802D07C0, kAnim4 = 0x802D080C, kPhys4 = 0x802D0860;
constexpr u32 kColl4 = 0x802D08C4, kEnter0 = 0x802D08F0, kAnim0 = 0x802D0964, kPhys0 = 0x802D0988;
constexpr u32 kColl0 = 0x802D09A8;

// Addresses of the functions the creature calls; the fixture stubs each of them, and the tests
// look up calls by these constants.
constexpr u32 kEnterState = 0x80268E5C, kItemSound = 0x8026AE84, kForget = 0x8026B894, kAirStep = 0x8026DA08;
constexpr u32 kAirLand = 0x8026E248, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kAirborne = 0x802762BC, kRelease = 0x80279CDC, kGrow = 0x80279FF8, kFall = 0x8027A09C;
constexpr u32 kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVelocity = 0x8027A344;
constexpr u32 kCreatureEffect = 0x8027ADEC, kRandi = 0x80380580;

constexpr u32 kBones = 0x806A0000, kBone1 = 0x806B0000, kBone2 = 0x806C0000;

// The stubs record their arguments. A test scripts results through words: each queued value serves
// one call, and once the queue is empty the stub acts as if it answered 0, which the creature
// reads as an ended animation or as no ground.
struct LisselSmoke : Projectile {
  LisselSmoke() : Projectile({"vantor/it/kinds/itlissel"}) {
    stub_all({kEnterState, kItemSound, kForget, kAirStep, kAirLand, kAnimRunning, kStop, kPose, kAirborne, kRelease,
              kGrow, kFall, kLanding, kRootMotion, kMotionVelocity, kCreatureEffect, kRandi});
    // The item reaches its joints through the pointer at 0xBBC; entries 1 and 2 of that table are
    // the two used here.
    f.set_u32(kItem + 0xBBC, kBones);
    f.set_u32(kBones + 4, kBone1);
    f.set_u32(kBones + 8, kBone2);
    // 0.5 and 2.0 are exact in binary, so the fall tests can compare for equality.
    f.set_f32(kCommonAttrs + 0x10, 0.5f);
    f.set_f32(kCommonAttrs + 0x14, 2.0f);
  }
  // Looks only at the latest run, since each run starts a new call record. The ASSERT leaves this
  // helper, not the calling test, and keeps at(0) from being reached with no call recorded.
  void expect_entered(u32 state, u32 options) {
    ASSERT_EQ(f.calls_to(kEnterState).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), options);
    // The same two callback words are expected whichever state was entered.
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
  }
};

TEST_F(LisselSmoke, SetUpStoresItsCountsAndEntersTheRelease) {
  f.set_f32(kAttrs + 0x0, 0.5f);
  f.set_u32(kAttrs + 0x4, 3);
  f.set_u32(kAttrs + 0x8, 10);
  f.set_u32(kAttrs + 0xC, 4);
  // Starts nonzero so that the 0 expected below can only come from the set-up.
  f.set_f32(kItem + 0xE44, 9.0f);
  run(kSpawned);
  EXPECT_EQ(get(kItem + 0x2C), 0.0f);
  EXPECT_EQ(word(kItem + 0xE38), 3u);
  EXPECT_EQ(word(kItem + 0xE3C), 10u);
  EXPECT_EQ(word(kItem + 0xE40), 4u);
  EXPECT_EQ(get(kItem + 0xE44), 0.0f);
  expect_entered(0, 2);
  EXPECT_EQ(f.calls_to(kAirborne).size(), 1u);
  EXPECT_EQ(f.calls_to(kPose).size(), 1u);
  // Float arguments are read back as doubles; 0.5 is the attribute at offset 0 and converts
  // exactly.
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2725u);
}

TEST_F(LisselSmoke, StateEntries) {
  struct Case {
    u32 entry, state, options;
    bool stops, motion, clears_fall;
  };
  // Entries used when an animation ends pass 2. Those used when the ground is lost or found again
  // pass 0x11, except the first landing out of state 0, which passes 2 and also makes the stop
  // call.
  for (const Case c : {Case{kLand1, 1, 2, true, false, true}, Case{kBackTo1, 1, 0x11, false, true, true},
                       Case{kEnter2, 2, 0x11, false, true, false}, Case{kEnter3, 3, 2, false, false, true},
                       Case{kBackTo3, 3, 0x11, false, true, true}, Case{kEnter4, 4, 2, false, false, false},
                       Case{kEnter4Air, 4, 0x11, false, false, false}}) {
    // Set again for each case, because an entry that clears the fall speed would leave 0 behind
    // for the next one.
    f.set_f32(kItem + 0xE34, 5.0f);
    run(c.entry);
    expect_entered(c.state, c.options);
    EXPECT_EQ(f.calls_to(kStop).size(), c.stops ? 1u : 0u) << std::hex << c.entry;
    EXPECT_EQ(f.calls_to(kRootMotion).size(), c.motion ? 1u : 0u) << std::hex << c.entry;
    if (c.motion) {
      EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kBone1);
    }
    // States 1 and 3 start with no fall speed, while states 2 and 4, the airborne ones, carry on
    // with the speed they were given.
    EXPECT_EQ(get(kItem + 0xE34), c.clears_fall ? 0.0f : 5.0f) << std::hex << c.entry;
  }
}

TEST_F(LisselSmoke, LoopsOfTheGroundedAndAirborneForms) {
  f.set_f32(kItem + 0xDDC, 3.0f);
  // With a count of 2 the first end leaves 1 and replays state 1; the second leaves 0 and goes on
  // to state 3.
  f.set_u32(kItem + 0xE38, 2);
  EXPECT_EQ(run(kAnim1), 0u);  // the animation ended, one loop left: state 1 again
  EXPECT_EQ(get(kItem + 0xE44), 3.0f);
  EXPECT_EQ(word(kItem + 0xE38), 1u);
  expect_entered(1, 2);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  EXPECT_EQ(run(kAnim1), 0u);  // none left: the last animation
  expect_entered(3, 2);
  // A nonzero answer means the animation still runs, so no state is entered. This value is used up
  // by the next run, and the later ones see an ended animation again.
  words[kAnimRunning] = {1};
  run(kAnim1);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // The airborne form tests the count first and decrements afterwards: 1 still returns to state 1
  // and leaves 0, then 0 leads to state 4 and wraps to 0xFFFFFFFF.
  f.set_u32(kItem + 0xE38, 1);
  run(kAnim2);
  expect_entered(1, 2);
  EXPECT_EQ(word(kItem + 0xE38), 0u);
  run(kAnim2);
  expect_entered(4, 2);
  EXPECT_EQ(word(kItem + 0xE38), 0xFFFFFFFFu);
  // Two queued answers for two runs: the ended animation makes the callback return 1, the running
  // one 0.
  words[kAnimRunning] = {0, 1};
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_EQ(run(kAnim3), 0u);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kAnim4), 1u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kBone1);
}

TEST_F(LisselSmoke, EffectAndSoundTimers) {
  f.set_u32(kAttrs + 0x8, 6);
  f.set_u32(kAttrs + 0xC, 2);
  // Both counters stand at 1, so one call brings both to zero: the effect and the sound fire
  // together, and the counters reload to 6 and 2 from the attributes.
  f.set_u32(kItem + 0xE3C, 1);
  f.set_u32(kItem + 0xE40, 1);
  // A draw of 0 selects sound 0x2727.
  words[kRandi] = {0};
  run(kPhys1);
  const auto effect = f.calls_to(kCreatureEffect).at(0);
  EXPECT_EQ(effect.arg(3), 0x470u);
  EXPECT_EQ(effect.arg(5), kBone2);
  // This is 2.6f widened to double, which is not the same value as the double 2.6.
  EXPECT_EQ(effect.farg(1), 2.5999999046325684);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2727u);
  EXPECT_EQ(word(kItem + 0xE40), 2u);
  EXPECT_EQ(word(kItem + 0xE3C), 6u);
  EXPECT_EQ(f.calls_to(kMotionVelocity).size(), 1u);
  run(kPhys1);
  EXPECT_TRUE(f.calls_to(kCreatureEffect).empty());
  EXPECT_EQ(word(kItem + 0xE3C), 5u);
  f.set_u32(kItem + 0xE3C, 1);
  f.set_u32(kItem + 0xE40, 1);
  // State 2 fires the effect but leaves the sound counter at 1, where state 1 would have played a
  // sound and reloaded it.
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kCreatureEffect).size(), 1u);
  EXPECT_TRUE(f.calls_to(kItemSound).empty());
  EXPECT_EQ(word(kItem + 0xE40), 1u);
}

TEST_F(LisselSmoke, FallWithTheCommonGravity) {
  // The fall speed goes 1.0, 1.5, 2.0, and the third step's 2.5 is held at 2.0. It is kept as a
  // positive number and stored negated as the vertical velocity.
  for (const u32 phys : {kPhys2, kPhys4}) {
    // High enough that three runs cannot bring the effect timer to zero.
    f.set_u32(kItem + 0xE3C, 9);
    f.set_f32(kItem + 0xE34, 1.0f);
    run(phys);
    EXPECT_EQ(get(kItem + 0xE34), 1.5f);
    EXPECT_EQ(get(kItem + 0x44), -1.5f);
    run(phys);
    EXPECT_EQ(get(kItem + 0xE34), 2.0f);
    run(phys);
    EXPECT_EQ(get(kItem + 0xE34), 2.0f);  // clamped
    EXPECT_EQ(f.calls_to(kMotionVelocity).size(), 1u);
  }
}

TEST_F(LisselSmoke, HopWithoutGroundTakesItIntoTheAir) {
  struct Case {
    u32 coll, next_state;
  };
  for (const Case c : {Case{kColl1, 2}, Case{kColl3, 4}}) {
    // A hop starts when the stored speed is below zero, the current one is above zero and the
    // ground step answers 0, which the unscripted stub does.
    f.set_f32(kItem + 0xE44, -1.0f);
    f.set_f32(kItem + 0xDDC, 1.0f);
    EXPECT_EQ(run(c.coll), 0u);
    expect_entered(c.next_state, 0x11);
    // The speeds still describe a hop, so the ground answer alone holds the creature in its state.
    words[kAirStep] = {1};
    run(c.coll);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
    // The ground answer has been used up, so here the current speed of exactly 0 is what prevents
    // the hop.
    f.set_f32(kItem + 0xDDC, 0.0f);
    run(c.coll);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
  run(kColl2);
  // The landing step receives the entry to use on touchdown: state 2 goes back to state 1 and
  // state 4 back to state 3, each in the form that passes 0x11.
  EXPECT_EQ(f.calls_to(kAirLand).at(0).arg(4), kBackTo1);
  run(kColl4);
  EXPECT_EQ(f.calls_to(kAirLand).at(0).arg(4), kBackTo3);
  run(kColl0);
  // Coming out of state 0, the landing uses the other entry to state 1, the one that makes the
  // stop call and passes 2.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kLand1);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrow).size(), 1u);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kPhys3);
  EXPECT_EQ(f.calls_to(kMotionVelocity).size(), 1u);
  run(kEnter0);
  expect_entered(0, 2);
  // The second argument has to reach the callee unchanged.
  run(kEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
}

}  // namespace
}  // namespace item_lissel_creature_smoke_test
}  // namespace korv::game::item_lissel_creature_smoke_test
