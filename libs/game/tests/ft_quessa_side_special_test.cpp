// Quessa's side special on the port fixture: the reset's strong form by the
// input counter (zero-extended byte against a signed attribute), the entries'
// stores, the start physics' arguments, the wall test's exact facings, the
// ceiling, the twin switches, the take-off, the dash's speed and callbacks,
// its gravity choice read twice, its collision's order, the hit callback's
// kind and state filter and its vertical speed, and the end entries' frame
// zeroing, explosion and rebound.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_side_special_test {
namespace {

using ft_quessa_test::joint;
using ft_quessa_test::kAttrs;
using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// Addresses of the routines under test. A test runs one, then compares the ordered list of stores
// to the fighter and the ordered list of planted calls, so an extra, missing or swapped step
// fails. kReset and kHitEnd also appear as stored callback values.
constexpr u32 kReset = 0x8011C2F4, kEnter = 0x8011C34C, kAirEnter = 0x8011C3C4, kHitEnd = 0x8011C430;
constexpr u32 kStartAnim = 0x8011C4F0, kAirStartAnim = 0x8011C588, kStartIasa = 0x8011C5E8;
constexpr u32 kAirStartIasa = 0x8011C5EC, kStartPhys = 0x8011C5F0, kAirStartPhys = 0x8011C644;
constexpr u32 kStartColl = 0x8011C664, kAirStartColl = 0x8011C6FC, kToAirStart = 0x8011C7B0;
constexpr u32 kToStart = 0x8011C818, kDashAnim = 0x8011C878, kDashIasa = 0x8011C8C8, kDashPhys = 0x8011C8CC;
constexpr u32 kDashColl = 0x8011C93C, kEnterDash = 0x8011C9E0, kEndAnim = 0x8011CA84, kAirEndAnim = 0x8011CAC0;
constexpr u32 kEndIasa = 0x8011CAFC, kAirEndIasa = 0x8011CB00, kEndPhys = 0x8011CB04, kAirEndPhys = 0x8011CB24;
constexpr u32 kEndColl = 0x8011CB44, kAirEndColl = 0x8011CB80, kToAirEnd = 0x8011CBBC, kToEnd = 0x8011CC18;
constexpr u32 kEndVorsh = 0x8011CC74, kAirEndVorsh = 0x8011CD30;

// Callees that the tests plant. Some take the object and some the fighter in the first argument,
// and the tests check which: kAirward and kGroundward get kFighter, kFramesLeft gets kGObj.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kAccelToVel = 0x8007CA80;
constexpr u32 kGroundMovement = 0x8007CB74, kDecelerate = 0x8007CE94, kFall = 0x8007D494, kAirward = 0x8007D5D4;
constexpr u32 kGroundward = 0x8007D7FC, kAirStep = 0x80081D0C, kEndGroundStep = 0x80082708;
constexpr u32 kGroundStep = 0x800827A0, kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kIdle = 0x8008A2BC;
constexpr u32 kFallEnter = 0x800CC730, kJointPoint = 0x8000B1CC, kExplode = 0x802BD158;
// Values for word 0x21F8, not planted as calls: the dash entry stores kForward and the end entries
// store kBackward.
constexpr u32 kForward = 0x8007F76C, kBackward = 0x8007F7B4;
// The fighter's word 0x20AC points to kStruck, whose word 0x2C points to the record holding kind
// and state.
constexpr u32 kStruck = 0x806C0000, kStruckRecord = 0x806D0000;

// Compares unequal to both 1 and -1, so a NaN facing must match neither wall group.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Fixture with known attributes, plus helpers that build expected values in the form the fixture
// logs them. It is constructed inside the tests, one per case where state must not leak from one
// case to the next.
struct Side : QuessaFixture {
  Side() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessaspecials"}) {
    // Attribute values encode their offset, so reading a neighbour shows: 0x44 holds 9.0 and 0x48
    // holds 9.5. The method a() repeats this formula, and the two must change together.
    for (u32 off = 0x34; off < 0x70; off += 4) attr_f32(off, 0.5f + f32(off) / 8.0f);
    attr_u32(0x30, 10);
    set_field(0x2C, 1.0f);
    set_field(0x38, 2.0f);
    // The current animation frame. A fraction cannot be mistaken for the 0.0 that a fresh entry
    // passes, so it shows whether a switch carried the frame over.
    set_field(0x894, 6.25f);
  }
  // Formats a word store as address and eight hex digits; store8 uses two digits, so a store of
  // the wrong width does not match either. Comparing bits also separates 0.0 from -0.0.
  std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
  std::string store8(u32 offset, u8 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }
  f32 a(u32 off) { return f32(0.5f + f32(off) / 8.0f); }
  // Checks the first recorded state change. Rate 1, blend 0 and no partner are common to all the
  // changes tested here, so callers give just the state, flags and frame.
  void expect_change(u32 state, u32 flags, f64 frame) {
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, flags);
    EXPECT_EQ(change.frame, frame);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
  }
};

TEST(QuessaDashAttack, ResetClearsAndTakesTheStrongFormBelowTheThreshold) {
  struct Case {
    const char* what;
    u8 counter;
    u32 threshold;
    bool strong;
  };
  // A sign-extended 0x80 would be -128 and fall below 0, and an unsigned 0xFFFFFFFF would lie
  // above 0. Either mistake would pick the strong form where these cases expect the weak one.
  const Case cases[] = {
      {"below", 9, 10, true},
      {"equal", 10, 10, false},
      {"above", 11, 10, false},
      {"the byte is not signed", 0x80, 0, false},
      {"high byte below a large threshold", 0xFE, 0xFF, true},
      {"the threshold is signed", 0, 0xFFFFFFFF, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Side t;
    t.set_byte(0x673, k.counter);
    t.attr_u32(0x30, k.threshold);
    // Bit 0x08 is clear and others are set: 0x41 must become 0x49, so the strong form adds its bit
    // and keeps the rest.
    t.set_byte(0x2072, 0x41);
    // Neither 0 nor 1, so both forms have to write this word.
    t.set_word(0x2340, 7);
    t.run(kReset);
    // The order is part of the check: the four variables from the highest down, the speed, word
    // 0x6A4, then the strong bit if taken, and the form word last.
    std::vector<std::string> stores = {t.store(0x220C, 0), t.store(0x2208, 0), t.store(0x2204, 0),
                                       t.store(0x2200, 0), t.store(0x80, 0),   t.store(0x6A4, 0)};
    if (k.strong) stores.push_back(t.store8(0x2072, 0x49));
    stores.push_back(t.store(0x2340, k.strong ? 1 : 0));
    EXPECT_EQ(t.fighter_stores(), stores);
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(QuessaDashAttack, EntriesArmTheResetAndStart) {
  // The ground speed is 7.0 times facing, so facing left stores -7.0. Vertical speed is cleared
  // first.
  for (const f32 facing : {1.0f, -1.0f}) {
    Side t;
    t.plant(kEnter, {kChangeMotionState, kFirstFrame});
    t.set_field(0x2C, facing);
    t.run(kEnter);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x21EC, kReset), t.store(0x84, 0),
                                                            t.store(0xEC, ft_state_test::bits(t.a(0x34) * facing))}));
    t.expect_change(354, 0, 0.0);
    // The first-frame call must follow the state change.
    EXPECT_EQ(t.order().back(), kFirstFrame);
  }
  Side t;
  t.plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  // Arithmetic on this value would set its quiet bit and store 7FE00001, so the expected 7FA00001
  // shows a plain copy with no facing multiplied in.
  t.attr_u32(0x40, 0x7FA00001);  // copied unchanged, a signalling NaN included
  t.run(kAirEnter);
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x21EC, kReset), t.store(0x84, 0x7FA00001)}));
  t.expect_change(357, 0, 0.0);
  EXPECT_EQ(t.f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
}

TEST(QuessaDashAttack, StartPhysicsAcceleratesTowardTheTargetByFacing) {
  for (const f32 facing : {1.0f, -1.0f}) {
    Side t;
    t.plant(kStartPhys, {kAccelToVel, kGroundMovement});
    t.set_field(0x2C, facing);
    t.run(kStartPhys);
    const auto accel = t.f.calls_to(kAccelToVel).at(0);
    EXPECT_EQ(accel.arg(3), kFighter);
    // Both the acceleration and the target take the sign of facing: 7.5 and 8.0 to the right, -7.5
    // and -8.0 to the left.
    EXPECT_EQ(accel.farg(1), f64(t.a(0x38) * facing));
    EXPECT_EQ(accel.farg(2), f64(t.a(0x3C) * facing));
    EXPECT_EQ(accel.farg(3), 0.0);
    EXPECT_EQ(t.f.calls_to(kGroundMovement).at(0).arg(3), kGObj);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAccelToVel, kGroundMovement}));
  }
}

// One setting of the contact word 0x824 and the facing, with whether it counts as a wall. The
// table is shared by the ground wind-up, the air wind-up and the dash.
struct WallCase {
  const char* what;
  u32 contacts;
  f32 facing;
  bool wall;
};
// Bits 0xFC0 count when facing is exactly -1 and bits 0x3F when it is exactly 1. The half and NaN
// rows fail a test that looks at the sign alone. The last row avoids both groups but includes
// 0x6000, which matters to the air wind-up.
const WallCase kWalls[] = {
    {"right group facing left", 0x00000FC0, -1.0f, true},
    {"one bit of the right group facing left", 0x00000040, -1.0f, true},
    {"left group facing right", 0x0000003F, 1.0f, true},
    {"one bit of the left group facing right", 0x00000001, 1.0f, true},
    {"right group facing right", 0x00000FC0, 1.0f, false},
    {"left group facing left", 0x0000003F, -1.0f, false},
    {"both groups, half facing", 0x00000FFF, 0.5f, false},
    {"both groups, NaN facing", 0x00000FFF, kNaN, false},
    {"other bits", 0xFFFFF000, 1.0f, false},
};

TEST(QuessaDashAttack, GroundStartCollisionLeavesTheGroundThenTestsTheWall) {
  for (const WallCase& w : kWalls) {
    for (const u32 ground : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{} ground {}", w.what, ground));
      Side t;
      t.plant(kStartColl, {kGroundStep, kToAirStart});
      t.answer(kGroundStep, ground);
      t.set_word(0x824, w.contacts);
      t.set_field(0x2C, w.facing);
      t.set_field(0xEC, 3.0f);
      t.run(kStartColl);
      // A ground step of zero means the ground is lost. The switch is planted and does not run, so
      // the stores below belong to the collision routine itself.
      EXPECT_EQ(t.f.calls_to(kToAirStart).size(), ground ? 0u : 1u);
      // The wall test follows in both cases, so losing the ground does not skip it. It clears
      // ground speed 0xEC and raises the stop flag that the animation routine reads when the
      // frames run out.
      const std::vector<std::string> stores =
          w.wall ? std::vector<std::string>{t.store(0xEC, 0), t.store(0x2200, 1)} : std::vector<std::string>{};
      EXPECT_EQ(t.fighter_stores(), stores);
    }
  }
}

TEST(QuessaDashAttack, AirStartCollisionLandsThenTestsCeilingAndWall) {
  for (const WallCase& w : kWalls) {
    // Either bit of 0x6000 is enough for a ceiling, so each is tried alone.
    for (const u32 ceiling : {0u, 0x2000u, 0x4000u}) {
      SCOPED_TRACE(fmt::format("{} ceiling {:x}", w.what, ceiling));
      Side t;
      t.plant(kAirStartColl, {kAirStep, kToStart});
      t.answer(kAirStep, 1);
      t.set_word(0x824, w.contacts | ceiling);
      t.set_field(0x2C, w.facing);
      t.run(kAirStartColl);
      EXPECT_EQ(t.f.calls_to(kToStart).size(), 1u);
      std::vector<std::string> stores;
      // The contacts are tested too, because the 0xFFFFF000 row already carries both ceiling bits
      // even when the ceiling value is 0.
      if (ceiling != 0 || (w.contacts & 0x6000) != 0) {
        stores.push_back(t.store(0x84, 0));
        stores.push_back(t.store(0x2200, 1));
      }
      // In the air the wall clears 0x80, where the ground version clears 0xEC. With a ceiling and
      // a wall together the stop flag is stored twice, since the two tests are independent.
      if (w.wall) {
        stores.push_back(t.store(0x80, 0));
        stores.push_back(t.store(0x2200, 1));
      }
      EXPECT_EQ(t.fighter_stores(), stores);
    }
  }
  // Without a landing the switch must not be called.
  Side t;
  t.plant(kAirStartColl, {kAirStep, kToStart});
  t.answer(kAirStep, 0);
  t.run(kAirStartColl);
  EXPECT_TRUE(t.f.calls_to(kToStart).empty());
}

// The switches between ground and air wind-up resume at frame 6.25 instead of restarting. Going to
// the air clears vertical speed offset 0x80's stored 4.0, while landing makes no store of its own.
TEST(QuessaDashAttack, StartTwinsKeepTheFrame) {
  Side air;
  air.plant(kToAirStart, {kAirward, kChangeMotionState});
  air.set_field(0x80, 4.0f);
  air.run(kToAirStart);
  EXPECT_EQ(air.fighter_stores(), std::vector<std::string>{air.store(0x80, 0)});
  EXPECT_EQ(air.f.calls_to(kAirward).at(0).arg(3), kFighter);
  air.expect_change(357, 0x0C4C5084, 6.25);
  Side ground;
  ground.plant(kToStart, {kGroundward, kChangeMotionState});
  ground.run(kToStart);
  EXPECT_TRUE(ground.fighter_stores().empty());
  EXPECT_EQ(ground.f.calls_to(kGroundward).at(0).arg(3), kFighter);
  ground.expect_change(354, 0x0C4C5084, 6.25);
}

TEST(QuessaDashAttack, GroundStartEndsStoppedOrTakesOffBackAndUp) {
  for (const u32 left : {1u, 0u}) {
    for (const u32 stop : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("left {} stop {}", left, stop));
      Side t;
      t.plant(kStartAnim, {kFramesLeft, kEndVorsh, kAirward, kEnterDash});
      t.answer(kFramesLeft, left);
      t.set_word(0x2200, stop);
      t.set_field(0x2C, -1.0f);
      // Differs from the fixture's 2.0, so the step must read the scale from the fighter: 4.0 x
      // 1.5 is 6 and 3.5 x 1.5 is 5.25.
      t.set_field(0x38, 1.5f);
      t.set_field(0xB0, 10.0f);
      t.set_field(0xB4, 20.0f);
      t.run(kStartAnim);
      // While frames remain nothing else is called, even with the stop flag set.
      if (left) {
        EXPECT_EQ(t.order(), std::vector<u32>{kFramesLeft});
      } else if (stop) {
        // A stopped wind-up goes to the end state without leaving the ground and without the
        // position step.
        EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kEndVorsh}));
        EXPECT_TRUE(t.fighter_stores().empty());
      } else {
        EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kAirward, kEnterDash}));
        EXPECT_EQ(t.f.calls_to(kAirward)[0].arg(3), kFighter);
        EXPECT_EQ(t.field(0xB0), 16.0f);   // 4.0 x 1.5 backwards of a left facing
        EXPECT_EQ(t.field(0xB4), 25.25f);  // 3.5 x 1.5 up
      }
      // kAirward is left out because it takes the fighter, not the object.
      for (const u32 fn : {kFramesLeft, kEndVorsh, kEnterDash})
        for (const auto& c : t.f.calls_to(fn)) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

TEST(QuessaDashAttack, AirStartEndsStoppedOrDashes) {
  for (const u32 left : {1u, 0u}) {
    // A stop value with just the top bit set must count, so the whole word is tested against zero.
    for (const u32 stop : {0u, 0x80000000u}) {
      Side t;
      t.plant(kAirStartAnim, {kFramesLeft, kAirEndVorsh, kEnterDash});
      t.answer(kFramesLeft, left);
      t.set_word(0x2200, stop);
      t.run(kAirStartAnim);
      std::vector<u32> calls = {kFramesLeft};
      if (!left) calls.push_back(stop ? kAirEndVorsh : kEnterDash);
      EXPECT_EQ(t.order(), calls);
    }
  }
}

TEST(QuessaDashAttack, DashEntrySpeedByFormAndItsCallbacks) {
  // 0x100 has a zero low byte, so reading a byte in place of the word would choose the weak speed.
  for (const u32 strong : {0u, 1u, 0x100u}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      Side t;
      t.plant(kEnterDash, {kChangeMotionState});
      t.set_word(0x2340, strong);
      t.set_field(0x2C, facing);
      t.run(kEnterDash);
      // The form selects 9.0 or 9.5 and facing gives the sign. The vertical 10.0 is the same for
      // both forms and both facings.
      const f32 speed = (strong ? t.a(0x48) : t.a(0x44)) * facing;
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x80, ft_state_test::bits(speed)),
                                                              t.store(0x84, ft_state_test::bits(t.a(0x4C))),
                                                              t.store(0x21F8, kForward), t.store(0x21F4, kHitEnd)}));
      t.expect_change(360, 0, 0.0);
    }
  }
}

TEST(QuessaDashAttack, DashAnimEndsEarlyOnVariableThreeWithoutAskingTheAnimation) {
  struct Case {
    u32 early, left;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {1, 1, {kAirEndVorsh}},
      {0, 1, {kFramesLeft}},
      {0, 0, {kFramesLeft, kAirEndVorsh}},
  };
  for (const Case& k : cases) {
    Side t;
    // kAirEndVorsh is listed twice because two paths reach it: the early end, and the end after
    // the frames run out.
    t.plant(kDashAnim, {kAirEndVorsh, kFramesLeft, kAirEndVorsh});
    t.answer(kFramesLeft, k.left);
    t.set_word(0x220C, k.early);
    t.run(kDashAnim);
    EXPECT_EQ(t.order(), k.calls);
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

// Word 0x2204 turns on the deceleration and is read again to choose the fall attribute. Holding it
// in a local variable across the call would change the result when the callee alters it.
TEST(QuessaDashAttack, DashPhysicsReadsTheLateSignalTwice) {
  struct Case {
    const char* what;
    u32 before, after;
    bool decel;
    u32 gravity;
  };
  const Case cases[] = {
      {"early", 0, 0, false, 0x50},
      {"late", 1, 1, true, 0x58},
      {"cleared by the deceleration", 1, 0, true, 0x50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Side t;
    t.plant(kDashPhys, {kDecelerate, kFall});
    t.set_word(0x2204, k.before);
    const u32 after = k.after;
    // The planted deceleration rewrites the word in mid-routine. Starting at 1 and cleared to 0,
    // the dash decelerates with 11.0 but then falls with 10.5 from 0x50, not 11.5 from 0x58.
    t.stand_in(kDecelerate, [after](rt::Cpu& c) { rt::write32(c, kFighter + 0x2204, after); });
    t.run(kDashPhys);
    const auto decel = t.f.calls_to(kDecelerate);
    ASSERT_EQ(decel.size(), k.decel ? 1u : 0u);
    if (k.decel) {
      EXPECT_EQ(decel[0].arg(3), kFighter);
      EXPECT_EQ(decel[0].farg(1), f64(t.a(0x54)));
    }
    const auto fall = t.f.calls_to(kFall).at(0);
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), f64(t.a(k.gravity)));
    EXPECT_EQ(fall.farg(2), f64(t.a(0x5C)));
  }
}

TEST(QuessaDashAttack, DashCollisionLandsThenStillTestsTheWall) {
  for (const WallCase& w : kWalls) {
    for (const u32 landed : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{} landed {}", w.what, landed));
      Side t;
      t.plant(kDashColl, {kAirStep, kGroundward, kEndVorsh, kAirEndVorsh});
      t.answer(kAirStep, landed);
      t.set_word(0x824, w.contacts);
      t.set_field(0x2C, w.facing);
      t.run(kDashColl);
      std::vector<u32> calls = {kAirStep};
      if (landed) {
        // The fighter is put on the ground before the ground end is entered.
        calls.push_back(kGroundward);
        calls.push_back(kEndVorsh);
      }
      // A wall adds the air end even after a landing, so one pass can enter both ends, in this
      // order.
      if (w.wall) calls.push_back(kAirEndVorsh);
      EXPECT_EQ(t.order(), calls);
      // The hit mark comes from the wall. Landing alone leaves it clear, so the end entry that
      // follows makes no explosion.
      EXPECT_EQ(t.fighter_stores(), w.wall ? std::vector<std::string>{t.store(0x2208, 1)} : std::vector<std::string>{});
      for (const auto& c : t.f.calls_to(kGroundward)) EXPECT_EQ(c.arg(3), kFighter);
    }
  }
}

TEST(QuessaDashAttack, HitCallbackEndsTheDashUnlessACounterIsStruckOutOfStance) {
  struct Case {
    const char* what;
    u8 struck_flag;
    u32 record, kind, state;
    bool ends;
  };
  // With bit 0x04 clear, or with no record, the dash ends whatever was struck. Otherwise kind and
  // state must pair up: 9 with 365 or 367, 18 with 369, 26 with 371. 0xFB sets all bits but the
  // tested one, and 0xFF shows that the others do not interfere.
  const Case cases[] = {
      {"flag clear", 0xFB, kStruckRecord, 5, 0, true},
      {"no record", 0x04, 0, 5, 0, true},
      {"a Quessa in her ground counter", 0x04, kStruckRecord, 9, 365, true},
      {"a Quessa in her air counter", 0x04, kStruckRecord, 9, 367, true},
      {"a Quessa in the counter hit", 0x04, kStruckRecord, 9, 366, false},
      {"a Quessa elsewhere", 0x04, kStruckRecord, 9, 369, false},
      {"kind 18 in 369", 0x04, kStruckRecord, 18, 369, true},
      {"kind 26 in 371", 0xFF, kStruckRecord, 26, 371, true},
      {"kind 18 in 370", 0x04, kStruckRecord, 18, 370, false},
      {"kind 26 in 365", 0x04, kStruckRecord, 26, 365, false},
      {"another kind", 0x04, kStruckRecord, 5, 365, false},
      {"another kind in 369", 0x04, kStruckRecord, 0x109, 369, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Side t;
    t.plant(kHitEnd, {kAirEndVorsh});
    t.set_byte(0x221C, k.struck_flag);
    t.set_word(0x20AC, kStruck);
    t.f.set_u32(kStruck + 0x2C, k.record);
    t.f.set_u32(kStruckRecord + 0x4, k.kind);
    t.f.set_u32(kStruckRecord + 0x10, k.state);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, 1.0f);
    t.run(kHitEnd);
    if (k.ends) {
      // The mark is what makes the air end explode and rebound. The speeds are cleared first, and
      // a rejected hit stores nothing and calls nothing.
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x80, 0), t.store(0x84, 0), t.store(0x2208, 1)}));
      EXPECT_EQ(t.f.calls_to(kAirEndVorsh).at(0).arg(3), kGObj);
    } else {
      EXPECT_TRUE(t.fighter_stores().empty());
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

TEST(QuessaDashAttack, HitCallbackZeroesOnlyAVerticalSpeedAtOrAboveZero) {
  struct Case {
    u32 vy;
    bool zeroed;
  };
  // The test is "at or above zero" in floating point: -0.0 equals zero and is rewritten as +0.0,
  // and the smallest denormal counts as positive. -1.0 stays, and so does NaN, which fails the
  // comparison.
  const Case cases[] = {{0x3F800000, true},  {0x00000000, true},  {0x80000000, true},
                        {0xBF800000, false}, {0x7FC00000, false}, {0x00000001, true}};
  for (const Case& k : cases) {
    Side t;
    t.plant(kHitEnd, {kAirEndVorsh});
    // Bit 0x04 is clear, so the callback ends the dash without needing a struck record.
    t.set_byte(0x221C, 0);
    t.set_word(0x84, k.vy);
    t.run(kHitEnd);
    std::vector<std::string> stores = {t.store(0x80, 0)};
    if (k.zeroed) stores.push_back(t.store(0x84, 0));
    stores.push_back(t.store(0x2208, 1));
    EXPECT_EQ(t.fighter_stores(), stores) << std::hex << k.vy;
  }
}

TEST(QuessaDashAttack, EndStatesSwitchKeepingTheFrameAndFinish) {
  Side air;
  air.plant(kEndColl, {kEndGroundStep, kToAirEnd});
  // One fixture runs both answers, and a single switch in total shows that keeping the ground
  // causes none.
  for (const u32 ground : {1u, 0u}) {
    air.answer(kEndGroundStep, ground);
    air.run(kEndColl);
  }
  EXPECT_EQ(air.f.calls_to(kToAirEnd).size(), 1u);
  Side ground;
  ground.plant(kAirEndColl, {kAirStep, kToEnd});
  // The air step reads the other way round: zero stays in the air and one lands.
  for (const u32 landed : {0u, 1u}) {
    ground.answer(kAirStep, landed);
    ground.run(kAirEndColl);
  }
  EXPECT_EQ(ground.f.calls_to(kToEnd).size(), 1u);
  Side to_air;
  to_air.plant(kToAirEnd, {kAirward, kChangeMotionState});
  to_air.run(kToAirEnd);
  // Like the wind-up switches these keep frame 6.25, but with flags 0x5000.
  to_air.expect_change(358, 0x5000, 6.25);
  EXPECT_EQ(to_air.f.calls_to(kAirward).at(0).arg(3), kFighter);
  Side to_ground;
  to_ground.plant(kToEnd, {kGroundward, kChangeMotionState});
  to_ground.run(kToEnd);
  to_ground.expect_change(355, 0x5000, 6.25);
  EXPECT_EQ(to_ground.f.calls_to(kGroundward).at(0).arg(3), kFighter);
  for (const bool in_air : {false, true}) {
    Side t;
    const u32 fn = in_air ? kAirEndAnim : kEndAnim;
    t.plant(fn, {kFramesLeft, in_air ? kFallEnter : kIdle});
    // Zero frames left finishes the state: the ground end goes to idle, the air end to the fall.
    t.answer(kFramesLeft, 0);
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, in_air ? kFallEnter : kIdle}));
  }
  Side phys;
  phys.plant(kEndPhys, {kGroundPhys});
  phys.plant(kAirEndPhys, {kAirPhys});
  phys.plant(kAirStartPhys, {kAirPhys});
  phys.run(kEndPhys);
  phys.run(kAirEndPhys);
  phys.run(kAirStartPhys);
  EXPECT_EQ(phys.order(), (std::vector<u32>{kGroundPhys, kAirPhys, kAirPhys}));
  // These five must do nothing, so the store log is checked as well as the calls.
  for (const u32 fn : {kStartIasa, kAirStartIasa, kDashIasa, kEndIasa, kAirEndIasa}) {
    Side t;
    t.run(fn);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// One end entry: hit goes into word 0x2208 and strong into 0x2340, which the explosion receives
// unchanged.
struct VorshCase {
  const char* what;
  bool air;
  u32 hit;
  u32 strong;
};

TEST(QuessaDashAttack, EndEntriesZeroTheirFrameAndExplodeOnlyAfterAHit) {
  const VorshCase cases[] = {
      {"ground, no hit", false, 0, 0}, {"ground, hit", false, 1, 1},        {"air, no hit", true, 0, 0},
      {"air, hit", true, 1, 0},        {"air, hit, strong", true, 0x80, 1},
  };
  for (const VorshCase& k : cases) {
    SCOPED_TRACE(k.what);
    Side t;
    const u32 fn = k.air ? kAirEndVorsh : kEndVorsh;
    t.plant(fn, {kChangeMotionState, kJointPoint, kExplode});
    // The stack grows downward, so the routine's frame will occupy this many bytes below the
    // current r1. Filling it with 0xAA first makes bytes the routine clears differ from bytes it
    // leaves alone. The offsets below depend on this size.
    const u32 size = k.air ? 88 : 96;
    const u32 b = t.f.cpu().regs.gpr[1] - size;
    for (u32 i = 0; i < size; ++i) t.f.set_u8(b + i, 0xAA);
    const u32 vec = b + (k.air ? 0x2C : 0x30);
    // The first byte not cleared. Zeroing starts at offset 8, so the ground entry clears 38 bytes
    // and the air entry 34, stopping two bytes short of the vector.
    const u32 zeroed_end = k.air ? 0x2A : 0x2E;
    // Fills the vector with three distinct nonzero words, so a later change to one of them can be
    // seen.
    t.stand_in(kJointPoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, 0x41000000 + i);
    });
    std::vector<u32> at_spawn;
    // Copies the vector during the call, because it lives in the entry's stack frame and its
    // contents are not guaranteed after return.
    t.stand_in(kExplode, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) at_spawn.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
    });
    t.set_word(0x2208, k.hit);
    t.set_word(0x2340, k.strong);
    t.set_field(0x2C, -1.0f);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, 6.0f);
    t.run(fn);
    // The air entry divides the speeds by attributes, 3.0 / 13.5 and 6.0 / 14.0; the ground entry
    // leaves them as they are.
    const f32 vx = k.air ? 3.0f / t.a(0x68) : 3.0f;
    const f32 vy = k.air ? 6.0f / t.a(0x6C) : 6.0f;
    t.expect_change(k.air ? (k.hit ? 359 : 358) : 355, 0, 0.0);
    // The byte at zeroed_end must still be 0xAA, which fixes the exact length of the cleared
    // range.
    for (u32 i = 8; i < zeroed_end; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), b + i), 0) << i;
    EXPECT_EQ(rt::read8(t.f.cpu(), b + zeroed_end), 0xAA);
    std::vector<std::string> stores;
    if (k.air) {
      stores.push_back(t.store(0x80, ft_state_test::bits(vx)));
      stores.push_back(t.store(0x84, ft_state_test::bits(vy)));
    }
    if (k.hit) {
      const auto point = t.f.calls_to(kJointPoint).at(0);
      EXPECT_EQ(point.arg(3), joint(4));
      EXPECT_EQ(point.arg(4), 0u);
      EXPECT_EQ(point.arg(5), vec);
      const auto boom = t.f.calls_to(kExplode).at(0);
      EXPECT_EQ(boom.arg(3), kGObj);
      EXPECT_EQ(boom.arg(4), vec);
      EXPECT_EQ(boom.arg(5), k.strong);
      EXPECT_EQ(boom.farg(1), -1.0);
      // The joint point wrote 0x41000002 in the third word, so the entry must clear it between the
      // two calls.
      EXPECT_EQ(at_spawn, (std::vector<u32>{0x41000000, 0x41000001, 0}));
      // The rebound replaces the divided speeds, so an air entry after a hit stores each speed
      // twice. 0x80 takes 12.5 times facing, here -12.5, and 0x84 takes 13.0.
      stores.push_back(t.store(0x80, ft_state_test::bits(-t.a(0x60))));
      stores.push_back(t.store(0x84, ft_state_test::bits(t.a(0x64))));
    } else {
      EXPECT_TRUE(t.f.calls_to(kJointPoint).empty());
      EXPECT_TRUE(t.f.calls_to(kExplode).empty());
    }
    // Stored last and regardless of a hit, replacing the value that the dash entry put there.
    stores.push_back(t.store(0x21F8, kBackward));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_side_special_test
