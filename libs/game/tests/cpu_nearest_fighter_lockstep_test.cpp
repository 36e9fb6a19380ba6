// The CPU player's nearest other fighter in lockstep against guest code
// written from its steps at its guest address, in both floating-point
// modes: the null fighter, a list of only itself, limits met exactly and
// passed, NaN positions, ties, the availability bits and calls, and a
// teammate taken like anyone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_nearest_fighter_lockstep();

namespace korv::game::cpu_nearest_fighter_lockstep_test {
namespace cpu_nearest_fighter_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSelf = 0x800A4A40;
constexpr u32 kListHeads = 0x804D782C;
constexpr u32 kHeadTable = 0x80A00000;
constexpr u32 kGObjs = 0x80A10000;
constexpr u32 kFighters = 0x80A20000;
// Record spacing; it must stay above 0x2224, the highest record offset place writes, or
// neighbouring fighters would overlap.
constexpr u32 kStride = 0x2400;
constexpr u32 kZones = 0x80B50000;  // left, right, bottom, top as f32
constexpr u32 kLeftAlone = 0x30;    // in a gobj: ftCo_800A0F00's answer
constexpr u32 kDead = 0x34;         // in a gobj: ftLib_IsDead's answer

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Slot picks the word at kZones, so slots 0 to 3 must keep the order left, right, bottom, top that
// the constructor writes. The value goes into both halves of the register.
template <u32 Target, u32 Slot>
void blast_zone(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kZones + 4 * Slot)));
  c.regs.fpr[1] = {v, v};
}
template <u32 Target, u32 Offset>
void answer_of_gobj(rt::Cpu& c) {
  // The object address is taken before stand_in runs, so the answer does not depend on what that
  // call leaves in r3.
  const u32 gobj = c.regs.gpr[3];
  lk::stand_in<Target, 1>(c);
  c.regs.gpr[3] = rt::read32(c, gobj + Offset);
}
void root(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  lk::stand_in<0x8000D5BC, 0, 0, 1>(c);
  // Positive inputs give a single-precision root; zero, negative and NaN inputs fail the
  // comparison and come back unchanged.
  const f64 r = x > 0.0 ? f64(std::sqrt(f32(x))) : x;
  c.regs.fpr[1] = {r, r};
}

struct Fighter {
  f32 x, y;
  u8 flags_221f = 0, flags_2224 = 0;
  u32 left_alone = 0, dead = 0;
};

struct Case {
  std::string what;
  std::vector<Fighter> list;  // the first is the choosing fighter
  u32 expected;               // index into the list, or -1 for none
  bool null_fighter = false;
};

struct NearestFighterLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  NearestFighterLockstep() {
    bench.load(guest_code_cpu_nearest_fighter_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x80224B50, blast_zone<0x80224B50, 0>, rk::f1);
    bench.register_port(0x80224B38, blast_zone<0x80224B38, 1>, rk::f1);
    bench.register_port(0x80224B80, blast_zone<0x80224B80, 2>, rk::f1);
    bench.register_port(0x80224B68, blast_zone<0x80224B68, 3>, rk::f1);
    bench.register_port(0x800A0F00, answer_of_gobj<0x800A0F00, kLeftAlone>, rk::r3);
    bench.register_port(0x8008732C, answer_of_gobj<0x8008732C, kDead>, rk::r3);
    bench.register_port(0x8000D5BC, root, rk::f1);
    put(kZones, -100.0f);
    put(kZones + 4, 100.0f);
    put(kZones + 8, -50.0f);
    put(kZones + 12, 80.0f);
    // The head is reached through two reads: this word gives the table, and the table's word at
    // 0x20 gives the first object.
    rt::write32(cpu(), kListHeads, kHeadTable);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }

  // Writes objects 0x40 apart, each linked both ways with its record. Entries left from a longer
  // earlier list stay in memory, but the zero link in the last object keeps them out of reach.
  void place(const std::vector<Fighter>& list) {
    rt::write32(cpu(), kHeadTable + 0x20, list.empty() ? 0 : kGObjs);
    for (u32 i = 0; i < list.size(); ++i) {
      const u32 gobj = kGObjs + 0x40 * i, record = kFighters + kStride * i;
      rt::write32(cpu(), gobj + 0x08, i + 1 < list.size() ? gobj + 0x40 : 0);
      rt::write32(cpu(), gobj + 0x2C, record);
      rt::write32(cpu(), gobj + kLeftAlone, list[i].left_alone);
      rt::write32(cpu(), gobj + kDead, list[i].dead);
      rt::write32(cpu(), record, gobj);
      put(record + 0xB0, list[i].x);
      put(record + 0xB4, list[i].y);
      // With both margins at 10, the zones of -100, 100, -50 and 80 leave x from -90 to 90 and y
      // from -40 to 70.
      put(record + 0x1FFC, 10.0f);
      put(record + 0x2000, 10.0f);
      rt::write8(cpu(), record + 0x221F, list[i].flags_221f);
      rt::write8(cpu(), record + 0x2224, list[i].flags_2224);
    }
  }
};

TEST_F(NearestFighterLockstep, ChoosesAsTheGuestCodeDoes) {
  constexpr u32 kNone = ~0u;
  // Distances are picked so that a wrong rule changes the winner. At (-90, 70) the squared
  // distance is 13000, while (-90.01, 0) gives about 8102 and would win if it were not rejected.
  // Both tied fighters are at 25, from 3, 4 and -4, -3. Flags 0xEF and 0xDF set every bit except
  // 0x10 and 0x20, so that fighter stays eligible and wins at distance 3 although two nearer ones
  // are excluded.
  const std::vector<Case> cases = {
      {"null fighter", {{0, 0}, {5, 0}}, kNone, true},
      {"only itself", {{0, 0}}, kNone},
      {"nearest of three", {{0, 0}, {30, 0}, {-10, 5}, {20, -20}}, 2},
      {"a tie keeps the first", {{0, 0}, {3, 4}, {-4, -3}}, 1},
      {"on the left and top limits", {{0, 0}, {-90, 70}, {-90.01f, 0}}, 1},
      {"just past the left limit", {{0, 0}, {-90.01f, 0}, {60, 0}}, 2},
      {"past the right, bottom and top limits", {{0, 0}, {90.5f, 0}, {0, -40.5f}, {0, 70.5f}, {80, 0}}, 4},
      {"a NaN first stays", {{0, 0}, {kNaN, 0}, {1, 0}}, 1},
      {"a NaN later never wins", {{0, 0}, {20, 0}, {0, kNaN}}, 1},
      {"availability bits", {{0, 0}, {1, 0, 0x10}, {2, 0, 0, 0x20}, {3, 0, 0xEF, 0xDF}}, 3},
      {"left alone and dead", {{0, 0}, {1, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 1}, {9, 0}}, 3},
      {"at its own place", {{4, 4}, {9, 9}, {4, 4}}, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Guest memory carries over between cases, so the list is rewritten and the call log emptied
    // before each check.
    place(k.list);
    lk::clear_log(cpu());
    const u32 got = testing::expect_clean_check(bench, checked, k.what, kSelf, {k.null_fighter ? 0 : kFighters});
    // The result is a record address, not an object address: index 2 means 0x80A20000 + 2 * 0x2400
    // = 0x80A24800, and no choice means 0.
    EXPECT_EQ(got, k.expected == kNone ? 0 : kFighters + kStride * k.expected);
  });
}

}  // namespace
}  // namespace cpu_nearest_fighter_lockstep_test
}  // namespace korv::game::cpu_nearest_fighter_lockstep_test
