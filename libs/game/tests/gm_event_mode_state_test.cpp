// The event mode's init, load and unload, its entry set-up from the event
// table and its small accessors, read against the order of their stores, the
// arguments they hand on and the bytes at and above 0x80.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gm_event_fixture.h"

namespace korv::game::gm_event_mode_state_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;
using gm_event_fixture::kSaveBlock;
using gm_event_fixture::kTable;

// The stores of a write log that land in the event mode's record, as
// "+OFF: BYTES".
std::vector<std::string> record_stores(const mem::WriteLog& log) {
  // Each log entry becomes one string, so the number of hex digits shows the width of the store:
  // "+00: 00" is one byte, "+0C: 00000000" one word. Entries keep the order of the log, which lets
  // a test compare both the order and the width of the stores.
  std::vector<std::string> out;
  for (const auto& e : log) {
    // The record is 0x54 bytes long and the range is half open. Only the start address of a store
    // is tested.
    if (e.addr < kData || e.addr >= kData + 0x54) continue;
    std::string bytes;
    for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
    out.push_back(fmt::format("+{:02X}: {}", e.addr - kData, bytes));
  }
  return out;
}

struct GmEventModeState : ::testing::Test, EventFixture {};

// Every store of the init is compared in sequence, so a store that is merged, widened, repeated or
// moved fails the test even when the final bytes would be the same.
TEST_F(GmEventModeState, InitStoresTheDefaultsInItsOrder) {
  // The 0xA5 fill makes a byte that the init leaves out stand apart from one that it sets to zero.
  f.set_bytes(kData, std::vector<u8>(0x54, 0xA5));
  // With all bits set at the start, each single clear gives a new value: 0xFF becomes 0x7F, then
  // 0x3F, and so on down to 0x01.
  f.set_u8(kData + 0x0B, 0xFF);
  const auto log = f.call(at::gm_Mode_Event_OnInit);
  const std::vector<std::string> expected = {
      "+00: 00", "+01: 00", "+02: 21", "+03: 00", "+04: 78", "+05: 00", "+06: 00", "+07: 00", "+08: FF",
      "+09: FF", "+0A: FF",
      // the seven flags one at a time, from the top bit; the lowest kept
      "+0B: 7F", "+0B: 3F", "+0B: 1F", "+0B: 0F", "+0B: 07", "+0B: 03", "+0B: 01",  //
      "+0C: 00000000", "+10: 00000000", "+14: 00000000", "+18: 00000000", "+1C: 3F800000", "+20: 00000000",
      "+24: 00000000", "+28: 00000000", "+2C: 00000000", "+30: 00000000", "+34: 00000000", "+38: 21",
      "+3C: 00000000", "+40: 00000000", "+44: FF", "+45: 00", "+48: 00000000",
      // kinds and costumes interleaved
      "+4C: 21", "+50: 00", "+4D: 21", "+51: 00", "+4E: 21", "+52: 00", "+4F: 21", "+53: 00"};
  EXPECT_EQ(record_stores(log), expected);
  EXPECT_TRUE(f.calls().empty());
  // Offset +46 lies in the gap between the byte at +45 and the word at +48, so it must still hold
  // the fill.
  EXPECT_EQ(data8(0x46), 0xA5);  // never written
}

// The lowest bit is preserved, not set. Starting from 0xFE, the seven clears end at 0x00, where
// the test above ends at 0x01.
TEST_F(GmEventModeState, InitWithTheLowestFlagClear) {
  f.set_u8(kData + 0x0B, 0xFE);
  f.call(at::gm_Mode_Event_OnInit);
  EXPECT_EQ(data8(0x0B), 0x00);
}

// Both events are built here and each test picks one with set_event_id before it runs the load.
// The record starts from the same fill as in the init test, so that kept fields can be told from
// reset ones.
struct GmEventModeLoad : GmEventModeState {
  GmEventModeLoad() {
    f.set_bytes(kData, std::vector<u8>(0x54, 0xA5));
    f.set_u8(kData + 0x0B, 0xFF);
    // Event 7's slot 0 is fixed, event 8's is chosen on the select screen.
    make_event(7, 0, 1, {{0x05, 2}});
    // Kind 0x21 in slot 0 is what makes the set-up store 1 at +44. A real kind such as event 7's
    // 0x05 gives 0 there.
    make_event(8, 0, 1, {{0x21, 1}});
    // The top bit of the halfword is set on purpose. It must reach the word at +48 as 00009ABC, so
    // a sign extension to FFFF9ABC would show.
    f.set_u16(rules(7) + 0x06, 0x9ABC);
    f.set_u16(rules(8) + 0x06, 0x0123);
    // The answer has its upper bits set while the load keeps only the low byte, which is why 83 is
    // expected at +06.
    r3[at::gm_801677F0] = 0xFFFFFF83;
  }
};

// The load clears the same run fields as the init but leaves the earlier choices alone, then runs
// the entry set-up, whose stores come last in the list.
TEST_F(GmEventModeLoad, ResetsTheRunFieldsAndKeepsTheChoices) {
  set_event_id(7);
  const auto log = f.call(at::gm_Mode_Event_OnLoad);
  const auto load = calls(at::lbArchive_LoadSymbols);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), at::event_file_name);
  EXPECT_EQ(load[0].arg(4), at::gm_804D6900);
  EXPECT_EQ(load[0].arg(5), at::event_table_symbol);
  // One destination and symbol pair is passed, and the zero in the next argument follows it. The
  // call must also be marked as carrying no floating-point arguments.
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
  // The stack pointer seen by the callee shows the size of the caller's frame, here 40 bytes. The
  // last check of this test then requires r1 to be back at the top.
  EXPECT_EQ(load[0].sp, testing::kStackTop - 40);
  const std::vector<std::string> expected = {
      "+00: 00", "+01: 00", "+06: 83", "+07: 00",  //
      "+0B: 7F", "+0B: 3F", "+0B: 1F", "+0B: 0F", "+0B: 07", "+0B: 03", "+0B: 01",  //
      "+0C: 00000000", "+10: 00000000", "+14: 00000000", "+18: 00000000", "+1C: 3F800000", "+20: 00000000",
      "+24: 00000000", "+28: 00000000", "+2C: 00000000", "+30: 00000000", "+34: 00000000", "+38: 21",
      "+3C: 00000000", "+40: 00000000",
      // the entry set-up of event 7
      "+44: 00", "+48: 00009ABC", "+4C: 05", "+50: 02", "+4D: 21", "+51: 00", "+4E: 21", "+52: 00", "+4F: 21",
      "+53: 00", "+45: 00"};
  EXPECT_EQ(record_stores(log), expected);
  // These offsets must still hold the fill. The event number at +05 is left out of the list
  // because set_event_id has replaced the fill there with 7.
  for (const u32 kept : {0x02u, 0x03u, 0x04u, 0x08u, 0x09u, 0x0Au}) EXPECT_EQ(data8(kept), 0xA5) << kept;
  EXPECT_EQ(data8(0x05), 7);
  // Event 7 has a fixed kind in slot 0, so nothing has to be chosen and the load moves on to state
  // 1 itself.
  const auto start = calls(at::gm_SetGameModeStateId);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), 1u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

// This is the other branch of the final test: with 0x21 in slot 0, no state is set and +44 records
// mode 1.
TEST_F(GmEventModeLoad, StartsOnTheSelectScreenWhenSlotZeroIsChosen) {
  set_event_id(8);
  f.call(at::gm_Mode_Event_OnLoad);
  EXPECT_TRUE(calls(at::gm_SetGameModeStateId).empty());
  EXPECT_EQ(data8(0x44), 1);
}

TEST_F(GmEventModeLoad, FinalTestUsesTheEventAndTableReadBeforeTheWrites) {
  // The player-port query moves the event and the table under the load: the
  // entry set-up reads them afresh, the final test keeps the first ones.
  set_event_id(7);
  const u32 other_table = 0x80528000;
  // Table entries are four bytes each, so event 8 sits at offset 0x20. It is the one entry filled
  // in here, because the set-up reads this table with event number 8.
  f.set_u32(other_table + 4 * 8, event(8));
  // The stub changes guest memory in the middle of the load. A port that reads the event or the
  // table once for both uses, or twice in the wrong places, gives a different pair of results
  // below.
  f.stub(at::gm_801677F0, [&](rt::Cpu& c) {
    rt::write8(c, kData + 0x05, 8);
    rt::write32(c, at::gm_804D6900, other_table);
    c.regs.gpr[3] = 0;
  });
  f.call(at::gm_Mode_Event_OnLoad);
  EXPECT_EQ(data8(0x44), 1);  // the set-up saw event 8
  EXPECT_EQ(calls(at::gm_SetGameModeStateId).size(), 1u);  // the test event 7
}

// No store, no call and an unchanged r3 together show that the routine returns at once.
TEST_F(GmEventModeState, UnloadDoesNothing) {
  f.set_bytes(kData, std::vector<u8>(0x54, 0x5A));
  auto& r = f.cpu().regs.gpr;
  r[3] = 0x12345678;
  const auto log = f.call(at::gm_Mode_Event_OnUnload);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(r[3], 0x12345678u);
}

// The load arguments are the same as in the mode's own load, but the frame is just 8 bytes.
TEST_F(GmEventModeState, LoadOfTheEventDataForTheMainMenu) {
  f.call(at::gm_801BA8FC);
  const auto load = calls(at::lbArchive_LoadSymbols);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), at::event_file_name);
  EXPECT_EQ(load[0].arg(4), at::gm_804D6900);
  EXPECT_EQ(load[0].arg(5), at::event_table_symbol);
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
  EXPECT_EQ(load[0].sp, testing::kStackTop - 8);
}

// The entry set-up: the general layout, then what the special events add.
struct GmEventEntrySetUp : GmEventModeState {
  // The fill covers +44 to +53, the part of the record that the set-up writes, so a slot left
  // unwritten shows as 0xA5.
  GmEventEntrySetUp() { f.set_bytes(kData + 0x44, std::vector<u8>(0x10, 0xA5)); }
  // Returns the four kinds from +4C followed by the four costumes from +50. Expected lists
  // therefore read slot 0 to 3 twice, first for the kinds and then for the costumes.
  std::vector<u8> slots() {
    std::vector<u8> out;
    for (u32 i = 0; i < 8; ++i) out.push_back(data8(0x4C + i));
    return out;
  }
};

// Slot 0 holds 0x21, hence the 1 at +44, and yet its costume 0x80 is copied. Bytes such as 0x85
// and 0xF0 must arrive unchanged.
TEST_F(GmEventEntrySetUp, GeneralLayoutInItsOrder) {
  make_event(12, 0, 4, {{0x21, 0x80}, {0x85, 0xF0}, {0, 0}, {0x03, 0x01}});
  // The player pointers start at +14 of the event, so slot 2's is at +1C. A null pointer there
  // must give the empty kind 0x21 with costume 0, not a read through address zero.
  f.set_u32(event(12) + 0x14 + 8, 0);  // slot 2 unused
  f.set_u16(rules(12) + 0x06, 0xBEEF);
  set_event_id(12);
  const auto log = f.call(at::gm_801BBB64);
  const std::vector<std::string> expected = {"+44: 01", "+48: 0000BEEF", "+4C: 21", "+50: 80", "+4D: 85",
                                             "+51: F0", "+4E: 21", "+52: 00", "+4F: 03", "+53: 01",
                                             "+45: 00"};
  EXPECT_EQ(record_stores(log), expected);
  EXPECT_TRUE(f.calls().empty());
}

// When the word at +0C of the event points to a record, slot 1 is taken from it in place of the
// player list: kind 0x09 and costume 2 give way to the record's values.
TEST_F(GmEventEntrySetUp, SlotOneRecord) {
  // The value 2 in has_costume or flag gives the same result as 0. A port that merely tests for
  // non-zero would fail the last case.
  struct Case {
    u8 has_costume, costume, flag;
    u8 expected_costume, expected_flag;
  } cases[] = {
      {1, 0x07, 1, 0x07, 1},
      {1, 0x90, 0, 0x90, 0},
      {0, 0x07, 1, 0xFF, 1},  // no costume named: 0xFF, not 0
      {2, 0x07, 2, 0xFF, 0},
  };
  make_event(13, 1, 2, {{0x04, 1}, {0x09, 2}});
  f.set_u32(event(13) + 0x0C, extra(13));
  f.set_u8(extra(13) + 0x00, 0x9A);
  set_event_id(13);
  for (const Case& c : cases) {
    f.set_u8(extra(13) + 0x05, c.has_costume);
    f.set_u8(extra(13) + 0x06, c.costume);
    f.set_u8(extra(13) + 0x17, c.flag);
    f.call(at::gm_801BBB64);
    EXPECT_EQ(data8(0x4D), 0x9A);
    EXPECT_EQ(data8(0x51), c.expected_costume) << int(c.has_costume);
    EXPECT_EQ(data8(0x45), c.expected_flag) << int(c.flag);
    EXPECT_EQ(data8(0x44), 0);
  }
}

// For these event numbers, the word at +20 of the mode's record picks one of the pointers that
// begin at +10 of the series data, and slot 1 is filled through that pointer.
TEST_F(GmEventEntrySetUp, SeriesEventsTakeSlotOneFromTheirCurrentMatch) {
  for (const u8 id : {9, 19, 29, 39, 48}) {
    for (const u32 index : {0u, 2u}) {
      make_event(id, 2, 1, {{0x21, 0}});
      f.set_u32(event(id) + 0x10, extra(id));
      for (u32 k = 0; k < 3; ++k) {
        // The records are spaced 8 bytes apart. Index 2 reads the pointer at +18 and so must find
        // kind 0x82 and costume 0xC2, which no other index would give.
        f.set_u32(extra(id) + 0x10 + 4 * k, player(id, 1) + 8 * k);
        f.set_u8(player(id, 1) + 8 * k + 0, u8(0x80 + k));
        f.set_u8(player(id, 1) + 8 * k + 3, u8(0xC0 + k));
      }
      set_event_id(id);
      f.set_u32(kData + 0x20, index);
      f.call(at::gm_801BBB64);
      // The first match of the series gives mode 3, while index 2 gives mode 4. Slot 0's own 0x21
      // would have given 1.
      EXPECT_EQ(data8(0x44), index == 0 ? 3 : 4) << int(id);
      EXPECT_EQ(data8(0x4D), 0x80 + index) << int(id);
      EXPECT_EQ(data8(0x51), 0xC0 + index) << int(id);
    }
  }
}

// Costume k belongs to record k, so the lists show which records were used. Match 0 takes records
// 0, 2 and 3 for slots 1 to 3; match 1 takes records 1 and 4 and leaves slot 3 empty.
TEST_F(GmEventEntrySetUp, Event35ByMatch) {
  make_event(35, 2, 1, {{0x04, 1}});
  f.set_u32(event(35) + 0x10, extra(35));
  for (u32 k = 0; k < 5; ++k) {
    f.set_u32(extra(35) + 0x10 + 4 * k, player(35, 1) + 8 * k);
    f.set_u8(player(35, 1) + 8 * k + 0, u8(0x90 + k));
    f.set_u8(player(35, 1) + 8 * k + 3, u8(k));
  }
  set_event_id(35);
  struct Case {
    u32 index;
    u8 mode;
    std::vector<u8> slots;
  } cases[] = {
      {0, 2, {0x04, 0x90, 0x92, 0x93, 1, 0, 2, 3}},
      {1, 4, {0x04, 0x91, 0x94, 0x21, 1, 1, 4, 0}},
      {2, 0, {0x04, 0x21, 0x21, 0x21, 1, 0, 0, 0}},  // what the general steps wrote
  };
  for (const Case& c : cases) {
    f.set_u32(kData + 0x20, c.index);
    f.call(at::gm_801BBB64);
    EXPECT_EQ(data8(0x44), c.mode) << c.index;
    EXPECT_EQ(slots(), c.slots) << c.index;
  }
}

// The same set-up is run for match 0 alone to check the sequence: the mode is stored first, then
// each slot's kind directly followed by its costume.
TEST_F(GmEventEntrySetUp, Event35WritesItsSlotsInOrder) {
  make_event(35, 2, 1, {{0x04, 1}});
  f.set_u32(event(35) + 0x10, extra(35));
  for (u32 k = 0; k < 5; ++k) {
    f.set_u32(extra(35) + 0x10 + 4 * k, player(35, 1) + 8 * k);
    f.set_u8(player(35, 1) + 8 * k + 0, u8(0x90 + k));
    f.set_u8(player(35, 1) + 8 * k + 3, u8(k));
  }
  set_event_id(35);
  f.set_u32(kData + 0x20, 0);
  const auto log = f.call(at::gm_801BBB64);
  const auto stores = record_stores(log);
  // The seven stores are one for the mode and two for each of the three slots. What the general
  // steps wrote comes before them.
  const std::vector<std::string> tail(stores.end() - 7, stores.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"+44: 02", "+4D: 90", "+51: 00", "+4E: 92", "+52: 02", "+4F: 93",
                                            "+53: 03"}));
}

TEST_F(GmEventEntrySetUp, Event43TakesSlotTwoFromItsCandidatesRecord) {
  make_event(43, 0, 3, {{0x04, 1}, {0x05, 2}, {0x06, 3}});
  // Two pointers lead to the record: +04 of the event gives the candidates' data, and +04 of that
  // gives the record whose bytes 0 and 3 hold kind and costume.
  f.set_u32(event(43) + 0x04, extra(43));
  f.set_u32(extra(43) + 0x04, player(43, 3));
  f.set_u8(player(43, 3) + 0x00, 0xA1);
  f.set_u8(player(43, 3) + 0x03, 0xB2);
  set_event_id(43);
  const auto log = f.call(at::gm_801BBB64);
  EXPECT_EQ(slots(), (std::vector<u8>{0x04, 0x05, 0xA1, 0x21, 1, 2, 0xB2, 0}));
  const auto stores = record_stores(log);
  // slot 2 from players[2] first, then again from the record
  EXPECT_EQ(std::vector<std::string>(stores.end() - 2, stores.end()),
            (std::vector<std::string>{"+4E: A1", "+52: B2"}));
  // The first value for slot 2 must also appear in the log, since the general pass stores 06
  // before the record replaces it with A1.
  EXPECT_NE(std::find(stores.begin(), stores.end(), "+4E: 06"), stores.end());
}

TEST_F(GmEventEntrySetUp, EventsAbove48StopAfterTheSlotOneRecord) {
  // The number 0xC9 is 201 as an unsigned byte but negative as a signed one, so a signed
  // comparison with 48 would send it the wrong way.
  for (const u8 id : {49, 50, 0xC9}) {
    make_event(id, 1, 1, {{0x21, 0}});
    f.set_u32(event(id) + 0x0C, extra(id));
    f.set_u8(extra(id) + 0x00, 0x0E);
    f.set_u8(extra(id) + 0x05, 1);
    f.set_u8(extra(id) + 0x06, 3);
    f.set_u32(event(id) + 0x10, 0);  // a series read would fault
    set_event_id(id);
    f.set_u32(kData + 0x20, 0);
    const auto log = f.call(at::gm_801BBB64);
    // The store at +45 ends the slot 1 step, so finding it last proves that no series or special
    // step ran afterwards.
    EXPECT_EQ(record_stores(log).back(), "+45: 00") << int(id);
    EXPECT_EQ(data8(0x44), 1) << int(id);
    EXPECT_EQ(data8(0x4D), 0x0E) << int(id);
  }
}

// The accessors, each with the bytes that show a wrong width or extension.
struct GmEventAccessors : GmEventModeState {
  // The list holds 0x40 + i at index i, from 0x40 to 0x72, apart from the doubled 0x99. A value is
  // thus easily traced back to its index.
  GmEventAccessors() {
    std::vector<u8> list(51);
    for (u32 i = 0; i < 51; ++i) list[i] = u8(0x40 + i);
    list[7] = 0x99;
    list[30] = 0x99;  // present twice: the lower index wins
    f.set_bytes(at::gm_803DF918, list);
    make_event(7, 0, 1, {{0x91, 0}});
    f.set_u8(rules(7) + 0x01, 0x80);
    make_event(8, 0, 1, {{0x12, 0}});
    f.set_u8(rules(8) + 0x01, 0x7F);  // every bit but the top one
    f.set_u32(event(7) + 0x04, 0x80ABCDEF);
  }
};

// Arguments with extra upper bits show that only the low byte counts: 0x108 acts as event 8, and
// 0x140 finds 0x40 at index 0. The value 0x20 is not in the list, so the search returns 51, one
// past the last index.
TEST_F(GmEventAccessors, EventTableReaders) {
  struct Case {
    u32 fn, r3, expected;
    u8 event_id;
  } cases[] = {
      {at::gm_801BEB80, 0, 0xC8, 0xC8},
      {at::gm_801BEB8C, 7, 1, 0},
      {at::gm_801BEB8C, 0x108, 0, 0},
      {at::gm_801BEB8C, 0xFFFFFF07, 1, 0},
      {at::gm_801BEBA8, 0x107, 0x99, 0},
      {at::gm_801BEBA8, 50, 0x40 + 50, 0},
      {at::gm_801BEBC0, 0x99, 7, 0},
      {at::gm_801BEBC0, 0x140, 0, 0},
      {at::gm_801BEBC0, 0x48, 8, 0},
      {at::gm_801BEBC0, 0x20, 51, 0},
      {at::gm_801BEBF8, 0x199, 0x91, 0},  // index 7
      {at::gm_801BEC54, 0, 0x80ABCDEF, 7},
  };
  for (const Case& c : cases) {
    set_event_id(c.event_id);
    run(c.fn, {c.r3});
    // The whole register is compared, so a result such as 0xC8 must come back zero-extended.
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << std::hex << c.fn << " " << c.r3;
  }
}

TEST_F(GmEventAccessors, KindOfAnAbsentValueComesFromEntry51) {
  // Entry 51 lies just past the table's 51 entries.
  f.set_u32(kTable + 4 * 51, 0);
  run(at::gm_801BEBF8, {0x20});
  EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, 0x21u);
  make_event(51, 0, 1, {{0xB7, 0}});
  run(at::gm_801BEBF8, {0x20});
  EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, 0xB7u);
  // Entry 0 for the first byte of the list.
  make_event(0, 0, 1, {{0x0A, 0}});
  run(at::gm_801BEBF8, {0x40});
  EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, 0x0Au);
}

TEST_F(GmEventAccessors, CandidatesOfAnEventWithoutEntryIsZero) {
  f.set_u32(kTable + 4 * 20, 0);
  set_event_id(20);
  // A non-zero value is put in r3 beforehand so that the expected zero is not simply what the
  // register held.
  f.cpu().regs.gpr[3] = 0x5555;
  run(at::gm_801BEC54);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(GmEventAccessors, Writers) {
  f.set_bytes(kSaveBlock + 0x534, std::vector<u8>(3, 0x11));
  // Only the low byte may be stored. The neighbours at +04 and +06 hold 0x11 and would change if
  // the store were wider than a byte.
  run(at::gm_801BEB74, {0xFFFFFFB2});
  EXPECT_EQ(data8(0x05), 0xB2);
  EXPECT_EQ(data8(0x04), 0x11);
  EXPECT_EQ(data8(0x06), 0x11);
  run(at::gm_801BEB68, {0xFFFFFFFE});
  EXPECT_EQ(data32(0x18), 0xFFFFFFFEu);
}

// The four routines must behave alike: pass the slot through unchanged, read the type from +16 of
// the slot 1 record, and make no other call.
TEST_F(GmEventAccessors, CpuTypeFromTheSlotOneRecord) {
  set_event_id(7);
  f.set_u32(event(7) + 0x0C, extra(7));
  f.set_u8(extra(7) + 0x16, 0x9A);
  for (const u32 fn : {at::gm_801BEA10, at::gm_801BEA4C, at::gm_801BEAF0, at::gm_801BEB2C}) {
    f.clear_calls();
    run(fn, {5});
    const auto set = calls(at::Player_SetPlayerAndEntityCpuType);
    ASSERT_EQ(set.size(), 1u) << std::hex << fn;
    EXPECT_EQ(set[0].arg(3), 5u);
    EXPECT_EQ(set[0].arg(4), 0x9Au);  // zero-extended
    EXPECT_EQ(set[0].sp, testing::kStackTop - 8) << std::hex << fn;
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The second argument decides about the scale. Zero sets the model scale to 2.0 after the CPU
// type; any tested non-zero word skips it. The case 0x100 has a zero low byte, so it shows that
// the full word is tested.
TEST_F(GmEventAccessors, CpuTypeAndModelScale) {
  set_event_id(7);
  f.set_u32(event(7) + 0x0C, extra(7));
  f.set_u8(extra(7) + 0x16, 0x83);
  struct Case {
    u32 keep;
    bool scaled;
  } cases[] = {{0, true}, {1, false}, {0x100, false}, {0xFFFFFFFF, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    run(at::gm_801BEA88, {2, c.keep});
    ASSERT_EQ(calls(at::Player_SetPlayerAndEntityCpuType).size(), 1u);
    const auto set = calls(at::Player_SetPlayerAndEntityCpuType)[0];
    EXPECT_EQ(set.arg(3), 2u);
    EXPECT_EQ(set.arg(4), 0x83u);
    EXPECT_EQ(set.sp, testing::kStackTop - 40);
    const auto scale = calls(at::Player_SetModelScale);
    ASSERT_EQ(scale.size(), c.scaled ? 1u : 0u) << c.keep;
    if (c.scaled) {
      EXPECT_EQ(scale[0].arg(3), 2u);
      EXPECT_EQ(scale[0].farg(1), 2.0);
      EXPECT_EQ(order().back(), at::Player_SetModelScale);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_event_mode_state_test
