// Fennow's side special: the aerial launch angle from the stick (dead zone,
// clamp, the sign of a zero angle), the phases' physics and their order of
// stores, the entries' clearing order and the twin switches' arguments.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "fighter_state_fixture.h"

namespace korv::game::ft_fennow_side_special {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Checks the side special to the bit, comparing float patterns, the order of stores and the order
// of calls. The fixture's constructor plants the aerial physics with real sine and cosine, so each
// launch test just sets the stick, facing, trigger and phase before running kAirPhys. The expected
// angle comes from launch_angle, which repeats the guest's arithmetic in single precision. The
// other routines are planted by the tests that use them, with answers chosen to tell a test for
// zero from a test of the sign or of the value 1.
constexpr u32 kEnter = 0x8013D234, kAirEnter = 0x8013D2A0, kPhys = 0x8013D38C, kAirPhys = 0x8013D3AC;
constexpr u32 kColl = 0x8013D518, kAirColl = 0x8013D554, kToAir = 0x8013D590, kToGround = 0x8013D5F0;

constexpr u32 kAnim = 0x8013D30C, kAirAnim = 0x8013D348, kIasa = 0x8013D384, kAirIasa = 0x8013D388;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kFirstFrame = 0x8006EBA4, kGroundPhys = 0x80084FA8, kAirPhysics = 0x80084EEC;
constexpr u32 kDriftPhysics = 0x80084DB0, kGroundStep = 0x800827A0, kAirStep = 0x80081D0C;
constexpr u32 kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC, kClamp = 0x8007D468;
constexpr u32 kSin = 0x803263D4, kCos = 0x80326240;
constexpr u32 kAttrs = 0x80630000;

// The aim range is about 0.5 wide (0.7 - 0.2), so a stick at 0.45 is half way and gives about 25
// of the 50 degrees. The speed and the slow factor are exact in binary, so they bring no rounding
// of their own.
constexpr f32 kDeadZone = 0.2f, kFull = 0.7f, kMaxAngle = 50.0f, kSpeed = 2.75f, kSlow = 0.875f;

f64 sine(f64 x) { return std::sin(x); }
f64 cosine(f64 x) { return std::cos(x); }

struct FennowSideSpecial : ft_state_test::FighterStateFixture {
  FennowSideSpecial() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0xDC, kDeadZone);
    f.set_f32(kAttrs + 0xE0, kFull);
    f.set_f32(kAttrs + 0xE4, kMaxAngle);
    f.set_f32(kAttrs + 0xF0, kSpeed);
    f.set_f32(kAttrs + 0xF4, kSlow);
    plant(kAirPhys, {kSin, kCos, kAirPhysics, kDriftPhysics});
    float_stand_in(kSin, sine);
    float_stand_in(kCos, cosine);
  }
};

// The launch angle as the guest computes it, one single rounding per step.
f32 launch_angle(f32 y) {
  // Written as comparisons rather than std::fabs and std::min so that a NaN takes the same path as
  // in the guest: every comparison with it is false and it passes through unchanged.
  f32 a = y < 0 ? -y : y;
  if (a > kFull) a = kFull;
  const f32 d = a - kDeadZone;
  const f32 e = d < 0 ? 0.0f : d;
  // The sign comes from the stick and not from the remainder, so a down stick inside the dead zone
  // yields -0.0 rather than 0.0.
  f32 v = y < 0 ? -e : e;
  // Multiplying by the angle before dividing by the range is part of the result: the other order
  // can round differently and break the bit comparisons.
  v = v * kMaxAngle;
  const f32 q = kFull - kDeadZone;
  const f32 r = v / q;
  // The factor turns degrees into radians, so 25 degrees becomes about 0.4363.
  return 0.017453292f * r;
}

struct LaunchCase {
  const char* name;
  f32 stick_y;
  f32 facing;
};

TEST_F(FennowSideSpecial, LaunchAngleAndVelocityFollowTheStick) {
  const LaunchCase cases[] = {
      {"at the dead zone", kDeadZone, 1.0f},      {"inside the dead zone, down", -0.1f, 1.0f},
      {"inside, up, facing left", 0.05f, -1.0f},  {"half up", 0.45f, 1.0f},
      {"half down, left", -0.45f, -1.0f},         {"beyond the full aim, up", 0.95f, 1.0f},
      {"beyond the full aim, down", -1.0f, 1.0f}, {"exactly the full aim", kFull, -1.0f},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's calls, so the counts of one and the index 0 below refer to this
    // case alone.
    f.clear_calls();
    set_field(0x624, c.stick_y);
    set_field(0x2C, c.facing);
    // The trigger counts when it is nonzero; this value would fail a test for exactly 1 or for a
    // positive number.
    f.set_u32(kFighter + 0x2200, 0x80000001u);
    // Phase 0 makes the same run go on to kAirPhysics after the launch, as the last check of the
    // loop expects.
    f.set_u32(kFighter + 0x2204, 0);
    f.set_u32(kFighter + 0x222C, 0xFFFFFFFFu);
    run(kAirPhys);
    const f32 angle = launch_angle(c.stick_y);
    ASSERT_EQ(f.calls_to(kSin).size(), 1u);
    ASSERT_EQ(f.calls_to(kCos).size(), 1u);
    // farg(1) is the first float argument. Comparing bits also tells -0.0 from 0.0, which a plain
    // float comparison treats as equal.
    EXPECT_EQ(bits(static_cast<f32>(f.calls_to(kSin)[0].farg(1))), bits(angle));
    EXPECT_EQ(bits(static_cast<f32>(f.calls_to(kCos)[0].farg(1))), bits(angle));
    // The sine is taken in double and rounded to single before it meets the speed; multiplying in
    // double first could change the last bit.
    const f32 s = static_cast<f32>(std::sin(static_cast<f64>(angle)));
    const f32 co = static_cast<f32>(std::cos(static_cast<f64>(angle)));
    EXPECT_EQ(bits(field(0x84)), bits(kSpeed * s));
    // The facing is 1 or -1 here and so sets just the sign of the horizontal speed; the vertical
    // speed does not depend on it.
    EXPECT_EQ(bits(field(0x80)), bits(kSpeed * (c.facing * co)));
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x222C), 0u);  // the counter wraps
    EXPECT_EQ(f.calls_to(kAirPhysics).size(), 1u);
  }
}

TEST_F(FennowSideSpecial, ADownStickInsideTheDeadZoneGivesMinusZero) {
  // The size 0.1 is below the 0.2 dead zone, so the remainder is replaced by 0 and then negated to
  // -0.0. Its sign survives the scaling, the sine and the speed, while the cosine is 1 and leaves
  // the full 2.75 forwards.
  set_field(0x624, -0.1f);
  set_field(0x2C, 1.0f);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2204, 7);
  run(kAirPhys);
  EXPECT_EQ(bits(static_cast<f32>(f.calls_to(kSin).at(0).farg(1))), 0x80000000u);
  EXPECT_EQ(bits(field(0x84)), 0x80000000u);
  EXPECT_EQ(bits(field(0x80)), bits(kSpeed));
  // Phase 7: no physics after the launch.
  EXPECT_TRUE(f.calls_to(kAirPhysics).empty());
  EXPECT_TRUE(f.calls_to(kDriftPhysics).empty());
}

TEST_F(FennowSideSpecial, LaunchStoresThenTheSlowPhaseOnTheNewVelocity) {
  set_field(0x624, 0.45f);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x2200, 1);
  // Phase 1 scales the velocity by the slow factor in the run that launches, so each velocity word
  // is stored twice.
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x222C, 4);
  run(kAirPhys);
  const f32 angle = launch_angle(0.45f);
  const f32 vy = kSpeed * static_cast<f32>(std::sin(static_cast<f64>(angle)));
  const f32 vx = kSpeed * (-1.0f * static_cast<f32>(std::cos(static_cast<f64>(angle))));
  // The trigger is cleared and the counter goes from 4 to 5 before any velocity is written, with
  // the vertical word ahead of the horizontal one. At 25 degrees the speeds are about 1.162 and
  // -2.492, and the slow phase then leaves about 1.017 and -2.181.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{
                                  "80612200: 00000000",
                                  "8061222C: 00000005",
                                  fmt::format("80610084: {:08X}", bits(vy)),
                                  fmt::format("80610080: {:08X}", bits(vx)),
                                  fmt::format("80610084: {:08X}", bits(vy * kSlow)),
                                  fmt::format("80610080: {:08X}", bits(vx * kSlow)),
                              }));
  EXPECT_TRUE(f.calls_to(kAirPhysics).empty());
}

TEST_F(FennowSideSpecial, PhasesWithoutALaunch) {
  struct Phase {
    u32 p;
    std::size_t air, drift;
    bool slowed;
  };
  // Each row gives the phase, the expected calls to the air and drift physics, and whether the
  // velocity is slowed. The last two values are negative when read as signed and must match no
  // phase, so a test such as "below 1" would show up here.
  const Phase phases[] = {{0, 1, 0, false},           {1, 0, 0, true},           {2, 0, 1, false}, {3, 0, 0, false},
                          {0x80000000u, 0, 0, false}, {0xFFFFFFFFu, 0, 0, false}};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.p);
    f.clear_calls();
    set_field(0x80, 1.5f);
    set_field(0x84, -3.25f);
    f.set_u32(kFighter + 0x2204, p.p);
    run(kAirPhys);
    EXPECT_TRUE(f.calls_to(kSin).empty());
    EXPECT_EQ(f.calls_to(kAirPhysics).size(), p.air);
    EXPECT_EQ(f.calls_to(kDriftPhysics).size(), p.drift);
    for (const u32 target : {kAirPhysics, kDriftPhysics})
      for (const auto& call : f.calls_to(target)) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(field(0x80), p.slowed ? 1.5f * kSlow : 1.5f);
    EXPECT_EQ(field(0x84), p.slowed ? -3.25f * kSlow : -3.25f);
    // The counter belongs to the launch and not to the phase, so it stays at 0 without a trigger.
    EXPECT_EQ(word(0x222C), 0u);
  }
}

TEST_F(FennowSideSpecial, ANanStickSkipsTheClampAndTheDeadZone) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With a NaN the clamp's "greater than" and the dead zone's "less than" are both false, so the
  // sine receives a NaN. A clamp that kept the stick just when it was below the limit would give
  // 0.7 instead.
  set_field(0x624, nan);
  set_field(0x2C, 1.0f);
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirPhys);
  EXPECT_TRUE(std::isnan(f.calls_to(kSin).at(0).farg(1)));
}

TEST_F(FennowSideSpecial, EntriesClearTheScriptWordsLastToFirst) {
  const std::pair<u32, u32> entries[] = {{kEnter, 363}, {kAirEnter, 364}};
  for (const auto& [fn, state] : entries) {
    SCOPED_TRACE(state);
    f.clear_calls();
    plant(fn, {kChangeMotionState, kFirstFrame});
    // Fills the four words with a nonzero pattern, so an entry that left one alone could not pass
    // for one that cleared it.
    for (u32 o = 0x2200; o <= 0x220C; o += 4) f.set_u32(kFighter + o, 0x80808080u);
    run(fn);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
    // The state change has to come before the first frame is run, since that frame belongs to the
    // new state.
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"8061220C: 00000000", "80612208: 00000000",
                                                          "80612204: 00000000", "80612200: 00000000"}));
  }
}

TEST_F(FennowSideSpecial, GroundPhysicsIgnoresTheLaunchTrigger) {
  plant(kPhys, {kGroundPhys});
  // The trigger is set as for an aerial launch, yet the ground routine must neither use it nor
  // clear it.
  f.set_u32(kFighter + 0x2200, 1);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kGroundPhys).at(0).arg(3), kGObj);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(FennowSideSpecial, SwitchesKeepTheFrameAndLandingClampsTheDrift) {
  // The third list names the callee that runs for real instead of being recorded. kToAir therefore
  // never appears in order(), while the calls it makes do.
  plant(kColl, {kGroundStep, kToAir}, {kToAir});
  plant(kToAir, {kAirborne, kChangeMotionState});
  plant(kAirColl, {kAirStep, kToGround}, {kToGround});
  plant(kToGround, {kGrounded, kChangeMotionState, kClamp});
  set_field(0x894, 12.625f);
  // The two collision steps read their answers in opposite ways: the ground routine switches on 0
  // and the air routine on a nonzero value. These first answers keep both states as they are.
  answer(kGroundStep, 1);
  run(kColl);  // still on the floor
  answer(kAirStep, 0);
  run(kAirColl);  // still in the air
  EXPECT_TRUE(state_changes().empty());

  answer(kGroundStep, 0);
  run(kColl);
  // The calls were not cleared, so the list opens with the two steps that led to no switch.
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kAirStep, kGroundStep, kAirborne, kChangeMotionState}));
  // Just the top bit is set, so the landing test must be for nonzero and not for a positive
  // number.
  answer(kAirStep, 0x80000000u);
  const std::size_t before = order().size();
  run(kAirColl);
  EXPECT_EQ(targets_since(before), (std::vector<u32>{kAirStep, kGrounded, kChangeMotionState, kClamp}));
  // The helpers for leaving and touching the ground, and the clamp, take the fighter itself, while
  // the state change takes the GObj.
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kGrounded).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kClamp).at(0).arg(3), kFighter);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  for (const auto& c : changes) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.flags, 0x0C4C508Au);
    // Both directions pass the same flags, and the frame comes from field 0x894, so the move
    // carries on at 12.625 instead of starting over.
    EXPECT_EQ(c.frame, 12.625);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
    EXPECT_EQ(c.partner, 0u);
  }
  EXPECT_EQ(changes[0].state, 364u);
  EXPECT_EQ(changes[1].state, 363u);
}

TEST_F(FennowSideSpecial, AnimationsEndInTheCommonStatesAndTheInputStepsAreEmpty) {
  plant(kAnim, {kFramesLeft, kIdle});
  plant(kAirAnim, {kFramesLeft, kFall});
  plant(kIasa, {});
  plant(kAirIasa, {});
  // Just 0 ends the animation. The value with the top bit set would end it too if the guest tested
  // for zero or less.
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(left);
    f.clear_calls();
    answer(kFramesLeft, left);
    run(kAnim);
    run(kAirAnim);
    const std::size_t ends = left == 0 ? 1 : 0;
    ASSERT_EQ(f.calls_to(kIdle).size(), ends);
    ASSERT_EQ(f.calls_to(kFall).size(), ends);
    if (ends != 0) {
      EXPECT_EQ(f.calls_to(kIdle)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kFall)[0].arg(3), kGObj);
    }
    for (const auto& c : f.calls_to(kFramesLeft)) EXPECT_EQ(c.arg(3), kGObj);
  }
  f.clear_calls();
  run(kIasa);
  run(kAirIasa);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_fennow_side_special
