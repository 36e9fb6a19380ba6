// The light gun on the port fixture: the spawned shot count, the muzzle
// offset copied in order without a frame, a ray fired at every count (the
// count used only while above zero, the facing rounded into both halves),
// the firing state's forty steps and its restart, the thrown collision by
// count, and every other callback's callee, arguments, frame and result.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "item_kind_port.h"

namespace korv::game::item_lgun_firing_test {
namespace item_lgun_firing_test {
namespace {

// Made-up guest addresses, spaced well apart so that a store into one object cannot be mistaken
// for a store into another.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80631000,
              kOwner = 0x80650000, kPoint = 0x80660000, kDeparting = 0x80680000;

// Callees outside the gun's unit. The fixture stubs six of them; the plain air step, the
// reflection and the two bounces are given their answers by the tests that reach them.
constexpr u32 kEnterState = 0x80268E5C, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kPlainAirStep = 0x8026DF34,
              kEitherStep = 0x8026E8C4, kDropRefs = 0x8026B894, kReflect = 0x80273030, kBounceVictim = 0x80272DB0,
              kBounceShield = 0x80273078, kRay = 0x80298168;

// Entry points under test. kLand and kFall have a second role, since the collision functions hand
// their addresses on as callbacks.
constexpr u32 kSpawned = 0x8028E738, kMuzzle = 0x8028E774, kFire = 0x8028E79C, kLand = 0x8028E7D8, kFall = 0x8028E860,
              kThrownColl = 0x8028E8C0, kStartFiring = 0x8028E938, kFiringAnim = 0x8028E96C;

// Each test or case builds a fresh gun on a prepared item, so counts and logged stores do not leak
// between cases. set and get take offsets into the item, not addresses.
struct Lgun : item_kind_port::KindPort {
  Lgun() {
    f.register_unit("vantor/it/kinds/itlgun");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    // The ray is made in the owner's name, so firing reads this field for its first argument.
    f.set_u32(kItem + 0x518, kOwner);
    for (const u32 c : {kEnterState, kGroundStep, kAirStep, kEitherStep, kDropRefs, kRay}) f.stub(c);
  }
  void set(u32 offset, u32 v) { f.set_u32(kItem + offset, v); }
  u32 get(u32 offset) { return u32_at(kItem + offset); }
};

TEST(LgunSpawned, LoadsTheShotsStopsTheTimerAndFalls) {
  for (const u32 shots : {0u, 16u, 0x80000000u}) {
    Lgun t;
    t.f.set_u32(kAttrs, shots);
    t.set(0xDD4, 0xCAFE);
    // The checks run inside the stub because the order is the point: shots and timer must be in
    // place before the state is entered, and afterwards both orders would look alike.
    t.f.stub(kEnterState, [&](rt::Cpu& c) {
      EXPECT_EQ(rt::read32(c, kItem + 0xD4C), shots);
      EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 0u);
    });
    t.call(kSpawned, {}, kGObj);
    t.expect_single_call(kEnterState, kGObj, 1, 2);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 16);  // its own frame and its fall entry's
    // Only the shot count and the timer may be written. The old 0xCAFE in the timer proves that
    // its zero is a real store.
    EXPECT_EQ(t.stores_within(kItem, 0xFCC), (std::vector<u32>{0xD4C, 0xDD4}));
  }
}

TEST(LgunMuzzle, CopiesTheAttributeOffsetInOrderWithoutAFrame) {
  Lgun t;
  // These patterns would suffer from a rounding or a conversion on the way; a plain copy brings
  // all three through bit for bit.
  const u32 words[] = {0x00000001, 0xFF7FFFFF, 0x7F800001};  // a denormal, the lowest, a signalling NaN
  for (u32 i = 0; i < 3; ++i) t.f.set_u32(kAttrs + 4 + 4 * i, words[i]);
  t.f.cpu().regs.gpr[4] = kPoint;
  const u32 sp = t.f.cpu().regs.gpr[1];
  t.call(kMuzzle, {}, kGObj, kPoint);
  EXPECT_EQ(testing::store_texts(t.log),
            (std::vector<std::string>{"80660000: 00000001", "80660004: FF7FFFFF", "80660008: 7F800001"}));
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
}

// A count above zero is lowered by one before the ray is made. Zero and negative counts stay as
// they are, yet the ray is fired all the same.
TEST(LgunFire, ARayAtEveryCountTheCountUsedOnlyAboveZero) {
  // The value lies three quarters of the way from 1.0 to the next single, so rounding to single
  // moves it up to 1 + 2^-23, and the negative case moves likewise away from zero.
  const f64 between = 1.0 + 0.75 * std::ldexp(1.0, -23);  // rounds up to the next single
  const f64 rounded = 1.0 + std::ldexp(1.0, -23);
  struct Case {
    i32 shots, after;
    f64 facing, handed;
  };
  for (const Case c :
       {Case{1, 0, between, rounded}, Case{16, 15, -between, -rounded}, Case{0, 0, 1.0, 1.0}, Case{-1, -1, -1.0, -1.0},
        Case{INT_MIN, INT_MIN, 1.0, 1.0}, Case{INT_MAX, INT_MAX - 1, 1.0, 1.0}}) {
    SCOPED_TRACE(c.shots);
    Lgun t;
    t.set(0xD4C, u32(c.shots));
    // The second half starts at 42.0, so finding the rounded facing there shows that the rounding
    // filled both halves.
    t.f.cpu().regs.fpr[1] = {c.facing, 42.0};
    t.f.stub(kRay, [&](rt::Cpu& cpu) {
      EXPECT_EQ(rt::read32(cpu, kItem + 0xD4C), u32(c.after));  // counted before the ray is made
      EXPECT_EQ(cpu.regs.fpr[1].ps0, c.handed);
      EXPECT_EQ(cpu.regs.fpr[1].ps1, c.handed);
    });
    t.call(kFire, {}, kGObj, kPoint);
    t.expect_single_call(kRay, kOwner, kPoint);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(t.get(0xD4C), u32(c.after));
    // An empty gun causes no store at all, not even of the unchanged count.
    EXPECT_EQ(t.stores_within(kItem, 0xFCC).size(), c.shots > 0 ? 1u : 0u);
  }
}

// Starting to fire always sets the count to 40, even if a 7 is left over or the gun is already in
// state 3, so a new shot restarts the wait.
TEST(LgunFiring, LastsFortyStepsAndRestartsFromAnyState) {
  Lgun t;
  for (const u32 state : {2u, 3u}) {
    t.set(0x24, state);
    t.set(0xDD4, 7);
    t.call(kStartFiring, {}, kGObj);
    t.expect_single_call(kEnterState, kGObj, 3, 2);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(t.get(0xDD4), 40u);
  }
  for (u32 step = 1; step <= 40; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(t.call(kFiringAnim, {}, kGObj), 0u);
    EXPECT_EQ(t.get(0xDD4), 40 - step);
    // Steps 1 to 39 only count down. Step 40 stores 0 and enters state 2.
    if (step < 40) {
      EXPECT_TRUE(t.f.calls().empty());
    } else {
      t.expect_single_call(kEnterState, kGObj, 2, 2);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
  }
  // A count below 1 after the step ends the state; one that wraps does not.
  for (const auto& [left, ends] :
       std::vector<std::pair<i32, bool>>{{0, true}, {-5, true}, {2, false}, {INT_MIN, false}}) {
    SCOPED_TRACE(left);
    t.set(0xDD4, u32(left));
    t.call(kFiringAnim, {}, kGObj);
    // The subtraction is done unsigned, because lowering INT_MIN as a signed number would be
    // undefined on the host.
    EXPECT_EQ(t.get(0xDD4), u32(left) - 1);
    EXPECT_EQ(t.f.calls().size(), ends ? 1u : 0u);
  }
}

// The count is tested against zero only, so a negative one still lands, although firing treats it
// as used up. With shots left the result is fixed at 0; without them the plain step's own answer
// is passed through.
TEST(LgunCollisions, ThrownLandsOnlyWithShotsLeftElseGivesThePlainStepsResult) {
  for (const i32 shots : {1, -1, INT_MIN, 0}) {
    SCOPED_TRACE(shots);
    Lgun t;
    t.answer(kPlainAirStep, 0xFFFFFFFE);
    t.set(0xD4C, u32(shots));
    const u32 r3 = t.call(kThrownColl, {}, kGObj);
    if (shots != 0) {
      t.expect_single_call(kAirStep, kGObj, kLand);
      EXPECT_EQ(r3, 0u);
    } else {
      t.expect_single_call(kPlainAirStep, kGObj);
      EXPECT_EQ(r3, 0xFFFFFFFEu);
    }
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST(LgunCallbacks, OneCallEach) {
  // A callee of 0 stands for a callback that calls nothing, and result is false where r3 is left
  // unchecked. Where a callee is named, r4 and r5 are the arguments it should receive.
  struct Case {
    u32 fn, callee, r4, r5;
    bool result;
    u32 r3;
  };
  for (const Case c : {
           Case{0x8028E828, 0, 0, 0, true, 0},
           Case{0x8028E830, 0, 0, 0, false, 0},
           Case{0x8028E834, kGroundStep, kFall, 0, true, 0},
           Case{kFall, kEnterState, 1, 2, false, 0},
           Case{0x8028E888, 0, 0, 0, true, 0},
           Case{0x8028E904, kEnterState, 2, 2, false, 0},
           Case{0x8028E92C, 0, 0, 0, true, 0},
           Case{0x8028E934, 0, 0, 0, false, 0},
           Case{0x8028E9B4, 0, 0, 0, false, 0},
           Case{0x8028E9B8, kEnterState, 4, 6, false, 0},
           Case{0x8028E9E0, kEnterState, 4, 6, false, 0},
           Case{0x8028EA54, kBounceVictim, 0, 0, true, 0},
           Case{0x8028EA78, kBounceVictim, 0, 0, true, 0},
           Case{0x8028EA9C, kBounceVictim, 0, 0, true, 0},
           Case{0x8028EAC0, kReflect, 0, 0, true, 0x2468ACE0},
           Case{0x8028EAE0, kBounceShield, 0, 0, true, 0xFFFFFFFF},
           Case{0x8028EB00, kEnterState, 5, 2, false, 0},
           Case{0x8028EB28, 0, 0, 0, true, 0},
           Case{0x8028EB30, 0, 0, 0, false, 0},
           Case{0x8028EB34, kEitherStep, kLand, kFall, true, 0},
           Case{0x8028EB68, kDropRefs, kDeparting, 0, false, 0},
       }) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    Lgun t;
    t.answer(kReflect, 0x2468ACE0);
    t.answer(kBounceShield, 0xFFFFFFFF);
    // The odd answers tell a passed-on result from a fixed one: the reflection's and the shield's
    // come back in r3, while the victim's 0x77 is replaced by 0.
    t.answer(kBounceVictim, 0x77);
    // Every callback gets a second object, which the last case must hand on to kDropRefs.
    const u32 r3 = t.call(c.fn, {}, kGObj, kDeparting);
    if (c.callee == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      // An empty log covers the stack as well, so these callbacks open no frame.
      EXPECT_TRUE(t.log.empty());
    } else {
      t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
    if (c.result) {
      EXPECT_EQ(r3, c.r3);
    }
  }
}

}  // namespace
}  // namespace item_lgun_firing_test
}  // namespace korv::game::item_lgun_firing_test
