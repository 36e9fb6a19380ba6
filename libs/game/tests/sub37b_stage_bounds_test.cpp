// The stage camera bounds as the camera uses them: on which sides a point
// lies outside the bounds widened by a margin (with the stage level as the
// floor), and the bounds scaled about their centre by two tuning values.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kPoint = 0x80600000;
constexpr u32 kOut = 0x80600100;
constexpr u32 kScaledBounds = 0x8002F908;
constexpr u32 kScaledBoundsTwin = 0x8002FBA0;

// bits uses 1 for above, 2 for below, 4 for left and 8 for right, so 9 is right and above.
// bottom_calls is how often the bottom bound is fetched: a second time only when it, and not the
// stage level plus one, serves as the floor.
struct SideCase {
  const char* what;
  f32 level;
  f32 x, y;
  i32 margin;
  u32 bits;
  u32 bottom_calls;
};

// Margin 10 widens the bounds to -110, 110, 90 and -30, and only a point strictly beyond an edge
// sets a bit. With level 5 the floor is 6, above the bottom bound of -20; margin 1 lowers it to 5,
// so 5.5 is inside and -5 is below.
TEST(Sub37bSideBits, SidesOutsideTheWidenedBounds) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const SideCase cases[] = {
      {"inside", -30.0f, 0.0f, 30.0f, 10, 0, 2},
      {"left", -30.0f, -115.0f, 30.0f, 10, 4, 2},
      {"right and above", -30.0f, 115.0f, 95.0f, 10, 9, 2},
      {"below the bottom bound", -30.0f, 0.0f, -35.0f, 10, 2, 2},
      {"on the widened edges: inside", -30.0f, -110.0f, 90.0f, 10, 0, 2},
      {"a negative margin narrows", -30.0f, 95.0f, 0.0f, -10, 8, 2},
      {"the level plus one is the floor", 5.0f, 0.0f, -5.0f, 1, 2, 1},
      {"just above that floor", 5.0f, 0.0f, 5.5f, 1, 0, 1},
      {"a NaN point sets no bit", -30.0f, nan, nan, 10, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    stage_bounds(f, -100.0f, 100.0f, 80.0f, -20.0f);
    const f32 level = c.level;
    f.stub(kStageLevel, [level](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(level));
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(-777.0f));
    });
    put_vec(f, kPoint, c.x, c.y, 1234.0f);
    f.cpu().regs.gpr[3] = kPoint;
    f.cpu().regs.gpr[4] = u32(c.margin);
    f.call(kSideBits);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.bits);
    EXPECT_EQ(f.calls_to(kBottom).size(), c.bottom_calls);
    const auto order = call_order(f);
    // Five calls are common to all cases; the second kBottom call, where there is one, comes after
    // them.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 5),
              (std::vector<u32>{kStageLevel, kLeft, kRight, kTop, kBottom}));
    const auto level_call = f.calls_to(kStageLevel).at(0);
    EXPECT_EQ(level_call.arg(3), level_call.sp + 0x14) << "the level slot of the 80-byte frame";
    EXPECT_EQ(level_call.arg(4), level_call.sp + 0x10);
    EXPECT_EQ(level_call.sp, testing::kStackTop - 80);
  }
}

TEST(Sub37bSideBits, TheLiftedLevelIsStoredBackInTheFrame) {
  PortFixture f;
  register_camera(f);
  stage_bounds(f, -100.0f, 100.0f, 80.0f, -20.0f);
  f.stub(kStageLevel, [](rt::Cpu& cpu) {
    // From 2^24 on a single can no longer hold every integer, so the lifted level ends up equal to
    // the level supplied here.
    rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(16777216.0f));
    rt::write32(cpu, cpu.regs.gpr[4], 0);
  });
  put_vec(f, kPoint, 0.0f, 0.0f, 0.0f);
  f.cpu().regs.gpr[3] = kPoint;
  f.cpu().regs.gpr[4] = 0;
  const auto log = f.call(kSideBits);
  // 2^24 + 1 in double rounds to 2^24 in single.
  bool stored = false;
  for (const auto& t : testing::store_texts(log))
    if (t == fmt::format("{:08X}: 4B800000", testing::kStackTop - 80 + 0x14)) stored = true;
  EXPECT_TRUE(stored);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u) << "the point lies below the floor";
}

TEST(Sub37bScaledBounds, ScalesAboutTheCentreAtBothAddresses) {
  for (u32 at : {kScaledBounds, kScaledBoundsTwin}) {
    SCOPED_TRACE(at);
    PortFixture f;
    register_camera(f);
    const f32 l = -170.3f, r = 190.7f, t = 143.1f, b = -31.9f, k = 1.37f, k2 = 0.61f;
    stage_bounds(f, l, r, t, b);
    f.set_f32(kTuning + 0xAC, k);
    f.set_f32(kTuning + 0xB0, k2);
    f.set_u32(kOut + 0x10, 0x12345678);
    f.cpu().regs.gpr[3] = kOut;
    f.call(at);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    // The expected values are built from separate single-precision steps, because each step rounds
    // and a different grouping could change the last bit.
    const f64 cx = ppc::fmuls(0.5, ppc::fadds(r, l));
    const f64 hx = ppc::fmuls(k, ppc::fmuls(0.5, ppc::fsubs(r, l)));
    const f64 cy = ppc::fmuls(0.5, ppc::fadds(t, b));
    const f64 hy = ppc::fmuls(k2, ppc::fmuls(0.5, ppc::fsubs(t, b)));
    EXPECT_EQ(single(f, kOut + 0x0C), f32(ppc::fadds(cx, hx)));
    EXPECT_EQ(single(f, kOut + 0x08), f32(ppc::fsubs(cx, hx)));
    EXPECT_EQ(single(f, kOut + 0x00), f32(ppc::fadds(cy, hy)));
    EXPECT_EQ(single(f, kOut + 0x04), f32(ppc::fsubs(cy, hy)));
    EXPECT_EQ(word(f, kOut + 0x10), 0x12345678u);
    // Each bound is fetched twice, once for the centre and once for the half size.
    EXPECT_EQ(call_order(f), (std::vector<u32>{kLeft, kRight, kLeft, kRight, kBottom, kTop, kBottom, kTop}));
  }
}

// The centres and half sizes, 0 and 100 across, 30 and 50 in height, are exact here, so the bounds
// must come back unchanged. The output order is top, bottom, left, right.
TEST(Sub37bScaledBounds, UnitScalesGiveTheBoundsThemselves) {
  PortFixture f;
  register_camera(f);
  stage_bounds(f, -100.0f, 100.0f, 80.0f, -20.0f);
  f.set_f32(kTuning + 0xAC, 1.0f);
  f.set_f32(kTuning + 0xB0, 1.0f);
  f.cpu().regs.gpr[3] = kOut;
  f.call(kScaledBounds);
  EXPECT_EQ(single(f, kOut + 0x00), 80.0f);
  EXPECT_EQ(single(f, kOut + 0x04), -20.0f);
  EXPECT_EQ(single(f, kOut + 0x08), -100.0f);
  EXPECT_EQ(single(f, kOut + 0x0C), 100.0f);
}

}  // namespace
}  // namespace korv::game::sub37b
