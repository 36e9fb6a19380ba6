// The light and texture units on small hand-built records: the current
// lights stay in priority order as lights are added and re-added, the
// specular directions skip a slot emptied since the set-up, and a texture
// list with bump and toon textures gets its maps and coordinates.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_materials_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kPSVECAdd = 0x80342D54;
constexpr u32 kPSVECSubtract = 0x80342D78;
constexpr u32 kPSVECNormalize = 0x80342DB8;
constexpr u32 kGXInitLightDir = 0x8033E100;
constexpr u32 kSpecularInit = 0x8036597C;
constexpr u32 kAddCurrent = 0x803663B4;
constexpr u32 kDeleteCurrent = 0x803664D4;
constexpr u32 kSListAllocAndPrepend = 0x8037E538;
constexpr u32 kSListRemove = 0x8037E67C;
constexpr u32 kCurrentLights = 0x804D763C;
constexpr u32 kActiveLights = 0x804C08B0;
constexpr u32 kNbActiveLights = 0x804D7640;

constexpr u32 kAssignResources = 0x803606F0;
constexpr u32 kIndex2TexCoord = 0x80360DE4;
constexpr u32 kIndex2TexMap = 0x80360FE0;

u32 word(testing::PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

void call(testing::PortFixture& f, u32 addr, u32 r3 = 0) {
  f.cpu().regs.gpr[3] = r3;
  f.call(addr);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

class CurrentLights : public ::testing::Test {
 protected:
  CurrentLights() {
    f.register_unit("tulcore/baselib/lobj");
    plant_bl_calls(f, kAddCurrent, {kDeleteCurrent, kSListAllocAndPrepend});
    plant_bl_calls(f, kDeleteCurrent, {kSListRemove});
    f.stub(kSListAllocAndPrepend, [this](rt::Cpu& c) {
      rt::write32(c, next_node_, c.regs.gpr[3]);
      rt::write32(c, next_node_ + 4, c.regs.gpr[4]);
      c.regs.gpr[3] = next_node_;
      next_node_ += 8;
    });
    f.stub(kSListRemove, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3]); });
  }
  u32 light(u32 i, u16 priority) {
    const u32 l = 0x80200000 + 0x100 * i;
    for (u32 k = 0; k < 0xD4; k += 4) f.set_u32(l + k, 0);
    f.set_u16(l + 0x0A, priority);
    return l;
  }
  std::vector<u32> order() {
    std::vector<u32> lights;
    for (u32 n = word(f, kCurrentLights); n != 0; n = word(f, n)) lights.push_back(word(f, n + 4));
    return lights;
  }
  testing::PortFixture f;
  u32 next_node_ = 0x80300000;
};

TEST_F(CurrentLights, StayInPriorityOrderAndARepeatedAdditionMovesTheLight) {
  // Priorities compare by their low byte: 0x0102 sorts as 2.
  const u32 a = light(0, 0x0102), b = light(1, 1), c = light(2, 2), d = light(3, 0);
  for (const u32 l : {a, b, c, d}) call(f, kAddCurrent, l);
  EXPECT_EQ(order(), (std::vector<u32>{d, b, a, c}));
  call(f, kAddCurrent, a);
  EXPECT_EQ(order(), (std::vector<u32>{d, b, c, a}));
  for (const u32 l : {a, b, c, d}) EXPECT_EQ(rt::read16(f.cpu(), l + 4), 1u);
}

// A light deleted from the current list after the set-up leaves its slot
// empty below the active count; the specular directions pass it by instead
// of reading a light at address 0.
TEST_F(CurrentLights, SpecularDirectionsPassAnEmptiedSlotBy) {
  plant_bl_calls(
      f, kSpecularInit,
      {kPSVECNormalize, kPSVECSubtract, kPSVECNormalize, kPSVECAdd, kPSVECAdd, kPSVECNormalize, kGXInitLightDir});
  for (const u32 callee : {kPSVECSubtract, kPSVECAdd, kGXInitLightDir}) f.stub(callee);
  // Every normalised vector comes out as (0.25, -0.5, 0.75).
  f.stub(kPSVECNormalize, [](rt::Cpu& c) {
    for (const auto& [i, v] : {std::pair{0u, 0.25f}, {1u, -0.5f}, {2u, 0.75f}})
      rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(v));
  });
  const u32 point = light(1, 0);
  f.set_u16(point + 0x08, 0x000E);  // point, diffuse, specular
  f.set_u32(point + 0x90, 0x08);    // its specular light id
  f.set_u32(kActiveLights, 0);
  f.set_u32(kActiveLights + 4, point);
  f.set_u32(kNbActiveLights, 2);
  call(f, kSpecularInit, 0x80210000);
  const std::vector<testing::StubCall> dirs = f.calls_to(kGXInitLightDir);
  ASSERT_EQ(dirs.size(), 1u);
  EXPECT_EQ(dirs[0].arg(3), point + 0x94);
  EXPECT_EQ((std::vector<f64>{dirs[0].farg(1), dirs[0].farg(2), dirs[0].farg(3)}), (std::vector<f64>{0.25, -0.5, 0.75}))
      << "the normalised half vector";
  EXPECT_EQ(rt::read16(f.cpu(), point + 0x08), 0x010Eu);
}

TEST(TextureResources, BumpAndToonTexturesGetTheMapsAfterTheOrdinaryOnes) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/tobj");
  plant_bl_calls(f, kAssignResources, {kIndex2TexMap, kIndex2TexCoord});
  constexpr u32 kBump = 0x01000000, kToon = 4;
  const u32 flags[] = {0, kBump, 0, kToon, 0};
  std::vector<u32> t;
  for (u32 i = 0; i < 5; ++i) {
    const u32 addr = 0x80200000 + 0x100 * i;
    for (u32 k = 0; k < 0xAC; k += 4) f.set_u32(addr + k, 0);
    f.set_u32(addr + 0x4C, flags[i]);
    if (i > 0) f.set_u32(t.back() + 0x08, addr);
    t.push_back(addr);
  }
  call(f, kAssignResources, t[0]);
  EXPECT_EQ(f.cpu().regs.gpr[3], 6u);
  // Map, matrix and coordinate of each texture in chain order.
  const u32 expected[5][3] = {{0, 64, 0}, {3, 57, 3}, {1, 67, 1}, {4, 0, 5}, {2, 70, 2}};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(word(f, t[i] + 0x0C), expected[i][0]);
    EXPECT_EQ(word(f, t[i] + 0x14), expected[i][1]);
    EXPECT_EQ(word(f, t[i] + 0xA4), expected[i][2]);
  }
}

}  // namespace
}  // namespace korv::game::engine_materials_smoke_test
