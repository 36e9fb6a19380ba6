// The hammer's loose head on the port fixture: the launch, the state
// entries, the lifetime with its flicker, the fall and spin, the collision
// callbacks with their follow-on functions and the event callbacks.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_hammer_head_smoke_test {
namespace item_hammer_head_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kCommonData;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;

// Guest addresses of the head's own functions, which the tests call directly. Two of them also
// turn up as arguments, because the collision steps are handed kLanding and kThrown as callbacks.
constexpr u32 kSpawn = 0x80299C48, kSpawned = 0x80299D4C, kLaunch = 0x80299D7C, kPickedUp = 0x80299DD0;
constexpr u32 kAnim1 = 0x80299E1C, kPhys1 = 0x80299E24, kDropped = 0x80299E28, kThrown = 0x80299E48;
constexpr u32 kAnim2 = 0x80299E9C, kPhys2 = 0x80299F1C, kColl2 = 0x80299F68, kLanding = 0x80299F94;
constexpr u32 kLand = 0x80299FB4, kAnim3 = 0x8029A000, kPhys3 = 0x8029A080, kColl3 = 0x8029A084;
constexpr u32 kDmgDealt = 0x8029A0B0, kClanked = 0x8029A0B8, kHitShield = 0x8029A0C0, kReflected = 0x8029A0C8;
constexpr u32 kDmgReceived = 0x8029A0EC, kEvtUnk = 0x8029A0F4;

// The functions the head calls out to. The constructor stubs each of them, so a test sees the
// calls and their arguments, while effects such as a real state change do not happen.
constexpr u32 kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kGrabbable = 0x8026B390;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C;
constexpr u32 kFall = 0x80272860, kFlicker = 0x802728C8, kReflect = 0x80273030, kSpin = 0x80274658;
constexpr u32 kSetLife = 0x80275158, kMarkAir = 0x802762BC;

// A float count of frames left, lowered by one on each run of kAnim2 or kAnim3.
constexpr u32 kLife = kItem + 0xD44;

struct HammerHeadSmoke : Projectile {
  HammerHeadSmoke() : Projectile({"vantor/it/kinds/ithammerhead"}) {
    stub_all({kDebugMark, kCreate, kEnterState, kGrabbable, kForget, kBoxCentre, kGroundStep, kAirStep, kFall, kFlicker,
              kReflect, kSpin, kSetLife, kMarkAir});
    f.set_f32(kAttrs + 0x00, 2.0f);   // launch speed
    f.set_f32(kAttrs + 0x04, 90.0f);  // life
  }
  // Demands exactly one state entry in the log. Using it after several runs in a row relies on
  // each run starting with an empty log.
  void expect_state(u32 state, u32 options) {
    const auto changes = f.calls_to(kEnterState);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].arg(4), state);
    EXPECT_EQ(changes[0].arg(5), options);
  }
};

// The velocity is facing times direction times speed in x, and direction times speed plus 0.5 in
// y. With facing -1, direction (1, 0) and speed 2 that gives -1 * 1 * 2 = -2 and 0 * 2 + 0.5 =
// 0.5.
TEST_F(HammerHeadSmoke, SpawnLaunchesAlongTheDirectionWithAnUpwardPush) {
  constexpr u32 kDir = 0x806A0000;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  f.set_f32(kDir, 1.0f);
  f.set_f32(kDir + 4, 0.0f);
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kDir;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  // The descriptor lives in the spawn's own stack frame, so its address is worked out from the
  // stack pointer before the call: 136 bytes of frame, then 0x1C into it.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 136 + 0x1C);
  EXPECT_EQ(word(desc + 0x08), 40u);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(f.calls_to(kMarkAir).at(0).arg(3), kItem);  // the launch's state entry ran
  expect_state(0, 5);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  EXPECT_EQ(get(kItem + 0x40), -2.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.5f);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
}

TEST_F(HammerHeadSmoke, SpawnWithoutAnItemStops) {
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(HammerHeadSmoke, StateEntriesAndTheLifeResets) {
  f.set_u32(kItem + 0xC0, 1);  // already airborne: not marked again
  run(kThrown);
  EXPECT_TRUE(f.calls_to(kMarkAir).empty());
  expect_state(2, 6);
  run(kDropped);
  expect_state(2, 6);
  run(kLaunch);
  expect_state(0, 5);
  run(kSpawned);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  expect_state(1, 2);
  // Nonzero speeds go in first, so the zeros afterwards can only come from the landing.
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  run(kLanding);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.0f);
  expect_state(3, 1);
  run(kLand);
  expect_state(3, 1);
}

// The count is lowered before it is compared. With the start at 10, 11 becomes 10 and flickers, 12
// becomes 11 and does not, and 1 becomes 0, which ends the head before the flicker is reached.
TEST_F(HammerHeadSmoke, LifetimeFlickersInItsLastFramesAndEnds) {
  f.set_u32(kCommonData + 0x34, 10);
  struct Case {
    f32 life;
    u32 result;
    std::size_t flickers;
  };
  for (const u32 anim : {kAnim2, kAnim3})
    for (const Case c : {Case{1.0f, 1, 0}, Case{11.0f, 0, 1}, Case{12.0f, 0, 0}}) {
      f.set_f32(kLife, c.life);
      EXPECT_EQ(run(anim), c.result) << c.life;
      EXPECT_EQ(get(kLife), c.life - 1.0f);
      EXPECT_EQ(f.calls_to(kFlicker).size(), c.flickers) << c.life;
    }
}

TEST_F(HammerHeadSmoke, FallSpinAndCollisionSteps) {
  f.set_f32(kCommonAttrs + 0x10, 0.25f);
  f.set_f32(kCommonAttrs + 0x14, 3.0f);
  f.set_f32(kCommonData + 0x68, 7.0f);
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 7.0);
  EXPECT_EQ(run(kColl2), 0u);
  // The head in the air is given the callback that brings it to rest, the resting one the callback
  // that enters state 2, so the two states lead into each other.
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kLanding);
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kThrown);
  run(kPhys1);
  run(kPhys3);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HammerHeadSmoke, EventCallbacksKeepTheHead) {
  for (const u32 function : {kAnim1, kDmgDealt, kClanked, kHitShield, kDmgReceived})
    EXPECT_EQ(run(function), 0u) << std::hex << function;
  // The handler answers 5, yet the callback still returns 0, so its answer is dropped.
  words[kReflect] = {5};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
  // The second argument must reach kForget unchanged in r4.
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_hammer_head_smoke_test
}  // namespace korv::game::item_hammer_head_smoke_test
