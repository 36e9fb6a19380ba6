// The jungle stage's crumbling-platform and one-shot on-inits and the
// catchable-item search in lockstep against guest code written from their
// steps, in both floating-point modes: the random offsets of every map id
// over draws across the range (the double multiply-add fused), the joint
// flags of the translation setter, and item lists with snerks on, inside
// and outside the radius among other kinds.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, before the namespaces open, so that the name refers to the global
// function.
const korv::testing::GuestCode& guest_code_stage_grmobrath_offsets_search();

namespace korv::game::stage_grmobrath_offsets_search_lockstep_test {
namespace grmobrath_offsets_search_lockstep_test {
namespace {

constexpr u32 kPlatformInit = 0x801D6074, kOneShotInit = 0x801D637C, kItemSearch = 0x801D8078;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kRoot = 0x80A00400, kParams = 0x80A10000;
constexpr u32 kAnswers = 0x80A20000, kHeads = 0x80A30000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void randf(rt::Cpu& c) {
  testing::logged_stand_in<1, 0, false>(c);
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
void capture_point(rt::Cpu& c) {
  testing::logged_stand_in<2, 2, false>(c);
  // r3 and r4 are output pointers on entry. The copy has to finish before r3 is overwritten with
  // the result.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[3] + i, rt::read32(c, kAnswers + 4 + i));
  put(c, c.regs.gpr[4], 0.5f);
  c.regs.gpr[3] = 1;
}
void item_kind(rt::Cpu& c) {
  testing::logged_stand_in<3, 1, false>(c);
  // Follows the object to its item data at 0x2C and reads the kind at 0x10, the layout that the
  // list test writes.
  c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10);
}
void item_pos(rt::Cpu& c) {
  testing::logged_stand_in<4, 2, false>(c);
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, item + 0x4C + i));
}
void mark_dirty(rt::Cpu& c) { testing::logged_stand_in<5, 1, false>(c); }
// FAIL() returns from this function alone, so the run carries on after the failure is recorded.
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grmobrath_offsets_search());
    bench.register_unit("vantor/gr/grmobrath");
    bench.register_port(0x80380528, randf, rt::return_kind::f1);
    bench.register_port(0x801C4DA0, capture_point, rt::return_kind::r3);
    bench.register_port(0x8026B300, item_kind, rt::return_kind::r3);
    bench.register_port(0x8026B294, item_pos, rt::return_kind::none);
    bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    bench.register_port(0x801C8138, testing::logged_stand_in<6, 3, false>, rt::return_kind::none);
    bench.register_port(0x801C78FC, testing::logged_stand_in<7, 3, false>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, testing::kStandInLog, 0);
    rt::write32(c, 0x804D6980, kParams);
    rt::write32(c, 0x804D782C, kHeads);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(JungleOffsetsSearchLockstep, OnInitOffsetsByMapId) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Case {
    const char* what;
    f32 u;
  };
  // 0.99999994 is the largest single below 1, the top of the range. With 1.0e-30 the product is
  // lost in the subtraction: 45 x u - 15 rounds to -15.
  const Case cases[] = {{"zero", 0.0f},          {"a third", 0.33333334f},        {"a half", 0.5f},
                        {"awkward", 0.7182818f}, {"just below one", 0.99999994f}, {"tiny", 1.0e-30f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kAnswers, k.u);
    for (const u32 fn : {kPlatformInit, kOneShotInit}) {
      // 0x80000007 is 7 with the top bit set, which shows up a comparison that looks at the low
      // bits alone or treats the sign differently.
      for (const u32 id : {1u, 2u, 7u, 8u, 9u, 0x80000007u}) {
        for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u}) {
          // Id and flags are written again before each check, so nothing an earlier run stored
          // there carries over.
          rt::write32(c, kGround + 0x14, id);
          rt::write32(c, kRoot + 0x14, flags);
          testing::expect_clean_check(b.bench, b.counts, k.what, fn, {kGObj});
        }
      }
    }
  });
}

// Objects are 0x1000 apart and their item data starts 0x100 in, so neighbours do not overlap.
constexpr u32 item(u32 n) { return 0x80A40000 + 0x1000 * n; }

TEST(JungleOffsetsSearchLockstep, ItemSearchOverLists) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  struct Item {
    u32 kind;
    f32 x, y, z;
  };
  struct Case {
    const char* what;
    f32 radius;
    std::vector<Item> items;
  };
  // The capture point is (1, 2, 3). An item at x = 5 is thus exactly 4 away, the edge of the
  // radius, and one at x = 9 is 8 away. 0x100DA has 218 in its low 16 bits, so a comparison of
  // halfwords would wrongly match it. The last case puts a NaN coordinate ahead of an item at
  // distance 0.
  const Case cases[] = {
      {"empty", 4.0f, {}},
      {"other kinds", 4.0f, {{5, 1.0f, 2.0f, 3.0f}, {0x100DA, 1.0f, 2.0f, 3.0f}}},
      {"on the radius", 4.0f, {{218, 5.0f, 2.0f, 3.0f}}},
      {"first inside", 4.0f, {{218, 9.0f, 2.0f, 3.0f}, {7, 1.0f, 2.0f, 3.0f}, {218, 1.1f, 2.3f, 3.7f}}},
      {"awkward distances", 3.3f, {{218, 3.1f, 4.2f, 1.9f}, {218, -1.3f, 2.2f, 3.3f}}},
      {"not a number", 4.0f, {{218, std::bit_cast<f32>(0x7FC00000u), 2.0f, 3.0f}, {218, 1.0f, 2.0f, 3.0f}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kParams + 0x28, k.radius);
    put(c, kAnswers + 4, 1.0f);
    put(c, kAnswers + 8, 2.0f);
    put(c, kAnswers + 12, 3.0f);
    // An empty case must store a null head, or the list of the case before would still be
    // searched.
    rt::write32(c, kHeads + 0x24, k.items.empty() ? 0 : item(0));
    for (u32 n = 0; n < k.items.size(); ++n) {
      const u32 g = item(n), it = item(n) + 0x100;
      // Links each object to the next; the last one gets 0, which ends the list.
      rt::write32(c, g + 0x08, n + 1 < k.items.size() ? item(n + 1) : 0);
      rt::write32(c, g + 0x2C, it);
      rt::write32(c, it + 0x10, k.items[n].kind);
      put(c, it + 0x4C, k.items[n].x);
      put(c, it + 0x50, k.items[n].y);
      put(c, it + 0x54, k.items[n].z);
    }
    testing::expect_clean_check(b.bench, b.counts, k.what, kItemSearch, {kGObj});
  });
}

}  // namespace
}  // namespace grmobrath_offsets_search_lockstep_test
}  // namespace korv::game::stage_grmobrath_offsets_search_lockstep_test
