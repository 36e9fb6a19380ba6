// The item switch menu's scene on the port fixture: the build lays the rows
// out in two columns and places the cursor frame, the redraw moves the
// highlight, and the scene process ends its opening with the texts and ends
// a closing by freeing the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_switch_scene_smoke {
namespace {

// Runs the menu's scene code on models, joints and texts that stubs hand out at computable
// addresses. The build comes first in each test: it fills the scene data at kData, which the
// redraw and the process then read and update through kGObj. The member frame is what the
// animation query answers, so a test can put the process at the end of an opening or closing range
// at will. Results are read from guest memory, from the recorded calls and from the sites those
// calls return to.
constexpr u32 kIsJp = 0x8000ADB4;
constexpr u32 kIsUs = 0x8000AE90;
constexpr u32 kFindJoint = 0x80011E24;
constexpr u32 kGetPrefs = 0x8015CC58;
constexpr u32 kItemOnSaved = 0x8016403C;
constexpr u32 kSetItemBit = 0x8022E978;
constexpr u32 kStepRange = 0x8022ED6C;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kStopTracks = 0x8022F3D8;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kReqAnim = 0x8036F934;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kAnim = 0x80370780;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0;
constexpr u32 kFree = 0x80390228;
constexpr u32 kGxLink = 0x8039069C;
constexpr u32 kAttach = 0x80390A70;
constexpr u32 kUserData = 0x80390B68;
constexpr u32 kTextNew = 0x803A5ACC;
constexpr u32 kTextFree = 0x803A5CC4;
constexpr u32 kTextMessage = 0x803A6368;

constexpr u32 kPicture = 0x80233A98;
constexpr u32 kRowLookup = 0x8023405C;
constexpr u32 kLayout = 0x80234104;
constexpr u32 kRowModel = 0x80235020;
constexpr u32 kBuild = 0x802351A0;
constexpr u32 kRedraw = 0x8023453C;
constexpr u32 kProcess = 0x80234C24;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kScene = 0x804D6BE8;
constexpr u32 kLock = 0x804D6BEC;
constexpr u32 kItemIds = 0x803ED438;
constexpr u32 kFrequencyFrames = 0x803ED388;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kData = 0x80500100;
constexpr u32 kPrefs = 0x80500200;
constexpr u32 kPanel = 0x80600000;  // panel joint i at kPanel + 0x100 i
constexpr u32 kRows = 0x80610000;   // row model n at kRows + 0x1000 n, its joint j at +0x100 (j + 1)
constexpr u32 kTexts = 0x80680000;

// Guest code of `function` that calls each target `times` times over.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets, u32 times) {
  std::vector<u32> sites;
  // The list is repeated whole, so in copy k the target at index i returns to 4 (i + 1 + k n),
  // with n targets in the list. In kProcess, kTextFree is at index 9 of 13 and returns to 40 and
  // 92.
  for (u32 k = 0; k < times; ++k) sites.insert(sites.end(), targets);
  plant_calls(f, function, sites);
}

u32 panel(u32 i) { return kPanel + 0x100 * i; }
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
f32 ty(rt::Cpu& cpu, u32 joint) { return single(cpu, joint + 0x3C); }

struct ItemSwitchScene : ::testing::Test {
  testing::PortFixture f;
  // Numbers the row models in the order they are loaded. A test that builds more than once must
  // reset it, or row n is no longer at kRows + 0x1000 n.
  u32 rows_made = 0;
  u32 texts_made = 0;
  f64 frame = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mnitemsw");
    for (const u32 a : {kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kReqAnim, kAnim, kUserData,
                        kAddChild, kSetFlags, kClearFlags, kMarkDirty, kStopTracks, kStepRange, kSetItemBit, kFree,
                        kTextMessage, kTextFree})
      f.stub(a);
    f.stub(kIsUs, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kIsJp, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    f.stub(kMemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kData; });
    f.stub(kGetPrefs, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPrefs; });
    // Answers from the low bit of the item id, so odd ids are on. The ids set below equal the row
    // numbers, which makes row 5 on and rows 0, 16 and 20 off.
    f.stub(kItemOnSaved, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] & 1; });
    f.stub(kLoadJoint, [this](rt::Cpu& cpu) {
      // Only the menu model's description, 0x11, gives the panel; any other load makes the next
      // row model.
      cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x11 ? panel(0) : kRows + 0x1000 * rows_made++;
    });
    f.stub(kFindJoint, [](rt::Cpu& cpu) {
      const u32 model = cpu.regs.gpr[3];
      const u32 index = cpu.regs.gpr[5];
      // The result goes through the pointer in r4, not back in r3. Index 8 of row model n is
      // therefore kRows + 0x1000 n + 0x900, the address the redraw test expects.
      rt::write32(cpu, cpu.regs.gpr[4], model == panel(0) ? panel(index) : model + 0x100 * (index + 1));
    });
    f.stub(kFrameOf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = frame; });
    f.stub(kTextNew, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTexts + 0x100 * texts_made++; });
    plant(f, kBuild,
          {kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kMemAlloc, kUserData,
           kItemOnSaved, kGetPrefs, kFindJoint, kRowModel, kAddChild, kMarkDirty, kSetFlags, kClearFlags},
          5);
    plant(f, kRowModel, {kLoadJoint, kAddAnimAll, kFindJoint, kPicture, kReqAnimAll, kAnimAll, kStopTracks, kSetFlags},
          4);
    plant(f, kPicture, {kIsJp}, 2);
    plant(f, kLayout,
          {kClearFlags, kRowLookup, kFindJoint, kSetFlags, kPicture, kReqAnimAll, kAnimAll, kStopTracks, kMarkDirty}, 4);
    plant(f, kRedraw,
          {kRowLookup, kFindJoint, kSetFlags, kClearFlags, kFrameOf, kPicture, kReqAnimAll, kAnimAll, kStopTracks,
           kMarkDirty, kStepRange},
          9);
    plant(f, kProcess,
          {kReqAnim, kAnim, kFrameOf, kTextNew, kTextMessage, kIsJp, kIsUs, kLayout, kFree, kTextFree, kRedraw,
           kSetItemBit, kGetPrefs},
          2);
    f.set_u32(kGObj + 0x2C, kData);  // the user data the stubbed attach would set
    f.set_u32(0x804A0608, 0x11);  // the menu model's joint description
    // 2^52 is for unsigned and 2^52 + 2^31 for signed integers. PowerPC code puts the integer in
    // the low word of a double and subtracts the bias, so a zero here would spoil the converted
    // numbers.
    f.set_f64(0x804DBE90, 4503599627370496.0);  // the integer-to-float biases
    f.set_f64(0x804DBE98, 4503601774854144.0);
    for (u32 r = 0; r < 31; ++r) f.set_u8(kItemIds + r, u8(r));
    f.set_u8(kPrefs, 2);  // saved frequency 2: index 3
    // Joints 4 and 6 anchor the two columns, and the y distance from joint 4 to joint 5 is the row
    // pitch: 14 - 10 = 4.
    f.set_f32(panel(4) + 0x38, 100.0f);
    f.set_f32(panel(4) + 0x3C, 10.0f);
    f.set_f32(panel(5) + 0x3C, 14.0f);
    f.set_f32(panel(6) + 0x38, 200.0f);
    for (u32 v = 0; v < 6; ++v) {
      // Each frequency has two frames, the first for the plain display and the second for when the
      // cursor is on it: index 3 gives 13 or 23.
      f.set_f32(kFrequencyFrames + 8 * v, f32(10 + v));
      f.set_f32(kFrequencyFrames + 8 * v + 4, f32(20 + v));
    }
  }
  // The rules menu made current with the back input: the closing range
  // (ending at frame 5) has reached its end in this run.
  void back_to_the_rules_menu() {
    f.set_f32(0x803ED340 + 28, 5.0f);
    // With 15 in place of the 16 that build() sets, the process finds another menu current and
    // closes the scene.
    f.set_u8(kState, 15);
    f.set_u32(kState + 12, 0x20);
    f.clear_calls();
    frame = 5.0;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
  void build(u32 cursor) {
    f.set_u8(kState, 16);
    f.set_u16(kState + 2, u16(cursor));
    f.cpu().regs.gpr[3] = 1;
    f.call(kBuild);
  }
};

TEST_F(ItemSwitchScene, BuildLaysOutTheColumnsAndPlacesTheCursorFrame) {
  // The frame's y is 10 plus 4 per place in the column: row 20 is place 4 of the second column, so
  // 10 + 16 = 26. Row 31 is a frequency row; there the frame is not moved, and the value is the
  // index 3 rather than an on flag.
  const struct {
    u32 cursor;
    f32 x, y, frequency_frame;
    u32 value;
  } cases[] = {{0, 100.0f, 10.0f, 13.0f, 0}, {16, 200.0f, 10.0f, 13.0f, 0}, {20, 200.0f, 26.0f, 13.0f, 0},
               {31, 0.0f, 0.0f, 23.0f, 3}};
  for (const auto& c : cases) {
    rows_made = 0;
    f.clear_calls();
    // Zeroed for every case, so the 0, 0 expected with cursor 31 shows that the build left the
    // joint alone and is no leftover of the case before.
    f.set_f32(panel(2) + 0x38, 0.0f);
    f.set_f32(panel(2) + 0x3C, 0.0f);
    for (u32 n = 0; n < 31; ++n) f.set_f32(kRows + 0x1000 * n + 0x3C, 0.0f);
    build(c.cursor);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kScene), kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), u8(c.cursor));
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2 + 5), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 33), 3u);
    // 1 while the scene opens; the process makes it 0 when the opening ends and 2 for the closing.
    EXPECT_EQ(rt::read8(f.cpu(), kData + 35), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 4), c.value) << c.cursor;
    EXPECT_EQ(single(f.cpu(), panel(2) + 0x38), c.x) << c.cursor;
    EXPECT_EQ(ty(f.cpu(), panel(2)), c.y) << c.cursor;
    // Rows 15, 16 and 30: 15, 0 and 14 pitches of 4.
    EXPECT_EQ(ty(f.cpu(), kRows + 0x1000 * 15), 60.0f);
    EXPECT_EQ(ty(f.cpu(), kRows + 0x1000 * 16), 0.0f);
    EXPECT_EQ(ty(f.cpu(), kRows + 0x1000 * 30), 56.0f);
    const auto children = f.calls_to(kAddChild);
    ASSERT_EQ(children.size(), 31u);
    // The first column takes rows 0 to 15 and the second rows 16 to 30, so the break falls between
    // these two children.
    EXPECT_EQ(children[15].arg(3), panel(4));
    EXPECT_EQ(children[16].arg(3), panel(6));
    for (u32 n = 0; n < 31; ++n) EXPECT_EQ(children[n].arg(4), kRows + 0x1000 * n) << "row " << n;
    const auto requests = f.calls_to(kReqAnimAll);
    EXPECT_EQ(f32(requests.back().farg(1)), c.frequency_frame) << c.cursor;
    EXPECT_EQ(requests.back().arg(3), panel(3));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802351A0u, 0x803732E8u),
            (std::vector<u32>{64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64,
                              64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64}));
}

TEST_F(ItemSwitchScene, RedrawMovesTheHighlightOntoTheNewRow) {
  build(3);
  // The rows under their column anchors, as the stubbed AddChild would hang them.
  f.set_u32(panel(4) + 0x10, kRows);
  // Links rows 0 to 15 through their next pointers. A row is found by walking this chain, so an
  // unlinked row would come back as 0.
  for (u32 n = 0; n < 15; ++n) f.set_u32(kRows + 0x1000 * n + 0x08, kRows + 0x1000 * (n + 1));
  f.clear_calls();
  // The frame the old highlight has reached. The new row's joint is asked to start from the same
  // 7.5, so the animation carries on instead of starting over.
  frame = 7.5;
  // The build stored cursor 3 at kData + 1, so 4 here makes row 3 the old row and row 4 the new
  // one.
  f.set_u16(kState + 2, 4);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = 0;
  f.call(kRedraw);
  const u32 row3 = kRows + 0x1000 * 3;
  const u32 row4 = kRows + 0x1000 * 4;
  const auto hidden = f.calls_to(kSetFlags);
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(hidden[0].arg(3), row3 + 0x900);
  const auto shown = f.calls_to(kClearFlags);
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& flags : {hidden[0], shown[0], shown[1]}) EXPECT_EQ(flags.arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(shown[0].arg(3), row4 + 0x900);
  EXPECT_EQ(shown[1].arg(3), panel(2));
  const auto requests = f.calls_to(kReqAnimAll);
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                          [&](const auto& c) { return c.arg(3) == row4 + 0x900 && c.farg(1) == 7.5; }));
  EXPECT_EQ(ty(f.cpu(), panel(2)), 26.0f);
  const auto steps = f.calls_to(kStepRange);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].arg(3), row4 + 0x900);
  EXPECT_EQ(steps[1].arg(3), row4 + 0x400);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x80011E24u), (std::vector<u32>{8, 52, 96, 140, 228, 272}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x8022ED6Cu), (std::vector<u32>{44, 88}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x8022F3D8u), (std::vector<u32>{36, 80}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x8036F8BCu), (std::vector<u32>{72, 116, 204, 248, 292}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x80370928u), (std::vector<u32>{76, 120, 208, 252, 296}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x80371D9Cu), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x80371F9Cu), (std::vector<u32>{16, 60}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023453Cu, 0x803732E8u), (std::vector<u32>{40, 84}));
}

TEST_F(ItemSwitchScene, OpeningEndsWithTheTextsAndClosingFreesTheScene) {
  build(0);
  f.set_u8(kLock, 1);
  f.set_f32(0x803ED340 + 4, 10.0f);  // the opening's end frame
  f.clear_calls();
  // Equal to the end frame, which is already enough to end the opening.
  frame = 10.0;
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kProcess);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 35), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kLock), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 64), kTexts);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 68), kTexts + 0x100);
  const auto messages = f.calls_to(kTextMessage);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].arg(4), 2u);
  EXPECT_EQ(messages[1].arg(4), 3u);
  EXPECT_TRUE(f.calls_to(kRedraw).empty());

  // Back to the rules menu: the closing runs to its end and frees the scene
  // and both texts.
  back_to_the_rules_menu();
  EXPECT_EQ(rt::read8(f.cpu(), kData + 35), 2u);
  EXPECT_EQ(f.calls_to(kFree).size(), 1u);
  const auto freed = f.calls_to(kTextFree);
  ASSERT_EQ(freed.size(), 2u);
  // The texts are freed in the order they were made, first the one at kData + 64, then the one at
  // + 68.
  EXPECT_EQ(freed[0].arg(3), kTexts);
  EXPECT_EQ(freed[1].arg(3), kTexts + 0x100);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80234C24u, 0x80370780u), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80234C24u, 0x803A5CC4u), (std::vector<u32>{40, 92}));
}

TEST_F(ItemSwitchScene, ClosingBeforeTheOpeningEndedFreesNoStaleTexts) {
  // Written before the build, as newly allocated memory may hold anything. The texts are made only
  // when the opening ends, so the build has to clear both pointers, or the closing would pass
  // these values to kTextFree.
  f.set_u32(kData + 64, 0xDEADBEEF);
  f.set_u32(kData + 68, 0xDEADBEEF);
  build(0);
  f.set_u8(kLock, 1);
  back_to_the_rules_menu();
  EXPECT_EQ(f.calls_to(kFree).size(), 1u);
  EXPECT_TRUE(f.calls_to(kTextFree).empty());
}

}  // namespace
}  // namespace korv::game::item_switch_scene_smoke
