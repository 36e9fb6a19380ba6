// The CPU attack unit's attack choice against the target: the weighted pick
// (single-precision sums, the empty and near-zero lists, ties, the
// assertion), the reaction countdown with signed levels and the conversion's
// limits, the kind-8 and kind-14 angle tests and the held-item choice at
// their angle and distance bounds, and the decision's order of draws, callee
// arguments and early returns.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_attack_choice {
namespace {

using cpu_attack_testing::CpuAttackTest;

// The list is written at kList, while the choice and the countdown are words inside the fighter
// record at kFp. The tests therefore check what was stored in the record separately from what came
// back in r3.
constexpr u32 kList = 0x80522000, kChoice = CpuAttackTest::kFp + 0x1B2C, kCountdown1ABC = CpuAttackTest::kFp + 0x1ABC;
constexpr u32 kItemGObj = 0x80509000;
// Radians as doubles, slightly under the exact angles: 5 degrees is 0.0872664626 and kDeg5 is
// 0.0872664619. Cases that sit on a bound round them through f32 first, so that the input equals
// the nearest single and shows whether the bound itself is in or out.
constexpr f64 kDeg5 = 0.08726646192371845, kDeg15 = 0.26179938577115536, kDeg40 = 0.6981316953897476,
              kDeg45 = 0.7853981573134661, kDeg50 = 0.8726646192371845, kDeg60 = 1.0471975430846214,
              kDeg75 = 1.3089969288557768;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// Starts from a fighter whose target at 0x1ACC is kTp and whose held-item word at 0x1974 is 0. A
// test that needs no target or an item in hand overwrites these words itself.
struct CpuAttackChoice : CpuAttackTest {
  CpuAttackChoice() {
    f.set_u32(kFp + 0x1ACC, kTp);
    f.set_u32(kFp + 0x1974, 0);
  }
  void options(const std::vector<std::pair<u32, f32>>& entries) {
    // Entries lie 36 bytes apart, with the id at +0 and the weight at +0x18. The word at +4 gets a
    // non-zero filler, so that a pick reading it by mistake would not see a harmless 0.
    u32 e = kList;
    for (const auto& [id, weight] : entries) {
      f.set_u32(e, id);
      f.set_u32(e + 4, 0x11111111);
      f.set_f32(e + 0x18, weight);
      e += 36;
    }
    // An id of 0 ends the list, so no entry may use 0 as its id. With no entries this lands on the
    // first word and makes the list empty.
    f.set_u32(e, 0);
  }
};

// The pick returns the first entry whose running sum, divided by the total, reaches the draw. A
// total close to zero gives id 0 instead, without the assertion. The draw is made in every case
// here, even for an empty list, so the sequence of random numbers does not depend on the list.
TEST_F(CpuAttackChoice, WeightedPick) {
  struct Case {
    std::vector<std::pair<u32, f32>> entries;
    f64 r;
    u32 id;
  };
  // Weights 1, 1, 2 total 4, so the fractions are 0.25, 0.5 and 1: a draw of 0.25 still gives 11,
  // 0.2500001 gives 12 and 1.0 gives 13. In the last case double sums would total 16777218 and
  // make the first fraction about 0.99999988, below the draw of 0.9999999, so the pick would move
  // on to 12.
  const Case cases[] = {
      {{}, 0.5, 0},
      {{{11, 1.0f}, {12, 1.0f}, {13, 2.0f}}, 0.5, 12},
      {{{11, 1.0f}, {12, 1.0f}, {13, 2.0f}}, 0.25, 11},  // ties go to the earlier entry
      {{{11, 1.0f}, {12, 1.0f}, {13, 2.0f}}, 0.2500001, 12},
      {{{11, 1.0f}, {12, 1.0f}, {13, 2.0f}}, 1.0, 13},
      {{{11, 1.0f}, {12, 1.0f}, {13, 2.0f}}, 0.0, 11},
      {{{11, 0.0f}, {12, 0.0f}}, 0.0, 0},
      {{{11, 1.0f}, {12, -1.0f}}, 0.0, 0},
      {{{11, 0.000005f}}, 0.0, 0},
      {{{11, -0.00002f}}, 0.5, 11},  // a negative total: the fraction is still 1
      {{{0xFFFFFFFF, 1.0f}}, 0.5, 0xFFFFFFFF},
      // The sums are singles: 16777216 + 1 + 1 stays 16777216, so the first
      // entry's fraction is 1.
      {{{11, 16777216.0f}, {12, 1.0f}, {13, 1.0f}}, 0.9999999, 11},
  };
  for (const Case& c : cases) {
    fresh();
    options(c.entries);
    draws = {c.r};
    cpu().regs.gpr[3] = kList;
    f.call(kWeightedPick);
    EXPECT_EQ(cpu().regs.gpr[3], c.id) << c.entries.size() << " " << c.r;
    EXPECT_EQ(count(kRandf), 1u);
    EXPECT_EQ(count(kAssert), 0u);
  }
}

TEST_F(CpuAttackChoice, WeightedPickPastTheEndAsserts) {
  options({{11, 1.0f}, {12, 1.0f}});
  for (const f64 r : {1.5, kNaN}) {
    fresh();
    draws = {r};
    cpu().regs.gpr[3] = kList;
    f.call(kWeightedPick);
    EXPECT_EQ(cpu().regs.gpr[3], 0u);
    // This must stop the test on failure, because the next line indexes the first recorded call.
    ASSERT_EQ(count(kAssert), 1u) << r;
    const auto a = f.calls_to(kAssert)[0];
    EXPECT_EQ(a.arg(3), 0x803C6108u);
    EXPECT_EQ(a.arg(4), 650u);
    EXPECT_EQ(a.arg(5), 0x804D3B70u);
  }
}

TEST_F(CpuAttackChoice, ReactionCountdown) {
  struct Case {
    i32 level;
    u32 type;
    f64 r;
    u32 countdown;
  };
  // The results fit 10 + (10 - level) * (15 + 15r), truncated to an integer, and then halved when
  // the type is 7. Level 9 with r = 0.5 gives 32.5, so 32; level 5 gives 122.5, so 122, and 61 for
  // type 7. Sums too large for the conversion stop at 0x7FFFFFFF, while those too low and NaN give
  // 0x80000000; the halving comes after that. The type is compared as a whole word, so 0x107 is
  // not 7.
  const Case cases[] = {
      {9, 0, 0.0, 25},
      {9, 7, 0.0, 12},
      {9, 0, 0.5, 32},
      {0, 0, 0.0, 160},
      {5, 7, 0.5, 61},
      {12, 0, 0.5, u32(-35)},
      {12, 7, 0.5, u32(-17)},  // halved toward zero
      {-1000000000, 0, 0.5, 0x7FFFFFFF},
      {-1000000000, 7, 0.5, 0x3FFFFFFF},
      {std::numeric_limits<i32>::min(), 0, 0.5, 0x80000000},  // 10 - L wraps to a large negative
      {0, 0, kNaN, 0x80000000},
      {0, 7, kNaN, 0xC0000000},
      {9, 6, 0.0, 25},
      {9, 0x107, 0.0, 25},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kFp + 0x1A98, u32(c.level));
    f.set_u32(kFp + 0x1A94, c.type);
    draws = {c.r};
    call(kCountdown);
    EXPECT_EQ(word(kCountdown1ABC), c.countdown) << c.level << " " << c.type << " " << c.r;
    EXPECT_EQ(count(kRandf), 1u);
  }
}

TEST_F(CpuAttackChoice, KindEightAngleTest) {
  struct Case {
    u32 airborne;
    f64 a, d;
    u32 ahead;
    f32 own_y, target_y;
    // Exactly the draws the case should use up. The count of random calls is compared with this
    // size, so an empty list also asserts that nothing was drawn.
    std::vector<f64> r;
    u32 result;
    u32 choice;  // 0x99: nothing stored
    u32 ahead_calls;
  };
  // Airborne, the angle must lie strictly between -50 and -40 degrees: -0.75 is about -43.
  // Grounded with the target level or lower, it must be near level. Both then need a distance that
  // 52.5 meets and 53 does not, and ask whether the target is ahead last of all. With the target
  // higher, angles up to and including 60 degrees draw for id 31, and steeper ones give 20 without
  // a draw.
  const Case cases[] = {
      {1, -0.75, 50.0, 1, 0.0f, 0.0f, {}, 1, 27, 1},
      {1, -0.75, 53.0, 1, 0.0f, 0.0f, {}, 0, 0x99, 0},
      {1, -0.75, 50.0, 0, 0.0f, 0.0f, {}, 0, 0x99, 1},
      {1, -f64(f32(kDeg40)), 50.0, 1, 0.0f, 0.0f, {}, 0, 0x99, 0},
      {1, -f64(f32(kDeg50)), 50.0, 1, 0.0f, 0.0f, {}, 0, 0x99, 0},
      {1, 0.0, 10.0, 1, 0.0f, 9.0f, {}, 0, 0x99, 0},  // airborne: no other test
      {2, 0.0, 52.5, 1, 0.0f, 0.0f, {}, 1, 27, 1},    // 2 is not airborne
      {0, -0.05, 52.5, 1, 0.0f, 0.0f, {}, 1, 27, 1},
      {0, -0.05236, 60.0, 1, 0.0f, -3.0f, {}, 0, 0x99, 0},  // target lower, too far
      {0, 0.0, 10.0, 0, 0.0f, 0.0f, {}, 0, 0x99, 1},        // level: y(fp) >= y(tp)
      {0, f64(f32(kDeg5)), 10.0, 1, 0.0f, 0.0f, {}, 0, 0x99, 0},
      {0, 0.5236, 60.0, 1, 0.0f, 5.0f, {0.2}, 1, 0x99, 0},  // 1 with nothing stored
      {0, 0.5236, 60.0, 1, 0.0f, 5.0f, {0.05}, 1, 31, 0},
      {0, 1.1, 60.0, 1, 0.0f, 5.0f, {}, 1, 20, 0},
      {0, f64(f32(kDeg60)), 60.0, 1, 0.0f, 5.0f, {0.05}, 1, 31, 0},
      {0, 0.0, kNaN, 1, 0.0f, 5.0f, {0.5}, 1, 0x99, 0},
  };
  for (const Case& c : cases) {
    fresh();
    // A marker the test function is not expected to store, so a case can tell "returned 1 and
    // stored nothing" from "stored 0".
    f.set_u32(kChoice, 0x99);
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_f32(kFp + 0xB4, c.own_y);
    f.set_f32(kTp + 0xB4, c.target_y);
    r3_of(kAhead, c.ahead);
    draws.assign(c.r.begin(), c.r.end());
    EXPECT_EQ(call_f(kKind8, c.a, c.d), c.result) << c.airborne << " " << c.a << " " << c.d;
    EXPECT_EQ(word(kChoice), c.choice) << c.airborne << " " << c.a << " " << c.d;
    EXPECT_EQ(count(kAhead), c.ahead_calls) << c.airborne << " " << c.a << " " << c.d;
    // The airborne test asks from the first site, the grounded one from the second.
    const std::vector<u32> at(c.ahead_calls, c.airborne == 1 ? 0 : 1);
    EXPECT_EQ(sites(kKind8, kAhead), at) << c.airborne << " " << c.a << " " << c.d;
    EXPECT_EQ(count(kRandf), c.r.size());
  }
}

TEST_F(CpuAttackChoice, KindFourteenAngleTest) {
  struct Case {
    u32 airborne, target_airborne;
    f64 a, d;
    u32 ahead, same_island;
    u32 result, choice;
    u32 ahead_calls, island_calls;
  };
  // An airborne fighter is turned away before any query; otherwise the target must be ahead. Near
  // level, id 27 also needs a target that is not airborne, a distance not above 80 (so NaN passes)
  // and, asked last, the same island. The steep bands include their lower bounds: 45 degrees gives
  // 49, 60 gives 50, and 75 or more gives 51. Those rows answer 0 for the island to show that it
  // plays no part. An angle of 0.7, about 40 degrees, falls in the gap between.
  const Case cases[] = {
      {1, 0, 0.0, 10.0, 1, 1, 0, 0x99, 0, 0},
      {0, 0, 0.0, 10.0, 1, 1, 1, 27, 1, 1},
      {0, 0, 0.0, 80.0, 1, 1, 1, 27, 1, 1},
      {0, 0, 0.0, kNaN, 1, 1, 1, 27, 1, 1},
      {0, 0, 0.0, 80.5, 1, 1, 0, 0x99, 1, 0},
      {0, 0, 0.0, 10.0, 0, 1, 0, 0x99, 1, 0},
      {0, 1, 0.0, 10.0, 1, 1, 0, 0x99, 1, 0},
      {0, 2, -0.08, 10.0, 1, 1, 1, 27, 1, 1},
      {0, 0, 0.0, 10.0, 1, 0, 0, 0x99, 1, 1},
      {0, 0, f64(f32(kDeg45)), 10.0, 1, 0, 1, 49, 1, 0},
      {0, 0, f64(f32(kDeg60)), 10.0, 1, 0, 1, 50, 1, 0},
      {0, 0, f64(f32(kDeg75)), 10.0, 1, 0, 1, 51, 1, 0},
      {0, 0, 2.0, 10.0, 1, 0, 1, 51, 1, 0},
      {0, 0, 0.7, 10.0, 1, 1, 0, 0x99, 1, 0},
      {0, 0, -1.0, 10.0, 1, 1, 0, 0x99, 1, 0},
      {0, 0, kNaN, 10.0, 1, 1, 0, 0x99, 1, 0},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kChoice, 0x99);
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_u32(kTp + 0xE0, c.target_airborne);
    r3_of(kAhead, c.ahead);
    r3_of(kSameIsland, c.same_island);
    EXPECT_EQ(call_f(kKind14, c.a, c.d), c.result) << c.a << " " << c.d;
    EXPECT_EQ(word(kChoice), c.choice) << c.a << " " << c.d;
    EXPECT_EQ(count(kAhead), c.ahead_calls) << c.a << " " << c.d;
    // The arguments are read from the first call only when one was expected, and a wrong count
    // stops the test before that indexing.
    ASSERT_EQ(count(kSameIsland), c.island_calls) << c.a << " " << c.d;
    if (c.island_calls) {
      EXPECT_EQ(f.calls_to(kSameIsland)[0].arg(3), kFp);
      EXPECT_EQ(f.calls_to(kSameIsland)[0].arg(4), kTp);
    }
  }
}

TEST_F(CpuAttackChoice, HeldItemChoice) {
  // Answers for the callees of the held-item choice. With the defaults the target is ahead, the
  // value of -1 lies outside the range that chooses id 2, and every predicate is 0, so a case
  // changes just the answers that steer it to its branch.
  struct Results {
    u32 r5908 = 0, r5A90 = 0;
    f64 value = -1.0;
    u32 r59C0 = 0;
    u32 count = 0xFFFFFFFF;
    u32 ahead = 1, r5A5C = 0, r5A28 = 0, r59E4 = 0;
  };
  struct Case {
    Results r;
    u32 kind;
    f64 a, d;
    u32 result, choice;
  };
  // Copies the defaults and lets the case's lambda change single fields, so that each row shows
  // only what differs.
  auto with = [](auto set) {
    Results r;
    set(r);
    return r;
  };
  // The rows follow the order of the branches. A value above 0 and below 60 gives 2, unless one of
  // the first two predicates already ended the choice. For a counted item a count of 0 gives 40;
  // otherwise a distance above 30 at under 5 degrees gives 15 for kind 22 and 2 for kind 21, and a
  // nearer or steeper target gives 42. For a swung item angles beyond 75 degrees give 13 upward
  // and 14 downward even when the target is not ahead.
  const Case cases[] = {
      {with([](Results& r) {
         r.r5908 = 1;
         r.value = 10.0;
       }),
       0, 0.0, 10.0, 0, 0x99},
      {with([](Results& r) {
         r.r5A90 = 1;
         r.value = 10.0;
       }),
       0, 0.0, 10.0, 0, 0x99},
      {with([](Results& r) { r.value = 59.9; }), 0, 0.0, 10.0, 1, 2},
      {with([](Results& r) { r.value = 60.0; }), 0, 0.0, 10.0, 0, 0x99},
      {with([](Results& r) { r.value = 0.0; }), 0, 0.0, 10.0, 0, 0x99},
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 0;
       }),
       0, 0.0, 10.0, 1, 40},
      {with([](Results& r) { r.r59C0 = 1; }), 0, 0.0, 10.0, 1, 42},  // count -1: no 40
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 3;
         r.ahead = 0;
       }),
       0, 0.0, 40.0, 0, 0x99},
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 3;
       }),
       22, 0.0, 30.0, 1, 42},
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 3;
       }),
       22, f64(f32(kDeg5)), 40.0, 1, 42},
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 3;
       }),
       22, -0.05, 30.5, 1, 15},
      {with([](Results& r) {
         r.r59C0 = 1;
         r.count = 3;
       }),
       21, -0.05, 30.5, 1, 2},
      {with([](Results& r) { r.r5A5C = 1; }), 0, 0.0, 10.0, 1, 2},
      {with([](Results& r) {
         r.r5A28 = 1;
         r.ahead = 0;
       }),
       0, 1.4, 10.0, 1, 13},
      {with([](Results& r) {
         r.r5A28 = 1;
         r.ahead = 0;
       }),
       0, -1.4, 10.0, 1, 14},
      {with([](Results& r) {
         r.r5A28 = 1;
         r.ahead = 0;
       }),
       0, f64(f32(kDeg75)), 10.0, 0, 0x99},
      {with([](Results& r) { r.r5A28 = 1; }), 34, 0.5, 10.0, 1, 14},
      {with([](Results& r) { r.r5A28 = 1; }), 33, 0.5, 10.0, 0, 0x99},
      {with([](Results& r) { r.r5A28 = 1; }), 34, -f64(f32(kDeg15)), 10.0, 1, 14},
      {with([](Results& r) { r.r5A28 = 1; }), 0, 0.2, 10.0, 1, 15},
      {with([](Results& r) { r.ahead = 0; }), 0, 0.2, 30.5, 1, 42},
      {with([](Results& r) {}), 0, 0.2, 30.0, 0, 0x99},
      {with([](Results& r) { r.r59E4 = 1; }), 0, 0.2, 40.0, 0, 0x99},
      {with([](Results& r) {}), 0, f64(f32(kDeg15)), 40.0, 0, 0x99},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kChoice, 0x99);
    f.set_u32(kFp + 0x1974, kItemGObj);
    // The kind is read from the item record, while the fighter holds only the GObj, so the two
    // need different addresses for the argument checks below to tell them apart.
    f.set_u32(kItem + 0x10, c.kind);
    r3_of(kItem5908, c.r.r5908);
    r3_of(kState5A90, c.r.r5A90);
    f1_of(kItemValue, c.r.value);
    r3_of(kItem59C0, c.r.r59C0);
    r3_of(kItemCount, c.r.count);
    r3_of(kAhead, c.r.ahead);
    r3_of(kItem5A5C, c.r.r5A5C);
    r3_of(kItem5A28, c.r.r5A28);
    r3_of(kItem59E4, c.r.r59E4);
    EXPECT_EQ(call_f(kHeldItem, c.a, c.d, kFp, kItem), c.result) << c.kind << " " << c.a << " " << c.d;
    EXPECT_EQ(word(kChoice), c.choice) << c.kind << " " << c.a << " " << c.d;
    // Item predicates take the item record, the GObj queries the GObj.
    for (const u32 p : {kItem5908, kItem59C0, kItem5A5C, kItem5A28, kItem59E4})
      for (const auto& call : f.calls_to(p)) EXPECT_EQ(call.arg(3), kItem) << std::hex << p;
    for (const u32 p : {kItemValue, kItemCount})
      for (const auto& call : f.calls_to(p)) EXPECT_EQ(call.arg(3), kItemGObj) << std::hex << p;
    for (const u32 p : {kState5A90, kAhead})
      for (const auto& call : f.calls_to(p)) EXPECT_EQ(call.arg(3), kFp) << std::hex << p;
    // The counted item asks whether the target is ahead from the first site,
    // the swung item from the second.
    const std::vector<u32> at(count(kAhead), c.r.r59C0 != 0 ? 0 : 1);
    EXPECT_EQ(sites(kHeldItem, kAhead), at) << c.kind << " " << c.a << " " << c.d;
  }
}

struct CpuDecision : CpuAttackChoice {
  // Opens every gate of the decision: flag bit 0x04 set, a target 40 away, level and ahead. A test
  // then closes one gate at a time.
  CpuDecision() {
    f.set_u8(kFp + 0x1B81, 0x04);
    f.set_u32(kFp + 0x1A98, 9);
    f.set_u32(kFp + 0x4, 0);
    f.set_f32(kFp + 0xB0, 5.0f);
    f.set_f32(kFp + 0xB4, 1.0f);
    f.set_f32(kTp + 0xB0, 1.0f);
    f.set_f32(kTp + 0xB4, 3.0f);
    f.set_u32(kCpuData + 0xC, 0x80523000);
    for (u32 kind = 0; kind < 32; ++kind) f.set_u32(0x80523000 + 4 * kind, list_of(kind));
    f1_of(kDistance, 40.0);
    r3_of(kAhead, 1);
    f1_of(kAngle, 0.0);
  }
  static u32 list_of(u32 kind) { return 0x80523100 + 0x10 * kind; }
  // The decision's callees in this unit as stand-ins, with these results.
  void stub_units(u32 pick, u32 kind8, u32 kind14, u32 held) {
    results = {pick, kind8, kind14, held};
    if (units_stubbed) return;
    units_stubbed = true;
    f.stub(kWeightedPick, [this](rt::Cpu& c) { c.regs.gpr[3] = results[0]; });
    f.stub(kKind8, [this](rt::Cpu& c) { c.regs.gpr[3] = results[1]; });
    f.stub(kKind14, [this](rt::Cpu& c) { c.regs.gpr[3] = results[2]; });
    f.stub(kHeldItem, [this](rt::Cpu& c) { c.regs.gpr[3] = results[3]; });
  }
  std::array<u32, 4> results{};
  bool units_stubbed = false;
  u32 decide(i32 countdown, std::vector<f64> r) {
    // Starts from a non-zero choice, so an expected 0 proves that the decision cleared the word.
    // The draws are used in order: first the countdown's, then the chance's.
    f.set_u32(kChoice, 0x99);
    f.set_u32(kCountdown1ABC, u32(countdown));
    draws.assign(r.begin(), r.end());
    return call(kDecision);
  }
};

TEST_F(CpuDecision, EarlyReturns) {
  stub_units(5, 0, 0, 0);
  struct Case {
    u32 target;
    u8 flags;
    i32 countdown;
    i32 countdown_after;
  };
  // 0xFB has every flag bit except 0x04. A positive countdown loses 1 and the decision stops for
  // that call, even when it has just reached 0, so the choice itself comes one call later. None of
  // these paths may call or draw anything.
  for (const Case c : {Case{0, 0x04, 0, 0},
                       {kTp, 0xFB, 0, 0},
                       {kTp, 0x04, 1, 0},
                       {kTp, 0x04, 7, 6},
                       {kTp, 0x04, 0x7FFFFFFF, 0x7FFFFFFE}}) {
    fresh();
    f.set_u32(kFp + 0x1ACC, c.target);
    f.set_u8(kFp + 0x1B81, c.flags);
    EXPECT_EQ(decide(c.countdown, {}), 0u);
    EXPECT_EQ(word(kChoice), 0u);
    EXPECT_EQ(word(kCountdown1ABC), u32(c.countdown_after));
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(CpuDecision, WallStopsAfterTheCountdownIsRecomputed) {
  stub_units(5, 0, 0, 0);
  r3_of(kWall, 1);
  for (const i32 countdown : {0, -3}) {
    fresh();
    EXPECT_EQ(decide(countdown, {0.5}), 0u);
    EXPECT_EQ(word(kCountdown1ABC), 32u);  // level 9, r = 0.5
    ASSERT_EQ(count(kWall), 1u);
    EXPECT_EQ(f.calls_to(kWall)[0].arg(3), kFp);
    EXPECT_EQ(count(kDistance), 0u);
    EXPECT_EQ(word(kChoice), 0u);
  }
  // Type 7 halves the recomputed countdown here as well: 32 becomes 16.
  fresh();
  f.set_u32(kFp + 0x1A94, 7);
  decide(0, {0.5});
  EXPECT_EQ(word(kCountdown1ABC), 16u);
}

TEST_F(CpuDecision, AngleAndDistanceOfTheTarget) {
  stub_units(5, 0, 0, 0);
  // The exact difference is -16777217, which has no single; it rounds to 16777216, so a difference
  // kept in double would fail the check. The height difference is target minus fighter, -2 - 1 =
  // -3, and keeps its sign, while the horizontal one loses it.
  f.set_f32(kTp + 0xB0, -16777216.0f);
  f.set_f32(kFp + 0xB0, 1.0f);  // |x(tp) - x(fp)| as a single: 16777216
  f.set_f32(kTp + 0xB4, -2.0f);
  decide(0, {0.5, 0.5});
  ASSERT_EQ(count(kDistance), 1u);
  EXPECT_EQ(f.calls_to(kDistance)[0].arg(3), kFp);
  EXPECT_EQ(f.calls_to(kDistance)[0].arg(4), kTp);
  ASSERT_EQ(count(kAngle), 1u);
  EXPECT_EQ(f.calls_to(kAngle)[0].farg(1), -3.0);
  EXPECT_EQ(f.calls_to(kAngle)[0].farg(2), 16777216.0);
}

TEST_F(CpuDecision, HeldItemDecides) {
  for (const u32 held : {1u, 0u}) {
    fresh();
    stub_units(5, 1, 1, held);
    f.set_u32(kFp + 0x1974, kItemGObj);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f1_of(kAngle, 0.1);
    f1_of(kDistance, 10.3);  // below 30: only the held item's choice decides
    EXPECT_EQ(decide(0, {0.5}), held);
    ASSERT_EQ(count(kHeldItem), 1u);
    const auto h = f.calls_to(kHeldItem)[0];
    EXPECT_EQ(h.arg(3), kFp);
    EXPECT_EQ(h.arg(4), kItem);
    // 0.1 and 10.3 have no exact single, so these checks fail if the decision passes on the
    // callee's doubles without rounding them.
    EXPECT_EQ(h.farg(1), f64(0.1f));
    EXPECT_EQ(h.farg(2), f64(10.3f));
    EXPECT_EQ(count(kRandf), 1u);  // the countdown's only
    EXPECT_EQ(count(kAhead) + count(kWeightedPick) + count(kKind8) + count(kKind14), 0u);
    EXPECT_EQ(word(kChoice), 0u);
  }
}

TEST_F(CpuDecision, DistanceAndChanceGate) {
  stub_units(5, 0, 0, 0);
  struct Case {
    f64 d, r;
    u32 result;
  };
  // The distance test rejects values below 30, so 30.0 and NaN pass; a chance of exactly 0.75
  // passes too. Both draws are made even at 29.9, which keeps the random sequence the same for
  // near and far targets.
  for (const Case c : {Case{29.9, 0.5, 0}, {30.0, 0.75, 1}, {30.0, 0.7500001, 0}, {kNaN, 0.5, 1}}) {
    fresh();
    f1_of(kDistance, c.d);
    EXPECT_EQ(decide(0, {0.5, c.r}), c.result) << c.d << " " << c.r;
    EXPECT_EQ(count(kRandf), 2u);
    EXPECT_EQ(count(kWeightedPick), c.result);
    EXPECT_EQ(word(kChoice), c.result ? 5u : 0u);
  }
}

TEST_F(CpuDecision, KindTestsThenTheOptionList) {
  struct Case {
    u32 kind;
    f64 a;
    u32 airborne;
    u32 kind8, kind14, ahead, pick;
    u32 result, choice;
    bool asks_ahead;
  };
  // For kind 13 any non-zero airborne word counts, so 2 gives id 38 here although the kind-8 test
  // treats 2 as grounded. The angle must be below -45 degrees: -0.8 is about -45.8, and exactly
  // -45 falls through. The picked id is tested for being non-zero, not positive, so 0x80000000
  // still makes the decision return 1.
  const Case cases[] = {
      {14, 0.0, 0, 0, 1, 1, 5, 1, 0, false},
      {14, 0.0, 0, 0, 0, 1, 5, 1, 5, true},
      {8, 0.0, 0, 1, 0, 1, 5, 1, 0, false},
      {8, 0.0, 0, 0, 0, 1, 5, 1, 5, true},
      {13, -0.8, 1, 0, 0, 1, 5, 1, 38, false},
      {13, -0.8, 2, 0, 0, 1, 5, 1, 38, false},
      {13, -0.8, 0, 0, 0, 1, 5, 0, 0, true},
      {13, -f64(f32(kDeg45)), 1, 0, 0, 1, 5, 0, 0, true},
      {13, 0.0, 1, 0, 0, 1, 5, 1, 5, true},
      {0, 0.0, 0, 0, 0, 1, 0x80000000, 1, 0x80000000, true},
      {0, 0.0, 0, 0, 0, 1, 0, 0, 0, true},
      {0, 0.0, 0, 0, 0, 0, 5, 0, 0, true},
      {0, f64(f32(kDeg5)), 0, 0, 0, 1, 5, 0, 0, true},
      {0, -0.08, 0, 0, 0, 1, 5, 1, 5, true},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0xE0, c.airborne);
    f1_of(kAngle, c.a);
    r3_of(kAhead, c.ahead);
    stub_units(c.pick, c.kind8, c.kind14, 0);
    EXPECT_EQ(decide(0, {0.5, 0.5}), c.result) << c.kind << " " << c.a << " " << c.airborne;
    EXPECT_EQ(word(kChoice), c.choice) << c.kind << " " << c.a;
    EXPECT_EQ(count(kAhead), c.asks_ahead ? 1u : 0u) << c.kind << " " << c.a;
    for (const u32 k : {kKind8, kKind14})
      for (const auto& call : f.calls_to(k)) {
        EXPECT_EQ(call.arg(3), kFp);
        EXPECT_EQ(call.farg(1), c.a);
        EXPECT_EQ(call.farg(2), 40.0);
      }
    EXPECT_EQ(count(kKind8), c.kind == 8 ? 1u : 0u);
    EXPECT_EQ(count(kKind14), c.kind == 14 ? 1u : 0u);
    // Whether the target is ahead is asked before the angle is tested, so a case at exactly 5
    // degrees still counts one query although it never reaches the pick.
    const bool picks = c.asks_ahead && c.ahead && std::abs(c.a) < f64(f32(kDeg5));
    ASSERT_EQ(count(kWeightedPick), picks ? 1u : 0u) << c.kind << " " << c.a;
    if (picks) {
      EXPECT_EQ(f.calls_to(kWeightedPick)[0].arg(3), list_of(c.kind)) << c.kind << " " << c.a;
    }
  }
}

// The decision with the unit's own kind test and weighted pick ported.
struct CpuDecisionWithPortedCallees : CpuAttackChoice {
  CpuDecisionWithPortedCallees() {
    f.set_u8(kFp + 0x1B81, 0x04);
    f.set_u32(kFp + 0x1A98, 9);
    f.set_u32(kFp + 0x4, 8);
    f.set_u32(kFp + 0xE0, 0);
    f.set_f32(kFp + 0xB4, 1.0f);
    f.set_u32(kCpuData + 0xC, 0x80523000);
    f.set_u32(0x80523000 + 4 * 8, kList);
    r3_of(kAhead, 1);
  }
};

TEST_F(CpuDecisionWithPortedCallees, KindEightTestReturnsOneWithNothingStored) {
  f.set_f32(kTp + 0xB4, 3.0f);  // higher
  f1_of(kAngle, 0.5236);        // 30 degrees
  f1_of(kDistance, 40.0);
  // At 30 degrees with a higher target the kind test draws, and 0.5 is too high for id 31. Its 1
  // still ends the decision, so the third draw belongs to it and not to the pick.
  draws = {0.5, 0.5, 0.5};  // countdown, chance, the kind test's draw
  f.set_u32(kChoice, 0x99);
  EXPECT_EQ(call(kDecision), 1u);
  EXPECT_EQ(word(kChoice), 0u);
  EXPECT_EQ(count(kRandf), 3u);
  EXPECT_EQ(count(kAhead), 0u);
}

TEST_F(CpuDecisionWithPortedCallees, KindEightFallsThroughToTheWeightedPick) {
  f.set_f32(kTp + 0xB4, -2.0f);  // lower, 3 degrees below, too far for id 27
  f1_of(kAngle, -0.05236);
  f1_of(kDistance, 60.0);
  options({{0xFFFFFFFF, 1.0f}});
  draws = {0.5, 0.5, 0.5};  // countdown, chance, the pick's draw
  EXPECT_EQ(call(kDecision), 1u);
  EXPECT_EQ(word(kChoice), 0xFFFFFFFFu);
  EXPECT_EQ(count(kRandf), 3u);
  EXPECT_EQ(count(kAhead), 1u);
  // An empty list: the pick draws, stores 0, and the decision gives 0.
  fresh();
  options({});
  // The first decision left 32 here. Without this reset the second call would only count down to
  // 31 and return before reaching the pick.
  f.set_u32(kCountdown1ABC, 0);
  draws = {0.5, 0.5, 0.5};
  EXPECT_EQ(call(kDecision), 0u);
  EXPECT_EQ(word(kChoice), 0u);
  EXPECT_EQ(count(kRandf), 3u);
}

}  // namespace
}  // namespace korv::game::cpu_attack_choice
