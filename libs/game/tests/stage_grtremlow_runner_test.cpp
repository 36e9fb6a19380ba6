// The race track's centre-stop runner on the port fixture: the entry probe,
// the dispatch, the idle state's slot count, spawn point and its three
// blocker tests, entering, the stop count, the car-slot claim, leaving and
// the hand-over, and the motion step's tilt easing, riding height and
// bounded height step, each call with its return address.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "stage_grtremlow_probe_stand_ins.h"

namespace korv::game::stage_grtremlow_runner_test {
namespace {

namespace tw = stage_grtremlow_objects;

constexpr u32 kRunner = tw::kRunner, kGround = tw::kGround, kJoint = tw::kJoint, kCarGround = tw::kCarGround;
constexpr f32 kNoFloor = tw::kNoFloor;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The lowest finite float, given as the platform height when no platform should count. A real
// floor height compares above it, so the floor alone decides the result.
constexpr f32 kNone = -3.4028234663852886e38f;
// Slot i starts at 0xE4 + 0x54 x i in the cars' ground data, so slots 0, 1 and 2 begin at 0xE4,
// 0x138 and 0x18C. The byte at +1 is the slot's state, where zero means free, and the word at +4
// is cleared when the slot is claimed.
u32 car_slot(u32 i) { return kCarGround + 0xE4 + 0x54 * i; }

using Calls = std::vector<std::pair<u32, u32>>;
// The entry probe's calls, in every state.
const Calls kProbe = {{tw::kFloor, 0x801E944C}, {tw::kAtan2, 0x801E9488}, {tw::kEuler, 0x801E94AC},
                      {tw::kVecAdd, 0x801E94B8}, {tw::kEuler, 0x801E94D8}, {tw::kVecAdd, 0x801E94E4}};
// Takes the first list by value, so appending to it leaves the shared kProbe list unchanged for
// the next case.
Calls then(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Adds the two blocker answers and the tuning values on which the expected numbers rest. The stubs
// read the members when they are called, so a test sets car_blocked or joint_blocked before run
// and need not register a stub again. Both start at zero, which means nothing is in reach.
struct TremlowRunnerStates : stage_grtremlow_probes::ProbedObjects {
  u32 car_blocked = 0, joint_blocked = 0;
  TremlowRunnerStates() {
    f.stub(tw::kVehicleBlock, [this](rt::Cpu& c) { c.regs.gpr[3] = car_blocked; });
    f.stub(tw::kCarJointBlock, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_blocked; });
    // Added to the ground under the joint to get its riding height: a floor at 5 gives a target of
    // 5 + 3 = 8 in most tests.
    param(0xCC, 3.0f);
    param(0xD0, 1.5f);
    param(0xD4, 0.5f);
    param(0xD8, 40.0f);
    // These last four values shape the height step. With them a gap of 1 moves the joint by a
    // quarter of itself, 0.25, and a gap of 8 or 12 is held to a step of 1 in either direction.
    param(0xE4, 4.0f);
    param(0xE8, 1.0f);
    param(0xEC, 4.0f);
    param(0xF0, 1.0f);
  }
  u8 state() { return rt::read8(cpu, kGround + 0xC4); }
  void set_state(u8 s) { f.set_u8(kGround + 0xC4, s); }
  // Idle treats a nonzero word as a request and leaves it set; it is cleared only when the runner
  // hands over after leaving.
  void request() { f.set_u32(kCarGround + 0xCC, 1); }
};

TEST_F(TremlowRunnerStates, EntryProbeAndTheStatesOutsideTheTable) {
  // The handled states are 0 to 3, so these take the first value past them, the top bit alone and
  // the byte's maximum. The pending request would start a spawn if one of them were mistaken for
  // idle.
  for (const u8 s : {u8(4), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(int(s));
    set_state(s);
    request();
    // The probed points pile up across the loop's passes, so they are emptied here to make index 0
    // this pass's entry probe.
    probed.clear();
    set_translation(30.0f, 8.0f, -2.0f);
    run(kRunner);
    EXPECT_EQ(calls_with_returns(), then(kProbe, {{tw::kUpdateColl, 0x801E9F18}}));
    // The tests find the routine's locals through the stack pointer recorded at a call: the
    // position at sp + 208, the floor normal at sp + 172, the angles at sp + 160 and the two
    // rotated points at sp + 196 and sp + 184.
    const auto probe = f.calls_to(tw::kFloor).at(0);
    const u32 sp = probe.sp;
    EXPECT_EQ(probe.arg(3), sp + 208);
    EXPECT_EQ(probe.arg(4), sp + 172);
    EXPECT_EQ(f32(probe.farg(1)), 60.0f);
    EXPECT_EQ(probed.at(0), (std::array<f32, 3>{30.0f, 8.0f, -2.0f}));
    EXPECT_EQ(f32(f.calls_to(tw::kAtan2).at(0).farg(1)), -0.6f);
    // The third word of the angle vector that starts at sp + 160. It holds the slope angle of 0.25
    // that later becomes the tilt target.
    EXPECT_EQ(tw::f32_of(cpu, sp + 168), 0.25f);
    const auto euler = f.calls_to(tw::kEuler);
    EXPECT_EQ(euler.at(0).arg(3), sp + 196);
    EXPECT_EQ(euler.at(0).arg(4), sp + 160);
    EXPECT_EQ(euler.at(1).arg(3), sp + 184);
    // Point A: (12, 0, 0) lifted by the rotation, plus pos; point B from -6.
    EXPECT_EQ(point_at(sp + 196), (std::array<f32, 3>{42.0f, 9.0f, -2.0f}));
    EXPECT_EQ(point_at(sp + 184), (std::array<f32, 3>{24.0f, 9.0f, -2.0f}));
    EXPECT_EQ(f.calls_to(tw::kUpdateColl).at(0).arg(3), tw::kGObj);
    EXPECT_EQ(state(), s);
  }
}

TEST_F(TremlowRunnerStates, NullJointStopsAtTheEntryAssert) {
  struct AssertStop {};
  // Throwing from the stub ends the run at the assert. If the stub returned, the routine would go
  // on to use the null joint, and the last check, that no floor was probed, could not hold.
  f.stub(tw::kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(tw::kGObj + 0x28, 0);
  EXPECT_THROW(run(kRunner), AssertStop);
  const auto a = f.calls_to(tw::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D46A8u);
  EXPECT_EQ(a[0].arg(4), 979u);
  EXPECT_EQ(a[0].arg(5), 0x804D46B0u);
  EXPECT_EQ(a[0].lr, 0x801E9424u);
  EXPECT_TRUE(f.calls_to(tw::kFloor).empty());
}

TEST_F(TremlowRunnerStates, NoFloorUnderTheJointTakesTheDefaultNormal) {
  set_state(4);
  // Floor answers are used up in call order. One entry is enough here because state 4 makes no
  // second probe; tests of the other states give the entry probe's answer first and the state's
  // own probe second.
  floors = {kNoFloor};
  run(kRunner);
  const u32 sp = f.calls_to(tw::kFloor).at(0).sp;
  EXPECT_EQ(point_at(sp + 172), (std::array<f32, 3>{0.0f, 1.5f, 0.0f}));
  const auto atan = f.calls_to(tw::kAtan2).at(0);
  // The slope's first argument is the negated x of the normal, so x = 0 gives -0.0. The bits are
  // compared because -0.0 == 0.0 holds for floats and would hide a lost negation.
  EXPECT_EQ(std::bit_cast<u64>(atan.farg(1)), std::bit_cast<u64>(-0.0));
  EXPECT_EQ(f32(atan.farg(2)), 1.5f);
}

TEST_F(TremlowRunnerStates, IdleWaitsForTheRequestAndForAtMostOneCar) {
  struct Case {
    const char* what;
    u32 request;
    u8 s0, s1, s2;
    bool spawns;
  };
  // A slot counts as in use when its state byte is nonzero, whatever the value, so 0x80 and 0xFF
  // each count as one car. One used slot still allows a spawn and two do not. The request is
  // tested against zero and not as a positive number, which the top-bit case shows.
  const Case cases[] = {
      {"no request", 0, 0, 0, 0, false},        {"request, all cars idle", 1, 0, 0, 0, true},
      {"one car in use", 1, 0, 0x80, 0, true},  {"two cars in use", 1, 1, 0, 2, false},
      {"three cars in use", 1, 3, 3, 3, false}, {"a request word of the top bit", 0x80000000, 0, 0, 0xFF, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(0);
    f.set_u32(kCarGround + 0xCC, k.request);
    f.set_u8(car_slot(0) + 1, k.s0);
    f.set_u8(car_slot(1) + 1, k.s1);
    f.set_u8(car_slot(2) + 1, k.s2);
    run(kRunner);
    EXPECT_EQ(state(), k.spawns ? 1 : 0);
    const auto maps = f.calls_to(tw::kMapGObj);
    ASSERT_GE(maps.size(), 1u);
    EXPECT_EQ(maps[0].lr, 0x801E9508u);
    EXPECT_EQ(maps[0].arg(3), 32u);
    // The cars' ground is looked up a second time only after a request has been seen, so the case
    // without one must not ask for index 1.
    if (k.request != 0) {
      EXPECT_EQ(maps.at(1).lr, 0x801E9524u);
    }
    // Clearing the spawn point is the first step after the idle checks pass, so this call shows
    // whether a spawn was tried. The request word stays as it was in either case.
    EXPECT_EQ(f.calls_to(tw::kMemzero).size(), k.spawns ? 1u : 0u);
    EXPECT_EQ(rt::read32(cpu, kCarGround + 0xCC), k.request);
  }
}

TEST_F(TremlowRunnerStates, SpawnCallsArgumentsAndStores) {
  set_state(0);
  request();
  set_translation(30.0f, 8.0f, -2.0f);
  // A rotation that the spawn must leave alone. Since the motion step does not run in the spawn
  // frame, 0.75 is still there at the end.
  f.set_f32(kJoint + 0x24, 0.75f);
  // The prefixes keep stores to the pages of the runner's ground data and its joint. The strings
  // hold raw bits: C35E0000 is -222, 41000000 is 8 and 3FC00000 is 1.5.
  const std::vector<std::string> stores = stores_of(kRunner, {"80702", "80703"});
  EXPECT_EQ(calls_with_returns(),
            then(kProbe, {{tw::kMapGObj, 0x801E9508},
                          {tw::kMapGObj, 0x801E9524},
                          {tw::kMemzero, 0x801E95B0},
                          {tw::kBlastLeft, 0x801E95B4},
                          {tw::kFloor, 0x801E95D0},
                          {tw::kScale, 0x801E95F0},
                          {tw::kScale, 0x801E95FC},
                          {tw::kVehicleBlock, 0x801E9620},
                          {tw::kScale, 0x801E962C},
                          {tw::kCarJointBlock, 0x801E964C},
                          {tw::kCamRight, 0x801E965C},
                          {tw::kCamLeft, 0x801E9664},
                          {tw::kCamBottom, 0x801E966C},
                          {tw::kCamTop, 0x801E9674},
                          {tw::kPlatformTop, 0x801E9684},
                          {tw::kMtxDirty, 0x801E9760},
                          {tw::kClearFlagsAll, 0x801E9780},
                          {tw::kUpdateColl, 0x801E9F18}}));
  // Twelve bytes clear all three coordinates, and only x is filled in before the probe. That is
  // why the probed point has y and z of zero rather than the joint's 8 and -2.
  const auto zero = f.calls_to(tw::kMemzero).at(0);
  const u32 sp = zero.sp;
  EXPECT_EQ(zero.arg(3), sp + 208);
  EXPECT_EQ(zero.arg(4), 12u);
  const auto probe = f.calls_to(tw::kFloor).at(1);
  EXPECT_EQ(probe.arg(3), sp + 208);
  EXPECT_EQ(probe.arg(4), 0u);
  EXPECT_EQ(f32(probe.farg(1)), 60.0f);
  EXPECT_EQ(probed.at(1), (std::array<f32, 3>{-222.0f, 0.0f, 0.0f}));  // left blast zone - 12
  // The expected reaches follow from a stage scale s of 2: 1.25 x (4 x 2) = 10 across and 3 x 2 =
  // 6 in height.
  const auto cars = f.calls_to(tw::kVehicleBlock).at(0);
  EXPECT_EQ(cars.arg(3), kJoint);
  EXPECT_EQ(cars.arg(4), sp + 208);
  EXPECT_EQ(cars.arg(5), 1u);
  EXPECT_EQ(f32(cars.farg(1)), 10.0f);  // 1.25 x (4 x s)
  EXPECT_EQ(f32(cars.farg(2)), 6.0f);   // 3 x s
  const auto joint = f.calls_to(tw::kCarJointBlock).at(0);
  EXPECT_EQ(joint.arg(3), sp + 208);
  EXPECT_EQ(joint.arg(4), 1u);
  EXPECT_EQ(f32(joint.farg(1)), 10.0f);
  EXPECT_EQ(f32(joint.farg(2)), 9.0f);  // the constant, not the cars' reach
  // The camera bounds are fetched in the order right, left, bottom, top but passed as top, bottom,
  // left, right, so a swapped pair would show up in these four values.
  const auto top = f.calls_to(tw::kPlatformTop).at(0);
  EXPECT_EQ(f32(top.farg(1)), 120.0f);
  EXPECT_EQ(f32(top.farg(2)), -60.0f);
  EXPECT_EQ(f32(top.farg(3)), -150.0f);
  EXPECT_EQ(f32(top.farg(4)), 150.0f);
  const auto show = f.calls_to(tw::kClearFlagsAll).at(0);
  EXPECT_EQ(show.arg(3), kJoint);
  EXPECT_EQ(show.arg(4), 0x10u);
  // Translation (-222, 5 + 3, 0), target y, x speed, state; no motion step.
  EXPECT_EQ(stores, (std::vector<std::string>{"80703038: C35E0000", "8070303C: 41000000", "80703040: 00000000",
                                              "807020D0: 41000000", "807020D8: 3FC00000", "807020C4: 01"}));
  EXPECT_EQ(joint_f32(0x24), 0.75f);
}

// The three blockers are tested in turn and the first hit ends the search: a blocking car skips
// the joint test, and either of them skips the camera and platform query. A blocked spawn keeps
// its x but takes y = 120 + 7 = 127, seven above the camera's top, instead of 5 + 3 = 8.
TEST_F(TremlowRunnerStates, SpawnBlockersPutItAboveTheCamera) {
  struct Case {
    const char* what;
    u32 cars, joint;
    f32 platform;
    f32 want_y;
    u32 want_joint_tests, want_cams;
  };
  // The platform blocks when its height is at or above the spawn height of 8, so 8.0 blocks and
  // 7.99 does not. A NaN fails the comparison and leaves the spawn at 8.
  const Case cases[] = {
      {"a car in reach", 1, 0, kNone, 127.0f, 0, 0},
      {"the cars' own joint in reach", 0, 1, kNone, 127.0f, 1, 0},
      {"a platform level with the spawn", 0, 0, 8.0f, 127.0f, 1, 1},
      {"a platform just below", 0, 0, 7.99f, 8.0f, 1, 1},
      {"a NaN platform", 0, 0, kNaN, 8.0f, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(0);
    request();
    car_blocked = k.cars;
    joint_blocked = k.joint;
    platform_y = k.platform;
    run(kRunner);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(joint_f32(0x3C), k.want_y);
    EXPECT_EQ(ground_f32(0xD0), k.want_y);
    EXPECT_EQ(f.calls_to(tw::kCarJointBlock).size(), k.want_joint_tests);
    EXPECT_EQ(f.calls_to(tw::kCamRight).size(), k.want_cams);
    const bool blocked = k.want_y == 127.0f;
    const auto tops = returns_of(tw::kCamTop);
    std::vector<u32> want_tops;
    // The camera's top is read once for the platform query and again when the spawn is moved up. A
    // car or joint hit therefore gives only the second address, a platform hit gives both, and a
    // free spawn only the first.
    if (k.want_cams) want_tops.push_back(0x801E9674);
    if (blocked) want_tops.push_back(0x801E96A4);
    EXPECT_EQ(tops, want_tops);
  }
}

TEST_F(TremlowRunnerStates, SpawnWithoutAFloorStaysIdle) {
  set_state(0);
  request();
  // The entry probe finds ground at 5 and the spawn's own probe finds none. The spawn then stops
  // before the first scale call, so the joint's x stays at 30 while the local point keeps the
  // place that was probed.
  floors = {5.0f, kNoFloor};
  set_translation(30.0f, 8.0f, -2.0f);
  run(kRunner);
  EXPECT_EQ(state(), 0);
  EXPECT_TRUE(f.calls_to(tw::kScale).empty());
  EXPECT_EQ(f.calls_to(tw::kUpdateColl).at(0).lr, 0x801E9F18u);
  const u32 sp = f.calls_to(tw::kMemzero).at(0).sp;
  EXPECT_EQ(point_at(sp + 208), (std::array<f32, 3>{-222.0f, 0.0f, 0.0f}));
  EXPECT_EQ(joint_f32(0x38), 30.0f);
}

TEST_F(TremlowRunnerStates, SpawnHeightAtTheNoFloorValueReportsAndAsserts) {
  set_state(0);
  request();
  // The floor is a real answer here, three below the no-floor value. Adding the riding height of 3
  // lands exactly on that value, so the early floor check passes and the later check on the sum
  // reports.
  floors = {5.0f, kNoFloor - 3.0f};
  run(kRunner);
  const auto report = f.calls_to(tw::kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E2E98u);
  // The report takes a variable argument list, and a PowerPC caller must tell such a function
  // whether floating-point registers carry arguments. None do here.
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(report[0].lr, 0x801E96CCu);
  const auto a = f.calls_to(tw::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E2D78u);
  EXPECT_EQ(a[0].arg(4), 1739u);
  EXPECT_EQ(a[0].arg(5), 0x804D46B8u);
  EXPECT_EQ(a[0].lr, 0x801E96DCu);
}

TEST_F(TremlowRunnerStates, EnteringDrivesHoldsOrStops) {
  struct Case {
    const char* what;
    f32 x;
    u32 cars, joint;
    f32 stop_time;
    f32 want_speed;
    u8 want_state;
    u32 want_timer;
    u32 want_car_tests, want_joint_tests;
  };
  // The stop needs x strictly greater than 0, so the joint at exactly 0 still drives. Once past
  // the centre neither blocker test runs. The stop time becomes an integer by truncation, so 2.9
  // gives 2 and -0.5 gives 0; values out of range saturate and NaN gives 0x80000000, as the
  // PowerPC conversion does.
  const Case cases[] = {
      {"left of the centre drives", -30.0f, 0, 0, 40.0f, 1.5f, 1, 0x55, 1, 1},
      {"exactly at the centre keeps entering", 0.0f, 0, 0, 40.0f, 1.5f, 1, 0x55, 1, 1},
      {"a car in reach holds", -30.0f, 1, 0, 40.0f, 0.0f, 1, 0x55, 1, 0},
      {"the cars' joint in reach holds", -30.0f, 0, 1, 40.0f, 0.0f, 1, 0x55, 1, 1},
      {"past the centre stops", 0.5f, 0, 0, 40.0f, 0.0f, 2, 40, 0, 0},
      {"a stop time truncates", 0.5f, 0, 0, 2.9f, 0.0f, 2, 2, 0, 0},
      {"a negative stop time truncates toward zero", 0.5f, 0, 0, -0.5f, 0.0f, 2, 0, 0, 0},
      {"a huge stop time saturates", 0.5f, 0, 0, 3e9f, 0.0f, 2, 0x7FFFFFFF, 0, 0},
      {"a NaN stop time", 0.5f, 0, 0, kNaN, 0.0f, 2, 0x80000000, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(1);
    // The old count of 0x55 and the old speed of 9 differ from the expected results, so a kept
    // count can be told from a written one and a speed that was never stored would fail.
    f.set_u32(kGround + 0xC8, 0x55);
    f.set_f32(kGround + 0xD8, 9.0f);
    car_blocked = k.cars;
    joint_blocked = k.joint;
    param(0xD8, k.stop_time);
    set_translation(k.x, 8.0f, 0.0f);
    run(kRunner);
    EXPECT_EQ(ground_f32(0xD8), k.want_speed);
    EXPECT_EQ(state(), k.want_state);
    EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), k.want_timer);
    EXPECT_EQ(f.calls_to(tw::kVehicleBlock).size(), k.want_car_tests);
    EXPECT_EQ(f.calls_to(tw::kCarJointBlock).size(), k.want_joint_tests);
    // The motion step moves the joint by the speed in the same frame.
    EXPECT_EQ(joint_f32(0x38), k.x + k.want_speed);
    // The spawn also asks for the camera's bounds, but entering does not; the one query counted
    // here belongs to the motion step.
    EXPECT_EQ(f.calls_to(tw::kCamRight).size(), 1u);
  }
}

TEST_F(TremlowRunnerStates, EnteringCarTestsReachesAndReturnAddresses) {
  set_state(1);
  set_translation(-30.0f, 8.0f, 0.0f);
  run(kRunner);
  const Calls all = calls_with_returns();
  // Four scale calls, against three at the spawn: both reaches are computed afresh for each of the
  // two tests, so each test has its own pair of return addresses.
  const Calls want = {{tw::kScale, 0x801E97EC},        {tw::kScale, 0x801E97F8}, {tw::kVehicleBlock, 0x801E9818},
                      {tw::kScale, 0x801E9824},        {tw::kScale, 0x801E9830},
                      {tw::kCarJointBlock, 0x801E984C}};
  ASSERT_GE(all.size(), kProbe.size() + want.size());
  // Skips the six entry calls and compares only as many as the list names, so the motion step's
  // calls that follow do not matter here.
  EXPECT_EQ(Calls(all.begin() + kProbe.size(), all.begin() + kProbe.size() + want.size()), want);
  const auto cars = f.calls_to(tw::kVehicleBlock).at(0);
  const u32 sp = cars.sp;
  EXPECT_EQ(cars.arg(3), kJoint);
  EXPECT_EQ(cars.arg(4), sp + 208);
  EXPECT_EQ(cars.arg(5), 1u);
  EXPECT_EQ(f32(cars.farg(1)), 15.0f);  // 4 x s + 7
  EXPECT_EQ(f32(cars.farg(2)), 6.0f);   // 3 x s
  const auto joint = f.calls_to(tw::kCarJointBlock).at(0);
  EXPECT_EQ(joint.arg(3), sp + 208);
  EXPECT_EQ(joint.arg(4), 1u);
  EXPECT_EQ(f32(joint.farg(1)), 15.0f);
  EXPECT_EQ(f32(joint.farg(2)), 6.0f);  // formed again, not the spawn's constant
}

TEST_F(TremlowRunnerStates, StoppedCountsDownThenClaimsTheFirstFreeCarSlot) {
  struct Case {
    const char* what;
    u32 timer;
    u8 s0, s1, s2;
    u32 want_timer;
    u8 want_state;
    int claimed;  // -1: none
  };
  // The count is compared as a signed number. Above zero it drops by one and the state stays 2, so
  // a count of 1 becomes 0 and the runner leaves on the next frame. At zero or below the count is
  // not touched, which keeps 0x80000000 from wrapping, and the runner leaves even when no slot is
  // free.
  const Case cases[] = {
      {"a count left", 5, 0, 0, 0, 4, 2, -1},
      {"the last count", 1, 0, 0, 0, 0, 2, -1},
      {"used up: the first slot", 0, 0, 0, 0, 0, 3, 0},
      {"used up, first slot running", 0, 3, 0, 0, 0, 3, 1},
      {"a negative count, the top-bit state counts as in use", 0xFFFFFFFF, 0x80, 1, 0, 0xFFFFFFFF, 3, 2},
      {"the most negative count, no slot free", 0x80000000, 1, 2, 3, 0x80000000, 3, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(2);
    f.set_u32(kGround + 0xC8, k.timer);
    f.set_f32(kGround + 0xD8, 0.0f);
    const u8 states[] = {k.s0, k.s1, k.s2};
    for (u32 i = 0; i < 3; ++i) {
      f.set_u8(car_slot(i) + 1, states[i]);
      // A marker that tells a claimed slot from the others: claiming sets the state byte to 2 and
      // clears this word, while the remaining slots must keep both values.
      f.set_u32(car_slot(i) + 4, 0x77);
    }
    run(kRunner);
    EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), k.want_timer);
    EXPECT_EQ(state(), k.want_state);
    EXPECT_EQ(ground_f32(0xD8), k.want_state == 3 ? 1.5f : 0.0f);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(rt::read8(cpu, car_slot(i) + 1), int(i) == k.claimed ? 2 : states[i]) << i;
      EXPECT_EQ(rt::read32(cpu, car_slot(i) + 4), int(i) == k.claimed ? 0u : 0x77u) << i;
    }
    if (k.want_state == 3) {
      EXPECT_EQ(returns_of(tw::kMapGObj), (std::vector<u32>{0x801E9898}));
    }
  }
}

// Covers the one frame in which the runner gives its joint to the cars and goes back to idle. The
// order of the stores is checked because the cars' words and the runner's own state change
// together here.
TEST_F(TremlowRunnerStates, LeavingPastTheRightEdgeHandsOverInOrder) {
  // The shared zero constant is given a visible value, so that each store loaded from it shows as
  // 3E000000, which is 0.125, and can be told from a plain integer zero.
  f.set_f32(tw::kZeroConst, 0.125f);
  set_state(3);
  f.set_u32(kCarGround + 0xCC, 1);
  f.set_f32(kGround + 0xD8, 1.5f);
  set_translation(212.5f, 0.125f, 0.0f);
  f.set_f32(kJoint + 0x24, 0.5f);
  const std::vector<std::string> stores = stores_of(kRunner, {"80702", "80705"});
  // Speed, request word 1, the hand-over, request word 0, the tilt target, the
  // state; then the motion step's own tilt target and riding height.
  const std::vector<std::string> want = {"807020D8: 3E000000", "807050CC: 00000000", "807050E0: 80703000",
                                         "807050C8: 00000001", "807020CC: 3E000000", "807020C4: 00",
                                         "807020CC: 3E800000", "807020D0: 41000000"};
  EXPECT_EQ(stores, want);
  const Calls all = calls_with_returns();
  const Calls want_calls = {{tw::kBlastRight, 0x801E98F0}, {tw::kSetFlagsAll, 0x801E9910},
                            {tw::kMapGObj, 0x801E9920},    {tw::kMapGObj, 0x801E9934},
                            {tw::kMtxDirty, 0x801E99E4}};
  EXPECT_EQ(Calls(all.begin() + kProbe.size(), all.begin() + kProbe.size() + want_calls.size()), want_calls);
  const auto hide = f.calls_to(tw::kSetFlagsAll).at(0);
  EXPECT_EQ(hide.arg(3), kJoint);
  EXPECT_EQ(hide.arg(4), 0x10u);
  // The tilt target and riding height are written again after the state is already 0, since the
  // motion step follows the leaving state within the same call.
  EXPECT_EQ(state(), 0);
  // The motion step still runs: the joint moves by the reset speed.
  EXPECT_EQ(joint_f32(0x38), 212.625f);
}

TEST_F(TremlowRunnerStates, LeavingTestIsStrict) {
  // The limit is 212, and x must be greater: 212.0 itself stays, and a NaN also stays because the
  // comparison is false. The speed is zero so that the motion step adds nothing.
  for (const f32 x : {212.0f, 100.0f, kNaN}) {
    SCOPED_TRACE(x);
    set_state(3);
    f.set_f32(kGround + 0xD8, 0.0f);
    set_translation(x, 8.0f, 0.0f);
    run(kRunner);
    EXPECT_EQ(state(), 3);
    EXPECT_TRUE(f.calls_to(tw::kSetFlagsAll).empty());
    EXPECT_EQ(returns_of(tw::kBlastRight), (std::vector<u32>{0x801E98F0}));
  }
}

TEST_F(TremlowRunnerStates, LeavingWithTheRotationGuardAsserts) {
  set_state(3);
  set_translation(300.0f, 8.0f, 0.0f);
  // Setting this flag bit on the joint makes the write of the reset rotation assert. Leaving is
  // the first step in this run to write the rotation, so its assert is the first one recorded.
  f.set_u32(kJoint + 0x14, 0x00020000);
  run(kRunner);
  const auto a = f.calls_to(tw::kAssert);
  // At least one, not exactly one, because the run continues after the assert and the motion step
  // writes the rotation too.
  ASSERT_GE(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D46A8u);
  EXPECT_EQ(a[0].arg(4), 682u);
  EXPECT_EQ(a[0].arg(5), 0x803E2E70u);
  EXPECT_EQ(a[0].lr, 0x801E9988u);
}

TEST_F(TremlowRunnerStates, MotionStepTiltEasing) {
  struct Case {
    const char* what;
    f32 rotation, easing;
    f32 want_rotation;
    std::vector<u32> want_marks;
  };
  // The slope angle is 0.25; the step is 0.5 x (easing x difference).
  const Case cases[] = {
      {"rising, stays below", 0.0f, 0.5f, 0.0625f, {0x801E9ACC}},
      {"rising, reaches the target", 0.2f, 4.0f, 0.25f, {0x801E9ACC, 0x801E9B84}},
      {"level: falling branch sets it", 0.25f, 0.5f, 0.25f, {0x801E9C38, 0x801E9CF0}},
      {"falling, stays above", 1.0f, 0.5f, 0.8125f, {0x801E9C38}},
      {"falling, passes it", 0.3f, 8.0f, 0.25f, {0x801E9C38, 0x801E9CF0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The stopped state with 100 frames left only counts down, so the changes to the joint in this
    // run come from the motion step.
    set_state(2);
    f.set_u32(kGround + 0xC8, 100);
    f.set_f32(kJoint + 0x24, k.rotation);
    param(0xD4, k.easing);
    set_translation(0.0f, 8.0f, 0.0f);
    floors = {5.0f, 5.0f};
    run(kRunner);
    EXPECT_EQ(ground_f32(0xCC), 0.25f);
    EXPECT_EQ(joint_f32(0x24), k.want_rotation);
    std::vector<u32> marks = returns_of(tw::kMtxDirty);
    ASSERT_EQ(marks.size(), k.want_marks.size() + 2);  // then the x add and the y set
    EXPECT_EQ(std::vector<u32>(marks.begin(), marks.begin() + k.want_marks.size()), k.want_marks);
    EXPECT_EQ(marks[k.want_marks.size()], 0x801E9E9Cu);
    EXPECT_EQ(marks[k.want_marks.size() + 1], 0x801E9F10u);
  }
}

TEST_F(TremlowRunnerStates, MotionStepDirtyRule) {
  struct Case {
    u32 flags;
    u32 marks;
  };
  // Flag 0x02000000 suppresses the dirty call whatever else is set. Without it, 0x40 suppresses
  // the call unless 0x00800000 is set too. The four marks are the tilt step, the tilt set, the x
  // add and the y set; the rotation is still written when none is made.
  const Case cases[] = {{0, 4}, {0x40, 0}, {0x00800040, 4}, {0x02000000, 0}, {0x02800040, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    set_state(2);
    f.set_u32(kGround + 0xC8, 100);
    f.set_u32(kJoint + 0x14, k.flags);
    f.set_f32(kJoint + 0x24, 0.2f);
    param(0xD4, 4.0f);
    run(kRunner);
    EXPECT_EQ(f.calls_to(tw::kMtxDirty).size(), k.marks);
    EXPECT_EQ(joint_f32(0x24), 0.25f);
  }
}

TEST_F(TremlowRunnerStates, MotionStepRidingHeightAndBoundedStep) {
  struct Case {
    const char* what;
    f32 floor, platform, y;
    f32 want_target, want_y;
  };
  // The target is the higher of floor and platform plus 3; with neither, it is point A's height, 2
  // + 1 = 3, with nothing added. The joint then closes a quarter of the gap, so 7 goes to 7.25 and
  // 9 to 8.75, while 0 and 20 move by the limit of 1. A gap of 0.2 is left alone.
  const Case cases[] = {
      {"far below: the rise limit", 5.0f, kNone, 0.0f, 8.0f, 1.0f},
      {"a little below", 5.0f, kNone, 7.0f, 8.0f, 7.25f},
      {"inside the dead zone", 5.0f, kNone, 7.8f, 8.0f, 7.8f},
      {"inside it from above", 5.0f, kNone, 8.2f, 8.0f, 8.2f},
      {"a little above", 5.0f, kNone, 9.0f, 8.0f, 8.75f},
      {"far above: the fall limit", 5.0f, kNone, 20.0f, 8.0f, 19.0f},
      {"a higher platform", 5.0f, 10.0f, 13.0f, 13.0f, 13.0f},
      {"a platform level with the floor", 5.0f, 5.0f, 8.0f, 8.0f, 8.0f},
      {"no floor: point A's height", kNoFloor, kNone, 2.0f, 3.0f, 2.25f},
      {"no floor, a platform", kNoFloor, 10.0f, 13.0f, 13.0f, 13.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(2);
    f.set_u32(kGround + 0xC8, 100);
    f.set_f32(kGround + 0xD8, 0.75f);
    set_translation(4.0f, k.y, 0.0f);
    // The first answer serves the entry probe and stays at 5, so only the riding-height probe sees
    // the case's floor.
    floors = {5.0f, k.floor};
    platform_y = k.platform;
    probed.clear();
    run(kRunner);
    EXPECT_EQ(ground_f32(0xD0), k.want_target);
    EXPECT_EQ(joint_f32(0x3C), k.want_y);
    EXPECT_EQ(joint_f32(0x38), 4.75f);
    const Calls all = calls_with_returns();
    const Calls want = {{tw::kCamRight, 0x801E9CF4},  {tw::kCamLeft, 0x801E9CFC}, {tw::kCamBottom, 0x801E9D04},
                        {tw::kCamTop, 0x801E9D0C},    {tw::kPlatformTop, 0x801E9D1C},
                        {tw::kFloor, 0x801E9D48}};
    // Picks the motion step's calls by their return addresses, which leaves out the entry probe's
    // floor call and the dirty marks around them.
    Calls riding;
    for (const auto& c : all)
      if (c.second >= 0x801E9CF4 && c.second <= 0x801E9D48) riding.push_back(c);
    EXPECT_EQ(riding, want);
    const auto top = f.calls_to(tw::kPlatformTop).at(0);
    EXPECT_EQ(f32(top.farg(1)), 120.0f);
    EXPECT_EQ(f32(top.farg(2)), -60.0f);
    EXPECT_EQ(f32(top.farg(3)), -150.0f);
    EXPECT_EQ(f32(top.farg(4)), 150.0f);
    const auto probe = f.calls_to(tw::kFloor).at(1);
    EXPECT_EQ(probe.arg(3), probe.sp + 144);
    EXPECT_EQ(probe.arg(4), 0u);
    // The ground is probed at x = 4, where the joint stood before this frame's speed of 0.75 was
    // added, so the height belongs to the old x.
    EXPECT_EQ(probed.at(1), (std::array<f32, 3>{4.0f, k.y, 0.0f}));
  }
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_runner_test
