// The album's main proc on the port fixture: the start-up probe's timing,
// the card guard's reset that ends the frame, the slot choice's sounds and
// its frame counter, the options' wrap, deleting, the copy's progress bar
// and the switch to an inserted card with an error; and the second proc's
// input lock and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_main_proc_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

// Two adjacent words: after a frame the one at +4 holds the input that fn::menu_input returned,
// while the first stays 0 for the inputs tried here.
constexpr u32 kMenuEvents = 0x804A04F8;
// The address the faked fn::text_new hands out. The expected log lines spell it out as 0x80670000,
// so changing it means changing those strings too.
constexpr u32 kText = 0x80670000;

// Fills the joint tables and fakes the calls so that one frame of the main proc can run with a
// quiet card. Tests then override single answers to stage an event.
struct Proc : Album {
  u32 input = 0;
  Proc() : Album({fn::main_proc}) {
    // Each joint gets its own number, so a log line tells which table entry was used: joint(0x21)
    // is logged as 0x80602100 and is entry 1 here, while joint(0x39) is entry 9 of the message
    // joints.
    for (u32 i = 0; i < 4; ++i) set(rec::slot_joints + 4 * i, joint(0x20 + i));
    for (u32 i = 0; i < 10; ++i) set(rec::message_joints + 4 * i, joint(0x30 + i));
    for (u32 i = 0; i < 5; ++i) set(rec::option_joints + 4 * i, joint(0x40 + i));
    for (u32 i = 0; i < 4; ++i) set(rec::thumb_joints + 4 * i, joint(0x50 + i));
    set(rec::options_joints + 4, joint(0x61));
    set(rec::cursor_joint, joint(0x70));
    set(rec::move_cursor_joint, joint(0x71));
    set(rec::picture_joint, joint(0x72));
    // The lambda reads input when the proc asks for it, so frame() can change it between runs. It
    // captures this, so a copied or moved Proc would still read the old object's input.
    answer[fn::menu_input] = [this](rt::Cpu& c) { c.regs.gpr[3] = input; };
    returns(fn::text_new, kText);
    returns(fn::card_changed, 0);
    returns(fn::card_lost, 0);
  }
  // The input lasts for this frame only; leaving the argument out means nothing is pressed. After
  // the run the log holds the calls of that run alone, so log checks belong right after the frame
  // they are about.
  void frame(u32 in = 0) {
    input = in;
    run(fn::main_proc);
  }
  // Matches whole lines, so "sound 0x3" does not count a line that merely starts that way.
  size_t count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
  // Matches the start of a line, so "probe_slot" finds either slot's probe. An empty prefix
  // matches any line, which is why the table tests skip their empty strings.
  bool has(const std::string& prefix) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

// From a wait of 6, frame 1 probes slot 0, frame 4 probes slot 1 and frame 7 opens the choice.
// From a wait of 0 the first frame already opens it, which the next test uses as a shortcut.
TEST(MnSnapMainProc, StartUpProbesSlot0ThenSlot1ThenOpensTheSlotChoice) {
  Proc a;
  a.set(rec::wait_frames, 6);
  a.set_status(0, 0);
  a.set_status(1, -2);  // an error counts as a card
  // Each probe is stored with its frame number, so one comparison checks the timing, the order and
  // that no further probe happens.
  std::vector<std::string> probes;
  for (u32 n = 1; n <= 7; ++n) {
    // A different input per frame shows that the menu word is refreshed every time, also while the
    // screen is still waiting.
    a.frame(0x10 * n);
    EXPECT_EQ(a.u32_at(kMenuEvents), 0u);
    EXPECT_EQ(a.u32_at(kMenuEvents + 4), 0x10 * n);
    for (const auto& l : a.log)
      if (l.rfind("probe_slot", 0) == 0) probes.push_back(fmt::format("{}: {}", n, l));
    if (n < 7) {
      EXPECT_EQ(a.u32_at(rec::screen_state), 0u);
    }
  }
  EXPECT_EQ(probes, (std::vector<std::string>{"1: probe_slot 0x0", "4: probe_slot 0x1"}));
  EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
  EXPECT_EQ(a.u32_at(rec::wait_frames), 11u);
  EXPECT_EQ(a.u32_at(rec::slot), 1u);
  EXPECT_EQ(a.u32_at(rec::message_open), 0u);
  // Slot 0's icon shows no card, slot 1's is the one in use.
  EXPECT_EQ(a.count("req_all 0x80602100 2"), 1u);
  EXPECT_EQ(a.count("req_all 0x80602300 1"), 1u);
}

// No status is set, so the test relies on the fixture starting with both slots empty. Message 320
// appears in the log as 0x140.
TEST(MnSnapMainProc, NoCardAtAllOpensMessage320WithSlotNone) {
  Proc a;
  a.set(rec::wait_frames, 0);
  a.frame();
  EXPECT_EQ(a.s32_at(rec::slot), -1);
  EXPECT_EQ(a.u32_at(rec::message_open), 1u);
  EXPECT_EQ(a.u32_at(rec::message_text), kText);
  EXPECT_TRUE(a.has("text_set 0x80670000 0x140"));
  EXPECT_EQ(a.count("sound 0x3"), 1u);
  EXPECT_TRUE(a.has("answers 0x0"));
  // The window opens at frame 0 of its countdown; the text sits by joint 2.
  EXPECT_EQ(a.count("req 0x80603600 0"), 1u);
  EXPECT_EQ(a.count("req 0x80603100 0"), 1u);
  EXPECT_EQ(a.f32_at(kText + 0x24), 0.03f);
}

// State 4 loses its card during the frame, through card_changed and a new probe. State 15 starts
// with the card gone and must first let its running task end. Both land in state 2, and the
// missing read_answer and finish_read show that the state's own step was skipped.
TEST(MnSnapMainProc, TheCardGuardsResetEndsTheFrame) {
  for (const u32 state : {4u, 15u}) {
    SCOPED_TRACE(state);
    Proc a;
    a.set(rec::screen_state, state);
    a.set(rec::slot, 1);
    // A busy state watches no card: the card is already gone there.
    a.set_status(1, state == 15 ? 0 : 1);
    a.set(rec::message_open, 1);
    a.set(rec::message_timer, 3);
    a.set(rec::thumbs_left, 2);
    a.returns(fn::card_changed, 1);
    // The status drops only when slot 1 is probed, so the proc starts the frame believing in the
    // card and learns of the loss from its own probe.
    a.answer[fn::probe_slot] = [&](rt::Cpu& c) {
      if (c.regs.gpr[3] == 1) a.set_status(1, 0);
    };
    // 11 means still running and 0 means done. Three logged "task" calls for state 15 show that
    // the proc polls to the end within one frame.
    a.returns_in_turn(fn::complete_task, {11, 11, 0});
    a.frame(0x200);
    EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
    EXPECT_FALSE(a.has("read_answer"));
    EXPECT_FALSE(a.has("finish_read"));
    EXPECT_EQ(a.u32_at(rec::message_timer), 0u);
    EXPECT_EQ(a.count("task"), state == 15 ? 3u : 0u);
    EXPECT_EQ(a.has("changed"), state == 4) << "the busy states do not watch the card";
    EXPECT_EQ(a.log.back(), "slot_icons");
  }
}

// Message numbers come in pairs, odd for slot 0 and even for slot 1: an empty slot 0 gives 321,
// slot 1 gives 322. A card without snapshots plays the refusal sound twice, a card with an error
// once.
TEST(MnSnapMainProc, ConfirmingASlotWithoutSnapshotsOrWithAnErrorRefuses) {
  struct Case {
    const char* what;
    i16 status;
    i32 count;
    u32 slot;
    u32 message;
    size_t refusals;
  } cases[] = {
      {"no snapshots, slot 0", 1, 0, 0, 321, 2},
      {"no snapshots, slot 1", 1, 0, 1, 322, 2},
      {"status -1", -1, 3, 0, 331, 1},
      {"status -2, slot 1", -2, 3, 1, 334, 1},
      {"status -3", -3, 3, 0, 329, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Proc a;
    a.set(rec::screen_state, 2);
    a.set(rec::slot, k.slot);
    a.set_status(k.slot, k.status);
    // The error rows have a count of 3, which proves that the status is judged before the number
    // of snapshots.
    a.set_count(k.slot, k.count);
    a.frame(0x200);
    EXPECT_EQ(a.u32_at(rec::screen_state), 3u);
    EXPECT_TRUE(a.has(fmt::format("text_set 0x80670000 {:#x}", k.message)));
    EXPECT_EQ(a.count("sound 0x3"), k.refusals);
    // The icon loop leaves its counter at 2 in the frame's first local.
    EXPECT_EQ(a.u32_at(a.cpu().regs.gpr[1] - 440 + 8), 2u);
  }
}

// The cursor starts at 9 to show that entering a slot puts it back to 0 instead of keeping the old
// place.
TEST(MnSnapMainProc, ConfirmingASlotWithSnapshotsBrowsesIt) {
  Proc a;
  a.set(rec::screen_state, 2);
  a.set(rec::slot, 1);
  a.set_status(1, 1);
  a.set_count(1, 3);
  a.set(rec::cursor, 9);
  // The fake stores the requested page, so whatever reads rec::shown_page later in the frame sees
  // a value that fits the request.
  a.answer[fn::show_page] = [&](rt::Cpu& c) { a.set(rec::shown_page, c.regs.gpr[3]); };
  a.frame(0x200);
  EXPECT_EQ(a.u32_at(rec::screen_state), 4u);
  EXPECT_EQ(a.u32_at(rec::cursor), 0u);
  // Only the last five calls are compared, in order. Earlier calls of the frame may change without
  // breaking this test, but nothing may be added after them.
  const std::vector<std::string> tail(a.log.end() - 5, a.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"sound 0x1", "show_page 0x0", "labels", "dirty_sub 0x80607000",
                                            "clear_all 0x80607000 0x10"}));
}

// An answer plays sound 0x0 on the way back to state 2, a removed card goes back silently, and
// both clear the message text field. With neither, the state and the text stay.
TEST(MnSnapMainProc, SlotMessageReturnsOnAnAnswerOrALostCard) {
  struct Case {
    const char* what;
    u32 answer;
    i16 status;
    bool back, sound;
  } cases[] = {{"waiting", 0, 1, false, false},
               {"answered", 1, 1, true, true},
               {"card removed, no answer: silent", 0, 0, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Proc a;
    a.set(rec::screen_state, 3);
    a.set(rec::message_answer, k.answer);
    a.set_status(0, k.status);
    a.set(rec::message_text, kText);
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.back ? 2u : 3u);
    EXPECT_EQ(a.has("sound 0x0"), k.sound);
    EXPECT_EQ(a.u32_at(rec::message_text), k.back ? 0u : kText);
  }
}

// There are five options, 0 to 4. Input 0x1 steps back from 0 to 4, and 0x2 steps on from 4 to 0.
// The second frame depends on where the first left the cursor.
TEST(MnSnapMainProc, TheOptionCursorWraps) {
  Proc a;
  a.set(rec::screen_state, 6);
  a.set_status(0, 1);
  a.frame(0x1);
  EXPECT_EQ(a.u32_at(rec::option_cursor), 4u);
  a.frame(0x2);
  EXPECT_EQ(a.u32_at(rec::option_cursor), 0u);
  EXPECT_EQ(a.count("pose_options 0x0"), 1u);
}

TEST(MnSnapMainProc, ConfirmFinishesTheOptionAnimationFirst) {
  Proc a;
  a.set(rec::screen_state, 6);
  a.set_status(0, 1);
  a.set(rec::option_cursor, 1);
  a.set(rec::wait_frames, 3);
  a.set(rec::cursor, 6);
  a.frame(0x200);
  // One step of the animation before the input is read, the other two
  // before the option takes effect.
  const auto accept = std::find(a.log.begin(), a.log.end(), "sound 0x1");
  // An ASSERT, since the next check steps back three entries from accept and must not run past the
  // start of the log.
  ASSERT_GE(accept - a.log.begin(), 3);
  EXPECT_EQ(std::vector<std::string>(accept - 3, accept),
            (std::vector<std::string>{"anim_all 0x80604100", "anim_all 0x80604100", "anim_all 0x80604100"}));
  EXPECT_EQ(a.u32_at(rec::screen_state), 11u);
  EXPECT_EQ(a.u32_at(rec::wait_frames), 4u);
  // The move's destination starts at the snapshot under the cursor, here 6.
  EXPECT_EQ(a.u32_at(rec::move_dest), 6u);
  // The move cursor is placed with the dirty marking of the joint library.
  EXPECT_TRUE(a.has("set_all 0x80607100 0x10"));
}

// After erasing, the cursor is limited to the last remaining snapshot: cursor 4 with 4 left
// becomes 3, while 1 with 4 left stays. With none left it becomes -1 and the screen returns to the
// slot choice, state 2, without showing a page.
TEST(MnSnapMainProc, DeletingKeepsTheCursorOnASnapshot) {
  struct Case {
    const char* what;
    i32 cursor, count_after;
    u32 state_after;
    i32 cursor_after;
    std::string page;
  } cases[] = {
      {"the last of the last page", 4, 4, 4, 3, "show_page 0x0"},
      {"one in the middle", 1, 4, 4, 1, "show_page 0x0"},
      {"the only one", 0, 0, 2, -1, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Proc a;
    a.set(rec::screen_state, 20);
    a.set_status(0, 1);
    a.set(rec::cursor, u32(k.cursor));
    a.set(rec::message_answer, 1);
    a.set(rec::message_text, kText);
    a.returns(fn::erase, 11);
    a.returns_in_turn(fn::complete_task, {11, 0});
    // The lower count appears only when the slot is probed again, so the cursor can be right only
    // if the proc probes after the erase and before it adjusts the cursor.
    a.answer[fn::probe_slot] = [&](rt::Cpu&) { a.set_count(0, k.count_after); };
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state_after);
    EXPECT_EQ(a.s32_at(rec::cursor), k.cursor_after);
    EXPECT_EQ(a.u32_at(rec::message_text), 0u);
    // The erase must get the cursor from before the adjustment, for example 4 and not 3.
    EXPECT_TRUE(a.has("erase 0x0 " + fmt::format("{:#x}", k.cursor)));
    if (!k.page.empty()) {
      EXPECT_TRUE(a.has(k.page));
    } else {
      EXPECT_FALSE(a.has("show_page"));
    }
  }
  // Failing erases: neither 3 nor 12 is the 11 of an erase that started, and the task never
  // answers 0. Both must reset the screen without probing the slot again.
  for (const u32 start : {3u, 12u}) {
    SCOPED_TRACE(start);
    Proc a;
    a.set(rec::screen_state, 5);
    a.set_status(0, 1);
    a.set(rec::message_answer, 1);
    a.returns(fn::erase, start);
    a.returns(fn::complete_task, 9);
    a.frame();
    EXPECT_TRUE(a.has("reset"));
    EXPECT_FALSE(a.has("probe_slot"));
  }
}

TEST(MnSnapMainProc, TheCopyBarStepsWhileTheWriteRuns) {
  Proc a;
  a.set(rec::screen_state, 16);
  a.set_status(0, 1);
  a.set(rec::wait_frames, 80);
  a.set(rec::message_text, kText);
  const u32 bar = joint(0x39);
  rt::write32(a.cpu(), bar + 0x38, 0xC0400000);  // -3.0
  a.returns(fn::complete_task, 11);
  std::vector<f32> positions;
  for (u32 n = 1; n <= 400; ++n) {
    a.frame();
    // Only changes are stored, so 400 frames shrink to three values and an extra step would show
    // up as a fourth.
    if (positions.empty() || positions.back() != a.f32_at(bar + 0x38)) positions.push_back(a.f32_at(bar + 0x38));
    if (n == 79) {
      EXPECT_EQ(a.f32_at(bar + 0x38), -3.0f);
    }
    if (n == 80) {
      EXPECT_EQ(a.f32_at(bar + 0x38), 0.0f);
    }
  }
  EXPECT_EQ(positions, (std::vector<f32>{-3.0f, 0.0f, 3.0f}));
  // The write now reports done. The bar jumps to 5.0, the target slot is probed, and message 335
  // (0x14f) opens.
  a.returns_in_turn(fn::complete_task, {0, 0});
  a.frame();
  EXPECT_EQ(a.u32_at(rec::screen_state), 17u);
  EXPECT_EQ(a.u32_at(rec::wait_frames), 30u);
  EXPECT_EQ(a.f32_at(bar + 0x38), 5.0f);
  EXPECT_TRUE(a.has("probe_slot 0x1"));
  EXPECT_TRUE(a.has("text_set 0x80670000 0x14f"));
}

// The verdict concerns the other slot, so its parity picks the message: copying from slot 0 checks
// slot 1 and gives even numbers. No room, too little room and a negative room share the pair 325
// and 326. A missing card leads to state 13, the other refusals to 14.
TEST(MnSnapMainProc, CopyVerdictsPickTheirMessageAndState) {
  struct Case {
    const char* what;
    u32 slot;
    i16 other_status;
    u32 has_room, room, size;
    u32 message, state;
  } cases[] = {
      {"no card in slot 1", 0, 0, 1, 0, 0, 328, 13},
      {"no card in slot 0", 1, 0, 1, 0, 0, 327, 13},
      {"status -1", 0, -1, 1, 0, 0, 332, 14},
      {"status -2", 1, -2, 1, 0, 0, 333, 14},
      {"status -3", 0, -3, 1, 0, 0, 330, 14},
      {"no room", 0, 1, 0, 0, 0, 326, 14},
      {"too small", 1, 1, 1, 5, 6, 325, 14},
      {"room left negative", 0, 1, 1, 0xFFFFFFFF, 0, 326, 14},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Proc a;
    a.set(rec::screen_state, 12);
    a.set(rec::slot, k.slot);
    a.set_status(k.slot, 1);
    // slot ^ 1 turns 0 into 1 and 1 into 0, giving the slot that would receive the copy.
    a.set_status(k.slot ^ 1, k.other_status);
    a.set(rec::message_answer, 1);
    a.set(rec::message_text, kText);
    a.returns(fn::has_room, k.has_room);
    a.returns(fn::room, k.room);
    a.returns(fn::snap_size, k.size);
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state);
    EXPECT_TRUE(a.has(fmt::format("text_set 0x80670000 {:#x}", k.message)));
    EXPECT_TRUE(a.has("answers 0x0"));
    EXPECT_EQ(a.count("sound 0x3"), 1u);
  }
  {
    SCOPED_TRACE("room enough: the read starts");
    Proc a;
    a.set(rec::screen_state, 12);
    a.set_status(0, 1);
    a.set_status(1, 1);
    a.set(rec::cursor, 2);
    a.set(rec::message_answer, 1);
    a.returns(fn::has_room, 1);
    // Room equal to the size is enough; the "too small" row above, with 5 against 6, is refused.
    a.returns(fn::room, 6);
    a.returns(fn::snap_size, 6);
    a.returns(fn::read, 11);
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), 15u);
    EXPECT_EQ(a.u32_at(rec::read_status), 11u);
    EXPECT_TRUE(a.has("read 0x0 0x2"));
    EXPECT_EQ(a.f32_at(joint(0x39) + 0x38), -6.9f);
  }
}

// The inserted card sits in the slot not in use. With slot 1 in use and status -2, the message is
// slot 0's, 333 or 0x14d. Refusals go to state 23, a card with snapshots goes straight to browsing
// in state 4, and no card leaves state 22 waiting.
TEST(MnSnapMainProc, ACardWithAnErrorInsertedWhileWaitingIsRefused) {
  struct Case {
    const char* what;
    u32 slot;
    i16 inserted;
    i32 count;
    u32 state;
    std::string message;
    size_t refusals;
  } cases[] = {
      {"status -2, slot 0 in use", 0, -2, 0, 23, "text_set 0x80670000 0x14e", 1},
      {"status -2, slot 1 in use", 1, -2, 0, 23, "text_set 0x80670000 0x14d", 1},
      {"status -1", 0, -1, 0, 23, "text_set 0x80670000 0x14c", 1},
      {"no snapshots", 0, 1, 0, 23, "text_set 0x80670000 0x142", 1},
      {"snapshots: switched silently", 0, 1, 2, 4, "show_page 0x0", 0},
      {"still no card", 0, 0, 0, 22, "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Proc a;
    a.set(rec::screen_state, 22);
    a.set(rec::slot, k.slot);
    a.set_status(k.slot, 1);
    a.set(rec::message_text, kText);
    a.returns(fn::card_changed, 1);
    // The new card shows up only when the other slot is probed, so the proc must follow
    // card_changed with a probe of that slot in the same frame.
    a.answer[fn::probe_slot] = [&](rt::Cpu& c) {
      if (c.regs.gpr[3] == (k.slot ^ 1)) {
        a.set_status(k.slot ^ 1, k.inserted);
        a.set_count(k.slot ^ 1, k.count);
      }
    };
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state);
    if (!k.message.empty()) {
      EXPECT_TRUE(a.has(k.message));
    }
    EXPECT_EQ(a.count("sound 0x3"), k.refusals);
    EXPECT_FALSE(a.has("sound 0x1"));
    if (k.state == 4) {
      EXPECT_EQ(a.u32_at(rec::slot), k.slot ^ 1);
    }
  }
}

// Gives nearly every handle an address of its own so the log shows the order of freeing. The
// message object and the second count text are 0, to show that empty handles are skipped.
struct Leave : Album {
  Leave() : Album({fn::leave_proc}) {
    set(rec::view_gobj, 0x80680000);
    set(rec::slot_gobj, 0x80680100);
    set(rec::options_gobj, 0x80680200);
    set(rec::message_gobj, 0);
    for (u32 i = 0; i < 4; ++i) set(rec::number_texts + 4 * i, 0x80690000 + 0x100 * i);
    set(rec::count_texts, 0x80691000);
    set(rec::count_texts + 4, 0);
    set(rec::page_text, 0x80692000);
    set(rec::page_count_text, 0x80693000);
    // A flag byte that must be back at 0 after leaving.
    rt::write8(cpu(), 0x804A0501, 1);
  }
};

// A lock of 2 swallows two runs even though back (0x20) is reported throughout; the third run acts
// on it. The full log comparison fixes the order: sound, menu change, objects, then texts, with
// the message text last.
TEST(MnSnapMainProc, TheSecondProcWaitsOutTheLockThenLeavesOnBack) {
  Leave a;
  a.set(rec::screen_state, 2);
  rt::write16(a.cpu(), 0x804D6BC8, 2);
  a.set(0x804D6BCC, 0xFFFFFFFF);
  a.returns(fn::menu_input, 0x20);
  a.run(fn::leave_proc);
  a.run(fn::leave_proc);
  EXPECT_EQ(rt::read16(a.cpu(), 0x804D6BC8), 0u);
  EXPECT_EQ(a.u32_at(0x804D6BCC), 0u);
  EXPECT_EQ(a.u32_at(rec::base), 0u) << "no frame counted while locked";
  // Set only now, so the last text_free in the log comes from a message that is open at the moment
  // of leaving.
  a.set(rec::message_text, kText);
  a.run(fn::leave_proc);
  EXPECT_EQ(a.log, (std::vector<std::string>{
                       "input 0x4", "sound 0x0", "go_to_menu 0x5 0x0 0x3", "gobj_free 0x80680000",
                       "gobj_free 0x80680100", "gobj_free 0x80680200", "text_free 0x80690000", "text_free 0x80690100",
                       "text_free 0x80690200", "text_free 0x80690300", "text_free 0x80691000", "text_free 0x80692000",
                       "text_free 0x80693000", "text_free 0x80670000"}));
  EXPECT_EQ(rt::read8(a.cpu(), 0x804A0501), 0u);
  EXPECT_EQ(a.u32_at(rec::base), 0u);
  EXPECT_EQ(a.u32_at(rec::message_text), kText) << "the fields keep the freed addresses";
  EXPECT_EQ(a.u32_at(kMenuEvents + 4), 0x20u);
}

// In these states back is read but neither plays a sound nor frees anything; the run only advances
// the counter at rec::base.
TEST(MnSnapMainProc, BackOutsideTheSlotChoiceAndBrowsingOnlyCounts) {
  for (const u32 state : {0u, 3u, 5u, 6u, 10u, 11u, 23u}) {
    SCOPED_TRACE(state);
    Leave a;
    a.set(rec::screen_state, state);
    // Starting at the largest value, a single increment wraps to 0, so the check below proves
    // exactly one count per run.
    a.set(rec::base, 0xFFFFFFFF);
    a.returns(fn::menu_input, 0x20);
    a.run(fn::leave_proc);
    EXPECT_EQ(a.log, (std::vector<std::string>{"input 0x4"}));
    EXPECT_EQ(a.u32_at(rec::base), 0u);
  }
}

}  // namespace
}  // namespace korv::game::mn_snap_main_proc_test
