// The name list on the port fixture: slot tests and counts over a list with
// a gap, the text comparison with its trailing spaces, deletion that closes
// the gap and the KO tables, the sort by name, the look-ups in the list, the
// refused names and the default names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mn_name_fixture.h"

namespace korv::game::mn_name_list {
namespace {

using namespace mn_name_fixture;

// Calls the name list functions through call_r3 and checks what they return or what they leave in
// guest memory. The list has 120 slots, and a slot whose text begins with kEnd is empty, so
// set_name and set_names lay out a list and a single kEnd byte takes a name away. Slot numbers are
// partly passed with bits above the low byte, to pin down which part of the argument counts.
// Addresses from 0x80570000 on serve as scratch memory for texts and tables that the tests build
// themselves.
struct NameList : ::testing::Test, NameMenu {};

// Six names make a column and 24 a page, and both counts round up from the number of names, not
// from the highest slot used: slots 0, 50 and 119 are three names and so one column.
TEST_F(NameList, CountsTestEverySlotPastGaps) {
  const struct {
    std::vector<u32> slots;
    u32 count, full, pages, columns;
  } cases[] = {
      {{}, 0, 0, 0, 0},
      {{0, 1, 2, 3, 4, 5}, 6, 0, 1, 1},
      {{0, 1, 2, 3, 4, 5, 6}, 7, 0, 1, 2},
      {{0, 50, 119}, 3, 0, 1, 1},  // gaps are counted past
  };
  for (const auto& c : cases) {
    // The rows share one list, so it is emptied first; otherwise slots 1 to 6 of the third row
    // would still count in the fourth and give 9 instead of 3.
    for (u32 s = 0; s < 120; ++s) f.set_u8(text_of(s), kEnd);
    for (const u32 s : c.slots) set_name(s, "AB");
    EXPECT_EQ(call_r3(fn::GetNameCount), c.count);
    EXPECT_EQ(call_r3(fn::IsNameListFull), c.full);
    EXPECT_EQ(call_r3(fn::PageCount), c.pages);
    EXPECT_EQ(call_r3(fn::ColumnCount), c.columns);
  }
  // 24 names fill four columns and one page exactly; the 25th opens column 5 and page 2.
  set_names(24);
  EXPECT_EQ(call_r3(fn::PageCount), 1u);
  EXPECT_EQ(call_r3(fn::ColumnCount), 4u);
  set_names(25);
  EXPECT_EQ(call_r3(fn::PageCount), 2u);
  EXPECT_EQ(call_r3(fn::ColumnCount), 5u);
  set_names(119);
  EXPECT_EQ(call_r3(fn::IsNameListFull), 0u);
  set_names(120);
  EXPECT_EQ(call_r3(fn::IsNameListFull), 1u);
  EXPECT_EQ(call_r3(fn::ColumnCount), 20u);
  EXPECT_EQ(call_r3(fn::PageCount), 5u);
}

TEST_F(NameList, ValidSlotsAndTheirTexts) {
  set_name(3, "XY");
  // The slot is masked to its low byte for the test.
  EXPECT_EQ(call_r3(fn::IsNameValid, {0x103}), 1u);
  EXPECT_EQ(call_r3(fn::IsNameValid, {2}), 0u);
  // A filled slot yields the address of its text inside the list, an empty one 0.
  EXPECT_EQ(call_r3(fn::GetNameText, {3}), text_of(3));
  EXPECT_EQ(call_r3(fn::GetNameText, {4}), 0u);
}

TEST_F(NameList, CompareIgnoresTrailingDoubleByteSpacesOnly) {
  constexpr u32 a = 0x80570000;
  constexpr u32 b = 0x80570100;
  const auto bytes = [](std::vector<u8> v) {
    v.push_back(kEnd);
    return v;
  };
  // The result is 0 for equal texts, 1 when the first sorts later and 2 when the second does. Only
  // the pair 0x81 0x40 is dropped from the end; a plain space counts, and so does 0x81 0x41, which
  // shares just the first byte of the pair.
  const struct {
    std::vector<u8> x, y;
    u32 result;
  } cases[] = {
      {{'A', 'B'}, {'A', 'B'}, 0},
      {{'A', 'B', 0x81, 0x40, 0x81, 0x40}, {'A', 'B'}, 0},
      {{'A', 'B'}, {'A', 'B', 0x81, 0x40, 0x81, 0x40}, 0},
      {{'A', 'B', ' '}, {'A', 'B'}, 1},
      {{'A', 'B'}, {'A', 'B', ' '}, 2},
      {{'B'}, {'A', 'Z'}, 1},
      {{'A', 'Z'}, {'B'}, 2},
      {{0x90}, {0x10}, 1},  // unsigned bytes
      {{}, {}, 0},
      {{'A', 'B', 0x81, 0x41}, {'A', 'B'}, 1},
  };
  for (const auto& c : cases) {
    f.set_bytes(a, bytes(c.x));
    f.set_bytes(b, bytes(c.y));
    EXPECT_EQ(call_r3(fn::CompareNameStrings, {a, b}), c.result) << c.x.size() << " " << c.y.size();
  }
}

TEST_F(NameList, LookUpsInTheListAndTheRefusedNames) {
  set_name(0, "AA");
  set_name(1, "BB");
  set_name(3, "DD");  // past the first empty slot: not looked at
  constexpr u32 probe = 0x80570000;
  set_text(probe, "BB");
  // The answer is 1 when the text is already in the list and 0 when it is not found.
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 1u);
  set_text(probe, "DD");
  EXPECT_EQ(call_r3(fn::IsNameUnique, {probe}), 0u);

  constexpr u32 list = 0x80571000;
  constexpr u32 texts = 0x80572000;
  set_text(texts, "NO");
  set_text(texts + 0x10, "BAD");
  // The refused list ends at a pointer to an empty text, not at a null pointer.
  set_text(texts + 0x20, "");
  f.set_u32(list, texts);
  f.set_u32(list + 4, texts + 0x10);
  f.set_u32(list + 8, texts + 0x20);
  f.set_u32(kRefusedList, list);
  // The double-byte space at the end is ignored here as well, so this still matches BAD.
  f.set_bytes(probe, {'B', 'A', 'D', 0x81, 0x40, kEnd});
  EXPECT_EQ(call_r3(fn::IsNameNotAllowed, {probe}), 1u);
  // NOT begins with the refused NO but is allowed: the whole text has to match.
  set_text(probe, "NOT");
  EXPECT_EQ(call_r3(fn::IsNameNotAllowed, {probe}), 0u);
  EXPECT_EQ(f.calls_to(fn::CompareNameStrings).size(), 0u);  // a port, not a stand-in
}

TEST_F(NameList, DefaultNamesByLanguage) {
  constexpr u32 texts = 0x80573000;
  set_text(texts, "JP");
  set_text(texts + 0x10, "US");
  set_text(texts + 0x20, "U2");
  set_text(texts + 0x30, "");
  f.set_u32(0x803EE720, texts);
  f.set_u32(0x803EE724, texts + 0x10);
  f.set_u32(0x803EE728, texts + 0x20);
  f.set_u32(0x803EE72C, texts + 0x30);
  // Only the low byte is the index, so 0x100 asks for entry 0.
  EXPECT_EQ(call_r3(fn::DefaultName, {0x100}), texts);
  EXPECT_EQ(call_r3(fn::DefaultName, {1}), texts + 0x10);
  EXPECT_EQ(call_r3(fn::DefaultName, {7}), 0u);  // the list ends first
  // With language_us set, counting starts at the second entry: index 0 gives US, and index 2 lands
  // on the empty fourth text and gives 0.
  language_us = 1;
  EXPECT_EQ(call_r3(fn::DefaultName, {0}), texts + 0x10);
  EXPECT_EQ(call_r3(fn::DefaultName, {2}), 0u);
  // U2 behind it is still filled, but the walk stops at the first empty text.
  f.set_u32(0x803EE724, texts + 0x30);
  EXPECT_EQ(call_r3(fn::DefaultName, {1}), 0u);  // the first one empty
}

TEST_F(NameList, CreatingASlotEmptiesItAndClearsItsRecord) {
  set_name(7, "ZZ");
  // Any value other than 1 would do here; it shows that the 1 found afterwards comes from the
  // call.
  f.set_u8(record_of(7) + 417, 0x80);
  call_r3(fn::CreateNameAtIndex, {0x107});
  EXPECT_EQ(u8_at(text_of(7)), kEnd);
  EXPECT_EQ(u8_at(record_of(7) + 417), 1u);
  const auto init = f.calls_to(fn::InitNameRecord);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(3), 0x107u);  // as received
}

TEST_F(NameList, DeletionMovesTheLaterNamesUpWithTheirTables) {
  set_names(4);
  // Each entry names its origin: 0x8000 plus 0x100 times the record plus the column. Columns stay
  // below 0x100, so 0x8202 can only be record 2, column 2.
  for (u32 s = 0; s < 4; ++s)
    for (u32 k = 0; k < 120; ++k) f.set_u16(record_of(s) + 2 * k, u16(0x8000 + 0x100 * s + k));
  f.set_u8(text_of(1), kEnd);  // the caller empties the slot first
  // The low byte of 0x201 selects slot 1.
  call_r3(fn::DeleteName, {0x201});
  EXPECT_EQ(name(0), "N0");
  EXPECT_EQ(name(1), "N2");
  EXPECT_EQ(name(2), "N3");
  EXPECT_EQ(u8_at(text_of(3)), kEnd);
  // Column 1 left every valid record's table; entry 119 became 0.
  EXPECT_EQ(u16_at(record_of(0) + 0), 0x8000u);
  EXPECT_EQ(u16_at(record_of(0) + 2), 0x8002u);
  EXPECT_EQ(u16_at(record_of(0) + 2 * 118), 0x8000u + 119);
  EXPECT_EQ(u16_at(record_of(0) + 2 * 119), 0u);
  EXPECT_EQ(u16_at(record_of(1) + 2), 0x8202u);  // the record of N2, moved up
  EXPECT_EQ(u16_at(record_of(2) + 2 * 119), 0u);
}

TEST_F(NameList, SortByNameKeepsEmptySlotsLastInTheirOrder) {
  set_name(0, "DD");
  set_name(1, "BB");
  set_name(2, "CC");
  set_name(3, "AA");
  constexpr u32 gobj = 0x80574000;
  constexpr u32 data = 0x80574100;
  f.set_u32(gobj + 0x2C, data);
  f.set_u8(data + kSortByName, 1);
  call_r3(fn::SortNames, {gobj});
  // Positions hold slot numbers: AA is in slot 3, BB in 1, CC in 2 and DD in 0, followed by the
  // empty slots from 4 on.
  const u32 expect[] = {3, 1, 2, 0, 4, 5, 6};
  for (u32 p = 0; p < 7; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), expect[p]) << p;
  EXPECT_EQ(u8_at(kDisplayOrder + 119), 119u);
  f.set_u8(data + kSortByName, 0);
  call_r3(fn::SortNames, {gobj});
  for (u32 p = 0; p < 120; ++p) EXPECT_EQ(u8_at(kDisplayOrder + p), p);
}

}  // namespace
}  // namespace korv::game::mn_name_list
