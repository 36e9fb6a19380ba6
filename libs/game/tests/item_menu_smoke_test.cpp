// The developer item menu and the item range displays on the port fixture:
// the kind and creature steps, the drop with its limits, the bubble modes and
// an owner's display mode handed to its items.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_menu_smoke {
namespace {

// Entry points of the unit under test; the next group holds the functions it calls, which the
// tests replace with stubs.
constexpr u32 kSetup = 0x80225A00, kInput = 0x80225F20, kSpawn = 0x802262E0, kToggleBubbles = 0x80225D7C,
              kTakeOwnerMode = 0x80225DD8, kOwnerItems = 0x80225E6C, kStompOn = 0x80225BF0, kStompShown = 0x80225B0C,
              kCoinOn = 0x80225B48, kSpawnsOn = 0x80225D40, kSpawnsEnabled = 0x80225D54;
constexpr u32 kDown = 0x8022558C, kPressed = 0x802255A4, kRepeat = 0x802255BC, kCoords = 0x800326CC,
              kEffect = 0x8005FDDC, kIsFighter = 0x80086960, kDisplayByte = 0x8022697C, kSetting = 0x80266F3C,
              kMake = 0x80268B18, kFacing = 0x8026B684, kSpecial = 0x8026C704, kReport = 0x803456A8;
constexpr u32 kMenu = 0x8049FAA0, kBubbles = 0x804D6B3C, kCounters = 0x804A0C64, kCommonData = 0x80600000,
              kLists = 0x80610000, kItemGObj = 0x80620000, kItem = 0x80630000, kCoinGObj = 0x80640000,
              kCoin = 0x80650000, kOwner = 0x80660000;

struct ItemMenu : ::testing::Test {
  testing::PortFixture f;
  // Pad words that the stubs below return. The lambdas capture this and read the members at call
  // time, so a test sets them just before f.call.
  u32 down = 0, pressed = 0, repeat = 0;
  ItemMenu() {
    f.register_unit("vantor/db/dbitem");
    for (const u32 a : {kEffect, kReport}) f.stub(a);
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    f.stub(kRepeat, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = repeat; });
    // Only kOwner counts as a fighter, which lets the last test take both owner paths.
    f.stub(kIsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kOwner; });
    // 0x16 has bits set outside the low two, so a port that copied the whole byte would show up:
    // only the 2 in its low bits may reach the item.
    f.stub(kDisplayByte, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x16; });
    // An item and a coin on the item process list.
    f.set_u32(0x804D782C, kLists);
    // The list head is the tenth word of kLists (offset 36). Objects chain through +0x08 and reach
    // their data through +0x2C, so a walk visits the item first and then the coin.
    f.set_u32(kLists + 36, kItemGObj);
    f.set_u32(kItemGObj + 0x08, kCoinGObj);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kCoinGObj + 0x2C, kCoin);
    // The kind at +0x10 is what tells the coin from the ordinary item in the coin switch test.
    f.set_u32(kCoin + 0x10, 158);
    f.set_u32(kItem + 0x10, 3);
    plant_calls(f, kInput, {kDown, kRepeat});
    plant_calls(f, kSpawn, {kDown, kPressed, kSetting, kCoords, kFacing, kReport, kSpecial, kMake, kEffect});
    plant_calls(f, kTakeOwnerMode, {kIsFighter, kDisplayByte});
    plant_calls(f, kOwnerItems, {kIsFighter, kDisplayByte});
  }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kMenu + offset); }
};

TEST_F(ItemMenu, KindsAndCreaturesStepWithoutWrapping) {
  struct Step {
    u32 direction, from, to;
  };
  // Bit 0x40 has to be held for the repeat bits to step anything; the end of this test releases it
  // and expects no change.
  down = 0x0040;
  // The steps jump over two gaps: 34 goes to 43 and 46 goes to 208, and the same holds on the way
  // back. At the ends, 0 and 233, the value stays put and does not wrap.
  for (const Step s : {Step{0x8, 33, 34}, {0x8, 34, 43}, {0x8, 46, 208}, {0x8, 232, 233}, {0x8, 233, 233},
                       {0x4, 43, 34}, {0x4, 208, 46}, {0x4, 0, 0}, {0x4, 44, 43}, {0x4, 209, 208}}) {
    f.set_u32(kMenu + 0x10, s.from);
    repeat = s.direction;
    f.call(kInput);
    EXPECT_EQ(word(0x10), s.to) << s.from << " " << s.direction;
  }
  // Creatures use the bits 0x2 and 0x1 on the word at +0x14 and stop at 30 and 0.
  for (const Step s : {Step{0x2, 29, 30}, {0x2, 30, 30}, {0x1, 1, 0}, {0x1, 0, 0}}) {
    f.set_u32(kMenu + 0x14, s.from);
    repeat = s.direction;
    f.call(kInput);
    EXPECT_EQ(word(0x14), s.to) << s.from;
  }
  down = 0;
  repeat = 0x8;
  f.set_u32(kMenu + 0x10, 5);
  f.call(kInput);
  EXPECT_EQ(word(0x10), 5u);
}

TEST_F(ItemMenu, SetupResetsTheChoicesAndSpawnsAreASwitch) {
  // Filling the words with 0x77 first shows which ones the set-up writes: those at 4, 8 and 0xC
  // must keep it. The ninth word covers offset 0x20, so the byte store below has to come after the
  // loop.
  for (u32 k = 0; k < 9; ++k) f.set_u32(kMenu + 4 * k, 0x77);
  f.set_u8(kMenu + 0x20, 0xFF);
  f.call(kSetup);
  EXPECT_EQ((std::vector<u32>{word(0), word(4), word(8), word(0xC), word(0x10), word(0x14), word(0x18), word(0x1C)}),
            (std::vector<u32>{0, 0x77, 0x77, 0x77, 34, 0, 34, 0}));
  // 0xFF becomes 0x3F: the set-up clears the top two bits and keeps the other six.
  EXPECT_EQ(rt::read8(f.cpu(), kMenu + 0x20), 0x3F);
  EXPECT_EQ(rt::read32(f.cpu(), kBubbles), 1u);
  f.call(kSpawnsOn);
  f.call(kSpawnsEnabled);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(ItemMenu, DropMakesTheItemAboveThePlayerWithinTheLimits) {
  f.set_u32(0x804D6D28, kCommonData);
  // Both limits are 5, and a counter that already equals its limit blocks the drop.
  f.set_u32(kCommonData + 0x00, 5);
  f.set_u32(kCommonData + 0x14, 5);
  f.set_u32(kBubbles, 2);
  u32 setting = 1;
  f.stub(kSetting, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = setting; });
  f.stub(kCoords, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0x40A00000);      // 5.0
    // The height of 10 must come out as 70 in the descriptor, 60 above the player, and the depth
    // of 1.0 below must be replaced by 0.
    rt::write32(cpu, cpu.regs.gpr[4] + 4, 0x41200000);  // 10.0
    rt::write32(cpu, cpu.regs.gpr[4] + 8, 0x3F800000);
  });
  f.stub(kFacing, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-1.0, -1.0}; });
  f.stub(kSpecial, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // Handing back the coin's object lets the test watch the display byte that the drop writes into
  // the new item.
  f.stub(kMake, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCoinGObj; });
  struct Case {
    u32 held, kind, setting, common, extra;
    bool made;
    size_t reports;
  };
  pressed = 0x0004;
  // Holding 0x20 as well, or a setting of 0, stops kind 10 without a report, while a full counter
  // stops it with one. Kind 44 is made even though the setting is 0, and kind 45 even though the
  // common counter is at 5.
  for (const Case c : {Case{0x0004, 10, 1, 0, 0, true, 0}, {0x0024, 10, 1, 0, 0, false, 0},
                       {0x0004, 10, 0, 0, 0, false, 0}, {0x0004, 44, 0, 0, 0, true, 0},
                       {0x0004, 10, 1, 5, 0, false, 1}, {0x0004, 10, 1, 0, 5, false, 1},
                       {0x0004, 45, 1, 5, 0, true, 0}}) {
    // Clearing the calls makes index 0 below refer to this case's own drop.
    f.clear_calls();
    f.set_u8(kCoin + 0xDAA, 0x40);
    down = c.held;
    setting = c.setting;
    f.set_u32(kMenu + 0x10, c.kind);
    f.set_u32(kCounters + 0x00, c.common);
    f.set_u32(kCounters + 0x2C, c.extra);
    f.call(kSpawn);
    ASSERT_EQ(f.calls_to(kMake).size(), c.made ? 1u : 0u) << c.kind << " " << c.held;
    EXPECT_EQ(f.calls_to(kReport).size(), c.reports) << c.kind;
    // Without a kMake call there is no descriptor to look at.
    if (!c.made) continue;
    const auto make = f.calls_to(kMake)[0];
    const u32 desc = make.arg(3);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x08), c.kind);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x24), 0x428C0000u);  // 70.0
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x28), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x18), 0x428C0000u);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x38), 0xBF800000u);
    EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
    // The bubble mode 2 goes into the low bits and the 0x40 that was there before survives, giving
    // 0x42.
    EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x42);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ((std::vector<u32>{effect.arg(3), effect.arg(4), effect.arg(5)}),
              (std::vector<u32>{1056, kCoinGObj, desc + 0x20}));
  }
}

TEST_F(ItemMenu, DisplayBitsOfTheItems) {
  // Mode 3 steps round to 1. Only the low two bits of each item follow it: 0xF2 becomes 0xF1 with
  // its upper bits kept.
  f.set_u32(kBubbles, 3);
  f.set_u8(kItem + 0xDAA, 0xF2);
  f.set_u8(kCoin + 0xDAA, 0x01);
  f.call(kToggleBubbles);
  EXPECT_EQ(rt::read32(f.cpu(), kBubbles), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0xF1);
  EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x01);

  // Only stompable items take the stomp bit; only coins the coin bit.
  f.set_u8(kItem + 0xDD0, 0x80);
  f.set_u8(kItem + 0xDAA, 0x01);
  f.call(kStompOn);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x11);
  EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x01);
  f.call(kStompShown);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.call(kCoinOn);
  EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x81);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x11);
  // The stomp and coin switches also leave their settings in the menu's flag byte, and together
  // they make 0xA0.
  EXPECT_EQ(rt::read8(f.cpu(), kMenu + 0x20), 0xA0);

  // A fighter owner's mode replaces the bubble bits; another owner adds the global mode.
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kCoin + 0x518, 0x80670000);
  f.set_u8(kItem + 0xDAA, 0x11);
  f.set_u32(kBubbles, 2);
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kOwnerItems);
  // 0x11 loses its low 1 and takes the 2 from 0x16. The coin has a different owner, so this walk
  // must leave it at 0x81.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x12);
  EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x81);
  f.cpu().regs.gpr[3] = kCoinGObj;
  f.cpu().regs.gpr[4] = 0x80670000;
  f.call(kTakeOwnerMode);
  // Adding 2 to 0x81 keeps the low 1 and gives 0x83; a replacement would have given 0x82.
  EXPECT_EQ(rt::read8(f.cpu(), kCoin + 0xDAA), 0x83);
}

}  // namespace
}  // namespace korv::game::item_menu_smoke
