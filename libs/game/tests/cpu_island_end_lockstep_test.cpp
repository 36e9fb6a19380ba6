// The island-end searches in lockstep against guest code written from their
// steps, in both modes: the fall prediction before and at terminal velocity,
// without gravity, already past terminal velocity and with no air speed;
// the first reachable end against the nearest one, the waypoint lock, a
// probe without floor or on a special line, and ends outside the margins.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_island_end_lockstep();

namespace korv::game::cpu_island_end_lockstep {
namespace {

constexpr u32 kLeftIslands = 0x800A3908, kRightIslands = 0x800A4038;
constexpr u32 kFp = 0x80480000;
constexpr u32 kIslands = 0x80490000;
constexpr u32 kArgLog = 0x80470000;
constexpr u32 kSkippedLine = 0x99;  // the line that the one stage test excludes

struct World {
  u32 floor = 1;             // 0: no floor; 2: a floor on a special line
  f32 floor_from_x = -1000;  // the floor lies right of this x only
};
World g;

void store(rt::Cpu& c, u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
// The argument registers of a call, `floats` of them from f1, kept where the
// check compares them.
void log_args(rt::Cpu& c, u32 floats) {
  const u32 at = rt::read32(c, kArgLog);
  for (u32 n = 0; n < 8; ++n) rt::write32(c, at + 4 * n, c.regs.gpr[3 + n]);
  for (u32 n = 0; n < floats; ++n) rt::write64(c, at + 32 + 8 * n, std::bit_cast<u64>(c.regs.fpr[1 + n].ps0));
  rt::write32(c, kArgLog, at + 72);
}
void check_floor(rt::Cpu& c) {
  log_args(c, 5);
  const bool found = g.floor != 0 && c.regs.fpr[1].ps0 >= g.floor_from_x;
  if (found) rt::write32(c, c.regs.gpr[4], g.floor == 2 ? 0x77 : 0x11);
  c.regs.gpr[3] = found ? 1 : 0;
}
void special_line(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x77 ? 1 : 0; }
void waypoints(rt::Cpu& c) { log_args(c, 0); }
void pelvorn(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kSkippedLine ? 1 : 0; }
template <int Value>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {f64(Value), f64(Value)};
}

struct IslandEnd {
  f32 lx, ly, rx, ry;
  u16 line = 0x10;
};

struct CpuIslandEndLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuIslandEndLockstep() {
    namespace rk = rt::return_kind;
    bench.load(guest_code_cpu_island_end_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x800A1B38, special_line, rk::r3);
    bench.register_port(0x800A1CC4, waypoints, rk::none);
    bench.register_port(0x801E2E50, pelvorn, rk::r3);
    bench.register_port(0x80224B50, zone<-240>, rk::f1);
    bench.register_port(0x80224B38, zone<230>, rk::f1);
    bench.register_port(0x80224B80, zone<-140>, rk::f1);
    bench.register_port(0x80224B68, zone<200>, rk::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804DF000, 0x3727C5AC);
    store(c, 0x804DF004, 5.0f);
    rt::write64(c, 0x804DF008, std::bit_cast<u64>(0.0));
    rt::write64(c, 0x804DF010, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804DF018, std::bit_cast<u64>(3.0));
    rt::write64(c, 0x804DF020, std::bit_cast<u64>(5.0));
    rt::write64(c, 0x804DF028, std::bit_cast<u64>(4503601774854144.0));
    rt::write32(c, 0x8049E750, 3);
    rt::write32(c, 0x803C6594 + 12, 0x80510000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void islands(const std::vector<IslandEnd>& list) {
    rt::Cpu& c = cpu();
    rt::write32(c, 0x80458E88, list.empty() ? 0 : kIslands);
    for (u32 n = 0; n < list.size(); ++n) {
      const u32 at = kIslands + 0x40 * n;
      rt::write32(c, at, n + 1 < list.size() ? at + 0x40 : 0);
      rt::write16(c, at + 4, list[n].line);
      store(c, at + 0x08, list[n].lx);
      store(c, at + 0x0C, list[n].ly);
      store(c, at + 0x10, 0.25f);
      store(c, at + 0x14, list[n].rx);
      store(c, at + 0x18, list[n].ry);
      store(c, at + 0x1C, -0.5f);
    }
  }
};

TEST_F(CpuIslandEndLockstep, BothTwinsInBothModes) {
  struct Fall {
    f32 gravity, terminal, dy, air_speed;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Fall falls[] = {
      {0.095f, 2.3f, 0.0f, 1.1f},     // terminal velocity reached on the way
      {0.095f, 2.3f, 1.7f, 9.0f},     // rising, reaches the end before terminal velocity
      {0.0f, 2.3f, -0.5f, 1.3f},      // no gravity: 1000 frames
      {0.00001f, 2.3f, 0.3f, 1.3f},   // exactly the bound
      {0.095f, 2.3f, -2.3f, 0.7f},    // already at terminal velocity
      {0.095f, 2.3f, -3.0f, 0.7f},    // beyond it
      {0.095f, 2.3f, 0.0f, 0.0f},     // no air speed
      {nan, 2.3f, 0.0f, 1.1f},
  };
  const std::vector<IslandEnd> stage = {
      {-120.0f, 5.0f, -60.0f, 5.0f},         {-250.0f, 0.0f, -235.0f, 0.0f},  // outside the left margin
      {-40.0f, -30.0f, -20.0f, -30.5f, kSkippedLine}, {-30.0f, 12.0f, -18.0f, 11.0f},
      {25.0f, -8.0f, 90.0f, -8.5f},          {40.0f, 60.0f, 70.0f, 61.0f},   {150.0f, -2.0f, 300.0f, -2.0f},
  };
  struct Setting {
    World world;
    u32 waypoint_frames;
    f32 distance;
  };
  const Setting settings[] = {{{1, -1000}, 0, 10000.0f}, {{1, 30}, 0, 10000.0f}, {{1, -40}, 0, 10000.0f},
                              {{0, 0}, 0, 10000.0f},     {{2, 0}, 0, 10000.0f},  {{1, -1000}, 4, 10000.0f},
                              {{1, -1000}, 0, 30.0f}};
  for (const u32 fn : {kLeftIslands, kRightIslands})
    for (const u32 mode : {1u, 0u})
      for (const Fall& fall : falls)
        for (const Setting& s : settings) {
          SCOPED_TRACE(::testing::Message() << std::hex << fn << std::dec << " mode " << mode << " fall "
                                            << (&fall - falls) << " setting " << (&s - settings));
          g = s.world;
          islands(stage);
          rt::Cpu& c = cpu();
          rt::write32(c, kArgLog, kArgLog + 4);
          store(c, kFp + 0xB0, 3.5f);
          store(c, kFp + 0xB4, 40.25f);
          store(c, kFp + 0xCC, fall.dy);
          store(c, kFp + 0x16C, fall.gravity);
          store(c, kFp + 0x170, fall.terminal);
          store(c, kFp + 0x17C, fall.air_speed);
          store(c, kFp + 0x1AC0, 1.0f);
          store(c, kFp + 0x1ADC, -7.0f);
          store(c, kFp + 0x1AE0, 9.0f);
          store(c, kFp + 0x1AE4, s.distance);
          rt::write32(c, kFp + 0x1AE8, s.waypoint_frames);
          store(c, kFp + 0x1FE0, 21.5f);
          store(c, kFp + 0x1FFC, 10.0f);
          store(c, kFp + 0x2000, 12.0f);
          testing::expect_clean_check(bench, checked, "island end", fn, {kFp, mode});
        }
}

TEST_F(CpuIslandEndLockstep, NoIslands) {
  islands({});
  for (const u32 fn : {kLeftIslands, kRightIslands})
    for (const u32 mode : {1u, 0u}) testing::expect_clean_check(bench, checked, "no islands", fn, {kFp, mode});
}

}  // namespace
}  // namespace korv::game::cpu_island_end_lockstep
