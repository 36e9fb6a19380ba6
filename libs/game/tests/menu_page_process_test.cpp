// The main menu page object's processes: the open page's frame (page changes
// into either closing state with the process swap and its stamp, the end of
// either opening range, cursor moves with the new item animated before the
// old one, the 16-bit cursor compare, the caption by state) and the closing
// page's frame (freed at the end of its range, a NaN frame, other states).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/tests/menu_page_bench.h"

namespace korv::game::menu_page_process {
namespace {

using namespace menu_page_bench;
using Log = std::vector<std::string>;

constexpr u32 kGObj = 0x80900000, kRoot = 0x80B00000, kRecord = 0x80920000, kText = 0x80930000,
              kProc = 0x80940000, kRunning = 0x80950000, kCurrentProc = 0x804D7838, kStamp = 0x804D783C;

struct Page {
  Bench b;
  // A page object of page 3 (three slots) with its record, caption and slot panels.
  Page(u8 state, u8 cursor, u8 state_page, u16 state_cursor, u8 confirmed, f64 frame) {
    b.f.set_u8(kState, state_page);
    b.f.set_u16(kState + 2, state_cursor);
    b.f.set_u8(kState + 0x11, confirmed);
    b.f.set_u8(kPages + 20 * 3 + 12, 3);
    b.f.set_u32(kGObj + 0x2C, kRecord);
    b.f.set_u32(kRecord, 0x03000000u | u32(cursor) << 16 | u32(state) << 8 | 0xEE);
    for (u32 i = 0; i < 42; ++i) b.f.set_u32(kRecord + 4 + 4 * i, joint_of(kRoot, i));
    b.f.set_u32(kRecord + 0xAC, kText);
    b.f.set_u8(kText + 0x4D, 0x77);
    for (u32 s = 0; s < 3; ++s) b.f.set_u32(joint_of(kRoot, 20 + s) + 0x10, 0x80C00000 + 0x10000 * s);
    b.set_range(kOpening, 11, 12, -0.1f);
    b.set_range(kClosingBack, 21, 22, -0.1f);
    b.set_range(kOpeningBack, 13, 14, -0.1f);
    b.set_range(kClosing, 23, 24, -0.1f);
    b.f.set_u32(kCurrentProc, kRunning);
    b.f.set_u32(kStamp, 0x12345671);
    b.answers["TUL_GObj_SetupProc"] = {kProc};
    b.f.set_u8(kProc + 0x0D, 0xFF);
    b.fanswers["mn_8022F298"] = {frame};
    // Item i sits in slot i - 1 (item 0 in slot 0).
    b.effects["mn_80229A04"] = [](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3] & 0xFF, 3u);
      c.regs.gpr[3] = 0x7700 | (c.regs.gpr[4] & 0xFF ? (c.regs.gpr[4] & 0xFF) - 1 : 0);
    };
  }
  u8 state() { return rt::read8(b.f.cpu(), kRecord + 2); }
  u8 cursor() { return rt::read8(b.f.cpu(), kRecord + 1); }
};

const std::vector<std::string> kOpenCalls = {
    "TUL_JObjReqAnim", "TUL_JObjAnim",    "TUL_GObjProc_RemoveProc", "TUL_GObj_SetupProc", "mn_8022F298",
    "TUL_JObjAnim",    "mn_80229A04",     "mn_80229F60",             "mn_80229A04",        "mn_8022A440",
    "mn_8022A5D0",     "mn_8022ADD8",     "mn_80229A7C",             "TUL_SisLib_803A5CC4"};

TEST(MenuPageProcess, OpenPageFrame) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const std::string j3 = fmt::format("{:#x}", joint_of(kRoot, 3));
  struct Case {
    const char* name;
    u8 state, cursor, state_page;
    u16 state_cursor;
    u8 confirmed;
    f64 frame;
    Log calls;
    u8 state_after, cursor_after;
    bool text_kept, caption_byte_cleared, swapped;
  };
  const Case cases[] = {
      {"idle", 0, 1, 3, 1, 0, 0, {"mn_8022A5D0(0x80900000, 0x1)", "mn_8022ADD8(0x80900000, 0x0)"}, 0, 1, true, true,
       false},
      {"idle, cursor moves",
       0, 1, 3, 2, 0, 0,
       {"mn_80229A04#0(0x3, 0x2)", "mn_80229F60(0x80900000, 0x80c10000, 0x2)", "mn_80229A04#1(0x3, 0x1)",
        "mn_8022A440(0x80900000, 0x80c00000, 0x1)", "mn_8022A5D0(0x80900000, 0x2)", "mn_8022ADD8(0x80900000, 0x1)",
        "mn_80229A7C(0x80920000, 0x3, 0x2)"},
       0, 2, true, true, false},
      // The whole 16-bit cursor is compared; the panels get its low byte.
      {"cursor high byte differs",
       0, 1, 3, 0x0101, 0, 0,
       {"mn_80229A04#0(0x3, 0x101)", "mn_80229F60(0x80900000, 0x80c00000, 0x101)", "mn_80229A04#1(0x3, 0x1)",
        "mn_8022A440(0x80900000, 0x80c00000, 0x1)", "mn_8022A5D0(0x80900000, 0x1)", "mn_8022ADD8(0x80900000, 0x1)",
        "mn_80229A7C(0x80920000, 0x3, 0x101)"},
       0, 1, true, true, false},
      {"opening", 1, 1, 3, 1, 0, 11.5,
       {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim#1(" + j3 + ")", "mn_8022A5D0(0x80900000, 0x1)",
        "mn_8022ADD8(0x80900000, 0x0)"},
       1, 1, true, false, false},
      {"opening NaN frame", 3, 1, 3, 1, 0, nan,
       {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim#1(" + j3 + ")", "mn_8022A5D0(0x80900000, 0x1)",
        "mn_8022ADD8(0x80900000, 0x0)"},
       3, 1, true, false, false},
      // The back opening ends at 14, not at the confirm opening's 12.
      {"opening back below its end", 3, 1, 3, 1, 0, 13.5,
       {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim#1(" + j3 + ")", "mn_8022A5D0(0x80900000, 0x1)",
        "mn_8022ADD8(0x80900000, 0x0)"},
       3, 1, true, false, false},
      {"opening back ends", 3, 1, 3, 1, 0, 14,
       {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim#1(" + j3 + ")", "mn_8022A5D0(0x80900000, 0x1)",
        "mn_8022ADD8(0x80900000, 0x0)"},
       0, 1, true, true, false},
      // A cursor move while opening re-animates the panels but keeps the caption.
      {"cursor moves while opening",
       1, 1, 3, 2, 0, 0,
       {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim#1(" + j3 + ")", "mn_80229A04#0(0x3, 0x2)",
        "mn_80229F60(0x80900000, 0x80c10000, 0x2)", "mn_80229A04#1(0x3, 0x1)",
        "mn_8022A440(0x80900000, 0x80c00000, 0x1)", "mn_8022A5D0(0x80900000, 0x2)", "mn_8022ADD8(0x80900000, 0x1)"},
       1, 2, true, false, false},
      {"confirm closes the idle page", 0, 1, 4, 2, 1, 0,
       {"TUL_JObjReqAnim(" + j3 + "; 23)", "TUL_JObjAnim#0(" + j3 + ")", "TUL_GObjProc_RemoveProc(0x80950000)",
        "TUL_GObj_SetupProc(0x80900000, 0x8022af10, 0x0)", "mn_8022ADD8(0x80900000, 0x0)",
        "TUL_SisLib_803A5CC4(0x80930000)"},
       4, 1, false, false, true},
      {"back closes the opening page", 1, 1, 0, 2, 0, 0,
       {"TUL_JObjReqAnim(" + j3 + "; 21)", "TUL_JObjAnim#0(" + j3 + ")", "TUL_GObjProc_RemoveProc(0x80950000)",
        "TUL_GObj_SetupProc(0x80900000, 0x8022af10, 0x0)", "mn_8022ADD8(0x80900000, 0x0)",
        "TUL_SisLib_803A5CC4(0x80930000)"},
       2, 1, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Page t(k.state, k.cursor, k.state_page, k.state_cursor, k.confirmed, k.frame);
    t.b.run(kPageProc, kOpenCalls, {kGObj});
    EXPECT_EQ(t.b.log, k.calls);
    EXPECT_EQ(t.state(), k.state_after);
    EXPECT_EQ(t.cursor(), k.cursor_after);
    EXPECT_EQ(rt::read8(t.b.f.cpu(), kRecord + 3), 0xEEu);
    EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord + 0xAC), k.text_kept ? kText : 0u);
    EXPECT_EQ(rt::read8(t.b.f.cpu(), kText + 0x4D), k.caption_byte_cleared ? 0u : 0x77u);
    // The successor process carries the scheduler's low two bits in bits 4-5.
    EXPECT_EQ(rt::read8(t.b.f.cpu(), kProc + 0x0D), k.swapped ? 0xDFu : 0xFFu);
  }
}

TEST(MenuPageProcess, ClosingPageFrame) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const std::string j3 = fmt::format("{:#x}", joint_of(kRoot, 3));
  struct Case {
    const char* name;
    u8 state;
    f64 frame;
    Log calls;
  };
  const Case cases[] = {
      {"closing back runs", 2, 21.5, {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim(" + j3 + ")"}},
      {"closing back ends", 2, 22, {"mn_8022F298(" + j3 + ")", "TUL_GObjFree(0x80900000)"}},
      // The confirm closing ends at 24, not at the back closing's 22.
      {"closing runs past 22", 4, 23, {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim(" + j3 + ")"}},
      {"closing ends", 4, 24.5, {"mn_8022F298(" + j3 + ")", "TUL_GObjFree(0x80900000)"}},
      {"NaN frame", 4, nan, {"mn_8022F298(" + j3 + ")", "TUL_JObjAnim(" + j3 + ")"}},
      {"other state", 0, 99, {"TUL_JObjAnim(" + j3 + ")"}},
      {"opening state", 1, 99, {"TUL_JObjAnim(" + j3 + ")"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Page t(k.state, 1, 3, 1, 0, k.frame);
    t.b.run(kClosingProc, {"mn_8022F298", "TUL_GObjFree", "TUL_JObjAnim"}, {kGObj});
    EXPECT_EQ(t.b.log, k.calls);
    EXPECT_EQ(t.state(), k.state);
  }
}

}  // namespace
}  // namespace korv::game::menu_page_process
