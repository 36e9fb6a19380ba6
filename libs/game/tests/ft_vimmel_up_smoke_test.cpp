// Vimmel's up special on the port fixture: the vanish item, effects and
// sound of the frame callbacks, the entries and the start states, the two
// decisions of the travel's direction and speed, the travel timer and its
// collisions, the switches, and the reappearance with its saved speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "vimmel_fixture.h"

namespace korv::game::ft_vimmel_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using vimmel_test::joint;

// Pins down concrete outcomes of Vimmel's up special: the state numbers, speeds, flags and calls
// that follow from a prepared fighter. A test plants the callees a routine may reach, sets fields
// and answers, runs it, then reads back fighter memory and the recorded calls; planting has to
// precede the run, and an answer left unset acts as zero. The start leads to a decision, the
// decision to the travel and the travel to a reappearance, with the fighter's slot at 0x21BC
// holding the frame callback that is due.
constexpr u32 kVanishCb = 0x80112ED8, kVanishItem = 0x80112F48, kVanishFx = 0x80112FA8, kReappearCb = 0x80113038;
constexpr u32 kEnter = 0x801130D0, kAirEnter = 0x8011312C, kStartAnim = 0x80113194, kAirStartAnim = 0x801131D0;
constexpr u32 kStartPhys = 0x80113214, kAirStartPhys = 0x80113234, kStartColl = 0x80113278;
constexpr u32 kAirStartColl = 0x801132B4, kStartToAir = 0x80113324, kStartToGround = 0x80113390;
constexpr u32 kTravelAnim = 0x801133FC, kAirTravelAnim = 0x80113438, kTravelPhys = 0x8011347C;
constexpr u32 kTravelColl = 0x801134A0, kAirTravelColl = 0x80113540, kTravelToAir = 0x8011374C;
constexpr u32 kTravelToGround = 0x801137C8, kGroundDecision = 0x80113838, kAirDecision = 0x80113A30;
constexpr u32 kReappearAnim = 0x80113C40, kAirReappearAnim = 0x80113C7C, kReappearPhys = 0x80113CE4;
constexpr u32 kAirReappearPhys = 0x80113D04, kReappearColl = 0x80113D80, kAirReappearColl = 0x80113DBC;
constexpr u32 kReappearToAir = 0x80113E40, kReappear = 0x80113EAC, kAirReappear = 0x80113F68;
constexpr u32 kEmpty[] = {0x8011320C, 0x80113210, 0x80113474, 0x80113478, 0x8011349C, 0x80113CDC, 0x80113CE0};

constexpr u32 kJointPos = 0x8000B1CC, kAngleXY = 0x8000D790, kAtan2 = 0x80022C30, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238, kBodyColl = 0x8007B62C;
constexpr u32 kGroundMove = 0x8007CB74, kDeaccelAir = 0x8007CEF4, kDrift = 0x8007D268, kClampX = 0x8007D440;
constexpr u32 kCommonFall = 0x8007D494, kFallBasic = 0x8007D4B8, kToAirKeepJumps = 0x8007D60C;
constexpr u32 kToGround = 0x8007D7FC, kUpdateFacing = 0x8007D9FC, kUpright = 0x8007DA24, kLedge = 0x80081298;
constexpr u32 kGroundLedge = 0x800822A4, kOnGround = 0x80082708, kOnGround2 = 0x800827A0, kGroundStep = 0x80084F3C;
constexpr u32 kSound = 0x80088148, kWait = 0x8008A2BC, kSpecialFall = 0x80096900, kDropThrough = 0x8009A134;
constexpr u32 kSpecialLanding = 0x800D5CB0, kVanishSpawn = 0x802B1C60, kCos = 0x80326240, kSin = 0x803263D4;

// Round attributes let results be followed by hand: travel speed is 2.0 x stick + 1.0, the stick
// has to pass 0.5, the timer starts at 20, and the reappearance keeps half the speed. Tests also
// create local objects of this type to get a fresh fighter; googletest runs neither SetUp nor
// TearDown on those, so preparation belongs in the constructor.
struct VimmelUp : vimmel_test::VimmelFixture {
  VimmelUp() : VimmelFixture("vantor/ft/kinds/ftVimmel/ftvimmelspecialhi") {
    set_field(0x2C, 1.0f);
    attr(0x2C, 2.5f);
    f.set_u32(vimmel_test::kAttrs + 0x38, 20);
    attr(0x40, 0.5f);
    attr(0x44, 2.0f);
    attr(0x48, 1.0f);
    attr(0x54, 0.5f);
    float_stand_in(
        kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(
        kCos, +[](f64 x) { return std::cos(x); });
    float_stand_in(
        kSin, +[](f64 x) { return std::sin(x); });
  }
};

TEST_F(VimmelUp, FrameCallbacksSpawnOnceAndClearTheirSlot) {
  // The third list names callees that run their own code as well as being recorded; without it the
  // joint, spawn and effect calls checked below would not happen.
  plant(kVanishCb, {kVanishItem, kVanishFx, kSound}, {kVanishItem, kVanishFx});
  plant(kVanishItem, {kJointPos, kVanishSpawn});
  plant(kVanishFx, {kJointPos, kEffect});
  f.set_u32(kFighter + 0x21BC, kVanishCb);
  // Facing is passed on as the item's float argument, and -1 tells it apart from the fixture's
  // default of 1.
  set_field(0x2C, -1.0f);
  run(kVanishCb);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(4));
  const auto item = f.calls_to(kVanishSpawn).at(0);
  EXPECT_EQ(single(item.arg(4) + 8), 0.0f);
  EXPECT_EQ(item.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1284u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 115u);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21BC), 0u);
  // The first run emptied the slot, so it is armed again; its second clearing then shows that the
  // slot is emptied even when the attached bit stops the effect.
  f.set_u32(kFighter + 0x21BC, kVanishCb);
  run(kVanishCb);  // attached already: nothing more
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);
  EXPECT_EQ(word(0x21BC), 0u);

  // A fresh fighter is needed because bit 0x80 of 0x2219 is still set on the first one and would
  // hold back this effect too.
  VimmelUp t;
  t.plant(kReappearCb, {kJointPos, kEffect});
  t.f.set_u32(kFighter + 0x21BC, kReappearCb);
  t.run(kReappearCb);
  EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1285u);
  EXPECT_FALSE(t.f.calls_to(kEffect)[0].float_args());
  EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
  EXPECT_EQ(t.word(0x21BC), 0u);
}

TEST_F(VimmelUp, EntriesAndStartStates) {
  for (const auto& [entry, state] : {std::pair{kEnter, 355u}, std::pair{kAirEnter, 358u}}) {
    VimmelUp t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.f.set_u32(kFighter + 0x2200, 3);
    t.f.set_u32(kFighter + 0x234C, 3);
    // Marks the vertical speed: the air entry replaces -1.0 with the 2.5 from attribute 0x2C, and
    // the ground entry leaves it.
    t.set_field(0x84, -1.0f);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x234C), 0u);
    EXPECT_EQ(t.field(0x84), entry == kAirEnter ? 2.5f : -1.0f);
  }
  // kFramesLeft has no answer set, so it reports none left and the animation callback goes on to
  // its decision at once.
  for (const auto& [anim, decision] :
       {std::pair{kStartAnim, kGroundDecision}, std::pair{kAirStartAnim, kAirDecision}}) {
    VimmelUp t;
    t.plant(anim, {kFramesLeft, decision});
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(decision).size(), 1u);
  }
  plant(kStartPhys, {kGroundStep});
  run(kStartPhys);
  plant(kAirStartPhys, {kCommonFall, kDrift});
  attr(0x30, 0.25f);
  attr(0x34, 3.0f);
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kCommonFall)[0].farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kDrift).size(), 1u);
  for (const u32 iasa : kEmpty) run(iasa);
}

TEST_F(VimmelUp, StartSwitchesKeepTheFrameAndArmTheVanish) {
  // The ground start leaves for the air when kOnGround answers 0, and the air start lands when
  // kGroundLedge answers 1. Naming the switch in the third list lets it run, so its state change
  // can be seen from the collision callback.
  for (const auto& [coll, test, answer, next, situation, state] :
       {std::tuple{kStartColl, kOnGround, 0u, kStartToAir, kToAirKeepJumps, 358u},
        std::tuple{kAirStartColl, kGroundLedge, 1u, kStartToGround, kToGround, 355u}}) {
    SCOPED_TRACE(coll);
    VimmelUp t;
    t.plant(coll, {test, next, kLedge}, {next});
    t.plant(next, {situation, kChangeMotionState});
    t.answer(test, answer);
    t.set_field(0x894, 4.5f);
    t.set_field(0x2C, -1.0f);
    t.run(coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    EXPECT_EQ(change.frame, 4.5);
    EXPECT_EQ(t.word(0x21BC), kVanishCb);
    if (coll == kAirStartColl) {
      // Facing -1.0 is handed over as the integer -1, which reads as 0xFFFFFFFF in the register.
      EXPECT_EQ(t.f.calls_to(kGroundLedge).at(0).arg(4), 0xFFFFFFFFu);
    }
  }
  VimmelUp t;
  t.plant(kAirStartColl, {kGroundLedge, kStartToGround, kLedge});
  t.run(kAirStartColl);
  EXPECT_EQ(t.f.calls_to(kLedge).size(), 1u);
  EXPECT_TRUE(t.f.calls_to(kStartToGround).empty());
}

TEST_F(VimmelUp, DecisionsChooseTheTravel) {
  // Ground: stick (1, 0) on a flat floor: along it at 2 x 1 + 1 = 3.
  plant(kGroundDecision, {kAngleXY, kDropThrough, kUpdateFacing, kAtan2, kCos, kChangeMotionState, kFirstFrame,
                          kAnimRate, kBodyColl, kToAirKeepJumps, kAirDecision});
  // 1.5707964 is just past half pi, about 1.5707963; with this angle and a solid floor the travel
  // stays on the ground.
  float_stand_in(
      kAngleXY, +[](f64) { return 1.5707964; });
  set_field(0x620, 1.0f);
  set_field(0x624, 0.0f);
  f.set_u32(kFighter + 0x168, 0x12345602);
  run(kGroundDecision);
  EXPECT_EQ(state_changes().at(0).state, 356u);
  EXPECT_EQ(state_changes()[0].frame, 35.0);
  // A rate of 0 holds the pose at frame 35 during the travel.
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kAngleXY).at(0).arg(3), kFighter + 0x844);
  EXPECT_EQ(field(0xEC), 3.0f);
  EXPECT_EQ(field(0x2344), 1.0f);
  EXPECT_EQ(word(0x2340), 20u);
  EXPECT_EQ(byte(0x1968), 0x02);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kBodyColl).at(0).arg(4), 2u);
  EXPECT_EQ(word(0x21BC), kVanishCb);
  EXPECT_TRUE(f.calls_to(kAirDecision).empty());

  // A weak stick: into the air and the air decision.
  VimmelUp g;
  g.plant(kGroundDecision, {kAngleXY, kDropThrough, kUpdateFacing, kAtan2, kCos, kChangeMotionState, kFirstFrame,
                            kAnimRate, kBodyColl, kToAirKeepJumps, kAirDecision});
  // 0.25 is under the 0.5 threshold. kAirDecision is only recorded here, so this part ends at the
  // handover.
  g.set_field(0x620, 0.25f);
  g.run(kGroundDecision);
  EXPECT_EQ(g.f.calls_to(kToAirKeepJumps).size(), 1u);
  EXPECT_EQ(g.f.calls_to(kAirDecision).size(), 1u);

  // Air: a weak stick goes straight up at full speed.
  VimmelUp a;
  a.plant(kAirDecision,
          {kUpdateFacing, kAtan2, kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kBodyColl});
  a.set_field(0x620, 0.1f);
  a.run(kAirDecision);
  EXPECT_EQ(a.state_changes().at(0).state, 359u);
  EXPECT_EQ(a.f.calls_to(kUpright).size(), 1u);
  EXPECT_EQ(a.field(0x2344), 0.0f);
  EXPECT_EQ(a.field(0x2348), 1.0f);
  // The cosine of a rounded right angle is not exactly zero, and three times that residue stays
  // within 1e-6; the full left stick below allows an exact -3.0.
  EXPECT_NEAR(a.field(0x84), 3.0f, 1e-6f);
  EXPECT_NEAR(a.field(0x80), 0.0f, 1e-6f);

  // Air: the stick's direction beyond the threshold.
  VimmelUp s;
  s.plant(kAirDecision,
          {kUpdateFacing, kAtan2, kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kBodyColl});
  s.set_field(0x620, -1.0f);
  s.run(kAirDecision);
  EXPECT_EQ(s.f.calls_to(kUpdateFacing).size(), 1u);
  EXPECT_EQ(s.field(0x2344), -1.0f);
  EXPECT_EQ(s.field(0x80), -3.0f);
}

TEST_F(VimmelUp, TravelTimerAndGroundCollision) {
  // The timer drops first: 1 becomes 0 and the reappearance is called, 5 becomes 4 and the travel
  // goes on.
  for (const auto& [anim, reappear, timer, ends] :
       {std::tuple{kTravelAnim, kReappear, 1u, true}, std::tuple{kAirTravelAnim, kAirReappear, 5u, false}}) {
    VimmelUp t;
    t.plant(anim, {reappear});
    t.f.set_u32(kFighter + 0x2340, timer);
    t.run(anim);
    EXPECT_EQ(t.word(0x2340), timer - 1);
    EXPECT_EQ(t.f.calls_to(reappear).size(), ends ? 1u : 0u);
  }
  plant(kTravelPhys, {kGroundMove});
  run(kTravelPhys);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);

  struct Case {
    u32 grounded, contacts;
    std::vector<u32> calls;
  };
  // A contact ends the travel whether or not the floor is still there, but once it is lost the
  // switch to the air has to come before kAirReappear. Without a contact the fighter stays on the
  // floor or travels on through kTravelToAir. The order of the calls is compared, not just their
  // presence.
  const std::vector<Case> cases = {
      {1, 0x001, {kOnGround, kReappear}},
      {1, 0x000, {kOnGround}},
      {0, 0x040, {kOnGround, kToAirKeepJumps, kAirReappear}},
      {0, 0x000, {kOnGround, kTravelToAir}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    VimmelUp t;
    t.plant(kTravelColl, {kOnGround, kReappear, kToAirKeepJumps, kAirReappear, kTravelToAir});
    t.answer(kOnGround, c.grounded);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    t.run(kTravelColl);
    EXPECT_EQ(t.order(), c.calls);
  }
}

TEST_F(VimmelUp, AirTravelCollisionLandsCatchesOrStops) {
  struct Case {
    u32 landed, count, drop_through, ledge, contacts;
    f64 angle;
    std::vector<u32> after;
  };
  // A count of 4 goes up to 5, which reaches attribute 0x3C, and the fighter lands without asking
  // about the floor; 0 goes up to 1 and has to ask. The limit is (90 + 10) x 0.01745329 = 1.745
  // radians, so 3.0 is beyond it and 0.5 within. 0x0041 touches two contact groups and brings two
  // kAirReappear calls: the first hit does not end the callback.
  const std::vector<Case> cases = {
      {1, 4, 0, 0, 0, 0.0, {kTravelToGround}},  // past the landing frames
      {1, 0, 0, 0, 0, 0.0, {kDropThrough, kTravelToGround}},
      {1, 0, 1, 1, 0, 0.0, {kDropThrough, kLedge}},  // a drop-through floor, then the ledge
      {0, 0, 0, 0, 0x6000, 3.0, {kLedge, kAngleXY, kAirReappear}},
      {0, 0, 0, 0, 0x0041, 3.0, {kLedge, kAngleXY, kAirReappear, kAngleXY, kAirReappear}},
      {0, 0, 0, 0, 0x0001, 0.5, {kLedge, kAngleXY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    VimmelUp t;
    t.plant(kAirTravelColl, {kGroundLedge, kTravelToGround, kDropThrough, kTravelToGround, kLedge, kAngleXY,
                             kAirReappear, kAngleXY, kAirReappear, kAngleXY, kAirReappear});
    t.answer(kGroundLedge, c.landed);
    t.answer(kDropThrough, c.drop_through);
    t.answer(kLedge, c.ledge);
    t.attr(0x3C, 5.0f);
    t.f.set_u32(vimmel_test::kAttrs + 0x50, 10);
    t.f.set_u32(kFighter + 0x234C, c.count);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    if (c.angle == 3.0)
      t.float_stand_in(
          kAngleXY, +[](f64) { return 3.0; });
    else
      t.float_stand_in(
          kAngleXY, +[](f64) { return 0.5; });
    t.run(kAirTravelColl);
    EXPECT_EQ(t.word(0x234C), c.count + 1);
    std::vector<u32> calls = t.order();
    // Drops the landing test, kGroundLedge, which comes first whatever the case and is left out of
    // the expected lists.
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.after);
  }
}

TEST_F(VimmelUp, SwitchesOfTheTravelAndTheReappearance) {
  struct Case {
    u32 fn, situation, state, flags;
    f64 rate;
  };
  // The two travel switches keep the animation stopped with rate 0 and set bit 0x80 of 0x221E; the
  // reappear switch plays on at rate 1, leaves that bit clear and arms the reappear callback.
  const Case cases[] = {
      {kTravelToAir, kToAirKeepJumps, 359, 0x0C4C508E, 0.0},
      {kTravelToGround, kToGround, 356, 0x0C4C508E, 0.0},
      {kReappearToAir, kToAirKeepJumps, 360, 0x0C4C508A, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    VimmelUp t;
    t.plant(c.fn, {c.situation, kChangeMotionState});
    t.set_field(0x894, 8.0f);
    t.run(c.fn);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 8.0);
    EXPECT_EQ(change.rate, c.rate);
    EXPECT_EQ(t.byte(0x221E) & 0x80, c.state == 360 ? 0 : 0x80);
    if (c.state == 360) {
      EXPECT_EQ(t.word(0x21BC), kReappearCb);
    }
  }
}

TEST_F(VimmelUp, ReappearanceSavesAndScalesTheSpeeds) {
  for (const auto& [fn, state] : {std::pair{kReappear, 357u}, std::pair{kAirReappear, 360u}}) {
    VimmelUp t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // Speeds are saved in full before they are scaled by 0.5: 0x2358 gets 8.0 while 0xEC ends at
    // 4.0 on the ground, and in the air 4.0 and -6.0 become 2.0 and -3.0. The speeds of the other
    // situation end at zero.
    t.set_field(0x80, 4.0f);
    t.set_field(0x84, -6.0f);
    t.set_field(0xEC, 8.0f);
    // Only the top bit may go; the low bit shows that its neighbours survive.
    t.f.set_u8(kFighter + 0x221E, 0x81);
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.field(0x2350), 4.0f);
    EXPECT_EQ(t.field(0x2354), -6.0f);
    EXPECT_EQ(t.field(0x2358), 8.0f);
    EXPECT_EQ(t.byte(0x221E), 0x01);
    EXPECT_EQ(t.word(0x21BC), kReappearCb);
    EXPECT_EQ(t.field(0xEC), state == 357 ? 4.0f : 0.0f);
    EXPECT_EQ(t.field(0x80), state == 360 ? 2.0f : 0.0f);
    EXPECT_EQ(t.field(0x84), state == 360 ? -3.0f : 0.0f);
  }
}

TEST_F(VimmelUp, ReappearStatesEndTheMove) {
  plant(kReappearAnim, {kFramesLeft, kWait});
  run(kReappearAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  plant(kAirReappearAnim, {kFramesLeft, kSpecialFall});
  attr(0x58, 0.75f);
  attr(0x5C, 12.0f);
  run(kAirReappearAnim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.farg(1), 0.75);
  EXPECT_EQ(fall.farg(2), 12.0);
  plant(kReappearPhys, {kGroundStep});
  run(kReappearPhys);

  plant(kAirReappearPhys, {kFallBasic, kClampX, kDeaccelAir});
  // While 0x2200 is zero the rise is damped, here from 5.0 to 4.5, and the air deceleration runs.
  // Once it is set, the horizontal clamp gets 2.0 x 1.5 = 3.0, from attribute 0x4C and field
  // 0x17C.
  set_field(0x84, 5.0f);
  run(kAirReappearPhys);
  EXPECT_EQ(field(0x84), 4.5f);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 1u);
  f.set_u32(kFighter + 0x2200, 1);
  attr(0x4C, 2.0f);
  set_field(0x17C, 1.5f);
  run(kAirReappearPhys);
  EXPECT_EQ(f.calls_to(kClampX).at(0).farg(1), 3.0);

  plant(kReappearColl, {kOnGround2, kReappearToAir});
  answer(kOnGround2, 1);
  run(kReappearColl);
  EXPECT_TRUE(f.calls_to(kReappearToAir).empty());
  plant(kAirReappearColl, {kGroundLedge, kSpecialLanding, kLedge});
  answer(kGroundLedge, 1);
  run(kAirReappearColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).arg(4), 0u);
  // Attribute 0x5C serves both endings: the 12.0 set above for the fall comes back as the
  // landing's float argument.
  EXPECT_EQ(f.calls_to(kSpecialLanding)[0].farg(1), 12.0);
}

}  // namespace
}  // namespace korv::game::ft_vimmel_up_smoke
