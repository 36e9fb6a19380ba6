// The bat and the beam sword on the port fixture: their spawn functions and
// descriptors, the state entries and collision callbacks with the arguments
// they hand the item core, letting go, and the sword's blade tweens and the
// joint scales they give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_swung_kinds_smoke_test {
namespace item_swung_kinds_smoke_test {
namespace {

namespace it = item;

// Most records sit 0x10000 apart, which leaves room for the farthest item field used here, the
// base scale at 0xE20, without running into the next record.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000, kChild = 0x80620100;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kJointTable = 0x80660000, kHilt = 0x80670000, kBlade = 0x80670100, kTrailJoint = 0x80670200;
constexpr u32 kVector = 0x80680000;
constexpr u32 kOwner = 0x80690000;

// Callees.
constexpr u32 kEnterState = 0x80268E5C, kSpawn = 0x80268B5C, kOnFloor = 0x8026B390;
constexpr u32 kClearFlagsAll = 0x80371F9C, kMarkDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kGroundStep = 0x8026D62C, kFlightStep = 0x8026E15C, kSlideStep = 0x8026E8C4;
constexpr u32 kDraw = 0x8026EECC, kIsSwordSwing = 0x80086FA8, kJointN = 0x80272CC0;

// The bat's functions.
constexpr u32 kBatSpawn = 0x80284854, kBatRest = 0x80284974, kBatFall = 0x802849F0;
constexpr u32 kBatColl0 = 0x802849C4, kBatColl3 = 0x80284A80, kBatColl4 = 0x80284C44;
constexpr u32 kBatPickedUp = 0x80284AAC, kBatDropped = 0x80284B30, kBatThrown = 0x80284BA0;

// The sword's.
constexpr u32 kSwordSpawn = 0x80284D54, kSwordDraw = 0x80284E10, kBladeScale = 0x80284E30;
constexpr u32 kSwingGrow = 0x80284FC4, kSwingShrink = 0x80285024;
constexpr u32 kSwingStep = 0x80285084, kPickUpStep = 0x80285140, kPulseStep = 0x802851FC;
constexpr u32 kTrailSizes = 0x802852B8, kTrailBlock = 0x80285300, kTrailJointFn = 0x80285314;
constexpr u32 kSwordSpawned = 0x80285338, kSwordRest = 0x80285424, kSwordFall = 0x802855F8;
constexpr u32 kSwordColl0 = 0x802855CC, kSwordColl3 = 0x802857D8, kSwordColl4 = 0x80285F78;
constexpr u32 kSwordPickedUp = 0x80285804, kSwordHeld = 0x80285920;
constexpr u32 kSwordDropped = 0x80285B00, kSwordThrown = 0x80285C78, kSwordEnteredAir = 0x80285DF0;
constexpr u32 kSwordAnim0 = 0x80285580;

// Sword tweens and variables.
constexpr u32 kSwing = 0xDD8, kPickUp = 0xDF0, kPulse = 0xE08, kBaseScale = 0xE20;
// Offsets inside one tween. Its six words take 0x18 bytes, so the tweens at 0xDD8, 0xDF0 and 0xE08
// lie back to back and the base scale follows directly at 0xE20.
constexpr u32 kCounter = 0, kEnd = 4, kDirection = 8, kValue = 0xC, kTarget = 0x10, kStep = 0x14;
constexpr i32 kPulseFrames = 10;

// Widens the bits of a guest single to a double, so that values read from memory can be compared
// exactly with the results of the ppc arithmetic helpers.
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// Builds the chain of pointers the item functions follow: object to item and root joint, root to
// child, item to kind data and attributes, and the joint table with the hilt at entry 3 and the
// blade at entry 6. The bat and sword units are registered to run as ports, while the item core
// services they call are stubs that log their arguments.
struct SwungKinds : ::testing::Test {
  SwungKinds() {
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + it::gobj, kGObj);
    f.set_u32(kItem + it::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + it::joint_table, kJointTable);
    f.set_u32(kJointTable + 4 * 3, kHilt);
    f.set_u32(kJointTable + 4 * 6, kBlade);
    f.set_f32(kAttrs + 0x0C, 2.75f);
    f.set_f32(kAttrs + 0x10, 0.5f);  // pulse low
    f.set_f32(kAttrs + 0x14, 1.5f);  // pulse high
    f.set_u32(kAttrs + 0x18, u32(kPulseFrames));
    // The state change keeps the state id, as the item core does.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    for (const u32 callee : {kOnFloor, kClearFlagsAll, kMarkDirty, kGroundStep, kFlightStep, kSlideStep, kDraw})
      f.stub(callee);
    // The stub reads the member when it is called, not when it is set up, so a test can change
    // what gets created between two runs.
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kIsSwordSwing, [this](rt::Cpu& c) { c.regs.gpr[3] = swinging; });
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = kTrailJoint; });
    f.register_unit("vantor/it/kinds/itbat");
    f.register_unit("vantor/it/kinds/itsword");
    plant(kBatSpawn, {kSpawn, kBatRest});
    plant(kBatRest, {kEnterState});
    plant(kBatFall, {kEnterState});
    plant(kBatPickedUp, {kClearFlagsAll, kEnterState});
    // One list serves the bat and the sword alike: letting go starts with the same three calls,
    // and the tween steps and blade scale at its end are there for the sword's refresh.
    for (const u32 fn : {kBatDropped, kBatThrown, kSwordDropped, kSwordThrown})
      plant(fn, {kOnFloor, kClearFlagsAll, kEnterState, kSwingStep, kPickUpStep, kPulseStep, kBladeScale});
    plant(kBatColl0, {kGroundStep});
    plant(kBatColl3, {kFlightStep});
    plant(kBatColl4, {kSlideStep});
    plant(kSwordColl0, {kGroundStep});
    plant(kSwordColl3, {kFlightStep});
    plant(kSwordColl4, {kSlideStep});
    plant(kSwordSpawn, {kSpawn, kSwordRest});
    plant(kSwordSpawned, {kOnFloor, kSwordFall});
    for (const u32 fn : {kSwordRest, kSwordFall, kSwordPickedUp, kSwordHeld, kSwordEnteredAir, kSwordAnim0})
      plant(fn, {kClearFlagsAll, kIsSwordSwing, kEnterState, kSwingStep, kPickUpStep, kPulseStep, kBladeScale});
    // Listed twice because one blade scale marks two joints dirty, the blade and the hilt.
    plant(kBladeScale, {kMarkDirty, kMarkDirty});
    plant(kTrailJointFn, {kJointN});
    plant(kSwordDraw, {kDraw});
  }
  void plant(u32 function, std::initializer_list<u32> callees) { item_smoke::plant(f, function, callees); }
  // Sets r3 alone. Further arguments in r4, r5 or f1 must be put in the registers before the call,
  // and the returned r3 means something only for functions that give a result.
  u32 run(u32 function, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return single(w(addr)); }
  // Writes all six words of the tween at item offset t, so nothing from an earlier case or run is
  // left in it.
  void set_tween(u32 t, i32 counter, i32 end, i32 direction, f32 value, f32 target, f32 step) {
    f.set_u32(kItem + t + kCounter, u32(counter));
    f.set_u32(kItem + t + kEnd, u32(end));
    f.set_u32(kItem + t + kDirection, u32(direction));
    f.set_f32(kItem + t + kValue, value);
    f.set_f32(kItem + t + kTarget, target);
    f.set_f32(kItem + t + kStep, step);
  }
  i32 s(u32 addr) { return i32(w(addr)); }

  // What the spawn stub returns; 0 stands for a spawn that created nothing.
  u32 created = kGObj;
  // The answer of the sword swing query: nonzero while the holder is swinging.
  u32 swinging = 0;
  testing::PortFixture f;
};

TEST_F(SwungKinds, SpawnFillsTheDescriptorAndRestsWhatWasCreated) {
  struct Case {
    const char* name;
    u32 function;
    u32 kind;
    // Both kinds put a z of 0 in the descriptor, but the bat also writes that 0 back into the
    // caller's vector, while the sword leaves the caller's 7.0 alone.
    bool zeroes_caller;
    u32 created;
  };
  const Case cases[] = {
      {"bat", kBatSpawn, 11, true, kGObj},
      {"bat, nothing created", kBatSpawn, 11, true, 0},
      {"sword", kSwordSpawn, 12, false, kGObj},
      {"sword, nothing created", kSwordSpawn, 12, false, 0},
  };
  // The descriptor is a local of the spawn function, 12 bytes into a 96-byte frame below the stack
  // top. The stack memory is not wiped on return, so it can still be read after the call.
  constexpr u32 kDesc = testing::kStackTop - 96 + 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    created = c.created;
    f.set_f32(kVector, 1.5f);
    f.set_f32(kVector + 4, -2.5f);
    f.set_f32(kVector + 8, 7.0f);
    f.set_u8(kDesc + 0x44, 0x15);  // the frame's bits beside the spawn mark stay
    // The velocity and bounce counter start nonzero so that the zeroing done by the rest entry
    // shows.
    f.set_f32(kItem + it::vel, 3.0f);
    f.set_u32(kItem + it::floor_hits, 5);
    EXPECT_EQ(run(c.function, kVector), c.created);
    EXPECT_EQ(fl(kVector + 8), c.zeroes_caller ? 0.0 : 7.0);
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].arg(3), kDesc);
    EXPECT_EQ(w(kDesc + 0x08), c.kind);
    // The position goes into the descriptor twice, at 0x14 and at 0x20, each time with x and y
    // copied and z set to 0.
    for (const u32 pos : {0x14u, 0x20u}) {
      EXPECT_EQ(fl(kDesc + pos), 1.5);
      EXPECT_EQ(fl(kDesc + pos + 4), -2.5);
      EXPECT_EQ(w(kDesc + pos + 8), 0u);
    }
    EXPECT_EQ(fl(kDesc + 0x38), -1.0);
    for (const u32 off : {0x2Cu, 0x30u, 0x34u, 0x00u, 0x04u, 0x40u}) EXPECT_EQ(w(kDesc + off), 0u);
    // 0x15 with the top bit added is 0x95: the function sets that one bit and must keep the other
    // seven as they were.
    EXPECT_EQ(rt::read8(f.cpu(), kDesc + 0x44), 0x95);
    const auto states = f.calls_to(kEnterState);
    // When nothing was created, the function returns the 0 and must not enter a state, as there is
    // no item to put in one.
    if (c.created == 0) {
      EXPECT_TRUE(states.empty());
      continue;
    }
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[0].arg(3), kGObj);
    EXPECT_EQ(states[0].arg(4), 0u);  // resting
    EXPECT_EQ(states[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + it::vel), 0u);
    EXPECT_EQ(w(kItem + it::floor_hits), 0u);
  }
}

TEST_F(SwungKinds, CollisionCallbacksHandTheirStepTheStateEntries) {
  struct Case {
    // The step function expected to be called and the state entries it should get in r4 and r5; a
    // second of 0 means that r5 is not checked.
    u32 function, step, first, second;
  };
  const Case cases[] = {
      {kBatColl0, kGroundStep, kBatFall, 0},        {kBatColl3, kFlightStep, kBatRest, 0},
      {kBatColl4, kSlideStep, kBatRest, kBatFall},  {kSwordColl0, kGroundStep, kSwordFall, 0},
      {kSwordColl3, kFlightStep, kSwordRest, 0},    {kSwordColl4, kSlideStep, kSwordRest, kSwordFall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    EXPECT_EQ(run(c.function), 0u);
    // A single logged call shows that the callback only hands over the addresses of the state
    // entries. Running one would log an enter-state call as well.
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.target, c.step);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), c.first);
    if (c.second != 0) {
      EXPECT_EQ(call.arg(5), c.second);
    }
    // The callback has opened an 8-byte frame by the time it makes its call.
    EXPECT_EQ(call.sp, testing::kStackTop - 8);
  }
}

// Falling clears the bounce counter but keeps the velocity, here 4.0 in y. Picking up first clears
// flag 0x10 on the root's child joint, then enters state 2, and clears the counter too.
TEST_F(SwungKinds, BatStateEntriesKeepOrZeroTheVelocityAndTheBounceCounter) {
  f.set_f32(kItem + it::vel + 4, 4.0f);
  f.set_u32(kItem + it::floor_hits, 3);
  run(kBatFall);
  EXPECT_EQ(fl(kItem + it::vel + 4), 4.0);
  EXPECT_EQ(w(kItem + it::floor_hits), 0u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);

  f.clear_calls();
  // Set again because the fall above has already zeroed it; otherwise the last check would pass
  // whatever the pick-up did.
  f.set_u32(kItem + it::floor_hits, 3);
  run(kBatPickedUp);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kClearFlagsAll);
  EXPECT_EQ(f.calls()[0].arg(3), kChild);
  EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls()[1].arg(4), 2u);
  EXPECT_EQ(w(kItem + it::floor_hits), 0u);
}

TEST_F(SwungKinds, DroppedAndThrownLetGoAlikeAndKeepTheBounceCounter) {
  for (const u32 fn : {kBatDropped, kBatThrown, kSwordDropped, kSwordThrown}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    f.set_u32(kItem + it::floor_hits, 3);
    run(fn);
    const auto& calls = f.calls();
    // At least three rather than exactly three, which leaves room for the calls a sword makes
    // after entering the state, when it refreshes its blade.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].target, kOnFloor);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[1].target, kClearFlagsAll);
    EXPECT_EQ(calls[1].arg(3), kChild);
    EXPECT_EQ(calls[1].arg(4), 0x10u);
    EXPECT_EQ(calls[2].target, kEnterState);
    EXPECT_EQ(calls[2].arg(4), 3u);
    EXPECT_EQ(calls[2].arg(5), 6u);
    EXPECT_EQ(w(kItem + it::floor_hits), 3u);
  }
  // Without a root joint the joint handed on is 0.
  f.clear_calls();
  // With no root there is no child to look up, so the function must pass 0 on instead of reading a
  // joint pointer through address 0x10.
  f.set_u32(kGObj + 0x28, 0);
  run(kBatThrown);
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(4), 0x10u) << "the hidden flag";
}

TEST_F(SwungKinds, FreshSwordFallsWithItsBladeAtRestSize) {
  // The blade joint's scale on entry becomes the item's base scale. The same word is then
  // overwritten with the computed length, so the 2.0 can afterwards be found only at kBaseScale.
  f.set_f32(kBlade + 0x30, 2.0f);
  f.set_f32(kItem + it::vel, 9.0f);
  run(kSwordSpawned);
  EXPECT_EQ(fl(kItem + it::vel), 0.0);
  // The upward speed comes from the attribute at 0x0C.
  EXPECT_EQ(fl(kItem + it::vel + 4), 2.75);
  EXPECT_EQ(fl(kItem + kBaseScale), 2.0);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
  // One refresh after the retracts: counters one step down, values at rest.
  EXPECT_EQ(s(kItem + kSwing + kCounter), 3);
  EXPECT_EQ(s(kItem + kSwing + kDirection), -1);
  EXPECT_EQ(fl(kItem + kSwing + kValue), 1.0);
  EXPECT_EQ(s(kItem + kPulse + kCounter), kPulseFrames - 1);
  // (0.5 - 1.0) / 10 is -0.05 a frame, so after one step the pulse value is about 0.95.
  const f64 pulse_step = ppc::fdivs(ppc::fsubs(0.5, 1.0), ppc::to_single(kPulseFrames));
  EXPECT_EQ(fl(kItem + kPulse + kStep), pulse_step);
  EXPECT_EQ(fl(kItem + kPulse + kValue), ppc::fadds(1.0, pulse_step));
  // 0.3 * 1.0 * 2.0 * 1.0, about 0.6. The products are nested in this order because each one
  // rounds to single, and another grouping could differ in the last bit.
  const f64 r = ppc::fmuls(single(0x3E99999A), ppc::fmuls(1.0, ppc::fmuls(2.0, 1.0)));
  EXPECT_EQ(fl(kBlade + 0x30), r);
  // The pulse is already at 0.95 but the hilt stays 1.0 wide: the sword is in state 1, and the
  // pulse counts toward the joint scale only while it is held, in state 2.
  EXPECT_EQ(fl(kHilt + 0x2C), 1.0);
  EXPECT_EQ(fl(kHilt + 0x30), r);
  EXPECT_EQ(fl(kHilt + 0x34), 1.0);
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 2u);
}

TEST_F(SwungKinds, PickedUpSwordGrowsItsBladeAndWidensItWithThePulse) {
  f.set_f32(kItem + kBaseScale, 2.0f);
  set_tween(kSwing, 0, 0, 0, 1.0f, 1.0f, 0.0f);
  set_tween(kPickUp, 0, 0, 0, 1.0f, 1.0f, 0.0f);
  // A pulse in mid-run: one step takes its counter from 2 to 3 and its value from 0.75 to 0.875,
  // the figure used in the hilt checks below.
  set_tween(kPulse, 2, 5, 1, 0.75f, 1.5f, 0.125f);
  run(kSwordPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 2u);
  EXPECT_EQ(fl(kItem + kPickUp + kStep), 0.25);
  EXPECT_EQ(fl(kItem + kPickUp + kValue), 1.25);
  EXPECT_EQ(s(kItem + kPulse + kCounter), 3);  // stepped, not restarted
  // 0.3 * 1.25 * 2.0 is about 0.75. Held, the hilt then gets 1.5 * 0.875 + 0.75 = 2.0625 in x and
  // z, and 0.75 + 0.875 = 1.625 in y.
  const f64 r = ppc::fmuls(single(0x3E99999A), ppc::fmuls(1.25, ppc::fmuls(2.0, 1.0)));
  EXPECT_EQ(fl(kBlade + 0x30), r);
  EXPECT_EQ(fl(kHilt + 0x2C), ppc::fmadds(1.5, 0.875, r));
  EXPECT_EQ(fl(kHilt + 0x30), ppc::fadds(r, 0.875));
  EXPECT_EQ(fl(kHilt + 0x34), fl(kHilt + 0x2C));
}

// Counter and value stop separately, and only once they are past their limit. Counter 4 with end 4
// steps to 5, is set back to 4 and gets direction 0. A value going from 1.75 to 2.0 lands on its
// target and keeps its step, while 1.1 - 0.25 = 0.85 has gone below 1.0, so it is set to 1.0 and
// the step to 0. The sign of the direction or step picks the side to compare, so zero and NaN stop
// nothing.
TEST_F(SwungKinds, TweenStepStopsTheCounterAndTheValueOnceTheyPass) {
  struct Case {
    i32 counter, end, direction;
    f32 value, target, step;
    i32 counter_after, direction_after;
    f32 value_after, step_after;
  };
  const f32 nan = std::nanf("");
  const Case cases[] = {
      {3, 4, 1, 1.5f, 2.0f, 0.25f, 4, 1, 1.75f, 0.25f},      // reaches the end: keeps counting
      {4, 4, 1, 1.75f, 2.0f, 0.25f, 4, 0, 2.0f, 0.25f},      // passes it: set back; lands on the target
      {1, 0, -1, 1.1f, 1.0f, -0.25f, 0, -1, 1.0f, 0.0f},     // the value passes its target
      {0, 0, -1, 1.0f, 1.0f, 0.0f, 0, 0, 1.0f, 0.0f},
      {5, 2, 0, 1.0f, 3.0f, 0.5f, 5, 0, 1.5f, 0.5f},          // stopped counter, moving value
      {0, 0, 0, 1.0f, 0.5f, nan, 0, 0, nan, nan},             // a NaN step is no direction
  };
  for (const u32 step_fn : {kSwingStep, kPickUpStep, kPulseStep}) {
    // Each step function owns one tween; the same cases must hold for all three.
    const u32 t = step_fn == kSwingStep ? kSwing : step_fn == kPickUpStep ? kPickUp : kPulse;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << step_fn << " counter " << c.counter << " value " << c.value);
      set_tween(t, c.counter, c.end, c.direction, c.value, c.target, c.step);
      run(step_fn);
      EXPECT_EQ(s(kItem + t + kCounter), c.counter_after);
      EXPECT_EQ(s(kItem + t + kDirection), c.direction_after);
      // Compared as bits because a NaN is never equal to itself, so the last case could not pass a
      // floating-point comparison.
      EXPECT_EQ(std::bit_cast<u32>(f32(fl(kItem + t + kValue))), std::bit_cast<u32>(c.value_after));
      EXPECT_EQ(std::bit_cast<u32>(f32(fl(kItem + t + kStep))), std::bit_cast<u32>(c.step_after));
    }
  }
}

TEST_F(SwungKinds, SwingGrowRestartsAtOneAndShrinkStartsWhereItIs) {
  // The old value of 1.75 shows that growing restarts from 1.0 instead of carrying on from where
  // the swing was.
  set_tween(kSwing, 0, 0, 0, 1.75f, 1.75f, 0.0f);
  f.cpu().regs.gpr[4] = 8;
  f.cpu().regs.fpr[1].ps0 = 1.6;  // a double: rounded before the store
  run(kSwingGrow);
  EXPECT_EQ(s(kItem + kSwing + kEnd), 8);
  EXPECT_EQ(s(kItem + kSwing + kDirection), 1);
  EXPECT_EQ(fl(kItem + kSwing + kValue), 1.0);
  EXPECT_EQ(fl(kItem + kSwing + kTarget), ppc::to_single(1.6));
  // (1.6 - 1.0) / 8 is about 0.075 a frame, with the frame count taken from r4 and the target from
  // f1.
  EXPECT_EQ(fl(kItem + kSwing + kStep), ppc::fdivs(ppc::fsubs(ppc::to_single(1.6), 1.0), 8.0));

  // Shrinking starts from the current value, so 1.5 stays and the step is (1.0 - 1.5) / 3. The
  // counter starts at the 3 frames given in r4 and runs down.
  f.set_f32(kItem + kSwing + kValue, 1.5f);
  f.cpu().regs.gpr[4] = 3;
  run(kSwingShrink);
  EXPECT_EQ(s(kItem + kSwing + kCounter), 3);
  EXPECT_EQ(s(kItem + kSwing + kDirection), -1);
  EXPECT_EQ(fl(kItem + kSwing + kValue), 1.5);
  EXPECT_EQ(fl(kItem + kSwing + kStep), ppc::fdivs(-0.5, 3.0));
}

// A pulse that has stopped at 0 is sent up and one stopped at kPulseFrames is sent down, while one
// stopped at 7 matches neither end and stays still. A running pulse keeps its direction. The swing
// retracts only when there is a holder who is not swinging.
TEST_F(SwungKinds, HeldSwordRetractsTheSwingUnlessSwingingAndTurnsThePulse) {
  struct Case {
    const char* name;
    u32 owner, swinging;
    i32 pulse_end, pulse_counter, pulse_direction;
    bool swing_retracted;
    i32 pulse_direction_after;  // after the refresh's step
  };
  const Case cases[] = {
      {"no holder", 0, 0, 0, 0, 0, false, 1},
      {"holder swinging", kOwner, 1, kPulseFrames, kPulseFrames, 0, false, -1},
      {"holder not swinging", kOwner, 0, 7, 7, 0, true, 0},
      {"pulse still running", kOwner, 1, 0, 3, -1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    f.set_u32(kItem + it::state, 2);
    f.set_u32(kItem + it::owner, c.owner);
    swinging = c.swinging;
    // A stopped swing at 1.5: direction -1 afterwards can only come from a retract begun in this
    // call.
    set_tween(kSwing, 0, 0, 0, 1.5f, 1.5f, 0.0f);
    set_tween(kPulse, c.pulse_counter, c.pulse_end, c.pulse_direction, 0.75f, 1.5f, 0.0f);
    EXPECT_EQ(run(kSwordHeld), 0u);
    // Without an owner the query must be skipped, since there is no holder to ask about.
    EXPECT_EQ(f.calls_to(kIsSwordSwing).size(), c.owner != 0 ? 1u : 0u);
    if (c.owner != 0) {
      EXPECT_EQ(f.calls_to(kIsSwordSwing)[0].arg(3), kOwner);
    }
    EXPECT_EQ(s(kItem + kSwing + kDirection), c.swing_retracted ? -1 : 0);
    EXPECT_EQ(s(kItem + kPulse + kDirection), c.pulse_direction_after);
  }
}

TEST_F(SwungKinds, TrailQueriesAndTheDrawingCallback) {
  constexpr u32 kA = 0x806A0000, kB = 0x806A0010;
  f.set_f32(kItem + kBaseScale, 2.0f);
  set_tween(kSwing, 0, 0, 0, 1.0f, 1.0f, 0.0f);
  set_tween(kPickUp, 0, 0, 0, 1.0f, 1.0f, 0.0f);
  const f64 r = ppc::fmuls(single(0x3E99999A), ppc::fmuls(1.0, ppc::fmuls(2.0, 1.0)));
  f.set_f32(kA, 5.0f);
  f.set_f32(kB, 5.0f);
  // The two output pointers. Both targets hold 5.0 beforehand, so the 0.0 expected in the first
  // has to be written by the function.
  f.cpu().regs.gpr[4] = kA;
  f.cpu().regs.gpr[5] = kB;
  run(kTrailSizes);
  EXPECT_EQ(fl(kA), 0.0);
  // The second size follows the blade: a constant times the same r that the blade scale gives,
  // here about 0.6.
  EXPECT_EQ(fl(kB), ppc::fmuls(single(0x41207AE1), r));
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = 0;
  run(kTrailSizes);  // both skipped: nothing to write through

  // The result is an address within the attributes, just past the pulse frame count at 0x18, not a
  // copy of the data.
  EXPECT_EQ(run(kTrailBlock), kAttrs + 0x1C);
  EXPECT_EQ(run(kTrailJointFn), kTrailJoint);
  EXPECT_EQ(f.calls_to(kJointN)[0].arg(4), 5u);

  // The draw callback must leave r4 untouched on its way to the item draw function.
  f.cpu().regs.gpr[4] = 0x1234;
  run(kSwordDraw);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(4), 0x1234u);
}

}  // namespace
}  // namespace item_swung_kinds_smoke_test
}  // namespace korv::game::item_swung_kinds_smoke_test
