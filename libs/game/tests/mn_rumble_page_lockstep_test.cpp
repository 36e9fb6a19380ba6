// The rumble settings page in lockstep with guest code written from its
// steps: the input proc over waits, back, the opening wait, the ports'
// own switches (settings handed back with bits at and above 0x80), list
// entry and exit, the list's confirm, scrolling and cursor moves with the
// cursor placed by a fused multiply-add in both floating-point modes; the
// port panels' frames, the panels' spacing, the name rows' rebuild, the
// display proc's indicators and controller changes, and the screen's build.
// The page's own callees run as ports where the bench has their code.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_rumble_page_lockstep();

namespace korv::game::mn_rumble_page_lockstep {
namespace {

constexpr u32 kGetNameRow = 0x802474C4, kHandleInput = 0x80247510, kUpdatePanel = 0x802480B4,
              kCreatePanels = 0x8024829C, kRefreshRows = 0x80248644, kThink = 0x802487A8, kCreateScreen = 0x80248ED4;
// These repeat the addresses in the guest code's macros and must change together with them.
constexpr u32 kScreenGlobal = 0x804D6C28, kMenu = 0x804A04F0, kInputWait = 0x804D6BC8, kPads = 0x804C20BC;
constexpr u32 kIds = 0x804DB6A0 - 0x5F00;  // the marker ids, r13 - 0x5F00 in the guest code
constexpr u32 kScreen = 0x80B40000, kData = 0x80B41000, kCursorGObj = 0x80B70000, kCursor = 0x80B71000;
constexpr u32 kProc = 0x80B78000, kNames = 0x80C00000, kText = 0x80B7C000, kLoaded = 0x80BA0000;
// Stand-in answers: +0x00 the menu events, +0x04 the triggered masks of
// ports 0-4, +0x18 the repeat masks of ports 0-3, +0x28 the name count,
// +0x2C the settings words of ports 0-3, +0x3C and +0x40 the words a
// switched-on and a switched-off port hands back, +0x44 the allocation.
constexpr u32 kAnswers = 0x80BF0000;

// Joints, panels and rows sit at evenly spaced addresses in separate ranges, so an address in a
// mismatch tells which one was used.
u32 joint(u32 i) { return 0x80B50000 + 0x100 * i; }
u32 panel(u32 port) { return 0x80B60000 + 0x400 * port; }
u32 row(u32 r) { return 0x80B68000 + 0x100 * r; }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_events(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// r4 is overwritten because a call may destroy it; code that relied on it surviving would go
// astray here.
void triggered(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x04 + 4 * c.regs.gpr[3]);
  c.regs.gpr[4] = 0x0BADF00D;
}
// The same answer shape as the triggered masks, but for ports 0 to 3.
void repeated(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x18 + 4 * c.regs.gpr[3]);
  c.regs.gpr[4] = 0x0BADF00D;
}
void name_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x28); }
// The guest tables name no argument of the settings read: its answer
// carries the port's upper bits, so that a port handed on wrongly shows.
void setting(rt::Cpu& c) {
  // For ports 0 to 3 the word comes back unchanged. Port 0xFF gets word 3 with 0xFC00 flipped in,
  // which leaves the low byte, and so the frame, as it was.
  const u32 port = c.regs.gpr[3];
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x2C + 4 * (port & 3)) ^ (port & ~3u) << 8;
}
// What is stored is a prepared word and not the flag handed in, so a caller that shows the flag
// instead of reading the setting again gets the wrong frame.
void set_setting(rt::Cpu& c) {
  const u32 word = rt::read32(c, kAnswers + (c.regs.gpr[4] != 0 ? 0x3C : 0x40));
  rt::write32(c, kAnswers + 0x2C + 4 * (c.regs.gpr[3] & 3), word);
}
void name_record(rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x200 * c.regs.gpr[3]; }
// The answer depends on both root and index: slot 3 below panel 2 is 0x80B60800 + 3 * 0x40 =
// 0x80B608C0. A null root gives 0.
void find(rt::Cpu& c) {
  const u32 root = c.regs.gpr[3];
  rt::write32(c, c.regs.gpr[4], root == 0 ? 0 : root + 0x40 * c.regs.gpr[5]);
}
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = kScreen; }
// Each load hands out the next of a run of joints.
void load_joint(rt::Cpu& c) {
  // The count lives in guest memory, so it belongs to one bench and starts over with the next.
  const u32 n = rt::read32(c, kLoaded);
  rt::write32(c, kLoaded, n + 1);
  c.regs.gpr[3] = kLoaded + 0x1000 + 0x400 * n;
}
void allocate(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x44); }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }
// The assertion stops, as the game's does, naming what it was handed.
void assertion(rt::Cpu& c) {
  // The failure tests compare this text, so its format must match their expected strings: two
  // addresses in hex and the line in decimal.
  vozaz(fmt::format("assertion {:08x} {} {:08x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
}

struct Page {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Page() {
    bench.load(guest_code_mn_rumble_page_lockstep());
    bench.register_unit("vantor/mn/mnvibration");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80229624, menu_events, rk::r3}, {0x801A36A0, triggered, rk::r3},  {0x801A36C0, repeated, rk::r3},
        {0x80237594, name_count, rk::r3},  {0x8015ED3C, setting, rk::r3},    {0x8015ED4C, set_setting, rk::none},
        {0x8015CC9C, name_record, rk::r3}, {0x80011E24, find, rk::none},     {0x8038FD54, setup_proc, rk::r3},
        {0x803901F0, new_gobj, rk::r3},    {0x80370E44, load_joint, rk::r3}, {0x8037F1E4, allocate, rk::r3},
        {0x803A5ACC, new_text, rk::r3},    {0x80248444, nothing, rk::none},  {0x80248084, nothing, rk::none},
        {0x80248748, nothing, rk::none},   {0x80248A78, nothing, rk::none},  {0x80388220, assertion, rk::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    // These callees have no effect and give no result, which leaves the calls themselves and their
    // arguments to compare.
    for (const u32 a :
         {0x8001CE00u, 0x80024030u, 0x80229894u, 0x8022EC18u, 0x8022F3D8u, 0x803456A8u, 0x8036F8BCu, 0x8036FB5Cu,
          0x80370928u, 0x80371590u, 0x803717A8u, 0x80371D9Cu, 0x80371F9Cu, 0x803732E8u, 0x803780DCu, 0x80378208u,
          0x80378430u, 0x8038FE24u, 0x80390228u, 0x8039069Cu, 0x80390A70u, 0x80390B68u, 0x803A5CC4u, 0x803A6368u})
      bench.register_port(a, nothing, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kScreenGlobal, kScreen);
    rt::write32(c, kScreen + 0x2C, kData);
    for (u32 i = 0; i < 25; ++i) rt::write32(c, kData + 0x0C + 4 * i, joint(i));
    // The four panels hang below joint 23 as a sibling chain, the shape in which the page looks up
    // a port's panel.
    rt::write32(c, joint(23) + 0x10, panel(0));
    for (u32 p = 0; p < 3; ++p) rt::write32(c, panel(p) + 0x08, panel(p + 1));
    rt::write32(c, kData + 0x94, kCursorGObj);
    rt::write32(c, kCursorGObj + 0x28, kCursor);
    put(c, joint(17) + 0x38, 1.25f);
    put(c, joint(17) + 0x3C, 10.5f);
    put(c, joint(17) + 0x40, -3.75f);
    put(c, joint(18) + 0x3C, 7.0f);
    // Ports 0 to 3 get markers 22 down to 19, so an id used as a port number, or the reverse,
    // picks a visibly wrong joint.
    for (u32 p = 0; p < 4; ++p) rt::write16(c, kIds + 2 * p, u16(22 - p));
    put(c, 0x803EECE0, 0.0f);
    put(c, 0x803EECE4, 30.0f);
    put(c, 0x803EECF8, 3.5f);
    put(c, 0x803EECFC, 41.0f);
    rt::write8(c, kMenu, 19);
    // The group byte has bits above its low two and the proc byte has bits around the field, so a
    // copy without masks would not give the expected 0xEF.
    rt::write8(c, 0x804D783F, 0xFE);
    rt::write8(c, kProc + 0x0D, 0xCF);
    // The on word has its high bits set and a low byte of 0xC1, the off word a low byte of 0 but
    // is not 0 itself. This tells a frame made from the low byte from one made from the word.
    rt::write32(c, kAnswers + 0x3C, 0xFFFFFFC1);
    rt::write32(c, kAnswers + 0x40, 0x00000100);
    // Distinct values in the registers that a call must preserve, as a lost one could go unnoticed
    // among equal values.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    for (u32 f = 14; f < 32; ++f) c.regs.fpr[f] = {f64(f) + 0.25, -f64(f)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The screen global names another screen, with joints of its own.
  void other_screen() {
    // The first screen's data stays in place, so a function that is handed a screen but goes
    // through the global ends up at these joints instead.
    constexpr u32 kScreen2 = 0x80C40000, kData2 = 0x80C41000;
    rt::write32(cpu(), kScreenGlobal, kScreen2);
    rt::write32(cpu(), kScreen2 + 0x2C, kData2);
    for (u32 i = 0; i < 25; ++i) rt::write32(cpu(), kData2 + 0x0C + 4 * i, 0x80C50000 + 0x100 * i);
  }
  // Builds a chain of n rows below joint 17. The last row's link is not cleared, so on one page
  // the counts have to grow, as 0, 1, 3, 8 do; 0 cuts the list at its head.
  void rows(u32 n) {
    rt::write32(cpu(), joint(17) + 0x10, n == 0 ? 0 : row(0));
    for (u32 r = 0; r + 1 < n; ++r) rt::write32(cpu(), row(r) + 0x08, row(r + 1));
  }
  void check(const char* what, u32 addr, std::initializer_list<u32> args = {}) {
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
  // Both runs stop in the assertion: what it was handed.
  std::string stop(u32 addr, std::initializer_list<u32> args = {}) {
    // Arguments go into r3 and up, the order of the PowerPC calling convention.
    u32 i = 3;
    for (const u32 a : args) cpu().regs.gpr[i++] = a;
    // This text stays if the check returns normally, so a case that should have stopped fails its
    // comparison with a readable reason.
    std::string text = "no stop";
    try {
      bench.check(addr);
    } catch (...) {
      text = rt::describe_vozaz(std::current_exception());
    }
    // An exception can also mean that the two runs differ, which must not pass for the expected
    // stop.
    EXPECT_EQ(text.find("mismatch"), std::string::npos) << text;
    return text;
  }
};

// The defaults describe a quiet frame on an open page: no input wait, an opening count of 200 past
// its end of 30, no buttons, and five names. A case names just what it changes.
struct Input {
  const char* what;
  u16 wait = 0;
  u8 intro = 200;
  u32 events = 0x00000921;
  // Five entries, as the back button is asked for under index 4 after the four ports.
  std::vector<u32> triggered = {0, 0, 0, 0, 0};
  std::vector<u32> repeated = {0, 0, 0, 0};
  std::vector<u8> in_list = {0, 0, 0, 0};
  std::vector<u32> settings = {0, 1, 0, 0x80};
  u32 names = 5;
  u8 cursor_row = 0, scroll = 0;
  u8 name_setting = 1;
  u32 cursor_flags = 0;
  u32 texts = 0;  // row_texts: bit r set = row r has a text; bit 8 the title
  u32 rows = 5;
  u16 marker1 = 21;
  f32 opening_end = 30.0f;
};

TEST(MnRumblePageLockstep, TheInputProcOverEveryPathInBothFpModes) {
  // The two NaNs have different payloads, so the result shows which operand's NaN was carried on.
  constexpr f32 kNaN1 = std::bit_cast<f32>(0x7FC12345u), kNaN2 = std::bit_cast<f32>(0x7FC54321u);
  std::vector<Input> cases;
  auto add = [&](Input k) { cases.push_back(k); };
  add({.what = "the input wait counts down", .wait = 3});
  // 0x1A5 sets bits 0, 2, 5, 7 and 8: texts in four rows and the title. The opening count of 0
  // shows that back does not wait for the opening.
  add({.what = "back during the opening frees the texts and saves",
       .intro = 0,
       .triggered = {0, 0, 0, 0, 0x02},
       .texts = 0x1A5});
  // The ports' confirm bits are set as well and must have no effect, because back ends the frame
  // first.
  add({.what = "back without a title", .triggered = {1, 1, 1, 1, 0x03}, .texts = 0x081});
  add({.what = "the opening's last frame still waits", .intro = 30, .triggered = {1, 1, 1, 1, 0}});
  add({.what = "the frame after it reads the ports", .intro = 31, .triggered = {1, 0, 0, 0, 0}});
  add({.what = "a fractional last frame", .intro = 30, .triggered = {1, 0, 0, 0, 0}, .opening_end = 30.5f});
  add({.what = "the wait wraps in eight bits", .intro = 255, .opening_end = 300.0f});
  add({.what = "an input wait at and above 0x8000", .wait = 0x8000});
  // Read as a signed byte, 201 would be -55 and still count as waiting; read as unsigned it is
  // past 200 and port 0 switches.
  add({.what = "a wait count at and above 0x80 past the last frame",
       .intro = 201,
       .triggered = {1, 0, 0, 0, 0},
       .opening_end = 200.0f});
  // Port 1 is on and switches off, storing 0x100, so its frame is 0. Port 2 confirms too but is
  // not reached.
  add({.what = "a port switches off and hands back a high word", .triggered = {0, 0x101, 1, 0, 0}});
  add({.what = "a port switches on to a setting at 0x80 and above",
       .triggered = {0, 0, 1, 0, 0},
       .in_list = {1, 2, 0, 0}});
  add({.what = "the lowest port confirming wins", .triggered = {0x01, 0x01, 0x01, 0x01, 0}});
  add({.what = "ports in the list do not switch", .triggered = {1, 1, 1, 1, 0}, .in_list = {1, 2, 1, 1}});
  add({.what = "no names ends after the ports", .triggered = {0x80, 0x80, 0, 0, 0}, .names = 0});
  // Ports 0 and 2 leave, ports 1 and 3 enter. The gathered mask is 0x10 from port 1 and 0x20 from
  // port 3; up is tested first, and with five names at row 0 it does nothing.
  add({.what = "left leaves the list, right enters it",
       .triggered = {0x40, 0x80, 0xC0, 0xC0, 0},
       .repeated = {0x20, 0x10, 0x01, 0x20},
       .in_list = {1, 0, 1, 0}});
  add({.what = "a mode other than 0 and 1 neither leaves nor enters",
       .triggered = {0xC0, 0, 0, 0, 0},
       .repeated = {0x01, 0, 0, 0},
       .in_list = {2, 0, 0, 0}});
  // The id must be widened without sign: 0x8003 is a joint index far past the table, not a
  // negative one.
  add({.what = "a marker id at and above 0x8000", .triggered = {0, 0x80, 0, 0, 0}, .marker1 = 0x8003});
  // The mask 0x31 holds confirm, up and down together, and confirm wins. Of the five settings only
  // 1 turns into 0; the others become 1.
  for (const u8 setting : {u8(0), u8(1), u8(2), u8(0x80), u8(0xFF)})
    add({.what = "confirm switches the name's setting",
         .repeated = {0, 0x31, 0, 0},
         .in_list = {0, 1, 0, 0},
         .cursor_row = 2,
         .scroll = 1,
         .name_setting = setting});
  // Scroll 0x7E plus row 3 is name 0x81, which a signed byte would turn negative.
  add({.what = "confirm on a name index at and above 0x80",
       .repeated = {0x01, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 200,
       .cursor_row = 3,
       .scroll = 0x7E,
       .name_setting = 0x90});
  add({.what = "down onto a name index at and above 0x80",
       .repeated = {0x20, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 200,
       .cursor_row = 1,
       .scroll = 0x7F});
  // Row 6 of a three-row chain has no joint, so the setting still changes and 0 is handed on as
  // the row's joint.
  add({.what = "confirm on a row whose joint is missing",
       .repeated = {0x01, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 9,
       .cursor_row = 6,
       .rows = 3});
  add({.what = "up at row 0 scrolls back",
       .repeated = {0x10, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 9,
       .scroll = 1,
       .texts = 0x3C});
  add({.what = "up at row 0 and scroll 0", .repeated = {0x10, 0, 0, 0}, .in_list = {1, 0, 0, 0}, .names = 12});
  // The count of names is tested before the scroll, so eight names do not scroll back even from
  // scroll 1.
  add({.what = "up at row 0 with eight names",
       .repeated = {0x10, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 8,
       .scroll = 1});
  // The four flag words cover both outcomes of the cursor's marking: 0 and 0x00800040 mark it,
  // 0x40 and 0x02000000 do not. Port 3 presses down meanwhile, and port 2's up wins.
  for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u})
    add({.what = "up moves the cursor",
         .repeated = {0, 0, 0x10, 0x20},
         .in_list = {0, 0, 1, 1},
         .names = 6,
         .cursor_row = 3,
         .scroll = 2,
         .cursor_flags = flags});
  add({.what = "down at row 7 scrolls",
       .repeated = {0, 0, 0, 0x20},
       .in_list = {0, 0, 0, 1},
       .names = 9,
       .cursor_row = 7});
  add({.what = "down at row 7 with no further page",
       .repeated = {0, 0, 0, 0x20},
       .in_list = {0, 0, 0, 1},
       .names = 9,
       .cursor_row = 7,
       .scroll = 1});
  add({.what = "down at row 7 with eight names",
       .repeated = {0x20, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 8,
       .cursor_row = 7});
  // From row 2 the target is name 3, and with three names the last is 2, so the cursor stays.
  add({.what = "down onto a row without a name",
       .repeated = {0x20, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 3,
       .cursor_row = 2});
  add({.what = "down onto the last name",
       .repeated = {0x20, 0, 0, 0},
       .in_list = {1, 0, 0, 0},
       .names = 4,
       .cursor_row = 2,
       .cursor_flags = 0x40});
  // Port 2 enters the list and its held down counts at once: the cursor goes from row 5 to 6, as
  // name 3 + 6 = 9 is below 20.
  add({.what = "a port entering the list moves the cursor that frame",
       .triggered = {0, 0, 0x80, 0, 0},
       .repeated = {0, 0, 0x20, 0},
       .names = 20,
       .cursor_row = 5,
       .scroll = 3});
  struct Placement {
    const char* what;
    f32 anchor_y, next_y;
  };
  // Each placement runs with the whole list of inputs. In the last one the spacing overflows a
  // single float, so infinities reach the cursor's height.
  const Placement placements[] = {
      {"ordinary rows", 10.5f, 7.0f},
      {"fused rounding", 0.1f, 0.3f},
      {"two NaNs", kNaN1, kNaN2},
      {"huge spacing", -3.0e38f, 3.0e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(placements, [&](const Placement& p) {
    for (const Input& k : cases) {
      SCOPED_TRACE(k.what);
      Page t;
      rt::Cpu& c = t.cpu();
      put(c, joint(17) + 0x3C, p.anchor_y);
      put(c, joint(18) + 0x3C, p.next_y);
      put(c, 0x803EECE4, k.opening_end);
      rt::write16(c, kInputWait, k.wait);
      // The two fields beside the wait start with values other than 0, so clearing them during a
      // wait, and leaving them alone otherwise, both show.
      rt::write16(c, kInputWait + 2, 0x1234);
      rt::write32(c, kInputWait + 4, 0x56789ABC);
      rt::write32(c, kMenu + 8, 0xFFFFFFFF);
      rt::write8(c, kMenu + 0x11, 1);
      rt::write32(c, kAnswers, k.events);
      for (u32 i = 0; i < 5; ++i) rt::write32(c, kAnswers + 0x04 + 4 * i, k.triggered[i]);
      for (u32 i = 0; i < 4; ++i) rt::write32(c, kAnswers + 0x18 + 4 * i, k.repeated[i]);
      for (u32 i = 0; i < 4; ++i) rt::write32(c, kAnswers + 0x2C + 4 * i, k.settings[i]);
      rt::write32(c, kAnswers + 0x28, k.names);
      rt::write8(c, kData + 0x00, k.intro);
      rt::write8(c, kData + 0x01, k.cursor_row);
      for (u32 i = 0; i < 4; ++i) rt::write8(c, kData + 0x02 + i, k.in_list[i]);
      for (u32 i = 0; i < 4; ++i) rt::write8(c, kData + 0x06 + i, 1);
      rt::write8(c, kData + 0x0A, k.scroll);
      for (u32 r = 0; r < 8; ++r) rt::write32(c, kData + 0x70 + 4 * r, (k.texts >> r & 1) ? 0x80BD0000 + 0x10 * r : 0);
      rt::write32(c, kData + 0x90, (k.texts >> 8 & 1) ? 0x80BD0100 : 0);
      rt::write32(c, kCursor + 0x14, k.cursor_flags);
      rt::write16(c, kIds + 2, k.marker1);
      // The word that marker id 0x8003 selects, well outside the 25 joints, holds a recognizable
      // address.
      rt::write32(c, kData + 0x0C + 4 * 0x8003, 0x80BE8003);
      // All 256 records hold the same setting, so a wrong name index shows by where the result is
      // written and not by its value.
      for (u32 n = 0; n < 256; ++n) rt::write8(c, kNames + 0x200 * n + 0x1A1, k.name_setting);
      t.rows(k.rows);
      t.check(k.what, kHandleInput);
    }
  });
}

TEST(MnRumblePageLockstep, ANameRowsJointByRow) {
  Page t;
  for (const u32 rows : {0u, 1u, 3u, 8u}) {
    t.rows(rows);
    // The last two values are negative as signed numbers and must give the first row at once
    // instead of starting a walk of billions of steps.
    for (const u32 r : {0u, 1u, 2u, 7u, 8u, 0x80000000u, 0xFFFFFFFFu}) t.check("a row", kGetNameRow, {r});
  }
  rt::write32(t.cpu(), kData + 0x0C + 4 * 17, 0);
  t.check("no anchor", kGetNameRow, {2});
}

TEST(MnRumblePageLockstep, APortPanelsFramesByPortConnectionAndSetting) {
  struct Case {
    const char* what;
    u32 port, connected, setting;
  };
  // The upper bits are there to be ignored: connected 0x301 counts as 1, while port 0x103 with
  // 0x100 is port 3 with no controller. Port 255 asks for frames 255 and 256.
  const Case cases[] = {
      {"connected and on", 1, 1, 1}, {"connected and off", 2, 0x301, 0}, {"low bytes only", 0x103, 0x100, 1},
      {"port 255", 0xFF, 1, 0x80},   {"missing controller", 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page t;
    rt::write32(t.cpu(), kAnswers + 0x2C + 4 * (k.port & 3), k.setting);
    t.check(k.what, kUpdatePanel, {panel(2), k.port, k.connected});
  }
}

TEST(MnRumblePageLockstep, PortPanelsAPanelSpacingApartInBothFpModes) {
  struct Case {
    const char* what;
    f32 x0, x1;
    u32 flags;
  };
  constexpr f32 kNaN = std::bit_cast<f32>(0x7FC0BEEFu);
  // In the third case the gap is -7.5, and times 0 that is -0. In the last the gap overflows to
  // infinity, and infinity times 0 makes the first panel's position a NaN.
  const Case cases[] = {
      {"ordinary spacing", -12.5f, 20.0f, 0},
      {"inexact spacing", 0.1f, 0.7f, 0x40},
      {"negative spacing, the first panel at -0", 5.0f, -2.5f, 0},
      {"a NaN", kNaN, 1.0f, 0x00800040},
      {"overflowing products", -3.0e38f, 3.0e38f, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Page t;
    rt::Cpu& c = t.cpu();
    put(c, joint(23) + 0x38, k.x0);
    put(c, joint(24) + 0x38, k.x1);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, 0x804A0878 + 4 * i, 0x80BB0000 + 0x10 * i);
    // These are the addresses load_joint hands out, so the flags are in place before the panels
    // exist.
    for (u32 n = 0; n < 4; ++n) rt::write32(c, kLoaded + 0x1000 + 0x400 * n + 0x14, k.flags);
    // Port 2 is missing through 0xFF: any value but 0 counts, not just 1.
    for (u32 i = 0; i < 4; ++i) rt::write8(c, kPads + 68 * i + 0x41, i == 2 ? 0xFF : 0);
    // The panels go on the screen handed in, whatever the global names.
    t.other_screen();
    t.check(k.what, kCreatePanels, {kScreen});
  });
}

TEST(MnRumblePageLockstep, TheNameRowsRebuiltFromTheScroll) {
  struct Case {
    const char* what;
    u32 names;
    u8 scroll;
    u32 texts;
    bool anchor, children;
    bool other_screen = false;
  };
  // With ten names and scroll 4 the rows show names 4 to 9 and the last two stay empty. Scroll
  // 0x7D runs from name 125 to 132 and so crosses 0x80 inside the window.
  const Case cases[] = {
      {"three names", 3, 0, 0xFF, true, true},
      {"a window into twenty", 20, 5, 0x81, true, false},
      {"the last names", 10, 4, 0, true, true},
      {"the name index wraps past 255", 260, 250, 0x10, true, true},
      {"name indexes at and above 0x80", 200, 0x7D, 0, true, true},
      {"no anchor", 2, 0, 0, false, false},
      {"no names", 0, 0, 0x03, true, true},
      {"the screen handed in, not the global's", 4, 0, 0x0F, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page t;
    rt::Cpu& c = t.cpu();
    rt::write32(c, kAnswers + 0x28, k.names);
    rt::write8(c, kData + 0x0A, k.scroll);
    for (u32 r = 0; r < 8; ++r) rt::write32(c, kData + 0x70 + 4 * r, (k.texts >> r & 1) ? 0x80BD0000 + 0x10 * r : 0);
    // Without joint 17 there is nothing to remove, but the rows are still created.
    if (!k.anchor) rt::write32(c, kData + 0x0C + 4 * 17, 0);
    t.rows(k.children ? 4 : 0);
    if (k.other_screen) t.other_screen();
    t.check(k.what, kRefreshRows, {kScreen});
  }
}

TEST(MnRumblePageLockstep, TheDisplayProcsIndicatorsControllerChangesAndHandOver) {
  struct Case {
    const char* what;
    u8 menu;
    std::vector<u32> settings;
    std::vector<u8> missing, shown, in_list;
    bool other_screen = false;
  };
  // In the second case the missing and shown bytes agree for each port, so no panel is rebuilt. In
  // the fourth, ports 0, 2 and 3 appear and the modes 1 and 2 of ports 0 and 2 go back to 0.
  const Case cases[] = {
      {"the menu was left", 4, {1, 0, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"nothing changed", 19, {1, 0, 0x80, 0}, {0, 0xFF, 0, 1}, {1, 0, 1, 0}, {1, 0, 0, 0}},
      {"controllers removed", 19, {0, 0, 0, 1}, {0x80, 0, 1, 0}, {1, 1, 1, 1}, {1, 1, 0, 0}},
      {"controllers connected in list mode", 19, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 2, 0}},
      {"the marker shown again through the screen global",
       19,
       {1, 1, 0, 0},
       {0, 0, 0, 0},
       {0, 1, 0, 0},
       {1, 1, 2, 0},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page t;
    rt::Cpu& c = t.cpu();
    rt::write8(c, kMenu, k.menu);
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(c, kAnswers + 0x2C + 4 * i, k.settings[i]);
      rt::write8(c, kPads + 68 * i + 0x41, k.missing[i]);
      rt::write8(c, kData + 0x06 + i, k.shown[i]);
      rt::write8(c, kData + 0x02 + i, k.in_list[i]);
    }
    // Port 2's marker id has its top bit set, and the word it selects is filled in below, so an id
    // widened with its sign would read another place.
    rt::write16(c, kIds + 4, 0x8001);
    rt::write32(c, kData + 0x0C + 4 * 0x8001, 0x80BE8001);
    if (k.other_screen) t.other_screen();
    t.check(k.what, kThink, {kScreen});
  }
}

TEST(MnRumblePageLockstep, TheScreensBuild) {
  Page t;
  rt::Cpu& c = t.cpu();
  for (u32 i = 0; i < 4; ++i) rt::write32(c, 0x804A0898 + 4 * i, 0x80BB1000 + 0x10 * i);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, 0x804A0878 + 4 * i, 0x80BB0000 + 0x10 * i);
  for (u32 i = 0; i < 4; ++i) rt::write8(c, kPads + 68 * i + 0x41, i == 1 ? 0x80 : 0);
  // A byte at and above 0x80, so that widening it with its sign would change the argument.
  rt::write8(c, 0x804D7849, 0x83);
  rt::write32(c, kAnswers + 0x44, kData);
  // The screen's joints are found by index below the loaded tree.
  rt::write32(c, kScreenGlobal, 0);
  // The record starts out filled with a pattern, so a field that should be cleared but is not
  // keeps 0xA5. The loop covers 0x98 bytes, the 152 the screen asks for.
  for (u32 i = 0; i < 0x98; i += 4) rt::write32(c, kData + i, 0xA5A5A5A5);
  t.check("the screen", kCreateScreen);
}

TEST(MnRumblePageLockstep, MissingJointsAndAFailedAllocationStopInTheAssertion) {
  struct Case {
    const char* what;
    u32 fn;
    u32 cleared;  // a word set to 0
    const char* stop;
  };
  // Each stop text names the line of the first access that meets the cleared word. The row joints
  // stop at 1006 because the spacing is read before the cursor is touched.
  const Case cases[] = {
      {"the cursor's joint", kHandleInput, kCursorGObj + 0x28, "assertion 804d4ff4 932 804d4ffc"},
      {"the row anchor", kHandleInput, kData + 0x0C + 4 * 17, "assertion 804d4ff4 1006 804d4ffc"},
      {"the second row", kHandleInput, kData + 0x0C + 4 * 18, "assertion 804d4ff4 1006 804d4ffc"},
      {"the panels' parent", kCreatePanels, kData + 0x0C + 4 * 23, "assertion 804d4ff4 993 804d4ffc"},
      {"the second panel", kCreatePanels, kData + 0x0C + 4 * 24, "assertion 804d4ff4 993 804d4ffc"},
      {"the screen's record", kCreateScreen, kAnswers + 0x44, "assertion 803eed28 935 803eed38"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page t;
    rt::Cpu& c = t.cpu();
    // Up from row 3 with names above, past the opening: the cursor is placed.
    rt::write8(c, kData + 0x00, 200);
    // Port 0 is in the list and holds up, which moves the cursor from row 3 to row 2. The two
    // functions that build things do not depend on this.
    rt::write32(c, kAnswers + 0x18, 0x10);
    rt::write8(c, kData + 0x02, 1);
    rt::write8(c, kData + 0x01, 3);
    rt::write32(c, kAnswers + 0x28, 6);
    // This comes last, so that it overrides what the page and the lines above have set.
    rt::write32(c, k.cleared, 0);
    const std::string stop = t.stop(k.fn, {kScreen});
    EXPECT_NE(stop.find(k.stop), std::string::npos) << stop;
  }
}

}  // namespace
}  // namespace korv::game::mn_rumble_page_lockstep
