// The gildwater stage's main object: its on-init, stage-start callback,
// per-frame order, the reset of its tilt fields, the pivot's contact load and
// the tilt that turns the platform under it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_main_test {
namespace {

using stage_stores::outside_stack;
using stage_stores::word_store;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The text pointer expected in r5 when the allocation assert fires.
constexpr u32 kNoSinkArray = 0x803E4F30;
// Degrees to radians in single precision. The Ground keeps the tilt in degrees, while the joints
// take radians.
constexpr f32 kDegree = 0.017453292f;

// Lists the call sites in code order, so the assert has its place here although a successful run
// passes it by. Leaving it out would shift the sites after it.
const std::vector<u32> kMainInitCalls = {kInitColl, kAnim,     kAlloc,      kAssert, kViewInit, kDefer,
                                         kReset,    kSinkInit, kUpdateColl, kPairs,  kWindNew};
// Both joints are fetched first; then each has two asserts and one dirty mark. site() counts per
// target, so asserts 0 and 1 belong to object 1's joint and asserts 2 and 3 to object 5's.
const std::vector<u32> kTiltCalls = {kPart, kMapGObj, kPart, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty};

struct GildwaterMain : GildwaterStage {
  GildwaterMain() {
    for (const u32 s : {kViewInit, kReset, kSinkInit, kViewStep, kTilt, kSinkStep, kWindStep}) f.stub(s);
    plant_calls(f, kMainInit, kMainInitCalls);
  }
};

TEST_F(GildwaterMain, OnInitSetsUpItsPartsInOrderAndMakesItsWind) {
  const u32 gp = ground(1);
  const auto stores = outside_stack(run(kMainInit, {gobj(1)}));
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAnim, kAlloc, kViewInit, kDefer, kReset, kSinkInit, kUpdateColl,
                                         kPairs, kWindNew}));
  // The 1 at +0xD4 marks the start as pending: kMainStep leaves out the view, tilt and sink
  // routines until kMainStart clears it. The list also fixes the order of the stores.
  EXPECT_EQ(stores, (std::vector<std::string>{word_store(gp + 0xD4, 1), word_store(gp + 0x130, kHeap),
                                              word_store(gp + 0xC8, kWind), word_store(gp + 0xCC, 0x3C8EFA35),
                                              word_store(gp + 0xD0, 1)}));
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), root(1));
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), map_index(1));
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), gobj(1));
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), map_index(1));
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), 408u);
  for (const u32 s : {kViewInit, kReset, kSinkInit, kUpdateColl}) EXPECT_EQ(f.calls_to(s)[0].arg(3), gobj(1)) << s;
  EXPECT_EQ(f.calls_to(kDefer)[0].arg(3), gobj(1));
  EXPECT_EQ(f.calls_to(kDefer)[0].arg(4), kMainStart);
  const auto w = f.calls_to(kWindNew).at(0);
  EXPECT_EQ(w.arg(3), w.sp + 0xC);
  // The vector lies in on-init's own stack frame. It can still be read after the return because
  // kWindNew is the last call, so no later callee has reused that stack.
  EXPECT_EQ(single(w.arg(3)), 1.0f);
  EXPECT_EQ(word(w.arg(3) + 4), 0u);
  EXPECT_EQ(word(w.arg(3) + 8), 0u);
  EXPECT_EQ(w.arg(4), 0xFFFFFFFFu);
  // The expected values are widened singles: f64(0.4f) differs from the double 0.4, and the angle
  // is multiplied in single precision before widening.
  const std::vector<f64> fs(w.f.begin(), w.f.begin() + 7);
  EXPECT_EQ(fs, (std::vector<f64>{f64(0.4f), 0.0, f64(60.0f * kDegree), -10000.0, 10000.0, 10000.0, -10000.0}));
}

TEST_F(GildwaterMain, OnInitAssertsWhenTheBlocksCannotBeAllocated) {
  // A null from kAlloc must reach the assert before any use of the blocks; the missing kViewInit
  // call at the end shows that the routine went no further.
  heap = 0;
  EXPECT_THROW(run(kMainInit, {gobj(1)}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 410u);
  EXPECT_EQ(a.arg(5), kNoSinkArray);
  EXPECT_TRUE(f.calls_to(kViewInit).empty());
}

TEST_F(GildwaterMain, StageStartInstallsThePivotAndBlockCallbacksAndEndsThePending) {
  // Puts the Ground in the state on-init leaves, so the final check sees the flag change from 1 to
  // 0.
  f.set_u32(ground(1) + 0xD4, 1);
  plant_calls(f, kMainStart, {kSetCb, kSetCb});
  run(kMainStart, {gobj(1)});
  // The pivot's joint 5 comes first. The block joints follow in an order that is not ascending:
  // 27, then 36 to 43, then 28 to 35.
  EXPECT_EQ(args_of(kSetCb, 3),
            (std::vector<u32>{5, 27, 36, 37, 38, 39, 40, 41, 42, 43, 28, 29, 30, 31, 32, 33, 34, 35}));
  for (const auto& c : f.calls_to(kSetCb)) {
    EXPECT_EQ(c.arg(4), gobj(1));
    EXPECT_EQ(c.arg(5), c.arg(3) == 5 ? kPivotContact : kSinkContact) << c.arg(3);
    // The pivot's callback from its own site, the seventeen block joints' from the loop's.
    EXPECT_EQ(c.lr - kMainStart, c.arg(3) == 5 ? 4u : 8u) << c.arg(3);
  }
  EXPECT_EQ(word(ground(1) + 0xD4), 0u);
}

TEST_F(GildwaterMain, PerFrameRunsTheMainRoutinesOnlyAfterTheStart) {
  // The value 0x80000000 shows that any nonzero word counts as pending; a signed "greater than
  // zero" test would let it through as started.
  for (const u32 pending : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    f.set_u32(ground(1) + 0xD4, pending);
    run(kMainStep, {gobj(1)});
    std::vector<u32> expected;
    // The list step, the wind and the collision update run in both cases, and after the three main
    // routines when those run.
    if (pending == 0) expected = {kViewStep, kTilt, kSinkStep};
    expected.insert(expected.end(), {kListStep, kWindStep, kUpdateColl});
    EXPECT_EQ(targets(), expected) << pending;
    for (const auto& c : f.calls()) {
      if (c.target != kListStep) {
        EXPECT_EQ(c.arg(3), gobj(1)) << c.target;
      }
    }
  }
}

using GildwaterReset = GildwaterStage;

TEST_F(GildwaterReset, ResetClearsTheTiltFieldsInItsOrder) {
  const u32 gp = ground(1);
  // Fills the ten words from +0xD8 to +0xFC, the same ten that the expected list names once each.
  for (u32 off = 0xD8; off <= 0xFC; off += 4) f.set_u32(gp + off, 0x5A5A5A5A);
  const auto stores = outside_stack(run(kReset, {gobj(1)}));
  std::vector<std::string> expected;
  // This is the order in which the guest code stores, not address order, and the comparison is
  // strict about it.
  for (const u32 off : {0xDCu, 0xD8u, 0xE0u, 0xE4u, 0xF8u, 0xF4u, 0xECu, 0xE8u, 0xFCu, 0xF0u})
    expected.push_back(word_store(gp + off, 0));
  EXPECT_EQ(stores, expected);
}

TEST_F(GildwaterMain, PivotContactLoadsTheSideByDistanceAndCappedWeight) {
  struct Case {
    // The class is bits 3 to 6 of the byte, so 0x8F is class 1 and 0x87 is class 0. Classes 1 to 3
    // count.
    u8 class_byte;
    // Read as signed: 0xFFFFFE0C is -500 and takes load away.
    u32 weight;
    f32 x, y;         // the contact, the pivot at (2, 1)
    f32 left, right;  // after, from 1.5 and 0.25
    u32 counted;
  };
  // Beyond a distance of 4, a side gains distance * min(weight, 1000) / 1000. In the second row
  // the contact is (3, 4) away from the pivot, so the distance is 5, and weight 500 adds 2.5 to
  // 0.25. A contact at or left of the pivot's x loads the left side. One that is too close still
  // raises the contact count.
  const Case cases[] = {
      {0x08, 2000, -1.0f, -3.0f, 6.5f, 0.25f, 1},        // class 1, weight capped, distance 5 on the left
      {0x10, 500, 5.0f, 5.0f, 1.5f, 2.75f, 1},           // class 2 on the right, half weight
      {0x18, 1001, 2.0f, 6.0f, 6.5f, 0.25f, 1},          // class 3 at the pivot's x: left
      {0x8F, 1000, 2.0f, 5.0f, 1.5f, 0.25f, 1},          // distance exactly 4: counted only
      {0x08, 0xFFFFFE0C, -1.0f, -3.0f, -1.0f, 0.25f, 1}, // weight -500
      {0x08, 0, -1.0f, -3.0f, 1.5f, 0.25f, 1},           // weight 0 adds nothing
      {0x20, 1000, -1.0f, -3.0f, 1.5f, 0.25f, 0},        // class 4: ignored
      {0x00, 1000, -1.0f, -3.0f, 1.5f, 0.25f, 0},        // class 0
      {0x7F, 1000, -1.0f, -3.0f, 1.5f, 0.25f, 0},        // class 15
      {0x87, 1000, -1.0f, -3.0f, 1.5f, 0.25f, 0},        // class 0 with the other bits set
  };
  const u32 gp = ground(1);
  // The z of 9 must not enter the distance; the expected 5 comes from x and y alone.
  world_at[part(1, 8)] = {2.0f, 1.0f, 9.0f};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(gp + 0xEC, 1.5f);
    f.set_f32(gp + 0xE8, 0.25f);
    f.set_u32(gp + 0xF8, 7);
    f.set_u8(kColl + 0x34, c.class_byte);
    f.set_f32(kColl + 4, c.x);
    f.set_f32(kColl + 8, c.y);
    const auto stores = outside_stack(run(kPivotContact, {gobj(1), 0xDEAD, kColl, c.weight}));
    SCOPED_TRACE(::testing::PrintToString(int(c.class_byte)) + " " + ::testing::PrintToString(c.x));
    EXPECT_EQ(single(gp + 0xEC), c.left);
    EXPECT_EQ(single(gp + 0xE8), c.right);
    EXPECT_EQ(word(gp + 0xF8), 7 + c.counted);
    if (!c.counted) {
      EXPECT_TRUE(stores.empty());
    }
    // The pivot joint is looked up even for an ignored class, so this check stands outside the
    // counted branch.
    EXPECT_EQ(f.calls_to(kPart).at(0).arg(3), gobj(1));
    EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 8u);
    if (c.counted) {
      const auto w = f.calls_to(kWorld).at(0);
      EXPECT_EQ(w.arg(3), part(1, 8));
      EXPECT_EQ(w.arg(4), 0u);
      EXPECT_EQ(w.arg(5), w.sp + 0x2C);
    }
  }
}

TEST_F(GildwaterMain, PivotContactTakesTheGuestSquareRootOfAnUnevenDistance) {
  world_at[part(1, 8)] = {0.0f, 0.0f, 0.0f};
  f.set_u8(kColl + 0x34, 0x08);
  // The contact is right of the pivot and farther than 4 away, and weight 1000 scales by exactly
  // 1, so the right side, cleared first, ends up holding the bare square root.
  f.set_f32(kColl + 4, 3.0f);
  f.set_f32(kColl + 8, 3.0f);
  f.set_f32(ground(1) + 0xE8, 0.0f);
  run(kPivotContact, {gobj(1), 5, kColl, 1000});
  // sqrt(18) within a single's last bit.
  EXPECT_NEAR(single(ground(1) + 0xE8), std::sqrt(18.0f), 1e-6);
}

// Built on GildwaterStage so that kTilt itself runs. The parameters are exact in binary, which
// lets most results be compared for equality.
struct GildwaterTilt : GildwaterStage {
  GildwaterTilt() {
    plant_calls(f, kTilt, kTiltCalls);
    f.set_f32(kParams + 0x00, 0.5f);   // gain
    f.set_f32(kParams + 0x04, 3.25f);  // maximum speed
    f.set_f32(kParams + 0x08, 0.75f);  // return speed
  }
  // Sets the tilt fields of object 1 for one frame. The 0x5555 at +0xF4 is a marker that kTilt has
  // to overwrite with the frame's contact count.
  void tilt(u32 state, f32 angle, f32 dir, f32 speed, u32 contacts, f32 left, f32 right, u32 coast = 0) {
    const u32 gp = ground(1);
    f.set_u32(gp + 0xF0, state);
    f.set_f32(gp + 0xDC, angle);
    f.set_f32(gp + 0xE0, dir);
    f.set_f32(gp + 0xE4, speed);
    f.set_u32(gp + 0xF8, contacts);
    f.set_f32(gp + 0xEC, left);
    f.set_f32(gp + 0xE8, right);
    f.set_u32(gp + 0xFC, coast);
    f.set_u32(gp + 0xF4, 0x5555);
  }
};

TEST_F(GildwaterTilt, LoadsDriveTheTiltTowardTheHeavierSide) {
  struct Case {
    f32 left, right;
    f32 dir, speed;
  };
  // Speed is the gain times left minus right, limited to 3.25 either way: loads 1 and 4 give 0.5 *
  // -3 = -1.5. The first branch needs left to be greater than right, so equal loads and a NaN both
  // fall into the second and set the direction to -1.
  const Case cases[] = {
      {3.0f, 1.0f, 1.0f, 0.5f * (3.0f - 1.0f)},
      {100.0f, 1.0f, 1.0f, 3.25f},        // clamped to the maximum
      {1.0f, 4.0f, -1.0f, -0.5f * (4.0f - 1.0f)},
      {1.0f, 100.0f, -1.0f, -3.25f},      // clamped to minus the maximum
      {2.0f, 2.0f, -1.0f, -0.0f},         // equal loads: the second branch, minus zero
      {kNaN, 2.0f, -1.0f, kNaN},          // a NaN load: the second branch
      {7.5f, 1.0f, 1.0f, 3.25f},          // exactly at the maximum
  };
  for (const Case& c : cases) {
    f.clear_calls();
    tilt(0, 10.0f, 0.0f, 0.0f, 3, c.left, c.right);
    run(kTilt, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.left) + " " + ::testing::PrintToString(c.right));
    const u32 gp = ground(1);
    EXPECT_EQ(single(gp + 0xE0), c.dir);
    if (std::isnan(c.speed)) {
      EXPECT_TRUE(std::isnan(single(gp + 0xE4)));
    } else {
      // Compared as bits because the equal-load case must give -0.0.
      EXPECT_EQ(word(gp + 0xE4), bits(c.speed));
      EXPECT_EQ(single(gp + 0xDC), 10.0f + c.speed);
      EXPECT_EQ(single(part(1, 8) + 0x24), kDegree * (10.0f + c.speed));
      EXPECT_EQ(single(part(5, 8) + 0x24), kDegree * (10.0f + c.speed));
    }
    EXPECT_EQ(word(gp + 0xF0), 0u);
    // The contact count moves to +0xF4, then the count and both loads go back to zero, so the next
    // frame's contacts add up from nothing.
    EXPECT_EQ(word(gp + 0xF4), 3u);
    EXPECT_EQ(word(gp + 0xF8), 0u);
    EXPECT_EQ(word(gp + 0xEC), 0u);
    EXPECT_EQ(word(gp + 0xE8), 0u);
  }
}

TEST_F(GildwaterTilt, WithoutContactsItLevelsBackAndStopsNearAWholeTurn) {
  struct Case {
    u32 state;
    f32 angle;
    f32 dir;
    bool stops;
  };
  // The direction opposes the angle's sign, with zero and minus zero treated as positive: from 10
  // the speed is -0.75 and the angle becomes 9.25. Stopping depends on how far the angle lies past
  // a whole turn, so 360.1 and 720.15 stop, but 359.9, just short of one, goes on.
  const Case cases[] = {
      {0, 10.0f, -1.0f, false},  {0, -10.0f, 1.0f, false}, {0, 360.1f, -1.0f, true}, {0, -0.0f, -1.0f, true},
      {0, 0.1f, -1.0f, true},    {0, 0.25f, -1.0f, false}, {0, -360.1f, 1.0f, true}, {0, 720.15f, -1.0f, true},
      {0, 359.9f, -1.0f, false}, {1, 10.0f, -1.0f, false}, {1, -0.15f, 1.0f, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    tilt(c.state, c.angle, 0.5f, 9.0f, 0, 0.0f, 0.0f);
    f.set_u32(ground(1) + 0xF0, c.state);
    run(kTilt, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.state) + " " + ::testing::PrintToString(c.angle));
    const u32 gp = ground(1);
    EXPECT_EQ(single(gp + 0xE0), c.dir);
    const f32 speed = c.stops ? 0.0f : 0.75f * c.dir;
    EXPECT_EQ(single(gp + 0xE4), speed);
    // A stop zeroes the speed and leaves the angle as it is; 360.1 is not snapped to 360.
    EXPECT_EQ(single(gp + 0xDC), c.angle + speed);
    EXPECT_EQ(word(gp + 0xF0), c.stops ? 0u : c.state);
    EXPECT_EQ(word(gp + 0xF4), 0u);
  }
}

TEST_F(GildwaterTilt, CoastingSlowsBy0008AFrameForItsTimer) {
  struct Case {
    f32 dir, speed;
    u32 coast, contacts;
    f32 speed_after;
    u32 coast_after, state_after;
  };
  // Each frame adds 0.008 against the stored direction, not against the speed's own sign, so
  // direction -1 with speed 0.5 grows to 0.508. A speed that comes close to zero is set to zero:
  // 0.01 ends at 0, while 0.02 keeps 0.012. Contacts are ignored while the timer runs. When it
  // reaches 0 the state is still 1, and a contact in a later frame ends the coast.
  const Case cases[] = {
      {1.0f, 1.0f, 5, 0, 1.0f - 0.008f, 4, 1},    {1.0f, 0.01f, 5, 2, 0.0f, 4, 1},
      {-1.0f, -0.01f, 1, 0, 0.0f, 0, 1},          {-1.0f, -1.0f, 1, 0, -1.0f + 0.008f, 0, 1},
      {-1.0f, 0.5f, 2, 0, 0.5f + 0.008f, 1, 1},   {1.0f, 0.02f, 3, 0, 0.012f, 2, 1},
      {1.0f, 2.0f, 0, 4, 2.0f, 0, 0},             // contacts end the coast; the speed stays
  };
  for (const Case& c : cases) {
    f.clear_calls();
    tilt(1, 30.0f, c.dir, c.speed, c.contacts, 0.0f, 0.0f, c.coast);
    run(kTilt, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.speed) + " " + ::testing::PrintToString(c.coast));
    const u32 gp = ground(1);
    // Repeats the sum in single precision so that the rounding matches. The row with a timer of 0
    // takes no slowing step and uses its table value instead.
    const f32 expected = c.speed_after == 0.0f ? 0.0f : f32(c.speed + 0.008f * -c.dir);
    EXPECT_EQ(single(gp + 0xE4), c.coast == 0 ? c.speed_after : expected);
    EXPECT_EQ(word(gp + 0xFC), c.coast_after);
    EXPECT_EQ(word(gp + 0xF0), c.state_after);
    EXPECT_EQ(single(gp + 0xE0), c.dir);
  }
}

TEST_F(GildwaterTilt, AnotherStateKeepsTheSpeed) {
  // State 2 uses neither the loads nor the levelling: despite a left load of 9 the speed stays
  // 1.5, and the angle still advances from 30 to 31.5.
  tilt(2, 30.0f, 1.0f, 1.5f, 4, 9.0f, 0.0f);
  run(kTilt, {gobj(1)});
  EXPECT_EQ(single(ground(1) + 0xE4), 1.5f);
  EXPECT_EQ(single(ground(1) + 0xDC), 31.5f);
  EXPECT_EQ(word(ground(1) + 0xF0), 2u);
  EXPECT_EQ(word(ground(1) + 0xF4), 4u);
}

TEST_F(GildwaterTilt, BothJointsAreTurnedAndMarkedByTheDirtyRule) {
  struct Case {
    u32 flags;
    bool marked;
  };
  // A joint is marked unless 0x02000000 is set, or 0x40 is set without 0x00800000. That is why
  // 0x00800040 is marked and 0x02800000 is not.
  for (const Case& c : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02000000, false},
                        Case{0x02800000, false}, Case{0x00800000, true}}) {
    f.clear_calls();
    f.set_u32(part(1, 8) + 0x14, c.flags);
    f.set_u32(part(5, 8) + 0x14, c.flags);
    // The speed is zero, so the mark does not depend on the angle having changed.
    tilt(2, 30.0f, 1.0f, 0.0f, 0, 0.0f, 0.0f);
    run(kTilt, {gobj(1)});
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{5}));
    EXPECT_EQ(args_of(kPart, 3), (std::vector<u32>{gobj(1), gobj(5)}));
    EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{8, 8}));
    EXPECT_EQ(args_of(kDirty, 3), c.marked ? (std::vector<u32>{part(1, 8), part(5, 8)}) : std::vector<u32>{})
        << std::hex << c.flags;
    if (c.marked) {
      EXPECT_EQ(offsets(kTilt, kDirty), (std::vector<u32>{site(kTiltCalls, kDirty, 0), site(kTiltCalls, kDirty, 1)}));
    }
  }
}

TEST_F(GildwaterTilt, ANullOrQuaternionJointAsserts) {
  struct Case {
    u32 object;
    bool null;
    u32 line, text, k;
  };
  const Case cases[] = {{1, true, 681, kNullJoint, 0},
                        {1, false, 682, kQuatJoint, 1},
                        {5, true, 681, kNullJoint, 2},
                        {5, false, 682, kQuatJoint, 3}};
  for (const Case& c : cases) {
    f.clear_calls();
    // The cases share one fixture, so the previous case's missing part and flags must be undone,
    // or the wrong joint would assert first.
    missing_parts.clear();
    f.set_u32(part(1, 8) + 0x14, 0);
    f.set_u32(part(5, 8) + 0x14, 0);
    if (c.null)
      missing_parts.insert({c.object, 8});
    else
      f.set_u32(part(c.object, 8) + 0x14, 0x00020000);
    tilt(2, 30.0f, 1.0f, 0.0f, 0, 0.0f, 0.0f);
    EXPECT_THROW(run(kTilt, {gobj(1)}), AssertStop);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), kJointFile);
    EXPECT_EQ(a.arg(4), c.line);
    EXPECT_EQ(a.arg(5), c.text);
    // Both joints report the same file, line and text, so the return address is what shows which
    // of them failed.
    EXPECT_EQ(a.lr - kTilt, site(kTiltCalls, kAssert, c.k)) << c.object << " " << c.line;
  }
}

}  // namespace
}  // namespace stage_gildwater_main_test
}  // namespace korv::game::stage_gildwater_fixture
