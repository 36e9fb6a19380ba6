// The information menu read from its steps: which entries are listed (the
// ported check under the count, the order and the rows), the oldest-first
// order with its unstable ties, a row's date line (fused places, the
// calendar digits' slots, the floating-point flag of the variadic lines,
// the line order by language) and title, the arrows, the input's scroll,
// the record's store order and the entry's result.
#include <bit>
#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::info_rows {
namespace {

namespace c = callee;

// Runs the information menu's functions one at a time on a stubbed guest and checks their calls,
// stored words and results against values worked out here. The unlocked set is the main input: the
// unlock stub reads it, the listed check turns it into an answer, and the count, order, arrows,
// scroll and first rows follow from that. The fixture supplies one GObj, joint and data record,
// and a test sets the order, page byte, top row or text slots it needs before a run. Recorded
// calls build up across runs, so they are cleared before a run whose calls are counted.
constexpr u32 kListed = 0x80251A08, kCountListed = 0x80251AA4, kSort = 0x80251AFC, kDateRow = 0x80251D58;
constexpr u32 kTitleRow = 0x80251F04, kInput = 0x80251FE4, kArrows = 0x802522B8, kFreeProc = 0x802523B8;
constexpr u32 kShown = 0x802523D8, kWaiting = 0x80252548, kInit = 0x80252720, kEntry = 0x80252758;
constexpr u32 kSettingJP = 0x8000ADB4, kSettingUS = 0x8000ADD4, kSavedUS = 0x8000AE90;
constexpr u32 kUnlock = 0x8015D94C, kStampOf = 0x8015D804, kCalendar = 0x801692E8, kDigits = 0x8022EA78;
constexpr u32 kLineText = 0x803A6754, kLine = 0x803A6B98, kMessageNo = 0x802FE3F8;
constexpr u32 kInfoGObj = 0x804D6C78, kOrder = 0x804A0968, kColour = 0x804D4B64;
constexpr u32 kStamps = 0x80758000;
constexpr u32 kGObj = 0x80606000, kJoint = 0x80607000, kData = 0x80608000;

// Fixture for the page's functions, whose lower callees are stubs. The record at kData has the top
// row as a byte at +0, the wait at +4, four date texts from +8, four title texts from +24 and the
// page title at +40.
struct InfoRows : Pages {
  std::set<u32> unlocked;
  u32 jp = 0, us = 0, saved_us = 0;
  // The top row as it stood when the sound was asked for, which shows whether a scroll stores
  // before or after its sound. 0xFF means no sound came.
  u8 top_at_sound = 0xFF;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mninfo");
    // The masked unlock word: a bit of its own per entry.
    f.stub(kUnlock, [this](rt::Cpu& cpu) {
      const u32 e = cpu.regs.gpr[3];
      // Entry 0 answers with only the top bit set and entry 31 with only the lowest, so the listed
      // check has to pass the whole word on: a test for a positive value would lose entry 0, and a
      // cut to a byte most of the others.
      cpu.regs.gpr[3] = unlocked.count(e) ? 0x80000000u >> (e % 32) : 0;
    });
    // The answer is the address of the entry's stamp, not the stamp; callers load the word from
    // it.
    f.stub(kStampOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStamps + 4 * cpu.regs.gpr[3]; });
    f.stub(kSettingJP, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = jp; });
    f.stub(kSettingUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = us; });
    f.stub(kSavedUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = saved_us; });
    // Texts lie 0x100 apart by a running counter, so a test that sets texts to 0 knows its next
    // text is at kTexts.
    f.stub(kLineText, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTexts + 0x100 * texts++; });
    f.stub(kCalendar, [](rt::Cpu& cpu) {
      const u32 at = cpu.regs.gpr[4];
      // The halfword and the bytes all have their top bit set, so a sign-extending load would show
      // up in the digits' arguments.
      rt::write16(cpu, at, 0x8123);
      rt::write8(cpu, at + 2, 0x81);
      rt::write8(cpu, at + 3, 0x92);
      rt::write8(cpu, at + 4, 0xA3);
      rt::write8(cpu, at + 5, 0xB4);
      rt::write8(cpu, at + 6, 0xC5);
    });
    f.stub(kDigits);
    // The result carries the format's address, which lets a test tell which of the line calls a
    // returned value came from.
    f.stub(kLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1000 + cpu.regs.gpr[4]; });
    f.stub(kMessageNo, [](rt::Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[5], u16(0x8000 + cpu.regs.gpr[3])); });
    f.stub(c::Sound, [this](rt::Cpu& cpu) { top_at_sound = rt::read8(cpu, kData); });
    // These counts belong to the calls written in each function, not to the calls made in a run:
    // the count function is given one listed call, yet a single run goes through the whole table
    // with it.
    plant_call_counts(f, kListed, {{kSettingJP, 1}, {kSettingUS, 1}, {kUnlock, 3}});
    plant_call_counts(f, kCountListed, {{kListed, 1}});
    plant_call_counts(f, kSort, {{kListed, 4}, {kStampOf, 4}});
    plant_call_counts(f, kDateRow, {{c::TextFree, 1}, {kLineText, 1}, {kCalendar, 1}, {kDigits, 6}, {kSavedUS, 1},
                                    {kLine, 3}});
    plant_call_counts(f, kTitleRow, {{c::TextFree, 1}, {c::TextCreate, 1}, {kMessageNo, 1}, {c::TextMessage, 1}});
    plant_call_counts(f, kInput, {{c::MenuInput, 1}, {c::Sound, 3}, {c::MenuSwitch, 1}, {kListed, 8},
                                  {c::TextFree, 8}, {kStampOf, 8}, {kDateRow, 8}, {kTitleRow, 8}});
    for (const u32 fn : {kArrows, kShown})
      plant_call_counts(f, fn, {{c::FindJoint, 2}, {c::SetFlagsAll, 2}, {c::ClearFlagsAll, 2}, {kListed, 2},
                                {kCountListed, 1}, {c::StepLoop, 1}, {c::RemoveProc, 1}, {c::SetupProc, 1},
                                {c::TextFree, 9}});
    plant_call_counts(f, kWaiting, {{kListed, 2}, {kStampOf, 2}, {kDateRow, 2}, {kTitleRow, 2}, {c::LoadJoint, 1},
                                    {c::GObjObject, 1}, {c::SetupGXLink, 1}, {c::AddAnimAll, 1}, {c::ReqAnimAll, 1},
                                    {kArrows, 1}, {c::RemoveProc, 2}, {c::SetupProc, 2}, {c::TextFree, 9}});
    plant_call_counts(f, kFreeProc, {{c::GObjFree, 1}});
    plant_call_counts(f, kEntry, {{c::LoadSections, 1}, {kSort, 1}, {c::GObjCreate, 2}, {c::MemAlloc, 1},
                                  {c::OSReport, 1}, {c::Assert, 1}, {kInit, 1}, {c::InitUserData, 1},
                                  {c::SetupProc, 2}, {c::TextFree, 1}, {c::TextCreate, 1}, {c::TextMessage, 1}});
    f.set_u32(kInfoGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kColour, 0x8899AABB);
    // The order starts as the identity, so with top row t the row i shows entry t + i unless a
    // test rewrites the bytes.
    for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, u8(i));
  }
  u32 call_r3(u32 fn, u32 r3) {
    f.clear_calls();
    run(fn, r3);
    return f.cpu().regs.gpr[3];
  }
  // Fills both columns of text slots, or empties them when first is 0. With 0x8064A000, row 2 gets
  // the date text 0x8064A020 and the title text 0x8064A028, so a freed address names its row and
  // column.
  void set_rows(u32 first) {
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kData + 8 + 4 * i, first ? first + 0x10 * i : 0);
      f.set_u32(kData + 24 + 4 * i, first ? first + 0x10 * i + 8 : 0);
    }
  }
};

TEST_F(InfoRows, AnEntryIsListedByItsUnlockWordSaveTheLanguageEntriesAnd62) {
  // Entry 62 is unlocked on purpose, to show that it is refused even so; entry 7 is left out as
  // the plain locked case.
  unlocked = {0, 5, 31, 32, 52, 53, 62, 65};
  struct Case {
    u32 entry;
    u32 jp, us;
    u32 result;
  };
  // Entry 52 is refused while the US setting is nonzero and 53 while the JP one is. The values
  // 0x100 and 0x80000000 show that the whole word counts, not its low byte or its sign. An
  // unlocked 52 answers 0x80000000 >> 20 = 0x800.
  const Case cases[] = {{0, 0, 0, 0x80000000}, {5, 1, 1, 0x04000000}, {31, 0, 0, 1},  {32, 0, 0, 0x80000000},
                        {7, 0, 0, 0},          {62, 0, 0, 0},         {52, 0, 0, 0x00000800},
                        {52, 0, 0x100, 0},     {52, 1, 0, 0x00000800}, {53, 1, 0, 0}, {53, 0, 1, 0x00000400},
                        {53, 0x80000000, 0, 0}, {65, 0, 0, 0x40000000}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("entry {} jp {} us {}", k.entry, k.jp, k.us));
    jp = k.jp;
    us = k.us;
    EXPECT_EQ(call_r3(kListed, k.entry), k.result);
    // Entries 52 and 53 are both unlocked, so a result of 0 there means the setting refused them
    // before the unlock word was asked. Entry 7 also gives 0, but only after asking once.
    EXPECT_EQ(f.calls_to(kUnlock).size(), (k.entry == 62 || (k.result == 0 && k.entry >= 52 && k.entry <= 53)) ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kSettingUS).size(), k.entry == 52 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSettingJP).size(), k.entry == 53 ? 1u : 0u);
  }
}

TEST_F(InfoRows, TheCountAsksEachEntryOnceInOrder) {
  unlocked = {1, 2, 52, 53, 62, 64};
  us = 1;
  // The count takes no argument, so 0x77 in r3 must not leak into the result. Of the six unlocked
  // entries, 52 falls to the US setting and 62 is refused outright.
  EXPECT_EQ(call_r3(kCountListed, 0x77), 4u);  // 1, 2, 53, 64
  std::vector<u32> asked;
  for (u32 e = 0; e < 66; ++e)
    if (e != 62 && e != 52) asked.push_back(e);  // 52 is not asked while the setting is US
  EXPECT_EQ(arg_of(kUnlock, 3), asked);
}

// The order the two loops leave, written from their steps.
std::vector<u8> sorted(const std::set<u32>& listed, const std::vector<u32>& stamp) {
  // An independent model of the sort that starts from the identity, whatever the order held
  // before. The first pair of loops brings the listed entries forward and the second sorts them by
  // stamp.
  std::vector<u8> o(66);
  for (u32 i = 0; i < 66; ++i) o[i] = u8(i);
  auto avail = [&](u8 e) { return listed.count(e) != 0; };
  // Slot i keeps swapping with each later slot until it holds a listed entry, so the unlisted ones
  // shift as well. If only entry 2 is listed, 0, 1, 2 becomes 1, 0, 2 and then 2, 0, 1. The tail's
  // exact bytes depend on this, and the test compares them too.
  for (u32 i = 0; i < 66; ++i)
    for (u32 j = i + 1; j < 66; ++j)
      if (!avail(o[i])) std::swap(o[i], o[j]);
  for (u32 i = 0; i < 66; ++i)
    for (u32 j = i + 1; j < 66; ++j) {
      if (!avail(o[j])) continue;
      // An equal stamp does not swap, yet ties can still change places. With stamps 5, 5, 3 for
      // entries 0, 1, 2, entry 2 swaps with entry 0, and the tie between 1 and 0 then stays as it
      // fell, giving 2, 1, 0.
      if (avail(o[i]) && stamp[o[j]] >= stamp[o[i]]) continue;
      std::swap(o[i], o[j]);
    }
  return o;
}

TEST_F(InfoRows, TheOrderPutsTheListedEntriesFirstOldestFirstWithTheLoopsTies) {
  struct Case {
    std::set<u32> listed;
    std::vector<std::pair<u32, u32>> stamps;
    std::vector<u8> head;
  };
  // The third case crosses the sign bit: unsigned, 0x7FFFFFFF comes before 0x80000000, while a
  // signed compare would put entry 65 first. The last case has no hand-written head and rests on
  // the model, which gives 40, 20, 30, 10, 50, since 40 trades places with 10.
  const Case cases[] = {
      {{0, 1, 2}, {{0, 5}, {1, 5}, {2, 3}}, {2, 1, 0}},
      {{}, {}, {}},
      {{65, 3, 40}, {{65, 0x80000000}, {3, 0x7FFFFFFF}, {40, 0xFFFFFFFF}}, {3, 65, 40}},
      {{10, 20, 30, 40, 50}, {{10, 9}, {20, 9}, {30, 9}, {40, 1}, {50, 9}}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.listed.size());
    unlocked = k.listed;
    std::vector<u32> stamp(66, 0xDEAD0000);
    // Unlisted entries get stamps as well, so a sort that compared them without the listed check
    // would give another order.
    for (u32 e = 0; e < 66; ++e) stamp[e] = 0x5000 + 7 * e;
    for (const auto& [e, s] : k.stamps) stamp[e] = s;
    for (u32 e = 0; e < 66; ++e) f.set_u32(kStamps + 4 * e, stamp[e]);
    // The filler is no valid entry, so the sort has to write the starting order itself rather than
    // shuffle what is there.
    for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, 0xEE);
    run(kSort);
    const auto want = sorted(k.listed, stamp);
    for (u32 i = 0; i < k.head.size(); ++i) EXPECT_EQ(want[i], k.head[i]) << i;  // the oracle itself
    for (u32 i = 0; i < 66; ++i) EXPECT_EQ(rt::read8(f.cpu(), kOrder + i), want[i]) << i;
  }
}

TEST_F(InfoRows, TheDateLinePlacesItsTextAndPrintsTheCalendarByLanguage) {
  for (const u32 lang : {0u, 1u})
    for (const u32 row : {0u, 3u}) {
      SCOPED_TRACE(fmt::format("US {} row {}", lang, row));
      saved_us = lang;
      texts = 0;
      // Row 3 starts with its slots filled and row 0 with them empty, so one run has to free the
      // old text, 0x8064A030, and the other must free nothing.
      set_rows(row == 3 ? 0x8064A000 : 0);
      f.clear_calls();
      f.cpu().regs.gpr[4] = row;
      f.cpu().regs.gpr[5] = 0x41;
      f.cpu().regs.gpr[6] = 0xCAFEF00D;
      run(kDateRow, kGObj);
      // The row returns what its second line call returned, which the stub marks with that call's
      // format address.
      EXPECT_EQ(f.cpu().regs.gpr[3], 0x1000u + 0x803EFC30u);
      EXPECT_EQ(arg_of(c::TextFree, 3), row == 3 ? std::vector<u32>{0x8064A030} : std::vector<u32>{});
      EXPECT_EQ(testing::call_text(f.calls_to(kLineText).at(0)), "803A6754(00000000, 00000001)");
      const u32 t = kTexts;
      EXPECT_EQ(rt::read32(f.cpu(), kData + 8 + 4 * row), t);
      EXPECT_EQ(rt::read32(f.cpu(), t + 0), std::bit_cast<u32>(-7.5f));
      // The place is one fused multiply-add, rounded once, and the compare is on bits: a separate
      // multiply and add could differ in the last place. Row 0 gives -5.8 and row 3 about 4.55.
      EXPECT_EQ(rt::read32(f.cpu(), t + 4), std::bit_cast<u32>(std::fma(3.45f, f32(row), -5.8f)));
      EXPECT_EQ(rt::read32(f.cpu(), t + 8), std::bit_cast<u32>(17.0f));
      EXPECT_EQ(rt::read32(f.cpu(), t + 48), 0x8899AABBu);
      EXPECT_EQ(rt::read8(f.cpu(), t + 74), 2u);
      EXPECT_EQ(rt::read32(f.cpu(), t + 36), std::bit_cast<u32>(0.03f));
      EXPECT_EQ(rt::read32(f.cpu(), t + 40), std::bit_cast<u32>(0.03f));
      const auto cal = f.calls_to(kCalendar).at(0);
      EXPECT_EQ(cal.arg(3), 0xCAFEF00Du);
      const u32 sp = cal.sp;
      // The calendar record takes seven bytes from sp + 16, just below the six digit strings that
      // start at sp + 24.
      EXPECT_EQ(cal.arg(4), sp + 16);
      std::vector<std::string> digits;
      for (const auto& d : f.calls_to(kDigits))
        digits.push_back(fmt::format("sp+{} {} {:#x}", d.arg(3) - sp, d.arg(4), d.arg(5)));
      // The order of the calls is part of the check: the last three bytes come first, then the
      // halfword, then the bytes at +2 and +3. The halfword is passed with 4 where each byte has
      // 2.
      EXPECT_EQ(digits, (std::vector<std::string>{"sp+40 2 0xa3", "sp+36 2 0xb4", "sp+32 2 0xc5", "sp+44 4 0x8123",
                                                  "sp+28 2 0x81", "sp+24 2 0x92"}));
      const auto lines = f.calls_to(kLine);
      ASSERT_EQ(lines.size(), 2u);
      // Only the first line depends on the language: the halfword's string, at sp + 44, goes last
      // for US and first otherwise. The second line keeps one order for both.
      const std::vector<u32> date = lang ? std::vector<u32>{28, 24, 44} : std::vector<u32>{44, 28, 24};
      EXPECT_EQ(lines[0].arg(3), t);
      EXPECT_EQ(lines[0].arg(4), 0x803EFC24u);
      EXPECT_EQ((std::vector<u32>{lines[0].arg(5) - sp, lines[0].arg(6) - sp, lines[0].arg(7) - sp}), date);
      EXPECT_EQ(lines[0].farg(1), 0.0);
      EXPECT_EQ(lines[0].farg(2), 0.0);
      EXPECT_EQ(lines[1].arg(4), 0x803EFC30u);
      EXPECT_EQ((std::vector<u32>{lines[1].arg(5) - sp, lines[1].arg(6) - sp, lines[1].arg(7) - sp}),
                (std::vector<u32>{40, 36, 32}));
      EXPECT_EQ(lines[1].farg(1), 0.0);
      EXPECT_EQ(lines[1].farg(2), 40.0);
      // The variadic calls' floating-point flag is expected clear, even though f1 and f2 hold the
      // two values checked above.
      for (const auto& l : lines) EXPECT_FALSE(l.float_args());
    }
}

TEST_F(InfoRows, TheTitleRowShowsTheEntrysPrizeMessage) {
  for (const u32 row : {0u, 2u, 3u}) {
    SCOPED_TRACE(row);
    texts = 0;
    // Only row 2 has an old title to free, at 0x8064A000 + 0x20 + 8.
    set_rows(row == 2 ? 0x8064A000 : 0);
    f.clear_calls();
    f.cpu().regs.gpr[4] = row;
    f.cpu().regs.gpr[5] = 0x3C;
    run(kTitleRow, kGObj);
    EXPECT_EQ(arg_of(c::TextFree, 3), row == 2 ? std::vector<u32>{0x8064A028} : std::vector<u32>{});
    const auto made = f.calls_to(c::TextCreate).at(0);
    EXPECT_EQ(made.arg(3), 0u);
    EXPECT_EQ(made.arg(4), 0u);
    EXPECT_EQ(made.farg(1), -5.0);
    // The float argument sits in its register widened to double, so the fused single result is
    // widened before its bits are compared. Row 2 gives about 1.0.
    EXPECT_EQ(std::bit_cast<u64>(made.farg(2)), std::bit_cast<u64>(f64(std::fma(3.45f, f32(row), -5.9f))));
    EXPECT_EQ(made.farg(3), 17.0);
    EXPECT_EQ(made.farg(4), f64(514.2857f));
    EXPECT_EQ(made.farg(5), f64(142.85715f));
    EXPECT_EQ(rt::read32(f.cpu(), kData + 24 + 4 * row), kTexts);
    EXPECT_EQ(rt::read32(f.cpu(), kTexts + 36), std::bit_cast<u32>(0.035f));
    EXPECT_EQ(rt::read32(f.cpu(), kTexts + 40), std::bit_cast<u32>(0.035f));
    EXPECT_EQ(rt::read8(f.cpu(), kTexts + 72), 1u);
    const auto no = f.calls_to(kMessageNo).at(0);
    EXPECT_EQ(no.arg(3), 0x3Cu);
    EXPECT_EQ(no.arg(4), 1213u);
    EXPECT_EQ(no.arg(5), no.sp + 14);
    EXPECT_EQ(no.arg(6), 0u);
    // The stub stores 0x8000 + 0x3C as a halfword, and the message call must get it zero-extended;
    // a signed load would pass FFFF803C.
    EXPECT_EQ(testing::call_text(f.calls_to(c::TextMessage).at(0)), fmt::format("803A6368({:08X}, 0000803C)", kTexts));
  }
}

TEST_F(InfoRows, TheArrowsShowWhereRowsLieAboveOrBelow) {
  // Five listed entries against four rows leave one scroll step: at top 0 the fifth entry lies
  // below, and at top 1 the rows end exactly at it, since 1 + 4 = 5.
  unlocked = {1, 2, 3, 4, 5};
  struct Case {
    u8 top;
    u32 up, down;
  };
  // Flag 0x10 is set on an arrow with nothing to point to and cleared on one that shows. Top 0x80
  // has to count as 128, with rows above it and none below.
  const Case cases[] = {{0, c::SetFlagsAll, c::ClearFlagsAll}, {1, c::ClearFlagsAll, c::SetFlagsAll},
                        {0x80, c::ClearFlagsAll, c::SetFlagsAll}};
  for (const u32 fn : {kArrows, kShown})
    for (const auto& k : cases) {
      SCOPED_TRACE(fmt::format("{:x} top {}", fn, k.top));
      // Page 29 keeps the shown proc on the page; with another value it would take its leaving
      // path instead of setting the arrows.
      f.set_u8(kPage, 29);
      f.set_u8(kData, k.top);
      f.clear_calls();
      run(fn, kGObj);
      const auto find = f.calls_to(c::FindJoint);
      ASSERT_EQ(find.size(), 2u);
      // Both functions place the joint they look up in a stack slot and use that slot for both
      // lookups, but at different offsets in their frames.
      const u32 slot = fn == kArrows ? 12 : 20;
      EXPECT_EQ(find[0].arg(3), kJoint);
      EXPECT_EQ(find[0].arg(4), find[0].sp + slot);
      EXPECT_EQ(find[0].arg(5), 2u);
      EXPECT_EQ(find[1].arg(4), find[1].sp + slot);
      EXPECT_EQ(find[1].arg(5), 1u);
      std::vector<std::string> flags;
      for (const auto& x : f.calls())
        if (x.target == c::SetFlagsAll || x.target == c::ClearFlagsAll) flags.push_back(testing::call_text(x));
      EXPECT_EQ(flags, (std::vector<std::string>{fmt::format("{:08X}({:08X}, 00000010)", k.up, joint_at(2)),
                                                 fmt::format("{:08X}({:08X}, 00000010)", k.down, joint_at(1))}));
      EXPECT_EQ(testing::call_text(f.calls().back()), fmt::format("8022ED6C({:08X}, 803EFC08)", kJoint));
    }
}

TEST_F(InfoRows, TheInputScrollsOneEntryWhereTheListAllowsAndBackWins) {
  unlocked = {0, 1, 2, 3, 4, 5};
  // With the two row builders stubbed, their arguments are recorded and the scroll is tested apart
  // from the texts they make.
  f.stub(kDateRow);
  f.stub(kTitleRow);
  struct Case {
    u32 buttons;
    u8 top, after;
    bool moves;
  };
  // With six listed entries, down is allowed at top 1, since 1 + 4 is below 6, and refused at top
  // 2. 0x3 moves up only, 0x22 leaves the page without a scroll, and 0x10 is not handled.
  const Case cases[] = {{0x1, 2, 1, true}, {0x1, 0, 0, false}, {0x3, 1, 0, true},  {0x2, 1, 2, true},
                        {0x2, 2, 2, false}, {0x22, 1, 1, false}, {0x10, 1, 1, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} top {}", k.buttons, k.top));
    f.set_u8(kData, k.top);
    set_rows(0x8064A000);
    f.clear_calls();
    texts = 0;
    top_at_sound = 0xFF;
    input = k.buttons;
    // The argument is junk: the proc finds its page through kInfoGObj, which the row builders'
    // first argument confirms further down.
    run(kInput, 0x8BADF00D);
    EXPECT_EQ(rt::read8(f.cpu(), kData), k.after);
    // Back plays sound 0 and then switches the menu as its last call. The top row, already
    // compared above, stays as it was.
    if (k.buttons & 0x20) {
      EXPECT_EQ(testing::call_texts(f).back(), "80229894(00000005, 00000004, 00000003)");
      EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{0});
      continue;
    }
    if (!k.moves) {
      EXPECT_TRUE(f.calls_to(c::Sound).empty());
      EXPECT_TRUE(f.calls_to(c::TextFree).empty());
      continue;
    }
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    // Up moves before its sound; down after.
    EXPECT_EQ(top_at_sound, (k.buttons & 0x1) ? k.after : k.top);
    // Old texts are freed row by row, date before title, not one column after the other.
    std::vector<u32> freed;
    for (u32 i = 0; i < 4; ++i) {
      freed.push_back(0x8064A000 + 0x10 * i);
      freed.push_back(0x8064A008 + 0x10 * i);
    }
    EXPECT_EQ(arg_of(c::TextFree, 3), freed);
    std::vector<u32> rows_entries;
    for (u32 i = 0; i < 4; ++i)
      if (k.after + i <= 5) rows_entries.push_back(k.after + i);
    EXPECT_EQ(arg_of(kDateRow, 5), rows_entries);
    EXPECT_EQ(arg_of(kTitleRow, 5), rows_entries);
    std::vector<u32> stamps;
    // The date row gets the stamp's value, loaded from the address the stamp call returned.
    for (const u32 e : rows_entries) stamps.push_back(rt::read32(f.cpu(), kStamps + 4 * e));
    EXPECT_EQ(arg_of(kDateRow, 6), stamps);
    EXPECT_EQ(arg_of(kDateRow, 3), std::vector<u32>(rows_entries.size(), kGObj));
  }
}

TEST_F(InfoRows, TheRecordStartsInItsStoreOrder) {
  const auto log = run(kInit, kData);
  std::vector<std::string> want = {fmt::format("{:08X}: 00", kData), fmt::format("{:08X}: 0000000A", kData + 4),
                                   fmt::format("{:08X}: 00000000", kData + 40)};
  // After the top row, the wait of 10 and the page title, the slots are cleared row by row, date
  // then title. The two stores after this loop, at +20 and +36, are row 3's pair in the same
  // pattern.
  for (u32 i = 0; i < 3; ++i) {
    want.push_back(fmt::format("{:08X}: 00000000", kData + 8 + 4 * i));
    want.push_back(fmt::format("{:08X}: 00000000", kData + 24 + 4 * i));
  }
  want.push_back(fmt::format("{:08X}: 00000000", kData + 20));
  want.push_back(fmt::format("{:08X}: 00000000", kData + 36));
  EXPECT_EQ(testing::store_texts(log), want);
}

TEST_F(InfoRows, TheEntryReturnsTheInputProcAndAssertsOnAFailedRecord) {
  // The sort has its own test, so here only the entry's own steps run.
  f.stub(kSort);
  f.set_u8(kPage, 0x85);
  run(kEntry);
  expect_page_entered(f, 29, 0x85);
  expect_sections_loaded(f, 0x804A0958, {0x803EFC6C, 0x803EFC84, 0x803EFCA0, 0x803EFCC0});
  // The entry sets up two procs, the waiting one on the first GObj and the input one on the
  // second, and returns the second. The first GObj is the page, and its address is kept in
  // kInfoGObj.
  EXPECT_EQ(f.cpu().regs.gpr[3], kProcs + 0x40);
  // 44 bytes is the record exactly: its last word, the page title, is at +40.
  EXPECT_EQ(arg_of(c::MemAlloc, 3), std::vector<u32>{44});
  EXPECT_EQ(arg_of(c::SetupProc, 4), (std::vector<u32>{kWaiting, kInput}));
  EXPECT_EQ(arg_of(c::SetupProc, 3), (std::vector<u32>{kGObjs, kGObjs + 0x400}));
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x40 + 0x0D), 0xEFu);
  EXPECT_EQ(rt::read32(f.cpu(), kInfoGObj), kGObjs);
  EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), 10u);
  expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, 163);
  EXPECT_EQ(rt::read32(f.cpu(), kRecords + 40), kTexts);
  // The record's set-up clears the title slot first, so there is no old title to free.
  EXPECT_TRUE(f.calls_to(c::TextFree).empty());
  f.clear_calls();
  // A record of 0 stands for a failed allocation: the entry reports, then asserts, and the assert
  // ends the run by throwing.
  record = 0;
  EXPECT_THROW(run(kEntry), std::runtime_error);
  EXPECT_EQ(arg_of(c::OSReport, 3), std::vector<u32>{0x803EFC3C});
  EXPECT_EQ(testing::call_texts(f).back(), "80388220(803EFC54, 00000267, 803EFC60)");
}

TEST_F(InfoRows, ThePageWaitsThenBuildsFromTheOrderAndLeavesIntoTheFree) {
  unlocked = {4, 9};
  f.stub(kDateRow);
  f.stub(kTitleRow);
  for (u32 i = 0; i < 66; ++i) f.set_u8(kOrder + i, u8(65 - i));
  // Only slots 1 and 3 of the first four hold listed entries; slots 0 and 2 keep 65 and 63, which
  // are locked.
  f.set_u8(kOrder + 1, 9);
  f.set_u8(kOrder + 3, 4);
  f.set_u8(kData, 2);  // top is not used by the first rows
  f.set_u8(kPage, 29);
  f.set_u32(kData + 4, 2);
  run(kWaiting, kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 1u);
  EXPECT_TRUE(f.calls_to(c::LoadJoint).empty());
  // A wait of 2 only counted down to 1 above and built nothing. At 0 the proc builds the rows and
  // the model and hands over to the shown proc.
  f.set_u32(kData + 4, 0);
  f.clear_calls();
  procs = 0;
  run(kWaiting, kGObj);
  // A row keeps its slot number in the order, so unlisted slots leave gaps instead of the rows
  // closing up.
  EXPECT_EQ(arg_of(kDateRow, 4), (std::vector<u32>{1, 3}));
  EXPECT_EQ(arg_of(kDateRow, 5), (std::vector<u32>{9, 4}));
  EXPECT_EQ(arg_of(kTitleRow, 5), (std::vector<u32>{9, 4}));
  EXPECT_EQ(testing::call_text(f.calls_to(c::SetupGXLink).at(0)),
            fmt::format("8039069C({:08X}, 80391070, 00000004, 00000080)", kGObj));
  EXPECT_EQ(arg_of(c::GObjObject, 4), std::vector<u32>{0x9A});
  EXPECT_EQ(f1_of(c::ReqAnimAll), std::vector<f64>{0.0});
  EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kShown});
  EXPECT_EQ(order_of({c::ReqAnimAll, c::FindJoint, c::RemoveProc, c::SetupProc}).back(), c::SetupProc);
  // Leaving from either proc: the free proc, the rows cleared, the title freed.
  for (const u32 fn : {kWaiting, kShown}) {
    SCOPED_TRACE(fn);
    // A page byte other than 29 means the menu has moved on, and either proc then clears up and
    // installs the free proc.
    f.set_u8(kPage, 5);
    set_rows(0x8064A000);
    // Row 1's date slot is emptied, so 0x8064A010 must be missing from the freed texts while that
    // row's title, 0x8064A018, is still freed.
    f.set_u32(kData + 12, 0);
    f.set_u32(kData + 40, 0x8064AF00);
    f.clear_calls();
    run(fn, kGObj);
    EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kFreeProc});
    EXPECT_EQ(arg_of(c::RemoveProc, 3), std::vector<u32>{kRunningProc});
    EXPECT_EQ(arg_of(c::TextFree, 3), (std::vector<u32>{0x8064A000, 0x8064A008, 0x8064A018, 0x8064A020, 0x8064A028,
                                                        0x8064A030, 0x8064A038, 0x8064AF00}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kData + 8 + 4 * i), 0u);
    // The page title's text is freed, but its word stays in the record, unlike the row slots,
    // which go back to 0.
    EXPECT_EQ(rt::read32(f.cpu(), kData + 40), 0x8064AF00u);
  }
  f.clear_calls();
  // The free proc makes a single call, which frees the page's GObj; the texts were already freed
  // on leaving.
  run(kFreeProc, kGObj);
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{fmt::format("80390228({:08X})", kGObj)});
}

}  // namespace
}  // namespace korv::game::mn_option_pages::info_rows
