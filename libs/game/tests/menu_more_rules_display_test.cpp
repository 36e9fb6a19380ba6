// The additional-rules menu's display update, call by call: the row cursor
// models found through their slots (available rows only, slots counted over
// the rows offered), the highlight handed from the row left to the row
// entered (row 5 with its submenu joint and without the value joint), the
// value model of the cursor row restarted in the direction of the input or
// row 0's number shown, and the per-frame steps of every available row; and
// the range a change starts, wrapping below the decrease ranges.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_display {
namespace {

constexpr u32 kFn = 0x802327A4;
constexpr u32 kGameMode = 0x801A4310, kFlagRow3 = 0x8015EE0C, kFlagRow5 = 0x8015EE44, kOffered = 0x80231F80,
              kFetch = 0x8001204C, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kReqAll = 0x8036F8BC,
              kAnimAll = 0x80370928, kReq = 0x8036F934, kAnim = 0x80370780, kStep = 0x8022ED6C,
              kChangeRange = 0x80232458, kRowZero = 0x802324E4, kValueTick = 0x80232660;
constexpr u32 kState = 0x804A04F0, kCount = 0x803EB7E8, kSlotJoint = 0x803ED1D0, kCursorFrames = 0x803ED1EC,
              kSelect = 0x803ED21C, kSelectValue = 0x803ED228, kLabels = 0x803ED234, kSubmenu = 0x803ED264;
constexpr u32 kGObj = 0x80900000, kUser = 0x80910000, kPanel = 0x80920000, kCursors = 0x80A00000, kValues = 0x80B00000,
              kRange = 0x80C00000;

// The cursor model that the slot of the k-th offered row holds, its joint i,
// and the first value joint of row r.
u32 cursor_model(u32 k) { return kCursors + 0x10000 * k; }
u32 value_joint(u32 r) { return kValues + 0x1000 * r; }
// Slot k is panel joint 9 - k, so a slot index read from the wrong table
// entry shows.
u32 slot_of(u32 k) { return 9 - k; }

std::string name(u32 a) {
  if (a >= kCursors && a < kValues) return fmt::format("c{}.j{}", (a - kCursors) / 0x10000, (a % 0x10000) / 0x100 - 1);
  if (a >= kValues && a < kRange) return fmt::format("v{}", (a - kValues) / 0x1000);
  if (a == kSelect) return "select";
  if (a == kSelectValue) return "select-value";
  if (a == kSubmenu) return "submenu";
  if (a >= kLabels && a < kLabels + 48) return fmt::format("label{}{}", (a - kLabels) / 24, (a - kLabels) % 24 / 12);
  return fmt::format("{:#x}", a);
}

struct Display {
  menu_port_bench::MenuBench b{"vantor/mn/mnruleplus"};
  std::vector<std::string> log;
  u32 mode = 1, flag3 = 1, flag5 = 1;
  Display() {
    auto& f = b.f;
    f.stub(kGameMode, [this](rt::Cpu& c) {
      log.push_back("mode");
      c.regs.gpr[3] = mode;
    });
    f.stub(kFlagRow3, [this](rt::Cpu& c) {
      log.push_back("flag3");
      c.regs.gpr[3] = flag3;
    });
    f.stub(kFlagRow5, [this](rt::Cpu& c) {
      log.push_back("flag5");
      c.regs.gpr[3] = flag5;
    });
    f.stub(kOffered, [this](rt::Cpu& c) {
      const u32 row = c.regs.gpr[3];
      log.push_back(fmt::format("offered {}", row));
      c.regs.gpr[3] = offered().count(row);
    });
    f.stub(kFetch, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[6], 17u);
      for (u32 i = 0; i < 17; ++i) {
        EXPECT_EQ(rt::read16(c, c.regs.gpr[5] + 2 * i), i);
        rt::write32(c, c.regs.gpr[4] + 4 * i, c.regs.gpr[3] + 0x100 * (i + 1));
      }
      log.push_back(fmt::format("fetch c{}", (c.regs.gpr[3] - kCursors) / 0x10000));
    });
    for (const auto& [a, what] : {std::pair{kSetFlags, "hide"}, {kClearFlags, "show"}})
      f.stub(a, [this, what](rt::Cpu& c) {
        EXPECT_EQ(c.regs.gpr[4], 0x10u);
        log.push_back(fmt::format("{} {}", what, name(c.regs.gpr[3])));
      });
    for (const auto& [a, what] : {std::pair{kReqAll, "req-all"}, {kReq, "req"}})
      f.stub(a, [this, what](rt::Cpu& c) {
        log.push_back(fmt::format("{} {} {}", what, name(c.regs.gpr[3]), f32(c.regs.fpr[1].ps0)));
      });
    for (const auto& [a, what] : {std::pair{kAnimAll, "anim-all"}, {kAnim, "anim"}})
      f.stub(a, [this, what](rt::Cpu& c) { log.push_back(fmt::format("{} {}", what, name(c.regs.gpr[3]))); });
    f.stub(kStep,
           [this](rt::Cpu& c) { log.push_back(fmt::format("step {} {}", name(c.regs.gpr[3]), name(c.regs.gpr[4]))); });
    f.stub(kChangeRange, [this](rt::Cpu& c) {
      log.push_back(fmt::format("range {} {} {}", c.regs.gpr[3] & 0xFF, c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF));
      c.regs.gpr[3] = kRange;
    });
    f.stub(kRowZero, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], kUser);
      log.push_back(fmt::format("number {}", c.regs.gpr[3] & 0xFF));
    });
    f.stub(kValueTick, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kGObj);
      log.push_back(fmt::format("value {} {}", name(c.regs.gpr[4]), c.regs.gpr[5] & 0xFF));
    });
    menu_call_log::plant_sites(f, kFn,
                               {kGameMode, kFlagRow3, kFlagRow5, kOffered, kFetch, kSetFlags, kClearFlags, kReqAll,
                                kAnimAll, kReq, kAnim, kStep, kChangeRange, kRowZero, kValueTick},
                               8);
    f.set_u32(kGObj + 44, kUser);
    f.set_u8(kCount, 6);
    for (u32 i = 0; i < 10; ++i) f.set_u32(kUser + 12 + 4 * i, kPanel + 0x100 * i);
    for (u32 k = 0; k < 6; ++k) {
      f.set_u16(kSlotJoint + 2 * k, u16(slot_of(k)));
      f.set_u32(kPanel + 0x100 * slot_of(k) + 16, cursor_model(k));
    }
    // Row 5's first value joint is never written by the build; a stale word.
    for (u32 r = 0; r < 6; ++r) f.set_u32(kUser + 52 + 28 * r, value_joint(r));
    for (u32 r = 0; r < 6; ++r)
      for (u32 s = 0; s < 2; ++s) f.set_f32(kCursorFrames + 8 * r + 4 * s, f32(10 * r + s) + 0.5f);
    f.set_f32(kSelect, 1.5f);
    f.set_f32(kSelectValue, 2.5f);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kLabels + 12 * i, 3.25f + f32(i));
    f.set_f32(kSubmenu, 7.5f);
    f.set_f32(kRange, 8.75f);
  }
  std::set<u32> offered() const {
    std::set<u32> rows;
    for (u32 r = 0; r < 6; ++r)
      if (!(mode == 27 && r == 1) && (r != 3 || flag3) && (r != 5 || flag5)) rows.insert(r);
    return rows;
  }
  u32 count() { return rt::read8(b.f.cpu(), kCount); }
  // The site of each call of `target`: the code holds eight copies of the
  // callee list, copy k with each callee's k-th site.
  std::vector<u32> sites(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : b.f.calls_to(target)) out.push_back(((c.lr - kFn) / 4 - 1) / 15);
    return out;
  }
  // The availability questions of one row.
  std::vector<std::string> asked(u32 row) const {
    std::vector<std::string> out = {"mode"};
    if (mode == 27 && row == 1) return out;
    if (row == 3) out.push_back("flag3");
    if (row == 5) out.push_back("flag5");
    return out;
  }
  // The slot of a row: the number of rows before it offered.
  u32 slot(u32 row) const {
    u32 k = 0;
    for (const u32 r : offered()) k += r < row;
    return k;
  }
  std::vector<std::string> cursor_list() {
    std::vector<std::string> out;
    for (u32 row = 0; row < count(); ++row) {
      for (const auto& s : asked(row)) out.push_back(s);
      if (!offered().count(row)) continue;
      for (u32 j = 0; j < row; ++j) out.push_back(fmt::format("offered {}", j));
    }
    return out;
  }
  std::vector<std::string> ticks(u32 hl) {
    std::vector<std::string> out;
    for (u32 row = 0; row < count(); ++row) {
      for (const auto& s : asked(row)) out.push_back(s);
      if (!offered().count(row)) continue;
      const u32 c = slot(row);
      out.push_back(fmt::format("fetch c{}", c));
      if (row == hl) out.push_back(fmt::format("step c{}.j16 select", c));
      if (row == hl && row != 5) out.push_back(fmt::format("step c{}.j13 select-value", c));
      out.push_back(fmt::format("step c{}.j2 label{}{}", c, row == 5 ? 1 : 0, row == hl ? 1 : 0));
      out.push_back(fmt::format("step c{}.j8 submenu", c));
      out.push_back(fmt::format("value v{} {}", row, row));
    }
    return out;
  }
  // The highlight leaving row `from` and entering row `to`.
  std::vector<std::string> move(u32 from, u32 to) const {
    const u32 a = slot(from), n = slot(to);
    std::vector<std::string> out = {
        fmt::format("fetch c{}", a),          fmt::format("hide c{}.j16", a),
        fmt::format("hide c{}.j13", a),       fmt::format("req-all c{}.j2 {}", a, from == 5 ? 5.25f : 3.25f),
        fmt::format("anim-all c{}.j2", a),    fmt::format("req c{}.j7 {}", a, f32(10 * from) + 0.5f),
        fmt::format("anim c{}.j7", a),        fmt::format("hide c{}.j8", a),
        fmt::format("fetch c{}", n),          fmt::format("show c{}.j16", n),
        fmt::format("req-all c{}.j16 1.5", n)};
    if (to != 5) {
      out.push_back(fmt::format("show c{}.j13", n));
      out.push_back(fmt::format("req-all c{}.j13 2.5", n));
    }
    out.push_back(fmt::format("req-all c{}.j2 {}", n, to == 5 ? 6.25f : 4.25f));
    out.push_back(fmt::format("anim-all c{}.j2", n));
    out.push_back(fmt::format("req c{}.j7 {}", n, f32(10 * to + 1) + 0.5f));
    out.push_back(fmt::format("anim c{}.j7", n));
    if (to == 5) {
      out.push_back(fmt::format("show c{}.j8", n));
      out.push_back(fmt::format("req-all c{}.j8 7.5", n));
      out.push_back(fmt::format("anim-all c{}.j8", n));
    }
    return out;
  }
};

std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MenuMoreRulesDisplay, CursorMovesHandTheHighlightOn) {
  struct Case {
    const char* what;
    u32 mode, flag3, flag5, count;
    u8 from;
    u16 cursor;  // the display takes its low byte
  };
  const Case cases[] = {
      {"onto row 5", 1, 1, 1, 6, 2, 0x0105},
      {"off row 5", 1, 1, 1, 6, 5, 0x0300},
      {"between value rows", 1, 1, 1, 6, 4, 1},
      {"row 1 left out: the later rows move up a slot", 27, 1, 1, 6, 0, 2},
      {"rows 3 and 5 locked, four rows counted", 1, 0, 0, 4, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Display d;
    d.mode = k.mode;
    d.flag3 = k.flag3;
    d.flag5 = k.flag5;
    d.b.f.set_u8(kCount, u8(k.count));
    d.b.f.set_u8(kUser + 1, k.from);
    d.b.f.set_u16(kState + 2, k.cursor);
    d.b.run(kFn, {kGObj, 1, 0});
    EXPECT_EQ(d.log, cat({d.cursor_list(), d.move(k.from, k.cursor & 0xFF), d.ticks(k.cursor & 0xFF)}));
    EXPECT_TRUE(d.b.stores_in(kUser, kUser + 224).empty());
    EXPECT_TRUE(d.b.stores_in(kState, kState + 24).empty());
  }
}

TEST(MenuMoreRulesDisplay, ValueChangesRestartTheRowsValueModel) {
  struct Case {
    const char* what;
    u8 row, value;
    u32 input;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"raised", 3, 2, 0x08, {"range 3 2 1", "req-all v3 8.75", "anim-all v3"}},
      {"lowered", 4, 0, 0x04, {"range 4 0 0", "req-all v4 8.75", "anim-all v4"}},
      {"lowered with other bits", 1, 1, 0xFFFFFFFF, {"range 1 1 0", "req-all v1 8.75", "anim-all v1"}},
      {"no input bit at all counts as raised", 2, 1, 0, {"range 2 1 1", "req-all v2 8.75", "anim-all v2"}},
      {"row 0 shows its number", 0, 25, 0x04, {"number 25"}},
      {"row 5 has no value", 5, 1, 0x04, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Display d;
    d.b.f.set_u8(kUser + 1, k.row);
    d.b.f.set_u16(kState + 2, k.row);
    d.b.f.set_u8(kState + 4, k.value);
    d.b.f.set_u32(kState + 12, k.input);
    d.b.run(kFn, {kGObj, 0, 1});
    EXPECT_EQ(d.log, cat({d.cursor_list(), k.calls, d.ticks(k.row)}));
  }
}

TEST(MenuMoreRulesDisplay, AMoveAndAChangeInOneFrame) {
  // The record still holds the row left; the value belongs to the row entered.
  Display d;
  d.b.f.set_u8(kUser + 1, 1);
  d.b.f.set_u16(kState + 2, 2);
  d.b.f.set_u8(kState + 4, 0);
  d.b.f.set_u32(kState + 12, 0x08);
  d.b.run(kFn, {kGObj, 1, 1});
  EXPECT_EQ(d.log, cat({d.cursor_list(), d.move(1, 2), {"range 2 0 1", "req-all v2 8.75", "anim-all v2"}, d.ticks(2)}));
}

TEST(MenuMoreRulesDisplay, AQuietFrameOnlyStepsTheRowsOfTheRecordsRow) {
  // Without a move the highlight stays on the record's row, whatever the
  // shared cursor says.
  Display d;
  d.b.f.set_u8(kUser + 1, 4);
  d.b.f.set_u16(kState + 2, 1);
  d.b.run(kFn, {kGObj, 0, 0});
  EXPECT_EQ(d.log, cat({d.cursor_list(), d.ticks(4)}));
}

TEST(MenuMoreRulesDisplay, ChangeRangesWrapBelowTheDecreaseRanges) {
  // Rows 1 to 4 with highest values 2, 3, 1 and 4; only the low bytes count.
  struct Case {
    u32 row, value, dir, range;
  };
  const Case cases[] = {
      {1, 5, 0, 0x803ED294 - 36},     {3, 2, 0, 0x803ED294 - 12},         {2, 0x103, 0, 0x803ED294},
      {4, 0x200, 1, 0x803ED270 + 48}, {0x203, 0, 0x200, 0x803ED294 + 12}, {6, 1, 1, 0},
  };
  for (const Case& k : cases) {
    menu_port_bench::MenuBench b("vantor/mn/mnruleplus");
    b.f.set_bytes(0x803ED2E8, {0, 9, 0, 2, 0, 3, 0, 1, 0, 4, 0, 9});
    EXPECT_EQ(b.run(kChangeRange, {k.row, k.value, k.dir}), k.range) << k.row << " " << k.value << " " << k.dir;
    EXPECT_TRUE(b.last.empty());
  }
}

// The availability questions of the cursor-model list come from one set of
// sites and those of the tick loop from another; the shows of the row
// entered and the tick loop's four steps each from their own.
TEST(MenuMoreRulesDisplay, EachLoopAndStepAsksAndCallsFromItsOwnSites) {
  for (const u16 to : {u16(1), u16(5)}) {
    SCOPED_TRACE(to);
    Display d;
    d.b.f.set_u8(kUser + 1, 2);
    d.b.f.set_u16(kState + 2, to);
    d.b.run(kFn, {kGObj, 1, 0});
    const std::vector<u32> modes = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(d.sites(kGameMode), modes);
    EXPECT_EQ(d.sites(kFlagRow3), (std::vector<u32>{0, 1}));
    EXPECT_EQ(d.sites(kFlagRow5), (std::vector<u32>{0, 1}));
    EXPECT_EQ(d.sites(kClearFlags), to == 5 ? (std::vector<u32>{0, 2}) : (std::vector<u32>{0, 1}));
    std::vector<u32> steps;
    for (u32 row = 0; row < 6; ++row) {
      if (row == to) steps.push_back(0);
      if (row == to && row != 5) steps.push_back(1);
      steps.insert(steps.end(), {2, 3});
    }
    EXPECT_EQ(d.sites(kStep), steps);
  }
}

}  // namespace
}  // namespace korv::game::menu_more_rules_display
