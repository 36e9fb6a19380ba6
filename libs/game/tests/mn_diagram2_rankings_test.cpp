// The rankings records screen 3 lists, worked out by records screen 2's
// unit: names by one statistic (stable, largest first, unsigned), fighters
// with the locked ones behind (stable), and fighters by how many names play
// them most, second most or least (an exchange sort, not stable).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_rankings_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::kGetAggregatedFighterRank,
    mn_diagram2_fixture::kGetNameCount, mn_diagram2_fixture::kGetRankedFighter, mn_diagram2_fixture::kGetRankedName,
    mn_diagram2_fixture::kGetStatValue, mn_diagram2_fixture::kIsFighterUnlocked,
    mn_diagram2_fixture::kLeastPlayedFighter, mn_diagram2_fixture::kNamePlayTimeByFighter,
    mn_diagram2_fixture::kRankedFighterForName;

constexpr u32 kResult = 0x80600800;  // a ranking entry handed in

struct Diagram2Rankings : ::testing::Test, Diagram2Fixture {
  std::array<u32, 120> name_values{};
  std::array<u32, 25> fighter_values{};
  std::array<bool, 25> unlocked{};
  Diagram2Rankings() {
    unlocked.fill(true);
    // The statistic by subject: names and fighters their own tables.
    f.stub(kGetStatValue, [this](rt::Cpu& c) {
      const u32 who = c.regs.gpr[5];
      c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) != 0 ? name_values.at(who) : fighter_values.at(who);
    });
    f.stub(kIsFighterUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked.at(c.regs.gpr[3]) ? 1 : 0; });
  }
};

// Names by value, largest first: the display positions p (name 119 - p)
// sorted stably by value, compared unsigned.
TEST_F(Diagram2Rankings, NamesRankByValueUnsignedKeepingDisplayOrderOnTies) {
  name_count = 6;
  // By display position 0..5 (names 119..114).
  const u32 by_position[] = {5, 0x80000000, 5, 0xFFFFFFFF, 0, 5};
  for (u32 p = 0; p < 6; ++p) name_values[119 - p] = by_position[p];
  const u32 want[] = {116, 118, 119, 117, 114, 115};
  for (u32 rank = 0; rank < 6; ++rank) {
    f.clear_calls();
    EXPECT_EQ(run(kGetRankedName, {0x1100 + 7, 0xAB00 + rank}), want[rank]) << rank;
    // Every name in use asked once, as a name, for the kind's byte.
    const auto asked = f.calls_to(kGetStatValue);
    ASSERT_EQ(asked.size(), 6u);
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(asked[i].arg(3), 1u);
      EXPECT_EQ(asked[i].arg(4) & 0xFF, 7u);
      EXPECT_EQ(asked[i].arg(5), 119 - i);
    }
    EXPECT_EQ(f.calls_to(kGetNameCount).size(), 1u);
  }
}

TEST_F(Diagram2Rankings, RankAtOrPastTheNameCountIsNoName) {
  const struct {
    u32 names, rank, want;
  } cases[] = {{0, 0, 120}, {3, 3, 120}, {3, 4, 120}, {3, 0x80, 120}, {3, 0xFF, 120}, {3, 0x102, 117},
               {120, 119, 0}, {1, 0, 119}};
  for (const auto& c : cases) {
    f.clear_calls();
    name_count = c.names;
    EXPECT_EQ(run(kGetRankedName, {2, c.rank}), c.want) << c.names << " " << c.rank;
    if (c.want == 120) {
      EXPECT_TRUE(f.calls_to(kGetStatValue).empty()) << c.names << " " << c.rank;
    }
  }
}

// The expected fighter order: unlocked fighters stably by value (unsigned),
// then the locked ones in display order.
std::vector<u32> fighter_order(const std::array<u32, 25>& values, const std::array<bool, 25>& unlocked) {
  std::vector<u32> positions;
  for (u32 p = 0; p < 25; ++p) positions.push_back(p);
  std::stable_sort(positions.begin(), positions.end(), [&](u32 a, u32 b) {
    const u32 fa = 24 - a, fb = 24 - b;
    if (unlocked[fa] != unlocked[fb]) return unlocked[fa];
    if (!unlocked[fa]) return false;
    return values[fa] > values[fb];
  });
  std::vector<u32> out;
  for (const u32 p : positions) out.push_back(unlocked[24 - p] ? 24 - p : 25);
  return out;
}

TEST_F(Diagram2Rankings, FightersRankUnlockedFirstStablyAndLockedAsNone) {
  const struct {
    const char* what;
    std::array<u32, 25> values;
    u32 locked_mask;  // bit f: fighter f locked
  } cases[] = {
      {"all equal", {}, 0},
      {"distinct with high words",
       {3, 0x80000000, 7, 0xFFFFFFFF, 1, 9, 9, 2, 0, 0, 0x7FFFFFFF, 5, 5, 5, 6, 4, 4, 8, 8, 1, 2, 3, 10, 11, 12},
       0},
      {"locked fighters hold the largest values",
       {3, 0x80000000, 7, 0xFFFFFFFF, 1, 9, 9, 2, 0, 0, 0x7FFFFFFF, 5, 5, 5, 6, 4, 4, 8, 8, 1, 2, 3, 10, 11, 12},
       (1u << 1) | (1u << 3) | (1u << 10) | (1u << 24)},
      {"only three unlocked", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       ~((1u << 2) | (1u << 13) | (1u << 20))},
      {"none unlocked", {}, 0x1FFFFFF},
  };
  for (const auto& c : cases) {
    fighter_values = c.values;
    for (u32 i = 0; i < 25; ++i) unlocked[i] = ((c.locked_mask >> i) & 1) == 0;
    const std::vector<u32> want = fighter_order(fighter_values, unlocked);
    for (u32 rank = 0; rank < 25; ++rank) {
      f.clear_calls();
      EXPECT_EQ(run(kGetRankedFighter, {0x300 + 4, 0x500 + rank}), want[rank]) << c.what << " rank " << rank;
    }
    // Each fighter asked once: unlocked ones for their value, as fighters.
    const auto asked = f.calls_to(kIsFighterUnlocked);
    ASSERT_EQ(asked.size(), 25u) << c.what;
    for (u32 p = 0; p < 25; ++p) EXPECT_EQ(asked[p].arg(3), 24 - p) << c.what;
    const auto values = f.calls_to(kGetStatValue);
    u32 n = 0;
    for (u32 p = 0; p < 25; ++p) {
      if (!unlocked[24 - p]) continue;
      ASSERT_LT(n, values.size()) << c.what;
      EXPECT_EQ(values[n].arg(3), 0u) << c.what;
      EXPECT_EQ(values[n].arg(4) & 0xFF, 4u) << c.what;
      EXPECT_EQ(values[n].arg(5), 24 - p) << c.what;
      ++n;
    }
    EXPECT_EQ(values.size(), n) << c.what;
  }
}

// The aggregated ranking as the exchange sort leaves it: for each s, each
// later h with a larger count is swapped in.
std::vector<std::pair<u32, u32>> exchange_sorted(const std::array<u32, 25>& counts) {
  std::vector<std::pair<u32, u32>> e;
  for (u32 p = 0; p < 25; ++p) e.push_back({24 - p, counts[24 - p]});
  for (u32 s = 0; s < 25; ++s)
    for (u32 h = s + 1; h < 25; ++h)
      if (e[s].second < e[h].second) std::swap(e[s], e[h]);
  return e;
}

TEST_F(Diagram2Rankings, AggregatedRankCountsEachNamesFighterAndSortsByExchange) {
  // Fighters per name index j (the index, not the display order); 25 none,
  // 30 a fighter no entry holds.
  const std::vector<u32> per_name = {7, 3, 25, 7, 3, 12, 0, 30, 12, 12, 24, 3};
  std::array<u32, 25> counts{};
  for (const u32 fighter : per_name)
    if (fighter < 25) ++counts[fighter];
  const auto want = exchange_sorted(counts);
  name_count = u32(per_name.size());
  const struct {
    u32 kind, getter, rank_arg;
  } kinds[] = {{21, kRankedFighterForName, 0}, {22, kRankedFighterForName, 1}, {23, kLeastPlayedFighter, 0}};
  for (const auto& k : kinds) {
    f.stub(k.getter, [&per_name, k](rt::Cpu& c) {
      const u32 j = k.getter == kLeastPlayedFighter ? c.regs.gpr[3] : c.regs.gpr[4];
      c.regs.gpr[3] = per_name.at(j) | (k.getter == kLeastPlayedFighter ? 0xFF00u : 0u);
    });
    for (u32 rank = 0; rank < 25; ++rank) {
      f.clear_calls();
      f.set_u32(kResult, 0xEEEEEEEE);
      f.set_u32(kResult + 8, 0xEEEEEEEE);
      f.set_u32(kResult + 12, 0xEEEEEEEE);
      run(kGetAggregatedFighterRank, {kResult, k.kind, 0x4400 + rank});
      const std::string what = "kind " + std::to_string(k.kind) + " rank " + std::to_string(rank);
      EXPECT_EQ(byte(kResult), want[rank].second == 0 ? 25u : want[rank].first) << what;
      EXPECT_EQ(word(kResult + 8), 0u) << what;
      EXPECT_EQ(word(kResult + 12), want[rank].second) << what;
      const auto asked = f.calls_to(k.getter);
      ASSERT_EQ(asked.size(), per_name.size()) << what;
      for (u32 j = 0; j < asked.size(); ++j) {
        if (k.getter == kLeastPlayedFighter) {
          EXPECT_EQ(asked[j].arg(3), j) << what;
        } else {
          EXPECT_EQ(asked[j].arg(3), k.rank_arg) << what;
          EXPECT_EQ(asked[j].arg(4), j) << what;
          EXPECT_EQ(asked[j].arg(5), kNamePlayTimeByFighter) << what;
        }
      }
    }
  }
}

TEST_F(Diagram2Rankings, AggregatedRankWithNoNamesIsNone) {
  name_count = 0;
  for (const u32 rank : {0u, 24u}) {
    f.clear_calls();
    run(kGetAggregatedFighterRank, {kResult, 21, rank});
    EXPECT_EQ(byte(kResult), 25u) << rank;
    EXPECT_EQ(word(kResult + 8), 0u);
    EXPECT_EQ(word(kResult + 12), 0u);
    EXPECT_TRUE(f.calls_to(kRankedFighterForName).empty());
  }
}

// A kind that is no play ranking asks no getter and counts the fighter the
// caller's r25 held, once per name.
TEST_F(Diagram2Rankings, AggregatedRankOfAnotherKindCountsTheCallersR25) {
  name_count = 4;
  f.cpu().regs.gpr[25] = 9;
  run(kGetAggregatedFighterRank, {kResult, 5, 0});
  EXPECT_EQ(byte(kResult), 9u);
  EXPECT_EQ(word(kResult + 12), 4u);
  EXPECT_TRUE(f.calls_to(kRankedFighterForName).empty());
  EXPECT_TRUE(f.calls_to(kLeastPlayedFighter).empty());
  EXPECT_EQ(f.cpu().regs.gpr[25], 9u) << "r25 is the caller's and comes back";
}

}  // namespace
}  // namespace korv::game::mn_diagram2_rankings_test
