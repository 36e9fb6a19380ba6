// The display camera on the port fixture: framing to the layout, and one
// frame of each camera proc (hold-off, leaving, turning, zooming, the
// debug proc's trophy change, nudge and B hold).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ty_display_scene_fixture.h"

// Inside the fixture's namespace, so that its names come first.
namespace korv::game::ty_display_scene_fixture::camera_smoke {
namespace {

// Reads three consecutive words and keeps their bits as singles, so a test can compare a whole
// vector exactly.
std::array<f32, 3> vec_at(rt::Cpu& c, u32 a) {
  return {std::bit_cast<f32>(rt::read32(c, a)), std::bit_cast<f32>(rt::read32(c, a + 4)),
          std::bit_cast<f32>(rt::read32(c, a + 8))};
}

// Runs the framing routine against stubbed camera and math calls. The constants, the layout and
// the scene links are written to guest memory before run, and the tests read the results back from
// the state, the joints and the recorded calls.
struct TyDisplayFraming : ::testing::Test, DisplayFixture {
  // Tangent answers, handed out in call order and erased as they are used. A test must queue at
  // least as many as the routine asks for, since front() on an empty vector is undefined. The
  // angles below work the same way.
  std::vector<f32> tans = {0.1f, 0.2f};
  std::vector<f32> angles = {0.25f, 0.125f};
  std::array<f32, 3> interest_set{}, eye_set{};

  TyDisplayFraming() : DisplayFixture(kFrameCamera) {
    const std::vector<std::pair<u32, f32>> constants = {
        {0x804DDF74, 0.f},  {0x804DDFAC, 0.5f},  {0x804DDFC8, 10.f}, {0x804DDFCC, 100.f}, {0x804DDFD0, 4.f},
        {0x804DDFD4, 20.f}, {0x804DDFA8, 1.f},   {0x804DDFA0, 0.125f}, {0x804DDFD8, 10.f}, {0x804DDFDC, 15.f},
        {0x804DDFE0, 0.5f}, {0x804DDFE4, 4.f},   {0x804DDFE8, 8.f},  {0x804DDFEC, 16.f}, {0x804DDFF0, 2.f},
        {0x804DDFF4, 10.f}, {0x804DDF88, 100.f}, {0x804DDF8C, -100.f}};
    for (const auto& [a, v] : constants) set_f32(a, v);
    // The layout spans 0 to 20 one way and 0 to 10 the other, so its centre is 10 and 5, which is
    // where the model joint is expected to end up.
    set_f32(kLayout + 0x04, 0.f);
    set_f32(kLayout + 0x08, 0.f);
    set_f32(kLayout + 0x0C, 20.f);
    set_f32(kLayout + 0x10, 10.f);
    f.set_u32(kState + 0x08, 40);
    f.set_u32(kScene + 0x04, kModelGObj);
    f.set_u32(kModelGObj + 0x28, kModelJoint);
    f.set_u32(kScene + 0x0C, kScaledJoint);
    // A marker in the middle component of the scale. The framing writes the components on either
    // side of it, and the 9 must survive.
    set_f32(kScaledJoint + 0x30, 9.f);
    // Of this eye only the 7 is expected to survive. The 1 and the 2 are there to show that the
    // framing replaces the other two components.
    f.stub(kGetEye, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(7.f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(2.f));
    });
    f.stub(kTanf, [this](rt::Cpu& c) {
      const f64 v = tans.front();
      tans.erase(tans.begin());
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kAngleOf, [this](rt::Cpu& c) {
      const f64 v = angles.front();
      angles.erase(angles.begin());
      c.regs.fpr[1] = {v, v};
    });
    // The vector is copied during the call, because the memory r4 points to may hold something
    // else by the time the test looks.
    f.stub(kSetInterest, [this](rt::Cpu& c) { interest_set = vec_at(c, c.regs.gpr[4]); });
    f.stub(kSetEye, [this](rt::Cpu& c) { eye_set = vec_at(c, c.regs.gpr[4]); });
  }
};

TEST_F(TyDisplayFraming, AimsFitsZoomsLimitsAndCoversTheLayout) {
  run(kFrameCamera);
  EXPECT_EQ(vec_at(f.cpu(), kState + 0x5C), (std::array<f32, 3>{10.f, 0.f, -5.f}));
  EXPECT_EQ(vec_at(f.cpu(), kState + 0x68), (std::array<f32, 3>{10.f, 7.f, 105.f}));
  EXPECT_EQ(interest_set, (std::array<f32, 3>{10.f, 0.f, -5.f}));
  EXPECT_EQ(eye_set, (std::array<f32, 3>{10.f, 7.f, 105.f}));
  EXPECT_EQ(f.calls_to(kGetEye).at(0).arg(3), kCameraObj);

  const auto tan_calls = f.calls_to(kTanf);
  ASSERT_EQ(tan_calls.size(), 2u);
  // The arguments are half the field of view times the 0.125 constant: 20 x 0.5 x 0.125 = 1.25,
  // then 21 x 0.5 x 0.125 = 1.3125. The first tangent, 0.1, is too small for the layout, so the
  // angle grows by one; 0.2 is enough and the search ends at 21.
  EXPECT_EQ(tan_calls[0].farg(1), 1.25);
  EXPECT_EQ(tan_calls[1].farg(1), 1.3125);
  // The layout's width of 20 plus the margin of 4.
  EXPECT_EQ(single(kState + 0x40), 24.f);
  EXPECT_EQ(single(kState + 0x44), 21.f);
  ASSERT_EQ(f.calls_to(kSetFov).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetFov)[0].farg(1), 21.0);
  EXPECT_EQ(single(kState + 0x4C), 30.f);
  EXPECT_EQ(single(kState + 0x50), 26.25f);
  // The zoom step is the distance between the two limits split into 16: (26.25 - 30) / 16 =
  // -0.234375. It is negative here because the second limit lies below the first.
  EXPECT_EQ(single(kState + 0x48), -0.234375f);
  EXPECT_EQ(single(kState + 0x54), -4.f);
  EXPECT_EQ(single(kState + 0x58), 24.f);

  const auto angle_calls = f.calls_to(kAngleOf);
  ASSERT_EQ(angle_calls.size(), 2u);
  EXPECT_EQ(angle_calls[0].farg(1), 14.0);
  EXPECT_EQ(angle_calls[0].farg(2), 100.0);
  EXPECT_EQ(angle_calls[1].farg(1), 12.0);
  // Each limit is twice the angle the stub returned, in call order: 2 x 0.25 for the first call
  // and 2 x 0.125 for the second.
  EXPECT_EQ(single(kState + 0x1C), 0.5f);
  EXPECT_EQ(single(kState + 0x18), 0.25f);

  EXPECT_EQ(vec_at(f.cpu(), kModelJoint + 0x38), (std::array<f32, 3>{10.f, 0.f, 5.f}));
  // n / 30 = 1, stepped up to 3: 10 x 3 covers the margined width 24.
  EXPECT_EQ(vec_at(f.cpu(), kScaledJoint + 0x2C), (std::array<f32, 3>{3.f, 9.f, 3.f}));
  // The order matters here: the model joint is marked once for its move, then the scaled joint
  // twice, which matches the two scale components written.
  std::vector<u32> marked;
  for (const auto& c : f.calls_to(kMarkDirty)) marked.push_back(c.arg(3));
  EXPECT_EQ(marked, (std::vector<u32>{kModelJoint, kScaledJoint, kScaledJoint}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_TRUE(f.calls_to(kReport).empty());
}

TEST_F(TyDisplayFraming, AScaleOutOfRangeIsReportedAndAScaleBelowOneIsNotWritten) {
  set_f32(0x804DDF88, 2.f);  // most accepted scale below the fit
  run(kFrameCamera);
  // The fit still comes to 3, as in the test above, which now exceeds the limit of 2 and gives
  // exactly one report and one assert.
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803FF074u);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803FF068u);
  EXPECT_EQ(asserts[0].arg(4), 652u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5AA8u);
}

TEST_F(TyDisplayFraming, AFitBelowOneTruncatesToZeroAndLeavesTheScale) {
  f.set_u32(kState + 0x08, 1);
  set_f32(0x804DDFF4, 100.f);  // 0 x 100 falls short of 24; one step up, 0.5 x 100 covers it
  set_f32(0x804DDFA8, 0.5f);
  // One tangent is enough, because 0.2 already fits at the first field of view tried.
  tans = {0.2f};
  run(kFrameCamera);
  // The fit of 0.5 becomes 0 as an integer, so the scale keeps its untouched 0 and the only mark
  // left is the model joint's.
  EXPECT_EQ(single(kScaledJoint + 0x2C), 0.f);
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
}

// Camera proc constants and stick values shared by both procs' tests.
struct ProcFixture : DisplayFixture {
  // Raw stick values, rescaled outside a rest zone of 0.25 by (v - 0.25) / 0.75, mirrored for
  // negatives. 1 gives 1, 0.125 rests at 0, -1 gives -1 and 0.25 gives 0.
  f32 stick[4] = {1.0f, 0.125f, -1.0f, 0.25f};
  u32 held = 0, pressed = 0, combo = 0;
  std::array<f32, 3> euler{}, look{}, last_interest{};

  explicit ProcFixture(u32 proc) : DisplayFixture(proc) {
    const std::vector<std::pair<u32, f32>> constants = {
        {0x804DDF74, 0.f},   {0x804DDFF8, -0.25f}, {0x804DDFFC, 0.25f}, {0x804DE000, 0.75f},
        {0x804DE004, 0.5f}, {0x804DDFA0, 0.125f}, {0x804DE008, -50.f}, {0x804DE00C, -0.75f},
        {0x804DE010, 0.25f}, {0x804DE014, -0.5f}, {0x804DDFD4, 1.5f}};
    for (const auto& [a, v] : constants) set_f32(a, v);
    const u32 sticks[4] = {kStickX, kStickY, kCStickX, kCStickY};
    // The index is captured by value, but the stick values are read through this at call time, so
    // a test may change them after construction. The button stubs below rely on the same thing.
    for (u32 i = 0; i < 4; ++i)
      f.stub(sticks[i], [this, i](rt::Cpu& c) { c.regs.fpr[1] = {stick[i], stick[i]}; });
    f.stub(kGetFov, [](rt::Cpu& c) { c.regs.fpr[1] = {30.0, 30.0}; });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(kResetCombo, [this](rt::Cpu& c) { c.regs.gpr[3] = combo; });
    f.stub(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed; });
    // Only records its inputs and turns nothing, so look stays the vector as it was before
    // rotation.
    f.stub(kApplyEuler, [this](rt::Cpu& c) {
      look = vec_at(c, c.regs.gpr[3]);
      euler = vec_at(c, c.regs.gpr[4]);
    });
    f.stub(kSetInterest, [this](rt::Cpu& c) { last_interest = vec_at(c, c.regs.gpr[4]); });
    // These are the fields the framing fills in, set by hand so that the proc tests don't depend
    // on it.
    set_f32(kState + 0x1C, 5.f);    // yaw limit
    set_f32(kState + 0x18, 5.f);    // pitch limit
    set_f32(kState + 0x44, 25.f);   // home field of view
    set_f32(kState + 0x48, 2.f);    // zoom step
    set_f32(kState + 0x4C, 20.f);   // least
    set_f32(kState + 0x50, 31.f);   // greatest
    set_f32(kState + 0x64, 77.f);   // home interest z
    set_f32(kState + 0x68, 3.f);    // home eye x
  }
  void run_proc(u32 proc) { run(proc, kCamera); }
  void expect_sticks_rescaled() {
    EXPECT_EQ(single(kState + 0x20), 1.f);
    EXPECT_EQ(single(kState + 0x24), 0.f);
    EXPECT_EQ(single(kState + 0x30), -1.f);
    EXPECT_EQ(single(kState + 0x34), 0.f);  // on the edge: rescaled, not rest
  }
};

struct TyDisplayCameraProc : ::testing::Test, ProcFixture {
  TyDisplayCameraProc() : ProcFixture(kCameraProc) {}
};

TEST_F(TyDisplayCameraProc, AHoldOffFrameOnlyReadsTheSticksAndCountsDown) {
  // 0x80 has its top bit set, so a proc that took the byte as signed and tested it for above zero
  // would not hold off here.
  f.set_u8(kState + 0x74, 0x80);
  run_proc(kCameraProc);
  expect_sticks_rescaled();
  EXPECT_EQ(byte(kState + 0x74), 0x7Fu);
  EXPECT_TRUE(f.calls_to(kResetCombo).empty());
  EXPECT_TRUE(f.calls_to(kPressed).empty());
  EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
}

TEST_F(TyDisplayCameraProc, TurnsClampsZoomsAndAimsFromTheAngles) {
  held = 0x0400;
  run_proc(kCameraProc);
  expect_sticks_rescaled();
  EXPECT_EQ(single(kState + 0x10), -5.f);  // 0 - 1 x (0.5 x 30), clamped
  EXPECT_EQ(single(kState + 0x0C), 0.f);
  const auto fovs = f.calls_to(kSetFov);
  ASSERT_EQ(fovs.size(), 1u);
  // 30 plus the zoom step of 2 would be 32, so the upper limit of 31 is what gets set.
  EXPECT_EQ(fovs[0].farg(1), 31.0);
  EXPECT_EQ(look, (std::array<f32, 3>{3.f, 0.f, -50.f}));
  // The yaw of -5 times the 0.125 constant.
  EXPECT_EQ(euler, (std::array<f32, 3>{0.f, -0.625f, 0.f}));
  EXPECT_EQ(last_interest[2], 77.f);
  EXPECT_EQ(byte(kLeaveFlag), 0u);
  EXPECT_EQ(f.calls_to(kHeld).size(), 2u);
  // The first press check is the one for leaving, since a leaving frame makes no other; the second
  // comes after it.
  EXPECT_EQ(f.calls_to(kPressed).size(), 2u);
}

TEST_F(TyDisplayCameraProc, LeavingInputsPlayTheSoundAndRequestTheLeave) {
  struct Case {
    u32 combo, pressed;
    bool rules;
  };
  // The combination is tested first: it alone resets the rules, and it leaves before any press is
  // asked for. The fixture is reused, so the calls and the flag are cleared for each case.
  for (const Case& k : {Case{1, 0, true}, Case{0, 0x1000, false}, Case{0, 0x0200, false}}) {
    f.clear_calls();
    f.set_u8(kLeaveFlag, 0);
    combo = k.combo;
    pressed = k.pressed;
    run_proc(kCameraProc);
    EXPECT_EQ(byte(kLeaveFlag), 1u);
    ASSERT_EQ(f.calls_to(kSound).size(), 1u);
    EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 0u);
    EXPECT_EQ(f.calls_to(kResetRules).size(), k.rules ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kPressed).size(), k.combo ? 0u : 1u);
    EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
  }
}

TEST_F(TyDisplayCameraProc, APressResetsTheHomeCamera) {
  pressed = 0x0100;
  run_proc(kCameraProc);
  // The stick is still fully pushed, so without the reset the yaw would be -5 as in the turning
  // test.
  EXPECT_EQ(single(kState + 0x10), 0.f);
  const auto fovs = f.calls_to(kSetFov);
  ASSERT_EQ(fovs.size(), 1u);
  EXPECT_EQ(fovs[0].farg(1), 25.0);
  EXPECT_EQ(f.calls_to(kSetEye).at(0).arg(4), kState + 0x68);
  EXPECT_EQ(f.calls_to(kSetInterest).at(0).arg(4), kState + 0x5C);
  EXPECT_EQ(euler, (std::array<f32, 3>{0.f, 0.f, 0.f}));
}

// Links a shown trophy to its root joint and on to the child joint, whose single at +0x38 the
// nudges move.
struct TyDisplayDebugProc : ::testing::Test, ProcFixture {
  static constexpr u32 kShown = 0x80650000, kRoot = 0x80650100, kChild = 0x80650200;
  TyDisplayDebugProc() : ProcFixture(kDebugCameraProc) {
    f.set_u32(kState + 0x78, kShown);
    f.set_u32(kShown + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    set_f32(kChild + 0x38, 1.f);
  }
};

TEST_F(TyDisplayDebugProc, BHeldLeavesOnlyAfterMoreThan120Frames) {
  held = 0x0200;
  f.set_u32(kBHeld, 119);
  run_proc(kDebugCameraProc);
  EXPECT_EQ(word(kBHeld), 120u);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  EXPECT_EQ(byte(kLeaveFlag), 0u);
  // The calls add up over both runs, so the single sound belongs to the frame that counts 121.
  // With B held, neither frame gets as far as a press check.
  run_proc(kDebugCameraProc);
  EXPECT_EQ(word(kBHeld), 121u);
  ASSERT_EQ(f.calls_to(kSound).size(), 1u);
  EXPECT_EQ(byte(kLeaveFlag), 1u);
  EXPECT_TRUE(f.calls_to(kPressed).empty());
  held = 0;
  run_proc(kDebugCameraProc);
  EXPECT_EQ(word(kBHeld), 0u);
}

TEST_F(TyDisplayDebugProc, RStepsPastTheLastTrophyToTheFirstThatMakesAModel) {
  pressed = 0x0020;
  f.set_u32(kState + 0x7C, 291);
  // Building fails with null for 292, so the proc has to go on, wrap round to 0 and store that
  // index with the new model. The old object is freed only once despite the two tries.
  f.stub(kBuildModel, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 292 ? 0 : 0x80660000; });
  run_proc(kDebugCameraProc);
  ASSERT_EQ(f.calls_to(kGObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(kGObjFree)[0].arg(3), kShown);
  std::vector<u32> tried;
  for (const auto& c : f.calls_to(kBuildModel)) tried.push_back(c.arg(3));
  EXPECT_EQ(tried, (std::vector<u32>{292, 0}));
  EXPECT_EQ(word(kState + 0x7C), 0u);
  EXPECT_EQ(word(kState + 0x78), 0x80660000u);
  EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
}

TEST_F(TyDisplayDebugProc, APadPressNudgesTheTrophyAndShowsTheOffset) {
  pressed = 0x0001;
  f.set_u32(kState + 0x7C, 17);
  run_proc(kDebugCameraProc);
  // The start value of 1 plus the nudge of 0.25.
  EXPECT_EQ(single(kChild + 0x38), 1.25f);
  const auto shown = f.calls_to(kDebugOffset);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arg(3), 17u);
  EXPECT_EQ(shown[0].arg(4), 0u);
  EXPECT_EQ(shown[0].farg(1), 1.25);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kChild);
  // Not held A: the stick turns the camera too.
  EXPECT_EQ(single(kState + 0x10), -5.f);
  EXPECT_EQ(f.calls_to(kHeld).size(), 8u);
  // Each of the four nudge checks asks for a press when A is not held, and three more presses are
  // asked for elsewhere in the frame.
  EXPECT_EQ(f.calls_to(kPressed).size(), 7u);
}

TEST_F(TyDisplayDebugProc, AHeldWithTheStickPushedLeftNudgesWithoutTurning) {
  held = 0x0100;
  stick[0] = -1.0f;  // rescaled to -1, beyond the lower push threshold
  run_proc(kDebugCameraProc);
  EXPECT_EQ(single(kChild + 0x38), 1.25f);
  EXPECT_EQ(f.calls_to(kDebugOffset).size(), 1u);
  // The first check takes no press; the other three each ask for one.
  EXPECT_EQ(f.calls_to(kPressed).size(), 3u + 3u);
  // Without A the same stick would turn the yaw by 1 x (0.5 x 30), clamped to 5, so 0 shows that
  // holding A keeps the camera still.
  EXPECT_EQ(single(kState + 0x10), 0.f);
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::camera_smoke
