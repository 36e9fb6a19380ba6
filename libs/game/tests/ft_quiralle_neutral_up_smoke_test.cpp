// Quiralle's neutral and up specials on the port fixture: the reflector's
// effect callbacks, entries, script-driven reflector, hover and swaps; the
// teleport's effects, entries with their pull on the dynamic bones, the
// start states, the two decisions of the travel's direction and speed, the
// travel timer and its collisions, the switches, and the end states with
// their saved velocities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "quiralle_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quiralle_neutral_up_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using quiralle_test::joint;
using quiralle_test::kAttrs;

constexpr u32 kJointPos = 0x8000B1CC, kRequest = 0x800119DC, kAngleXY = 0x8000D790, kAtan2 = 0x80022C30;
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238;
constexpr u32 kBoneIndex = 0x8007500C, kBodyColl = 0x8007B62C, kGroundMove = 0x8007CB74, kDeaccelAir = 0x8007CEF4;
constexpr u32 kQuickAir = 0x8007CF58, kClampX = 0x8007D440, kCommonFall = 0x8007D494, kFallBasic = 0x8007D4B8;
constexpr u32 kToAir = 0x8007D5D4, kToAirKeepJumps = 0x8007D60C, kToGround = 0x8007D7FC;
constexpr u32 kUpdateFacing = 0x8007D9FC, kUpright = 0x8007DA24, kLedge = 0x80081298, kLanded = 0x80081D0C;
constexpr u32 kGroundLedge = 0x800822A4, kOnGround = 0x80082708, kOnGround2 = 0x800827A0, kGroundStep = 0x80084F3C;
constexpr u32 kWait = 0x8008A2BC, kSpecialFall = 0x80096900, kDropThrough = 0x8009A134, kFall = 0x800CC730;
constexpr u32 kSpecialLanding = 0x800D5CB0, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kReflectHit = 0x8007B23C, kReflectColl = 0x8007AEF8;

// Neutral special.
constexpr u32 kNGroundFx = 0x8013A830, kNAirFx = 0x8013A8AC, kNEnter = 0x8013A928, kNAirEnter = 0x8013A9A4;
constexpr u32 kNAnim = 0x8013AA38, kNAirAnim = 0x8013AACC, kNPhys = 0x8013AB68, kNAirPhys = 0x8013AB9C;
constexpr u32 kNColl = 0x8013AC10, kNAirColl = 0x8013AC4C, kNToAir = 0x8013AC88, kNToGround = 0x8013AD1C;
constexpr u32 kNReflectCb = 0x8013ADB0;
// The reflector's hit callback is itself one of the bare returns, yet its address matters, because
// it is what gets passed to kReflectHit.
constexpr u32 kNEmpty[] = {0x8013AB60, 0x8013AB64, kNReflectCb};

// Up special.
constexpr u32 kStartCb = 0x801396AC, kStartFx = 0x801396E0, kEndCb = 0x8013979C;
constexpr u32 kEnter = 0x80139834, kAirEnter = 0x801398E8, kStartAnim = 0x801399B4, kAirStartAnim = 0x801399F0;
constexpr u32 kStartPhys = 0x80139A34, kAirStartPhys = 0x80139A54, kStartColl = 0x80139A98;
constexpr u32 kAirStartColl = 0x80139AD4, kStartToAir = 0x80139B44, kStartToGround = 0x80139BB0;
constexpr u32 kTravelAnim = 0x80139C1C, kAirTravelAnim = 0x80139C58, kTravelPhys = 0x80139C9C;
constexpr u32 kTravelColl = 0x80139CC0, kAirTravelColl = 0x80139D60, kTravelToAir = 0x80139F6C;
constexpr u32 kTravelToGround = 0x80139FE8, kGroundDecision = 0x8013A058, kAirDecision = 0x8013A244;
constexpr u32 kEndAnim = 0x8013A448, kAirEndAnim = 0x8013A484, kEndPhys = 0x8013A4EC;
constexpr u32 kAirEndPhys = 0x8013A50C, kEndColl = 0x8013A588, kAirEndColl = 0x8013A5C4;
constexpr u32 kEndToAir = 0x8013A648, kGroundEnd = 0x8013A6A8, kAirEnd = 0x8013A764;
constexpr u32 kEmpty[] = {0x80139A2C, 0x80139A30, 0x80139C94, 0x80139C98, 0x80139CBC, 0x8013A4E4, 0x8013A4E8};

struct QuiralleReflector : quiralle_test::QuiralleFixture {
  QuiralleReflector() : QuiralleFixture("vantor/ft/kinds/ftQuiralle/ftquirallespecialn") {}
};

// The top bit of 0x2219 means an effect is already attached. With it set the spawn is skipped, but
// the callback still stores the word at 0x21D4 and clears its own slot at 0x21BC, so it runs once
// either way.
TEST_F(QuiralleReflector, EffectCallbacksSpawnOnceAtPartOne) {
  for (const auto& [fx, id] : {std::pair{kNGroundFx, 1268u}, std::pair{kNAirFx, 1269u}}) {
    for (const bool attached : {false, true}) {
      QuiralleReflector t;
      t.plant(fx, {kEffect});
      t.f.set_u8(kFighter + 0x2219, attached ? 0x80 : 0x00);
      // The callback is placed in its own slot so that its clearing can be seen.
      t.set_word(0x21BC, fx);
      t.run(fx);
      ASSERT_EQ(t.f.calls_to(kEffect).size(), attached ? 0u : 1u);
      if (!attached) {
        EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(3), id);
        EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(5), joint(1));
      }
      EXPECT_EQ(t.byte(0x2219), 0x80);
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21BC), 0u);
    }
  }
}

TEST_F(QuiralleReflector, EntriesStartTheHoverAndTheEffect) {
  for (const auto& [entry, state, fx] :
       {std::tuple{kNEnter, 341u, kNGroundFx}, std::tuple{kNAirEnter, 342u, kNAirFx}}) {
    SCOPED_TRACE(entry);
    QuiralleReflector t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // The hover length is copied from the attributes to the counter at 0x2340, from which the air
    // physics counts down.
    t.attr_word(0x04, 9);
    t.attr(0x08, 4.0f);
    t.set_field(0x80, 6.0f);
    t.set_field(0x84, -2.0f);
    t.set_word(0x2200, 2);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2340), 9u);
    EXPECT_EQ(t.word(0x21BC), fx);
    // The air entry divides the sideways speed, 6.0 / 4.0 = 1.5, and stops the vertical one. On
    // the ground both speeds stay as they were.
    EXPECT_EQ(t.field(0x80), entry == kNAirEnter ? 1.5f : 6.0f);
    EXPECT_EQ(t.field(0x84), entry == kNAirEnter ? 0.0f : -2.0f);
  }
}

TEST_F(QuiralleReflector, AnimSetsUpARequestedReflectorAndStopsItAtZero) {
  struct Case {
    u32 anim, var, var_after, reflects;
    u8 flags_after;
    u32 exit;
  };
  // The word at 0x2200 works as a small state: 1 is a request, answered by setting the reflector
  // up and writing 2; 2 leaves things as they are; 0 clears bit 0x10 of 0x2218, so 0x90 becomes
  // 0x80.
  const Case cases[] = {
      {kNAnim, 1, 2, 1, 0x90, kWait},
      {kNAirAnim, 2, 2, 0, 0x90, kFall},
      {kNAnim, 0, 0, 0, 0x80, kWait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.var);
    QuiralleReflector t;
    // The frames-left query is given no answer, so the animation counts as over and each case also
    // goes through its exit.
    t.plant(c.anim, {kReflectHit, kFramesLeft, c.exit});
    t.set_word(0x2200, c.var);
    t.f.set_u8(kFighter + 0x2218, 0x90);
    t.run(c.anim);
    EXPECT_EQ(t.word(0x2200), c.var_after);
    EXPECT_EQ(t.byte(0x2218), c.flags_after);
    ASSERT_EQ(t.f.calls_to(kReflectHit).size(), c.reflects);
    if (c.reflects) {
      // The reflector's description lies inside the attribute block, at 0x84, and is passed by
      // address.
      EXPECT_EQ(t.f.calls_to(kReflectHit)[0].arg(4), kAttrs + 0x84);
      EXPECT_EQ(t.f.calls_to(kReflectHit)[0].arg(5), kNReflectCb);
    }
    EXPECT_EQ(t.f.calls_to(c.exit).size(), 1u);
  }
}

TEST_F(QuiralleReflector, PhysicsHoversThenFalls) {
  plant(kNPhys, {kGroundStep, kReflectColl});
  run(kNPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kReflectColl}));
  // A count of 3 drops to 2 and holds the fall back. At 0 the fall is applied with the attribute's
  // 0.125 and the fighter's 2.5, and the counter stays at 0 instead of going negative.
  for (const u32 left : {3u, 0u}) {
    QuiralleReflector t;
    t.plant(kNAirPhys, {kCommonFall, kQuickAir, kReflectColl});
    t.set_word(0x2340, left);
    t.attr(0x0C, 0.125f);
    t.set_field(0x170, 2.5f);
    t.run(kNAirPhys);
    EXPECT_EQ(t.word(0x2340), left == 0 ? 0u : left - 1);
    ASSERT_EQ(t.f.calls_to(kCommonFall).size(), left == 0 ? 1u : 0u);
    if (left == 0) {
      EXPECT_EQ(t.f.calls_to(kCommonFall)[0].farg(1), 0.125);
      EXPECT_EQ(t.f.calls_to(kCommonFall)[0].farg(2), 2.5);
    }
    // The sideways slowdown does not depend on the hover; it happens in both cases.
    EXPECT_EQ(t.f.calls_to(kQuickAir).size(), 1u);
  }
  for (const u32 empty : kNEmpty) run(empty);
}

TEST_F(QuiralleReflector, SwapsKeepTheFrameAndSetTheReflectorUpAgain) {
  struct Case {
    u32 coll, test, answer, swap, situation, state, fx, var, reflects;
  };
  // The two tests read in opposite ways: kOnGround answering 0 sends the fighter into the air,
  // kLanded answering 1 brings it down. The reflector is set up again only when 0x2200 is 2, that
  // is when it was already running.
  const Case cases[] = {
      {kNColl, kOnGround, 0, kNToAir, kToAir, 342, kNAirFx, 2, 1},
      {kNAirColl, kLanded, 1, kNToGround, kToGround, 341, kNGroundFx, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    QuiralleReflector t;
    // The swap is named in the second list so that the collision callback leads into its real
    // code, whose own calls are planted on the next line.
    t.plant(c.coll, {c.test, c.swap}, {c.swap});
    t.plant(c.swap, {c.situation, kChangeMotionState, kReflectHit});
    t.answer(c.test, c.answer);
    t.set_word(0x2200, c.var);
    t.set_field(0x894, 6.5f);
    t.run(c.coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    // The new state starts at the frame held in 0x894, so the move goes on where it was instead of
    // starting over.
    EXPECT_EQ(change.frame, 6.5);
    EXPECT_EQ(t.f.calls_to(kReflectHit).size(), c.reflects);
    EXPECT_EQ(t.word(0x21BC), c.fx);
  }
}

// Sets the attributes the travel tests share. The speed is stick length times the word at 0x54
// plus the one at 0x58, so a full stick gives 2 * 1 + 1 = 3, and 0x48 holds 20 travel frames.
struct QuiralleUp : quiralle_test::QuiralleFixture {
  QuiralleUp() : QuiralleFixture("vantor/ft/kinds/ftQuiralle/ftquirallespecialhi") {
    set_field(0x2C, 1.0f);
    attr_word(0x48, 20);
    attr(0x50, 0.5f);
    attr(0x54, 2.0f);
    attr(0x58, 1.0f);
    attr(0x64, 0.5f);
    // The host's atan2, cos and sin answer the guest's calls, so the directions and speeds in the
    // decision tests are real results and can be worked out by hand.
    float_stand_in(
        kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(
        kCos, +[](f64 x) { return std::cos(x); });
    float_stand_in(
        kSin, +[](f64 x) { return std::sin(x); });
  }
};

TEST_F(QuiralleUp, StartEffectOnceByTheSituationThenTheSlotClears) {
  // The word at 0xE0 tells ground from air: 0 picks effect 1270 and 1 picks 1271.
  for (const auto& [air, id] : {std::pair{0u, 1270u}, std::pair{1u, 1271u}}) {
    QuiralleUp t;
    t.plant(kStartCb, {kStartFx}, {kStartFx});
    t.plant(kStartFx, {kJointPos, kEffect});
    t.set_word(0xE0, air);
    t.set_word(0x21BC, kStartCb);
    t.run(kStartCb);
    // The position is read from joint 4, while the effect is given joint 0; the two must not be
    // mixed up.
    EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(4));
    const auto e = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(e.arg(3), id);
    EXPECT_EQ(e.arg(5), joint(0));
    EXPECT_FALSE(e.float_args());
    EXPECT_EQ(t.byte(0x2219), 0x80);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    EXPECT_EQ(t.word(0x21BC), 0u);
  }
  QuiralleUp t;
  t.plant(kEndCb, {kJointPos, kEffect});
  // With an effect already attached, the end callback still asks for the joint's position and
  // clears its slot, but spawns nothing.
  t.f.set_u8(kFighter + 0x2219, 0x80);
  t.set_word(0x21BC, kEndCb);
  t.run(kEndCb);
  EXPECT_EQ(t.f.calls_to(kJointPos).size(), 1u);
  EXPECT_TRUE(t.f.calls_to(kEffect).empty());
  EXPECT_EQ(t.word(0x21BC), 0u);
  QuiralleUp u;
  u.plant(kEndCb, {kJointPos, kEffect});
  u.run(kEndCb);
  const auto e = u.f.calls_to(kEffect).at(0);
  EXPECT_EQ(e.arg(3), 1285u);
  // The effect receives the very vector that the position call filled, compared here by its
  // address.
  EXPECT_EQ(e.arg(5), u.f.calls_to(kJointPos)[0].arg(5));
}

TEST_F(QuiralleUp, EntriesPullTheBonesAtPartFour) {
  for (const auto& [entry, state] : {std::pair{kEnter, 349u}, std::pair{kAirEnter, 352u}}) {
    SCOPED_TRACE(entry);
    QuiralleUp t;
    t.plant(entry, {kChangeMotionState, kFirstFrame, kBoneIndex, kJointPos, kRequest});
    // Part 4 is turned into a bone index first. The answer 7 differs from 4, so using the part
    // number directly as a joint would fail the check on joint(7).
    t.answer(kBoneIndex, 7);
    t.attr(0x38, 2.0f);
    t.attr(0x3C, 4.0f);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, -8.0f);
    t.set_field(0xEC, 5.0f);
    // Leftovers from an earlier move in both words, which the entry must clear before the start
    // state runs.
    t.set_word(0x2200, 3);
    t.set_word(0x234C, 3);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x234C), 0u);
    // In the air the speeds are divided, 3.0 / 2.0 = 1.5 and -8.0 / 4.0 = -2.0, and the ground
    // speed at 0xEC is kept. On the ground all three become zero.
    EXPECT_EQ(t.field(0x80), entry == kAirEnter ? 1.5f : 0.0f);
    EXPECT_EQ(t.field(0x84), entry == kAirEnter ? -2.0f : 0.0f);
    EXPECT_EQ(t.field(0xEC), entry == kAirEnter ? 5.0f : 0.0f);
    EXPECT_EQ(t.f.calls_to(kBoneIndex).at(0).arg(4), 4u);
    EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(7));
    const auto request = t.f.calls_to(kRequest).at(0);
    EXPECT_EQ(request.arg(4), 120u);
    EXPECT_EQ(request.farg(1), 1.5);
    // Compared as bits after narrowing to single, so a constant that is off by one unit in the
    // last place fails.
    EXPECT_EQ(bits(f32(request.farg(2))), 0x3CA3D70Au);
    EXPECT_EQ(bits(f32(request.farg(3))), 0x3F860A92u);
    EXPECT_EQ(t.word(0x21BC), kStartCb);
  }
}

TEST_F(QuiralleUp, StartStates) {
  for (const auto& [anim, decision] :
       {std::pair{kStartAnim, kGroundDecision}, std::pair{kAirStartAnim, kAirDecision}}) {
    QuiralleUp t;
    t.plant(anim, {kFramesLeft, decision});
    // No frames left is the default answer, which sends the start animation straight to its
    // decision about the travel.
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(decision).size(), 1u);
  }
  plant(kStartPhys, {kGroundStep});
  run(kStartPhys);
  plant(kAirStartPhys, {kCommonFall, kDeaccelAir});
  attr(0x40, 0.25f);
  attr(0x44, 3.0f);
  run(kAirStartPhys);
  // Both fall arguments come from this move's own attributes, 0x40 and 0x44, whereas the reflector
  // takes its second one from the fighter.
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kCommonFall)[0].farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 1u);
  for (const u32 iasa : kEmpty) run(iasa);

  // Each row pairs a collision callback with the answer that makes it switch: 0 from kOnGround
  // leaves the floor, 1 from kGroundLedge lands.
  for (const auto& [coll, test, answer, next, situation, state] :
       {std::tuple{kStartColl, kOnGround, 0u, kStartToAir, kToAirKeepJumps, 352u},
        std::tuple{kAirStartColl, kGroundLedge, 1u, kStartToGround, kToGround, 349u}}) {
    SCOPED_TRACE(coll);
    QuiralleUp t;
    t.plant(coll, {test, next, kLedge}, {next});
    t.plant(next, {situation, kChangeMotionState});
    t.answer(test, answer);
    t.set_field(0x894, 4.5f);
    // Facing left, so that the ledge test's argument below is -1 and a version that passed a fixed
    // 1 would fail.
    t.set_field(0x2C, -1.0f);
    t.run(coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    EXPECT_EQ(change.frame, 4.5);
    EXPECT_EQ(change.rate, 1.0);
    // The start effect's callback has to be in the slot again after the state change, or a switch
    // before the effect appeared would lose it.
    EXPECT_EQ(t.word(0x21BC), kStartCb);
    if (coll == kAirStartColl) {
      EXPECT_EQ(t.f.calls_to(kGroundLedge).at(0).arg(4), 0xFFFFFFFFu);
    }
  }
}

TEST_F(QuiralleUp, DecisionsChooseTheTravel) {
  // Ground: stick (1, 0) on a flat floor: along it at 2 x 1 + 1 = 3.
  plant(kGroundDecision, {kAngleXY, kDropThrough, kUpdateFacing, kAtan2, kCos, kChangeMotionState, kFirstFrame,
                          kAnimRate, kBodyColl, kToAirKeepJumps, kAirDecision});
  // Answers a quarter turn in radians for the angle asked about the vector at 0x844.
  float_stand_in(
      kAngleXY, +[](f64) { return 1.5707964; });
  set_field(0x620, 1.0f);
  set_field(0x624, 0.0f);
  // Only the low byte, 0x02, is expected at 0x1968; the other digits show whether a wider or
  // shifted field was read.
  f.set_u32(kFighter + 0x168, 0x12345602);
  run(kGroundDecision);
  EXPECT_EQ(state_changes().at(0).state, 350u);
  EXPECT_EQ(state_changes()[0].frame, 35.0);
  // The travel's animation is set to frame 35 and then held there with a rate of 0.
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kAngleXY).at(0).arg(3), kFighter + 0x844);
  EXPECT_EQ(field(0xEC), 3.0f);
  // The direction is kept at 0x2344, apart from the speed at 0xEC, and the timer at 0x2340 is
  // loaded with the 20 frames from the attributes.
  EXPECT_EQ(field(0x2344), 1.0f);
  EXPECT_EQ(word(0x2340), 20u);
  EXPECT_EQ(byte(0x1968), 0x02);
  EXPECT_EQ(byte(0x2223) & 0x08, 0x08);
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kBodyColl).at(0).arg(4), 2u);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_TRUE(f.calls_to(kAirDecision).empty());

  // A stick inside the dead zone: into the air and the air decision.
  QuiralleUp g;
  g.plant(kGroundDecision, {kAngleXY, kDropThrough, kUpdateFacing, kAtan2, kCos, kChangeMotionState, kFirstFrame,
                            kAnimRate, kBodyColl, kToAirKeepJumps, kAirDecision});
  // The stick is pushed 0.25 sideways, too little to choose a direction, so the ground decision
  // leaves the floor and hands over to the air decision.
  g.set_field(0x620, 0.25f);
  g.run(kGroundDecision);
  EXPECT_EQ(g.f.calls_to(kToAirKeepJumps).size(), 1u);
  EXPECT_EQ(g.f.calls_to(kAirDecision).size(), 1u);

  // Air: a stick at rest goes straight up at full speed.
  QuiralleUp a;
  a.plant(kAirDecision,
          {kUpdateFacing, kAtan2, kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kBodyColl});
  a.set_field(0x620, 0.1f);
  a.run(kAirDecision);
  EXPECT_EQ(a.state_changes().at(0).state, 353u);
  EXPECT_EQ(a.f.calls_to(kUpright).size(), 1u);
  EXPECT_EQ(a.field(0x2344), 0.0f);
  EXPECT_EQ(a.field(0x2348), 1.0f);
  // Straight up is direction (0, 1) at full speed 3. The cosine of a quarter turn is not exactly
  // zero in floating point, hence the tolerance on both parts.
  EXPECT_NEAR(a.field(0x84), 3.0f, 1e-6f);
  EXPECT_NEAR(a.field(0x80), 0.0f, 1e-6f);

  // Air: the stick's direction beyond the dead zone.
  QuiralleUp s;
  s.plant(kAirDecision,
          {kUpdateFacing, kAtan2, kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kBodyColl});
  s.set_field(0x620, -1.0f);
  s.run(kAirDecision);
  EXPECT_EQ(s.f.calls_to(kUpdateFacing).size(), 1u);
  // The saved direction is the stick's own x, and the speed follows it: -1 * 3 = -3.
  EXPECT_EQ(s.field(0x2344), -1.0f);
  EXPECT_EQ(s.field(0x80), -3.0f);
}

TEST_F(QuiralleUp, TravelTimerAndGroundCollision) {
  // A timer of 1 reaches 0 and ends the travel on this frame; 5 becomes 4 and the travel goes on
  // without calling the end.
  for (const auto& [anim, end, timer, ends] :
       {std::tuple{kTravelAnim, kGroundEnd, 1u, true}, std::tuple{kAirTravelAnim, kAirEnd, 5u, false}}) {
    QuiralleUp t;
    t.plant(anim, {end});
    t.set_word(0x2340, timer);
    t.run(anim);
    EXPECT_EQ(t.word(0x2340), timer - 1);
    EXPECT_EQ(t.f.calls_to(end).size(), ends ? 1u : 0u);
  }
  plant(kTravelPhys, {kGroundMove});
  run(kTravelPhys);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);

  struct Case {
    u32 grounded, contacts;
    std::vector<u32> calls;
  };
  // The ground test comes first and selects which contact bit counts: 0x800 while grounded, 0x040
  // once off the floor. In the third row the fighter is put in the air before the air end; without
  // a contact the travel simply continues there.
  const std::vector<Case> cases = {
      {1, 0x800, {kOnGround, kGroundEnd}},
      {1, 0x000, {kOnGround}},
      {0, 0x040, {kOnGround, kToAirKeepJumps, kAirEnd}},
      {0, 0x000, {kOnGround, kTravelToAir}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    QuiralleUp t;
    t.plant(kTravelColl, {kOnGround, kGroundEnd, kToAirKeepJumps, kAirEnd, kTravelToAir});
    t.answer(kOnGround, c.grounded);
    t.set_word(0x824, c.contacts);
    t.run(kTravelColl);
    EXPECT_EQ(t.order(), c.calls);
  }
}

TEST_F(QuiralleUp, AirTravelCollisionLandsCatchesOrStops) {
  struct Case {
    u32 landed, count, drop_through, ledge, contacts;
    f64 angle;
    std::vector<u32> after;
  };
  // The count goes up before it is compared with the 5.0 at 0x4C: 4 becomes 5 and lands at once,
  // while 0 becomes 1 and asks kDropThrough first. In the fifth row both contact bits are tested
  // in turn, so the air end is called twice; an angle of 0.5 lets the travel go on.
  const std::vector<Case> cases = {
      {1, 4, 0, 0, 0, 0.0, {kTravelToGround}},  // from the landing frames on
      {1, 0, 0, 0, 0, 0.0, {kDropThrough, kTravelToGround}},
      {1, 0, 1, 1, 0, 0.0, {kDropThrough, kLedge}},  // a platform passed, then the ledge
      {0, 0, 0, 0, 0x6000, 3.0, {kLedge, kAngleXY, kAirEnd}},
      {0, 0, 0, 0, 0x0041, 3.0, {kLedge, kAngleXY, kAirEnd, kAngleXY, kAirEnd}},
      {0, 0, 0, 0, 0x0001, 0.5, {kLedge, kAngleXY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    QuiralleUp t;
    t.plant(kAirTravelColl, {kGroundLedge, kTravelToGround, kDropThrough, kTravelToGround, kLedge, kAngleXY, kAirEnd,
                             kAngleXY, kAirEnd, kAngleXY, kAirEnd});
    t.answer(kGroundLedge, c.landed);
    t.answer(kDropThrough, c.drop_through);
    t.answer(kLedge, c.ledge);
    t.attr(0x4C, 5.0f);
    t.attr_word(0x60, 10);
    t.set_word(0x234C, c.count);
    t.set_word(0x824, c.contacts);
    // The answer function is a plain function pointer, so its lambda cannot capture the case's
    // angle; each angle needs its own.
    if (c.angle == 3.0)
      t.float_stand_in(
          kAngleXY, +[](f64) { return 3.0; });
    else
      t.float_stand_in(
          kAngleXY, +[](f64) { return 0.5; });
    t.run(kAirTravelColl);
    // The count rises in every case, also on a frame that lands or stops.
    EXPECT_EQ(t.word(0x234C), c.count + 1);
    std::vector<u32> calls = t.order();
    // The collision test comes first in all cases, so it is removed and the rows list only what
    // follows it.
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.after);
  }
}

TEST_F(QuiralleUp, SwitchesOfTheTravelAndTheEnd) {
  struct Case {
    u32 fn, situation, state, flags;
    f64 rate;
  };
  // Both travel switches keep the animation frozen with rate 0.0, while the end plays on at 1.0.
  // The end also uses other flags, with the last digit A instead of E.
  const Case cases[] = {
      {kTravelToAir, kToAirKeepJumps, 353, 0x0C4C508E, 0.0},
      {kTravelToGround, kToGround, 350, 0x0C4C508E, 0.0},
      {kEndToAir, kToAirKeepJumps, 354, 0x0C4C508A, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    QuiralleUp t;
    t.plant(c.fn, {c.situation, kChangeMotionState});
    t.set_field(0x894, 8.0f);
    // A marker in the effect slot, checked at the end: these switches must leave it alone, unlike
    // those of the start state.
    t.set_word(0x21BC, 0x80808080);
    t.run(c.fn);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 8.0);
    EXPECT_EQ(change.rate, c.rate);
    // Bit 0x80 of 0x221E stays on for the travel states 350 and 353 and is off in 354; bit 0x08 of
    // 0x2223 is set only by the switch into the air travel.
    EXPECT_EQ(t.byte(0x221E) & 0x80, c.state == 354 ? 0 : 0x80);
    EXPECT_EQ(t.byte(0x2223) & 0x08, c.state == 353 ? 0x08 : 0);
    EXPECT_EQ(t.word(0x21BC), 0x80808080u);
  }
}

TEST_F(QuiralleUp, EndsSaveAndScaleTheVelocities) {
  for (const auto& [fn, state] : {std::pair{kGroundEnd, 351u}, std::pair{kAirEnd, 354u}}) {
    QuiralleUp t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.set_field(0x80, 4.0f);
    t.set_field(0x84, -6.0f);
    t.set_field(0xEC, 8.0f);
    // The extra low bit shows that the end clears 0x80 alone and leaves the rest of the byte.
    t.f.set_u8(kFighter + 0x221E, 0x81);
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    // The saved copies hold the speeds as they were before scaling, so the save has to come before
    // the speeds are changed.
    EXPECT_EQ(t.field(0x2350), 4.0f);
    EXPECT_EQ(t.field(0x2354), -6.0f);
    EXPECT_EQ(t.field(0x2358), 8.0f);
    EXPECT_EQ(t.byte(0x221E), 0x01);
    EXPECT_EQ(t.word(0x21BC), kEndCb);
    // The ground end keeps half the ground speed, 8.0 to 4.0, and zeroes the other two. The air
    // end halves those, 4.0 to 2.0 and -6.0 to -3.0, and zeroes the ground speed.
    EXPECT_EQ(t.field(0xEC), state == 351 ? 4.0f : 0.0f);
    EXPECT_EQ(t.field(0x80), state == 354 ? 2.0f : 0.0f);
    EXPECT_EQ(t.field(0x84), state == 354 ? -3.0f : 0.0f);
  }
}

TEST_F(QuiralleUp, EndStatesFinishTheMove) {
  // One fixture serves the whole test, with each function planted just before it runs, so
  // attributes set early still apply further down.
  plant(kEndAnim, {kFramesLeft, kWait});
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  plant(kAirEndAnim, {kFramesLeft, kSpecialFall});
  attr(0x68, 0.75f);
  attr(0x6C, 12.0f);
  run(kAirEndAnim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 0u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 0.75);
  EXPECT_EQ(fall.farg(2), 12.0);
  plant(kEndPhys, {kGroundStep});
  run(kEndPhys);

  plant(kAirEndPhys, {kFallBasic, kClampX, kDeaccelAir});
  set_field(0x84, 5.0f);
  run(kAirEndPhys);
  // With the word at 0x2200 still zero, the vertical speed drops from 5.0 to 4.5 in one step.
  EXPECT_EQ(field(0x84), 4.5f);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 1u);
  set_word(0x2200, 1);
  attr(0x5C, 2.0f);
  set_field(0x17C, 1.5f);
  run(kAirEndPhys);
  // Once 0x2200 is 1, the sideways limit is the attribute times the fighter's own value, 2.0 * 1.5
  // = 3.0.
  EXPECT_EQ(f.calls_to(kClampX).at(0).farg(1), 3.0);

  plant(kEndColl, {kOnGround2, kEndToAir});
  // Still on the ground, so the end state must not switch to the air.
  answer(kOnGround2, 1);
  run(kEndColl);
  EXPECT_TRUE(f.calls_to(kEndToAir).empty());
  plant(kAirEndColl, {kGroundLedge, kSpecialLanding, kLedge});
  answer(kGroundLedge, 1);
  run(kAirEndColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).arg(4), 0u);
  // The landing lag is the 12.0 stored at 0x6C for the special fall above, so landing during the
  // end and landing after it cost the same.
  EXPECT_EQ(f.calls_to(kSpecialLanding)[0].farg(1), 12.0);
}

}  // namespace
}  // namespace korv::game::ft_quiralle_neutral_up_smoke
