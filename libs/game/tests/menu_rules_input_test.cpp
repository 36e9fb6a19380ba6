// The rules menu's input process on the port fixture: the row cursor with
// its wrap and the row skipped in the tournament mode, the value edits with
// their bounds, wraps, the repeat-countdown call on landing at a range end,
// the skipped value of row 2 and the tournament's time limit, the order in
// which the events are tested, the exits with the six saved rule bytes; and
// the unit's two small queries.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_rules_input {
namespace {

namespace at {
// Calls the rules menu's input process with a chosen event mask, game mode, row cursor and row
// value, and checks what it writes and calls. The Rules fixture sets up the guest state: stubs
// that log, a panel whose record holds the row values, and the saved rules as a separate block.
// Moving the cursor loads a row's value from the record into the menu state, editing changes only
// that loaded value, and leaving copies six record bytes into the saved rules. A test sets mode
// and record before the call.
constexpr u32 fn_8022F538 = 0x8022F538, mn_80231F80 = 0x80231F80, mn_80231634 = 0x80231634;
constexpr u32 mn_80229624 = 0x80229624, lbAudioAx_80024030 = 0x80024030, mn_802339FC = 0x802339FC,
              mnItemSw_802358C0 = 0x802358C0, TUL_GObjFree = 0x80390228, gmMainLib_GetGameRules = 0x8015CC34,
              mn_80229860 = 0x80229860, gm_GetCurrentGameMode = 0x801A4310, TUL_SisLib_803A5E70 = 0x803A5E70,
              mn_8022EBDC = 0x8022EBDC, gm_80190EA4 = 0x80190EA4, mn_80229894 = 0x80229894,
              mnCharSel_802640A0 = 0x802640A0, gm_801A36E0 = 0x801A36E0, gmMainLib_8015EA80 = 0x8015EA80,
              mnCharSel_80264070 = 0x80264070, gmMainLib_8015EE44 = 0x8015EE44, gmMainLib_8015EE0C = 0x8015EE0C;
// The offsets used from kState are the page byte at 0, the 16-bit cursor at 2, the loaded row
// value at 4, the event words at 8 and 12, and the confirmed flag at 0x11.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BC8, kPanel = 0x804D6BD0, kRow2One = 0x804D6BD4,
              kRanges = 0x803EC7DC, kStockLimits = 0x804D4B94;
}  // namespace at

// The process finds the record by two loads, kPanel to kPanelGObj and then the word at +0x2C.
// kInput is just the GObj handed over in r3, recognisable in the log when it is freed.
constexpr u32 kPanelGObj = 0x80B30000, kRecord = 0x80B31000, kRules = 0x80B32000, kInput = 0x80B33000;

// Stubs capture this, so a Rules object must stay where it was built and not be copied. The log
// accumulates, hence a new object for each case. The mode is read when its stub runs, which lets a
// test set it after construction.
struct Rules {
  testing::PortFixture f;
  u32 events = 0, mode = 1;
  std::vector<std::string> log;
  // The callees planted ten times over: copy k holds each callee's k-th site.
  const std::vector<u32> callees = {
      at::mn_80229624, at::lbAudioAx_80024030, at::gm_GetCurrentGameMode, at::gmMainLib_GetGameRules,
      at::mn_802339FC, at::mnItemSw_802358C0, at::TUL_GObjFree, at::mn_80229860, at::TUL_SisLib_803A5E70,
      at::mn_8022EBDC, at::gm_80190EA4, at::mn_80229894, at::mnCharSel_802640A0, at::gm_801A36E0,
      at::gmMainLib_8015EA80, at::mnCharSel_80264070};
  Rules() {
    f.register_unit("vantor/mn/mnmainrule");
    const auto note = [this](std::string what) {
      return [this, what](rt::Cpu&) { log.push_back(what); };
    };
    menu_call_log::stub_menu_events(f, events);
    menu_call_log::stub_sound_and_free(f, log);
    f.stub(at::gm_GetCurrentGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::mn_802339FC, note("more rules"));
    f.stub(at::mnItemSw_802358C0, note("item switch"));
    f.stub(at::mn_80229860, [this](rt::Cpu& c) { log.push_back(fmt::format("exit {}", c.regs.gpr[3] & 0xFF)); });
    f.stub(at::TUL_SisLib_803A5E70, note("texts"));
    f.stub(at::mn_8022EBDC, note("links"));
    f.stub(at::gm_80190EA4, note("tournament"));
    f.stub(at::mn_80229894, [this](rt::Cpu& c) {
      log.push_back(fmt::format("page {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(at::mnCharSel_802640A0, note("char select"));
    f.stub(at::gm_801A36E0, [this](rt::Cpu& c) { log.push_back(fmt::format("repeat {} {}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(at::gmMainLib_8015EA80, note("EA80"));
    f.stub(at::mnCharSel_80264070, note("cs 64070"));
    menu_call_log::plant_sites(f, at::fn_8022F538, callees, 10);
    f.set_u32(at::kPanel, kPanelGObj);
    f.set_u32(kPanelGObj + 0x2C, kRecord);
    f.set_bytes(kRecord, std::vector<u8>(308, 0));
    f.set_bytes(kRules, std::vector<u8>(16, 0xC0));
    // Ranges {min, max} of rows 0..4 and the stock count.
    f.set_bytes(at::kRanges, {0, 3, 1, 9, 0, 4, 5, 20, 0, 2, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    // Row 1 has two ranges: 1 to 9 from the table above, or these limits, 1 to 99, when the first
    // record value is 1.
    f.set_bytes(at::kStockLimits, {1, 99});
    f.set_u8(at::kRow2One, 1);
    f.set_u8(at::kState, 13);
    f.set_u16(at::kLock, 0x99);
  }
  // v holds the seven row values and lands in record bytes 2 to 8, so row r is at 2 + r; the stock
  // count follows in byte 9. A longer v would run into byte 9 and beyond.
  void set_values(std::vector<u8> v, u8 stock) {
    f.set_bytes(kRecord + 2, v);
    f.set_u8(kRecord + 9, stock);
  }
  void run(u32 ev, u16 cursor, u8 value) {
    events = ev;
    f.set_u16(at::kState + 2, cursor);
    f.set_u8(at::kState + 4, value);
    f.cpu().regs.gpr[3] = kInput;
    f.call(at::fn_8022F538);
  }
  // The site of each call of `target`.
  std::vector<u32> sites(u32 target) const {
    std::vector<u32> out;
    // lr is the address after the branch, so (lr - entry) / 4 - 1 is the branch's index, and
    // dividing by the 16 callees gives the copy. TUL_SisLib_803A5E70 has index 8 in the list:
    // called from its second site, lr is the entry + 100, the index 24 and the copy 1.
    for (const auto& c : f.calls_to(target)) out.push_back(((c.lr - at::fn_8022F538) / 4 - 1) / u32(callees.size()));
    return out;
  }
  u16 cursor() { return rt::read16(f.cpu(), at::kState + 2); }
  u8 value() { return rt::read8(f.cpu(), at::kState + 4); }
};

// The seven values differ, so a loaded value names its row. The first is 2, not 1, which makes row
// 1 load 6 and not the stock count.
const std::vector<u8> kValues = {2, 6, 3, 11, 1, 0x55, 0x66};

TEST(MenuRulesInput, UpAndDownWrapAndSkipRow4InTheTournament) {
  struct Case {
    u32 mode;
    u32 events;
    u16 cursor, after;
    u8 value;  // the loaded row value
  };
  // Event 0x1 is up and 0x2 is down; up wins when both are set. The tournament is mode 27, and
  // 0x11B counts as it too since its low byte is 27: up from row 5 then lands on 3 and loads 11,
  // where mode 1 lands on 4 and loads 1.
  const Case cases[] = {
      {1, 0x1, 0, 6, 0x66},   {1, 0x1, 5, 4, 1},   {1, 0x1, 3, 2, 3},  {1, 0x2, 6, 0, 2},
      {1, 0x2, 3, 4, 1},      {27, 0x1, 5, 3, 11}, {27, 0x2, 3, 5, 0x55}, {0x11B, 0x1, 5, 3, 11},
      {2, 0x1, 5, 4, 1},      {1, 0x3, 2, 1, 6},   {1, 0x2, 4, 5, 0x55},  {27, 0x1, 0, 6, 0x66},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("mode {:#x} events {} cursor {}", k.mode, k.events, k.cursor));
    Rules t;
    t.mode = k.mode;
    t.set_values(kValues, 0x21);
    t.run(k.events, k.cursor, k.value);
    EXPECT_EQ(t.cursor(), k.after);
    EXPECT_EQ(t.value(), k.value);
    EXPECT_EQ(t.log, (std::vector<std::string>{"sound 2"}));
  }
  // Row 1 while the match type is 1 loads the stock count.
  Rules t;
  t.set_values({1, 6, 3, 11, 1, 0x55, 0x66}, 0x21);
  t.run(0x2, 0, 0x77);
  EXPECT_EQ(t.value(), 0x21);
}

TEST(MenuRulesInput, ValueEditsWithinTheRowsRange) {
  struct Case {
    const char* what;
    u32 mode;
    u8 row2_one;  // mn_804D6BD4
    u8 type;      // values[0]
    u16 cursor;
    u32 events;
    u8 value, after;                 // rule_value before and after
    std::vector<std::string> calls;  // after the sound
  };
  // Row 3 runs from 5 to 20, so 5 left gives 20 and a stray 200 right gives 5. On row 2 with 1
  // barred, 2 left passes 1 and stops at 0. In the tournament row 1 loses its minimum unless it is
  // the stock count: 2 left still makes the repeat call but ends on 9, while 9 right wraps past 1
  // to 2 without the call.
  const Case cases[] = {
      {"left", 1, 1, 2, 3, 0x4, 10, 9, {}},
      {"left at the minimum wraps to the maximum", 1, 1, 2, 3, 0x4, 5, 20, {}},
      {"left below the minimum wraps", 1, 1, 2, 3, 0x4, 2, 20, {}},
      {"right", 1, 1, 2, 3, 0x8, 10, 11, {}},
      {"right at the maximum wraps to the minimum", 1, 1, 2, 3, 0x8, 20, 5, {}},
      {"right above the maximum wraps", 1, 1, 2, 3, 0x8, 200, 5, {}},
      {"left wins over right", 1, 1, 2, 3, 0xC, 10, 9, {}},
      {"row 1 left landing on the minimum", 1, 1, 2, 1, 0x4, 2, 1, {"repeat 4 25"}},
      {"row 1 right landing on the maximum", 1, 1, 2, 1, 0x8, 8, 9, {"repeat 4 25"}},
      {"row 1 wrap calls nothing", 1, 1, 2, 1, 0x4, 1, 9, {}},
      {"row 1 stock count range", 1, 1, 1, 1, 0x8, 98, 99, {"repeat 4 25"}},
      {"row 1 stock count wraps", 1, 1, 1, 1, 0x8, 99, 1, {}},
      {"row 0 landing on its minimum calls nothing", 1, 1, 2, 0, 0x4, 1, 0, {}},
      {"row 2 left", 1, 1, 2, 2, 0x4, 3, 2, {"EA80", "cs 64070"}},
      {"row 2 left onto 1 allowed", 1, 1, 2, 2, 0x4, 2, 1, {"EA80", "cs 64070"}},
      {"row 2 left onto 1 skipped", 1, 0, 2, 2, 0x4, 2, 0, {"EA80", "cs 64070"}},
      {"row 2 right from 0 skips 1", 1, 0, 2, 2, 0x8, 0, 2, {"EA80", "cs 64070"}},
      {"row 2 left from 0 wraps to 4", 1, 0, 2, 2, 0x4, 0, 4, {"EA80", "cs 64070"}},
      {"tournament row 1: left onto the minimum goes to the maximum", 27, 1, 2, 1, 0x4, 2, 9, {"repeat 4 25"}},
      {"tournament row 1: right wrap goes to minimum + 1", 27, 1, 2, 1, 0x8, 9, 2, {}},
      {"tournament row 1 stock count keeps its minimum", 27, 1, 1, 1, 0x4, 2, 1, {"repeat 4 25"}},
      {"rows 5 and 6 ignore left and right", 1, 1, 2, 5, 0xC, 7, 7, {}},
      {"row 6 too", 1, 1, 2, 6, 0x4, 7, 7, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rules t;
    t.mode = k.mode;
    t.f.set_u8(at::kRow2One, k.row2_one);
    // Left and right start from rule_value (loaded when the row was
    // entered), not from the record, which holds other values here.
    t.set_values({k.type, 0x30, 0x30, 0x30, 0x30, 0x55, 0x66}, 0x30);
    const auto rules_before = rt::read64(t.f.cpu(), kRules);
    std::vector<u8> record_before(10);
    for (u32 i = 0; i < 10; ++i) record_before[i] = rt::read8(t.f.cpu(), kRecord + i);
    t.run(k.events, k.cursor, k.value);
    EXPECT_EQ(t.value(), k.after);
    EXPECT_EQ(t.cursor(), k.cursor);
    std::vector<std::string> expected;
    if (k.cursor < 5) expected.push_back("sound 2");
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    if (k.cursor >= 5) expected.clear();
    EXPECT_EQ(t.log, expected);
    // Edits touch neither the record nor the saved rules.
    EXPECT_EQ(rt::read64(t.f.cpu(), kRules), rules_before);
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), kRecord + i), record_before[i]) << i;
  }
}

TEST(MenuRulesInput, ExitsInTheOrderOfTheEventsAndSaveTheSixBytes) {
  // This marker is no logged call: it is taken out of the expected list below and turns on the
  // check of the six stores. Where it stands in a list is therefore not compared.
  const std::string save = "SAVE";
  struct Case {
    const char* what;
    u32 events, mode;
    u16 cursor;
    std::vector<std::string> log;  // "SAVE" where the rules are saved
    bool confirmed_set, confirmed_clear, locked;
  };
  // The mixed masks fix the order of the tests. A (0x200) acts on rows 5 and 6; on row 0 it still
  // keeps START (0x100) from acting, yet lets back (0x20) through. START comes before back, and
  // back before the directions. The mode then picks the destination: 1, 27 or anything else.
  const Case cases[] = {
      {"A on row 5", 0x200, 1, 5, {"sound 1", "item switch", "free 0x80b33000", save}, true, false, true},
      {"A on row 6", 0x200, 1, 6, {"sound 1", "more rules", "free 0x80b33000", save}, true, false, true},
      {"A and START on row 5", 0x300, 1, 5, {"sound 1", "item switch", "free 0x80b33000", save}, true, false, true},
      {"A alone on row 0: nothing", 0x200, 1, 0, {}, false, false, false},
      {"A and START on row 0: no START", 0x300, 1, 0, {}, false, false, false},
      {"A and back on row 0: back", 0x220, 1, 0, {"sound 0", save, "page 2 3 3"}, false, true, false},
      {"START in mode 1", 0x100, 1, 2, {"sound 1", save, "exit 2"}, false, false, false},
      {"START wins over back", 0x120, 1, 2, {"sound 1", save, "exit 2"}, false, false, false},
      {"START in the tournament", 0x100, 27, 2, {"sound 1", save, "texts", "links", "tournament"}, false, false,
       false},
      {"START elsewhere", 0x100, 3, 2, {"sound 1", save, "texts", "links", "char select"}, false, false, false},
      {"back in mode 1", 0x020, 1, 2, {"sound 0", save, "page 2 3 3"}, false, true, false},
      {"back in the tournament", 0x020, 27, 2, {"sound 0", save, "texts", "links", "tournament"}, false, true, false},
      {"back elsewhere", 0x020, 0, 2, {"sound 0", save, "texts", "links", "char select"}, false, true, false},
      {"back wins over directions", 0x02F, 1, 2, {"sound 0", save, "page 2 3 3"}, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rules t;
    t.mode = k.mode;
    // The saved rules are not in record order: rows 0 and 1 go to bytes 2 and 3, rows 2 to 4 to
    // bytes 5 to 7, and the stock count 0x14 fills byte 4 last. Rows 5 and 6 (0x55, 0x66) are not
    // saved.
    t.set_values({0x12, 0x13, 0x15, 0x16, 0x17, 0x55, 0x66}, 0x14);
    // START must leave this flag as it was, so it begins at a value that neither A nor back
    // writes.
    t.f.set_u8(at::kState + 0x11, 0x44);
    t.f.set_u32(at::kState + 8, 0xFFFFFFFF);
    // Saving shows in the log when the saved rules are first written.
    std::vector<std::string> expected;
    bool saves = false;
    for (const auto& e : k.log) {
      if (e == save)
        saves = true;
      else
        expected.push_back(e);
    }
    // The call is spelled out here because Rules::run drops the write log that f.call returns.
    const mem::WriteLog log = [&] {
      t.events = k.events;
      t.f.set_u16(at::kState + 2, k.cursor);
      t.f.set_u8(at::kState + 4, 0x77);
      t.f.cpu().regs.gpr[3] = kInput;
      return t.f.call(at::fn_8022F538);
    }();
    EXPECT_EQ(t.log, expected);
    std::vector<std::string> rule_stores;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kRules && e.addr < kRules + 16) rule_stores.push_back(testing::store_texts({e})[0]);
    if (saves) {
      EXPECT_EQ(rule_stores, (std::vector<std::string>{"80B32002: 12", "80B32003: 13", "80B32005: 15", "80B32006: 16",
                                                       "80B32007: 17", "80B32004: 14"}));
    } else {
      EXPECT_TRUE(rule_stores.empty());
    }
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), k.confirmed_set ? 1 : k.confirmed_clear ? 0 : 0x44);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), k.locked ? 5 : 0x99);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), k.events);
  }
}

// START leaves from sites of its own, before the back's; a step left and a
// step right reach their row-1 and row-2 calls from theirs.
TEST(MenuRulesInput, EachLeaveAndEachValueStepCallsFromTheSitesOfItsStep) {
  using Sites = std::vector<u32>;
  struct Case {
    const char* what;
    u32 events, mode;
    u16 cursor;
    u8 value;
    Sites texts, links, tournament, char_select, repeat, saved_choice, char_select_choice;
  };
  // The numbers are the planted copies the calls came from. START's two ways out use copies 0 and
  // 1 of the text and link calls, back's use 2 and 3. The tournament and character select calls
  // have one site per event, 0 for START and 1 for back. A left step uses copy 0, a right step
  // copy 1.
  const Case cases[] = {
      {"START in the tournament", 0x100, 27, 2, 3, {0}, {0}, {0}, {}, {}, {}, {}},
      {"START elsewhere", 0x100, 3, 2, 3, {1}, {1}, {}, {0}, {}, {}, {}},
      {"back in the tournament", 0x020, 27, 2, 3, {2}, {2}, {1}, {}, {}, {}, {}},
      {"back elsewhere", 0x020, 0, 2, 3, {3}, {3}, {}, {1}, {}, {}, {}},
      {"row 1 left onto the minimum", 0x4, 1, 1, 2, {}, {}, {}, {}, {0}, {}, {}},
      {"row 1 right onto the maximum", 0x8, 1, 1, 8, {}, {}, {}, {}, {1}, {}, {}},
      {"row 2 left", 0x4, 1, 2, 3, {}, {}, {}, {}, {}, {0}, {0}},
      {"row 2 right", 0x8, 1, 2, 3, {}, {}, {}, {}, {}, {1}, {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rules t;
    t.mode = k.mode;
    t.set_values({2, 0x30, 0x30, 0x30, 0x30, 0x55, 0x66}, 0x30);
    t.run(k.events, k.cursor, k.value);
    EXPECT_EQ(t.sites(at::TUL_SisLib_803A5E70), k.texts);
    EXPECT_EQ(t.sites(at::mn_8022EBDC), k.links);
    EXPECT_EQ(t.sites(at::gm_80190EA4), k.tournament);
    EXPECT_EQ(t.sites(at::mnCharSel_802640A0), k.char_select);
    EXPECT_EQ(t.sites(at::gm_801A36E0), k.repeat);
    EXPECT_EQ(t.sites(at::gmMainLib_8015EA80), k.saved_choice);
    EXPECT_EQ(t.sites(at::mnCharSel_80264070), k.char_select_choice);
  }
}

TEST(MenuRulesQueries, MoreRulesRowAvailabilityAndFirstChild) {
  struct Case {
    u32 kind, mode, ee44, ee0c, result;
  };
  // The kind is taken from its low byte, so 0x101 is 1 and 0x105 is 5. Kind 1 answers 0 in mode 27
  // and 1 in mode 1. Kind 5 follows gmMainLib_8015EE44 and kind 3 gmMainLib_8015EE0C, where a
  // nonzero answer such as 0x80 gives 1. The other kinds here answer 1.
  const Case cases[] = {
      {1, 27, 1, 1, 0}, {1, 1, 0, 0, 1}, {0x101, 27, 1, 1, 0}, {5, 1, 0x80, 0, 1}, {5, 27, 0, 1, 0},
      {3, 1, 0, 2, 1},  {3, 1, 1, 0, 0}, {0, 27, 0, 0, 1},     {2, 1, 0, 0, 1},    {4, 1, 0, 0, 1},
      {6, 1, 0, 0, 1},  {0x105, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("kind {:#x} mode {}", k.kind, k.mode));
    Rules t;
    t.mode = k.mode;
    t.f.stub(at::gmMainLib_8015EE44, [&](rt::Cpu& c) { c.regs.gpr[3] = k.ee44; });
    t.f.stub(at::gmMainLib_8015EE0C, [&](rt::Cpu& c) { c.regs.gpr[3] = k.ee0c; });
    std::vector<u32> sites;
    for (u32 n = 0; n < 4; ++n)
      sites.insert(sites.end(), {at::gm_GetCurrentGameMode, at::gmMainLib_8015EE44, at::gmMainLib_8015EE0C});
    plant_calls(t.f, at::mn_80231F80, sites);
    t.f.cpu().regs.gpr[3] = k.kind;
    t.f.call(at::mn_80231F80);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
  }
  // A null joint answers 0; otherwise the answer is the word at joint + 0x10, set here to
  // 0x80B40100.
  for (const u32 joint : {0u, 0x80B40000u}) {
    Rules t;
    t.f.set_u32(0x80B40010, 0x80B40100);
    t.f.cpu().regs.gpr[3] = joint;
    t.f.call(at::mn_80231634);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], joint ? 0x80B40100u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::menu_rules_input
