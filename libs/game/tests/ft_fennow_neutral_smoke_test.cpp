// Fennow's rolling neutral special on the port fixture: every registered
// function run once with a plausible rolling fighter, its main stores and
// calls, and the model restore hook.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_fennow_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Guest addresses of routines outside the move. Cases list them as callees and later look up the
// recorded calls by the same address, so a wrong digit here would make a lookup miss its call.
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

// Addresses inside the move itself. They serve in three ways: as the function under test, as a
// listed callee of another case, and as the value expected in a fighter callback slot.
constexpr u32 kHitCallback = 0x8013D764, kBookkeeping = 0x8013D8B0, kHitbox = 0x8013D8E4, kEnd = 0x8013DA24;
constexpr u32 kRestore = 0x8013D658, kSetUp = 0x8013DC64, kSpinSound = 0x8013DD54, kReverse = 0x8014222C;

// Base state shared by all tests: a fighter with 20 ticks on its timer at 0x2340, a charge of 30
// at 0x236C and roll direction +1 at 0x2374. Expected numbers further down are worked out from
// these values, so changing one here breaks checks in several tests. It is also built as a local
// object, where gtest does not call SetUp or TearDown, so the preparation has to sit in the
// constructor.
struct RollingCharge : puvel_special_test::PuvelSpecialFixture {
  RollingCharge() : PuvelSpecialFixture("vantor/ft/kinds/ftFennow/ftfennowspecialn") {
    f.set_u32(kGObj + 0x28, kJoint0);
    set_field(0x2374, 1.0f);
    f.set_u32(kFighter + 0x2340, 20);
    f.set_u32(kFighter + 0x236C, 30);
    // -1 leaves the counter at 0x2348 idle. The ground roll case sets it to 0 to see it step to 1,
    // and the slow landing case expects 0 again.
    f.set_u32(kFighter + 0x2348, u32(-1));
    // Fills 41 attribute words with 0.5, so a routine that reads an attribute no case sets still
    // gets a plausible float. Many expected halves, such as a speed of 4 becoming 2, come from
    // this filler.
    for (u32 off = 0x38; off <= 0xD8; off += 4) attr(off, 0.5f);
    f.set_u32(kAttrs + 0x34, 40);
    // These writes must follow the loop, since their offsets lie inside the filled range. Offsets
    // 0x38, 0x70 and 0x9C are written as integers; left as 0.5f, their bits would read as the huge
    // integer 0x3F000000.
    f.set_u32(kAttrs + 0x38, 5);
    f.set_u32(kAttrs + 0x70, 4);
    f.set_u32(kAttrs + 0x9C, 8);
    // The charge ceiling: the charge cases go past 100 and expect exactly 100.
    attr(0xA4, 100.0f);
    attr(0xB8, 2.0f);
  }
  // Checks the four callback words that the move has to leave in the fighter. The restore hook
  // sits in two slots, 0x21E4 and 0x21DC, so both are compared with the same address.
  void expect_move_callbacks() {
    EXPECT_EQ(word(0x21E4), kRestore);
    EXPECT_EQ(word(0x21DC), kRestore);
    EXPECT_EQ(word(0x21C0), kHitCallback);
    EXPECT_EQ(word(0x21F8), kReverse);
  }
};

// One run of one routine. The callees list is passed to the fixture with the entry address and may
// name the same routine more than once. A null setup means that the constructor's state is enough,
// but check is called without a test and must be given.
struct Case {
  const char* name;
  u32 fn;
  std::vector<u32> callees;
  std::function<void(RollingCharge&)> setup;
  std::function<void(RollingCharge&)> check;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps stores, recorded calls and planted answers from leaking
    // into the next one. The fixture that TEST_F itself creates is not the one the cases use.
    RollingCharge t;
    // Order matters: the callees are planted first, then setup adjusts fields, registers and
    // answers, and only then does the routine run. The check reads the same object afterwards.
    t.plant(c.fn, c.callees);
    if (c.setup) c.setup(t);
    t.run(c.fn);
    c.check(t);
  }
}

TEST_F(RollingCharge, HitAndReversalCallbacks) {
  run_cases({
      {"a hit in the ground roll bounces the ball up",
       kHitCallback,
       {kClearHitboxes, kChangeMotionState, kToAir, kRotY, kSound},
       [](RollingCharge& t) {
         // The word at 0x10 is the current motion state. 350 is the ground roll, the state in
         // which a hit causes the bounce; the next case uses 352 to take the other path.
         t.f.set_u32(kFighter + 0x10, 350);
         t.set_field(0xEC, 8.0f);
         // Stored beforehand so that the zero expected below proves the callback unhooks itself
         // and does not just reflect an empty slot.
         t.f.set_u32(kFighter + 0x21C0, kHitCallback);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 362u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C0292u);
         // The hit costs time: 20 ticks less the 5 stored at attribute 0x38 leaves 15.
         EXPECT_EQ(t.word(0x2340), 15u);
         // The ground speed of 8 at 0xEC is carried over to the air speed at 0x80 at half size, 8
         // x 0.5 = 4.
         EXPECT_EQ(t.field(0x80), 4.0f);
         EXPECT_EQ(t.field(0x84), 0.5f);
         EXPECT_EQ(t.word(0x21C0), 0u);
         EXPECT_EQ(t.f.calls_to(kToAir).size(), 1u);
         // arg() takes a register number, not a position: 3 is the first integer argument and 4
         // the second. farg() likewise counts float registers from 1.
         EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), 250070u);
       }},
      {"a hit in another state only clears the refresh counter",
       kHitCallback,
       {kClearHitboxes, kChangeMotionState, kToAir, kRotY, kSound},
       [](RollingCharge& t) {
         t.f.set_u32(kFighter + 0x10, 352);
         // Any nonzero value would do; it only has to differ from the 0 expected after the call.
         // The same callees are listed as in the bounce case, so an unwanted state change would be
         // recorded.
         t.f.set_u32(kFighter + 0x234C, 3);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x234C), 0u);
         EXPECT_TRUE(t.state_changes().empty());
       }},
      {"the reversal negates the roll",
       kReverse,
       {kRotY},
       [](RollingCharge& t) {
         t.set_field(0x80, 3.0f);
         // Air speed, roll direction and this value must all change sign together. The direction
         // starts at the constructor's +1, which is why -1 is expected without being set here.
         t.set_field(0x2378, -1.5f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.field(0x80), -3.0f);
         EXPECT_EQ(t.field(0x2374), -1.0f);
         EXPECT_EQ(t.field(0x2378), 1.5f);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
       }},
      {"the model restore takes the saved scale and a pending facing",
       kRestore,
       {kRotY, kDirty},
       [](RollingCharge& t) {
         // The saved scale that the set-up routine takes from the joint. The restore hook writes
         // it back to offset 0x2C of the joint, which is a different place from the fighter's own
         // 0x2C, the facing.
         t.f.set_f32(kFighter + 0x2230, 1.5f);
         t.set_field(0x2C, -1.0f);
         // A nonzero value at 0x2360 is a facing waiting to be applied. The hook copies it to 0x2C
         // and then zeroes it, so it takes effect once.
         t.set_field(0x2360, 1.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.single(kJoint0 + 0x2C), 1.5f);
         // Float registers hold doubles, so the expected value is the single-precision constant
         // widened with f64(). The double nearest to pi/2 would not compare equal.
         EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), f64(-1.5707963705062866f));
         EXPECT_EQ(t.field(0x2C), 1.0f);
         EXPECT_EQ(t.field(0x2360), 0.0f);
       }},
      {"the bookkeeping callback makes both calls",
       kBookkeeping,
       {kAttackA, kAttackB},
       nullptr,
       [](RollingCharge& t) {
         // The order of the two calls is part of the contract here, not only their number.
         EXPECT_EQ(t.order(), (std::vector<u32>{kAttackA, kAttackB}));
       }},
  });
}

TEST_F(RollingCharge, MoveRoutines) {
  run_cases({
      {"the hitbox takes its damage from the speed",
       kHitbox,
       {kHitboxOff, kSetDamage},
       [](RollingCharge& t) {
         // The speed is negative on purpose: rolling left must still give a positive damage of 17.
         t.set_field(0xEC, -7.5f);
         t.attr(0x80, 1.0f);
         t.attr(0x84, 2.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x914), 1u);
         EXPECT_EQ(t.f.calls_to(kSetDamage).at(0).arg(4), 17u);
       }},
      {"too slow turns the hitbox off",
       kHitbox,
       {kHitboxOff, kSetDamage},
       [](RollingCharge& t) { t.f.set_u32(kFighter + 0x914, 1); },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x914), 0u);
         EXPECT_EQ(t.f.calls_to(kHitboxOff).size(), 1u);
         EXPECT_TRUE(t.f.calls_to(kSetDamage).empty());
       }},
      {"the end in the air",
       kEnd,
       {kClearHitboxes, kChangeMotionState, kChangeMotionState, kRotY, kRotY, kDirty},
       [](RollingCharge& t) {
         // The end routine gets its arguments in registers: r4 chooses air (1) or ground (0), and
         // r5 carries the state change flags. Callers of this routine are checked on the same
         // registers in later cases.
         t.f.cpu().regs.gpr[4] = 1;
         t.f.cpu().regs.gpr[5] = 0x40012;
         t.set_field(0x80, 4.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 360u);
         // In the air the horizontal speed at 0x80 is halved, 4 to 2. The ground case below does
         // the same with 0xEC.
         EXPECT_EQ(t.field(0x80), 2.0f);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 2u);
         t.expect_move_callbacks();
       }},
      {"the end on the ground",
       kEnd,
       {kClearHitboxes, kChangeMotionState, kChangeMotionState, kRotY, kRotY, kDirty},
       [](RollingCharge& t) {
         t.f.cpu().regs.gpr[4] = 0;
         t.set_field(0x2374, -1.0f);
         t.set_field(0xEC, 4.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 353u);
         // The ending fighter faces the way it rolled: the direction of -1 at 0x2374 ends up in
         // the facing.
         EXPECT_EQ(t.field(0x2C), -1.0f);
         EXPECT_EQ(t.field(0xEC), 2.0f);
       }},
      {"the set-up",
       kSetUp,
       {},
       [](RollingCharge& t) {
         t.f.set_f32(kJoint0 + 0x2C, 1.25f);
         // 3.9 shows that the starting charge is truncated, not rounded: 3 is expected at 0x236C.
         t.attr(0xA0, 3.9f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.field(0x2230), 1.25f);
         // The timer is loaded from attribute 0x34, replacing the constructor's 20 with 40.
         EXPECT_EQ(t.word(0x2340), 40u);
         EXPECT_EQ(t.word(0x2344), u32(-1));
         EXPECT_EQ(t.word(0x2348), u32(-1));
         EXPECT_EQ(t.word(0x236C), 3u);
         EXPECT_EQ(t.word(0x21C0), kHitCallback);
         EXPECT_EQ(t.word(0x21F8), kReverse);
       }},
      {"the spin sound on the first frame",
       kSpinSound,
       {kRollSound, kRollSound, kRollSound},
       [](RollingCharge& t) { t.set_field(0x2354, -0.5f); },
       [](RollingCharge& t) {
         EXPECT_EQ(t.f.calls_to(kRollSound).at(0).arg(4), 250064u);
         EXPECT_EQ(t.field(0x2378), t.field(0x2354));
         // The angle starts at -0.5 and must come back above 5, which fits a wrap by one full
         // turn: -0.5 + 6.28 is about 5.78.
         EXPECT_GT(t.field(0x2354), 5.0f);
       }},
      {"the ground entry",
       0x8013DEA8,
       {kChangeMotionState, kFirstFrame, kSetUp},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 346u);
         // The set-up routine is a listed callee here, so the entry is judged by the recorded
         // call. What it stores is covered by its own case above.
         EXPECT_EQ(t.f.calls_to(kSetUp).size(), 1u);
         EXPECT_EQ(t.field(0x235C), 0.5f);
       }},
      {"the air entry",
       0x8013DF60,
       {kChangeMotionState, kFirstFrame, kSetUp},
       [](RollingCharge& t) { t.set_field(0x2C, -1.0f); },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 355u);
         EXPECT_EQ(t.field(0x78), 0.5f);
       }},
  });
}

TEST_F(RollingCharge, AnimationCallbacks) {
  // Shared by the ground roll and the air roll, which list the same callees. A call added to just
  // one of them needs its own list.
  const std::vector<u32> spin_anim = {kSpinSound, kDirty, kDirty, kHitbox, kRotX, kEnd, kRotY, kDirty};
  run_cases({
      {"start ends into the charge",
       0x8013E014,
       {kFramesLeft, kChangeMotionState, kSetRate, kRotY},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 348u);
         EXPECT_EQ(t.f.calls_to(kSetRate).size(), 1u);
         t.expect_move_callbacks();
       }},
      {"air start ends into the air charge",
       0x8013EDB0,
       {kFramesLeft, kChangeMotionState, kSetRate, kRotY},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 356u); }},
      {"the charge reaches the maximum",
       0x8013E0F0,
       {kSpinSound, kFlash, kChangeMotionState, kRotX, kRotY},
       [](RollingCharge& t) {
         // One step below the ceiling: 99 + 2 passes 100, so the charge is clamped to 100, the
         // full flag at 0x2370 is set and the state moves on to 349.
         t.f.set_u32(kFighter + 0x236C, 99);
         t.attr(0xA8, 2.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x236C), 100u);
         EXPECT_EQ(t.word(0x2370), 1u);
         EXPECT_EQ(t.state_changes().at(0).state, 349u);
         EXPECT_EQ(t.f.calls_to(kFlash).at(0).arg(4), 5u);
       }},
      {"the air charge grows",
       0x8013EE84,
       {kSpinSound, kFlash, kChangeMotionState, kRotX, kRotY},
       [](RollingCharge& t) { t.attr(0xA8, 2.0f); },
       [](RollingCharge& t) {
         // 30 + 2 = 32 stays below the ceiling of 100, so the charge grows without a state change.
         EXPECT_EQ(t.word(0x236C), 32u);
         EXPECT_TRUE(t.state_changes().empty());
         EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
       }},
      {"the full charge holds the maximum",
       0x8013E2A0,
       {kSpinSound, kRotX, kRotY},
       [](RollingCharge& t) {
         t.f.set_u32(kFighter + 0x236C, 100);
         t.attr(0xA8, 2.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x236C), 100u);
         EXPECT_EQ(t.word(0x2370), 1u);
       }},
      {"the air full charge holds the maximum",
       0x8013F034,
       {kSpinSound, kRotX, kRotY},
       [](RollingCharge& t) { t.f.set_u32(kFighter + 0x236C, 200); },
       [](RollingCharge& t) { EXPECT_EQ(t.word(0x236C), 100u); }},
      {"the ground roll spins and squashes", 0x8013E410, spin_anim,
       [](RollingCharge& t) { t.f.set_u32(kFighter + 0x2348, 0); },
       [](RollingCharge& t) {
         EXPECT_EQ(t.word(0x2340), 19u);
         EXPECT_EQ(t.word(0x2348), 1u);
         EXPECT_EQ(t.f.calls_to(kHitbox).size(), 1u);
         EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
       }},
      {"the ground turn counts and spawns its effect",
       0x8013E7E0,
       {kSpinSound, kDirty, kDirty, kRotX, kEnd, kAtan2, kEffect, kRotY},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1023u);
         EXPECT_EQ(t.word(0x2364), 1u);
         EXPECT_EQ(t.word(0x2340), 19u);
       }},
      {"the ground end stands up",
       0x8013EAD8,
       {kDirty, kDirty, kFramesLeft, kDirty, kRotY, kWait},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kWait).size(), 1u); }},
      {"the air roll ends once its time is out and the ball turns over", 0x8013F1A4, spin_anim,
       [](RollingCharge& t) {
         // The last tick. The roll ends only when the timer has run out and the ball turns over,
         // so the angle starts at 3.1, just short of half a turn (3.1416).
         t.f.set_u32(kFighter + 0x2340, 1);
         t.set_field(0x2354, 3.1f);
         t.attr(0x98, 10.0f);
         t.attr(0xBC, 1.0f);
       },
       [](RollingCharge& t) {
         // ASSERT leaves this check at once if the call is missing, so the index on the next line
         // never reads an empty list. It returns from the lambda only, and the following cases
         // still run.
         ASSERT_EQ(t.f.calls_to(kEnd).size(), 1u);
         EXPECT_EQ(t.f.calls_to(kEnd)[0].arg(4), 1u);
         EXPECT_EQ(t.word(0x2340), 0u);
       }},
      {"the air turn runs out",
       0x8013F708,
       {kSpinSound, kDirty, kDirty, kRotX, kEnd, kRotY},
       [](RollingCharge& t) { t.f.set_u32(kFighter + 0x2340, 1); },
       [](RollingCharge& t) {
         EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 0u);
         EXPECT_EQ(t.field(0x2374), -1.0f);
       }},
      {"the air end falls helpless",
       0x8013F9C0,
       {kDirty, kDirty, kFramesLeft, kDirty, kRotY, kFallEnter, kHelpless},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kHelpless).at(0).farg(2), 0.5); }},
      {"the hit bounce spins backwards",
       0x8013FCAC,
       {kDirty, kDirty, kRotX, kRotY},
       [](RollingCharge& t) { t.set_field(0x2354, 1.0f); },
       [](RollingCharge& t) {
         EXPECT_LT(t.field(0x2354), 1.0f);
         EXPECT_EQ(t.f.calls_to(kRotX).size(), 1u);
       }},
  });
}

TEST_F(RollingCharge, InputCallbacks) {
  run_cases({
      {"letting go launches the ground roll",
       0x8013FF04,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 350u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x00041092u);
         EXPECT_EQ(t.field(0xEC), 14.75f);  // 0.5 x (30 - 0.5)
       }},
      {"holding keeps the full charge",
       0x80140064,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       [](RollingCharge& t) { t.f.set_u32(kFighter + 0x65C, 0x200); },
       [](RollingCharge& t) { EXPECT_TRUE(t.state_changes().empty()); }},
      {"letting go launches the air roll",
       0x80140350,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 358u);
         // The same launch speed as on the ground, 0.5 x (30 - 0.5) = 14.75, but stored as air
         // speed at 0x80.
         EXPECT_EQ(t.field(0x80), 14.75f);
       }},
      {"letting go in the air full charge",
       0x801404B0,
       {kChangeMotionState, kFirstFrame, kRotY, kRotX, kSound},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 358u); }},
      {"the stick against the roll turns it",
       0x801401C4,
       {kClearHitboxes, kChangeMotionState, kRotX, kSound},
       [](RollingCharge& t) {
         // The stick points left while the ball rolls right at 10. The turn records the new facing
         // at 0x2360 and the old speed at 0x2350 but leaves the direction at 0x2374 alone; the
         // turn's physics uses the two saved values to decide when to resume the roll.
         t.set_field(0x620, -0.9f);
         t.set_field(0xEC, 10.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 351u);
         EXPECT_EQ(t.field(0x2360), -1.0f);
         EXPECT_EQ(t.field(0x2374), 1.0f);
         EXPECT_EQ(t.field(0x2350), 10.0f);
         EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), 250073u);
       }},
  });
  // These callbacks do nothing to the fighter, so they run with no callees planted and must leave
  // no fighter store behind.
  for (const u32 fn :
       {0x8013FF00u, 0x80140344u, 0x80140348u, 0x8014034Cu, 0x80140610u, 0x80140614u, 0x80140618u, 0x8014061Cu}) {
    RollingCharge t;
    t.run(fn);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(RollingCharge, PhysicsCallbacks) {
  // Three routines with one contract: ground speed is cleared, and 0x80 gets 0.0001, not zero.
  for (const u32 fn : {0x80140620u, 0x80140650u, 0x80140680u}) {
    RollingCharge t;
    t.set_field(0xEC, 3.0f);
    t.run(fn);
    EXPECT_EQ(t.field(0xEC), 0.0f);
    EXPECT_EQ(t.field(0x80), 0.0001f);
  }
  // These four pass the fighter on to the fall routine, so its first argument, register 3, is what
  // gets checked.
  for (const u32 fn : {0x80140BE8u, 0x80140C18u, 0x80140C48u, 0x80140F10u}) {
    RollingCharge t;
    t.plant(fn, {kFall});
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFall).at(0).arg(3), kFighter);
  }
  run_cases({
      {"the ground roll's speed and decay",
       0x801406B0,
       {kGroundMove, kEnd},
       nullptr,
       [](RollingCharge& t) {
         // The formula alone would give 14.75, but the speed limits come from the attribute filler
         // and hold it at 0.5. The charge still drops by one, 30 to 29.
         EXPECT_EQ(t.field(0xEC), 0.5f);  // held at the limits
         EXPECT_EQ(t.word(0x236C), 29u);
         EXPECT_EQ(t.f.calls_to(kGroundMove).size(), 1u);
       }},
      {"the turn resumes the roll once reversed",
       0x801408B8,
       {kSurface, kChangeMotionState, kGroundMove, kRotY, kRotX},
       [](RollingCharge& t) {
         // The speed saved when the turn began is +1 and the current one is -2, so the ball has
         // reversed and gained enough speed. The roll then resumes in state 350 and the waiting
         // facing of -1 is applied.
         t.set_field(0x2350, 1.0f);
         t.set_field(0xEC, -2.0f);
         t.set_field(0x2360, -1.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 350u);
         EXPECT_EQ(t.state_changes()[0].flags, 0x02040010u);
         EXPECT_EQ(t.word(0x21EC), kBookkeeping);
         EXPECT_EQ(t.field(0x2C), -1.0f);
       }},
      {"the ground end decelerates",
       0x80140BAC,
       {kGroundDecel, kGroundMove},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kGroundDecel).size(), 1u); }},
      {"the air roll's speed, friction and decay",
       0x80140C78,
       {kFall, kEnd},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.field(0x80), 13.5f);  // 0.5 x (30 - 2) - 0.5
         // The air roll also keeps its speed at 0x2358. The landing case in the collision tests
         // reads it back as the new ground speed.
         EXPECT_EQ(t.field(0x2358), 13.5f);
         EXPECT_EQ(t.word(0x236C), 29u);
       }},
      {"the air turn decelerates and falls",
       0x80140DF8,
       {kFall, kRotY, kRotX},
       [](RollingCharge& t) { t.set_field(0x80, 3.0f); },
       [](RollingCharge& t) { EXPECT_EQ(t.field(0x80), 2.5f); }},
      {"the hit bounce drifts when falling fast",
       0x80140F40,
       {kDrift, kFall},
       [](RollingCharge& t) { t.set_field(0x84, -0.5f); },
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kDrift).size(), 1u); }},
  });
}

TEST_F(RollingCharge, CollisionCallbacks) {
  // The five calls of one wall bounce. Both roll collision lists hold this block twice, between
  // the step routine and the landing or take-off calls.
  const std::vector<u32> wall = {kAtan2, kEffect, kQuake, kRumble, kSound};
  std::vector<u32> roll_coll = {kRollStep};
  for (int i = 0; i < 2; ++i) roll_coll.insert(roll_coll.end(), wall.begin(), wall.end());
  roll_coll.insert(roll_coll.end(), {kRotY, kRotY, kToAir, kChangeMotionState, kRotX});
  std::vector<u32> air_roll_coll = {kAirRollStep};
  for (int i = 0; i < 2; ++i) air_roll_coll.insert(air_roll_coll.end(), wall.begin(), wall.end());
  air_roll_coll.insert(air_roll_coll.end(), {kAtan2, kEffect, kToGround, kChangeMotionState, kRotX, kRotX, kRotY, kRotY,
                                             kRotY, kLedge, kLedgeEnter, kDirty});
  run_cases({
      {"the ground start goes into the air",
       0x80140FA4,
       {kGroundStep, kToAir, kChangeMotionState},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 354u);
         t.expect_move_callbacks();
       }},
      {"the air start lands",
       0x80141730,
       {kAirStep, kToGround, kChangeMotionState},
       [](RollingCharge& t) { t.answer(kAirStep, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 346u); }},
      {"the charge goes into the air",
       0x80141054,
       {kGroundStep, kToAir, kChangeMotionState, kRotX, kRotY},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 356u); }},
      {"the full charge goes into the air",
       0x80141154,
       {kGroundStep, kToAir, kChangeMotionState, kRotX, kRotY},
       nullptr,
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 357u); }},
      {"the air charge lands",
       0x801417E0,
       {kAirStep, kToGround, kChangeMotionState, kRotX, kRotY},
       [](RollingCharge& t) { t.answer(kAirStep, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 348u); }},
      {"the air full charge lands",
       0x801418E0,
       {kAirStep, kToGround, kChangeMotionState, kRotX, kRotY},
       [](RollingCharge& t) { t.answer(kAirStep, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.state_changes().at(0).state, 349u); }},
      {"the ground roll bounces off a wall and leaves the floor", 0x80141254, roll_coll,
       [](RollingCharge& t) {
         // Marks a wall contact. As the step is unanswered, this one run covers both the bounce
         // and the loss of the floor.
         t.f.set_u32(kFighter + 0x824, 0x01);
         t.set_field(0xEC, 4.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1030u);
         EXPECT_EQ(t.word(0x236C), 15u);
         // The bounce reverses and halves the speed, 4 to -2, and halves the charge as well, 30 to
         // 15.
         EXPECT_EQ(t.field(0xEC), -2.0f);
         EXPECT_EQ(t.field(0x2374), -1.0f);
         EXPECT_EQ(t.state_changes().at(0).state, 358u);
       }},
      {"the turn leaves the floor",
       0x801415F4,
       {kRollStep, kSlowRollStep, kToAir, kChangeMotionState},
       nullptr,
       [](RollingCharge& t) {
         // The turn lists two step routines, and with no speed set in this case it is the slow one
         // that must be called.
         EXPECT_EQ(t.f.calls_to(kSlowRollStep).size(), 1u);
         EXPECT_EQ(t.state_changes().at(0).state, 359u);
       }},
      {"the ground end leaves the floor",
       0x801416D0,
       {kGroundStep, kToAir, kEnd},
       nullptr,
       [](RollingCharge& t) {
         EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 1u);
         // Leaving the floor ends the move through the air variant, r4 = 1, with the state change
         // flags in r5.
         EXPECT_EQ(t.f.calls_to(kEnd)[0].arg(5), 0x0C4C5092u);
       }},
      {"the air roll lands slowly", 0x801419E0, air_roll_coll,
       [](RollingCharge& t) {
         t.answer(kAirRollStep, 1);
         // A slow fall, so the ball settles into the ground roll in state 350 instead of staying
         // in the air. Its ground speed is the 3 kept at 0x2358.
         t.set_field(0x84, -0.5f);
         t.set_field(0x2358, 3.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 350u);
         EXPECT_EQ(t.field(0xEC), 3.0f);
         EXPECT_EQ(t.word(0x2348), 0u);
         EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1023u);
       }},
      {"the air roll catches a ledge", 0x801419E0, air_roll_coll, [](RollingCharge& t) { t.answer(kLedge, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kLedgeEnter).size(), 1u); }},
      {"the air turn lands into the ground turn",
       0x80141FB8,
       {kTurnAirStep, kToGround, kChangeMotionState},
       [](RollingCharge& t) {
         t.answer(kTurnAirStep, 1);
         // The turn keeps its whole horizontal speed on landing: the 2 at 0x80 becomes 2 at 0xEC.
         t.set_field(0x80, 2.0f);
       },
       [](RollingCharge& t) {
         EXPECT_EQ(t.state_changes().at(0).state, 351u);
         EXPECT_EQ(t.field(0xEC), 2.0f);
       }},
      {"the air end lands",
       0x80142070,
       {kAirStep, kToGround, kEnd},
       [](RollingCharge& t) { t.answer(kAirStep, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kEnd).at(0).arg(4), 0u); }},
      {"the hit bounce lands into the special landing",
       0x801420D0,
       {kTurnAirStep, kDirty, kRotY, kToGround, kWait, kSpecialLanding},
       [](RollingCharge& t) { t.answer(kTurnAirStep, 1); },
       [](RollingCharge& t) { EXPECT_EQ(t.f.calls_to(kSpecialLanding).at(0).farg(1), 0.5); }},
  });
}

}  // namespace
}  // namespace korv::game::ft_fennow_neutral_smoke
