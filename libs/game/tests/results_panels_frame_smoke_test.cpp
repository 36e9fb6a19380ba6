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
    for (const u32 callee : {0x8000BA0Cu, 0x8000BA44u, 0x8000BB24u, 0x80174338u, 0x8017435Cu, 0x80174920u,
                             0x80174B4Cu, 0x80175D34u, 0x8036410Cu, 0x8036530Cu, 0x80370928u, 0x80371BECu,
                             0x80371D9Cu, 0x80371F9Cu})
      f.stub(callee);
    for (u32 i = 1; i < 4; ++i) f.set_u8(kResult + 0x58 + 168 * i, 3);  // only player 0, a human
    f.set_u32(kState + 0x98 + 0x94, 0x80541000);                          // the joint of the ready animation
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

}  // namespace
}  // namespace korv::game::results_panels_frame_smoke
