// The tremlow route's car traffic on the port fixture: its on-init and path
// set-up, the car buffer's removal, the free-slot pick, the spawn timer with
// its spawn step, and the car routines (next sibling, normalise with axis
// snap, car models onto joints).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_tremlow_route_fixture.h"

namespace korv::game::stage_tremlow_route_traffic_test {
namespace stage_tremlow_route_traffic_test {
namespace {

using stage_tremlow_route_fixture::put_f32;
using stage_tremlow_route_fixture::TremlowFixture;
using stage_tremlow_route_fixture::vec_at;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Stands for the object made by grMaterial_801C8CFC, at an address apart from the ground and car
// data.
constexpr u32 kItem = 0x80690000;

// Connects the ground data with a car buffer, both directly and through the allocator, so a test
// may run the path set-up or go straight to the spawner and find the cars at the same address.
struct TremlowTraffic : TremlowFixture {
  TremlowTraffic() {
    f.set_u32(kGround + 0xC8, kCars);
    f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kCars; });
  }
  // The setters' matrix-dirty calls, by joint.
  std::vector<u32> dirty_joints() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(TUL_JObjSetMtxDirtySub)) out.push_back(c.arg(3));
    return out;
  }
  void all_active() {
    // The top bit marks a record as in use. The loop covers 0 to 29, the records the free-slot
    // pick may choose; record 30 belongs to the warning car and is left alone.
    for (u32 n = 0; n < 30; ++n) f.set_u8(car(n), 0x80);
  }
};

TEST_F(TremlowTraffic, OnInitBuildsCarsFetchesPathsAndClearsTheWarningBit) {
  // The answer encodes both arguments: index 1 and object 33 give 0x80680000 + 0x10 + 33. A
  // look-up stored in the wrong field is therefore visible in its value.
  f.stub(Ground_801C247C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80680000 + 0x10 * c.regs.gpr[4] + c.regs.gpr[3]; });
  // 0xC3 has the top bit set along with others; the result 0x43 shows that just this bit goes.
  f.set_u8(kGround + 0xC4, 0xC3);
  chain(0);
  // The planted calls take one four-byte instruction apiece, in this order. The car build returns
  // to offset 4 and the three path look-ups to 8, 12 and 16.
  plant_calls(f, kTrafficInit, {grSkelmoCar_801CAFBC, Ground_801C247C, Ground_801C247C, Ground_801C247C, kPaths});
  const auto log = call_logged(kTrafficInit, {kGObj});
  // Paths a, b and c, each from its own site.
  EXPECT_EQ(testing::return_offsets(f, kTrafficInit, Ground_801C247C), (std::vector<u32>{8, 12, 16}));
  const auto cars = f.calls_to(grSkelmoCar_801CAFBC).at(0);
  EXPECT_EQ(cars.arg(3), kGObj);
  EXPECT_EQ(cars.arg(4), 0x803E6200u);
  EXPECT_EQ(cars.arg(5), 30u);
  EXPECT_EQ(cars.arg(6), 0u);
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Ground_801C247C)) {
    EXPECT_EQ(c.arg(3), 33u);
    asked.push_back(c.arg(4));
  }
  // In call order the indices are 1, 0, 2, and the results land in 0xCC, 0xD0 and 0xD4. The second
  // path thus comes from index 0.
  EXPECT_EQ(asked, (std::vector<u32>{1, 0, 2}));
  EXPECT_EQ(word(kGround + 0xCC), 0x80680000u + 0x10 + 33);
  EXPECT_EQ(word(kGround + 0xD0), 0x80680000u + 33);
  EXPECT_EQ(word(kGround + 0xD4), 0x80680000u + 0x20 + 33);
  EXPECT_EQ(byte(kGround + 0xC4), 0x43);
  // The bit is cleared after the path set-up (its last spline point written first).
  const auto stores = testing::store_texts(log);
  ASSERT_FALSE(stores.empty());
  // Store texts are in execution order, so the last one names the final write of the on-init: the
  // flag byte at 0xC4.
  EXPECT_EQ(stores.back().substr(0, 8), "806100C4");
}

TEST_F(TremlowTraffic, PathSetUpHidesAndScalesEveryCarJoint) {
  f.set_f32(kParams + 0x04, 0.75f);
  // Three joints with different flag words. All of them are hidden and scaled; the flags decide
  // just whether the matrix is reported as dirty.
  chain(3);
  f.set_u32(joint(1) + 0x14, 0x00000000);  // not dirty: three calls
  f.set_u32(joint(2) + 0x14, 0x00000040);  // already dirty: none
  f.set_u32(joint(3) + 0x14, 0x02800040);  // dirty updates off: none
  call(kPaths, {kGObj});
  std::vector<u32> hidden;
  for (const auto& c : f.calls_to(TUL_JObjSetFlagsAll)) {
    EXPECT_EQ(c.arg(4), 0x10u);
    hidden.push_back(c.arg(3));
  }
  EXPECT_EQ(hidden, (std::vector<u32>{joint(1), joint(2), joint(3)}));
  for (u32 k = 1; k <= 3; ++k)
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(joint(k) + off), 0.75f) << k << " " << off;
  // Joint 1 comes up three times because x, y and z scale are set by separate setters, each with
  // its own dirty check.
  EXPECT_EQ(dirty_joints(), (std::vector<u32>{joint(1), joint(1), joint(1)}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  // Dirty rule with bit 0x00800000 set: not dirty, so the call is made.
  f.clear_calls();
  chain(1);
  // Bit 0x40 alone suppresses the call, but 0x00800000 beside it brings the call back. This word
  // differs from joint 3's 0x02800040 above in bit 0x02000000 alone, which is what switched the
  // updates off there.
  f.set_u32(joint(1) + 0x14, 0x00800040);
  call(kPaths, {kGObj});
  EXPECT_EQ(dirty_joints(), (std::vector<u32>{joint(1), joint(1), joint(1)}));
}

TEST_F(TremlowTraffic, PathSetUpWithoutCarJointsStillAllocatesAndFindsThePathEnds) {
  // Two ways of having no car joints: the object has no root at all, or the root has no children.
  // The walk must cope with both, and the remaining set-up must still run.
  for (const bool root : {false, true}) {
    SCOPED_TRACE(root);
    f.clear_calls();
    f.set_u32(kGObj + 0x28, root ? joint(0) : 0);
    chain(0);
    // Non-zero starting values make the clearing of count and timer visible.
    f.set_u16(kGround + 0x108, 0x8001);
    f.set_u16(kGround + 0x10A, 0x8002);
    const auto log = call_logged(kPaths, {kGObj});
    EXPECT_TRUE(f.calls_to(TUL_JObjSetFlagsAll).empty());
    // 1364 bytes are 31 records of 44 bytes: 30 ordinary cars and the warning car at index 30.
    EXPECT_EQ(f.calls_to(TUL_MemAlloc).at(0).arg(3), 1364u);
    EXPECT_EQ(word(kGround + 0xC8), kCars);
    const auto zero = f.calls_to(memzero).at(0);
    EXPECT_EQ(zero.arg(3), kCars);
    EXPECT_EQ(zero.arg(4), 1364u);
    EXPECT_EQ(half(kGround + 0x108), 0u);
    EXPECT_EQ(half(kGround + 0x10A), 0u);
    // The timer is cleared before the count.
    std::vector<std::string> counters;
    // Keeps the stores to 0x108 and 0x10A, the car count and the spawn timer, from a log that also
    // holds the path data.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("80610108", 0) == 0 || s.rfind("8061010A", 0) == 0) counters.push_back(s);
    EXPECT_EQ(counters, (std::vector<std::string>{"8061010A: 0000", "80610108: 0000"}));
  }
}

TEST_F(TremlowTraffic, PathSetUpAssertsAFailedAllocationAndGoesOn) {
  // The allocator answers null. The assert here is recorded and returns, so the later steps can be
  // observed with that null.
  f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  chain(0);
  call(kPaths, {kGObj});
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kUnitFile);
  EXPECT_EQ(a[0].arg(4), 674u);
  EXPECT_EQ(a[0].arg(5), 0x803E623Cu);
  // The clear is still called with the null pointer, and the six spline points are still fetched,
  // so nothing after the assert depends on its outcome.
  EXPECT_EQ(f.calls_to(memzero).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(splGetSplinePoint).size(), 6u);
}

TEST_F(TremlowTraffic, PathEndsAreTheSplinePointsAndTheHalvedSums) {
  // Markers for the three splines; the stub tells them apart by address and gives each its own
  // line of points.
  const u32 a = 0x80680100, b = 0x80680200, c = 0x80680300;
  f.set_u32(kGround + 0xCC, a);
  f.set_u32(kGround + 0xD0, b);
  f.set_u32(kGround + 0xD4, c);
  chain(0);
  // Points: path a (t + 1, 2, 3), b (t * 8 + 1.5, 1e-7, -5), c (t + 0.0000001, 3, 7).
  f.stub(splGetSplinePoint, [=](rt::Cpu& cp) {
    const f32 t = f32(cp.regs.fpr[1].ps0);
    const u32 o = cp.regs.gpr[3], s = cp.regs.gpr[4];
    const f32 v[3] = {s == a ? t + 1 : s == b ? t * 8 + 1.5f : t + 0.0000001f, s == a ? 2.0f : s == b ? 1e-7f : 3.0f,
                      s == a ? 3.0f : s == b ? -5.0f : 7.0f};
    for (u32 i = 0; i < 3; ++i) put_f32(cp, o + 4 * i, v[i]);
  });
  call(kPaths, {kGObj});
  const auto points = f.calls_to(splGetSplinePoint);
  ASSERT_EQ(points.size(), 6u);
  // The frame address is needed to recognise the temporary at sp + 20, which receives the points
  // of path c.
  const u32 sp = points[0].sp;
  struct Want {
    u32 out, spline;
    f64 t;
  };
  // Rows are in call order. Path a goes straight into its fields; b goes into its field and c into
  // the temporary, once for the start and once for the end. The temporary is reused, so the first
  // sum must be taken before c is fetched for t = 1.
  const Want want[] = {{kGround + 0xD8, a, 0.0}, {kGround + 0xE4, a, 1.0}, {kGround + 0xF0, b, 0.0},
                       {sp + 20, c, 0.0},        {kGround + 0xFC, b, 1.0}, {sp + 20, c, 1.0}};
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(points[k].arg(3), want[k].out) << k;
    EXPECT_EQ(points[k].arg(4), want[k].spline) << k;
    EXPECT_EQ(points[k].farg(1), want[k].t) << k;
  }
  const auto adds = f.calls_to(lbVector_Add);
  ASSERT_EQ(adds.size(), 2u);
  // The add works in place: the point of b is both the destination and the first operand, the
  // temporary is the second.
  EXPECT_EQ(adds[0].arg(3), kGround + 0xF0);
  EXPECT_EQ(adds[0].arg(4), sp + 20);
  EXPECT_EQ(adds[1].arg(3), kGround + 0xFC);
  EXPECT_EQ(single(kGround + 0xD8), 1.0f);
  EXPECT_EQ(single(kGround + 0xE4), 2.0f);
  // The stored ends are the middle between b and c, worked out in single precision as sum first,
  // then half. For z this is (-5 + 7) * 0.5 = 1. Halving the operands first could round
  // differently.
  const f32 start[3] = {(1.5f + 0.0000001f) * 0.5f, (1e-7f + 3.0f) * 0.5f, (-5.0f + 7.0f) * 0.5f};
  const f32 end[3] = {(9.5f + 1.0000001f) * 0.5f, (1e-7f + 3.0f) * 0.5f, 1.0f};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(single(kGround + 0xF0 + 4 * i), start[i]) << i;
    EXPECT_EQ(single(kGround + 0xFC + 4 * i), end[i]) << i;
  }
}

TEST_F(TremlowTraffic, RemovalFreesTheCarBuffer) {
  // An address unlike the fixture's buffer shows that the pointer to free is taken from the ground
  // data.
  f.set_u32(kGround + 0xC8, 0x80654321);
  call(kTrafficRemove, {kGObj});
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls_to(TUL_Free).at(0).arg(3), 0x80654321u);
}

// The pick counts the free records, draws a number below that count and walks to the free record
// with that rank. With 3, 7 and 20 free, a draw of 2 from a range of 3 answers 20.
TEST_F(TremlowTraffic, FreeSlotPickCountsRecordsZeroToTwentyNine) {
  struct Case {
    std::string what;
    std::vector<u32> free;
    u32 draw;
    u32 want;
    u32 drawn_from;  // 0: no draw
  };
  const std::vector<Case> cases = {
      {"none free (record 30 free is ignored)", {}, 0, 0xFFFFFFFF, 0},
      {"only record 0", {0}, 0, 0, 1},
      {"only record 29", {29}, 0, 29, 1},
      {"first of three", {3, 7, 20}, 0, 3, 3},
      {"last of three", {3, 7, 20}, 2, 20, 3},
      {"every record free", {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                             15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
       17, 17, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    all_active();
    // Record 30 is free in all the cases. The first case must still answer -1, and the ranges
    // drawn from must not grow by one.
    f.set_u8(car(30), 0x00);
    for (const u32 n : c.free) f.set_u8(car(n), 0x7F);  // free: only the top bit counts
    randi = {c.draw};
    call(kPick, {kGObj});
    EXPECT_EQ(r3(), c.want);
    const auto draws = f.calls_to(TUL_Randi);
    // With nothing free the pick answers -1 before drawing, since a draw from 0 would have no
    // meaning.
    ASSERT_EQ(draws.size(), c.drawn_from == 0 ? 0u : 1u);
    if (c.drawn_from != 0) {
      EXPECT_EQ(draws[0].arg(3), c.drawn_from);
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(TremlowTraffic, FreeSlotPickAssertsADrawPastTheFreeRecords) {
  all_active();
  f.set_u8(car(4), 0);
  // A draw of 1 is outside the range for a single free record. It forces the walk past the last
  // record, which real draws below the count do not do.
  randi = {1};
  call(kPick, {kGObj});
  // After the assert returns, the answer is 0 and not the -1 that stands for no free record.
  EXPECT_EQ(r3(), 0u);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 741u);
  EXPECT_EQ(a.arg(5), 0x804D4860u);
}

TEST_F(TremlowTraffic, SpawnTimerRunsWhileTheCountIsBelowOnePlusTheLimit) {
  struct Case {
    std::string what;
    f32 limit;
    u16 count;
    bool runs;
  };
  // The timer runs when the count is below 1 + limit, compared as floats. Count 4 is below 5 and
  // runs; count 5 is not. A limit of -0.5 gives 0.5, so count 0 still runs. NaN fails the
  // comparison, and 0xFFFF runs because the count is signed and reads as -1.
  const std::vector<Case> cases = {
      {"limit 4, count 4", 4.0f, 4, true},     {"limit 4, count 5", 4.0f, 5, false},
      {"limit 4, count 0", 4.0f, 0, true},     {"limit -1, count 0", -1.0f, 0, false},
      {"limit -0.5, count 0", -0.5f, 0, true}, {"NaN limit", kNaN, 0, false},
      {"negative count", 0.0f, 0xFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_f32(kParams + 0x40, c.limit);
    f.set_u16(kGround + 0x108, c.count);
    f.set_u16(kGround + 0x10A, 7);
    call(kSpawner, {kGObj});
    // A timer of 7 drops to 6 when it runs and is left alone otherwise; the count changes in
    // neither case.
    EXPECT_EQ(half(kGround + 0x10A), c.runs ? 6u : 7u);
    EXPECT_EQ(half(kGround + 0x108), c.count);
    EXPECT_TRUE(f.calls().empty());
  }
  // A timer at 0 becomes -1 and starts no car.
  f.set_f32(kParams + 0x40, 4.0f);
  f.set_u16(kGround + 0x108, 0);
  // The old timer value is what decides: 0 is lowered to -1 without a spawn, and a car starts on
  // the next run, which finds -1. The spawn tests therefore begin at 0xFFFF.
  f.set_u16(kGround + 0x10A, 0);
  call(kSpawner, {kGObj});
  EXPECT_EQ(half(kGround + 0x10A), 0xFFFFu);
  EXPECT_EQ(half(kGround + 0x108), 0u);
  EXPECT_TRUE(f.calls().empty());
}

// Sets up a spawner that is due at once: 30 car joints, a limit well above the counts used, a
// timer of -1 and an item maker that succeeds. The fractions in the delay parameters show that
// they are cut to whole numbers.
struct TremlowSpawn : TremlowTraffic {
  TremlowSpawn() {
    chain(30);
    f.set_f32(kParams + 0x40, 40.0f);
    f.set_f32(kParams + 0x20, 0.0123f);
    f.set_f32(kParams + 0x3C, 0.0456f);
    f.set_f32(kParams + 0x44, 20.9f);
    f.set_f32(kParams + 0x48, 10.2f);
    f.set_f32(kParams + 0x4C, 90.7f);
    f.set_u16(kGround + 0x10A, 0xFFFF);
    f.stub(grMaterial_801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
  }
  // Checks the fields common to the warning car and ordinary cars. The first random draw is stored
  // unchanged at 0x10, the second is turned into the roll at 0x20.
  void check_started(u32 n, f32 lane_target, f32 roll_draw) {
    EXPECT_EQ(single(car(n) + 0x04), 1.0f);
    EXPECT_EQ(single(car(n) + 0x08), 0.0123f);
    EXPECT_EQ(single(car(n) + 0x0C), 0.5f);
    EXPECT_EQ(single(car(n) + 0x10), lane_target);
    EXPECT_EQ(word(car(n) + 0x14), 0u);
    EXPECT_EQ(single(car(n) + 0x18), 0.0456f);
    EXPECT_EQ(word(car(n) + 0x1C), 0u);
    // Maps a draw from 0 to 1 onto about -2.618 to 2.618 radians; 0.25 gives about -1.309. The sum
    // is done in double and narrowed at the end, since rounding the product to single first could
    // change the last bit.
    const f32 roll = f32(f64(5.235987663269043f) * f64(roll_draw) - f64(2.6179938316345215f));
    EXPECT_EQ(single(car(n) + 0x20), roll);
  }
};

TEST_F(TremlowSpawn, TheFirstCarIsTheWarningCarInRecordThirty) {
  struct Case {
    f32 first_delay;
    u16 timer;
  };
  // The first delay is cut towards zero and kept in 16 bits: 90.7 gives 90, -5.5 gives -5 or
  // 0xFFFB, and 70000 wraps to 4464.
  for (const Case c : {Case{90.7f, 90}, Case{-5.5f, 0xFFFB}, Case{70000.0f, u16(70000)}}) {
    SCOPED_TRACE(c.first_delay);
    f.clear_calls();
    f.set_f32(kParams + 0x4C, c.first_delay);
    // A count of 0 is what makes the next car the first one. It has to be reset, because the spawn
    // raises it to 1.
    f.set_u16(kGround + 0x108, 0);
    f.set_u16(kGround + 0x10A, 0xFFFF);
    // Bits are numbered from the top. 0x3B is 0 0 1110 1 1 and becomes 1 1 0001 0 1, or 0xC5: the
    // state field is replaced as a whole, and the lowest bit survives.
    f.set_u8(car(30), 0x3B);
    // Sentinels at 0x24 and 0x28 prove that starting the warning car leaves both words alone.
    f.set_u32(car(30) + 0x24, 0xAAAAAAAA);
    f.set_u32(car(30) + 0x28, 0xBBBBBBBB);
    // Queue order matters: the value for 0x10 is drawn first, then the one for the roll.
    randf = {0.75f, 0.25f};
    call(kSpawner, {kGObj});
    EXPECT_EQ(byte(car(30)), 0xC5);  // active, first, state 1, bit 6 clear, bit 7 kept
    check_started(30, 0.75f, 0.25f);
    EXPECT_EQ(word(car(30) + 0x24), 0xAAAAAAAAu);
    EXPECT_EQ(word(car(30) + 0x28), 0xBBBBBBBBu);
    EXPECT_EQ(half(kGround + 0x10A), c.timer);
    EXPECT_EQ(half(kGround + 0x108), 1u);
    // Record 30 is fixed, so no slot is drawn. The warning car also gets no joint and no item,
    // which the next checks confirm.
    EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
    EXPECT_TRUE(f.calls_to(TUL_JObjClearFlagsAll).empty());
    EXPECT_TRUE(f.calls_to(grMaterial_801C8CFC).empty());
    EXPECT_TRUE(f.calls_to(TUL_JObjSetMtxDirtySub).empty());
  }
}

TEST_F(TremlowSpawn, AVisibleCarTakesTheDrawnRecordItsJointAndAnItem) {
  // The delay has two draw sites, one for either order of its two parameters. Planting both lets
  // the test see which branch made the draw.
  plant_sites(kSpawner, 0x100, TUL_Randi, 2);
  struct Case {
    std::string what;
    f32 a, b;
    std::vector<u32> draws;  // the pick's, then the delay's
    u16 timer;
    u32 delay_range;  // 0: no draw
    u32 delay_site;
  };
  // Both ends are cut to whole numbers, then the delay is the smaller plus a draw below their
  // difference. 20.9 and 10.2 become 20 and 10: range 10, draw 3, timer 13. 10.2 and 10.9 both
  // become 10, so nothing is drawn. -3.5 becomes -3, and -3 + 2 is -1. 10 + 65000 is stored as an
  // unsigned pattern, 65010.
  const std::vector<Case> cases = {
      {"a above b", 20.9f, 10.2f, {0, 3}, 13, 10, 1},
      {"a below b", 10.2f, 20.9f, {0, 4}, 14, 10, 0},
      {"a equals b after conversion", 10.2f, 10.9f, {0}, 10, 0, 0},
      {"a negative", -3.5f, 4.0f, {0, 2}, u16(-1), 7, 0},
      {"interval wraps", 10.0f, 70000.0f, {0, 65000}, u16(65010), 69990, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    all_active();
    // With a single free record the pick's draw has range 1, so record 5 is certain and the
    // remaining draws belong to the delay.
    f.set_u8(car(5), 0x7F);  // the one free record
    f.set_u32(joint(6) + 0x14, 0);
    f.set_u32(car(5) + 0x28, 0);
    f.set_f32(kParams + 0x44, c.a);
    f.set_f32(kParams + 0x48, c.b);
    // Any count other than 0 leads to an ordinary car; 3 also shows that the count goes up by one.
    f.set_u16(kGround + 0x108, 3);
    f.set_u16(kGround + 0x10A, 0xFFFF);
    randi = {c.draws.begin(), c.draws.end()};
    randf = {0.5f, 0.875f};
    call(kSpawner, {kGObj});
    const auto draws = f.calls_to(TUL_Randi);
    ASSERT_EQ(draws.size(), c.delay_range == 0 ? 1u : 2u);
    EXPECT_EQ(draws[0].arg(3), 1u);
    if (c.delay_range != 0) {
      EXPECT_EQ(draws[1].arg(3), c.delay_range);
      EXPECT_EQ(sites(kSpawner, 0x100, TUL_Randi), (std::vector<u32>{c.delay_site}));
    }
    EXPECT_EQ(half(kGround + 0x10A), c.timer);
    EXPECT_EQ(half(kGround + 0x108), 4u);
    // 0x7F is 0 1 1111 1 1 and becomes 1 0 0001 0 1. Unlike the warning car, the bit for the first
    // car is cleared here.
    EXPECT_EQ(byte(car(5)), 0x85);  // active, not first, state 1, bit 6 clear, bit 7 kept
    check_started(5, 0.5f, 0.875f);
    // Its joint: the sixth child.
    const auto show = f.calls_to(TUL_JObjClearFlagsAll).at(0);
    // joint(0) is the root, so car n hangs on joint(n + 1): record 5 uses joint 6.
    EXPECT_EQ(show.arg(3), joint(6));
    EXPECT_EQ(show.arg(4), 0x10u);
    // The three rotation words are reset, so a joint used before does not show the earlier car's
    // roll. Each setter reports the joint as dirty once.
    for (const u32 off : {0x1Cu, 0x20u, 0x24u}) EXPECT_EQ(word(joint(6) + off), 0u);
    EXPECT_EQ(dirty_joints(), (std::vector<u32>{joint(6), joint(6), joint(6)}));
    const auto item = f.calls_to(grMaterial_801C8CFC).at(0);
    // The first seven argument registers, r3 to r9. The item is tied to the joint of this car and
    // gets the address of a callback.
    EXPECT_EQ(std::vector<u32>(item.r.begin(), item.r.begin() + 7),
              (std::vector<u32>{0, 1, kGround, joint(6), 0x8020DEAC, 0, 0}));
    // The item is remembered in the car record and then passed to one more call, which must be
    // skipped when no item was made.
    EXPECT_EQ(word(car(5) + 0x28), kItem);
    EXPECT_EQ(f.calls_to(grMaterial_801C8E28).at(0).arg(3), kItem);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(TremlowSpawn, RotationSettersAssertOnAQuaternionJoint) {
  all_active();
  f.set_u8(car(0), 0);
  // Bit 0x00020000 marks the joint as using a quaternion, where single rotation angles do not
  // apply. The x, y and z setters each check it, hence three asserts on different lines.
  f.set_u32(joint(1) + 0x14, 0x00020040);
  f.set_u16(kGround + 0x108, 1);
  randi = {0, 0};
  call(kSpawner, {kGObj});
  EXPECT_EQ(assert_lines(), (std::vector<u32>{640, 661, 682}));
  for (const auto& a : f.calls_to(kAssert)) {
    // The asserts name the joint source and not this unit, as the checks belong to the inlined
    // setters.
    EXPECT_EQ(a.arg(3), kJointFile);
    EXPECT_EQ(a.arg(5), 0x803E6250u);
  }
  EXPECT_TRUE(dirty_joints().empty());  // flags 0x40 without 0x00800000: already dirty
}

TEST_F(TremlowSpawn, NoItemWhenTheStageItemIsNotMade) {
  all_active();
  f.set_u8(car(2), 0);
  // An old value in the item field must be replaced by the null answer, or the record would go on
  // pointing at an item of an earlier car.
  f.set_u32(car(2) + 0x28, 0x12345678);
  f.stub(grMaterial_801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u16(kGround + 0x108, 1);
  call(kSpawner, {kGObj});
  EXPECT_EQ(word(car(2) + 0x28), 0u);
  EXPECT_TRUE(f.calls_to(grMaterial_801C8E28).empty());
}

// When the pick answers -1 the start of a car is skipped, but the delay is still drawn and the
// count still goes up from 9 to 10. The count therefore tells how many spawns were attempted, not
// how many cars were started.
TEST_F(TremlowSpawn, NoFreeRecordStillStoresTheIntervalAndCounts) {
  all_active();
  f.set_u16(kGround + 0x108, 9);
  // With no free record the pick draws nothing, so this single value goes to the delay.
  randi = {2};
  const auto log = call_logged(kSpawner, {kGObj});
  EXPECT_EQ(half(kGround + 0x10A), 12u);  // 10 + 2
  EXPECT_EQ(half(kGround + 0x108), 10u);
  EXPECT_TRUE(f.calls_to(TUL_Randf).empty());
  EXPECT_TRUE(f.calls_to(TUL_JObjClearFlagsAll).empty());
  for (const auto& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8065", 0), 0u) << s;  // no car touched
}

TEST_F(TremlowSpawn, WithoutJointsTheCarStartsButGetsNoItem) {
  for (const bool root : {false, true}) {
    SCOPED_TRACE(root);
    f.clear_calls();
    f.set_u32(kGObj + 0x28, root ? joint(0) : 0);
    chain(0);
    all_active();
    f.set_u8(car(8), 0);
    f.set_u16(kGround + 0x108, 1);
    f.set_u16(kGround + 0x10A, 0xFFFF);
    call(kSpawner, {kGObj});
    // The record is marked active with state 1 even though nothing can be shown. It began as 0, so
    // the lowest bit stays clear and the byte is 0x84, not 0x85.
    EXPECT_EQ(byte(car(8)), 0x84);
    EXPECT_TRUE(f.calls_to(TUL_JObjClearFlagsAll).empty());
    EXPECT_TRUE(f.calls_to(grMaterial_801C8CFC).empty());
    EXPECT_EQ(half(kGround + 0x108), 2u);
  }
}

TEST_F(TremlowSpawn, AShortJointChainAsserts) {
  // Car 7 needs the eighth child, but the chain ends after three, so the walk meets a null joint.
  chain(3);
  all_active();
  f.set_u8(car(7), 0);
  f.set_u16(kGround + 0x108, 1);
  struct Stop {};
  // The stub throws because a walk from a null joint has nothing valid to read next.
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  EXPECT_THROW(call(kSpawner, {kGObj}), Stop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 901u);
  EXPECT_EQ(a.arg(5), kJointNull);
}

TEST_F(TremlowTraffic, NextSiblingOfAJoint) {
  call(kSibling, {0});  // address 8 is not read: it is not mapped
  EXPECT_EQ(r3(), 0u);
  f.set_u32(joint(5) + 8, 0x80ABCDEF);
  // A pattern in r4 shows that the small look-up changes no register beside its answer.
  cpu().regs.gpr[4] = 0x44444444;
  const auto log = call_logged(kSibling, {joint(5)});
  EXPECT_EQ(r3(), 0x80ABCDEFu);
  EXPECT_EQ(cpu().regs.gpr[4], 0x44444444u);
  EXPECT_TRUE(testing::store_texts(log).empty());
}

// The components are tested in the order x, y, z. The first one beyond 1 or -1 is set to that
// value and the other two to zero, and the remaining tests are skipped. The store order is fixed
// too: the snapped component first, then the others from the last to the first.
TEST_F(TremlowTraffic, NormaliseSnapsTheFirstComponentBeyondOne) {
  struct Case {
    std::string what;
    u32 x, y, z;                    // what the normaliser leaves
    std::vector<std::string> tail;  // the snap's stores, in order
  };
  // over and under are the nearest singles beyond 1 and -1, one step in the last bit. Together
  // with the rows for exactly 1 and -1 they show that the comparison is strict.
  const u32 over = 0x3F800001, under = 0xBF800001, one = 0x3F800000, nan = 0x7FC00000;
  const std::vector<Case> cases = {
      {"x over", over, 0x3F000000, 0x3E800000, {"80700000: 3F800000", "80700008: 00000000", "80700004: 00000000"}},
      {"x under", under, 0x3F000000, 0, {"80700000: BF800000", "80700008: 00000000", "80700004: 00000000"}},
      {"y over", 0x3F000000, over, 0x3E800000, {"80700004: 3F800000", "80700008: 00000000", "80700000: 00000000"}},
      {"y under", 0x3F000000, under, 0, {"80700004: BF800000", "80700008: 00000000", "80700000: 00000000"}},
      {"z over", 0x3F000000, 0x3E800000, over, {"80700008: 3F800000", "80700004: 00000000", "80700000: 00000000"}},
      {"z under", 0, 0, under, {"80700008: BF800000", "80700004: 00000000", "80700000: 00000000"}},
      {"x over wins over y", over, over, 0, {"80700000: 3F800000", "80700008: 00000000", "80700004: 00000000"}},
      {"NaN x, y over", nan, over, 0, {"80700004: 3F800000", "80700008: 00000000", "80700000: 00000000"}},
      {"exactly one", one, 0, 0, {}},
      {"exactly minus one", 0, 0xBF800000, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // Writes the bit patterns directly, so that values a real normaliser rarely leaves, such as
    // NaN, can be tried. Its length result in f1 must come through the snap unchanged.
    f.stub(lbVector_Normalize, [&c](rt::Cpu& cp) {
      rt::write32(cp, cp.regs.gpr[3], c.x);
      rt::write32(cp, cp.regs.gpr[3] + 4, c.y);
      rt::write32(cp, cp.regs.gpr[3] + 8, c.z);
      cp.regs.fpr[1] = {7.25, 7.25};
    });
    const auto log = call_logged(kSnap, {kVec});
    EXPECT_EQ(f.calls_to(lbVector_Normalize).at(0).arg(3), kVec);
    EXPECT_EQ(cpu().regs.fpr[1].ps0, 7.25);
    std::vector<std::string> vector_stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("807000", 0) == 0) vector_stores.push_back(s);
    ASSERT_GE(vector_stores.size(), 3u);
    // The first three stores are the stub's own; what follows is the work of the snap, and for a
    // vector within the limits that is nothing.
    EXPECT_EQ(std::vector<std::string>(vector_stores.begin() + 3, vector_stores.end()), c.tail);
  }
}

TEST_F(TremlowTraffic, NormaliseOfThreeFourZero) {
  f.set_f32(kVec, 3.0f);
  f.set_f32(kVec + 4, 4.0f);
  f.set_f32(kVec + 8, 0.0f);
  // A working normaliser for vectors with z = 0: length 5, components 0.6 and 0.8. Both are within
  // 1, so no snap follows and the length is still in f1.
  f.stub(lbVector_Normalize, [](rt::Cpu& c) {
    const u32 v = c.regs.gpr[3];
    const f32 n = std::sqrt(vec_at(c, v, 0) * vec_at(c, v, 0) + vec_at(c, v, 1) * vec_at(c, v, 1));
    for (u32 i = 0; i < 3; ++i) put_f32(c, v + 4 * i, vec_at(c, v, i) / n);
    c.regs.fpr[1] = {n, n};
  });
  call(kSnap, {kVec});
  EXPECT_EQ(cpu().regs.fpr[1].ps0, 5.0);
  EXPECT_EQ(single(kVec), 0.6f);
  EXPECT_EQ(single(kVec + 4), 0.8f);
  EXPECT_EQ(single(kVec + 8), 0.0f);
}

// Prepares a model object whose root carries 30 car joints. The routine creates it as map object
// 4, moves randomly drawn joints under the joints of a given list, scales them and removes the
// object again.
struct TremlowHangCars : TremlowTraffic {
  static constexpr u32 kModelGObj = 0x806A0000, kModelGround = 0x806A1000, kList = 0x806B0000;
  TremlowHangCars() {
    plant_calls(f, kCreate, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
    stage_gobj = kModelGObj;
    f.set_u32(kModelGObj + 0x2C, kModelGround);
    // The joints are taken from the root at 0x28 of the created object, so the root must be in
    // place before the routine runs.
    f.set_u32(kModelGObj + 0x28, joint(0));
    chain(30);
    // The reparent takes the joint out of the root's child list.
    f.stub(TUL_JObjReparent, [](rt::Cpu& c) {
      const u32 j = c.regs.gpr[3];
      u32 link = joint(0) + 0x10;
      while (rt::read32(c, link) != 0 && rt::read32(c, link) != j) link = rt::read32(c, link) + 0x08;
      if (rt::read32(c, link) == j) rt::write32(c, link, rt::read32(c, j + 0x08));
    });
    // Draws spoil f1: the scale is kept across them.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
      // f1 does not survive a call under this calling convention, so a port that relied on it
      // would scale the cars by 99.
      c.regs.fpr[1] = {99.0, 99.0};
    });
  }
  void list(const std::vector<u32>& words) {
    for (u32 k = 0; k < words.size(); ++k) f.set_u32(kList + 4 * k, words[k]);
  }
};

TEST_F(TremlowHangCars, NoListMakesNothing) {
  cpu().regs.fpr[1] = {0.5, 0.5};
  // A null list ends the routine before the model object is made, so there is nothing to remove
  // either.
  call(kHangCars, {0, 23});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TremlowHangCars, CountZeroMakesAndRemovesMapObjectFour) {
  list({0x80710000});
  cpu().regs.fpr[1] = {0.5, 0.5};
  call(kHangCars, {kList, 0});
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  // With a count of 0 the object is still created and removed, and none of the steps between them
  // runs.
  EXPECT_EQ(targets, (std::vector<u32>{Ground_GetStageGObj, GObj_SetupGXLink, Ground_801C4A08}));
  EXPECT_EQ(f.calls_to(Ground_GetStageGObj).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(Ground_801C4A08).at(0).arg(3), kModelGObj);
}

TEST_F(TremlowHangCars, TwentyThreeDistinctCarsAtHalfScale) {
  std::vector<u32> words;
  for (u32 k = 0; k < 23; ++k) words.push_back(0x80710000 + 0x100 * k);
  // Distinct target joints, 0x100 apart, make it possible to match each reparent with its list
  // entry.
  list(words);
  // Draw the last joint still under the root each time, then the first.
  for (u32 k = 0; k < 22; ++k) randi.push_back(29 - k);
  // After 22 draws of the last child, joints 1 to 8 are left under the root, and a draw of 0 takes
  // the first.
  randi.push_back(0);
  cpu().regs.fpr[1] = {0.5, 0.5};
  call(kHangCars, {kList, 23});
  std::vector<u32> ranges;
  for (const auto& c : f.calls_to(TUL_Randi)) ranges.push_back(c.arg(3));
  std::vector<u32> want_ranges;
  // The range is the number of children still under the root: 30 for the first car, 8 for the
  // twenty-third. A joint that has been moved cannot be drawn again.
  for (u32 k = 30; k >= 8; --k) want_ranges.push_back(k);
  EXPECT_EQ(ranges, want_ranges);
  const auto reparent = f.calls_to(TUL_JObjReparent);
  ASSERT_EQ(reparent.size(), 23u);
  for (u32 k = 0; k < 22; ++k) {
    EXPECT_EQ(reparent[k].arg(3), joint(30 - k)) << k;
    EXPECT_EQ(reparent[k].arg(4), words[k]) << k;
  }
  EXPECT_EQ(reparent[22].arg(3), joint(1));
  const auto shown = f.calls_to(TUL_JObjClearFlagsAll);
  ASSERT_EQ(shown.size(), 23u);
  EXPECT_EQ(shown[0].arg(3), joint(30));
  EXPECT_EQ(shown[0].arg(4), 0x10u);
  for (const u32 off : {0x2Cu, 0x30u, 0x34u}) {
    // 0.5 and not 99 here means the scale passed in f1 was saved before the first draw.
    EXPECT_EQ(single(joint(30) + off), 0.5f);
    EXPECT_EQ(single(joint(1) + off), 0.5f);
  }
  // Three scale setters for each of the 23 joints, each with its own dirty call.
  EXPECT_EQ(f.calls_to(TUL_JObjSetMtxDirtySub).size(), 3u * 23);
  EXPECT_EQ(f.calls_to(Ground_801C4A08).at(0).arg(3), kModelGObj);
  // The model object goes last. The chosen joints have been moved to their new parents by then.
  EXPECT_EQ(f.calls().back().target, Ground_801C4A08);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(TremlowHangCars, AZeroWordEndsTheListEarly) {
  // The zero in third place ends the work although the count is 4. The word after it must not be
  // used, and no draw is made for the zero itself.
  list({0x80710000, 0x80720000, 0, 0x80730000});
  randi = {0, 0, 0};
  cpu().regs.fpr[1] = {0.25, 0.25};
  call(kHangCars, {kList, 4});
  EXPECT_EQ(f.calls_to(TUL_JObjReparent).size(), 2u);
  EXPECT_EQ(f.calls_to(TUL_Randi).size(), 2u);
  EXPECT_EQ(f.calls_to(Ground_801C4A08).size(), 1u);
  // Both draws are 0. The first takes joint 1 out of the list, so the second finds joint 2 at the
  // front.
  EXPECT_EQ(single(joint(2) + 0x30), 0.25f);
}

TEST_F(TremlowHangCars, AShortChildListAsserts) {
  chain(3);
  list({0x80710000});
  randi = {4};
  cpu().regs.fpr[1] = {0.5, 0.5};
  // The child walk runs out after three steps and asserts on the fourth.
  struct Stop {};
  // Throws for the line of the child walk alone; any other assert would return and then appear in
  // the list checked below.
  f.stub(kAssert, [](rt::Cpu& c) {
    if (c.regs.gpr[4] == 1437) throw Stop{};
  });
  EXPECT_THROW(call(kHangCars, {kList, 1}), Stop);
  ASSERT_EQ(assert_lines(), (std::vector<u32>{1437}));
  const auto a = f.calls_to(kAssert);
  EXPECT_EQ(a[0].arg(3), kUnitFile);
  EXPECT_EQ(a[0].arg(5), kJointNull);
  // The walk comes before the joint is shown, so stopping there leaves no flag cleared.
  EXPECT_TRUE(f.calls_to(TUL_JObjClearFlagsAll).empty());
}

}  // namespace
}  // namespace stage_tremlow_route_traffic_test
}  // namespace korv::game::stage_tremlow_route_traffic_test
