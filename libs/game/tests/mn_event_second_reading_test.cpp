// The event match select read a second time: the scroll limit over the
// cleared count and the unlock queries (whole-word answers), the record
// start, the input proc's branches and sites, the record text's digits and
// formats, one list row's placement, and the entry's variadic section list.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_event_fixture.h"

namespace korv::game::mn_event_second_reading {
namespace {

using namespace mn_event_fixture;
// The root joint that the expectations for find, loop_range, req_all and load_joint refer to.
constexpr u32 kModel = mn_event_fixture::kRoot;

constexpr u32 kDbLevel = 0x804D4A08;
// CR bit 6, counted from the most significant end: 1 << (31 - 6). The PowerPC SysV convention has
// the caller of a variadic function set it when floating-point arguments travel in registers and
// clear it otherwise.
constexpr u32 kCrFloatArgs = 0x02000000;

// The first `n` list positions cleared, answered with a word whose low byte is 0.
void clear_first(Screen& s, u32 n) {
  // The lambda copies n, so it stays valid after this helper returns. Answering 0x100 instead of 1
  // makes a port that narrows the answer to a byte count nothing as cleared.
  s.r3[fn::cleared] = [n](rt::Cpu& c) { return c.regs.gpr[3] < n ? 0x100u : 0u; };
}

// Walks the limit up its steps. The cleared count alone picks 1, 6, 11, 16 or 20. From 27 to 49
// the unlock answers pick 21, 30 or 41, and from 50 the all-events answer picks 41 or 42. Both
// sides of the lower steps are listed, so an off-by-one comparison fails.
TEST(EventReadingLimit, ClearedCountAndUnlockedKinds) {
  struct Case {
    const char* what;
    u32 db_level, cleared;
    // 0xFF works as "none" because it is not among the kinds that limit asks about.
    u32 locked_kind;  // a kind answered 0, or 0xFF for none
    u32 all_events;
    u32 limit;
    std::vector<std::string> unlock_queries;
  };
  // The log prints arguments in hex, while locked_kind in the table below is decimal: 0x14 is kind
  // 20 and 0x15 is kind 21. The order matters, since the queries stop at the first locked kind.
  const std::vector<std::string> first4 = {"unlocked(14)", "unlocked(7)", "unlocked(f)", "unlocked(15)"};
  std::vector<std::string> all11 = first4;
  for (const char* k : {"unlocked(a)", "unlocked(9)", "unlocked(3)", "unlocked(18)", "unlocked(19)",
                        "unlocked(16)", "unlocked(17)"})
    all11.push_back(k);
  std::vector<std::string> to25 = all11;
  // Keeps the queries up to and including unlocked(19), which is kind 25. With that kind locked,
  // the last two, 0x16 and 0x17, must not be asked.
  to25.resize(9);
  // The debug level is compared as a signed number: 0xFFFFFFFF is -1 and takes the normal path. At
  // 27 cleared, one locked kind among the first four gives 21. At 49, those four unlocked but a
  // later one locked gives 30, and all eleven unlocked gives 41. At 50 the unlock queries are
  // skipped altogether.
  const Case cases[] = {
      {"a negative debug level is below 3", 0xFFFFFFFF, 0, 0xFF, 0, 1, {}},
      {"five cleared", 0, 5, 0xFF, 0, 1, {}},
      {"six", 0, 6, 0xFF, 0, 6, {}},
      {"nine", 0, 9, 0xFF, 0, 6, {}},
      {"ten", 0, 10, 0xFF, 0, 11, {}},
      {"fifteen", 0, 15, 0xFF, 0, 11, {}},
      {"sixteen", 0, 16, 0xFF, 0, 16, {}},
      {"twenty-one", 0, 21, 0xFF, 0, 16, {}},
      {"twenty-two", 0, 22, 0xFF, 0, 20, {}},
      {"twenty-six", 0, 26, 0xFF, 0, 20, {}},
      {"27, the first kind locked", 2, 27, 20, 0, 21, {"unlocked(14)"}},
      {"27, the fourth kind locked", 0, 27, 21, 0, 21, first4},
      {"49, kind 25 locked", 0, 49, 25, 0, 30, to25},
      {"49, the last kind locked", 0, 49, 23, 0, 30, all11},
      {"49, all unlocked", 0, 49, 0xFF, 0, 41, all11},
      {"50 cleared, not all events", 0, 50, 0xFF, 0, 41, {}},
      {"50 cleared, all events", 0, 50, 0xFF, 0x100, 42, {}},
      {"51 cleared, all events", 0, 51, 0xFF, 0x80, 42, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.f.set_u32(kDbLevel, k.db_level);
    clear_first(s, k.cleared);
    // Answers at and above 0x80 and with a zero low byte: the whole word decides.
    s.r3[fn::unlocked] = [&k](rt::Cpu& c) { return c.regs.gpr[3] == k.locked_kind ? 0u : 0x200u; };
    // The table's 0x100 has a zero low byte and 0x80 is negative as a signed byte; both must count
    // as yes.
    s.r3[fn::all_events] = [&k](rt::Cpu&) { return k.all_events; };
    s.run(fn::limit);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.limit);
    // Positions 0 to 0x32 are all queried whatever the count turns out to be, so there is no early
    // exit. The largest limit fits this: top 42 plus row 8 is position 50, the last one.
    EXPECT_EQ(s.only("cleared(").size(), 51u);
    EXPECT_EQ(s.only("cleared(").back(), "cleared(32)");
    EXPECT_EQ(s.only("unlocked("), k.unlock_queries);
    // The all-events question is put once, and not before 50 events are cleared.
    EXPECT_EQ(s.only("all_events(").size(), k.cleared >= 50 ? 1u : 0u);
  }
}

// Level 3 returns the top limit before any query is made, which the empty log proves.
TEST(EventReadingLimit, DebugLevelThreeAsksNothing) {
  Screen s;
  s.f.set_u32(kDbLevel, 3);
  s.run(fn::limit);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 42u);
  EXPECT_TRUE(s.log.empty());
}

// init splits the start position into a top and a row. A start above the limit gives top = limit
// and row = start - limit; any other start becomes the top itself with row 0.
TEST(EventReadingInit, StartAgainstLimit) {
  struct Case {
    const char* what;
    u32 start, limit;
    u32 top;
    u8 row;
  };
  // For 12 against 6, the top is 6 and the row 12 - 6 = 6. For 0x105 the difference is 0xFF,
  // stored as a byte although the list has nine rows. 0xFFFFFFFE is -2 in the signed comparison,
  // so it passes through as the top.
  const Case cases[] = {
      {"start above the limit", 12, 6, 6, 6},
      {"start below", 3, 6, 3, 0},
      {"start at the limit", 6, 6, 6, 0},
      {"far above: the row is not clamped", 0x105, 6, 6, 0xFF},
      {"negative start is below (signed)", 0xFFFFFFFE, 6, 0xFFFFFFFE, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.stub_own({{fn::limit, "limit", 0, 0}});
    s.r3[fn::limit] = [&k](rt::Cpu&) { return k.limit; };
    // A marker next to the row byte: a row stored wider than one byte would overwrite it.
    s.f.set_u8(kData + 1, 0xA5);
    s.run(fn::init, {kData, k.start});
    EXPECT_EQ(s.u32_at(kData + 4), k.top);
    EXPECT_EQ(s.u8_at(kData), k.row);
    EXPECT_EQ(s.u8_at(kData + 1), 0xA5);
    std::vector<std::string> want = {fmt::format("{:08X}: {:08X}", kData + 4, k.top),
                                     fmt::format("{:08X}: {:02X}", kData, k.row),
                                     fmt::format("{:08X}: 00000000", kData + 0x78),
                                     fmt::format("{:08X}: 00000000", kData + 0x74)};
    // Three arrays of nine words lie back to back: 0x08 + 36 = 0x2C, 0x2C + 36 = 0x50, and 0x50 +
    // 36 = 0x74, where the two single text slots start. They are cleared row by row, one word from
    // each array, not array after array.
    for (u32 i = 0; i < 9; ++i)
      for (const u32 base : {0x08u, 0x2Cu, 0x50u}) want.push_back(fmt::format("{:08X}: 00000000", kData + base + 4 * i));
    // Compares order and width of the stores as well as their values, over the whole 124-byte
    // record.
    EXPECT_EQ(s.stores_in(kData, kData + 124), want);
  }
}

// The input proc with the unit's row and detail functions standing in.
struct Input : Screen {
  // The stubbed answers read limit and input through this pointer at call time, so a test may
  // change them after construction. A copied Input would still answer from the original object.
  u32 limit = 6;
  u32 input = 0;
  Input() {
    // The number after each name is how many integer arguments the log shows, as in marks with one
    // and row with two.
    stub_own({{fn::limit, "limit", 0, 0},
              {fn::marks, "marks", 1, 0},
              {fn::portrait, "portrait", 2, 0},
              {fn::row, "row", 2, 0},
              {fn::record, "record", 2, 0},
              {fn::description, "description", 2, 0}});
    r3[fn::limit] = [this](rt::Cpu&) { return limit; };
    r3[fn::menu_input] = [this](rt::Cpu&) { return input; };
    // These answers carry extra bits above the low byte. Where the proc must narrow a value to a
    // byte, an expectation such as fffffff2 for the fighter 0x1F2 shows both the cut and the sign
    // extension.
    r3[fn::event_at] = [](rt::Cpu& c) { return c.regs.gpr[3] + 0x100; };
    r3[fn::fighter_of] = [](rt::Cpu&) { return 0x1F2u; };
    r3[fn::position_of] = [](rt::Cpu& c) { return c.regs.gpr[3] + 0x200; };
    r3[fn::timed] = [](rt::Cpu&) { return 0x301u; };
    r3[fn::pressing_port] = [](rt::Cpu&) { return 0x1F3u; };
  }
  // Runs one frame of the input proc with the given buttons and list state. Row and top are
  // written again on each press, so a second press does not continue from where the first one left
  // the list.
  void press(u32 bits, u8 row, i32 top) {
    input = bits;
    set_list(row, top);
    f.clear_calls();
    run(fn::input);
  }
  // The calls of a full redraw: rows 0 to 8 in order, each with the position top + i. The cast
  // makes a negative position print as its 32-bit pattern.
  std::vector<std::string> rows(i32 top) {
    std::vector<std::string> out;
    for (i32 i = 0; i < 9; ++i) out.push_back(fmt::format("row({:x}, {:x})", i, u32(top + i)));
    return out;
  }
};

// While the lock is nonzero, a frame only counts it down and clears the halfword and word behind
// it. 0x8000 shows that the counter is unsigned, since a signed "above zero" test would treat it
// as expired. The back button is held, yet the input is not even fetched.
TEST(EventReadingInput, LockCountsDownWithoutReading) {
  Input s;
  s.f.set_u16(kLock, 0x8000);
  s.f.set_u16(kLock + 2, 0xBEEF);
  s.f.set_u32(kLock + 4, 0xDEADBEEF);
  s.f.set_u32(kMenuState + 8, 0x11111111);
  s.press(0x20, 0, 0);
  EXPECT_TRUE(s.log.empty());
  EXPECT_EQ(s.u16_at(kLock), 0x7FFF);
  EXPECT_EQ(s.u16_at(kLock + 2), 0);
  EXPECT_EQ(s.u32_at(kLock + 4), 0u);
  EXPECT_EQ(s.u32_at(kMenuState + 8), 0x11111111u);
}

// Bit 0x20 is tested before the delay and before confirm (0x10) and up (0x1). The input is kept as
// a 64-bit value: the high word at +8 becomes 0 and the low word at +12 becomes 0x20 | 0x10 | 0x1
// = 0x31. The delay keeps its 7 because the proc leaves before counting it down.
TEST(EventReadingInput, BackWinsEvenDuringTheDelay) {
  Input s;
  s.f.set_u8(kDelay, 7);
  s.f.set_u8(kMenuState + 0x11, 0x99);
  s.f.set_u32(kMenuState + 8, 0xFFFFFFFF);
  s.press(0x20 | 0x10 | 0x1, 0, 0);
  EXPECT_EQ(s.log, (std::vector<std::string>{"menu_input(4)", "sound(0)", "go_to_menu(1, 1, 3)"}));
  EXPECT_EQ(s.u8_at(kMenuState + 0x11), 0);
  EXPECT_EQ(s.u32_at(kMenuState + 8), 0u);
  EXPECT_EQ(s.u32_at(kMenuState + 12), 0x31u);
  EXPECT_EQ(s.u8_at(kDelay), 7);
}

// The frame that takes the delay from 1 to 0 still ignores the confirm button and builds nothing.
// With the delay at 0 and no list yet, the following frame builds one.
TEST(EventReadingInput, DelayThenTheListIsBuiltFromTheStart) {
  Input s;
  s.stub_own({{fn::build, "build", 1, 0}});
  s.f.set_u8(kDelay, 1);
  s.f.set_u32(kListGlobal, 0);
  s.f.set_u8(kStart, 0x93);
  s.press(0x10, 0, 0);
  EXPECT_EQ(s.log, (std::vector<std::string>{"menu_input(4)"}));
  EXPECT_EQ(s.u8_at(kDelay), 0);
  // The next frame builds the list from the start byte and goes on with it.
  s.r3[fn::build] = [&s](rt::Cpu& c) {
    // The stub has to publish the list as the ported build does, because the proc carries on with
    // the list in the same frame.
    rt::write32(c, kListGlobal, kList);
    return c.regs.gpr[3];
  };
  s.press(0, 0, 0);
  // The start byte 0x93 reaches build zero-extended, unlike the fighter and port bytes.
  EXPECT_EQ(s.log, (std::vector<std::string>{"menu_input(4)", "build(93)"}));
}

// The position is 0x1F0 + 0x15 = 0x205, and its low byte 5 is what gets kept. The port answer
// 0x1F3 is cut to 0xF3 and sign-extended to fffffff3. Confirm also outranks paging and moving,
// whose bits are held too.
TEST(EventReadingInput, ConfirmKeepsThePositionByte) {
  Input s;
  s.press(0x10 | 0x400 | 0x1 | 0x2, 0x15, 0x1F0);
  EXPECT_EQ(s.log, (std::vector<std::string>{"menu_input(4)", "sound(1)", "keep_position(5)", "pressing_port()",
                                             "set_port(fffffff3)", "end_scene(2b)"}));
}

// Covers how the highlighted position moves and what is redrawn for it: a scroll redraws all nine
// rows, while a row move refreshes just the marks and the details.
TEST(EventReadingInput, PagingAndMoving) {
  struct Case {
    const char* what;
    u32 bits;
    u8 row;
    i32 top;
    u32 limit;
    i32 new_top;
    u8 new_row;
    bool sound;
  };
  // Next page is top + 9 capped at the limit: 10 gives 19, but 3 gives 6, not 12. Previous page is
  // top - 9 floored at 0: 20 gives 11, 4 gives 0. Moving changes the row first and scrolls once
  // the row is at its edge. Row 0xC8 is read unsigned, so it counts as past the last row. With
  // 0xC03 held, next page beats the rest: top 4 goes to 6.
  const Case cases[] = {
      {"next page stops at the limit", 0x400, 4, 3, 6, 6, 4, true},
      {"next page by nine", 0x400, 2, 10, 42, 19, 2, true},
      {"next page at the limit", 0x400, 4, 6, 6, 6, 4, false},
      {"previous page stops at 0", 0x800, 3, 4, 6, 0, 3, true},
      {"previous page by nine", 0x800, 3, 20, 42, 11, 3, true},
      {"previous page at 0", 0x800, 3, 0, 6, 0, 3, false},
      {"up and down: up moves the row", 0x3, 5, 2, 6, 2, 4, true},
      {"up on row 0 scrolls", 0x1, 0, 2, 6, 1, 0, true},
      {"up on row 0 at the top", 0x1, 0, 0, 6, 0, 0, false},
      {"down moves the row", 0x2, 7, 0, 6, 0, 8, true},
      {"down on row 8 scrolls", 0x2, 8, 5, 6, 6, 8, true},
      {"down on row 8 at the limit", 0x2, 8, 6, 6, 6, 8, false},
      {"down on a row above 8 scrolls", 0x2, 0xC8, 1, 6, 2, 0xC8, true},
      {"paging wins over moving", 0xC03, 1, 4, 6, 6, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.limit = k.limit;
    s.press(k.bits, k.row, k.top);
    EXPECT_EQ(s.u32_at(kData + 4), u32(k.new_top));
    EXPECT_EQ(s.u8_at(kData), k.new_row);
    // A press that changes neither top nor row is silent, and the checks below expect no redraw
    // for it either.
    EXPECT_EQ(s.only("sound("), k.sound ? std::vector<std::string>{"sound(2)"} : std::vector<std::string>{});
    const bool scrolled = k.new_top != k.top;
    EXPECT_EQ(s.only("row("), scrolled ? s.rows(k.new_top) : std::vector<std::string>{});
    // The sound flag doubles as the refresh flag, because the two occur together in every case of
    // the table.
    const bool refreshed = k.sound;
    EXPECT_EQ(s.only("marks(").size(), refreshed ? 1u : 0u);
    if (refreshed) {
      // The details of the newly highlighted position: its event id, the
      // fighter byte sign-extended.
      const u32 pos = u32(k.new_top + k.new_row) & 0xFF;
      // Top and row are the values after the press: paging from 3 to 6 with row 4 asks for
      // position 10, logged as a.
      EXPECT_EQ(s.only("event_at("), std::vector<std::string>{fmt::format("event_at({:x})", pos)});
      EXPECT_EQ(s.only("portrait("), std::vector<std::string>{fmt::format("portrait({:x}, fffffff2)", kList)});
      EXPECT_EQ(s.only("description("), std::vector<std::string>{fmt::format("description({:x}, {:x})", kList, pos)});
      EXPECT_EQ(s.only("req_all("), std::vector<std::string>{fmt::format("req_all({:x}; 1)", model_joint(9))});
    }
  }
}

// The spacing of the rows is taken from the model: joint 12's y minus joint 10's y, here -4.75 -
// 2.5 = -7.25. Joint 11, the cursor, gets the row times that spacing, so moving down from row 2 to
// row 3 puts it at -21.75.
TEST(EventReadingInput, CursorJointFollowsTheRow) {
  Input s;
  s.f.set_f32(model_joint(10) + 0x3C, 2.5f);
  s.f.set_f32(model_joint(12) + 0x3C, -4.75f);
  s.f.set_u32(model_joint(11) + 0x14, 0x00800000);
  s.press(0x2, 2, 0);
  EXPECT_EQ(s.f32_at(model_joint(11) + 0x3C), 3.0f * -7.25f);
  EXPECT_EQ(s.only("dirty("), std::vector<std::string>{fmt::format("dirty({:x})", model_joint(11))});
  // Adds bit 0x02000000 to the joint's flags. With it set, the y is still written but the joint is
  // no longer marked dirty.
  s.f.set_u32(model_joint(11) + 0x14, 0x02800000);
  s.press(0x1, 3, 0);
  EXPECT_EQ(s.f32_at(model_joint(11) + 0x3C), 2.0f * -7.25f);
  EXPECT_TRUE(s.only("dirty(").empty());
}

// Minutes, seconds and hundredths from a frame count, divisions unsigned.
TEST(EventReadingRecord, TimedRecordDigits) {
  struct Case {
    u32 frames;
    u32 minutes, seconds, hundredths;
  };
  // 12345 frames are 3 * 3600 + 25 * 60 + 45. The hundredths fit the remainder * 99 / 59,
  // truncated, so 45 gives 75 and 59 gives a full 99. Minutes wrap at 60: 61 minutes show as 1.
  // 0xFFFFFFFF has remainder 15, giving 25; signed division would give other digits.
  const Case cases[] = {
      {12345, 3, 25, 75}, {59, 0, 0, 99}, {3600 * 61 + 60 * 7 + 30, 1, 7, 50}, {0, 0, 0, 0},
      {0xFFFFFFFF, 6, 28, 25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    Screen s;
    // An old record text in the slot, which must be freed before its replacement is stored.
    s.f.set_u32(kData + 0x74, 0x80960000);
    s.r3[fn::position_of] = [](rt::Cpu& c) { return c.regs.gpr[3] + 0x300; };
    s.r3[fn::best] = [&k](rt::Cpu&) { return k.frames; };
    s.r3[fn::timed] = [](rt::Cpu&) { return 0x101u; };
    s.r3[fn::cleared] = [](rt::Cpu&) { return 0x100u; };
    // The position 0x3C7 is passed on as its low byte c7. The answer 0x300 + c7 is narrowed again
    // before best is asked, hence best(c7).
    s.run(fn::record, {kList, 0x3C7});
    EXPECT_EQ(s.only("digits("), (std::vector<std::string>{fmt::format("digits(sp+24, 2, {:x})", k.minutes),
                                                           fmt::format("digits(sp+20, 2, {:x})", k.seconds),
                                                           fmt::format("digits(sp+16, 2, {:x})", k.hundredths)}));
    EXPECT_EQ(s.only("text_free("), std::vector<std::string>{"text_free(80960000)"});
    EXPECT_EQ(s.only("position_of("), std::vector<std::string>(3, "position_of(c7)"));
    EXPECT_EQ(s.only("best("), std::vector<std::string>{"best(c7)"});
    // The three digit buffers go to the print call in reading order: minutes, seconds, hundredths.
    EXPECT_EQ(s.only("print("), std::vector<std::string>{fmt::format("print({:x}, 803ef794, sp+24, sp+20, sp+16; 0, 0)", kText)});
  }
}

// Two answers choose among the formats; the timed and cleared pair is in the test above. Kind is
// decided by the low byte, so 0x200 and 0x300 mean counted, while cleared is decided by the whole
// word.
TEST(EventReadingRecord, FormatsByKindAndClear) {
  struct Case {
    const char* what;
    u32 timed, cleared;
    u32 format;
    u32 ints;  // integer arguments after the format
    f32 x;
    u8 byte49;
  };
  const Case cases[] = {
      {"timed, not cleared", 0x101, 0, 0x803EF7A0, 3, 4.25f, 1},
      {"counted, cleared", 0x200, 0x80, 0x804D5040, 1, 3.8f, 0x5A},
      {"counted, not cleared", 0x300, 0, 0x803EF7AC, 0, 3.8f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // A marker that shows whether the byte is written: the cleared, counted record leaves 0x5A
    // alone, and the uncleared ones set it to 1.
    s.f.set_u8(kText + 0x49, 0x5A);
    s.r3[fn::best] = [](rt::Cpu&) { return 0x87654321u; };
    s.r3[fn::timed] = [&k](rt::Cpu&) { return k.timed; };
    s.r3[fn::cleared] = [&k](rt::Cpu&) { return k.cleared; };
    s.run(fn::record, {kList, 4});
    EXPECT_TRUE(s.only("digits(").empty());
    // No old text was put in the record slot, so there is nothing to free.
    EXPECT_TRUE(s.only("text_free(").empty());
    const std::vector<testing::StubCall> prints = s.f.calls_to(fn::text_print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].arg(3), kText);
    EXPECT_EQ(prints[0].arg(4), k.format);
    if (k.ints == 1) {
      EXPECT_EQ(prints[0].arg(5), 0x87654321u);
    }
    if (k.ints == 3) {
      // Uncleared timed records pass the same stack buffers although no digits were written into
      // them. The address is checked against the stack pointer at the time of the call.
      EXPECT_EQ(prints[0].arg(5), prints[0].sp + 24);
    }
    EXPECT_EQ(s.f32_at(kText), k.x);
    EXPECT_EQ(s.f32_at(kText + 4), 6.9f);
    EXPECT_EQ(s.f32_at(kText + 8), 17.0f);
    EXPECT_EQ(s.f32_at(kText + 0x24), 0.03f);
    EXPECT_EQ(s.f32_at(kText + 0x28), 0.03f);
    EXPECT_EQ(s.u8_at(kText + 0x4A), 2);
    EXPECT_EQ(s.u8_at(kText + 0x49), k.byte49);
    EXPECT_EQ(s.u32_at(kData + 0x74), kText);
  }
}

// The print calls pass f1 and f2 as named arguments and no double among the
// variable ones: CR bit 6 is cleared, whatever it held.
TEST(EventReadingRecord, PrintCallsClearTheFloatArgumentFlag) {
  Screen s;
  s.r3[fn::timed] = [](rt::Cpu&) { return 1u; };
  s.r3[fn::cleared] = [](rt::Cpu&) { return 1u; };
  // Every bit starts set, so the flag can be clear at the print call only if the code clears it
  // itself.
  s.f.cpu().regs.cr = 0xFFFFFFFF;
  s.run(fn::record, {kList, 4});
  ASSERT_EQ(s.f.calls_to(fn::text_print).size(), 1u);
  EXPECT_EQ(s.f.calls_to(fn::text_print)[0].cr & kCrFloatArgs, 0u);

  // The same check for the number text of a list row.
  Screen r;
  r.f.cpu().regs.cr = 0xFFFFFFFF;
  r.run(fn::row, {0, 0});
  ASSERT_EQ(r.f.calls_to(fn::text_print).size(), 1u);
  EXPECT_EQ(r.f.calls_to(fn::text_print)[0].cr & kCrFloatArgs, 0u);
}

TEST(EventReadingRow, TextsAndMarkPlacedFromTheRowJoints) {
  Screen s;
  s.f.set_f32(model_joint(10) + 0x38, 1.25f);
  s.f.set_f32(model_joint(10) + 0x3C, 2.5f);
  s.f.set_f32(model_joint(10) + 0x40, -3.0f);
  s.f.set_f32(model_joint(12) + 0x3C, -4.75f);
  s.f.set_f32(0x803EF764, 0.5f);
  s.f.set_f32(0x803EF768, 0.125f);
  s.f.set_f32(0x803EF770, -6.0f);
  s.f.set_f32(0x803EF774, 0.75f);
  s.f.set_u32(0x804D5028, 0x11223344);
  // Slot 3 of each of the three arrays holds an old object, so the redraw has to release all of
  // them.
  s.f.set_u32(kData + 0x08 + 4 * 3, 0x80970000);  // an old mark
  s.f.set_u32(kData + 0x2C + 4 * 3, 0x80971000);  // old number text
  s.f.set_u32(kData + 0x50 + 4 * 3, 0x80972000);  // old name text
  constexpr u32 kMark = 0x80980000, kMarkJoint = 0x80990000;
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kMark; };
  s.r3[fn::load_joint] = [](rt::Cpu&) { return kMarkJoint; };
  s.r3[fn::cleared] = [](rt::Cpu&) { return 0x100u; };
  s.r3[fn::event_at] = [](rt::Cpu&) { return 0x1FFu; };
  s.f.set_u32(0x804A0908, 0x80A10000);
  std::vector<f32> mark_at;
  s.stub_own({{fn::translation, "translation", 2, 0}});
  s.r3[fn::translation] = [&](rt::Cpu& c) {
    // The vector lives in the caller's stack frame, so it is copied during the call and not read
    // after the run.
    for (u32 i = 0; i < 3; ++i) mark_at.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i)));
    return c.regs.gpr[3];
  };
  s.run(fn::row, {3, 0x120});
  // d = -4.75 - 2.5; the mark at 3d + y, the texts at -(3d + y).
  EXPECT_EQ(mark_at, (std::vector<f32>{1.25f, -19.25f, -3.0f}));
  EXPECT_EQ(s.only("translation("), std::vector<std::string>{fmt::format("translation({:x}, sp+104)", kMarkJoint)});
  // The cleared query receives the full position 0x120, while event_at below gets its low byte 20.
  EXPECT_EQ(s.only("cleared("), std::vector<std::string>{"cleared(120)"});
  EXPECT_EQ(s.only("gobj_free("), std::vector<std::string>{"gobj_free(80970000)"});
  EXPECT_EQ(s.only("text_free("), (std::vector<std::string>{"text_free(80971000)", "text_free(80972000)"}));
  EXPECT_EQ(s.only("load_joint("), std::vector<std::string>{"load_joint(80a10000)"});
  EXPECT_EQ(s.u32_at(kData + 0x08 + 4 * 3), kMark);
  EXPECT_EQ(s.f32_at(kText + 0), 1.75f);
  EXPECT_EQ(s.f32_at(kText + 4), 19.375f);
  EXPECT_EQ(s.f32_at(kText + 8), 17.0f);
  EXPECT_EQ(s.f32_at(kText + 0x24), 0.035f);
  EXPECT_EQ(s.u8_at(kText + 0x49), 1);
  EXPECT_EQ(s.u32_at(kText + 0x30), 0x11223344u);
  // Arguments 6 and 7 are taken from the recorded call itself; what is fixed here is the text, the
  // format and the number, which is the position plus one.
  EXPECT_EQ(s.only("print("), std::vector<std::string>{fmt::format("print({:x}, 803ef77c, 121, {:x}, {:x}; 0, 0)", kText,
                                                                    s.f.calls_to(fn::text_print)[0].arg(6),
                                                                    s.f.calls_to(fn::text_print)[0].arg(7))});
  EXPECT_EQ(s.only("text_new("), std::vector<std::string>{"text_new(0, 1; -4.75, 20, 17, 364.68332, 38.38772)"});
  EXPECT_EQ(s.only("event_at("), std::vector<std::string>{"event_at(20)"});
  // The event id is the low byte 0xFF, and the name's text index is 2 * 255 + 340 = 850, or 0x352.
  // The description of an event uses the odd index right after it.
  EXPECT_EQ(s.only("text_set("), std::vector<std::string>{fmt::format("text_set({:x}, 352)", kText)});
}

// Freeing the mark is not enough: its slot must also become 0, or the next redraw of the row would
// free the same object again. Position 50 is the last one and prints as 51.
TEST(EventReadingRow, UnclearedRowDropsItsMark) {
  Screen s;
  s.f.set_u32(kData + 0x08 + 4 * 8, 0x80970000);
  s.r3[fn::cleared] = [](rt::Cpu&) { return 0u; };
  s.run(fn::row, {8, 50});
  EXPECT_EQ(s.only("gobj_free("), std::vector<std::string>{"gobj_free(80970000)"});
  EXPECT_TRUE(s.only("gobj_create(").empty());
  EXPECT_EQ(s.u32_at(kData + 0x08 + 4 * 8), 0u);
  EXPECT_EQ(s.f.calls_to(fn::text_print).at(0).arg(5), 51u);
}

TEST(EventReadingBuild, FailedAllocationReportsAndAsserts) {
  Screen s;
  s.r3[fn::alloc] = [](rt::Cpu&) { return 0u; };
  // The model and the list object must succeed, since build creates both before it allocates the
  // record.
  s.r3[fn::load_joint] = [](rt::Cpu&) { return kModel; };
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kList; };
  s.stub_own({{fn::limit, "limit", 0, 0}});
  // A failed assert may leave the run by an exception. The test is concerned with the calls logged
  // up to that point, so whatever is thrown is dropped.
  try {
    s.run(fn::build, {0});
  } catch (...) {
  }
  const auto at = std::find(s.log.begin(), s.log.end(), "alloc(7c)");
  ASSERT_NE(at, s.log.end());
  // Guards the two index accesses below: the report and the assert must directly follow the
  // allocation.
  ASSERT_GE(s.log.end() - at, 3);
  EXPECT_EQ(at[1], "report(803ef7b0)");
  EXPECT_EQ(at[2], "assert(803ef7c8, 39b, 803ef7d4)");
  EXPECT_EQ(s.f.calls_to(fn::report).at(0).cr & kCrFloatArgs, 0u);
}

// A nonzero r4 postpones the list: the delay is set to 20 and build is left to the input proc.
// With r4 at 0, build runs at once. The value 0x100 shows that r4 is not narrowed to a byte first.
TEST(EventReadingEntry, SectionListAndDelay) {
  struct Case {
    u32 r3, r4;
    u8 delay;
    bool builds;
  };
  const Case cases[] = {{0x1234, 0x100, 20, false}, {0x1234, 0, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.r4);
    Screen s;
    s.stub_own({{fn::build, "build", 1, 0}});
    s.f.set_u32(0x804D6BB8, 0x81200000);
    s.f.set_u8(kMenuState, 0x8C);
    s.f.set_u32(kListGlobal, 0x12345678);
    std::vector<u32> stack_words;
    s.r3[fn::load_sections] = [&](rt::Cpu& c) {
      // The first eight integer arguments travel in r3 to r10, and the rest lie on the caller's
      // stack from sp + 8. The list is an archive, five pairs of destination and section name, and
      // a closing 0, so the fourth pair is split: its destination is in r10 and its name is the
      // first stack word.
      for (u32 i = 0; i < 4; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
      return c.regs.gpr[3];
    };
    s.f.cpu().regs.cr = 0xFFFFFFFF;
    s.run(fn::entry, {k.r3, k.r4});
    EXPECT_EQ(s.only("load_sections("),
              std::vector<std::string>{"load_sections(81200000, 804a08f8, 803ef7e0, 804a08fc, 803ef7f8, 804a0900, "
                                       "803ef814, 804a0904)"});
    EXPECT_EQ(stack_words, (std::vector<u32>{0x803EF834, 0x804A0908, 0x803EF858, 0}));
    EXPECT_EQ(s.f.calls_to(fn::load_sections).at(0).cr & kCrFloatArgs, 0u);
    // build gets the whole of r3, 0x1234, while the start byte saved for a later build holds just
    // 0x34.
    EXPECT_EQ(s.only("build("), k.builds ? std::vector<std::string>{"build(1234)"} : std::vector<std::string>{});
    EXPECT_EQ(s.u8_at(kDelay), k.delay);
    EXPECT_EQ(s.u8_at(kStart), 0x34);
    EXPECT_EQ(s.u8_at(kMenuState), 7);
    // The previous menu byte moves to +1 before 7 replaces it; in the opposite order 0x8C would be
    // lost.
    EXPECT_EQ(s.u8_at(kMenuState + 1), 0x8C);
    EXPECT_EQ(s.u16_at(kLock), 5);
    // The old list pointer is dropped in both cases. The stubbed build does not publish a new one,
    // so 0 remains here.
    EXPECT_EQ(s.u32_at(kListGlobal), 0u);
    EXPECT_EQ(s.log.back(), fmt::format("setup_proc({:x}, {:x}, 0)", s.f.calls_to(fn::setup_proc)[0].arg(3), fn::input));
    EXPECT_EQ(s.u8_at(kProc + 0x0D), 0xDF);  // 0xFF with phase 1 in bits 5 and 4
  }
}

// Opening hands over when the frame equals its last frame exactly, so 30.5 against 30 does not
// count. Closing frees the list at or beyond its last frame. NaN fails both comparisons.
TEST(EventReadingModelProcs, OpeningAndClosingThresholds) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 proc;
    f32 frame;
    bool hands_over_or_frees;
  };
  const Case cases[] = {
      {"opening at the last frame", fn::opening, 30.0f, true},
      {"opening past it", fn::opening, 30.5f, false},
      {"opening at NaN", fn::opening, nan, false},
      {"closing at the last frame", fn::closing, 40.0f, true},
      {"closing past it", fn::closing, 41.0f, true},
      {"closing below", fn::closing, 39.5f, false},
      {"closing at NaN", fn::closing, nan, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    s.f.set_u8(kMenuState, 7);
    // Each threshold is the second word of the range that the proc passes to loop_range: 803ef740
    // + 4 and 803ef74c + 4.
    s.f.set_f32(0x803EF744, 30.0f);
    s.f.set_f32(0x803EF750, 40.0f);
    s.f1[fn::loop_range] = [&k](rt::Cpu&) { return f64(k.frame); };
    s.run(k.proc, {kList});
    if (k.proc == fn::opening) {
      EXPECT_EQ(s.only("loop_range("), (std::vector<std::string>{fmt::format("loop_range({:x}, 803ef740, 80)", kModel)}));
      EXPECT_EQ(s.only("setup_proc(").size(), k.hands_over_or_frees ? 1u : 0u);
    } else {
      EXPECT_EQ(s.only("loop_range("), (std::vector<std::string>{fmt::format("loop_range({:x}, 803ef74c, 80)", kModel)}));
      EXPECT_EQ(s.only("gobj_free(").size(), k.hands_over_or_frees ? 1u : 0u);
    }
  }
}

TEST(EventReadingDetails, PortraitDescriptionMarksAndTranslation) {
  struct Portrait {
    u32 kind;
    std::vector<std::string> sel;
    const char* frame;
  };
  // The "none" check compares the whole word with 33, so 0x121 is not "none" although its low byte
  // is 33, and sel_kind is asked with that byte. The answer's low byte is then used unsigned as
  // the frame: 0xC8 gives 200, not -56.
  const Portrait portraits[] = {{33, {}, "25"}, {0x121, {"sel_kind(21)"}, "200"}, {0xFFFFFFF2, {"sel_kind(f2)"}, "200"}};
  for (const Portrait& k : portraits) {
    SCOPED_TRACE(k.kind);
    Screen s;
    s.r3[fn::sel_kind] = [](rt::Cpu&) { return 0x3C8u; };  // the byte 0xC8
    s.run(fn::portrait, {kList, k.kind});
    EXPECT_EQ(s.only("sel_kind("), k.sel);
    EXPECT_EQ(s.only("req_all("), std::vector<std::string>{fmt::format("req_all({:x}; {})", model_joint(4), k.frame)});
    EXPECT_EQ(s.only("find("), std::vector<std::string>{fmt::format("find({:x}, sp+20, 4, ffffffff)", kModel)});
  }

  // Run once with an old description text and once with an empty slot, where text_free must not be
  // called.
  for (const u32 old : {0x80961000u, 0u}) {
    Screen s;
    s.f.set_u32(kData + 0x78, old);
    s.run(fn::description, {kList, 0x30});
    std::vector<std::string> want;
    if (old) want.push_back("text_free(80961000)");
    want.push_back("text_new(0, 1; -9.5, 8, 17, 364.68332, 38.38772)");
    // For event 0x30 the text index is 2 * 48 + 341 = 437, logged as 1b5.
    want.push_back(fmt::format("text_set({:x}, {:x})", kText, 2 * 0x30 + 341));
    EXPECT_EQ(s.log, want);
    EXPECT_EQ(s.u32_at(kData + 0x78), kText);
    // The scale is compared as raw bits, so even the neighbouring float would fail.
    EXPECT_EQ(s.u32_at(kText + 0x24), 0x3D5566CFu);
  }

  struct Marks {
    i32 top;
    u32 limit;
    const char* upper;
    const char* lower;
  };
  // The upper mark is hidden at top 0 and the lower one at the limit. Top -1 still shows the upper
  // mark, so the check is for 0 and not for "above 0". The upper mark is settled before the limit
  // is asked for.
  for (const Marks& k : {Marks{0, 6, "hide", "show"}, Marks{6, 6, "show", "hide"}, Marks{-1, 0xFFFFFFFF, "show", "hide"},
                         Marks{3, 6, "show", "show"}}) {
    SCOPED_TRACE(k.top);
    Screen s;
    s.stub_own({{fn::limit, "limit", 0, 0}});
    s.r3[fn::limit] = [&k](rt::Cpu&) { return k.limit; };
    s.set_list(0, k.top);
    s.run(fn::marks, {kList});
    EXPECT_EQ(s.log, (std::vector<std::string>{fmt::format("find({:x}, sp+20, 3, ffffffff)", kModel),
                                               fmt::format("{}({:x}, 10)", k.upper, model_joint(3)),
                                               fmt::format("find({:x}, sp+20, 2, ffffffff)", kModel), "limit()",
                                               fmt::format("{}({:x}, 10)", k.lower, model_joint(2))}));
  }

  struct Translation {
    u32 joint, vector;
    u32 flags;
    std::vector<std::string> calls;
  };
  constexpr u32 kJ = 0x80990000, kV = 0x80998000;
  const Translation translations[] = {
      {kJ, kV, 0, {"dirty(80990000)"}},
      {kJ, kV, 0x40, {}},
      {kJ, kV, 0x00800040, {"dirty(80990000)"}},
      {kJ, kV, 0x02000000, {}},
      {0, kV, 0, {"assert(804d5030, 394, 804d5038)"}},
      {kJ, 0, 0, {"assert(804d5030, 395, 803ef788)"}},
  };
  for (const Translation& k : translations) {
    SCOPED_TRACE(k.flags);
    Screen s;
    s.f.set_u32(kJ + 0x14, k.flags);
    // Big-endian floats 1.5, -2.25 and 10.0.
    s.f.set_bytes(kV, {0x3F, 0xC0, 0, 0, 0xC0, 0x10, 0, 0, 0x41, 0x20, 0, 0});
    try {
      s.run(fn::translation, {k.joint, k.vector});
    } catch (...) {
    }
    ASSERT_GE(s.log.size(), k.calls.size());
    // Compares the leading calls alone, so what the code does after an assert has been reported
    // plays no part.
    EXPECT_EQ(std::vector<std::string>(s.log.begin(), s.log.begin() + k.calls.size()), k.calls);
    // With both pointers present, the three coordinates are written whatever the joint's flags
    // are.
    if (k.joint && k.vector) {
      EXPECT_EQ(s.f32_at(kJ + 0x38), 1.5f);
      EXPECT_EQ(s.f32_at(kJ + 0x3C), -2.25f);
      EXPECT_EQ(s.f32_at(kJ + 0x40), 10.0f);
    }
  }
}

// The input proc's detail refresh with the ported portrait behind it: the
// fighter byte is sign-extended on the way, so a low byte of 33 means none.
TEST(EventReadingDetails, FighterByteMeetsThePortrait) {
  struct Case {
    u32 fighter;
    std::vector<std::string> sel;
    const char* frame;
  };
  // 0x321 is cut to 0x21 = 33, so no fighter is shown and the frame is 25. 0x1A1 becomes
  // 0xFFFFFFA1, which is not 33, and sel_kind sees a1; the low byte of its answer 0x707 gives
  // frame 7. 0x20 lies just below 33 and is an ordinary fighter.
  const Case cases[] = {{0x321, {}, "25"}, {0x1A1, {"sel_kind(a1)"}, "7"}, {0x20, {"sel_kind(20)"}, "7"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fighter);
    Screen s;
    s.stub_own({{fn::limit, "limit", 0, 0},
                {fn::marks, "marks", 1, 0},
                {fn::row, "row", 2, 0},
                {fn::record, "record", 2, 0},
                {fn::description, "description", 2, 0}});
    // Down from row 2 changes the row, which is enough to make the proc refresh the details.
    s.r3[fn::menu_input] = [](rt::Cpu&) { return 0x2u; };
    s.r3[fn::fighter_of] = [&k](rt::Cpu&) { return k.fighter; };
    s.r3[fn::sel_kind] = [](rt::Cpu&) { return 0x707u; };
    s.set_list(2, 0);
    s.run(fn::input);
    EXPECT_EQ(s.only("sel_kind("), k.sel);
    // The first req_all belongs to the portrait; the refresh makes another one for joint 9.
    EXPECT_EQ(s.only("req_all(").at(0), fmt::format("req_all({:x}; {})", model_joint(4), k.frame));
  }
}

// Both procs check the menu byte first. On any value but 7, they replace themselves with the
// closing proc and free the two detail texts. 0x87 differs from 7 in its top bit alone, so the
// whole byte has to be compared.
TEST(EventReadingModelProcs, LeavingFreesTheDetailTexts) {
  for (const u32 proc : {fn::opening, fn::idle}) {
    for (const u8 menu : {u8(7), u8(0x87)}) {
      SCOPED_TRACE(fmt::format("{:x} {:x}", proc, menu));
      Screen s;
      s.f.set_u8(kMenuState, menu);
      s.f.set_u32(kData + 0x78, 0x80961000);
      s.f.set_u32(kData + 0x74, 0);
      s.f.set_u8(kProc + 0x0D, 0x0F);
      // A frame of -1 does not match the end of the range, so opening stays in place while the
      // menu is still 7.
      s.f1[fn::loop_range] = [](rt::Cpu&) { return -1.0; };
      s.run(proc, {kList});
      if (menu != 7) {
        // The record slot holds 0 and is still passed to text_free, unlike the redraw functions,
        // which check their slot first.
        EXPECT_EQ(s.log, (std::vector<std::string>{fmt::format("remove_proc({:x})", kRunning),
                                                   fmt::format("setup_proc({:x}, {:x}, 0)", kList, fn::closing),
                                                   "text_free(80961000)", "text_free(0)"}));
        // Phase 1 goes into bits 5 and 4 and the other bits survive: 0x0F becomes 0x1F.
        EXPECT_EQ(s.u8_at(kProc + 0x0D), 0x1F);
        // The text is freed but its pointer stays in the slot.
        EXPECT_EQ(s.u32_at(kData + 0x78), 0x80961000u);
      } else if (proc == fn::idle) {
        EXPECT_EQ(s.log, (std::vector<std::string>{fmt::format("find({:x}, sp+20, 1, ffffffff)", kModel),
                                                   fmt::format("step_tree({:x}, 803ef758)", model_joint(1))}));
      } else {
        EXPECT_EQ(s.log, std::vector<std::string>{fmt::format("loop_range({:x}, 803ef740, 80)", kModel)});
      }
    }
  }
}

// Start 8 against limit 6 gives top 6 and row 2 through the ported init, so the cursor sits at 2 *
// -7.25 = -14.5 and the rows show positions 6 to 14.
TEST(EventReadingBuild, ModelRecordCursorRowsAndDetails) {
  Screen s;
  s.stub_own({{fn::limit, "limit", 0, 0},
              {fn::marks, "marks", 1, 0},
              {fn::portrait, "portrait", 2, 0},
              {fn::row, "row", 2, 0},
              {fn::record, "record", 2, 0},
              {fn::description, "description", 2, 0}});
  s.r3[fn::limit] = [](rt::Cpu&) { return 6u; };
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return kList; };
  s.r3[fn::load_joint] = [](rt::Cpu&) { return kModel; };
  s.r3[fn::alloc] = [](rt::Cpu&) { return kData; };
  s.f.set_u32(kListGlobal, 0);
  s.f.set_u8(0x804D7849, 0x83);
  // Four consecutive words: the first is the joint to load, and the other three go to add_anim in
  // the same order.
  for (u32 i = 0; i < 4; ++i) s.f.set_u32(0x804A08F8 + 4 * i, 0x81100000 + 0x100 * i);
  s.f.set_f32(model_joint(10) + 0x3C, 2.5f);
  s.f.set_f32(model_joint(12) + 0x3C, -4.75f);
  s.run(fn::build, {8});
  EXPECT_EQ(s.u32_at(kListGlobal), kList);
  EXPECT_EQ(s.u32_at(kData + 4), 6u);
  EXPECT_EQ(s.u8_at(kData), 2);
  EXPECT_EQ(s.f32_at(model_joint(11) + 0x3C), 2.0f * -7.25f);
  // The opening calls are compared in exact order: the model is loaded, attached and animated to
  // frame 0 before the record is allocated, and the record is filled before it becomes user data.
  const std::vector<std::string> head(s.log.begin(), s.log.begin() + 14);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "gobj_create(6, 7, 80)", "load_joint(81100000)", fmt::format("attach({:x}, 83, {:x})", kList, kModel),
                      fmt::format("gx_link({:x}, 80391070, 4, 80)", kList),
                      fmt::format("add_anim({:x}, 81100100, 81100200, 81100300)", kModel),
                      fmt::format("req_all({:x}; 0)", kModel), fmt::format("anim_all({:x})", kModel), "alloc(7c)",
                      "limit()", fmt::format("user_data({:x}, 0, 8037f1b0, {:x})", kList, kData),
                      fmt::format("find({:x}, sp+32, a, ffffffff)", kModel),
                      fmt::format("find({:x}, sp+36, c, ffffffff)", kModel),
                      fmt::format("find({:x}, sp+40, b, ffffffff)", kModel),
                      fmt::format("dirty({:x})", model_joint(11))}));
  EXPECT_EQ(s.only("setup_proc("), std::vector<std::string>{fmt::format("setup_proc({:x}, {:x}, 0)", kList, fn::opening)});
  std::vector<std::string> rows;
  for (u32 i = 0; i < 9; ++i) rows.push_back(fmt::format("row({:x}, {:x})", i, 6 + i));
  EXPECT_EQ(s.only("row("), rows);
  // The details are fetched for the highlighted position, top 6 + row 2 = 8, and not for the top
  // of the list.
  EXPECT_EQ(s.only("event_at("), std::vector<std::string>{"event_at(8)"});
  EXPECT_EQ(s.only("find(").back(), fmt::format("find({:x}, sp+28, 9, ffffffff)", kModel));
  // The scroll marks come last, after the rows and the details.
  EXPECT_EQ(s.log.back(), fmt::format("marks({:x})", kList));
}

}  // namespace
}  // namespace korv::game::mn_event_second_reading
