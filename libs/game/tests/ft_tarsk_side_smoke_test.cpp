// Tarsk's side special on the port fixture: the entries with the partner
// refusing or joining, the end of the pairing, the partner's two queries,
// the attached effect, the endings of the four states, the steering, the
// boosts and early fall, the take-off, landing, rebound and tilt.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_side_smoke {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Drives each routine of the side special with planted callees and checks the fields it stores and
// the arguments it passes on. A test plants the call sites in order, sets answers and fields, runs
// the routine, and reads the records. Calls add up over the runs of one fixture, so later checks
// count totals or pick a later entry. A callee without a set answer yields zero, which several
// tests rely on for an animation that has ended or a partner still in its states.
constexpr u32 kEndPairing = 0x8011F68C, kCommand1 = 0x8011F6FC, kEffect = 0x8011F720, kOutside = 0x8011F964;
constexpr u32 kEnter = 0x8011F99C, kAirEnter = 0x8011FB08, kS1Anim = 0x8011FC78, kS2Anim = 0x8011FCD0;
constexpr u32 kAirS1Anim = 0x8011FD9C, kAirS2Anim = 0x8011FE48;
constexpr u32 kIasa[] = {0x8011FF40, 0x8011FF90}, kAirIasa[] = {0x8011FFE0, 0x80120030};
constexpr u32 kS1Phys = 0x80120080, kS2Phys = 0x80120230, kAirS1Phys = 0x801203E0, kAirS2Phys = 0x80120520;
constexpr u32 kS1Coll = 0x80120660, kS2Coll = 0x80120854, kAirS1Coll = 0x80120A48, kAirS2Coll = 0x80120C58;

constexpr u32 kPartSetRotX = 0x8007592C, kUnkSetFlag = 0x8006CFBC, kJoin = 0x80123954, kInState = 0x80123B10;
constexpr u32 kAtan2 = 0x80022C30, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kAccel = 0x8007CA80, kDeaccel = 0x8007C930, kClampGround = 0x8007CC78;
constexpr u32 kNoFriction = 0x8007CC1C, kToAir = 0x8007D5D4, kClampX = 0x8007D440, kGroundCheck = 0x80082888;
constexpr u32 kAirCheck = 0x800824A0, kToGround = 0x8007D7FC, kFallStep = 0x8007D494, kFallBasic = 0x8007D4B8;
constexpr u32 kAirAccel = 0x8007D2E8, kDeaccelAir = 0x8007CEF4, kJumpsUsed = 0x8007D60C;
constexpr u32 kSpecialFall = 0x80096900, kFall = 0x800CC730, kWait = 0x8008A2BC, kFramesLeft = 0x8006F238;
constexpr u32 kFirstFrame = 0x8006EBA4;
constexpr u32 kRelease = 0x8011F060, kPause = 0x8005BA40, kResume = 0x8005BAC4;
constexpr u32 kBox = 0x803CD820, kKeepMove = 0x0C4C528A;

constexpr u32 kEffectRecord = 0x80700000, kEffectGObj = 0x80701000, kRoot = 0x80702000, kChild = 0x80703000;
constexpr u32 kShown = 0x80704000;

// The attributes are sums of powers of two, so the expected products are exact and can be compared
// with equality. +0x70 is left alone here because the air animation test needs it to be zero at
// first.
struct TarskSide : climbing_pair_test::PairFixture {
  TarskSide() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecials") {
    attr(0x20, 1.0f);
    attr(0x24, 2.0f);
    attr(0x28, 3.0f);
    attr(0x2C, 4.0f);
    attr(0x30, 0.5f);
    attr(0x34, 0.25f);
    attr(0x38, 6.0f);
    attr(0x3C, 7.0f);
    attr(0x40, 0.5f);
    attr(0x44, 0.5f);
    attr(0x48, 2.0f);
    attr(0x4C, 0.125f);
    attr(0x50, 0.375f);
    attr(0x54, 1.5f);
    attr(0x58, 2.5f);
    attr(0x5C, 3.0f);
    attr(0x60, 5.0f);
    attr(0x64, 9.0f);
    // An integer among floats, hence the raw store; the entries copy it to +0x2354.
    f.set_u32(kAttrs + 0x68, 4);
    attr(0x6C, 0.75f);
    set_field(0x894, 6.0f);
  }
  // The expected hooks: the release routine in two words, the pause and resume routines in one
  // each. Entries, state switches and collisions must all leave them installed, since a state
  // change clears them.
  void expect_pair_hooks() {
    EXPECT_EQ(word(0x21DC), kRelease);
    EXPECT_EQ(word(0x21E4), kRelease);
    EXPECT_EQ(word(0x21D4), kPause);
    EXPECT_EQ(word(0x21D8), kResume);
  }
  void couple() {
    f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
    f.set_u32(kPartnerFighter + 0x1A5C, kGObj);
  }
};

TEST_F(TarskSide, EntriesPickTheSoloOrThePairedState) {
  // A nonzero answer from kJoin is a refusal and selects the solo state; zero selects the paired
  // one, whose number is one higher.
  for (const auto& [entry, refused, state] : {std::tuple{kEnter, 1u, 343u}, std::tuple{kEnter, 0u, 344u},
                                              std::tuple{kAirEnter, 1u, 345u}, std::tuple{kAirEnter, 0u, 346u}}) {
    SCOPED_TRACE(state);
    TarskSide t;
    t.plant(entry, {kGetEntity, kJoin, kChangeMotionState, kChangeMotionState, kGetEntity, kFirstFrame});
    t.answer(kJoin, refused);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0xE0, 1);
    // Nonzero beforehand, so the entry's clearing of the four command words can be seen.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 5);
    t.run(entry);
    EXPECT_EQ(t.f.calls_to(kJoin).at(0).arg(3), kPartnerGObj);
    EXPECT_EQ(t.f.calls_to(kJoin).at(0).arg(4), 1u);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    // Both outcomes have their own state-change site, index 2 alone and index 3 paired, so the
    // return address proves the branch as well as the state number does.
    EXPECT_EQ(change.lr, site(entry, refused ? 2 : 3));
    EXPECT_EQ(t.word(0x1A5C), refused ? 0u : kPartnerGObj);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x2344), 10u);
    EXPECT_EQ(t.word(0x2354), 4u);
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    t.expect_pair_hooks();
    if (entry == kEnter) {
      // Facing times launch speed: -1 × 3.0 on the ground, stored both as velocity and as ground
      // speed.
      EXPECT_EQ(t.field(0x80), -3.0f);
      EXPECT_EQ(t.field(0xEC), -3.0f);
      EXPECT_EQ(t.field(0x84), 0.0f);
    } else {
      EXPECT_EQ(t.field(0x80), -4.0f);
      // The vertical launch speed depends on the partner: 1.0 alone and 2.0 paired.
      EXPECT_EQ(t.field(0x84), refused ? 1.0f : 2.0f);
    }
  }
}

TEST_F(TarskSide, EndingThePairingUncouplesBoth) {
  plant(kEndPairing, {kPartSetRotX, kUnkSetFlag, kUnkSetFlag});
  // The link must exist first, as the second flag call and the clearing of the partner's word go
  // through it.
  couple();
  run(kEndPairing);
  EXPECT_EQ(f.calls_to(kPartSetRotX).at(0).farg(1), 0.0);
  const auto flags = f.calls_to(kUnkSetFlag);
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0].arg(3), kGObj);
  EXPECT_EQ(flags[1].arg(3), kPartnerGObj);
  EXPECT_EQ(word(0x1A5C), 0u);
  EXPECT_EQ(partner_word(0x1A5C), 0u);
}

TEST_F(TarskSide, ThePartnersQueries) {
  // Given zero in place of an object, the query answers 1 and does not read a fighter.
  run(kCommand1, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_u32(kFighter + 0x2204, 0x80000002);
  run(kCommand1);
  // The command word comes back whole, not reduced to 0 or 1.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000002u);
  // Zero means inside the paired states: 344 and 346 give it, while the solo states 343 and 345
  // and the next number, 347, give 1.
  for (const auto& [state, outside] :
       {std::pair{343u, 1u}, std::pair{344u, 0u}, std::pair{345u, 1u}, std::pair{346u, 0u}, std::pair{347u, 1u}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kOutside);
    EXPECT_EQ(f.cpu().regs.gpr[3], outside) << state;
  }
}

TEST_F(TarskSide, TheAttachedEffectFollowsOrIsForgotten) {
  plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
  float_stand_in(kAtan2, [](f64, f64) { return 0.25; });
  run(kEffect);
  // With no effect record the updater must leave the fighter untouched.
  EXPECT_TRUE(fighter_stores().empty());

  f.set_u32(kFighter + 0x2348, kEffectRecord);
  f.set_u32(kEffectRecord + 4, kEffectGObj);
  f.set_u32(kEffectGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, kChild);
  f.set_u32(kChild + 0x8, kShown);
  f.set_u8(kFighter + 0x2219, 0x80);
  f.set_u32(kFighter + 0x10, 344);
  f.set_u32(kFighter + 0x220C, 1);
  f.set_u32(kFighter + 0x234C, 1);
  run(kEffect);
  EXPECT_EQ(f.calls_to(kClearFlagsAll).at(0).arg(3), kShown);
  EXPECT_EQ(f.calls_to(kClearFlagsAll).at(0).arg(4), 0x10u);
  EXPECT_EQ(single(kRoot + 0x24), -0.25f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(word(0x21D4), kPause);
  // The paired ground state 344 cleared flag 0x10 on the shown joint; the air state 345 sets flags
  // on it instead.
  f.set_u32(kFighter + 0x10, 345);
  run(kEffect);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).size(), 1u);

  // The follow bit 0x80 is now clear, so the record and the two hooks are dropped, though the
  // record still names a valid object. The neighbouring bit 0x01 must survive.
  f.set_u8(kFighter + 0x2219, 0x01);
  run(kEffect);
  EXPECT_EQ(word(0x2348), 0u);
  EXPECT_EQ(byte(0x2219), 0x01);
  EXPECT_EQ(word(0x21D4), 0u);
  EXPECT_EQ(word(0x21D8), 0u);
}

TEST_F(TarskSide, GroundAnimationsEndTheMove) {
  plant(kS1Anim, {kFramesLeft, kWait});
  f.set_u32(kFighter + 0x21DC, kRelease);
  f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
  // No frames left by default, so the move ends on this first run.
  run(kS1Anim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x1A5C), 0u);

  // Paired: runs on while the partner is in its states, ends once it is not.
  plant(kS2Anim, {kGetEntity, kFramesLeft, kInState, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kWait});
  // One frame is left and the unanswered kInState gives zero, so this run adds no kWait call and
  // the count stays at 1. The later answer of 1 says that the partner has left its states, and the
  // count goes to 2.
  answer(kFramesLeft, 1);
  couple();
  run(kS2Anim);
  EXPECT_EQ(f.calls_to(kInState).at(0).arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  answer(kInState, 1);
  run(kS2Anim);
  EXPECT_EQ(f.calls_to(kWait).size(), 2u);
  EXPECT_EQ(partner_word(0x1A5C), 0u);
  EXPECT_EQ(word(0x1A5C), 0u);
}

TEST_F(TarskSide, AirAnimationsFallPlainlyOrSpecially) {
  plant(kAirS1Anim, {kFramesLeft, kFall, kJumpsUsed, kSpecialFall});
  // The landing value at +0x70 is still zero, which selects the plain fall. The 8.0 set afterwards
  // selects the special fall and is passed to it as the second float argument.
  run(kAirS1Anim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  attr(0x70, 8.0f);
  run(kAirS1Anim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 1.0);
  EXPECT_EQ(fall.farg(2), 8.0);
  EXPECT_EQ(f.calls_to(kJumpsUsed).at(0).arg(3), kFighter);

  plant(kAirS2Anim,
        {kGetEntity, kFramesLeft, kInState, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kFall, kJumpsUsed, kSpecialFall});
  couple();
  run(kAirS2Anim);
  // One special fall from the solo run above and one from this run.
  EXPECT_EQ(f.calls_to(kSpecialFall).size(), 2u);
  EXPECT_EQ(partner_word(0x1A5C), 0u);
}

TEST_F(TarskSide, SteeringFromTheStick) {
  for (const auto& [fn, factor] : {std::pair{kIasa[0], 0.5f}, std::pair{kIasa[1], 0.5f}, std::pair{kAirIasa[0], 0.25f},
                                   std::pair{kAirIasa[1], 0.25f}}) {
    // A NaN stick fails the threshold compare: no steering, +0.0 stored.
    for (const auto& [stick, steers] : {std::pair{-0.5f, true}, std::pair{0.4f, false}, std::pair{1.0f, true},
                                        std::pair{std::numeric_limits<f32>::quiet_NaN(), false}}) {
      // A stale value that no case produces, so a callback that failed to store would be noticed.
      set_field(0x235C, 7.0f);
      set_field(0x620, stick);
      run(fn);
      // Compared as bits, because an ordinary compare would accept negative zero where +0.0 is
      // required. A stick of -0.5 steers by -0.25 on the ground and by -0.125 in the air, while
      // 0.4 is below the threshold.
      EXPECT_EQ(word(0x235C), std::bit_cast<u32>(steers ? stick * factor : 0.0f)) << stick;
    }
  }
}

TEST_F(TarskSide, GroundPhysicsSteersAndBoosts) {
  for (const auto& [fn, air, lift] : {std::tuple{kS1Phys, 345u, 5.0f}, std::tuple{kS2Phys, 346u, 9.0f}}) {
    TarskSide t;
    t.plant(fn, {kAccel, kDeaccel, kClampGround, kNoFriction, kToAir, kChangeMotionState, kClampX});
    // The replaced acceleration leaves 1.0 in +0xE4, a known base for the slope's share: 1.0 + 2.0
    // × 0.75 = 2.5 is expected below.
    t.stand_in(kAccel, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE4, ft_state_test::bits(1.0f)); });
    t.set_field(0x235C, -0.5f);
    t.set_field(0x844, 2.0f);
    t.set_field(0x84, 1.0f);
    // Together with the command word and the input bits set next, this puts the fighter in a
    // position to boost, which must take it off the ground.
    t.f.set_u32(kFighter + 0x2354, 4);
    t.f.set_u32(kFighter + 0x2208, 1);
    t.f.set_u32(kFighter + 0x668, 0x200);
    t.run(fn);
    const auto accel = t.f.calls_to(kAccel).at(0);
    EXPECT_EQ(accel.farg(1), -0.5);
    // The target speed is the ground maximum 6.0 with the sign of the steering, so -0.5 gives
    // -6.0.
    EXPECT_EQ(accel.farg(2), -6.0);
    EXPECT_EQ(t.field(0xE4), 2.5f);
    EXPECT_EQ(t.f.calls_to(kClampGround).at(0).farg(1), 6.0);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, air);
    EXPECT_EQ(change.flags, kKeepMove);
    // The animation goes on from the frame held in +0x894 instead of restarting.
    EXPECT_EQ(change.frame, 6.0);
    EXPECT_EQ(t.f.calls_to(kClampX).at(0).farg(1), 7.0);
    // The boost is added to the vertical speed already there: 1.0 + 5.0 = 6.0 alone, 1.0 + 9.0 =
    // 10.0 paired.
    EXPECT_EQ(t.field(0x84), 1.0f + lift);
    EXPECT_EQ(t.word(0x2350), 0u);
    EXPECT_EQ(t.word(0x2354), 0u);
    EXPECT_EQ(t.word(0x2358), 1u);
    t.expect_pair_hooks();
    // With this command word set, the second run decelerates instead of following the stick. It
    // must not boost again, so the number of state changes stays at 1.
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kDeaccel).size(), 1u);
    EXPECT_EQ(t.state_changes().size(), 1u);
  }
}

TEST_F(TarskSide, AirPhysicsFallsEarlyThenBasically) {
  // Each air state has its own pair of early-fall values: 0.125 up to 1.5 alone, 0.375 up to 2.5
  // paired.
  for (const auto& [fn, fall, max] : {std::tuple{kAirS1Phys, 0.125, 1.5}, std::tuple{kAirS2Phys, 0.375, 2.5}}) {
    TarskSide t;
    t.plant(fn, {kFallStep, kFallBasic, kAirAccel, kDeaccelAir});
    t.set_field(0x235C, 0.5f);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(1), fall);
    EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(2), max);
    EXPECT_EQ(t.f.calls_to(kAirAccel).at(0).farg(2), 7.0);
    // Two words change at once: the fall becomes the basic one, and the stick's acceleration gives
    // way to deceleration.
    t.f.set_u32(kFighter + 0x2358, 2);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFallBasic).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kDeaccelAir).size(), 1u);
  }
}

TEST_F(TarskSide, GroundCollisionStaysTiltsOrTakesOff) {
  for (const auto& [fn, air] : {std::pair{kS1Coll, 345u}, std::pair{kS2Coll, 346u}}) {
    TarskSide t;
    t.plant(fn, {kGroundCheck, kToAir, kChangeMotionState, kClampX, kAtan2, kPartSetRotX, kEffect});
    t.float_stand_in(kAtan2, [](f64, f64) { return 0.25; });
    t.answer(kGroundCheck, 1);
    t.f.set_u32(kFighter + 0x220C, 1);
    t.set_field(0x2C, -1.0f);
    // Half of 1.0 is 0.5, below the minimum of 2.0, so the speed comes back as -2.0.
    t.set_field(0xEC, 1.0f);
    t.f.set_u32(kFighter + 0x824, 0x1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kGroundCheck).at(0).arg(4), kBox);
    EXPECT_EQ(t.field(0xEC), -2.0f);
    EXPECT_EQ(t.word(0x234C), 1u);
    // The tilt is the slope angle times the facing: 0.25 × -1.
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(0).farg(1), -0.25);
    EXPECT_EQ(t.f.calls_to(kEffect).size(), 1u);
    // No state change happened in this run, yet the hooks must be in place.
    t.expect_pair_hooks();
    t.answer(kGroundCheck, 0);
    // Fast enough to pass the minimum: -5.0 into a left wall returns as 5.0 × 0.5 = 2.5.
    t.set_field(0xEC, -5.0f);
    t.f.set_u32(kFighter + 0x824, 0x40);
    t.run(fn);
    EXPECT_EQ(t.field(0xEC), 2.5f);
    EXPECT_EQ(t.state_changes().at(0).state, air);
    EXPECT_EQ(t.word(0x234C), 0u);
    // The second rotation call belongs to the second run: off the floor, the tilt goes back to
    // zero.
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(1).farg(1), 0.0);
  }
}

TEST_F(TarskSide, AirCollisionLands) {
  for (const auto& [fn, ground] : {std::pair{kAirS1Coll, 343u}, std::pair{kAirS2Coll, 344u}}) {
    TarskSide t;
    t.plant(fn, {kAirCheck, kToGround, kChangeMotionState, kClampGround, kAtan2, kPartSetRotX, kEffect});
    t.answer(kAirCheck, 1);
    t.set_field(0x78, 3.0f);
    t.set_field(0x84, 3.0f);
    t.set_field(0x80, 1.0f);
    // A wall on the left while moving right is behind the fighter, so its speed must stay at 1.0.
    t.f.set_u32(kFighter + 0x824, 0x40);
    t.run(fn);
    EXPECT_EQ(t.field(0x80), 1.0f);
    EXPECT_EQ(t.state_changes().at(0).state, ground);
    // Landing clears both vertical values, which were set to 3.0 for this purpose, and then clamps
    // the speed to the ground maximum of 6.0.
    EXPECT_EQ(t.field(0x78), 0.0f);
    EXPECT_EQ(t.field(0x84), 0.0f);
    EXPECT_EQ(t.f.calls_to(kClampGround).at(0).farg(1), 6.0);
    EXPECT_EQ(t.word(0x234C), 1u);
    t.expect_pair_hooks();
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_smoke
