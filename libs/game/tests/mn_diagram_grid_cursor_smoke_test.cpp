// The records grid's cursor, scroll arrows and frame processes on the port
// fixture: the cursor's place from the cell and the screen joints, its free
// when the grid goes, the arrows by view and by count, the end of the intro,
// the exit and the removal when another records screen takes over.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_cursor_smoke {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_CountUnlockedFighters = 0x8023FDD8;
constexpr u32 mnDiagram_ClearGrid = 0x80241668;
constexpr u32 mnDiagram_UpdateScrollArrows = 0x802417D0;
constexpr u32 mnDiagram_ExitAnimProc = 0x80241AE8;
constexpr u32 mnDiagram_UpdateScrollArrowVisibility = 0x80241B4C;
constexpr u32 mnDiagram_OnFrame = 0x80241BF8;
constexpr u32 mnDiagram_DrawGridValues = 0x8024227C;
constexpr u32 mnDiagram_DrawNameHeaders = 0x802427B4;
constexpr u32 mnDiagram_DrawFighterHeaders = 0x80242C0C;
constexpr u32 mnDiagram_CursorProc = 0x80243038;
constexpr u32 mnDiagram_CreateCursor = 0x802433AC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

constexpr u32 kScreenGObj = 0x804D6C10;
constexpr u32 kMenuId = 0x804A04F0;
constexpr u32 kCursor = 0x804A04F2;
constexpr u32 kSwitch = 0x804A0500;
constexpr u32 kNameOrder = 0x804A076C;
constexpr u32 kFighterOrder = 0x804A0750;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kData = 0x80600100;
constexpr u32 kCursorGObj = 0x80601000;
constexpr u32 kCursorRoot = 0x80602000;
constexpr u32 kJoints = 0x80604000;  // screen joint i at kJoints + 0x100 i
constexpr u32 kParts = 0x80605000;   // cursor descendant i at kParts + 0x100 i

// Inverse of the index arithmetic in joints_of; joint(7) is 0x80604700.
u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 part(u32 i) { return kParts + 0x100 * i; }

struct GridCursor : ::testing::Test {
  testing::PortFixture f;
  // Ids and slots that count as valid. The stubs look them up at call time, so a test can change a
  // set between two runs without stubbing again.
  std::set<u32> unlocked, names;
  f64 reached = 0.0;  // the animation frame mn_8022ED6C reports
  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    // The animation frame comes back in f1, the PowerPC register for a floating-point result. Both
    // halves of the paired register get the value.
    f.stub(at::mn_8022ED6C, [this](rt::Cpu& c) { c.regs.fpr[1] = {reached, reached}; });
    for (const u32 a : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub, at::__assert,
                        at::TUL_GObjFree, at::TUL_GObjProc_RemoveProc, at::mnDiagram_ClearGrid,
                        at::mnDiagram_DrawGridValues, at::mnDiagram_DrawNameHeaders, at::mnDiagram_DrawFighterHeaders,
                        at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70})
      f.stub(a);
    // The descendant is returned through the pointer in r4, chosen by the index in r5, so the
    // cursor's parts have known addresses without a real joint tree.
    f.stub(at::lb_80011E24, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[4], part(c.regs.gpr[5])); });
    f.stub(at::mn_IsFighterUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked.count(c.regs.gpr[3]); });
    // A named slot answers a non-null pointer and an unnamed one null; no text is planted behind
    // the pointer.
    f.stub(at::GetNameText, [this](rt::Cpu& c) { c.regs.gpr[3] = names.count(c.regs.gpr[3]) ? 0x80700000 : 0; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80606000; });
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 0x08 + 4 * i, joint(i));
    // Identity orders make a position in the display order equal to the fighter id or name slot,
    // so the tests can fill unlocked and names by position.
    for (u32 i = 0; i < 25; ++i) f.set_u8(kFighterOrder + i, u8(i));
    for (u32 i = 0; i < 120; ++i) f.set_u8(kNameOrder + i, u8(i));
    f.set_u8(kMenuId, 30);
    plant_call_counts(f, at::mnDiagram_CursorProc,
                      {{at::TUL_GObjFree, 1}, {at::lb_80011E24, 3}, {at::__assert, 8}, {at::TUL_JObjSetMtxDirtySub, 4}});
    plant_call_counts(f, at::mnDiagram_UpdateScrollArrows,
                      {{at::mn_8022ED6C, 4}, {at::TUL_JObjSetFlagsAll, 4}, {at::TUL_JObjClearFlagsAll, 4},
                       {at::GetNameText, 2}, {at::mn_IsFighterUnlocked, 2}});
    plant_call_counts(f, at::mnDiagram_UpdateScrollArrowVisibility,
                      {{at::TUL_JObjSetFlagsAll, 6}, {at::TUL_JObjClearFlagsAll, 4}});
  }
  // The joints each call of `target` got, as screen joint indices.
  std::vector<u32> joints_of(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back((c.arg(3) - kJoints) / 0x100);
    return out;
  }
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    // Forgets the calls of earlier runs, so the expectations that follow see this run alone. Guest
    // memory is not reset: what one run writes is input to the next.
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    // The stack pointer must come back unchanged, which catches a frame that is opened but not
    // closed on some path.
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
};

TEST_F(GridCursor, TheCursorSitsOnTheSelectedCell) {
  f.set_u32(kCursorGObj + 0x28, kCursorRoot);
  f.set_f32(joint(7) + 0x38, 1.0f);
  f.set_f32(joint(8) + 0x38, 3.5f);  // column width 2.5
  f.set_f32(joint(9) + 0x3C, 1.0f);
  f.set_f32(joint(10) + 0x3C, -1.75f);  // row height -2.75
  f.set_f64(0x804DBF98, 4503601774854144.0);
  // Rows run from 0 to 9, so 4.5 is their midpoint and Y is height * (row - 4.5) - 0.1. Row 2
  // gives -2.75 * -2.5 - 0.1 = 6.775.
  f.set_f64(0x804DBFB8, 4.5);
  f.set_f64(0x804DBFC0, 0.1);
  f.set_u32(part(2) + 0x14, 0x00800040);  // kept dirty: marked again
  f.set_u32(part(4) + 0x14, 0x40);        // already dirty: not marked
  struct Case {
    u16 cursor;
    f64 x;
    f64 y;
  };
  // X is width * (column - 3), with the column in the high byte. Column 3 is the middle and gives
  // 0, column 0 gives 2.5 * -3 = -7.5 and column 6 gives 7.5. The last two cases are opposite
  // corners of the grid.
  for (const Case& c : {Case{0x0302, 0.0, -2.75 * (2 - 4.5) - 0.1}, Case{0x0000, -7.5, -2.75 * -4.5 - 0.1},
                        Case{0x0609, 7.5, -2.75 * (9 - 4.5) - 0.1}}) {
    f.set_u16(kCursor, c.cursor);
    run(at::mnDiagram_CursorProc, kCursorGObj);
    rt::Cpu& cpu = f.cpu();
    // The expected value is a double, but the joint holds a single, so the comparison is made on
    // the bits of the stored single rather than on a rounded decimal.
    const u32 y_bits = ppc::stfs_bits(c.y);
    EXPECT_EQ(rt::read32(cpu, part(3) + 0x38), ppc::stfs_bits(c.x)) << std::hex << c.cursor;
    EXPECT_EQ(rt::read32(cpu, part(4) + 0x3C), y_bits) << std::hex << c.cursor;
    // Descendant 3 is checked for X and descendant 4 for Y, while descendant 2 has to follow the
    // cell on both axes.
    EXPECT_EQ(rt::read32(cpu, part(2) + 0x38), ppc::stfs_bits(c.x));
    EXPECT_EQ(rt::read32(cpu, part(2) + 0x3C), y_bits);
    std::vector<u32> descendants;
    for (const auto& call : f.calls_to(at::lb_80011E24)) descendants.push_back(call.arg(5));
    EXPECT_EQ(descendants, (std::vector<u32>{3, 4, 2}));
    EXPECT_FALSE(f.calls_to(at::lb_80011E24)[0].float_args());
    std::vector<u32> marked;
    for (const auto& call : f.calls_to(at::TUL_JObjSetMtxDirtySub)) marked.push_back(call.arg(3));
    // Descendant 3 is marked once for its X. Descendant 2 is marked twice, once per axis, because
    // the stub leaves its flags as they were. Descendant 4 is absent: its flag word 0x40
    // suppresses the mark.
    EXPECT_EQ(marked, (std::vector<u32>{part(3), part(2), part(2)}));
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
    EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
  }
}

TEST_F(GridCursor, TheCursorFreesItselfWhenTheGridGoes) {
  // Either condition is enough: a menu other than 30, or a nonzero switch byte while the menu is
  // still 30.
  for (const auto& [menu, switched] : std::vector<std::pair<u8, u8>>{{28, 0}, {30, 1}, {30, 2}}) {
    f.set_u8(kMenuId, menu);
    f.set_u8(kSwitch, switched);
    run(at::mnDiagram_CursorProc, kCursorGObj);
    // A fatal assertion, because the next line indexes the first call and must not run on an empty
    // list.
    ASSERT_EQ(f.calls_to(at::TUL_GObjFree).size(), 1u);
    EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), kCursorGObj);
    // No descendant is asked for, so the process stops at the free and does not go on to place a
    // cursor whose object is gone.
    EXPECT_TRUE(f.calls_to(at::lb_80011E24).empty());
  }
}

TEST_F(GridCursor, CreatingTheCursorLoadsItsJointAndInstallsItsProcess) {
  // The callees are listed in the order the function is expected to call them; the five calls
  // counted below are one of each.
  plant_calls(f, at::mnDiagram_CreateCursor,
              {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
               at::TUL_GObj_SetupProc});
  // The created object and the loaded joint get distinct addresses, so the checks can tell whether
  // the joint from the load is what reaches the object.
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorGObj; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorRoot; });
  f.set_u32(0x804A0814, 0x80607000);
  // All bits are set here and the word at 0x804D783C is 0. Had creation copied the two priority
  // bits, as the grid's exit does, the byte would turn from 0xFF into 0xCF.
  f.set_u8(0x80606000 + 0x0D, 0xFF);
  f.set_u32(0x804D783C, 0);
  f.cpu().regs.gpr[3] = 0;
  f.call(at::mnDiagram_CreateCursor);
  ASSERT_EQ(f.calls().size(), 5u);
  EXPECT_EQ(f.calls_to(at::GObj_Create)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80607000u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjObject_80390A70)[0].arg(5), kCursorRoot);
  EXPECT_EQ(f.calls_to(at::GObj_SetupGXLink)[0].arg(5), 4u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), at::mnDiagram_CursorProc);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80606000 + 0x0D), 0xFFu);  // left as the engine made it
}

TEST_F(GridCursor, ArrowsFollowTheViewAndTheValidEntriesBeyondIt) {
  // Names mode, first visible row 0: eleven names show the rows-forward
  // arrow, ten hide it; a first row or column of 0 hides the back arrows.
  f.set_u8(kData + 0x44, 1);
  // In names mode the same slots fill rows and columns. Ten rows are in view, so slot 10, the
  // eleventh, is the one that makes joint 3 appear; seven columns are in view, so joint 6 shows as
  // well.
  for (u32 slot = 0; slot < 11; ++slot) names.insert(slot);
  run(at::mnDiagram_UpdateScrollArrows, kGrid);
  // The four arrow joints are stepped in index order: 3 is rows forward, 4 rows back, 5 columns
  // back and 6 columns forward. Clearing the flag shows an arrow and setting it hides the arrow.
  EXPECT_EQ(joints_of(at::mn_8022ED6C), (std::vector<u32>{3, 4, 5, 6}));
  EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), (std::vector<u32>{3, 6}));
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{4, 5}));
  // Removes the eleventh name. Ten names fit the ten rows exactly, so rows forward moves to the
  // hidden set.
  names.erase(10);
  run(at::mnDiagram_UpdateScrollArrows, kGrid);
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{3, 4, 5}));
  // Fighters, first visible column on the first of 8 unlocked: columns
  // forward shown; with 7 hidden. A nonzero first row shows rows back.
  f.set_u8(kData + 0x44, 0);
  // Fighters read their view from + 0x3C: column 0 in the high byte, row 2 in the low byte. From
  // row 2 only six of the eight fighters are left, so joint 3 stays hidden.
  f.set_u16(kData + 0x3C, 0x0002);
  for (u32 id = 0; id < 8; ++id) unlocked.insert(id);
  run(at::mnDiagram_UpdateScrollArrows, kGrid);
  EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), (std::vector<u32>{4, 6}));
  // Leaves seven fighters, which fill the seven columns exactly, so joint 6 is hidden too and only
  // rows back remains.
  unlocked.erase(7);
  run(at::mnDiagram_UpdateScrollArrows, kGrid);
  EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), (std::vector<u32>{4}));
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{3, 5, 6}));
}

TEST_F(GridCursor, ArrowVisibilityByEntryCount) {
  struct Case {
    u32 count;
    std::vector<u32> hidden, shown;
  };
  // The limits are 8 entries for the column arrows 5 and 6, and 11 for the row arrows 4 and 3; 7
  // and 10 are the last counts below them. 0xFFFFFFFF behaves like a small count, so the
  // comparison is signed and reads it as -1; an unsigned one would show all four.
  for (const Case& c : {Case{7, {5, 6, 4, 3}, {}}, Case{0xFFFFFFFF, {5, 6, 4, 3}, {}}, Case{8, {4, 3}, {5, 6}},
                        Case{10, {4, 3}, {5, 6}}, Case{11, {}, {5, 6, 4, 3}}}) {
    run(at::mnDiagram_UpdateScrollArrowVisibility, kGrid, c.count);
    EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), c.hidden) << c.count;
    EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), c.shown) << c.count;
  }
}

// Tests the frame and exit processes apart from the arrow logic. The arrow update, which the base
// fixture runs for real, becomes a recorded call here, so the joint flags seen in a frame come
// from the frame process itself.
struct GridFrame : GridCursor {
  u32 count = 0;
  void SetUp() override {
    // The base setup must run first: it plants the grid, the joints and the stubs that the lines
    // below add to or replace.
    GridCursor::SetUp();
    f.stub(at::mnDiagram_UpdateScrollArrows);
    f.stub(at::mnDiagram_CreateCursor);
    f.stub(at::GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    f.stub(at::mnDiagram_CountUnlockedFighters, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    // The end frames are the second float of two records in game data: the intro ends at 30 and
    // the exit at 12. The address of the record itself is what the animation step receives in r4.
    f.set_f32(0x803EE768 + 4, 30.0f);
    f.set_f32(0x803EE774 + 4, 12.0f);
    plant_call_counts(f, at::mnDiagram_OnFrame,
                      {{at::mnDiagram_ClearGrid, 3}, {at::TUL_GObjFree, 1}, {at::TUL_GObjProc_RemoveProc, 1},
                       {at::TUL_GObj_SetupProc, 1}, {at::TUL_JObjSetFlagsAll, 6}, {at::TUL_JObjClearFlagsAll, 5},
                       {at::mn_8022ED6C, 1}, {at::mnDiagram_CreateCursor, 1}, {at::mnDiagram_DrawGridValues, 1},
                       {at::mnDiagram_DrawNameHeaders, 1}, {at::mnDiagram_DrawFighterHeaders, 1},
                       {at::GetNameCount, 1}, {at::mnDiagram_CountUnlockedFighters, 1},
                       {at::mnDiagram_UpdateScrollArrows, 1}});
    plant_calls(f, at::mnDiagram_ExitAnimProc,
                {at::mnDiagram_UpdateScrollArrows, at::mn_8022ED6C, at::TUL_GObjFree});
  }
};

TEST_F(GridFrame, TheIntroEndBuildsTheGridOfTheModeAndItsArrows) {
  f.set_u8(kData + 0x04, 1);
  f.set_u8(kData + 0x44, 1);
  f.set_u16(kData + 0x3E, 0x0305);
  count = 9;
  // One frame short of the end at 30: joint 2 stays hidden, no cursor is made, and the arrows are
  // still updated.
  reached = 29.0;
  run(at::mnDiagram_OnFrame, kGrid);
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), std::vector<u32>{2});
  EXPECT_TRUE(f.calls_to(at::mnDiagram_CreateCursor).empty());
  EXPECT_EQ(f.calls_to(at::mnDiagram_UpdateScrollArrows).size(), 1u);
  EXPECT_EQ(f.calls_to(at::mn_8022ED6C)[0].arg(4), 0x803EE768u);

  // Equality already ends the intro. The byte at + 0x04 is cleared, which is why the third run
  // below, with nothing reset, takes no animation step.
  reached = 30.0;
  run(at::mnDiagram_OnFrame, kGrid);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x04), 0u);
  EXPECT_EQ(f.calls_to(at::mnDiagram_CreateCursor).size(), 1u);
  const auto values = f.calls_to(at::mnDiagram_DrawGridValues);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].arg(3), kGrid);
  // Names mode takes its view from + 0x3E, here 0x0305: the low byte 5 is passed first as the row,
  // then the high byte 3 as the column.
  EXPECT_EQ(values[0].arg(4), 5u);
  EXPECT_EQ(values[0].arg(5), 3u);
  EXPECT_EQ(values[0].arg(6), 1u);
  EXPECT_EQ(f.calls_to(at::mnDiagram_DrawNameHeaders).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::mnDiagram_DrawFighterHeaders).empty());
  // Nine entries: the column arrows shown, the row arrows hidden.
  EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), (std::vector<u32>{2, 5, 6}));
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{4, 3}));
  EXPECT_EQ(f.calls_to(at::mnDiagram_UpdateScrollArrows).size(), 1u);

  // No intro: only the arrows.
  run(at::mnDiagram_OnFrame, kGrid);
  EXPECT_TRUE(f.calls_to(at::mn_8022ED6C).empty());
  EXPECT_EQ(f.calls_to(at::mnDiagram_UpdateScrollArrows).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::mnDiagram_ClearGrid).empty());
}

TEST_F(GridFrame, LeavingStartsTheExitAndASwitchRemovesTheGridAtOnce) {
  f.set_u8(kData + 0x04, 1);
  // The menu is still 30, so the nonzero switch byte alone removes the grid, without an exit
  // animation. The intro byte is 1, yet no step is taken, so this check comes before the intro.
  f.set_u8(kSwitch, 2);
  run(at::mnDiagram_OnFrame, kGrid);
  EXPECT_EQ(f.calls_to(at::mnDiagram_ClearGrid).size(), 1u);
  ASSERT_EQ(f.calls_to(at::TUL_GObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), kGrid);
  EXPECT_TRUE(f.calls_to(at::mn_8022ED6C).empty());

  f.set_u8(kSwitch, 0);
  f.set_u8(kMenuId, 28);
  // The low two bits of this word go into bits 4 and 5 of the process byte at + 0x0D: 3 shifted
  // left by 4 is the 0x30 expected below.
  f.set_u32(0x804D783C, 3);
  f.set_u8(0x80606000 + 0x0D, 0);
  run(at::mnDiagram_OnFrame, kGrid);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_ExitAnimProc);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80606000 + 0x0D), 0x30u);
  EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), std::vector<u32>{2});
  EXPECT_EQ(f.calls_to(at::mnDiagram_ClearGrid).size(), 1u);
  // Leaving does not free the grid in the same frame. It only installs the exit process, which
  // frees the object later, when its animation is done.
  EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
  EXPECT_TRUE(f.calls_to(at::mnDiagram_UpdateScrollArrows).empty());

  struct Case {
    f64 reached;
    bool freed;
  };
  // 11 is short of the end frame 12 and 12 meets it. NaN must not free the grid: the test has to
  // be "reached >= end", since "not less than end" would be true for NaN.
  for (const Case& c : {Case{11.0, false}, Case{12.0, true}, Case{std::nan(""), false}}) {
    reached = c.reached;
    run(at::mnDiagram_ExitAnimProc, kGrid);
    EXPECT_EQ(f.calls_to(at::mnDiagram_UpdateScrollArrows).size(), 1u);
    EXPECT_EQ(f.calls_to(at::mn_8022ED6C)[0].arg(3), joint(1));
    EXPECT_EQ(f.calls_to(at::mn_8022ED6C)[0].arg(4), 0x803EE774u);
    EXPECT_EQ(f.calls_to(at::TUL_GObjFree).size(), c.freed ? 1u : 0u) << c.reached;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_cursor_smoke
