// The saved name list as the name menu and the keyboard rely on it: slot
// tests on the low byte, the text comparison's blank tails and unsigned
// bytes, the look-ups' end markers, deletion of the first and the last name
// with the KO tables of valid records only, and the sort's call sequence and
// result against a model of its exchange sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "mn_name_fixture.h"

namespace korv::game::mn_name_list_behaviour {
namespace {

using namespace mn_name_fixture;

struct NameListRules : ::testing::Test, NameMenu {
  static constexpr u32 kA = 0x80570000;
  static constexpr u32 kB = 0x80570100;
  void put(u32 addr, std::vector<u8> bytes) {
    bytes.push_back(kEnd);
    f.set_bytes(addr, bytes);
  }
  std::vector<u32> record_calls() {
    std::vector<u32> slots;
    for (const auto& c : f.calls_to(fn::NameRecord)) slots.push_back(c.arg(3));
    return slots;
  }
};

TEST_F(NameListRules, CompareTreatsOnlyDoubleByteSpaceTailsAsBlank) {
  const struct {
    std::vector<u8> a, b;
    u32 result;
  } cases[] = {
      {{'A', 'B'}, {'A', 'B', 0x81, 0x40, 'X'}, 2},   // spaces then more: not blank
      {{'A', 'B', 0x81, 0x40, 'X'}, {'A', 'B'}, 1},
      {{'A', 'B'}, {'A', 'B', 0x81}, 2},              // a lone lead byte is not a space
      {{'A', 'B', 0x81}, {'A', 'B'}, 1},
      {{'A', 'B', 0x40}, {'A', 'B'}, 1},              // the trail byte alone neither
      {{'A', 0x81, 0x40, 0x81, 0x40}, {'A', 0x81, 0x40}, 0},
      {{0x81, 0x40}, {}, 0},                          // a blank name equals the empty one
      {{}, {0x81, 0x40, 0x81, 0x40}, 0},
      {{0x81, 0x40}, {0x81, 0x41}, 2},                // bytes compared unsigned
      {{0xFF}, {0x7F}, 1},
      {{0x7F}, {0x80}, 2},
      {{'A', 0x00}, {'A'}, 1},                        // 0 is an ordinary byte
      {{'A'}, {'A', 0x00}, 2},
      {{'B', 'A'}, {'A', 'Z', 'Z'}, 1},               // the first difference decides
  };
  for (const auto& c : cases) {
    put(kA, c.a);
    put(kB, c.b);
    EXPECT_EQ(call_r3(fn::CompareNameStrings, {kA, kB}), c.result) << c.a.size() << " vs " << c.b.size();
  }
}

TEST_F(NameListRules, SlotLookUpsUseTheLowByteForTheRecord) {
  set_name(3, "XY");
  set_name(0x44, "QQ");  // what slot 0x144 would reach without the mask
  EXPECT_EQ(call_r3(fn::GetNameText, {0x103}), text_of(3));
  EXPECT_EQ(call_r3(fn::GetNameText, {0x144}), text_of(0x44));
  EXPECT_EQ(call_r3(fn::GetNameText, {0x104}), 0u);
  // A first byte at or above 0x80, or 0, still makes a name: only the
  // terminator byte empties a slot.
  f.set_bytes(text_of(5), {0x80, kEnd});
  f.set_bytes(text_of(6), {0x00, kEnd});
  EXPECT_EQ(call_r3(fn::IsNameValid, {0xFF05}), 1u);
  EXPECT_EQ(call_r3(fn::IsNameValid, {6}), 1u);
  EXPECT_EQ(call_r3(fn::IsNameValid, {7}), 0u);
  f.set_u8(kTerminator, 0x80);
  EXPECT_EQ(call_r3(fn::IsNameValid, {5}), 0u);
  EXPECT_EQ(call_r3(fn::IsNameValid, {7}), 1u);  // 0xA5 is now a character
}

TEST_F(NameListRules, UniqueLookUpWalksUpToTheFirstEmptySlot) {
  set_names(120);
  set_name(119, "LAST");
  constexpr u32 probe = 0x80570200;
  set_text(probe, "LAST");
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 1u);  // the whole list is walked
  f.set_bytes(probe, {'N', '7', 0x81, 0x40, kEnd});
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 1u);
  set_text(probe, "N7 ");
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 0u);
  set_names(0);
  set_text(probe, "");
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 0u);  // slot 0 empty: nothing compared
}

TEST_F(NameListRules, RefusedListEndsAtTheKeyboardsNullCharacter) {
  constexpr u32 list = 0x80571000;
  constexpr u32 texts = 0x80572000;
  constexpr u8 null_char = 0xB6;
  f.set_u8(kNullCharacter, null_char);
  f.set_u32(kRefusedList, list);
  // An entry empty by the name terminator is no end of the list.
  f.set_bytes(texts, {kEnd});
  set_text(texts + 0x10, "BAD");
  f.set_bytes(texts + 0x20, {null_char, kEnd});
  set_text(texts + 0x30, "LATE");
  for (u32 k = 0; k < 4; ++k) f.set_u32(list + 4 * k, texts + 0x10 * k);
  constexpr u32 probe = 0x80570200;
  set_text(probe, "BAD");
  EXPECT_EQ(call_r3(fn::IsNameNotAllowed, {probe}), 1u);
  set_text(probe, "LATE");  // past the end marker
  EXPECT_EQ(call_r3(fn::IsNameNotAllowed, {probe}), 0u);
  f.set_u32(list, texts + 0x20);  // the list ends at once
  set_text(probe, "BAD");
  EXPECT_EQ(call_r3(fn::IsNameNotAllowed, {probe}), 0u);
}

TEST_F(NameListRules, CreatingASlotWritesTheTerminatorThenTheRumbleByte) {
  f.set_u8(kTerminator, 0x3C);  // read, not built in
  set_name(9, "QQ");
  f.set_u8(record_of(9) + 417, 0x80);
  f.cpu().regs.gpr[3] = 0xFFFF0009;
  const mem::WriteLog log = f.call(fn::CreateNameAtIndex);
  std::vector<std::pair<u32, std::vector<u8>>> record_stores;
  for (const auto& w : log)
    if ((w.addr | 0x80000000u) >= record_of(9) && (w.addr | 0x80000000u) < record_of(9) + 420)
      record_stores.push_back({(w.addr | 0x80000000u) - record_of(9), w.data});
  EXPECT_EQ(record_stores, (std::vector<std::pair<u32, std::vector<u8>>>{{408, {0x3C}}, {417, {1}}}));
  EXPECT_EQ(record_calls(), (std::vector<u32>{9, 9}));
  EXPECT_EQ(f.calls_to(fn::InitNameRecord).at(0).arg(3), 0xFFFF0009u);
}

TEST_F(NameListRules, DeletingTheFirstOfAFullListMovesEveryRecordUp) {
  set_names(120);
  for (u32 s = 0; s < 120; ++s) {
    for (u32 k = 0; k < 120; ++k) f.set_u16(record_of(s) + 2 * k, u16(0x8000 + 0x80 * (s & 0x3F) + k));
    f.set_u8(record_of(s) + 419, u8(0x80 + s));  // the rest of the record moves with it
  }
  f.set_u8(text_of(0), kEnd);  // emptied by the caller
  call_r3(fn::DeleteName, {0xFF00});
  for (u32 s = 0; s < 119; ++s) {
    ASSERT_EQ(name(s), "N" + std::to_string(s + 1)) << s;
    EXPECT_EQ(u8_at(record_of(s) + 419), 0x81 + s) << s;
    const u32 from = s + 1;
    EXPECT_EQ(u16_at(record_of(s) + 0), 0x8000 + 0x80 * (from & 0x3F) + 1) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 118), 0x8000 + 0x80 * (from & 0x3F) + 119) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 119), 0u) << s;
  }
  EXPECT_EQ(u8_at(text_of(119)), kEnd);
  EXPECT_EQ(u8_at(record_of(119) + 419), 0x80u);  // the emptied record went last
  EXPECT_EQ(u16_at(record_of(119) + 2), 0x8001u);  // its table untouched
}

TEST_F(NameListRules, DeletingTheLastNameShiftsTablesOfValidRecordsOnly) {
  set_names(6);
  for (u32 s = 0; s < 120; ++s) {
    for (u32 k = 0; k < 120; ++k) f.set_u16(record_of(s) + 2 * k, u16(0xF000 + k));
    f.set_u8(record_of(s) + 419, u8(0x90 + s));
  }
  f.set_u8(text_of(5), kEnd);
  call_r3(fn::DeleteName, {5});
  for (u32 s = 0; s < 5; ++s) {
    EXPECT_EQ(name(s), "N" + std::to_string(s)) << s;
    EXPECT_EQ(u8_at(record_of(s) + 419), 0x90 + s) << s;  // no record moved
    EXPECT_EQ(u16_at(record_of(s) + 2 * 4), 0xF004u) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 5), 0xF006u) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 118), 0xF000u + 119) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 119), 0u) << s;
  }
  for (const u32 s : {5u, 6u, 119u}) {  // empty records keep their tables
    EXPECT_EQ(u16_at(record_of(s) + 2 * 5), 0xF005u) << s;
    EXPECT_EQ(u16_at(record_of(s) + 2 * 119), 0xF000u + 119) << s;
  }
}

TEST_F(NameListRules, DeletingAMiddleNameClosesTheGapAcrossBanks) {
  // Slots 17..21 straddle the first bank of 19 records.
  set_names(22);
  f.set_u8(text_of(18), kEnd);
  for (u32 s = 0; s < 22; ++s) f.set_u16(record_of(s) + 2 * 20, u16(0xA000 + s));
  call_r3(fn::DeleteName, {18});
  EXPECT_EQ(name(17), "N17");
  EXPECT_EQ(name(18), "N19");
  EXPECT_EQ(name(19), "N20");
  EXPECT_EQ(name(20), "N21");
  EXPECT_EQ(u8_at(text_of(21)), kEnd);
  // Entry 20 of a valid record moved to 19, carried with its record.
  EXPECT_EQ(u16_at(record_of(18) + 2 * 19), 0xA000u + 19);
  EXPECT_EQ(u16_at(record_of(0) + 2 * 19), 0xA000u);
}

// The Part's exchange sort: swap when the first of the pair sorts after the
// second; names before empty slots.
std::vector<u8> sorted_model(std::vector<u8> order, const std::vector<std::vector<u8>>& names) {
  const auto valid = [&](u8 s) { return !names[s].empty(); };
  const auto after = [&](u8 a, u8 b) {
    if (valid(a) && valid(b)) return names[a] > names[b];  // unsigned bytes, shorter first
    return !valid(a) && valid(b);
  };
  for (u32 i = 0; i < 120; ++i)
    for (u32 j = i + 1; j < 120; ++j)
      if (after(order[i], order[j])) std::swap(order[i], order[j]);
  return order;
}

TEST_F(NameListRules, SortByNameFollowsTheExchangeSortFromTheCurrentOrder) {
  std::vector<std::vector<u8>> names(120);
  names[2] = {'D', 'D'};
  names[5] = {0x90, 'A'};  // above 0x80: after the letters
  names[7] = {'B'};
  names[9] = {'D', 'D'};   // equal to slot 2
  names[40] = {'B', 'A'};
  names[41] = {'A'};
  names[119] = {0x10};
  for (u32 s = 0; s < 120; ++s) {
    std::vector<u8> t = names[s];
    t.push_back(kEnd);
    f.set_bytes(text_of(s), t);
  }
  std::vector<u8> order(120);
  for (u32 p = 0; p < 120; ++p) order[p] = u8((p * 7 + 3) % 120);  // a scrambled current order
  for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, order[p]);
  constexpr u32 gobj = 0x80574000;
  constexpr u32 data = 0x80574100;
  f.set_u32(gobj + 0x2C, data);
  f.set_u8(data + kSortByName, 0x80);
  call_r3(fn::SortNames, {gobj});
  const std::vector<u8> expect = sorted_model(order, names);
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), expect[p]) << p;
  EXPECT_EQ(u8_at(kDisplayOrder + 0), 119u);
  EXPECT_EQ(u8_at(kDisplayOrder + 1), 41u);
  EXPECT_EQ(u8_at(kDisplayOrder + 6), 5u);
}

TEST_F(NameListRules, SortReadsRecordsInTheGuestsSequenceForEachPair) {
  // The first pair is (order[0], order[1]) = (a, b); what comes next is the
  // pair (order[0], order[2]) after a possible exchange.
  constexpr u32 gobj = 0x80574000;
  constexpr u32 data = 0x80574100;
  f.set_u32(gobj + 0x2C, data);
  f.set_u8(data + kSortByName, 1);
  const struct {
    bool a_valid, b_valid;
    std::vector<u32> first;  // slots a = 10, b = 20, next first = order[0]
  } cases[] = {
      {true, true, {10, 20, 10, 20, 10}},
      {true, false, {10, 20, 10, 20, 10, 10, 10}},
      {false, true, {10, 20, 10, 10, 20, 10, 20}},  // exchanged: 20 first now
      {false, false, {10, 20, 10, 10, 20, 10}},
  };
  for (const auto& c : cases) {
    set_sort_pair(c.a_valid, c.b_valid);
    f.clear_calls();
    call_r3(fn::SortNames, {gobj});
    const std::vector<u32> seen = record_calls();
    ASSERT_GE(seen.size(), c.first.size());
    EXPECT_EQ(std::vector<u32>(seen.begin(), seen.begin() + long(c.first.size())), c.first)
        << c.a_valid << c.b_valid;
  }
}

TEST_F(NameListRules, SortInSlotOrderResetsTheOrderWithoutReadingRecords) {
  constexpr u32 gobj = 0x80574000;
  constexpr u32 data = 0x80574100;
  f.set_u32(gobj + 0x2C, data);
  f.set_u8(data + kSortByName, 0);
  set_names(30);
  for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(119 - p));
  call_r3(fn::SortNames, {gobj});
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), p);
  EXPECT_TRUE(f.calls_to(fn::NameRecord).empty());
}

TEST_F(NameListRules, DefaultNameWalkStopsAtTheFirstEmptyText) {
  constexpr u32 texts = 0x80573000;
  set_text(texts, "D0");
  set_text(texts + 0x10, "");
  set_text(texts + 0x20, "D2");
  f.set_u32(0x803EE720, texts);
  f.set_u32(0x803EE724, texts + 0x10);
  f.set_u32(0x803EE728, texts + 0x20);
  EXPECT_EQ(call_r3(fn::DefaultName, {0}), texts);
  EXPECT_EQ(call_r3(fn::DefaultName, {1}), 0u);
  EXPECT_EQ(call_r3(fn::DefaultName, {2}), 0u);  // an empty text came before it
  language_us = 0x80000000;  // the US lists on any nonzero answer
  f.set_u32(0x803EE724, texts + 0x20);
  f.set_u32(0x803EE728, texts);
  EXPECT_EQ(call_r3(fn::DefaultName, {0x201}), texts);
}

}  // namespace
}  // namespace korv::game::mn_name_list_behaviour
