// The rules menu's rows display on the port fixture, call by call: row 1's
// time digits (off at 0, only the low byte counts) and its switch between the
// time and stock joints, a new value on rows 1, 3 and 5, the description line
// by row and value with the old line destroyed first, its upkeep by panel
// state, and the per-frame pass over the rows: the marks moved from the old
// row to the new, a match-type change switching row 1, the tournament's
// missing row 4.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_page_bench.h"
#include "rt/access.h"

namespace korv::game::menu_rules_row_display {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::Callee;
using menu_page_bench::joint_of;

constexpr u32 kTimeDisplay = 0x8022FB88, kModeSwitch = 0x8022FD18, kShowValue = 0x8022FEC8, kDescription = 0x802307F8,
              kUpkeep = 0x802308F0, kRows = 0x80230274;
constexpr u32 kState = 0x804A04F0, kScene = 0x804D6BD0, kCount = 0x803EB7C0;
constexpr u32 kSlots = 0x803EC600, kLabels = 0x803EC610, kHighlight = 0x803EC648, kValueArrows = 0x803EC654,
              kOptionAnims = 0x803EC660, kSubmenuAnims = 0x803EC678, kSubmenuArrow = 0x803EC690, kMessages = 0x803EC818,
              kStockLabels = 0x804D4B88, kLimitFrame = 0x804D6BD8, kNoLimitFrame = 0x804D4B90, kStockOnly = 0x804DBE04,
              kTimeOnly = 0x804DBE08, kStockText = 0x804D4B96;
constexpr u32 kGObj = 0x80500000, kRecord = 0x80501000, kPanel = 0x80600000, kText = 0x80510000, kNewText = 0x80520000;

// The number in an entry is how many arguments the log prints for that callee. The time display is
// not listed, so it runs as real code and its joint calls show up in the logs of its callers.
constexpr Callee kMore[] = {
    {0x801A4310, "gm_GetCurrentGameMode", 0}, {0x8022FD18, "mn_8022FD18", 1}, {0x8022FEC8, "mn_8022FEC8", 4},
    {0x80230198, "mn_80230198", 3},           {0x802307F8, "mn_802307F8", 3},
};
// Both the length and the order matter: sites() divides by the length to tell which copy of this
// list a call came from.
const std::vector<u32> kSites = {0x80371D9C, 0x80371F9C, 0x8036F8BC, 0x80370928, 0x8036F934, 0x80370780,
                                 0x8001204C, 0x801A4310, 0x8022ED6C, 0x8022FEC8, 0x80230198, 0x8022FD18,
                                 0x8022FB88, 0x803A5CC4, 0x803A5ACC, 0x803A6368, 0x802307F8};

std::string hex(u32 v) { return fmt::format("{:#x}", v); }
// Joint k of row r's value tree.
u32 value_joint(u32 r, u32 k) { return 0x80B00000 + 0x1000 * r + 0x10 * k; }
// The row item of row j (the first child of its slot joint).
u32 row_item(u32 j) { return 0x80A00000 + 0x10000 * j; }
// Flag 0x10 hides a joint, so clearing it shows the joint and setting it hides it.
std::string show(u32 j) { return fmt::format("TUL_JObjClearFlagsAll({}, 0x10)", hex(j)); }
std::string hide(u32 j) { return fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(j)); }
// Putting a joint on a fixed frame takes two calls, the request and then one animation step that
// applies it. Digits are drawn this way, with the digit as the frame number.
void frame(std::vector<std::string>& e, u32 j, f32 f) {
  e.push_back(fmt::format("TUL_JObjReqAnimAll({}; {})", hex(j), f));
  e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(j)));
}

// Builds the guest memory the rows display reads: the record, its joint tables and the constant
// tables, filled with start frames that tell in the log which table and entry was used.
struct Rows {
  Bench b;
  // `under_test` stays the unit's port; the unit's other functions it calls are stand-ins.
  explicit Rows(u32 under_test) {
    b.f.register_unit("vantor/mn/mnmainrule");
    for (const Callee& m : kMore)
      if (m.addr != under_test) b.f.stub(m.addr, [this, m](rt::Cpu& cpu) { b.on_call(m, cpu); });
    testing::PortFixture& f = b.f;
    // The mode switch is run with a single argument that is no pointer, so the record is reached
    // through this chain: scene word, GObj, then the record at +0x2C.
    f.set_u32(kScene, kGObj);
    f.set_u32(kGObj + 0x2C, kRecord);
    // Seven rows of nine joint pointers, 36 bytes a row from +0x34. Row 1's joint 7, the stock
    // tens digit, is therefore at 0x34 + 36 + 28 = 0x74.
    for (u32 r = 0; r < 7; ++r)
      for (u32 k = 0; k < 9; ++k) f.set_u32(kRecord + 0x34 + 36 * r + 4 * k, value_joint(r, k));
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x0C + 4 * i, joint_of(kPanel, i));
    const u16 slots[8] = {3, 4, 5, 6, 7, 8, 9, 1};
    for (u32 k = 0; k < 8; ++k) f.set_u16(kSlots + 2 * k, slots[k]);
    f.set_u8(kCount, 7);
    // A row has two label frames, unselected then selected: row 6 has 160 and 161. The stock
    // labels below use halves, so they cannot be mistaken for one of these.
    for (u32 r = 0; r < 7; ++r)
      for (u32 s = 0; s < 2; ++s) f.set_f32(kLabels + 8 * r + 4 * s, 100.0f + 10.0f * f32(r) + f32(s));
    f.set_f32(kStockLabels, 55.5f);
    f.set_f32(kStockLabels + 4, 56.5f);
    b.set_range(kHighlight, 20.0f, 25.0f, 21.0f);
    b.set_range(kValueArrows, 26.0f, 28.0f, 27.0f);
    // Entry 0 is the look of an unselected row and entry 1 that of the selected one, so start
    // frames 30 and 31 belong to option rows, 40 and 41 to submenu rows.
    for (u32 s = 0; s < 2; ++s) {
      b.set_range(kOptionAnims + 12 * s, 30.0f + f32(s), 35.0f, -0.1f);
      b.set_range(kSubmenuAnims + 12 * s, 40.0f + f32(s), 45.0f, -0.1f);
    }
    b.set_range(kSubmenuArrow, 50.0f, 52.0f, 50.0f);
    f.set_f32(kLimitFrame, 2.5f);
    f.set_f32(kNoLimitFrame, 1.5f);
    // Lists of row 1's joints by mode: 7 and 8 are the two stock digits, 2 to 6 the time display.
    // The mode switch shows one list and hides the other.
    f.set_bytes(kStockOnly, {7, 8});
    f.set_bytes(kTimeOnly, {2, 3, 4, 5, 6});
  }
  // The row items hang from the slots of the shown rows.
  void hang_rows(bool tournament) {
    const u16 slots[8] = {3, 4, 5, 6, 7, 8, 9, 1};
    // p advances just for shown rows, so the rows after a missing row 4 move up a slot: in the
    // tournament row 5 hangs from panel joint 7 and row 6 from joint 8, instead of 8 and 9.
    for (u32 j = 0, p = 0; j < 7; ++j) {
      if (tournament && j == 4) continue;
      b.f.set_u32(joint_of(kPanel, slots[p++]) + 0x10, row_item(j));
    }
  }
  // The site of each call of `target` from `fn`: the sites are planted as
  // copies of the callee list, copy k holding each callee's k-th site.
  std::vector<u32> sites(u32 fn, u32 target) const {
    std::vector<u32> out;
    // The link register points just past the call, hence the minus 1. With 17 callees, lr = fn +
    // 0x4C gives 19 - 1 = 18 and 18 / 17 = 1, the callee's second site. The range test drops calls
    // made from other functions.
    for (const auto& c : b.f.calls_to(target))
      if (c.lr > fn && c.lr <= fn + 4 * 6 * u32(kSites.size())) out.push_back(((c.lr - fn) / 4 - 1) / u32(kSites.size()));
    return out;
  }
  void run(u32 fn, const std::vector<u32>& args) {
    b.log.clear();
    // The rows pass calls some callees from up to four places, so it gets six copies of the list;
    // for the other functions two are enough.
    menu_call_log::plant_sites(b.f, fn, kSites, fn == kRows ? 6 : 2);
    // Row 1's time display is reached from the others as a guest call.
    if (fn != kTimeDisplay) menu_call_log::plant_sites(b.f, kTimeDisplay, kSites, 2);
    // Arguments go into r3 and up. They are passed as full words, which lets the tests put junk
    // above the low byte and check that it is ignored.
    for (u32 i = 0; i < args.size(); ++i) b.f.cpu().regs.gpr[3 + i] = args[i];
    b.last = b.f.call(fn);
  }
};

// Row 1's time display: the digits and joints 5 and 6 at 0 with the limit
// frame, or the digit joints hidden and the no-limit frame.
std::vector<std::string> time_display(u32 v) {
  std::vector<std::string> e;
  const u32 ks[4] = {2, 3, 5, 6};
  // At zero, joints 2, 3, 5 and 6 are hidden and joint 4 stays, set to the no-limit frame 1.5.
  // Otherwise joint 2 takes the tens and joint 3 the units, so 37 gives frames 3 and 7.
  if (v == 0) {
    for (const u32 k : ks) e.push_back(hide(value_joint(1, k)));
    frame(e, value_joint(1, 4), 1.5f);
    return e;
  }
  for (const u32 k : ks) e.push_back(show(value_joint(1, k)));
  frame(e, value_joint(1, 4), 2.5f);
  frame(e, value_joint(1, 2), f32(v / 10));
  frame(e, value_joint(1, 3), f32(v % 10));
  frame(e, value_joint(1, 5), 0.0f);
  frame(e, value_joint(1, 6), 0.0f);
  return e;
}

// 0x10A must display as 10, and 0x100 as no limit, since its low byte is 0. A zero test on the
// whole word would fail the second.
TEST(MenuRulesRowDisplay, TimeLimitDigits) {
  for (const u32 v : {0u, 7u, 99u, 0x10Au, 0x100u}) {
    SCOPED_TRACE(v);
    Rows t(kTimeDisplay);
    t.run(kTimeDisplay, {v, kRecord});
    EXPECT_EQ(t.b.log, time_display(v & 0xFF));
  }
}

// A low byte other than 0 selects time and 0 selects stock, so 0x80 is time and 0x100 is stock. A
// stock count below ten still sets both digits: 3 gives frames 0 and 3.
TEST(MenuRulesRowDisplay, RowOneSwitchesBetweenTimeAndStock) {
  struct Case {
    u32 arg;
    u8 time, stock;
  } cases[] = {{1, 37, 4}, {0x80, 0, 4}, {0, 37, 12}, {0x100, 37, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    Rows t(kModeSwitch);
    t.b.f.set_u8(kRecord + 3, c.time);
    t.b.f.set_u8(kRecord + 9, c.stock);
    t.run(kModeSwitch, {c.arg});
    std::vector<std::string> e;
    if ((c.arg & 0xFF) != 0) {
      for (const u32 k : {7u, 8u}) e.push_back(hide(value_joint(1, k)));
      for (const u32 k : {2u, 3u, 4u, 5u, 6u}) e.push_back(show(value_joint(1, k)));
      // The time display runs after its joints were shown, so with a time of 0 it hides joints 2,
      // 3, 5 and 6 again. Reversing the two steps would leave the digits visible.
      for (const std::string& s : time_display(c.time)) e.push_back(s);
    } else {
      for (const u32 k : {7u, 8u}) e.push_back(show(value_joint(1, k)));
      for (const u32 k : {2u, 3u, 4u, 5u, 6u}) e.push_back(hide(value_joint(1, k)));
      frame(e, value_joint(1, 7), f32(c.stock / 10));
      frame(e, value_joint(1, 8), f32(c.stock % 10));
    }
    EXPECT_EQ(t.b.log, e);
  }
}

// Rows 1 and 3 write digits and rows 5 and 6 make no calls. Row 1 counts as stock for match type 1
// alone; types 0 and 2 both give the time display. Row 0x301 is row 1, as the low byte decides.
TEST(MenuRulesRowDisplay, NewValueOnTheDigitRowsAndNoneOnTheSubmenuRows) {
  struct Case {
    const char* what;
    u32 row, value;
    u8 match_type;
    bool row_three_tens_missing;
  } cases[] = {
      {"row 1 in stock mode", 1, 23, 1, false},
      {"row 1 in time mode", 1, 45, 2, false},
      {"row 1 time off", 0x301, 0, 0, false},
      {"row 3", 3, 37, 1, false},
      {"row 3, no tens joint", 3, 0x205, 2, true},
      {"row 5", 5, 2, 1, false},
      {"row 6", 6, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows t(kShowValue);
    t.b.f.set_u8(kRecord + 2, c.match_type);
    // Row 3's digits are the first children of its joints 2 and 3.
    if (c.row_three_tens_missing) t.b.f.set_u32(kRecord + 0x34 + 36 * 3 + 8, 0);
    t.b.f.set_u32(value_joint(3, 2) + 0x10, 0x80C00000);
    t.b.f.set_u32(value_joint(3, 3) + 0x10, 0x80C10000);
    t.run(kShowValue, {kGObj, 0x80D00000, c.row, c.value});
    const u32 v = c.value & 0xFF;
    std::vector<std::string> e;
    if ((c.row & 0xFF) == 1 && c.match_type == 1) {
      frame(e, value_joint(1, 7), f32(v / 10));
      frame(e, value_joint(1, 8), f32(v % 10));
    } else if ((c.row & 0xFF) == 1) {
      e = time_display(v);
    } else if (c.row == 3) {
      frame(e, c.row_three_tens_missing ? 0 : 0x80C00000, f32(v / 10));
      frame(e, 0x80C10000, f32(v % 10));
    }
    EXPECT_EQ(t.b.log, e);
  }
}

// Lowering starts table 0x803EC770 at entry max - value, so row 0 at 1 with maximum 2 uses entry
// 1, frame 301. Raising starts table 0x803EC734 at value - 1, and a value of 0 has wrapped, so it
// uses entry max.
TEST(MenuRulesRowDisplay, RowsZeroAndFourStartTheRangeOfTheirDirection) {
  struct Case {
    u32 row;
    u64 events;
    u32 value;
    f32 start;
  } cases[] = {
      {0, 0x4, 1, 301.0f},             // lowered: [max - v], the row's own maximum 2
      {0, 0x8, 0, 202.0f},             // raised to 0: [max]
      {4, 0xC, 0, 304.0f},             // left and right: lowered; row 4's maximum 4
      {4, 0x0, 3, 202.0f},             // raised: [v - 1]
      {4, 0x400000000ull, 2, 201.0f},  // a bit above the low word is no left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("row {} events {:#x} value {}", c.row, c.events, c.value));
    Rows t(kShowValue);
    // Each row has two bytes here and the second is its maximum: 2 for row 0 and 4 for row 4. The
    // 9s and the 7 in between would give other entries if a wrong row were read.
    t.b.f.set_bytes(0x803EC7DC, {0, 2, 0, 9, 0, 7, 0, 9, 0, 4});
    for (u32 k = 0; k < 5; ++k) {
      t.b.set_range(0x803EC770 + 12 * k, 300.0f + f32(k), 305.0f + f32(k), -0.1f);
      t.b.set_range(0x803EC734 + 12 * k, 200.0f + f32(k), 205.0f + f32(k), -0.1f);
    }
    // The events are a 64-bit word at +8, and bit 2 of its low half means lowered. It wins when
    // bit 3 is set as well, as in the 0xC case.
    rt::write64(t.b.f.cpu(), kState + 8, c.events);
    t.run(kShowValue, {kGObj, 0x80D00000, c.row, c.value});
    std::vector<std::string> e;
    frame(e, 0x80D00000, c.start);
    EXPECT_EQ(t.b.log, e);
  }
}

// Messages are laid out five to a row, so the index is 5 * row + value: row 2 with value 3 is 13.
// Rows 3, 5 and 6 use their first entry whatever the value, and row 1 in stock mode has a message
// of its own.
TEST(MenuRulesRowDisplay, DescriptionLineByRowAndValue) {
  struct Case {
    const char* what;
    u32 row, value;
    u8 match_type;
    u32 old_text;
    u8 message;
  } cases[] = {
      {"row 0 by value", 0, 2, 2, kText, 2},
      {"row 1 time", 1, 5, 2, 0, 5},
      {"row 1 stock", 1, 5, 1, kText, 0x77},
      {"row 2 by value", 2, 3, 1, 0, 13},
      {"row 3 whatever the value", 3, 4, 1, 0, 15},
      {"row 4 by value", 4, 1, 2, 0, 21},
      {"row 5", 5, 9, 2, kText, 25},
      {"row 6", 6, 9, 2, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows t(kDescription);
    t.b.answers["TUL_SisLib_803A5ACC"] = {kNewText};
    // Filling the table with its own indices makes the logged message number the index that was
    // read.
    for (u32 i = 0; i < 35; ++i) t.b.f.set_u8(kMessages + i, u8(i));
    t.b.f.set_u8(kStockText, 0x77);
    t.b.f.set_u8(kRecord + 2, c.match_type);
    t.b.f.set_u32(kRecord + 0x130, c.old_text);
    t.run(kDescription, {kRecord, c.row, c.value});
    std::vector<std::string> e;
    if (c.old_text != 0) e.push_back(fmt::format("TUL_SisLib_803A5CC4({})", hex(c.old_text)));
    e.push_back("TUL_SisLib_803A5ACC(0x0, 0x1; -9.5; 8; 17; 364.68332; 76.77544)");
    e.push_back(fmt::format("TUL_SisLib_803A6368({}, {})", hex(kNewText), hex(c.message)));
    EXPECT_EQ(t.b.log, e);
    std::vector<std::string> stores;
    // The pointer is cleared between destroying the old line and storing the new one, so the
    // record does not keep a pointer to destroyed text. Without an old line there is a single
    // store.
    if (c.old_text != 0) stores.push_back("80501130: 00000000");
    stores.push_back("80501130: 80520000");
    EXPECT_EQ(t.b.stores_in(kRecord + 0x130, kRecord + 0x134), stores);
    EXPECT_EQ(t.b.stores_in(kNewText, kNewText + 0x100),
              (std::vector<std::string>{"80520024: 3D5566CF", "80520028: 3D5566CF"}));
  }
}

// Idle redraws the line after a move, or after a change on rows 0 and 4, whose value shifts can
// alter the text. An opening creates a line if there is none, and a closing destroys the one there
// is, whatever the two flags say.
TEST(MenuRulesRowDisplay, DescriptionUpkeepByPanelState) {
  struct Case {
    const char* what;
    u8 state;
    u32 moved, changed;
    u8 row;
    // For a move the row is the low byte of the cursor, so 0x0205 asks for row 5 although the
    // record still says 6. Without a move the record's row is passed.
    u16 cursor;
    u32 text;
    std::vector<std::string> calls;
  } cases[] = {
      {"idle, moved: the cursor's row", 0, 1, 0, 2, 0x0105, kText, {"mn_802307F8(0x80501000, 0x5, 0x3)"}},
      {"idle, row 0 changed", 0, 0, 1, 0, 0, kText, {"mn_802307F8(0x80501000, 0x0, 0x3)"}},
      {"idle, row 4 changed", 0, 0, 1, 4, 4, kText, {"mn_802307F8(0x80501000, 0x4, 0x3)"}},
      {"idle, row 1 changed keeps it", 0, 0, 1, 1, 1, kText, {}},
      {"idle, row 3 changed keeps it", 0, 0, 1, 3, 3, kText, {}},
      {"idle, nothing", 0, 0, 0, 2, 2, kText, {}},
      {"closing back with a line", 2, 0, 0, 2, 2, kText, {"TUL_SisLib_803A5CC4(0x80510000)"}},
      {"closing with a line", 4, 1, 1, 2, 2, kText, {"TUL_SisLib_803A5CC4(0x80510000)"}},
      {"closing without a line", 4, 0, 0, 2, 2, 0, {}},
      {"opening without a line", 1, 0, 0, 6, 6, 0, {"mn_802307F8(0x80501000, 0x6, 0x3)"}},
      {"opening back, moved, without a line", 3, 1, 0, 6, 0x0205, 0, {"mn_802307F8(0x80501000, 0x5, 0x3)"}},
      {"opening with a line", 3, 0, 0, 6, 6, kText, {}},
      {"unknown state", 5, 1, 1, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows t(kUpkeep);
    t.b.f.set_u8(kRecord + 0x0A, c.state);
    t.b.f.set_u8(kRecord + 1, c.row);
    t.b.f.set_u16(kState + 2, c.cursor);
    t.b.f.set_u8(kState + 4, 3);
    t.b.f.set_u32(kRecord + 0x130, c.text);
    t.run(kUpkeep, {kGObj, c.moved, c.changed});
    EXPECT_EQ(t.b.log, c.calls);
    const bool freed = !c.calls.empty() && c.calls[0].rfind("TUL_SisLib_803A5CC4", 0) == 0;
    EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord + 0x130), freed ? 0u : c.text);
  }
}

// --- the per-frame pass

// The row items found through the shown rows, one mode query per test.
void find_row_items(std::vector<std::string>& e, bool tournament) {
  // The search counts the shown rows ahead of row j, asking the mode once for j and once per
  // earlier row: 7 + 21 = 28 queries. With row 4 missing, its own query remains but its inner four
  // go, leaving 24.
  for (u32 j = 0; j < 7; ++j) {
    e.push_back("gm_GetCurrentGameMode()");
    if (tournament && j == 4) continue;
    for (u32 i = 0; i < j; ++i) e.push_back("gm_GetCurrentGameMode()");
  }
}
u32 part(u32 row, u32 k) { return joint_of(row_item(row), k); }
// Seventeen parts are loaded, so index 16 is the last. The log prints the word stack for the
// array's address.
std::string load_parts(u32 row) { return fmt::format("lb_8001204C({}, stack, 17)", hex(row_item(row))); }
std::string play(u32 j, u32 range) { return fmt::format("mn_8022ED6C({}, {})", hex(j), hex(range)); }

// The per-row pass over one row.
void pass_row(std::vector<std::string>& e, u32 j, u32 sel) {
  // The order is highlight, value arrows, option part, submenu arrow, then the value tree. The
  // first two are played on the selected row, and the arrows are left out for rows 5 and 6, which
  // open submenus. Part 8 is played on the other rows too.
  e.push_back(load_parts(j));
  const bool submenu = j == 5 || j == 6;
  if (j == sel) e.push_back(play(part(j, 16), kHighlight));
  if (j == sel && !submenu) e.push_back(play(part(j, 13), kValueArrows));
  e.push_back(play(part(j, 2), (submenu ? kSubmenuAnims : kOptionAnims) + (j == sel ? 12 : 0)));
  e.push_back(play(part(j, 8), kSubmenuArrow));
  e.push_back(fmt::format("mn_80230198({}, {}, {})", hex(kGObj), hex(value_joint(j, 0)), hex(j)));
}

TEST(MenuRulesRowDisplay, TheCursorMovesTheMarksToTheNewRow) {
  struct Case {
    u8 from;
    u16 to;  // the cursor halfword; its low byte is the row
    u8 match_type;
    bool tournament;
  } cases[] = {{0, 5, 2, false}, {6, 0x0101, 1, false}, {1, 6, 1, false}, {3, 5, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} to {}", c.from, c.to));
    Rows t(kRows);
    t.hang_rows(c.tournament);
    // A hundred answers cover the 31 mode queries of this frame: 24 in the search and 7 in the
    // pass. Mode 27 is the one that leaves out row 4.
    if (c.tournament) t.b.answers["gm_GetCurrentGameMode"] = std::vector<u32>(100, 27);
    t.b.f.set_u8(kRecord + 1, c.from);
    t.b.f.set_u8(kRecord + 2, c.match_type);
    t.b.f.set_u16(kState + 2, c.to);
    t.run(kRows, {kGObj, 1, 0});
    const u32 o = c.from, n = c.to & 0xFF;
    const bool stock = c.match_type == 1;
    std::vector<std::string> e;
    find_row_items(e, c.tournament);
    // The old row is put back completely before the new row's parts are loaded. Its submenu arrow,
    // part 8, is hidden even on option rows, which never showed it.
    e.push_back(load_parts(o));
    e.push_back(hide(part(o, 16)));
    e.push_back(hide(part(o, 13)));
    frame(e, part(o, 2), o == 5 || o == 6 ? 40.0f : 30.0f);
    // Entry 0 is the unselected label. Leaving row 6 requests 160, while leaving row 1 in stock
    // mode requests 55.5 instead of 110.
    const f32 old_label = o == 1 && stock ? 55.5f : 100.0f + 10.0f * f32(o);
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(part(o, 7)), old_label));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(part(o, 7))));
    e.push_back(hide(part(o, 8)));
    e.push_back(load_parts(n));
    e.push_back(show(part(n, 16)));
    // The highlight and the value arrows are requested without an animation step here, because the
    // pass over the rows plays both later in the same frame.
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 20)", hex(part(n, 16))));
    const bool submenu = n == 5 || n == 6;
    if (!submenu) {
      e.push_back(show(part(n, 13)));
      e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 26)", hex(part(n, 13))));
      frame(e, part(n, 2), 31.0f);
    } else {
      frame(e, part(n, 2), 41.0f);
    }
    const f32 new_label = n == 1 && stock ? 56.5f : 101.0f + 10.0f * f32(n);
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(part(n, 7)), new_label));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(part(n, 7))));
    if (submenu) {
      e.push_back(show(part(n, 8)));
      frame(e, part(n, 8), 50.0f);
    }
    // The pass runs after the marks have moved, so it already treats the new row as the selected
    // one.
    for (u32 j = 0; j < 7; ++j) {
      e.push_back("gm_GetCurrentGameMode()");
      if (!(c.tournament && j == 4)) pass_row(e, j, n);
    }
    EXPECT_EQ(t.b.log, e);
  }
}

TEST(MenuRulesRowDisplay, AMatchTypeChangeSwitchesRowOne) {
  // The value of row 0 changed from 2 (kept in the record) to rule_value.
  for (const u8 rule_value : {u8(1), u8(3)}) {
    SCOPED_TRACE(int(rule_value));
    Rows t(kRows);
    t.hang_rows(false);
    t.b.f.set_u8(kRecord + 1, 0);
    t.b.f.set_u8(kRecord + 2, 2);
    t.b.f.set_u16(kState + 2, 0);
    // The new match type is in the menu state while the record still holds 2, as it does in the
    // real frame, where the record is updated after the display. Row 1 must follow the new value.
    t.b.f.set_u8(kState + 4, rule_value);
    t.run(kRows, {kGObj, 0, 1});
    std::vector<std::string> e;
    find_row_items(e, false);
    e.push_back(fmt::format("mn_8022FEC8({}, {}, 0x0, {})", hex(kGObj), hex(value_joint(0, 0)), hex(rule_value)));
    for (u32 j = 0; j < 7; ++j) {
      e.push_back("gm_GetCurrentGameMode()");
      pass_row(e, j, 0);
      // Row 1 is switched inside the pass, right after its own animation steps. It is not
      // selected, so it gets the unselected label, 55.5 for stock or 110 for time, and the switch
      // argument is 0 for stock and 1 for time. Going from 2 to 3 still calls the switch.
      if (j == 1) {
        e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(part(1, 7)), rule_value == 1 ? 55.5f : 110.0f));
        e.push_back(fmt::format("TUL_JObjAnim({})", hex(part(1, 7))));
        e.push_back(fmt::format("mn_8022FD18({})", rule_value == 1 ? "0x0" : "0x1"));
      }
    }
    EXPECT_EQ(t.b.log, e);
  }
}

// Value 1 on row 2 must not be taken for match type 1: the log has no new label and no mode switch
// for row 1. The value animation starts once, before the pass.
TEST(MenuRulesRowDisplay, AValueChangeOffRowZeroStartsOnlyItsValue) {
  Rows t(kRows);
  t.hang_rows(true);
  t.b.answers["gm_GetCurrentGameMode"] = std::vector<u32>(100, 27);
  t.b.f.set_u8(kRecord + 1, 2);
  t.b.f.set_u16(kState + 2, 2);
  t.b.f.set_u8(kState + 4, 1);
  t.run(kRows, {kGObj, 0, 1});
  std::vector<std::string> e;
  find_row_items(e, true);
  e.push_back(fmt::format("mn_8022FEC8({}, {}, 0x2, 0x1)", hex(kGObj), hex(value_joint(2, 0))));
  for (u32 j = 0; j < 7; ++j) {
    e.push_back("gm_GetCurrentGameMode()");
    if (j != 4) pass_row(e, j, 2);
  }
  EXPECT_EQ(t.b.log, e);
}

// Each step of the per-frame pass calls from a site of its own: the mode
// queries of the row search's outer and inner loops and of the row pass,
// the shows of the new row's highlight, value arrows and submenu arrow, and
// the four animation steps of a row.
TEST(MenuRulesRowDisplay, EachStepOfTheFramePassCallsFromItsOwnSite) {
  constexpr u32 kMode = 0x801A4310, kShow = 0x80371F9C, kPlay = 0x8022ED6C;
  for (const u16 to : {u16(2), u16(5)}) {
    SCOPED_TRACE(to);
    Rows t(kRows);
    t.hang_rows(false);
    t.b.f.set_u8(kRecord + 1, 0);
    t.b.f.set_u8(kRecord + 2, 2);
    t.b.f.set_u16(kState + 2, to);
    t.run(kRows, {kGObj, 1, 0});
    // Site 0 is the outer search loop, 1 the inner loop and 2 the row pass. Row 2 adds 0, 1, 1 to
    // the list, and the pass then adds seven 2s.
    std::vector<u32> modes;
    for (u32 j = 0; j < 7; ++j) {
      modes.push_back(0);
      modes.insert(modes.end(), j, 1);
    }
    modes.insert(modes.end(), 7, 2);
    EXPECT_EQ(t.sites(kRows, kMode), modes);
    // Showing the highlight is site 0, the value arrows site 1 and the submenu arrow site 2. Row 5
    // is a submenu row, so it skips site 1 and reaches site 2.
    EXPECT_EQ(t.sites(kRows, kShow), to == 5 ? (std::vector<u32>{0, 2}) : (std::vector<u32>{0, 1}));
    std::vector<u32> plays;
    // Sites 2 and 3 play the option part and the submenu arrow on each row. Site 0 plays the
    // highlight on the selected row and site 1 its arrows, so selecting row 5 leaves site 1 out.
    for (u32 j = 0; j < 7; ++j) {
      if (j == to) plays.push_back(0);
      if (j == to && to != 5) plays.push_back(1);
      plays.insert(plays.end(), {2, 3});
    }
    EXPECT_EQ(t.sites(kRows, kPlay), plays);
  }
}

// The description line of the idle state and of an opening come from two sites.
TEST(MenuRulesRowDisplay, TheUpkeepsTwoDescriptionLinesComeFromTheirOwnSites) {
  constexpr u32 kLine = 0x802307F8;
  for (const u8 state : {u8(0), u8(1)}) {
    SCOPED_TRACE(int(state));
    Rows t(kUpkeep);
    t.b.f.set_u8(kRecord + 0x0A, state);
    t.b.f.set_u8(kRecord + 1, 2);
    t.b.f.set_u16(kState + 2, 2);
    t.b.f.set_u32(kRecord + 0x130, 0);
    // One setup reaches both calls: the move makes the idle state redraw, and the missing line
    // makes the opening create one. The idle call is site 0 and the opening call site 1, so the
    // state number doubles as the expected site.
    t.run(kUpkeep, {kGObj, 1, 0});
    EXPECT_EQ(t.sites(kUpkeep, kLine), std::vector<u32>{state});
  }
}

}  // namespace
}  // namespace korv::game::menu_rules_row_display
