// The item switch menu's entry and input on the port fixture: the cursor
// moves between the columns and the frequency rows, the frequency wrap, the
// toggle that writes the mask, and back, which leaves even while locked.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_switch_menu_smoke {
namespace {

// Runs the menu's move and input handlers against stubs and hand-filled guest memory, then checks
// that memory and the recorded calls. The fixture fills the scene data at kData and hangs it on
// kGObj. The first two tests set the cursor, its value and an event word before calling a handler
// by guest address; the last calls two helpers, for a picture frame and for a row's joint.
constexpr u32 kSetItemBit = 0x8022E978;
constexpr u32 kGetPrefs = 0x8015CC58;
constexpr u32 kSound = 0x80024030;
constexpr u32 kSave = 0x8001CE00;
constexpr u32 kEvents = 0x80229624;
constexpr u32 kRulesMenu = 0x8023164C;
constexpr u32 kFree = 0x80390228;
constexpr u32 kMove = 0x80233B68;
constexpr u32 kInput = 0x80233E10;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kScene = 0x804D6BE8;
constexpr u32 kLock = 0x804D6BEC;
constexpr u32 kItemIds = 0x803ED438;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kData = 0x80500100;
constexpr u32 kPrefs = 0x80500200;

struct ItemSwitchMenu : ::testing::Test {
  testing::PortFixture f;
  u32 events = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mnitemsw");
    // The stub reads the member when it is called, so a test can change events between two input
    // calls.
    f.stub(kEvents, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; });
    f.stub(kGetPrefs, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPrefs; });
    for (const u32 a : {kSetItemBit, kSound, kSave, kRulesMenu, kFree}) f.stub(a);
    std::vector<u32> sites;
    // A planted call takes four bytes, so the callee at index i of the first group returns to 4 (i
    // + 1): kSound 8, kSetItemBit 12, kGetPrefs 16, kSave 20. The offsets expected below depend on
    // this order.
    for (u32 k = 0; k < 6; ++k) sites.insert(sites.end(), {kEvents, kSound, kSetItemBit, kGetPrefs, kSave, kRulesMenu,
                                                           kFree, kMove, 0x801A4310u});
    plant_calls(f, kInput, sites);
    f.set_u32(kScene, kGObj);
    f.set_u32(kGObj + 0x2C, kData);
    for (u32 r = 0; r < 31; ++r) {
      f.set_u8(kItemIds + r, u8(r + 1));
      f.set_u8(kData + 2 + r, u8(r % 2));
    }
    f.set_u8(kData + 33, 0);
  }
  u32 cursor() { return rt::read16(f.cpu(), kState + 2); }
  u32 value() { return rt::read8(f.cpu(), kState + 4); }
};

TEST_F(ItemSwitchMenu, CursorMovesAndFrequencySteps) {
  // The value starts at 9, which no row holds, so a 9 left over means that nothing was loaded. 0x1
  // wins over 0x2, and 0x4 over 0x8. Going across keeps the place in the column, 14 to 30, but 15
  // would give 31, which is no item row, and lands on 30. On rows 31 and 32 the frequency runs
  // from 0 to 5 and wraps both ways.
  const struct {
    u32 row, value, events, to_row, to_value;
  } cases[] = {{0, 9, 0x1, 31, 0},   {16, 9, 0x1, 32, 0},  {31, 9, 0x1, 15, 1}, {32, 9, 0x1, 30, 0},
               {15, 9, 0x2, 31, 0},  {30, 9, 0x2, 32, 0},  {31, 9, 0x2, 0, 0},  {32, 9, 0x3, 30, 0},
               {16, 9, 0x4, 0, 0},   {30, 9, 0xC, 14, 0},  {14, 9, 0x8, 30, 0}, {15, 9, 0x8, 30, 0},
               {3, 9, 0x4, 3, 9},    {20, 9, 0x8, 20, 9},  {31, 5, 0x4, 31, 0}, {32, 0, 0x8, 32, 5},
               {31, 2, 0x8, 31, 1}};
  for (const auto& c : cases) {
    f.set_u16(kState + 2, u16(c.row));
    f.set_u8(kState + 4, u8(c.value));
    f.cpu().regs.gpr[3] = kData;
    f.cpu().regs.gpr[4] = c.events;
    f.call(kMove);
    EXPECT_EQ(cursor(), c.to_row) << c.row << " " << c.events;
    EXPECT_EQ(value(), c.to_value) << c.row << " " << c.events;
  }
}

TEST_F(ItemSwitchMenu, ToggleWritesTheMaskAndBackLeavesEvenWhileLocked) {
  f.set_u16(kState + 2, 4);
  f.set_u8(kState + 4, 0);
  events = 0x202;  // the toggle wins over the move
  f.call(kInput);
  EXPECT_EQ(value(), 1u);
  EXPECT_EQ(cursor(), 4u);
  const auto bits = f.calls_to(kSetItemBit);
  ASSERT_EQ(bits.size(), 31u);
  EXPECT_EQ(bits[30].arg(3), 31u);
  EXPECT_EQ(bits[30].arg(4), 0u);
  // The saved frequency is the index less one, so index 0 is stored as -1, the byte 0xFF.
  EXPECT_EQ(rt::read8(f.cpu(), kPrefs), 0xFFu);
  EXPECT_TRUE(f.calls_to(kSave).empty());

  f.clear_calls();
  f.set_u8(kLock, 1);
  events = 0x220;
  // Differs from kGObj, so the check on kFree proves that the object passed in r3 is the one
  // freed.
  f.cpu().regs.gpr[3] = 0x80500300;
  f.call(kInput);
  EXPECT_EQ(f.calls_to(kSave).size(), 1u);
  EXPECT_EQ(f.calls_to(kRulesMenu).size(), 1u);
  EXPECT_EQ(f.calls_to(kFree)[0].arg(3), 0x80500300u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6BC8), 5u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80233E10u, 0x8001CE00u), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233E10u, 0x80024030u), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233E10u, 0x8015CC58u), (std::vector<u32>{16}));
  // This pass writes all 31 item bits again, and unlike the toggle alone it also saves.
  EXPECT_EQ(testing::return_offsets(f, 0x80233E10u, 0x8022E978u),
            (std::vector<u32>{12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
                              12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}));
  // Locked, nothing else acts.
  f.clear_calls();
  events = 0x201;
  f.call(kInput);
  // The one call left is the events read, which has to happen under the lock too, or back could
  // not be seen.
  EXPECT_EQ(f.calls().size(), 1u);
}

TEST_F(ItemSwitchMenu, PictureFramesAndRowLookup) {
  constexpr u32 kPicture = 0x80233A98;
  constexpr u32 kIsJp = 0x8000ADB4;
  plant_calls(f, kPicture, {kIsJp, kIsJp});
  u32 jp = 0;
  f.stub(kIsJp, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = jp; });
  f.set_f32(0x803ED370 + 72 + 4 * 17, 7.0f);
  // The frame is cut toward zero: 12.9 gives 12 and -0.5 gives 0.
  f.set_f32(0x803ED370 + 72 + 4 * 3, 12.9f);
  f.set_f32(0x803ED370 + 72 + 4 * 4, -0.5f);
  const struct {
    // Ids 17 and 19 have fixed frames, 40 and 39, when kIsJp answers 0; with 1, id 17 takes the 7
    // from the table.
    u32 id, jp, frame;
  } cases[] = {{17, 0, 40}, {17, 1, 7}, {19, 0, 39}, {3, 0, 12}, {4, 0, 0}};
  for (const auto& c : cases) {
    jp = c.jp;
    f.cpu().regs.gpr[3] = c.id;
    f.call(kPicture);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.frame) << c.id;
  }

  constexpr u32 kLookup = 0x8023405C;
  constexpr u32 kJoints = 0x80500800;
  f.set_u32(kData + 36 + 16, kJoints);          // anchor of the first column
  f.set_u32(kJoints + 0x10, kJoints + 0x40);    // its first child, then one more
  f.set_u32(kJoints + 0x40 + 8, kJoints + 0x80);
  // Row 5 runs off the end of a chain of two, and row 16 belongs to the second column, whose
  // anchor is not set; both give 0.
  for (const auto& [row, joint] : {std::pair{0u, kJoints + 0x40}, {1u, kJoints + 0x80}, {5u, 0u}, {16u, 0u}}) {
    f.cpu().regs.gpr[3] = kData;
    f.cpu().regs.gpr[4] = row;
    f.call(kLookup);
    EXPECT_EQ(f.cpu().regs.gpr[3], joint) << row;
  }
}

}  // namespace
}  // namespace korv::game::item_switch_menu_smoke
