// The nearest free item on a side of a point in lockstep against guest code
// written from its steps, in both floating-point modes: the class tests in
// their order, taken and held items, the side tests for L, R, neither and a
// NaN side, ties (the first found stays), the start value that is never
// beaten by an equal distance, and an empty list.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_nearest_free();

namespace korv::game::item_nearest_free_lockstep_test {
namespace {

constexpr u32 kNearest = 0x8026C258;
constexpr u32 kLinkHeads = 0x804D782C, kStart = 0x804DC690, kRight = 0x804DC678, kLeft = 0x804DC688;
constexpr u32 kHeads = 0x80900000, kPoint = 0x80910000;
constexpr u32 kGObjs = 0x80A00000;  // GObj n at kGObjs + 0x100 n, its item at + 0x10000
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Item {
  u32 item_class;
  f32 x, y;
  u32 detected = 0, owner = 0;
  bool held = false;
};

u32 gobj(u32 n) { return kGObjs + 0x100 * n; }

struct NearestFreeLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NearestFreeLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_nearest_free());
    bench.register_unit("vantor/it/it_26B1");
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLinkHeads, kHeads);
    rt::write32(c, kStart, bits(1000.0f));
    rt::write32(c, kRight, bits(1.0f));
    rt::write32(c, kLeft, bits(-1.0f));
    rt::write32(c, kPoint, bits(10.0f));
    rt::write32(c, kPoint + 4, bits(5.0f));
  }
  void items(const std::vector<Item>& list) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kHeads + 0x24, list.empty() ? 0 : gobj(1));
    for (u32 n = 1; n <= list.size(); ++n) {
      const Item& i = list[n - 1];
      const u32 g = gobj(n), item = g + 0x10000;
      rt::write32(c, g + 0x08, n < list.size() ? gobj(n + 1) : 0);
      rt::write32(c, g + 0x2C, item);
      rt::write32(c, item + 0x14, i.item_class);
      rt::write32(c, item + 0x4C, bits(i.x));
      rt::write32(c, item + 0x50, bits(i.y));
      rt::write32(c, item + 0xD00, i.detected);
      rt::write32(c, item + 0x518, i.owner);
      rt::write8(c, item + 0xDCA, i.held ? 0xFF : 0xEF);
    }
  }
  u32 nearest(f32 side) {
    bench.cpu().regs.fpr[1].ps0 = bench.cpu().regs.fpr[1].ps1 = side;
    return testing::expect_clean_check(bench, checked, fmt::format("side {}", side), kNearest, {kPoint});
  }
};

TEST_P(NearestFreeLockstep, TakesTheNearestFreeItemOfItsClasses) {
  items({{3, 10.0f, 5.0f}, {8, 10.0f, 5.0f}, {4, 30.0f, 5.0f}, {7, 12.0f, 6.0f}, {5, 11.0f, 5.0f, 0x1}});
  EXPECT_EQ(nearest(0.5f), gobj(4));  // 3 and 8 are no class of these; 5 is taken
  // Held and owned is taken; held without owner and owned only are free.
  items({{6, 9.0f, 5.0f, 0, 0x2, true}, {6, 9.5f, 5.0f, 0, 0, true}, {5, 9.9f, 5.0f, 0, 0x3}});
  EXPECT_EQ(nearest(0.5f), gobj(3));
  items({{6, 9.9f, 5.0f, 0, 0x2, true}, {6, 9.5f, 5.0f, 0, 0, true}});
  EXPECT_EQ(nearest(0.5f), gobj(2));
  items({});
  EXPECT_EQ(nearest(0.5f), 0u);
}

TEST_P(NearestFreeLockstep, SidesTiesAndTheStartValue) {
  const std::vector<Item> around = {{4, 7.0f, 5.0f}, {4, 13.5f, 5.0f}, {4, 10.0f, 9.0f}};
  struct Case {
    f32 side;
    u32 result;
  };
  items(around);
  for (const Case k : {Case{-1.0f, 1}, Case{1.0f, 2}, Case{0.0f, 1}, Case{kNaN, 1}}) {
    SCOPED_TRACE(k.side);
    EXPECT_EQ(nearest(k.side), gobj(k.result));
  }
  items({{4, 12.0f, 5.0f}, {5, 8.0f, 5.0f}});  // equal distances: the first stays
  EXPECT_EQ(nearest(0.0f), gobj(1));
  items({{4, 10.0f, 5.0f}});  // at the point: on both sides
  EXPECT_EQ(nearest(-1.0f), gobj(1));
  EXPECT_EQ(nearest(1.0f), gobj(1));
  rt::write32(bench.cpu(), kStart, bits(16.0f));
  items({{4, 14.0f, 5.0f}, {4, 10.0f, 1.0f}, {4, kNaN, 5.0f}});  // 16 is not below 16; NaN never
  EXPECT_EQ(nearest(0.0f), 0u);
  rt::write32(bench.cpu(), kRight, bits(-1.0f));  // L and R equal: both tests run
  items({{4, 9.0f, 5.0f}, {4, 10.0f, 5.5f}});
  EXPECT_EQ(nearest(-1.0f), gobj(2));
}

INSTANTIATE_TEST_SUITE_P(FpModes, NearestFreeLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_nearest_free_lockstep_test
