// The data deletion screen's three input procs: the option list (input
// lock, leaving, opening the window for an option not yet deleted, the
// cursor with its wrap and the description), the first question (answers
// switched, closed on back or no, each option's erase on yes, the second
// question for option 5) and the second question, a whole function with its
// own prologue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_datadel_fixture.h"

namespace korv::game::mn_datadel_input {
namespace {

using namespace mn_datadel_fixture;

// Joins the partial call lists in the order given, so an expected log can be put together from
// runs that several cases share. The comparison with the screen's log is exact, so the order of
// the parts matters as much as their content.
std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The description is replaced by dropping the old text and then making a new one. The freed handle
// 80960000 is the one the list test plants at kData + 0x0C, so these two lines fit only a record
// that already holds that text.
const std::vector<std::string> kDescription = {"text_free(80960000)", "text_new(0, 0; -9.5, 9.1, 17, 364.68332, 38.38772)"};

// Runs the list input once for each row on a fresh screen, then compares the whole call log, the
// record, the lock and the stored input.
TEST(DataDelListInput, LockLeaveOpenAndCursor) {
  struct Case {
    const char* what;
    u16 lock;
    // The word the menu_input stub returns. The rows use 0x01 for up, 0x02 for down, 0x04 for
    // left, 0x08 for right, 0x10 for confirm and 0x20 for back, so 0x33 is back, confirm, up and
    // down held together.
    u32 bits;
    u8 cursor;
    // Bit k stands for option k already being deleted: 0b111011 leaves just option 2 to delete,
    // and 0b000100 has just option 2 gone.
    u32 deleted;
    std::vector<std::string> calls;
    u8 cursor_after;
    u16 lock_after;
    u8 step_after;
  };
  // The calls of one cursor move: the panel left behind is drawn with 0, the new one with 1, and
  // then the description is replaced. The message id is 0x8120 plus the new option, so a move from
  // 2 to 3 ends in text_set(80950000, 8123).
  const auto move = [](u32 from, u32 to) {
    return cat({{"menu_input(4)", "sound(2)", fmt::format("child({:x})", anchor(from)),
                 fmt::format("panel({:x}, {:x}, 0, 0)", panel_root(from), from),
                 fmt::format("child({:x})", anchor(to)), fmt::format("panel({:x}, {:x}, 1, 0)", panel_root(to), to)},
                kDescription,
                {fmt::format("text_set(80950000, {:x})", 0x8120 + to)}});
  };
  // The list's proc is removed before the first question's proc, 8024f318, is set up, and the
  // window and its sound come after that. The lock then reads 10 and the step 1.
  const std::vector<std::string> open = {"menu_input(4)", "remove_proc(80940000)", "setup_proc(80920000, 8024f318, 0)",
                                         "open_window()", "effect(bc, 7f, 40)"};
  // The rows fix the order of the tests: lock, back, confirm, up, down. With bits 0x12 on option
  // 2, confirm opens the window if the option is still there, but if it is deleted the same press
  // falls through to down and the cursor goes to 3. With 0x10 alone there is nothing to fall
  // through to, so nothing but the input read is logged.
  const Case cases[] = {
      {"locked: only the count-down", 3, 0x3F, 2, 0, {}, 2, 2, 0},
      {"back wins over confirm and moves", 0, 0x33, 2, 0, {"menu_input(4)", "sound(0)", "go_to_menu(4, 5, 3)"}, 2, 0, 0},
      {"confirm opens the window", 0, 0x10, 2, 0b111011, open, 2, 10, 1},
      {"confirm on a deleted option moves on with down", 0, 0x12, 2, 0b000100, move(2, 3), 3, 0, 0},
      {"confirm on a deleted option alone does nothing", 0, 0x10, 4, 0b010000, {"menu_input(4)"}, 4, 0, 0},
      {"up from the first option wraps", 0, 0x01, 0, 0, move(0, 5), 5, 0, 0},
      {"down from the last option wraps", 0, 0x02, 5, 0, move(5, 0), 0, 0, 0},
      {"up wins over down", 0, 0x03, 3, 0, move(3, 2), 2, 0, 0},
      {"left and right do nothing", 0, 0x0C, 3, 0, {"menu_input(4)"}, 3, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // Stubbing the window and the panel look makes each appear in the log as one call; their own
    // calls have tests in the scene file.
    s.add({fn::open_window, "open_window", 0, 0});
    s.add({fn::panel, "panel", 4, 0});
    s.r3[fn::menu_input] = [&k](rt::Cpu&) { return k.bits; };
    // The answer starts at 1, so that the reset to 0 when the window opens can be seen.
    s.set_record(k.cursor, 0, 1, k.deleted);
    s.f.set_u32(kData + 0x0C, 0x80960000);
    s.f.set_u16(kLock, k.lock);
    // The half word and word after the lock get filler values, because a locked run must clear
    // both. With a lock of 3 the run leaves 2, 0 and 0 there.
    s.f.set_u16(kLock + 2, 0x8888);
    s.f.set_u32(kLock + 4, 0x99999999);
    // Filler in the high word of the stored input: it survives a locked run, which returns before
    // reading the input, and is cleared by any other.
    s.f.set_u32(kMenuState + 8, 0xAAAAAAAA);
    s.f.set_u8(kMenuState + 0x11, 1);
    s.run(fn::list_input, {kInputGObj});
    EXPECT_EQ(s.log, k.calls);
    EXPECT_EQ(s.u8_at(kData), k.cursor_after);
    EXPECT_EQ(s.u16_at(kLock), k.lock_after);
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    // The function's frame is 96 bytes, and the record pointer is stored 8 bytes into it, on the
    // locked path too.
    EXPECT_EQ(s.u32_at(testing::kStackTop - 96 + 8), kData) << "the record kept in the frame";
    if (k.lock != 0) {
      EXPECT_EQ(s.u16_at(kLock + 2), 0u);
      EXPECT_EQ(s.u32_at(kLock + 4), 0u);
      EXPECT_EQ(s.u32_at(kMenuState + 8), 0xAAAAAAAAu) << "no input read while locked";
    } else {
      // The input is kept as a 64-bit value, with a zero high word at +8 and the bits at +0xC.
      EXPECT_EQ(s.u32_at(kMenuState + 8), 0u);
      EXPECT_EQ(s.u32_at(kMenuState + 0xC), k.bits);
    }
    // The byte starts at 1 and is cleared by back alone, and by back only when the lock is 0: the
    // locked row has bit 0x20 set in 0x3F and must still leave it at 1.
    EXPECT_EQ(s.u8_at(kMenuState + 0x11), k.lock == 0 && (k.bits & 0x20) ? 0u : 1u);
    if (k.step_after == 1) {
      EXPECT_EQ(s.u8_at(kData + 2), 0u) << "the window opens on no";
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEFu) << "the new proc takes the run phase";
    }
    // Selects the rows that moved the cursor. The size test comes first because the locked row has
    // an empty list, where calls[1] would be out of range.
    if (k.calls.size() > 4 && k.calls[1] == "sound(2)") {
      // The record must now hold the new text, since the next move frees whatever is stored there.
      EXPECT_EQ(s.u32_at(kData + 0x0C), kText);
      EXPECT_EQ(s.f32_at(kText + 0x24), 0.0521f);
      EXPECT_EQ(s.f32_at(kText + 0x28), 0.0521f);
    }
  }
}

// A zero description handle means there is no text to drop, so the free is skipped while the new
// text is still made. Down from option 1 reaches option 2, hence message 8122.
TEST(DataDelListInput, NoOldDescriptionIsNotFreed) {
  Screen s;
  s.add({fn::panel, "panel", 4, 0});
  s.r3[fn::menu_input] = [](rt::Cpu&) { return 0x02u; };
  s.set_record(1, 0, 0);
  s.f.set_u32(kData + 0x0C, 0);
  s.run(fn::list_input, {kInputGObj});
  EXPECT_TRUE(s.only("text_free").empty());
  EXPECT_EQ(s.only("text_set"), std::vector<std::string>{"text_set(80950000, 8122)"});
}

// Option k's erase calls after its deleted look, in order.
std::vector<std::string> erase_calls(u32 option) {
  // Options 1 and 5 have no entry of their own: option 1 is erased through a function that is
  // stubbed here, and option 5 asks the second question first. The default therefore serves option
  // 4. In the lists the data is cleared before recheck and save, except that option 0 clears the
  // names after the save.
  switch (option) {
    case 0: return {"clear_characters()", "clear_characters_block()", "recheck()", "save()", "clear_names()"};
    case 2: return {"clear_fighter_records()", "recheck()", "save()"};
    case 3: return {"clear_fighter_counts()", "clear_name_records()", "recheck()", "save()"};
    default: return {"clear_trophies()", "clear_trophy_block()", "clear_bits()", "recheck()", "save()"};
  }
}

TEST(DataDelFirstQuestion, AnswersAndErases) {
  struct Case {
    const char* what;
    u32 bits;
    u8 option;
    u8 choice;
    std::vector<std::string> calls;
    u8 step_after, choice_after;
    u16 lock_after;
    u32 deleted_after;  // from 0b100000 (option 5 deleted before)
  };
  // Closing swaps the question's proc for the list input's, 8024f840, so control goes back to the
  // option list.
  const std::vector<std::string> close = {"remove_proc(80940000)", "setup_proc(80920000, 8024f840, 0)"};
  // The slot tells apart the separate copies of the deleted look: 0x68, 0x60, 0x58 and 0x50 for
  // options 0, 2, 3 and 4. The 7.25 is the frame the stub below returns, which the look has to
  // pass on.
  const auto erase = [&close](u32 option, u32 slot) {
    return cat({{"menu_input(4)"}, deleted_look(option, slot, "1", "7.25"), erase_calls(option),
                {"effect(be, 7f, 40)"}, close});
  };
  // Confirm is tested before back, and back before the switch bits: 0x30 acts as confirm and 0x28
  // closes without touching the answer. On yes, the option's bit joins the mask, so option 2 turns
  // 0b100000 into 0b100100. Option 1 leaves the mask alone here because its function is a stub.
  // For option 5, no removes the proc before the sound, while the other options play the sound
  // first.
  const Case cases[] = {
      {"left switches to yes", 0x04, 3, 0, {"menu_input(4)", "sound(2)"}, 1, 1, 7, 0b100000},
      {"both switch bits toggle once", 0x0C, 3, 1, {"menu_input(4)", "sound(2)"}, 1, 0, 7, 0b100000},
      {"back keeps the answer", 0x28, 3, 1, cat({{"menu_input(4)", "sound(0)"}, close}), 0, 1, 5, 0b100000},
      {"confirm wins over back; no erases nothing", 0x30, 3, 0, cat({{"menu_input(4)", "sound(0)"}, close}), 0, 0, 5,
       0b100000},
      {"yes on option 0", 0x10, 0, 1, erase(0, 0x68), 0, 1, 5, 0b100001},
      {"yes on option 2", 0x10, 2, 1, erase(2, 0x60), 0, 1, 5, 0b100100},
      {"yes on option 3", 0x10, 3, 1, erase(3, 0x58), 0, 1, 5, 0b101000},
      {"yes on option 4", 0x10, 4, 1, erase(4, 0x50), 0, 1, 5, 0b110000},
      {"yes on option 1 through its function", 0x10, 1, 1,
       cat({{"menu_input(4)", "erase_stages()", "effect(be, 7f, 40)"}, close}), 0, 1, 5, 0b100000},
      {"no on option 5", 0x10, 5, 0,
       {"menu_input(4)", "remove_proc(80940000)", "sound(0)", "setup_proc(80920000, 8024f840, 0)"}, 0, 0, 5, 0b100000},
      {"yes on option 5 asks again", 0x10, 5, 1,
       {"menu_input(4)", "remove_proc(80940000)", "setup_proc(80920000, 8024f1d4, 0)", "text_free(80970000)",
        "text_new(0, 1; 1.5, -2.25, 3.125, 250, 5)", "text_set(80950000, 13f)", "effect(bd, 7f, 40)"},
       2, 0, 10, 0b100000},
      {"nothing pressed", 0, 2, 1, {"menu_input(4)"}, 1, 1, 7, 0b100000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.add({fn::erase_stages, "erase_stages", 0, 0});
    s.r3[fn::menu_input] = [&k](rt::Cpu&) { return k.bits; };
    s.f1[fn::frame] = [](rt::Cpu&) { return 7.25; };
    s.set_record(k.option, 1, k.choice, 0b100000);
    // A starting value of 7 separates the outcomes: it stays 7 while the question is open, becomes
    // 5 on closing and 10 when the second question is asked.
    s.f.set_u16(kLock, 7);
    s.f.set_u32(kQuestion, 0x80970000);
    // Three values that a single holds exactly, so they reach the text_new line of the log
    // unrounded and in a recognisable order.
    s.f.set_f32(0x803EF8D4, 1.5f);
    s.f.set_f32(0x803EF8D8, -2.25f);
    s.f.set_f32(0x803EF8DC, 3.125f);
    s.run(fn::first_question, {kInputGObj});
    EXPECT_EQ(s.log, k.calls);
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    EXPECT_EQ(s.u8_at(kData + 2), k.choice_after);
    EXPECT_EQ(s.u16_at(kLock), k.lock_after);
    EXPECT_EQ(s.deleted_mask(), k.deleted_after);
    // The store order is part of the check: here the zero high word goes first and the bits
    // second, the reverse of the second question's order.
    EXPECT_EQ(s.stores_in(kMenuState + 8, kMenuState + 16),
              (std::vector<std::string>{"804A04F8: 00000000", fmt::format("804A04FC: {:08X}", k.bits)}));
    // Step 2 means the second question took over: its text replaces the freed one in the question
    // word, and the new proc gets its run phase.
    if (k.step_after == 2) {
      EXPECT_EQ(s.u32_at(kQuestion), kText);
      EXPECT_EQ(s.f32_at(kText + 0x24), 0.05f);
      EXPECT_EQ(s.f32_at(kText + 0x28), 0.05f);
      EXPECT_EQ(s.u8_at(kText + 0x4A), 1u);
      EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xEFu);
    }
  }
}

// With no question text stored, yes on option 5 skips the free but still makes and keeps the new
// text.
TEST(DataDelFirstQuestion, SecondQuestionWithoutAnOldText) {
  Screen s;
  s.r3[fn::menu_input] = [](rt::Cpu&) { return 0x10u; };
  s.set_record(5, 1, 1);
  s.f.set_u32(kQuestion, 0);
  s.run(fn::first_question, {kInputGObj});
  EXPECT_TRUE(s.only("text_free").empty());
  EXPECT_EQ(s.u32_at(kQuestion), kText);
}

TEST(DataDelSecondQuestion, WholeFunctionAnswers) {
  struct Case {
    const char* what;
    u32 bits;
    u8 choice;
    std::vector<std::string> calls;
    u8 step_after, choice_after;
    u16 lock_after;
  };
  const std::vector<std::string> close = {"remove_proc(80940000)", "setup_proc(80920000, 8024f840, 0)"};
  // Confirm wins over back here too, so 0x30 with the answer on yes erases everything. Back closes
  // with the answer still at 1, and the lock goes from 9 to 5 on closing but keeps 9 while the
  // question stays open.
  const Case cases[] = {
      {"yes erases everything", 0x30, 1, cat({{"menu_input(4)", "erase_all()"}, close}), 0, 1, 5},
      {"no", 0x10, 0, cat({{"menu_input(4)", "sound(0)"}, close}), 0, 0, 5},
      {"back", 0x28, 1, cat({{"menu_input(4)", "sound(0)"}, close}), 0, 1, 5},
      {"right", 0x08, 0, {"menu_input(4)", "sound(2)"}, 2, 1, 9},
      {"left", 0x04, 1, {"menu_input(4)", "sound(2)"}, 2, 0, 9},
      {"up and down do nothing", 0x03, 1, {"menu_input(4)"}, 2, 1, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.add({fn::erase_all, "erase_all", 0, 0});
    // Taken inside the menu_input call, because r29 and r30 hold the input object and the record
    // only while the function runs; after the return they are the caller's again.
    u32 r29 = 0, r30 = 0;
    s.r3[fn::menu_input] = [&](rt::Cpu& c) {
      r29 = c.regs.gpr[29];
      r30 = c.regs.gpr[30];
      return k.bits;
    };
    s.set_record(5, 2, k.choice);
    s.f.set_u16(kLock, 9);
    auto& regs = s.f.cpu().regs;
    // Marks the caller's r29 to r31, which the function must save on entry and restore on exit on
    // all its paths.
    regs.gpr[29] = 0x29292929;
    regs.gpr[30] = 0x30303030;
    regs.gpr[31] = 0x31313131;
    s.run(fn::second_question, {kInputGObj});
    EXPECT_EQ(s.log, k.calls);
    EXPECT_EQ(s.u8_at(kData + 1), k.step_after);
    EXPECT_EQ(s.u8_at(kData + 2), k.choice_after);
    EXPECT_EQ(s.u16_at(kLock), k.lock_after);
    EXPECT_EQ(r29, kInputGObj);
    EXPECT_EQ(r30, kData);
    EXPECT_EQ(regs.gpr[29], 0x29292929u);
    EXPECT_EQ(regs.gpr[30], 0x30303030u);
    EXPECT_EQ(regs.gpr[31], 0x31313131u);
    EXPECT_EQ(regs.gpr[1], testing::kStackTop);
    // The prologue: LR into the caller's frame, the saved words at sp+36..
    const u32 sp = testing::kStackTop - 48;
    // By the PowerPC calling convention the return address goes into the word at +4 of the
    // caller's frame, and the first word of the new 48-byte frame points back to that frame.
    EXPECT_EQ(s.u32_at(testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(s.u32_at(sp), testing::kStackTop);
    EXPECT_EQ(s.u32_at(sp + 36), 0x29292929u);
    EXPECT_EQ(s.u32_at(sp + 40), 0x30303030u);
    EXPECT_EQ(s.u32_at(sp + 44), 0x31313131u);
    // The input's low word first, then the zero high word.
    EXPECT_EQ(s.stores_in(kMenuState + 8, kMenuState + 16),
              (std::vector<std::string>{fmt::format("804A04FC: {:08X}", k.bits), "804A04F8: 00000000"}));
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_input
