// The challenger decisions and the challenger's CPU level: the table lookups
// at their bounds (first entry of an index, the lowest threshold, a level
// clamped to 0..9 from a signed product), the thresholds of the counts, the
// order of the unlock tests and which calls each decision makes at which
// site; and the three prize wins of the unit.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_challenger_test {
namespace {

using gm_bonus_testing::Bonus;
using Names = std::vector<std::string>;

// Start of the challenger table in guest memory. It holds 11 entries of 6 bytes: unlock at offset
// 0, base at 1, step at 2, a further byte at 3 and a 16-bit threshold at 4.
constexpr u32 kTable = 0x803B7AD0;
// Functions the tests run. kSinglePlayer, kStarters and kAllButThree are also callees of other
// decisions: the first and the last are replaced by a fixed answer there, while kStarters is left
// in place under kAfterMode.
constexpr u32 kCpuLevel = 0x80172CC0, kBigCounter = 0x80172D78, kByThreshold = 0x80172DD4, kStarters = 0x80172E74,
              kStageSteps = 0x80172F00, kAllButThree = 0x80172FAC, kSinglePlayer = 0x80173098,
              kAfterMode = 0x80173224, kEventMatch = 0x801732D8, kEventStage = 0x8017335C, kMultiMan3 = 0x801733D8,
              kMultiManStage28 = 0x8017341C, kMultiMan20 = 0x80173460, kMultiManStage30 = 0x80173498,
              kHomeRun = 0x801734D0;
// Callees that the decisions query. The tests answer for them, so each case can set up the state
// it needs without building the records behind these queries.
constexpr u32 kToUnlockIndex = 0x80160638, kCounter = 0x8015DB6C, kUnlocked = 0x80164840, kKindOf = 0x801606A8,
              kRecordArea = 0x8015ED98, kSelToUnlock = 0x801605EC, kCompleted = 0x8015CFCC, kStageOpen = 0x80164430,
              kBitsA = 0x8015D4A8, kBitsB = 0x8015D0F4, kBitsC = 0x8015D21C, kBitsD = 0x8015D344,
              kModeRecord = 0x8017DEC8, kAdventure = 0x8017E424, kEventIndex = 0x801BEBC0, kEventBit = 0x8015CEFC,
              kAllSet = 0x8015D5DC;
constexpr u32 kWin = 0x80172C78, kAwardOnce = 0x80172C44, kClearPrizes = 0x80172174, kWinBits = 0x8015D984,
              kUnblock = 0x8015DA68, kPrizeBlock = 0x8015CCE4, kMemzero = 0x8000C160;

// Host copy of one table entry, in guest field order. The CPU level is built from base and step,
// the choice by count from threshold; the CPU level test fills the fourth byte with 0xCC to show
// that it leaves the level alone.
struct Challenger {
  u8 unlock, base, step, unused;
  u16 threshold;
};

// Fixture for the decisions. The lock queries look into the two sets at call time, so a test may
// fill the sets after construction but must do so before run(). Characters are held by kind, not
// by table index.
struct Ch : Bonus {
  std::set<u32> unlocked;  // character kinds
  std::set<u32> open_stages;
  Ch() {
    // The answer for "yes" is 0x100, whose low byte is zero: a caller that looked only at the low
    // byte would take an unlocked character for a locked one. The stage stub's 0x8000 does the
    // same.
    stub(kUnlocked, [this](rt::Cpu& c) { return unlocked.count(c.regs.gpr[3]) ? 0x100u : 0u; });
    stub(kStageOpen, [this](rt::Cpu& c) { return open_stages.count(c.regs.gpr[3]) ? 0x8000u : 0u; });
    // Index and kind are kept 0x40 apart so that a mix-up of the two shows. Index 1 becomes kind
    // 65, and the filler index 0xEE wraps to 46.
    stub(kKindOf, [](rt::Cpu& c) { return (c.regs.gpr[3] + 0x40) & 0xFF; });
  }
  // Writes all 11 entries whatever the number given, so a search that runs past the test's own
  // entries meets known filler. Entries beyond the eleventh would be dropped.
  void table(const std::vector<Challenger>& entries) {
    for (u32 k = 0; k < 11; ++k) {
      // The filler has index 0xEE, which the lookups here do not ask for, and threshold 0xFFFF,
      // which a count below 65535 does not reach.
      const Challenger e = k < entries.size() ? entries[k] : Challenger{0xEE, 0, 0, 0, 0xFFFF};
      const u32 a = kTable + 6 * k;
      f.set_u8(a, e.unlock);
      f.set_u8(a + 1, e.base);
      f.set_u8(a + 2, e.step);
      f.set_u8(a + 3, e.unused);
      f.set_u16(a + 4, e.threshold);
    }
  }
  // Turns the recorded calls into strings such as "unlocked(65)#0": the callee, its first argument
  // and which of its call sites in fn was used, counted from 0. fn must be the function that was
  // run, since the site is worked out from the return address. A callee that is not in the map
  // makes at() throw, so an unexpected listed-nowhere call fails the test.
  Names events(u32 fn) const {
    static const std::map<u32, const char*> names = {
        {kUnlocked, "unlocked"}, {kStageOpen, "stage"},  {kKindOf, "kindof"},   {kToUnlockIndex, "toindex"},
        {kCounter, "counter"},   {kRecordArea, "area"},  {kSelToUnlock, "sel"}, {kCompleted, "completed"},
        {kBitsA, "a"},           {kBitsB, "b"},          {kBitsC, "c"},         {kBitsD, "d"},
        {kModeRecord, "record"}, {kAdventure, "adv"},    {kEventIndex, "eventindex"}, {kEventBit, "eventbit"},
        {kAllSet, "allset"},     {kAllButThree, "allbut3"}, {kSinglePlayer, "sp"}, {kStarters, "starters"},
    };
    Names out;
    for (const auto& c : seq) out.push_back(fmt::format("{}({})#{}", names.at(c.target), c.arg(3), site_of(fn, c.target, c.lr)));
    return out;
  }
};

// The level is base minus step times count, held within 0..9. With 9, 2 and 5 the product passes
// the base, 9 - 10 = -1, and the level is 0; with 255, 255 and 255 the difference is -64770, which
// must stay negative and not wrap to a large level that would be capped at 9.
TEST(GmBonusChallenger, CpuLevelFromTheFirstEntryOfTheIndex) {
  const struct {
    const char* what;
    u8 base, step, count;
    u32 level;
  } rows[] = {
      {"9 - 3 x 2", 9, 2, 3, 3}, {"9 - 5 x 2 is not negative", 9, 2, 5, 0}, {"12 capped", 12, 2, 0, 9},
      {"exactly 9", 9, 0, 200, 9}, {"exactly 0", 8, 4, 2, 0}, {"8", 10, 1, 2, 8},
      {"large product", 255, 255, 255, 0}, {"255 - 255", 255, 255, 1, 0}, {"1", 1, 0, 0, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Ch c;
    // Index 5 stands twice. The second entry would give level 4, which no row expects, so taking
    // it in place of the first fails every row.
    c.table({{3, 7, 7, 0, 0}, {5, r.base, r.step, 0xCC, 0}, {5, 4, 0, 0, 0}});
    // Only argument 0x21 leads to index 5. Any other argument gives 0xEE, the filler's index,
    // whose base 0 yields level 0.
    c.stub(kToUnlockIndex, [](rt::Cpu& cpu) { return cpu.regs.gpr[3] == 0x21 ? 5u : 0xEEu; });
    c.stub(kCounter, [&r](rt::Cpu&) { return u32(r.count); });
    c.plant(kCpuLevel, {{kToUnlockIndex, 2}, {kCounter, 1}});
    EXPECT_EQ(c.run(kCpuLevel, {0x21}) & 0xFF, r.level);
    // The index is fetched at two separate sites, and the counter is then asked with the index 5,
    // not with the incoming 33.
    EXPECT_EQ(c.events(kCpuLevel), (Names{"toindex(33)#0", "toindex(33)#1", "counter(5)#0"}));
    for (const auto& call : c.seq) EXPECT_EQ(call.sp, testing::kStackTop - 24);
  }
  // No entry for the index: the guest reads the level bytes at guest
  // addresses 1 and 2 and stops there.
  Ch c;
  c.table({{3, 7, 7, 0, 0}});
  // Index 6 matches neither the one given entry nor the 0xEE filler, so the search finds nothing.
  c.answer(kToUnlockIndex, 6);
  c.answer(kCounter, 0);
  c.plant(kCpuLevel, {{kToUnlockIndex, 2}, {kCounter, 1}});
  EXPECT_ANY_THROW(c.run(kCpuLevel, {0x21}));
}

// Each entry whose threshold the count reaches is asked about, even when a lower threshold has
// been found already: with 30, 10, 20 the third is still queried. The winner's index is turned
// into a kind once more at the second kindof site. The result 33 stands for no challenger, and
// then that last call is not made.
TEST(GmBonusChallenger, TheLowestReachedThresholdOfALockedCharacter) {
  const struct {
    const char* what;
    std::vector<Challenger> table;
    std::set<u32> unlocked;  // kinds (index + 0x40)
    u32 count, result;
    Names calls;
  } rows[] = {
      {"two equal thresholds: the earlier",
       {{1, 0, 0, 0, 30}, {2, 0, 0, 0, 30}},
       {},
       30,
       0x41,
       {"kindof(1)#0", "unlocked(65)#0", "kindof(2)#0", "unlocked(66)#0", "kindof(1)#1"}},
      {"below every threshold", {{1, 0, 0, 0, 30}, {2, 0, 0, 0, 40}}, {}, 29, 33, {}},
      {"the lowest wins whatever its place",
       {{1, 0, 0, 0, 30}, {2, 0, 0, 0, 10}, {3, 0, 0, 0, 20}},
       {},
       100,
       0x42,
       {"kindof(1)#0", "unlocked(65)#0", "kindof(2)#0", "unlocked(66)#0", "kindof(3)#0", "unlocked(67)#0",
        "kindof(2)#1"}},
      {"an unlocked one is passed over",
       {{1, 0, 0, 0, 30}, {2, 0, 0, 0, 10}},
       {0x42},
       100,
       0x41,
       {"kindof(1)#0", "unlocked(65)#0", "kindof(2)#0", "unlocked(66)#0", "kindof(1)#1"}},
      {"threshold 0xFFFF is never chosen", {{1, 0, 0, 0, 0xFFFF}}, {}, 0xFFFFFFFF, 33, Names{"kindof(1)#0", "unlocked(65)#0"}},
      {"count compared unsigned", {{4, 0, 0, 0, 0x8000}}, {}, 0x80000000, 0x44,
       {"kindof(4)#0", "unlocked(68)#0", "kindof(4)#1"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Ch c;
    c.table(r.table);
    c.unlocked = r.unlocked;
    c.plant(kByThreshold, {{kKindOf, 2}, {kUnlocked, 1}});
    EXPECT_EQ(c.run(kByThreshold, {r.count}) & 0xFF, r.result);
    // entries past the given ones have threshold 0xFFFF: asked, never chosen
    Names got = c.events(kByThreshold);
    Names want = r.calls;
    // Only counts this large reach the filler threshold. Each filler entry then adds kindof(238)
    // and unlocked(46), as 0xEE is 238 and 238 + 64 wraps to 46 in a byte; these are taken out so
    // that the rows list just their own entries. The test of the count keeps smaller rows strict:
    // filler calls there would fail the comparison.
    if (r.count >= 0xFFFF) {
      // the filler entries are reached too
      got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& s) { return s.find("(238)") != std::string::npos || s.find("(46)") != std::string::npos; }), got.end());
    }
    EXPECT_EQ(got, want);
    for (const auto& call : c.seq) EXPECT_EQ(call.sp, testing::kStackTop - 48);
  }
}

// Checks the two decisions that rest on a total: kind 10 from a counter of at least 72000, and
// kind 9 from at least 14 starters. Both give 33 when the total is short or the character is
// unlocked already.
TEST(GmBonusChallenger, CountsAndStarters) {
  constexpr u32 kArea = 0x80AD0000;
  for (const auto& [counter, unlocked, result] :
       {std::tuple{71999u, false, 33u}, std::tuple{72000u, false, 10u}, std::tuple{0xFFFFFFFFu, false, 10u},
        std::tuple{72000u, true, 33u}}) {
    Ch c;
    c.answer(kRecordArea, kArea);
    // The counter is the 32-bit word at offset 4 of the record area. The 0xFFFFFFFF case needs an
    // unsigned compare, since as a signed number it would be -1 and below 72000.
    c.f.set_u32(kArea + 4, counter);
    if (unlocked) c.unlocked = {10};
    c.plant(kBigCounter, {{kRecordArea, 1}, {kUnlocked, 1}});
    EXPECT_EQ(c.run(kBigCounter) & 0xFF, result) << counter << unlocked;
    // Both calls are expected even at 71999, so the lock is asked about whether or not the counter
    // is high enough.
    ASSERT_EQ(c.seq.size(), 2u);
    EXPECT_EQ(c.seq[0].target, kRecordArea);
    EXPECT_EQ(c.seq[1].arg(3), 10u);
  }
  // Starters: selection kinds that need no unlock and are completed.
  for (const u32 qualifying : {13u, 14u, 25u}) {
    for (const bool nine_unlocked : {false, true}) {
      SCOPED_TRACE(fmt::format("{} qualifying, 9 unlocked {}", qualifying, nine_unlocked));
      Ch c;
      if (nine_unlocked) c.unlocked = {9};
      // even j need no unlock; j < 2 * qualifying of them are completed
      c.stub(kSelToUnlock, [](rt::Cpu& cpu) { return cpu.regs.gpr[3] % 2 == 0 || cpu.regs.gpr[3] > 20 ? 11u : 4u; });
      std::set<u32> completed;
      u32 n = 0;
      // Fills the completed set in rising order until enough qualify. For 13 it ends with j = 22,
      // for 14 it adds 23, and for 25 it runs out of kinds at n = 15. The cases thus sit just
      // below, at and above the limit of 14.
      for (u32 j = 0; j < 25 && n < qualifying; ++j)
        if (j % 2 == 0 || j > 20) completed.insert(j), ++n;
      // These must not raise the total. If they did, the case with 13 qualifying would pass the
      // limit and give 9.
      for (u32 j = 1; j < 20; j += 2) completed.insert(j);  // completed but needing an unlock
      c.stub(kCompleted, [completed](rt::Cpu& cpu) { return completed.count(cpu.regs.gpr[3]) ? 0x10000u : 0u; });
      c.plant(kStarters, {{kSelToUnlock, 1}, {kCompleted, 1}, {kUnlocked, 1}});
      const u32 got = c.run(kStarters) & 0xFF;
      const u32 starters = std::min(n, 17u);
      EXPECT_EQ(got, starters >= 14 && !nine_unlocked ? 9u : 33u);
      Names want;
      // All 25 kinds are visited, with no early stop at 14. Completion is asked only for a kind
      // that needs no unlock, and the lock of kind 9 only after the walk has reached the limit.
      for (u32 j = 0; j < 25; ++j) {
        want.push_back(fmt::format("sel({})#0", j));
        if (j % 2 == 0 || j > 20) want.push_back(fmt::format("completed({})#0", j));
      }
      if (starters >= 14) want.push_back("unlocked(9)#0");
      EXPECT_EQ(c.events(kStarters), want);
    }
  }
}

// Stage decisions answer 328 for no stage, which does not fit a byte, so the results are compared
// in 16 bits. The step decision asks about 15, 18, 24 and 23 in that order, goes on past an open
// stage and stops at the first locked one or at the first step the count has not reached. With 150
// and the first three open it therefore ends at 328 without asking about 23.
TEST(GmBonusChallenger, StageStepsAndTheStageDecisions) {
  const struct {
    const char* what;
    u32 fn, count;
    std::set<u32> open;
    u32 result;
    Names calls;
  } rows[] = {
      {"120, 15 open, 18 locked", kStageSteps, 120, {15}, 18, {"stage(15)#0", "stage(18)#1"}},
      {"49", kStageSteps, 49, {}, 328, {}},
      {"50, 15 locked", kStageSteps, 50, {}, 15, {"stage(15)#0"}},
      {"150, three open", kStageSteps, 150, {15, 18, 24}, 328, {"stage(15)#0", "stage(18)#1", "stage(24)#2"}},
      {"200, three open", kStageSteps, 200, {15, 18, 24}, 23,
       {"stage(15)#0", "stage(18)#1", "stage(24)#2", "stage(23)#3"}},
      {"all open", kStageSteps, 0xFFFFFFFF, {15, 18, 24, 23}, 328,
       {"stage(15)#0", "stage(18)#1", "stage(24)#2", "stage(23)#3"}},
      {"home run 39,999", kHomeRun, 39999, {}, 328, {}},
      {"home run 40,000", kHomeRun, 40000, {}, 29, {"stage(29)#0"}},
      {"home run, open", kHomeRun, 0x80000000, {29}, 328, {"stage(29)#0"}},
      {"multi-man 30", kMultiManStage30, 0, {}, 30, {"stage(30)#0"}},
      {"multi-man 30 open", kMultiManStage30, 0, {30}, 328, {"stage(30)#0"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Ch c;
    c.open_stages = r.open;
    // The step decision has one call site for each of its four stages, the others have a single
    // one. The site numbers in the rows show which step made the call.
    c.plant(r.fn, {{kStageOpen, r.fn == kStageSteps ? 4u : 1u}});
    EXPECT_EQ(c.run(r.fn, {r.count}) & 0xFFFF, r.result);
    EXPECT_EQ(c.events(r.fn), r.calls);
  }
  // The all-set query, then stage 28.
  for (const auto& [all, open, result] : {std::tuple{0u, false, 328u}, std::tuple{1u, false, 28u}, std::tuple{2u, true, 328u}}) {
    Ch c;
    c.answer(kAllSet, all);
    if (open) c.open_stages = {28};
    c.plant(kMultiManStage28, {{kAllSet, 1}, {kStageOpen, 1}});
    EXPECT_EQ(c.run(kMultiManStage28) & 0xFFFF, result);
    EXPECT_EQ(c.calls_count(kStageOpen), all ? 1u : 0u);
  }
  // Every event bit 0..50, then stage 32.
  for (const int clear : {-1, 0, 25, 50}) {
    for (const bool open : {false, true}) {
      Ch c;
      // With clear at -1 no argument matches and every bit reads as set.
      c.stub(kEventBit, [clear](rt::Cpu& cpu) { return int(cpu.regs.gpr[3]) == clear ? 0u : 0x40u; });
      if (open) c.open_stages = {32};
      c.plant(kEventStage, {{kEventBit, 1}, {kStageOpen, 1}});
      EXPECT_EQ(c.run(kEventStage) & 0xFFFF, clear >= 0 || open ? 328u : 32u) << clear << open;
      // The walk ends at the first clear bit: bit 25 clear makes 26 calls, for 0 to 25, and none
      // clear makes 51. The stage query follows only a full walk.
      EXPECT_EQ(c.calls_count(kEventBit), clear >= 0 ? u32(clear) + 1 : 51u);
      EXPECT_EQ(c.calls_count(kStageOpen), clear >= 0 ? 0u : 1u);
    }
  }
}

// Fighter 3 is left out of the check. The result is 1 as soon as one of the three bit sets is
// complete for the other 24 fighters; bits from different sets are not combined.
TEST(GmBonusChallenger, AllButFighterThree) {
  const struct {
    const char* what;
    std::set<u32> a, b, c;  // fighters whose bit is set
    u32 result;
  } rows[] = {
      {"none", {}, {}, {}, 0}, {"the first set", {}, {}, {}, 1}, {"the second set", {}, {}, {}, 1},
      {"the third set", {}, {}, {}, 1}, {"all but one", {}, {}, {}, 0},
  };
  std::set<u32> all, all_but_7;
  for (u32 i = 0; i < 25; ++i)
    if (i != 3) all.insert(i), all_but_7.insert(i);
  all_but_7.erase(7);
  // Matched to rows by position, so the order of both lists must agree. In the fourth case the
  // first two walks stop at fighter 7 and the third, complete, gives 1; in the fifth all three
  // stop there and the result is 0.
  const std::set<u32> sets[][3] = {
      {{}, {}, {}}, {all, {}, {}}, {{}, all, {}}, {all_but_7, all_but_7, all}, {all_but_7, all_but_7, all_but_7},
  };
  for (u32 k = 0; k < 5; ++k) {
    SCOPED_TRACE(rows[k].what);
    Ch c;
    const auto& s = sets[k];
    c.stub(kBitsA, [&s](rt::Cpu& cpu) { return s[0].count(cpu.regs.gpr[3]) ? 0x80u : 0u; });
    c.stub(kBitsB, [&s](rt::Cpu& cpu) { return s[1].count(cpu.regs.gpr[3]) ? 0x80u : 0u; });
    c.stub(kBitsC, [&s](rt::Cpu& cpu) { return s[2].count(cpu.regs.gpr[3]) ? 0x80u : 0u; });
    c.plant(kAllButThree, {{kBitsA, 1}, {kBitsB, 1}, {kBitsC, 1}});
    EXPECT_EQ(c.run(kAllButThree), rows[k].result);
    // The model of the three walks.
    Names want;
    // Records the query before it tests the bit, because the call that finds a clear bit is made
    // too. A walk that fails at 7 leaves seven calls: 0, 1, 2, 4, 5, 6 and 7.
    const auto walk = [&](const char* n, const std::set<u32>& set) {
      for (u32 i = 0; i < 25; ++i) {
        if (i == 3) continue;
        want.push_back(fmt::format("{}({})#0", n, i));
        if (!set.count(i)) return false;
      }
      return true;
    };
    // Short-circuiting carries the order: a later set is walked only if the earlier ones failed.
    if (!walk("a", s[0]) && !walk("b", s[1])) walk("c", s[2]);
    EXPECT_EQ(c.events(kAllButThree), want);
  }
}

constexpr u32 kRec = 0x80AE0000, kAdv = 0x80AE1000;

// One case for the single-player decision. type is the argument, kind and flag are bytes 0 and
// 0x0D of the mode record, and adv74 and adv75 are bytes at those hex offsets of the adventure
// data. With calls left empty, the expected calls come from the model in the test.
struct SpCase {
  const char* what;
  u32 type;
  u8 kind, flag;
  std::set<u32> unlocked;
  u32 fighters_with_a_bit;  // fighters 0..n-1 have one of the three bits
  u32 all_but_three;
  u8 adv74, adv75;
  u32 result;
  Names calls;
};

// The candidates are tried in the order 23, 22, 21, 3, 7, 15, and the first that is both earned
// and locked wins. One that is earned but unlocked does not end the search, so later candidates
// still get their turn; 33 is left when none remains.
TEST(GmBonusChallenger, SinglePlayerModeChallenger) {
  const SpCase rows[] = {
      {"kind 9, 23 locked", 1, 9, 0, {}, 0, 0, 0, 0, 23, {"record(1)#0", "unlocked(23)#0"}},
      {"kind 9, 23 unlocked", 1, 9, 0, {23, 21, 3, 15}, 0, 0, 0, 0, 33, {}},
      {"kind 8, 22 locked", 2, 8, 0, {}, 0, 0, 0, 0, 22, {"record(2)#0", "unlocked(22)#1"}},
      {"flag set skips 23 and 22", 1, 9, 1, {}, 0, 0, 0, 0, 15, {}},
      {"ten fighters", 1, 2, 0, {}, 10, 0, 0, 0, 21, {}},
      {"nine fighters", 1, 2, 0, {}, 9, 0, 0, 0, 15, {}},
      {"ten fighters, 21 unlocked", 1, 2, 0, {21}, 10, 0, 0, 0, 15, {}},
      {"all but three", 2, 2, 0, {}, 0, 1, 0, 0, 3, {}},
      {"all but three, 3 unlocked", 2, 2, 0, {3}, 0, 1, 0, 0, 15, {}},
      {"adventure, both bytes", 0, 2, 0, {}, 0, 0, 1, 0x80, 7, {}},
      {"adventure, one byte", 0, 2, 0, {}, 0, 0, 1, 0, 15, {}},
      {"not adventure", 1, 2, 0, {}, 0, 0, 1, 1, 15, {}},
      {"adventure, 7 unlocked", 0, 2, 0, {7}, 0, 0, 1, 1, 15, {}},
      {"everything unlocked", 0, 9, 0, {23, 22, 21, 3, 7, 15}, 25, 1, 1, 1, 33, {}},
  };
  for (const SpCase& r : rows) {
    SCOPED_TRACE(r.what);
    Ch c;
    c.unlocked = r.unlocked;
    c.answer(kModeRecord, kRec);
    c.answer(kAdventure, kAdv);
    c.f.set_u8(kRec, r.kind);
    c.f.set_u8(kRec + 0x0D, r.flag);
    c.f.set_u8(kAdv + 0x74, r.adv74);
    c.f.set_u8(kAdv + 0x75, r.adv75);
    const u32 n = r.fighters_with_a_bit;
    // fighter i has bit B when i % 3 == 0, C when 1, D when 2
    c.stub(kBitsB, [n](rt::Cpu& cpu) { return cpu.regs.gpr[3] < n && cpu.regs.gpr[3] % 3 == 0 ? 1u : 0u; });
    c.stub(kBitsC, [n](rt::Cpu& cpu) { return cpu.regs.gpr[3] < n && cpu.regs.gpr[3] % 3 == 1 ? 1u : 0u; });
    c.stub(kBitsD, [n](rt::Cpu& cpu) { return cpu.regs.gpr[3] < n && cpu.regs.gpr[3] % 3 == 2 ? 1u : 0u; });
    c.answer(kAllButThree, r.all_but_three);
    c.plant(kSinglePlayer, {{kModeRecord, 1}, {kUnlocked, 6}, {kBitsB, 1}, {kBitsC, 1}, {kBitsD, 1},
                            {kAllButThree, 1}, {kAdventure, 1}});
    EXPECT_EQ(c.run(kSinglePlayer, {r.type}) & 0xFF, r.result);
    if (!r.calls.empty()) {
      EXPECT_EQ(c.events(kSinglePlayer), r.calls);
      continue;
    }
    // The full model of the steps.
    Names want{fmt::format("record({})#0", r.type)};
    // Expects a call as a side effect, so its place in a condition matters: tests to its left must
    // fail without a lock query, tests to its right come after it.
    const auto locked = [&](u32 k, u32 site) {
      want.push_back(fmt::format("unlocked({})#{}", k, site));
      return !r.unlocked.count(k);
    };
    // Zero means undecided here; it cannot clash with a real answer, as the kinds tried are all
    // nonzero.
    u32 result = 0;
    if (r.flag == 0 && r.kind == 9 && locked(23, 0)) result = 23;
    if (!result && r.flag == 0 && r.kind == 8 && locked(22, 1)) result = 22;
    if (!result) {
      u32 count = 0;
      // No early stop at ten: all 25 fighters are asked about. The second query is made only if
      // the first gave nothing, the third only if both did, so fighter 0 costs one call, fighter 1
      // two and a fighter without a bit three.
      for (u32 i = 0; i < 25; ++i) {
        const bool b = i < n && i % 3 == 0, cc = i < n && i % 3 == 1, d = i < n && i % 3 == 2;
        want.push_back(fmt::format("b({})#0", i));
        if (!b) want.push_back(fmt::format("c({})#0", i));
        if (!b && !cc) want.push_back(fmt::format("d({})#0", i));
        count += b || cc || d;
      }
      if (count >= 10 && locked(21, 2)) result = 21;
    }
    if (!result) {
      want.push_back("allbut3(0)#0");
      if (r.all_but_three && locked(3, 3)) result = 3;
    }
    if (!result && r.type == 0) {
      want.push_back("adv(0)#0");
      // The lock is asked about before the two bytes are looked at, so unlocked(7) is expected
      // even when one byte is zero. Any nonzero byte will do, as 0x80 shows.
      if (locked(7, 4) && r.adv74 && r.adv75) result = 7;
    }
    if (!result) result = locked(15, 5) ? 15 : 33;
    // Holds the model against the result written by hand in the row, so that a slip in either one
    // is noticed.
    EXPECT_EQ(result, r.result);
    Names got = c.events(kSinglePlayer);
    // The first argument of these two calls is left out of the comparison, since their answers
    // here do not depend on it.
    for (std::string& s : got) {
      if (s.rfind("allbut3(", 0) == 0) s = "allbut3(0)#0";
      if (s.rfind("adv(", 0) == 0) s = "adv(0)#0";
    }
    EXPECT_EQ(got, want);
  }
}

// A mode type without a record: the guest reads the flag at guest address 13
// and stops there.
TEST(GmBonusChallenger, SinglePlayerModeWithoutARecordStops) {
  Ch c;
  c.answer(kModeRecord, 0);
  c.plant(kSinglePlayer, {{kModeRecord, 1}, {kUnlocked, 6}});
  EXPECT_ANY_THROW(c.run(kSinglePlayer, {3}));
}

TEST(GmBonusChallenger, AfterAModeAndTheSmallDecisions) {
  // After a single-player mode: the mode's challenger unless it is 33.
  for (const auto& [consult, sp, result] : {std::tuple{1u, 0x1217u, 0x17u}, std::tuple{1u, 0x1221u, 33u},
                                             std::tuple{0u, 0x17u, 33u}, std::tuple{0x100u, 0x05u, 0x05u}}) {
    SCOPED_TRACE(fmt::format("consult {:#x} sp {:#x}", consult, sp));
    Ch c;
    c.answer(kSinglePlayer, sp);
    c.answer(kSelToUnlock, 4);  // no starters: the starters' decision gives 33
    c.answer(kCompleted, 0);
    c.plant(kAfterMode, {{kSinglePlayer, 1}, {kStarters, 1}, {kSelToUnlock, 1}, {kCompleted, 1}, {kUnlocked, 1}});
    c.plant(kStarters, {{kSelToUnlock, 1}, {kCompleted, 1}, {kUnlocked, 1}});
    EXPECT_EQ(c.run(kAfterMode, {2, consult}) & 0xFF, result);
    const auto sps = c.f.calls_to(kSinglePlayer);
    ASSERT_EQ(sps.size(), consult ? 1u : 0u);
    if (consult) {
      EXPECT_EQ(sps[0].arg(3), 2u);
      EXPECT_EQ(sps[0].lr, c.site(kAfterMode, kSinglePlayer));
    }
  }
  // The event match's characters.
  const struct {
    std::set<u32> unlocked;
    u32 index, result;
    Names calls;
  } events[] = {
      {{}, 28, 25, {"unlocked(25)#0", "eventindex(7)#0"}},
      {{}, 14, 24, {"unlocked(25)#0", "eventindex(7)#0", "unlocked(24)#1", "eventindex(7)#1"}},
      {{25}, 28, 33, {"unlocked(25)#0", "unlocked(24)#1", "eventindex(7)#1"}},
      {{25, 24}, 14, 33, {"unlocked(25)#0", "unlocked(24)#1"}},
      {{}, 51, 33, {"unlocked(25)#0", "eventindex(7)#0", "unlocked(24)#1", "eventindex(7)#1"}},
  };
  for (const auto& e : events) {
    Ch c;
    c.unlocked = e.unlocked;
    c.answer(kEventIndex, e.index);
    c.plant(kEventMatch, {{kUnlocked, 2}, {kEventIndex, 2}});
    // The callee is expected to get 7, so only the low byte of 0x307 is passed on.
    EXPECT_EQ(c.run(kEventMatch, {0x307}) & 0xFF, e.result) << e.index;
    EXPECT_EQ(c.events(kEventMatch), e.calls) << e.index;
  }
  // Multi-man characters.
  for (const auto& [unlocked, all, result, calls] :
       {std::tuple{false, 1u, 3u, 2u}, std::tuple{false, 0u, 33u, 2u}, std::tuple{true, 1u, 33u, 1u}}) {
    Ch c;
    if (unlocked) c.unlocked = {3};
    c.answer(kAllButThree, all);
    c.plant(kMultiMan3, {{kUnlocked, 1}, {kAllButThree, 1}});
    EXPECT_EQ(c.run(kMultiMan3) & 0xFF, result);
    EXPECT_EQ(c.seq.size(), calls);
    EXPECT_EQ(c.seq[0].arg(3), 3u);
  }
  for (const bool unlocked : {false, true}) {
    Ch c;
    if (unlocked) c.unlocked = {20};
    c.plant(kMultiMan20, {{kUnlocked, 1}});
    EXPECT_EQ(c.run(kMultiMan20) & 0xFF, unlocked ? 33u : 20u);
    ASSERT_EQ(c.seq.size(), 1u);
    EXPECT_EQ(c.seq[0].arg(3), 20u);
    EXPECT_EQ(c.seq[0].sp, testing::kStackTop - 8);
  }
}

// Covers the two ways to win a prize and the clearing of the block. They differ in the use of
// kUnblock: kWin calls it only after a win and returns 1 or 0, while kAwardOnce calls it first.
TEST(GmBonusChallenger, PrizeWins) {
  // Won for the prize scene: the awarded bit cleared after a win.
  for (const u32 won : {0u, 1u, 0x100u}) {
    Bonus b;
    b.answer(kWinBits, won);
    b.stub(kUnblock);
    b.plant(kWin, {{kWinBits, 1}, {kUnblock, 1}});
    // Any nonzero answer is brought down to exactly 1: the case 0x100 must not come back as 0x100,
    // nor as 0 from its low byte.
    EXPECT_EQ(b.run(kWin, {0x12B}), won ? 1u : 0u);
    ASSERT_EQ(b.seq.size(), won ? 2u : 1u);
    for (const auto& c : b.seq) {
      EXPECT_EQ(c.arg(3), 0x12Bu);
      EXPECT_EQ(c.sp, testing::kStackTop - 24);
      EXPECT_EQ(c.lr, b.site(kWin, c.target));
    }
  }
  // Awarded at once: unblock, then win.
  {
    Bonus b;
    b.stub(kUnblock);
    // The answer 0 does not hold back the unblock, which comes before the win and does not depend
    // on it.
    b.answer(kWinBits, 0);
    b.plant(kAwardOnce, {{kUnblock, 1}, {kWinBits, 1}});
    b.run(kAwardOnce, {77});
    ASSERT_EQ(b.seq.size(), 2u);
    EXPECT_EQ(b.seq[0].target, kUnblock);
    EXPECT_EQ(b.seq[1].target, kWinBits);
    for (const auto& c : b.seq) {
      EXPECT_EQ(c.arg(3), 77u);
      EXPECT_EQ(c.lr, b.site(kAwardOnce, c.target));
    }
  }
  // The clear of the prize block.
  {
    Bonus b;
    b.answer(kPrizeBlock, 0x80B10044);
    b.stub(kMemzero);
    b.plant(kClearPrizes, {{kPrizeBlock, 1}, {kMemzero, 1}});
    b.run(kClearPrizes);
    ASSERT_EQ(b.seq.size(), 2u);
    // The pointer returned by kPrizeBlock goes straight to the memory clear, with a length of 1240
    // bytes as the second argument.
    EXPECT_EQ(b.seq[1].arg(3), 0x80B10044u);
    EXPECT_EQ(b.seq[1].arg(4), 1240u);
    EXPECT_EQ(b.seq[1].lr, b.site(kClearPrizes, kMemzero));
    EXPECT_EQ(b.seq[1].sp, testing::kStackTop - 8);
  }
}

}  // namespace
}  // namespace korv::game::gm_bonus_challenger_test
