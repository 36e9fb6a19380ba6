// The tremlow route's car mover on the port fixture: its early returns, the
// four car states' positions and rotations on a geometry whose callees
// compute their results, the state changes, the lane and roll steps, the
// proximity squares with their quake, sounds and warning, the joint asserts,
// and the call sites of its many callees in the order of its states.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/tests/stage_tremlow_route_fixture.h"

namespace korv::game::stage_tremlow_route_mover_test {
namespace stage_tremlow_route_mover_test {
namespace {

using stage_tremlow_route_fixture::put_f32;
using stage_tremlow_route_fixture::TremlowFixture;
using stage_tremlow_route_fixture::vec_at;

// The mover's constants in the small-data area.
constexpr u32 kKStart = 0x804DB950, kKEnd = 0x804DB954, kKLane = 0x804DB958, kKRollSpan = 0x804DB95C,
              kKRollBase = 0x804DB960, kKRoadRotY = 0x804DB970, kKLift = 0x804DB974, kKLaneStep = 0x804DB978,
              kKRoadLeave = 0x804DB97C, kKRollStep = 0x804DB980, kKCourseLeave = 0x804DB984, kKPassRange = 0x804DB988,
              kKNearRange = 0x804DB98C;
// The fixture stores (0, 1, 0) at this guest address, so a lift along the up-vector changes only a
// car's y.
constexpr u32 kUp = 0x803B83E0;
// Spline handles. The stubs compare them and never read through them, so no spline data has to
// exist at these addresses.
constexpr u32 kCourse = 0x80680001, kEdge0 = 0x80680000, kEdge1 = 0x80680002;

// Record fields.
constexpr u32 kRoadPos = 0x04, kRoadSpeed = 0x08, kLaneF = 0x0C, kLaneTarget = 0x10, kCoursePos = 0x14,
              kCourseSpeed = 0x18, kRoll = 0x1C, kRollTarget = 0x20, kBlendStart = 0x24;

// Gives the mover a geometry whose results can be worked out by hand. The tuning constants are
// exact binary fractions, so sums and products of them can be compared with EXPECT_EQ instead of a
// tolerance.
struct TremlowMover : TremlowFixture {
  // Filled by position in the tests, so reordering the members would silently change each
  // initialiser list: the flags first, then the nine floats in the order of their record offsets,
  // 0x04 to 0x24.
  struct CarSetup {
    // Bit 0x80 marks a used slot and 0x0C holds the state: 0x80 road, 0x84 course, 0x88 road to
    // course, 0x8C course to road. Bit 0x40 makes it the warning car, and 0x02 records that the
    // inner-square sound draw was made.
    u8 flags;
    f32 road_pos, road_speed, lane, lane_target, course_pos, course_speed, roll, roll_target, blend_start;
  };

  TremlowMover() {
    // Slot n is placed on joint n + 1, so 31 children serve slots 0 to 30.
    chain(31);
    // The pointer to the car records is followed by the course spline and the two edge splines,
    // one word each.
    f.set_u32(kGround + 0xC8, kCars);
    f.set_u32(kGround + 0xCC, kCourse);
    f.set_u32(kGround + 0xD0, kEdge0);
    f.set_u32(kGround + 0xD4, kEdge1);
    // The mover takes these from guest memory, so a test can override one after construction, as
    // the clamp test does with the course leave point.
    const std::pair<u32, f32> constants[] = {
        {kKStart, 0.0625f},    {kKEnd, 1.0f},       {kKLane, 0.75f},      {kKRollSpan, 2.0f}, {kKRollBase, 0.5f},
        {kKRoadRotY, 0.25f},   {kKLift, 4.0f},      {kKLaneStep, 0.125f}, {kKRoadLeave, 0.875f}, {kKRollStep, 0.0625f},
        {kKCourseLeave, 0.8125f}, {kKPassRange, 50.0f}, {kKNearRange, 10.0f}};
    for (const auto& [a, v] : constants) f.set_f32(a, v);
    f.set_f32(kUp, 0.0f);
    f.set_f32(kUp + 4, 1.0f);
    f.set_f32(kUp + 8, 0.0f);
    // The fraction matters to the warning test, where 90.7 is handed on as 90.
    f.set_f32(kParams + 0x4C, 90.7f);
    scale = 0.5f;  // lift 4 * 0.5 = 2
    // Far outside the pass range of 50, so no car makes a sound or shakes the camera until a test
    // moves the player.
    pos[0] = 10000.0f;
    pos[1] = 0.0f;
    pos[2] = 10000.0f;
    // Course (64t, 8, 2) heading (1, 0, 0); edge 0 (32t, 0, 0) and edge 1 (32t, 0, 16), heading (3, 4, 0).
    f.stub(splGetSplinePoint, [](rt::Cpu& c) {
      // By the PowerPC calling convention the spline parameter arrives in f1, and the output
      // vector and the spline in r3 and r4.
      const f32 t = f32(c.regs.fpr[1].ps0);
      const u32 o = c.regs.gpr[3], s = c.regs.gpr[4];
      put_f32(c, o, s == kCourse ? 64.0f * t : 32.0f * t);
      put_f32(c, o + 4, s == kCourse ? 8.0f : 0.0f);
      put_f32(c, o + 8, s == kCourse ? 2.0f : s == kEdge1 ? 16.0f : 0.0f);
    });
    f.stub(lbShadow_8000E9F0, [](rt::Cpu& c) {
      const u32 o = c.regs.gpr[3];
      // The course heading already has length 1. The edge heading (3, 4, 0) has length 5, so
      // normalising it would give (0.6, 0.8, 0).
      const bool course = c.regs.gpr[4] == kCourse;
      put_f32(c, o, course ? 1.0f : 3.0f);
      put_f32(c, o + 4, course ? 0.0f : 4.0f);
      put_f32(c, o + 8, 0.0f);
    });
    // One angle whatever the arguments. The road rotation shows it as -0.75 in x, and the
    // arguments are checked separately.
    f.stub(atan2f, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(PSVECCrossProduct, [](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
      // All three components are computed before the first write, so an output vector that is also
      // an input still gets the right product.
      const f32 x = vec_at(c, a, 1) * vec_at(c, b, 2) - vec_at(c, a, 2) * vec_at(c, b, 1);
      const f32 y = vec_at(c, a, 2) * vec_at(c, b, 0) - vec_at(c, a, 0) * vec_at(c, b, 2);
      const f32 z = vec_at(c, a, 0) * vec_at(c, b, 1) - vec_at(c, a, 1) * vec_at(c, b, 0);
      put_f32(c, o, x);
      put_f32(c, o + 4, y);
      put_f32(c, o + 8, z);
    });
    f.stub(lbVector_Normalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      // The length is taken before any component is overwritten, so all three are divided by the
      // same number. It is also the return value in f1. A zero vector would become NaN here.
      const f32 n = std::sqrt(vec_at(c, v, 0) * vec_at(c, v, 0) + vec_at(c, v, 1) * vec_at(c, v, 1) +
                              vec_at(c, v, 2) * vec_at(c, v, 2));
      for (u32 i = 0; i < 3; ++i) put_f32(c, v + 4 * i, vec_at(c, v, i) / n);
      c.regs.fpr[1] = {n, n};
    });
    // Writes easily recognised angles: a joint that ends a frame with (0.1, 0.2, 0.3) took its
    // rotation from this call.
    f.stub(Ground_801C5AEC, [](rt::Cpu& c) {
      put_f32(c, c.regs.gpr[3], 0.1f);
      put_f32(c, c.regs.gpr[3] + 4, 0.2f);
      put_f32(c, c.regs.gpr[3] + 8, 0.3f);
    });
  }
  // Writes the flags and all nine floats, so a slot reused in a loop keeps none of these values
  // from the case before. Other bytes of the record stay as they are.
  void set_car(u32 n, const CarSetup& s) {
    f.set_u8(car(n), s.flags);
    const std::pair<u32, f32> fields[] = {{kRoadPos, s.road_pos},     {kRoadSpeed, s.road_speed},
                                          {kLaneF, s.lane},           {kLaneTarget, s.lane_target},
                                          {kCoursePos, s.course_pos}, {kCourseSpeed, s.course_speed},
                                          {kRoll, s.roll},            {kRollTarget, s.roll_target},
                                          {kBlendStart, s.blend_start}};
    for (const auto& [off, v] : fields) f.set_f32(car(n) + off, v);
  }
  f32 field(u32 n, u32 off) { return single(car(n) + off); }
  std::vector<f32> translation(u32 j) { return {single(j + 0x38), single(j + 0x3C), single(j + 0x40)}; }
  std::vector<f32> rotation(u32 j) { return {single(j + 0x1C), single(j + 0x20), single(j + 0x24)}; }
  // Sound numbers in the order they were requested, taken from r3, the first argument, so a
  // comparison checks both the choice and the order.
  std::vector<u32> sound_ids() {
    std::vector<u32> ids;
    for (const auto& c : f.calls_to(Ground_801C53EC)) ids.push_back(c.arg(3));
    return ids;
  }
};

// A car in each state, in slots 0, 2, 5 and 7 (joints 1, 3, 6 and 8).
const TremlowMover::CarSetup kRoadCar{0x80, 0.25f, 0.25f, 0.5f, 0.25f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f};
// Advances to 0.25 + 0.25 = 0.5, where the course point is (64 * 0.5, 8, 2). Roll and target are
// equal, so the roll stays at 0.5.
const TremlowMover::CarSetup kCourseCar{0x84, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f};
// The road position reaches 0.75, giving weight 0.5 and lane 0.5, so the road point is (24, 0, 8).
// The course position reaches 0.125, giving (8, 10, 2) after the lift. Halfway between them lies
// (16, 5, 5).
const TremlowMover::CarSetup kToCourseCar{0x88, 0.5f, 0.25f, 0.25f, 0.0f, 0.0f, 0.125f, 0.3f, 0.0f, 0.5f};
// The course position reaches 0.75, giving (48, 10, 2) after the lift and weight (0.75 - 0.5) / (1
// - 0.5) = 0.5. The road position reaches 0.25 and lane 0.75 gives (8, 0, 12). Halfway between
// them lies (28, 5, 7).
const TremlowMover::CarSetup kToRoadCar{0x8C, 0.0f, 0.25f, 0.75f, 0.0f, 0.5f, 0.25f, 0.5f, 0.0f, 0.5f};

// Each guard is recognised by how far the call list gets. A missing fighter stops the mover before
// the position is asked for; the joint checks come after that call.
TEST_F(TremlowMover, EarlyReturnsLeaveEveryCar) {
  struct Case {
    std::string what;
    u32 fighter, root;
    u32 children;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"no fighter", 0, joint(0), 31, {Ground_GetP1Fighter}},
      {"no root joint", kFighter, 0, 31, {Ground_GetP1Fighter, ftLib_GetPos}},
      {"a root without children", kFighter, joint(0), 0, {Ground_GetP1Fighter, ftLib_GetPos}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    fighter = c.fighter;
    f.set_u32(kGObj + 0x28, c.root);
    chain(c.children);
    set_car(0, kCourseCar);
    const auto log = call_logged(kMover, {kGObj});
    std::vector<u32> targets;
    for (const auto& k : f.calls()) targets.push_back(k.target);
    EXPECT_EQ(targets, c.calls);
    // This course car has speed 0.25, so a frame that was not cut short would have moved it to
    // 0.5.
    EXPECT_EQ(field(0, kCoursePos), 0.25f);
    // rfind with position 0 returns 0 only for a text that begins with 816, so a store to any
    // other address range fails the test.
    for (const auto& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;  // its frame only
  }
}

// Runs all four states in one frame. The speeds keep each car short of its leave or end point, so
// positions, lanes and rolls change while the states do not.
TEST_F(TremlowMover, EachStatePlacesItsCar) {
  set_car(0, kRoadCar);
  set_car(2, kCourseCar);
  set_car(5, kToCourseCar);
  set_car(7, kToRoadCar);
  f.set_u8(car(1), 0x7F);  // inactive: skipped whatever its other bits
  f.set_f32(car(1) + kRoadPos, 0.5f);
  f.set_f32(car(1) + kRoadSpeed, 0.25f);
  // A marker in the x translation of the inactive slot's joint: it survives only if the mover
  // steps over that joint without placing a car on it.
  f.set_u32(joint(2) + 0x38, 0x12345678);
  call(kMover, {kGObj});
  // Road: lane 0.5 stepped down to 0.375; edge 0 (16, 0, 0) to edge 1 (16, 0, 16).
  EXPECT_EQ(field(0, kRoadPos), 0.5f);
  EXPECT_EQ(field(0, kLaneF), 0.375f);
  EXPECT_EQ(field(0, kCoursePos), 0.1f);  // advanced by its speed of 0
  // Both edges are at x = 32 * 0.5 = 16, and lane 0.375 of the 16 units between them gives z = 6.
  EXPECT_EQ(translation(joint(1)), (std::vector<f32>{16.0f, 0.0f, 6.0f}));
  EXPECT_EQ(rotation(joint(1)), (std::vector<f32>{-0.75f, 0.25f, 0.0625f}));
  // Course: (32, 8, 2) lifted by 2 along the up-vector; the basis' angles.
  EXPECT_EQ(field(2, kCoursePos), 0.5f);
  EXPECT_EQ(field(2, kRoll), 0.5f);
  EXPECT_EQ(translation(joint(3)), (std::vector<f32>{32.0f, 10.0f, 2.0f}));
  EXPECT_EQ(rotation(joint(3)), (std::vector<f32>{0.1f, 0.2f, 0.3f}));
  // To the course: weight (0.75 - 0.5) / (1 - 0.5), lane 0.25 moving to 0.75 by half.
  EXPECT_EQ(translation(joint(6)), (std::vector<f32>{16.0f, 5.0f, 5.0f}));
  // A car on its way to the course ends the frame with the same angles as a road car.
  EXPECT_EQ(rotation(joint(6)), (std::vector<f32>{-0.75f, 0.25f, 0.0625f}));
  // To the road: weight 0.5, the roll faded to 0.25.
  EXPECT_EQ(translation(joint(8)), (std::vector<f32>{28.0f, 5.0f, 7.0f}));
  // A car on its way to the road ends the frame with the angles of the course basis.
  EXPECT_EQ(rotation(joint(8)), (std::vector<f32>{0.1f, 0.2f, 0.3f}));
  // The inactive slot is skipped but its joint is consumed.
  EXPECT_EQ(field(1, kRoadPos), 0.5f);
  EXPECT_EQ(word(joint(2) + 0x38), 0x12345678u);
  // No state changed.
  EXPECT_EQ(byte(car(0)), 0x80);
  EXPECT_EQ(byte(car(2)), 0x84);
  EXPECT_EQ(byte(car(5)), 0x88);
  EXPECT_EQ(byte(car(7)), 0x8C);
  // The roll handed to the rotation: the course car's, the blend's roll, the faded roll.
  std::vector<f64> angles;
  // The road car adds no entry, so the three angles belong to slots 2, 5 and 7. The to-course roll
  // of 0.3 is handed on unstepped, although its target is 0.
  for (const auto& c : f.calls_to(lbVector_RotateAboutUnitAxis)) angles.push_back(c.farg(1));
  EXPECT_EQ(angles, (std::vector<f64>{0.5, f64(0.3f), 0.25}));
  // The heading's atan2 takes y, then x.
  const auto heading = f.calls_to(atan2f);
  ASSERT_EQ(heading.size(), 3u);
  EXPECT_EQ(heading[0].farg(1), 4.0);
  EXPECT_EQ(heading[0].farg(2), 3.0);
  EXPECT_TRUE(f.calls_to(Ground_801C53EC).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// One car in each state makes a single frame pass through the planted call sites, so the recorded
// site numbers show the order in which the states' code was reached.
TEST_F(TremlowMover, CallSitesFollowTheStatesInOrder) {
  struct Site {
    u32 target, count;
  };
  // The nine spline points are two edges for the road car, one course point for the course car,
  // and all three for each of the two blending cars.
  const Site planted[] = {{splGetSplinePoint, 9}, {lbShadow_8000E9F0, 6},       {lbVector_Diff, 5},
                          {lbVector_Add, 8},      {atan2f, 3},                  {PSVECCrossProduct, 6},
                          {lbVector_RotateAboutUnitAxis, 3}, {kSnap, 9},        {Ground_801C5AEC, 3},
                          {Ground_801C0498, 3},   {TUL_JObjSetMtxDirtySub, 4}};
  // The blocks lie 0x40 bytes apart, room for sixteen four-byte call instructions, so up to nine
  // sites fit without running into the next block. The check below must use the same offsets.
  for (u32 k = 0; k < std::size(planted); ++k) plant_sites(kMover, 0x10 + 0x40 * k, planted[k].target, planted[k].count);
  // The normaliser as a recording stand-in (the geometry's vectors are unit ones already).
  f.stub(kSnap);
  set_car(0, kRoadCar);
  set_car(2, kCourseCar);
  set_car(5, kToCourseCar);
  set_car(7, kToRoadCar);
  call(kMover, {kGObj});
  for (u32 k = 0; k < std::size(planted); ++k) {
    SCOPED_TRACE(planted[k].target);
    std::vector<u32> want;
    if (planted[k].target == TUL_JObjSetMtxDirtySub) {
      // The dirty call is the exception: its four sites are passed once per car, giving 0, 1, 2, 3
      // four times over.
      for (u32 n = 0; n < 4; ++n) want.insert(want.end(), {0, 1, 2, 3});
    } else {
      // The other callees are reached once from each site, in rising order.
      for (u32 s = 0; s < planted[k].count; ++s) want.push_back(s);
    }
    EXPECT_EQ(sites(kMover, 0x10 + 0x40 * k, planted[k].target), want);
  }
}

// Covers every move between the four states, and the strict comparison at both leave points: a car
// that lands exactly on one keeps its state.
TEST_F(TremlowMover, StateChanges) {
  struct Case {
    std::string what;
    TremlowMover::CarSetup car;
    // The ground's byte at 0xC4, shared by all cars. Bit 0x40 says the pass sound was played and
    // 0x80 that the warning is showing.
    u8 traffic_before;
    u8 flags_after, traffic_after;
    std::vector<std::pair<u32, f32>> fields;  // after the frame
    // Values for the stubbed TUL_Randf. Their number is also the number of draws expected, so a
    // car that keeps its state must draw nothing.
    std::vector<f32> draws;
  };
  // In the first case 0.5 + 0.4375 = 0.9375 passes 0.875 and becomes the blend start, and the draw
  // 0.75 gives the roll target 2 * 0.75 - 0.5 = 1. Going to the road, the draw itself becomes the
  // lane target and flag 0x02 is cleared.
  const std::vector<Case> cases = {
      {"road to course past the leave point",
       {0x83, 0.5f, 0.4375f, 0.5f, 0.5f, 0.6f, 0.0f, 0.7f, 0.0f, 0.0f},
       0x00, 0x8B, 0x00,
       {{kCoursePos, 0.0625f}, {kRoll, 0.0625f}, {kRollTarget, 1.0f}, {kBlendStart, 0.9375f}, {kRoadPos, 0.9375f}},
       {0.75f}},
      {"road exactly at the leave point stays", {0x80, 0.75f, 0.125f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
       0x00, 0x80, 0x00, {{kRoadPos, 0.875f}}, {}},
      {"course to road", {0x87, 0.0f, 0.0f, 0.1f, 0.1f, 0.75f, 0.25f, 0.0f, 0.0f, 0.0f},
       0xC1, 0x8D, 0xC1,
       {{kRoadPos, 0.0625f}, {kLaneF, 0.75f}, {kLaneTarget, 0.375f}, {kBlendStart, 1.0f}, {kCoursePos, 1.0f}},
       {0.375f}},
      {"course exactly at the leave point stays", {0x84, 0.0f, 0.0f, 0.1f, 0.1f, 0.75f, 0.0625f, 0.0f, 0.0f, 0.0f},
       0x00, 0x84, 0x00, {{kCoursePos, 0.8125f}}, {}},
      {"the warning car to the road clears the pass sound", {0xC7, 0.0f, 0.0f, 0.1f, 0.1f, 0.75f, 0.25f, 0.0f,
                                                              0.0f, 0.0f},
       0x41, 0xCD, 0x01, {{kBlendStart, 1.0f}}, {0.375f}},
      {"to the course ends at the end", {0x88, 0.95f, 0.5f, 0.25f, 0.0f, 0.0f, 0.125f, 0.0f, 0.0f, 0.5f},
       0x00, 0x84, 0x00, {{kRoadPos, 1.0f}}, {}},
      {"to the road ends at the end", {0x8E, 0.0f, 0.25f, 0.75f, 0.0f, 0.95f, 0.5f, 0.5f, 0.0f, 0.5f},
       0x00, 0x82, 0x00, {{kCoursePos, 1.0f}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the draw count at the end of the loop would include the cases before.
    f.clear_calls();
    set_car(3, c.car);
    f.set_u8(kGround + 0xC4, c.traffic_before);
    randf = {c.draws.begin(), c.draws.end()};
    call(kMover, {kGObj});
    EXPECT_EQ(byte(car(3)), c.flags_after);
    EXPECT_EQ(byte(kGround + 0xC4), c.traffic_after);
    for (const auto& [off, v] : c.fields) EXPECT_EQ(field(3, off), v) << off;
    EXPECT_EQ(f.calls_to(TUL_Randf).size(), c.draws.size());
  }
}

TEST_F(TremlowMover, BlendEndingInOneFrameUsesWeightOne) {
  // 0.95 + 0.5 is held at 1, so the road point drops out of the blend. The course position 0.125
  // gives (8, 8, 2), lifted by 2.
  set_car(4, {0x88, 0.95f, 0.5f, 0.25f, 0.0f, 0.0f, 0.125f, 0.0f, 0.0f, 0.5f});
  call(kMover, {kGObj});
  // Weight (1 - 0.5) / (1 - 0.5): the course point (8, 10, 2).
  EXPECT_EQ(translation(joint(5)), (std::vector<f32>{8.0f, 10.0f, 2.0f}));
}

// Lanes move by at most 0.125 a frame and rolls by at most 0.0625. When less than a step is left,
// the value must land on the target exactly instead of swinging around it.
TEST_F(TremlowMover, LaneAndRollStepsNeverOvershoot) {
  struct Case {
    f32 value, target, want;
  };
  const std::vector<Case> lanes = {{0.5f, 0.25f, 0.375f}, {0.3f, 0.35f, 0.35f}, {0.35f, 0.3f, 0.3f},
                                   {0.5f, 0.5f, 0.5f},    {0.0f, 1.0f, 0.125f}};
  for (const Case& c : lanes) {
    SCOPED_TRACE(c.value);
    // Position and speed are 0, so the car never reaches the leave point and only the lane can
    // change.
    set_car(0, {0x80, 0.0f, 0.0f, c.value, c.target, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    call(kMover, {kGObj});
    EXPECT_EQ(field(0, kLaneF), c.want);
    EXPECT_EQ(field(0, kLaneTarget), c.target);
  }
  // From 0.5 a full step gives 0.4375. From 0.3 to 0.32 only 0.02 is left, so the target is taken,
  // and the negative pair checks the same in the other direction.
  const std::vector<Case> rolls = {{0.5f, 0.25f, 0.4375f}, {0.3f, 0.32f, 0.32f}, {-0.3f, -0.32f, -0.32f},
                                   {0.5f, 0.5f, 0.5f}};
  for (const Case& c : rolls) {
    SCOPED_TRACE(c.value);
    set_car(0, {0x84, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.value, c.target, 0.0f});
    call(kMover, {kGObj});
    EXPECT_EQ(field(0, kRoll), c.want);
  }
}

TEST_F(TremlowMover, ParametersClampAtTheEnd) {
  // Both parameters advance in the course state: the road's 0.75 + 0.5 is cut to 1, while the
  // course's 0.625 + 0.25 stays 0.875. With the usual leave point that would start a change of
  // state and reset the road position.
  set_car(0, {0x84, 0.75f, 0.5f, 0.0f, 0.0f, 0.625f, 0.25f, 0.0f, 0.0f, 0.0f});
  f.set_f32(kKCourseLeave, 2.0f);  // no change to the road
  call(kMover, {kGObj});
  EXPECT_EQ(field(0, kRoadPos), 1.0f);
  EXPECT_EQ(field(0, kCoursePos), 0.875f);
}

// Puts the car at the same place every frame, so the cases need only move the player around it.
struct TremlowProximity : TremlowMover {
  // A course car at (32, 10, 2) in slot 6 (joint 7).
  void course_car(u8 flags) { set_car(6, {flags, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f}); }
  void player(f32 x, f32 y, f32 z) {
    pos[0] = x;
    pos[1] = y;
    pos[2] = z;
  }
};

// The proximity test uses squares in x and z around the car, half-widths 50 and 10, edges
// excluded. The outer one plays the pass sound once. The inner one shakes the camera every frame
// but draws for a sound only while the car's 0x02 is clear.
TEST_F(TremlowProximity, ANormalCarPassingThePlayer) {
  struct Case {
    std::string what;
    f32 x, z;
    u8 car_before, traffic_before;
    std::vector<u32> draws;
    std::vector<u32> sounds;
    u32 quakes;
    u8 car_after, traffic_after;
    std::vector<u32> draw_ranges;
  };
  // The car is at x 32, z 2, so x 82 or z 52 is exactly 50 away and x 42 exactly 10, all three
  // outside. A first draw below 40 of 100 allows a sound, and a second of 3 picks 490005, 490004
  // or 490003.
  const std::vector<Case> cases = {
      {"far", 100.0f, 2.0f, 0x84, 0x00, {}, {}, 0, 0x84, 0x00, {}},
      {"outer square", 62.0f, 2.0f, 0x84, 0x00, {}, {490006}, 0, 0x84, 0x40, {}},
      {"outer square, pass sound done", 62.0f, 2.0f, 0x84, 0x40, {}, {}, 0, 0x84, 0x40, {}},
      {"at the outer edge", 82.0f, 2.0f, 0x84, 0x00, {}, {}, 0, 0x84, 0x00, {}},
      {"z outside", 32.0f, 52.0f, 0x84, 0x00, {}, {}, 0, 0x84, 0x00, {}},
      {"inner square, sound 0", 37.0f, -3.0f, 0x84, 0x40, {39, 0}, {490005}, 1, 0x86, 0x40, {100, 3}},
      {"inner square, sound 1", 37.0f, -3.0f, 0x84, 0x40, {0, 1}, {490004}, 1, 0x86, 0x40, {100, 3}},
      {"inner square, sound 2, and the pass sound", 27.0f, 11.0f, 0x84, 0x00, {5, 2}, {490006, 490003}, 1, 0x86,
       0x40, {100, 3}},
      {"inner square, no sound drawn", 37.0f, -3.0f, 0x84, 0x40, {40}, {}, 1, 0x86, 0x40, {100}},
      {"inner square again", 37.0f, -3.0f, 0x86, 0x40, {}, {}, 1, 0x86, 0x40, {}},
      {"at the inner edge", 42.0f, 2.0f, 0x84, 0x40, {}, {}, 0, 0x84, 0x40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    course_car(c.car_before);
    f.set_u8(kGround + 0xC4, c.traffic_before);
    player(c.x, 1.0e6f, c.z);  // y is not tested
    randi = {c.draws.begin(), c.draws.end()};
    call(kMover, {kGObj});
    EXPECT_EQ(sound_ids(), c.sounds);
    const auto quakes = f.calls_to(Camera_RequestQuake);
    EXPECT_EQ(quakes.size(), c.quakes);
    for (const auto& q : quakes) {
      EXPECT_EQ(q.arg(3), 1u);
      EXPECT_EQ(q.arg(4), 0u);
    }
    EXPECT_EQ(byte(car(6)), c.car_after);
    EXPECT_EQ(byte(kGround + 0xC4), c.traffic_after);
    std::vector<u32> ranges;
    for (const auto& d : f.calls_to(TUL_Randi)) ranges.push_back(d.arg(3));
    // Ranges of 100 and then 3 show that the second draw is made only when the first allowed a
    // sound: the draw of 40 leaves 100 alone.
    EXPECT_EQ(ranges, c.draw_ranges);
    EXPECT_TRUE(f.calls_to(un_802FD604).empty());
  }
}

// The warning car uses the inner square only to show or drop the warning. Traffic bit 0x80 holds
// that it is showing, so sound and count go out on entry alone, and leaving clears the bit for the
// next entry.
TEST_F(TremlowProximity, TheWarningCarWarnsOncePerEntry) {
  struct Case {
    std::string what;
    f32 x, count;
    u8 traffic_before, traffic_after;
    std::vector<u32> sounds;
    u32 warned;  // the count handed on, 0xFFFFFFFF: none
  };
  // The count is cut toward zero: 90.7 becomes 90, and -2.5 becomes -2, which is 0xFFFFFFFE.
  // Player x 37 is inside the outer square too, yet no pass sound is expected and 0x40 keeps its
  // value.
  const std::vector<Case> cases = {
      {"entering", 37.0f, 90.7f, 0x00, 0x80, {490001}, 90},
      {"entering, negative count", 37.0f, -2.5f, 0x40, 0xC0, {490001}, 0xFFFFFFFE},
      {"still inside", 37.0f, 90.7f, 0x80, 0x80, {}, 0xFFFFFFFF},
      {"left the inner square", 62.0f, 90.7f, 0x80, 0x00, {}, 0xFFFFFFFF},
      {"outside, not shown", 62.0f, 90.7f, 0x40, 0x40, {}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    course_car(0xC4);
    f.set_u32(joint(7) + 0x38, 0xABCDEF01);
    f.set_f32(kParams + 0x4C, c.count);
    f.set_u8(kGround + 0xC4, c.traffic_before);
    player(c.x, 0.0f, 2.0f);
    call(kMover, {kGObj});
    EXPECT_EQ(sound_ids(), c.sounds);
    EXPECT_EQ(byte(kGround + 0xC4), c.traffic_after);
    const auto warn = f.calls_to(un_802FD604);
    // 0xFFFFFFFF stands for no call in the table, so a count of -1 could not be told apart from it
    // and is not among the cases.
    ASSERT_EQ(warn.size(), c.warned == 0xFFFFFFFF ? 0u : 1u);
    if (!warn.empty()) {
      EXPECT_EQ(warn[0].arg(3), c.warned);
    }
    EXPECT_TRUE(f.calls_to(Camera_RequestQuake).empty());
    EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
    EXPECT_EQ(word(joint(7) + 0x38), 0xABCDEF01u);  // never placed
    EXPECT_EQ(byte(car(6)), 0xC4);
  }
}

// A single course car sets its three rotation angles, and each setter checks the joint first,
// giving three asserts with different line numbers.
TEST_F(TremlowProximity, RotationAssertsOnAQuaternionJoint) {
  plant_sites(kMover, 0x100, kAssert, 11);
  course_car(0x84);
  f.set_u32(joint(7) + 0x14, 0x00020000);
  call(kMover, {kGObj});
  // The stubbed assert returns, so the mover carries on through all three checks and still stores
  // the angles compared at the end.
  EXPECT_EQ(assert_lines(), (std::vector<u32>{640, 661, 682}));
  for (const auto& a : f.calls_to(kAssert)) {
    EXPECT_EQ(a.arg(3), kJointFile);
    EXPECT_EQ(a.arg(5), 0x803E6250u);
  }
  // Sites count from 0 over the eleven planted calls. The ones in between belong to checks that
  // pass for this joint.
  EXPECT_EQ(sites(kMover, 0x100, kAssert), (std::vector<u32>{3, 6, 9}));
  EXPECT_EQ(rotation(joint(7)), (std::vector<f32>{0.1f, 0.2f, 0.3f}));
}

TEST_F(TremlowProximity, ACarWithoutAJointAsserts) {
  // Slot 6 needs joint 7, but the chain now ends at joint 4, so the walk reaches the car with a
  // null joint.
  chain(4);
  course_car(0x84);
  struct Stop {};
  // Throwing leaves the mover at the assert. If the stub returned, the code after it would go on
  // with the null joint.
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  EXPECT_THROW(call(kMover, {kGObj}), Stop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 916u);
  EXPECT_EQ(a.arg(5), kJointNull);
}

}  // namespace
}  // namespace stage_tremlow_route_mover_test
}  // namespace korv::game::stage_tremlow_route_mover_test
