// The view bounds correction: corner rays that miss the play plane take no
// part, landing points inside the bounds change nothing, and an overshoot
// moves the target eye and the target interest together; the selector picks
// the camera bounds or the blast zones.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Runs the correction on a view reduced to one simple ray, so that every landing point can be
// worked out by hand. The Correction fixture sets up bounds, constants, stubs and the main
// transform; a test then passes the transform in r3 and the selector in r4. Results are judged by
// the two target vectors and by how often each bound getter was called, since those counts show
// which bounds were used and which corners were measured.
constexpr u32 kCorrect = 0x8002A768;
constexpr u32 kRotate = 0x8000DB00;
constexpr u32 kBlastLeft = 0x80224B50, kBlastRight = 0x80224B38, kBlastTop = 0x80224B68, kBlastBottom = 0x80224B80;
constexpr u32 kForward = 0x803B73B8, kCorrectionStart = 0x803B73C4;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

struct Correction {
  PortFixture f;
  Correction(f32 forward_z, f32 left) {
    register_camera(f);
    vector_helpers(f);
    // The rotations are stubbed and both angles are 0, so all four corner rays keep the forward
    // direction. From the eye at z 100, a forward z of -1 lands on the plane at the origin, while
    // +1 points away from it.
    f.stub(kRotate);
    returns_f1(f, kAtan2f, 0.0f);
    stage_bounds(f, left, 50.0f, 40.0f, -40.0f);
    // The blast zones get the same numbers as the camera bounds, so the two sets can only be told
    // apart by which getters are called.
    returns_f1(f, kBlastLeft, left);
    returns_f1(f, kBlastRight, 50.0f);
    returns_f1(f, kBlastTop, 40.0f);
    returns_f1(f, kBlastBottom, -40.0f);
    std::vector<u32> calls = {kVectorDiff, kVectorNormalize, kAtan2f, kAtan2f};
    for (u32 i = 0; i < 4; ++i) calls.insert(calls.end(), {kRotate, kRotate, kVectorNormalize, kRotate, kRotate, kVectorAdd});
    for (const u32 side : {0u, 1u}) {
      const u32 l = side ? kLeft : kBlastLeft, r = side ? kRight : kBlastRight;
      const u32 t = side ? kTop : kBlastTop, b = side ? kBottom : kBlastBottom;
      // Corners run top left, top right, bottom left, bottom right. Each bound is listed twice per
      // corner, first for the test and then for measuring an overshoot.
      calls.insert(calls.end(), {l, l, t, t, r, r, t, t, l, l, b, b, r, r, b, b});
    }
    calls.insert(calls.end(), {kVectorAdd, kVectorAdd});
    plant_calls(f, kCorrect, calls);
    put_vec(f, kForward, 0.0f, 0.0f, forward_z);
    put_vec(f, kCorrectionStart, 0.0f, 0.0f, 0.0f);
    f.set_f32(0x804D7E60, 0.5f);   // K_angle
    f.set_f32(0x804D7E30, 0.5f);   // K_half
    f.set_f32(0x803BCB98, 1.0f);   // K_aspect
    f.set_f32(0x804D7E6C, 0.0f);   // K_plane
    f.set_f32(0x804D7E14, 0.0f);   // K_start
    f.set_f32(0x804D7E04, 0.5f);   // K_apply
    put_vec(f, kMain + 0x0C, 0.0f, 0.0f, 0.0f);
    put_vec(f, kMain + 0x24, 0.0f, 0.0f, 100.0f);
    f.set_f32(kMain + 0x34, 30.0f);
  }
  u32 getter_calls(std::initializer_list<u32> getters) {
    u32 n = 0;
    for (u32 g : getters) n += u32(f.calls_to(g).size());
    return n;
  }
};

TEST(Sub37bViewCorrection, RaysMissingThePlaneAreLeftOut) {
  Correction c(1.0f, -50.0f);
  c.f.cpu().regs.gpr[3] = kMain;
  c.f.cpu().regs.gpr[4] = 0;
  c.f.call(kCorrect);
  EXPECT_EQ(c.getter_calls({kLeft, kRight, kTop, kBottom, kBlastLeft, kBlastRight, kBlastTop, kBlastBottom}), 0u);
  EXPECT_TRUE(c.f.calls_to(kVectorAdd).empty());
  EXPECT_EQ(vec(c.f, kMain + 0x24), (std::array<f32, 3>{0, 0, 100}));
}

TEST(Sub37bViewCorrection, LandingInsideChangesNothing) {
  for (u32 selector : {0u, 1u}) {
    SCOPED_TRACE(selector);
    Correction c(-1.0f, -50.0f);
    c.f.cpu().regs.gpr[3] = kMain;
    c.f.cpu().regs.gpr[4] = selector;
    c.f.call(kCorrect);
    const u32 camera = c.getter_calls({kLeft, kRight, kTop, kBottom});
    const u32 blast = c.getter_calls({kBlastLeft, kBlastRight, kBlastTop, kBlastBottom});
    // Four corners with two tests each make 8 calls; nothing is measured when all tests pass.
    EXPECT_EQ(camera, selector ? 0u : 8u);
    EXPECT_EQ(blast, selector ? 8u : 0u);
    EXPECT_EQ(vec(c.f, kMain + 0x24), (std::array<f32, 3>{0, 0, 100}));
    EXPECT_EQ(vec(c.f, kMain + 0x0C), (std::array<f32, 3>{0, 0, 0}));
    EXPECT_EQ(c.f.calls_to(kVectorAdd).size(), 4u) << "only the four landing points";
  }
}

// With the left bound at 10, the landing point at x 0 is 10 short for both left corners. The
// targets move by 5, half the overshoot, and the two corners do not add up. Moving eye and
// interest by the same amount keeps the view direction.
TEST(Sub37bViewCorrection, ALeftOvershootMovesBothTargets) {
  Correction c(-1.0f, 10.0f);
  c.f.cpu().regs.gpr[3] = kMain;
  c.f.cpu().regs.gpr[4] = 0;
  c.f.call(kCorrect);
  EXPECT_EQ(c.f.calls_to(kLeft).size(), 4u) << "tested and measured for corners A and C";
  EXPECT_EQ(vec(c.f, kMain + 0x24), (std::array<f32, 3>{5, 0, 100}));
  EXPECT_EQ(vec(c.f, kMain + 0x0C), (std::array<f32, 3>{5, 0, 0}));
  EXPECT_EQ(single(c.f, kMain + 0x34), 30.0f);
  const auto adds = c.f.calls_to(kVectorAdd);
  ASSERT_EQ(adds.size(), 6u);
  EXPECT_EQ(adds[4].arg(3), kMain + 0x24) << "the eye first";
  EXPECT_EQ(adds[5].arg(3), kMain + 0x0C);
  // The correction vector lies at offset 16 of the routine's 160-byte frame.
  EXPECT_EQ(adds[4].arg(4), testing::kStackTop - 160 + 16);
}

}  // namespace
}  // namespace korv::game::sub37b
