// The bouncing fireball on the port fixture: the spawn's descriptor and the
// launch straight ahead, the lifetime, the bounce with the kind's effect or
// the end of a slow bounce, and the events.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_jaskel_fireball_flight_smoke_test {
namespace item_jaskel_fireball_flight_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Follows one bouncing fireball through its life: spawn, launch, lifetime, physics, collision and
// events. The callees are stubbed, with answers queued per address in words, and tests read back
// the item's fields and the recorded arguments. The spawn test also stubs the launch so the
// descriptor can be checked alone; the launch test then runs the real one.
constexpr u32 kSpawn = 0x802C01AC, kLaunch = 0x802C027C, kAnim = 0x802C02E4, kPhys = 0x802C031C;
constexpr u32 kColl = 0x802C0368, kDmgDealt = 0x802C0490, kReflected = 0x802C0498, kClanked = 0x802C04B8;
constexpr u32 kHitShield = 0x802C04C0, kAbsorbed = 0x802C04C8, kShieldBounced = 0x802C04D0, kEvtUnk = 0x802C04F0;

constexpr u32 kEffect = 0x800676F0, kDb = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kAirStep = 0x8026D9A0, kFall = 0x80272860;
constexpr u32 kReverse = 0x80273030, kSpin = 0x80274658, kCamera = 0x802750F8, kSetLife = 0x80275158;
constexpr u32 kBounce = 0x8027781C, kShieldBounce = 0x80273078;

struct JaskelFireballSmoke : Projectile {
  JaskelFireballSmoke() : Projectile({"vantor/it/kinds/itjaskelfireball"}) {
    stub_all({kEffect, kDb, kCreate, kEnterState, kForget, kBoxCentre, kAirStep, kFall, kReverse, kSpin, kCamera,
              kSetLife, kBounce, kShieldBounce});
  }
};

TEST_F(JaskelFireballSmoke, SpawnFillsTheDescriptorAndLaunches) {
  stub_all({kLaunch});
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 132;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  // The stack pointer is taken before the call because the descriptor lies inside the spawn's own
  // frame, 0x60 bytes below this value.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 0x80 + 0x20);
  EXPECT_EQ(word(desc + 0x08), 132u);
  EXPECT_EQ(get(desc + 0x20), 1.0f);
  // z was 3.0 in the position; the spawn replaces it with zero, keeping the fireball in the plane.
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(f.calls_to(kLaunch).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kCamera).size(), 1u);
  words[kCreate] = {0};
  // Without this the launch recorded by the successful spawn would still be listed, and the
  // emptiness check below would fail.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_TRUE(f.calls_to(kLaunch).empty());
}

TEST_F(JaskelFireballSmoke, LaunchLifetimeAndPhysics) {
  f.set_f32(kAttrs + 0x0, 3.0f);
  f.set_f32(kAttrs + 0x4, 40.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // The old velocity is filled with 9s so that a component the launch forgets to write stands out.
  // The result is facing times speed, -1.0 * 3.0 = -3.0, with y and z zeroed.
  set_vec(kItem + 0x40, 9.0f, 9.0f, 9.0f);
  run(kLaunch);
  EXPECT_EQ(get(kItem + 0x40), -3.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.0f);
  EXPECT_EQ(get(kItem + 0x48), 0.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  // An answer of 1 reports that the lifetime has run out, 0 that the fireball lives on: 1.0 is
  // used up in this step, 3.0 is not.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(run(kAnim), 1u);
  f.set_f32(kItem + 0xD44, 3.0f);
  EXPECT_EQ(run(kAnim), 0u);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpin).size(), 1u);
}

// The least speed is 4.0 and vy is 0, so vx alone decides. Exactly 4.0 still bounces with the
// effect of kind 105, 5.0 gives kind 132 its own effect, and 3.0 ends the fireball with 1 and no
// effect.
TEST_F(JaskelFireballSmoke, BounceEffectByKindOrEnd) {
  f.set_f32(kAttrs + 0xC, 4.0f);
  EXPECT_EQ(run(kColl), 0u);  // no surface touched
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  struct Case {
    u32 kind;
    f32 vx;
    u32 result, effect;
  };
  for (const Case c : {Case{105, 4.0f, 0, 1288}, Case{132, 5.0f, 0, 1202}, Case{105, 3.0f, 1, 0}}) {
    f.set_u32(kItem + 0x10, c.kind);
    set_vec(kItem + 0x40, c.vx, 0.0f, 0.0f);
    // The bounce stub must answer nonzero, or the collision returns 0 before the speed or kind
    // matters, as in the first check of this test.
    words[kBounce] = {1};
    EXPECT_EQ(run(kColl), c.result);
    if (c.effect == 0) {
      EXPECT_TRUE(f.calls_to(kEffect).empty());
      continue;
    }
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 1u);
    EXPECT_EQ(effect.arg(6), c.effect);
    EXPECT_EQ(effect.arg(7), kRoot);
  }
}

// Four events end the fireball by answering 1. Being reflected or bounced off a shield hands over
// to a shared helper instead, and the answer stays 0.
TEST_F(JaskelFireballSmoke, Events) {
  for (const u32 event : {kDmgDealt, kClanked, kHitShield, kAbsorbed}) EXPECT_EQ(run(event), 1u);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls_to(kReverse).size(), 1u);
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kShieldBounce).size(), 1u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_jaskel_fireball_flight_smoke_test
}  // namespace korv::game::item_jaskel_fireball_flight_smoke_test
