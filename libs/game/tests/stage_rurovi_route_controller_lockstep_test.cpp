// The rurovi route controller's per-frame process in lockstep against guest
// code written from its steps at its guest address, in both floating-point
// modes: the roaming clamps over stage scales (NaN, zero, negative), hit-stun
// and death, the trigger's halfword, the encounter's start, frames and end
// with their call sites, the section count, the easing's quotient over
// positive and negative counts, the trailing length through the inline square
// root at and around 10, and the collision refresh.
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

const korv::testing::GuestCode& guest_code_stage_rurovi_route_controller_lockstep();

namespace korv::game::stage_rurovi_route_controller_lockstep_test {
namespace stage_rurovi_route_controller_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoints = 0x80A40000, kFighter = 0x80A70000;
constexpr u32 kPosData = 0x80B50000, kCamData = 0x80B50010, kScaleData = 0x80B50020, kMissing = 0x80B50030;
constexpr u32 kPoints = 0x80B51000;  // 16 bytes per point: x, y, z, answer
constexpr u32 kP1 = 1, kHit = 2, kDead = 3, kDone = 4, kMap = 5, kMade = 6, kTrigger = 7;
constexpr u32 kController = 0x80207C88, kTarget0 = 0x803B82E8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_at(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Ids from 255 up share the last slot. A negative area such as 0x8005, extended to 0xFFFF8005, is
// a huge unsigned number and lands there too, which is why tests with that area plant point 255.
u32 point_slot(u32 id) { return kPoints + 16 * (id < 255 ? id : 255); }

// The scale is kept as a single in guest memory and widened exactly, then put in both halves of
// f1.
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = f64(f32_at(c, kScaleData));
  c.regs.fpr[1] = {s, s};
}
void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kPosData + 4 * i));
}
// Both arguments are saved first, because r3 carries the id in and the answer out. The coordinates
// are written even when the slot's answer is 0, so a caller that ignores the answer still reads
// defined values.
void stage_point(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x801C2D24, 2>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, point_slot(id) + 4 * i));
  c.regs.gpr[3] = rt::read32(c, point_slot(id) + 12);
}
// The ids to be missing are kept in guest memory, and either match gives a null joint. Other ids
// get their own 0x100 bytes: 189 is 0xBD, so its joint is at 0x80A4BD00.
void stage_position(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2CF4, 1>(c);
  const bool missing = id == rt::read32(c, kMissing) || id == rt::read32(c, kMissing + 4);
  c.regs.gpr[3] = missing ? 0 : kJoints + 0x100 * (id & 0xFF);
}
// x and y come from the case and z is written as 0, so in the trailing distance the z part is the
// goal's own z.
void camera_offset(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x80224BF8, 1>(c);
  rt::write32(c, out, rt::read32(c, kCamData));
  rt::write32(c, out + 4, rt::read32(c, kCamData + 4));
  rt::write32(c, out + 8, 0);
}
// Op 0 subtracts b from a in place, op 1 adds b to a in place, and op 2 writes a - b to the third
// pointer. Both inputs of a component are loaded before its store, so the output may be one of the
// inputs.
template <u32 Target, int Op>
void vector_op(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  lk::stand_in<Target, Op == 2 ? 3 : 2>(c);
  for (u32 i = 0; i < 3; ++i) {
    const f32 x = f32_at(c, a + 4 * i), y = f32_at(c, b + 4 * i);
    if (Op == 0) put_at(c, a + 4 * i, x - y);
    if (Op == 1) put_at(c, a + 4 * i, x + y);
    if (Op == 2) put_at(c, o + 4 * i, x - y);
  }
}
// All three components are read before the first is overwritten, and the old length goes back in
// f1. The arithmetic stays in singles. A zero vector divides 0 by 0 and becomes NaN, as there is
// no test for it.
void normalize(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  const f32 x = f32_at(c, v), y = f32_at(c, v + 4), z = f32_at(c, v + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  put_at(c, v, x / n);
  put_at(c, v + 4, y / n);
  put_at(c, v + 8, z / n);
  c.regs.fpr[1] = {n, n};
}

struct RuroviControllerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  RuroviControllerLockstep() {
    bench.load(guest_code_stage_rurovi_route_controller_lockstep());
    bench.register_unit("vantor/gr/grruroviroute");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80086EC0, lk::stand_in<0x80086EC0, 1, kHit>, rk::r3);
    bench.register_port(0x8008732C, lk::stand_in<0x8008732C, 1, kDead>, rk::r3);
    bench.register_port(0x801C2D24, stage_point, rk::r3);
    bench.register_port(0x801C2CF4, stage_position, rk::r3);
    bench.register_port(0x80030AE0, lk::stand_in<0x80030AE0, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x8020836C, lk::stand_in<0x8020836C, 2>, rk::none);
    bench.register_port(0x801C5764, lk::stand_in<0x801C5764, 0, kDone>, rk::r3);
    bench.register_port(0x801CAEF0, lk::stand_in<0x801CAEF0, 1>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMap>, rk::r3);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x8020754C, lk::stand_in<0x8020754C, 1, kMade>, rk::r3);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2>, rk::none);
    bench.register_port(0x80224BF8, camera_offset, rk::none);
    bench.register_port(0x801C3D44, lk::stand_in<0x801C3D44, 1, 0, 2>, rk::r3);
    bench.register_port(0x801C3DB4, lk::stand_in<0x801C3DB4, 1, kTrigger, 2>, rk::r3);
    bench.register_port(0x801C5750, lk::stand_in<0x801C5750, 0>, rk::none);
    bench.register_port(0x801674C4, lk::stand_in<0x801674C4, 5>, rk::none);
    bench.register_port(0x801CAF08, lk::stand_in<0x801CAF08, 0>, rk::none);
    bench.register_port(0x8000D4C4, vector_op<0x8000D4C4, 0>, rk::none);
    bench.register_port(0x8000D46C, vector_op<0x8000D46C, 1>, rk::none);
    bench.register_port(0x8000D4F8, vector_op<0x8000D4F8, 2>, rk::none);
    bench.register_port(0x8000D2EC, normalize, rk::f1);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x80058560, lk::stand_in<0x80058560, 0>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    // The default target is -7, -8, -9, values that differ from the fighter and point positions
    // used in the tests, so its use can be told from theirs.
    for (u32 k = 0; k < 3; ++k) put(kTarget0 + 4 * k, -7.0f - f32(k));
    // The guest code's constants below r2.
    const u32 k = cpu().regs.gpr[2] - 0x100;
    rt::write64(cpu(), k, 0x4330000080000000u);
    rt::write64(cpu(), k + 0x08, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), k + 0x10, std::bit_cast<u64>(3.0));
    const std::pair<u32, f32> constants[] = {{0x18, 1.0f},  {0x1C, 0.0f},  {0x20, 10.0f}, {0x24, 20.0f},
                                             {0x28, 30.0f}, {0x2C, 50.0f}, {0x30, 60.0f}, {0x34, 250.0f},
                                             {0x38, 10000.0f}};
    for (const auto& [off, v] : constants) put(k + off, v);
    // Points: id at (10 id, 1, 2), present; joints 4 and 189 at fixed places.
    for (u32 id = 0; id < 256; ++id) point(id, 10.0f * f32(id), 1.0f, 2.0f, 1);
    put(kJoints + 0x100 * 189 + 0x38, 1.0f);
    put(kJoints + 0x100 * 189 + 0x3C, 2.5f);
    put(kJoints + 0x100 * 189 + 0x40, 3.0f);
    // This is the position that joint 4 is put back to when the encounter ends, distinct from
    // joint 189's, so holding and putting back cannot be confused.
    put(kGround + 0xD0, 11.0f);
    put(kGround + 0xD4, 12.0f);
    put(kGround + 0xD8, 13.0f);
    // All ones in both words means that no joint is missing, since the tests ask for no such id.
    rt::write32(cpu(), kMissing, 0xFFFFFFFF);
    rt::write32(cpu(), kMissing + 4, 0xFFFFFFFF);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { put_at(cpu(), a, v); }
  void point(u32 id, f32 x, f32 y, f32 z, u32 answer) {
    put(point_slot(id), x);
    put(point_slot(id) + 4, y);
    put(point_slot(id) + 8, z);
    rt::write32(cpu(), point_slot(id) + 12, answer);
  }
  // The controller changes these fields as it runs, so each case writes all five again, or it
  // would inherit the counts and flags of the case before.
  void state(u16 route_state, u16 area, u16 section, u16 ease, u8 flags) {
    rt::write16(cpu(), kGround + 0xC6, route_state);
    rt::write16(cpu(), kGround + 0xC8, area);
    rt::write16(cpu(), kGround + 0xCA, section);
    rt::write16(cpu(), kGround + 0xCC, ease);
    rt::write8(cpu(), kGround + 0xC4, flags);
  }
  // This also answers the fighter pointer, so a test without a fighter must set slot kP1 to 0
  // itself.
  void fighter(f32 x, f32 y, f32 z, u32 hit = 0, u32 dead = 0) {
    lk::set_answer(cpu(), kP1, kFighter);
    put(kPosData, x);
    put(kPosData + 4, y);
    put(kPosData + 8, z);
    lk::set_answer(cpu(), kHit, hit);
    lk::set_answer(cpu(), kDead, dead);
  }
  void camera(f32 x, f32 y) {
    put(kCamData, x);
    put(kCamData + 4, y);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kController, {kGObj});
  }
};

TEST_F(RuroviControllerLockstep, RoamingFrames) {
  struct Case {
    std::string what;
    f32 s, x, y, z, cx, cy;
    u16 route_state, area, section, ease;
    u32 hit, dead;
    u8 flags;
  };
  std::vector<Case> cases;
  // The height is held between 20 s and 250 s. At scale 1, 10 becomes 20 and 600 becomes 250. At
  // scale 0 both bounds are 0, at -1 they change order to -20 and -250, and NaN makes every
  // comparison false. Route state 3 and section 2 keep the trigger and the section count out of
  // these cases.
  for (const f32 s : {1.0f, 0.1f, 2.0f, 0.0f, -1.0f, kNaN, kInf})
    for (const f32 y : {10.0f, 40.0f, 200.0f, 600.0f, kNaN})
      cases.push_back({"scale " + std::to_string(s) + " y " + std::to_string(y), s, 100, y, 0, 0, 0, 3, 0xFFFF, 2,
                       0, 0, 0, 0x00});
  // With no area, x is held between point 0 at 0 and point 189 at 1890, so the values lie outside,
  // on and between the bounds. Area 12 gives a lower bound of 120 instead, and area 0x8005 uses
  // the 300 planted in slot 255.
  for (const f32 x : {-50.0f, 0.0f, 1000.0f, 1890.0f, 5000.0f, kNaN})
    for (const u16 area : {u16(0xFFFF), u16(12), u16(0x8005)})
      cases.push_back({"x " + std::to_string(x) + " area " + std::to_string(area), 1.0f, x, 40, 3, 0, 40, 3, area, 2,
                       1, 0, 0, 0x80});
  cases.push_back({"hit-stun", 1.0f, 100, 40, 0, 30, 45, 0, 0xFFFF, 0, 7, 1, 0, 0x00});
  cases.push_back({"hit-stun and dead", 1.0f, 100, 40, 0, 30, 45, 0, 0xFFFF, 0, 0, 1, 1, 0x00});
  cases.push_back({"dead", 1.0f, 100, 40, 0, 30, 45, 1, 0xFFFF, 1, 7, 0, 1, 0x95});
  // The next end point is section + 5, so section 0 compares the fighter's 100 with point 5 at 50,
  // and 0xFFFF, read as -1, asks for point 4.
  for (const u16 section : {u16(0), u16(1), u16(2), u16(0xFFFF), u16(0x7FFF)})
    cases.push_back({"section " + std::to_string(section), 1.0f, 100, 40, 0, 0, 40, 0, 0xFFFF, section, 0, 0, 0,
                     0x00});
  // Trailing distances around 10 (the goal at (100, 40, z)).
  const std::pair<f32, f32> trails[] = {{75.0f, 40.0f}, {90.0f, 40.0f},    {94.0f, 32.0f},  {97.0f, 40.0f},
                                        {100.0f, 40.0f}, {92.0f, 34.0f},   {90.000001f, 40.0f}, {-1e30f, 40.0f}};
  for (const auto& [cx, cy] : trails)
    for (const f32 z : {0.0f, 8.0f, 1e-20f})
      cases.push_back({"trail from " + std::to_string(cx) + " " + std::to_string(cy) + " z " + std::to_string(z),
                       1.0f, 100, 40, z, cx, cy, 3, 0xFFFF, 2, 0, 0, 0, 0x00});
  // Easing counts.
  for (const u16 n : {u16(1), u16(3), u16(7), u16(60), u16(0x8000), u16(0xFFFF)})
    cases.push_back({"easing " + std::to_string(n), 1.0f, 100.3f, 40.7f, -5.1f, 1.5f, -2.25f, 3, 0xFFFF, 2, n, 0, 0,
                     0x00});
  point(255, 300.0f, 0.0f, 0.0f, 1);  // the area 0x8005's point
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleData, k.s);
    fighter(k.x, k.y, k.z, k.hit, k.dead);
    camera(k.cx, k.cy);
    // All ones means that no trigger is found, so the cases with a lower route state go on roaming
    // instead of starting the encounter.
    lk::set_answer(cpu(), kTrigger, 0xFFFFFFFF);
    state(k.route_state, k.area, k.section, k.ease, k.flags);
    check(k.what);
  });
}

// The easing count, the area and the flag 0x80 are set although the frame should end early, so
// code that ran on past that end would have something to change.
TEST_F(RuroviControllerLockstep, NoFighter) {
  struct Case {
    std::string what;
    u16 route_state;
  };
  const std::vector<Case> cases = {{"roaming", 0}, {"encounter", 2}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, 0);
    state(k.route_state, 12, 0, 5, 0x80);
    check(k.what);
  });
}

TEST_F(RuroviControllerLockstep, TriggerAndEncounterStart) {
  struct Case {
    std::string what;
    u16 route_state;
    u32 trigger, map;
  };
  // Only the low half of the answer counts: 0x0001FFFF is taken as none and 0xFFFF0005 as area 5.
  // State 3 makes no test, even with an area on offer. A null map object covers a start with
  // nothing to remove.
  const std::vector<Case> cases = {
      {"none", 0, 0xFFFFFFFF, kGObj},          {"state 1, none", 1, 0xFFFFFFFF, kGObj},
      {"low half all ones", 0, 0x0001FFFF, 0}, {"found", 0, 12, kGObj},
      {"found, no objects", 1, 12, 0},         {"high half set", 0xFFFF, 0xFFFF0005, kGObj},
      {"over: no test", 3, 12, kGObj},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleData, 1.0f);
    fighter(100.0f, 40.0f, 6.0f);
    camera(0.0f, 0.0f);
    lk::set_answer(cpu(), kTrigger, k.trigger);
    lk::set_answer(cpu(), kMap, k.map);
    lk::set_answer(cpu(), kMade, 0x80C00000);
    state(k.route_state, 0xFFFF, 0, 0, 0x00);
    check(k.what);
  });
}

TEST_F(RuroviControllerLockstep, EncounterFrames) {
  struct Case {
    std::string what;
    u16 area, ease;
    u32 done, map, joint_flags;
  };
  // Just the answer 1 ends the event; 2 must leave the encounter running. The end is tried both
  // with the easing finished and with 3 steps left, the latter also with null map objects.
  const std::vector<Case> cases = {
      {"easing", 12, 5, 0, kGObj, 0},
      {"eased: barrier off", 12, 0, 0, kGObj, 0x40},
      {"event answers 2", 12, 0, 2, kGObj, 0x00800040},
      {"event over", 12, 0, 1, kGObj, 0x02000000},
      {"event over while easing", 12, 3, 1, 0, 0},
      {"negative area", 0x8005, 1, 0, kGObj, 0},
  };
  // This point answers 0 but still has coordinates, so the case with the negative area covers a
  // goal whose point is reported as not present.
  point(255, 300.0f, -4.5f, 7.0f, 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleData, 1.0f);
    fighter(100.0f, 40.0f, 6.0f);
    camera(-3.0f, 17.0f);
    lk::set_answer(cpu(), kDone, k.done);
    lk::set_answer(cpu(), kMap, k.map);
    // The controller moves joint 4 on each encounter frame, so its flag word is set per case to
    // take the update through different flag values.
    rt::write32(cpu(), kJoints + 0x100 * 4 + 0x14, k.joint_flags);
    state(2, k.area, 2, k.ease, 0x00);
    check(k.what);
  });
}

}  // namespace
}  // namespace stage_rurovi_route_controller_lockstep_test
}  // namespace korv::game::stage_rurovi_route_controller_lockstep_test
