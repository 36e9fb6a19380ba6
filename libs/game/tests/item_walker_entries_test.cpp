// The wandering walker's state entries and events on the port fixture: the
// calls each makes with their arguments and sites, the option bits of its
// state change, the sideways flags, the model turns and the hop.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "item_walker_kind.h"

// Nested in the kind's namespace, so that its names come first.
namespace korv::game::item_walker_kind {
namespace item_walker_entries_test {
namespace {

// Inherits the fixture, so a one-case test uses its records directly. Tests that loop over cases
// build a fresh WalkerFixture for each case instead, because the stores and recorded calls of one
// case would otherwise show up in the next.
struct WalkerEntries : ::testing::Test, WalkerFixture {};

// Relies on the fixture's starting bytes, 0xFF and 0x00. Going to 0xFE proves that just the lowest
// bit was cleared, and going to 0xC0 proves that the top two bits were set. Of those two, 0x40 is
// the sideways bit that kEnteredAir later reads.
void expect_sideways_flags(WalkerFixture& t) {
  EXPECT_EQ(t.u8_at(kItem + 0xDCA), 0xFE);  // spin-axis high bit cleared, the rest kept
  EXPECT_EQ(t.u8_at(kItem + 0xDCB), 0xC0);  // spin axis X, faces sideways
}

// Checks the order of the stores as well as the final angles. All three angles are zeroed first,
// X, Y, Z at 0x1C, 0x20 and 0x24, and then Y is stored again with the yaw for the facing. With
// facing -1 that last value is -pi/2.
void expect_faced_sideways(WalkerFixture& t, u32 joint, f32 facing) {
  const std::vector<std::pair<u32, f32>> want = {
      {0x1C, 0.0f}, {0x20, 0.0f}, {0x24, 0.0f}, {0x20, facing_yaw(facing, 0.0f)}};
  EXPECT_EQ(t.rotation_stores(joint), want);
}

TEST_F(WalkerEntries, SimpleEntriesChangeStateWithTheirBitsAndRestartAtRateOne) {
  // The state and bits are what kEnterState must receive as its fourth and fifth argument
  // registers. The two booleans pick the expected side effects: a full velocity stop, and a call
  // to kOnGround ahead of the state change.
  struct Case {
    const char* name;
    u32 fn;
    u32 state, bits;
    bool zeroes_velocity, on_ground;
  };
  const Case cases[] = {
      {"pause", kEnterPause, 0, 3, true, false},     {"fall", kEnterFall, 3, 3, false, false},
      {"spawn fall", kEnterSpawnFall, 8, 3, false, false}, {"wait", kEnterWait, 7, 3, true, true},
      {"turn back", kEnterTurnBack, 2, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerFixture t;
    t.run(c.fn, {kOnGround, kEnterState, kSetRate});
    // The expected list is exact, so an airborne entry that called kOnGround would fail here, and
    // so would a rate set before the state change.
    std::vector<u32> want;
    if (c.on_ground) want.push_back(kOnGround);
    want.insert(want.end(), {kEnterState, kSetRate});
    ASSERT_EQ(t.targets(), want);
    const testing::StubCall enter = t.f.calls_to(kEnterState)[0];
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), c.bits);
    if (c.on_ground) { EXPECT_EQ(t.f.calls_to(kOnGround)[0].arg(3), kItem); }
    const testing::StubCall rate = t.f.calls_to(kSetRate)[0];
    EXPECT_EQ(rate.arg(3), kJoint);
    EXPECT_EQ(rate.farg(1), 1.0);
    // The fixture starts the rate at 7.25 and the owner at a nonzero address, so 1.0 and 0 can
    // come only from stores made by the entry.
    EXPECT_EQ(t.f32_at(kItem + kAnimRate), 1.0f);
    EXPECT_EQ(t.u32_at(kItem + kOwner), 0u);
    // Velocity starts as 3.5, 4.5, 5.5. An entry that leaves z alone still shows 5.5, which is how
    // turning back is told apart from a full stop.
    EXPECT_EQ(t.f32_at(kItem + kVel + 8), c.zeroes_velocity ? 0.0f : 5.5f);
    // Turning back clears x although its zeroes_velocity is false, so it needs its own exception
    // here.
    EXPECT_EQ(t.f32_at(kItem + kVel + 0), c.zeroes_velocity || c.fn == kEnterTurnBack ? 0.0f : 3.5f);
    // Equal stack pointers show that both calls are made from the same frame depth, not one of
    // them from a nested helper.
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].sp, t.f.calls_to(kSetRate)[0].sp);
  }
}

TEST_F(WalkerEntries, VelocityIsZeroedZYXBeforeTheStateChange) {
  run(kEnterWait, {kOnGround, kEnterState, kSetRate});
  // The numbers are byte offsets in the velocity: 8 is z, 4 is y and 0 is x. The vector comparison
  // makes the order part of the check. The walking entry stores in another order, so the two lists
  // are not interchangeable.
  EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{8, 4, 0}));
}

TEST_F(WalkerEntries, TurningBackReturnsToTheLastSavedPosition) {
  // A nonzero phase and angle are planted so that the entry's reset of both can be seen.
  f.set_u32(kItem + kTurnPhase, 2);
  f.set_f32(kItem + kTurnAngle, 0.75f);
  run(kEnterTurnBack, {kOnGround, kEnterState, kSetRate});
  // The fixture puts the position at 11, 12, 13 and the saved one at -21, -22, -23. Component i
  // must therefore become -21 - i, which also catches a copy with swapped components.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kPos + 4 * i), -21.0f - f32(i));
  EXPECT_EQ(u32_at(kItem + kTurnPhase), 0u);
  EXPECT_EQ(f32_at(kItem + kTurnAngle), 0.0f);
  EXPECT_EQ(f32_at(kItem + kVel + 4), 4.5f);  // only x is stopped
}

TEST_F(WalkerEntries, WalkingEntrySetsFlagsThenTurnsTheModelSidewaysAndSetsTheWalkingSpeed) {
  // The sites are listed by hand because the checks below depend on their places: site i lies at
  // kEnterWalk + 4 * i, and a call from it returns to the word after. No assertion sites are
  // planted, since the fixture's joint passes both checks.
  run(kEnterWalk, {kOnGround, kEnterState, kSetRate, kSetMtxDirtySub, kSetMtxDirtySub, kSetMtxDirtySub,
                   kSetMtxDirtySub});
  EXPECT_EQ(main_calls(), (std::vector<u32>{kOnGround, kEnterState, kSetRate}));
  EXPECT_EQ(f.calls_to(kOnGround)[0].arg(3), kItem);
  const testing::StubCall enter = f.calls_to(kEnterState)[0];
  EXPECT_EQ(enter.arg(4), 1u);
  EXPECT_EQ(enter.arg(5), 0xBu);
  EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 1.0);
  // The flags and the owner are set before the state change reads them.
  EXPECT_EQ(enter.lr, kEnterWalk + 8);
  expect_sideways_flags(*this);
  EXPECT_EQ(u32_at(kItem + kSteep), 0u);
  EXPECT_EQ(u32_at(kItem + kOwner), 0u);
  expect_faced_sideways(*this, kJoint, -1.0f);
  const std::vector<testing::StubCall> marks = f.calls_to(kSetMtxDirtySub);
  ASSERT_EQ(marks.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i].arg(3), kJoint);
    // The marks are sites 3 to 6, so the first returns to kEnterWalk + 16 and the last to
    // kEnterWalk + 28. This ties each mark to its own store, not just to the right total.
    EXPECT_EQ(marks[i].lr, kEnterWalk + 16 + 4 * i);  // X, Y, Z, then Y
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // The speed is the 2.5 at kAttrs + 8 times the facing of -1.
  EXPECT_EQ(f32_at(kItem + kVel + 0), -2.5f);
  EXPECT_EQ(f32_at(kItem + kVel + 4), 0.0f);
  EXPECT_EQ(f32_at(kItem + kVel + 8), 0.0f);
  // Here x is stored first, then z, then y, unlike the waiting entry.
  EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{0, 8, 4}));
}

// The cases pin down one rule: a store marks the matrix when 0x2000000 is clear and either
// 0x800000 is set or 0x40 is clear. So 0x40 alone suppresses the mark, 0x800040 brings it back,
// and 0x2800000 suppresses it again. The angles are stored whatever the flags say.
TEST_F(WalkerEntries, JointStoreMarksTheMatrixOnlyUnderTheInlineRule) {
  struct Case {
    u32 flags;
    bool marked;
  };
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x800040, true}, Case{0x2000000, false},
                       Case{0x2800000, false}, Case{0x800000, true}}) {
    SCOPED_TRACE(c.flags);
    WalkerFixture t;
    t.f.set_u32(kJoint + 0x14, c.flags);
    t.run(kEnterWalk);
    EXPECT_EQ(t.f.calls_to(kSetMtxDirtySub).size(), c.marked ? 4u : 0u);
    EXPECT_TRUE(t.f.calls_to(kSetMtxDirty).empty());
    expect_faced_sideways(t, kJoint, -1.0f);
  }
}

TEST_F(WalkerEntries, QuaternionJointFailsEachStoreAssertionWhichThenGoesOn) {
  // 0x20000 makes the joint a quaternion joint. 0x40 marks its matrix as already dirty, so the
  // stores make no mark calls and the assertions stand alone.
  f.set_u32(kJoint + 0x14, 0x20040);
  run(kEnterWalk);
  const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 4u);
  // One assertion line belongs to each setter: 640 for X, 661 for Y, 682 for Z. 661 comes twice
  // because Y is stored twice.
  const u32 lines[] = {640, 661, 682, 661};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(asserts[i].arg(3), kAssertFile);
    EXPECT_EQ(asserts[i].arg(4), lines[i]);
    EXPECT_EQ(asserts[i].arg(5), kAssertQuat);
  }
  expect_faced_sideways(*this, kJoint, -1.0f);
}

TEST_F(WalkerEntries, QuarterTurnStartsFacingTheViewerNotExactlyZero) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    WalkerFixture t;
    t.f.set_f32(kItem + kFacing, facing);
    t.run(kEnterQuarterTurn);
    EXPECT_EQ(t.main_calls(), (std::vector<u32>{kEnterState, kSetRate}));
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 9u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 3u);
    EXPECT_EQ(t.u32_at(kItem + kTurnPhase), 1u);
    // This is pi/2 rounded to a float, which is slightly larger than the double pi/2. The yaw
    // below depends on that difference.
    EXPECT_EQ(t.f32_at(kItem + kTurnAngle), 1.5707963705062866f);
    EXPECT_EQ(t.f32_at(kItem + kVel), 0.0f);
    EXPECT_EQ(t.u32_at(kItem + kOwner), 0u);
    expect_sideways_flags(t);
    // For facing 1 the fused sum is 1.5707963267948966 - 1.5707963705062866, about -4.37e-8, and
    // for facing -1 it is the same with a plus sign. Computing with a float pi/2 would give
    // exactly zero and fail the next check.
    const f32 y = facing_yaw(facing, -1.5707963705062866f);
    EXPECT_NE(y, 0.0f);
    const std::vector<std::pair<u32, f32>> want = {{0x1C, 0.0f}, {0x20, 0.0f}, {0x24, 0.0f}, {0x20, y}};
    EXPECT_EQ(t.rotation_stores(kJoint), want);
  }
}

TEST_F(WalkerEntries, SpawnSetsTimersEntersTheFallAndZeroesTheJointFoundAfterwards) {
  // A leftover 99 makes the reset of the pause timer visible.
  f.set_u32(kItem + kPauseTimer, 99);
  // The fall entry gives the item another model: the zeroing must use it.
  f.stub(kEnterSpawnFall, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x28, kOtherJoint); });
  run(kSpawned, {kLanded, kEnterSpawnFall});
  EXPECT_EQ(main_calls(), (std::vector<u32>{kLanded, kEnterSpawnFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  // 45 is the attribute at kAttrs + 4, read as an integer.
  EXPECT_EQ(u32_at(kItem + kWaitTimer), 45u);
  EXPECT_EQ(u32_at(kItem + kPauseTimer), 0u);
  EXPECT_EQ(f32_at(kItem + kThrowScale), 1.0f);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kVel + 4 * i), 0.0f);
  // The first joint must stay untouched: the event has to read the root joint again after the fall
  // entry, not keep one it read earlier.
  EXPECT_TRUE(rotation_stores(kJoint).empty());
  const std::vector<std::pair<u32, f32>> want = {{0x1C, 0.0f}, {0x20, 0.0f}, {0x24, 0.0f}};
  EXPECT_EQ(rotation_stores(kOtherJoint), want);
  // kLanded sees the stack pointer 32 bytes below the top, which is the size of the event's own
  // frame.
  EXPECT_EQ(f.calls_to(kLanded)[0].sp, testing::kStackTop - 32);
}

// The event looks at the state twice. If it was 4 before the change, nothing follows the state
// change. Otherwise the child's flag is cleared and the rate and sideways flags are set, and then
// the state is read back: the model is turned only if it is still not 4.
TEST_F(WalkerEntries, PickUpTurnsTheModelOnlyWhenTheStateDidNotBecomeCarried) {
  struct Case {
    const char* name;
    u32 before;
    bool change_writes_state;
    bool clears, turns;
  };
  const Case cases[] = {
      {"already carried", 4, true, false, false},
      {"from walking", 1, true, true, false},
      {"state change left the state", 7, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerFixture t;
    t.f.set_u32(kItem + kState, c.before);
    if (c.change_writes_state) t.f.stub(kEnterState, [](rt::Cpu& cpu) { rt::write32(cpu, kItem + kState, 4); });
    t.run(kPickedUp);
    std::vector<u32> want = {kEnterState};
    if (c.clears) want.insert(want.end(), {kClearFlagsAll, kSetRate});
    EXPECT_EQ(t.main_calls(), want);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 4u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 2u);
    if (c.clears) {
      EXPECT_EQ(t.f.calls_to(kClearFlagsAll)[0].arg(3), kChild);
      EXPECT_EQ(t.f.calls_to(kClearFlagsAll)[0].arg(4), 0x10u);
      // The rate is the 1.75 held at kAttrs + 0, not the constant 1.0 that the walking entry uses.
      EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 1.75);
      EXPECT_EQ(t.f32_at(kItem + kAnimRate), 1.75f);
      expect_sideways_flags(t);
    } else {
      EXPECT_EQ(t.u8_at(kItem + 0xDCB), 0x00);
    }
    if (c.turns)
      expect_faced_sideways(t, kJoint, -1.0f);
    else
      EXPECT_TRUE(t.rotation_stores(kJoint).empty());
  }
}

// With no root joint the child lookup yields 0, and that 0 is passed on instead of the calls being
// skipped. The stub sets state 4 so that the event ends before the rotation stores, whose null
// check would otherwise fire.
TEST_F(WalkerEntries, PickUpWithoutAModelClearsTheFlagsOfNoJoint) {
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kEnterState, [](rt::Cpu& cpu) { rt::write32(cpu, kItem + kState, 4); });
  run(kPickedUp);
  ASSERT_EQ(f.calls_to(kClearFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(f.calls_to(kSetRate)[0].arg(3), 0u);
}

TEST_F(WalkerEntries, DropClearsTheModelSetsFlagsAndTurnsSideways) {
  // Facing 1 differs from the fixture's -1, so the final yaw must be +pi/2 and follow the item.
  f.set_f32(kItem + kFacing, 1.0f);
  run(kDropped);
  // The flag is cleared before the state change here, while the pick-up clears it afterwards.
  EXPECT_EQ(main_calls(), (std::vector<u32>{kLanded, kClearFlagsAll, kEnterState, kSetRate}));
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(3), kChild);
  EXPECT_EQ(f.calls_to(kClearFlagsAll)[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 5u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 6u);
  EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 1.75);
  expect_sideways_flags(*this);
  expect_faced_sideways(*this, kJoint, 1.0f);
}

// The rotation stores' checks stop the event: a missing root joint at the
// first store's null check, a quaternion joint at its flag check (the second
// site), before any angle is stored. The pick-up reaches them only when the
// state word it reads back is not 4.
TEST_F(WalkerEntries, EventsStopAtTheFirstRotationStoresChecks) {
  struct Case {
    const char* what;
    // These counts must match the lists in plant_usual. For kSpawned that is two calls and three
    // marks, five in all, so its first assertion site is at kSpawned + 20.
    u32 fn, planted_before;  // the usual plant's calls before its eight assertion sites
  } const events[] = {{"spawned", kSpawned, 5}, {"picked up", kPickedUp, 7}, {"dropped", kDropped, 8}};
  for (const Case& c : events) {
    for (const bool quaternion : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (quaternion ? ", quaternion joint" : ", no joint"));
      WalkerFixture t;
      t.f.set_u32(kItem + kState, 7);
      if (quaternion)
        t.f.set_u32(kJoint + 0x14, 0x20000);
      else
        t.f.set_u32(kGObj + 0x28, 0);
      // Throwing stops the guest function at the failed check. With a stub that returned, later
      // assertions would be recorded too and the count of one would not hold.
      t.f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
      t.plant_usual(c.fn);
      t.f.clear_calls();
      t.f.cpu().regs.gpr[3] = kGObj;
      EXPECT_THROW(t.f.call(c.fn), std::runtime_error);
      const std::vector<testing::StubCall> stops = t.f.calls_to(kAssert);
      ASSERT_EQ(stops.size(), 1u);
      EXPECT_EQ(stops[0].arg(3), kAssertFile);
      EXPECT_EQ(stops[0].arg(4), quaternion ? 640u : 639u);
      EXPECT_EQ(stops[0].arg(5), quaternion ? kAssertQuat : kAssertNull);
      // The return address tells the two checks apart. For kSpawned it is fn + 24 at the null
      // check, site 5, and fn + 28 at the quaternion check, site 6.
      EXPECT_EQ(stops[0].lr, c.fn + 4 * (c.planted_before + (quaternion ? 1 : 0) + 1));
      EXPECT_TRUE(t.f.calls_to(kSetMtxDirtySub).empty());
      EXPECT_EQ(t.f32_at(kJoint + 0x1C), 9.5f);
    }
  }
}

// The reverse of the spawn event: the root joint is read before the state change and kept, so the
// scale goes to kJoint even though the stub has put kOtherJoint in its place.
TEST_F(WalkerEntries, ThrowAppliesTheScaleToTheJointReadFirst) {
  struct Case {
    const char* name;
    u32 state;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"from carried", 4, {kLanded, kClearFlagsAll, kEnterState, kSetRate, kApplyScale}},
      {"already flying", 5, {kEnterState, kApplyScale}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerFixture t;
    t.f.set_u32(kItem + kState, c.state);
    t.f.set_f32(kItem + kThrowScale, 1.375f);
    t.f.stub(kEnterState, [](rt::Cpu& cpu) { rt::write32(cpu, kGObj + 0x28, kOtherJoint); });
    t.run(kThrown);
    EXPECT_EQ(t.targets(), c.calls);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 5u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 6u);
    const testing::StubCall scale = t.f.calls_to(kApplyScale)[0];
    EXPECT_EQ(scale.arg(3), kGObj);
    EXPECT_EQ(scale.arg(4), kJoint);
    EXPECT_EQ(scale.farg(1), 1.375);
    // From state 4 the throw makes the same calls as a drop and then applies the scale, but it
    // neither sets the sideways flags nor turns a joint.
    EXPECT_EQ(t.u8_at(kItem + 0xDCB), 0x00);  // no sideways flags
    EXPECT_TRUE(t.rotation_stores(kJoint).empty());
    EXPECT_TRUE(t.rotation_stores(kOtherJoint).empty());
    if (c.state == 4) { EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 1.75); }
  }
}

TEST_F(WalkerEntries, EnteredAirSlidesAwakeOrAsleepByTheSidewaysBit) {
  // 0x40 and 0xBF are complements, so together they show that this single bit decides and the
  // other seven have no say. 0x00 and 0xFF cover the extremes.
  for (const u8 dcb : {u8(0x40), u8(0xBF), u8(0x00), u8(0xFF)}) {
    SCOPED_TRACE(dcb);
    WalkerFixture t;
    t.f.set_u8(kItem + 0xDCB, dcb);
    t.run(kEnteredAir);
    EXPECT_EQ(t.targets(), (std::vector<u32>{kEnterState, kSetRate}));
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), (dcb & 0x40) ? 6u : 10u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 3u);
    EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 1.0);
    EXPECT_EQ(t.u32_at(kItem + kOwner), 0u);
  }
}

TEST_F(WalkerEntries, DamageDealtPlaysOneOfThreeSoundsAndBouncesOnlyWhenFlying) {
  for (const u32 state : {0u, 4u, 5u, 11u}) {
    for (const u32 n : {0u, 1u, 2u}) {
      SCOPED_TRACE(state * 10 + n);
      WalkerFixture t;
      // Gives each table entry its own value, so the sound argument reveals the index used: a
      // random result of 2 reads kSoundTable + 8 and must pass on 0x3333.
      t.f.set_u32(kSoundTable + 4 * n, 0x1111 * (n + 1));
      t.f.set_u32(kItem + kState, state);
      t.answer(kRandi, n);
      EXPECT_EQ(t.run(kDmgDealt), 0u);
      std::vector<u32> want = {kRandi, kLoopSound};
      if (state == 5) want.insert(want.end(), {kBounceOffVictim, kHitboxesOff});
      ASSERT_EQ(t.targets(), want);
      // The argument 3 asks for a number from 0 to 2, matching the three entries set by this loop.
      EXPECT_EQ(t.f.calls()[0].arg(3), 3u);
      const testing::StubCall& sound = t.f.calls()[1];
      EXPECT_EQ(sound.arg(3), kItem);
      EXPECT_EQ(sound.arg(4), 0x1111 * (n + 1));
      EXPECT_EQ(sound.arg(5), 0x7Fu);
      EXPECT_EQ(sound.arg(6), 0x40u);
      if (state == 5) {
        EXPECT_EQ(t.f.calls()[2].arg(3), kGObj);
        EXPECT_EQ(t.f.calls()[3].arg(3), kGObj);
      }
    }
  }
}

// The x speed is the first attribute converted to float and multiplied by the facing. The y speed
// is the absolute value of the second, so -13 and 13 both give 13. The countdown's result is
// returned as the event's own result.
TEST_F(WalkerEntries, DamageReceivedHopsByTheAttributesAndReportsTheTimer) {
  struct Case {
    i32 h, v;
    f32 facing;
    f32 vx, vy;
  };
  // Two cases sit at the edges of the conversion. 16777217 has no exact float and rounds to
  // 16777216. INT_MIN negated in 32 bits is INT_MIN again, so its y speed stays negative, which
  // shows that the absolute value is taken on the integer.
  for (const Case c : {Case{7, -13, -1.0f, -7.0f, 13.0f}, Case{7, 13, 1.0f, 7.0f, 13.0f},
                       Case{-4, 0, 1.0f, -4.0f, 0.0f}, Case{16777217, 5, 1.0f, 16777216.0f, 5.0f},
                       Case{1, INT_MIN, -1.0f, -1.0f, -2147483648.0f}}) {
    SCOPED_TRACE(c.h);
    WalkerFixture t;
    t.f.set_u32(kAttrs + 0x10, u32(c.h));
    t.f.set_u32(kAttrs + 0x14, u32(c.v));
    t.f.set_f32(kItem + kFacing, c.facing);
    t.f.set_f32(kItem + kTimer, 100.5f);
    t.answer(kCountDown, 0x2A);
    EXPECT_EQ(t.run(kDmgReceived), 0x2Au);
    EXPECT_EQ(t.main_calls(), (std::vector<u32>{kEnterState, kInAir, kSetRate, kCountDown}));
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 11u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 3u);
    EXPECT_EQ(t.f.calls_to(kInAir)[0].arg(3), kItem);
    EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 1.0);
    EXPECT_EQ(t.f.calls_to(kCountDown)[0].arg(3), kGObj);
    EXPECT_EQ(t.f32_at(kItem + kVel + 0), c.vx);
    EXPECT_EQ(t.f32_at(kItem + kVel + 4), c.vy);
    EXPECT_EQ(t.f32_at(kItem + kVel + 8), 0.0f);
    EXPECT_EQ(t.u32_at(kItem + kPauseTimer), 20u);
    EXPECT_EQ(t.u32_at(kItem + kOwner), 0u);
    // The event takes 60 off the timer: 100.5 becomes 40.5.
    EXPECT_EQ(t.f32_at(kItem + kTimer), 40.5f);
    expect_sideways_flags(t);
    expect_faced_sideways(t, kJoint, c.facing);
  }
}

// Facing exactly 1 turns back on a negative normal; other facings, including 0.5 and NaN, turn
// back on a positive one. Zero of either sign and a NaN normal satisfy neither comparison, so the
// walker walks on.
TEST_F(WalkerEntries, AfterSlideTurnsBackOrWalksOnByFacingAndNormal) {
  struct Case {
    f32 facing, n;
    u32 target;
  };
  const f32 nan = std::nanf("");
  for (const Case c : {Case{1.0f, -0.5f, kEnterTurnBack}, Case{1.0f, 0.5f, kEnterWalk}, Case{1.0f, 0.0f, kEnterWalk},
                       Case{-1.0f, 0.5f, kEnterTurnBack}, Case{-1.0f, -0.5f, kEnterWalk},
                       Case{-1.0f, -0.0f, kEnterWalk}, Case{0.5f, 0.25f, kEnterTurnBack},
                       Case{nan, 0.25f, kEnterTurnBack}, Case{1.0f, nan, kEnterWalk}, Case{-1.0f, nan, kEnterWalk}}) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.n);
    WalkerFixture t;
    // Both entries are replaced, so only the choice between them is under test and not their
    // effects.
    t.f.stub(kEnterTurnBack);
    t.f.stub(kEnterWalk);
    t.f.set_f32(kItem + kFacing, c.facing);
    t.f.set_f32(kItem + kFloorNormal, c.n);
    t.f.set_f32(kItem + kFloorVec, 0.9f * (c.target == kEnterWalk ? 1.0f : -1.0f));  // not the one read
    // The two entries are planted twice because each facing branch has its own pair of calls.
    t.run(kAfterSlide, {kEnterTurnBack, kEnterWalk, kEnterTurnBack, kEnterWalk});
    ASSERT_EQ(t.targets(), (std::vector<u32>{c.target}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
  }
}

}  // namespace
}  // namespace item_walker_entries_test
}  // namespace korv::game::item_walker_kind
