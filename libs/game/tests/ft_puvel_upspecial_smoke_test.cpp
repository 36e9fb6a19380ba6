// The copying kind's up special on the port fixture: the entries, the start
// and rise animations' follow-ups, the end of the move, the turn-around,
// the physics, the collisions with their switches, counted rise and
// landing tail, the wave spawner and the body's straightening.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_up_special_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kJoint0;

// Code addresses on the emulated console. This block holds the routines the tests run directly;
// the block that starts at kJointPosition holds the callees that get planted and looked for in the
// call log. The wave spawner plays both parts: one test runs it, and the landing checks look for
// its address in the fighter record.
constexpr u32 kWaveSpawner = 0x800F21E8;
constexpr u32 kStraighten = 0x800F22D4;
constexpr u32 kEnter = 0x800F2300, kAirEnter = 0x800F23B8;
constexpr u32 kHi1Anim = 0x800F2470, kHi2Anim = 0x800F24F8, kHi4Anim = 0x800F257C;
constexpr u32 kAirHi1Anim = 0x800F25EC, kAirHi2Anim = 0x800F266C, kAirHiEndAnim = 0x800F26E8;
constexpr u32 kHi1Iasa = 0x800F2758, kAirHi1Iasa = 0x800F2834;
constexpr u32 kHi1Phys = 0x800F2910, kHi2Phys = 0x800F2984, kHi3Phys = 0x800F29F8, kHi4Phys = 0x800F2A48;
constexpr u32 kAirHi1Phys = 0x800F2A68, kAirHi2Phys = 0x800F2AE4, kAirHi3Phys = 0x800F2B60;
constexpr u32 kAirHiEndPhys = 0x800F2B9C;
constexpr u32 kHi1Coll = 0x800F2BBC, kHi2Coll = 0x800F2C5C, kHi3Coll = 0x800F2D98, kHi4Coll = 0x800F2EA0;
constexpr u32 kAirHi1Coll = 0x800F2F70, kAirHi2Coll = 0x800F3004, kAirHi3Coll = 0x800F3140;
constexpr u32 kAirHiEndColl = 0x800F3248;

// The ground and air steps answer in r3, and the collision routines branch on that answer, so a
// test picks a branch with answer() on these addresses. kKoHook and kInterruptHook are never run
// here; they are only compared with words in the record.
constexpr u32 kJointPosition = 0x8000B1CC, kAtan2 = 0x80022C30, kSetEffectFlags = 0x8005B704;
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kRotX = 0x8007592C, kRotY = 0x80075AF0, kGroundAccel = 0x8007CADC, kAlongFloor = 0x8007CB74;
constexpr u32 kAirDrift = 0x8007D3A8, kToAir = 0x8007D5D4, kKeepAir = 0x8007D60C, kToGround = 0x8007D7FC;
constexpr u32 kUpdateFacing = 0x8007D9FC, kCanCatchLedge = 0x80081298, kCatchLedge = 0x80081370;
constexpr u32 kAirStep = 0x80081D0C, kLedgeStep = 0x800822A4, kAirStepNoLanding = 0x80082578;
constexpr u32 kGroundStep = 0x80082708, kAttackPhys = 0x80084FA8, kAnimMovement = 0x80085134;
constexpr u32 kIdle = 0x8008A2BC, kFall = 0x800CC730, kWave = 0x8029BAB8;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

// Besides the instance gtest makes for each TEST_F, most tests build a local UpSpecial for every
// case, so planted code, answers, record words and the call log start fresh each time. Because
// gtest leaves TestBody pure virtual, such locals are possible only while a base class defines it.
struct UpSpecial : puvel_special_test::PuvelSpecialFixture {
  UpSpecial() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialhi") {}
  // The landing hooks (KO, interruption, the wave spawner) as the record holds them.
  void expect_landing_hooks() {
    // Three separate words must hold the addresses. They are checked together after each change to
    // state 388 or 392, whereas the switch between the two start states is checked for the first
    // two words only.
    EXPECT_EQ(word(0x21E4), kKoHook);
    EXPECT_EQ(word(0x21DC), kInterruptHook);
    EXPECT_EQ(word(0x21BC), kWaveSpawner);
  }
};

// Both entries must behave alike except for the state they start: 385 for kEnter, 389 for
// kAirEnter.
TEST_F(UpSpecial, EntriesClearTheMoveWordsAndStartWithTheEffect) {
  for (const auto& [entry, state] : {std::pair{kEnter, 385u}, std::pair{kAirEnter, 389u}}) {
    SCOPED_TRACE(entry);
    UpSpecial t;
    t.plant(entry, {kChangeMotionState, kFirstFrame, kEffect});
    // The eight words are filled with 7 first, so the zeros expected after the run can only come
    // from stores made by the entry.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 7);
    for (u32 off = 0x2340; off <= 0x234C; off += 4) t.f.set_u32(kFighter + off, 7);
    // In the PowerPC calling convention this condition register bit tells a variadic callee that
    // float arguments were passed in registers. It is set beforehand so that the float_args()
    // check below passes only if the entry clears it before calling the effect routine.
    t.f.cpu().regs.cr |= 0x02000000;
    t.run(entry);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    for (u32 off = 0x2340; off <= 0x234C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame, kEffect}));
    const auto changes = t.state_changes();
    EXPECT_EQ(changes[0].state, state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].rate, 1.0);
    // Arguments are numbered by register: arg(3) is r3, the first integer argument, arg(4) is r4,
    // and farg(1) is f1.
    const auto effect = t.f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), 1172u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_FALSE(effect.float_args());
    // Index 2 counts from zero through the list given to plant, so this is the third call site.
    // The return address shows that the call came from there.
    EXPECT_EQ(effect.lr, t.site(entry, 2));
    // The mask limits the check to the top bit; the other bits of this byte are left open.
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
  }
}

TEST_F(UpSpecial, StartAndRiseEndsGoOnInTheAir) {
  struct Case {
    u32 anim;
    bool from_ground;
    u32 next;
    bool resets_rise;
  };
  // Ground and air routines lead to the same next state, 390 after the start and 391 after the
  // rise, but the ground ones must call kToAir first. Only the step into 390 clears 0x2340, the
  // word the rise collisions count in; the step into 391 must leave the planted 9 alone.
  for (const Case c : {Case{kHi1Anim, true, 390, true}, Case{kHi2Anim, true, 391, false},
                       Case{kAirHi1Anim, false, 390, true}, Case{kAirHi2Anim, false, 391, false}}) {
    SCOPED_TRACE(c.anim);
    UpSpecial t;
    std::vector<u32> calls = {kFramesLeft};
    if (c.from_ground) calls.push_back(kToAir);
    calls.push_back(kChangeMotionState);
    t.plant(c.anim, calls);
    t.f.set_u32(kFighter + 0x2340, 9);
    // With a frame left, the routine may only ask and return. The second run answers 0, which lets
    // the follow-up happen.
    t.answer(kFramesLeft, 1);
    t.run(c.anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
    t.answer(kFramesLeft, 0);
    t.run(c.anim);
    // The log keeps growing over both runs. Skipping the single query of the first run leaves
    // exactly the calls of the second, in order.
    EXPECT_EQ(t.targets_since(1), std::vector<u32>(calls.begin(), calls.end()));
    EXPECT_EQ(t.state_changes()[0].state, c.next);
    EXPECT_EQ(t.state_changes()[0].flags, 10u);
    if (c.from_ground) {
      EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
    }
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x2340), c.resets_rise ? 0u : 9u);
  }
}

// Whether the fighter falls or stands depends on the word at 0xE0, not on which of the two
// routines runs, so both are tried with both values: 0 leads to kIdle, 1 to kFall.
TEST_F(UpSpecial, EndOfTheMoveStraightensAndFallsOrStands) {
  for (const u32 anim : {kHi4Anim, kAirHiEndAnim}) {
    for (const u32 airborne : {0u, 1u}) {
      SCOPED_TRACE(anim);
      SCOPED_TRACE(airborne);
      UpSpecial t;
      // No answer is set for kFramesLeft, so the test relies on the planted default counting as a
      // finished animation. Both kFall and kIdle are planted, so a wrong choice shows up as a
      // different order.
      t.plant(anim, {kFramesLeft, kRotX, kFall, kIdle});
      t.f.set_u32(kFighter + 0xE0, airborne);
      t.run(anim);
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kRotX, airborne ? kFall : kIdle}));
      const auto rot = t.f.calls_to(kRotX)[0];
      EXPECT_EQ(rot.arg(3), kFighter);
      // The rotation of part 0 goes back to zero before the next state is chosen, so no tilt from
      // a slope is carried into the fall or the idle state.
      EXPECT_EQ(rot.arg(4), 0u);
      EXPECT_EQ(rot.farg(1), 0.0);
    }
  }
}

TEST_F(UpSpecial, StartStatesTurnAroundOnceAgainstTheStick) {
  for (const u32 iasa : {kHi1Iasa, kAirHi1Iasa}) {
    SCOPED_TRACE(iasa);
    UpSpecial t;
    t.plant(iasa, {kUpdateFacing, kRotY});
    t.stand_in(kUpdateFacing, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2C, bits(-1.0f)); });
    t.attr(0xE4, 0.5f);
    // The comparison with the 0.5 attribute is strict: a stick at -0.5 does nothing, while -0.75
    // turns.
    t.set_field(0x620, -0.5f);  // at the threshold: no turn
    t.run(iasa);
    EXPECT_TRUE(t.order().empty());
    t.set_field(0x620, -0.75f);
    t.run(iasa);
    // Both words are among those the entries clear, so each new use of the move begins with them
    // at 0.
    EXPECT_EQ(t.word(0x220C), 1u);
    EXPECT_EQ(t.word(0x2344), 1u);
    const auto rot = t.f.calls_to(kRotY);
    ASSERT_EQ(rot.size(), 1u);
    EXPECT_EQ(rot[0].arg(4), 0u);
    // The routine passes a single-precision angle. The expected value is rounded to f32 and
    // widened again, because the double-precision quotient would not compare equal.
    EXPECT_EQ(rot[0].farg(1), f64(f32(-std::numbers::pi / 2)));
    t.set_field(0x620, 0.75f);  // reversed again: the window is shut
    t.run(iasa);
    EXPECT_EQ(t.f.calls_to(kRotY).size(), 1u);
  }
}

TEST_F(UpSpecial, PhysicsStepsPassTheDriftOfTheAttributes) {
  struct Case {
    u32 phys;
    std::vector<u32> calls;
  };
  // The order of the calls is part of the check: the acceleration or drift call comes after any
  // animation or attack step, and on the ground kAlongFloor comes last.
  const Case cases[] = {
      {kHi1Phys, {kAttackPhys, kGroundAccel, kAlongFloor}},
      {kHi2Phys, {kAnimMovement, kGroundAccel, kAlongFloor}},
      {kHi3Phys, {kGroundAccel, kAlongFloor}},
      {kAirHi1Phys, {kAnimMovement, kAirDrift}},
      {kAirHi2Phys, {kAnimMovement, kAirDrift}},
      {kAirHi3Phys, {kAirDrift}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phys);
    UpSpecial t;
    t.plant(c.phys, c.calls);
    // The first limit is a product: 3.0 at 0x174 times the attribute 0.25 gives the expected 0.75,
    // while the 9.0 at 0x17C is passed on unchanged. All these values are exact in binary, so
    // plain equality is enough.
    t.set_field(0x174, 3.0f);
    t.attr(0xD8, 0.25f);
    t.set_field(0x17C, 9.0f);
    t.set_field(0x84, 2.0f);
    t.attr(0xD4, 0.5f);
    t.run(c.phys);
    EXPECT_EQ(t.order(), c.calls);
    // The call that takes the three floats is the last one in the air, but the last but one on the
    // ground, where kAlongFloor follows it.
    const auto drift =
        t.f.calls().back().target == kAlongFloor ? t.f.calls()[t.f.calls().size() - 2] : t.f.calls().back();
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(drift.farg(1), 0.0);
    EXPECT_EQ(drift.farg(2), 0.75);
    EXPECT_EQ(drift.farg(3), 9.0);
    // Only the first two air routines scale the speed at 0x84: 2.0 times the attribute 0.5 gives
    // 1.0. The attribute is planted in every case, so scaling in one of the others would show as
    // 1.0 instead of 2.0.
    const bool damped = c.phys == kAirHi1Phys || c.phys == kAirHi2Phys;
    EXPECT_EQ(t.field(0x84), damped ? 1.0f : 2.0f);
  }
  // These two only forward to one common routine, and they pass the GObj, not the fighter record
  // that the drift calls take.
  for (const auto& [phys, callee] : {std::pair{kHi4Phys, kAttackPhys}, std::pair{kAirHiEndPhys, kAnimMovement}}) {
    UpSpecial t;
    t.plant(phys, {callee});
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  }
}

TEST_F(UpSpecial, StartCollisionsSwitchAtTheSameFrame) {
  struct Case {
    u32 coll;
    u32 step;
    u32 switch_answer;
    u32 situation;
    u32 state;
    bool straightens;
  };
  // The step answers have opposite senses here: the ground version switches when its step answers
  // 0, the air version when it answers 1. The targets are the start states of the other entry, and
  // only the switch into the air also resets the rotation.
  for (const Case c :
       {Case{kHi1Coll, kGroundStep, 0, kToAir, 389, true}, Case{kAirHi1Coll, kAirStep, 1, kToGround, 385, false}}) {
    SCOPED_TRACE(c.coll);
    UpSpecial t;
    std::vector<u32> calls = {c.step, c.situation, kChangeMotionState};
    if (c.straightens) calls.push_back(kRotX);
    t.plant(c.coll, calls);
    // The frame at 0x894 must be handed to the state change, so the other version of the start
    // continues at frame 6 and does not begin again.
    t.set_field(0x894, 6.0f);
    t.set_field(0x84, 5.0f);
    t.set_field(0x88, 5.0f);
    // The opposite answer comes first, 1 for the ground step and 0 for the air step, to show that
    // nothing but the step is called while the situation stays the same.
    t.answer(c.step, 1 - c.switch_answer);
    t.run(c.coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.step}));
    t.answer(c.step, c.switch_answer);
    t.run(c.coll);
    EXPECT_EQ(t.targets_since(1), calls);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0xC1082u);
    EXPECT_EQ(change.frame, 6.0);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
    EXPECT_EQ(t.word(0x21DC), kInterruptHook);
    EXPECT_EQ(t.field(0x84), 0.0f);
    EXPECT_EQ(t.field(0x88), 0.0f);
  }
}

TEST_F(UpSpecial, RiseCountsItsBlindFramesThenLandsTilted) {
  // Both routines have to make the same checks in the same order; the situation call and the
  // target state are all that the table lets differ.
  for (const auto& [coll, situation, target] :
       {std::tuple{kHi2Coll, kToAir, 392u}, std::tuple{kAirHi2Coll, kToGround, 388u}}) {
    SCOPED_TRACE(coll);
    UpSpecial t;
    t.plant(coll, {kKeepAir, kAirStepNoLanding, kLedgeStep, kCanCatchLedge, kCatchLedge, situation, kChangeMotionState,
                   kAtan2, kRotX});
    t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    // At 20 the frame is still blind: the fighter is kept in the air, the step that cannot land is
    // used, and the count goes to 21. At 21 the next run checks for floor and ledge.
    t.f.set_u32(kFighter + 0x2340, 20);
    t.run(coll);
    EXPECT_EQ(t.word(0x2340), 21u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kKeepAir, kAirStepNoLanding}));
    // The 22nd frame checks: a ledge caught.
    t.answer(kCanCatchLedge, 1);
    t.run(coll);
    EXPECT_EQ(t.targets_since(2), (std::vector<u32>{kLedgeStep, kCanCatchLedge, kCatchLedge}));
    EXPECT_EQ(t.f.calls_to(kLedgeStep)[0].arg(4), 1u);
    // Catching the ledge leaves the routine before the count goes up, so the word stays at 21 and
    // the next run checks again.
    EXPECT_EQ(t.word(0x2340), 21u);
    // Then a landing on a slope, facing left.
    t.set_field(0x2C, -1.0f);
    // kCanCatchLedge still answers 1 here, yet it must not be asked: a landing reported by
    // kLedgeStep takes precedence over the ledge.
    t.answer(kLedgeStep, 1);
    t.set_field(0x844, 0.6f);
    t.set_field(0x848, 0.8f);
    for (const u32 off : {0x80u, 0x84u, 0x88u, 0xECu}) t.set_field(off, 4.0f);
    // The earlier runs logged a varying number of calls, so the log size is noted to cut out this
    // run alone.
    const std::size_t before = t.f.calls().size();
    t.run(coll);
    EXPECT_EQ(t.targets_since(before), (std::vector<u32>{kLedgeStep, situation, kChangeMotionState, kAtan2, kRotX}));
    // The direction passed to the step follows the facing: 1 before, and -1, seen as an unsigned
    // register value, once 0x2C holds -1.0.
    EXPECT_EQ(t.f.calls_to(kLedgeStep)[1].arg(4), u32(-1));
    // Unlike the ledge catch, a landing still counts its frame, from 21 to 22.
    EXPECT_EQ(t.word(0x2340), 22u);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, target);
    EXPECT_EQ(change.flags, 0xC1082u);
    EXPECT_EQ(change.frame, 0.0);
    t.expect_landing_hooks();
    for (const u32 off : {0x80u, 0x84u, 0x88u, 0xECu}) EXPECT_EQ(t.field(off), 0.0f);
    // The angle is atan2(0.6, 0.8), about 0.6435, negated because the fighter faces left. The
    // inputs are widened from f32 and the result is rounded to f32 to match the routine's own
    // precision.
    EXPECT_EQ(t.f.calls_to(kRotX)[0].farg(1), f64(-f32(std::atan2(f64(0.6f), f64(0.8f)))));
  }
}

// The descent has no blind phase: the first run goes straight to kLedgeStep even though 0x2340
// holds only 3, and that word is neither read as a limit nor advanced.
TEST_F(UpSpecial, DescentLandsWithoutCounting) {
  for (const auto& [coll, situation, target] :
       {std::tuple{kHi3Coll, kToAir, 392u}, std::tuple{kAirHi3Coll, kToGround, 388u}}) {
    SCOPED_TRACE(coll);
    UpSpecial t;
    t.plant(coll, {kLedgeStep, kCanCatchLedge, kCatchLedge, situation, kChangeMotionState, kAtan2, kRotX});
    t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    // A second component of 1.0 with nothing planted for the first makes a flat floor, so atan2
    // gives the zero rotation expected at the end.
    t.set_field(0x848, 1.0f);
    t.f.set_u32(kFighter + 0x2340, 3);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kLedgeStep, kCanCatchLedge}));
    t.answer(kLedgeStep, 1);
    t.run(coll);
    EXPECT_EQ(t.word(0x2340), 3u);
    EXPECT_EQ(t.state_changes()[0].state, target);
    t.expect_landing_hooks();
    EXPECT_EQ(t.f.calls_to(kRotX)[0].farg(1), 0.0);
  }
}

TEST_F(UpSpecial, LandingEndFollowsTheSlopeOrGoesOnInTheAir) {
  plant(kHi4Coll, {kGroundStep, kAtan2, kToAir, kChangeMotionState, kRotX});
  float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  set_field(0x844, 0.6f);
  set_field(0x848, 0.8f);
  // While the floor holds, each run only turns the body to the slope. No left facing is set here,
  // so the angle keeps its positive sign, about 0.6435.
  answer(kGroundStep, 1);
  run(kHi4Coll);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kAtan2, kRotX}));
  EXPECT_EQ(f.calls_to(kRotX)[0].farg(1), f64(f32(std::atan2(f64(0.6f), f64(0.8f)))));
  // Losing the floor goes on in state 392 at the current frame, 12, and the rotation must return
  // to zero since there is no slope to follow. The first run logged three calls, which
  // targets_since(3) skips.
  answer(kGroundStep, 0);
  set_field(0x894, 12.0f);
  run(kHi4Coll);
  EXPECT_EQ(targets_since(3), (std::vector<u32>{kGroundStep, kToAir, kChangeMotionState, kRotX}));
  EXPECT_EQ(state_changes()[0].state, 392u);
  EXPECT_EQ(state_changes()[0].frame, 12.0);
  expect_landing_hooks();
  EXPECT_EQ(f.calls_to(kRotX)[1].farg(1), 0.0);

  UpSpecial t;
  t.plant(kAirHiEndColl, {kAirStep, kToGround, kChangeMotionState, kAtan2, kRotX});
  t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  t.set_field(0x848, 1.0f);
  t.run(kAirHiEndColl);
  // In the air the rotation is set without asking for an angle; atan2 appears only in the next
  // run, once kAirStep reports the landing.
  EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kRotX}));
  t.answer(kAirStep, 1);
  t.run(kAirHiEndColl);
  EXPECT_EQ(t.targets_since(2), (std::vector<u32>{kAirStep, kToGround, kChangeMotionState, kAtan2, kRotX}));
  EXPECT_EQ(t.state_changes()[0].state, 388u);
  t.expect_landing_hooks();
}

TEST_F(UpSpecial, WaveIsThrownOnceFromBodyPartZero) {
  plant(kWaveSpawner, {kJointPosition, kSetEffectFlags, kWave});
  stand_in(kJointPosition, [](rt::Cpu& cpu) {
    EXPECT_EQ(cpu.regs.gpr[3], kJoint0);
    EXPECT_EQ(cpu.regs.gpr[4], 0u);
    rt::write32(cpu, cpu.regs.gpr[5], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(20.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(30.0f));
  });
  attr(0xDC, 3.0f);
  attr(0xE0, 5.0f);
  set_field(0x2C, -1.0f);
  run(kWaveSpawner);
  EXPECT_TRUE(order().empty());  // no request yet
  // The word at 0x2208 is the request. Serving it clears the word and sets 0x234C to 1, which then
  // blocks any later request in the same move.
  f.set_u32(kFighter + 0x2208, 1);
  run(kWaveSpawner);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kSetEffectFlags, kWave}));
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(f.calls_to(kSetEffectFlags)[0].arg(4), 1u);
  const auto wave = f.calls_to(kWave)[0];
  const u32 p = wave.arg(4);
  // The wave gets the very vector the joint position was written to, adjusted in place. Its first
  // component is 10 plus 3 times the facing of -1, which gives 7, and the third is forced from 30
  // to 0.
  EXPECT_EQ(p, f.calls_to(kJointPosition)[0].arg(5));
  EXPECT_EQ(single(p), 7.0f);
  EXPECT_EQ(single(p + 4), 24.0f);
  EXPECT_EQ(single(p + 8), 0.0f);
  EXPECT_EQ(wave.farg(1), -1.0);
  f.set_u32(kFighter + 0x2208, 1);
  run(kWaveSpawner);
  EXPECT_EQ(f.calls_to(kWave).size(), 1u);
  // A request made after the wave was thrown is left pending, not consumed.
  EXPECT_EQ(word(0x2208), 1u);
}

TEST_F(UpSpecial, StraighteningAndTheEmptyCallbacks) {
  plant(kStraighten, {kRotX});
  run(kStraighten);
  ASSERT_EQ(order(), (std::vector<u32>{kRotX}));
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  // Comparing the bits demands a positive zero; an ordinary comparison would accept -0.0 as well.
  EXPECT_EQ(std::bit_cast<u64>(f.calls()[0].farg(1)), 0u);
  // These callbacks have nothing to do, so each must leave the log empty and add no call to the
  // one made by the straightening.
  for (const u32 empty :
       {0x800F2578u, 0x800F26E4u, 0x800F2828u, 0x800F282Cu, 0x800F2830u, 0x800F2904u, 0x800F2908u, 0x800F290Cu}) {
    run(empty);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(order().size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_up_special_smoke
