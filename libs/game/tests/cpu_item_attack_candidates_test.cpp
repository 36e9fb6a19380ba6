// The CPU's attack choice against an item: which records become candidates
// (level, exclusions, allow list with repeats, period with the guest's
// divide), the strict overlap of the boxes, the mirrored box, the weighted
// draw and its failures, the bound of the frame's candidate array, and the
// square-root and conversion temporaries in the frame.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/shared/square_root.h"
#include "game/tests/cpu_attack_decision_fixture.h"

namespace korv::game::cpu_item_attack_candidates {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;

// Calls the item attack choice on hand-built records and checks the code it returns, the calls it
// makes and the words it leaves in its stack frame. Records pass the eligibility tests and the box
// overlap, are copied into a bounded array in the frame, and one copy is drawn by weight. The
// fixture class plants constants, fighter and item so that a default record is a hit, and each
// test then bends one condition. The list needs its end marker before a call, and frame contents
// are read after it.
constexpr u32 kItem = 0x80640000;
constexpr u32 kItemAttrs = 0x80641000;
constexpr u32 kList = 0x80630000;
// The frame is 0x540 bytes. Candidates start at +0x34 and 32 of 36 bytes end at +0x4B4; the
// conversion temporary is at +0x4B8 and the saved r30 and r31 at +0x4C0 and +0x4C4, so an overrun
// would reach them.
constexpr u32 kFrameSize = 1344;

class ItemAttackChoice : public CpuAttackFixture {
 public:
  ItemAttackChoice() {
    plant(fn::ftCo_800B5AB0, {fn::TUL_Randf, fn::assert_fn});
    fx.set_f32(0x804D89D8, 0.0f);
    // This 0.5 and the 3.0 below are the factors of the square-root refinement; the expected roots
    // are computed with the same two values.
    fx.set_f64(0x804D89E0, 0.5);
    // The pair bounds what counts as near zero: a weight total of 0.00004 lies inside it, and so
    // does an acceleration of 0.00001.
    fx.set_f32(0x804D89F0, 0.0001f);
    fx.set_f32(0x804D89F4, -0.0001f);
    fx.set_f32(0x804D89F8, 7.0f);
    fx.set_f64(0x804D8A00, 3.0);
    fx.set_f64(0x804D8A08, 1.0);
    fx.set_f32(kFp + f::facing_dir, 1.0f);
    fx.set_f32(kFp + f::scale, 1.0f);
    fx.set_u32(kFp + c::level, 5);
    fx.set_u32(kFp + c::period_counter, 12);
    fx.set_u32(kItem + 0xCC, kItemAttrs);
    fx.set_f32(kItem + 0xC1C, 1.0f);
    fx.set_f32(kItem + 0xC20, 1.0f);
    fx.set_f32(kItem + 0xC24, 1.0f);
    fx.set_f32(kItem + 0xC28, 1.0f);
    item_at(3.0f, 0.0f);
    answer_float(fn::TUL_Randf, 0.5);
  }
  void item_at(f32 x, f32 y) {
    fx.set_f32(kItem + 0x4C, x);
    fx.set_f32(kItem + 0x50, y);
  }
  // Record i of the list: a box 2..4 ahead, -1..1 high, hitting an item at
  // (3, 0) whose box is 2 wide and 2 high.
  void record(u32 i, u32 code, f32 weight = 1.0f, i32 period = 1, i32 min_level = 0, i32 frame = 2) {
    // A record is nine words. Signed fields go in by their bit pattern, so a frame of -3 is stored
    // as 0xFFFFFFFD.
    const u32 e = kList + 36 * i;
    fx.set_u32(e, code);
    fx.set_u32(e + 4, u32(frame));
    fx.set_f32(e + 8, 2.0f);
    fx.set_f32(e + 12, 4.0f);
    fx.set_f32(e + 16, -1.0f);
    fx.set_f32(e + 20, 1.0f);
    fx.set_f32(e + 24, weight);
    fx.set_u32(e + 28, u32(period));
    fx.set_u32(e + 32, u32(min_level));
  }
  // A code of 0 ends the list, so no attack can use it. Records left behind the marker by an
  // earlier case are not read.
  void end(u32 i) { fx.set_u32(kList + 36 * i, 0); }
  u32 choose() { return run(fn::ftCo_800B5AB0, kFp, kItem, kList); }
  void set_list(u32 entries, u32 count, const std::vector<u32>& codes) {
    // Just the count byte shrinks a list; old codes past it stay in memory and must be ignored.
    // The count wraps at 256 entries.
    for (std::size_t i = 0; i < codes.size(); ++i) fx.set_u32(kFp + entries + 4 * u32(i), codes[i]);
    fx.set_u8(kFp + count, u8(codes.size()));
  }
  void allow(const std::vector<u32>& codes) { set_list(c::allowed_attacks, c::allowed_attack_count, codes); }
  void exclude(const std::vector<u32>& codes) { set_list(c::excluded_attacks, c::excluded_attack_count, codes); }
  // The function's frame below the caller's r1 (which the call leaves as it was).
  u32 frame() { return fx.cpu().regs.gpr[1] - kFrameSize; }
};

TEST_F(ItemAttackChoice, NoListOrNoCandidateDrawsNothing) {
  EXPECT_EQ(run(fn::ftCo_800B5AB0, kFp, kItem, 0), 0u);
  end(0);
  EXPECT_EQ(choose(), 0u);
  EXPECT_TRUE(fx.calls().empty());
}

struct EligibilityCase {
  const char* name;
  i32 level, min_level;
  std::vector<u32> excluded, allowed;
  i32 counter, period;
  bool candidate;
};

TEST_F(ItemAttackChoice, WhichRecordsBecomeCandidates) {
  // Levels compare as signed numbers, an exclusion beats an allow entry, and an empty allow list
  // lets records through. A period fits when counter - q * period is 0 for the divide's quotient
  // q. With period 0 that leaves the counter itself, so 0 passes and 5 fails. For the most
  // negative counter by -1 the true quotient does not fit 32 bits, and the record is refused. The
  // C++ remainder operator is undefined in both situations.
  const EligibilityCase cases[] = {
      {"plain", 5, 0, {}, {}, 12, 1, true},
      {"min level equal", 5, 5, {}, {}, 12, 1, true},
      {"min level above", 5, 6, {}, {}, 12, 1, false},
      {"negative level", -1, 0, {}, {}, 12, 1, false},
      {"negative min level", -1, -2, {}, {}, 12, 1, true},
      {"excluded", 5, 0, {3, 9}, {}, 12, 1, false},
      {"excluded list without it", 5, 0, {3, 4}, {}, 12, 1, true},
      {"allowed", 5, 0, {}, {4, 9}, 12, 5, true},
      {"allow list without it", 5, 0, {}, {4, 8}, 12, 1, false},
      {"allowed but excluded", 5, 0, {9}, {9}, 12, 1, false},
      {"period dividing", 5, 0, {}, {}, 12, 4, true},
      {"period not dividing", 5, 0, {}, {}, 12, 5, false},
      {"negative counter", 5, 0, {}, {}, -12, 4, true},
      {"negative period", 5, 0, {}, {}, 12, -6, true},
      {"period 0, counter 0", 5, 0, {}, {}, 0, 0, true},
      {"period 0, counter 5", 5, 0, {}, {}, 5, 0, false},
      {"period 0, counter -5", 5, 0, {}, {}, -5, 0, false},
      {"most negative counter by -1", 5, 0, {}, {}, std::numeric_limits<i32>::min(), -1, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + c::level, u32(k.level));
    fx.set_u32(kFp + c::period_counter, u32(k.counter));
    // Both lists are written even when empty, since the previous case's counts would otherwise
    // still apply.
    exclude(k.excluded);
    allow(k.allowed);
    record(0, 9, 1.0f, k.period, k.min_level);
    end(1);
    EXPECT_EQ(choose(), k.candidate ? 9u : 0u);
    EXPECT_EQ(count_of(fn::TUL_Randf), k.candidate ? 1u : 0u);
  }
}

TEST_F(ItemAttackChoice, RepeatsInTheAllowListWeighTwice) {
  // The shares are 1/3, 2/3 and 1, so 0.6 falls on the second 5. Without the repeat they would be
  // 1/2 and 1, and 0.6 would give 6.
  allow({5, 5, 6});
  record(0, 5);
  record(1, 6);
  end(2);
  // Three candidates of weight 1: 5, 5, 6.
  answer_float(fn::TUL_Randf, 0.6);
  EXPECT_EQ(choose(), 5u);
  answer_float(fn::TUL_Randf, 0.7);
  EXPECT_EQ(choose(), 6u);
  // The stack pointer recorded inside the draw shows that frame() computes the right base, on
  // which the offsets below depend.
  const u32 sp = fx.calls_to(fn::TUL_Randf).back().sp;
  EXPECT_EQ(sp, frame());
  EXPECT_EQ(word(sp + 0x34), 5u);
  EXPECT_EQ(word(sp + 0x34 + 36), 5u);
  EXPECT_EQ(word(sp + 0x34 + 72), 6u);
  // The copies are the whole records.
  for (u32 w = 0; w < 9; ++w) EXPECT_EQ(word(sp + 0x34 + 36 + 4 * w), word(kList + 4 * w));
}

TEST_F(ItemAttackChoice, BoxesOverlapStrictly) {
  struct Case {
    const char* name;
    f32 facing, x, y;
    bool hit;
  };
  // The item's box reaches 1 to either side of its x but extends from its y up to y + 2. At y = 1
  // it therefore spans 1..3 and meets the attack's top edge, and at y = -3 it spans -3..-1 and
  // meets the bottom edge. 4.9999995f is the float just below 5, so its near edge is just under 4.
  // A facing of 0 or NaN is not greater than zero, which turns the attack box to -4..-2.
  const Case cases[] = {
      {"inside", 1.0f, 3.0f, 0.0f, true},
      {"touching the near end", 1.0f, 1.0f, 0.0f, false},
      {"touching the far end", 1.0f, 5.0f, 0.0f, false},
      {"touching the top", 1.0f, 3.0f, 1.0f, false},
      {"touching the bottom", 1.0f, 3.0f, -3.0f, false},
      {"just inside the far end", 1.0f, 4.9999995f, 0.0f, true},
      {"facing at the bound: mirrored", 0.0f, 3.0f, 0.0f, false},
      {"mirrored, behind", 0.0f, -3.0f, 0.0f, true},
      {"facing back", -1.0f, -3.0f, 0.0f, true},
      {"NaN facing: mirrored", std::numeric_limits<f32>::quiet_NaN(), -3.0f, 0.0f, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_f32(kFp + f::facing_dir, k.facing);
    item_at(k.x, k.y);
    record(0, 9);
    end(1);
    EXPECT_EQ(choose(), k.hit ? 9u : 0u);
  }
}

TEST_F(ItemAttackChoice, WeightedDrawInListOrder) {
  record(0, 11, 1.0f);
  record(1, 12, 0.0f);
  record(2, 13, 3.0f);
  end(3);
  struct Case {
    f64 r;
    u32 code;
  };
  // Shares after the total of 4: 0.25, 0.25, 1.
  const Case cases[] = {{0.0, 11}, {0.25, 11}, {0.2500001, 13}, {0.99, 13}, {1.0, 13}};
  // The first candidate whose share is not below the draw wins. At exactly 0.25 that is still code
  // 11, and code 12 with weight 0 adds no share of its own and is passed over.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.r);
    answer_float(fn::TUL_Randf, k.r);
    EXPECT_EQ(choose(), k.code);
  }
}

TEST_F(ItemAttackChoice, NearZeroTotalGivesZeroAfterTheDraw) {
  // The total is 0.00004. The shares are not formed from so small a divisor, but the random number
  // has already been taken, which matters for the sequence of later draws.
  record(0, 11, 0.00005f);
  record(1, 12, -0.00001f);
  end(2);
  EXPECT_EQ(choose(), 0u);
  EXPECT_EQ(count_of(fn::TUL_Randf), 1u);
  EXPECT_EQ(count_of(fn::assert_fn), 0u);
}

TEST_F(ItemAttackChoice, DrawPastTheLastCandidateAsserts) {
  record(0, 11, 1.0f);
  record(1, 12, 1.0f);
  end(2);
  // The last share is 1, so a draw of 1.5 exceeds them all and the search runs off the end.
  answer_float(fn::TUL_Randf, 1.5);
  // The assert leaves by an exception, so there is no return value to compare.
  EXPECT_THROW(choose(), GuestAssert);
  const auto asserts = fx.calls_to(fn::assert_fn);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803C6108u);
  EXPECT_EQ(asserts[0].arg(4), 618u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3B70u);
}

TEST_F(ItemAttackChoice, CandidatesStopAtTheArraysThirtyTwo) {
  // 40 eligible records; the eight past the array would outweigh the rest.
  for (u32 i = 0; i < 40; ++i) record(i, i + 1, i < 32 ? 1.0f : 1000.0f);
  end(40);
  // Marker values in the caller's registers show whether the function restores what it saved.
  fx.cpu().regs.gpr[30] = 0x30303030;
  fx.cpu().regs.gpr[31] = 0x31313131;
  fx.cpu().regs.fpr[17] = {17.5, 17.5};
  fx.cpu().regs.fpr[31] = {31.5, 31.5};
  answer_float(fn::TUL_Randf, 0.99);
  // With 32 weights of 1 the draw of 0.99 lands at 31.68, in the last share. Had the heavy records
  // entered, a code above 32 would come out.
  EXPECT_EQ(choose(), 32u);
  EXPECT_EQ(fx.cpu().regs.gpr[30], 0x30303030u);
  EXPECT_EQ(fx.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(fx.cpu().regs.fpr[17].ps0, 17.5);
  EXPECT_EQ(fx.cpu().regs.fpr[31].ps0, 31.5);
  const u32 sp = frame();
  EXPECT_EQ(word(sp + 0x4C0), 0x30303030u);
  EXPECT_EQ(word(sp + 0x4C4), 0x31313131u);
  EXPECT_EQ(word(sp + 0x34 + 36 * 31), 32u);
  // Nothing of the 33rd record was written past the array.
  for (const u32 a : store_addresses()) {
    // A 33rd copy would begin with its code at +0x4B4. The check stops at +0x4B8 because the
    // conversion temporary is written there rightly.
    EXPECT_FALSE(a >= sp + 0x4B4 && a < sp + 0x4B8) << std::hex << a;
  }
  // The same bound for one record repeated by the allow list.
  reset_records();
  // Eight matches for each of five records ask for 40 copies, so the bound has to count copies,
  // not records. The codes are equal and the result cannot show an overrun; the saved registers
  // can.
  allow({7, 7, 7, 7, 7, 7, 7, 7});
  for (u32 i = 0; i < 5; ++i) record(i, 7, 1.0f);
  end(5);
  answer_float(fn::TUL_Randf, 0.5);
  EXPECT_EQ(choose(), 7u);
  EXPECT_EQ(word(sp + 0x4C0), 0x30303030u);
  EXPECT_EQ(fx.cpu().regs.gpr[31], 0x31313131u);
}

TEST_F(ItemAttackChoice, FrameToFloatThroughTheTemporary) {
  record(0, 9, 1.0f, 1, 0, -3);
  end(1);
  // The movement is scaled by the record's frame: -3 * 1 = -3. The distance of 3 then lies inside
  // the box of 2..4.
  fx.set_f32(kFp + f::pos_delta, 1.0f);  // the fighter at -3 then: dx = 0 - (-3)
  item_at(0.0f, 0.0f);
  EXPECT_EQ(choose(), 9u);
  const u32 sp = frame();
  EXPECT_EQ(word(sp + 0x4B8), 0x43300000u);
  // The two words form the double 2^52 + 2^31 - 3, from which subtracting 2^52 + 2^31 leaves -3.
  // The low word is the integer with its sign bit flipped: 0xFFFFFFFD becomes 0x7FFFFFFD.
  EXPECT_EQ(word(sp + 0x4BC), 0x7FFFFFFDu);
  std::vector<u32> order;
  for (const u32 a : store_addresses())
    if (a == sp + 0x4B8 || a == sp + 0x4BC) order.push_back(a - sp);
  ASSERT_GE(order.size(), 2u);
  // The low word is stored before the high one.
  EXPECT_EQ(order[0], 0x4BCu);
  EXPECT_EQ(order[1], 0x4B8u);
}

struct RootCase {
  const char* name;
  i32 frame;
  f32 fighter_accel, item_accel;
  std::vector<std::pair<u32, f64>> slots;  // slot offset, root stored there
  std::vector<u32> untouched;
};

TEST_F(ItemAttackChoice, SquareRootsOfTheFallModelInTheirSlots) {
  // Expected roots come from the shared refinement and are rounded to f32, as the slots hold
  // single words compared bit for bit.
  const f64 half = 0.5, three = 3.0;
  auto root = [&](f64 x) { return f64(f32(refine_sqrtf(x, 3, half, three))); };
  // Fighter: cap 2 over an acceleration of 0.5 gives T = 4; item: cap 3
  // over 0.25 gives T = 12; near-zero accelerations use t_flat = 7.
  const RootCase cases[] = {
      {"both before their caps", 2, 0.5f, 0.25f, {{0x2C, root(2)}, {0x24, root(2)}}, {0x28, 0x20}},
      {"fighter past its cap", 9, 0.5f, 0.25f, {{0x28, root(4)}, {0x24, root(9)}}, {0x2C, 0x20}},
      {"both past their caps", 13, 0.5f, 0.25f, {{0x28, root(4)}, {0x20, root(12)}}, {0x2C, 0x24}},
      {"flat accelerations", 8, 0.00001f, -0.00001f, {{0x28, root(7)}, {0x20, root(7)}}, {0x2C, 0x24}},
      {"time zero: no root stored", 0, 0.5f, 0.25f, {}, {0x2C, 0x28, 0x24, 0x20}},
  };
  fx.set_u32(kItem + 0xC0, 1);
  // These are the speed caps; dividing them by the accelerations gives the times T. The root is
  // taken of the smaller of frame and T, and which one it was decides the slot: +0x2C or +0x28 for
  // the fighter, +0x24 or +0x20 for the item.
  fx.set_f32(kFp + 0x170, 2.0f);
  fx.set_f32(kItemAttrs + 0x14, 3.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_f32(kFp + 0x16C, k.fighter_accel);
    fx.set_f32(kItemAttrs + 0x10, k.item_accel);
    record(0, 9, 1.0f, 1, 0, k.frame);
    end(1);
    // The slots are filled beforehand because a value left by the previous case would look like a
    // fresh store.
    for (const u32 slot : {0x20u, 0x24u, 0x28u, 0x2Cu}) fx.set_u32(frame() + slot, 0xDEADBEEF);
    choose();
    for (const auto& [slot, value] : k.slots) {
      EXPECT_EQ(word(frame() + slot), bits(f32(value))) << std::hex << slot;
    }
    for (const u32 slot : k.untouched) {
      EXPECT_EQ(word(frame() + slot), 0xDEADBEEFu) << std::hex << slot;
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_item_attack_candidates
