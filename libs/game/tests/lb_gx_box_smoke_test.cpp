// The object box on the port fixture: only render pass 2 draws, the box's x
// offset follows the direction, and five vertices reach the FIFO.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"

namespace korv::game::lb_gx_box_smoke_test {
namespace {

// Calls the guest's box drawing routine with the graphics calls stubbed and reads what it wrote to
// the FIFO from the fixture's MMIO log. The constructor lays out one box, origin and colour in
// guest memory, and draw() varies just the pass and the direction. The checks rely on the order of
// the log, seven writes for each vertex.
constexpr u32 kDrawBox = 0x8001E2F8;
constexpr u32 kBox = 0x80300000;
constexpr u32 kOrigin = 0x80300010;
constexpr u32 kColour = 0x80300020;
constexpr u32 kGXSetups[] = {0x80340D40, 0x80340D80, 0x80340C3C, 0x8034051C, 0x80340DC0, 0x80340E38,
                             0x8033CB78, 0x80340518, 0x80340790, 0x803405F0, 0x8033FDC4, 0x8033E55C,
                             0x8033E5A8, 0x8033D350, 0x8033C3C8, 0x8033C414, 0x8033BF00, 0x8036A288,
                             0x80341494, 0x80341510, 0x8033D0DC};


class GxBox : public ::testing::Test {
 protected:
  GxBox() {
    fixture.register_unit("vantor/lb/lbgx");
    for (const u32 f : kGXSetups) fixture.stub(f);
    // The box is an offset (10, 20) followed by half sizes (5, 8), and the origin is (100, 50).
    for (const auto& [addr, value] : {std::pair{kBox, 10.0f}, {kBox + 4, 20.0f}, {kBox + 8, 5.0f},
                                      {kBox + 12, 8.0f}, {kOrigin, 100.0f}, {kOrigin + 4, 50.0f}})
      fixture.set_f32(addr, value);
    fixture.set_u32(kColour, 0x11223344);
  }
  u32 draw(u32 pass, f64 direction) {
    // The log is emptied first so that index 0 is this draw's first vertex write.
    fixture.mmio_log.clear();
    rt::Regs& r = fixture.cpu().regs;
    r.gpr[3] = kBox;
    r.gpr[4] = kOrigin;
    r.gpr[5] = kColour;
    r.gpr[6] = pass;
    r.fpr[1].ps0 = direction;
    fixture.call(kDrawBox);
    return r.gpr[3];
  }
  testing::PortFixture fixture;
};

TEST_F(GxBox, OnlyPassTwoDraws) {
  for (const u32 pass : {0u, 1u, 3u}) {
    EXPECT_EQ(draw(pass, 1.0), 0u);
    EXPECT_TRUE(fixture.calls().empty());
    EXPECT_TRUE(fixture.mmio_log.empty());
  }
  EXPECT_EQ(draw(2, 1.0), 1u);
  EXPECT_EQ(fixture.calls().size(), 23u);
  EXPECT_EQ(fixture.calls().back().arg(3), 0x98u);
  // Argument 5 of the last call is the vertex count. Each vertex is x, y, z and four colour bytes,
  // so 5 * 7 = 35 writes follow.
  EXPECT_EQ(fixture.calls().back().arg(5), 5u);
  EXPECT_EQ(fixture.mmio_log.size(), 5u * 7u);
}

TEST_F(GxBox, DirectionMirrorsTheOffsetAboutTheOrigin) {
  // Direction scales the x offset but not the half width: 100 + 10 ± 5 gives 115 and 105, 100 - 10
  // ± 5 gives 95 and 85.
  for (const auto& [direction, right, left] : {std::tuple{1.0, 115.0f, 105.0f}, {-1.0, 95.0f, 85.0f}}) {
    draw(2, direction);
    ASSERT_EQ(fixture.mmio_log.size(), 35u);
    const auto has_value = [&](std::size_t i, f32 v) {
      // Floats are logged as raw bits, so 115.0f is looked up as 42E60000.
      return fixture.mmio_log[i].find(fmt::format("{:X}", std::bit_cast<u32>(v))) != std::string::npos;
    };
    EXPECT_TRUE(has_value(0, right)) << fixture.mmio_log[0];
    EXPECT_TRUE(has_value(1, 78.0f)) << fixture.mmio_log[1];
    EXPECT_TRUE(has_value(7, left)) << fixture.mmio_log[7];
    // Entry 29 is 4 * 7 + 1, the y of the fifth vertex: 50 + 20 - 8 = 62. The first vertex has 50
    // + 20 + 8 = 78.
    EXPECT_TRUE(has_value(29, 62.0f)) << fixture.mmio_log[29];
    EXPECT_NE(fixture.mmio_log[3].find(" 11"), std::string::npos) << fixture.mmio_log[3];
  }
}

}  // namespace
}  // namespace korv::game::lb_gx_box_smoke_test
