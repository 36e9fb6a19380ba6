// The staff roll's per-frame proc where one rounding tells the operations
// apart, in both floating-point modes: the needle's double subtrahend, the
// view scale's double factor, the fused meter boost and panel line step, the
// order of line 1's sums for entries 172 and 175.
#include "gm_staffroll_roll_fixture.h"

namespace korv::game::gm_staffroll_frame_rounding {
namespace {

using gm_staffroll::RollFixture;
namespace s = gm_staffroll;

constexpr f64 p2(int e) { return e >= 0 ? f64(u64(1) << e) : 1.0 / f64(u64(1) << -e); }

struct Rounding : RollFixture {
  Rounding() {
    pad(0, 0);
    answers[s::kGenerator] = {0x80CB0000};
    answers[s::kAppSrt] = {0x80CA0000};
  }
};

struct StaffRollFrameRounding : ::testing::TestWithParam<u8>, Rounding {
  StaffRollFrameRounding() { ppc::set_fp_mode(GetParam()); }
  ~StaffRollFrameRounding() override { ppc::set_fp_mode(0); }
  u32 bits(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST_P(StaffRollFrameRounding, TheNeedleSubtractsTheDoubleOffsetThenRoundsOnce) {
  // -(1 + 2^-24 + 2^-40) rounds away to -(1 + 2^-23); with the offset taken
  // as a single first it would tie to -1.
  f.set_f64(s::kNeedleOffset, p2(-24) + p2(-40));
  f.set_f32(s::kMeterTarget, 1.0f);
  f.set_f32(s::kMeter, 1.0f);
  f.set_f32(s::kDecay, 0.0f);
  f.set_f32(s::kRise, 0.0f);
  f.set_u32(joint(24) + 0x14, 0);
  frame();
  EXPECT_EQ(bits(joint(24) + 0x24), std::bit_cast<u32>(-(1.0f + f32(p2(-23)))));
}

TEST_P(StaffRollFrameRounding, TheViewScaleMultipliesByTheDoubleFactorThenRounds) {
  // Stick x 5 puts the cursor at 1, doubled by the cursor scale; the tangent
  // 1 times 1 + 2^-24 + 2^-40 rounds to 1 + 2^-23.
  f.set_f64(s::kViewScale, 1.0 + p2(-24) + p2(-40));
  answer_float(s::kTanf, 1.0);
  pad(5, 0);
  frame();
  EXPECT_EQ(f32_at(s::kCursorX), 2.0f + f32(p2(-22)));
  // The cursor joint kept the unscaled value.
  EXPECT_EQ(f32_at(joint(7) + 0x38), 1.0f);
  // The tangent took round1(0.5 * fov).
  EXPECT_EQ(f.calls_to(s::kTanf).at(0).farg(1), 15.0);
}

TEST_P(StaffRollFrameRounding, TheMeterBoostAndThePanelStepAreFused) {
  list(0, 9, 0.0f, 0.0f, -10.0f);
  f.set_u32(s::kCounter, 100);
  f.set_u8(credit(9), 1);
  f.set_f32(s::kColumns + 4, 0.0f);
  // Boost: (1 + 2^-12)^2 - 1 = 2^-11 + 2^-24 fused; 2^-11 if rounded first.
  const f32 a = 1.0f + f32(p2(-12));
  f.set_f32(s::kBoostFactor, a);
  f.set_f32(s::kMeterTarget, a);
  f.set_f32(s::kBoost, -1.0f);
  f.set_f32(s::kDecay, 0.0f);
  // Line i: step * i + y, with step 1 + 2^-23 and y -2: line 3 at
  // 1 + 3 * 2^-23 fused, 1 + 2^-21 if rounded first.
  f.set_f32(s::kInfoStep, 1.0f + f32(p2(-23)));
  f.set_f32(s::kInfoY, -2.0f);
  pad(0, 0, 0x0100);
  frame();
  EXPECT_EQ(f32_at(s::kMeterTarget), f32(p2(-11) + p2(-24)));
  const auto made = f.calls_to(s::kNewText);
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(made[3].farg(2), 1.0 + 3 * p2(-23));
  EXPECT_EQ(made[2].farg(2), f64(f32(2.0 * (1.0 + p2(-23)) - 2.0)));
}

TEST_P(StaffRollFrameRounding, LineOneAddsTheColumnFirstThenEachShift) {
  struct Case {
    u32 entry;
    f32 shift172, shift175;
  };
  const f32 tiny = f32(p2(-24));
  const Case cases[] = {{172, tiny, 0.0f}, {175, 0.0f, tiny}, {9, tiny, tiny}};
  for (const Case& c : cases) {
    Rounding t;
    t.list(0, c.entry, 0.0f, 0.0f, -10.0f);
    t.f.set_u32(s::kCounter, 100);
    t.f.set_u8(t.credit(c.entry), 2);
    t.f.set_f32(s::kColumns + 8, tiny);
    t.f.set_f32(s::kLine1X, 1.0f);
    t.f.set_f32(s::kShift172, c.shift172);
    t.f.set_f32(s::kShift175, c.shift175);
    t.pad(0, 0, 0x0200);
    t.frame();
    const auto made = t.f.calls_to(s::kNewText);
    ASSERT_EQ(made.size(), 6u) << c.entry;
    // Each sum of 1 and 2^-24 ties to 1; adding the two tiny terms first
    // would give 1 + 2^-23.
    EXPECT_EQ(made[1].farg(1), 1.0) << c.entry;
    EXPECT_EQ(made[0].farg(1), f64(f32(10.0f + tiny))) << c.entry;
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollFrameRounding, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_frame_rounding
