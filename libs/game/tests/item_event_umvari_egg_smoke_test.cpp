// The event match's egg on the port fixture: the spawn without an owner,
// the state entries and collision steps, the pop-up, the break under damage
// and the countdown that reports it to the event mode.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_event_umvari_egg_smoke_test {
namespace item_event_umvari_egg_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kCommonData;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// The names here differ from those of the lockstep test for the same guest functions: kRest is its
// kLanded and kFall is its kFalling. Go by the address when comparing the two.
constexpr u32 kSpawn = 0x8029B0C8, kDestroyed = 0x8029B188, kSpawned = 0x8029B1AC, kRest = 0x8029B1D8;
constexpr u32 kAnim0 = 0x8029B230, kPhys0 = 0x8029B238, kColl0 = 0x8029B23C, kFall = 0x8029B268;
constexpr u32 kAnim3 = 0x8029B290, kPhys1 = 0x8029B298, kColl1 = 0x8029B2C8, kPickedUp = 0x8029B2F4;
constexpr u32 kAnim2 = 0x8029B31C, kPhys2 = 0x8029B324, kDropped = 0x8029B328, kThrown = 0x8029B348;
constexpr u32 kPhys3 = 0x8029B370, kColl3 = 0x8029B3BC, kAnim5 = 0x8029B400, kPhys5 = 0x8029B460;
constexpr u32 kColl5 = 0x8029B464, kDmgDealt = 0x8029B46C, kClanked = 0x8029B4AC, kHitShield = 0x8029B4EC;
constexpr u32 kReflected = 0x8029B52C, kDmgReceived = 0x8029B56C, kEnteredAir = 0x8029B670;
constexpr u32 kAnim4 = 0x8029B698, kPhys4 = 0x8029B6A0, kColl4 = 0x8029B6A4, kEvtUnk = 0x8029B6D8;

// The egg's callees, all replaced by stubs. Take care with the step names: kLandStep here is
// 0x8026E32C, the step that can end a fall, and kAirLandStep is 0x8026E8C4, which takes two
// callbacks. Elsewhere in the egg's tests kLandStep names the latter.
constexpr u32 kEffect = 0x8005FDDC, kReport = 0x801BEB68, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kGrabbable = 0x8026B390, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08, kLandStep = 0x8026E32C, kAirLandStep = 0x8026E8C4;
constexpr u32 kGravity = 0x80272860, kSpin = 0x80274658, kHurtMode = 0x802756D0, kSetFlags = 0x80371D9C;

// The two words the egg keeps for itself in the item: the broken mark, where any nonzero value
// counts as broken, and the frames left until the broken egg ends.
constexpr u32 kBroken = kItem + 0xDD4, kBreakFrames = kItem + 0xDD8;

// Stubs each callee, so a test sees only what the egg asks of the engine. A stub answers from
// words[address] when a test has filled it in; the tests count on 0 otherwise.
struct EventEggSmoke : Projectile {
  EventEggSmoke() : Projectile({"vantor/it/kinds/itevumvariegg"}) {
    stub_all({kEffect, kReport, kCreate, kEnterState, kSound, kGrabbable, kUngrabbable, kForget, kGroundStep, kAirStep,
              kLandStep, kAirLandStep, kGravity, kSpin, kHurtMode, kSetFlags});
  }
  // Requires exactly one state change in the current call record, so the record must start empty.
  // The tests rely on run() for that, while code that uses f.call() directly has to clear it
  // first. The ASSERT keeps changes[0] from being read when no change was made.
  void expect_state(u32 state, u32 options) {
    const auto changes = f.calls_to(kEnterState);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].arg(4), state);
    EXPECT_EQ(changes[0].arg(5), options);
  }
};

TEST_F(EventEggSmoke, SpawnPlacesAnOwnerlessEggThatFalls) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  words[kCreate] = {kGObj};
  // A leftover mark, so the later check for 0 proves that the spawn clears it.
  f.set_u32(kBroken, 9);
  f.cpu().regs.gpr[3] = kPos;
  // Taken before the call, because the descriptor lies in the spawn's own stack frame: the frame
  // is 104 bytes below this value and the descriptor starts 0x0C into it.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 104 + 0x0C);
  EXPECT_EQ(word(desc + 0x08), 42u);
  // The position is written twice, at +0x14 and at +0x20. The z component is checked in both,
  // since it is the last word of each copy.
  EXPECT_EQ(get(desc + 0x14 + 8), 3.0f);
  EXPECT_EQ(get(desc + 0x20 + 8), 3.0f);
  EXPECT_EQ(get(desc + 0x38), 1.0f);
  EXPECT_EQ(word(desc + 0x00), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  expect_state(1, 2);
  EXPECT_EQ(word(kBroken), 0u);
  // Only one creation answer was scripted, so the second spawn gets no object. The record is
  // cleared first, or the state change of the first spawn would still be counted.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPos;
  f.call(kSpawn);  // no egg made: nothing more
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(EventEggSmoke, StateEntriesAndMovement) {
  f.set_u32(kBroken, 5);
  run(kSpawned);
  EXPECT_EQ(word(kBroken), 0u);
  expect_state(1, 2);
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  run(kRest);
  EXPECT_EQ(get(kItem + 0x48), 0.0f);
  EXPECT_EQ(f.calls_to(kGrabbable).size(), 1u);
  expect_state(0, 2);
  struct Case {
    u32 function, state, options;
  };
  // Dropped and thrown share state 3 and are the only entries with options 6; the others use 2.
  for (const Case c :
       {Case{kFall, 1, 2}, Case{kPickedUp, 2, 2}, Case{kDropped, 3, 6}, Case{kThrown, 3, 6}, Case{kEnteredAir, 4, 2}}) {
    run(c.function);
    expect_state(c.state, c.options);
  }
  f.set_f32(kCommonAttrs + 0x10, 0.5f);
  f.set_f32(kCommonData + 0x68, 6.0f);
  run(kPhys1);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.5);
  run(kPhys3);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 6.0);
  // The egg moves only in the falling and thrown states. In the other states the physics callback
  // must not reach the engine at all.
  for (const u32 still : {kPhys0, kPhys2, kPhys4, kPhys5}) {
    run(still);
    EXPECT_TRUE(f.calls().empty());
  }
}

// Each step receives the address of the function to run when the egg's footing changes. Resting
// hands over the fall, falling hands over the rest, and state 4 hands over both, in that order of
// arguments: rest, then fall.
TEST_F(EventEggSmoke, CollisionStepsHandTheirFollowOnFunctions) {
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFall);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(f.calls_to(kLandStep).at(0).arg(4), kRest);
  EXPECT_EQ(run(kColl4), 0u);
  EXPECT_EQ(f.calls_to(kAirLandStep).at(0).arg(4), kRest);
  EXPECT_EQ(f.calls_to(kAirLandStep).at(0).arg(5), kFall);
  EXPECT_EQ(run(kColl3), 0u);  // no contact: stays thrown
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // Until now the air step answered 0, which keeps the egg thrown. The nonzero answer makes the
  // same callback enter state 1.
  words[kAirStep] = {1};
  EXPECT_EQ(run(kColl3), 0u);  // a contact pops it up
  expect_state(1, 2);
  for (const u32 zero : {kAnim0, kAnim2, kAnim3, kAnim4, kColl5}) EXPECT_EQ(run(zero), 0u);
}

TEST_F(EventEggSmoke, StrikingSomethingPopsTheEggUp) {
  for (const u32 hit : {kDmgDealt, kClanked, kHitShield, kReflected}) {
    // Refilled on each pass, since the previous hit has already set x to 0 and the check would
    // then prove nothing.
    f.set_f32(kItem + 0x40, 3.0f);
    EXPECT_EQ(run(hit), 0u);
    EXPECT_EQ(get(kItem + 0x40), 0.0f);
    EXPECT_EQ(get(kItem + 0x44), 1.5f);
    expect_state(1, 2);
  }
}

TEST_F(EventEggSmoke, DamageAtTheThresholdBreaksTheEggOnce) {
  f.set_u32(kAttrs, 30);
  // One below the threshold of 30 leaves the egg whole, and exactly 30 breaks it.
  f.set_u32(kItem + 0xC9C, 29);
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  f.set_u32(kItem + 0xC9C, 30);
  EXPECT_EQ(run(kDmgReceived), 0u);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1].arg(3), 1231u);
  EXPECT_EQ(effects[1].arg(5), kItem + 0x4C);
  // The scale is passed through a pointer in r6 and not in a float register, which is why
  // float_args() must be false for the effect calls.
  EXPECT_EQ(get(effects[1].arg(6)), 1.5f);
  EXPECT_FALSE(effects[0].float_args());
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 244u);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(4), 0x10u);
  EXPECT_EQ(word(kBroken), 1u);
  EXPECT_EQ(word(kBreakFrames), 60u);
  expect_state(5, 2);
  // The damage is still 30, so only the broken mark stops a second break.
  run(kDmgReceived);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
}

TEST_F(EventEggSmoke, BreakCountdownReportsAtFortyAndEndsAtZero) {
  struct Case {
    u32 frames, result;
    std::size_t reports;
  };
  // The count is compared with 40 before it is lowered: 40 reports and leaves 39, while 41 leaves
  // 40 without a report. 1 falls to 0 and ends the egg with result 1. 0 wraps to 0xFFFFFFFF, which
  // still ends it, being -1 as a signed count.
  for (const Case c : {Case{40, 0, 1}, Case{41, 0, 0}, Case{1, 1, 0}, Case{0, 1, 0}}) {
    f.set_u32(kBreakFrames, c.frames);
    EXPECT_EQ(run(kAnim5), c.result) << c.frames;
    EXPECT_EQ(word(kBreakFrames), c.frames - 1);
    EXPECT_EQ(f.calls_to(kReport).size(), c.reports) << c.frames;
  }
  // Destroying the egg makes the same report with the same argument, so the event mode hears of it
  // even when the countdown never ran.
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 1u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_event_umvari_egg_smoke_test
}  // namespace korv::game::item_event_umvari_egg_smoke_test
