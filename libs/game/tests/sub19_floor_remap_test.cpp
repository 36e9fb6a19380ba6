// The floor query with joint remapping, its callees stood in: the start point
// carried along the lines of moving joints (what the remapping is given, the
// frame slots), the carried start in the intersections and the flat-line
// gate, and the signed distance that is measured from the caller's start
// along the carried direction.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 kFrame = testing::kStackTop - 288;

class FloorRemapFixture : public RemapQueryFixture {
 public:
  explicit FloorRemapFixture(u32 joint0_flags = 0x10400)
      : RemapQueryFixture({0x8004F400, 0x1, 0, 20, false}, joint0_flags) {}
};

TEST(FloorRemapQuery, MovingJointLinesCarryTheStart) {
  FloorRemapFixture f;
  f.query(5, 10, 5, -10);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  // Lines 0 and 1 of the moving joint only.
  const auto remaps = f.calls_to(mpRemap2d);
  ASSERT_EQ(remaps.size(), 2u);
  const f64 want[2][8] = {{-1, -2, 9, 0, 0, 0.5, 10, 2.5}, {11, -1, 19, -1, 12, 1.5, 20, 1.5}};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(remaps[i].lr, 0x8004F60Cu);
    EXPECT_EQ(remaps[i].sp, kFrame);
    EXPECT_EQ(remaps[i].arg(3), kFrame + 16);
    EXPECT_EQ(remaps[i].arg(4), kFrame + 20);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(remaps[i].farg(1 + k), want[i][k]) << "f" << 1 + k;
    EXPECT_EQ(f.remap_points[i], std::pair(std::bit_cast<u32>(5.0f), std::bit_cast<u32>(10.0f)));
  }
  // The carried start (5, 30) for the moving joint, (5, 10) for the still one.
  const auto general = f.calls_to(mpLineIntersection);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].lr, 0x8004F664u);
  EXPECT_EQ(general[0].arg(3), kFrame + 76);
  EXPECT_EQ(general[0].arg(4), kFrame + 72);
  const f64 want_general[2][8] = {{0, 0.5, 10, 2.5, 5, 30, 5, -10}, {30, 0.5, 40, 4.5, 5, 10, 5, -10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(general[i].farg(1 + k), want_general[i][k]) << i << " f" << 1 + k;
  const auto flat = f.calls_to(mpLineIntersectionH);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].lr, 0x8004F758u);
  const f64 want_flat[2][7] = {{12, 1.5, 20, 5, 30, 5, -10}, {50, 1.5, 60, 5, 10, 5, -10}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(flat[i].farg(1 + k), want_flat[i][k]) << i << " f" << 1 + k;
  // The frame keeps the last line's start and the remapped point.
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 16), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 20), 10.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 8), 5.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 12), 10.0f);
  EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x8004F850u);
}

}  // namespace
}  // namespace korv::game::sub19_tests
