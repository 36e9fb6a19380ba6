// The results screen's panel snapshots on the port fixture: the render
// callback of a non-winner (colour, erase, draw, the three copies with their
// origins, the texture it hands to the panel before and after the inset
// joints are known, the flag read at each use) and of a winner (its three
// waits, the one snapshot), the wrappers' player numbers, the panel and
// inset-joint hooks (down to the fourth joint's sibling), and the
// move-aside of the non-winners' panels with its fade, matrix rule and the
// assertion of a panel without a joint.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "stub_call_args.h"

namespace korv::game::results_panel_snapshots_test {
namespace {

// The four addresses on this line are the entry points the tests call. The addresses after them
// are callees, and the fixture's constructor replaces each with a stub, so a test sees only what
// the code under test passes, stores and orders.
constexpr u32 fn_80179854 = 0x80179854, fn_80179990 = 0x80179990, fn_80179F6C = 0x80179F6C, fn_80179F84 = 0x80179F84;
constexpr u32 fn_801795D4 = 0x801795D4, fn_801796F0 = 0x801796F0, TUL_CObjSetCurrent = 0x80368458,
              TUL_CObjEraseScreen = 0x803676F8, TUL_CObjEndCurrent = 0x80368608, TUL_SetEraseColor = 0x80374A88,
              TUL_JObjSetMtxDirtySub = 0x803732E8, gm_80160854 = 0x80160854, gm_80160968 = 0x80160968,
              Camera_800313E0 = 0x800313E0, TUL_ImageDescCopyFromEFB = 0x80361374, Player_GetEntity = 0x80034110,
              ftLib_IsFramesRemaining = 0x800876B4, lbBgFlash_800206D4 = 0x800206D4, assert_fn = 0x80388220;

// The tables lie back to back: the scratch descriptor at kImages + 0x1C4 is 24 bytes long and ends
// at 0x8046E38C, which is kPanels. Four panel words reach kInsets and four inset words reach
// kView, so an index past 3 runs into the next table.
constexpr u32 kImages = 0x8046E1B0, kPanels = 0x8046E38C, kInsets = 0x8046E39C, kView = 0x8046E3AC;
constexpr u32 kResults = kView + 0x28;
// Image descriptors are 24 bytes each, one full snapshot per player from 0x104 and one inset per
// player from 0x164. The tests compare descriptor addresses only and never fill in their contents.
constexpr u32 full(u32 i) { return kImages + 0x104 + 24 * i; }
constexpr u32 inset(u32 i) { return kImages + 0x164 + 24 * i; }
constexpr u32 kScratch = kImages + 0x1C4;
// Within a player's 168-byte record the tests use the slot type at 0x00, the player's own place at
// 0x05 and the team index at 0x07. The last selects the 12-byte team record, whose first byte is
// the team's place.
constexpr u32 player(u32 i) { return kResults + 0x58 + 168 * i; }
constexpr u32 team(u32 t) { return kResults + 0x24 + 12 * t; }
// Placing tables of the view, by placing.
constexpr u32 kInsetX = kView + 0x22A4, kInsetY = kView + 0x22AC, kSnapWidth = kView + 0x22B4,
              kSnapHeight = kView + 0x22C4;

constexpr u32 kCamGObj = 0x80A00000, kCObj = 0x80A00100, kPanelGObj = 0x80A10000, kPanelJoint = 0x80A10100,
              kChild = 0x80A10200, kChildDObj = 0x80A10300, kChildMObj = 0x80A10400, kChildTObj = 0x80A10500,
              kInsetJoint = 0x80A20000, kInsetDObj1 = 0x80A20100, kInsetDObj2 = 0x80A20200, kInsetMObj = 0x80A20300,
              kInsetTObj = 0x80A20400;
// Four different bytes, so a swapped or repeated channel shows once the word is split into the
// erase colour's arguments.
constexpr u32 kColour = 0x1A2B3C4D;
constexpr u32 kOld = 0xDEADBEEF;  // texture image word before the callback

// Gtest builds a new fixture for each test, but the rows of a loop inside one test share guest
// memory and the call log. A row must therefore reset the words it checks, or a result of the row
// before could pass for its own.
class PanelSnapshots : public ::testing::Test {
 protected:
  PanelSnapshots() {
    f.register_unit("vantor/gm/gm_1798");
    for (const u32 a : {TUL_CObjEraseScreen, TUL_CObjEndCurrent, TUL_SetEraseColor, TUL_JObjSetMtxDirtySub,
                        Camera_800313E0, TUL_ImageDescCopyFromEFB, lbBgFlash_800206D4})
      f.stub(a);
    // These two return values are recognisable leftovers in r3. If the callback did not load r3
    // again before its next call, 0x5D4 or 0x6F0 would turn up there as an argument.
    f.stub(fn_801795D4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5D4; });
    f.stub(fn_801796F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x6F0; });
    // Adding 0x40 marks the result as this stub's, so the test can tell that the index passed on
    // to gm_80160968 is the returned one and not the bare player number.
    f.stub(gm_80160854, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[3]; });
    f.stub(gm_80160968, [](rt::Cpu& c) { c.regs.gpr[3] = kColour; });
    f.stub(Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + c.regs.gpr[3]; });
    // The answer is read from the member at call time, so a test changes what the callback sees by
    // assigning to current, without registering the stub again.
    f.stub(TUL_CObjSetCurrent, [this](rt::Cpu& c) { c.regs.gpr[3] = current; });
    f.stub(ftLib_IsFramesRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_remaining; });
    // Throwing ends the guest call at the assertion. A stub that returned would let the code run
    // on with the null joint.
    f.stub(assert_fn, [](rt::Cpu&) { throw AssertStop{}; });
    // The camera, a panel whose root joint's first child shows the full
    // snapshot, and inset joints whose second display object shows the inset.
    f.set_u32(kCamGObj + 0x28, kCObj);
    // The panel's texture is reached through object 0x28, first child 0x10, display object 0x18,
    // material 0x08 and texture 0x08. The image word at 0x58 is what the callback replaces.
    f.set_u32(kPanelGObj + 0x28, kPanelJoint);
    f.set_u32(kPanelJoint + 0x10, kChild);
    f.set_u32(kChild + 0x18, kChildDObj);
    f.set_u32(kChildDObj + 0x08, kChildMObj);
    f.set_u32(kChildMObj + 0x08, kChildTObj);
    f.set_u32(kChildTObj + 0x58, kOld);
    // The inset path has one more step than the panel's: it follows the link at 0x04 to the second
    // display object before going down to the material and texture.
    f.set_u32(kInsetJoint + 0x18, kInsetDObj1);
    f.set_u32(kInsetDObj1 + 0x04, kInsetDObj2);
    f.set_u32(kInsetDObj1 + 0x08, 0x80A2F000);  // the first object's material: not to be touched
    f.set_u32(kInsetDObj2 + 0x08, kInsetMObj);
    f.set_u32(kInsetMObj + 0x08, kInsetTObj);
    f.set_u32(kInsetTObj + 0x58, kOld);
    // All four players share one panel and one inset joint, so the tests look at the same two
    // texture words whichever player they pick. The descriptor address stored there tells which
    // player was used.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kPanels + 4 * i, kPanelGObj);
      f.set_u32(kInsets + 4 * i, kInsetJoint);
    }
    // Placing tables with values that show a floor, a sign or a swapped table.
    const std::array<u16, 4> a = {0x7F, 0x5E, 0x43, 0x8003}, b = {0x65, 0x9C, 0x33, 0x8001},
                             x = {0x0B, 0x15, 0x2C, 0x8000}, y = {0x07, 0x21, 0x3A, 0x8000};
    for (u32 p = 0; p < 4; ++p) {
      f.set_u16(kSnapWidth + 2 * p, a[p]);
      f.set_u16(kSnapHeight + 2 * p, b[p]);
      f.set_u16(kInsetX + 2 * p, x[p]);
      f.set_u16(kInsetY + 2 * p, y[p]);
    }
  }
  // A type of its own lets EXPECT_THROW tell the stubbed assertion from other failures, such as a
  // fault on a bad guest address.
  struct AssertStop {};
  u32 current = 1;
  u32 frames_remaining = 0;
  testing::PortFixture f;
};

// The division comes before the doubling and drops the remainder: a width of 0x7F (127) gives 2 *
// 31 = 62, not 63, so with x = 0x0B the origin is 320 + 11 - 62 = 269. The arithmetic is unsigned
// and wraps like a 32-bit register: for the full snapshot, width 0x8003 gives 320 - 16384, which
// is 0xFFFFC140.
u32 origin_x(u32 a, u32 x) { return 320 + x - 2 * (a / 4); }
// Height is divided by 2, not by 4 as the width is. For 0x65 (101) and y = 7 the origin is 244 + 7
// - 100 = 151, where an undivided height would give 150.
u32 origin_y(u32 b, u32 y) { return 244 + y - 2 * (b / 2); }

TEST_F(PanelSnapshots, NonWinnerRedrawsAndHandsTheSnapshotToThePanel) {
  struct Case {
    const char* what;
    u32 i;
    u8 team_mode, own_place, team_index, team_place, slot_type;
    u8 flags;  // insets_ready in mask 0x0C
    u32 placing;
  };
  // In the two team rows the player's own place is 0, so code that ignored the team's place would
  // take the winner's path. The flags 0x13 have both low bits set yet count as not ready, since
  // 0x13 & 0x0C is 0.
  const Case cases[] = {
      {"second place, no insets yet", 1, 0, 1, 2, 0, 0, 0x10, 1},
      {"third place with the inset joints", 2, 0, 2, 0, 0, 1, 0x14, 2},
      {"team mode 1: the team's place", 3, 1, 0, 2, 3, 0, 0x13, 3},
      {"team mode 2 places by team but colours alone", 0, 2, 0, 1, 1, 2, 0x1C, 1},
  };
  // Any nonzero answer makes the camera current: the rows take turns with 1, 2 and the sign bit.
  const u32 made_current[] = {1, 2, 0x80000000};
  size_t row = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    current = made_current[row++ % 3];
    f.clear_calls();
    f.set_u32(kChildTObj + 0x58, kOld);
    f.set_u32(kInsetTObj + 0x58, kOld);
    f.set_u8(kView, k.flags);
    f.set_u8(kResults + 0x06, k.team_mode);
    f.set_u8(player(k.i) + 0x00, k.slot_type);
    f.set_u8(player(k.i) + 0x05, k.own_place);
    f.set_u8(player(k.i) + 0x07, k.team_index);
    f.set_u8(team(k.team_index), k.team_place);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[4] = 0x77;
    f.cpu().regs.gpr[5] = k.i;
    f.call(fn_80179990);
    // The two-bit field is ready when it is nonzero. This one condition decides both whether the
    // full snapshot is copied and which texture is replaced.
    const bool ready = (k.flags & 0x0C) != 0;
    const std::vector<u32> order = testing::callees(f);
    std::vector<u32> expected = {fn_801795D4,         fn_801796F0,     TUL_CObjSetCurrent,
                                 gm_80160854,         gm_80160968,     TUL_SetEraseColor,
                                 TUL_CObjEraseScreen, Camera_800313E0, TUL_ImageDescCopyFromEFB};
    // The full copy falls between the inset copy and the second erase, while the drawn picture is
    // still there to be copied.
    if (!ready) expected.push_back(TUL_ImageDescCopyFromEFB);
    for (const u32 a : {TUL_CObjEraseScreen, TUL_ImageDescCopyFromEFB, TUL_CObjEndCurrent}) expected.push_back(a);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(f.calls_to(fn_801796F0).at(0).arg(3), k.i);
    EXPECT_EQ(f.calls_to(TUL_CObjSetCurrent).at(0).arg(3), kCObj);
    // The third argument is 1 for team mode 1 alone. Mode 2 still takes its placing from the team
    // but passes 0 here, which the last row checks.
    EXPECT_EQ(testing::int_args(f.calls_to(gm_80160854).at(0), 4),
              (std::vector<u32>{k.i, k.team_index, k.team_mode == 1 ? 1u : 0u, k.slot_type}));
    EXPECT_EQ(f.calls_to(gm_80160968).at(0).arg(3), 0x40 + k.i);
    EXPECT_EQ(testing::int_args(f.calls_to(TUL_SetEraseColor).at(0), 4), (std::vector<u32>{0x1A, 0x2B, 0x3C, 0x4D}));
    // The callback keeps the colour word in its own 96-byte stack frame, at offset 36 on this
    // path. The winner's path uses offset 32.
    EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 96 + 36), kColour);
    const auto erase = f.calls_to(TUL_CObjEraseScreen);
    ASSERT_EQ(erase.size(), 2u);
    EXPECT_EQ(testing::int_args(erase[0], 4), (std::vector<u32>{kCObj, 1, 0, 0}));
    EXPECT_EQ(testing::int_args(erase[1], 4), (std::vector<u32>{kCObj, 1, 1, 1}));
    const auto draw = f.calls_to(Camera_800313E0).at(0);
    EXPECT_EQ((std::vector<u32>{draw.arg(3), draw.arg(5), draw.arg(6)}), (std::vector<u32>{kCamGObj, 0, 0}));
    // The expected origins are computed from the tables at the row's placing. For placing 1 the
    // inset starts at 320 + 21 - 46 = 295 and 244 + 33 - 156 = 121, and the full snapshot, which
    // adds no offset, at 274 and 88.
    const u32 a = rt::read16(f.cpu(), kSnapWidth + 2 * k.placing), b = rt::read16(f.cpu(), kSnapHeight + 2 * k.placing),
              x = rt::read16(f.cpu(), kInsetX + 2 * k.placing), y = rt::read16(f.cpu(), kInsetY + 2 * k.placing);
    std::vector<std::vector<u32>> copies;
    for (const auto& c : f.calls_to(TUL_ImageDescCopyFromEFB)) copies.push_back(testing::int_args(c, 5));
    std::vector<std::vector<u32>> expected_copies = {{inset(k.i), origin_x(a, x), origin_y(b, y), 0, 0}};
    if (!ready) expected_copies.push_back({full(k.i), origin_x(a, 0), origin_y(b, 0), 0, 0});
    expected_copies.push_back({kScratch, 270, 124, 1, 0});
    EXPECT_EQ(copies, expected_copies);
    // Just one of the two textures changes in a row. The panel shows the full snapshot until the
    // inset joints are known, and from then on only the inset joint's texture is replaced.
    EXPECT_EQ(rt::read32(f.cpu(), kChildTObj + 0x58), ready ? kOld : full(k.i));
    EXPECT_EQ(rt::read32(f.cpu(), kInsetTObj + 0x58), ready ? inset(k.i) : kOld);
    // The byte per player after the flags marks a winner's snapshot as taken. A non-winner leaves
    // it at 0, so nothing stops the next call from copying again.
    EXPECT_EQ(rt::read8(f.cpu(), kView + 0x01 + k.i), 0u);
  }
}

TEST_F(PanelSnapshots, NonWinnerWithInsetsNeedsNoPanelJoint) {
  // With the inset flag set, the callback must not follow the panel's joint, which is null here.
  // The single end-of-camera call below shows that it still ran to its end.
  f.set_u32(kPanelGObj + 0x28, 0);
  f.set_u8(kView, 0x14);
  f.set_u8(player(1) + 0x05, 2);
  f.cpu().regs.gpr[3] = kCamGObj;
  f.cpu().regs.gpr[5] = 1;
  f.call(fn_80179990);
  EXPECT_EQ(rt::read32(f.cpu(), kInsetTObj + 0x58), inset(1));
  EXPECT_EQ(f.calls_to(TUL_CObjEndCurrent).size(), 1u);
}

TEST_F(PanelSnapshots, NonWinnerReadsTheInsetFlagAtEachUse) {
  struct Case {
    const char* what;
    u32 set_by;  // the callee during which the inset joints become known
    bool full_copied;
  };
  // The flag starts clear and is set by a stub in mid-call. In the first row that is early enough
  // to skip the full copy; in the second the full copy is already made, but the choice of texture
  // comes later and still goes to the inset joint.
  for (const Case& k : {Case{"during the inset copy", TUL_ImageDescCopyFromEFB, false},
                        Case{"during the end of the camera", TUL_CObjEndCurrent, true}}) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kChildTObj + 0x58, kOld);
    f.set_u32(kInsetTObj + 0x58, kOld);
    f.set_u8(kView, 0x10);
    f.set_u8(player(1) + 0x05, 1);
    f.stub(k.set_by, [](rt::Cpu& c) { rt::write8(c, kView, 0x14); });
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[5] = 1;
    f.call(fn_80179990);
    // Puts the plain stub back. Otherwise the second row would also have its flag set during the
    // inset copy and would skip the full copy it expects.
    f.stub(k.set_by);
    std::vector<u32> copied;
    for (const auto& c : f.calls_to(TUL_ImageDescCopyFromEFB)) copied.push_back(c.arg(3));
    EXPECT_EQ(copied,
              k.full_copied ? (std::vector<u32>{inset(1), full(1), kScratch}) : (std::vector<u32>{inset(1), kScratch}));
    // Once known, the inset joints show the inset and the panel keeps its texture.
    EXPECT_EQ(rt::read32(f.cpu(), kChildTObj + 0x58), kOld);
    EXPECT_EQ(rt::read32(f.cpu(), kInsetTObj + 0x58), inset(1));
  }
}

TEST_F(PanelSnapshots, NoCurrentCameraDrawsNothing) {
  // Place 0 takes the winner's path and place 2 the other. Both must stop right after the camera
  // is refused, without an end-of-camera call and, for the winner, without asking for the player's
  // entity.
  for (const u8 place : {0, 2}) {
    SCOPED_TRACE(place);
    f.clear_calls();
    current = 0;
    f.set_u8(player(3) + 0x05, place);
    f.set_u8(kView, 0x11);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[5] = 3;
    f.call(fn_80179990);
    const std::vector<u32> order = testing::callees(f);
    EXPECT_EQ(order, (std::vector<u32>{fn_801795D4, fn_801796F0, TUL_CObjSetCurrent}));
    EXPECT_EQ(rt::read32(f.cpu(), kInsetTObj + 0x58), kOld);
    EXPECT_EQ(rt::read32(f.cpu(), kChildTObj + 0x58), kOld);
  }
}

TEST_F(PanelSnapshots, WinnerWaitsThenTakesOneSnapshot) {
  struct Case {
    const char* what;
    u32 frames_remaining;
    u8 taken;
    u8 flags;  // losers_moved in mask 0x03, insets_ready in 0x0C
    bool snapshot;
  };
  // Each of the first three rows fails one condition only. The flags 0x1C hold a set inset field
  // but a clear low field, so they still mean that no loser has moved.
  const Case cases[] = {
      {"its animation still runs", 1, 0, 0x11, false},
      {"already taken", 0, 1, 0x11, false},
      {"no loser moved yet", 0, 0, 0x1C, false},
      {"the snapshot, without the inset joints", 0, 0, 0x11, true},
      {"the snapshot with the inset joints", 0, 0, 0x17, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    frames_remaining = k.frames_remaining;
    f.set_u32(kInsetTObj + 0x58, kOld);
    // Clears the stack word in which the colour is looked for, so that the last row cannot pass on
    // the colour left by the row before.
    f.set_u32(testing::kStackTop - 96 + 32, 0);
    f.set_u8(kView, k.flags);
    f.set_u8(kView + 0x01 + 2, k.taken);
    f.set_u8(kResults + 0x06, 1);
    f.set_u8(player(2) + 0x00, 1);
    f.set_u8(player(2) + 0x05, 3);  // its own place, not used in team mode
    f.set_u8(player(2) + 0x07, 1);
    // Team 1 is first while the player's own place is 3, so the winner's path is reached only if
    // team mode reads the team's record.
    f.set_u8(team(1), 0);
    // A winner never reads its panel: one without a joint.
    f.set_u32(kPanels + 8, 0x80A30000);
    f.set_u32(0x80A30000 + 0x28, 0);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[5] = 2;
    f.call(fn_80179990);
    const std::vector<u32> order = testing::callees(f);
    // These five calls are expected in every row: the entity and its animation are asked about
    // even when the snapshot is already taken or no loser has moved.
    std::vector<u32> expected = {fn_801795D4, fn_801796F0, TUL_CObjSetCurrent, Player_GetEntity,
                                 ftLib_IsFramesRemaining};
    if (k.snapshot)
      for (const u32 a : {gm_80160854, gm_80160968, TUL_SetEraseColor, TUL_CObjEraseScreen, Camera_800313E0,
                          TUL_ImageDescCopyFromEFB, TUL_CObjEraseScreen, TUL_ImageDescCopyFromEFB, TUL_CObjEndCurrent})
        expected.push_back(a);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(f.calls_to(Player_GetEntity).at(0).arg(3), 2u);
    EXPECT_EQ(f.calls_to(ftLib_IsFramesRemaining).at(0).arg(3), 0x80B00002u);
    EXPECT_EQ(rt::read8(f.cpu(), kView + 0x01 + 2), k.snapshot ? 1u : k.taken);
    // Unlike a non-winner, the winner puts its inset on the inset joint whether or not the inset
    // flag is set: both snapshot rows, 0x11 and 0x17, expect inset(2). No full snapshot is copied
    // in either.
    EXPECT_EQ(rt::read32(f.cpu(), kInsetTObj + 0x58), k.snapshot ? inset(2) : kOld);
    EXPECT_EQ(rt::read32(f.cpu(), kChildTObj + 0x58), kOld);
    if (!k.snapshot) continue;
    EXPECT_EQ(testing::int_args(f.calls_to(gm_80160854).at(0), 4), (std::vector<u32>{2, 1, 1, 1}));
    EXPECT_EQ(testing::int_args(f.calls_to(TUL_SetEraseColor).at(0), 4), (std::vector<u32>{0x1A, 0x2B, 0x3C, 0x4D}));
    EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 96 + 32), kColour);
    const auto erase = f.calls_to(TUL_CObjEraseScreen);
    EXPECT_EQ(testing::int_args(erase.at(0), 4), (std::vector<u32>{kCObj, 1, 0, 0}));
    EXPECT_EQ(testing::int_args(erase.at(1), 4), (std::vector<u32>{kCObj, 1, 1, 1}));
    const auto copies = f.calls_to(TUL_ImageDescCopyFromEFB);
    // A winner's inset origin comes from the placing-0 tables.
    EXPECT_EQ(testing::int_args(copies.at(0), 5),
              (std::vector<u32>{inset(2), origin_x(0x7F, 0x0B), origin_y(0x65, 0x07), 0, 0}));
    EXPECT_EQ(testing::int_args(copies.at(1), 5), (std::vector<u32>{kScratch, 270, 124, 1, 0}));
  }
}

TEST_F(PanelSnapshots, WrappersAddThePlayer) {
  constexpr u32 wrappers[] = {0x80179D3C, 0x80179D60, 0x80179D84, 0x80179DA8};
  f.stub(fn_80179990);
  for (u32 n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kCamGObj + n;
    f.cpu().regs.gpr[4] = 0x400 + n;
    // A leftover value in r5 that the wrapper must overwrite with its own player number, while r3
    // and r4 pass through unchanged.
    f.cpu().regs.gpr[5] = 0x99;
    f.call(wrappers[n]);
    const auto c = f.calls_to(fn_80179990);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(testing::int_args(c[0], 3), (std::vector<u32>{kCamGObj + n, 0x400 + n, n}));
    // The callback is entered with the stack pointer 8 bytes down, which is the wrapper's own
    // frame.
    EXPECT_EQ(c[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(PanelSnapshots, PanelHookStoresByPlayerWithoutAFrame) {
  for (const u32 i : {0u, 3u, 5u}) {
    SCOPED_TRACE(i);
    f.cpu().regs.gpr[3] = i;
    f.cpu().regs.gpr[4] = 0x80C00000 + i;
    // A stack frame would need stores of its own, so a log with one store shows that the hook
    // writes the table word and nothing else.
    const auto log = f.call(fn_80179F6C);
    // No check of the player: 5 lands on the inset joints that follow.
    EXPECT_EQ(testing::store_texts(log).size(), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kPanels + 4 * i), 0x80C00000 + i);
  }
}

TEST_F(PanelSnapshots, InsetJointsFromTheChildChain) {
  constexpr u32 kRoot = 0x80C10000;
  auto joint = [](u32 n) { return kRoot + 0x100 * (n + 1); };
  struct Case {
    const char* what;
    bool root;
    u32 children;
  };
  const Case cases[] = {
      {"no joint", false, 0},      {"a root without children", true, 0},       {"one child", true, 1},
      {"three children", true, 3}, {"five children: the first four", true, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x10, k.children ? joint(0) : 0);
    // The root's word at 0x10 leads to the first child and each child's word at 0x08 to the next,
    // with 0 ending the chain.
    for (u32 n = 0; n < k.children; ++n) f.set_u32(joint(n) + 0x08, n + 1 < k.children ? joint(n + 1) : 0);
    // The filler shows that slots beyond the last child are written with 0 and not just left
    // alone.
    for (u32 n = 0; n < 4; ++n) f.set_u32(kInsets + 4 * n, 0x11111111);
    f.set_u8(kView, 0xF3);
    f.cpu().regs.gpr[3] = k.root ? kRoot : 0;
    f.call(fn_80179F84);
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(rt::read32(f.cpu(), kInsets + 4 * n), n < k.children ? joint(n) : 0) << n;
    // Only the field in mask 0x0C changes, and it becomes 1: 0xF3 turns into 0xF7. It is set even
    // when there is no root joint and all four slots are null.
    EXPECT_EQ(rt::read8(f.cpu(), kView), 0xF7u);
  }
}

TEST_F(PanelSnapshots, InsetHookReadsTheFourthJointsSibling) {
  // A fourth joint at the end of memory: reading its next sibling faults.
  constexpr u32 kRoot = 0x80C10000, kLast = 0x817FFFF8;
  f.set_u32(kRoot + 0x10, kRoot + 0x100);
  f.set_u32(kRoot + 0x108, kRoot + 0x200);
  // The link after kLast would be read at 0x817FFFF8 + 8 = 0x81800000, the first address past
  // memory, so the call throws only if the hook really reads it.
  f.set_u32(kRoot + 0x208, kLast);
  f.cpu().regs.gpr[3] = kRoot;
  EXPECT_ANY_THROW(f.call(fn_80179F84));
  // The same chain cut off before kLast must pass, which ties the throw above to that one read.
  f.set_u32(kRoot + 0x208, 0);
  EXPECT_NO_THROW(f.call(fn_80179F84));
}

TEST_F(PanelSnapshots, MoveAsideFadesAndMovesPresentNonWinners) {
  constexpr u32 kJoints = 0x80C20000;
  auto panel = [](u32 i) { return kJoints + 0x1000 * i; };
  auto joint = [](u32 i) { return kJoints + 0x1000 * i + 0x100; };
  struct Case {
    const char* what;
    u8 team_mode;
    std::array<u8, 4> slot_type, own_place, team_place;  // team i's place for player i (team index i)
    std::array<u32, 4> joint_flags;
    std::array<bool, 4> moved, dirty;
  };
  // The first row covers the matrix rule. Bit 0x02000000 rules out the dirty call; without it the
  // call is made unless 0x40 is set and 0x00800000 is clear. So 0x02800040 and 0x40 give no call,
  // while 0x00800040 and 0 do. Slot type 3 is an absent player, whose panel stays whatever its
  // place.
  const Case cases[] = {
      {"free for all, with each matrix rule",
       0,
       {0, 1, 0, 2},
       {1, 2, 3, 4},
       {0, 0, 0, 0},
       {0x02800040, 0x00800040, 0x40, 0},
       {true, true, true, true},
       {false, true, false, true}},
      {"winners and an absent slot stay",
       0,
       {0, 3, 0, 0},
       {0, 1, 0, 2},
       {1, 1, 1, 1},
       {0, 0, 0, 0},
       {false, false, false, true},
       {false, false, false, true}},
      {"team mode places by team",
       2,
       {0, 0, 0, 0},
       {1, 1, 0, 0},
       {0, 1, 0, 3},
       {0x40, 0x02000000, 0, 0x40},
       {false, true, false, true},
       {false, false, false, false}},
      {"everyone first: nothing moves",
       0,
       {0, 0, 3, 1},
       {0, 0, 2, 0},
       {1, 1, 1, 1},
       {0, 0, 0, 0},
       {false, false, false, false},
       {false, false, false, false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kView, 0xF8);
    f.set_u8(kResults + 0x06, k.team_mode);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(player(i) + 0x00, k.slot_type[i]);
      f.set_u8(player(i) + 0x05, k.own_place[i]);
      f.set_u8(player(i) + 0x07, u8(i));
      f.set_u8(team(i), k.team_place[i]);
      f.set_u32(kPanels + 4 * i, panel(i));
      f.set_u32(panel(i) + 0x28, joint(i));
      f.set_u32(joint(i) + 0x14, k.joint_flags[i]);
      f.set_u32(joint(i) + 0x38, 0x3F800000);
    }
    const auto log = f.call(fn_80179854);
    bool any = false;
    for (u32 i = 0; i < 4; ++i) {
      // 0xC3960000 is -300.0f and 0x3F800000 is the 1.0f stored before the call, so a panel that
      // stays must keep its value to the bit.
      EXPECT_EQ(rt::read32(f.cpu(), joint(i) + 0x38), k.moved[i] ? 0xC3960000u : 0x3F800000u) << i;
      any = any || k.moved[i];
    }
    // The low two-bit field becomes 1 only if a panel moved, 0xF8 to 0xF9, and the higher bits are
    // kept. The winner's snapshot waits for this field, so with nobody to move it stays closed.
    EXPECT_EQ(rt::read8(f.cpu(), kView), any ? 0xF9u : 0xF8u);
    std::vector<u32> dirtied;
    for (const auto& c : f.calls_to(TUL_JObjSetMtxDirtySub)) dirtied.push_back(c.arg(3));
    std::vector<u32> expected_dirty;
    for (u32 i = 0; i < 4; ++i)
      if (k.dirty[i]) expected_dirty.push_back(joint(i));
    EXPECT_EQ(dirtied, expected_dirty);
    // The fade from transparent black to black of alpha 60 in 30 frames,
    // its start colour stored first.
    const u32 sp = testing::kStackTop - 64;
    const auto fade = f.calls_to(lbBgFlash_800206D4);
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(testing::int_args(fade[0], 3), (std::vector<u32>{sp + 28, sp + 24, 30}));
    EXPECT_EQ(rt::read32(f.cpu(), sp + 24), 0x0000003Cu);
    EXPECT_EQ(rt::read32(f.cpu(), sp + 28), 0u);
    std::vector<u32> colour_stores;
    // The two colours occupy sp + 24 to sp + 31. Each store is reduced to the word it falls in, so
    // the order check holds whether a colour is written whole or byte by byte.
    for (const auto& w : log)
      if (w.addr >= sp + 24 && w.addr < sp + 32) colour_stores.push_back(w.addr < sp + 28 ? 24 : 28);
    ASSERT_FALSE(colour_stores.empty());
    EXPECT_EQ(colour_stores.front(), 28u);
    EXPECT_EQ(colour_stores.back(), 24u);
    // The fade is started before the first panel is touched, so it comes ahead of the dirty calls
    // in the log.
    EXPECT_EQ(f.calls().front().target, lbBgFlash_800206D4);
  }
}

TEST_F(PanelSnapshots, MoveAsideAssertsAPanelWithoutAJoint) {
  constexpr u32 kJoint = 0x80C30100;
  f.set_u8(kView, 0x10);
  // Places 0 to 3 by player make player 0 the winner, who stays, and player 2 the second panel to
  // be moved, the one without a joint.
  for (u32 i = 0; i < 4; ++i) f.set_u8(player(i) + 0x05, u8(i));
  f.set_u32(kPanels + 4, 0x80C30000);
  f.set_u32(0x80C30000 + 0x28, kJoint);
  // This flag keeps player 1's move from making a dirty call, so the moved value and the flag byte
  // are its only traces to check.
  f.set_u32(kJoint + 0x14, 0x02000000);
  f.set_u32(kPanels + 8, 0x80C31000);
  f.set_u32(0x80C31000 + 0x28, 0);
  f.cpu().regs.gpr[3] = 0;
  EXPECT_THROW(f.call(fn_80179854), AssertStop);
  const auto a = f.calls_to(assert_fn);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(testing::int_args(a[0], 3), (std::vector<u32>{0x804D4000, 932, 0x804D4008}));
  // Player 1 was moved before player 2's panel failed.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), 0xC3960000u);
  // The moved field is already 1 when the assertion stops the loop, so it is not left until all
  // panels are done.
  EXPECT_EQ(rt::read8(f.cpu(), kView), 0x11u);
}

}  // namespace
}  // namespace korv::game::results_panel_snapshots_test
