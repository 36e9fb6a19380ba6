// The trophy parameter tuner in lockstep against guest code written from
// its steps, in both floating-point modes: new values that a single holds
// exactly, that it must cut short, beyond its range and below its normal
// range, for value numbers 0 to 5 and beyond, for a trophy in the table and
// one that is not, with and without the developer window.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_tuner_lockstep();

namespace korv::game::ty_toy_tuner_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kTuner = 0x803062EC, kTableB = 0x80A03000, kWindow = 0x80A04000;

void nothing(rt::Cpu&) {}
// The window stand-ins move the window word on, so that a word read once
// and kept shows.
void next_window(rt::Cpu& c) {
  const u32 w = rt::read32(c, 0x804D6E9C);
  if (w != 0) rt::write32(c, 0x804D6E9C, w + 0x10);
}
void printed(rt::Cpu& c) { c.regs.gpr[3] = 41; }

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_tuner_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80302BB0, next_window, rk::none);
  bench.register_port(0x80302A3C, next_window, rk::none);
  bench.register_port(0x80302BE4, nothing, rk::none);
  bench.register_port(0x80323CF4, printed, rk::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EC4, kTableB);
}

struct TunerCase {
  const char* what;
  u32 id, n;
  f64 value;
  u32 window;
};

TEST(TyToyTunerLockstep, RewritesAndPrints) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  const std::vector<TunerCase> cases{
      {"exact", 5, 0, 2.5, 0},
      {"cut short", 5, 3, 1.0 / 3.0, kWindow},
      {"beyond a single", 6, 5, 1e300, kWindow},
      {"below normal", 6, 1, 1e-41, 0},
      {"tiny double", 5, 2, 1e-300, kWindow},
      {"negative zero", 6, 4, -0.0, kWindow},
      {"not a number", 5, 0, std::numeric_limits<f64>::quiet_NaN(), kWindow},
      {"value number 6", 5, 6, 7.0, kWindow},
      {"value number -1", 5, 0xFFFFFFFF, 7.0, kWindow},
      {"not in the table", 40, 2, -3.75, kWindow},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const TunerCase& k) {
    rt::Cpu& c = bench.cpu();
    for (u32 e = 0; e < 3; ++e) {
      rt::write32(c, kTableB + 36 * e, e == 2 ? 0xFFFFFFFF : 5 + e);
      for (u32 v = 0; v < 6; ++v) rt::write32(c, kTableB + 36 * e + 8 + 4 * v, 0x3F800000 + 0x1234 * (v + 6 * e));
    }
    rt::write32(c, 0x804D6E9C, k.window);
    c.regs.fpr[1] = {k.value, k.value};
    testing::expect_clean_check(bench, checked, k.what, kTuner, {k.id, k.n});
  });
  EXPECT_EQ(checked[kTuner], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_tuner_lockstep_test
