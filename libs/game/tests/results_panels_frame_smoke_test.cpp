// The results panels' frame step on the port fixture: the panels start at
// frame 50 of the screen model, a human's confirm makes the panel ready,
// and the screen leaves once every panel is ready.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"

namespace korv::game::results_panels_frame_smoke {
namespace {

namespace at {
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_80174338 = 0x80174338;
constexpr u32 fn_80174B4C = 0x80174B4C;
constexpr u32 fn_80177B7C = 0x80177B7C;
constexpr u32 fn_80178050 = 0x80178050;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

constexpr u32 kState = 0x8046DBE8;
constexpr u32 kResult = 0x80530000;
constexpr u32 kPads = 0x804C20BC;

struct PanelsFrame : ::testing::Test {
  testing::PortFixture f;
  f64 model_frame = 50.0;
  void SetUp() override {
    f.register_unit("vantor/gm/gmresultplayer");
    f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
    f.stub(at::lbGetJObjCurrFrame, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {model_frame, model_frame}; });
    f.stub(at::fn_80177B7C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    // Animation, text and sound calls the step only hands arguments to.
    for (const u32 callee : {0x8000BA0Cu, 0x8000BA44u, 0x8000BB24u, 0x80174338u, 0x8017435Cu, 0x80174920u, 0x80174B4Cu,
                             0x80175D34u, 0x8036410Cu, 0x8036530Cu, 0x80370928u, 0x80371BECu, 0x80371D9Cu, 0x80371F9Cu})
      f.stub(callee);
    for (u32 i = 1; i < 4; ++i) f.set_u8(kResult + 0x58 + 168 * i, 3);  // only player 0, a human
    f.set_u32(kState + 0x98 + 0x94, 0x80541000);                        // the joint of the ready animation
  }
};

TEST_F(PanelsFrame, HumanConfirmReadiesThePanelAndTheScreenLeaves) {
  model_frame = 49.0;
  f.cpu().regs.gpr[3] = 0x80540000;
  f.call(at::fn_80178050);
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x30, 0u);  // not started yet
  EXPECT_TRUE(f.calls_to(at::fn_80174B4C).empty());

  model_frame = 50.0;
  f.cpu().regs.gpr[3] = 0x80540000;
  f.call(at::fn_80178050);
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x30, 0x20u);  // running
  EXPECT_EQ(rt::read8(f.cpu(), kState + 3), 10u);       // a human is there
  ASSERT_EQ(f.calls_to(at::fn_80174B4C).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_80174B4C)[0].arg(4), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0u);  // player 0 not ready yet

  f.set_u32(kPads + 8, 0x1000);
  f.cpu().regs.gpr[3] = 0x80540000;
  f.call(at::fn_80178050);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x98) & 0x80, 0x80u);
  EXPECT_EQ(f.calls_to(at::fn_80174338).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 4u);
}

TEST_F(PanelsFrame, SetUpOfACanceledMatchShowsTheFixedCaptionAndTalliesHumans) {
  constexpr u32 kTObjReqAnim = 0x8035E7D4, kTally = 0x802FF128, kCanceled = 0x801743A4, kNameFrame = 0x80168B34;
  f.stub(kCanceled, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(kNameFrame, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {3.0, 3.0}; });
  for (const u32 callee : {0x80179854u, 0x80175DC8u, 0x80175C5Cu, 0x8035E7D4u, 0x8035EB6Cu, 0x8036533Cu, 0x8036532Cu,
                           0x8022F3D8u, 0x8036F6B4u, 0x80174FD0u, 0x80160854u, 0x80364C08u, 0x802FF128u})
    f.stub(callee);
  for (u32 i = 1; i < 6; ++i) f.set_u8(kResult + 0x58 + 168 * i, 3);
  f.set_u16(kResult + 0x58 + 0x0E, 7);
  // The caption joint's texture chain and player 0's colour joint.
  const u32 base = 0x80550000;
  f.set_u32(kState + 0x30, base);
  f.set_u32(base + 0x18, base + 0x100);
  f.set_u32(base + 0x104, base + 0x200);
  f.set_u32(base + 0x208, base + 0x300);
  f.set_u32(base + 0x308, base + 0x400);
  const u32 panel = kState + 0x98;
  f.set_u32(panel + 0x98, base + 0x500);
  f.set_u32(base + 0x518, base + 0x600);
  f.set_u32(base + 0x608, base + 0x700);
  f.set_u32(panel + 0xAC, base + 0x800);
  f.cpu().regs.gpr[3] = 0x80540000;
  f.call(0x80178BB4);
  const auto caption = f.calls_to(kTObjReqAnim);
  ASSERT_EQ(caption.size(), 1u);
  EXPECT_EQ(caption[0].arg(3), base + 0x400);
  EXPECT_EQ(caption[0].farg(1), 184.0);
  ASSERT_EQ(f.calls_to(kTally).size(), 1u);
  EXPECT_EQ(f.calls_to(kTally)[0].arg(5), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 1u);
}

}  // namespace
}  // namespace korv::game::results_panels_frame_smoke
