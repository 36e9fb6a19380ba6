// The wandering walker's per-frame callbacks on the port fixture: the
// collision steps with the entries they hand on, the timers of its still
// states, the walking rate and speed, the steep-floor test and the walking
// entry performed in place under the call rule.
#include <gtest/gtest.h>

#include <cmath>

#include "item_walker_kind.h"

// Nested in the kind's namespace, so that its names come first.
namespace korv::game::item_walker_kind {
namespace item_walker_callbacks_test {
namespace {

// Tests over several cases make a fresh WalkerFixture for each case, so that recorded calls and
// changed item memory don't carry over into the next one.
struct WalkerCallbacks : ::testing::Test, WalkerFixture {};

TEST_F(WalkerCallbacks, CollisionStepsHandOnTheirEntries) {
  struct Case {
    const char* name;
    u32 fn;
    // step is the collision routine expected to be called first, and r4 and r5 are the entries
    // handed to it in those registers. A zero r5 means that register is not checked.
    u32 step, r4, r5;
    bool after_ground;
  };
  const Case cases[] = {
      {"standing", kColl0, kGroundStep, kEnterFall, 0, true},
      {"flying", kColl5, kAirStep, kEnterWalk, 0, false},
      {"sliding awake", kColl6, kSlideStep, kAfterSlide, kEnterFall, false},
      {"keeping still", kColl7, kGroundStep, kEnterSpawnFall, 0, true},
      {"falling after spawn", kColl8, kAirStep, kEnterWait, 0, false},
      {"sliding asleep", kColl10, kSlideStep, kEnterWait, kEnterSpawnFall, false},
      {"hopping", kColl11, kAirStep, kEnterPause, 0, false},
      {"turning back", kColl2, kGroundStep, kEnterFall, 0, true},
      {"quarter turn", kColl9, kGroundStep, kEnterFall, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerFixture t;
    // Phase 1 is a turn still under way. In phase 2 kColl2 and kColl9 go on to the walking entry,
    // which would add calls to the list.
    t.f.set_u32(kItem + kTurnPhase, 1);
    EXPECT_EQ(t.run(c.fn, {c.step, kAfterGround}), 0u);
    std::vector<u32> want = {c.step};
    if (c.after_ground) want.push_back(kAfterGround);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), c.r4);
    if (c.r5 != 0) { EXPECT_EQ(t.f.calls()[0].arg(5), c.r5); }
    if (c.after_ground) { EXPECT_EQ(t.f.calls()[1].arg(3), kGObj); }
  }
}

TEST_F(WalkerCallbacks, SlideAwakeKeepsTheFloorNormalBeforeTheStep) {
  // The stub wipes the first word of the floor vector during the step. The kept normal is still
  // expected to start with 0.125, so the copy has to come first; made after the step, it would
  // hold 0 there.
  f.stub(kSlideStep, [](rt::Cpu& c) { rt::write32(c, kItem + kFloorVec, 0); });
  run(kColl6, {kSlideStep});
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kItem + kFloorNormal + 4 * i), 0.125f * f32(i + 1));
}

TEST_F(WalkerCallbacks, GravityStepsHandOnTheCommonAttributes) {
  for (const u32 fn : {kPhys3, kPhys8, kPhys11, kPhys5}) {
    SCOPED_TRACE(fn);
    WalkerFixture t;
    t.run(fn, {kFall, kSpin});
    std::vector<u32> want = {kFall};
    if (fn == kPhys5) want.push_back(kSpin);
    ASSERT_EQ(t.targets(), want);
    const testing::StubCall& fall = t.f.calls()[0];
    EXPECT_EQ(fall.arg(3), kGObj);
    // 0.0625 and -2.75 are exact in binary and can be compared as doubles. 0.3 is not, so the spin
    // below is compared with the float 0.3f widened to double.
    EXPECT_EQ(fall.farg(1), 0.0625);
    EXPECT_EQ(fall.farg(2), -2.75);
    if (fn == kPhys5) {
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[1].farg(1), f64(0.3f));
    }
  }
}

TEST_F(WalkerCallbacks, IdleCallbacksTouchNothing) {
  for (const u32 fn : {kPhys0, kPhys2, kPhys4, kPhys6, kPhys7, kPhys9, kPhys10, kAnim5}) {
    SCOPED_TRACE(fn);
    WalkerFixture t;
    // r3 starts as the object, so the zero expected from kAnim5 must have been written by the
    // callback itself.
    t.f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = t.f.call(fn);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t.f.calls().empty());
    if (fn == kAnim5) { EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u); }
  }
}

TEST_F(WalkerCallbacks, AnimationCallbacksSaveThePositionAndRestartWhenEnded) {
  struct Case {
    const char* name;
    u32 fn;
    u32 restart_state;  // 0: none
    bool rate_one;
  };
  const Case cases[] = {
      {"falling", kAnim3, 3, false},  {"hopping", kAnim11, 11, false}, {"sliding awake", kAnim6, 0, false},
      {"falling after spawn", kAnim8, 0, false}, {"sliding asleep", kAnim10, 0, true},
  };
  for (const Case& c : cases) {
    for (const u32 ended : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << ended);
      WalkerFixture t;
      // The stubbed question answers 0 when the animation has ended and nonzero while it runs,
      // hence the inversion.
      t.answer(kAnimEnded, ended == 1 ? 0 : 1);
      EXPECT_EQ(t.run(c.fn), 0u);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.f32_at(kItem + kLastPos + 4 * i), 11.0f + f32(i));
      // The order is the rate, then the question, then the state change. Rows with restart state 0
      // expect no question at all, so the answer makes no difference to them.
      std::vector<u32> want;
      if (c.rate_one) want.push_back(kSetRate);
      if (c.restart_state != 0) want.push_back(kAnimEnded);
      if (c.restart_state != 0 && ended == 1) want.push_back(kEnterState);
      ASSERT_EQ(t.targets(), want);
      if (c.restart_state != 0 && ended == 1) {
        EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), c.restart_state);
        EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 2u);
      }
      if (c.rate_one) {
        EXPECT_EQ(t.f32_at(kItem + kAnimRate), 1.0f);
        EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 1.0);
      }
    }
  }
}

TEST_F(WalkerCallbacks, WalkingRateFollowsSlopeAndFacing) {
  struct Case {
    f32 x, facing;
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{0.0f, -1.0f}, Case{0.4f, 1.0f}, Case{0.4f, -1.0f},
                       Case{-0.3333333f, 1.0f}, Case{0.7853982f, -1.0f}, Case{3.0f, -1.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.facing);
    WalkerFixture t;
    t.f.set_f32(kItem + kFloorVec, c.x);
    t.f.set_f32(kItem + kFacing, c.facing);
    t.answer(kAnimEnded, 1);
    EXPECT_EQ(t.run(kAnim1), 0u);
    // The rate is 1 + 0.5 * x * facing, rounded once by the fma. For x 0.4 and facing -1 it is
    // about 0.8; for x 3 and facing -1 it is -0.5, so the rate is not held above zero.
    const f32 r = std::fma(0.5f, c.x * c.facing, 1.0f);
    EXPECT_EQ(t.f32_at(kItem + kAnimRate), r);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kSetRate, kAnimEnded}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(t.f.calls()[0].farg(1), f64(r));
    EXPECT_EQ(t.f32_at(kItem + kLastPos), 11.0f);
  }
  WalkerFixture ended;
  ended.answer(kAnimEnded, 0);
  ended.run(kAnim1);
  EXPECT_EQ(ended.targets(), (std::vector<u32>{kSetRate, kAnimEnded, kEnterState}));
  EXPECT_EQ(ended.f.calls_to(kEnterState)[0].arg(4), 1u);
  EXPECT_EQ(ended.f.calls_to(kEnterState)[0].arg(5), 2u);
}

TEST_F(WalkerCallbacks, WalkingSpeedUsesTheMagnitudeOfTheRateInTheFacingDirection) {
  struct Case {
    f32 rate, facing, vx;
  };
  // The speed is 2.5 times the rate's magnitude, signed by the facing: rate -0.5 with facing 1
  // gives 1.25, not -1.25. An animation running backwards therefore doesn't reverse the walk.
  for (const Case c : {Case{1.0f, 1.0f, 2.5f}, Case{1.0f, -1.0f, -2.5f}, Case{-0.5f, 1.0f, 1.25f},
                       Case{-0.5f, -1.0f, -1.25f}, Case{0.0f, -1.0f, -0.0f}, Case{1.1f, 1.0f, 2.5f * 1.1f}}) {
    SCOPED_TRACE(::testing::Message() << c.rate << " " << c.facing);
    WalkerFixture t;
    t.f.set_f32(kItem + kAnimRate, c.rate);
    t.f.set_f32(kItem + kFacing, c.facing);
    t.f.cpu().regs.gpr[3] = kGObj;
    t.f.call(kPhys1);
    // Compare bits, because 0.0 == -0.0 and the row with rate 0 and facing -1 expects the negative
    // zero.
    EXPECT_EQ(bits(t.f32_at(kItem + kVel)), bits(c.vx));
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(WalkerCallbacks, WalkingCollisionFallsTurnsAtWallsAndTestsTheSlope) {
  // The limit itself counts as steep in both directions, and the next float towards zero does not.
  // NaN fails the comparison and is treated as walkable.
  const f32 quarter = 0.7853981852531433f;
  const f32 below = std::nextafter(quarter, 0.0f);
  struct Case {
    const char* name;
    u32 on_floor, wall;
    f32 x;
    std::vector<u32> calls;
    // 0x77 means the word is left as it was: when the floor is lost or a wall is hit, the slope is
    // not tested and no result is stored.
    u32 steep;
  };
  const f32 nan = std::nanf("");
  const Case cases[] = {
      {"floor lost", 0, 1, 2.0f, {kLedgeStep, kEnterFall}, 0x77},
      {"wall", 1, 1, 2.0f, {kLedgeStep, kWallContact, kEnterTurnBack}, 0x77},
      {"flat", 1, 0, 0.0f, {kLedgeStep, kWallContact, kAfterGround}, 0},
      {"steep up", 1, 0, quarter, {kLedgeStep, kWallContact, kEnteredAir}, 1},
      {"steep down", 1, 0, -quarter, {kLedgeStep, kWallContact, kEnteredAir}, 1},
      {"just walkable", 1, 0, -below, {kLedgeStep, kWallContact, kAfterGround}, 0},
      {"no slope measure", 1, 0, nan, {kLedgeStep, kWallContact, kAfterGround}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerFixture t;
    for (const u32 e : {kEnterFall, kEnterTurnBack, kEnteredAir}) t.f.stub(e);
    t.f.set_f32(kItem + kFloorVec, c.x);
    // Start from the opposite of the expected bit, so that a missing store can't pass. 0x00
    // becomes 0x01 and 0xFF becomes 0xFE: bit 0 follows the result and the other seven stay.
    t.f.set_u8(kItem + 0xDCB, c.steep == 1 ? 0x00 : 0xFF);
    // These yes answers are nonzero with a zero low byte, so a callback that narrowed them to 8
    // bits would read them as no.
    t.answer(kLedgeStep, c.on_floor * 0x100);
    t.answer(kWallContact, c.wall * 0x8000);
    EXPECT_EQ(t.run(kColl1), 0u);
    ASSERT_EQ(t.targets(), c.calls);
    EXPECT_EQ(t.f.calls()[0].arg(4), kEnterTurnBack);
    for (const testing::StubCall& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(t.u32_at(kItem + kSteep), c.steep);
    if (c.steep != 0x77) { EXPECT_EQ(t.u8_at(kItem + 0xDCB), c.steep == 1 ? 0x01 : 0xFE); }
  }
}

TEST_F(WalkerCallbacks, PauseCountsDownBeforeItsTestAndThenWalks) {
  struct Case {
    i32 before, after;
    bool walks;
  };
  // The timer drops first and is tested afterwards, so 1 becomes 0 and walks in the same frame. A
  // result below zero is stored as 0: -5 drops to -6 and ends as 0. INT32_MIN wraps to INT32_MAX,
  // which is positive, so the pause goes on.
  for (const Case c : {Case{20, 19, false}, Case{2, 1, false}, Case{1, 0, true}, Case{0, 0, true},
                       Case{-5, 0, true}, Case{INT32_MIN, INT32_MAX, false}}) {
    SCOPED_TRACE(c.before);
    WalkerFixture t;
    t.f.stub(kEnterWalk);
    t.f.set_u32(kItem + kPauseTimer, u32(c.before));
    EXPECT_EQ(t.run(kAnim0), 0u);
    EXPECT_EQ(t.u32_at(kItem + kPauseTimer), u32(c.after));
    EXPECT_EQ(t.f.calls_to(kEnterWalk).size(), c.walks ? 1u : 0u);
    EXPECT_EQ(t.f32_at(kItem + kLastPos + 8), 13.0f);
    const std::vector<std::pair<u32, f32>> want = {
        {0x1C, 0.0f}, {0x20, 0.0f}, {0x24, 0.0f}, {0x20, facing_yaw(-1.0f, 0.0f)}};
    EXPECT_EQ(t.rotation_stores(kJoint), want);
    // Each of the four angle stores marks the joint from its own site.
    EXPECT_EQ(testing::return_offsets(t.f, kAnim0, kSetMtxDirtySub), (std::vector<u32>{4, 8, 12, 16}));
  }
}

// A joint with the quaternion flag: each of the pause's four angle stores
// (X, Y, Z, then the facing about Y) reports from its own flag check's site,
// the second of the store's two.
TEST_F(WalkerCallbacks, PauseAngleStoresReportAQuaternionJointFromTheirOwnSites) {
  WalkerFixture t;
  t.f.stub(kEnterWalk);
  t.f.set_u32(kItem + kPauseTimer, 5);
  t.f.set_u32(kJoint + 0x14, 0x20000);
  EXPECT_EQ(t.run(kAnim0), 0u);
  const std::vector<testing::StubCall> asserts = t.f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 4u);
  const u32 lines[] = {640, 661, 682, 661};
  // After the first five planted calls each store owns two, and it reports from the second. For k
  // 0 that is call 6, counted from 0, which returns to kAnim0 + 28; for k 3 it is call 12, which
  // returns to kAnim0 + 52.
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(asserts[k].arg(4), lines[k]);
    // Four marks and the walk entry come first in the planted code.
    EXPECT_EQ(asserts[k].lr, kAnim0 + 4 * (5 + 2 * k + 1) + 4);
  }
}

TEST_F(WalkerCallbacks, WaitTestsBeforeItCountsDown) {
  struct Case {
    i32 before, after;
    bool turns;
  };
  // Unlike the pause, 1 goes to 0 here without acting, and the turn comes one frame later. At 0 or
  // below the timer no longer changes, so -3 stays -3.
  for (const Case c : {Case{45, 44, false}, Case{1, 0, false}, Case{0, 0, true}, Case{-3, -3, true}}) {
    SCOPED_TRACE(c.before);
    WalkerFixture t;
    t.f.stub(kEnterQuarterTurn);
    t.f.set_u32(kItem + kWaitTimer, u32(c.before));
    EXPECT_EQ(t.run(kAnim7), 0u);
    EXPECT_EQ(t.u32_at(kItem + kWaitTimer), u32(c.after));
    EXPECT_EQ(t.targets(), c.turns ? std::vector<u32>{kEnterQuarterTurn} : std::vector<u32>{});
    EXPECT_EQ(t.f32_at(kItem + kLastPos), 11.0f);
  }
}

TEST_F(WalkerCallbacks, QuarterTurnStepsTheAngleAndEndsAtZeroOrBelow) {
  struct Case {
    f32 angle;
    i32 n;
    u32 phase;
  };
  // Each frame takes off kPi / n. With n 30, about 0.105, an angle of 0.05 passes zero and ends
  // the turn, while 0.2 goes on. A negative n makes the angle grow, and n 0 divides to infinity,
  // so the turn ends at once.
  for (const Case c : {Case{1.5707963705062866f, 30, 1}, Case{0.05f, 30, 1}, Case{0.2f, 30, 1},
                       Case{0.0f, 30, 2}, Case{0.5f, -7, 1}, Case{0.3f, 1, 1}, Case{0.3f, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.n << " " << c.phase);
    WalkerFixture t;
    t.f.set_f32(kItem + kTurnAngle, c.angle);
    t.f.set_u32(kAttrs + 0xC, u32(c.n));
    t.f.set_u32(kItem + kTurnPhase, c.phase);
    t.answer(kAnimEnded, 1);
    EXPECT_EQ(t.run(kAnim9), 0u);
    // Worked out in double and rounded to float once at the end. Float arithmetic throughout could
    // change the last bit, and the result is compared by its bits.
    const f32 left = f32(f64(c.angle) - kPi / f64(c.n));
    EXPECT_EQ(bits(t.f32_at(kItem + kTurnAngle)), bits(left));
    EXPECT_EQ(t.f32_at(kItem + kLastPos + 4), 12.0f);
    // Phase 1 turns the joint and, once the angle is used up, sets phase 2 and the walking speed;
    // until then the velocity stays 3.5. In phase 2 the angle still drops, but the joint isn't
    // turned.
    if (c.phase == 1) {
      const std::vector<std::pair<u32, f32>> want = {{0x20, facing_yaw(-1.0f, -left)}};
      EXPECT_EQ(t.rotation_stores(kJoint), want);
      const bool done = !(left > 0.0f);
      EXPECT_EQ(t.u32_at(kItem + kTurnPhase), done ? 2u : 1u);
      EXPECT_EQ(t.f32_at(kItem + kVel), done ? -2.5f : 3.5f);
    } else {
      EXPECT_TRUE(t.rotation_stores(kJoint).empty());
      EXPECT_EQ(t.u32_at(kItem + kTurnPhase), 2u);
    }
    EXPECT_EQ(t.main_calls(), (std::vector<u32>{kAnimEnded}));
  }
  // An ended animation enters state 9 again: the angle, not the animation, decides when the turn
  // is over.
  WalkerFixture ended;
  ended.answer(kAnimEnded, 0);
  ended.run(kAnim9);
  EXPECT_EQ(ended.f.calls_to(kEnterState).size(), 1u);
  EXPECT_EQ(ended.f.calls_to(kEnterState)[0].arg(4), 9u);
  EXPECT_EQ(ended.f.calls_to(kEnterState)[0].arg(5), 2u);
}

TEST_F(WalkerCallbacks, TurnBackAnimationFlipsTheFacingWhenItEnds) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    WalkerFixture t;
    t.f.set_f32(kItem + kFacing, facing);
    t.answer(kAnimEnded, 0);
    t.run(kAnim2);
    EXPECT_EQ(t.main_calls(), (std::vector<u32>{kAnimEnded, kEnterState}));
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 1u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 2u);
    // The facing flips as the walk begins, and the yaw below is built from the flipped value, so
    // the joint has to be turned after the sign changes.
    EXPECT_EQ(t.f32_at(kItem + kFacing), -facing);
    const std::vector<std::pair<u32, f32>> want = {{0x20, facing_yaw(-facing, 0.0f)}};
    EXPECT_EQ(t.rotation_stores(kJoint), want);
    EXPECT_EQ(t.f32_at(kItem + kLastPos), 11.0f);
  }
  WalkerFixture going;
  going.answer(kAnimEnded, 1);
  going.run(kAnim2);
  EXPECT_EQ(going.targets(), (std::vector<u32>{kAnimEnded}));
  EXPECT_EQ(going.f32_at(kItem + kFacing), -1.0f);
}

TEST_F(WalkerCallbacks, TurnsEndInTheWalkingEntryPerformedInPlaceUnderTheCallRule) {
  for (const u32 fn : {kColl2, kColl9}) {
    SCOPED_TRACE(fn);
    WalkerFixture t;
    // Stubbed so that a call would be recorded. None is expected, because the entry's steps run
    // inside the callback.
    t.f.stub(kEnterWalk);
    t.f.set_u32(kItem + kTurnPhase, 2);
    t.f.set_f32(kItem + kAnimFrame, 17.5f);
    t.f.set_u32(kJoint + 0x14, 0x40);  // the callee makes the remaining tests
    // The state change restarts the animation: the frame must be read first.
    t.f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + kAnimFrame, 0); });
    EXPECT_EQ(t.run(fn), 0u);
    std::vector<u32> want = {kGroundStep, kOnGround, kEnterState, kSetRate};
    // kColl9 alone puts the saved frame 17.5 back, after the state change and the rate; kColl2
    // lets the walk start over.
    if (fn == kColl9) want.push_back(kSetAnimFrame);
    want.push_back(kAfterGround);
    // main_calls leaves out the joint marks, which are checked on their own below.
    EXPECT_EQ(t.main_calls(), want);
    EXPECT_TRUE(t.f.calls_to(kEnterWalk).empty());
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 1u);
    EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 0xBu);
    const std::vector<testing::StubCall> marks = t.f.calls_to(kSetMtxDirty);
    ASSERT_EQ(marks.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(marks[i].arg(3), kJoint);
      EXPECT_EQ(marks[i].lr, fn + 20 + 4 * i);  // X, Y, Z, then Y, each from its own site
    }
    EXPECT_TRUE(t.f.calls_to(kSetMtxDirtySub).empty());
    EXPECT_EQ(t.f32_at(kItem + kVel), -2.5f);
    EXPECT_EQ(t.u8_at(kItem + 0xDCB), 0xC0);
    EXPECT_EQ(t.u32_at(kItem + kOwner), 0u);
    if (fn == kColl9) { EXPECT_EQ(t.f.calls_to(kSetAnimFrame)[0].farg(1), 17.5); }
  }
  WalkerFixture flat;
  // With this flag on the joint, the angle stores make no call to kSetMtxDirty.
  flat.f.set_u32(kJoint + 0x14, 0x2000000);
  flat.f.set_u32(kItem + kTurnPhase, 2);
  flat.run(kColl2);
  EXPECT_TRUE(flat.f.calls_to(kSetMtxDirty).empty());
}

TEST_F(WalkerCallbacks, CarriedAnimationRepeatsThePickUpWhenItEnds) {
  struct Case {
    // ended is the raw answer here, so 0 marks the rows where the animation is over.
    u32 ended, state;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {1, 1, {kAnimEnded}},
      {0, 4, {kAnimEnded, kEnterState}},
      {0, 1, {kAnimEnded, kEnterState, kClearFlagsAll, kSetRate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 2 + c.ended);
    WalkerFixture t;
    t.f.set_u32(kItem + kState, c.state);
    t.answer(kAnimEnded, c.ended);
    // The stub moves the item to state 4, as the state change would. The last row starts in state
    // 1 and still expects two extra calls, so the callback has to read the old state before it
    // enters the new one.
    t.f.stub(kEnterState, [](rt::Cpu& cpu) { rt::write32(cpu, kItem + kState, 4); });
    EXPECT_EQ(t.run(kAnim4), 0u);
    EXPECT_EQ(t.main_calls(), c.calls);
    EXPECT_TRUE(t.rotation_stores(kJoint).empty());
    if (c.calls.size() > 1) {
      EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(4), 4u);
      EXPECT_EQ(t.f.calls_to(kEnterState)[0].arg(5), 2u);
    }
    EXPECT_EQ(t.f32_at(kItem + kLastPos), -21.0f);  // the carried states keep no position
  }
}

}  // namespace
}  // namespace item_walker_callbacks_test
}  // namespace korv::game::item_walker_kind
