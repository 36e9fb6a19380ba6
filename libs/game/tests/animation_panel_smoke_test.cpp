// The animation panel and fighter display switches on the port fixture: the
// mode and switch steps over the fighters' debug bytes, the range displays,
// and the lines the panel prints for a fighter.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::animation_panel_smoke {
namespace {

constexpr u32 kSetup = 0x802267C8, kToggle = 0x802268B8, kDisplayByte = 0x8022697C, kUpdate = 0x802269C0,
              kCheck = 0x80226BD4;
constexpr u32 kSlotType = 0x8003241C, kEntity = 0x80034110, kIsFighter = 0x80086960, kDown = 0x8022558C,
              kPressed = 0x802255A4, kCoinOn = 0x80225B48, kCoinOff = 0x80225B9C, kStompOn = 0x80225BF0,
              kStompOff = 0x80225C44, kItemOn = 0x80225C8C, kItemOff = 0x80225CD4, kItemsTakeMode = 0x80225E6C,
              kGrowth = 0x800D14E4, kShrink = 0x800D1E80, kCursorXY = 0x80302A3C, kCursorX = 0x80302A88,
              kErase = 0x80302BB0, kPrintf = 0x80302D4C;
constexpr u32 kFields = 0x804D6B48, kLists = 0x80600000, kGObj = 0x80610000, kFighter = 0x80620000,
              kGObj2 = 0x80630000, kFighter2 = 0x80640000;

// Sets up two fighters and the button state. The two button stubs read down and pressed at the
// moment of the call, so a test can change the fields between calls.
struct AnimationPanel : ::testing::Test {
  testing::PortFixture f;
  u32 down = 0, pressed = 0;
  AnimationPanel() {
    f.register_unit("vantor/db/dbanim");
    for (const u32 a : {kCoinOn, kCoinOff, kStompOn, kStompOff, kItemOn, kItemOff, kItemsTakeMode, kGrowth, kShrink,
                        kCursorXY, kCursorX, kErase, kPrintf})
      f.stub(a);
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    // Slot 3 reports type 3 and the others type 0, which gives the tests one slot to be passed
    // over.
    f.stub(kSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 3 : 0; });
    f.stub(kEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    // Only the first object counts as a fighter here, although the second also has fighter data
    // behind it.
    f.stub(kIsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kGObj; });
    // Two fighters on process list 8.
    f.set_u32(0x804D782C, kLists);
    // The list head is word 8 of the table. Objects are chained through +0x08 until a zero, and
    // +0x2C leads to the fighter's data.
    f.set_u32(kLists + 4 * 8, kGObj);
    f.set_u32(kGObj + 0x08, kGObj2);
    f.set_u32(kGObj2 + 0x08, 0);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kGObj2 + 0x2C, kFighter2);
    plant_calls(f, kToggle, {kStompOn, kStompOff, kItemOn, kItemOff, kCoinOn, kCoinOff});
    plant_calls(f, kCheck, {kDown, kPressed, kSlotType, kEntity, kItemsTakeMode, kToggle, kGrowth, kShrink});
    plant_calls(f, kUpdate, {kErase, kCursorXY, kPrintf, kCursorX});
    plant_calls(f, kDisplayByte, {kIsFighter});
  }
  // The fighter's debug byte: the mode is in the low two bits and the six switches lie above it.
  u8 byte(u32 fighter) { return rt::read8(f.cpu(), fighter + 0x21FC); }
};

TEST_F(AnimationPanel, ModeStepsForAllOrOneFighter) {
  // The mode is the top three bits: 0x60000000 >> 29 = 3. The panel bit and the low bits are set
  // to show that a mode step leaves them alone.
  f.set_u32(kFields, 0x60000000 | 0x00400000 | 0x000ABCDE);  // mode 3, panel shown
  f.set_u8(kFighter + 0x21FC, 0xFE);
  f.set_u8(kFighter2 + 0x21FC, 0x81);
  down = 0x0020;
  pressed = 0x0008;
  f.call(kCheck);
  // Mode 3 wraps to 1, not 0. Both fighters' bytes are rewritten whole, from 0xFE and 0x81 to 1,
  // as no switch is on in the shared word.
  EXPECT_EQ(rt::read32(f.cpu(), kFields), 0x20000000u | 0x00400000 | 0x000ABCDE);
  EXPECT_EQ(byte(kFighter), 1);
  EXPECT_EQ(byte(kFighter2), 1);
  pressed = 0x0002;
  // With a slot given, only that fighter's own mode steps, from 1 to 2, to 3 and back to 1. The
  // shared word is not involved.
  for (const u8 expected : {2, 3, 1}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 1;
    f.call(kCheck);
    EXPECT_EQ(byte(kFighter), expected);
    const auto items = f.calls_to(kItemsTakeMode).at(0);
    EXPECT_EQ(items.arg(3), kGObj);
    EXPECT_EQ(items.arg(4), kFighter);
  }
  f.clear_calls();
  // The slot of type 3 has no fighter to step, so nothing is passed on for it.
  f.cpu().regs.gpr[3] = 3;
  f.call(kCheck);
  EXPECT_TRUE(f.calls_to(kItemsTakeMode).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80226BD4u, 0x8003241Cu), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, 0x80226BD4u, 0x8022558Cu), (std::vector<u32>{4, 4, 4}));
  EXPECT_EQ(testing::return_offsets(f, 0x80226BD4u, 0x802255A4u), (std::vector<u32>{8, 8, 8}));
}

TEST_F(AnimationPanel, SwitchesStepAndDriveTheRangeDisplays) {
  f.set_u32(kFields, 0x20000000);
  f.set_u8(kFighter + 0x21FC, 0x02);
  struct Step {
    u32 switches, on;
  };
  // One switch is on at a time: the bit moves up from 1 to 32, then all go off, then it starts
  // again. Only 2, 8 and 32 turn a range display on.
  for (const Step s : {Step{1, 0}, {2, kStompOn}, {4, 0}, {8, kItemOn}, {16, 0}, {32, kCoinOn}, {0, 0}, {1, 0}}) {
    f.clear_calls();
    f.call(kToggle);
    EXPECT_EQ((rt::read32(f.cpu(), kFields) >> 23) & 0x3F, s.switches);
    // The switches are copied above the fighter's mode, which stays 2: for switch 4 the byte is 4
    // << 2 | 2 = 0x12.
    EXPECT_EQ(byte(kFighter), u8(s.switches << 2 | 2));
    // Counts the calls to all three displays, so a wrong one turned on beside the right one fails
    // too.
    u32 ons = 0;
    for (const u32 a : {kStompOn, kItemOn, kCoinOn}) ons += u32(f.calls_to(a).size());
    EXPECT_EQ(ons, s.on ? 1u : 0u) << s.switches;
    if (s.on) {
      EXPECT_EQ(f.calls_to(s.on).size(), 1u) << s.switches;
    }
  }
  // The mode above the switch bits is still 1 after the full round.
  EXPECT_EQ(rt::read32(f.cpu(), kFields) >> 29, 1u);
}

TEST_F(AnimationPanel, DisplayByteOnlyForFighters) {
  f.set_u8(kFighter + 0x21FC, 0x9A);
  for (const auto& [gobj, expected] : {std::pair{kGObj, 0x9Au}, {kGObj2, 0u}}) {
    f.cpu().regs.gpr[3] = gobj;
    f.call(kDisplayByte);
    // Only the low byte is compared, as the function returns a byte.
    EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, expected);
  }
}

TEST_F(AnimationPanel, PanelListsEachFighter) {
  f.set_u32(kFields, 0x00400000);
  f.set_u32(0x8049FE18, 0x80650000);
  f.set_u32(0x804D6B28, 0x80660000);
  // Entry 12 matches the first fighter's number at +0x10. The planted pointer must turn up as an
  // argument of the first line, while the second fighter's 341 is printed as a number.
  f.set_u32(0x80660000 + 4 * 12, 0x80661234);
  f.set_u32(0x804D6B24, 0x80670000);
  f.set_u8(kFighter + 0x0C, 2);
  f.set_u32(kFighter + 0x10, 12);
  f.set_u32(kFighter + 0x14, 0xFFFFFFFF);
  f.set_f32(kFighter + 0x894, 7.5f);
  f.set_u16(kFighter + 0x221C, 0x0140);  // flags 4 and 1
  f.set_u8(kFighter2 + 0x0C, 5);
  f.set_u32(kFighter2 + 0x10, 341);
  f.set_u32(kFighter2 + 0x14, 295);
  f.call(kUpdate);
  const auto lines = f.calls_to(kPrintf);
  std::vector<u32> formats;
  for (const auto& l : lines) formats.push_back(l.arg(4));
  EXPECT_EQ(formats, (std::vector<u32>{0x804D4AC4, 0x804D4ADC, 0x804D4AE4, 0x804D4AE8, 0x8022690C, 0x804D4AC0,
                                       0x804D4ACC, 0x804D4AD8, 0x804D4ADC}));
  EXPECT_EQ(lines[0].arg(5), 2u);
  EXPECT_EQ(lines[0].arg(6), 0x80661234u);
  EXPECT_EQ(lines[1].farg(1), 7.5);
  // A variadic PowerPC call signals in a condition bit whether floating-point registers carry
  // arguments. The line that prints 7.5 must set it and the first line must not.
  EXPECT_TRUE(lines[1].float_args());
  EXPECT_FALSE(lines[0].float_args());
  EXPECT_EQ(lines[2].arg(5), 5u);
  EXPECT_EQ(lines[6].arg(6), 341u);
  EXPECT_EQ(lines[7].arg(5), 295u);
  std::vector<u32> columns;
  for (const auto& c : f.calls_to(kCursorX)) columns.push_back(c.arg(4));
  // The first fighter takes three columns and the second two; only the first has its flag word at
  // +0x221C set.
  EXPECT_EQ(columns, (std::vector<u32>{23, 44, 52, 23, 44}));
  f.clear_calls();
  // With the panel bit clear the update must return without a single call, not even to erase.
  f.set_u32(kFields, 0);
  f.call(kUpdate);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::animation_panel_smoke
