// The additional-rules menu's scene build on the port fixture, call by call:
// the panel and its joints, the user data filled from five reads of the
// saved rules with its stores in order, the entry range by phase, then per
// row the slot frame from the available rows, the availability by mode and
// unlocks, the row cursor's parts by selection, the value model with its
// joints, row 0's number models and the end frames of rows 1 to 4 (value 0
// by the row's maximum), and the description text of the cursor row; the
// stop when the user data cannot be had.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_page_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_scene {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::Callee;
using menu_page_bench::joint_of;

constexpr u32 kBuild = 0x80233218;
constexpr u32 kState = 0x804A04F0, kScene = 0x804D6BE0, kCount = 0x803EB7E8;
// Each set is four words: the first goes to TUL_JObjLoadJoint, the other three to
// TUL_JObjAddAnimAll. kValueSets holds four sets, 16 bytes apart, for five rows, because rows 2
// and 3 use the same one.
constexpr u32 kPanelSet = 0x804A0548, kCursorSet = 0x804A0558, kNumberSet = 0x804A0568, kValueSets = 0x804A0578;
constexpr u32 kSlots = 0x803ED1D0, kJointCounts = 0x803ED1E0, kCursorFrames = 0x803ED1EC, kSelectValue = 0x803ED228,
              kLabelAnims = 0x803ED234, kValueRanges = 0x803ED270, kBounds = 0x803ED2E8, kTextIds = 0x803ED2F4,
              kNumberJoints = 0x804DBE48, kFirstFrame = 0x804DBE44, kBox = 0x804DBE4C, kScale = 0x804DBE60;
constexpr u32 kGObj = 0x80500000, kUser = 0x80501000, kPanel = 0x80600000, kText = 0x80520000, kTuFree = 0x8037F1B0;

// Callees that the table in Bench lacks. They are stubbed through the same on_call, so their calls
// land in the one log in order. The last number is how many argument registers are logged.
constexpr Callee kMore[] = {
    {0x801A4310, "gm_GetCurrentGameMode", 0}, {0x8015CC34, "gmMainLib_GetGameRules", 0}, {0x80231F80, "mn_80231F80", 1},
    {0x8015EE0C, "gmMainLib_8015EE0C", 0},    {0x8015EE44, "gmMainLib_8015EE44", 0},     {0x802324E4, "mn_802324E4", 2},
};

// Roots lie 0x10000 apart because joint_of adds 0x100 * (index + 1): the highest cursor joint
// used, 16, sits at +0x1100, so an address in the log belongs to one model only.
u32 cursor_model(u32 row) { return 0x80700000 + 0x10000 * row; }
u32 value_model(u32 row) { return 0x80780000 + 0x10000 * row; }
u32 number_model(u32 k) { return 0x80800000 + 0x1000 * k; }
// The k-th read of the saved rules answers a block of its own.
u32 rules(u32 k) { return 0x80540000 + 0x100 * k; }
std::string hex(u32 v) { return fmt::format("{:#x}", v); }

struct Case {
  const char* what;
  u32 mode;
  bool fourth, sixth;  // the unlocks of rows 3 and 5
  // Selects the panel's entry range: 0 requests none, 1 takes value range 6, and the other value
  // used here, 3, takes range 7.
  u8 phase;
  u16 cursor;
  std::vector<u8> values;
  // The byte expected at kState + 4, which is the record's byte at 2 + cursor row. For rows 0 to 4
  // that equals values[row]; for row 5 it is the byte at +7, which the build never stores, so the
  // planted 0xB7 comes through.
  u8 byte4;
};

// Serves both the stubbed mn_80231F80 and the expected log, so the two agree on which rows get
// models. Mode 27 takes out row 1 whatever the unlocks say.
bool available(const Case& c, u32 row) {
  if (c.mode == 27 && row == 1) return false;
  if (row == 3) return c.fourth;
  if (row == 5) return c.sixth;
  return true;
}

struct SceneBench {
  Bench b;
  // Puts in place all that the build reads. A callee's answers are used up one per call, so each
  // list has to follow the order in which the build calls.
  explicit SceneBench(const Case& c) {
    b.f.register_unit("vantor/mn/mnruleplus");
    for (const Callee& m : kMore) b.f.stub(m.addr, [this, m](rt::Cpu& cpu) { b.on_call(m, cpu); });
    b.answers["GObj_Create"] = {kGObj};
    b.answers["TUL_MemAlloc"] = {kUser};
    b.answers["TUL_SisLib_803A5ACC"] = {kText};
    b.answers["gmMainLib_GetGameRules"] = {rules(0), rules(1), rules(2), rules(3), rules(4)};
    b.answers["gm_GetCurrentGameMode"] = std::vector<u32>(20, 0x100 | c.mode);  // only the low byte counts
    // The unlock answers are 2 and 4, not 1, so a build that compared them with 1 instead of
    // testing for nonzero would lose rows 3 and 5.
    b.answers["gmMainLib_8015EE0C"] = std::vector<u32>(20, c.fourth ? 2 : 0);
    b.answers["gmMainLib_8015EE44"] = std::vector<u32>(20, c.sixth ? 4 : 0);
    // Effects run after the answers, and this callee has no answers, so r3 still holds the row
    // asked about when it is replaced by the result.
    b.effects["mn_80231F80"] = [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = available(c, cpu.regs.gpr[3] & 0xFF) ? 1 : 0; };
    // Stands in for the link the real call makes: the record's address from r6 goes to +0x2C of
    // the object in r3.
    b.effects["GObj_InitUserData"] = [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x2C, cpu.regs.gpr[6]); };
    // Roots in load order: the panel, then for each available row its cursor model and its value
    // model, with the four number models right after row 0's value model. Skipping an unavailable
    // row here keeps later rows on their own roots.
    std::vector<u32> loads = {kPanel};
    for (u32 row = 0; row < 6; ++row) {
      if (!available(c, row)) continue;
      loads.push_back(cursor_model(row));
      if (row == 5) continue;
      loads.push_back(value_model(row));
      if (row == 0)
        for (u32 k = 0; k < 4; ++k) loads.push_back(number_model(k));
    }
    b.answers["TUL_JObjLoadJoint"] = loads;

    testing::PortFixture& f = b.f;
    f.set_u8(kState, 15);
    f.set_u16(kState + 2, c.cursor);
    f.set_u8(kState + 4, 0xEE);
    f.set_u8(kCount, 6);
    // Read k of the saved rules holds value k; its other bytes are not it.
    for (u32 k = 0; k < 5; ++k) {
      // The filler makes a value taken from the wrong block or offset show up as D0 in the
      // record's stores; value 3, for example, exists only at rules(3) + 11.
      for (u32 i = 0; i < 16; ++i) f.set_u8(rules(k) + i, 0xD0);
      f.set_u8(rules(k) + 8 + k, c.values[k]);
    }
    f.set_bytes(kUser + 7, {0xB7, 0xB8, 0xB9});  // heap contents
    for (u32 w = 0; w < 4; ++w) {
      f.set_u32(kPanelSet + 4 * w, 0x80E10000 + w);
      f.set_u32(kCursorSet + 4 * w, 0x80E20000 + w);
      f.set_u32(kNumberSet + 4 * w, 0x80E30000 + w);
      for (u32 r = 0; r < 4; ++r) f.set_u32(kValueSets + 16 * r + 4 * w, 0x80E40000 + 0x100 * r + w);
    }
    // Panel joint of the k-th shown row. With six rows k is at most 5, so the last two entries are
    // not expected in the log.
    const u16 slots[8] = {3, 4, 5, 6, 7, 8, 1, 0};
    for (u32 k = 0; k < 8; ++k) f.set_u16(kSlots + 2 * k, slots[k]);
    const u16 counts[6] = {7, 1, 2, 1, 3, 0};
    for (u32 r = 0; r < 6; ++r) f.set_u16(kJointCounts + 2 * r, counts[r]);
    for (u32 r = 0; r < 6; ++r)
      for (u32 s = 0; s < 2; ++s) f.set_f32(kCursorFrames + 8 * r + 4 * s, 500.0f + 10.0f * f32(r) + f32(s));
    b.set_range(kSelectValue, 77.0f, 78.0f, 77.0f);
    for (u32 i = 0; i < 4; ++i) b.set_range(kLabelAnims + 12 * i, 60.0f + f32(i), 70.0f, -0.1f);
    // Starts and ends are ten apart, so a frame tells which one was used: 406 and 407 are the
    // starts of ranges 6 and 7, while 410 to 412 are the ends of ranges 0 to 2.
    for (u32 i = 0; i < 10; ++i) b.set_range(kValueRanges + 12 * i, 400.0f + f32(i), 410.0f + f32(i), -0.1f);
    // One pair of bytes per row; the second of each pair is the maximum that expected_calls uses
    // for a value of 0.
    f.set_bytes(kBounds, {0, 0, 0, 2, 1, 1, 0, 2, 0, 2, 0, 0});
    for (u32 i = 0; i < 18; ++i) f.set_u8(kTextIds + i, u8(0x40 + i));
    f.set_bytes(kNumberJoints, {6, 2, 3, 5});
    f.set_f32(kFirstFrame, 0.75f);
    const f32 box[5] = {-9.5f, 8.0f, 17.0f, 364.5f, 76.25f};
    for (u32 i = 0; i < 5; ++i) f.set_f32(kBox + 4 * i, box[i]);
    f.set_f32(kScale, 0.0625f);
  }
};

// Derives the whole log from the case alone. The order of the pushes is the order required of the
// build, so a change in its call order has to be made here too.
std::vector<std::string> expected_calls(const Case& c) {
  std::vector<std::string> e;
  const u32 row_sel = c.cursor & 0xFF;
  e.push_back("GObj_Create(0x6, 0x7, 0x80)");
  e.push_back("TUL_JObjLoadJoint(0x80e10000)");
  e.push_back(fmt::format("TUL_GObjObject_80390A70({}, 0x21, {})", hex(kGObj), hex(kPanel)));
  e.push_back(fmt::format("GObj_SetupGXLink({}, 0x80391070, 0x4, 0x80)", hex(kGObj)));
  e.push_back(fmt::format("TUL_GObj_SetupProc({}, 0x80232f44, 0x0)", hex(kGObj)));
  e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e10001, 0x80e10002, 0x80e10003)", hex(kPanel)));
  e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.75)", hex(kPanel)));
  e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(kPanel)));
  e.push_back("TUL_MemAlloc(0xe0)");
  e.push_back(fmt::format("GObj_InitUserData({}, 0x0, {}, {})", hex(kGObj), hex(kTuFree), hex(kUser)));
  for (u32 k = 0; k < 5; ++k) e.push_back("gmMainLib_GetGameRules()");
  for (u32 i = 0; i < 10; ++i) e.push_back(fmt::format("lb_80011E24({}, {})", hex(kPanel), i));
  if (c.phase != 0) {
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(joint_of(kPanel, 2)), c.phase == 1 ? 406 : 407));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(joint_of(kPanel, 2))));
  }
  const u16 slots[8] = {3, 4, 5, 6, 7, 8, 1, 0};
  u32 n = 0;
  for (u32 j = 0; j < 6; ++j) n += available(c, j);
  for (u32 row = 0; row < 6; ++row) {
    // The row's slot is the number of available rows before it. With row 3 locked, row 4 gets k =
    // 3 and so panel joint 6, leaving no gap.
    u32 k = 0;
    for (u32 j = 0; j < row; ++j) {
      e.push_back(fmt::format("mn_80231F80({})", hex(j)));
      k += available(c, j);
    }
    // All six rows are asked again for every row, to get the slot's frame n: 5 when one row is
    // locked, 6 when none is.
    for (u32 j = 0; j < 6; ++j) e.push_back(fmt::format("mn_80231F80({})", hex(j)));
    const u32 slot = joint_of(kPanel, slots[k]);
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(slot), n));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(slot)));
    e.push_back("gm_GetCurrentGameMode()");
    // The build's own availability test asks an unlock only for the row that depends on it, and
    // mode 27 settles row 1 without asking further.
    if (!(c.mode == 27 && row == 1)) {
      if (row == 3) e.push_back("gmMainLib_8015EE0C()");
      if (row == 5) e.push_back("gmMainLib_8015EE44()");
    }
    // An unavailable row has already animated a slot joint by now, and the log has to show that;
    // only its models are left out.
    if (!available(c, row)) continue;
    const u32 cur = cursor_model(row);
    e.push_back("TUL_JObjLoadJoint(0x80e20000)");
    e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e20001, 0x80e20002, 0x80e20003)", hex(cur)));
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.75)", hex(cur)));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(cur)));
    e.push_back(fmt::format("lb_8001204C({}, stack, 17)", hex(cur)));
    const bool sel = row == row_sel;
    e.push_back(fmt::format("TUL_JObjReqAnim({}; {})", hex(joint_of(cur, 7)), 500 + 10 * row + (sel ? 1 : 0)));
    e.push_back(fmt::format("TUL_JObjAnim({})", hex(joint_of(cur, 7))));
    if (!sel) e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 16))));
    // Joints 13 and 8 exclude each other: a selected row 0 to 4 keeps 13 and hides 8, a selected
    // row 5 does the reverse, and an unselected row hides both.
    if (!sel || row == 5)
      e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 13))));
    else
      e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 77)", hex(joint_of(cur, 13))));
    if (!sel || row != 5) e.push_back(fmt::format("TUL_JObjSetFlagsAll({}, 0x10)", hex(joint_of(cur, 8))));
    // Label ranges go in pairs, unselected then selected, with the second pair for row 5: a
    // selected row 5 starts at 60 + 2 + 1 = 63.
    e.push_back(
        fmt::format("TUL_JObjReqAnimAll({}; {})", hex(joint_of(cur, 2)), 60 + 2 * (row == 5 ? 1 : 0) + (sel ? 1 : 0)));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(joint_of(cur, 2))));
    e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(slot), hex(cur)));
    if (row == 5) continue;
    // Rows 0 to 4 map to sets 0, 1, 2, 2, 3.
    const u32 set = row < 3 ? row : row - 1;  // rows 2 and 3 share one model
    const u32 word = 0x80E40000 + 0x100 * set;
    const u32 val = value_model(row);
    e.push_back(fmt::format("TUL_JObjLoadJoint({})", hex(word)));
    e.push_back(
        fmt::format("TUL_JObjAddAnimAll({}, {}, {}, {})", hex(val), hex(word + 1), hex(word + 2), hex(word + 3)));
    e.push_back(fmt::format("TUL_JObjReqAnimAll({}; 0.75)", hex(val)));
    e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(val)));
    const u32 counts[5] = {7, 1, 2, 1, 3};
    for (u32 j = 0; j < counts[row]; ++j) e.push_back(fmt::format("lb_80011E24({}, {})", hex(val), j));
    if (row == 0) {
      const u32 under[4] = {6, 2, 3, 5};
      for (u32 i = 0; i < 4; ++i) {
        e.push_back("TUL_JObjLoadJoint(0x80e30000)");
        e.push_back(fmt::format("TUL_JObjAddAnimAll({}, 0x80e30001, 0x80e30002, 0x80e30003)", hex(number_model(i))));
        e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(joint_of(val, under[i])), hex(number_model(i))));
      }
      e.push_back(fmt::format("mn_802324E4({}, {})", hex(c.values[0]), hex(kUser)));
    } else {
      // Value v ends on range v - 1, and 0 ends on the range numbered by the maximum. On row 1,
      // values 1 and 2 give 410 and 411, and 0 gives 412.
      const u8 max[5] = {0, 2, 1, 2, 2};
      const u32 v = c.values[row];
      e.push_back(fmt::format("TUL_JObjReqAnimAll({}; {})", hex(val), 410 + (v != 0 ? v - 1 : max[row])));
      e.push_back(fmt::format("TUL_JObjAnimAll({})", hex(val)));
    }
    e.push_back(fmt::format("TUL_JObjAddChild({}, {})", hex(slot), hex(val)));
  }
  e.push_back("TUL_SisLib_803A5ACC(0x0, 0x1; -9.5; 8; 17; 364.5; 76.25)");
  // Each row has three ids, and rows 1 to 4 add their value: row 2 with value 1 gives 0x40 + 6 + 1
  // = 0x47. Rows 0 and 5 take their first id, so row 5 gives 0x4F and the heap byte has no part in
  // it.
  const u32 id = 0x40 + 3 * row_sel + (row_sel == 0 || row_sel == 5 ? 0 : c.byte4);
  e.push_back(fmt::format("TUL_SisLib_803A6368({}, {})", hex(kText), hex(id)));
  return e;
}

// The order matters: the second test expects a callee's first call to return at 4 * (index + 1),
// so index 6 returns at 28. Moving an entry changes those offsets.
const std::vector<u32> kSites = {0x803901F0, 0x80370E44, 0x80390A70, 0x8039069C, 0x8038FD54, 0x8036FB5C, 0x8036F8BC,
                                 0x80370928, 0x8037F1E4, 0x803456A8, 0x80388220, 0x80390B68, 0x8015CC34, 0x80011E24,
                                 0x8036F934, 0x80370780, 0x80231F80, 0x801A4310, 0x8015EE0C, 0x8015EE44, 0x8001204C,
                                 0x80371D9C, 0x803717A8, 0x802324E4, 0x803A5CC4, 0x803A5ACC, 0x803A6368};

TEST(MenuMoreRulesScene, CallsRowByRow) {
  const Case cases[] = {
      {"all rows, cursor on row 2, from the rules menu", 0, true, true, 1, 0x0102, {12, 2, 1, 3, 2}, 1},
      {"values 0 take the row's maximum", 0, true, true, 3, 0x0004, {0, 0, 0, 0, 0}, 0},
      {"tournament with both unlocks clear", 27, false, false, 3, 0x0000, {30, 1, 2, 1, 1}, 30},
      {"row 3 locked, cursor on row 4", 2, false, true, 1, 0x0004, {5, 1, 2, 1, 2}, 2},
      {"cursor on row 5: the heap's byte", 0, true, true, 3, 0x0005, {12, 2, 1, 3, 2}, 0xB7},
      {"phase 0: no entry range, cursor on row 1", 0, true, false, 0, 0x0001, {9, 3, 1, 3, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneBench t(c);
    menu_call_log::plant_sites(t.b.f, kBuild, kSites, 8);
    t.b.f.cpu().regs.gpr[3] = 0xABCDEF00u | c.phase;  // only the low byte counts
    // stores_in reads b.last, which Bench::run would set; the sites are planted by other means
    // here, so the test has to set it itself.
    t.b.last = t.b.f.call(kBuild);
    EXPECT_EQ(t.b.log, expected_calls(c));
    EXPECT_EQ(t.b.f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(t.b.stores_in(kScene, kScene + 4), std::vector<std::string>{"804D6BE0: 80500000"});
    // This is the only store allowed in the state's first 24 bytes, so the cursor and the byte at
    // +0 must stay untouched.
    EXPECT_EQ(t.b.stores_in(kState, kState + 24), std::vector<std::string>{fmt::format("804A04F4: {:02X}", c.byte4)});
    // The record's own fields in the order they are filled, the text last.
    std::vector<std::string> fields = {"80501000: 0F", fmt::format("80501001: {:02X}", c.cursor & 0xFF)};
    for (u32 k = 0; k < 5; ++k) fields.push_back(fmt::format("8050100{}: {:02X}", 2 + k, c.values[k]));
    fields.push_back(fmt::format("80501008: {:02X}", c.phase));
    // Because the window ends at +12, before the joints, this also shows that +7 and +9 to +11 are
    // never stored.
    EXPECT_EQ(t.b.stores_in(kUser, kUser + 12), fields);
    // The text pointer is cleared first and set only once the text exists.
    EXPECT_EQ(t.b.stores_in(kUser + 0xDC, kUser + 0xE0),
              (std::vector<std::string>{"805010DC: 00000000", "805010DC: 80520000"}));
    EXPECT_EQ(t.b.stores_in(kText, kText + 0x100),
              (std::vector<std::string>{"80520024: 3D800000", "80520028: 3D800000"}));
    // The joints in the record: the panel's ten, then row r's at +52 + 28 r.
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read32(t.b.f.cpu(), kUser + 12 + 4 * i), joint_of(kPanel, i)) << i;
    // Each row has room for seven joints, 28 bytes, though only row 0 fills it; six rows from +52
    // end at 52 + 6 * 28 = 0xDC, where the text pointer sits.
    const u32 counts[5] = {7, 1, 2, 1, 3};
    for (u32 r = 0; r < 5; ++r) {
      if (!available(c, r)) continue;
      for (u32 j = 0; j < counts[r]; ++j)
        EXPECT_EQ(rt::read32(t.b.f.cpu(), kUser + 52 + 28 * r + 4 * j), joint_of(value_model(r), j)) << r << " " << j;
    }
  }
}

TEST(MenuMoreRulesScene, NoUserDataStopsAtTheAssertion) {
  const Case c{"", 0, true, true, 1, 0, {0, 0, 0, 0, 0}, 0};
  SceneBench t(c);
  t.b.answers["TUL_MemAlloc"] = {0};
  // The stub throws in place of __assert, which does not return; without it the build would run on
  // with a null record.
  t.b.stop_at_assert();
  menu_call_log::plant_sites(t.b.f, kBuild, kSites, 2);
  t.b.f.cpu().regs.gpr[3] = 1;
  EXPECT_ANY_THROW(t.b.f.call(kBuild));
  // Checked with ASSERT because taking the last three entries of a shorter log would step before
  // its beginning.
  ASSERT_GE(t.b.log.size(), 3u);
  const std::vector<std::string> tail(t.b.log.end() - 3, t.b.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"TUL_MemAlloc(0xe0)", "OSReport(0x803ed308)",
                                            "__assert(0x803ed320, 991, 0x803ed330)"}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x8036F8BCu), (std::vector<u32>{28}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x8036FB5Cu), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x80370928u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x80370E44u), (std::vector<u32>{8}));
}

}  // namespace
}  // namespace korv::game::menu_more_rules_scene
