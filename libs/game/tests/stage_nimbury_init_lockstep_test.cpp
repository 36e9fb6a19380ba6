// The floating-platform stage's init in lockstep against guest code written
// from its steps, in both floating-point modes: the stage flags at odd
// values, the three map objects that the stage core does not make, and the
// camera bounds narrowed about the offset with values where each single
// rounding shows (NaNs, infinities, tiny and huge bounds, doubles that are
// not singles).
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

// Runs the stage's init and its object factory with their callees replaced by ports, and checks
// each run against the loaded guest code. A test writes its inputs into guest memory, sets what
// the ports answer, clears the call log and then makes the check, in that order. The bound getters
// and the offset call both read the block at kValues, so a case's bounds and offset reach init
// only through them. The fixture's default answer is that no object was made, and the factory test
// overrides it for each case.
const korv::testing::GuestCode& guest_code_stage_nimbury_init_lockstep();
const korv::testing::GuestCode& guest_code_stage_nimbury_factory_lockstep();

namespace korv::game::stage_nimbury_init_lockstep_test {
namespace stage_nimbury_init_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kValues = 0x80A20000;  // the four getters' answers as doubles, then the offset x and y
constexpr u32 kStageFlags = 0x8049E754;
constexpr u32 kInit = 0x80211D00, kFactory = 0x80211E08;
constexpr u32 kGObj = 0x80A40000, kGround = 0x80A50000, kCallbacks = 0x803E6800, kOnInit = 0x80A60000;

template <u32 Target, u32 Slot>
void getter(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kValues + 8 * Slot));
  c.regs.fpr[1] = {v, v};
}
void offset(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x80224BF8, 1>(c);
  rt::write32(c, out, rt::read32(c, kValues + 32));
  rt::write32(c, out + 4, rt::read32(c, kValues + 36));
  rt::write32(c, out + 8, 0);
}

struct NimburyInitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyInitLockstep() {
    bench.load(guest_code_stage_nimbury_init_lockstep());
    bench.load(guest_code_stage_nimbury_factory_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, 1>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, 2>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3, 3>, rk::r3);
    bench.register_port(kOnInit, lk::stand_in<kOnInit, 1>, rk::none);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x80224BF8, offset, rk::none);
    bench.register_port(0x80224A80, getter<0x80224A80, 0>, rk::f1);
    bench.register_port(0x80224A98, getter<0x80224A98, 1>, rk::f1);
    bench.register_port(0x80224A54, getter<0x80224A54, 2>, rk::f1);
    bench.register_port(0x80224A68, getter<0x80224A68, 3>, rk::f1);
    bench.register_port(0x801C3880, lk::stand_in<0x801C3880, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C3890, lk::stand_in<0x801C3890, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C38A0, lk::stand_in<0x801C38A0, 0, 0, 1, true>, rk::none);
    bench.register_port(0x801C38AC, lk::stand_in<0x801C38AC, 0, 0, 1, true>, rk::none);
    lk::set_answer(cpu(), 1, 0x80A30000);
    lk::set_answer(cpu(), 2, 0);  // the stage core makes no map object
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

TEST_F(NimburyInitLockstep, Init) {
  // The payload 0xA000 lies in the low 29 fraction bits, which a single has no room for, so it
  // shows where a NaN is rounded to single.
  const f64 nan_a = std::bit_cast<f64>(0x7FF800000000A000ull);
  // one_up is the next single after 1.0. Taking 3.0e-8 from it moves less than half a step, about
  // 6.0e-8, so the difference rounds back to one_up.
  const f64 one_up = 1.0 + std::ldexp(1.0, -23), tiny = std::ldexp(1.0, -149);
  struct Case {
    std::string what;
    std::vector<f64> bounds;  // top, bottom, left, right
    f32 x, y;
    u8 flags;
  };
  // Some differences leave the range of a single or have no value: bottom less y in the huge case
  // is about -6.0e38, past the limit of about 3.4e38, and left less x in the infinity case is
  // infinity less infinity, a NaN.
  const std::vector<Case> cases = {
      {"plain stage", {120.0, -30.0, -90.0, 110.0}, 10.0f, 20.0f, 0x08},
      {"rounded differences", {one_up, -one_up, 1.0 / 3.0, 0.1}, 1.0e-7f, 3.0e-8f, 0xFF},
      {"huge and cancelling", {3.0e38, -3.0e38, 1.0e300, -1.0e300}, -3.0e38f, 3.0e38f, 0x00},
      {"NaN bound and offset", {nan_a, 5.0, nan_a, 5.0}, kNan, kNan, 0xF7},
      {"infinities", {kInf, -kInf, kInf, 0.0}, kInf, 1.0f, 0x04},
      {"tiny", {tiny, -tiny, 1.0e-38, -0.0}, 1.0e-45f, 0.0f, 0x0C},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), kValues + 8 * i, std::bit_cast<u64>(k.bounds[i]));
    rt::write32(cpu(), kValues + 32, std::bit_cast<u32>(k.x));
    rt::write32(cpu(), kValues + 36, std::bit_cast<u32>(k.y));
    rt::write8(cpu(), kStageFlags, k.flags);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kInit, {});
  });
}

TEST_F(NimburyInitLockstep, Factory) {
  struct Case {
    std::string what;
    u32 index, made, on_init, proc, callback3;
  };
  // kOnInit + 3 has its two low bits set, which a PowerPC branch through a register ignores, so
  // the call still lands on the port at kOnInit.
  const std::vector<Case> cases = {
      {"not made", 7, 0, 0, 0, 0},
      {"not made, high index", 0x80000001, 0, 0, 0, 0},
      {"every callback", 27, kGObj, kOnInit + 3, 0x80A60100, 0x80A60200},
      {"on-init only", 2, kGObj, kOnInit, 0, 0},
      {"process only", 4, kGObj, 0, 0x80A60100, 0},
      {"callback 3 only", 0, kGObj, 0, 0, 0x80A60200},
  };
  rt::write32(cpu(), kGObj + 0x2C, kGround);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), 2, k.made);
    lk::set_answer(cpu(), 3, 0x80A70000);
    // Only a made object needs a table row. For index 0x80000001 the 32-bit product 20 * index
    // would wrap to 20 and overwrite row 1.
    if (k.made) {
      const u32 e = kCallbacks + 20 * k.index;
      rt::write32(cpu(), e, k.on_init);
      rt::write32(cpu(), e + 4, 0xDEADBEEF);
      rt::write32(cpu(), e + 8, k.proc);
      rt::write32(cpu(), e + 0xC, k.callback3);
    }
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    rt::write32(cpu(), kGround + 0x0C, 0x22222222);
    rt::write32(cpu(), kGround + 0x1C, 0x33333333);
    // Sets condition register bit 6, by which PowerPC callers tell a variadic function whether
    // floats are passed. Starting with it set makes a clearing before the report call visible.
    cpu().regs.cr |= 0x02000000;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kFactory, {k.index});
  });
}

}  // namespace
}  // namespace stage_nimbury_init_lockstep_test
}  // namespace korv::game::stage_nimbury_init_lockstep_test
