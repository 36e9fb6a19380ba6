// The CPU player's descent test in lockstep against guest code written from
// its steps: the flag, state, speed-band, rising, angle and height exits,
// the grounded stage line test, the probe's fused end point, and the floor
// and wall outcomes on and beside the shrunk blast zones.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the descent test against its guest code over a table of fighter states. The fixture loads
// the code, registers simple ports for the routine's callees and seeds the constants and the
// fighter fields that stay the same. Each case then sets the shared world g and the remaining
// fields before one lockstep check, and the ports take their answers from g during that check. The
// table names no expected results, as the comparison is left to the bench.
const korv::testing::GuestCode& guest_code_cpu_descent_lockstep();

namespace korv::game::cpu_descent_lockstep {
namespace {

constexpr u32 kDescent = 0x800A2C80;
constexpr u32 kFighter = 0x80710000, kStageId = 0x8049E750;

struct Hit {
  u32 found = 0;
  f32 x = 0, y = 0;
  u32 line = 0x40;
};
struct World {
  u32 special_line = 0;  // the line a stage test claims (0: none)
  f64 angle = -1.25;
  Hit floor{}, left_wall{}, right_wall{};
};
// The ports are plain functions without captures, so their answers have to live in globals.
World g;
// Left, right, bottom, top, matching zone<0> to zone<3>. With margins of 12.5 and 8.25 the shrunk
// box is [-178, 172.75] x [-92.5, 212.25], limits that floats hold exactly.
f64 g_zone[4] = {-190.5, 185.25, -100.75, 220.5};

void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
// One port serves all four stage tests, so the first one called already claims a matching line.
// The check for 0 keeps a line word of 0 from matching when nothing is to be claimed.
void stage_test(rt::Cpu& c) { c.regs.gpr[3] = g.special_line != 0 && c.regs.gpr[3] == g.special_line ? 1 : 0; }
void angle(rt::Cpu& c) { c.regs.fpr[1] = {g.angle, g.angle}; }
// Writes a fixed unit direction whatever the speed, so the probe segment is the same in each case
// that gets that far.
void normalize(rt::Cpu& c) {
  put(c, c.regs.gpr[3], 0.6f);
  put(c, c.regs.gpr[3] + 4, -0.8f);
  put(c, c.regs.gpr[3] + 8, 0.0f);
  c.regs.fpr[1] = {2.5, 2.5};
}
// The member pointer gives each probe its own hit in g while keeping it a plain function.
template <Hit World::*H>
void probe(rt::Cpu& c) {
  const Hit& h = g.*H;
  if (h.found) {
    put(c, c.regs.gpr[3], h.x);
    put(c, c.regs.gpr[3] + 4, h.y);
    rt::write32(c, c.regs.gpr[4], h.line);
  }
  c.regs.gpr[3] = h.found;
}
template <int N>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {g_zone[N], g_zone[N]};
}

struct DescentLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DescentLockstep() {
    bench.load(guest_code_cpu_descent_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    for (const u32 t : {0x801EF844u, 0x801FCAACu, 0x801E2D90u, 0x80206D10u}) bench.register_port(t, stage_test, rk::r3);
    bench.register_port(0x8000D008, angle, rk::f1);
    bench.register_port(0x8000D2EC, normalize, rk::f1);
    bench.register_port(0x8004F008, probe<&World::floor>, rk::r3);
    bench.register_port(0x800501CC, probe<&World::left_wall>, rk::r3);
    bench.register_port(0x800509B8, probe<&World::right_wall>, rk::r3);
    bench.register_port(0x80224B50, zone<0>, rk::f1);
    bench.register_port(0x80224B38, zone<1>, rk::f1);
    bench.register_port(0x80224B80, zone<2>, rk::f1);
    bench.register_port(0x80224B68, zone<3>, rk::f1);
    rt::Cpu& c = bench.cpu();
    put(c, 0x804D87D8, 0.0f);
    rt::write64(c, 0x804D8828, std::bit_cast<u64>(0.0));
    // 23.7, like the positions 10.3 and 31.7 below, has no exact binary form, so the end point's
    // last bits depend on whether the product is rounded before the sum.
    put(c, 0x804D8838, 23.7f);
    put(c, 0x804D8848, -40.5f);
    put(c, 0x804D8870, 0.04f);
    put(c, 0x804D8874, 0.01f);
    rt::write64(c, 0x804D8900, std::bit_cast<u64>(-0.7));
    put(c, 0x804D8908, -30.25f);
    put(c, kFighter + 0x6F4, 10.3f);
    put(c, kFighter + 0x6F8, 31.7f);
    put(c, kFighter + 0x79C, 0.1f);
    put(c, kFighter + 0x7A0, -4.3f);
    put(c, kFighter + 0x1FFC, 12.5f);
    put(c, kFighter + 0x2000, 8.25f);
    rt::write32(c, kFighter + 0x83C, 0x51);
  }
};

TEST_F(DescentLockstep, ExitsAndProbes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The defaults pass every early exit: the squared speed is about 3.7, above the band's 0.04, the
  // fighter falls, and the angle -1.25 is below -0.7. A row therefore states only what it changes.
  // On the zone limits, a left wall at y -92.5 is still inside and one at -93 is out.
  struct Case {
    const char* name = "";
    u8 flags = 0;
    u32 airborne = 1, state = 30, stage = 0;
    f32 vx = 0.9f, vy = -1.7f, y = 5.0f;
    World w{};
  } cases[] = {
      {.name = "flag 0x02", .flags = 0x02},
      {.name = "flag 0x04 on the ground is not looked at", .flags = 0x04, .airborne = 0},
      {.name = "grounded on a stage line", .airborne = 0, .w = {.special_line = 0x51}},
      {.name = "grounded elsewhere", .airborne = 0},
      {.name = "state 244", .state = 244},
      {.name = "speed inside the band", .vx = 0.1f, .vy = -0.1f},
      {.name = "speed on the band's upper bound", .vx = 0.2f, .vy = 0.0f},
      {.name = "rising", .vx = 0.5f, .vy = 0.25f},
      {.name = "a NaN speed goes on", .vx = nan, .vy = -1.0f},
      {.name = "x speed flipped", .vx = -0.9f},
      {.name = "not steep", .w = {.angle = -0.5}},
      {.name = "flag 0x04 airborne", .flags = 0x04},
      {.name = "low on stage 24", .stage = 24, .y = -41.0f},
      {.name = "not low on stage 21", .stage = 21, .y = -30.25f},
      {.name = "nothing ahead"},
      {.name = "a floor inside", .w = {.floor = {.found = 1, .x = 24.5f, .y = 12.0f}}},
      {.name = "a floor on a stage line",
       .w = {.special_line = 0x40, .floor = {.found = 1, .x = 24.5f, .y = 12.0f}}},
      {.name = "a floor on the left limit", .w = {.floor = {.found = 1, .x = -178.0f, .y = 12.0f}}},
      {.name = "a floor past the left limit, a left wall inside",
       .w = {.floor = {.found = 1, .x = -178.5f, .y = 12.0f}, .left_wall = {.found = 1, .x = 3.0f, .y = -92.5f}}},
      {.name = "a left wall below, a right wall on the top limit",
       .w = {.left_wall = {.found = 1, .x = 3.0f, .y = -93.0f}, .right_wall = {.found = 1, .x = 3.0f, .y = 212.25f}}},
      {.name = "a right wall past the top", .w = {.right_wall = {.found = 1, .x = 3.0f, .y = 212.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the check, since the ports read g while it runs. The whole world is
    // replaced, so no hit or claimed line carries over from the case before.
    g = c.w;
    rt::Cpu& cpu = bench.cpu();
    rt::write8(cpu, kFighter + 0x1B82, c.flags);
    rt::write32(cpu, kFighter + 0xE0, c.airborne);
    rt::write32(cpu, kFighter + 0x10, c.state);
    rt::write32(cpu, kStageId, c.stage);
    put(cpu, kFighter + 0xC8, c.vx);
    put(cpu, kFighter + 0xCC, c.vy);
    // Nonzero, though the ports never use it: the z speed is part of the state both sides start
    // from.
    put(cpu, kFighter + 0xD0, 0.375f);
    put(cpu, kFighter + 0xB4, c.y);
    testing::expect_clean_check(bench, checked, "descent test", kDescent, {kFighter});
  }
}

}  // namespace
}  // namespace korv::game::cpu_descent_lockstep
