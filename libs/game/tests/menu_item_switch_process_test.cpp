// The item switch menu's scene process, one row per kind of frame: the
// opening running and ending (both texts, the help message by language,
// the row layout and the input lock), cursor moves, toggles and frequency
// changes brought into the record (the settings written out only on a
// frequency change), a menu change into either closing, a menu change
// without a leave request during the opening, a closing's end and a NaN
// frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_item_switch_process {
namespace {

constexpr u32 kFn = 0x80234C24;
constexpr u32 kReq = 0x8036F934, kAnim = 0x80370780, kFrame = 0x8022F298, kCreate = 0x803A5ACC,
              kSetText = 0x803A6368, kFree = 0x803A5CC4, kJP = 0x8000ADB4, kUS = 0x8000AE90, kLayout = 0x80234104,
              kRedraw = 0x8023453C, kGObjFree = 0x80390228, kSaveItem = 0x8022E978, kPrefs = 0x8015CC58;
constexpr u32 kGObj = 0x80900000, kRecord = 0x80910000, kP1 = 0x80A00100, kTitle = 0x80931000,
              kHelp = 0x80932000, kPrefsRecord = 0x80E40000;
// kLock is the menu's input lock, non-zero while an opening runs. It also tells a closing whether
// the texts were ever created.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BEC, kAnims = 0x803ED340, kRowItems = 0x803ED438;

// One frame of the process: the record and shared state before it, what the stubs answer, the
// calls expected in order, and the record after it. Phase 0 is idle, 1 and 3 are openings, 2 is
// the closing after back and 4 the closing of the whole menu. The rows are filled by position, so
// a new field belongs at the end with a default, as stale_texts has.
struct Case {
  const char* name;
  u8 phase, menu_id, state_menu;
  u8 leave, back;
  u8 cursor_row;
  u16 cur;
  u8 val, value_before;  // the shared value, and the record's value under the cursor
  f64 frame;
  u32 jp, us;
  std::vector<std::string> calls;
  u8 phase_after, menu_id_after, cursor_row_after, value_after;
  bool stale_texts = false;  // a closing that began during the opening
};

// Every item row's switch in row order (item_on[i] is i % 2 here), then the prefs.
std::vector<std::string> write_out() {
  std::vector<std::string> out;
  for (u32 i = 0; i < 31; ++i) out.push_back(fmt::format("save {} {}", i * 3 % 32, i % 2));
  out.push_back("prefs");
  return out;
}
std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MenuItemSwitchProcess, Frames) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The calls shared by each opening that ends. The title must be created and filled before the
  // help text is created, since the create stub hands out the two texts in that order; the 9 and
  // the floats come from the globals planted below.
  const std::vector<std::string> opened = {"frame P1",       "create 0 9 1.5 2.5 3.5 4.5 5.5",
                                           "set title 2",    "create 0 9 6.5 2.5 3.5 4.5 5.5"};
  // An opening or closing ends once its frame reaches the end value, so 20 ends phase 1 and 59.5
  // doesn't end phase 2. A NaN frame compares as not reached and the animation runs on. While
  // closing, the record no longer follows the shared state: value 0 against 1 stays 1 and no
  // redraw flag is set.
  const Case cases[] = {
      {"opening runs", 1, 16, 16, 0, 0, 5, 5, 1, 1, 15, 1, 1, {"frame P1", "anim P1", "redraw 0 0"}, 1, 16, 5, 1},
      {"second opening runs", 3, 16, 16, 0, 0, 5, 5, 1, 1, 39.5, 1, 1, {"frame P1", "anim P1", "redraw 0 0"}, 3, 16, 5,
       1},
      {"opening ends", 1, 16, 16, 0, 0, 5, 7, 0, 1, 20, 1, 1,
       cat({opened, {"jp", "us", "set help 5", "layout"}}), 0, 16, 5, 1},
      {"opening ends, language answers 2 and the sign bit", 1, 16, 16, 0, 0, 5, 7, 0, 1, 20, 2, 0x80000000,
       cat({opened, {"jp", "us", "set help 5", "layout"}}), 0, 16, 5, 1},
      {"opening ends, saved language other", 3, 16, 16, 0, 0, 5, 5, 1, 1, 40, 1, 0,
       cat({opened, {"jp", "us", "set help 3", "layout"}}), 0, 16, 5, 1},
      {"opening ends, language setting other", 1, 16, 16, 0, 0, 5, 5, 1, 1, 21, 0, 1,
       cat({opened, {"jp", "set help 3", "layout"}}), 0, 16, 5, 1},
      {"opening NaN frame", 1, 16, 16, 0, 0, 5, 5, 1, 1, nan, 1, 1, {"frame P1", "anim P1", "redraw 0 0"}, 1, 16, 5, 1},
      {"idle, cursor moves", 0, 16, 16, 0, 0, 3, 5, 1, 1, 0, 1, 1, {"redraw 1 0"}, 0, 16, 5, 1},
      {"idle, toggle", 0, 16, 16, 0, 0, 5, 5, 0, 1, 0, 1, 1, {"redraw 0 1"}, 0, 16, 5, 0},
      {"idle, frequency step", 0, 16, 16, 0, 0, 31, 31, 4, 2, 0, 1, 1, cat({{"redraw 0 1"}, write_out()}), 0, 16, 31,
       4},
      {"idle, onto row 31 at the same value", 0, 16, 16, 0, 0, 30, 31, 2, 2, 0, 1, 1, {"redraw 1 0"}, 0, 16, 31, 2},
      // Row 32 compares the frequency too, not an item byte past the rows.
      {"idle, row 32 at the same value", 0, 16, 16, 0, 0, 32, 32, 2, 2, 0, 1, 1, {"redraw 0 0"}, 0, 16, 32, 2},
      {"back while idle", 0, 16, 17, 0, 1, 5, 5, 1, 1, 55, 1, 1,
       {"req P1 50", "anim P1", "frame P1", "anim P1", "redraw 0 0"}, 2, 16, 5, 1},
      {"leave while opening", 1, 16, 17, 1, 1, 5, 5, 1, 1, 75, 1, 1,
       {"req P1 70", "anim P1", "frame P1", "anim P1", "redraw 0 0"}, 4, 16, 5, 1},
      // Neither leave request: the opening restarts and the record follows the shared state.
      {"menu change without a leave request while opening", 1, 16, 17, 0, 0, 5, 6, 0, 1, 12, 1, 1,
       {"req P1 10", "anim P1", "frame P1", "anim P1", "redraw 1 1"}, 1, 17, 6, 0},
      {"closing runs", 2, 16, 17, 0, 0, 5, 5, 0, 1, 59.5, 1, 1, {"frame P1", "anim P1", "redraw 0 0"}, 2, 16, 5, 1},
      {"closing NaN frame", 4, 16, 17, 0, 0, 5, 5, 0, 1, nan, 1, 1, {"frame P1", "anim P1", "redraw 0 0"}, 4, 16, 5,
       1},
      {"closing ends", 2, 16, 17, 0, 0, 5, 5, 0, 1, 60, 1, 1,
       {"frame P1", "gobj free", "free title", "free help"}, 2, 16, 5, 1},
      {"whole-menu closing ends", 4, 16, 17, 0, 0, 5, 5, 0, 1, 80, 1, 1,
       {"frame P1", "gobj free", "free title", "free help"}, 4, 16, 5, 1},
      // The texts were never made: the record's words are stale and not freed.
      {"closing begun during the opening ends", 2, 16, 17, 0, 0, 5, 5, 0, 1, 60, 1, 1, {"frame P1", "gobj free"}, 2,
       16, 5, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    menu_port_bench::MenuBench b("vantor/mn/mnitemsw");
    std::vector<std::string> log;
    auto& f = b.f;
    const auto joint = [](u32 j) { return j == kP1 ? std::string("P1") : fmt::format("{:#x}", j); };
    const auto text = [](u32 t) { return t == kTitle ? "title" : t == kHelp ? "help" : "?"; };
    f.stub(kReq, [&](rt::Cpu& c) { log.push_back(fmt::format("req {} {}", joint(c.regs.gpr[3]), c.regs.fpr[1].ps0)); });
    f.stub(kAnim, [&](rt::Cpu& c) { log.push_back("anim " + joint(c.regs.gpr[3])); });
    // The frame is returned in f1 as a double, which lets a case feed in a NaN or a value just
    // short of the end.
    f.stub(kFrame, [&](rt::Cpu& c) {
      log.push_back("frame " + joint(c.regs.gpr[3]));
      c.regs.fpr[1].ps0 = k.frame;
    });
    // Handed out from the front, title first and then help. The list serves two creates per case,
    // matching the two planted sites.
    std::vector<u32> texts = {kTitle, kHelp};
    f.stub(kCreate, [&](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {} {} {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.fpr[1].ps0,
                                c.regs.fpr[2].ps0, c.regs.fpr[3].ps0, c.regs.fpr[4].ps0, c.regs.fpr[5].ps0));
      c.regs.gpr[3] = texts.front();
      texts.erase(texts.begin());
    });
    f.stub(kSetText, [&](rt::Cpu& c) { log.push_back(fmt::format("set {} {}", text(c.regs.gpr[3]), c.regs.gpr[4])); });
    f.stub(kFree, [&](rt::Cpu& c) { log.push_back(fmt::format("free {}", text(c.regs.gpr[3]))); });
    // The answer is passed on as a whole word, so that 2 and 0x80000000 can be shown to count as
    // yes like 1. When this answer is 0 the second question isn't asked, and its name must be
    // absent from the log.
    f.stub(kJP, [&](rt::Cpu& c) {
      log.push_back("jp");
      c.regs.gpr[3] = k.jp;
    });
    f.stub(kUS, [&](rt::Cpu& c) {
      log.push_back("us");
      c.regs.gpr[3] = k.us;
    });
    f.stub(kLayout, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kGObj);
      log.push_back("layout");
    });
    // The first flag stands for a cursor move and the second for a value change on the same row.
    // Moving onto row 31 sets just the first, even though the value shown is now another one.
    f.stub(kRedraw, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kGObj);
      log.push_back(fmt::format("redraw {} {}", c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF));
    });
    f.stub(kGObjFree, [&](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kGObj);
      log.push_back("gobj free");
    });
    f.stub(kSaveItem, [&](rt::Cpu& c) { log.push_back(fmt::format("save {} {}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(kPrefs, [&](rt::Cpu& c) {
      log.push_back("prefs");
      c.regs.gpr[3] = kPrefsRecord;
    });
    // The order and counts fix the return offsets checked at the end. Six sites come before the
    // creates, so these return at 4 * 7 = 28 and 32, and the text setters after them at 36, 40 and
    // 44.
    plant_call_counts(f, kFn, {{kReq, 2}, {kAnim, 3}, {kFrame, 1}, {kCreate, 2}, {kSetText, 3}, {kJP, 1}, {kUS, 1},
                               {kLayout, 1}, {kGObjFree, 1}, {kFree, 2}, {kRedraw, 1}, {kSaveItem, 1}, {kPrefs, 1}});
    // Passed on as the second argument of both creates.
    f.set_u8(0x804D6BB5, 9);
    f.set_f32(0x804DBE70, 1.5f);
    f.set_f32(0x804DBE74, 2.5f);
    f.set_f32(0x804DBE78, 3.5f);
    f.set_f32(0x804DBE7C, 4.5f);
    f.set_f32(0x804DBE80, 5.5f);
    // The scale expected in both texts at offsets 36 and 40; 0.25 is 0x3E800000 as a word.
    f.set_f32(0x804DBE84, 0.25f);
    f.set_f32(0x804DBE88, 6.5f);
    // Each entry is 12 bytes, with the start frame first and the end frame second. Phases 1, 3, 2
    // and 4 use entries 0 to 3 in that order: back while idle enters phase 2, requests 10 + 20 * 2
    // = 50 and ends at 60.
    for (u32 i = 0; i < 4; ++i) {
      f.set_f32(kAnims + 12 * i, 10.0f + 20 * i);
      f.set_f32(kAnims + 12 * i + 4, 20.0f + 20 * i);
      f.set_f32(kAnims + 12 * i + 8, -0.1f);
    }
    for (u32 r = 0; r < 32; ++r) f.set_u8(kRowItems + r, u8(r * 3 % 32));
    // The input lock is released once an opening has ended.
    const u8 lock = k.phase == 1 || k.phase == 3 || k.stale_texts ? 1 : 0;
    f.set_u8(kLock, lock);
    // A marker that no case would save: the frequencies written out here stay within 0 to 5, so a
    // save can't produce 0x77.
    f.set_u8(kPrefsRecord, 0x77);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u8(kRecord + 0, k.menu_id);
    f.set_u8(kRecord + 1, k.cursor_row);
    for (u32 i = 0; i < 31; ++i) f.set_u8(kRecord + 2 + i, u8(i % 2));
    // The guard matters at row 31, whose offset 2 + 31 = 33 is the frequency, and at row 32, whose
    // offset 34 is past both.
    if (k.cur < 31) f.set_u8(kRecord + 2 + k.cur, k.value_before);
    // On an item row the frequency is a plain 3 and plays no part in the comparison.
    f.set_u8(kRecord + 33, k.cur >= 31 ? k.value_before : 3);
    f.set_u8(kRecord + 35, k.phase);
    f.set_u32(kRecord + 40, kP1);
    f.set_u32(kRecord + 64, kTitle);
    f.set_u32(kRecord + 68, kHelp);
    f.set_u8(kState, k.state_menu);
    f.set_u16(kState + 2, k.cur);
    f.set_u8(kState + 4, k.val);
    // The low byte of the event word at offset 12, where 0x20 is back. The leave byte at 0x11 is
    // the stronger request: with both set, the closing is phase 4 rather than 2.
    f.set_u8(kState + 15, k.back ? 0x20 : 0x00);
    f.set_u8(kState + 0x11, k.leave);
    b.run(kFn, {kGObj});
    EXPECT_EQ(log, k.calls);
    const auto byte = [&](u32 a) { return rt::read8(f.cpu(), a); };
    EXPECT_EQ(byte(kRecord + 35), k.phase_after);
    EXPECT_EQ(byte(kRecord + 0), k.menu_id_after);
    EXPECT_EQ(byte(kRecord + 1), k.cursor_row_after);
    // Both frequency rows share the byte at 33, so row 32 must not be looked up at 2 + 32.
    const u32 value_at = k.cur >= 31 ? kRecord + 33 : kRecord + 2 + k.cur;
    EXPECT_EQ(byte(value_at), k.value_after);
    // The prefs are fetched after the item lines, so a write-out is recognised by its last call.
    // The frequency is saved less one: a step to 4 stores 3, and any other frame must leave the
    // 0x77.
    const bool wrote_out = !log.empty() && log.back() == "prefs";
    EXPECT_EQ(byte(kPrefsRecord), wrote_out ? u8(k.value_after - 1) : 0x77);
    // An opening that ends has a create as its second call, where a running one has the animation.
    // Just that end releases the lock; any other frame, a closing's end included, must leave it as
    // it was.
    const bool opened_now = log.size() > 2 && log[1].rfind("create", 0) == 0;
    EXPECT_EQ(byte(kLock), opened_now ? 0 : lock);
    if (opened_now) {
      // The title's creation and message from the first sites, the help's
      // (either message) from the second.
      EXPECT_EQ(testing::return_offsets(f, kFn, kCreate), (std::vector<u32>{28, 32}));
      EXPECT_EQ(testing::return_offsets(f, kFn, kSetText), (std::vector<u32>{36, 40}));
      for (const u32 t : {kTitle, kHelp}) {
        EXPECT_EQ(rt::read32(f.cpu(), t + 36), 0x3E800000u);
        EXPECT_EQ(rt::read32(f.cpu(), t + 40), 0x3E800000u);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_item_switch_process
