// The records statistics on the port fixture: totals with and without the
// falls cap, the ratios, stepping through the orders, the most and least
// played fighters of a name, and the sorts of the display orders.
#include <gtest/gtest.h>

#include <array>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_statistics {
namespace {

constexpr u32 kHit = 0x8023EB84, kPlay = 0x8023ECC4, kAverage = 0x8023EE38;
constexpr u32 kNameKOs = 0x8023EF70, kNameFalls = 0x8023EFE4, kFighterKOs = 0x8023F068, kFighterFalls = 0x8023F0DC;
constexpr u32 kPrevName = 0x8023F3A8, kNextName = 0x8023F400, kPrevFighter = 0x8023F45C, kNextFighter = 0x8023F4CC;
constexpr u32 kPlayTime = 0x8023F540, kRanked = 0x8023F578, kLeast = 0x8023F8CC;
constexpr u32 kSortFighters = 0x8023FA6C, kSortNames = 0x8023FC28, kCount = 0x8023FDD8;
constexpr u32 kFighterByIndex = 0x8023EA2C, kNameByIndex = 0x8023EA40;

constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950, kNameText = 0x8023754C;
constexpr u32 kSelToC = 0x8016400C, kCUnlocked = 0x80164840;
constexpr u32 kDefaultOrder = 0x803EE74C, kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C;

constexpr u32 kFighters = 0x80500000, kNames = 0x80510000;
// Records lie back to back, so fighter 9 starts at 0x8050060C.
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

struct RecordStatistics : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these arrays at call time, so a test can flip a flag between two runs without
  // stubbing again. Fighters start unlocked in both arrays, while names start absent.
  std::array<bool, 25> unlocked{};
  std::array<bool, 120> named{};
  std::array<bool, 25> ckind_unlocked{};
  RecordStatistics() {
    f.register_unit("vantor/mn/mndiagram");
    unlocked.fill(true);
    ckind_unlocked.fill(true);
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    // The bound comes first because an id of 25 or more would index past the array; such an id
    // answers locked.
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n < 120 && named[n] ? name(n) + 0x198 : 0;
    });
    // The select kind goes through with its high bits set, so a missing
    // low-byte cut shows.
    f.stub(kSelToC, [](rt::Cpu& c) { c.regs.gpr[3] |= 0xFFFFFF00u; });
    // An id that still has its high bits, such as 0xFFFFFF06, fails the bound and reads as locked,
    // which drops that fighter from a ranking.
    f.stub(kCUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && ckind_unlocked[c.regs.gpr[3]]; });
  }
  // Passes integer arguments from r3 upwards, as the PowerPC calling convention does for the first
  // eight, and returns r3 afterwards. For a function without a result that value means nothing and
  // callers ignore it.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // One word for each fighter from +0x134 on, so fighter 6 is at +0x14C.
  void play_time(u32 n, u32 fighter_id, u32 t) { f.set_u32(name(n) + 0x134 + 4 * fighter_id, t); }
};

// Results are percentages times 100: 1 of 3 is 33.33 percent and comes out as 3333. With no
// attempts the result is 0, whatever the hits.
TEST_F(RecordStatistics, RatiosInHundredths) {
  struct Case {
    u32 kind, hits, attempts, result;
  } cases[] = {{0, 1, 3, 3333}, {1, 1, 3, 3333}, {0, 1, 2, 5000}, {1, 5, 0, 0}, {0, 7, 7, 10000}};
  for (const Case& c : cases) {
    const u32 rec = c.kind != 0 ? name(9) : fighter(9);
    // Fighter and name records keep the same pair at different offsets. Both fields are written
    // for each case, since the cases share two records.
    f.set_u32(rec + (c.kind != 0 ? 0xF4 : 0x38), c.hits);
    f.set_u32(rec + (c.kind != 0 ? 0xF8 : 0x3C), c.attempts);
    // Only the low bytes of the kind and index count.
    EXPECT_EQ(run(kHit, {c.kind | 0x100, 9 | 0x300}), c.result) << c.kind << " " << c.hits << "/" << c.attempts;
  }
  // Players per match: 7 over 3 matches is 2.33.
  f.set_u16(fighter(4) + 0x4E, 3);
  f.set_u32(fighter(4) + 0x58, 7);
  EXPECT_EQ(run(kAverage, {0, 4}), 233u);
  // No matches, though players are recorded: the average must be 0 and not a division by zero.
  f.set_u16(name(4) + 0x10A, 0);
  f.set_u32(name(4) + 0x114, 7);
  EXPECT_EQ(run(kAverage, {1, 4}), 0u);
}

TEST_F(RecordStatistics, PlayShareOverAllRecords) {
  EXPECT_EQ(run(kPlay, {0, 3}), 0u);  // no play recorded anywhere
  f.set_u32(fighter(3) + 0x54, 1);
  f.set_u32(fighter(24) + 0x54, 3);
  // Fighter 3 has 1 of the 1 + 3 recorded, a quarter, or 2500 in hundredths of a percent.
  EXPECT_EQ(run(kPlay, {0, 3}), 2500u);
  // Every name record counts, saved or not.
  f.set_u32(name(119) + 0x110, 1);
  f.set_u32(name(0) + 0x110, 1);
  EXPECT_EQ(run(kPlay, {1, 0}), 5000u);
  // Earlier runs also fetched name records, so the calls are cleared before counting. The 121 are
  // one fetch for each of the 120 slots in the sum and one more for the record asked about.
  f.clear_calls();
  run(kPlay, {1, 0});
  EXPECT_EQ(f.calls_to(kNameData).size(), 121u);
}

TEST_F(RecordStatistics, TotalsCountValidEntriesOnly) {
  named[2] = named[5] = named[7] = true;
  f.set_u16(name(5) + 2 * 2, 0x2000);
  f.set_u16(name(5) + 2 * 7, 0x8001);
  f.set_u16(name(5) + 2 * 6, 50);  // slot 6 holds no name
  // 0x2000 + 0x8001 is 0xA001: the counters add up as unsigned halfwords, the 50 against slot 6
  // stays out, and the 0x100 in the argument is cut off.
  EXPECT_EQ(run(kNameKOs, {5 | 0x100}), 0xA001u);
  // Falls of name 5: what each saved name scored against it.
  for (u32 n : {2u, 5u, 7u}) f.set_u16(name(n) + 2 * 5, 0xFFFF);
  f.set_u16(name(6) + 2 * 5, 9);
  // Three saved names with 65535 each give 196605, still below the cap. Name 5's score against
  // itself is one of them.
  EXPECT_EQ(run(kNameFalls, {5}), 3u * 0xFFFF);
  for (u32 n = 8; n < 40; ++n) {
    named[n] = true;
    f.set_u16(name(n) + 2 * 5, 0xFFFF);
  }
  // With 32 more names the sum would be 35 times 65535, or 2293725, so the cap applies.
  EXPECT_EQ(run(kNameFalls, {5}), 999999u);
  for (u32 n = 8; n < 40; ++n) f.set_u16(name(5) + 2 * n, 0xFFFF);
  // The same size of total on the KO side passes 999999 uncapped. Whoever shows it has to limit
  // it.
  EXPECT_GT(run(kNameKOs, {5}), 999999u);

  unlocked[3] = false;
  f.set_u16(fighter(1) + 2 * 3, 40);
  f.set_u16(fighter(1) + 2 * 4, 0x9000);
  f.set_u16(fighter(1) + 2 * 1, 2);
  // 0x9000 against fighter 4 plus 2 against itself; the 40 against locked fighter 3 is left out.
  EXPECT_EQ(run(kFighterKOs, {1 | 0xF00}), 0x9002u);
  f.set_u16(fighter(3) + 2 * 1, 70);
  f.set_u16(fighter(24) + 2 * 1, 0x8000);
  // Fighter 24's 0x8000 plus fighter 1's own 2. The 70 scored by fighter 3 is left out because the
  // scorer is locked.
  EXPECT_EQ(run(kFighterFalls, {1}), 0x8002u);
}

TEST_F(RecordStatistics, SteppingStaysAtTheEnds) {
  // A rotated order in which position p holds fighter (p + 10) % 25, so a mix-up of position and
  // fighter id gives a wrong answer.
  const u8 order[25] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  f.set_bytes(kFighterOrder, std::vector<u8>(order, order + 25));
  unlocked.fill(false);
  unlocked[12] = unlocked[1] = true;  // positions 2 and 16
  struct Case {
    // Both arguments and results are positions. When no unlocked fighter follows in the direction
    // asked, the start comes back, even if it is locked itself, as with position 24.
    u32 fn, from, to;
  } cases[] = {{kNextFighter, 2, 16}, {kNextFighter, 16, 16}, {kNextFighter, 24, 24}, {kPrevFighter, 16, 2},
               {kPrevFighter, 2, 2},  {kPrevFighter, 0, 0},   {kNextFighter, 0, 2}};
  for (const Case& c : cases) EXPECT_EQ(run(c.fn, {c.from}), c.to) << std::hex << c.fn << " " << std::dec << c.from;
  EXPECT_EQ(run(kFighterByIndex, {16}), 1u);

  named[3] = named[10] = true;
  struct NameCase {
    // Names step by slot number, and the call counts show where the search stops. From 3 it tests
    // slots 4 to 10, seven calls; from 10 it tests 11 to 119 in vain, 109 calls; from 0 downwards
    // or 119 upwards it tests none.
    u32 fn, from, to, calls;
  } names[] = {{kNextName, 3, 10, 7}, {kNextName, 10, 10, 109}, {kPrevName, 10, 3, 7},
               {kPrevName, 3, 3, 3},  {kPrevName, 0, 0, 0},     {kNextName, 119, 119, 0}};
  for (const NameCase& c : names) {
    f.clear_calls();
    EXPECT_EQ(run(c.fn, {c.from}), c.to) << std::hex << c.fn << " " << std::dec << c.from;
    EXPECT_EQ(f.calls_to(kNameText).size(), c.calls);
  }
  // A byte above 0x7F, so a sign-extended load would return 0xFFFFFFA7.
  f.set_u8(kNameOrder + 119, 0xA7);
  EXPECT_EQ(run(kNameByIndex, {119}), 0xA7u);
  unlocked.fill(true);
  f.clear_calls();
  EXPECT_EQ(run(kCount), 25u);
  EXPECT_EQ(f.calls_to(kUnlocked).size(), 25u);
}

TEST_F(RecordStatistics, MostAndLeastPlayedFighters) {
  // No play time at all: no fighter either way.
  EXPECT_EQ(run(kRanked, {0, 8, kPlayTime}), 25u);
  // 25 is one past the last fighter id and means that no fighter qualifies. The ranking takes the
  // address of the play-time function as its third argument and gets its values through it.
  EXPECT_EQ(run(kLeast, {8}), 25u);
  // A base of 100 to 124 without ties; the next two lines then lift fighters 6 and 9 clear of the
  // rest. Fighter 0 keeps the lowest time.
  for (u32 i = 0; i < 25; ++i) play_time(8, i, 100 + i);
  play_time(8, 6, 900);
  play_time(8, 9, 800);
  EXPECT_EQ(run(kRanked, {0, 8, kPlayTime}), 6u);
  EXPECT_EQ(run(kRanked, {1, 8, kPlayTime}), 9u);
  EXPECT_EQ(run(kLeast, {8 | 0x100}), 0u);
  // The top fighter locked: the next unlocked one ranks first.
  ckind_unlocked[6] = false;
  EXPECT_EQ(run(kRanked, {0, 8, kPlayTime}), 9u);
  ckind_unlocked[6] = true;
  // Two fighters share the top time.
  play_time(8, 9, 900);
  // A shared first place yields no fighter at all, not the one with the lower id.
  EXPECT_EQ(run(kRanked, {0, 8, kPlayTime}), 25u);
  // Least played: a tie at the lowest time, then one fighter unplayed.
  play_time(8, 3, 100);
  // Fighter 3 now has 100, the same as fighter 0.
  EXPECT_EQ(run(kLeast, {8}), 25u);
  play_time(8, 17, 0);
  // A time of 0 takes part like any other, so the single unplayed fighter is the least played.
  EXPECT_EQ(run(kLeast, {8}), 17u);
  play_time(8, 20, 0);
  EXPECT_EQ(run(kLeast, {8}), 25u);
  // Locking one of the two unplayed fighters ends the tie. This lock is the one in unlocked, while
  // the ranking above followed ckind_unlocked.
  unlocked[20] = false;
  EXPECT_EQ(run(kLeast, {8}), 17u);
  EXPECT_EQ(run(kPlayTime, {8, 6}), 900u);
}

TEST_F(RecordStatistics, SortsPutInvalidEntriesBehind) {
  // The default order runs backwards, so a sort that started from ascending ids would fail.
  const u8 defaults[25] = {24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  f.set_bytes(kDefaultOrder, std::vector<u8>(defaults, defaults + 25));
  unlocked[20] = unlocked[5] = unlocked[0] = false;
  run(kSortFighters);
  // With no KOs recorded the totals are equal, so the result shows that ties keep the default
  // order, both among the unlocked fighters and among the locked ones behind them.
  std::vector<u8> expected;
  for (u8 id : defaults)
    if (unlocked[id]) expected.push_back(id);
  for (u8 id : defaults)
    if (!unlocked[id]) expected.push_back(id);
  std::vector<u8> got;
  for (u32 i = 0; i < 25; ++i) got.push_back(rt::read8(f.cpu(), kFighterOrder + i));
  EXPECT_EQ(got, expected);
  // Larger totals first; a locked fighter's KOs do not count.
  f.set_u16(fighter(7) + 2 * 1, 5);
  f.set_u16(fighter(7) + 2 * 0, 50);
  f.set_u16(fighter(2) + 2 * 1, 6);
  run(kSortFighters);
  // Fighter 2 has 6 and fighter 7 has 5, as its 50 came against locked fighter 0. Then comes 24,
  // the first of the fighters without KOs.
  EXPECT_EQ(rt::read8(f.cpu(), kFighterOrder + 0), 2);
  EXPECT_EQ(rt::read8(f.cpu(), kFighterOrder + 1), 7);
  EXPECT_EQ(rt::read8(f.cpu(), kFighterOrder + 2), 24);

  named[4] = named[90] = named[30] = true;
  f.set_u16(name(90) + 2 * 4, 3);
  f.set_u16(name(30) + 2 * 30, 3);
  f.set_u16(name(4) + 2 * 5, 99);  // against a slot without a name
  run(kSortNames);
  // Names 30 and 90 tie at 3 and stay in slot order. Name 4 counts 0, since its 99 is against an
  // empty slot, yet it still precedes the empty slots, which follow from 0 upwards.
  const u8 first[4] = {30, 90, 4, 0};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), kNameOrder + i), first[i]) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kNameOrder + 119), 119);
}

}  // namespace
}  // namespace korv::game::mn_diagram_statistics
