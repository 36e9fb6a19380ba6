// The stage danger check in lockstep against guest code written from its
// steps: every stage's path, its band limits just inside and just outside,
// the stage vector on and around its threshold and as a NaN, and the camera
// test either way.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the same stage danger check on the lockstep bench, where guest code and port are compared
// over a table of stages, positions and callee answers. The fixture loads the guest code,
// registers a stub for each callee and writes the constants. A row is copied into the global
// World, which the stubs read, and check() then writes the stage and position and starts the
// comparison. The order matters, because the stubs look at the World while the routine runs.
const korv::testing::GuestCode& guest_code_cpu_stage_danger_lockstep();

namespace korv::game::cpu_stage_danger_lockstep {
namespace {

constexpr u32 kDanger = 0x800A229C;
constexpr u32 kFighter = 0x80710000, kVector = 0x80720000, kStageId = 0x8049E750;

struct World {
  u32 hazard = 0, castle = 0, inside_camera = 1;
  f32 level_y = 0, vector_x = 0, vector_y = 0;
  // Width is 355.75 and height 306.25. With the 0.15 band the four-sided limits are about -127.14,
  // 121.89, -49.81 and 164.56, so on stage 19 y = 165 and y = -50 fire.
  f64 zone[4] = {-180.5, 175.25, -95.75, 210.5};  // left, right, bottom, top
};
World g;

void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
void hazard(rt::Cpu& c) { c.regs.gpr[3] = g.hazard; }
void castle(rt::Cpu& c) {
  // Stores x alone, leaving the other two words of the output at their fill value.
  if (g.castle) put(c, c.regs.gpr[3], 4.5f);
  c.regs.gpr[3] = g.castle;
}
// The two outputs differ by 3, so taking the second for the first changes the number compared with
// the bottom.
void level(rt::Cpu& c) {
  put(c, c.regs.gpr[3], g.level_y);
  put(c, c.regs.gpr[4], g.level_y - 3.0f);
}
void stage_vector(rt::Cpu& c) {
  put(c, c.regs.gpr[3], g.vector_x);
  put(c, c.regs.gpr[3] + 4, g.vector_y);
  put(c, c.regs.gpr[3] + 8, 0.25f);
  c.regs.gpr[3] = 1;
}
// The getters take no argument that tells the sides apart, so each side gets its own
// instantiation, with N indexing `zone`.
template <int N>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {g.zone[N], g.zone[N]};
}
void camera(rt::Cpu& c) { c.regs.gpr[3] = g.inside_camera; }

struct StageDangerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StageDangerLockstep() {
    g = World{};
    bench.load(guest_code_cpu_stage_danger_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x801F66A4, hazard, rk::r3);
    bench.register_port(0x801CDF54, castle, rk::r3);
    bench.register_port(0x801C4368, level, rk::none);
    bench.register_port(0x801C9E60, stage_vector, rk::r3);
    bench.register_port(0x80224B50, zone<0>, rk::f1);
    bench.register_port(0x80224B38, zone<1>, rk::f1);
    bench.register_port(0x80224B80, zone<2>, rk::f1);
    bench.register_port(0x80224B68, zone<3>, rk::f1);
    bench.register_port(0x8003118C, camera, rk::r3);
    rt::Cpu& c = bench.cpu();
    // The stage 6 rows stand on this line at 40.5 and right of it at 41.
    rt::write64(c, 0x804D88E0, std::bit_cast<u64>(40.5));   // hazard x
    rt::write64(c, 0x804D8828, std::bit_cast<u64>(0.0));    // the vector's threshold
    put(c, 0x804D8868, 0.5f);
    put(c, 0x804D87D8, 0.0f);
    put(c, 0x804D88E8, 0.3f);
    put(c, 0x804D88EC, 0.15f);
    rt::write64(c, 0x804D88F0, std::bit_cast<u64>(0.2));
    // The single just above 1, whose lowest bit shows whether z is carried over exactly.
    rt::write32(c, kFighter + 0xB8, 0x3F800001);
  }
  u32 check(u32 stage, f32 x, f32 y) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kStageId, stage);
    put(c, kFighter + 0xB0, x);
    put(c, kFighter + 0xB4, y);
    // A recognisable fill, so that output words the routine does not write stay distinct from
    // copied coordinates.
    for (u32 k = 0; k < 3; ++k) rt::write32(c, kVector + 4 * k, 0xDEADBEEF);
    return testing::expect_clean_check(bench, checked, "stage danger", kDanger, {kFighter, kVector});
  }
};

// The stage 8 rows put the level on the bottom line, -95.75, and above it. The stage 3 row at x =
// -128 has vector x = 1, so it skips the left directional test and fires in the four-sided band
// instead.
TEST_F(StageDangerLockstep, EveryStagePath) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 stage;
    f32 x, y;
    World w;
  } cases[] = {
      {0, 1, 2, {}},
      {0, 1, 2, {.inside_camera = 0}},
      {2, 1, 2, {.castle = 1}},
      {6, 40.5f, 2, {.hazard = 1}},
      {6, 41, 2, {.hazard = 1}},
      {8, 1, 2, {.level_y = -95.75f}},
      {8, 1, 2, {.level_y = -20.0f}},
      {3, 0, 20, {.vector_x = 0, .vector_y = 0}},
      {3, -130, 20, {.vector_x = -1, .vector_y = 0}},
      {3, 120, 20, {.vector_x = 1, .vector_y = 1}},
      {3, 0, 150, {.vector_x = 1, .vector_y = 1}},
      {3, 0, -50, {.vector_x = 1, .vector_y = -1}},
      {3, -128, 20, {.vector_x = 1, .vector_y = -1}},
      {3, 0, 20, {.vector_x = nan, .vector_y = nan}},
      {19, -126, 40, {}},
      {19, -127, 40, {}},
      {19, 121, 40, {}},
      {19, 0, 165, {}},
      {19, 0, -50, {}},
      {19, nan, nan, {}},
      {22, 0, -40, {.vector_y = -2}},
      {22, 0, -70, {.vector_y = -2}},
      {22, 0, 150, {.vector_y = 2}},
      {22, 0, 200, {.vector_y = 0}},
      {22, 0, 200, {.vector_y = nan}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases) << " stage " << c.stage);
    g = c.w;
    check(c.stage, c.x, c.y);
  }
}

}  // namespace
}  // namespace korv::game::cpu_stage_danger_lockstep
