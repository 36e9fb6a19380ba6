// The album's main proc state by state on the port fixture: the frame
// cycle's input word, cursor steps, card guard, message update and
// thumbnail loop; the message window's opening core; browsing, the options'
// five actions, the full view, moving, the delete questions, the copy states
// and the card switch, each with the calls it makes in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_album_states_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

// The input is stored as a 64-bit value: the high word at this address, the low word 4 bytes on.
constexpr u32 kMenuInput = 0x804A04F8;
// kText is what a newly created text returns, kOldText one that was already open. Different
// addresses let the log show which of the two is freed or rewritten.
constexpr u32 kText = 0x80670000, kOldText = 0x80671000;
constexpr u32 kPicturePath = 0x80680000;
using Lines = std::vector<std::string>;

// Thrown by the assert stub so that the guest code does not run on past a failed check. It unwinds
// through the frame, which leaves the assert as the last line in the log.
struct AssertStop : std::runtime_error {
  AssertStop() : std::runtime_error("assert") {}
};

// The main proc with its record's joints in place, the menu input and the
// message window's answer given per frame.
struct Snap : Album {
  // Low word of the menu input that the stub hands out in the next frame.
  u32 input = 0;
  // Answer that the stubbed reader writes; 0 means the window is still waiting, 1 accepts and 2
  // declines.
  u32 given = 0;
  // Just the main proc runs for real. Its callees appear in the log by name, and where the proc
  // depends on an effect of theirs, an entry in `answer` supplies it.
  Snap() : Album({fn::main_proc}) {
    for (u32 i = 0; i < 4; ++i) set(rec::slot_joints + 4 * i, joint(0x20 + i));
    for (u32 i = 0; i < 10; ++i) set(rec::message_joints + 4 * i, joint(0x30 + i));
    for (u32 i = 0; i < 5; ++i) set(rec::option_joints + 4 * i, joint(0x40 + i));
    for (u32 i = 0; i < 4; ++i) set(rec::thumb_joints + 4 * i, joint(0x50 + i));
    for (u32 i = 0; i < 4; ++i) set(rec::options_joints + 4 * i, joint(0x60 + i));
    set(rec::cursor_joint, joint(0x70));
    set(rec::move_cursor_joint, joint(0x71));
    set(rec::picture_joint, joint(0x72));
    // The callbacks capture `this` and read the members when they are called, so a test can change
    // the input between frames. For the same reason a Snap must not be copied: the copy's
    // callbacks would still refer to the original.
    answer[fn::menu_input] = [this](rt::Cpu& c) { c.regs.gpr[3] = input; };
    answer[fn::read_answer] = [this](rt::Cpu&) { set(rec::message_answer, given); };
    returns(fn::text_new, kText);
    // By default neither card has changed or gone, so the guard causes no probe unless a test asks
    // for one.
    returns(fn::card_changed, 0);
    returns(fn::card_lost, 0);
    // The proc compares the shown page with the cursor's page after a page change, so the stub has
    // to record the new page as the real function would.
    answer[fn::show_page] = [this](rt::Cpu& c) { set(rec::shown_page, c.regs.gpr[3]); };
  }
  // A state with the card of `s` usable and holding `count` snapshots.
  void in_state(u32 state, u32 s = 0, i32 count = 9) {
    set(rec::screen_state, state);
    set(rec::slot, s);
    set_status(s, 1);
    set_count(s, count);
  }
  // An open message window whose answer this frame is `a`.
  void message(u32 a) {
    set(rec::message_open, 1);
    set(rec::message_text, kOldText);
    // Stored in the member and not in the record, because the reader stub writes it into the
    // record during the frame.
    given = a;
  }
  void frame(u32 in = 0) {
    input = in;
    run(fn::main_proc);
  }
  // Counts whole lines, arguments included, so a call with other arguments is not counted.
  size_t count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
  bool has(const std::string& line) const { return count(line) != 0; }
  // The lines appear one right after the other.
  bool has_run(const Lines& run) const {
    // An empty run is found in any log that is not empty and so proves nothing; the table tests
    // check for that before they call this.
    return std::search(log.begin(), log.end(), run.begin(), run.end()) != log.end();
  }
  // The lines appear in this order, others between them allowed.
  bool in_order(const Lines& lines) const {
    // The search resumes behind each match, so a line listed twice needs two entries in the log.
    auto it = log.begin();
    for (const auto& l : lines) {
      it = std::find(it, log.end(), l);
      if (it == log.end()) return false;
      ++it;
    }
    return true;
  }
  std::string dump() const { return fmt::format("{}", fmt::join(log, "\n")); }
};

std::string j(u32 n) { return fmt::format("{:#x}", joint(n)); }

// The fixed core of opening the message window, with no older text.
Lines open_core(u32 id, u32 mode, bool had_text) {
  // The two answer joints are hidden first, then an older text is freed, and only then is the new
  // one created, so two window texts never exist together. The caller adds the sound itself, since
  // it comes before this core for some questions and after it for others.
  Lines out = {fmt::format("answers {:#x}", mode), "set_flags " + j(0x37) + " 0x10", "set_flags " + j(0x38) + " 0x10"};
  if (had_text) out.push_back(fmt::format("text_free {:#x}", kOldText));
  Lines rest = {"text_new 0x0 0x1 0 -2.9 23 440 10",
                fmt::format("text_set {:#x} {:#x}", kText, id),
                "req " + j(0x36) + " 0",
                "anim " + j(0x36),
                "req " + j(0x31) + " 0",
                "anim " + j(0x31)};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// album_reset_to_slot_select as the proc performs it itself.
Lines reset_steps(bool had_text) {
  // The steps up to the text are the proc's own calls. rest_options, labels, the probes and the
  // icons appear as single lines, because they are stubbed here.
  Lines out = {"req " + j(0x20) + " 0", "anim " + j(0x20), "req " + j(0x22) + " 0", "anim " + j(0x22),
               "set_all " + j(0x72) + " 0x10"};
  if (had_text) out.push_back(fmt::format("text_free {:#x}", kOldText));
  Lines rest = {"rest_options", "labels", "probe_slot 0x0", "probe_slot 0x1", "slot_icons"};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

TEST(MnSnapAlbumFrame, InputCursorsAndTheThumbnailLoopRunInEveryState) {
  for (const u32 state : {1u, 7u, 8u, 9u, 18u, 19u, 24u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(state);
    Snap a;
    a.set(rec::screen_state, state);
    a.set(rec::thumbs_left, 3);
    a.set(kMenuInput - 4, 0xDEADBEEF);
    // The stub lowers the count by one per call, so 3 thumbnails left give three finish_read lines
    // and end at 0.
    a.answer[fn::finish_read] = [&](rt::Cpu&) { a.set(rec::thumbs_left, a.u32_at(rec::thumbs_left) - 1); };
    // Both cards usable and neither lost: the guard only watches.
    a.set_status(0, 1);
    a.set_status(1, 1);
    // The top bit is set on purpose. Sign extension to 64 bits would put FFFFFFFF into the high
    // word, where 0 is expected.
    a.frame(0x80000200);
    EXPECT_EQ(a.u32_at(kMenuInput), 0u) << "the high word of the input is 0";
    EXPECT_EQ(a.u32_at(kMenuInput + 4), 0x80000200u);
    Lines expected = {"input 0x4", "anim_all " + j(0x70), "anim_all " + j(0x71)};
    // A state from 4 upwards is guarded; the others are not (here 24 and
    // up: the signed -1 is below 4).
    if (i32(state) >= 4) {
      // Slot 0 is in use, so it is asked for a change, while the other slot is only checked for
      // loss.
      expected.push_back("changed 0x0");
      expected.push_back("lost 0x1");
    }
    for (int k = 0; k < 3; ++k) expected.push_back("finish_read");
    EXPECT_EQ(a.log, expected) << a.dump();
    EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
  }
}

TEST(MnSnapAlbumFrame, GuardedStatesWatchTheCardAndDropALostSecondCard) {
  struct Case {
    const char* what;
    i16 other;
    u32 lost;
    i16 other_after;
    bool labels;
  } cases[] = {
      {"second card present, not lost", 1, 0, 1, false},
      {"second card reported gone", 1, 8, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Snap a;
    a.in_state(6, 1);
    a.set_status(0, k.other);
    a.returns(fn::card_changed, 1);
    a.returns(fn::card_lost, k.lost);
    // The probe leaves the statuses alone, so the change in slot 0 checked below can only come
    // from the proc's own loss check.
    a.answer[fn::probe_slot] = [&](rt::Cpu&) {};
    const auto w = a.run(fn::main_proc);
    (void)w;
    EXPECT_TRUE(a.in_order({"changed 0x1", "probe_slot 0x1", "lost 0x0"})) << a.dump();
    // A nonzero loss result, here 8, sets the other card's status to 0 and redraws the labels. A
    // result of 0 does neither.
    EXPECT_EQ(a.s16_at(rec::card_status), k.other_after);
    EXPECT_EQ(a.has("labels"), k.labels);
  }
}

TEST(MnSnapAlbumFrame, TheBusyStatesOnlyWaitWhenTheCardInUseIsLost) {
  // In the copy's card states the cards are not probed; a usable card in use
  // lets the state run.
  Snap a;
  a.in_state(17, 0);
  a.set(rec::wait_frames, 5);
  a.set_status(1, 1);
  a.frame();
  EXPECT_TRUE(a.has("changed 0x0")) << "state 17 is guarded but not busy";
  EXPECT_TRUE(a.has("lost 0x1"));
  EXPECT_EQ(a.u32_at(rec::wait_frames), 4u);
  Snap b;
  b.in_state(16, 0);
  b.set(rec::wait_frames, 5);
  b.set_status(1, 1);
  // 11 reports a task still at work, so state 16 stays where it is and just the frame count drops
  // from 5 to 4.
  b.returns(fn::complete_task, 11);
  b.frame();
  EXPECT_FALSE(b.has("changed 0x0"));
  EXPECT_FALSE(b.has("lost 0x1"));
  EXPECT_EQ(b.u32_at(rec::wait_frames), 4u);
}

TEST(MnSnapAlbumFrame, TheMessageUpdateReadsTheAnswerThenCountsDownAndPlacesTheText) {
  Snap a;
  a.set(rec::screen_state, 1);
  a.set(rec::message_open, 1);
  a.set(rec::message_timer, 3);
  a.set(rec::message_text, kText);
  // 0.1 has no exact float form, so the text position checked below also fixes that the 6.0 is
  // subtracted in single precision.
  a.set(joint(0x31) + 0x38, std::bit_cast<u32>(0.1f));
  a.frame(0x220);
  EXPECT_EQ(a.u32_at(rec::message_timer), 2u);
  // The opening pose frame is 9 minus the remaining count. The window opens with timer 9 at frame
  // 0; here 3 drops to 2 first, which gives frame 7.
  EXPECT_TRUE(a.has_run({"read_answer 0x0 0x220", "req " + j(0x36) + " 7", "anim " + j(0x36), "req " + j(0x31) + " 7",
                         "anim " + j(0x31)}))
      << a.dump();
  EXPECT_EQ(a.u32_at(kText), std::bit_cast<u32>(0.1f - 6.0f));
  // A closed countdown poses nothing.
  a.set(rec::message_timer, 0);
  // The answer is still read once the timer has run out; only the opening animation stops.
  a.frame(0x8);
  EXPECT_TRUE(a.has("read_answer 0x0 0x8"));
  EXPECT_FALSE(std::any_of(a.log.begin(), a.log.end(), [](const std::string& l) { return l.rfind("req ", 0) == 0; }));
  EXPECT_EQ(a.u32_at(rec::message_timer), 0u);
}

TEST(MnSnapAlbumFrame, ANullWindowJointAssertsWithTheReadersLine) {
  Snap a;
  a.set(rec::screen_state, 1);
  a.set(rec::message_open, 1);
  a.set(rec::message_timer, 1);
  // Entry 1 is the window joint that the update poses and reads. It has to be checked before use,
  // since its position is read through it.
  a.set(rec::message_joints + 4, 0);
  a.answer[fn::assert_] = [](rt::Cpu&) { throw AssertStop(); };
  EXPECT_THROW(a.frame(), AssertStop);
  EXPECT_EQ(a.log.back(), "assert 0x804d5078 0x3e1 0x804d5070");
}

TEST(MnSnapAlbumBrowse, ConfirmOpensTheOptionsOrTheUnreadableQuestion) {
  Snap a;
  a.in_state(4, 0);
  a.set(rec::cursor, 6);
  // The mark belongs to a position on the page: cursor 6 is position 6 % 4 = 2, so confirm asks
  // about deleting. Below, cursor 5 is position 1 and opens the options although the same mark is
  // set.
  a.set(rec::unreadable + 4 * 2, 1);
  a.set(rec::message_text, kOldText);
  a.frame(0x200);
  EXPECT_EQ(a.u32_at(rec::screen_state), 5u);
  EXPECT_EQ(a.u32_at(rec::message_timer), 9u);
  EXPECT_EQ(a.u32_at(rec::message_open), 1u);
  Lines run = open_core(339, 1, true);
  run.push_back("sound 0x3");
  EXPECT_TRUE(a.has_run(run)) << a.dump();
  // The new text's look.
  EXPECT_EQ(rt::read8(a.cpu(), kText + 0x4A), 1u);
  EXPECT_EQ(rt::read8(a.cpu(), kText + 0x49), 1u);
  EXPECT_EQ(a.u32_at(kText + 0x24), std::bit_cast<u32>(0.03f));
  EXPECT_EQ(a.u32_at(kText + 0x28), std::bit_cast<u32>(0.03f));
  EXPECT_EQ(a.u32_at(rec::message_text), kText);

  Snap b;
  b.in_state(4, 1);
  b.set(rec::cursor, 5);
  b.set(rec::unreadable + 4 * 2, 1);
  b.set(rec::option_cursor, 3);
  // 0x2CF holds confirm together with the direction and page bits, so the missing grid call shows
  // that confirm ends the handling of the input.
  b.frame(0x2CF);
  EXPECT_EQ(b.u32_at(rec::screen_state), 6u);
  // The options open on the first entry even though the cursor was left on 3.
  EXPECT_EQ(b.u32_at(rec::option_cursor), 0u);
  EXPECT_TRUE(b.has_run({"sound 0x1", "pose_options 0x0"})) << b.dump();
  EXPECT_FALSE(b.has("grid 0x0 0x2cf 0x804a0b3c 0x9")) << "confirm comes first";
}

TEST(MnSnapAlbumBrowse, GridMovesShowTheCursorOrTheNewPage) {
  struct Case {
    u32 result;
    Lines tail;
  } cases[] = {
      {0, {}},
      {1, {"dirty_sub " + j(0x70), "clear_all " + j(0x70) + " 0x10"}},
      {2, {"show_page 0x2", "labels", "dirty_sub " + j(0x70), "clear_all " + j(0x70) + " 0x10"}},
      {3, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    Snap a;
    a.in_state(4, 1, 11);
    a.set(rec::shown_page, 2);
    // Cursor 10 is position 2 of page 2, so the cursor joint must take its place from thumbnail
    // joint(0x52). The proc learns of the move only through the cursor word and the result.
    a.answer[fn::grid] = [&, r = k.result](rt::Cpu& c) {
      a.set(rec::cursor, 10);
      c.regs.gpr[3] = r;
    };
    // Three different words, so a swapped or missing coordinate is noticed when they are compared
    // on the cursor joint.
    for (u32 t = 0; t < 3; ++t) a.set(joint(0x52) + 0x38 + 4 * t, 0x41000000 + t);
    a.frame(0x80);
    auto at = std::find(a.log.begin(), a.log.end(), "grid 0x0 0x80 0x804a0b3c 0xb");
    ASSERT_NE(at, a.log.end()) << a.dump();
    // The tail is compared up to the end of the log, so an extra call after the grid also fails.
    // Result 3 behaves like 0, which shows that only 1 and 2 are acted on.
    EXPECT_EQ(Lines(at + 1, a.log.end()), k.tail);
    if (k.result == 1 || k.result == 2) {
      for (u32 t = 0; t < 3; ++t) EXPECT_EQ(a.u32_at(joint(0x70) + 0x38 + 4 * t), 0x41000000 + t);
    }
  }
}

TEST(MnSnapAlbumBrowse, TheCursorHidesOffThePageAndKeepsAnExemptJointClean) {
  Snap a;
  a.in_state(4, 0);
  a.set(rec::shown_page, 1);
  a.answer[fn::grid] = [&](rt::Cpu& c) {
    // Snapshot 3 belongs to page 0 while page 1 is shown, so the cursor joint has no thumbnail to
    // sit on and is hidden.
    a.set(rec::cursor, 3);
    c.regs.gpr[3] = 1;
  };
  a.frame(0x1);
  EXPECT_EQ(a.log.back(), "set_all " + j(0x70) + " 0x10");
  // On the page, a joint exempt from the marking, or already marked, is not
  // marked again.
  for (const u32 flags : {0x02000000u, 0x00000040u}) {
    Snap b;
    b.in_state(4, 0);
    b.set(rec::shown_page, 0);
    b.set(joint(0x70) + 0x14, flags);
    b.answer[fn::grid] = [&](rt::Cpu& c) {
      b.set(rec::cursor, 3);
      c.regs.gpr[3] = 1;
    };
    b.frame(0x1);
    EXPECT_FALSE(b.has("dirty_sub " + j(0x70))) << flags;
    EXPECT_EQ(b.log.back(), "clear_all " + j(0x70) + " 0x10");
  }
}

// Deleting: states 5 and 20 with the accepting answer.
TEST(MnSnapAlbumDelete, TheAcceptedDeleteWaitsForTheCardAndKeepsTheCursorOnASnapshot) {
  // After a finished delete the slot is probed again and the cursor is held below the new count:
  // cursor 4 with four snapshots left becomes 3. With none left it becomes -1 and the album resets
  // to the slot choice. If the erase cannot start or its task fails, the reset function is called
  // and state, cursor and window stay as they were.
  struct Case {
    const char* what;
    u32 state;
    std::vector<u32> erase_task;  // the erase's result, then the task's results
    i32 count_after, cursor;
    u32 state_after;
    i32 cursor_after;
  } cases[] = {
      {"cannot start", 20, {3}, 5, 4, 20, 4},
      {"card task fails", 5, {11, 11, 11, 6}, 5, 4, 5, 4},
      {"middle of the card", 20, {11, 11, 0}, 5, 2, 4, 2},
      {"the last one of the card", 5, {11, 0}, 4, 4, 4, 3},
      {"the only one", 20, {11, 0}, 0, 0, 2, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Snap a;
    a.in_state(k.state, 1, 5);
    a.set(rec::cursor, u32(k.cursor));
    a.message(1);
    a.set(rec::message_timer, 0);
    a.returns(fn::erase, k.erase_task[0]);
    // The first number is the erase's own result and the rest are task results, so {11, 11, 0}
    // starts, polls once as busy and then finishes. A list with one number is passed whole, which
    // keeps the task list from being empty.
    a.returns_in_turn(fn::complete_task, std::vector<u32>(k.erase_task.begin() + (k.erase_task.size() > 1 ? 1 : 0),
                                                           k.erase_task.end()));
    a.answer[fn::probe_slot] = [&](rt::Cpu& c) { a.set_count(c.regs.gpr[3], k.count_after); };
    a.frame();
    EXPECT_TRUE(a.in_order({"sound 0x1", fmt::format("erase 0x1 {:#x}", k.cursor)})) << a.dump();
    // In the table a failed delete is recognised by an unchanged state, so a failing case must
    // repeat its state in state_after.
    const bool failed = k.state_after == k.state;
    EXPECT_EQ(a.has("reset"), failed);
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state_after);
    EXPECT_EQ(a.s32_at(rec::cursor), k.cursor_after);
    if (failed) {
      EXPECT_EQ(a.log.back(), "reset") << "nothing else in the frame after the card failure";
      EXPECT_EQ(a.u32_at(rec::message_open), 1u);
      continue;
    }
    EXPECT_EQ(a.u32_at(rec::message_open), 0u);
    EXPECT_EQ(a.u32_at(rec::message_text), 0u);
    if (k.state_after == 2) {
      Lines after = {"probe_slot 0x1", fmt::format("text_free {:#x}", kOldText)};
      // The text was already freed in the line before, so the reset steps must not free it again.
      const Lines steps = reset_steps(false);
      after.insert(after.end(), steps.begin(), steps.end());
      EXPECT_TRUE(a.has_run(after)) << a.dump();
      EXPECT_EQ(a.u32_at(rec::slot), 0u);
    } else {
      EXPECT_TRUE(a.has_run({"probe_slot 0x1", fmt::format("text_free {:#x}", kOldText),
                             fmt::format("show_page {:#x}", k.cursor_after / 4)}))
          << a.dump();
      EXPECT_TRUE(a.in_order({fmt::format("show_page {:#x}", k.cursor_after / 4), "labels"}));
    }
  }
}

TEST(MnSnapAlbumDelete, DecliningReturnsToBrowsingOrToTheOptions) {
  for (const u32 state : {5u, 20u}) {
    SCOPED_TRACE(state);
    Snap a;
    a.in_state(state, 0);
    a.message(2);
    a.frame();
    // Each question returns to where it was asked: 5 comes from browsing, 20 from the options.
    EXPECT_EQ(a.u32_at(rec::screen_state), state == 5 ? 4u : 6u);
    EXPECT_TRUE(a.has_run({"sound 0x0", fmt::format("text_free {:#x}", kOldText)})) << a.dump();
    EXPECT_EQ(a.u32_at(rec::message_open), 0u);
    EXPECT_FALSE(a.has("erase 0x0 0x0"));
    Snap b;
    b.in_state(state, 0);
    b.message(0);
    b.frame();
    EXPECT_EQ(b.u32_at(rec::screen_state), state);
    EXPECT_EQ(b.u32_at(rec::message_text), kOldText);
  }
}

TEST(MnSnapAlbumOptions, EachOptionOpensItsState) {
  // Options 2 and 4 play their sound before opening the window, option 3 after it. The copy and
  // switch texts depend on the slot, so both slots are listed. Options 5 and -1 match no action
  // and leave state and window alone.
  struct Case {
    u32 option, slot, state;
    Lines run;
  } cases[] = {
      {2, 0, 12, [] { Lines r = {"sound 0x1"}; for (auto& l : open_core(324, 1, true)) r.push_back(l); return r; }()},
      {2, 1, 12, [] { Lines r = {"sound 0x1"}; for (auto& l : open_core(323, 1, true)) r.push_back(l); return r; }()},
      {3, 1, 20, [] { Lines r = open_core(336, 2, true); r.push_back("sound 0x7"); return r; }()},
      {4, 0, 21, [] { Lines r = {"sound 0x1"}; for (auto& l : open_core(338, 1, true)) r.push_back(l); return r; }()},
      {4, 1, 21, [] { Lines r = {"sound 0x1"}; for (auto& l : open_core(337, 1, true)) r.push_back(l); return r; }()},
      {5, 0, 6, {}},
      {0xFFFFFFFF, 0, 6, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("option {} slot {}", k.option, k.slot));
    Snap a;
    a.in_state(6, k.slot);
    a.set(rec::option_cursor, k.option);
    a.set(rec::message_text, kOldText);
    a.frame(0x200);
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state);
    if (!k.run.empty()) {
      EXPECT_TRUE(a.has_run(k.run)) << a.dump();
      EXPECT_EQ(a.u32_at(rec::message_open), 1u);
    } else {
      EXPECT_FALSE(a.has("sound 0x1")) << "an unknown option does nothing\n" << a.dump();
      EXPECT_EQ(a.u32_at(rec::message_open), 0u);
    }
  }
}

TEST(MnSnapAlbumOptions, BackReturnsToBrowsingAfterUpAndDownAreTested) {
  Snap a;
  a.in_state(6, 0);
  a.set(rec::option_cursor, 2);
  // Bit 0x20 wins over confirm: option 2 would otherwise open the copy question in state 12.
  a.frame(0x220);
  EXPECT_EQ(a.u32_at(rec::screen_state), 4u);
  EXPECT_EQ(a.log.back(), "sound 0x0");
  Snap b;
  b.in_state(6, 0);
  b.set(rec::option_cursor, 2);
  // With 0x1 and 0x2 set as well, the cursor step comes before back, so the state stays 6 and the
  // cursor goes from 2 to 1.
  b.frame(0x223);
  EXPECT_EQ(b.u32_at(rec::option_cursor), 1u) << "up wins";
  EXPECT_EQ(b.u32_at(rec::screen_state), 6u);
}

TEST(MnSnapAlbumOptions, TheFullViewPointsThePictureAtItsBuffer) {
  Snap a;
  a.in_state(6, 0);
  a.set(rec::option_cursor, 0);
  a.set(rec::cursor, 7);
  // The buffer is picked by the position on the page. Cursor 7 is position 7 % 4 = 3, which gives
  // 0x81000000 + 3 * 0x100000 = 0x81300000.
  for (u32 i = 0; i < 4; ++i) a.set(rec::image_buffers + 4 * i, 0x81000000 + 0x100000 * i);
  a.set(joint(0x72) + 0x18, kPicturePath);                  // display object
  a.set(kPicturePath + 0x08, kPicturePath + 0x100);         // material
  a.set(kPicturePath + 0x108, kPicturePath + 0x200);        // texture
  a.set(kPicturePath + 0x258, kPicturePath + 0x300);        // image descriptor
  // Filler that differs from the final address and size, so the checks below see real stores.
  a.set(kPicturePath + 0x300, 0x11111111);
  a.set(kPicturePath + 0x304, 0x22223333);
  a.input = 0x200;
  const auto w = a.run(fn::main_proc);
  EXPECT_EQ(a.u32_at(rec::screen_state), 10u);
  EXPECT_TRUE(a.in_order({"sound 0x1", "clear_all " + j(0x72) + " 0x10"})) << a.dump();
  EXPECT_EQ(a.u32_at(kPicturePath + 0x300), 0x81300000u);
  EXPECT_EQ(rt::read16(a.cpu(), kPicturePath + 0x304), 640u);
  EXPECT_EQ(rt::read16(a.cpu(), kPicturePath + 0x306), 480u);
  // Address, width, height, in this order.
  std::vector<std::string> desc;
  for (const std::string& s : testing::store_texts(w))
    if (s.rfind("80680304", 0) == 0 || s.rfind("80680306", 0) == 0 || s.rfind("80680300", 0) == 0) desc.push_back(s);
  // 0x0280 is 640 and 0x01E0 is 480, each written as a halfword.
  EXPECT_EQ(desc, (std::vector<std::string>{"80680300: 81300000", "80680304: 0280", "80680306: 01E0"}));
}

TEST(MnSnapAlbumOptions, ANullLinkOfThePictureAssertsBeforeItIsFollowed) {
  struct Case {
    u32 breaks;  // the link that is 0: 0 the joint, 1 display object, ...
    u32 line, expression;
  } cases[] = {{0, 181, 0x804D5070}, {1, 182, 0x803F0174}, {2, 183, 0x803F0184}, {3, 184, 0x803F0198},
               {4, 185, 0x803F01B4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    Snap a;
    a.in_state(6, 0);
    a.set(rec::option_cursor, 0);
    const u32 links[] = {joint(0x72), kPicturePath, kPicturePath + 0x100, kPicturePath + 0x200, kPicturePath + 0x300};
    // at[i] is the place that holds links[i]. One place gets 0 while the links before it stay
    // intact, so the walk reaches exactly that check, and the asserted line number rises by one
    // per link.
    const u32 at[] = {rec::picture_joint, joint(0x72) + 0x18, kPicturePath + 0x08, kPicturePath + 0x108,
                      kPicturePath + 0x258};
    for (u32 i = 0; i < 5; ++i) a.set(at[i], i == k.breaks ? 0 : links[i]);
    a.answer[fn::assert_] = [](rt::Cpu&) { throw AssertStop(); };
    EXPECT_THROW(a.frame(0x200), AssertStop);
    EXPECT_EQ(a.log.back(), fmt::format("assert 0x803f0168 {:#x} {:#x}", k.line, k.expression));
  }
}

TEST(MnSnapAlbumOptions, MovingHidesTheOptionsAndPlacesTheMoveCursor) {
  for (const u32 flags : {0u, 0x02000000u}) {
    SCOPED_TRACE(flags);
    Snap a;
    a.in_state(6, 0);
    a.set(rec::option_cursor, 1);
    a.set(rec::cursor, 5);
    a.set(rec::shown_page, 1);
    // 0x02000000 exempts the joint from being marked dirty. The position is still copied, but the
    // marking call between the two clear_all lines disappears.
    a.set(joint(0x71) + 0x14, flags);
    for (u32 t = 0; t < 3; ++t) a.set(joint(0x51) + 0x38 + 4 * t, 0x42000000 + t);
    a.frame(0x200);
    EXPECT_EQ(a.u32_at(rec::screen_state), 11u);
    EXPECT_EQ(a.u32_at(rec::wait_frames), 4u);
    // The destination starts on the snapshot itself, so confirming at once would move it onto its
    // own place, which the move state refuses.
    EXPECT_EQ(a.u32_at(rec::move_dest), 5u);
    Lines run = {"sound 0x1", "anim_all " + j(0x61)};
    for (u32 i = 0; i < 5; ++i) run.push_back("set_all " + j(0x40 + i) + " 0x10");
    run.push_back("clear_all " + j(0x71) + " 0x10");
    if (flags == 0) run.push_back("set_dirty " + j(0x71));  // the guest's own marking call
    run.push_back("clear_all " + j(0x71) + " 0x10");
    EXPECT_TRUE(a.has_run(run)) << a.dump();
    EXPECT_EQ(a.log.back(), run.back());
    for (u32 t = 0; t < 3; ++t) EXPECT_EQ(a.u32_at(joint(0x71) + 0x38 + 4 * t), 0x42000000 + t);
    EXPECT_FALSE(a.has("dirty_sub " + j(0x71)));
  }
}

TEST(MnSnapAlbumFullView, ConfirmBrowsesAndBackReturnsToTheOptions) {
  // Confirm wins over back when both are set. 0x1CF contains neither 0x200 nor 0x20, so the
  // picture stays open with no sound.
  struct Case {
    u32 input, state;
  } cases[] = {{0x200, 4}, {0x20, 6}, {0x220, 4}, {0x1CF, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.input);
    Snap a;
    a.in_state(10, 0);
    a.frame(k.input);
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state);
    if (k.state == 10) {
      EXPECT_FALSE(a.has("sound 0x0"));
      EXPECT_FALSE(a.has("set_all " + j(0x72) + " 0x10"));
    } else {
      EXPECT_TRUE(a.has_run({"sound 0x0", "set_all " + j(0x72) + " 0x10"})) << a.dump();
    }
  }
}

Lines leave_move() {
  // Leaving the move state undoes what entering it did: the options are posed at frame 0 and shown
  // again, the move cursor is hidden, and the options are posed with argument 1, the entry the
  // move came from.
  Lines r = {"req_all " + j(0x61) + " 0", "anim_all " + j(0x61)};
  for (u32 i = 0; i < 5; ++i) r.push_back("clear_all " + j(0x40 + i) + " 0x10");
  r.push_back("set_all " + j(0x71) + " 0x10");
  r.push_back("pose_options 0x1");
  return r;
}

TEST(MnSnapAlbumMove, ConfirmMovesTheSnapshotAndReloadsThePage) {
  // 11 means the move has started and must be polled to its end; with 8 it could not start. The
  // second case skips the polls and the probe but still returns to browsing and reloads the page.
  for (const u32 started : {11u, 8u}) {
    SCOPED_TRACE(started);
    Snap a;
    a.in_state(11, 1);
    a.set(rec::cursor, 6);
    a.set(rec::move_dest, 2);
    a.set(rec::shown_page, 0);
    a.set(rec::wait_frames, 2);
    a.returns(fn::move, started);
    // Three polls happen within one frame: the proc waits in place until the task stops answering
    // 11.
    a.returns_in_turn(fn::complete_task, {11, 11, 0});
    a.frame(0x200);
    EXPECT_EQ(a.u32_at(rec::wait_frames), 1u);
    Lines run = {"anim_all " + j(0x61), "sound 0x1", "move 0x1 0x6 0x2"};
    if (started != 8) {
      run.insert(run.end(), {"task", "task", "task", "probe_slot 0x1"});
    }
    const Lines rest = leave_move();
    run.insert(run.end(), rest.begin(), rest.end());
    // The page follows the cursor and not the destination: 6 / 4 = 1, although the destination 2
    // lies on page 0.
    run.insert(run.end(), {"show_page 0x1", "labels"});
    EXPECT_TRUE(a.has_run(run)) << a.dump();
    EXPECT_EQ(a.u32_at(rec::screen_state), 4u);
    EXPECT_EQ(a.s32_at(rec::cursor), 6);
  }
}

TEST(MnSnapAlbumMove, OntoItsOwnPlaceIsRefusedAndBackReturnsToTheOptions) {
  Snap a;
  a.in_state(11, 0);
  a.set(rec::cursor, 3);
  a.set(rec::move_dest, 3);
  a.frame(0x200);
  // Destination and cursor are equal, so there is nothing to move; the refusal sound plays and the
  // state is kept.
  EXPECT_EQ(a.u32_at(rec::screen_state), 11u);
  EXPECT_EQ(a.log.back(), "sound 0x3");
  EXPECT_FALSE(a.has("move 0x0 0x3 0x3"));

  // Back while the destination shows another page reloads the cursor's.
  for (const u32 shown : {0u, 1u}) {
    SCOPED_TRACE(shown);
    Snap b;
    b.in_state(11, 0);
    b.set(rec::cursor, 3);
    b.set(rec::move_dest, 5);
    b.set(rec::shown_page, shown);
    b.frame(0x20);
    EXPECT_EQ(b.u32_at(rec::screen_state), 6u);
    Lines run = {"sound 0x0"};
    const Lines rest = leave_move();
    run.insert(run.end(), rest.begin(), rest.end());
    EXPECT_TRUE(b.has_run(run)) << b.dump();
    // Cursor 3 belongs to page 0. If that page is already on view nothing is reloaded, otherwise
    // it is fetched again.
    EXPECT_EQ(b.has("show_page 0x0"), shown != 0);
    if (shown == 0) {
      EXPECT_EQ(b.log.back(), "pose_options 0x1");
    }
  }
}

TEST(MnSnapAlbumMove, TheGridMovesTheDestination) {
  struct Case {
    u32 result;
    Lines tail;
  } cases[] = {
      {0, {}},
      {1, {"dirty_sub " + j(0x71), "clear_all " + j(0x71) + " 0x10"}},
      {2,
       {"show_page 0x1", "labels", "set_all " + j(0x70) + " 0x10", "dirty_sub " + j(0x71),
        "clear_all " + j(0x71) + " 0x10"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    Snap a;
    a.in_state(11, 0, 7);
    a.set(rec::cursor, 1);
    a.set(rec::move_dest, 3);
    a.set(rec::shown_page, 0);
    a.answer[fn::grid] = [&, r = k.result](rt::Cpu& c) {
      // A destination of 4 lies on page 1. The browsing cursor stays at 1 on page 0, so after the
      // page change its joint is hidden while the move cursor is placed.
      a.set(rec::move_dest, r == 2 ? 4 : 2);
      c.regs.gpr[3] = r;
    };
    a.frame(0x8);
    // The grid gets the address of the move destination here, 0x804a0b40, where browsing passes
    // 0x804a0b3c. The last argument is the snapshot count.
    auto at = std::find(a.log.begin(), a.log.end(), "grid 0x0 0x8 0x804a0b40 0x7");
    ASSERT_NE(at, a.log.end()) << a.dump();
    EXPECT_EQ(Lines(at + 1, a.log.end()), k.tail);
    EXPECT_EQ(a.u32_at(rec::screen_state), 11u);
  }
}

TEST(MnSnapAlbumCopy, TheQuestionsCancelAndTheCopyStartsInOrder) {
  Snap a;
  a.in_state(12, 0);
  a.message(2);
  a.frame();
  EXPECT_EQ(a.u32_at(rec::screen_state), 6u);
  EXPECT_TRUE(a.has_run({"sound 0x0", fmt::format("text_free {:#x}", kOldText)}));

  // The room and the snapshot's size compare signed: a "negative" room is
  // no room.
  Snap r;
  r.in_state(12, 1, 7);
  r.set(rec::cursor, 4);
  r.set_status(0, 1);
  r.message(1);
  r.returns(fn::has_room, 1);
  // Read as unsigned, 0x80000010 would leave ample room for 0x10. Read as signed it is negative,
  // so the copy is refused in state 14 with text 0x145.
  r.returns(fn::room, 0x80000010);
  r.returns(fn::snap_size, 0x10);
  r.frame();
  EXPECT_EQ(r.u32_at(rec::screen_state), 14u);
  EXPECT_TRUE(r.has_run({"size 0x1 0x4", "sound 0x3", fmt::format("text_set {:#x} 0x145", kOldText), "answers 0x0"}))
      << r.dump();
  EXPECT_FALSE(r.has("read 0x1 0x4"));

  for (const u32 read : {11u, 8u}) {
    SCOPED_TRACE(read);
    Snap b;
    b.in_state(12, 1, 7);
    b.set(rec::cursor, 4);
    b.set_status(0, 1);
    b.message(1);
    b.returns(fn::has_room, 1);
    // Room and size are equal, and that is enough: the copy goes ahead.
    b.returns(fn::room, 0x20);
    b.returns(fn::snap_size, 0x20);
    b.returns(fn::read, read);
    b.frame();
    EXPECT_TRUE(b.has_run({"changed 0x0", "has_room 0x0", "room 0x0", "size 0x1 0x4", "sound 0x1",
                           "clear_flags " + j(0x38) + " 0x10", "dirty_sub " + j(0x39),
                           "set_flags " + j(0x34) + " 0x10", "set_flags " + j(0x35) + " 0x10", "read 0x1 0x4"}))
        << b.dump();
    EXPECT_EQ(b.u32_at(joint(0x39) + 0x38), 0xC0DCCCCDu);  // -6.9
    // The result of the read is stored whether or not it started. 11 leads to state 15; with 8 the
    // album resets, and since the window text still exists, the reset has to free it.
    EXPECT_EQ(b.u32_at(rec::read_status), read);
    EXPECT_EQ(b.u32_at(rec::screen_state), read == 11 ? 15u : 2u);
    if (read != 11) {
      const Lines steps = reset_steps(true);
      EXPECT_TRUE(b.has_run(steps)) << b.dump();
    }
  }
}

TEST(MnSnapAlbumCopy, NoCardAndRefusedWaitForTheCardOrAnAnswer) {
  // State 13 waits for a card to appear in the other slot and 14 for it to be taken out; both then
  // return to the copy question in the same window. A status of -1 is enough for 13, because
  // anything but 0 counts as a card. In 13 just answer 2 closes the window, in 14 either answer
  // does.
  struct Case {
    const char* what;
    u32 state, answer;
    i16 other_after;
    u32 state_after;
    bool closed;
  } cases[] = {
      {"13 cancelled", 13, 2, 0, 6, true},
      {"13 answer 1 is ignored", 13, 1, 0, 13, false},
      {"13 card inserted", 13, 0, -1, 12, false},
      {"14 answer 1 closes", 14, 1, 1, 6, true},
      {"14 answer 2 closes", 14, 2, 1, 6, true},
      {"14 card still there", 14, 0, 1, 14, false},
      {"14 card taken out", 14, 0, 0, 12, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Snap a;
    a.in_state(k.state, 0);
    a.message(k.answer);
    a.set(rec::message_timer, 0);
    // Reports a change in every frame, so a probe that is missing from the log was skipped on
    // purpose.
    a.returns(fn::card_changed, 1);
    a.answer[fn::probe_slot] = [&](rt::Cpu& c) {
      if (c.regs.gpr[3] == 1) a.set_status(1, k.other_after);
    };
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state_after);
    EXPECT_EQ(a.u32_at(rec::message_open), k.closed ? 0u : 1u);
    EXPECT_EQ(a.u32_at(rec::message_text), k.closed ? 0u : kOldText);
    if (k.closed) {
      EXPECT_TRUE(a.has_run({"sound 0x0", fmt::format("text_free {:#x}", kOldText)})) << a.dump();
      EXPECT_FALSE(a.has("probe_slot 0x1")) << "a closed message watches no card";
    }
    if (k.state_after == 12) {
      EXPECT_TRUE(a.has_run({"probe_slot 0x1", fmt::format("text_set {:#x} 0x144", kOldText), "answers 0x1"}))
          << a.dump();
    }
  }
}

// State 15 polls once and goes on only if the task no longer runs, then polls again for the
// result. {0, 3} therefore fails on the second poll, and the write starts after two zeros.
TEST(MnSnapAlbumCopy, ReadingThenWritingWithTwoTaskPollsAFrame) {
  struct Case {
    const char* what;
    std::vector<u32> tasks;
    u32 write;
    u32 state_after;
  } cases[] = {
      {"read still runs", {11}, 11, 15},
      {"read failed", {0, 3}, 11, 2},
      {"write cannot start", {0, 0}, 8, 2},
      {"write runs", {0, 0}, 11, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Snap a;
    a.in_state(15, 0);
    a.set(rec::message_text, kText);
    a.set(rec::wait_frames, 0);
    a.returns_in_turn(fn::complete_task, k.tasks);
    a.returns(fn::write, k.write);
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state_after);
    // The list length doubles as the expected number of polls, so each case must list exactly the
    // results that are consumed.
    EXPECT_EQ(a.count("task"), k.tasks.size());
    EXPECT_EQ(a.has("write 0x1"), k.tasks.size() == 2 && k.tasks[1] == 0);
    if (k.state_after == 16) {
      // 0xC0400000 is -3.0. Together with the 80 frames it is the starting point of the bar
      // movement that state 16 continues.
      EXPECT_EQ(a.u32_at(joint(0x39) + 0x38), 0xC0400000u);
      EXPECT_EQ(a.u32_at(rec::wait_frames), 80u);
    }
  }
}

TEST(MnSnapAlbumCopy, TheFinishedWriteShowsTheLastMessageAndTheDoneStateCloses) {
  Snap a;
  a.in_state(16, 0);
  a.set(rec::message_text, kText);
  a.set(rec::wait_frames, 40);
  a.returns_in_turn(fn::complete_task, {0, 0});
  a.frame();
  EXPECT_TRUE(a.has_run({"task", "task", "probe_slot 0x1", "labels", fmt::format("text_set {:#x} 0x14f", kText),
                         "dirty_sub " + j(0x39)}))
      << a.dump();
  EXPECT_EQ(a.u32_at(rec::screen_state), 17u);
  // The 40 frames left are replaced by 30, which now time how long the closing message stays.
  // 0x40A00000 is 5.0, the bar's final position.
  EXPECT_EQ(a.u32_at(rec::wait_frames), 30u);
  EXPECT_EQ(a.u32_at(joint(0x39) + 0x38), 0x40A00000u);

  Snap b;
  b.in_state(16, 0);
  b.set(rec::wait_frames, 40);
  // The second poll reports a failure, so the final message is not shown and the album resets.
  b.returns_in_turn(fn::complete_task, {0, 5});
  b.set(rec::message_text, kOldText);
  b.frame();
  EXPECT_EQ(b.u32_at(rec::screen_state), 2u);
  EXPECT_FALSE(b.has(fmt::format("text_set {:#x} 0x14f", kOldText)));
  EXPECT_EQ(b.u32_at(rec::message_text), 0u);

  Snap c;
  c.in_state(17, 0);
  // The state is left one frame after the counter reaches 0: the first frame lowers 1 to 0 and
  // stays in 17, the second closes the window and returns to browsing.
  c.set(rec::wait_frames, 1);
  c.message(0);
  c.frame();
  EXPECT_EQ(c.u32_at(rec::wait_frames), 0u);
  EXPECT_EQ(c.u32_at(rec::screen_state), 17u);
  c.frame();
  EXPECT_EQ(c.u32_at(rec::screen_state), 4u);
  EXPECT_EQ(c.u32_at(rec::message_open), 0u);
  EXPECT_EQ(c.u32_at(rec::message_text), 0u);
}

TEST(MnSnapAlbumCopy, TheBarStartsAtThe80thFrameAndStopsAtThree) {
  Snap a;
  a.in_state(16, 0);
  a.set(rec::wait_frames, 80);
  a.set(joint(0x39) + 0x38, std::bit_cast<u32>(-3.0f));
  a.returns(fn::complete_task, 11);
  std::vector<u32> moves;
  // Each frame starts a new log, so a dirty_sub line marks the frame in which the bar moved. From
  // -3.0 it goes to 0.0 at frame 80 and to 3.0 at frame 180, 100 frames later. At 3.0 it stops, so
  // frame 280 adds nothing.
  for (u32 n = 1; n <= 400; ++n) {
    a.frame();
    if (a.has("dirty_sub " + j(0x39))) moves.push_back(n);
  }
  EXPECT_EQ(moves, (std::vector<u32>{80, 180}));
  EXPECT_EQ(a.u32_at(joint(0x39) + 0x38), std::bit_cast<u32>(3.0f));
  // A position just under 3.0 still moves, by a single addition.
  a.set(joint(0x39) + 0x38, std::bit_cast<u32>(2.9999998f));
  a.set(rec::wait_frames, 1);
  a.frame();
  EXPECT_EQ(a.u32_at(joint(0x39) + 0x38), std::bit_cast<u32>(2.9999998f + 3.0f));
}

TEST(MnSnapAlbumSwitch, TheOtherCardQuestion) {
  // `other` and `other_count` describe the card in the slot that is not in use. Accepting in 21
  // switches when that card is usable and holds snapshots; an empty slot leads to 22, a usable
  // card without snapshots or an unusable one to 23. States 22 and 23 react to the card instead:
  // inserting it continues the switch, and removing it returns to the question in 21.
  struct Case {
    const char* what;
    u32 state, answer, slot;
    i16 other;
    i32 other_count;
    u32 state_after;
    Lines run;
  } cases[] = {
      {"21 declined", 21, 2, 0, 1, 3, 6, {"sound 0x0", fmt::format("text_free {:#x}", kOldText)}},
      {"21 no card, slot 0", 21, 1, 0, 0, 0, 22,
       {"sound 0x3", fmt::format("text_set {:#x} 0x148", kOldText), "answers 0x0"}},
      {"21 no card, slot 1", 21, 1, 1, 0, 0, 22,
       {"sound 0x3", fmt::format("text_set {:#x} 0x147", kOldText), "answers 0x0"}},
      {"21 switched", 21, 1, 0, 1, 3, 4,
       {"sound 0x1", fmt::format("text_free {:#x}", kOldText), "show_page 0x0", "labels"}},
      {"21 no snapshots", 21, 1, 0, 1, 0, 23,
       {"sound 0x3", fmt::format("text_set {:#x} 0x142", kOldText), "answers 0x0", "sound 0x3"}},
      {"21 status -2, slot 0", 21, 1, 0, -2, 4, 23,
       {fmt::format("text_set {:#x} 0x14e", kOldText), "answers 0x0", "sound 0x3"}},
      {"21 status -1, slot 1", 21, 1, 1, -1, 4, 23,
       {fmt::format("text_set {:#x} 0x14b", kOldText), "answers 0x0", "sound 0x3"}},
      {"21 status -3, slot 1", 21, 1, 1, -3, 4, 23,
       {fmt::format("text_set {:#x} 0x149", kOldText), "answers 0x0", "sound 0x3"}},
      {"21 waiting", 21, 0, 0, 1, 3, 21, {}},
      {"22 declined", 22, 2, 0, 1, 3, 6, {"sound 0x0", fmt::format("text_free {:#x}", kOldText)}},
      {"22 still no card", 22, 1, 0, 0, 0, 22, {}},
      {"22 inserted, switched silently", 22, 0, 1, 1, 2, 4,
       {"probe_slot 0x0", fmt::format("text_free {:#x}", kOldText), "show_page 0x0", "labels"}},
      {"22 inserted, no snapshots", 22, 0, 1, 1, 0, 23,
       {fmt::format("text_set {:#x} 0x141", kOldText), "answers 0x0", "sound 0x3"}},
      {"22 inserted with status -2", 22, 0, 0, -2, 0, 23,
       {fmt::format("text_set {:#x} 0x14e", kOldText), "answers 0x0", "sound 0x3"}},
      {"23 declined", 23, 2, 0, -1, 0, 6, {"sound 0x0", fmt::format("text_free {:#x}", kOldText)}},
      {"23 answer 1 ignored", 23, 1, 0, -1, 0, 23, {}},
      {"23 card taken out", 23, 0, 1, 0, 0, 21,
       {"probe_slot 0x0", fmt::format("text_set {:#x} 0x151", kOldText), "answers 0x1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Snap a;
    a.in_state(k.state, k.slot);
    a.message(k.answer);
    a.set(rec::message_timer, 0);
    a.set(rec::cursor, 5);
    const u32 t = k.slot ^ 1;
    // 7 is a status that no case expects, so state 23 gives the wrong result if it decides before
    // probing. State 22 starts from 0 because it waits for a card to be inserted.
    a.set_status(t, k.state == 22 || k.state == 23 ? 7 : k.other);  // 7 until the probe
    if (k.state == 22) a.set_status(t, 0);
    a.returns(fn::card_changed, 1);
    a.answer[fn::probe_slot] = [&, t](rt::Cpu& c) {
      if (c.regs.gpr[3] == t) {
        a.set_status(t, k.other);
        a.set_count(t, k.other_count);
      }
    };
    a.frame();
    EXPECT_EQ(a.u32_at(rec::screen_state), k.state_after);
    if (!k.run.empty()) {
      EXPECT_TRUE(a.has_run(k.run)) << a.dump();
    }
    if (k.state_after == 4) {
      EXPECT_EQ(a.u32_at(rec::slot), t);
      // The cursor was 5 on the old card. It restarts at 0, since the other card may hold fewer
      // snapshots.
      EXPECT_EQ(a.u32_at(rec::cursor), 0u);
      EXPECT_EQ(a.u32_at(rec::message_open), 0u);
      // Accepting the question plays the confirm sound, while a switch caused by inserting a card
      // is silent.
      EXPECT_EQ(a.count("sound 0x1"), k.state == 21 ? 1u : 0u);
    }
    if (k.state_after == 23 && k.other == 1) {
      // From 21 the refusal sound plays twice, once before the text is changed and once after it;
      // from 22 it plays just after.
      EXPECT_EQ(a.count("sound 0x3"), k.state == 21 ? 2u : 1u);
    }
    if (k.state_after == k.state) {
      EXPECT_EQ(a.u32_at(rec::message_text), kOldText);
    }
  }
}

TEST(MnSnapAlbumSlots, MovingBetweenSlotsAndTheIconLoopsCounter) {
  // A slot can be entered when its status is not 0, so -2 is accepted. With 0xC held on slot 1,
  // the 0x4 step is taken and slot 0 wins.
  struct Case {
    u32 slot, input;
    i16 status0, status1;
    u32 slot_after;
    bool moved;
  } cases[] = {
      {1, 0x4, 1, 1, 0, true},  {1, 0x4, 0, 1, 1, false}, {0, 0x8, 1, -2, 1, true},
      {0, 0x8, 1, 0, 0, false}, {0, 0x4, 1, 1, 0, false}, {1, 0xC, 1, 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("slot {} input {:#x}", k.slot, k.input));
    Snap a;
    a.set(rec::screen_state, 2);
    a.set(rec::slot, k.slot);
    a.set_status(0, k.status0);
    a.set_status(1, k.status1);
    a.frame(k.input);
    EXPECT_EQ(a.u32_at(rec::slot), k.slot_after);
    EXPECT_EQ(a.has("sound 0x2"), k.moved);
    // Each icon pass poses one icon; a move poses both again.
    size_t poses = 0;
    // The frame number is left out of the comparison by matching prefixes, so any pose of the two
    // icon joints counts.
    for (const auto& l : a.log) poses += l.rfind("req_all " + j(0x21), 0) == 0 || l.rfind("req_all " + j(0x23), 0) == 0;
    EXPECT_EQ(poses, k.moved ? 4u : 2u);
    // The icon loop keeps its counter in the proc's 440-byte frame at offset 8. After two icons it
    // must be left at 2, as the guest leaves it.
    EXPECT_EQ(a.u32_at(testing::kStackTop - 440 + 8), 2u);
    EXPECT_EQ(a.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(MnSnapAlbumSlots, TheSlotChoiceSettlesBeforeItWatchesOrReads) {
  Snap a;
  a.set(rec::screen_state, 2);
  a.set(rec::wait_frames, 2);
  a.set_status(0, 1);
  a.set_count(0, 3);
  a.frame(0x200);
  // The whole log is compared: while frames are left, confirm is ignored and there is neither a
  // card check nor a read, although slot 0 is usable and holds snapshots.
  EXPECT_EQ(a.log, (Lines{"input 0x4", "anim_all " + j(0x70), "anim_all " + j(0x71), "anim " + j(0x20),
                          "anim " + j(0x22)}));
  EXPECT_EQ(a.u32_at(rec::wait_frames), 1u);
  // A message still counting down settles too, without counting frames.
  Snap b;
  b.set(rec::screen_state, 2);
  b.set(rec::message_open, 1);
  b.set(rec::message_timer, 2);
  b.set(rec::message_text, kText);
  b.set_status(0, 1);
  b.frame(0x200);
  EXPECT_FALSE(b.has("changed 0x0")) << "the timer is still counting when the state runs";
  EXPECT_EQ(b.u32_at(rec::screen_state), 2u);
}

TEST(MnSnapAlbumSlots, AnInsertedCardClosesTheNoCardMessageAndIsChosen) {
  Snap a;
  a.set(rec::screen_state, 2);
  // -1 stands for no slot chosen. The card in slot 1 is then picked without input, and the open
  // window is closed with its text freed.
  a.set(rec::slot, u32(-1));
  a.set(rec::message_open, 1);
  a.set(rec::message_text, kOldText);
  a.set_status(1, 1);
  a.frame();
  EXPECT_EQ(a.u32_at(rec::slot), 1u);
  EXPECT_EQ(a.u32_at(rec::message_open), 0u);
  EXPECT_EQ(a.u32_at(rec::message_text), 0u);
  EXPECT_TRUE(a.in_order({"changed 0x0", "changed 0x1", fmt::format("text_free {:#x}", kOldText)}));
  // A card in use that was removed hands over to the other one.
  Snap b;
  b.set(rec::screen_state, 2);
  b.set(rec::slot, 0);
  // Slot 0 has status 0 here. The other card takes over although its -1 makes it unusable, as the
  // choice only asks whether a card is present.
  b.set_status(1, -1);
  b.frame();
  EXPECT_EQ(b.u32_at(rec::slot), 1u);
  EXPECT_EQ(b.u32_at(rec::message_open), 0u);
  // No card left: the no-card message opens again.
  Snap c;
  c.set(rec::screen_state, 2);
  c.set(rec::slot, 1);
  c.frame();
  EXPECT_EQ(c.s32_at(rec::slot), -1);
  // Mode 0 opens the window with no question to answer; no text was open, so nothing is freed
  // first.
  Lines run = open_core(320, 0, false);
  run.push_back("sound 0x3");
  EXPECT_TRUE(c.has_run(run)) << c.dump();
}

TEST(MnSnapAlbumSlots, StartUpChoosesSlot1WhenOnlyItHoldsACard) {
  Snap a;
  a.set(rec::wait_frames, 0);
  // -3 is an unusable card, but it still counts as present, which is enough to start on slot 1
  // when slot 0 is empty.
  a.set_status(1, -3);
  a.frame(0x4);
  EXPECT_EQ(a.u32_at(rec::screen_state), 2u);
  EXPECT_EQ(a.u32_at(rec::slot), 1u);
  EXPECT_EQ(a.u32_at(rec::thumbs_left), 0u);
  EXPECT_TRUE(a.has_run({"req " + j(0x20) + " 0", "anim " + j(0x20), "req " + j(0x22) + " 0", "anim " + j(0x22)}));
  EXPECT_FALSE(a.has("sound 0x2")) << "state 0 reads no input";
  // The icon frames: slot 0 shows no card (2.0), slot 1 is in use (1.0).
  const auto poses = a.f.calls_to(fn::req_all);
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_EQ(poses[0].arg(3), joint(0x21));
  EXPECT_EQ(poses[0].farg(1), 2.0);
  EXPECT_EQ(poses[1].arg(3), joint(0x23));
  EXPECT_EQ(poses[1].farg(1), 1.0);
}

}  // namespace
}  // namespace korv::game::mn_snap_album_states_test
