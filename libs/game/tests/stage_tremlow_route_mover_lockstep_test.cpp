// The tremlow route's car mover in lockstep against guest code written from
// its steps at its guest address, in both floating-point modes: cars in each
// state on curved splines, the blends' quotients and fused products, the lane
// and roll steps, the state changes at the leave and end points, the joints'
// setters and dirty rule, the proximity squares with their quake, sounds and
// warning count, and game data at unusual values (NaN, infinite, denormal).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// Builds a small guest-memory world around the mover at kMover and compares it with the guest code
// through the bench. The fixture loads the guest code, registers host functions for the guest
// addresses the mover calls, and lays out one ground object, its 31 car slots and a chain of 31
// joints. Each test then writes constants, answers, joint flags and cars as its cases need, and
// check() runs the mover once on that state. Inputs travel through guest memory and the answer
// slots, so they must be written before check().
const korv::testing::GuestCode& guest_code_stage_tremlow_route_mover_lockstep();

namespace korv::game::stage_tremlow_route_mover_lockstep_test {
namespace stage_tremlow_route_mover_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kCars = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kFighter = 0x80A70000;
constexpr u32 kPosData = 0x80B50000, kScaleData = 0x80B50010, kRandfAnswer = 0x80B50014;
constexpr u32 kCourse = 0x80A60001, kEdge0 = 0x80A60000, kEdge1 = 0x80A60002;
constexpr u32 kParamGlobal = 0x804D6A68, kUp = 0x803B83E0, kConstants = 0x804DB950;
constexpr u32 kP1 = 1, kDraw = 2;
constexpr u32 kMover = 0x8020CD20;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Bits are moved without a numeric conversion, so a NaN keeps its pattern between host and guest
// memory.
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_at(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f64 single_f1(rt::Cpu& c) { return c.regs.fpr[1].ps0; }

void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kPosData + 4 * i));
}
// Splines: the course (64.3 t, 8 + t t, 2 - t), edge 0 (32 t, 0.1 t, 0), edge 1 (32 t, 0, 16 - t).
void spline_point(rt::Cpu& c) {
  // With t = 0.5 the course gives (32.15, 8.25, 1.5), edge 0 gives (16, 0.05, 0) and edge 1 gives
  // (16, 0, 15.5). The three differ, so passing the wrong spline changes the point.
  const u32 o = c.regs.gpr[3], s = c.regs.gpr[4];
  const f32 t = f32(single_f1(c));
  lk::stand_in<0x80378A94, 2, 0, 1>(c);
  const bool course = s == kCourse, e1 = s == kEdge1;
  put_at(c, o, course ? 64.3f * t : 32.0f * t);
  put_at(c, o + 4, course ? 8.0f + t * t : e1 ? 0.0f : 0.1f * t);
  put_at(c, o + 8, course ? 2.0f - t : e1 ? 16.0f - t : 0.0f);
}
// Both edges share one direction and only the course's y differs. At t = 0.5 the course gives
// (1.5, 0, 0.125) and an edge gives (1.5, 0.3, 0.125).
void spline_direction(rt::Cpu& c) {
  const u32 o = c.regs.gpr[3], s = c.regs.gpr[4];
  const f32 t = f32(single_f1(c));
  lk::stand_in<0x8000E9F0, 2, 0, 1>(c);
  put_at(c, o, 1.0f + t);
  put_at(c, o + 4, s == kCourse ? 0.5f - t : 0.3f);
  put_at(c, o + 8, 0.25f * t);
}
// Narrows both inputs to single before the call, which picks the f32 overload, then widens the
// result into both halves of f1.
void atan2_of(rt::Cpu& c) {
  const f64 y = c.regs.fpr[1].ps0, x = c.regs.fpr[2].ps0;
  lk::stand_in<0x80022C30, 0, 0, 2>(c);
  const f64 h = f64(std::atan2(f32(y), f32(x)));
  c.regs.fpr[1] = {h, h};
}
// All three components are computed before the first store, so the output may overlap either
// input.
void cross(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  lk::stand_in<0x80342E58, 3>(c);
  const f32 x = at(c, a + 4) * at(c, b + 8) - at(c, a + 8) * at(c, b + 4);
  const f32 y = at(c, a + 8) * at(c, b) - at(c, a) * at(c, b + 8);
  const f32 z = at(c, a) * at(c, b + 4) - at(c, a + 4) * at(c, b);
  put_at(c, o, x);
  put_at(c, o + 4, y);
  put_at(c, o + 8, z);
}
// Turns v in place about k by the angle in f1, using v cos a + (k x v) sin a. The term along the
// axis is left out and k is used at its given length, so this equals a true rotation only for a
// unit axis at right angles to v. For example, (1, 0, 0) about (0, 1, 0) by a quarter turn gives
// about (0, 0, -1).
void rotate(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], k = c.regs.gpr[4];
  const f32 a = f32(single_f1(c));
  lk::stand_in<0x8000D8F4, 2, 0, 1>(c);
  const f32 co = std::cos(a), si = std::sin(a);
  const f32 vx = at(c, v), vy = at(c, v + 4), vz = at(c, v + 8);
  const f32 kx = at(c, k), ky = at(c, k + 4), kz = at(c, k + 8);
  put_at(c, v, vx * co + (ky * vz - kz * vy) * si);
  put_at(c, v + 4, vy * co + (kz * vx - kx * vz) * si);
  put_at(c, v + 8, vz * co + (kx * vy - ky * vx) * si);
}
// Scales v in place and leaves the old length in f1: (3, 0, 4) becomes (0.6, 0, 0.8) with 5
// returned. A zero vector divides 0 by 0 and becomes NaN.
void normalize(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  const f32 x = at(c, v), y = at(c, v + 4), z = at(c, v + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  put_at(c, v, x / n);
  put_at(c, v + 4, y / n);
  put_at(c, v + 8, z / n);
  c.regs.fpr[1] = {n, n};
}
// Not an angle extraction but a cheap mix of components from all three input vectors, so swapped
// arguments generally give another result.
void euler(rt::Cpu& c) {
  const u32 o = c.regs.gpr[3], a = c.regs.gpr[4], b = c.regs.gpr[5], d = c.regs.gpr[6];
  lk::stand_in<0x801C5AEC, 4>(c);
  put_at(c, o, at(c, a) + at(c, b + 4));
  put_at(c, o + 4, at(c, b + 8) - at(c, d));
  put_at(c, o + 8, at(c, d + 4) * at(c, a + 8));
}
// The difference writes to a third pointer in r5, while the sum overwrites its first operand. Each
// component reads only its own index, so working in place does no harm.
template <u32 Target, bool Diff>
void vector_op(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = Diff ? c.regs.gpr[5] : c.regs.gpr[3];
  lk::stand_in<Target, Diff ? 3 : 2>(c);
  for (u32 i = 0; i < 3; ++i) put_at(c, o + 4 * i, Diff ? at(c, a + 4 * i) - at(c, b + 4 * i) : at(c, a + 4 * i) + at(c, b + 4 * i));
}
// Reads its answer from guest memory at each call, so a case changes it by writing Data
// beforehand.
template <u32 Target, u32 Data>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(at(c, Data));
  c.regs.fpr[1] = {x, x};
}

// Cases fill this by position, and car() writes the floats to the guest slot in this same order,
// so reordering fields here means changing both.
struct Car {
  u8 flags;
  f32 road_pos, road_speed, lane, lane_target, course_pos, course_speed, roll, roll_target, blend_start;
};

struct TremlowMoverLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowMoverLockstep() {
    bench.load(guest_code_stage_tremlow_route_mover_lockstep());
    bench.register_unit("vantor/gr/grtremlowroute");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80378A94, spline_point, rk::none);
    bench.register_port(0x8000E9F0, spline_direction, rk::none);
    bench.register_port(0x80022C30, atan2_of, rk::f1);
    bench.register_port(0x80342E58, cross, rk::none);
    bench.register_port(0x8000D8F4, rotate, rk::none);
    bench.register_port(0x8000D2EC, normalize, rk::f1);
    bench.register_port(0x801C5AEC, euler, rk::none);
    bench.register_port(0x8000D4F8, vector_op<0x8000D4F8, true>, rk::none);
    bench.register_port(0x8000D46C, vector_op<0x8000D46C, false>, rk::none);
    bench.register_port(0x801C0498, float_answer<0x801C0498, kScaleData>, rk::f1);
    bench.register_port(0x80380528, float_answer<0x80380528, kRandfAnswer>, rk::f1);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x802FD604, lk::stand_in<0x802FD604, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoints);
    rt::write32(cpu(), kGround + 0xC8, kCars);
    rt::write32(cpu(), kGround + 0xCC, kCourse);
    rt::write32(cpu(), kGround + 0xD0, kEdge0);
    rt::write32(cpu(), kGround + 0xD4, kEdge1);
    rt::write32(cpu(), kParamGlobal, kParams);
    // The axis leans slightly towards z, so the z terms of a cross product or rotation with it are
    // not zero.
    put(kUp, 0.0f);
    put(kUp + 4, 1.0f);
    put(kUp + 8, 0.1f);
    lk::set_answer(cpu(), kP1, kFighter);
    rt::write32(cpu(), kJoints + 0x10, kJoints + 0x100);
    // Links joints 1 to 31 through the word at +0x08 and ends the chain with null at joint 31.
    // That gives one joint for each car slot.
    for (u32 k = 1; k <= 31; ++k) rt::write32(cpu(), kJoints + 0x100 * k + 0x08, k == 31 ? 0 : kJoints + 0x100 * (k + 1));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { put_at(cpu(), a, v); }
  // The thirteen constants, from K_START on, with the given leave points.
  void constants(f32 road_leave, f32 course_leave, f32 lift) {
    // Offsets 0x14 to 0x1C are not written here. The two leave points used by the tests, 0.875 and
    // 0.8125, are exact in binary, so a sum can land on one without rounding.
    const std::pair<u32, f32> values[] = {{0x00, 0.0625f},    {0x04, 1.0f},        {0x08, 0.75f},
                                          {0x0C, 5.2359877f}, {0x10, 2.6179938f},  {0x20, 0.25f},
                                          {0x24, lift},       {0x28, 0.0123f},     {0x2C, road_leave},
                                          {0x30, 0.0371f},    {0x34, course_leave}, {0x38, 50.0f},
                                          {0x3C, 10.0f}};
    for (const auto& [off, v] : values) put(kConstants + off, v);
  }
  // A slot is 44 bytes: the flag byte at +0, then nine floats from +4 to +0x24. The bytes at +1 to
  // +3 and the last word are left alone.
  void car(u32 n, const Car& k) {
    const u32 c = kCars + 44 * n;
    rt::write8(cpu(), c, k.flags);
    const f32 fields[] = {k.road_pos,  k.road_speed,   k.lane, k.lane_target, k.course_pos,
                          k.course_speed, k.roll, k.roll_target, k.blend_start};
    for (u32 i = 0; i < 9; ++i) put(c + 4 + 4 * i, fields[i]);
  }
  // 0x7F sets every flag except 0x80, which all cars placed by the tests carry, so a slot taken as
  // live for any other bit would show up. The floats keep their old values.
  void clear_cars() {
    for (u32 n = 0; n < 31; ++n) rt::write8(cpu(), kCars + 44 * n, 0x7F);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kMover, {kGObj});
  }
};

TEST_F(TremlowMoverLockstep, CarsInEveryState) {
  struct Case {
    std::string what;
    f32 scale, lift;
    u32 flags;  // of every joint
  };
  const std::vector<Case> cases = {
      {"plain", 0.5f, 4.0f, 0x00000000},        {"dirty joints", 1.3f, 4.1f, 0x00000040},
      {"held joints", 2.0f, -3.0f, 0x00800040}, {"kept joints", 0.7f, 0.0f, 0x02000000},
      {"quaternion joints", 1.0f, 1.0f, 0x00020000}, {"NaN scale", kNaN, 4.0f, 0},
      {"infinite lift", 1.0f, kInf, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constants(0.875f, 0.8125f, k.lift);
    put(kScaleData, k.scale);
    put(kRandfAnswer, 0.3f);
    // Far outside the course, whose x stays within 64.3 for t from 0 to 1, so the proximity
    // branches stay out of this test.
    put(kPosData, 5000.0f);
    put(kPosData + 4, 0.0f);
    put(kPosData + 8, 5000.0f);
    for (u32 j = 1; j <= 31; ++j) rt::write32(cpu(), kJoints + 0x100 * j + 0x14, k.flags);
    clear_cars();
    // Going by the case names in StateChanges, the bits 0x0C choose the state: 0 is road, 4 is
    // course, 8 blends to the course and 0x0C blends to the road. The two lowest bits vary as
    // well. Slots 3 and 6 stay cleared, so unused slots lie between live ones.
    car(0, {0x80, 0.25f, 0.2f, 0.5f, 0.25f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f});
    car(1, {0x83, 0.3f, 0.1f, 0.3f, 0.8f, 0.2f, 0.01f, 0.0f, 0.0f, 0.0f});
    car(2, {0x84, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.2f, 0.5f, 0.45f, 0.0f});
    car(4, {0x86, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, 0.11f, -0.3f, 0.7f, 0.0f});
    car(5, {0x88, 0.5f, 0.25f, 0.3f, 0.0f, 0.0f, 0.125f, 0.3f, 0.0f, 0.47f});
    car(8, {0x88, 0.6f, 0.1f, 0.9f, 0.0f, 0.3f, 0.07f, -0.7f, 0.0f, 0.33f});
    car(7, {0x8C, 0.0f, 0.25f, 0.75f, 0.0f, 0.5f, 0.23f, 0.5f, 0.0f, 0.41f});
    car(9, {0x8D, 0.1f, 0.2f, 0.6f, 0.0f, 0.6f, 0.3f, -1.5f, 0.0f, 0.2f});
    car(30, {0xC4, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 0.1f, 0.1f, 0.2f, 0.0f});
    // Blends of many weights and lanes, so that fused and separate roundings part.
    for (u32 n = 10; n < 30; ++n) {
      // v runs from 0.371 at slot 10 to about 1.076 at slot 29. Odd slots blend to the course and
      // even ones to the road. Even at slot 29 the road position plus speed is about 0.659 + 0.154
      // = 0.812, short of the spline's end, and blend_start stays below both positions.
      const f32 v = 0.0371f * f32(n);
      car(n, {u8(n % 2 ? 0x88 : 0x8C), 0.3f + v / 3.0f, v / 7.0f, 0.9f - v, 0.1f, 0.2f + v / 5.0f, v / 11.0f,
              v - 0.5f, 0.3f, 0.1f + v / 13.0f});
    }
    check(k.what);
  });
}

TEST_F(TremlowMoverLockstep, StateChanges) {
  struct Case {
    std::string what;
    Car car;
    u8 traffic;
    f32 draw;
  };
  // Position plus speed decides these cases. Leaving the road, 0.5 + 0.4375 = 0.9375 passes 0.875,
  // while 0.75 + 0.125 lands exactly on it and tests how equality is treated. Leaving the course,
  // 0.75 + 0.25 = 1.0 passes 0.8125. The ending blends reach 1.45, and the blend from the end has
  // its start at 1.0, leaving no length to divide by.
  const std::vector<Case> cases = {
      {"road leaves", {0x83, 0.5f, 0.4375f, 0.5f, 0.5f, 0.6f, 0.0f, 0.7f, 0.0f, 0.0f}, 0x00, 0.75f},
      {"road at the leave point", {0x80, 0.75f, 0.125f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0x00, 0.5f},
      {"road NaN", {0x80, kNaN, 0.125f, 0.5f, kNaN, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0x00, 0.5f},
      {"course leaves", {0x87, 0.0f, 0.0f, 0.1f, 0.1f, 0.75f, 0.25f, 0.0f, 0.0f, 0.0f}, 0xC1, 0.375f},
      {"warning car leaves the course", {0xC7, 0.0f, 0.0f, 0.1f, 0.1f, 0.75f, 0.25f, 0.0f, 0.0f, 0.0f}, 0x41,
       0.375f},
      {"blend to the course ends", {0x88, 0.95f, 0.5f, 0.25f, 0.0f, 0.0f, 0.125f, 0.0f, 0.0f, 0.5f}, 0x00, 0.5f},
      {"blend to the road ends", {0x8E, 0.0f, 0.25f, 0.75f, 0.0f, 0.95f, 0.5f, 0.5f, 0.0f, 0.5f}, 0x00, 0.5f},
      {"blend from the end", {0x88, 1.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}, 0x00, 0.5f},
      {"infinite speed", {0x84, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kInf, 0.1f, 0.2f, 0.0f}, 0x00, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constants(0.875f, 0.8125f, 4.0f);
    put(kScaleData, 0.5f);
    put(kRandfAnswer, k.draw);
    put(kPosData, 5000.0f);
    put(kPosData + 8, 5000.0f);
    for (u32 j = 1; j <= 31; ++j) rt::write32(cpu(), kJoints + 0x100 * j + 0x14, 0);
    // Only slot 3 is live, so any difference found comes from the one car of the case.
    clear_cars();
    car(3, k.car);
    rt::write8(cpu(), kGround + 0xC4, k.traffic);
    check(k.what);
  });
}

TEST_F(TremlowMoverLockstep, ProximitySquares) {
  struct Case {
    std::string what;
    f32 x, z;
    u8 car_flags, traffic;
    u32 draw;
    f32 count;
  };
  // A course car at about (32.15, 10.25, 1.5) in slot 6.
  std::vector<Case> cases;
  // Measured from the car, 82.15 in x and 51.5 in z lie about 50 away, and 42.15 in x lies about
  // 10 away, matching the constants 50 and 10. The place (27, 11) is 5.15 and 9.5 off: inside a
  // square of half-width 10, but outside a circle of that radius. NaN makes every ordered
  // comparison false.
  const std::pair<f32, f32> places[] = {{100.0f, 1.5f}, {62.0f, 1.5f}, {82.15f, 1.5f}, {37.0f, -3.0f},
                                        {27.0f, 11.0f}, {42.15f, 1.5f}, {32.0f, 51.5f}, {kNaN, 1.5f}};
  // Eight places, three car flags and four settings of the two top traffic bits give 96 cases.
  for (const auto& [x, z] : places)
    for (const u8 flags : {u8(0x84), u8(0x86), u8(0xC4)})
      for (const u8 traffic : {u8(0x00), u8(0x40), u8(0x80), u8(0xC0)})
        cases.push_back({"at " + std::to_string(x) + " " + std::to_string(z) + " car " + std::to_string(flags) +
                             " flags " + std::to_string(traffic),
                         x, z, flags, traffic, 39, 90.7f});
  for (const u32 draw : {0u, 1u, 2u, 3u, 40u})
    cases.push_back({"draw " + std::to_string(draw), 37.0f, -3.0f, 0x84, 0x40, draw, 90.7f});
  // A negative fraction, NaN, and two values beyond the s32 range of about 2.147e9 either way, for
  // which a plain C++ cast to s32 is undefined.
  for (const f32 count : {-2.5f, kNaN, 3.0e9f, -3.0e9f})
    cases.push_back({"count " + std::to_string(count), 37.0f, -3.0f, 0xC4, 0x00, 0, count});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constants(0.875f, 0.8125f, 4.0f);
    put(kScaleData, 0.5f);
    put(kPosData, k.x);
    // An enormous height: if y entered the proximity test, no place would count as near.
    put(kPosData + 4, 1.0e6f);
    put(kPosData + 8, k.z);
    put(kParams + 0x4C, k.count);
    lk::set_answer(cpu(), kDraw, k.draw);
    for (u32 j = 1; j <= 31; ++j) rt::write32(cpu(), kJoints + 0x100 * j + 0x14, 0);
    clear_cars();
    // One step takes the course position from 0.25 to 0.5, below the leave point of 0.8125, so the
    // car stays on the course. The course point there has y = 8.25, and lift 4.0 times scale 0.5
    // adds 2, which agrees with the 10.25 noted above.
    car(6, {k.car_flags, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f});
    rt::write8(cpu(), kGround + 0xC4, k.traffic);
    check(k.what);
  });
}

TEST_F(TremlowMoverLockstep, EarlyReturns) {
  struct Case {
    std::string what;
    u32 fighter, root, child;
  };
  // Each row nulls one of the three values and keeps the fixture's other two, so each return is
  // reached by its own cause.
  const std::vector<Case> cases = {{"no fighter", 0, kJoints, kJoints + 0x100},
                                   {"no root", kFighter, 0, kJoints + 0x100},
                                   {"no children", kFighter, kJoints, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constants(0.875f, 0.8125f, 4.0f);
    lk::set_answer(cpu(), kP1, k.fighter);
    rt::write32(cpu(), kGObj + 0x28, k.root);
    rt::write32(cpu(), kJoints + 0x10, k.child);
    clear_cars();
    // A live course car is present, so a return that was not taken would have work to do and leave
    // traces.
    car(0, {0x84, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f});
    check(k.what);
  });
}

}  // namespace
}  // namespace stage_tremlow_route_mover_lockstep_test
}  // namespace korv::game::stage_tremlow_route_mover_lockstep_test
