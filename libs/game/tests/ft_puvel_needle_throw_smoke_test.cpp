// The copying kind's needle throw on the port fixture: the queries, the drop,
// the entries, the charge, the release and the shield, the throw schedule and
// the thrower, the physics and the collisions with their switches and ends.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_needle_throw_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;

constexpr u32 kEmpty = 0x80105FEC, kHeldGone = 0x80105FF0, kCount = 0x80106020, kDrop = 0x8010603C;
constexpr u32 kEnter = 0x8010612C, kAirEnter = 0x801061E4;
constexpr u32 kStartAnim = 0x8010629C, kLoopAnim = 0x80106334, kCancelAnim = 0x801063E0, kEndAnim = 0x80106428;
constexpr u32 kAirStartAnim = 0x801064AC, kAirLoopAnim = 0x80106544, kAirCancelAnim = 0x801065F0;
constexpr u32 kAirEndAnim = 0x80106670;
constexpr u32 kLoopIasa = 0x80106730, kAirLoopIasa = 0x80106818;
// Callbacks expected to do nothing; PhysicsSteps runs them and looks for stores to the fighter.
constexpr u32 kEmptyIasas[] = {0x8010672C, 0x8010680C, 0x80106810, 0x80106814, 0x801068F4, 0x801068F8};
constexpr u32 kGroundPhys[] = {0x801068FC, 0x8010691C, 0x8010693C, 0x8010695C};
constexpr u32 kAirPhys[] = {0x8010697C, 0x8010699C, 0x801069BC, 0x801069DC};
constexpr u32 kStartColl = 0x801069FC, kLoopColl = 0x80106A84, kCancelColl = 0x80106B0C, kEndColl = 0x80106B84;
constexpr u32 kAirStartColl = 0x80106C10, kAirLoopColl = 0x80106C98, kAirCancelColl = 0x80106D20;
constexpr u32 kAirEndColl = 0x80106D5C;
constexpr u32 kThrower = 0x80106DB0;

// Addresses of the callees. A test names the ones it expects in plant, and order() then lists the
// calls that were made.
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C, kGroundStep = 0x80082708;
constexpr u32 kAirMove = 0x80084EEC, kGroundMove = 0x80084F3C, kSound = 0x80088148, kIdle = 0x8008A2BC;
constexpr u32 kSpecialFall = 0x80096900, kColour = 0x800BFFD0, kFall = 0x800CC730, kLanding = 0x800D5BF8;
constexpr u32 kSpawnNeedle = 0x802AFD8C, kLaunchNeedle = 0x802AFEA8, kSpawnHeld = 0x802B19AC;
constexpr u32 kRandom = 0x80380580, kHeights = 0x803CC598;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kCountWord = 0x22E0, kHeldWord = 0x22E4;
constexpr u32 kNeedle = 0x80670000;

// Easy numbers for working out positions by hand: facing -1, scale 1.5, position (10, 20, 30), and
// attributes 3 and 4 for the ground, 5 and 6 for the air. The attribute at 0x2A0 is zero, which
// selects the plain fall when a move ends in the air. Height entry i is 0.25 * i, so a draw of 4
// gives 1.0.
struct NeedleThrow : puvel_special_test::PuvelSpecialFixture {
  NeedleThrow() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialvimmel") {
    set_field(0x2C, -1.0f);
    set_field(0x38, 1.5f);
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0xB8, 30.0f);
    attr(0x290, 3.0f);
    attr(0x294, 4.0f);
    attr(0x298, 5.0f);
    attr(0x29C, 6.0f);
    attr(0x2A0, 0.0f);
    for (u32 i = 0; i < 9; ++i) f.set_f32(kHeights + 4 * i, 0.25f * f32(i));
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // Both words are checked together, since the entries and the switches of state install them as a
  // pair.
  void expect_hooks() {
    EXPECT_EQ(word(0x21E4), kKoHook);
    EXPECT_EQ(word(0x21DC), kInterruptHook);
  }
};

// The second argument of run replaces the object, and 0 stands for a null one. With no object the
// held needle counts as gone (1) and the count is 0, where a live fighter gives its own words.
TEST_F(NeedleThrow, QueriesOfTheHeldNeedle) {
  NeedleThrow t;
  t.run(kEmpty);
  t.run(kHeldGone, 0);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  t.set_word(kHeldWord, 0x80990000);
  t.run(kHeldGone);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  t.set_word(kHeldWord, 0);
  t.run(kHeldGone);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  t.run(kCount, 0);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  t.set_word(kCountWord, 0x80);
  t.run(kCount);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80u);
}

// Drops happen while the held word is set. Two charged needles give two spawns, after which both
// the count and the held word are zero.
TEST_F(NeedleThrow, DropLetsEveryChargedNeedleFallWhileTheHeldOneIsOut) {
  NeedleThrow t;
  t.plant(kDrop, {kSpawnNeedle, kLaunchNeedle});
  t.answer(kSpawnNeedle, kNeedle);
  t.set_word(kHeldWord, 0x80990000);
  t.set_word(kCountWord, 2);
  t.run(kDrop);
  const auto spawns = t.f.calls_to(kSpawnNeedle);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].arg(5), 152u);
  EXPECT_EQ(spawns[0].farg(1), -1.0);
  // The ground lift of 4 scaled by 1.5 on top of y = 20 gives 26. No random height is added here,
  // unlike in the thrower.
  EXPECT_EQ(t.single(spawns[0].arg(4) + 4), 20.0f + 1.5f * 4.0f);
  // The drop launches with 1 as the last argument; the thrower passes 0.
  EXPECT_EQ(t.f.calls_to(kLaunchNeedle)[0].arg(5), 1u);
  EXPECT_EQ(t.word(kCountWord), 0u);
  EXPECT_EQ(t.word(kHeldWord), 0u);

  // Without a held needle the four charged ones are discarded: no spawn, but the count is still
  // cleared.
  NeedleThrow none;
  none.plant(kDrop, {kSpawnNeedle, kLaunchNeedle});
  none.set_word(kCountWord, 4);
  none.run(kDrop);
  EXPECT_TRUE(none.order().empty());
  EXPECT_EQ(none.word(kCountWord), 0u);
}

// The count is zero beforehand, so the entry raises it to one. The ground entry goes to state 467
// and the air entry to 471; the four ground states 467 to 470 have their air counterparts four
// higher.
TEST_F(NeedleThrow, EntriesStartWithOneNeedleAndTheHooks) {
  for (const auto& [entry, state] : {std::pair{kEnter, 467u}, std::pair{kAirEnter, 471u}}) {
    NeedleThrow t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // All bits set, so that the expected 0x7F proves the top bit alone is cleared.
    t.f.set_u8(kFighter + 0x2210, 0xFF);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.byte(0x2210), 0x7F);
    EXPECT_EQ(t.word(0x2204), 0u);
    EXPECT_EQ(t.word(kCountWord), 1u);
    t.expect_hooks();
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  }
}

// The frames-left call gets no answer of its own, which lets the animation end. The routine then
// spawns the held needle, keeps the returned pointer in the fighter and goes on to the loop state.
TEST_F(NeedleThrow, StartEndsWithTheHeldNeedleAndTheLoop) {
  for (const auto& [anim, loop] : {std::pair{kStartAnim, 468u}, std::pair{kAirStartAnim, 472u}}) {
    NeedleThrow t;
    t.plant(anim, {kFramesLeft, kSpawnHeld, kChangeMotionState});
    t.answer(kSpawnHeld, 0x80990000);
    t.run(anim);
    const auto held = t.f.calls_to(kSpawnHeld)[0];
    EXPECT_EQ(held.arg(4), kFighter + 0xB0);
    EXPECT_EQ(held.arg(5), 39u);
    EXPECT_EQ(held.arg(6), 153u);
    EXPECT_EQ(t.word(kHeldWord), 0x80990000u);
    EXPECT_EQ(t.state_changes()[0].state, loop);
    t.expect_hooks();
  }
}

// Covers the full case. The charge timer is still zero, so the sound plays; frame 0 then starts a
// new round, the count stays at six, the timer becomes 100 and the colour call is made.
TEST_F(NeedleThrow, LoopAddsANeedleEachRoundUpToSix) {
  for (const u32 anim : {kLoopAnim, kAirLoopAnim}) {
    NeedleThrow t;
    t.plant(anim, {kSound, kColour});
    t.set_word(kCountWord, 6);
    t.set_field(0x894, 0.0f);
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 270134u);
    EXPECT_EQ(t.word(kCountWord), 6u);
    EXPECT_EQ(t.word(0x2348), 100u);
    EXPECT_EQ(t.f.calls_to(kColour)[0].arg(4), 87u);
  }
}

// The first run has no button held, which counts as letting go, so the loop releases into the end
// state and installs the thrower at 0x21BC. The second run holds 0x200 and presses the top bit,
// which cancels.
TEST_F(NeedleThrow, LoopInterruptReleasesOrCancels) {
  for (const auto& [iasa, end, cancel] : {std::tuple{kLoopIasa, 470u, 469u}, std::tuple{kAirLoopIasa, 474u, 473u}}) {
    NeedleThrow t;
    t.plant(iasa, {kChangeMotionState, kChangeMotionState});
    t.run(iasa);
    EXPECT_EQ(t.state_changes()[0].state, end);
    EXPECT_EQ(t.word(0x21BC), kThrower);
    t.expect_hooks();
    t.set_word(0x65C, 0x200);
    t.set_word(0x668, 0x80000000);
    t.run(iasa);
    // The log runs on across both calls of the same fixture, hence index 1. The return address
    // tells the cancel's call site from the release's.
    EXPECT_EQ(t.state_changes()[1].state, cancel);
    EXPECT_EQ(t.state_changes()[1].lr, t.site(iasa, 1));
  }
}

// On the ground the move ends in the idle step, in the air in the fall step, as the attribute at
// 0x2A0 is zero.
TEST_F(NeedleThrow, CancelAndEndAnimationsEndTheMove) {
  for (const auto& [anim, last] : {std::pair{kCancelAnim, kIdle}, std::pair{kEndAnim, kIdle},
                                  std::pair{kAirCancelAnim, kFall}, std::pair{kAirEndAnim, kFall}}) {
    NeedleThrow t;
    t.plant(anim, {kFramesLeft, last});
    t.set_word(kHeldWord, 0x80990000);
    // Frame 2 is on the throw schedule, and that is what makes the end animations clear the held
    // needle. The cancel animations clear it without looking at this counter.
    t.set_word(0x2340, 2);
    t.run(anim);
    EXPECT_EQ(t.word(kHeldWord), 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, last}));
  }
  // A non-zero attribute at 0x2A0 switches the ending to the special fall and is passed on as its
  // second float. The throw frame starts at 0, so it steps to 1 without raising a request.
  NeedleThrow lag;
  lag.plant(kAirEndAnim, {kFramesLeft, kSpecialFall});
  lag.attr(0x2A0, 12.0f);
  lag.run(kAirEndAnim);
  EXPECT_EQ(lag.f.calls_to(kSpecialFall)[0].farg(2), 12.0);
  EXPECT_EQ(lag.word(0x2344), 0u);
  EXPECT_EQ(lag.word(0x2340), 1u);
}

// One request uses up one needle: the count goes from 3 to 2 and the request word returns to zero.
TEST_F(NeedleThrow, ThrowerThrowsOneNeedleOnRequest) {
  for (const u32 airborne : {0u, 1u}) {
    NeedleThrow t;
    t.plant(kThrower, {kRandom, kSpawnNeedle, kLaunchNeedle, kEffect, kSound});
    t.answer(kRandom, 4);
    t.answer(kSpawnNeedle, kNeedle);
    t.set_word(0xE0, airborne);
    t.set_word(kCountWord, 3);
    t.set_word(0x2344, 1);
    t.run(kThrower);
    const auto spawn = t.f.calls_to(kSpawnNeedle)[0];
    EXPECT_EQ(spawn.arg(5), 152u);
    const u32 p = spawn.arg(4);
    // The offset is turned by the facing and scaled: 10 + 1.5 * -5 = 2.5 in the air, 10 + 1.5 * -3
    // = 5.5 on the ground.
    const f32 x = airborne ? 5.0f : 3.0f;
    EXPECT_EQ(t.single(p), 10.0f + 1.5f * (x * -1.0f));
    // A draw of 4 gives the height 1.0, which is doubled in the air only: 20 + 1.5 * 8 = 32 there,
    // and 20 + 1.5 * 5 = 27.5 on the ground.
    const f32 y = airborne ? 2.0f * 1.0f + 6.0f : 4.0f + 1.0f;
    EXPECT_EQ(t.single(p + 4), 20.0f + 1.5f * y);
    EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(3), 1283u);
    // The effect is handed the same position block as the spawn, so the block must stay intact
    // between the two calls.
    EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(5), p);
    EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 270140u);
    EXPECT_EQ(t.word(kCountWord), 2u);
    EXPECT_EQ(t.word(0x2344), 0u);
  }
}

// Each physics callback makes one call, to the ground or the air movement routine, and the empty
// callbacks leave the fighter untouched.
TEST_F(NeedleThrow, PhysicsSteps) {
  for (const u32 phys : kGroundPhys) {
    NeedleThrow t;
    t.plant(phys, {kGroundMove});
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundMove}));
  }
  for (const u32 phys : kAirPhys) {
    NeedleThrow t;
    t.plant(phys, {kAirMove});
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirMove}));
  }
  for (const u32 iasa : kEmptyIasas) {
    NeedleThrow t;
    t.run(iasa);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

// The two step routines answer in opposite senses. The ground step left unanswered means the
// ground is lost, while the air step has to answer non-zero for a landing. Each switch puts the
// hooks back after the change of state.
TEST_F(NeedleThrow, StartAndLoopSwitchBetweenGroundAndAir) {
  for (const auto& [coll, to] : {std::pair{kStartColl, 471u}, std::pair{kLoopColl, 472u}}) {
    NeedleThrow t;
    t.plant(coll, {kGroundStep, kToAir, kChangeMotionState});
    t.run(coll);
    EXPECT_EQ(t.state_changes()[0].state, to);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5080u);
    t.expect_hooks();
  }
  for (const auto& [coll, to] : {std::pair{kAirStartColl, 467u}, std::pair{kAirLoopColl, 468u}}) {
    NeedleThrow t;
    t.plant(coll, {kAirStep, kToGround, kChangeMotionState});
    t.answer(kAirStep, 1);
    t.run(coll);
    EXPECT_EQ(t.state_changes()[0].state, to);
    t.expect_hooks();
  }
}

// Leaving the ground ends the move in the fall, and touching it ends the move in the landing. The
// end states clear the count on the way out; the cancel states keep it.
TEST_F(NeedleThrow, CancelAndEndCollisionsEndTheMoveLeavingTheHooks) {
  for (const auto& [coll, end] : {std::pair{kCancelColl, false}, std::pair{kEndColl, true}}) {
    NeedleThrow t;
    t.plant(coll, {kGroundStep, kFall});
    t.set_word(kCountWord, 3);
    // A marker value in a hook word, still expected afterwards because these collisions do not
    // write it.
    t.set_word(0x21DC, 0x1234);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep, kFall}));
    EXPECT_EQ(t.word(kCountWord), end ? 0u : 3u);
    EXPECT_EQ(t.word(0x21DC), 0x1234u);
  }
  for (const auto& [coll, end] : {std::pair{kAirCancelColl, false}, std::pair{kAirEndColl, true}}) {
    NeedleThrow t;
    t.plant(coll, {kAirStep, kLanding});
    t.answer(kAirStep, 1);
    t.set_word(kCountWord, 3);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kLanding}));
    EXPECT_EQ(t.word(kCountWord), end ? 0u : 3u);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_needle_throw_smoke
