// Wall and ceiling bounce of a flying fighter in lockstep against guest
// code, in both floating-point modes: the thresholds, the reflection and
// damping, the placement, the countdown byte, the square root and the bounce
// states' collision.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ft_status_lockstep_bench.h"

namespace korv::game::status_lockstep {
namespace {

TEST_P(BounceLockstep, WallAndCeilingTestsAtTheirThresholds) {
  struct Case {
    f32 vx, vy;
    u32 contacts;
    u8 last;
  };
  // The speed threshold is the 2.5 that BounceLockstep puts at common +0x1B0; 2.5000002 is the
  // next single above it, so equality and the smallest excess are both tried. Contact masks 0x0800
  // and 0x0020 stand for the two wall sides, 0x4000 for the ceiling, and the last column is the
  // surface remembered from the previous bounce.
  const Case cases[] = {
      {-2.5f, 2.5f, 0x4820, 0},   {2.5f, 0.0f, 0x0820, 0},      {-2.5000002f, 0.0f, 0x0800, 0},
      {2.5000002f, 0.0f, 0x0020, 0}, {-6.0f, 0.0f, 0x0800, 1},  {-6.0f, 0.0f, 0x0820, 2},
      {-6.0f, 0.0f, 0x0020, 0},   {6.0f, 0.0f, 0x0020, 2},      {kNaN, kNaN, 0xFFFFFFFF, 0},
      {0.0f, 2.5000002f, 0x4000, 0}, {0.0f, 8.0f, 0x4000, 3},   {0.0f, 8.0f, 0x4000, 1},
      {-9.0f, 8.0f, 0x4800, 0},   {9.0f, 8.0f, 0x4000, 2},      {0.0f, -8.0f, 0x4000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.vy << " " << std::hex << k.contacts << " " << int(k.last));
    for (const u32 addr : {0x800C15F4u, 0x800C1718u, 0x800C17CCu}) {
      // The fighter is set up again for each of the three functions, since a check leaves its
      // writes in guest memory.
      fly(k.vx, k.vy, k.contacts, k.last);
      expect_clean(addr);
    }
  }
}

TEST_P(BounceLockstep, BounceReflectsDampsAndPlaces) {
  struct Case {
    f32 vx, vy, facing, countdown;
    u32 state;
  };
  // The countdowns test the conversion to a byte: 7.9 has a fraction, 300 exceeds a byte, 3e9
  // exceeds a signed 32-bit integer, and -5.5 and NaN have no byte value. The row with zero
  // velocity takes the square root to its edge.
  const Case cases[] = {
      {-12.0f, 3.0f, 1.0f, 300.0f, 247},  {14.0f, -2.0f, -1.0f, 7.9f, 247}, {1.5f, 20.0f, 1.0f, kNaN, 248},
      {-0.3f, 0.45f, 1.0f, 3e9f, 248},     {0.0f, 0.0f, -1.0f, -5.5f, 247},  {kNaN, 4.0f, 1.0f, 255.0f, 247},
      {-0.3f, 0.45f, -1.0f, 1.0f, 247},
  };
  // The three normals filled in by BounceLockstep's constructor: one leaning left, one leaning
  // right and down, one straight down.
  const u32 normals[] = {kFighter + 0x858, kFighter + 0x86C, kFighter + 0x880};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.vy << " " << k.facing << " " << k.countdown << " " << k.state);
    for (const u32 n : normals) {
      fly(k.vx, k.vy, 0, 0);
      set(0x2C, k.facing);
      set_cd(0x1C0, k.countdown);
      const f32 offset[] = {-3.5f, 4.75f, 0.0f};
      // The offset sits at kAnswer + 0x80, between the answer slots, which end at +0x4C, and the
      // spawn words at +0xC0.
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kAnswer + 0x80 + 4 * i, bits(offset[i]));
      testing::expect_clean_check(bench, checked, "bounce", 0x800C18A8, {kGObj, k.state, n, kAnswer + 0x80});
    }
  }
}

TEST_P(BounceLockstep, BounceStatesCountDownAndBounceAgain) {
  struct Case {
    u32 state, floor, ceiling_tech, wall_tech;
    u8 countdown;
    f32 vx, vy;
    u32 contacts;
  };
  const Case cases[] = {
      {247, 1, 0, 0, 0, 0.0f, 0.0f, 0},          {247, 0, 1, 0, 0, 0.0f, 9.0f, 0x4000},
      {247, 0, 0, 0, 0, 0.0f, 9.0f, 0x4000},     {247, 0, 0, 0, 4, -9.0f, 0.0f, 0x0800},
      {247, 0, 0, 1, 0, -9.0f, 0.0f, 0x0800},    {247, 0, 0, 0, 0, -9.0f, 0.0f, 0x0800},
      {247, 0, 0, 0, 0, 0.0f, 0.0f, 0},          {248, 1, 0, 0, 0, 0.0f, 0.0f, 0},
      {248, 0, 0, 1, 0, -9.0f, 0.0f, 0x0800},    {248, 0, 0, 0, 0, -9.0f, 9.0f, 0x4800},
      {248, 0, 0, 0, 9, 9.0f, 0.0f, 0x0020},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.floor << k.ceiling_tech << k.wall_tech << " "
                                      << int(k.countdown) << " " << std::hex << k.contacts);
    fly(k.vx, k.vy, k.contacts, 0);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write8(c, kFighter + 0x2358, k.countdown);
    set_answer(floor_answer, k.floor);
    set_answer(ceiling_tech_answer, k.ceiling_tech);
    set_answer(wall_tech_answer, k.wall_tech);
    expect_clean(0x800C1BA4);
    // Written again because the collision check before may have started a new bounce and with it a
    // new countdown.
    rt::write8(c, kFighter + 0x2358, k.countdown);
    expect_clean(0x800C1B2C);
    // Agreement alone would not show that the count stops: 9 must become 8, and 0 must stay 0
    // instead of wrapping to 255.
    EXPECT_EQ(rt::read8(c, kFighter + 0x2358), k.countdown ? k.countdown - 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BounceLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::status_lockstep
