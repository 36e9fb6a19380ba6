// The shrine route's gate removal in lockstep against guest code written from
// its steps, in both floating-point modes: plain and special gates, odd
// scales, an empty entry and no player-1 fighter.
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

const korv::testing::GuestCode& guest_code_stage_shrine_route_gate_removal_lockstep();

namespace korv::game::stage_shrine_route_gate_removal_lockstep_test {
namespace stage_shrine_route_gate_removal_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCtrl = 0x80A00000, kGp = 0x80A10000, kParams = 0x80A20000, kGates = 0x80A30000;
constexpr u32 kSeenScale = 0x80A40000;  // the effect scale the spawn call found
constexpr u32 kParamWord = 0x804D6A58;
constexpr u32 kRemoveGate = 0x8020AF38;

// The scale is passed through a pointer in r6, so the argument alone would not show its value.
// Copying it to a fixed word lets the two runs be compared on the number itself.
void spawn(rt::Cpu& c) {
  rt::write32(c, kSeenScale, rt::read32(c, c.regs.gpr[6]));
  lk::stand_in<0x8005FDDC, 4>(c);
}

struct GateRemovalLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GateRemovalLockstep() {
    bench.load(guest_code_stage_shrine_route_gate_removal_lockstep());
    bench.register_unit("vantor/gr/grshrineroute");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 1>, rk::r3);
    bench.register_port(0x801C2CF4, lk::stand_in<0x801C2CF4, 1, 2>, rk::r3);
    bench.register_port(0x8005FDDC, spawn, rk::r3);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x80086C18, lk::stand_in<0x80086C18, 3>, rk::none);
    rt::write32(cpu(), kCtrl + 0x2C, kGp);
    rt::write32(cpu(), kParamWord, kParams);
    // Each gate object points at its own record, 0x80 further on; the record holds the gate's kind
    // at +0x14.
    for (u32 k = 0; k < 6; ++k) rt::write32(cpu(), kGates + 0x100 * k + 0x2C, kGates + 0x100 * k + 0x80);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(GateRemovalLockstep, RemoveGate) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    u32 id, kind;
    f32 gate_scale, special_scale;
    u32 fighter = 0x80A50000;
    bool present = true;
  };
  // Kind 1 takes gate_scale and the other kinds special_scale, so the odd number sits in the field
  // its case uses. The tiny scale 1.0e-38 is already below the smallest normal single.
  const std::vector<Case> cases = {
      {"plain gate", 189, 1, 2.0f, 3.0f},
      {"special gate", 194, 3, 2.0f, 3.0f},
      {"other kind", 191, 0, 1.1f, 0.3333333f},
      {"odd scale", 190, 1, 1.2345678f, 9.0f},
      {"tiny scale", 192, 1, 1.0e-38f, 9.0f},
      {"huge scale", 193, 7, 1.0f, 3.0e38f},
      {"NaN scale", 190, 1, nan, 1.0f},
      {"no fighter", 191, 1, 2.0f, 3.0f, 0},
      {"empty entry", 192, 1, 2.0f, 3.0f, 0x80A50000, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Ids 189 to 194 stand for entries 0 to 5, so the special gate 194 is entry 5.
    const u32 n = k.id - 189;
    // A removal clears its entry, so the six are written afresh before each case; the empty case
    // then clears its own.
    for (u32 g = 0; g < 6; ++g) rt::write32(cpu(), kGp + 0x108 + 4 * g, kGates + 0x100 * g);
    if (!k.present) rt::write32(cpu(), kGp + 0x108 + 4 * n, 0);
    rt::write32(cpu(), kGates + 0x100 * n + 0x80 + 0x14, k.kind);
    put(kParams + 0x14, k.gate_scale);
    put(kParams + 0x18, k.special_scale);
    lk::set_answer(cpu(), 1, k.fighter);
    lk::set_answer(cpu(), 2, 0x80A60000 + k.id);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kRemoveGate, {kCtrl, k.id});
  });
}

}  // namespace
}  // namespace stage_shrine_route_gate_removal_lockstep_test
}  // namespace korv::game::stage_shrine_route_gate_removal_lockstep_test
