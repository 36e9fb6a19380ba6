// The bow's arrow's logic callbacks on the port fixture: damage dealt and
// clank with their trail release, the shield hit's refusals and the circle
// it puts the arrow on, the reflection's angle steps by pi (the values the
// single rounding gives), the destruction's fighter routines by kind and
// release, and the forgetting of a GObj.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "item_hestor_arrow_fixture.h"

namespace korv::game::item_hestor_arrow_fixture {
namespace callbacks_test {
namespace {

using HestorArrowCallbacks = ArrowFixture;

// Both trail words are set, so both removal sites are taken in one run; each joint is told from
// the other by its address and by the return address the call left in lr.
TEST_F(HestorArrowCallbacks, DamageDealtSlowsAndReleasesTheTrail) {
  f.set_f32(kItem + kVel, 8.0f);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  EXPECT_EQ(run(kDmgDealt), 1u);
  // The velocity's x is scaled by the attribute at kHitSpeedFactor: 8.0 times the fixture's 0.625
  // is 5.0, exact in single precision.
  EXPECT_EQ(fl(kItem + kVel), 5.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAll, kRemoveAll}));
  // Trail A from the first removal site, trail B from the second.
  EXPECT_EQ(f.calls()[0].arg(3), kTrailA);
  EXPECT_EQ(f.calls()[0].lr, kDmgDealt + site(kDmgDealt, kRemoveAll, 0));
  EXPECT_EQ(f.calls()[1].arg(3), kTrailB);
  EXPECT_EQ(f.calls()[1].lr, kDmgDealt + site(kDmgDealt, kRemoveAll, 1));
  EXPECT_EQ(w(kItem + kTrailAVar), 0u);
  EXPECT_EQ(w(kItem + kTrailBVar), 0u);
  // The first run zeroed both trail words, so a second hit finds nothing to remove. Without that
  // clearing the same joints would be removed twice.
  EXPECT_EQ(run(kDmgDealt), 1u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HestorArrowCallbacks, ClankReleasesTheTrail) {
  f.set_u32(kItem + kTrailBVar, kTrailB);
  EXPECT_EQ(run(kClanked), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAll}));
  EXPECT_EQ(f.calls()[0].arg(3), kTrailB);
  // Only trail B is held, so its removal is the first recorded call, yet it must come from the
  // second planted site. The index 1 counts sites in the function, not calls made.
  EXPECT_EQ(f.calls()[0].lr, kClanked + site(kClanked, kRemoveAll, 1));
  EXPECT_EQ(w(kItem + kTrailBVar), 0u);
}

TEST_F(HestorArrowCallbacks, ShieldHitRefusals) {
  f.set_u32(kItem + kShieldGObj, 0);
  EXPECT_EQ(run(kHitShield), 1u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty() || !stored_in(kItem, 0x1000));
  f.set_u32(kItem + kShieldGObj, kShielder);
  // A refusal is any nonzero answer from kNotFighter. The value with only the top bit set would
  // slip through a signed greater-than-zero test, and 1 alone would not show that.
  for (const u32 answer : {1u, 0x80000000u}) {
    not_fighter = answer;
    EXPECT_EQ(run(kHitShield), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kNotFighter}));
    EXPECT_EQ(f.calls()[0].arg(3), kShielder);
    EXPECT_FALSE(stored_in(kItem, 0x1000));
    EXPECT_FALSE(stored_in(kRoot, 0x100));
  }
}

// Without a root joint the shield hit stops at the scale's null-joint check,
// the first of its two sites, before the arrow takes its stuck life.
TEST_F(HestorArrowCallbacks, ShieldHitWithoutARootJointStopsAtTheScale) {
  f.set_u32(kItem + kShieldGObj, kShielder);
  f.set_u32(kGObj + 0x28, 0);
  // The fixture's own kAssert stub simply returns, which would let the callback carry on with a
  // null joint. Throwing ends the call at the check, so the recorded calls stop there.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.clear_calls();
  // The call is made directly rather than through run(), because the exception leaves before a
  // write log comes back. The log member is therefore not refreshed here, and only the recorded
  // calls may be checked.
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kHitShield), std::runtime_error);
  ASSERT_EQ(targets(), (std::vector<u32>{kNotFighter, kAssert}));
  const testing::StubCall stop = f.calls()[1];
  EXPECT_EQ(stop.arg(3), 0x804D53B0u);
  EXPECT_EQ(stop.arg(4), 760u);
  EXPECT_EQ(stop.arg(5), 0x804D53B8u);
  EXPECT_EQ(stop.lr, kHitShield + site(kHitShield, kAssert, 0));
}

// The radius is shield size times model scale, 3.0 * 1.5 = 4.5, round the centre (3, 4, 5) that
// the kShieldSize stub writes. The arrow then lands at x = 3 + 4.5 * 0.5 = 5.25 and y = 4 + 4.5 *
// 0.75 = 7.375, using the fixed cosine and sine of the stubs.
TEST_F(HestorArrowCallbacks, ShieldHitPutsTheArrowOnTheShieldCircle) {
  f.set_u32(kItem + kShieldGObj, kShielder);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_f32(kItem + kPos, 6.0f);
  f.set_f32(kItem + kPos + 4, 9.0f);
  f.set_f32(kItem + kPrevPos, 2.0f);
  f.set_f32(kItem + kPrevPos + 4, 3.0f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kVel + 4 * i, 1.0f);
  model_scale = 1.5;
  shield_size = 3.0;
  atan2_answers = {0.4};
  EXPECT_EQ(run(kHitShield), 0u);
  // The trail goes through the arrow's own release function, which has no stub, so it is seen here
  // as the kRemoveAll that function makes. It happens after the state change and before the circle
  // is worked out.
  EXPECT_EQ(targets(), (std::vector<u32>{kNotFighter, kMarkSub, kSetLife, kEnterState, kRemoveAll, kModelScale,
                                         kShieldSize, kAtan2, kCos, kSin}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kRoot + 0x2C + 4 * i), 1.375f);
  EXPECT_EQ(calls_to(kSetLife)[0].farg(1), 300.0);
  EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{8, 4, 0}));
  const testing::StubCall state = calls_to(kEnterState)[0];
  EXPECT_EQ(state.arg(4), 2u);
  EXPECT_EQ(state.arg(5), 2u);
  EXPECT_EQ(w(kItem + kTrailAVar), 0u);
  EXPECT_EQ(w(kItem + kShieldFighter), kShielder);
  EXPECT_EQ(calls_to(kModelScale)[0].arg(3), kShielder);
  EXPECT_EQ(calls_to(kShieldSize)[0].arg(4), kItem + kShieldCenter);
  EXPECT_EQ(fl(kItem + kShieldRadius), 4.5f);
  // The middle of the move, (4, 6), from the centre (3, 4).
  const testing::StubCall angle = calls_to(kAtan2)[0];
  // The arguments are y first, then x: 6 - 4 = 2 and 4 - 3 = 1.
  EXPECT_EQ(angle.farg(1), 2.0);
  EXPECT_EQ(angle.farg(2), 1.0);
  EXPECT_EQ(w(kItem + kShieldAngle), bits(0.4f));
  EXPECT_EQ(std::bit_cast<u64>(calls_to(kCos)[0].farg(1)), std::bit_cast<u64>(f64(0.4f)));
  // The expected value uses one fused multiply-add, so product and sum are rounded once, together.
  EXPECT_EQ(fl(kItem + kPos), std::fma(4.5f, 0.5f, 3.0f));
  EXPECT_EQ(fl(kItem + kPos + 4), std::fma(4.5f, 0.75f, 4.0f));
  // The centre the stub wrote has z = 5, so a zero here shows that z is cleared and not taken from
  // the shield.
  EXPECT_EQ(w(kItem + kPos + 8), 0u);
}

TEST_F(HestorArrowCallbacks, ReflectionTurnsTheArrowRound) {
  struct Case {
    const char* what;
    f32 facing;
    u32 angle_in, angle_out, rotation_y;
    f32 facing_out;
  };
  // Pi is added, and taken off again if the single result exceeds the double pi. From 0.0 the sum
  // rounds to 3.1415927410, just above 3.1415926536, so about 8.74e-8 is left (0x33BBBD2E) and not
  // pi. From -0.5 the sum 2.6415927 is in range and stays. The y rotation is a quarter turn with
  // the sign of the new facing.
  const Case cases[] = {
      {"angle 0.5 facing right", 1.0f, bits(0.5f), 0x3F000001, 0xBFC90FDB, -1.0f},
      {"angle -0.5 facing left", -1.0f, bits(-0.5f), 0x40290FDB, 0x3FC90FDB, 1.0f},
      {"angle 0.0", 1.0f, 0, 0x33BBBD2E, 0xBFC90FDB, -1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + kFacing, k.facing);
    f.set_u32(kItem + kLaunchAngle, k.angle_in);
    f.set_f32(kItem + kVel, 2.0f);
    f.set_f32(kItem + kVel + 4, -3.0f);
    f.set_f32(kItem + kVel + 8, 4.0f);
    f.set_f32(kItem + kPos, 10.0f);
    f.set_f32(kItem + kPos + 4, 20.0f);
    f.set_f32(kItem + kPos + 8, 30.0f);
    f.set_u32(kItem + kTrailAVar, kTrailA);
    // A set dirty bit in this word would suppress the kMarkSub calls. The stub only records, so
    // the word stays clear and the three joint updates each make a call.
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kReflected), 0u);
    EXPECT_EQ(fl(kItem + kFacing), k.facing_out);
    EXPECT_EQ(w(kRoot + 0x20), k.rotation_y);
    EXPECT_EQ(w(kItem + kLaunchAngle), k.angle_out);
    EXPECT_EQ(w(kRoot + 0x24), k.angle_out);
    EXPECT_EQ(fl(kItem + kVel), -2.0f);
    EXPECT_EQ(fl(kItem + kVel + 4), 3.0f);
    EXPECT_EQ(w(kItem + kVel + 8), 0u);
    // The position moves by the velocity already turned round: 10 + (-2) = 8, and 20 + 3 = 23 for
    // y. Adding the old velocity would give 12 and 17.
    EXPECT_EQ(fl(kItem + kPos), 8.0f);
    EXPECT_EQ(fl(kItem + kPos + 4), 23.0f);
    EXPECT_EQ(w(kItem + kPos + 8), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(kRoot + 0x38 + 4 * i), w(kItem + kPos + 4 * i));
    EXPECT_EQ(w(kItem + kTrailAVar), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAll, kMarkSub, kMarkSub, kMarkSub}));
    EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{0, 4, 8}));
  }
}

TEST_F(HestorArrowCallbacks, ReflectionKeepsAngleAboveMinusPiBySteppingPi) {
  // -2.0 + pi = 1.1415927: inside; 3.0 + pi > pi: one step back down.
  f.set_f32(kItem + kLaunchAngle, 3.0f);
  run(kReflected);
  // The sum is rounded to single before pi is taken off, and the difference is rounded again.
  // Doing both steps in double and rounding once could differ in the last bit.
  const f32 once = f32(f64(f32(3.0 + 3.141592653589793)) - 3.141592653589793);
  EXPECT_EQ(fl(kItem + kLaunchAngle), once);
  f.set_f32(kItem + kLaunchAngle, -9.0f);  // -9 + pi, then +pi steps up to above -pi
  run(kReflected);
  // -9 + pi is about -5.858, still below -pi, so the loop adds pi once more and ends near -2.717.
  // Each step is rounded to single, as the stored angle is.
  f32 a = f32(-9.0 + 3.141592653589793);
  while (f64(a) < -3.141592653589793) a = f32(f64(a) + 3.141592653589793);
  EXPECT_EQ(fl(kItem + kLaunchAngle), a);
}

TEST_F(HestorArrowCallbacks, DestructionTellsTheFighterOnlyForAnUnfiredArrowItStillOwns) {
  struct Case {
    const char* what;
    u32 kind, released, arrow_owner, owner;
    u32 callee;  // 0: none
  };
  // The fighter is told only if the released word is zero, the arrow's owner is nonzero and equal
  // to the owner word, and the kind has a routine. The last case has both owners zero: they are
  // equal, so only the check for zero keeps the call away.
  const Case cases[] = {
      {"kind 64 unfired", 64, 0, kOwner, kOwner, kHtUnset},
      {"kind 65 unfired", 65, 0, kOwner, kOwner, kHtUnset},
      {"kind 140 unfired", 140, 0, kOwner, kOwner, kPvUnset},
      {"kind 141 unfired", 141, 0, kOwner, kOwner, kPvUnset},
      {"kind 66 unfired", 66, 0, kOwner, kOwner, 0},
      {"fired", 64, 1, kOwner, kOwner, 0},
      {"fired with the top bit", 64, 0x80000000, kOwner, kOwner, 0},
      {"owner changed", 64, 0, kOwner, kOther, 0},
      {"no arrow owner", 64, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kKind, k.kind);
    f.set_u32(kItem + kReleased, k.released);
    f.set_u32(kItem + kArrowOwner, k.arrow_owner);
    f.set_u32(kItem + kOwnerWord, k.owner);
    f.set_u32(kItem + kTrailAVar, kTrailA);
    f.set_u32(kItem + kFlagWord, 0xFFFFFFFF);
    run(kDestroyed);
    std::vector<u32> expected;
    if (k.callee != 0) expected.push_back(k.callee);
    expected.push_back(kRemoveAll);
    EXPECT_EQ(targets(), expected);
    if (k.callee != 0) {
      EXPECT_EQ(f.calls()[0].arg(3), kOwner);
    }
    // Only trail A is held: it goes from the first removal site.
    EXPECT_EQ(f.calls().back().arg(3), kTrailA);
    EXPECT_EQ(f.calls().back().lr, kDestroyed + site(kDestroyed, kRemoveAll, 0));
    EXPECT_EQ(w(kItem + kArrowOwner), 0u);
    EXPECT_EQ(w(kItem + kOwnerWord), 0u);
    // Starting from all ones shows that bit 0x1000 alone is cleared and its neighbours are kept.
    EXPECT_EQ(w(kItem + kFlagWord), 0xFFFFEFFFu);
    EXPECT_EQ(w(kItem + kTrailAVar), 0u);
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr == kItem + kArrowOwner || e.addr == kItem + kOwnerWord) order.push_back(e.addr - kItem);
    EXPECT_EQ(order, (std::vector<u32>{kArrowOwner, kOwnerWord}));
  }
}

TEST_F(HestorArrowCallbacks, DestructionWithoutAnArrowDoesNothing) {
  run(kDestroyed, 0);
  EXPECT_TRUE(f.calls().empty());
  // The word at 0x2C of the GObj leads to the item record. A null there is a separate guard from
  // the null GObj tried just before.
  f.set_u32(kGObj + 0x2C, 0);
  run(kDestroyed);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_FALSE(stored_in(kItem, 0x1000));
}

TEST_F(HestorArrowCallbacks, ForgettingAGObjPassesBoth) {
  run(kEvtUnk, kGObj, kOther);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), kOther);
}

TEST_F(HestorArrowCallbacks, TheEmptyStateCallbacksDoNothing) {
  constexpr u32 kPhys0 = 0x802A8C70, kColl0 = 0x802A8C74, kColl2 = 0x802A943C, kAnim3 = 0x802A9444;
  constexpr u32 kPhys3 = 0x802A944C, kColl3 = 0x802A9450, kPhys4 = 0x802A98E4;
  for (const u32 fn : {kColl0, kColl2, kAnim3, kColl3}) {
    EXPECT_EQ(run(fn), 0u) << std::hex << fn;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
  // These leave r3 as it was, so run() gives back the kGObj it passed in, while the group above
  // sets r3 to 0. Mixing up the two groups would change what the caller sees.
  for (const u32 fn : {kPhys0, kPhys3, kPhys4}) {
    EXPECT_EQ(run(fn), kGObj) << std::hex << fn;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace callbacks_test
}  // namespace korv::game::item_hestor_arrow_fixture
