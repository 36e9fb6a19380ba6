// The race-track stage's vehicle query in lockstep against guest code
// written from its steps, in both floating-point modes: the cars' spans by
// their half-length factors and the crossing map object's fused ones, the
// strict box tests, level against below, the kept level height as the
// bound of the next, NaNs, and the answer written or not.
#include <gtest/gtest.h>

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

const korv::testing::GuestCode& guest_code_stage_tremlow_vehicle_query_lockstep();

namespace korv::game::stage_tremlow_vehicle_query_lockstep {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kQuery = 0x801EACE8, kMapGObj = 0x801C2BA4, kScale = 0x801C0498, kAssert = 0x80388220;
constexpr u32 kLengths = 0x803B8114;
constexpr u32 kCarsGObj = 0x80A00000, kCars = 0x80A01000, kCrossGObj = 0x80A02000, kCross = 0x80A03000;
constexpr u32 kPoint = 0x80A04000, kAnswer = 0x80A04100, kScaleValue = 0x80A04200;
// Matches no vehicle joint address, so a case that passes it as the caller's joint has no vehicle
// left out on that account.
constexpr u32 kOwn = 0x80A05000;
// Joints 0 to 2 belong to the cars and 3 to the crossing map object, so one index serves all four
// in the per-case loops. The 0x100 spacing keeps the position words at +0x38 to +0x40 of
// neighbours apart.
constexpr u32 vehicle_joint(u32 i) { return 0x80A10000 + 0x100 * i; }

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<kMapGObj, 1>(c);
  c.regs.gpr[3] = id == 32 ? kCarsGObj : kCrossGObj;
}
// A plain function with no captures, so the case's scale reaches it through guest memory at
// kScaleValue. Both halves of f1 get the value, NaN included.
void scale(rt::Cpu& c) {
  lk::stand_in<kScale, 0>(c);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScaleValue)));
  c.regs.fpr[1] = {s, s};
}

struct TremlowVehicleQueryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TremlowVehicleQueryLockstep() {
    bench.load(guest_code_stage_tremlow_vehicle_query_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(kMapGObj, map_gobj, rt::return_kind::r3);
    bench.register_port(kScale, scale, rt::return_kind::f1);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rt::return_kind::none);
    rt::write32(cpu(), kCarsGObj + 0x2C, kCars);
    rt::write32(cpu(), kCrossGObj + 0x28, vehicle_joint(3));
    rt::write32(cpu(), kCrossGObj + 0x2C, kCross);
    put(0x804DB3A0, 5000.0f);
    // Finite and close to the lowest f32 (about -3.4e38), so it lies below every height in the
    // cases that is not NaN.
    put(0x804DB310, -3.0e38f);
    put(0x804DB2F4, 0.0f);
    put(0x804DB38C, 1.1f);
    put(0x804DB350, 0.7f);
    // The three factors differ (about 0.9, 1.25 and 1.6), so reading the factor of the wrong car
    // slot gives another span instead of passing unnoticed.
    for (u32 i = 0; i < 3; ++i) {
      put(kLengths + 4 * i, 0.9f + 0.35f * f32(i));
      rt::write32(cpu(), kCars + 0xD4 + 4 * i, vehicle_joint(i));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern, so a NaN reaches guest memory as it is.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowVehicleQueryLockstep, LevelBelowOrNone) {
  struct Vehicle {
    u8 state;
    f32 x, y;
  };
  struct Case {
    std::string what;
    Vehicle v[4];  // cars 0-2, the crossing map object
    u32 own;
    f32 qx, qy, w, h, s;
  };
  // The cases hold inputs only: the expected outcome is whatever the guest code does with them. A
  // car counts in state 3 and the crossing object in state 2, so "nothing running" tries the
  // neighbouring values 2 and 4 for cars and 1 for the crossing. In "below only" car 0 at 10.5 is
  // within 1.0 of the query height 10, but its joint is the caller's; the others, at 6, 7.5 and 8,
  // are all more than 1.0 lower.
  const std::vector<Case> cases = {
      {"nothing running", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 0, 0}}, kOwn, 0.0f, 10.0f, 5.0f, 1.0f, 1.3f},
      {"level car", {{3, 4.0f, 10.5f}, {3, -4.0f, 6.0f}, {0, 0, 0}, {0, 0, 0}}, kOwn, 0.0f, 10.0f, 5.0f, 1.0f, 1.3f},
      {"two level, the kept height bounds the second",
       {{3, 4.0f, 10.5f}, {3, -4.0f, 9.25f}, {3, 1.0f, 10.0f}, {2, 2.0f, 10.75f}},
       kOwn, 0.0f, 10.0f, 5.0f, 1.0f, 1.3f},
      {"below only, own joint skipped",
       {{3, 4.0f, 10.5f}, {3, -4.0f, 6.0f}, {3, 3.0f, 7.5f}, {2, 6.0f, 8.0f}},
       vehicle_joint(0), 0.0f, 10.0f, 5.0f, 1.0f, 1.3f},
      {"span around the whole box", {{3, 0.0f, 10.0f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, kOwn, 0.0f, 10.0f,
       0.25f, 1.0f, 1.3f},
      {"flat band", {{3, 1.0f, 10.0f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, kOwn, 0.0f, 10.0f, 5.0f, 0.0f, 1.3f},
      {"NaN heights", {{3, 1.0f, kNaN}, {3, 2.0f, 9.5f}, {0, 0, 0}, {2, kNaN, 9.0f}}, kOwn, 0.0f, 10.0f, 5.0f,
       1.0f, 1.3f},
      {"NaN scale", {{3, 1.0f, 10.0f}, {0, 0, 0}, {0, 0, 0}, {2, 2.0f, 9.0f}}, kOwn, 0.0f, 10.0f, 5.0f, 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The state bytes lie 84 apart, while the joint pointers set in the constructor lie 4 apart.
    // Every input that varies is written again here, since the bench's memory carries over from
    // one case to the next.
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu(), kCars + 0xE5 + 84 * i, k.v[i].state);
    rt::write8(cpu(), kCross + 0xC4, k.v[3].state);
    for (u32 i = 0; i < 4; ++i) {
      put(vehicle_joint(i) + 0x38, k.v[i].x);
      put(vehicle_joint(i) + 0x3C, k.v[i].y);
      put(vehicle_joint(i) + 0x40, 0.5f);
    }
    put(kPoint, k.qx);
    put(kPoint + 4, k.qy);
    put(kScaleValue, k.s);
    // A marker set anew for each run; without it an answer left by an earlier case could pass for
    // one written now.
    rt::write32(cpu(), kAnswer, 0xDEADBEEF);
    // The box's width goes in f1 and its height in f2, next to the caller's joint, the point and
    // the answer address in the integer arguments.
    cpu().regs.fpr[1] = {f64(k.w), f64(k.w)};
    cpu().regs.fpr[2] = {f64(k.h), f64(k.h)};
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kQuery, {k.own, kPoint, kAnswer});
  });
}

}  // namespace
}  // namespace korv::game::stage_tremlow_vehicle_query_lockstep
