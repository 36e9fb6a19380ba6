// The sound tool on the port fixture: X with D-pad left on port 0 only, in
// either order, the mode switches handed on, the held peaks and the lines of
// the meters.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::sound_info_panel_smoke {
namespace {

constexpr u32 kUpdate = 0x802283F0, kCheck = 0x80228620;
constexpr u32 kDown = 0x8022558C, kPressed = 0x802255A4, kSwitches = 0x80025064, kDebugFlag = 0x80025098,
              kFirst = 0x80028B2C, kSecond = 0x80028B4C;
constexpr u32 kCursorXY = 0x80302A3C, kShowBg = 0x80302AD0, kHideBg = 0x80302AE0, kShowText = 0x80302AF0,
              kHideText = 0x80302B00, kErase = 0x80302BB0, kPrintf = 0x80302D4C;
constexpr u32 kMode = 0x804D6B60, kCounter = 0x804D6B64, kPeak1 = 0x804D6B68, kTimer1 = 0x804D6B6C,
              kPeak2 = 0x804D6B70, kWindow = 0x804D6B78, kOrder = 0x803EAD40;

struct SoundInfoPanel : ::testing::Test {
  testing::PortFixture f;
  u32 down = 0, pressed = 0;
  i32 first = 0, second = 0;
  SoundInfoPanel() {
    f.register_unit("vantor/db/dbsound");
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    f.stub(kFirst, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(first); });
    f.stub(kSecond, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(second); });
    for (const u32 a : {kSwitches, kDebugFlag, kCursorXY, kShowBg, kHideBg, kShowText, kHideText, kErase, kPrintf})
      f.stub(a);
    plant_calls(f, kCheck, {kPressed, kDown, kPressed, kDown, kSwitches, kUpdate});
    plant_calls(f, kUpdate, {kDebugFlag, kFirst, kSecond, kFirst, kSecond, kErase, kCursorXY, kPrintf, kCursorXY,
                          kPrintf, kCursorXY, kPrintf, kShowBg, kShowText, kHideBg, kHideText});
    for (u32 k = 0; k < 4; ++k) f.set_u32(kOrder + 4 * k, 0x10 + k * 5);  // 0x10, 0x15, 0x1A, 0x1F
    f.set_u32(kWindow, 0x80530000);
  }
  void check(u32 port) {
    f.cpu().regs.gpr[3] = port;
    f.call(kCheck);
  }
};

TEST_F(SoundInfoPanel, PortZeroStepsInEitherOrder) {
  struct Case {
    u32 port, down, pressed;
    bool steps;
  };
  const std::vector<Case> cases = {{0, 0x0001, 0x0400, true},  {0, 0x0400, 0x0001, true}, {0, 0x0401, 0x0401, true},
                                   {1, 0x0401, 0x0401, false}, {0, 0x0000, 0x0401, false}, {0, 0x0401, 0x0000, false}};
  for (const Case& c : cases) {
    f.set_u32(kMode, 2);
    f.set_u32(kCounter, 1);
    f.clear_calls();
    down = c.down;
    pressed = c.pressed;
    check(c.port);
    EXPECT_EQ(rt::read32(f.cpu(), kMode), c.steps ? 3u : 2u) << c.port << c.down << c.pressed;
    EXPECT_EQ(rt::read32(f.cpu(), kCounter), c.steps ? 2u : 1u);
    EXPECT_EQ(f.calls_to(kSwitches).size(), c.steps ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDebugFlag).size(), 1u);  // the update runs for every port
  }
  f.set_u32(kMode, 3);
  f.set_u32(kCounter, 7);
  f.clear_calls();
  down = 0x0001;
  pressed = 0x0400;
  check(0);
  EXPECT_EQ(rt::read32(f.cpu(), kMode), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCounter), 0u);
  EXPECT_EQ(f.calls_to(kSwitches).at(0).arg(3), 0u);  // word 0 is 0x10
  EXPECT_EQ(f.calls_to(kSwitches).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kDebugFlag).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kHideBg).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80228620u, 0x8022558Cu), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80228620u, 0x802255A4u), (std::vector<u32>{4}));
}

TEST_F(SoundInfoPanel, PeaksAreHeldAndTheMetersPrinted) {
  f.set_u32(kMode, 3);
  f.set_u32(kCounter, 7);
  first = 50;
  second = 9;
  f.set_u32(kPeak2, 20);
  f.set_u32(kPeak2 + 4, 5);
  f.call(kUpdate);
  EXPECT_EQ(f.calls_to(kDebugFlag).at(0).arg(3), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kPeak1), 50u);
  EXPECT_EQ(rt::read32(f.cpu(), kTimer1), 239u);
  EXPECT_EQ(rt::read32(f.cpu(), kPeak2), 20u);
  EXPECT_EQ(rt::read32(f.cpu(), kPeak2 + 4), 4u);
  const auto lines = f.calls_to(kPrintf);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].arg(4), 0x803EAD50u + 0x14 * 3);  // 0x1F & 3
  EXPECT_EQ(lines[1].arg(4), 0x803EADA0u);
  EXPECT_EQ(lines[1].arg(5), 9u);
  EXPECT_EQ(lines[1].arg(6), 50u);
  EXPECT_EQ(lines[2].arg(4), 0x803EADB4u);
  EXPECT_EQ(lines[2].arg(5), 9u);
  EXPECT_EQ(lines[2].arg(6), 20u);
  const auto rows = f.calls_to(kCursorXY);
  ASSERT_EQ(rows.size(), 3u);
  for (u32 r = 0; r < 3; ++r) EXPECT_EQ(rows[r].arg(5), r);
  // The hold runs out: the peak falls back to the current value.
  first = 10;
  f.set_u32(kTimer1, 1);
  f.call(kUpdate);
  EXPECT_EQ(rt::read32(f.cpu(), kPeak1), 10u);
  EXPECT_EQ(rt::read32(f.cpu(), kTimer1), 0u);
  // No window: the meters follow the counters and nothing is drawn.
  f.set_u32(kWindow, 0);
  f.clear_calls();
  first = 77;
  f.set_u32(kTimer1, 100);
  f.call(kUpdate);
  EXPECT_EQ(rt::read32(f.cpu(), kPeak1), 77u);
  EXPECT_EQ(rt::read32(f.cpu(), kTimer1), 0u);
  EXPECT_TRUE(f.calls_to(kPrintf).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802283F0u, 0x80028B2Cu), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, 0x802283F0u, 0x80028B4Cu), (std::vector<u32>{12}));
}

}  // namespace
}  // namespace korv::game::sound_info_panel_smoke
