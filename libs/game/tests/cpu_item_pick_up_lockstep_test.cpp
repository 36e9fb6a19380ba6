// The choice of the item to pick up in lockstep against guest code written
// from its steps: items that cannot be picked up, the wanted kind and "any
// kind", kinds from 35 up, scores below the fighter's least and against the
// choice's, ties, a NaN first choice, the margins, and the null fighter.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_item_pick_up_lockstep();

namespace korv::game::cpu_item_pick_up_lockstep {
namespace {

constexpr u32 kPickUp = 0x800A5F4C;
constexpr u32 kHeads = 0x80700000, kFighter = 0x80710000, kObjects = 0x80720000, kItems = 0x80730000;
constexpr u32 kScores = 0x803C5A68;

std::vector<bool> g_grabbable;
f64 g_zone[4] = {-150.5, 160.25, -80.75, 190.5};
void grabbable(rt::Cpu& c) { c.regs.gpr[3] = g_grabbable[(c.regs.gpr[3] - kObjects) / 0x40] ? 1 : 0; }
template <int N>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {g_zone[N], g_zone[N]};
}

struct Item {
  i32 kind;
  f32 x, y;
  bool grabbable = true;
};

struct ItemPickUpLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemPickUpLockstep() {
    bench.load(guest_code_cpu_item_pick_up_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x8026B1A4, grabbable, rk::r3);
    bench.register_port(0x80224B50, zone<0>, rk::f1);
    bench.register_port(0x80224B38, zone<1>, rk::f1);
    bench.register_port(0x80224B80, zone<2>, rk::f1);
    bench.register_port(0x80224B68, zone<3>, rk::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D782C, kHeads);
    put(0x804D87D8, 0.0009765625f);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D88C0, std::bit_cast<u64>(3.0));
    for (u32 k = 0; k < 35; ++k) rt::write32(c, kScores + 4 * k, k % 7);  // 4 and 11 score 4, 9 scores 2
    rt::write32(c, kScores + 4 * 12, 0xFFFFFFFE);                        // a negative score
    put(kFighter + 0xB0, 2.375f);
    put(kFighter + 0xB4, -1.625f);
    rt::write32(c, kFighter + 0x1AB4, 2);
    put(kFighter + 0x1FFC, 9.5f);
    put(kFighter + 0x2000, 6.75f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void place(const std::vector<Item>& items) {
    g_grabbable.clear();
    rt::write32(cpu(), kHeads + 0x24, items.empty() ? 0 : kObjects);
    for (u32 n = 0; n < items.size(); ++n) {
      const u32 g = kObjects + 0x40 * n, it = kItems + 0x100 * n;
      rt::write32(cpu(), g + 8, n + 1 < items.size() ? g + 0x40 : 0);
      rt::write32(cpu(), g + 0x2C, it);
      rt::write32(cpu(), it + 0x10, u32(items[n].kind));
      put(it + 0x4C, items[n].x);
      put(it + 0x50, items[n].y);
      g_grabbable.push_back(items[n].grabbable);
    }
  }
};

TEST_F(ItemPickUpLockstep, ScoresKindsMarginsAndDistances) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::vector<Item> items;
    u32 wanted = 35;
  };
  const std::vector<Case> cases = {
      {{}},
      {{{4, 10, 0, false}, {5, 50, 0}}},
      {{{4, 10, 0}, {5, 50, 0}}},                // near score 4, far score 5
      {{{5, 50, 0}, {4, 10, 0}}},                // far score 5, near score 4 skipped
      {{{4, 40, 0}, {11, 10, 0}}},               // equal scores, nearer later
      {{{4, 22.375f, -1.625f}, {11, -17.625f, -1.625f}}},  // a tie
      {{{7, 1, 1}, {12, 1, 1}, {35, 1, 1}, {40, 1, 1}}},  // scores 0 and -2, kinds 35 and 40
      {{{4, 5, 5}, {5, 6, 6}}, 5},
      {{{4, 5, 5}}, 36},
      {{{4, nan, 0}, {11, 1, 1}}},
      {{{4, 1, 1}, {11, 0, nan}}},
      {{{4, 2.375f, -1.625f}}},                  // no root at the fighter's own place
      {{{4, -141.0f, 0}, {5, 150.75f, 0}, {6, 0, -74.0f}, {4, 0, 183.75f}}},  // on the limits
      {{{4, -141.5f, 0}, {5, 151.0f, 0}, {6, 0, -74.25f}, {4, 0, 184.0f}}},   // past them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases.data()));
    place(c.items);
    testing::expect_clean_check(bench, checked, "pick-up choice", kPickUp, {kFighter, c.wanted});
  }
  testing::expect_clean_check(bench, checked, "null fighter", kPickUp, {0, 35});
}

}  // namespace
}  // namespace korv::game::cpu_item_pick_up_lockstep
