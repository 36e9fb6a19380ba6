// The shrine route's swinging object in lockstep against guest code written
// from its steps, in both floating-point modes: speeds at and past their
// limit, bounces at both angle limits, the orbit joint's spin wrap, the
// dirty rule of each joint write, the quaternion asserts and the re-place.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_shrine_route_swing_lockstep();

namespace korv::game::stage_shrine_route_swing_lockstep_test {
namespace stage_shrine_route_swing_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kRoot = 0x80A20000, kOrbit = 0x80A30000;
constexpr u32 kDraws = 0x80A40000;  // the index of the next TUL_Randf answer, then the answers
constexpr u32 kProcess = 0x80209BEC;

// The index lives in guest memory and not in a C++ variable, so a run that starts from the same
// memory draws the same answers.
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  // The index keeps counting while the slot wraps, so a ninth draw reads answer 0 again. The
  // stored single is widened and put in both halves of f1.
  const f64 r = f64(std::bit_cast<f32>(rt::read32(c, kDraws + 4 + 4 * (n % 8))));
  c.regs.fpr[1] = {r, r};
}
void trig(rt::Cpu& c, bool cosine) {
  const f64 x = c.regs.fpr[1].ps0;
  if (cosine) {
    lk::stand_in<0x80326240, 0, 0, 1>(c);
  } else {
    lk::stand_in<0x803263D4, 0, 0, 1>(c);
  }
  // Rounded to a single and widened again, so f1 holds a value that a single can represent.
  const f64 y = f64(f32(cosine ? std::cos(x) : std::sin(x)));
  c.regs.fpr[1] = {y, y};
}
void cosine(rt::Cpu& c) { trig(c, true); }
void sine(rt::Cpu& c) { trig(c, false); }

struct SwingLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SwingLockstep() {
    bench.load(guest_code_stage_shrine_route_swing_lockstep());
    bench.register_unit("vantor/gr/grshrineroute");
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80326240, cosine, rk::f1);
    bench.register_port(0x803263D4, sine, rk::f1);
    bench.register_port(0x8000B134, lk::stand_in<0x8000B134, 1, 1>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    // These two links hold for every case. The orbit joint's pointer at kGp + 0xC4 is written per
    // case, because one case needs it null.
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(SwingLockstep, Process) {
  struct Case {
    std::string what;
    f32 speed_x, speed_y, accel_x, accel_y;
    f32 angle_x, angle_y;
    f32 spin_x = 0.0f, spin_y = 0.0f, orbit_x = 0.0f, orbit_y = 0.0f;
    u32 root_flags = 0, orbit_flags = 0, orbit = kOrbit, found = 0;
    f32 draw = 0.3f;
  };
  // 6.2831855 lies just above 2 pi, so the orbit angles start past a full turn even with a spin
  // rate of 0.
  const f32 above = std::bit_cast<f32>(0x40C90FDBu);
  // The speed limit is about 0.000873: 0.0009 + 0.0001, damped by 0.99, gives 0.00099 and is
  // clamped, while 0.00087 damps to about 0.00086 and stays. In "spin wraps once", 12 + 1 = 13
  // loses a single turn and ends near 6.717, still more than a full one.
  const std::vector<Case> cases = {
      {"at rest", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"accelerating", 0.0001f, -0.0002f, 3.0e-5f, -7.0e-5f, 0.1f, -0.05f},
      {"speed past the limit", 0.0009f, -0.0009f, 0.0001f, -0.0001f, 0.0f, 0.0f},
      {"speed just under the limit", 0.00087f, -0.00087f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"past +15 degrees at rest", 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f},
      {"past -15 degrees moving out", -0.0005f, 0.0f, -1.0e-5f, 0.0f, -0.2617f, 0.0f},
      {"past +10 degrees about y", 0.0f, 0.0004f, 0.0f, 1.0e-5f, 0.0f, 0.1744f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0,
       kOrbit, 0, 0.99f},
      {"both past the limits", 0.0008f, -0.0008f, 0.0f, 0.0f, 0.27f, -0.18f},
      {"exactly at the limits", 0.0f, 0.0f, 0.0f, 0.0f, std::bit_cast<f32>(0x3E860A92u),
       -std::bit_cast<f32>(0x3E32B8C2u)},
      {"spin past a full turn", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, above, -above},
      {"spin wraps once", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, -1.0f, 12.0f, -12.0f},
      {"spin inside a turn", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.043f, -0.01f, 6.2f, -6.2f},
      {"no orbit joint", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 7.0f, 7.0f, 0, 0, 0},
      {"already dirty joints", 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0x40, 0x02000000},
      {"dirty flag ignored", 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0x00800040, 0x00800000},
      {"quaternion joints", 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, -0.3f, 0.1f, 0.1f, 0.0f, 0.0f, 0x00020000, 0x00020040},
      {"re-placed", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, kOrbit, 1, 0.8f},
      {"re-placed, all bounce", 0.0f, 0.0f, 0.0f, 0.0f, 0.4f, -0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, kOrbit, 7, 0.1f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kGp + 0xC8, k.speed_x);
    put(kGp + 0xCC, k.speed_y);
    put(kGp + 0xD0, k.accel_x);
    put(kGp + 0xD4, k.accel_y);
    put(kGp + 0xD8, k.spin_x);
    put(kGp + 0xDC, k.spin_y);
    rt::write32(cpu(), kGp + 0xC4, k.orbit);
    put(kRoot + 0x1C, k.angle_x);
    put(kRoot + 0x20, k.angle_y);
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    put(kOrbit + 0x1C, k.orbit_x);
    put(kOrbit + 0x20, k.orbit_y);
    rt::write32(cpu(), kOrbit + 0x14, k.orbit_flags);
    rt::write32(cpu(), kDraws, 0);
    // The answers climb by 0.01, from 0.30 to 0.37 by default, so draws used in the wrong order
    // give different results.
    for (u32 n = 0; n < 8; ++n) put(kDraws + 4 + 4 * n, k.draw + 0.01f * f32(n));
    lk::set_answer(cpu(), 1, k.found);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_shrine_route_swing_lockstep_test
}  // namespace korv::game::stage_shrine_route_swing_lockstep_test
