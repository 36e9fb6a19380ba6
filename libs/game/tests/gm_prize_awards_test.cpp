// The prize awards after modes: which prizes each award function wins from
// the counters, records and tables it reads (the thresholds at their edges,
// unsigned and signed compares, saturating sums), the arguments of the
// prize lookups and the sharing of the two linked characters.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_prize_awards_test {
namespace {

using gm_save_testing::kBlock;
using gm_save_testing::SaveFixture;

constexpr u32 kWin = 0x80172C78, kPrizeOf = 0x80160474, kUnblock = 0x8015DA68, kBlockPrize = 0x8015DA40;
constexpr u32 kChallengerPrizes = 0x80173834, kModeRecord = 0x8017DEC8, kAdventure = 0x8017E424;
constexpr u32 kAllFighters = 0x8015D640, kPlayTime = 0x8015D450, kTrainingTime = 0x8015D084;
constexpr u32 kRecordArea = 0x8015EDBC, kToSelKind = 0x80164024, kToCKind = 0x8016400C;
constexpr u32 kSatAdd = 0x8000AEE4, kSatAddU = 0x8000AEC8, kMode = 0x801A4310, kLanguage = 0x8000AD8C,
              kEventKey = 0x801BEBC0;
constexpr u32 kFurtherBit = 0x8015DADC, kDone = 0x8015D94C, kOption8 = 0x8015EE90;
constexpr u32 kQ160 = 0x80164B48, kQ159 = 0x80164ABC, kQ278 = 0x803045A0, kQ175 = 0x80304690, kQ256 = 0x80304780;
constexpr u32 kToy = 0x80305918, kQa = 0x80162CCC, kQb = 0x80162EC8, kVsTotal = 0x8016279C;
constexpr u32 kRecord = 0x80812000;  // what the record accessor answers
constexpr u32 kRec = 0x80813000;     // a single-player mode record

// The prize index of (k, m) as the stand-in lookup answers it.
u32 prize_of(u32 k, u32 m) { return 1000 + 10 * k + m; }

struct Awards : SaveFixture {
  Awards() : SaveFixture({"vantor/gm/gm_1736"}) {
    // Records the prize in r3 and answers 1. The vector keeps the order of the calls and any
    // duplicates, so the expected lists state both.
    f.stub(kWin, [this](rt::Cpu& c) {
      wins.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = 1;
    });
    // Uses the whole registers, so upper bits that the caller failed to strip would give another
    // prize. Character 19 with mode 5 answers 1000 + 190 + 5 = 1195.
    f.stub(kPrizeOf, [](rt::Cpu& c) { c.regs.gpr[3] = prize_of(c.regs.gpr[3], c.regs.gpr[4]); });
    answer(kRecordArea, kRecord);
  }
  // `per` bl words to each target in turn from the function's start.
  void plant_each(u32 function, const std::vector<u32>& targets, u32 per) {
    // The targets come out in blocks: {A, B} with per = 3 plants A A A B B B. Site n of target t
    // is then t * per + n, and the site numbers in the tests depend on the order of the target
    // list.
    std::vector<u32> words;
    for (const u32 t : targets)
      for (u32 k = 0; k < per; ++k) words.push_back(t);
    plant(function, words);
  }
  std::vector<u32> wins;
};

TEST(GmPrizeAwards, ChallengerPrizesShareTheLinkedCharactersAtTheirSites) {
  const struct {
    // k and m carry noise above their low byte in some rows, such as 0x113 for 19. force decides
    // whether the prize is unblocked before it is won.
    u32 k, m, force;
    std::vector<u32> kinds;  // the kinds looked up, in order
  } rows[] = {
      {19, 5, 1, {19, 18}}, {18, 3, 0, {18, 19}}, {0x113, 4, 1, {19, 18}}, {7, 5, 1, {7}}, {0x212, 0x105, 0, {18, 19}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("k {:#x} m {:#x} force {}", row.k, row.m, row.force));
    Awards s;
    s.plant_each(kChallengerPrizes, {kPrizeOf, kUnblock, kWin}, 3);
    s.f.stub(kUnblock);
    s.run(kChallengerPrizes, {row.k, row.m, row.force});
    // Site 0 handles the character passed in, site 1 the partner 18 of character 19, and site 2
    // the partner 19 of character 18. For other characters there is no second lookup and this
    // value goes unused.
    const u32 second_site = (row.k & 0xFF) == 19 ? 1 : 2;
    const auto lookups = s.f.calls_to(kPrizeOf);
    const auto unblocks = s.f.calls_to(kUnblock);
    ASSERT_EQ(lookups.size(), row.kinds.size());
    // Without force there is no unblock at all, while the wins stay the same.
    ASSERT_EQ(unblocks.size(), row.force ? row.kinds.size() : 0u);
    ASSERT_EQ(s.wins.size(), row.kinds.size());
    const auto wins = s.f.calls_to(kWin);
    for (u32 n = 0; n < row.kinds.size(); ++n) {
      const u32 site = n == 0 ? 0 : second_site;
      const u32 p = prize_of(row.kinds[n], row.m & 0xFF);
      EXPECT_EQ(lookups[n].arg(3), row.kinds[n]);
      EXPECT_EQ(lookups[n].arg(4), row.m & 0xFF);
      // With three sites per callee the lookups use sites 0 to 2, the unblocks 3 to 5 and the wins
      // 6 to 8, which is where the added 3 and 6 below come from.
      EXPECT_EQ(lookups[n].lr, SaveFixture::site(kChallengerPrizes, site));
      EXPECT_EQ(lookups[n].sp, testing::kStackTop - 32);
      if (row.force) {
        EXPECT_EQ(unblocks[n].arg(3), p);
        EXPECT_EQ(unblocks[n].lr, SaveFixture::site(kChallengerPrizes, 3 + site));
      }
      EXPECT_EQ(s.wins[n], p);
      EXPECT_EQ(wins[n].lr, SaveFixture::site(kChallengerPrizes, 6 + site));
    }
    // the unblock comes before its win
    if (row.force) {
      // Call 0 is the lookup, so the unblock directly follows it and the win can come no earlier
      // than call 2.
      EXPECT_EQ(s.f.calls()[1].target, kUnblock);
    }
  }
}

struct ModeCase {
  const char* what;
  u32 type, flag;
  // These bytes go into the mode record: kind at +0, level at +2, clear_flag at +0x0D and the last
  // two at +0x76 and +0x77.
  u8 kind, level, clear_flag, adv76, adv77;
  u32 time;
  std::vector<u32> wins;
  std::vector<u32> challenger;  // (k, m, force) of the challenger-prize call, if any
};

TEST(GmPrizeAwards, SinglePlayerModeEnds) {
  // Type 2 wins 190 with the flag, 204 if clear_flag is zero and 134 from level 3, compared
  // unsigned so that 0x80 passes. Type 1 wins 282 below a time of 18000. Type 0 wins 231 from
  // level 3 even without the flag, and 227 below 66000. The challenger call passes 5, 3 and 4 for
  // types 2, 1 and 0, and type 3 does nothing.
  const ModeCase cases[] = {
      {"type 2, all", 2, 1, 9, 3, 0, 0, 0, 0, {190, 204, 134}, {9, 5, 1}},
      {"type 2, cleared flag, level 2", 2, 1, 9, 2, 1, 0, 0, 0, {190}, {9, 5, 1}},
      {"type 2, level 0x80 (unsigned)", 2, 1, 9, 0x80, 7, 0, 0, 0, {190, 134}, {9, 5, 1}},
      {"type 2, no flag", 2, 0, 9, 3, 0, 0, 0, 0, {}, {}},
      {"type 1, all", 1, 1, 4, 3, 0, 0, 0, 17999, {82, 282}, {4, 3, 1}},
      {"type 1, time 18000", 1, 1, 4, 3, 0, 0, 0, 18000, {82}, {4, 3, 1}},
      {"type 1, flag set", 1, 1, 4, 3, 1, 0, 0, 0x80000000, {}, {4, 3, 1}},
      {"type 1, no flag", 1, 0, 4, 3, 0, 0, 0, 0, {}, {}},
      {"type 0, all", 0, 1, 12, 3, 0, 1, 1, 65999, {231, 81, 83, 227}, {12, 4, 1}},
      {"type 0, none", 0, 1, 12, 2, 0, 0, 0, 66000, {}, {12, 4, 1}},
      {"type 0, cleared flag", 0, 1, 12, 3, 0xFF, 0x80, 0x80, 0, {231, 227}, {12, 4, 1}},
      {"type 0, no flag", 0, 0, 12, 3, 0, 1, 1, 0, {231}, {}},
      {"type 3", 3, 1, 12, 3, 0, 1, 1, 0, {}, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Awards s;
    s.plant_each(0x8017390C, {kModeRecord, kAdventure, kChallengerPrizes, kWin}, 12);
    s.answer(kModeRecord, kRec);
    s.answer(kAdventure, kRec);
    s.f.stub(kChallengerPrizes);
    // The rest of the record is filled with 0xEE bytes, so a read at a wrong offset finds noise
    // and not a harmless zero.
    for (u32 k = 0; k < 0x80; k += 4) s.f.set_u32(kRec + k, 0xEEEEEEEE);
    s.f.set_u8(kRec + 0x00, c.kind);
    s.f.set_u8(kRec + 0x02, c.level);
    s.f.set_u8(kRec + 0x0D, c.clear_flag);
    s.f.set_u32(kRec + 0x20, c.time);
    s.f.set_u8(kRec + 0x76, c.adv76);
    s.f.set_u8(kRec + 0x77, c.adv77);
    s.run(0x8017390C, {c.type, c.flag});
    EXPECT_EQ(s.wins, c.wins);
    const auto ch = s.f.calls_to(kChallengerPrizes);
    if (c.challenger.empty()) {
      EXPECT_TRUE(ch.empty());
    } else {
      ASSERT_EQ(ch.size(), 1u);
      for (u32 a = 0; a < 3; ++a) EXPECT_EQ(ch[0].arg(3 + a), c.challenger[a]) << a;
    }
    const auto recs = s.f.calls_to(kModeRecord);
    // Types 1 and 2 ask for the mode record by type, once. The other types must leave that
    // accessor alone, as type 0 has its own one.
    if (c.type == 1 || c.type == 2) {
      if (c.flag) {
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0].arg(3), c.type);
      }
    } else {
      EXPECT_TRUE(recs.empty());
    }
  }
}

TEST(GmPrizeAwards, AllFightersPlayTimes) {
  const struct {
    u32 all;
    // Just the leading times are listed. The loop below writes zeros for the others, because the
    // function sums all 25.
    std::vector<u32> words;  // the 25 play times: the first ones, the rest 0
    std::vector<u32> wins;
  } rows[] = {
      {0, {1}, {}},
      {1, {44999}, {188, 155, 290}},
      {1, {40000, 5000}, {188, 155}},
      {1, {89999}, {188, 155}},
      {1, {90000}, {188}},
      {0x100, {0xFFFFFFFF, 10}, {188, 155, 290}},  // the sum wraps
  };
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80173AA4, {kAllFighters, kWin, kPlayTime}, 4);
    s.answer(kAllFighters, row.all);
    // Answers a pointer to the time of the character in r3, not the time itself, so the function
    // must read through it.
    s.f.stub(kPlayTime, [](rt::Cpu& c) { c.regs.gpr[3] = kRec + 4 * c.regs.gpr[3]; });
    // 188 needs nothing beyond having all fighters; 155 needs a sum below 90000 and 290 one below
    // 45000. 40000 + 5000 is exactly 45000 and loses 290. 0xFFFFFFFF + 10 wraps to 9 and wins all
    // three, so this sum is a plain add.
    for (u32 i = 0; i < 25; ++i) s.f.set_u32(kRec + 4 * i, i < row.words.size() ? row.words[i] : 0);
    s.run(0x80173AA4);
    EXPECT_EQ(s.wins, row.wins) << row.words[0];
    const auto times = s.f.calls_to(kPlayTime);
    // The times are read just when all fighters are there, and any nonzero word counts as yes, as
    // 0x100 does.
    ASSERT_EQ(times.size(), row.all ? 25u : 0u);
    for (u32 i = 0; i < times.size(); ++i) EXPECT_EQ(times[i].arg(3), i);
  }
}

TEST(GmPrizeAwards, TrainingTimesThroughTheSaturatingAdd) {
  const struct {
    // The value passed in r3. 189 is won from 30000 and 203 from 45000, independent of the stored
    // times.
    u32 v;
    // The sum must reach 500000 for 141: 25 * 20000 is exactly that, while 25 * 19999 = 499975
    // falls short.
    u32 word;  // each of the 25 training times
    std::vector<u32> wins;
  } rows[] = {
      {29999, 19999, {}},
      {30000, 20000, {189, 141}},
      {45000, 0, {189, 203}},
      {44999, 19999, {189}},
      {0xFFFFFFFF, 0x80000000, {189, 203, 141}},
      {0, 20000, {141}},
  };
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80173B30, {kWin, kSatAdd, kTrainingTime}, 4);
    s.f.stub(kTrainingTime, [](rt::Cpu& c) { c.regs.gpr[3] = kRec + 4 * c.regs.gpr[3]; });
    s.f.stub(kSatAdd, [](rt::Cpu& c) {
      // Adds in 64 bits so that the carry is visible, then clamps. 0x80000000 twice already
      // reaches 0xFFFFFFFF and stays there.
      const u64 sum = u64(c.regs.gpr[3]) + c.regs.gpr[4];
      c.regs.gpr[3] = sum > 0xFFFFFFFF ? 0xFFFFFFFF : u32(sum);
    });
    for (u32 i = 0; i < 25; ++i) s.f.set_u32(kRec + 4 * i, row.word);
    s.run(0x80173B30, {row.v});
    EXPECT_EQ(s.wins, row.wins) << row.v << " " << row.word;
    const auto adds = s.f.calls_to(kSatAdd);
    ASSERT_EQ(adds.size(), 25u);
    // The running sum travels in r3 and starts at zero, and the new time is in r4.
    EXPECT_EQ(adds[0].arg(3), 0u);
    EXPECT_EQ(adds[0].arg(4), row.word);
    const auto times = s.f.calls_to(kTrainingTime);
    ASSERT_EQ(times.size(), 25u);
    for (u32 i = 0; i < 25; ++i) EXPECT_EQ(times[i].arg(3), i);
  }
}

TEST(GmPrizeAwards, TrainingCountsSignedCompares) {
  const struct {
    // 109 is won from 10 and 91 from 20. The compare is signed, so 0xFFFFFFFF counts as -1 and
    // wins nothing.
    u32 own;    // the character's word
    // 24 words of 5 make 120, which is not enough for 110, while 24 words of 6 make 144, which is.
    // 24 * 0x7FFFFFFF wraps to -24, and the signed compare refuses it.
    u32 other;  // each other word
    std::vector<u32> wins;
  } rows[] = {
      {9, 0, {}}, {10, 0, {109}}, {19, 0, {109}},          {20, 0, {109, 91}},  {0xFFFFFFFF, 0, {}},
      {0, 5, {}}, {0, 6, {110}},  {20, 6, {109, 91, 110}}, {0, 0x7FFFFFFF, {}},  // the sum wraps negative
  };
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80173BC4, {kRecordArea, kToSelKind, kWin}, 4);
    s.answer(kToSelKind, 7);
    for (u32 i = 0; i < 25; ++i) s.f.set_u32(kRecord + 0x114 + 4 * i, i == 7 ? row.own : row.other);
    // 0x10C has noise above its low byte; the conversion below must see 0x0C in the low byte.
    s.run(0x80173BC4, {0x10C});
    EXPECT_EQ(s.wins, row.wins) << row.own << " " << row.other;
    const auto conv = s.f.calls_to(kToSelKind);
    ASSERT_EQ(conv.size(), 1u);
    EXPECT_EQ(conv[0].arg(3) & 0xFF, 0x0Cu);
    // One read for the character's own word and one for each of the 25 in the sum.
    EXPECT_EQ(s.f.calls_to(kRecordArea).size(), 26u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(s.f, 0x80173BC4u, 0x8015EDBCu),
              (std::vector<u32>{4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}));
  }
}

TEST(GmPrizeAwards, ModeRecordsByCurrentMode) {
  const struct {
    // Passed in r4, r5 and r6; r3 gets junk because it has no influence on the result.
    u32 a, b, flag;
    u32 mode;
    std::vector<u32> wins;
  } rows[] = {
      {0, 0, 1, 36, {80, 80}}, {0, 14400, 1, 34, {78}},       {0, 14401, 1, 34, {}}, {0, 0, 0, 36, {}},
      {0, 0, 0, 34, {}},       {100, 0, 0, 37, {79}},         {99, 0, 0, 37, {}},    {5, 0, 0, 38, {270}},
      {4, 0, 0, 38, {}},       {0xFFFFFFFF, 0, 0, 38, {270}}, {200, 0, 1, 37, {79}},
  };
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80173C70, {kMode, kWin}, 6);
    s.answer(kMode, row.mode);
    // 80 is won twice in mode 36 with the flag, from two separate sites. 78 needs the flag, mode
    // 34 and b up to 14400. 79 needs mode 37 and a from 100, and 270 needs mode 38 and a from 5,
    // compared unsigned so that 0xFFFFFFFF passes.
    s.run(0x80173C70, {0xDEAD, row.a, row.b, row.flag});
    EXPECT_EQ(s.wins, row.wins) << row.a << " " << row.b << " " << row.flag << " " << row.mode;
  }
}

// The mode is asked only for the tests whose count compare passed first.
TEST(GmPrizeAwards, ModeAskedAfterTheCountCompare) {
  const struct {
    u32 a, b, flag;
    // The flag alone gives two questions for prize 80, b up to 14400 adds one for 78, a from 5 one
    // for 270 and a from 100 one for 79. So 100, 0 and 1 ask five times.
    u32 asked;
  } rows[] = {{0, 14401, 1, 2}, {0, 0, 1, 3}, {4, 0, 0, 0}, {5, 0, 0, 1}, {100, 0, 1, 5}};
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80173C70, {kMode, kWin}, 6);
    s.answer(kMode, 36);
    s.run(0x80173C70, {0, row.a, row.b, row.flag});
    EXPECT_EQ(s.f.calls_to(kMode).size(), row.asked) << row.a << " " << row.b << " " << row.flag;
  }
}

// Every award function with the answers that reach all of its calls: each
// call returns after its own bl, the sites numbered in the order of the
// function's steps (one bl per site planted in that order).
TEST(GmPrizeAwards, EachCallReturnsToItsSite) {
  struct Site {
    u32 target;
    u32 prize;  // the key: for a win the prize won there (0: a table's), for a
                // mode record and the challenger prizes the mode type, for a toy its number
  };
  const struct Row {
    const char* name;
    u32 addr;
    std::vector<u32> args;
    // Must follow the order of the function's steps, since an entry's index is the address of its
    // bl. An empty list means that the row uses the sites of the last row that had one.
    std::vector<Site> sites;
    std::function<void(Awards&)> set_up;
  } rows[] = {
      {"gm_8017390C type 2",
       0x8017390C,
       {2, 1},
       {{kModeRecord, 2},
        {kChallengerPrizes, 2},
        {kWin, 190},
        {kWin, 204},
        {kWin, 134},
        {kModeRecord, 1},
        {kChallengerPrizes, 1},
        {kWin, 82},
        {kWin, 282},
        {kAdventure, 0},
        {kWin, 231},
        {kChallengerPrizes, 0},
        {kWin, 81},
        {kWin, 83},
        {kWin, 227}},
       [](Awards& s) { s.f.set_u8(kRec + 2, 3); }},
      {"gm_8017390C type 1", 0x8017390C, {1, 1}, {}, [](Awards& s) { s.f.set_u8(kRec + 2, 3); }},
      {"gm_8017390C type 0",
       0x8017390C,
       {0, 1},
       {},
       [](Awards& s) {
         s.f.set_u8(kRec + 2, 3);
         s.f.set_u8(kRec + 0x76, 1);
         s.f.set_u8(kRec + 0x77, 1);
       }},
      {"gm_80173AA4",
       0x80173AA4,
       {},
       {{kAllFighters, 0}, {kWin, 188}, {kPlayTime, 0}, {kWin, 155}, {kWin, 290}},
       [](Awards& s) {
         s.answer(kAllFighters, 1);
         s.answer(kPlayTime, kRec);
       }},
      {"gm_80173B30",
       0x80173B30,
       {50000},
       {{kWin, 189}, {kWin, 203}, {kTrainingTime, 0}, {kSatAdd, 0}, {kWin, 141}},
       [](Awards& s) {
         s.answer(kTrainingTime, kRec);
         s.answer(kSatAdd, 500000);
       }},
      {"gm_80173BC4",
       0x80173BC4,
       {3},
       {{kRecordArea, 0}, {kRecordArea, 0}, {kToSelKind, 0}, {kWin, 109}, {kWin, 91}, {kWin, 110}},
       [](Awards& s) {
         // Selection kind 2 has 20 like all the others, which passes both own-count prizes, and
         // the sum of 500 passes the third.
         s.answer(kToSelKind, 2);
         for (u32 i = 0; i < 25; ++i) s.f.set_u32(kRecord + 0x114 + 4 * i, 20);
       }},
      {"gm_80173C70",
       0x80173C70,
       {0, 100, 0, 1},
       {{kMode, 0},
        {kWin, 80},
        {kMode, 0},
        {kWin, 78},
        {kMode, 0},
        {kWin, 80},
        {kMode, 0},
        {kWin, 79},
        {kMode, 0},
        {kWin, 270}},
       [](Awards& s) {
         u32 n = 0;
         const u32 modes[] = {36, 34, 36, 37, 38};
         // The lambda is mutable so that n survives from one call to the next: the five questions
         // get 36, 34, 36, 37 and 38, the mode each one needs to win.
         s.f.stub(kMode, [n, modes](rt::Cpu& c) mutable { c.regs.gpr[3] = modes[n++ % 5]; });
       }},
      {"gm_80173DE4",
       0x80173DE4,
       {0x80820000},
       {{kRecordArea, 0}, {kWin, 0}, {kWin, 118}, {kWin, 226}, {kSatAddU, 0}, {kSatAddU, 0}, {kWin, 176}},
       [](Awards& s) {
         s.f.set_u32(kRecord + 0x04, 100);
         s.f.set_u32(kRecord + 0x0C, 1000);
         s.f.set_u32(kRecord + 0x00, 0xFFFF);
         for (u32 e = 0; e < 7; ++e) s.f.set_u16(0x803D646C + 4 * e, u16(e));
         s.answer(kSatAddU, 1000000);
         // Slot 2 alone has type 0, so the add inside the slot loop runs once and the add of the
         // record's own value follows from the next site.
         for (u32 j = 0; j < 6; ++j) s.f.set_u8(0x80820000 + 0x58 + 0xA8 * j, j == 2 ? 0 : 3);
       }},
      {"gm_80174180",
       0x80174180,
       {},
       {{kQa, 0}, {kQb, 0}, {kToy, 4}, {kVsTotal, 0}, {kToy, 5}, {kQ159, 0}, {kToy, 6}},
       [](Awards& s) {
         for (const u32 q : {kQa, kQb, kQ159}) s.answer(q, 1);
         s.answer(kVsTotal, 200);
         s.f.stub(kToy);
       }},
  };
  // Keeps the last row with a site list. Rows for types 1 and 0 of gm_8017390C therefore have to
  // stand directly behind the type 2 row.
  const Row* full = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // the three single-player types share the first row's sites
    if (!row.sites.empty()) full = &row;
    const std::vector<Site>& sites = full->sites;
    Awards s;
    std::vector<u32> words;
    for (const Site& site : sites) words.push_back(site.target);
    s.plant(row.addr, words);
    s.answer(kModeRecord, kRec);
    s.answer(kAdventure, kRec);
    s.f.stub(kChallengerPrizes);
    row.set_up(s);
    s.run(row.addr, row.args);
    // each call returns after the site its step names: among the sites of its
    // callee with its key (the prize won, the mode type, the toy), the m-th
    // for the m-th such call; a call in a loop keeps its one site
    std::map<std::pair<u32, u32>, u32> seen;
    for (const testing::StubCall& call : s.f.calls()) {
      // These two callees are left out of the site comparison; the record accessor's return sites
      // have their own expectations in other tests.
      if (call.target == kRecordArea || call.target == kPrizeOf) continue;
      const bool keyed =
          call.target == kWin || call.target == kToy || call.target == kModeRecord || call.target == kChallengerPrizes;
      // The challenger call carries the character in r3 and not the mode type, so its key is taken
      // from the row's first argument. For the other keyed callees r3 itself is the key.
      const u32 key = !keyed ? 0 : call.target == kChallengerPrizes ? row.args[0] : call.arg(3);
      std::vector<u32> candidates, any;
      for (u32 k = 0; k < sites.size(); ++k) {
        if (sites[k].target != call.target) continue;
        if (!keyed || sites[k].prize == key) candidates.push_back(k);
        if (call.target == kWin && sites[k].prize == 0) any.push_back(k);
      }
      // A prize that no site names comes from the threshold table, and such wins belong to the
      // sites marked with prize 0.
      if (candidates.empty()) candidates = any;
      ASSERT_FALSE(candidates.empty()) << fmt::format("{:08X} r3 {}", call.target, call.arg(3));
      const u32 m = seen[{call.target, key}]++;
      // The first win of 80 in gm_80173C70 matches site 1 and the second site 5. Once the
      // candidates run out the last one is kept, so the 25 calls of a loop with a single bl all
      // map to that bl.
      const u32 k = candidates[std::min<u32>(m, u32(candidates.size()) - 1)];
      EXPECT_EQ(call.lr, SaveFixture::site(row.addr, k)) << fmt::format("{:08X} r3 {}", call.target, call.arg(3));
    }
    // Guards against a row whose setup reaches almost nothing, where the loop above would pass
    // without comparing much.
    EXPECT_GT(s.f.calls().size(), 3u);
  }
}

TEST(GmPrizeAwards, EventPrizeByLanguageAndKey) {
  // the table: {value, language (2 = any), prize}
  const struct {
    u8 value, language;
    u16 prize;
  } table[] = {{5, 1, 501}, {5, 2, 502}, {6, 0, 503}, {7, 2, 504}, {8, 0, 505}, {9, 1, 506}, {7, 0, 507}};
  // The first entry that fits both key and language wins and ends the scan: 5 in language 1 gives
  // 501 and not 502 as well, and 7 in language 0 gives 504 and not 507. 5 in language 0 passes
  // over 501 and takes 502. 6 in language 1 finds only an entry for language 0 and wins nothing.
  const struct {
    u32 v;
    u32 language;
    std::vector<u32> wins;
  } rows[] = {{5, 1, {501}}, {5, 0, {502}}, {7, 0, {504}}, {0x106, 0, {503}}, {6, 1, {}}, {9, 1, {506}}, {3, 0, {}}};
  for (const auto& row : rows) {
    Awards s;
    // one site each, in the order of the loop's steps: the key of v, then the entry's
    s.plant(0x80173D3C, {kLanguage, kEventKey, kEventKey, kWin});
    // An entry is four bytes: the value, the language, then the prize as a halfword at +2.
    for (u32 e = 0; e < 7; ++e) {
      s.f.set_u8(0x803D6450 + 4 * e, table[e].value);
      s.f.set_u8(0x803D6450 + 4 * e + 1, table[e].language);
      s.f.set_u16(0x803D6450 + 4 * e + 2, table[e].prize);
    }
    s.answer(kLanguage, row.language);
    // keys compared by their low bytes
    s.f.stub(kEventKey, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) | 0xAB00; });
    s.run(0x80173D3C, {row.v});
    EXPECT_EQ(s.wins, row.wins) << row.v << " " << row.language;
    const auto k = s.f.calls_to(kEventKey);
    ASSERT_FALSE(k.size() % 2);
    // The calls come in pairs, first for the value asked about and then for the entry's value,
    // because the first key is worked out again for each entry.
    for (u32 n = 0; n < k.size(); n += 2) {
      EXPECT_EQ(k[n].arg(3) & 0xFF, row.v & 0xFF);
      EXPECT_EQ(k[n].lr, SaveFixture::site(0x80173D3C, 1));
      EXPECT_EQ(k[n + 1].lr, SaveFixture::site(0x80173D3C, 2));
    }
    for (const auto& w : s.f.calls_to(kWin)) EXPECT_EQ(w.lr, SaveFixture::site(0x80173D3C, 3));
  }
}

TEST(GmPrizeAwards, MatchTotalsWithTheResultSlots) {
  // Compared with the match count at the record's +0. 1000 matches reach six of them and 0xFFFF
  // reaches the seventh too.
  const u16 thresholds[7] = {10, 50, 100, 200, 500, 1000, 0xFFFF};
  const struct {
    u32 matches, r4, r0c, r10;
    // A slot of type 0 adds its +0x50 word to the total; types 1, 2 and 3 are left out.
    std::vector<u8> slot_types;
    u32 slot_word;  // each slot's +0x50
    std::vector<u32> wins;
  } rows[] = {
      {9, 99, 999, 0, {0, 0, 0, 0, 3, 3}, 0, {}},
      {10, 100, 1000, 0, {3, 3, 3, 3, 3, 3}, 0, {700, 118, 226}},
      {1000, 0, 0, 999999, {3, 3, 3, 3, 3, 3}, 5, {700, 701, 702, 703, 704, 705}},
      {0xFFFF, 0, 0, 999996, {0, 0, 3, 3, 3, 3}, 2, {700, 701, 702, 703, 704, 705, 706, 176}},
      {0, 0, 0, 3, {0, 1, 0, 2, 0, 3}, 333330, {}},
      {0, 0, 0, 4, {0, 1, 0, 2, 0, 3}, 333330, {176}},
      {0, 0, 0, 0xFFFFFFFF, {0, 0, 0, 0, 0, 0}, 0xFFFFFFFF, {176}},  // saturates and still wins
  };
  constexpr u32 kResult = 0x80820000;
  for (const auto& row : rows) {
    Awards s;
    // Eight sites per callee put the record accessor at sites 0 to 7, the wins at 8 to 15 and the
    // adds at 16 to 23.
    s.plant_each(0x80173DE4, {kRecordArea, kWin, kSatAddU}, 8);
    for (u32 e = 0; e < 7; ++e) {
      s.f.set_u16(0x803D646C + 4 * e, thresholds[e]);
      s.f.set_u16(0x803D646C + 4 * e + 2, u16(700 + e));
    }
    s.f.set_u32(kRecord + 0x00, row.matches);
    s.f.set_u32(kRecord + 0x04, row.r4);
    s.f.set_u32(kRecord + 0x0C, row.r0c);
    s.f.set_u32(kRecord + 0x10, row.r10);
    for (u32 j = 0; j < 6; ++j) {
      s.f.set_u8(kResult + 0x58 + 0xA8 * j, row.slot_types[j]);
      // Adding j makes the slot words differ, so a wrong slot shows. With slots 0, 2 and 4 in play
      // the sum is 333330 + 333332 + 333334 = 999996: the record's 3 gives 999999 and no prize,
      // its 4 gives 1000000 and wins 176.
      s.f.set_u32(kResult + 0x58 + 0xA8 * j + 0x50, row.slot_word + j);
    }
    std::vector<std::pair<u32, u32>> adds;
    s.f.stub(kSatAddU, [&adds](rt::Cpu& c) {
      adds.push_back({c.regs.gpr[3], c.regs.gpr[4]});
      const u64 sum = u64(c.regs.gpr[3]) + c.regs.gpr[4];
      c.regs.gpr[3] = sum > 0xFFFFFFFF ? 0xFFFFFFFF : u32(sum);
    });
    s.run(0x80173DE4, {kResult});
    EXPECT_EQ(s.wins, row.wins) << row.matches << " " << row.r10;
    u32 in_match = 0;
    for (const u8 t : row.slot_types) in_match += t == 0;
    ASSERT_EQ(adds.size(), in_match + 1);
    // The players' times from the loop's site, the record's from the next one.
    std::vector<u32> sums(in_match, 4 * 16 + 4);
    sums.push_back(4 * 17 + 4);
    EXPECT_EQ(testing::return_offsets(s.f, 0x80173DE4, kSatAddU), sums);
    // The total starts from zero, and the record's +0x10 word is the second operand of the last
    // add.
    EXPECT_EQ(adds[0].first, 0u);
    EXPECT_EQ(adds.back().second, row.r10);
    u32 n = 0;
    for (u32 j = 0; j < 6; ++j) {
      if (row.slot_types[j] == 0) {
        EXPECT_EQ(adds[n++].second, row.slot_word + j);
      }
    }
  }
}

// The answers of the milestone queries.
struct Milestones {
  std::map<u32, u16> counts;  // selection kind -> matches
  // The answers of the other queries, zero by default so that they win nothing. balance goes to
  // the record's +0x14 word and done26 is the answer for index 26.
  u32 q160 = 0, q159 = 0, option = 0, balance = 0, done26 = 0, q278 = 0, q175 = 0, q256 = 0;
  std::vector<u32> clear_bits;  // further bits left clear
};

// Runs the milestone function once on a fresh fixture and returns its wins in order. If asked_bits
// is given, it receives the further bits that were asked for, also in order.
std::vector<u32> milestone_wins(const Milestones& m, std::vector<u32>* asked_bits = nullptr) {
  Awards s;
  std::vector<u32> words;
  for (const u32 t : {kRecordArea, kToCKind, kQ160, kQ159, kOption8, kDone, kQ278, kQ175, kQ256, kFurtherBit})
    words.push_back(t);
  for (u32 k = 0; k < 9; ++k) words.push_back(kPrizeOf);
  for (u32 k = 0; k < 18; ++k) words.push_back(kWin);
  for (u32 k = 0; k < 3; ++k) words.push_back(kToCKind);
  s.plant(0x80173EEC, words);
  // selection kind i is character kind i + 1, except 17 -> 18 and 18 -> 19
  s.f.stub(kToCKind, [](rt::Cpu& c) {
    const u32 i = c.regs.gpr[3] & 0xFF;
    c.regs.gpr[3] = i == 17 ? 18 : i == 18 ? 19 : i + 1;
  });
  // All 25 halfword counts are written, zero for kinds not in the map, so a test sees just the
  // counts it set.
  for (u32 i = 0; i < 25; ++i) s.f.set_u16(kRecord + 0x18 + 2 * i, m.counts.count(i) ? m.counts.at(i) : 0);
  s.f.set_u32(kRecord + 0x14, m.balance);
  s.answer(kQ160, m.q160);
  s.answer(kQ159, m.q159);
  s.answer(kOption8, m.option);
  s.answer(kQ278, m.q278);
  s.answer(kQ175, m.q175);
  s.answer(kQ256, m.q256);
  const u32 done26 = m.done26;
  // Other indexes answer zero, so the prize is won only if the function asks for 26.
  s.f.stub(kDone, [done26](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 26 ? done26 : 0; });
  std::vector<u32> clear = m.clear_bits;
  std::vector<u32> asked;
  // clear is copied into the stub, while asked is shared with this function so that it can be read
  // after the run. A set bit is answered as its mask, such as 0x20 for bit 5, so the caller must
  // test for nonzero and not for 1.
  s.f.stub(kFurtherBit, [clear, &asked](rt::Cpu& c) {
    const u32 i = c.regs.gpr[3];
    asked.push_back(i);
    c.regs.gpr[3] = std::find(clear.begin(), clear.end(), i) != clear.end() ? 0 : 1u << (i & 31);
  });
  s.run(0x80173EEC);
  if (asked_bits) *asked_bits = asked;
  return s.wins;
}

TEST(GmPrizeAwards, MilestonesByMatchCounts) {
  // Every hundred matches up to 300 adds a prize, with m = 3, 4 and 5: 299 gives two and 300
  // three. Kinds 17 and 18 are characters 18 and 19, which win for each other, own prize first at
  // each step. 0xFFFF is read as unsigned and earns all three steps.
  const struct {
    u32 selkind;
    u16 count;
    std::vector<u32> wins;
  } rows[] = {
      {0, 99, {}},
      {0, 100, {prize_of(1, 3)}},
      {0, 299, {prize_of(1, 3), prize_of(1, 4)}},
      {24, 300, {prize_of(25, 3), prize_of(25, 4), prize_of(25, 5)}},
      {17, 200, {prize_of(18, 3), prize_of(19, 3), prize_of(18, 4), prize_of(19, 4)}},
      {18,
       0xFFFF,
       {prize_of(19, 3), prize_of(18, 3), prize_of(19, 4), prize_of(18, 4), prize_of(19, 5), prize_of(18, 5)}},
  };
  for (const auto& row : rows) {
    Milestones m;
    m.counts[row.selkind] = row.count;
    // One clear further bit is enough to withhold prize 291, which would otherwise join each
    // expected list.
    m.clear_bits = {0};
    EXPECT_EQ(milestone_wins(m), row.wins) << row.selkind << " " << row.count;
  }
}

TEST(GmPrizeAwards, MilestonesOfQueriesAndTheFurtherBits) {
  Milestones m;
  m.clear_bits = {0};
  EXPECT_EQ(milestone_wins(m), std::vector<u32>{});
  // The queries answer different nonzero words, among them 0x100 with an empty low byte, so each
  // has to be tested as a full word. A balance of 10000 is the lowest that wins, as the 9999
  // further down shows.
  m.q160 = 1;
  m.q159 = 0x100;
  m.option = 8;
  m.balance = 10000;
  m.done26 = 0x04000000;
  m.q278 = 1;
  m.q175 = 2;
  m.q256 = 3;
  EXPECT_EQ(milestone_wins(m), (std::vector<u32>{160, 159, 220, 268, 150, 278, 175, 256}));
  m = Milestones{};
  m.balance = 9999;
  // every tested bit set, the skipped ones clear: 291
  m.clear_bits = {9, 41, 66, 67, 185, 201, 202, 256};
  std::vector<u32> asked;
  EXPECT_EQ(milestone_wins(m, &asked), std::vector<u32>{291});
  std::vector<u32> expected;
  for (u32 i = 0; i < 256; ++i)
    if (i != 9 && i != 41 && i != 66 && i != 67 && i != 185 && i != 201 && i != 202) expected.push_back(i);
  // 249 bits, in rising order: the 256 from 0 to 255 without the seven skipped ones.
  EXPECT_EQ(asked, expected);
  // the first clear bit stops the scan
  m.clear_bits = {100};
  EXPECT_EQ(milestone_wins(m, &asked), std::vector<u32>{});
  EXPECT_EQ(asked.back(), 100u);
  // 255 is the last bit tested, so a clear one there still withholds the prize.
  m.clear_bits = {255};
  EXPECT_EQ(milestone_wins(m, &asked), std::vector<u32>{});
}

TEST(GmPrizeAwards, TrophyUnlocksOfTheVersusTotals) {
  const struct {
    // Toy 4 needs both a and b, toy 5 a total of at least 200 and toy 6 a nonzero all. The words
    // are tested whole and unsigned, so 0x100, 0x80000000 and 0xFFFFFFFF count.
    u32 a, b, total, all;
    std::vector<u32> toys;
  } rows[] = {
      {0, 1, 199, 0, {}},         {1, 0, 0, 0, {}}, {1, 1, 200, 1, {4, 5, 6}}, {2, 0x100, 0xFFFFFFFF, 0, {4, 5}},
      {0, 0, 0, 0x80000000, {6}},
  };
  for (const auto& row : rows) {
    Awards s;
    s.plant_each(0x80174180, {kQa, kQb, kVsTotal, kQ159, kToy}, 3);
    s.answer(kQa, row.a);
    s.answer(kQb, row.b);
    s.answer(kVsTotal, row.total);
    s.answer(kQ159, row.all);
    s.f.stub(kToy);
    s.run(0x80174180);
    const auto toys = s.f.calls_to(kToy);
    ASSERT_EQ(toys.size(), row.toys.size());
    for (u32 n = 0; n < toys.size(); ++n) {
      EXPECT_EQ(toys[n].arg(3), row.toys[n]);
      EXPECT_EQ(toys[n].arg(4), 0u);
      EXPECT_EQ(toys[n].arg(5), 0u);
      EXPECT_EQ(toys[n].sp, testing::kStackTop - 8);
    }
    // b is asked for only after a has answered nonzero.
    if (!row.a) {
      EXPECT_TRUE(s.f.calls_to(kQb).empty());
    }
  }
}

TEST(GmPrizeAwards, BlockAndUnblockEveryPrize) {
  for (const auto& [fn, callee] : {std::pair{0x801741FCu, kBlockPrize}, std::pair{0x80174238u, kUnblock}}) {
    Awards s;
    s.plant(fn, {callee});
    s.f.stub(callee);
    s.run(fn);
    const auto calls = s.f.calls_to(callee);
    // The loop covers the prizes 0 to 299 in rising order, all from one call site.
    ASSERT_EQ(calls.size(), 300u);
    for (u32 i = 0; i < 300; ++i) {
      EXPECT_EQ(calls[i].arg(3), i);
      EXPECT_EQ(calls[i].lr, SaveFixture::site(fn, 0));
      EXPECT_EQ(calls[i].sp, testing::kStackTop - 16);
    }
  }
  // with the accessors' own ports: every awarded bit set, then cleared
  SaveFixture s({"vantor/gm/gm_1736", "vantor/gm/gmmain_lib"});
  s.plant(0x801741FC, {kBlockPrize});
  s.plant(0x80174238, {kUnblock});
  s.run(0x801741FC);
  for (u32 w = 0; w < 9; ++w) EXPECT_EQ(s.u32_at(kBlock + 0x1B58 + 4 * w), 0xFFFFFFFFu);
  // 300 bits are nine full words and 300 - 288 = 12 bits of a tenth, so the word at +36 ends as
  // 0xFFF and its upper 20 bits stay clear.
  EXPECT_EQ(s.u32_at(kBlock + 0x1B58 + 36), 0x00000FFFu);
  s.run(0x80174238);
  // Runs on the block the first function filled, so the zeros prove that the bits were cleared and
  // were not simply unset from the start.
  for (u32 w = 0; w < 10; ++w) EXPECT_EQ(s.u32_at(kBlock + 0x1B58 + 4 * w), 0u);
}

}  // namespace
}  // namespace korv::game::gm_prize_awards_test
