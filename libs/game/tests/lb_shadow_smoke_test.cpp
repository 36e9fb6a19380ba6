// The shadow unit on the port fixture: creation keeps only the over-limit
// bit, the five-shadow limit, and the background quad's corners.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_shadow_smoke {
namespace {

using engine_smoke::plant_bl_calls;

// Runs the shadow routines against hand-laid guest structures, with the engine calls around them
// stubbed and recorded. A stub returns a planted value or writes the outputs the routine goes on
// to read, so it steers the path taken as well as logging arguments. Where a routine reaches one
// callee from several places, the calls are planted in code order before it runs. Results are then
// read from the records, the call log or the log of memory-mapped writes.
constexpr u32 kCreate = 0x8000ED54;
constexpr u32 kLimit = 0x8000EFEC;
constexpr u32 kBackgroundQuad = 0x8000F214;
constexpr u32 kIsFighter = 0x80086960;
constexpr u32 kGetShadow = 0x800872B0;
constexpr u32 kCastsShadow = 0x800872BC;
constexpr u32 kSetActive = 0x8037F9A4;
constexpr u32 kShadowAlloc = 0x8037F280;
constexpr u32 kRecord = 0x80300000;
constexpr u32 kShadow = 0x80300100;

TEST(ShadowSmoke, CreationClearsEveryHideBitButTheOverLimitBit) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbshadow");
  fixture.stub(kShadowAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kShadow; });
  for (const u32 f : {0x8036A144, 0x80369FA0, 0x80369FC8, 0x8036A258, 0x8037F500, 0x8037FA5C, 0x8037F9A4})
    fixture.stub(f);
  // Starting with all bits set shows which ones are cleared: going from 0xFF to 0x23 drops 0xDC,
  // keeps the over-limit bit 0x20 and leaves the two lowest alone.
  fixture.set_u8(kRecord, 0xFF);
  fixture.cpu().regs.gpr[3] = kRecord;
  fixture.cpu().regs.gpr[4] = 0;
  fixture.call(kCreate);
  EXPECT_EQ(rt::read8(fixture.cpu(), kRecord), 0x23);
  EXPECT_EQ(rt::read32(fixture.cpu(), kRecord + 4), kShadow);
  // 0x3EE66666 is 0.45 as an f32, and the 0x3A83126F below is 0.001.
  EXPECT_EQ(rt::read32(fixture.cpu(), kShadow + 0xC), 0x3EE66666u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kShadow + 0x20), 0xC0);
  EXPECT_EQ(std::bit_cast<u32>(f32(fixture.calls_to(0x80369FA0)[0].farg(1))), 0x3A83126Fu);
  EXPECT_EQ(fixture.calls_to(0x8037FA5C)[0].arg(4), 0u);
}

TEST(ShadowSmoke, OnlyFiveClearFightersShowTheirShadows) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbshadow");
  constexpr u32 kHeads = 0x80310000;
  constexpr u32 kFighters = 0x80320000;
  fixture.set_u32(0x804D782C, kHeads);
  fixture.set_u32(kHeads + 0x20, kFighters);
  for (u32 i = 0; i < 7; ++i) {
    // The fighters are 0x100 bytes apart and linked through +8, with a 0 in the seventh ending the
    // list. The head pointer is at kHeads + 0x20.
    fixture.set_u32(kFighters + 0x100 * i + 8, i < 6 ? kFighters + 0x100 * (i + 1) : 0);
    fixture.set_u32(kFighters + 0x100 * i + 0x10, kFighters + 0x100 * i + 0x80);  // its record
    fixture.set_u32(kFighters + 0x100 * i + 0x84, 0x80400000 + i);                // its engine shadow
  }
  fixture.set_u8(kFighters + 0x100 * 1 + 0x80, 0x08);  // a stage hide bit: not counted
  fixture.set_u8(kFighters + 0x100 * 6 + 0x80, 0x20);  // a stale over-limit bit is cleared first
  fixture.stub(kIsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(kGetShadow, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + 0x10); });
  fixture.stub(kCastsShadow, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(kSetActive);
  // The guest's calls in code order: the two passes' look-ups, then the rule's calls.
  plant_bl_calls(fixture, kLimit,
              {kGetShadow, kGetShadow, kIsFighter, kGetShadow, kCastsShadow, kSetActive, kSetActive});
  fixture.call(kLimit);
  const auto active = fixture.calls_to(kSetActive);
  ASSERT_EQ(active.size(), 7u);
  // Fighter 1 is hidden already and takes no place, so 0, 2, 3, 4 and 5 fill the five and fighter
  // 6 is turned off.
  const u32 expected[] = {1, 0, 1, 1, 1, 1, 0};
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(active[i].arg(3), 0x80400000 + i);
    EXPECT_EQ(active[i].arg(4), expected[i]) << i;
  }
  EXPECT_EQ(fixture.calls_to(kCastsShadow).size(), 5u);
  // The stale bit was cleared before the count and is set again because fighter 6 is the sixth
  // clear one.
  EXPECT_EQ(rt::read8(fixture.cpu(), kFighters + 0x600 + 0x80), 0x20);
}

TEST(ShadowSmoke, PolylineTangentAtTheEndIsTheLastSegmentAndOutOfRangeWritesNothing) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbshadow");
  constexpr u32 kSpline = 0x80300400;
  constexpr u32 kPoints = 0x80300500;
  constexpr u32 kOut = 0x80300600;
  fixture.set_f32(0x804D7B48, 0.0f);
  fixture.set_f32(0x804D7B38, 1.0f);
  fixture.set_u32(0x804D7B50, 0x43300000);
  fixture.set_u32(0x804D7B54, 0x80000000);
  fixture.set_u8(kSpline, 0);
  fixture.set_u16(kSpline + 2, 3);
  fixture.set_u32(kSpline + 8, kPoints);
  // Three points: (0, 0, 0), (1, 2, 3) and (5, 7, 11). The last segment is (4, 5, 8), which gives
  // the 4 and 8 checked at t = 1.
  const f32 points[] = {0, 0, 0, 1, 2, 3, 5, 7, 11};
  for (u32 i = 0; i < 9; ++i) fixture.set_f32(kPoints + 4 * i, points[i]);
  for (const auto& [t, written] : {std::pair{1.0, true}, {1.5, false}, {-0.5, false}}) {
    // Refilled before each call, so an untouched marker shows that t = 1.5 and t = -0.5 write
    // nothing there.
    fixture.set_u32(kOut, 0xDEADBEEF);
    fixture.cpu().regs.gpr[3] = kOut;
    fixture.cpu().regs.gpr[4] = kSpline;
    fixture.cpu().regs.fpr[1].ps0 = t;
    fixture.call(0x8000E9F0);
    EXPECT_EQ(rt::read32(fixture.cpu(), kOut), written ? std::bit_cast<u32>(4.0f) : 0xDEADBEEFu) << t;
    if (written) {
      EXPECT_EQ(rt::read32(fixture.cpu(), kOut + 8), std::bit_cast<u32>(8.0f));
    }
    EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(ShadowSmoke, BackgroundQuadWidensTheCameraWindow) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbshadow");
  constexpr u32 kTexture = 0x80300200;
  constexpr u32 kImage = 0x80300300;
  // The routine reaches the image size through two pointers, shadow + 8 to the texture and texture
  // + 0x58 to the image, whose 128 at +6 comes back as an argument.
  fixture.set_u32(kShadow + 8, kTexture);
  fixture.set_u32(kTexture + 0x58, kImage);
  fixture.set_u16(kImage + 4, 256);
  fixture.set_u16(kImage + 6, 128);
  for (const u32 f : {0x80362400, 0x8034175C, 0x80341494, 0x80341510, 0x8036C244, 0x8033BF00, 0x8033C414,
                      0x80361AD8, 0x8033D0DC})
    fixture.stub(f);
  // The first four getters give the window's edges and the last a distance. The quad is made
  // larger than the window: the edge at -10 is written as -12 (0xC1400000), and the distance 0.001
  // as a depth of about -0.0011 (0xBA902DE1).
  for (const auto& [getter, value] : {std::pair{0x80369C50u, 10.0}, {0x80369D18u, -10.0}, {0x80369DE4u, -10.0},
                                      {0x80369EB8u, 10.0}, {0x80369F88u, f64(std::bit_cast<f32>(0x3A83126Fu))}})
    fixture.stub(getter, [v = value](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = v; });
  fixture.set_u32(0x80407224, 41);
  fixture.cpu().regs.gpr[3] = kShadow;
  fixture.call(kBackgroundQuad);
  EXPECT_EQ(fixture.calls_to(0x8034175C)[0].arg(6), 128u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80407224), 42u);
  // Four corners of three floats each make the 12 logged writes.
  ASSERT_EQ(fixture.mmio_log.size(), 12u);
  EXPECT_NE(fixture.mmio_log[0].find("C1400000"), std::string::npos) << fixture.mmio_log[0];
  EXPECT_NE(fixture.mmio_log[2].find("BA902DE1"), std::string::npos) << fixture.mmio_log[2];
}

// A light whose point is its target: the light bit is set on every fighter,
// which keeps the shadow off, yet a fighter with casters is still rendered
// with the default camera vectors.
TEST(ShadowSmoke, RenderPassWithADegenerateLight) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbshadow");
  constexpr u32 kRenderPass = 0x8000F38C;
  constexpr u32 kAssert = 0x80388220, kDiff = 0x8000D4F8, kSub = 0x8000D4C4, kCross = 0x8000D530;
  constexpr u32 kAddObject = 0x8037FA5C, kVecAdd = 0x80342D54, kSetUp = 0x803690B4, kSetViewingRect = 0x8037FCAC;
  constexpr u32 kHeads = 0x80310000, kRenderHeads = 0x80310100, kLightObject = 0x80310200, kLight = 0x80310300;
  constexpr u32 kGObj = 0x80320000, kFighter = 0x80330000, kBox = 0x80340000, kEngineShadow = 0x80350000;
  fixture.set_u32(0x804D782C, kHeads);
  fixture.set_u32(kHeads + 0x20, kGObj);
  fixture.set_u32(0x804D7824, kRenderHeads);
  fixture.set_u32(kRenderHeads + 0x10, kLightObject);
  fixture.set_u32(kLightObject + 0x28, kLight);
  fixture.set_u16(kLight + 8, 1);
  fixture.set_u32(kGObj + 0x2C, kFighter);
  fixture.set_u32(kGObj + 0x28, 0x80360000);  // the root joint
  fixture.set_u32(kFighter + 0x890, kBox);
  fixture.set_u32(kFighter + 0x20A8, kEngineShadow);
  fixture.set_u8(kFighter + 0x21FC, 0x01);
  fixture.set_u32(kFighter + 0x5BC, 1);
  fixture.set_f32(0x804D7B88, 1.0f);  // the unit component; every other constant reads 0
  // Repeated entries are separate call sites, so their number and order must follow the guest
  // code.
  plant_bl_calls(fixture, kRenderPass,
              {kGetShadow, kAssert, kAssert, kDiff, kCross, kCross, kAddObject, kAddObject, kIsFighter, kGetShadow,
               kCastsShadow, kSetActive, kSetActive, kAssert, kVecAdd, kVecAdd});
  fixture.stub(0x8036539C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x400; });  // the shadow light
  for (const u32 getter : {0x80366D70u, 0x80366E38u})  // position and interest: the same point
    fixture.stub(getter, [](rt::Cpu& cpu) {
      // Both getters write (5, 5, 5), so the direction from light to target has zero length and
      // gives nothing to normalise.
      for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, cpu.regs.gpr[4] + c, std::bit_cast<u32>(5.0f));
      cpu.regs.gpr[3] = 1;
    });
  // Takes its output address in gpr3, while kDiff below takes it in gpr5; both give a zero vector
  // to match the two equal points.
  fixture.stub(kSub, [](rt::Cpu& cpu) {
    for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, cpu.regs.gpr[3] + c, 0);
  });
  fixture.stub(kDiff, [](rt::Cpu& cpu) {
    for (u32 c = 0; c < 12; c += 4) rt::write32(cpu, cpu.regs.gpr[5] + c, 0);
  });
  // Here the record sits inside the fighter at +0x20A4, so the engine shadow pointer planted at
  // +0x20A8 is the record's second word.
  fixture.stub(kGetShadow, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + 0x2C) + 0x20A4; });
  fixture.stub(kIsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(kCastsShadow, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(0x801C0508, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1A0; });  // grey level, low byte 0xA0
  fixture.stub(0x8037FFB4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });  // the window fits at once
  std::vector<u32> up;
  // Copies the up vector while the call runs, since gpr4 points at guest memory that may be reused
  // by the time the routine returns.
  fixture.stub(kSetUp, [&](rt::Cpu& cpu) {
    for (u32 c = 0; c < 12; c += 4) up.push_back(rt::read32(cpu, cpu.regs.gpr[4] + c));
  });
  for (const u32 f : {0x80081200u, 0x80081168u, 0x8037FB08u, kAddObject, kSetActive, kVecAdd, 0x803687F0u,
                      0x80368718u, 0x8037FEDCu, 0x8038001Cu, kSetViewingRect, 0x8037F490u, 0x80375538u, 0x8037F7A0u,
                      0x8037F91Cu, 0x803755A8u, 0x8000F214u})
    fixture.stub(f);
  fixture.cpu().regs.gpr[3] = 0;
  fixture.call(kRenderPass);
  EXPECT_EQ(rt::read8(fixture.cpu(), kFighter + 0x20A4), 0x80);  // light bit set, casters registered
  // The light bit switches the engine shadow off, but the pass goes on: one object is added, the
  // grey level's low byte is stored and the viewing rectangle is set.
  ASSERT_EQ(fixture.calls_to(kSetActive).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kSetActive)[0].arg(4), 0u);
  EXPECT_EQ(fixture.calls_to(kAddObject).size(), 1u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kEngineShadow + 0x20), 0xA0);
  EXPECT_EQ(up, (std::vector<u32>{0, std::bit_cast<u32>(1.0f), 0}));
  EXPECT_EQ(fixture.calls_to(kSetViewingRect).size(), 1u);
  EXPECT_TRUE(fixture.calls_to(0x8000F214).empty());  // no background quad asked for
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::lb_shadow_smoke
