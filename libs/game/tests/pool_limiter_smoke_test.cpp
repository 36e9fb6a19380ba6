// The pool limiter on the port fixture: only at debug level 4, B + up
// freezes the effect pool at its peak and frees it again, A + up the three
// particle pools.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::pool_limiter_smoke {
namespace {

constexpr u32 kSetup = 0x80229220, kUpdate = 0x80229240, kDown = 0x8022558C, kPressed = 0x802255A4;
constexpr u32 kLevel = 0x804D4A08, kBits = 0x804D6BA0;
constexpr u32 kEffects = 0x80458EB0, kGenerators = 0x804D0F90, kParticles = 0x804D0F60, kTransforms = 0x804D10B0;

struct PoolLimiter : ::testing::Test {
  testing::PortFixture f;
  u32 down = 0, pressed = 0;
  PoolLimiter() {
    f.register_unit("vantor/db/dballoc");
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    plant_calls(f, kUpdate, {kDown, kPressed, kDown, kPressed});
    f.set_u32(kLevel, 4);
    u32 peak = 0x100;
    for (const u32 pool : {kEffects, kGenerators, kParticles, kTransforms}) {
      f.set_u8(pool, 0x15);
      f.set_u32(pool + 0x10, peak++);
      f.set_u32(pool + 0x14, 0x999);
    }
  }
  void press(u32 hold) {
    down = hold;
    pressed = 0x0008;
    f.cpu().regs.gpr[3] = 1;
    f.call(kUpdate);
  }
  u8 flags(u32 pool) { return rt::read8(f.cpu(), pool); }
  u32 limit(u32 pool) { return rt::read32(f.cpu(), pool + 0x14); }
};

TEST_F(PoolLimiter, EffectPoolFrozenAtItsPeakThenFreed) {
  press(0x0200);
  EXPECT_EQ(f.calls_to(kDown).at(0).arg(3), 1u);
  EXPECT_EQ(limit(kEffects), 0x100u);
  EXPECT_EQ(flags(kEffects), 0x95);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0x80);
  EXPECT_EQ(limit(kGenerators), 0x999u);
  f.set_u32(kEffects + 0x10, 0x200);
  press(0x0200);
  EXPECT_EQ(limit(kEffects), 0x100u);
  EXPECT_EQ(flags(kEffects), 0x15);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80229240u, 0x8022558Cu), (std::vector<u32>{4, 12, 4, 12}));
}

TEST_F(PoolLimiter, ParticlePoolsFrozenThenFreedKeepingTheirLimits) {
  press(0x0100);
  EXPECT_EQ(limit(kGenerators), 0x101u);
  EXPECT_EQ(limit(kParticles), 0x102u);
  EXPECT_EQ(limit(kTransforms), 0x103u);
  for (const u32 pool : {kGenerators, kParticles, kTransforms}) EXPECT_EQ(flags(pool), 0x95) << std::hex << pool;
  EXPECT_EQ(limit(kEffects), 0x999u);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0x40);
  press(0x0100);
  for (const u32 pool : {kGenerators, kParticles, kTransforms}) EXPECT_EQ(flags(pool), 0x15) << std::hex << pool;
  EXPECT_EQ(limit(kTransforms), 0x103u);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0);
}

TEST_F(PoolLimiter, OnlyAtLevelFourAndOnlyWithTheCombination) {
  for (const u32 level : {3u, 5u}) {
    f.set_u32(kLevel, level);
    press(0x0300);
    EXPECT_TRUE(f.calls().empty());
  }
  f.set_u32(kLevel, 4);
  down = 0x0300;
  pressed = 0x0004;
  f.call(kUpdate);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0);
  press(0x0300);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0xC0);
  f.set_u8(kBits, 0xFF);
  f.call(kSetup);
  EXPECT_EQ(rt::read8(f.cpu(), kBits), 0x3F);
  EXPECT_EQ(flags(kEffects), 0x95);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80229240u, 0x802255A4u), (std::vector<u32>{8, 16, 8, 16}));
}

}  // namespace
}  // namespace korv::game::pool_limiter_smoke
