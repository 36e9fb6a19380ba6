// The rules panel's per-frame process on the port fixture: the closing state
// chosen by the page left for, the opening and closing ranges ended by a
// frame at or past their end (a NaN never ends one), the GObj freed with
// nothing else in that frame, and the change detection handed to the row
// display with the copy into the record and the six saved rule bytes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_rules_panel_process {
namespace {

namespace at {
constexpr u32 fn_802309F0 = 0x802309F0;
constexpr u32 mn_8022F298 = 0x8022F298, TUL_JObjReqAnim = 0x8036F934, TUL_JObjAnim = 0x80370780,
              TUL_GObjFree = 0x80390228, mn_80230274 = 0x80230274, mn_802308F0 = 0x802308F0,
              gmMainLib_GetGameRules = 0x8015CC34;
// kState holds the page byte at +0, the cursor halfword at +2 and the chosen value at +4. kRanges
// is a table of 12-byte entries, with the start at +0, the end at +4 and a third float at +8.
constexpr u32 kState = 0x804A04F0, kRanges = 0x803EC770;
}  // namespace at

constexpr u32 kGObj = 0x80B70000, kRecord = 0x80B71000, kPanel = 0x80B72000, kRules = 0x80B73000;

// Starts and ends differ from range to range, so a logged start frame names the range it came
// from: 170 is range 7 and 180 is range 8, ending at 175 and 185.
f32 range_start(u32 i) { return 100.0f + 10.0f * f32(i); }
f32 range_end(u32 i) { return 105.0f + 10.0f * f32(i); }

struct Panel {
  testing::PortFixture f;
  f64 frame = 0;
  std::vector<std::string> log;
  // The stubs push into one log in call order, so comparing the log checks both which calls happen
  // and their sequence. The stubs capture this, so a Panel must stay where it was built.
  Panel() {
    f.register_unit("vantor/mn/mnmainrule");
    menu_call_log::stub_joint_frames(f, log, frame);
    f.stub(at::TUL_GObjFree, [this](rt::Cpu& c) { log.push_back(fmt::format("free {:#x}", c.regs.gpr[3])); });
    // The row byte is read from the record at the moment of the call. That shows whether the
    // display runs before the new row is copied in, which it needs in order to find the old row.
    f.stub(at::mn_80230274, [this](rt::Cpu& c) {
      log.push_back(fmt::format("rows {:#x} {} {} row {}", c.regs.gpr[3], c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF,
                                rt::read8(c, kRecord + 1)));
    });
    f.stub(at::mn_802308F0, [this](rt::Cpu& c) {
      log.push_back(fmt::format("text {:#x} {} {}", c.regs.gpr[3], c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF));
    });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    const std::vector<u32> callees = {at::mn_8022F298,  at::TUL_JObjReqAnim, at::TUL_JObjAnim,
                                      at::TUL_GObjFree, at::mn_80230274,     at::mn_802308F0,
                                      at::gmMainLib_GetGameRules};
    menu_call_log::plant_sites(f, at::fn_802309F0, callees, 6);
    for (u32 i = 0; i < 9; ++i) {
      f.set_f32(at::kRanges + 12 * i, range_start(i));
      f.set_f32(at::kRanges + 12 * i + 4, range_end(i));
      f.set_u32(at::kRanges + 12 * i + 8, 0xBDCCCCCD);
    }
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_bytes(kRecord, std::vector<u8>(308, 0));
    // Byte 0 of the record is the page the panel belongs to. While it equals the page byte at
    // kState the panel stays open; a different page byte starts a closing.
    f.set_u8(kRecord, 13);
    // These bytes land at +2 to +8: match type 2, then the values of rows 1 to 4 (6, 3, 11, 1),
    // then two fillers that must not reach the saved rules. The stock count sits apart at +9.
    f.set_bytes(kRecord + 2, {2, 6, 3, 11, 1, 0x55, 0x66});
    f.set_u8(kRecord + 9, 0x21);
    f.set_u32(kRecord + 0x14, kPanel);
    f.set_bytes(kRules, std::vector<u8>(16, 0xC0));
    f.set_u8(at::kState, 13);
  }
  // Writes the per-case inputs over the constructor's defaults, then calls the function with the
  // GObj in r3. Changes to the page or match type have to be made before this call.
  void run(u8 state, u8 row, u16 cursor, u8 value) {
    f.set_u8(kRecord + 0x0A, state);
    f.set_u8(kRecord + 1, row);
    f.set_u16(at::kState + 2, cursor);
    f.set_u8(at::kState + 4, value);
    f.cpu().regs.gpr[3] = kGObj;
    last = f.call(at::fn_802309F0);
  }
  u8 state() { return rt::read8(f.cpu(), kRecord + 0x0A); }
  // Keeps the writes that fall in the 16 rule bytes, in the order they were made, so a test can
  // check the order of the saves as well as their values.
  std::vector<std::string> rule_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : last)
      if (e.addr >= kRules && e.addr < kRules + 16) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
  mem::WriteLog last;
};

std::string rows(u32 moved, u32 changed, u32 row) {
  return fmt::format("rows {:#x} {} {} row {}", kGObj, moved, changed, row);
}
std::string text(u32 moved, u32 changed) { return fmt::format("text {:#x} {} {}", kGObj, moved, changed); }
std::string req(u32 range) { return fmt::format("req {:#x} {}", kPanel, range_start(range)); }
const std::string kAnim = fmt::format("anim {:#x}", kPanel);
const std::string kFrame = fmt::format("frame {:#x}", kPanel);

// State 1 opens with range 5 and 3 with range 6; state 2 closes with range 7 and 4 with range 8; 0
// is idle. The page is compared first, so a closing that starts in this frame also has its end
// checked in this frame.
TEST(MenuRulesPanelProcess, StatesRangesAndThePageLeftFor) {
  // Comparisons with NaN are false, so the range has to end on a test of the form frame >= end. A
  // negated frame < end would end it here.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    u8 state;
    u8 page;
    f64 frame;
    std::vector<std::string> log;
    u8 state_after;
  };
  // With row 3, cursor 3 and value 11 equal to the record's byte +5, the open cases expect both
  // flags at 0. In the last case frame 185 equals the end of range 8, so the request and the free
  // share one frame.
  const Case cases[] = {
      {"idle", 0, 13, 0, {rows(0, 0, 3), text(0, 0)}, 0},
      {"opening goes on", 1, 13, range_end(5) - 1, {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 1},
      {"opening ends on its end frame", 1, 13, range_end(5), {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 0},
      {"opening back ends past its end", 3, 13, range_end(6) + 3, {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 0},
      {"opening back goes on", 3, 13, range_end(5), {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 3},
      {"a NaN frame never ends a range", 1, 13, nan, {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 1},
      {"leaving for page 15 closes with range 8", 0, 15, 0,
       {req(8), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 4},
      {"leaving for page 16", 0, 16, 0, {req(8), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 4},
      {"leaving for page 2 closes back with range 7", 0, 2, 0,
       {req(7), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 2},
      {"page 14 is not 15 - 1 as a byte", 0, 14, 0, {req(7), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 2},
      {"page 17", 0, 17, 0, {req(7), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 2},
      {"leaving mid-opening closes at once", 1, 2, 0, {req(7), kAnim, kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 2},
      {"closing goes on without change detection", 2, 2, range_end(7) - 0.5,
       {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 2},
      {"closing with the page back is not restarted", 4, 13, 0, {kFrame, kAnim, rows(0, 0, 3), text(0, 0)}, 4},
      {"closing ends: freed, nothing else", 2, 2, range_end(7), {kFrame, fmt::format("free {:#x}", kGObj)}, 2},
      {"closing ends past its end", 4, 15, range_end(8) + 1, {kFrame, fmt::format("free {:#x}", kGObj)}, 4},
      {"leaving and closing in one frame", 0, 15, range_end(8), {req(8), kAnim, kFrame, fmt::format("free {:#x}", kGObj)},
       4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Panel t;
    t.frame = k.frame;
    t.f.set_u8(at::kState, k.page);
    // A moved cursor and a changed value, seen only while not closing.
    const bool detects = k.state_after == 0 || k.state_after == 1 || k.state_after == 3;
    // A closing case gets 0x99 where the record holds 11. If the change detection ran, the changed
    // flag would be 1 and rule bytes would be stored, so the expected zeros prove it is skipped.
    t.run(k.state, 3, 3, detects ? 11 : 0x99);
    EXPECT_EQ(t.log, k.log);
    // The state can still be read after a free because the stub just logs the call and leaves the
    // record's memory in place.
    EXPECT_EQ(t.state(), k.state_after);
    EXPECT_TRUE(t.rule_stores().empty());
  }
}

// The new value is compared with the byte of the row moved to. With match type 1, moving onto row
// 1 with value 6 counts as a change although the time limit is 6, because the stock count 0x21 is
// what it is compared with.
TEST(MenuRulesPanelProcess, ChangesAreCopiedAndSaved) {
  struct Case {
    const char* what;
    u8 type;  // values[0]
    u8 row;
    u16 cursor;
    u8 value;
    u32 moved, changed;
    // Zero also fits the last case: cursor 0x0103 differs from row 3 as a halfword, so both flags
    // are set, yet the low byte is 3 again and +5 already holds 11, leaving these ten bytes as
    // they were.
    u32 offset;  // of the byte written in the record; 0 = none
  };
  const Case cases[] = {
      {"nothing", 2, 3, 3, 11, 0, 0, 0},
      {"a move onto a row whose value is loaded", 2, 3, 4, 1, 1, 0, 0},
      {"a change", 2, 3, 3, 12, 0, 1, 2 + 3},
      {"moved and changed: the value goes into the new row", 2, 3, 4, 9, 1, 1, 2 + 4},
      {"row 1 with match type 1 is the stock count", 1, 1, 1, 0x22, 0, 1, 9},
      {"row 1 otherwise the time limit", 2, 1, 1, 0x22, 0, 1, 2 + 1},
      {"moving onto row 1 compares with the stock count", 1, 0, 1, 0x21, 1, 0, 0},
      {"moving onto row 1 with another stored value", 1, 0, 1, 6, 1, 1, 9},
      {"the full cursor is compared", 2, 3, 0x0103, 11, 1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Panel t;
    t.f.set_u8(kRecord + 2, k.type);
    std::vector<u8> before(10);
    // The snapshot is taken before run() writes the row byte, so after[1] is filled in below even
    // when nothing moves.
    for (u32 i = 0; i < 10; ++i) before[i] = rt::read8(t.f.cpu(), kRecord + i);
    t.run(0, k.row, k.cursor, k.value);
    // The expected row is the old one even for a move: both display calls come before the copy
    // into the record.
    EXPECT_EQ(t.log, (std::vector<std::string>{rows(k.moved, k.changed, k.row), text(k.moved, k.changed)}));
    EXPECT_EQ(rt::read8(t.f.cpu(), kRecord + 1), k.moved ? u8(k.cursor) : k.row);
    std::vector<u8> after = before;
    after[1] = k.moved ? u8(k.cursor) : k.row;
    if (k.offset) after[k.offset] = k.value;
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), kRecord + i), after[i]) << i;
    // A move alone stores nothing in the rules; saving depends on the changed flag.
    if (!k.changed) {
      EXPECT_TRUE(t.rule_stores().empty());
      continue;
    }
    // The save takes the updated record, so changing row 3 to 12 gives 80B73006: 0C. The stock
    // count from +9 goes to rule byte 4 and is written last, after bytes 2, 3, 5, 6 and 7.
    EXPECT_EQ(t.rule_stores(), (std::vector<std::string>{
                                   fmt::format("80B73002: {:02X}", after[2]), fmt::format("80B73003: {:02X}", after[3]),
                                   fmt::format("80B73005: {:02X}", after[4]), fmt::format("80B73006: {:02X}", after[5]),
                                   fmt::format("80B73007: {:02X}", after[6]), fmt::format("80B73004: {:02X}", after[9])}));
  }
}

}  // namespace
}  // namespace korv::game::menu_rules_panel_process
