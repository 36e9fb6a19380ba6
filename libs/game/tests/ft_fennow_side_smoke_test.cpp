// Fennow's side special on the port fixture: the entries, the aerial launch
// at the stick's angle and the phases' physics, the shared state shapes and
// the twin switches at the frame reached.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter_state_fixture.h"

namespace korv::game::ft_fennow_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;

// Runs the guest's side special routines by address and checks the calls they make and the fighter
// fields they leave. Each routine is planted with its callees, run on the fixture's fighter, and
// then judged by the recorded calls. That record builds up within a test, so later checks index
// past the state changes made earlier.
constexpr u32 kEnter = 0x8013D234, kAirEnter = 0x8013D2A0, kAnim = 0x8013D30C, kAirAnim = 0x8013D348;
constexpr u32 kIasa = 0x8013D384, kAirIasa = 0x8013D388, kPhys = 0x8013D38C, kAirPhys = 0x8013D3AC;
constexpr u32 kColl = 0x8013D518, kAirColl = 0x8013D554, kToAir = 0x8013D590, kToGround = 0x8013D5F0;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhys = 0x80084FA8, kAirPhysics = 0x80084EEC, kDriftPhysics = 0x80084DB0;
constexpr u32 kGroundStep = 0x800827A0, kAirStep = 0x80081D0C, kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC;
constexpr u32 kClamp = 0x8007D468, kSin = 0x803263D4, kCos = 0x80326240;
constexpr u32 kAttrs = 0x80630000;

f64 sine(f64 x) { return std::sin(x); }
f64 cosine(f64 x) { return std::cos(x); }

struct FennowSide : ft_state_test::FighterStateFixture {
  FennowSide() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennowspecials");
    // The launch reads its tuning through this pointer, so it must be set before kAirPhys runs.
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0xDC, 0.25f);
    f.set_f32(kAttrs + 0xE0, 0.75f);
    f.set_f32(kAttrs + 0xE4, 45.0f);
    f.set_f32(kAttrs + 0xF0, 3.0f);
    f.set_f32(kAttrs + 0xF4, 0.5f);
  }
};

TEST_F(FennowSide, EntriesStatesAndSwitches) {
  for (const u32 fn : {kEnter, kAirEnter}) plant(fn, {kChangeMotionState, kFirstFrame});
  f.set_u32(kFighter + 0x220C, 9);
  run(kEnter);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[0].state, 363u);
  EXPECT_EQ(state_changes()[1].state, 364u);
  EXPECT_EQ(word(0x220C), 0u);
  for (const u32 fn : {kIasa, kAirIasa}) {
    plant(fn, {});
    run(fn);
  }
  // No answer is given for kFramesLeft, so it reports 0 and both animations end, one in kIdle and
  // one in kFall.
  plant(kAnim, {kFramesLeft, kIdle});
  plant(kAirAnim, {kFramesLeft, kFall});
  plant(kPhys, {kGroundPhys});
  for (const u32 fn : {kAnim, kAirAnim, kPhys}) run(fn);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 1u);

  plant(kColl, {kGroundStep, kToAir}, {kToAir});
  plant(kToAir, {kAirborne, kChangeMotionState});
  plant(kAirColl, {kAirStep, kToGround}, {kToGround});
  plant(kToGround, {kGrounded, kChangeMotionState, kClamp});
  set_field(0x894, 7.0f);
  // kGroundStep has no answer either and reports 0, meaning no floor, so kColl goes on to kToAir.
  // The air step below needs a nonzero answer to land.
  run(kColl);
  answer(kAirStep, 1);
  run(kAirColl);
  const auto changes = state_changes();
  // Indices 0 and 1 belong to the two entries above, so the switches start at 2.
  EXPECT_EQ(changes[2].state, 364u);
  EXPECT_EQ(changes[2].flags, 0x0C4C508Au);
  EXPECT_EQ(changes[2].frame, 7.0);
  EXPECT_EQ(changes[3].state, 363u);
  EXPECT_EQ(f.calls_to(kClamp).size(), 1u);
}

TEST_F(FennowSide, LaunchAtTheStickAngleThenThePhase) {
  plant(kAirPhys, {kSin, kCos, kAirPhysics, kDriftPhysics});
  float_stand_in(kSin, sine);
  float_stand_in(kCos, cosine);
  // A full down stick is clamped from 1.0 to 0.75, and less the 0.25 dead zone leaves 0.5 of a 0.5
  // range, so the angle is the whole 45 degrees downwards.
  set_field(0x624, -1.0f);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2204, 1);
  run(kAirPhys);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x222C), 1u);
  EXPECT_LT(field(0x84), 0.0f);
  // Phase 1 halves the launch speed in the same run: -3.0 * 0.7071 * 0.5 is about -1.0607.
  EXPECT_NEAR(field(0x84), -3.0f * std::sin(0.7853982f) * 0.5f, 1e-5);
  EXPECT_NEAR(field(0x80), -3.0f * std::cos(0.7853982f) * 0.5f, 1e-5);
  f.set_u32(kFighter + 0x2204, 0);
  run(kAirPhys);
  f.set_u32(kFighter + 0x2204, 2);
  run(kAirPhys);
  f.set_u32(kFighter + 0x2204, 3);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 1u);
  EXPECT_EQ(f.calls_to(kDriftPhysics).size(), 1u);
  // The first run cleared the trigger at 0x2200, so the three later runs change phase without
  // launching again.
  EXPECT_EQ(f.calls_to(kSin).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_fennow_side_smoke
