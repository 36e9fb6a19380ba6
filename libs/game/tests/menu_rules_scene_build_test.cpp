// The rules menu's scene build on the port fixture, call by call: the panel
// with its entry range by phase, the user data handed over and the value of
// the cursor row stored, then per row the slot frame from the shown rows,
// the row cursor's parts by selection, the value model with its joints, the
// number models of rows 1 and 3 and the frames of rows 0, 2 and 4 (value 0
// by the row's maximum); the tournament's missing row 4, the stock mode's
// label and the stop when the user data cannot be had.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_page_bench.h"
#include "rt/access.h"

namespace korv::game::menu_rules_scene_build {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::Callee;
using menu_page_bench::joint_of;

constexpr u32 kBuild = 0x80230E38;
constexpr u32 kState = 0x804A04F0, kScene = 0x804D6BD0, kCount = 0x803EB7C0;
// Each set is four words: the first goes to TUL_JObjLoadJoint, the other three to
// TUL_JObjAddAnimAll.
constexpr u32 kPanelSet = 0x804A0548, kCursorSet = 0x804A0558, kNumberSet = 0x804A0568;
// Several of these tables lie back to back, so an entry too many lands in the next one: eight
// halfwords at kSlots end at kLabels, five 12-byte ranges at kRaised end at kRanges, nine more end
// at kBounds, and its sixteen bytes end at kValueSets.
constexpr u32 kSlots = 0x803EC600, kLabels = 0x803EC610, kOptionAnims = 0x803EC660, kSubmenuAnims = 0x803EC678,
              kRaised = 0x803EC734, kRanges = 0x803EC770, kBounds = 0x803EC7DC, kValueSets = 0x803EC7EC,
              kJointCounts = 0x803EC808, kTimeDigits = 0x804DBE10, kRowThreeDigits = 0x804DBDF8,
              kStockLabels = 0x804D4B88, kFirstFrame = 0x804DBE00;
constexpr u32 kGObj = 0x80500000, kUser = 0x80501000, kPanel = 0x80600000, kTuFree = 0x8037F1B0;

// The number after the name is how many argument registers the log prints for that callee.
constexpr Callee kMore[] = {
    {0x801A4310, "gm_GetCurrentGameMode", 0}, {0x80230D18, "mn_80230D18", 3}, {0x8022FD18, "mn_8022FD18", 1},
    {0x80231634, "mn_80231634", 1},           {0x802307F8, "mn_802307F8", 3},
};

// Joints handed out by the loader in turn: the panel, then per row its cursor
// model, value model and number models.
u32 cursor_model(u32 row) { return 0x80700000 + 0x10000 * row; }
// The bases leave room for seven cursor models below 0x80780000 and five value models below
// 0x80800000, so an address in a log line tells the kind of model and its row.
u32 value_model(u32 row) { return 0x80780000 + 0x10000 * row; }
u32 number_model(u32 row, u32 k) { return 0x80800000 + 0x10000 * row + 0x1000 * k; }
u32 value_set(u32 row) { return 0x80900000 + 0x100 * row; }

// One run of the build: the game mode, the phase passed in r3, the state it finds and the byte it
// must store.
struct Case {
  const char* what;
  u32 mode;
  u8 phase;
  u16 cursor;  // the state's halfword; its low byte is the row
  // Indexed by row, 0 to 4. The value of row 0 also picks the mode: 1 means stock, which changes
  // row 1's label and the argument of mn_8022FD18.
  std::vector<u8> values;
  u8 stock;
  // For rows 0 to 4 this is the row's own value, except that row 1 in stock mode gives the stock
  // byte: values {1, 7, ...} with stock 4 expect 4, not 7. Rows 5 and 6 have no value and give
  // what the heap held.
  u8 byte4;  // what byte 4 of the state receives
};

// The stubs capture this, so an instance has to stay where it was constructed; a copy would still
// log into the first one.
struct BuildBench {
  Bench b;
  std::vector<u32> loads;
  explicit BuildBench(const Case& c) {
    b.f.register_unit("vantor/mn/mnmainrule");
    for (const Callee& m : kMore) b.f.stub(m.addr, [this, m](rt::Cpu& cpu) { b.on_call(m, cpu); });
    b.answers["GObj_Create"] = {kGObj};
    b.answers["TUL_MemAlloc"] = {kUser};
    // More answers than needed: seven rows ask 0 + 1 + ... + 6 times for the rows before them,
    // seven times each for the full count and once each for themselves, 77 in all.
    b.answers["gm_GetCurrentGameMode"] = std::vector<u32>(200, c.mode);
    // The fourth argument is the user data; it is stored at +0x2C of the object, the same word
    // through which the row-one test plants its record.
    b.effects["GObj_InitUserData"] = [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x2C, cpu.regs.gpr[6]); };
    // Fills the record as the build's later steps need it: r3 is the record, r4 the panel, r5 the
    // phase. Bytes 7 and 8 are left unwritten on purpose of the two cases with the cursor on rows
    // 5 and 6.
    b.effects["mn_80230D18"] = [c](rt::Cpu& cpu) {
      const u32 user = cpu.regs.gpr[3];
      rt::write8(cpu, user + 0, 13);
      rt::write8(cpu, user + 1, u8(c.cursor));
      for (u32 r = 0; r < 5; ++r) rt::write8(cpu, user + 2 + r, c.values[r]);
      rt::write8(cpu, user + 9, c.stock);
      rt::write8(cpu, user + 10, u8(cpu.regs.gpr[5]));
      rt::write32(cpu, user + 0x130, 0);
      // Ten joints from +0x0C end at +0x34, exactly where the value joints of row 0 begin.
      for (u32 i = 0; i < 10; ++i) rt::write32(cpu, user + 0x0C + 4 * i, joint_of(cpu.regs.gpr[4], i));
    };
    // Returns an address different from its argument, so the log shows whether the digit's
    // animation is requested on the result or on the joint passed in.
    b.effects["mn_80231634"] = [](rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x40; };
    // The loader's joints in the order the rows ask for them.
    loads.push_back(kPanel);
    // The loader answers by position, not by what it is asked for, so this order must match the
    // load order in expected_calls; one load too many or too few shifts every later model.
    for (u32 row = 0; row < 7; ++row) {
      // The tournament's row 4 loads nothing, neither cursor nor value model.
      if (c.mode == 27 && row == 4) continue;
      loads.push_back(cursor_model(row));
      if (row > 4) continue;
      loads.push_back(value_model(row));
      // Row 1 loads six number models and row 3 two, one for each entry of kTimeDigits and
      // kRowThreeDigits. With them the list has 1 + 7 + 5 + 6 + 2 = 21 joints, or 19 in the
      // tournament.
      const u32 numbers = row == 1 ? 6 : row == 3 ? 2 : 0;
      for (u32 k = 0; k < numbers; ++k) loads.push_back(number_model(row, k));
    }
    b.answers["TUL_JObjLoadJoint"] = loads;

    testing::PortFixture& f = b.f;
    f.set_u16(kState + 2, c.cursor);
    // A value no case expects in byte 4.
    f.set_u8(kState + 4, 0xEE);
    f.set_u8(kCount, 7);
    // Heap contents the build leaves alone show in the byte of rows 5 and 6.
    f.set_bytes(kUser + 7, {0xA7, 0xA8});
    // The low digit of each word is its position in the set, so a swapped animation argument shows
    // in the log.
    for (u32 w = 0; w < 4; ++w) {
      f.set_u32(kPanelSet + 4 * w, 0x80E10000 + w);
      f.set_u32(kCursorSet + 4 * w, 0x80E20000 + w);
      f.set_u32(kNumberSet + 4 * w, 0x80E30000 + w);
      for (u32 r = 0; r < 5; ++r) f.set_u32(value_set(r) + 4 * w, 0x80E40000 + 0x100 * r + w);
    }
    // The value sets are reached through a table of pointers, unlike the panel, cursor and number
    // sets, which sit at fixed addresses.
    for (u32 r = 0; r < 5; ++r) f.set_u32(kValueSets + 4 * r, value_set(r));
    // Panel joints indexed by a row's place among the shown rows, not by the row itself: row 5
    // takes joint 8 normally, but joint 7 in the tournament, where only four shown rows and the
    // missing row 4 come before it.
    const u16 slots[8] = {3, 4, 5, 6, 7, 8, 9, 1};
    for (u32 k = 0; k < 8; ++k) f.set_u16(kSlots + 2 * k, slots[k]);
    // Joints to look up per value model. Nine for row 1 is as many as a row of the record holds,
    // at 36 bytes.
    const u16 counts[8] = {1, 9, 2, 4, 3, 0, 0, 0};
    for (u32 r = 0; r < 8; ++r) f.set_u16(kJointCounts + 2 * r, counts[r]);
    // Two frames per row, unselected then selected: row 2 has 120 and 121.
    for (u32 r = 0; r < 7; ++r)
      for (u32 s = 0; s < 2; ++s) f.set_f32(kLabels + 8 * r + 4 * s, 100.0f + 10.0f * f32(r) + f32(s));
    f.set_f32(kStockLabels, 55.5f);
    f.set_f32(kStockLabels + 4, 56.5f);
    for (u32 s = 0; s < 2; ++s) {
      b.set_range(kOptionAnims + 12 * s, 30.0f + f32(s), 35.0f + f32(s), -0.1f);
      b.set_range(kSubmenuAnims + 12 * s, 40.0f + f32(s), 45.0f + f32(s), -0.1f);
    }
    // Start and end differ by ten so the log tells which was used: the value rows are expected at
    // the end, 210 + k.
    for (u32 k = 0; k < 5; ++k) b.set_range(kRaised + 12 * k, 200.0f + f32(k), 210.0f + f32(k), 201.0f);
    // Entries 5 and 6 are the panel's entry ranges, requested at their starts, 305 and 306.
    for (u32 k = 0; k < 9; ++k) b.set_range(kRanges + 12 * k, 300.0f + f32(k), 310.0f + f32(k), -0.1f);
    // The row's maximum (byte 1 of its pair) names the range of value 0.
    f.set_bytes(kBounds, {1, 2, 0, 9, 0, 3, 0, 9, 1, 4, 0, 0, 0, 0, 0, 0});
    f.set_bytes(kTimeDigits, {2, 3, 5, 6, 7, 8});
    f.set_bytes(kRowThreeDigits, {1, 3});
    f.set_f32(kFirstFrame, 0.25f);
  }
};

// The calls the build makes, written from its steps.
std::vector<std::string> expected_calls(const Case& c) {
  // The tables are restated here as literals instead of being read back from guest memory, so a
  // change to the planted values has to be made in both places.
  std::vector<std::string> e;
  const auto hex = [](u32 v) { return fmt::format("{:#x}", v); };
  // The cursor is a halfword but the row is its low byte: 0x0102 selects row 2.
  const u32 row_sel = c.cursor & 0xFF;
  const bool stock = c.values[0] == 1;
  const auto shown = [&](u32 j) { return !(c.mode == 27 && j == 4); };
  e.push_back("GObj_Create(0x6, 0x7, 0x80)");
  e.push_back(fmt::format("TUL_JObjLoadJoint({})", hex(0x80E10000)));
  e.push_back(fmt::format("TUL_GObjObject_80390A70({}, 0x21, {})", hex(kGObj), hex(kPanel)));
  e.push_back(fmt::format("GObj_SetupGXLink({}, 0x80391070, 0x4, 0x80)", hex(kGObj)));
  e.push_back(fmt::format("TUL_GObj_SetupProc({}, 0x802309f0, 0x0)", hex(kGObj)));
  e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e10001, 0x80e10002, 0x80e10003)", hex(kPanel)));
  e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.25)", hex(kPanel)));
  e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(kPanel)));
  e.push_back("TUL_MemAlloc(0x134)");
  e.push_back(fmt::format("GObj_InitUserData({}, 0x0, {}, {})", hex(kGObj), hex(kTuFree), hex(kUser)));
  e.push_back(fmt::format("mn_80230D18({}, {}, {})", hex(kUser), hex(kPanel), hex(c.phase)));
  const u32 panel_joint2 = joint_of(kPanel, 2);
  // Phase 0 plays nothing on the panel, phase 1 takes range 5 and the other phases range 6.
  if (c.phase != 0) {
    const u32 range = c.phase == 1 ? 5 : 6;
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(panel_joint2), 300 + range));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(panel_joint2)));
  }
  const u16 slots[8] = {3, 4, 5, 6, 7, 8, 9, 1};
  // The number of shown rows, 7 or 6 in the tournament, is the frame each slot is set to.
  u32 n = 0;
  for (u32 j = 0; j < 7; ++j) n += shown(j);
  for (u32 row = 0; row < 7; ++row) {
    // The mode is asked again for each earlier row and then for all seven, without caching; the
    // log pins these repeats, so row 3 alone makes 3 + 7 + 1 = 11 queries.
    u32 k = 0;
    for (u32 j = 0; j < row; ++j) {
      e.push_back("gm_GetCurrentGameMode()");
      k += shown(j);
    }
    for (u32 j = 0; j < 7; ++j) e.push_back("gm_GetCurrentGameMode()");
    const u32 slot = joint_of(kPanel, slots[k]);
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(slot), n));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(slot)));
    e.push_back("gm_GetCurrentGameMode()");
    // The hidden row is left only after its slot has been animated. In the tournament row 4 and
    // row 5 both come to k = 4, so the same slot joint appears twice in the log.
    if (!shown(row)) continue;
    const u32 cur = cursor_model(row);
    e.push_back("TUL_JObjLoadJoint(0x80e20000)");
    e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e20001, 0x80e20002, 0x80e20003)", hex(cur)));
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.25)", hex(cur)));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(cur)));
    // Seventeen joints cover the highest index used below, 16. The destination is in the caller's
    // frame, hence the word stack.
    e.push_back(fmt::format("lb_8001204C({}, stack, 17)", hex(cur)));
    const bool sel = row == row_sel;
    const bool submenu = row == 5 || row == 6;
    // Only row 1 in stock mode takes its label from the separate pair at kStockLabels; otherwise
    // the frame is 100 + 10 * row, plus 1 when selected.
    const f32 label = row == 1 && stock ? (sel ? 56.5f : 55.5f) : 100.0f + 10.0f * f32(row) + (sel ? 1.0f : 0.0f);
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(joint_of(cur, 7)), label));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(joint_of(cur, 7))));
    // Joint 16 gets the flag on unselected rows, joint 13 also on a selected submenu row, and
    // joint 8 everywhere except on a selected submenu row. So a selected row leaves 16 clear, plus
    // 13 for a value row or 8 for a submenu row.
    if (!sel) e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 16))));
    if (!sel || submenu) e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 13))));
    const f32 marker = (submenu ? 40.0f : 30.0f) + (sel ? 1.0f : 0.0f);
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; {})", hex(joint_of(cur, 2)), marker));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(joint_of(cur, 2))));
    if (!(sel && submenu)) e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 8))));
    e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(slot), hex(cur)));
    // Rows 5 and 6 end here: they have no value model.
    if (submenu) continue;
    const u32 val = value_model(row);
    const u32 set_word = 0x80E40000 + 0x100 * row;
    e.push_back(fmt::format("TUL_JObjLoadJoint({})", hex(set_word)));
    e.push_back(fmt::format("TUL_JObjAddAnimAll({}, {}, {}, {})", hex(val), hex(set_word + 1), hex(set_word + 2),
                            hex(set_word + 3)));
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.25)", hex(val)));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(val)));
    const u32 counts[5] = {1, 9, 2, 4, 3};
    for (u32 j = 0; j < counts[row]; ++j) e.push_back(fmt::format("lb_80011E24({}, {})", hex(val), j));
    // Hangs the i-th number model under the value joint named by under[i]. No frame is requested
    // for these models here.
    const auto numbers = [&](const std::vector<u32>& under) {
      for (u32 i = 0; i < under.size(); ++i) {
        const u32 num = number_model(row, i);
        e.push_back("TUL_JObjLoadJoint(0x80e30000)");
        e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e30001, 0x80e30002, 0x80e30003)", hex(num)));
        e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(joint_of(val, under[i])), hex(num)));
      }
    };
    if (row == 1) {
      numbers({2, 3, 5, 6, 7, 8});
      // The argument is 1 for the time display and 0 for the stock count, as in the row-one test's
      // cases.
      e.push_back(fmt::format("mn_8022FD18({})", hex(stock ? 0 : 1)));
    } else if (row == 3) {
      numbers({1, 3});
      const u32 v = c.values[3];
      // Joint 2 shows the tens and joint 3 the units, and a leading zero is kept: 37 gives 3 and
      // 7, 8 gives 0 and 8.
      for (const u32 idx : {2u, 3u}) {
        e.push_back(fmt::format("mn_80231634({})", hex(joint_of(val, idx))));
        const u32 digit = joint_of(val, idx) + 0x40;
        e.push_back(fmt::format("TUL_JObjReqAnimAll({}; {})", hex(digit), idx == 2 ? v / 10 : v % 10));
        e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(digit)));
      }
    } else {
      const u8 max[5] = {2, 0, 3, 0, 4};
      const u32 v = c.values[row];
      // Values count from 1 and ranges from 0, so row 2 with value 3 is shown at 212; value 0 uses
      // the maximum itself as index, giving 213 for that row.
      const u32 range = v != 0 ? v - 1 : max[row];
      e.push_back(fmt::format("TUL_JObjReqAnimAll({}; {})", hex(joint_of(val, 0)), 210 + range));
      e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(joint_of(val, 0))));
    }
    // The value model joins the slot after its joints and frames are set, whereas the cursor model
    // joined before the value model was loaded.
    e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(slot), hex(val)));
  }
  // Runs once after the last row, with the byte the build stored at +4 of the state.
  e.push_back(fmt::format("mn_802307F8({}, {}, {})", hex(kUser), hex(row_sel), hex(c.byte4)));
  return e;
}

TEST(MenuRulesSceneBuild, CallsRowByRow) {
  const Case cases[] = {
      {"time mode, cursor on row 2, first opening", 0, 1, 0x0102, {2, 5, 3, 37, 1}, 4, 3},
      {"values 0 take the row's maximum, back from a submenu", 2, 3, 0x0004, {0, 0, 0, 0, 0}, 9, 0},
      {"stock mode with the cursor on row 1", 0, 1, 0x0001, {1, 7, 2, 99, 2}, 4, 4},
      {"tournament: row 4 left out", 27, 1, 0x0000, {3, 99, 1, 12, 2}, 3, 3},
      {"cursor on row 5: the heap's byte", 0, 3, 0x0005, {2, 5, 3, 37, 1}, 4, 0xA7},
      {"cursor on row 6 in the tournament", 27, 3, 0x0006, {2, 5, 3, 37, 1}, 4, 0xA8},
      {"phase 0: no entry range", 0, 0, 0x0003, {2, 5, 3, 8, 1}, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildBench t(c);
    // The return offsets checked below show the layout: one call instruction per callee in this
    // order, then the list again. 0x80231634 is the 22nd of 23, so its first call returns at 22 *
    // 4 = 88 and its second at 88 + 23 * 4 = 180. Adding or moving a callee changes these numbers.
    menu_call_log::plant_sites(
        t.b.f, kBuild, {0x803901F0, 0x80370E44, 0x80390A70, 0x8039069C, 0x8038FD54, 0x8036FB5C, 0x8036F8BC, 0x80370928,
                        0x8037F1E4, 0x803456A8, 0x80388220, 0x80390B68, 0x80230D18, 0x8036F934, 0x80370780, 0x801A4310,
                        0x8001204C, 0x80371D9C, 0x803717A8, 0x80011E24, 0x8022FD18, 0x80231634, 0x802307F8},
        8);
    t.b.f.cpu().regs.gpr[3] = 0xFFFFFF00u | c.phase;  // only the low byte counts
    t.b.last = t.b.f.call(kBuild);
    EXPECT_EQ(t.b.log, expected_calls(c));
    EXPECT_EQ(t.b.f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(t.b.stores_in(kScene, kScene + 4), std::vector<std::string>{"804D6BD0: 80500000"});
    // Byte 4 is the single store allowed in the state's 24 bytes; the cursor halfword must stay as
    // it was.
    EXPECT_EQ(t.b.stores_in(kState, kState + 24), std::vector<std::string>{fmt::format("804A04F4: {:02X}", c.byte4)});
    // The value models' joints land in the record, row r at +0x34 + 36 r.
    const u32 counts[5] = {1, 9, 2, 4, 3};
    // The tournament's row 4 has no value model, so its part of the record is not compared.
    for (u32 r = 0; r < 5; ++r) {
      if (c.mode == 27 && r == 4) continue;
      for (u32 j = 0; j < counts[r]; ++j)
        EXPECT_EQ(rt::read32(t.b.f.cpu(), kUser + 0x34 + 36 * r + 4 * j), joint_of(value_model(r), j)) << r << " " << j;
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.b.f, 0x80230E38u, 0x80231634u), (std::vector<u32>{88, 180}));
  }
}

// A null allocation has to end in the report and the assertion before GObj_InitUserData or the
// record's fill can use the address.
TEST(MenuRulesSceneBuild, NoUserDataStopsAtTheAssertion) {
  const Case c{"", 0, 1, 0, {0, 0, 0, 0, 0}, 0, 0};
  BuildBench t(c);
  t.b.answers["TUL_MemAlloc"] = {0};
  t.b.stop_at_assert();
  // The list goes no further than the callees needed up to the assertion; its order fixes the
  // offsets expected at the end.
  menu_call_log::plant_sites(t.b.f, kBuild,
                             {0x803901F0, 0x80370E44, 0x80390A70, 0x8039069C, 0x8038FD54, 0x8036FB5C, 0x8036F8BC,
                              0x80370928, 0x8037F1E4, 0x803456A8, 0x80388220},
                             2);
  t.b.f.cpu().regs.gpr[3] = 1;
  EXPECT_ANY_THROW(t.b.f.call(kBuild));
  // Must be fatal, since end() - 3 on a shorter log would point before its beginning.
  ASSERT_GE(t.b.log.size(), 3u);
  const std::vector<std::string> tail(t.b.log.end() - 3, t.b.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"TUL_MemAlloc(0x134)", "OSReport(0x803ec83c)",
                                            "__assert(0x803ec854, 1397, 0x803ec864)"}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80230E38u, 0x8036F8BCu), (std::vector<u32>{28}));
  // Sixth in the planted list, so it returns at 6 * 4 = 24; the eighth and second entries give 32
  // and 8 in the same way.
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80230E38u, 0x8036FB5Cu), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80230E38u, 0x80370928u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80230E38u, 0x80370E44u), (std::vector<u32>{8}));
}

}  // namespace
}  // namespace korv::game::menu_rules_scene_build
