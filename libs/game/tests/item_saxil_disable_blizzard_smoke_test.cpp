// The disabling wave and the blizzard flake on the port fixture: the spawns,
// the wave's launch at its caster's scale and the flake's launch into its
// fan, the countdowns, the wall-or-ceiling end both share, and the events.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_saxil_disable_blizzard_smoke_test {
namespace item_saxil_disable_blizzard_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;

// The wave.
constexpr u32 kDestroy = 0x802C49E0, kDestroyed = 0x802C4A00, kWaveSpawn = 0x802C4A40, kWaveLaunch = 0x802C4B38;
// Each constant is the address of one routine of the wave, run directly by the tests. A wrong
// digit would run other code rather than fail to compile.
constexpr u32 kWaveEntry = 0x802C4BB8, kWaveAnim = 0x802C4C08, kWavePhys = 0x802C4C3C, kWaveColl = 0x802C4C40;
constexpr u32 kWaveDmgDealt = 0x802C4C90, kWaveReflected = 0x802C4C98, kWaveClanked = 0x802C4CB8;
constexpr u32 kWaveHitShield = 0x802C4CC0, kWaveAbsorbed = 0x802C4CC8, kWaveShieldBounced = 0x802C4CD0;
constexpr u32 kWaveEvtUnk = 0x802C4CD8;
// The flake.
constexpr u32 kFlakeSpawn = 0x802C2144, kFlakeLaunch = 0x802C2248, kFlakeState = 0x802C2358;
constexpr u32 kFlakeAnim = 0x802C2380, kFlakePhys = 0x802C23B4, kFlakeColl = 0x802C23D4;
constexpr u32 kFlakeDmgDealt = 0x802C2424, kFlakeReflected = 0x802C242C, kFlakeClanked = 0x802C244C;
constexpr u32 kFlakeHitShield = 0x802C2454, kFlakeAbsorbed = 0x802C245C, kFlakeShieldBounced = 0x802C2464;
constexpr u32 kFlakeEvtUnk = 0x802C246C;

// Routines the two kinds call. Every address in this group is passed to stub_all in the fixture's
// constructor, so a routine added here needs adding there too.
constexpr u32 kScale = 0x80086A0C, kClearWave = 0x80146198, kDb = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kRemoveItem = 0x8026A8EC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kAirStep = 0x8026D9A0, kReverse = 0x80273030, kCamera = 0x802750F8;
constexpr u32 kSetLife = 0x80275158, kScaleHitboxes = 0x802755C0, kWalls = 0x80276308, kCeiling = 0x802763E0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528;

// Holds the wave's caster as a pointer. The flake uses the same offset for a float, so this name
// fits only while the item is a wave.
constexpr u32 kCaster = kItem + 0xDD4;

// Loads both item kinds into one fixture, so one test can run the same check on wave and flake.
// Results queued in words and floats answer the stubs in order, and a spent queue answers 0.
struct WaveAndFlakeSmoke : Projectile {
  WaveAndFlakeSmoke() : Projectile({"vantor/it/kinds/itsaxildisable", "vantor/it/kinds/itduorasksblizzard"}) {
    stub_all({kScale, kClearWave, kDb, kCreate, kEnterState, kRemoveItem, kUngrabbable, kForget, kBoxCentre, kAirStep,
              kReverse, kCamera, kSetLife, kScaleHitboxes, kWalls, kCeiling, kCos, kSin, kRandf});
  }
  // Runs either spawn with the owner in r3, the position in r4 and 1.0 in f1. One item address is
  // queued for kCreate, enough for one spawn, so each use queues its own.
  void call_spawn(u32 function) {
    words[kCreate] = {kGObj};
    set_vec(kPos, 1.0f, 2.0f, 3.0f);
    // kCreate is a stub and fills in nothing, so the owner that the wave's spawn copies to its
    // caster word is placed in the item by hand.
    f.set_u32(kItem + 0x518, kOwner);
    // A test may spawn twice, and at(0) must find the call of the latest spawn.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    f.call(function);
  }
};

TEST_F(WaveAndFlakeSmoke, WaveSpawnKeepsTheCasterAndLaunches) {
  // Stubbing both launches stops each spawn at its launch call, so the checks below see what the
  // spawn itself wrote.
  stub_all({kWaveLaunch, kFlakeLaunch});
  call_spawn(kWaveSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // The descriptor is a local of the spawn: 0x20 into a 136-byte frame, so 104 bytes below the
  // stack top.
  EXPECT_EQ(desc, testing::kStackTop - 136 + 0x20);
  EXPECT_EQ(word(desc + 0x08), 110u);
  // The wave keeps the z of 3.0 from kPos. The flake, given the same position, gets 0.0 further
  // down.
  EXPECT_EQ(get(desc + 0x28), 3.0f);
  EXPECT_EQ(word(kCaster), kOwner);
  EXPECT_EQ(f.calls_to(kWaveLaunch).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10);
  f.set_f32(kCommonAttrs + 0x60, 1.25f);
  call_spawn(kFlakeSpawn);
  EXPECT_EQ(get(kItem + 0xDD4), 1.25f);
  EXPECT_EQ(word(f.calls_to(kCreate).at(0).arg(3) + 0x08), 107u);
  EXPECT_EQ(get(f.calls_to(kCreate).at(0).arg(3) + 0x28), 0.0f);
  EXPECT_EQ(f.calls_to(kFlakeLaunch).size(), 1u);
  // With no item created the spawn must return 0 instead of writing through a null item.
  words[kCreate] = {0};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kWaveSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(WaveAndFlakeSmoke, WaveLaunchAtTheCastersScale) {
  f.set_u32(kCaster, kOwner);
  f.set_f32(kAttrs + 0x0, 2.0f);
  f.set_f32(kAttrs + 0x4, 2.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // Two answers are needed: the launch asks for the scale once for the speed, and the state entry
  // it runs asks again for the hitboxes.
  floats[kScale] = {1.5f, 1.5f};
  run(kWaveLaunch);
  // Direction -1.0 times speed 2.0 times scale 1.5 gives -3.0.
  EXPECT_EQ(get(kItem + 0x40), -3.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 2.0);
  EXPECT_EQ(f.calls_to(kScaleHitboxes).at(0).farg(1), 1.5);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kScale).at(0).arg(3), kOwner);
  // Run alone, the entry still scales the hitboxes, so that step does not depend on the launch.
  run(kWaveEntry);
  EXPECT_EQ(f.calls_to(kScaleHitboxes).size(), 1u);
}

TEST_F(WaveAndFlakeSmoke, CountdownsAndWallOrCeiling) {
  for (const u32 anim : {kWaveAnim, kFlakeAnim}) {
    // The counter is tested before it is lowered: 1.0 drops to 0.0 and still returns 0, and the
    // next run finds 0.0 and returns 1.
    f.set_f32(kItem + 0xD44, 1.0f);
    EXPECT_EQ(run(anim), 0u);
    EXPECT_EQ(get(kItem + 0xD44), 0.0f);
    EXPECT_EQ(run(anim), 1u);
  }
  for (const u32 coll : {kWaveColl, kFlakeColl}) {
    words[kWalls] = {8};
    words[kCeiling] = {2};
    // The two answers are merged, 8 from the walls and 2 from the ceiling making 10. Both queues
    // are then spent, so the second run returns 0.
    EXPECT_EQ(run(coll), 10u);
    EXPECT_EQ(f.calls_to(kAirStep).size(), 1u);
    EXPECT_EQ(run(coll), 0u);
  }
  run(kWavePhys);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(WaveAndFlakeSmoke, FlakeLaunchAndDrift) {
  f.set_f32(kAttrs + 0x00, 50.0f);
  f.set_f32(kAttrs + 0x04, 2.0f);
  f.set_f32(kAttrs + 0x08, -0.5f);
  f.set_f32(kAttrs + 0x0C, 2.0f);
  f.set_f32(kAttrs + 0x10, 2.0f);
  floats[kRandf] = {0.5f};
  // Different values for cosine and sine show which one feeds which axis: 2.0 * 0.5 = 1.0 at 0x40
  // and 2.0 * 0.25 = 0.5 at 0x44.
  floats[kCos] = {0.5f};
  floats[kSin] = {0.25f};
  // Keeps the launch from going on into the state entry, which FlakeStateEntry runs for real on
  // its own fresh fixture.
  stub_all({kFlakeState});
  run(kFlakeLaunch);
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f32(2.0 - 3.141592653589793 / 2.0));
  EXPECT_EQ(get(kItem + 0x40), 1.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 50.0);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD8) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kFlakeState).size(), 1u);
  // The launch left 0.5 here, the very value expected below, so 1.0 is written first. The drift
  // then adds the -0.5 from the attributes: 1.0 - 0.5 = 0.5.
  f.set_f32(kItem + 0x44, 1.0f);
  run(kFlakePhys);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
}

TEST_F(WaveAndFlakeSmoke, FlakeStateEntry) {
  run(kFlakeState);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(WaveAndFlakeSmoke, WaveEndsAndEvents) {
  f.set_u32(kCaster, kOwner);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kClearWave).at(0).arg(3), kOwner);
  EXPECT_EQ(word(kCaster), 0u);
  // The first run zeroed the caster, so a repeated removal must not report to it again.
  run(kDestroyed);
  EXPECT_TRUE(f.calls_to(kClearWave).empty());
  run(kDestroy);
  EXPECT_EQ(f.calls_to(kRemoveItem).at(0).arg(3), kGObj);
  for (const u32 event : {kWaveDmgDealt, kWaveClanked, kWaveHitShield, kWaveAbsorbed, kWaveShieldBounced,
                          kFlakeDmgDealt, kFlakeClanked, kFlakeHitShield, kFlakeAbsorbed, kFlakeShieldBounced})
    EXPECT_EQ(run(event), 1u);
  // Reflection returns 0, unlike the events above, and turns the item round through kReverse.
  for (const u32 event : {kWaveReflected, kFlakeReflected}) {
    EXPECT_EQ(run(event), 0u);
    EXPECT_EQ(f.calls_to(kReverse).size(), 1u);
  }
  f.set_u32(kCaster, kOwner);
  run(kWaveEvtUnk, kOwner);
  EXPECT_EQ(word(kCaster), 0u);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  // The flake keeps no caster to clear, so the check is just that the call is passed on.
  run(kFlakeEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace item_saxil_disable_blizzard_smoke_test
}  // namespace korv::game::item_saxil_disable_blizzard_smoke_test
