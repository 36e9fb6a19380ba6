// The push-on stage's camera bounds in lockstep against guest code written
// from map object 0's on-init, in both floating-point modes: the sum of each
// camera bound and blast zone halved less the offset in one rounding, with
// values where a second rounding would show, NaNs in either operand,
// infinities, tiny values and an offset far from the bounds.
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

const korv::testing::GuestCode& guest_code_stage_pushon_bounds_lockstep();

namespace korv::game::stage_pushon_bounds_lockstep_test {
namespace stage_pushon_bounds_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000;
constexpr u32 kValues = 0x80A20000;  // the eight getters' answers as doubles, then the offset x and y
constexpr u32 kOnInit = 0x802184CC;

// The getters answer from guest memory, so that both runs see the same.
template <u32 Target, u32 Slot>
void getter(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kValues + 8 * Slot));
  c.regs.fpr[1] = {v, v};
}
void offset(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x80224BF8, 1>(c);
  rt::write32(c, out, rt::read32(c, kValues + 64));
  rt::write32(c, out + 4, rt::read32(c, kValues + 68));
  rt::write32(c, out + 8, 0);
}

struct PushOnBoundsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PushOnBoundsLockstep() {
    bench.load(guest_code_stage_pushon_bounds_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x80224BF8, offset, rk::none);
    // Blast zone, then camera bound: top, bottom, left, right.
    bench.register_port(0x80224B68, getter<0x80224B68, 0>, rk::f1);
    bench.register_port(0x80224A80, getter<0x80224A80, 1>, rk::f1);
    bench.register_port(0x80224B80, getter<0x80224B80, 2>, rk::f1);
    bench.register_port(0x80224A98, getter<0x80224A98, 3>, rk::f1);
    bench.register_port(0x80224B50, getter<0x80224B50, 4>, rk::f1);
    bench.register_port(0x80224A54, getter<0x80224A54, 5>, rk::f1);
    bench.register_port(0x80224B38, getter<0x80224B38, 6>, rk::f1);
    bench.register_port(0x80224A68, getter<0x80224A68, 7>, rk::f1);
    bench.register_port(0x801C3880, lk::stand_in<0x801C3880, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C3890, lk::stand_in<0x801C3890, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C38A0, lk::stand_in<0x801C38A0, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C38AC, lk::stand_in<0x801C38AC, 0, 0, 1, true>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x80000000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

TEST_F(PushOnBoundsLockstep, OnInit) {
  const f64 nan_a = std::bit_cast<f64>(0x7FF800000000A000ull), nan_b = std::bit_cast<f64>(0x7FF400000000B000ull);
  const f64 one_up = 1.0 + std::ldexp(1.0, -23), tiny = std::ldexp(1.0, -140);
  struct Case {
    std::string what;
    std::vector<f64> values;  // blast, camera: top, bottom, left, right
    f32 x, y;
  };
  const std::vector<Case> cases = {
      {"plain stage", {200, 100, -100, -50, -300, -150, 300, 150}, 0, 30},
      {"one rounding", {one_up, one_up, 3.0, one_up, -one_up, -1.0, 1.0e7, 1.0e-7}, 1.0000001f, 1.0000001f},
      {"cancelling", {1.0, 1.0, 3.0e38, 3.0e38, -3.0e38, -3.0e38, 0.1, 0.2}, 0.30000001f, 3.0e38f},
      {"NaNs", {nan_a, nan_b, nan_a, 2.0, 2.0, nan_b, 0.0, -0.0}, kNan, 1.0f},
      {"infinities", {kInf, -kInf, kInf, 1.0, -kInf, -kInf, 5.0, 5.0}, kInf, -kInf},
      {"tiny values", {tiny, tiny, -tiny, 0.0, 1.0e-38, 1.0e-38, -tiny, tiny}, 1.0e-45f, -1.0e-45f},
      {"doubles not single", {0.1, 0.2, 1.0e300, -1.0e300, 1.0 / 3.0, 2.0 / 3.0, 123456789.0, 0.5}, 7.0f, -9.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 8; ++i) rt::write64(cpu(), kValues + 8 * i, std::bit_cast<u64>(k.values[i]));
    rt::write32(cpu(), kValues + 64, std::bit_cast<u32>(k.x));
    rt::write32(cpu(), kValues + 68, std::bit_cast<u32>(k.y));
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kOnInit, {kGObj});
  });
}

}  // namespace
}  // namespace stage_pushon_bounds_lockstep_test
}  // namespace korv::game::stage_pushon_bounds_lockstep_test
