// Zorvik's up special on the port fixture: the facing hook, the entries,
// the hover and the start's switches, the leg's count and trail, the air
// leg's body turn and scale, the legs' collisions and switches, the leg
// set-ups on the ground and in the air with the second leg, the redirect
// decision, the end states and the ends of a leg.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rt/access.h"
#include "zorvik_fixture.h"

namespace korv::game::ft_zorvik_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using zorvik_test::joint;
using zorvik_test::kAttrs;

constexpr char kUnit[] = "vantor/ft/kinds/ftZorvik/ftzorvikspecialhi";
using Zv = zorvik_test::ZorvikFixture;

constexpr u32 kLbPosition = 0x8000B1CC, kAngle = 0x8000D790, kAtan2 = 0x80022C30, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238, kBone = 0x8007500C;
constexpr u32 kRotX = 0x8007592C, kAlongFloor = 0x8007CB74, kDecelAir = 0x8007CEF4, kDecelQuick = 0x8007CF58;
constexpr u32 kClampX = 0x8007D440, kFallStep = 0x8007D494, kFallBasic = 0x8007D4B8, kToAirStill = 0x8007D60C;
constexpr u32 kToGround = 0x8007D7FC, kFacing = 0x8007D9FC, kFacingByStick = 0x8007DA24, kZeroVels = 0x8007E2FC;
constexpr u32 kLedge = 0x80081298, kGroundAndLedge = 0x800822A4, kGroundStep = 0x80082708, kAirEnvStep = 0x8008239C;
constexpr u32 kGroundEnvStep = 0x80082888, kGroundPhys = 0x80084F3C, kIdle = 0x8008A2BC, kSpecialFall = 0x80096900;
constexpr u32 kPlatform = 0x8009A134, kSpecialLanding = 0x800D5CB0, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kMarkDirty = 0x803732E8, kRandf = 0x80380528;

// These are the routines under test, but some also serve as planted callees. kUnk00, kGroundLeg
// and kAirLegBody, for example, are run directly in one test and stood in for in another, which
// keeps each test to a single level of the call tree.
constexpr u32 kUpdateVel = 0x80125D80, kEnter = 0x80125DE8, kAirEnter = 0x80125E60, kStart0Anim = 0x80125ED8;
constexpr u32 kAirStart0Anim = 0x80125F14, kStart0Phys = 0x80125F58, kAirStart0Phys = 0x80125F78;
constexpr u32 kStart0Coll = 0x80125FD8, kAirStart0Coll = 0x80126014, kUnk00 = 0x80126084, kUnk01 = 0x801260E4;
constexpr u32 kStart1Anim = 0x80126144, kAirStart1Anim = 0x801262B4, kAirLegBody = 0x8012642C;
constexpr u32 kStart1Phys = 0x801265D4, kAirStart1Phys = 0x801265F4, kStart1Coll = 0x80126614;
constexpr u32 kAirStart1Coll = 0x801267C8, kUnk02 = 0x80126A2C, kUnk03 = 0x80126AA4, kGroundLeg = 0x80126C0C;
constexpr u32 kAirLeg = 0x80126E1C, kRedirect = 0x80127064, kEndAnim = 0x80127198, kAirEndAnim = 0x80127228;
constexpr u32 kEndPhys = 0x801272E0, kAirEndPhys = 0x80127310, kEndColl = 0x8012738C, kAirEndColl = 0x801273D4;
constexpr u32 kUnk04 = 0x8012744C, kEndLeg = 0x801274AC, kAirEndLeg = 0x80127534;
// The start test runs these with nothing planted and checks nothing afterwards except that they
// add no entry to the recorded call order.
constexpr u32 kEmpties[] = {0x80125F50, 0x80125F54, 0x80126424, 0x80126428, 0x801272D8, 0x801272DC};

// Pi/2 rounded to single precision. The turn expected in the air leg body test is computed in
// singles, so a double constant could differ in the last bits and fail the exact compare.
constexpr f32 kQuarter = 1.57079637050628662109375f;

// lbVector_AngleXY answering `angle` in f1.
void angle_answer(Zv& t, f64 angle) {
  // Both halves of the paired register are set, so the answer is the same whichever half is read.
  t.stand_in(kAngle, [angle](rt::Cpu& cpu) { cpu.regs.fpr[1] = {angle, angle}; });
}

TEST(ZorvikUp, FacingHookResignsTheHorizontalValues) {
  Zv t(kUnit);
  t.set_field(0x2C, -1.0f);
  t.set_field(0xEC, 3.0f);
  t.set_field(0x80, -0.0f);
  t.set_field(0x2350, -2.0f);
  t.set_field(0x84, 4.0f);
  t.set_field(0x2354, 5.0f);
  t.run(kUpdateVel);
  EXPECT_EQ(t.field(0xEC), -3.0f);
  // The word is compared because +0.0 == -0.0 as floats. A magnitude taken by comparing with zero
  // leaves -0.0 alone, and facing -1 then turns it into +0.0. Clearing the sign bit first would
  // end at -0.0 and fail here.
  EXPECT_EQ(t.word(0x80), 0u);  // +0.0
  // The value is already negative and facing is -1, so it must stay -2. A plain multiply by the
  // facing would give +2.
  EXPECT_EQ(t.field(0x2350), -2.0f);
  EXPECT_EQ(t.field(0x84), 4.0f);
  EXPECT_EQ(t.field(0x2354), 5.0f);
}

TEST(ZorvikUp, EntriesStopTheFighterAndSetTheHover) {
  for (const bool air : {false, true}) {
    Zv t(kUnit);
    const u32 entry = air ? kAirEnter : kEnter;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.f.set_u32(kAttrs + 0x5C, 3);
    // The fields start at nonzero values so that the zeros checked below prove a write by the
    // entry. A zero word stands for integer 0 and for +0.0 alike, which lets one loop check
    // counters and velocities together.
    for (const u32 off : {0x2200u, 0x2348u, 0x2358u}) t.f.set_u32(kFighter + off, 9);
    for (const u32 off : {0xECu, 0x80u, 0x84u}) t.set_field(off, 2.0f);
    t.run(entry);
    EXPECT_EQ(t.word(0x2340), 3u);
    for (const u32 off : {0x2200u, 0x2348u, 0x2358u, 0xECu, 0x80u, 0x84u}) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.state_changes().at(0).state, air ? 356u : 353u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  }
}

TEST(ZorvikUp, StartStatesHoverSwitchAndSetUpTheLeg) {
  Zv t(kUnit);
  for (const u32 empty : kEmpties) t.run(empty);
  t.plant(kStart0Anim, {kFramesLeft, kGroundLeg});
  t.run(kStart0Anim);
  t.plant(kAirStart0Anim, {kFramesLeft, kAirLeg});
  t.run(kAirStart0Anim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kGroundLeg, kFramesLeft, kAirLeg}));
  t.plant(kStart0Phys, {kGroundPhys});
  t.run(kStart0Phys);
  t.plant(kAirStart0Phys, {kFallStep, kDecelQuick});
  // Attribute 0x64 and field 0x170 are handed to the fall step as its two float arguments, 0.5 and
  // 3.0.
  t.attr(0x64, 0.5f);
  t.set_field(0x170, 3.0f);
  // A hover count of 1 covers both sides of the switch. The first run takes it to 0 without a fall
  // step, and the second finds 0 and falls. The horizontal slowdown runs both times, hence two
  // kDecelQuick calls.
  t.f.set_u32(kFighter + 0x2340, 1);
  t.run(kAirStart0Phys);
  EXPECT_EQ(t.word(0x2340), 0u);
  EXPECT_TRUE(t.f.calls_to(kFallStep).empty());
  t.run(kAirStart0Phys);
  EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(1), 0.5);
  EXPECT_EQ(t.f.calls_to(kFallStep)[0].farg(2), 3.0);
  EXPECT_EQ(t.f.calls_to(kDecelQuick).size(), 2u);

  t.plant(kStart0Coll, {kGroundStep, kUnk00});
  t.run(kStart0Coll);
  EXPECT_EQ(t.f.calls_to(kUnk00).size(), 1u);
  t.plant(kAirStart0Coll, {kGroundAndLedge, kUnk01, kLedge});
  t.set_field(0x2C, -1.0f);
  t.run(kAirStart0Coll);
  // Facing -1.0 reaches the collision call as the integer -1, which reads back as 0xFFFFFFFF in an
  // unsigned register.
  EXPECT_EQ(t.f.calls_to(kGroundAndLedge).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(t.f.calls_to(kLedge).size(), 1u);
  // A nonzero answer means the fighter has landed, so the same routine now goes to kUnk01, the
  // switch to the ground state.
  t.answer(kGroundAndLedge, 1);
  t.run(kAirStart0Coll);
  EXPECT_EQ(t.f.calls_to(kUnk01).size(), 1u);

  // The two switches mirror each other: leaving the floor goes to state 356, landing goes to 353.
  // Both pass on the frame held in 0x894, so the start carries on from frame 4 and does not
  // restart.
  for (const auto& [fn, situation, state] :
       {std::tuple{kUnk00, kToAirStill, 356u}, std::tuple{kUnk01, kToGround, 353u}}) {
    Zv s(kUnit);
    s.plant(fn, {situation, kChangeMotionState});
    s.set_field(0x894, 4.0f);
    s.run(fn);
    const auto change = s.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C5084u);
    EXPECT_EQ(change.frame, 4.0);
    // The argument number is the register number, so arg(3) is r3, the first argument. The ground
    // and air helpers take the fighter here, not its GObj.
    EXPECT_EQ(s.f.calls_to(situation).at(0).arg(3), kFighter);
  }
}

TEST(ZorvikUp, LegCountsDownAndTrailsItsEffect) {
  struct Case {
    u32 fn, end;
    u32 count, kind;
    f32 spread;  // the offset for r = 0.75
  };
  // Count 5 drops to 4 and the leg goes on; count 1 drops to 0 and ends it. Count 0 wraps to
  // 0xFFFFFFFF and must still end the leg, so the check has to treat the result as signed. That
  // last case also uses kind 23, which gets no effect.
  for (const Case c : {Case{kStart1Anim, kEndLeg, 5, 2, 1.5f}, Case{kAirStart1Anim, kAirEndLeg, 5, 2, 2.5f},
                       Case{kStart1Anim, kEndLeg, 1, 2, 0.0f}, Case{kAirStart1Anim, kAirEndLeg, 0, 23, 0.0f}}) {
    SCOPED_TRACE(c.fn + c.count + c.kind);
    Zv t(kUnit);
    t.plant(c.fn, {c.end, kBone, kLbPosition, kBone, kLbPosition, kRandf, kRandf, kEffect});
    t.answer(kBone, 2);
    t.stand_in(kLbPosition, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], 0x41200000);      // 10.0
      rt::write32(cpu, cpu.regs.gpr[5] + 4, 0x41A00000);  // 20.0
      rt::write32(cpu, cpu.regs.gpr[5] + 8, 0x41F00000);  // 30.0
    });
    t.stand_in(kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.75, 0.75}; });
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0x2344, c.count);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x2344), c.count - 1);
    // The limit is 1, not 0, because the count is lowered before it is tested.
    const bool ends = c.count <= 1;
    EXPECT_EQ(t.f.calls_to(c.end).size(), ends ? 1u : 0u);
    // Kind 23 still counts down and ends its leg, as checked above, but it spawns nothing, and the
    // word at 0x21D4 stays 0.
    if (c.kind == 23) {
      EXPECT_TRUE(t.f.calls_to(kEffect).empty());
      EXPECT_EQ(t.word(0x21D4), 0u);
      continue;
    }
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1012u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(t.f.calls_to(kLbPosition).at(0).arg(3), joint(2));
    // The index is a position in the planted list, where kLbPosition stands at 2 and 4. The ending
    // tick must use the first call site and a trailing tick the second. Reordering the plant list
    // without changing these numbers breaks the check.
    EXPECT_EQ(t.f.calls_to(kLbPosition)[0].lr, Zv::site(c.fn, ends ? 2 : 4));
    // With both random draws at 0.75 a trailing tick shifts x and y by 1.5 on the ground and 2.5
    // in the air. The ending tick places the effect exactly on the joint, and z is not shifted in
    // either case.
    EXPECT_EQ(t.single(effect.arg(5)), 10.0f + c.spread);
    EXPECT_EQ(t.single(effect.arg(5) + 4), 20.0f + c.spread);
    EXPECT_EQ(t.single(effect.arg(5) + 8), 30.0f);
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
  }
}

TEST(ZorvikUp, AirLegBodyTurnsScalesAndKeepsOnlyTheSelfVelocity) {
  Zv t(kUnit);
  t.plant(kAirLegBody, {kAtan2, kBone, kRotX, kBone, kMarkDirty, kZeroVels});
  t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  t.answer(kBone, 2);
  t.stand_in(kZeroVels, [](rt::Cpu& cpu) {
    for (const u32 off : {0x80u, 0x84u, 0x88u, 0xECu}) rt::write32(cpu, kFighter + off, 0);
  });
  t.attr(0x78, 2.0f);
  for (u32 i = 0; i < 3; ++i) t.attr(0x7C + 4 * i, 1.25f + f32(i));
  t.set_field(0x80, 0.0f);
  t.set_field(0x84, 5.0f);
  t.set_field(0x88, 7.0f);
  t.set_field(0xEC, 3.0f);
  for (const u32 off : {0x68Cu, 0x6BCu, 0x6E0u}) t.set_field(off, 9.0f);
  t.run(kAirLegBody);
  // The velocity points straight up, so atan2 gives pi/2. With attribute 0x78 at 2.0 the turn is
  // 2.0 - 1.5708, about 0.4292, rounded to single before it is widened for the call.
  EXPECT_EQ(t.f.calls_to(kRotX).at(0).farg(1), f64(f32(2.0f - kQuarter)));
  EXPECT_EQ(t.f.calls_to(kRotX)[0].arg(4), 2u);
  // Three attributes starting at 0x7C become the joint's three scale values: 1.25, 2.25 and 3.25.
  // The joint must then be marked dirty once.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.single(joint(2) + 0x2C + 4 * i), 1.25f + f32(i));
  EXPECT_EQ(t.f.calls_to(kMarkDirty).size(), 1u);
  EXPECT_EQ(t.field(0x84), 5.0f);
  EXPECT_EQ(t.field(0x88), 7.0f);
  EXPECT_EQ(t.field(0xEC), 0.0f);
  for (const u32 off : {0x68Cu, 0x6BCu, 0x6E0u}) EXPECT_EQ(t.word(off), 0u);

  // A fresh fixture keeps the calls above out of the order. The ground leg's physics only follows
  // the floor, and the air leg's physics hands over to the body routine just tested.
  Zv p(kUnit);
  p.plant(kStart1Phys, {kAlongFloor});
  p.run(kStart1Phys);
  p.plant(kAirStart1Phys, {kAirLegBody});
  p.run(kAirStart1Phys);
  EXPECT_EQ(p.order(), (std::vector<u32>{kAlongFloor, kAirLegBody}));
}

TEST(ZorvikUp, GroundLegCollision) {
  struct Case {
    u32 on_floor, contacts;
    std::vector<u32> after;
  };
  // On the floor, bit 0x8000 adds the turn to the floor, while bits 0x0001 and 0x0040 end the leg.
  // The scale is set with or without the turn. Off the floor the leg normally switches to its air
  // state, but with bit 0x0001 set it goes airborne and ends at once.
  const std::vector<Case> cases = {
      {1, 0x8000, {kAtan2, kBone, kRotX, kBone, kMarkDirty}},
      {1, 0x8001, {kAtan2, kBone, kRotX, kBone, kMarkDirty, kEndLeg}},
      {1, 0x0040, {kBone, kMarkDirty, kEndLeg}},
      {0, 0x0000, {kUnk02}},
      {0, 0x0001, {kToAirStill, kAirEndLeg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts + c.on_floor);
    Zv t(kUnit);
    // The plant covers the callees of every branch, so one setup serves all cases and order()
    // shows which branch was taken.
    t.plant(kStart1Coll,
            {kGroundEnvStep, kAtan2, kBone, kRotX, kBone, kMarkDirty, kEndLeg, kUnk02, kToAirStill, kAirEndLeg});
    t.answer(kGroundEnvStep, c.on_floor);
    t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    t.answer(kBone, 2);
    t.attr(0x68, 0.5f);
    t.set_field(0x848, 1.0f);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    t.run(kStart1Coll);
    EXPECT_EQ(t.f.calls_to(kGroundEnvStep).at(0).arg(4), kAttrs + 0xE0);
    std::vector<u32> expected{kGroundEnvStep};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(t.order(), expected);
    if (c.contacts & 0x8000) {
      // The floor adds no angle with this setup, so the turn equals attribute 0x68 alone.
      EXPECT_EQ(t.f.calls_to(kRotX).at(0).farg(1), 0.5);
    }
  }
}

TEST(ZorvikUp, AirLegCollision) {
  struct Case {
    u32 landed, platform, ledge, contacts;
    u32 frames;
    f64 angle;
    std::vector<u32> calls;
  };
  // 2.5 radians is about 143 degrees and lies past the limit; 1.0 is about 57 and lies below it. A
  // landing past the limit ends the leg, one below it slides on through kUnk03. A caught ledge
  // stops everything after it, even with contact bits set. In the last case 0x6000, 0x0001 and
  // 0x0040 are each tested in turn with no early exit, so kAirEndLeg is called three times.
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 10, 2.5, {kGroundAndLedge, kAngle, kToGround, kEndLeg}},
      {1, 0, 0, 0, 10, 1.0, {kGroundAndLedge, kAngle, kUnk03}},
      {1, 1, 0, 0, 2, 1.0, {kGroundAndLedge, kPlatform, kLedge}},
      {0, 0, 1, 0x6001, 2, 2.5, {kGroundAndLedge, kLedge}},
      {0, 0, 0, 0x6041, 2, 2.5, {kGroundAndLedge, kLedge, kAngle, kAirEndLeg, kAngle, kAirEndLeg, kAngle, kAirEndLeg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.size() + c.contacts);
    Zv t(kUnit);
    t.plant(kAirStart1Coll, {kGroundAndLedge, kPlatform, kAngle, kToGround, kEndLeg, kUnk03, kLedge, kAngle, kAirEndLeg,
                             kAngle, kAirEndLeg, kAngle, kAirEndLeg});
    t.answer(kGroundAndLedge, c.landed);
    t.answer(kPlatform, c.platform);
    t.answer(kLedge, c.ledge);
    angle_answer(t, c.angle);
    t.f.set_u32(kAttrs + 0xA0, 10);  // t = 100 degrees
    // The platform question comes up only while the leg is young: at frame 2, below 5, kPlatform
    // is asked and its yes cancels the landing. At frame 10 it is not asked.
    t.attr(0x88, 5.0f);
    // The counter is set one short because the collision step raises it by one on each run.
    t.f.set_u32(kFighter + 0x2358, c.frames - 1);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    t.run(kAirStart1Coll);
    EXPECT_EQ(t.word(0x2358), c.frames);
    EXPECT_EQ(t.order(), c.calls);
  }
}

TEST(ZorvikUp, LegSwitchesHoldThePose) {
  Zv t(kUnit);
  t.plant(kUnk02, {kToAirStill, kChangeMotionState, kAirLegBody});
  t.set_field(0x894, 13.0f);
  t.run(kUnk02);
  EXPECT_EQ(t.order(), (std::vector<u32>{kToAirStill, kChangeMotionState, kAirLegBody}));
  EXPECT_EQ(t.byte(0x2223) & 0x08, 0x08);
  t.plant(kUnk03, {kToGround, kChangeMotionState, kBone, kMarkDirty});
  t.answer(kBone, 2);
  t.attr(0x6C, 0.75f);
  t.run(kUnk03);
  // The fixture keeps the calls of both runs, so entry 0 is the switch to the air and entry 1 the
  // switch to the ground. Both resume at frame 13 with rate 0, which holds the pose instead of
  // playing on.
  const auto changes = t.state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 357u);
  EXPECT_EQ(changes[1].state, 354u);
  for (const auto& c : changes) {
    EXPECT_EQ(c.flags, 0x0C4C508Au);
    EXPECT_EQ(c.frame, 13.0);
    EXPECT_EQ(c.rate, 0.0);
  }
  EXPECT_EQ(t.single(joint(2) + 0x2C), 0.75f);
}

// The leg set-up's stand-ins: the floor angle, the platform, the maths.
void leg_stand_ins(Zv& t, f64 angle) {
  angle_answer(t, angle);
  t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  t.float_stand_in(kCos, [](f64 x) { return std::cos(x); });
  t.float_stand_in(kSin, [](f64 x) { return std::sin(x); });
  // The leg speed is 0x90 times the stick's length plus 0x94, and 0x98 scales it down for a second
  // leg. 0x8C is the stick length below which the direction is ignored.
  t.attr(0x8C, 0.3f);
  t.attr(0x90, 2.0f);
  t.attr(0x94, 1.0f);
  t.attr(0x98, 0.5f);
  t.f.set_u32(kAttrs + 0x60, 12);
  // The value is wider than a byte on purpose: only its low byte, 0x02, may end up in 0x1968.
  t.f.set_u32(kFighter + 0x168, 0x102);
}

TEST(ZorvikUp, GroundLegSetUpAlongTheFloor) {
  for (const u32 second : {0u, 1u}) {
    SCOPED_TRACE(second);
    Zv t(kUnit);
    t.plant(kGroundLeg, {kAngle, kPlatform, kFacing, kChangeMotionState, kFirstFrame, kChangeMotionState, kFirstFrame,
                         kAnimRate, kToAirStill, kAirLeg});
    leg_stand_ins(t, 2.5);
    t.set_field(0x620, 0.6f);
    t.set_field(0x624, -0.8f);
    t.f.set_u32(kFighter + 0x2348, second);
    t.run(kGroundLeg);
    EXPECT_TRUE(t.f.calls_to(kAirLeg).empty());
    EXPECT_EQ(t.field(0x2350), 0.6f);
    EXPECT_EQ(t.field(0x2354), -0.8f);
    EXPECT_EQ(t.word(0x2344), 12u);
    EXPECT_EQ(t.byte(0x1968), 0x02);
    // The stick (0.6, -0.8) has length 1, which is capped at 0.999. The speed is 2 * 0.999 + 1 =
    // 2.998, and a second leg gets half of that, 1.499.
    const f32 speed = 2.0f * 0.999f + 1.0f;
    EXPECT_EQ(t.field(0xEC), second ? speed * 0.5f : speed);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), second ? 2u : 1u);
    EXPECT_EQ(changes.back().state, 354u);
    EXPECT_EQ(changes.back().flags, 0xAu);
    EXPECT_EQ(changes.back().frame, 13.0);
    // A second leg enters the state twice, first at frame 12 and then at 13. A first leg goes
    // straight to 13. Either way the animation rate ends at 0, so the pose holds.
    if (second) {
      EXPECT_EQ(changes[0].flags, 2u);
      EXPECT_EQ(changes[0].frame, 12.0);
    }
    EXPECT_EQ(t.f.calls_to(kAnimRate).at(0).farg(1), 0.0);
    EXPECT_EQ(t.byte(0x2223) & 0x08, 0x08);
    // The set-up installs the facing hook tested at the top, so a later turn can give the stored
    // horizontal values their new sign.
    EXPECT_EQ(t.word(0x21F8), 0x80125D80u);
  }
  // A stick pointing away from the floor hands the leg to the air.
  Zv t(kUnit);
  t.plant(kGroundLeg, {kAngle, kPlatform, kToAirStill, kAirLeg});
  leg_stand_ins(t, 1.0);
  t.set_field(0x624, 0.8f);
  t.run(kGroundLeg);
  // The angle alone decides here: 1.0 radian is on the open side of the floor, so the platform is
  // not asked about and no state change is made before the air leg takes over.
  EXPECT_EQ(t.order(), (std::vector<u32>{kAngle, kToAirStill, kAirLeg}));
}

TEST(ZorvikUp, AirLegSetUpFromTheStickOrStraightUp) {
  struct Case {
    f32 sx, sy;
    std::vector<u32> turns;
  };
  // Lengths of about 0.71, 0.6 and 0.5 pass the 0.3 limit and use the stick. An x of 0.0005 is too
  // small to choose a side, so no turn is made. (0.1, 0.1) has length 0.14, so the leg goes
  // straight up as (0, 0.999) and the facing follows the stick.
  for (const Case& c : {Case{0.5f, 0.5f, {kFacing}}, Case{-0.6f, 0.0f, {kFacing}}, Case{0.0005f, 0.5f, {}},
                        Case{0.1f, 0.1f, {kFacingByStick}}}) {
    SCOPED_TRACE(c.sx);
    Zv t(kUnit);
    t.plant(kAirLeg, {kFacing, kFacing, kAtan2, kFacingByStick, kCos, kSin, kChangeMotionState, kFirstFrame,
                      kChangeMotionState, kFirstFrame, kAnimRate});
    leg_stand_ins(t, 0.0);
    t.set_field(0x620, c.sx);
    t.set_field(0x624, c.sy);
    t.run(kAirLeg);
    std::vector<u32> turns;
    for (const u32 callee : t.order())
      if (callee == kFacing || callee == kFacingByStick) turns.push_back(callee);
    EXPECT_EQ(turns, c.turns);
    const bool tilted = c.turns.empty() || c.turns[0] == kFacing;
    EXPECT_EQ(t.field(0x2350), tilted ? c.sx : 0.0f);
    EXPECT_EQ(t.field(0x2354), tilted ? c.sy : 0.999f);
    EXPECT_EQ(t.state_changes().back().state, 357u);
    if (!tilted) {
      // Cosine of a rounded pi/2 is not exactly 0, so both parts are compared with a small
      // tolerance. The whole speed of 2.998 goes into the vertical one.
      EXPECT_NEAR(t.field(0x84), 2.0f * 0.999f + 1.0f, 1e-6);
      EXPECT_NEAR(t.field(0x80), 0.0f, 1e-6);
    }
    EXPECT_EQ(t.word(0x21F8), 0x80125D80u);
  }
}

TEST(ZorvikUp, RedirectDecision) {
  struct Case {
    f32 sx;
    u32 second;
    f64 angle;
    u32 result;
  };
  // A redirect needs three things: a stick past 0.3, no second leg yet, and a direction far enough
  // from the old one. With the limit at 45 degrees, 2.0 radians (about 115) is accepted and 0.5
  // (about 29) is refused.
  for (const Case c : {Case{0.1f, 0, 2.0, 0}, Case{0.9f, 1, 2.0, 0}, Case{0.9f, 0, 2.0, 1}, Case{0.9f, 0, 0.5, 0}}) {
    SCOPED_TRACE(c.sx + c.second + c.angle);
    Zv t(kUnit);
    t.plant(kRedirect, {kAngle});
    angle_answer(t, c.angle);
    t.attr(0x8C, 0.3f);
    t.f.set_u32(kAttrs + 0xA8, 45);
    t.set_field(0x620, c.sx);
    t.set_field(0x2350, -1.0f);
    t.f.set_u32(kFighter + 0x2348, c.second);
    t.run(kRedirect);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    if (!t.f.calls_to(kAngle).empty()) {
      const auto call = t.f.calls_to(kAngle)[0];
      // The stored leg direction is passed first and the new stick second, both by address.
      EXPECT_EQ(t.single(call.arg(3)), -1.0f);
      EXPECT_EQ(t.single(call.arg(4)), c.sx);
    }
  }
}

TEST(ZorvikUp, EndStates) {
  struct Case {
    u32 fn, setup;
    u32 window, redirect, ended;
    u32 after_window;
    std::vector<u32> calls;
  };
  // A window of 1 asks for a redirect once. Yes clears the window, sets 0x2348 and starts a second
  // leg; no moves the window to 2, so the question is not repeated. With the window at 0 or 2 only
  // the animation is checked.
  const std::vector<Case> cases = {
      {kEndAnim, kGroundLeg, 1, 1, 0, 0, {kRedirect, kGroundLeg}},
      {kEndAnim, kGroundLeg, 1, 0, 0, 2, {kRedirect}},
      {kEndAnim, kGroundLeg, 2, 0, 0, 2, {kFramesLeft, kIdle}},
      {kAirEndAnim, kAirLeg, 1, 1, 0, 0, {kRedirect, kAirLeg}},
      {kAirEndAnim, kAirLeg, 0, 0, 0, 0, {kFramesLeft, kSpecialFall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn + c.window + c.redirect);
    Zv t(kUnit);
    t.plant(c.fn, {kRedirect, c.setup, kFramesLeft, kIdle, kSpecialFall});
    t.answer(kRedirect, c.redirect);
    // Despite its name, ended is the raw answer of kFramesLeft, so 0 is the value that lets the
    // state finish.
    t.answer(kFramesLeft, c.ended);
    t.attr(0xAC, 0.5f);
    t.attr(0xB0, 20.0f);
    t.f.set_u32(kFighter + 0x2200, c.window);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.word(0x2200), c.after_window);
    EXPECT_EQ(t.word(0x2348), c.redirect);
    if (c.calls.back() == kSpecialFall) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(fall.farg(1), 0.5);
      EXPECT_EQ(fall.farg(2), 20.0);
    }
  }
  Zv t(kUnit);
  t.plant(kEndPhys, {kGroundPhys});
  t.run(kEndPhys);
  t.f.set_u32(kFighter + 0x2200, 1);
  t.run(kEndPhys);
  // The count covers both runs: only one of them, with 0x2200 at 0 and then at 1, may reach the
  // normal ground physics.
  EXPECT_EQ(t.f.calls_to(kGroundPhys).size(), 1u);
  t.plant(kAirEndPhys, {kDecelAir, kFallBasic, kClampX});
  t.attr(0x9C, 2.0f);
  t.set_field(0x17C, 1.5f);
  t.run(kAirEndPhys);
  // The limit is the product of attribute 0x9C and field 0x17C, 2.0 * 1.5 = 3.0.
  EXPECT_EQ(t.f.calls_to(kClampX).at(0).farg(1), 3.0);
  t.f.set_u32(kFighter + 0x2200, 0);
  t.set_field(0x84, 9.0f);
  t.run(kAirEndPhys);
  EXPECT_EQ(t.field(0x84), 8.0f);
  // With 0x2200 back at 0 the second run slows the vertical velocity from 9 to 8 itself and skips
  // the normal air physics, so the count stays at 1.
  EXPECT_EQ(t.f.calls_to(kDecelAir).size(), 1u);

  t.plant(kEndColl, {kGroundEnvStep, kUnk04});
  t.run(kEndColl);
  EXPECT_EQ(t.f.calls_to(kUnk04).size(), 1u);
  t.plant(kAirEndColl, {kAirEnvStep, kSpecialLanding, kLedge});
  t.attr(0xB0, 20.0f);
  t.set_field(0x2C, -1.0f);
  t.run(kAirEndColl);
  EXPECT_EQ(t.f.calls_to(kAirEnvStep).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(t.f.calls_to(kAirEnvStep)[0].arg(5), kAttrs + 0xE0);
  EXPECT_EQ(t.f.calls_to(kLedge).size(), 1u);
  t.answer(kAirEnvStep, 1);
  t.run(kAirEndColl);
  EXPECT_EQ(t.f.calls_to(kSpecialLanding).at(0).farg(1), 20.0);
  // Any nonzero answer is a touch-down, and no ledge catch follows it.
  for (const u32 touched : {2u, 0x80000000u}) {
    SCOPED_TRACE(touched);
    // Calls add up over runs, so they are cleared to make the counts below belong to this run
    // alone.
    t.f.clear_calls();
    t.answer(kAirEnvStep, touched);
    t.run(kAirEndColl);
    EXPECT_EQ(t.f.calls_to(kSpecialLanding).size(), 1u);
    EXPECT_TRUE(t.f.calls_to(kLedge).empty());
  }

  Zv s(kUnit);
  s.plant(kUnk04, {kToAirStill, kChangeMotionState});
  s.set_field(0x894, 5.0f);
  s.run(kUnk04);
  EXPECT_EQ(s.state_changes().at(0).state, 358u);
  EXPECT_EQ(s.state_changes()[0].flags, 0x0C4C508Au);
  EXPECT_EQ(s.state_changes()[0].frame, 5.0);
}

TEST(ZorvikUp, LegEndsKeepAScaledPartOfTheVelocity) {
  for (const bool air : {false, true}) {
    Zv t(kUnit);
    const u32 fn = air ? kAirEndLeg : kEndLeg;
    t.plant(fn, {kChangeMotionState});
    t.attr(0xA4, 0.5f);
    t.set_field(0x80, 4.0f);
    t.set_field(0x84, 6.0f);
    t.set_field(0xEC, 8.0f);
    t.run(fn);
    // The full velocity is stored before it is scaled, so these three fields hold the old values
    // and not the halved ones.
    EXPECT_EQ(t.field(0x235C), 4.0f);
    EXPECT_EQ(t.field(0x2360), 6.0f);
    EXPECT_EQ(t.field(0x2364), 8.0f);
    // Each end keeps half of the velocity its state uses, the x and y pair in the air and the
    // ground speed on the floor, and zeroes the other so that no stale speed is left behind.
    EXPECT_EQ(t.field(0x80), air ? 2.0f : 0.0f);
    EXPECT_EQ(t.field(0x84), air ? 3.0f : 0.0f);
    EXPECT_EQ(t.field(0xEC), air ? 0.0f : 4.0f);
    EXPECT_EQ(t.state_changes().at(0).state, air ? 358u : 355u);
    EXPECT_EQ(t.state_changes()[0].flags, 2u);
    EXPECT_EQ(t.word(0x21F8), 0x80125D80u);
  }
}

}  // namespace
}  // namespace korv::game::ft_zorvik_up_smoke
