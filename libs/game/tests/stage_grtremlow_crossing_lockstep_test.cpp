// The race track's crossing map object in lockstep against guest code
// written from its steps at its guest address, in both floating-point modes:
// the prelude, the idle and armed states (edge heights, draws, direction,
// both entry tests, placement), the moving state's target height and step,
// the speed draws with their conversions, the drift and the leaving test,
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

const korv::testing::GuestCode& guest_code_stage_grtremlow_crossing_lockstep();

namespace korv::game::stage_grtremlow_crossing_lockstep_test {
namespace stage_grtremlow_crossing_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The step under test, then the guest addresses of its object, record, parameters and joint, and
// of a second object whose record carries the request.
constexpr u32 kCrossing = 0x801EA05C, kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000;
constexpr u32 kJoint = 0x80A30000, kCarGObj = 0x80A40000, kCarGround = 0x80A50000;
constexpr u32 kParamGlobal = 0x804D69C8, kNoFloorAt = 0x804DB310;
// Answers kept in guest memory: floor heights and draws in turn, each float callee's f1.
constexpr u32 kFloors = 0x80B50000, kDraws = 0x80B50040, kNormalAt = 0x80B50080, kAtanAt = 0x80B50090,
              kScaleAt = 0x80B50094, kBlastAt = 0x80B50098, kCamAt = 0x80B500A0, kPlatformAt = 0x80B500B0,
              kFoundAt = 0x80B500B4;
constexpr u32 kBlockSlot = 1, kVehicleSlot = 2;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The value that stands for a missing floor. It is also stored at kNoFloorAt, where the guest code
// reads it, so both sides must keep the same bits.
constexpr f32 kNoFloor = -7777.0f;
// The lowest finite float, the default platform answer, which lies below every floor height used
// in the cases.
constexpr f32 kNone = -3.4028234663852886e38f;

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// A queue is a count followed by its values: with the count at 0 the first call returns the word
// at +4 and leaves the count at 1. run() writes only the values a case lists, so a case must list
// as many as its path takes. kFloors and kDraws are 0x40 bytes apart, which leaves room for 15
// values.
u32 next_of(rt::Cpu& c, u32 queue) {
  const u32 n = rt::read32(c, queue);
  rt::write32(c, queue, n + 1);
  return rt::read32(c, queue + 4 + 4 * n);
}
// Fills both halves of the paired-single register, so the answer reads the same from either.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

template <u32 Target, u32 Floats, u32 At>
void f1_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0, 0, Floats>(c);
  set_f1(c, f32_at(c, At));
}
void floor_probe(rt::Cpu& c) {
  const u32 normal = c.regs.gpr[4];
  lk::stand_in<0x801EC58C, 2, 0, 1>(c);
  // Works on the raw bits, so a NaN height passes through unchanged. The normal is written only
  // when a floor was found and the caller gave a pointer; otherwise the caller's buffer keeps its
  // contents.
  const u32 h = next_of(c, kFloors);
  if (normal != 0 && h != rt::read32(c, kNoFloorAt))
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, normal + k, rt::read32(c, kNormalAt + k));
  set_f1(c, std::bit_cast<f32>(h));
}
// Returns the queued value as it is, without bringing it under the limit, so a case must choose
// draws that suit the limits it causes.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  c.regs.gpr[3] = next_of(c, kDraws);
}
// Not a rotation: it adds the third angle to the vector's y. That is enough to make the result
// depend on both arguments and to show in the position that follows.
void euler(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], angles = c.regs.gpr[4];
  lk::stand_in<0x8000E138, 2>(c);
  put(c, v + 4, f32_at(c, v + 4) + f32_at(c, angles + 8));
}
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
// Only id 32 finds an object; any other id gets null.
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = id == 32 ? kCarGObj : 0;
}
// Writes the found height whatever the answer in r3 is, so a case can pair any answer with any
// height.
void vehicle_query(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x801EACE8, 3, kVehicleSlot, 2>(c);
  rt::write32(c, out, rt::read32(c, kFoundAt));
}
template <u32 Target, u32 Index>
void camera(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  set_f1(c, f32_at(c, kCamAt + 4 * Index));
}

// One step's inputs, with defaults that a case overrides by name. Designated initialisers must
// follow the declaration order, so moving a field here breaks the cases that name it along with
// its neighbours.
struct Case {
  std::string what;
  u8 state = 0;
  // Stored as a byte and read as a sign: 1 heads toward +x and 0xFF, which is -1, toward -x. Cases
  // also use 0, 2 and 0xFE.
  u8 direction = 1;
  // Goes into the second object's record, not the crossing's own.
  u32 request = 1;
  u32 arm_delay = 0;
  i32 xtimer = 5, ytimer = 5;
  std::array<f32, 3> pos{30.3f, 8.7f, -2.1f};
  // Taken in call order. In the armed state they are the floor under the object, then the right
  // edge, then the left edge, so {5.3, 1.3, 9.1} has the right side lower.
  std::vector<f32> floors{5.3f, 5.3f, 5.3f};
  std::vector<u32> draws{1, 1, 1, 1, 1, 1, 1};
  f32 platform = kNone;
  u32 blocked = 0, vehicle = 0;
  f32 found = 3.3f;
  f32 target = 6.6f, height_offset = 1.1f;
  std::array<f32, 2> height{2.2f, 4.7f};  // P+0xF4, P+0xF8
  // Two pairs of low and high ends, the first for the speed along x and the second for the drift
  // along y.
  std::array<f32, 4> speeds{1.1f, 3.3f, 0.45f, 1.65f};
  std::array<i32, 2> redraw{10, 30};
  f32 xspeed = 0.35f, ydrift = 0.15f;
  u32 joint_flags = 0;
  f32 scale = 2.0f;
};

// The constructor writes what stays the same for all cases, and run() writes what a case can
// change and then checks one step. Anything new that the step modifies belongs in run(), or one
// case would start from the result of the last.
struct TremlowCrossingLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowCrossingLockstep() {
    bench.load(guest_code_stage_grtremlow_crossing_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801EC58C, floor_probe, rk::f1);
    bench.register_port(0x80022C30, f1_answer<0x80022C30, 2, kAtanAt>, rk::f1);
    bench.register_port(0x8000E138, euler, rk::none);
    bench.register_port(0x8000D46C, vector_add, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x8000C160, memzero, rk::none);
    bench.register_port(0x80224B38, f1_answer<0x80224B38, 0, kBlastAt>, rk::f1);
    bench.register_port(0x801C0498, f1_answer<0x801C0498, 0, kScaleAt>, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x801E8794, lk::stand_in<0x801E8794, 3, kBlockSlot, 2>, rk::r3);
    bench.register_port(0x801EACE8, vehicle_query, rk::r3);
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
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kCarGObj + 0x2C, kCarGround);
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 1.5f},   {0x804DB2F4, 0.0f},  {0x804DB308, 0.75f}, {0x804DB30C, 60.0f}, {kNoFloorAt, kNoFloor},
        {0x804DB314, 3.0f},   {0x804DB318, 1.25f}, {0x804DB348, 2.5f},  {0x804DB350, 0.5f},  {0x804DB354, 12.0f},
        {0x804DB38C, 8.1f},   {0x804DB390, 6.3f},  {0x804DB394, 1.1f},  {0x804DB398, 0.25f}, {0x804DB39C, 1.5f}};
    for (const auto& [a, v] : constants) put(cpu(), a, v);
    rt::write64(cpu(), 0x804DB358, 0x4330000080000000ull);
    const std::pair<u32, f32> params[] = {{0x124, 4.3f}, {0x128, 1.2f}, {0x12C, 2.1f}, {0x130, 0.55f}};
    for (const auto& [o, v] : params) put(cpu(), kParams + o, v);
    // 0.6 and 0.8 make a normal of unit length, since 0.36 + 0.64 = 1.
    put(cpu(), kNormalAt, 0.6f);
    put(cpu(), kNormalAt + 4, 0.8f);
    put(cpu(), kAtanAt, 0.25f);
    put(cpu(), kBlastAt, 200.0f);
    const f32 cams[] = {150.0f, -150.0f, -60.0f, 120.0f};
    for (u32 i = 0; i < 4; ++i) put(cpu(), kCamAt + 4 * i, cams[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void run(const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.state);
    rt::write8(cpu(), kGround + 0xC5, k.direction);
    rt::write32(cpu(), kGround + 0xC8, k.arm_delay);
    rt::write32(cpu(), kGround + 0xCC, u32(k.xtimer));
    rt::write32(cpu(), kGround + 0xD0, u32(k.ytimer));
    put(cpu(), kGround + 0xD4, k.height_offset);
    put(cpu(), kGround + 0xDC, k.target);
    put(cpu(), kGround + 0xE4, k.xspeed);
    put(cpu(), kGround + 0xE8, k.ydrift);
    put(cpu(), kGround + 0xEC, 0.05f);
    rt::write32(cpu(), kCarGround + 0xD0, k.request);
    for (u32 i = 0; i < 3; ++i) put(cpu(), kJoint + 0x38 + 4 * i, k.pos[i]);
    rt::write32(cpu(), kJoint + 0x14, k.joint_flags);
    // The count goes back to 0 before the values are written, so the first probe of this case
    // reads the first value.
    rt::write32(cpu(), kFloors, 0);
    for (u32 i = 0; i < k.floors.size(); ++i) put(cpu(), kFloors + 4 + 4 * i, k.floors[i]);
    rt::write32(cpu(), kDraws, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kDraws + 4 + 4 * i, k.draws[i]);
    put(cpu(), kPlatformAt, k.platform);
    put(cpu(), kFoundAt, k.found);
    put(cpu(), kScaleAt, k.scale);
    lk::set_answer(cpu(), kBlockSlot, k.blocked);
    lk::set_answer(cpu(), kVehicleSlot, k.vehicle);
    put(cpu(), kParams + 0xF4, k.height[0]);
    put(cpu(), kParams + 0xF8, k.height[1]);
    for (u32 i = 0; i < 4; ++i) put(cpu(), kParams + 0xFC + 4 * i, k.speeds[i]);
    rt::write32(cpu(), kParams + 0x10C, u32(k.redraw[0]));
    rt::write32(cpu(), kParams + 0x110, u32(k.redraw[1]));
    // Cleared last, so that the log holds only the calls made by the step being checked.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCrossing, {kGObj});
  }
};

TEST_F(TremlowCrossingLockstep, IdleAndArmed) {
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "idle without a request", .request = 0});
  // Not zero, yet negative as a signed word, so it tells a test for zero from a test for a
  // positive value.
  add({.what = "idle taking the request", .request = 0x80000000});
  add({.what = "no floor under it", .state = 3, .floors = {kNoFloor}});
  // The byte's top bit is set, so reading the state as signed or as unsigned gives different
  // numbers.
  add({.what = "state 0x80", .state = 0x80});
  add({.what = "armed, waiting", .state = 1, .arm_delay = 3});
  add({.what = "armed, entering at the left", .state = 1, .floors = {5.3f, 5.3f, 6.1f}});
  // Same floors as the case before, 0.8 apart, so only the draws change the outcome.
  add({.what = "armed, close heights, toss lost", .state = 1, .floors = {5.3f, 5.3f, 6.1f}, .draws = {2, 0}});
  add({.what = "armed, right lower", .state = 1, .floors = {5.3f, 1.3f, 9.1f}});
  add({.what = "armed, left lower", .state = 1, .floors = {5.3f, 9.1f, 1.3f}});
  add({.what = "armed, no floor on the left", .state = 1, .floors = {5.3f, 4.4f, kNoFloor}});
  add({.what = "armed, no floor on the right", .state = 1, .floors = {5.3f, kNoFloor, 4.4f}});
  add({.what = "armed, no floor at either edge", .state = 1, .floors = {5.3f, kNoFloor, kNoFloor}});
  // A NaN fails every ordered comparison and is not the no-floor value either, so this pins which
  // way each height test falls.
  add({.what = "armed, NaN at the right", .state = 1, .floors = {5.3f, kNaN, 4.4f}});
  add({.what = "armed, empty height range", .state = 1, .height = {2.2f, 2.2f}});
  // The range runs from 9.7 down to 2.2, a width of -7.5.
  add({.what = "armed, reversed height range", .state = 1, .height = {9.7f, 2.2f}, .scale = 0.7f});
  add({.what = "armed, a race slot in the way", .state = 1, .blocked = 1});
  add({.what = "armed, a platform above", .state = 1, .platform = 50.0f});
  add({.what = "armed, a platform below", .state = 1, .floors = {5.3f, 5.3f, 9.1f}, .platform = 2.0f});
  // The right floor is -7780, a real floor, and 3 above it is -7777. The entry height then equals
  // the no-floor value although a floor was found.
  add({.what = "armed, entry height at the no-floor value", .state = 1,
       .floors = {5.3f, kNoFloor - 3.0f, kNoFloor}, .draws = {1}, .height = {2.0f, 4.5f}});
  add({.what = "armed, dirty joint", .state = 1, .joint_flags = 0x40});
  add({.what = "armed, kept joint", .state = 1, .joint_flags = 0x02000000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

TEST_F(TremlowCrossingLockstep, Moving) {
  std::vector<Case> cases;
  const auto add = [&](Case c) { cases.push_back(c); };
  // With a default target of 6.6, these three start well above it at 8.7, well below it at 1.1,
  // and 0.1 away at 6.5.
  add({.what = "free, sinking", .state = 2, .direction = 0});
  add({.what = "free, rising", .state = 2, .direction = 0, .pos = {30.3f, 1.1f, 0.0f}});
  add({.what = "free, near", .state = 2, .direction = 0, .pos = {30.3f, 6.5f, 0.0f}});
  add({.what = "no floor: the front point", .state = 2, .direction = 0, .floors = {5.3f, kNoFloor}});
  add({.what = "a platform higher", .state = 2, .direction = 0, .platform = 20.3f});
  // Equal to the floor height, the boundary between taking the platform and keeping the floor.
  add({.what = "a platform level", .state = 2, .direction = 0, .platform = 5.3f});
  add({.what = "a vehicle below", .state = 2, .direction = 0, .vehicle = 1});
  add({.what = "a vehicle above", .state = 2, .direction = 0, .vehicle = 1, .found = 9.9f});
  add({.what = "vehicles in reach", .state = 2, .direction = 0, .vehicle = 2});
  add({.what = "another answer", .state = 2, .direction = 0, .vehicle = 3});
  // Both timers have run out. The five values are an interval and a magnitude for x, then an
  // interval, a magnitude and a sign for y.
  add({.what = "both draws", .state = 2, .xtimer = 0, .ytimer = 0, .draws = {7, 5, 3, 2, 1}});
  add({.what = "both draws toward -x, zeros", .state = 2, .direction = 0xFF, .xtimer = -5, .ytimer = -1,
       .draws = {0, 0, 0, 0, 0}});
  // With both ends at 12 there is no interval to draw, so the list has three values where the case
  // with both draws has five.
  add({.what = "equal interval ends", .state = 2, .xtimer = 0, .ytimer = 0, .draws = {5, 2, 1},
       .redraw = {12, 12}});
  add({.what = "reversed interval ends", .state = 2, .xtimer = 0, .ytimer = 0, .redraw = {30, 10}});
  // The lowest i32 has no positive counterpart, so negating it or subtracting it from 0 wraps.
  add({.what = "the most negative interval", .state = 2, .xtimer = 0, .draws = {6, 5},
       .redraw = {0, std::numeric_limits<i32>::min()}});
  // The opposite of equal interval ends: the two magnitude draws fall away and the intervals and
  // the sign remain.
  add({.what = "no magnitude ranges", .state = 2, .xtimer = 0, .ytimer = 0, .draws = {7, 3, 1},
       .speeds = {1.1f, 1.1f, 0.45f, 0.45f}});
  add({.what = "negative magnitude", .state = 2, .xtimer = 0, .draws = {7, 4}, .speeds = {3.3f, 1.1f, 0.45f, 1.65f}});
  // The range is 6e9 wide, past the i32 limit of about 2.1e9, so its conversion to an integer goes
  // out of range.
  add({.what = "huge magnitude", .state = 2, .xtimer = 0, .draws = {7, 4},
       .speeds = {-3e9f, 3e9f, 0.45f, 1.65f}});
  add({.what = "direction two", .state = 2, .direction = 2, .xtimer = 0, .draws = {7, 5}});
  add({.what = "countdowns of one", .state = 2, .xtimer = 1, .ytimer = 1});
  // The edges lie at 188 on either side, which is the 200 answered from kBlastAt less the 12.0
  // constant. Here -188.5 is already past the left one, while the next case stands exactly on it.
  add({.what = "leaving left", .state = 2, .direction = 0xFF, .pos = {-188.5f, 5.0f, 0.0f}, .xspeed = 0.0f});
  add({.what = "on the left edge", .state = 2, .direction = 0xFF, .pos = {-188.0f, 5.0f, 0.0f}, .xspeed = 0.0f});
  // Starts on the edge and the 0.35 step carries it over; the next case has no speed and stays on
  // the edge.
  add({.what = "leaving right", .state = 2, .pos = {188.0f, 5.0f, 0.0f}, .xspeed = 0.35f});
  add({.what = "on the right edge", .state = 2, .pos = {188.0f, 5.0f, 0.0f}, .xspeed = 0.0f});
  // Far beyond the left edge but heading right, so the side it moves toward matters and not the
  // distance alone.
  add({.what = "far left toward +x", .state = 2, .pos = {-500.0f, 5.0f, 0.0f}});
  // 0xFE is -2: negative without being -1, which separates a sign test from a comparison with -1.
  add({.what = "direction -2", .state = 2, .direction = 0xFE, .pos = {-500.0f, 5.0f, 0.0f}});
  // These three share the 0x40 flag and differ in the flag beside it: 0x00800000, none, then
  // 0x02000000.
  add({.what = "moving, dirty joint", .state = 2, .joint_flags = 0x00800040});
  add({.what = "moving, marked joint", .state = 2, .joint_flags = 0x40});
  add({.what = "moving, kept joint", .state = 2, .joint_flags = 0x02000040});
  add({.what = "moving, odd scale", .state = 2, .scale = 0.7f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace stage_grtremlow_crossing_lockstep_test
}  // namespace korv::game::stage_grtremlow_crossing_lockstep_test
