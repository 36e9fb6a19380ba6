// The triangular arrangement on the port fixture: rows of growing length,
// the bounds, the position order when asked for, the slot order up to
// 2 (n / 3), and the models moved to their slots.
#include <gtest/gtest.h>

#include <vector>

#include "ty_display_scene_fixture.h"

// Inside the fixture's namespace, so that its names come first.
namespace korv::game::ty_display_scene_fixture::triangle_smoke {
namespace {

constexpr u32 kSlots = kLayout + 0x14;
constexpr u32 kPositions = kLayout + 0x97C;

struct TyDisplayTriangle : ::testing::Test, DisplayFixture {
  std::vector<i32> keys;
  u32 sort_sp = 0;

  TyDisplayTriangle() : DisplayFixture(kTriangleLayout) {
    set_f32(0x804DDF74, 0.5f);   // slot 0, row 0's start
    set_f32(0x804DDF90, 100.f);  // bounds' start, low
    set_f32(0x804DDF94, -100.f);
    set_f32(0x804DDF98, 2.f);  // column distance
    set_f32(0x804DDFC0, 3.f);  // row distance when ordered
    set_f32(0x804DDFC4, 1.f);  // each row's start lowered by
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kChooseTrophies, [this](rt::Cpu& c) {
      for (u32 k = 0; k < keys.size(); ++k) {
        rt::write32(c, kSlots + 8 * k, 10 + k);
        rt::write32(c, kSlots + 8 * k + 4, u32(keys[k]));
      }
    });
    f.stub(kPositionSort, [this](rt::Cpu& c) { sort_sp = c.regs.gpr[1]; });
  }
  void trophies(u32 n) { f.set_u32(kState + 0x08, n); }
  std::pair<f32, f32> position(u32 k) { return {single(kPositions + 8 * k), single(kPositions + 8 * k + 4)}; }
};

TEST_F(TyDisplayTriangle, RowsGrowByOneAndTheSlotListIsOrderedUpToTwoThirds) {
  trophies(4);
  keys = {5, 9, 1, 7};
  f.set_u32(kLayout, 3);
  f.set_u32(kJointTable + 8, 0xDEADBEEF);
  f.stub(kBuildModel, [this](rt::Cpu& c) {
    const u32 trophy = c.regs.gpr[3];
    c.regs.gpr[3] = trophy == 12 ? 0 : gobj_at(trophy);
    if (trophy != 12) rt::write32(c, gobj_at(trophy) + 0x28, joint_at(trophy));
  });
  f.set_u32(joint_at(10) + 0x14, 0x02000000);  // keeps its matrix: no marking
  f.set_u32(joint_at(13) + 0x14, 0x40);        // already dirty
  run(kTriangleLayout, 0);

  EXPECT_EQ(word(kLayout), 0u);
  EXPECT_EQ(position(0), std::make_pair(0.5f, 0.5f));
  EXPECT_EQ(position(1), std::make_pair(-0.5f, 2.f));
  EXPECT_EQ(position(2), std::make_pair(1.5f, 2.f));
  EXPECT_EQ(position(3), std::make_pair(-1.5f, 4.f));
  EXPECT_EQ(single(kLayout + 0x04), -1.5f);
  EXPECT_EQ(single(kLayout + 0x08), 0.5f);
  EXPECT_EQ(single(kLayout + 0x0C), 1.5f);
  EXPECT_EQ(single(kLayout + 0x10), 4.f);

  EXPECT_TRUE(f.calls_to(kPositionSort).empty());
  ASSERT_EQ(f.calls_to(kChooseTrophies).size(), 1u);
  EXPECT_EQ(f.calls_to(kChooseTrophies)[0].arg(3), 4u);
  // Pivot 9 moved to the front; nothing above it; entry 3 untouched.
  const std::vector<u32> order = {word(kSlots), word(kSlots + 8), word(kSlots + 16), word(kSlots + 24)};
  EXPECT_EQ(order, (std::vector<u32>{11, 10, 12, 13}));
  const auto sorts = f.calls_to(kSlotSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[0].arg(3), kSlots);
  EXPECT_EQ(i32(sorts[0].arg(4)), 0);
  EXPECT_EQ(i32(sorts[0].arg(5)), -1);
  EXPECT_EQ(sorts[1].arg(4), 1u);
  EXPECT_EQ(sorts[1].arg(5), 2u);

  std::vector<u32> built;
  for (const auto& c : f.calls_to(kBuildModel)) built.push_back(c.arg(3));
  EXPECT_EQ(built, (std::vector<u32>{11, 10, 12, 13}));
  EXPECT_EQ(word(kJointTable + 0), joint_at(11));
  EXPECT_EQ(word(kJointTable + 4), joint_at(10));
  EXPECT_EQ(word(kJointTable + 8), 0xDEADBEEFu);
  EXPECT_EQ(word(kJointTable + 12), joint_at(13));
  EXPECT_EQ(single(joint_at(11) + 0x38), 0.5f);
  EXPECT_EQ(single(joint_at(11) + 0x40), 0.5f);
  EXPECT_EQ(single(joint_at(10) + 0x38), -0.5f);
  EXPECT_EQ(single(joint_at(10) + 0x40), 2.f);
  EXPECT_EQ(single(joint_at(13) + 0x38), -1.5f);
  EXPECT_EQ(single(joint_at(13) + 0x40), 4.f);
  EXPECT_EQ(word(kState + 0x78), gobj_at(13));
  const auto marks = f.calls_to(kMarkDirty);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].arg(3), joint_at(11));
  EXPECT_EQ(marks[1].arg(3), joint_at(11));

  EXPECT_EQ(testing::return_offsets(f, kTriangleLayout, kMemzero), (std::vector<u32>{0x30}));
  EXPECT_EQ(testing::return_offsets(f, kTriangleLayout, kChooseTrophies), (std::vector<u32>{0x2B0}));
  EXPECT_EQ(testing::return_offsets(f, kTriangleLayout, kSlotSort), (std::vector<u32>{0x3EC, 0x3FC}));
  EXPECT_EQ(testing::return_offsets(f, kTriangleLayout, kMarkDirty), (std::vector<u32>{0x4B0, 0x52C}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(TyDisplayTriangle, ANonZeroArgumentOrdersThePositionsByDepthWithDeeperRows) {
  trophies(3);
  keys = {1, 2, 3};
  run(kTriangleLayout, 1);
  // Made (0.5, 0.5), (-0.5, 3), (1.5, 3); the middle entry is the pivot.
  EXPECT_EQ(position(0), std::make_pair(0.5f, 0.5f));
  EXPECT_EQ(position(1), std::make_pair(-0.5f, 3.f));
  EXPECT_EQ(position(2), std::make_pair(1.5f, 3.f));
  const auto sorts = f.calls_to(kPositionSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[0].arg(3), kPositions);
  EXPECT_EQ(sorts[0].arg(4), 0u);
  EXPECT_EQ(sorts[0].arg(5), 0u);
  EXPECT_EQ(sorts[1].arg(4), 2u);
  EXPECT_EQ(sorts[1].arg(5), 2u);
  EXPECT_EQ(testing::return_offsets(f, kTriangleLayout, kPositionSort), (std::vector<u32>{0x298, 0x2A8}));
  // The pivot's exchange kept slot 0 as it was made, the final one the pivot.
  EXPECT_EQ(std::bit_cast<f32>(word(sort_sp + 0x4C)), 0.5f);
  EXPECT_EQ(std::bit_cast<f32>(word(sort_sp + 0x3C)), 3.f);
  // The slot list (keys 1, 2, 3) ordered largest first over 0 to 2.
  EXPECT_EQ(word(kSlots), 12u);
}

TEST_F(TyDisplayTriangle, NoTrophiesLeavesOnlyTheBoundsStart) {
  trophies(0);
  run(kTriangleLayout, 1);
  EXPECT_EQ(single(kLayout + 0x04), 100.f);
  EXPECT_EQ(single(kLayout + 0x10), -100.f);
  EXPECT_TRUE(f.calls_to(kPositionSort).empty());
  EXPECT_TRUE(f.calls_to(kSlotSort).empty());
  EXPECT_TRUE(f.calls_to(kBuildModel).empty());
  ASSERT_EQ(f.calls_to(kChooseTrophies).size(), 1u);
  EXPECT_EQ(f.calls_to(kChooseTrophies)[0].arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::triangle_smoke
