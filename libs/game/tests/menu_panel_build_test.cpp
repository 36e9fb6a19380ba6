// The main menu's panel: its builder (callee arguments and sites, the start
// frame of joint 41 on page 0 and on another page, the record's bytes, the
// allocation failure's report) and its per-frame process (page changes after
// a confirm and after a back, the end of the enter and leave ranges against
// the right page's entry, a NaN frame, the idle loop).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/menu_page_bench.h"

namespace korv::game::menu_panel_build {
namespace {

using menu_page_bench::Bench;
using menu_page_bench::joint_of;
using namespace menu_page_bench;
using Log = std::vector<std::string>;

// Runs two pieces of guest code, the builder at kBuild and the process at kPanelProc, against
// callees that answer with values the test supplies and are logged by name. A test fills the
// animation ranges, writes the menu page into guest memory, queues the answers and then calls the
// bench's run, so all of that must be in place first. Results are read back from the log and the
// four-byte record. A start frame in the log shows which page's range was picked.
constexpr u32 kBuild = 0x80229DC0, kGObj = 0x80900000, kRoot = 0x80A00000, kRecord = 0x80910000;
const u32 kJ4 = joint_of(kRoot, 4), kJ41 = joint_of(kRoot, 41);

// Page p's enter, leave and idle ranges: 100p + (10..20, 30..40, 50..60 looping from 55).
void set_panel_anims(Bench& b) {
  // A page's entry is 36 bytes, three ranges of 12. The highest frame used is 60 past the page's
  // base, below the step of 100, so two pages never share a frame: 550 can only be page 5's idle
  // start.
  for (u32 p = 0; p < 34; ++p) {
    const f32 o = f32(100 * p);
    b.set_range(kPanelAnims + 36 * p, o + 10, o + 20, -0.1f);
    b.set_range(kPanelAnims + 36 * p + 12, o + 30, o + 40, -0.1f);
    b.set_range(kPanelAnims + 36 * p + 24, o + 50, o + 60, o + 55);
  }
  b.set_range(kPanelLoop, 7, 9, 8);
}

// A name listed more than once gets its occurrence as a suffix in the log, so TUL_JObjReqAnimAll#1
// is the second request, joint 41's. OSReport and __assert are reached only when the allocation
// answers null.
const std::vector<std::string> kBuildCalls = {
    "GObj_Create",        "TUL_JObjLoadJoint", "TUL_GObjObject_80390A70", "GObj_SetupGXLink", "TUL_GObj_SetupProc",
    "TUL_JObjAddAnimAll", "lb_80011E24",       "lb_80011E24",             "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",
    "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",   "TUL_MemAlloc",            "OSReport",         "__assert",
    "GObj_InitUserData"};

TEST(MenuPanelBuild, BuildsThePanelAtThePagesFrame) {
  struct Case {
    u8 page;
    const char* frame;  // joint 41's first frame
  };
  // Page 0 starts joint 41 on its enter range, 0 + 10. The other two start on idle, 500 + 50 and
  // 3300 + 50; 33 is the last page set_panel_anims fills.
  for (const Case k : {Case{0, "10"}, Case{5, "550"}, Case{33, "3350"}}) {
    SCOPED_TRACE(k.page);
    Bench b;
    set_panel_anims(b);
    b.f.set_u8(kState, k.page);
    // The fill makes an unwritten byte visible: for page 5 the record must end as 0x0505AB00, with
    // AB surviving in the third byte.
    b.f.set_u32(kRecord, 0xABABABAB);
    b.answers["GObj_Create"] = {kGObj};
    b.answers["TUL_JObjLoadJoint"] = {kRoot};
    b.answers["TUL_MemAlloc"] = {kRecord};
    b.run(kBuild, kBuildCalls, {});
    EXPECT_EQ(b.log_without({"lb_80011E24"}),
              (Log{"GObj_Create(0x5, 0x6, 0x80)", "TUL_JObjLoadJoint(0x80e10000)",
                   "TUL_GObjObject_80390A70(0x80900000, 0x21, 0x80a00000)",
                   "GObj_SetupGXLink(0x80900000, 0x80391070, 0x3, 0x80)",
                   "TUL_GObj_SetupProc(0x80900000, 0x80229bf4, 0x0)",
                   "TUL_JObjAddAnimAll(0x80a00000, 0x80e10100, 0x80e10200, 0x80e10300)",
                   fmt::format("TUL_JObjReqAnimAll#0({:#x}; 7)", kJ4), fmt::format("TUL_JObjAnimAll#0({:#x})", kJ4),
                   fmt::format("TUL_JObjReqAnimAll#1({:#x}; {})", kJ41, k.frame),
                   fmt::format("TUL_JObjAnimAll#1({:#x})", kJ41), "TUL_MemAlloc(0x4)",
                   "GObj_InitUserData(0x80900000, 0x0, 0x8022eb04, 0x80910000)"}));
    EXPECT_EQ(b.f.cpu().regs.gpr[3], kGObj);
    // page, prev_page, the byte left as allocated, anim = PANEL_ENTER.
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord), 0x0000AB00u | u32(k.page) << 24 | u32(k.page) << 16);
  }
}

TEST(MenuPanelBuild, AllocationFailureReportsAndAsserts) {
  Bench b;
  set_panel_anims(b);
  b.answers["GObj_Create"] = {kGObj};
  b.answers["TUL_JObjLoadJoint"] = {kRoot};
  b.answers["TUL_MemAlloc"] = {0};
  // __assert must not return here, or the guest would carry on with a null record; the throw also
  // leaves the two failure calls at the end of the log.
  b.stop_at_assert();
  EXPECT_THROW(b.run(kBuild, kBuildCalls, {}), std::runtime_error);
  const Log tail(b.log.end() - 2, b.log.end());
  EXPECT_EQ(tail, (Log{"OSReport(0x803eb958)", "__assert(0x803eb970, 1063, 0x803eb97c)"}));
}

// The suffix tells the three requests apart: #0 starts the enter range after a confirm, #1 the
// leave range after a back, #2 the idle range once either has ended.
const std::vector<std::string> kProcCalls = {
    "lb_80011E24", "lb_80011E24",     "TUL_JObjReqAnimAll", "TUL_JObjReqAnimAll", "mn_8022F298",
    "TUL_JObjReqAnimAll", "TUL_JObjAnimAll", "mn_8022ED6C", "mn_8022ED6C"};

TEST(MenuPanelBuild, ProcessFollowsThePage) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* name;
    u8 state_page, confirmed;
    u8 page, prev, anim;  // the record before
    f64 frame;            // joint 41's frame
    Log calls;            // after the joint lookups, without joint 4's loop
    u8 page_after, prev_after, anim_after;
  };
  const std::string j41 = fmt::format("{:#x}", kJ41);
  // When the menu's page differs from the record's, the old page becomes prev and the confirmed
  // flag picks the range: confirm from 1 to 3 requests 310, page 3's enter, and back from 1 to 0
  // requests 130, page 1's leave. The frame is tested in the same call, so a back already at 140
  // goes on to 50, page 0's idle.
  const Case cases[] = {
      {"entering", 2, 0, 2, 1, 0, 219.0, {"mn_8022F298(" + j41 + ")", "TUL_JObjAnimAll(" + j41 + ")"}, 2, 1, 0},
      {"enter ends",
       2,
       0,
       2,
       1,
       0,
       220.0,
       {"mn_8022F298(" + j41 + ")", "TUL_JObjReqAnimAll#2(" + j41 + "; 250)", "TUL_JObjAnimAll(" + j41 + ")"},
       2,
       1,
       2},
      // The leave range is the previous page's: 140 ends it, not page 2's 240.
      {"leave ends",
       2,
       0,
       2,
       1,
       1,
       140.0,
       {"mn_8022F298(" + j41 + ")", "TUL_JObjReqAnimAll#2(" + j41 + "; 250)", "TUL_JObjAnimAll(" + j41 + ")"},
       2,
       1,
       2},
      {"leaving", 2, 0, 2, 1, 1, 139.5, {"mn_8022F298(" + j41 + ")", "TUL_JObjAnimAll(" + j41 + ")"}, 2, 1, 1},
      {"NaN frame", 2, 0, 2, 1, 0, nan, {"mn_8022F298(" + j41 + ")", "TUL_JObjAnimAll(" + j41 + ")"}, 2, 1, 0},
      {"idle", 2, 0, 2, 1, 2, 0.0, {"mn_8022ED6C#0(" + j41 + ", 0x803eaeec)"}, 2, 1, 2},
      {"confirm",
       3,
       1,
       1,
       7,
       2,
       0.0,
       {"TUL_JObjReqAnimAll#0(" + j41 + "; 310)", "mn_8022F298(" + j41 + ")", "TUL_JObjAnimAll(" + j41 + ")"},
       3,
       1,
       0},
      {"back",
       0,
       0,
       1,
       7,
       2,
       130.0,
       {"TUL_JObjReqAnimAll#1(" + j41 + "; 130)", "mn_8022F298(" + j41 + ")", "TUL_JObjAnimAll(" + j41 + ")"},
       0,
       1,
       1},
      {"back ends at once",
       0,
       0,
       1,
       7,
       0,
       140.0,
       {"TUL_JObjReqAnimAll#1(" + j41 + "; 130)", "mn_8022F298(" + j41 + ")",
        "TUL_JObjReqAnimAll#2(" + j41 + "; 50)", "TUL_JObjAnimAll(" + j41 + ")"},
       0,
       1,
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Bench b;
    set_panel_anims(b);
    b.f.set_u8(kState, k.state_page);
    b.f.set_u8(kState + 0x11, k.confirmed);
    b.f.set_u32(kGObj + 0x28, kRoot);
    b.f.set_u32(kGObj + 0x2C, kRecord);
    b.f.set_u32(kRecord, u32(k.page) << 24 | u32(k.prev) << 16 | 0x5A00 | k.anim);
    // The frame is supplied here and does not follow the requests, so a case can place it on
    // either side of a range's end.
    b.fanswers["mn_8022F298"] = {k.frame};
    b.run(kPanelProc, kProcCalls, {kGObj});
    Log want = k.calls;
    want.push_back(fmt::format("mn_8022ED6C#1({:#x}, 0x803eb354)", kJ4));
    EXPECT_EQ(b.log_without({"lb_80011E24"}), want);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord),
              u32(k.page_after) << 24 | u32(k.prev_after) << 16 | 0x5A00 | k.anim_after);
  }
}

}  // namespace
}  // namespace korv::game::menu_panel_build
