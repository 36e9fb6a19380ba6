// The end of a chain of hits and the damage log queries: bonus 76 for a
// flagged single hit, the damage spread test toward bonus 88, the streak
// clear on the ground, and the integer and ratio queries.
#include <bit>
#include <limits>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// Tests what happens to a slot's damage log when a chain of hits ends or the fighter is grounded,
// and what the log queries return. A log has a 16-byte header and six 20-byte entries, one for
// each attacker, which the fixture places inside the slot's statistics. Ending a chain runs the
// spread test, credits bonus 76 and clears most of each entry; the streak is left for the grounded
// routine. Set and count calls are stubs, so awards are read from the call log.
constexpr u32 kLogOf = 0x800362B4, kSetCount = 0x80038788, kCountBonus = 0x80038824;
constexpr u32 kChainEnd = 0x800411C4, kGrounded = 0x80041280, kLastDamage = 0x800412D0, kVictimDamage = 0x80041300,
              kVictimHits = 0x8004134C, kSpread = 0x8004138C, kHitsPerChain = 0x800414C0;

struct ChainEnd : Sub23b {
  ChainEnd() {
    f.register_unit("vantor/pl/pl_040D");
    f.stub(kLogOf, [](rt::Cpu& c) { c.regs.gpr[3] = stats_of(c.regs.gpr[3]) + 0x5EC; });
    f.stub(kSetCount);
    f.stub(kCountBonus);
    plant_bl_calls(f, kChainEnd, {kLogOf, kSpread, kCountBonus});
    plant_bl_calls(f, kSpread, {kLogOf, kSetCount});
    for (const u32 fn : {kGrounded, kLastDamage, kHitsPerChain}) plant_bl_calls(f, fn, {kLogOf});
    plant_bl_calls(f, kVictimDamage, {kLogOf, kLogOf});
    plant_bl_calls(f, kVictimHits, {kLogOf, kLogOf});
  }
  // Attacker 1 in slot 4's log, for example, is at 0x10 + 0x14 = 0x24 from the start of that log.
  static constexpr u32 entry(u32 s, u32 a) { return stats_of(s) + 0x5EC + 0x10 + 0x14 * a; }
  void set_damages(u32 s, std::vector<f32> d) {
    // Entries past the given list are zeroed, so damage from an earlier row cannot leak into the
    // sum.
    for (u32 i = 0; i < 6; ++i) f.set_f32(entry(s, i), i < d.size() ? d[i] : 0.0f);
  }
};

TEST_F(ChainEnd, SpreadAwardsBonus88AtItsThreshold) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<f32> damage;
    f32 threshold;
    bool awarded;
  };
  // The spread is (sum - maximum) / sum, awarded at or above the threshold: two attackers with 4.0
  // give (8 - 4) / 8 = 0.5. A sum of 0 returns before the division, even with a threshold of -1.0.
  // The maximum starts at 0, so -2 and -3 give -5 / -5 = 1.0.
  for (const Case& c : {Case{"a single attacker spreads 0", {10.0f}, 0.0f, true},
                        Case{"a single attacker below a threshold", {10.0f}, 0.1f, false},
                        Case{"equal halves spread 0.5", {0, 4.0f, 0, 4.0f}, 0.5f, true},
                        Case{"just below", {0, 4.0f, 0, 4.0f}, 0.50001f, false},
                        Case{"nothing dealt returns first", {}, -1.0f, false},
                        Case{"negative damage is summed, never the maximum", {-2.0f, -3.0f}, 1.0f, true},
                        Case{"a NaN threshold never awards", {3.0f, 3.0f}, nan, false},
                        Case{"thirds", {1.0f, 1.0f, 1.0f}, (3.0f - 1.0f) / 3.0f, true}}) {
    SCOPED_TRACE(c.what);
    set_damages(3, c.damage);
    f.set_f32(kCommonData + 0xD4, c.threshold);
    const size_t before = f.calls_to(kSetCount).size();
    call(kSpread, {3, 0});
    ASSERT_EQ(f.calls_to(kSetCount).size(), before + (c.awarded ? 1 : 0));
    if (c.awarded) {
      const auto a = f.calls_to(kSetCount).back();
      EXPECT_EQ(a.arg(3), 3u);
      EXPECT_EQ(a.arg(4), 88u);
      EXPECT_EQ(a.arg(5), 1u);
    }
  }
}

TEST_F(ChainEnd, TheChainEndJudgesFlaggedSingleHitsAndClearsTheChain) {
  // Six entries of 5.0 spread (30 - 5) / 30, about 0.83, which stays below 2.0.
  f.set_f32(kCommonData + 0xD4, 2.0f);  // no spread bonus
  struct Entry {
    u16 hits;
    u8 flag_byte;
  };
  // Only a hit count of exactly 1 with bit 0x80 set is credited, which leaves entries 0 and 3.
  const Entry entries[6] = {{1, 0x80}, {2, 0x80}, {1, 0x7F}, {1, 0xFF}, {0, 0x80}, {0xFFFF, 0x80}};
  const auto fill = [&] {
    for (u32 i = 0; i < 6; ++i) {
      const u32 e = entry(2, i);
      f.set_f32(e, 5.0f);
      // The low halves hold filler that must survive, since the counts at +4 and +8 are halfwords
      // and a full-word clear would wipe it.
      f.set_u32(e + 4, u32(entries[i].hits) << 16 | 0xAAAA);
      f.set_u32(e + 8, 0x0009BBBB);
      f.set_u32(e + 12, 90);
      f.set_u16(e + 16, 7);
      f.set_u8(e + 18, entries[i].flag_byte);
    }
  };
  fill();
  call(kChainEnd, {2, 1});  // the second fighter: nothing, no spread test
  EXPECT_EQ(half(entry(2, 0) + 4), 1u);
  EXPECT_TRUE(f.calls_to(kCountBonus).empty());
  call(kChainEnd, {2, 0});
  std::vector<u32> credited;
  for (const auto& c : f.calls_to(kCountBonus)) {
    EXPECT_EQ(c.arg(4), 76u);
    credited.push_back(c.arg(3));
  }
  EXPECT_EQ(credited, (std::vector<u32>{0, 3}));
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const u32 e = entry(2, i);
    EXPECT_EQ(word(e), 0u);
    EXPECT_EQ(word(e + 4), 0x0000AAAAu);
    EXPECT_EQ(word(e + 8), 0x0000BBBBu);
    EXPECT_EQ(word(e + 12), 0u);
    EXPECT_EQ(half(e + 16), 7u);  // the streak stays
    EXPECT_EQ(byte(e + 18), u32(entries[i].flag_byte & 0x7F));
  }
  ASSERT_EQ(f.calls_to(kSetCount).size(), 0u);
}

TEST_F(ChainEnd, GroundClearsStreaks) {
  // The streak is the upper half. The lower half includes the flag byte at +18 and must stay
  // 0xFFFF.
  for (u32 i = 0; i < 6; ++i) f.set_u32(entry(5, i) + 16, 0x0009FFFF);
  call(kGrounded, {5, 1});
  EXPECT_EQ(half(entry(5, 0) + 16), 9u);
  call(kGrounded, {5, 0});
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(word(entry(5, i) + 16), 0x0000FFFFu) << i;
}

TEST_F(ChainEnd, QueriesOfTheLastVictimAndTheHitsPerChain) {
  const u32 log1 = stats_of(1) + 0x5EC;
  f.set_u8(log1, 4);
  // The query follows byte 0 of log 1 to victim 4, then reads entry 1 there. -7.9 is cut toward
  // zero to -7, and the halfword 0x8001 is sign-extended.
  f.set_f32(entry(4, 1), -7.9f);
  f.set_u16(entry(4, 1) + 4, 0x8001);
  call(kVictimDamage, {1});
  EXPECT_EQ(regs().gpr[3], 0xFFFFFFF9u);
  call(kVictimHits, {1});
  EXPECT_EQ(regs().gpr[3], 0xFFFF8001u);
  const auto looked = f.calls_to(kLogOf);
  ASSERT_EQ(looked.size(), 4u);
  EXPECT_EQ(looked[1].arg(3), 4u);
  EXPECT_EQ(looked[1].lr, kVictimDamage + 8);
  // The conversion drops the fraction, clamps to the signed 32-bit range and turns NaN into
  // 0x80000000.
  for (const auto& [value, result] : std::vector<std::pair<f32, u32>>{{12.9f, 12},
                                                                      {-0.5f, 0},
                                                                      {3e9f, 0x7FFFFFFF},
                                                                      {-3e9f, 0x80000000},
                                                                      {std::numeric_limits<f32>::quiet_NaN(), 0x80000000}}) {
    SCOPED_TRACE(value);
    f.set_f32(log1 + 4, value);
    call(kLastDamage, {1});
    EXPECT_EQ(regs().gpr[3], result);
  }
  // No chains gives 0.0 instead of a division by zero. 16777217 is 2^24 + 1, which single
  // precision rounds to 16777216.
  for (const auto& [hits, chains, ratio] : std::vector<std::array<f64, 3>>{{7, 2, 3.5}, {7, 0, 0.0}, {0, 3, 0.0},
                                                                          {16777217, 1, 16777216.0}}) {
    SCOPED_TRACE(hits);
    f.set_u32(log1 + 8, u32(hits));
    f.set_u32(log1 + 12, u32(chains));
    // Overwrites the previous result, so a routine that left f1 alone could not pass two 0.0 rows
    // in succession.
    regs().fpr[1].ps0 = -1.0;
    call(kHitsPerChain, {1});
    EXPECT_EQ(std::bit_cast<u64>(regs().fpr[1].ps0), std::bit_cast<u64>(ratio));
  }
}

}  // namespace
}  // namespace korv::game::sub23b
