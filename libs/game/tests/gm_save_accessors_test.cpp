// The save block's accessors by shape, one row per guest function: address
// getters, indexed getters at the last valid and first invalid index and with
// the bytes above an 8-bit index, single fields, option flags, fighter flag
// fields, completion bits with the processor's shift rule, and bit arrays;
// each checks its result, the one store it makes and where the block comes
// from (the pointer global, or the result of the accessor it calls).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_save_accessors_test {
namespace {

using gm_save_testing::fighter;
using gm_save_testing::kBlock;
using gm_save_testing::kBlockPointer;
using gm_save_testing::SaveFixture;
using gm_save_testing::store;

constexpr u32 kOther = 0x80700000;  // a second block the pointer is moved to

struct Getter {
  const char* name;
  u32 addr;
  // Distance from the block's base to the address the getter answers.
  u32 offset;
};

// Two functions may share an offset: 0x8015CC40 and 0x8015ED8C both answer 0x1868.
const Getter kAddressGetters[] = {
    {"gmMainLib_GetGameRules", 0x8015CC34, 0x1850},
    {"gmMainLib_GetCardData", 0x8015CC40, 0x1868},
    {"gmMainLib_GetNameTagDataBanks", 0x8015CC4C, 0x2FF8},
    {"gmMainLib_GetGamePrefs", 0x8015CC58, 0x1CB0},
    {"gmMainLib_GetTrophyFlags", 0x8015CC78, 0x1CD4},
    {"gmMainLib_GetTrophyCategoryFlags", 0x8015CC84, 0x1CD2},
    {"gmMainLib_GetTrophyCount", 0x8015CC90, 0x1CD0},
    {"gmMainLib_8015CCE4", 0x8015CCE4, 0x0044},
    {"gmMainLib_8015CCF0", 0x8015CCF0, 0x1A48},
    {"gmMainLib_8015CCFC", 0x8015CCFC, 0x1A4C},
    {"gmMainLib_GetVsPlayContestants", 0x8015CD08, 0x1A30},
    {"gmMainLib_GetVsPlayTime", 0x8015CD14, 0x1A34},
    {"gmMainLib_GetCombinedVSPlayTime", 0x8015CD20, 0x1A38},
    {"gmMainLib_GetTimeMatchTotal", 0x8015CD2C, 0x1A18},
    {"gmMainLib_GetStockMatchTotal", 0x8015CD38, 0x1A1C},
    {"gmMainLib_GetCoinMatchTotal", 0x8015CD44, 0x1A20},
    {"gmMainLib_GetBonusMatchTotal", 0x8015CD50, 0x1A24},
    {"gmMainLib_GetStaminaMatchTotal", 0x8015CD5C, 0x1A28},
    {"gmMainLib_GetMatchResetCounter", 0x8015CD68, 0x1A2C},
    {"gmMainLib_GetSingleplayerTime", 0x8015CD74, 0x1A3C},
    {"gmMainLib_8015CD80", 0x8015CD80, 0x1A44},
    {"gmMainLib_GetPowerCount", 0x8015CD8C, 0x1A50},
    {"gm_GetPowerTime", 0x8015CD98, 0x1A54},
    {"gmMainLib_GetTotalDamage", 0x8015CDA4, 0x1A58},
    {"gmMainLib_GetKOTotal", 0x8015CDB0, 0x1A5C},
    {"gmMainLib_GetSelfDestructTotal", 0x8015CDBC, 0x1A60},
    {"gmMainLib_8015CDC8", 0x8015CDC8, 0x051C},
    {"gmMainLib_8015CDD4", 0x8015CDD4, 0x0522},
    {"gmMainLib_8015CDE0", 0x8015CDE0, 0x0528},
    {"gmMainLib_GetUnlockedCharactersBitmaskPtr", 0x8015ED8C, 0x1868},
    {"gmMainLib_8015ED98", 0x8015ED98, 0x1870},
    {"gmMainLib_8015EDA4", 0x8015EDA4, 0x186A},
    {"gmMainLib_8015EDB0", 0x8015EDB0, 0x1890},
    {"gmMainLib_8015EDBC", 0x8015EDBC, 0x1898},
    {"gmMainLib_8015EDC8", 0x8015EDC8, 0x1A10},
};

TEST(GmSaveAccessors, AddressGettersFollowThePointerAndStoreNothing) {
  for (const Getter& g : kAddressGetters) {
    SCOPED_TRACE(g.name);
    SaveFixture s;
    // The junk in r3 shows that these getters take no argument; if it leaked into the address, the
    // result would be off.
    EXPECT_EQ(s.run(g.addr, {0xDEADBEEF}), kBlock + g.offset);
    EXPECT_TRUE(s.data_stores().empty());
    // Moving the pointer between two runs catches an address that is fixed or kept from the first
    // run. The rules getter, for example, must now answer 0x80701850.
    s.f.set_u32(kBlockPointer, kOther);
    EXPECT_EQ(s.run(g.addr), kOther + g.offset);
  }
}

struct Indexed {
  const char* name;
  u32 addr;
  u32 base;  // block offset of element 0
  u32 stride;
  // This picks which of two expected addresses applies once the index exceeds 255.
  bool byte_index;  // only the low byte of r3 counts
};

// Block offset of the fighter records, which are 172 bytes each. Adding a field's offset to it
// gives that field in fighter 0, and the stride then steps from fighter to fighter.
constexpr u32 kF = 0x1F2C;
const Indexed kIndexedGetters[] = {
    {"GetPersistentFighterData", 0x8015CC64, kF, 172, false}, {"gmMainLib_8015CFB4", 0x8015CFB4, kF + 0x78, 172, true},
    {"gmMainLib_8015D7EC", 0x8015D7EC, kF + 0x7E, 172, true}, {"gmMainLib_8015D194", 0x8015D194, kF + 0x80, 172, true},
    {"gmMainLib_8015D2BC", 0x8015D2BC, kF + 0x81, 172, true}, {"gmMainLib_8015D3E4", 0x8015D3E4, kF + 0x82, 172, true},
    {"gmMainLib_8015D06C", 0x8015D06C, kF + 0x84, 172, true}, {"gmMainLib_8015D0C0", 0x8015D0C0, kF + 0x88, 172, true},
    {"gmMainLib_8015D1E8", 0x8015D1E8, kF + 0x8C, 172, true}, {"gmMainLib_8015D310", 0x8015D310, kF + 0x90, 172, true},
    {"gmMainLib_8015D438", 0x8015D438, kF + 0x94, 172, true}, {"gmMainLib_8015D6A4", 0x8015D6A4, kF + 0x98, 172, true},
    {"gmMainLib_8015D6F8", 0x8015D6F8, kF + 0x9C, 172, true}, {"gmMainLib_8015D74C", 0x8015D74C, kF + 0xA0, 172, true},
    {"gmMainLib_8015D7A4", 0x8015D7A4, kF + 0xA2, 172, true}, {"gmMainLib_8015D7BC", 0x8015D7BC, kF + 0xA4, 172, true},
    {"gmMainLib_8015D7D4", 0x8015D7D4, kF + 0xA8, 172, true}, {"gmMainLib_8015D804", 0x8015D804, 0x1B80, 4, false},
    {"gmMainLib_8015D970", 0x8015D970, 0x006C, 4, false},
};

TEST(GmSaveAccessors, IndexedGettersHaveNoBoundAndUseTheirIndexWidth) {
  for (const Indexed& g : kIndexedGetters) {
    SCOPED_TRACE(g.name);
    SaveFixture s;
    const u32 base = kBlock + g.base;
    // the last fighter, the first index past the records, and index 0
    for (const u32 i : {0u, 24u, 25u, 65u}) EXPECT_EQ(s.run(g.addr, {i}), base + g.stride * i) << i;
    // bits above the low byte: dropped by an 8-bit index, kept (and wrapping) by a word
    for (const u32 i : {0x105u, 0xFFFFFF18u}) {
      // With stride 172, index 0x105 means record 5 (+860) for an 8-bit index but record 261
      // (+44892) for a word. 0xFFFFFF18 is record 24 as a byte; as a word the 32-bit product wraps
      // and lands 39904 bytes below the base.
      const u32 expected = g.byte_index ? base + g.stride * (i & 0xFF) : base + g.stride * i;
      EXPECT_EQ(s.run(g.addr, {i}), expected) << fmt::format("{:#x}", i);
    }
    EXPECT_TRUE(s.data_stores().empty());
  }
}

TEST(GmSaveAccessors, ElementGettersAddToTheResultOfTheRecordAccessor) {
  // The address table above shows this accessor answering block + 0x1898, the base both rows build
  // on.
  constexpr u32 kEDBC = 0x8015EDBC;
  const struct {
    const char* name;
    u32 addr;
    u32 offset;
  } rows[] = {{"gmMainLib_8015D450", 0x8015D450, 0x4C}, {"gmMainLib_8015D084", 0x8015D084, 0xB0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // with the record accessor's own port: the block's words
      SaveFixture s;
      s.plant(row.addr, {kEDBC});
      // Elements are words, so index 24 adds 96. Index 0x301 keeps its low byte 1 and adds 4.
      EXPECT_EQ(s.run(row.addr, {24}), kBlock + 0x1898 + row.offset + 96);
      EXPECT_EQ(s.run(row.addr, {0x301}), kBlock + 0x1898 + row.offset + 4);
    }
    // with a stand-in: its result, whatever the pointer says
    SaveFixture s;
    s.plant(row.addr, {kEDBC});
    // The answer lies outside the block, so a function that worked out the record address by
    // itself instead of calling the accessor would fail here.
    s.answer(kEDBC, 0x80812340);
    EXPECT_EQ(s.run(row.addr, {7}), 0x80812340 + row.offset + 28);
    ASSERT_EQ(s.f.calls().size(), 1u);
    // The link register pins the call to the first planted site, and the stack pointer pins the
    // caller's 24-byte frame.
    EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(row.addr, 0));
    EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 24);
  }
}

TEST(GmSaveAccessors, SingleByteAndWordFields) {
  const struct {
    const char* name;
    u32 addr;
    u32 offset;
    bool word;
  } getters[] = {
      {"gmMainLib_8015DB00", 0x8015DB00, 0x0001, false}, {"gmMainLib_8015ECB0", 0x8015ECB0, 0x1851, false},
      {"gmMainLib_8015ED30", 0x8015ED30, 0x185C, false}, {"gmMainLib_8015ED74", 0x8015ED74, 0x1CC4, false},
      {"gmMainLib_8015F4E8", 0x8015F4E8, 0x1CC5, false}, {"gmMainLib_8015ED5C", 0x8015ED5C, 0x1864, true},
  };
  for (const auto& g : getters) {
    SCOPED_TRACE(g.name);
    SaveFixture s;
    // The two writes overlap and their order matters. This one leaves 5A in the byte before the
    // field, and the next overwrites the other three bytes. Reversed, it would wipe out E7 C3 A5.
    // A byte getter that is off by one then reads 5A or C3 instead of E7.
    s.f.set_u32(kBlock + g.offset - 1, 0x5A5A5A5A);
    s.f.set_u32(kBlock + g.offset, 0xE7C3A581);
    EXPECT_EQ(s.run(g.addr, {0xFFFFFFFF}), g.word ? 0xE7C3A581u : 0xE7u);
    EXPECT_TRUE(s.data_stores().empty());
  }
  const struct {
    const char* name;
    u32 addr;
    u32 offset;
    bool word;
  } setters[] = {
      {"gmMainLib_8015DB0C", 0x8015DB0C, 0x0001, false},
      {"gmMainLib_8015ED80", 0x8015ED80, 0x1CC4, false},
      {"gmMainLib_8015F4F4", 0x8015F4F4, 0x1CC5, false},
      {"gmMainLib_8015ED68", 0x8015ED68, 0x1864, true},
  };
  for (const auto& g : setters) {
    SCOPED_TRACE(g.name);
    SaveFixture s;
    s.run(g.addr, {0x123456A7});
    // A byte setter keeps the low byte of r4's neighbour r3, so 123456A7 stores A7. The list must
    // match exactly, which also rules out a wider store that would reach the next field.
    EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + g.offset, g.word ? "123456A7" : "A7")});
  }
}

TEST(GmSaveAccessors, IndexedFieldsAndTheEventFlag) {
  SaveFixture s;
  // challenger counter i: an 8-bit index
  s.f.set_u8(kBlock + 0x39 + 10, 0xC4);
  // 0x70A keeps its low byte 0x0A, which is counter 10.
  EXPECT_EQ(s.run(0x8015DB6C, {0x70A}), 0xC4u);
  // rumble per port: a word index, the low byte of the value
  s.f.set_u8(kBlock + 0x1CC0 + 3, 0x9E);
  EXPECT_EQ(s.run(0x8015ED3C, {3}), 0x9Eu);
  // As a word index this reads 0x100 bytes past port 3 and finds 0. An index cut to 8 bits would
  // return 0x9E again.
  EXPECT_EQ(s.run(0x8015ED3C, {0x103}), 0u);
  s.run(0x8015ED4C, {2, 0x3FE});
  EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + 0x1CC2, "FE")});
  // per-event words: a word index, no bound at 51 (the word over the event flag)
  s.f.set_u32(kBlock + 0x1A70 + 4 * 50, 0x87654321);
  EXPECT_EQ(s.run(0x8015CF5C, {50}), 0x87654321u);
  s.run(0x8015CF70, {51, 0xCAFEF00D});
  // 0x1A70 + 4 * 51 is 0x1B3C, the event flag's own address. The list holds this run's store
  // alone, not the one from the rumble setter above.
  EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + 0x1B3C, "CAFEF00D")});
  // Index 51 has just written CAFEF00D over the flag, so without this the query below would answer
  // 1.
  s.f.set_u32(kBlock + 0x1B3C, 0);
  // the event flag: set to 1; the query answers 1 for any nonzero byte
  EXPECT_EQ(s.run(0x8015CF94, {7}), 0u);
  s.run(0x8015CF84);
  EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + 0x1B3C, "01")});
  s.f.set_u8(kBlock + 0x1B3C, 0x80);
  // 0x80 must come back as 1, so the query turns the byte into 0 or 1 instead of returning it as
  // read.
  EXPECT_EQ(s.run(0x8015CF94), 1u);
}

TEST(GmSaveAccessors, HowToPlayCounterWrapsAndChallengerCounterSaturates) {
  // 255 goes to 0 here, unlike the challenger counter below, which leaves its limit to the add it
  // calls.
  for (const auto& [before, after] :
       {std::pair{u8(0), u8(1)}, std::pair{u8(254), u8(255)}, std::pair{u8(255), u8(0)}}) {
    SaveFixture s;
    s.f.set_u8(kBlock + 1, before);
    s.run(0x8015DB18);
    EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + 1, fmt::format("{:02X}", after))})
        << int(before);
  }
  // the counter goes to the saturating add and its result's low byte comes back
  constexpr u32 kAdd = 0x8000AF74;
  // The stub's sum need not be the counter plus one. Starting from 3, a returned 0x104 must leave
  // 04, which proves the stored byte comes from the call's result, cut to 8 bits.
  for (const auto& [before, sum] : {std::pair{u8(254), 0x1FFu}, std::pair{u8(255), 0xFFu}, std::pair{u8(3), 0x104u}}) {
    SaveFixture s;
    s.plant(0x8015DB2C, {kAdd});
    s.f.stub(kAdd, [sum](rt::Cpu& c) { c.regs.gpr[3] = sum; });
    s.f.set_u8(kBlock + 0x39 + 4, before);
    // Index 0x204 selects counter 4 through its low byte.
    s.run(0x8015DB2C, {0x204});
    const auto calls = s.f.calls_to(kAdd);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), before);
    EXPECT_EQ(calls[0].arg(4), 1u);
    EXPECT_EQ(calls[0].lr, SaveFixture::site(0x8015DB2C, 0));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(s.u8_at(kBlock + 0x39 + 4), u8(sum));
  }
}

// Test answers in r3 and stores nothing; Set and Clear are judged by their store.
enum class Flag { Test, Set, Clear };

TEST(GmSaveAccessors, OptionFlagsAnswerTheMaskedByte) {
  const struct {
    const char* name;
    u32 addr;
    u8 mask;
    Flag op;
  } rows[] = {
      {"gmMainLib_8015EE0C", 0x8015EE0C, 0x01, Flag::Test},  {"gmMainLib_8015EE1C", 0x8015EE1C, 0x01, Flag::Set},
      {"gmMainLib_8015EE30", 0x8015EE30, 0x01, Flag::Clear}, {"gmMainLib_8015EE44", 0x8015EE44, 0x02, Flag::Test},
      {"gmMainLib_8015EE54", 0x8015EE54, 0x02, Flag::Set},   {"gmMainLib_8015EDD4", 0x8015EDD4, 0x04, Flag::Test},
      {"gmMainLib_8015EDE4", 0x8015EDE4, 0x04, Flag::Set},   {"gmMainLib_8015EDF8", 0x8015EDF8, 0x04, Flag::Clear},
      {"gmMainLib_8015EE90", 0x8015EE90, 0x08, Flag::Test},  {"gmMainLib_8015EEA0", 0x8015EEA0, 0x08, Flag::Set},
      {"gmMainLib_8015EEB4", 0x8015EEB4, 0x08, Flag::Clear},
  };
  constexpr u32 kByte = kBlock + 0x186C;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Besides all clear and all set, the two mixed patterns are complements, so each mask meets
    // its bit in both states among other bits that must survive.
    for (const u8 before : {u8(0x00), u8(0xFF), u8(0xA5), u8(0x5A)}) {
      SaveFixture s;
      s.f.set_u8(kByte, before);
      const u32 r = s.run(row.addr, {0xFFFFFFFF});
      switch (row.op) {
        case Flag::Test:
          // The answer is the masked byte itself: mask 0x08 on 0xFF gives 8, so callers can test
          // for nonzero but not compare with 1.
          EXPECT_EQ(r, u32(before & row.mask)) << int(before);
          EXPECT_TRUE(s.data_stores().empty());
          break;
        case Flag::Set:
          // A store is expected even when the bit was already set, as with 0xFF, since the
          // function does not skip the write.
          EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kByte, fmt::format("{:02X}", before | row.mask))});
          break;
        case Flag::Clear:
          EXPECT_EQ(s.data_stores(),
                    std::vector<std::string>{store(kByte, fmt::format("{:02X}", before & ~row.mask & 0xFF))});
          break;
      }
    }
  }
}

TEST(GmSaveAccessors, ClearingTheStageOptionRestoresTheStageSwitches) {
  SaveFixture s;
  s.f.set_u32(0x803D4A78, 0x00ABCDEF);
  s.f.set_u32(kBlock + 0x1CC8, 0x11111111);
  s.f.set_u8(kBlock + 0x186C, 0xFF);
  s.run(0x8015EE68);
  // Bit 0x02 goes first, turning FF into FD, and then the default word is copied. Source and
  // target both lie 0x18 into their tables: 0x803D4A60 holds the default preferences, and block +
  // 0x1CB0 is where a region reset copies them.
  EXPECT_EQ(s.data_stores(),
            (std::vector<std::string>{store(kBlock + 0x186C, "FD"), store(kBlock + 0x1CC8, "00ABCDEF")}));
}

// Raise differs from Set in that it ignores its value argument and can turn the bit on but not
// off.
enum class Field { Get, Set, Raise };

TEST(GmSaveAccessors, FighterFlagFieldsKeepTheirNeighbours) {
  const struct {
    const char* name;
    u32 addr;
    u32 bit;  // first bit, counted from 0x8000
    u32 width;
    Field op;
  } rows[] = {
      {"gmMainLib_8015D48C", 0x8015D48C, 0, 1, Field::Get},  {"gmMainLib_8015D4E8", 0x8015D4E8, 0, 1, Field::Set},
      {"gmMainLib_8015D6BC", 0x8015D6BC, 1, 1, Field::Get},  {"gmMainLib_8015D6D8", 0x8015D6D8, 1, 1, Field::Set},
      {"gmMainLib_8015D710", 0x8015D710, 2, 1, Field::Get},  {"gmMainLib_8015D72C", 0x8015D72C, 2, 1, Field::Set},
      {"gmMainLib_8015D764", 0x8015D764, 3, 1, Field::Get},  {"gmMainLib_8015D780", 0x8015D780, 3, 1, Field::Raise},
      {"gmMainLib_8015D0D8", 0x8015D0D8, 4, 1, Field::Get},  {"gmMainLib_8015D200", 0x8015D200, 5, 1, Field::Get},
      {"gmMainLib_8015D328", 0x8015D328, 6, 1, Field::Get},  {"gmMainLib_8015D1AC", 0x8015D1AC, 7, 3, Field::Get},
      {"gmMainLib_8015D1C8", 0x8015D1C8, 7, 3, Field::Set},  {"gmMainLib_8015D2D4", 0x8015D2D4, 10, 3, Field::Get},
      {"gmMainLib_8015D2F0", 0x8015D2F0, 10, 3, Field::Set}, {"gmMainLib_8015D3FC", 0x8015D3FC, 13, 3, Field::Get},
      {"gmMainLib_8015D418", 0x8015D418, 13, 3, Field::Set},
  };
  constexpr u32 kI = 9;
  const u32 flags = fighter(kI) + 0x7C;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Bits count down from 0x8000, so the field's last bit gives the shift. Bit 7 with width 3
    // gives shift 16 - 7 - 3 = 6 and mask 0x01C0.
    const u32 shift = 16 - row.bit - row.width;
    const u16 mask = u16(((1u << row.width) - 1) << shift);
    for (const u16 before : {u16(0x0000), u16(0xFFFF), u16(0x5A5A), u16(0xA5A5), u16(0x3C96)}) {
      SaveFixture s;
      s.f.set_u16(flags, before);
      // The records on both sides get known flag words, so a write to the wrong fighter shows up.
      s.f.set_u16(fighter(kI - 1) + 0x7C, 0x1234);
      s.f.set_u16(fighter(kI + 1) + 0x7C, 0x4321);
      // only the low byte of r3 selects the fighter
      const u32 r = s.run(row.addr, {0xAB00 | kI, 0xFFFFFFF9});  // v: low bits 1 / 001
      switch (row.op) {
        case Field::Get:
          EXPECT_EQ(r, u32((before & mask) >> shift)) << fmt::format("{:#06x}", before);
          EXPECT_TRUE(s.data_stores().empty());
          break;
        case Field::Set: {
          // v = ...F9: a 1-bit field gets 1, a 3-bit field gets 1 (only the low bits of 9 count)
          EXPECT_EQ(s.u16_at(flags), u16((before & ~mask) | (1u << shift))) << fmt::format("{:#06x}", before);
          // The field now holds 1 from the first run. 0x10 has its low three bits clear, so a
          // setter that did not mask its value to the field's width would spill into a neighbour
          // here.
          s.run(row.addr, {kI, 0x10});  // low bits 0
          EXPECT_EQ(s.u16_at(flags), u16(before & ~mask)) << fmt::format("{:#06x}", before);
          break;
        }
        case Field::Raise: EXPECT_EQ(s.u16_at(flags), u16(before | mask)) << fmt::format("{:#06x}", before); break;
      }
      // The check runs on addresses rather than an exact list, so either a byte or a halfword
      // store passes as long as it stays inside the flag halfword.
      for (const mem::WriteLogEntry& e : s.log)
        if (e.addr < 0x81000000) {
          EXPECT_TRUE(e.addr >= flags && e.addr + e.data.size() <= flags + 2);
        }
      EXPECT_EQ(s.u16_at(fighter(kI - 1) + 0x7C), 0x1234);
      EXPECT_EQ(s.u16_at(fighter(kI + 1) + 0x7C), 0x4321);
    }
  }
}

// The mask of a completion word for r3: the processor's shift by the low
// six bits of the low byte.
u32 completion_mask(u32 r3) {
  const u32 i = r3 & 0xFF;
  // A C++ shift by 32 or more is undefined, so shifts 32 to 63 are answered as 0 by hand. Index 40
  // gives 0, index 64 wraps to bit 0 and gives 1, and 0x141 keeps its low byte 0x41 and gives 2.
  return (i & 32) ? 0 : 1u << (i & 31);
}

TEST(GmSaveAccessors, CompletionTestsMaskTheWordOfTheRecordAccessor) {
  constexpr u32 kED98 = 0x8015ED98;
  const struct {
    const char* name;
    u32 addr;
    u32 offset;  // from the accessor's result
  } rows[] = {{"gmMainLib_8015CFCC", 0x8015CFCC, 0x0C},
              {"gmMainLib_8015D0F4", 0x8015D0F4, 0x10},
              {"gmMainLib_8015D21C", 0x8015D21C, 0x14},
              {"gmMainLib_8015D344", 0x8015D344, 0x18},
              {"gmMainLib_8015D4A8", 0x8015D4A8, 0x1C}};
  constexpr u32 kResult = 0x80812000;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SaveFixture s;
    s.plant(row.addr, {kED98});
    s.answer(kED98, kResult);
    s.f.set_u32(kResult + row.offset, 0xFFFFFFFF);
    // The same word in the block is zero while the accessor's is all ones, so a test that went
    // through the pointer would answer 0 for each index.
    s.f.set_u32(kBlock + 0x1870 + row.offset, 0);
    for (const u32 i : {0u, 5u, 31u, 32u, 33u, 63u, 64u, 0x141u, 0x1FFu, 0xFFFFFF1Fu}) {
      // Without this the calls of earlier indices would add up and the count of one would fail.
      s.f.clear_calls();
      EXPECT_EQ(s.run(row.addr, {i}), completion_mask(i)) << fmt::format("{:#x}", i);
      ASSERT_EQ(s.f.calls().size(), 1u);
      EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(row.addr, 0));
      EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 24);
    }
    // the masked word, not 0/1
    s.f.set_u32(kResult + row.offset, 0x00400000);
    EXPECT_EQ(s.run(row.addr, {22}), 0x00400000u);
    EXPECT_EQ(s.run(row.addr, {21}), 0u);
  }
}

TEST(GmSaveAccessors, CompletionSetsRaiseTheFighterFlagThenTheBit) {
  constexpr u32 kED98 = 0x8015ED98;
  const struct {
    const char* name;
    u32 addr;
    u32 offset;
    // Each completion set also marks one flag in the fighter's own record. The 0x7C rows are the
    // single-bit fields 4, 5 and 6 of the flag halfword tested above.
    u32 flag_byte;  // offset in the fighter record
    u8 flag_mask;
  } rows[] = {{"gmMainLib_8015D00C", 0x8015D00C, 0x0C, 0x7A, 0x80},
              {"gmMainLib_8015D134", 0x8015D134, 0x10, 0x7C, 0x08},
              {"gmMainLib_8015D25C", 0x8015D25C, 0x14, 0x7C, 0x04},
              {"gmMainLib_8015D384", 0x8015D384, 0x18, 0x7C, 0x02}};
  constexpr u32 kResult = 0x80812000;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Index 40 is the odd case: its shift gives mask 0, so the completion word is stored back
    // unchanged while fighter 40's flag is still raised. Index 64 sets bit 0 but flags fighter 64.
    for (const u32 i : {3u, 24u, 31u, 40u, 64u}) {
      SaveFixture s;
      s.plant(row.addr, {kED98});
      s.answer(kED98, kResult);
      s.f.set_u32(kResult + row.offset, 0x00010000);
      const u32 flag = fighter(i & 0xFF) + row.flag_byte;
      // The byte starts with all bits on except the one to raise, so a final FF proves that the
      // flag came on and that nothing else was lost.
      s.f.set_u8(flag, u8(~row.flag_mask));
      s.f.set_u8(flag + 1, 0x5A);
      s.run(row.addr, {0xAB00 | i});
      const std::vector<std::string> stores = s.data_stores();
      ASSERT_FALSE(stores.empty());
      // the flag first (its byte), the completion word last
      EXPECT_EQ(stores.back(), store(kResult + row.offset, fmt::format("{:08X}", 0x00010000 | completion_mask(i))))
          << i;
      EXPECT_EQ(s.u8_at(flag), 0xFF) << i;
      EXPECT_EQ(s.u8_at(flag + 1), 0x5A) << i;
      // before it, only the bytes that hold the flag
      u32 flag_stores = 0;
      for (const mem::WriteLogEntry& e : s.log) {
        if (e.addr >= 0x81000000 || e.addr == kResult + row.offset) continue;
        ++flag_stores;
        EXPECT_TRUE(e.addr >= (flag & ~1u) && e.addr + e.data.size() <= (flag & ~1u) + 2) << i;
      }
      // Flag stores plus one must account for the whole list, which leaves exactly one store to
      // the completion word.
      EXPECT_EQ(flag_stores + 1, stores.size());
      ASSERT_EQ(s.f.calls().size(), 1u);
      EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(row.addr, 0));
      // The frame is 40 bytes here, against 24 in the completion tests.
      EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 40);
      EXPECT_EQ(s.u32_at(kBlock + 0x1870 + row.offset), 0u);  // the accessor's word, not the pointer's
    }
  }
}

enum class Bits { Set, Clear, Test };

TEST(GmSaveAccessors, BitArraysHaveNoBound) {
  const struct {
    const char* name;
    u32 addr;
    Bits op;
    u32 array;
  } rows[] = {
      {"gmMainLib_8015D9F4", 0x8015D9F4, Bits::Set, 0x0044},   {"gmMainLib_8015DA1C", 0x8015DA1C, Bits::Test, 0x0044},
      {"gmMainLib_8015D888", 0x8015D888, Bits::Set, 0x1B40},   {"gmMainLib_8015D8B0", 0x8015D8B0, Bits::Clear, 0x1B40},
      {"gmMainLib_8015D8D8", 0x8015D8D8, Bits::Test, 0x1B40},  {"gmMainLib_8015D8FC", 0x8015D8FC, Bits::Set, 0x1B4C},
      {"gmMainLib_8015D924", 0x8015D924, Bits::Clear, 0x1B4C}, {"gmMainLib_8015D94C", 0x8015D94C, Bits::Test, 0x1B4C},
      {"gmMainLib_8015DA40", 0x8015DA40, Bits::Set, 0x1B58},   {"gmMainLib_8015DA68", 0x8015DA68, Bits::Clear, 0x1B58},
      {"gmMainLib_8015DA90", 0x8015DA90, Bits::Test, 0x1B58},  {"gmMainLib_8015DAB4", 0x8015DAB4, Bits::Set, 0x1C88},
      {"gmMainLib_8015DADC", 0x8015DADC, Bits::Test, 0x1C88},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // bit 0, bit 33 (word 1), bit 31, the bit past a three-word set (the next
    // array's first word) and past a ten-word set
    for (const u32 i : {0u, 33u, 31u, 95u, 96u, 319u, 320u, 1000u}) {
      SaveFixture s;
      // Index 33 gives word 1 and mask 2; index 1000 gives word 31 and bit 8.
      const u32 word = kBlock + row.array + 4 * (i >> 5);
      const u32 mask = 1u << (i & 31);
      // Both neighbouring words get known values, checked after the two runs, to catch a write to
      // the wrong word.
      s.f.set_u32(word - 4, 0x13579BDF);
      s.f.set_u32(word + 4, 0x2468ACE0);
      // The seeds are complements, so whichever bit the mask picks is set in one pass and clear in
      // the other.
      for (const u32 before : {0x5A5A5A5Au, 0xA5A5A5A5u}) {
        s.f.set_u32(word, before);
        const u32 r = s.run(row.addr, {i});
        switch (row.op) {
          case Bits::Test:
            EXPECT_EQ(r, before & mask) << i;
            EXPECT_TRUE(s.data_stores().empty());
            break;
          case Bits::Set:
            EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(word, fmt::format("{:08X}", before | mask))})
                << i;
            break;
          case Bits::Clear:
            EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(word, fmt::format("{:08X}", before & ~mask))})
                << i;
            break;
        }
      }
      EXPECT_EQ(s.u32_at(word - 4), 0x13579BDFu);
      EXPECT_EQ(s.u32_at(word + 4), 0x2468ACE0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_save_accessors_test
