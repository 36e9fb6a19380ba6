// The floating-platform stage's layout step in lockstep against guest code
// written from its steps, in both floating-point modes: empty entries, keys
// that sign-extend, source scales at, below and above 2.0 (NaN, negative,
// tiny) with factors that round, overflow or are NaN, hidden sources, and
// joints whose matrices are never marked, already marked or forced.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_stage_nimbury_layout_lockstep();
const korv::testing::GuestCode& guest_code_stage_nimbury_factory_lockstep();

namespace korv::game::stage_nimbury_layout_lockstep_test {
namespace stage_nimbury_layout_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kModel = 0x80A00000, kObjects = 0x80A10000, kJoints = 0x80A40000;
constexpr u32 kLayout = 0x803E6AB0, kCallbacks = 0x803E6800;
constexpr u32 kLayoutStep = 0x802125F0;
constexpr u32 kMade = 0x80A50000;  // the number of objects made so far

// Object n: its TUL_GObj, Ground, root and root's child, 0x400 apart.
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 joint(u32 k) { return kJoints + 0x100 * k; }

void stage_gobj(rt::Cpu& c) {
  lk::stand_in<0x801C14D0, 1>(c);
  const u32 n = rt::read32(c, kMade);
  rt::write32(c, kMade, n + 1);
  c.regs.gpr[3] = object(n);
}
void joint_of_key(rt::Cpu& c) {
  const u32 key = c.regs.gpr[4];
  lk::stand_in<0x801C33C0, 2>(c);
  c.regs.gpr[3] = (key & 0x7) + 1;
}
void joint_of(rt::Cpu& c) {
  const u32 index = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = joint(index);
}
void mark(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}
void get_flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}

struct NimburyLayoutLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyLayoutLockstep() {
    bench.load(guest_code_stage_nimbury_layout_lockstep());
    bench.load(guest_code_stage_nimbury_factory_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x801C14D0, stage_gobj, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C33C0, joint_of_key, rk::r3);
    bench.register_port(0x801C3FA4, joint_of, rk::r3);
    bench.register_port(0x80371CE8, get_flags, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x803732E8, mark, rk::none);
    for (u32 i = 0; i < 28 * 5; ++i) rt::write32(cpu(), kCallbacks + 4 * i, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

struct Entry {
  u32 key;
  f32 factor;
  u32 index;
};

TEST_F(NimburyLayoutLockstep, Layout) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  const f32 below = std::nextafter(2.0f, 0.0f);
  struct Case {
    std::string what;
    std::vector<Entry> entries;  // at the table's start; the rest empty
    std::vector<f32> scales;     // joint k's x scale, k from 1
    std::vector<u32> flags;      // joint k's flags, and each root's and child's
  };
  const std::vector<Case> cases = {
      {"empty table", {}, {}, {}},
      {"one object", {{0x00010002, 1.5f, 3}}, {1.25f, 1, 1}, {0}},
      // Key k sits on joint (k & 7) + 1.
      {"scales around two",
       {{8, 3.0f, 2}, {0x8001, 0.1f, 5}, {2, 7.0f, 0}, {3, 1.0e30f, 1}},
       {2.0f, below, 5.0f, 1.5f},
       {0, 0x10, 0x40, 0x02000000}},
      {"odd scales",
       {{5, 2.0f, 9}, {6, nan, 9}, {7, 0.5f, 27}, {0, inf, 4}},
       {-4.0f, 1.0f, 1.0f, 1.0f, 1.0f, nan, 1.0e-30f, -0.0f},
       {0x00800040, 0xFFFFFFFF, 0x10, 0}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 27; ++i) rt::write32(cpu(), kLayout + 12 * i + 8, 0xFFFFFFFF);
    for (u32 i = 0; i < k.entries.size(); ++i) {
      const u32 e = kLayout + 12 * (i * 6);  // spread over the table
      rt::write32(cpu(), e, k.entries[i].key);
      put(e + 4, k.entries[i].factor);
      rt::write32(cpu(), e + 8, k.entries[i].index);
    }
    for (u32 j = 1; j <= 8; ++j) {
      const u32 a = joint(j);
      for (u32 w = 0; w < 3; ++w) put(a + 0x38 + 4 * w, f32(j) * 10.0f + f32(w));
      put(a + 0x2C, j - 1 < k.scales.size() ? k.scales[j - 1] : 1.0f);
      put(a + 0x30, 9.0f);
      put(a + 0x34, 9.0f);
      rt::write32(cpu(), a + 0x14, k.flags.empty() ? 0 : k.flags[j % k.flags.size()]);
    }
    rt::write32(cpu(), kMade, 0);
    for (u32 n = 0; n < 4; ++n) {
      const u32 g = object(n), gp = g + 0x400, root = g + 0x800, child = g + 0xC00;
      rt::write32(cpu(), g + 0x28, root);
      rt::write32(cpu(), g + 0x2C, gp);
      rt::write32(cpu(), root + 0x10, child);
      rt::write32(cpu(), root + 0x14, k.flags.empty() ? 0 : k.flags[(n + 1) % k.flags.size()]);
      rt::write32(cpu(), child + 0x14, k.flags.empty() ? 0 : k.flags[(n + 2) % k.flags.size()]);
      for (u32 w = 0; w < 3; ++w) put(child + 0x38 + 4 * w, 5.0f);
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kLayoutStep, {kModel});
  });
}

}  // namespace
}  // namespace stage_nimbury_layout_lockstep_test
}  // namespace korv::game::stage_nimbury_layout_lockstep_test
