// The display camera framed to the layout: the vectors and saved registers of
// its frame, the absolute and the signed extents, NaN bounds, the
// field-of-view fit read from memory on each pass, the floor and the zoom
// steps, n / 30 toward zero, the range check and the joint checks.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "ty_display_scene_fixture.h"

namespace korv::game::ty_display_scene_fixture::framing {
namespace {

constexpr u32 kFrameSize = 128;

struct AssertStop {
  u32 line;
};

struct TyDisplayFramingEdges : ::testing::Test, DisplayFixture {
  std::vector<f32> tans;  // answers of tanf in turn, then 1
  std::function<void(rt::Cpu&)> on_tan;
  u32 sp = 0;

  TyDisplayFramingEdges() : DisplayFixture(kFrameCamera) {
    const std::vector<std::pair<u32, f32>> constants = {
        {0x804DDF74, 0.25f}, {0x804DDFAC, 0.5f},  {0x804DDFC8, 10.f},    {0x804DDFCC, 100.f},
        {0x804DDFD0, 4.f},   {0x804DDFD4, 20.f},  {0x804DDFA8, 1.f},     {0x804DDFA0, 0.125f},
        {0x804DDFD8, 10.f},  {0x804DDFDC, 15.f},  {0x804DDFE0, 0.5f},    {0x804DDFE4, 4.f},
        {0x804DDFE8, 8.f},   {0x804DDFEC, 16.f},  {0x804DDFF0, 2.f},     {0x804DDFF4, 10.f},
        {0x804DDF88, 100.f}, {0x804DDF8C, -100.f}};
    for (const auto& [a, v] : constants) set_f32(a, v);
    layout(0.f, 20.f, 0.f, 10.f);
    f.set_u32(kState + 0x08, 40);
    f.set_u32(kScene + 0x04, kModelGObj);
    f.set_u32(kModelGObj + 0x28, kModelJoint);
    f.set_u32(kScene + 0x0C, kScaledJoint);
    f.stub(kGetEye, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(7.f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(2.f));
    });
    f.stub(kTanf, [this](rt::Cpu& c) {
      const f64 v = tans.empty() ? 1.0 : tans.front();
      if (!tans.empty()) tans.erase(tans.begin());
      c.regs.fpr[1] = {v, v};
      if (on_tan) on_tan(c);
    });
    f.stub(kAngleOf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    sp = f.cpu().regs.gpr[1];
  }
  void layout(f32 low_x, f32 high_x, f32 low_z, f32 high_z) {
    set_f32(kLayout + 0x04, low_x);
    set_f32(kLayout + 0x0C, high_x);
    set_f32(kLayout + 0x08, low_z);
    set_f32(kLayout + 0x10, high_z);
  }
  u32 frame() const { return sp - kFrameSize; }
  std::array<f32, 3> vec(u32 a) { return {single(a), single(a + 4), single(a + 8)}; }
  void rerun() {
    f.clear_calls();
    made = 0;
    run(kFrameCamera);
  }
};

TEST_F(TyDisplayFramingEdges, TheFrameHoldsCentreEyeAndInterestAndTheSavedRegisters) {
  rt::Cpu& c = f.cpu();
  for (u32 i = 0; i < 4; ++i) {
    c.regs.gpr[28 + i] = 0x28000028 + 0x01000001 * i;
    c.regs.fpr[28 + i] = {-3.5 - i, 9.0};
  }
  run(kFrameCamera);
  const u32 r1 = frame();
  EXPECT_EQ(word(r1), sp);
  EXPECT_EQ(vec(r1 + 0x1C), (std::array<f32, 3>{10.f, 0.25f, 5.f}));
  EXPECT_EQ(vec(r1 + 0x28), (std::array<f32, 3>{10.f, 7.f, 105.f}));
  EXPECT_EQ(vec(r1 + 0x34), (std::array<f32, 3>{10.f, 0.25f, -5.f}));
  EXPECT_EQ(vec(kState + 0x5C), (std::array<f32, 3>{10.f, 0.25f, -5.f}));
  EXPECT_EQ(vec(kState + 0x68), (std::array<f32, 3>{10.f, 7.f, 105.f}));
  EXPECT_EQ(f.calls_to(kGetEye).at(0).arg(4), r1 + 0x28);
  EXPECT_EQ(f.calls_to(kSetInterest).at(0).arg(3), kCameraObj);
  EXPECT_EQ(f.calls_to(kSetInterest).at(0).arg(4), r1 + 0x34);
  EXPECT_EQ(f.calls_to(kSetEye).at(0).arg(3), kCameraObj);
  EXPECT_EQ(f.calls_to(kSetEye).at(0).arg(4), r1 + 0x28);
  EXPECT_EQ(f.calls_to(kSetFov).at(0).arg(3), kCameraObj);
  // n / 30 = 1 stepped up to 3 for the margined width 24: the last
  // conversion image is the truncation of 3.
  EXPECT_EQ(word(r1 + 0x48), 0xFFF80000u);
  EXPECT_EQ(word(r1 + 0x4C), 3u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(word(r1 + 0x50 + 4 * i), 0x28000028 + 0x01000001 * i) << i;
    EXPECT_EQ(rt::read64(c, r1 + 0x60 + 8 * i), std::bit_cast<u64>(-3.5 - i)) << i;
    EXPECT_EQ(c.regs.gpr[28 + i], 0x28000028 + 0x01000001 * i) << i;
    EXPECT_EQ(c.regs.fpr[28 + i].ps0, -3.5 - i) << i;
  }
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);
  EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kAngleOf), (std::vector<u32>{24, 28}));
  EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kMarkDirty), (std::vector<u32>{32, 36, 40}));
  // Each angle limit is the scaled angle of its half extent at the camera distance.
  const auto angles = f.calls_to(kAngleOf);
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_EQ(angles[0].farg(1), 14.0);  // (24 - -4) x 0.5
  EXPECT_EQ(angles[0].farg(2), 100.0);
  EXPECT_EQ(angles[1].farg(1), 12.0);
  EXPECT_EQ(single(kState + 0x1C), 0.5f);
  EXPECT_EQ(single(kState + 0x18), 0.5f);
}

TEST_F(TyDisplayFramingEdges, ExtentsAreAbsoluteForTheCentreAndSignedForTheScale) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 lx, hx, lz, hz;
    std::array<f32, 3> centre;
    f32 width;
    f32 scale;
  };
  for (const Case& k : {
           // One point: W is the margin alone; the scale fit steps from 1 down
           // to 0 for e = 4, and a scale that truncates to 0 is not written.
           Case{"point", 3.f, 3.f, -2.f, -2.f, {3.f, 0.25f, -2.f}, 4.f, 77.f},
           // Reversed: the centre lies beyond the lowest bound; the signed
           // extents give e = 4 - 10 = -6, and the fit steps down to -1.
           Case{"reversed", 20.f, 0.f, 10.f, 0.f, {30.f, 0.25f, 15.f}, 24.f, -1.f},
           // An extent below the zero level is negated too.
           Case{"below zero level", 0.f, 0.125f, 0.f, 0.f, {-0.0625f, 0.25f, 0.f}, 3.875f, 77.f},
       }) {
    layout(k.lx, k.hx, k.lz, k.hz);
    set_f32(kScaledJoint + 0x2C, 77.f);
    set_f32(kScaledJoint + 0x34, 77.f);
    rerun();
    EXPECT_EQ(vec(frame() + 0x1C), k.centre) << k.name;
    EXPECT_EQ(vec(kModelJoint + 0x38), k.centre) << k.name;
    EXPECT_EQ(single(kState + 0x40), k.width) << k.name;
    EXPECT_EQ(single(kState + 0x44), 20.f) << k.name;
    EXPECT_EQ(single(kScaledJoint + 0x2C), k.scale) << k.name;
    EXPECT_EQ(single(kScaledJoint + 0x34), k.scale) << k.name;
  }
  // The point's interest range: (4 + 4) x 0.5 to each side of the centre.
  layout(3.f, 3.f, -2.f, -2.f);
  rerun();
  EXPECT_EQ(single(kState + 0x54), -1.f);
  EXPECT_EQ(single(kState + 0x58), 7.f);

  // NaN bounds: one pass of the fit, the start field of view, s = n / 30.
  layout(nan, nan, nan, nan);
  set_f32(kScaledJoint + 0x2C, 77.f);
  rerun();
  EXPECT_EQ(f.calls_to(kTanf).size(), 1u);
  EXPECT_EQ(single(kState + 0x44), 20.f);
  EXPECT_EQ(single(kScaledJoint + 0x2C), 1.f);
  EXPECT_TRUE(f.calls_to(kReport).empty());
}

TEST_F(TyDisplayFramingEdges, TheFitReadsWidthAndFieldOfViewFromMemoryOnEachPass) {
  // The first tanf lowers the width: its own pass already stops.
  tans = {0.1f, 0.1f};
  on_tan = [](rt::Cpu& c) { rt::write32(c, kState + 0x40, std::bit_cast<u32>(4.f)); };
  run(kFrameCamera);
  EXPECT_EQ(f.calls_to(kTanf).size(), 1u);
  EXPECT_EQ(single(kState + 0x44), 20.f);

  // The first tanf raises the field of view: the step is added to that.
  tans = {0.1f, 0.2f};
  on_tan = [](rt::Cpu& c) {
    if (std::bit_cast<f32>(rt::read32(c, kState + 0x44)) == 20.f)
      rt::write32(c, kState + 0x44, std::bit_cast<u32>(30.f));
  };
  rerun();
  const auto calls = f.calls_to(kTanf);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].farg(1), 1.25);    // 0.125 x (20 x 0.5)
  EXPECT_EQ(calls[1].farg(1), 1.9375);  // 0.125 x (31 x 0.5)
  EXPECT_EQ(single(kState + 0x44), 31.f);
  EXPECT_EQ(f.calls_to(kSetFov).at(0).farg(1), 31.0);
}

TEST_F(TyDisplayFramingEdges, TheFloorReplacesANarrowFitAndPicksTheZoomSteps) {
  struct Case {
    f32 start, floor_set;
    f32 fov, greatest, step;
  };
  for (const Case& k : {Case{20.f, 15.f, 20.f, 25.f, -0.3125f}, Case{8.f, 15.f, 15.f, 18.75f, -0.703125f},
                        Case{8.f, 9.f, 9.f, 11.25f, -2.34375f}}) {
    set_f32(0x804DDFD4, k.start);
    set_f32(0x804DDFDC, k.floor_set);
    rerun();
    EXPECT_EQ(f.calls_to(kTanf).size(), 1u) << k.start;
    EXPECT_EQ(single(kState + 0x44), k.fov) << k.start << ' ' << k.floor_set;
    EXPECT_EQ(f.calls_to(kSetFov).at(0).farg(1), f64(k.fov)) << k.start << ' ' << k.floor_set;
    EXPECT_EQ(single(kState + 0x4C), 30.f) << k.start;  // 40 x 0.5 + 10
    EXPECT_EQ(single(kState + 0x50), k.greatest) << k.start << ' ' << k.floor_set;
    EXPECT_EQ(single(kState + 0x48), k.step) << k.start << ' ' << k.floor_set;
  }
  // The least field of view counts signed trophies.
  f.set_u32(kState + 0x08, u32(-4));
  rerun();
  EXPECT_EQ(single(kState + 0x4C), 8.f);
}

TEST_F(TyDisplayFramingEdges, TheScaleFitStartsFromNOver30RoundedTowardZero) {
  struct Case {
    i32 n;
    f32 lx, hx, lz, hz;  // give the extent e the fit covers
    f32 scale;
  };
  for (const Case& k : {// e = 10: from 0 one step up.
                        Case{29, 0.f, 6.f, 0.f, 0.f, 1.f},
                        // e = 15 steps 1 up to 2 and 2 down to 1.
                        Case{30, 0.f, 11.f, 0.f, 0.f, 2.f}, Case{59, 0.f, 11.f, 0.f, 0.f, 2.f},
                        Case{60, 0.f, 11.f, 0.f, 0.f, 1.f},
                        // e = -15 (the z extent, signed): -1 steps down to -2.
                        Case{-31, 0.f, -20.f, 19.f, 0.f, -2.f},
                        // e = 20 equals 10 x 2: the downward loop stops at once.
                        Case{60, 0.f, 16.f, 0.f, 0.f, 2.f}}) {
    f.set_u32(kState + 0x08, u32(k.n));
    layout(k.lx, k.hx, k.lz, k.hz);
    rerun();
    EXPECT_EQ(single(kScaledJoint + 0x2C), k.scale) << k.n << ' ' << k.hx;
    EXPECT_EQ(single(kScaledJoint + 0x34), k.scale) << k.n << ' ' << k.hx;
    EXPECT_EQ(i32(word(frame() + 0x4C)), i32(k.scale)) << k.n;
  }
}

TEST_F(TyDisplayFramingEdges, AScaleOutsideTheRangeIsReportedAndStops) {
  struct Case {
    f32 most, least;
  };
  for (const Case& k : {Case{2.f, -100.f}, Case{100.f, 4.f}}) {
    set_f32(0x804DDF88, k.most);
    set_f32(0x804DDF8C, k.least);
    set_f32(kScaledJoint + 0x2C, 77.f);
    f.clear_calls();
    try {
      run(kFrameCamera);
      FAIL() << "no stop";
    } catch (const AssertStop& s) {
      EXPECT_EQ(s.line, 652u);
    }
    const auto report = f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), 0x803FF074u);
    EXPECT_FALSE(report[0].float_args());
    const auto stop = f.calls_to(kAssert).at(0);
    EXPECT_EQ(stop.arg(3), 0x803FF068u);
    EXPECT_EQ(stop.arg(5), 0x804D5AA8u);
    EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kAssert), (std::vector<u32>{52}));
    EXPECT_EQ(single(kScaledJoint + 0x2C), 77.f);
  }
}

TEST_F(TyDisplayFramingEdges, MissingJointsStopAtTheirLinesAndMarkingFollowsTheFlags) {
  // No display model joint.
  f.set_u32(kModelGObj + 0x28, 0);
  try {
    run(kFrameCamera);
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.line, 916u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D5AACu);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5AB4u);
  EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kAssert), (std::vector<u32>{48}));
  f.set_u32(kModelGObj + 0x28, kModelJoint);

  // No scaled joint; then one that goes away after its x scale.
  f.set_u32(kScene + 0x0C, 0);
  try {
    rerun();
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.line, 776u);
  }
  EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kAssert), (std::vector<u32>{56}));
  f.set_u32(kScene + 0x0C, kScaledJoint);
  f.stub(kMarkDirty, [](rt::Cpu& c) {
    if (c.regs.gpr[3] == kScaledJoint) rt::write32(c, kScene + 0x0C, 0);
  });
  try {
    rerun();
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.line, 806u);
  }
  EXPECT_EQ(testing::return_offsets(f, kFrameCamera, kAssert), (std::vector<u32>{60}));
  EXPECT_EQ(single(kScaledJoint + 0x2C), 3.f);
  f.stub(kMarkDirty);
  f.set_u32(kScene + 0x0C, kScaledJoint);

  struct Case {
    u32 model_flags, scaled_flags;
    std::vector<u32> marked;
  };
  for (const Case& k : {Case{0x02000000, 0x40, {}}, Case{0x00800040, 0x02800000, {kModelJoint}},
                        Case{0x40, 0x00800000, {kScaledJoint, kScaledJoint}}}) {
    f.set_u32(kModelJoint + 0x14, k.model_flags);
    f.set_u32(kScaledJoint + 0x14, k.scaled_flags);
    rerun();
    std::vector<u32> marked;
    for (const auto& c : f.calls_to(kMarkDirty)) marked.push_back(c.arg(3));
    EXPECT_EQ(marked, k.marked) << std::hex << k.model_flags << ' ' << k.scaled_flags;
  }
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::framing
