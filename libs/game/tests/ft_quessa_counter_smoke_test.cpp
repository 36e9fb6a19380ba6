// Quessa's counter on the port fixture: the fungle item's spawner (which
// also makes it her special item) and the spore, the item's hitlag, removal
// and state query, the entries, the window, the air boost, the switches,
// the hit states and the caught attack.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_counter_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the counter's own functions. Several also serve as expected values, because
// the code stores them in the fighter's hook words or passes them as callbacks.
constexpr u32 kSpawner = 0x8011E174, kSporeSpawner = 0x8011E230, kItemGone = 0x8011E2AC, kRemoveItem = 0x8011E2E8;
constexpr u32 kHitlagStart = 0x8011E348, kHitlagEnd = 0x8011E378, kStateQuery = 0x8011E3A8;
constexpr u32 kEnter = 0x8011E3D0, kAirEnter = 0x8011E45C, kAnim = 0x8011E4F8, kAirAnim = 0x8011E5B4;
constexpr u32 kPhys = 0x8011E678, kAirPhys = 0x8011E6AC, kColl = 0x8011E75C, kAirColl = 0x8011E798;
constexpr u32 kToAirCounter = 0x8011E7D4, kToGroundCounter = 0x8011E8C0, kHitAnim = 0x8011E9A0;
constexpr u32 kAirHitAnim = 0x8011EA04, kHitPhys = 0x8011EA70, kAirHitPhys = 0x8011EA90, kHitColl = 0x8011EAE0;
constexpr u32 kAirHitColl = 0x8011EB1C, kToAirHit = 0x8011EB58, kToGroundHit = 0x8011EBC0, kHitHooks = 0x8011EC30;
constexpr u32 kCaught = 0x8011EC6C;
// Functions expected to make no guest call at all; the hit-state test runs them one after the
// other.
constexpr u32 kEmpties[] = {0x8011E670, 0x8011E674, 0x8011EA68, 0x8011EA6C};

constexpr u32 kJointPoint = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kHurtbox = 0x8007AEE0, kRegisterArea = 0x8007B1B8, kDecelerate = 0x8007CE94;
constexpr u32 kCounterFall = 0x8007D494, kPlainFall = 0x8007D4B8, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x800827A0, kGroundMove = 0x80084F3C, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kSpawnFungle = 0x802BDE18, kEndItem = 0x802BDF40, kItemHitlag = 0x802BDFA0;
constexpr u32 kItemHitlagEnd = 0x802BDFC0, kItemCaught = 0x802BE100, kSpawnSpore = 0x802BE214;
constexpr u32 kCleanUp = 0x8011B704;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kItemJoint = 0x80650000, kItem = 0x806A0000;

struct QuessaCounter : ft_state_test::FighterStateFixture {
  QuessaCounter() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessaspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries in the part table are 16 bytes apart, so part 109's joint pointer sits at kParts +
    // 1744.
    f.set_u32(kParts + 16 * 109, kItemJoint);
    set_field(0x2C, -1.0f);
    // The attributes all differ, so an expected number points to the offset it was read from:
    // 0.125 can only be 0x98 and 6.5 only 0xA8.
    f.set_f32(kAttrs + 0x94, 4.0f);
    f.set_f32(kAttrs + 0x98, 0.125f);
    f.set_f32(kAttrs + 0x9C, 3.5f);
    f.set_f32(kAttrs + 0xA0, 0.25f);
    f.set_f32(kAttrs + 0xA4, 2.75f);
    f.set_f32(kAttrs + 0xA8, 6.5f);
  }
  void TestBody() override {}
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // The words at 0x21E4 and 0x21DC hold the clean-up only while there is an item to remove, but
  // the two hitlag hooks are set either way.
  void expect_item_hooks(bool item) {
    EXPECT_EQ(word(0x21E4), item ? kCleanUp : 0u);
    EXPECT_EQ(word(0x21DC), item ? kCleanUp : 0u);
    EXPECT_EQ(word(0x21D4), kHitlagStart);
    EXPECT_EQ(word(0x21D8), kHitlagEnd);
  }
};

TEST_F(QuessaCounter, SpawnerBringsOutTheFungleOnceAsTheSpecialItem) {
  // The second round lets the spawn fail with a null item. The spawner must store that null and
  // still count as having run.
  for (const u32 item : {kItem, 0u}) {
    QuessaCounter t;
    t.plant(kSpawner, {kJointPoint, kSpawnFungle});
    t.answer(kSpawnFungle, item);
    // An earlier special item, which has to be replaced even when the new pointer is null.
    t.set_word(0x1984, 0x12345678);
    t.set_word(0x21BC, kSpawner);
    t.run(kSpawner);
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(3), kItemJoint);
    // The position is a local at offset 16 of a 40-byte stack frame. The stack pointer is restored
    // by the time of the check, so the address is worked out from its value after the run.
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(5), t.f.cpu().regs.gpr[1] - 40 + 16);
    const auto spawn = t.f.calls_to(kSpawnFungle)[0];
    EXPECT_EQ(spawn.arg(4), t.f.calls_to(kJointPoint)[0].arg(5));
    EXPECT_EQ(spawn.arg(5), 109u);
    EXPECT_EQ(spawn.arg(6), 104u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(0x2244), item);
    EXPECT_EQ(t.word(0x1984), item);
    EXPECT_EQ(t.word(0x2208), 1u);
    EXPECT_EQ(t.word(0x21BC), 0u);
    t.expect_item_hooks(item != 0);
    // The second run makes no further calls, even after a failed spawn left 0x2244 at zero. What
    // blocks it is therefore not the item pointer; 0x2208, now 1, differs from before in both
    // rounds.
    t.run(kSpawner);
    EXPECT_EQ(t.order().size(), 2u);
  }
}

TEST_F(QuessaCounter, SporeAboveThePart) {
  plant(kSporeSpawner, {kJointPoint, kSpawnSpore});
  // Writes only the middle coordinate, 1.0. The spawner receives 3.5, so the code has raised the
  // point by 2.5, while the third coordinate stays 0.
  stand_in(kJointPoint, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, 0x3F800000); });
  set_word(0x21BC, kSporeSpawner);
  run(kSporeSpawner);
  const auto spore = f.calls_to(kSpawnSpore)[0];
  EXPECT_EQ(spore.arg(5), 111u);
  EXPECT_EQ(single(spore.arg(4) + 4), 3.5f);
  EXPECT_EQ(single(spore.arg(4) + 8), 0.0f);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(QuessaCounter, ItemHitlagRemovalAndStateQuery) {
  plant(kHitlagStart, {kItemHitlag});
  plant(kHitlagEnd, {kItemHitlagEnd});
  plant_sites(kItemGone, {kHitlagEnd});
  // kHitlagEnd is part of the code under test, so only its call site is planted and the real
  // function runs. That is why kItemHitlagEnd appears in the recorded calls below.
  plant_sites(kRemoveItem, {kEndItem, kHitlagEnd});
  stand_in(kEndItem);
  set_word(0x21E4, kCleanUp);
  // Without an item the removal returns at once: no call is made and the hook word keeps its
  // value.
  run(kRemoveItem);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21E4), kCleanUp);
  set_word(0x2244, kItem);
  run(kHitlagStart);
  run(kHitlagEnd);
  EXPECT_EQ(f.calls_to(kItemHitlag)[0].arg(3), kItem);
  run(kRemoveItem);
  // The first two recorded calls belong to the hitlag hooks run just before, so the comparison
  // starts at the third: the item is ended first, then its hitlag.
  EXPECT_EQ(targets_since(2), (std::vector<u32>{kEndItem, kItemHitlagEnd}));
  EXPECT_EQ(word(0x2244), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  // The hook for an item that has gone clears the same state, but has only the hitlag call
  // planted, since there is nothing left to end.
  set_word(0x2244, kItem);
  set_word(0x21DC, kCleanUp);
  run(kItemGone);
  EXPECT_EQ(word(0x2244), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  // The query answers 0 for states 365 to 368, the counter and hit states, and 1 outside them. 364
  // and 369 test both edges, and 0x80000000 lies outside the range whether read as signed or
  // unsigned.
  for (const auto& [state, out] : {std::pair{364u, 1u}, std::pair{365u, 0u}, std::pair{368u, 0u}, std::pair{369u, 1u},
                                   std::pair{0x80000000u, 1u}}) {
    set_word(0x10, state);
    run(kStateQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], out) << state;
  }
}

TEST_F(QuessaCounter, EntriesStartTheCounter) {
  for (const auto& [entry, state] : {std::pair{kEnter, 365u}, std::pair{kAirEnter, 367u}}) {
    QuessaCounter t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.set_field(0x80, 2.0f);
    t.set_field(0x84, 5.0f);
    // Sevens in the four words show that the entry clears them itself, so nothing left from an
    // earlier move can open the window or ask for a boost.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes()[0].state, state);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x2340), 0xFFFFFFFFu);
    EXPECT_EQ(t.word(0x21BC), kSpawner);
    // The ground entry sets 0x84 to zero. The air entry divides 0x80 by the attribute at 0x94: 2.0
    // / 4.0 = 0.5.
    EXPECT_EQ(t.field(entry == kEnter ? 0x84 : 0x80), entry == kEnter ? 0.0f : 0.5f);
  }
}

TEST_F(QuessaCounter, AnimationOpensTheWindowOnceAndEnds) {
  plant(kAnim, {kRegisterArea, kFramesLeft, kIdle});
  plant(kAirAnim, {kRegisterArea, kFramesLeft, kFall});
  // A non-zero answer keeps the animation running, so the first calls test the window without
  // reaching the end of the state.
  answer(kFramesLeft, 1);
  // Bit 0x80 is left set from before; with 0x2204 not yet 1 the hook must clear it.
  rt::write8(f.cpu(), kFighter + 0x221B, 0x80);
  run(kAnim);
  EXPECT_EQ(byte(0x221B), 0);
  // 1 in 0x2204 asks for the window. The hook registers the area and moves the word to 2, so the
  // following run does not register it again.
  set_word(0x2204, 1);
  run(kAnim);
  EXPECT_EQ(word(0x2204), 2u);
  const auto area = f.calls_to(kRegisterArea).at(0);
  EXPECT_EQ(area.arg(4), kAttrs + 0xAC);
  // The area gets kCaught as its callback, which ties this window to the function that enters the
  // hit states.
  EXPECT_EQ(area.arg(5), kCaught);
  EXPECT_EQ(byte(0x221B), 0x10);
  EXPECT_EQ(field(0x19B4), 6.5f);
  EXPECT_EQ(field(0x19B8), 6.5f);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kRegisterArea).size(), 1u);
  answer(kFramesLeft, 0);
  run(kAirAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
}

TEST_F(QuessaCounter, AirPhysicsBoostsOncePerAirborneSpell) {
  plant(kAirPhys, {kPlainFall, kCounterFall, kDecelerate, kHurtbox});
  plant(kPhys, {kGroundMove, kHurtbox});
  run(kPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundMove, kHurtbox}));
  // 0x2200 is still zero, so the fighter falls in the plain way and the counter's own fall values
  // are not used yet.
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kPlainFall).size(), 1u);
  // A request of 1 is used up and becomes 2. 0x84 gets 3.5 from attribute 0x9C, and 0x2240 records
  // that the boost is spent.
  set_word(0x2200, 1);
  run(kAirPhys);
  EXPECT_EQ(field(0x84), 3.5f);
  EXPECT_EQ(word(0x2240), 1u);
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(f.calls_to(kCounterFall)[0].farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kCounterFall)[0].farg(2), 2.75);
  EXPECT_EQ(f.calls_to(kDecelerate)[0].farg(1), 0.125);
  // Asking again while 0x2240 is set gives 0 instead of 3.5, so repeated counters cannot gain
  // height before the word is cleared on landing.
  set_word(0x2200, 1);
  run(kAirPhys);
  EXPECT_EQ(field(0x84), 0.0f);
}

TEST_F(QuessaCounter, CollisionsSwitchKeepingAnOpenWindow) {
  // The last list names callees that keep their real code, so the collision hook runs through the
  // switch and its state change can be checked.
  plant(kColl, {kGroundStep, kToAirCounter}, {kToAirCounter});
  plant(kAirColl, {kAirStep, kToGroundCounter}, {kToGroundCounter});
  plant_sites(kToAirCounter, {kToAir, kChangeMotionState, kRegisterArea});
  plant_sites(kToGroundCounter, {kToGround, kChangeMotionState, kRegisterArea});
  stand_in(kToAir);
  stand_in(kToGround);
  stand_in(kChangeMotionState);
  stand_in(kRegisterArea);
  // A boost request left pending on the ground is marked as used by the switch to the air, so it
  // does not fire on leaving the ground.
  set_word(0x2200, 1);
  // 2 means the window is open. A switch has to register the area again to keep it, which gives
  // two registrations over the two switches.
  set_word(0x2204, 2);
  set_word(0x2244, kItem);
  run(kColl);
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(state_changes().at(0).state, 367u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Cu);
  EXPECT_EQ(word(0x21BC), kSpawner);
  expect_item_hooks(true);
  // Landing clears the spent boost, which makes it available for the next time in the air.
  set_word(0x2240, 1);
  answer(kAirStep, 1);
  run(kAirColl);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(state_changes().at(1).state, 365u);
  EXPECT_EQ(f.calls_to(kRegisterArea).size(), 2u);
}

TEST_F(QuessaCounter, HitStatesSporeEndAndSwitch) {
  plant(kHitAnim, {kFramesLeft, kIdle});
  plant(kAirHitAnim, {kFramesLeft, kFall});
  plant(kHitPhys, {kGroundMove});
  plant(kAirHitPhys, {kCounterFall, kDecelerate});
  plant(kHitColl, {kGroundStep, kToAirHit}, {kToAirHit});
  plant(kAirHitColl, {kAirStep, kToGroundHit}, {kToGroundHit});
  plant_sites(kToAirHit, {kToAir, kChangeMotionState, kHitHooks});
  plant_sites(kToGroundHit, {kToGround, kChangeMotionState, kHitHooks});
  stand_in(kToAir);
  stand_in(kToGround);
  stand_in(kChangeMotionState);
  for (const u32 fn : kEmpties) run(fn);
  EXPECT_TRUE(order().empty());
  // 1 in 0x220C asks for the spore. The hook takes the request back and leaves the spawner in
  // 0x21BC, to be run from there later.
  set_word(0x220C, 1);
  run(kHitAnim);
  EXPECT_EQ(word(0x220C), 0u);
  EXPECT_EQ(word(0x21BC), kSporeSpawner);
  // No answer was set for kFramesLeft, so both hit animations count as finished and go on to idle
  // or fall.
  run(kAirHitAnim);
  run(kHitPhys);
  run(kAirHitPhys);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kCounterFall).size(), 1u);
  run(kHitColl);
  answer(kAirStep, 1);
  // Landing in the hit state also gives the boost back, as it does in the counter state.
  set_word(0x2240, 1);
  run(kAirHitColl);
  EXPECT_EQ(state_changes().at(0).state, 368u);
  EXPECT_EQ(state_changes().at(1).state, 366u);
  EXPECT_EQ(word(0x2240), 0u);
  // No item was set in this test, so the switches leave the clean-up hooks empty but still set the
  // hitlag ones.
  expect_item_hooks(false);
}

TEST_F(QuessaCounter, CaughtAttackEntersTheHitStateAtFrameNine) {
  // The word at 0xE0 picks the state: zero leads to the ground state 366 and a non-zero value,
  // here 0x80, to the air state 368.
  for (const auto& [air, state] : {std::pair{0u, 366u}, std::pair{0x80u, 368u}}) {
    QuessaCounter t;
    t.plant(kCaught, {kChangeMotionState, kFirstFrame, kItemCaught});
    t.set_word(0xE0, air);
    t.set_field(0x19AC, -1.0f);
    t.set_word(0x2244, kItem);
    t.run(kCaught);
    EXPECT_EQ(t.word(0x2340), 0xFFFFFFFFu);
    EXPECT_EQ(t.state_changes()[0].state, state);
    // The hit state starts at frame 9 and not at its beginning, on the ground and in the air
    // alike.
    EXPECT_EQ(t.state_changes()[0].frame, 9.0);
    EXPECT_EQ(t.f.calls_to(kItemCaught)[0].arg(3), kItem);
    t.expect_item_hooks(true);
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_counter_smoke
