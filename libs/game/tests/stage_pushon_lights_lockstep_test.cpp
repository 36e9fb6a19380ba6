// The push-on stage's light rig in lockstep against guest code written from
// its steps, in both floating-point modes: distances of the three light
// kinds, ties in the sort, the lights switched, the direction sum from
// lights below, beside and above player 1, a short sum, the mirror colour
// with and without its fade, and a second light without a point.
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
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the light process at kProcess through the lockstep check for each set of lights, in both
// floating-point modes. The ports keep all light state in guest memory: points, interests, colours
// and flags are read from and written to the records that set_lights fills. Because the setters
// change those records, a case has to write its player position, lights, aim flags and mirror
// flags again before its check. The vector ports work in place on the guest's own vectors, using
// single-precision add and subtract.
const korv::testing::GuestCode& guest_code_stage_pushon_lights_lockstep();

namespace korv::game::stage_pushon_lights_lockstep_test {
namespace stage_pushon_lights_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kPlayer = 0x80A20000, kLights = 0x80A30000;
// Light records lie 0x100 apart, so light(16) would fall on kAim. A case can therefore hold at
// most 16 lights.
constexpr u32 kAim = kLights + 0x1000, kMirror = kLights + 0x1100;
constexpr u32 kSumStart = 0x803B844C;
constexpr u32 kProcess = 0x80218888;

// A light's record: +8 flags, +0x10 colour; the stand-ins keep its point at
// +0x40 (answered when +0x4C is not 0) and its interest at +0x50 (+0x5C).
constexpr u32 light(u32 i) { return kLights + 0x100 * i; }

f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

template <u32 Target, u32 Point>
void get_point(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  // The three words are copied even when the answer is 0, so a light without a point still fills
  // the caller's vector with its stored coordinates. The answer alone tells the two apart.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, l + Point + 4 * k));
  c.regs.gpr[3] = rt::read32(c, l + Point + 12);
}
void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPlayer + 4 * k));
}
void get_colour(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80366CB0, 2>(c);
  rt::write32(c, out, rt::read32(c, l + 0x10));
}
void set_colour(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], colour = c.regs.gpr[4];
  lk::stand_in<0x80366CA4, 2>(c);
  // The colour is stored in the light's own record, where a later get_colour on that light finds
  // it.
  rt::write32(c, l + 0x10, rt::read32(c, colour));
}
template <u32 Target, u32 Point>
void set_point(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], v = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, l + Point + 4 * k, rt::read32(c, v + 4 * k));
}
template <u32 Target, bool Set>
void flags(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], bits = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  const u16 f = rt::read16(c, l + 8);
  // The flags are a halfword, so the cast drops the upper half of the bits. Setting 0x20 on 0x8006
  // gives 0x8026, and clearing it again gives 0x8006.
  rt::write16(c, l + 8, u16(Set ? f | bits : f & ~bits));
}
template <u32 Target, bool Add>
void vector_op(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  for (u32 k = 0; k < 3; ++k) {
    const f64 x = single_at(c, a + 4 * k), y = single_at(c, b + 4 * k);
    // The result replaces the first operand, component by component; the second is left as it was
    // unless both pointers are equal.
    put(c, a + 4 * k, f32(Add ? ppc::fadds(x, y) : ppc::fsubs(x, y)));
  }
}
void normalise(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  // All three components are loaded before the first store, because the result goes back to the
  // same address.
  const f64 x = single_at(c, a), y = single_at(c, a + 4), z = single_at(c, a + 8);
  const f64 length = std::sqrt(x * x + y * y + z * z);
  // Written as a negated comparison so that a NaN length returns here as well as a zero one; in
  // both cases the vector stays unchanged. A vector (3, 4, 0) has length 5 and becomes (0.6, 0.8,
  // 0).
  if (!(length > 0.0)) return;
  put(c, a, f32(x / length));
  put(c, a + 4, f32(y / length));
  put(c, a + 8, f32(z / length));
}

struct Light {
  u16 flags;
  f32 x, y;
  u32 colour = 0x80402010;
  bool has_point = true, has_interest = true;
};

struct PushOnLightsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PushOnLightsLockstep() {
    bench.load(guest_code_stage_pushon_lights_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80366D70, get_point<0x80366D70, 0x40>, rk::r3);
    bench.register_port(0x80366E38, get_point<0x80366E38, 0x50>, rk::r3);
    bench.register_port(0x80366CE8, set_point<0x80366CE8, 0x40>, rk::none);
    bench.register_port(0x80366DB0, set_point<0x80366DB0, 0x50>, rk::none);
    bench.register_port(0x80366CB0, get_colour, rk::none);
    bench.register_port(0x80366CA4, set_colour, rk::none);
    bench.register_port(0x803653B4, flags<0x803653B4, true>, rk::none);
    bench.register_port(0x803653CC, flags<0x803653CC, false>, rk::none);
    bench.register_port(0x8000D4C4, vector_op<0x8000D4C4, false>, rk::none);
    bench.register_port(0x8000D46C, vector_op<0x8000D46C, true>, rk::none);
    bench.register_port(0x8000D2EC, normalise, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x16C, kAim);
    rt::write32(cpu(), kGround + 0x170, kMirror);
    put(cpu(), kSumStart, 0.0f);
    put(cpu(), kSumStart + 4, 0.0f);
    put(cpu(), kSumStart + 8, 0.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writes the count, the pointer table and each record in full. Pointers from a longer earlier
  // case stay in the table beyond the new count, so the count decides how many lights are in play.
  void set_lights(const std::vector<Light>& lights) {
    rt::write32(cpu(), kGround + 0x168, u32(lights.size()));
    for (u32 i = 0; i < lights.size(); ++i) {
      const Light& l = lights[i];
      const u32 a = light(i);
      rt::write32(cpu(), kGround + 0xC8 + 4 * i, a);
      rt::write16(cpu(), a + 8, l.flags);
      rt::write32(cpu(), a + 0x10, l.colour);
      put(cpu(), a + 0x40, l.x);
      put(cpu(), a + 0x44, l.y);
      put(cpu(), a + 0x48, 7.0f);
      rt::write32(cpu(), a + 0x4C, l.has_point ? 1 : 0);
      // The interest is one to the right of the light and has its own y and z, so it cannot be
      // mistaken for the light's position.
      put(cpu(), a + 0x50, l.x + 1.0f);
      put(cpu(), a + 0x54, -4.0f);
      put(cpu(), a + 0x58, 2.5f);
      rt::write32(cpu(), a + 0x5C, l.has_interest ? 1 : 0);
    }
  }
};

TEST_F(PushOnLightsLockstep, Process) {
  struct Case {
    std::string what;
    std::vector<Light> lights;
    f32 px = 0.0f, py = 0.0f;
    bool fighter = true, light_object = true;
  };
  // The low two flag bits are the light's kind. With player 1 at (0, 150), the lights at (30, 200)
  // and (100, 300) are about 58.3 and 180.3 away, a wide gap. In the case without a point, (20,
  // 200) and (25, 230) give about 53.9 and 83.8, a gap of 30. The two cases thus lie on either
  // side of the gap of 50 at which the mirror colour's fade begins.
  const std::vector<Case> cases = {
      {"six lights", {{0, 0, 0}, {6, 30, 40}, {6, 20, 0}, {6, 300, 0}, {6, 0, 40}, {6, 200, 0}}, 0.0f, 0.0f, false},
      {"player off the origin",
       {{6, 30, 140}, {6, -20, 30}, {6, 300, 120}, {6, 0, 410}, {6, 200, 90}, {6, 5, 5}},
       5.0f,
       -3.0f},
      {"equal distances", {{6, 10, 0}, {6, -10, 0}, {6, 0, 10}, {6, 0, -10}, {6, 6, 8}, {6, -6, 8}, {6, 8, 6}}},
      {"three lights", {{2, 100, 250}, {1, -60, 180}, {6, 40, 320}}, 1.5f, 2.0f},
      {"kind 3 lights", {{3, -50, 900}, {3, 75, -900}, {6, 30, 160}, {7, 0.25f, 0}}, 10.0f, 20.0f},
      {"lights below player 1", {{6, 10, -30}, {6, -40, -60}, {6, 70, -100}}, 0.0f, 0.0f},
      {"lights just over player 1", {{6, 10, 1}, {6, -40, 99.5f}, {6, 70, 100}, {6, 1, 250}}},
      {"near lights", {{6, 1, 1}, {6, 2, 2}, {6, 3, 3}, {6, 500, 5}}, 0.5f, 0.5f},
      {"second light far from the third", {{6, 10, 200}, {6, 30, 200}, {6, 100, 300}}, 0.0f, 150.0f},
      {"second light without a point",
       {{6, 10, 200}, {6, 20, 200, 0xFF00FF80, false, false}, {6, 25, 230}},
       0.0f,
       150.0f},
      {"odd flags", {{0xFFF6, 10, 200}, {0x8006, 20, 210, 0x01FEFF7F}, {0x0002, 25, 215}}, 0.0f, 150.0f},
      {"kind 0 lights", {{4, 0, 0}, {0, 0, 0}, {8, 0, 0}, {6, 12, 160}}},
      {"no light object", {{6, 10, 0}, {6, 20, 0}, {6, 30, 0}}, 0.0f, 0.0f, true, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // An answer of 0 stands for no player 1. The position words are written regardless, but
    // get_pos is what would deliver them.
    lk::set_answer(cpu(), 1, k.fighter ? 0x80A40000 : 0);
    put(cpu(), kPlayer, k.px);
    put(cpu(), kPlayer + 4, k.py);
    put(cpu(), kPlayer + 8, 3.0f);
    rt::write32(cpu(), kGround + 0xC4, k.light_object ? 0x80A50000 : 0);
    set_lights(k.lights);
    // Both halfwords start from fixed values, as the process may have changed them through the
    // flag ports or by its own stores in the case before.
    rt::write16(cpu(), kAim + 8, 0x20);
    rt::write16(cpu(), kMirror + 8, 0x1234);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_pushon_lights_lockstep_test
}  // namespace korv::game::stage_pushon_lights_lockstep_test
