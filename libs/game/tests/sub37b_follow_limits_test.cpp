// The follow cameras' limits: the record refreshes itself through its own
// function, the focus and the interest point are clamped to its box (the
// interest offset rewritten from the clamped point), and an eye offset whose
// pitch or yaw lies beyond the angle limits is turned back by the excess.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kApplyLimits = 0x8002C5B4;
constexpr u32 kVectorSub = 0x8000D4C4;
constexpr u32 kRotateAbout = 0x8000D8F4;
constexpr u32 kRefresh = 0x80690000;
constexpr u32 kLimits = kCam + 0x2D0;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

struct Limits {
  PortFixture f;
  std::vector<f32> angles;
  Limits(u32 refresh, std::vector<f32> atan_answers) {
    register_camera(f);
    vector_helpers(f);
    f.stub(kVectorSub, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 12; i += 4)
        f32_to(cpu, cpu.regs.gpr[3] + i, f32_at(cpu, cpu.regs.gpr[3] + i) - f32_at(cpu, cpu.regs.gpr[4] + i));
    });
    f.stub(kCross);
    f.stub(kRotateAbout);
    // The refresh narrows the fourth limit from 200 to 90, so a clamp to 90 proves that the record
    // was read after its own function ran.
    f.stub(kRefresh, [](rt::Cpu& cpu) { f32_to(cpu, cpu.regs.gpr[3] + 0x0C, 90.0f); });
    // The size of angles counts the arctangents so far and picks the next answer: the pitch first,
    // then the yaw. A third call throws from at().
    f.stub(kAtan2f, [this, atan_answers](rt::Cpu& cpu) {
      cpu.regs.fpr[1].ps0 = atan_answers.at(angles.size());
      angles.push_back(f32(cpu.regs.fpr[1].ps0));
    });
    // Two rotate calls follow each arctangent, one for each direction of excess, and a case
    // reaches at most one of each pair.
    const std::vector<u32> calls = {kVectorAdd, kVectorSub, kCross, kVectorNormalize, kCross, kVectorNormalize,
                                    kAtan2f, kRotateAbout, kRotateAbout, kAtan2f, kRotateAbout, kRotateAbout};
    plant_calls(f, kApplyLimits, calls);
    f.set_f32(0x804D7E14, 0.0f);
    f.set_f64(0x804D7E78, 0.5);
    f.set_f64(0x804D7E80, 3.0);
    const f32 box[] = {100.0f, -100.0f, -200.0f, 200.0f, 300.0f, -300.0f, 0.5f, 0.25f, 0.75f, 0.125f, 1.0f, 2.0f};
    for (u32 i = 0; i < 12; ++i) f.set_f32(kLimits + 4 * i, box[i]);
    f.set_u32(kLimits + 0x30, refresh);
    // The focus breaks two limits, x 250 over 200 and z -400 under -300, while y 50 is inside.
    put_vec(f, cam(0x308), 250.0f, 50.0f, -400.0f);
    put_vec(f, cam(0x314), -80.0f, 70.0f, 10.0f);
    put_vec(f, cam(0x320), 0.0f, 30.0f, 40.0f);
    put_vec(f, cam(0x334), 0.0f, 1.0f, 0.0f);
    f.cpu().regs.gpr[3] = kLimits;
  }
};

TEST(Sub37bFollowLimits, ClampsTheFocusAndTheInterestPoint) {
  for (u32 refresh : {0u, kRefresh}) {
    SCOPED_TRACE(refresh);
    Limits l(refresh, {0.1f, -0.05f});
    l.f.call(kApplyLimits);
    // The expected right edge is the only value that differs between the two runs: 90 once
    // refreshed, 200 when the function word is 0 and no call is made.
    const f32 right = refresh ? 90.0f : 200.0f;
    EXPECT_EQ(l.f.calls_to(kRefresh).size(), refresh ? 1u : 0u);
    if (refresh) {
      EXPECT_EQ(l.f.calls_to(kRefresh)[0].arg(3), kLimits);
    }
    EXPECT_EQ(vec(l.f, cam(0x308)), (std::array<f32, 3>{right, 50.0f, -300.0f}));
    // The interest point (right - 80, 120, -290) clamped: y to the top.
    EXPECT_EQ(vec(l.f, cam(0x314)), (std::array<f32, 3>{(right - 80.0f) - right, 100.0f - 50.0f, -290.0f - -300.0f}));
    // The pitch 0.1 is below 0.25 and the yaw -0.05 is above -0.125, so neither rotate pair is
    // entered.
    EXPECT_TRUE(l.f.calls_to(kRotateAbout).empty()) << "both angles within their limits";
  }
}

TEST(Sub37bFollowLimits, TurnsBackAnAngleBeyondItsLimit) {
  // The turn is the limit minus the angle, rounded as guest singles: a pitch of 0.4 against 0.25
  // gives about -0.15, and -0.6 against -0.5 gives about 0.1.
  const struct {
    const char* what;
    f32 pitch, yaw;
    std::vector<f32> turns;
    std::vector<u32> axes;
  } cases[] = {
      {"pitch above its upper limit", 0.4f, 0.0f, {f32(ppc::fsubs(0.25f, 0.4f))}, {0x28}},
      {"pitch below minus its lower limit", -0.6f, 0.0f, {f32(ppc::fsubs(-0.5f, -0.6f))}, {0x28}},
      {"yaw above its upper limit", 0.0f, 0.9f, {f32(ppc::fsubs(0.75f, 0.9f))}, {0x1C}},
      {"yaw below minus its lower limit", 0.0f, -0.2f, {f32(ppc::fsubs(-0.125f, -0.2f))}, {0x1C}},
      {"both", 0.4f, 0.9f, {f32(ppc::fsubs(0.25f, 0.4f)), f32(ppc::fsubs(0.75f, 0.9f))}, {0x28, 0x1C}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Limits l(0, {c.pitch, c.yaw});
    l.f.call(kApplyLimits);
    const auto turns = l.f.calls_to(kRotateAbout);
    ASSERT_EQ(turns.size(), c.turns.size());
    // The axes are locals in the routine's 104-byte stack frame, the pitch axis at 0x28 and the
    // yaw axis at 0x1C, so the test depends on that frame layout.
    const u32 sp = testing::kStackTop - 104;
    for (std::size_t i = 0; i < turns.size(); ++i) {
      EXPECT_EQ(turns[i].arg(3), cam(0x320));
      EXPECT_EQ(turns[i].arg(4), sp + c.axes[i]);
      EXPECT_EQ(f32(turns[i].farg(1)), c.turns[i]);
    }
    const auto atans = l.f.calls_to(kAtan2f);
    ASSERT_EQ(atans.size(), 2u);
    EXPECT_EQ(f32(atans[0].farg(1)), 30.0f) << "the pitch from y";
    EXPECT_EQ(f32(atans[1].farg(1)), 0.0f) << "the yaw from x";
    EXPECT_EQ(f32(atans[1].farg(2)), 40.0f);
  }
}

}  // namespace
}  // namespace korv::game::sub37b
