// The trophy display's triangular arrangement in lockstep against guest code
// written from its steps, in both floating-point modes: counts from none to
// a hundred with and without the depth order, unusual, NaN and flat
// constants, signed keys with ties, a model not made, every joint flag, and
// the registers the trophy choice and the model builder see (logged).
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
#include "ty_display_arrangement_stand_ins.h"

const korv::testing::GuestCode& guest_code_ty_display_triangle_lockstep();

namespace korv::game::ty_display_triangle_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace as = ty_display_arrangement_stand_ins;
using as::kBuild, as::kChoose, as::kChosen, as::kJoints, as::kLayout, as::kMemzero, as::kState;

constexpr u32 kArrange = 0x80319994;
constexpr u32 kPositionSort = 0x8031830C, kSlotSort = 0x80318714, kAssert = 0x80388220, kDirty = 0x803732E8;
constexpr u32 kHeldLog = 0x80A60000;  // next free offset, then r27 to r31 and f31 per call

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The registers the arrangement holds across its calls, as a callee sees them.
void log_held(rt::Cpu& c) {
  u32 at = rt::read32(c, kHeldLog);
  for (u32 r = 27; r < 32; ++r, at += 4) rt::write32(c, kHeldLog + 4 + at, c.regs.gpr[r]);
  rt::write32(c, kHeldLog + 4 + at, std::bit_cast<u32>(f32(c.regs.fpr[31].ps0)));
  rt::write32(c, kHeldLog, at + 4);
}
void choose(rt::Cpu& c) {
  log_held(c);
  as::choose_the_test_slots(c);
}
void build(rt::Cpu& c) {
  log_held(c);
  as::build_model(c);
}

struct Constants {
  f32 o, lo, hi, d, dr, h;
};
constexpr Constants kUsual{0.5f, 100.f, -100.f, 2.f, 3.f, 1.f};
constexpr Constants kOdd{0.3f, 1e30f, -1e30f, 1.7f, -2.9f, 0.85f};
constexpr Constants kFlat{0.f, 100.f, -100.f, 2.f, 0.f, 1.f};
constexpr Constants kNaNOrigin{kNaN, 100.f, -100.f, 2.f, 3.f, 1.f};

struct Case {
  std::string what;
  i32 n;
  u32 v;
  Constants k;
};

struct TyDisplayTriangleLockstep : ::testing::Test {
  TyDisplayTriangleLockstep() {
    bench.load(guest_code_ty_display_triangle_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(kMemzero, as::clear_then_log, rk::none);
    bench.register_port(kPositionSort, lk::stand_in<kPositionSort, 3>, rk::none);
    bench.register_port(kSlotSort, lk::stand_in<kSlotSort, 3>, rk::none);
    bench.register_port(kChoose, choose, rk::none);
    bench.register_port(kBuild, build, rk::r3);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kDirty, lk::stand_in<kDirty, 1>, rk::none);
    as::set_records_and_models(bench.cpu());
    rt::write64(bench.cpu(), 0x804DDFB8, 0x4330000080000000ull);
  }
  void check(const Case& k) {
    rt::Cpu& c = bench.cpu();
    const std::pair<u32, f32> constants[] = {{0x804DDF74, k.k.o},  {0x804DDF90, k.k.lo}, {0x804DDF94, k.k.hi},
                                             {0x804DDF98, k.k.d},  {0x804DDFC0, k.k.dr}, {0x804DDFC4, k.k.h}};
    for (const auto& [a, v] : constants) rt::write32(c, a, std::bit_cast<u32>(v));
    // Slot k: trophy k mod 40, keys with ties, the extremes and negatives.
    const i32 keys[16] = {5, -7, 9, 9, 0, 3, -7, 12, 1, 0x7FFFFFFF, -0x7FFFFFFF - 1, 4, 9, 2, -1, 6};
    for (u32 s = 0; s < 301; ++s) {
      rt::write32(c, kChosen + 8 * s, s % 40);
      rt::write32(c, kChosen + 8 * s + 4, u32(keys[s % 16]));
    }
    rt::write32(c, kState + 0x08, u32(k.n));
    rt::write32(c, kState + 0x78, 0x5A5A5A5A);
    rt::write32(c, kLayout, 3);
    for (u32 i = 0; i < 300; ++i) rt::write32(c, kJoints + 4 * i, 0xDEAD0000 + i);
    lk::clear_log(c);
    rt::write32(c, kHeldLog, 0);
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.fpr[31] = {-31.5, 31.25};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, k.what, kArrange, {k.v});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayTriangleLockstep, SetsOutRowsOrdersAndPlacesOverAnyCount) {
  std::vector<Case> cases;
  for (const i32 n : {0, 1, 2, 3, 4, 6, 7, 10, 28, 100, -3})
    for (const u32 v : {0u, 1u, 0x80000000u})
      cases.push_back({"n = " + std::to_string(n) + ", r3 = " + std::to_string(v), n, v, kUsual});
  for (const i32 n : {2, 5, 13, 45}) {
    cases.push_back({"unusual constants, n = " + std::to_string(n), n, 1, kOdd});
    cases.push_back({"flat rows, n = " + std::to_string(n), n, 1, kFlat});
    cases.push_back({"NaN origin, n = " + std::to_string(n), n, 1, kNaNOrigin});
    cases.push_back({"unusual constants unordered, n = " + std::to_string(n), n, 0, kOdd});
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

}  // namespace
}  // namespace korv::game::ty_display_triangle_lockstep_test
