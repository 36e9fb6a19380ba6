// The main menu's item panel motion on the port fixture, in both
// floating-point modes: the item that becomes selected (its parts' frames
// kept at their offset into the selected ranges, the pointer stretched,
// placed and turned toward its target, the matrix dirty marking), the item
// that loses the selection, and every frame's pass over the panels (the
// ranges per item, part 3's end, the pointer's travel, arrival in the
// direction of the distance's sign, a NaN distance, the ten shrinking steps
// to exactly 0) with the accessors' asserts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/menu_page_bench.h"
#include "ppc/fp.h"

namespace korv::game::menu_item_panel_motion {
namespace {

using namespace menu_page_bench;
using Log = std::vector<std::string>;

constexpr u32 kSelected = 0x80229F60, kDeselected = 0x8022A440, kPanels = 0x8022A5D0;
constexpr u32 kGObj = 0x80900000, kRoot = 0x80B00000, kRecord = 0x80920000, kPanel = 0x80C00000;
// The point address the every-frame pass hands to both measurements. The selected item's log has a
// different one, 0x803b84e8, so the two functions' measurements can be told apart.
constexpr u32 kPoint2 = 0x803B84F4;
constexpr u32 kScaleY = 0x30, kRotZ = 0x24, kTrans = 0x38, kFlags = 0x14;

// Part k is the panel's joint 2k + 3, so part 0 is joint 3 and part 5 is joint 13. Changing this
// mapping moves each expected address in the logs as well as the joints that are seeded.
u32 part(u32 panel, u32 k) { return joint_of(panel, 2 * k + 3); }
// Comparing bit patterns is stricter than comparing floats: it separates 0 from -0 and shows a
// last-bit rounding difference.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Guest memory and callee answers shared by the tests. The constructor sets up a scene that runs
// to its end, and a test then overrides single answers or joints before its run, because a
// callee's effect is looked up by name.
struct Motion {
  Bench b{{"mn_80229F60", "mn_8022A440", "mn_8022A5D0"}};
  f32 a[3] = {1.5f, 2.5f, 0.25f};    // part 5's measured point
  f32 t41[3] = {11.5f, -7.5f, 3.0f};  // joint 41's
  Motion() {
    b.f.set_u8(kState, 4);
    b.f.set_f32(kPages + 20 * 4 + 4, 0.1f);  // the label frame of the menu state's page
    b.f.set_u8(kPages + 20 * 4 + 12, 5);
    // This byte is 3 here and 5 on the menu state's page, and the difference matters: the
    // every-frame pass asks about items 0, 1 and 2 only, so the count comes from the record's page
    // even though the query itself is given page 4.
    b.f.set_u8(kPages + 20 * 3 + 12, 3);    // the record's page
    b.f.set_u32(kGObj + 0x2C, kRecord);
    // The record starts with its page number, and its 42 joint pointers follow from offset 4.
    // Joint 41, the last of them, is the one the pointer is aimed at.
    b.f.set_u8(kRecord, 3);
    for (u32 i = 0; i < 42; ++i) b.f.set_u32(kRecord + 4 + 4 * i, joint_of(kRoot, i));
    // Joint 20 + s leads to the panel of slot s through its word at 0x10. Panels lie 0x10000
    // apart, so an address in a log shows at once which slot it belongs to.
    for (u32 s = 0; s < 3; ++s) b.f.set_u32(joint_of(kRoot, 20 + s) + 0x10, kPanel + 0x10000 * s);
    // Parts 0 and 2 have two ranges each, 12 bytes apart: the first for an unselected item, the
    // second for the selected one. The starts 1, 3, 5, 7 and 9 all differ, so a frame taken from
    // the wrong range gives a wrong number in the log.
    b.set_range(kPart0, 1, 2, 1.5f);
    b.set_range(kPart0 + 12, 3, 4, 3.5f);
    b.set_range(kPart2, 5, 6, 5.5f);
    b.set_range(kPart2 + 12, 7, 8, 7.5f);
    b.set_range(kPart3, 9, 10, -0.1f);
    // Answers a measurement by writing three floats where r5 points. Any joint other than 41 gets
    // part 5's point, so the distance is t41 - a: with the defaults x is 11.5 - 1.5 = 10 and y is
    // -7.5 - 2.5 = -10.
    b.effects["lb_8000B1CC"] = [this](rt::Cpu& c) {
      const f32* v = c.regs.gpr[3] == joint_of(kRoot, 41) ? t41 : a;
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
    };
    b.fanswers["atan2f"] = {0.75};
    b.fanswers["mn_8022ED6C"] = {0, 0, 0};
  }
  void set_joint(u32 j, u32 flags, f32 scale, f32 x, f32 y, f32 z) {
    b.f.set_u32(j + kFlags, flags);
    b.f.set_f32(j + kScaleY, scale);
    b.f.set_f32(j + kTrans, x);
    b.f.set_f32(j + kTrans + 4, y);
    b.f.set_f32(j + kTrans + 8, z);
    // -9 is a marker no step produces, so a rotation that was not written stays recognizable.
    b.f.set_f32(j + kRotZ, -9.0f);
  }
  f32 get(u32 addr) { return std::bit_cast<f32>(rt::read32(b.f.cpu(), addr)); }
  // The joints whose scale y the last call wrote, in store order.
  std::vector<u32> scale_store_order(u32 a, u32 b2) {
    // A joint written twice is listed twice, so the result shows the number of scale writes as
    // well as their order.
    std::vector<u32> out;
    for (const auto& e : b.last)
      if (e.addr == a + kScaleY || e.addr == b2 + kScaleY) out.push_back(e.addr - kScaleY);
    return out;
  }
  std::vector<u32> dirty() {
    // Collects r3, the marked joint, of each call to TUL_JObjSetMtxDirtySub. The order is that of
    // the calls, which lets a test match markings to writes one by one.
    std::vector<u32> out;
    for (const auto& c : b.f.calls_to(0x803732E8)) out.push_back(c.arg(3));
    return out;
  }
};

// Runs each test under the floating-point mode given as its parameter. The mode outlives the
// fixture object, so the destructor puts it back to 0; without that, a later test in the same
// process would inherit it.
struct ItemPanelMotion : ::testing::TestWithParam<u8> {
  ItemPanelMotion() { ppc::set_fp_mode(GetParam()); }
  ~ItemPanelMotion() override { ppc::set_fp_mode(0); }
};

// One entry per call site, in guest order, so a callee that is called from several places is
// repeated. A site inside a loop stands once: mn_8022F3D8 has one entry but is expected eight
// times, for 12 through 19.
const std::vector<std::string> kSelectedCalls = {
    "lb_8001204C",        "TUL_JObjReqAnimAll",     "TUL_JObjAnimAll",    "TUL_JObjReqAnim",
    "mn_8022F3D8",        "TUL_JObjAnim",           "mn_8022F298",        "TUL_JObjReqAnimAll",
    "TUL_JObjAnimAll",    "mn_8022F298",            "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",
    "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",        "TUL_JObjClearFlagsAll", "TUL_JObjClearFlagsAll",
    "lb_8000B1CC",        "lb_8000B1CC",            "atan2f",             "TUL_JObjSetMtxDirtySub",
    "__assert"};

// Left out of the log comparison because the tests check these calls separately, through dirty()
// and through calls_to on the assert's address.
const Log kMotionNoise = {"TUL_JObjSetMtxDirtySub", "__assert"};

TEST_P(ItemPanelMotion, ItemBecomesSelected) {
  Motion t;
  const u32 p5 = part(kPanel, 5), p6 = part(kPanel, 6);
  // Both flag words are ones that let a write mark its joint, 0 for part 5 and 0x00800040 for part
  // 6, so the five writes should give five markings. The translation has three different values to
  // expose a swapped axis.
  t.set_joint(p5, 0x00000000, 0.5f, 4.5f, -2.25f, 8.0f);
  t.set_joint(p6, 0x00800040, 0.25f, 0.0f, 0.0f, 0.0f);
  // Part 0 at frame 1.75 is 0.75 into its unselected range, which starts at 1, so it must continue
  // at 3 + 0.75 = 3.75. Part 2 at 5.5 is 0.5 past 5 and continues at 7.5.
  t.b.fanswers["mn_8022F298"] = {1.75, 5.5};  // parts 0 and 2
  t.b.run(kSelected, kSelectedCalls, {kGObj, kPanel, 3});
  const auto j = [](u32 k) { return fmt::format("{:#x}", part(kPanel, k)); };
  // A number after # names the call site, not a running count, and a callee planted only once has
  // none. The requested label frame is the page's frame plus twice the item: 0.1 + 6 for item 3.
  Log want = {"lb_8001204C(0x80c00000, 0x803eae7c, 7)", "TUL_JObjReqAnimAll#0(" + j(1) + "; 1)",
              "TUL_JObjAnimAll#0(" + j(1) + ")", fmt::format("TUL_JObjReqAnim({}; {})", j(1), 0.1f + 6.0f)};
  for (u32 k = 12; k <= 19; ++k) want.push_back(fmt::format("mn_8022F3D8({}, {:#x}, 0x400)", j(1), k));
  for (const std::string& s :
       Log{"TUL_JObjAnim(" + j(1) + ")", "mn_8022F298#0(" + j(0) + ")",
           fmt::format("TUL_JObjReqAnimAll#1({}; {})", j(0), 3.0f + (1.75f - 1.0f)), "TUL_JObjAnimAll#1(" + j(0) + ")",
           "mn_8022F298#1(" + j(2) + ")", fmt::format("TUL_JObjReqAnimAll#2({}; {})", j(2), 7.0f + (5.5f - 5.0f)),
           "TUL_JObjAnimAll#2(" + j(2) + ")", "TUL_JObjReqAnimAll#3(" + j(3) + "; 9)",
           "TUL_JObjAnimAll#3(" + j(3) + ")", "TUL_JObjClearFlagsAll#0(" + j(3) + ", 0x10)",
           "TUL_JObjClearFlagsAll#1(" + j(4) + ", 0x10)", "lb_8000B1CC#0(" + j(5) + ", 0x803b84e8, stack)",
           "lb_8000B1CC#1(0x80b02a00, 0x803b84e8, stack)", "atan2f(-10; 10)"})
    want.push_back(s);
  EXPECT_EQ(t.b.log_without(kMotionNoise), want);
  // The range start read and written back unchanged.
  EXPECT_EQ(t.b.stores_in(kPart0, kPart0 + 4).size(), 1u);
  EXPECT_EQ(t.get(kPart0), 1.0f);
  EXPECT_EQ(t.get(p5 + kScaleY), 2.0f);
  EXPECT_EQ(t.get(p6 + kScaleY), 2.0f);
  // Part 6 takes over part 5's translation, so the pointer starts its travel from there.
  EXPECT_EQ(t.get(p6 + kTrans), 4.5f);
  EXPECT_EQ(t.get(p6 + kTrans + 4), -2.25f);
  EXPECT_EQ(t.get(p6 + kTrans + 8), 8.0f);
  EXPECT_EQ(t.get(p5 + kTrans), 4.5f);
  // The angle is the stub's fixed answer, not the real arc tangent of (-10, 10). The logged
  // arguments check the input, and this checks that the result reaches both parts.
  EXPECT_EQ(t.get(p5 + kRotZ), 0.75f);
  EXPECT_EQ(t.get(p6 + kRotZ), 0.75f);
  // Scale 5, scale 6, translation 6, rotation 5, rotation 6.
  EXPECT_EQ(t.dirty(), (std::vector<u32>{p5, p6, p6, p5, p6}));
  EXPECT_TRUE(t.b.f.calls_to(0x80388220).empty());
}

TEST_P(ItemPanelMotion, DirtyMarkingFollowsTheFlags) {
  struct Case {
    u32 flags;
    bool marked;
  };
  // In these cases 0x40 suppresses the marking unless 0x00800000 is set too, while 0x02000000
  // suppresses it even together with 0x00800000.
  for (const Case k : {Case{0x00000000, true}, Case{0x00000040, false}, Case{0x00800040, true},
                       Case{0x02000000, false}, Case{0x02800000, false}}) {
    SCOPED_TRACE(k.flags);
    Motion t;
    const u32 p5 = part(kPanel, 5), p6 = part(kPanel, 6);
    // Part 5 carries 0x40 and so adds no markings of its own. What is left are part 6's three
    // writes: scale, translation and rotation.
    t.set_joint(p5, 0x40, 0.5f, 0, 0, 0);
    t.set_joint(p6, k.flags, 0.5f, 0, 0, 0);
    t.b.run(kSelected, kSelectedCalls,
            {kGObj, kPanel, 0});
    EXPECT_EQ(t.dirty(), k.marked ? (std::vector<u32>{p6, p6, p6}) : std::vector<u32>{});
  }
}

TEST_P(ItemPanelMotion, ItemLosesTheSelection) {
  Motion t;
  // Seeded with nonzero values because losing the selection must leave these three joints
  // untouched, which the store check at the end confirms over 0x80 bytes of each.
  for (const u32 k : {3u, 5u, 6u}) t.set_joint(part(kPanel, k), 0, 1.25f, 1, 2, 3);
  // The reverse of the selecting case: 3.25 lies 0.25 into the selected range that starts at 3, so
  // part 0 continues at 1 + 0.25 = 1.25. Part 2 keeps no offset and restarts at 5.
  t.b.fanswers["mn_8022F298"] = {3.25};
  t.b.run(kDeselected,
          {"lb_8001204C", "TUL_JObjReqAnimAll", "TUL_JObjAnimAll", "TUL_JObjReqAnim", "mn_8022F3D8", "TUL_JObjAnim",
           "mn_8022F298", "TUL_JObjReqAnimAll", "TUL_JObjAnimAll", "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",
           "TUL_JObjSetFlagsAll"},
          {0, kPanel, 2});
  const auto j = [](u32 k) { return fmt::format("{:#x}", part(kPanel, k)); };
  Log want = {"lb_8001204C(0x80c00000, 0x803eae7c, 7)", "TUL_JObjReqAnimAll#0(" + j(1) + "; 0)",
              "TUL_JObjAnimAll#0(" + j(1) + ")", fmt::format("TUL_JObjReqAnim({}; {})", j(1), 0.1f + 4.0f)};
  for (u32 k = 12; k <= 19; ++k) want.push_back(fmt::format("mn_8022F3D8({}, {:#x}, 0x400)", j(1), k));
  for (const std::string& s :
       Log{"TUL_JObjAnim(" + j(1) + ")", "mn_8022F298(" + j(0) + ")",
           fmt::format("TUL_JObjReqAnimAll#1({}; {})", j(0), 1.0f + (3.25f - 3.0f)), "TUL_JObjAnimAll#1(" + j(0) + ")",
           "TUL_JObjReqAnimAll#2(" + j(2) + "; 5)", "TUL_JObjAnimAll#2(" + j(2) + ")",
           "TUL_JObjSetFlagsAll(" + j(4) + ", 0x10)"})
    want.push_back(s);
  // Compared unfiltered, unlike the selected item's log, so a logged matrix marking would fail
  // here too.
  EXPECT_EQ(t.b.log, want);
  for (const u32 k : {3u, 5u, 6u}) EXPECT_TRUE(t.b.stores_in(part(kPanel, k), part(kPanel, k) + 0x80).empty()) << k;
}

const std::vector<std::string> kPanelCalls = {"mn_80229938",         "lb_8001204C",         "mn_8022ED6C",
                                              "mn_8022ED6C",         "mn_8022ED6C",         "TUL_JObjSetFlagsAll",
                                              "TUL_JObjSetFlagsAll", "lb_8000B1CC",         "lb_8000B1CC",
                                              "TUL_JObjSetMtxDirtySub", "__assert"};

TEST_P(ItemPanelMotion, EveryFramePassOverThePanels) {
  // Items 0 and 2 selectable (slots 0 and 1), item 2 selected, its pointer shrinking.
  Motion t;
  t.b.effects["mn_80229938"] = [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 4u);  // the menu state's page, not the record's
    c.regs.gpr[3] = c.regs.gpr[4] == 1 ? 0 : 1;
  };
  t.b.fanswers["mn_8022ED6C"] = {0, 0, 9.5, 0, 0, 10.0};  // part 3 ends only on item 2
  // Slots are counted over selectable items only. Item 1 is refused, so item 2 takes slot 1 and
  // its panel is the second one.
  const u32 sel = kPanel + 0x10000;
  t.set_joint(part(sel, 6), 0, 1.5f, 0, 0, 0);
  t.set_joint(part(sel, 5), 0, 0.75f, 0, 0, 0);
  t.b.run(kPanels, kPanelCalls, {kGObj, 2});
  const auto j = [](u32 panel, u32 k) { return fmt::format("{:#x}", part(panel, k)); };
  // Item 0 animates with the unselected ranges at 0x803eb360 and 0x803eb378, item 2 with those 12
  // bytes further on. Part 3 uses the same range for both and gets flag 0x10 only when its frame
  // reaches the range's end, 10; item 0's 9.5 does not.
  EXPECT_EQ(t.b.log_without(kMotionNoise),
            (Log{"mn_80229938(0x4, 0x0)", "lb_8001204C(0x80c00000, 0x803eae7c, 7)",
                 "mn_8022ED6C#0(" + j(kPanel, 0) + ", 0x803eb360)", "mn_8022ED6C#1(" + j(kPanel, 2) + ", 0x803eb378)",
                 "mn_8022ED6C#2(" + j(kPanel, 3) + ", 0x803eb390)", "mn_80229938(0x4, 0x1)",
                 "mn_80229938(0x4, 0x2)", "lb_8001204C(0x80c10000, 0x803eae7c, 7)",
                 "mn_8022ED6C#0(" + j(sel, 0) + ", 0x803eb36c)", "mn_8022ED6C#1(" + j(sel, 2) + ", 0x803eb384)",
                 "mn_8022ED6C#2(" + j(sel, 3) + ", 0x803eb390)", "TUL_JObjSetFlagsAll#0(" + j(sel, 3) + ", 0x10)"}));
  // Shrinking takes 0.2 off both scales in one pass: 1.5 becomes 1.3 for part 6, and 0.75 becomes
  // 0.55 for part 5. The sums are written as f32 additions to get the same rounding.
  EXPECT_EQ(t.get(part(sel, 6) + kScaleY), 1.5f + -0.2f);
  EXPECT_EQ(t.get(part(sel, 5) + kScaleY), 0.75f + -0.2f);
  // Part 6's scale first, then part 5's.
  EXPECT_EQ(t.scale_store_order(part(sel, 5), part(sel, 6)), (std::vector<u32>{part(sel, 6), part(sel, 5)}));
}

// Part 6's scale picks the phase. At 2 the pointer is measured and travels, between 0 and 2 it
// shrinks in place without measuring, and at 0 or below nothing is changed.
TEST_P(ItemPanelMotion, PointerTravelsArrivesAndShrinks) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Nine adds of -0.2 from 2.0: the last shrinking step before the clamp.
  f32 ninth = 2.0f;
  // Built by repeated addition because the rounding errors add up; 2 - 9 * 0.2 worked out at once
  // could give another float. The two asserts below make sure that exactly the next step reaches 0
  // or less.
  for (int i = 0; i < 9; ++i) ninth += -0.2f;
  ASSERT_GT(ninth, 0.0f);
  ASSERT_LE(ninth + -0.2f, 0.0f);
  struct Case {
    const char* name;
    f32 scale6, scale5;
    f32 t[3];       // part 6's translation before
    f32 bx;         // joint 41's measured x (part 5's is 1.5)
    f32 scale6_after, scale5_after;
    f32 t_after[3];
    bool hidden, measured;
  };
  // The y and z distances are the same in each case, -10 and 2.75, since only joint 41's x varies.
  const f32 dy = -7.5f - 2.5f, dz = 3.0f - 0.25f;
  // Travel adds a tenth of the distance, then compares x. With a distance of 5, 4.6 + 0.5 = 5.1
  // has passed it, so the translation is set to the distance itself and the first shrinking step
  // follows in the same pass. Going left, -4.6 - 0.5 = -5.1 arrives at -5, but -4.0 - 0.5 = -4.5
  // does not. A NaN distance fails the comparison, so the scales stay at 2.
  const Case cases[] = {
      {"travels", 2.0f, 2.0f, {0, 1, 2}, 6.5f, 2.0f, 2.0f,
       {0 + 5.0f / 10.0f, 1 + dy / 10.0f, 2 + dz / 10.0f}, false, true},
      // Only x is compared, in the direction of its sign.
      {"arrives", 2.0f, 2.0f, {4.6f, 100, 100}, 6.5f, 2.0f + -0.2f, 2.0f + -0.2f, {5.0f, dy, dz}, false, true},
      {"arrives going left", 2.0f, 2.0f, {-4.6f, 0, 0}, -3.5f, 2.0f + -0.2f, 2.0f + -0.2f, {-5.0f, dy, dz}, false,
       true},
      {"left, not yet", 2.0f, 2.0f, {-4.0f, 0, 0}, -3.5f, 2.0f, 2.0f,
       {-4.0f + -5.0f / 10.0f, dy / 10.0f, dz / 10.0f}, false, true},
      {"zero distance arrives at 0", 2.0f, 2.0f, {0, 0, 0}, 1.5f, 2.0f + -0.2f, 2.0f + -0.2f, {0, dy, dz}, false,
       true},
      {"NaN distance never arrives", 2.0f, 2.0f, {0, 0, 0}, nan, 2.0f, 2.0f, {nan, dy / 10.0f, dz / 10.0f}, false,
       true},
      {"shrinks", 1.8f, 1.0f, {7, 8, 9}, 6.5f, 1.8f + -0.2f, 1.0f + -0.2f, {7, 8, 9}, false, false},
      {"the tenth step clamps", ninth, 0.9f, {7, 8, 9}, 6.5f, 0.0f, 0.0f, {7, 8, 9}, true, false},
      {"at 0 nothing", 0.0f, 0.5f, {7, 8, 9}, 6.5f, 0.0f, 0.5f, {7, 8, 9}, false, false},
      {"below 0 nothing", -0.5f, 0.5f, {7, 8, 9}, 6.5f, -0.5f, 0.5f, {7, 8, 9}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Motion t;
    t.t41[0] = k.bx;
    // Only item 0 is selectable, which leaves one panel and so at most one pair of measurements to
    // check.
    t.b.effects["mn_80229938"] = [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0; };
    const u32 p5 = part(kPanel, 5), p6 = part(kPanel, 6);
    t.set_joint(p5, 0, k.scale5, 0, 0, 0);
    t.set_joint(p6, 0, k.scale6, k.t[0], k.t[1], k.t[2]);
    t.b.run(kPanels, kPanelCalls, {kGObj, 0});
    EXPECT_EQ(bits(t.get(p6 + kScaleY)), bits(k.scale6_after));
    EXPECT_EQ(bits(t.get(p5 + kScaleY)), bits(k.scale5_after));
    for (u32 i = 0; i < 3; ++i) {
      const f32 got = t.get(p6 + kTrans + 4 * i);
      // NaN never equals itself and its bits may vary, so only its being NaN is checked.
      if (std::isnan(k.t_after[i]))
        EXPECT_TRUE(std::isnan(got)) << i;
      else
        EXPECT_EQ(bits(got), bits(k.t_after[i])) << i;
    }
    // Part 4 is hidden only on the step that clamps the scale to 0. Later passes find the scale at
    // 0 and do not repeat the call.
    EXPECT_EQ(t.b.f.calls_to(0x80371D9C).size(), k.hidden ? 1u : 0u);
    const auto measures = t.b.f.calls_to(0x8000B1CC);
    // Fatal on purpose: the lines below index the measurements and would read past the end of a
    // shorter list.
    ASSERT_EQ(measures.size(), k.measured ? 2u : 0u);
    if (k.measured) {
      EXPECT_EQ(measures[0].arg(3), p5);
      EXPECT_EQ(measures[0].arg(4), kPoint2);
      EXPECT_EQ(measures[1].arg(3), joint_of(kRoot, 41));
      EXPECT_EQ(measures[1].arg(4), kPoint2);
    }
    EXPECT_TRUE(t.b.f.calls_to(0x80388220).empty());
  }
}

TEST_P(ItemPanelMotion, AccessorsAssertOnAMissingJoint) {
  struct Case {
    const char* name;
    u32 fn;
    u32 null_part;  // the part lb_8001204C answers 0 for
    u32 flags5;
    f32 scale6;
  };
  // A null_part of 99 means that no part is missing. Part 5's scale add needs part 6's scale at 1,
  // because at 2 the pointer would travel first instead of going straight to the shrinking step.
  const Case cases[] = {
      {"selected: part 5 scale write", kSelected, 5, 0, 2.0f},
      {"selected: part 6 scale write", kSelected, 6, 0, 2.0f},
      {"selected: rotation of a joint with 0x20000", kSelected, 99, 0x20000, 2.0f},
      {"every frame: part 6 scale read", kPanels, 6, 0, 2.0f},
      {"every frame: part 5 scale add", kPanels, 5, 0, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Motion t;
    t.b.effects["mn_80229938"] = [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0; };
    t.set_joint(part(kPanel, 5), k.flags5, 1.0f, 0, 0, 0);
    t.set_joint(part(kPanel, 6), 0, k.scale6, 0, 0, 0);
    const u32 null_part = k.null_part;
    t.b.effects["lb_8001204C"] = [null_part](rt::Cpu& c) {
      if (null_part < 7) rt::write32(c, c.regs.gpr[4] + 4 * null_part, 0);
    };
    std::vector<u32> lines, texts;
    // Throwing is what ends the guest function here; a stub that returned would let the accessor
    // go on with the bad joint.
    t.b.f.stub(0x80388220, [&lines, &texts](rt::Cpu& c) {
      lines.push_back(c.regs.gpr[4]);
      texts = {c.regs.gpr[3], c.regs.gpr[5]};
      throw std::runtime_error("assert");
    });
    // The accessors' asserts take their texts from the guest code before each call.
    std::vector<std::string> calls = k.fn == kPanels ? kPanelCalls : kSelectedCalls;
    // Drops the trailing __assert entry, since the assert sites are planted by hand below with the
    // instructions that load their arguments.
    calls.pop_back();
    const u32 after = k.fn + 4 * u32(calls.size());
    for (u32 a = 0; a < 12; ++a) {
      const u32 at = after + 24 * a;
      // lis r3 / addi r3 / li r4, line / lis r5 / addi r5, distinct per site.
      for (const auto& [off, word] : {std::pair{0u, 0x3C60803Fu}, {4u, 0x38631000u + 0x10 * a}, {8u, 0x38800064u + a},
                                      {12u, 0x3CA0803Fu}, {16u, 0x38A51008u + 0x10 * a}})
        t.b.f.set_u32(at + off, word);
      t.b.f.set_u32(at + 20, bl_word(at + 20, 0x80388220));
    }
    // The word for blr, which closes the planted function after its last site.
    t.b.f.set_u32(after + 24 * 12, 0x4E800020);
    const std::vector<u32> args = k.fn == kPanels ? std::vector<u32>{kGObj, 0} : std::vector<u32>{kGObj, kPanel, 0};
    // Sets the bench's function and call list and plants the calls directly, so that the throwing
    // call can sit inside EXPECT_THROW.
    t.b.fn = k.fn;
    t.b.planted = calls;
    for (u32 i = 0; i < args.size(); ++i) t.b.f.cpu().regs.gpr[3 + i] = args[i];
    for (u32 i = 0; i < calls.size(); ++i) t.b.f.set_u32(k.fn + 4 * i, bl_word(k.fn + 4 * i, callee(calls[i]).addr));
    EXPECT_THROW(t.b.f.call(k.fn), std::runtime_error);
    // One assert, with the file, line and message words of one site.
    ASSERT_EQ(lines.size(), 1u);
    // Recovers the site from the line number. A line below 100 wraps to a huge unsigned value and
    // is caught by the bound check too.
    const u32 site = lines[0] - 100;
    ASSERT_LT(site, 12u);
    EXPECT_EQ(texts, (std::vector<u32>{0x803F1000 + 0x10 * site, 0x803F1008 + 0x10 * site}));
  }
}

// Each write's dirty marking returns after its own site, in the order of
// the writes: the selected item's two scales, the translation and the two
// turns; every frame's pointer: the shrinking adds and the clamp, the
// travel's three adds, the arrival's translation and two adds.
TEST_P(ItemPanelMotion, EachMarkingReturnsAfterItsOwnSite) {
  constexpr u32 kDirty = 0x803732E8;
  // Replaces the single marking entry by n in a row, one site per write, and shifts the entries
  // after it. The list is taken by value, so the shared one stays as it is.
  const auto with_markings = [](std::vector<std::string> calls, u32 n) {
    const auto at = std::find(calls.begin(), calls.end(), "TUL_JObjSetMtxDirtySub");
    calls.insert(at, n - 1, "TUL_JObjSetMtxDirtySub");
    return calls;
  };
  // Turns marking numbers into return offsets: a call at word i returns to 4 * i + 4. In the panel
  // list the first marking is word 9, so marking 0 returns at 40 and the travel's 4, 5 and 6 at
  // 56, 60 and 64.
  const auto offsets = [](const std::vector<std::string>& calls, const std::vector<u32>& marks) {
    std::vector<u32> all, out;
    for (u32 i = 0; i < calls.size(); ++i)
      if (calls[i] == "TUL_JObjSetMtxDirtySub") all.push_back(4 * i + 4);
    for (const u32 k : marks) out.push_back(all.at(k));
    return out;
  };
  {
    SCOPED_TRACE("selected");
    Motion t;
    t.set_joint(part(kPanel, 5), 0, 0.5f, 0, 0, 0);
    t.set_joint(part(kPanel, 6), 0, 0.25f, 0, 0, 0);
    const auto calls = with_markings(kSelectedCalls, 5);
    t.b.run(kSelected, calls, {kGObj, kPanel, 3});
    EXPECT_EQ(testing::return_offsets(t.b.f, kSelected, kDirty), offsets(calls, {0, 1, 2, 3, 4}));
  }
  struct Case {
    const char* name;
    f32 scale6, scale5, tx;
    std::vector<u32> marks;
  };
  f32 ninth = 2.0f;
  for (int i = 0; i < 9; ++i) ninth += -0.2f;
  // Sites 0 and 1 are the shrinking adds, 2 and 3 the clamp, 4 to 6 the travel, 7 the arrival's
  // translation, and 8 and 9 its own two scale adds. Arriving therefore never uses sites 0 and 1,
  // although it changes the scales by the same step.
  const Case cases[] = {
      {"shrinks", 1.8f, 1.0f, 0, {0, 1}},
      {"clamps", ninth, 0.9f, 0, {0, 1, 2, 3}},
      {"travels", 2.0f, 2.0f, 0, {4, 5, 6}},
      {"arrives", 2.0f, 2.0f, 4.6f, {4, 5, 6, 7, 8, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Motion t;
    t.t41[0] = 6.5f;
    t.b.effects["mn_80229938"] = [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0; };
    t.set_joint(part(kPanel, 5), 0, k.scale5, 0, 0, 0);
    t.set_joint(part(kPanel, 6), 0, k.scale6, k.tx, 0, 0);
    const auto calls = with_markings(kPanelCalls, 10);
    t.b.run(kPanels, calls, {kGObj, 0});
    EXPECT_EQ(testing::return_offsets(t.b.f, kPanels, kDirty), offsets(calls, k.marks));
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ItemPanelMotion, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::menu_item_panel_motion
