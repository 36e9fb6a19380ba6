// The name-entry keyboard's display on the port fixture: the glyph-variant
// pop-up's input, creation, text, highlight and free function, the mode-key
// frames, the cursor key's message, the typed name's text, the key labels,
// the screen's start frames, animation steps, per-frame and leaving
// processes, the record's state, and the tournament's entry.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "mn_name_entry_fixture.h"

namespace korv::game::mn_name_entry_display {
namespace {

using namespace mn_name_entry_fixture;

// Button bits as the stubbed menu input reports them. Several may be set at once, and the tests
// below combine them to pin which one wins.
constexpr u32 kUp = 0x1;
constexpr u32 kDown = 0x2;
constexpr u32 kLeft = 0x4;
constexpr u32 kRight = 0x8;
constexpr u32 kB = 0x20;
constexpr u32 kA = 0x200;
constexpr u32 kScreen = kGObjArea + 0x300;
// An object of its own, outside the area where created objects land, so a test can tell a pop-up
// it laid out from one the code has just made.
constexpr u32 kPopup = 0x80589900;
constexpr u32 kJointPool = 0x80680000;  // joints the tests lay out, + 0x100 n
// Three entries of 12 bytes: opening at +0x00, closing at +0x0C and looping at +0x18. The first
// float of an entry is its start frame and the second its last frame, hence the offsets 0x04, 0x10
// and 0x1C below.
constexpr u32 kRanges = 0x803EDA58;
// The marker's frame for text cursor 0. The wanted frame is this value plus the text cursor, so a
// base of 1.5 with cursor 3 gives 4.5.
constexpr u32 kMarkerBase = 0x804D4C10;
constexpr u32 kLabelNormal = 0x804D4F6C;
constexpr u32 kLabelHighlighted = 0x804D4F68;
constexpr u32 kCellSelected = 0x804D4F70;
constexpr u32 kCellOther = 0x804D4F74;
constexpr u32 kNameColour = 0x804D4F78;
// One message number per side key from key 50 on. The bytes for keys 51 to 53 also serve the
// character keys, picked by the active set.
constexpr u32 kSideMessages = 0x804D4F7C;
// Holds the address of the message table, not the table itself, so a test has to set both the
// pointer and the entries.
constexpr u32 kMessageTables = 0x804D1124;
constexpr u32 kTextCanvas = 0x804D6BB5;
constexpr u32 kPopupCanvas = 0x804D6BB4;
constexpr u32 kLabelOrigin = 0x803EE324;
constexpr u32 kNameOrigin = 0x803EE330;
constexpr u32 kPassWord = 0x804D783C;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Float arguments are read back as f64, so an expected value is first worked out and rounded as
// f32 and then widened. Doing the sum in f64 would miss by the rounding.
f64 single(f32 v) { return f64(v); }

struct Display : ::testing::Test, NameEntry {
  std::vector<f32> local_point = {1.5f, 2.25f, -3.0f};  // what lb_8000B1CC writes

  Display() {
    f.set_u32(kScreenGObjWord, kScreen);
    f.set_u32(kScreen + 0x2C, kRecord);
    f.set_u32(kPopup + 0x2C, kPopupData);
    // Three different coordinates, one of them negative, show a swapped axis or a lost sign in
    // whatever the callers copy from the result.
    f.stub(fn::LocalPoint, [this](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) rt::write32(cpu, cpu.regs.gpr[5] + 4 * k, bits(local_point[k]));
    });
    // Each colour word has a value of its own, so an expected colour also tells which word it was
    // read from.
    f.set_u32(kLabelNormal, 0x10203040);
    f.set_u32(kLabelHighlighted, 0x50607080);
    f.set_u32(kCellSelected, 0x11223344);
    f.set_u32(kCellOther, 0x55667788);
    f.set_u32(kNameColour, 0x99AABBCC);
    // The two canvas numbers differ, so a text made on the wrong canvas fails: the name and the
    // key labels use this one, the pop-up and the cursor key's message the other.
    f.set_u8(kTextCanvas, 0x5B);
    f.set_u8(kPopupCanvas, 0x4A);
  }
  u32 joint(u32 n) { return kJointPool + 0x100 * n; }
  void set_joint(u32 field, u32 j) { f.set_u32(kRecord + kJoints + 4 * field, j); }
  void set_xy(u32 j, f32 x, f32 y) {
    f.set_f32(j + 0x38, x);
    f.set_f32(j + 0x3C, y);
  }
  // n children of `parent` linked first child, next sibling; child k is joint(base + k).
  void link_children(u32 parent, u32 base, u32 n) {
    // The first child hangs at +0x10 and siblings chain through +0x08, with null after the last.
    // link_children(joint(0), 1, 50) thus puts key k of the grid at joint(1 + k).
    f.set_u32(parent + 0x10, n ? joint(base) : 0);
    for (u32 k = 0; k < n; ++k) f.set_u32(joint(base + k) + 0x08, k + 1 < n ? joint(base + k + 1) : 0);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }
  // Records the colour word each sub-text colour call is handed.
  std::vector<std::pair<u32, u32>> colours;
  void record_colours() {
    f.stub(fn::SubTextColour, [this](rt::Cpu& cpu) {
      // The colour comes by pointer, so it is read during the call; the memory behind the pointer
      // may hold something else once the caller has returned.
      colours.push_back({cpu.regs.gpr[4], rt::read32(cpu, cpu.regs.gpr[5])});
    });
  }
};

// --- mnNameNew_GlyphVariantInput -------------------------------------------

struct PopupInput : Display {
  PopupInput() {
    // The callees are stubbed so that the input's own decisions, and the order in which it calls
    // them, are all that the log shows.
    for (const u32 c : {fn::NameDisplay, fn::KeySetup, fn::ModeKeys, fn::CursorKeyText, fn::AddCharacter}) f.stub(c);
    f.set_u32(kRecord + kVariantPopup, kPopup);
    f.set_u8(kRecord + kCharSet, 0);
    f.set_u8(kRecord + kTextCursor, 1);
  }
  // Key `key` of the first table with n variants.
  void variants(u32 key, u32 n) {
    set_string(kStrings + 0x100, {0x41});
    set_string(kStrings + 0x180, {});
    for (u32 w = 0; w < n; ++w) f.set_u32(kGlyphTable + 16 * key + 4 * w, kStrings + 0x100);
    // The entry after the n variants points at a string without characters, which ends the count.
    // A key's row is 16 bytes, or four entries, so n may be at most 3; with 4 the end entry would
    // land in the next key's row.
    f.set_u32(kGlyphTable + 16 * key + 4 * n, kStrings + 0x180);
  }
  // Sets the cursor, the chosen cell and the buttons, but not the record. A case that closes the
  // pop-up or changes the set has to restore those fields before the next press.
  void press(u32 mask, u32 cursor, u32 cell) {
    f.set_u16(kCursor, u16(cursor));
    f.set_u8(kConfirmChoice, u8(cell));
    buttons = mask;
    f.clear_calls();
    // The argument is deliberately not kPopup. The tests expect kPopup to be freed, so the pop-up
    // must come from the record and not from the object passed in.
    call_r3(fn::PopupInput, {0x80581234});
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(PopupInput, AClosesThePopUpAndTypesTheSelectedCell) {
  f.set_u8(kRecord + kCharSet, 1);
  // A is held together with B and Left and must win over both. The cursor 0x10A has a high byte so
  // that the key passed on, 0x0A, shows the narrowing to the low byte.
  press(kA | kB | kLeft, 0x10A, 4);
  // The whole order is pinned. The character is added before the name is displayed, so the display
  // already finds it in its slot.
  EXPECT_EQ(targets(), (std::vector<u32>{fn::MenuButtons, fn::GObjFree, fn::AddCharacter, fn::Sound, fn::NameDisplay}));
  EXPECT_EQ(f.calls_to(fn::GObjFree)[0].arg(3), kPopup);
  EXPECT_EQ(u32_at(kRecord + kVariantPopup), 0u);
  const auto add = f.calls_to(fn::AddCharacter)[0];
  EXPECT_EQ(add.arg(3), slot_address(1));
  EXPECT_EQ(add.arg(4), 0x0Au);
  EXPECT_EQ(add.arg(5), 4u);
  EXPECT_EQ(add.arg(6), 1u);
  EXPECT_EQ(sounds(), (std::vector<u32>{1}));
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 2u);
  EXPECT_EQ(u16_at(kCursor), 0x10Au);
  EXPECT_EQ(u8_at(kRecord + kCharSet), 1u);  // even cell: the set stays
}

TEST_F(PopupInput, AnOddCellSwitchesTheSetExceptOnKeys48And49) {
  struct Case {
    u32 key, cell, set_before, text_cursor;
    u32 set_after, key_after;
  };
  // An odd cell turns set 0 into 1 and sets 1 and 2 into 0; keys 48 and 49 keep their set. Typing
  // in the last slot, text cursor 3, leaves that cursor at 3 and moves the keyboard cursor to key
  // 57.
  const Case cases[] = {
      {10, 1, 0, 1, 1, 10}, {10, 3, 1, 1, 0, 10}, {10, 5, 2, 1, 0, 10}, {10, 1, 0, 3, 1, 57},
      {48, 1, 0, 1, 0, 48}, {49, 3, 1, 3, 1, 57}, {22, 2, 0, 1, 0, 22},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.set_before));
    f.set_u8(kRecord + kTextCursor, u8(c.text_cursor));
    // The previous case's A cleared this word, so the pop-up is put back for each case.
    f.set_u32(kRecord + kVariantPopup, kPopup);
    press(kA, c.key, c.cell);
    const std::string at = "key " + std::to_string(c.key) + " cell " + std::to_string(c.cell);
    EXPECT_EQ(u8_at(kRecord + kCharSet), c.set_after) << at;
    EXPECT_EQ(u16_at(kCursor), c.key_after) << at;
    EXPECT_EQ(f.calls_to(fn::AddCharacter)[0].arg(3), slot_address(c.text_cursor)) << at;
    EXPECT_EQ(u8_at(kRecord + kTextCursor), c.text_cursor < 3 ? c.text_cursor + 1 : 3) << at;
    const bool switches = c.set_after != c.set_before;
    ASSERT_EQ(f.calls_to(fn::KeySetup).size(), switches ? 1u : 0u) << at;
    if (!switches) continue;
    EXPECT_EQ(f.calls_to(fn::KeySetup)[0].arg(3), kRecord);
    EXPECT_EQ(f.calls_to(fn::KeySetup)[0].arg(4), c.set_after);
    ASSERT_EQ(f.calls_to(fn::ModeKeys).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(3), kScreen);
    // The mode keys get the cursor as it stands after typing. The case with key 10 and text cursor
    // 3 both switches the set and jumps, so it expects 57 here; a redraw before the jump would
    // pass 10.
    EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(4), c.key_after);
    ASSERT_EQ(f.calls_to(fn::CursorKeyText).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(3), kRecord);
    EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(4), c.key_after);
  }
}

TEST_F(PopupInput, BClosesWithoutTypingOrSound) {
  // Up is held too, and the cell staying at 1 shows that B returns before any move is considered.
  press(kB | kUp, 10, 1);
  EXPECT_EQ(targets(), (std::vector<u32>{fn::MenuButtons, fn::GObjFree, fn::NameDisplay}));
  EXPECT_EQ(u32_at(kRecord + kVariantPopup), 0u);
  EXPECT_EQ(u8_at(kConfirmChoice), 1u);
  EXPECT_EQ(u8_at(kRecord + kTextCursor), 1u);
}

TEST_F(PopupInput, MovesStayInsideTheCellsOfTheHighlightedKey) {
  // The cells are counted on the highlighted key (record +1), not on the cursor.
  f.set_u8(kRecord + kCursorKey, 20);
  variants(20, 3);  // six cells, three columns
  // The cursor's key gets one variant against the highlighted key's three. Counting on the wrong
  // key would give two cells, and a move such as Right from 2 to 4 would fail.
  variants(10, 1);
  struct Case {
    u32 mask, old, expected;
  };
  // A cell is twice its column plus its row, so Right and Left step by 2 and wrap within six cells
  // (4 to 0, 1 to 5), while Up and Down flip the row (2 to 3). Up and Down win over Left and
  // Right, Left wins over Right, and 0x10 moves nothing.
  const Case cases[] = {
      {kRight, 4, 0}, {kRight, 5, 1}, {kRight, 2, 4}, {kLeft, 0, 4},  {kLeft, 1, 5},         {kLeft, 3, 1},
      {kUp, 2, 3},    {kUp, 3, 2},    {kDown, 4, 5},  {kDown, 1, 0},  {kUp | kLeft, 0, 1},   {kLeft | kRight, 2, 0},
      {kDown | kRight, 4, 5}, {0x10, 3, 3},
  };
  for (const Case& c : cases) {
    press(c.mask, 10, c.old);
    EXPECT_EQ(u8_at(kConfirmChoice), c.expected) << "mask " << c.mask << " from " << c.old;
    // The sound depends on the cell having changed, not on a direction being held.
    EXPECT_EQ(sounds(), c.expected != c.old ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(u32_at(kRecord + kVariantPopup), kPopup);
  }
}

TEST_F(PopupInput, OneVariantOnlyAlternatesRows) {
  f.set_u8(kRecord + kCursorKey, 10);
  variants(10, 1);
  struct Case {
    u32 mask, old, expected;
  };
  // With two cells, a sideways step wraps onto the same cell, so Left from 0 stays at 0 and makes
  // no sound. Up and Down still swap 0 and 1.
  const Case cases[] = {{kLeft, 0, 0}, {kRight, 1, 1}, {kRight, 0, 0}, {kUp, 0, 1}, {kDown, 1, 0}};
  for (const Case& c : cases) {
    press(c.mask, 10, c.old);
    EXPECT_EQ(u8_at(kConfirmChoice), c.expected) << "mask " << c.mask << " from " << c.old;
    EXPECT_EQ(sounds(), c.expected != c.old ? std::vector<u32>{2} : std::vector<u32>{});
  }
}

// --- mnNameNew_GlyphVariantSetup ---------------------------------------------

TEST_F(Display, ThePopUpIsBuiltAtTheKeyWithOneCellPerVariantRow) {
  f.stub(fn::PopupText);
  allocations = 1;  // the pop-up's record apart from the screen's
  // The chosen cell is both the one drawn highlighted and the value copied into the pop-up's first
  // byte, so the pop-up's process starts with nothing to move.
  f.set_u8(kConfirmChoice, 3);
  f.set_u8(kRecord + kCharSet, 1);
  const u32 grid = joint(0);
  set_joint(16, grid);
  link_children(grid, 1, 50);
  // Pop-up joints found in the first loaded tree.
  const u32 root = kLoadedJoints;
  // Joint 4 is the cells' origin, joint 5 gives the column's x and joint 6 the row's y. The 99s
  // sit in the coordinates that should not be used, so mixing up an axis throws the cells far off.
  set_xy(found_joint(root, 4), 1.0f, 2.0f);
  set_xy(found_joint(root, 5), 1.7f, 99.0f);
  set_xy(found_joint(root, 6), 99.0f, 2.3f);
  f.set_bytes(0x803B8528, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0});
  std::vector<u8> offset_seen;
  // Replaces the fixture's stub to read the offset as well. It is passed by address, so its twelve
  // bytes are captured inside the call, while the caller's copy is still in place.
  f.stub(fn::LocalPoint, [&](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; ++i) offset_seen.push_back(u8(rt::read8(cpu, cpu.regs.gpr[4] + i)));
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu, cpu.regs.gpr[5] + 4 * k, bits(local_point[k]));
  });
  // The low bytes count: 0x106 means six cells and 0x30A means key 10. The text function is
  // nevertheless handed both words unnarrowed, as checked at the end.
  EXPECT_EQ(call_r3(fn::PopupSetup, {kRecord, 0x106, 0x30A}), kGObjArea);
  EXPECT_EQ(f.calls_to(fn::GObjCreate)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(fn::SetupProc)[0].arg(4), fn::PopupProc);
  EXPECT_EQ(f.calls_to(fn::InitUserData)[0].arg(5), fn::PopupFree);
  // 36 bytes end just after the word at +0x20, where the pop-up's text is kept.
  EXPECT_EQ(f.calls_to(fn::MemAlloc)[0].arg(3), 36u);
  const u32 data = kPopupData;
  EXPECT_EQ(u8_at(data), 3u);
  // Posed at the frame of the number of variants.
  EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[0].arg(3), root);
  // Six cells are three variants in two rows, so the frame is 6 / 2 = 3.
  EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[0].farg(1), 3.0);
  // At key 10's joint, the offset copied from the guest data.
  const auto local = f.calls_to(fn::LocalPoint);
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].arg(3), joint(1 + 10));
  EXPECT_EQ(offset_seen, (std::vector<u8>{0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0}));
  EXPECT_EQ(f32_at(root + 0x38), 1.5f);
  EXPECT_EQ(f32_at(root + 0x3C), 2.25f);
  EXPECT_EQ(f32_at(root + 0x40), -3.0f);
  // Six cells under joint 4, cell 3 highlighted.
  const f32 hp = 1.7f - 1.0f, vp = 2.3f - 2.0f;
  const auto adds = f.calls_to(fn::AddChild);
  ASSERT_EQ(adds.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    // The pop-up's own model is the first load and each cell a further one, so cell i is the tree
    // at 0x100 * (1 + i).
    const u32 cell = kLoadedJoints + 0x100 * (1 + i);
    EXPECT_EQ(adds[i].arg(3), found_joint(root, 4));
    EXPECT_EQ(adds[i].arg(4), cell);
    EXPECT_EQ(f32_at(cell + 0x38), hp * f32(i >> 1)) << "cell " << i;
    EXPECT_EQ(f32_at(cell + 0x3C), vp * f32(i & 1)) << "cell " << i;
    // Request 0 posed the pop-up's root, so the cells' requests start at index 1.
    EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[1 + i].arg(3), cell);
    EXPECT_EQ(f.calls_to(fn::ReqAnimAll)[1 + i].farg(1), i == 3 ? 1.0 : 0.0);
  }
  const auto text = f.calls_to(fn::PopupText);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].arg(3), data);
  EXPECT_EQ(text[0].arg(4), 0x106u);
  EXPECT_EQ(text[0].arg(5), 1u);
  EXPECT_EQ(text[0].arg(6), 0x30Au);
}

TEST_F(Display, APopUpOnASideKeyStandsAtItsJoint) {
  f.stub(fn::PopupText);
  // Side key 50 + k reads halfword k of the key map as a number among the record's joint fields,
  // so key 52 reads the halfword at offset 4.
  f.set_u16(kKeyMap + 2 * 2, 9);  // key 52 on joints[9]
  set_joint(9, joint(60));
  set_xy(found_joint(kLoadedJoints, 5), 1.0f, 0.0f);
  set_xy(found_joint(kLoadedJoints, 6), 0.0f, 1.0f);
  call_r3(fn::PopupSetup, {kRecord, 2, 52});
  ASSERT_EQ(f.calls_to(fn::LocalPoint).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::LocalPoint)[0].arg(3), joint(60));
  EXPECT_EQ(f.calls_to(fn::AddChild).size(), 2u);
}

// --- mnNameNew_8023D130 ------------------------------------------------------

struct PopupText : Display {
  u32 a = 0, b = 0, c = 0;
  f32 ax = 0.75f, bx = 2.0f, ay = -1.25f, cy = 0.4f;
  PopupText() {
    a = joint(1);
    b = joint(2);
    c = joint(3);
    // The three joints that give the layout: a is the origin, b supplies the column's x and c the
    // row's y. The 50 and 60 below are decoys in the unused coordinates.
    f.set_u32(kPopupData + 0x14, a);
    f.set_u32(kPopupData + 0x18, b);
    f.set_u32(kPopupData + 0x1C, c);
    set_xy(a, ax, ay);
    set_xy(b, bx, 50.0f);
    set_xy(c, 60.0f, cy);
    for (const u32 key : {10u, 48u})
      for (u32 w = 0; w < 4; ++w) {
        // These are marker addresses rather than strings: the top byte names the table, the middle
        // the key and the low digit the pair. 0x82000A01 is the second table, key 10, entry 1.
        f.set_u32(kGlyphTable + 16 * key + 4 * w, 0x81000000 + 0x100 * key + w);
        f.set_u32(kSecondGlyphTable + 16 * key + 4 * w, 0x82000000 + 0x100 * key + w);
      }
    record_colours();
  }
};

TEST_F(PopupText, VariantsStandInColumnsAndRowsOverTheCells) {
  f.set_u8(kConfirmChoice, 2);
  std::vector<u32> text_word_during;
  // Notes the pop-up's text word at every call, which is how the test sees that the word is still
  // null while the sub-texts are being added.
  f.stub(fn::AddSubText, [&](rt::Cpu& cpu) { text_word_during.push_back(rt::read32(cpu, kPopupData + 0x20)); });
  // All three numbers carry a high byte to be dropped: four variants, set 0 and key 10.
  const u32 t = call_r3(fn::PopupText, {kPopupData, 0x104, 0x100, 0x20A});
  EXPECT_EQ(t, kTextArea);
  EXPECT_EQ(u32_at(kPopupData + 0x20), t);
  const auto made = f.calls_to(fn::CreateBareText);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 0u);
  EXPECT_EQ(made[0].arg(4), 0x4Au);
  const auto local = f.calls_to(fn::LocalPoint);
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].arg(3), a);
  EXPECT_EQ(local[0].arg(4), kLabelOrigin);
  EXPECT_EQ(f32_at(t + 0x00), 1.5f);
  // The joint's y is negated on its way into the text, here and in the other texts placed from a
  // joint.
  EXPECT_EQ(f32_at(t + 0x04), -2.25f);
  EXPECT_EQ(f32_at(t + 0x08), -3.0f);
  EXPECT_EQ(u32_at(t + 0x24), 0x3CF5C28Fu);
  EXPECT_EQ(u32_at(t + 0x28), 0x3D23D70Au);
  EXPECT_EQ(u32_at(t + 0x30), 0x10203040u);
  // Steps of 1.25 across and 1.65 down in joint units. Positions are divided by the text's scale,
  // since sub-texts are placed in the scaled space, and the row is negated like the text's own y.
  const f32 dx = bx - ax, dy = cy - ay;
  const f32 sx = std::bit_cast<f32>(0x3CF5C28Fu), sy = std::bit_cast<f32>(0x3D23D70Au);
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 4u);
  // Set 0, key 10: even variants from the first table, odd from the second.
  const u32 strings[4] = {0x81000A00, 0x82000A00, 0x81000A01, 0x82000A01};
  for (u32 i = 0; i < 4; ++i) {
    const f32 ox = f32(i >> 1) * dx;
    EXPECT_EQ(subs[i].arg(3), t);
    EXPECT_EQ(subs[i].arg(4), strings[i]) << "variant " << i;
    EXPECT_EQ(subs[i].farg(1), single(ox / sx)) << "variant " << i;
    EXPECT_EQ(subs[i].farg(2), single((f32(i & 1) * -dy) / sy)) << "variant " << i;
    EXPECT_EQ(subs[i].farg(3), single(sx));
    // The third and fourth float arguments are pinned as well: the horizontal scale, and the
    // column offset before it is divided.
    EXPECT_EQ(subs[i].farg(4), single(ox));
    EXPECT_TRUE(subs[i].float_args());
    EXPECT_EQ(text_word_during[i], 0u);  // stored after the sub-texts
  }
  // Variant 2 is the chosen cell and takes the selected colour, while the other three take the
  // common one.
  EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{
                         {0, 0x55667788}, {1, 0x55667788}, {2, 0x11223344}, {3, 0x55667788}}));
}

TEST_F(PopupText, TheSetDecidesTheTableOfEachVariant) {
  struct Case {
    u32 set, key;
    u32 strings[2];  // variants 0 and 1
  };
  // For key 10, set 1 swaps the tables of even and odd variants and set 2 takes both from the
  // second. Key 48 keeps the first table for even and the second for odd in either set, and 0x101
  // counts as set 1.
  const Case cases[] = {
      {1, 10, {0x82000A00, 0x81000A00}},
      {1, 48, {0x81003000, 0x82003000}},
      {2, 10, {0x82000A00, 0x82000A00}},
      {2, 48, {0x81003000, 0x82003000}},
      {0x101, 10, {0x82000A00, 0x81000A00}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    call_r3(fn::PopupText, {kPopupData, 2, c.set, c.key});
    const auto subs = f.calls_to(fn::AddSubText);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].arg(4), c.strings[0]) << "set " << c.set << " key " << c.key;
    EXPECT_EQ(subs[1].arg(4), c.strings[1]) << "set " << c.set << " key " << c.key;
  }
}

TEST_F(PopupText, NoVariantsStillMakesAndStoresTheText) {
  // 0x300 has a low byte of 0, so no variant is drawn. The text is still made and stored, and the
  // pop-up's free function hands that word on to be destroyed.
  const u32 t = call_r3(fn::PopupText, {kPopupData, 0x300, 0, 10});
  EXPECT_TRUE(f.calls_to(fn::AddSubText).empty());
  EXPECT_EQ(u32_at(kPopupData + 0x20), t);
  EXPECT_NE(t, 0u);
}

// --- fn_8023CFC8 and fn_8023D0F8 ---------------------------------------------

TEST_F(Display, ThePopUpProcMovesTheHighlightWhenTheCellChanges) {
  record_colours();
  f.set_u32(kPopupData + 0x14, joint(0));
  link_children(joint(0), 1, 4);
  f.set_u32(kPopupData + 0x20, 0x80627700);
  f.set_u8(kPopupData, 2);
  // The record's first byte remembers cell 2 as shown while cell 0 is now chosen, and it is this
  // difference that makes the process act.
  f.set_u8(kConfirmChoice, 0);
  call_r3(fn::PopupProc, {kPopup});
  const auto req = f.calls_to(fn::ReqAnimAll);
  ASSERT_EQ(req.size(), 2u);
  // The old cell goes back to frame 0 before the new one gets frame 1, and the label colours
  // follow the same order.
  EXPECT_EQ(req[0].arg(3), joint(1 + 2));
  EXPECT_EQ(req[0].farg(1), 0.0);
  EXPECT_EQ(req[1].arg(3), joint(1 + 0));
  EXPECT_EQ(req[1].farg(1), 1.0);
  const auto anim = f.calls_to(fn::AnimAll);
  ASSERT_EQ(anim.size(), 2u);
  EXPECT_EQ(anim[0].arg(3), joint(3));
  EXPECT_EQ(anim[1].arg(3), joint(1));
  for (const auto& c : f.calls_to(fn::SubTextColour)) EXPECT_EQ(c.arg(3), 0x80627700u);
  EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{2, 0x55667788}, {0, 0x11223344}}));
  EXPECT_EQ(u8_at(kPopupData), 0u);
  f.clear_calls();
  // The first run stored the new cell in the record, so a second run with the same choice has
  // nothing to do.
  call_r3(fn::PopupProc, {kPopup});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Display, ThePopUpsFreeFunctionDestroysTheTextThenTheRecord) {
  f.set_u32(kPopupData + 0x20, 0x80627700);
  call_r3(fn::PopupFree, {kPopupData});
  ASSERT_EQ(f.calls().size(), 2u);
  // The text has to go first, because its address is kept in the record that the second call
  // releases.
  EXPECT_EQ(f.calls()[0].target, fn::FreeText);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80627700u);
  EXPECT_EQ(f.calls()[1].target, fn::Free);
  EXPECT_EQ(f.calls()[1].arg(3), kPopupData);
}

// --- mnNameNew_8023B0F8 --------------------------------------------------------

TEST_F(Display, ModeKeysShowTheCursorAndTheActiveSet) {
  set_joint(10, joint(10));
  set_joint(11, joint(11));
  set_joint(7, joint(7));
  struct Case {
    u32 key, set;
    f64 frames[3];  // sets 0, 1, 2
  };
  // Keys 51 to 53 stand for sets 0 to 2. A mode key shows frame 1 under the cursor, frame 2 when
  // its set is active and the cursor is elsewhere, and 0 otherwise. Key 52 with set 0 gives 2, 1,
  // 0; 0x134 has the low byte 52; set 3 lights nothing.
  const Case cases[] = {
      {52, 0, {2.0, 1.0, 0.0}}, {51, 0, {1.0, 0.0, 0.0}}, {10, 2, {0.0, 0.0, 2.0}},
      {0x134, 1, {0.0, 1.0, 0.0}}, {53, 2, {0.0, 0.0, 1.0}}, {57, 3, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.set));
    f.clear_calls();
    call_r3(fn::ModeKeys, {kScreen, c.key});
    const u32 joints[3] = {joint(10), joint(11), joint(7)};
    // Every joint is requested and then stepped before the next one is touched, so the calls come
    // as three pairs, whatever the key or set.
    ASSERT_EQ(f.calls().size(), 6u);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(f.calls()[2 * k].target, fn::ReqAnimAll);
      EXPECT_EQ(f.calls()[2 * k].arg(3), joints[k]);
      EXPECT_EQ(f.calls()[2 * k].farg(1), c.frames[k]) << "key " << c.key << " set " << c.set << " mode " << k;
      EXPECT_EQ(f.calls()[2 * k + 1].target, fn::AnimAll);
      EXPECT_EQ(f.calls()[2 * k + 1].arg(3), joints[k]);
    }
  }
}

// --- mnNameNew_8023B314 ---------------------------------------------------------

struct CursorText : Display {
  static constexpr u32 kMessages = 0x80640000;
  CursorText() {
    f.set_bytes(kSideMessages, {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x96});
    f.set_u32(kMessageTables, kMessages);
    // A separate text address for every message number lets a test state which message a text is
    // showing.
    for (u32 m = 0; m < 0x100; ++m) f.set_u32(kMessages + 4 * m, 0x80650000 + 0x10 * m);
    f.set_u8(kPopupCanvas, 0x4A);
  }
};

TEST_F(CursorText, ACharacterKeyShowsTheActiveModeKeysMessage) {
  // Key 10 has no message of its own, so set 1 picks the one of mode key 52: byte 2 of the table,
  // which is 0x92.
  f.set_u8(kRecord + kCharSet, 1);
  f.set_u32(kRecord + kCursorKeyText, 0);
  call_r3(fn::CursorKeyText, {kRecord, 10});
  EXPECT_TRUE(f.calls_to(fn::FreeText).empty());
  const auto made = f.calls_to(fn::CreateText);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 0u);
  EXPECT_EQ(made[0].arg(4), 0x4Au);
  // The expected position and size are given as bit patterns, so the comparison is exact instead
  // of depending on how a decimal rounds.
  const u32 expected_bits[5] = {0xC1180000, 0x4111999A, 0x41880000, 0x43B65777, 0x42198D06};
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(made[0].farg(k + 1), single(std::bit_cast<f32>(expected_bits[k]))) << k;
  const u32 t = kTextArea;
  EXPECT_EQ(u32_at(kRecord + kCursorKeyText), t);
  EXPECT_EQ(u32_at(t + 0x24), 0x3D5566CFu);
  EXPECT_EQ(u32_at(t + 0x28), 0x3D5566CFu);
  const auto msg = f.calls_to(fn::SetMessage);
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].arg(3), t);
  EXPECT_EQ(msg[0].arg(4), 0x92u);
}

TEST_F(CursorText, TheTextIsKeptWhileItShowsTheRightMessage) {
  const u32 t = 0x80627700;
  struct Case {
    u32 key, set, shown_message;
    bool remade;
    u32 message;
  };
  // Keys from 50 on use their own byte whatever the set is, so key 50 with set 2 keeps 0x90. Key
  // 30 follows the set: 0x91 stays for set 0 but is replaced by 0x93 for set 2. Keys 56 and 57
  // share 0x96, so moving between them remakes nothing.
  const Case cases[] = {
      {30, 0, 0x91, false, 0}, {30, 2, 0x91, true, 0x93}, {56, 0, 0x96, false, 0}, {57, 0, 0x96, false, 0},
      {54, 0, 0x96, true, 0x94}, {50, 2, 0x90, false, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + kCharSet, u8(c.set));
    f.set_u32(kRecord + kCursorKeyText, t);
    // The text's word at +0x5C is the address of the message it shows. The function compares it
    // with the table's entry, so the table must be laid out for the text to be recognised.
    f.set_u32(t + 0x5C, 0x80650000 + 0x10 * c.shown_message);
    f.clear_calls();
    call_r3(fn::CursorKeyText, {kRecord, c.key});
    const std::string at = "key " + std::to_string(c.key);
    EXPECT_EQ(f.calls_to(fn::FreeText).size(), c.remade ? 1u : 0u) << at;
    EXPECT_EQ(f.calls_to(fn::CreateText).size(), c.remade ? 1u : 0u) << at;
    if (!c.remade) continue;
    EXPECT_EQ(f.calls_to(fn::FreeText)[0].arg(3), t);
    EXPECT_EQ(f.calls_to(fn::SetMessage)[0].arg(4), c.message) << at;
  }
}

// --- mnNameNew_8023CE4C -----------------------------------------------------------

struct NameText : Display {
  f32 x14 = 10.1f, x15 = 13.7f;
  std::vector<u32> name_text_during;
  NameText() {
    set_joint(14, joint(14));
    set_joint(15, joint(15));
    set_xy(joint(14), x14, 0.0f);
    set_xy(joint(15), x15, 0.0f);
    record_colours();
    f.stub(fn::AddSubText, [this](rt::Cpu& cpu) { name_text_during.push_back(rt::read32(cpu, kRecord + kNameText)); });
  }
  // Needs four entries. A filled slot holds one byte and the end mark; an empty one has the end
  // mark first, which is what stops the name.
  void type(std::vector<bool> filled) {
    for (u32 k = 0; k < 4; ++k)
      filled[k] ? f.set_bytes(slot_address(k), {u8(0x41 + k), kEnd}) : f.set_u8(slot_address(k), kEnd);
  }
};

TEST_F(NameText, TheNameShowsUpToTheFirstEmptySlot) {
  f.set_u32(kRecord + kNameText, 0x80627700);
  // The fourth slot is filled but lies behind the gap, so it must not be shown.
  type({true, true, false, true});
  call_r3(fn::NameDisplay);
  ASSERT_EQ(f.calls_to(fn::FreeText).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::FreeText)[0].arg(3), 0x80627700u);
  const auto made = f.calls_to(fn::CreateBareText);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(4), 0x5Bu);
  const u32 t = kTextArea;
  const auto local = f.calls_to(fn::LocalPoint);
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].arg(3), joint(14));
  EXPECT_EQ(local[0].arg(4), kNameOrigin);
  EXPECT_EQ(local[0].arg(5), local[0].sp + 36);
  EXPECT_EQ(f32_at(t + 0x00), 1.5f);
  EXPECT_EQ(f32_at(t + 0x04), -2.25f);
  EXPECT_EQ(f32_at(t + 0x08), -3.0f);
  EXPECT_EQ(u32_at(t + 0x24), 0x3D23D70Au);
  EXPECT_EQ(u32_at(t + 0x28), 0x3D4CCCCDu);
  EXPECT_EQ(u32_at(t + 0x30), 0x10203040u);
  const f32 pitch = x15 - x14;
  const f32 scale = std::bit_cast<f32>(0x3D23D70Au);
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(subs[i].arg(3), t);
    EXPECT_EQ(subs[i].arg(4), slot_address(i));
    // The pitch is multiplied by the slot number before the division by the scale. Dividing first
    // could round differently and break the exact match.
    EXPECT_EQ(subs[i].farg(1), single((pitch * f32(i)) / scale)) << i;
    EXPECT_EQ(subs[i].farg(2), 0.0);
    EXPECT_FALSE(subs[i].float_args());
    EXPECT_EQ(name_text_during[i], 0x80627700u);  // replaced only once filled
  }
  EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{0, 0x99AABBCC}, {1, 0x99AABBCC}}));
  EXPECT_EQ(u32_at(kRecord + kNameText), t);
}

TEST_F(NameText, AFullNameShowsFourAndAnEmptyOneNone) {
  f.set_u32(kRecord + kNameText, 0);
  type({true, true, true, true});
  f.set_u8(kText + 12, 0x41);  // never read as a fifth slot
  call_r3(fn::NameDisplay);
  EXPECT_EQ(f.calls_to(fn::AddSubText).size(), 4u);
  EXPECT_TRUE(f.calls_to(fn::FreeText).empty());
  EXPECT_EQ(f.calls_to(fn::AddSubText)[3].farg(1),
            single(((x15 - x14) * 3.0f) / std::bit_cast<f32>(0x3D23D70Au)));
  f.clear_calls();
  type({false, true, true, true});
  call_r3(fn::NameDisplay);
  EXPECT_TRUE(f.calls_to(fn::AddSubText).empty());
  // The first run's text took the start of the area, and clearing the call log does not hand it
  // back, so the second text lies 0x100 further on.
  EXPECT_EQ(u32_at(kRecord + kNameText), kTextArea + 0x100);
}

// --- mnNameNew_KeySetup ---------------------------------------------------------------

struct KeyLabels : Display {
  // Keys 45, 40 and 46 set the grid's measure: 45 is the top left, 40 is one column to its right
  // and 46 one row below it.
  f32 x45 = 0.1f, x40 = 0.3f, y45 = 7.3f, y46 = 6.1f;
  std::vector<u32> key_text_during;
  KeyLabels() {
    const u32 grid = joint(0);
    set_joint(16, grid);
    link_children(grid, 1, 50);
    set_xy(joint(1 + 45), x45, y45);
    set_xy(joint(1 + 40), x40, 0.0f);
    set_xy(joint(1 + 46), 0.0f, y46);
    f.set_f32(0x804DBF4C, 0.037f);
    f.set_f32(0x804DBF50, 0.043f);
    // The labels take their two colours from these words. kLabelNormal is given yet another value
    // here because it goes into the text itself at +0x30 and not to the sub-texts.
    f.set_u32(0x804DBF44, 0xA1A2A3A4);
    f.set_u32(0x804DBF48, 0xB1B2B3B4);
    f.set_u32(kLabelNormal, 0xC1C2C3C4);
    for (u32 s = 0; s < 3; ++s)
      for (u32 i = 0; i < 50; ++i) f.set_u32(kKeyMap + 0x10 + 0xC8 * s + 4 * i, 0x81000000 + 0x10000 * s + i);
    record_colours();
    f.stub(fn::AddSubText, [this](rt::Cpu& cpu) { key_text_during.push_back(rt::read32(cpu, kRecord + kKeyText)); });
  }
};

TEST_F(KeyLabels, LabelsStandInTheGridFromTheTopLeftKey) {
  f.set_u32(kRecord + kKeyText, 0x80627700);
  f.set_u16(kCursor, 12);
  f.set_u8(kRecord + kCharSet, 0);
  // 0x101 is set 1: the low byte is stored in the record and picks the label table.
  const u32 t = call_r3(fn::KeySetup, {kRecord, 0x101});
  EXPECT_EQ(t, kTextArea);
  EXPECT_EQ(u8_at(kRecord + kCharSet), 1u);
  ASSERT_EQ(f.calls_to(fn::FreeText).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::FreeText)[0].arg(3), 0x80627700u);
  EXPECT_EQ(f.calls_to(fn::CreateBareText)[0].arg(4), 0x5Bu);
  const auto local = f.calls_to(fn::LocalPoint);
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].arg(3), joint(1 + 45));
  EXPECT_EQ(local[0].arg(4), kLabelOrigin);
  EXPECT_EQ(local[0].arg(5), local[0].sp + 80);
  EXPECT_EQ(f32_at(t + 0x00), 1.5f);
  EXPECT_EQ(f32_at(t + 0x04), -2.25f);
  EXPECT_EQ(f32_at(t + 0x08), -3.0f);
  EXPECT_EQ(f32_at(t + 0x24), 0.037f);
  EXPECT_EQ(f32_at(t + 0x28), 0.043f);
  EXPECT_EQ(u32_at(t + 0x30), 0xC1C2C3C4u);
  const f32 column = x40 - x45;
  const f32 row = -(y46 - y45);
  const auto subs = f.calls_to(fn::AddSubText);
  ASSERT_EQ(subs.size(), 50u);
  for (u32 i = 0; i < 50; ++i) {
    const u32 c = i / 5, r = i % 5;
    EXPECT_EQ(subs[i].arg(3), t);
    EXPECT_EQ(subs[i].arg(4), 0x81010000 + i) << i;
    // Keys run down columns of five, and the columns run from right to left. Key 12 is column 2,
    // row 2, so it stands 9 - 2 = 7 column pitches and 2 row pitches from key 45, each divided by
    // its scale.
    EXPECT_EQ(subs[i].farg(1), single((f32(9 - c) * column) / 0.037f)) << i;
    EXPECT_EQ(subs[i].farg(2), single((f32(r) * row) / 0.043f)) << i;
    EXPECT_TRUE(subs[i].float_args());
    EXPECT_EQ(key_text_during[i], t);  // stored before it is filled
    ASSERT_EQ(colours[i].first, i);
    EXPECT_EQ(colours[i].second, i == 12 ? 0xB1B2B3B4u : 0xA1A2A3A4u) << i;
  }
}

TEST_F(KeyLabels, EachSetTakesItsTableAndASideKeyCursorColoursNothing) {
  f.set_u16(kCursor, 52);
  // Set 2 comes twice to show that asking for the set already active still rebuilds all fifty
  // labels.
  for (const u32 set : {0u, 2u, 2u}) {
    f.clear_calls();
    colours.clear();
    call_r3(fn::KeySetup, {kRecord, set});
    EXPECT_EQ(u8_at(kRecord + kCharSet), set);
    const auto subs = f.calls_to(fn::AddSubText);
    ASSERT_EQ(subs.size(), 50u);
    EXPECT_EQ(subs[7].arg(4), 0x81000000 + 0x10000 * set + 7);
    for (const auto& [i, colour] : colours) EXPECT_EQ(colour, 0xA1A2A3A4u) << i;
  }
}

// --- mnNameNew_8023E0D8 ------------------------------------------------------------------

TEST_F(Display, StartFramesForTheAnimatedJointsAndTheSideKeys) {
  for (const u32 n : {2u, 4u, 5u, 6u, 12u, 13u}) set_joint(n, joint(n));
  // None of these numbers is among the animated joints set above, so a side key's joint cannot
  // overwrite one of those fields.
  const u32 side_joints[8] = {14, 10, 9, 8, 7, 3, 1, 0};  // side key 50 + k on joints[side_joints[k]]
  for (u32 k = 0; k < 8; ++k) {
    f.set_u16(kKeyMap + 2 * k, u16(side_joints[k]));
    set_joint(side_joints[k], joint(30 + k));
  }
  // The two start frames differ, which shows that joints 12 and 13 begin with the looping entry
  // and joints 4, 2 and 6 with the opening one.
  f.set_f32(kRanges + 0x00, 3.5f);
  f.set_f32(kRanges + 0x18, 7.25f);
  struct Call {
    u32 target, joint;
    f64 frame;  // -1: no frame
    bool operator==(const Call&) const = default;
  };
  // Joint 5 is requested twice, once against key 56 and once against key 50. These two keys make a
  // different one of the requests ask for frame 1, and 53 makes neither.
  for (const u32 ck : {56u, 50u, 53u}) {
    f.set_u8(kRecord + kCursorKey, u8(ck));
    f.clear_calls();
    call_r3(fn::StartFrames, {kRecord});
    std::vector<Call> got;
    for (const auto& c : f.calls()) {
      const bool request = c.target == fn::ReqAnim || c.target == fn::ReqAnimAll;
      got.push_back({c.target, c.arg(3), request ? c.farg(1) : -1.0});
    }
    std::vector<Call> expected = {
        {fn::ReqAnim, joint(12), 7.25},  {fn::Anim, joint(12), -1.0},
        {fn::ReqAnim, joint(13), 7.25},  {fn::Anim, joint(13), -1.0},
        {fn::ReqAnim, joint(4), 3.5},    {fn::Anim, joint(4), -1.0},
        {fn::ReqAnimAll, joint(5), ck == 56 ? 1.0 : 0.0}, {fn::AnimAll, joint(5), -1.0},
        {fn::ReqAnim, joint(2), 3.5},    {fn::Anim, joint(2), -1.0},
        {fn::ReqAnimAll, joint(5), ck == 50 ? 1.0 : 0.0}, {fn::AnimAll, joint(5), -1.0},
        {fn::ReqAnim, joint(6), 3.5},    {fn::Anim, joint(6), -1.0},
    };
    for (u32 k = 0; k < 8; ++k) {
      expected.push_back({fn::ReqAnimAll, joint(30 + k), ck == 50 + k ? 1.0 : 0.0});
      expected.push_back({fn::AnimAll, joint(30 + k), -1.0});
    }
    ASSERT_EQ(got.size(), expected.size());
    for (u32 i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].target, expected[i].target) << "call " << i << " cursor key " << ck;
      EXPECT_EQ(got[i].joint, expected[i].joint) << "call " << i << " cursor key " << ck;
      EXPECT_EQ(got[i].frame, expected[i].frame) << "call " << i << " cursor key " << ck;
    }
  }
}

// --- mnNameNew_8023DA08 and fn_8023DAEC ------------------------------------------------

struct Animations : Display {
  std::vector<f32> steps;  // what the steppers give in turn
  Animations() {
    for (const u32 n : {2u, 4u, 6u, 12u, 13u}) set_joint(n, joint(n));
    f.set_f32(kRanges + 0x04, 20.0f);  // opening last frame
    f.set_f32(kRanges + 0x10, 30.0f);  // closing last frame
    f.set_f32(kRanges + 0x1C, 40.0f);  // looping last frame
    for (const u32 stepper : {fn::StepTree, fn::StepJoint})
      f.stub(stepper, [this](rt::Cpu& cpu) {
        // Values are handed out in call order across both steppers, so a case lists them in the
        // order the joints are stepped. An empty list gives 0, which is short of every last frame
        // set here.
        const f64 v = steps.empty() ? 0.0 : steps.front();
        if (!steps.empty()) steps.erase(steps.begin());
        cpu.regs.fpr[1] = {v, v};
      });
  }
};

TEST_F(Animations, StepsReportTheEndOnlyWhenEveryAnimationIsAtItsLastFrame) {
  struct Case {
    std::vector<f32> steps;  // joints 12, 13 (looping), 4, 2, 6 (opening)
    u32 expected;
  };
  // A frame past the end counts as finished, so 41 passes against 40. One joint falling short,
  // even at 19.9 against 20, makes the whole answer 0.
  const Case cases[] = {
      {{40.0f, 40.0f, 20.0f, 20.0f, 20.0f}, 1}, {{41.0f, 40.5f, 25.0f, 21.0f, 20.0f}, 1},
      {{40.0f, 40.0f, 20.0f, 20.0f, 19.9f}, 0}, {{39.0f, 40.0f, 20.0f, 20.0f, 20.0f}, 0},
      {{40.0f, 40.0f, 30.0f, 19.0f, 30.0f}, 0}, {{40.0f, 39.99f, 20.0f, 20.0f, 20.0f}, 0},
  };
  for (const Case& c : cases) {
    steps = c.steps;
    f.clear_calls();
    EXPECT_EQ(call_r3(fn::StepAnimations, {kRecord}), c.expected);
    // All five joints are stepped even when the first has not finished; stopping early would
    // freeze the rest for that frame.
    ASSERT_EQ(f.calls().size(), 5u);
    const u32 joints[5] = {joint(12), joint(13), joint(4), joint(2), joint(6)};
    const u32 ranges[5] = {kRanges + 0x18, kRanges + 0x18, kRanges, kRanges, kRanges};
    for (u32 k = 0; k < 5; ++k) {
      EXPECT_EQ(f.calls()[k].target, k < 2 ? fn::StepTree : fn::StepJoint);
      EXPECT_EQ(f.calls()[k].arg(3), joints[k]);
      EXPECT_EQ(f.calls()[k].arg(4), ranges[k]);
    }
  }
}

TEST_F(Animations, TheLeavingProcessFreesTheTextsThenWaitsForTheClosingAnimation) {
  struct Case {
    std::vector<f32> steps;  // joints 4, 2, 6
    u32 name_state;
    bool freed;
  };
  // The closing animation ends at 30. With one joint at 29 the screen stays, unless the name state
  // is 1, which frees it at once; state 2 waits as state 0 does.
  const Case cases[] = {
      {{30.0f, 30.0f, 30.0f}, 0, true},
      {{30.0f, 29.0f, 30.0f}, 0, false},
      {{30.0f, 29.0f, 30.0f}, 1, true},
      {{10.0f, 10.0f, 10.0f}, 2, false},
  };
  for (const Case& c : cases) {
    // Each run frees these texts and zeroes their words, so they are filled again for every case.
    // The name's word stays null to show that a missing text is skipped.
    f.set_u32(kRecord + kKeyText, 0x80627700);
    f.set_u32(kRecord + kNameText, 0);
    f.set_u32(kRecord + kCursorKeyText, 0x80627900);
    f.set_u8(kNameState, u8(c.name_state));
    steps = c.steps;
    f.clear_calls();
    call_r3(fn::LeavingProc, {kScreen});
    const auto freed_texts = f.calls_to(fn::FreeText);
    ASSERT_EQ(freed_texts.size(), 2u);
    EXPECT_EQ(freed_texts[0].arg(3), 0x80627700u);
    EXPECT_EQ(freed_texts[1].arg(3), 0x80627900u);
    // The words must be cleared, since this process runs again while the animation closes and
    // would otherwise free the same texts a second time.
    EXPECT_EQ(u32_at(kRecord + kKeyText), 0u);
    EXPECT_EQ(u32_at(kRecord + kCursorKeyText), 0u);
    const auto stepped = f.calls_to(fn::StepJoint);
    ASSERT_EQ(stepped.size(), 3u);
    EXPECT_EQ(stepped[0].arg(3), joint(4));
    EXPECT_EQ(stepped[1].arg(3), joint(2));
    EXPECT_EQ(stepped[2].arg(3), joint(6));
    for (const auto& s : stepped) EXPECT_EQ(s.arg(4), kRanges + 0x0C);
    ASSERT_EQ(f.calls_to(fn::GObjFree).size(), c.freed ? 1u : 0u) << "state " << c.name_state;
    if (c.freed) {
      EXPECT_EQ(f.calls_to(fn::GObjFree)[0].arg(3), kScreen);
    }
  }
}

// --- fn_8023DBE8 ---------------------------------------------------------------------------

struct ScreenProc : Display {
  ScreenProc() {
    f.stub(fn::StepAnimations);
    f.stub(fn::CursorKeyText);
    f.stub(fn::ModeKeys);
    record_colours();
    const u32 grid = joint(0);
    set_joint(16, grid);
    link_children(grid, 1, 50);
    f.set_u16(kKeyMap, 3);  // side key 50 on joints[3]
    set_joint(3, joint(70));
    set_joint(13, joint(80));
    f.set_u32(kRecord + kKeyText, 0x80627700);
    // With text cursor 1 the wanted frame is 1.5 + 1 = 2.5, just what the stubbed CurrentFrame
    // reports. The marker therefore stays quiet unless a test moves the text cursor.
    f.set_f32(kMarkerBase, 1.5f);
    f.set_u8(kNameState, 1);
    f.set_u8(kRecord + kTextCursor, 1);
    f.stub(fn::CurrentFrame, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.5, 2.5}; });
  }
};

TEST_F(ScreenProc, MovingOntoASideKeyRecoloursOnlyTheOldLabel) {
  // Key 49 is the last key with a label and 50 the first side key. Both are animated, but only 49
  // has a sub-text to recolour.
  f.set_u8(kRecord + kCursorKey, 49);
  f.set_u16(kCursor, 50);
  call_r3(fn::ScreenProc, {kScreen});
  EXPECT_EQ(f.calls_to(fn::StepAnimations).size(), 1u);
  const auto req = f.calls_to(fn::ReqAnimAll);
  ASSERT_EQ(req.size(), 2u);  // the marker already stands at 1.5 + 1
  EXPECT_EQ(req[0].arg(3), joint(1 + 49));
  EXPECT_EQ(req[0].farg(1), 0.0);
  EXPECT_EQ(req[1].arg(3), joint(70));
  EXPECT_EQ(req[1].farg(1), 1.0);
  EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{49, 0x10203040}}));
  EXPECT_EQ(f.calls_to(fn::SubTextColour)[0].arg(3), 0x80627700u);
  ASSERT_EQ(f.calls_to(fn::CursorKeyText).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(4), 50u);
  EXPECT_EQ(u8_at(kRecord + kCursorKey), 50u);
  ASSERT_EQ(f.calls_to(fn::ModeKeys).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(fn::ModeKeys)[0].arg(4), 50u);
}

TEST_F(ScreenProc, OnlyTheCursorsLowBytePicksTheJoint) {
  f.set_u8(kRecord + kCursorKey, 44);
  // 300 has the low byte 44, equal to the stored key, yet the whole cursor is compared and
  // differs. Joint 44 is therefore switched off and on again, and as 300 is past the grid no label
  // is highlighted.
  f.set_u16(kCursor, 300);
  // The record can only keep the low byte, so the difference remains after the update and the
  // second frame repeats the same calls.
  for (u32 frame = 0; frame < 2; ++frame) {
    f.clear_calls();
    colours.clear();
    call_r3(fn::ScreenProc, {kScreen});
    const auto req = f.calls_to(fn::ReqAnimAll);
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].arg(3), joint(1 + 44));
    EXPECT_EQ(req[0].farg(1), 0.0);
    EXPECT_EQ(req[1].arg(3), joint(1 + 44));
    EXPECT_EQ(req[1].farg(1), 1.0);
    EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{44, 0x10203040}}));
    EXPECT_EQ(f.calls_to(fn::CursorKeyText)[0].arg(4), 300u);
    EXPECT_EQ(u8_at(kRecord + kCursorKey), 44u);
  }
}

TEST_F(ScreenProc, GridLabelsSwapColoursAndTheMarkerFollowsTheTextCursor) {
  f.set_u8(kRecord + kCursorKey, 12);
  f.set_u16(kCursor, 13);
  // The marker now wants 1.5 + 3 = 4.5 while it stands at 2.5, which adds the third request.
  f.set_u8(kRecord + kTextCursor, 3);
  f.set_u32(kLabelHighlighted, 0x50607080);
  call_r3(fn::ScreenProc, {kScreen});
  EXPECT_EQ(colours, (std::vector<std::pair<u32, u32>>{{12, 0x10203040}, {13, 0x50607080}}));
  const auto req = f.calls_to(fn::ReqAnimAll);
  ASSERT_EQ(req.size(), 3u);
  EXPECT_EQ(req[2].arg(3), joint(80));
  EXPECT_EQ(req[2].farg(1), 4.5);
  EXPECT_EQ(f.calls_to(fn::CurrentFrame)[0].arg(3), joint(80));
  // Unmoved cursor and marker in place: only the animation step.
  f.set_u8(kRecord + kTextCursor, 1);
  f.clear_calls();
  call_r3(fn::ScreenProc, {kScreen});
  EXPECT_TRUE(f.calls_to(fn::ReqAnimAll).empty());
  EXPECT_TRUE(f.calls_to(fn::SubTextColour).empty());
  EXPECT_EQ(f.calls_to(fn::StepAnimations).size(), 1u);
}

TEST_F(ScreenProc, LeavingHidesTheGridAndInstallsTheLeavingProcessWithThePass) {
  set_joint(12, joint(12));
  f.set_u8(kNameState, 0);
  f.set_u32(kPassWord, 0x12345676);
  const u32 proc = kProcArea + (kScreen & 0xFFFF);
  // Starting with every bit set shows what the pass changes: 0xFF becomes 0xEF, with one bit
  // cleared and the other seven still set.
  f.set_u8(proc + 0x0D, 0xFF);
  call_r3(fn::ScreenProc, {kScreen});
  const auto hidden = f.calls_to(fn::SetFlagsAll);
  ASSERT_EQ(hidden.size(), 3u);
  EXPECT_EQ(hidden[0].arg(3), joint(0));
  EXPECT_EQ(hidden[1].arg(3), joint(12));
  EXPECT_EQ(hidden[2].arg(3), joint(80));
  for (const auto& h : hidden) EXPECT_EQ(h.arg(4), 0x10u);
  // The frame that starts the leaving does not step the animations any more; the process it
  // installs does the closing steps.
  EXPECT_TRUE(f.calls_to(fn::StepAnimations).empty());
  ASSERT_EQ(f.calls_to(fn::SetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(fn::SetupProc)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(fn::SetupProc)[0].arg(4), fn::LeavingProc);
  EXPECT_EQ(u8_at(proc + 0x0D), 0xEFu);
}

// --- InitNameEntryUIState and the tournament's entry -------------------------------------

TEST_F(Display, TheRecordsStateIsFilledInOrder) {
  set_auto_names({{0x82, 0x60}, {0x82, 0x61}, {0x82, 0x62}, {0x82, 0x63}, {0x82, 0x64}, {0x82, 0x65},
                  {0x82, 0x66}, {0x82, 0x67}, {0x82, 0x68}, {0x82, 0x69}, {0x82, 0x6A}, {0x82, 0x6B}});
  // Both inputs are wider than a byte. The cursor 0x12D is stored as 2D, and the argument 300, or
  // 0x12C, as 2C.
  f.set_u16(kCursor, 0x12D);
  language_us = 0x100;
  // Fills the record with a byte that none of the expected stores writes, so each of them changes
  // what was there.
  for (u32 i = 0; i < 108; ++i) f.set_u8(kRecord + i, 0xEE);
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 300;
  // Called directly rather than through call_r3, because the test needs the log of writes to check
  // their order.
  const mem::WriteLog log = f.call(fn::InitState);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x100u);
  std::vector<std::string> record_stores;
  // Keeps the stores into the record by their address prefix and drops any made elsewhere, such as
  // on the stack.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("805840", 0) == 0) record_stores.push_back(s);
  // The last five stores fill the recent automatic names with 0C, the number of names in the list
  // set up above. Twelve is one past the last index, so it matches none of them.
  EXPECT_EQ(record_stores, (std::vector<std::string>{
                               "80584001: 2D", "80584050: 02", "80584058: 00", "80584051: 2D", "80584054: 00000000",
                               "80584059: 2C", "80584060: 00000000", "80584064: 00000000", "80584068: 00000000",
                               "8058405A: 0C", "8058405B: 0C", "8058405C: 0C", "8058405D: 0C", "8058405E: 0C"}));
  language_us = 0;
  // With no names the same five bytes become 0, which shows that the value follows the list's
  // length.
  empty_list(kAutoNamesList, kAutoNames);
  call_r3(fn::InitState, {kRecord, 7});
  EXPECT_EQ(u8_at(kRecord + kCharSet), 0u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(u8_at(kRecord + kRecentAutoNames + k), 0u);
}

TEST_F(Display, TheTournamentEntersAsFromCharacterSelectWithPortFour) {
  f.stub(fn::EnterFromMnCharSel);
  // The caller's second argument, 2, is dropped: the shared entry is called with 4 in its place,
  // while the first argument passes through.
  call_r3(fn::EnterFromTournament, {0x80400000, 2});
  const auto enter = f.calls_to(fn::EnterFromMnCharSel);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].arg(3), 0x80400000u);
  EXPECT_EQ(enter[0].arg(4), 4u);
}

}  // namespace
}  // namespace korv::game::mn_name_entry_display
