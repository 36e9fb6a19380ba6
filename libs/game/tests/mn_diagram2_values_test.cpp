// The value of one statistic of records screen 2: which getter each kind
// asks and with which registers, the width of the save-block fields, the
// narrow results, and the kinds past the last one; then the rows asking the
// ported value for the fighter icon of a play ranking.
#include <gtest/gtest.h>

#include <string>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_values_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::kAddTextLine, mn_diagram2_fixture::kAveragePlayers,
    mn_diagram2_fixture::kCreateFighterIcon, mn_diagram2_fixture::kCreateStatRow,
    mn_diagram2_fixture::kFighterRecords, mn_diagram2_fixture::kFighterSize, mn_diagram2_fixture::kFighterTotalFalls,
    mn_diagram2_fixture::kFighterTotalKOs, mn_diagram2_fixture::kFormatDecimal, mn_diagram2_fixture::kGetFighterData,
    mn_diagram2_fixture::kGetNameData, mn_diagram2_fixture::kGetStatValue, mn_diagram2_fixture::kHitPercentage,
    mn_diagram2_fixture::kIconBase, mn_diagram2_fixture::kLeastPlayedFighter,
    mn_diagram2_fixture::kNamePlayTimeByFighter, mn_diagram2_fixture::kNameRecords, mn_diagram2_fixture::kNameSize,
    mn_diagram2_fixture::kNameTotalFalls, mn_diagram2_fixture::kNameTotalKOs, mn_diagram2_fixture::kPlayPercentage,
    mn_diagram2_fixture::kRankedFighterForName, mn_diagram2_fixture::kRecord, mn_diagram2_fixture::kScreenGObj;

struct Diagram2Values : ::testing::Test, Diagram2Fixture {
  // The getters stand in with a result that shows which one answered.
  void answer_by_getter() {
    const struct {
      u32 addr, result;
    } getters[] = {{kNameTotalKOs, 0xA0000001}, {kFighterTotalKOs, 0xA0000002}, {kNameTotalFalls, 0xA0000003},
                   {kFighterTotalFalls, 0xA0000004}, {kHitPercentage, 0xA0000005}, {kPlayPercentage, 0xA0000006},
                   {kAveragePlayers, 0xA0000007}};
    for (const auto& g : getters) f.stub(g.addr, [r = g.result](rt::Cpu& c) { c.regs.gpr[3] = r; });
  }
};

TEST_F(Diagram2Values, WorkedOutKindsAskTheirGetterWithTheWholeWords) {
  answer_by_getter();
  const struct {
    u32 owner, kind;
    u32 getter, result;
    bool owner_in_r3;  // the getter gets the owner flag in r3 and the index in r4
  } cases[] = {
      {1, 0, kNameTotalKOs, 0xA0000001, false},       {0x200, 0, kFighterTotalKOs, 0xA0000002, false},
      {0x81, 1, kNameTotalFalls, 0xA0000003, false},  {0, 1, kFighterTotalFalls, 0xA0000004, false},
      {0x301, 3, kHitPercentage, 0xA0000005, true},   {0x300, 3, kHitPercentage, 0xA0000005, true},
      {0x80, 12, kPlayPercentage, 0xA0000006, true},  {0, 12, kPlayPercentage, 0xA0000006, true},
      {0xFF, 13, kAveragePlayers, 0xA0000007, true},  {0xF00, 13, kAveragePlayers, 0xA0000007, true},
      {0x1, 0x100, kNameTotalKOs, 0xA0000001, false},  // only the kind's low byte counts
  };
  const u32 index = 0x12345687;
  for (const auto& c : cases) {
    f.clear_calls();
    const std::string what = std::to_string(c.owner) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(run(kGetStatValue, {c.owner, c.kind, index}), c.result) << what;
    ASSERT_EQ(f.calls().size(), 1u) << what;
    const auto& call = f.calls()[0];
    EXPECT_EQ(call.target, c.getter) << what;
    if (c.owner_in_r3) {
      EXPECT_EQ(call.arg(3), c.owner) << what;
      EXPECT_EQ(call.arg(4), index) << what;
    } else {
      EXPECT_EQ(call.arg(3), index) << what;
    }
  }
}

TEST_F(Diagram2Values, PlayRankingsIgnoreTheOwnerAndPassTheIndexByte) {
  const struct {
    u32 owner, kind, rank;
  } cases[] = {{1, 21, 0}, {0, 21, 0}, {0x100, 22, 1}, {0x80, 22, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.stub(kRankedFighterForName, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF99; });
    // The ranking's r3 comes back whole.
    EXPECT_EQ(run(kGetStatValue, {c.owner, c.kind, 0x4400 + 0x93}), 0xFFFFFF99u) << c.kind;
    ASSERT_EQ(f.calls().size(), 1u);
    const auto& call = f.calls()[0];
    EXPECT_EQ(call.target, kRankedFighterForName);
    EXPECT_EQ(call.arg(3), c.rank) << c.kind;
    EXPECT_EQ(call.arg(4), 0x93u) << c.kind;
    EXPECT_EQ(call.arg(5), kNamePlayTimeByFighter) << c.kind;
  }
}

TEST_F(Diagram2Values, LeastPlayedIsTheLowByteOfItsGetter) {
  const struct {
    u32 owner, answer, want;
  } cases[] = {{1, 0x1219, 0x19}, {0, 0xFFFFFF80, 0x80}, {1, 25, 25}, {0x100, 0x300, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.stub(kLeastPlayedFighter, [a = c.answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    EXPECT_EQ(run(kGetStatValue, {c.owner, 23, 0x3307}), c.want) << c.answer;
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kLeastPlayedFighter);
    EXPECT_EQ(f.calls()[0].arg(3), 0x3307u) << "the whole index word";
  }
}

TEST_F(Diagram2Values, HalfwordFieldsAreZeroExtendedAndWordsWhole) {
  // A field of each width at and above 0x8000 (0x80000000), and the record
  // asked for with the index byte only.
  const u32 name = 0x75;  // 117
  const u32 fighter = 0x18;
  const u32 name_record = kNameRecords + kNameSize * name;
  const u32 fighter_record = kFighterRecords + kFighterSize * fighter;
  const struct {
    u32 kind, name_off, fighter_off, width;
  } cases[] = {{2, 0xF0, 0x34, 2},   {7, 0x108, 0x4C, 2},  {10, 0x10E, 0x52, 2}, {4, 0xFC, 0x40, 4},
               {11, 0x110, 0x54, 4}, {17, 0x124, 0x68, 4}, {20, 0x130, 0x74, 4}};
  for (const auto& c : cases) {
    if (c.width == 2) {
      f.set_u16(name_record + c.name_off, 0x8001);
      f.set_u16(fighter_record + c.fighter_off, 0xFFFE);
      // the halfword after must not leak in
      f.set_u16(name_record + c.name_off + 2, 0x7777);
      f.set_u16(fighter_record + c.fighter_off + 2, 0x7777);
    } else {
      f.set_u32(name_record + c.name_off, 0x80000001u + c.kind);
      f.set_u32(fighter_record + c.fighter_off, 0xFFFFFF00u + c.kind);
    }
    const u32 want_name = c.width == 2 ? 0x8001 : 0x80000001u + c.kind;
    const u32 want_fighter = c.width == 2 ? 0xFFFE : 0xFFFFFF00u + c.kind;
    f.clear_calls();
    EXPECT_EQ(run(kGetStatValue, {0xFF01, c.kind, 0xAB00 + name}), want_name) << c.kind;
    ASSERT_EQ(f.calls_to(kGetNameData).size(), 1u) << c.kind;
    EXPECT_EQ(f.calls_to(kGetNameData)[0].arg(3), name) << c.kind;
    EXPECT_TRUE(f.calls_to(kGetFighterData).empty()) << c.kind;
    f.clear_calls();
    EXPECT_EQ(run(kGetStatValue, {0xFF00, 0x8800 + c.kind, 0xAB00 + fighter}), want_fighter) << c.kind;
    ASSERT_EQ(f.calls_to(kGetFighterData).size(), 1u) << c.kind;
    EXPECT_EQ(f.calls_to(kGetFighterData)[0].arg(3), fighter) << c.kind;
    EXPECT_TRUE(f.calls_to(kGetNameData).empty()) << c.kind;
  }
}

TEST_F(Diagram2Values, KindsPastTheLastAskNothing) {
  // The kind is its low byte: 0x118 is 24, past the last; r3 comes back.
  const struct {
    u32 owner, kind;
  } cases[] = {{1, 24}, {0, 24}, {0xDEADBE00, 25}, {0x12345601, 0x80}, {7, 0xFF}, {0x80000000, 0x118}};
  for (const auto& c : cases) {
    f.clear_calls();
    EXPECT_EQ(run(kGetStatValue, {c.owner, c.kind, 2}), c.owner) << c.kind;
    EXPECT_TRUE(f.calls().empty()) << c.kind;
  }
}

// The stat row asks the ported value for a play ranking: a fighter id up to
// 24 is an icon; 25 (none) and any value above 24, even one whose low byte
// would pass, is the placeholder.
TEST_F(Diagram2Values, RowIconFollowsThePortedPlayRankings) {
  const struct {
    u32 kind;
    u32 answer;  // of the ranking or least-played getter
    bool icon;
    u32 fighter;
  } cases[] = {{21, 0, true, 0},   {21, 24, true, 24},       {22, 25, false, 0}, {21, 0x118, false, 0},
               {23, 0x118, true, 0x18}, {23, 0xFFFFFF19, false, 0}, {23, 0x87, false, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    next_icon = kIconBase;
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x74 + 4 * i, 0);
    f.stub(kRankedFighterForName, [a = c.answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    f.stub(kLeastPlayedFighter, [a = c.answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    run(kCreateStatRow, {kScreenGObj, 1, c.kind, 4, 9});
    const auto icons = f.calls_to(kCreateFighterIcon);
    ASSERT_EQ(icons.size(), c.icon ? 1u : 0u) << c.kind << " " << c.answer;
    if (c.icon) {
      EXPECT_EQ(icons[0].arg(3), c.fighter) << c.kind << " " << c.answer;
      EXPECT_EQ(icons[0].arg(4), 0u);
      EXPECT_EQ(word(kRecord + 0x74 + 16), 0u) << "an icon row has no value text";
      EXPECT_TRUE(f.calls_to(kAddTextLine).empty());
    } else {
      EXPECT_NE(word(kRecord + 0x74 + 16), 0u) << c.kind << " " << c.answer;
      const auto line = f.calls_to(kAddTextLine);
      ASSERT_EQ(line.size(), 1u);
      EXPECT_EQ(rt::read8(f.cpu(), line[0].arg(4)), u32('-'));
      EXPECT_EQ(rt::read8(f.cpu(), line[0].arg(4) + 1), u32('-'));
      EXPECT_EQ(rt::read8(f.cpu(), line[0].arg(4) + 2), 0u);
    }
    // The ranking getters got the row's subject byte.
    for (const auto& call : f.calls_to(kRankedFighterForName)) EXPECT_EQ(call.arg(4), 9u);
    for (const auto& call : f.calls_to(kLeastPlayedFighter)) EXPECT_EQ(call.arg(3), 9u);
  }
}

// The row formats the ported value of a halfword field: a count at or above
// 0x8000 is shown as it is, not capped as a sign-extended word would be.
TEST_F(Diagram2Values, RowShowsHalfwordCountsAtAndAbove0x8000) {
  const struct {
    u32 kind, name_off;
    u16 value;
  } cases[] = {{2, 0xF0, 0x8000}, {8, 0x10A, 0xFFFF}, {9, 0x10C, 0x7FFF}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u16(kNameRecords + kNameSize * 5 + c.name_off, c.value);
    run(kCreateStatRow, {kScreenGObj, 1, c.kind, 0, 5});
    const auto formatted = f.calls_to(kFormatDecimal);
    ASSERT_EQ(formatted.size(), 1u) << c.kind;
    EXPECT_EQ(formatted[0].arg(4), u32(c.value)) << c.kind;
    EXPECT_EQ(formatted[0].arg(5), 0u) << c.kind;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram2_values_test
