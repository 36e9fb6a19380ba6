// The island planners in lockstep against guest code written from their
// steps: the farthest safe end from several points, the platform above and
// the island below from several places, the point in several directions, on
// a stage with an own island, an avoided one, ends outside the margins,
// probes without floor and lines the stage tests claim.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_island_planners_lockstep();

namespace korv::game::cpu_island_planners_lockstep {
namespace {

constexpr u32 kFarthest = 0x800A6700, kAbove = 0x800A6A98, kBelow = 0x800A6D2C, kToward = 0x800A6FC4;
constexpr u32 kFp = 0x80480000, kOut = 0x80481000, kPoint = 0x80481100;
constexpr u32 kIslands = 0x80490000;
constexpr u32 kArgLog = 0x80470000, kDraws = 0x8046FFF0;
constexpr u32 kPlainLine = 0x11, kClaimedLine = 0x77, kOwnLine = 0x44;
constexpr u32 kOwnIsland = kIslands + 0x40, kAvoidedIsland = kIslands + 0x80;

struct World {
  f32 gap_from = 1000, gap_to = 1000;          // no floor for probes at x in here
  f32 claimed_from = 1000, claimed_to = 1000;  // a claimed line for probes at x in here
  u32 claimer = 0;                             // which of the five stage tests claims it
  bool avoid = false;
  bool no_platform = false;
};
World g;

void store(rt::Cpu& c, u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
f32 single(rt::Cpu& c, u32 at) { return std::bit_cast<f32>(rt::read32(c, at)); }
// The argument registers of a call, `floats` of them from f1, kept where the
// check compares them.
void log_args(rt::Cpu& c, u32 floats) {
  const u32 at = rt::read32(c, kArgLog);
  for (u32 n = 0; n < 8; ++n) rt::write32(c, at + 4 * n, c.regs.gpr[3 + n]);
  for (u32 n = 0; n < floats; ++n) rt::write64(c, at + 32 + 8 * n, std::bit_cast<u64>(c.regs.fpr[1 + n].ps0));
  rt::write32(c, kArgLog, at + 72);
}
// A floor 5 below the top of the probe, except in the gap.
void check_floor(rt::Cpu& c) {
  log_args(c, 5);
  const f64 x = c.regs.fpr[1].ps0;
  if (x >= g.gap_from && x <= g.gap_to) {
    c.regs.gpr[3] = 0;
    return;
  }
  store(c, c.regs.gpr[3], f32(x));
  store(c, c.regs.gpr[3] + 4, f32(c.regs.fpr[2].ps0) - 5.0f);
  rt::write32(c, c.regs.gpr[4], x >= g.claimed_from && x <= g.claimed_to ? kClaimedLine : kPlainLine);
  c.regs.gpr[3] = 1;
}
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = N == g.claimer && c.regs.gpr[3] == kClaimedLine ? 1 : 0;
}
void line_flags(rt::Cpu& c) { c.regs.gpr[3] = g.no_platform ? 0x0001 : 0x0101; }
void island_of_line(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kOwnLine ? kOwnIsland : 0; }
void hazard(rt::Cpu& c) { c.regs.gpr[3] = g.avoid && c.regs.gpr[3] == kAvoidedIsland ? 1 : 0; }
void randf(rt::Cpu& c) {
  rt::write32(c, kDraws, rt::read32(c, kDraws) + 1);
  c.regs.fpr[1] = {0.25, 0.25};
}
void normalize(rt::Cpu& c) {
  log_args(c, 0);
  const u32 v = c.regs.gpr[3];
  const f32 x = single(c, v), y = single(c, v + 4), z = single(c, v + 8);
  const f32 l = std::sqrt(x * x + y * y + z * z);
  if (l > 0) {
    store(c, v, x / l);
    store(c, v + 4, y / l);
    store(c, v + 8, z / l);
  }
}
// An angle that grows with the hit's direction away from the wanted one.
void angle(rt::Cpu& c) {
  log_args(c, 0);
  const f32 dx = single(c, c.regs.gpr[3]) - single(c, c.regs.gpr[4]);
  const f32 dy = single(c, c.regs.gpr[3] + 4) - single(c, c.regs.gpr[4] + 4);
  const f64 a = f64(std::sqrt(dx * dx + dy * dy));
  c.regs.fpr[1] = {a, a};
}
template <int Value>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {f64(Value), f64(Value)};
}

struct IslandEnds {
  f32 lx, ly, rx, ry;
};

struct CpuIslandPlannersLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuIslandPlannersLockstep() {
    namespace rk = rt::return_kind;
    bench.load(guest_code_cpu_island_planners_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x801EF844, stage_test<0>, rk::r3);
    bench.register_port(0x801FCAAC, stage_test<1>, rk::r3);
    bench.register_port(0x801E2D90, stage_test<2>, rk::r3);
    bench.register_port(0x80206D10, stage_test<3>, rk::r3);
    bench.register_port(0x80201988, stage_test<4>, rk::r3);
    bench.register_port(0x80054CEC, line_flags, rk::r3);
    bench.register_port(0x8005AB54, island_of_line, rk::r3);
    bench.register_port(0x800A2718, hazard, rk::r3);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x8000D2EC, normalize, rk::f1);
    bench.register_port(0x8000D620, angle, rk::f1);
    bench.register_port(0x80224B50, zone<-230>, rk::f1);
    bench.register_port(0x80224B38, zone<240>, rk::f1);
    bench.register_port(0x80224B80, zone<-130>, rk::f1);
    bench.register_port(0x80224B68, zone<210>, rk::f1);
    rt::Cpu& c = cpu();
    rt::write64(c, 0x804DF000, std::bit_cast<u64>(-1.0));
    rt::write64(c, 0x804DF008, std::bit_cast<u64>(0.0));
    rt::write64(c, 0x804DF010, std::bit_cast<u64>(5.0));
    rt::write64(c, 0x804DF018, std::bit_cast<u64>(10.0));
    store(c, 0x804DF020, 0.5f);
    store(c, 0x804DF024, 5.0f);
    store(c, 0x804DF028, 20.0f);
    store(c, 0x804DF02C, 0.0f);
    rt::write32(c, 0x804DF030, 0x3F490FDB);
    const std::vector<IslandEnds> stage = {
        {-150.0f, 3.0f, -90.0f, 3.5f},  {-60.0f, 0.0f, 60.0f, 0.0f},    // the second the own island
        {70.0f, 45.0f, 110.0f, 44.0f},  {-45.0f, 80.0f, -15.0f, 81.0f}, {-228.0f, 20.0f, -200.0f, 20.0f},
        {120.0f, -60.0f, 126.0f, -61.0f}, {20.0f, 150.0f, 60.0f, 150.0f},
    };
    rt::write32(c, 0x80458E88, kIslands);
    for (u32 n = 0; n < stage.size(); ++n) {
      const u32 at = kIslands + 0x40 * n;
      rt::write32(c, at, n + 1 < stage.size() ? at + 0x40 : 0);
      store(c, at + 0x08, stage[n].lx);
      store(c, at + 0x0C, stage[n].ly);
      store(c, at + 0x10, 0.75f);
      store(c, at + 0x14, stage[n].rx);
      store(c, at + 0x18, stage[n].ry);
      store(c, at + 0x1C, -1.25f);
    }
    rt::write32(c, kFp + 0x83C, kOwnLine);
    store(c, kFp + 0x1FE0, 24.0f);
    store(c, kFp + 0x1FF0, 13.5f);
    store(c, kFp + 0x1FFC, 10.0f);
    store(c, kFp + 0x2000, 11.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CpuIslandPlannersLockstep, EveryPlannerOverPlacesAndStages) {
  const World worlds[] = {
      {},
      {-100, -80},                           // no floor under some ends and middles
      {1000, 1000, -160, 75, 0},             // lines claimed by each stage test in turn
      {1000, 1000, -160, 75, 1},
      {1000, 1000, -160, 75, 2},
      {1000, 1000, -160, 75, 3},
      {1000, 1000, 80, 100, 4},              // the extra test of the direction planner
      {1000, 1000, 1000, 1000, 0, true},     // an island avoided
      {1000, 1000, 1000, 1000, 0, false, true},  // no platform lines
  };
  struct Place {
    f32 x, y;
  };
  const Place places[] = {{0.0f, 10.0f}, {-120.0f, 30.0f}, {95.0f, 70.0f}, {30.0f, 160.0f}};
  const Place directions[] = {{1.0f, 0.0f}, {-1.0f, 0.5f}, {0.0f, 1.0f}, {0.3f, -1.0f}, {0.0f, 0.0f}};
  for (const World& w : worlds)
    for (const Place& p : places) {
      SCOPED_TRACE(::testing::Message() << "world " << (&w - worlds) << " place " << (&p - places));
      g = w;
      rt::Cpu& c = cpu();
      store(c, kFp + 0xB0, p.x);
      store(c, kFp + 0xB4, p.y);
      for (const Place& q : places) {
        rt::write32(c, kArgLog, kArgLog + 4);
        rt::write32(c, kOut, 0xDEADBEEF);
        store(c, kPoint, q.x);
        store(c, kPoint + 4, q.y);
        testing::expect_clean_check(bench, checked, "farthest", kFarthest, {kFp, kPoint, kOut});
      }
      rt::write32(c, kArgLog, kArgLog + 4);
      testing::expect_clean_check(bench, checked, "above", kAbove, {kFp, kOut});
      rt::write32(c, kArgLog, kArgLog + 4);
      testing::expect_clean_check(bench, checked, "below", kBelow, {kFp, kOut});
      for (const Place& d : directions) {
        rt::write32(c, kArgLog, kArgLog + 4);
        store(c, kPoint, d.x);
        store(c, kPoint + 4, d.y);
        store(c, kPoint + 8, 0.0f);
        testing::expect_clean_check(bench, checked, "toward", kToward, {kFp, kOut, kPoint});
      }
    }
}

}  // namespace
}  // namespace korv::game::cpu_island_planners_lockstep
