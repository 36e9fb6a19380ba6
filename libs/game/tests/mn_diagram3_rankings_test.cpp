// Records screen 3's ranking display on the port fixture: the kind shown,
// the arguments of each row's callees, the single-precision line, icon and
// unit positions, the unsigned caps, the unit texts of distance rows, the
// icons' dirty marking, the aggregated icon rows and the call sites.
#include <gtest/gtest.h>

#include "mn_diagram3_fixture.h"

namespace korv::game::mn_diagram3_rankings {
namespace {

using namespace mn_diagram3_fixture;  // NOLINT: the fixture's names

using testing::StubCall;

// The size of the display function's stack frame. Its locals are checked at fixed offsets from the
// lowered stack pointer: the aggregated entry at + 24 and the formatted number at + 88.
constexpr u32 kFrame = 240;
constexpr u32 kNameColumnOffset = 0x803EEC34;
constexpr u32 kValueColumnOffset = 0x803EEC40;
// Written with the row number added to the five unit words, so a test can tell a row that stored a
// text from one that left its word alone.
constexpr u32 kUnitSentinel = 0xDEAD0000;

// The stack pointer is read in the constructor, before any run, and frame() derives the callee's
// frame from it. populate resets the text and icon addresses, so each run hands out the same ones
// in the same order and the tests can name them.
struct Diagram3Ranks : ::testing::Test, Diagram3Fixture {
  u32 sp = 0;
  Diagram3Ranks() {
    sp = f.cpu().regs.gpr[1];
    for (u32 i = 0; i < 5; ++i) f.set_u32(kRecord + 0x60 + 4 * i, kUnitSentinel + i);
  }
  // With the counters back at their bases, the first text of a run is at kTextBase and the next
  // 0xA0 further on, and the first icon is at kIconBase.
  void populate(u32 owner, u32 cursor, u32 first) {
    set_view(owner, cursor, first);
    f.clear_calls();
    next_text = kTextBase;
    next_icon = kIconBase;
    run(kPopulateRankings, {kScreenGObj});
  }
  u32 frame() const { return sp - kFrame; }
  // The text in the first argument separates the lines of the name column from those of the value
  // column.
  std::vector<StubCall> lines_of(u32 text) {
    std::vector<StubCall> out;
    for (const auto& c : f.calls_to(kAddTextLine))
      if (c.arg(3) == text) out.push_back(c);
    return out;
  }
  std::vector<u32> sites(u32 target) { return testing::return_offsets(f, kPopulateRankings, target); }
};

TEST_F(Diagram3Ranks, KindIsCursorPlusScrollWrappedOnceByTheOwnersCount) {
  // Names have 24 kinds and fighters 21. 3 + 20 = 23 stays for names but becomes 23 - 21 = 2 for
  // fighters, 5 + 16 = 21 becomes 0, and 4 + 20 = 24 becomes 0 for names. Owners 0x80 and 0xFF
  // count as names like 1.
  const struct {
    u32 owner, cursor, first, kind;
  } cases[] = {{1, 3, 20, 23}, {0, 3, 20, 2}, {0x80, 9, 14, 23}, {0, 9, 11, 20},
               {0, 5, 16, 0},  {1, 0, 0, 0},  {0xFF, 4, 20, 0}};
  for (const auto& c : cases) {
    populate(c.owner, c.cursor, c.first);
    SCOPED_TRACE(::testing::Message() << c.owner << " " << c.cursor << " " << c.first);
    ASSERT_FALSE(f.calls_to(kIsIconOnlyStat).empty());
    for (const u32 k : args_of(kIsIconOnlyStat)) EXPECT_EQ(k, c.kind);
    const bool icons = c.kind >= 21 && c.kind <= 23;
    // Icon kinds take their rows from the aggregated entries and do not call these functions, so
    // there would be nothing to check.
    if (!icons) {
      for (const u32 k : args_of(c.owner ? kGetRankedName : kGetRankedFighter)) EXPECT_EQ(k, c.kind);
      for (const u32 k : args_of(kGetStatValue, 4)) EXPECT_EQ(k, c.kind);
    }
  }
}

TEST_F(Diagram3Ranks, NameRowsHandTheirCalleesTheRankedName) {
  populate(0x80, 4, 0);  // kind 4, unit text 0x304
  const u32 names = word(kRecord + 0x58);
  const u32 values = word(kRecord + 0x5C);
  EXPECT_EQ(names, kTextBase);
  // The name column's text is made first and the value column's second, one text size of 0xA0
  // later.
  EXPECT_EQ(values, kTextBase + 0xA0);
  const auto boxes = f.calls_to(kCreateTextBox);
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& b : boxes) EXPECT_EQ((std::vector<u32>{b.arg(3), b.arg(4)}), (std::vector<u32>{0, 1}));
  const auto pos = f.calls_to(kLocalPosition);
  ASSERT_GE(pos.size(), 2u);
  // Both columns are placed from joint 6 and differ only in the offset they pass.
  EXPECT_EQ(pos[0].arg(3), joint_at(6));
  EXPECT_EQ(pos[0].arg(4), kNameColumnOffset);
  EXPECT_EQ(pos[1].arg(3), joint_at(6));
  EXPECT_EQ(pos[1].arg(4), kValueColumnOffset);
  for (const u32 t : {names, values}) {
    EXPECT_EQ(single(t + 0x00), 1.0f);
    EXPECT_EQ(single(t + 0x04), -2.0f);
    EXPECT_EQ(single(t + 0x08), 3.0f);
    EXPECT_EQ(single(t + 0x24), 0.0625f);
    EXPECT_EQ(single(t + 0x28), 0.0625f);
  }
  // The value column's byte is 2, whereas the unit texts below get 1.
  EXPECT_EQ(byte(values + 0x4A), 2u);
  EXPECT_EQ(word(values + 0x30), 0xA1B2C3D4u);

  const auto ranked = f.calls_to(kGetRankedName);
  // The rank is asked for in all five rows, since only the answer tells that a row is empty.
  ASSERT_EQ(ranked.size(), 5u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(ranked[i].arg(4), i);
  const auto name_lines = lines_of(names);
  ASSERT_EQ(name_lines.size(), 3u);
  const u32 shown[] = {7, 3, 5};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(name_lines[i].arg(4), kNameTexts + 0x10 * shown[i]);
    EXPECT_EQ(name_lines[i].farg(1), 0.25);
    EXPECT_TRUE(name_lines[i].float_args());
  }
  // Values of the three names from the owner flag as the record holds it.
  const auto stats = f.calls_to(kGetStatValue);
  // An empty row stops before its value is fetched, so three names mean three calls.
  ASSERT_EQ(stats.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(stats[i].arg(3), 0x80u);
    EXPECT_EQ(stats[i].arg(5), shown[i]);
  }
  const auto formatted = f.calls_to(kFormatDecimal);
  ASSERT_EQ(formatted.size(), 3u);
  for (const auto& c : formatted) {
    // Every row formats into the same stack buffer, and the value line below is given that buffer.
    // The line must therefore be added before the next row overwrites it.
    EXPECT_EQ(c.arg(3), frame() + 88);
    EXPECT_EQ(c.arg(4), 1234u);
    EXPECT_EQ(c.arg(5), 0u);
  }
  const auto value_lines = lines_of(values);
  ASSERT_EQ(value_lines.size(), 3u);
  for (const auto& c : value_lines) {
    EXPECT_EQ(c.arg(4), frame() + 88);
    EXPECT_EQ(c.farg(1), 0.25);
    EXPECT_TRUE(c.float_args());
  }
  // Empty rows get no unit: their words keep what they held.
  EXPECT_EQ(word(kRecord + 0x6C), kUnitSentinel + 3);
  EXPECT_EQ(word(kRecord + 0x70), kUnitSentinel + 4);
  EXPECT_EQ(args_of(kSetTextId, 4), (std::vector<u32>{0x304, 0x304, 0x304}));
}

TEST_F(Diagram3Ranks, LinesIconsAndUnitsAreSinglePrecisionSteps) {
  // Values found to tell a fused multiply-add and a reciprocal from the
  // guest's separate single-precision operations.
  const f32 y6 = 0x1.24p+1f;
  const f32 y7 = 0x1.206f68p-1f;
  const f32 scale = 0x1.709e9ap-3f;
  const f32 pos_y = 0x1.b92492p+5f;
  set_translation(joint_at(6), 0.0f, y6, 0.0f);
  set_translation(joint_at(7), 0.0f, y7, 0.0f);
  f.set_f32(kRankingScale, scale);
  // The vector is written as raw single-precision words, so pos_y arrives with exactly the bits
  // that the expected values below are computed from.
  f.stub(kLocalPosition, [pos_y](rt::Cpu& c) {
    const u32 vec = c.regs.gpr[5];
    f32 y = pos_y;
    u32 bits;
    __builtin_memcpy(&bits, &y, 4);
    rt::write32(c, vec, 0x3F800000);  // 1.0
    rt::write32(c, vec + 4, bits);
    rt::write32(c, vec + 8, 0x40400000);  // 3.0
  });
  // All five rows need a name here, because the differences being looked for may show only at some
  // row indices.
  ranked_names = {7, 3, 5, 9, 11};
  populate(1, 1, 0);  // kind 1, unit text 0x301
  const f32 spacing = y7 - y6;
  bool fused_differs = false, quotient_differs = false;
  const auto names = lines_of(word(kRecord + 0x58));
  const auto values = lines_of(word(kRecord + 0x5C));
  const auto units = f.calls_to(kCreateText);
  ASSERT_EQ(names.size(), 5u);
  ASSERT_EQ(values.size(), 5u);
  ASSERT_EQ(units.size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    // The product is rounded to single precision first and the quotient after it. Dividing the
    // spacing by the scale once and multiplying by the row would round in another order and can
    // differ in the last bit.
    const f32 line = (f32(i) * -spacing) / scale;
    quotient_differs |= line != f32(i) * (-spacing / scale);
    EXPECT_EQ(names[i].farg(2), f64(line)) << i;
    EXPECT_EQ(values[i].farg(2), f64(line)) << i;
    // The fused operation rounds once, after the subtraction, where a separate multiply and
    // subtract round twice. The position's y enters negated.
    const f32 unit = __builtin_fmaf(-spacing, f32(i), -pos_y);
    fused_differs |= unit != -spacing * f32(i) - pos_y;
    EXPECT_EQ(units[i].arg(3), 0u);
    EXPECT_EQ(units[i].arg(4), 1u);
    // The unit's x is the position's 1.0 plus the shift of 1.5.
    EXPECT_EQ(units[i].farg(1), f64(1.0f + 1.5f)) << i;
    EXPECT_EQ(units[i].farg(2), f64(unit)) << i;
    EXPECT_EQ(units[i].farg(3), 3.0) << i;
    EXPECT_EQ(units[i].farg(4), 0.125) << i;
    EXPECT_EQ(units[i].farg(5), 0.125) << i;
    const u32 text = word(kRecord + 0x60 + 4 * i);
    // Texts 0 and 1 are the two columns, so row i's unit is text 2 + i.
    EXPECT_EQ(text, kTextBase + 0xA0 * (2 + i));
    EXPECT_EQ(byte(text + 0x4A), 1u);
    EXPECT_EQ(word(text + 0x30), 0xA1B2C3D4u);
  }
  // These guard the inputs: if no row told the two ways of computing apart, the exact comparisons
  // above would prove nothing about the order of operations.
  EXPECT_TRUE(fused_differs);
  EXPECT_TRUE(quotient_differs);

  // Fighter icons hang at i times the spacing.
  next_icon = kIconBase;
  populate(0, 1, 0);
  // The icons use the spacing itself, not negated and not divided by the scale as the lines are.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(single(kIconBase + 0x100 * i + 0x3C), f32(i) * spacing) << i;
}

TEST_F(Diagram3Ranks, RowIndexConversionReadsTheSignedBias) {
  // A bias two above the true one turns row i into i - 2.
  f.set_f64(kSignedBias, 4503601774854144.0 + 2.0);
  // Zero in the other bias makes a mix-up obvious: subtracting it would leave a row number of
  // about 4.5e15.
  f.set_f64(kUnsignedBias, 0.0);
  populate(0, 2, 0);
  // With a spacing of -4, row 0 becomes row -2 and its icon is at -4 * -2 = 8.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(single(kIconBase + 0x100 * i + 0x3C), -4.0f * (f32(i) - 2.0f)) << i;
  const auto values = lines_of(word(kRecord + 0x5C));
  ASSERT_EQ(values.size(), 5u);
  // A line moves 4 / 0.0625 = 64 for each row, so row 0 is at -128 and row 4 at 128.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(values[i].farg(2), 64.0 * (f64(i) - 2.0)) << i;
}

TEST_F(Diagram3Ranks, ValuesAreCappedUnsignedBeforeFormatting) {
  const struct {
    u32 kind, value, converted;
    u32 formatter, shown, decimals;
  } cases[] = {
      {11, 0x80000000, 0, kFormatTime, 5'999'999, 0},   {11, 5'999'999, 0, kFormatTime, 5'999'999, 0},
      {11, 5'999'998, 0, kFormatTime, 5'999'998, 0},    {3, 0x80000000, 0, kFormatDecimal, 9'999'999, 2},
      {13, 9'999'999, 0, kFormatDecimal, 9'999'999, 2}, {4, 0xFFFFFFF0, 0, kFormatDecimal, 99'999'999, 0},
      {20, 99'999'999, 0, kFormatDecimal, 99'999'999, 0}, {8, 100'000'000, 0, kFormatDecimal, 99'999'999, 0},
      {15, 0x90000000, 0xF0000000, kIntToStr, 99'999'999, 0}, {17, 5, 99'999'998, kIntToStr, 99'999'998, 0},
  };
  for (const auto& c : cases) {
    stat_value = c.value;
    // The stub refers to the current case, so it is set again in every round before the run.
    f.stub(kConvertDistance, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.converted; });
    populate(0, c.kind, 0);
    SCOPED_TRACE(::testing::Message() << c.kind << " " << std::hex << c.value);
    const auto formatted = f.calls_to(c.formatter);
    ASSERT_EQ(formatted.size(), 5u);
    for (const auto& call : formatted) {
      EXPECT_EQ(call.arg(3), frame() + 88);
      EXPECT_EQ(call.arg(4), c.shown);
      if (c.formatter == kFormatDecimal) {
        EXPECT_EQ(call.arg(5), c.decimals);
      }
    }
    const bool distance = c.formatter == kIntToStr;
    // The distance is converted from the value as fetched. 0x90000000 goes in whole, and only the
    // result is capped.
    EXPECT_EQ(args_of(kConvertDistance), distance ? std::vector<u32>(5, c.value) : std::vector<u32>{});
    for (const u32 other : {kFormatTime, kFormatDecimal, kIntToStr})
      if (other != c.formatter) {
        EXPECT_TRUE(f.calls_to(other).empty());
      }
  }
}

TEST_F(Diagram3Ranks, DistanceRowsTakeTheLargeUnitByTheirOwnValue) {
  // The large unit starts at 100,000, with 99,999 just below it. 0xFFFFFFFF counts as large
  // because the check is unsigned.
  const u32 values[] = {150'000, 50'000, 100'000, 99'999, 0xFFFFFFFF};
  ranked_names = {7, 3, 5, 9, 11};
  // The answer depends on the subject and not on the number of calls, because each row asks for
  // its value twice.
  f.stub(kGetStatValue, [&values](rt::Cpu& c) {
    const u32 subject = c.regs.gpr[5];
    const u32 order[] = {7, 3, 5, 9, 11};
    for (u32 i = 0; i < 5; ++i)
      if (order[i] == subject) c.regs.gpr[3] = values[i];
  });
  populate(1, 4, 10);  // kind 14, unit text 0x30E
  EXPECT_EQ(args_of(kIsDistanceOverflow), (std::vector<u32>{150'000, 50'000, 100'000, 99'999, 0xFFFFFFFF}));
  // 127 is the large unit's text, and the rows under the limit keep the kind's own 0x30E.
  EXPECT_EQ(args_of(kSetTextId, 4), (std::vector<u32>{127, 0x30E, 127, 0x30E, 127}));
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(f.calls_to(kSetTextId)[i].arg(3), word(kRecord + 0x60 + 4 * i)) << i;
  // Each row asks again for the value it checks, with the record's owner flag.
  const auto stats = f.calls_to(kGetStatValue);
  ASSERT_EQ(stats.size(), 10u);
  for (u32 i = 0; i < 5; ++i) {
    // The first call of a pair serves the number shown and the second the unit check.
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(stats[2 * i + k].arg(3), 1u);
      EXPECT_EQ(stats[2 * i + k].arg(4), 14u);
      EXPECT_EQ(stats[2 * i + k].arg(5), ranked_names[i]);
    }
  }
  // A kind without a unit text makes none and leaves the words alone.
  for (u32 i = 0; i < 5; ++i) f.set_u32(kRecord + 0x60 + 4 * i, kUnitSentinel + i);
  populate(1, 6, 0);  // kind 6, 0xFFFF
  EXPECT_TRUE(f.calls_to(kCreateText).empty());
  EXPECT_TRUE(f.calls_to(kIsDistanceOverflow).empty());
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(word(kRecord + 0x60 + 4 * i), kUnitSentinel + i);
}

TEST_F(Diagram3Ranks, FighterIconsAreMarkedDirtyByTheirFlagsAndAdded) {
  // An icon goes unmarked when 0x02000000 is set, or when 0x40 is set without 0x00800000. So 0x40
  // alone is left out while 0x00800040 is marked. The last value sets every bit but those first
  // two and is marked.
  const struct {
    u32 flags;
    bool marked;
  } cases[] = {{0, true}, {0x02000000, false}, {0x40, false}, {0x00800040, true}, {0x00800000, true},
               {0xFDFFFFBF, true}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 5; ++i) f.set_u32(kIconBase + 0x100 * i + 0x14, c.flags);
    ranked_fighters = {4, 0x19, 2, 25, 25};
    populate(0, 2, 0);
    SCOPED_TRACE(::testing::Message() << std::hex << c.flags);
    const auto icons = f.calls_to(kCreateFighterIcon);
    ASSERT_EQ(icons.size(), 5u);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(icons[i].arg(3), ranked_fighters[i]);
      EXPECT_EQ(icons[i].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kGetRankedFighter)[i].arg(4), i);
    }
    std::vector<u32> added, marked;
    for (u32 i = 0; i < 5; ++i) {
      added.push_back(kIconBase + 0x100 * i);
      if (c.marked) marked.push_back(kIconBase + 0x100 * i);
    }
    // Adding an icon to joint 6 does not depend on the flags: all five are added even when none is
    // marked.
    EXPECT_EQ(args_of(kAddChild, 4), added);
    EXPECT_EQ(args_of(kAddChild, 3), std::vector<u32>(5, joint_at(6)));
    EXPECT_EQ(args_of(kSetMtxDirtySub), marked);
    // Values for every rank, a locked one's id 25 included.
    EXPECT_EQ(args_of(kGetStatValue, 5), ranked_fighters);
    EXPECT_EQ(args_of(kGetStatValue, 3), std::vector<u32>(5, 0));
    EXPECT_TRUE(f.calls_to(kGetRankedName).empty());
    EXPECT_EQ(word(kRecord + 0x58), 0u);
  }
}

TEST_F(Diagram3Ranks, MissingJointsAssertFirstWhereTheyAreUsed) {
  // The assert stub throws, since returning would let the function carry on with the null pointer.
  // A type of its own keeps EXPECT_THROW from accepting some other exception.
  struct Stopped {};
  f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
  const struct {
    u32 base, next, icon, owner;
    u32 line;
  } cases[] = {{0, joint_at(7), kIconBase, 0, 1006}, {joint_at(6), 0, kIconBase, 1, 1006},
               {joint_at(6), joint_at(7), 0, 0, 947}};
  for (const auto& c : cases) {
    f.set_u32(kRecord + 8 + 4 * 6, c.base);
    f.set_u32(kRecord + 8 + 4 * 7, c.next);
    f.stub(kCreateFighterIcon, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.icon; });
    set_view(c.owner, 2, 0);
    f.clear_calls();
    EXPECT_THROW(run(kPopulateRankings, {kScreenGObj}), Stopped);
    const auto asserts = f.calls_to(kAssert);
    // Exactly one assert means that the run stopped at the first missing object.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D4FD8u);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), 0x804D4FE0u);
  }
}

TEST_F(Diagram3Ranks, IconKindsShowTheAggregatedFightersCountsAsTheyAre) {
  // Rows 0 and 2 are filled with an empty row between them, so a row's position and unit word can
  // be told from its place among the filled ones.
  aggregated = {{6, 123'456'789}, {25, 0}, {8, 0x80000002}, {25, 0}, {25, 0}};
  f.stub(kGetAggregatedFighterRank, [this](rt::Cpu& c) {
    const auto [fighter, count] = aggregated.at(c.regs.gpr[5] & 0xFF);
    rt::write8(c, c.regs.gpr[3], u8(fighter));
    rt::write32(c, c.regs.gpr[3] + 8, 0xFFFFFFFF);  // only the low word is shown
    rt::write32(c, c.regs.gpr[3] + 12, count);
  });
  f.set_u32(kRecord + 0x58, 0x12345678);
  populate(1, 3, 20);  // kind 23, unit text 0x317
  EXPECT_EQ(word(kRecord + 0x58), 0x12345678u);  // no name column
  EXPECT_TRUE(f.calls_to(kCreateTextBox).size() == 1);
  EXPECT_TRUE(f.calls_to(kGetStatValue).empty());
  EXPECT_TRUE(f.calls_to(kGetRankedName).empty());
  EXPECT_TRUE(f.calls_to(kGetRankedFighter).empty());
  // Filled rows fetch the entry three times, empty ones once.
  const auto fetched = f.calls_to(kGetAggregatedFighterRank);
  const u32 per_row[] = {3, 1, 3, 1, 1};
  std::vector<u32> rows;
  for (u32 i = 0; i < 5; ++i) rows.insert(rows.end(), per_row[i], i);
  ASSERT_EQ(fetched.size(), rows.size());
  for (u32 n = 0; n < rows.size(); ++n) {
    // Every fetch reuses the same buffer at frame + 24, so each one replaces the entry read before
    // it.
    EXPECT_EQ(fetched[n].arg(3), frame() + 24);
    EXPECT_EQ(fetched[n].arg(4), 23u);
    EXPECT_EQ(fetched[n].arg(5), rows[n]);
  }
  EXPECT_EQ(args_of(kCreateFighterIcon), (std::vector<u32>{6, 8}));
  EXPECT_EQ(args_of(kCreateFighterIcon, 4), (std::vector<u32>{0, 0}));
  EXPECT_EQ(single(kIconBase + 0x3C), 0.0f);
  EXPECT_EQ(single(kIconBase + 0x100 + 0x3C), -8.0f);  // row 2
  EXPECT_EQ(args_of(kAddChild, 3), (std::vector<u32>{joint_at(6), joint_at(6)}));
  // Both counts are over 99,999,999 and pass unchanged: the cap on fetched stat values does not
  // apply to aggregated counts.
  EXPECT_EQ(args_of(kFormatDecimal, 4), (std::vector<u32>{123'456'789, 0x80000002}));
  EXPECT_EQ(args_of(kFormatDecimal, 5), (std::vector<u32>{0, 0}));
  EXPECT_EQ(args_of(kFormatDecimal, 3), (std::vector<u32>{frame() + 88, frame() + 88}));
  const auto lines = lines_of(word(kRecord + 0x5C));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].farg(2), 0.0);
  EXPECT_EQ(lines[1].farg(2), 128.0);
  EXPECT_EQ(lines[1].arg(4), frame() + 88);
  EXPECT_EQ(args_of(kSetTextId, 4), (std::vector<u32>{0x317, 0x317}));
  // Row 1 keeps its word, and row 2 stores its text at + 0x68, the word of its own row and not the
  // next one free.
  EXPECT_EQ(word(kRecord + 0x64), kUnitSentinel + 1);
  EXPECT_NE(word(kRecord + 0x68), kUnitSentinel + 2);
}

TEST_F(Diagram3Ranks, IconKindsWithNoFighterStillMakeTheValueColumn) {
  // The count of 7 beside fighter 25 must not make the row appear, as only the fighter decides
  // that.
  aggregated = {{25, 7}, {25, 0}, {25, 0}, {25, 0}, {25, 0}};
  populate(1, 1, 20);  // kind 21
  EXPECT_NE(word(kRecord + 0x5C), 0u);
  EXPECT_TRUE(f.calls_to(kAddTextLine).empty());
  EXPECT_TRUE(f.calls_to(kCreateFighterIcon).empty());
  EXPECT_TRUE(f.calls_to(kFormatDecimal).empty());
  EXPECT_TRUE(f.calls_to(kCreateText).empty());
  // Each empty row costs one fetch, the one that finds it empty.
  EXPECT_EQ(f.calls_to(kGetAggregatedFighterRank).size(), 5u);
}

TEST_F(Diagram3Ranks, EachCalleeReturnsToTheSiteOfItsStep) {
  // Offsets of the planted sites: the k-th planted call of a callee returns
  // 4 bytes after it (see the fixture's site list).
  populate(1, 3, 20);  // icon kind: three fetches of a filled row
  const auto fetch = sites(kGetAggregatedFighterRank);
  ASSERT_GE(fetch.size(), 3u);
  // Rows 0 and 2 go through all three sites. Rows 1, 3 and 4 return to the first one only, which
  // ends the list in three times 104.
  EXPECT_EQ(fetch, (std::vector<u32>{104, 108, 112, 104, 108, 112, 104, 104, 104}));
  // Aggregated icons come from the second of the two icon sites, at 60, and fighter rows use the
  // first, at 56.
  EXPECT_EQ(sites(kCreateFighterIcon), (std::vector<u32>{60, 60}));
  EXPECT_EQ(sites(kAddChild), (std::vector<u32>{100, 100}));
  EXPECT_EQ(sites(kFormatDecimal), (std::vector<u32>{116, 116}));
  EXPECT_EQ(sites(kAddTextLine), (std::vector<u32>{44, 44}));
  EXPECT_EQ(sites(kIsIconOnlyStat).front(), 4u);
  EXPECT_EQ(sites(kIsIconOnlyStat).back(), 8u);

  populate(0, 2, 0);  // fighters: the label column's icon sites
  EXPECT_EQ(sites(kCreateFighterIcon), std::vector<u32>(5, 56));
  EXPECT_EQ(sites(kAddChild), std::vector<u32>(5, 96));
  // Fighters have no name column, so the site at 12 is missing. The value column's position comes
  // from 16, and each of the five units from 20.
  EXPECT_EQ(sites(kLocalPosition), (std::vector<u32>{16, 20, 20, 20, 20, 20}));
  EXPECT_EQ(sites(kAddTextLine), std::vector<u32>(5, 48));
  EXPECT_EQ(sites(kFormatDecimal), std::vector<u32>(5, 124));

  populate(1, 4, 10);  // names, a distance kind: value then unit check
  EXPECT_EQ(sites(kCreateTextBox), (std::vector<u32>{24, 28}));
  EXPECT_EQ(sites(kLocalPosition), (std::vector<u32>{12, 16, 20, 20, 20}));
  // Name and value lines alternate, so a row is finished before the next one starts.
  EXPECT_EQ(sites(kAddTextLine), (std::vector<u32>{40, 48, 40, 48, 40, 48}));
  EXPECT_EQ(sites(kGetStatValue), (std::vector<u32>{128, 132, 128, 132, 128, 132}));
  populate(1, 3, 0);  // percentage kind
  // The three formatting sites belong to aggregated counts at 116, percentages at 120 and plain
  // numbers at 124.
  EXPECT_EQ(sites(kFormatDecimal), std::vector<u32>(3, 120));
}

}  // namespace
}  // namespace korv::game::mn_diagram3_rankings
