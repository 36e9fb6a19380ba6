// The album's message answers, render gating and options joints on the port
// fixture: back before confirm before the moves, the declining joint found
// by the selected side, the frame constant read at each move and the saved
// registers of the whole function; each model drawn only in its states; the
// option entries' frames; the answer joints hidden, shown and arranged by
// mode and language.
#include <gtest/gtest.h>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_answers_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

constexpr u32 kFirst = 0x80610000, kDeclining = 0x80610100;  // message_joints[4], [5]
// The test overwrites this word with 0.375, so that frame in the log proves the value was fetched
// from guest memory.
constexpr u32 kAnswerFrame = 0x804DC2C0;

TEST(MnSnapAnswers, TheFirstMatchingInputDecides) {
  // An expected answer of 0 means nothing was decided, 1 accepts and 2 declines. The directions
  // depend on the cursor: 0x8 acts at cursor 0 and 0x4 at cursor 1, so 0xC makes one move from
  // either side and does not bounce back.
  struct Case {
    const char* what;
    u32 input, mode, cursor;
    bool swapped;  // the declining joint on the left
    u32 answer, cursor_after;
    std::vector<std::string> log;
  } cases[] = {
      {"back and confirm together: back", 0x220, 1, 0, false, 2, 0, {}},
      {"confirm without answers", 0x200, 0, 1, false, 2, 1, {}},
      {"confirm on the first answer", 0x200, 1, 0, false, 1, 0, {}},
      {"confirm on the right, declining", 0x200, 2, 1, false, 2, 1, {}},
      {"confirm on the right, accepting", 0x200, 2, 1, true, 1, 1, {}},
      {"confirm on the left, declining", 0x200, 2, 0, true, 2, 0, {}},
      {"right from the left",
       0x8,
       1,
       0,
       false,
       0,
       1,
       {"sound 0x2", "req_all 0x80610000 0.375", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"left from the right",
       0x4,
       1,
       1,
       false,
       0,
       0,
       {"sound 0x2", "req_all 0x80610100 0.375", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"right on the right does nothing", 0x8, 1, 1, false, 0, 1, {}},
      {"left on the left does nothing", 0x4, 1, 0, false, 0, 0, {}},
      {"both directions from the left: right",
       0xC,
       1,
       0,
       false,
       0,
       1,
       {"sound 0x2", "req_all 0x80610000 0.375", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"both directions from the right: left",
       0xC,
       1,
       1,
       false,
       0,
       0,
       {"sound 0x2", "req_all 0x80610100 0.375", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"no answers: directions ignored", 0xC, 0, 0, false, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Album a({fn::read_answer});
    a.f.set_f32(kAnswerFrame, 0.375f);
    a.set(rec::message_joints + 4 * 4, kFirst);
    a.set(rec::message_joints + 4 * 5, kDeclining);
    // Word 0 is the left joint and word 1 the right one, and the cursor indexes them. With swapped
    // set, cursor 1 selects kFirst and confirm gives 1; unswapped, the same cursor selects
    // kDeclining and gives 2.
    a.set(rec::prompt_joints, k.swapped ? kDeclining : kFirst);
    a.set(rec::prompt_joints + 4, k.swapped ? kFirst : kDeclining);
    a.set(rec::prompt_mode, k.mode);
    a.set(rec::prompt_cursor, k.cursor);
    // 7 is none of the expected results, so the cases that expect 0 show that the function stores
    // 0 itself when nothing was decided.
    a.set(rec::message_answer, 7);
    rt::Regs& r = a.cpu().regs;
    // r28 to r31 belong to the caller under the PowerPC calling convention. A different pattern in
    // each register shows a lost restore as well as two registers exchanged.
    for (u32 n = 28; n < 32; ++n) r.gpr[n] = 0x5A5A0000 + n;
    const u32 r1 = r.gpr[1];
    // With all bits set here the expected results still follow r4 alone; a port that tested r3
    // would see back pressed in every case.
    r.gpr[3] = 0xFFFFFFFF;  // the high word
    r.gpr[4] = k.input;
    a.run(fn::read_answer);
    EXPECT_EQ(a.u32_at(rec::message_answer), k.answer);
    EXPECT_EQ(a.u32_at(rec::prompt_cursor), k.cursor_after);
    // The log also fixes the order of a move: sound, frame request on the joint being left, then
    // animation of both joints. Moving from cursor 0 to 1 requests 0.375 on 0x80610000; confirm
    // and back expect an empty log.
    EXPECT_EQ(a.log, k.log);
    EXPECT_EQ(r.gpr[1], r1);
    for (u32 n = 28; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x5A5A0000 + n);
    // The frame is 32 bytes with the four registers from offset 16, so r28 lies at r1 - 16 and r31
    // at r1 - 4. The words are below the restored stack pointer but still hold what the function
    // stored.
    for (u32 n = 28; n < 32; ++n) EXPECT_EQ(a.u32_at(r1 - 32 + 16 + 4 * (n - 28)), 0x5A5A0000 + n) << "r" << n;
    EXPECT_EQ(a.u32_at(r1 + 4), testing::kReturnAddress);
  }
}

TEST(MnSnapAnswers, EachModelIsDrawnInItsStates) {
  struct Case {
    // Negative states must draw nothing. Compared as unsigned, -1 and -6 would look like large
    // states and pass a lower bound such as the view's 4.
    i32 state;
    bool view, slots, options;
  } cases[] = {
      {-1, false, false, false}, {0, false, false, false}, {1, false, false, false}, {2, false, true, false},
      {3, false, false, false},  {4, true, false, false},  {5, true, false, false},  {6, true, false, true},
      {7, true, false, false},   {10, true, false, true},  {11, true, false, true},  {12, true, false, false},
      {23, true, false, false},  {-6, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    Album a({fn::draw_view, fn::draw_slots, fn::draw_options, fn::draw_message});
    a.set(rec::screen_state, u32(k.state));
    // Comparing with a single entry also requires each run to start with an empty log: at state 6
    // the view and the options both draw from the same album.
    auto drawn = [&](u32 callback) {
      a.cpu().regs.gpr[3] = 0x80620000;
      a.cpu().regs.gpr[4] = 0x8000;
      a.run(callback);
      return a.log == std::vector<std::string>{"draw 0x80620000 0x8000"};
    };
    EXPECT_EQ(drawn(fn::draw_view), k.view);
    EXPECT_EQ(drawn(fn::draw_slots), k.slots);
    EXPECT_EQ(drawn(fn::draw_options), k.options);
  }
  // The value 2 separates a test for exactly 1 from a test for nonzero: it must draw nothing.
  for (const u32 open : {0u, 1u, 2u}) {
    Album a({fn::draw_message});
    a.set(rec::message_open, open);
    a.cpu().regs.gpr[3] = 0x80620000;
    a.cpu().regs.gpr[4] = 0x8000;
    a.run(fn::draw_message);
    EXPECT_EQ(a.log.size(), open == 1 ? 1u : 0u) << open;
  }
}

TEST(MnSnapAnswers, OptionEntriesRestAndTheSelectedOneIsLit) {
  // Entry i rests at frame 5 * i, except the last, which rests at 25 on slot 0 and 20 on slot 1.
  // The selected entry adds 1, or 4 when confirmed: 25 + 1 = 26 and 25 + 4 = 29 on slot 0, 21 and
  // 24 on slot 1.
  struct Case {
    const char* what;
    i32 cursor;
    // Any nonzero confirm counts; 0x100 has a zero low byte, so a port that looked at one byte
    // would miss it.
    u32 slot, confirm;
    std::vector<f32> frames;
    u32 wait;
  } cases[] = {
      {"the last entry on slot 0", 4, 0, 0, {0, 5, 10, 15, 26}, 3},
      {"the last entry on slot 0, confirmed", 4, 0, 0x100, {0, 5, 10, 15, 29}, 0},
      {"the last entry on slot 1", 4, 1, 0, {0, 5, 10, 15, 21}, 3},
      {"the last entry on slot 1, confirmed", 4, 1, 1, {0, 5, 10, 15, 24}, 0},
      {"the first entry", 0, 1, 0, {1, 5, 10, 15, 20}, 3},
      {"a cursor out of range lights nothing", 5, 0, 0, {0, 5, 10, 15, 25}, 3},
      {"a negative cursor lights nothing", -1, 1, 1, {0, 5, 10, 15, 20}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Album a({fn::pose_options});
    for (u32 i = 0; i < 5; ++i) a.set(rec::option_joints + 4 * i, joint(i));
    a.set(rec::option_cursor, u32(k.cursor));
    a.set(rec::slot, k.slot);
    // Starting from 9 shows that both results are stored: 3 without confirm and 0 with it, even
    // when the cursor lights no entry.
    a.set(rec::wait_frames, 9);
    a.cpu().regs.gpr[3] = k.confirm;
    a.run(fn::pose_options);
    std::vector<std::string> want;
    for (u32 i = 0; i < 5; ++i) {
      want.push_back(fmt::format("req_all {:#x} {}", joint(i), k.frames[i]));
      want.push_back(fmt::format("anim_all {:#x}", joint(i)));
    }
    EXPECT_EQ(a.log, want);
    EXPECT_EQ(a.u32_at(rec::wait_frames), k.wait);
  }
}

TEST(MnSnapAnswers, AnswerJointsByModeAndLanguage) {
  const u32 dirty_kept = 0x02000000;
  // Mode 1 does not ask for the language, so its log has no jp entry although japanese is 1. The
  // other modes in the table ask, and the reply picks the side of the declining joint; the cursor
  // starts on that joint, at 0 in Japanese and 1 otherwise.
  struct Case {
    const char* what;
    u32 mode, japanese;
    u32 left, right, cursor;
    std::vector<std::string> log;
  } cases[] = {
      {"mode 1: the first answer on the left, selected",
       1,
       1,
       kFirst,
       kDeclining,
       0,
       {"clear_flags 0x80610000 0x10", "clear_flags 0x80610100 0x10", "dirty_sub 0x80610000",
        "req_all 0x80610000 1", "req_all 0x80610100 0", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"mode 2, Japanese: the declining answer on the left, selected",
       2,
       1,
       kDeclining,
       kFirst,
       0,
       {"clear_flags 0x80610000 0x10", "clear_flags 0x80610100 0x10", "jp", "dirty_sub 0x80610000",
        "req_all 0x80610100 1", "req_all 0x80610000 0", "anim_all 0x80610100", "anim_all 0x80610000"}},
      {"mode 2, other languages: the declining answer on the right, selected",
       2,
       0,
       kFirst,
       kDeclining,
       1,
       {"clear_flags 0x80610000 0x10", "clear_flags 0x80610100 0x10", "jp", "dirty_sub 0x80610000",
        "req_all 0x80610000 0", "req_all 0x80610100 1", "anim_all 0x80610000", "anim_all 0x80610100"}},
      {"mode 7 as mode 2",
       7,
       0,
       kFirst,
       kDeclining,
       1,
       {"clear_flags 0x80610000 0x10", "clear_flags 0x80610100 0x10", "jp", "dirty_sub 0x80610000",
        "req_all 0x80610000 0", "req_all 0x80610100 1", "anim_all 0x80610000", "anim_all 0x80610100"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Album a({fn::answers});
    a.set(rec::message_joints + 4 * 4, kFirst);
    a.set(rec::message_joints + 4 * 5, kDeclining);
    // This flag is why each log has one dirty_sub entry, for kFirst, although both joints are
    // moved.
    a.set(kDeclining + 0x14, dirty_kept);  // keeps its matrix: no marking
    a.returns(fn::IsSavedLanguageJP, k.japanese);
    a.cpu().regs.gpr[3] = k.mode;
    a.run(fn::answers);
    EXPECT_EQ(a.log, k.log);
    EXPECT_EQ(a.u32_at(rec::prompt_mode), k.mode);
    EXPECT_EQ(a.u32_at(rec::prompt_cursor), k.cursor);
    EXPECT_EQ(a.u32_at(rec::prompt_joints), k.left);
    EXPECT_EQ(a.u32_at(rec::prompt_joints + 4), k.right);
    // The offset belongs to the side and not to the answer: in the Japanese layout the declining
    // joint gets -3.5 and the first answer 3.5.
    EXPECT_EQ(a.f32_at(k.left + 0x38), -3.5f);
    EXPECT_EQ(a.f32_at(k.right + 0x38), 3.5f);
  }
  {
    SCOPED_TRACE("mode 0 hides both and keeps the rest");
    Album a({fn::answers});
    a.set(rec::message_joints + 4 * 4, kFirst);
    a.set(rec::message_joints + 4 * 5, kDeclining);
    a.set(rec::prompt_cursor, 1);
    a.set(rec::prompt_joints, 0x80630000);
    a.set(rec::prompt_joints + 4, 0x80630100);
    a.set(rec::prompt_mode, 2);
    a.cpu().regs.gpr[3] = 0;
    a.run(fn::answers);
    EXPECT_EQ(a.log, (std::vector<std::string>{"set_flags 0x80610000 0x10", "set_flags 0x80610100 0x10"}));
    EXPECT_EQ(a.u32_at(rec::prompt_mode), 0u);
    EXPECT_EQ(a.u32_at(rec::prompt_cursor), 1u);
    EXPECT_EQ(a.u32_at(rec::prompt_joints), 0x80630000u);
    EXPECT_EQ(a.u32_at(rec::prompt_joints + 4), 0x80630100u);
  }
  {
    SCOPED_TRACE("a null answer joint asserts at line 932");
    Album a({fn::answers});
    a.set(rec::message_joints + 4 * 5, kDeclining);
    a.answer[fn::assert_] = [](rt::Cpu&) { throw std::runtime_error("assert"); };
    a.cpu().regs.gpr[3] = 1;
    EXPECT_THROW(a.run(fn::answers), std::runtime_error);
    EXPECT_EQ(a.log.back(), "assert 0x804d5078 0x3a4 0x804d5070");
  }
}

}  // namespace
}  // namespace korv::game::mn_snap_answers_test
