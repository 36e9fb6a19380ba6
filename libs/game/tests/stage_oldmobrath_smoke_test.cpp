// The launcher stage on the port fixture: the loader and start, the
// launcher's on-init, heading controller, rate cycle and throw, the capture
// and release, and the background figure, each on its main path.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_oldmobrath_smoke_test {
namespace stage_oldmobrath_smoke_test {
namespace {

// Runs the launcher stage's guest functions by address on an emulated PowerPC and checks the calls
// they make and the fields they leave in guest memory. Each test writes parameters and record
// fields, calls an entry point through the shared fixture, then reads memory or the recorded
// calls. Functions outside the unit are replaced by stubs, whose answers (random draws, joints,
// view edges) steer the path taken. Recorded calls add up over a test's several guest calls, so
// index 0 is the first since the test began.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kJoint1 = 0x80621000;
constexpr u32 kVariant = 0x80622000, kParams = 0x80640000, kFighter = 0x80650000;
constexpr u32 kParamGlobal = 0x804D6A90, kStageFlags = 0x8049E754;

constexpr u32 kLocal = 0x8000B1CC, kEffect = 0x8005FDDC, kGetPos = 0x80086644, kRumble = 0x80086C18,
              kThrow = 0x8009EC70, kDevice = 0x800C0764, kView = 0x800307D0, kMapGObj = 0x801C2BA4,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kPart = 0x801C3FA4, kPublish = 0x801C4D70, kPublished = 0x801C4DA0, kSlotSound = 0x801C5440,
              kRate = 0x801C7A04, kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0,
              kMatInit = 0x801C94D8, kMatReset = 0x801C95C4, kMatStart = 0x801C9604, kGenerator = 0x801CAE04,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528,
              kRandi = 0x80380580, kAssert = 0x80388220, kParam = 0x801C49F8, kStageGObj = 0x801C14D0,
              kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kOsReport = 0x803456A8, kWind = 0x800115F4;

// Launcher fields.
constexpr u32 kTurnState = 0xC4, kLaunchState = 0xC6, kSpinState = 0xC8, kHoldTimer = 0xCA, kTurnTimer = 0xCC,
              kSpinTimer = 0xCE, kFireCount = 0xD0, kOccupant = 0xD4, kTarget = 0xD8, kHeading = 0xDC,
              kAccel = 0xE0, kSpeed = 0xE4, kSpinRate = 0xEC;

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  constexpr u32 kCreator = 0x8020F52C;
  // In the order the creator makes its calls. The 0 marks the one call that goes through the link
  // register, so no fixed target can be encoded for it.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreator + 4 * k;
    // 0x4E800021 is blrl; the other words are bl with a relative distance. Unsigned wrap-around
    // makes backward calls work: for k = 0, 0x801C14D0 - 0x8020F52C is 0xFFFB1FA4, masked to
    // 0x03FB1FA4, which gives 0x4BFB1FA5.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Lets floats pass through the word-sized reads and writes, and makes comparisons exact to the
// bit, so 0.0 and -0.0 differ.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// One object with its record, root joint and parameter block, wired together in guest memory. The
// stubs capture this and read draws and randf when called, so a test can set them after
// construction.
struct OldMobrathSmoke : ::testing::Test {
  testing::PortFixture f;
  // Answers for the integer random call, used front to back. Once empty, the answer is 0. The
  // bound passed by the guest is not applied, so a test must queue values below it.
  std::deque<u32> draws;
  f64 randf = 0.5;

  OldMobrathSmoke() {
    f.register_unit("vantor/gr/groldmobrath");
    // These stubs need no answer of their own; they are here to be recorded. The assertion handler
    // is among them, so guest code runs on after a failed check.
    for (const u32 s : {kLocal, kEffect, kRumble, kThrow, kDevice, kInitColl, kUpdateColl, kCamLimits, kBlast,
                        kPublish, kSlotSound, kRate, kAnimFrom, kAnim, kMatInit, kMatReset, kMatStart, kGenerator,
                        kHide, kShow, kDirty, kAssert, kGxLink, kSetupProc, kOsReport, kWind})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    // Both halves of the paired register get the value.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 1 ? kJoint1 : kVariant; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // No object is handed out, so creation takes its failure path and reports. The loader test
    // reads the creation order from those reports.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // A nonzero answer means the animation has ended, which lets the figure hide on its next call.
    f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // The left edge goes out through r3 and the right edge through r5. At 120 the right edge lies
    // inside the figure's minimum distance of 200.
    f.stub(kView, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(-350.0f));
      rt::write32(c, c.regs.gpr[5], bits(120.0f));
    });
    // The object reaches its record through +0x2C and its root joint through +0x28.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGround + 0x14, 1);
    f.set_u32(kParamGlobal, kParams);
    plant_creation_calls(f);
  }
  // Arguments fill the registers from r3 up. Registers not named keep what the previous call left
  // in them.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
};

TEST_F(OldMobrathSmoke, LoaderCreatesItsObjectsInOrderAndStartMakesTheDevice) {
  f.set_u8(kStageFlags, 0x0B);
  call(0x8020F46C);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // Bit 0x08 is cleared and bit 0x04 set, the rest kept: 0x0B becomes 0x03, then 0x07.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x07);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 4u);
  // Object 3 is made before 1 and 2, so the numbers do not follow the creation order.
  const u32 order[] = {0, 3, 1, 2};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(reports[k].arg(6), order[k]);
    EXPECT_EQ(reports[k].arg(5), 213u);
  }
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  call(0x8020F4E8);
  const auto device = f.calls_to(kDevice).at(0);
  EXPECT_EQ(device.arg(3), kGObj);
  EXPECT_EQ(device.arg(4), 2u);
  // The address passed here is the capture function that the capture tests below call directly.
  EXPECT_EQ(device.arg(5), 0x80210454u);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
}

TEST_F(OldMobrathSmoke, LauncherOnInitDrawsItsTimersAndPublishes) {
  // The larger turn bound sits at +20 and the smaller at +24. Their fractions are lost: 30.9 and
  // 10.2 ask for a draw over 20.
  f.set_f32(kParams + 20, 30.9f);
  f.set_f32(kParams + 24, 10.2f);
  f.set_f32(kParams + 72, 1.75f);
  f.set_u32(kParams + 76, 40);
  f.set_u32(kParams + 80, 40);
  draws = {7};
  call(0x8020F6E4, {kGObj});
  EXPECT_EQ(word(kGround + kSpinRate), bits(1.75f));
  EXPECT_EQ(word(kGround + 0xE8), bits(1.0f));
  EXPECT_EQ(half(kGround + kSpinState), 2u);
  EXPECT_EQ(half(kGround + kTurnTimer), 17u);  // 10 + 7 of a draw over 20
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 20u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 1u);  // equal spin bounds: no draw
  EXPECT_EQ(half(kGround + kSpinTimer), 40u);
  EXPECT_EQ(f.calls_to(kMatInit).at(0).arg(3), kRoot);
  const auto pub = f.calls_to(kPublish).at(0);
  EXPECT_EQ(pub.arg(3), kGObj);
  EXPECT_EQ(pub.farg(1), 0.0);
}

TEST_F(OldMobrathSmoke, SpeedUpEndsWithANewTargetFromTheWeights) {
  f.set_u16(kGround + kTurnState, 1);
  // As a signed halfword this is -1, so the countdown has run out on this very call.
  f.set_u16(kGround + kTurnTimer, 0xFFFF);
  f.set_f32(kParams + 32, 2.0f);
  f.set_f32(kGround + kAccel, 0.5f);
  f.set_u16(kParams + 48, 5);  // weight of pi/4 only
  f.set_u16(kGround + kSpinState, 9);
  // With 5 as the sole weight the total is 5, and a draw of 3 falls inside it.
  draws = {3};
  call(0x8020F888, {kGObj});
  EXPECT_EQ(half(kGround + kTurnState), 2u);
  // These are the bits of pi/4 in single precision.
  EXPECT_EQ(word(kGround + kTarget), 0x3F490FDBu);
  // The speed is held to the top speed of 2 degrees per frame.
  EXPECT_EQ(word(kGround + kSpeed), bits(0.034906585f));
  // The joint's rotation word must match the heading kept in the record, or the model and the
  // throw direction would part.
  EXPECT_EQ(word(kJoint1 + 0x24), word(kGround + kHeading));
  // The buffer that the position call fills is the same one handed on for publishing.
  EXPECT_EQ(f.calls_to(kPublish).at(0).arg(4), f.calls_to(kLocal).at(0).arg(5));
}

TEST_F(OldMobrathSmoke, BrakingBelowOneStepStopsOnTheTarget) {
  f.set_f32(kParams + 28, 1.0f);
  // Too small for another braking step, so the speed becomes exactly zero and the heading is set
  // to the target's own bits instead of creeping towards it.
  f.set_f32(kGround + kSpeed, 0.001f);
  f.set_f32(kGround + kTarget, 2.3561945f);
  f.set_u16(kGround + kTurnTimer, 5);
  f.set_u16(kGround + kSpinState, 9);
  call(0x8020F888, {kGObj});
  EXPECT_EQ(word(kGround + kSpeed), 0u);
  EXPECT_EQ(word(kGround + kHeading), 0x4016CBE4u);
  // The turn timer counts down in state 0 as well, and the state holds until it runs out.
  EXPECT_EQ(half(kGround + kTurnTimer), 4u);
  EXPECT_EQ(half(kGround + kTurnState), 0u);
}

TEST_F(OldMobrathSmoke, ZeroWeightsReportAndDrawHeadingZero) {
  // The weights are left at zero, so there is no range to draw from. The assertion stub returns,
  // and the function still has to yield a heading.
  call(0x80210650);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x803E6640u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 786u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D4888u);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.0);
}

TEST_F(OldMobrathSmoke, FiringThrowsTheOccupantAheadOfTheHeading) {
  f.set_u16(kGround + kLaunchState, 3);
  // From a fire count of 11 this call makes the throw.
  f.set_u16(kGround + kFireCount, 11);
  f.set_u16(kGround + kSpinState, 9);
  f.set_u32(kGround + kOccupant, kFighter);
  f.set_u8(kFighter + 2, 8);
  for (u32 i = 0; i < 6; ++i) f.set_u32(kParams + 84 + 4 * i, 100 + i);
  call(0x8020F888, {kGObj});
  const auto t = f.calls_to(kThrow).at(0);
  EXPECT_EQ(t.arg(3), kFighter);
  // The heading is 0 here, so the angle is the 90 degree lead alone. The tolerance allows for
  // rounding in the angle arithmetic.
  EXPECT_NEAR(t.farg(1), 90.0, 1e-4);
  // The record is eight words: a leading 1, the six parameters from +84 to +104, and a closing 0.
  const u32 record = t.arg(5);
  EXPECT_EQ(word(record), 1u);
  EXPECT_EQ(word(record + 4), 100u);
  EXPECT_EQ(word(record + 24), 105u);
  EXPECT_EQ(word(record + 28), 0u);
  EXPECT_EQ(half(kGround + kLaunchState), 4u);
  EXPECT_EQ(f.calls_to(kSlotSound).at(0).arg(5), 298u);
  call(0x8020F888, {kGObj});
  // Back at 0 the launcher can capture again, as capture refuses in other states.
  EXPECT_EQ(half(kGround + kLaunchState), 0u);
}

TEST_F(OldMobrathSmoke, HoldingRunsOutIntoTheFiringAnimation) {
  f.set_u16(kGround + kLaunchState, 1);
  // Minus one as a signed halfword: the hold is over.
  f.set_u16(kGround + kHoldTimer, 0xFFFF);
  f.set_u16(kGround + kSpinState, 9);
  f.set_u32(kGround + kOccupant, kFighter);
  call(0x8020F888, {kGObj});
  const auto anim = f.calls_to(kAnimFrom).at(0);
  EXPECT_EQ(anim.arg(4), 2u);
  EXPECT_EQ(anim.arg(6), 2u);
  EXPECT_EQ(anim.farg(2), 1.0);
  // A single call goes from holding to state 3 and already counts the first firing frame.
  EXPECT_EQ(half(kGround + kLaunchState), 3u);
  EXPECT_EQ(half(kGround + kFireCount), 1u);
}

TEST_F(OldMobrathSmoke, CaptureTakesAFighterWithinTheRadius) {
  f.set_f32(kParams + 16, 10.0f);
  f.set_f32(kParams + 8, 20.0f);
  f.set_f32(kParams + 12, 40.0f);
  f.set_u32(kParams + 108, 6);
  // Only x is written by these two stubs: 3 against -3 is a distance of 6, inside the radius of
  // 10.
  f.stub(kPublished, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(3.0f)); });
  f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(-3.0f)); });
  call(0x80210454, {kGObj, kFighter});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(half(kGround + kLaunchState), 1u);
  EXPECT_EQ(word(kGround + kOccupant), kFighter);
  // 20 + 0.5 * (40 - 20) = 30.
  EXPECT_EQ(half(kGround + kHoldTimer), 30u);
  EXPECT_EQ(f.calls_to(kMatStart).at(0).arg(4), 6u);
  EXPECT_FALSE(f.calls_to(kEffect).at(0).float_args());
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 13u);
  // A second fighter finds the launcher taken.
  call(0x80210454, {kGObj, kFighter});
  EXPECT_EQ(r3(), 0u);
}

TEST_F(OldMobrathSmoke, CaptureRefusesAFighterOnTheRadius) {
  // The distance is 6 as well, and the test against the radius is strict, so equality refuses
  // before a hold time is drawn.
  f.set_f32(kParams + 16, 6.0f);
  f.stub(kPublished, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(3.0f)); });
  f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(-3.0f)); });
  call(0x80210454, {kGObj, kFighter});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
}

TEST_F(OldMobrathSmoke, FireNowAndRelease) {
  f.set_u16(kGround + kLaunchState, 1);
  call(0x802105AC, {kGObj});
  EXPECT_EQ(half(kGround + kLaunchState), 2u);
  // State 2 is past holding, so release leaves it alone.
  call(0x802105C8, {kGObj});
  EXPECT_TRUE(f.calls_to(kMatReset).empty());
  f.set_u16(kGround + kLaunchState, 1);
  f.set_u32(kGround + kOccupant, kFighter);
  f.set_u8(kFighter + 2, 9);
  call(0x802105C8, {kGObj});
  // Byte +2 of the fighter must be 8 for a release; with 9 the occupant stays.
  EXPECT_EQ(word(kGround + kOccupant), kFighter);
  f.set_u8(kFighter + 2, 8);
  call(0x802105C8, {kGObj});
  EXPECT_EQ(half(kGround + kLaunchState), 0u);
  EXPECT_EQ(word(kGround + kOccupant), 0u);
  EXPECT_EQ(f.calls_to(kMatReset).at(0).arg(3), kGObj);
}

TEST_F(OldMobrathSmoke, FigureShowsBeyondTheRightEdgeAndHidesAgain) {
  f.set_u16(kParams + 0, 50);
  f.set_u16(kParams + 2, 50);
  call(0x8021005C, {kGObj});
  // Equal bounds give the wait without a draw.
  EXPECT_EQ(word(kGround + 0xC4), 50u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  // One frame from running out, so the next call places and shows the figure.
  f.set_u32(kGround + 0xC4, 1);
  f.set_f32(kParams + 4, 10.0f);
  randf = 0.75;
  draws = {1};
  call(0x802100FC, {kGObj});
  // 70 plus a spread of 10 scaled by 2 * 0.75 - 1, which is 70 + 5.
  EXPECT_EQ(word(kRoot + 0x3C), bits(75.0f));
  EXPECT_EQ(word(kRoot + 0x40), bits(-200.0f));
  EXPECT_EQ(word(kRoot + 0x38), bits(200.0f));  // the edge at 120 is inside 200
  EXPECT_EQ(f.calls_to(kPart).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kVariant);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
  call(0x802100FC, {kGObj});
  // The first hide came from on-init; this second one follows the ended animation and starts a new
  // wait.
  EXPECT_EQ(f.calls_to(kHide).size(), 2u);
  EXPECT_EQ(word(kGround + 0xC4), 50u);
}

}  // namespace
}  // namespace stage_oldmobrath_smoke_test
}  // namespace korv::game::stage_oldmobrath_smoke_test
