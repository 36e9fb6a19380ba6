// The copying kind's counter on the port fixture: the fungle item's spawner
// and the spore, the item bookkeeping, the state query, the entries, the
// window, the air boost, the switches, the hit states and the caught attack.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_counter_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Smoke tests for a counter move that brings out an item, opens a catching window and moves to a
// hit state when an attack is caught. The functions cooperate through fighter words: entry
// installs the item spawner in a callback slot, animation turns a request into an open window, and
// collision switches carry the window and the item's hooks between ground and air. Each test
// plants recorders for the callees, lets selected inner functions run for real, and checks the
// resulting words. Some tests run several functions on one object, so the order of those steps is
// part of the test.
constexpr u32 kItemSpawner = 0x8010C288, kSporeSpawner = 0x8010C344, kItemGone = 0x8010C3C0;
constexpr u32 kRemoveItem = 0x8010C3F4, kHitlagStart = 0x8010C44C, kHitlagEnd = 0x8010C47C;
constexpr u32 kStateQuery = 0x8010C4AC, kEnter = 0x8010C4D4, kAirEnter = 0x8010C560;
constexpr u32 kAnim = 0x8010C5FC, kAirAnim = 0x8010C6B8, kPhys = 0x8010C77C, kAirPhys = 0x8010C7B0;
constexpr u32 kColl = 0x8010C860, kAirColl = 0x8010C89C, kToAirCounter = 0x8010C8D8, kToGroundCounter = 0x8010C9CC;
constexpr u32 kHitAnim = 0x8010CAB4, kAirHitAnim = 0x8010CB18, kHitPhys = 0x8010CB84, kAirHitPhys = 0x8010CBA4;
constexpr u32 kHitColl = 0x8010CBF4, kAirHitColl = 0x8010CC30, kToAirHit = 0x8010CC6C, kToGroundHit = 0x8010CCD4;
constexpr u32 kHitHooks = 0x8010CD44, kCaught = 0x8010CD88;
constexpr u32 kEmptyIasas[] = {0x8010C774, 0x8010C778, 0x8010CB7C, 0x8010CB80};

constexpr u32 kJointPoint = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kHurtbox = 0x8007AEE0, kRegisterArea = 0x8007B1B8, kDecelerate = 0x8007CE94;
constexpr u32 kCounterFall = 0x8007D494, kPlainFall = 0x8007D4B8, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x800827A0, kGroundMove = 0x80084F3C, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kSpawnFungle = 0x802BDE18, kEndItem = 0x802BDF40, kItemHitlag = 0x802BDFA0;
constexpr u32 kItemHitlagEnd = 0x802BDFC0, kItemCaught = 0x802BE100, kSpawnSpore = 0x802BE214;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kItem = 0x806A0000, kItemJoint = 0x806A1000;
constexpr u32 kItemWord = 0x22FC, kBoostUsed = 0x22F8;

// The attributes have distinct values, so a result shows which one was read: the air entry divides
// a speed of 2.0 by 4.0, and the deceleration receives 0.125. The facing of -1.0 makes the
// direction visible in the spawner's float argument.
struct Counter : puvel_special_test::PuvelSpecialFixture {
  Counter() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialquessa") {
    // Parts are 16 bytes each, so this is the joint of part 44, the same number that the item
    // spawner hands on.
    f.set_u32(kParts + 16 * 44, kItemJoint);
    set_field(0x2C, -1.0f);
    attr(0x178, 4.0f);
    attr(0x17C, 0.125f);
    attr(0x180, 3.5f);
    attr(0x184, 0.25f);
    attr(0x188, 2.75f);
    attr(0x18C, 6.5f);
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // The KO and interruption slots are filled when there is an item to clean up and are zero
  // otherwise. The two hit-lag slots are set either way.
  void expect_item_hooks(bool item) {
    EXPECT_EQ(word(0x21E4), item ? kKoHook : 0u);
    EXPECT_EQ(word(0x21DC), item ? kInterruptHook : 0u);
    EXPECT_EQ(word(0x21D4), kHitlagStart);
    EXPECT_EQ(word(0x21D8), kHitlagEnd);
  }
};

TEST_F(Counter, SpawnerBringsOutTheFungleOnce) {
  // A spawn that returns 0 still counts as done: the word at 0x2208 becomes 1 and the callback
  // slot is cleared, but no clean-up hooks are installed.
  for (const u32 item : {kItem, 0u}) {
    Counter t;
    t.plant(kItemSpawner, {kJointPoint, kSpawnFungle});
    t.answer(kSpawnFungle, item);
    t.set_word(0x21BC, kItemSpawner);
    t.run(kItemSpawner);
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(3), kItemJoint);
    const auto spawn = t.f.calls_to(kSpawnFungle)[0];
    // The spawn gets the very buffer that the joint query was given to fill, so the position
    // passes through without a copy.
    EXPECT_EQ(spawn.arg(4), t.f.calls_to(kJointPoint)[0].arg(5));
    EXPECT_EQ(spawn.arg(5), 44u);
    EXPECT_EQ(spawn.arg(6), 134u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(kItemWord), item);
    EXPECT_EQ(t.word(0x2208), 1u);
    EXPECT_EQ(t.word(0x21BC), 0u);
    t.expect_item_hooks(item != 0);
    // A second run must add no calls. The item word cannot be what prevents them, since it is zero
    // in the second case.
    t.run(kItemSpawner);
    EXPECT_EQ(t.order().size(), 2u);
  }
}

TEST_F(Counter, SporeAboveThePart) {
  Counter t;
  t.plant(kSporeSpawner, {kJointPoint, kSpawnSpore});
  // Stands in for the joint query by writing a height of 1.0 into the output vector. The 3.5
  // expected below is therefore 2.5 above the part.
  t.stand_in(kJointPoint, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, 0x3F800000); });
  t.set_word(0x21BC, kSporeSpawner);
  t.run(kSporeSpawner);
  const auto spore = t.f.calls_to(kSpawnSpore)[0];
  EXPECT_EQ(spore.arg(5), 135u);
  EXPECT_EQ(t.single(spore.arg(4) + 4), 3.5f);
  EXPECT_EQ(t.word(0x21BC), 0u);
}

TEST_F(Counter, ItemBookkeeping) {
  Counter t;
  t.plant(kHitlagStart, {kItemHitlag});
  t.plant(kHitlagEnd, {kItemHitlagEnd});
  // Plants the call site but no recorder, so the hit-lag end runs for real. Its effect is seen
  // through the item call it makes, not as a target of its own.
  t.plant_sites(kItemGone, {kHitlagEnd});
  t.plant_sites(kRemoveItem, {kEndItem, kHitlagEnd});
  t.stand_in(kEndItem);
  // No item has been stored yet, and both functions must then make no calls.
  t.run(kHitlagStart);
  t.run(kRemoveItem);
  EXPECT_TRUE(t.order().empty());
  t.set_word(kItemWord, kItem);
  t.run(kHitlagStart);
  t.run(kHitlagEnd);
  EXPECT_EQ(t.order(), (std::vector<u32>{kItemHitlag, kItemHitlagEnd}));
  EXPECT_EQ(t.f.calls_to(kItemHitlag)[0].arg(3), kItem);
  // Removal ends the item first and then runs the hit-lag end, which still calls the item's
  // function. The item word is found to be zero afterwards.
  t.run(kRemoveItem);
  EXPECT_EQ(t.targets_since(2), (std::vector<u32>{kEndItem, kItemHitlagEnd}));
  EXPECT_EQ(t.word(kItemWord), 0u);
  t.set_word(kItemWord, kItem);
  t.run(kItemGone);
  EXPECT_EQ(t.word(kItemWord), 0u);
}

TEST_F(Counter, StateQueryIsZeroInTheFourStates) {
  Counter t;
  // 448 and 453 lie just outside the range 449 to 452, and the answer is 0 inside it and 1
  // outside.
  for (const auto& [state, out] : {std::pair{448u, 1u}, std::pair{449u, 0u}, std::pair{452u, 0u}, std::pair{453u, 1u},
                                   std::pair{0x80000000u, 1u}}) {
    t.set_word(0x10, state);
    t.run(kStateQuery);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], out) << state;
  }
}

TEST_F(Counter, EntriesStartTheCounter) {
  for (const auto& [entry, state] : {std::pair{kEnter, 449u}, std::pair{kAirEnter, 451u}}) {
    Counter t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.set_field(0x80, 2.0f);
    t.set_field(0x84, 5.0f);
    // Non-zero words left over from an earlier move, so the zero expected at 0x2208 has to come
    // from the entry.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.word(0x2208), 0u);
    EXPECT_EQ(t.word(0x2340), 0xFFFFFFFFu);
    EXPECT_EQ(t.word(0x21BC), kItemSpawner);
    // The ground entry drops the vertical speed and keeps the horizontal one. The air entry does
    // the reverse and cuts 2.0 to 0.5.
    EXPECT_EQ(t.field(0x84), entry == kEnter ? 0.0f : 5.0f);
    EXPECT_EQ(t.field(0x80), entry == kEnter ? 2.0f : 0.5f);
  }
}

TEST_F(Counter, AnimationOpensTheWindowOnce) {
  for (const auto& [anim, last] : {std::pair{kAnim, kIdle}, std::pair{kAirAnim, kFall}}) {
    Counter t;
    t.plant(anim, {kRegisterArea, kFramesLeft, last});
    t.answer(kFramesLeft, 1);
    t.f.set_u8(kFighter + 0x221B, 0xFF);
    t.run(anim);
    EXPECT_EQ(t.byte(0x221B), 0x7F);
    // 1 requests the window. Opening it moves the word to 2, which is why the third run below does
    // not register the area a second time.
    t.set_word(0x2204, 1);
    t.run(anim);
    const auto area = t.f.calls_to(kRegisterArea)[0];
    EXPECT_EQ(area.arg(4), kAttrs + 0x3EC);
    EXPECT_EQ(area.arg(5), kCaught);
    EXPECT_EQ(t.word(0x2204), 2u);
    EXPECT_EQ(t.field(0x19B4), 6.5f);
    EXPECT_EQ(t.field(0x19B8), 6.5f);
    t.answer(kFramesLeft, 0);
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(kRegisterArea).size(), 1u);
    EXPECT_EQ(t.f.calls_to(last).size(), 1u);
  }
}

TEST_F(Counter, AirPhysicsBoostsOncePerAirborneSpell) {
  Counter t;
  t.plant(kAirPhys, {kCounterFall, kPlainFall, kDecelerate, kHurtbox});
  t.run(kAirPhys);
  EXPECT_EQ(t.order(), (std::vector<u32>{kPlainFall, kDecelerate, kHurtbox}));
  EXPECT_EQ(t.f.calls_to(kDecelerate)[0].farg(1), 0.125);
  // Requests the boost. The first request sets the vertical speed to 3.5 and marks it used. The
  // second finds the mark and leaves a speed of 0.0 instead.
  t.set_word(0x2200, 1);
  t.run(kAirPhys);
  EXPECT_EQ(t.field(0x84), 3.5f);
  EXPECT_EQ(t.word(kBoostUsed), 1u);
  EXPECT_EQ(t.word(0x2200), 2u);
  EXPECT_EQ(t.f.calls_to(kCounterFall)[0].farg(2), 2.75);
  t.set_word(0x2200, 1);
  t.run(kAirPhys);
  EXPECT_EQ(t.field(0x84), 0.0f);

  Counter g;
  g.plant(kPhys, {kGroundMove, kHurtbox});
  g.run(kPhys);
  // The same object is planted again for each function, so the expected order below covers all
  // three runs.
  g.plant(kHitPhys, {kGroundMove});
  g.run(kHitPhys);
  g.plant(kAirHitPhys, {kCounterFall, kDecelerate});
  g.run(kAirHitPhys);
  EXPECT_EQ(g.order(), (std::vector<u32>{kGroundMove, kHurtbox, kGroundMove, kCounterFall, kDecelerate}));
  for (const u32 iasa : kEmptyIasas) g.run(iasa);
}

TEST_F(Counter, CollisionsSwitchKeepingAnOpenWindow) {
  Counter t;
  // The third argument lets the switch to the air run for real, so that its state change can be
  // checked through the collision function.
  t.plant(kColl, {kGroundStep, kToAirCounter}, {kToAirCounter});
  t.plant_sites(kToAirCounter, {kToAir, kChangeMotionState, kRegisterArea});
  t.stand_in(kToAir);
  t.stand_in(kChangeMotionState);
  t.stand_in(kRegisterArea);
  t.set_word(kItemWord, kItem);
  t.set_word(0x2200, 1);
  // 2 means an open window, which has to be registered again after the state change. The landing
  // case below leaves the word alone and expects no registration.
  t.set_word(0x2204, 2);
  t.run(kColl);
  EXPECT_EQ(t.state_changes()[0].state, 451u);
  EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C508Cu);
  // Leaving the ground turns a pending boost request from 1 into 2, the value it has once it has
  // been dealt with.
  EXPECT_EQ(t.word(0x2200), 2u);
  EXPECT_EQ(t.word(0x21BC), kItemSpawner);
  EXPECT_EQ(t.f.calls_to(kRegisterArea).size(), 1u);
  t.expect_item_hooks(true);

  Counter a;
  a.plant(kAirColl, {kAirStep, kToGroundCounter}, {kToGroundCounter});
  a.plant_sites(kToGroundCounter, {kToGround, kChangeMotionState, kRegisterArea});
  a.stand_in(kToGround);
  a.stand_in(kChangeMotionState);
  a.stand_in(kRegisterArea);
  a.answer(kAirStep, 1);
  a.set_word(kBoostUsed, 1);
  a.run(kAirColl);
  EXPECT_EQ(a.state_changes()[0].state, 449u);
  // Landing clears the mark, which makes the boost available again for the next time in the air.
  EXPECT_EQ(a.word(kBoostUsed), 0u);
  EXPECT_TRUE(a.f.calls_to(kRegisterArea).empty());
  a.expect_item_hooks(false);
}

TEST_F(Counter, HitStatesSporeEndAndSwitch) {
  for (const auto& [anim, last] : {std::pair{kHitAnim, kIdle}, std::pair{kAirHitAnim, kFall}}) {
    Counter t;
    t.plant(anim, {kFramesLeft, last});
    // Requests the spore. The animation clears the word and puts the spawner in the callback slot,
    // so the spore is not spawned within this run.
    t.set_word(0x220C, 1);
    t.run(anim);
    EXPECT_EQ(t.word(0x220C), 0u);
    EXPECT_EQ(t.word(0x21BC), kSporeSpawner);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, last}));
  }
  Counter t;
  t.plant(kHitColl, {kGroundStep, kToAirHit}, {kToAirHit});
  // The hook installer is planted without a recorder, so the slots checked below are written by
  // the real function.
  t.plant_sites(kToAirHit, {kToAir, kChangeMotionState, kHitHooks});
  t.stand_in(kToAir);
  t.stand_in(kChangeMotionState);
  t.set_word(kItemWord, kItem);
  t.run(kHitColl);
  EXPECT_EQ(t.state_changes()[0].state, 452u);
  t.expect_item_hooks(true);

  Counter a;
  a.plant(kAirHitColl, {kAirStep, kToGroundHit}, {kToGroundHit});
  a.plant_sites(kToGroundHit, {kToGround, kChangeMotionState, kHitHooks});
  a.stand_in(kToGround);
  a.stand_in(kChangeMotionState);
  a.answer(kAirStep, 1);
  a.set_word(kBoostUsed, 1);
  a.run(kAirHitColl);
  EXPECT_EQ(a.state_changes()[0].state, 450u);
  EXPECT_EQ(a.word(kBoostUsed), 0u);
  a.expect_item_hooks(false);
}

TEST_F(Counter, CaughtAttackEntersTheHitStateAtFrameNine) {
  // The word at 0xE0 picks the hit state: 0 gives the ground state 450 and 1 the air state 452.
  for (const auto& [airborne, state] : {std::pair{0u, 450u}, std::pair{1u, 452u}}) {
    Counter t;
    t.plant(kCaught, {kChangeMotionState, kFirstFrame, kItemCaught});
    t.set_word(0xE0, airborne);
    t.set_word(kItemWord, kItem);
    t.set_field(0x19AC, 1.0f);
    t.run(kCaught);
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.state_changes()[0].frame, 9.0);
    // Replaces the 0xFFFFFFFF that the entries store in this word.
    EXPECT_EQ(t.word(0x2340), 1u);
    EXPECT_EQ(t.f.calls_to(kItemCaught)[0].arg(3), kItem);
    t.expect_item_hooks(true);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_counter_smoke
