// The capture states of fighter kinds and enemies on the port fixture: the
// inhale's pull and shrink and the escape from inside, the squeeze's
// wriggle, the holds on the ground and in the air, the stars' slowdown,
// bounce and the copied kind, the egg's breaking hit, and the enemies'
// releases with their push, angle and single report.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/shared/square_root.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_capture_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

constexpr u32 kCapturer = 0x80640000;
constexpr u32 kCapturerFighter = 0x80650000;
constexpr u32 kJoint = 0x80660000;
// Called after a joint's scale or position was written. The tests count these calls to tell
// whether the model was touched.
constexpr u32 kDirty = 0x803732E8;

// Adds a capturer to the fighter fixture. Its object and record point at each other, and the
// victim refers to the capturer's object, not its record, so the code under test has to follow the
// link at 0x2C.
struct Captures : ft_state_test::FighterStateFixture {
  Captures() {
    f.set_u32(kCapturer + 0x2C, kCapturerFighter);
    f.set_u32(kCapturerFighter, kCapturer);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kFighter + 0x1A58, kCapturer);
  }
  void scale(u32 at, f32 x, f32 y, f32 z) {
    f.set_f32(at, x);
    f.set_f32(at + 4, y);
    f.set_f32(at + 8, z);
  }
};

TEST_F(Captures, InhalePullStepsTowardsTheMouthAndShrinksTheModel) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CapturePuvel");
  constexpr u32 kPull = 0x800BD39C, kSqrt = 0x8000D5BC, kMouth = 0x800F5B5C;
  // Lists the callees that the routine may reach; they are replaced and their calls recorded for
  // the checks below.
  plant(kPull, {kSqrt, kDirty, kMouth});
  float_stand_in(kSqrt, [](f64 x) { return std::sqrt(x); });
  // The mouth position comes back through the pointer in r4. Three different numbers show which
  // axis ended up in which field.
  stand_in(kMouth, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(20.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(30.0f));
  });
  set_field(0x2340, 3.0f);   // offset x
  set_field(0x2344, -0.5f);  // offset y: within its step
  set_field(0x2348, 10.0f);  // shrink distance
  set_field(0x234C, 0.5f);   // shrink fraction
  // The largest move on each axis in one run, 1 here. An offset of 3 goes down to 2, and one of
  // -0.5 is smaller than the step and ends at 0 instead of overshooting to 0.5.
  set_field(0x2350, 1.0f);
  set_field(0x2354, 1.0f);
  // The saved scale the shrink is measured from. Using the joint's current scale instead would
  // shrink it again on every run.
  scale(kFighter + 0x236C, 2.0f, 4.0f, 8.0f);
  run(kPull);
  ASSERT_EQ(f.calls_to(kMouth).size(), 1u);
  EXPECT_EQ(f.calls_to(kMouth)[0].arg(3), kCapturer);
  // length sqrt(9.25) below 10: scale (1 - 0.5) + length/10 * 0.5 of the saved one
  const f32 s = f32(0.5f + f32(f32(std::sqrt(9.25f)) / 10.0f) * 0.5f);
  // The length is taken before the offsets are stepped: sqrt(9.25) is about 3.04, so the factor is
  // 0.5 + 0.304 * 0.5, about 0.652, and x becomes about 1.304.
  EXPECT_FLOAT_EQ(single(kJoint + 0x2C), s * 2.0f);
  EXPECT_FLOAT_EQ(single(kJoint + 0x34), s * 8.0f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(field(0x2340), 2.0f);  // clamped to the step
  EXPECT_EQ(field(0x2344), 0.0f);  // consumed whole
  // The position is the mouth plus the offset already stepped: 10 + 2 on x and 20 + 0 on y.
  EXPECT_EQ(field(0xB0), 12.0f);
  EXPECT_EQ(field(0xB4), 20.0f);
  EXPECT_EQ(field(0xB8), 30.0f);

  // At the shrink distance the joint is left alone.
  set_field(0x2340, 10.0f);
  // An offset of (10, 0) has length 10, equal to the shrink distance and not below it. The 7
  // placed in the joint must survive, and the count of dirty calls must stay at one.
  set_field(0x2344, 0.0f);
  f.set_f32(kJoint + 0x2C, 7.0f);
  run(kPull);
  EXPECT_EQ(single(kJoint + 0x2C), 7.0f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
}

TEST_F(Captures, InsideTheInhalerTheTimerFreesTheFighterWithItsScaleBack) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWaitPuvel");
  constexpr u32 kIasa = 0x800BD7BC, kHolding = 0x800F5A38, kDecrement = 0x800F5B00, kMashAmount = 0x800F5B10;
  constexpr u32 kMash = 0x8007DC08, kFacing = 0x800F5A60, kCut = 0x800DC750, kLetGo = 0x800DA698;
  plant(kIasa, {kHolding, 0x800BD6EC, 0x800F5A04, kDecrement, kMashAmount, kMash, kFacing, kDirty, kCut, kLetGo});
  // Equal to the timer set below, so one run brings it to exactly zero, which is already enough to
  // free the fighter.
  stand_in(kDecrement, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.5, 1.5}; });
  stand_in(kFacing, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-1.0, -1.0}; });
  answer(kMash, 1);
  set_field(0x1A4C, 1.5f);
  scale(kFighter + 0x236C, 0.25f, 0.5f, 0.75f);
  run(kIasa);
  EXPECT_TRUE(f.calls_to(0x800BD6EC).empty());  // the capturer holds no inhale
  EXPECT_EQ(word(0x2358), 1u);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(single(kJoint + 0x30), 0.5f);
  // The order matters: the scale is restored and the joint marked dirty before the fighter is cut
  // loose and the capturer lets go.
  EXPECT_EQ(order(), (std::vector<u32>{kHolding, kDecrement, kMashAmount, kMash, kFacing, kDirty, kCut, kLetGo}));
  EXPECT_EQ(f.calls_to(kLetGo)[0].arg(3), kCapturer);
  EXPECT_EQ(f.calls_to(kLetGo)[0].arg(4), 0u);
}

TEST_F(Captures, UpFlickWinsOverTheDownTestAndIsUsedUp) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWaitPuvel");
  constexpr u32 kFlicks = 0x800BD6EC, kHop = 0x800F598C, kOnFloor = 0x800F597C, kDrop = 0x800F5954;
  plant(kFlicks, {kHop, kOnFloor, kHop, kDrop});
  common(0x70, 0.5f);
  f.set_u32(kCommonData + 0x74, 4);
  common(0x464, 0.6f);  // a down threshold the stick also passes
  common(0x468, 255.0f);
  // The stick sits exactly on the threshold of 0.5, which counts as reached, and the counter of 3
  // is inside the window of 4.
  set_field(0x624, 0.5f);
  f.set_u8(kFighter + 0x671, 3);
  run(kFlicks);
  ASSERT_EQ(f.calls_to(kHop).size(), 1u);
  EXPECT_EQ(f.calls_to(kHop)[0].arg(4), 1u);
  // 254 marks the flick as used. It is far outside the window of 4, so holding the stick up cannot
  // hop again on the next run.
  EXPECT_EQ(byte(0x671), 254);
  EXPECT_TRUE(f.calls_to(kOnFloor).empty());
  // Held: the counter is used up, so the down test runs; no floor, no drop.
  run(kFlicks);
  EXPECT_EQ(f.calls_to(kOnFloor).size(), 1u);
  EXPECT_EQ(f.calls_to(kHop).size(), 1u);
  EXPECT_EQ(byte(0x671), 254);
}

TEST_F(Captures, RovardBindsAndFollowsOnlyAVictimInTheAir) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureRovard");
  constexpr u32 kEnter = 0x8009CA0C, kBind = 0x800DB368;
  plant(kEnter, {0x8007DB58, 0x8009750C, 0x800DD168, kBind, kChangeState, 0x8007E2F4, 0x8006EBA4, 0x8007E2FC});
  struct Case {
    u32 air;
    bool bound;
    u8 flags;
  };
  // Only the value 1 counts as being in the air; 2 is treated like the ground. Bit 0x04 is cleared
  // in every case, while 0x01 goes only when the victim is bound, so 0x05 ends as 0x00 or 0x01.
  for (const Case c : {Case{1, true, 0x00}, Case{0, false, 0x01}, Case{2, false, 0x01}}) {
    SCOPED_TRACE(c.air);
    f.set_u32(kFighter + 0xE0, c.air);
    // A made-up callback, which must still be there when the victim is not bound.
    f.set_u32(kFighter + 0x21B0, 0x12345678);
    f.set_u8(kFighter + 0x221B, 0x05);
    f.set_f32(kCapturerFighter + 0x2C, 1.0f);
    // The recorded calls add up over the loop, so the case compares with the count before its own
    // run.
    const std::size_t binds = f.calls_to(kBind).size();
    f.cpu().regs.gpr[4] = kCapturer;
    run(kEnter);
    EXPECT_EQ(f.calls_to(kBind).size() > binds, c.bound);
    EXPECT_EQ(byte(0x221B), c.flags);
    EXPECT_EQ(word(0x21B0), c.bound ? 0x800DB464u : 0x12345678u);
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(state_changes().back().state, 275u);
    EXPECT_EQ(state_changes().back().partner, kCapturer);
  }
}

TEST_F(Captures, SqueezeWriggleMovesEachAxisWithinTheLimitOnly) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureDrazen");
  constexpr u32 kWriggle = 0x800BC4A8, kBone = 0x8007500C, kRate = 0x8006F190;
  plant(kWriggle, {kBone, kDirty, kDirty, kRate, 0x80132DF0, 0x80132E00, kRate});
  // The victim's bone table; its first entry points at the joint whose offsets are checked below.
  f.set_u32(kFighter + 0x5E8, 0x80670000);
  f.set_u32(0x80670000, kJoint);
  set_field(0x2348, 2.0f);  // wriggle frames
  set_field(0x234C, 0.5f);  // scale
  set_field(0x2350, 1.0f);  // limit
  // The direction bytes are signed: 0xFF is -1, and times the scale of 0.5 it gives -0.5.
  f.set_u8(kFighter + 0x1A50, 0xFF);  // z offset -0.5
  f.set_u8(kFighter + 0x1A51, 1);     // y offset +0.5
  f.set_f32(kJoint + 0x40, -0.25f);   // -0.75 stays inside
  f.set_f32(kJoint + 0x3C, 0.75f);    // 1.25 would leave it
  run(kWriggle);
  EXPECT_EQ(single(kJoint + 0x40), -0.75f);
  // The limit is tested for each axis by itself. The y move to 1.25 is dropped whole, not clamped
  // to 1, and does not hold back the z move.
  EXPECT_EQ(single(kJoint + 0x3C), 0.75f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(field(0x2348), 1.0f);
  // The frame count went from 2 to 1, so the wriggle still runs and the animation rate is not
  // touched yet.
  EXPECT_TRUE(f.calls_to(kRate).empty());
}

TEST_F(Captures, ThrownPuvelCopiesByTheVictimsKind) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ThrownPuvel");
  constexpr u32 kChoose = 0x800BD9E0, kMark = 0x800BDA50;
  // The mark routine is named in both lists, and the last check depends on its real effect, the
  // 0x40 bit in the fighter's record.
  plant(kChoose, {kMark}, {kMark});
  f.set_u32(kCapturerFighter + 0x2238, 17);  // the swallower's own copy
  struct Case {
    u32 kind;
    u32 copied;
  };
  // 29, 30 and 32 take the swallower's own copy, 17, while 31 between them keeps its kind, so this
  // is no plain range test. Kind 11 becomes 10.
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{11, 10}, Case{29, 17}, Case{30, 17}, Case{31, 31}, Case{32, 17},
                       Case{40, 40}}) {
    SCOPED_TRACE(c.kind);
    f.set_u32(kFighter + 4, c.kind);
    f.cpu().regs.gpr[4] = kGObj;
    run(kChoose, kCapturer);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.copied);
  }
  // A swallowed swallower gives up what it copied (mark set unless none).
  f.set_u32(kFighter + 4, 4);
  f.set_u32(kFighter + 0x2238, 9);
  f.cpu().regs.gpr[4] = kGObj;
  run(kChoose, kCapturer);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  EXPECT_EQ(byte(0x2358), 0x40);
}

TEST_F(Captures, StarAtItsDecelerationStopsOnlyHorizontally) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ThrownPuvel");
  constexpr u32 kPhys = 0x800BDDCC, kRelease = 0x800BE494;
  plant(kPhys, {0x800F5AC0, 0x800F5AD8, 0x8007DC08, kRelease});
  set_field(0x80, 3.0f);
  set_field(0x84, -4.0f);
  // Taken from the guest's own square root and not written as 5, so that the deceleration equals
  // the computed speed to the last bit and the equal branch is really reached.
  const f32 speed = f32(guest_sqrtf(25.0));
  set_field(0x2344, speed);
  set_field(0x2C, 1.0f);
  set_field(0x1A4C, 10.0f);
  run(kPhys);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), -4.0f);
  EXPECT_EQ(field(0x2C), 1.0f);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  // Faster than that: slowed along its direction, facing by the vertical.
  set_field(0x80, 3.0f);
  set_field(0x84, -4.0f);
  set_field(0x2344, 2.5f);
  run(kPhys);
  // The expected value repeats the order of the steps, multiply and then divide, with rounding to
  // single after each. In round numbers 3 * 2.5 / 5 gives 1.5 and -4 * 2.5 / 5 gives -2.
  EXPECT_EQ(field(0x80), f32(f32(3.0f * f32(speed - 2.5f)) / speed));
  EXPECT_EQ(field(0x84), f32(f32(-4.0f * f32(speed - 2.5f)) / speed));
  // The vertical speed is negative, so the facing becomes -1. In the run before, the facing stayed
  // at 1 although the star was falling too.
  EXPECT_EQ(field(0x2C), -1.0f);
}

TEST_F(Captures, StarBounceReleasesOnAHeadOnContactOnly) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ThrownPuvel");
  constexpr u32 kColl = 0x800BDF10, kNormal = 0x800BDA74, kMirror = 0x8000DC6C, kRelease = 0x800BE494;
  plant(kColl, {kNormal, kMirror, kRelease});
  f32 normal[3] = {-0.0f, 0.0f, -0.0f};
  stand_in(kNormal, [&normal](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, bits(normal[i]));
  });
  // Turns x round whatever the normal is, enough to make the dot product of old and new velocity
  // easy to work out.
  stand_in(kMirror, [](rt::Cpu& cpu) {
    const u32 v = cpu.regs.gpr[3];
    rt::write32(cpu, v, rt::read32(cpu, v) ^ 0x80000000u);  // x reflected
  });
  set_field(0x2348, 0.0f);
  set_field(0x80, 2.0f);
  set_field(0x84, 1.0f);
  run(kColl);
  EXPECT_TRUE(f.calls_to(kMirror).empty());
  normal[0] = 1.0f;
  normal[2] = 0.0f;
  run(kColl);  // d = 2 * -2 + 1 * 1 < 0
  ASSERT_EQ(f.calls_to(kRelease).size(), 1u);
  // The bounce sign follows the normal's x and is stored for the release to read.
  EXPECT_EQ(field(0x2348), 1.0f);
  // The run before left x at -2, so the velocity is now (-2, 3).
  set_field(0x84, 3.0f);
  run(kColl);  // d = -2 * 2 + 3 * 3 >= 0: a glancing bounce
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_EQ(field(0x80), 2.0f);
}

TEST_F(Captures, EggHitDrainsByDamageAndABreakingHitEmptiesTheTimer) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_UmvariEgg");
  constexpr u32 kHit = 0x800BC3D0, kRatio = 0x8012CDB4, kBreaking = 0x800C0C88;
  plant(kHit, {kRatio, kBreaking});
  stand_in(kRatio, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  set_field(0x1838, 6.0f);
  set_field(0x1A4C, 10.0f);
  f.set_u32(kFighter + 0x18CC, 2);
  run(kHit);
  // The drain is the damage times the ratio: 10 - 6 * 0.5 = 7.
  EXPECT_EQ(field(0x1A4C), 7.0f);
  EXPECT_EQ(word(0x1828), 4u);
  EXPECT_TRUE(f.calls_to(kBreaking).empty());
  // The breaking test is asked only for this value of 0x18CC, with the word at 0x18D0 as its
  // argument. A yes empties the timer at once, whatever the damage would have drained.
  f.set_u32(kFighter + 0x18CC, 3);
  f.set_u32(kFighter + 0x18D0, 1);
  answer(kBreaking, 1);
  run(kHit);
  EXPECT_EQ(f.calls_to(kBreaking)[0].arg(3), 1u);
  EXPECT_EQ(field(0x1A4C), 0.0f);
}

TEST_F(Captures, SeizingEnemyReleasePushesAgainstTheFacing) {
  f.register_unit("vantor/ft/ftCo_800C7590");
  constexpr u32 kRelease = 0x800C7800;
  plant(kRelease, {kChangeState});
  common(0x370, 3.0f);
  f.set_u32(kCommonData + 0x73C, 90);
  for (const u32 air : {0u, 1u}) {
    SCOPED_TRACE(air);
    // Both speed fields start at 7, so the one that does not apply must be left alone: the push
    // goes to 0x80 in the air and to 0xEC on the ground.
    set_field(0x80, 7.0f);
    set_field(0xEC, 7.0f);
    f.set_u32(kFighter + 0xE0, air);
    run(kRelease);
    EXPECT_EQ(field(0x80), air ? -3.0f : 7.0f);
    EXPECT_EQ(field(0xEC), air ? 7.0f : -3.0f);
    EXPECT_EQ(state_changes().back().state, 229u);
    EXPECT_EQ(word(0x2108), 90u);
  }
}

TEST_F(Captures, SwallowingEnemyReportsTheEscapeOnce) {
  f.register_unit("vantor/ft/ftCo_800C78B0");
  constexpr u32 kAnim = 0x800C7A58, kReport = 0x802DB9F4;
  plant(kAnim, {0x8007DC08, kReport});
  common(0x758, 1.0f);
  f.set_u32(kFighter + 0x2340, 0x80680000);
  set_field(0x1A4C, 1.0f);
  // The first run takes the timer from 1 to 0 and reports the escape. The second takes it on to
  // -1, but the flag at 0x2344 is already set, so no second report follows.
  run(kAnim);
  run(kAnim);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x80680000u);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(field(0x1A4C), -1.0f);
}

TEST_F(Captures, SwallowingEnemyReleaseAngleMirrorsByFacing) {
  f.register_unit("vantor/ft/ftCo_800C78B0");
  constexpr u32 kRelease = 0x800C7B0C;
  plant(kRelease, {0x80043670, 0x800471F8, 0x80008D30, 0x800788D4, 0x80079EA8, 0x8006CC30, 0x8008D930, 0x8008E908});
  f.set_u32(kFighter + 0x6F0 + 4, 0);
  struct Case {
    f32 angle;
    f32 facing;
    i32 degrees;
  };
  // A negative angle first gains 360, then a facing of 1 mirrors it as 180 minus the angle: -30
  // becomes 330, and then -150. The fraction is cut off at the end, so 45.5 gives 45, or 134 from
  // 134.5.
  for (const Case c : {Case{-30.0f, 1.0f, -150}, Case{-30.0f, -1.0f, 330}, Case{45.5f, -1.0f, 45},
                       Case{45.5f, 1.0f, 134}}) {
    SCOPED_TRACE(c.angle * c.facing);
    set_field(0x2C, c.facing);
    f.cpu().regs.gpr[4] = 0x80690000;
    f.cpu().regs.gpr[5] = 0x80690010;
    f.cpu().regs.gpr[6] = 0x80690020;
    f.cpu().regs.fpr[1] = {c.angle, c.angle};
    run(kRelease);
    // Read as signed, because a mirrored angle can be below zero and is stored without being
    // brought back into 0 to 360.
    EXPECT_EQ(i32(word(0x1848)), c.degrees);
    EXPECT_EQ(field(0x1844), c.facing);
  }
}

}  // namespace
}  // namespace korv::game::ft_capture_smoke
