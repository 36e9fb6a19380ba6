// The walking enemy climbing out of its shell, and the shell's spawn: the
// climb-out entry's upright turn and facing for the rotations that matter,
// its launch, the push-back entry, the hurt capsule rebuild, the joint's
// motion turned into velocity, the climb-out and push-back callbacks, the
// spawn function and the spawned callback.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_zgshell_fixture.h"

namespace korv::game::item_zgshell_fixture {
namespace item_zgshell_emergence_test {
namespace {

// Follows the shell enemy from its spawn to the moment when a new enemy replaces it, one guest
// function at a time. ShellFixture supplies the memory blocks and helpers: answer sets what a stub
// returns, effect gives it a body, and stand_in replaces one of the unit's own functions that is
// tested separately here. The climb-out entry sets the turn, its frame count and the fall
// countdown, the animation callback uses them up, and the final step creates the enemy. Angles are
// kept in radians in the joints but calculated in degrees.
constexpr u32 kAnim11 = 0x802DF724, kPhys11 = 0x802DF93C, kColl11 = 0x802DF970, kAnim10 = 0x802DFA68;
constexpr u32 kPhys10 = 0x802DFB90, kColl10 = 0x802DFBAC, kSpawn = 0x802E0100, kSpawned = 0x802DE040;
// Both factors are float values. The expected results below are calculated with the same ones, so
// that they can be compared bit for bit.
constexpr f32 kToDegrees = 57.295780181884766f, kToRadians = 0.01745329238474369f;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Root and child rotations (radians) whose sum in degrees, with the one
// rounding of the climb-out entry, is exactly `degrees`.
std::pair<f32, f32> rotations_for(f32 degrees) {
  // The root takes the whole angle, rounded to float. The child gets what that rounding lost,
  // calculated in double, so the fused multiply-add of the two lands on the requested degrees.
  const f32 root = degrees / kToDegrees;
  const f32 part = kToDegrees * root;
  const f32 child = f32((f64(degrees) - f64(part)) / f64(kToDegrees));
  // This checks the pair itself, so an angle that cannot be split this way fails here and not as a
  // puzzling result in the caller.
  EXPECT_EQ(std::fmaf(kToDegrees, child, part), degrees);
  return {root, child};
}

struct ShellEmergence : ShellFixture {
  // Reads a joint field as a float from guest memory; offset 0x20 is the rotation that these tests
  // set.
  f32 joint(u32 j, u32 off) { return std::bit_cast<f32>(rt::read32(f.cpu(), j + off)); }
};

TEST_F(ShellEmergence, ClimbOutEntryTurnsUprightOverTwentyFrames) {
  // The capsule rebuild has a test of its own; here only its place in the order and its arguments
  // matter.
  stand_in(kHurtRebuild);
  // degrees is the summed rotation going in. facing, turn and root_after are what the entry must
  // leave, and draws says whether the side is left to chance.
  struct Case {
    const char* what;
    f32 degrees;
    u32 randi;
    f32 facing, turn, root_after;
    bool draws;
  };
  // The remainder of a whole turn picks the side, and the gap to upright is spread over 20 frames.
  // Minus 30 faces right with (90 + 30) / 20 = 6, and 200 faces left with (270 - 200) / 20 = 3.5.
  // A remainder of 0 has no nearer side, so a random draw decides: 0 gives 4.5 and 1 gives -4.5.
  const Case cases[] = {
      {"upright right", 90.0f, 0, 1.0f, 0.0f, 90.0f, false},
      {"upright left", -90.0f, 0, -1.0f, 0.0f, -90.0f, false},
      {"full turn, draw 0", 360.0f, 0, 1.0f, 4.5f, 0.0f, true},
      {"full turn, draw 1", 360.0f, 1, -1.0f, -4.5f, 0.0f, true},
      {"minus thirty", -30.0f, 0, 1.0f, 6.0f, -30.0f, false},
      {"four hundred fifty", 450.0f, 0, 1.0f, 0.0f, 90.0f, false},
      {"two hundred", 200.0f, 0, -1.0f, 3.5f, 200.0f, false},
      {"one hundred eighty", 180.0f, 0, -1.0f, 4.5f, 180.0f, false},
      {"minus two seventy", -270.0f, 0, 1.0f, 18.0f, -270.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [root, child] = rotations_for(c.degrees);
    f.set_f32(kRoot + 0x20, root);
    f.set_f32(kChild + 0x20, child);
    // Clear flag words let both joints report themselves dirty, which the expected call list
    // relies on.
    f.set_u32(kRoot + 0x14, 0);
    f.set_u32(kChild + 0x14, 0);
    set_byte(0xDCA, 0xEF);  // everything but the launch bit
    set_byte(0xDCB, 0xFF);
    // The words and the float below start nonzero, so the zeros checked at the end must come from
    // the entry.
    set_word(0xC9C, 5);
    set_word(0xCA0, 6);
    set_fl(0x40, 1.0f);
    set_word(0xE18, 7);
    answer(kRandi, c.randi);
    run(kClimbEntry);
    std::vector<u32> want = {k56E0, kB3A8, kHurtRebuild, kDirty, kDirty};
    // The draw comes after both joints are written and before the state change, and only for a
    // remainder of 0.
    if (c.draws) want.push_back(kRandi);
    want.push_back(kEnterState);
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    EXPECT_EQ(f.calls()[2].arg(4), 1u);
    EXPECT_EQ(f.calls()[3].arg(3), kRoot);
    EXPECT_EQ(f.calls()[4].arg(3), kChild);
    if (c.draws) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 2u);
    }
    EXPECT_EQ(states_entered(), std::vector<u32>{11});
    EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
    EXPECT_EQ(fl(0x2C), c.facing);
    EXPECT_EQ(fl(0xE00), c.turn);
    // The root keeps the remainder, so 450 degrees is stored as 90. The child is zeroed because
    // its share is now in the root.
    EXPECT_EQ(joint(kRoot, 0x20), kToRadians * c.root_after);
    EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x20), 0u);
    // 20 is the number of frames over which the turn is applied, matching the division by 20 in
    // the turn value.
    EXPECT_EQ(word(0xE0C), 20u);
    EXPECT_EQ(word(0xE14), 35u);
    EXPECT_EQ(word(0xE18), 0u);
    EXPECT_EQ(word(0xC9C), 0u);
    EXPECT_EQ(word(0xCA0), 0u);
    EXPECT_EQ(byte(0xDCB), 0xFE);
    EXPECT_EQ(fl(0x40), 0.0f);
  }
}

TEST_F(ShellEmergence, ClimbOutEntryAddsTheTwoRotationsWithOneRounding) {
  stand_in(kHurtRebuild);
  // The angles add up to about 17.19 + 63.03 = 80.2 degrees. The integer step drops the fraction,
  // so the turn is (90 - 80) / 20 = 0.5.
  const f32 root = 0.3f, child = 1.1f;
  f.set_f32(kRoot + 0x20, root);
  f.set_f32(kChild + 0x20, child);
  run(kClimbEntry);
  // fmaf rounds once, after the addition. Two separate roundings could give a different float.
  const f32 w = std::fmaf(kToDegrees, child, kToDegrees * root);
  const f32 u = f32(int(w) % 360);
  EXPECT_EQ(joint(kRoot, 0x20), kToRadians * u);
  EXPECT_EQ(fl(0xE00), (90.0f - u) / 20.0f);
}

TEST_F(ShellEmergence, ClimbOutEntryLaunchesTheShellWhenAsked) {
  stand_in(kHurtRebuild);
  f.set_f32(kRoot + 0x20, rotations_for(90.0f).first);
  f.set_f32(kChild + 0x20, rotations_for(90.0f).second);
  // Bit 0x10 asks for the launch; the previous test kept it clear.
  set_byte(0xDCA, 0x10);
  set_fl(0x44, 1.0f);
  // The stubbed launch call replaces the speed at 0x44. The result of 4 minus the fall limit shows
  // that the entry subtracts from the new value and not from the earlier 1.0.
  effect(k429C, [this](rt::Cpu&) { set_fl(0x44, 4.0f); });
  run(kClimbEntry);
  EXPECT_EQ(targets(),
            (std::vector<u32>{k56E0, kB3A8, kHurtRebuild, kDirty, kDirty, k429C, kB3A8, kAirborne, kEnterState}));
  const auto launch = f.calls_to(k429C).at(0);
  EXPECT_EQ(launch.arg(3), kGObj);
  EXPECT_EQ(launch.arg(4), kItem + 0x40);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(fl(0x44), 4.0f - kFallLimit);
  // The word at 0xE18 records that a launch took place; without one the entry leaves it at 0.
  EXPECT_EQ(word(0xE18), 1u);
}

TEST_F(ShellEmergence, ClimbOutEntryReportsARotationBeyondTheIntegers) {
  stand_in(kHurtRebuild);
  // 1e9 radians is about 5.7e10 degrees, far beyond the 32-bit range, so the integer remainder
  // cannot be formed.
  f.set_f32(kRoot + 0x20, 1.0e9f);
  effect(kAssert, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 0x803F87D8u);
    EXPECT_EQ(c.regs.gpr[4], 929u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5680u);
    // The assert handler must not return into the function, so the stub throws to leave the guest
    // call.
    throw std::runtime_error("assert");
  });
  EXPECT_ANY_THROW(run(kClimbEntry));
  // The report and the assert come before any joint is marked dirty, so the entry stops with the
  // rotations still as they were.
  const std::vector<u32> want = {k56E0, kB3A8, kHurtRebuild, kOSReport, kAssert};
  EXPECT_EQ(targets(), want);
  const auto report = f.calls_to(kOSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803F87B0u);
  EXPECT_FALSE(report.float_args());
}

TEST_F(ShellEmergence, ClimbOutEntryAssertsOnAQuaternionRoot) {
  stand_in(kHurtRebuild);
  f.set_f32(kRoot + 0x20, rotations_for(90.0f).first);
  f.set_f32(kChild + 0x20, rotations_for(90.0f).second);
  // This flag marks the root as using a quaternion, for which setting a single rotation angle is
  // refused with an assert.
  f.set_u32(kRoot + 0x14, 0x00020000);
  effect(kAssert, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 0x804D5670u);
    EXPECT_EQ(c.regs.gpr[4], 661u);
    EXPECT_EQ(c.regs.gpr[5], 0x803F8788u);
    throw std::runtime_error("assert");
  });
  EXPECT_ANY_THROW(run(kClimbEntry));
}

TEST_F(ShellEmergence, PushBackEntryGoesAirborneAndRebuildsTheCapsule) {
  stand_in(kHurtRebuild);
  set_byte(0xDCB, 0xFF);
  run(kPushBackEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kHurtRebuild, k56D0, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  // Argument 0 asks for the plain capsule, in contrast to the climb-out entry, which passes 1.
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(states_entered(), std::vector<u32>{10});
  EXPECT_EQ(f.calls()[3].arg(5), 2u);
  // Only bit 0 is cleared, and the other seven bits of the byte must survive.
  EXPECT_EQ(byte(0xDCB), 0xFE);
}

TEST_F(ShellEmergence, HurtCapsuleRebuildRaisesAndDoublesOnlyWhenAsked) {
  const f32 shape[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.5f, 1.75f};
  for (u32 k = 0; k < 8; ++k) f.set_f32(kItem + 0xE2C + 4 * k, shape[k]);
  // The first word is replaced by a bit pattern, to show that it is copied as it stands and not
  // recalculated.
  f.set_u32(kItem + 0xE2C, 0xA5A5A5A5);
  std::vector<u32> seen;
  // The shape is passed as a pointer to a temporary on the stack, so the stub copies the eight
  // words while the call is still going on.
  effect(kSetHurt, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 8; ++k) seen.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
  });
  // 0x100 must act like 1, so the request is tested as a whole word and not by its low byte.
  for (const u32 raise : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(raise);
    seen.clear();
    run(kHurtRebuild, kGObj, raise);
    ASSERT_EQ(f.calls_to(kSetHurt).size(), 1u);
    const testing::StubCall set = f.calls_to(kSetHurt)[0];
    EXPECT_EQ(set.arg(3), kGObj);
    EXPECT_EQ(set.arg(4), 0u);
    // The temporary lies 20 bytes into a frame of 56 bytes below the stack top.
    EXPECT_EQ(set.arg(5), testing::kStackTop - 56 + 20);
    std::vector<u32> want = {0xA5A5A5A5};
    for (u32 k = 1; k < 8; ++k) want.push_back(std::bit_cast<u32>(shape[k]));
    // With a request, word 2 goes from 2.0 to 6.0 and word 7 from 1.75 to 3.5; the other six stay
    // as saved.
    if (raise != 0) {
      want[2] = std::bit_cast<u32>(6.0f);
      want[7] = std::bit_cast<u32>(1.75f * 2.0f);
    }
    EXPECT_EQ(seen, want);
    EXPECT_EQ(fl(0xE2C + 8), 2.0f);  // the saved shape is left as it was
  }
}

TEST_F(ShellEmergence, ClearingTheRememberedMotionStoresThreeZeros) {
  run(kClearMotion);
  EXPECT_EQ(item_stores(), (std::vector<u32>{0xE20, 0xE24, 0xE28}));
  // The second run stores the zeros again, so there is no test for motion that is already clear.
  run(kClearMotion);
  EXPECT_EQ(item_stores(), (std::vector<u32>{0xE20, 0xE24, 0xE28}));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ShellEmergence, JointMotionBecomesTheVelocityAndIsTakenOutOfTheJoint) {
  struct Case {
    f32 facing;
    u32 flags;
    bool dirty;
  };
  // The flags decide whether the joint is marked dirty. 0x40 alone suppresses the call, adding
  // 0x00800000 brings it back, and 0x02000000 suppresses it too.
  for (const Case c :
       {Case{1.0f, 0, true}, Case{-1.0f, 0x40, false}, Case{-1.0f, 0x00800040, true}, Case{1.0f, 0x02000000, false}}) {
    SCOPED_TRACE(c.facing);
    set_fl(0x2C, c.facing);
    set_fl(0xE20, 0.5f);
    set_fl(0xE24, -2.0f);
    set_fl(0xE28, 3.0f);
    f.set_f32(kMotionJoint + 0x38, 1.25f);
    f.set_f32(kMotionJoint + 0x3C, 7.0f);
    f.set_f32(kMotionJoint + 0x40, 10.0f);
    f.set_u32(kMotionJoint + 0x14, c.flags);
    run(kMotionToVel, kMotionJoint, kItem);
    // The speed is the joint's translation minus the remembered one. Depth becomes travel along
    // the facing: 10 - 3 = 7, or -7 when facing left. Height gives 7 + 2 = 9 and the joint's first
    // axis gives 0.75.
    EXPECT_EQ(fl(0x40), c.facing * (10.0f - 3.0f));
    EXPECT_EQ(fl(0x44), 7.0f - -2.0f);
    EXPECT_EQ(fl(0x48), 1.25f - 0.5f);
    // The translation read from the joint is remembered for the next difference, before facing is
    // applied.
    EXPECT_EQ(fl(0xE20), 1.25f);
    EXPECT_EQ(fl(0xE24), 7.0f);
    EXPECT_EQ(fl(0xE28), 10.0f);
    // The joint's own translation is zeroed, so the motion moves the item and is not shown a
    // second time by the model.
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) EXPECT_EQ(rt::read32(f.cpu(), kMotionJoint + o), 0u);
    if (c.dirty) {
      ASSERT_EQ(targets(), std::vector<u32>{kDirty});
      EXPECT_EQ(f.calls()[0].arg(3), kMotionJoint);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
  }
  // No joint: nothing at all.
  run(kMotionToVel, 0, kItem);
  EXPECT_TRUE(item_stores().empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ShellEmergence, ClimbOutAnimationTurnsWhileFramesAreLeft) {
  stand_in(kMotionToVel);
  // Any nonzero count still turns. 0xFFFFFFFF is not treated as negative and goes down to
  // 0xFFFFFFFE, while 0 stays 0.
  for (const u32 left : {20u, 1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(left);
    set_word(0xE0C, left);
    set_fl(0xE00, 4.5f);
    f.set_f32(kRoot + 0x20, 0.25f);
    f.set_u32(kRoot + 0x14, 0);
    set_word(0xE14, 3);
    answer(kAnimRuns, 1);
    EXPECT_EQ(run(kAnim11), 0u);
    if (left != 0) {
      // The turn is kept in degrees per frame and converted on each step before it is added to the
      // root.
      EXPECT_EQ(joint(kRoot, 0x20), 0.25f + kToRadians * 4.5f);
      EXPECT_EQ(word(0xE0C), left - 1);
      EXPECT_EQ(targets(), (std::vector<u32>{kDirty, kAnimRuns, kMotionToVel}));
    } else {
      EXPECT_EQ(joint(kRoot, 0x20), 0.25f);
      EXPECT_EQ(word(0xE0C), 0u);
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kMotionToVel}));
    }
    const auto motion = f.calls_to(kMotionToVel).at(0);
    EXPECT_EQ(motion.arg(3), kMotionJoint);
    EXPECT_EQ(motion.arg(4), kItem);
    // The fall countdown goes down by one on each call, whether or not the shell is still turning.
    EXPECT_EQ(word(0xE14), 2u);
  }
}

TEST_F(ShellEmergence, ClimbOutAnimationFallsAfterTheCountdown) {
  answer(kAnimRuns, 1);
  f32 motion_vy = 0.0f;
  // The stub reads motion_vy by reference, so each case chooses the speed that the joint's motion
  // appears to produce.
  effect(kMotionToVel, [&](rt::Cpu&) { set_fl(0x44, motion_vy); });
  struct Case {
    u32 airborne;
    f32 before, motion, after;
  };
  const f32 g = kGravityValue;
  // before is the speed at 0x44 ahead of the call and motion what the joint gives. In the first
  // two rows gravity is taken from the smaller of them: 1 from 1 and 5, and 5 from 10 and 5. A
  // motion of either zero starts the fall at the limit.
  const Case cases[] = {
      {1, 1.0f, 5.0f, 1.0f - g},                            // rising faster than before: from the old speed
      {1, 10.0f, 5.0f, 5.0f - g},                           // slower than before: from the new speed
      {1, 5.0f, 0.0f, kFallLimit},                          // no speed at all: the fall limit
      {1, 5.0f, -0.0f, kFallLimit}, {0, 5.0f, 3.0f, 0.0f},  // on the ground: cleared
      {2, 5.0f, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.airborne << " " << c.before << " " << c.motion);
    set_word(0xE0C, 0);
    // With the countdown already at 0, the callback adjusts the vertical speed itself and does not
    // leave the joint's value in place.
    set_word(0xE14, 0);
    set_word(0xC0, c.airborne);
    set_fl(0x44, c.before);
    set_fl(0x40, 3.0f);
    motion_vy = c.motion;
    EXPECT_EQ(run(kAnim11), 0u);
    EXPECT_EQ(fl(0x44), c.after);
    // Only the value 1 counts as airborne, so the row with 2 is handled as ground: both speeds are
    // cleared and one more call is made.
    if (c.airborne == 1) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kMotionToVel}));
      EXPECT_EQ(fl(0x40), 3.0f);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kMotionToVel, k6CB8}));
      EXPECT_EQ(fl(0x40), 0.0f);
      EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    }
  }
}

TEST_F(ShellEmergence, ClimbOutEndsInANewEnemyOnTheGround) {
  stand_in(kHurtRebuild);
  answer(kAnimRuns, 0);
  struct Case {
    f32 facing;
    u32 created;
    u32 side;
  };
  // The facing is cut to an integer for the new enemy, so 0.5 becomes 0. NaN gives 0x80000000, the
  // result of the PowerPC conversion. The last row makes the creation fail.
  const Case cases[] = {{-1.0f, kEnemyGObj, 0xFFFFFFFF},
                        {1.0f, kEnemyGObj, 1},
                        {0.5f, kEnemyGObj, 0},
                        {kNaN, kEnemyGObj, 0x80000000},
                        {1.0f, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.created);
    set_word(0xE0C, 0);
    // The replacement happens only on the ground; the end of the test covers the other case.
    set_word(0xC0, 0);
    set_fl(0x2C, c.facing);
    set_word(0xE10, 0x80000055);
    set_word(0xDD8, 7);
    f.set_u32(kEnemyItem + 0xDD8, 0x12345678);
    answer(kNewEnemy, c.created);
    // The answer is 1 in all five rows, so the shell is given up even when no new enemy was
    // created.
    EXPECT_EQ(run(kAnim11), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kLbWorldPos, kHurtRebuild, k56D0, kNewEnemy}));
    const auto pos = f.calls_to(kLbWorldPos).at(0);
    EXPECT_EQ(pos.arg(3), kRoot);
    EXPECT_EQ(pos.arg(4), 0u);
    // The position is written to the function's own frame, and the same address goes on to
    // kNewEnemy, so both arguments must match.
    EXPECT_EQ(pos.arg(5), testing::kStackTop - 80 + 32);
    EXPECT_EQ(f.calls_to(kHurtRebuild).at(0).arg(4), 0u);
    const auto enemy = f.calls_to(kNewEnemy).at(0);
    EXPECT_EQ(enemy.arg(3), 0x80000055u);
    EXPECT_EQ(enemy.arg(4), testing::kStackTop - 80 + 32);
    EXPECT_EQ(enemy.arg(5), 0u);
    EXPECT_EQ(enemy.arg(6), c.side);
    // The word at 0xDD8 moves to the new enemy and is set to -1 here, so only one of them holds
    // it. If creation fails it stays where it was.
    if (c.created != 0) {
      EXPECT_EQ(rt::read32(f.cpu(), kEnemyItem + 0xDD8), 7u);
      EXPECT_EQ(word(0xDD8), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(word(0xDD8), 7u);
      EXPECT_EQ(rt::read32(f.cpu(), kEnemyItem + 0xDD8), 0x12345678u);
    }
  }
  // Ended in the air: wait for the ground.
  set_word(0xC0, 1);
  EXPECT_EQ(run(kAnim11), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
}

TEST_F(ShellEmergence, ClimbOutPhysicsLeavesTheGroundWhenRising) {
  // Only a speed above zero leaves the ground. Both zeros and NaN fail that comparison and cause
  // no call.
  for (const f32 vy : {0.5f, 0.0f, -0.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(vy);
    set_fl(0x44, vy);
    run(kPhys11);
    if (vy > 0.0f) {
      ASSERT_EQ(targets(), std::vector<u32>{kAirborne});
      EXPECT_EQ(f.calls()[0].arg(3), kItem);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(ShellEmergence, EmergenceCollisionsLandInTheAirAndLeaveTheGround) {
  // The answer of the final call must come back unchanged, so it is given a value that no other
  // step produces.
  answer(kClose, 0x77);
  for (const u32 fn : {kColl11, kColl10}) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      // Bit 0 alone reports the landing: 3 lands, while 0xFFFFFFFE, with all other bits set, does
      // not.
      for (const u32 bits : {0u, 1u, 0xFFFFFFFEu, 3u}) {
        // The ground path never asks for the air step's bits, so one pass per ground value is
        // enough.
        if (airborne != 1 && bits != 0) continue;
        SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << airborne << " " << bits);
        set_word(0xC0, airborne);
        set_fl(0x40, 1.0f);
        answer(kAirStepBits, bits);
        EXPECT_EQ(run(fn), 0x77u);
        if (airborne == 1) {
          if (bits & 1) {
            EXPECT_EQ(targets(), (std::vector<u32>{kAirStepBits, kGrounded, kClose}));
            EXPECT_EQ(f.calls()[1].arg(3), kItem);
            EXPECT_EQ(item_stores(), (std::vector<u32>{0x48, 0x44, 0x40}));
          } else {
            EXPECT_EQ(targets(), (std::vector<u32>{kAirStepBits, kClose}));
            EXPECT_TRUE(item_stores().empty());
          }
        } else {
          EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kClose}));
          // The ground step gets the air entry as its callback in r4, for the case that the ground
          // is left.
          EXPECT_EQ(f.calls()[0].arg(4), kAirEntry);
        }
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
        EXPECT_EQ(f.calls().back().arg(3), kGObj);
      }
    }
  }
}

TEST_F(ShellEmergence, PushBackAnimationRestsOrStaysAtTheEnd) {
  struct Case {
    u32 runs, airborne, slope, state;
    std::vector<u32> calls;
  };
  // The checks come in order: animation ended, on the ground, then slope. A slope enters state 9
  // unless the state is already 10 or 11, and flat ground goes through the full rest sequence.
  const std::vector<Case> cases = {
      {1, 0, 0, 10, {kAnimRuns}},
      {0, 1, 0, 10, {kAnimRuns}},
      {0, 0, 1, 10, {kAnimRuns, kSlopeTest}},
      {0, 0, 1, 11, {kAnimRuns, kSlopeTest}},
      {0, 0, 1, 4, {kAnimRuns, kSlopeTest, kEnterState}},
      {0, 0, 0, 10, {kAnimRuns, kSlopeTest, kB390, k5444, k54D4, k56E0, kEnterState, kStompable}},
  };
  // The calls in step order: the air entry's state change, then the rest's.
  item_smoke::plant(f, kAnim10,
                    {kAnimRuns, kSlopeTest, kEnterState, kB390, k5444, k54D4, k56E0, kEnterState, kStompable});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.runs << c.airborne << c.slope << " " << c.state);
    answer(kAnimRuns, c.runs);
    answer(kSlopeTest, c.slope);
    set_word(0xC0, c.airborne);
    set_word(0x24, c.state);
    EXPECT_EQ(run(kAnim10), 0u);
    EXPECT_EQ(targets(), c.calls);
    if (c.calls.back() == kEnterState) {
      const auto state = f.calls_to(kEnterState)[0];
      EXPECT_EQ(state.arg(4), c.slope != 0 ? 9u : 0u);
      EXPECT_EQ(state.arg(5), 2u);
      // Two planted calls lead to kEnterState, and the return address tells them apart. The air
      // entry's is third in the list, so it returns to 3 * 4 = 12 bytes in.
      EXPECT_EQ(state.lr, kAnim10 + 12);  // the air entry's site
    }
    if (c.calls.back() == kStompable) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).lr, kAnim10 + 32);  // the rest's site
      // The rest state also installs the stomp callback, which the path onto a slope is not
      // checked for.
      EXPECT_EQ(word(0xD30), kStompCallback);
    }
  }
}

TEST_F(ShellEmergence, PushBackPhysicsIsGravityWithoutALimit) {
  // The start speed is already a fast fall, and the result is lower by exactly one gravity step,
  // so nothing is clamped.
  set_fl(0x44, -100.0f);
  run(kPhys10);
  EXPECT_EQ(fl(0x44), -100.0f - kGravityValue);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(item_stores(), std::vector<u32>{0x44});
}

TEST_F(ShellEmergence, SpawnStartsResting) {
  // The start velocity comes from three floats in the program's data, filled here so that the copy
  // can be recognised.
  f.set_f32(0x803B86E8, 0.5f);
  f.set_f32(0x803B86EC, -1.0f);
  f.set_f32(0x803B86F0, 2.0f);
  std::vector<f32> velocity;
  effect(kCreate, [&](rt::Cpu& c) {
    // The vector is read while kCreate runs, because r6 points into the caller's stack frame.
    for (u32 k = 0; k < 3; ++k) velocity.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[6] + 4 * k)));
    c.regs.gpr[3] = kGObj;
  });
  answer(kSettle, 0x80000000);  // on the ground: any nonzero answer
  set_byte(0xE1C, 0xFF);
  // The third argument is the facing. run sets only r3 and r4 here, so r5 has to be written
  // directly before the call.
  f.cpu().regs.gpr[5] = 1;
  EXPECT_EQ(run(kSpawn, 0x80000123, 0x80700000), kGObj);
  // The facing is set before the item is settled on the ground, and the slope test follows only
  // once ground was found.
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kOrient, kSetFacingDir, kSettle, kGrounded, kSlopeTest, kB390, k5444,
                                         k54D4, k56E0, kEnterState, kStompable}));
  const auto create = f.calls_to(kCreate)[0];
  EXPECT_EQ(create.arg(3), 219u);
  EXPECT_EQ(create.arg(4), 0x80700000u);
  EXPECT_EQ(create.arg(5), 0u);
  EXPECT_EQ(create.arg(6), testing::kStackTop - 80 + 40);
  EXPECT_EQ(create.arg(7), 1u);
  EXPECT_EQ(velocity, (std::vector<f32>{0.5f, -1.0f, 2.0f}));
  EXPECT_EQ(f.calls_to(kOrient)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kSetFacingDir)[0].arg(3), kItem + 0x378);
  EXPECT_EQ(f.calls_to(kGrounded)[0].arg(3), kItem);
  EXPECT_EQ(states_entered(), std::vector<u32>{0});
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
  EXPECT_EQ(word(0xE10), 0x80000123u);
  // Only bit 0x80 is cleared; the other seven bits of the byte stay.
  EXPECT_EQ(byte(0xE1C), 0x7F);
  EXPECT_EQ(word(0xD30), kStompCallback);
}

TEST_F(ShellEmergence, SpawnFacingAndItsCollisionSide) {
  answer(kCreate, kGObj);
  struct Case {
    u32 r5;
    f32 facing;
    u32 side;
  };
  // r5 is converted as a signed number, so 0xFFFFFFFE gives -2. 0x7FFFFFFF becomes 2147483648
  // because a float cannot hold all its digits. The side is -1 for a facing of -1 only, and 1 for
  // the other four values, even for -2.
  for (const Case c : {Case{0xFFFFFFFF, -1.0f, 0xFFFFFFFF}, Case{1, 1.0f, 1}, Case{0, 0.0f, 1},
                       Case{0xFFFFFFFE, -2.0f, 1}, Case{0x7FFFFFFF, 2147483648.0f, 1}}) {
    SCOPED_TRACE(c.r5);
    // r5 may be overwritten by the guest code, so it is set again for each case.
    f.cpu().regs.gpr[5] = c.r5;
    run(kSpawn, 0, 0x80700000);
    EXPECT_EQ(fl(0x2C), c.facing);
    EXPECT_EQ(f.calls_to(kOrient).at(0).farg(1), c.facing);
    EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), c.side);
  }
}

TEST_F(ShellEmergence, SpawnOnASlopeOrInTheAir) {
  answer(kCreate, kGObj);
  // On a slope: the slope slide with the motion cleared.
  answer(kSettle, 2);
  // Any nonzero answer means a slope; 2 is used so that a comparison with 1 would fail.
  answer(kSlopeTest, 2);
  // State 3 is neither of the two emergence states, so the slide may be entered.
  set_word(0x24, 3);
  set_byte(0xE1C, 0x80);
  set_byte(0xDCB, 0x00);
  for (const u32 o : {0xE20u, 0xE24u, 0xE28u}) set_fl(o, 4.0f);
  f.cpu().regs.gpr[5] = 1;
  run(kSpawn, 0, 0x80700000);
  EXPECT_EQ(states_entered(), std::vector<u32>{9});
  EXPECT_EQ(fl(0xE20), 0.0f);
  EXPECT_EQ(fl(0xE28), 0.0f);
  EXPECT_EQ(byte(0xE1C), 0x00);
  // The slide sets bit 0 of this byte, the same bit that both emergence entries clear.
  EXPECT_EQ(byte(0xDCB), 0x01);
  // A slope while the state word says the emergence: nothing entered.
  for (const u32 state : {10u, 11u}) {
    set_word(0x24, state);
    f.cpu().regs.gpr[5] = 1;
    run(kSpawn, 0, 0x80700000);
    EXPECT_TRUE(states_entered().empty());
  }
  // No ground: in the air, not stompable.
  answer(kSettle, 0);
  f.cpu().regs.gpr[5] = 1;
  EXPECT_EQ(run(kSpawn, 0, 0x80700000), kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kOrient, kSetFacingDir, kSettle, kAirborne, kEnterState, kNoStomp}));
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
  // Nothing created: nothing else.
  answer(kCreate, 0);
  EXPECT_EQ(run(kSpawn, 0x55, 0x80700000), 0u);
  // A failed creation returns 0 at once. The 0x55 passed in is not stored, because there is no
  // item to hold it.
  EXPECT_EQ(targets(), std::vector<u32>{kCreate});
  EXPECT_TRUE(item_stores().empty());
}

TEST_F(ShellEmergence, SpawnedCallbackSetsTheTimersAndStartsInTheAir) {
  // The byte must go from 0x80 to 0x40, so one bit is cleared and its neighbour set. The other
  // byte goes from 0x81 to 0x01.
  set_byte(0xE08, 0x80);
  set_byte(0xE1C, 0x81);
  for (const u32 o : {0xE10u, 0xE14u, 0xE0Cu}) set_word(o, 9);
  run(kSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnemyInit, k5210, kSaveHurt, kEnterState, kNoStomp}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  const auto save = f.calls_to(kSaveHurt)[0];
  EXPECT_EQ(save.arg(3), kGObj);
  EXPECT_EQ(save.arg(4), 0u);
  // The saved capsule shape goes to 0xE2C, the same place from which the rebuild later takes its
  // copy.
  EXPECT_EQ(save.arg(5), kItem + 0xE2C);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
  EXPECT_EQ(byte(0xE08), 0x40);
  EXPECT_EQ(fl(0xDFC), attr(0x28));
  EXPECT_EQ(fl(0xE04), attr(0x34));
  EXPECT_EQ(byte(0xE1C), 0x01);
  // The list is in store order, ahead of what the state change adds. 0xE08 appears twice because
  // its two bits are written separately, with the timer at 0xDFC between them.
  EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0xE08, 0xDFC, 0xE08, 0xE10, 0xE14, 0xE0C, 0xE1C, 0xE04}));
}

}  // namespace
}  // namespace item_zgshell_emergence_test
}  // namespace korv::game::item_zgshell_fixture
