// The name-entry keyboard's main paths on the port fixture: entering and
// building the screen, typing, erasing and leaving, confirming a name, the
// cursor moves, the glyph-variant pop-up, the random name and the screen's
// leaving.
#include <gtest/gtest.h>

#include <vector>

#include "mn_name_entry_fixture.h"

namespace korv::game::mn_name_entry_smoke {
namespace {

using namespace mn_name_entry_fixture;

// Bits of the frame's button mask, which the tests put in `buttons` for the port's input read to
// answer.
constexpr u32 kA = 0x200;
constexpr u32 kB = 0x20;
constexpr u32 kRight = 0x8;

// Runs the real entry function before each key press, so these tests start from the record, joints
// and texts that the port itself builds.
struct Keyboard : ::testing::Test, NameEntry {
  // The keyboard entered from the name menu with the cursor on `key`.
  void enter(u32 slot, u32 key) {
    // Entry chooses its own starting key, so the wanted key is planted afterwards. It goes to two
    // places, the global halfword and the record's byte copy, to keep them in agreement. Clearing
    // the log hides the calls made while building.
    call_r3(fn::EnterFromMnName, {slot});
    f.set_u16(kCursor, u16(key));
    f.set_u8(kRecord + kCursorKey, u8(key));
    f.clear_calls();
  }
  // The log is cleared before the frame runs, so counts and sounds read after a press belong to
  // that press alone.
  void press(u32 mask) {
    buttons = mask;
    f.clear_calls();
    call_r3(fn::MainInput, {kGObjArea});
  }
};

// The slot argument 0x12C is stored as a byte: 300 - 256 = 44. With three ready-made names the
// five history entries are filled with 3, one past the last valid index, so no name counts as
// recent on a new screen.
TEST_F(Keyboard, EnteringFromTheNameMenuBuildsTheScreen) {
  language_us = 1;
  set_auto_names({{0x82, 0x60}, {0x82, 0x61}, {0x82, 0x62}});
  call_r3(fn::EnterFromMnName, {0x12C});
  EXPECT_EQ(u8_at(kNameState), 1u);
  EXPECT_EQ(u16_at(kCursor), 45u);
  EXPECT_EQ(u8_at(kPortInUse), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(u8_at(slot_address(k)), kEnd);
    EXPECT_EQ(u8_at(slot_address(k) + 1), 0x11u);  // only the first byte is cleared
  }
  EXPECT_EQ(u32_at(kScreenGObjWord), kGObjArea);
  EXPECT_EQ(u32_at(kGObjArea + 0x2C), kRecord);
  EXPECT_EQ(u8_at(kRecord + kCharSet), 2u);
  EXPECT_EQ(u8_at(kRecord + kNameSlot), 44u);
  EXPECT_EQ(u8_at(kRecord + kCursorKey), 45u);
  EXPECT_EQ(u8_at(kRecord + kLastGridKey), 45u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(u8_at(kRecord + kRecentAutoNames + k), 3u);
  // The 50 keys under the grid joint, key 45 highlighted.
  const u32 grid = u32_at(kRecord + kJoints + 4 * 16);
  EXPECT_EQ(grid, found_joint(kLoadedJoints, 16));
  u32 keys = 0;
  for (const auto& c : f.calls_to(fn::AddChild)) keys += c.arg(3) == grid ? 1 : 0;
  EXPECT_EQ(keys, 50u);
  bool highlighted = false;
  // Joint 46 belongs to key 45. A joint can receive several animation requests, and the assignment
  // overwrites earlier answers, so the last request decides whether the key ends up highlighted at
  // frame 1.
  for (const auto& c : f.calls_to(fn::ReqAnimAll))
    if (c.arg(3) == kLoadedJoints + 0x100 * 46) highlighted = c.farg(1) == 1.0;
  EXPECT_TRUE(highlighted);
  EXPECT_NE(u32_at(kRecord + kKeyText), 0u);
  EXPECT_NE(u32_at(kRecord + kCursorKeyText), 0u);
  EXPECT_EQ(f.calls_to(fn::AddSubText).size(), 50u);
}

// This entry takes the port from the low byte of 0x102, giving 2, and the name slot from the
// current name count, so nine saved names lead to slot 9. The old menu number 7 moves to the
// previous-menu byte before 18 replaces it.
TEST_F(Keyboard, EnteringFromCharacterSelectLoadsTheSectionsAndMakesTheInput) {
  f.set_u8(kCurMenu, 7);
  name_count = 9;
  call_r3(fn::EnterFromMnCharSel, {0x80400000, 0x102});
  EXPECT_EQ(u8_at(kPrevMenu), 7u);
  EXPECT_EQ(u8_at(kCurMenu), 18u);
  EXPECT_EQ(u16_at(kInputLock), 20u);
  EXPECT_EQ(u8_at(kPortInUse), 2u);
  EXPECT_EQ(u16_at(kCursor), 0u);
  EXPECT_EQ(u8_at(kRecord + kNameSlot), 9u);
  const auto loads = f.calls_to(fn::LoadSections);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arg(4), 0x804A0508u);
  EXPECT_EQ(loads[0].arg(5), 0x803EE38Cu);
  // Only eight integer arguments travel in r3 to r10; later ones lie on the stack, so these two
  // are read from guest memory relative to the stack pointer recorded at the call.
  EXPECT_EQ(rt::read32(f.cpu(), loads[0].sp + 196), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), loads[0].sp + 192), 0x803EE6A8u);
  EXPECT_EQ(loads[1].arg(5), 0x803EE6F8u);
  EXPECT_EQ(loads[1].arg(7), 0x803EE708u);
  ASSERT_FALSE(f.calls_to(fn::SetupProc).empty());
  EXPECT_EQ(f.calls_to(fn::SetupProc)[0].arg(4), fn::MainInput);
}

// Walks the text cursor from 0 to 1 and back. The first B finds a character and erases it; the
// second finds the first slot empty and leaves with no save. Both play sound 0, so the calls tell
// the two cases apart.
TEST_F(Keyboard, TypingErasingAndLeavingWithNothingTyped) {
  language_us = 1;
  enter(3, 12);
  const u32 label = kStrings + 0x800;
  f.set_bytes(label, {0x82, 0x60, kEnd});
  // In character set 2 a key's text comes from this pointer array, four bytes per key, and A types
  // it at once with no pop-up.
  f.set_u32(kKeyMap + 0x1A0 + 4 * 12, label);
  press(kA);
  EXPECT_EQ(typed(), (std::vector<u8>{0x82, 0x60}));
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 1u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(fn::AddSubText).size(), 1u);  // the name display
  press(kB);
  EXPECT_TRUE(typed().empty());
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 0u);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  press(kB);
  const auto back = f.calls_to(fn::BackToNameMenu);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].arg(3), 0u);
  EXPECT_EQ(u16_at(kInputLock), 5u);
  EXPECT_TRUE(f.calls_to(fn::SaveChanges).empty());
}

// The slots are filled directly and the text cursor is left alone, since confirming reads the
// slots. Their terminators are dropped on saving: 82 60 and 82 61 become four consecutive bytes at
// offset 408, with one terminator at 412.
TEST_F(Keyboard, ConfirmingANameWritesItAndReturnsAtItsColumn) {
  enter(31, 56);
  f.set_bytes(slot_address(0), {0x82, 0x60, kEnd});
  f.set_bytes(slot_address(1), {0x82, 0x61, kEnd});
  name_count = 32;
  press(kA);
  ASSERT_EQ(f.calls_to(fn::CreateNameAtIndex).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::CreateNameAtIndex)[0].arg(3), 31u);
  EXPECT_EQ(f.calls_to(fn::RumbleOfPort)[0].arg(3), 2u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(u8_at(name_record(31) + 408 + i), (std::vector<u32>{0x82, 0x60, 0x82, 0x61})[i]);
  EXPECT_EQ(u8_at(name_record(31) + 412), kEnd);
  EXPECT_EQ(u8_at(name_record(31) + 417), 0x81u);
  EXPECT_EQ(f.calls_to(fn::SaveChanges).size(), 1u);
  ASSERT_EQ(f.calls_to(fn::BackToNameMenu).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::BackToNameMenu)[0].arg(3), 5u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
}

// A nonzero answer from IsNameUnique means refusal here, whatever its name suggests. The mask
// 0x100 is START, which confirms on key 57 just as A does.
TEST_F(Keyboard, ConfirmingASavedNameIsRefused) {
  enter(31, 57);
  f.set_bytes(slot_address(0), {0x82, 0x60, kEnd});
  unique = 1;
  press(0x100);
  EXPECT_TRUE(f.calls_to(fn::CreateNameAtIndex).empty());
  EXPECT_TRUE(f.calls_to(fn::Leave).empty());
  EXPECT_EQ(sounds(), (std::vector<u32>{3}));
}

// Grid keys are numbered upwards in columns of five, and the numbers grow to the left: right from
// 12 gives 7. Leaving a side key returns to the row of the last grid key, so with grid 13 left
// from 53 gives 13 % 5 = 3 and right gives 45 + 3 = 48.
TEST_F(Keyboard, CursorMoves) {
  struct Case {
    u32 mask, key, grid, set, expected;
  };
  const Case cases[] = {
      {0x1, 10, 0, 0, 57}, {0x1, 11, 0, 0, 10}, {0x2, 14, 0, 0, 57}, {0x4, 47, 0, 1, 52}, {0x4, 7, 0, 0, 12},
      {0x8, 3, 0, 2, 53},  {0x8, 12, 0, 0, 7},  {0x1, 50, 0, 0, 56}, {0x2, 56, 0, 0, 50}, {0x4, 53, 13, 0, 3},
      {0x8, 53, 13, 0, 48}, {0x1, 57, 13, 0, 14}, {0x2, 57, 13, 0, 10}, {0x4, 57, 13, 0, 57}, {0x0, 22, 0, 0, 22},
      {0x3, 22, 0, 0, 21},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + kLastGridKey, u8(c.grid));
    f.set_u8(kRecord + kCharSet, u8(c.set));
    // The key is passed with a bit above its low byte, which must not influence the result.
    EXPECT_EQ(call_r3(fn::MoveCursor, {kRecord, c.mask, 0x100 | c.key}), c.expected)
        << "mask " << c.mask << " key " << c.key;
  }
}

// Cells alternate between the two glyph tables, so two variants make four cells. Moving right adds
// 2 to the choice: choice 2 has bit 0 clear, meaning the first table, and 2 >> 1 = 1 picks its
// second string, 'a'.
TEST_F(Keyboard, PopUpOpensMovesAndTypesAVariant) {
  enter(0, 10);
  f.set_u8(kRecord + kCharSet, 0);
  const u32 entry = kGlyphTable + 16 * 10;
  const u32 second = kSecondGlyphTable + 16 * 10;
  set_string(kStrings + 0x400, {'A'});
  set_string(kStrings + 0x410, {'a'});
  set_string(kStrings + 0x420, {'B'});
  set_string(kStrings + 0x430, {'b'});
  set_string(kStrings + 0x440, {});
  f.set_u32(entry, kStrings + 0x400);
  f.set_u32(entry + 4, kStrings + 0x410);
  // The empty string ends the variant list. Without it the count would run on into the following
  // table words.
  f.set_u32(entry + 8, kStrings + 0x440);
  f.set_u32(second, kStrings + 0x420);
  f.set_u32(second + 4, kStrings + 0x430);
  press(kA);
  // Two variants: four cells, the model posed at frame 2.
  EXPECT_EQ(f.calls_to(fn::AddChild).size(), 4u);
  ASSERT_FALSE(f.calls_to(fn::ReqAnimAll).empty());
  EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[0].farg(1), 2.0);
  EXPECT_EQ(u32_at(kRecord + kVariantPopup), kGObjArea + 0x100);
  EXPECT_EQ(f.calls_to(fn::AddSubText).size(), 4u);
  press(kRight);
  EXPECT_EQ(u8_at(kConfirmChoice), 2u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2}));
  press(kA);
  EXPECT_EQ(u32_at(kRecord + kVariantPopup), 0u);
  EXPECT_EQ(typed(), (std::vector<u8>{'a'}));
  EXPECT_EQ(u8_at(kRecord + kCharSet), 0u);
  EXPECT_EQ(f.calls_to(fn::GObjFree).size(), 1u);
}

// The names must be set before entering, because entry fills the history from their count. The
// second press draws 3 again, finds it in the history and goes on to 1, hence two draws. The
// history then reads 1, 3, 7.
TEST_F(Keyboard, RandomNameSkipsTheRecentOnes) {
  set_auto_names({{0x82, 0x60}, {0x82, 0x61, 0x82, 0x62}, {0x82, 0x63}, {0x82, 0x64, 0x82, 0x65, 0x82, 0x66, 0x82, 0x67},
                  {0x82, 0x68}, {0x82, 0x69}, {0x82, 0x6A}});
  enter(0, 55);
  draws = {3, 3, 1};
  press(kA);
  EXPECT_EQ(typed(), (std::vector<u8>{0x82, 0x64, 0x82, 0x65, 0x82, 0x66, 0x82, 0x67}));
  EXPECT_EQ(u8_at(kText + 12), kEnd);
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 3u);
  press(kA);
  EXPECT_EQ(f.calls_to(fn::Randi).size(), 2u);
  EXPECT_EQ(typed(), (std::vector<u8>{0x82, 0x61, 0x82, 0x62}));
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 2u);
  EXPECT_EQ(u8_at(kRecord + kRecentAutoNames), 1u);
  EXPECT_EQ(u8_at(kRecord + kRecentAutoNames + 1), 3u);
  EXPECT_EQ(u8_at(kRecord + kRecentAutoNames + 2), 7u);
}

// A zero name state makes the screen's process replace itself with the leaving process, which
// frees the screen in a later call.
TEST_F(Keyboard, ScreenHandsOverToItsLeavingProcessAndFreesItself) {
  enter(0, 0);
  f.set_u8(kNameState, 0);
  call_r3(fn::ScreenProc, {kGObjArea});
  EXPECT_EQ(f.calls_to(fn::SetFlagsAll).size(), 3u);
  EXPECT_EQ(f.calls_to(fn::RemoveProc).size(), 1u);
  ASSERT_EQ(f.calls_to(fn::SetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::SetupProc)[0].arg(4), fn::LeavingProc);
  f.clear_calls();
  // The stepped joint reports frame 100 against the 20 planted below, so the leaving animation
  // counts as finished and one call is enough to free everything.
  f.stub(fn::StepJoint, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {100.0, 100.0}; });
  f.set_f32(0x803EDA58 + 0x10, 20.0f);
  call_r3(fn::LeavingProc, {kGObjArea});
  EXPECT_EQ(f.calls_to(fn::FreeText).size(), 2u);  // no name typed, no name text
  EXPECT_EQ(u32_at(kRecord + kKeyText), 0u);
  EXPECT_EQ(f.calls_to(fn::GObjFree).size(), 1u);
}

}  // namespace
}  // namespace korv::game::mn_name_entry_smoke
