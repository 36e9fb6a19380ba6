// The CPU handicap panel on the port fixture: the window it creates and
// colours, the toggle on B + D-pad down, and the slot lines it prints.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_handicap_panel_smoke {
namespace {

// The tests call three panel routines on the fixture and judge them by the calls they make and the
// memory they leave. Two guest words link the routines: the window pointer at kPanel, and the byte
// at kFlag, whose top bit says whether the panel is shown while the low seven bits must survive.
// The fixture stubs the text and colour calls, and a test adds the stubs whose answers it wants to
// vary. Calls have to be planted before a routine runs, and the recorded calls cleared between
// runs that are indexed from 0.
constexpr u32 kSetup = 0x8022659C, kUpdate = 0x8022666C, kCheck = 0x80226730;
constexpr u32 kGetGObj = 0x80301FB4, kShow = 0x80302810, kCreate = 0x80302834, kCursorXY = 0x80302A3C,
              kHideCursor = 0x80302AB0, kShowBg = 0x80302AD0, kHideBg = 0x80302AE0, kShowText = 0x80302AF0,
              kHideText = 0x80302B00, kScale = 0x80302B10, kTextColour = 0x80302B64, kBgColour = 0x80302B90,
              kErase = 0x80302BB0, kPrintf = 0x80302D4C;
constexpr u32 kSlotPtr = 0x80031724, kDown = 0x8022558C, kPressed = 0x802255A4;
constexpr u32 kFlag = 0x804D6B40, kPanel = 0x8049FAC8, kWindow = 0x80530000, kSlots = 0x80540000;

struct CpuHandicapPanel : ::testing::Test {
  testing::PortFixture f;
  CpuHandicapPanel() {
    f.register_unit("vantor/db/dbcpu");
    for (const u32 a : {kShow, kCursorXY, kHideCursor, kShowBg, kHideBg, kShowText, kHideText, kScale, kErase,
                        kPrintf})
      f.stub(a);
    f.stub(kGetGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80550000; });
    // Slots lie 0x100 apart, so slot 3 is answered with kSlots + 0x300.
    f.stub(kSlotPtr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSlots + 0x100 * cpu.regs.gpr[3]; });
    // The stub reads the colour during the call, because r4 points into the caller's stack frame.
    // It then answers with a marker, different for background and text, that stands for the
    // previous colour. The address is captured by value since it changes with the loop.
    for (const u32 a : {kTextColour, kBgColour})
      f.stub(a, [this, a](rt::Cpu& cpu) {
        colours.push_back(rt::read32(cpu, cpu.regs.gpr[4]));
        cpu.regs.gpr[3] = a == kBgColour ? 0x0B0B0B0B : 0x7E7E7E7E;
      });
  }
  std::vector<u32> colours;  // as each colour setter found it
};

TEST_F(CpuHandicapPanel, SetupCreatesAColouredWindowOrStops) {
  plant_calls(f, kSetup, {kGetGObj, kCreate, kShow, kHideCursor, kBgColour, kTextColour, kScale});
  u32 made = 0;
  // Captured by reference, so assigning made later switches the same stub from failure to success.
  f.stub(kCreate, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = made; });
  f.set_u8(kFlag, 0xFF);
  f.call(kSetup);
  // Only the top bit goes (0xFF to 0x7F), and it goes even when no window could be created.
  EXPECT_EQ(rt::read8(f.cpu(), kFlag), 0x7F);
  EXPECT_TRUE(f.calls_to(kShow).empty());
  const auto create = f.calls_to(kCreate).at(0);
  // These are r3 to r8 in order; the last is the address 4 bytes past kPanel.
  const std::vector<u32> args = {6, 20, 20, 60, 7, 0x8049FACC};
  for (u32 n = 0; n < args.size(); ++n) EXPECT_EQ(create.arg(3 + n), args[n]) << n;
  made = kWindow;
  // Without this, at(0) below could pick up calls from the failed run.
  f.clear_calls();
  f.call(kSetup);
  EXPECT_EQ(rt::read32(f.cpu(), kPanel), kWindow);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), 0x80550000u);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), kWindow);
  const auto bg = f.calls_to(kBgColour).at(0), text = f.calls_to(kTextColour).at(0);
  EXPECT_EQ(bg.arg(3), kWindow);
  EXPECT_EQ(colours, (std::vector<u32>{0, 0xFFFFFFFF}));
  EXPECT_EQ(text.arg(3), kWindow);
  EXPECT_EQ(bg.arg(4), bg.sp + 8);
  EXPECT_EQ(text.arg(4), text.sp + 8);
  EXPECT_EQ(bg.sp % 16, 0u);
  // The previous colours are kept in the set-up's frame.
  const u32 sp = testing::kStackTop - 32;
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x0C), 0x0B0B0B0Bu);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x1C), 0x7E7E7E7Eu);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x08), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x18), 0xFFFFFFFFu);
  const auto scale = f.calls_to(kScale).at(0);
  EXPECT_EQ(scale.arg(3), kWindow);
  EXPECT_EQ(scale.farg(1), 9.0);
  EXPECT_EQ(scale.farg(2), 12.0);
}

TEST_F(CpuHandicapPanel, CheckTogglesOnBAndDown) {
  plant_calls(f, kCheck, {kDown, kPressed, kShowBg, kShowText, kHideBg, kHideText});
  u32 down = 0x0200, pressed = 0x0004;
  f.stub(kDown, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
  f.stub(kPressed, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
  f.set_u32(kPanel, kWindow);
  // The top bit flips and the rest stays: 0x15 becomes 0x95, then 0x15 again on the second call.
  f.set_u8(kFlag, 0x15);
  f.cpu().regs.gpr[3] = 2;
  f.call(kCheck);
  EXPECT_EQ(rt::read8(f.cpu(), kFlag), 0x95);
  EXPECT_EQ(f.calls_to(kDown).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kShowBg).at(0).arg(3), kWindow);
  EXPECT_EQ(f.calls_to(kShowText).size(), 1u);
  f.call(kCheck);
  EXPECT_EQ(rt::read8(f.cpu(), kFlag), 0x15);
  EXPECT_EQ(f.calls_to(kHideBg).size(), 1u);
  EXPECT_EQ(f.calls_to(kHideText).at(0).arg(3), kWindow);
  // Each pair gets one of the two buttons wrong, and neither may toggle the flag.
  for (const auto& [d, p] : {std::pair{0x0100u, 0x0004u}, {0x0200u, 0x0008u}}) {
    down = d;
    pressed = p;
    f.call(kCheck);
    EXPECT_EQ(rt::read8(f.cpu(), kFlag), 0x15);
  }
}

TEST_F(CpuHandicapPanel, UpdatePrintsTheSlotsWhenShown) {
  // kPrintf is planted twice because the heading and the slot lines print from separate call
  // sites.
  plant_calls(f, kUpdate, {kErase, kCursorXY, kPrintf, kSlotPtr, kPrintf});
  f.set_u32(kPanel, kWindow);
  f.call(kUpdate);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFlag, 0x80);
  // Every field gets its own range, so swapped arguments show: slot 3 holds 13, 23, 33, 43 and
  // 0.75. Quarters are exact in binary, which allows the exact comparison below.
  for (u32 s = 0; s < 6; ++s) {
    const u32 p = kSlots + 0x100 * s;
    f.set_u32(p, 10 + s);
    f.set_u8(p + 0x49, 20 + s);
    f.set_u8(p + 0x4A, 30 + s);
    f.set_u8(p + 0x4B, 40 + s);
    f.set_f32(p + 0x50, 0.25f * f32(s));
    f.set_f32(p + 0x54, 1.5f);
    f.set_f32(p + 0x58, -2.0f);
  }
  // In the PowerPC calling convention a condition register bit tells a variadic callee whether
  // floats were passed. With all bits set beforehand, the heading passes only if the routine
  // clears that bit itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.call(kUpdate);
  const auto lines = f.calls_to(kPrintf);
  // One heading and six slot lines.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].arg(4), 0x803EACD8u);
  EXPECT_FALSE(lines[0].float_args());
  // The second kPrintf is the fifth planted call, so it returns at 4 * 4 + 4 = 20.
  EXPECT_EQ(lines[1].lr, kUpdate + 20);
  for (u32 s = 0; s < 6; ++s) {
    const auto& l = lines[1 + s];
    EXPECT_EQ(l.arg(3), kWindow);
    EXPECT_EQ(l.arg(4), 0x803EACF0u);
    EXPECT_EQ(l.arg(5), 10 + s);
    EXPECT_EQ(l.arg(6), 20 + s);
    EXPECT_EQ(l.arg(7), 30 + s);
    EXPECT_EQ(l.arg(8), 40 + s);
    EXPECT_EQ(l.farg(1), 0.25 * s);
    EXPECT_EQ(l.farg(2), 1.5);
    EXPECT_EQ(l.farg(3), -2.0);
    EXPECT_TRUE(l.float_args());
  }
  EXPECT_EQ(f.calls_to(kCursorXY).at(0).arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::cpu_handicap_panel_smoke
