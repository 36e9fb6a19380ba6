// The weighted kind tables and the switch services on the port fixture: the
// scaled running sums of the totals and lists (rounding the running sum, the
// mask walked one shift call per kind), the table of kinds 43..46, the
// weighted pick by bisection, the kind-34 rule, the three-kind query, the
// direct spawn under the extra limit, and the damage-based hit-pause length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_fp_oracles.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;

// Compares guest results with small host models, in which accumulate repeats the rounding of the
// weights and truncated the guest's conversion. A weight table holds a count byte at +0, a pointer
// to the kinds at +4, the total as a halfword at +8 and a pointer to the running sums at +0xC. For
// the spawn and drop tables one routine fills the total and the list builders fill the rest. The
// pick then draws below the total and looks the draw up in the sums, so these routines must agree
// on the layout.
constexpr u32 kTotal = 0x8026CA4C, kSpawnLists = 0x8026CB9C, kDropLists = 0x8026CD50, kBonusTable = 0x8026CF04;
constexpr u32 kPick = 0x8026C65C, kBisect = 0x8026C530, kKind34Refused = 0x8026C704, kSwitchedOn = 0x8026D324;
constexpr u32 kThreeKinds = 0x8026D3CC, kDirectSpawn = 0x8026D258, kPauseLength = 0x8026B424;
constexpr u32 kShr = 0x80322D54, kAlloc = 0x8037F1E4, kRandi = 0x80380580, kGround = 0x801C2AD8, kFrequency = 0x8016AE80;
constexpr u32 kFacing = 0x8026B684, kCreate = 0x80268B9C;
constexpr u32 kSpawnTable = 0x804A0E34, kDropTable = 0x804A0E50, kBonus = 0x804A0E60, kSwitches = 0x804A0E48;
constexpr u32 kCounters = 0x804A0C64, kCommon = 0x80560000, kWeights = 0x80570000, kTable = 0x80580000;

using item_fp::truncated;

// The running sum after one more weight.
i32 accumulate(i32 acc, i32 w, f32 scale) {
  // Truncating at each step keeps the added 0.99 from building up: at scale 0 three weights leave
  // 0, where a single truncation at the end would turn 2.97 into 2. At scale 1.25 the weights 3, 5
  // and 2 give 4, 11 and 14.
  const f32 point99 = std::bit_cast<f32>(0x3F7D70A4u);
  return truncated(f32(acc) + std::fmaf(scale, f32(w), point99));
}

struct Scene {
  testing::PortFixture f;
  u32 allocated = 0x80590000;
  std::vector<u32> alloc_sizes;

  Scene() {
    f.register_unit("vantor/it/itspawn");
    engine_smoke::plant_bl_calls(f, kTotal, {kShr});
    engine_smoke::plant_bl_calls(f, kSpawnLists, {kShr, kAlloc, kAlloc, kShr});
    engine_smoke::plant_bl_calls(f, kDropLists, {kShr, kAlloc, kAlloc, kShr});
    engine_smoke::plant_bl_calls(f, kBonusTable, {kAlloc, kAlloc});
    engine_smoke::plant_bl_calls(f, kPick, {kRandi, kBisect});
    // The bisection calls itself, so its one planted call has its own address as the target.
    engine_smoke::plant_bl_calls(f, kBisect, {kBisect});
    engine_smoke::plant_bl_calls(f, kKind34Refused, {kSwitchedOn});
    engine_smoke::plant_bl_calls(f, kThreeKinds, {kGround, kFrequency, kShr, kGround, kFrequency, kShr, kGround, kFrequency, kShr});
    engine_smoke::plant_bl_calls(f, kDirectSpawn, {kFacing, kCreate});
    f.stub(kShr, [](rt::Cpu& c) {
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    // Blocks are handed out 0x100 apart, so the addresses show the order of the requests: the
    // first gets 0x80590000 and the second 0x80590100.
    f.stub(kAlloc, [this](rt::Cpu& c) {
      alloc_sizes.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = allocated;
      allocated += 0x100;
    });
    f.set_u32(0x804D6D28, kCommon);
  }
  void weights(const std::vector<i32>& w) {
    for (u32 i = 0; i < w.size(); ++i) f.set_u32(kWeights + 4 * i, u32(w[i]));
  }
  // The 64-bit mask takes the register pair r5 and r6. A routine with only the weights in front of
  // it leaves r4 unused, which is why the list test can pass a junk value there.
  void call(u32 fn, u32 r3, u32 r4, u64 mask, u32 r7, f32 scale) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = r3;
    c.regs.gpr[4] = r4;
    c.regs.gpr[5] = u32(mask >> 32);
    c.regs.gpr[6] = u32(mask);
    c.regs.gpr[7] = r7;
    c.regs.fpr[1] = {f64(scale), f64(scale)};
    f.call(fn);
  }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  u16 rd16(u32 a) { return rt::read16(f.cpu(), a); }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
};

TEST(ItemCore34WeightTables, TheTotalRoundsTheRunningSum) {
  struct Case {
    const char* what;
    std::vector<i32> weights;
    u64 mask;
    u32 first;
    f32 scale;
  };
  // Mask 0x1D takes the weights 3, 0, 7 and 11 at scale 1.5, and the sum runs 5, 5, 16, 33. From
  // kind 6, mask 0x5 means kinds 6 and 8 and gives 2, then 8. Two weights of 40000 make 80000,
  // which the halfword keeps as 14464. The weights -3 and 10 give -2, because truncation goes
  // toward zero, and then 8.
  const Case cases[] = {
      {"two ones", {1, 1}, 0x3, 0, 1.0f},
      {"scale zero", {5, 7, 9}, 0x7, 0, 0.0f},
      {"masked and zero weights", {3, 5, 0, 7, 11}, 0x1D, 0, 1.5f},
      {"from kind 6", {100, 100, 100, 100, 100, 100, 2, 4, 8}, 0x5, 6, 0.75f},
      {"above 65535", {40000, 40000}, 0x3, 0, 1.0f},
      {"the mask's high word", std::vector<i32>(35, 1), 0x0000000700000000ull, 0, 2.0f},
      {"a negative weight", {-3, 10}, 0x3, 0, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.weights(k.weights);
    // The marker must be replaced by the new total, not added to.
    s.f.set_u16(kTable + 8, 0xBEEF);
    s.call(kTotal, kTable, kWeights, k.mask, k.first, k.scale);
    i32 acc = 0;
    u64 m = k.mask;
    for (u32 i = k.first; i < 35; ++i, m >>= 1)
      if (m & 1) acc = accumulate(acc, i < k.weights.size() ? k.weights[i] : 0, k.scale);
    EXPECT_EQ(s.rd16(kTable + 8), u16(acc));
    const auto shifts = s.f.calls_to(kShr);
    // There is one shift for each kind up to 34, masked off or not, so the number of calls depends
    // only on the first kind.
    EXPECT_EQ(shifts.size(), 35u - k.first);
    for (const auto& c : shifts) EXPECT_EQ(c.arg(5), 1u);
  }
  // The fixed case: 1.99 truncates to 1, then 1 + 1.99 to 2.
  Scene s;
  s.weights({1, 1});
  s.call(kTotal, kTable, kWeights, 0x3, 0, 1.0f);
  EXPECT_EQ(s.rd16(kTable + 8), 2);
  // Starting at 35 leaves no kind to visit, so there is no shift call and the total reads 0.
  Scene none;
  none.call(kTotal, kTable, kWeights, ~0ull, 35, 1.0f);
  EXPECT_TRUE(none.f.calls().empty());
  EXPECT_EQ(none.rd16(kTable + 8), 0);
}

TEST(ItemCore34WeightTables, TheListsOfTheSpawnAndDropTables) {
  struct Case {
    const char* what;
    u32 fn, table, first;
  };
  for (const Case& k : {Case{"spawn table", kSpawnLists, kSpawnTable, 0}, Case{"drop table", kDropLists, kDropTable, 6}}) {
    SCOPED_TRACE(k.what);
    Scene s;
    std::vector<i32> w(35, 0);
    // Kinds first+1, first+2 (weight 0), first+4, first+9 (masked off), 34.
    w[k.first + 1] = 3;
    w[k.first + 4] = 5;
    w[k.first + 9] = 8;
    w[34] = 2;
    s.weights(w);
    // Bit n means kind first + n, so kind 34 is bit 28 for the drop table. Bit 2 is set though its
    // kind has weight 0, and bit 9 is clear though its kind has weight 8; either reason keeps a
    // kind out of the list.
    const u64 mask = (1ull << 1) | (1ull << 2) | (1ull << 4) | (1ull << (34 - k.first));
    s.call(k.fn, kWeights, 0xDEAD, mask, 0, 1.25f);
    const std::vector<u32> kinds{k.first + 1, k.first + 4, 34};
    EXPECT_EQ(s.rd8(k.table), 3);
    // Both blocks take four bytes per entry, 12 for three kinds, although a kind fills one byte
    // and a sum two.
    EXPECT_EQ(s.alloc_sizes, (std::vector<u32>{12, 12}));
    const u32 kinds_at = s.rd(k.table + 4), sums_at = s.rd(k.table + 0xC);
    EXPECT_EQ(kinds_at, 0x80590000u);
    EXPECT_EQ(sums_at, 0x80590100u);
    i32 acc = 0;
    for (u32 j = 0; j < kinds.size(); ++j) {
      EXPECT_EQ(s.rd8(kinds_at + j), kinds[j]) << j;
      // The sum is stored before the entry's own weight is added, so it marks where the entry's
      // range starts. The three sums are 0, 4 and 11.
      EXPECT_EQ(s.rd16(sums_at + 2 * j), u16(acc)) << j;
      acc = accumulate(acc, w[kinds[j]], 1.25f);
    }
    EXPECT_EQ(s.rd16(k.table + 8), 0) << "the total is not written";
    const auto shifts = s.f.calls_to(kShr);
    ASSERT_EQ(shifts.size(), 2 * (35u - k.first));
    // The counting pass shifts its copy from the first site, the filling
    // pass the argument from the second.
    for (u32 n = 0; n < shifts.size(); ++n) {
      EXPECT_EQ(shifts[n].lr, k.fn + (n < 35u - k.first ? 4u : 16u)) << n;
      EXPECT_EQ(shifts[n].arg(5), 1u) << n;
    }
  }
}

TEST(ItemCore34WeightTables, TheTableOfKinds43To46) {
  Scene s;
  s.f.set_u16(kBonus + 8, 0x1234);
  s.f.set_u8(kBonus, 0);
  // With four zero weights the builder stops before it allocates and leaves the old total in
  // place.
  for (u32 i = 0; i < 4; ++i) s.f.set_u32(kCommon + 0x128 + 4 * i, 0);
  s.f.call(kBonusTable);
  EXPECT_TRUE(s.f.calls().empty());
  EXPECT_EQ(s.rd16(kBonus + 8), 0x1234);
  // These weights are added without scale or rounding, and a kind with weight 0 keeps its entry,
  // unlike in the spawn and drop lists. The total 70007 is stored as 4471 and the last sum, 70005,
  // as 4469.
  const i32 w[4] = {5, 0, 70000, 2};
  for (u32 i = 0; i < 4; ++i) s.f.set_u32(kCommon + 0x128 + 4 * i, u32(w[i]));
  s.f.call(kBonusTable);
  EXPECT_EQ(s.rd16(kBonus + 8), u16(70007));
  EXPECT_EQ(s.rd8(kBonus), 4);
  EXPECT_EQ(s.alloc_sizes, (std::vector<u32>{16, 16}));
  const u32 kinds_at = s.rd(kBonus + 4), sums_at = s.rd(kBonus + 0xC);
  u32 acc = 0;
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(s.rd8(kinds_at + i), 43 + i);
    EXPECT_EQ(s.rd16(sums_at + 2 * i), u16(acc));
    acc += u32(w[i]);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x8026CF04u, 0x8037F1E4u), (std::vector<u32>{4, 8}));
}

TEST(ItemCore34WeightTables, TheWeightedPick) {
  // An entry covers the draws from its own sum up to just below the next one. Kinds 22 and 23 both
  // start at 3, so 22 has an empty range and a draw of 3 gives 23. The last entry runs from 12 to
  // 19, one below the total.
  const u16 sums[] = {0, 3, 3, 10, 12};
  const u8 kinds[] = {21, 22, 23, 24, 25};
  struct Case {
    u32 draw, kind;
  };
  const Case cases[] = {{0, 21}, {2, 21}, {3, 23}, {9, 23}, {10, 24}, {11, 24}, {12, 25}, {19, 25}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.draw);
    Scene s;
    s.f.set_u8(kTable, 5);
    s.f.set_u32(kTable + 4, kTable + 0x40);
    s.f.set_u16(kTable + 8, 20);
    s.f.set_u32(kTable + 0xC, kTable + 0x80);
    for (u32 j = 0; j < 5; ++j) {
      s.f.set_u8(kTable + 0x40 + j, kinds[j]);
      s.f.set_u16(kTable + 0x80 + 2 * j, sums[j]);
    }
    s.f.set_u16(kTable + 0x80 + 10, 0xFFFF);  // past the last entry
    s.f.stub(kRandi, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.draw; });
    s.f.cpu().regs.gpr[3] = kTable;
    s.f.call(kPick);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.kind);
    const auto draw = s.f.calls_to(kRandi);
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0].arg(3), 20u);
  }
  // One entry: no bisection at all.
  Scene one;
  one.f.set_u8(kTable, 1);
  one.f.set_u32(kTable + 4, kTable + 0x40);
  one.f.set_u16(kTable + 8, 9);
  one.f.set_u8(kTable + 0x40, 77);
  one.f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 8; });
  one.f.stub(kBisect);
  one.f.cpu().regs.gpr[3] = kTable;
  one.f.call(kPick);
  EXPECT_EQ(one.f.cpu().regs.gpr[3], 77u);
  EXPECT_TRUE(one.f.calls_to(kBisect).empty());
  // A kind at or above 0x80 comes back zero-extended; the total is an
  // unsigned halfword.
  Scene high;
  high.f.set_u8(kTable, 1);
  high.f.set_u32(kTable + 4, kTable + 0x40);
  high.f.set_u16(kTable + 8, 0x9000);
  high.f.set_u8(kTable + 0x40, 0xC8);
  high.f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8FFF; });
  high.f.stub(kBisect);
  high.f.cpu().regs.gpr[3] = kTable;
  high.f.call(kPick);
  EXPECT_EQ(high.f.cpu().regs.gpr[3], 0xC8u);
  ASSERT_EQ(high.f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(high.f.calls_to(kRandi)[0].arg(3), 0x9000u);
}

TEST(ItemCore34Switches, TheKind34Rule) {
  struct Case {
    i32 count, limit;
    u32 switched_on;
    u32 result;
    bool asks;
  };
  // Count and limit are compared as signed words: -1 is below 0, so the switch is still asked
  // about. At or above the limit the answer is 1 without asking; below it the answer is the
  // reverse of the switch.
  const Case cases[] = {{3, 4, 1, 0, true}, {3, 4, 0, 1, true}, {4, 4, 1, 1, false}, {5, 4, 1, 1, false},
                        {-1, 0, 1, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.count << " " << k.limit << " " << k.switched_on);
    Scene s;
    s.f.set_u32(kCounters + 0x1C, u32(k.count));
    s.f.set_u32(kCounters + 0x20, u32(k.limit));
    s.f.stub(kSwitchedOn, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.switched_on; });
    s.f.call(kKind34Refused);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.result);
    const auto asked = s.f.calls_to(kSwitchedOn);
    ASSERT_EQ(asked.size(), k.asks ? 1u : 0u);
    if (k.asks) {
      EXPECT_EQ(asked[0].arg(3), 34u);
    }
  }
}

TEST(ItemCore34Switches, TheThreeKindQuery) {
  struct Case {
    const char* what;
    u64 mask;
    i32 frequency;
    u32 result;
    u32 shifts;
  };
  // The query does not stop at a match, so kind 8 alone still costs three shifts. A frequency of
  // -1 or an empty mask skips the shifts, but the ground and frequency calls are still made three
  // times.
  const Case cases[] = {{"kind 8", 1ull << 8, 2, 1, 3},
                        {"kind 9", 1ull << 9, 2, 1, 3},
                        {"kind 18", 1ull << 18, 2, 1, 3},
                        {"others only", ~((1ull << 8) | (1ull << 9) | (1ull << 18)), 2, 0, 3},
                        {"items off", ~0ull, -1, 0, 0},
                        {"no switches", 0, 2, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    rt::write64(s.f.cpu(), kSwitches, k.mask);
    s.f.stub(kGround, [](rt::Cpu& c) { c.regs.gpr[3] = kWeights; });
    s.f.stub(kFrequency, [&k](rt::Cpu& c) { c.regs.gpr[3] = u32(k.frequency); });
    s.f.call(kThreeKinds);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(s.f.calls_to(kGround).size(), 3u);
    EXPECT_EQ(s.f.calls_to(kFrequency).size(), 3u);
    const auto shifts = s.f.calls_to(kShr);
    ASSERT_EQ(shifts.size(), k.shifts);
    const u32 kinds[3] = {8, 9, 18};
    for (u32 i = 0; i < shifts.size(); ++i) {
      EXPECT_EQ(shifts[i].arg(5), kinds[i]);
      // Each shift starts from the stored mask, not from the result of the shift before.
      EXPECT_EQ(shifts[i].arg(3), u32(k.mask >> 32));
      EXPECT_EQ(shifts[i].arg(4), u32(k.mask));
    }
    EXPECT_TRUE(s.f.calls_to(kSwitchedOn).empty());
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(s.f, 0x8026D3CCu, 0x8016AE80u), (std::vector<u32>{8, 20, 32}));
    EXPECT_EQ(testing::return_offsets(s.f, 0x8026D3CCu, 0x801C2AD8u), (std::vector<u32>{4, 16, 28}));
  }
}

TEST(ItemCore34Switches, TheDirectSpawn) {
  constexpr u32 kPoint = 0x805A0000;
  // The count must be below the limit of 8, so 7 spawns and 8 returns 0 without making a call.
  for (const i32 count : {7, 8}) {
    SCOPED_TRACE(count);
    Scene s;
    s.f.set_u32(kCounters + 0x60, u32(count));
    s.f.set_u32(kCounters + 0x64, 8);
    s.f.set_f32(kPoint, 1.5f);
    s.f.set_f32(kPoint + 4, -2.5f);
    s.f.set_f32(kPoint + 8, 99.0f);
    // The descriptor lies 16 bytes into the routine's own 96-byte stack frame. Its byte at +0x44
    // is filled beforehand because the routine sets only the top bit: 0x21 becomes 0xA1, and the
    // other bits keep what the stack held.
    const u32 d = s.f.cpu().regs.gpr[1] - 96 + 16;
    s.f.set_u8(d + 0x44, 0x21);
    std::vector<u8> desc;
    s.f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    // The bytes are copied during the call because the descriptor's stack frame is released when
    // the routine returns.
    s.f.stub(kCreate, [&desc](rt::Cpu& c) {
      for (u32 o = 0; o < 0x48; ++o) desc.push_back(rt::read8(c, c.regs.gpr[3] + o));
    });
    s.f.cpu().regs.gpr[3] = kPoint;
    s.f.cpu().regs.gpr[4] = 0x2A;
    s.f.call(kDirectSpawn);
    if (count == 8) {
      EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
      EXPECT_TRUE(s.f.calls().empty());
      continue;
    }
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(s.f.calls_to(kFacing).at(0).arg(3), d + 0x20);
    EXPECT_EQ(s.f.calls_to(kCreate).at(0).arg(3), d);
    ASSERT_EQ(desc.size(), 0x48u);
    auto word = [&](u32 o) { return u32(desc[o]) << 24 | u32(desc[o + 1]) << 16 | u32(desc[o + 2]) << 8 | desc[o + 3]; };
    EXPECT_EQ(word(0x00), 0u);
    EXPECT_EQ(word(0x04), 0u);
    EXPECT_EQ(word(0x08), 0x2Au);
    // Z is expected as 0 although the point holds 99, so only x and y are taken. The same position
    // goes to +0x14 and +0x20.
    const u32 pos[3] = {bits(1.5f), bits(-2.5f), 0};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(word(0x14 + 4 * i), pos[i]) << i;
      EXPECT_EQ(word(0x20 + 4 * i), pos[i]) << i;
      EXPECT_EQ(word(0x2C + 4 * i), 0u) << i;
    }
    EXPECT_EQ(word(0x38), bits(-1.0f));
    EXPECT_EQ(desc[0x3C], 0);
    EXPECT_EQ(desc[0x3D], 0);
    EXPECT_EQ(word(0x40), 0u);
    EXPECT_EQ(desc[0x44], 0xA1);
  }
}

TEST(ItemCore34HitPause, TheLengthFromTheDamage) {
  struct Case {
    i32 n;
    f32 factor, offset;
  };
  // 3 * 0.5 gives 1 and -3 * 0.5 gives -1, as truncation goes toward zero. 16777217 has no exact
  // single and becomes 16777216. A product of 1e11 stops at 2^31 - 1, which rounds to 2^31 as a
  // single, and the NaN gives -2^31.
  const Case cases[] = {{3, 0.5f, 0.0f},      {-3, 0.5f, 0.0f},   {16777217, 1.0f, 0.0f}, {7, 0.3f, 2.2f},
                        {10, 1e10f, 0.0f},    {-10, 1e10f, 0.0f}, {1, std::nanf(""), 0.0f}, {0, 0.1f, -0.9f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.n << " " << k.factor << " " << k.offset);
    testing::PortFixture f;
    f.register_unit("vantor/it/it_26B1");
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommon + 0xB8, k.factor);
    f.set_f32(kCommon + 0xBC, k.offset);
    f.cpu().regs.gpr[3] = u32(k.n);
    f.call(kPauseLength);
    const f32 want = f32(truncated(std::fmaf(f32(k.n), k.factor, k.offset)));
    // Comparing bits tells +0 from -0: -0.9 truncates to the integer 0, so the result must be +0.
    EXPECT_EQ(bits(f32(f.cpu().regs.fpr[1].ps0)), bits(want));
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(want));
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
