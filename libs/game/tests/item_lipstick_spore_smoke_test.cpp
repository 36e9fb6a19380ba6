// The lipstick's spores on the port fixture: both spawns and set-ups by
// variant, the slow-down, the resting spore's stillness, the reflection's
// turn of the model and the callbacks it shares with other kinds, reached
// at those kinds' addresses too.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_lipstick_spore_smoke_test {
namespace item_lipstick_spore_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

constexpr u32 kSpawnFlying = 0x8029A114, kSpawnResting = 0x8029A218, kSetupFlying = 0x8029A31C;
constexpr u32 kSetupResting = 0x8029A498, kAnim0 = 0x8029A504, kPhys0 = 0x8029A524, kColl0 = 0x8029A58C;
constexpr u32 kAnim1 = 0x8029A5C0, kPhys1 = 0x8029A5E0, kColl1 = 0x8029A5F8, kDmgDealt = 0x8029A600;
constexpr u32 kClanked = 0x8029A608, kHitShield = 0x8029A610, kAbsorbed = 0x8029A618, kReflected = 0x8029A620;
constexpr u32 kShieldBounced = 0x8029A704, kEvtUnk = 0x8029A728;
// The same code in other kinds' units.
constexpr u32 kNeedleAnim = 0x802B0444, kShadowballAnim = 0x802C5DAC, kCutterAnim = 0x8029BC88;
// These stage contact callbacks belong to other units but must behave like kColl0.
constexpr u32 kColl2ADA = 0x802ADBB0, kColl2F28 = 0x802F2BA8, kStarColl = 0x80298BB0;
constexpr u32 kJoltStill = 0x802B37F0, kTurnipShieldBounced = 0x802BD9E4;

constexpr u32 kAtan2 = 0x80022C30, kEffect = 0x8005FDDC, kDebugMark = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kStageContact = 0x8026DFB0, kDamage = 0x80272460, kReflect = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kCountDown = 0x80273130, kResetSpin = 0x80274740;
constexpr u32 kSetLife = 0x80275158, kMarkDirty = 0x803732E8;

// The spawn writes the variant, the flying set-up reads it to choose its row, and the deceleration
// it stores is then used by kPhys0 on each step.
constexpr u32 kVariant = kItem + 0xDD4, kDecel = kItem + 0xDD8;

// Registers the units of eight other kinds next to the spore's own, because the tests call shared
// code at those units' addresses too. All callees are stubs that answer from queues in words and
// floats.
struct LipstickSporeSmoke : Projectile {
  LipstickSporeSmoke()
      : Projectile({"vantor/it/kinds/itlipstickspore", "vantor/it/kinds/itvimmelneedlethrown",
                    "vantor/it/kinds/itsaxilshadowball", "vantor/it/kinds/itpuvelcutterbeam", "vantor/it/kinds/it_2ADA",
                    "vantor/it/kinds/it_2F28", "vantor/it/kinds/itspirewandstar", "vantor/it/kinds/itzorviktjoltground",
                    "vantor/it/kinds/itquessaturnip"}) {
    stub_all({kAtan2, kEffect, kDebugMark, kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kStageContact,
              kDamage, kReflect, kShieldBounce, kCountDown, kResetSpin, kSetLife, kMarkDirty});
    // The values make the divisions exact: 2 * 5 / 20 for variant 0 and 2 * 3 / 12 for variant 1
    // are both 0.5.
    f.set_f32(kAttrs + 0x00, 2.0f);
    f.set_f32(kAttrs + 0x04, 3.0f);
    f.set_f32(kAttrs + 0x08, 5.0f);
    f.set_f32(kAttrs + 0x0C, 12.0f);
    f.set_f32(kAttrs + 0x10, 20.0f);
    f.set_u32(kAttrs + 0x14, 7);
    f.set_u32(kAttrs + 0x18, 9);
  }
  // Loads the registers as a guest caller would: owner in r3, position in r4, variant in r5 and
  // facing in f1. The calls are cleared first so that at(0) finds this spawn's own.
  void spawn(u32 function, u32 variant) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = variant;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.call(function);
  }
};

TEST_F(LipstickSporeSmoke, BothSpawnsFillTheDescriptorAndSpawnTheirEffect) {
  struct Case {
    u32 spawn, effect, state;
  };
  for (const Case c : {Case{kSpawnFlying, 1088, 0}, Case{kSpawnResting, 1089, 1}}) {
    // One answer for one spawn. Once the queue is used up the stub answers 0, which is how the
    // last spawn of this test gets no item.
    words[kCreate] = {kGObj};
    // Taken before the call, since the spawn opens a 128-byte frame below it. The descriptor at
    // +0x20 and the facing at +0x10 of that frame can still be read after the return because
    // nothing has overwritten them.
    const u32 sp = f.cpu().regs.gpr[1];
    spawn(c.spawn, 1);
    const u32 desc = f.calls_to(kCreate).at(0).arg(3);
    EXPECT_EQ(desc, sp - 128 + 0x20);
    EXPECT_EQ(word(desc + 0x08), 37u);
    EXPECT_EQ(get(desc + 0x38), -1.0f);
    EXPECT_EQ(word(kVariant), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(5), kPos);
    // The effect gets the address of the facing local, and the next check reads the facing through
    // it.
    EXPECT_EQ(effect.arg(6), sp - 128 + 0x10);
    EXPECT_EQ(get(sp - 128 + 0x10), -1.0f);
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  }
  spawn(kSpawnFlying, 0);  // no item: nothing more
  EXPECT_TRUE(f.calls_to(kEffect).empty());
}

TEST_F(LipstickSporeSmoke, FlyingSetUpTakesTheVariantsRow) {
  struct Case {
    u32 variant;
    f32 facing, life, vx, decel;
    u32 damage;
  };
  // Variant 0 facing left: speed 2 * 5 * -1 = -10, lifetime 20, deceleration 10 / 20 = 0.5. The
  // deceleration stays positive whatever the facing. Variant 2 has variant 1's lifetime and damage
  // but no speed.
  for (const Case c : {Case{0, -1.0f, 20.0f, -10.0f, 0.5f, 9}, Case{1, 1.0f, 12.0f, 6.0f, 0.5f, 7},
                       Case{2, 1.0f, 12.0f, 0.0f, 0.0f, 7}}) {
    f.set_u32(kVariant, c.variant);
    f.set_f32(kItem + 0x2C, c.facing);
    f.set_u8(kItem + 0xDCE, 0xFF);
    run(kSetupFlying);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), c.life) << c.variant;
    EXPECT_EQ(get(kItem + 0x40), c.vx) << c.variant;
    EXPECT_EQ(get(kDecel), c.decel) << c.variant;
    EXPECT_EQ(f.calls_to(kDamage).at(0).arg(3), kItem + 0x5D4);
    EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), c.damage);
    EXPECT_EQ(f.calls_to(kResetSpin).size(), 1u);
    // Only the lowest bit of this flag byte is cleared.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);
  }
  f.set_u32(kVariant, 3);  // no such variant: the row's values stay out
  run(kSetupFlying);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
  EXPECT_TRUE(f.calls_to(kDamage).empty());
  run(kSetupResting);
  // The resting lifetime is a constant 5, not the attribute at +0x08 that is also 5 here; the
  // fuller test puts 0.3 there and expects the same 5.
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 5.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
}

TEST_F(LipstickSporeSmoke, SlowDownStopsWhenLessThanOneStepIsLeft) {
  struct Case {
    f32 v, decel, after;
  };
  // -1.25 moves to -0.75, still at least one step from zero, so it is kept. 0.75 would become
  // 0.25, less than the step of 0.5, so it is set to 0. A result of exactly one step, 1.0 to 0.5,
  // is kept.
  for (const Case c : {Case{-1.25f, 0.5f, -0.75f}, Case{0.75f, 0.5f, 0.0f}, Case{1.0f, 0.5f, 0.5f},
                       Case{0.0f, 0.5f, 0.0f}, Case{3.0f, 0.0f, 3.0f}}) {
    f.set_f32(kItem + 0x40, c.v);
    f.set_f32(kDecel, c.decel);
    run(kPhys0);
    EXPECT_EQ(get(kItem + 0x40), c.after) << c.v;
  }
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  // The resting spore's physics and the one at kJoltStill share their code, so both must clear the
  // velocity.
  for (const u32 still : {kPhys1, kJoltStill}) {
    run(still);
    EXPECT_EQ(get(kItem + 0x40), 0.0f);
    EXPECT_EQ(get(kItem + 0x48), 0.0f);
  }
}

TEST_F(LipstickSporeSmoke, LifetimeAndStageContactHereAndInTheOtherKinds) {
  for (const u32 anim : {kAnim0, kAnim1, kNeedleAnim, kShadowballAnim, kCutterAnim}) {
    words[kCountDown] = {1};
    EXPECT_EQ(run(anim), 1u) << std::hex << anim;
    EXPECT_EQ(f.calls_to(kCountDown).size(), 1u);
  }
  for (const u32 coll : {kColl0, kColl2ADA, kColl2F28, kStarColl}) {
    // The single queued 8 is turned into 1 on the first run; the second run finds the queue empty,
    // gets 0 and must answer 0.
    words[kStageContact] = {8};
    EXPECT_EQ(run(coll), 1u) << std::hex << coll;
    EXPECT_EQ(run(coll), 0u) << std::hex << coll;
  }
  EXPECT_EQ(run(kColl1), 0u);
}

TEST_F(LipstickSporeSmoke, ReflectionTurnsTheModelToTheNewFlight) {
  floats[kAtan2] = {0.5f};
  f.set_f32(kItem + 0x40, -2.0f);
  f.set_f32(kItem + 0x44, 1.0f);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
  // atan2 takes the vertical speed first and the horizontal one second; its answer goes into the
  // joint's rotation at +0x24.
  EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(2), -2.0);
  EXPECT_EQ(get(kRoot + 0x24), 0.5f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kRoot);
  f.set_u32(kRoot + 0x14, 0x00020000);  // a quaternion joint: the setter's assert
  // The assertion does not return: it arrives here as an exception carrying the source line it
  // reports. Reaching ADD_FAILURE means that the quaternion flag was not tested.
  try {
    run(kReflected);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 682u);
  }
}

TEST_F(LipstickSporeSmoke, EventCallbacks) {
  for (const u32 function : {kDmgDealt, kClanked, kHitShield, kAbsorbed}) EXPECT_EQ(run(function), 1u);
  for (const u32 bounce : {kShieldBounced, kTurnipShieldBounced}) {
    // The handler's 5 must not come back: both bounce callbacks answer 0 whatever it says.
    words[kShieldBounce] = {5};
    EXPECT_EQ(run(bounce), 0u);
    EXPECT_EQ(f.calls_to(kShieldBounce).at(0).arg(3), kGObj);
  }
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_lipstick_spore_smoke_test
}  // namespace korv::game::item_lipstick_spore_smoke_test
