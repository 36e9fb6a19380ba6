// The span unit on the port fixture: the swept test's main cases and the
// colour order of the pair drawing.
#include <gtest/gtest.h>

#include <array>

#include "game/testing/port_fixture.h"

namespace korv::game::lb_span_smoke_test {
namespace {

// Calls two guest functions with their operands in guest memory and registers, then reads the
// result from r3. The swept test runs from a table of spans, while the pair drawing is judged by
// its MMIO log.
constexpr u32 kSweptMeets = 0x80014638;
constexpr u32 kDrawPair = 0x80014770;
constexpr u32 kPair = 0x80300000;
constexpr u32 kTarget = 0x80300100;

struct SweptCase {
  const char* what;
  // Each triple holds a span's two ends and then its height, stored in that order.
  std::array<f32, 3> first, second, target;
  u32 expected;
};

TEST(SpanSmoke, SweptSpanMeetsTheTargetOnlyWhenItPassedDownThroughIt) {
  // In the third row the height reaches 0 halfway, where the span is 10 to 20 and misses 0 to 5,
  // though the first span alone would overlap it.
  const SweptCase cases[] = {
      {"crossing with overlap", {0, 10, 10}, {0, 10, -10}, {5, 15, 0}, 1},
      {"second above the target", {0, 10, 10}, {0, 10, 5}, {5, 15, 0}, 0},
      {"no overlap at the crossing", {0, 10, 10}, {20, 30, -10}, {0, 5, 0}, 0},
      {"nearly level uses the second span", {0, 10, 0.001f}, {40, 50, 0}, {45, 60, 0}, 1},
  };
  for (const SweptCase& c : cases) {
    testing::PortFixture fixture;
    fixture.register_unit("vantor/lb/lb_0146");
    for (u32 i = 0; i < 3; ++i) {
      fixture.set_f32(kPair + 4 * i, c.first[i]);
      fixture.set_f32(kPair + 12 + 4 * i, c.second[i]);
      fixture.set_f32(kTarget + 8 + 4 * i, c.target[i]);
    }
    fixture.cpu().regs.gpr[3] = kPair;
    fixture.cpu().regs.gpr[4] = kTarget;
    fixture.call(kSweptMeets);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], c.expected) << c.what;
  }
}

TEST(SpanSmoke, PairAtOneHeightDrawsTheFirstSpanTranslucentFirst) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lb_0146");
  for (const u32 f : {0x80340D40, 0x80340D80, 0x80340C3C, 0x8034051C, 0x80340DC0, 0x80340E38, 0x8033CB78,
                      0x80340518, 0x80340790, 0x803405F0, 0x8033FDC4, 0x8033E55C, 0x8033E5A8, 0x8033D350,
                      0x8033C3C8, 0x8033C414, 0x8033BF00, 0x8036A288, 0x80341494, 0x80341510, 0x8033D0DC})
    fixture.stub(f);
  // Only the last byte tells the colours apart, FF or 80, so the log checks search for it.
  fixture.set_u32(0x804D3768, 0xFF0000FF);
  fixture.set_u32(0x804D376C, 0xFF000080);
  fixture.cpu().regs.gpr[3] = kPair;
  fixture.cpu().regs.gpr[4] = 0;
  fixture.call(kDrawPair);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(fixture.calls().empty());
  // The call above left its result, 0, in r3, so the pointer must be loaded again.
  fixture.cpu().regs.gpr[3] = kPair;
  fixture.cpu().regs.gpr[4] = 2;
  fixture.call(kDrawPair);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 1u);
  // Stops the test on a wrong count, before entries 6 and 20 are indexed.
  ASSERT_EQ(fixture.mmio_log.size(), 35u);
  EXPECT_NE(fixture.mmio_log[6].find(" 80"), std::string::npos) << fixture.mmio_log[6];
  EXPECT_NE(fixture.mmio_log[20].find(" FF"), std::string::npos) << fixture.mmio_log[20];
}

}  // namespace
}  // namespace korv::game::lb_span_smoke_test
