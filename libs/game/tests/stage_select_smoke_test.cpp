// The stage select scene on the port fixture: the random choice with its
// waits and partner hold, a preselected stage through frame and exit, the
// stick's dead zone and the confirm test's refusal of a locked icon.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"

namespace korv::game::stage_select_smoke {
namespace {

namespace at {
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_80164330 = 0x80164330;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mnStageSel_802599EC = 0x802599EC;
constexpr u32 mnStageSel_80259C28 = 0x80259C28;
constexpr u32 mnStageSel_Scene_OnFrame = 0x8025B850;
constexpr u32 mnStageSel_Scene_OnExit = 0x8025BB5C;
constexpr u32 mnSelStageRandom = 0x8025BBD4;
constexpr u32 mnStageSel_8025BC08 = 0x8025BC08;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 kIcons = 0x803F06D0;
// Icon records lie 28 bytes apart, so icon(3) is 0x803F06D0 + 84 = 0x803F0724.
constexpr u32 icon(u32 i) { return kIcons + 28 * i; }
constexpr u32 kRecord = 0x80530000;
constexpr u32 kCache = 0x80531000;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kSssData = 0x804D6C90, kArchive = 0x804D6C94, kButtons = 0x804D6CA0, kDelay = 0x804D6CA4;
constexpr u32 kStickX = 0x804D6CAC, kStickY = 0x804D6CAD, kCurrent = 0x804D6CAE, kState = 0x804D6CAF,
              kPort = 0x804D50A0;

struct StageSelect : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  void SetUp() override {
    f.register_unit("vantor/mn/mnstagesel");
    for (u32 i = 0; i < 30; ++i) {
      // The word at +4 is the icon's wait: 0 leaves it free, a positive count is run down by
      // waiting passes, -1 marks it as chosen.
      f.set_u32(icon(i) + 4, 0);
      f.set_u8(icon(i) + 10, u8(i));       // select_index
      // Stage ids start at 40 so that an index and a stage id cannot be confused: icon 6 is stage
      // 46.
      f.set_u8(icon(i) + 11, u8(40 + i));  // stage_id
    }
    f.stub(at::gm_80164330, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 8 ? 1 : 0; });
    // Hands out the planned draws in order, then 0 for as long as the code keeps asking.
    f.stub(at::TUL_Randi, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(at::gm_801A4B60);
    f.stub(at::lbAudioAx_80024030);
    f.stub(at::mn_8022F218, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(at::lbDvd_GetPreloadCacheScene, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCache; });
    f.stub(at::lbDvd_80018254);
    f.set_u32(kSssData, kRecord);
  }
  i32 wait(u32 i) { return i32(rt::read32(f.cpu(), icon(i) + 4)); }
};

TEST_F(StageSelect, RandomChoiceSkipsWaitingAndRefusedIconsAndHoldsThePartner) {
  f.set_u32(icon(3) + 4, 0xFFFFFFFF);  // chosen before
  draws = {3, 12, 4};                  // excluded, refused, then accepted
  f.call(at::mnStageSel_802599EC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 4u);
  // The accepted icon 4 takes the mark -1 and its partner 5 a wait of 3, while icon 3 keeps its
  // earlier mark.
  EXPECT_EQ(wait(4), -1);
  EXPECT_EQ(wait(5), 3);
  EXPECT_EQ(wait(3), -1);
  EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), 3u);
  EXPECT_EQ(f.calls_to(at::TUL_Randi)[0].arg(3), 29u);

  draws = {6};
  f.call(at::mnSelStageRandom);
  // The answer is the drawn icon's stage id, 40 + 6, not its index.
  EXPECT_EQ(f.cpu().regs.gpr[3], 46u);
  EXPECT_EQ(wait(7), 3);
  EXPECT_EQ(wait(5), 2);  // one waiting pass since

  f.cpu().regs.gpr[3] = 9;
  f.call(at::mnStageSel_8025BC08);
  EXPECT_EQ(f.cpu().regs.gpr[3], 49u);
}

// With icons 0 to 7 marked, nothing the stub accepts is left to draw, so the waits are reset
// first. Icon 20 falls from 5 to 0 although it would be refused, and icon 3 ends at 3 as the
// partner of the drawn icon 2.
TEST_F(StageSelect, AllAcceptedIconsExcludedResetsEveryWait) {
  for (u32 i = 0; i < 8; ++i) f.set_u32(icon(i) + 4, 0xFFFFFFFF);
  f.set_u32(icon(20) + 4, 5);
  draws = {2};
  f.call(at::mnStageSel_802599EC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  EXPECT_EQ(wait(20), 0);
  EXPECT_EQ(wait(3), 3);
}

// With no icon accepted at all the waiting passes cannot end; once no wait
// is left to run down the choice falls back to icon 0 after its draws.
TEST_F(StageSelect, NoAcceptedIconEndsInTheFallbackInsteadOfHanging) {
  f.stub(at::gm_80164330, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.set_u32(icon(6) + 4, 2);
  draws = {5};
  f.call(at::mnStageSel_802599EC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The fallback is booked like a drawn icon: 0 is marked and its partner 1 is held.
  EXPECT_EQ(wait(0), -1);
  EXPECT_EQ(wait(1), 3);
  EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), 100000u);
}

TEST_F(StageSelect, PreselectedStageEndsOnTheFirstFrameAndIsPreloaded) {
  f.set_u8(kRecord + 3, 17);
  f.set_u32(kArchive, 0);
  f.call(at::mnStageSel_Scene_OnFrame);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 30), 17u);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  // The exit runs on the memory the frame has just left, so the two calls must stay in this order.
  f.call(at::mnStageSel_Scene_OnExit);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 12), 17u);
  EXPECT_EQ(f.calls_to(at::lbDvd_80018254).size(), 1u);
}

TEST_F(StageSelect, StickDeadZoneAndTheInputDelay) {
  // 0xFF stands for no preselected stage; a real number here would end the scene on the first
  // frame.
  f.set_u8(kRecord + 3, 0xFF);
  f.set_u8(kPort, 1);
  // Up to 30 either way reads as 0, and beyond that 30 is taken off towards zero: 127 gives 97 and
  // -128 gives -98.
  const struct { i8 in, out; } cases[] = {{30, 0}, {-30, 0}, {31, 1}, {-31, -1}, {127, 97}, {-128, -98}};
  for (const auto& c : cases) {
    // Each frame takes one off the delay, so it is put back to 2 for each case.
    f.set_u32(kDelay, 2);
    f.set_u8(kPads + 68 + 0x18, u8(c.in));
    f.set_u8(kPads + 68 + 0x19, u8(c.in));
    f.set_u32(kPads + 68 + 8, 0x0200);
    f.call(at::mnStageSel_Scene_OnFrame);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kStickX)), c.out) << int(c.in);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kStickY)), c.out) << int(c.in);
    EXPECT_EQ(rt::read32(f.cpu(), kDelay), 1u);
  }
  EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());  // no backing out during the delay
  // With the delay run out, the same pad word reaches kButtons and the scene is left.
  f.set_u32(kDelay, 0);
  f.set_u8(kState, 0);
  f.call(at::mnStageSel_Scene_OnFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kButtons), 0x0200u);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
}

TEST_F(StageSelect, ConfirmOnALockedIconIsRefused) {
  f.set_u32(kDelay, 0);
  f.set_u8(kCurrent, 7);
  // The nonzero byte at +8 locks the icon. Index 7 is one the gm_80164330 stub accepts, so the
  // refusal comes from this byte.
  f.set_u8(icon(7) + 8, 1);
  f.set_u32(kButtons, 0x0100);
  f.call(at::mnStageSel_80259C28);
  ASSERT_EQ(f.calls_to(at::lbAudioAx_80024030).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 0u);
}

}  // namespace
}  // namespace korv::game::stage_select_smoke
