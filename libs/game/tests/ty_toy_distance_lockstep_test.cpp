// The trophy viewer's point distance in lockstep against guest code written
// from its steps, in both floating-point modes: zero addresses for the
// reference point, exact and inexact roots, zero, subnormal, huge and NaN
// differences.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the guest distance routine on a table of point pairs through one shared bench and tally.
// Each run rewrites the reference point and both operands in guest memory, seeds f1, then passes
// two addresses, where zero selects the reference point.
const korv::testing::GuestCode& guest_code_ty_toy_distance_lockstep();

namespace korv::game::ty_toy_distance_lockstep_test {
namespace {

constexpr u32 kDistance = 0x80309338;
constexpr u32 kReference = 0x803B88D4;
constexpr u32 kA = 0x80A00000, kB = 0x80A00010;

struct Case {
  const char* what;
  f32 a[3], b[3];
  // When set, address 0 is passed instead of kA or kB; the coordinates are still written there but
  // not pointed to.
  bool a_zero, b_zero;
};

// Stores raw bit patterns, so NaN and subnormal inputs reach guest memory unchanged.
void point(rt::Cpu& c, u32 addr, const f32 (&v)[3]) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, addr + 4 * i, std::bit_cast<u32>(v[i]));
}

TEST(TyToyDistanceLockstep, BothModes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_distance_lockstep());
  bench.register_unit("vantor/ty/toy");
  rt::Cpu& c = bench.cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Row two subtracts {1, 2, 3} from {4, 6, 3}, giving 3, 4, 0 and a root of 5. In the huge row,
  // 6.0e38 exceeds the f32 range.
  const Case cases[] = {
      {"both the reference point", {1, 2, 3}, {0, 0, 0}, true, true},
      {"3, 4, 0 apart", {4, 6, 3}, {1, 2, 3}, false, true},
      {"reference first", {0, 0, 0}, {4, 6, 3}, true, false},
      {"inexact root", {0.1f, -7.3f, 12.9f}, {-3.3f, 0.25f, 1.0e-3f}, false, false},
      {"equal points", {5, 5, 5}, {5, 5, 5}, false, false},
      {"subnormal apart", {1.0e-39f, 0, 0}, {0, 0, 0}, false, false},
      {"huge apart", {3.0e38f, 3.0e38f, 0}, {-3.0e38f, 0, 0}, false, false},
      {"NaN coordinate", {nan, 1, 2}, {0, 0, 0}, false, false},
      {"tiny apart", {1.0e-20f, 2.0e-20f, 0}, {0, 0, 0}, false, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    point(c, kReference, {1, 2, 3});
    point(c, kA, k.a);
    point(c, kB, k.b);
    // Reseeded each time so that the previous case's result cannot linger in f1.
    c.regs.fpr[1] = {0.0, 7.5};
    testing::expect_clean_check(bench, checked, k.what, kDistance, {k.a_zero ? 0u : kA, k.b_zero ? 0u : kB});
  });
  // Nine cases in two modes; adding a row raises this by two.
  EXPECT_EQ(checked[kDistance], 18u);
}

}  // namespace
}  // namespace korv::game::ty_toy_distance_lockstep_test
