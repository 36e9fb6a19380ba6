// Quenti's up special on the port fixture, case by case: the hold entries'
// stores, the hold states and their switches, the launch timer and frame
// counts, the aim and the grounded launch decision's three ways to the air,
// the launch's collision (platform pass, bounce, ledge, the first contact of
// ceiling and walls, the slide's facing), the bounce with its effect angle
// and exits, the end states with and without the jumps used, and the two
// effect callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "ft_quenti_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_quenti_up_special_test {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The functions of the special itself. Many of them appear both as the function being run and as a
// callee, since one state's callback enters the next state.
constexpr u32 kLaunchGfx = 0x800E7100, kChargeGfx = 0x800E719C, kEnter = 0x800E7238, kAirStartEnter = 0x800E72C4;
constexpr u32 kHoldAnim = 0x800E7354, kHoldAirAnim = 0x800E73B4, kHoldPhys = 0x800E741C;
constexpr u32 kHoldAirPhys = 0x800E743C, kHoldColl = 0x800E74A8, kHoldAirColl = 0x800E74E4;
constexpr u32 kHoldToAir = 0x800E7554, kHoldAirToGround = 0x800E75C0, kLaunchAnim = 0x800E7634;
constexpr u32 kAirLaunchAnim = 0x800E7684, kLaunchPhys = 0x800E76DC, kAirLaunchPhys = 0x800E7758;
constexpr u32 kLaunchColl = 0x800E7800, kAirLaunchColl = 0x800E78B4, kLaunchToAir = 0x800E7A78;
constexpr u32 kDecide = 0x800E7AF4, kAirLaunchEnter = 0x800E7C98, kLandingAnim = 0x800E7E3C;
constexpr u32 kFallAnim = 0x800E7E78, kLandingPhys = 0x800E7EE0, kFallPhys = 0x800E7F20, kLandingColl = 0x800E7F40;
constexpr u32 kFallColl = 0x800E7FA0, kFallEnter = 0x800E7FF0, kEndOnGround = 0x800E8048, kEndInAir = 0x800E80C0;
constexpr u32 kBoundAnim = 0x800E8124, kBoundPhys = 0x800E8200, kBoundColl = 0x800E824C, kBoundEnter = 0x800E82E4;
// Functions that neither call nor store anything; the last test runs each of them to show it.
constexpr u32 kEmpty[] = {0x800E7414, 0x800E7418, 0x800E76D4, 0x800E76D8, 0x800E7ED8, 0x800E7EDC, 0x800E81FC};

// Callees outside the special. Tests list those a function may reach and then check their calls
// and arguments.
constexpr u32 kChange = ft_state_test::kChangeMotionState, kAnimReset = 0x8006EBA4, kFrames = 0x8006F238;
constexpr u32 kSpawnEffect = 0x8005FDDC, kBone = 0x8007500C, kFriction = 0x80084F3C, kFall = 0x8007D494;
constexpr u32 kAirDecel = 0x8007CE94, kGroundLost = 0x80082708, kLanded = 0x800822A4, kLedge = 0x80081298;
constexpr u32 kToAirUsed = 0x8007D60C, kToGround = 0x8007D7FC, kClampDrift = 0x8007D468;
constexpr u32 kGroundDecel = 0x8007C930, kGroundMove = 0x8007CB74, kAtan2 = 0x80022C30, kSetRotX = 0x8007592C;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kUpdateFacing = 0x8007D9FC, kAngleXY = 0x8000D790;
constexpr u32 kPlatform = 0x8009A134, kRemoveEffects = 0x8007DB24, kSpecialFall = 0x80096900, kIdle = 0x8008A2BC;
constexpr u32 kAirPhys = 0x80084DB0, kAnimFall = 0x800851C0, kQuickAir = 0x8007CF58, kGroundColl = 0x80084104;

constexpr u32 kTurnCallback = 0x8007F76C;

// Gives the tests one set of attributes and fighter fields. Most of the values used in arithmetic
// are exact in binary (0.125, 0.0625, 0.25, 0.375), so results can be compared for equality
// without a tolerance.
struct QuentiUpSpecial : QuentiFixture {
  QuentiUpSpecial() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecialhi") {
    const f32 attrs[] = {10.9f, 4.0f,  0.125f, 0.0625f, 0.5f, 20.5f, 0.0f,  6.0f, 3.0f,
                         0.25f, 0.75f, 0.0f,   0.375f,  0.4f, 1.5f,  2.25f, 10.0f};
    for (u32 i = 0; i < 17; ++i) attr_f32(0x54 + 4 * i, attrs[i]);
    // Written after the loop because this one word is an integer: the count of frames below which
    // a landing is still early.
    attr_u32(0x6C, 4);
    // Expected as the second argument of the fall call, next to the attribute at 0x60.
    set_field(0x170, -2.5f);
    set_field(0x894, 11.0f);
    // The low byte, 0x05, is what the byte at 0x1968 takes when the jumps are used up; the 0x0A
    // above it must not leak in.
    set_word(0x168, 0x00000A05);
    // The part lookup answers 13, so later checks for joint 13 prove that the looked-up index is
    // used and not the part number passed in.
    answer(kBone, 13);
  }
  std::vector<u32> vec;
  u32 effect_angle = 0;
  void floats(u32 addr, f64 (*fn)(f64)) { float_stand_in(addr, fn); }
  // Answers a fixed float in both halves of f1, whatever the arguments are.
  void f1_answer(u32 addr, f32 v) {
    stand_in(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {f64(v), f64(v)}; });
  }
};

// Checks one recorded state change in full. Rate 1, blend 0 and no partner are common to the
// changes checked through it, so callers give just the state, flags and starting frame.
void expect_change(const ft_state_test::StateChange& c, u32 state, u32 flags, f64 frame) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
  EXPECT_EQ(c.partner, 0u);
}

// Builds a line in the form of the store log, absolute address and then value, so that lists of
// stores can be compared as text.
std::string fmt_word(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

// ---- effects ----

TEST_F(QuentiUpSpecial, EffectCallbacksSpawnOnTheirPartOnceAndEmptyTheSlot) {
  for (const auto& [fn, part, id] : {std::tuple{kLaunchGfx, 4u, 1164u}, {kChargeGfx, 1u, 1163u}}) {
    // 0x01 has the effect bit clear and 0x81 has it set. Setting the bit must keep bit 0x01, hence
    // the stored 81 for the first case and no store to this byte for the second.
    for (const u8 flags : {u8(0x01), u8(0x81)}) {
      SCOPED_TRACE(::testing::Message() << id << " " << int(flags));
      f.clear_calls();
      sites(fn, {{kBone}, {kSpawnEffect}});
      f.set_u8(kFighter + 0x2219, flags);
      // Starts with every condition bit set. In the PowerPC ABI a condition bit tells a variadic
      // callee whether floats were passed, so the float_args check below needs the code to clear
      // it.
      f.cpu().regs.cr = 0xFFFFFFFF;
      run(fn);
      std::vector<std::string> expected;
      if (!(flags & 0x80)) {
        EXPECT_EQ(f.calls_to(kBone).at(0).arg(3), kFighter);
        EXPECT_EQ(f.calls_to(kBone)[0].arg(4), part);
        const auto spawn = f.calls_to(kSpawnEffect).at(0);
        EXPECT_EQ(spawn.arg(3), id);
        EXPECT_EQ(spawn.arg(4), kGObj);
        EXPECT_EQ(spawn.arg(5), joint(13));
        EXPECT_FALSE(spawn.float_args());
        expected.push_back("80612219: 81");
      } else {
        EXPECT_TRUE(f.calls().empty());
      }
      // These three stores happen whether or not an effect was spawned. The zero in 0x21BC empties
      // the callback slot, so the callback does not come back on the next frame.
      for (const char* s : {"806121D4: 8005BA40", "806121D8: 8005BAC4", "806121BC: 00000000"}) expected.push_back(s);
      EXPECT_EQ(fighter_stores(), expected);
    }
  }
}

// ---- hold ----

TEST_F(QuentiUpSpecial, HoldEntriesTruncateTheDelayScaleTheSpeedAndInstallTheCharge) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Truncation goes toward zero: 10.9 gives 10, -0.5 gives 0 and -3.5 gives -3. A NaN gives
  // 0x80000000, as the PowerPC conversion does.
  for (const auto& [delay, counter] : {std::pair{10.9f, 10u}, {-0.5f, 0u}, {-3.5f, 0xFFFFFFFDu}, {nan, 0x80000000u}}) {
    SCOPED_TRACE(delay);
    f.clear_calls();
    sites(kEnter, {{kChange}, {kAnimReset}});
    attr_f32(0x54, delay);
    set_field(0xEC, 9.0f);
    set_field(0x80, 5.0f);
    run(kEnter);
    expect_change(state_changes().at(0), 353, 0, 0.0);
    EXPECT_EQ(order(), (std::vector<u32>{kChange, kAnimReset}));
    // The whole list is compared, so an extra or reordered store fails too. The speed is 9 / 4 =
    // 2.25, and the last store installs the charge effect's callback.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{fmt_word(0x2340, counter), fmt_word(0xEC, bits(9.0f / 4.0f)),
                                                          "806121BC: 800E719C"}));

    f.clear_calls();
    sites(kAirStartEnter, {{kChange}, {kAnimReset}});
    // Nonzero beforehand, because the aerial entry must stop the vertical motion as well as divide
    // the horizontal speed.
    set_field(0x84, 7.0f);
    run(kAirStartEnter);
    expect_change(state_changes().at(0), 354, 0, 0.0);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{fmt_word(0x2340, counter), fmt_word(0x80, bits(5.0f / 4.0f)),
                                                          "80610084: 00000000", "806121BC: 800E719C"}));
  }
}

TEST_F(QuentiUpSpecial, HoldAnimLaunchesByTheAirborneWordAtTheEnd) {
  for (const u32 fn : {kHoldAnim, kHoldAirAnim}) {
    // Nothing follows while the animation still has frames. At its end only the value 1 in the
    // airborne word leads to the aerial launch; 2 is treated like the ground. Both hold callbacks
    // choose in the same way.
    for (const auto& [frames, airborne, next] :
         {std::tuple{1u, 1u, 0u}, {0u, 1u, kAirLaunchEnter}, {0u, 0u, kDecide}, {0u, 2u, kDecide}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << frames << " " << airborne);
      f.clear_calls();
      sites(fn, {{kFrames}, {kAirLaunchEnter}, {kDecide}});
      answer(kFrames, frames);
      set_word(0xE0, airborne);
      run(fn);
      std::vector<u32> expected = {kFrames};
      if (next) expected.push_back(next);
      EXPECT_EQ(order(), expected);
      for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

TEST_F(QuentiUpSpecial, AerialHoldFallsOnlyOnceTheDelayIsZero) {
  struct Case {
    u32 delay, after;
    bool falls;
  };
  // The delay is tested for zero and not for its sign: 0x80000000 steps to 0x7FFFFFFF and
  // 0xFFFFFFFF to 0xFFFFFFFE, neither with a fall. At zero the count stays put and the fall
  // begins. A delay of 1 reaches zero in this frame but falls from the next.
  for (const Case& k : {Case{1, 0, false}, Case{0, 0, true}, Case{0x80000000, 0x7FFFFFFF, false},
                        Case{0xFFFFFFFF, 0xFFFFFFFE, false}}) {
    SCOPED_TRACE(k.delay);
    f.clear_calls();
    sites(kHoldAirPhys, {{kFall}, {kAirDecel}});
    set_word(0x2340, k.delay);
    run(kHoldAirPhys);
    EXPECT_EQ(word(0x2340), k.after);
    const auto falls = f.calls_to(kFall);
    ASSERT_EQ(falls.size(), k.falls ? 1u : 0u);
    if (k.falls) {
      EXPECT_EQ(falls[0].arg(3), kFighter);
      EXPECT_EQ(falls[0].farg(1), 0.0625);
      EXPECT_EQ(falls[0].farg(2), -2.5);
    }
    // The horizontal deceleration does not wait for the delay, so it is expected in each case.
    const auto decel = f.calls_to(kAirDecel).at(0);
    EXPECT_EQ(decel.arg(3), kFighter);
    EXPECT_EQ(decel.farg(1), 0.125);
  }
  f.clear_calls();
  sites(kHoldPhys, {{kFriction}});
  run(kHoldPhys);
  EXPECT_EQ(order(), std::vector<u32>{kFriction});
}

TEST_F(QuentiUpSpecial, HoldCollisions) {
  for (const u32 on_ground : {0u, 1u}) {
    f.clear_calls();
    sites(kHoldColl, {{kGroundLost}, {kHoldToAir}});
    answer(kGroundLost, on_ground);
    run(kHoldColl);
    EXPECT_EQ(f.calls_to(kHoldToAir).size(), on_ground ? 0u : 1u);
  }
  // The side is -1 only for a facing below zero; minus zero compares equal to zero and gives 1. A
  // landing switches to the ground state, otherwise the ledge is tried.
  for (const auto& [facing, side, landed] : {std::tuple{-1.0f, 0xFFFFFFFFu, 1u}, {-0.0f, 1u, 0u}, {1.0f, 1u, 0u}}) {
    f.clear_calls();
    sites(kHoldAirColl, {{kLanded}, {kHoldAirToGround}, {kLedge}});
    answer(kLanded, landed);
    set_field(0x2C, facing);
    run(kHoldAirColl);
    EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), side);
    EXPECT_EQ(order().back(), landed ? kHoldAirToGround : kLedge);
  }
}

// The state change clears the per-state callback words as it records the
// new state: each switch names the charge effect after it, its only store.
TEST_F(QuentiUpSpecial, HoldSwitchesKeepTheFrameAndTheDelay) {
  sites(kHoldToAir, {{kToAirUsed}, {kChange}});
  stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
  set_word(0x2340, 3);
  run(kHoldToAir);
  EXPECT_EQ(f.calls_to(kToAirUsed).at(0).arg(3), kFighter);
  expect_change(state_changes().at(0), 354, 0x0C4C5082, 11.0);
  EXPECT_EQ(word(0x10), 354u);
  // The change's own 21 stores, then the switch's one.
  EXPECT_EQ(fighter_stores().size(), 22u);
  EXPECT_EQ(fighter_stores().back(), "806121BC: 800E719C");

  f.clear_calls();
  sites(kHoldAirToGround, {{kToGround}, {kChange}, {kClampDrift}});
  run(kHoldAirToGround);
  // The drift is clamped after the state change, once the fighter is already on the ground.
  EXPECT_EQ(order(), (std::vector<u32>{kToGround, kChange, kClampDrift}));
  EXPECT_EQ(f.calls_to(kClampDrift)[0].arg(3), kFighter);
  expect_change(state_changes().at(0), 353, 0x0C4C5082, 11.0);
  EXPECT_EQ(word(0x10), 353u);
  EXPECT_EQ(fighter_stores().size(), 22u);
  EXPECT_EQ(fighter_stores().back(), "806121BC: 800E719C");
  // The delay left in the air carries over to the ground, so switching back and forth cannot
  // restart it.
  EXPECT_EQ(word(0x2340), 3u);
}

// ---- launch ----

TEST_F(QuentiUpSpecial, LaunchTimerEndsTheLaunchByTheAirborneWord) {
  for (const u32 fn : {kLaunchAnim, kAirLaunchAnim}) {
    // The timer is lowered first and the launch ends when the result is zero or negative as a
    // signed number: 1 gives 0 and 0 gives -1, while 0x80000000 wraps to a large positive number
    // and goes on. As in the hold, an airborne word of 2 ends on the ground.
    for (const auto& [timer, airborne, next] : {std::tuple{2u, 1u, 0u},
                                                {1u, 1u, kEndInAir},
                                                {1u, 0u, kEndOnGround},
                                                {0u, 2u, kEndOnGround},
                                                {0x80000000u, 1u, 0u}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << timer << " " << airborne);
      f.clear_calls();
      sites(fn, {{kEndInAir}, {kEndOnGround}});
      set_word(0x2348, timer);
      set_word(0xE0, airborne);
      run(fn);
      EXPECT_EQ(word(0x2348), timer - 1);
      if (next) {
        EXPECT_EQ(order(), std::vector<u32>{next});
      } else {
        EXPECT_TRUE(f.calls().empty());
      }
    }
  }
}

TEST_F(QuentiUpSpecial, GroundLaunchPhysicsDeceleratesFromTheDelayOn) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The count is raised, converted as signed and then compared: 4 becomes 5, below 6; 5 becomes 6
  // and decelerates. 0xFFFFFFFE becomes -1, below a delay of 0, where an unsigned conversion would
  // pass it. A NaN delay fails the comparison.
  for (const auto& [count, delay, decelerates] :
       {std::tuple{4u, 6.0f, false}, {5u, 6.0f, true}, {9u, nan, false}, {0xFFFFFFFEu, 0.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << count << " " << delay);
    f.clear_calls();
    sites(kLaunchPhys, {{kGroundDecel}, {kGroundMove}});
    attr_f32(0x70, delay);
    set_word(0x234C, count);
    run(kLaunchPhys);
    EXPECT_EQ(word(0x234C), count + 1);
    const auto decel = f.calls_to(kGroundDecel);
    ASSERT_EQ(decel.size(), decelerates ? 1u : 0u);
    if (decelerates) {
      EXPECT_EQ(decel[0].arg(3), kFighter);
      EXPECT_EQ(decel[0].farg(1), 0.25);
    }
    // The ground movement runs in each case, with or without the deceleration before it.
    EXPECT_EQ(f.calls_to(kGroundMove).at(0).arg(3), kGObj);
  }
}

TEST_F(QuentiUpSpecial, AerialLaunchPhysicsWaitsForTheDelay) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const auto& [count, delay, decelerates] : {std::tuple{4u, 6.0f, false}, {5u, 6.0f, true}, {9u, nan, false}}) {
    f.clear_calls();
    sites(kAirLaunchPhys, {{kCos}, {kSin}});
    floats(kCos, [](f64 a) { return std::cos(a); });
    floats(kSin, [](f64 a) { return std::sin(a); });
    attr_f32(0x70, delay);
    set_word(0x234C, count);
    set_field(0x2344, 0.5f);
    set_field(0x80, 3.0f);
    set_field(0x84, 4.0f);
    run(kAirLaunchPhys);
    EXPECT_EQ(word(0x234C), count + 1);
    // Before the delay neither the cosine nor the sine is asked for, so the velocity must stay as
    // it was.
    EXPECT_EQ(f.calls().size(), decelerates ? 2u : 0u) << count;
    if (decelerates) {
      EXPECT_EQ(f.calls_to(kCos)[0].farg(1), 0.5);
      EXPECT_EQ(f.calls_to(kSin)[0].farg(1), 0.5);
      // Here it is enough that both components change; the lockstep test compares the exact
      // arithmetic.
      EXPECT_NE(field(0x80), 3.0f);
      EXPECT_NE(field(0x84), 4.0f);
    } else {
      EXPECT_EQ(field(0x80), 3.0f);
    }
  }
}

TEST_F(QuentiUpSpecial, GroundLaunchCollisionCountsFollowsTheFloorOrLeaves) {
  struct Case {
    u32 on_ground, contacts;
    bool follows, leaves;
  };
  // A lost ground leaves for the air even though its floor bits are set, and the slope is then
  // ignored. On the ground, either floor bit makes the launch follow the slope, and 0x07FFF, which
  // has neither, keeps the old angle.
  for (const Case& k : {Case{0, 0x18000, false, true}, Case{1, 0x10000, true, false}, Case{1, 0x08000, true, false},
                        Case{1, 0x07FFF, false, false}}) {
    SCOPED_TRACE(k.contacts);
    f.clear_calls();
    sites(kLaunchColl, {{kGroundLost}, {kLaunchToAir}, {kAtan2}, {kBone}, {kSetRotX}});
    answer(kGroundLost, k.on_ground);
    f1_answer(kAtan2, 0.25f);
    set_word(0x2350, 7);
    set_word(0x824, k.contacts);
    set_field(0x844, 0.5f);
    set_field(0x848, 0.75f);
    set_field(0x2C, -1.0f);
    set_field(0x2344, 1.0f);
    run(kLaunchColl);
    // The frame count rises in all the cases, including those that leave the ground or touch no
    // floor.
    EXPECT_EQ(word(0x2350), 8u);
    EXPECT_EQ(f.calls_to(kLaunchToAir).size(), k.leaves ? 1u : 0u);
    const auto atan = f.calls_to(kAtan2);
    ASSERT_EQ(atan.size(), k.follows ? 1u : 0u);
    if (!k.follows) {
      EXPECT_EQ(field(0x2344), 1.0f);
      continue;
    }
    EXPECT_EQ(atan[0].farg(1), 0.5);  // -nx times the facing
    EXPECT_EQ(atan[0].farg(2), 0.75);
    EXPECT_EQ(field(0x2344), 0.25f);
    EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 2u);
    const auto tilt = f.calls_to(kSetRotX).at(0);
    EXPECT_EQ(tilt.arg(3), kFighter);
    EXPECT_EQ(tilt.arg(4), 13u);
    // The tilt is a full turn minus the angle, with the full turn being the single-precision value
    // widened to double. The difference is rounded to single once, at the end.
    EXPECT_EQ(tilt.farg(1), f64(f32(6.2831854820251465 - 0.25)));
  }
}

TEST_F(QuentiUpSpecial, GroundLaunchToAirKeepsTheProgress) {
  sites(kLaunchToAir, {{kToAirUsed}, {kChange}});
  f.set_u8(kFighter + 0x2223, 0x01);
  // These progress counts are given values so that a reset would show up in the store list below,
  // which must not contain them.
  for (const u32 o : {0x2348u, 0x234Cu, 0x2350u}) set_word(o, 5);
  run(kLaunchToAir);
  EXPECT_EQ(order(), (std::vector<u32>{kToAirUsed, kChange}));
  expect_change(state_changes().at(0), 356, 0x0C4C508A, 11.0);
  // Bit 0x08 is added to the existing 0x01, giving 09, and the launch effect's callback is
  // installed for the new state.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612223: 09", "806121BC: 800E7100"}));
}

// One stick position and what the launch makes of it. An unaimed case goes straight up without
// asking for an angle; a turning case calls for the facing update before the angle is taken.
struct AimCase {
  const char* what;
  f32 x, y, facing;
  bool aimed, turns;
  f32 facing_after;
};

// The aim threshold applies to the sum of the stick's magnitudes: 0.25 and 0.25 make 0.5 and aim,
// though the vector's length is about 0.354. Turning needs more than 0.4 on x alone, so exactly
// 0.4 keeps the facing. A NaN fails both comparisons and goes straight up.
TEST_F(QuentiUpSpecial, AerialLaunchAimsByTheStickSumAndTurnsAboveTheThreshold) {
  const AimCase cases[] = {
      {"centre goes straight up", 0.1f, 0.1f, 1.0f, false, false, 1.0f},
      {"just at the threshold", 0.25f, 0.25f, -1.0f, true, false, -1.0f},
      {"left past the turn threshold", -0.5f, 0.0f, 1.0f, true, true, -1.0f},
      {"x at the turn threshold", 0.4f, 0.1f, -1.0f, true, false, -1.0f},
      {"a stick not a number", std::numeric_limits<f32>::quiet_NaN(), 0.0f, 1.0f, false, false, 1.0f},
  };
  for (const AimCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kAirLaunchEnter, {{kUpdateFacing}, {kAtan2}, {kChange}, {kCos}, {kSin}, {kBone}, {kSetRotX}});
    // Sets the facing from the sign bit of the stick's x, since the expected angle depends on the
    // facing after the turn.
    stand_in(kUpdateFacing, [](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x2C, bits(rt::read32(c, kFighter + 0x620) & 0x80000000 ? -1.0f : 1.0f));
    });
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    floats(kCos, [](f64 a) { return std::cos(a); });
    floats(kSin, [](f64 a) { return std::sin(a); });
    set_field(0x620, k.x);
    set_field(0x624, k.y);
    set_field(0x2C, k.facing);
    // Counts left over from an earlier launch, which this entry must reset; the switch from the
    // grounded launch keeps them instead.
    for (const u32 o : {0x234Cu, 0x2350u}) set_word(o, 9);
    f.set_u8(kFighter + 0x2223, 0x00);
    f.set_u8(kFighter + 0x1968, 0);
    run(kAirLaunchEnter);
    EXPECT_EQ(f.calls_to(kUpdateFacing).size(), k.turns ? 1u : 0u);
    EXPECT_EQ(field(0x2C), k.facing_after);
    const auto atan = f.calls_to(kAtan2);
    ASSERT_EQ(atan.size(), k.aimed ? 1u : 0u);
    // The horizontal part is multiplied by the new facing, so the angle is measured forward: x =
    // -0.5 facing left gives atan2(0, 0.5) = 0. Without an aim the angle is the rounded right
    // angle, compared bit for bit.
    const f32 angle = k.aimed ? f32(std::atan2(f64(k.y), f64(k.x * k.facing_after))) : std::bit_cast<f32>(0x3FC90FDBu);
    if (k.aimed) {
      EXPECT_EQ(atan[0].farg(1), f64(k.y));
      EXPECT_EQ(atan[0].farg(2), f64(k.x * k.facing_after));
    }
    EXPECT_EQ(field(0x2344), angle);
    expect_change(state_changes().at(0), 356, 0, 0.0);
    EXPECT_EQ(byte(0x2223), 0x08);
    // The duration 20.5 is truncated to a whole number of frames.
    EXPECT_EQ(word(0x2348), 20u);
    EXPECT_EQ(word(0x234C), 0u);
    EXPECT_EQ(word(0x2350), 0u);
    EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(angle));
    EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), f64(angle));
    EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(kSetRotX).at(0).arg(4), 13u);
    EXPECT_EQ(word(0x21F8), kTurnCallback);
    EXPECT_EQ(word(0x21BC), kLaunchGfx);
    EXPECT_EQ(byte(0x1968), 0x05);
  }
}

// Inputs of the grounded decision and how far it gets. The flags follow the order of the
// questions: the stick's size first, then the angle to the floor, then the platform; an early way
// out skips the questions after it.
struct DecideCase {
  const char* what;
  f32 x, y;
  f32 angle;     // of the floor normal and the stick
  u32 platform;  // the platform answer
  bool asks_angle, asks_platform, grounded;
};

TEST_F(QuentiUpSpecial, GroundedLaunchDecisionTakesTheAirInThreeWays) {
  const f32 half_pi = std::bit_cast<f32>(0x3FC90FDBu);
  // The right angle itself still counts as into the floor; only a smaller angle leaves. The
  // platform answer 0x100 has an empty low byte, so a test of that byte alone would miss the drop.
  const DecideCase cases[] = {
      {"stick too small", 0.2f, 0.2f, 3.0f, 0, false, false, false},
      {"stick away from the floor", 0.5f, 0.5f, 1.5f, 0, true, false, false},
      {"exactly a right angle", 0.5f, -0.5f, half_pi, 0, true, true, true},
      {"a platform dropped through", 0.5f, -0.5f, 3.0f, 0x100, true, true, false},
      {"into the floor", -0.75f, -0.25f, 2.5f, 0, true, true, true},
  };
  for (const DecideCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kDecide, {{kAngleXY},
                    {kPlatform},
                    {kUpdateFacing},
                    {kChange},
                    {kAtan2},
                    {kBone},
                    {kSetRotX},
                    {kToAirUsed},
                    {kAirLaunchEnter}});
    f1_answer(kAngleXY, k.angle);
    // Reads the stick vector through its pointer while the caller's frame is alive; the checks
    // below expect it at sp + 0x20 with a third component of 0.
    stand_in(kAngleXY, [this, a = k.angle](rt::Cpu& c) {
      vec = {rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)};
      c.regs.fpr[1] = {f64(a), f64(a)};
    });
    answer(kPlatform, k.platform);
    f1_answer(kAtan2, -0.125f);
    set_field(0x620, k.x);
    set_field(0x624, k.y);
    set_field(0x844, 0.25f);
    set_field(0x848, 1.0f);
    set_field(0x2C, 1.0f);
    set_field(0xEC, 0.0f);
    run(kDecide);
    const auto angle = f.calls_to(kAngleXY);
    ASSERT_EQ(angle.size(), k.asks_angle ? 1u : 0u);
    if (k.asks_angle) {
      EXPECT_EQ(angle[0].arg(3), kFighter + 0x844);
      EXPECT_EQ(angle[0].arg(4), angle[0].sp + 0x20);
      EXPECT_EQ(vec, (std::vector<u32>{bits(k.x), bits(k.y), 0}));
    }
    EXPECT_EQ(f.calls_to(kPlatform).size(), k.asks_platform ? 1u : 0u);
    if (!k.grounded) {
      const std::vector<u32> tail = {kToAirUsed, kAirLaunchEnter};
      const auto targets = order();
      ASSERT_GE(targets.size(), 2u);
      // Whichever question sent the fighter into the air, the last two calls are the same: the
      // jumps are marked first and the aerial launch entered second. The state change belongs to
      // that entry, so none is recorded here.
      EXPECT_EQ(std::vector<u32>(targets.end() - 2, targets.end()), tail);
      EXPECT_EQ(f.calls_to(kToAirUsed)[0].arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kAirLaunchEnter)[0].arg(3), kGObj);
      EXPECT_TRUE(state_changes().empty());
      continue;
    }
    EXPECT_EQ(f.calls_to(kUpdateFacing).at(0).arg(3), kFighter);
    expect_change(state_changes().at(0), 355, 0, 0.0);
    EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
    EXPECT_EQ(word(0x2348), 20u);
    EXPECT_EQ(field(0xEC), 3.0f);
    const auto atan = f.calls_to(kAtan2).at(0);
    EXPECT_EQ(atan.farg(1), -0.25);
    EXPECT_EQ(atan.farg(2), 1.0);
    EXPECT_EQ(field(0x2344), -0.125f);
    // The angle is -0.125 here, so subtracting it from a full turn adds 0.125.
    EXPECT_EQ(f.calls_to(kSetRotX).at(0).farg(1), f64(f32(6.2831854820251465 + 0.125)));
    const auto stores = fighter_stores();
    ASSERT_GE(stores.size(), 2u);
    // Both callbacks have to be stored after the state change, which clears such words, so they
    // are checked as the very last stores.
    EXPECT_EQ(std::vector<std::string>(stores.end() - 2, stores.end()),
              (std::vector<std::string>{"806121BC: 800E7100", "806121F8: 8007F76C"}));
    EXPECT_TRUE(f.calls_to(kAirLaunchEnter).empty());
  }
}

// ---- aerial launch collision ----

struct CollCase {
  const char* what;
  u32 landed, count, platform, contacts, ledge;
  f32 floor_angle, surface_angle;
  u32 expected_angle_from;  // normal offset handed to the angle, 0 for none
  u32 outcome;              // kBoundEnter, kSetRotX (slide) or 0
};

TEST_F(QuentiUpSpecial, AerialLaunchCollisionPassesBouncesCatchesOrSlides) {
  // Slide limit with a margin of 10 degrees: 100 degrees.
  const CollCase cases[] = {
      {"landed early on a platform passes", 1, 3, 1, 0x6000, 0, 2.0f, 0, 0x880, 0},
      {"landed late bounces", 1, 4, 1, 0x18000, 0, 2.0f, 0, 0x844, kBoundEnter},
      {"landed on a shallow floor slides", 1, 0, 0, 0x08000, 0, 1.5f, 0, 0x844, kSetRotX},
      {"landed without a floor bit bounces", 1, 0, 0, 0x00FFF, 0, 1.5f, 0, 0, kBoundEnter},
      {"a ledge ends it", 0, 0, 0, 0x6000, 1, 0, 1.0f, 0, 0},
      {"ceiling before walls", 0, 0, 0, 0x6041, 0, 0, 1.0f, 0x880, kSetRotX},
      {"left wall before right", 0, 0, 0, 0x0FC1, 0, 0, 1.0f, 0x858, kSetRotX},
      {"right wall", 0, 0, 0, 0x0040, 0, 0, 1.0f, 0x86C, kSetRotX},
      {"a steep wall is left alone", 0, 0, 0, 0x0040, 0, 0, 2.0f, 0x86C, 0},
      {"no contact", 0, 0, 0, 0x18000, 0, 0, 1.0f, 0, 0},
  };
  for (const CollCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The 2 beside kAngleXY declares two call sites of that function, one for the floor and one
    // for the other surfaces. Each case reaches at most one of them.
    sites(kAirLaunchColl,
          {{kLanded}, {kPlatform}, {kAngleXY, 2}, {kBoundEnter}, {kLedge}, {kAtan2}, {kBone}, {kSetRotX}});
    answer(kLanded, k.landed);
    answer(kPlatform, k.platform);
    answer(kLedge, k.ledge);
    const f32 a = k.landed ? k.floor_angle : k.surface_angle;
    stand_in(kAngleXY, [a](rt::Cpu& c) { c.regs.fpr[1] = {f64(a), f64(a)}; });
    f1_answer(kAtan2, 0.5f);
    set_word(0x2350, k.count);
    set_word(0x824, k.contacts);
    set_field(0x80, -2.0f);
    set_field(0x84, 1.0f);
    set_field(0x2C, 1.0f);
    set_field(0x2344, 9.0f);
    run(kAirLaunchColl);
    EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0u);
    // The platform is asked about only while the count is below the integer 4 of the attributes: 3
    // is early, 4 is late.
    const bool early = k.landed && k.count < 4;
    EXPECT_EQ(f.calls_to(kPlatform).size(), early ? 1u : 0u);
    const auto angles = f.calls_to(kAngleXY);
    ASSERT_EQ(angles.size(), k.expected_angle_from ? 1u : 0u);
    if (k.expected_angle_from) {
      EXPECT_EQ(angles[0].arg(3), kFighter + k.expected_angle_from);
      EXPECT_EQ(angles[0].arg(4), kFighter + 0x80);
    }
    EXPECT_EQ(f.calls_to(kBoundEnter).size(), k.outcome == kBoundEnter ? 1u : 0u);
    const bool slid = k.outcome == kSetRotX;
    EXPECT_EQ(f.calls_to(kSetRotX).size(), slid ? 1u : 0u);
    if (slid) {
      // The velocity is -2, so the facing turns to -1 and the angle is taken from (1, -2 * -1) =
      // (1, 2), again measured forward.
      EXPECT_EQ(field(0x2C), -1.0f);  // toward the horizontal motion
      EXPECT_EQ(f.calls_to(kAtan2)[0].farg(1), 1.0);
      EXPECT_EQ(f.calls_to(kAtan2)[0].farg(2), 2.0);
      EXPECT_EQ(field(0x2344), 0.5f);
    } else {
      EXPECT_EQ(field(0x2C), 1.0f);
      EXPECT_EQ(field(0x2344), 9.0f);
    }
    // The ledge is tried when nothing was landed on, and also after a pass through a platform,
    // which counts as not having landed. A bounce or a floor slide skips it.
    const bool ledge_tried = !k.landed || (early && k.platform);
    EXPECT_EQ(f.calls_to(kLedge).size(), ledge_tried ? 1u : 0u);
  }
}

TEST_F(QuentiUpSpecial, ASlideWithAZeroHorizontalVelocityFacesRight) {
  // Both zeros must turn a fighter facing left to the right: the comparison sees no sign on zero,
  // where a test of the sign bit would split the two.
  for (const f32 vx : {0.0f, -0.0f}) {
    f.clear_calls();
    sites(kAirLaunchColl,
          {{kLanded}, {kPlatform}, {kAngleXY, 2}, {kBoundEnter}, {kLedge}, {kAtan2}, {kBone}, {kSetRotX}});
    answer(kLanded, 0);
    answer(kLedge, 0);
    f1_answer(kAngleXY, 0.0f);
    f1_answer(kAtan2, 0.5f);
    set_word(0x824, 0x6000);
    set_field(0x80, vx);
    set_field(0x2C, -1.0f);
    run(kAirLaunchColl);
    EXPECT_EQ(field(0x2C), 1.0f) << vx;
  }
}

// ---- bounce ----

TEST_F(QuentiUpSpecial, BounceEntryScalesTheDriftAndSpawnsItsEffectTurnedToTheFloor) {
  // 0x10000 has a floor bit and 0x07FFF has none. Without a floor no angle is computed and the
  // effect gets 0.
  for (const u32 contacts : {0x10000u, 0x07FFFu}) {
    SCOPED_TRACE(contacts);
    f.clear_calls();
    sites(kBoundEnter, {{kChange}, {kAnimReset}, {kAtan2}, {kSpawnEffect}});
    // The angle is passed by pointer into the caller's frame, so it has to be read while the call
    // is running.
    stand_in(kSpawnEffect, [this](rt::Cpu& c) { effect_angle = rt::read32(c, c.regs.gpr[6]); });
    f1_answer(kAtan2, 0.75f);
    set_word(0x824, contacts);
    set_field(0x844, 0.5f);
    set_field(0x848, 0.8f);
    set_field(0x80, 8.0f);
    set_field(0x84, 6.0f);
    set_word(0x2200, 3);
    f.set_u8(kFighter + 0x2219, 0x03);
    // As for the other effects, the float flag of a variadic call starts set and must be cleared
    // by the code.
    f.cpu().regs.cr = 0xFFFFFFFF;
    run(kBoundEnter);
    expect_change(state_changes().at(0), 359, 0, 0.0);
    EXPECT_EQ(word(0x21F8), kTurnCallback);
    // 8 * 0.375 = 3. Only the horizontal velocity is scaled; the vertical 6 must come through
    // unchanged.
    EXPECT_EQ(field(0x80), 8.0f * 0.375f);
    EXPECT_EQ(field(0x84), 6.0f);
    EXPECT_EQ(word(0x2200), 0u);
    const auto atan = f.calls_to(kAtan2);
    ASSERT_EQ(atan.size(), contacts & 0x18000 ? 1u : 0u);
    if (atan.size()) {
      // The floor normal goes in with its own sign and without the facing, unlike the tilt of the
      // grounded launch. The sign is turned afterwards, so 0.75 reaches the effect as -0.75.
      EXPECT_EQ(atan[0].farg(1), 0.5);
      EXPECT_EQ(atan[0].farg(2), f64(0.8f));
    }
    const auto spawn = f.calls_to(kSpawnEffect).at(0);
    EXPECT_EQ(spawn.arg(3), 1030u);
    EXPECT_EQ(spawn.arg(4), kGObj);
    EXPECT_EQ(spawn.arg(5), kFighter + 0xB0);
    EXPECT_EQ(spawn.arg(6), spawn.sp + 0x1C);
    EXPECT_FALSE(spawn.float_args());
    EXPECT_EQ(effect_angle, contacts & 0x18000 ? bits(-0.75f) : 0u);
    const auto stores = fighter_stores();
    ASSERT_GE(stores.size(), 3u);
    // The effect bit joins the existing 0x03 to give 83, and the two callback words follow it as
    // the last stores.
    EXPECT_EQ(std::vector<std::string>(stores.end() - 3, stores.end()),
              (std::vector<std::string>{"80612219: 83", "806121D4: 8005BA40", "806121D8: 8005BAC4"}));
  }
}

TEST_F(QuentiUpSpecial, BounceExits) {
  // The script word can end the bounce in the air before the animation does, but has no effect on
  // the ground. When the animation is over, the airborne word chooses between the special fall and
  // idling, and 2 counts as the ground.
  struct Case {
    const char* what;
    u32 script, airborne, frames;
    u32 exit;
    bool jumps_used;
  };
  const Case cases[] = {
      {"script word in the air", 1, 1, 1, kSpecialFall, true},
      {"script word on the ground", 0x80000000, 0, 1, 0, false},
      {"air, animation over", 0, 1, 0, kSpecialFall, true},
      {"ground, animation over", 0, 0, 0, kIdle, false},
      {"airborne word 2 is the ground", 1, 2, 0, kIdle, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The special fall is called from two places, so the return address recorded for the call
    // tells which of the two exits was taken.
    sites(kBoundAnim, {{kSpecialFall, 2}, {kFrames}, {kIdle}});
    answer(kFrames, k.frames);
    set_word(0x2200, k.script);
    set_word(0xE0, k.airborne);
    f.set_u8(kFighter + 0x1968, 0);
    run(kBoundAnim);
    const auto falls = f.calls_to(kSpecialFall);
    ASSERT_EQ(falls.size(), k.exit == kSpecialFall ? 1u : 0u);
    if (falls.size()) {
      // The script word's exit is the first site, the animation's the second.
      EXPECT_EQ(falls[0].lr, kBoundAnim + 4 * (k.frames ? 1 : 2));
      EXPECT_EQ(falls[0].arg(4), 1u);
      EXPECT_EQ(falls[0].arg(5), 0u);
      EXPECT_EQ(falls[0].arg(6), 1u);
      EXPECT_EQ(falls[0].farg(1), 1.5);
      EXPECT_EQ(falls[0].farg(2), 2.25);
    }
    EXPECT_EQ(f.calls_to(kIdle).size(), k.exit == kIdle ? 1u : 0u);
    // Only the exits into the special fall use up the jumps, taking the low byte 0x05; idling on
    // the ground leaves the byte alone.
    EXPECT_EQ(byte(0x1968), k.jumps_used ? 0x05 : 0);
  }
}

TEST_F(QuentiUpSpecial, BouncePhysicsAndCollisionByTheAirborneWord) {
  for (const u32 airborne : {1u, 0u, 2u}) {
    f.clear_calls();
    sites(kBoundPhys, {{kAnimFall}, {kQuickAir}, {kFriction}});
    set_word(0xE0, airborne);
    run(kBoundPhys);
    // Only the value 1 takes the aerial physics, where the fall comes before the drift; 0 and 2
    // both use ground friction.
    EXPECT_EQ(order(), (airborne == 1 ? std::vector<u32>{kAnimFall, kQuickAir} : std::vector<u32>{kFriction}));
    if (airborne == 1) {
      EXPECT_EQ(f.calls_to(kQuickAir)[0].arg(3), kFighter);
    }
    for (const u32 landed : {0u, 1u}) {
      f.clear_calls();
      sites(kBoundColl, {{kLanded}, {kToGround}, {kLedge}, {kGroundColl}});
      answer(kLanded, landed);
      set_field(0x2C, -1.0f);
      run(kBoundColl);
      // On the ground the landing answer is never asked for, so both rounds of the inner loop must
      // give the same single call.
      if (airborne != 1) {
        EXPECT_EQ(order(), std::vector<u32>{kGroundColl});
        continue;
      }
      EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0xFFFFFFFFu);
      EXPECT_EQ(order().back(), landed ? kToGround : kLedge);
      if (landed) {
        EXPECT_EQ(f.calls_to(kToGround)[0].arg(3), kFighter);
      }
    }
  }
}

// ---- end of the launch ----

TEST_F(QuentiUpSpecial, EndsOfTheLaunch) {
  f.clear_calls();
  sites(kEndInAir, {{kRemoveEffects}, {kChange}});
  run(kEndInAir);
  // The launch's effects are removed before the state changes, both here and in the end on the
  // ground below.
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveEffects, kChange}));
  expect_change(state_changes().at(0), 358, 0, 0.0);
  EXPECT_EQ(word(0x21F8), kTurnCallback);

  for (const u32 airborne : {1u, 0u, 2u}) {
    f.clear_calls();
    sites(kEndOnGround, {{kRemoveEffects}, {kToGround}, {kChange}});
    set_word(0xE0, airborne);
    // Cleared before each run, since the run before it left the callback in place and would hide a
    // missing store.
    set_word(0x21F8, 0);
    run(kEndOnGround);
    // A fighter still airborne is put on the ground before it enters the landing state; one
    // already grounded skips that call.
    EXPECT_EQ(order(), (airborne == 1 ? std::vector<u32>{kRemoveEffects, kToGround, kChange}
                                      : std::vector<u32>{kRemoveEffects, kChange}));
    expect_change(state_changes().at(0), 357, 0, 0.0);
    EXPECT_EQ(word(0x21F8), kTurnCallback);
  }

  f.clear_calls();
  sites(kFallEnter, {{kToGround}, {kChange}, {kAnimReset}});
  set_word(0x21F8, 0);
  run(kFallEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kToGround, kChange, kAnimReset}));
  // The same state 357 as the end on the ground, but entered at frame 13 with other flags, and
  // without installing the callback: the cleared word must still be zero.
  expect_change(state_changes().at(0), 357, 0x5000, 13.0);
  EXPECT_EQ(word(0x21F8), 0u);
}

TEST_F(QuentiUpSpecial, FallAndLandingStates) {
  // The loop value serves as the answer of a different callee in each block: frames left in the
  // two animations, then a landing, then ground underfoot. Calls are cleared between blocks so the
  // counts don't mix.
  for (const u32 frames : {0u, 1u}) {
    f.clear_calls();
    sites(kFallAnim, {{kFrames}, {kSpecialFall}});
    answer(kFrames, frames);
    f.set_u8(kFighter + 0x1968, 0);
    run(kFallAnim);
    const auto falls = f.calls_to(kSpecialFall);
    ASSERT_EQ(falls.size(), frames ? 0u : 1u);
    if (!frames) {
      EXPECT_EQ(falls[0].farg(1), 1.5);
      EXPECT_EQ(falls[0].farg(2), 2.25);
    }
    EXPECT_EQ(byte(0x1968), 0);  // the jumps are left alone here

    f.clear_calls();
    sites(kLandingAnim, {{kFrames}, {kIdle}});
    answer(kFrames, frames);
    run(kLandingAnim);
    EXPECT_EQ(f.calls_to(kIdle).size(), frames ? 0u : 1u);

    f.clear_calls();
    sites(kFallColl, {{kLanded}, {kFallEnter}, {kLedge}});
    answer(kLanded, frames);
    run(kFallColl);
    // The side passed here is 0 and not the facing, which sets this landing check apart from those
    // of the hold and the bounce.
    EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0u);
    EXPECT_EQ(order().back(), frames ? kFallEnter : kLedge);

    f.clear_calls();
    sites(kLandingColl, {{kGroundLost}, {kSpecialFall}});
    answer(kGroundLost, frames);
    run(kLandingColl);
    // Losing the ground during the landing goes straight to the special fall.
    EXPECT_EQ(f.calls_to(kSpecialFall).size(), frames ? 0u : 1u);
  }
  f.clear_calls();
  sites(kLandingPhys, {{kGroundDecel}, {kGroundMove}});
  run(kLandingPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundDecel, kGroundMove}));
  // The landing slows down by the attribute at 0x7C, not by the launch's own deceleration of 0.25
  // at 0x78, and does so before the ground movement.
  EXPECT_EQ(f.calls_to(kGroundDecel)[0].farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kGroundMove)[0].arg(3), kGObj);

  f.clear_calls();
  sites(kFallPhys, {{kAirPhys}});
  run(kFallPhys);
  EXPECT_EQ(order(), std::vector<u32>{kAirPhys});
  for (const u32 fn : kEmpty) {
    f.clear_calls();
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    // The log must be empty as well as the call list, so these functions are shown to leave memory
    // alone too.
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_up_special_test
