// The race track's centre-stop runner in lockstep against guest code written
// from its steps at its guest address, in both floating-point modes: the
// idle state's slot count, spawn point and blockers, entering with its
// holds and stop, the stop count and slot claim, leaving and the hand-over,
// and the motion step's tilt easing, riding height and bounded height step,
// with every call's return address and arguments.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grtremlow_runner_lockstep();

namespace korv::game::stage_grtremlow_runner_lockstep_test {
namespace stage_grtremlow_runner_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kRunner = 0x801E93D8, kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000;
constexpr u32 kJoint = 0x80A30000, kCarGObj = 0x80A40000, kCarGround = 0x80A50000;
constexpr u32 kParamGlobal = 0x804D69C8, kNoFloorAt = 0x804DB310;
// Answers kept in guest memory: floor heights in turn, each float callee's f1.
constexpr u32 kFloors = 0x80B50000, kNormalAt = 0x80B50040, kAtanAt = 0x80B50050, kScaleAt = 0x80B50054,
              kBlastLeftAt = 0x80B50058, kBlastRightAt = 0x80B5005C, kCamAt = 0x80B50060, kPlatformAt = 0x80B50070;
// Answer slots for the two blocker callees. The registration and set_answer in run must use the
// same numbers.
constexpr u32 kCarsSlot = 1, kJointSlot = 2;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// An arbitrary marker that is stored at kNoFloorAt, where the floor probe also reads it. Keeping
// it distinct from real heights lets a case request a missing floor by listing this value.
constexpr f32 kNoFloor = -7777.0f;
// The lowest finite single, so a platform with this height never wins against a floor height used
// here.
constexpr f32 kNone = -3.4028234663852886e38f;

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void set_f1(rt::Cpu& c, u32 at) {
  const f64 x = f32_at(c, at);
  c.regs.fpr[1] = {x, x};
}

template <u32 Target, u32 Floats, u32 At>
void f1_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0, 0, Floats>(c);
  set_f1(c, At);
}
// Returns queued heights in turn, with the count in the word at kFloors. A normal is written only
// when the caller passed a pointer and the height differs from the no-floor marker. For the list
// 5.3, kNoFloor the first probe finds a floor and fills the normal, while the second leaves the
// caller's buffer untouched.
void floor_probe(rt::Cpu& c) {
  const u32 normal = c.regs.gpr[4];
  lk::stand_in<0x801EC58C, 2, 0, 1>(c);
  const u32 n = rt::read32(c, kFloors);
  rt::write32(c, kFloors, n + 1);
  const u32 h = rt::read32(c, kFloors + 4 + 4 * n);
  // The heights are compared as raw words, so the marker must match bit for bit.
  if (normal != 0 && h != rt::read32(c, kNoFloorAt))
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, normal + k, rt::read32(c, kNormalAt + k));
  const f64 x = std::bit_cast<f32>(h);
  c.regs.fpr[1] = {x, x};
}
// Stands in for a rotation by adding the third angle to the vector's y. An angle of 0.1 raises y
// by 0.1, which is enough to show whether the right vector and angles were passed.
void euler(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], angles = c.regs.gpr[4];
  lk::stand_in<0x8000E138, 2>(c);
  put(c, v + 4, f32_at(c, v + 4) + f32_at(c, angles + 8));
}
// Adds in place, so the sum replaces the first vector and the second keeps its value.
void vector_add(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x8000D46C, 2>(c);
  for (u32 k = 0; k < 12; k += 4) put(c, a + k, f32_at(c, a + k) + f32_at(c, b + k));
}
void memzero(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], n = c.regs.gpr[4];
  lk::stand_in<0x8000C160, 2>(c);
  for (u32 k = 0; k < n; ++k) rt::write8(c, a + k, 0);
}
// Gives the car object for id 32 and null for other ids, so a wrong id takes the caller down its
// absent-object path.
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = id == 32 ? kCarGObj : 0;
}
template <u32 Target, u32 Ints, u32 Slot>
void blocker(rt::Cpu& c) {
  lk::stand_in<Target, Ints, Slot, 2>(c);
}
// One body serves four camera edges; the index selects the word in kCamAt that holds 150, -150,
// -60 or 120.
template <u32 Target, u32 Index>
void camera(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  set_f1(c, kCamAt + 4 * Index);
}

// The defaults describe an idle runner with a request pending, floor at 5.3, no platform and
// nothing in reach, which is the plain spawn case. Cases override fields by designated
// initialisers, which C++ requires in declaration order, so moving a field here can break the
// tables below.
struct Case {
  std::string what;
  u8 state = 0;
  std::array<f32, 3> pos{-30.3f, 8.7f, 0.0f};
  f32 rotation = 0.1f;
  // One entry per floor probe in call order; a case with a shorter list is meant for a path that
  // ends after that many probes.
  std::vector<f32> floors{5.3f, 5.3f, 5.3f};
  f32 platform = kNone;
  u32 request = 1;
  std::array<u8, 3> car_states{0, 0, 0};
  u32 cars = 0, car_joint = 0;
  u32 stop_timer = 5;
  f32 stop_time = 40.0f;
  u32 joint_flags = 0;
  f32 atan = 0.25f;
  f32 scale = 2.0f;
};

struct TremlowRunnerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowRunnerLockstep() {
    bench.load(guest_code_stage_grtremlow_runner_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801EC58C, floor_probe, rk::f1);
    bench.register_port(0x80022C30, f1_answer<0x80022C30, 2, kAtanAt>, rk::f1);
    bench.register_port(0x8000E138, euler, rk::none);
    bench.register_port(0x8000D46C, vector_add, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x8000C160, memzero, rk::none);
    bench.register_port(0x80224B50, f1_answer<0x80224B50, 0, kBlastLeftAt>, rk::f1);
    bench.register_port(0x80224B38, f1_answer<0x80224B38, 0, kBlastRightAt>, rk::f1);
    bench.register_port(0x801C0498, f1_answer<0x801C0498, 0, kScaleAt>, rk::f1);
    bench.register_port(0x801E8794, blocker<0x801E8794, 3, kCarsSlot>, rk::r3);
    bench.register_port(0x801EAB50, blocker<0x801EAB50, 2, kJointSlot>, rk::r3);
    bench.register_port(0x80224A68, camera<0x80224A68, 0>, rk::f1);
    bench.register_port(0x80224A54, camera<0x80224A54, 1>, rk::f1);
    bench.register_port(0x80224A98, camera<0x80224A98, 2>, rk::f1);
    bench.register_port(0x80224A80, camera<0x80224A80, 3>, rk::f1);
    bench.register_port(0x801E8B84, f1_answer<0x801E8B84, 4, kPlatformAt>, rk::f1);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    // Three links must exist before a check: the parameter pointer, the runner object's joint at
    // 0x28 and ground record at 0x2C, and the car object's own ground record.
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kCarGObj + 0x2C, kCarGround);
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 1.5f},  {0x804DB2F4, 0.0f}, {0x804DB30C, 60.0f}, {kNoFloorAt, kNoFloor}, {0x804DB318, 1.25f},
        {0x804DB31C, 9.0f},  {0x804DB320, 0.5f}, {0x804DB328, 7.0f},  {0x804DB350, 0.5f},    {0x804DB354, 12.0f},
        {0x804DB380, -6.0f}, {0x804DB384, 4.1f}, {0x804DB388, 3.3f}};
    // Stores the constants at the fixed addresses the guest code loads them from. The values are
    // chosen for the test, so results here are not the game's own numbers.
    for (const auto& [a, v] : constants) put(cpu(), a, v);
    const std::pair<u32, f32> params[] = {{0xCC, 3.1f}, {0xD0, 1.55f}, {0xD4, 0.45f}, {0xE4, 4.3f},
                                          {0xE8, 1.2f}, {0xEC, 3.7f},  {0xF0, 0.9f}};
    for (const auto& [o, v] : params) put(cpu(), kParams + o, v);
    put(cpu(), kNormalAt, 0.6f);
    put(cpu(), kNormalAt + 4, 0.8f);
    put(cpu(), kBlastLeftAt, -210.0f);
    put(cpu(), kBlastRightAt, 200.0f);
    const f32 cams[] = {150.0f, -150.0f, -60.0f, 120.0f};
    for (u32 i = 0; i < 4; ++i) put(cpu(), kCamAt + 4 * i, cams[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writes the inputs again for each case, including those that a step may change, such as the
  // state byte, the stop count, the joint's position and the car records.
  void run(const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.state);
    rt::write32(cpu(), kGround + 0xC8, k.stop_timer);
    put(cpu(), kGround + 0xD8, 0.35f);
    // The offset 0xD8 appears twice but in different records: the line above sets a word of the
    // runner's ground, this one the stop time among the parameters.
    put(cpu(), kParams + 0xD8, k.stop_time);
    for (u32 i = 0; i < 3; ++i) put(cpu(), kJoint + 0x38 + 4 * i, k.pos[i]);
    put(cpu(), kJoint + 0x24, k.rotation);
    rt::write32(cpu(), kJoint + 0x14, k.joint_flags);
    // Resetting the count makes the first probe of this case read the first listed height.
    rt::write32(cpu(), kFloors, 0);
    for (u32 i = 0; i < k.floors.size(); ++i) put(cpu(), kFloors + 4 + 4 * i, k.floors[i]);
    put(cpu(), kPlatformAt, k.platform);
    put(cpu(), kAtanAt, k.atan);
    put(cpu(), kScaleAt, k.scale);
    rt::write32(cpu(), kCarGround + 0xC8, 0);
    rt::write32(cpu(), kCarGround + 0xCC, k.request);
    rt::write32(cpu(), kCarGround + 0xE0, 0);
    // Car records are 84 bytes apart, so the state byte of car 2 is at 0xE5 + 168 = 0x18D. The
    // word at 0xE8 is seeded with 0x77 so that a claim which resets it can be told from one that
    // leaves it.
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(cpu(), kCarGround + 0xE5 + 84 * i, k.car_states[i]);
      rt::write32(cpu(), kCarGround + 0xE8 + 84 * i, 0x77);
    }
    lk::set_answer(cpu(), kCarsSlot, k.cars);
    lk::set_answer(cpu(), kJointSlot, k.car_joint);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kRunner, {kGObj});
  }
};

TEST_F(TremlowRunnerLockstep, IdleAndSpawn) {
  // The floor 5.3 plus the parameter 3.1 gives a spawn height of 8.4. The platform cases at 8.4
  // and 8.3 therefore sit at that height and just under it, and a floor of kNoFloor - 3.1 is aimed
  // to bring the sum back onto the marker itself.
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "no request", .request = 0});
  add({.what = "two cars running", .car_states = {3, 0, 0x80}});
  add({.what = "spawn"});
  add({.what = "spawn with one car running", .car_states = {0, 3, 0}, .scale = 0.7f});
  add({.what = "no floor at the spawn point", .floors = {5.3f, kNoFloor}});
  add({.what = "a car in reach", .cars = 1});
  add({.what = "the cars' joint in reach", .car_joint = 1});
  add({.what = "a platform above", .platform = 8.4f});
  add({.what = "a platform just below", .platform = 8.3f});
  add({.what = "spawn height at the no-floor value", .floors = {5.3f, kNoFloor - 3.1f}});
  add({.what = "spawn on a kept joint", .joint_flags = 0x02000000});
  add({.what = "spawn on a dirty joint", .joint_flags = 0x40});
  add({.what = "no floor under the joint", .state = 4, .floors = {kNoFloor}});
  // States 0 to 3 are idle, entering, stopped and leaving. This byte is outside them and is
  // negative when read as signed, so it tests how the state is widened before it is compared.
  add({.what = "state 0x80", .state = 0x80});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

TEST_F(TremlowRunnerLockstep, StatesAndMotion) {
  // Cases in state 2 are used for most of the motion checks, because the runner stands still there
  // and tilt and height can be varied without the drive changing x.
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "entering, driving", .state = 1});
  add({.what = "entering at the centre", .state = 1, .pos = {0.0f, 8.7f, 0.0f}});
  add({.what = "entering, a car in reach", .state = 1, .cars = 1});
  add({.what = "entering, the cars' joint", .state = 1, .car_joint = 1});
  add({.what = "entering, stopping", .state = 1, .pos = {0.5f, 8.7f, 0.0f}});
  // NaN and the next case's 3e9, above the largest signed 32-bit value of 2147483647, exercise the
  // conversion of the float stop time to an integer count.
  add({.what = "entering, a NaN stop time", .state = 1, .pos = {0.5f, 8.7f, 0.0f}, .stop_time = kNaN});
  add({.what = "entering, a huge stop time", .state = 1, .pos = {0.5f, 8.7f, 0.0f}, .stop_time = 3e9f});
  add({.what = "stopped, counting", .state = 2});
  add({.what = "stopped, claiming", .state = 2, .car_states = {3, 0, 0}, .stop_timer = 0});
  // The count 0xFFFFFFFF is -1 when read as signed, one step past the zero of the case before.
  // With three nonzero car states there is no free slot to claim.
  add({.what = "stopped, all cars busy", .state = 2, .car_states = {1, 2, 3}, .stop_timer = 0xFFFFFFFF});
  // The two x values lie half a unit apart, so one stays on the stage edge and the other goes
  // beyond it.
  add({.what = "leaving, on the edge", .state = 3, .pos = {212.0f, 8.7f, 0.0f}});
  add({.what = "leaving the stage", .state = 3, .pos = {212.5f, 8.7f, 0.0f}});
  add({.what = "leaving with a guarded rotation", .state = 3, .pos = {300.0f, 8.7f, 0.0f},
       .joint_flags = 0x00020000});
  // Here the slope of 0.21 is close above the rotation of 0.2, so one easing step can reach it;
  // the later cases start at the slope, far above it and just above it.
  add({.what = "tilt reaching the slope", .state = 2, .rotation = 0.2f, .atan = 0.21f});
  add({.what = "tilt at the slope", .state = 2, .rotation = 0.25f});
  add({.what = "tilt falling", .state = 2, .rotation = 1.3f});
  add({.what = "tilt falling past", .state = 2, .rotation = 0.26f, .atan = 0.25f});
  add({.what = "tilt NaN", .state = 2, .rotation = kNaN});
  // The start heights -30, 40 and 8.2 are far below, far above and close to the riding height,
  // which separates a height step held to its bound from one that can finish.
  add({.what = "far below", .state = 2, .pos = {4.1f, -30.0f, 0.0f}});
  add({.what = "far above", .state = 2, .pos = {4.1f, 40.0f, 0.0f}});
  add({.what = "near the target", .state = 2, .pos = {4.1f, 8.2f, 0.0f}});
  add({.what = "a platform higher", .state = 2, .platform = 11.3f});
  add({.what = "no floor under", .state = 2, .floors = {kNoFloor, kNoFloor}});
  // With both probes failing, the platform at 11.3 is the one height left to ride on, while the
  // case before has neither.
  add({.what = "no floor, a platform", .state = 2, .floors = {kNoFloor, kNoFloor}, .platform = 11.3f});
  add({.what = "motion on a dirty joint", .state = 2, .rotation = 0.2f, .joint_flags = 0x00800040});
  add({.what = "motion on a kept joint", .state = 2, .rotation = 0.2f, .joint_flags = 0x02000040});
  add({.what = "odd scale", .state = 1, .scale = 0.7f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace stage_grtremlow_runner_lockstep_test
}  // namespace korv::game::stage_grtremlow_runner_lockstep_test
