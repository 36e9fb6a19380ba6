// Item list walks and searches in lockstep against guest code written from
// their steps, in both floating-point modes: the kind count, the removed
// fighter's walk (callbacks, held items destroyed), the reference clearing,
// the free test, the nearest free item on a side of a point (classes, side
// values, ties, NaNs, the fused distance) and the two flag walks over a list
// of items. Stand-ins log their arguments and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_list_walks();

namespace korv::game::item_list_walks_lockstep_test {
namespace {

constexpr u32 kCount = 0x8026B3C0, kFighterGone = 0x8026B7F8, kDropRefs = 0x8026B894, kFree = 0x8026C1E8,
              kNearest = 0x8026C258, kMarkAll = 0x8026C3FC, kSettleAll = 0x8026C42C;
constexpr u32 kLog = 0x80900000;  // count, then target, r3, r4, LR per call
constexpr u32 kHeads = 0x80A00000, kGObjs = 0x80A10000, kItems = 0x80A40000, kLogic = 0x80A80000,
              kPoint = 0x80A90000, kFighter = 0x80B00000, kCallback = 0x80C00000;
constexpr u32 kItemCount = 6;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 gobj(u32 i) { return kGObjs + 0x100 * i; }
u32 item(u32 i) { return kItems + 0x1000 * i; }

void log_call(rt::Cpu& c, u32 target, u32 args) {
  testing::log_guest_call(c, kLog, target, args > 1 ? 2 : 1);
}
void destroy(rt::Cpu& c) { log_call(c, 0x8026A8EC, 1); }
// The removal callback clears `held` of the item of its GObj when that
// GObj is the third of the list.
void fighter_unloaded(rt::Cpu& c) {
  log_call(c, kCallback, 2);
  if (c.regs.gpr[3] == gobj(2)) rt::write8(c, item(2) + 0xDCA, rt::read8(c, item(2) + 0xDCA) & ~0x10);
}

struct ItemListLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemListLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_list_walks());
    bench.register_unit("vantor/it/it_26B1");
    bench.register_port(0x8026A8EC, destroy, rt::return_kind::none);
    bench.register_port(kCallback, fighter_unloaded, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D782C, kHeads);
    link(kItemCount);
    rt::write32(c, 0x804DC690, bits(1e6f));
    rt::write32(c, 0x804DC678, bits(1.0f));
    rt::write32(c, 0x804DC688, bits(-1.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The first n items in the item list.
  void link(u32 n) {
    rt::write32(cpu(), kHeads + 0x24, n ? gobj(0) : 0);
    for (u32 i = 0; i < kItemCount; ++i) {
      rt::write32(cpu(), gobj(i) + 0x08, i + 1 < n ? gobj(i + 1) : 0);
      rt::write32(cpu(), gobj(i) + 0x2C, item(i));
      rt::write32(cpu(), item(i) + 0xB8, kLogic + 0x40 * i);
    }
  }
  void expect_clean(u32 addr, u32 r3, u32 r4 = 0) {
    testing::expect_clean_check(bench, checked, "", addr, {r3, r4});
  }
};

TEST_P(ItemListLockstep, CountAndFlagWalks) {
  rt::Cpu& c = cpu();
  const u32 kinds[] = {7, 3, 7, 0xFFFFFFFF, 7, 0};
  const u8 dc8[] = {0x00, 0x10, 0x01, 0x11, 0x15, 0xEE};
  for (u32 i = 0; i < kItemCount; ++i) rt::write32(c, item(i) + 0x10, kinds[i]);
  for (const u32 n : {0u, 1u, kItemCount}) {
    SCOPED_TRACE(n);
    link(n);
    for (const u32 kind : {7u, 0xFFFFFFFFu, 5u}) expect_clean(kCount, kind);
    for (u32 i = 0; i < kItemCount; ++i) rt::write8(c, item(i) + 0xDC8, dc8[i]);
    expect_clean(kSettleAll, 0);
    expect_clean(kMarkAll, 0);
    expect_clean(kSettleAll, 0);
  }
}

TEST_P(ItemListLockstep, RemovedFighterWalkAndReferences) {
  rt::Cpu& c = cpu();
  // owners and held bits: the third item's callback clears its held bit
  const u32 owners[] = {kFighter, kFighter, kFighter, 0x80B10000, kFighter, 0};
  const u8 held[] = {0x10, 0x00, 0x10, 0x10, 0xFF, 0x10};
  for (u32 i = 0; i < kItemCount; ++i) {
    rt::write32(c, item(i) + 0x518, owners[i]);
    rt::write8(c, item(i) + 0xDCA, held[i]);
    rt::write32(c, kLogic + 0x40 * i + 0x38, i % 3 == 1 ? 0 : kCallback + i % 4);
  }
  expect_clean(kFighterGone, kFighter);
  const u32 x = 0x80B20000;
  struct Refs {
    u32 owner, attacker, absorber, candidate, cf4, cf8, gone;
  };
  for (const Refs& k : {Refs{x, x, x, x, x, x, x}, Refs{0, 0, 0, 0, 0, 0, 0}, Refs{1, x, 2, 3, 4, 5, x},
                        Refs{x, 1, 2, 3, 4, 5, x}, Refs{1, 2, 3, x, 4, 5, x}, Refs{1, 2, 3, 4, 5, x, x}}) {
    SCOPED_TRACE(::testing::Message() << k.owner << " " << k.candidate);
    const u32 words[][2] = {{0x518, k.owner}, {0xC64, k.attacker}, {0xC90, k.absorber},
                            {0xCEC, k.candidate}, {0xCF4, k.cf4}, {0xCF8, k.cf8}, {0xCB0, 2}};
    for (const auto& [off, v] : words) rt::write32(c, item(0) + off, v);
    expect_clean(kDropRefs, gobj(0), k.gone);
  }
  for (const auto& [detected, dca, owner] : {std::tuple{1u, 0x00, 0u}, {0u, 0x00, 5u}, {0u, 0x10, 0u},
                                             {0u, 0x10, 5u}, {0u, 0xEF, 5u}}) {
    rt::write32(c, item(0) + 0xD00, detected);
    rt::write8(c, item(0) + 0xDCA, u8(dca));
    rt::write32(c, item(0) + 0x518, owner);
    expect_clean(kFree, gobj(0));
  }
}

TEST_P(ItemListLockstep, NearestFreeItemOnASide) {
  rt::Cpu& c = cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Candidate {
    u32 cls, detected;
    u8 dca;
    u32 owner;
    f32 x, y;
  };
  // Two at the same distance (the first wins), one exactly at the start
  // value, one held, one detected, one of another class.
  const Candidate items[kItemCount] = {
      {4, 0, 0x00, 0, 3.0f, 4.0f},   {7, 0, 0x10, 0, -3.0f, 4.0f}, {6, 0, 0x00, 0, 1000.0f, 0.0f},
      {5, 0, 0x10, 9, 0.5f, 0.5f},   {5, 7, 0x00, 0, 0.25f, 0.0f}, {8, 0, 0x00, 0, 0.0f, 0.1f},
  };
  for (u32 i = 0; i < kItemCount; ++i) {
    rt::write32(c, item(i) + 0x14, items[i].cls);
    rt::write32(c, item(i) + 0xD00, items[i].detected);
    rt::write8(c, item(i) + 0xDCA, items[i].dca);
    rt::write32(c, item(i) + 0x518, items[i].owner);
    rt::write32(c, item(i) + 0x4C, bits(items[i].x));
    rt::write32(c, item(i) + 0x50, bits(items[i].y));
  }
  for (const f32 side : {1.0f, -1.0f, 0.0f, nan}) {
    for (const auto& [px, py] : {std::pair{0.0f, 0.0f}, {3.0f, 4.0f}, {-3.0f, 0.0f}, {nan, 0.0f},
                                 {1.0000001f, 1e-20f}}) {
      SCOPED_TRACE(::testing::Message() << side << " " << px << " " << py);
      rt::write32(c, kPoint, bits(px));
      rt::write32(c, kPoint + 4, bits(py));
      c.regs.fpr[1].ps0 = side;
      expect_clean(kNearest, kPoint);
    }
  }
  // equal side values run both side tests
  rt::write32(c, 0x804DC688, bits(1.0f));
  c.regs.fpr[1].ps0 = 1.0;
  expect_clean(kNearest, kPoint);
}

INSTANTIATE_TEST_SUITE_P(FpModes, ItemListLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_list_walks_lockstep_test
