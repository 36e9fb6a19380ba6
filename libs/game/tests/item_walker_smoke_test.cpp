// The wandering walker's ports on the port fixture: the walking entry under
// both markings of the model's matrix, the too-steep floor test, the choice
// after a slide, the hop when hit, the quarter turn and the spawn.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_walker_smoke_test {
namespace item_walker_smoke_test {
namespace {

// The records lie 0x10000 apart, well beyond the largest offset used here, so a write to one
// cannot land in the next.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;

constexpr u32 kEnterState = 0x80268E5C, kAnimRate = 0x8000BA0C, kOnGround = 0x802762B0, kInAir = 0x802762BC;
constexpr u32 kDirtySub = 0x803732E8, kDirty = 0x800C6AFC, kGroundStep = 0x8026D62C, kLedgeStep = 0x8026D8A4;
constexpr u32 kWall = 0x80276308, kGroundCheck = 0x80276CB8, kTimerStep = 0x80273130, kFloorFlag = 0x8026B390;
constexpr u32 kAnimEnded = 0x80272C6C, kSetFrame = 0x80268DD4, kScale = 0x80274484, kClearFlags = 0x80371F9C;

// Entry points of the walker itself. Some are run in one test and stubbed in another: kWalk runs
// in the first test and is a stub in the test of the choice after a slide.
constexpr u32 kWalk = 0x802817A0, kTurnBack = 0x80281C6C, kFall = 0x80282074, kFirstFall = 0x80282BFC;
constexpr u32 kEnteredAir = 0x80282B14, kAfterSlide = 0x80281734, kWalkColl = 0x80281B7C, kTurnColl = 0x80281E34;
constexpr u32 kDmgReceived = 0x80283588, kQuarterTurnAnim = 0x802830F4, kSpawned = 0x80281164, kThrown = 0x802829FC;

constexpr f64 kPi = 3.141592653589793;

// GoogleTest builds a new fixture for each test, so a stub put on one of the walker's own
// functions does not reach the other tests.
struct WalkerSmoke : ::testing::Test {
  WalkerSmoke() {
    f.register_unit("vantor/it/kinds/itplimmo");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kAttrs + 0x8, 1.25f);
    // Stubs that just record their call. kLedgeStep, kWall and kTimerStep are left out because
    // their results steer the caller; the tests that reach them install stubs with a chosen
    // answer.
    for (const u32 s : {kEnterState, kAnimRate, kOnGround, kInAir, kDirtySub, kDirty, kGroundStep, kGroundCheck,
                        kFloorFlag, kAnimEnded, kSetFrame, kScale, kClearFlags})
      f.stub(s);
  }
  // Passes the object in r3 and gives back r3 afterwards. The value means something just for
  // functions that return a result, so several tests ignore it.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // The recorded targets in call order, which lets a test compare a whole sequence at once and so
  // catch extra calls as well as missing ones.
  std::vector<u32> order() const {
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    return targets;
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  testing::PortFixture f;
};

TEST_F(WalkerSmoke, WalkingEntryTurnsTheModelSidewaysAndSetsTheSpeed) {
  // The entry itself marks the matrix in place; the turn's collision
  // performs the same steps with the marking call, then the ground check.
  struct Case {
    // marking is the callee expected for the matrix marks, and tail holds the calls that follow
    // them.
    u32 function, marking;
    std::vector<u32> tail;
  };
  for (const Case& c : {Case{kWalk, kDirtySub, {}}, Case{kTurnColl, kDirty, {kGroundCheck}}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDD8, 2);  // the quarter turn is complete
    f.set_f32(kItem + item::facing, -1.0f);
    // The fields start with values the entry must replace: a set word at 0xD5C, an owner, a
    // vertical speed of 4 and a tilted joint. A skipped write would leave one of them behind.
    f.set_u32(kItem + 0xD5C, 1);
    f.set_u32(kItem + item::owner, 0x80699999);
    // Starts with 0x100 set and 0xC0 clear, so the expected 0x000000C0 takes one bit cleared and
    // two bits set.
    f.set_u32(kItem + 0xDC8, 0x00000100);
    f.set_f32(kItem + 0x44, 4.0f);
    f.set_f32(kRoot + 0x1C, 0.3f);
    // Zero flags let the marking calls happen; with other flags the joint can be written without a
    // call and the sequence would be shorter.
    f.set_u32(kRoot + 0x14, 0);
    run(c.function);
    std::vector<u32> expected{kOnGround, kEnterState, kAnimRate, c.marking, c.marking, c.marking, c.marking};
    // The turn's collision does its ground step before the entry's calls, so that call goes to the
    // front of the list.
    if (c.function == kTurnColl) expected.insert(expected.begin(), kGroundStep);
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(order(), expected);
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(4), 1u);
    EXPECT_EQ(state.arg(5), 0xBu);
    EXPECT_EQ(f.calls_to(kOnGround).at(0).arg(3), kItem);
    EXPECT_EQ(f.calls_to(kAnimRate).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 1.0);
    EXPECT_EQ(w(kItem + 0xD5C), 0u);
    EXPECT_EQ(w(kItem + item::owner), 0u);
    EXPECT_EQ(w(kItem + 0xDC8), 0x000000C0u);  // spin axis X, facing sideways
    // The speed is the attribute times the facing: 1.25 * -1 = -1.25.
    EXPECT_EQ(single(kItem + 0x40), -1.25f);
    EXPECT_EQ(single(kItem + 0x44), 0.0f);
    EXPECT_EQ(single(kRoot + 0x1C), 0.0f);
    // The yaw follows the facing too: -1 gives minus a quarter turn, rounded to single from the
    // double value.
    EXPECT_EQ(single(kRoot + 0x20), f32(-kPi / 2));
  }
}

TEST_F(WalkerSmoke, WalkingCollisionFallsTurnsAtWallsAndSlidesOffSteepFloors) {
  constexpr f32 kLimit = 0.7853981852531433f;
  const f32 below = std::nextafter(kLimit, 0.0f);
  u32 on_floor = 1, wall = 0;
  // The stubs hold references to the two locals, so changing a local in the loop changes the next
  // answer without a new stub. The locals must outlive the runs.
  f.stub(kLedgeStep, [&on_floor](rt::Cpu& c) { c.regs.gpr[3] = on_floor; });
  f.stub(kWall, [&wall](rt::Cpu& c) { c.regs.gpr[3] = wall; });
  // The next states' entries are stubbed, so a run ends at the transition and the last recorded
  // call names the choice.
  for (const u32 s : {kFall, kTurnBack, kEnteredAir}) f.stub(s);
  struct Case {
    u32 on_floor, wall;
    f32 x;
    u32 next;
    // The value expected at Item+0xD5C. The case writes 7 there first, so 7 means the floor test
    // did not touch it, while 1 and 0 are its two outcomes.
    u32 steep;
  };
  // A lost floor comes first, then a wall, then the slope. The bound is inclusive: exactly
  // 0.7853981852531433 with either sign is steep and the next single below is not. A NaN counts as
  // not steep.
  for (const Case c : {Case{0, 0, 0.0f, kFall, 7}, Case{1, 1, 0.0f, kTurnBack, 7}, Case{1, 0, kLimit, kEnteredAir, 1},
                       Case{1, 0, -kLimit, kEnteredAir, 1}, Case{1, 0, below, kGroundCheck, 0},
                       Case{1, 0, std::numeric_limits<f32>::quiet_NaN(), kGroundCheck, 0}}) {
    f.clear_calls();
    on_floor = c.on_floor;
    wall = c.wall;
    f.set_f32(kItem + 0x4CC, c.x);
    f.set_u32(kItem + 0xD5C, 7);
    // 0xDCB is the lowest byte of the big-endian word at 0xDC8. Its low bit starts at the opposite
    // of the expected outcome, so the floor test has to change it.
    f.set_u8(kItem + 0xDCB, c.steep == 0 ? 0x01 : 0x00);
    EXPECT_EQ(run(kWalkColl), 0u);
    // The ledge step is handed the turn back as its callback in r4.
    EXPECT_EQ(f.calls_to(kLedgeStep).at(0).arg(4), kTurnBack);
    EXPECT_EQ(order().back(), c.next) << c.x;
    EXPECT_EQ(w(kItem + 0xD5C), c.steep) << c.x;
    // The flag is checked just for cases that get as far as the slope.
    if (c.steep != 7) {
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB) & 0x01u, c.steep);
    }
  }
}

TEST_F(WalkerSmoke, AfterASlideTheFacingAndTheFloorDecide) {
  for (const u32 s : {kWalk, kTurnBack}) f.stub(s);
  struct Case {
    f32 facing, n;
    u32 next;
  };
  // The walker turns back when facing and normal have strictly opposite signs, as with 1 and -0.5.
  // A zero or NaN normal keeps it walking.
  for (const Case c : {Case{1.0f, -0.5f, kTurnBack}, Case{1.0f, 0.5f, kWalk}, Case{1.0f, 0.0f, kWalk},
                       Case{-1.0f, 0.5f, kTurnBack}, Case{-1.0f, -0.5f, kWalk},
                       Case{-1.0f, std::numeric_limits<f32>::quiet_NaN(), kWalk}}) {
    f.clear_calls();
    f.set_f32(kItem + item::facing, c.facing);
    f.set_f32(kItem + 0xDF8, c.n);
    run(kAfterSlide);
    // Must stop the test on a mismatch, since the next lines index the first call.
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, c.next) << c.facing << " " << c.n;
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
}

TEST_F(WalkerSmoke, HitHopsAwayCutsTheTimerAndReportsItsEnd) {
  // Both attributes are signed integers. With facing 1 the horizontal one keeps its sign (-3 gives
  // -3.0) and the vertical one is negated (-5 gives 5.0).
  f.set_u32(kAttrs + 0x10, u32(-3));
  f.set_u32(kAttrs + 0x14, u32(-5));
  f.set_f32(kItem + 0xD44, 70.0f);
  f.set_u32(kItem + item::owner, 0x80699999);
  // The hop returns the timer step's answer, so a stub that gives 1 must show up as the function's
  // own result.
  f.stub(kTimerStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  EXPECT_EQ(run(kDmgReceived), 1u);
  EXPECT_EQ(single(kItem + 0x40), -3.0f);
  EXPECT_EQ(single(kItem + 0x44), 5.0f);
  EXPECT_EQ(single(kItem + 0x48), 0.0f);
  EXPECT_EQ(w(kItem + 0xDF0), 20u);
  // The hit takes 60 off the timer: 70 - 60 = 10.
  EXPECT_EQ(single(kItem + 0xD44), 10.0f);
  EXPECT_EQ(w(kItem + item::owner), 0u);
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(4), 11u);
  EXPECT_EQ(state.arg(5), 3u);
  EXPECT_EQ(f.calls_to(kInAir).at(0).arg(3), kItem);
  EXPECT_EQ(order().back(), kTimerStep);
}

TEST_F(WalkerSmoke, QuarterTurnFallsInDoublePrecisionAndEndsAtZero) {
  f.set_u32(kAttrs + 0xC, 8);
  struct Case {
    u32 phase;
    f32 angle;
    u32 phase_after;
    std::size_t turns;
  };
  // With a divisor of 8 the step is pi / 8, about 0.3927. From 0.1 the angle drops to about
  // -0.2927 and phase 1 becomes 2; from 1.0 it drops to about 0.6073 and the phase stays. In phase
  // 2 the angle still falls, but the joint is not turned.
  for (const Case c : {Case{1, 0.1f, 2, 1}, Case{1, 1.0f, 1, 1}, Case{2, 0.1f, 2, 0}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDD8, c.phase);
    f.set_f32(kItem + 0xDDC, c.angle);
    f.set_f32(kItem + 0x40, 9.0f);
    f.set_f32(kRoot + 0x20, 9.0f);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kQuarterTurnAnim), 0u);
    // The subtraction is done in double and rounded to single once. Rounding pi / 8 first could
    // change the last bit, and the comparison is exact.
    const f32 left = f32(f64(c.angle) - kPi / 8.0);
    EXPECT_EQ(single(kItem + 0xDDC), left);
    EXPECT_EQ(w(kItem + 0xDD8), c.phase_after);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.turns);
    if (c.turns != 0) {
      // The yaw is a quarter turn minus the remaining angle, built with the same fused operation
      // as the port. From 1.0 it is about 1.5708 - 0.6073 = 0.9635.
      const f64 yaw = ppc::fmadd(kPi / 2.0, 1.0, ppc::fmuls(1.0, -f64(left)));
      EXPECT_EQ(single(kRoot + 0x20), f32(yaw));
    }
    // The walking speed returns just in the step that completes the turn, as 1.25 times facing 1.
    // Otherwise the 9.0 written above must survive.
    EXPECT_EQ(single(kItem + 0x40), c.phase_after == 2 && c.phase == 1 ? 1.25f : 9.0f);
  }
}

TEST_F(WalkerSmoke, SpawnSetsTheTimersFallsAndZeroesTheModel) {
  f.stub(kFirstFall);
  f.set_u32(kAttrs + 0x4, 45);
  f.set_u32(kItem + 0xDF0, 3);
  // The three rotations start non-zero so that zeroing them can be seen.
  for (const u32 off : {0x1Cu, 0x20u, 0x24u}) f.set_f32(kRoot + off, 0.5f);
  f.set_u32(kRoot + 0x14, 0);
  run(kSpawned);
  EXPECT_EQ(w(kItem + 0xDD4), 45u);
  EXPECT_EQ(w(kItem + 0xDF0), 0u);
  EXPECT_EQ(single(kItem + 0xDE0), 1.0f);
  for (const u32 off : {0x1Cu, 0x20u, 0x24u}) EXPECT_EQ(single(kRoot + off), 0.0f);
  // The fall is entered before the model is zeroed, and the three marks at the end match the three
  // rotation components.
  EXPECT_EQ(order(), (std::vector<u32>{kFloorFlag, kFirstFall, kDirtySub, kDirtySub, kDirtySub}));
}

TEST_F(WalkerSmoke, ThrowWhileFlyingOnlyChangesTheStateAndScales) {
  f.set_f32(kItem + 0xDE0, 1.5f);
  struct Case {
    u32 state;
    std::vector<u32> order;
  };
  // In state 5 the throw skips the floor flag, the flag clearing and the animation rate. Both
  // cases still enter state 5 with options 6 and then scale by the factor at 0xDE0.
  for (const Case& c : {Case{5, {kEnterState, kScale}},
                        Case{4, {kFloorFlag, kClearFlags, kEnterState, kAnimRate, kScale}}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    run(kThrown);
    EXPECT_EQ(order(), c.order);
    const auto scale = f.calls_to(kScale).at(0);
    EXPECT_EQ(scale.arg(4), kRoot);
    EXPECT_EQ(scale.farg(1), 1.5);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 6u);
  }
}

}  // namespace
}  // namespace item_walker_smoke_test
}  // namespace korv::game::item_walker_smoke_test
