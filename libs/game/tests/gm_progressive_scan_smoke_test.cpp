// The progressive-scan prompt on the port fixture: the frames on which a
// confirmed yes switches the video, shows its answer and asks to end; a
// confirmed no; the mode's Prep and Decide; and a null model joint, whose
// assert texts and line come from the guest code before the assert call.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_progressive_scan_smoke {
namespace {

namespace at {
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801AD254 = 0x801AD254;
constexpr u32 gm_Scene_ProgScan_OnFrame = 0x801AD620;
constexpr u32 gm_801BF8F8 = 0x801BF8F8;
constexpr u32 gm_801BF920 = 0x801BF920;
constexpr u32 OSSetProgressiveMode = 0x803492E8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

// The tests reach this guest block by offset: +0x04 holds the joint pointer, +0x08 the text
// pointer, +0x10 the mode word and +0x14 the answer, which reads 1 after a yes and 2 after a no.
constexpr u32 kState = 0x80480D70;
constexpr u32 kJoint = 0x80500000;
constexpr u32 kText = 0x80500200;
constexpr u32 kEntry = 0x80500400;
constexpr u32 kEnter = 0x80500500;
constexpr u32 kNoSrtDirty = 0x02000000;

struct ProgressiveScan : ::testing::Test {
  testing::PortFixture f;
  u32 high_buttons = 0;
  void SetUp() override {
    f.register_unit("vantor/gm/gmprogressive");
    f.register_unit("vantor/gm/gmprogressivemode");
    for (const u32 a : {at::lbAudioAx_80024030, at::gmMainLib_8015F500, at::gm_801A4B60, at::OSSetProgressiveMode,
                        at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll,
                        at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A6368, at::__assert,
                        at::gm_ChangeGameModeAfterCurrentScene})
      f.stub(a);
    // A 64-bit result returns in r3 (high) and r4 (low) on this PowerPC ABI, so high_buttons is
    // the upper word and the lower word stays 0. The lambda reads the member on each call, so a
    // test changes the input just by assigning it.
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = high_buttons;
      cpu.regs.gpr[4] = 0;
    });
    // The list order is the call-site order: entry k sits at function + 4 * k and returns to 4
    // bytes after that. Callees listed several times are therefore told apart by position, and
    // reordering the list changes the return addresses.
    plant_calls(f, at::gm_Scene_ProgScan_OnFrame,
                {at::gmMainLib_8015F500, at::OSSetProgressiveMode, at::gm_801AD254, at::gm_GetButtonsTriggered,
                 at::lbAudioAx_80024030, at::gm_801AD254, at::gm_GetButtonsTriggered, at::lbAudioAx_80024030,
                 at::gm_801AD254, at::gm_GetButtonsTriggered, at::lbAudioAx_80024030, at::TUL_JObjSetFlagsAll,
                 at::lbAudioAx_80024030, at::gm_801AD254, at::OSSetProgressiveMode, at::gm_801A4B60});
    std::vector<u32> shows;
    // Five groups of the same four calls give gm_801AD254 twenty sites.
    for (int k = 0; k < 5; ++k)
      for (const u32 t : {at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A6368, at::TUL_JObjReqAnimAll,
                          at::TUL_JObjAnimAll})
        shows.push_back(t);
    plant_calls(f, at::gm_801AD254, shows);
    f.set_u32(kJoint + 0x14, kNoSrtDirty);
    rt::write32(f.cpu(), kState + 0x04, kJoint);
    rt::write32(f.cpu(), kState + 0x08, kText);
  }
  // Resets the words from +0x10 to +0x1C and the byte at +0x20, but keeps the joint and text
  // pointers that SetUp planted.
  void start(u32 mode, u32 answer) {
    rt::write32(f.cpu(), kState + 0x10, mode);
    rt::write32(f.cpu(), kState + 0x14, answer);
    rt::write32(f.cpu(), kState + 0x18, 0);
    rt::write32(f.cpu(), kState + 0x1C, 0);
    rt::write8(f.cpu(), kState + 0x20, 0);
  }
  // Frames run until `target` is called, counted from 1; 0 if never.
  u32 frames_until(u32 target, u32 limit) {
    for (u32 n = 1; n <= limit; ++n) {
      // Dropping the calls before each frame leaves just the last frame's calls when the function
      // returns, so a test can go on to inspect their arguments.
      f.clear_calls();
      f.call(at::gm_Scene_ProgScan_OnFrame);
      // A press lasts for one frame of the wait. Whatever the test left in high_buttons is still
      // seen by the first frame.
      high_buttons = 0;
      if (!f.calls_to(target).empty()) return n;
    }
    return 0;
  }
  std::vector<u32> strings() const {
    std::vector<u32> s;
    // arg takes a register number, so arg(4) is r4, the second argument of the text call.
    for (const testing::StubCall& c : f.calls_to(at::TUL_SisLib_803A6368)) s.push_back(c.arg(4));
    return s;
  }
};

TEST_F(ProgressiveScan, ConfirmedYesSwitchesThenShowsItsAnswerThenEnds) {
  start(1, 0);
  high_buttons = 1;  // the first frame ignores input
  f.call(at::gm_Scene_ProgScan_OnFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x10), 1u);
  high_buttons = 1;
  f.clear_calls();
  f.call(at::gm_Scene_ProgScan_OnFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x10), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kText + 77), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
  // Each wait counts from the frame after the previous one ended. The confirming frame is followed
  // by 10 frames to the video switch, 99 more to the answer's text and 300 more to the end
  // request, 409 in all.
  EXPECT_EQ(frames_until(at::OSSetProgressiveMode, 400), 10u);
  EXPECT_EQ(f.calls_to(at::OSSetProgressiveMode)[0].arg(3), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x8046B0F8), 1u);
  EXPECT_EQ(frames_until(at::TUL_SisLib_803A6368, 400), 99u);
  EXPECT_EQ(strings(), std::vector<u32>{5});
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x14), 1u);
  EXPECT_EQ(frames_until(at::gm_801A4B60, 400), 300u);
}

TEST_F(ProgressiveScan, RightThenConfirmOnOneFrameAnswersNo) {
  start(1, 0);
  f.call(at::gm_Scene_ProgScan_OnFrame);
  // Both bits arrive in one frame: 0x80 moves the choice and shows string 3, then 1 confirms it
  // and shows string 4. Unlike a yes, the no calls OSSetProgressiveMode in that same frame.
  high_buttons = 0x80 | 1;
  f.clear_calls();
  f.call(at::gm_Scene_ProgScan_OnFrame);
  EXPECT_EQ(strings(), (std::vector<u32>{3, 4}));
  ASSERT_EQ(f.calls_to(at::OSSetProgressiveMode).size(), 1u);
  EXPECT_EQ(f.calls_to(at::OSSetProgressiveMode)[0].arg(3), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x14), 2u);
  EXPECT_EQ(frames_until(at::gm_801A4B60, 400), 299u);
  high_buttons = 0x40;  // an answer exists: left does nothing
  f.clear_calls();
  f.call(at::gm_Scene_ProgScan_OnFrame);
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80024030).empty());
}

TEST_F(ProgressiveScan, ModePrepAndDecide) {
  plant_calls(f, at::gm_801BF8F8, {at::gm_GetGameModeStateEnterData});
  plant_calls(f, at::gm_801BF920, {at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene});
  // Enter and exit data share one buffer, so the 1 that Prep stores there is still in place when
  // Decide runs.
  f.stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnter; });
  f.stub(at::gm_GetGameModeStateExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnter; });
  f.cpu().regs.gpr[3] = kEntry;
  f.call(at::gm_801BF8F8);
  EXPECT_EQ(rt::read32(f.cpu(), kEnter), 1u);
  f.call(at::gm_801BF920);
  EXPECT_EQ(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 40u);
}

TEST_F(ProgressiveScan, NullJointAssertsWithTheCodesTexts) {
  // The first display state's steps with the assert the guest code makes
  // before its joint store: file by lis/addi, line by li, expression in
  // small data.
  const u32 base = at::gm_801AD254;
  const std::vector<u32> words = {0x3C60803D, 0x38631234, 0x388003A4, 0x38ADFF00};
  plant_calls(f, base, {at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A6368, at::TUL_JObjReqAnimAll});
  // Three planted calls fill +0 to +8, so the four argument words take +12 to +24, the assert call
  // +28 and the animation call +32. The assert must therefore see +32 as its return address.
  for (u32 k = 0; k < words.size(); ++k) f.set_u32(base + 12 + 4 * k, words[k]);
  f.set_u32(base + 28, bl_word(base + 28, at::__assert));
  f.set_u32(base + 32, bl_word(base + 32, at::TUL_JObjAnimAll));
  rt::write32(f.cpu(), kState + 0x04, 0);
  f.cpu().regs.gpr[3] = 0;
  struct Halted {};
  // Replaces the plain stub from SetUp. Throwing unwinds out of the port at the assert, so nothing
  // after it runs, and the call is still recorded for the checks below.
  f.stub(at::__assert, [](rt::Cpu&) { throw Halted{}; });  // the guest's assert does not return
  EXPECT_THROW(f.call(at::gm_801AD254), Halted);
  const std::vector<testing::StubCall> asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803D1234u);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), f.cpu().regs.gpr[13] - 0x100);
  EXPECT_EQ(asserts[0].lr, base + 32);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjAnimAll).empty());
}

}  // namespace
}  // namespace korv::game::gm_progressive_scan_smoke
