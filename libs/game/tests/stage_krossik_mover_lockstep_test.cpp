// The krossik segment mover in lockstep against guest code written from its
// steps with each block at its guest address, in both floating-point modes:
// pairs with none, one or both segments, the dirty rule of the joint's flags,
// and displacements that round, vanish or are NaN.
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

const korv::testing::GuestCode& guest_code_stage_krossik_mover_lockstep();

namespace korv::game::stage_krossik_mover_lockstep_test {
namespace stage_krossik_mover_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kMover = 0x801F96E0, kPair = 0x80A10000, kObjects = 0x80A20000, kJoints = 0x80A30000;

constexpr u32 object(u32 id) { return kObjects + 0x100 * id; }
constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }

// Map object `id` (below 16) exists, its root joint beside it.
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}

struct KrossikMoverLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikMoverLockstep() {
    bench.load(guest_code_stage_krossik_mover_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    for (u32 id = 0; id < 16; ++id) rt::write32(cpu(), object(id) + 0x28, joint(id));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(KrossikMoverLockstep, PairsFlagsAndDisplacements) {
  struct Case {
    std::string what;
    u16 upper, lower;
    u32 flags;
    f32 y, displacement;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  std::vector<Case> cases;
  for (const auto& [name, upper, lower] : {std::tuple{"both", u16(3), u16(5)}, std::tuple{"none", u16(0xFFFF), u16(0xFFFF)},
                                           std::tuple{"lower only", u16(0xFFFF), u16(4)},
                                           std::tuple{"upper only", u16(2), u16(0xFFFF)}})
    for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u, 0x00800000u})
      for (const auto& [y, d] : {std::pair{10.0f, -1.25f}, std::pair{1.0e-8f, 3.0f}, std::pair{7.5f, -0.0f},
                                 std::pair{-2.0f, nan}, std::pair{3.0e38f, 3.0e38f}})
        cases.push_back({std::string(name) + ", flags " + std::to_string(flags), upper, lower, flags, y, d});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kPair, k.upper);
    rt::write16(cpu(), kPair + 2, k.lower);
    for (u32 id = 0; id < 16; ++id) {
      rt::write32(cpu(), joint(id) + 0x14, k.flags);
      rt::write32(cpu(), joint(id) + 0x3C, std::bit_cast<u32>(k.y));
    }
    const f64 d = f64(k.displacement);
    cpu().regs.fpr[1] = {d, d};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kMover, {kPair});
  });
}

}  // namespace
}  // namespace stage_krossik_mover_lockstep_test
}  // namespace korv::game::stage_krossik_mover_lockstep_test
