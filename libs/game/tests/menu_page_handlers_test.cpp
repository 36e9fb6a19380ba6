// The main menu's ten page handlers on the port fixture: each page's
// confirm per item (prelude, sounds, confirming port, page switch, submenu
// start or scene exit, and the input lock), each page's back, the cursor
// moves with their wrap and the unselectable items skipped, and the order in
// which the events are tested.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_page_handlers {
namespace {

namespace at {
// Guest addresses of the functions the handlers call. The constructor installs stubs at them, so a
// test sees which calls a handler makes, in what order and with which arguments.
constexpr u32 mn_80229624 = 0x80229624, lbAudioAx_80024030 = 0x80024030, gm_801677E8 = 0x801677E8,
              gm_GetButtonsTriggered = 0x801A36A0, gm_GetCurrentSceneExitData = 0x801A4B9C,
              gm_801A4B60 = 0x801A4B60, mn_8022B3A0 = 0x8022B3A0, TUL_GObj_80390CD4 = 0x80390CD4,
              TUL_GObjFree = 0x80390228, GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54,
              gmMainLib_8015EDD4 = 0x8015EDD4, gmMainLib_8015EE90 = 0x8015EE90, lbAudioAx_80023694 = 0x80023694,
              lbAudioAx_800236DC = 0x800236DC;
// Menu state layout as the tests use it: +0 page byte, +1 previous page, +2 16-bit cursor, +8 a
// word cleared each frame, +12 the frame's events, +0x11 the confirmed byte. Entries of kPages are
// 20 bytes long, with the item count at +0x0C and the proc at +0x10.
constexpr u32 kState = 0x804A04F0, kPages = 0x803EB6B0, kLock = 0x804D6BC8, kCurrentProcGObj = 0x804D781C,
              kPhase = 0x804D783C;
}  // namespace at

// Distinct addresses for the objects, so the log shows which one a handler used. Starting a
// submenu must free kOwn, the object passed in, while a page switch must free kCurrent, the one
// read through kCurrentProcGObj.
constexpr u32 kOwn = 0x80C20000, kCurrent = 0x80C21000, kPageObj = 0x80C22000, kNewGObj = 0x80C23000,
              kNewProc = 0x80C24000, kExitData = 0x80C25000;

struct Handler {
  u32 page, addr;
};
constexpr Handler kHandlers[] = {{0, 0x8022DB10}, {1, 0x8022D7F4}, {2, 0x8022D594},  {3, 0x8022D34C},
                                 {4, 0x8022D104}, {5, 0x8022CE6C}, {6, 0x8022CC28},  {9, 0x8022C7CC},
                                 {12, 0x8022C4F4}, {28, 0x8022CA54}};
u32 handler_of(u32 page) {
  for (const Handler& h : kHandlers)
    if (h.page == page) return h.addr;
  // Each remaining page gets its own address, for example page 7 gets 0x80C30070, so every table
  // entry has a different proc and a wrong index shows up in the logged proc address.
  return 0x80C30000 + page * 0x10;  // the submenu pages' procs: never run here
}

struct Named {
  u32 addr;
  const char* name;
  // How many integer arguments to log, taken from r3 upward.
  u32 args;
};
// The submenu entries and audio calls, logged as name(args).
constexpr Named kEntries[] = {
    {0x8024E838, "mnEvent_8024E838", 2},      {0x80231714, "mn_80231714", 0},
    {0x8023AC40, "mnName_8023AC40", 0},       {0x80249174, "mnVibration_Init", 1},
    {0x8024A09C, "mnSound_8024A09C", 1},      {0x8024A6C4, "mnDeflicker_8024A6C4", 1},
    {0x8024C5C0, "mnLanguage_8024C5C0", 1},   {0x80250170, "mnDataDel_80250170", 0},
    {0x80257F24, "mnSnap_80257F24", 0},       {0x80259868, "mnGallery_80259868", 0},
    {0x8024BEE0, "mnSoundTest_8024BEE0", 1},  {0x80252758, "mnInfo_80252758", 0},
    {0x802437E8, "mnDiagram_Init", 2},        {0x80252F8C, "mnInfoBonus_80252F8C", 0},
    {0x8025186C, "mnCount_Create", 0},        {0x8024CD64, "mnHyaku_8024CD64", 1},
    {at::lbAudioAx_80023694, "lbAudioAx_80023694", 0}, {at::lbAudioAx_800236DC, "lbAudioAx_800236DC", 0},
};

// One fixture per case, so memory and log start fresh. The stubs capture this, so the object must
// not be copied or moved once it is built.
struct Pages {
  testing::PortFixture f;
  u32 events = 0;
  u32 confirming_port = 0;  // 4 = none
  // The two unlock answers, open by default. With flags_ee90 at 0 item 2 of page 5 is skipped, and
  // with flags_edd4 at 0 item 2 of page 6 is skipped.
  u32 flags_edd4 = 1, flags_ee90 = 1;
  std::vector<std::string> log;
  Pages() {
    f.register_unit("vantor/mn/mnmain");
    menu_call_log::stub_menu_events(f, events);
    menu_call_log::stub_sound_and_free(f, log);
    f.stub(at::gm_801677E8, [this](rt::Cpu& c) { log.push_back(fmt::format("port {}", c.regs.gpr[3] & 0xFF)); });
    // The result spans r3 and r4, and confirm is bit 0 of r3. Ports that did not confirm return
    // all the other bits set, so a handler that tests a wrong bit, or the word in r4, would settle
    // on port 0 instead of the expected port.
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& c) {
      c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) == confirming_port ? 1 : 0xFFFFFFFE;
      c.regs.gpr[4] = 0xFFFFFFFF;
    });
    f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& c) { c.regs.gpr[3] = kExitData; });
    // The exit value is read from memory at the moment of the call, so the handler must store it
    // first; otherwise the seeded 0xEE is logged as 238.
    f.stub(at::gm_801A4B60, [this](rt::Cpu& c) { log.push_back(fmt::format("exit {}", rt::read8(c, kExitData))); });
    // Page, cursor and lock are logged as they stand during the build call. This pins the order:
    // the handler must have written all three before it builds the new page.
    f.stub(at::mn_8022B3A0, [this](rt::Cpu& c) {
      log.push_back(fmt::format("build {} page {} cursor {} lock {}", c.regs.gpr[3] & 0xFF, rt::read8(c, at::kState),
                                rt::read16(c, at::kState + 2), rt::read16(c, at::kLock)));
      c.regs.gpr[3] = kPageObj;
    });
    f.stub(at::TUL_GObj_80390CD4, [this](rt::Cpu& c) { log.push_back(fmt::format("stamp {:#x}", c.regs.gpr[3])); });
    // Returns a new object that the handler has to pass on to TUL_GObj_SetupProc, where it is
    // logged again.
    f.stub(at::GObj_Create, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kNewGObj;
    });
    // Returns the process whose byte at +0x0D the handler must then update with the phase.
    f.stub(at::TUL_GObj_SetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kNewProc;
    });
    // Both flags are read when the stub runs, so a test may change them after construction and
    // before run().
    f.stub(at::gmMainLib_8015EDD4, [this](rt::Cpu& c) { c.regs.gpr[3] = flags_edd4; });
    f.stub(at::gmMainLib_8015EE90, [this](rt::Cpu& c) { c.regs.gpr[3] = flags_ee90; });
    for (const Named& n : kEntries) {
      f.stub(n.addr, [this, n](rt::Cpu& c) {
        std::string s = fmt::format("{}(", n.name);
        // Builds the argument list, so r3 = 0 and r4 = 1 with two arguments log as
        // mnEvent_8024E838(0,1).
        for (u32 i = 0; i < n.args; ++i) s += fmt::format("{}{}", i ? "," : "", c.regs.gpr[3 + i]);
        log.push_back(s + ")");
      });
    }
    // The targets the handlers may call. This constructor installs no stub at 0x80229938; its own
    // calls to the two flag functions are planted separately below, so the answers in flags_edd4
    // and flags_ee90 reach it.
    std::vector<u32> callees = {at::mn_80229624,   at::lbAudioAx_80024030,     at::gm_801677E8,
                                at::gm_GetButtonsTriggered, at::gm_GetCurrentSceneExitData, at::gm_801A4B60,
                                at::mn_8022B3A0,   at::TUL_GObj_80390CD4,      at::TUL_GObjFree,
                                at::GObj_Create,   at::TUL_GObj_SetupProc,     0x80229938};
    for (const Named& n : kEntries) callees.push_back(n.addr);
    for (const Handler& h : kHandlers) menu_call_log::plant_sites(f, h.addr, callees, 12);
    plant_calls(f, 0x80229938, {at::gmMainLib_8015EDD4, at::gmMainLib_8015EE90});
    // The page table: item counts the pages do not build in, and every page's proc.
    const std::map<u32, u8> counts = {{0, 5}, {1, 5}, {4, 6}, {9, 3}, {12, 10}};
    for (u32 p = 0; p < 34; ++p) {
      // Pages missing from the map get a count of 0xEE. A handler that read the table where it
      // should use its built-in count would then fail to wrap at the expected item.
      f.set_u8(at::kPages + 20 * p + 0x0C, counts.count(p) ? counts.at(p) : 0xEE);
      f.set_u32(at::kPages + 20 * p + 0x10, handler_of(p));
    }
    f.set_u32(at::kCurrentProcGObj, kCurrent);
    f.set_u32(at::kPhase, 0x12345672);  // phase 2
    // Bits 4-5 of this byte start clear and the others hold a mixed pattern. Phase 2 placed there
    // turns 0xC9 into 0xE9, which also proves that the remaining bits are kept.
    f.set_u8(kNewProc + 0x0D, 0xC9);
    // This and the next seeds are values no handler is expected to write, so a field left alone
    // can be told from one that was set. A lock still at 0x99 means the input lock was never
    // touched.
    f.set_u16(at::kLock, 0x99);
    f.set_u8(at::kState + 1, 0xAB);
    f.set_u8(at::kState + 0x11, 0x44);
    f.set_u32(at::kState + 8, 0xFFFFFFFF);
    f.set_u8(kExitData, 0xEE);
  }
  // Runs one frame of a page's handler. In ev, 0x1 is up, 0x2 is down, 0x10 is confirm and 0x20 is
  // back. Set any flags or confirming port before calling this.
  void run(u32 page, u32 ev, u16 cursor) {
    f.set_u8(at::kState, u8(page));
    f.set_u16(at::kState + 2, cursor);
    events = ev;
    f.cpu().regs.gpr[3] = kOwn;
    f.call(handler_of(page));
  }
};

// The calls of a page switch to page t, cursor c, state s made from page `from`.
std::vector<std::string> switch_to(u32 t, u32 c, u32 s) {
  // The build state s is 1 after a confirm and 3 after a back. The lock must already be 5 when the
  // page is built, and the new process must run the target page's own handler.
  return {fmt::format("build {} page {} cursor {} lock 5", s, t, c), fmt::format("stamp {:#x}", kPageObj),
          fmt::format("free {:#x}", kCurrent), "create 0 1 128",
          fmt::format("proc {:#x} {:#x} 0", kNewGObj, handler_of(t))};
}
std::vector<std::string> cat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
const std::vector<std::string> kSound1 = {"sound 1"};
std::vector<std::string> exit_with(u32 v) { return {fmt::format("exit {}", v)}; }
// A submenu start plays its sound first and frees the page's object last, after the submenu call
// has been made.
std::vector<std::string> entry(std::string call) { return {"sound 1", call, fmt::format("free {:#x}", kOwn)}; }

struct ConfirmCase {
  u32 page;
  u16 cursor;
  std::vector<std::string> log;
  bool lock;      // the input lock is 5 after the frame
  i32 new_page;   // -1: page and cursor unchanged
};

// The order of port and sound differs by page: page 1 reports the port before the sound, while
// items 0 and 1 of page 9 play the sound first. Items that do nothing, such as item 5 of page 2,
// still set the confirmed byte and, on most pages, the lock.
TEST(MenuPageHandlers, ConfirmEachItem) {
  const auto port = std::vector<std::string>{"port 2"};
  const ConfirmCase cases[] = {
      {0, 0, cat({kSound1, switch_to(1, 0, 1)}), true, 1},
      {0, 2, cat({kSound1, switch_to(3, 0, 1)}), true, 3},
      {0, 4, cat({kSound1, switch_to(5, 0, 1)}), true, 5},
      {1, 0, cat({port, kSound1, switch_to(6, 0, 1)}), true, 6},
      {1, 1, cat({port, entry("mnEvent_8024E838(0,1)")}), false, -1},
      {1, 2, port, false, -1},
      {1, 3, cat({port, kSound1, switch_to(9, 0, 1)}), true, 9},
      {1, 4, cat({port, kSound1, exit_with(28)}), false, -1},
      {1, 7, port, false, -1},
      {2, 0, cat({kSound1, exit_with(2)}), true, -1},
      {2, 1, cat({kSound1, exit_with(27)}), true, -1},
      {2, 2, cat({kSound1, switch_to(12, 0, 1)}), true, 12},
      {2, 3, entry("mn_80231714()"), true, -1},
      {2, 4, entry("mnName_8023AC40()"), true, -1},
      {2, 5, {}, true, -1},
      {3, 0, cat({port, kSound1, exit_with(11)}), true, -1},
      {3, 1, cat({port, kSound1, exit_with(12)}), true, -1},
      {3, 2, port, true, -1},
      {3, 3, cat({port, kSound1, exit_with(13)}), true, -1},
      {4, 0, entry("mnVibration_Init(1)"), true, -1},
      {4, 1, entry("mnSound_8024A09C(1)"), true, -1},
      {4, 2, entry("mnDeflicker_8024A6C4(1)"), true, -1},
      {4, 3, {}, true, -1},
      {4, 4, entry("mnLanguage_8024C5C0(1)"), true, -1},
      {4, 5, entry("mnDataDel_80250170()"), true, -1},
      {5, 0, entry("mnSnap_80257F24()"), false, -1},
      {5, 1, entry("mnGallery_80259868()"), false, -1},
      {5, 2, {"lbAudioAx_80023694()", "lbAudioAx_800236DC()", "mnSoundTest_8024BEE0(1)", fmt::format("free {:#x}", kOwn)},
       false, -1},
      {5, 3, cat({kSound1, switch_to(28, 0, 1)}), true, 28},
      {5, 4, entry("mnInfo_80252758()"), false, -1},
      {6, 0, cat({port, kSound1, exit_with(3)}), true, -1},
      {6, 1, cat({port, kSound1, exit_with(4)}), true, -1},
      {6, 2, cat({port, kSound1, exit_with(5)}), true, -1},
      {9, 0, cat({kSound1, port, exit_with(15)}), true, -1},
      {9, 1, cat({kSound1, port, exit_with(32)}), true, -1},
      {9, 2, entry("mnHyaku_8024CD64(0)"), true, -1},
      {12, 0, cat({kSound1, exit_with(10)}), true, -1},
      {12, 1, cat({kSound1, exit_with(31)}), true, -1},
      {12, 2, cat({kSound1, exit_with(16)}), true, -1},
      {12, 3, cat({kSound1, exit_with(30)}), true, -1},
      {12, 4, cat({kSound1, exit_with(29)}), true, -1},
      {12, 5, cat({kSound1, exit_with(17)}), true, -1},
      {12, 6, cat({kSound1, exit_with(42)}), true, -1},
      {12, 7, cat({kSound1, exit_with(44)}), true, -1},
      {12, 8, cat({kSound1, exit_with(19)}), true, -1},
      {12, 9, cat({kSound1, exit_with(18)}), true, -1},
      {12, 10, {}, true, -1},
      {28, 0, entry("mnDiagram_Init(1,1)"), true, -1},
      {28, 1, entry("mnInfoBonus_80252F8C()"), true, -1},
      {28, 2, entry("mnCount_Create()"), true, -1},
  };
  for (const ConfirmCase& k : cases) {
    SCOPED_TRACE(fmt::format("page {} item {}", k.page, k.cursor));
    Pages t;
    // Port 2 rather than 0, so the handler has to look past the first ports to find the one that
    // confirmed.
    t.confirming_port = 2;
    t.run(k.page, 0x10, k.cursor);
    EXPECT_EQ(t.log, k.log);
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), 1u);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), k.lock ? 5 : 0x99);
    // Both words are checked for every item: the one at +8 is cleared from its all-ones seed and
    // the one at +12 receives the frame's events.
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), 0x10u);
    if (k.new_page >= 0) {
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState), u32(k.new_page));
      // The page that was left becomes the previous page, and the new page opens on item 0.
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 1), k.page);
      EXPECT_EQ(rt::read16(t.f.cpu(), at::kState + 2), 0u);
      EXPECT_EQ(rt::read8(t.f.cpu(), kNewProc + 0x0D), 0xE9u);
    } else {
      // Without a switch the page and cursor stay as given, even for a cursor past the last item,
      // such as 7 on page 1.
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState), k.page);
      EXPECT_EQ(rt::read16(t.f.cpu(), at::kState + 2), k.cursor);
    }
  }
}

// Port 3 shows that the search reaches the last port. The value 4 matches none, and the handler
// must then fall back to port 0. Page 6 is used because its confirm logs the port first.
TEST(MenuPageHandlers, TheConfirmingPortIsZeroWhenNonePressed) {
  for (const u32 port : {0u, 3u, 4u}) {
    SCOPED_TRACE(port);
    Pages t;
    t.confirming_port = port;
    t.run(6, 0x10, 0);
    ASSERT_FALSE(t.log.empty());
    EXPECT_EQ(t.log[0], fmt::format("port {}", port == 4 ? 0 : port));
  }
}

// Back lands on the parent item that leads to the page, not on item 0 or the current cursor. Page
// 28 opens from item 3 of page 5, so backing out with cursor 1 gives page 5, cursor 3.
TEST(MenuPageHandlers, BackToTheParentItem) {
  struct Case {
    u32 page, parent, item;
  };
  for (const Case k : {Case{1, 0, 0}, Case{2, 0, 1}, Case{3, 0, 2}, Case{4, 0, 3}, Case{5, 0, 4}, Case{6, 1, 0},
                       Case{9, 1, 3}, Case{12, 2, 2}, Case{28, 5, 3}}) {
    SCOPED_TRACE(k.page);
    Pages t;
    t.run(k.page, 0x20, 1);
    EXPECT_EQ(t.log, cat({{"sound 0"}, switch_to(k.parent, k.item, 3)}));
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 1), k.page);
  }
  // The top page's back ends the scene with exit value 0 and no sound 1.
  Pages t;
  t.run(0, 0x20, 3);
  EXPECT_EQ(t.log, (std::vector<std::string>{"sound 0", "exit 0"}));
  EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), 0u);
  EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), 5u);
  EXPECT_EQ(rt::read8(t.f.cpu(), at::kState), 0u);
}

// A skipped item costs no extra sound. On page 6 with item 2 locked, down from 1 passes 2, wraps
// and stops at 0, and up from 0 wraps to 2 and goes on to 1.
TEST(MenuPageHandlers, MovesWrapAndSkipUnselectableItems) {
  struct Case {
    const char* what;
    u32 page;
    u32 events;
    u16 cursor, after;
    // Unlock answers for the case, open unless given; ee90 comes first, so a single trailing 0
    // locks item 2 of page 5.
    u32 ee90 = 1, edd4 = 1;
  };
  const Case cases[] = {
      {"top down", 0, 0x2, 1, 2},
      {"top down wraps", 0, 0x2, 4, 0},
      {"top up wraps", 0, 0x1, 0, 4},
      {"page 1 down skips item 2", 1, 0x2, 1, 3},
      {"page 1 up skips item 2", 1, 0x1, 3, 1},
      {"page 2 moves without a check", 2, 0x2, 4, 0},
      {"page 2 up wraps to 4", 2, 0x1, 0, 4},
      {"page 2 down onto 3", 2, 0x2, 2, 3},
      {"page 3 down skips 2", 3, 0x2, 1, 3},
      {"page 3 down wraps at 4", 3, 0x2, 3, 0},
      {"page 4 down skips 3", 4, 0x2, 2, 4},
      {"page 4 up wraps to 5", 4, 0x1, 0, 5},
      {"page 5 down skips 2 while locked", 5, 0x2, 1, 3, 0},
      {"page 5 up skips 2 while locked", 5, 0x1, 3, 1, 0},
      {"page 5 down onto 2 when open", 5, 0x2, 1, 2},
      {"page 5 up from 0", 5, 0x1, 0, 4},
      {"page 6 down onto 2 when open", 6, 0x2, 1, 2},
      {"page 6 down skips 2 across the wrap", 6, 0x2, 1, 0, 1, 0},
      {"page 6 up from 0 skips 2", 6, 0x1, 0, 1, 1, 0},
      {"page 9 down wraps", 9, 0x2, 2, 0},
      {"page 12 up wraps to 9", 12, 0x1, 0, 9},
      {"page 28 down wraps", 28, 0x2, 2, 0},
      {"page 28 up", 28, 0x1, 2, 1},
      {"up wins over down", 1, 0x3, 3, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Pages t;
    t.flags_ee90 = k.ee90;
    t.flags_edd4 = k.edd4;
    t.run(k.page, k.events, k.cursor);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kState + 2), k.after);
    // The single sound is the whole log: a move calls nothing else that is logged, takes no lock
    // and leaves the confirmed byte at its seed.
    EXPECT_EQ(t.log, (std::vector<std::string>{"sound 2"}));
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), 0x99u);
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), 0x44u);
  }
}

// Events are combined so that the first log entry names the branch taken: 0x32 holds confirm, back
// and down and must log the port, while 0x23 holds back, up and down and must play sound 0.
TEST(MenuPageHandlers, EventsAreTestedConfirmBackUpDown) {
  struct Case {
    u32 events;
    std::string first;
  };
  for (const Case& k : {Case{0x13, "port 0"}, Case{0x32, "port 0"}, Case{0x23, "sound 0"}, Case{0x3, "sound 2"},
                        Case{0x0, ""}, Case{0xFC0, ""}}) {
    SCOPED_TRACE(k.events);
    Pages t;
    t.run(6, k.events, 1);
    EXPECT_EQ(t.log.empty() ? "" : t.log[0], k.first);
    // The events are stored even when no branch acts on them, as with 0xFC0, which has none of the
    // four tested bits.
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), k.events);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    if (k.first.empty()) {
      EXPECT_EQ(rt::read16(t.f.cpu(), at::kState + 2), 1u);
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), 0x44u);
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_page_handlers
