// The event match select's scroll limit, the record's start, the scroll
// marks and the input proc: lock, back, start delay, the list built after
// it, confirm, the two pages and the cursor moves with their redraws.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_event_fixture.h"

namespace korv::game::mn_event_input {
namespace {

using namespace mn_event_fixture;

// The limit rises in steps with the number of cleared events: 6 through 9 cleared give 6 and 10
// give 11. From 27 on, unlocked fighters decide as well, up to 41, and the last event needs an
// answer of its own for 42.
TEST(EventScrollLimit, ClearedEventsAndUnlockedFighters) {
  struct Case {
    const char* what;
    i32 db_level;
    u32 cleared;
    u32 locked_kind;  // the one kind not unlocked; 0 for none
    u32 all_events;
    u32 limit;
    std::vector<u32> asked;
  };
  // The order matters here, because the fighters are asked one by one and the asking ends at the
  // first locked one. With 15 locked, the calls are 20, 7, 15 and no more.
  const std::vector<u32> first = {20, 7, 15, 21};
  std::vector<u32> every = first;
  for (const u32 k : {10, 9, 3, 24, 25, 22, 23}) every.push_back(k);
  const Case cases[] = {
      {"debug level 3 offers every event", 3, 0, 0, 0, 42, {}},
      {"debug level 2 counts", 2, 0, 0, 0, 1, {}},
      {"debug level is signed", -5, 5, 0, 0, 1, {}},
      {"6 cleared", 0, 6, 0, 0, 6, {}},
      {"9 cleared", 0, 9, 0, 0, 6, {}},
      {"10 cleared", 0, 10, 0, 0, 11, {}},
      {"21 cleared", 0, 21, 0, 0, 16, {}},
      {"26 cleared", 0, 26, 0, 0, 20, {}},
      {"27 cleared, a first kind locked", 0, 27, 15, 0, 21, {20, 7, 15}},
      {"49 cleared, a second kind locked", 0, 49, 24, 0, 30, {20, 7, 15, 21, 10, 9, 3, 24}},
      {"27 cleared, every kind unlocked", 0, 27, 0, 0, 41, every},
      {"50 cleared without the last event", 0, 50, 20, 0, 41, {}},
      {"51 cleared with it", 0, 51, 20, 0x100, 42, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen s;
    // Level -5 must count as below 3. Compared unsigned it would be huge and offer all 42.
    s.f.set_u32(0x804D4A08, u32(k.db_level));
    // A cleared event answers with the top bit alone, which a test of the low byte or a signed
    // "greater than 0" would miss.
    s.r3[fn::cleared] = [&k](rt::Cpu& c) { return c.regs.gpr[3] < k.cleared ? 0x80000000u : 0u; };
    // Unlocked is 0x100, a nonzero word whose low byte is 0, so cutting the answer to a byte would
    // read it as locked.
    s.r3[fn::unlocked] = [&k](rt::Cpu& c) { return c.regs.gpr[3] == k.locked_kind ? 0u : 0x100u; };
    s.r3[fn::all_events] = [&k](rt::Cpu&) { return k.all_events; };
    s.run(fn::limit);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.limit);
    std::vector<u32> asked;
    for (const testing::StubCall& c : s.f.calls_to(fn::unlocked)) asked.push_back(c.arg(3));
    EXPECT_EQ(asked, k.asked);
    // Above debug level 2 nothing is asked. Otherwise all 51 events are, without stopping at the
    // first one not cleared.
    EXPECT_EQ(s.only("cleared").size(), k.db_level > 2 ? 0u : 51u);
    EXPECT_EQ(s.only("all_events").size(), k.cleared >= 50 && k.db_level <= 2 ? 1u : 0u);
  }
}

TEST(EventRecordStart, TopPositionAndCursorRow) {
  struct Case {
    i32 start, limit, top;
    u8 row;
  };
  // The top is the smaller of start and limit, and the row takes the rest: start 12 with limit 6
  // gives top 6 and row 6. The comparison is signed, so -1 stays -1. The row is cut to a byte: 300
  // - 1 is 299, which leaves 43.
  const Case cases[] = {{12, 6, 6, 6}, {3, 6, 3, 0}, {6, 6, 6, 0}, {60, 42, 42, 18}, {-1, 6, -1, 0}, {300, 1, 1, 43}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("start {} limit {}", k.start, k.limit));
    Screen s;
    s.stub_own({{fn::limit, "limit", 0, 0}});
    s.r3[fn::limit] = [&k](rt::Cpu&) { return u32(k.limit); };
    // Filler that differs from the zeros the function stores, so bytes it skips can be told apart.
    for (u32 b = 0; b < 124; ++b) s.f.set_u8(kData + b, 0xEE);
    s.run(fn::init, {kData, u32(k.start)});
    std::vector<std::string> want = {fmt::format("80910004: {:08X}", u32(k.top)), fmt::format("80910000: {:02X}", k.row),
                                     "80910078: 00000000", "80910074: 00000000"};
    // Nine rounds of three stores, one into each of three word arrays that begin at +0x08, +0x2C
    // and +0x50. The order of the stores is part of the expectation.
    for (u32 i = 0; i < 9; ++i)
      for (const u32 field : {0x08u, 0x2Cu, 0x50u}) want.push_back(fmt::format("{:08X}: 00000000", kData + field + 4 * i));
    EXPECT_EQ(s.stores_in(kData, kData + 124), want);
    // The bytes after the row keep their filler, so the row is stored as one byte and not as a
    // word.
    EXPECT_EQ(s.u8_at(kData + 1), 0xEEu);
    EXPECT_EQ(s.u8_at(kData + 3), 0xEEu);
  }
}

TEST(EventScrollMarks, HiddenAtTheEnds) {
  struct Case {
    i32 top, limit;
    const char* upper;
    const char* lower;
  };
  // The upper mark depends on the top being 0, the lower one on the top having reached the limit.
  // With top and limit both 0 there is nowhere to scroll and both are hidden.
  const Case cases[] = {{0, 6, "hide", "show"}, {6, 6, "show", "hide"}, {3, 6, "show", "show"}, {0, 0, "hide", "hide"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("top {} limit {}", k.top, k.limit));
    Screen s;
    s.stub_own({{fn::limit, "limit", 0, 0}});
    s.r3[fn::limit] = [&k](rt::Cpu&) { return u32(k.limit); };
    s.set_list(2, k.top);
    s.run(fn::marks, {kList});
    // Joint 3 is the upper mark and joint 2 the lower; the limit is asked between finding the
    // lower one and setting it.
    EXPECT_EQ(s.log, (std::vector<std::string>{"find(80b00000, sp+20, 3, ffffffff)", fmt::format("{}(80b00300, 10)", k.upper),
                                               "find(80b00000, sp+20, 2, ffffffff)", "limit()",
                                               fmt::format("{}(80b00200, 10)", k.lower)}));
  }
}

// The input proc with the unit's other functions as stand-ins.
struct Input : Screen {
  u32 bits = 0;
  i32 limit = 6;
  // The answers capture this object, so a test can change bits and limit after construction and
  // the next run sees the new values.
  Input() {
    stub_own({{fn::limit, "limit", 0, 0},
              {fn::row, "row", 2, 0},
              {fn::portrait, "portrait", 2, 0},
              {fn::description, "description", 2, 0},
              {fn::record, "record", 2, 0},
              {fn::marks, "marks", 1, 0},
              {fn::build, "build", 1, 0}});
    r3[fn::menu_input] = [this](rt::Cpu&) { return bits; };
    r3[fn::limit] = [this](rt::Cpu&) { return u32(limit); };
    // Position p holds event 0x40 + p; the fighter byte has its sign bit set.
    r3[fn::event_at] = [](rt::Cpu& c) { return 0x1200u + 0x40 + c.regs.gpr[3]; };
    // Only 0x85 of this answer may survive, sign-extended: the portrait call is expected with
    // ffffff85.
    r3[fn::fighter_of] = [](rt::Cpu&) { return 0x3485u; };
    r3[fn::position_of] = [](rt::Cpu& c) { return 0x500u + c.regs.gpr[3] - 0x40; };
    r3[fn::timed] = [](rt::Cpu&) { return 0x301u; };
    // Cut to a signed byte this is -2, hence set_port(fffffffe) in the confirm case.
    r3[fn::pressing_port] = [](rt::Cpu&) { return 0x1FEu; };
    // The spacing is 8.25 - 12.5 = -4.25, a value binary floats hold exactly, so the cursor's y
    // can be compared for equality.
    f.set_f32(model_joint(10) + 0x3C, 12.5f);
    f.set_f32(model_joint(12) + 0x3C, 8.25f);
  }
};

// The nine visible rows with the positions they show, in hexadecimal: a top of 6 runs from row(0,
// 6) to row(8, e).
std::vector<std::string> rows(u32 top) {
  std::vector<std::string> out;
  for (u32 i = 0; i < 9; ++i) out.push_back(fmt::format("row({:x}, {:x})", i, top + i));
  return out;
}

// The calls that refresh the details for list position pos, which is the top plus the row. The
// slot is the stack offset where the joint lookup writes its answer; it differs between the
// branches of the proc, so each caller passes its own.
std::vector<std::string> details(u32 pos, u32 slot) {
  const u32 event = 0x40 + pos;
  return {fmt::format("event_at({:x})", pos),
          fmt::format("fighter_of({:x})", event),
          fmt::format("portrait(80900000, ffffff85)"),
          fmt::format("description(80900000, {:x})", event),
          fmt::format("record(80900000, {:x})", event),
          fmt::format("find(80b00000, sp+{}, 9, ffffffff)", slot),
          fmt::format("position_of({:x})", event),
          fmt::format("timed({:x})", pos),
          "req_all(80b00900; 1)",
          "anim_all(80b00900)",
          "marks(80900000)"};
}

// A cursor move looks up both reference rows before the cursor, in three neighbouring stack slots,
// and then marks joint 11 dirty.
std::vector<std::string> cursor(u32 first_slot) {
  return {fmt::format("find(80b00000, sp+{}, a, ffffffff)", first_slot),
          fmt::format("find(80b00000, sp+{}, c, ffffffff)", first_slot + 4),
          fmt::format("find(80b00000, sp+{}, b, ffffffff)", first_slot + 8), "dirty(80b00b00)"};
}

std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(EventInput, ConfirmPagesAndCursor) {
  struct Case {
    const char* what;
    u32 bits;
    u8 row;
    i32 top, limit;
    std::vector<std::string> calls;
    u8 row_after;
    i32 top_after;
  };
  const std::vector<std::string> in = {"menu_input(4)"};
  // A page moves the top by nine and stops at the ends: 3 + 9 is held to the limit 6, while 12 + 9
  // gives 21, and 4 - 9 is held to 0. The row stays the same on a page. The input 0x13 shows that
  // confirm goes before the directions, and 0x03 that up goes before down.
  const Case cases[] = {
      {"confirm keeps the list position, not the event", 0x13, 3, 0x7E, 6,
       {"menu_input(4)", "sound(1)", "keep_position(81)", "pressing_port()", "set_port(fffffffe)", "end_scene(2b)"}, 3,
       0x7E},
      {"next page up to the limit", 0x400, 2, 3, 6, cat({in, {"limit()", "sound(2)"}, rows(6), details(8, 124)}), 2, 6},
      {"next page by nine", 0x400, 0, 12, 30, cat({in, {"limit()", "sound(2)"}, rows(21), details(21, 124)}), 0, 21},
      {"next page at the limit does nothing", 0x400, 2, 6, 6, {"menu_input(4)", "limit()"}, 2, 6},
      {"previous page down to 0", 0x800, 1, 4, 6, cat({in, {"sound(2)"}, rows(0), details(1, 120)}), 1, 0},
      {"previous page by nine", 0x800, 1, 12, 30, cat({in, {"sound(2)"}, rows(3), details(4, 120)}), 1, 3},
      {"previous page at the top does nothing", 0x800, 1, 0, 6, in, 1, 0},
      {"up moves the cursor", 0x03, 3, 5, 6, cat({in, {"sound(2)"}, cursor(144), details(7, 112)}), 2, 5},
      {"up at row 0 scrolls", 0x01, 0, 5, 6, cat({in, {"sound(2)"}, rows(4), details(4, 108)}), 0, 4},
      {"up at the top does nothing", 0x01, 0, 0, 6, in, 0, 0},
      {"down moves the cursor", 0x02, 2, 5, 6, cat({in, {"sound(2)"}, cursor(128), details(8, 100)}), 3, 5},
      {"down at row 8 scrolls", 0x02, 8, 5, 6, cat({in, {"limit()", "sound(2)"}, rows(6), details(14, 96)}), 8, 6},
      {"down at row 8 and the limit does nothing", 0x02, 8, 6, 6, {"menu_input(4)", "limit()"}, 8, 6},
      {"left and right do nothing", 0x0C, 4, 2, 6, in, 4, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.bits = k.bits;
    s.limit = k.limit;
    s.set_list(k.row, k.top);
    // The argument is not the list's address. The calls naming 80900000 thus show that the proc
    // takes the list from the global.
    s.run(fn::input, {0x12345678});
    EXPECT_EQ(s.log, k.calls);
    EXPECT_EQ(s.u8_at(kData), k.row_after);
    EXPECT_EQ(i32(s.u32_at(kData + 4)), k.top_after);
    // The input is stored in the low word of a pair even when nothing moves, and the high word
    // becomes 0.
    EXPECT_EQ(s.u32_at(kMenuState + 8), 0u);
    EXPECT_EQ(s.u32_at(kMenuState + 0xC), k.bits);
    if (!s.only("dirty").empty()) {
      // The y is the row times the spacing, without the first row's own 12.5: row 3 gives -12.75.
      EXPECT_EQ(s.f32_at(model_joint(11) + 0x3C), f32(k.row_after) * (8.25f - 12.5f)) << "row spacings down";
    }
  }
}

// The checks come in a fixed order: lock, back, delay, build. A locked frame reads no input and
// leaves the delay at 20, and back works before the list exists, even with the confirm bit 0x10
// set.
TEST(EventInput, LockBackAndStartDelay) {
  struct Case {
    const char* what;
    u16 lock;
    u8 delay;
    u32 list;
    u32 bits;
    std::vector<std::string> calls;
    u16 lock_after;
    u8 delay_after;
  };
  const Case cases[] = {
      {"locked", 2, 20, 0, 0x20, {}, 1, 20},
      {"back during the delay", 0, 20, 0, 0x30, {"menu_input(4)", "sound(0)", "go_to_menu(1, 1, 3)"}, 0, 20},
      {"the delay counts down, nothing else read", 0, 20, 0, 0x10, {"menu_input(4)"}, 0, 19},
      {"the list built once the delay is over", 0, 0, 0, 0, {"menu_input(4)", "build(c7)"}, 0, 0},
      {"a built list is not built again", 0, 0, kList, 0, {"menu_input(4)"}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Input s;
    s.bits = k.bits;
    s.f.set_u16(kLock, k.lock);
    s.f.set_u16(kLock + 2, 0x7777);
    s.f.set_u32(kLock + 4, 0x77777777);
    // A value the proc would overwrite once it reads input, so its survival shows that a locked
    // frame returned before that.
    s.f.set_u32(kMenuState + 8, 0x55555555);
    s.f.set_u8(kMenuState + 0x11, 1);
    s.f.set_u8(kDelay, k.delay);
    s.f.set_u8(kStart, 0xC7);
    s.f.set_u32(kListGlobal, k.list);
    // Has to store the list as the real build does, since the proc may go on to use it in the same
    // frame.
    s.r3[fn::build] = [](rt::Cpu& c) {
      rt::write32(c, kListGlobal, kList);
      return c.regs.gpr[3];
    };
    s.set_list(0, 0);
    s.run(fn::input, {0});
    EXPECT_EQ(s.log, k.calls);
    EXPECT_EQ(s.u16_at(kLock), k.lock_after);
    EXPECT_EQ(s.u8_at(kDelay), k.delay_after);
    // While locked, the fields behind the lock are cleared as it counts down.
    if (k.lock != 0) {
      EXPECT_EQ(s.u16_at(kLock + 2), 0u);
      EXPECT_EQ(s.u32_at(kLock + 4), 0u);
      EXPECT_EQ(s.u32_at(kMenuState + 8), 0x55555555u);
    }
    // Set to 1 beforehand; it becomes 0 just when back is taken on an unlocked frame.
    EXPECT_EQ(s.u8_at(kMenuState + 0x11), k.lock == 0 && (k.bits & 0x20) ? 0u : 1u);
  }
}

}  // namespace
}  // namespace korv::game::mn_event_input

namespace korv::game::mn_event_input {
namespace {

// The details of a cursor move through the event mode's own accessors: the
// fighter byte of an event without fighter (0x21) and one at or above 0x80
// as the portrait takes them, and the record-kind frame from the rules bit.
TEST(EventInput, DetailsThroughThePortedEventAccessors) {
  struct Case {
    const char* what;
    u8 kind;
    u8 rules_byte;
    std::vector<std::string> portrait;
    const char* kind_frame;
  };
  // The top bit of the rules byte chooses the frame of joint 9: 0x80 gives frame 1 and 0x7F gives
  // 0. The fighter byte 0x21 skips the kind lookup and takes frame 25, while 0x85 goes through
  // sel_kind, whose answer 3 becomes the frame.
  const Case cases[] = {
      {"no fighter: frame 25", 0x21, 0x80, {"find(80b00000, sp+20, 4, ffffffff)", "req_all(80b00400; 25)"}, "1"},
      {"a fighter byte above 0x7F", 0x85, 0x7F,
       {"sel_kind(85)", "find(80b00000, sp+20, 4, ffffffff)", "req_all(80b00400; 3)"}, "0"},
  };
  // Leaves the four event accessors out of the logged callees, so they run from their own unit and
  // add no lines to the log.
  std::vector<mn_screen_log::Callee> logged;
  for (const mn_screen_log::Callee& c : callees())
    if (c.addr != fn::event_at && c.addr != fn::position_of && c.addr != fn::fighter_of && c.addr != fn::timed)
      logged.push_back(c);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Uses the plain log because Screen would replace the accessors too. The pointers that Screen
    // normally sets are therefore written by hand below.
    mn_screen_log::ScreenLog s("vantor/mn/mnevent", logged);
    s.f.register_unit("vantor/gm/gmevent");
    // The portrait function is not replaced here, so its own lookup and animation calls show up in
    // the expected log.
    s.add({fn::description, "description", 2, 0});
    s.add({fn::record, "record", 2, 0});
    s.add({fn::marks, "marks", 1, 0});
    s.r3[fn::menu_input] = [](rt::Cpu&) { return 0x01u; };
    s.r3[fn::sel_kind] = [](rt::Cpu&) { return 3u; };
    s.f.set_u32(kListGlobal, kList);
    s.f.set_u32(kList + 0x28, kRoot);
    s.f.set_u32(kList + 0x2C, kData);
    // Row 4 with top 10 and an up input moves to row 3, which is position 13.
    s.f.set_u8(kData, 4);
    s.f.set_u32(kData + 4, 10);
    // Position 13 shows event 0x27, whose entry sits at position 13 of the table.
    for (u32 p = 0; p < 51; ++p) s.f.set_u8(0x803DF918 + p, u8(p == 13 ? 0x27 : 0x90 + p));
    constexpr u32 kTable = 0x80A10000, kEntry = 0x80A20000, kRules = 0x80A30000, kPlayer = 0x80A40000;
    s.f.set_u32(0x804D6900, kTable);
    // The other entries are null, so the event must be turned back into position 13 to reach the
    // one real entry.
    for (u32 p = 0; p < 52; ++p) s.f.set_u32(kTable + 4 * p, 0);
    s.f.set_u32(kTable + 4 * 13, kEntry);
    s.f.set_u32(kEntry + 0x08, kRules);
    s.f.set_u8(kRules + 1, k.rules_byte);
    s.f.set_u32(kEntry + 0x14, kPlayer);
    s.f.set_u8(kPlayer, k.kind);
    s.run(fn::input, {0});
    std::vector<std::string> want = {"menu_input(4)", "sound(2)", "find(80b00000, sp+144, a, ffffffff)",
                                     "find(80b00000, sp+148, c, ffffffff)", "find(80b00000, sp+152, b, ffffffff)",
                                     "dirty(80b00b00)"};
    // The portrait calls sit between the cursor move and the description, as the proc makes them.
    want.insert(want.end(), k.portrait.begin(), k.portrait.end());
    for (const std::string& c :
         {std::string("anim_all(80b00400)"), std::string("description(80900000, 27)"), std::string("record(80900000, 27)"),
          std::string("find(80b00000, sp+112, 9, ffffffff)"), fmt::format("req_all(80b00900; {})", k.kind_frame),
          std::string("anim_all(80b00900)"), std::string("marks(80900000)")})
      want.push_back(c);
    EXPECT_EQ(s.log, want);
  }
}

}  // namespace
}  // namespace korv::game::mn_event_input

namespace korv::game::mn_event_input {
namespace {

// An entry with the delay: five frames of lock, twenty of delay, and the list
// built on the twenty-sixth.
TEST(EventInput, DelayedEntryBuildsOnTheTwentySixthFrame) {
  // Runs entry and input on the same screen, so the lock and delay that entry leaves are the ones
  // the proc counts down.
  Input s;
  s.r3[fn::gobj_create] = [](rt::Cpu&) { return 0x80920000u; };
  s.r3[fn::build] = [](rt::Cpu& c) {
    rt::write32(c, kListGlobal, kList);
    return c.regs.gpr[3];
  };
  s.run(fn::entry, {0x2C, 1});
  // With the delay asked for, entry must leave the list unbuilt. The proc takes an empty global as
  // the sign to build.
  EXPECT_EQ(s.u32_at(kListGlobal), 0u);
  std::vector<u32> reads, builds;
  // Frames 1 to 5 use up the lock, 6 to 25 the delay, and 26 builds. Frame 27 is there to show
  // that the list is not built a second time.
  for (u32 frame = 1; frame <= 27; ++frame) {
    s.run(fn::input, {0x80920000});
    // The log holds the calls of the latest run alone, so each frame is judged by itself.
    if (!s.only("menu_input").empty()) reads.push_back(frame);
    if (!s.only("build").empty()) {
      builds.push_back(frame);
      EXPECT_EQ(s.only("build"), std::vector<std::string>{"build(2c)"});
    }
  }
  std::vector<u32> want_reads;
  // Reading starts on frame 6, because a locked frame ends before the input is read, while the
  // delay frames do read it so that back can work.
  for (u32 frame = 6; frame <= 27; ++frame) want_reads.push_back(frame);
  EXPECT_EQ(reads, want_reads);
  EXPECT_EQ(builds, std::vector<u32>{26});
}

}  // namespace
}  // namespace korv::game::mn_event_input
