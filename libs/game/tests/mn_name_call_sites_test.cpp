// Which call site of a callee each path of the name menu's functions uses,
// numbered in the order of their steps: the sounds and look-ups of the grid
// input and the dialog input, the record reads of a deletion, the panel
// process's animation steps, the dialog process's look-ups and frame
// requests, and the clears of the panel's creation and of the return from
// the keyboard. A swapped pair of sites returns into the wrong place of the
// guest code.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "mn_name_fixture.h"

namespace korv::game::mn_name_call_sites {
namespace {

using namespace mn_name_fixture;

// Checks which of several calls to the same callee a path went through. The arguments are often
// equal, so the return address is what tells the paths apart.
struct NameCallSites : ::testing::Test, NameMenu {
  u32 column_count = 0;  // what a stand-in column count answers

  // The sites of `target` in `caller`, from the return addresses of the
  // calls made from it: the fixture plants the callees' bl in the order of
  // unit_call_sites().
  std::vector<u32> sites(u32 caller, u32 target) {
    // base counts the sites planted before the target's and total counts all sites of the caller.
    // The bl with index i returns to caller + 4 * i + 4, so with base 3 a return to caller + 20
    // gives 20 / 4 - 1 - 3 = 1, the target's second site.
    u32 base = 0, total = 0;
    for (const auto& [function, callees] : unit_call_sites()) {
      if (function != caller) continue;
      bool before = true;
      for (const auto& [callee, n] : callees) {
        if (callee == target) before = false;
        if (before) base += n;
        total += n;
      }
    }
    std::vector<u32> out;
    // The target may also be called from other functions during the run. Their return addresses
    // fall outside the caller's planted block and are left out.
    for (const auto& c : f.calls_to(target))
      if (c.lr > caller && c.lr <= caller + 4 * total) out.push_back((c.lr - caller) / 4 - 1 - base);
    return out;
  }
  void stand_in_column_count() {
    f.stub(fn::ColumnCount, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = column_count; });
  }
};

TEST_F(NameCallSites, GridInputSoundsInTheOrderOfItsCases) {
  // The table reaches sites 0 to 10, and each press must make exactly one sound. With five names,
  // cells 0 to 4 are filled: cursor 4 confirms a name and cursor 5 an empty cell. Buttons 25 and
  // 26 are refused with no names, button 24 with all 120 slots in use.
  const struct {
    const char* what;
    u32 names, buttons;
    u16 cursor;
    u32 site;
  } cases[] = {
      {"back", 5, 0x20, 3, 0},
      {"back on a button", 5, 0x20, 25, 0},
      {"confirm 26", 5, 0x10, 26, 1},
      {"confirm 26 refused", 0, 0x10, 26, 2},
      {"confirm 25", 5, 0x10, 25, 3},
      {"confirm 25 refused", 0, 0x10, 25, 4},
      {"confirm 24 refused", 120, 0x10, 24, 5},
      {"confirm 24", 5, 0x10, 24, 6},
      {"confirm an empty cell", 5, 0x10, 5, 7},
      {"confirm a name", 5, 0x10, 4, 8},
      {"column change", 25, 0x80, 3, 9},
      {"cursor move", 5, 0x02, 3, 10},
  };
  for (const auto& c : cases) {
    set_names(c.names);
    f.set_u16(kCursor, c.cursor);
    // A confirm or a column change in one case may alter the name state or the scroll column, so
    // both are put back before the next.
    f.set_u8(kNameState, 0);
    f.set_u8(kMenuData + kScrollColumn, 0);
    buttons = c.buttons;
    f.clear_calls();
    f.call(fn::GridInput);
    EXPECT_EQ(sites(fn::GridInput, fn::Sound), std::vector<u32>{c.site}) << c.what;
  }
}

TEST_F(NameCallSites, GridInputColumnLookUpsAndRecordReads) {
  stand_in_column_count();
  // Site 1 is the gate of a column change: with four columns it is the only look-up. Going back
  // from column 0 needs the count again from site 2, while going back from column 2 does not. The
  // next column uses site 3. Confirming a cell uses site 0 and makes one record read.
  const struct {
    const char* what;
    u32 buttons, columns;
    u8 scroll;
    u16 cursor;
    std::vector<u32> column_sites, record_sites;
  } cases[] = {
      {"a confirmed cell", 0x10, 2, 0, 4, {0}, {1}},
      {"previous column from 0", 0x40, 6, 0, 3, {1, 2}, {}},
      {"previous column from 2", 0x40, 6, 2, 3, {1}, {}},
      {"next column", 0x80, 6, 2, 3, {1, 3}, {}},
      {"no column change below five", 0x80, 4, 0, 3, {1}, {}},
  };
  for (const auto& c : cases) {
    set_names(10);
    column_count = c.columns;
    f.set_u16(kCursor, c.cursor);
    f.set_u8(kMenuData + kScrollColumn, c.scroll);
    buttons = c.buttons;
    f.clear_calls();
    f.call(fn::GridInput);
    EXPECT_EQ(sites(fn::GridInput, fn::ColumnCount), c.column_sites) << c.what;
    EXPECT_EQ(sites(fn::GridInput, fn::NameRecord), c.record_sites) << c.what;
  }
  // The new-name count reads every record from the first site.
  set_names(10);
  // On button 24 all 120 slots are read, although only ten hold names.
  f.set_u16(kCursor, 24);
  buttons = 0x10;
  f.clear_calls();
  f.call(fn::GridInput);
  EXPECT_EQ(sites(fn::GridInput, fn::NameRecord), std::vector<u32>(120, 0));
}

TEST_F(NameCallSites, DialogInputSoundsAndColumnLookUps) {
  stand_in_column_count();
  // Only a yes looks up the column count, three times from three sites. No, back and toggle each
  // have a sound site of their own and leave the count alone.
  const struct {
    const char* what;
    u32 buttons;
    u8 choice;
    u32 sound;
    std::vector<u32> column_sites;
  } cases[] = {
      {"yes", 0x10, 1, 0, {0, 1, 2}},
      {"no", 0x10, 0, 1, {}},
      {"back", 0x20, 1, 2, {}},
      {"toggle", 0x04, 1, 3, {}},
  };
  for (const auto& c : cases) {
    set_names(10);
    column_count = 2;
    f.set_u16(kCursor, 1);
    f.set_u8(kNameState, 2);
    f.set_u8(kConfirmChoice, c.choice);
    buttons = c.buttons;
    f.clear_calls();
    f.call(fn::DialogInput);
    EXPECT_EQ(sites(fn::DialogInput, fn::Sound), std::vector<u32>{c.sound}) << c.what;
    EXPECT_EQ(sites(fn::DialogInput, fn::ColumnCount), c.column_sites) << c.what;
  }
  // The slot emptied through its two record reads in order.
  set_names(10);
  // The choice is set again because the toggle case before it may have changed it.
  f.set_u8(kConfirmChoice, 1);
  buttons = 0x10;
  f.clear_calls();
  f.call(fn::DialogInput);
  EXPECT_EQ(sites(fn::DialogInput, fn::NameRecord), (std::vector<u32>{0, 1}));
}

TEST_F(NameCallSites, DeletionReadsRecordsForTheTablesThenForTheSwap) {
  set_names(2);
  // Slot 0 is emptied by writing the end mark as its first byte. Slot 1 is then the only name
  // left, so the table step reads one record and the swap reads four.
  f.set_u8(text_of(0), kEnd);
  call_r3(fn::DeleteName, {0});
  EXPECT_EQ(sites(fn::DeleteName, fn::NameRecord), (std::vector<u32>{0, 1, 2, 3, 4}));
  const auto reads = f.calls_to(fn::NameRecord);
  // These are all record reads, including those made inside other functions; the range test in the
  // loop keeps the ones returning to offsets 8 to 32 of DeleteName.
  std::vector<u32> swap;
  for (const auto& c : reads)
    if (c.lr > fn::DeleteName + 4 && c.lr <= fn::DeleteName + 4 * 8) swap.push_back(c.arg(3));
  EXPECT_EQ(swap, (std::vector<u32>{1, 0, 1, 0, 1}));  // j, then c, i, c, i
  // The slot tests: every j of the tables, then c before every i, and i only
  // while c is empty.
  f.stub(fn::IsNameValid, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = rt::read8(cpu, text_of(cpu.regs.gpr[3] & 0xFF)) != kEnd ? 1 : 0;
  });
  set_names(2);
  f.set_u8(text_of(0), kEnd);
  f.clear_calls();
  call_r3(fn::DeleteName, {0});
  // Slot 0 is tested before each i from 1 to 119, slot 1 from 2 on, and so on: 119 + 118 + ... + 1
  // = 7140 at site 1. At site 2, i = 1 is valid and fills slot 0, so i is tested once there. Slots
  // 1 to 118 stay empty and test every later i, which adds 118 + ... + 1 = 7021, giving 7022.
  std::vector<u32> count(3, 0);
  for (const u32 site : sites(fn::DeleteName, fn::IsNameValid)) ++count.at(site);
  EXPECT_EQ(count, (std::vector<u32>{120, 120 * 119 / 2, 1 + 118 * 119 / 2}));
  const auto tests = sites(fn::DeleteName, fn::IsNameValid);
  ASSERT_GE(tests.size(), 122u);
  // After the 120 table tests come c, then i = 1 because c is empty, then c alone before i = 2,
  // since the swap has filled it.
  EXPECT_EQ(std::vector<u32>(tests.begin() + 120, tests.begin() + 123), (std::vector<u32>{1, 2, 1}));
  EXPECT_EQ(name(0), "N1");
}

TEST_F(NameCallSites, PanelProcessAnimationSteps) {
  // Three ranges of 12 bytes, each with its end frame at +4, so the ends lie at +4, +16 and +28.
  f.set_f32(0x803ED538 + 4, 20.0f);
  f.set_f32(0x803ED538 + 16, 30.0f);
  f.set_f32(0x803ED538 + 28, 40.0f);
  // The six button ranges are reached through a table of pointers. An end of 1000 keeps the frames
  // used here inside a range, so no look-up fails and no button animation ends.
  for (u32 k = 0; k < 6; ++k) {
    f.set_u32(0x803B8510 + 4 * k, 0x803ED568 + 12 * k);
    f.set_f32(0x803ED568 + 12 * k + 4, 1000.0f);
  }
  // Site 3 is the common step of a running animation. A restart of the entry uses site 0 and then
  // that step in the same call, and the entry's end at frame 20 uses site 1 alone. State 0 does
  // not animate.
  const struct {
    const char* what;
    u8 state;
    bool menu_changed;
    f64 frame;
    std::vector<u32> anim_sites;
  } cases[] = {
      {"entry restarted", 3, true, 5.0, {0, 3}},
      {"entry ended", 1, false, 20.0, {1}},
      {"entry running", 1, false, 5.0, {3}},
      {"exit running", 2, false, 5.0, {3}},
      {"idle", 0, false, 5.0, {}},
  };
  for (const auto& c : cases) {
    f.set_u8(kCurMenu, c.menu_changed ? 19 : 18);
    f.set_u8(kMenuData + kMenuIdSeen, 18);
    f.set_u8(kMenuData + kAnimState, c.state);
    // Cursor and last seen cursor are equal, so the process sees no move to handle.
    f.set_u8(kMenuData + kCursorSeen, 25);
    f.set_u16(kCursor, 25);
    frame = c.frame;
    f.clear_calls();
    call_r3(fn::PanelProc, {kPanelGObj});
    EXPECT_EQ(sites(fn::PanelProc, fn::Anim), c.anim_sites) << c.what;
  }  // A state with no range of its own measures against the range the caller
  // left in r29: at its end the other states' step, below it the common one.
  constexpr u32 range = 0x80579000;
  f.set_f32(range, 0.0f);
  f.set_f32(range + 4, 8.0f);
  // The range ends at 8: frame 10 has passed it and uses site 2, frame 5 is still inside and uses
  // site 3. Neither may request an animation, free the panel or change the state.
  for (const auto& [x, site] : {std::pair{10.0, 2u}, std::pair{5.0, 3u}}) {
    f.set_u8(kCurMenu, 19);  // no exit check in this state
    f.set_u8(kMenuData + kAnimState, 5);
    frame = x;
    f.clear_calls();
    // r29 has to hold the range when the function is entered, so both registers are set here
    // directly and the function is then called without the r3 helper.
    f.cpu().regs.gpr[29] = range;
    f.cpu().regs.gpr[3] = kPanelGObj;
    f.call(fn::PanelProc);
    EXPECT_EQ(sites(fn::PanelProc, fn::Anim), std::vector<u32>{site}) << x;
    EXPECT_TRUE(f.calls_to(fn::ReqAnim).empty()) << x;
    EXPECT_TRUE(f.calls_to(fn::GObjFree).empty()) << x;
    EXPECT_EQ(u8_at(kMenuData + kAnimState), 5u) << x;
  }
}

TEST_F(NameCallSites, ButtonStepLookUpsAndTheirAssert) {
  for (u32 k = 0; k < 6; ++k) {
    f.set_u32(0x803B8510 + 4 * k, 0x803ED568 + 12 * k);
    f.set_f32(0x803ED568 + 12 * k + 4, 1000.0f);
  }
  // Frame 3 lies in a range for every look-up, so each of the four steps reads the frame and steps
  // its tree once, from its own site.
  frame = 3.0;
  call_r3(fn::StepButtons, {kPanelGObj, 0});
  EXPECT_EQ(sites(fn::StepButtons, fn::CurrentFrame), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(sites(fn::StepButtons, fn::StepTree), (std::vector<u32>{0, 1, 2, 3}));
  // A frame no range holds, seen by the third button's look-up: its own
  // report and assert (the stand-in returns, the look-up gives 0).
  f.clear_calls();
  // Counts the frame reads, so that only the third one, index 2, gets a frame below every range.
  u32 reads = 0;
  f.stub(fn::CurrentFrame, [&reads](rt::Cpu& cpu) {
    const f64 x = reads++ == 2 ? -5.0 : 3.0;
    cpu.regs.fpr[1] = {x, x};
  });
  f.stub(fn::StepTree, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {3.0, 3.0}; });
  call_r3(fn::StepButtons, {kPanelGObj, 0});
  EXPECT_EQ(sites(fn::StepButtons, fn::OSReport), std::vector<u32>{2});
  EXPECT_EQ(sites(fn::StepButtons, fn::Assert), std::vector<u32>{2});
  // The failed look-up hands a null range to the third step.
  EXPECT_EQ(f.calls_to(fn::StepTree).at(2).arg(4), 0u);
}

TEST_F(NameCallSites, DialogProcessLookUpsFreesAndFrames) {
  constexpr u32 gobj = 0x80578000;
  f.set_u32(gobj + 0x28, 0x80578100);
  // The dialog's opening range runs from 0 to 10.
  f.set_f32(0x803ED600, 0.0f);
  f.set_f32(0x803ED604, 10.0f);
  // The step always answers 10, the range's end, so a single call completes the opening.
  f.stub(fn::StepJoint, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {10.0, 10.0}; });
  f.set_u32(kDialogText, 0x805C7000);
  // Closing.
  f.set_u8(kNameState, 0);
  call_r3(fn::DialogProc, {gobj});
  EXPECT_EQ(sites(fn::DialogProc, fn::FreeText), std::vector<u32>{0});
  EXPECT_EQ(sites(fn::DialogProc, fn::FindJoint), std::vector<u32>{0});
  // The opening's last frame replaces the message.
  f.set_u8(kNameState, 2);
  // The text handle is set again after the closing freed it, so that the opening has a message to
  // replace.
  f.set_u32(kDialogText, 0x805C7000);
  // The frame read before the step, 5, is still inside the opening; the step then reports 10. That
  // combination is what takes the path replacing the message.
  frame = 5.0;
  f.clear_calls();
  call_r3(fn::DialogProc, {gobj});
  EXPECT_EQ(sites(fn::DialogProc, fn::FreeText), std::vector<u32>{1});
  EXPECT_EQ(sites(fn::DialogProc, fn::FindJoint), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites(fn::DialogProc, fn::StepJoint), (std::vector<u32>{0, 1}));
  // The answers by the choice.
  for (const u8 choice : {u8(1), u8(0)}) {
    // Frame 12 is beyond the opening, so the process goes on to the two answers. Yes and no
    // request their frames from separate pairs of sites but share the two AnimAll sites after
    // them.
    f.set_u8(kConfirmChoice, choice);
    frame = 12.0;
    f.clear_calls();
    call_r3(fn::DialogProc, {gobj});
    EXPECT_EQ(sites(fn::DialogProc, fn::FindJoint), (std::vector<u32>{0, 2, 3})) << u32(choice);
    EXPECT_EQ(sites(fn::DialogProc, fn::ReqAnimAll), (choice ? std::vector<u32>{0, 1} : std::vector<u32>{2, 3}))
        << u32(choice);
    EXPECT_EQ(sites(fn::DialogProc, fn::AnimAll), (std::vector<u32>{0, 1})) << u32(choice);
  }
}

TEST_F(NameCallSites, DialogCreationLookUpsAndFrames) {
  // The two settings are independent. With language_us set there are two more joint look-ups and
  // two MarkDirty calls; the choice only moves the second and third frame requests from sites 1
  // and 2 to sites 3 and 4.
  for (const u32 us : {0u, 1u}) {
    for (const u8 choice : {u8(1), u8(0)}) {
      language_us = us;
      f.set_u8(kConfirmChoice, choice);
      f.clear_calls();
      call_r3(fn::OpenDialog);
      const std::string where = std::to_string(us) + "/" + std::to_string(choice);
      EXPECT_EQ(sites(fn::OpenDialog, fn::FindJoint),
                (us ? std::vector<u32>{0, 1, 2, 3, 4, 5} : std::vector<u32>{0, 1, 2, 3}))
          << where;
      EXPECT_EQ(sites(fn::OpenDialog, fn::ReqAnimAll), (choice ? std::vector<u32>{0, 1, 2} : std::vector<u32>{0, 3, 4}))
          << where;
      EXPECT_EQ(sites(fn::OpenDialog, fn::AnimAll), (std::vector<u32>{0, 1, 2})) << where;
      EXPECT_EQ(sites(fn::OpenDialog, fn::SetFlagsAll), (std::vector<u32>{0, 1})) << where;
      EXPECT_EQ(sites(fn::OpenDialog, fn::MarkDirty), (us ? std::vector<u32>{0, 1} : std::vector<u32>{})) << where;
    }
  }
}

TEST_F(NameCallSites, PanelClearsByTheNameState) {
  // Creation while the keyboard is open: the first removal and hide.
  set_names(3);
  // Name state 1 stands for the open keyboard. It leads to the first removal and to both hides,
  // whereas state 0 leads to the second removal and only the second hide.
  f.set_u8(kNameState, 1);
  f.set_u32(fixture_joint(10) + 0x10, 0x80577000);
  call_r3(fn::CreatePanel, {3});
  EXPECT_EQ(sites(fn::CreatePanel, fn::RemoveAll), std::vector<u32>{0});
  EXPECT_EQ(sites(fn::CreatePanel, fn::SetFlagsAll), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites(fn::CreatePanel, fn::ReqAnimAll), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(sites(fn::CreatePanel, fn::AnimAll), (std::vector<u32>{0, 1, 2, 3}));
  // Otherwise the second removal; the bar hidden by the inline step only.
  f.set_u8(kNameState, 0);
  f.clear_calls();
  call_r3(fn::CreatePanel, {3});
  EXPECT_EQ(sites(fn::CreatePanel, fn::RemoveAll), std::vector<u32>{1});
  EXPECT_EQ(sites(fn::CreatePanel, fn::SetFlagsAll), std::vector<u32>{1});
  // The return from the keyboard: the grid clears of its two later steps.
  f.clear_calls();
  // Site 0 is missing here because the first clear runs only when the panel's creation leaves name
  // state 1; the keyboard return test below covers that case.
  call_r3(fn::BackFromKeyboard, {0});
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::RemoveAll), (std::vector<u32>{1, 2}));
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::FreeText), (std::vector<u32>{1, 2}));
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::FirstChild), (std::vector<u32>{0, 1}));
}

TEST_F(NameCallSites, GridInputButtonStartsPageCountsAndRefreshes) {
  stand_in_column_count();
  u32 pages = 0;
  // Answers with the current value of pages, which each case sets before the call.
  f.stub(fn::PageCount, [&pages](rt::Cpu& cpu) { cpu.regs.gpr[3] = pages; });
  // With these replaced, the calls recorded are the grid input's own and no rebuild or sort adds
  // to them.
  for (const u32 port : {fn::StartButtons, fn::RefreshColumns, fn::ShowGrid, fn::SortNames}) f.stub(port);
  // The page count is only asked to be non-zero: 0x80000000 lets button 25 refresh, which a signed
  // test for more than zero would refuse. Back on a cell starts the buttons for item 26 with flag
  // 0, while confirming 26 or 24 passes that button with flag 1.
  const struct {
    const char* what;
    u32 buttons, pages;
    u16 cursor;
    std::vector<u32> start_sites, start_items, start_flags, page_sites, refresh_sites;
  } cases[] = {
      {"back on a cell", 0x20, 3, 4, {0}, {26}, {0}, {}, {}},
      {"confirm 26", 0x10, 3, 26, {1}, {26}, {1}, {0}, {}},
      {"confirm 26 without names", 0x10, 0, 26, {}, {}, {}, {0}, {}},
      {"confirm 25", 0x10, 0x80000000, 25, {}, {}, {}, {1}, {0}},
      {"confirm 25 without names", 0x10, 0, 25, {}, {}, {}, {1}, {}},
      {"confirm 24", 0x10, 3, 24, {2}, {24}, {1}, {}, {}},
      {"column change", 0x80, 3, 4, {}, {}, {}, {}, {1}},
  };
  for (const auto& c : cases) {
    set_names(10);
    column_count = 6;
    pages = c.pages;
    f.set_u16(kCursor, c.cursor);
    f.set_u8(kNameState, 0);
    f.set_u8(kMenuData + kScrollColumn, 0);
    buttons = c.buttons;
    f.clear_calls();
    f.call(fn::GridInput);
    EXPECT_EQ(sites(fn::GridInput, fn::StartButtons), c.start_sites) << c.what;
    std::vector<u32> items, flags;
    for (const auto& call : f.calls_to(fn::StartButtons)) {
      EXPECT_EQ(call.arg(3), kMenuData) << c.what;
      items.push_back(call.arg(4));
      flags.push_back(call.arg(5));
    }
    EXPECT_EQ(items, c.start_items) << c.what;
    EXPECT_EQ(flags, c.start_flags) << c.what;
    EXPECT_EQ(sites(fn::GridInput, fn::PageCount), c.page_sites) << c.what;
    EXPECT_EQ(sites(fn::GridInput, fn::RefreshColumns), c.refresh_sites) << c.what;
  }
}

TEST_F(NameCallSites, ButtonStepLooksOldThenNewAndFetchesTheButtonsInOrder) {
  for (u32 k = 0; k < 6; ++k) {
    f.set_u32(0x803B8510 + 4 * k, 0x803ED568 + 12 * k);
    f.set_f32(0x803ED568 + 12 * k + 4, 1000.0f);
  }
  frame = 3.0;
  f.stub(fn::ItemLook);
  // Gives each item a joint of its own, from 0x20 up.
  f.stub(fn::ItemJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = fixture_joint(0x20 + (cpu.regs.gpr[4] & 0xFF)); });
  // Only the low byte of moved counts: 0x101 is a move, 0x100 is not. The old item is handled from
  // site 0 and the new one from site 1, except that going from 26 into the grid leaves the old
  // item out; going from 26 to button 24 does not.
  const struct {
    const char* what;
    u32 moved;
    u8 seen;
    u16 cursor;
    std::vector<u32> look_sites, look_items;
  } cases[] = {
      {"cell to button", 1, 5, 24, {0, 1}, {5, 24}},
      {"button to button", 0x101, 25, 26, {0, 1}, {25, 26}},
      {"26 into the grid", 1, 26, 3, {1}, {3}},
      {"26 to button 24", 1, 26, 24, {0, 1}, {26, 24}},
      {"not moved", 0x100, 5, 24, {}, {}},
  };
  for (const auto& c : cases) {
    f.set_u8(kMenuData + kCursorSeen, c.seen);
    f.set_u16(kCursor, c.cursor);
    f.clear_calls();
    call_r3(fn::StepButtons, {kPanelGObj, c.moved});
    EXPECT_EQ(sites(fn::StepButtons, fn::ItemLook), c.look_sites) << c.what;
    std::vector<u32> items;
    for (const auto& call : f.calls_to(fn::ItemLook)) items.push_back(call.arg(4) & 0xFF);
    EXPECT_EQ(items, c.look_items) << c.what;
    // The three buttons are fetched in every case, moved or not, since they are stepped each time.
    EXPECT_EQ(sites(fn::StepButtons, fn::ItemJoint), (std::vector<u32>{0, 1, 2})) << c.what;
    std::vector<u32> fetched;
    for (const auto& call : f.calls_to(fn::ItemJoint)) fetched.push_back(call.arg(4) & 0xFF);
    EXPECT_EQ(fetched, (std::vector<u32>{24, 25, 26})) << c.what;
  }
}

TEST_F(NameCallSites, ButtonStartsAndItemLooksAnimateFromTheirOwnSites) {
  // The three buttons share the loop's calls; joint 3 has its own.
  call_r3(fn::StartButtons, {kMenuData, 25, 1});
  EXPECT_EQ(sites(fn::StartButtons, fn::ReqAnimAll), (std::vector<u32>{0, 0, 0, 1}));
  EXPECT_EQ(sites(fn::StartButtons, fn::AnimAll), (std::vector<u32>{0, 0, 0, 1}));
  f.set_u32(fixture_joint(10) + 0x10, 0x80577000);
  // Items 24 and 26 take the button path at site 0 and the grid cells 0 and 3 take site 1. Item
  // 27, past the last button, makes no request but still reaches the button path's AnimAll.
  const struct {
    u32 item;
    std::vector<u32> request_sites, anim_sites;
  } cases[] = {
      {24, {0}, {0}}, {26, {0}, {0}}, {27, {}, {0}}, {3, {1}, {1}}, {0, {1}, {1}},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    call_r3(fn::ItemLook, {kMenuData, c.item, 1});
    EXPECT_EQ(sites(fn::ItemLook, fn::ReqAnimAll), c.request_sites) << c.item;
    EXPECT_EQ(sites(fn::ItemLook, fn::AnimAll), c.anim_sites) << c.item;
  }
}

TEST_F(NameCallSites, GridShowHidesTheBarFromTheModesOwnSite) {
  // The mode is the low byte: 0x201 is mode 1 and hides the bar even with 30 names, while 0x100
  // counts as 0 and rebuilds. A column holds six names, so 24 names fill four columns and hide the
  // bar, and the 25th opens a fifth and keeps it.
  const struct {
    const char* what;
    u32 mode, names;
    std::vector<u32> hide_sites;
  } cases[] = {
      {"mode 1", 0x201, 30, {0}},
      {"rebuilt, four columns", 0, 24, {1}},
      {"rebuilt, five columns", 0x100, 25, {}},
  };
  for (const auto& c : cases) {
    set_names(c.names);
    f.set_u32(fixture_joint(10) + 0x10, 0);
    f.clear_calls();
    call_r3(fn::ShowGrid, {c.mode, kMenuData});
    EXPECT_EQ(sites(fn::ShowGrid, fn::SetFlagsAll), c.hide_sites) << c.what;
  }
}

TEST_F(NameCallSites, GridBuildFetchesSlotsZeroSixOneAndReadsEachNameFromItsSites) {
  f.stub(fn::ItemJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = fixture_joint(0x20 + (cpu.regs.gpr[4] & 0xFF)); });
  set_names(1);
  f.set_u16(kCursor, 24);
  f.set_u32(fixture_joint(10) + 0x10, 0);
  call_r3(fn::BuildGrid, {kMenuData});
  EXPECT_EQ(sites(fn::BuildGrid, fn::ItemJoint), (std::vector<u32>{0, 1, 2}));
  // Slot 6 is the first cell of the second column and slot 1 the second cell of the first.
  std::vector<u32> items;
  for (const auto& call : f.calls_to(fn::ItemJoint)) items.push_back(call.arg(4));
  EXPECT_EQ(items, (std::vector<u32>{0, 6, 1}));
  // Slot 0 holds a name: its test, then the two reads of its text; every
  // empty slot only its test.
  std::vector<u32> reads = {0, 1, 2};
  // The grid shows 24 cells, so 23 empty ones follow the single name.
  reads.insert(reads.end(), 23, 0);
  EXPECT_EQ(sites(fn::BuildGrid, fn::NameRecord), reads);
  std::vector<u32> texts = {1};
  texts.insert(texts.end(), 23, 0);
  EXPECT_EQ(sites(fn::BuildGrid, fn::AddSubText), texts);
}

TEST_F(NameCallSites, ReturnFromTheKeyboardBuildsAndPlacesTheBarFromItsSteps) {
  // With these three replaced, the test sees when the return from the keyboard builds, places and
  // starts, without the calls those steps would make themselves.
  f.stub(fn::BuildGrid);
  f.stub(fn::ScrollBar);
  f.stub(fn::StartButtons);
  // The panel made again, the grid rebuilt and placed, the buttons started,
  // the bar placed for the column, the grid built once more.
  set_names(3);
  f.set_u32(fixture_joint(10) + 0x10, 0x80577000);
  call_r3(fn::BackFromKeyboard, {2});
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::BuildGrid), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::ScrollBar), (std::vector<u32>{0, 1}));
  ASSERT_EQ(f.calls_to(fn::StartButtons).size(), 1u);
  const auto start = f.calls_to(fn::StartButtons)[0];
  EXPECT_EQ(start.arg(4), 24u);
  EXPECT_EQ(start.arg(5), 0u);
  // A name state of 1 left by the panel's creation: the grid emptied, no
  // first build nor placement.
  f.stub(fn::CreatePanel, [](rt::Cpu& cpu) {
    rt::write8(cpu, kNameState, 1);
    cpu.regs.gpr[3] = kPanelGObj;
  });
  f.clear_calls();
  call_r3(fn::BackFromKeyboard, {2});
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::BuildGrid), std::vector<u32>{1});
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::ScrollBar), std::vector<u32>{1});
  EXPECT_EQ(sites(fn::BackFromKeyboard, fn::RemoveAll), (std::vector<u32>{0, 2}));
}

TEST_F(NameCallSites, SortTestsEachPairFromTheSitesOfItsChain) {
  // The first pair is (order[0], order[1]) = (slot 10, slot 20): both read,
  // then a tested, b tested, a tested twice more or b and a once more.
  constexpr u32 gobj = 0x80574000, data = 0x80574100;
  // The sort reaches its data through the pointer at +0x2C of the GObj, and the flag there selects
  // sorting by name.
  f.set_u32(gobj + 0x2C, data);
  f.set_u8(data + kSortByName, 1);
  // Later tests depend on earlier ones. With a valid, b is tested at site 3 and a is read twice
  // more only if b is empty. With a empty, site 3 is skipped; b is tested at site 6, and a is read
  // once more at site 7 only if b is valid. Two empty slots stop after five reads.
  const struct {
    bool a_valid, b_valid;
    std::vector<u32> first_sites, first_slots;
  } cases[] = {
      {true, true, {0, 1, 2, 3}, {10, 20, 10, 20}},
      {true, false, {0, 1, 2, 3, 4, 5}, {10, 20, 10, 20, 10, 10}},
      {false, true, {0, 1, 2, 4, 6, 7}, {10, 20, 10, 10, 20, 10}},
      {false, false, {0, 1, 2, 4, 6}, {10, 20, 10, 10, 20}},
  };
  for (const auto& c : cases) {
    set_sort_pair(c.a_valid, c.b_valid);
    f.clear_calls();
    call_r3(fn::SortNames, {gobj});
    const std::vector<u32> all = sites(fn::SortNames, fn::NameRecord);
    const auto reads = f.calls_to(fn::NameRecord);
    const size_t n = c.first_sites.size();
    // Two reads beyond the chain are needed for the check that the next pair starts at sites 0 and
    // 1, which also proves that the first chain ended after n reads.
    ASSERT_GT(all.size(), n + 1) << c.a_valid << c.b_valid;
    EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + long(n)), c.first_sites) << c.a_valid << c.b_valid;
    EXPECT_EQ(std::vector<u32>(all.begin() + long(n), all.begin() + long(n) + 2), (std::vector<u32>{0, 1}))
        << c.a_valid << c.b_valid;  // the next pair starts over
    std::vector<u32> slots;
    for (size_t k = 0; k < n; ++k) slots.push_back(reads[k].arg(3));
    EXPECT_EQ(slots, c.first_slots) << c.a_valid << c.b_valid;
  }
}

TEST_F(NameCallSites, EntryLoadsTheModelsThenTheNameListsFromTwoSites) {
  // The panel's creation is replaced but still has to return a GObj, as the entry is run through
  // to its end.
  f.stub(fn::CreatePanel, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPanelGObj; });
  f.set_u32(0x804D6BB8, 0x80571000);
  call_r3(fn::Enter);
  EXPECT_EQ(sites(fn::Enter, fn::LoadSections), (std::vector<u32>{0, 1}));
  const auto loads = f.calls_to(fn::LoadSections);
  ASSERT_EQ(loads.size(), 2u);
  // The two loads differ in their first destination as well as in their site, so exchanging them
  // would fail on either check.
  EXPECT_EQ(loads[0].arg(4), 0x804A06E0u);
  EXPECT_EQ(loads[1].arg(4), 0x804D6C04u);
  EXPECT_EQ(loads[1].arg(6), 0x804D6C00u);
  EXPECT_EQ(loads[1].arg(8), 0u);
}

}  // namespace
}  // namespace korv::game::mn_name_call_sites
