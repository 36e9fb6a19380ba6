// The particle drawing's helpers: one list sorted with the depth-writing
// particles first and equal keys kept in order, and the TEV program a
// particle with the environment bit but no texture gets.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game {
namespace {

constexpr u32 kMemset = 0x80003100;

TEST(ParticleDisplaySmoke, TheSortPutsFlagEightFirstAndKeepsEachKeysOrder) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/psdisp");
  f.stub(kMemset, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
  });
  // A (no flag 8), B (flag 8), A, B.
  constexpr u32 kP[4] = {0x80600000, 0x80600100, 0x80600200, 0x80600300};
  constexpr u32 kFlags[4] = {0x00000000, 0x00000008, 0x00000000, 0x00000008};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(kP[i], i < 3 ? kP[i + 1] : 0);
    f.set_u32(kP[i] + 4, kFlags[i]);
  }
  f.set_u32(0x804D0908 + 4 * 2, kP[0]);
  f.set_u8(0x8040C360 + 2, 7);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 2;
  r.gpr[4] = 0x108;
  r.gpr[5] = 0x80610000;
  r.gpr[6] = 0x80610004;
  f.call(0x8039FC70);
  EXPECT_EQ(r.gpr[3], kP[1]);
  EXPECT_EQ(rt::read32(f.cpu(), kP[1]), kP[3]);
  EXPECT_EQ(rt::read32(f.cpu(), kP[3]), kP[0]);
  EXPECT_EQ(rt::read32(f.cpu(), kP[0]), kP[2]);
  EXPECT_EQ(rt::read32(f.cpu(), kP[2]), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D106C + 8), kP[0]);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80610004), kP[0]);
  EXPECT_EQ(rt::read8(f.cpu(), 0x8040C362), 8u);
}

TEST(ParticleDisplaySmoke, AnUntexturedEnvironmentBitIsDroppedAndThePrimitiveProgramSent) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/psdisptev");
  for (const u32 gx : {0x80340790u, 0x8033CB78u, 0x803405F0u, 0x8033FF68u, 0x8033FFE8u}) f.stub(gx);
  f.set_u32(0x804D7950, 0xFFFFFFFF);
  f.set_u32(0x80600004, 0x00000080);
  f.cpu().regs.gpr[3] = 0x80600000;
  f.call(0x803A3A5C);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80600004), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7950), 0u);
  ASSERT_EQ(f.calls().size(), 5u);
  EXPECT_EQ(f.calls()[3].arg(4), 2u);  // C0: the primitive colour
  EXPECT_EQ(f.calls()[4].arg(4), 1u);  // A0
}

}  // namespace
}  // namespace korv::game
