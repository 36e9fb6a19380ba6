// The records value getters and number texts on the port fixture: the
// ratios in single precision (conversions, accumulation order, saturation),
// the four totals and the falls cap, stepping through the display orders and
// the name slots, the unlocked count, the order getters, the distances in
// both languages' units, the digit calls of the texts, and the frames.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_record_values_test {
namespace {

constexpr u32 kFighterByIndex = 0x8023EA2C, kNameByIndex = 0x8023EA40, kOverflow = 0x8023EA54;
constexpr u32 kConvert = 0x8023EAC4, kHit = 0x8023EB84, kPlay = 0x8023ECC4, kAverage = 0x8023EE38;
constexpr u32 kNameKOs = 0x8023EF70, kNameFalls = 0x8023EFE4, kFighterKOs = 0x8023F068, kFighterFalls = 0x8023F0DC;
constexpr u32 kDecimal = 0x8023F14C, kTime = 0x8023F238, kIntToStr = 0x8023F334;
constexpr u32 kPrevName = 0x8023F3A8, kNextName = 0x8023F400, kPrevFighter = 0x8023F45C, kNextFighter = 0x8023F4CC;
constexpr u32 kPlayTime = 0x8023F540, kRanked = 0x8023F578, kLeast = 0x8023F8CC;
constexpr u32 kSortFighters = 0x8023FA6C, kSortNames = 0x8023FC28, kCount = 0x8023FDD8;

constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950, kNameText = 0x8023754C;
constexpr u32 kSelToC = 0x8016400C, kCUnlocked = 0x80164840;
constexpr u32 kDigitAt = 0x8022EB24, kDigitCount = 0x8022EB78, kPowi = 0x8000CF74;
constexpr u32 kLanguageUS = 0x8000AE90, kToUnsigned = 0x803228C0;
constexpr u32 kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C, kTerminator = 0x804D4FA4;

// The regions must not overlap: 25 fighter records of 0xAC bytes take 0x10CC bytes and 120 name
// records of 0x1A4 take 0xC4E0, so each set ends well before the next base.
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000, kBuffer = 0x80600000;
constexpr u8 kEnd = 0xB7;
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

// fctiwz: toward zero, saturating, NaN to 0x80000000.
u32 truncated(f32 v) {
  // NaN has to go first: it fails both range comparisons below and would reach the integer cast,
  // which is undefined for it.
  if (std::isnan(v)) return 0x80000000u;
  const f64 d = v;
  // The bounds are compared as f64 because 2147483647 and -2147483649 have no exact f32. Anything
  // strictly between -2147483649 and -2147483648 still truncates to a representable i32, hence the
  // lower bound one past the minimum.
  if (d >= 2147483648.0) return 0x7FFFFFFFu;
  if (d <= -2147483649.0) return 0x80000000u;
  return u32(i32(std::trunc(d)));
}

// Replaces the guest functions that the value getters call with small host versions, so a test
// sets up records and flags, runs one guest function and then checks both its answer and the calls
// it made. Guest memory is kept between runs within a test, so later cases see the words that
// earlier ones wrote unless they overwrite them.
struct RecordValues : ::testing::Test {
  testing::PortFixture f;
  std::array<bool, 25> unlocked{};
  std::array<bool, 120> named{};
  bool us = false;
  // 0xFFFFFFFF is the "not set" mark, which leaves 0 free to be forced as an answer.
  u32 powi_override = 0xFFFFFFFF;  // when set, what powi answers
  RecordValues() {
    f.register_unit("vantor/mn/mndiagram");
    unlocked.fill(true);
    f.set_u8(kTerminator, kEnd);
    // The index is used at full register width, so a caller that fails to mask its argument gets a
    // wrong record address and also shows up in the recorded arguments.
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    // The range check comes first, so an index past 24 reads as locked instead of reading outside
    // the array.
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    // A named slot answers with a nonzero address inside its own record and an empty one with 0;
    // the totals and the stepping tell the two apart by that.
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n < 120 && named[n] ? name(n) + 0x198 : 0;
    });
    // Starts at 1 so that the value 0 counts as one digit and prints as "0".
    f.stub(kDigitCount, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3], n = 1;
      while (v >= 10) v /= 10, ++n;
      c.regs.gpr[3] = n;
    });
    // Position 0 is the least significant digit: for 4096, position 3 gives 4 and position 0 gives
    // 6.
    f.stub(kDigitAt, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3];
      for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.stub(kPowi, [this](rt::Cpu& c) {
      u32 p = 1;
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) p *= c.regs.gpr[3];
      c.regs.gpr[3] = powi_override != 0xFFFFFFFF ? powi_override : p;
    });
    f.stub(kLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us ? 1 : 0; });
    // A fixed answer that no real distance here produces, so a result equal to it must have come
    // through this conversion.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0x0BADF00D; });
  }
  // Arguments go to r3 upward, and the result is read from r3. The call record is cleared just
  // before the call, so args_of and calls_to afterwards describe this run alone. Registers without
  // an argument keep whatever the previous run left.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.clear_calls();
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Lists one argument register over all recorded calls to a target, in call order, which lets a
  // test check count, order and values in a single comparison.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // The text up to the terminator, which must come within 32 bytes.
  std::string text(u32 fn, std::vector<u32> args) {
    // Wipes the buffer with a byte that is neither a digit nor the terminator, so an end mark left
    // by an earlier text cannot hide a missing one.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kBuffer + i, 0xEE);
    run(fn, [&] {
      std::vector<u32> all = {kBuffer};
      all.insert(all.end(), args.begin(), args.end());
      return all;
    }());
    std::string s;
    for (u32 i = 0; i < 32; ++i) {
      const u8 b = rt::read8(f.cpu(), kBuffer + i);
      if (b == kEnd) return s;
      s += char(b);
    }
    // The suffix makes the comparison fail visibly when no terminator was written.
    return s + "<no end>";
  }
};

TEST_F(RecordValues, HitPercentageInSinglePrecision) {
  struct Case {
    u32 hits, attempts;
  } cases[] = {{1, 3}, {1, 2}, {0x80000000u, 0x40000000u}, {0xFFFFFFFFu, 1}, {0, 5}, {5, 0}, {2, 7}, {7, 7}};
  for (const bool names : {false, true}) {
    for (const Case& c : cases) {
      const u32 rec = names ? name(9) : fighter(9);
      f.set_u32(rec + (names ? 0xF4 : 0x38), c.hits);
      f.set_u32(rec + (names ? 0xF8 : 0x3C), c.attempts);
      // The grouping matters, since each product is rounded to single precision before the next.
      // For 1 of 3 the ratio is about 0.33333, then 33.333, then 3333.33, which truncates to 3333,
      // a percentage with two decimals.
      const u32 want = c.attempts == 0 ? 0 : truncated(100.0f * (100.0f * (f32(c.hits) / f32(c.attempts))));
      // The kind and the index by their low bytes: 0x180 is a name, 0x100 a fighter.
      EXPECT_EQ(run(kHit, {names ? 0x180u : 0x100u, 0xABCD0009u}), want) << names << " " << c.hits << "/" << c.attempts;
      const u32 accessor = names ? kNameData : kFighterData;
      // The record is fetched once when attempts are 0, because the function stops at that check,
      // and three times otherwise. The vector holds that many copies of index 9, so the index must
      // also arrive masked to its low byte.
      EXPECT_EQ(args_of(accessor), std::vector<u32>(c.attempts == 0 ? 1 : 3, 9)) << names << " " << c.hits;
      EXPECT_TRUE(f.calls_to(names ? kFighterData : kNameData).empty());
    }
  }
  f.set_u32(fighter(9) + 0x38, 1);
  f.set_u32(fighter(9) + 0x3C, 3);
  EXPECT_EQ(run(kHit, {0, 9}), 3333u);
  // 2^31 over 2^30 is 2, so 20000. Read as signed, the hits would be negative and so would the
  // result.
  f.set_u32(fighter(9) + 0x38, 0x80000000u);
  f.set_u32(fighter(9) + 0x3C, 0x40000000u);
  EXPECT_EQ(run(kHit, {0, 9}), 20000u);  // both words unsigned
  f.set_u32(fighter(9) + 0x38, 0xFFFFFFFFu);
  f.set_u32(fighter(9) + 0x3C, 1);
  EXPECT_EQ(run(kHit, {0, 9}), 0x7FFFFFFFu);  // saturated
}

TEST_F(RecordValues, PlayShareSumsInSingleInIndexOrder) {
  // 2^24 first, then 24 ones that a single-precision sum loses: the own share
  // is the whole of it.
  f.set_u32(fighter(0) + 0x54, 1u << 24);
  // 2^24 + 1 is halfway between two singles and rounds back to 2^24, so each 1 vanishes and the
  // share is 10000. An exact sum of 16777240 would give about 9999.98 and truncate to 9999.
  for (u32 k = 1; k < 25; ++k) f.set_u32(fighter(k) + 0x54, 1);
  EXPECT_EQ(run(kPlay, {0x100, 0x300}), 10000u);
  std::vector<u32> want;
  for (u32 k = 0; k < 25; ++k) want.push_back(k);
  // After the 25 reads for the sum, the own record is read once more for the numerator. The index
  // 0x300 has low byte 0, so that is fighter 0.
  want.push_back(0);
  EXPECT_EQ(args_of(kFighterData), want);
  // Unsigned words: 2^31 of 2^31 + 2^30.
  for (u32 k = 0; k < 25; ++k) f.set_u32(fighter(k) + 0x54, 0);
  f.set_u32(fighter(3) + 0x54, 0x80000000u);
  f.set_u32(fighter(4) + 0x54, 0x40000000u);
  // 2^31 over 3 * 2^30 is two thirds, so 6666 after truncation; a signed reading of the first word
  // would spoil both the sum and the numerator.
  EXPECT_EQ(run(kPlay, {0, 3}), truncated(100.0f * (100.0f * (2147483648.0f / 3221225472.0f))));
  EXPECT_EQ(run(kPlay, {0, 3}), 6666u);
  // No play anywhere: 0, without reading the own record again.
  for (u32 k = 0; k < 25; ++k) f.set_u32(fighter(k) + 0x54, 0);
  EXPECT_EQ(run(kPlay, {0, 3}), 0u);
  EXPECT_EQ(f.calls_to(kFighterData).size(), 25u);
  // Names: all 120 records, saved or not, then the own one by its low byte.
  f.set_u32(name(119) + 0x110, 3);
  f.set_u32(name(5) + 0x110, 1);
  // Slot 5 holds 1 of a total of 4, so 2500. No slot is marked as named here, yet slot 119 still
  // counts toward the total.
  EXPECT_EQ(run(kPlay, {1, 0x1FF05}), 2500u);
  want.clear();
  for (u32 k = 0; k < 120; ++k) want.push_back(k);
  want.push_back(5);
  EXPECT_EQ(args_of(kNameData), want);
}

TEST_F(RecordValues, AveragePlayersPerMatch) {
  // The result is 100 times the average, truncated: 7 players over 3 matches give 233. 0x80000000
  // over 0x8000 gives 65536 * 100 = 6553600, which holds only if both fields are read unsigned. No
  // matches gives 0 instead of a division.
  struct Case {
    u16 matches;
    u32 players, result;
  } cases[] = {{3, 7, 233}, {0x8000, 0x80000000u, 6553600}, {0, 7, 0}, {0xFFFF, 1, 0}, {4, 10, 250}};
  for (const bool names : {false, true}) {
    for (const Case& c : cases) {
      const u32 rec = names ? name(77) : fighter(12);
      f.set_u16(rec + (names ? 0x10A : 0x4E), c.matches);
      f.set_u32(rec + (names ? 0x114 : 0x58), c.players);
      // Any nonzero low byte selects names, so 2 does as well as 1, while 0x200 means fighters.
      // 0x50C reduces to fighter 12.
      EXPECT_EQ(run(kAverage, {names ? 0x2u : 0x200u, names ? 77u : 0x500u + 12}), c.result)
          << names << " " << c.players << "/" << c.matches;
      EXPECT_EQ(args_of(names ? kNameData : kFighterData).size(), c.matches == 0 ? 1u : 3u);
    }
  }
}

TEST_F(RecordValues, TotalsOverValidEntries) {
  // Fighter 3 is locked, so the 40 stored against it must stay out of the total: 0x9000 + 2 +
  // 0x8000 = 0x11002. The sum also passes 16 bits and needs the halfwords zero-extended.
  unlocked[3] = false;
  // Fighter 5's KOs against every unlocked fighter.
  f.set_u16(fighter(5) + 2 * 3, 40);
  f.set_u16(fighter(5) + 2 * 4, 0x9000);
  f.set_u16(fighter(5) + 2 * 5, 2);
  f.set_u16(fighter(5) + 2 * 24, 0x8000);
  EXPECT_EQ(run(kFighterKOs, {0x305}), 0x11002u);
  // KOs lie along one row, so the same record is fetched for each of the 24 unlocked opponents.
  EXPECT_EQ(args_of(kFighterData), std::vector<u32>(24, 5));
  std::vector<u32> all25;
  for (u32 k = 0; k < 25; ++k) all25.push_back(k);
  EXPECT_EQ(args_of(kUnlocked), all25);
  // Falls of fighter 5: what every unlocked fighter scored against it.
  f.set_u16(fighter(0) + 2 * 5, 0xFFFF);
  f.set_u16(fighter(3) + 2 * 5, 70);
  f.set_u16(fighter(24) + 2 * 5, 0x8000);
  // Falls lie down a column, one halfword from each unlocked fighter's record. The 2 is fighter
  // 5's entry against itself, written above and counted here too; the 70 from locked fighter 3 is
  // left out.
  EXPECT_EQ(run(kFighterFalls, {0xF05}), 0xFFFFu + 2 + 0x8000);
  std::vector<u32> valid;
  for (u32 k = 0; k < 25; ++k)
    if (k != 3) valid.push_back(k);
  EXPECT_EQ(args_of(kFighterData), valid);

  named[2] = named[7] = named[50] = true;
  f.set_u16(name(7) + 2 * 2, 0x8001);
  f.set_u16(name(7) + 2 * 7, 3);
  f.set_u16(name(7) + 2 * 50, 0xFFFF);
  f.set_u16(name(7) + 2 * 6, 99);  // slot 6 holds no name
  // The 3 is slot 7's entry against itself. All 120 slots are asked for a name, but the record is
  // fetched for the three named ones only.
  EXPECT_EQ(run(kNameKOs, {0x107}), 0x8001u + 3 + 0xFFFF);
  EXPECT_EQ(args_of(kNameData), std::vector<u32>(3, 7));
  EXPECT_EQ(f.calls_to(kNameText).size(), 120u);
  f.set_u16(name(2) + 2 * 7, 0x8001);
  f.set_u16(name(50) + 2 * 7, 0xFFFF);
  f.set_u16(name(6) + 2 * 7, 99);
  EXPECT_EQ(run(kNameFalls, {0x207}), 0x8001u + 3 + 0xFFFF);
  EXPECT_EQ(args_of(kNameData), (std::vector<u32>{2, 7, 50}));
}

TEST_F(RecordValues, NameFallsStopAt999999) {
  named.fill(false);
  // Sixteen named slots are enough to reach the cap: fifteen of 65535 make 983025, and the last
  // one steps across the limit. 983025 + 16974 is exactly 999999, and 16975 would make 1000000.
  for (u32 n = 60; n < 76; ++n) named[n] = true;
  struct Case {
    u32 last, falls;
  } cases[] = {{16973, 999998}, {16974, 999999}, {16975, 999999}, {0xFFFF, 999999}};
  for (const Case& c : cases) {
    for (u32 n = 60; n < 75; ++n) {
      // The column entry feeds the falls of slot 30 and the row entry below feeds its KOs, so both
      // totals add the same numbers and differ only by the cap. Slot 30 itself has no name and
      // adds nothing.
      f.set_u16(name(n) + 2 * 30, 0xFFFF);
      f.set_u16(name(30) + 2 * n, 0xFFFF);
    }
    f.set_u16(name(75) + 2 * 30, u16(c.last));
    f.set_u16(name(30) + 2 * 75, u16(c.last));
    EXPECT_EQ(run(kNameFalls, {30}), c.falls) << c.last;
    // The KO total of the same counts is not capped.
    EXPECT_EQ(run(kNameKOs, {30}), 15u * 0xFFFF + c.last) << c.last;
  }
}

TEST_F(RecordValues, SteppingThroughTheFighterOrder) {
  // Indexed by position, holding fighter ids: positions 0 to 14 are ids 10 to 24 and positions 15
  // to 24 are ids 0 to 9. The functions take and return positions but ask about ids, and the
  // shifted table keeps the two from being confused.
  const u8 order[25] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  f.set_bytes(kFighterOrder, std::vector<u8>(order, order + 25));
  unlocked.fill(false);
  unlocked[12] = unlocked[1] = unlocked[9] = true;  // positions 2, 16 and 24
  // From position 2, the search forward tests ids 13 to 24, 0 and 1 and stops at position 16. From
  // 0xFFFFFFFF the next position wraps to 0, so testing starts at id 10. If nothing unlocked is
  // found, the starting position comes back: stepping back from 2 tests 11 and 10, then answers 2.
  struct Case {
    u32 fn, from, to;
    std::vector<u32> tested;  // the ids tested, in order
  } cases[] = {
      {kNextFighter, 2, 16, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 1}},
      {kNextFighter, 16, 24, {2, 3, 4, 5, 6, 7, 8, 9}},
      {kNextFighter, 24, 24, {}},
      {kNextFighter, 0, 2, {11, 12}},
      {kNextFighter, 0x100, 0, {}},  // a word past the end: no next position
      {kNextFighter, 0xFFFFFFFFu, 2, {10, 11, 12}},
      {kPrevFighter, 16, 2, {0, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12}},
      {kPrevFighter, 2, 2, {11, 10}},
      {kPrevFighter, 0, 0, {}},
      {kPrevFighter, 24, 16, {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.fn, {c.from}) & 0xFF, c.to) << std::hex << c.fn << " " << c.from;
    EXPECT_EQ(args_of(kUnlocked), c.tested) << std::hex << c.fn << " " << c.from;
  }
  // With only locked fighters ahead the position stays.
  unlocked[9] = false;
  EXPECT_EQ(run(kNextFighter, {16}) & 0xFF, 16u);
}

TEST_F(RecordValues, SteppingThroughTheNameSlots) {
  named[3] = named[10] = true;
  // Slots are stepped in plain index order with no order table, and the end slots 0 and 119 answer
  // themselves outward without testing a name.
  struct Case {
    u32 fn, from, to;
    std::vector<u32> tested;
  } cases[] = {
      {kNextName, 3, 10, {4, 5, 6, 7, 8, 9, 10}}, {kPrevName, 10, 3, {9, 8, 7, 6, 5, 4, 3}},
      {kPrevName, 3, 3, {2, 1, 0}},               {kPrevName, 0, 0, {}},
      {kNextName, 119, 119, {}},                  {kNextName, 0xFFFFFFFFu, 3, {0, 1, 2, 3}},
      {kNextName, 117, 117, {118, 119}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.fn, {c.from}) & 0xFF, c.to) << std::hex << c.fn << " " << c.from;
    EXPECT_EQ(args_of(kNameText), c.tested) << std::hex << c.fn << " " << c.from;
  }
  std::vector<u32> all;
  // Nothing above slot 10 is named, so the search must run through 119 inclusive before giving up.
  for (u32 n = 11; n < 120; ++n) all.push_back(n);
  run(kNextName, {10});
  EXPECT_EQ(args_of(kNameText), all);
}

TEST_F(RecordValues, CountsAndOrderGettersAndPlayTime) {
  unlocked.fill(true);
  unlocked[0] = unlocked[13] = unlocked[24] = false;
  EXPECT_EQ(run(kCount), 22u);
  std::vector<u32> all25;
  for (u32 k = 0; k < 25; ++k) all25.push_back(k);
  // Locked entries do not end the count early; every id is tested once, and 25 less the three
  // locked gives 22.
  EXPECT_EQ(args_of(kUnlocked), all25);
  unlocked.fill(true);
  EXPECT_EQ(run(kCount), 25u);
  EXPECT_EQ(f.calls_to(kUnlocked).size(), 25u);

  // The order getters: one byte read, no frame, no store, no call.
  f.set_u8(kFighterOrder + 16, 0x91);
  f.set_u8(kNameOrder + 119, 0xA7);
  for (const auto& [fn, pos, want] : {std::tuple{kFighterByIndex, 16u, 0x91u}, std::tuple{kNameByIndex, 119u, 0xA7u}}) {
    f.cpu().regs.gpr[3] = pos;
    f.clear_calls();
    const auto log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, want);
    // The log holds the guest's memory writes, so an empty one shows that no stack frame was
    // opened.
    EXPECT_TRUE(log.empty()) << std::hex << fn;
    EXPECT_TRUE(f.calls().empty());
  }
  // The play time word of a name with a fighter: both registers whole.
  f.set_u32(name(0x21) + 0x134 + 4 * 0x30, 0xC0FFEE01u);
  EXPECT_EQ(run(kPlayTime, {0x21, 0x30}), 0xC0FFEE01u);
  EXPECT_EQ(args_of(kNameData), std::vector<u32>{0x21});
}

TEST_F(RecordValues, DistancesInTheSavedLanguage) {
  // Metric values switch units at 100000 cm: 99999 shows 999 by dividing by 100, and 100000 shows
  // 1. US values switch at 160934, and 0x80000000 / 160934 truncates to 13343. The overflow flag
  // is 1 exactly where the larger unit is shown.
  struct Case {
    bool us;
    u32 cm, shown, overflow;
  } cases[] = {
      {false, 99999, 999, 0},         {false, 100000, 1, 1},           {false, 160000, 1, 1},
      {false, 0x80000000u, 21474, 1}, {false, 0, 0, 0},                {true, 160934, 1, 1},
      {true, 0x80000000u, 13343, 1},  {true, 0xFFFFFFFFu, 26687, 1},   {true, 160000, 0x0BADF00D, 0},
  };
  for (const Case& c : cases) {
    us = c.us;
    EXPECT_EQ(run(kConvert, {c.cm}), c.shown) << c.us << " " << c.cm;
    EXPECT_EQ(f.calls_to(kLanguageUS).size(), 1u);
    EXPECT_EQ(run(kOverflow, {c.cm}), c.overflow) << c.us << " " << c.cm;
    EXPECT_EQ(f.calls_to(kLanguageUS).size(), 1u);
  }
  // Feet: the double quotient by 30.4788 goes to the runtime's conversion,
  // whose answer is the result.
  us = true;
  // 160933 is the largest distance still shown in feet. The operand is compared for exact
  // equality, so a single-precision quotient or a different divisor would fail.
  for (const u32 cm : {160933u, 12345u, 1u, 0u}) {
    EXPECT_EQ(run(kConvert, {cm}), 0x0BADF00Du) << cm;
    const auto conv = f.calls_to(kToUnsigned);
    ASSERT_EQ(conv.size(), 1u);
    EXPECT_EQ(conv[0].farg(1), f64(cm) / 30.4788) << cm;
  }
}

TEST_F(RecordValues, TextsCallTheDigitHelpers) {
  // Plain number: the count, then each digit from the most significant, the
  // value passed again every time.
  EXPECT_EQ(text(kIntToStr, {4096}), "4096");
  EXPECT_EQ(args_of(kDigitCount), std::vector<u32>{4096});
  EXPECT_EQ(args_of(kDigitAt, 3), std::vector<u32>(4, 4096));
  EXPECT_EQ(args_of(kDigitAt, 4), (std::vector<u32>{3, 2, 1, 0}));
  EXPECT_EQ(text(kIntToStr, {0}), "0");

  // Seconds are padded to two digits and fractions to the requested count, so 7 with three
  // decimals reads "0.007", and zero decimals drop the point. In the -75 case the digits -1 and -5
  // are added to 0x30 unchecked, which yields characters below '0'.
  struct Case {
    u32 fn;
    std::vector<u32> args;
    std::string text;
  } cases[] = {
      {kTime, {59}, "0:59"},
      {kTime, {3600}, "60:00"},
      {kTime, {599999}, "9999:59"},
      // Signed divisions: -75 is -1 minutes and -15 seconds.
      {kTime, {u32(-75)}, "4294967295:" + std::string{char(0x30 - 1), char(0x30 - 5)}},
      {kDecimal, {10000, 2}, "100.00"},
      {kDecimal, {5, 0}, "5"},
      {kDecimal, {3333, 2}, "33.33"},
      {kDecimal, {7, 3}, "0.007"},
      // Unsigned divisions.
      {kDecimal, {0xFFFFFFFFu, 2}, "42949672.95"},
      {kDecimal, {0xFFFFFFFFu, 0}, "4294967295"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.fn, c.args), c.text) << std::hex << c.fn << " " << c.args[0];

  // powi (10, d) once for the whole part and again for the fraction.
  text(kDecimal, {123456, 3});
  ASSERT_EQ(f.calls_to(kPowi).size(), 2u);
  for (const auto& c : f.calls_to(kPowi)) {
    EXPECT_EQ(c.arg(3), 10u);
    EXPECT_EQ(c.arg(4), 3u);
  }
  // Only the whole part, 123, has its digits counted; the fraction 456 always takes as many digits
  // as there are decimals, which is what keeps leading zeros.
  EXPECT_EQ(args_of(kDigitCount), std::vector<u32>{123});
  EXPECT_EQ(args_of(kDigitAt, 3), (std::vector<u32>{123, 123, 123, 456, 456, 456}));
  EXPECT_EQ(args_of(kDigitAt, 4), (std::vector<u32>{2, 1, 0, 2, 1, 0}));
  text(kDecimal, {5, 0});
  // With no decimals the fraction step is skipped, so the power is asked for only once.
  EXPECT_EQ(f.calls_to(kPowi).size(), 1u);
  // A zero power divides to 0: the whole value is the fraction.
  powi_override = 0;
  // The whole part is 0, and the fraction is 1234 - 0 = 1234, of which one decimal shows digit 0,
  // the 4.
  EXPECT_EQ(text(kDecimal, {1234, 1}), "0.4");
  EXPECT_EQ(args_of(kDigitAt, 3), (std::vector<u32>{0, 1234}));
}

TEST_F(RecordValues, FramesAsTheGuestOpensThem) {
  struct Case {
    u32 fn, size;
  } cases[] = {{kHit, 56},          {kPlay, 64},      {kAverage, 56},     {kNameKOs, 32},     {kNameFalls, 48},
               {kFighterKOs, 32},   {kFighterFalls, 48}, {kPrevFighter, 32}, {kNextFighter, 32}, {kPlayTime, 24},
               {kRanked, 280},      {kLeast, 48},     {kSortFighters, 160}, {kSortNames, 536}, {kIntToStr, 40},
               {kTime, 48},         {kDecimal, 56},   {kConvert, 32},     {kOverflow, 24},    {kPrevName, 24},
               {kNextName, 24},     {kCount, 16}};
  f.stub(kSelToC);
  f.stub(kCUnlocked);
  for (const Case& c : cases) {
    // The text functions write through r3 and need a real buffer there; for the others 5 is a
    // valid index or plain value.
    f.cpu().regs.gpr[3] = c.fn == kIntToStr || c.fn == kTime || c.fn == kDecimal ? kBuffer : 5;
    f.cpu().regs.gpr[4] = 12;
    // kRanked gets the entry address of a guest function in r5, where the others get a plain 1.
    f.cpu().regs.gpr[5] = c.fn == kRanked ? kPlayTime : 1;
    const auto log = f.call(c.fn);
    bool back_chain = false;
    // Opening a frame stores the old stack pointer at the new one, so a write of the big-endian
    // word 0x81700000 exactly c.size below the top proves the frame size.
    for (const auto& w : log)
      if (w.addr == testing::kStackTop - c.size && w.data == std::vector<u8>{0x81, 0x70, 0x00, 0x00})
        back_chain = true;
    EXPECT_TRUE(back_chain) << std::hex << c.fn << " frame " << std::dec << c.size;
    // The stack pointer must be back at the top, or the next case would look for its frame at the
    // wrong address.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_record_values_test
