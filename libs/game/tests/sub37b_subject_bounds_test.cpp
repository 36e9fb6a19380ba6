// Gathering the subject bounds: the fallback square around the stage's
// camera point when nothing is framed, the extents of a framed subject
// scaled by the spread factor and the stage's track ratio, and the depth
// ramp of the bottom margin.
#include <gtest/gtest.h>

#include <vector>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kGather = 0x8002958C;
constexpr u32 kBounds = 0x80600000;
constexpr u32 kTransformAt = 0x80600100;  // its +0x20 is the eye's z
constexpr u32 kTail = 0x804D6468;
constexpr u32 kBox = 0x80672000;
// kDiv equals kFar - kNear, so the ramp rises from 0 at depth 100 to 1 at depth 900 without a
// jump, and the margin goes from 3 to 23.
constexpr f32 kHalf = 25.0f, kNear = 100.0f, kFar = 900.0f, kDiv = 800.0f, kMargin0 = 3.0f, kMarginGrowth = 20.0f;

// Starts with no subject and no point outside the bounds; framed is the answer of the framing
// test, and one_box adds the subject.
struct Gather {
  PortFixture f;
  Gather(u32 framed, f32 eye_z) {
    register_camera(f);
    returns_r3(f, kCounts, framed);
    returns_r3(f, kSideBits, 0);
    f.stub(kStageLevel);
    stage_bounds(f, -500.0f, 500.0f, 400.0f, -400.0f);
    returns_f1(f, kTrackRatio, 1.25f);
    f.stub(kStagePoint, [](rt::Cpu& cpu) {
      f32_to(cpu, cpu.regs.gpr[3], 7.5f);
      f32_to(cpu, cpu.regs.gpr[3] + 4, -3.25f);
      f32_to(cpu, cpu.regs.gpr[3] + 8, 0.0f);
    });
    std::vector<u32> calls = {kCounts, kTrackRatio, kCounts};
    // Five rounds: one for the subject's position and one for each of its four extent points.
    for (u32 i = 0; i < 5; ++i) calls.insert(calls.end(), {kSideBits, kStageLevel, kLeft, kRight, kTop, kBottom, kBottom});
    calls.push_back(kStagePoint);
    plant_calls(f, kGather, calls);
    f.set_f32(0x804D7E00, -1e9f);
    f.set_f32(0x804D7E04, 1.0f);
    f.set_f32(0x804D7E14, 0.0f);
    f.set_f64(0x804D7E18, 1.0);
    f.set_f32(0x804D7E38, 1e9f);
    f.set_f32(0x804D7E3C, kHalf);
    f.set_f32(0x804D7E40, kNear);
    f.set_f32(0x804D7E44, kFar);
    f.set_f32(0x804D7E48, kDiv);
    f.set_f32(0x804D7E4C, kMargin0);
    f.set_f32(0x804D7E50, kMarginGrowth);
    // One framed subject takes the factor at index 1, which is 1.5; the 9 at index 0 would stand
    // out in the result.
    const f32 spread[] = {9.0f, 1.5f, 1.25f, 1.125f, 1.0625f};
    for (u32 i = 0; i < 5; ++i) f.set_f32(0x803BCB9C + 4 * i, spread[i]);
    f.set_f32(kTransformAt + 0x20, eye_z);
    f.set_u32(kTail, 0);
    f.cpu().regs.gpr[3] = kBounds;
    f.cpu().regs.gpr[4] = kTransformAt;
  }
  void one_box() {
    f.set_u32(kTail, kBox);
    f.set_u32(kBox + 0x04, 0);
    // The extents below are relative to this position.
    put_vec(f, kBox + 0x10, 10.0f, 20.0f, 0.0f);
    const f32 extents[] = {-6.0f, 8.0f, 30.0f, -2.0f};  // left, right, top, bottom
    for (u32 i = 0; i < 4; ++i) f.set_f32(kBox + 0x2C + 4 * i, extents[i]);
  }
  f32 at(u32 o) { return single(f, kBounds + o); }
};

// Rebuilds the bottom margin from the eye's depth, whose sign is dropped. Depth 420 gives (420 -
// 100) / 800 = 0.4, so the margin is 20 * 0.4 + 3 = 11.
f32 margin_for(f32 z) {
  if (z < 0.0f) z = -z;
  f32 t;
  if (z < kNear) t = 0.0f;
  else if (z > kFar) t = 1.0f;
  else t = f32(ppc::fdivs(ppc::fsubs(z, kNear), kDiv));
  return f32(ppc::fmadds(kMarginGrowth, t, kMargin0));
}

// The depths reach each branch of the ramp: 50 lies before it, 1000 past it, 420 and -500 on it.
// At 50 the square runs from -17.5 to 32.5 across, its top is 21.75 and its bottom is -28.25 - 3 =
// -31.25.
TEST(Sub37bSubjectBounds, NothingFramedGivesTheSquareAroundTheStagePoint) {
  for (f32 z : {50.0f, -500.0f, 1000.0f, 420.0f}) {
    SCOPED_TRACE(z);
    Gather g(0, z);
    g.f.call(kGather);
    EXPECT_EQ(g.at(0x00), 7.5f - kHalf);
    EXPECT_EQ(g.at(0x08), kHalf + 7.5f);
    EXPECT_EQ(g.at(0x0C), kHalf - 3.25f);
    EXPECT_EQ(g.at(0x04), f32(ppc::fsubs(-3.25f - kHalf, margin_for(z))));
    EXPECT_EQ(word(g.f, kBounds + 0x10), 0u);
    EXPECT_EQ(g.at(0x14), z < 0.0f ? -z : z) << "the depth, negated when below the sign limit";
    EXPECT_TRUE(g.f.calls_to(kLeft).empty());
    EXPECT_TRUE(g.f.calls_to(kTrackRatio).empty());
    EXPECT_EQ(g.f.calls_to(kStagePoint).at(0).arg(3), testing::kStackTop - 0xB0 + 0x38);
  }
}

// The scale is 1.5 * 1.25 = 1.875, so the left edge is 10 - 6 * 1.875 = -1.25 and the right one
// 25. Only the bottom also gets the margin: 20 - 3.75 - 3 = 13.25.
TEST(Sub37bSubjectBounds, AFramedSubjectsExtentsScaled) {
  Gather g(1, 50.0f);
  g.one_box();
  g.f.call(kGather);
  const f32 scale = f32(ppc::fmuls(1.5f, 1.25f));
  const f32 l = f32(ppc::fmadds(-6.0f, scale, 10.0f)), r = f32(ppc::fmadds(8.0f, scale, 10.0f));
  const f32 b = f32(ppc::fmadds(-2.0f, scale, 20.0f)), t = f32(ppc::fmadds(30.0f, scale, 20.0f));
  EXPECT_EQ(g.at(0x00), l);
  EXPECT_EQ(g.at(0x08), r);
  EXPECT_EQ(g.at(0x0C), t);
  EXPECT_EQ(g.at(0x04), f32(ppc::fsubs(b, margin_for(50.0f))));
  EXPECT_EQ(word(g.f, kBounds + 0x10), 1u);
  EXPECT_EQ(g.f.calls_to(kCounts).size(), 2u) << "the framing test in both passes";
  EXPECT_EQ(g.f.calls_to(kSideBits).size(), 5u) << "the position and four extent points";
  EXPECT_TRUE(g.f.calls_to(kStagePoint).empty());
}

// Both pulls are applied to a point in turn, so x becomes -500 and then 500, and the left edge
// ends equal to the right one.
TEST(Sub37bSubjectBounds, APointOutsideIsPulledOntoTheBounds) {
  Gather g(1, 50.0f);
  g.one_box();
  // Every point is beyond the left and the right bound: the right one wins.
  returns_r3(g.f, kSideBits, 4 | 8);
  g.f.call(kGather);
  EXPECT_EQ(g.at(0x00), 500.0f);
  EXPECT_EQ(g.at(0x08), 500.0f);
  EXPECT_EQ(g.f.calls_to(kStageLevel).size(), 5u);
}

}  // namespace
}  // namespace korv::game::sub37b
