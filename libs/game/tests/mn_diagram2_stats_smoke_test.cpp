// Records screen 2's statistics and rankings on the port fixture: the kind
// tests, the value of each kind for a name and a fighter, and the three
// rankings with their orders of equal values.
#include <gtest/gtest.h>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_stats_smoke {
namespace {

using namespace mn_diagram2_fixture;  // NOLINT: the fixture's names

struct Diagram2Stats : ::testing::Test, Diagram2Fixture {};

TEST_F(Diagram2Stats, KindTestsLookAtTheLowByteOnly) {
  // Kinds 2, 18, 20 and 24 sit just outside a group and answer 0 to all four tests. The wide rows
  // carry a known kind in the low byte: 0x10B is 11 and still a time, 0x1215 is 21 and still icon
  // only.
  const struct {
    u32 kind;
    u32 time, distance, percentage, icon;
  } cases[] = {{0, 0, 0, 0, 0},      {3, 0, 0, 1, 0},      {11, 1, 0, 0, 0},     {12, 0, 0, 1, 0},
               {13, 0, 0, 1, 0},     {14, 0, 1, 0, 0},     {17, 0, 1, 0, 0},     {18, 0, 0, 0, 0},
               {20, 0, 0, 0, 0},     {21, 0, 0, 0, 1},     {23, 0, 0, 0, 1},     {24, 0, 0, 0, 0},
               {0x10B, 1, 0, 0, 0},  {0x10E, 0, 1, 0, 0},  {0xFF03, 0, 0, 1, 0}, {0x1215, 0, 0, 0, 1},
               {255, 0, 0, 0, 0},    {2, 0, 0, 0, 0},      {15, 0, 1, 0, 0},     {22, 0, 0, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(run(kIsTimeStat, {c.kind}), c.time) << c.kind;
    EXPECT_EQ(run(kIsDistanceStat, {c.kind}), c.distance) << c.kind;
    EXPECT_EQ(run(kIsPercentageStat, {c.kind}), c.percentage) << c.kind;
    EXPECT_EQ(run(kIsIconOnlyStat, {c.kind}), c.icon) << c.kind;
  }
}

TEST_F(Diagram2Stats, FieldKindsReadTheOwnersStatisticsBlock) {
  const u32 name = 7;
  const u32 fighter = 4;
  const u32 name_block = kNameRecords + kNameSize * name + 0xF0;
  const u32 fighter_block = kFighterRecords + kFighterSize * fighter + 0x34;
  // Both blocks share one layout at different record offsets. A halfword at the start of a word
  // reads 0x8100 or 0x9200, which a sign-extending load would get wrong; one in the second half
  // reads the offset, so kind 8 at 0x1A gives 0x0018.
  for (u32 off = 0; off < 0x44; off += 4) {
    f.set_u32(name_block + off, 0x81000000u + off);
    f.set_u32(fighter_block + off, 0x92000000u + off);
  }
  // Kinds 0, 1, 3, 12, 13 and 21 to 23 have no row because they are answered by a getter, not by a
  // field of the block.
  const struct {
    u32 kind, offset, width;
  } cases[] = {{2, 0x00, 2},  {4, 0x0C, 4},  {5, 0x10, 4},  {6, 0x14, 4},  {7, 0x18, 2},  {8, 0x1A, 2},
               {9, 0x1C, 2},  {10, 0x1E, 2}, {11, 0x20, 4}, {14, 0x28, 4}, {15, 0x2C, 4}, {16, 0x30, 4},
               {17, 0x34, 4}, {18, 0x38, 4}, {19, 0x3C, 4}, {20, 0x40, 4}};
  for (const auto& c : cases) {
    const u32 want_name = c.width == 2 ? half(name_block + c.offset) : word(name_block + c.offset);
    const u32 want_fighter = c.width == 2 ? half(fighter_block + c.offset) : word(fighter_block + c.offset);
    // Only the low bytes of the owner flag and of the index count.
    EXPECT_EQ(run(kGetStatValue, {0x101, c.kind, 0x300 + name}), want_name) << c.kind;
    EXPECT_EQ(run(kGetStatValue, {0x300, 0x100 + c.kind, 0x500 + fighter}), want_fighter)
        << "an owner flag with a zero low byte is a fighter " << c.kind;
  }
}

TEST_F(Diagram2Stats, KindsPastTheLastGiveBackTheOwnerFlag) {
  for (const u32 owner : {0u, 1u, 0x1234u})
    for (const u32 kind : {24u, 255u}) EXPECT_EQ(run(kGetStatValue, {owner, kind, 3}), owner) << kind;
  // One check after the loops covers all six runs, since the log is not emptied between them.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Diagram2Stats, WorkedOutKindsCallTheirGetters) {
  stat_result = 0x12345;
  EXPECT_EQ(run(kGetStatValue, {1, 0, 0x105}), 0x12345u);
  EXPECT_EQ(f.calls_to(kNameTotalKOs).at(0).arg(3), 0x105u);
  run(kGetStatValue, {0, 1, 6});
  EXPECT_EQ(f.calls_to(kFighterTotalFalls).at(0).arg(3), 6u);
  run(kGetStatValue, {0x201, 3, 0x108});
  EXPECT_EQ(f.calls_to(kHitPercentage).at(0).arg(3), 0x201u);
  EXPECT_EQ(f.calls_to(kHitPercentage).at(0).arg(4), 0x108u);
  for (const u32 kind : {21u, 22u}) {
    // at(0) takes the oldest logged call, so without this kind 22 would be checked against the
    // call of kind 21.
    f.clear_calls();
    run(kGetStatValue, {0, kind, 0x10A});
    const auto c = f.calls_to(kRankedFighterForName).at(0);
    EXPECT_EQ(c.arg(3), kind - 21);
    EXPECT_EQ(c.arg(4), 0x0Au);
    EXPECT_EQ(c.arg(5), kNamePlayTimeByFighter);
  }
  stat_result = 0x1219;
  EXPECT_EQ(run(kGetStatValue, {1, 23, 9}), 0x19u);
}

TEST_F(Diagram2Stats, RankedNamesKeepDisplayOrderForEqualValues) {
  name_count = 4;
  // Display positions 0..3 are names 119..116; values by name.
  f.stub(kGetStatValue, [](rt::Cpu& c) {
    const u32 name = c.regs.gpr[5];
    c.regs.gpr[3] = name == 117 ? 50 : name == 118 ? 90 : 50;
  });
  // The display order 119, 118, 117, 116 has values 50, 90, 50, 50. Name 118 moves to the front
  // and the three equal names must keep their order, which a sort that swaps distant entries could
  // break.
  const u32 want[] = {118, 119, 117, 116};
  for (u32 rank = 0; rank < 4; ++rank) EXPECT_EQ(run(kGetRankedName, {4, rank}), want[rank]) << rank;
  EXPECT_EQ(run(kGetRankedName, {4, 4}), 120u);
  EXPECT_EQ(run(kGetRankedName, {4, 0x80}), 120u) << "the rank is a signed byte";
  EXPECT_EQ(f.calls_to(kGetStatValue).at(0).arg(3), 1u);
}

TEST_F(Diagram2Stats, LockedFightersRankLastAndGiveNoFighter) {
  // Fighters unlocked only when even; the value is the fighter id.
  f.stub(kIsFighterUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 2 == 0; });
  // Fighter 3 is locked and holds the largest unsigned value, so a ranking by value alone would
  // put it ahead of 24.
  f.stub(kGetStatValue, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5] == 3 ? 0xFFFFFFFF : c.regs.gpr[5]; });
  EXPECT_EQ(run(kGetRankedFighter, {5, 0}), 24u);
  EXPECT_EQ(run(kGetRankedFighter, {5, 1}), 22u);
  EXPECT_EQ(run(kGetRankedFighter, {5, 12}), 0u);
  // The thirteen even ids fill ranks 0 to 12. Fighter 0 has the value 0 and still comes before the
  // locked ones, so rank 13 is the first without a fighter.
  EXPECT_EQ(run(kGetRankedFighter, {5, 13}), 25u);
  EXPECT_EQ(run(kGetRankedFighter, {5, 24}), 25u);
  for (const auto& c : f.calls_to(kGetStatValue)) EXPECT_EQ(c.arg(3), 0u);
}

TEST_F(Diagram2Stats, AggregatedRankCountsTheNamesOfEachFighter) {
  name_count = 5;
  // The least played fighter of names 0 to 4 (25: none).
  const u32 played[] = {7, 7, 25, 3, 3};
  // Bit 8 is set to show that the low byte alone names the fighter: 0x107 counts for 7. The array
  // is indexed by the name in r3, so it needs an entry for each of the name_count names.
  f.stub(kLeastPlayedFighter, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | played[c.regs.gpr[3]]; });
  const u32 out = 0x80600800;
  run(kGetAggregatedFighterRank, {out, 23, 0});
  EXPECT_EQ(byte(out), 7u) << "tied with fighter 3, met first by the exchange sort";
  EXPECT_EQ(word(out + 8), 0u);
  EXPECT_EQ(word(out + 12), 2u);
  run(kGetAggregatedFighterRank, {out, 23, 2});
  EXPECT_EQ(byte(out), 25u) << "no name counts the fighter at rank 2";
  EXPECT_EQ(word(out + 12), 0u);
  f.clear_calls();
  stat_result = 5;
  run(kGetAggregatedFighterRank, {out, 22, 0});
  const auto calls = f.calls_to(kRankedFighterForName);
  ASSERT_EQ(calls.size(), 5u);
  // Kind 22 asks for ranking 1, as kind minus 21, once per name; the fifth call is for name 4.
  EXPECT_EQ(calls[4].arg(3), 1u);
  EXPECT_EQ(calls[4].arg(4), 4u);
  EXPECT_EQ(calls[4].arg(5), kNamePlayTimeByFighter);
  EXPECT_EQ(byte(out), 5u);
  EXPECT_EQ(word(out + 12), 5u);
}

}  // namespace
}  // namespace korv::game::mn_diagram2_stats_smoke
