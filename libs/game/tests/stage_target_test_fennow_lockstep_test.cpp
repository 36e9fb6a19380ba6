// grtfennow's map object 2 process and touch-line answer in lockstep against
// guest code written from their steps, in both floating-point modes: each
// part's x against 130 (at it, around it, NaN, infinities, zeros, tiny),
// parts without a collision joint or a tree joint, the two sites of the
// switch-off call, and the touch line's joints and kinds.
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

const korv::testing::GuestCode& guest_code_stage_target_test_fennow_lockstep();

namespace korv::game::stage_target_test_fennow_lockstep_test {
namespace stage_target_test_fennow_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProcess = 0x80223388, kTouchLine = 0x802234F8;
constexpr u32 kEdge = 0x804DF9E0 + 0x7F08;    // the guest code's 130
constexpr u32 kCollJoints = 0x80B50000;      // per id & 0x7F: the collision joint answered
constexpr u32 kTreeJoints = 0x80B50200;      // per id & 0x7F: the tree joint answered
constexpr u32 kGObj = 0x80A00000, kJoints = 0x80A10000, kBlock = 0x80A20000;
constexpr u32 kParamGlobal = 0x804D6B10;
constexpr u32 kJointSlot = 1, kKindSlot = 2;

constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }

void collision_joint_of(rt::Cpu& c) {
  const u32 id = c.regs.gpr[4];
  lk::stand_in<0x801C32D4, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kCollJoints + 4 * (id & 0x7F));
}
void tree_joint_of(rt::Cpu& c) {
  const u32 id = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kTreeJoints + 4 * (id & 0x7F));
}
// The joint's world position: its x kept at +0x40 of the joint.
void world_position(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, rt::read32(c, j + 0x40));
  rt::write32(c, out + 4, 0x447A0000);
  rt::write32(c, out + 8, 0xC47A0000);
}

struct TargetTestFennowLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TargetTestFennowLockstep() {
    bench.load(guest_code_stage_target_test_fennow_lockstep());
    bench.register_unit("vantor/gr/grtfennow");
    bench.register_port(0x801C32D4, collision_joint_of, rk::r3);
    bench.register_port(0x801C3FA4, tree_joint_of, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x80057638, lk::stand_in<0x80057638, 1>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, kJointSlot>, rk::r3);
    bench.register_port(0x80054C6C, lk::stand_in<0x80054C6C, 1, kKindSlot>, rk::r3);
    rt::write32(cpu(), kEdge, std::bit_cast<u32>(130.0f));
    for (u32 o = 0; o < 0x20; o += 4) rt::write32(cpu(), kBlock + o, 0x8000B000 + o);
    rt::write32(cpu(), kParamGlobal, kBlock);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TargetTestFennowLockstep, Process) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    std::string what;
    std::vector<f32> x;    // per part
    u32 without_coll = 0;  // bit k: part k has no collision joint
    u32 without_tree = 0;  // bit k: part k has no tree joint
  };
  const std::vector<Case> cases = {
      {"around the edge", {130.0f, std::nextafter(130.0f, 0.0f), std::nextafter(130.0f, 200.0f), 129.0f, 131.0f,
                           -130.0f, 0.0f}},
      {"odd values", {nan, -nan, inf, -inf, -0.0f, tiny, -tiny}},
      {"far values", {1e38f, -1e38f, 1e-38f, 130.00001f, 129.99999f, 65536.0f, -65536.0f}},
      {"no collision joints", std::vector<f32>(7, 0.0f), 0x7F},
      {"no tree joints", std::vector<f32>(7, 0.0f), 0, 0x7F},
      {"some of each", {0.0f, 500.0f, 0.0f, 500.0f, nan, 0.0f, 130.0f}, 0x21, 0x0A},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 p = 0; p < 7; ++p) {
      const u32 id = 55 + 2 * p;
      // Collision joints beyond a byte and with the top bit show a narrowed
      // or sign-tested index.
      const u32 coll = p == 1 ? 0xFFFF : p == 3 ? 0x80000000 : 0x100 + p;
      rt::write32(cpu(), kCollJoints + 4 * id, (k.without_coll >> p & 1) ? 0xFFFFFFFF : coll);
      rt::write32(cpu(), kTreeJoints + 4 * id, (k.without_tree >> p & 1) ? 0 : joint(id));
      rt::write32(cpu(), joint(id) + 0x40, std::bit_cast<u32>(k.x[p]));
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

TEST_F(TargetTestFennowLockstep, TouchLine) {
  struct Case {
    std::string what;
    u32 line, joint, kind;
  };
  const std::vector<Case> cases = {
      {"joint 0", 0x2A, 0, 1},          {"joint 1", 7, 1, 8},        {"joint 1, no kind", 7, 1, 0},
      {"joint 2", 7, 2, 1},             {"no joint", 7, 0xFFFFFFFF, 1}, {"joint 0xFFFF", 7, 0xFFFF, 1},
      {"joint 0x80000000", 7, 0x80000000, 2}, {"joint 0x100", 7, 0x100, 2}, {"no line", 0xFFFFFFFF, 0, 1},
      {"line 0x80000000", 0x80000000, 1, 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kJointSlot, k.joint);
    lk::set_answer(cpu(), kKindSlot, k.kind);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kTouchLine, {k.line});
  });
}

}  // namespace
}  // namespace stage_target_test_fennow_lockstep_test
}  // namespace korv::game::stage_target_test_fennow_lockstep_test
