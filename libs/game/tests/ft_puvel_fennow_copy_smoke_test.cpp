// The copying kind's copy of the rolling charge on the port fixture: every
// registered function run once with a plausible rolling fighter, its main
// stores and calls.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_puvel_fennow_copy_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Guest addresses of functions that the move calls outside itself. The cases use them to plant
// callees before a run and to look up the recorded calls afterwards.
constexpr u32 kAtan2 = 0x80022C30, kQuake = 0x80030E44, kSurface = 0x800569EC, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kSetRate = 0x8006F190, kFramesLeft = 0x8006F238;
constexpr u32 kRotX = 0x8007592C, kRotY = 0x80075AF0, kSetDamage = 0x8007ABD0, kClearHitboxes = 0x8007AFF8;
constexpr u32 kGroundDecel = 0x8007C930, kGroundMove = 0x8007CB74, kDrift = 0x8007D268, kFall = 0x8007D494;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kRumble = 0x8007EBAC, kLedge = 0x80081298;
constexpr u32 kLedgeEnter = 0x80081370, kAirStep = 0x80081D0C, kAirRollStep = 0x8008239C, kTurnAirStep = 0x800824A0;
constexpr u32 kGroundStep = 0x80082708, kRollStep = 0x80082888, kSlowRollStep = 0x80082978, kSound = 0x80088148;
constexpr u32 kRollSound = 0x80088510, kAttackA = 0x80089824, kAttackB = 0x800892A0, kWait = 0x8008A2BC;
constexpr u32 kHelpless = 0x80096900, kHitboxOff = 0x800BFFAC, kFlash = 0x800BFFD0, kFallEnter = 0x800CC730;
constexpr u32 kSpecialLanding = 0x800D5CB0, kDirty = 0x803732E8;

// The move's own routines play both parts. kEnd, for example, is run directly in its own cases and
// planted as a callee where an animation or collision callback reaches it, so those cases need to
// check only the arguments handed over.
constexpr u32 kHitCallback = 0x80100E0C, kBookkeeping = 0x80100F60, kHitbox = 0x80100F94, kEnd = 0x801010D4;
constexpr u32 kSetUp = 0x8010131C, kSpinSound = 0x8010140C, kReverse = 0x80105978;

// A fighter in the middle of a roll, with round numbers so that expected results can be worked out
// by hand. Each case changes the few fields it is about, and many expected values below follow
// from these defaults.
struct CopiedRoll : puvel_special_test::PuvelSpecialFixture {
  CopiedRoll() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialfennow") {
    f.set_u32(kGObj + 0x28, kJoint0);
    set_field(0x2374, 1.0f);
    f.set_u32(kFighter + 0x2340, 20);
    // The roll's power. Launch speeds come from it, as in 0.5 x (30 - 0.5) = 14.75, and a wall hit
    // halves it to 15.
    f.set_u32(kFighter + 0x236C, 30);
    // -1 means that no squash is running; the set-up routine stores the same value. A running
    // squash counts up from 0.
    f.set_u32(kFighter + 0x2348, u32(-1));
    // This fill has to come first, because it covers the offsets of most of the special values set
    // below and would overwrite them. 0x2B4 lies outside its range.
    for (u32 off = 0x2B8; off <= 0x358; off += 4) attr(off, 0.5f);
    f.set_u32(kAttrs + 0x2B4, 40);
    // A hit takes this from the 20 in 0x2340, which leaves 15.
    f.set_u32(kAttrs + 0x2B8, 5);
    f.set_u32(kAttrs + 0x2F0, 4);
    f.set_u32(kAttrs + 0x31C, 8);
    // The upper limit of the charge: 99 + 2 is held at 100.
    attr(0x324, 100.0f);
    // Subtracted from the power in the air roll's speed: 0.5 x (30 - 2) = 14, before friction
    // takes off another 0.5.
    attr(0x338, 2.0f);
  }
  // For cases that pass through a state change. It shows that all four callback slots are filled
  // afterwards, two with addresses outside this move and two with the move's own hit and reversal
  // callbacks.
  void expect_move_callbacks() {
    EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
    EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
    EXPECT_EQ(word(0x21C0), kHitCallback);
    EXPECT_EQ(word(0x21F8), kReverse);
  }
};

struct Case {
  const char* name;
  u32 fn;
  // The calls the routine can make. An address is repeated where there are several places that
  // call it: the spin sound lists kRollSound three times for its three sound sites.
  std::vector<u32> callees;
  // May be null when the defaults are enough. check has no such test in run_cases, so a case
  // without one would throw when it is called.
  std::function<void(CopiedRoll&)> setup;
  std::function<void(CopiedRoll&)> check;
};

// Runs each case on a fighter of its own, so no case sees the stores or calls of another. The
// trace puts the case name into any failure message, since all cases share the same few lines of
// code.
void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A local object and not the fixture that gtest made for the test. gtest does not call SetUp
    // on it, so all preparation has to sit in the constructors.
    CopiedRoll t;
    // Comes before setup, which may then choose what the planted callees answer.
    t.plant(c.fn, c.callees);
    if (c.setup) c.setup(t);
    t.run(c.fn);
    c.check(t);
  }
}

TEST_F(CopiedRoll, HitAndReversalCallbacks) {
  run_cases({
      {"a hit in the ground roll bounces the ball up",
       kHitCallback,
       {kClearHitboxes, kChangeMotionState, kToAir, kRotY, kSound},
       [](CopiedRoll& t) {
         // 479 is the ground roll, one of the four states in which a hit bounces the ball.
         t.f.set_u32(kFighter + 0x10, 479);
         t.set_field(0xEC, 8.0f);
         t.f.set_u32(kFighter + 0x21C0, kHitCallback);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 491u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C0292u);
         EXPECT_EQ(t.word(0x2340), 15u);
         // The ground speed 8 times the 0.5 attribute, moved to the air speed field because the
         // ball leaves the floor.
         EXPECT_EQ(t.field(0x80), 4.0f);
         EXPECT_EQ(t.field(0x84), 0.5f);
         // The callback takes itself out of the slot, so the same roll does not bounce a second
         // time through it.
         EXPECT_EQ(t.word(0x21C0), 0u);
         EXPECT_EQ(t.f.calls_to(kToAir).size(), 1u);
         EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), 250070u);
       }},
      {"a hit in another state only clears the refresh counter",
       kHitCallback,
       {kClearHitboxes, kChangeMotionState, kToAir, kRotY, kSound},
       [](CopiedRoll& t) {
         // 481 lies just outside the rolling states, so the refresh counter is cleared and nothing
         // else may start.
         t.f.set_u32(kFighter + 0x10, 481);
         t.f.set_u32(kFighter + 0x234C, 3);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x234C), 0u);
         EXPECT_TRUE(t.state_changes().empty());
       }},
      {"the reversal negates the roll",
       kReverse,
       {kRotY},
       [](CopiedRoll& t) {
         t.set_field(0x80, 3.0f);
         t.set_field(0x2378, -1.5f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.field(0x80), -3.0f);
         // The direction turns with the speed and the previous angle. If one of them kept its
         // sign, the spin would no longer match the movement.
         EXPECT_EQ(t.field(0x2374), -1.0f);
         EXPECT_EQ(t.field(0x2378), 1.5f);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
       }},
      {"the bookkeeping callback makes both calls",
       kBookkeeping,
       {kAttackA, kAttackB},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.order(), (std::vector<u32>{kAttackA, kAttackB}));
       }},
  });
}

TEST_F(CopiedRoll, MoveRoutines) {
  run_cases({
      {"the hitbox takes its damage from the speed",
       kHitbox,
       {kHitboxOff, kSetDamage},
       [](CopiedRoll& t) {
         // (7.5 + 1) x 2 = 17: the sign of the speed is dropped, and the base is added before the
         // multiplication.
         t.set_field(0xEC, -7.5f);
         t.attr(0x300, 1.0f);
         t.attr(0x304, 2.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x914), 1u);
         EXPECT_EQ(t.f.calls_to(kSetDamage).at(0).arg(4), 17u);
       }},
      {"too slow turns the hitbox off",
       kHitbox,
       {kHitboxOff, kSetDamage},
       [](CopiedRoll& t) { t.f.set_u32(kFighter + 0x914, 1); },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x914), 0u);
         EXPECT_EQ(t.f.calls_to(kHitboxOff).size(), 1u);
         EXPECT_TRUE(t.f.calls_to(kSetDamage).empty());
       }},
      {"the end in the air",
       kEnd,
       {kClearHitboxes, kChangeMotionState, kChangeMotionState, kRotY, kRotY, kDirty},
       [](CopiedRoll& t) {
         // r4 selects the air form of the end and r5 carries the flags for the state change. The
         // ground form below passes 0 in r4 and ends in state 482 instead of 489.
         t.f.cpu().regs.gpr[4] = 1;
         t.f.cpu().regs.gpr[5] = 0x40012;
         t.set_field(0x80, 4.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 489u);
         // 4 x 0.5: the end keeps half of the speed. The ground case does the same with the field
         // at 0xEC.
         EXPECT_EQ(t.field(0x80), 2.0f);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 2u);
         t.expect_move_callbacks();
       }},
      {"the end on the ground",
       kEnd,
       {kClearHitboxes, kChangeMotionState, kChangeMotionState, kRotY, kRotY, kDirty},
       [](CopiedRoll& t) {
         t.f.cpu().regs.gpr[4] = 0;
         t.set_field(0x2374, -1.0f);
         t.set_field(0xEC, 4.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 482u);
         // The fighter ends up facing the way the ball was rolling, taken from 0x2374.
         EXPECT_EQ(t.field(0x2C), -1.0f);
         EXPECT_EQ(t.field(0xEC), 2.0f);
       }},
      {"the set-up",
       kSetUp,
       {},
       [](CopiedRoll& t) {
         // The joint's scale is saved at 0x22B8 so that the squash can be undone later.
         t.f.set_f32(kJoint0 + 0x2C, 1.25f);
         t.attr(0x320, 3.9f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.field(0x22B8), 1.25f);
         EXPECT_EQ(t.word(0x2340), 40u);
         EXPECT_EQ(t.word(0x2344), u32(-1));
         EXPECT_EQ(t.word(0x2348), u32(-1));
         // 3.9 is cut to 3, not rounded.
         EXPECT_EQ(t.word(0x236C), 3u);
         EXPECT_EQ(t.word(0x21C0), kHitCallback);
         EXPECT_EQ(t.word(0x21F8), kReverse);
       }},
      {"the spin sound on the first frame",
       kSpinSound,
       {kRollSound, kRollSound, kRollSound},
       [](CopiedRoll& t) { t.set_field(0x2354, -0.5f); },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.f.calls_to(kRollSound).at(0).arg(4), 250064u);
         // The previous angle is replaced by the wrapped one, so the next frame compares two
         // angles in the same range.
         EXPECT_EQ(t.field(0x2378), t.field(0x2354));
         EXPECT_GT(t.field(0x2354), 5.0f);
       }},
      {"the ground entry",
       0x80101560,
       {kChangeMotionState, kFirstFrame, kSetUp},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 475u);
         // The set-up is planted here, so the entry is checked for calling it once and not for the
         // fields it fills.
         EXPECT_EQ(t.f.calls_to(kSetUp).size(), 1u);
         EXPECT_EQ(t.field(0x235C), 0.5f);
       }},
      {"the air entry",
       0x80101618,
       {kChangeMotionState, kFirstFrame, kSetUp},
       [](CopiedRoll& t) { t.set_field(0x2C, -1.0f); },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 484u);
         EXPECT_EQ(t.field(0x78), 0.5f);
       }},
  });
}

TEST_F(CopiedRoll, AnimationCallbacks) {
  // Shared by the ground roll and the air roll, whose animation callbacks make the same calls.
  const std::vector<u32> spin_anim = {kSpinSound, kDirty, kDirty, kHitbox, kRotX, kEnd, kRotY, kDirty};
  run_cases({
      {"start ends into the charge",
       0x801016CC,
       {kFramesLeft, kChangeMotionState, kSetRate, kRotY},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 477u);
         EXPECT_EQ(t.f.calls_to(kSetRate).size(), 1u);
         t.expect_move_callbacks();
       }},
      {"air start ends into the air charge",
       0x80102470,
       {kFramesLeft, kChangeMotionState, kSetRate, kRotY},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 485u); }},
      {"the charge reaches the maximum",
       0x801017B0,
       {kSpinSound, kFlash, kChangeMotionState, kRotX, kRotY},
       [](CopiedRoll& t) {
         // 99 + 2 passes the limit, so the power is held at 100, the full mark at 0x2370 is set,
         // and the state moves on to 478.
         t.f.set_u32(kFighter + 0x236C, 99);
         t.attr(0x328, 2.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x236C), 100u);
         EXPECT_EQ(t.word(0x2370), 1u);
         EXPECT_EQ(t.state_changes().at(0).state, 478u);
         EXPECT_EQ(t.f.calls_to(kFlash).at(0).arg(4), 5u);
       }},
      {"the air charge grows",
       0x8010254C,
       {kSpinSound, kFlash, kChangeMotionState, kRotX, kRotY},
       [](CopiedRoll& t) { t.attr(0x328, 2.0f); },
       [](CopiedRoll& t) {
         // 30 + 2 stays under the limit, so there is no state change.
         EXPECT_EQ(t.word(0x236C), 32u);
         EXPECT_TRUE(t.state_changes().empty());
         EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
       }},
      {"the full charge holds the maximum",
       0x80101960,
       {kSpinSound, kRotX, kRotY},
       [](CopiedRoll& t) {
         t.f.set_u32(kFighter + 0x236C, 100);
         t.attr(0x328, 2.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x236C), 100u);
         EXPECT_EQ(t.word(0x2370), 1u);
       }},
      {"the air full charge holds the maximum",
       0x801026FC,
       {kSpinSound, kRotX, kRotY},
       [](CopiedRoll& t) { t.f.set_u32(kFighter + 0x236C, 200); },
       [](CopiedRoll& t) { EXPECT_EQ(t.word(0x236C), 100u); }},
      {"the ground roll spins and squashes", 0x80101AD0, spin_anim,
       [](CopiedRoll& t) { t.f.set_u32(kFighter + 0x2348, 0); },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.word(0x2340), 19u);
         // The squash was started at 0 by the setup. From the default -1 there would be no squash
         // to advance.
         EXPECT_EQ(t.word(0x2348), 1u);
         EXPECT_EQ(t.f.calls_to(kHitbox).size(), 1u);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
       }},
      {"the ground turn counts and spawns its effect",
       0x80101EA0,
       {kSpinSound, kDirty, kDirty, kRotX, kEnd, kAtan2, kEffect, kRotY},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1023u);
         EXPECT_EQ(t.word(0x2364), 1u);
         EXPECT_EQ(t.word(0x2340), 19u);
       }},
      {"the ground end stands up",
       0x80102198,
       {kDirty, kDirty, kFramesLeft, kDirty, kRotY, kWait},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kWait).size(), 1u); }},
      {"the air roll ends once its time is out and the ball turns over", 0x8010286C, spin_anim,
       [](CopiedRoll& t) {
         t.f.set_u32(kFighter + 0x2340, 1);
         // Just below half a turn, so the large spin factor carries the ball past it in this
         // frame. Running out of time is not enough by itself; the roll ends when the ball also
         // turns over.
         t.set_field(0x2354, 3.1f);
         t.attr(0x318, 10.0f);
         t.attr(0x33C, 1.0f);
       },
       [](CopiedRoll& t) {
         ASSERT_EQ(t.f.calls_to(kEnd).size(), 1u);
         // Asks for the air form of the end.
         EXPECT_EQ(t.f.calls_to(kEnd)[0].arg(4), 1u);
         EXPECT_EQ(t.word(0x2340), 0u);
       }},
      {"the air turn runs out",
       0x80102DD0,
       {kSpinSound, kDirty, kDirty, kRotX, kEnd, kRotY},
       [](CopiedRoll& t) { t.f.set_u32(kFighter + 0x2340, 1); },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 0u);
         EXPECT_EQ(t.field(0x2374), -1.0f);
       }},
      {"the air end falls helpless",
       0x80103088,
       {kDirty, kDirty, kFramesLeft, kDirty, kRotY, kFallEnter, kHelpless},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kHelpless).at(0).farg(2), 0.5); }},
      {"the hit bounce spins backwards",
       0x80103374,
       {kDirty, kDirty, kRotX, kRotY},
       [](CopiedRoll& t) { t.set_field(0x2354, 1.0f); },
       [](CopiedRoll& t) {
         // With the direction at 1 the rolling spin would raise the angle, so a smaller value
         // means that the ball spins against its roll.
         EXPECT_LT(t.field(0x2354), 1.0f);
         EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
       }},
  });
}

TEST_F(CopiedRoll, InputCallbacks) {
  run_cases({
      {"letting go launches the ground roll",
       0x801035CC,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 479u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x00041092u);
         EXPECT_EQ(t.field(0xEC), 14.75f);  // 0.5 x (30 - 0.5)
       }},
      {"holding keeps the full charge",
       0x80103734,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       [](CopiedRoll& t) { t.f.set_u32(kFighter + 0x65C, 0x200); },
       [](CopiedRoll& t) { EXPECT_TRUE(t.state_changes().empty()); }},
      {"letting go launches the air roll",
       0x80103A30,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 487u);
         EXPECT_EQ(t.field(0x80), 14.75f);
       }},
      {"letting go in the air full charge",
       0x80103B98,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 487u); }},
      {"the stick against the roll turns it",
       0x8010389C,
       {kClearHitboxes, kChangeMotionState, kRotX, kSound},
       [](CopiedRoll& t) {
         // The stick points against the default direction of 1 and lies beyond the 0.5 threshold.
         t.set_field(0x620, -0.9f);
         t.set_field(0xEC, 10.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 480u);
         // The new direction is only noted here while 0x2374 keeps the old one. The turn's physics
         // callback completes the change once the speed has reversed, and it needs the starting
         // speed saved at 0x2350.
         EXPECT_EQ(t.field(0x2360), -1.0f);
         EXPECT_EQ(t.field(0x2374), 1.0f);
         EXPECT_EQ(t.field(0x2350), 10.0f);
         EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), 250073u);
       }},
  });
  // These callbacks do nothing. No callees are planted, and a run must leave the fighter without a
  // single store.
  for (const u32 fn :
       {0x801035C8u, 0x80103A24u, 0x80103A28u, 0x80103A2Cu, 0x80103D00u, 0x80103D04u, 0x80103D08u, 0x80103D0Cu}) {
    CopiedRoll t;
    t.run(fn);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(CopiedRoll, PhysicsCallbacks) {
  // The three ground physics callbacks of the start and the charge share one result, so a loop
  // covers them.
  for (const u32 fn : {0x80103D10u, 0x80103D40u, 0x80103D70u}) {
    CopiedRoll t;
    t.set_field(0xEC, 3.0f);
    t.run(fn);
    EXPECT_EQ(t.field(0xEC), 0.0f);
    EXPECT_EQ(t.field(0x80), 0.0001f);
  }
  // These four add nothing to the common fall routine but the call itself, so the fighter in r3 is
  // the thing to check.
  for (const u32 fn : {0x801042E8u, 0x80104318u, 0x80104348u, 0x80104610u}) {
    CopiedRoll t;
    t.plant(fn, {kFall});
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFall).at(0).arg(3), kFighter);
  }
  run_cases({
      {"the ground roll's speed and decay",
       0x80103DA0,
       {kGroundMove, kEnd},
       nullptr,
       [](CopiedRoll& t) {
         // The power alone would give a speed far above this. Both limits are 0.5 from the default
         // fill, so the result is exact.
         EXPECT_EQ(t.field(0xEC), 0.5f);  // held at the limits
         EXPECT_EQ(t.word(0x236C), 29u);
         EXPECT_EQ(t.f.calls_to(kGroundMove).size(), 1u);
       }},
      {"the turn resumes the roll once reversed",
       0x80103FA8,
       {kSurface, kChangeMotionState, kGroundMove, kRotY, kRotX},
       [](CopiedRoll& t) {
         // The turn began at 1.0 and the speed is now -2.0. The opposite signs show that the ball
         // has reversed, so the roll resumes in state 479.
         t.set_field(0x2350, 1.0f);
         t.set_field(0xEC, -2.0f);
         t.set_field(0x2360, -1.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 479u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x02040010u);
         EXPECT_EQ(t.word(0x21EC), kBookkeeping);
         // The facing comes from the direction noted at 0x2360 when the turn began.
         EXPECT_EQ(t.field(0x2C), -1.0f);
       }},
      {"the ground end decelerates",
       0x801042AC,
       {kGroundDecel, kGroundMove},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kGroundDecel).size(), 1u); }},
      {"the air roll's speed, friction and decay",
       0x80104378,
       {kFall, kEnd},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.field(0x80), 13.5f);  // 0.5 x (30 - 2) - 0.5
         // A copy of the air speed is kept, because the landing takes its ground speed from
         // 0x2358.
         EXPECT_EQ(t.field(0x2358), 13.5f);
         EXPECT_EQ(t.word(0x236C), 29u);
       }},
      {"the air turn decelerates and falls",
       0x801044F8,
       {kFall, kRotY, kRotX},
       [](CopiedRoll& t) { t.set_field(0x80, 3.0f); },
       [](CopiedRoll& t) { EXPECT_EQ(t.field(0x80), 2.5f); }},
      {"the hit bounce drifts when falling fast",
       0x80104640,
       {kDrift, kFall},
       [](CopiedRoll& t) { t.set_field(0x84, -0.5f); },
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kDrift).size(), 1u); }},
  });
}

TEST_F(CopiedRoll, CollisionCallbacks) {
  // The calls of a single wall hit. Each roll has this block twice, once for either side, so the
  // loops below append it two times.
  const std::vector<u32> wall = {kAtan2, kEffect, kQuake, kRumble, kSound};
  std::vector<u32> roll_coll = {kRollStep};
  for (int i = 0; i < 2; ++i) roll_coll.insert(roll_coll.end(), wall.begin(), wall.end());
  roll_coll.insert(roll_coll.end(), {kRotY, kRotY, kToAir, kChangeMotionState, kRotX});
  std::vector<u32> air_roll_coll = {kAirRollStep};
  for (int i = 0; i < 2; ++i) air_roll_coll.insert(air_roll_coll.end(), wall.begin(), wall.end());
  // Besides the walls, the air roll has the floor bounce, the landing and the ledge grab, each
  // with calls of its own.
  air_roll_coll.insert(air_roll_coll.end(), {kAtan2, kEffect, kToGround, kChangeMotionState, kRotX, kRotX, kRotY, kRotY,
                                             kRotY, kLedge, kLedgeEnter, kDirty});
  run_cases({
      {"the ground start goes into the air",
       0x801046A4,
       {kGroundStep, kToAir, kChangeMotionState},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 483u);
         t.expect_move_callbacks();
       }},
      {"the air start lands",
       0x80104E58,
       {kAirStep, kToGround, kChangeMotionState},
       [](CopiedRoll& t) { t.answer(kAirStep, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 475u); }},
      {"the charge goes into the air",
       0x8010475C,
       {kGroundStep, kToAir, kChangeMotionState, kRotX, kRotY},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 485u); }},
      {"the full charge goes into the air",
       0x80104864,
       {kGroundStep, kToAir, kChangeMotionState, kRotX, kRotY},
       nullptr,
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 486u); }},
      {"the air charge lands",
       0x80104F10,
       {kAirStep, kToGround, kChangeMotionState, kRotX, kRotY},
       [](CopiedRoll& t) { t.answer(kAirStep, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 477u); }},
      {"the air full charge lands",
       0x80105018,
       {kAirStep, kToGround, kChangeMotionState, kRotX, kRotY},
       [](CopiedRoll& t) { t.answer(kAirStep, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.state_changes().at(0).state, 478u); }},
      {"the ground roll bounces off a wall and leaves the floor", 0x8010496C, roll_coll,
       [](CopiedRoll& t) {
         // A wall on the side the ball is rolling towards, as the direction is 1 by default.
         t.f.set_u32(kFighter + 0x824, 0x01);
         t.set_field(0xEC, 4.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1030u);
         EXPECT_EQ(t.word(0x236C), 15u);
         // 4 is reversed and halved by the 0.5 attribute, just as the power drops from 30 to 15.
         EXPECT_EQ(t.field(0xEC), -2.0f);
         EXPECT_EQ(t.field(0x2374), -1.0f);
         // The same call also leaves the floor, since the step was given no answer. The bounce and
         // the change to the air roll therefore both have to happen in one pass.
         EXPECT_EQ(t.state_changes().at(0).state, 487u);
       }},
      {"the turn leaves the floor",
       0x80104D14,
       {kRollStep, kSlowRollStep, kToAir, kChangeMotionState},
       nullptr,
       [](CopiedRoll& t) {
         EXPECT_EQ(t.f.calls_to(kSlowRollStep).size(), 1u);
         EXPECT_EQ(t.state_changes().at(0).state, 488u);
       }},
      {"the ground end leaves the floor",
       0x80104DF8,
       {kGroundStep, kToAir, kEnd},
       nullptr,
       [](CopiedRoll& t) {
         // A ground end that loses the floor starts the air form of the end, with its own flags in
         // r5. The air end that lands does the opposite and passes 0.
         EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 1u);
         EXPECT_EQ(t.f.calls_to(kEnd)[0].arg(5), 0x0C4C5092u);
       }},
      {"the air roll lands slowly", 0x80105120, air_roll_coll,
       [](CopiedRoll& t) {
         t.answer(kAirRollStep, 1);
         // 0.5 x 0.5 = 0.25 is under the landing limit of 0.5, so the ball settles instead of
         // bouncing.
         t.set_field(0x84, -0.5f);
         t.set_field(0x2358, 3.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 479u);
         // The kept air speed of 3 becomes the ground speed.
         EXPECT_EQ(t.field(0xEC), 3.0f);
         // Landing starts a new squash from its first step.
         EXPECT_EQ(t.word(0x2348), 0u);
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1023u);
       }},
      {"the air roll catches a ledge", 0x80105120, air_roll_coll, [](CopiedRoll& t) { t.answer(kLedge, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kLedgeEnter).size(), 1u); }},
      {"the air turn lands into the ground turn",
       0x801056FC,
       {kTurnAirStep, kToGround, kChangeMotionState},
       [](CopiedRoll& t) {
         t.answer(kTurnAirStep, 1);
         // The air turn carries its horizontal speed straight over to the ground field and goes on
         // as the ground turn, state 480.
         t.set_field(0x80, 2.0f);
       },
       [](CopiedRoll& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 480u);
         EXPECT_EQ(t.field(0xEC), 2.0f);
       }},
      {"the air end lands",
       0x801057BC,
       {kAirStep, kToGround, kEnd},
       [](CopiedRoll& t) { t.answer(kAirStep, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 0u); }},
      {"the hit bounce lands into the special landing",
       0x8010581C,
       {kTurnAirStep, kDirty, kRotY, kToGround, kWait, kSpecialLanding},
       [](CopiedRoll& t) { t.answer(kTurnAirStep, 1); },
       [](CopiedRoll& t) { EXPECT_EQ(t.f.calls_to(kSpecialLanding).at(0).farg(1), 0.5); }},
  });
}

}  // namespace
}  // namespace korv::game::ft_puvel_fennow_copy_smoke
