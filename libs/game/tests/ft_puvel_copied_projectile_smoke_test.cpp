// The copying kind's copied psychic projectile on the port fixture: the
// entries with the counters, the projectile made at the end of the start,
// the hold's counters and its way into the release or end, the button
// test, the end states, the delayed fall and the ground/air switches.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_projectile_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

constexpr u32 kEnter = 0x800FED38, kAirEnter = 0x800FEDD0, kStartAnim = 0x800FEE70, kHoldAnim = 0x800FEF58;
constexpr u32 kEndAnim = 0x800FF08C, kAirStartAnim = 0x800FF10C, kAirHoldAnim = 0x800FF1F4;
constexpr u32 kAirEndAnim = 0x800FF328, kHoldIasa = 0x800FF3E0, kAirHoldIasa = 0x800FF458;
// Run at the end of the physics test with no callees planted for them.
constexpr u32 kNoOps[] = {0x800FF3DC, 0x800FF450, 0x800FF454, 0x800FF4C8};
constexpr u32 kStartPhys = 0x800FF4CC, kHoldPhys = 0x800FF504, kEndPhys = 0x800FF524;
// The order matters to the physics test: the first entry is run while the fall delay is still 1,
// the other two after it has run out.
constexpr u32 kAirPhys[] = {0x800FF544, 0x800FF5A4, 0x800FF604};

constexpr u32 kJointPosition = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kRotX = 0x8007592C, kSlowDrift = 0x8007CE94, kCommonFall = 0x8007D494, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708;
constexpr u32 kGroundPhysics = 0x80084F3C, kIdle = 0x8008A2BC, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kOwner = 0x802AA7E4, kThrown = 0x802AA7F0, kMakeProjectile = 0x802AA8C0;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

// Two distinct addresses, so a test can tell the object the make call returns, kept in word
// 0x22A8, from the joint whose position is asked for.
constexpr u32 kProjectile = 0x80680000, kProjectileJoint = 0x80681000;

// Loads the attributes and fighter fields that the tests share. The four counter attributes hold
// different numbers, 4, 6, 2 and 1, so a counter loaded from the wrong attribute shows up in the
// entry test.
struct CopiedProjectile : puvel_special_test::PuvelSpecialFixture {
  CopiedProjectile() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialbrisko") {
    // Entries in the parts table are 16 bytes apart; this fills the first word of entry 5, the
    // joint the start must pass to the position call.
    f.set_u32(kParts + 16 * 5, kProjectileJoint);
    f.set_u32(kAttrs + 0x1A0, 4);
    f.set_u32(kAttrs + 0x1A4, 6);
    f.set_u32(kAttrs + 0x1A8, 2);
    f.set_u32(kAttrs + 0x1AC, 1);
    attr(0x1B4, 0.125f);
    // Zero makes the air end go to the plain fall; the end test later sets 4.0 to get the special
    // fall.
    attr(0x1BC, 0.0f);
    set_field(0x38, 2.0f);
    set_field(0x2C, -1.0f);
    set_field(0x170, 3.5f);
    set_field(0x180, 0.75f);
  }
  // Word 0x22A8 is the fighter's link to its projectile. Tests set it first so that a later zero
  // proves the routine cleared it.
  void hold_projectile() { f.set_u32(kFighter + 0x22A8, kProjectile); }
};

TEST_F(CopiedProjectile, EntriesChangeStateFirstThenClearTheScriptWordsAndLoadTheCounters) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  hold_projectile();
  // A non-zero value beforehand, so the zero expected after the entry can only come from the entry
  // clearing it.
  f.set_u32(kFighter + 0x2200, 3);
  run(kEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(state_changes()[0].state, 435u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2340), 4u);
  EXPECT_EQ(word(0x2344), 6u);
  EXPECT_EQ(word(0x2348), 2u);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(word(0x22A8), 0u);

  // The same fixture goes on, so this change is recorded at index 1. The 5.0 put in field 0x84 has
  // to be zeroed by the air entry.
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 5.0f);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 439u);
  EXPECT_EQ(field(0x84), 0.0f);
}

TEST_F(CopiedProjectile, StartEndsInTheHoldWithTheProjectileAboveTheFighter) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    // A fresh fixture for each pass keeps the recorded calls apart, so index 0 is right for both
    // ground and air.
    CopiedProjectile t;
    const u32 fn = air ? kAirStartAnim : kStartAnim;
    t.plant(fn, {kFramesLeft, kChangeMotionState, kJointPosition, kMakeProjectile});
    t.answer(kMakeProjectile, kProjectile);
    // Four different bytes show which one is taken: the low byte, 0x78, must turn up at 0x1968.
    t.f.set_u32(kFighter + 0x168, 0x12345678);
    t.run(fn);
    EXPECT_EQ(t.state_changes()[0].state, air ? 440u : 436u);
    const auto where = t.f.calls_to(kJointPosition)[0];
    EXPECT_EQ(where.arg(3), kProjectileJoint);
    EXPECT_EQ(where.arg(4), 0u);
    const auto make = t.f.calls_to(kMakeProjectile)[0];
    // The buffer the position call fills is the one handed on to the make call, so the height can
    // be read back from it at offset 4: 3 x 2.0 gives 6.0.
    EXPECT_EQ(make.arg(4), where.arg(5));
    EXPECT_EQ(make.arg(5), 145u);
    EXPECT_EQ(make.farg(1), -1.0);
    EXPECT_EQ(t.single(make.arg(4) + 4), 6.0f);  // 3 x scale above the part
    EXPECT_EQ(t.word(0x22A8), kProjectile);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
    EXPECT_EQ(t.word(0x21DC), kInterruptHook);
    EXPECT_EQ(t.byte(0x1968), 0x78);
  }
}

TEST_F(CopiedProjectile, HoldCountsDownAndGoesToReleaseOrEnd) {
  plant(kHoldAnim, {kOwner, kThrown, kChangeMotionState, kChangeMotionState, kChangeMotionState});
  hold_projectile();
  // The projectile still belongs to this fighter and reports itself thrown, so the hold goes to
  // 437 at the current frame, 12.0. Only the first counter drops, 2 to 1; the second stays at 2
  // while the first is running.
  answer(kOwner, kGObj);
  answer(kThrown, 1);
  f.set_u32(kFighter + 0x2340, 2);
  f.set_u32(kFighter + 0x2344, 2);
  set_field(0x894, 12.0f);
  run(kHoldAnim);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x2344), 2u);
  EXPECT_EQ(state_changes()[0].state, 437u);
  EXPECT_EQ(state_changes()[0].frame, 12.0);

  // Another owner makes the hold forget the projectile, without a state change in that run.
  answer(kOwner, 0x80123456);
  run(kHoldAnim);
  EXPECT_EQ(word(0x22A8), 0u);
  EXPECT_EQ(state_changes().size(), 1u);

  // The link is already empty here. With 435 in word 0x10 the hold now goes to 437, which the run
  // before did not do.
  f.set_u32(kFighter + 0x10, 435);
  run(kHoldAnim);
  EXPECT_EQ(state_changes()[1].state, 437u);
  // With both counters at 0 the hold goes to 438 and starts it at frame 0, unlike the change to
  // 437, which keeps its frame.
  f.set_u32(kFighter + 0x2340, 0);
  f.set_u32(kFighter + 0x2344, 0);
  run(kHoldAnim);
  EXPECT_EQ(state_changes()[2].state, 438u);
  EXPECT_EQ(state_changes()[2].frame, 0.0);

  // The counters are not set again, so the air hold goes straight to its own end state, 442.
  plant(kAirHoldAnim, {kOwner, kThrown, kChangeMotionState, kChangeMotionState, kChangeMotionState});
  run(kAirHoldAnim);
  EXPECT_EQ(state_changes()[3].state, 442u);
}

TEST_F(CopiedProjectile, ButtonDelayThenLettingGoDropsTheProjectile) {
  for (const u32 fn : {kHoldIasa, kAirHoldIasa}) {
    SCOPED_TRACE(fn);
    CopiedProjectile t;
    t.hold_projectile();
    // Delay 2 is traced over three runs: 2 to 1, then 1 to 0 with the button held, then 0 with it
    // let go. Only the third drops the projectile, and the counter stays at 0 instead of wrapping.
    t.f.set_u32(kFighter + 0x234C, 2);
    t.run(fn);
    EXPECT_EQ(t.word(0x234C), 1u);
    EXPECT_EQ(t.word(0x22A8), kProjectile);
    t.f.set_u32(kFighter + 0x65C, 0x200);
    t.run(fn);
    EXPECT_EQ(t.word(0x234C), 0u);
    EXPECT_EQ(t.word(0x22A8), kProjectile);
    t.f.set_u32(kFighter + 0x65C, 0);
    t.run(fn);
    EXPECT_EQ(t.word(0x234C), 0u);
    EXPECT_EQ(t.word(0x22A8), 0u);
  }
}

TEST_F(CopiedProjectile, EndStatesReloadTheCountersResetTheTiltAndEnd) {
  plant(kEndAnim, {kRotX, kFramesLeft, kIdle});
  hold_projectile();
  run(kEndAnim);
  EXPECT_EQ(word(0x22A8), 0u);
  // Reloaded from attribute 0x1A0, which the fixture sets to 4.
  EXPECT_EQ(word(0x2340), 4u);
  const auto tilt = f.calls_to(kRotX)[0];
  EXPECT_EQ(tilt.arg(3), kFighter);
  EXPECT_EQ(tilt.arg(4), 0u);
  EXPECT_EQ(tilt.farg(1), 0.0);
  EXPECT_EQ(order().back(), kIdle);

  plant(kAirEndAnim, {kRotX, kFramesLeft, kFall, kSpecialFall});
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // The non-zero attribute selects the special fall and is also passed to it as its second float.
  attr(0x1BC, 4.0f);
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kSpecialFall)[0].farg(2), 4.0);
}

TEST_F(CopiedProjectile, PhysicsCountTheFallDelayDownBeforeTheFall) {
  plant(kStartPhys, {kGroundPhysics});
  // The ground start spends the fall delay too, 1 to 0, while ground physics still runs.
  f.set_u32(kFighter + 0x2348, 1);
  run(kStartPhys);
  EXPECT_EQ(word(0x2348), 0u);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 1u);
  plant(kHoldPhys, {kGroundPhysics});
  plant(kEndPhys, {kGroundPhysics});
  run(kHoldPhys);
  run(kEndPhys);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 3u);

  for (const u32 fn : kAirPhys) plant(fn, {kCommonFall, kSlowDrift});
  // The first air routine uses up this delay of 1, so it drifts without falling. The next two find
  // 0 and each make one fall call, hence two in all.
  f.set_u32(kFighter + 0x2348, 1);
  run(kAirPhys[0]);
  EXPECT_TRUE(f.calls_to(kCommonFall).empty());
  EXPECT_EQ(f.calls_to(kSlowDrift)[0].farg(1), 0.75);
  run(kAirPhys[1]);
  run(kAirPhys[2]);
  const auto fall = f.calls_to(kCommonFall)[0];
  EXPECT_EQ(fall.arg(3), kFighter);
  EXPECT_EQ(fall.farg(1), 0.125);
  EXPECT_EQ(fall.farg(2), 3.5);
  EXPECT_EQ(f.calls_to(kCommonFall).size(), 2u);
  for (const u32 fn : kNoOps) run(fn);
}

TEST_F(CopiedProjectile, CollisionSwitchesKeepTheFrame) {
  struct Case {
    u32 fn;
    bool ground;
    u32 state;
  };
  // Each ground state pairs with the air state four above it: 435 with 439, 436 with 440, 438 with
  // 442. The flag says where the routine starts, so true expects the air state.
  for (const Case c : {Case{0x800FF664, true, 439}, Case{0x800FF6D0, true, 440}, Case{0x800FF73C, true, 442},
                       Case{0x800FF7A8, false, 435}, Case{0x800FF814, false, 436}, Case{0x800FF880, false, 438}}) {
    SCOPED_TRACE(c.fn);
    CopiedProjectile t;
    t.plant(c.fn, {c.ground ? kOnGround : kLanded, c.ground ? kToAir : kToGround, kChangeMotionState});
    // Landing needs an answer of 1, while the ground cases leave the ground with no answer set.
    if (!c.ground) t.answer(kLanded, 1);
    // The frame must reach the state change as it is, so the animation carries on across the
    // switch instead of restarting.
    t.set_field(0x894, 3.25f);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5080u);
    EXPECT_EQ(t.state_changes()[0].frame, 3.25);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_projectile_smoke
