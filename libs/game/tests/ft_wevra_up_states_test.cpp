// Wevra's states in the leader's up special besides the hold query and the
// launch: the empty callbacks, the held state's launch at its animation end
// and its letting go (with the leader query ported too), the held state's
// entry and hook, the flight's special fall, fall and drift steps, and the
// ground state after the landing with its keep-frame switch back to the air.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_up_states_test {
namespace {

using climbing_pair_test::kGetEntity;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
// The hold query tells whether the partner is still held from this fighter's word at 0x10, its
// motion state, which one test below varies.
constexpr u32 kLeader = climbing_pair_test::kPartnerFighter;

constexpr u32 kHold = 0x801230D0, kHook = 0x80123218, kHeldAnim = 0x80123348, kHeldPhys = 0x80123390;
constexpr u32 kEnterHeld = 0x801233F8, kGroundAnim = 0x80123448, kFlightAnim = 0x80123484;
constexpr u32 kGroundPhys = 0x801234EC, kFlightPhys = 0x8012350C, kGroundColl = 0x801235BC;
constexpr u32 kToFlight = 0x80123720, kLaunch = 0x801237F8;
// These addresses share one list because one test holds for them all: no store and no call.
constexpr u32 kEmpty[] = {0x80123384, 0x80123388, 0x8012338C, 0x801233EC,
                          0x801233F0, 0x801233F4, 0x801234E4, 0x801234E8};

constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kSpecialFall = 0x80096900, kFallEnter = 0x800CC730;
constexpr u32 kFall = 0x8007D494, kDrift = 0x8007D344, kDeaccelAir = 0x8007CEF4, kToAir = 0x8007D60C;
constexpr u32 kFriction = 0x80084F3C, kOnGround = 0x800827A0, kSetRotY = 0x80075AF0, kJointPos = 0x8000B1CC;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kKeepFrame = 0x0C4C508A;

struct WevraUpStates : climbing_pair_test::PairFixture {
  WevraUpStates() : PairFixture("vantor/ft/kinds/ftWevra/ftwevraspecialhi") { fighter_is_partner(); }
  // Both switches tested here share rate 1, blend 0 and no partner, so only state, flags and frame
  // are parameters. A failed ASSERT leaves this helper alone; the calling test still goes on to
  // its hook checks.
  void expect_change(u32 state, u32 flags, f64 frame) {
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, flags);
    EXPECT_EQ(changes[0].frame, frame);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
  }
};

TEST_F(WevraUpStates, TheEmptyCallbacksDoNothing) {
  for (const u32 fn : kEmpty) {
    // A fresh fixture for each address, so that a store or call left by one callback can't be
    // counted against the next.
    WevraUpStates t;
    t.run(fn);
    EXPECT_TRUE(t.log.empty()) << std::hex << fn;
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(WevraUpStates, TheHeldAnimationEndLaunches) {
  // The answer counts as zero or nonzero over the whole word. With 0x80000000 a signed "greater
  // than zero" test would see a negative number and launch too early, and a test of the low half
  // would see zero.
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    WevraUpStates t;
    t.plant(kHeldAnim, {kFramesLeft, kLaunch});
    t.answer(kFramesLeft, left);
    t.run(kHeldAnim);
    EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
    ASSERT_EQ(t.f.calls_to(kLaunch).size(), left ? 0u : 1u) << left;
    if (!left) {
      EXPECT_EQ(t.f.calls_to(kLaunch)[0].arg(3), kGObj);
    }
  }
}

TEST_F(WevraUpStates, AHeldPartnerTheLeaderNoLongerHoldsStepsBackAndFalls) {
  struct Case {
    u32 held;
    // While the query answers zero, x moves by 8 against the facing: 20 - 8 * 1 = 12, 20 - 8 * -1
    // = 28 and -3 - 8 = -11. A nonzero answer leaves x alone, and 0x100 shows that the answer is
    // not cut down to its low byte, which is zero.
    f32 facing, x, after;
  } const cases[] = {{0, 1.0f, 20.0f, 12.0f},
                     {0, -1.0f, 20.0f, 28.0f},
                     {0, 1.0f, -3.0f, -11.0f},
                     {1, 1.0f, 20.0f, 20.0f},
                     {0x100, -1.0f, 5.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " " << c.facing << " " << c.x);
    WevraUpStates t;
    t.plant(kHeldPhys, {kHold, kFallEnter});
    t.answer(kHold, c.held);
    t.set_field(0x2C, c.facing);
    t.set_field(0xB0, c.x);
    u32 x_at_fall = 0;
    // Records x at the moment the fall is entered. The final value alone could not tell a step
    // made before the call from one made after it.
    t.stand_in(kFallEnter, [&x_at_fall](rt::Cpu& cpu) { x_at_fall = rt::read32(cpu, kFighter + 0xB0); });
    t.run(kHeldPhys);
    EXPECT_EQ(t.f.calls_to(kHold).at(0).arg(3), kGObj);
    EXPECT_EQ(t.field(0xB0), c.after);
    ASSERT_EQ(t.f.calls_to(kFallEnter).size(), c.held ? 0u : 1u);
    if (!c.held) {
      EXPECT_EQ(t.f.calls_to(kFallEnter)[0].arg(3), kGObj);
      EXPECT_EQ(x_at_fall, bits(c.after));
      // The step in x is the single store to the fighter; a held partner gets none at all.
      EXPECT_EQ(t.fighter_stores().size(), 1u);
    } else {
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(WevraUpStates, TheHeldPhysicsWithTheHoldQueryPorted) {
  struct Case {
    u32 leader_state;
    bool falls;
  } const cases[] = {{346, true}, {347, false}, {352, false}, {353, true}, {0x8000015B, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leader_state);
    WevraUpStates t;
    // Here kHold runs as ported code instead of giving a planted answer, so the outcome follows
    // from the leader's state word.
    t.plant(kHeldPhys, {kHold, kFallEnter}, {kHold});
    t.plant(kHold, {kGetEntity, kSetRotY, kJointPos, kJointPos, kSetAnimRate, kSetAnimRate});
    t.f.set_u32(kLeader + 0x10, c.leader_state);
    t.set_field(0xB0, 2.0f);
    t.run(kHeldPhys);
    EXPECT_EQ(t.f.calls_to(kFallEnter).size(), c.falls ? 1u : 0u);
    if (c.falls) {
      // 2 - 8 * 1 = -6. The facing at 0x2C is not set in this test, so the result counts on the
      // fixture's facing being 1.
      EXPECT_EQ(t.field(0xB0), -6.0f);
    }
  }
}

TEST_F(WevraUpStates, EnteringTheHeldStateInstallsTheHookAfterTheChange) {
  plant(kEnterHeld, {kChangeMotionState});
  u32 hook_at_change = 1;
  stand_in(kChangeMotionState, [&hook_at_change](rt::Cpu& cpu) {
    hook_at_change = rt::read32(cpu, kFighter + 0x21BC);
    // The change clears the hook here, so a hook stored before the call would be lost and the last
    // check would find 0 instead of kHook.
    rt::write32(cpu, kFighter + 0x21BC, 0);
  });
  f.set_u32(kFighter + 0x21BC, 0);
  // A current frame other than zero: the held state must start at frame 0 and not carry this 13
  // over.
  set_field(0x894, 13.0f);
  run(kEnterHeld);
  expect_change(361, 0, 0.0);
  EXPECT_EQ(hook_at_change, 0u);
  EXPECT_EQ(word(0x21BC), kHook);
}

TEST_F(WevraUpStates, TheGroundStateAfterLandingEndsIdleAndLeavesForTheAir) {
  for (const u32 left : {0u, 1u}) {
    WevraUpStates t;
    t.plant(kGroundAnim, {kFramesLeft, kWait});
    t.answer(kFramesLeft, left);
    t.run(kGroundAnim);
    EXPECT_EQ(t.f.calls_to(kWait).size(), left ? 0u : 1u);
    if (!left) {
      EXPECT_EQ(t.f.calls_to(kWait)[0].arg(3), kGObj);
    }
  }
  {
    WevraUpStates t;
    // The ground physics only passes the GObj on to the friction step and leaves the fighter's
    // memory to it.
    t.plant(kGroundPhys, {kFriction});
    t.run(kGroundPhys);
    EXPECT_EQ(t.f.calls_to(kFriction).at(0).arg(3), kGObj);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  // The reverse of a plain "on ground" branch: a zero answer means the ground is gone and calls
  // for the switch to the flight. The sign bit alone still counts as standing.
  for (const u32 ground : {0u, 1u, 0x80000000u}) {
    WevraUpStates t;
    t.plant(kGroundColl, {kOnGround, kToFlight});
    t.answer(kOnGround, ground);
    t.run(kGroundColl);
    EXPECT_EQ(t.f.calls_to(kOnGround).at(0).arg(3), kGObj);
    ASSERT_EQ(t.f.calls_to(kToFlight).size(), ground ? 0u : 1u) << ground;
    if (!ground) {
      EXPECT_EQ(t.f.calls_to(kToFlight)[0].arg(3), kGObj);
    }
  }
}

TEST_F(WevraUpStates, LeavingTheGroundReturnsToTheFlightWithTheFrameKept) {
  plant(kToFlight, {kToAir, kChangeMotionState});
  set_field(0x894, 2.0f);
  // The switch to the air changes the frame from 2 to 21.75, so the frame handed to the state
  // change shows when it was read. It has to be read after this call; read earlier, it would be 2.
  stand_in(kToAir, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x894, bits(21.75f)); });
  u32 hook_at_change = 1;
  stand_in(kChangeMotionState,
           [&hook_at_change](rt::Cpu& cpu) { hook_at_change = rt::read32(cpu, kFighter + 0x21BC); });
  f.set_u32(kFighter + 0x21BC, 0);
  run(kToFlight);
  EXPECT_EQ(order(), (std::vector<u32>{kToAir, kChangeMotionState}));
  // This callee takes the fighter, while the state change after it takes the GObj.
  EXPECT_EQ(f.calls_to(kToAir)[0].arg(3), kFighter);
  expect_change(365, kKeepFrame, 21.75);
  // The hook is still empty during the change and is installed once the change has returned.
  EXPECT_EQ(hook_at_change, 0u);
  EXPECT_EQ(word(0x21BC), kHook);
  EXPECT_TRUE(f.calls_to(kGetEntity).empty());
}

TEST_F(WevraUpStates, TheFlightEndsInTheSpecialFall) {
  for (const u32 left : {0u, 1u}) {
    WevraUpStates t;
    t.plant(kFlightAnim, {kFramesLeft, kSpecialFall});
    t.answer(kFramesLeft, left);
    t.attr(0x130, -0.875f);
    t.attr(0x134, 14.5f);
    // Neither 1.0 belongs to the expected arguments, so a read from one of these two slots would
    // show up against -0.875 and 14.5.
    t.attr(0x74, 1.0f);
    t.attr(0x78, 1.0f);
    t.run(kFlightAnim);
    ASSERT_EQ(t.f.calls_to(kSpecialFall).size(), left ? 0u : 1u);
    if (left) continue;
    const auto fall = t.f.calls_to(kSpecialFall)[0];
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.arg(4), 0u);
    EXPECT_EQ(fall.arg(5), 1u);
    EXPECT_EQ(fall.arg(6), 0u);
    EXPECT_EQ(fall.farg(1), -0.875);
    EXPECT_EQ(fall.farg(2), 14.5);
  }
}

TEST_F(WevraUpStates, TheFlightFallsAndDriftsBeyondTheThresholdElseSlowsWhileFalling) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 stick, vy;
    u32 action;
  } const cases[] = {{0.8f, -2.0f, kDrift},        {-0.8f, 2.0f, kDrift}, {0.25f, -2.0f, kDeaccelAir},
                     {-0.25f, -2.0f, kDeaccelAir}, {0.1f, 0.0f, 0},       {0.1f, -0.0f, 0},
                     {nan, -1e-45f, kDeaccelAir},  {0.1f, 5.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << c.vy);
    WevraUpStates t;
    t.plant(kFlightPhys, {kFall, kDrift, kDeaccelAir});
    t.attr(0x144, 0.0625f);
    t.attr(0x148, 2.75f);
    t.attr(0x138, 0.25f);
    t.attr(0x80, 100.0f);
    t.attr(0xB0, 1.3f);
    t.attr(0xB4, 0.9f);
    t.set_field(0x174, 0.6f);
    t.set_field(0x17C, 3.1f);
    t.set_field(0x620, c.stick);
    const f32 vy = c.vy;
    // The fall step sets the vertical speed that the later branch has to read. The -50 stored
    // beforehand would send the row {0.1, 5} to the slowing call if the speed were read too early.
    t.stand_in(kFall, [vy](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(vy)); });
    t.set_field(0x84, -50.0f);
    t.run(kFlightPhys);
    const auto fall = t.f.calls_to(kFall).at(0);
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), 0.0625);
    EXPECT_EQ(fall.farg(2), 2.75);
    EXPECT_EQ(t.f.calls_to(kDrift).size(), c.action == kDrift ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kDeaccelAir).size(), c.action == kDeaccelAir ? 1u : 0u);
    if (c.action == kDrift) {
      const auto drift = t.f.calls_to(kDrift)[0];
      EXPECT_EQ(drift.arg(3), kFighter);
      // Compared as bits because == takes -0.0 and 0.0 as equal; the first argument has to be
      // positive zero.
      EXPECT_EQ(bits(f32(drift.farg(1))), 0u);
      // Two singles multiply exactly in double, so this rounds once, to single. An argument left
      // as the unrounded double product would not match. The pairs are 0.6 * 1.3 and 3.1 * 0.9.
      EXPECT_EQ(drift.farg(2), f64(f32(f64(0.6f) * f64(1.3f))));
      EXPECT_EQ(drift.farg(3), f64(f32(f64(3.1f) * f64(0.9f))));
    }
    if (c.action == kDeaccelAir) {
      EXPECT_EQ(t.f.calls_to(kDeaccelAir)[0].arg(3), kFighter);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_up_states_test
