// The walking bomb's ports on the port fixture: the spawn's timers and
// drift rates, the state change that keeps the drift joint, the fall, the
// quarter turn, arming, the pulse and fuse, the speed-checked landing, the
// hit reactions by state, the throw's sizing, the armed spawn at a position
// and the explosion.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_walking_bomb_smoke_test {
namespace item_walking_bomb_smoke_test {
namespace {

// Each fake record sits in its own 0x10000 block of guest memory, so an offset as large as kItem +
// 0xE10 stays clear of the next record.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000;
constexpr u32 kJointTable = 0x80650000;
constexpr u32 kDrift = 0x80660000;
constexpr u32 kRoot = 0x80670000;
constexpr u32 kPosition = 0x80680000;

// Targets that the tested code calls out to. The constructor stubs each of them, so a test can
// count the calls and read their arguments.
constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreate = 0x80268B18;
constexpr u32 kSound = 0x8026AE84;
constexpr u32 kHitboxesHeld = 0x8026B390;
constexpr u32 kFacingAt = 0x8026B684;
constexpr u32 kSpinReset = 0x80274740;
constexpr u32 kGrounded = 0x802762B0;
constexpr u32 kAnimation = 0x80272C6C;
constexpr u32 kSetScale = 0x80274484;
constexpr u32 kPush = 0x8027429C;
constexpr u32 kSetFlagsAll = 0x80371D9C;
constexpr u32 kExplosionEffect = 0x800119DC;
constexpr u32 kMarkInline = 0x803732E8;
constexpr u32 kMarkCall = 0x800C6AFC;
constexpr u32 kAssert = 0x80388220;

// Entry points of the bomb's own code. Most are run directly, but a test may also stub one, such
// as kExplode or kArmOnGround, to cut the path short there and count the calls that reach it.
constexpr u32 kSpawnAt = 0x8027D670;
constexpr u32 kRemovalHook = 0x8027D730;
constexpr u32 kSpawned = 0x8027D76C;
constexpr u32 kPulse = 0x8027D820;
constexpr u32 kFall = 0x8027DE18;
constexpr u32 kStartTurn = 0x8027E978;
constexpr u32 kTurnAnim = 0x8027EB7C;
constexpr u32 kStartWalk = 0x8027EE04;
constexpr u32 kWalkAnim = 0x8027EFD0;
constexpr u32 kTurnRoundAnim = 0x8027F5E8;
constexpr u32 kArmOnGround = 0x8027F8E0;
constexpr u32 kThrown = 0x80280380;
constexpr u32 kCheckedLanding = 0x80280974;
constexpr u32 kExplode = 0x80280B60;
constexpr u32 kDmgDealt = 0x80280DF0;
constexpr u32 kDmgReceived = 0x80280E30;
constexpr u32 kClanked = 0x80281070;
constexpr u32 kHitShield = 0x802810C4;
constexpr u32 kShieldBounced = 0x80281104;

// Item core services the bomb calls and whose effects these cases ignore.
constexpr u32 kQuietServices[] = {0x8026B3A8, 0x80275444, 0x80275474, 0x80276CB8, 0x8026BD24, 0x8027518C,
                                  0x80273454, 0x80272C08, 0x802756D0, 0x8026D62C, 0x8026E414, 0x8026E15C};

// Builds the pointer chain the ports follow: object to item, item to kind data to attributes, and
// item to joint table to drift joint. Every case starts from these values, so a test sets only
// what it varies.
struct WalkingBombSmoke : ::testing::Test {
  WalkingBombSmoke() {
    f.register_unit("vantor/it/kinds/itfuzzik");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kJointTable + 0x2C, kDrift);
    // The ports reach the common record through this fixed guest address. Its integer 300 at 0x30
    // comes back as the life timer 300.0 on the first arming.
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kCommon + 0x30, 300);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::scale, 2.0f);
    // State -1 matches neither 0 nor 3, the states from which a fall also resets the spin, so the
    // spawn test can expect no spin reset.
    f.set_u32(kItem + item::state, u32(-1));
    // Stored at steps of 4 bytes from offset 0. Later expectations come from here: 3 turn frames
    // at 0x04, fuse 90 at 0x08, walk speed 1.5 at 0x0C, 20 and 40 frames at 0x10 and 0x14,
    // half-period 4 at 0x18, pulse rate 0.125 at 0x1C, and speed limits 2 and 3 at 0x20 and 0x24.
    const f32 attrs[] = {0.5f, 3.0f, 90.0f, 1.5f, 20.0f, 40.0f, 4.0f, 0.125f, 2.0f, 3.0f};
    for (u32 i = 0; i < 10; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    f.set_f32(kDrift + 0x3C, 0.75f);  // translation y
    f.set_f32(kDrift + 0x1C, -0.5f);  // rotation x
    // A state change that moves the drift joint, as a new animation would.
    f.stub(kEnterState, [](rt::Cpu& c) {
      // Zeroing both values makes the check meaningful: 0.75 and -0.5 can be found afterwards only
      // if the port saved them before the state change and wrote them back after it.
      rt::write32(c, kDrift + 0x3C, 0);
      rt::write32(c, kDrift + 0x1C, 0);
    });
    for (const u32 s : {kCreate, kSound, kHitboxesHeld, kSpinReset, kGrounded, kSetScale, kPush, kSetFlagsAll,
                        kExplosionEffect, kMarkInline, kMarkCall, kAssert})
      f.stub(s);
    // The stub reads the member at call time through the captured this, so a test can change
    // animation_running after construction. Zero means that the animation has ended.
    f.stub(kAnimation, [this](rt::Cpu& c) { c.regs.gpr[3] = animation_running; });
    // A float result is returned in f1. The -1.0 given here must turn up as the facing in the
    // spawn descriptor.
    f.stub(kFacingAt, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
    for (const u32 s : kQuietServices) f.stub(s);
  }
  // Sets r3 as the only argument and hands back r3 after the call. For a port that returns nothing
  // the result is just what was left in the register, so those tests ignore it.
  u32 run(u32 function, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 b(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Requires exactly one state change since the last clear_calls, so loops must clear the log for
  // each case. A failed ASSERT here leaves only this helper; the calling test carries on.
  void expect_state(u32 state, u32 options) {
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), options);
  }
  testing::PortFixture f;
  u32 animation_running = 1;
};

TEST_F(WalkingBombSmoke, SpawnSetsTimersAndDriftRatesAndFallsKeepingTheDriftJoint) {
  // The three flags start at 1 so that reading 0 afterwards proves the spawn cleared them.
  f.set_u32(kItem + 0xDDC, 1);
  f.set_u32(kItem + 0xDE0, 1);
  f.set_u32(kItem + 0xDE4, 1);
  run(kSpawned);
  EXPECT_EQ(w(kItem + 0xDD4), 20u);
  // The sum of four attributes: 20 + 3 + 40 + 90 = 153, that is, the frames before arming plus the
  // fuse.
  EXPECT_EQ(single(kItem + 0xDEC), 153.0f);
  EXPECT_EQ(w(kItem + 0xDDC) | w(kItem + 0xDE0) | w(kItem + 0xDE4), 0u);
  // The same sum without the fuse, 20 + 3 + 40 = 63: the drift is spread over the frames before
  // arming.
  const f32 t = 63.0f;
  // Given as a bit pattern because it is one step nearer zero than the literal -1.6f, and the
  // comparison is exact.
  EXPECT_EQ(single(kItem + 0xDF8), std::bit_cast<f32>(0xBFCCCCCCu) / t * 2.0f);
  EXPECT_EQ(single(kItem + 0xDFC), static_cast<f32>(-std::numbers::pi / 12) / t * 2.0f);
  EXPECT_EQ(single(kItem + 0xDE8), 1.0f);
  expect_state(1, 2);
  EXPECT_EQ(single(kDrift + 0x3C), 0.75f);
  EXPECT_EQ(single(kDrift + 0x1C), -0.5f);
  const auto marks = f.calls_to(kMarkInline);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].arg(3), kDrift);
  EXPECT_TRUE(f.calls_to(kMarkCall).empty());
  EXPECT_TRUE(f.calls_to(kSpinReset).empty());
}

TEST_F(WalkingBombSmoke, FallKeepsTheFacingTurnFromStandingAndTheTurnOnly) {
  struct Case {
    u32 state;
    bool turn_kept;
    u32 counter;
  };
  // States 0 and 3 reset the spin and rewrite the turn bits, while state 2 leaves both alone. Only
  // state 3 also reloads the counter, from 7 to the 40 frames of attribute 0x14.
  for (const Case c : {Case{0, true, 7}, Case{3, true, 40}, Case{2, false, 7}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    f.set_u32(kItem + 0xDD4, 7);
    // The lowest bit of this byte and the top two of the next start as 1, 0, 0 and must end as 0,
    // 1, 1, so each of the three has to change.
    f.set_u8(kItem + 0xDCA, 0x01);
    f.set_u8(kItem + 0xDCB, 0x00);
    run(kFall);
    EXPECT_EQ(f.calls_to(kSpinReset).size(), c.turn_kept ? 1u : 0u) << c.state;
    EXPECT_EQ(b(kItem + 0xDCA), c.turn_kept ? 0x00 : 0x01) << c.state;
    EXPECT_EQ(b(kItem + 0xDCB), c.turn_kept ? 0xC0 : 0x00) << c.state;
    EXPECT_EQ(w(kItem + 0xDD4), c.counter) << c.state;
    expect_state(1, 2);
  }
}

TEST_F(WalkingBombSmoke, QuaternionDriftJointIsReportedWithTheUnitsText) {
  // This flag marks the drift joint's rotation as a quaternion, which the port reports when it
  // puts the x rotation back. The assert stub returns, so the fall runs on to its end.
  f.set_u32(kDrift + 0x14, 0x20000);
  run(kFall);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D51F0u);
  EXPECT_EQ(asserts[0].arg(4), 640u);
  EXPECT_EQ(asserts[0].arg(5), 0x803F55A8u);
}

TEST_F(WalkingBombSmoke, QuarterTurnStepIsTheTurnOverItsFrames) {
  struct Case {
    f32 frames;
    f32 facing;
  };
  for (const Case c : {Case{3.0f, -1.0f}, Case{5.9f, 1.0f}, Case{0.0f, 1.0f}}) {
    f.clear_calls();
    f.set_f32(kAttrs + 0x04, c.frames);
    f.set_f32(kItem + item::facing, c.facing);
    run(kStartTurn);
    // The frame count is truncated before it is used: 5.9 gives 5 frames and a step of pi/2 / 5,
    // about 0.314, not pi/2 / 5.9.
    const i32 n = i32(c.frames);
    EXPECT_EQ(i32(w(kItem + 0xDD4)), n);
    // Computed in double and rounded to single once at the end; rounding earlier could change the
    // last bit and fail the exact comparison.
    const f32 expected = static_cast<f32>(std::numbers::pi / 2.0 * c.facing / f64(n));
    EXPECT_EQ(single(kItem + 0xE04), expected) << c.frames;
    EXPECT_EQ(w(kItem + 0xDE4), 1u);
    EXPECT_EQ(f.calls_to(kGrounded).at(0).arg(3), kItem);
    expect_state(3, 2);
  }
  // Reads what the last case left behind. Zero frames divide pi/2 by 0 and store infinity, so that
  // case has to stay last in the list.
  EXPECT_TRUE(std::isinf(single(kItem + 0xE04)));
}

TEST_F(WalkingBombSmoke, LastFrameOfTheTurnStartsTheWalkWithItsSound) {
  // With the walk's start stubbed, the fields checked below show only what the turn's last frame
  // wrote.
  f.stub(kStartWalk);
  // A counter of 1 runs out in this frame and is reloaded with the 40 walking frames. The other
  // inputs are exact binary fractions, so sums such as 0.75 - 0.125 = 0.625 can be compared for
  // equality.
  f.set_u32(kItem + 0xDD4, 1);
  f.set_f32(kItem + 0xDEC, 10.0f);
  f.set_f32(kItem + 0xE04, 0.25f);
  f.set_f32(kRoot + 0x20, 1.0f);
  f.set_f32(kItem + 0xDF8, -0.125f);
  f.set_f32(kItem + 0xDFC, 0.0625f);
  EXPECT_EQ(run(kTurnAnim), 0u);
  EXPECT_EQ(single(kRoot + 0x20), 1.25f);
  EXPECT_EQ(w(kItem + 0xDD4), 40u);
  EXPECT_EQ(single(kItem + 0xDEC), 9.0f);
  EXPECT_EQ(b(kItem + 0xDCB) & 0x40, 0x40);
  EXPECT_EQ(f.calls_to(kStartWalk).size(), 1u);
  const auto sound = f.calls_to(kSound);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), kItem);
  EXPECT_EQ(sound[0].arg(4), 0xF0u);
  EXPECT_EQ(sound[0].arg(5), 0x7Fu);
  EXPECT_EQ(sound[0].arg(6), 64u);
  EXPECT_EQ(single(kDrift + 0x3C), 0.625f);
  EXPECT_EQ(single(kDrift + 0x1C), -0.4375f);
  EXPECT_EQ(f.calls_to(kMarkInline).size(), 3u);  // root, then the two drift steps
}

TEST_F(WalkingBombSmoke, WalkingTimeEndingArmsFirstAndTheWalkAnimationTestStillFollows) {
  // Arming is only logged here, so any state change counted below comes from the walk itself.
  f.stub(kArmOnGround);
  struct Case {
    u32 function, running;
    bool walks;
  };
  for (const Case c : {Case{kWalkAnim, 0, true}, Case{kWalkAnim, 1, false}, Case{kTurnRoundAnim, 0, true},
                       Case{kTurnRoundAnim, 1, false}}) {
    f.clear_calls();
    animation_running = c.running;
    // One frame is left, so each case reaches the arming whether or not its animation has ended.
    f.set_u32(kItem + 0xDD4, 1);
    f.set_f32(kItem + 0xDEC, 10.0f);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + 0xDF4, -1.0f);
    f.set_f32(kItem + item::vel, 0.0f);
    EXPECT_EQ(run(c.function), 0u);
    EXPECT_EQ(single(kItem + 0xDEC), 9.0f);
    EXPECT_EQ(f.calls_to(kArmOnGround).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), c.walks ? 1u : 0u);
    // The turn-round takes the saved facing before it arms.
    EXPECT_EQ(single(kItem + item::facing), c.function == kTurnRoundAnim ? -1.0f : 1.0f);
    if (!c.walks) continue;
    EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 0x1Au);
    // The walk speed is attribute 0x0C times the facing: 1.5 * 1 for the walk, and 1.5 * -1 for
    // the turn-round, which has already taken the saved facing.
    EXPECT_EQ(single(kItem + item::vel), c.function == kTurnRoundAnim ? -1.5f : 1.5f);
    // The walk entered from the arming frame: arming first, then the state change.
    u32 arm_at = 0, walk_at = 0;
    for (u32 i = 0; i < f.calls().size(); ++i) {
      if (f.calls()[i].target == kArmOnGround) arm_at = i;
      if (f.calls()[i].target == kEnterState) walk_at = i;
    }
    // The order depends on the function: the walk arms before it changes state, while the
    // turn-round changes state first and arms afterwards.
    EXPECT_EQ(arm_at < walk_at, c.function == kWalkAnim);
  }
}

TEST_F(WalkingBombSmoke, FirstArmingLoadsTheFuseAndALaterOneOnlyChangesTheState) {
  f.set_f32(kItem + item::vel, 3.0f);
  // First arming: 0xDE0 is not yet set, so the counter is loaded from the half-period 4.0, the
  // fuse from attribute 0x08 and the life timer from the common record.
  run(kArmOnGround);
  EXPECT_EQ(single(kItem + item::vel), 0.0f);
  EXPECT_EQ(w(kItem + 0xDD4), 4u);
  EXPECT_EQ(w(kItem + 0xDD8), 1u);
  EXPECT_EQ(single(kItem + item::life_timer), 300.0f);
  EXPECT_EQ(single(kItem + 0xDF0), 90.0f);
  EXPECT_EQ(w(kItem + 0xDE0), 1u);
  expect_state(5, 2);

  f.clear_calls();
  // 9 and 12.0 differ from the loaded 4 and 90.0, so a second load would show. With 0xDE0 set,
  // only the velocity and state work is left, and the option changes from 2 to 1.
  f.set_u32(kItem + 0xDD4, 9);
  f.set_f32(kItem + 0xDF0, 12.0f);
  run(kArmOnGround);
  EXPECT_EQ(w(kItem + 0xDD4), 9u);
  EXPECT_EQ(single(kItem + 0xDF0), 12.0f);
  expect_state(5, 1);
}

TEST_F(WalkingBombSmoke, PulseGrowsTheModelFlipsAtTheHalfPeriodAndEndsTheFuse) {
  f.stub(kExplode);
  struct Case {
    u32 counter;
    f32 fuse;
    u32 counter_after, direction_after;
    bool explodes;
  };
  // Counter 3 just drops to 2. Counters 1 and 0 drop to 0 and -1, both of which reload 4 and
  // reverse the direction. A fuse of 1.0 reaches 0.0 in this frame and explodes.
  for (const Case c : {Case{3, 5.0f, 2, 1, false}, Case{1, 5.0f, 4, u32(-1), false}, Case{0, 5.0f, 4, u32(-1), false},
                       Case{3, 1.0f, 2, 1, true}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDD4, c.counter);
    f.set_u32(kItem + 0xDD8, 1);
    f.set_f32(kItem + 0xDF0, c.fuse);
    f.set_f32(kItem + 0xDEC, 50.0f);
    f.set_u32(kItem + 0xDDC, 0);
    for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kRoot + 0x2C + axis, 1.0f);
    run(kPulse);
    // Growth is 1.0 + 1 * 0.125 even in the frames that flip, because the direction is reversed
    // only after the scale has been changed.
    for (const u32 axis : {0u, 4u, 8u}) EXPECT_EQ(single(kRoot + 0x2C + axis), 1.125f);
    EXPECT_EQ(w(kItem + 0xDD4), c.counter_after) << c.counter;
    EXPECT_EQ(w(kItem + 0xDD8), c.direction_after) << c.counter;
    EXPECT_EQ(single(kItem + 0xDF0), c.fuse - 1.0f);
    EXPECT_EQ(single(kItem + 0xDEC), 49.0f);
    EXPECT_EQ(f.calls_to(kExplode).size(), c.explodes ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kMarkInline).size(), 3u);
  }
}

TEST_F(WalkingBombSmoke, SpeedCheckedLandingExplodesOnlyAboveTheLimits) {
  f.stub(kExplode);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 vx, vy;
    bool explodes;
  };
  // The limits are 2.0 for x and 3.0 for y, compared by magnitude and strictly: exactly 2.0 and
  // 3.0 still walk, while -2.5 explodes. NaN compares false against both limits, so it walks as
  // well.
  for (const Case c : {Case{2.0f, 3.0f, false}, Case{-2.0f, -3.0f, false}, Case{-2.5f, 0.0f, true},
                       Case{0.0f, 3.5f, true}, Case{nan, nan, false}}) {
    f.clear_calls();
    f.set_f32(kItem + 0xE0C, c.vx);
    f.set_f32(kItem + 0xE10, c.vy);
    // A live velocity of 9.0 is above the limit, so the cases that walk prove the saved velocity
    // is the one tested. The walk then replaces it with 1.5.
    f.set_f32(kItem + item::vel, 9.0f);
    run(kCheckedLanding);
    EXPECT_EQ(f.calls_to(kExplode).size(), c.explodes ? 1u : 0u) << c.vx << " " << c.vy;
    if (c.explodes) {
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
      continue;
    }
    expect_state(2, 0x1A);
    EXPECT_EQ(single(kItem + item::vel), 1.5f);
    // This path marks the drift joint through kMarkCall, unlike the spawn and the turn, which go
    // through kMarkInline.
    EXPECT_EQ(f.calls_to(kMarkCall).size(), 2u);
    EXPECT_TRUE(f.calls_to(kMarkInline).empty());
  }
}

TEST_F(WalkingBombSmoke, HitsExplodeTheBombByState) {
  f.stub(kExplode);
  struct Case {
    u32 function, state, exploded;
    bool explodes;
  };
  // The same state can give different results: 7 ignores damage dealt or received but explodes on
  // a clank. Where the exploded flag at 0xDDC is 1, the bomb does not explode a second time.
  const Case cases[] = {
      {kDmgDealt, 7, 0, false},     {kDmgDealt, 8, 0, true},       {kDmgDealt, 5, 1, false},
      {kDmgReceived, 7, 0, false},  {kDmgReceived, 2, 0, true},    {kClanked, 7, 0, true},
      {kClanked, 5, 1, false},      {kHitShield, 9, 0, true},      {kHitShield, 10, 0, false},
      {kHitShield, 9, 1, false},    {kShieldBounced, 9, 0, true},  {kShieldBounced, 7, 0, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    f.set_u32(kItem + 0xDDC, c.exploded);
    EXPECT_EQ(run(c.function), 0u);
    EXPECT_EQ(f.calls_to(kExplode).size(), c.explodes ? 1u : 0u) << std::hex << c.function << " " << c.state;
  }
  // The removal hook leaves a bomb alone while the item core's bit 19 is set.
  for (const u8 bit19 : {u8(0x00), u8(0x10)}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDDC, 0);
    // Bits are counted from the most significant end of the word at 0xDC8, so bit 19 is 0x10 in
    // its third byte, 0xDCA.
    f.set_u8(kItem + 0xDCA, bit19);
    run(kRemovalHook);
    EXPECT_EQ(f.calls_to(kExplode).size(), bit19 ? 0u : 1u);
  }
}

TEST_F(WalkingBombSmoke, ThrowChoosesTheStateByTheArmedFlagAndSizesAnOddSize) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 armed;
    f32 size;
    u32 state, options;
    f32 rate;
    bool sized;
  };
  // Armed selects state 10 at rate 1.0, unarmed state 9 at the 0.5 of attribute 0x00. Any size not
  // equal to 1.0 is applied, and that includes NaN, which equals nothing.
  for (const Case c : {Case{1, 1.0f, 10, 0x104, 1.0f, false}, Case{0, 1.0f, 9, 6, 0.5f, false},
                       Case{1, 2.0f, 10, 0x104, 1.0f, true}, Case{0, nan, 9, 6, 0.5f, true}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDE0, c.armed);
    f.set_f32(kItem + 0xDE8, c.size);
    run(kThrown);
    expect_state(c.state, c.options);
    EXPECT_EQ(single(kItem + item::anim_rate), c.rate);
    const auto sized = f.calls_to(kSetScale);
    ASSERT_EQ(sized.size(), c.sized ? 1u : 0u) << c.size;
    if (!c.sized) continue;
    EXPECT_EQ(sized[0].arg(4), kRoot);
    // NaN never equals itself, so the test compares whether both are NaN instead of comparing the
    // values.
    EXPECT_EQ(std::isnan(sized[0].farg(1)), std::isnan(c.size));
  }
}

TEST_F(WalkingBombSmoke, SpawnAtAPositionBuildsTheDescriptorAndArmsTheNewBomb) {
  f.set_f32(kPosition, 12.0f);
  f.set_f32(kPosition + 4, -3.0f);
  f.set_f32(kPosition + 8, 0.5f);
  u32 kind = 0, x14 = 0, flags = 0;
  f32 facing = 0.0f;
  u32 created = 0;
  // The descriptor is read during the call, while the port's copy is sure to be intact. The
  // captures are by reference, so changing created later changes what this stub returns.
  f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 d = c.regs.gpr[3];
    kind = rt::read32(c, d + 0x08);
    x14 = rt::read32(c, d + 0x14);
    facing = std::bit_cast<f32>(rt::read32(c, d + 0x38));
    flags = rt::read8(c, d + 0x44);
    c.regs.gpr[3] = created;
  });
  // created is still 0, standing for a failed creation: the port must return 0 and not try to arm
  // anything.
  EXPECT_EQ(run(kSpawnAt, kPosition), 0u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(kind, 6u);
  EXPECT_EQ(x14, std::bit_cast<u32>(12.0f));
  EXPECT_EQ(facing, -1.0f);
  EXPECT_EQ(flags & 0x80, 0x80);
  const auto facing_call = f.calls_to(kFacingAt);
  ASSERT_EQ(facing_call.size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), facing_call[0].arg(3)), std::bit_cast<u32>(12.0f));

  f.clear_calls();
  created = kGObj;
  EXPECT_EQ(run(kSpawnAt, kPosition), kGObj);
  // State 5 with option 2 is the first-arming path, so the new bomb gets its fuse at once.
  expect_state(5, 2);
}

TEST_F(WalkingBombSmoke, ExplosionHidesTheModelStartsTheEffectAndEntersStateEleven) {
  f.set_u8(kItem + 0xDCA, 0x10);
  // The push vector is read from this fixed guest address. Its y of 7.0 is picked so that the push
  // stub can recognise it.
  f.set_f32(0x803B8600, 0.0f);
  f.set_f32(0x803B8604, 7.0f);
  f.set_f32(0x803B8608, 0.0f);
  f.set_f32(kItem + item::pos, 4.0f);
  u32 push_y = 0;
  f.stub(kPush, [&](rt::Cpu& c) { push_y = rt::read32(c, c.regs.gpr[4] + 4); });
  run(kExplode);
  EXPECT_EQ(push_y, std::bit_cast<u32>(7.0f));
  const auto hide = f.calls_to(kSetFlagsAll);
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide[0].arg(3), kRoot);
  EXPECT_EQ(hide[0].arg(4), 0x10u);
  // This is the flag that the hit reactions test before exploding, so a later hit cannot set the
  // bomb off again.
  EXPECT_EQ(w(kItem + 0xDDC), 1u);
  EXPECT_EQ(single(kItem + item::anim_rate), 1.0f);
  const auto effect = f.calls_to(kExplosionEffect);
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), effect[0].arg(3)), std::bit_cast<u32>(4.0f));
  EXPECT_EQ(effect[0].arg(4), 120u);
  EXPECT_EQ(effect[0].farg(1), 1.0);
  // The constant is a single widened to double. The double literal 0.02 has a different value and
  // would fail the exact comparison.
  EXPECT_EQ(effect[0].farg(2), f64(0.02f));
  EXPECT_EQ(effect[0].farg(3), f64(static_cast<f32>(std::numbers::pi / 3)));
  expect_state(11, 0x12);
}

}  // namespace
}  // namespace item_walking_bomb_smoke_test
}  // namespace korv::game::item_walking_bomb_smoke_test
