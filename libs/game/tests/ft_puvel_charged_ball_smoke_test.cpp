// The copying kind's charged ball on the port fixture: the ball item's
// queries, the clean-ups, the fire and the charging sounds, the entries, the
// start, loop and full-charge animations, the buttons, the ends, the physics
// and the ground and air switches.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_charged_ball_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Guest addresses of the routines under test. The tests run them by address, and the ground and
// air forms of an action are separate routines.
constexpr u32 kChargeQuery = 0x80106F44, kLeftQuery = 0x80106F9C, kCancelQuery = 0x80106FEC;
constexpr u32 kForget = 0x80107040, kKoCleanUp = 0x8010709C, kInterruptCleanUp = 0x80107130;
constexpr u32 kFire = 0x801071FC, kChargingSound = 0x80107410;
constexpr u32 kEnter = 0x80107568, kAirEnter = 0x80107638;
constexpr u32 kStartAnim = 0x80107700, kLoopAnim = 0x80107884, kLoopFullAnim = 0x80107A84;
constexpr u32 kCancelAnim = 0x80107AB4, kEndAnim = 0x80107B38, kAirStartAnim = 0x80107B7C;
constexpr u32 kAirLoopAnim = 0x80107D0C, kAirLoopFullAnim = 0x80107F0C, kAirCancelAnim = 0x80107F3C;
constexpr u32 kAirEndAnim = 0x80107FC0;
constexpr u32 kLoopIasa = 0x80108044, kLoopFullIasa = 0x801081F8, kAirLoopIasa = 0x801083A0;
constexpr u32 kAirLoopFullIasa = 0x80108504;
constexpr u32 kEmptyIasas[] = {0x80108040, 0x80108394, 0x80108398, 0x8010839C, 0x80108650, 0x80108654};
// The order of this table and the next matters: entry i of the ground table leads to state 505 +
// i, and entry i of the air table to state 500 + i.
constexpr u32 kGroundColls[] = {0x80108798, 0x80108820, 0x801088A8, 0x80108930, 0x801089B8};
constexpr u32 kAirColls[] = {0x80108A40, 0x80108AC8, 0x80108B50, 0x80108BD8, 0x80108C60};

constexpr u32 kJointPoint = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kRumble = 0x8007EBAC, kAirStep = 0x80081D0C, kGroundStep = 0x80082708;
constexpr u32 kAirMove = 0x80084EEC, kGroundMove = 0x80084F3C, kPlay = 0x80088148, kPlayLooped = 0x80088510;
constexpr u32 kIdle = 0x8008A2BC, kRoll = 0x8009917C, kClearColour = 0x800BFFAC, kColour = 0x800BFFD0;
constexpr u32 kFall = 0x800CC730, kSpawnBall = 0x802C5000, kLaunchBall = 0x802C53F0, kRemoveBall = 0x802C573C;
constexpr u32 kSoundTable = 0x803CB828, kGroundOffset = 0x803B7570;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kBall = 0x80690000, kBallJoint = 0x80691000;
// Offsets into the fighter of the held ball's pointer, the stored charge and the frames still to
// wait before charging starts.
constexpr u32 kBallWord = 0x22C4, kCharge = 0x22C8, kDelay = 0x234C;

// Tests build their own objects of this type inside the body, so each scenario starts from fresh
// guest memory and an empty call order. The defaults give a full charge of 4.0, five steps to a
// level and an entry delay of 10.
struct ChargedBall : puvel_special_test::PuvelSpecialFixture {
  ChargedBall() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialsaxil") {
    // Joint entries are 16 bytes long, and the ball is held at entry 39.
    f.set_u32(kParts + 16 * 39, kBallJoint);
    set_field(0x2C, 1.0f);
    attr(0x384, 4.0f);
    attr(0x388, 1.5f);
    attr(0x38C, 2.5f);
    f.set_u32(kAttrs + 0x390, 5);
    f.set_u32(kAttrs + 0x394, 10);
    // Zero here makes the air end go to the plain fall.
    attr(0x398, 0.0f);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kSoundTable + 4 * i, 0x1000 + i);
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // The routines that install the two clean-up hooks do so after a state change, so finding both
  // shows that the routine ran past that call.
  void expect_hooks() {
    EXPECT_EQ(word(0x21E4), kKoHook);
    EXPECT_EQ(word(0x21DC), kInterruptHook);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(ChargedBall, QueriesOfTheBall) {
  ChargedBall t;
  // Two scratch words outside the fighter receive the query's answers through r4 and r5.
  constexpr u32 level = 0x80680000, full = 0x80680004;
  t.f.set_u32(level, 0xAAAA);
  t.run(kChargeQuery, 0);
  EXPECT_EQ(t.r3(), 0xFFFFFFFFu);
  // A fighter without a ball gives the same -1 as a missing object, and the answer word keeps its
  // old value.
  t.run(kChargeQuery);
  EXPECT_EQ(t.r3(), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(t.f.cpu(), level), 0xAAAAu);
  t.set_word(kBallWord, kBall);
  t.set_word(kCharge, 3);
  // The full charge is converted by dropping the fraction, so 4.9 is reported as 4.
  t.attr(0x384, 4.9f);
  t.f.cpu().regs.gpr[4] = level;
  t.f.cpu().regs.gpr[5] = full;
  t.run(kChargeQuery);
  EXPECT_EQ(t.r3(), 0u);
  EXPECT_EQ(rt::read32(t.f.cpu(), level), 3u);
  EXPECT_EQ(rt::read32(t.f.cpu(), full), 4u);

  // States 500 to 509 belong to the charged ball. Outside them, as with 499 and 510, both queries
  // answer 1. Inside, the first query follows bit 2 of the byte at 0x2071, and the second answers
  // 1 just for the cancel states 503 and 508.
  for (const auto& [state, flag, left, cancelling] :
       {std::tuple{499u, 0, 1u, 1u}, std::tuple{500u, 0, 0u, 0u}, std::tuple{503u, 0, 0u, 1u},
        std::tuple{508u, 2, 1u, 1u}, std::tuple{509u, 0, 0u, 0u}, std::tuple{510u, 0, 1u, 1u}}) {
    t.set_word(0x10, state);
    t.f.set_u8(kFighter + 0x2071, u8(flag));
    t.run(kLeftQuery);
    EXPECT_EQ(t.r3(), left) << state;
    t.run(kCancelQuery);
    EXPECT_EQ(t.r3(), cancelling) << state;
  }
  t.run(kLeftQuery, 0);
  EXPECT_EQ(t.r3(), 1u);
  t.run(kCancelQuery, 0);
  EXPECT_EQ(t.r3(), 1u);
}

TEST_F(ChargedBall, ForgetAndTheCleanUps) {
  ChargedBall forget;
  // No removal call is planted: forgetting clears the two words and destroys the effects but does
  // not remove the ball item.
  forget.plant(kForget, {kDestroyEffects});
  forget.set_word(kBallWord, kBall);
  forget.set_word(0x22CC, 9);
  forget.run(kForget);
  EXPECT_EQ(forget.word(kBallWord), 0u);
  EXPECT_EQ(forget.word(0x22CC), 0u);
  EXPECT_EQ(forget.order(), (std::vector<u32>{kDestroyEffects}));

  ChargedBall ko;
  ko.plant(kKoCleanUp, {kRemoveBall, kDestroyEffects, kClearColour, kDestroyEffects});
  ko.set_word(kBallWord, kBall);
  // The charge equals the full one, which the interrupt clean-up would keep; the KO clean-up
  // clears it all the same.
  ko.set_word(kCharge, 4);
  ko.run(kKoCleanUp);
  EXPECT_EQ(ko.order(), (std::vector<u32>{kRemoveBall, kDestroyEffects, kClearColour, kDestroyEffects}));
  EXPECT_EQ(ko.f.calls_to(kRemoveBall)[0].arg(3), kBall);
  EXPECT_EQ(ko.f.calls_to(kClearColour)[0].arg(3), kFighter);
  EXPECT_EQ(ko.word(kCharge), 0u);

  // At 4 of 4.0 the interrupt clean-up stops after its first two calls and the charge survives. At
  // 3 it goes on to clear the colour, destroy effects again and zero the charge, which makes four
  // calls.
  for (const auto& [charge, kept] : {std::pair{4u, true}, std::pair{3u, false}}) {
    ChargedBall t;
    t.plant(kInterruptCleanUp, {kRemoveBall, kDestroyEffects, kClearColour, kDestroyEffects});
    t.set_word(kBallWord, kBall);
    t.set_word(kCharge, charge);
    t.run(kInterruptCleanUp);
    EXPECT_EQ(t.word(kBallWord), 0u);
    EXPECT_EQ(t.word(kCharge), kept ? charge : 0u);
    EXPECT_EQ(t.order().size(), kept ? 2u : 4u);
  }
}

TEST_F(ChargedBall, FireLaunchesTheBallWithTheChargeAndRecoil) {
  ChargedBall t;
  t.plant(kFire, {kJointPoint, kLaunchBall, kDestroyEffects, kPlay});
  t.set_word(0x2204, 1);
  t.set_word(kBallWord, kBall);
  t.set_word(kCharge, 2);
  // State 504 alone brings the ground recoil, and the airborne word of 1 alone brings the air
  // recoil, so this pair gives both. With charge 2 and facing 1.0 they come to 2 * 2.5 = 5.0 at
  // 0x80 and 2 * 1.5 = 3.0 at 0xEC.
  t.set_word(0x10, 504);
  t.set_word(0xE0, 1);
  t.set_word(0x1974, 0x80777000);
  t.run(kFire);
  EXPECT_EQ(t.word(0x2204), 2u);
  const auto point = t.f.calls_to(kJointPoint)[0];
  EXPECT_EQ(point.arg(3), kBallJoint);
  // The point is taken 2.0 along z from the ball's joint, and the launch receives the result from
  // that same call.
  EXPECT_EQ(t.single(point.arg(4) + 8), 2.0f);
  const auto launch = t.f.calls_to(kLaunchBall)[0];
  EXPECT_EQ(launch.arg(3), kBall);
  EXPECT_EQ(launch.arg(4), point.arg(5));
  // Facing 1.0 gives angle zero; the charge and the full charge follow as floating-point
  // arguments.
  EXPECT_EQ(launch.farg(1), 0.0);
  EXPECT_EQ(launch.farg(2), 2.0);
  EXPECT_EQ(launch.farg(3), 4.0);
  EXPECT_EQ(t.field(0x80), 5.0f);
  EXPECT_EQ(t.field(0xEC), 3.0f);
  EXPECT_EQ(t.word(kCharge), 0u);
  EXPECT_EQ(t.word(kBallWord), 0u);
  EXPECT_EQ(t.word(0x1974), 0x80777000u);
  EXPECT_EQ(t.f.calls_to(kPlay)[0].arg(4), 200115u);

  // The trigger is set but no ball is held, so the fire makes no call.
  ChargedBall idle;
  idle.plant(kFire, {kJointPoint, kLaunchBall, kDestroyEffects, kPlay});
  idle.set_word(0x2204, 1);
  idle.run(kFire);
  EXPECT_TRUE(idle.order().empty());
}

TEST_F(ChargedBall, ChargingSoundsAtTheQuarters) {
  // A level of zero brings the first sound even without charge. From 0.3, a charge of 3 out of 4
  // gives 0.75, which is past 0.5 but not past 0.75, so the third sound plays and 0.75 is stored.
  // From 0.6 the half has been passed already and nothing plays.
  for (const auto& [level, charge, sound, stored] :
       {std::tuple{0.0f, 0u, 0x1000u, 0.0001f}, std::tuple{0.3f, 3u, 0x1002u, 0.75f}, std::tuple{0.6f, 3u, 0u, 0.6f}}) {
    ChargedBall t;
    t.plant(kChargingSound, {kPlayLooped});
    t.set_word(0x2208, 1);
    t.set_word(kCharge, charge);
    t.set_field(0x2350, level);
    t.run(kChargingSound);
    EXPECT_EQ(t.field(0x2350), stored);
    // Zero in the table means no sound, which is free for that use because the sound words start
    // at 0x1000.
    if (sound == 0) {
      EXPECT_TRUE(t.order().empty());
    } else {
      EXPECT_EQ(t.f.calls_to(kPlayLooped)[0].arg(4), sound);
      EXPECT_EQ(t.f.calls_to(kPlayLooped)[0].arg(3), kFighter);
    }
  }
}

TEST_F(ChargedBall, EntriesSetTheDelayByTheStoredCharge) {
  // With no stored charge the entry takes its delay of 10 from the attributes; with a charge of 2
  // it starts at zero.
  for (const auto& [entry, state, charge, delay] :
       {std::tuple{kEnter, 500u, 0u, 10u}, std::tuple{kAirEnter, 505u, 2u, 0u}}) {
    ChargedBall t;
    const bool ground = entry == kEnter;
    t.plant(entry, ground ? std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}
                          : std::vector<u32>{kChangeMotionState, kFirstFrame});
    t.set_word(kCharge, charge);
    t.set_field(0x84, 3.0f);
    // A leftover release request must not outlive the entry.
    t.set_word(0x2340, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.word(kDelay), delay);
    EXPECT_EQ(t.word(0x2340), 0u);
    // The ground entry stops the fighter's speed at 0x84, while the air entry halves it, 3.0 to
    // 1.5.
    EXPECT_EQ(t.field(0x84), ground ? 0.0f : 1.5f);
    t.expect_hooks();
  }
}

TEST_F(ChargedBall, StartSpawnsTheBallAndGoesOnToLoopOrFire) {
  for (const auto& [anim, loop, end] : {std::tuple{kStartAnim, 501u, 504u}, std::tuple{kAirStartAnim, 506u, 509u}}) {
    ChargedBall t;
    // The two state-change sites are distinct: the first leads to the loop and the second to the
    // end state. The frames-left call is given no answer here, and the routine takes the animation
    // as finished.
    t.plant(anim, {kJointPoint, kSpawnBall, kFramesLeft, kChangeMotionState, kChangeMotionState});
    t.answer(kSpawnBall, kBall);
    t.set_word(0x220C, 1);
    t.run(anim);
    const auto spawn = t.f.calls_to(kSpawnBall)[0];
    EXPECT_EQ(spawn.arg(5), 39u);
    EXPECT_EQ(spawn.arg(6), 9u);
    EXPECT_EQ(t.word(kBallWord), kBall);
    EXPECT_EQ(t.state_changes()[0].state, loop);
    // On the second run the ball is already held, so nothing is spawned, and a charge equal to the
    // full one skips the loop.
    t.set_word(kCharge, 4);
    t.run(anim);
    EXPECT_EQ(t.state_changes()[1].state, end);
    EXPECT_EQ(t.state_changes()[1].lr, t.site(anim, 4));
  }
}

TEST_F(ChargedBall, LoopCountsTowardsTheFullCharge) {
  for (const auto& [anim, full] : {std::pair{kLoopAnim, 502u}, std::pair{kAirLoopAnim, 507u}}) {
    ChargedBall t;
    // The charging sound is named again in the last list; a callee listed there does not appear
    // among the entries of order().
    t.plant(anim, {kJointPoint, kSpawnBall, kChargingSound, kChangeMotionState, kRumble, kJointPoint, kEffect, kColour},
            {kChargingSound});
    t.plant_sites(kChargingSound, {kPlayLooped});
    t.stand_in(kPlayLooped);
    // This run does everything at once: the delay drops to 0, the steps go from 5 to 6 and so past
    // five, and the charge goes from 3 to 4, which is full.
    t.set_word(kDelay, 1);
    t.set_word(0x2344, 5);
    t.set_word(kCharge, 3);
    t.set_word(kBallWord, kBall);
    t.run(anim);
    EXPECT_EQ(t.word(kCharge), 4u);
    EXPECT_EQ(t.word(0x2348), 1u);
    EXPECT_EQ(t.state_changes()[0].state, full);
    EXPECT_EQ(t.state_changes()[0].flags, 0xC4280u);
    EXPECT_EQ(t.f.calls_to(kRumble)[0].arg(4), 12u);
    EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(3), 27u);
    EXPECT_EQ(t.f.calls_to(kColour)[0].arg(4), 93u);
    // Because a ball is already held, the spawn's joint call is skipped and the first recorded one
    // belongs to the effect, at planted site 5.
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(3), puvel_special_test::kJoint0);
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].lr, t.site(anim, 5));
  }
  ChargedBall waiting;
  waiting.plant(kLoopAnim, {kJointPoint});
  waiting.set_word(kDelay, 3);
  waiting.f.set_u32(kGroundOffset, 0x3F800000);
  waiting.run(kLoopAnim);
  EXPECT_EQ(waiting.word(kDelay), 2u);
  EXPECT_TRUE(waiting.order().empty());
}

TEST_F(ChargedBall, FullChargeHeldAndTheEnds) {
  for (const auto& [anim, done] : {std::pair{kLoopFullAnim, 1u}, std::pair{kAirLoopFullAnim, 0u}}) {
    ChargedBall t;
    // The stored charge of 5 is replaced by 4.5 with its fraction dropped, 4. The ground form sets
    // the word at 0x2348 and the air form clears it.
    t.attr(0x384, 4.5f);
    t.set_word(kCharge, 5);
    t.set_word(0x2348, 9);
    t.run(anim);
    EXPECT_EQ(t.word(kCharge), 4u);
    EXPECT_EQ(t.word(0x2348), done);
  }
  for (const auto& [anim, last] : {std::pair{kCancelAnim, kIdle}, std::pair{kAirCancelAnim, kFall}}) {
    ChargedBall t;
    t.plant(anim, {kRemoveBall, kDestroyEffects, kFramesLeft, last});
    t.set_word(kBallWord, kBall);
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kRemoveBall, kDestroyEffects, kFramesLeft, last}));
  }
  for (const auto& [anim, last] : {std::pair{kEndAnim, kIdle}, std::pair{kAirEndAnim, kFall}}) {
    ChargedBall t;
    t.plant(anim, {kFire, kFramesLeft, last}, {kFire});
    // The trigger is unset, so the fire returns without a call and only the frame test and the
    // closing routine show in the order.
    t.plant_sites(kFire, {kJointPoint});
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, last}));
  }
}

TEST_F(ChargedBall, ButtonsReleaseOrCancel) {
  for (const auto& [iasa, end, cancel, ground] :
       {std::tuple{kLoopIasa, 504u, 503u, true}, std::tuple{kAirLoopIasa, 509u, 508u, false}}) {
    ChargedBall t;
    // The site list follows the order of the calls in the routine's code. Just the ground forms
    // begin with the roll and its own removal.
    std::vector<u32> sites;
    if (ground) sites = {kRoll, kRemoveBall, kDestroyEffects};
    for (const u32 s : {kChangeMotionState, kChangeMotionState, kChangeMotionState, kRemoveBall, kDestroyEffects})
      sites.push_back(s);
    t.plant(iasa, sites);
    t.set_word(0x668, 0x100);
    t.run(iasa);
    EXPECT_EQ(t.state_changes()[0].state, end);
    t.expect_hooks();
    t.set_word(0x668, 0x80000000);
    t.set_word(kBallWord, kBall);
    t.run(iasa);
    EXPECT_EQ(t.state_changes()[1].state, cancel);
    EXPECT_EQ(t.word(kBallWord), 0u);
    // With delay left, button 0x200 ends the routine before the cancel test, so the cancel bit
    // pressed along with it has no effect and the count stays at two.
    t.set_word(kDelay, 3);
    t.set_word(0x668, 0x80000200);
    t.run(iasa);
    EXPECT_EQ(t.state_changes().size(), 2u);
  }
  for (const auto& [iasa, end, ground] :
       {std::tuple{kLoopFullIasa, 504u, true}, std::tuple{kAirLoopFullIasa, 509u, false}}) {
    ChargedBall t;
    std::vector<u32> sites;
    if (ground) sites = {kRoll, kRemoveBall, kDestroyEffects};
    for (const u32 s : {kChangeMotionState, kChangeMotionState, kRemoveBall, kDestroyEffects}) sites.push_back(s);
    t.plant(iasa, sites);
    t.set_word(0x668, 0x200);
    t.run(iasa);
    EXPECT_EQ(t.state_changes()[0].state, end);
  }
  ChargedBall rolled;
  rolled.plant(kLoopIasa, {kRoll, kRemoveBall, kDestroyEffects, kChangeMotionState});
  // A successful roll takes precedence: the ball and effects go, and the pressed 0x100 leads to no
  // state change.
  rolled.answer(kRoll, 1);
  rolled.set_word(kBallWord, kBall);
  rolled.set_word(0x668, 0x100);
  rolled.run(kLoopIasa);
  EXPECT_EQ(rolled.order(), (std::vector<u32>{kRoll, kRemoveBall, kDestroyEffects}));
}

TEST_F(ChargedBall, PhysicsAndTheSwitches) {
  // The callbacks lie 32 bytes apart, five for the ground and then five for the air. Both runs
  // share one object, so order() holds the two calls in turn.
  for (u32 i = 0; i < 5; ++i) {
    ChargedBall t;
    t.plant(0x80108658 + 32 * i, {kGroundMove});
    t.run(0x80108658 + 32 * i);
    t.plant(0x801086F8 + 32 * i, {kAirMove});
    t.run(0x801086F8 + 32 * i);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundMove, kAirMove}));
  }
  for (const u32 iasa : kEmptyIasas) {
    ChargedBall t;
    t.run(iasa);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  for (u32 i = 0; i < 5; ++i) {
    // Entries 1 and 2 are the loop and the full loop; their flags carry the extra bit 0x200.
    const u32 flags = i == 1 || i == 2 ? 0x0C4C5280u : 0x0C4C5080u;
    ChargedBall t;
    t.plant(kGroundColls[i], {kGroundStep, kToAir, kChangeMotionState});
    t.run(kGroundColls[i]);
    EXPECT_EQ(t.state_changes()[0].state, 505 + i);
    EXPECT_EQ(t.state_changes()[0].flags, flags);
    t.expect_hooks();
    ChargedBall a;
    a.plant(kAirColls[i], {kAirStep, kToGround, kChangeMotionState});
    // Only the answer 1 counts as a landing, so 2 leaves the fighter in its air state.
    a.answer(kAirStep, 2);
    a.run(kAirColls[i]);
    EXPECT_TRUE(a.state_changes().empty());
    a.answer(kAirStep, 1);
    a.run(kAirColls[i]);
    EXPECT_EQ(a.state_changes()[0].state, 500 + i);
    EXPECT_EQ(a.state_changes()[0].flags, flags);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_charged_ball_smoke
