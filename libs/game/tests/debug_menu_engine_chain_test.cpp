// The debug-menu engine's menu chain: the pool, the first menu with its
// object and process, a menu's initialisation (window id, size, cursor and
// opening events), submenus beside the cursor row, event delivery, the
// per-frame process with its flag tests, close requests and destruction of
// a menu with its submenus.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "debug_menu_engine_bench.h"

namespace korv::game::debug_menu_engine_chain_test {
namespace {
namespace debug_menu_engine_chain {

using namespace debug_menu_engine_bench;
using Calls = std::vector<std::string>;

// Drives the menu chain from pool creation to destruction on the bench, checking the recorded
// calls together with the guest words they leave behind. A menu record links to its submenu at
// offset 24 and to its parent at 28, and two globals hold the chain's start and the current menu.
// Opening goes through initialisation, which sends event 4 to the entries' callbacks; the process
// then walks the chain each frame, and destruction sends event 5. ProcessBench and DestroyBench
// build whole chains up front, so that those two steps can be tested without opening menus first.
std::string hex(u32 v) { return fmt::format("{:#x}", v); }

TEST(DebugMenuEngineChain, ThePoolHoldsMenuRecords) {
  EngineBench b;
  // The object size 0x20 matches the 32-byte record whose fields, at offsets 0 to 28, the other
  // tests read.
  EXPECT_EQ(b.run(kPoolInit, {}), Calls{"obj_init(0x804a2688,0x20,0x4)"});
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
}

// Three entries: a label line with a callback, an action with one, and an
// integer without.
struct ThreeEntries {
  EngineBench& b;
  u32 at;
  // The kinds are 0, 1 and 3, so the cursor should skip the first entry, and two of the three
  // entries can receive events. The array belongs to the bench passed in, which must outlive this
  // struct.
  explicit ThreeEntries(EngineBench& bench) : b(bench) {
    at = b.entries({{0, callback(1), b.text("Menu")},
                    {1, callback(2), b.text("Go")},
                    {3, 0, b.text("Level"), 0, kValues, 0, 9, 1}});
  }
};

TEST(DebugMenuEngineChain, TheFirstMenuGetsItsObjectWindowAndProcess) {
  EngineBench b;
  ThreeEntries e(b);
  // Label measuring has tests of its own, so its calls are left out of the list.
  b.ignored = {kStrLen};
  // Both globals start with a recognisable wrong address, so a value that was never written cannot
  // pass for a correct one.
  b.f.set_u32(kFirst, 0x80BADBAD);
  b.f.set_u32(kCurrentEntry, 0x80BADBAD);
  // The pool object's old words must not survive where the engine writes.
  for (u32 o = 0; o < 32; o += 4) b.f.set_u32(kMenus + o, 0xA5A5A5A5);
  // Width: labels of value entries 6 ("Level" + 1), others 5, values 3: 10 columns.
  const u32 m = kMenus;
  const u32 window = kWindows;
  const u32 buffer = kBuffers + 0x1000 * 0x20;
  // The buffer size 0x3c is 60 bytes, which is 10 columns by 3 rows at two bytes a cell. The
  // window id 0x78 is 120, the id of a menu with none before it in the chain. The process is set
  // up after the opening events.
  const Calls want{"text_gobj()",
                   "gobj(0x1234,0x56,0x78)",
                   "obj_alloc(0x804a2688)",
                   "init:mem_alloc(0x3c)",
                   fmt::format("init:create(0x78,0x28,0xffffffec,0xa,0x3,{:#x})", buffer),
                   fmt::format("init:show({:#x},{:#x})", kMenuGObj, window),
                   fmt::format("init:hide_cursor({:#x})", window),
                   fmt::format("init:scale({:#x})", window),
                   "deliver:cb1(0x4)",
                   "deliver:cb2(0x4)",
                   fmt::format("setup_proc({:#x},0x80303ef4,0x0)", kMenuGObj)};
  // r3 is the entry array, r4 a word handed through to initialisation, and r5 and r6 the position,
  // here 40 and -20.
  EXPECT_EQ(b.run(kFirstMenu, {e.at, 0x7777, 40, 0xFFFFFFEC}), want);
  // The caller gets the object back, not the menu record.
  EXPECT_EQ(b.result, kMenuGObj);
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 56);
  // The scale is passed in f1 and f2, which the call texts do not show.
  const auto scale = b.f.calls_to(kSetScale);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0].farg(1), 10.0);
  EXPECT_EQ(scale[0].farg(2), 17.0);
  rt::Cpu& c = b.f.cpu();
  EXPECT_EQ(rt::read32(c, kFirst), m);
  EXPECT_EQ(rt::read32(c, kCurrent), m);
  EXPECT_EQ(rt::read32(c, kCurrentEntry), e.at + 32);  // the last entry whose callback ran
  EXPECT_EQ(rt::read8(c, m + 0), 1);                   // the first entry that is no label
  EXPECT_EQ(rt::read8(c, m + 1), 0);
  // The halfword at offset 2 keeps its old contents, since neither opening nor initialisation
  // writes it.
  EXPECT_EQ(rt::read16(c, m + 2), 0xA5A5);
  EXPECT_EQ(rt::read32(c, m + 4), window);
  EXPECT_EQ(rt::read32(c, m + 8), e.at);
  EXPECT_EQ(rt::read32(c, m + 12), 0u);
  EXPECT_EQ(rt::read32(c, m + 16), kMenuGObj);
  EXPECT_EQ(rt::read32(c, m + 20), kProc);
  EXPECT_EQ(rt::read32(c, m + 24), 0u);
  EXPECT_EQ(rt::read32(c, m + 28), 0u);
  // The record's first stores, in their order.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& w : b.log)
    if (w.addr >= m && w.addr < m + 32) order.push_back(w.addr - m);
  ASSERT_GE(order.size(), 5u);
  // In this order the offsets are the entry array, the flags, the submenu link, the parent link
  // and the object.
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 5), (std::vector<u32>{8, 1, 24, 28, 16}));
}

// The first menu's initialisation gets the object, the record, the entries,
// the caller's r4 and the position, with the list already starting at it.
TEST(DebugMenuEngineChain, TheFirstMenuIsInitialisedAsTheListsStart) {
  EngineBench b;
  ThreeEntries e(b);
  u32 first_at_init = 0;
  // The start of the list is read inside the call, because looking after the run could not show
  // that it was set before initialisation. Initialisation walks that list to choose the window id,
  // so it needs the start in place.
  b.stand_in(kInit, [&](rt::Cpu& c) { first_at_init = rt::read32(c, kFirst); });
  b.run(kFirstMenu, {e.at, 0x7777, 0xFFFFFFF6, 33});
  const auto init = b.f.calls_to(kInit);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(3), kMenuGObj);
  EXPECT_EQ(init[0].arg(4), kMenus);
  EXPECT_EQ(init[0].arg(5), e.at);
  EXPECT_EQ(init[0].arg(6), 0x7777u);
  // The value 0x7777 has no other source in the test, so finding it in r6 shows that the caller's
  // r4 was handed on.
  EXPECT_EQ(init[0].arg(7), 0xFFFFFFF6u);
  EXPECT_EQ(init[0].arg(8), 33u);
  EXPECT_EQ(first_at_init, kMenus);
  EXPECT_EQ(rt::read32(b.f.cpu(), kMenus + 20), kProc);
}

TEST(DebugMenuEngineChain, NoObjectMeansNoMenu) {
  {
    EngineBench b;
    ThreeEntries e(b);
    // Makes the text object lookup answer 0, which must end the opening before an object is
    // created.
    b.text_gobj = 0;
    b.f.set_u32(kFirst, 0x80BADBAD);
    EXPECT_EQ(b.run(kFirstMenu, {e.at, 0, 0, 0}), Calls{"text_gobj()"});
    EXPECT_EQ(b.result, 0u);
    // The bench starts with 16 free records; having 16 left means none was taken from the pool.
    EXPECT_EQ(b.free_menus.size(), 16u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kFirst), 0x80BADBADu);
  }
  {
    EngineBench b;
    ThreeEntries e(b);
    // Now the text object exists but creating the menu's object fails, one step later than above.
    b.menu_gobj = 0;
    b.f.set_u32(kFirst, 0x80BADBAD);
    EXPECT_EQ(b.run(kFirstMenu, {e.at, 0, 0, 0}), (Calls{"text_gobj()", "gobj(0x1234,0x56,0x78)"}));
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.free_menus.size(), 16u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kFirst), 0x80BADBADu);
  }
}

// The mended fault: an empty pool gives no menu (the guest would build one at
// address 0) and leaves the chain's start alone; the object made stays.
TEST(DebugMenuEngineChain, AnEmptyPoolGivesNoFirstMenu) {
  EngineBench b;
  ThreeEntries e(b);
  b.free_menus.clear();
  b.f.set_u32(kFirst, 0x80BADBAD);
  // The two sentinels differ in their last digit, so writing one global's value into the other
  // would show.
  b.f.set_u32(kCurrent, 0x80BADBAC);
  EXPECT_EQ(b.run(kFirstMenu, {e.at, 0, 0, 0}), (Calls{"text_gobj()", "gobj(0x1234,0x56,0x78)", "obj_alloc(0x804a2688)"}));
  EXPECT_EQ(b.result, 0u);
  EXPECT_EQ(rt::read32(b.f.cpu(), kFirst), 0x80BADBADu);
  EXPECT_EQ(rt::read32(b.f.cpu(), kCurrent), 0x80BADBACu);
  // A record built at address 0 would leave stores at addresses 0 to 31, far below the guest's
  // 0x80000000.
  for (const mem::WriteLogEntry& w : b.log) EXPECT_GE(w.addr, 0x80000000u) << std::hex << w.addr;
}

TEST(DebugMenuEngineChain, WindowIdsCountTheChain) {
  // The lengths 7, 8 and 9 straddle the point where the id leaves the range of a signed byte.
  for (const u32 chained : {0u, 1u, 2u, 7u, 8u, 9u}) {
    SCOPED_TRACE(chained);
    EngineBench b;
    b.ignored = {kStrLen, kMemAlloc, kShow, kHideCursor, kSetScale};
    const u32 e = b.entries({{1, 0, b.text("A")}});
    // A chain of `chained` menus from the first; the new one is not in it.
    u32 prev = 0;
    // Each menu is linked from the one before through offset 24, and the first goes into the
    // global.
    for (u32 n = 0; n < chained; ++n) {
      const u32 m = b.menu(e, 0);
      if (prev) {
        b.f.set_u32(prev + 24, m);
      } else {
        b.f.set_u32(kFirst, m);
      }
      prev = m;
    }
    if (!chained) b.f.set_u32(kFirst, 0);
    // The next free record is looked at but not removed from the list, because initialisation is
    // called directly and no allocation takes place.
    const u32 m = b.free_menus.front();
    const Calls calls = b.run(kInit, {kMenuGObj, m, e, 0, 5, 6});
    ASSERT_EQ(calls.size(), 1u);
    // The id is 120 plus the number of chained menus, kept as a signed byte: seven menus give 127,
    // eight give 128, which becomes -128 and is passed as 0xffffff80.
    const u32 id = u32(i32(i8(u8(120 + chained))));
    EXPECT_EQ(calls[0], fmt::format("create({:#x},0x5,0x6,0x3,0x1,{:#x})", id, kBuffers + 0x1000 * 0x20));
  }
  // A menu already in the chain counts the menus before it.
  EngineBench b;
  b.ignored = {kStrLen, kMemAlloc, kShow, kHideCursor, kSetScale};
  const u32 e = b.entries({{1, 0, b.text("A")}});
  const u32 m1 = b.menu(e, 0), m2 = b.menu(e, 0), m3 = b.menu(e, 0);
  b.f.set_u32(kFirst, m1);
  b.f.set_u32(m1 + 24, m2);
  b.f.set_u32(m2 + 24, m3);
  // m2 has only m1 before it, so its id is 121, or 0x79, although three menus are linked.
  const Calls calls = b.run(kInit, {kMenuGObj, m2, e, 0, 5, 6});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].substr(0, 12), "create(0x79,");
}

TEST(DebugMenuEngineChain, TheCursorStartsOnTheFirstEntryThatIsNoLabel) {
  struct Case {
    std::vector<u32> kinds;
    u8 cursor;
  };
  // Kind 0 is the label line. An array of nothing but labels leaves the cursor at 0, and {0, 8}
  // puts it on 1.
  const Case cases[] = {{{0, 0, 3, 1}, 2}, {{0, 0}, 0}, {{2, 0}, 0}, {{0, 8}, 1}, {{0, 0, 0, 0, 7}, 4}};
  for (const Case& c : cases) {
    EngineBench b;
    std::vector<Entry> list;
    const u32 strings = kValues + 0x100;
    // The case with kind 2 has a max of 1, so measuring the width follows one string pointer, and
    // that pointer has to lead to a real text.
    b.f.set_u32(strings, b.text("s"));
    for (const u32 k : c.kinds) list.push_back({k, 0, b.text("Ab"), strings, kValues, 0, 1, 1});
    const u32 e = b.entries(list);
    const u32 m = b.free_menus.front();
    // A wrong cursor is stored first, so that an expected 0 shows a write and not memory that was
    // zero anyway.
    b.f.set_u8(m, 0xEE);
    b.f.set_u32(m + 12, 0xEEEEEEEE);
    b.run(kInit, {kMenuGObj, m, e, 0, 0, 0});
    EXPECT_EQ(rt::read8(b.f.cpu(), m), c.cursor) << c.kinds.size();
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 12), 0u);
  }
}

TEST(DebugMenuEngineChain, OpeningEventsReachTheEntriesInOrder) {
  EngineBench b;
  b.ignored = {kStrLen, kMemAlloc, kCreate, kShow, kHideCursor, kSetScale};
  // The second entry has no callback and must be passed over. The last one has its two low address
  // bits set, which the branch through a register ignores, so it still reaches callback 2. The
  // terminator's callback 4 must not receive the opening event.
  const u32 e = b.entries({{1, callback(3), b.text("a")},
                           {0, 0, b.text("b")},
                           {2, callback(1), b.text("c"), b.text("x"), kValues, 0, 0, 0},
                           {1, callback(2) + 3, b.text("d")}},
                          callback(4));
  std::vector<u32> current_entry;
  // Collects the current entry at the moment each callback runs, to show that it is set before the
  // call and not after it.
  b.watch = [&](u32 target, rt::Cpu& c) {
    if (target >= kCallbacks) current_entry.push_back(rt::read32(c, kCurrentEntry));
  };
  const u32 m = b.free_menus.front();
  b.f.set_u32(kCurrentEntry, 0x80BADBAD);
  // The opening events find no default callback: the menu's was just cleared.
  b.f.set_u32(m + 12, callback(5));
  b.results[3] = [](u32) { return 0u; };
  EXPECT_EQ(b.run(kInit, {kMenuGObj, m, e, 0, 0, 0}), (Calls{"deliver:cb3(0x4)", "deliver:cb1(0x4)", "deliver:cb2(0x4)"}));
  // These are entries 0, 2 and 3, at 32 bytes each; entry 1 without a callback never becomes
  // current.
  EXPECT_EQ(current_entry, (std::vector<u32>{e, e + 64, e + 96}));
  EXPECT_EQ(rt::read32(b.f.cpu(), kCurrentEntry), e + 96);
  // calls_to also finds calls left out of the texts, so the 80-byte frame can be read from the
  // allocation.
  EXPECT_EQ(b.f.calls_to(kMemAlloc)[0].sp, testing::kStackTop - 80);
  // Without entry callbacks nothing is delivered and the current entry is 0.
  EngineBench quiet;
  quiet.ignored = b.ignored;
  const u32 e2 = quiet.entries({{1, 0, quiet.text("a")}, {3, 0, quiet.text("b"), 0, kValues, 0, 1, 1}});
  quiet.f.set_u32(kCurrentEntry, 0x80BADBAD);
  EXPECT_TRUE(quiet.run(kInit, {kMenuGObj, quiet.free_menus.front(), e2, 0, 0, 0}).empty());
  // The wrong address was replaced by 0, so initialisation clears the current entry even when it
  // delivers nothing.
  EXPECT_EQ(rt::read32(quiet.f.cpu(), kCurrentEntry), 0u);
}

TEST(DebugMenuEngineChain, AMenuWithoutWindowStopsEarly) {
  // Nothing before the terminator: no cell buffer, so no window either.
  {
    EngineBench b;
    b.ignored = {kStrLen};
    const u32 e = b.entries({}, callback(1));
    const u32 m = b.free_menus.front();
    b.f.set_u8(m, 0xEE);
    b.f.set_u32(m + 4, 0x80E0E0E0);
    b.f.set_u32(m + 12, callback(2));
    EXPECT_EQ(b.run(kInit, {kMenuGObj, m, e, 0, 0, 0}), Calls{"mem_alloc(0x0)"});
    // The menu becomes current and gets its entry array before the early stop, while cursor,
    // window and default callback keep their old words.
    EXPECT_EQ(rt::read32(b.f.cpu(), kCurrent), m);
    EXPECT_EQ(rt::read8(b.f.cpu(), m), 0xEE);
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 4), 0x80E0E0E0u);
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 12), callback(2));
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 8), e);
  }
  // A window of that id exists already.
  {
    EngineBench b;
    b.ignored = {kStrLen, kMemAlloc};
    b.refuse_windows = true;
    const u32 e = b.entries({{1, callback(1), b.text("a")}});
    const u32 m = b.free_menus.front();
    b.f.set_u8(m, 0xEE);
    b.f.set_u32(m + 12, callback(2));
    const Calls calls = b.run(kInit, {kMenuGObj, m, e, 0, 0, 0});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 7), "create(");
    // The refused window is stored as 0, unlike the case above, where the word was not reached.
    // The cursor and the default callback are again left alone, and no opening event follows.
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 4), 0u);
    EXPECT_EQ(rt::read8(b.f.cpu(), m), 0xEE);
    EXPECT_EQ(rt::read32(b.f.cpu(), m + 12), callback(2));
  }
}

TEST(DebugMenuEngineChain, ASubmenuOpensBesideTheCursorRow) {
  struct Case {
    i16 x, y;
    u8 columns, cursor;
    f32 width, height;
    u32 dx, dy;
    u32 want_x, want_y;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Each coordinate is x + trunc(columns * width + dx), with cursor, height and dy for y. The
  // first case gives 10 + trunc(120 - 60) = 70 and 10 + trunc(3 * 17) = 61. In the third,
  // trunc(0.75 - 2) is -1, while truncating before adding dx would give -2. In the fifth, the
  // saturated 0x7FFFFFFF plus 10 wraps to 0x80000009.
  const Case cases[] = {
      {10, 10, 12, 3, 10.0f, 17.0f, u32(-60), 0, 70, 61},
      {-20, 300, 5, 0, 8.5f, 16.0f, 3, u32(-7), u32(-20 + 45), 293},
      // Truncation toward zero of a negative sum.
      {0, 0, 1, 1, 0.75f, 2.5f, u32(-2), u32(-5), u32(-1), u32(-2)},
      // NaN converts to the most negative integer; a huge sum saturates.
      {10, 0, 3, 0, nan, 17.0f, 0, 0, 0x8000000A, 0},
      {10, 5, 200, 0, 1e30f, 17.0f, 0, 0, 0x80000009, 5},
      {0, 7, 4, 255, 10.0f, -1e30f, 0, 0, 40, 0x80000007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("x {} y {} columns {} cursor {} {} {}", c.x, c.y, c.columns, c.cursor, c.width, c.height));
    EngineBench b;
    b.ignored = {kStrLen, kMemAlloc, kShow, kHideCursor, kSetScale};
    const u32 e = b.entries({{1, 0, b.text("A")}});
    const u32 t = b.window(c.x, c.y, c.columns, 4, c.width, c.height);
    const u32 parent = b.menu(e, t, c.cursor, 0x05);
    // With the parent alone in the chain the submenu's id is 121, since it is linked only after
    // its window is made.
    b.f.set_u32(kFirst, parent);
    const u32 m = b.free_menus.front();
    const Calls calls = b.run(kSubmenu, {parent, e, 0x5555, c.dx, c.dy});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "obj_alloc(0x804a2688)");
    EXPECT_EQ(calls[1], fmt::format("init:create(0x79,{:#x},{:#x},0x3,0x1,{:#x})", c.want_x, c.want_y, kBuffers + 0x1000 * 0x20));
    EXPECT_EQ(b.result, m);
    rt::Cpu& cpu = b.f.cpu();
    // The parent keeps its flags 0x05 and gains 0x10, the mark of an open submenu.
    EXPECT_EQ(rt::read8(cpu, parent + 1), 0x15);
    EXPECT_EQ(rt::read32(cpu, parent + 24), m);
    EXPECT_EQ(rt::read32(cpu, m + 28), parent);
    // The new menu starts with flag 0x02, which makes the process skip its input for one frame.
    EXPECT_EQ(rt::read8(cpu, m + 1), 0x02);
    EXPECT_EQ(rt::read32(cpu, m + 16), kMenuGObj);
    EXPECT_EQ(rt::read32(cpu, kCurrent), m);
    // The links are made after the new menu's initialisation, in this order.
    std::vector<u32> tail;
    for (const mem::WriteLogEntry& w : b.log)
      if (w.addr == parent + 1 || w.addr == parent + 24 || w.addr == m + 28 || w.addr == m + 1) tail.push_back(w.addr);
    // Initialisation stores to the new record's offsets 1 and 28 as well, so only the last four
    // matching stores are compared.
    ASSERT_GE(tail.size(), 4u);
    EXPECT_EQ(std::vector<u32>(tail.end() - 4, tail.end()), (std::vector<u32>{parent + 1, parent + 24, m + 28, m + 1}));
  }
  // No record left: nothing changes.
  EngineBench b;
  const u32 e = b.entries({{1, 0, b.text("A")}});
  const u32 parent = b.menu(e, b.window(0, 0, 4, 1), 0, 0x05);
  // With the list of free records emptied, the allocation answers 0. The parent must then keep
  // flags 0x05 and an empty submenu link.
  b.free_menus.clear();
  EXPECT_EQ(b.run(kSubmenu, {parent, e, 0, 0, 0}), Calls{"obj_alloc(0x804a2688)"});
  EXPECT_EQ(b.result, 0u);
  EXPECT_EQ(rt::read8(b.f.cpu(), parent + 1), 0x05);
  EXPECT_EQ(rt::read32(b.f.cpu(), parent + 24), 0u);
}

TEST(DebugMenuEngineChain, EventsGoToTheEntryThenToTheCurrentMenu) {
  struct Case {
    u32 entry_callback;
    u32 entry_result;
    u32 current;  // 1: a menu with default callback 5, 2: a menu without, 0: none
    Calls calls;
    u32 result;
    bool entry_marked;
  };
  // A nonzero answer from the entry's callback ends the delivery; 0 passes the event on to the
  // current menu's default callback, the second pointer call in the code. The third case sets a
  // low address bit of the entry's callback, which must not change the target.
  const Case cases[] = {
      {callback(1), 7, 1, {"cb1(0x3)"}, 7, true},
      {callback(1), 0, 1, {"cb1(0x3)", "cb5(0x3)@1"}, 0x55, true},
      {callback(1) + 2, 0, 1, {"cb1(0x3)", "cb5(0x3)@1"}, 0x55, true},
      {0, 0, 1, {"cb5(0x3)@1"}, 0x55, false},
      {callback(1), 0, 2, {"cb1(0x3)"}, 0, true},
      {callback(1), 0, 0, {"cb1(0x3)"}, 0, true},
      {0, 0, 0, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("callback {:#x} result {} current {}", c.entry_callback, c.entry_result, c.current));
    EngineBench b;
    const u32 e = b.entries({{1, c.entry_callback, b.text("A")}});
    const u32 m = b.menu(e, 0);
    // The default callback also carries a low bit, to be ignored when it is called.
    if (c.current == 1) b.f.set_u32(m + 12, callback(5) + 1);
    b.f.set_u32(kCurrent, c.current ? m : 0);
    b.f.set_u32(kCurrentEntry, 0x80BADBAD);
    // Copied into a local so that the answer function can hold the value itself.
    const u32 entry_result = c.entry_result;
    b.results[1] = [entry_result](u32) { return entry_result; };
    b.results[5] = [](u32) { return 0x55u; };
    EXPECT_EQ(b.run(kDeliver, {e, 3}), c.calls);
    EXPECT_EQ(b.result, c.result);
    // The current entry changes only if the entry has a callback, whatever that callback answers.
    EXPECT_EQ(rt::read32(b.f.cpu(), kCurrentEntry), c.entry_marked ? e : 0x80BADBAD);
    // The case without callbacks records no calls, so there is no stack pointer to compare.
    if (!b.f.calls().empty()) {
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    }
  }
  // A callback that opens a submenu hands the event on to the new one's callback.
  EngineBench b;
  const u32 e = b.entries({{1, callback(1), b.text("A")}});
  const u32 m = b.menu(e, 0), sub = b.menu(e, 0);
  b.f.set_u32(m + 12, callback(5));
  b.f.set_u32(sub + 12, callback(6));
  b.f.set_u32(kCurrent, m);
  // Changes the current menu from within the entry's callback. Callback 6 then gets the event and
  // callback 5 does not, so the current menu is read after the first call returns.
  b.watch = [&](u32 target, rt::Cpu& c) {
    if (target == callback(1)) rt::write32(c, kCurrent, sub);
  };
  EXPECT_EQ(b.run(kDeliver, {e, 1}), (Calls{"cb1(0x1)", "cb6(0x1)@1"}));
}

// One frame of the process over a chain, with the drawing, input and
// destruction as stand-ins.
struct ProcessBench : EngineBench {
  std::vector<u32> menus;
  // Builds one menu for each flags byte, linked through offset 24 in the order given. An empty
  // list stores 0 as the chain's start.
  explicit ProcessBench(std::vector<u8> flags) {
    const u32 e = entries({{1, 0, text("A")}});
    for (const u8 fl : flags) {
      const u32 m = menu(e, window(0, 0, 4, 1), 0, fl);
      if (!menus.empty()) f.set_u32(menus.back() + 24, m);
      menus.push_back(m);
    }
    f.set_u32(kFirst, menus.empty() ? 0 : menus[0]);
    stand_in(kDraw, [this](rt::Cpu& c) {
      if (draw_effect) draw_effect(c);
    });
    stand_in(kInput, [this](rt::Cpu& c) {
      if (input_effect) input_effect(c);
    });
    // Destruction is recorded without an effect, so the records and flags can still be read after
    // the run.
    stand_in(kDestroy);
  }
  std::function<void(rt::Cpu&)> draw_effect, input_effect;
  // Relies on the constructor making the windows in menu order, one for each menu.
  std::string w(u32 n) const { return hex(kWindows + 0x40 * n); }
  std::string m(u32 n) const { return hex(menus[n]); }
  Calls shown(u32 n) const { return {"show_text(" + w(n) + ")", "show_bg(" + w(n) + ")"}; }
};

// Joins two call lists. The left one is taken by value, so chained sums extend a copy and leave
// their operands as they were.
Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DebugMenuEngineChain, TheProcessDrawsEveryMenuAndFeedsTheInnermost) {
  struct Case {
    // The flags before the frame, one byte per menu from the outermost inwards; the second list
    // holds the same bytes after it.
    std::vector<u8> flags;
    std::vector<u8> after;
    std::function<Calls(const ProcessBench&)> calls;
  };
  // Bit 0x01 erases the window and draws at the first site, then is cleared. Bit 0x02 skips input
  // once and is cleared. Bit 0x10 skips input while it stays set, 0x20 hides the menu without
  // drawing, and 0x80 ends in destruction. So 0x4D erases, draws, takes input and leaves 0x4C,
  // while the hidden 0x21 keeps its 0x01.
  const Case cases[] = {
      {{0x00}, {0x00}, [](const ProcessBench& p) { return p.shown(0) + Calls{"draw(" + p.m(0) + ")@1", "input(" + p.m(0) + ")"}; }},
      {{0x4D}, {0x4C}, [](const ProcessBench& p) { return p.shown(0) + Calls{"erase(" + p.w(0) + ")", "draw(" + p.m(0) + ")", "input(" + p.m(0) + ")"}; }},
      {{0x02}, {0x00}, [](const ProcessBench& p) { return p.shown(0) + Calls{"draw(" + p.m(0) + ")@1"}; }},
      {{0x03}, {0x00}, [](const ProcessBench& p) { return p.shown(0) + Calls{"erase(" + p.w(0) + ")", "draw(" + p.m(0) + ")"}; }},
      {{0x10}, {0x10}, [](const ProcessBench& p) { return p.shown(0) + Calls{"draw(" + p.m(0) + ")@1"}; }},
      {{0x21}, {0x21}, [](const ProcessBench& p) { return Calls{"hide_text(" + p.w(0) + ")", "hide_bg(" + p.w(0) + ")"}; }},
      {{0xA0}, {0xA0}, [](const ProcessBench& p) { return Calls{"hide_text(" + p.w(0) + ")", "hide_bg(" + p.w(0) + ")", "destroy(" + p.m(0) + ")"}; }},
      {{0x10, 0x00}, {0x10, 0x00}, [](const ProcessBench& p) {
         return p.shown(0) + Calls{"draw(" + p.m(0) + ")@1"} + p.shown(1) + Calls{"draw(" + p.m(1) + ")@1", "input(" + p.m(1) + ")"};
       }},
      // A close request ends the walk: the menus behind are not visited.
      {{0x90, 0x00}, {0x90, 0x00}, [](const ProcessBench& p) {
         return p.shown(0) + Calls{"draw(" + p.m(0) + ")@1", "destroy(" + p.m(0) + ")"};
       }},
      {{0x30, 0x01}, {0x30, 0x00}, [](const ProcessBench& p) {
         // A hidden menu does not stop the walk: its submenu is shown, drawn and given input.
         return Calls{"hide_text(" + p.w(0) + ")", "hide_bg(" + p.w(0) + ")"} + p.shown(1) +
                Calls{"erase(" + p.w(1) + ")", "draw(" + p.m(1) + ")", "input(" + p.m(1) + ")"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:#x}", c.flags[0]));
    ProcessBench p(c.flags);
    EXPECT_EQ(p.run(kProcess, {kMenuGObj}), c.calls(p));
    for (std::size_t n = 0; n < c.flags.size(); ++n) EXPECT_EQ(rt::read8(p.f.cpu(), p.menus[n] + 1), c.after[n]) << n;
    EXPECT_EQ(p.f.calls()[0].sp, testing::kStackTop - 24);
  }
  // An empty chain must end the process without a single call.
  ProcessBench none({});
  EXPECT_TRUE(none.run(kProcess, {kMenuGObj}).empty());
}

// Each flag test reads the byte again: what drawing and input change counts
// in the same frame.
TEST(DebugMenuEngineChain, TheProcessSeesChangesMadeInTheFrame) {
  {
    // The drawing asks to skip input.
    ProcessBench p({0x00});
    // r3 holds the menu being drawn, so this sets its flags byte while the frame is under way.
    p.draw_effect = ([&](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 1, 0x02); });
    EXPECT_EQ(p.run(kProcess, {0}), p.shown(0) + Calls{"draw(" + p.m(0) + ")@1"});
    // The bit set by the drawing is cleared in the same frame, so input is skipped once and not in
    // the next frame too.
    EXPECT_EQ(rt::read8(p.f.cpu(), p.menus[0] + 1), 0);
  }
  {
    // The drawing opens a submenu: no input.
    ProcessBench p({0x00});
    p.draw_effect = ([&](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 1, 0x10); });
    EXPECT_EQ(p.run(kProcess, {0}), p.shown(0) + Calls{"draw(" + p.m(0) + ")@1"});
  }
  {
    // The input step requests a close: destroyed in this frame.
    ProcessBench p({0x00});
    p.input_effect = ([&](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 1, 0x80); });
    EXPECT_EQ(p.run(kProcess, {0}),
              (p.shown(0) + Calls{"draw(" + p.m(0) + ")@1", "input(" + p.m(0) + ")", "destroy(" + p.m(0) + ")"}));
  }
  {
    // The input step opens a submenu: drawn in this frame, its input from the next.
    ProcessBench p({0x00, 0x00});
    const u32 sub = p.menus[1];
    // Takes the second menu out of the chain again, so the walk can reach it only by reading the
    // link after the input step.
    p.f.set_u32(p.menus[0] + 24, 0);
    p.input_effect = ([&](rt::Cpu& c) {
      const u32 m = c.regs.gpr[3];
      // Guards the submenu: if input reached it as well, the lines below would link it to itself
      // and the walk would not end.
      if (m != p.menus[0]) return;
      rt::write8(c, m + 1, 0x10);
      rt::write32(c, m + 24, sub);
      // The same start flag that opening a submenu sets, which is why the submenu is drawn here
      // but gets no input.
      rt::write8(c, sub + 1, 0x02);
    });
    EXPECT_EQ(p.run(kProcess, {0}), (p.shown(0) + Calls{"draw(" + p.m(0) + ")@1", "input(" + p.m(0) + ")"} + p.shown(1) +
                                     Calls{"draw(" + p.m(1) + ")@1"}));
    EXPECT_EQ(rt::read8(p.f.cpu(), sub + 1), 0);
  }
}

TEST(DebugMenuEngineChain, ACloseRequestOnlySetsItsFlag) {
  for (const u8 flags : {u8(0x00), u8(0x35), u8(0x80)}) {
    EngineBench b;
    // A menu without entries or window will do, since the request touches the flags byte alone.
    const u32 m = b.menu(0, 0, 0, flags);
    EXPECT_TRUE(b.run(kRequestClose, {m}).empty());
    EXPECT_EQ(rt::read8(b.f.cpu(), m + 1), flags | 0x80);
    std::vector<std::string> stores = testing::store_texts(b.log);
    // One byte store is expected even for 0x80, where the bit is already set and the value does
    // not change.
    EXPECT_EQ(stores, std::vector<std::string>{fmt::format("{:08X}: {:02X}", m + 1, flags | 0x80)});
  }
}

// A chain of three, each with its window and an entry array whose
// terminator has a callback or not.
struct DestroyBench : EngineBench {
  std::vector<u32> menus, windows_of;
  // For each menu the first list gives its terminator's callback and the second its own default
  // callback, with 0 for none. Both lists must have the same length.
  explicit DestroyBench(std::vector<u32> terminators, std::vector<u32> own) {
    for (std::size_t n = 0; n < terminators.size(); ++n) {
      const u32 e = entries({{1, 0, text("A")}}, terminators[n]);
      const u32 w = window(0, 0, 4, 1);
      const u32 m = menu(e, w, 0, 0x10);
      f.set_u32(m + 12, own[n]);
      if (!menus.empty()) {
        f.set_u32(menus.back() + 24, m);
        f.set_u32(m + 28, menus.back());
      }
      menus.push_back(m);
      windows_of.push_back(w);
    }
    // The loop marked each menu as having an open submenu; the innermost has none, so its flags
    // are cleared.
    f.set_u8(menus.back() + 1, 0);
    f.set_u32(kFirst, menus[0]);
    f.set_u32(kCurrent, menus.back());
  }
  Calls freed(u32 n) const {
    // window() counts up before it picks the buffer, so window n owns buffer n + 1. The remove
    // call gets the address of the record's window field, at offset 4, and not the window itself.
    return {fmt::format("free({:#x})", kBuffers + 0x1000 * (n + 1)), fmt::format("remove({:#x})", menus[n] + 4),
            fmt::format("obj_free(0x804a2688,{:#x})", menus[n])};
  }
};

TEST(DebugMenuEngineChain, DestroyingAMenuTakesItsSubmenusWithIt) {
  DestroyBench d({callback(1), callback(2), callback(3)}, {0, callback(5), callback(6)});
  std::vector<u32> current;
  d.watch = [&](u32 target, rt::Cpu& c) {
    if (target >= kCallbacks) current.push_back(rt::read32(c, kCurrent));
  };
  // A nonzero answer counts as handled, so the middle menu's own callback 5 must not appear in the
  // calls.
  d.results[2] = [](u32) { return 1u; };
  // The middle menu's terminator handles its event; the innermost's passes
  // it on to the innermost's own callback.
  EXPECT_EQ(d.run(kDestroy, {d.menus[1]}), (Calls{"cb2(0x5)"} + d.freed(1) + Calls{"cb3(0x5)", "cb6(0x5)@1"} + d.freed(2)));
  // The current menu is switched to the one being destroyed before its callbacks run, and stays so
  // for both calls of the innermost menu.
  EXPECT_EQ(current, (std::vector<u32>{d.menus[1], d.menus[2], d.menus[2]}));
  rt::Cpu& c = d.f.cpu();
  // Afterwards the parent is current again, its open-submenu bit is cleared and its link is empty,
  // so the process would give it input again.
  EXPECT_EQ(rt::read32(c, kCurrent), d.menus[0]);
  EXPECT_EQ(rt::read8(c, d.menus[0] + 1), 0x00);
  EXPECT_EQ(rt::read32(c, d.menus[0] + 24), 0u);
  EXPECT_EQ(rt::read32(c, kFirst), d.menus[0]);
  EXPECT_EQ(d.f.calls()[0].sp, testing::kStackTop - 32);
}

TEST(DebugMenuEngineChain, ATerminatorWithoutCallbackCallsTheMenusOwn) {
  {
    DestroyBench d({0, 0}, {callback(5) + 1, 0});
    d.f.set_u32(kCurrentEntry, 0x80BADBAD);
    // With no terminator callback the menu's own one is called from a third site, and the low bit
    // in its address is ignored. The second menu has neither, so it is released without an event.
    EXPECT_EQ(d.run(kDestroy, {d.menus[0]}), Calls{"cb5(0x5)@2"} + d.freed(0) + d.freed(1));
    // The first menu has no parent, so no menu is current afterwards.
    EXPECT_EQ(rt::read32(d.f.cpu(), kCurrent), 0u);
    EXPECT_EQ(rt::read32(d.f.cpu(), kFirst), d.menus[0]);
    // Calling the menu's own callback does not go through an entry, so the current entry stays as
    // it was.
    EXPECT_EQ(rt::read32(d.f.cpu(), kCurrentEntry), 0x80BADBADu);
  }
  {
    // The terminator's callback marks its entry as the current one.
    DestroyBench d({callback(1)}, {0});
    EXPECT_EQ(d.run(kDestroy, {d.menus[0]}), Calls{"cb1(0x5)"} + d.freed(0));
    // One entry comes before the terminator, so the terminator is 32 bytes into the array whose
    // address the record holds at offset 8.
    EXPECT_EQ(rt::read32(d.f.cpu(), kCurrentEntry), rt::read32(d.f.cpu(), d.menus[0] + 8) + 32);
  }
}

}  // namespace debug_menu_engine_chain
}  // namespace
}  // namespace korv::game::debug_menu_engine_chain_test
