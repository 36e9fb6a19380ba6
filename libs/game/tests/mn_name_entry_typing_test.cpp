// The name-entry keyboard's text editing and input: writing a character from
// the glyph and key tables, the spaces-only test, saving the typed name, the
// random ready-made name, each frame's input (typing, side keys, erase,
// confirm, character sets, cursor moves), the cursor's moves over the keys,
// leaving by game mode, and the confirmation run against the name list's own
// ports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mn_name_entry_fixture.h"
#include "mn_name_fixture.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "testing/fatal_text.h"

namespace korv::game::mn_name_entry_typing {
namespace {

using namespace mn_name_entry_fixture;

// Bits of the frame mask. Several may be set together, and the tests below pin which one wins.
constexpr u32 kUp = 0x1;
constexpr u32 kDown = 0x2;
constexpr u32 kLeft = 0x4;
constexpr u32 kRight = 0x8;
constexpr u32 kConfirmBit = 0x10;
constexpr u32 kB = 0x20;
constexpr u32 kL = 0x40;
constexpr u32 kR = 0x80;
constexpr u32 kStart = 0x100;
constexpr u32 kA = 0x200;
constexpr u32 kScreen = kGObjArea + 0x300;  // the screen GObj, apart from r3 of the input

// Side keys in the fixture's handler table: 50 cancel, 51..53 modes,
// 54 erase, 55 random name, 56 and 57 confirm.
constexpr u32 kCancelKey = 50;
// The keys named here are the fixture's arrangement, not fixed numbers in the port:
// SideKeysFollowTheHandlerTable rearranges the table and the actions move with it.
constexpr u32 kEraseKey = 54;
constexpr u32 kRandomKey = 55;

// Sets up the least state the input code needs instead of running the entry function. A test can
// then plant slots, text cursor and character set freely and call one function alone, with the
// callees it is not about replaced by stubs.
struct Typing : ::testing::Test, NameEntry {
  u32 spaces = 0;  // what NameContainsOnlySpaces answers when stubbed

  Typing() {
    // The port finds its record through this word and the pointer at offset 0x2C of the screen
    // object. A separate object lets a test tell whether a callee received this screen or the r3
    // handed to the input function.
    f.set_u32(kScreenGObjWord, kScreen);
    f.set_u32(kScreen + 0x2C, kRecord);
    f.set_u8(kRecord + kCharSet, 0);
    f.set_u8(kRecord + kTextCursor, 0);
    f.set_u8(kRecord + kNameSlot, 0);
    f.set_u32(kRecord + kVariantPopup, 0);
  }
  // The unit's display and key-label functions as recording stand-ins.
  void stub_displays() {
    for (const u32 c : {fn::NameDisplay, fn::KeySetup, fn::ModeKeys, fn::CursorKeyText}) f.stub(c);
  }
  // Cuts the confirmation off from its effects: the spaces test answers `spaces`, while writing
  // the name and leaving are merely recorded. Tests can then look at the arguments and the order
  // without a record changing or the screen closing.
  void stub_confirm_path() {
    f.stub(fn::OnlySpaces, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = spaces; });
    f.stub(fn::WriteName);
    f.stub(fn::Leave);
  }
  // A slot is three bytes, room for a double-byte character and its terminator. A one-byte
  // character puts the terminator in the second byte and leaves the third as it was.
  void set_slot(u32 k, const std::vector<u8>& bytes) {
    f.set_bytes(slot_address(k), bytes);
    f.set_u8(slot_address(k) + u32(bytes.size()), kEnd);
  }
  // An empty slot is marked by its first byte alone, so the old second and third bytes stay
  // behind, as they do in the port.
  void clear_slot(u32 k) { f.set_u8(slot_address(k), kEnd); }
  // Plants the key on each press, so a cursor jump caused by an earlier case cannot leak into the
  // next. The r3 value differs from the screen object on purpose.
  void press(u32 mask, u32 key) {
    f.set_u16(kCursor, u16(key));
    buttons = mask;
    f.clear_calls();
    call_r3(fn::MainInput, {0x80581234});
  }
  // Reads raw memory, terminators and filler included, for checks on exactly where a write stops.
  // `typed()` is for the characters alone.
  std::vector<u8> bytes_at(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(u8(u8_at(addr + i)));
    return out;
  }
  // The recorded callees in call order, for tests in which the sequence matters and not just the
  // counts.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// --- AddCharacterToName ---------------------------------------------------

// Variant strings of keys 10, 48 and 49: first table word w gives
// {0x10 + w, key}, second table word w gives {0x20 + w, key}.
void set_glyph_strings(Typing& t) {
  for (const u32 key : {10u, 48u, 49u})
    for (u32 w = 0; w < 4; ++w) {
      // Strings lie four bytes apart, enough for two characters bytes and a terminator. Table,
      // word and key are all encoded in the bytes, so a wrong lookup shows which of the three went
      // astray.
      const u32 first = kStrings + 0x1000 + 0x40 * key + 4 * w;
      const u32 second = kStrings + 0x3000 + 0x40 * key + 4 * w;
      t.set_string(first, {u8(0x10 + w), u8(key)});
      t.set_string(second, {u8(0x20 + w), u8(key)});
      t.f.set_u32(kGlyphTable + 16 * key + 4 * w, first);
      t.f.set_u32(kSecondGlyphTable + 16 * key + 4 * w, second);
    }
}

// The variant's bit 0 picks the table and the rest picks the word: variant 5 in set 0 reads the
// second table at 5 >> 1 = 2, giving 0x22. Set 1 swaps the tables for key 10, so variant 7 reads
// the first table at word 3, but keys 48 and 49 are not swapped. The last two rows show that key,
// variant and set are each taken as a byte.
TEST_F(Typing, AddCharacterTakesTheTableByVariantBitAndSet) {
  set_glyph_strings(*this);
  struct Case {
    u32 key, variant, set;
    u8 first;  // the first byte written: 0x10 + word (first table) or 0x20 + word (second)
    u8 key_byte;
  };
  const Case cases[] = {
      {10, 0, 0, 0x10, 10},       {10, 1, 0, 0x20, 10},     {10, 5, 0, 0x22, 10},    {10, 6, 0, 0x13, 10},
      {10, 0, 1, 0x20, 10},       {10, 1, 1, 0x10, 10},     {10, 7, 1, 0x13, 10},    {48, 0, 1, 0x10, 48},
      {49, 3, 1, 0x21, 49},       {48, 2, 0, 0x11, 48},     {0x10A, 0x104, 0x100, 0x12, 10},
      {0x330, 0x201, 0x301, 0x20, 48},
  };
  for (const Case& c : cases) {
    const u32 dest = slot_address(1);
    // The filler reveals the extent of the write: two character bytes and a terminator change, and
    // the fourth byte must survive.
    f.set_bytes(dest, {0xEE, 0xEE, 0xEE, 0xEE});
    EXPECT_EQ(call_r3(fn::AddCharacter, {dest, c.key, c.variant, c.set}), dest);
    EXPECT_EQ(bytes_at(dest, 4), (std::vector<u8>{c.first, c.key_byte, kEnd, 0xEE}))
        << "key " << c.key << " variant " << c.variant << " set " << c.set;
  }
}

// The string alone sets the length of the copy, not the size of a slot. Four characters bytes plus
// the terminator take five bytes and reach into the next slot, so the table's strings have to fit
// a slot for neighbours to stay intact.
TEST_F(Typing, AddCharacterCopiesUpToTheTerminatorWhateverItsLength) {
  set_string(kStrings + 0x100, {0x41});
  set_string(kStrings + 0x110, {0x01, 0x02, 0x03, 0x04});
  f.set_u32(kGlyphTable + 16 * 20, kStrings + 0x100);
  f.set_u32(kGlyphTable + 16 * 20 + 4, kStrings + 0x110);
  f.set_bytes(kText, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  call_r3(fn::AddCharacter, {kText, 20, 0, 0});
  EXPECT_EQ(bytes_at(kText, 3), (std::vector<u8>{0x41, kEnd, 0xEE}));  // third byte left alone
  call_r3(fn::AddCharacter, {kText, 20, 2, 0});
  EXPECT_EQ(bytes_at(kText, 7), (std::vector<u8>{0x01, 0x02, 0x03, 0x04, kEnd, 0xEE, 0xEE}));  // into slot 1
}

TEST_F(Typing, AddCharacterSetTwoWritesThreeBytesAndOtherSetsNothing) {
  // The source begins with a terminator to show that set 2 copies a fixed three bytes without
  // looking for an end: 07 and 08 still arrive, while 09 does not. Key 0x10C and set 0x102 count
  // as 12 and 2.
  f.set_bytes(kStrings + 0x200, {kEnd, 0x07, 0x08, 0x09});
  f.set_u32(kKeyMap + 0x1A0 + 4 * 12, kStrings + 0x200);
  f.set_bytes(slot_address(2), {0xEE, 0xEE, 0xEE, 0xEE});
  EXPECT_EQ(call_r3(fn::AddCharacter, {slot_address(2), 0x10C, 0, 0x102}), slot_address(2));
  EXPECT_EQ(bytes_at(slot_address(2), 4), (std::vector<u8>{kEnd, 0x07, 0x08, 0xEE}));
  set_glyph_strings(*this);
  // A set other than 0, 1 or 2 leaves the destination untouched, yet the destination is still
  // returned.
  for (const u32 set : {3u, 0xFFu}) {
    f.set_bytes(slot_address(0), {0xEE, 0xEE, 0xEE});
    EXPECT_EQ(call_r3(fn::AddCharacter, {slot_address(0), 10, 0, set}), slot_address(0));
    EXPECT_EQ(bytes_at(slot_address(0), 3), (std::vector<u8>{0xEE, 0xEE, 0xEE})) << "set " << set;
  }
}

// --- NameContainsOnlySpaces ---------------------------------------------

TEST_F(Typing, OnlySpacesSkipsEmptySlotsAndComparesTwoBytes) {
  // Empty slots are passed over wherever they stand, so a name with no characters also answers 1.
  // One differing slot is enough for 0, even when just the second byte differs, as in 81 41.
  struct Case {
    std::vector<std::vector<u8>> slots;  // empty vector: empty slot
    u32 expected;
  };
  const Case cases[] = {
      {{{}, {}, {}, {}}, 1},
      {{{0x81, 0x40}, {}, {0x81, 0x40}, {}}, 1},
      {{{}, {}, {}, {0x81, 0x40}}, 1},
      {{{0x81, 0x40}, {0x81, 0x41}, {}, {}}, 0},
      {{{0x81, 0x40}, {}, {}, {0x82, 0x40}}, 0},
      {{{0x81, 0x40, 0x99}, {}, {}, {}}, 1},  // a third byte is not looked at
      {{{0x20}, {}, {}, {}}, 0},
  };
  for (const Case& c : cases) {
    for (u32 k = 0; k < 4; ++k) c.slots[k].empty() ? clear_slot(k) : set_slot(k, c.slots[k]);
    EXPECT_EQ(call_r3(fn::OnlySpaces), c.expected);
  }
  // The space is the literal's bytes, not a built-in pair.
  f.set_bytes(kSpaceLiteral, {0x20, 0x21, kEnd});
  // With the literal changed to 20 21, that pair becomes the space and the former pair 81 40 stops
  // being one.
  set_slot(0, {0x20, 0x21});
  for (u32 k = 1; k < 4; ++k) clear_slot(k);
  EXPECT_EQ(call_r3(fn::OnlySpaces), 1u);
  set_slot(0, {0x81, 0x40});
  EXPECT_EQ(call_r3(fn::OnlySpaces), 0u);
}

// --- WriteCharactersForNameAtIndex --------------------------------------

TEST_F(Typing, SavingTheNameStopsAtTheFirstEmptySlot) {
  // Saving ends at the first empty slot, so the characters in slots 2 and 3 are dropped. The
  // confirmation builds its comparison name differently and skips such gaps, so the two results
  // agree only when the typed slots have no hole.
  set_slot(0, {0x82, 0x60});
  clear_slot(1);
  set_slot(2, {0x82, 0x61});
  set_slot(3, {0x82, 0x62});
  f.set_bytes(name_record(3) + 408, {0xEE, 0xEE, 0xEE, 0xEE});
  // The record index is cut to a byte, 0x103 becoming 3, while the port goes on uncut. The
  // returned 0x181 is stored at offset 417 as its low byte, 0x81.
  EXPECT_EQ(call_r3(fn::WriteName, {0x103, 0x1234}), 0x181u);
  ASSERT_EQ(f.calls_to(fn::NameRecord).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::NameRecord)[0].arg(3), 3u);
  ASSERT_EQ(f.calls_to(fn::RumbleOfPort).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::RumbleOfPort)[0].arg(3), 0x1234u);  // the port as received
  EXPECT_EQ(bytes_at(name_record(3) + 408, 4), (std::vector<u8>{0x82, 0x60, kEnd, 0xEE}));
  EXPECT_EQ(u8_at(name_record(3) + 417), 0x81u);
}

TEST_F(Typing, SavingAFullNameWritesEightBytesAndTheTerminator) {
  // Characters are packed by their real length: 2 + 1 + 2 + 2 = 7 bytes, then the terminator as
  // the eighth. Four double-byte characters would put the terminator at offset 416, just before
  // the byte at 417 that saving also writes.
  set_slot(0, {0x82, 0x60});
  set_slot(1, {0x41});  // one-byte character
  set_slot(2, {0x82, 0x61});
  set_slot(3, {0x82, 0x62});
  call_r3(fn::WriteName, {5, 0});
  EXPECT_EQ(bytes_at(name_record(5) + 408, 8), (std::vector<u8>{0x82, 0x60, 0x41, 0x82, 0x61, 0x82, 0x62, kEnd}));
}

// --- PickAutoName ---------------------------------------------------------

const std::vector<std::vector<u8>> kSevenNames = {
    {0x82, 0x60},
    {0x82, 0x61, 0x82, 0x62},
    {0x82, 0x63},
    {0x82, 0x64, 0x82, 0x65, 0x82, 0x66, 0x82, 0x67},
    {0x82, 0x68},
    {0x82, 0x69, 0x82, 0x6A, 0x82, 0x6B},
    {0x82, 0x6C}};

// The history starts filled with 7, the number of names. Draws run from 0 to 6, so this value
// matches none of them and stands for an unused entry.
struct AutoName : Typing {
  AutoName() {
    set_auto_names(kSevenNames);
    f.set_bytes(kRecord + kRecentAutoNames, {7, 7, 7, 7, 7});
  }
  u32 pick() {
    f.clear_calls();
    return call_r3(fn::PickAutoName, {kScreen});
  }
};

TEST_F(AutoName, DrawsFromTheNameCountAndCopiesTheName) {
  // Old characters in the slots make leftovers visible if the pick fails to overwrite them.
  for (u32 k = 0; k < 4; ++k) set_slot(k, {0x31, 0x32});
  draws = {3};
  EXPECT_EQ(pick(), 0xFFFFFFA5u);  // the terminator as a signed byte
  ASSERT_EQ(f.calls_to(fn::Randi).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::Randi)[0].arg(3), 7u);
  ASSERT_EQ(f.calls_to(fn::IsNameUnique).size(), 1u);
  // The candidate is tested through its own string, before anything is copied to the slots; name 3
  // lies at 0x300 in the fixture's strings.
  EXPECT_EQ(f.calls_to(fn::IsNameUnique)[0].arg(3), kStrings + 0x300);
  // The packed name is spread over slots of three bytes, two for the character and one for the
  // terminator. Four slots end at byte 11, and a further terminator follows at byte 12.
  EXPECT_EQ(bytes_at(kText, 13), (std::vector<u8>{0x82, 0x64, kEnd, 0x82, 0x65, kEnd, 0x82, 0x66, kEnd, 0x82, 0x67,
                                                  kEnd, kEnd}));
  EXPECT_EQ(bytes_at(kRecord + kRecentAutoNames, 5), (std::vector<u8>{3, 7, 7, 7, 7}));
}

// The name fills slot 0 and the others get a terminator in their first byte only, which is why the
// old 0x32 is still found in slot 1.
TEST_F(AutoName, AShortNameClearsTheSlotsBehindIt) {
  for (u32 k = 0; k < 4; ++k) set_slot(k, {0x31, 0x32});
  draws = {0};
  pick();
  EXPECT_EQ(bytes_at(kText, 7), (std::vector<u8>{0x82, 0x60, kEnd, kEnd, 0x32, kEnd, kEnd}));
  EXPECT_EQ(u8_at(slot_address(3)), kEnd);
  EXPECT_EQ(typed(), (std::vector<u8>{0x82, 0x60}));
}

TEST_F(AutoName, SavedAndRecentNamesAreDrawnAgainAndTheHistoryShifts) {
  f.set_bytes(kRecord + kRecentAutoNames, {1, 2, 4, 5, 6});
  u32 unique_calls = 0;
  // The first answer is 0x100, whose low byte is zero: the whole word has to be tested, or name 0
  // would pass as unsaved.
  f.stub(fn::IsNameUnique, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = unique_calls++ == 0 ? 0x100 : 0; });
  draws = {0, 4, 6, 2, 1, 5, 3};  // 0 saved, then 4, 6, 2, 1, 5 recent, then 3
  // Name 0 is not in the history, so only the saved-name test can turn it down. The next five are
  // all in the history, and the seventh draw, 3, is accepted. It enters at the front, the others
  // move back one place and the oldest, 6, falls out.
  pick();
  EXPECT_EQ(f.calls_to(fn::Randi).size(), 7u);
  for (const auto& c : f.calls_to(fn::Randi)) EXPECT_EQ(c.arg(3), 7u);  // counted again each pass
  EXPECT_EQ(typed(), kSevenNames[3]);
  EXPECT_EQ(bytes_at(kRecord + kRecentAutoNames, 5), (std::vector<u8>{3, 1, 2, 4, 5}));
}

TEST_F(AutoName, TheWholeDrawIsComparedWithTheRecentNames) {
  // 0x103 has the low byte of recent name 3 but is another number.
  f.set_bytes(kRecord + kRecentAutoNames, {3, 7, 7, 7, 7});
  set_string(kStrings + 0x8000, {0x83, 0x40});
  // The table is indexed with the full draw, so a name has to exist at index 259 for this case.
  f.set_u32(kAutoNames + 4 * 0x103, kStrings + 0x8000);
  draws = {0x103};
  pick();
  EXPECT_EQ(f.calls_to(fn::Randi).size(), 1u);
  EXPECT_EQ(typed(), (std::vector<u8>{0x83, 0x40}));
  // The comparison uses the full number but the history keeps a byte, so 0x103 is stored as 3,
  // next to the 3 that was already there.
  EXPECT_EQ(bytes_at(kRecord + kRecentAutoNames, 5), (std::vector<u8>{3, 3, 7, 7, 7}));
}

TEST_F(AutoName, NoDrawableNameStopsWithAMessage) {
  // The three names that exist, 0 to 2, are all in the history, so no draw can succeed. Guest code
  // would loop here without end; the port gives up with a fatal message instead of hanging.
  set_auto_names({{0x82, 0x60}, {0x82, 0x61}, {0x82, 0x62}});
  f.set_bytes(kRecord + kRecentAutoNames, {0, 1, 2, 3, 3});
  // Callees without recording: the port draws a million times before it stops.
  for (const u32 c : {fn::Randi, fn::IsNameUnique}) rt::remove_hooks(f.cpu(), c);
  rt::register_fn(f.cpu(), fn::Randi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; }, rt::return_kind::r3_r4_f1);
  rt::register_fn(f.cpu(), fn::IsNameUnique, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; }, rt::return_kind::r3_r4_f1);
  EXPECT_THAT(korv::testing::fatal_text_of([&] { pick(); }),
              ::testing::HasSubstr("PickAutoName: no ready-made name can be drawn"));
}

// --- mnNameNew_MainInput ---------------------------------------------------

TEST_F(Typing, AnOpenPopUpTakesTheWholeFrame) {
  f.stub(fn::PopupInput);
  // Any nonzero word here means a pop-up is open. Its handler then gets the frame with the input
  // function's own r3, and A and B never reach the keyboard.
  f.set_u32(kRecord + kVariantPopup, 0x80589900);
  press(kA | kB, 12);
  ASSERT_EQ(f.calls_to(fn::PopupInput).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::PopupInput)[0].arg(3), 0x80581234u);
  EXPECT_EQ(f.calls().size(), 1u);  // no input read, no sound
}

TEST_F(Typing, TheFrameMaskIsStoredLowWordFirst) {
  stub_displays();
  // A stale value in the button word shows that the mask is stored even in a frame that leads to
  // no action.
  f.set_u32(kButtons, 0xDEADBEEF);
  f.set_u16(kCursor, 12);
  buttons = 0x80000400;  // X and a high bit: nothing to do
  f.set_u32(kMenuState + 0x10, 0);
  // The write log keeps the order of stores, which final memory cannot show. Filtering by address
  // leaves the two halves of the 64-bit mask: the low word at 804A04FC first, then zero in the
  // high word.
  const mem::WriteLog log = f.call(fn::MainInput);
  std::vector<std::string> menu_stores;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("804A04F8", 0) == 0 || s.rfind("804A04FC", 0) == 0) menu_stores.push_back(s);
  EXPECT_EQ(menu_stores, (std::vector<std::string>{"804A04FC: 80000400", "804A04F8: 00000000"}));
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(u16_at(kCursor), 12u);
}

// The text cursor stops at 3, the last slot. Typing there fills the slot, keeps the text cursor at
// 3 and moves the key cursor to 57, ready to confirm. Up is held as well and has no effect, since
// A is handled first.
TEST_F(Typing, SetTwoTypesAtOnceAndTheFourthCharacterJumpsToTheConfirmKey) {
  stub_displays();
  f.set_u8(kRecord + kCharSet, 2);
  f.set_bytes(kStrings + 0x200, {0x82, 0x70, kEnd});
  f.set_u32(kKeyMap + 0x1A0 + 4 * 33, kStrings + 0x200);
  struct Case {
    u32 cursor_before, cursor_after, key_after;
  };
  const Case cases[] = {{0, 1, 33}, {2, 3, 33}, {3, 3, 57}};
  for (const Case& c : cases) {
    f.set_u8(kRecord + kTextCursor, u8(c.cursor_before));
    press(kA | kUp, 33);
    EXPECT_EQ(bytes_at(slot_address(c.cursor_before), 3), (std::vector<u8>{0x82, 0x70, kEnd}));
    EXPECT_EQ(u8_at(kRecord + kTextCursor), c.cursor_after);
    EXPECT_EQ(u16_at(kCursor), c.key_after);
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    EXPECT_EQ(f.calls_to(fn::NameDisplay).size(), 1u);
  }
}

TEST_F(Typing, SetsZeroAndOneTypeTheSpaceButOpenThePopUpForOtherKeys) {
  stub_displays();
  // The stub's return value is what the input code must keep in the record as the open pop-up.
  f.stub(fn::PopupSetup, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80589900; });
  // Key 44 is the space: only its first two bytes are compared.
  set_string(kStrings + 0x500, {0x81, 0x40, 0x99});
  f.set_u32(kGlyphTable + 16 * 44, kStrings + 0x500);
  f.set_u8(kRecord + kCharSet, 1);
  f.set_u8(kRecord + kTextCursor, 2);
  press(kA, 44);
  EXPECT_EQ(bytes_at(slot_address(2), 3), (std::vector<u8>{0x81, 0x40, kEnd}));
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 3u);
  EXPECT_TRUE(f.calls_to(fn::PopupSetup).empty());
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));

  // Key 7 has three variants; the popup gets six cells.
  for (u32 w = 0; w < 3; ++w) {
    set_string(kStrings + 0x600 + 0x10 * w, {u8(0x41 + w)});
    f.set_u32(kGlyphTable + 16 * 7 + 4 * w, kStrings + 0x600 + 0x10 * w);
  }
  // The empty string in the fourth word ends the count at three variants, and two cells for each
  // give 6. The choice planted as 5 must return to 0, and the text cursor stays put because
  // opening the pop-up types nothing.
  set_string(kStrings + 0x680, {});
  f.set_u32(kGlyphTable + 16 * 7 + 12, kStrings + 0x680);
  f.set_u8(kConfirmChoice, 5);
  press(kA, 7);
  ASSERT_EQ(f.calls_to(fn::PopupSetup).size(), 1u);
  const auto setup = f.calls_to(fn::PopupSetup)[0];
  EXPECT_EQ(setup.arg(3), kRecord);
  EXPECT_EQ(setup.arg(4), 6u);
  EXPECT_EQ(setup.arg(5), 7u);
  EXPECT_EQ(u8_at(kConfirmChoice), 0u);
  EXPECT_EQ(u32_at(kRecord + kVariantPopup), 0x80589900u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 3u);
}

TEST_F(Typing, ThePopUpCellCountWrapsAtAByte) {
  f.stub(fn::PopupSetup);
  // 130 variants run on through the next entries: 260 cells, passed as 4.
  set_string(kStrings + 0x700, {0x41});
  // Each table entry has four words, so 130 pointers run far beyond key 2. Counting goes by the
  // empty string and not by the entry's size; 130 * 2 = 260 = 0x104, of which the byte 4 is passed
  // on.
  for (u32 w = 0; w < 130; ++w) f.set_u32(kGlyphTable + 16 * 2 + 4 * w, kStrings + 0x700);
  set_string(kStrings + 0x780, {});
  f.set_u32(kGlyphTable + 16 * 2 + 4 * 130, kStrings + 0x780);
  press(kA, 2);
  ASSERT_EQ(f.calls_to(fn::PopupSetup).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::PopupSetup)[0].arg(4), 4u);
}

// Each row drops the winning button of the row before, which shows the order A, START, L or R, B.
// A direction is held in each row too, and the cursor-move function must not be called in any of
// them.
TEST_F(Typing, ButtonPriorityTakesOneThingPerFrame) {
  stub_displays();
  stub_confirm_path();
  f.stub(fn::AddCharacter);
  struct Case {
    u32 mask, key;
    u32 expect;  // the one callee that shows which branch ran
  };
  f.set_u8(kRecord + kCharSet, 2);
  set_slot(0, {0x41});
  const Case cases[] = {
      {kA | kStart | kL | kB | kUp, 10, fn::AddCharacter},  // A first
      {kStart | kL | kR | kB | kUp, 40, 0},                 // START off the confirm keys: cursor to 57
      {kL | kR | kB | kDown, 40, fn::KeySetup},             // then L or R
      {kB | kLeft, 40, fn::NameDisplay},                    // then B (erase)
  };
  for (const Case& c : cases) {
    // State is restored for each row because an earlier one may change it: L or R switches the
    // set, and typing or erasing moves the text cursor.
    f.set_u8(kRecord + kCharSet, 2);
    f.set_u8(kRecord + kTextCursor, 1);
    set_slot(0, {0x41});
    clear_slot(1);
    press(c.mask, c.key);
    if (c.expect != 0) {
      EXPECT_EQ(f.calls_to(c.expect).size(), 1u) << "mask " << c.mask;
      EXPECT_NE(u16_at(kCursor), 57u) << "mask " << c.mask;
    } else {
      EXPECT_EQ(u16_at(kCursor), 57u);
      EXPECT_TRUE(sounds().empty());
    }
    EXPECT_TRUE(f.calls_to(fn::MoveCursor).empty());
  }
}

// With the fixture's table, keys 51 to 53 stand for sets 0 to 2, so the set is the key minus 51.
// Choosing the active set makes no sound and rebuilds nothing. On a switch, the key labels are
// redone from the record while the mode keys are redone from the screen object.
TEST_F(Typing, ModeKeysSwitchTheSetUnlessItIsActive) {
  stub_displays();
  struct Case {
    u32 key, set_before;
    bool switches;
  };
  const Case cases[] = {{51, 0, false}, {51, 2, true}, {52, 0, true}, {52, 1, false}, {53, 1, true}, {53, 2, false}};
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.set_before));
    press(kA, c.key);
    const u32 s = c.key - 51;
    EXPECT_EQ(u8_at(kRecord + kCharSet), c.switches ? s : c.set_before);
    if (!c.switches) {
      EXPECT_TRUE(f.calls().size() == 1u) << "key " << c.key;  // the input read only
      continue;
    }
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    ASSERT_EQ(f.calls_to(fn::KeySetup).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::KeySetup)[0].arg(3), kRecord);
    EXPECT_EQ(f.calls_to(fn::KeySetup)[0].arg(4), s);
    ASSERT_EQ(f.calls_to(fn::ModeKeys).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(3), kScreen);
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(4), c.key);
  }
}

// The cancel key leaves even with a character typed. B differs: it erases first and leaves only
// once the first slot is empty.
TEST_F(Typing, CancelLeavesWithoutAName) {
  f.stub(fn::Leave);
  set_slot(0, {0x41});
  press(kA, kCancelKey);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  ASSERT_EQ(f.calls_to(fn::Leave).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::Leave)[0].arg(3), 0u);
}

// A text cursor of 3 is ambiguous, as it does not move past the last slot: the fourth character
// may or may not be there. Erase therefore looks at the current slot first. If filled, it is
// cleared and the cursor stays; if empty, the cursor steps back and clears that slot. With three
// characters and cursor 3, slot 2 is cleared and the cursor becomes 2. With nothing to erase,
// sound 3 follows sound 0 and the name is not redrawn.
TEST_F(Typing, EraseClearsTheCurrentSlotOrThePreviousOne) {
  stub_displays();
  struct Case {
    u32 mask, key;
    std::vector<std::vector<u8>> slots;
    u32 cursor_before;
    std::vector<u8> typed_after;
    u32 cursor_after;
    std::vector<u32> sounds;
    u32 displays;
  };
  const Case cases[] = {
      {kA, kEraseKey, {{1}, {2}, {3}, {4}}, 3, {1, 2, 3}, 3, {0}, 1},
      {kA, kEraseKey, {{1}, {2}, {3}, {}}, 3, {1, 2}, 2, {0}, 1},
      {kA, kEraseKey, {{1}, {}, {}, {}}, 1, {}, 0, {0}, 1},
      {kA, kEraseKey, {{}, {}, {}, {}}, 0, {}, 0, {0, 3}, 0},
      {kB, 20, {{1}, {2}, {}, {}}, 2, {1}, 1, {0}, 1},
      {kB, 20, {{1}, {}, {}, {}}, 0, {}, 0, {0}, 1},  // the current slot holds the character
  };
  for (const Case& c : cases) {
    for (u32 k = 0; k < 4; ++k) c.slots[k].empty() ? clear_slot(k) : set_slot(k, c.slots[k]);
    f.set_u8(kRecord + kTextCursor, u8(c.cursor_before));
    press(c.mask, c.key);
    EXPECT_EQ(typed(), c.typed_after) << "cursor " << c.cursor_before;
    EXPECT_EQ(u8_at(kRecord + kTextCursor), c.cursor_after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(f.calls_to(fn::NameDisplay).size(), c.displays);
  }
}

TEST_F(Typing, BWithNothingTypedLeaves) {
  f.stub(fn::Leave);
  stub_displays();
  // A text cursor of 2 would suggest typed characters, but it is not consulted for the decision to
  // leave.
  f.set_u8(kRecord + kTextCursor, 2);
  for (u32 k = 0; k < 4; ++k) clear_slot(k);
  set_slot(1, {0x41});  // only the first slot tells whether anything is typed
  press(kB, 20);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  ASSERT_EQ(f.calls_to(fn::Leave).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::Leave)[0].arg(3), 0u);
  EXPECT_EQ(u8_at(slot_address(1)), 0x41u);
}

// The cursor goes to the first empty slot, or stays on the last one when the name is full: lengths
// 3 and 4 both give 3. The old cursor value 1 has no part in it.
TEST_F(Typing, RandomNameSetsTheTextCursorFromTheNewLength) {
  stub_displays();
  struct Case {
    u32 length;
    u32 cursor_after;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
  for (const Case& c : cases) {
    f.stub(fn::PickAutoName, [&c](rt::Cpu& cpu) {
      for (u32 k = 0; k < 4; ++k) rt::write8(cpu, slot_address(k), k < c.length ? 0x41 : kEnd);
    });
    f.set_u8(kRecord + kTextCursor, 1);
    press(kA, kRandomKey);
    ASSERT_EQ(f.calls_to(fn::PickAutoName).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::PickAutoName)[0].arg(3), kScreen);
    EXPECT_EQ(u8_at(kRecord + kTextCursor), c.cursor_after) << "length " << c.length;
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    EXPECT_EQ(f.calls_to(fn::NameDisplay).size(), 1u);
  }
}

// The counters show that the checks run in order and stop at the first refusal: empty first slot,
// spaces only, already saved, not allowed. The answers 0x100 and 0x80000000 have a zero low byte,
// so the whole word must be tested. After a refusal the key cursor and text cursor stay where they
// were, so the name can be edited further.
TEST_F(Typing, ConfirmTestsEachRefusalInTurn) {
  stub_displays();
  stub_confirm_path();
  struct Case {
    bool empty;
    u32 spaces, unique, refused;
    u32 space_tests, unique_tests, refused_tests;
  };
  const Case cases[] = {
      {true, 0, 0, 0, 0, 0, 0},
      {false, 1, 0, 0, 1, 0, 0},
      {false, 0, 0x100, 0, 1, 1, 0},
      {false, 0, 0, 0x80000000, 1, 1, 1},
  };
  for (const Case& c : cases) {
    if (c.empty) {
      clear_slot(0);
      // A character behind an empty first slot does not count as a name.
      set_slot(1, {0x41});
    } else {
      set_slot(0, {0x41});
    }
    spaces = c.spaces;
    unique = c.unique;
    refused = c.refused;
    f.set_u8(kRecord + kTextCursor, 1);
    press(kA, 56);
    EXPECT_EQ(sounds(), (std::vector<u32>{3}));
    EXPECT_EQ(f.calls_to(fn::OnlySpaces).size(), c.space_tests);
    EXPECT_EQ(f.calls_to(fn::IsNameUnique).size(), c.unique_tests);
    EXPECT_EQ(f.calls_to(fn::IsNameNotAllowed).size(), c.refused_tests);
    EXPECT_TRUE(f.calls_to(fn::CreateNameAtIndex).empty());
    EXPECT_TRUE(f.calls_to(fn::Leave).empty());
    EXPECT_EQ(u8_at(kRecord + kTextCursor), 1u);
    EXPECT_EQ(u16_at(kCursor), 56u);
  }
}

// The slots are joined in a stack buffer with the gap left out: 82 60, 41 and 82 61 give five
// bytes and a terminator. Both name checks receive that same buffer.
TEST_F(Typing, ConfirmBuildsTheNameInTheFrameSkippingEmptySlots) {
  stub_displays();
  stub_confirm_path();
  set_slot(0, {0x82, 0x60});
  clear_slot(1);
  set_slot(2, {0x41});
  set_slot(3, {0x82, 0x61});
  // 0x9C is above 127, so the slot has to be read as an unsigned byte to reach the callees as 156.
  f.set_u8(kRecord + kNameSlot, 0x9C);
  f.stub(fn::PressingPort, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x103; });
  std::vector<u8> seen_unique, seen_refused;
  // The buffer lives in the caller's stack frame, so its bytes are copied during the call, and
  // before r3 is overwritten with the answer.
  f.stub(fn::IsNameUnique, [&](rt::Cpu& cpu) { seen_unique = bytes_at(cpu.regs.gpr[3], 6); cpu.regs.gpr[3] = 0; });
  f.stub(fn::IsNameNotAllowed,
         [&](rt::Cpu& cpu) { seen_refused = bytes_at(cpu.regs.gpr[3], 6); cpu.regs.gpr[3] = 0; });
  press(kStart, 57);
  const std::vector<u8> name = {0x82, 0x60, 0x41, 0x82, 0x61, kEnd};
  EXPECT_EQ(seen_unique, name);
  EXPECT_EQ(seen_refused, name);
  const auto u = f.calls_to(fn::IsNameUnique);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0].arg(3), u[0].sp + 36);
  EXPECT_EQ(f.calls_to(fn::IsNameNotAllowed)[0].arg(3), u[0].sp + 36);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  ASSERT_EQ(f.calls_to(fn::CreateNameAtIndex).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::CreateNameAtIndex)[0].arg(3), 0x9Cu);
  ASSERT_EQ(f.calls_to(fn::WriteName).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::WriteName)[0].arg(3), 0x9Cu);
  EXPECT_EQ(f.calls_to(fn::WriteName)[0].arg(4), 3u);  // the port as a byte
  ASSERT_EQ(f.calls_to(fn::Leave).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::Leave)[0].arg(3), 1u);
  // Sound, create, port, write, leave, in that order.
  std::vector<u32> order;
  // Filtering keeps this check to the five steps whose order matters and ignores other callees,
  // such as the name checks.
  for (const u32 t : targets())
    if (t == fn::Sound || t == fn::CreateNameAtIndex || t == fn::PressingPort || t == fn::WriteName || t == fn::Leave)
      order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{fn::Sound, fn::CreateNameAtIndex, fn::PressingPort, fn::WriteName, fn::Leave}));
}

// On any key tried here other than 56 and 57, START is a shortcut: the cursor goes silently to 57
// and no check runs, so a second START is needed to confirm.
TEST_F(Typing, StartConfirmsOnlyOnTheConfirmKeys) {
  stub_confirm_path();
  set_slot(0, {0x41});
  for (const u32 key : {0u, 49u, 50u, 55u, 58u}) {
    press(kStart, key);
    EXPECT_EQ(u16_at(kCursor), 57u) << "key " << key;
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(f.calls_to(fn::OnlySpaces).empty());
  }
  for (const u32 key : {56u, 57u}) {
    press(kStart, key);
    EXPECT_EQ(f.calls_to(fn::Leave).size(), 1u) << "key " << key;
  }
}

// L steps down and R steps up through the three sets, wrapping at both ends: L from 0 gives 2, R
// from 2 gives 0. With both held L wins, so set 1 becomes 0. Unlike the mode keys, this also
// refreshes the cursor key's text, because the cursor is not on the key that caused the change.
TEST_F(Typing, LAndRCycleTheSets) {
  stub_displays();
  struct Case {
    u32 mask, before, after;
  };
  const Case cases[] = {{kL, 0, 2}, {kL, 1, 0}, {kL, 2, 1}, {kR, 0, 1}, {kR, 1, 2}, {kR, 2, 0}, {kL | kR, 1, 0},
                        {kL | kR, 0, 2}};
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.before));
    // The extra high bit tells the two callees apart: one gets the key cut to a byte, the other
    // the full halfword.
    press(c.mask, 0x10C);
    EXPECT_EQ(u8_at(kRecord + kCharSet), c.after) << "mask " << c.mask << " set " << c.before;
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    ASSERT_EQ(f.calls_to(fn::KeySetup).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::KeySetup)[0].arg(4), c.after);
    ASSERT_EQ(f.calls_to(fn::ModeKeys).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(3), kScreen);
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(4), 0x0Cu);  // as a byte
    ASSERT_EQ(f.calls_to(fn::CursorKeyText).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(3), kRecord);
    EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(4), 0x10Cu);
  }
}

// Only a move that lands on a grid key, below 50, updates the remembered key. Going from 10 to 57
// or from 47 to 52 keeps the old 3, which is what later leads back to the right row or column. The
// sound depends on the key having changed, so left on 56 is silent.
TEST_F(Typing, DirectionsMoveTheCursorAndRememberGridKeys) {
  struct Case {
    u32 mask, key, set, grid;
    u32 key_after, grid_after;
    bool sound;
  };
  const Case cases[] = {
      {kUp, 11, 0, 3, 10, 10, true},      {kUp, 10, 0, 3, 57, 3, true},      {kLeft, 47, 1, 3, 52, 3, true},
      {kRight, 53, 0, 13, 48, 48, true},  {kLeft, 56, 0, 3, 56, 3, false},   {kConfirmBit, 22, 0, 3, 22, 3, false},
      {kDown | kUp, 22, 0, 3, 21, 21, true},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.set));
    f.set_u8(kRecord + kLastGridKey, u8(c.grid));
    press(c.mask, c.key);
    EXPECT_EQ(u16_at(kCursor), c.key_after) << "mask " << c.mask << " key " << c.key;
    EXPECT_EQ(u8_at(kRecord + kLastGridKey), c.grid_after);
    EXPECT_EQ(sounds(), c.sound ? std::vector<u32>{2} : std::vector<u32>{});
  }
}

TEST_F(Typing, TheMovedKeyIsTakenAsAByte) {
  f.stub(fn::MoveCursor, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x109; });
  f.set_u8(kRecord + kLastGridKey, 3);
  press(kDown, 9);
  ASSERT_EQ(f.calls_to(fn::MoveCursor).size(), 1u);
  const auto m = f.calls_to(fn::MoveCursor)[0];
  EXPECT_EQ(m.arg(3), kRecord);
  EXPECT_EQ(m.arg(4), kDown);
  // Only the low byte of the key argument is checked; the register's upper bits are left open.
  EXPECT_EQ(m.arg(5) & 0xFF, 9u);
  EXPECT_TRUE(sounds().empty());  // 0x109 is key 9: no move
  EXPECT_EQ(u16_at(kCursor), 9u);
  EXPECT_EQ(u8_at(kRecord + kLastGridKey), 3u);
}

TEST_F(Typing, SideKeysFollowTheHandlerTable) {
  stub_displays();
  f.stub(fn::Leave);
  f.stub(fn::PickAutoName);
  // The seven handlers ranked by address: cancel, modes 0..2, erase, random,
  // confirm; keys given them out of that order.
  const u32 handler[7] = {0x8023C700, 0x8023C710, 0x8023C720, 0x8023C730, 0x8023C740, 0x8023C750, 0x8023C760};
  // Key 50 gets the sixth address and so the random name, key 54 the lowest and so cancel. Keys 50
  // and 57 share an address and must act alike.
  const u32 table[8] = {handler[5], handler[3], handler[1], handler[2], handler[0], handler[4], handler[6], handler[5]};
  for (u32 k = 0; k < 8; ++k) f.set_u32(kSideKeyHandlers + 4 * k, table[k]);
  set_slot(0, {0x41});
  f.set_u8(kRecord + kTextCursor, 1);
  clear_slot(1);
  press(kA, 50);  // random name
  EXPECT_EQ(f.calls_to(fn::PickAutoName).size(), 1u);
  f.set_u8(kRecord + kCharSet, 0);
  press(kA, 51);  // mode 2
  EXPECT_EQ(u8_at(kRecord + kCharSet), 2u);
  press(kA, 52);  // mode 0
  EXPECT_EQ(u8_at(kRecord + kCharSet), 0u);
  press(kA, 53);  // mode 1
  EXPECT_EQ(u8_at(kRecord + kCharSet), 1u);
  press(kA, 54);  // cancel
  ASSERT_EQ(f.calls_to(fn::Leave).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::Leave)[0].arg(3), 0u);
  set_slot(0, {0x41});
  // The text cursor is put on the filled slot, so erase clears it in place. That leaves the name
  // empty for the confirm press that follows, which must be refused.
  f.set_u8(kRecord + kTextCursor, 0);
  press(kA, 55);  // erase
  EXPECT_EQ(u8_at(slot_address(0)), kEnd);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  press(kA, 56);  // confirm: nothing typed
  EXPECT_EQ(sounds(), (std::vector<u32>{3}));
  press(kA, 57);  // random name again
  EXPECT_EQ(f.calls_to(fn::PickAutoName).size(), 1u);
}

TEST_F(Typing, AHandlerTableWithoutSevenHandlersIsRefused) {
  // The remainder by 6 yields just six different addresses for the eight keys. The ranking needs
  // seven to name the actions, so the port stops with a message instead of running a wrong one.
  for (u32 k = 0; k < 8; ++k) f.set_u32(kSideKeyHandlers + 4 * k, 0x8023C700 + 0x10 * (k % 6));
  EXPECT_THAT(korv::testing::fatal_text_of([&] { press(kA, 50); }), ::testing::HasSubstr("no block at"));
}

TEST_F(Typing, AOnAKeyAboveTheSideKeysDoesNothing) {
  press(kA, 58);
  EXPECT_EQ(f.calls().size(), 1u);  // the input read only
  EXPECT_EQ(u16_at(kCursor), 58u);
}

// --- mnNameNew_8023BAA8 ------------------------------------------------------

TEST_F(Typing, CursorMovesOverTheGridAndTheSideKeys) {
  // On the grid, left adds 5 and right subtracts 5. Beyond the edge columns the move goes to the
  // mode key of the current set, 51 + set, so left from 49 in set 2 gives 53; with set 3 or 0xFF
  // there is no such key and the cursor stays. From key 57 the last grid key gives the column:
  // with 40, up enters at 44, and with 44, down enters at 40. Up beats down, and left beats right.
  struct Case {
    u32 mask, key, grid, set, expected;
  };
  const Case cases[] = {
      {kUp, 0, 0, 0, 57},     {kUp, 45, 0, 0, 57},    {kDown, 4, 0, 0, 57},   {kDown, 48, 0, 0, 49},
      {kLeft, 44, 0, 0, 49},  {kLeft, 45, 0, 0, 51},  {kLeft, 49, 0, 2, 53},  {kLeft, 46, 0, 3, 46},
      {kRight, 5, 0, 0, 0},   {kRight, 4, 0, 1, 52},  {kRight, 0, 0, 3, 0},   {kRight, 2, 0, 0xFF, 2},
      {kUp, 51, 0, 0, 50},    {kDown, 50, 0, 0, 51},  {kDown, 55, 0, 0, 56},  {kUp, 56, 0, 0, 55},
      {kUp, 54, 0, 0, 53},    {kLeft, 50, 18, 0, 3},  {kRight, 50, 18, 0, 48}, {kLeft, 55, 24, 0, 4},
      {kRight, 52, 20, 0, 45}, {kRight, 56, 18, 0, 56}, {kLeft, 56, 18, 0, 56}, {kRight, 57, 18, 0, 57},
      {kUp, 57, 40, 0, 44},   {kDown, 57, 44, 0, 40}, {kUp | kDown, 57, 7, 0, 9}, {kLeft | kRight, 12, 0, 0, 17},
      {kDown | kRight, 57, 7, 0, 5},
  };
  for (const Case& c : cases) {
    // The remembered grid key and the set are inputs to the move just as the key is, so each row
    // plants them.
    f.set_u8(kRecord + kLastGridKey, u8(c.grid));
    f.set_u8(kRecord + kCharSet, u8(c.set));
    EXPECT_EQ(call_r3(fn::MoveCursor, {kRecord, c.mask, 0x300 | c.key}), c.expected)
        << "mask " << c.mask << " key " << c.key << " set " << c.set;
  }
}

// --- mnNameNew_8023B224 -------------------------------------------------------

TEST_F(Typing, LeavingGoesBackByGameMode) {
  // The low byte of the mode picks the way back: 27 the tournament, 1 the name menu, any other
  // tried here character select. The saved flag is also a byte, so 0x100 counts as not saved. The
  // tournament gets the slot of a saved name, or 120, one past the last record. For the name menu
  // the argument turns nonzero between 24 and 25 names, and without a save it stays 0.
  struct Case {
    u32 saved, mode, count, slot;
    u32 back_to;           // fn::TournamentBack, fn::BackToNameMenu or fn::CharSelBack
    u32 argument;          // its r3
    bool saves;
  };
  const Case cases[] = {
      {1, 27, 0, 7, fn::TournamentBack, 7, true},      {0, 27, 0, 7, fn::TournamentBack, 120, false},
      {0x100, 27, 0, 7, fn::TournamentBack, 120, false}, {1, 0x11B, 0, 9, fn::TournamentBack, 9, true},
      {1, 1, 25, 30, fn::BackToNameMenu, 5, true},     {1, 1, 24, 30, fn::BackToNameMenu, 0, true},
      {0, 1, 100, 30, fn::BackToNameMenu, 0, false},   {1, 0x101, 40, 35, fn::BackToNameMenu, 5, true},
      {1, 2, 0, 3, fn::CharSelBack, 0, true},          {0, 0x105, 0, 3, fn::CharSelBack, 0, false},
  };
  for (const Case& c : cases) {
    game_mode = c.mode;
    name_count = c.count;
    f.set_u8(kRecord + kNameSlot, u8(c.slot));
    f.set_u16(kInputLock, 0);
    f.clear_calls();
    call_r3(fn::Leave, {c.saved});
    const std::string at = "saved " + std::to_string(c.saved) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(f.calls_to(fn::SaveChanges).size(), c.saves ? 1u : 0u) << at;
    if (c.saves) {
      // Saving has to be the first call, before the texts and the menu are torn down; the way back
      // comes last.
      EXPECT_EQ(f.calls()[0].target, fn::SaveChanges) << at;
    }
    ASSERT_EQ(f.calls_to(c.back_to).size(), 1u) << at;
    if (c.back_to != fn::CharSelBack) {
      EXPECT_EQ(f.calls_to(c.back_to)[0].arg(3), c.argument) << at;
    }
    EXPECT_EQ(f.calls().back().target, c.back_to) << at;
    // Going back to the name menu skips the teardown and sets the input lock to 5 instead. The
    // other two ways free the texts and the menu before they hand over.
    const bool torn_down = c.back_to != fn::BackToNameMenu;
    EXPECT_EQ(f.calls_to(fn::FreeAllTexts).size(), torn_down ? 1u : 0u) << at;
    EXPECT_EQ(f.calls_to(fn::MenuTeardown).size(), torn_down ? 1u : 0u) << at;
    EXPECT_EQ(u16_at(kInputLock), c.back_to == fn::BackToNameMenu ? 5u : 0u) << at;
    // The tournament test comes first and settles the matter with one query; otherwise the mode is
    // asked for a second time.
    EXPECT_EQ(f.calls_to(fn::GameMode).size(), c.back_to == fn::TournamentBack ? 1u : 2u) << at;
  }
}

// --- The confirmation against the name list's ports ----------------------------

struct WithNameList : Typing {
  // Lets the confirmation run against the real name list instead of fixed answers, so the name
  // built on the stack and the names in the records have to agree in format.
  WithNameList() {
    // The stand-ins' hooks would set r3 before the list's ports read it.
    for (const u32 c : {fn::IsNameUnique, fn::IsNameNotAllowed, fn::CreateNameAtIndex, fn::GetNameCount})
      rt::remove_hooks(f.cpu(), c);
    f.register_unit("vantor/mn/mnname");
    for (const auto& [function, callees] : mn_name_fixture::unit_call_sites()) plant_call_counts(f, function, callees);
    f.stub(mn_name_fixture::fn::InitNameRecord);
    f.set_u8(mn_name_fixture::kTerminator, kEnd);
    // A terminator in a record's first name byte marks it as free. Records 0 and 1 are then
    // filled, which makes 2 the free slot that the keyboard is told to use.
    for (u32 s = 0; s < 120; ++s) f.set_u8(name_record(s) + 408, kEnd);
    set_string(name_record(0) + 408, {0x82, 0x60, 0x82, 0x61});
    set_string(name_record(1) + 408, {0x82, 0x62});
    // The refused list: one name, then the end.
    set_string(kRefusedNames + 0x100, {0x83, 0x41});
    f.set_u32(kRefusedNames, kRefusedNames + 0x100);
    f.set_u32(kRefusedNames + 4, kStrings + 0xF000);
    stub_displays();
    // Mode 2 leads out through character select, so a call to that function tells an accepted name
    // from a refused one.
    game_mode = 2;
    f.set_u8(kRecord + kNameSlot, 2);
  }
  // Slots beyond the given characters are emptied, so a shorter name does not inherit the end of
  // the previous one.
  void type(const std::vector<std::vector<u8>>& chars) {
    for (u32 k = 0; k < 4; ++k) k < chars.size() ? set_slot(k, chars[k]) : clear_slot(k);
  }
};

// The names fail for different reasons. The second shows that trailing spaces do not make a name
// new: 82 62 followed by two spaces still matches record 1. The third is in no record and falls to
// the refused list. In each case record 2 must stay free.
TEST_F(WithNameList, SavedAndRefusedNamesAreTurnedDown) {
  const std::vector<std::vector<std::vector<u8>>> names = {
      {{0x82, 0x60}, {0x82, 0x61}},                // saved in record 0
      {{0x82, 0x62}, {0x81, 0x40}, {0x81, 0x40}},  // record 1 with trailing double-byte spaces
      {{0x83, 0x41}},                              // on the refused list
  };
  for (const auto& name : names) {
    type(name);
    press(kA, 56);
    EXPECT_EQ(sounds(), (std::vector<u32>{3}));
    EXPECT_TRUE(f.calls_to(fn::CharSelBack).empty());
    EXPECT_EQ(u8_at(name_record(2) + 408), kEnd);
  }
}

// The name shares its first character with record 0 but differs after it, so a match on the
// beginning alone must not refuse it.
TEST_F(WithNameList, ANewNameIsCreatedAndWrittenIntoTheFreeRecord) {
  type({{0x82, 0x60}, {0x41}});
  // A value other than the expected 0x81 proves that saving really writes this byte.
  f.set_u8(name_record(2) + 417, 0x33);
  press(kA, 57);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(bytes_at(name_record(2) + 408, 4), (std::vector<u8>{0x82, 0x60, 0x41, kEnd}));
  EXPECT_EQ(u8_at(name_record(2) + 417), 0x81u);
  ASSERT_EQ(f.calls_to(mn_name_fixture::fn::InitNameRecord).size(), 1u);
  EXPECT_EQ(f.calls_to(mn_name_fixture::fn::InitNameRecord)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(fn::SaveChanges).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::CharSelBack).size(), 1u);
}

}  // namespace
}  // namespace korv::game::mn_name_entry_typing
