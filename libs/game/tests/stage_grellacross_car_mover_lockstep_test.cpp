// The race-track stage's car mover in lockstep against guest code written
// from its steps, over several frames of thirty cars in both floating-point
// modes: the advance and its lap wrap, the chord beyond the spline's stretch
// and the direction window, the lifted position and the joint writes with
// their dirty marking, the pass-by with its square root, sounds and shared
// cooldown, smoke and wreck at and past their limits, the quake box with
// both sound sets, the hazard item and the wreck fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grellacross_car_mover_lockstep();

namespace korv::game::stage_grellacross_car_mover_lockstep_test {
namespace {

constexpr u32 kMover = 0x801F1A34, kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr u32 kCars = 0x8049F4B8, kItemWords = 0x803E3C6C, kWreckTranslation = 0x803B81B8;
constexpr u32 kParam = 0x80700000, kCarGObj = 0x80701000, kCarGround = 0x80702000, kMainGObj = 0x80703000;
constexpr u32 kMainGround = 0x80704000, kRoot = 0x80705000, kEdgeB = 0x80706000, kEdgeA = 0x80707000;
constexpr u32 kJoints = 0x80740000, kScratch = 0x80710000;
// Scratch words the stand-ins answer from: the next random integer, the next
// random float, the wreck model, the hazard item.
constexpr u32 kNextRandi = kScratch, kNextRandf = kScratch + 4, kModel = kScratch + 8, kItem = kScratch + 12;

// Car records are 44 bytes apart and sit in one block, so car(1) is kCars + 0x2C.
u32 car(u32 i) { return kCars + 44 * i; }
// joint(4) is 0x80740400, the address the coverage list at the end expects as the parent of a
// wreck model; it belongs to the car with damage 250 and state 0 in the smoke and wreck case.
u32 joint(u32 i) { return kJoints + 0x100 * i; }
f32 sgl(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Stores the bit pattern, not a converted number, so the NaN cases can choose the exact words that
// reach guest memory.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 farg(rt::Cpu& c, u32 n) { return f32(c.regs.fpr[n].ps0); }
u32 arg(rt::Cpu& c, u32 n) { return c.regs.gpr[n]; }

struct V {
  f32 x, y, z;
};
V get(rt::Cpu& c, u32 a) { return {sgl(c, a), sgl(c, a + 4), sgl(c, a + 8)}; }
// Takes the vector by value. The in-place helpers below rely on this: they read both operands
// before the first store, so the output may be one of the inputs.
void set(rt::Cpu& c, u32 a, V v) {
  put(c, a, v.x);
  put(c, a + 4, v.y);
  put(c, a + 8, v.z);
}

// The track: edge A and edge B as curves of the parameter in each joint's
// space, each edge joint a shift into the world.
void spline_point(rt::Cpu& c) {
  // Edge B is recognised by the spline pointer that run() plants in its joint, so the two
  // constants must stay equal. At u = 0.5 edge A gives (0, 2.5, -15) and edge B (0, 6.5, -13).
  const f32 u = farg(c, 1), side = arg(c, 4) == 0x807C0000 ? 4.0f : 0.0f;
  set(c, arg(c, 3), {u * 40.0f - 20.0f, u * u * 10.0f + side, -u * 30.0f + side * 0.5f});
}
void spline_tangent(rt::Cpu& c) {
  // Does not look at the spline, so both edges get the same tangent for the same parameter, for
  // example (40, 10, -29.5) at 0.5.
  const f32 u = farg(c, 1);
  set(c, arg(c, 3), {40.0f, u * 20.0f, -30.0f + u});
}
void joint_point(rt::Cpu& c) {
  // A joint other than edge A gets edge B's shift. The two shifts differ in each component, so
  // mixing up the joints changes the result.
  const V shift = arg(c, 3) == kEdgeA ? V{0.25f, -1.5f, 2.0f} : V{-0.75f, 3.5f, 1.0f};
  // A null point stands for the joint's own origin, so the answer is then the bare shift.
  const V p = arg(c, 4) == 0 ? V{0, 0, 0} : get(c, arg(c, 4));
  set(c, arg(c, 5), {p.x + shift.x, p.y + shift.y, p.z + shift.z});
}
void sub(rt::Cpu& c) {
  const V a = get(c, arg(c, 3)), b = get(c, arg(c, 4));
  set(c, arg(c, 3), {a.x - b.x, a.y - b.y, a.z - b.z});
}
void add(rt::Cpu& c) {
  const V a = get(c, arg(c, 3)), b = get(c, arg(c, 4));
  set(c, arg(c, 3), {a.x + b.x, a.y + b.y, a.z + b.z});
}
// Unlike sub, writes to the third argument and leaves both operands as they were.
void diff(rt::Cpu& c) {
  const V a = get(c, arg(c, 3)), b = get(c, arg(c, 4));
  set(c, arg(c, 5), {a.x - b.x, a.y - b.y, a.z - b.z});
}
void normalize(rt::Cpu& c) {
  const V a = get(c, arg(c, 3));
  const f32 n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  // A zero vector, or one whose length is NaN, fails this test and stays as it is; its length is
  // still returned in f1.
  if (n > 0.0f) set(c, arg(c, 3), {a.x / n, a.y / n, a.z / n});
  c.regs.fpr[1] = {f64(n), f64(n)};
}
void cross(rt::Cpu& c) {
  const V a = get(c, arg(c, 3)), b = get(c, arg(c, 4));
  set(c, arg(c, 5), {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}
// Not real angles: one component is taken from each of the three vectors, so a wrong forward, side
// or up input can show in the rotation.
void angles(rt::Cpu& c) {
  const V f = get(c, arg(c, 4)), l = get(c, arg(c, 5)), u = get(c, arg(c, 6));
  set(c, arg(c, 3), {f.x + 0.5f, l.y - 0.25f, u.z * 2.0f});
}
void camera(rt::Cpu& c) { set(c, arg(c, 3), {1.0f, 5.0f, -4.5f}); }
void scale(rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; }
// Ignores the bound it is asked for and counts 0, 1, 2, 3, 0 and so on. The counter is kept in
// guest memory, not in a host variable, so an answer depends on that memory alone.
void randi(rt::Cpu& c) {
  const u32 n = rt::read32(c, kNextRandi);
  rt::write32(c, kNextRandi, n + 1);
  c.regs.gpr[3] = n % 4;  // 3 stands for an answer out of range
}
// Answers 0.125, 0.5, 0.875, 1.25 and on upwards, not held below 1. The step is exact in binary,
// so these sums do not round.
void randf(rt::Cpu& c) {
  const f32 v = sgl(c, kNextRandf);
  put(c, kNextRandf, v + 0.375f);
  c.regs.fpr[1] = {f64(v), f64(v)};
}
void model(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kModel); }
void item(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kItem); }
// The callees' first arguments seen over all cases, so that the cases are
// known to reach every event.
std::set<std::pair<u32, u32>>& seen() {
  static std::set<std::pair<u32, u32>> calls;
  return calls;
}
template <u32 Callee>
void record(rt::Cpu& c) {
  seen().insert({Callee, c.regs.gpr[3]});
}
// Must record before it overwrites r3 with the handle. Effect 278 gives 0x80790116, which is never
// zero for the ids used here, as zero in a car means no effect.
void effect(rt::Cpu& c) {
  record<0x801F2AB0>(c);
  c.regs.gpr[3] = 0x80790000 + c.regs.gpr[3];
}

// The starting values for one car's record. In state, 0x80 marks a wreck and 0x40 a car already
// inside the quake box; zero in item or effect means the car has none.
struct Car {
  f32 parameter, speed, lane, damage;
  u16 traffic = 0;
  u8 state = 0;
  u32 item = 0, effect = 0;
};

// The cases fill these fields by position, so a new field belongs at the end, with a default.
struct Case {
  std::string what;
  std::vector<Car> cars;  // the first cars; the rest run plainly
  u16 cooldown = 0;
  u8 main_flags = 0;
  // Zero in either one plays a load or a creation that failed.
  u32 model = 0x807A0000, item = 0x80780000;
  // A pass-by leaves a cooldown of 7, so the nine frames of the pass-by case run beyond its end.
  u32 frames = 1;
};

void run(const Case& k) {
  testing::LockstepBench b;
  b.load(guest_code_stage_grellacross_car_mover_lockstep());
  b.register_unit("vantor/gr/grellacross");
  b.register_port(0x801C0498, scale, rt::return_kind::f1);
  b.register_port(0x80030788, camera, rt::return_kind::none);
  b.register_port(0x80378A94, spline_point, rt::return_kind::none);
  b.register_port(0x8000E9F0, spline_tangent, rt::return_kind::none);
  b.register_port(0x8000B1CC, joint_point, rt::return_kind::none);
  b.register_port(0x8000D4C4, sub, rt::return_kind::none);
  b.register_port(0x8000D46C, add, rt::return_kind::none);
  b.register_port(0x8000D4F8, diff, rt::return_kind::none);
  b.register_port(0x8000D2EC, normalize, rt::return_kind::f1);
  b.register_port(0x80342E58, cross, rt::return_kind::none);
  b.register_port(0x801C5AEC, angles, rt::return_kind::none);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  b.register_port(0x801C13D0, model, rt::return_kind::r3);
  b.register_port(0x801C8CFC, item, rt::return_kind::r3);
  b.register_port(0x801F2AB0, effect, rt::return_kind::r3);
  b.register_port(0x803732E8, record<0x803732E8>, rt::return_kind::none);
  b.register_port(0x80388220, record<0x80388220>, rt::return_kind::none);
  b.register_port(0x801C96F8, record<0x801C96F8>, rt::return_kind::none);
  b.register_port(0x801C5440, record<0x801C5440>, rt::return_kind::none);
  b.register_port(0x801C5630, record<0x801C5630>, rt::return_kind::none);
  b.register_port(0x801C53EC, record<0x801C53EC>, rt::return_kind::none);
  b.register_port(0x80030E44, record<0x80030E44>, rt::return_kind::none);
  b.register_port(0x801C98A0, record<0x801C98A0>, rt::return_kind::none);
  b.register_port(0x8037115C, record<0x8037115C>, rt::return_kind::none);
  b.register_port(0x803717A8, record<0x803717A8>, rt::return_kind::none);
  b.register_port(0x801C8DE0, record<0x801C8DE0>, rt::return_kind::none);
  b.register_port(0x801C8E08, record<0x801C8E08>, rt::return_kind::none);
  b.register_port(0x801C8CDC, record<0x801C8CDC>, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  // The small data bases must be set before the first check. The constants below lie within a
  // signed 16-bit offset of them: 0x804DB3F8 is r2 - 0x45E8, and the parameter pointer 0x804D69D0
  // is r13 - 0x4CD0.
  cpu.regs.gpr[2] = kSda2;
  cpu.regs.gpr[13] = kSda;
  // The guest is big-endian, so the high word goes first: 3.0 is stored as 0x40080000, then 0.
  const auto dbl = [&](u32 a, f64 v) {
    const u64 w = std::bit_cast<u64>(v);
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  // The spline's stretch runs from 0.01 to 0.93 with both ends included, which is why the first
  // case has cars exactly at 0.93 and 0.01 as well as beyond them.
  const std::pair<u32, f32> singles[] = {
      {0x804DB3F8, 0.0f},  {0x804DB404, 1.0f},   {0x804DB418, 0.93f}, {0x804DB41C, 0.01f}, {0x804DB420, 0.07f},
      {0x804DB424, 0.08f}, {0x804DB484, 0.6f},   {0x804DB488, 0.7f},  {0x804DB4A4, 0.5f},  {0x804DB4B8, 40.0f},
      {0x804DB4BC, 2.5f},  {0x804DB4C0, 1.25f},  {0x804DB4C4, 0.3f},  {0x804DB4C8, 0.05f}, {0x804DB4CC, -15.0f},
      {0x804DB4D0, 15.0f}, {0x804DB4D4, -20.0f}, {0x804DB4D8, 8.0f},  {0x804DB4DC, -9.0f}, {0x804DB4E0, 3.5f},
      {0x804DB4E4, 6.25f}, {0x804DB4E8, 7.75f},  {0x804DB4EC, -6.0f}, {0x804DB4F0, -26.0f}};
  for (const auto& [a, v] : singles) put(cpu, a, v);
  dbl(0x804DB4A8, 3.0);  // LIFT, with HALF the Newton step of the square root
  dbl(0x804DB4B0, 0.5);
  rt::write32(cpu, 0x804D69D0, kParam);
  // The smoke and wreck limits, both strict: damage 50 does nothing and 50.5 smokes, 100 still
  // smokes and 100.5 wrecks.
  put(cpu, kParam + 0x2C, 50.0f);
  put(cpu, kParam + 0x30, 100.0f);
  set(cpu, kWreckTranslation, {0.5f, -2.0f, 1.75f});
  // Each case starts from the same draws, so its result does not depend on the cases run before
  // it.
  rt::write32(cpu, kNextRandi, 0);
  put(cpu, kNextRandf, 0.125f);
  rt::write32(cpu, kModel, k.model);
  rt::write32(cpu, kItem, k.item);
  rt::write32(cpu, kCarGObj + 0x28, kRoot);
  rt::write32(cpu, kCarGObj + 0x2C, kCarGround);
  rt::write16(cpu, kCarGround + 0xC4, k.cooldown);
  rt::write32(cpu, kMainGObj + 0x2C, kMainGround);
  rt::write8(cpu, kMainGround + 0xD0, k.main_flags);
  // The platform's parameter is the middle of these two, (0.55 + 0.75) * 0.5 = 0.65. The quake and
  // hazard boxes apply to cars more than 0.05 and less than 0.3 behind it: a car at 0.45 is 0.2
  // behind and qualifies, one at 0.2 is 0.45 behind and does not.
  put(cpu, kMainGround + 0xD4, 0.55f);
  put(cpu, kMainGround + 0xD8, 0.75f);  // the platform at 0.65
  rt::write32(cpu, kMainGround + 0xDC, kEdgeB);
  rt::write32(cpu, kMainGround + 0xE0, kEdgeA);
  rt::write32(cpu, kEdgeA + 0x18, 0x807B0000);
  rt::write32(cpu, kEdgeB + 0x18, 0x807C0000);
  rt::write32(cpu, kRoot + 0x10, joint(0));
  // Dealt out in turn, these cover both outcomes of the dirty marking: the first and the last
  // value let a setter mark the joint, the two in the middle suppress it.
  const u32 flags[] = {0, 0x02000000, 0x40, 0x00800040};
  for (u32 i = 0; i < 30; ++i) {
    // The mover walks the joints as a sibling list beside the car array, so there must be one
    // joint for each of the thirty cars; a missing one trips the setters' assertion.
    rt::write32(cpu, joint(i) + 0x08, i == 29 ? 0 : joint(i + 1));
    rt::write32(cpu, joint(i) + 0x10, 0x80760000 + 0x100 * i);
    rt::write32(cpu, joint(i) + 0x14, flags[i % 4]);
    // A different word for each car, so that handing a hazard item another car's word is visible.
    rt::write32(cpu, kItemWords + 4 * i, 0xC0DE0000 + i);
    // The remaining cars get spread-out, undamaged values: car 8 starts at parameter 8/30 with
    // speed 0.0125 and lane 0.75.
    const Car c = i < k.cars.size() ? k.cars[i] : Car{f32(i) / 30.0f, 0.0125f * f32(i % 7), 0.25f * f32(i % 5), 0};
    const u32 r = car(i);
    // The mover adds the speed to this running distance, which does not wrap with the lap.
    put(cpu, r + 0x00, 10.0f * f32(i));
    put(cpu, r + 0x04, c.parameter);
    put(cpu, r + 0x08, c.speed);
    put(cpu, r + 0x0C, c.lane);
    put(cpu, r + 0x10, c.damage);
    // The position words, which the mover fills in; zeros here make a missed store stand out.
    for (u32 o = 0x14; o < 0x20; o += 4) rt::write32(cpu, r + o, 0);
    rt::write16(cpu, r + 0x20, c.traffic);
    rt::write8(cpu, r + 0x22, c.state);
    rt::write8(cpu, r + 0x23, 0);
    rt::write32(cpu, r + 0x24, c.item);
    rt::write32(cpu, r + 0x28, c.effect);
  }
  for (u32 frame = 0; frame < k.frames; ++frame) {
    SCOPED_TRACE(fmt::format("frame {}", frame));
    // The arguments are loaded again for each frame, since r3 and r4 need not survive a call.
    cpu.regs.gpr[3] = kCarGObj;
    cpu.regs.gpr[4] = kMainGObj;
    // The registers a callee must preserve get a different value per register, the integer ones
    // also per frame: r14 holds 0xE002 in the third frame. The two halves of each float register
    // differ too, so restoring one half alone leaves a wrong value.
    for (u32 n = 14; n < 32; ++n) {
      cpu.regs.gpr[n] = 0x1000 * n + frame;
      cpu.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    }
    const auto result = b.check(kMover);
    // Without this, a run that compared nothing would pass with an empty list of mismatches.
    EXPECT_GT(result.checks, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
  }
}

TEST(StageGrellacrossCarMoverLockstep, MovesAndPlacesTheCarsAsTheGuest) {
  const std::vector<Case> cases = {
      {"plain track, lap wraps and the gap",
       {{0.99f, 0.02f, 0.0f, 0},
        {1.0f, 0.0f, 1.0f, 0},
        {0.92f, 0.015f, 0.5f, 0},
        {0.005f, 0.01f, -0.5f, 0},
        {0.65f, 0.0f, 1.5f, 0},
        {0.93f, 0.0f, 0.25f, 0},
        {0.01f, 0.0f, 0.75f, 0}},
       0,
       0,
       0x807A0000,
       0x80780000,
       3},
      {"pass-bys and their shared cooldown",
       {{0.3f, 0.01f, 0.5f, 0, 0x000A},
        {0.35f, 0.01f, 0.5f, 0, 0x000A},
        {0.1f, 0.01f, 0.2f, 0, 0x0008},
        {0.2f, 0.01f, 0.0f, 0, 0x000A}},
       1,
       0,
       0x807A0000,
       0x80780000,
       9},
      {"smoke, wreck at and past the limits",
       {{0.4f, 0.01f, 0.5f, 50.0f},
        {0.4f, 0.01f, 0.5f, 50.5f},
        {0.4f, 0.01f, 0.5f, 100.0f},
        {0.4f, 0.01f, 0.5f, 100.5f, 0, 0, 0x80781000},
        {0.45f, 0.01f, 0.5f, 250.0f, 0, 0, 0, 0x80791111},
        {0.45f, 0.01f, 0.5f, 250.0f, 0, 0x80, 0, 0x80792222},
        {0.9f, 0.01f, 0.5f, 250.0f, 0, 0x80}},
       0,
       0,
       0x807A0000,
       0x80780000,
       2},
      {"a wreck whose model does not load",
       {{0.4f, 0.01f, 0.5f, 120.0f, 0, 0, 0x80781000}, {0.55f, 0.01f, 0.5f, 120.0f}},
       0,
       0,
       0,
       0x80780000,
       2},
      {"quake box and hazard items, second sound set",
       {{0.45f, 0.01f, 0.5f, 0},
        {0.5f, 0.01f, 0.0f, 0},
        {0.55f, 0.01f, 1.0f, 0, 0, 0x40},
        {0.4f, 0.0f, 0.5f, 0, 0, 0x40},
        {0.2f, 0.0f, 0.5f, 0, 0, 0x40, 0x80781000},
        {0.5f, 0.01f, 0.5f, 0, 0, 0, 0x80782000}},
       0,
       0x40,
       0x807A0000,
       0x80780000,
       4},
      {"NaN parameter, lane and damage",
       {{std::bit_cast<f32>(0x7FC00000u), 0.0f, 0.5f, 0},
        {0.3f, 0.0f, std::bit_cast<f32>(0x7FC00001u), 0},
        {0.4f, 0.0f, 0.5f, std::bit_cast<f32>(0xFFC00000u)}},
       0,
       0,
       0x807A0000,
       0x80780000,
       2},
      {"quake box, first sound set, no item made",
       {{0.45f, 0.01f, 0.5f, 0}, {0.5f, 0.01f, 0.0f, 0}, {0.55f, 0.01f, 1.0f, 0}, {0.6f, 0.01f, 0.5f, 0}},
       0,
       0,
       0x807A0000,
       0,
       4},
  };
  // The set is static, so a repeated run in the same process would otherwise find the earlier
  // run's calls and pass on them.
  seen().clear();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
  // The events the cases reach: pass-by effect and volume, explosion, smoke
  // and fire, the quake and entry sounds of both sets, the hazard item made
  // and removed, a wreck model joined.
  for (const std::pair<u32, u32>& call :
       std::initializer_list<std::pair<u32, u32>>{{0x801C96F8, 282},
                                                  {0x801C5630, kCarGround},
                                                  {0x801C96F8, 227},
                                                  {0x801F2AB0, 278},
                                                  {0x801F2AB0, 281},
                                                  {0x80030E44, 1},
                                                  {0x803717A8, 0x80740000 + 0x100 * 4}})
    EXPECT_TRUE(seen().count(call)) << fmt::format("{:#x} with r3 = {:#x}", call.first, call.second);
  // For these callees it is enough that they were reached; their first argument is not pinned down
  // here.
  for (const u32 callee : {0x801C5440u, 0x801C53ECu, 0x801C98A0u, 0x801C8DE0u, 0x801C8CDCu, 0x803732E8u}) {
    SCOPED_TRACE(callee);
    EXPECT_TRUE(std::any_of(seen().begin(), seen().end(), [&](const auto& s) { return s.first == callee; }));
  }
  u32 entry_sounds = 0;
  // Turns each entry sound into one bit: 380006 becomes bit 0, 380004 bit 2, 380003 bit 3 and
  // 380001 bit 5. The callee is tested first because the shift suits just these ids, not the
  // arguments of other callees.
  for (const auto& [callee, id] : seen()) entry_sounds |= callee == 0x801C53EC ? 1u << (380006 - id) : 0;
  // One sound out of the set's three is enough, as the draws decide which of them are played.
  EXPECT_NE(entry_sounds & 0x7, 0u);   // the second set
  EXPECT_NE(entry_sounds & 0x38, 0u);  // the first set
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover_lockstep_test
