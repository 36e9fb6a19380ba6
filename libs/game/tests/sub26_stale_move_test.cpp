// The stale-move attack id, its instance numbers and the stale-move factor on
// the port fixture: the nine-entry ring search, the early end at an empty
// entry, the never-stale id 1 and the debug bypass.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Follows an attack id from the fighter's fields to the factor that weakens a repeated attack.
// Storing an id at 0x2068 draws an instance number for 0x206C from a stubbed counter. The factor
// function walks a ring of recent ids and subtracts one decrement from 1.0 for each match. The
// last function looks up the ring for the fighter's slot, runs that search for real and multiplies
// the value by the factor. The decrement table and its pointer must be in place before a factor is
// asked for.
constexpr u32 ft_800890BC = 0x800890BC;
constexpr u32 ft_800890D0 = 0x800890D0;
constexpr u32 ft_80089118 = 0x80089118;
constexpr u32 ft_80089228 = 0x80089228;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 plStale_IncrementAttackInstance = 0x80037208;
constexpr u32 Player_GetStaleMoveTableIndexPtr = 0x80036244;
constexpr u32 kDbLevel = 0x804D4A08;
constexpr u32 kDecrementsPointer = 0x804D6548;  // Fighter_804D6548

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kQueue = 0x80530000;
constexpr u32 kDecrements = 0x80531000;


class Sub26StaleMove : public ::testing::Test {
 protected:
  Sub26StaleMove() {
    f.register_unit("vantor/ft/ft_0881");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kDecrementsPointer, kDecrements);
    for (u32 i = 0; i < 10; ++i) f.set_f32(kDecrements + 4 * i, decrement(i));
    engine_smoke::plant_bl_calls(f, ft_800890D0, {plStale_IncrementAttackInstance});
    engine_smoke::plant_bl_calls(f, ft_800892A0, {plStale_IncrementAttackInstance});
    // Only the lookup is stubbed. The factor search is the real function, so it leaves no entry in
    // the call record.
    engine_smoke::plant_bl_calls(f, ft_80089228, {Player_GetStaleMoveTableIndexPtr, ft_80089118});
    f.stub(plStale_IncrementAttackInstance, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_instance++; });
    f.stub(Player_GetStaleMoveTableIndexPtr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kQueue; });
  }
  // Every age has its own amount, 0.0307 for age 0 and 0.0407 for age 1, so the factor tells which
  // ages matched.
  static f32 decrement(u32 age) { return 0.01f * f32(age + 3) + 0.0007f; }
  // Entries by index; next is the index word.
  void set_queue(u32 next, const std::vector<u16>& ids) {
    // The index word is followed by ten four-byte entries with the id in the first halfword.
    // Entries without a given id become 0, which ends the search. The second halfword gets 0x7700
    // plus the entry number, which equals none of the ids searched for, so reading the wrong half
    // cannot match.
    f.set_u32(kQueue, next);
    for (u32 e = 0; e < 10; ++e) {
      f.set_u16(kQueue + 4 + 4 * e, e < ids.size() ? ids[e] : 0);
      f.set_u16(kQueue + 6 + 4 * e, u16(0x7700 + e));
    }
  }
  testing::PortFixture f;
  // Wider than 16 bits on purpose: the first number drawn is stored as 0x2345.
  u32 next_instance = 0x12345;
};

TEST_F(Sub26StaleMove, ResetAndInstanceNumbers) {
  f.cpu().regs.gpr[3] = kFighter;
  // A reset leaves id 1 and instance number 0, without drawing a number.
  EXPECT_EQ(fighter_stores(f.call(ft_800890BC)),
            (std::vector<std::string>{store(kFighter + 0x2068, 1), store16(kFighter + 0x206C, 0)}));

  struct Case {
    const char* what;
    u32 stored, id;
    bool draws;
  };
  // A number is drawn when the id differs from the stored one, or when it is 1. Repeating id 9
  // must neither store nor call.
  const Case cases[] = {{"a new attack", 7, 9, true},
                        {"the same attack", 9, 9, false},
                        {"id 1 always draws", 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x2068, c.stored);
    const size_t before = f.calls().size();
    // Taken before the call, because the stub advances the counter.
    const u32 instance = next_instance;
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.id;
    const auto stores = fighter_stores(f.call(ft_800890D0));
    if (!c.draws) {
      EXPECT_TRUE(stores.empty());
      EXPECT_EQ(f.calls().size(), before);
      continue;
    }
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x2068, c.id),
                                                store16(kFighter + 0x206C, u16(instance))}));
    EXPECT_EQ(f.calls().back().lr, ft_800890D0 + 4);
  }

  // This function gets the object instead of the fighter. With id 1 stored, it must store 1 again
  // together with a newly drawn number.
  f.set_u32(kFighter + 0x2068, 1);
  f.cpu().regs.gpr[3] = kGObj;
  const u32 instance = next_instance;
  EXPECT_EQ(fighter_stores(f.call(ft_800892A0)),
            (std::vector<std::string>{store(kFighter + 0x2068, 1), store16(kFighter + 0x206C, u16(instance))}));
  EXPECT_EQ(f.calls().back().lr, ft_800892A0 + 4);
}

TEST_F(Sub26StaleMove, FactorSearchesTheNineMostRecentEntries) {
  const f32 d0 = decrement(0), d1 = decrement(1), d2 = decrement(2);
  struct Case {
    const char* what;
    u32 next;
    std::vector<u16> ids;
    u32 id;
    f32 factor;
  };
  // With the index word 3 the ages 0..8 are the entries 2, 1, 0, 9, 8, 7, 6, 5, 4.
  f32 all_nine = 1.0f;
  // Subtracts in the same order as the search, newest first, because each step rounds to single
  // precision and another order could change the last bits.
  for (u32 age = 0; age < 9; ++age) all_nine = all_nine - decrement(age);
  // In the first row entries 2 and 0 match at ages 0 and 2, which gives 1 - 0.0307 - 0.0507 =
  // 0.9186. In the second the only match is entry 3, the tenth in age, so the factor stays 1.0.
  // The empty entry 1 hides the match behind it in entry 0. Id 0x10005 shares its low half with
  // the stored 5 but must not match.
  const Case cases[] = {
      {"ages 0 and 2", 3, {5, 8, 5, 8, 8, 8, 8, 8, 8, 8}, 5, (1.0f - d0) - d2},
      {"the oldest entry is not looked at", 3, {9, 9, 9, 5, 9, 9, 9, 9, 9, 9}, 5, 1.0f},
      {"every age", 3, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, all_nine},
      {"index 0: entry 9 first", 0, {8, 8, 8, 8, 8, 8, 8, 8, 5, 5}, 5, (1.0f - d0) - d1},
      {"an empty entry at age 1 ends the search", 3, {5, 0, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 1.0f - d0},
      {"not found", 3, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 5, 1.0f},
      {"id 1 never goes stale", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1.0f},
      {"compared as 32 bits", 3, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 0x10005, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_queue(c.next, c.ids);
    f.cpu().regs.gpr[3] = kQueue;
    f.cpu().regs.gpr[4] = c.id;
    // The search must not write to memory; its result comes back in fpr[1].
    EXPECT_TRUE(f.call(ft_80089118).empty());
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.factor));
  }
}

TEST_F(Sub26StaleMove, FactorAppliedToTheFightersOwnSlot) {
  f.set_u8(kFighter + 0xC, 4);
  const f32 d0 = decrement(0);
  struct Case {
    const char* what;
    i32 db_level;
    u16 first;
    u64 v;
    u64 expected;
    bool looks_up;
  };
  const f64 ten = 10.0;
  // A factor of 1.0 must return the value without multiplying: a single-precision product would
  // lose the low NaN bits 0x123. Level 2 still does the lookup, level 3 does not.
  const Case cases[] = {
      {"stale once", 0, 5, std::bit_cast<u64>(ten), std::bit_cast<u64>(f64(10.0f * (1.0f - d0))), true},
      {"fresh: a -0.0 value keeps its bits", 2, 8, 0x8000000000000000ull, 0x8000000000000000ull, true},
      {"fresh NaN keeps its bits", 0, 8, 0x7FF8000000000123ull, 0x7FF8000000000123ull, true},
      {"debug level 3 skips the lookup", 3, 5, std::bit_cast<u64>(ten), std::bit_cast<u64>(ten), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kDbLevel, u32(c.db_level));
    // With index 1, entry 0 is age 0 and the empty entry 9 is age 1, so at most one decrement
    // applies.
    set_queue(1, {c.first, 0});
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 5;
    f.cpu().regs.gpr[5] = 0x4242;
    f.cpu().regs.fpr[1].ps0 = std::bit_cast<f64>(c.v);
    f.call(ft_80089228);
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), c.expected);
    if (!c.looks_up) {
      EXPECT_EQ(f.calls().size(), before);
      continue;
    }
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, Player_GetStaleMoveTableIndexPtr);
    // The lookup gets the slot byte from 0xC of the fighter, not the fighter pointer.
    EXPECT_EQ(f.calls().back().arg(3), 4u);
    EXPECT_EQ(f.calls().back().lr, ft_80089228 + 4);
  }
  // A NaN factor is not 1.0: the value is multiplied by it, value first.
  const f64 nan_decrement = std::numeric_limits<f32>::quiet_NaN();
  f.set_f32(kDecrements, f32(nan_decrement));
  f.set_u32(kDbLevel, 0);
  set_queue(1, {5, 0});
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 5;
  f.cpu().regs.fpr[1].ps0 = ten;
  f.call(ft_80089228);
  // The expected value comes from the same PowerPC arithmetic helpers, with the same operand
  // order, because the comparison covers the exact bits of the NaN.
  const f64 factor = ppc::fsubs(1.0, nan_decrement);
  EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(ppc::fmuls(ten, factor)));
  EXPECT_TRUE(std::isnan(f.cpu().regs.fpr[1].ps0));
}

}  // namespace
}  // namespace korv::game::sub26_tests
