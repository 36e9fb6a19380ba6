// The random destination on another island in lockstep against guest code
// written from its steps: the weighted draw over narrow and wide islands
// (the wide one inset), an avoided island that only the draw counts, ends
// outside the margins, the zero band of the total, floors on stage lines,
// outside the margins or missing, and a running waypoint timer.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_other_island_lockstep();

namespace korv::game::cpu_other_island_lockstep {
namespace {

constexpr u32 kDestination = 0x800A8940;
constexpr u32 kFighter = 0x80710000, kIslands = 0x80740000;  // islands 0x40 apart
constexpr u32 kIslandHead = 0x80458E88, kStageId = 0x8049E750, kChains = 0x803C6594;

struct World {
  f64 draws[2] = {0.4, 0.7};
  u32 draw = 0;
  u32 own = 0;          // the fighter's island
  u32 avoided = 0;      // an island ftCo_800A2718 marks
  u32 floor = 1;        // mpCheckFloor's answer
  f32 floor_y = 12.0f;
  u32 special_line = 0;  // the line a stage test claims
};
World g;

void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
void randf(rt::Cpu& c) {
  const f64 d = g.draws[g.draw++ % 2];
  c.regs.fpr[1] = {d, d};
  c.regs.gpr[3] = 0x1234;
}
void island_of(rt::Cpu& c) { c.regs.gpr[3] = g.own; }
void avoid(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == g.avoided && g.avoided != 0 ? 1 : 0; }
void floor_query(rt::Cpu& c) {
  if (g.floor) {
    put(c, c.regs.gpr[3], f32(c.regs.fpr[1].ps0));
    put(c, c.regs.gpr[3] + 4, g.floor_y);
    rt::write32(c, c.regs.gpr[4], 0x2D);
  }
  c.regs.gpr[3] = g.floor;
}
void stage_test(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == g.special_line ? 1 : 0; }
f64 g_zone[4] = {-210.5, 205.25, -110.75, 230.5};
template <int N>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {g_zone[N], g_zone[N]};
}
void nothing(rt::Cpu&) {}

struct Island {
  f32 left_x, left_y, right_x, right_y;
};

struct OtherIslandLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  OtherIslandLockstep() {
    bench.load(guest_code_cpu_other_island_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x8005AB54, island_of, rk::r3);
    bench.register_port(0x800A2718, avoid, rk::r3);
    bench.register_port(0x8004F008, floor_query, rk::r3);
    for (const u32 t : {0x801EF844u, 0x801FCAACu, 0x801E2D90u, 0x80206D10u}) bench.register_port(t, stage_test, rk::r3);
    bench.register_port(0x80224B50, zone<0>, rk::f1);
    bench.register_port(0x80224B38, zone<1>, rk::f1);
    bench.register_port(0x80224B80, zone<2>, rk::f1);
    bench.register_port(0x80224B68, zone<3>, rk::f1);
    bench.register_port(0x800A1CC4, nothing, rk::none);
    rt::Cpu& c = bench.cpu();
    put(c, 0x804D87D8, 0.0f);
    rt::write64(c, 0x804D8840, std::bit_cast<u64>(7.3));
    put(c, 0x804D8848, 9.5f);
    rt::write64(c, 0x804D8860, std::bit_cast<u64>(60.0));
    put(c, 0x804D8870, 0.001f);
    put(c, 0x804D8874, -0.001f);
    rt::write64(c, 0x804D8898, std::bit_cast<u64>(1.0));
    put(c, 0x804D8928, 44.25f);
    rt::write32(c, kStageId, 4);
    rt::write32(c, kChains + 16, 0x80123450);
    rt::write32(c, kFighter + 0x83C, 0x77);
    put(c, kFighter + 0x1FFC, 11.5f);
    put(c, kFighter + 0x2000, 6.25f);
  }
  u32 island(u32 n) const { return kIslands + 0x40 * n; }
  void place(const std::vector<Island>& islands) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kIslandHead, islands.empty() ? 0 : island(0));
    for (u32 n = 0; n < islands.size(); ++n) {
      rt::write32(c, island(n), n + 1 < islands.size() ? island(n + 1) : 0);
      put(c, island(n) + 0x08, islands[n].left_x);
      put(c, island(n) + 0x0C, islands[n].left_y);
      put(c, island(n) + 0x14, islands[n].right_x);
      put(c, island(n) + 0x18, islands[n].right_y);
    }
  }
};

TEST_F(OtherIslandLockstep, DrawsProbesAndHandOffs) {
  const std::vector<Island> stage = {
      {-150.5f, 3.25f, -90.75f, 4.5f},   // narrow
      {-60.25f, 20.5f, 60.125f, 24.0f},  // wide: inset
      {80.5f, -10.0f, 120.75f, -8.5f},
      {190.0f, 0.0f, 199.0f, 0.0f},      // right end beyond the margin
  };
  struct Case {
    const char* name;
    World w;
    u32 timer = 0;
  } cases[] = {
      {"narrow first island", {.draws = {0.1, 0.3}}},
      {"wide island, inset", {.draws = {0.45, 0.9}}},
      {"the fighter's island left out", {.draws = {0.45, 0.2}, .own = island(1)}},
      {"an avoided island drawn all the same", {.draws = {0.9, 0.5}, .avoided = island(2)}},
      {"a floor on a stage line", {.special_line = 0x2D}},
      {"no floor", {.floor = 0}},
      {"a floor below the bottom margin", {.floor_y = -105.0f}},
      {"a floor on the bottom margin", {.floor_y = -104.5f}},
      {"a running waypoint timer", {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g = c.w;
    place(stage);
    rt::write32(bench.cpu(), kFighter + 0x1AE8, c.timer);
    testing::expect_clean_check(bench, checked, "destination", kDestination, {kFighter});
  }
  // Only the fighter's own island: the total stays in the zero band.
  g = World{.own = island(0)};
  place({stage[0]});
  testing::expect_clean_check(bench, checked, "one island", kDestination, {kFighter});
}

}  // namespace
}  // namespace korv::game::cpu_other_island_lockstep
