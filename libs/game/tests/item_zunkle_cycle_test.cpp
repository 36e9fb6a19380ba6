// The walking shell enemy coming into being and walking: the creation with
// its facing, turn of the model, variant 2 and floor probe, the probe, the
// spawn setup, the wait, walk, fall and turn entries and the hooked state
// change, and the callbacks of the wait, walk, turn, fall and air states.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_zunkle_fixture.h"

namespace korv::game::item_zunkle_fixture {
namespace item_zunkle_cycle_test {
namespace {

constexpr u32 kAnim1 = 0x802DC910, kPhys1 = 0x802DC918, kColl1 = 0x802DC954, kAnim2 = 0x802DCA5C;
constexpr u32 kPhys2 = 0x802DCAA4, kColl2 = 0x802DCB34, kAnim4 = 0x802DCC58, kPhys4 = 0x802DCC60;
constexpr u32 kColl6 = 0x802DCC90, kAnim6 = 0x802DD25C, kPhys6 = 0x802DD264, kAnim3 = 0x802DD328;
constexpr u32 kPhys3 = 0x802DD468, kColl3 = 0x802DD46C, kPhys10 = 0x802DD71C;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using ZunkleCycle = ZunkleFixture;

TEST_F(ZunkleCycle, HookedStateChangeInstallsTheStompHook) {
  for (const auto& [state, flags] : {std::pair{2u, 0x12u}, std::pair{7u, 2u}, std::pair{0x80000001u, 0xFFu}}) {
    // Cleared so that a hook left by the previous round can't pass for one installed by this run.
    set_word(0xD30, 0);
    // run takes just the first two arguments here, so the third, the flags, goes into r5 by hand
    // beforehand.
    f.cpu().regs.gpr[5] = flags;
    run(kHooked, kGObj, state);
    EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kStompable}));
    expect_hooked(targets(), state, flags);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  }
}

TEST_F(ZunkleCycle, WaitEntryOrientsWithTheFacingLeftByTheRelease) {
  // The release changes the facing while the entry is running. The orientation has to read the
  // facing afterwards; a value loaded before the call would not be this -1.0.
  effect(kWaitRelease, [this](rt::Cpu&) { set_fl(0x2C, -1.0f); });
  run(kWaitEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kWaitRelease, kOrientStep, kEnterState, kStompable}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  const auto orient = f.calls()[1];
  EXPECT_EQ(orient.arg(3), kGObj);
  EXPECT_EQ(orient.farg(1), -1.0);
  EXPECT_EQ(orient.farg(2), 5.0);
  expect_hooked(targets(), 1, 2);
}

TEST_F(ZunkleCycle, WalkEntryReloadsOnlyAnExhaustedWalk) {
  struct Case {
    f32 facing;
    u32 left, after;
    u32 side;
  };
  // Only a count of zero is loaded again, so 5 and even 0xFFFFFFFF stay. The collision side is -1
  // only for a facing of exactly -1.0; NaN and 0.5 give 1.
  const Case cases[] = {{1.0f, 0, 13, 1}, {-1.0f, 0, 13, 0xFFFFFFFF},
                        {1.0f, 5, 5, 1},  {-1.0f, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                        {kNaN, 0, 13, 1}, {0.5f, 0, 13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.left);
    set_fl(0x2C, c.facing);
    set_word(0xDF4, c.left);
    run(kWalkEntry);
    EXPECT_EQ(targets(), (std::vector<u32>{kSetFacingDir, k56E0, kEnterState, kStompable}));
    EXPECT_EQ(f.calls()[0].arg(3), kItem + 0x378);
    EXPECT_EQ(f.calls()[0].arg(4), c.side);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    expect_hooked(targets(), 2, 2);
    // NaN isn't equal to itself, so the product couldn't be compared in that case.
    if (c.facing == c.facing) {
      EXPECT_EQ(fl(0x40), c.facing * kSpeed);
    }
    EXPECT_EQ(fl(0x44), 0.0f);
    EXPECT_EQ(fl(0x48), 0.0f);
    EXPECT_EQ(word(0xDF4), c.after);
    // The order matters in this comparison: x, z, then y. The count at +0xDF4 may be stored only
    // when the walk was used up.
    std::vector<u32> stores = {0x40, 0x48, 0x44};
    if (c.left == 0) stores.push_back(0xDF4);
    EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets(stores, {0xD30}));
  }
}

TEST_F(ZunkleCycle, WalkFramesTruncateAndSaturate) {
  struct Case {
    f32 distance, speed;
    u32 frames;
  };
  // The quotient is cut toward zero: -20 / 1.5 = -13.33 gives -13, which is 0xFFFFFFF3, and 2.999
  // gives 2. Values beyond the signed range stop at its ends.
  for (const Case c : {Case{-20.0f, 1.5f, 0xFFFFFFF3}, Case{1.0e10f, 1.0f, 0x7FFFFFFF},
                       Case{-1.0e10f, 1.0f, 0x80000000}, Case{0.5f, 1.0f, 0}, Case{2.999f, 1.0f, 2}}) {
    SCOPED_TRACE(c.distance);
    f.set_f32(kAttrs + 8, c.distance);
    f.set_f32(kMoves + 4, c.speed);
    // Without this the entry would keep the previous case's count and never divide.
    set_word(0xDF4, 0);
    run(kWalkEntry);
    EXPECT_EQ(word(0xDF4), c.frames);
  }
}

TEST_F(ZunkleCycle, FallEntryTurnsOnlyAgainstTheItemCoresMotion) {
  struct Case {
    f32 facing, v;
    bool turns;
  };
  // Only strictly opposite signs turn. Zero motion of either sign doesn't, and NaN on either side
  // fails both comparisons.
  const Case cases[] = {{1.0f, -0.5f, true},   {-1.0f, 0.5f, true},  {1.0f, 0.5f, false},
                        {-1.0f, -0.5f, false}, {1.0f, 0.0f, false},  {1.0f, -0.0f, false},
                        {kNaN, -1.0f, false},  {-1.0f, kNaN, false}, {0.25f, -3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.v);
    set_fl(0x2C, c.facing);
    set_fl(0x70, c.v);
    // Set in every case because the entry scales it; otherwise the factor would pile up from case
    // to case.
    set_fl(0x40, 2.0f);
    set_word(0xDFC, 9);
    run(kFallEntry);
    // A turn adds the collision facing call ahead of the state change; the rest of the list is the
    // same.
    std::vector<u32> want;
    if (c.turns) want.push_back(kSetFacingDir);
    want.insert(want.end(), {kEnterState, kStompable});
    EXPECT_EQ(targets(), want);
    expect_hooked(targets(), 4, 2);
    EXPECT_EQ(fl(0x40), 2.0f * kFallFactor);
    EXPECT_EQ(word(0xDFC), 0u);
    if (c.turns) {
      EXPECT_EQ(fl(0x2C), -c.facing);
      // A facing of 0.25 becomes -0.25, which isn't exactly -1.0, so its side is still 1.
      EXPECT_EQ(f.calls()[0].arg(4), -c.facing == -1.0f ? 0xFFFFFFFFu : 1u);
    } else if (c.facing == c.facing) {
      EXPECT_EQ(fl(0x2C), c.facing);
    }
  }
}

TEST_F(ZunkleCycle, TurnEntriesStopAndCountThirtyEight) {
  // The two entries differ only in the flags they pass with state 3.
  for (const auto& [fn, flags] : {std::pair{kTurnRestart, 0x12u}, std::pair{kTurn, 2u}}) {
    SCOPED_TRACE(flags);
    set_fl(0x40, 1.0f);
    set_word(0xDF4, 4);
    run(fn);
    expect_hooked(targets(), 3, flags);
    EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0x48, 0x44, 0x40, 0xDF4, 0xDFC}, {0xD30}));
    EXPECT_EQ(word(0xDFC), 38u);
    // The walk count is cleared as well, so the walk entry at the end of the turn loads a full
    // walk.
    EXPECT_EQ(word(0xDF4), 0u);
    EXPECT_EQ(fl(0x40), 0.0f);
  }
}

TEST_F(ZunkleCycle, SpawnSetupInitialisesAndFalls) {
  for (u32 k = 0; k < 4; ++k) set_fl(0xC1C + 4 * k, 1.5f + f32(k));
  // The bytes start out opposite to the change: 0xFF must lose only bit 0x04, and 0x00 must gain
  // only bit 0x40.
  set_byte(0xDCA, 0xFF);
  set_byte(0xDCB, 0x00);
  set_fl(0x2C, -1.0f);
  // No motion, so the fall entry at the end doesn't turn and the call list holds a single
  // collision facing call.
  set_fl(0x70, 0.0f);
  run(kSpawnSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnemyInit, kOrient, kSetFacingDir, k542C, k5270, kEnterState, kStompable}));
  EXPECT_EQ(f.calls()[1].farg(1), -1.0);
  EXPECT_EQ(f.calls()[2].arg(4), 0xFFFFFFFFu);
  expect_hooked(targets(), 4, 2);
  EXPECT_EQ(byte(0xDCA), 0xFB);
  EXPECT_EQ(byte(0xDCB), 0x40);
  // The four words from +0xC1C are copied to +0xE48 in the same order.
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(fl(0xE48 + 4 * k), 1.5f + f32(k));
  const std::vector<u32> stores = item_stores();
  // Only the first six stores are pinned; those after them come from the rest of the setup and the
  // fall entry.
  const std::vector<u32> head(stores.begin(), stores.begin() + 6);
  EXPECT_EQ(head, (std::vector<u32>{0xD5C, 0xDCA, 0xDCB, 0xDFC, 0xE14, 0xDF4}));
}

TEST_F(ZunkleCycle, FloorProbeLooksTenBelowAndTakesTheSettledPosition) {
  // Any nonzero answer, 0x100 included, must come back as 1.
  for (const u32 found : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(found);
    set_fl(0x4C, 3.0f);
    set_fl(0x50, 40.0f);
    set_fl(0x54, -2.0f);
    f32 saved_y = 0, y = 0;
    // The two heights are read during the call, because the probe's result overwrites the current
    // one. From 40, the step goes from 50 down to 30, ten to either side.
    effect(kFloorColl, [&, found](rt::Cpu& c) {
      saved_y = fl(0x398);
      y = fl(0x380);
      set_fl(0x380, 33.0f);  // where the step settled
      c.regs.gpr[3] = found;
    });
    EXPECT_EQ(run(kProbe), found != 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kFloorColl).at(0).arg(3), kItem + 0x378);
    EXPECT_EQ(saved_y, 50.0f);
    EXPECT_EQ(y, 30.0f);
    EXPECT_EQ(fl(0x394), 3.0f);
    EXPECT_EQ(fl(0x39C), -2.0f);
    EXPECT_EQ(fl(0x4C), 3.0f);
    // The settled height is taken over even when no floor was found; x and z keep their values.
    EXPECT_EQ(fl(0x50), 33.0f);
    EXPECT_EQ(fl(0x54), -2.0f);
  }
}

TEST_F(ZunkleCycle, CreationOnTheGroundWaits) {
  answer(kCreate, kGObj);
  answer(kFloorColl, 1);
  f.set_u32(kRoot + 0x14, 0);
  // The third and fourth arguments go into r5 and r6 by hand; creation passes them on one register
  // higher, with 0 in r5.
  f.cpu().regs.gpr[5] = 0x80700010;
  f.cpu().regs.gpr[6] = 1;
  EXPECT_EQ(run(kCreateZunkle, 0x80000007, 0x80700000), kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kSetFacingDir, kDirty, kFloorColl, kGrounded, kWaitRelease,
                                         kOrientStep, kEnterState, kStompable}));
  const auto create = f.calls()[0];
  EXPECT_EQ(create.arg(3), 211u);
  EXPECT_EQ(create.arg(4), 0x80700000u);
  EXPECT_EQ(create.arg(5), 0u);
  EXPECT_EQ(create.arg(6), 0x80700010u);
  EXPECT_EQ(create.arg(7), 1u);
  // Here the item itself is passed, not its GObj.
  EXPECT_EQ(f.calls_to(kGrounded)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kOrientStep)[0].farg(2), 5.0);
  expect_hooked(targets(), 1, 2);
  // The variant is stored as the whole word, high bit included.
  EXPECT_EQ(word(0xE14), 0x80000007u);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRoot + 0x20)), f32(1.5707963267948966 * 1.0));
}

TEST_F(ZunkleCycle, CreationTurnsTheModelByTheFacingInDoublePrecision) {
  answer(kCreate, kGObj);
  // The facing is a signed integer converted to float, not a choice between left and right: 3
  // gives 3.0 and 0 gives no rotation. The collision side is -1 only for -1.
  for (const u32 side : {1u, 0xFFFFFFFFu, 3u, 0u}) {
    SCOPED_TRACE(side);
    f.cpu().regs.gpr[6] = side;
    run(kCreateZunkle, 0, 0x80700000);
    const f64 facing = f64(i32(side));
    EXPECT_EQ(fl(0x2C), f32(facing));
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRoot + 0x20)), f32(1.5707963267948966 * facing));
    EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), side == 0xFFFFFFFF ? 0xFFFFFFFFu : 1u);
  }
}

TEST_F(ZunkleCycle, CreationOfVariantTwoPassesStateZeroAndInTheAirFalls) {
  answer(kCreate, kGObj);
  // No floor is found, so creation ends in the fall. The facing of 1 is against the motion of -1
  // set below, so the fall entry turns the item, which accounts for the second collision facing
  // call.
  answer(kFloorColl, 0);
  f.cpu().regs.gpr[6] = 1;
  set_fl(0x40, 2.0f);
  set_fl(0x70, -1.0f);
  run(kCreateZunkle, 2, 0x80700000);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kSetFacingDir, kDirty, kEnterState, kAnimAll, kFloorColl, kAirborne,
                                         kSetFacingDir, kEnterState, kStompable}));
  EXPECT_EQ(states_entered(), (std::vector<u32>{0, 4}));
  EXPECT_EQ(f.calls_to(kAnimAll)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(fl(0x40), 2.0f * kFallFactor);
  EXPECT_EQ(fl(0x2C), -1.0f);
  expect_hooked(targets(), 4, 2);
  // Other variants skip state 0.
  for (const u32 variant : {0u, 1u, 3u, 0xFFFFFFFEu}) {
    // Needed before each run, since r6 is an argument register and keeps no value across calls.
    f.cpu().regs.gpr[6] = 1;
    run(kCreateZunkle, variant, 0x80700000);
    EXPECT_EQ(states_entered(), std::vector<u32>{4}) << variant;
  }
  // Nothing created: nothing else.
  answer(kCreate, 0);
  EXPECT_EQ(run(kCreateZunkle, 2, 0x80700000), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
  // The creator's result is tested before anything is written to an item.
  EXPECT_TRUE(item_stores().empty());
}

TEST_F(ZunkleCycle, CreationAssertsOnAMissingOrQuaternionRoot) {
  answer(kCreate, kGObj);
  struct Case {
    u32 root, flags, line, text;
  };
  // The first case has no root. The second has one whose flags hold 0x00020000, the quaternion
  // bit, and so gets past the first assertion to the second.
  for (const Case c : {Case{0, 0, 660, 0x804D5668}, Case{kRoot, 0x00020000, 661, 0x803F86A0}}) {
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x14, c.flags);
    effect(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.cpu().regs.gpr[6] = 1;
    EXPECT_ANY_THROW(run(kCreateZunkle, 0, 0x80700000));
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D5660u);
    EXPECT_EQ(a.arg(4), c.line);
    EXPECT_EQ(a.arg(5), c.text);
  }
}

TEST_F(ZunkleCycle, WaitCountsDownThenWalks) {
  // Replaced, so that only the call to the walk entry is seen and not what it calls in turn.
  stand_in(kWalkEntry);
  for (const u32 c : {0u, 0xFFFFFFFDu, 1u, 5u, 0x80000000u}) {
    SCOPED_TRACE(c);
    set_word(0xDFC, c);
    run(kPhys1);
    // The count is signed and tested before it goes down: 0, -3 and 0x80000000 walk and stay as
    // they are, while 1 becomes 0 without walking yet.
    if (i32(c) < 1) {
      EXPECT_EQ(targets(), std::vector<u32>{kWalkEntry});
      EXPECT_EQ(word(0xDFC), c);
    } else {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(0xDFC), c - 1);
    }
  }
  // With 5 the sixth step walks.
  set_word(0xDFC, 5);
  u32 steps = 0;
  // Five steps bring 5 down to 0 and the sixth finds it used up. The bound of 10 ends the loop if
  // the walk never comes.
  do run(kPhys1), ++steps;
  while (f.calls().empty() && steps < 10);
  EXPECT_EQ(steps, 6u);
}

TEST_F(ZunkleCycle, GroundCollisionsFallWhenTheFloorEnds) {
  // An otherwise unused value, which shows that the callbacks return the closing call's answer.
  answer(kClose, 0x61);
  for (const u32 fn : {kColl1, kColl3}) {
    EXPECT_EQ(run(fn), 0x61u);
    EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kClose}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    // The fall entry is passed as a callback for the step to use when the floor ends; it isn't
    // called here directly.
    EXPECT_EQ(f.calls()[0].arg(4), kFallEntry);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  }
  EXPECT_EQ(run(kColl6), 0x61u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStepCb, kClose}));
  // The air step gets the wait entry instead, so landing leads to the wait.
  EXPECT_EQ(f.calls()[0].arg(4), kWaitEntry);
}

TEST_F(ZunkleCycle, WalkAnimationRestartsTheWalkAtItsEnd) {
  stand_in(kHooked);
  for (const u32 runs : {0u, 1u}) {
    answer(kAnimRuns, runs);
    EXPECT_EQ(run(kAnim2), 0u);
    if (runs == 0) {
      ASSERT_EQ(targets(), (std::vector<u32>{kAnimRuns, kHooked}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[1].arg(4), 2u);
      // The walk starts over in its own state, with flags 0x12 instead of the 2 a normal entry
      // uses.
      EXPECT_EQ(f.calls()[1].arg(5), 0x12u);
    } else {
      EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
    }
  }
}

TEST_F(ZunkleCycle, WalkPhysicsTurnsWhenDoneOrFlaggedAndFollowsTheFloor) {
  stand_in(kTurnRestart);
  struct Case {
    u32 left, flag;
    u32 turns;
  };
  // The count is tested before it goes down, so 1 becomes 0 without a turn. The flag is a second,
  // independent reason, and with both the turn is called twice.
  for (const Case c : {Case{3, 0, 0}, Case{1, 0, 0}, Case{0, 0, 1}, Case{3, 0x100, 1}, Case{0, 1, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.left << " " << c.flag);
    set_word(0xDF4, c.left);
    answer(kFlagTest, c.flag);
    effect(kTurnRestart, [this](rt::Cpu&) { set_fl(0x2C, -1.0f); });
    set_fl(0x2C, 1.0f);
    run(kPhys2);
    EXPECT_EQ(f.calls_to(kTurnRestart).size(), c.turns);
    EXPECT_EQ(word(0xDF4), c.left == 0 ? 0u : c.left - 1);
    const auto flag = f.calls_to(kFlagTest).at(0);
    EXPECT_EQ(flag.arg(3), kGObj);
    EXPECT_EQ(flag.arg(4), 2u);
    const auto follow = f.calls_to(kFollowFloor).at(0);
    EXPECT_EQ(follow.arg(3), kItem + 0x40);
    EXPECT_EQ(follow.arg(4), kItem + 0x4CC);
    EXPECT_EQ(follow.farg(1), c.turns != 0 ? -1.0 : 1.0);
    const auto orient = f.calls_to(kOrientStep).at(0);
    EXPECT_EQ(orient.farg(2), 5.0);
    EXPECT_EQ(targets().back(), kOrientStep);
  }
}

TEST_F(ZunkleCycle, WalkCollisionTurnsAtWallsAndFallsOffEdges) {
  stand_in(kTurnRestart);
  stand_in(kFallEntry);
  struct Case {
    u32 on_floor, wall;
    std::vector<u32> calls;
  };
  // Without a floor the item falls and the wall isn't tested, even though the answer here would be
  // 1. Nonzero answers such as 0x80 count as true.
  const std::vector<Case> cases = {{1, 0, {kWalkStep, kWall, kClose}},
                                   {0x80, 2, {kWalkStep, kWall, kTurnRestart, kClose}},
                                   {0, 1, {kWalkStep, kFallEntry, kClose}}};
  for (const Case& c : cases) {
    answer(kWalkStep, c.on_floor);
    answer(kWall, c.wall);
    EXPECT_EQ(run(kColl2), 0u);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), kTurnRestart);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

TEST_F(ZunkleCycle, TurnFlipsTheFacingOnceAtZeroAndWalksAtTheEnd) {
  struct Case {
    u32 counter;
    u32 runs;
    bool flips, walks;
  };
  // The flip needs a count of exactly 0 and the walk an ended animation, independently of each
  // other. 0xFFFFFFFF is the count after the flip and must not flip again.
  for (const Case c : {Case{38, 1, false, false}, Case{1, 1, false, false}, Case{0, 1, true, false},
                       Case{0xFFFFFFFF, 1, false, false}, Case{0, 0, true, true}, Case{5, 0, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.counter << " " << c.runs);
    set_word(0xDFC, c.counter);
    set_fl(0x2C, 1.0f);
    set_word(0xDF4, 0);
    answer(kAnimRuns, c.runs);
    EXPECT_EQ(run(kAnim3), 0u);
    // The order shows that the flip comes first, so a walk starting in the same step already uses
    // the new facing.
    std::vector<u32> want;
    if (c.flips) want.push_back(kSetFacingDir);
    want.push_back(kAnimRuns);
    if (c.walks) want.insert(want.end(), {kGroundNoCopy, kSetFacingDir, k56E0, kEnterState, kStompable});
    EXPECT_EQ(targets(), want);
    const f32 facing = c.flips ? -1.0f : 1.0f;
    EXPECT_EQ(fl(0x2C), facing);
    if (c.flips) {
      EXPECT_EQ(f.calls()[0].arg(4), 0xFFFFFFFFu);
    }
    if (c.walks) {
      expect_hooked(targets(), 2, 2);
      // The walk clears the count, while a turn that goes on leaves it one lower, as below. The
      // zero put into +0xDF4 above makes the entry load all 13 frames.
      EXPECT_EQ(word(0xDFC), 0u);
      EXPECT_EQ(fl(0x40), facing * kSpeed);
      EXPECT_EQ(word(0xDF4), 13u);
    } else {
      EXPECT_EQ(word(0xDFC), c.counter - 1);
    }
  }
}

TEST_F(ZunkleCycle, FallAndThrowPhysicsPassTheGravityAndLimit) {
  // States 4 and 10 have separate callbacks, but both must pass the same gravity and fall limit.
  for (const u32 fn : {kPhys4, kPhys10}) {
    run(fn);
    ASSERT_EQ(targets(), std::vector<u32>{kGravity});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].farg(1), kGravityValue);
    EXPECT_EQ(f.calls()[0].farg(2), kFallLimit);
  }
}

TEST_F(ZunkleCycle, AirOrientationPassesZero) {
  set_fl(0x2C, -1.0f);
  run(kPhys6);
  ASSERT_EQ(targets(), std::vector<u32>{kOrientStep});
  EXPECT_EQ(f.calls()[0].farg(1), -1.0);
  // The ground callbacks pass 5.0 as this second value; in the air it is 0.0.
  EXPECT_EQ(f.calls()[0].farg(2), 0.0);
}

TEST_F(ZunkleCycle, EmptyCallbacksTouchNothing) {
  for (const u32 fn : {kAnim1, kAnim4, kAnim6}) EXPECT_EQ(run(fn), 0u);
  // The physics callback joins only this loop, because it has no result to check. None of the four
  // may call anything or leave an entry in the log.
  for (const u32 fn : {kAnim1, kAnim4, kAnim6, kPhys3}) {
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace item_zunkle_cycle_test
}  // namespace korv::game::item_zunkle_fixture
