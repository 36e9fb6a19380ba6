// Records screen 3's ranking display over the ported ranking functions,
// value getter and kind tests of records screen 2, with no stand-ins between
// them: halfword values at and above 0x8000, words at and above 0x80000000,
// ties, locked fighters and the aggregated entries read as the caller reads
// them.
#include <gtest/gtest.h>

#include <set>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram3_ported_ranks {
namespace {

namespace d2 = mn_diagram2_fixture;

constexpr u32 kPopulateRankings = 0x80245BA4;
constexpr u32 kScreen = 0x80700000;
constexpr u32 kRecord = 0x80700400;  // a Diagram3Data
constexpr u32 kJoints = 0x80710000;  // joint i at kJoints + 0x100 i

// The constructor lays out the guest memory that the display function reads, from the screen
// object through the record to its joints, unit ids and float constants. A test then adds only its
// name count, its statistics and the stubs it needs before it calls populate.
struct Diagram3OverRanks : ::testing::Test, d2::Diagram2Fixture {
  Diagram3OverRanks() {
    f.register_unit("vantor/mn/mndiagram3");
    using P = std::pair<u32, u32>;
    plant_call_counts(f, kPopulateRankings,
                      std::vector<P>{{d2::kIsIconOnlyStat, 2},
                                     {d2::kLocalPosition, 3},
                                     {d2::kCreateTextBox, 2},
                                     {d2::kGetRankedName, 1},
                                     {d2::kGetNameText, 1},
                                     {d2::kAddTextLine, 3},
                                     {d2::kGetRankedFighter, 1},
                                     {d2::kCreateFighterIcon, 2},
                                     {d2::kAssert, 6},
                                     {d2::kSetMtxDirtySub, 2},
                                     {d2::kAddChild, 2},
                                     {d2::kGetAggregatedFighterRank, 3},
                                     {d2::kFormatDecimal, 3},
                                     {d2::kGetStatValue, 2},
                                     {d2::kIsTimeStat, 1},
                                     {d2::kFormatTime, 1},
                                     {d2::kIsDistanceStat, 2},
                                     {d2::kConvertDistance, 1},
                                     {d2::kIntToStr, 1},
                                     {d2::kIsPercentageStat, 1},
                                     {d2::kCreateText, 1},
                                     {d2::kIsDistanceOverflow, 1},
                                     {d2::kSetTextId, 2}});
    // The function is handed only the screen object and reaches its record through this word, so
    // it has to be set before a run.
    f.set_u32(kScreen + 0x2C, kRecord);
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 8 + 4 * i, kJoints + 0x100 * i);
    // The y values of joints 6 and 7 set the row spacing, here 16 - 20 = -4 for each row.
    f.set_f32(kJoints + 0x600 + 0x3C, 20.0f);
    f.set_f32(kJoints + 0x700 + 0x3C, 16.0f);
    // 0xFFFF marks a kind that has no unit text. With all 24 kinds marked, no row makes one, and
    // the tests see name, value and icon calls only.
    for (u32 k = 0; k < 24; ++k) f.set_u16(0x803EEC7C + 2 * k, 0xFFFF);
    // This is 2^52 + 2^31, the bias that the usual PowerPC conversion of a signed integer to a
    // double subtracts.
    f.set_f64(0x804DC000, 4503601774854144.0);
    f.set_f32(0x804DC008, 0.0625f);
    f.set_f32(0x804DC00C, 0.25f);
  }
  u32 name_record(u32 n) const { return d2::kNameRecords + d2::kNameSize * n; }
  u32 fighter_record(u32 n) const { return d2::kFighterRecords + d2::kFighterSize * n; }
  // The byte at + 4 stays 0, so the kind shown is the byte at + 1 alone. An owner of 0 selects
  // fighters, a nonzero one such as 1 or 0x80 selects names. Clearing the calls just before the
  // run keeps earlier ones out of the lists below.
  void populate(u32 owner, u32 kind) {
    f.set_u8(kRecord + 6, u8(owner));
    f.set_u8(kRecord + 1, u8(kind));
    f.set_u8(kRecord + 4, 0);
    f.clear_calls();
    run(kPopulateRankings, {kScreen});
  }
  // The name shown on each row, from the text pointers of the name lines.
  std::vector<u32> shown_names() {
    std::vector<u32> out;
    // Name and value lines go through the same callee, so the text in the first argument tells
    // them apart. Name 118's string sits 0x198 into its record, and taking off that offset and the
    // table's base and dividing by the record size gives 118 again.
    for (const auto& c : f.calls_to(d2::kAddTextLine))
      if (c.arg(3) == word(kRecord + 0x58)) out.push_back((c.arg(4) - 0x198 - d2::kNameRecords) / d2::kNameSize);
    return out;
  }
  // The second argument is the number as it is shown, after any cap.
  std::vector<u32> formatted() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(d2::kFormatDecimal)) out.push_back(c.arg(4));
    return out;
  }
  std::vector<u32> icons() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(d2::kCreateFighterIcon)) out.push_back(c.arg(3));
    return out;
  }
};

// Read as signed halfwords, 0x9000 and 0x8001 would be negative and 0x0005 would lead. Names 119
// and 117 tie at 0x8001, and 119 stays ahead because its display position is 0 against 2.
TEST_F(Diagram3OverRanks, NamesRankByHalfwordsAboveTheSignBitAndKeepTiesInDisplayOrder) {
  // Display positions 0..3 hold names 119..116.
  name_count = 4;
  const struct {
    u32 name, value;
  } values[] = {{119, 0x8001}, {118, 0x9000}, {117, 0x8001}, {116, 0x0005}};
  for (const auto& v : values) f.set_u16(name_record(v.name) + 0xF0, u16(v.value));
  populate(1, 2);
  EXPECT_EQ(shown_names(), (std::vector<u32>{118, 119, 117, 116}));
  EXPECT_EQ(formatted(), (std::vector<u32>{0x9000, 0x8001, 0x8001, 0x0005}));
  // Rank 4 is past the name count: an empty row.
  EXPECT_EQ(f.calls_to(d2::kAddTextLine).size(), 8u);
}

TEST_F(Diagram3OverRanks, NamesRankWordsUnsigned) {
  name_count = 3;
  f.set_u32(name_record(119) + 0xFC, 0x7FFFFFFF);
  f.set_u32(name_record(118) + 0xFC, 0x10000000);
  // As a signed word this would be negative and rank last.
  f.set_u32(name_record(117) + 0xFC, 0x90000000);
  populate(0x80, 4);
  EXPECT_EQ(shown_names(), (std::vector<u32>{117, 119, 118}));
  // The smallest value, 0x10000000, is 268,435,456 and already over the cap, so each row shows
  // 99,999,999 and only the names reveal the order. Ranking must therefore use the values before
  // they are capped.
  EXPECT_EQ(formatted(), (std::vector<u32>{99'999'999, 99'999'999, 99'999'999}));
}

TEST_F(Diagram3OverRanks, LockedFightersRankLastAndShowRecord25) {
  // Four unlocked fighters for five rows leave the last row to the locked id 25.
  const std::set<u32> unlocked = {24, 3, 0x10, 7};
  f.stub(d2::kIsFighterUnlocked,
         [unlocked](rt::Cpu& c) { c.regs.gpr[3] = unlocked.count(c.regs.gpr[3] & 0xFF) ? 1 : 0; });
  // 0xFFFE beats every unlocked value but 0xFFFF, so a locked fighter that was ranked by its value
  // would turn up in the second row.
  for (u32 i = 0; i <= 25; ++i) f.set_u16(fighter_record(i) + 0x4C, 0xFFFE);
  f.set_u16(fighter_record(24) + 0x4C, 0x8000);
  f.set_u16(fighter_record(3) + 0x4C, 0x00FF);
  f.set_u16(fighter_record(0x10) + 0x4C, 0xFFFF);
  // 0x0100 against fighter 3's 0x00FF differs in both bytes, so comparing the low byte first would
  // swap the two.
  f.set_u16(fighter_record(7) + 0x4C, 0x0100);
  // A value of its own shows that the locked row reads record 25.
  f.set_u16(fighter_record(25) + 0x4C, 0xA5A5);
  populate(0, 7);
  EXPECT_EQ(icons(), (std::vector<u32>{0x10, 24, 7, 3, 25}));
  EXPECT_EQ(formatted(), (std::vector<u32>{0xFFFF, 0x8000, 0x0100, 0x00FF, 0xA5A5}));
}

TEST_F(Diagram3OverRanks, AggregatedEntriesGiveFighterAndCountToTheRows) {
  name_count = 4;
  // One answer for each of the four names: fighter 5 comes up twice and 19 once, while 25 stands
  // for no fighter and is not counted. The stub holds this array by reference, so it must live
  // until the run ends.
  const u32 most_played[] = {5, 19, 5, 25};
  f.stub(d2::kRankedFighterForName, [&most_played](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 0u);
    EXPECT_EQ(c.regs.gpr[5], d2::kNamePlayTimeByFighter);
    c.regs.gpr[3] = most_played[c.regs.gpr[4] & 0xFF];
  });
  f.set_u32(kRecord + 0x58, 0x12345678);
  // Kind 21 is an icon kind, which takes its rows from the aggregated entries.
  populate(1, 21);
  EXPECT_EQ(icons(), (std::vector<u32>{5, 19}));
  EXPECT_EQ(formatted(), (std::vector<u32>{2, 1}));
  EXPECT_EQ(word(kRecord + 0x58), 0x12345678u);  // no name column for an icon kind
}

}  // namespace
}  // namespace korv::game::mn_diagram3_ported_ranks
