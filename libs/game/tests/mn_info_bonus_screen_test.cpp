// The bonus information on the port fixture: the entry's record, GObjs,
// hidden arrows and information line, the list count and row fill over the
// display order (earned bonuses, the show-all flag, the scroll position),
// the rows' texts and their y, the input's three phases, scrolling, the
// show-all combination and back, and the model proc's arrows and frames.
#include <bit>
#include <set>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::info_bonus {
namespace {

// The entry installs the input and the model procs. The input builds the rows later, scrolls and
// leaves; the model proc drives the arrows. Both use the count to learn whether the list can move
// down.
constexpr u32 kCount = 0x802528F8, kFill = 0x802529B4, kCreateRows = 0x80252ADC, kInput = 0x80252C50;
constexpr u32 kModel = 0x80252E4C, kEntry = 0x80252F8C;
constexpr u32 kEarned = 0x8016F120, kMessageIndex = 0x8016F208, kMemzero = 0x8000C160;
constexpr u32 kOrder = 0x803EFCE8, kData = 0x804A09B0, kShowAll = 0x804D6C80;
constexpr u32 kDbLevel = 0x804D4A08, kPad = 0x804C20BC;
// The record starts with the scroll position, followed by three arrays of five text pointers, 0x14
// bytes each: 4 + 0x14 = 0x18 for the right texts, and 0x2C for the lower ones.
constexpr u32 kScroll = kData, kUpper = kData + 4, kRight = kData + 0x18, kLower = kData + 0x2C;
constexpr u32 kInfo = kData + 0x40, kBuildWait = kData + 0x44, kAnimFrame = kData + 0x48, kModelGObj = kData + 0x4C;
// The root's first child is the down arrow and that child's sibling the up arrow.
constexpr u32 kChild = 0x80702000, kSibling = 0x80703000;

struct BonusInfo : Pages {
  std::set<u32> earned;

  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mninfobonus");
    // An earned bonus answers 0x100, whose low byte is zero, so code that looked at the low byte
    // alone would take it for not earned.
    f.stub(kEarned, [this](rt::Cpu& c) { c.regs.gpr[3] = earned.count(c.regs.gpr[3]) ? 0x100 : 0; });
    // Message index of bonus id: id / 10, with junk in the high half.
    f.stub(kMessageIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0000u | (c.regs.gpr[3] / 10); });
    // The stub really clears the memory, because the entry's test reads the record afterwards.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    set_order({10, 20, 30, 40, 50, 60, 70, 80});
    for (u32 i = 0; i < 5; ++i) {
      // The address tells column and row: 0x8080 is upper, 0x8081 right, 0x8082 lower, and row 3's
      // lower text is 0x80820300.
      f.set_u32(kUpper + 4 * i, 0x80800000 + 0x100 * i);
      f.set_u32(kRight + 4 * i, 0x80810000 + 0x100 * i);
      f.set_u32(kLower + 4 * i, 0x80820000 + 0x100 * i);
    }
    using namespace callee;
    plant(kCount, {{kEarned, 2}});
    plant(kFill, {{kEarned, 2}, {kMessageIndex, 3}, {TextMessage, 3}});
    plant(kCreateRows, {{TextCreate, 3}, {kFill, 1}});
    // The back test counts on this order: one input read, three sounds and the menu switch take
    // indices 0 to 4, so the TextFree sites are 5 to 8 and return to 24, 28, 32 and 36.
    plant(kInput, {{MenuInput, 1}, {Sound, 3}, {MenuSwitch, 1}, {TextFree, 4}, {GObjFree, 1}, {kFill, 3},
                   {kCount, 1}, {kCreateRows, 1}});
    plant(kModel, {{SetFlags, 2}, {ClearFlags, 2}, {kCount, 1}, {ReqAnimAll, 1}, {AnimAll, 1}});
    plant(kEntry, {{kMemzero, 1}, {LoadSections, 1}, {GObjCreate, 2}, {SetupProc, 2}, {LoadJoint, 1},
                   {GObjObject, 1}, {SetupGXLink, 1}, {AddAnimAll, 1}, {ReqAnimAll, 1}, {AnimAll, 1},
                   {SetFlags, 2}, {TextCreate, 1}, {TextMessage, 1}});
  }
  // Writes the display order and the end mark 256 right after the last id; without the mark the
  // walk over the list would not stop there.
  void set_order(const std::vector<u32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) f.set_u32(kOrder + 4 * i, ids[i]);
    f.set_u32(kOrder + 4 * u32(ids.size()), 256);
  }
  u32 count() {
    run(kCount);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(BonusInfo, TheEntryZeroesTheRecordAndBuildsTheScreenWithBothArrowsHidden) {
  f.set_u8(kPage, 0x85);
  // Leftovers from an earlier visit, which the entry has to reset.
  f.set_u32(kScroll, 7);
  f.set_u8(kShowAll, 1);
  f.set_u32(kRoot + 0x10, kChild);
  f.set_u32(kChild + 0x08, kSibling);
  run(kEntry);
  expect_page_entered(f, 31, 0x85);
  EXPECT_EQ(arg_of(kMemzero, 3), std::vector<u32>{kData});
  // 96 bytes reach beyond the named fields to the section words at kData + 0x50, so the clear has
  // to come before the archive load fills those.
  EXPECT_EQ(arg_of(kMemzero, 4), std::vector<u32>{96});
  EXPECT_EQ(rt::read32(f.cpu(), kScroll), 0u);
  // The wait is set after the clear; it delays the building of the rows by the input proc.
  EXPECT_EQ(rt::read32(f.cpu(), kBuildWait), 8u);
  EXPECT_EQ(rt::read8(f.cpu(), kShowAll), 0u);
  expect_sections_loaded(f, 0x804A0A00, {0x803F00EC, 0x803F0104, 0x803F0120, 0x803F0140});
  // The input GObj first, then the model's.
  EXPECT_EQ(arg_of(callee::GObjCreate, 3), (std::vector<u32>{0, 6}));
  EXPECT_EQ(arg_of(callee::SetupProc, 3), (std::vector<u32>{kGObjs, kGObjs + 0x400}));
  EXPECT_EQ(arg_of(callee::SetupProc, 4), (std::vector<u32>{kInput, kModel}));
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x40 + 0x0D), 0xEFu);
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs + 0x400);
  // The up arrow, the sibling, is hidden first and the down arrow second; 0x10 is the flag that
  // hides a joint.
  EXPECT_EQ(arg_of(callee::SetFlags, 3), (std::vector<u32>{kSibling, kChild}));
  EXPECT_EQ(arg_of(callee::SetFlags, 4), (std::vector<u32>{0x10, 0x10}));
  // Each GObj, its proc and each arrow from its own site (planted in the order of the steps).
  EXPECT_EQ(testing::return_offsets(f, kEntry, callee::GObjCreate), (std::vector<u32>{12, 16}));
  EXPECT_EQ(testing::return_offsets(f, kEntry, callee::SetupProc), (std::vector<u32>{20, 24}));
  EXPECT_EQ(testing::return_offsets(f, kEntry, callee::SetFlags), (std::vector<u32>{52, 56}));
  EXPECT_EQ(rt::read32(f.cpu(), kInfo), kTexts);
  expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 165);
  // The fifteen row pointers stay null, since the entry creates only the information text.
  for (u32 i = 0; i < 15; ++i) EXPECT_EQ(rt::read32(f.cpu(), kUpper + 4 * i), 0u);
}

TEST_F(BonusInfo, ARootWithoutChildrenHidesNothingButStillCalls) {
  // With no child, both lookups give null instead of reading a sibling through it, and SetFlags is
  // still called twice.
  f.set_u32(kRoot + 0x10, 0);
  run(kEntry);
  EXPECT_EQ(arg_of(callee::SetFlags, 3), (std::vector<u32>{0, 0}));
}

TEST_F(BonusInfo, TheCountRunsFromTheScrollPositionOverTheListedBonuses) {
  // The scroll position is subtracted from what is listed: three earned at scroll 1 leave 2, and
  // all eight shown at scroll 6 leave 2. The result is not capped at the five rows. With the
  // show-all flag set, kEarned is not asked at all.
  const struct {
    std::set<u32> earned;
    bool show_all;
    u32 scroll;
    u32 count;
    u32 earned_calls;
  } cases[] = {
      {{}, false, 0, 0, 8},       {{20, 50, 70}, false, 0, 3, 8}, {{20, 50, 70}, false, 1, 2, 8},
      {{20, 50, 70}, false, 3, 0, 8}, {{}, true, 0, 8, 0},        {{}, true, 6, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scroll);
    earned = c.earned;
    f.set_u8(kShowAll, c.show_all ? 1 : 0);
    f.set_u32(kScroll, c.scroll);
    f.clear_calls();
    EXPECT_EQ(count(), c.count);
    EXPECT_EQ(f.calls_to(kEarned).size(), c.earned_calls);
  }
}

TEST_F(BonusInfo, TheFillSetsThreeMessagesPerListedBonusAndLeavesTheRestOfTheRows) {
  earned = {20, 30, 50, 60, 70, 80};
  f.set_u32(kScroll, 1);  // 20 scrolled past
  run(kFill);
  std::vector<u32> texts, messages;
  for (const auto& c : f.calls_to(callee::TextMessage)) {
    texts.push_back(c.arg(3));
    messages.push_back(c.arg(4));
  }
  // 30, 50, 60, 70, 80 in rows 0-4: k = id / 10 taken from the low half.
  std::vector<u32> want_texts, want_messages;
  // Bonus 50 has k = 5 and lands in row 1 with messages 451, 452 and 453.
  const u32 ids[] = {30, 50, 60, 70, 80};
  for (u32 row = 0; row < 5; ++row) {
    const u32 k = ids[row] / 10;
    // The fill goes upper, right, lower, while the rows are created upper, lower, right.
    want_texts.insert(want_texts.end(), {0x80800000 + 0x100 * row, 0x80810000 + 0x100 * row, 0x80820000 + 0x100 * row});
    want_messages.insert(want_messages.end(), {436 + 3 * k, 437 + 3 * k, 438 + 3 * k});
  }
  EXPECT_EQ(texts, want_texts);
  EXPECT_EQ(messages, want_messages);
  // The message index is looked up anew for each of the three texts: 5 rows times 3.
  EXPECT_EQ(f.calls_to(kMessageIndex).size(), 15u);

  // Two listed from the scroll position: rows 2-4 keep their messages.
  earned = {70, 80};
  f.set_u32(kScroll, 0);
  f.clear_calls();
  run(kFill);
  EXPECT_EQ(f.calls_to(callee::TextMessage).size(), 6u);
  EXPECT_EQ(f.calls_to(kEarned).size(), 8u);  // the walk goes on to the end mark
}

TEST_F(BonusInfo, TheRowsAreCreatedAtTheirSingleYsThenFilled) {
  // The fill is stubbed so that the calls recorded are the creation's own, with the fill as a
  // single last entry.
  f.stub(kFill);
  run(kCreateRows);
  const auto made = f.calls_to(callee::TextCreate);
  ASSERT_EQ(made.size(), 15u);
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The sums are made in single precision like the values expected, so the comparison can be
    // exact. The step is about 2.77, so row 2's lower text lies at about -5 + 5.54 = 0.54.
    const f32 step = std::bit_cast<f32>(0x403147AEu) * f32(i);
    const auto& upper = made[3 * i];
    const auto& lower = made[3 * i + 1];
    const auto& right = made[3 * i + 2];
    EXPECT_EQ(upper.farg(2), f64(std::bit_cast<f32>(0xC0CB3333u) + step));
    EXPECT_EQ(lower.farg(2), f64(-5.0f + step));
    EXPECT_EQ(right.farg(2), f64(-6.25f + step));
    EXPECT_EQ(upper.farg(1), -14.0);
    EXPECT_EQ(upper.farg(4), f64(std::bit_cast<f32>(0x410E6666u)));
    EXPECT_EQ(upper.farg(5), 1.25);
    EXPECT_EQ(right.farg(1), f64(std::bit_cast<f32>(0xC0980001u)));
    EXPECT_EQ(right.farg(4), 18.5);
    EXPECT_EQ(right.farg(5), 2.5);
    // Three texts per row at 0x100 each: row 1 gets kTexts + 0x300, + 0x400 and + 0x500.
    const u32 u = kTexts + 0x100 * (3 * i), l = u + 0x100, r = u + 0x200;
    EXPECT_EQ(rt::read32(f.cpu(), kUpper + 4 * i), u);
    EXPECT_EQ(rt::read32(f.cpu(), kLower + 4 * i), l);
    EXPECT_EQ(rt::read32(f.cpu(), kRight + 4 * i), r);
    for (const u32 t : {u, l, r}) {
      EXPECT_EQ(rt::read32(f.cpu(), t + 0x34), 0x3D0B4396u);
      EXPECT_EQ(rt::read32(f.cpu(), t + 0x38), 0x3D0B4396u);
    }
    EXPECT_EQ(rt::read8(f.cpu(), u + 0x4A), 2u);
    EXPECT_EQ(rt::read8(f.cpu(), l + 0x4A), 2u);
    EXPECT_EQ(rt::read8(f.cpu(), r + 0x4A), 0u);
  }
  // The fill must come last, because it sends its messages through the pointers that the creation
  // has just stored.
  EXPECT_EQ(f.calls().back().target, kFill);
  EXPECT_EQ(f.calls_to(kFill).size(), 1u);
}

TEST_F(BonusInfo, TheInputLocksThenBuildsOnTheThirteenthRunAndReadsFromTheFourteenth) {
  f.stub(kCreateRows);
  // Five locked runs, then eight runs of build wait: 5 + 8 = 13, the run on which the wait reaches
  // 0 and the rows are made. Input is first read on the run after that.
  f.set_u16(kLock, 5);
  f.set_u32(kBuildWait, 8);
  input = 0x20;
  for (u32 run_no = 1; run_no <= 14; ++run_no) {
    SCOPED_TRACE(run_no);
    f.clear_calls();
    run(kInput);
    EXPECT_EQ(f.calls_to(kCreateRows).size(), run_no == 13 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(callee::MenuInput).size(), run_no == 14 ? 1u : 0u);
  }
  EXPECT_EQ(rt::read32(f.cpu(), kBuildWait), 0u);
}

TEST_F(BonusInfo, BackFreesEveryTextAndTheModelThenLeaves) {
  f.set_u32(kInfo, 0x80830000);
  f.set_u32(kModelGObj, 0x80840000);
  f.set_u8(kConfirmed, 0x81);
  // Back together with up: back wins, and no scroll sound follows.
  input = 0x20 | 0x01;
  run(kInput);
  EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{0});
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  const auto leave = f.calls_to(callee::MenuSwitch);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].arg(3), 28u);
  EXPECT_EQ(leave[0].arg(4), 1u);
  EXPECT_EQ(leave[0].arg(5), 3u);
  std::vector<u32> want;
  // The texts are freed row by row as upper, lower, right, the order of their creation, and the
  // information text goes last.
  for (u32 i = 0; i < 5; ++i)
    want.insert(want.end(), {0x80800000 + 0x100 * i, 0x80820000 + 0x100 * i, 0x80810000 + 0x100 * i});
  want.push_back(0x80830000);
  EXPECT_EQ(arg_of(callee::TextFree, 3), want);
  // Each row's three texts from the loop's three sites, the information text from the fourth
  // (planted after the input read, three sounds and the menu switch).
  std::vector<u32> frees;
  for (u32 i = 0; i < 5; ++i) frees.insert(frees.end(), {24, 28, 32});
  frees.push_back(36);
  EXPECT_EQ(testing::return_offsets(f, kInput, callee::TextFree), frees);
  EXPECT_EQ(arg_of(callee::GObjFree, 3), std::vector<u32>{0x80840000});
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kUpper), 0x80800000u);  // the words are not cleared
  // The menu switch is called before the first text is freed.
  EXPECT_EQ(order_of({callee::MenuSwitch, callee::TextFree}).front(), callee::MenuSwitch);
}

TEST_F(BonusInfo, UpAndDownScrollOnlyWhereTheListCanMove) {
  f.stub(kFill);
  // Up needs a scroll position above 0, down needs more than five bonuses from the current
  // position. Six listed can move from 0 to 1, but from 1 only five remain. Up is looked at first
  // and shuts out down even where it cannot move itself.
  const struct {
    u32 buttons;
    u32 scroll;
    std::set<u32> earned;
    u32 scroll_after;
    bool moved;
  } cases[] = {
      {0x1, 0, {}, 0, false},
      {0x1, 2, {}, 1, true},
      {0x2, 0, {10, 20, 30, 40, 50, 60}, 1, true},  // six listed
      {0x2, 1, {10, 20, 30, 40, 50, 60}, 1, false},  // five from position 1
      {0x2, 0, {10, 20, 30, 40, 50}, 0, false},
      {0x1 | 0x2, 0, {10, 20, 30, 40, 50, 60, 70}, 0, false},  // up is taken, down ignored
      {0x1, 0x80000000, {}, 0x80000000, false},                // a negative scroll stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons * 100 + c.scroll);
    earned = c.earned;
    f.set_u32(kScroll, c.scroll);
    f.clear_calls();
    input = c.buttons;
    run(kInput);
    EXPECT_EQ(rt::read32(f.cpu(), kScroll), c.scroll_after);
    // A move plays sound 2 and refills the rows once; without a move neither happens.
    EXPECT_EQ(arg_of(callee::Sound, 3), c.moved ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(f.calls_to(kFill).size(), c.moved ? 1u : 0u);
  }
}

TEST_F(BonusInfo, TheShowAllCombinationNeedsDebugLevelThreeAndAllThreeButtons) {
  f.stub(kFill);
  // The level is compared as signed, so -1 fails. The pad must hold 0x100, 0x40 and 0x20 together,
  // which is 0x160, and further buttons do no harm: 0xFFFF passes. Each of the last three rows
  // lacks one of the three.
  const struct {
    i32 level;
    u32 pad;
    bool shown;
  } cases[] = {{3, 0x160, true}, {7, 0xFFFF, true}, {2, 0x160, false}, {-1, 0x160, false},
               {3, 0x120, false}, {3, 0x140, false}, {3, 0x060, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 10000 + i32(c.pad));
    earned = {};
    f.set_u8(kShowAll, 0);
    f.set_u32(kScroll, 0);
    f.set_u32(kDbLevel, u32(c.level));
    f.set_u32(kPad, c.pad);
    f.clear_calls();
    input = 0x2;  // the same frame's down applies to the new list
    run(kInput);
    EXPECT_EQ(rt::read8(f.cpu(), kShowAll), c.shown ? 1u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kScroll), c.shown ? 1u : 0u);
    // Two fills when shown: one for the new list and one for the scroll down, possible because
    // eight are now listed. Otherwise nothing is earned, the count is 0 and down does not move.
    EXPECT_EQ(f.calls_to(kFill).size(), c.shown ? 2u : 0u);
  }
}

TEST_F(BonusInfo, TheModelProcCyclesItsFrameAndShowsTheArrowsWhereTheListMoves) {
  f.set_u32(kGObjs + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, kChild);
  f.set_u32(kChild + 0x08, kSibling);
  // The frame runs from 0 to 200 and then starts again at 0. The up arrow shows at a scroll
  // position above 0, the down arrow when more than five are listed from there: seven earned at
  // scroll 1 leave six.
  const struct {
    u32 frame_before;
    u32 frame_after;
    u32 scroll;
    std::set<u32> earned;
    bool up_shown, down_shown;
  } cases[] = {
      {0, 1, 0, {}, false, false},
      {199, 200, 1, {10, 20, 30, 40, 50, 60, 70}, true, true},
      {200, 0, 0, {10, 20, 30, 40, 50, 60}, false, true},
      {0x80000000, 0x80000001, 2, {}, true, false},  // a negative frame counts on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame_before);
    earned = c.earned;
    f.set_u32(kAnimFrame, c.frame_before);
    f.set_u32(kScroll, c.scroll);
    f.clear_calls();
    run(kModel, kGObjs);
    EXPECT_EQ(rt::read32(f.cpu(), kAnimFrame), c.frame_after);
    // The up arrow is handled before the down arrow. When both get the same call, the first entry
    // is the sibling and the last the child; otherwise each list holds just one entry.
    EXPECT_EQ(arg_of(c.up_shown ? callee::ClearFlags : callee::SetFlags, 3).at(0), kSibling);
    EXPECT_EQ(arg_of(c.down_shown ? callee::ClearFlags : callee::SetFlags, 3).back(), kChild);
    // 0x80000001 is -2147483647 as a signed number, which single precision rounds to -2147483648.
    EXPECT_EQ(f1_of(callee::ReqAnimAll), std::vector<f64>{f64(f32(i32(c.frame_after)))});  // rounded to single
    EXPECT_EQ(arg_of(callee::AnimAll, 3), std::vector<u32>{kRoot});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::info_bonus
