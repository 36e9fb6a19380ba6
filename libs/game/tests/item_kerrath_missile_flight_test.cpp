// The fired missile on the port fixture: the creation's descriptor, variant
// and serial, the two variants' starts (the one conversion of 0.0 stored three
// times), the lifetime tick's bounds, the two-missile limit with its unsigned
// difference, the homing steer's target search and its 0.001 test and bound,
// the state 0 physics, the straight speed-up and its clamp, the hit slots'
// explosion states, the shield bounce, the reflection and the event slot.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_kerrath_missile_flight_test {
namespace item_kerrath_missile_flight_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;
using projectile_test::stores_to;

// Entry points that the tests call directly. kBlastHoming and kBlastStraight are the exception:
// they only appear as the callback address each collision function must pass on.
constexpr u32 kFire = 0x802B62D0, kTick = 0x802B63F8, kSteer = 0x802B64FC, kHoming = 0x802B66A8;
constexpr u32 kAnim0 = 0x802B6774, kPhys0 = 0x802B67E4, kColl0 = 0x802B6A34, kStraight = 0x802B6A60;
constexpr u32 kAnim1 = 0x802B6B1C, kPhys1 = 0x802B6B8C, kColl1 = 0x802B6BFC;
constexpr u32 kHits[] = {0x802B6C28, 0x802B6C7C, 0x802B6CD0};
constexpr u32 kBounced = 0x802B6D24, kReflected = 0x802B6E4C, kBlastHoming = 0x802B701C, kAnim3 = 0x802B7080;
constexpr u32 kBlastStraight = 0x802B70A0, kEvtUnk = 0x802B7104;

// Each address from here to kToUnsigned is replaced by a recording stub in the Missile
// constructor. Their effects therefore do not happen unless a test scripts them: kEnterState
// leaves the state word alone, kSetLife leaves the life alone and kNormalizeXY leaves its vector
// unscaled. An address called by the missile code but absent from stub_all would not be covered by
// this.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kDebug = 0x80225DD8, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kMarkDirty = 0x803732E8, kSetLife = 0x80275158, kHide = 0x8026BB44, kNoHits = 0x8026BD24;
constexpr u32 kBlastLife = 0x8027518C, kStop = 0x80273454, kBlast = 0x80272B40, kBlast2 = 0x80272A60;
constexpr u32 kCountDown = 0x802751D8, kNormalizeXY = 0x8000D3B0, kDestroyEffects = 0x8005B880;
constexpr u32 kEffect = 0x8005FDDC, kFired = 0x8012A068, kTarget = 0x8026B634, kTargetItem = 0x8026C258;
constexpr u32 kCentre = 0x8026BB88, kStage = 0x8026E71C, kSub = 0x8000D4C4, kAngleXY = 0x8000D790;
constexpr u32 kRotate = 0x8000DB00, kAtan2 = 0x80022C30, kToUnsigned = 0x803228C0;

// Guest addresses for the objects the tests need: two joints hanging below kRoot, the firing
// fighter and an item that the homing search can find.
constexpr u32 kChild = 0x806B0000, kGrandchild = 0x806C0000, kFighter = 0x806D0000, kTargetObj = 0x806E0000;
// A variant of 0 is the homing missile and any other value the straight one. The serial is the
// owner's fired count taken at creation, and the angle is the homing missile's current steer.
constexpr u32 kVariant = kItem + 0xDD4, kSerial = kItem + 0xDD8, kAngle = kItem + 0xDDC;
constexpr u32 kMissileOwner = kItem + 0xDE0, kLife = kItem + 0xD44;
// kVar0 is nonzero while the homing missile steers, kVar1 is nonzero once the straight one may
// accelerate, and kVar3 is nonzero after a reflection. The homing start also fills kVar2.
constexpr u32 kVar0 = kItem + 0xDAC, kVar1 = kItem + 0xDB0, kVar2 = kItem + 0xDB4, kVar3 = kItem + 0xDB8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing words rather than floats lets a NaN match itself and keeps 0.0 apart from -0.0, which
// EXPECT_EQ on two floats would not do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// Fixture for one missile whose outside calls are recorded. Tests set item fields by address, run
// one function, then check the fields, the calls and their order.
struct Missile : Projectile {
  Missile() : Projectile({"vantor/it/kinds/itkerrathmissile"}) {
    stub_all({kCreate,    kEnterState,  kUngrabbable,    kForget, kBoxCentre, kDebug,     kReflect,    kBounce,
              kMarkDirty, kSetLife,     kHide,           kNoHits, kBlastLife, kStop,      kBlast,      kBlast2,
              kCountDown, kNormalizeXY, kDestroyEffects, kEffect, kFired,     kTarget,    kTargetItem, kCentre,
              kStage,     kSub,         kAngleXY,        kRotate, kAtan2,     kToUnsigned});
    // The joint chain is root, child, grandchild, each linked at +0x10. Tilts go to the child, the
    // reflection turns the root, and effects attach to the grandchild, so a wrong joint shows up
    // as a wrong address.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandchild);
    // The owner as the item itself records it. Creation copies this word to kMissileOwner, and the
    // target search passes it on as its third argument.
    f.set_u32(kItem + 0x518, kOwner);
    // Unusual attributes, so that a swapped field shows.
    const f32 attrs[] = {99.0f, 120.0f, 30.0f,  2.5f,  0.9375f, 1.25f,  0.0625f,
                         0.75f, 0.125f, 200.0f, 20.0f, 3.5f,    0.375f, 9.0f};
    // By index: 1 homing life, 2 steer time, 3 homing speed, 4 drag, 5 minimum speed, 6 turn step,
    // 7 angle bound, 8 turn tolerance, 9 straight life, 10 acceleration delay, 11 straight speed,
    // 12 acceleration, 13 top speed. The expected numbers in the tests derive from these, so
    // changing one means recomputing its cases.
    for (u32 i = 0; i < 14; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
  }
  // Call targets in the order they were made, for tests where the sequence matters and not just
  // the set of calls.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  bool called(u32 target) const { return !f.calls_to(target).empty(); }
};

// Creation copies the position and facing into a descriptor on its stack frame, and touches the
// item only if an object comes back. The variant word is stored whole, so 0x80000000 must survive
// unchanged while still selecting the straight start.
TEST_F(Missile, CreationFillsTheDescriptorAndStartsItsVariant) {
  struct Case {
    const char* what;
    u32 variant, owner, made;
  };
  const Case cases[] = {
      {"homing, owner known", 0, kOwner, kGObj},
      {"straight", 1, kOwner, kGObj},
      {"any other value is straight", 2, kOwner, kGObj},
      {"a variant word with its top bit", 0x80000000, kOwner, kGObj},
      {"no owner: no serial", 0, 0, kGObj},
      {"nothing created", 0, kOwner, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x518, k.owner);
    // Marker values show which fields were left alone: the serial keeps 0xAAAAAAAA without an
    // owner, and the variant keeps 0xBBBBBBBB when nothing is created.
    f.set_u32(kSerial, 0xAAAAAAAA);
    f.set_u32(kVariant, 0xBBBBBBBB);
    // The z of 77 must not reach the descriptor, whose z has to be 0.
    set_vec(kPos, 1.5f, -2.5f, 77.0f);
    u32 desc_kind = 0, desc_z = 1, desc_facing = 0, desc_owner2 = 0, desc_flag = 0;
    // The descriptor has to be read while kCreate is being called, because it lives in the
    // caller's stack frame and may be overwritten once that function goes on or returns.
    f.stub(kCreate, [&](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3];
      EXPECT_EQ(d, frame(128) + 0x1C);
      desc_kind = rt::read32(c, d + 8);
      desc_z = rt::read32(c, d + 0x28);
      desc_facing = rt::read32(c, d + 0x38);
      desc_owner2 = rt::read32(c, d + 4);
      desc_flag = rt::read8(c, d + 0x44) & 0x80;
      EXPECT_EQ(rt::read32(c, d + 0x20), bits(1.5f));
      EXPECT_EQ(rt::read32(c, d + 0x40), 0u);
      c.regs.gpr[3] = k.made;
    });
    words[kFired] = {0x1234};
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = k.variant;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.clear_calls();
    f.call(kFire);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.made);
    EXPECT_EQ(desc_kind, 95u);
    EXPECT_EQ(desc_z, 0u);
    EXPECT_EQ(desc_facing, bits(-1.0f));
    EXPECT_EQ(desc_owner2, kFighter);
    EXPECT_EQ(desc_flag, 0x80u);
    const auto box = f.calls_to(kBoxCentre);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].arg(3), kFighter);
    // The centre is written straight into the descriptor at +0x14, so kBoxCentre has to run before
    // kCreate reads the descriptor.
    EXPECT_EQ(box[0].arg(4), frame(128) + 0x1C + 0x14);
    if (k.made == 0) {
      // A null result ends the function after these two calls: no start, no debug mark and no
      // write to the item.
      EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
      EXPECT_EQ(word(kVariant), 0xBBBBBBBBu);
      continue;
    }
    EXPECT_EQ(word(kVariant), k.variant);
    EXPECT_EQ(word(kMissileOwner), k.owner);
    EXPECT_EQ(word(kSerial), k.owner != 0 ? 0x1234u : 0xAAAAAAAAu);
    if (k.owner != 0) {
      ASSERT_EQ(f.calls_to(kFired).size(), 1u);
      EXPECT_EQ(f.calls_to(kFired)[0].arg(3), k.owner);
    }
    // The variant's start, then the debug mark with both objects.
    const auto states = f.calls_to(kEnterState);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].arg(4), k.variant == 0 ? 0u : 1u);
    EXPECT_EQ(order().back(), kDebug);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().arg(4), kFighter);
  }
}

// The conversion of 0.0 is requested once and its result is stored in three fields. The stub
// answers 0xC0FFEE instead of zero, so a port that simply wrote 0 to those fields would fail.
TEST_F(Missile, HomingStartStoresOneConversionOfZeroThreeTimes) {
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kVar1, 0x11111111);
  f.set_f32(kAngle, 0.5f);
  words[kToUnsigned] = {0xC0FFEE};
  words[kEffect] = {0x5EED};
  // In the PowerPC calling convention a condition bit tells a variadic callee whether float
  // arguments were passed. Setting all the bits beforehand means the float_args() check passes
  // only if the code clears that bit before calling kEffect.
  f.cpu().regs.cr = 0xFFFFFFFF;
  // Calls the function directly instead of through run, because the write log is needed to check
  // the order of the stores.
  const mem::WriteLog log = [&] {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kHoming);
  }();
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x5EEDu);  // the effect's r3
  EXPECT_EQ(order(), (std::vector<u32>{kToUnsigned, kSetLife, kUngrabbable, kEnterState, kEffect}));
  EXPECT_EQ(f.calls()[0].farg(1), 0.0);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].farg(1), 120.0);  // homing_life
  EXPECT_EQ(f.calls()[3].arg(4), 0u);
  EXPECT_EQ(f.calls()[3].arg(5), 2u);
  const testing::StubCall& effect = f.calls()[4];
  EXPECT_EQ(effect.arg(3), 1157u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), kGrandchild);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(word(kItem + 0x40), bits(-2.5f));  // homing_speed x facing
  EXPECT_EQ(word(kItem + 0x44), 0u);
  EXPECT_EQ(word(kVar3), 0xC0FFEEu);
  EXPECT_EQ(word(kVar2), 0xC0FFEEu);
  EXPECT_EQ(word(kVar0), 0xC0FFEEu);
  EXPECT_EQ(word(kVar1), 0x11111111u);
  EXPECT_EQ(word(kAngle), 0u);
  // The log shows that the velocity's x and y are written once each, in that order. The next check
  // does the same for the flags: kVar3, kVar2, kVar0, with no store to kVar1.
  EXPECT_EQ(store_addresses(log, kItem + 0x40, kItem + 0x48), (std::vector<u32>{kItem + 0x40, kItem + 0x44}));
  EXPECT_EQ(store_addresses(log, kVar0, kVar3 + 4), (std::vector<u32>{kVar3, kVar2, kVar0}));
}

// A missing link anywhere in the joint chain must give a null joint to the effect, not stop the
// start. The effect is still requested in each case.
TEST_F(Missile, StraightStartAndTheEffectsJoint) {
  struct Case {
    const char* what;
    u32 root, child, grandchild;
  };
  const Case cases[] = {
      {"grandchild", kRoot, kChild, kGrandchild},
      {"no root", 0, kChild, 0},
      {"no child", kRoot, 0, 0},
      {"no grandchild", kRoot, kChild, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kRoot + 0x10, k.child);
    f.set_u32(kChild + 0x10, k.grandchild == 0 ? 0 : kGrandchild);
    f.set_u32(kVar0, 0x22222222);
    f.set_u32(kVar1, 5);
    f.set_f32(kAngle, 0.5f);
    run(kStraight);
    EXPECT_EQ(order(), (std::vector<u32>{kSetLife, kUngrabbable, kEnterState, kEffect}));
    EXPECT_EQ(f.calls()[0].farg(1), 200.0);  // straight_life
    EXPECT_EQ(f.calls()[2].arg(4), 1u);
    EXPECT_EQ(f.calls()[3].arg(3), 1156u);
    EXPECT_EQ(f.calls()[3].arg(5), k.grandchild);
    EXPECT_EQ(word(kItem + 0x40), bits(3.5f));
    // Unlike the homing start, this one resets only the acceleration flag. The steer flag and the
    // angle keep their earlier values, since the straight missile does not use them.
    EXPECT_EQ(word(kVar1), 0u);
    EXPECT_EQ(word(kVar0), 0x22222222u);
    EXPECT_EQ(get(kAngle), 0.5f);
  }
}

// The life is compared before it is reduced by one, so 91 still steers and ends at 90, while 90
// stops steering and ends at 89. Both flags are computed for either variant, which is why a homing
// missile at 91 also gets kVar1, being below 180. The effect is destroyed only at exactly 90 and
// only for the homing variant, as the case with 1 left shows.
TEST_F(Missile, TickSetsTheFlagsAndExplodesAtZero) {
  // homing_life 120 - steer 30 = 90; straight_life 200 - delay 20 = 180.
  struct Case {
    const char* what;
    u32 variant;
    f32 life;
    u32 var0, var1, destroyed;
    u32 blast;  // 0: none, else the explosion's state
    f32 after;
  };
  const Case cases[] = {
      {"steering", 0, 91.0f, 1, 1, 0, 0, 90.0f},
      {"the boundary ends the effect", 0, 90.0f, 0, 1, 1, 0, 89.0f},
      {"the boundary of a straight missile keeps it", 1, 90.0f, 0, 1, 0, 0, 89.0f},
      {"above the straight bound", 1, 181.0f, 1, 0, 0, 0, 180.0f},
      {"at the straight bound", 1, 180.0f, 1, 1, 0, 0, 179.0f},
      {"one frame left", 0, 1.0f, 0, 1, 0, 0, 0.0f},
      {"zero explodes the homing missile", 0, 0.0f, 0, 1, 0, 2, 0.0f},
      {"below zero explodes the straight one", 7, -3.0f, 0, 1, 0, 3, -3.0f},
      {"not a number counts on", 0, kNaN, 0, 0, 0, 0, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVariant, k.variant);
    f.set_f32(kLife, k.life);
    // 0x33 is neither result, so the checks prove that the tick writes kVar0 as 0 or 1 each time.
    // kVar1 starts at 0 because the tick can only set it.
    f.set_u32(kVar0, 0x33);
    f.set_u32(kVar1, 0);
    // The explosion is skipped when the missile is already in its own explosion state, so the
    // state must start at 0 for the exploding cases to show.
    f.set_u32(kItem + 0x24, 0);
    run(kTick);
    EXPECT_EQ(word(kVar0), k.var0);
    EXPECT_EQ(word(kVar1), k.var1);
    // The explosion destroys the effects once itself, so those cases expect one call in addition
    // to the one made at the steering boundary.
    EXPECT_EQ(f.calls_to(kDestroyEffects).size(), k.destroyed + (k.blast != 0 ? 1u : 0u));
    if (k.blast == 0) {
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
    } else {
      ASSERT_EQ(f.calls_to(kEnterState).size(), 1u);
      EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), k.blast);
    }
    // An exploding tick returns before the subtraction, so a life of 0 stays 0 and -3 stays -3.
    EXPECT_EQ(word(kLife), bits(k.after));
  }
  // The tick never clears the acceleration flag.
  f.set_u32(kVariant, 1);
  // 190 lies above the bound of 180, so the tick has no reason to set the flag here and a 1
  // afterwards can only be the old value.
  f.set_f32(kLife, 190.0f);
  f.set_u32(kVar1, 1);
  run(kTick);
  EXPECT_EQ(word(kVar1), 1u);
}

// The missile explodes when count minus serial, taken as unsigned, is at least 2. From 0xFFFFFFFF
// to 1 the difference is 2, so it explodes across the wrap; from 5 down to 3 it is 0xFFFFFFFE,
// which also explodes. Signed arithmetic would give -2 there and spare the missile.
TEST_F(Missile, TwoMoreMissilesMakeTheOldestExplode) {
  struct Case {
    const char* what;
    u32 var3, owner, serial, count, state;
    bool explodes;
  };
  const Case cases[] = {
      {"one more", 0, kFighter, 4, 5, 0, false},
      {"two more", 0, kFighter, 4, 6, 0, true},
      {"across the wrap", 0, kFighter, 0xFFFFFFFF, 1, 0, true},
      {"one more across the wrap", 0, kFighter, 0xFFFFFFFF, 0, 0, false},
      {"a count below the serial is a large difference", 0, kFighter, 5, 3, 0, true},
      {"already exploding", 0, kFighter, 4, 9, 2, false},
      {"reflected", 1, kFighter, 4, 9, 0, false},
      {"reflected, any nonzero word", 0x80000000, kFighter, 4, 9, 0, false},
      {"owner forgotten", 0, 0, 4, 9, 0, false},
  };
  for (const u32 anim : {kAnim0, kAnim1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_u32(kVariant, 0);
      // A life of 50 is clear of zero and of the boundary at 90, so the tick itself neither
      // explodes the missile nor destroys effects, and a state change can come only from the
      // limit.
      f.set_f32(kLife, 50.0f);
      f.set_u32(kVar3, k.var3);
      f.set_u32(kMissileOwner, k.owner);
      f.set_u32(kSerial, k.serial);
      f.set_u32(kItem + 0x24, k.state);
      words[kFired] = {k.count};
      f.cpu().regs.gpr[3] = 0xDEAD;
      EXPECT_EQ(run(anim), 0u);
      EXPECT_EQ(get(kLife), 49.0f);  // the tick ran first
      // The owner's count is requested only for a missile that has not been reflected and still
      // knows its owner. One already exploding still asks; it is the explosion that then does
      // nothing.
      const bool asked = k.var3 == 0 && k.owner != 0;
      ASSERT_EQ(f.calls_to(kFired).size(), asked ? 1u : 0u);
      if (asked) {
        EXPECT_EQ(f.calls_to(kFired)[0].arg(3), kFighter);
      }
      EXPECT_EQ(called(kEnterState), k.explodes);
      words[kFired].clear();
    }
  }
}

// fighter and item are what the two searches return, dx and dy the target point they report, and
// between the angle reported between flight and target. angle is the steer before the call and
// after the one expected.
struct SteerCase {
  const char* what;
  u32 fighter, item;
  f32 dx, dy, between, angle, after;
};

// With the target outside the tolerance, A.y above 0.001 subtracts one step, below adds one, and
// equal leaves the angle. The bound is applied afterwards: 0.75 + 0.0625 = 0.8125 is cut back to
// 0.75. Inside the tolerance the function returns before both, so an angle of 5.0 stays.
TEST_F(Missile, SteerTurnsTowardTheTargetInFront) {
  // position (10, 0); tolerance 0.125, step 0.0625, bound 0.75.
  const SteerCase cases[] = {
      {"A.y exactly 0.001 keeps the angle", 1, 0, 3.0f, 0.001f, 1.0f, 0.25f, 0.25f},
      {"above 0.001 turns down", 1, 0, 3.0f, 5.0f, 1.0f, 0.25f, 0.1875f},
      {"zero turns up", 1, 0, 3.0f, 0.0f, 1.0f, 0.25f, 0.3125f},
      {"within the tolerance: no turn, no bound", 1, 0, 3.0f, 5.0f, 0.0f, 5.0f, 5.0f},
      {"the bound cuts a large angle", 1, 0, 3.0f, 0.0f, 1.0f, 0.75f, 0.75f},
      {"the bound cuts a large negative angle", 1, 0, 3.0f, 5.0f, 1.0f, -0.75f, -0.75f},
      {"an angle at the bound stays", 1, 0, 3.0f, 0.001f, 1.0f, 0.75f, 0.75f},
      {"the bound without a turn", 1, 0, 3.0f, 0.001f, 1.0f, -2.0f, -0.75f},
      {"an item target", 0, kTargetObj, 3.0f, 0.0f, 1.0f, 0.0f, 0.0625f},
      {"no target", 0, 0, 3.0f, 0.0f, 1.0f, 0.25f, 0.25f},
      {"a target at the origin", 1, 0, 0.0f, 0.0f, 1.0f, 0.25f, 0.25f},
  };
  for (const SteerCase& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x4C, 10.0f, 0.0f, 5.0f);
    set_vec(kItem + 0x40, 4.0f, 0.0f, 0.0f);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kAngle, k.angle);
    // Writes the target point through r4 as the real search would. It is written even when no
    // fighter is found, so the case without a target shows that the returned object decides, not
    // what the buffer holds.
    const auto point = [&](rt::Cpu& c, u32 r3) {
      const u32 d = c.regs.gpr[4];
      rt::write32(c, d, bits(k.dx));
      rt::write32(c, d + 4, bits(k.dy));
      c.regs.gpr[3] = r3;
    };
    f.stub(kTarget, [&](rt::Cpu& c) { point(c, k.fighter); });
    // The item search returns only the object; its position comes from the separate kCentre call,
    // which fills the same stack slot the fighter search used.
    f.stub(kTargetItem, [&](rt::Cpu& c) { c.regs.gpr[3] = k.item; });
    f.stub(kCentre, [&](rt::Cpu& c) { point(c, 0); });
    floats[kAngleXY] = {k.between};
    run(kSteer);
    EXPECT_EQ(get(kAngle), k.after);
    const auto target = f.calls_to(kTarget);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].arg(3), kItem + 0x4C);
    EXPECT_EQ(target[0].arg(4), frame(72) + 0x34);
    EXPECT_EQ(target[0].arg(5), kOwner);
    EXPECT_EQ(target[0].farg(1), -1.0);
    if (k.fighter == 0) {
      ASSERT_EQ(f.calls_to(kTargetItem).size(), 1u);
      EXPECT_EQ(f.calls_to(kTargetItem)[0].arg(3), kItem + 0x4C);
      EXPECT_EQ(f.calls_to(kTargetItem)[0].farg(1), -1.0);
      if (k.item == 0) {
        EXPECT_EQ(order(), (std::vector<u32>{kTarget, kTargetItem}));
        continue;
      }
      ASSERT_EQ(f.calls_to(kCentre).size(), 1u);
      EXPECT_EQ(f.calls_to(kCentre)[0].arg(3), k.item);
      EXPECT_EQ(f.calls_to(kCentre)[0].arg(4), frame(72) + 0x34);
    }
    // A target point of exactly (0, 0) is treated as nothing to steer toward, so the function
    // leaves before computing any angle.
    if (k.dx == 0.0f && k.dy == 0.0f) {
      EXPECT_TRUE(f.calls_to(kAngleXY).empty());
      continue;
    }
    const auto normalized = f.calls_to(kNormalizeXY);
    ASSERT_EQ(normalized.size(), 2u);
    EXPECT_EQ(normalized[0].arg(3), frame(72) + 0x28);  // the velocity
    EXPECT_EQ(normalized[1].arg(3), frame(72) + 0x1C);  // toward the target
    ASSERT_EQ(f.calls_to(kAngleXY).size(), 1u);
    EXPECT_EQ(f.calls_to(kAngleXY)[0].arg(3), frame(72) + 0x28);
    EXPECT_EQ(f.calls_to(kAngleXY)[0].arg(4), frame(72) + 0x1C);
    if (k.between < 0.125f) {
      EXPECT_TRUE(f.calls_to(kSub).empty());
      continue;
    }
    ASSERT_EQ(f.calls_to(kSub).size(), 1u);
    EXPECT_EQ(f.calls_to(kSub)[0].arg(3), frame(72) + 0x10);
    EXPECT_EQ(f.calls_to(kSub)[0].arg(4), frame(72) + 0x28);
    // The position's y is 0 and neither the normalising nor the subtraction stub changes the
    // vector, so A.y still equals the target's y. That is what lets the cases choose A.y exactly.
    EXPECT_EQ(rt::read32(f.cpu(), frame(72) + 0x10 + 4), bits(k.dy));
  }
}

// The comparison must use the single value. Widened to double, the single 0.001 is slightly larger
// than the double 0.001, so a test against the double would call the first case above and turn
// down to 0.1875 instead of keeping 0.25. NaN is neither above nor below and also keeps the angle.
TEST_F(Missile, SteerTestsTheSingleNearest0001) {
  // A.y is the target's y less the position's y (the subtraction is a
  // stand-in here): the neighbours of the single 0.001 each side.
  struct Case {
    const char* what;
    u32 ay;
    f32 after;
  };
  const Case cases[] = {
      {"0.001", 0x3A83126F, 0.25f},
      {"the next single above", 0x3A831270, 0.1875f},
      {"the next single below", 0x3A83126E, 0.3125f},
      {"negative", bits(-1.0f), 0.3125f},
      {"not a number", 0x7FC00000, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x4C, 0.0f, 0.0f, 0.0f);
    f.set_f32(kAngle, 0.25f);
    f.stub(kTarget, [&](rt::Cpu& c) {
      // An x of 1.0 keeps the point away from the origin, which would otherwise end the steer for
      // the case where y matters most.
      rt::write32(c, c.regs.gpr[4], bits(1.0f));
      rt::write32(c, c.regs.gpr[4] + 4, k.ay);
      c.regs.gpr[3] = 1;
    });
    floats[kAngleXY] = {1.0f};
    run(kSteer);
    EXPECT_EQ(get(kAngle), k.after);
  }
}

// While steering, the velocity is rebuilt from the attributes each frame and rotated, and the old
// velocity is not used. While coasting, the existing velocity is kept and only slowed. Both paths
// then write the angle to the child joint.
TEST_F(Missile, HomingPhysicsSteersOrCoastsAndTiltsTheModel) {
  f.set_f32(0x804DD068, 0.4375f);  // K, read from the constants
  // Steering: V = (homing_speed x facing, K, K) turned by -angle x facing.
  f.set_u32(kVar0, 1);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kAngle, 0.3f);
  set_vec(kItem + 0x40, 8.0f, 8.0f, 8.0f);
  f.set_u32(kChild + 0x14, 0);
  // With neither search finding anything the steer leaves the angle at 0.3, so the rotation and
  // the tilt can be checked against a known value.
  f.stub(kTarget, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kTargetItem, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  u32 vx = 0, vy = 0, vz = 0;
  f.stub(kRotate, [&](rt::Cpu& c) {
    const u32 v = c.regs.gpr[3];
    vx = rt::read32(c, v);
    vy = rt::read32(c, v + 4);
    vz = rt::read32(c, v + 8);
    // The rotated z of 123 must be dropped: only x and y are copied back, and the item's z stays
    // at 8.0.
    rt::write32(c, v, bits(-6.0f));
    rt::write32(c, v + 4, bits(0.75f));
    rt::write32(c, v + 8, bits(123.0f));
  });
  run(kPhys0);
  EXPECT_EQ(order(), (std::vector<u32>{kTarget, kTargetItem, kRotate, kMarkDirty}));
  const testing::StubCall rotate = f.calls_to(kRotate)[0];
  EXPECT_EQ(rotate.arg(3), frame(96) + 0x40);
  EXPECT_EQ(rotate.arg(4), 4u);
  EXPECT_EQ(rotate.farg(1), double(f32(0.3f)));  // angle x -facing
  EXPECT_EQ(vx, bits(-2.5f));
  EXPECT_EQ(vy, bits(0.4375f));
  EXPECT_EQ(vz, bits(0.4375f));
  EXPECT_EQ(get(kItem + 0x40), -6.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.75f);
  EXPECT_EQ(get(kItem + 0x48), 8.0f);
  EXPECT_EQ(get(kChild + 0x1C), 0.3f);
  EXPECT_EQ(f.calls_to(kMarkDirty)[0].arg(3), kChild);

  // Coasting: drag 0.9375 while the squared speed exceeds the squared
  // minimum (1.25: 1.5625).
  struct Case {
    const char* what;
    f32 vx, vy;
    bool drag;
  };
  // The squared speed of (3, -4) is 25, above 1.5625, so drag applies. At (1.25, 0) it is exactly
  // 1.5625, and the strict comparison leaves the velocity alone, as it does for NaN.
  const Case cases[] = {
      {"fast", 3.0f, -4.0f, true},
      {"the squared minimum exactly", 1.25f, 0.0f, false},
      {"slow", 0.5f, 0.5f, false},
      {"not a number", kNaN, 1.0f, false},
  };
  f.set_u32(kVar0, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x40, k.vx, k.vy, 6.0f);
    run(kPhys0);
    EXPECT_TRUE(f.calls_to(kRotate).empty());
    if (k.drag) {
      EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmuls(k.vx, 0.9375f)));
      EXPECT_EQ(get(kItem + 0x44), f32(ppc::fmuls(k.vy, 0.9375f)));
    } else {
      EXPECT_EQ(word(kItem + 0x40), bits(k.vx));
      EXPECT_EQ(word(kItem + 0x44), bits(k.vy));
    }
    EXPECT_EQ(get(kItem + 0x48), 6.0f);
  }
}

// The joint is checked for null first and for the 0x20000 flag second, each with its own assert
// line. The angle is then written in any case; only the dirty mark depends on the flags. 0x2000000
// suppresses it, and so does 0x40 unless 0x800000 is set too.
TEST_F(Missile, TiltJointChecksAndMarking) {
  struct Case {
    const char* what;
    u32 child, flags;
    u32 assert_line;
    bool marks;
  };
  const Case cases[] = {
      {"no child", 0, 0, 639, false},
      {"a child that may not turn", kChild, 0x20000, 640, false},
      {"matrix kept", kChild, 0x2000000, 0, false},
      {"marked already", kChild, 0x40, 0, false},
      {"dirty by 0x800000", kChild, 0x800040, 0, true},
      {"no bit 0x40", kChild, 0x00000004, 0, true},
  };
  f.set_u32(kVar0, 0);
  set_vec(kItem + 0x40, 0.0f, 0.0f, 0.0f);
  f.set_f32(kAngle, -0.625f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x10, k.child);
    f.set_u32(kChild + 0x14, k.flags);
    f.set_u32(kChild + 0x1C, 0);
    u32 line = 0, file = 0, message = 0;
    // The assert stub throws so that execution ends there. If it returned, the code would go on to
    // use the null or unsuitable joint, and run's later checks would apply to a call that should
    // never have finished.
    f.stub(0x80388220, [&](rt::Cpu& c) {
      line = c.regs.gpr[4];
      file = c.regs.gpr[3];
      message = c.regs.gpr[5];
      throw AssertStop{line};
    });
    try {
      run(kPhys0);
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(line, k.assert_line);
    if (k.assert_line != 0) {
      EXPECT_EQ(file, 0x804D54E8u);
      EXPECT_EQ(message, k.assert_line == 639 ? 0x804D54F0u : 0x803F7380u);
      continue;
    }
    EXPECT_EQ(get(kChild + 0x1C), -0.625f);
    EXPECT_EQ(!f.calls_to(kMarkDirty).empty(), k.marks);
  }
}

// Each step adds acceleration times facing to x, then compares the magnitude with the top speed.
// 8.625 + 0.375 = 9.0 is not above it and stays. Above it the sign comes from the facing, not the
// velocity: -12 + 0.375 = -11.625 becomes +9. Only a facing of exactly 1.0 gives the positive
// clamp, so 0.5 gives -9.
TEST_F(Missile, StraightPhysicsSpeedsUpAndClampsByTheFacing) {
  // accel 0.375, top 9.0.
  struct Case {
    const char* what;
    u32 var1;
    f32 facing, vx, after;
  };
  const Case cases[] = {
      {"not yet", 0, 1.0f, 3.0f, 3.0f},
      {"speeding up", 1, 1.0f, 3.0f, 3.375f},
      {"speeding up left", 1, -1.0f, -3.0f, -3.375f},
      {"at the top speed exactly", 1, 1.0f, 8.625f, 9.0f},
      {"above: the facing picks the sign", 1, 1.0f, -12.0f, 9.0f},
      {"above, facing left", 1, -1.0f, 12.0f, -9.0f},
      {"a facing not exactly 1.0 clamps left", 0x80000000, 0.5f, 20.0f, -9.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVar1, k.var1);
    f.set_f32(kItem + 0x2C, k.facing);
    set_vec(kItem + 0x40, k.vx, 0.25f, 0.5f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kPhys1);
    EXPECT_EQ(get(kItem + 0x40), k.after);
    EXPECT_EQ(get(kItem + 0x44), 0.25f);
    EXPECT_TRUE(f.calls().empty());
    if (k.var1 == 0) {
      // Without the acceleration flag the function must not store at all, not even the same speed
      // again.
      EXPECT_TRUE(log.empty());
    }
  }
  // The speed-up is one fused step.
  f.set_u32(kVar1, 1);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kAttrs + 0x30, 0.1f);
  f.set_f32(kItem + 0x40, 0.2f);
  run(kPhys1);
  EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmadds(0.1f, 1.0f, 0.2f)));
}

// The three slots behave alike: a homing missile goes to state 2 and a straight one to state 3.
// Only the variant's own explosion state blocks a repeat, so a homing missile found in state 3
// still explodes into 2.
TEST_F(Missile, HitSlotsExplodeIntoTheVariantsState) {
  struct Case {
    const char* what;
    u32 variant, state, blast;
  };
  const Case cases[] = {
      {"homing", 0, 0, 2},   {"homing, already exploding", 0, 2, 0},   {"homing in state 3", 0, 3, 2},
      {"straight", 1, 1, 3}, {"straight, already exploding", 5, 3, 0}, {"straight in state 2", 1, 2, 3},
  };
  for (const u32 slot : kHits) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_u32(kVariant, k.variant);
      f.set_u32(kItem + 0x24, k.state);
      f.cpu().regs.gpr[3] = 7;
      EXPECT_EQ(run(slot), 0u);
      if (k.blast == 0) {
        EXPECT_TRUE(f.calls().empty());
        continue;
      }
      const u32 effect = k.blast == 2 ? kBlast : kBlast2;
      // The state change comes last, after the model is hidden, hits are off, the explosion's life
      // is set and the old effects are gone. Which explosion effect is requested depends on the
      // variant.
      EXPECT_EQ(order(), (std::vector<u32>{kHide, kNoHits, kBlastLife, kStop, kDestroyEffects, effect, kEnterState}));
      for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(f.calls().back().arg(4), k.blast);
      EXPECT_EQ(f.calls().back().arg(5), 2u);
    }
  }
}

// The collision functions pass their variant's explosion callback to the stage check and answer 0
// even when that check returns 1. The countdown is the opposite: its result is passed through
// unchanged.
TEST_F(Missile, CollisionAndCountdownCallbacks) {
  for (const auto& [coll, blast] : {std::pair{kColl0, kBlastHoming}, std::pair{kColl1, kBlastStraight}}) {
    words[kStage] = {1};
    EXPECT_EQ(run(coll), 0u);
    ASSERT_EQ(order(), (std::vector<u32>{kStage}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), blast);
  }
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_EQ(order(), (std::vector<u32>{kCountDown}));
  words[kCountDown] = {0};
  EXPECT_EQ(run(kAnim3), 0u);
}

// A homing missile returns before any call, so its velocity and joint are untouched. For the
// straight one the tilt comes from the angle of the velocity after the bounce: that angle minus a
// quarter turn facing right, or three quarters of a turn minus the angle facing left.
TEST_F(Missile, ShieldBounceTiltsOnlyTheStraightMissile) {
  f.set_u32(kVariant, 0);
  f.cpu().regs.gpr[3] = 9;
  EXPECT_EQ(run(kBounced), 0u);
  EXPECT_TRUE(f.calls().empty());

  struct Case {
    const char* what;
    f32 facing, a;
    f32 tilt;
  };
  // The expected angles are built with the same single-precision operations as the code under
  // test, so they round identically and can be compared exactly.
  const f32 half_pi = f32(ppc::fdivs(single(0x40490FDB), 2.0f));
  const f32 three_quarter_turn = f32(ppc::fmuls(270.0f, single(0x3C8EFA35)));
  const Case cases[] = {
      {"facing right", 1.0f, 0.5f, f32(ppc::fsubs(0.5f, half_pi))},
      {"facing left", -1.0f, 0.5f, f32(ppc::fsubs(three_quarter_turn, 0.5f))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVariant, 3);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_u32(kChild + 0x14, 0);
    set_vec(kItem + 0x40, 0.0f, 0.0f, 0.0f);
    // The velocity is zero before the bounce and is changed only inside this stub, so arguments of
    // 2 and -3 to kAtan2 prove that it is read after kBounce. Their order is the reverse of the C
    // library's atan2.
    f.stub(kBounce, [](rt::Cpu& c) {
      rt::write32(c, kItem + 0x40, bits(2.0f));
      rt::write32(c, kItem + 0x44, bits(-3.0f));
      c.regs.gpr[3] = 0;
    });
    floats[kAtan2] = {k.a};
    EXPECT_EQ(run(kBounced), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kBounce, kAtan2, kMarkDirty}));
    // x first, then y.
    EXPECT_EQ(f.calls()[1].farg(1), 2.0);
    EXPECT_EQ(f.calls()[1].farg(2), -3.0);
    EXPECT_EQ(get(kChild + 0x1C), k.tilt);
    EXPECT_EQ(f.calls()[2].arg(3), kChild);
  }
}

// The order matters: kReflect changes velocity and facing first, and the rest works from the new
// values. The straight missile's x becomes 3.5 times the new facing, -3.5, whatever the reflection
// left. A y of -3 is turned upward and scaled again, giving 4.5, while a y already positive stays.
TEST_F(Missile, ReflectionTurnsTheMissileAndExemptsIt) {
  struct Case {
    const char* what;
    u32 variant;
    f32 vx, vy, scale;
    f32 after_x, after_y;
    u32 effect;
  };
  const f32 half_pi = f32(3.141592653589793 / 2.0);
  // it_80273030 stands in: velocity negated and scaled, facing negated.
  const Case cases[] = {
      {"homing keeps the reflected x", 0, 4.0f, 2.0f, 1.5f, -6.0f, f32(ppc::fmuls(3.0f, 1.5f)), 1157},
      {"straight takes its speed in the new facing", 2, 4.0f, -2.0f, 1.5f, -3.5f, 3.0f, 1156},
      {"falling stays up", 1, 4.0f, -1.0f, 2.0f, -3.5f, 2.0f, 1156},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVariant, k.variant);
    f.set_u32(kVar3, 0);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0xC70, k.scale);
    f.set_u32(kRoot + 0x14, 0);
    set_vec(kItem + 0x40, k.vx, k.vy, 0.0f);
    f.stub(kReflect, [&](rt::Cpu& c) {
      rt::write32(c, kItem + 0x40, bits(f32(-k.vx * k.scale)));
      rt::write32(c, kItem + 0x44, bits(f32(-k.vy * k.scale)));
      rt::write32(c, kItem + 0x2C, bits(-1.0f));
      c.regs.gpr[3] = 0;
    });
    f.cpu().regs.gpr[3] = 1;
    EXPECT_EQ(run(kReflected), 0u);
    // This flag takes the missile out of the two-missile limit, since the animation functions do
    // not ask for the owner's count once it is nonzero.
    EXPECT_EQ(word(kVar3), 1u);
    EXPECT_EQ(get(kItem + 0x40), k.after_x);
    EXPECT_EQ(get(kItem + 0x44), k.after_y);
    // The root joint is turned here, a quarter turn signed by the new facing, whereas the shield
    // bounce and the homing tilt write to the child.
    EXPECT_EQ(get(kRoot + 0x20), f32(ppc::fmuls(half_pi, -1.0f)));
    EXPECT_EQ(order(), (std::vector<u32>{kReflect, kMarkDirty, kDestroyEffects, kEffect}));
    const testing::StubCall& effect = f.calls().back();
    EXPECT_EQ(effect.arg(3), k.effect);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kGrandchild);
    EXPECT_FALSE(effect.float_args());
  }
  // The joint checks.
  for (const auto& [root, flags, line] : {std::tuple{0u, 0u, 660u}, std::tuple{kRoot, 0x20000u, 661u}}) {
    f.set_u32(kGObj + 0x28, root);
    f.set_u32(kRoot + 0x14, flags);
    u32 seen = 0;
    f.stub(0x80388220, [&](rt::Cpu& c) {
      seen = c.regs.gpr[4];
      EXPECT_EQ(c.regs.gpr[3], 0x804D54E8u);
      EXPECT_EQ(c.regs.gpr[5], line == 660 ? 0x804D54F0u : 0x803F7380u);
      throw AssertStop{seen};
    });
    try {
      run(kReflected);
    } catch (const AssertStop&) {
    }
    EXPECT_EQ(seen, line);
  }
}

// The event's object is passed to kForget in either case, but the stored owner is cleared only
// when it is that same object. Once it is cleared, the missile no longer takes part in the
// two-missile limit.
TEST_F(Missile, EventSlotForgetsOnlyItsOwner) {
  for (const auto& [r4, kept] : {std::pair{kFighter, 0u}, std::pair{kFighter + 0x80, kFighter}}) {
    f.set_u32(kMissileOwner, kFighter);
    run(kEvtUnk, r4);
    ASSERT_EQ(order(), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), r4);
    EXPECT_EQ(word(kMissileOwner), kept);
  }
}

// Each function here ends with a call that leaves 0x5A5A5A5A in r3, the return register. An answer
// of 0 therefore shows that it is set explicitly after the last call and not merely left over.
TEST_F(Missile, FixedAnswersWhateverTheCallsLeft) {
  f.set_u32(kVariant, 0);
  f.set_u32(kItem + 0x24, 0);
  words[kEnterState] = {0x5A5A5A5A};
  EXPECT_EQ(run(kHits[0]), 0u);
  EXPECT_EQ(f.calls().back().target, kEnterState);
  // The limit explodes the missile through the hit slot.
  f.set_f32(kLife, 50.0f);
  f.set_u32(kVar3, 0);
  f.set_u32(kMissileOwner, kFighter);
  // A serial of 0 against a count of 2 gives the smallest difference that explodes the missile, so
  // the last call is again kEnterState.
  f.set_u32(kSerial, 0);
  words[kFired] = {2};
  words[kEnterState] = {0x5A5A5A5A};
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls().back().target, kEnterState);
  // The bounce returns early for variant 0, so a straight missile is needed to reach the final
  // kMarkDirty.
  f.set_u32(kVariant, 1);
  f.set_u32(kChild + 0x14, 0);
  words[kMarkDirty] = {0x5A5A5A5A};
  EXPECT_EQ(run(kBounced), 0u);
  EXPECT_EQ(f.calls().back().target, kMarkDirty);
  words[kEffect] = {0x5A5A5A5A};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls().back().target, kEffect);
}

}  // namespace
}  // namespace item_kerrath_missile_flight_test
}  // namespace korv::game::item_kerrath_missile_flight_test
