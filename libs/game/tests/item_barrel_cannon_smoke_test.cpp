// The barrel cannon on the port fixture: the catch and its reaction, the
// shot along the aim, the lifetime step and the animation callbacks, the
// state entries, the roll-and-spin step and the physics and collision
// callbacks of rest, fall, flight, slow roll and roll.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_barrel_cannon_smoke_test {
namespace item_barrel_cannon_smoke_test {
namespace {

namespace it = item;

// Each record has 64 KiB to itself, so writing a wrong offset stays inside the record it started
// from.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kTuning = 0x80660000;
// The kind data points to the pose block, whose first word points to the pose that a reset is
// given.
constexpr u32 kPoseBlock = 0x80670000, kPoseDesc = 0x80671000;
constexpr u32 kFighter = 0x80680000, kOwner = 0x80690000, kOther = 0x806A0000;

// Callees.
constexpr u32 kResetPose = 0x8000B804, kAngleXY = 0x8000D790, kQuake = 0x80030E44, kEffect = 0x8005FDDC;
constexpr u32 kFacingOf = 0x800865C0, kBarrelEnter = 0x800C9078, kLaunch = 0x800C92E4;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kGrounded = 0x8026D564, kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08;
constexpr u32 kGravity = 0x80272860, kFlash = 0x802728C8, kCatchByte = 0x80274ECC, kArmCatch = 0x80274F28;
constexpr u32 kLifetime = 0x80275158, kHitReset = 0x80275444, kHurtMode = 0x802756D0;
constexpr u32 kLanded = 0x802762B0, kInAir = 0x802762BC, kNormal = 0x80276408, kSlope = 0x8027649C;
constexpr u32 kItemEffect = 0x802787B4, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kMarkDirty = 0x803732E8;
constexpr u32 kRandf = 0x80380528, kAssert = 0x80388220;

// The barrel's functions.
constexpr u32 kCatch = 0x80295ED4, kShot = 0x80295F38, kAutoFrames = 0x802960B8, kButtonFrames = 0x802960CC;
constexpr u32 kDestroyed = 0x802960E0, kSpawned = 0x80296120, kLifeStep = 0x802961E8, kRollSpin = 0x802962E0;
constexpr u32 kAnim0 = 0x802964A4, kPhys0 = 0x802964F8, kColl0 = 0x802964FC, kStartFall = 0x80296694;
constexpr u32 kAnim1 = 0x802966D0, kPhys1 = 0x80296724, kColl1 = 0x80296754, kPickedUp = 0x8029683C;
constexpr u32 kAnim2 = 0x80296898, kPhys2 = 0x802968D4, kDropped = 0x802968D8, kThrown = 0x80296930;
constexpr u32 kIntoAir = 0x802969D8, kAnim6 = 0x80296A70, kPhys6 = 0x80296AC4, kColl6 = 0x80296C48;
constexpr u32 kRoll = 0x80296E88, kRollReset = 0x80296EA8, kStartRoll = 0x80296EF0;
constexpr u32 kAnim8 = 0x80296F94, kPhys8 = 0x80296FE8, kColl8 = 0x80297154;
constexpr u32 kAnim7 = 0x80297368, kPhys7 = 0x802973BC, kColl7 = 0x802975D4;
constexpr u32 kEmptied = 0x802975F4, kAnim9 = 0x80297674, kPhys9 = 0x80297784, kColl9 = 0x80297788;
constexpr u32 kCaught = 0x80297790, kDmgDealt = 0x8029789C, kClanked = 0x802978A4, kHitShield = 0x802978AC;
constexpr u32 kReflected = 0x802978B4, kEvtUnk = 0x802978BC;

// Its variables and the item fields it uses.
constexpr u32 kBurstTimer = 0xDD8, kTilt = 0xDDC, kAim = 0xDE0, kRollSpeed = 0xDE4, kFloorNormal = 0xDE8;
// kRider is the fighter inside, or zero for an empty barrel. It decides the state entered, whether
// the catch is armed and whether the lifetime runs.
constexpr u32 kRider = 0xDF4, kShotFrames = 0xDF8, kSpin = 0xDFC;
// One word of contact bits. The rolling test reads 0x18000 as floor and 0xFFF as wall.
constexpr u32 kContacts = it::coll + 0x134;

// Widens raw single bits with the port's own helper, so fields compare as the doubles a guest
// register would hold.
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// An item wired to its object, attributes and owner, with its callees stubbed. The constructor's
// values are defaults, and a test overwrites what it depends on.
struct BarrelCannon : ::testing::Test {
  BarrelCannon() {
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + it::gobj, kGObj);
    f.set_u32(kItem + it::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0x10, kPoseBlock);
    f.set_u32(kPoseBlock, kPoseDesc);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    f.set_u32(0x804D6D28, kTuning);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_f32(kItem + it::facing, 1.0f);
    f.set_f32(kAttrs + 0x24, 600.0f);
    f.set_u32(kAttrs + 0x28, 0x91);
    f.set_u32(kAttrs + 0x2C, 0x8A);
    // Six distinct words, which the shot must copy in order into the launch record.
    for (u32 i = 0; i < 6; ++i) f.set_u32(kAttrs + 0x30 + 4 * i, 0xA0A0A000 + i);
    f.set_f32(kAttrs + 0x48, 2.5f);
    f.set_f32(kAttrs + 0x4C, 3.25f);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kCommonAttrs + 0x58, 0.5f);
    f.set_f32(kCommonAttrs + 0x5C, 1.5f);
    f.set_u32(kTuning + 0x34, 90);
    // Writes the new state into kItem whichever object is passed, because later steps may read it.
    // The rest of a state change is left out.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    for (const u32 callee :
         {kResetPose, kQuake,      kEffect,  kBarrelEnter, kLaunch,     kSound,       kOnFloor,       kOffFloor,
          kForget,    kGroundStep, kGravity, kFlash,       kCatchByte,  kArmCatch,    kLifetime,      kHitReset,
          kHurtMode,  kLanded,     kInAir,   kNormal,      kItemEffect, kSetFlagsAll, kClearFlagsAll, kAssert})
      f.stub(callee);
    // The marking sets the joint's dirty flag, as the scene graph does.
    f.stub(kMarkDirty, [](rt::Cpu& c) {
      // r3 is the joint and its flags are at 0x14. Once 0x40 is set, a further write doesn't mark
      // the joint again, so tests zero the word when they expect a marking.
      const u32 flags = c.regs.gpr[3] + 0x14;
      rt::write32(c, flags, rt::read32(c, flags) | 0x40);
    });
    // The stub reads the member at call time, so a test can change the answer between runs without
    // stubbing again.
    f.stub(kGrounded, [this](rt::Cpu& c) { c.regs.gpr[3] = grounded; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = touched; });
    // The map holds pointers to the members for the same reason: assigning angle or slope in a
    // test changes what the next call returns.
    for (const auto& [callee, value] : {std::pair{kAngleXY, &angle},
                                        {kSlope, &slope},
                                        {kRandf, &randf},
                                        {kCos, &cosine},
                                        {kSin, &sine},
                                        {kFacingOf, &owner_facing}})
      f.stub(callee, [value](rt::Cpu& c) { c.regs.fpr[1] = {*value, *value}; });
    f.register_unit("vantor/it/kinds/ittarucann");
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  // The stubbed callees in call order. Calls between the barrel's own functions don't appear, so
  // the lists show what the inner function called.
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return single(w(addr)); }
  bool empty_mark() { return (rt::read8(f.cpu(), kItem + 0xDCC) & 0x10) != 0; }
  // Clears the log and the rider, nothing else. Velocity, facing, state and the attributes carry
  // over from the previous case, so a case has to set the fields it relies on.
  void fresh() {
    f.clear_calls();
    f.set_u32(kItem + kRider, 0);
  }

  u32 grounded = 1, touched = 0;
  f64 angle = 0.0, slope = 0.0, randf = 0.5, cosine = 0.25, sine = 0.75, owner_facing = -1.0;
  testing::PortFixture f;
};

TEST_F(BarrelCannon, CatchTakesTheFighterInAndHopsInTheFlyingAndRollingStates) {
  struct Case {
    u32 state;
    bool reacts;
  };
  // 3, 4 and 5 are the empty flying and rolling states. 2, 6 and 9 take the fighter in but don't
  // hop.
  for (const Case c : {Case{3, true}, Case{4, true}, Case{5, true}, Case{2, false}, Case{6, false}, Case{9, false}}) {
    SCOPED_TRACE(c.state);
    fresh();
    f.set_u32(kItem + it::state, c.state);
    f.set_u32(kItem + it::detected_fighter, kFighter);
    f.set_u8(kItem + 0xDD0, 0x07);
    // Differs from the hop speed of 3.25, so a state that should not react can be seen to leave it
    // alone.
    f.set_f32(kItem + it::vel + 4, -4.0f);
    run(kCatch);
    EXPECT_EQ(w(kItem + kRider), kFighter);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), 0x03);
    EXPECT_EQ(f.calls_to(kCatchByte).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kClearFlagsAll).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kClearFlagsAll).at(0).arg(4), 0x10u);
    if (!c.reacts) {
      EXPECT_EQ(targets(), (std::vector<u32>{kCatchByte, kClearFlagsAll}));
      EXPECT_EQ(fl(kItem + it::vel + 4), -4.0);
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kCatchByte, kClearFlagsAll, kEnterState, kOffFloor, kInAir, kSound}));
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(4), 6u);  // a fighter is inside now: no arming
    EXPECT_EQ(state.arg(5), 0x15u);
    EXPECT_EQ(f.calls_to(kInAir).at(0).arg(3), kItem);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 297u);
    // The count is copied from attribute 0x2C.
    EXPECT_EQ(w(kItem + kShotFrames), 0x8Au);
    EXPECT_EQ(fl(kItem + it::vel + 4), 3.25);
    // The spin comes from attribute 0x48 and the upward speed just above from 0x4C.
    EXPECT_EQ(fl(kItem + kSpin), 2.5);
  }
  fresh();
  EXPECT_EQ(run(kCatch, 0), 0u);
  // An object whose item pointer is null. It must stop the catch just as the null object does.
  f.set_u32(kOther + 0x2C, 0);
  run(kCatch, kOther);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BarrelCannon, ShotLaunchesTheFighterAlongTheAimAndEmptiesTheBarrel) {
  const f64 half_pi = ppc::double_of(0x3FF921FB54442D18), two_pi = ppc::double_of(0x401921FB54442D18);
  // The field holds a single, so the expected value starts from pi rounded to single.
  const f64 minus_pi = f64(-3.14159265f);
  struct Case {
    f64 aim, expected;
  };
  for (const Case c : {Case{0.0, ppc::frsp(half_pi)},
                       Case{minus_pi, ppc::frsp(ppc::fadd(ppc::frsp(ppc::fadd(half_pi, minus_pi)), two_pi))}}) {
    fresh();
    f.set_u32(kItem + kRider, kFighter);
    f.set_f32(kItem + kAim, f32(c.aim));
    for (u32 i = 0; i < 9; ++i) f.set_u32(0x803B8610 + 4 * i, 0x11110000 + i);
    f.set_f32(kItem + it::pos, 10.0f);
    f.set_f32(kItem + it::pos + 4, 20.0f);
    f.set_f32(kItem + it::pos + 8, 30.0f);
    f.set_f32(kItem + it::vel, 1.0f);
    run(kShot);
    EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), c.expected);
    EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), c.expected);
    const auto launch = f.calls_to(kLaunch).at(0);
    // The shot's frame is 80 bytes. The 36-byte record at 0x10 ends at 0x34, where the point
    // begins, and the frame can still be read after the return.
    const u32 sp = testing::kStackTop - 80;
    EXPECT_EQ(launch.arg(3), kFighter);
    EXPECT_EQ(launch.arg(4), sp + 0x34);
    EXPECT_EQ(launch.arg(5), kItem + it::pos);
    EXPECT_EQ(launch.arg(6), sp + 0x10);
    // The factor is about 57.296, so the launch gets in degrees the same angle that the cosine and
    // sine got in radians.
    EXPECT_EQ(launch.farg(1), ppc::fmuls(single(0x42652EE1), c.expected));
    EXPECT_EQ(w(sp + 0x10), 1u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(w(sp + 0x14 + 4 * i), 0xA0A0A000 + i);
    // Words 7 and 8 are not overwritten by the attributes and keep the template's values.
    EXPECT_EQ(w(sp + 0x2C), 0x11110007u);
    EXPECT_EQ(w(sp + 0x30), 0x11110008u);
    EXPECT_EQ(fl(sp + 0x34), 12.0);  // 10 + 8 x 0.25
    EXPECT_EQ(fl(sp + 0x38), 26.0);  // 20 + 8 x 0.75
    EXPECT_EQ(fl(sp + 0x3C), 30.0);
    // Emptied: state 9, stopped, the shot's sound.
    EXPECT_EQ(targets(), (std::vector<u32>{kCos, kSin, kLaunch, kEnterState, kOffFloor, kHurtMode, kSound}));
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 9u);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 298u);
    // The rider is cleared after the launch, so a later removal has nobody left to shoot.
    EXPECT_EQ(w(kItem + kRider), 0u);
    EXPECT_EQ(w(kItem + it::vel), 0u);
  }
  fresh();
  run(kShot, 0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BarrelCannon, FrameCountsAndRemoval) {
  // The automatic count is attribute 0x2C and the button count attribute 0x28.
  EXPECT_EQ(run(kAutoFrames), 0x8Au);
  EXPECT_EQ(run(kButtonFrames), 0x91u);
  fresh();
  run(kDestroyed);
  EXPECT_TRUE(f.calls().empty());
  // Removing an occupied barrel goes through the shot, so the fighter is launched rather than lost
  // with the item.
  f.set_u32(kItem + kRider, kFighter);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kLaunch).size(), 1u);
  fresh();
  run(kDestroyed, 0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BarrelCannon, SpawnSetsTheVariablesAndFalls) {
  f.set_u8(kItem + 0xDCE, 0xFF);
  // Filled with 7 first, so the zeros found afterwards must have been written by the spawn.
  for (const u32 field : {0xD5Cu, 0xDACu, 0xDB0u, 0xDD4u, kRider, kShotFrames}) f.set_u32(kItem + field, 7);
  run(kSpawned);
  // The fixture starts it at 1, and no facing lookup is in the call list below, so the spawn sets
  // -1 itself.
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFE);
  for (const u32 field :
       {0xD5Cu, 0xDACu, 0xDB0u, 0xDD4u, kRider, kShotFrames, kAim, kRollSpeed, kFloorNormal, kFloorNormal + 8})
    EXPECT_EQ(w(kItem + field), 0u) << field;
  // With the zeros checked above, the normal is (0, 1, 0), level ground until a floor is touched.
  EXPECT_EQ(fl(kItem + kFloorNormal + 4), 1.0);
  EXPECT_EQ(fl(kItem + kSpin), 1.0);
  // About 1.309 + 0.349 x 0.5 = 1.4835, with the product and the sum each rounded to single.
  EXPECT_EQ(fl(kItem + kTilt), ppc::fadds(single(0x3FA78D36), ppc::fmuls(single(0x3EB2B8C2), 0.5)));
  EXPECT_EQ(targets(), (std::vector<u32>{kRandf, kLifetime, kEnterState, kOffFloor}));
  // The lifetime comes from attribute 0x24.
  EXPECT_EQ(f.calls_to(kLifetime).at(0).farg(1), 600.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(BarrelCannon, LifetimeStepCountsDownFlashesAndVanishes) {
  struct Case {
    bool rider;
    f32 life, after;
    u32 result;
    std::vector<u32> calls;
  };
  // With the threshold at 90, a life of 50 flashes and 300 doesn't. At 2 the floor link is also
  // dropped, and at 1 the timer reaches zero, so the step returns 1. A rider stops the countdown
  // and the flashing.
  const Case cases[] = {
      {false, 300.0f, 299.0f, 0, {kClearFlagsAll}},       {false, 50.0f, 49.0f, 0, {kFlash}},
      {false, 2.0f, 1.0f, 0, {kOffFloor, kFlash}},        {false, 1.0f, 0.0f, 1, {kOffFloor, kItemEffect}},
      {true, 1.0f, 1.0f, 0, {kOffFloor, kClearFlagsAll}}, {true, 300.0f, 300.0f, 0, {kClearFlagsAll}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    fresh();
    if (c.rider) f.set_u32(kItem + kRider, kFighter);
    f.set_f32(kItem + it::life_timer, c.life);
    EXPECT_EQ(run(kLifeStep), c.result);
    EXPECT_EQ(fl(kItem + it::life_timer), c.after);
    EXPECT_EQ(targets(), c.calls);
  }
  // The last case had a rider and fresh() emptied the log, so an occupied barrel spawns no
  // vanishing effect.
  EXPECT_EQ(f.calls_to(kItemEffect).size(), 0u);
  fresh();
  f.set_f32(kItem + it::life_timer, 1.0f);
  run(kLifeStep);
  EXPECT_EQ(f.calls_to(kItemEffect).at(0).arg(4), 1057u);
}

TEST_F(BarrelCannon, AnimationCallbacksMarkTheEmptyBarrel) {
  // kAnim2 belongs to the carried state. It updates the mark but doesn't run the lifetime.
  for (const u32 anim : {kAnim0, kAnim1, kAnim6, kAnim7, kAnim8, kAnim2}) {
    SCOPED_TRACE(anim);
    for (const u32 rider : {0u, kFighter}) {
      fresh();
      f.set_u32(kItem + kRider, rider);
      // The mark starts opposite to the expected one, so both setting and clearing need a real
      // write.
      f.set_u8(kItem + 0xDCC, rider == 0 ? 0x00 : 0xFF);
      // One frame left: an empty barrel expires on this run and the callback returns 1, while a
      // rider holds the timer and gives 0.
      f.set_f32(kItem + it::life_timer, 1.0f);
      const u32 result = run(anim);
      EXPECT_EQ(empty_mark(), rider == 0);
      EXPECT_EQ(result, anim != kAnim2 && rider == 0 ? 1u : 0u);
      EXPECT_EQ(f.calls().empty(), anim == kAnim2);
    }
  }
}

TEST_F(BarrelCannon, StateNineBurstsThenCountsToRemoval) {
  fresh();
  // Phase 0 waits. The mark is updated, but nothing is called.
  f.set_u32(kItem + 0xDAC, 0);
  EXPECT_EQ(run(kAnim9), 0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(empty_mark());
  // Phase 1 bursts once, sets the timer to 40 and moves on to phase 2. The timer isn't stepped in
  // that same run.
  f.set_u32(kItem + 0xDAC, 1);
  EXPECT_EQ(run(kAnim9), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kEffect, kSound, kQuake, kSetFlagsAll, kOffFloor}));
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1063u);
  EXPECT_EQ(effect.arg(5), kItem + it::pos);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 251u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(w(kItem + kBurstTimer), 40u);
  EXPECT_EQ(w(kItem + 0xDAC), 2u);
  u32 frames = 0;
  while (run(kAnim9) == 0) ++frames;
  // The timer goes from 40 to 1 in 39 runs that return 0. The fortieth takes it to 0 and returns
  // nonzero, so that run isn't counted.
  EXPECT_EQ(frames, 39u);
  EXPECT_EQ(w(kItem + kBurstTimer), 0u);
}

TEST_F(BarrelCannon, EntriesArmTheCatchOnlyWhenEmpty) {
  struct Case {
    u32 function;
    bool rider;
    u32 state, options;
    std::vector<u32> calls;
  };
  // A rider turns state 3 into 6 and 5 into 8 and drops the arming call, because an occupied
  // barrel must not catch a second fighter. The fall and the pickup don't arm in these cases even
  // though the barrel is empty.
  const Case cases[] = {
      {kIntoAir, false, 3, 0x15, {kEnterState, kOffFloor, kArmCatch}},
      {kIntoAir, true, 6, 0x15, {kEnterState, kOffFloor}},
      {kThrown, false, 3, 6, {kResetPose, kOffFloor, kEnterState, kArmCatch}},
      {kThrown, true, 6, 6, {kResetPose, kOffFloor, kEnterState}},
      {kStartRoll, false, 5, 2, {kEnterState, kOffFloor, kArmCatch}},
      {kRoll, true, 8, 2, {kEnterState, kOffFloor}},
      {kRollReset, false, 5, 2, {kResetPose, kEnterState, kOffFloor, kArmCatch}},
      {kStartFall, false, 1, 2, {kEnterState, kOffFloor}},
      {kPickedUp, false, 2, 2, {kEnterState, kLifetime}},
      {kDropped, false, 3, 0x15, {kEnterState, kOffFloor, kArmCatch, kHitReset, kFacingOf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    fresh();
    if (c.rider) f.set_u32(kItem + kRider, kFighter);
    // Given before the run so that the roll entries have a speed to copy to the velocity, and an
    // upward speed of 5 to cancel.
    f.set_f32(kItem + kRollSpeed, -2.0f);
    f.set_f32(kItem + it::vel + 4, 5.0f);
    run(c.function);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), c.options);
    if (!f.calls_to(kArmCatch).empty()) {
      const auto arm = f.calls_to(kArmCatch)[0];
      EXPECT_EQ(arm.arg(3), kItem);
      EXPECT_EQ(arm.arg(4), 1u);
      // Two callbacks are handed over when arming: the barrel's own catch and the function the
      // fighter enters by.
      EXPECT_EQ(arm.arg(5), kCatch);
      EXPECT_EQ(arm.arg(6), kBarrelEnter);
    }
    if (!f.calls_to(kResetPose).empty()) {
      EXPECT_EQ(f.calls_to(kResetPose)[0].arg(3), kRoot);
      EXPECT_EQ(f.calls_to(kResetPose)[0].arg(4), kPoseDesc);
    }
    // The three roll entries move along the ground from the first frame: x takes the signed roll
    // speed and y becomes zero.
    if (c.function == kStartRoll || c.function == kRoll || c.function == kRollReset) {
      EXPECT_EQ(fl(kItem + it::vel), -2.0);
      EXPECT_EQ(w(kItem + it::vel + 4), 0u);
    }
  }
  EXPECT_EQ(w(kItem + 0xDB0), 1u);  // picked up once
  // These last checks read the log of the final case, the drop, since nothing has cleared it after
  // the loop.
  EXPECT_EQ(f.calls_to(kFacingOf).at(0).arg(3), kOwner);
  // The owner's facing, as answered by owner_facing.
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  EXPECT_EQ(fl(kItem + it::vel), -0.5);
}

TEST_F(BarrelCannon, CallbacksThatDoNothingOrOnlyAnswerZero) {
  for (const u32 fn : {kPhys0, kPhys2, kPhys9}) {
    f.clear_calls();
    const auto log = f.call(fn);
    // Stronger than an empty call log: the callback may not write to guest memory either.
    EXPECT_TRUE(testing::store_texts(log).empty());
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 fn : {kColl9, kDmgDealt, kClanked, kHitShield, kReflected}) {
    f.clear_calls();
    EXPECT_EQ(run(fn), 0u);
    EXPECT_TRUE(f.calls().empty());
  }
  f.clear_calls();
  // The second argument is placed in r4 by hand, because run() sets r3. The callback must pass it
  // on unchanged.
  f.cpu().regs.gpr[4] = kOther;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  f.clear_calls();
  run(kPhys1);
  // Both numbers come from the common attributes, at 0x10 and 0x14, and not from the barrel's own.
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 2.75);
}

TEST_F(BarrelCannon, RollAndSpinTurnsInTheAirAndRollsOnTheGround) {
  f.set_f32(kAttrs + 0x0C, 3.0f);   // cap
  f.set_f32(kAttrs + 0x10, 0.5f);   // slope acceleration
  f.set_f32(kAttrs + 0x14, 0.25f);  // level deceleration
  f.set_f32(kAttrs + 0x18, 2.0f);   // slopes accelerate up to it
  // Added to the turn both in the air and on the ground.
  f.set_f32(kAttrs + 0x50, 0.125f);
  f.set_f32(kItem + kSpin, 1.0f);
  f.set_f32(kItem + kFloorNormal + 4, 1.0f);
  const f64 air = single(0x3DD67750), roll = single(0x3DFA35DD);
  struct Case {
    u32 airborne;
    f32 normal_x, speed, facing;
    f32 speed_after, facing_after;
  };
  // On level ground 1.0 loses 0.25, and 0.125 would pass zero, so it stops there. On the slope the
  // step is 0.5 x 0.5 = 0.25, which takes -1.0 to -0.75, but 2.5 is already past the limit of 2
  // and stays. -4 ends at the cap of 3 with its sign kept.
  const Case cases[] = {
      {1, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f},      // airborne: no roll
      {0, 0.0f, 0.125f, 1.0f, 0.0f, 1.0f},    // level ground, slow: stops
      {0, 0.0f, 1.0f, 1.0f, 0.75f, 1.0f},     // level ground: decays
      {0, 0.5f, -1.0f, 1.0f, -0.75f, -1.0f},  // uphill slope slows it, the facing follows
      {0, 0.5f, 2.5f, -1.0f, 2.5f, 1.0f},     // too fast for the slope to add
      {0, 0.0f, -4.0f, -1.0f, -3.0f, -1.0f},  // capped with the facing's sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    f.set_u32(kItem + it::coll_mode, c.airborne);
    f.set_f32(kItem + kFloorNormal, c.normal_x);
    f.set_f32(kItem + kRollSpeed, c.speed);
    f.set_f32(kItem + it::facing, c.facing);
    f.set_f32(kItem + kAim, 0.0f);
    // A value that no roll here produces, so an airborne step shows that it leaves the velocity
    // alone.
    f.set_f32(kItem + it::vel, 9.0f);
    f.clear_calls();
    run(kRollSpin);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(fl(kItem + kRollSpeed), c.speed_after);
    EXPECT_EQ(fl(kItem + it::facing), c.facing_after);
    // The turn runs against the facing as it stands after the step, since the facing may have
    // changed with the speed.
    const f64 minus_f = -f64(c.facing_after);
    f64 aim = 0.0;
    if (c.airborne != 0) {
      // In the air the turn is a fixed rate times the spin, which is 1 here. The roll speed plays
      // no part.
      aim = ppc::fmadds(ppc::fmuls(air, minus_f), 1.0, 0.0);
      EXPECT_EQ(fl(kItem + it::vel), 9.0);
    } else {
      // On the ground the turn grows with the size of the speed after the step, so a stopped
      // barrel adds nothing here.
      aim = ppc::fmadds(1.0, ppc::fmuls(ppc::fmuls(roll, std::abs(f64(c.speed_after))), minus_f), 0.0);
      EXPECT_EQ(fl(kItem + it::vel), f64(c.speed_after));
    }
    // The constant turn of 0.125 comes last, as a fused step on the already rounded aim, so the
    // order matters for the last bit.
    EXPECT_EQ(fl(kItem + kAim), ppc::fmadds(0.125, minus_f, aim));
  }
}

TEST_F(BarrelCannon, RestingBarrelFallsLiesOnASlopeOrRollsDownIt) {
  f.set_f32(kAttrs + 0x00, 0.5f);
  // The vector (0, 1, 0), the up direction that the floor normal is measured against. 0x3F800000
  // is 1.0.
  for (u32 i = 0; i < 3; ++i) f.set_u32(0x803B8634 + 4 * i, 0x3F800000 * (i == 1));
  // The floor gone: in the air, falling.
  grounded = 0;
  fresh();
  EXPECT_EQ(run(kColl0), 0u);
  // Losing the floor enters the fall, state 1, and not the flight.
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded, kInAir, kEnterState, kOffFloor}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  // No floor contact: nothing more.
  grounded = 1;
  // Sets the fifteen bits below the floor bit, so the wall bits alone must not count as ground.
  f.set_u32(kItem + kContacts, 0x00007FFF);
  fresh();
  run(kColl0);
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded}));
  // A gentle slope: the barrel lies at its angle.
  f.set_u32(kItem + kContacts, 0x00008000);
  // Cleared so that tilting the model marks the joint and the marking shows in the log.
  f.set_u32(kRoot + 0x14, 0);
  // Below the limit of 0.5 in attribute 0x00, so the barrel stays at rest.
  angle = 0.25;
  slope = -0.375;
  fresh();
  run(kColl0);
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded, kNormal, kAngleXY, kSlope, kMarkDirty}));
  const auto normal = f.calls_to(kNormal).at(0);
  EXPECT_EQ(normal.arg(4), kItem + it::coll);
  EXPECT_EQ(normal.arg(5), kItem + kFloorNormal);
  const auto angle_call = f.calls_to(kAngleXY).at(0);
  EXPECT_EQ(angle_call.arg(3), kItem + kFloorNormal);
  // The up vector is copied into the 64-byte frame at 0x14, so its y is read at 0x18.
  EXPECT_EQ(angle_call.arg(4), testing::kStackTop - 64 + 0x14);
  EXPECT_EQ(fl(testing::kStackTop - 64 + 0x18), 1.0);
  // The model takes the slope's angle with its sign, not the unsigned angle used for the limit.
  EXPECT_EQ(fl(kRoot + 0x24), -0.375);
  // A steep one: it rolls downhill.
  angle = 0.75;
  // The normal leans towards negative x, which is downhill, so the barrel must face and roll that
  // way.
  f.set_f32(kItem + kFloorNormal, -0.5f);
  fresh();
  run(kColl0);
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded, kNormal, kAngleXY, kEnterState, kOffFloor, kArmCatch}));
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  // The starting speed is 0.1 times the new facing.
  EXPECT_EQ(fl(kItem + kRollSpeed), ppc::fmuls(single(0x3DCCCCCD), -1.0));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
}

TEST_F(BarrelCannon, FallingBarrelRestsOrBounces) {
  f.set_f32(kAttrs + 0x20, 2.0f);
  touched = 0;
  fresh();
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
  // An arbitrary nonzero answer: the callback tests for a touch, not for the value 1.
  touched = 5;
  struct Case {
    f32 vy;
    std::vector<u32> calls;
    f32 vy_after;
  };
  // The limit is 2.0 in attribute 0x20. Falling at 1.5 comes to rest, while 3.0 bounces back up at
  // half the speed. The same sound plays in both cases.
  for (const Case& c : {Case{-1.5f, {kAirStep, kLanded, kOnFloor, kEnterState, kSound}, 0.0f},
                        Case{-3.0f, {kAirStep, kLanded, kInAir, kSound}, 1.5f}}) {
    fresh();
    f.set_f32(kItem + it::vel, 1.0f);
    f.set_f32(kItem + it::vel + 4, c.vy);
    EXPECT_EQ(run(kColl1), 0u);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(fl(kItem + it::vel + 4), c.vy_after);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 260u);
  }
}

TEST_F(BarrelCannon, FlightLandsIntoARollBouncesOrTurnsAtAWall) {
  f.set_f32(kAttrs + 0x1C, 0.5f);
  f.set_f32(kAttrs + 0x50, 0.0f);
  f.set_f32(kItem + kSpin, 1.0f);
  // Marks the item as airborne, so the turning step takes its air branch.
  f.set_u32(kItem + it::coll_mode, 1);
  f.set_u32(kRoot + 0x14, 0);
  fresh();
  run(kPhys6);
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kMarkDirty}));
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.125);

  struct Case {
    u32 touched, contacts;
    f32 vy;
    std::vector<u32> calls;
  };
  // Falling at 1 lands and rolls, falling at 4 bounces and stays in flight. With no landing
  // reported, neither a wall bit nor a floor bit leads to a landing call, so the last two lists
  // are alike.
  const Case cases[] = {
      {1, 0, -1.0f, {kAirStep, kLanded, kResetPose, kEnterState, kOffFloor, kArmCatch, kSound, kMarkDirty}},
      {1, 0, -4.0f, {kAirStep, kLanded, kInAir, kSound, kMarkDirty}},
      {0, 0x1, -4.0f, {kAirStep, kMarkDirty}},
      {0, 0x8000, -4.0f, {kAirStep, kMarkDirty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.size());
    fresh();
    touched = c.touched;
    f.set_u32(kItem + kContacts, c.contacts);
    f.set_f32(kItem + it::facing, 1.0f);
    f.set_f32(kItem + it::vel, -3.0f);
    f.set_f32(kItem + it::vel + 4, c.vy);
    // The previous case left the joint dirty, which would hide the marking at the end of this one.
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kColl6), 0u);
    EXPECT_EQ(targets(), c.calls);
  }
  // The last but one: a wall turns the barrel and its speed.
  fresh();
  touched = 0;
  // A different wall bit from the 0x1 above, as the test covers a group of bits.
  f.set_u32(kItem + kContacts, 0x40);
  f.set_f32(kItem + it::vel, -3.0f);
  run(kColl6);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  // -3 is reversed and scaled by the 0.5 in attribute 0x1C.
  EXPECT_EQ(fl(kItem + it::vel), 1.5);
  // A slow landing rolls on with the flight speed in the facing direction.
  fresh();
  touched = 1;
  f.set_f32(kItem + it::facing, -1.0f);
  f.set_f32(kItem + it::vel, 3.0f);
  f.set_f32(kItem + it::vel + 4, -1.0f);
  run(kColl6);
  // The roll takes the size of the flight speed, 3, and its sign from the facing, not from the
  // velocity.
  EXPECT_EQ(fl(kItem + kRollSpeed), -3.0);
}

TEST_F(BarrelCannon, RollingStatesTurnTheModelFollowTheFloorAndRebound) {
  // The speed above which the slow roll, state 7, goes over to the full roll.
  f.set_f32(kAttrs + 0x08, 1.0f);
  f.set_f32(kAttrs + 0x0C, 10.0f);
  f.set_f32(kAttrs + 0x18, 10.0f);
  f.set_f32(kAttrs + 0x1C, 0.5f);
  f.set_f32(kItem + kSpin, 1.0f);
  f.set_u32(kItem + it::coll_mode, 0);
  // Not 1, so a velocity multiplied by the normal's y can be told from the bare roll speed.
  f.set_f32(kItem + kFloorNormal + 4, 2.0f);
  // The slow roll turns into a roll above the speed; f1 the absolute speed.
  for (const f32 speed : {0.5f, -2.0f}) {
    fresh();
    f.set_f32(kItem + kFloorNormal, 0.0f);
    f.set_f32(kItem + kRollSpeed, speed);
    f.set_f32(kItem + it::facing, speed < 0 ? -1.0f : 1.0f);
    f.set_u32(kRoot + 0x14, 0);
    run(kPhys7);
    // -2 is the one case above the limit in size, so the negative comparison is enough.
    const bool rolls = speed < -1.0f;
    EXPECT_EQ(f.calls_to(kEnterState).size(), rolls ? 1u : 0u);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, std::abs(fl(kItem + kRollSpeed)));
  }
  fresh();
  f.set_u32(kRoot + 0x14, 0);
  run(kPhys8);
  // The step writes the rotation twice, but the stub's dirty bit from the first write keeps the
  // second from marking again.
  EXPECT_EQ(targets(), (std::vector<u32>{kMarkDirty}));
  EXPECT_EQ(fl(kRoot + 0x24), fl(kItem + kAim));

  struct Case {
    u32 function, contacts;
  };
  // Floor alone, wall alone, then both bits at once, which must follow the normal and rebound in
  // the same run.
  for (const Case c : {Case{kColl8, 0x8000}, Case{kColl8, 0x1}, Case{kColl7, 0x8001}}) {
    SCOPED_TRACE(c.contacts);
    fresh();
    f.set_u32(kItem + kContacts, c.contacts);
    f.set_f32(kItem + kFloorNormal, 0.25f);
    f.set_f32(kItem + kRollSpeed, 2.0f);
    f.set_f32(kItem + it::facing, 1.0f);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(c.function), 0u);
    const auto step = f.calls_to(kGroundStep).at(0);
    // The ground step receives the flight entry as its second argument, the function for a barrel
    // that runs off an edge.
    EXPECT_EQ(step.arg(4), kIntoAir);
    const bool floor = (c.contacts & 0x18000) != 0, wall = (c.contacts & 0xFFF) != 0;
    EXPECT_EQ(f.calls_to(kNormal).size(), floor ? 1u : 0u);
    // The stubbed lookup writes nothing, so 0.25 remaining means the field was left to it. Without
    // a floor bit the callback resets x to 0.
    EXPECT_EQ(fl(kItem + kFloorNormal), floor ? 0.25 : 0.0);
    // 2.0 x -0.5 = -1.0, and the facing turns with it.
    EXPECT_EQ(fl(kItem + kRollSpeed), wall ? -1.0 : 2.0);
    EXPECT_EQ(fl(kItem + it::facing), wall ? -1.0 : 1.0);
    if (wall) {
      // The rebound speed of -1.0 times the normal's y of 2.0.
      EXPECT_EQ(fl(kItem + it::vel), -2.0);  // the normal's y, without the spin factor
    }
  }
  // In the air after the grounded step, only the model turns.
  fresh();
  f.set_u32(kItem + it::coll_mode, 1);
  // Both floor and wall bits are set, but the airborne mode must make the callback ignore them.
  f.set_u32(kItem + kContacts, 0x8001);
  f.set_u32(kRoot + 0x14, 0);
  run(kColl8);
  EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kMarkDirty}));
}

TEST_F(BarrelCannon, ModelRotationAssertsOnAQuaternionJoint) {
  // The flag that marks the joint's rotation as a quaternion, which a single angle must not
  // overwrite.
  f.set_u32(kRoot + 0x14, 0x20000);
  fresh();
  run(kPhys8);
  const auto asserts = f.calls_to(kAssert);
  // The stubbed assertion returns, so the run goes on to the second write and asserts again.
  ASSERT_EQ(asserts.size(), 2u);  // once per write
  EXPECT_EQ(asserts[0].arg(3), 0x804D52F0u);
  EXPECT_EQ(asserts[0].arg(4), 682u);
  EXPECT_EQ(asserts[0].arg(5), 0x803F6460u);
}

}  // namespace
}  // namespace item_barrel_cannon_smoke_test
}  // namespace korv::game::item_barrel_cannon_smoke_test
