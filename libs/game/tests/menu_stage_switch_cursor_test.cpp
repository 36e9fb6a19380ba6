// The stage switch menu's cursor and input on the port fixture: the nearest
// available icon of a column (lower index first, positions past the last
// icon, an empty column), the cursor's moves with their wrapping and
// skipping, a cursor outside the icons (the entry's 0xFFFF when column 1 has
// none available) that no move takes into the tables, the input process's
// one action per frame with its sounds, toggles and leave paths, and the
// write-back of the available stages' switches.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_stage_switch_cursor {
namespace {

namespace at {
constexpr u32 mnStageSw_8023593C = 0x8023593C, mnStageSw_80235C58 = 0x80235C58, mnStageSw_80235DC8 = 0x80235DC8,
              fn_80235F80 = 0x80235F80;
constexpr u32 gm_80164430 = 0x80164430, gm_801641CC = 0x801641CC, gm_801641E4 = 0x801641E4,
              lbAudioAx_80024030 = 0x80024030, lbCardGame_SaveChanges = 0x8001CE00, mn_802339FC = 0x802339FC,
              mn_80229860 = 0x80229860, mn_8022F4CC = 0x8022F4CC, mn_80229624 = 0x80229624,
              gm_GetCurrentGameMode = 0x801A4310, TUL_GObjFree = 0x80390228;
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BC8, kDisplay = 0x804D6BF0, kBusy = 0x804D6BF4,
              kSwitchIndex = 0x803ED4C4;
}  // namespace at

constexpr u32 kDisplayGObj = 0x80B00000, kUd = 0x80B01000, kInputGObj = 0x80B02000;
constexpr u8 kPastTheTable = 0xEE;  // what lies after the 29 switch indices

u32 switch_of(u32 icon) { return (icon * 7 + 3) % 29; }

struct StageSw {
  testing::PortFixture f;
  std::set<u32> available;  // icons
  u32 events = 0;
  u32 mode = 0;
  std::vector<std::string> log;  // the calls that matter, in order
  StageSw() {
    f.register_unit("vantor/mn/mnstagesw");
    for (u32 i = 0; i < 29; ++i) f.set_u8(at::kSwitchIndex + i, u8(switch_of(i)));
    for (u32 i = 29; i < 0x120; ++i) f.set_u8(at::kSwitchIndex + i, kPastTheTable);
    f.stub(at::gm_801641CC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + c.regs.gpr[3]; });
    f.stub(at::gm_80164430, [this](rt::Cpu& c) {
      const u32 s = c.regs.gpr[3] - 0x100;
      bool on = false;
      for (const u32 i : available) on |= switch_of(i) == s;
      c.regs.gpr[3] = on ? 0x40 : 0;
    });
    f.stub(at::gm_801641E4, [this](rt::Cpu& c) { log.push_back(fmt::format("switch {} {}", c.regs.gpr[3], c.regs.gpr[4] & 0xFF)); });
    f.stub(at::lbCardGame_SaveChanges, [this](rt::Cpu&) { log.push_back("save"); });
    f.stub(at::mn_802339FC, [this](rt::Cpu&) { log.push_back("more rules"); });
    f.stub(at::mn_80229860, [this](rt::Cpu& c) { log.push_back(fmt::format("exit {}", c.regs.gpr[3] & 0xFF)); });
    f.stub(at::mn_8022F4CC, [this](rt::Cpu&) { log.push_back("leave rules"); });
    f.stub(at::gm_GetCurrentGameMode, [this](rt::Cpu& c) {
      c.regs.gpr[3] = mode;
      log.push_back("mode");
    });
    menu_call_log::stub_menu_events(f, events);
    menu_call_log::stub_sound_and_free(f, log);
    // Enough call sites of every callee for any site numbering.
    const std::vector<u32> callees = {at::gm_801641CC,      at::gm_80164430,         at::gm_801641E4,
                                      at::lbAudioAx_80024030, at::lbCardGame_SaveChanges, at::mn_802339FC,
                                      at::mn_80229860,      at::mn_8022F4CC,         at::TUL_GObjFree,
                                      at::gm_GetCurrentGameMode, at::mn_80229624,     at::mnStageSw_8023593C,
                                      at::mnStageSw_80235C58, at::mnStageSw_80235DC8};
    for (const u32 fn : {at::mnStageSw_8023593C, at::mnStageSw_80235C58, at::mnStageSw_80235DC8, at::fn_80235F80})
      menu_call_log::plant_sites(f, fn, callees, 8);
    f.set_u32(at::kDisplay, kDisplayGObj);
    f.set_u32(kDisplayGObj + 0x2C, kUd);
    f.set_bytes(kUd, std::vector<u8>(180, 0));
    f.set_u8(kUd, 17);
  }
  void set_stage_on(std::vector<u32> icons) {
    for (u32 i = 0; i < 29; ++i) f.set_u8(kUd + 2 + i, 0);
    for (const u32 i : icons) f.set_u8(kUd + 2 + i, 1);
  }
  // The site of each call of `target` from the input process: its code
  // holds eight copies of the fourteen callees, copy k with the k-th sites.
  std::vector<u32> sites(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target))
      if (c.lr > at::fn_80235F80 && c.lr <= at::fn_80235F80 + 4 * 8 * 14)
        out.push_back(((c.lr - at::fn_80235F80) / 4 - 1) / 14);
    return out;
  }
  void set_cursor(u16 c) { f.set_u16(at::kState + 2, c); }
  u16 cursor() { return rt::read16(f.cpu(), at::kState + 2); }
  u8 rule_value() { return rt::read8(f.cpu(), at::kState + 4); }
  i32 nearest(u32 p) {
    f.cpu().regs.gpr[3] = p;
    f.call(at::mnStageSw_80235C58);
    return i32(f.cpu().regs.gpr[3]);
  }
  // No availability question about a stage read from past the table.
  void expect_inside_the_table() {
    for (const auto& c : f.calls_to(at::gm_801641CC)) EXPECT_NE(c.arg(3) & 0xFF, kPastTheTable);
  }
  std::vector<u32> all_but(std::set<u32> out) {
    std::vector<u32> v;
    for (u32 i = 0; i < 29; ++i)
      if (!out.count(i)) v.push_back(i);
    return v;
  }
};

std::set<u32> range(u32 lo, u32 hi) {
  std::set<u32> s;
  for (u32 i = lo; i <= hi; ++i) s.insert(i);
  return s;
}

TEST(MenuStageSwitchNearest, TheNearestAvailableIconOfTheColumn) {
  struct Case {
    std::set<u32> available;
    u32 p;
    i32 result;
  };
  const Case cases[] = {
      {range(0, 28), 5, 5},
      {range(0, 28), 20, 20},
      {range(0, 28), 29, 28},  // past the last icon: column 2 from icon 28 down
      {{3, 7}, 5, 3},          // equal distance: the lower index
      {{3, 7}, 6, 7},
      {{3, 7}, 0, 3},
      {{3, 7}, 14, 7},
      {{3}, 20, -1},           // column 2 has none
      {{3}, 29, -1},
      {{20}, 2, -1},           // column 1 has none
      {{15, 28}, 21, 15},
      {{15, 28}, 22, 28},
      {{15, 28}, 29, 28},
      {{16}, 0x105, -1},       // low byte 5: column 1
      {{5}, 0x105, 5},
      {{0}, 14, 0},
      {{14}, 0, 14},
      // A position outside the icons looks at the icons of its column only.
      {{20, 28}, 255, 28},
      {{20}, 255, 20},
      {{3}, 255, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("p {:#x}", k.p));
    StageSw t;
    t.available = k.available;
    EXPECT_EQ(t.nearest(k.p), k.result);
    t.expect_inside_the_table();
  }
}

TEST(MenuStageSwitchCursor, MovesWrapSkipAndTakeTheStagesValue) {
  struct Case {
    const char* what;
    std::set<u32> unavailable;
    u16 cursor;
    u32 events;
    u16 after;
  };
  const Case cases[] = {
      {"up", {}, 5, 0x1, 4},
      {"up from 0 wraps to 14", {}, 0, 0x1, 14},
      {"up from 0 skips 14 and 13", {13, 14}, 0, 0x1, 12},
      {"up from 15 wraps to 28", {}, 15, 0x1, 28},
      {"down", {}, 5, 0x2, 6},
      {"down skips", {6, 7}, 5, 0x2, 8},
      {"down from 14 wraps to 0", {}, 14, 0x2, 0},
      {"down from 14 wraps and skips 0", {0}, 14, 0x2, 1},
      {"down from 28 wraps to 15", {}, 28, 0x2, 15},
      {"up wins over down", {}, 5, 0x3, 4},
      {"down wins over left", {}, 20, 0x6, 21},
      {"left from column 2", {}, 20, 0x4, 5},
      {"left in column 1 stays", {}, 3, 0x4, 3},
      {"left toward an empty column stays", range(0, 14), 20, 0x4, 20},
      {"left to the nearest available, lower first", {5}, 20, 0x4, 4},
      {"right from column 1", {}, 3, 0x8, 18},
      {"right from 14 asks for 29: icon 28", {}, 14, 0x8, 28},
      {"right from 14 without 28: 27", {28}, 14, 0x8, 27},
      {"right in column 2 stays", {}, 20, 0x8, 20},
      {"right toward an empty column stays", range(15, 28), 3, 0x8, 3},
      {"right to the nearest available", {18, 17}, 3, 0x8, 19},
      {"no direction", {}, 5, 0x0, 5},
      {"high cursor byte ignored", {}, 0x0105, 0x1, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StageSw t;
    const auto avail = t.all_but(k.unavailable);
    t.available = std::set<u32>(avail.begin(), avail.end());
    // stage_on of icon i is i odd, so the value taken shows which icon.
    std::vector<u32> on;
    for (u32 i = 1; i < 29; i += 2) on.push_back(i);
    t.set_stage_on(on);
    t.set_cursor(k.cursor);
    t.f.set_u8(at::kState + 4, 0x77);
    t.f.cpu().regs.gpr[3] = kUd;
    t.f.cpu().regs.gpr[4] = k.events;
    t.f.call(at::mnStageSw_80235DC8);
    EXPECT_EQ(t.cursor(), k.after);
    const bool moved = k.after != (k.cursor & 0xFF);
    EXPECT_EQ(t.rule_value(), moved ? u8(k.after & 1) : 0x77);
  }
}

TEST(MenuStageSwitchCursor, ACursorOutsideTheIconsStaysAndReadsNothingPastThem) {
  for (const u32 events : {0x1u, 0x2u, 0x4u, 0x8u}) {
    SCOPED_TRACE(events);
    StageSw t;
    t.available = {20, 28};
    t.set_cursor(0xFFFF);
    t.f.set_u8(at::kState + 4, 0x77);
    t.f.cpu().regs.gpr[3] = kUd;
    t.f.cpu().regs.gpr[4] = events;
    t.f.call(at::mnStageSw_80235DC8);
    EXPECT_EQ(t.cursor(), 0xFFFF);
    EXPECT_EQ(t.rule_value(), 0x77);
    t.expect_inside_the_table();
  }
}

// --- the input process

struct ProcessCase {
  const char* what;
  u32 events;
  u8 busy;
  u16 cursor;
  u8 rule_value;
  std::vector<u32> stage_on;
  u32 mode;
  std::vector<std::string> log;  // "W" = the write-back's calls
  u8 rule_after;
};

TEST(MenuStageSwitchInput, OneActionPerFrameInItsOrder) {
  const std::vector<std::string> W = {"W"};
  const ProcessCase cases[] = {
      {"back", 0x020, 0, 3, 1, {3}, 0, {"sound 0", "W", "save", "more rules", "free 0x80b02000"}, 1},
      {"back while busy", 0x020, 1, 3, 1, {3}, 0, {"sound 0", "W", "save", "more rules", "free 0x80b02000"}, 1},
      {"back wins over A", 0x220, 0, 3, 0, {3}, 0, {"sound 0", "W", "save", "more rules", "free 0x80b02000"}, 0},
      {"busy: A ignored", 0x200, 1, 3, 0, {}, 0, {}, 0},
      {"busy: directions ignored", 0x00F, 1, 3, 0, {}, 0, {}, 0},
      {"A on an off stage", 0x200, 0, 3, 0, {5}, 0, {"sound 2", "W"}, 1},
      {"A on the last stage on", 0x200, 0, 3, 1, {3}, 0, {"sound 3", "W"}, 1},
      {"A on one of two on", 0x200, 0, 3, 1, {3, 9}, 0, {"sound 2", "W"}, 0},
      {"A counts unavailable stages' bytes too", 0x200, 0, 3, 1, {3, 2}, 0, {"sound 2", "W"}, 0},
      {"A wins over START and a direction", 0x302, 0, 3, 0, {5}, 0, {"sound 2", "W"}, 1},
      {"A past the icons: no toggle, no START, the direction", 0x302, 0, 29, 0, {5}, 0, {"sound 2"}, 0x55},
      {"START in mode 1", 0x100, 0, 3, 0, {5}, 1, {"sound 1", "mode", "W", "save", "exit 2"}, 0},
      {"START in mode 0x201", 0x100, 0, 3, 0, {5}, 0x201, {"sound 1", "mode", "W", "save", "exit 2"}, 0},
      {"START in another mode", 0x100, 0, 3, 0, {5}, 27, {"sound 1", "mode", "W", "save", "leave rules"}, 0},
      {"START wins over a direction", 0x108, 0, 3, 0, {5}, 2, {"sound 1", "mode", "W", "save", "leave rules"}, 0},
      {"a direction", 0x002, 0, 3, 0, {4}, 0, {"sound 2"}, 1},
      {"confirm alone is nothing", 0x010, 0, 3, 0, {}, 0, {}, 0},
  };
  for (const ProcessCase& k : cases) {
    SCOPED_TRACE(k.what);
    StageSw t;
    // Icon 2 is unavailable: its bytes count for the last-on test but its bit is never written.
    const auto avail = t.all_but({2});
    t.available = std::set<u32>(avail.begin(), avail.end());
    t.events = k.events;
    t.mode = k.mode;
    t.f.set_u8(at::kBusy, k.busy);
    t.set_cursor(k.cursor);
    t.f.set_u8(at::kState + 4, k.rule_value);
    t.f.set_u8(at::kState + 0x11, 0x66);
    t.f.set_u32(at::kState + 8, 0xFFFFFFFF);
    t.f.set_u16(at::kLock, 0x99);
    t.set_stage_on(k.stage_on);
    if (k.cursor == 29) t.f.set_u8(at::kState + 4, 0x55);
    t.f.cpu().regs.gpr[3] = kInputGObj;
    t.f.call(at::fn_80235F80);
    // The write-back: every available icon in order with its stage_on byte.
    std::vector<std::string> wb;
    for (u32 i = 0; i < 29; ++i) {
      if (!t.available.count(i)) continue;
      const bool on = std::find(k.stage_on.begin(), k.stage_on.end(), i) != k.stage_on.end();
      wb.push_back(fmt::format("switch {} {}", switch_of(i), on ? 1 : 0));
    }
    std::vector<std::string> expected;
    for (const auto& e : k.log) {
      if (e == "W")
        expected.insert(expected.end(), wb.begin(), wb.end());
      else
        expected.push_back(e);
    }
    EXPECT_EQ(t.log, expected);
    EXPECT_EQ(t.rule_value(), k.rule_after);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), k.events);
    const bool back = (k.events & 0x20) != 0;
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), back ? 0 : 0x66);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), back ? 5 : 0x99);
    if (k.events == 0x002) {
      EXPECT_EQ(t.cursor(), 4);
    }
  }
}

// Each action's sound, write-back and save request comes from its own site:
// the back's first, the A's three sounds, then START's, then the directions'.
TEST(MenuStageSwitchInput, EachActionCallsFromTheSitesOfItsStep) {
  const struct {
    const char* what;
    u32 events;
    u8 rule_value;
    std::vector<u32> stage_on;
    std::vector<u32> sounds, write_backs, saves;
  } cases[] = {
      {"back", 0x020, 1, {3}, {0}, {0}, {0}},
      {"A on an off stage", 0x200, 0, {5}, {1}, {}, {}},
      {"A on the last stage on", 0x200, 1, {3}, {2}, {}, {}},
      {"A on one of two on", 0x200, 1, {3, 9}, {3}, {}, {}},
      {"START", 0x100, 0, {5}, {4}, {1}, {1}},
      {"a direction", 0x002, 0, {4}, {5}, {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    StageSw t;
    t.f.stub(at::mnStageSw_8023593C);  // the write-back as a stand-in, to see its calls
    const auto avail = t.all_but({2});
    t.available = std::set<u32>(avail.begin(), avail.end());
    t.events = k.events;
    t.mode = 1;
    t.set_cursor(3);
    t.f.set_u8(at::kState + 4, k.rule_value);
    t.set_stage_on(k.stage_on);
    t.f.cpu().regs.gpr[3] = kInputGObj;
    t.f.call(at::fn_80235F80);
    EXPECT_EQ(t.sites(at::lbAudioAx_80024030), k.sounds);
    EXPECT_EQ(t.sites(at::mnStageSw_8023593C), k.write_backs);
    EXPECT_EQ(t.sites(at::lbCardGame_SaveChanges), k.saves);
  }
}

TEST(MenuStageSwitchWriteBack, OnlyAvailableStagesInIconOrder) {
  StageSw t;
  t.available = {0, 4, 17, 28};
  t.set_stage_on({4, 5, 28});
  t.f.set_u8(kUd + 2 + 17, 0x80);  // any nonzero byte is handed over as it is
  t.f.cpu().regs.gpr[3] = kDisplayGObj;
  t.f.call(at::mnStageSw_8023593C);
  EXPECT_EQ(t.log, (std::vector<std::string>{fmt::format("switch {} 0", switch_of(0)),
                                              fmt::format("switch {} 1", switch_of(4)),
                                              fmt::format("switch {} 128", switch_of(17)),
                                              fmt::format("switch {} 1", switch_of(28))}));
}

}  // namespace
}  // namespace korv::game::menu_stage_switch_cursor
