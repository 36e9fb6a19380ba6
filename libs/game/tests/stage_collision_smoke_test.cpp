// A one-joint stage with a flat floor and a sloped floor chained to it, on
// the port fixture: the loader, the line accessors, the chain walks and the
// floor query find what the geometry says.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_collision_smoke_test {
namespace {

constexpr u32 kLoad = 0x8004D288;
constexpr u32 kCheckFloor = 0x8004F008;
constexpr u32 kLineGetKind = 0x80054C6C;
constexpr u32 kFloorGetRight = 0x80053FF4;
constexpr u32 kLinesConnected = 0x80054F68;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kNormalize = 0x80342DB8;

constexpr u32 kHeader = 0x80300000;
constexpr u32 kVtxDescs = 0x80300100;
constexpr u32 kLineDescs = 0x80300200;
constexpr u32 kJointDescs = 0x80300300;
constexpr u32 kHeap = 0x80400000;
constexpr u32 kOut = 0x80500000;

class StageCollisionSmoke : public ::testing::Test {
 protected:
  StageCollisionSmoke() {
    fixture.register_unit("vantor/mp/mplib");
    fixture.register_unit("vantor/mp/mpisland");
    fixture.stub(kMemAlloc, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = heap_;
      heap_ += cpu.regs.gpr[3] == 0 ? 0 : 0x10000;
    });
    fixture.stub(0x801CA0B4);  // the dynamic attribute areas
    fixture.stub(0x801C0498, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 2.0; });
    fixture.stub(0x8005A728);  // the island build
    fixture.stub(kNormalize);
    // The small-data constants, unusual where they may be.
    fixture.set_f32(0x804D8018, 1.0e20f);
    fixture.set_f32(0x804D801C, -1.0e20f);
    fixture.set_f32(0x804D8050, 0.0f);
    fixture.set_f32(0x804D807C, 0.75f);
    fixture.set_f32(0x804D8078, 0.0f);
    const std::pair<u32, f64> doubles[] = {
        {0x804D8020, 4.0}, {0x804D8028, 0.0},   {0x804D8030, 0.001}, {0x804D8038, 1.0}, {0x804D8040, -1.0},
        {0x804D8048, 1.0}, {0x804D8058, 0.001}, {0x804D8060, -1.0},  {0x804D8068, 0.5}, {0x804D8070, 3.0}};
    for (const auto& [addr, value] : doubles) rt::write64(fixture.cpu(), addr, std::bit_cast<u64>(value));
    // Vertices (-10, 0), (10, 0), (20, 5) in file units; the stage scale is 2.
    const f32 vertices[3][2] = {{-10, 0}, {10, 0}, {20, 5}};
    for (u32 v = 0; v < 3; ++v) {
      fixture.set_f32(kVtxDescs + 8 * v, vertices[v][0]);
      fixture.set_f32(kVtxDescs + 8 * v + 4, vertices[v][1]);
    }
    // Line 0 from vertex 0 to 1, line 1 from 1 to 2, chained; both floors.
    const u16 lines[2][8] = {{0, 1, 0xFFFF, 1, 0xFFFF, 0xFFFF, 1, 0x1234}, {1, 2, 0, 0xFFFF, 0xFFFF, 0xFFFF, 1, 7}};
    for (u32 l = 0; l < 2; ++l)
      for (u32 f = 0; f < 8; ++f) rt::write16(fixture.cpu(), kLineDescs + 16 * l + 2 * f, lines[l][f]);
    fixture.set_u32(kJointDescs + 0, 0x00000002);  // floor range: lines 0 and 1
    fixture.set_f32(kJointDescs + 0x14, -10);
    fixture.set_f32(kJointDescs + 0x18, 0);
    fixture.set_f32(kJointDescs + 0x1C, 20);
    fixture.set_f32(kJointDescs + 0x20, 5);
    fixture.set_u32(kJointDescs + 0x24, 0x00000003);
    const u32 header[11] = {kVtxDescs, 3, kLineDescs, 2, 0x00000002, 0, 0, 0, 0, kJointDescs, 1};
    for (u32 i = 0; i < 11; ++i) fixture.set_u32(kHeader + 4 * i, header[i]);
    // The call in the guest code of mpBoundingCheck2 that its port returns after.
    fixture.set_u32(0x800589A0, bl_word(0x800589A0, 0x800588D0));
    fixture.cpu().regs.gpr[3] = kHeader;
    fixture.call(kLoad);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(fixture.cpu(), addr)); }

  testing::PortFixture fixture;
  u32 heap_ = kHeap;
};

TEST_F(StageCollisionSmoke, LoaderScalesVerticesAndChainsTheJoint) {
  rt::Cpu& cpu = fixture.cpu();
  const u32 vertices = rt::read32(cpu, 0x804D64B8);
  EXPECT_EQ(f32_at(vertices + 24 * 2 + 8), 40.0f);
  EXPECT_EQ(f32_at(vertices + 24 * 2 + 12), 10.0f);
  EXPECT_EQ(f32_at(vertices + 24 * 2 + 0), 20.0f);
  EXPECT_EQ(rt::read32(cpu, 0x804D64C4), rt::read32(cpu, 0x804D64C0));
  EXPECT_EQ(rt::read32(cpu, 0x804D64B4), kHeader);
  EXPECT_EQ(f32_at(0x80458868), 1.0e20f);  // the start values win over every vertex here
  EXPECT_EQ(rt::read32(cpu, 0x804D64B0), 0u);
}

TEST_F(StageCollisionSmoke, AccessorsAndWalksFollowTheChain) {
  rt::Cpu& cpu = fixture.cpu();
  cpu.regs.gpr[3] = 1;
  fixture.call(kLineGetKind);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  cpu.regs.gpr[3] = 0;
  cpu.regs.gpr[4] = kOut;
  fixture.call(kFloorGetRight);
  EXPECT_EQ(f32_at(kOut), 40.0f);
  EXPECT_EQ(f32_at(kOut + 4), 10.0f);
  cpu.regs.gpr[3] = 1;
  cpu.regs.gpr[4] = 0;
  fixture.call(kLinesConnected);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
}

TEST_F(StageCollisionSmoke, FloorQueryFindsTheFlatFloor) {
  rt::Cpu& cpu = fixture.cpu();
  const u32 args[8] = {kOut, kOut + 12, kOut + 16, kOut + 20, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (u32 i = 0; i < 8; ++i) cpu.regs.gpr[3 + i] = args[i];
  const f64 segment[5] = {1.5, 5.0, 1.5, -5.0, 0.0};
  for (u32 i = 0; i < 5; ++i) cpu.regs.fpr[1 + i].ps0 = segment[i];
  fixture.call(kCheckFloor);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  EXPECT_EQ(f32_at(kOut), 1.5f);
  EXPECT_EQ(f32_at(kOut + 4), 0.0f);
  EXPECT_EQ(rt::read32(cpu, kOut + 12), 0u);
  EXPECT_EQ(rt::read32(cpu, kOut + 16), 0x1234u);
  EXPECT_EQ(f32_at(kOut + 24), 0.75f);
  EXPECT_EQ(rt::read32(cpu, 0x804D64B0), 0u);  // the bounding bracket is undone
}

}  // namespace
}  // namespace korv::game::stage_collision_smoke_test
