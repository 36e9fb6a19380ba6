// The character select cursor on the panels: slider handles dragged and
// taken, the slot type and team buttons of the port panels, the name label
// press, and the screen's boxes (back, rule menu, team battle, the one-slot
// count arrows and arrow boxes) with the costume changes between them.
#include <gtest/gtest.h>

#include <functional>

#include "css_cursor_fixture.h"

namespace korv::game::css_cursor_panel {
namespace {

using namespace css_cursor_fixture;
using CssCursorPanel = CssCursor;

// The cursor's x or y before the move of 0.125 that ends at v.
constexpr f32 before(f32 v) { return v - 0.125f; }

// Keeps the call targets in their order and drops the costume changes, so that a test can compare
// a whole sequence while a later phase of the same frame still asks for a costume change.
std::vector<u32> without_costume_change(const std::vector<testing::StubCall>& calls) {
  std::vector<u32> out;
  for (const testing::StubCall& c : calls)
    if (c.target != at::mnCharSel_CostumeChange) out.push_back(c.target);
  return out;
}

TEST_F(CssCursorPanel, DraggedHandleWritesItsValueAndHoldsTheCursor) {
  struct Case {
    const char* what;
    u8 item;
    u8 rules;
    // This is where the cursor stands once the frame's move is done. The cursor is placed 0.125
    // short of it through before(), because the step moves the cursor first and tests positions
    // afterwards.
    f32 cursor_x;     // after the move
    f32 value_offset;
    u32 joint;
    u32 entry_byte;
    f32 t;            // the clamped handle position
    u8 value;
  } cases[] = {
      {"first handle, rules 0", 5, 0, 1.5f, 0.5f, 11, 0x0F, 4.0f, 17},
      {"first handle, rules 1: the second setting joint", 5, 1, 1.5f, 0.5f, 15, 0x0F, 4.0f, 17},
      {"second handle", 9, 2, 1.5f, 0.5f, 11, 0x08, 4.0f, 17},
      {"clamped low", 5, 0, -5.0f, 0.5f, 11, 0x0F, 0.25f, 2},
      {"clamped high", 5, 0, 12.0f, 0.5f, 11, 0x0F, 10.0f, 41},
      {"a truncation to -1 stores 0", 5, 0, -1.5f, -5.0f, 11, 0x0F, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(kCssRules + 5, c.rules);
    f.set_f32(k::value_offset, c.value_offset);
    hold(0, c.item);
    // No button is pressed here, so the frame is a plain drag. A press of A would let the handle
    // go instead.
    place_cursor(0, before(c.cursor_x), before(3.0f));
    // The joint's world position (2, 3) and its own x of 5 differ on purpose. The difference of 3
    // has to be added when the cursor is turned into a handle position and taken off again when
    // the cursor is put back on the handle.
    joint_positions[found_joint(c.joint)] = {2.0f, 3.0f};
    f.set_f32(found_joint(c.joint) + 0x38, 5.0f);  // world x 2: offset 3
    f.set_u32(found_joint(c.joint) + 0x14, 0);
    const bool second = c.item >= 8;
    run(0);
    const std::vector<testing::StubCall> calls = input_calls();
    std::vector<u32> want;
    // Which joint the first handle uses depends on the rules byte, 11 for rules 0 and 15 for rules
    // 1, so its path asks for the game rules before the joint search. The second handle uses joint
    // 11 without asking.
    if (!second) want.push_back(at::gmMainLib_GetGameRules);
    want.insert(want.end(), {at::lb_80011E24, at::lb_8000B1CC, at::TUL_ForeachAnim, at::TUL_JObjAnimAll,
                             at::TUL_ForeachAnim, at::TUL_JObjSetMtxDirtySub});
    ASSERT_EQ(input_targets(), want);
    // The rules call comes first in the list when there is one, so the joint calls start at index
    // 1 for the first handle and at index 0 for the second.
    const u32 o = second ? 0 : 1;
    if (!second) {
      EXPECT_EQ(calls[0].lr, site(at::gmMainLib_GetGameRules, 0));
    }
    EXPECT_EQ(calls[o].arg(3), kCssMenuRoot);
    EXPECT_EQ(calls[o].arg(4), kCssSp + 152);
    EXPECT_EQ(calls[o].arg(5), c.joint);
    // The recorded lr is the return address of a call, so comparing it with site() tells apart
    // several calls to one function. Both handles run the same sequence, but each from its own
    // call sites.
    EXPECT_EQ(calls[o].lr, site(at::lb_80011E24, second ? 3 : 2));
    EXPECT_EQ(calls[o + 1].arg(3), found_joint(c.joint));
    EXPECT_EQ(calls[o + 1].arg(4), 0u);
    EXPECT_EQ(calls[o + 1].arg(5), kCssSp + 136);
    EXPECT_EQ(calls[o + 1].lr, site(at::lb_8000B1CC, second ? 2 : 1));
    EXPECT_EQ(calls[o + 2].arg(3), found_joint(c.joint));
    EXPECT_EQ(calls[o + 2].arg(6), at::TUL_AObjReqAnim);
    // The animation is requested at a frame equal to the stored value, then run once and stopped,
    // so the joint shows that value and does not play on from it.
    EXPECT_EQ(calls[o + 2].farg(1), f64(c.value));
    EXPECT_EQ(calls[o + 2].lr, site(at::TUL_ForeachAnim, second ? 3 : 1));
    EXPECT_EQ(calls[o + 3].lr, site(at::TUL_JObjAnimAll, second ? 1 : 0));
    EXPECT_EQ(calls[o + 4].arg(6), at::TUL_AObjStopAnim);
    EXPECT_EQ(calls[o + 4].lr, site(at::TUL_ForeachAnim, second ? 4 : 2));
    EXPECT_EQ(calls[o + 5].arg(3), found_joint(c.joint));
    EXPECT_EQ(calls[o + 5].lr, site(at::TUL_JObjSetMtxDirtySub, second ? 1 : 0));
    // The first handle writes byte 0x0F of the port's entry and the second byte 0x08, so a mix-up
    // of the two handles shows here.
    EXPECT_EQ(u8_at(entry_of(1, c.entry_byte)), c.value);
    EXPECT_EQ(f32_at(found_joint(c.joint) + 0x38), c.t);
    // The cursor is put back on the handle's grab point, 0.5 right of and 1 above the joint's
    // world position. World x is t - 3, so for t = 10 the cursor ends at 7.5 even though it was
    // moved to 12.
    EXPECT_EQ(cursor_x(), 0.5f + (c.t - 3.0f));
    EXPECT_EQ(cursor_y(), 1.0f + 3.0f);
    // The value is turned into a floating point number through a double built on the stack: the
    // high word is 0x43300000, the low word is the integer, and subtracting 2^52 leaves the
    // number. The two words stay behind in the stack frame, which is compared as well.
    EXPECT_EQ(u32_at(kCssSp + 168), 0x43300000u);
    EXPECT_EQ(u32_at(kCssSp + 172), c.value);
    EXPECT_EQ(hand(0), cs::cursor::kHolding);
  }
}

// Item 6 is the first handle of port 2 and item 10 its second, both in the hand of port 1. Both
// held flags start at 1, so the test shows that the flag of the released handle is cleared and the
// other one is left as it was.
TEST_F(CssCursorPanel, APressLetsTheDraggedHandleGo) {
  for (const u8 item : {u8(6), u8(10)}) {
    SCOPED_TRACE(item);
    set_screen();
    hold(1, item);
    f.set_u8(port_state(2, cs::port_state::handle_1_held), 1);
    f.set_u8(port_state(2, cs::port_state::handle_2_held), 1);
    pad(1, 0x100);
    run(1);
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_800237A8);
    // One sound is expected for the release. A second one would mean that the same press had taken
    // a handle again in the same frame.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), 183u);
    EXPECT_EQ(s[0].lr, site(at::lbAudioAx_800237A8, item < 8 ? 3 : 4));
    EXPECT_NE(hand(1), cs::cursor::kHolding);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::handle_1_held)), item < 8 ? 0u : 1u);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::handle_2_held)), item < 8 ? 1u : 0u);
  }
}

// The box holds the point (36, 21), while x = 35 lies on its edge and counts as outside. Hover is
// set by position alone, and the leave byte needs A as well.
TEST_F(CssCursorPanel, BackBoxLeavesBackOnA) {
  place_cursor(0, before(36.0f), before(21.0f));
  pad(0, 0x100);
  run(0);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), cs::leave::kBack);
  EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), 1u);
  // Leaving ends the frame's work at once, so none of the later phases makes a call.
  EXPECT_TRUE(input_calls().empty());

  // Without A the later phases still run (the own-port costume change here).
  set_screen();
  place_cursor(0, before(36.0f), before(21.0f));
  // Button 0x20 is not A, so the box is hovered but not taken.
  pad(0, 0x20);
  run(0);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), 0u);
  EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), 1u);
  const std::vector<testing::StubCall> cc = input_calls_to(at::mnCharSel_CostumeChange);
  ASSERT_EQ(cc.size(), 1u);
  EXPECT_EQ(cc[0].lr, site(at::mnCharSel_CostumeChange, 2));

  // On the box's edge the cursor is outside.
  set_screen();
  place_cursor(0, before(35.0f), before(21.0f));
  pad(0, 0x100);
  run(0);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), 0u);
}

// With four slots the change goes to the port's own entry, unless its token is held, team battle
// is on or the slot is not in play. With one slot it goes to entry 0 through another call site,
// even though the human port is 2, and holding the port's own token still stops it.
TEST_F(CssCursorPanel, CostumeChangesOfTheFreeHand) {
  struct Case {
    const char* what;
    u8 slots;
    u32 port;
    std::function<void(CssCursorPanel&)> setup;
    bool called;
    u32 entry;
    u32 site;
  } cases[] = {
      {"own port", 4, 2, [](CssCursorPanel&) {}, true, 2, 2},
      {"own token held", 4, 2, [](CssCursorPanel& t) { t.f.set_u8(token_of(2) + cs::token::holder, 1); }, false, 0, 0},
      {"team battle", 4, 2, [](CssCursorPanel& t) { t.f.set_u8(kCssRecord + 0x18, 1); }, false, 0, 0},
      {"slot not in play", 4, 2,
       [](CssCursorPanel& t) { t.f.set_u8(port_state(2, cs::port_state::slot_type), 3); }, false, 0, 0},
      {"one slot: always entry 0", 1, 2, [](CssCursorPanel&) {}, true, 0, 1},
      {"one slot, own token held", 1, 2,
       [](CssCursorPanel& t) { t.f.set_u8(token_of(2) + cs::token::holder, 1); }, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    f.set_u8(cs::at::mnCharSel_804D6CF0, u8(c.port));
    // The case's setup runs after the common state is written, so it can override any part of it.
    c.setup(*this);
    pad(c.port, 0x0440);
    run(c.port);
    const std::vector<testing::StubCall> cc = input_calls_to(at::mnCharSel_CostumeChange);
    ASSERT_EQ(cc.size(), c.called ? 1u : 0u);
    if (!c.called) continue;
    EXPECT_EQ(cc[0].arg(3), c.entry);
    // The pressed buttons are handed on as they are, both bits of 0x0440 included, so it is left
    // to the called function to tell them apart.
    EXPECT_EQ(cc[0].arg(4), 0x0440u);
    EXPECT_EQ(cc[0].lr, site(at::mnCharSel_CostumeChange, c.site));
  }
}

// Sets up the one-slot screen with human port 2. The count arrows and the arrow boxes get the same
// rectangles, x -10..-6 and 6..10 with y -5..5, so one cursor position serves both and the screen
// mode or a later change of the boxes decides which of them is tested.
struct CssCursorCountArrows : CssCursor {
  void arrange(u8 mode, u8 count) {
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
    f.set_u8(cs::at::mnCharSel_804D6CF0, 2);
    f.set_u8(kCssRecord + 2, mode);
    const u32 d = cs::at::data2;
    // Bytes 0 to 4 are the joint indices that the redraw searches for, the anchor 40 and the marks
    // 41 to 44. Byte 5 is the count itself.
    f.set_bytes(d, {40, 41, 42, 43, 44, count});
    f.set_f32(d + cs::count_panel::less_x_min, -10.0f);
    f.set_f32(d + cs::count_panel::less_x_max, -6.0f);
    f.set_f32(d + cs::count_panel::more_x_min, 6.0f);
    f.set_f32(d + cs::count_panel::more_x_max, 10.0f);
    f.set_f32(d + cs::count_panel::boxes_y_max, 5.0f);
    f.set_f32(d + cs::count_panel::boxes_y_min, -5.0f);
    const u32 s = cs::at::mnCharSel_803F0EBC;
    f.set_u8(s + cs::solo_panel::arrow_value, 2);
    f.set_u8(s + cs::solo_panel::changed, 0);
    f.set_f32(s + cs::solo_panel::left_x_min, -10.0f);
    f.set_f32(s + cs::solo_panel::left_x_max, -6.0f);
    f.set_f32(s + cs::solo_panel::right_x_min, 6.0f);
    f.set_f32(s + cs::solo_panel::right_x_max, 10.0f);
    f.set_f32(s + cs::solo_panel::arrows_y_max, 5.0f);
    f.set_f32(s + cs::solo_panel::arrows_y_min, -5.0f);
    // 9 is not a value any of the steps here can produce, so finding it afterwards proves that the
    // entry byte was not written.
    f.set_u8(entry_of(2, 0x02), 9);
    f.set_u8(entry_of(2, 0x0F), 9);
    f.set_u8(token_of(0) + cs::token::holder, 1);  // no one-slot costume change
  }
};

// A step stores the count, copies it to the entry of the human port, moves the anchor joint,
// redraws four marks and plays one sound. Decrease and increase do the same work from separate
// call sites and with separate stack words, which is why the table carries those numbers.
TEST_F(CssCursorCountArrows, ArrowsStepTheCountAndRedrawTheMarks) {
  struct Case {
    const char* what;
    f32 x;
    u8 count;
    u8 want;
    u32 slot;        // stack word of the joint searches
    u32 find_site;   // anchor; the marks at the next
    u32 flags_site;
    u32 sound_site;
  } cases[] = {
      {"decrease", -8.0f, 3, 2, kCssSp + 84, 4, 0, 1},
      {"increase", 8.0f, 3, 4, kCssSp + 80, 6, 1, 2},
      {"increase to 5", 8.0f, 4, 5, kCssSp + 80, 6, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(0, c.count);
    place_cursor(0, before(c.x), before(0.0f));
    // On the one-slot screen cursor 0 reads the pad of the human port, so the button is pressed on
    // pad 2 while hand 0 is run.
    pad(2, 0x100);
    const mem::WriteLog log = run(0);
    EXPECT_EQ(u8_at(cs::at::data2 + cs::count_panel::count), c.want);
    EXPECT_EQ(u8_at(entry_of(2, 0x02)), c.want);
    EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), 1u);
    const std::vector<testing::StubCall> finds = input_calls_to(at::lb_80011E24);
    ASSERT_EQ(finds.size(), 5u);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(finds[i].arg(3), kCssMenuRoot);
      EXPECT_EQ(finds[i].arg(4), c.slot);
      // The joints are searched in the order of the index bytes, 40 first. The anchor has a call
      // site of its own, and the four marks share the next one because they are found in a loop.
      EXPECT_EQ(finds[i].arg(5), 40u + i);
      EXPECT_EQ(finds[i].lr, site(at::lb_80011E24, c.find_site + (i == 0 ? 0 : 1)));
    }
    // The anchor ends at the same x for the new counts 2, 4 and 5, so its place does not depend on
    // the count.
    EXPECT_EQ(f32_at(found_joint(40) + 0x38), 7.5f);
    // Mark i is shown exactly when the count exceeds i.
    std::vector<std::pair<u32, u32>> marks;
    for (const testing::StubCall& k : input_calls())
      if (k.target == at::TUL_JObjClearFlags || k.target == at::TUL_JObjSetFlags) {
        EXPECT_EQ(k.arg(4), 0x10u);
        EXPECT_EQ(k.lr, site(k.target, c.flags_site));
        marks.emplace_back(k.target, k.arg(3));
      }
    ASSERT_EQ(marks.size(), 4u);
    for (u32 i = 1; i <= 4; ++i) {
      // Flag 0x10 hides a joint, so clearing it shows the mark. For a count of 2 mark 1 is shown
      // because 2 > 1, and marks 2 to 4 are hidden; for 5 all four are shown. The comparison uses
      // the new count, so the redraw has to come after the step.
      EXPECT_EQ(marks[i - 1].first, c.want > i ? at::TUL_JObjClearFlags : at::TUL_JObjSetFlags) << i;
      EXPECT_EQ(marks[i - 1].second, found_joint(40 + i));
    }
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_80024030);
    // The arrow boxes lie under the same point, so a single sound also shows that the press was
    // not used a second time for them.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), 2u);
    EXPECT_EQ(s[0].lr, site(at::lbAudioAx_80024030, c.sound_site));
    const std::vector<testing::StubCall> dirty = input_calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].lr, site(at::TUL_JObjSetMtxDirtySub, c.find_site == 4 ? 2 : 3));
    // The count value is stored first, the player entry byte last.
    u32 first = ~0u, last = 0;
    for (u32 i = 0; i < log.size(); ++i) {
      if (log[i].addr == cs::at::data2 + cs::count_panel::count && first == ~0u) first = i;
      if (log[i].addr == entry_of(2, 0x02)) last = i;
    }
    EXPECT_LT(first, last);
  }
}

// The count stays within 1..5, and a press at either limit is refused without a sound or an entry
// write, though the arrow is still hovered. Points on an x or y bound lie outside the boxes.
TEST_F(CssCursorCountArrows, RefusedOrMissedArrowsGoOnToTheArrowBoxes) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, y;
    u8 count;
    u32 pressed;
    u16 hover;
    u8 count_after;
  } cases[] = {
      {"decrease at 1", 0, -8.0f, 0.0f, 1, 0x100, 1, 1},
      {"increase at 5", 0, 8.0f, 0.0f, 5, 0x100, 1, 5},
      {"inside without A", 0, -8.0f, 0.0f, 3, 0, 1, 3},
      {"on the box's x bound", 0, -6.0f, 0.0f, 3, 0x100, 0, 3},
      {"on the boxes' y bound", 0, -8.0f, 5.0f, 3, 0x100, 0, 3},
      {"screen mode 13 has no count arrows", 13, -8.0f, 0.0f, 3, 0x100, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(c.mode, c.count);
    // The arrow boxes are moved up to y 10..30, away from the cursor at y 0 or 5, so that hover
    // and sound can come from the count arrows alone.
    f.set_f32(cs::at::mnCharSel_803F0EBC + cs::solo_panel::arrows_y_max, 30.0f);
    f.set_f32(cs::at::mnCharSel_803F0EBC + cs::solo_panel::arrows_y_min, 10.0f);
    place_cursor(0, before(c.x), before(c.y));
    pad(2, c.pressed);
    run(0);
    EXPECT_EQ(u8_at(cs::at::data2 + cs::count_panel::count), c.count_after);
    EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), c.hover);
    EXPECT_TRUE(input_calls_to(at::lbAudioAx_80024030).empty());
    // The entry still holds 9, so a refused step does not write the unchanged count back either.
    EXPECT_EQ(u8_at(entry_of(2, 0x02)), 9u);
  }
}

// The rows use mode 13, where the count arrows are absent, so the shared rectangles belong to the
// arrow boxes. The value steps within 0..4. The upper limit is a test before the step and not a
// clamp, so a stored 7 stays 7.
TEST_F(CssCursorCountArrows, ArrowBoxesStepTheArrowValue) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x;
    u8 value;
    u32 pressed;
    u8 want;
    bool sound;
    u16 hover;
  } cases[] = {
      {"left lowers", 13, -8.0f, 2, 0x100, 1, true, 1},
      {"right raises", 13, 8.0f, 2, 0x100, 3, true, 1},
      {"left at 0", 13, -8.0f, 0, 0x100, 0, false, 1},
      {"right at 4", 13, 8.0f, 4, 0x100, 4, false, 1},
      {"right above 4", 13, 8.0f, 7, 0x100, 7, false, 1},
      {"inside without A", 13, 8.0f, 2, 0, 2, false, 1},
      {"on the right box's x bound", 13, 10.0f, 2, 0x100, 2, false, 0},
      {"screen mode 14 has none", 14, 8.0f, 2, 0x100, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange(c.mode, 3);
    f.set_u8(cs::at::mnCharSel_803F0EBC + cs::solo_panel::arrow_value, c.value);
    place_cursor(0, before(c.x), before(0.0f));
    pad(2, c.pressed);
    run(0);
    EXPECT_EQ(u8_at(cs::at::mnCharSel_803F0EBC + cs::solo_panel::arrow_value), c.want);
    EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), c.hover);
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_80024030);
    ASSERT_EQ(s.size(), c.sound ? 1u : 0u);
    // An accepted step also sets the changed byte and copies the new value to byte 0x0F of the
    // human port's entry. A refused one leaves all three as they were.
    EXPECT_EQ(u8_at(cs::at::mnCharSel_803F0EBC + cs::solo_panel::changed), c.sound ? 1u : 0u);
    EXPECT_EQ(u8_at(entry_of(2, 0x0F)), c.sound ? c.want : 9u);
    if (c.sound) {
      EXPECT_EQ(s[0].arg(3), 2u);
      EXPECT_EQ(s[0].lr, site(at::lbAudioAx_80024030, 3));
    }
  }
}

// The same port byte is read in two ways. 0xFF is 255 when the pad is looked up but -1 when the
// player entry is, and both readings have to be kept for the press to be seen and the value to
// land in the right place.
TEST_F(CssCursorCountArrows, ArrowBoxWritesTheEntryOfTheSignExtendedHumanPort) {
  arrange(13, 3);
  f.set_u8(cs::at::mnCharSel_804D6CF0, 0xFF);
  f.set_u32(at::TUL_PadCopyStatus + 68 * 255 + 8, 0x100);  // the pad is read with the port unsigned
  // Entries are 36 bytes long, so index -1 lies 36 bytes before the first one.
  const u32 entry = kCssRecord + cs::kPlayerEntries - 36 + 0x0F;
  f.set_u8(entry, 9);
  place_cursor(0, before(8.0f), before(0.0f));
  run(0);
  // arrange() left the arrow value at 2 and the cursor is on the right box, so the step stores 3.
  EXPECT_EQ(u8_at(entry), 3u);
}

// After the box is taken, each hand that holds something is asked about through
// mnCharSel_8025FDEC. An answer of 0 refreshes the port and frees the hand, and any hand that gets
// 1 keeps what it holds.
TEST_F(CssCursorPanel, RuleMenuBoxOpensTheRuleMenuAndSettlesTheHands) {
  place_cursor(0, before(12.0f), before(21.0f));
  pad(0, 0x100);
  hold(1, 1);
  hold(3, 6);
  // r3 carries both the first argument and the result. The stub answers 1 for port 3 and 0 for the
  // others, so one run covers both outcomes.
  f.stub(at::mnCharSel_8025FDEC, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) == 3 ? 1 : 0; });
  run(0);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), cs::leave::kRuleMenu);
  EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), 1u);
  // No display: the process returns at once.
  ASSERT_EQ(targets(), (std::vector<u32>{at::mnCharSel_8025FDEC, at::mnCharSel_8025DB34, at::mnCharSel_8025FDEC}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), 1u);
  EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025FDEC, 4));
  EXPECT_EQ(calls[1].arg(3), 1u);
  EXPECT_EQ(calls[1].lr, site(at::mnCharSel_8025DB34, 5));
  // Hand 3 holds item 6, so an argument of 3 shows that the port is passed and not the item.
  EXPECT_EQ(calls[2].arg(3), 3u);
  EXPECT_EQ(hand(1), cs::cursor::kFreeInside);
  EXPECT_EQ(hand(3), cs::cursor::kHolding);
  EXPECT_EQ(hand(0), cs::cursor::kFreeInside);
}

// The points y = 20 and x = 16 lie on the bounds and count as outside. Without A the box is
// hovered but does nothing, and in mode 2 even hover stays 0.
TEST_F(CssCursorPanel, RuleMenuBoxMissesAndScreenModeTwo) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, y;
    u32 pressed;
    u16 hover;
  } cases[] = {
      {"screen mode 2 has no box", 2, 12.0f, 21.0f, 0x100, 0},
      {"inside without A", 0, 12.0f, 21.0f, 0, 1},
      {"on the lower y", 0, 12.0f, 20.0f, 0x100, 0},
      {"on the x upper bound", 0, 16.0f, 21.0f, 0x100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(kCssRecord + 2, c.mode);
    place_cursor(0, before(c.x), before(c.y));
    pad(0, c.pressed);
    run(0);
    EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), 0u);
    EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), c.hover);
  }
}

// Bytes 0 and 2 turn to 1, and 1 and 3 turn to 0. Turning off also walks the ports from 0 up, and
// a port that shares icon and costume with another port in play moves to the lowest costume free
// for that icon. In the chain case port 0 finds 0 taken by port 1 and 1 taken by port 2, so it
// gets 2, after which port 1 can keep 0.
TEST_F(CssCursorPanel, TeamBattleBoxFlipsTheByteAndDeduplicatesCostumes) {
  struct Case {
    const char* what;
    u8 before_byte;
    u8 after_byte;
    // Slot type 3 means not in play and icon 25 means no character. Such a port does not block
    // others, but a port of type 3 is still moved when it clashes itself, so {0, 3, 0, 0} moves
    // port 1 and not port 0.
    std::array<u8, 4> icons, costumes, slot_types;
    std::array<u8, 4> want;
  } cases[] = {
      {"0 turns on: costumes untouched", 0, 1, {5, 5, 6, 7}, {2, 2, 1, 1}, {0, 0, 0, 0}, {2, 2, 1, 1}},
      {"2 turns on", 2, 1, {5, 5, 6, 7}, {2, 2, 1, 1}, {0, 0, 0, 0}, {2, 2, 1, 1}},
      {"off: the lower port moves to costume 0", 1, 0, {5, 5, 6, 7}, {2, 2, 1, 1}, {0, 0, 0, 0}, {0, 2, 1, 1}},
      {"3 turns off", 3, 0, {5, 5, 6, 7}, {2, 2, 1, 1}, {0, 0, 0, 0}, {0, 2, 1, 1}},
      {"off: both on costume 0", 1, 0, {5, 5, 6, 7}, {0, 0, 1, 1}, {0, 0, 0, 0}, {1, 0, 1, 1}},
      {"off: a slot not in play is no partner but moves itself", 1, 0, {5, 5, 6, 7}, {2, 2, 1, 1}, {0, 3, 0, 0}, {2, 0, 1, 1}},
      {"off: the same with the lower port not in play", 1, 0, {5, 5, 6, 7}, {2, 2, 1, 1}, {3, 0, 0, 0}, {0, 2, 1, 1}},
      {"off: no character is no partner", 1, 0, {5, 25, 6, 7}, {2, 2, 1, 1}, {0, 0, 0, 0}, {2, 2, 1, 1}},
      {"off: a chain of clashes", 1, 0, {5, 5, 5, 7}, {0, 0, 1, 1}, {0, 0, 0, 0}, {2, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    // Mode 7 is set so that the argument of mnCharSel_8025EE8C can be recognised below as the
    // screen mode.
    f.set_u8(kCssRecord + 2, 7);
    f.set_u8(kCssRecord + 0x18, c.before_byte);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(port_state(p, cs::port_state::icon), c.icons[p]);
      f.set_u8(port_state(p, cs::port_state::costume), c.costumes[p]);
      f.set_u8(port_state(p, cs::port_state::slot_type), c.slot_types[p]);
    }
    place_cursor(1, before(-25.0f), before(21.0f));
    pad(1, 0x100);
    run(1);
    EXPECT_EQ(u8_at(kCssRecord + 0x18), c.after_byte);
    for (u32 p = 0; p < 4; ++p) EXPECT_EQ(u8_at(port_state(p, cs::port_state::costume)), c.want[p]) << p;
    // A later phase may still ask for a costume change, so those calls are left out here. The
    // checks by index below use the full list and thereby require the sound and the redraw to come
    // first.
    EXPECT_EQ(without_costume_change(input_calls()),
              (std::vector<u32>{at::lbAudioAx_80024030, at::mnCharSel_8025EE8C}));
    const std::vector<testing::StubCall> calls = input_calls();
    EXPECT_EQ(calls[0].arg(3), 2u);
    EXPECT_EQ(calls[0].lr, site(at::lbAudioAx_80024030, 4));
    EXPECT_EQ(calls[1].arg(3), 7u);
    EXPECT_EQ(calls[1].lr, site(at::mnCharSel_8025EE8C, 0));
    EXPECT_EQ(u16_at(cursor_of(1) + cs::cursor::hover), 1u);
  }
}

TEST_F(CssCursorPanel, TeamBattleSoundPlaysBeforeTheFlip) {
  for (const u8 before_byte : {u8(0), u8(1)}) {
    SCOPED_TRACE(before_byte);
    set_screen();
    f.set_u8(kCssRecord + 0x18, before_byte);
    std::vector<u8> seen;
    // The stub reads the byte at the moment the sound is asked for, so the order of sound and flip
    // is seen directly. It is installed again on each pass because it refers to that pass's own
    // list.
    f.stub(at::lbAudioAx_80024030, [&seen](rt::Cpu& c) { seen.push_back(rt::read8(c, kCssRecord + 0x18)); });
    place_cursor(1, before(-25.0f), before(21.0f));
    pad(1, 0x100);
    run(1);
    EXPECT_EQ(seen, std::vector<u8>{before_byte});
    EXPECT_EQ(u8_at(kCssRecord + 0x18), before_byte ^ 1);
  }
}

// Mode 11 has no team battle box, so even hover stays 0. x = -20 is a bound and counts as outside.
TEST_F(CssCursorPanel, TeamBattleBoxMisses) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, y;
    u32 pressed;
    u16 hover;
  } cases[] = {
      {"screen mode 11", 11, -25.0f, 21.0f, 0x100, 0},
      {"inside without A", 0, -25.0f, 21.0f, 0, 1},
      {"on the x bound", 0, -20.0f, 21.0f, 0x100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(kCssRecord + 2, c.mode);
    place_cursor(1, before(c.x), before(c.y));
    pad(1, c.pressed);
    run(1);
    EXPECT_EQ(u8_at(kCssRecord + 0x18), 0u);
    EXPECT_EQ(u16_at(cursor_of(1) + cs::cursor::hover), c.hover);
    EXPECT_TRUE(input_calls_to(at::mnCharSel_8025EE8C).empty());
  }
}

// Port 2's slot type button spans x -16..-12 and y -28..-20.
TEST_F(CssCursorPanel, SlotTypeButtonCyclesTheType) {
  // The type goes from 0 to 1 to 3 and back to 0, or from 3 to 1 when the port reports no
  // controller. Other values simply go up by one, and 255 wraps to 0. A change to 1 picks a random
  // character unless one is chosen already or the cursor belongs to that port.
  struct Case {
    const char* what;
    u8 type;
    i8 pad_error;
    u8 chosen;
    u32 cursor_port;
    u8 want;
    bool random_pick;
  } cases[] = {
      {"0 becomes 1 and picks a character", 0, 0, 0, 0, 1, true},
      {"0 becomes 1, character already chosen", 0, 0, 1, 0, 1, false},
      {"0 becomes 1 on the own button: no pick", 0, 0, 0, 2, 1, false},
      {"1 becomes 3", 1, 0, 0, 0, 3, false},
      {"3 becomes 0 with the controller there", 3, 0, 0, 0, 0, false},
      {"3 becomes 1 without it, and picks", 3, -1, 0, 0, 1, true},
      {"2 becomes 3", 2, 0, 0, 0, 3, false},
      {"4 becomes 5", 4, 0, 0, 0, 5, false},
      {"255 becomes 0", 255, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_f32(k::type_y_after, -23.0f);
    f.set_u8(port_state(2, cs::port_state::slot_type), c.type);
    f.set_u8(port_state(2, cs::port_state::chosen), c.chosen);
    f.set_u8(pad_of(2) + 0x41, u8(c.pad_error));
    // 0x44, 5 and a shown name are marker values. The first must be replaced in each row, and the
    // other two must change just when the new type is 1, to 120 and to hidden.
    f.set_u8(entry_of(2, 0x01), 0x44);
    f.set_u8(entry_of(2, 0x0A), 5);
    f.set_u8(name_panel_of(2) + cs::name_panel::name_shown, 1);
    place_cursor(c.cursor_port, before(-14.0f), before(-24.0f));
    pad(c.cursor_port, 0x100);
    run(c.cursor_port);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::slot_type)), c.want);
    EXPECT_EQ(u8_at(entry_of(2, 0x01)), c.want);
    EXPECT_EQ(u8_at(entry_of(2, 0x0A)), c.want == 1 ? 120u : 5u);
    EXPECT_EQ(u8_at(name_panel_of(2) + cs::name_panel::name_shown), c.want == 1 ? 0u : 1u);
    // The press also moves the cursor down from -24 to the height kept in type_y_after.
    EXPECT_EQ(cursor_y(c.cursor_port), -23.0f);
    std::vector<u32> want;
    if (c.random_pick) want.push_back(at::mnCharSel_8025FB50);
    want.insert(want.end(), {at::mnCharSel_8025DB34, at::lbAudioAx_80024030});
    const std::vector<testing::StubCall> calls = input_calls();
    std::vector<testing::StubCall> button;
    // Other phases of the frame may call the same functions, so the button's own calls are picked
    // out by their call sites.
    for (const testing::StubCall& k : calls)
      if (k.lr == site(at::mnCharSel_8025FB50, 3) || k.lr == site(at::mnCharSel_8025DB34, 6) ||
          k.lr == site(at::lbAudioAx_80024030, 5))
        button.push_back(k);
    ASSERT_EQ(button.size(), want.size());
    for (u32 i = 0; i < want.size(); ++i) EXPECT_EQ(button[i].target, want[i]);
    if (c.random_pick) {
      EXPECT_EQ(button[0].arg(3), 2u);
      EXPECT_EQ(button[0].arg(4), 1u);
    }
    // The random pick is optional, so the refresh and the sound are counted from the end of the
    // list.
    EXPECT_EQ(button[want.size() - 2].arg(3), 2u);
    EXPECT_EQ(button.back().arg(3), 2u);
  }
}

// Each case spoils one condition of a press that would otherwise succeed, so the type must stay as
// it was and no refresh may follow. The reasons are a screen mode without port 3's button,
// something of the port being held, an open name list, and a cursor on a bound.
TEST_F(CssCursorPanel, SlotTypeButtonIsRefusedWhileThePortIsBusy) {
  struct Case {
    const char* what;
    std::function<void(CssCursorPanel&)> setup;
  } cases[] = {
      {"port 3 in screen mode 1",
       [](CssCursorPanel& t) {
         t.f.set_u8(kCssRecord + 2, 1);
         t.place_cursor(0, before(-4.0f), before(-24.0f));
       }},
      {"first handle held", [](CssCursorPanel& t) { t.f.set_u8(port_state(2, cs::port_state::handle_1_held), 1); }},
      {"second handle held", [](CssCursorPanel& t) { t.f.set_u8(port_state(2, cs::port_state::handle_2_held), 1); }},
      {"token held", [](CssCursorPanel& t) { t.f.set_u8(token_of(2) + cs::token::holder, 4); }},
      {"the port's cursor holds something", [](CssCursorPanel& t) { t.hold(2, 7); }},
      {"the port's name list is open", [](CssCursorPanel& t) { t.f.set_u8(name_panel_of(2) + cs::name_panel::state, 3); }},
      {"on the x lower bound", [](CssCursorPanel& t) { t.place_cursor(0, before(-16.0f), before(-24.0f)); }},
      {"on the y upper bound", [](CssCursorPanel& t) { t.place_cursor(0, before(-14.0f), before(-20.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    // Port 3 starts at type 1, which a working button would turn into 3, so the mode 1 case would
    // show a wrongly accepted press.
    f.set_u8(port_state(3, cs::port_state::slot_type), 1);
    place_cursor(0, before(-14.0f), before(-24.0f));
    pad(0, 0x100);
    c.setup(*this);
    run(0);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::slot_type)), 0u);
    EXPECT_EQ(u8_at(port_state(3, cs::port_state::slot_type)), 1u);
    EXPECT_TRUE(input_calls_to(at::mnCharSel_8025DB34).empty());
  }
}

// Port 1's team button spans x -26..-22 and y -18..-12.
TEST_F(CssCursorPanel, TeamButtonCyclesTheTeam) {
  // The new team is (team + 1) modulo 3, worked out wider than a byte: 255 gives 256 mod 3 = 1,
  // where a byte that wrapped first would give 0. The button needs the team battle byte to be
  // exactly 1, so 2 counts as off here.
  struct Case {
    const char* what;
    u8 battle;
    u8 slot_type;
    u8 team;
    u8 want;
    bool pressed;
  } cases[] = {
      {"0 to 1", 1, 0, 0, 1, true},
      {"1 to 2", 1, 1, 1, 2, true},
      {"2 to 0", 1, 0, 2, 0, true},
      {"3 to 1", 1, 0, 3, 1, true},
      {"255 to 1", 1, 0, 255, 1, true},
      {"team battle byte 2: no button", 2, 0, 0, 0, false},
      {"no team battle", 0, 0, 0, 0, false},
      {"slot not in play", 1, 3, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_f32(k::team_y_after, -16.0f);
    f.set_u8(kCssRecord + 0x18, c.battle);
    f.set_u8(port_state(1, cs::port_state::slot_type), c.slot_type);
    f.set_u8(port_state(1, cs::port_state::team), c.team);
    f.set_u8(entry_of(1, 0x09), 0x77);
    place_cursor(0, before(-24.0f), before(-15.0f));
    pad(0, 0x100);
    run(0);
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::team)), c.want);
    EXPECT_EQ(u8_at(entry_of(1, 0x09)), c.pressed ? c.want : 0x77u);
    // An accepted press moves the cursor to the height kept in team_y_after, while a refused one
    // leaves it where the move ended.
    EXPECT_EQ(cursor_y(), c.pressed ? -16.0f : -15.0f);
    const std::vector<testing::StubCall> refresh = input_calls_to(at::mnCharSel_8025DB34);
    ASSERT_EQ(refresh.size(), c.pressed ? 1u : 0u);
    if (!c.pressed) continue;
    EXPECT_EQ(refresh[0].arg(3), 1u);
    EXPECT_EQ(refresh[0].lr, site(at::mnCharSel_8025DB34, 7));
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_80024030);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), 2u);
    EXPECT_EQ(s[0].lr, site(at::lbAudioAx_80024030, 6));
  }
}

// Port 1's handles: joint 11 (first with rules 0, second) or 15 (first with
// rules not 0) at world (3, 5): their grab point is (3.5, 6).
TEST_F(CssCursorPanel, APressNearAHandleTakesIt) {
  // A handle is taken when the squared distance to its grab point is below the radius value: an
  // offset of 1 gives 1 and is enough, an offset of 2 gives 4 and just misses. The first handle is
  // offered on computer slots, and the second needs rules 2 and, on a human's slot, that port's
  // own cursor.
  struct Case {
    const char* what;
    u8 rules;
    u8 slot_type;
    u32 cursor_port;
    f32 dx;  // cursor x after the move minus the grab point's
    u8 held1, held2;
    u8 item;  // 0: nothing taken
    std::vector<u32> sound_sites;
  } cases[] = {
      {"first handle", 0, 1, 0, 1.0f, 0, 0, 5, {5}},
      {"first handle, rules 1", 1, 1, 0, 1.0f, 0, 0, 5, {5}},
      {"a human's slot offers no first handle", 0, 0, 0, 1.0f, 0, 0, 0, {}},
      {"squared distance equal to the radius", 0, 1, 0, 2.0f, 0, 0, 0, {}},
      {"a held handle is not offered", 0, 1, 0, 1.0f, 1, 0, 0, {}},
      {"rules 2: both handles in one frame", 2, 1, 0, 1.0f, 0, 0, 9, {5, 6}},
      {"rules 2, second handle held", 2, 1, 0, 1.0f, 0, 1, 5, {5}},
      {"rules 2, a human's second handle: own cursor only", 2, 0, 1, 1.0f, 0, 0, 9, {6}},
      {"rules 2, another human's second handle", 2, 0, 0, 1.0f, 0, 0, 0, {}},
      {"rules 2, slot not in play", 2, 3, 1, 1.0f, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(kCssRules + 5, c.rules);
    f.set_u8(port_state(1, cs::port_state::slot_type), c.slot_type);
    f.set_u8(port_state(1, cs::port_state::handle_1_held), c.held1);
    f.set_u8(port_state(1, cs::port_state::handle_2_held), c.held2);
    // Joints 11 and 15 get the same position, so dx means the same distance whichever of them the
    // rules byte selects.
    joint_positions[found_joint(11)] = {3.0f, 5.0f};
    joint_positions[found_joint(15)] = {3.0f, 5.0f};
    place_cursor(c.cursor_port, before(3.5f + c.dx), before(6.0f));
    pad(c.cursor_port, 0x100);
    run(c.cursor_port);
    const u32 cp = c.cursor_port;
    std::vector<u32> sounds;
    for (const testing::StubCall& s : input_calls_to(at::lbAudioAx_800237A8)) {
      EXPECT_EQ(s.arg(3), 183u);
      sounds.push_back(s.lr);
    }
    std::vector<u32> want_sounds;
    for (const u32 k : c.sound_sites) want_sounds.push_back(site(at::lbAudioAx_800237A8, k));
    EXPECT_EQ(sounds, want_sounds);
    if (c.item == 0) {
      EXPECT_NE(hand(cp), cs::cursor::kHolding);
      EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_1_held)), c.held1);
      EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_2_held)), c.held2);
      continue;
    }
    EXPECT_EQ(hand(cp), cs::cursor::kHolding);
    // With rules 2 both handles can be taken by one press. The first snaps the cursor to the
    // shared grab point, the second test then finds it in reach and overwrites item 5 with 9, yet
    // both held flags stay set and both sounds are played.
    EXPECT_EQ(u8_at(cursor_of(cp) + cs::cursor::held_item), c.item);
    EXPECT_EQ(cursor_x(cp), 3.5f);
    EXPECT_EQ(cursor_y(cp), 6.0f);
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_1_held)), c.sound_sites.front() == 5 ? 1u : c.held1);
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_2_held)), c.item == 9 ? 1u : c.held2);
  }
}

TEST_F(CssCursorPanel, HandleTestsSearchTheirJointsAndAskForTheRulesEachTime) {
  f.set_u8(kCssRules + 5, 2);
  f.set_u8(port_state(1, cs::port_state::slot_type), 1);
  place_cursor(0, 0.0f, 0.0f);
  pad(0, 0x100);
  run(0);
  const std::vector<testing::StubCall> rules = input_calls_to(at::gmMainLib_GetGameRules);
  // Port 1 offers both tests (slot type 1); ports 0, 2, 3 (humans) only the second.
  ASSERT_EQ(rules.size(), 5u);
  std::vector<u32> lrs;
  for (const testing::StubCall& r : rules) lrs.push_back(r.lr);
  const u32 first = site(at::gmMainLib_GetGameRules, 1), second = site(at::gmMainLib_GetGameRules, 2);
  // The ports are visited from 0 to 3, and within port 1 the first handle is tested before the
  // second.
  EXPECT_EQ(lrs, (std::vector<u32>{second, first, second, second, second}));
  std::vector<std::pair<u32, u32>> finds;  // (index, site) of the handle searches
  for (const testing::StubCall& k : input_calls_to(at::lb_80011E24)) finds.emplace_back(k.arg(5), k.lr);
  // Ports 2 and 3 ask for the rules but search no joint, because a human's second handle is open
  // to its own cursor alone and cursor 0 owns port 0. With rules 2 the first handle of port 1 is
  // joint 15 and its second is joint 11.
  const std::vector<std::pair<u32, u32>> want = {{10, site(at::lb_80011E24, 9)},
                                                 {15, site(at::lb_80011E24, 8)},
                                                 {11, site(at::lb_80011E24, 9)}};
  ASSERT_GE(finds.size(), 3u);
  // The name label searches joints too, later in the frame, so the first three searches are
  // compared and the rest ignored.
  const std::vector<std::pair<u32, u32>> handle_finds(finds.begin(), finds.begin() + 3);
  EXPECT_EQ(handle_finds, want);
  for (const testing::StubCall& k : input_calls_to(at::lb_8000B1CC)) {
    if (k.lr != site(at::lb_8000B1CC, 3) && k.lr != site(at::lb_8000B1CC, 4)) continue;
    EXPECT_EQ(k.arg(4), 0u);
    EXPECT_EQ(k.arg(5), kCssSp + 136);
  }
}

// On a human's slot the label joint is searched and the cursor tested against a box around it. A
// hit sets the panel state to 1, then finds the list joint and moves the cursor there. With four
// slots the label is joint 24 plus the port and the list 20 plus the port; one slot uses 51 and
// 50.
TEST_F(CssCursorPanel, APressOnTheOwnNameLabelOpensTheNameList) {
  struct Case {
    const char* what;
    u8 slots;
    u8 mode;
    u32 port;
    u8 slot_type;
    f32 x;  // after the move; the label box spans -3..3 and -2..1
    bool opened;
    u32 label_joint, list_joint;
  } cases[] = {
      {"own label", 4, 0, 0, 0, 0.0f, true, 24, 20},
      {"one slot: the solo panel's joints", 1, 0, 1, 0, 0.0f, true, 51, 50},
      {"port 3 in screen mode 1", 4, 1, 3, 0, 0.0f, false, 27, 23},
      {"a computer's slot", 4, 0, 2, 1, 0.0f, false, 26, 22},
      {"on the box's left edge", 4, 0, 0, 0, -3.0f, false, 24, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    f.set_u8(cs::at::mnCharSel_804D6CF0, u8(c.port));
    f.set_u8(kCssRecord + 2, c.mode);
    f.set_u8(port_state(c.port, cs::port_state::slot_type), c.slot_type);
    f.set_u8(token_of(0) + cs::token::holder, 1);
    joint_positions[found_joint(c.label_joint)] = {0.0f, 0.0f};
    joint_positions[found_joint(c.list_joint)] = {7.0f, 8.0f};
    place_cursor(c.port, before(c.x), before(0.0f));
    pad(c.port, 0x100);
    run(c.port);
    // Joint searches and position reads also come from the handle tests, so the label's calls are
    // picked out by call site.
    std::vector<testing::StubCall> label;
    for (const testing::StubCall& k : input_calls())
      if ((k.target == at::lb_80011E24 && (k.lr == site(at::lb_80011E24, 10) || k.lr == site(at::lb_80011E24, 11))) ||
          (k.target == at::lb_8000B1CC && (k.lr == site(at::lb_8000B1CC, 5) || k.lr == site(at::lb_8000B1CC, 6))))
        label.push_back(k);
    EXPECT_EQ(u8_at(name_panel_of(c.port) + cs::name_panel::state), c.opened ? 1u : 0u);
    // A slot that is refused by mode or type makes no search, while a cursor on the box's edge
    // costs the label's two calls and then stops. A full opening makes four.
    const bool searched = c.mode != 1 && c.slot_type == 0;
    ASSERT_EQ(label.size(), c.opened ? 4u : searched ? 2u : 0u);
    if (label.empty()) continue;
    EXPECT_EQ(label[0].arg(4), kCssSp + 152);
    EXPECT_EQ(label[0].arg(5), c.label_joint);
    EXPECT_EQ(label[0].lr, site(at::lb_80011E24, 10));
    EXPECT_EQ(label[1].arg(3), found_joint(c.label_joint));
    EXPECT_EQ(label[1].arg(5), kCssSp + 136);
    EXPECT_EQ(label[1].lr, site(at::lb_8000B1CC, 5));
    if (!c.opened) continue;
    EXPECT_EQ(label[2].arg(4), kCssSp + 116);
    EXPECT_EQ(label[2].arg(5), c.list_joint);
    EXPECT_EQ(label[2].lr, site(at::lb_80011E24, 11));
    EXPECT_EQ(label[3].arg(3), found_joint(c.list_joint));
    EXPECT_EQ(label[3].lr, site(at::lb_8000B1CC, 6));
    EXPECT_EQ(cursor_x(c.port), 7.0f);
    // The cursor lands 4 below the list joint, at (7, 4) for a joint at (7, 8).
    EXPECT_EQ(cursor_y(c.port), 8.0f - 4.0f);
  }
}

}  // namespace
}  // namespace korv::game::css_cursor_panel
