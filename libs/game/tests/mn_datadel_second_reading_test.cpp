// The data deletion screen read a second time: the first question's answers
// and the erases it runs inline, the second question's input word and
// saved registers, the full erase's frame, the option list's cursor, the
// build's record and failure path, the window and its question, and the
// screen procs' thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_datadel_fixture.h"

namespace korv::game::mn_datadel_second_reading {
namespace {

using namespace mn_datadel_fixture;

// Bit 6 of the condition register. Under the PowerPC SVR4 and embedded ABIs a caller sets it when
// a variadic call passes floats in registers and clears it when it passes none. Tests that use it
// start with every bit of cr set, so the bit reads zero only if the code cleared it.
constexpr u32 kCrFloatArgs = 0x02000000;
// Differs from kText, so a logged text_free of the previous text can't be mistaken for one of the
// text just made.
constexpr u32 kOldText = 0x80961000;
constexpr u32 kInputWord = 0x804A04F8;  // mn_804A04F0 + 8, a u64

// Flattens the lists in the order given. An empty part adds nothing, which lets a case that
// expects no calls go through the same comparison as the others.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The screen with the input read answering `bits`.
struct Input : Screen {
  // Read at the moment of the call, so it must be set before the run; press does that.
  u32 bits = 0;
  // Starts at a value no case uses as a step. If it is still 0xFF after a run, remove_proc was
  // never called.
  u32 step_at_remove = 0xFF;  // confirm_step when the running proc is removed
  // The stubs capture this, so an Input has to stay where it was built: a copy would carry stubs
  // that still read and write the first object.
  Input() {
    r3[fn::menu_input] = [this](rt::Cpu&) { return bits; };
    // Samples the step in the middle of the run, because the end state can't show whether the step
    // was cleared before or after the proc was removed. Returning r3 unchanged hands the caller
    // back its own argument.
    r3[fn::remove_proc] = [this](rt::Cpu& c) {
      step_at_remove = rt::read8(c, kData + 1);
      return c.regs.gpr[3];
    };
    // Source of the "-0.5" that the expected deleted_look lists carry.
    f1[fn::frame] = [](rt::Cpu&) { return -0.5; };
  }
  // Sets the bits before running and drops calls recorded earlier, such as those from setting up.
  void press(u32 fn, u32 b) {
    bits = b;
    f.clear_calls();
    run(fn, {kInputGObj});
  }
  std::string back_to_list() const { return fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::list_input); }
};

// The press is 0x3C: confirm, back and both direction bits together. Confirm has to win, and since
// the answer byte stays 0x80 the direction bits must not have switched it. 0x80 also shows that a
// nonzero answer other than 1 counts as yes.
TEST(DataDelReadingFirstQuestion, YesErasesEachOption) {
  struct Case {
    u8 option;
    std::vector<std::string> erase;
  };
  // The order inside each list matters: data is cleared before recheck and save, except that
  // option 0 calls clear_names after its save. Option 1 hands everything to erase_stages, so its
  // list is that one call.
  const Case cases[] = {
      {0, join({deleted_look(0, 0x68, "1", "-0.5"),
                {"clear_characters()", "clear_characters_block()", "recheck()", "save()", "clear_names()"}})},
      {1, {"erase_stages()"}},
      {2, join({deleted_look(2, 0x60, "1", "-0.5"), {"clear_fighter_records()", "recheck()", "save()"}})},
      {3, join({deleted_look(3, 0x58, "1", "-0.5"),
                {"clear_fighter_counts()", "clear_name_records()", "recheck()", "save()"}})},
      {4, join({deleted_look(4, 0x50, "1", "-0.5"),
                {"clear_trophies()", "clear_trophy_block()", "clear_bits()", "recheck()", "save()"}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.option));
    Input s;
    // Logs the call instead of running the real routine, which has its own test below. That is why
    // option 1 leaves the deleted mask at 0 here while the others set their own bit, for example 1
    // << 3 for option 3.
    s.add({fn::erase_stages, "erase_stages", 0, 0});
    s.set_record(k.option, 1, 0x80);
    // Starts the lock at zero so that the 5 found afterwards must come from this run.
    s.f.set_u16(kLock, 0);
    s.press(fn::first_question, 0x10 | 0x20 | 0x0C);
    EXPECT_EQ(s.log, join({{"menu_input(4)"}, k.erase,
                           {"effect(be, 7f, 40)", fmt::format("remove_proc({:x})", kRunning), s.back_to_list()}}));
    // The step is already back to 0 when the running proc is removed.
    EXPECT_EQ(s.step_at_remove, 0u);
    EXPECT_EQ(s.u8_at(kData + 2), 0x80) << "the answer is left as it was";
    EXPECT_EQ(s.deleted_mask(), k.option == 1 ? 0u : 1u << k.option);
    EXPECT_EQ(s.stores_in(kLock, kLock + 2), std::vector<std::string>{"804D6BC8: 0005"});
    EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEF);
  }
}

// Runs once with an earlier question text and once with none: text_free is expected only for a
// nonzero pointer. Nothing is erased at this point; the proc is swapped for the second question's,
// and the deleted mask stays 0.
TEST(DataDelReadingFirstQuestion, OptionFiveYesAsksAgain) {
  for (const u32 old : {kOldText, 0u}) {
    SCOPED_TRACE(old);
    Input s;
    s.set_record(5, 1, 1);
    s.f.set_u32(kQuestion, old);
    // Three different values, so that two swapped position arguments would show up in the text_new
    // entry.
    s.f.set_f32(0x803EF8D4, 1.5f);
    s.f.set_f32(0x803EF8D8, -2.25f);
    s.f.set_f32(0x803EF8DC, 7.75f);
    s.press(fn::first_question, 0x10);
    std::vector<std::string> want = {"menu_input(4)", fmt::format("remove_proc({:x})", kRunning),
                                     fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::second_question)};
    if (old) want.push_back(fmt::format("text_free({:x})", old));
    want.push_back("text_new(0, 1; 1.5, -2.25, 7.75, 250, 5)");
    want.push_back(fmt::format("text_set({:x}, 13f)", kText));
    want.push_back("effect(bd, 7f, 40)");
    EXPECT_EQ(s.log, want);
    // The step is raised before the answer is reset; the lock goes to 5 first.
    EXPECT_EQ(s.stores_in(kData, kData + 3), (std::vector<std::string>{"80910001: 02", "80910002: 00"}));
    EXPECT_EQ(s.stores_in(kLock, kLock + 2), (std::vector<std::string>{"804D6BC8: 0005", "804D6BC8: 000A"}));
    EXPECT_EQ(s.u32_at(kQuestion), kText);
    // 0x3D4CCCCD is 0.05 as a 32-bit float. Comparing the bits avoids any rounding in the check.
    EXPECT_EQ(s.u32_at(kText + 0x24), 0x3D4CCCCDu);
    EXPECT_EQ(s.u32_at(kText + 0x28), 0x3D4CCCCDu);
    EXPECT_EQ(s.u8_at(kText + 0x4A), 1);
    EXPECT_EQ(s.step_at_remove, 1u) << "option 5 removes the proc before it looks at the answer";
    EXPECT_EQ(s.deleted_mask(), 0u);
  }
}

// Covers every way out of the first question other than yes, plus the switch. A switch keeps the
// proc and the step; no and back clear the step, set the lock to 5 and return to the list.
TEST(DataDelReadingFirstQuestion, NoBackAndSwitch) {
  struct Case {
    const char* what;
    u8 option, choice;
    u32 bits;
    std::vector<std::string> calls;
    u8 step_after, choice_after;
    // 0xFF means the proc was not removed. Option 5 gives 1 because it removes the proc while the
    // step is still 1; the other options clear the step first.
    u8 step_at_remove;
    bool lock5;
  };
  const std::string remove = fmt::format("remove_proc({:x})", kRunning);
  const std::string list = fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::list_input);
  // The switch turns any nonzero answer into 0 and 0 into 1, so 0x80 becomes 0. With both
  // direction bits set, 0 must end as 1; handling each bit on its own would switch twice and end
  // at 0 again. Back beats the direction bits, which is why 0x41 survives 0x20 | 0x0C.
  const Case cases[] = {
      {"no for option 2", 2, 0, 0x10, {"sound(0)", remove, list}, 0, 0, 0, true},
      {"no for option 5: removed first", 5, 0, 0x10, {remove, "sound(0)", list}, 0, 0, 1, true},
      {"back keeps the answer", 3, 0x41, 0x20 | 0x0C, {"sound(0)", remove, list}, 0, 0x41, 0, true},
      {"left turns no into yes", 3, 0, 0x04, {"sound(2)"}, 1, 1, 0xFF, false},
      {"right turns yes into no", 3, 0x80, 0x08, {"sound(2)"}, 1, 0, 0xFF, false},
      {"both switch once", 3, 0, 0x0C, {"sound(2)"}, 1, 1, 0xFF, false},
      {"up and down do nothing here", 3, 0, 0x03, {}, 1, 0, 0xFF, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.set_record(k.option, 1, k.choice);
    s.f.set_u16(kLock, 0);
    // Fills the upper half with ones, so the zero expected below proves that it was written and
    // not just left alone.
    s.f.set_u32(kInputWord, 0xFFFFFFFF);
    s.press(fn::first_question, k.bits);
    EXPECT_EQ(s.log, join({{"menu_input(4)"}, k.calls}));
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    EXPECT_EQ(s.u8_at(kData + 2), k.choice_after);
    EXPECT_EQ(s.step_at_remove, k.step_at_remove);
    EXPECT_EQ(s.u16_at(kLock), k.lock5 ? 5 : 0);
    // The word is big-endian: the upper half sits at +0 and is cleared, and the 32 bits read from
    // the menu land at +4.
    EXPECT_EQ(s.u32_at(kInputWord), 0u);
    EXPECT_EQ(s.u32_at(kInputWord + 4), k.bits);
    EXPECT_EQ(s.deleted_mask(), 0u);
  }
}

// Bit 0x40 triggers no action, so the input read is the only call and the two stores can be
// checked by themselves. The end state would be the same in either order, so the order is read
// from the store log.
TEST(DataDelReadingSecondQuestion, InputWordLowHalfFirst) {
  Input s;
  s.set_record(5, 2, 0);
  s.f.set_u32(kInputWord, 0x12345678);
  s.press(fn::second_question, 0x40);
  EXPECT_EQ(s.stores_in(kInputWord, kInputWord + 8),
            (std::vector<std::string>{"804A04FC: 00000040", "804A04F8: 00000000"}));
  EXPECT_EQ(s.log, std::vector<std::string>{"menu_input(4)"});
}

// On yes, erase_all has to run before the proc is removed and the list's input proc is set up. No
// and back share the sound and the hand-over, and a switch leaves step 2 in place.
TEST(DataDelReadingSecondQuestion, AnswersAndSavedRegisters) {
  struct Case {
    const char* what;
    u8 choice;
    u32 bits;
    std::vector<std::string> calls;
    // The order is the reverse of the first question's table: answer first, then step. Mind this
    // when copying rows between the two.
    u8 choice_after, step_after;
  };
  const std::string remove = fmt::format("remove_proc({:x})", kRunning);
  const std::string list = fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::list_input);
  const Case cases[] = {
      {"yes erases everything", 0x90, 0x10 | 0x20, {"erase_all()", remove, list}, 0x90, 0},
      {"no", 0, 0x10 | 0x08, {"sound(0)", remove, list}, 0, 0},
      {"back", 0x90, 0x20 | 0x04, {"sound(0)", remove, list}, 0x90, 0},
      {"right", 0x90, 0x08, {"sound(2)"}, 0, 2},
      {"left", 0, 0x04, {"sound(2)"}, 1, 2},
      {"both", 0, 0x0C, {"sound(2)"}, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    // Logged only, so the answer, step and lock checked below are the work of the question's own
    // code.
    s.add({fn::erase_all, "erase_all", 0, 0});
    s.set_record(5, 2, k.choice);
    rt::Cpu& c = s.f.cpu();
    // r29 to r31 belong to the caller under the PowerPC calling convention. Each gets its own
    // pattern, so a restore from the wrong slot would be noticed.
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    s.press(fn::second_question, k.bits);
    EXPECT_EQ(s.log, join({{"menu_input(4)"}, k.calls}));
    EXPECT_EQ(s.u8_at(kData + 2), k.choice_after);
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    EXPECT_EQ(s.u16_at(kLock), k.step_after == 0 ? 5 : 0);
    EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
    // The return address in the caller's frame, the back chain and the
    // three saved registers in its own.
    const u32 sp = testing::kStackTop - 48;
    // The range runs 8 bytes past the stack top because the return address is saved at +4 in the
    // caller's frame, above this routine's own 48 bytes.
    const std::vector<std::string> frame = s.stores_in(sp, testing::kStackTop + 8);
    // Tests only that each store is present. Other stores to the frame and the order of the saves
    // are left open.
    for (const std::string& w :
         {fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
          fmt::format("{:08X}: {:08X}", sp, testing::kStackTop), fmt::format("{:08X}: 31313131", sp + 44),
          fmt::format("{:08X}: 30303030", sp + 40), fmt::format("{:08X}: 29292929", sp + 36)})
      EXPECT_NE(std::find(frame.begin(), frame.end(), w), frame.end()) << w;
  }
}

// Goes over all six panels, then resets the settings and saves. Option 2 is marked deleted
// beforehand and still gets the full treatment, so the loop doesn't skip panels that are already
// done.
TEST(DataDelReadingEraseAll, PanelsFrameAndSettings) {
  Input s;
  s.set_record(0, 2, 1, 0b000100);
  // Sits just past the bytes at +1 to +8 that the build clears. A loop over the options that ran
  // one too far could change it.
  s.f.set_u8(kData + 9, 0xAA);
  s.f.set_f32(0x804DC1A8, -3.25f);
  u32 pass = 0;
  // Gives 0.5 for the first panel, 1.5 for the second and so on up to 5.5, which ties each panel's
  // expected entries to its own frame read.
  s.f1[fn::frame] = [&pass](rt::Cpu&) { return 0.5 + pass++; };
  s.r3[fn::GetSavedLanguage] = [](rt::Cpu&) { return 0x80u; };
  // Only the low byte is passed on: 0x1FE read here must arrive as apply_video(fe).
  s.r3[fn::video] = [](rt::Cpu&) { return 0x1FEu; };
  rt::Cpu& c = s.f.cpu();
  // f30 and f31 are callee-saved too. The doubles 1.25 and -7.5 are exact and appear in the frame
  // check as 3FF4000000000000 and C01E000000000000.
  c.regs.fpr[31] = {1.25, 1.25};
  c.regs.fpr[30] = {-7.5, -7.5};
  c.regs.gpr[29] = 0x29292929;
  c.regs.gpr[30] = 0x30303030;
  c.regs.gpr[31] = 0x31313131;
  s.f.clear_calls();
  s.run(fn::erase_all);
  std::vector<std::string> want;
  for (u32 i = 0; i < 6; ++i) {
    // The -3.25 is the float placed at 0x804DC1A8 above, so the value has to be loaded from there
    // and can't be a constant in the code.
    const std::vector<std::string> look = deleted_look(i, 24, "-3.25", fmt::format("{}", 0.5f + f32(i)));
    want.insert(want.end(), look.begin(), look.end());
  }
  for (const char* t : {"get_language()", "reset_all()", "init_modes()", "get_language()", "effect(bf, 7f, 40)",
                        "apply_sound()", "video()", "apply_video(fe)", "recheck()", "save()"})
    want.push_back(t);
  EXPECT_EQ(s.log, want);
  EXPECT_EQ(s.deleted_mask(), 0b111111u);
  EXPECT_EQ(s.u8_at(kData + 9), 0xAA);
  EXPECT_EQ(c.regs.fpr[31].ps0, 1.25);
  EXPECT_EQ(c.regs.fpr[30].ps0, -7.5);
  EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
  EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
  EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
  const u32 sp = testing::kStackTop - 72;
  const std::vector<std::string> frame = s.stores_in(sp, testing::kStackTop + 8);
  for (const std::string& w : {fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
                               fmt::format("{:08X}: {:08X}", sp, testing::kStackTop),
                               fmt::format("{:08X}: 3FF4000000000000", sp + 64),
                               fmt::format("{:08X}: C01E000000000000", sp + 56),
                               fmt::format("{:08X}: 31313131", sp + 52), fmt::format("{:08X}: 30303030", sp + 48),
                               fmt::format("{:08X}: 29292929", sp + 44)})
    EXPECT_NE(std::find(frame.begin(), frame.end(), w), frame.end()) << w;
}

// While the lock is nonzero a press does nothing but count it down. Bit 0x20 would leave the
// screen if the input were read, yet the log stays empty and the input word keeps its 0x77.
TEST(DataDelReadingList, LockCountsDownOnly) {
  Input s;
  s.set_record(2, 0, 0);
  // Has its top bit set on purpose. Taken as unsigned it counts from 0x8001 to 0x8000; taken as
  // signed it would be negative, and a test for greater than zero would see no lock.
  s.f.set_u16(kLock, 0x8001);
  // The halfword at +2 and the word at +4 are filled with ones to show that the locked path clears
  // them as well.
  s.f.set_u16(kLock + 2, 0xFFFF);
  s.f.set_u32(kLock + 4, 0xFFFFFFFF);
  s.f.set_u32(kInputWord + 4, 0x77);
  s.press(fn::list_input, 0x20);
  EXPECT_TRUE(s.log.empty());
  EXPECT_EQ(s.u16_at(kLock), 0x8000);
  EXPECT_EQ(s.u16_at(kLock + 2), 0);
  EXPECT_EQ(s.u32_at(kLock + 4), 0u);
  EXPECT_EQ(s.u32_at(kInputWord + 4), 0x77u);
  // The record is kept in the proc's frame at sp+8.
  EXPECT_EQ(s.stores_in(testing::kStackTop - 88, testing::kStackTop - 84),
            std::vector<std::string>{fmt::format("{:08X}: {:08X}", testing::kStackTop - 88, kData)});
}

TEST(DataDelReadingList, BackConfirmAndCursor) {
  const std::string sound2 = "sound(2)";
  // Builds the calls of one cursor move: the panel left behind is redrawn with highlight 0, the
  // new one with 1, then the description is replaced. The text number follows the target, so
  // moving to 5 gives 0x8125. The free is left out when there was no earlier description.
  auto move = [](u32 from, u32 to, bool old_desc) {
    std::vector<std::string> out = {"sound(2)",
                                    fmt::format("child({:x})", anchor(from)),
                                    fmt::format("panel({:x}, {:x}, 0, 0)", panel_root(from), from),
                                    fmt::format("child({:x})", anchor(to)),
                                    fmt::format("panel({:x}, {:x}, 1, 0)", panel_root(to), to)};
    if (old_desc) out.push_back(fmt::format("text_free({:x})", kOldText));
    out.push_back("text_new(0, 0; -9.5, 9.1, 17, 364.68332, 38.38772)");
    out.push_back(fmt::format("text_set({:x}, {:x})", kText, 0x8120 + to));
    return out;
  };
  struct Case {
    const char* what;
    u8 cursor;
    u32 deleted;
    u32 bits;
    u32 old_desc;
    std::vector<std::string> calls;
    u8 cursor_after, step_after;
  };
  // The pairs of bits settle the precedence: back over confirm, confirm over a move, up over down.
  // At cursor 0 with 0x01 | 0x02, up wraps to 5, where down would have given 1. Confirm is ignored
  // only if the option under the cursor is deleted: mask 0b010000 blocks cursor 4 and lets the
  // down bit act, while 0b101111 blocks every option but 4.
  const Case cases[] = {
      {"back wins", 1, 0, 0x20 | 0x10 | 0x01, kOldText, {"sound(0)", "go_to_menu(4, 5, 3)"}, 1, 0},
      {"confirm opens the window",
       4,
       0b101111,
       0x10 | 0x02,
       kOldText,
       {fmt::format("remove_proc({:x})", kRunning),
        fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::first_question), "open_window()", "effect(bc, 7f, 40)"},
       4,
       1},
      {"confirm on a deleted option moves on", 4, 0b010000, 0x10 | 0x02, kOldText, move(4, 5, true), 5, 0},
      {"up at the top wraps", 0, 0, 0x01 | 0x02, kOldText, move(0, 5, true), 5, 0},
      {"down at the bottom wraps", 5, 0, 0x02, 0, move(5, 0, false), 0, 0},
      {"left and right do nothing", 3, 0, 0x0C, kOldText, {}, 3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.add({fn::panel, "panel", 4, 0});
    s.add({fn::open_window, "open_window", 0, 0});
    // The answer starts at 0x33, so that the reset to 0 on opening the window can be seen.
    s.set_record(k.cursor, 0, 0x33, k.deleted);
    s.f.set_u32(kData + 0x0C, k.old_desc);
    s.f.set_u8(kMenuState + 0x11, 0x99);
    s.press(fn::list_input, k.bits);
    EXPECT_EQ(s.log, join({{"menu_input(4)"}, k.calls}));
    EXPECT_EQ(s.u8_at(kData), k.cursor_after);
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    EXPECT_EQ(s.u32_at(kInputWord + 4), k.bits);
    // The step goes up before the answer is reset, and the lock is set to 10, not the 5 used when
    // going back to the list.
    if (k.step_after == 1) {
      EXPECT_EQ(s.stores_in(kData + 1, kData + 3), (std::vector<std::string>{"80910001: 01", "80910002: 00"}));
      EXPECT_EQ(s.u16_at(kLock), 10);
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEF);
    }
    if (k.cursor_after != k.cursor) {
      // The new description replaces the old pointer in the record. Its two words at +0x24 and
      // +0x28 hold about 0.0521 as a float, slightly more than the question text's 0.05.
      EXPECT_EQ(s.u32_at(kData + 0x0C), kText);
      EXPECT_EQ(s.u32_at(kText + 0x24), 0x3D5566CFu);
      EXPECT_EQ(s.u32_at(kText + 0x28), 0x3D5566CFu);
    }
    // Only back clears this byte; confirm and cursor moves must leave the 0x99 alone.
    EXPECT_EQ(s.u8_at(kMenuState + 0x11), k.bits & 0x20 ? 0 : 0x99);
    // A press that does something makes exactly one sound, whichever of the two calls it goes
    // through, and a press that does nothing makes none.
    EXPECT_EQ(s.only("effect(bc").size() + s.only("sound(").size(), k.calls.empty() ? 0u : 1u);
  }
}

// The argument 0x105 has to end up as cursor 5, so only its low byte counts. The same 5 picks the
// highlighted panel and the description 0x8125.
TEST(DataDelReadingBuild, RecordFromTheLowByteAndPanels) {
  Screen s;
  s.add({fn::panel, "panel", 4, 0});
  constexpr u32 kTree = joint(0) + 0x800;
  u32 loads = 0;
  // The first load returns the screen's tree, the next six the panels. On the second call loads
  // has already become 2, so the address is 0x80D00000 + 0x10000 * 0, and each later panel lies
  // 0x10000 higher.
  s.r3[fn::load_joint] = [&loads](rt::Cpu&) { return loads++ == 0 ? kTree : 0x80D00000 + 0x10000 * (loads - 2); };
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kScreenGObj; };
  s.r3[fn::alloc] = [](rt::Cpu&) { return kData; };
  // The 0xEE fill makes untouched bytes visible: +9 to +0xB must still hold it, so the record is
  // cleared field by field and not as one block.
  s.f.set_bytes(kData, std::vector<u8>(48, 0xEE));
  s.f.set_u32(0x804A0918, 0x81000000);
  s.f.set_u32(0x804A0928, 0x81000400);
  s.f.set_u32(kScreenGObj + 0x2C, kData);
  s.run(fn::build, {0x105});
  EXPECT_EQ(s.u8_at(kData), 5);
  for (const u32 o : {0x09u, 0x0Au, 0x0Bu}) EXPECT_EQ(s.u8_at(kData + o), 0xEE) << o;
  std::vector<std::string> want = {"80910000: 05"};
  // One byte store each for +1 to +8, in rising order. The pointer at +0xC is then cleared before
  // the description is made, which is why no text_free is expected.
  for (u32 o = 1; o <= 8; ++o) want.push_back(fmt::format("{:08X}: 00", kData + o));
  want.push_back("8091000C: 00000000");
  want.push_back(fmt::format("8091000C: {:08X}", kText));
  EXPECT_EQ(s.stores_in(kData, kData + 0x10), want);
  EXPECT_EQ(s.only("panel("), (std::vector<std::string>{"panel(80d00000, 0, 0, 1)", "panel(80d10000, 1, 0, 1)",
                                                        "panel(80d20000, 2, 0, 1)", "panel(80d30000, 3, 0, 1)",
                                                        "panel(80d40000, 4, 0, 1)", "panel(80d50000, 5, 1, 1)"}));
  std::vector<std::string> children;
  // Panels are hung on the tree by way of kAnchorOf, so panel i doesn't have to sit on the joint
  // with the same number.
  for (u32 i = 0; i < 6; ++i) children.push_back(fmt::format("add_child({:x}, {:x})", kTree + 0x100 * kAnchorOf[i], 0x80D00000 + 0x10000 * i));
  EXPECT_EQ(s.only("add_child("), children);
  EXPECT_EQ(s.only("text_set("), std::vector<std::string>{fmt::format("text_set({:x}, 8125)", kText)});
  EXPECT_TRUE(s.only("text_free(").empty());
  EXPECT_EQ(s.only("user_data("), std::vector<std::string>{fmt::format("user_data({:x}, 0, 8037f1b0, {:x})", kScreenGObj, kData)});
}

TEST(DataDelReadingBuild, FailedAllocationReportsAndAsserts) {
  Screen s;
  s.r3[fn::alloc] = [](rt::Cpu&) { return 0u; };
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kScreenGObj; };
  s.f.cpu().regs.cr = 0xFFFFFFFF;
  // The run may end in an exception once the assert is reached. It is swallowed here because the
  // checks below look only at what was logged up to that point.
  try {
    s.run(fn::build, {0});
  } catch (...) {
  }
  // The log prints arguments in hex: 30 is 48 bytes, the size of the record filled in the test
  // above.
  const auto at = std::find(s.log.begin(), s.log.end(), "alloc(30)");
  ASSERT_NE(at, s.log.end());
  // Guards the reads of at[1] and at[2], which would run past the end of a shorter log.
  ASSERT_GE(s.log.end() - at, 3);
  EXPECT_EQ(at[1], "report(803ef8e0)");
  EXPECT_EQ(at[2], "assert(803ef8f8, 402, 803ef904)");
  EXPECT_EQ(s.f.calls_to(fn::report).at(0).cr & kCrFloatArgs, 0u);
}

// The question pointer must be zero by the time loading starts, so it is sampled inside the load
// stub; checking at the end would not show the order.
TEST(DataDelReadingEntry, LockFirstQuestionClearedBeforeLoading) {
  Screen s;
  s.add({fn::build, "build", 1, 0});
  s.f.set_u8(kMenuState, 0x83);
  s.f.set_u32(kQuestion, kOldText);
  s.f.set_u32(0x804D6BB8, 0x81200000);
  // Starts nonzero, so a zero afterwards also proves that the stub ran.
  u32 question_at_load = 1;
  std::vector<u32> stack_words;
  s.r3[fn::load_sections] = [&](rt::Cpu& c) {
    question_at_load = rt::read32(c, kQuestion);
    // The first eight arguments travel in registers r3 to r10 and the rest lie on the caller's
    // stack from sp+8, so they have to be read while the call is in progress.
    for (u32 i = 0; i < 18; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
    return c.regs.gpr[3];
  };
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kInputGObj; };
  s.f.cpu().regs.cr = 0xFFFFFFFF;
  s.run(fn::entry);
  EXPECT_EQ(question_at_load, 0u);
  EXPECT_EQ(s.log, (std::vector<std::string>{"load_sections(81200000, 804a0918, 803ef910, 804a091c, 803ef928, "
                                             "804a0920, 803ef944, 804a0924)",
                                             "build(0)", "gobj_create(0, 1, 80)",
                                             fmt::format("setup_proc({:x}, {:x}, 0)", kInputGObj, fn::list_input)}));
  // Continues the address pairs begun in the registers. The pair for 804A0924 is split: its slot
  // is the last register argument and its partner the first stack word. The final 0 ends the list.
  EXPECT_EQ(stack_words,
            (std::vector<u32>{0x803EF964, 0x804A0928, 0x803EF988, 0x804A092C, 0x803EF9A4, 0x804A0930, 0x803EF9C4,
                              0x804A0934, 0x803EF9E8, 0x804A0938, 0x803EFA0C, 0x804A093C, 0x803EFA24, 0x804A0940,
                              0x803EFA40, 0x804A0944, 0x803EFA60, 0}));
  EXPECT_EQ(s.f.calls_to(fn::load_sections).at(0).cr & kCrFloatArgs, 0u);
  EXPECT_EQ(s.u8_at(kMenuState), 24);
  // The previous menu number, 0x83, moves to the second byte before 24 takes its place in the
  // first.
  EXPECT_EQ(s.u8_at(kMenuState + 1), 0x83);
  EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEF);
  // The lock is the first store outside the frame, before the menu state.
  const auto first = std::find_if(s.last.begin(), s.last.end(), [](const mem::WriteLogEntry& e) {
    // Anything from 64 KiB below the stack top upwards counts as frame, so the search skips the
    // saves made on entry.
    return e.addr < testing::kStackTop - 0x10000;
  });
  ASSERT_NE(first, s.last.end());
  EXPECT_EQ(testing::store_texts({*first})[0], "804D6BC8: 0005");
}

// A window object whose tree pointer at +0x28 is set, with the opening's range from 2.0 to 10.0 in
// place. The range is read from memory, so the cases below depend on these two values.
struct Window : Screen {
  static constexpr u32 kWindow = 0x80960000, kTree = 0x80C00000;
  Window() {
    f.set_u32(kWindow + 0x28, kTree);
    f.set_f32(0x803EF8A0, 2.0f);
    f.set_f32(0x803EF8A4, 10.0f);
  }
  // Address of joint i as the expected log has it, 0x100 apart from the root.
  static u32 wj(u32 i) { return kTree + 0x100 * i; }
};

// The opening runs while the frame is at least 2.0 and below 10.0. Once stepping reaches 10.0 the
// question text is made. Outside that range, or with a NaN frame, the window shows the answers
// instead and no text is touched.
TEST(DataDelReadingWindow, QuestionOnceTheOpeningEnds) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 frame, reached;
    u8 step;
    u32 message;  // 0: no text
    bool answers;
  };
  // Step 1 asks with 0x13E and any other nonzero step with 0x13F, as 0x81 shows. A reached value
  // of 9.75 is not enough, 10.0 and 11.0 are, and NaN fails the comparison so the opening goes on.
  const Case cases[] = {
      {"first question", 2.0f, 10.0f, 1, 0x13E, false},
      {"second question", 9.5f, 11.0f, 2, 0x13F, false},
      {"another step value", 5.0f, 10.0f, 0x81, 0x13F, false},
      {"still opening", 5.0f, 9.75f, 1, 0, false},
      {"joint 2 at NaN", 5.0f, nan, 1, 0, false},
      {"open: the answers", 10.0f, 0.0f, 1, 0, true},
      {"before the range: the answers", 1.5f, 0.0f, 1, 0, true},
      {"window frame NaN: the answers", nan, 0.0f, 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Window s;
    s.set_record(0, k.step, 0x40);
    s.f.set_u32(kQuestion, kOldText);
    s.f1[fn::frame] = [&k](rt::Cpu&) { return f64(k.frame); };
    // Joints 2 and 8 are both stepped and both get this same value.
    s.f1[fn::step_joint] = [&k](rt::Cpu&) { return f64(k.reached); };
    s.run(fn::window_proc, {Window::kWindow});
    std::vector<std::string> want = {fmt::format("find({:x}, sp+60, 2, ffffffff)", Window::kTree),
                                     fmt::format("frame({:x})", Window::kTree)};
    // The answer byte 0x40 counts as yes: joint 6 is set to frame 1 and joint 7 to frame 0.
    if (k.answers) {
      for (const std::string& t :
           {fmt::format("find({:x}, sp+20, 6, ffffffff)", Window::kTree),
            fmt::format("find({:x}, sp+24, 7, ffffffff)", Window::kTree), fmt::format("req_all({:x}; 1)", Window::wj(6)),
            fmt::format("req_all({:x}; 0)", Window::wj(7)), fmt::format("anim_all({:x})", Window::wj(6)),
            fmt::format("anim_all({:x})", Window::wj(7))})
        want.push_back(t);
    } else {
      want.push_back(fmt::format("step_joint({:x}, 803ef8a0)", Window::wj(2)));
      want.push_back(fmt::format("find({:x}, sp+56, 8, ffffffff)", Window::kTree));
      want.push_back(fmt::format("step_joint({:x}, 803ef8a0)", Window::wj(8)));
      if (k.message) {
        want.push_back(fmt::format("text_free({:x})", kOldText));
        want.push_back("text_new(0, 1; 0, 0, 0, 250, 5)");
        want.push_back(fmt::format("text_set({:x}, {:x})", kText, k.message));
      }
    }
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u32_at(kQuestion), k.message ? kText : kOldText);
  }
}

// Step 0 closes the window. Unlike the first question, which skips an empty text pointer, this
// path passes even a null one to text_free, then clears the pointer and frees the window object.
TEST(DataDelReadingWindow, ClosingFreesWithoutATest) {
  Window s;
  s.set_record(0, 0, 1);
  s.f.set_u32(kQuestion, 0);
  s.run(fn::window_proc, {Window::kWindow});
  EXPECT_EQ(s.log, (std::vector<std::string>{fmt::format("find({:x}, sp+60, 2, ffffffff)", Window::kTree),
                                             "text_free(0)", fmt::format("gobj_free({:x})", Window::kWindow)}));
  EXPECT_EQ(s.stores_in(kQuestion, kQuestion + 4), std::vector<std::string>{"804D6C6C: 00000000"});
}

// With the US setting the two answers trade places by swapping the floats at +0x38 of joints 6 and
// 7; the value at +0x3C stays. Both nonzero settings have a zero low byte, so the whole word must
// be tested.
TEST(DataDelReadingWindow, UsOrderSwapsTheAnswers) {
  struct Case {
    const char* what;
    u32 us;
    u8 choice;
    u32 flags6, flags7;
    std::vector<u32> dirty;
  };
  // The flags decide whether a moved joint is marked dirty. 0 and 0x00800040 lead to the call;
  // 0x40 alone and 0x02000000 do not, though the floats are swapped all the same.
  const Case cases[] = {
      {"not US", 0, 0, 0, 0, {}},
      {"US, both dirty", 0x100, 0, 0, 0x00800040, {Window::wj(6), Window::wj(7)}},
      {"US, joint 7 frozen, joint 6 already dirty", 0x80000000, 3, 0x40, 0x02000000, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Window s;
    s.set_record(0, 1, k.choice);
    s.r3[fn::gobj_create] = [](rt::Cpu&) { return Window::kWindow; };
    s.r3[fn::load_joint] = [](rt::Cpu&) { return Window::kTree; };
    s.r3[fn::IsSavedLanguageUS] = [&k](rt::Cpu&) { return k.us; };
    s.f.set_f32(Window::wj(6) + 0x38, 12.5f);
    s.f.set_f32(Window::wj(7) + 0x38, -20.25f);
    s.f.set_f32(Window::wj(6) + 0x3C, 1.0f);
    s.f.set_u32(Window::wj(6) + 0x14, k.flags6);
    s.f.set_u32(Window::wj(7) + 0x14, k.flags7);
    s.f.set_u32(0x804A0938, 0x81000800);
    s.run(fn::open_window);
    EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xCF) << "the window's proc keeps its field";
    EXPECT_EQ(s.f32_at(Window::wj(6) + 0x38), k.us ? -20.25f : 12.5f);
    EXPECT_EQ(s.f32_at(Window::wj(7) + 0x38), k.us ? 12.5f : -20.25f);
    EXPECT_EQ(s.f32_at(Window::wj(6) + 0x3C), 1.0f);
    std::vector<std::string> dirty;
    for (const u32 j : k.dirty) dirty.push_back(fmt::format("dirty({:x})", j));
    EXPECT_EQ(s.only("dirty("), dirty);
    // The root starts at frame 2, the start of the opening's range. Joints 6 and 7 then get
    // opposite frames from the answer, and the swap of places doesn't change which joint stands
    // for yes.
    EXPECT_EQ(s.only("req_all("),
              (std::vector<std::string>{fmt::format("req_all({:x}; 2)", Window::kTree),
                                        fmt::format("req_all({:x}; {})", Window::wj(6), k.choice ? 1 : 0),
                                        fmt::format("req_all({:x}; {})", Window::wj(7), k.choice ? 0 : 1)}));
    EXPECT_EQ(s.only("set_flags_all("), (std::vector<std::string>{fmt::format("set_flags_all({:x}, 10)", Window::wj(10)),
                                                                  fmt::format("set_flags_all({:x}, 10)", Window::wj(11))}));
    // The US order looks up joints 6 and 7 again for the swap, which makes six look-ups instead of
    // four.
    EXPECT_EQ(s.only("find(").size(), k.us ? 6u : 4u);
  }
}

TEST(DataDelReadingWindow, UsOrderWithoutJointAsserts) {
  Window s;
  s.set_record(0, 1, 0);
  s.r3[fn::load_joint] = [](rt::Cpu&) { return Window::kTree; };
  s.r3[fn::IsSavedLanguageUS] = [](rt::Cpu&) { return 1u; };
  // Joint 6 missing in the second look-up.
  u32 finds = 0;
  // The fifth look-up is the first of the two extra ones made for the US order. r4 holds the
  // address for the result, so writing 0 there acts as a joint that was not found.
  s.r3[fn::find] = [&finds](rt::Cpu& c) {
    if (++finds == 5) rt::write32(c, c.regs.gpr[4], 0);
    return c.regs.gpr[3];
  };
  try {
    s.run(fn::open_window);
  } catch (...) {
  }
  ASSERT_FALSE(s.only("assert(").empty());
  EXPECT_EQ(s.only("assert(")[0], "assert(804d5048, 3e1, 804d5050)");
}

// A menu number other than 24 means the screen has been left. Opening and idle then free the
// description and hand over to closing, and opening does so without stepping first, even if the
// last frame would have been reached.
TEST(DataDelReadingScreenProcs, OpeningIdleClosing) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 proc;
    u8 menu;
    f32 reached;
    u32 next;  // proc handed over to, 0 for none
    bool frees_desc, frees_screen;
  };
  // The two ends are tested differently: opening needs exactly 30.0, so 31.0 goes on, while
  // closing ends at 40.0 or above. NaN fails both. Menu 0x98 differs from 24 only in its top bit,
  // so the full byte has to be compared.
  const Case cases[] = {
      {"opening reaches the last frame", fn::opening, 24, 30.0f, fn::idle, false, false},
      {"opening past it goes on", fn::opening, 24, 31.0f, 0, false, false},
      {"opening at NaN goes on", fn::opening, 24, nan, 0, false, false},
      {"left while opening", fn::opening, 4, 30.0f, fn::closing, true, false},
      {"idle", fn::idle, 24, 0.0f, 0, false, false},
      {"left while idle", fn::idle, 0x98, 0.0f, fn::closing, true, false},
      {"closing below", fn::closing, 4, 39.0f, 0, false, false},
      {"closing at the last frame", fn::closing, 24, 40.0f, 0, false, true},
      {"closing past", fn::closing, 4, 45.0f, 0, false, true},
      {"closing at NaN", fn::closing, 4, nan, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.set_record(3, 0, 0);
    s.f.set_u8(kMenuState, k.menu);
    s.f.set_u32(kData + 0x0C, 0);
    s.f.set_f32(0x803EF874, 30.0f);
    s.f.set_f32(0x803EF880, 40.0f);
    s.f1[fn::step_range] = [&k](rt::Cpu&) { return f64(k.reached); };
    s.run(k.proc, {kScreenGObj});
    // Closing steps whatever the menu number is; opening steps only while the menu is still 24. A
    // step covers the tree and all six anchors with the same range.
    const bool steps = k.proc == fn::closing || (k.proc == fn::opening && k.menu == 24);
    std::vector<std::string> ranges;
    if (steps) {
      const u32 range = k.proc == fn::opening ? 0x803EF870 : 0x803EF87C;
      ranges.push_back(fmt::format("step_range({:x}, {:x}, 4)", joint(0) + 0x800, range));
      for (u32 i = 0; i < 6; ++i) ranges.push_back(fmt::format("step_range({:x}, {:x}, 4)", anchor(i), range));
    }
    EXPECT_EQ(s.only("step_range("), ranges);
    EXPECT_EQ(s.only("setup_proc("), k.next ? std::vector<std::string>{fmt::format("setup_proc({:x}, {:x}, 0)", kScreenGObj, k.next)}
                                            : std::vector<std::string>{});
    EXPECT_EQ(s.only("text_free("), k.frees_desc ? std::vector<std::string>{"text_free(0)"} : std::vector<std::string>{});
    EXPECT_EQ(s.only("gobj_free("), k.frees_screen ? std::vector<std::string>{fmt::format("gobj_free({:x})", kScreenGObj)}
                                                   : std::vector<std::string>{});
    if (k.proc == fn::idle && k.menu == 24) {
      std::vector<std::string> loops;
      for (u32 i = 0; i < 6; ++i)
        loops.push_back(fmt::format("loop_range({:x}, {:x}, 4)", panel_joint(i, 1), i == 3 ? 0x803EF888 : 0x803EF894));
      EXPECT_EQ(s.only("loop_range("), loops);
    }
    // The screen pointer is left as it was, even in the cases where the screen object has been
    // freed.
    EXPECT_EQ(s.u32_at(kScreenGlobal), kScreenGObj);
  }
}

// After the erase the 29 stages are walked until one is both allowed and unlocked. If none is,
// stage 0 is unlocked so that one can still be played.
TEST(DataDelReadingEraseStages, StageCheckStopsAtTheFirstPlayable) {
  struct Case {
    const char* what;
    u32 first_allowed;  // stage ids from this index pass the stage bits
    u32 first_unlocked;
    u32 asked;          // stages asked before the loop stopped, or 29
    bool unlocks_stage_0;
  };
  // With stages allowed from 2 and unlocked from 5, stages 0 to 5 are asked, six in all, and the
  // unlock test runs for 2 to 5 only. When stage 28 is the one that passes, all 29 are asked but
  // nothing is unlocked, so the count alone doesn't tell success from failure.
  const Case cases[] = {
      {"stage 0 at once", 0, 0, 1, false},
      {"allowed but locked goes on", 2, 5, 6, false},
      {"none allowed", 29, 0, 29, true},
      {"allowed, none unlocked", 20, 29, 29, true},
      {"the last stage", 28, 28, 29, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.set_record(1, 1, 1);
    // Ids with high bits: the allowed test gets the low halfword.
    s.r3[fn::stage_id] = [](rt::Cpu& c) { return 0x55550000u | (0x8000 + c.regs.gpr[3]); };
    // Answers no if the upper halfword is still set, so passing the full id would fail every
    // stage. A yes is 0x80000000, which has to be taken as true although its low bits are zero.
    s.r3[fn::stage_allowed] = [&k](rt::Cpu& c) {
      return (c.regs.gpr[3] & 0xFFFF0000) == 0 && c.regs.gpr[3] - 0x8000 >= k.first_allowed ? 0x80000000u : 0u;
    };
    // Locked answers carry high bits with a zero low byte.
    s.r3[fn::stage_unlocked] = [&k](rt::Cpu& c) { return c.regs.gpr[3] >= k.first_unlocked ? 0x101u : 0xFF00u; };
    s.run(fn::erase_stages);
    EXPECT_EQ(s.only("stage_id(").size(), k.asked);
    // The unlock test comes after the allowed test, so it is asked only from first_allowed on: 6 -
    // 2 = 4 in the second case, and 0 when none is allowed.
    const u32 unlocked_asks = k.asked > k.first_allowed ? k.asked - k.first_allowed : 0;
    EXPECT_EQ(s.only("stage_unlocked(").size(), unlocked_asks);
    EXPECT_EQ(s.only("unlock_stage("), k.unlocks_stage_0 ? std::vector<std::string>{"unlock_stage(0, 1)"}
                                                         : std::vector<std::string>{});
    const std::vector<std::string> look = deleted_look(1, 0x18, "1", "-0.5");
    // The panel's deleted look and the two clears come before the stage walk, whose length varies;
    // recheck and save are therefore compared from the end of the log.
    EXPECT_EQ(std::vector<std::string>(s.log.begin(), s.log.begin() + 11),
              join({look, {"clear_stage_bits()", "clear_stage_block()"}}));
    EXPECT_EQ(std::vector<std::string>(s.log.end() - 2, s.log.end()), (std::vector<std::string>{"recheck()", "save()"}));
    EXPECT_EQ(s.deleted_mask(), 0b10u);
  }
}

// The highlight sets joint 4 to frame 1 or 0 and picks the range for joint 1; the state picks the
// start of that range when zero and its end otherwise.
TEST(DataDelReadingPanel, EndOfRangeByHighlightAndState) {
  struct Case {
    u32 h, st;
    const char* joint4;
    const char* joint1;
  };
  // Only low bytes count. 0x201 is highlighted and 0x100 is not; state 0xFF takes the end and
  // 0x300 the start. So {0x100, 0xFF} gives the plain range's end, -4.5, and {0x201, 0} the
  // highlighted range's start, 2.25.
  const Case cases[] = {{1, 1, "1", "8.5"}, {0x201, 0, "1", "2.25"}, {0x100, 0xFF, "0", "-4.5"}, {0, 0x300, "0", "0.125"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:x} {:x}", k.h, k.st));
    Screen s;
    s.f.set_f32(0x803EF888, 2.25f);
    s.f.set_f32(0x803EF88C, 8.5f);
    s.f.set_f32(0x803EF894, 0.125f);
    s.f.set_f32(0x803EF898, -4.5f);
    constexpr u32 kP = 0x80E00000;
    s.run(fn::panel, {kP, 0x77, k.h, k.st});
    EXPECT_EQ(s.log, (std::vector<std::string>{
                         fmt::format("find({:x}, sp+16, 4, ffffffff)", kP), fmt::format("req_all({:x}; {})", kP + 0x400, k.joint4),
                         fmt::format("stop_tracks({:x}, ff, 400)", kP + 0x400), fmt::format("anim_all({:x})", kP + 0x400),
                         fmt::format("find({:x}, sp+20, 1, ffffffff)", kP), fmt::format("req_all({:x}; {})", kP + 0x100, k.joint1),
                         fmt::format("stop_tracks({:x}, ff, 400)", kP + 0x100), fmt::format("anim_all({:x})", kP + 0x100)}));
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_second_reading
