// The ray-gun states on the port fixture: the entries (spent variant, stores
// in order, the gun readied only while still held) and the per-frame hook
// that fires one shot per raised flag: shot, effect at the position with z
// = 0.0 and the facing's sound, or the spent gun's effect and sound.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::shooting_test::ray_gun {
namespace {

constexpr u32 kGroundEnter = 0x800CDF5C, kAirEnter = 0x800CE010;
// The hook's stack pointer while it runs, 56 bytes below the top. Its locals are checked from
// here: the offset at kSp + 0x10 and the point at kSp + 0x1C.
constexpr u32 kSp = kStackTop - 56;

TEST(RayGun, EntriesChooseTheSpentVariantAndReadyTheGunStillHeld) {
  for (const bool air : {false, true}) {
    // 0xFFFFFFFF stands beside 1 because any nonzero answer has to choose the spent variant.
    for (const u32 spent : {0u, 1u, 0xFFFFFFFFu}) {
      for (const bool dropped : {false, true}) {
        SCOPED_TRACE(fmt::format("air {} spent {:#x} dropped {}", air, spent, dropped));
        ShootingFixture t;
        const u32 fn = air ? kAirEnter : kGroundEnter;
        const std::vector<u32> sites = entry_calls(air, kGunReady);
        t.plant(fn, sites);
        t.answer(kSpent, spent);
        // The item may be gone by the time the gun is readied.
        if (dropped) t.stand_in(kChangeState, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1974, 0); });
        // Starts with all bits set so that the entry's clearing store makes a real change.
        t.set_word(0x2210, 0xFFFFFFFF);
        t.scribble();
        t.run(fn);
        // Readying the gun is the last planted call, so dropping the item during the state change
        // removes just the final entry.
        std::vector<u32> expected = sites;
        if (dropped) expected.pop_back();
        EXPECT_EQ(t.order(), expected);
        EXPECT_EQ(t.calls_of(kSpent)[0].arg(3), kItem);
        const auto change = t.state_changes();
        ASSERT_EQ(change.size(), 1u);
        // 148 is the ground state and 149 the air state, and a spent gun adds 2, giving 150 or
        // 151. An answer of 0xFFFFFFFF also adds 2, since only its being nonzero counts.
        expect_change(change[0], (air ? 149u : 148u) + (spent ? 2u : 0u), 0, 0.0, 1.0);
        EXPECT_EQ(t.calls_of(kAnimReset)[0].arg(3), kGObj);
        if (!dropped) {
          EXPECT_EQ(t.calls_of(kGunReady)[0].arg(3), kItem);
          EXPECT_EQ(t.calls_of(kGunReady)[0].sp, kStackTop - 24);
        }
        std::vector<std::string> stores = {"80612210: 00000000"};
        if (dropped) stores.push_back("80611974: 00000000");
        stores.push_back("806121BC: 800CE1D4");
        EXPECT_EQ(t.fighter_stores(), stores);
      }
    }
  }
}

// The state change clears the callback words: the entries name the gun's
// per-frame hook after it.
TEST(RayGun, HookOutlastsTheStateChange) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    ShootingFixture t;
    const u32 fn = air ? kAirEnter : kGroundEnter;
    const std::vector<u32> sites = entry_calls(air, kGunReady);
    t.plant(fn, sites);
    t.stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    // A junk value, so the hook found at the end must have been stored during the run.
    t.set_word(0x21BC, 0x80808080);
    t.run(fn);
    EXPECT_EQ(t.word(0x10), air ? 149u : 148u);
    EXPECT_EQ(t.word(0x21BC), 0x800CE1D4u);
  }
}

void plant_hook(ShootingFixture& t) {
  // The effect and sound appear twice because each branch has its own calls. Sites 3 and 4 belong
  // to the spent gun, 5 is the shot, and 6 and 7 follow the shot.
  t.plant(kGunHook, {kGunOffset, kHeldPoint, kSpent, kEffect, kPlaySfx, kGunShot, kEffect, kPlaySfx});
  t.stand_in(kHeldPoint, [](rt::Cpu& c) {
    // The point is written through r5, the third argument. Its z is 0.75 so that a later reset to
    // 0.0 can be seen.
    rt::write32(c, c.regs.gpr[5], bits(-4.5f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(6.25f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(0.75f));
  });
}

TEST(RayGun, HookFiresOncePerRaisedFlag) {
  // Sound 0xE4 needs a facing of exactly 1.0, so 1.0000001 and NaN both fall to 0xE5. In the
  // turned row the shot still gets -1.0 but the sound is 0xE4, because the facing is read again
  // after the effect.
  const struct {
    const char* what;
    u32 spent;
    f32 facing, facing_after_effect;
    u32 sound;
  } cases[] = {
      {"facing right", 0, 1.0f, 1.0f, 0xE4},
      {"facing left", 0, -1.0f, -1.0f, 0xE5},
      {"nearly right", 0, 1.0000001f, 1.0000001f, 0xE5},
      {"NaN facing", 0, kNaN, kNaN, 0xE5},
      {"turned during the effect", 0, -1.0f, 1.0f, 0xE4},
      {"spent gun", 1, 1.0f, 1.0f, 0xE6},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ShootingFixture t;
    plant_hook(t);
    t.answer(kSpent, k.spent);
    const f32 after = k.facing_after_effect;
    t.stand_in(kEffect, [after](rt::Cpu& c) { rt::write32(c, kFighter + 0x2C, bits(after)); });
    t.set_word(0x0, 0x80601110);
    t.set_field(0x2C, k.facing);
    // 0xC1 has to become 0x41: the hook takes bit 0x80 and leaves its neighbours 0x40 and 0x01.
    t.f.set_u8(kFighter + 0x2210, 0xC1);
    t.scribble();
    t.run(kGunHook);
    EXPECT_EQ(t.byte(0x2210), 0x41);
    const auto offset = t.calls_of(kGunOffset);
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset[0].arg(3), kItem);
    EXPECT_EQ(offset[0].arg(4), kSp + 0x10);
    const auto point = t.calls_of(kHeldPoint);
    EXPECT_EQ(point[0].arg(3), kFighter);
    EXPECT_EQ(point[0].arg(4), kSp + 0x10);
    EXPECT_EQ(point[0].arg(5), kSp + 0x1C);
    EXPECT_EQ(t.calls_of(kSpent)[0].arg(3), kItem);
    const auto effect = t.calls_of(kEffect);
    const auto sound = t.calls_of(kPlaySfx);
    ASSERT_EQ(effect.size(), 1u);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(effect[0].arg(4), kGObj);
    EXPECT_EQ(effect[0].arg(5), kSp + 0x1C);
    EXPECT_FALSE(effect[0].float_args());
    EXPECT_EQ(sound[0].arg(3), kFighter);
    EXPECT_EQ(sound[0].arg(4), k.sound);
    EXPECT_EQ(sound[0].arg(5), 0x7Fu);
    EXPECT_EQ(sound[0].arg(6), 0x40u);
    // The point's z, 8 bytes into the local at kSp + 0x1C. It can still be read after the run
    // because nothing has overwritten that stack memory.
    const f32 z = std::bit_cast<f32>(rt::read32(t.f.cpu(), kSp + 0x24));
    if (k.spent) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kGunOffset, kHeldPoint, kSpent, kEffect, kPlaySfx}));
      EXPECT_EQ(effect[0].arg(3), 1029u);
      EXPECT_EQ(effect[0].lr, t.site(kGunHook, 3));
      EXPECT_EQ(sound[0].lr, t.site(kGunHook, 4));
      EXPECT_EQ(z, 0.75f);
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kGunOffset, kHeldPoint, kSpent, kGunShot, kEffect, kPlaySfx}));
    const auto shot = t.calls_of(kGunShot);
    EXPECT_EQ(shot[0].arg(3), kItem);
    EXPECT_EQ(shot[0].arg(4), kSp + 0x1C);
    // Compared as bits because a NaN facing never equals itself.
    EXPECT_EQ(std::bit_cast<u64>(shot[0].farg(1)), std::bit_cast<u64>(f64(k.facing)));
    EXPECT_EQ(effect[0].arg(3), 1073u);
    // The facing is passed by address here, while the shot gets it by value.
    EXPECT_EQ(effect[0].arg(6), kFighter + 0x2C);
    EXPECT_EQ(effect[0].lr, t.site(kGunHook, 6));
    EXPECT_EQ(sound[0].lr, t.site(kGunHook, 7));
    EXPECT_EQ(z, 0.0f);
  }
}

TEST(RayGun, HookLeavesTheFlagWithoutAHeldItem) {
  // Either guard failing must leave the byte as it was: with no item the raised 0x80 stays raised,
  // and with 0x7F there is nothing to take.
  for (const auto& [held, flags] : {std::pair{0u, u8(0x80)}, {kItem, u8(0x7F)}}) {
    ShootingFixture t;
    plant_hook(t);
    t.set_word(0x1974, held);
    t.f.set_u8(kFighter + 0x2210, flags);
    t.run(kGunHook);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.byte(0x2210), flags);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::shooting_test::ray_gun
