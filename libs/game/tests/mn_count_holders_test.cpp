// The counters menu's record holders on the port fixture: the ranking walk
// down to a given rank with its ties, the tie-break by total KOs and then
// falls (read literally, a KO-based new best goes straight to the falls
// pass), the value getters, and the character rows that feed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_count_holders {
namespace {

namespace at {
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mnDiagram_GetFighterTotalKOs = 0x8023F068;
constexpr u32 mnDiagram_GetFighterTotalFalls = 0x8023F0DC;
constexpr u32 mnCount_GetMatchTime = 0x802502CC;
constexpr u32 mnCount_GetKOKingpin = 0x802502F0;
constexpr u32 mnCount_GetNoDefenseNelly = 0x80250314;
constexpr u32 mnCount_GetDisasterMaster = 0x80250338;
constexpr u32 mnCount_8025035C = 0x8025035C;
constexpr u32 mnCount_GetVorshChamp = 0x8025069C;
constexpr u32 mnCount_GetVorshSap = 0x802506C0;
constexpr u32 mnCount_GetSlugMeister = 0x802506E4;
constexpr u32 mnCount_GetPunchingBag = 0x80250708;
constexpr u32 mnCount_8025072C = 0x8025072C;
constexpr u32 mnCount_8025092C = 0x8025092C;
constexpr u32 mnCount_GetRowValue_Character = 0x80250C7C;
}  // namespace at

constexpr u32 kRecords = 0x80600000;  // fighter record i at + 0x100 i
constexpr u32 kScore = 0x80700000;    // a value function of the test's own
constexpr u32 kTable = 0x80680000;    // a ranking table handed to the tie-break
constexpr u32 kNone = 25;

u32 record(u32 id) { return kRecords + 0x100 * id; }

struct CountHolders : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> score, kos, falls;
  std::vector<bool> unlocked = std::vector<bool>(25, false);
  bool bad_argument = false;

  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    f.stub(at::GetPersistentFighterData, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] >= 25) bad_argument = true;
      c.regs.gpr[3] = record(c.regs.gpr[3] & 0xFF);
    });
    // High bits on the kind so that only its low byte may reach the test.
    f.stub(at::gm_SelKindToCKind, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] >= 25) bad_argument = true;
      c.regs.gpr[3] = 0xA5A5A580u + c.regs.gpr[3];
    });
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) {
      const u32 kind = c.regs.gpr[3];
      if (kind < 0x80 || kind >= 0x80 + 25) {
        bad_argument = true;
        c.regs.gpr[3] = 0;
        return;
      }
      c.regs.gpr[3] = unlocked[kind - 0x80] ? 1 : 0;
    });
    f.stub(kScore, [this](rt::Cpu& c) { c.regs.gpr[3] = score[c.regs.gpr[3]]; });
    f.stub(at::mnDiagram_GetFighterTotalKOs, [this](rt::Cpu& c) { c.regs.gpr[3] = kos[c.regs.gpr[3]]; });
    f.stub(at::mnDiagram_GetFighterTotalFalls, [this](rt::Cpu& c) { c.regs.gpr[3] = falls[c.regs.gpr[3]]; });
    for (const u32 fn : {at::mnCount_GetMatchTime, at::mnCount_GetDisasterMaster, at::mnCount_GetVorshChamp,
                         at::mnCount_GetVorshSap, at::mnCount_GetSlugMeister, at::mnCount_GetPunchingBag})
      plant_calls(f, fn, {at::GetPersistentFighterData});
    plant_calls(f, at::mnCount_GetKOKingpin, {at::mnDiagram_GetFighterTotalKOs});
    plant_calls(f, at::mnCount_GetNoDefenseNelly, {at::mnDiagram_GetFighterTotalFalls});
    const std::vector<u32> walk{at::GetPersistentFighterData, 0, 0, 0, 0, 0, at::gm_SelKindToCKind,
                                at::gm_SelKindToCKind, at::gm_SelKindToCKind, at::gm_IsCKindUnlocked,
                                at::gm_IsCKindUnlocked, at::gm_IsCKindUnlocked};
    plant_calls(f, at::mnCount_8025035C, walk);
    std::vector<u32> walk_with_break = walk;
    walk_with_break.push_back(at::mnCount_8025072C);
    plant_calls(f, at::mnCount_8025092C, walk_with_break);
    plant_call_counts(f, at::mnCount_8025072C,
                      {{at::mnDiagram_GetFighterTotalKOs, 6}, {at::mnDiagram_GetFighterTotalFalls, 4}});
    plant_call_counts(f, at::mnCount_GetRowValue_Character,
                      {{at::mnCount_8025035C, 6},
                       {at::mnCount_8025092C, 4},
                       {at::gm_SelKindToCKind, 1},
                       {at::gm_IsCKindUnlocked, 1}});
    f.set_u32(record(0) + 0x54, 1);  // someone has played
  }
  u32 run(u32 fn, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_FALSE(bad_argument);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> args_of(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
  void unlock(std::initializer_list<u32> ids) {
    unlocked.assign(25, false);
    for (const u32 id : ids) unlocked[id] = true;
  }
};

TEST_F(CountHolders, ValueGettersReadTheirFieldOfTheFightersRecord) {
  struct Case {
    u32 fn, offset, width, stored, expected;
  };
  for (const Case& c : {Case{at::mnCount_GetMatchTime, 0x54, 4, 0x89ABCDEFu, 0x89ABCDEFu},
                        Case{at::mnCount_GetDisasterMaster, 0x34, 2, 0x8123, 0x8123},
                        Case{at::mnCount_GetVorshChamp, 0x50, 2, 0xFFFE, 0xFFFE},
                        Case{at::mnCount_GetVorshSap, 0x52, 2, 0x8001, 0x8001},
                        Case{at::mnCount_GetSlugMeister, 0x40, 4, 0xF0000001u, 0xF0000001u},
                        Case{at::mnCount_GetPunchingBag, 0x44, 4, 0x80000000u, 0x80000000u}}) {
    // Neighbours that a wider or shifted read would pick up.
    for (u32 o = 0x30; o < 0x60; ++o) f.set_u8(record(17) + o, 0x5A);
    if (c.width == 2)
      f.set_u16(record(17) + c.offset, u16(c.stored));
    else
      f.set_u32(record(17) + c.offset, c.stored);
    EXPECT_EQ(run(c.fn, 17), c.expected) << std::hex << c.fn;
    EXPECT_EQ(args_of(at::GetPersistentFighterData), std::vector<u32>{17});
  }
  // The two totals take the low byte of their argument.
  kos[0x13] = 0x8000FFFFu;
  falls[0x13] = 0xFFFF0001u;
  EXPECT_EQ(run(at::mnCount_GetKOKingpin, 0x12345613), 0x8000FFFFu);
  EXPECT_EQ(args_of(at::mnDiagram_GetFighterTotalKOs), std::vector<u32>{0x13});
  EXPECT_EQ(run(at::mnCount_GetNoDefenseNelly, 0xFFFFFF13u), 0xFFFF0001u);
  EXPECT_EQ(args_of(at::mnDiagram_GetFighterTotalFalls), std::vector<u32>{0x13});
}

TEST_F(CountHolders, NoPlayTimeAnywhereMeansNoHolderWithoutAnyValueCall) {
  f.set_u32(record(0) + 0x54, 0);
  unlock({0, 1, 2});
  score[1] = 9;
  EXPECT_EQ(run(at::mnCount_8025035C, 0, kScore), kNone);
  EXPECT_EQ(f.calls_to(at::GetPersistentFighterData).size(), 25u);
  EXPECT_TRUE(f.calls_to(kScore).empty());
  EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore, 0), kNone);
  EXPECT_TRUE(f.calls_to(at::mnCount_8025072C).empty());

  // Play time on the last fighter alone is enough, even a locked one.
  f.set_u32(record(24) + 0x54, 0x80000000u);
  EXPECT_EQ(run(at::mnCount_8025035C, 0, kScore), 1u);
}

TEST_F(CountHolders, TheWalkRanksUnlockedFightersAndGivesNoneOnATie) {
  struct Case {
    const char* what;
    std::vector<u32> unlocked;
    std::map<u32, u32> score;
    u32 rank, expected;
  };
  const Case cases[] = {
      {"largest value", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 6}}, 0, 5},
      {"a locked fighter above is passed over", {2, 9}, {{2, 4}, {5, 70}, {9, 6}}, 0, 9},
      {"a locked equal value is no tie", {2, 9}, {{2, 4}, {5, 6}, {9, 6}}, 0, 9},
      {"a tie on top gives none", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 70}}, 0, kNone},
      {"a tie further down does not matter at rank 0", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 4}}, 0, 5},
      {"no zero test", {3}, {}, 0, 3},
      {"values compare unsigned", {2, 5}, {{2, 0x80000000u}, {5, 0x7FFFFFFFu}}, 0, 2},
      {"rank 1", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 6}}, 1, 9},
      {"rank 2", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 6}}, 2, 2},
      {"rank 1 over a tie on top", {2, 5, 9}, {{2, 4}, {5, 70}, {9, 70}}, 1, kNone},
      {"rank 1 ties with the one below", {2, 5, 9}, {{2, 6}, {5, 70}, {9, 6}}, 1, kNone},
      {"rank 2 past a tie of the second with the third", {2, 5, 9}, {{2, 6}, {5, 70}, {9, 6}}, 2, kNone},
      {"rank past the last unlocked fighter", {2, 5}, {{2, 4}, {5, 70}}, 2, kNone},
      {"largest value leads two equal ones", {4, 11, 12}, {{4, 8}, {11, 8}, {12, 9}}, 0, 12},
  };
  for (const Case& c : cases) {
    unlocked.assign(25, false);
    for (const u32 id : c.unlocked) unlocked[id] = true;
    score = c.score;
    EXPECT_EQ(run(at::mnCount_8025035C, c.rank, kScore), c.expected) << c.what;
  }
}

TEST_F(CountHolders, TheTableIsBuiltAndSortedStablyOnTheStack) {
  unlock({1});
  for (u32 k = 0; k < 25; ++k) score[k] = (k * 7) % 5;  // many equal values
  score[20] = 0x90000000u;
  const u32 sp = f.cpu().regs.gpr[1];
  run(at::mnCount_8025035C, 0, kScore);
  // The value function is called for every id in order while building.
  const auto built = args_of(kScore);
  ASSERT_GE(built.size(), 25u);
  for (u32 k = 0; k < 25; ++k) EXPECT_EQ(built[k], k);
  const u32 table = sp - 264 + 0x18;
  std::vector<u32> ids, expected_ids;
  for (u32 i = 0; i < 25; ++i) ids.push_back(rt::read8(f.cpu(), table + 8 * i));
  expected_ids.push_back(20);
  for (u32 v = 5; v-- > 0;)
    for (u32 k = 0; k < 25; ++k)
      if (k != 20 && score[k] == v) expected_ids.push_back(k);
  EXPECT_EQ(ids, expected_ids);
  for (u32 i = 0; i < 25; ++i) EXPECT_EQ(rt::read32(f.cpu(), table + 8 * i + 4), score[expected_ids[i]]) << i;
}

TEST_F(CountHolders, TheValueFunctionIsCalledWithItsLowBitsIgnored) {
  unlock({6});
  score[6] = 3;
  EXPECT_EQ(run(at::mnCount_8025035C, 0, kScore | 3), 6u);
  EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore | 2, 0), 6u);
}

// The tie-break reads a table of its caller: ids at +0 with the three bytes
// after them left as junk, values at +4.
struct TieBreakCase {
  const char* what;
  u32 flag;
  std::vector<std::array<u32, 4>> entries;  // id, value, KOs, falls; the rest of the table has unequal values
  u32 expected;
  std::vector<u32> ko_calls;  // ids in call order, where it matters
};

TEST_F(CountHolders, TheTieBreakPrefersKOsThenFallsAsReadLiterally) {
  const TieBreakCase cases[] = {
      // A new best by KOs makes the next test equal: straight to the falls
      // pass, which only compares against the start entry's KOs, so 12 never
      // gets its chance although it has the most KOs.
      {"new best by KOs ends the first pass", 0, {{10, 50, 5, 1}, {11, 50, 7, 2}, {12, 50, 9, 3}}, 11,
       {11, 10, 11, 11, 12, 10}},
      {"KOs compare unsigned", 0, {{10, 50, 5, 1}, {11, 50, 0x80000001u, 2}}, 11, {}},
      {"equal KOs, fewer falls wins", 0, {{3, 7, 6, 9}, {4, 7, 6, 2}}, 4, {}},
      {"equal KOs and falls: none", 0, {{3, 7, 6, 9}, {4, 7, 6, 9}}, kNone, {}},
      {"fewer KOs loses with flag 0", 0, {{3, 7, 9, 1}, {4, 7, 2, 1}}, 3, {}},
      {"flag 1: fewer KOs wins", 1, {{3, 7, 6, 1}, {4, 7, 2, 1}}, 4, {}},
      {"flag 1: more KOs loses", 1, {{3, 7, 2, 1}, {4, 7, 6, 1}}, 3, {}},
      {"flag 1: equal KOs, more falls wins", 1, {{3, 7, 6, 2}, {4, 7, 6, 9}}, 4, {}},
      {"falls compare unsigned", 1, {{3, 7, 6, 2}, {4, 7, 6, 0x80000000u}}, 4, {}},
      {"a later equal entry is reached after an unequal one", 0, {{3, 7, 9, 4}, {4, 7, 2, 1}, {5, 7, 9, 1}}, 5, {}},
      {"no equal value after the start", 0, {{3, 7, 6, 1}}, 3, {}},
  };
  for (const TieBreakCase& c : cases) {
    kos.clear();
    falls.clear();
    for (u32 i = 0; i < 25; ++i) {
      f.set_u32(kTable + 8 * i, 0x18EEEEEEu);  // id 24 with junk after it
      f.set_u32(kTable + 8 * i + 4, 1000 + i);
    }
    // The start entry is 2: entries before it do not count.
    f.set_u32(kTable + 8 * 1 + 4, c.entries[0][1]);
    for (u32 i = 0; i < c.entries.size(); ++i) {
      const auto& e = c.entries[i];
      f.set_u8(kTable + 8 * (2 + i), u8(e[0]));
      f.set_u32(kTable + 8 * (2 + i) + 4, e[1]);
      kos[e[0]] = e[2];
      falls[e[0]] = e[3];
    }
    EXPECT_EQ(run(at::mnCount_8025072C, kTable, 2, c.flag), c.expected) << c.what;
    if (!c.ko_calls.empty()) {
      EXPECT_EQ(args_of(at::mnDiagram_GetFighterTotalKOs), c.ko_calls) << c.what;
    }
    EXPECT_TRUE(f.calls_to(at::mnDiagram_GetFighterTotalKOs).size() > 0 || c.entries.size() == 1) << c.what;
  }
}

TEST_F(CountHolders, ATieOnTopGoesToTheTieBreakWithTheTableAndTheEntry) {
  f.stub(at::mnCount_8025072C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x17; });
  unlock({4, 8, 13});
  score = {{4, 3}, {8, 60}, {13, 60}};
  for (const u32 flag : {0u, 1u}) {
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore, flag), 0x17u);
    const auto tb = f.calls_to(at::mnCount_8025072C);
    ASSERT_EQ(tb.size(), 1u);
    EXPECT_EQ(tb[0].arg(3), sp - 280 + 0x1C);
    EXPECT_EQ(tb[0].arg(4), 0u);  // 8 and 13 lead the table
    EXPECT_EQ(tb[0].arg(5), flag);
  }
  // A tie met while walking down still gives none.
  EXPECT_EQ(run(at::mnCount_8025092C, 1, kScore, 0), kNone);
  EXPECT_TRUE(f.calls_to(at::mnCount_8025072C).empty());
  // No tie: no tie-break.
  score[13] = 59;
  EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore, 1), 8u);
  EXPECT_TRUE(f.calls_to(at::mnCount_8025072C).empty());
}

TEST_F(CountHolders, TheTieBreakRunsOnTheSearchsOwnTable) {
  // Ported search with the ported tie-break: 8 and 13 tie on their value;
  // 13 has more KOs.
  unlock({4, 8, 13});
  score = {{4, 3}, {8, 60}, {13, 60}};
  kos = {{8, 1}, {13, 0x80}};
  EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore, 0), 13u);
  EXPECT_EQ(run(at::mnCount_8025092C, 0, kScore, 1), 8u);
}

TEST_F(CountHolders, CharacterRowsCallTheirSearchWithTheirValueFunction) {
  f.stub(at::mnCount_8025035C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81; });
  f.stub(at::mnCount_8025092C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x82; });
  unlock({0, 1, 2, 3, 4});
  struct Case {
    u32 type, search, rank, fn, flag;
  };
  for (const Case& c : {Case{20, at::mnCount_8025035C, 0, at::mnCount_GetMatchTime, 0},
                        Case{21, at::mnCount_8025035C, 1, at::mnCount_GetMatchTime, 0},
                        Case{22, at::mnCount_8025035C, 4, at::mnCount_GetMatchTime, 0},
                        Case{23, at::mnCount_8025092C, 0, at::mnCount_GetVorshChamp, 0},
                        Case{24, at::mnCount_8025092C, 0, at::mnCount_GetVorshSap, 1},
                        Case{25, at::mnCount_8025092C, 0, at::mnCount_GetSlugMeister, 0},
                        Case{26, at::mnCount_8025092C, 0, at::mnCount_GetPunchingBag, 1},
                        Case{27, at::mnCount_8025035C, 0, at::mnCount_GetKOKingpin, 0},
                        Case{28, at::mnCount_8025035C, 0, at::mnCount_GetNoDefenseNelly, 0},
                        Case{29, at::mnCount_8025035C, 0, at::mnCount_GetDisasterMaster, 0}}) {
    const u32 result = run(at::mnCount_GetRowValue_Character, c.type);
    EXPECT_EQ(result, c.search == at::mnCount_8025035C ? 0x81u : 0x82u) << c.type;
    const auto calls = f.calls_to(c.search);
    ASSERT_EQ(calls.size(), 1u) << c.type;
    EXPECT_EQ(calls[0].arg(3), c.rank) << c.type;
    EXPECT_EQ(calls[0].arg(4), c.fn) << c.type;
    if (c.search == at::mnCount_8025092C) {
      EXPECT_EQ(calls[0].arg(5), c.flag) << c.type;
    }
    EXPECT_EQ(f.calls_to(at::mnCount_8025035C).size() + f.calls_to(at::mnCount_8025092C).size(), 1u);
  }
  for (const u32 type : {0u, 19u, 30u, 0x80000014u})
    EXPECT_EQ(run(at::mnCount_GetRowValue_Character, type), kNone) << type;
  EXPECT_TRUE(f.calls_to(at::mnCount_8025035C).empty());
}

TEST_F(CountHolders, TheThirdPlaceNeedsMoreThanTwoUnlockedFighters) {
  f.stub(at::mnCount_8025035C, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
  struct Case {
    std::vector<u32> unlocked;
    u32 expected, rank;
  };
  for (const Case& c : {Case{{}, kNone, 0}, Case{{3, 24}, kNone, 0}, Case{{0, 3, 24}, 7, 2},
                        Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
                             7, 24}}) {
    unlocked.assign(25, false);
    for (const u32 id : c.unlocked) unlocked[id] = true;
    EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 22), c.expected);
    EXPECT_EQ(args_of(at::gm_SelKindToCKind).size(), 25u);
    const auto search = f.calls_to(at::mnCount_8025035C);
    ASSERT_EQ(search.size(), c.expected == kNone ? 0u : 1u);
    if (!search.empty()) {
      EXPECT_EQ(search[0].arg(3), c.rank);
    }
  }
}

TEST_F(CountHolders, ThePlayTimeRowsThroughThePortedGetters) {
  // Row 22 over the ported search and the ported play-time getter: three
  // unlocked fighters, the third-ranked by play time.
  for (u32 id = 0; id < 25; ++id) f.set_u32(record(id) + 0x54, 0);
  unlock({2, 7, 19});
  f.set_u32(record(2) + 0x54, 0x80000002u);
  f.set_u32(record(7) + 0x54, 5);
  f.set_u32(record(19) + 0x54, 0x80000001u);
  f.set_u32(record(11) + 0x54, 4);  // locked: no place
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 22), 7u);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 20), 2u);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 21), 19u);
  f.set_u32(record(7) + 0x54, 0x80000001u);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 21), kNone);
}

TEST_F(CountHolders, EachCallComesFromItsOwnSite) {
  // The tie-break: KO calls 0-3 in the first pass, 4-5 in the second, the
  // four fall calls in order.
  for (u32 i = 0; i < 25; ++i) {
    f.set_u32(kTable + 8 * i, 0x18EEEEEEu);
    f.set_u32(kTable + 8 * i + 4, 1000 + i);
  }
  f.set_u8(kTable, 3);
  f.set_u32(kTable + 4, 7);
  f.set_u8(kTable + 8, 4);
  f.set_u32(kTable + 12, 7);
  kos = {{3, 6}, {4, 6}};
  falls = {{3, 9}, {4, 2}};
  EXPECT_EQ(run(at::mnCount_8025072C, kTable, 0, 0), 4u);
  auto sites = [&](u32 fn, u32 target, u32 first) {
    std::vector<u32> out;
    for (const u32 o : testing::return_offsets(f, fn, target)) out.push_back((o - 4) / 4 - first);
    return out;
  };
  EXPECT_EQ(sites(at::mnCount_8025072C, at::mnDiagram_GetFighterTotalKOs, 0), (std::vector<u32>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(sites(at::mnCount_8025072C, at::mnDiagram_GetFighterTotalFalls, 6), (std::vector<u32>{0, 1, 2, 3}));

  // The walk: the value calls through the pointer build the table (site 0),
  // walk down (1-2) and test for a tie at the rank (3-4); the unlocked test
  // scans (0), walks (1) and searches (2).
  unlock({2, 5, 9});
  score = {{2, 4}, {5, 70}, {9, 6}};
  EXPECT_EQ(run(at::mnCount_8025035C, 1, kScore), 9u);
  const std::vector<u32> value_sites = sites(at::mnCount_8025035C, kScore, 1);
  ASSERT_EQ(value_sites.size(), 31u);
  EXPECT_EQ(std::vector<u32>(value_sites.begin(), value_sites.begin() + 25), std::vector<u32>(25, 0));
  // Entry 0 (id 5) against the later unlocked 9 and 2, then entry 1 (id 9)
  // against 2 at rank 0.
  EXPECT_EQ(std::vector<u32>(value_sites.begin() + 25, value_sites.end()), (std::vector<u32>{1, 2, 1, 2, 3, 4}));
  const auto kinds = sites(at::mnCount_8025035C, at::gm_SelKindToCKind, 6);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), 0u);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1u), 24);  // the walk tests entries 1..24
  EXPECT_GE(std::count(kinds.begin(), kinds.end(), 2u), 1);
}

}  // namespace
}  // namespace korv::game::mn_count_holders
