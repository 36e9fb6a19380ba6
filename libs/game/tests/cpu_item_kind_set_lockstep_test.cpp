// The nearest item of the fixed kind set in lockstep against guest code
// written from its steps: the kind filter's edges, the margins on and past
// each limit, the square root above and below its threshold, ties and a NaN
// distance, and the null fighter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_item_kind_set_lockstep();

namespace korv::game::cpu_item_kind_set_lockstep {
namespace {

constexpr u32 kScan = 0x800A648C;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kHeads = 0x80700000, kFighter = 0x80710000, kObjects = 0x80720000, kItems = 0x80730000;

f64 g_zone[4];  // left, right, bottom, top
template <int N>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {g_zone[N], g_zone[N]};
}

struct Item {
  i32 kind;
  f32 x, y;
};

struct ItemKindSetLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemKindSetLockstep() {
    bench.load(guest_code_cpu_item_kind_set_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kLeft, zone<0>, rt::return_kind::f1);
    bench.register_port(kRight, zone<1>, rt::return_kind::f1);
    bench.register_port(kBottom, zone<2>, rt::return_kind::f1);
    bench.register_port(kTop, zone<3>, rt::return_kind::f1);
    g_zone[0] = -160.25;
    g_zone[1] = 170.75;
    g_zone[2] = -90.5;
    g_zone[3] = 200.125;
    rt::write32(cpu(), 0x804D782C, kHeads);
    put(0x804D87D8, 0.0009765625f);  // the root's threshold
    rt::write64(cpu(), 0x804D8830, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), 0x804D88C0, std::bit_cast<u64>(3.0));
    put(kFighter + 0xB0, 1.375f);
    put(kFighter + 0xB4, -2.625f);
    put(kFighter + 0x1FFC, 12.5f);
    put(kFighter + 0x2000, 7.75f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void place(const std::vector<Item>& items) {
    rt::write32(cpu(), kHeads + 0x24, items.empty() ? 0 : kObjects);
    for (u32 n = 0; n < items.size(); ++n) {
      const u32 g = kObjects + 0x40 * n, it = kItems + 0x100 * n;
      rt::write32(cpu(), g + 8, n + 1 < items.size() ? g + 0x40 : 0);
      rt::write32(cpu(), g + 0x2C, it);
      rt::write32(cpu(), it + 0x10, u32(items[n].kind));
      put(it + 0x4C, items[n].x);
      put(it + 0x50, items[n].y);
    }
  }
};

TEST_F(ItemKindSetLockstep, KindsMarginsAndDistances) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 left_limit = f32(-160.25 + 12.5), right_limit = f32(170.75 - 12.5);
  const f32 bottom_limit = f32(-90.5 + 7.75), top_limit = f32(200.125 - 7.75);
  const std::vector<std::vector<Item>> cases = {
      {},
      {{42, 3, 3}, {47, 4, 4}, {210, 5, 5}, {214, 6, 6}, {216, 7, 7}, {218, 8, 8}},
      {{43, 30, 3}, {46, 20, 4}, {211, 10, 5}, {212, 40, 6}, {213, 9.5f, 5}, {217, -9, 5}},
      {{44, left_limit, 0}, {45, right_limit, 0}, {44, 0, bottom_limit}, {45, 0, top_limit}},
      {{44, std::nextafter(left_limit, -1000.0f), 0}, {45, std::nextafter(right_limit, 1000.0f), 0}},
      {{44, 0, std::nextafter(bottom_limit, -1000.0f)}, {45, 0, std::nextafter(top_limit, 1000.0f)}},
      {{43, 1.375f, -2.625f}, {44, 1.376f, -2.625f}},  // no root at the fighter's own place
      {{43, 11.375f, -2.625f}, {44, -8.625f, -2.625f}},  // a tie keeps the first
      {{43, nan, 0}, {44, 2, 2}},                      // a first NaN is never replaced
      {{43, 2, 2}, {44, 0, nan}},
  };
  for (const auto& items : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&items - cases.data()));
    place(items);
    testing::expect_clean_check(bench, checked, "item of the kind set", kScan, {kFighter});
  }
  testing::expect_clean_check(bench, checked, "null fighter", kScan, {0});
}

}  // namespace
}  // namespace korv::game::cpu_item_kind_set_lockstep
