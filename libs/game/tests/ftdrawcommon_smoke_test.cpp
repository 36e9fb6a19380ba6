// A first look at the fighter drawing and the metal and cloak looks on the
// port fixture: the render callback's early ends and camera modes, the walks
// over the fighter list, the shake matrix, and the looks' entry points.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ftdrawcommon_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kFighter = 0x80510000;
constexpr u32 kPLinkHead = 0x804D782C;
constexpr u32 kHeads = 0x80520000;

constexpr u32 kShakeMatrix = 0x8008051C;
constexpr u32 kDraw = 0x800805C8;
constexpr u32 kRender = 0x80080E18;
constexpr u32 kUseRender = 0x80081118;
constexpr u32 kUseReduced = 0x80081140;
constexpr u32 kScreenVisibility = 0x80086A8C;
constexpr u32 kCameraMode = 0x80031060;
constexpr u32 kShakeOffset = 0x80087074;
constexpr u32 kCObjCurrent = 0x8036A288;
constexpr u32 kIdentity = 0x803421A4;
constexpr u32 kConcat = 0x80342204;

struct FtDrawSmoke : ::testing::Test {
  FtDrawSmoke() {
    f.register_unit("vantor/ft/ftdrawcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  f64 f32_at(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(FtDrawSmoke, RenderCallbackEndsEarly) {
  plant_bl_calls(f, kRender, {kScreenVisibility, kCameraMode, kDraw, kDraw});
  f.stub(kScreenVisibility, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  u32 mode = 2;
  f.stub(kCameraMode, [&](rt::Cpu& c) { c.regs.gpr[3] = mode; });
  f.stub(kDraw);
  // Sleeping: not even the screen test.
  f.set_u8(kFighter + 0x221F, 0x10);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kRender);
  EXPECT_TRUE(f.calls().empty());
  // Camera modes 2 and 3 draw nothing.
  f.set_u8(kFighter + 0x221F, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kRender);
  EXPECT_TRUE(f.calls_to(kDraw).empty());
  // Mode 0 draws the shapes, and the model only while the word +0x5C8 is 0.
  mode = 0;
  f.set_u32(kFighter + 0x5C8, 1);
  f.set_u8(kFighter + 0x2223, 0x10);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1;
  f.call(kRender);
  ASSERT_EQ(f.calls_to(kDraw).size(), 1u);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2223), 0);
  // Mode 1 with +0x5C8 of 0: nothing.
  mode = 1;
  f.set_u32(kFighter + 0x5C8, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kRender);
  EXPECT_EQ(f.calls_to(kDraw).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80080E18u, 0x800805C8u), (std::vector<u32>{16}));
}

TEST_F(FtDrawSmoke, WalkersSetTheCallbackOfEveryFighter) {
  f.set_u32(kPLinkHead, kHeads);
  f.set_u32(kHeads + 0x20, kGObj);
  f.set_u32(kGObj + 0x08, kGObj + 0x100);
  f.call(kUseReduced);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x1C), 0x80080C28u);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x11C), 0x80080C28u);
  f.call(kUseRender);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x1C), 0x80080E18u);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x11C), 0x80080E18u);
}

TEST_F(FtDrawSmoke, ShakeMatrixOnlyWhileShaking) {
  plant_bl_calls(f, kShakeMatrix, {kShakeOffset, kCObjCurrent, kIdentity, kConcat});
  bool shaking = false;
  f.stub(kShakeOffset, [&](rt::Cpu& c) {
    c.regs.gpr[3] = shaking ? 1 : 0;
    if (!shaking) return;
    rt::write32(c, c.regs.gpr[4], 0x3F800000);      // 1.0
    rt::write32(c, c.regs.gpr[4] + 4, 0xC0000000);  // -2.0
    rt::write32(c, c.regs.gpr[4] + 8, 0);
  });
  f.stub(kCObjCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80530000; });
  f.stub(kIdentity);
  f.stub(kConcat);
  const u32 out = 0x80540000;
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = out;
  const auto stores = f.call(kShakeMatrix);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kConcat).empty());
  EXPECT_GE(stores.size(), 6u);  // the two zero vectors on its stack

  shaking = true;
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = out;
  f.call(kShakeMatrix);
  EXPECT_EQ(f.cpu().regs.gpr[3], out);
  ASSERT_EQ(f.calls_to(kConcat).size(), 1u);
  const testing::StubCall concat = f.calls_to(kConcat)[0];
  EXPECT_EQ(concat.arg(3), 0x80530054u);
  EXPECT_EQ(concat.arg(5), out);
  EXPECT_EQ(f32_at(concat.arg(4) + 0x0C), 1.0);
  EXPECT_EQ(f32_at(concat.arg(4) + 0x1C), -2.0);
  EXPECT_EQ(f32_at(concat.arg(4) + 0x2C), 0.0);
}

// ---- Metal and cloak looks ----

constexpr u32 kMetalOn = 0x800C8348;
constexpr u32 kMetalOff = 0x800C8540;
constexpr u32 kCloakOn = 0x800C88D4;
constexpr u32 kCloakOff = 0x800C8A64;
constexpr u32 kGatedStart = 0x800C8B2C;
constexpr u32 kSetRefraction = 0x800C8B60;
constexpr u32 kColAnimStart = 0x800BFFD0;

TEST(FtLooksSmoke, MetalOnOffAndThePermanentLook) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftmetal");
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u8(kFighter + 0x2223, 0x01);  // already metal
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 600;
  f.cpu().regs.gpr[5] = 100;
  f.call(kMetalOn);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2028), 600u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x202C), 100u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x2223, 0x03);  // permanent
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMetalOff);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2028), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x202C), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2223), 0x03);
  EXPECT_TRUE(f.calls().empty());
}

TEST(FtLooksSmoke, CloakEntryPointsAndTheGatedColourStart) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ft_0C88");
  f.set_u32(kGObj + 0x2C, kFighter);
  // Cloaked without re-entry: only the timer.
  f.set_u8(kFighter + 0x2226, 0x08);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 300;
  f.call(kCloakOn);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2030), 300u);
  EXPECT_TRUE(f.calls().empty());
  // Permanent cloak: off only zeroes the timer.
  f.set_u8(kFighter + 0x2226, 0x18);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kCloakOff);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2030), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2226), 0x18);
  // The refraction flag takes bit 0 only, the byte the low byte.
  f.set_u8(kFighter + 0x2226, 0x04);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 2;
  f.cpu().regs.gpr[5] = 0x1FF;
  f.call(kSetRefraction);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2226), 0x00);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2134), 0xFF);
  // The colour-animation lock refuses the start without a call.
  plant_bl_calls(f, kGatedStart, {kColAnimStart});
  f.stub(kColAnimStart, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u8(kFighter + 0x2226, 0x02);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kGatedStart);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kColAnimStart).empty());
  f.set_u8(kFighter + 0x2226, 0);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 124;
  f.cpu().regs.gpr[5] = 7;
  f.call(kGatedStart);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(kColAnimStart).size(), 1u);
  EXPECT_EQ(f.calls_to(kColAnimStart)[0].arg(4), 124u);
  EXPECT_EQ(f.calls_to(kColAnimStart)[0].arg(5), 7u);
}

}  // namespace
}  // namespace korv::game::ftdrawcommon_smoke_test
