// The spinning bumper's spin on the port fixture: the wrap and slow-down of
// the spin speed with the spin joint's checks and matrix mark, the signed
// impulse by the quarter of the contact point and its clamp, the impulse
// from the fighter involved, and the switch between the still and the
// spinning state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "item_bumper_fixture.h"

namespace korv::game::item_bumper {
namespace spin_test {
namespace {

// Checks the spin to the bit, using words of raw single bits and the ppc helpers for the expected
// values. The spin update turns the speed at kSpeed into the angle at kAngle and shows it on the
// spin joint, the impulse step changes that speed from a contact point, and the contact spin works
// out size and point and hands both to the impulse step. NaN operands with different bits reveal
// the order of operands, since the PowerPC passes on the first NaN operand. Stack pointers are
// compared as well, which pins the size of each frame.
constexpr u32 kPiBits = 0x40490FDB, kTwoPiBits = 0x40C90FDB, kDegreeBits = 0x3C8EFA35;
// The constants are widened from their single bits, so they carry the rounding of the single value
// and not that of a more exact double.
const f64 kPi = wide(kPiBits), kTwoPi = wide(kTwoPiBits), kDegree = wide(kDegreeBits);
constexpr u32 kPoint = 0x80680000;

using BumperSpin = BumperFixture;

TEST_F(BumperSpin, SpinUpdateWrapsOnceSlowsAndAddsTheSpeedToTheAngle) {
  struct Case {
    const char* what;
    u32 speed, slow, angle;
    u32 speed_after, angle_after;
  };
  const f64 d = 0.03125;
  // A negative speed is slowed by adding and a positive one by subtracting, so the sign after the
  // wrap decides which helper a case needs.
  const auto slowed_neg = [&](f64 s) { return narrow(ppc::fadds(s, d)); };
  const auto slowed_pos = [&](f64 s) { return narrow(ppc::fsubs(s, d)); };
  // About -2.783, so the slow-down is added and the speed ends near -2.752.
  const u32 w35 = narrow(ppc::fsubs(3.5, kTwoPi));    // 3.5 wrapped
  const u32 wm35 = narrow(ppc::fadds(-3.5, kTwoPi));  // -3.5 wrapped
  // About 3.717, which is above pi again. A loop that wrapped until the value fitted would give a
  // negative speed here.
  const u32 w10 = narrow(ppc::fsubs(10.0, kTwoPi));   // still above pi: one wrap a frame
  const u32 pi_slowed = slowed_pos(kPi), mpi_slowed = slowed_neg(-kPi);
  const u32 s35 = slowed_neg(wide(w35)), sm35 = slowed_pos(wide(wm35)), s10 = slowed_pos(wide(w10));
  // The old angle comes first and the new speed second; with two NaNs the order decides the
  // result.
  const auto plus = [](u32 a, u32 b) { return narrow(ppc::fadds(wide(a), wide(b))); };
  const u32 half = bits(0.5f);
  // The zero cases tell skipping from stopping. A speed of -0.03 is stopped at +0, and the angle
  // -0 plus +0 gives +0. A speed of -0 is skipped, and -0 plus -0 keeps the sign bit, hence
  // 0x80000000 for both words.
  const Case cases[] = {
      {"above pi wraps down", bits(3.5f), bits(0.03125f), half, s35, plus(half, s35)},
      {"below -pi wraps up", bits(-3.5f), bits(0.03125f), half, sm35, plus(half, sm35)},
      {"pi stays", kPiBits, bits(0.03125f), half, pi_slowed, plus(half, pi_slowed)},
      {"-pi stays", kPiBits | 0x80000000u, bits(0.03125f), half, mpi_slowed, plus(half, mpi_slowed)},
      {"one wrap only", bits(10.0f), bits(0.03125f), half, s10, plus(half, s10)},
      {"slow-down equal to the speed", bits(0.03125f), bits(0.03125f), half, 0, half},
      {"just below the slow-down", bits(std::nextafter(0.03125f, 0.0f)), bits(0.03125f), half, 0, half},
      {"small negative speed stops at +0", bits(-0.03f), bits(0.03125f), bits(-0.0f), 0, 0},
      {"+0 skips", 0, bits(0.03125f), bits(-0.0f), 0, 0},
      {"-0 skips and stays", 0x80000000u, bits(0.03125f), bits(-0.0f), 0x80000000u, 0x80000000u},
      {"NaN speed is left and spreads", kNaNA, bits(0.03125f), half, kNaNA, kNaNA},
      {"the angle is the first operand", kNaNA, bits(0.03125f), kNaNB, kNaNA, kNaNB},
      {"a negative slow-down speeds up", bits(1.0f), bits(-0.25f), half, bits(1.25f), bits(1.75f)},
      {"a NaN slow-down", bits(1.0f), kNaNB, half, kNaNB, kNaNB},
      {"negative speed slowed", bits(-1.0f), bits(0.03125f), half, bits(-0.96875f), bits(-0.46875f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAttrs + 0x20, k.slow);
    f.set_u32(kSpeed, k.speed);
    f.set_u32(kAngle, k.angle);
    // Clear flags let the joint be marked and keep the quaternion assert out of the way.
    f.set_u32(kSpinJoint + 0x14, 0);
    // The filler words show that the rotation's X was really written and that the word after it
    // was left alone.
    f.set_u32(kSpinJoint + 0x1C, 0xDEADBEEF);
    f.set_u32(kSpinJoint + 0x20, 0x0BADF00D);
    run(kUpdateSpin);
    EXPECT_EQ(word(kSpeed), k.speed_after);
    EXPECT_EQ(word(kAngle), k.angle_after);
    EXPECT_EQ(word(kSpinJoint + 0x1C), k.angle_after);  // rotation X shows the angle
    EXPECT_EQ(word(kSpinJoint + 0x20), 0x0BADF00Du);
    // One call in total: the joint is marked once and nothing else is called.
    ASSERT_EQ(targets(), (std::vector<u32>{kDirtySub}));
    EXPECT_EQ(f.calls()[0].arg(3), kSpinJoint);
    // The update's frame is 0x28 bytes, so the stack pointer at the call stands that far below the
    // top.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x28);
  }
}

TEST_F(BumperSpin, SpinUpdateMarksTheJointByItsFlags) {
  struct Case {
    u32 flags;
    bool marked;
  };
  // Every bit but the ones the mark tests, so that a bit read wrongly shows.
  const Case cases[] = {{0x0, true},        {0x40, false},      {0x800040, true},   {0x800000, true},
                        {0x2000000, false}, {0x2800000, false}, {0x2000040, false}, {0xFD7DFFFF, false},
                        {0xFD7DFFBF, true}, {0xFDFDFFFF, true}, {0x10, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    f.set_u32(kSpinJoint + 0x14, k.flags);
    f.set_f32(kSpeed, 0.5f);
    f.set_f32(kAngle, 1.0f);
    run(kUpdateSpin);
    // 0.5 less the slow-down of 0.03125 is 0.46875, added to the angle 1.0. The angle is shown
    // whether or not the joint is marked.
    EXPECT_EQ(single(kSpinJoint + 0x1C), 1.46875f);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), k.marked ? 1u : 0u);
    // The update itself changes no flag; marking is left to the function it calls.
    EXPECT_EQ(word(kSpinJoint + 0x14), k.flags);
  }
}

TEST_F(BumperSpin, SpinUpdateStopsAtTheAssertWithoutASpinJointOrOnAQuaternion) {
  struct Case {
    const char* what;
    u32 root, child, grandchild, flags;
    u32 line, text;
  };
  const Case cases[] = {
      {"no root joint", 0, kChild, kSpinJoint, 0, 639, 0x804D52C8},
      {"no first child", kRoot, 0, kSpinJoint, 0, 639, 0x804D52C8},
      {"no second-level joint", kRoot, kChild, 0, 0, 639, 0x804D52C8},
      {"quaternion rotation", kRoot, kChild, kSpinJoint, 0x20000, 640, 0x803F5F18},
      {"quaternion rotation, other flags set", kRoot, kChild, kSpinJoint, 0xFFFFFFFF, 640, 0x803F5F18},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // All links are written again for each case, because the case before may have cut one.
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kRoot + 0x10, k.child);
    f.set_u32(kChild + 0x10, k.grandchild);
    f.set_u32(kSpinJoint + 0x14, k.flags);
    f.set_u32(kSpinJoint + 0x1C, 0xDEADBEEF);
    f.set_f32(kSpeed, 0.5f);
    f.set_f32(kAngle, 1.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // The exception thrown by the assert stub passes out through the call, so nothing after the
    // assert has run.
    EXPECT_THROW(f.call(kUpdateSpin), int);
    // The speed and the angle were stored before the joint is checked.
    EXPECT_EQ(single(kSpeed), 0.46875f);
    EXPECT_EQ(single(kAngle), 1.46875f);
    EXPECT_EQ(word(kSpinJoint + 0x1C), 0xDEADBEEFu);
    ASSERT_EQ(targets(), (std::vector<u32>{kAssert}));
    const testing::StubCall& a = f.calls()[0];
    EXPECT_EQ(a.arg(3), 0x804D52C0u);
    EXPECT_EQ(a.arg(4), k.line);
    EXPECT_EQ(a.arg(5), k.text);
    EXPECT_EQ(a.sp, testing::kStackTop - 0x28);
    // The exception skipped the code that gives the frame back. Without this reset the next case
    // would start 0x28 lower and fail its stack check.
    f.cpu().regs.gpr[1] = testing::kStackTop;
  }
}

TEST_F(BumperSpin, ImpulseSignByTheQuarterOfTheContactPoint) {
  // The bumper stands at (4.5, -1.5); t = 0.25 + 0.0625.
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 x, y;
    bool positive;
  };
  // Right and above are strict comparisons, and the impulse is positive when both hold or neither
  // does. The bumper's own position is neither, hence positive. A comparison with NaN is false, so
  // a NaN x counts as not right and a NaN y as not above.
  const Case cases[] = {
      {"upper right", 5.0f, -1.0f, true},
      {"lower left", 4.0f, -2.0f, true},
      {"upper left", 4.0f, -1.0f, false},
      {"lower right", 5.0f, -2.0f, false},
      {"level to the right is below", 5.0f, -1.5f, false},
      {"level to the left is below", 4.0f, -1.5f, true},
      {"straight above is left", 4.5f, -1.0f, false},
      {"straight below is left", 4.5f, -2.0f, true},
      {"its own position", 4.5f, -1.5f, true},
      {"x not a number is not right", nan, -1.0f, false},
      {"y not a number is not above", 5.0f, nan, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kPoint, k.x);
    f.set_f32(kPoint + 4, k.y);
    f.set_u32(kPoint + 8, kNaNA);  // z is not read
    f.set_f32(kSpeed, 0.125f);
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.fpr[1] = {0.25, 0.25};
    run(kAddImpulse);
    // 0.125 + 0.3125 gives 0.4375 and 0.125 - 0.3125 gives -0.1875.
    EXPECT_EQ(single(kSpeed), k.positive ? 0.4375f : -0.1875f);
    EXPECT_TRUE(f.calls().empty());
    // No frame of its own: the speed is its only store.
    for (const mem::WriteLogEntry& w : log) EXPECT_EQ(w.addr, kSpeed);
  }
}

TEST_F(BumperSpin, ImpulseIsClampedHighFirstThenLowOnTheClampedValue) {
  struct Case {
    const char* what;
    f32 largest;
    u32 speed;
    f32 x, y;  // the point
    u32 after;
  };
  // 0.8 + 0.3125 is 1.1125 and is cut to 0.875. With the bound -0.5 a speed of 0.3125 is first cut
  // to -0.5, which then lies below the lower bound of 0.5 and is raised to it. A NaN fails both
  // comparisons and passes through.
  const Case cases[] = {
      {"clamped high", 0.875f, bits(0.8f), 5.0f, -1.0f, bits(0.875f)},
      {"clamped low", 0.875f, bits(-0.8f), 4.0f, -1.0f, bits(-0.875f)},
      {"just inside", 0.875f, bits(0.5f), 5.0f, -1.0f, bits(0.8125f)},
      // With a negative bound every speed ends at its negation.
      {"negative bound, above", -0.5f, bits(0.0f), 5.0f, -1.0f, bits(0.5f)},
      {"negative bound, below", -0.5f, bits(-5.0f), 4.0f, -1.0f, bits(0.5f)},
      {"NaN speed is left", 0.875f, kNaNA, 5.0f, -1.0f, kNaNA},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAttrs + 0x24, k.largest);
    f.set_f32(kPoint, k.x);
    f.set_f32(kPoint + 4, k.y);
    f.set_u32(kSpeed, k.speed);
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.fpr[1] = {0.25, 0.25};
    run(kAddImpulse);
    EXPECT_EQ(word(kSpeed), k.after);
  }
}

TEST_F(BumperSpin, ImpulseAddsTheKindsImpulseToTheGivenOneInThatOrder) {
  struct Case {
    const char* what;
    u32 given, kinds, speed;
    bool subtract;  // the point lies upper left
    u32 after;
  };
  // With a NaN on each side the surviving one names the first operand. The given impulse leads the
  // first sum, and the speed leads both the sum and the difference that follow.
  const Case cases[] = {
      {"the given impulse is the first operand", kNaNA, kNaNB, 0, false, kNaNA},
      {"the kind's NaN when the given is a number", bits(0.25f), kNaNB, 0, false, kNaNB},
      {"the speed is the first operand of the sum", bits(0.25f), kNaNB, kNaNA, false, kNaNA},
      {"and of the difference", bits(0.25f), kNaNB, kNaNA, true, kNaNA},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAttrs + 0x1C, k.kinds);
    // The bumper's x is 4.5, so 4.0 lies to its left and 5.0 to its right. With y above in both
    // cases this alone picks subtraction or addition.
    f.set_f32(kPoint, k.subtract ? 4.0f : 5.0f);
    f.set_f32(kPoint + 4, -1.0f);
    f.set_u32(kSpeed, k.speed);
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.fpr[1] = {wide(k.given), wide(k.given)};
    run(kAddImpulse);
    EXPECT_EQ(word(kSpeed), k.after);
  }
}

// Replaces the impulse step with a recorder, so the size and the point are seen before they are
// turned into a speed.
struct BumperContactSpin : BumperFixture {
  BumperContactSpin() {
    // The impulse is recorded with the point it is handed and the word the
    // contact was read from as it stands then.
    f.stub(kAddImpulse, [this](rt::Cpu& c) {
      // The point lies in the caller's stack frame, so its words are copied while the call is
      // still running.
      point = {word(c.regs.gpr[4]), word(c.regs.gpr[4] + 4), word(c.regs.gpr[4] + 8)};
      contact_then = word(kItem + 0xCF4);
    });
    // The answer is read through this at the time of the call, so a test can set it after the
    // fixture is built.
    f.stub(kIsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter_answer; });
    f.stub(kCameraBone, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(6.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-3.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(9.0f));
    });
    f.stub(kPosDelta, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(0.1f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-0.3f));
      // The movement's z is huge on purpose: if it entered the length, the sum handed to the
      // square root would overflow a single.
      rt::write32(c, c.regs.gpr[4] + 8, bits(1e30f));
    });
    // A fixed answer of about 0.316, the length of (0.1, -0.3), keeps the host's square root out
    // of the result.
    f.stub(kSqrt, [](rt::Cpu& c) { c.regs.fpr[1] = {wide(0x3EA1E89B), wide(0x3EA1E89B)}; });
  }
  std::vector<u32> point;
  u32 contact_then = 0, fighter_answer = 0;
};

TEST_F(BumperContactSpin, WithoutAnObjectTheImpulseIsTenDegreesAtTheBumper) {
  f.set_u32(kItem + 0xCF4, 0);
  run(kSpinFromFighter);
  // With no object there is nobody to ask about, so the fighter check is skipped and the impulse
  // step is the only call.
  ASSERT_EQ(targets(), (std::vector<u32>{kAddImpulse}));
  const testing::StubCall& c = f.calls()[0];
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.sp, testing::kStackTop - 0x58);
  EXPECT_EQ(c.arg(4), c.sp + 0x2C);
  // The bumper's own position is copied to the stack and passed as the contact point, z included.
  EXPECT_EQ(point, (std::vector<u32>{bits(4.5f), bits(-1.5f), bits(0.75f)}));
  EXPECT_EQ(c.farg(1), ppc::fmuls(kDegree, 10.0));
}

TEST_F(BumperContactSpin, AnObjectThatIsNoFighterIsForgottenAndGivesTenDegrees) {
  f.set_u32(kItem + 0xCF4, kOther);
  fighter_answer = 0;
  run(kSpinFromFighter);
  ASSERT_EQ(targets(), (std::vector<u32>{kIsFighter, kAddImpulse}));
  EXPECT_EQ(f.calls()[0].arg(3), kOther);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x58);
  // The contact is already cleared when the impulse step is called, also for an object that turns
  // out not to be a fighter.
  EXPECT_EQ(contact_then, 0u);
  EXPECT_EQ(point, (std::vector<u32>{bits(4.5f), bits(-1.5f), bits(0.75f)}));
  EXPECT_EQ(f.calls()[1].farg(1), ppc::fmuls(kDegree, 10.0));
}

TEST_F(BumperContactSpin, AFightersMovementGivesTheImpulseAtItsCameraBone) {
  f.set_u32(kItem + 0xCF4, kFighter);
  fighter_answer = 2;  // any non-zero answer is a fighter
  run(kSpinFromFighter);
  // The order is part of the check: the camera bone fills the point before the movement is read
  // and its length taken.
  ASSERT_EQ(targets(), (std::vector<u32>{kIsFighter, kCameraBone, kPosDelta, kSqrt, kAddImpulse}));
  const std::vector<testing::StubCall>& calls = f.calls();
  // One frame of 0x58 bytes holds both results, the point at 0x2C and the movement at 0x8.
  const u32 sp = testing::kStackTop - 0x58;
  EXPECT_EQ(calls[0].arg(3), kFighter);
  EXPECT_EQ(calls[1].arg(3), kFighter);
  EXPECT_EQ(calls[1].arg(4), sp + 0x2C);
  EXPECT_EQ(calls[2].arg(3), kFighter);
  EXPECT_EQ(calls[2].arg(4), sp + 0x8);
  // Two single products, then their sum; the movement's z is not used.
  const f64 s = ppc::fadds(ppc::fmuls(0.1f, wide(bits(0.1f))), ppc::fmuls(-0.3f, wide(bits(-0.3f))));
  EXPECT_EQ(calls[3].farg(1), s);
  EXPECT_EQ(calls[3].sp, sp);
  // The kind's factor is applied to the length first and the conversion to radians second: 1.75
  // times 0.316 is about 0.553 degrees. The other order could round differently.
  const f64 m = ppc::fmuls(1.75, wide(0x3EA1E89B));
  EXPECT_EQ(calls[4].farg(1), ppc::fmuls(kDegree, m));
  EXPECT_EQ(calls[4].arg(4), sp + 0x2C);
  EXPECT_EQ(point, (std::vector<u32>{bits(6.0f), bits(-3.0f), bits(9.0f)}));
  EXPECT_EQ(contact_then, 0u);
  EXPECT_EQ(word(kItem + 0xCF4), 0u);
}

TEST_F(BumperSpin, TheContactSpinAppliesItsImpulseThroughTheImpulseStep) {
  // No object: a positive impulse of ten degrees plus the kind's, at the
  // bumper's own position.
  f.set_u32(kItem + 0xCF4, 0);
  f.set_f32(kSpeed, 0.125f);
  run(kSpinFromFighter);
  const f64 t = ppc::fadds(ppc::fmuls(kDegree, 10.0), 0.0625);
  // The point equals the bumper's position, which counts as neither right nor above, so the
  // impulse is added: ten degrees plus 0.0625 is about 0.237, and the speed ends near 0.362.
  EXPECT_EQ(word(kSpeed), narrow(ppc::fadds(0.125, t)));
}

struct BumperSpinSwitch : BumperFixture {
  BumperSpinSwitch() {
    // The shared update is replaced, so these cases see only the switch and whether its answer is
    // handed back.
    f.stub(kUpdateActive, [this](rt::Cpu& c) { c.regs.gpr[3] = update_answer; });
  }
  u32 update_answer = 0;
};

TEST_F(BumperSpinSwitch, ActiveAndSpinningStatesSwitchOnTheSpeedAndRunTheUpdate) {
  struct Case {
    const char* what;
    u32 anim, speed;
    bool changes;
    u32 state;
  };
  // The test is a plain comparison with zero. Both zeros are equal to it, while -1e-30 and NaN are
  // not, so those two count as spinning in either state.
  const Case cases[] = {
      {"still, spinning", kActiveAnim, bits(0.5f), true, 6},
      {"still, spinning backwards", kActiveAnim, bits(-1e-30f), true, 6},
      {"still at +0", kActiveAnim, 0, false, 0},
      {"still at -0", kActiveAnim, 0x80000000u, false, 0},
      {"still, NaN counts as spinning", kActiveAnim, kNaNA, true, 6},
      {"spinning, stopped at +0", kSpinningAnim, 0, true, 5},
      {"spinning, stopped at -0", kSpinningAnim, 0x80000000u, true, 5},
      {"spinning on", kSpinningAnim, bits(0.5f), false, 0},
      {"spinning on at NaN", kSpinningAnim, kNaNA, false, 0},
  };
  for (const Case& k : cases)
    for (const u32 answer : {0u, 1u}) {
      SCOPED_TRACE(k.what);
      update_answer = answer;
      f.set_u32(kSpeed, k.speed);
      // The update's answer must come back unchanged in both rounds, also when a state change came
      // before it.
      EXPECT_EQ(run(k.anim), answer);
      const std::vector<testing::StubCall>& calls = f.calls();
      // The state is entered before the update runs, so the update is the last call in either
      // case.
      ASSERT_EQ(calls.size(), k.changes ? 2u : 1u);
      if (k.changes) {
        EXPECT_EQ(calls[0].target, kEnterState);
        EXPECT_EQ(calls[0].arg(3), kGObj);
        EXPECT_EQ(calls[0].arg(4), k.state);
        EXPECT_EQ(calls[0].arg(5), 0x12u);
        EXPECT_EQ(calls[0].sp, testing::kStackTop - 0x20);
      }
      EXPECT_EQ(calls.back().target, kUpdateActive);
      EXPECT_EQ(calls.back().arg(3), kGObj);
      EXPECT_EQ(calls.back().sp, testing::kStackTop - 0x20);
    }
}

}  // namespace
}  // namespace spin_test
}  // namespace korv::game::item_bumper
