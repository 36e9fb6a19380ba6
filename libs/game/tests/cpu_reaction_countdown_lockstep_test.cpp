// The CPU reaction countdown in lockstep against guest code written from its
// steps, in both floating-point modes: draws across [0, 1) and beyond (one
// where a multiply-add rounded twice would give one more), NaN,
// levels inside and far outside 0 to 9 (the integer complement wrapping, the
// conversion's limits), and behaviour type 7's halving toward zero.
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

const korv::testing::GuestCode& guest_code_cpu_reaction_countdown_lockstep();

namespace korv::game::cpu_reaction_countdown_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCountdown = 0x800B9704;
constexpr u32 kFighter = 0x80A00000, kDraw = 0x80B50000, kFactors = 0x80B60000;

void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kDraw));
  c.regs.fpr[1] = {x, x};
}

struct Case {
  std::string what;
  i32 level;
  u32 type;
  f64 r;
};

std::vector<Case> cases() {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const i32 min = std::numeric_limits<i32>::min(), max = std::numeric_limits<i32>::max();
  std::vector<Case> out;
  for (const i32 level : {0, 1, 4, 5, 9, 10, 12, -3, 1000, -1000000000, min, max})
    for (const u32 type : {0u, 7u})
      for (const f64 r : {0.0, 0.5, 0.3333333333333333, 0.8370369233858936, 0.5185185074806213, 0.7897434830665588,
                          f64(0.99999994f), 0.99999999999, 1.0, -0.7, 1e9, nan})
        out.push_back({"level " + std::to_string(level) + " type " + std::to_string(type) + " r " + std::to_string(r),
                       level, type, r});
  return out;
}

struct CountdownLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  CountdownLockstep() {
    bench.load(guest_code_cpu_reaction_countdown_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    bench.register_port(0x80380528, randf_answer, rk::f1);
    rt::write32(cpu(), kFactors, std::bit_cast<u32>(15.0f));
    rt::write32(cpu(), kFactors + 4, std::bit_cast<u32>(10.0f));
    rt::write64(cpu(), kFactors + 8, std::bit_cast<u64>(4503601774854144.0));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CountdownLockstep, CountdownFromDrawAndLevel) {
  both_fp_modes::for_cases_in_both_fp_modes(cases(), [&](const Case& k) {
    rt::write32(cpu(), kFighter + 0x1A98, u32(k.level));
    rt::write32(cpu(), kFighter + 0x1A94, k.type);
    rt::write32(cpu(), kFighter + 0x1ABC, 0x5A5A5A5A);
    rt::write64(cpu(), kDraw, std::bit_cast<u64>(k.r));
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCountdown, {kFighter});
  });
}

}  // namespace
}  // namespace korv::game::cpu_reaction_countdown_lockstep_test
