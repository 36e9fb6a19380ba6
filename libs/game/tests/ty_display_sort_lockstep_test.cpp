// The trophy display's quicksorts in lockstep against guest code written from
// their steps: the entries' final order, and the four calls of itself with
// their ranges and call sites, over small and larger ranges with equal keys,
// the extreme signed keys, and for the single key NaNs, signed zeros,
// infinities and denormals in both floating-point modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Sorts entries in guest memory with two recursive routines and has expect_clean_check compare the
// runs. A case writes its keys with set() or set_bits() and passes the array with a left and a
// right index, both inclusive. The sorts change the array in place, so the keys are written again
// before each check.
const korv::testing::GuestCode& guest_code_ty_display_sort_lockstep();

namespace korv::game::ty_display_sort_lockstep_test {
namespace {

// The two order opposite ways: kSortBySingle puts smaller singles first, kSort puts larger signed
// integers first.
constexpr u32 kSortBySingle = 0x8031830C, kSort = 0x80318714;
constexpr u32 kEntries = 0x80A30000;

struct TyDisplaySortLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplaySortLockstep() {
    bench.load(guest_code_ty_display_sort_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(const std::vector<i32>& keys) {
    for (u32 k = 0; k < keys.size(); ++k) {
      // An entry is 8 bytes, a tag and then the key. The tag is the starting index plus 0x100, so
      // entries with equal keys can still be told apart after sorting.
      rt::write32(cpu(), kEntries + 8 * k, 0x100 + k);
      rt::write32(cpu(), kEntries + 8 * k + 4, u32(keys[k]));
    }
  }
  // Takes raw bits, so a signalling NaN reaches memory without passing through a floating-point
  // copy that could change it.
  void set_bits(const std::vector<u32>& keys) {
    for (u32 k = 0; k < keys.size(); ++k) {
      rt::write32(cpu(), kEntries + 8 * k, 0x200 + k);
      rt::write32(cpu(), kEntries + 8 * k + 4, keys[k]);
    }
  }
};

TEST_F(TyDisplaySortLockstep, RangesOfManyShapes) {
  // Left 1 with right 0 is an empty range. In the inner range, indexes 2 to 7 of nine entries,
  // entries 0, 1 and 8 lie outside and must not move.
  const struct {
    std::string what;
    std::vector<i32> keys;
    u32 left, right;
  } cases[] = {
      {"empty", {1, 2}, 1, 0},
      {"one", {1}, 0, 0},
      {"two in order", {2, 1}, 0, 1},
      {"two out of order", {1, 2}, 0, 1},
      {"three", {1, 3, 2}, 0, 2},
      {"extremes", {5, i32(0x80000000), 0x7FFFFFFF, -1, 0, 0x7FFFFFFF}, 0, 5},
      {"equal keys", {4, 4, 4, 4, 4, 4, 4}, 0, 6},
      {"ascending", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 11},
      {"descending", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 0, 11},
      {"inner range", {9, 1, 8, 2, 7, 3, 6, 4, 5}, 2, 7},
  };
  for (const auto& c : cases) {
    set(c.keys);
    testing::expect_clean_check(bench, checked, c.what, kSort, {kEntries, c.left, c.right});
  }
  std::vector<i32> keys;
  u32 seed = 99;
  for (u32 k = 0; k < 60; ++k) {
    seed = seed * 1103515245 + 12345;
    // Gives keys from -4 to 4, nine values for sixty entries, so repeats are certain. The fixed
    // seed gives the same list on each run.
    keys.push_back(i32((seed >> 16) % 9) - 4);
  }
  set(keys);
  testing::expect_clean_check(bench, checked, "sixty with repeats", kSort, {kEntries, 0, 59});
}

TEST_F(TyDisplaySortLockstep, SingleKeysWithNaNsZerosAndInfinities) {
  // kSNaN has its quiet bit clear and its sign set, so the NaNs differ in sign as well as in kind.
  constexpr u32 kQNaN = 0x7FC00000, kSNaN = 0xFF800001, kInf = 0x7F800000, kMinusInf = 0xFF800000;
  constexpr u32 kZero = 0, kMinusZero = 0x80000000, kDenormal = 0x00000001, kMinusDenormal = 0x80000003;
  constexpr u32 kOne = 0x3F800000, kMinusHalf = 0xBF000000, kBig = 0x7F7FFFFF;
  struct Case {
    const char* what;
    std::vector<u32> keys;
    u32 left, right;
  };
  const Case cases[] = {
      {"two out of order", {kOne, kMinusHalf}, 0, 1},
      {"a NaN pivot moves nothing", {kOne, kQNaN, kZero}, 0, 2},
      {"NaNs among numbers", {kOne, kQNaN, kMinusHalf, kSNaN, kZero, kBig, kQNaN, kMinusInf, kInf}, 0, 8},
      {"signed zeros are equal", {kMinusZero, kZero, kMinusZero, kZero, kDenormal, kMinusZero}, 0, 5},
      {"denormals and infinities", {kInf, kDenormal, kMinusDenormal, kMinusInf, kZero, kBig, kOne}, 0, 6},
      {"inner range", {kOne, kInf, kMinusHalf, kZero, kQNaN, kMinusInf, kDenormal}, 1, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set_bits(c.keys);
    // Each case starts from the same status word, with no bits carried over from the one before.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kSortBySingle, {kEntries, c.left, c.right});
  });
  std::vector<u32> keys;
  u32 seed = 7;
  for (u32 k = 0; k < 50; ++k) {
    seed = seed * 1103515245 + 12345;
    const u32 pick = (seed >> 16) % 11;
    // Pick 0 gives a NaN and pick 1 a negative zero; the rest step the exponent to give 0.5, 1, 2
    // or 4.
    keys.push_back(pick == 0 ? kQNaN : pick == 1 ? kMinusZero : 0x3F000000 + ((seed >> 8) & 0x3) * 0x00800000);
  }
  set_bits(keys);
  testing::expect_clean_check(bench, checked, "fifty with repeats", kSortBySingle, {kEntries, 0, 49});
}

}  // namespace
}  // namespace korv::game::ty_display_sort_lockstep_test
