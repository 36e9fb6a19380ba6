// The bonus decisions, match standings, unlock events and challenger rules on
// the port fixture: the table look-ups and their missing-entry values, the
// points of a decision, one rule of each kind, the standings of tied players,
// the condition table and the CPU level's bounds.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::bonus_decisions_smoke {
namespace {

// Calls guest rule functions by address and compares what they leave in r3 or in memory. Tests
// write small tables or a match record into guest memory, then run() loads the arguments from r3
// up and makes the call. The two stubs set in the constructor read us and counter at call time, so
// a test changes the answer by assigning the member.
constexpr u32 kTable = 0x803D5A4C;
constexpr u32 kPointWords = 0x803D5640;  // + 4 × text
constexpr u32 kSwitch = 0x804D65A0;
constexpr u32 kIsSettingUS = 0x8000ADD4;
constexpr u32 kCounter = 0x80039418;
constexpr u32 kRecord = 0x80500000;

struct BonusDecisions : ::testing::Test {
  testing::PortFixture f;
  BonusDecisions() {
    f.register_unit("vantor/gm/gm_16F1");
    f.stub(kIsSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
  }
  u32 us = 0, counter = 0;
  // An entry is eight bytes: two 16-bit words, then three bytes and a zero. The tables built with
  // it end in an entry of id 666.
  void entry(u32 index, u16 id, u16 text, u8 categories, u8 type, u8 scoring) {
    const u32 e = kTable + 8 * index;
    f.set_u16(e, id);
    f.set_u16(e + 2, text);
    f.set_bytes(e + 4, {categories, type, scoring, 0});
  }
  // Players 0 to `present - 1` in the match with the given knock-outs.
  void players(const std::vector<u32>& knock_outs) {
    // All six slots are written, so a shorter list takes players out again: byte 0 for present, 3
    // for absent. An absent player's knock-out word keeps its old value.
    for (u32 i = 0; i < 6; ++i) {
      const u32 p = kRecord + 0x58 + 0xA8 * i;
      f.set_u8(p, i < knock_outs.size() ? 0 : 3);
      if (i < knock_outs.size()) f.set_u32(p + 0x20, knock_outs[i]);
    }
  }
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(BonusDecisions, TableQueriesAndTheirMissingEntryValues) {
  entry(0, 220, 222, 0x05, 1, 0x03);
  entry(1, 7, 10, 0x02, 0, 0);
  entry(2, 666, 0, 0x77, 0x88, 0);
  f.set_u32(kPointWords + 4 * 222, 0x1234);
  // Id 5 is in no row, so it shows the missing-entry values: 0, 0xFFFFFFFE or 0xFFFFFFFF by
  // function. The US setting turns text 222 into 258 and id 220 into 256, yet the points still
  // come from word 222.
  struct Case {
    u32 fn, id, us, result;
  } cases[] = {
      {0x8016F180, 7, 0, 2},    {0x8016F180, 666, 0, 0x77},  {0x8016F180, 5, 0, 0},
      {0x8016F1B8, 220, 0, 1},  {0x8016F1B8, 666, 0, 0x88},  {0x8016F1F0, 1, 0, 7},
      {0x8016F208, 220, 1, 258}, {0x8016F208, 220, 0, 222}, {0x8016F208, 5, 1, 0},
      {0x8016F280, 220, 1, 256}, {0x8016F280, 220, 0, 220}, {0x8016F280, 5, 0, 0xFFFFFFFE},
      {0x8016F2F8, 220, 1, 0x1234}, {0x8016F2F8, 5, 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    us = c.us;
    EXPECT_EQ(run(c.fn, {c.id}), c.result) << std::hex << c.fn << " " << std::dec << c.id;
  }
  run(0x801701A0);
  EXPECT_EQ(run(0x801701B8), 1u);
  run(0x801701AC);
  EXPECT_EQ(run(0x801701B8), 0u);
}

TEST_F(BonusDecisions, PointsDependOnStandingAndCounter) {
  entry(0, 5, 27, 0x01, 0, 0x02);
  entry(1, 6, 28, 0x01, 0, 0x01);
  entry(2, 666, 0, 0, 0, 0);
  f.set_u32(kPointWords + 4 * 27, 7);
  f.set_u32(kPointWords + 4 * 28, 25);
  players({5, 3, 1});
  // Worth 7, id 5 with flag 2 doubles to 14 for the player with the most knock-outs, halves to 3
  // for the one with the fewest (3.5 cut down) and stays 7 in between. Id 6 drops from 25 to 6
  // with the counter at 3, and the unknown id 9 gives 0xFFFFFFFF.
  struct Case {
    u32 id, flags, player, points;
  } cases[] = {{5, 2, 0, 14}, {5, 2, 2, 3}, {5, 2, 1, 7}, {5, 0, 0, 7}, {6, 4, 1, 6}, {9, 2, 0, 0xFFFFFFFF}};
  counter = 3;
  for (const Case& c : cases)
    EXPECT_EQ(run(0x8016FAD4, {kRecord, c.id, c.flags, c.player}), c.points) << c.id << " " << c.player;
}

TEST_F(BonusDecisions, EvaluatedRulesAndTheSwitch) {
  constexpr u32 kEvaluate = 0x801701C0;
  // 6 is twice 3 and the rule holds; 6 is less than twice 4 and it does not.
  players({6, 3});
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 219}), 1u);
  players({6, 4});
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 219}), 0u);
  // 0x22 and 0x20 differ in bit 0x02 alone, and that bit decides rule 235. It is set again further
  // down so that the switch alone accounts for the 0.
  f.set_u8(kRecord + 0x448, 0x22);
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 235}), 1u);
  f.set_u8(kRecord + 0x448, 0x20);
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 235}), 0u);
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 214}), 0u);
  f.set_u8(kRecord + 0x448, 0x22);
  f.set_u8(kSwitch, 1);
  EXPECT_EQ(run(kEvaluate, {kRecord, 0, 235}), 0u);
  EXPECT_EQ(run(kEvaluate, {0, 0, 235}), 0u);
}

TEST_F(BonusDecisions, TiedPlayersShareTheirStanding) {
  constexpr u32 kSlotType = 0x8003241C, kKOs = 0x80034F24;
  const u32 scores[6] = {5, 5, 2, 0, 0, 0};
  f.stub(kSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 3 ? 0 : 3; });
  f.stub(0x80034CA4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(0x8003521C, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Each player knocks out the next one score times.
  f.stub(kKOs, [&](rt::Cpu& c) {
    const u32 i = c.regs.gpr[3], j = c.regs.gpr[4];
    // Player 0 beats 1 five times, 1 beats 2 five times and 2 beats 0 twice, giving totals of 5, 5
    // and 2.
    c.regs.gpr[3] = j == (i + 1) % 3 ? scores[i] : 0;
  });
  f.stub(0x8000C160, [](rt::Cpu& c) {
    for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
  });
  f.set_u8(kRecord + 0x06, 0);
  f.set_u8(kRecord + 0x0C, 0);
  f.set_u32(0x804D65B0, 9);
  run(0x80171BA4, {kRecord});
  // The two players on 5 share standing 0 and the next gets 2, not 1; absent slots read 0.
  const u8 expected[6] = {0, 0, 2, 0, 0, 0};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read8(f.cpu(), 0x804D65A8 + i), expected[i]) << i;
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D65B0), 2u);
}

TEST_F(BonusDecisions, ConditionTableMarksNewlySatisfiedEvents) {
  constexpr u32 kDone = 0x8015D94C, kMark = 0x8015D818, kCondition = 0x80009000, kTrophies = 0x803048C0;
  // One eight-byte row: event 3, mask 0x01 and the condition's address. The id 66 in the next row
  // ends the table.
  f.set_u16(0x803D6300, 3);
  f.set_u16(0x803D6302, 0x01);
  f.set_u32(0x803D6304, kCondition);
  f.set_u16(0x803D6308, 66);
  f.stub(kCondition, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kDone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kMark, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kTrophies, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 201 ? 1 : 0; });
  for (const u32 mirror : {0x8015EE54u, 0x8015EE68u, 0x8015EE1Cu, 0x8015EE30u, 0x8015EDE4u, 0x8015EDF8u,
                           0x8015EEA0u, 0x8015EEB4u})
    f.stub(mirror);
  EXPECT_EQ(run(0x80172898, {0x10001}), 1u);
  std::vector<u32> marked;
  for (const auto& c : f.calls_to(kMark)) marked.push_back(c.arg(3));
  EXPECT_EQ(marked, (std::vector<u32>{3, 64}));
  EXPECT_EQ(f.calls_to(0x8015EE68).size(), 1u);  // event 24 not done: its flag cleared
  f.clear_calls();
  // Mask 0x02 shares no bit with the row's 0x01, so the condition is not even called.
  EXPECT_EQ(run(0x80172898, {0x02}), 0u);
  EXPECT_EQ(f.calls_to(kCondition).size(), 0u);
}

TEST_F(BonusDecisions, ChallengerLevelStaysWithinZeroToNine) {
  constexpr u32 kChallengers = 0x803B7AD0;
  // Rows are six bytes, keyed by the first. The level is the second byte less the third times the
  // count: 9 - 2 × 3 = 3, 9 - 2 × 5 = -1 raised to 0, and 12 - 0 lowered to 9.
  f.set_bytes(kChallengers, {1, 5, 5, 0, 0, 0, 4, 9, 2, 0, 0, 0, 6, 12, 1, 0, 0, 0});
  u32 index = 4, count = 0;
  f.stub(0x80160638, [&](rt::Cpu& c) { c.regs.gpr[3] = index; });
  f.stub(0x8015DB6C, [&](rt::Cpu& c) { c.regs.gpr[3] = count; });
  struct Case {
    u32 index, count, level;
  } cases[] = {{4, 3, 3}, {4, 5, 0}, {6, 0, 9}, {1, 0, 5}};
  for (const Case& c : cases) {
    index = c.index;
    count = c.count;
    EXPECT_EQ(run(0x80172CC0, {0x107}) & 0xFF, c.level) << c.index << " " << c.count;
    EXPECT_EQ(f.calls_to(0x80160638).back().arg(3), 7u);
  }
}

TEST_F(BonusDecisions, PlayTotalThresholdsByLanguage) {
  u32 language = 0, total = 0;
  f.stub(0x8000AD8C, [&](rt::Cpu& c) { c.regs.gpr[3] = language; });
  f.stub(0x8016279C, [&](rt::Cpu& c) { c.regs.gpr[3] = total; });
  // With the wrong language the answer is 0 and the total is not fetched; with the right one 6799
  // fails and 6800 holds, or 4994 fails and 4995 holds.
  struct Case {
    u32 fn, language, total, holds;
    bool total_fetched;
  } cases[] = {{0x801725E4, 0, 6799, 0, true}, {0x801725E4, 0, 6800, 1, true}, {0x801725E4, 1, 9999, 0, false},
               {0x80172624, 1, 4994, 0, true}, {0x80172624, 1, 4995, 1, true}, {0x80172624, 0, 9999, 0, false},
               {0x801724D0, 0, 100, 1, true},  {0x801725A8, 0, 999999, 0, true}};
  for (const Case& c : cases) {
    language = c.language;
    total = c.total;
    f.clear_calls();
    EXPECT_EQ(run(c.fn), c.holds) << std::hex << c.fn << std::dec << " " << c.total;
    EXPECT_EQ(f.calls_to(0x8016279C).size(), c.total_fetched ? 1u : 0u) << std::hex << c.fn;
  }
}

}  // namespace
}  // namespace korv::game::bonus_decisions_smoke
