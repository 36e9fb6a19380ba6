// Quessa's side special on the port fixture: the reset that picks the
// strong form, the entries, the wind-up's physics, walls and switches, the
// take-off into the dash, the dash's physics, walls and the hits it
// accepts, and the end states with the explosion and rebound.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_side_special_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Addresses of the routines under test. Each is run by address with its callees planted, so calls
// and arguments are recorded and the fighter's fields can be read back. kReset and kDashHit are
// also data: the ground and air entries store the first in word 0x21EC, the dash entry the second
// in 0x21F4.
constexpr u32 kReset = 0x8011C2F4, kEnter = 0x8011C34C, kAirEnter = 0x8011C3C4, kDashHit = 0x8011C430;
constexpr u32 kStartAnim = 0x8011C4F0, kAirStartAnim = 0x8011C588, kStartPhys = 0x8011C5F0;
constexpr u32 kAirStartPhys = 0x8011C644, kStartColl = 0x8011C664, kAirStartColl = 0x8011C6FC;
constexpr u32 kToAirStart = 0x8011C7B0, kToStart = 0x8011C818, kDashAnim = 0x8011C878, kDashPhys = 0x8011C8CC;
constexpr u32 kDashColl = 0x8011C93C, kEnterDash = 0x8011C9E0, kEndAnim = 0x8011CA84, kAirEndAnim = 0x8011CAC0;
constexpr u32 kEndPhys = 0x8011CB04, kAirEndPhys = 0x8011CB24, kEndColl = 0x8011CB44, kAirEndColl = 0x8011CB80;
constexpr u32 kToAirEnd = 0x8011CBBC, kToEnd = 0x8011CC18, kEndVorsh = 0x8011CC74, kAirEndVorsh = 0x8011CD30;
constexpr u32 kEmpties[] = {0x8011C5E8, 0x8011C5EC, 0x8011C8C8, 0x8011CAFC, 0x8011CB00};

// Planted callees answer zero unless a test says otherwise, so by default the frames have run out,
// the ground step has lost the ground and the air step has not landed.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kAccelToVel = 0x8007CA80;
constexpr u32 kSelfFromGround = 0x8007CB74, kDecelerate = 0x8007CE94, kFallStep = 0x8007D494;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C, kGroundLeft = 0x80082708;
constexpr u32 kGroundStep = 0x800827A0, kAirMove = 0x80084EEC, kGroundMove = 0x80084F3C, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kJointPoint = 0x8000B1CC, kExplosion = 0x802BD158;
// Compared as values stored in word 0x21F8, not called: the dash entry writes the first, the end
// entries the second.
constexpr u32 kForwardHitlag = 0x8007F76C, kBackHitlag = 0x8007F7B4;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoint = 0x80650000;
constexpr u32 kStruck = 0x806B0000, kStruckRecord = 0x806B1000;

// A fighter with an attribute table and one joint. Tests that loop over cases build a new instance
// per case, so neither memory nor recorded calls carry over.
struct QuessaSideSpecial : ft_state_test::FighterStateFixture {
  QuessaSideSpecial() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessaspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The end entries pass the joint at this parts offset to kJointPoint after a hit.
    f.set_u32(kParts + 0x40, kJoint);
    // The reset's threshold is an integer, so it stays out of the float loop below. Read as signed
    // it is negative, and a zero-extended counter cannot be below it.
    f.set_u32(kAttrs + 0x30, 0x80000005);
    // Each attribute holds its own offset over eight, so a wrong offset gives a wrong number: 0x34
    // is 52, hence 6.5. Eighths are exact in f32, which lets the tests compare with EXPECT_EQ.
    for (u32 off = 0x34; off <= 0x6C; off += 4) f.set_f32(kAttrs + off, f32(off) / 8.0f);
    // Scales the take-off step in the ground wind-up.
    set_field(0x38, 2.0f);
  }
  // TestBody is pure virtual in the gtest base; without this override the struct could not be
  // built as a local variable.
  void TestBody() override {}
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
};

TEST_F(QuessaSideSpecial, ResetTakesTheStrongFormOnlyBelowTheThreshold) {
  // The comparison is strict, so 5 against 5 stays weak. In the last case an unsigned comparison
  // would put 0x90 below 0x80000005 and wrongly pick the strong form.
  for (const auto& [frames, threshold, strong] :
       {std::tuple{u8(4), 5u, 1u}, std::tuple{u8(5), 5u, 0u}, std::tuple{u8(0x90), 0x80000005u, 0u}}) {
    QuessaSideSpecial t;
    t.f.set_u32(kAttrs + 0x30, threshold);
    rt::write8(t.f.cpu(), kFighter + 0x673, frames);
    // Nonzero seeds, so that the zeros checked after the run must come from the reset.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 3);
    t.set_field(0x80, 1.0f);
    t.run(kReset);
    EXPECT_EQ(t.word(0x2340), strong) << int(frames);
    EXPECT_EQ(t.byte(0x2072) & 0x08, strong ? 0x08 : 0);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x220C), 0u);
    EXPECT_EQ(t.field(0x80), 0.0f);
  }
}

TEST_F(QuessaSideSpecial, EntriesArmTheResetAndStartTheWindUp) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  // Facing left negates the ground speed, 6.5 becoming -6.5, while the air entry's vertical 8.0
  // keeps its sign.
  set_field(0x2C, -1.0f);
  run(kEnter);
  EXPECT_EQ(word(0x21EC), kReset);
  EXPECT_EQ(field(0xEC), -0x34 / 8.0f);
  run(kAirEnter);
  EXPECT_EQ(field(0x84), 0x40 / 8.0f);
  EXPECT_EQ(state_changes()[0].state, 354u);
  EXPECT_EQ(state_changes()[1].state, 357u);
}

TEST_F(QuessaSideSpecial, WindUpPhysicsWallsAndSwitches) {
  plant(kStartPhys, {kAccelToVel, kSelfFromGround});
  plant(kAirStartPhys, {kAirMove});
  // The switch named in the last list runs for real, so the state changes checked at the end come
  // from the collision routines alone.
  plant(kStartColl, {kGroundStep, kToAirStart}, {kToAirStart});
  plant(kAirStartColl, {kAirStep, kToStart}, {kToStart});
  plant_sites(kToAirStart, {kToAir, kChangeMotionState});
  plant_sites(kToStart, {kToGround, kChangeMotionState});
  stand_in(kToAir);
  stand_in(kToGround);
  stand_in(kChangeMotionState);
  run(kStartPhys);
  const auto accel = f.calls_to(kAccelToVel)[0];
  EXPECT_EQ(accel.farg(1), 0x38 / 8.0f);
  EXPECT_EQ(accel.farg(2), 0x3C / 8.0f);
  EXPECT_EQ(accel.farg(3), 0.0);
  run(kAirStartPhys);
  // Contact bits 0x3F count as a wall for a fighter facing right. The ground step answers zero
  // here, so this run both switches to the air state and stops at the wall.
  set_word(0x824, 0x3F);
  set_field(0xEC, 3.0f);
  run(kStartColl);
  EXPECT_EQ(field(0xEC), 0.0f);
  EXPECT_EQ(word(0x2200), 1u);
  // Cleared again so that the ceiling case has to set the flag itself.
  set_word(0x2200, 0);
  set_word(0x824, 0x6000);
  set_field(0x84, 2.0f);
  run(kAirStartColl);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2200), 1u);
  // Until now the air step answered zero and no landing took place; this run adds the second state
  // change.
  answer(kAirStep, 1);
  run(kAirStartColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 357u);
  EXPECT_EQ(changes[0].flags, 0x0C4C5084u);
  EXPECT_EQ(changes[1].state, 354u);
}

TEST_F(QuessaSideSpecial, WindUpEndsInTheDashAfterTheTakeOffStep) {
  plant(kStartAnim, {kFramesLeft, kEndVorsh, kToAir, kEnterDash});
  plant(kAirStartAnim, {kFramesLeft, kAirEndVorsh, kEnterDash});
  // With facing 1 and scale 2 the take-off moves 4.0 x 2 back, 10 to 2, and 3.5 x 2 up, 1 to 8.
  set_field(0xB0, 10.0f);
  set_field(0xB4, 1.0f);
  run(kStartAnim);
  EXPECT_EQ(field(0xB0), 2.0f);
  EXPECT_EQ(field(0xB4), 8.0f);
  EXPECT_EQ(f.calls_to(kEnterDash).size(), 1u);
  // A wind-up stopped by a wall or ceiling goes to the end state, so the dash entry count stays at
  // one.
  set_word(0x2200, 1);
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(f.calls_to(kEndVorsh).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirEndVorsh).size(), 1u);
}

TEST_F(QuessaSideSpecial, DashStartsPhysicsAndEnds) {
  plant(kEnterDash, {kChangeMotionState});
  plant(kDashAnim, {kAirEndVorsh, kFramesLeft, kAirEndVorsh});
  plant(kDashPhys, {kDecelerate, kFallStep});
  plant(kDashColl, {kAirStep, kToGround, kEndVorsh, kAirEndVorsh});
  set_word(0x2340, 1);
  run(kEnterDash);
  EXPECT_EQ(field(0x80), 0x48 / 8.0f);
  EXPECT_EQ(field(0x84), 0x4C / 8.0f);
  EXPECT_EQ(state_changes()[0].state, 360u);
  EXPECT_EQ(word(0x21F8), kForwardHitlag);
  EXPECT_EQ(word(0x21F4), kDashHit);
  // Word 0x220C ends the dash at once, before the animation is asked for its remaining frames.
  set_word(0x220C, 1);
  run(kDashAnim);
  EXPECT_TRUE(f.calls_to(kFramesLeft).empty());
  // Turns on the deceleration and selects the fall attribute at 0x58.
  set_word(0x2204, 1);
  run(kDashPhys);
  EXPECT_EQ(f.calls_to(kDecelerate)[0].farg(1), 0x54 / 8.0f);
  EXPECT_EQ(f.calls_to(kFallStep)[0].farg(1), 0x58 / 8.0f);
  EXPECT_EQ(f.calls_to(kFallStep)[0].farg(2), 0x5C / 8.0f);
  // Landing and wall together: the routine enters the ground end and then the air end as well.
  answer(kAirStep, 1);
  set_word(0x824, 0x3F);
  run(kDashColl);
  // One call from the dash entry, one from its animation, two from its physics and four from the
  // collision.
  EXPECT_EQ(order().size(), 8u);
  EXPECT_EQ(word(0x2208), 1u);
  EXPECT_EQ(f.calls_to(kAirEndVorsh).size(), 2u);
}

TEST_F(QuessaSideSpecial, DashHitStopsAtCounterStancesAndNonFighters) {
  // Kind and state must match as a pair: state 365 ends the dash for kind 9 but not for kind 2.
  for (const auto& [kind, state, ends] : {std::tuple{9u, 365u, true}, std::tuple{26u, 371u, true},
                                          std::tuple{9u, 369u, false}, std::tuple{2u, 365u, false}}) {
    QuessaSideSpecial t;
    t.plant(kDashHit, {kAirEndVorsh});
    t.set_word(0x20AC, kStruck);
    t.f.set_u32(kStruck + 0x2C, kStruckRecord);
    t.f.set_u32(kStruckRecord + 4, kind);
    t.f.set_u32(kStruckRecord + 0x10, state);
    // Bit 0x04 makes the callback look at the struck object's record.
    rt::write8(t.f.cpu(), kFighter + 0x221C, 0x04);
    t.set_field(0x84, 2.0f);
    t.run(kDashHit);
    EXPECT_EQ(t.f.calls_to(kAirEndVorsh).size(), ends ? 1u : 0u) << kind << " " << state;
    EXPECT_EQ(t.word(0x2208), ends ? 1u : 0u);
    EXPECT_EQ(t.field(0x84), ends ? 0.0f : 2.0f);
  }
}

TEST_F(QuessaSideSpecial, EndStatesSwitchAndEnd) {
  plant(kEndAnim, {kFramesLeft, kIdle});
  plant(kAirEndAnim, {kFramesLeft, kFall});
  plant(kEndPhys, {kGroundMove});
  plant(kAirEndPhys, {kAirMove});
  plant(kEndColl, {kGroundLeft, kToAirEnd}, {kToAirEnd});
  plant(kAirEndColl, {kAirStep, kToEnd}, {kToEnd});
  plant_sites(kToAirEnd, {kToAir, kChangeMotionState});
  plant_sites(kToEnd, {kToGround, kChangeMotionState});
  stand_in(kToAir);
  stand_in(kToGround);
  stand_in(kChangeMotionState);
  // Run before the other routines, while the call order is still empty, so a call from one of them
  // would show.
  for (const u32 fn : kEmpties) run(fn);
  EXPECT_TRUE(order().empty());
  run(kEndAnim);
  run(kAirEndAnim);
  run(kEndPhys);
  run(kAirEndPhys);
  // The ground check answers zero, so the fighter goes to the air end state.
  run(kEndColl);
  answer(kAirStep, 1);
  run(kAirEndColl);
  EXPECT_EQ(state_changes().at(0).state, 358u);
  EXPECT_EQ(state_changes().at(0).flags, 0x5000u);
  EXPECT_EQ(state_changes().at(1).state, 355u);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  EXPECT_EQ(f.calls_to(kToGround).size(), 1u);
}

TEST_F(QuessaSideSpecial, VorshEntriesExplodeAndReboundOnlyAfterAHit) {
  for (const u32 entry : {kEndVorsh, kAirEndVorsh}) {
    for (const u32 hit : {0u, 1u}) {
      QuessaSideSpecial t;
      t.plant(entry, {kChangeMotionState, kJointPoint, kExplosion});
      // Word 0x2208 is the hit mark left by the dash's wall test or hit callback; it alone decides
      // on the explosion.
      t.set_word(0x2208, hit);
      t.set_word(0x2340, 1);
      t.set_field(0x80, 3.0f);
      t.set_field(0x84, 6.0f);
      t.run(entry);
      EXPECT_EQ(t.word(0x21F8), kBackHitlag);
      EXPECT_EQ(t.f.calls_to(kExplosion).size(), hit);
      // On the ground the state is 355 with or without a hit; in the air a hit selects 359 in
      // place of 358.
      EXPECT_EQ(t.state_changes()[0].state, entry == kEndVorsh ? 355u : hit ? 359u : 358u);
      if (hit == 0) continue;
      EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(3), kJoint);
      const auto explosion = t.f.calls_to(kExplosion)[0];
      // The explosion must get the same vector that kJointPoint was told to fill.
      EXPECT_EQ(explosion.arg(4), t.f.calls_to(kJointPoint)[0].arg(5));
      EXPECT_EQ(explosion.arg(5), 1u);
      // The rebound replaces the seeded 3 and 6 with 12.0 and 12.5.
      EXPECT_EQ(t.field(0x80), 0x60 / 8.0f);
      EXPECT_EQ(t.field(0x84), 0x64 / 8.0f);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_side_special_smoke
