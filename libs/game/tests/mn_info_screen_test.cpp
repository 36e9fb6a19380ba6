// The information menu on the port fixture: which entries are listed, the
// display order's two passes, a row's date line (both language orders) and
// title, the input's scroll and back, the arrows, the build delay and page
// build, leaving, the record's initial stores and the entry.
#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::info {
namespace {

// Runs the information menu's routines one at a time by address on emulated guest memory and
// checks the words they leave and the calls they make. InfoMenu stubs the language, unlock,
// timestamp and text callees and points the menu object at a record in guest memory, which the
// routines share along with a 66-byte display order. InfoInput also stubs the listing test, the
// count and the two row builders, so the input and page procs are judged by the arguments they
// pass on. The entry fills the record, a waiting proc counts down and builds the rows, and a
// second proc then keeps the arrows current until the page changes.
constexpr u32 kListed = 0x80251A08, kCount = 0x80251AA4, kSort = 0x80251AFC, kDateRow = 0x80251D58;
constexpr u32 kTitleRow = 0x80251F04, kInput = 0x80251FE4, kFirstArrows = 0x802522B8, kFree = 0x802523B8;
constexpr u32 kShown = 0x802523D8, kWaiting = 0x80252548, kInitData = 0x80252720, kEntry = 0x80252758;
constexpr u32 kIsJP = 0x8000ADB4, kIsUS = 0x8000ADD4, kSavedUS = 0x8000AE90;
constexpr u32 kStampOf = 0x8015D804, kUnlocked = 0x8015D94C, kCalendar = 0x801692E8, kDigits = 0x8022EA78;
constexpr u32 kMessageOf = 0x802FE3F8, kEditable = 0x803A6754, kPrint = 0x803A6B98;
constexpr u32 kInfoGObj = 0x804D6C78, kOrder = 0x804A0968, kColour = 0x804D4B64;
constexpr u32 kGObj = 0x80600000, kJoint = 0x80601000, kData = 0x80602000;
constexpr u32 kStamps = 0x80770000;

// The sets and flags here are the guest's answers: the stubs read them when called, so a test can
// change them between runs without stubbing again.
struct InfoMenu : Pages {
  std::set<u32> listed;
  std::map<u32, u32> stamps;
  u32 jp = 0, us = 0, saved_us = 0;

  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mninfo");
    f.stub(kIsJP, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    f.stub(kIsUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    f.stub(kSavedUS, [this](rt::Cpu& c) { c.regs.gpr[3] = saved_us; });
    // The answer is a single bit at e % 32, not 0 or 1, so a caller that normalises the word gives
    // itself away: entry 53 yields 1 << 21.
    f.stub(kUnlocked, [this](rt::Cpu& c) {
      const u32 e = c.regs.gpr[3];
      c.regs.gpr[3] = listed.count(e) ? 1u << (e % 32) : 0;
    });
    // The guest gets an address, not the stamp itself, so the value is first written to a slot of
    // the entry's own. An entry missing from the map reads as stamp 0.
    f.stub(kStampOf, [this](rt::Cpu& c) {
      const u32 e = c.regs.gpr[3];
      rt::write32(c, kStamps + 4 * e, stamps.count(e) ? stamps[e] : 0);
      c.regs.gpr[3] = kStamps + 4 * e;
    });
    f.stub(kEditable, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * texts++; });
    // The result depends on the format string's address, which lets a test tell whose return value
    // a routine passed on.
    f.stub(kPrint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[4] % 16; });
    f.stub(kDigits);
    f.stub(kMessageOf, [](rt::Cpu& c) { rt::write16(c, c.regs.gpr[5], 0x8123); });
    // All six fields differ, so swapped fields cannot go unnoticed: a halfword year, then month,
    // day, hour, minute and second as bytes.
    f.stub(kCalendar, [](rt::Cpu& c) {
      const u32 r = c.regs.gpr[4];
      rt::write16(c, r, 2019);
      rt::write8(c, r + 2, 12);
      rt::write8(c, r + 3, 31);
      rt::write8(c, r + 4, 23);
      rt::write8(c, r + 5, 59);
      rt::write8(c, r + 6, 58);
    });
    f.set_u32(kColour, 0x80C0FFEE);
    using namespace callee;
    plant(kListed, {{kIsJP, 1}, {kIsUS, 1}, {kUnlocked, 3}});
    plant(kCount, {{kListed, 1}});
    plant(kSort, {{kListed, 3}, {kStampOf, 2}});
    // Three kPrint entries serve two printed lines, because the date line has one site for each
    // language order and the time line has the third.
    plant(kDateRow, {{TextFree, 1}, {kEditable, 1}, {kCalendar, 1}, {kDigits, 6}, {kSavedUS, 1}, {kPrint, 3}});
    plant(kTitleRow, {{TextFree, 1}, {TextCreate, 1}, {kMessageOf, 1}, {TextMessage, 1}});
    plant(kInput, {{MenuInput, 1}, {Sound, 3}, {MenuSwitch, 1}, {kListed, 3}, {TextFree, 4}, {kStampOf, 2},
                   {kDateRow, 2}, {kTitleRow, 2}});
    plant(kFirstArrows, {{FindJoint, 2}, {ClearFlagsAll, 2}, {SetFlagsAll, 2}, {kListed, 1}, {StepLoop, 1}});
    plant(kShown, {{FindJoint, 2}, {ClearFlagsAll, 2}, {SetFlagsAll, 2}, {kCount, 1}, {StepLoop, 1},
                   {RemoveProc, 1}, {SetupProc, 1}, {TextFree, 3}});
    plant(kWaiting, {{kListed, 1}, {kStampOf, 1}, {kDateRow, 1}, {kTitleRow, 1}, {LoadJoint, 1}, {GObjObject, 1},
                     {SetupGXLink, 1}, {AddAnimAll, 1}, {ReqAnimAll, 1}, {kFirstArrows, 1}, {RemoveProc, 2},
                     {SetupProc, 2}, {TextFree, 3}});
    plant(kFree, {{GObjFree, 1}});
    plant(kEntry, {{LoadSections, 1}, {kSort, 1}, {GObjCreate, 2}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 1},
                   {kInitData, 1}, {InitUserData, 1}, {SetupProc, 2}, {TextFree, 1}, {TextCreate, 1},
                   {TextMessage, 1}});
    f.set_u32(kInfoGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    // Position i holds entry i by default, so a test that does not care about sorting can read
    // rows and entries as the same numbers.
    for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, u8(i));
  }
  u32 listed_result(u32 entry) {
    run(kListed, entry);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> order(u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), kOrder + i));
    return out;
  }
  // Fills all eight row words of the record: the four date lines from +8 and the four titles from
  // +24. Row r therefore owns words r and r + 4, and the 0x100 spacing makes each pointer
  // traceable to its word.
  void set_rows(u32 base) {
    for (u32 i = 0; i < 8; ++i) f.set_u32(kData + 8 + 4 * i, base + 0x100 * i);
  }
};

// Entries 62, 53 and 52 are in the listed set, so a zero for them comes from the entry's own rule.
// The zero call count shows the rule is applied before the unlock query: 62 is refused with both
// flags clear, 53 needs the US flag and 52 the JP flag.
TEST_F(InfoMenu, WhichEntriesAreListed) {
  listed = {0, 31, 33, 52, 53, 62};
  const struct {
    u32 entry;
    u32 jp, us;
    u32 result;
    u32 unlock_calls;
  } cases[] = {
      {62, 0, 0, 0, 0},           {53, 1, 0, 0, 0},           {53, 0, 1, 1u << 21, 1}, {52, 0, 1, 0, 0},
      {52, 1, 0, 1u << 20, 1},    {31, 1, 1, 0x80000000u, 1}, {33, 0, 0, 2, 1},        {1, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    jp = c.jp;
    us = c.us;
    f.clear_calls();
    EXPECT_EQ(listed_result(c.entry), c.result);  // the masked word itself
    EXPECT_EQ(f.calls_to(kUnlocked).size(), c.unlock_calls);
  }
}

TEST_F(InfoMenu, TheCountAsksEveryEntryInAscendingOrder) {
  // A listed entry answers 0x8000 and not 1, so the expected 3 holds only if the count adds one
  // per nonzero answer; summing the answers would give 0x18000.
  f.stub(kListed, [this](rt::Cpu& c) { c.regs.gpr[3] = listed.count(c.regs.gpr[3]) ? 0x8000 : 0; });
  listed = {0, 17, 65};
  run(kCount);
  EXPECT_EQ(f.cpu().regs.gpr[3], 3u);
  std::vector<u32> asked, want;
  for (u32 e = 0; e < 66; ++e) want.push_back(e);
  EXPECT_EQ(arg_of(kListed, 3), want);
}

// Each case names only the leading entries, which are the listed ones. The rest of the 66 bytes
// are held only to the rule that the order stays a permutation, so every entry appears exactly
// once whether listed or not.
TEST_F(InfoMenu, TheDisplayOrderListsTheEntriesOldestFirst) {
  f.stub(kListed, [this](rt::Cpu& c) { c.regs.gpr[3] = listed.count(c.regs.gpr[3]) ? 0x8000 : 0; });
  const struct {
    std::set<u32> listed;
    std::map<u32, u32> stamps;
    std::vector<u32> first;
  } cases[] = {
      // Equal stamps: the later of the two 5s ends before the earlier.
      {{0, 1, 2}, {{0, 5}, {1, 5}, {2, 3}}, {2, 1, 0}},
      {{5, 10, 64}, {{5, 9}, {10, 2}, {64, 7}}, {10, 64, 5}},
      {{3, 4}, {{3, 0x80000000u}, {4, 0x7FFFFFFFu}}, {4, 3}},  // unsigned stamps
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    listed = c.listed;
    stamps = c.stamps;
    // The 0xEE fill is no valid entry, so a position the sort failed to write would break the
    // permutation check below, even when nothing is listed.
    for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, 0xEE);
    run(kSort);
    const auto all = order(66);
    EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + c.first.size()), c.first);
    auto sorted = all;
    std::sort(sorted.begin(), sorted.end());
    for (u32 i = 0; i < 66; ++i) EXPECT_EQ(sorted[i], i);
  }
}

TEST_F(InfoMenu, TheDateLineFollowsTheSavedLanguage) {
  for (const u32 language_us : {1u, 0u}) {
    SCOPED_TRACE(language_us);
    saved_us = language_us;
    // Restarting the text counter makes the next editable text land at kTexts again, which the
    // second language's checks rely on.
    texts = 0;
    f.clear_calls();
    f.set_u32(kData + 8 + 12, 0x8064F000);  // row 3's old line
    f.cpu().regs.gpr[4] = 3;
    f.cpu().regs.gpr[5] = 40;
    f.cpu().regs.gpr[6] = 0x5E000000;
    run(kDateRow, kGObj);
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{0x8064F000});
    const u32 t = kTexts;
    EXPECT_EQ(rt::read32(f.cpu(), kData + 8 + 12), t);
    EXPECT_EQ(rt::read32(f.cpu(), t), std::bit_cast<u32>(-7.5f));
    // Row 3 gives 3.45 * 3 - 5.8, about 4.55. The sum is done in double on constants that are
    // already single, and rounded once at the end; rounding the product first could change the
    // last bit.
    EXPECT_EQ(rt::read32(f.cpu(), t + 4), std::bit_cast<u32>(f32(f64(3.45f) * 3.0 + f64(-5.8f))));
    EXPECT_EQ(rt::read32(f.cpu(), t + 8), std::bit_cast<u32>(17.0f));
    EXPECT_EQ(rt::read32(f.cpu(), t + 48), 0x80C0FFEEu);
    EXPECT_EQ(rt::read8(f.cpu(), t + 74), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), t + 36), std::bit_cast<u32>(0.03f));
    EXPECT_EQ(rt::read32(f.cpu(), t + 40), std::bit_cast<u32>(0.03f));
    EXPECT_EQ(arg_of(kCalendar, 3), std::vector<u32>{0x5E000000});
    const auto digits = f.calls_to(kDigits);
    ASSERT_EQ(digits.size(), 6u);
    const u32 sp = digits[0].sp;
    // Each row is a buffer's stack offset, its digit count and its value, in call order: hour,
    // minute, second, year, month, day. The offsets identify the fields in the print checks that
    // follow.
    const u32 want[6][3] = {{40, 2, 23}, {36, 2, 59}, {32, 2, 58}, {44, 4, 2019}, {28, 2, 12}, {24, 2, 31}};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(digits[i].arg(3), sp + want[i][0]);
      EXPECT_EQ(digits[i].arg(4), want[i][1]);
      EXPECT_EQ(digits[i].arg(5), want[i][2]);
    }
    const auto lines = f.calls_to(kPrint);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].arg(3), t);
    EXPECT_EQ(lines[0].arg(4), 0x803EFC24u);
    const std::vector<u32> date = {lines[0].arg(5) - sp, lines[0].arg(6) - sp, lines[0].arg(7) - sp};
    // With the US language the buffers are passed as month, day, year; otherwise as year, month,
    // day. The time line keeps hour, minute, second in both.
    EXPECT_EQ(date, language_us ? (std::vector<u32>{28, 24, 44}) : (std::vector<u32>{44, 28, 24}));
    EXPECT_EQ(lines[0].farg(1), 0.0);
    EXPECT_EQ(lines[0].farg(2), 0.0);
    EXPECT_FALSE(lines[0].float_args());
    EXPECT_EQ(lines[1].arg(4), 0x803EFC30u);
    EXPECT_EQ(lines[1].farg(2), 40.0);
    EXPECT_EQ(lines[1].arg(5) - sp, 40u);
    EXPECT_EQ(lines[1].arg(6) - sp, 36u);
    EXPECT_EQ(lines[1].arg(7) - sp, 32u);
    EXPECT_FALSE(lines[1].float_args());
    // The planted list for kDateRow has 13 calls with the prints last, and 44, 48 and 52 are four
    // times their places 11, 12 and 13. This pins which date site ran, not just which arguments it
    // passed.
    EXPECT_EQ(testing::return_offsets(f, kDateRow, kPrint), (std::vector<u32>{language_us ? 44u : 48u, 52u}));
    // The time string's address ends in 0, giving 0x40, while the date string's ends in 4 and
    // would give 0x44.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x40u + 0x803EFC30u % 16);  // the time line's index
  }
}

TEST_F(InfoMenu, TheTitleShowsTheEntrysMessage) {
  f.set_u32(kData + 24 + 4, 0x8064F000);
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = 41;
  run(kTitleRow, kGObj);
  EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{0x8064F000});
  const auto made = f.calls_to(callee::TextCreate);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 0u);
  EXPECT_EQ(made[0].arg(4), 0u);
  EXPECT_EQ(made[0].farg(1), -5.0);
  // Row 1 gives 3.45 - 5.9, about -2.45, rounded to single and then widened again because the
  // argument travels in a double register.
  EXPECT_EQ(made[0].farg(2), f64(f32(f64(3.45f) * 1.0 + f64(-5.9f))));
  EXPECT_EQ(made[0].farg(4), f64(514.2857f));
  EXPECT_EQ(made[0].farg(5), f64(142.85715f));
  EXPECT_EQ(rt::read32(f.cpu(), kData + 28), kTexts);
  EXPECT_EQ(rt::read32(f.cpu(), kTexts + 36), std::bit_cast<u32>(0.035f));
  EXPECT_EQ(rt::read8(f.cpu(), kTexts + 72), 1u);
  const auto message = f.calls_to(kMessageOf);
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].arg(3), 41u);
  EXPECT_EQ(message[0].arg(4), 1213u);
  EXPECT_EQ(message[0].arg(5) - message[0].sp, 14u);
  EXPECT_EQ(message[0].arg(6), 0u);
  // The stub's halfword has its high bit set, so this also requires zero extension: a signed load
  // would pass 0xFFFF8123.
  EXPECT_EQ(arg_of(callee::TextMessage, 4), std::vector<u32>{0x8123});
}

struct InfoInput : InfoMenu {
  void SetUp() override {
    InfoMenu::SetUp();
    f.stub(kListed, [this](rt::Cpu& c) { c.regs.gpr[3] = listed.count(c.regs.gpr[3]) ? 0x8000 : 0; });
    f.stub(kCount, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(listed.size()); });
    f.stub(kDateRow);
    f.stub(kTitleRow);
  }
};

// Input 0x1 scrolls up, 0x2 down and 0x20 goes back. Four rows are visible, so with 10 listed the
// top can reach 6 and no further, and with 4 or fewer it stays at 0. For 0x21 the back bit wins
// and the top stays at 3.
TEST_F(InfoInput, UpAndDownMoveOneEntryWhereTheListAllowsAndBackWins) {
  const struct {
    u32 buttons;
    u8 top;
    u32 listed;
    u8 top_after;
    bool moved;
  } cases[] = {
      {0x1, 0, 10, 0, false}, {0x1, 3, 10, 2, true},  {0x2, 5, 10, 6, true}, {0x2, 6, 10, 6, false},
      {0x2, 0, 4, 0, false},  {0x2, 0, 0, 0, false},  {0x21, 3, 10, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons * 100 + c.top);
    listed.clear();
    for (u32 e = 0; e < c.listed; ++e) listed.insert(e * 3);
    // Positions 0 to 21 hold the multiples of three and later ones hold entry 1, which is never
    // listed here. Position and entry thus differ, and the row builders must receive the order's
    // value: top 2 expects entries 6, 9, 12 and 15.
    for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, u8(3 * i < 66 ? 3 * i : 1));
    f.set_u8(kData, c.top);
    set_rows(0x80800000);
    f.set_u32(kData + 8 + 4, 0);  // row 1 has no date line
    f.clear_calls();
    input = c.buttons;
    run(kInput);
    EXPECT_EQ(rt::read8(f.cpu(), kData), c.top_after);
    if (c.buttons & 0x20) {
      EXPECT_EQ(arg_of(callee::MenuSwitch, 3), std::vector<u32>{5});
      EXPECT_EQ(arg_of(callee::MenuSwitch, 4), std::vector<u32>{4});
    }
    if (!c.moved) {
      EXPECT_TRUE(f.calls_to(callee::TextFree).empty());
      EXPECT_NE(arg_of(callee::Sound, 3), std::vector<u32>{2});
      continue;
    }
    EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{2});
    // Each row frees its date line and then its title. Row 1's date word was zeroed, so it is
    // skipped and seven frees remain instead of eight.
    EXPECT_EQ(arg_of(callee::TextFree, 3), (std::vector<u32>{0x80800000, 0x80800400, 0x80800500, 0x80800200,
                                                             0x80800600, 0x80800300, 0x80800700}));
    // The stubbed builders store nothing, so zeros here prove that the input proc itself clears
    // each word after freeing it; a stale pointer would otherwise be freed again.
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read32(f.cpu(), kData + 8 + 4 * i), 0u);
    std::vector<u32> rows, entries;
    for (const auto& call : f.calls_to(kDateRow)) {
      rows.push_back(call.arg(4));
      entries.push_back(call.arg(5));
      EXPECT_EQ(call.arg(6), 0u);
    }
    EXPECT_EQ(rows, (std::vector<u32>{0, 1, 2, 3}));
    EXPECT_EQ(entries, (std::vector<u32>{3u * c.top_after, 3u * (c.top_after + 1), 3u * (c.top_after + 2),
                                         3u * (c.top_after + 3)}));
    EXPECT_EQ(f.calls_to(kTitleRow).size(), 4u);
  }
}

// The up arrow is joint 2 and shows when the top is above 0; the down arrow is joint 1 and shows
// when top + 4 is below the count. With 5 listed, top 0 shows only down and top 1 only up. Showing
// clears flags and hiding sets them.
TEST_F(InfoInput, TheArrowsShowWhereRowsLieAboveOrBelow) {
  f.set_u8(kPage, 29);
  const struct {
    u8 top;
    u32 listed;
    bool up, down;
  } cases[] = {{0, 4, false, false}, {0, 5, false, true}, {1, 5, true, false}, {2, 10, true, true}, {0, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top * 100 + c.listed);
    listed.clear();
    for (u32 e = 0; e < c.listed; ++e) listed.insert(e);
    f.set_u8(kData, c.top);
    f.clear_calls();
    run(kShown, kGObj);
    // Joint 2 is handled before joint 1, so the first and last entries of a call list pick out the
    // right arrow even when both take the same path.
    EXPECT_EQ(arg_of(c.up ? callee::ClearFlagsAll : callee::SetFlagsAll, 3).at(0), joint_at(2));
    EXPECT_EQ(arg_of(c.down ? callee::ClearFlagsAll : callee::SetFlagsAll, 3).back(), joint_at(1));
    const auto find = f.calls_to(callee::FindJoint);
    ASSERT_EQ(find.size(), 2u);
    EXPECT_EQ(find[0].arg(4) - find[0].sp, 20u);
    EXPECT_EQ(arg_of(callee::StepLoop, 4), std::vector<u32>{0x803EFC08});
  }
}

TEST_F(InfoInput, ThePageWaitsTenFramesThenBuildsItsFirstRowsAndModel) {
  f.stub(kFirstArrows);
  f.set_u8(kPage, 29);
  listed = {0, 2};
  f.set_u8(kData, 3);  // the build starts from position 0 whatever the top
  // A delay of 2 takes two quiet runs to reach 0 and the build comes on the third, so the entry's
  // initial 10 gives ten quiet runs.
  f.set_u32(kData + 4, 2);
  for (const u32 left : {1u, 0u}) {
    f.clear_calls();
    run(kWaiting, kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 4), left);
    EXPECT_TRUE(f.calls().empty());
  }
  run(kWaiting, kGObj);
  // Position 1 is not listed, and its row is left empty: entry 2 goes to row 2 and is not moved
  // up.
  EXPECT_EQ(arg_of(kDateRow, 5), (std::vector<u32>{0, 2}));
  EXPECT_EQ(arg_of(kDateRow, 4), (std::vector<u32>{0, 2}));
  EXPECT_EQ(arg_of(callee::GObjObject, 5), std::vector<u32>{kRoot});
  EXPECT_EQ(f1_of(callee::ReqAnimAll), std::vector<f64>{0.0});
  EXPECT_EQ(arg_of(kFirstArrows, 3), std::vector<u32>{kGObj});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kShown});
  // The first arrows must be set while the waiting proc is still installed; only then is it
  // removed for kShown.
  EXPECT_EQ(order_of({kFirstArrows, callee::RemoveProc}), (std::vector<u32>{kFirstArrows, callee::RemoveProc}));
}

TEST_F(InfoInput, LeavingDestroysTheTextsAndInstallsTheFree) {
  // A page other than 29, the menu's own, is what makes either proc leave.
  f.set_u8(kPage, 5);
  for (const u32 fn : {kWaiting, kShown}) {
    SCOPED_TRACE(fn);
    set_rows(0x80800000);
    f.set_u32(kData + 40, 0x80830000);
    f.clear_calls();
    run(fn, kGObj);
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kFree});
    const auto freed = arg_of(callee::TextFree, 3);
    // Eight row texts go first and the page title last, nine in all. The row words are cleared but
    // the title's is not, so that word must not be taken as live after leaving.
    ASSERT_EQ(freed.size(), 9u);
    EXPECT_EQ(freed.back(), 0x80830000u);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 8), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 40), 0x80830000u);  // the title's word stays
  }
  f.clear_calls();
  // The address differs from kGObj to show that the proc frees the object it is handed, not the
  // one in the global.
  run(kFree, 0x80612340);
  EXPECT_EQ(arg_of(callee::GObjFree, 3), std::vector<u32>{0x80612340});
}

TEST_F(InfoMenu, TheEntryBuildsTheOrderTheRecordAndTheTitleAndReturnsTheInputProc) {
  f.stub(kSort);
  f.set_u8(kPage, 0x85);
  // Junk in the title word of the fresh record would be freed as a text if the entry tested it
  // before clearing it.
  f.set_u32(kRecords + 40, 0x12345678);
  const auto log = run(kEntry);
  expect_page_entered(f, 29, 0x85);
  expect_sections_loaded(f, 0x804A0958, {0x803EFC6C, 0x803EFC84, 0x803EFCA0, 0x803EFCC0});
  EXPECT_EQ(f.calls_to(kSort).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kInfoGObj), kGObjs);
  EXPECT_EQ(arg_of(callee::MemAlloc, 3), std::vector<u32>{44});
  EXPECT_EQ(rt::read8(f.cpu(), kRecords), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), 10u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read32(f.cpu(), kRecords + 8 + 4 * i), 0u);
  EXPECT_TRUE(f.calls_to(callee::TextFree).empty());  // cleared before the test
  EXPECT_EQ(rt::read32(f.cpu(), kRecords + 40), kTexts);
  expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 163);
  EXPECT_EQ(arg_of(callee::SetupProc, 4), (std::vector<u32>{kWaiting, kInput}));
  EXPECT_EQ(f.cpu().regs.gpr[3], kProcs + 0x40);
  // The record's stores in their order: top, delay, title, rows 0-2 in
  // pairs, then row 3's date and title.
  std::vector<u32> offsets;
  // Each logged store begins with its address as eight hex digits. Taking the first 11 stores
  // inside the 44-byte record covers one per field and leaves out the later store of the real
  // title into +40.
  for (const auto& s : testing::store_texts(log)) {
    const u32 addr = std::stoul(s.substr(0, 8), nullptr, 16);
    if (addr >= kRecords && addr < kRecords + 44 && offsets.size() < 11) offsets.push_back(addr - kRecords);
  }
  EXPECT_EQ(offsets, (std::vector<u32>{0, 4, 40, 8, 24, 12, 28, 16, 32, 20, 36}));
}

TEST_F(InfoMenu, AFailedAllocationReportsAndAsserts) {
  f.stub(kSort);
  // With no record to hand out, the entry must report and assert, and the throw ends the run
  // before anything is written through the null pointer.
  record = 0;
  EXPECT_THROW(run(kEntry), std::runtime_error);
  EXPECT_EQ(arg_of(callee::OSReport, 3), std::vector<u32>{0x803EFC3C});
  EXPECT_EQ(arg_of(callee::Assert, 4), std::vector<u32>{615});
}

}  // namespace
}  // namespace korv::game::mn_option_pages::info
