// The particle drawing: one list sorted with the depth-writing particles
// first and equal keys kept in order, the TEV program a particle with the
// environment bit but no texture gets, and one frame's drawing of a point, a
// line and a quad with every callee a stand-in.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::particle_display_smoke_test {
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

TEST(ParticleDisplaySmoke, AFrameDrawsAPointALineAndAQuadEachAsItsOwnPrimitive) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/psdisp");
  constexpr u32 kGxBegin = 0x8033D0DC, kStateInvalidate = 0x80361FC4;
  for (const u32 callee :
       {0x80003100u, 0x8033BF00u, 0x8033C3C8u, 0x8033C414u,      0x8033C80Cu, 0x8033C8A8u, kGxBegin,
        0x8033D240u, 0x8033D298u, 0x8033D2ECu, 0x8033D350u,      0x8033E28Cu, 0x8033E3F4u, 0x8033E55Cu,
        0x8033E5A8u, 0x803401ECu, 0x8034051Cu, 0x80340C3Cu,      0x80340DC0u, 0x80340E38u, 0x80341390u,
        0x80341494u, 0x80341510u, 0x80342320u, kStateInvalidate, 0x803653E4u, 0x803653ECu, 0x8036540Cu,
        0x803695F0u, 0x8036A288u, 0x8037D970u, 0x803A3920u,      0x803A3A50u, 0x803A3A5Cu})
    f.stub(callee);
  // Three particles of list 0, none with flag 8: a point, a line, a quad.
  constexpr u32 kP[3] = {0x80600000, 0x80600100, 0x80600200};
  constexpr u32 kFlags[3] = {0x40000000, 0x40100000, 0x00000000};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(kP[i], i < 2 ? kP[i + 1] : 0);
    f.set_u32(kP[i] + 4, kFlags[i]);
    f.set_f32(kP[i] + 76, 1.0f);
  }
  f.set_u32(0x804D0908, kP[0]);
  f.set_u32(0x804D0C54, 0);  // bank 0: no shape table
  f.set_u8(0x8040C360, 7);   // not sorted for this frame yet
  f.set_f32(0x804DEA3C, 2.0f);
  f.set_f64(0x804DEA30, 100.0);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 1;
  r.gpr[4] = 2;
  f.call(0x803A0088);
  const auto begins = f.calls_to(kGxBegin);
  ASSERT_EQ(begins.size(), 3u);
  EXPECT_EQ(begins[0].arg(3), 0xB8u);
  EXPECT_EQ(begins[1].arg(3), 0xA8u);
  EXPECT_EQ(begins[1].arg(5), 2u);
  EXPECT_EQ(begins[2].arg(3), 0x80u);
  EXPECT_EQ(begins[2].arg(5), 4u);
  EXPECT_EQ(f.calls_to(kStateInvalidate).size(), 1u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
}

TEST(ParticleDisplaySmoke, ATexturedTrailWithATransformAndAShapeListInWorldSpace) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/psdisp");
  constexpr u32 kGxBegin = 0x8033D0DC, kInitTexObj = 0x8033E9B0, kMtxSrt = 0x8037A250;
  for (const u32 callee :
       {0x80003100u, 0x8033BF00u, 0x8033C3C8u, 0x8033C414u, 0x8033C80Cu, 0x8033C8A8u, kGxBegin,    0x8033D2ECu,
        0x8033D350u, 0x8033E28Cu, 0x8033E3F4u, 0x8033E55Cu, 0x8033E5A8u, kInitTexObj, 0x8033EC6Cu, 0x8033EFD0u,
        0x803401ECu, 0x8034051Cu, 0x80340C3Cu, 0x80340DC0u, 0x80340E38u, 0x80341390u, 0x80341494u, 0x80341510u,
        0x8034154Cu, 0x803421A4u, 0x803421D0u, 0x80342204u, 0x80342320u, 0x80342530u, 0x80342668u, 0x80361FC4u,
        0x803653E4u, 0x803653ECu, 0x8036540Cu, 0x803695F0u, 0x8036A288u, 0x80379F88u, kMtxSrt,     0x8037D970u,
        0x80022C30u, 0x80326240u, 0x803263D4u, 0x803A3920u, 0x803A3A50u, 0x803A3A5Cu})
    f.stub(callee);
  constexpr u32 kTrail = 0x80600000, kShaped = 0x80600100, kSrt = 0x80601000;
  f.set_u32(kTrail, kShaped);
  f.set_u32(kTrail + 4, 0x00100400);
  f.set_f32(kTrail + 76, 1.0f);
  f.set_f32(kTrail + 132, 0.5f);
  f.set_u32(kTrail + 140, kSrt);
  f.set_u8(kSrt + 48, 1);
  f.set_u8(kSrt + 49, 9);
  f.set_u32(kShaped + 4, 0x00000000);
  f.set_u8(kShaped + 9, 1);  // texture group 1 has the shape list
  f.set_f32(kShaped + 76, 1.0f);
  // Bank 0: texture group 0 is one image of format 1; group 1's shape list
  // is one primitive of three vertices.
  f.set_u32(0x804D0B50, 0x80602000);
  f.set_u32(0x80602000, 0x80602100);
  f.set_u32(0x80602100 + 0, 1);
  f.set_u32(0x80602100 + 4, 1);
  f.set_u32(0x80602100 + 12, 32);
  f.set_u32(0x80602100 + 16, 16);
  f.set_u32(0x80602100 + 24, 0x80700000);
  f.set_u32(0x804D0C54, 0x80603000);
  f.set_u32(0x80603000 + 4, 0x80603100);
  f.set_u32(0x80603100 + 4, 0x80603200);
  f.set_u32(0x80603200, 1);
  f.set_bytes(0x80603204, {0x90, 3, 0, 0});
  f.set_u32(0x804D0908, kTrail);
  f.set_u8(0x8040C360, 7);
  f.set_f32(0x804DEA10, 1.0f);  // not the projection type GXGetProjectionv left: orthographic
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 1;
  r.gpr[4] = 2;
  f.call(0x803A0088);
  EXPECT_EQ(f.calls_to(kMtxSrt).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kSrt + 48), 2u);
  EXPECT_EQ(f.calls_to(kInitTexObj).size(), 1u);
  const auto begins = f.calls_to(kGxBegin);
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(begins[0].arg(3), 0x80u);  // the trail quad, textured with colour
  EXPECT_EQ(begins[0].arg(4), 2u);
  EXPECT_EQ(begins[1].arg(3), 0x90u);  // the shape's primitive
  EXPECT_EQ(begins[1].arg(4), 1u);
  EXPECT_EQ(begins[1].arg(5), 3u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::particle_display_smoke_test
