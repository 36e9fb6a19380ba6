// The trophy display's grid arrangement in lockstep against guest code written
// from its steps, in both floating-point modes: the positions with the short
// row first and odd rows shifted, the bounds with ordered compares (NaN
// constants included), a column byte at and above 0x80 read signed, the
// sort's first partition and its two calls, and the models placed and marked
// by their joint flags, a slot without a model skipped.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "ty_display_arrangement_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_grid_lockstep();

namespace korv::game::ty_display_grid_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace as = ty_display_arrangement_stand_ins;
using as::kBuild, as::kChoose, as::kChosen, as::kJoints, as::kLayout, as::kMemzero, as::kState;

constexpr u32 kGrid = 0x80319540;
constexpr u32 kSort = 0x80318714;
constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct TyDisplayGridLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplayGridLockstep() {
    bench.load(guest_code_ty_display_grid_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(kMemzero, as::clear_then_log, rk::none);
    bench.register_port(kChoose, as::choose_the_test_slots, rk::none);
    bench.register_port(kSort, lk::stand_in<kSort, 3>, rk::none);
    bench.register_port(kBuild, as::build_model, rk::r3);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kDirty, lk::stand_in<kDirty, 1>, rk::none);
    as::set_records_and_models(cpu());
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void constants(f32 slot0, f32 least, f32 greatest, f32 spacing) {
    rt::write32(cpu(), 0x804DDF74, bits(slot0));
    rt::write32(cpu(), 0x804DDF90, bits(least));
    rt::write32(cpu(), 0x804DDF94, bits(greatest));
    rt::write32(cpu(), 0x804DDF98, bits(spacing));
    // The double equals 2^52 + 2^31, the bias of the usual PowerPC conversion from a signed 32-bit
    // integer to floating point.
    rt::write64(cpu(), 0x804DDFB8, std::bit_cast<u64>(4503601774854144.0));
  }
  // Slot k gets trophy (k * 7) mod 11 and the key keys[k mod size].
  void slots(u32 n, const std::vector<i32>& keys) {
    // Since 7 and 11 share no factor, slots 0 to 10 get distinct trophies and slot 11 starts again
    // at trophy 0. The keys must not be empty, because their count is the divisor.
    for (u32 k = 0; k < n; ++k) {
      rt::write32(cpu(), kChosen + 8 * k, (k * 7) % 11);
      rt::write32(cpu(), kChosen + 8 * k + 4, u32(keys[k % keys.size()]));
    }
  }
};

TEST_F(TyDisplayGridLockstep, PositionsBoundsSortAndModels) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 n;
    u8 columns;
    u32 flag;
    f32 slot0, least, greatest, spacing;
    std::vector<i32> keys;
  };
  // Holds duplicates and both ends of the i32 range, whose difference would overflow, so ordering
  // by subtraction would go wrong.
  const std::vector<i32> mixed = {5, 9, 5, i32(0x80000000), 0x7FFFFFFF, -1, 0, 9, 2};
  // Seven in three columns leave a remainder of 1, so row 0 holds one slot and two full rows
  // follow; six leave none. The flag 0x80000000 is non-zero yet negative as i32.
  const Case cases[] = {
      {"no trophy", 0, 3, 0, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"one trophy", 1, 1, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"two: no sort", 2, 2, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, {1, 2}},
      {"seven in three columns, odd rows shifted", 7, 3, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"six in three columns", 6, 3, 0x80000000, -0.5f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"ten: slots 7 to 9 unsorted", 10, 3, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"thirteen in four columns", 13, 4, 0, 0.25f, 1000.0f, -1000.0f, -2.75f, {3, 3, 3, 3}},
      {"column byte 0x85 reads negative", 9, 0x85, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"column byte 0x7F", 9, 0x7F, 1, 0.25f, 1000.0f, -1000.0f, 7.3f, mixed},
      {"NaN spacing", 7, 3, 1, 0.25f, 1000.0f, -1000.0f, kNaN, mixed},
      {"NaN slot 0", 7, 3, 1, kNaN, 1000.0f, -1000.0f, 7.3f, mixed},
      {"NaN bounds start", 8, 3, 1, 0.25f, kNaN, kNaN, 7.3f, mixed},
      {"bounds start inside the grid", 12, 5, 1, 0.25f, 3.0f, 4.0f, 1e-3f, {7, -7}},
      {"large spacing", 11, 3, 1, 0.25f, 1000.0f, -1000.0f, 3.4e38f, mixed},
      {"forty in twenty columns", 40, 20, 1, 0.25f, 1000.0f, -1000.0f, 0.1f, mixed},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    lk::clear_log(cpu());
    constants(c.slot0, c.least, c.greatest, c.spacing);
    rt::write32(cpu(), kState + 8, c.n);
    rt::write8(cpu(), kState + 0x75, c.columns);
    rt::write32(cpu(), kState + 0x78, 0x5A5A5A5A);
    slots(c.n, c.keys);
    // Entry 40 lies one past the last slot of the largest case, and the numbered fill replaces
    // joints left by the case before.
    for (u32 k = 0; k < 41; ++k) rt::write32(cpu(), kJoints + 4 * k, 0xEEEE0000 + k);
    // Distinct values, such as 0x1B1B1B1B in r27, expose a callee-saved register restored from the
    // wrong place; f31 gets two different halves for the same reason.
    for (u32 r = 27; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpr[31] = {-31.5, 31.25};
    // Zero selects round to nearest and clears the sticky exception bits an earlier case may have
    // set.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kGrid, {c.flag});
  });
}

}  // namespace
}  // namespace korv::game::ty_display_grid_lockstep_test
