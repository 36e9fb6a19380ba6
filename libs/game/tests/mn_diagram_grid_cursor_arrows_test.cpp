// The records grid's cursor and scroll arrows on the port fixture, from the
// rules of the screen: the cursor's X from a single-precision step and its Y
// from one fused double step converted only by its store, the joint checks with their
// lines, the free when the grid goes, the new cursor's process left as the
// engine made it, the forward arrows stepping over display orders that are
// not the identity, and the arrows by entry count.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_cursor_arrows {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 mnDiagram_UpdateScrollArrows = 0x802417D0;
constexpr u32 mnDiagram_UpdateScrollArrowVisibility = 0x80241B4C;
constexpr u32 mnDiagram_CursorProc = 0x80243038;
constexpr u32 mnDiagram_CreateCursor = 0x802433AC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// Globals that the unit reads at fixed addresses. The two bytes at kCursor hold the column first
// and the row second, and the order tables hold 25 fighters and 120 names.
constexpr u32 kScreenGObj = 0x804D6C10;
constexpr u32 kMenuId = 0x804A04F0;
constexpr u32 kCursor = 0x804A04F2;
constexpr u32 kSwitch = 0x804A0500;
constexpr u32 kFighterOrder = 0x804A0750;
constexpr u32 kNameOrder = 0x804A076C;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kData = 0x80600100;
constexpr u32 kCursorGObj = 0x80601000;
constexpr u32 kRoot = 0x80602000;
constexpr u32 kJoints = 0x80604000;  // screen joint i at + 0x100 i
constexpr u32 kParts = 0x80605000;   // cursor descendant i at + 0x100 i
constexpr u32 kProc = 0x80606000;

u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 part(u32 i) { return kParts + 0x100 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared setup for the arrow and cursor tests. The stubs read the sets and nulled_part at call
// time, so a test can change them between runs, and the arrow stubs write each step, hide or show
// into trace in call order.
struct CursorArrows : ::testing::Test {
  testing::PortFixture f;
  std::set<u32> unlocked, names;
  std::vector<std::string> trace;
  u32 nulled_part = 99;  // the cursor descendant the fetch answers 0 for

  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    // Throwing stops the guest function at its failed check, so nothing after the check runs on a
    // null joint. Where no assert is expected, the exception fails the test.
    f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    for (const u32 a : {at::TUL_GObjFree, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70})
      f.stub(a);
    f.stub(at::TUL_JObjSetMtxDirtySub);
    // Register 4 holds the address that receives the joint and register 5 the descendant's index.
    // Writing 0 there imitates a descendant that was not found.
    f.stub(at::lb_80011E24, [this](rt::Cpu& c) {
      f.set_u32(c.regs.gpr[4], c.regs.gpr[5] == nulled_part ? 0 : part(c.regs.gpr[5]));
    });
    f.stub(at::mn_8022ED6C, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 0x803EE780u);
      // The joint's number comes back from its address: 0x80604300 is joint 3.
      trace.push_back("step " + std::to_string((c.regs.gpr[3] - kJoints) / 0x100));
    });
    f.stub(at::TUL_JObjSetFlagsAll, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 16u);
      trace.push_back("hide " + std::to_string((c.regs.gpr[3] - kJoints) / 0x100));
    });
    f.stub(at::TUL_JObjClearFlagsAll, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 16u);
      trace.push_back("show " + std::to_string((c.regs.gpr[3] - kJoints) / 0x100));
    });
    f.stub(at::mn_IsFighterUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked.count(c.regs.gpr[3]); });
    f.stub(at::GetNameText, [this](rt::Cpu& c) { c.regs.gpr[3] = names.count(c.regs.gpr[3]) ? 0x80700000 : 0; });
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 0x08 + 4 * i, joint(i));
    f.set_u32(kCursorGObj + 0x28, kRoot);
    // Orders that are not the identity.
    for (u32 p = 0; p < 25; ++p) f.set_u8(kFighterOrder + p, u8(24 - p));
    // With both tables reversed, position 0 holds name 119 or fighter 24, so code that tests a
    // position instead of the entry stored there gets a different answer.
    for (u32 p = 0; p < 120; ++p) f.set_u8(kNameOrder + p, u8(119 - p));
    // The cursor's process keeps running only while this byte is 30 and the byte at kSwitch is 0,
    // so the placement tests need this value.
    f.set_u8(kMenuId, 30);
    // This is 2^52 + 2^31, the usual PowerPC bias for converting a signed integer to a double.
    f.set_f64(0x804DBF98, 4503601774854144.0);
    // The four dirty sites match the four coordinate writes: X of part 3, Y of part 4, and both X
    // and Y of part 2.
    plant_call_counts(f, at::mnDiagram_CursorProc,
                      {{at::TUL_GObjFree, 1}, {at::lb_80011E24, 3}, {at::__assert, 8}, {at::TUL_JObjSetMtxDirtySub, 4}});
    plant_call_counts(f, at::mnDiagram_UpdateScrollArrows,
                      {{at::mn_8022ED6C, 4}, {at::TUL_JObjSetFlagsAll, 4}, {at::TUL_JObjClearFlagsAll, 4},
                       {at::GetNameText, 2}, {at::mn_IsFighterUnlocked, 2}});
    // The order of this list matters: ArrowsByEntryCount works out site numbers on the basis that
    // the six hides come before the four shows.
    plant_call_counts(f, at::mnDiagram_UpdateScrollArrowVisibility,
                      {{at::TUL_JObjSetFlagsAll, 6}, {at::TUL_JObjClearFlagsAll, 4}});
    plant_calls(f, at::mnDiagram_CreateCursor,
                {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
                 at::TUL_GObj_SetupProc});
  }
  // Clears the recorded calls and the trace so that each run is judged alone, and checks that the
  // function gives back the stack pointer it was entered with. A call that throws doesn't reach
  // that check.
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    f.clear_calls();
    trace.clear();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
};

TEST_F(CursorArrows, TheForwardArrowsStepOverTheOrdersEntries) {
  struct Case {
    const char* what;
    u8 mode;
    u16 view;
    std::set<u32> unlocked, names;
    std::vector<std::string> trace;
  };
  // The sets lie on either side of the two limits. From position 0, ten steps reach the eleventh
  // name, so eleven names leave more rows and ten don't; seven steps reach the eighth fighter, so
  // eight leave another column and seven don't.
  std::set<u32> eleven, ten, eight, seven;
  for (u32 p = 0; p <= 10; ++p) eleven.insert(119 - p);  // names at order positions 0..10
  for (u32 p = 0; p <= 9; ++p) ten.insert(119 - p);
  for (u32 p = 0; p < 8; ++p) eight.insert(24 - p);  // fighters at positions 0..7
  for (u32 p = 0; p < 7; ++p) seven.insert(24 - p);
  // Joints 3 and 4 are the forward and back arrows for rows, 6 and 5 those for columns. A back
  // arrow shows when its view byte is nonzero. Mode 0x80 checks that a nonzero mode other than 1
  // also selects names.
  const Case cases[] = {
      {"eleven names: more rows follow", 1, 0x0000, {}, eleven,
       {"step 3", "show 3", "step 4", "hide 4", "step 5", "hide 5", "step 6", "show 6"}},
      {"ten names: the stepping runs out", 0x80, 0x0000, {}, ten,
       {"step 3", "hide 3", "step 4", "hide 4", "step 5", "hide 5", "step 6", "show 6"}},
      {"eight fighters: more columns follow", 0, 0x0000, eight, {},
       {"step 3", "hide 3", "step 4", "hide 4", "step 5", "hide 5", "step 6", "show 6"}},
      {"seven fighters: none follow", 0, 0x0000, seven, {},
       {"step 3", "hide 3", "step 4", "hide 4", "step 5", "hide 5", "step 6", "hide 6"}},
      {"a view away from the start shows the back arrows", 0, 0x0102, eight, {},
       {"step 3", "hide 3", "step 4", "show 4", "step 5", "show 5", "step 6", "hide 6"}},
      {"view bytes above 0x7F", 1, 0x8081, {}, eleven,
       {"step 3", "hide 3", "step 4", "show 4", "step 5", "show 5", "step 6", "hide 6"}},
  };
  for (const Case& c : cases) {
    unlocked = c.unlocked;
    names = c.names;
    f.set_u8(kData + 0x44, c.mode);
    // Names keep their view at +0x3E and fighters at +0x3C. The unused field is set to 0, so in
    // the cases with a nonzero view, reading the wrong one would hide the back arrows.
    f.set_u16(c.mode ? kData + 0x3E : kData + 0x3C, c.view);
    f.set_u16(c.mode ? kData + 0x3C : kData + 0x3E, 0);
    run(at::mnDiagram_UpdateScrollArrows, kGrid);
    EXPECT_EQ(trace, c.trace) << c.what;
  }
}

// With two fighters unlocked, neither walk finds enough entries to stop early, so both run to the
// end of the order. That makes 24 tests for rows and 24 for columns; position 0, where the view
// starts, is not tested.
TEST_F(CursorArrows, TheStepTestsTheEntryOfEveryPositionOnce) {
  f.set_u8(kData + 0x44, 0);
  f.set_u16(kData + 0x3C, 0x0000);
  unlocked = {24, 23};  // positions 0 and 1
  run(at::mnDiagram_UpdateScrollArrows, kGrid);
  std::vector<u32> tested;
  for (const auto& c : f.calls_to(at::mn_IsFighterUnlocked)) tested.push_back(c.arg(3));
  // Rows from position 1 to the end, then columns likewise, by order entry.
  std::vector<u32> expected;
  for (u32 pass = 0; pass < 2; ++pass)
    for (u32 p = 1; p < 25; ++p) expected.push_back(24 - p);
  EXPECT_EQ(tested, expected);
}

// Each branch hides or shows from its own sites: the hides of a short list
// come first, the row hides of a middle-sized one after them.
TEST_F(CursorArrows, ArrowsByEntryCount) {
  struct Case {
    u32 count;
    std::vector<std::string> trace;
    std::vector<u32> hide_sites, show_sites;
  };
  // Site numbers count from 0 separately for hides and shows. A list of up to seven uses hides 0
  // to 3, one of eight to ten uses hides 4 and 5 with shows 0 and 1, and a longer one uses shows 0
  // to 3.
  const std::vector<u32> none, first_four = {0, 1, 2, 3}, first_two = {0, 1}, rows = {4, 5};
  // Counts 7, 8, 10 and 11 sit on the edges of the three ranges. 0xFFFFFFFF and 0x80000000 must
  // act as negative numbers and hide the arrows; an unsigned comparison would show them.
  for (const Case& c :
       {Case{7, {"hide 5", "hide 6", "hide 4", "hide 3"}, first_four, none},
        Case{0, {"hide 5", "hide 6", "hide 4", "hide 3"}, first_four, none},
        Case{0xFFFFFFFFu, {"hide 5", "hide 6", "hide 4", "hide 3"}, first_four, none},
        Case{0x80000000u, {"hide 5", "hide 6", "hide 4", "hide 3"}, first_four, none},
        Case{8, {"show 5", "show 6", "hide 4", "hide 3"}, rows, first_two},
        Case{10, {"show 5", "show 6", "hide 4", "hide 3"}, rows, first_two},
        Case{11, {"show 5", "show 6", "show 4", "show 3"}, none, first_four},
        Case{120, {"show 5", "show 6", "show 4", "show 3"}, none, first_four}}) {
    run(at::mnDiagram_UpdateScrollArrowVisibility, kGrid, c.count);
    EXPECT_EQ(trace, c.trace) << c.count;
    // The hides are planted first (6 sites), the shows after them.
    std::vector<u32> hides, shows;
    // A return offset lies one four-byte instruction past its call, so site i returns at 4 * (i +
    // 1). Offset 20 is therefore hide 4.
    for (const u32 o : testing::return_offsets(f, at::mnDiagram_UpdateScrollArrowVisibility, at::TUL_JObjSetFlagsAll))
      hides.push_back(o / 4 - 1);
    // Subtracting the six hides as well makes the first show, with return offset 28, number 0.
    for (const u32 o : testing::return_offsets(f, at::mnDiagram_UpdateScrollArrowVisibility, at::TUL_JObjClearFlagsAll))
      shows.push_back(o / 4 - 1 - 6);
    EXPECT_EQ(hides, c.hide_sites) << c.count;
    EXPECT_EQ(shows, c.show_sites) << c.count;
  }
}

TEST_F(CursorArrows, ANewCursorKeepsTheProcessAsTheEngineMadeIt) {
  f.set_u32(0x804A0814, 0x80608000);
  // A value above 0x7F shows that the byte is passed on zero-extended: the object call below must
  // receive 0x9C, not 0xFFFFFF9C.
  f.set_u8(0x804D7849, 0x9C);
  f.set_u32(0x804D783C, 3);
  // This byte starts at zero and is read again at the end, so a creation routine that stored
  // nonzero flags in it would fail the test.
  f.set_u8(kProc + 13, 0x00);
  run(at::mnDiagram_CreateCursor, 0);
  const auto made = f.calls_to(at::GObj_Create);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 6u);
  EXPECT_EQ(made[0].arg(4), 7u);
  EXPECT_EQ(made[0].arg(5), 128u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80608000u);
  const auto object = f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(object.size(), 1u);
  EXPECT_EQ(object[0].arg(3), kCursorGObj);
  EXPECT_EQ(object[0].arg(4), 0x9Cu);
  EXPECT_EQ(object[0].arg(5), kRoot);
  const auto link = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].arg(3), kCursorGObj);
  EXPECT_EQ(link[0].arg(4), 0x80391070u);
  EXPECT_EQ(link[0].arg(5), 4u);
  EXPECT_EQ(link[0].arg(6), 128u);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kCursorGObj);
  // The process installed here is the function that the CursorPlace tests call directly.
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_CursorProc);
  EXPECT_EQ(proc[0].arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0u);
}

// Adds the inputs of the cursor's placement. Joints 7 and 8 give the column step in X and joints 9
// and 10 the row step in Y; k1 is subtracted from the row before the multiply and k2 from the
// product.
struct CursorPlace : CursorArrows {
  void screen(f32 x7, f32 x8, f32 y9, f32 y10, f64 k1, f64 k2) {
    f.set_f32(joint(7) + 0x38, x7);
    f.set_f32(joint(8) + 0x38, x8);
    f.set_f32(joint(9) + 0x3C, y9);
    f.set_f32(joint(10) + 0x3C, y10);
    f.set_f64(0x804DBFB8, k1);
    f.set_f64(0x804DBFC0, k2);
  }
};

TEST_F(CursorPlace, XIsASingleStepAndYOneFusedDoubleStepConvertedByItsStore) {
  struct Case {
    u16 cursor;
    f32 x7, x8, y9, y10;
    f64 k1, k2;
  };
  // In the first case column 3 gives X = 0, and row 2 gives Y = -2.75 * (2 - 4.5) - 0.1 = 6.775.
  // The remaining values are picked so that rounding, sign and high bytes matter.
  const Case cases[] = {
      {0x0302, 1.0f, 3.5f, 1.0f, -1.75f, 4.5, 0.1},
      {0x0000, -40.1f, -33.3f, 21.7f, 17.05f, 4.5, 0.3},
      {0x0609, 1.1f, 2.3f, 0.1f, 1e-8f, 4.7, -0.7},
      {0xFFFF, 0.1f, 0.4f, 1.0f / 3, 2.0f / 3, 1.0 / 3, 1e-9},
      {0x8080, 3.3f, 7.7f, 1e-3f, 5.0f, 0.123456789, 1e-17},
  };
  for (const Case& c : cases) {
    screen(c.x7, c.x8, c.y9, c.y10, c.k1, c.k2);
    f.set_u16(kCursor, c.cursor);
    // Zero flags let the dirty call through, which the list of four calls below depends on.
    for (const u32 p : {2u, 3u, 4u}) f.set_u32(part(p) + 0x14, 0);
    run(at::mnDiagram_CursorProc, kCursorGObj);
    // Both bytes are unsigned: 0xFFFF means column 255 and row 255, so X is 252 steps from the
    // middle.
    const i32 col = c.cursor >> 8, row = c.cursor & 0xFF;
    const f32 dx = c.x8 - c.x7;
    const f32 x = dx * f32(col - 3);
    // The row step is rounded to single before it is widened, while the rest stays in double until
    // the store. Keeping the subtraction in double would change the low bits of Y.
    const f64 dy = f64(f32(c.y10 - c.y9));
    // The double goes to the field through the store's own conversion.
    const u32 y = ppc::stfs_bits(std::fma(dy, f64(row) - c.k1, -c.k2));
    EXPECT_EQ(rt::read32(f.cpu(), part(3) + 0x38), bits(x)) << std::hex << c.cursor;
    EXPECT_EQ(rt::read32(f.cpu(), part(2) + 0x38), bits(x)) << std::hex << c.cursor;
    EXPECT_EQ(rt::read32(f.cpu(), part(4) + 0x3C), y) << std::hex << c.cursor;
    EXPECT_EQ(rt::read32(f.cpu(), part(2) + 0x3C), y) << std::hex << c.cursor;
    const auto fetched = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(fetched.size(), 3u);
    // The fetches share one stack slot, 48 bytes into a 104-byte frame. As run() has checked, the
    // stack pointer is back at its entry value, so the slot's address can be worked out from it.
    const u32 slot = f.cpu().regs.gpr[1] - 104 + 48;
    const u32 which[3] = {3, 4, 2};
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(fetched[k].arg(3), kRoot);
      EXPECT_EQ(fetched[k].arg(4), slot);
      EXPECT_EQ(fetched[k].arg(5), which[k]);
      EXPECT_EQ(fetched[k].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(fetched[k].float_args());
    }
    std::vector<u32> dirty;
    for (const auto& d : f.calls_to(at::TUL_JObjSetMtxDirtySub)) dirty.push_back(d.arg(3));
    // Part 2 appears twice because its X and its Y are set separately, after parts 3 and 4.
    EXPECT_EQ(dirty, (std::vector<u32>{part(3), part(4), part(2), part(2)}));
  }
  // The column is three in the middle: no offset at all.
  screen(1.0f, 3.5f, 0, 0, 0, 0);
  f.set_u16(kCursor, 0x0300);
  run(at::mnDiagram_CursorProc, kCursorGObj);
  // Comparing bits requires positive zero; a negative zero would read 0x80000000.
  EXPECT_EQ(rt::read32(f.cpu(), part(3) + 0x38), 0u);
}

TEST_F(CursorPlace, TheDirtyCallFollowsTheJointFlags) {
  screen(1.0f, 2.0f, 1.0f, 2.0f, 0, 0);
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Flag 0x02000000 suppresses the call whatever else is set. Without it, 0x40 alone also
  // suppresses the call, but 0x00800000 overrides 0x40 and the call is made.
  for (const Case& c : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x00800000, true},
                        Case{0x02000000, false}, Case{0x02800000, false}}) {
    for (const u32 p : {2u, 3u, 4u}) f.set_u32(part(p) + 0x14, c.flags);
    run(at::mnDiagram_CursorProc, kCursorGObj);
    // The three parts share the same flags and the stub doesn't change them, so either all four
    // writes make the call or none does.
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), c.dirty ? 4u : 0u) << std::hex << c.flags;
  }
}

TEST_F(CursorPlace, TheCursorFreesItselfWhenTheGridIsNoLongerCurrent) {
  struct Case {
    u8 menu, other;
    bool freed;
  };
  // Both bytes are compared whole: 0x9E is 30 with the top bit set and still frees the cursor, and
  // so does 0x80 in the other byte.
  for (const Case& c : {Case{30, 0, false}, Case{28, 0, true}, Case{30, 1, true}, Case{30, 0x80, true},
                        Case{0x9E, 0, true}}) {
    screen(1.0f, 2.0f, 1.0f, 2.0f, 0, 0);
    f.set_u8(kMenuId, c.menu);
    f.set_u8(kSwitch, c.other);
    // A marker in part 3's X. If it is still there after a free, the function returned without
    // placing the cursor.
    f.set_u32(part(3) + 0x38, 0x12345678);
    run(at::mnDiagram_CursorProc, kCursorGObj);
    if (c.freed) {
      // The free must be the one call made, so no joint is fetched once the cursor is gone.
      ASSERT_EQ(f.calls().size(), 1u) << int(c.menu) << " " << int(c.other);
      EXPECT_EQ(f.calls()[0].target, at::TUL_GObjFree);
      EXPECT_EQ(f.calls()[0].arg(3), kCursorGObj);
      EXPECT_EQ(rt::read32(f.cpu(), part(3) + 0x38), 0x12345678u);
    } else {
      EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
    }
  }
}

TEST_F(CursorPlace, NullJointsAssertWithTheirLines) {
  struct Case {
    const char* what;
    u32 screen_joint;  // 0: none nulled
    u32 part_nulled;   // 0: none
    u32 line;
  };
  // The line number tells the checks apart: 993 for the column joints, 1006 for the row joints,
  // 932 for setting X and 947 for setting Y. Part 2 gets its X before its Y, so a null there stops
  // at 932.
  for (const Case& c : {Case{"column origin", 7, 0, 993}, Case{"column step", 8, 0, 993},
                        Case{"row origin", 9, 0, 1006}, Case{"row step", 10, 0, 1006},
                        Case{"X part", 0, 3, 932}, Case{"Y part", 0, 4, 947}, Case{"both part", 0, 2, 932}}) {
    screen(1.0f, 2.0f, 1.0f, 2.0f, 0, 0);
    // Restores the pointer that the previous case set to null, so that each case has a single
    // fault.
    for (u32 i = 7; i <= 10; ++i) f.set_u32(kData + 0x08 + 4 * i, joint(i));
    if (c.screen_joint) f.set_u32(kData + 0x08 + 4 * c.screen_joint, 0);
    nulled_part = c.part_nulled ? c.part_nulled : 99;
    // run() is not used because the call is expected to throw, so the call list is cleared here.
    // Otherwise the count of one assert would include those of earlier cases.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kCursorGObj;
    EXPECT_THROW(f.call(at::mnDiagram_CursorProc), std::runtime_error) << c.what;
    const auto failed = f.calls_to(at::__assert);
    ASSERT_EQ(failed.size(), 1u) << c.what;
    EXPECT_EQ(failed[0].arg(3), 0x804D4FA8u);
    EXPECT_EQ(failed[0].arg(4), c.line) << c.what;
    EXPECT_EQ(failed[0].arg(5), 0x804D4FB0u);
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_cursor_arrows
