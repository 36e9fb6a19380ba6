// The scope shot on the port fixture: it acts only with a held item and a
// raised fire flag (which it lowers, other bits kept); levels 0 to 9 spend
// and spawn the shot at the muzzle, then the muzzle effect with z = 0.0 and
// the level's sound; any other level plays the empty click. One effect and
// one sound site on each path, the shot path's first.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"
#include "rt/access.h"

namespace korv::game::shooting_test::scope_shot {
namespace {

constexpr u32 kSp = kStackTop - 64;
constexpr u32 kOwner = 0x80601110;  // Fighter+0x0, not the GObj handed in

void plant_shot(ShootingFixture& t) {
  t.plant(kShot, {kMuzzle, kHeldPoint, kScopeShot, kEffect, kPlaySfx, kEffect, kPlaySfx});
  // The muzzle position the held-item point writes.
  t.stand_in(kHeldPoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.5f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(2.5f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(3.5f));
  });
}

TEST(ScopeShot, LevelChoosesShotAndSoundOrTheEmptyClick) {
  const struct {
    u32 level, sound;
    bool shot;
  } cases[] = {
      {0, 252, true},    {1, 255, true},           {4, 255, true},           {5, 256, true},
      {9, 256, true},    {10, 257, false},         {0xFFFFFFFF, 257, false}, {0x80000000, 257, false},
      {0x7FFFFFFF, 257, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("level {:#x}", k.level));
    ShootingFixture t;
    plant_shot(t);
    t.set_word(0x0, kOwner);
    t.set_field(0x2C, -1.0f);
    t.f.set_u8(kFighter + 0x2210, 0xFF);
    t.scribble();
    t.f.cpu().regs.gpr[4] = k.level;
    t.run(kShot, kGObj);
    EXPECT_EQ(t.byte(0x2210), 0x7F);

    const auto muzzle = t.calls_of(kMuzzle);
    ASSERT_EQ(muzzle.size(), 1u);
    EXPECT_EQ(muzzle[0].arg(3), kItem);
    EXPECT_EQ(muzzle[0].arg(4), kSp + 20);
    const auto point = t.calls_of(kHeldPoint);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].arg(3), kFighter);
    EXPECT_EQ(point[0].arg(4), kSp + 20);
    EXPECT_EQ(point[0].arg(5), kSp + 32);

    const auto effect = t.calls_of(kEffect);
    const auto sound = t.calls_of(kPlaySfx);
    ASSERT_EQ(effect.size(), 1u);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_FALSE(effect[0].float_args());
    EXPECT_EQ(effect[0].arg(5), kSp + 32);
    EXPECT_EQ(sound[0].arg(3), kFighter);
    EXPECT_EQ(sound[0].arg(4), k.sound);
    EXPECT_EQ(sound[0].arg(5), 127u);
    EXPECT_EQ(sound[0].arg(6), 64u);
    const f32 z = std::bit_cast<f32>(rt::read32(t.f.cpu(), kSp + 40));
    if (k.shot) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kMuzzle, kHeldPoint, kScopeShot, kEffect, kPlaySfx}));
      const auto shot = t.calls_of(kScopeShot);
      EXPECT_EQ(shot[0].arg(3), kItem);
      EXPECT_EQ(shot[0].arg(4), kSp + 32);
      EXPECT_EQ(shot[0].arg(5), k.level);
      EXPECT_EQ(shot[0].farg(1), -1.0);
      EXPECT_EQ(shot[0].lr, t.site(kShot, 2));
      EXPECT_EQ(effect[0].arg(3), 1072u);
      EXPECT_EQ(effect[0].arg(4), kOwner);
      EXPECT_EQ(effect[0].arg(6), kFighter + 0x2C);
      EXPECT_EQ(effect[0].lr, t.site(kShot, 3));
      EXPECT_EQ(sound[0].lr, t.site(kShot, 4));
      EXPECT_EQ(z, 0.0f);
    } else {
      EXPECT_EQ(t.order(), (std::vector<u32>{kMuzzle, kHeldPoint, kEffect, kPlaySfx}));
      EXPECT_EQ(effect[0].arg(3), 1029u);
      EXPECT_EQ(effect[0].arg(4), kGObj);
      EXPECT_EQ(effect[0].lr, t.site(kShot, 5));
      EXPECT_EQ(sound[0].lr, t.site(kShot, 6));
      EXPECT_EQ(z, 3.5f);  // the position as the held-item point left it
    }
  }
}

TEST(ScopeShot, NothingWithoutAHeldItemOrARaisedFlag) {
  const struct {
    const char* what;
    u32 held;
    u8 flags, after;
  } cases[] = {
      {"no item, flag raised stays", 0, 0x80, 0x80},
      {"flag down", kItem, 0x7F, 0x7F},
      {"flag down, no item", 0, 0x00, 0x00},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ShootingFixture t;
    plant_shot(t);
    t.set_word(0x1974, k.held);
    t.f.set_u8(kFighter + 0x2210, k.flags);
    t.f.cpu().regs.gpr[4] = 0;
    t.run(kShot);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.byte(0x2210), k.after);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(ScopeShot, FlagRaisedAgainFiresAgainWithTheSameLevel) {
  ShootingFixture t;
  plant_shot(t);
  for (int n = 0; n < 2; ++n) {
    t.f.set_u8(kFighter + 0x2210, 0x80);
    t.f.cpu().regs.gpr[4] = 3;
    t.run(kShot);
    t.run(kShot);  // flag already lowered: nothing
  }
  const auto shots = t.calls_of(kScopeShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1].arg(5), 3u);
}

}  // namespace
}  // namespace korv::game::shooting_test::scope_shot
