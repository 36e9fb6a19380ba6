// grtduorask's map object 2 on-init, block set-up and block damage callback
// in lockstep against guest code written from their steps: key lists with
// negative keys, keys without a joint, joints 0xFFFF and 0, joints without an
// item, an empty and a full list; the item's seven values in both halves;
// the damage callback's calls with CR bit 6 set on entry.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_target_test_blocks_lockstep();

namespace korv::game::stage_target_test_blocks_lockstep_test {
namespace stage_target_test_blocks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kObject2Init = 0x802210D8, kBlockHit = 0x80221208, kBlockSetUp = 0x80221288;
constexpr u32 kKeys = 0x803E8B5C;
constexpr u32 kConstants = 0x804DF9E0 + 0x7F10;  // the guest code's 0, 1, -1 and 4
constexpr u32 kIndexOf = 0x80B50000;             // per key & 0x3F: the joint index answered
constexpr u32 kJointOf = 0x80B50100;             // per index & 0x3F: the tree joint answered
constexpr u32 kItemOf = 0x80B50200;              // per joint number: the item answered
constexpr u32 kExtra = 0x80B50300;               // per call: what the log leaves out
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kJoints = 0x80A30000;
constexpr u32 kItemGObj = 0x80A40000, kItem = 0x80A50000;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

void extra(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kExtra);
  rt::write32(c, kExtra + 4 + 4 * n, word);
  rt::write32(c, kExtra, n + 1);
}
void index_of(rt::Cpu& c) {
  const u32 key = c.regs.gpr[4];
  lk::stand_in<0x801C33C0, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kIndexOf + 4 * (key & 0x3F));
}
void joint_of(rt::Cpu& c) {
  const u32 j = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kJointOf + 4 * (j & 0x3F));
}
void make_item(rt::Cpu& c) {
  const u32 n = (c.regs.gpr[6] >> 8) & 0x3F;
  extra(c, c.regs.gpr[9]);
  lk::stand_in<0x801C8CFC, 6>(c);
  c.regs.gpr[3] = rt::read32(c, kItemOf + 4 * n);
}
// The seven values (the callee reads scalars: the first halves), then the
// item.
void item_values(rt::Cpu& c) {
  for (u32 k = 1; k <= 7; ++k) {
    const u64 ps0 = std::bit_cast<u64>(c.regs.fpr[k].ps0);
    extra(c, u32(ps0 >> 32));
    extra(c, u32(ps0));
  }
  lk::stand_in<0x801C8DE0, 1>(c);
}
void world_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, 0x41200000);
  rt::write32(c, out + 4, 0xC1A00000);
  rt::write32(c, out + 8, 0x7FC00005);
}

struct TargetTestBlocksLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TargetTestBlocksLockstep() {
    bench.load(guest_code_stage_target_test_blocks_lockstep());
    bench.register_unit("vantor/gr/grtduorask");
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2, true>, rk::none);
    bench.register_port(0x801C33C0, index_of, rk::r3);
    bench.register_port(0x801C3FA4, joint_of, rk::r3);
    bench.register_port(0x801C8CFC, make_item, rk::r3);
    bench.register_port(0x801C8DE0, item_values, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3, 0, 0, false, 5>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C8CDC, lk::stand_in<0x801C8CDC, 1>, rk::none);
    const f32 constants[] = {0.0f, 1.0f, -1.0f, 4.0f};
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu(), kConstants + 4 * k, std::bit_cast<u32>(constants[k]));
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 2);
    rt::write32(cpu(), kItemGObj + 0x2C, kItem);
    rt::write32(cpu(), kItem + 0xDD8, joint(9));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void clear_logs() {
    lk::clear_log(cpu());
    rt::write32(cpu(), kExtra, 0);
  }
};

struct Key {
  u16 key;
  u32 index;  // what the stage core answers for it
  u32 tree;   // the joint number answered for the index (0: no joint)
  bool item;
};

void place(rt::Cpu& c, const std::vector<Key>& keys) {
  for (u32 k = 0; k < keys.size(); ++k) {
    const Key& key = keys[k];
    rt::write16(c, kKeys + 2 * k, key.key);
    rt::write32(c, kIndexOf + 4 * (key.key & 0x3F), key.index);
    if (key.index == 0xFFFFFFFF) continue;
    rt::write32(c, kJointOf + 4 * (key.index & 0x3F), key.tree == 0 ? 0 : joint(key.tree));
    rt::write32(c, kItemOf + 4 * key.tree, key.item ? 0x80A60000 + 0x100 * k : 0);
  }
  rt::write16(c, kKeys + 2 * u32(keys.size()), 0xFFFF);
}

TEST_F(TargetTestBlocksLockstep, BlockSetUp) {
  struct Case {
    std::string what;
    std::vector<Key> keys;
  };
  std::vector<Key> full;
  for (u32 k = 0; k < 41; ++k) full.push_back({u16(0x40 + k), (k + 3) & 0x3F, (k % 60) + 1, k % 3 != 0});
  const std::vector<Case> cases = {
      {"mixed", {{5, 3, 4, true},
                 {0x8001, 0xFFFFFFFF, 0, false},
                 {7, 0xFFFF, 6, true},
                 {9, 0x12, 0, true},
                 {11, 0x13, 8, false},
                 {0x7FFF, 0x80000001, 10, true}}},
      {"empty", {}},
      {"full", full},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    place(cpu(), k.keys);
    clear_logs();
    testing::expect_clean_check(bench, checked, k.what, kBlockSetUp, {kGObj});
  });
}

TEST_F(TargetTestBlocksLockstep, Object2OnInit) {
  const std::vector<std::vector<Key>> lists = {{{21, 4, 5, true}, {0x8002, 0xFFFFFFFF, 0, false}}, {}};
  for (const auto& list : lists) {
    place(cpu(), list);
    clear_logs();
    testing::expect_clean_check(bench, checked, "on-init", kObject2Init, {kGObj});
  }
}

TEST_F(TargetTestBlocksLockstep, BlockHit) {
  for (const u32 cr : {0u, 0xFFFFFFFFu}) {
    cpu().regs.cr = cr;
    clear_logs();
    testing::expect_clean_check(bench, checked, "hit", kBlockHit, {kItemGObj, 0x44444444, 0x55555555});
  }
}

}  // namespace
}  // namespace stage_target_test_blocks_lockstep_test
}  // namespace korv::game::stage_target_test_blocks_lockstep_test
