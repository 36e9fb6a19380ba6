// The krossik segment pair's placement in lockstep against guest code written
// from its steps, in both floating-point modes: the fused height of the upper
// segment over scales and spacings that are not singles, the joints' dirty
// marking, the lower segment's flag byte and its point joints.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_krossik_placement_lockstep();

namespace korv::game::stage_krossik_placement_lockstep_test {
namespace stage_krossik_placement_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kPlace = 0x801FA0BC, kPair = 0x80A10000, kObjects = 0x80A20000, kJoints = 0x80A30000,
              kRecords = 0x80A40000, kSpacingAnswer = 0x80A50000, kScaleAnswer = 0x80A50008;

constexpr u32 object(u32 id) { return kObjects + 0x100 * id; }
constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }
constexpr u32 record(u32 id) { return kRecords + 0x200 * id; }

void spacing(rt::Cpu& c) {
  lk::stand_in<0x801F993C, 2>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kSpacingAnswer));
  c.regs.fpr[1] = {v, v};
}
void scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kScaleAnswer));
  c.regs.fpr[1] = {v, v};
}
// Map object `id` (below 16) is made, its root joint and record beside it.
void create(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801F71E8, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}

struct KrossikPlacementLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikPlacementLockstep() {
    bench.load(guest_code_stage_krossik_placement_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801F993C, spacing, rk::f1);
    bench.register_port(0x801C0498, scale, rk::f1);
    bench.register_port(0x801F71E8, create, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C3214, lk::stand_in<0x801C3214, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x801C32AC, lk::stand_in<0x801C32AC, 1>, rk::none);
    bench.register_port(0x801C2D0C, lk::stand_in<0x801C2D0C, 2>, rk::none);
    bench.register_port(0x801FA854, lk::stand_in<0x801FA854, 0>, rk::none);
    for (u32 id = 0; id < 16; ++id) {
      rt::write32(cpu(), object(id) + 0x28, joint(id));
      rt::write32(cpu(), object(id) + 0x2C, record(id));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(KrossikPlacementLockstep, PairsScalesAndFlags) {
  struct Case {
    std::string what;
    u16 upper, lower;
    f64 d, s;
    u32 flags_upper, flags_lower;
    u8 seg_flags;
    std::vector<u32> points;
  };
  const f64 odd = 1.0 + std::ldexp(1.0, -40);
  std::vector<Case> cases;
  for (const auto& [name, d, s] : {std::tuple{"plain", 30.0, 2.0}, std::tuple{"odd spacing", 30.0 * odd, 2.0},
                                   std::tuple{"odd scale", 17.25, 0.7 * odd}, std::tuple{"negative", -12.5, 1.5},
                                   std::tuple{"huge", 3e38, 1e30}, std::tuple{"NaN", 30.0, std::nan("")}})
    for (const auto& [fname, fu, fl] : {std::tuple{"clean", 0u, 0u}, std::tuple{"frozen", 0x02000000u, 0x40u},
                                        std::tuple{"forced", 0x00800040u, 0x02800000u}})
      cases.push_back({std::string(name) + ", " + fname, 2, 5, d, s, fu, fl, 0x01, {joint(9), 0, joint(11), 0}});
  cases.push_back({"points already published", 2, 5, 30.0, 2.0, 0, 0, 0xC0, {0, joint(8), 0, joint(12)}});
  cases.push_back({"no points", 2, 5, 30.0, 2.0, 0, 0, 0x3F, {0, 0, 0, 0}});
  cases.push_back({"no upper", 0xFFFF, 5, 30.0, 2.0, 0, 0, 0x01, {joint(9), 0, 0, 0}});
  cases.push_back({"no lower", 2, 0xFFFF, 30.0, 2.0, 0, 0, 0x01, {joint(9), 0, 0, 0}});
  cases.push_back({"one id twice", 3, 3, 30.0, 2.0, 0, 0, 0x81, {joint(9), joint(10), 0, 0}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kPair, k.upper);
    rt::write16(cpu(), kPair + 2, k.lower);
    rt::write64(cpu(), kSpacingAnswer, std::bit_cast<u64>(k.d));
    rt::write64(cpu(), kScaleAnswer, std::bit_cast<u64>(k.s));
    rt::write32(cpu(), joint(k.upper & 0xF) + 0x14, k.flags_upper);
    rt::write32(cpu(), joint(k.lower & 0xF) + 0x14, k.flags_lower);
    const u32 r = record(k.lower & 0xF);
    rt::write8(cpu(), r + 0xC4, k.seg_flags);
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), r + 0xC8 + 4 * i, k.points[i]);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kPlace, {kPair});
  });
}

}  // namespace
}  // namespace stage_krossik_placement_lockstep_test
}  // namespace korv::game::stage_krossik_placement_lockstep_test
