// The main menu's page object builder: every call of a page with a gap in its
// selectable items (slots without gaps, the slot frame the shown count, the
// selected and the other item panels' frames, flags and sites), the record,
// the opening range per state, the picture's special ranges and their
// save-data questions, a page without pictures, captions or selectable items,
// and the allocation failure's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/tests/menu_page_bench.h"

namespace korv::game::menu_page_build {
namespace {

using namespace menu_page_bench;
using Log = std::vector<std::string>;

constexpr u32 kBuild = 0x8022B3A0, kGObj = 0x80900000, kRoot = 0x80B00000, kRecord = 0x80920000,
              kText = 0x80930000, kPictures = 0x80E13000, kTextIds = 0x80E13100;

// Callees in the order of their call sites. The call at index i returns to kBuild + 4 * (i + 1),
// from which site_of finds the ordinal shown after the name. TUL_JObjReqAnim at indices 13 and 14,
// for example, logs as #0 and #1, so inserting or moving an entry renumbers the expected texts.
const std::vector<std::string> kCalls = {
    "mn_80229938",         "GObj_Create",        "TUL_JObjLoadJoint",  "TUL_GObjObject_80390A70",
    "GObj_SetupGXLink",    "TUL_GObj_SetupProc", "TUL_JObjAddAnimAll", "TUL_JObjReqAnimAll",
    "TUL_MemAlloc",        "OSReport",           "__assert",           "GObj_InitUserData",
    "lb_80011E24",         "TUL_JObjReqAnim",    "TUL_JObjReqAnim",    "TUL_JObjAnim",
    "mn_80229938",         "TUL_JObjReqAnim",    "TUL_JObjAnim",       "TUL_JObjLoadJoint",
    "TUL_JObjAddAnimAll",  "lb_8001204C",        "TUL_JObjReqAnim",    "TUL_JObjAnim",
    "TUL_JObjReqAnimAll",  "TUL_JObjAnimAll",    "TUL_JObjReqAnim",    "mn_8022F3D8",
    "TUL_JObjAnim",        "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",    "TUL_JObjReqAnim",
    "TUL_JObjSetFlagsAll", "TUL_JObjAnim",       "TUL_JObjSetFlagsAll", "TUL_JObjAddChild",
    "gmMainLib_8015EE90",  "gmMainLib_8015EDD4", "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",
    "TUL_SisLib_803A5CC4", "TUL_SisLib_803A5ACC", "TUL_SisLib_803A6368"};

// The default page has three items with item 1 not selectable and the cursor on the last, so item
// 2 has to move up into slot 1. A zero in pictures or text_ids means that the page has none.
struct Page {
  u8 page = 3, count = 3, cursor = 2, state = 1;
  std::set<u32> selectable = {0, 2};
  u32 pictures = kPictures, text_ids = kTextIds;
  u32 saves = 1;  // what both save-data questions answer
};

// Constructing it plants the menu's data and runs the build, so a test only reads the log and the
// record afterwards.
struct Built {
  Bench b;
  explicit Built(const Page& p) {
    b.f.set_u8(kState, p.page);
    b.f.set_u16(kState + 2, u16(0x5500 | p.cursor));  // only the low byte counts
    // A page entry is 20 bytes: the picture ranges at +0, the first item frame at +4, the text ids
    // at +8 and the item count at +12.
    const u32 e = kPages + 20 * p.page;
    b.f.set_u32(e, p.pictures);
    b.f.set_f32(e + 4, 30.25f);
    b.f.set_u32(e + 8, p.text_ids);
    b.f.set_u8(e + 12, p.count);
    for (u32 i = 0; i < 10; ++i) {
      b.set_range(kPictures + 12 * i, f32(100 + 10 * i), f32(105 + 10 * i), -0.1f);
      b.f.set_u16(kTextIds + 2 * i, u16(0x700 + i));
    }
    // Every range gets numbers of its own, so a frame in the log names its range. Where two ranges
    // stand 12 bytes apart, the first is for an unselected panel and the second for the selected
    // one.
    b.set_range(kPart0, 1, 2, 1.5f);
    b.set_range(kPart0 + 12, 3, 4, 3.5f);
    b.set_range(kPart2, 5, 6, 5.5f);
    b.set_range(kPart2 + 12, 7, 8, 7.5f);
    b.set_range(kPart3, 9, 10, -0.1f);
    b.set_range(kOpening, 11, 12, -0.1f);
    b.set_range(kOpeningBack, 13, 14, -0.1f);
    b.set_range(kPicture04, 15, 16, -0.1f);
    b.set_range(kPicture10, 17, 18, -0.1f);
    b.answers["GObj_Create"] = {kGObj};
    // The page's own model is loaded first, then one panel model per selectable item, so the
    // second root goes to item 2 when item 1 is skipped.
    b.answers["TUL_JObjLoadJoint"] = {kRoot, 0x80C00000, 0x80C10000, 0x80C20000, 0x80C30000};
    b.answers["TUL_MemAlloc"] = {kRecord};
    b.answers["TUL_SisLib_803A5ACC"] = {kText};
    b.answers["gmMainLib_8015EE90"] = {p.saves};
    b.answers["gmMainLib_8015EDD4"] = {p.saves};
    const u8 page = p.page;
    const std::set<u32> sel = p.selectable;
    b.effects["mn_80229938"] = [page, sel](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], page);
      c.regs.gpr[3] = sel.count(c.regs.gpr[4]) ? 0x100 : 0;  // nonzero, low byte clear
    };
    // The record as allocated: garbage that a missed store leaves.
    for (u32 i = 0; i < 176; i += 4) b.f.set_u32(kRecord + i, 0xCDCDCDCD);
    // Has to come last: the build reads all of the above during this call.
    b.run(kBuild, kCalls, {p.state});
  }
  std::string j(u32 root, u32 i) const { return fmt::format("{:#x}", joint_of(root, i)); }
};

TEST(MenuPageBuild, BuildsTheSelectableItemsIntoSlotsWithoutGaps) {
  const Page p;
  Built t(p);
  const u32 a = 0x80C00000, c = 0x80C10000;  // the panels of items 0 and 2
  const auto j = [&](u32 root, u32 i) { return t.j(root, i); };
  // Items are asked once before anything is created, because the number found, 2 here, is the
  // frame that every slot joint gets later on.
  Log want = {"mn_80229938#0(0x3, 0x0)", "mn_80229938#0(0x3, 0x1)", "mn_80229938#0(0x3, 0x2)",
              "GObj_Create(0x6, 0x7, 0x80)", "TUL_JObjLoadJoint#0(0x80e11000)",
              "TUL_GObjObject_80390A70(0x80900000, 0x21, 0x80b00000)",
              "GObj_SetupGXLink(0x80900000, 0x80391070, 0x4, 0x80)",
              "TUL_GObj_SetupProc(0x80900000, 0x8022afec, 0x0)",
              "TUL_JObjAddAnimAll#0(0x80b00000, 0x80e11100, 0x80e11200, 0x80e11300)",
              "TUL_JObjReqAnimAll#0(0x80b00000; 0)", "TUL_MemAlloc(0xb0)",
              "GObj_InitUserData(0x80900000, 0x0, 0x8022eb04, 0x80920000)",
              "TUL_JObjReqAnim#1(" + j(kRoot, 3) + "; 11)", "TUL_JObjAnim#0(" + j(kRoot, 3) + ")"};
  // Appends the calls expected for one item's panel. item is its index on the page and slot its
  // place among the shown ones; the two part ways after a gap.
  const auto panel = [&](u32 item, u32 slot, u32 root, bool selected) {
    want.push_back(fmt::format("mn_80229938#1(0x3, {:#x})", item));
    want.push_back("TUL_JObjReqAnim#2(" + j(kRoot, 20 + slot) + "; 2)");
    want.push_back("TUL_JObjAnim#1(" + j(kRoot, 20 + slot) + ")");
    want.push_back("TUL_JObjLoadJoint#1(0x80e12000)");
    want.push_back(fmt::format("TUL_JObjAddAnimAll#1({:#x}, 0x80e12100, 0x80e12200, 0x80e12300)", root));
    want.push_back(fmt::format("lb_8001204C({:#x}, 0x803eae7c, 7)", root));
    want.push_back("TUL_JObjReqAnim#3(" + j(root, 3) + (selected ? "; 3)" : "; 1)"));
    want.push_back("TUL_JObjAnim#2(" + j(root, 3) + ")");
    want.push_back("TUL_JObjReqAnimAll#1(" + j(root, 5) + (selected ? "; 1)" : "; 0)"));
    want.push_back("TUL_JObjAnimAll#0(" + j(root, 5) + ")");
    // This request comes after the one for the whole tree under joint 5 and gives that joint its
    // item's frame: 30.25 for item 0 and 30.25 + 2 * 2 = 34.25 for item 2.
    want.push_back("TUL_JObjReqAnim#4(" + j(root, 5) + fmt::format("; {})", 30.25f + 2.0f * f32(item)));
    for (u32 t = 12; t <= 19; ++t) want.push_back("mn_8022F3D8(" + j(root, 5) + fmt::format(", {:#x}, 0x400)", t));
    want.push_back("TUL_JObjAnim#3(" + j(root, 5) + ")");
    // An unselected panel takes the end of its range, 6, and not the start, 5; the selected one
    // starts at 7.
    want.push_back("TUL_JObjReqAnimAll#2(" + j(root, 7) + (selected ? "; 7)" : "; 6)"));
    want.push_back("TUL_JObjAnimAll#1(" + j(root, 7) + ")");
    want.push_back(selected ? "TUL_JObjReqAnim#5(" + j(root, 9) + "; 9)"
                            : "TUL_JObjSetFlagsAll#0(" + j(root, 9) + ", 0x10)");
    // Stepped in both cases, even when the joint has just been hidden.
    want.push_back("TUL_JObjAnim#4(" + j(root, 9) + ")");
    if (!selected) want.push_back("TUL_JObjSetFlagsAll#1(" + j(root, 11) + ", 0x10)");
    want.push_back("TUL_JObjAddChild(" + j(kRoot, 20 + slot) + fmt::format(", {:#x})", root));
  };
  panel(0, 0, a, false);
  // Item 1 is asked about a second time and then left without a panel, so slot 1 goes to item 2.
  want.push_back("mn_80229938#1(0x3, 0x1)");
  panel(2, 1, c, true);
  for (const std::string& s : Log{"TUL_JObjReqAnimAll#3(" + j(kRoot, 14) + "; 120)",
                                   "TUL_JObjAnimAll#2(" + j(kRoot, 14) + ")",
                                   "TUL_SisLib_803A5ACC(0x0, 0x7; -9.5; 9.1; 17; 364.68332; 38.38772)",
                                   "TUL_SisLib_803A6368(0x80930000, 0x702)"})
    want.push_back(s);
  // The joint lookups are left out here and checked by themselves at the end of the test.
  const Log got = t.b.log_without({"lb_80011E24"});
  // Running to the longer length reports an absent or surplus call at its index instead of reading
  // past the end.
  for (u32 i = 0; i < std::max(got.size(), want.size()); ++i)
    EXPECT_EQ(i < got.size() ? got[i] : "", i < want.size() ? want[i] : "") << i;
  EXPECT_EQ(t.b.f.cpu().regs.gpr[3], kGObj);
  // The record: page, cursor, state, the byte not written, the 42 joints, the caption.
  EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord), 0x030201CDu);
  for (u32 i = 0; i < 42; ++i) EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord + 4 + 4 * i), joint_of(kRoot, i)) << i;
  // The caption follows the 42 joints: 4 + 42 * 4 = 0xAC, the last word of the 0xB0 bytes
  // allocated.
  EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord + 0xAC), kText);
  EXPECT_EQ(rt::read32(t.b.f.cpu(), kText + 0x24), 0x3D5566CFu);  // 0.0521f
  EXPECT_EQ(rt::read32(t.b.f.cpu(), kText + 0x28), 0x3D5566CFu);
  // The 42 lookups, one joint each, in index order.
  Log lookups;
  for (const std::string& s : t.b.log)
    if (s.rfind("lb_80011E24", 0) == 0) lookups.push_back(s);
  ASSERT_EQ(lookups.size(), 42u);
  for (u32 i = 0; i < 42; ++i) EXPECT_EQ(lookups[i], fmt::format("lb_80011E24(0x80b00000, {})", i));
}

// The calls of the page's own joints 3 and 14, the save-data questions and the caption.
Log page_calls(const Built& t) {
  Log out;
  const std::string j3 = t.j(kRoot, 3), j14 = t.j(kRoot, 14);
  // Joint 3 is matched together with the character after it, so only calls that have it as their
  // last or only address count. The text kept is the name with its site, plus all from the first
  // semicolon on, so the joint addresses drop out.
  for (const std::string& s : t.b.log)
    if (s.find(j3 + ")") != std::string::npos || s.find(j3 + ";") != std::string::npos ||
        s.find(j14) != std::string::npos || s.rfind("gmMainLib", 0) == 0 || s.rfind("TUL_SisLib", 0) == 0)
      out.push_back(s.substr(0, s.find('(')) + s.substr(s.find(';') == std::string::npos ? s.size() : s.find(';')));
  return out;
}

TEST(MenuPageBuild, OpeningPictureAndCaptionCases) {
  struct Case {
    const char* name;
    Page page;
    Log calls;  // name#site and float arguments of page_calls
  };
  const Log caption = {"TUL_SisLib_803A5ACC; -9.5; 9.1; 17; 364.68332; 38.38772)", "TUL_SisLib_803A6368"};
  const auto with_caption = [&](Log l) {
    l.insert(l.end(), caption.begin(), caption.end());
    return l;
  };
  // An item's usual picture frame is 100 + 10 * item. Only page 0 item 4 and page 1 item 0 ask the
  // save data first: an answer of 0 gives 15 or 17, and 1 gives the usual 140 or 100. With nothing
  // selectable, the picture and caption of the cursor item still appear.
  const Case cases[] = {
      {"state 0 leaves joint 3", {.state = 0},
       with_caption({"TUL_JObjReqAnimAll#3; 120)", "TUL_JObjAnimAll#2"})},
      {"state 3 opens back", {.state = 3},
       with_caption({"TUL_JObjReqAnim#0; 13)", "TUL_JObjAnim#0", "TUL_JObjReqAnimAll#3; 120)", "TUL_JObjAnimAll#2"})},
      {"page 0 item 4 before it is unlocked", {.page = 0, .count = 5, .cursor = 4, .state = 0, .saves = 0},
       with_caption({"gmMainLib_8015EE90", "TUL_JObjReqAnimAll#3; 15)", "TUL_JObjAnimAll#2"})},
      {"page 0 item 4 unlocked", {.page = 0, .count = 5, .cursor = 4, .state = 0, .saves = 1},
       with_caption({"gmMainLib_8015EE90", "TUL_JObjReqAnimAll#3; 140)", "TUL_JObjAnimAll#2"})},
      {"page 0 item 3 asks nothing", {.page = 0, .count = 5, .cursor = 3, .state = 0, .saves = 0},
       with_caption({"TUL_JObjReqAnimAll#3; 130)", "TUL_JObjAnimAll#2"})},
      {"page 1 item 0 before it is unlocked", {.page = 1, .count = 5, .cursor = 0, .state = 0, .saves = 0},
       with_caption({"gmMainLib_8015EDD4", "TUL_JObjReqAnimAll#3; 17)", "TUL_JObjAnimAll#2"})},
      {"page 1 item 0 unlocked", {.page = 1, .count = 5, .cursor = 0, .state = 0, .saves = 1},
       with_caption({"gmMainLib_8015EDD4", "TUL_JObjReqAnimAll#3; 100)", "TUL_JObjAnimAll#2"})},
      {"page 1 item 4 asks nothing", {.page = 1, .count = 5, .cursor = 4, .state = 0, .saves = 0},
       with_caption({"TUL_JObjReqAnimAll#3; 140)", "TUL_JObjAnimAll#2"})},
      {"no pictures, no captions", {.state = 0, .pictures = 0, .text_ids = 0}, {}},
      {"nothing selectable", {.state = 0, .selectable = {}},
       with_caption({"TUL_JObjReqAnimAll#3; 120)", "TUL_JObjAnimAll#2"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Built t(k.page);
    EXPECT_EQ(page_calls(t), k.calls);
    // The record starts out filled with 0xCD, so a 0 here proves that the build stores the empty
    // caption pointer itself.
    EXPECT_EQ(rt::read32(t.b.f.cpu(), kRecord + 0xAC), k.page.text_ids ? kText : 0u);
    EXPECT_EQ(rt::read8(t.b.f.cpu(), kRecord + 2), k.page.state);
    // Each finished panel is hung on its slot by one TUL_JObjAddChild, so the number of entries
    // removed from the log is the number of panels built.
    const u32 panels = u32(t.b.log.size() - t.b.log_without({"TUL_JObjAddChild"}).size());
    EXPECT_EQ(panels, k.page.selectable.size());
  }
}

TEST(MenuPageBuild, AllocationFailureReportsAndAsserts) {
  Bench b;
  // With no items in the entry, there is nothing to ask about before the allocation.
  b.f.set_u8(kPages + 12, 0);
  b.answers["GObj_Create"] = {kGObj};
  b.answers["TUL_JObjLoadJoint"] = {kRoot};
  b.answers["TUL_MemAlloc"] = {0};
  b.stop_at_assert();
  // The exception comes from the __assert stub and leaves run() before it stores the write log, so
  // only the call log can be examined afterwards.
  EXPECT_THROW(b.run(kBuild, kCalls, {0}), std::runtime_error);
  const Log tail(b.log.end() - 2, b.log.end());
  EXPECT_EQ(tail, (Log{"OSReport(0x803eb958)", "__assert(0x803eb970, 1629, 0x803eb97c)"}));
}

}  // namespace
}  // namespace korv::game::menu_page_build
