// The bow's arrow's states on the port fixture: the held state's owner and
// kind tests, the flight animation's damage and trail joints, gravity by its
// magnitude, the flight collision's angle rules and limit (the three angle
// sites), the shield state, and the stuck state's wobble sites, expiry and
// turning with its line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_hestor_arrow_fixture.h"

namespace korv::game::item_hestor_arrow_fixture {
namespace states_test {
namespace {

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using HestorArrowStates = ArrowFixture;

// The root joint's scale is set first, then the remembered arrow owner decides. With no arrow
// owner the state returns 1; with one that differs from the owner word it returns 0 and asks
// nothing. When both agree, the kind picks the question: 64 and 65 go to kHtActive, 140 and 141 to
// kPvActive, 66 to neither.
TEST_F(HestorArrowStates, HeldStateTestsOwnerAndKind) {
  struct Case {
    const char* what;
    u32 arrow_owner, owner, kind, answer;
    u32 callee;  // 0: none
    u32 result;
    // True where a nonzero answer ends the state: the arrow owner word must then read 0
    // afterwards. In the other cases the word must stay as it was set.
    bool forgets_owner;
  };
  // For the copied move the answer 0x80 ends the state, so that answer is tested for nonzero and
  // not for the value 1.
  const Case cases[] = {
      {"no arrow owner", 0, kOwner, 64, 1, 0, 1, false},
      {"owner changed", kOwner, kOther, 64, 1, 0, 0, false},
      {"kind 64 asks the bow move, which ends", kOwner, kOwner, 64, 1, kHtActive, 1, true},
      {"kind 65 asks the bow move, still active", kOwner, kOwner, 65, 0, kHtActive, 0, false},
      {"kind 140 asks the copied move", kOwner, kOwner, 140, 0x80, kPvActive, 1, true},
      {"kind 141 asks the copied move, still active", kOwner, kOwner, 141, 0, kPvActive, 0, false},
      {"kind 66 asks nothing", kOwner, kOwner, 66, 1, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kArrowOwner, k.arrow_owner);
    f.set_u32(kItem + kOwnerWord, k.owner);
    f.set_u32(kItem + kKind, k.kind);
    // Clear joint flags let the scale write reach its marking call, which is why kMarkSub heads
    // the expected calls in each case.
    f.set_u32(kRoot + 0x14, 0);
    // The 9.0 is overwritten in each case, even where the state is about to end, so 1.375 cannot
    // be left over from the case before.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kRoot + 0x2C + 4 * i, 9.0f);
    fighter_answer = k.answer;
    EXPECT_EQ(run(kAnim0), k.result);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kRoot + 0x2C + 4 * i), 1.375f);
    std::vector<u32> expected{kMarkSub};
    if (k.callee != 0) expected.push_back(k.callee);
    EXPECT_EQ(targets(), expected);
    if (k.callee != 0) {
      // Call 0 is the scale's marking, so the question is call 1. Its argument is the owner the
      // arrow remembers.
      EXPECT_EQ(f.calls()[1].arg(3), k.arrow_owner);
    }
    EXPECT_EQ(w(kItem + kArrowOwner), k.forgets_owner ? 0u : k.arrow_owner);
    // The function's frame is 40 bytes and holds the scale vector at sp + 8. The offsets are in
    // store order: z is written first, then y, then x.
    const std::vector<u32> scale = stores_within(testing::kStackTop - 40 + 8, 12);
    EXPECT_EQ(scale, (std::vector<u32>{8, 4, 0}));
  }
}

// The runs share the item's words, so each depends on what the one before left. The frame count at
// entry decides the trail flags: a run starting at 1 sets kVar0 for joint A, one starting at 2
// sets kVar1 for joint B. A set flag stays set, so the third run updates both joints.
TEST_F(HestorArrowStates, FlightAnimationSetsDamageOnceAndShowsTheTrailByFrames) {
  // Entry k holds the positions 10k, 10k + 1, 10k + 2 and the rotation words 0x100k + i, so a
  // copied value tells its entry: 11 is the y of entry 1 and of no other.
  for (u32 k = 0; k < 4; ++k) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kTrailPos + 12 * k + 4 * i, f32(10 * k + i));
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItem + kTrailRot + 16 * k + 4 * i, 0x100 * k + i);
  }
  // The trail joints are later expected to hold 1.375, not this 5.0, so the root's scale must be
  // renewed before they copy it.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kRoot + 0x2C + 4 * i, 5.0f);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  f.set_u32(kItem + kDamageVar, 0x8000000D);
  f.set_u32(kItem + kVar0, 0);
  f.set_u32(kItem + kVar1, 0);
  f.set_u32(kItem + kVar2, 0);
  f.set_u32(kItem + kFlightFrames, 0);
  // First frame: damage, no trail joint.
  EXPECT_EQ(run(kAnim1), 0u);
  const std::vector<testing::StubCall> damage = calls_to(kDamage);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].arg(3), kItem + 0x5D4);
  EXPECT_EQ(damage[0].arg(4), 0x8000000Du);
  EXPECT_EQ(damage[0].arg(5), kGObj);
  // kVar2 guards the damage: it was 0 for this run, and with 1 in it the next run makes no damage
  // call.
  EXPECT_EQ(w(kItem + kVar2), 1u);
  EXPECT_TRUE(calls_to(kShow).empty());
  EXPECT_EQ(w(kItem + kFlightFrames), 1u);
  EXPECT_EQ(calls_to(kLife)[0].arg(3), kGObj);
  // Second frame: joint A shows entry 1.
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_TRUE(calls_to(kDamage).empty());
  EXPECT_EQ(w(kItem + kVar0), 1u);
  EXPECT_EQ(w(kItem + kVar1), 0u);
  ASSERT_EQ(calls_to(kShow).size(), 1u);
  EXPECT_EQ(calls_to(kShow)[0].arg(3), kTrailA);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(fl(kTrailA + 0x38 + 4 * i), f32(10 + i));
    EXPECT_EQ(fl(kTrailA + 0x2C + 4 * i), 1.375f);  // the root's scale, just set from the owner's
  }
  // As floats these patterns would be denormal, so the rotation is compared as words and must
  // arrive with its bits unchanged.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(w(kTrailA + 0x1C + 4 * i), 0x100 + i);
  const std::vector<testing::StubCall> dirty = calls_to(kDirty);
  // Joint A takes three writes, its position, rotation and scale, and each has a marking call at a
  // site of its own.
  ASSERT_EQ(dirty.size(), 3u);
  for (const testing::StubCall& d : dirty) EXPECT_EQ(d.arg(3), kTrailA);
  EXPECT_EQ(testing::return_offsets(f, kAnim1, kDirty),
            (std::vector<u32>{site(kAnim1, kDirty, 0), site(kAnim1, kDirty, 1), site(kAnim1, kDirty, 2)}));
  // Third frame: both joints, B with entry 2.
  f.set_u32(kTrailB + 0x14, 0x40);  // the trail joints' marking is the call, which tests only 0x02000000
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(w(kItem + kVar1), 1u);
  EXPECT_EQ(calls_to(kShow).size(), 2u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kTrailB + 0x38 + 4 * i), f32(20 + i));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(w(kTrailB + 0x1C + 4 * i), 0x200 + i);
  EXPECT_EQ(testing::return_offsets(f, kAnim1, kDirty),
            (std::vector<u32>{site(kAnim1, kDirty, 0), site(kAnim1, kDirty, 1), site(kAnim1, kDirty, 2),
                              site(kAnim1, kDirty, 3), site(kAnim1, kDirty, 4), site(kAnim1, kDirty, 5)}));
  // Joint A is shown from the first site, joint B from the second.
  EXPECT_EQ(testing::return_offsets(f, kAnim1, kShow),
            (std::vector<u32>{site(kAnim1, kShow, 0), site(kAnim1, kShow, 1)}));
  EXPECT_EQ(calls_to(kShow)[1].arg(3), kTrailB);
  EXPECT_EQ(w(kItem + kFlightFrames), 3u);
  // The end of the life releases the trail.
  life_out = 1;
  EXPECT_EQ(run(kAnim1), 1u);
  // Both joint words are cleared along with the release, so no later step finds a trail joint
  // through them.
  EXPECT_EQ(w(kItem + kTrailAVar), 0u);
  EXPECT_EQ(w(kItem + kTrailBVar), 0u);
  EXPECT_EQ(targets().back(), kRemoveAll);
}

// Two conditions guard each trail joint: its flag must equal 1 and its joint word must not be 0.
// Here A has a joint but the flag 2, and B has the flag 1 but no joint, so neither is shown.
TEST_F(HestorArrowStates, FlightAnimationShowsOnlyTheFlagValueOne) {
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailBVar, 0);
  f.set_u32(kItem + kVar2, 1);
  f.set_u32(kItem + kFlightFrames, 0xFFFFFFFF);  // -1: sets no flag
  f.set_u32(kItem + kVar0, 2);
  f.set_u32(kItem + kVar1, 1);  // shown, but no joint
  run(kAnim1);
  EXPECT_TRUE(calls_to(kShow).empty());
  EXPECT_EQ(w(kItem + kVar0), 2u);
  // The count goes up even on a frame that sets no flag: 0xFFFFFFFF plus 1 wraps to 0.
  EXPECT_EQ(w(kItem + kFlightFrames), 0u);
}

// The sign of the stored gravity makes no difference: a velocity of 1.0 falls to 0.5 with 0.5 and
// with -0.5. The position is also saved as the previous position, from which the flight collision
// measures the arrow's path.
TEST_F(HestorArrowStates, FlightPhysicsFallsByTheGravitysMagnitude) {
  for (const f32 g : {0.5f, -0.5f}) {
    SCOPED_TRACE(g);
    f.set_f32(kAttrs + kGravity, g);
    f.set_f32(kItem + kVel + 4, 1.0f);
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kPos + 4 * i, 3.0f + f32(i));
    run(kPhys1);
    EXPECT_EQ(fl(kItem + kVel + 4), 0.5f);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(kItem + kPrevPos + 4 * i), 3.0f + f32(i));
  }
  f.set_u32(kAttrs + kGravity, 0x80000000);  // -0.0 is not negated
  f.set_f32(kItem + kVel + 4, 0.0f);
  run(kPhys1);
  // 0.0 minus -0.0 is +0.0, whose word is 0. A float comparison would not tell it from -0.0, so
  // the bits are compared.
  EXPECT_EQ(w(kItem + kVel + 4), 0u);
}

// The launch angle follows the path from the previous position: dy is 6 - 2 = 4 and dx is 4 - 1 =
// 3. A facing of 1.0 hands over dx as it is; the other facings tried here, -1, 0.5 and NaN, hand
// over -3 and negate the answer. The angle is held between -1 and 1.
TEST_F(HestorArrowStates, FlightCollisionAngleRulesAndLimit) {
  struct Case {
    const char* what;
    f32 facing;
    f32 answer;
    f32 angle;
    u32 site;  // which of the first two angle sites
    f32 dx;    // the x difference handed over
  };
  // position (4, 6), previous (1, 2): dy = 4.
  const Case cases[] = {
      {"facing right", 1.0f, 0.5f, 0.5f, 0, 3.0f},
      {"facing left negates", -1.0f, 0.5f, -0.5f, 1, -3.0f},
      {"facing not a number takes the left rule", kNaN, 0.5f, -0.5f, 1, -3.0f},
      {"facing 0.5 takes the left rule", 0.5f, -0.25f, 0.25f, 1, -3.0f},
      {"above the limit", 1.0f, 1.5f, 1.0f, 0, 3.0f},
      {"below the negative limit", 1.0f, -1.5f, -1.0f, 0, 3.0f},
      {"at the limit stays", 1.0f, 1.0f, 1.0f, 0, 3.0f},
      {"left and beyond the limit", -1.0f, -1.5f, 1.0f, 1, -3.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + kFacing, k.facing);
    f.set_f32(kItem + kPos, 4.0f);
    f.set_f32(kItem + kPos + 4, 6.0f);
    f.set_f32(kItem + kPrevPos, 1.0f);
    f.set_f32(kItem + kPrevPos + 4, 2.0f);
    f.set_u32(kRoot + 0x14, 0);
    line_hit = 0;
    atan2_answers = {k.answer};
    EXPECT_EQ(run(kColl1), 0u);
    const std::vector<testing::StubCall> atan = calls_to(kAtan2);
    ASSERT_EQ(atan.size(), 1u);
    EXPECT_EQ(atan[0].farg(1), 4.0);
    EXPECT_EQ(atan[0].farg(2), f64(k.dx));
    EXPECT_EQ(testing::return_offsets(f, kColl1, kAtan2), (std::vector<u32>{site(kColl1, kAtan2, k.site)}));
    EXPECT_EQ(fl(kItem + kLaunchAngle), k.angle);
    // The limited angle goes to two places, the item's launch angle and the root joint's rotation,
    // and the two must agree.
    EXPECT_EQ(fl(kRoot + 0x24), k.angle);
    const testing::StubCall line = calls_to(kLineCheck)[0];
    // The frame is 72 bytes. The line check gets two addresses inside it, sp + 0xC and sp + 8,
    // while the line itself has its word in the item.
    const u32 sp = testing::kStackTop - 72;
    EXPECT_EQ(line.arg(3), kGObj);
    EXPECT_EQ(line.arg(4), kItem + kPrevPos);
    EXPECT_EQ(line.arg(5), kItem + kPos);
    EXPECT_EQ(line.arg(6), sp + 0xC);
    EXPECT_EQ(line.arg(7), kItem + kHitLine);
    EXPECT_EQ(line.arg(8), sp + 8);
    EXPECT_TRUE(calls_to(kLineOk).empty());
    // The rotation's marking before the line check; the trail step has no joints to set.
    EXPECT_EQ(targets(), (std::vector<u32>{kAtan2, kMarkSub, kLineCheck}));
  }
}

// A hit alone does not make the arrow stick: the line must also pass kLineOk. A refused line
// leaves the line angle untouched. An accepted one goes to kCollLine and kSpeed, and the angle of
// its normal is taken at the third atan2 site, which neither facing uses.
TEST_F(HestorArrowStates, FlightCollisionSticksOnAnAcceptedLine) {
  f.set_u32(kItem + kHitLine, 0x8007);
  f.set_u32(kItem + kKind, 66);
  line_hit = 1;
  normal[0] = -0.6f;
  normal[1] = 0.8f;
  for (const u32 ok : {0u, 1u}) {
    SCOPED_TRACE(ok);
    line_ok = ok;
    // Reset on each pass, so the refused line can be seen to write no angle and the accepted one
    // to bring 2.25.
    f.set_u32(kItem + kLineAngle, 0);
    // The first answer serves the flight path, the second the line's normal.
    atan2_answers = {0.5, 2.25};
    EXPECT_EQ(run(kColl1), 0u);
    if (ok == 0) {
      EXPECT_TRUE(calls_to(kCollLine).empty());
      EXPECT_EQ(w(kItem + kLineAngle), 0u);
      continue;
    }
    EXPECT_EQ(calls_to(kLineOk)[0].arg(3), 0x8007u);
    const testing::StubCall coll = calls_to(kCollLine)[0];
    EXPECT_EQ(coll.arg(3), kItem + 0x378);
    EXPECT_EQ(coll.arg(4), 0x8007u);
    const testing::StubCall speed = calls_to(kSpeed)[0];
    EXPECT_EQ(speed.arg(3), 0x8007u);
    EXPECT_EQ(speed.arg(4), kItem + kPos);
    EXPECT_EQ(speed.arg(5), kItem + kVel);
    const std::vector<testing::StubCall> atan = calls_to(kAtan2);
    ASSERT_EQ(atan.size(), 2u);
    // The normal is kept in singles, so atan2 receives 0.8f and -0.6f widened to doubles, which
    // differ from the doubles 0.8 and -0.6. The y component goes first.
    EXPECT_EQ(atan[1].farg(1), f64(0.8f));
    EXPECT_EQ(atan[1].farg(2), f64(-0.6f));
    EXPECT_EQ(testing::return_offsets(f, kColl1, kAtan2),
              (std::vector<u32>{site(kColl1, kAtan2, 0), site(kColl1, kAtan2, 2)}));
    // Both angle words start out equal, so the stuck state begins with no turn pending.
    EXPECT_EQ(fl(kItem + kLineAngle), 2.25f);
    EXPECT_EQ(fl(kItem + kPrevLineAngle), 2.25f);
    EXPECT_EQ(w(kItem + 0x24), 4u);  // stuck
    EXPECT_EQ(calls_to(kSetLife)[0].farg(1), 300.0);
  }
}

// The shield question comes before the life call, and its answer is compared as a whole word with
// 1: 0x101 has a low byte of 1 and still ends the state, as 2 does. On these endings the life call
// is not reached.
TEST_F(HestorArrowStates, ShieldStateEndsWhenTheFighterStopsShielding) {
  f.set_u32(kItem + kShieldFighter, kShielder);
  for (const u32 answer : {0u, 2u, 0x101u}) {
    shielding = answer;
    EXPECT_EQ(run(kAnim2), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kShielding}));
    EXPECT_EQ(f.calls()[0].arg(3), kShielder);
  }
  shielding = 1;
  life_out = 0;
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kShielding, kLife}));
  life_out = 1;
  // With a trail joint in the item, the end of the life also makes the release call, after the
  // life call.
  f.set_u32(kItem + kTrailAVar, kTrailA);
  EXPECT_EQ(run(kAnim2), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kShielding, kLife, kRemoveAll}));
  life_out = 2;  // only 1 ends it
  EXPECT_EQ(run(kAnim2), 0u);
}

TEST_F(HestorArrowStates, ShieldPhysicsRidesTheShieldCircle) {
  f.set_u32(kItem + kShieldFighter, kShielder);
  f.set_f32(kItem + kShieldAngle, 0.3f);
  f.set_f32(kItem + kPos + 8, 7.0f);
  model_scale = 1.5;
  shield_size = 3.0;
  run(kPhys2);
  EXPECT_EQ(calls_to(kModelScale)[0].arg(3), kShielder);
  const testing::StubCall size = calls_to(kShieldSize)[0];
  EXPECT_EQ(size.arg(3), kShielder);
  EXPECT_EQ(size.arg(4), kItem + kShieldCenter);
  EXPECT_EQ(calls_to(kCos)[0].farg(1), f64(0.3f));
  EXPECT_EQ(calls_to(kSin)[0].farg(1), f64(0.3f));
  EXPECT_EQ(fl(kItem + kShieldRadius), 4.5f);
  EXPECT_EQ(fl(kItem + kPos), std::fma(4.5f, 0.5f, 3.0f));
  EXPECT_EQ(fl(kItem + kPos + 4), std::fma(4.5f, 0.75f, 4.0f));
  EXPECT_EQ(w(kItem + kPos + 8), 0u);
}

// Counts 0 to 6 wobble, even ones adding at the first random-number site and odd ones subtracting
// at the second. Outside that range the root simply takes the launch angle and no random number is
// drawn.
TEST_F(HestorArrowStates, StuckAnimationWobblesFromTheSiteOfItsCount) {
  struct Case {
    const char* what;
    i32 count;
    i32 sign;  // 1 add, -1 subtract, 0 plain angle
  };
  const Case cases[] = {
      {"count 6 adds", 6, 1},       {"count 5 subtracts", 5, -1}, {"count 0 adds", 0, 1},
      {"count 1 subtracts", 1, -1}, {"count -1 keeps", -1, 0},    {"count 7 keeps", 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kWobbleCount, u32(k.count));
    f.set_f32(kItem + kLaunchAngle, 0.5f);
    f.set_u32(kRoot + 0x14, 0);
    life_out = 0;
    EXPECT_EQ(run(kAnim4), 0u);
    // The count drops by one even outside the range, so 7 becomes 6 and wobbles on the next frame,
    // while 0 becomes -1 and the wobble is over.
    EXPECT_EQ(w(kItem + kWobbleCount), u32(k.count - 1));
    // The wobble goes only to the root's rotation. The launch angle stays as the base, so the
    // offsets do not add up from frame to frame.
    EXPECT_EQ(fl(kItem + kLaunchAngle), 0.5f);
    if (k.sign == 0) {
      EXPECT_TRUE(calls_to(kRandf).empty());
      EXPECT_EQ(fl(kRoot + 0x24), 0.5f);
      continue;
    }
    EXPECT_EQ(testing::return_offsets(f, kAnim4, kRandf), (std::vector<u32>{site(kAnim4, kRandf, k.sign > 0 ? 0 : 1)}));
    // For count 6 the span is 10 and the offset -5, so a random 0.5 gives 10 * 0.5 - 5 = 0 and the
    // root stays at 0.5. Adding and subtracting then give the same angle, and the return site
    // above tells them apart.
    const f32 span = 4.0f + f32(k.count), offset = -2.0f - 0.5f * f32(k.count);
    const f32 d = 0.017453292f * std::fma(span, 0.5f, offset);
    EXPECT_EQ(fl(kRoot + 0x24), k.sign > 0 ? 0.5f + d : 0.5f - d);
  }
}

TEST_F(HestorArrowStates, StuckAnimationExpiry) {
  // This is -16 as a signed count, outside the wobble's range, so no random-number call appears
  // among the expected calls.
  f.set_u32(kItem + kWobbleCount, 0xFFFFFFF0);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + 0xDCC, 0x12345600);
  life_out = 1;
  // The effect and the kExpire call belong to the frame that finds this count at 0; hiding is
  // repeated on later frames.
  f.set_u32(kItem + kExpiredFrames, 0);
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kMarkSub, kLife, kRemoveAll, kItemEffect, kExpire, kHide}));
  const testing::StubCall effect = calls_to(kItemEffect)[0];
  EXPECT_EQ(effect.arg(3), kGObj);
  EXPECT_EQ(effect.arg(4), 1057u);
  EXPECT_EQ(calls_to(kExpire)[0].arg(3), kGObj);
  EXPECT_EQ(calls_to(kHide)[0].arg(3), kGObj);
  // Only the bit 0x20 is added; the rest of the word is kept.
  EXPECT_EQ(w(kItem + 0xDCC), 0x12345620u);
  EXPECT_EQ(w(kItem + kExpiredFrames), 1u);
  // Later frames hide again without the effect; the 301st returns 1.
  f.set_u32(kItem + kExpiredFrames, 299);
  // 299 becomes 300, which still returns 0. The next run reaches 301 and returns 1.
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_TRUE(calls_to(kItemEffect).empty());
  EXPECT_EQ(calls_to(kHide).size(), 1u);
  EXPECT_EQ(run(kAnim4), 1u);
  EXPECT_EQ(w(kItem + kExpiredFrames), 301u);
  life_out = 2;
  // With 2 in place of 1 the expiry steps are skipped, so the count stays at 301 and the result is
  // 0 again.
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_EQ(w(kItem + kExpiredFrames), 301u);
}

// Each run first saves the line angle as the previous one, then needs a line that kLineOk accepts,
// and turns the arrow only if the normal's new angle differs. The runs here build on each other:
// the line angle of 0.75 set at the start is still what the later ones compare with.
TEST_F(HestorArrowStates, StuckCollisionFollowsItsLine) {
  // No line: the velocity is zeroed z, y, x and the arrow ends.
  f.set_u32(kItem + kHitLine, 0xFFFFFFFF);
  f.set_f32(kItem + kLineAngle, 0.75f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kVel + 4 * i, 1.0f);
  EXPECT_EQ(run(kColl4), 1u);
  EXPECT_EQ(fl(kItem + kPrevLineAngle), 0.75f);
  EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{8, 4, 0}));
  EXPECT_TRUE(calls_to(kLineOk).empty());
  // A rejected line ends it.
  f.set_u32(kItem + kHitLine, 0x8003);
  line_ok = 0;
  EXPECT_EQ(run(kColl4), 1u);
  EXPECT_EQ(calls_to(kLineOk)[0].arg(3), 0x8003u);
  EXPECT_TRUE(calls_to(kCollLine).empty());
  // An unchanged normal leaves the angle as it is, bit for bit.
  line_ok = 1;
  f.set_u32(kItem + kLaunchAngle, 0x3F000001);
  // The same angle as the stored 0.75, so neither the launch angle nor the root's rotation is
  // written and no marking follows.
  atan2_answers = {0.75};
  EXPECT_EQ(run(kColl4), 0u);
  EXPECT_EQ(w(kItem + kLaunchAngle), 0x3F000001u);
  EXPECT_TRUE(calls_to(kMarkSub).empty());
  const testing::StubCall normal_call = calls_to(kLineNormal)[0];
  EXPECT_EQ(normal_call.arg(3), 0x8003u);
  // The normal is fetched into the function's own 64-byte frame, at sp + 0x18.
  EXPECT_EQ(normal_call.arg(4), testing::kStackTop - 64 + 0x18);
  EXPECT_EQ(calls_to(kAtan2)[0].farg(1), f64(0.8f));
  EXPECT_EQ(calls_to(kAtan2)[0].farg(2), f64(0.6f));
  // A turned line turns the arrow by the difference.
  f.set_f32(kItem + kLaunchAngle, 0.5f);
  f.set_u32(kRoot + 0x14, 0);
  // The line turned from 0.75 to 1.0, so the difference of 0.25 is added to the launch angle: 0.5
  // + 0.25 = 0.75.
  atan2_answers = {1.0};
  EXPECT_EQ(run(kColl4), 0u);
  EXPECT_EQ(fl(kItem + kLineAngle), 1.0f);
  EXPECT_EQ(fl(kItem + kPrevLineAngle), 0.75f);
  EXPECT_EQ(fl(kItem + kLaunchAngle), 0.75f);
  EXPECT_EQ(fl(kRoot + 0x24), 0.75f);
  // A NaN line angle counts as changed.
  atan2_answers = {f64(kNaN)};
  run(kColl4);
  EXPECT_TRUE(std::isnan(fl(kItem + kLaunchAngle)));
}

// The joint steps' checks stop the call: each stop returns after its own
// site. Without a root joint the held and flight animations stop at their
// first step (the root's scale); the flight animation's trail steps only run
// on a root that passed it, and their vectors are never 0, so its other
// sixteen sites cannot fire. The stuck collision's turn never sees a null
// root: the trail step before it reads the root's rotation and stops there
// first; a quaternion root stops the turn at its flag check.
TEST_F(HestorArrowStates, JointChecksStopFromTheirOwnSites) {
  struct Case {
    const char* what;
    // fn is the function entered and stop_fn the one whose code raises the assertion. They differ
    // when the trail step, called from the stuck collision, stops first. nth picks the assertion
    // site within stop_fn.
    u32 fn, root, root_flags;
    u32 stop_fn, line, message, nth;
  } const cases[] = {
      {"held, no root", kAnim0, 0, 0, kAnim0, 760, 0x804D53B8, 0},
      {"flight, no root", kAnim1, 0, 0, kAnim1, 760, 0x804D53B8, 0},
      {"stuck, no root", kColl4, 0, 0, kTrailStep, 699, 0x804D53B8, 0},
      {"stuck, quaternion root", kColl4, kRoot, 0x00020000, kColl4, 682, 0x803F6AC4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x14, c.root_flags);
    // A marker pattern: it must still be there at the end, which shows that the stop came before
    // any write to the rotation.
    f.set_u32(kRoot + 0x24, 0x12345678);
    f.set_u32(kItem + kArrowOwner, kOwner);
    // With 0 here the damage would be due on this frame, so its absence shows that the flight
    // animation did not get past its first step.
    f.set_u32(kItem + kVar2, 0);
    f.set_u32(kItem + kHitLine, 0x8003);
    f.set_f32(kItem + kLaunchAngle, 0.5f);
    f.set_f32(kItem + kLineAngle, 0.75f);
    line_ok = 1;
    // It differs from the line angle of 0.75, so the stuck collision has a turn to make and
    // reaches the root's flag check.
    atan2_answers = {1.0};
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(c.fn), std::runtime_error);
    const std::vector<testing::StubCall> stops = calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D53B0u);
    EXPECT_EQ(stops[0].arg(4), c.line);
    EXPECT_EQ(stops[0].arg(5), c.message);
    // The link register holds the address after the call, so it identifies the exact site even
    // where two sites pass the same line and message.
    EXPECT_EQ(stops[0].lr, c.stop_fn + site(c.stop_fn, kAssert, c.nth));
    EXPECT_TRUE(calls_to(kMarkSub).empty());
    EXPECT_TRUE(calls_to(kHtActive).empty());
    EXPECT_TRUE(calls_to(kDamage).empty());
    EXPECT_EQ(w(kRoot + 0x24), 0x12345678u);
  }
}

}  // namespace
}  // namespace states_test
}  // namespace korv::game::item_hestor_arrow_fixture
