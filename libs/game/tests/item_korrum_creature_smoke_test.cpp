// The hopping creature on the port fixture: the set-up, the first landing
// that scales its model, the hops through three states with their drift,
// the fall, the lifetime and the sound at a low destruction.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_korrum_creature_smoke_test {
namespace item_korrum_creature_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

constexpr u32 kSpawn = 0x802C8F4C, kEvtUnk = 0x802C8FC4, kLanded = 0x802C8FE4, kHop = 0x802C90E8;
constexpr u32 kAnim2 = 0x802C9190, kPhys2 = 0x802C9204, kColl2 = 0x802C9240, kEnter4 = 0x802C93BC;
constexpr u32 kAnim4 = 0x802C93FC, kPhys4 = 0x802C9420, kColl4 = 0x802C9440, kEnter3 = 0x802C9468;
constexpr u32 kPhys3 = 0x802C94A8, kColl3 = 0x802C94D8, kDestroyed = 0x802C9504;

constexpr u32 kSound = 0x800263E8, kBottom = 0x80224B80, kEnterState = 0x80268E5C, kItemSound = 0x8026AE84;
constexpr u32 kForget = 0x8026B894, kAirStep = 0x8026DA08, kAirLand = 0x8026E15C, kGravity = 0x80272860;
constexpr u32 kAnimRunning = 0x80272C6C, kStop = 0x80273454, kAirborne = 0x802762BC, kRelease = 0x80279CDC;
constexpr u32 kGrow = 0x80279FF8, kFall = 0x8027A09C, kLanding = 0x8027A118, kRootMotion = 0x8027A160;
constexpr u32 kMotionVelocity = 0x8027A344, kCreatureEffect = 0x8027ADEC, kRandi = 0x80380580;
constexpr u32 kMarkDirty = 0x803732E8;

constexpr u32 kModel = 0x806A0000;

// Stubs the creature's callees, so a run shows only which calls it makes and what it stores. A
// test sets stub answers through words and floats before a run. The drift attribute is 0.75, which
// the hop tests expect back with either sign.
struct KorrumSmoke : Projectile {
  KorrumSmoke() : Projectile({"vantor/it/kinds/itkorrum"}) {
    stub_all({kSound,   kBottom,      kEnterState,     kItemSound,      kForget,  kAirStep,  kAirLand,
              kGravity, kAnimRunning, kStop,           kAirborne,       kRelease, kGrow,     kFall,
              kLanding, kRootMotion,  kMotionVelocity, kCreatureEffect, kRandi,   kMarkDirty});
    f.set_u32(kRoot + 0x10, kModel);
    f.set_f32(kAttrs + 0x8, 0.75f);
  }
  // Expects exactly one state change in the last run, so it must be called before the next run
  // replaces the recorded calls. The size is asserted first because at(0) needs an entry.
  void expect_hop(u32 state) {
    ASSERT_EQ(f.calls_to(kEnterState).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), state);
    EXPECT_EQ(f.calls_to(kCreatureEffect).at(0).arg(3), 0x46Eu);
    EXPECT_EQ(f.calls_to(kCreatureEffect).at(0).arg(5), kRoot);
    EXPECT_EQ(f.calls_to(kCreatureEffect).at(0).farg(1), 2.0);
  }
};

TEST_F(KorrumSmoke, SetUpAndTheReleaseState) {
  f.set_f32(kAttrs + 0x0, 0.25f);
  f.set_f32(kAttrs + 0x4, 120.0f);
  // A stale index, so that the 0 expected below proves a store.
  f.set_u32(kItem + 0xE34, 7);
  run(kSpawn);
  EXPECT_EQ(word(kItem + 0xE34), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 120.0f);
  EXPECT_EQ(word(kItem + 0xE3C), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x272Eu);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_EQ(f.calls_to(kGrow).size(), 1u);
  run(kPhys4);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kColl4);
  // The landing callee is handed the first-landing function as a callback. The stub doesn't run
  // it, which is why the next test calls kLanded itself.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kLanded);
  run(kEnter3);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  run(kEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
}

TEST_F(KorrumSmoke, FirstLandingScalesTheModelAndHops) {
  f.set_f32(kCommonAttrs + 0x60, 1.5f);
  f.set_u32(kItem + 0xD6C, 0x1234);
  words[kRandi] = {1};
  run(kLanded);
  for (const u32 k : {0u, 4u, 8u}) EXPECT_EQ(get(kModel + 0x2C + k), 1.5f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kModel);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  expect_hop(0);
  // The random answer of 1 turns the 0.75 attribute into a leftward drift.
  EXPECT_EQ(get(kItem + 0xE38), -0.75f);
  EXPECT_EQ(word(kItem + 0xE3C), 0x1234u);
  f.set_u32(kRoot + 0x10, 0);
  try {
    run(kLanded);
    // Reached only if the missing model joint did not stop the run; the stop arrives as an
    // exception carrying the line of the failed assertion.
    FAIL();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 760u);
  }
}

TEST_F(KorrumSmoke, HopsRunThroughThreeStatesAndFall) {
  f.set_u32(kItem + 0xE34, 3);
  run(kHop);
  expect_hop(0);
  EXPECT_EQ(get(kItem + 0xE38), 0.75f);
  words[kAirStep] = {1};
  // From index 1, the first collision step starts a hop in state 2. The next one, with the
  // animation over, brings the index to 3 and enters state 3 instead of hopping again. While the
  // animation still runs, no state is entered.
  f.set_u32(kItem + 0xE34, 1);
  EXPECT_EQ(run(kColl2), 0u);
  expect_hop(2);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kColl2), 0u);
  EXPECT_EQ(word(kItem + 0xE34), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  words[kAnimRunning] = {1};
  run(kColl2);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(f.calls_to(kAirLand).at(0).arg(4), kHop);
  run(kPhys3);
  EXPECT_EQ(f.calls_to(kGravity).size(), 1u);
}

TEST_F(KorrumSmoke, HopMotionAndLifetime) {
  f.set_f32(kItem + 0xE38, -0.5f);
  // Replaces the plain stub with one that sets the velocity. Only a drift added after this call
  // gives 2.0 - 0.5 = 1.5; one added before it would be overwritten and leave 2.0.
  f.stub(kMotionVelocity, [](rt::Cpu& c) { rt::write32(c, kItem + 0x40, 0x40000000); });  // 2.0
  run(kPhys2);
  EXPECT_EQ(get(kItem + 0x40), 1.5f);
  f.set_f32(kItem + 0xD44, 0.5f);
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kModel);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(4), kItem);
  // A lifetime of 0.5 drops to -0.5 and the run still answers 0. Only the next run, which starts
  // below zero, answers 1, so the test looks at the value from before the subtraction.
  EXPECT_EQ(get(kItem + 0xD44), -0.5f);
  EXPECT_EQ(run(kAnim2), 1u);
}

TEST_F(KorrumSmoke, DestroyedLowPlaysTheSpawnSound) {
  f.set_u32(kItem + 0xE3C, 0x55);
  struct Case {
    f32 y, bottom;
    bool plays;
  };
  // The sound needs a height less than 50 above the bottom: 100 over 60 is 40 and plays, while 100
  // over 50 is exactly 50 and stays silent.
  for (const Case c : {Case{100.0f, 60.0f, true}, Case{100.0f, 50.0f, false}, Case{10.0f, -100.0f, false}}) {
    f.set_f32(kItem + 0x50, c.y);
    floats[kBottom] = {c.bottom};
    // The callback's own frame is 32 bytes, so this is its stack pointer during the call. The
    // handle is passed on the stack at offset 12 of that frame, and a change of frame size must be
    // followed here.
    const u32 sp = f.cpu().regs.gpr[1] - 32;
    run(kDestroyed);
    ASSERT_EQ(f.calls_to(kSound).size(), c.plays ? 1u : 0u) << c.bottom;
    if (!c.plays) continue;
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(4), 9u);
    EXPECT_EQ(sound.arg(5), 0x272Eu);
    EXPECT_EQ(sound.arg(10), 0x3Cu);
    EXPECT_EQ(sound.farg(1), 3.0);
    EXPECT_EQ(word(sp + 12), 0x55u);
  }
}

}  // namespace
}  // namespace item_korrum_creature_smoke_test
}  // namespace korv::game::item_korrum_creature_smoke_test
