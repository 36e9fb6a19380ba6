// The CPU player's float measures in lockstep against guest code written from
// their steps: the approach distance by kind, the body box over the hurt
// capsules in both facings, the distances through the guest's inline root,
// and the reached test with its raised probe and the waypoint hand-back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_body_and_distance_lockstep();

namespace korv::game::cpu_body_and_distance_lockstep {
namespace {

constexpr u32 kKindReach = 0x800A0CB0, kBody = 0x800A0DA4, kDistance = 0x800A1AB4, kEndDistance = 0x800A2A70,
              kReached = 0x800A3554;
constexpr u32 kFighter = 0x80720000, kOther = 0x80730000, kIsland = 0x80740000, kOtherIsland = 0x80740100;
constexpr u32 kStageId = 0x8049E750, kWaypointTable = 0x803C6594;

f64 g_random = 0.5;
u32 g_line_island = kIsland;
f32 g_same_island_x = 0.0f;  // a probe point at this x lies over the fighter's island
u32 g_plans = 0;

void randf(rt::Cpu& c) { c.regs.fpr[1] = {g_random, g_random}; }
// Offset 0x28 is where BodyMeasures puts a capsule's ax. Each call adds 0.125, so 13.0 becomes
// 13.125, and a skipped, repeated or late refresh changes the values that are measured.
void refresh(rt::Cpu& c) {
  // The refresh moves end point a of the capsule a little, as the world
  // transform would.
  const u32 a = c.regs.gpr[3] + 0x28;
  rt::write32(c, a, std::bit_cast<u32>(std::bit_cast<f32>(rt::read32(c, a)) + 0.125f));
}
void island_of_line(rt::Cpu& c) { c.regs.gpr[3] = g_line_island; }
// Only the x of the point is read, and it is compared exactly, so the height of the probe has no
// effect on the answer.
void island_below(rt::Cpu& c) {
  const f32 x = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3]));
  c.regs.gpr[3] = x == g_same_island_x ? kIsland : kOtherIsland;
}
void plan(rt::Cpu&) { ++g_plans; }

// The next float up gives the smallest radius that a strict comparison with v still accepts.
f32 above(f32 v) { return std::nextafter(v, std::numeric_limits<f32>::infinity()); }

struct CpuSitFloatLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuSitFloatLockstep() {
    bench.load(guest_code_cpu_body_and_distance_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x800083C4, refresh, rk::none);
    bench.register_port(0x8005AB54, island_of_line, rk::r3);
    bench.register_port(0x8005AC14, island_below, rk::r3);
    bench.register_port(0x800A1CC4, plan, rk::none);
    rt::Cpu& c = bench.cpu();
    // The constants lie below this address: four floats from -0x100 to -0xF4, then seven doubles,
    // eight bytes apart, from -0xF0 to -0xC0.
    const u32 r2 = 0x804DF9E0;
    put(r2 - 0x100, 0.0f);
    put(r2 - 0xFC, 1.0f);
    put(r2 - 0xF8, -1.0f);
    put(r2 - 0xF4, -10.0f);
    const std::pair<u32, f64> doubles[] = {{0xF0, 0.5}, {0xE8, 3.0}, {0xE0, 4.0}, {0xD8, 9.0},
                                           {0xD0, 18.0}, {0xC8, 5.0}, {0xC0, 0.0}};
    for (const auto& [offset, v] : doubles) rt::write64(c, r2 - offset, std::bit_cast<u64>(v));
    // Globals outlive a fixture, so without this reset one test's settings would reach the next.
    g_random = 0.5;
    g_line_island = kIsland;
    g_same_island_x = 0.0f;
    g_plans = 0;
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  f32 float_at(u32 addr) { return std::bit_cast<f32>(rt::read32(bench.cpu(), addr)); }
  // Gives back the integer result. For functions that return a float, the tests read f1 from the
  // bench afterwards.
  u32 check(const char* what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  // check passes integer arguments only, so a float argument has to be put in f1 before the call.
  void set_f1(f64 v) { bench.cpu().regs.fpr[1] = {v, v}; }
};

TEST_F(CpuSitFloatLockstep, ApproachDistanceByKind) {
  const u32 kinds[] = {0, 3, 5, 11, 31, 30, 0x80000003};
  const i32 frames[] = {0, 600, -600, 599, 1};
  // The third draw is the float nearest to one third, slightly above it; the fourth is the largest
  // float below 1.
  const f64 randoms[] = {0.0, 0.7, f64(0.33333334f), f64(0.99999994f), 1.0};
  for (const u32 kind : kinds)
    for (const i32 frame : frames)
      for (const f64 r : randoms) {
        word(kFighter + 0x4, kind);
        word(kFighter + 0x1B04, u32(frame));
        put(kFighter + 0x1FF4, 7.25f);
        g_random = r;
        check("approach distance", kKindReach, {kFighter});
      }
}

struct Capsule {
  f32 radius, ax, ay, bx, by;
};

TEST_F(CpuSitFloatLockstep, BodyMeasures) {
  struct Case {
    const char* name;
    f32 facing, scale, x, y;
    std::vector<Capsule> capsules;
  };
  const Case cases[] = {
      {"no capsules", 1.0f, 1.0f, 3.0f, 4.0f, {}},
      {"one ahead", 1.0f, 2.0f, 10.0f, 0.0f, {{0.5f, 13.0f, 4.0f, 12.0f, 2.0f}}},
      {"one ahead, turned", -1.0f, 2.0f, 10.0f, 0.0f, {{0.5f, 13.0f, 4.0f, 12.0f, 2.0f}}},
      {"facing zero", 0.0f, 1.3f, 0.1f, 0.2f, {{0.3f, -0.7f, 1.1f, 0.9f, -0.4f}}},
      {"all behind and below", 1.0f, 1.0f, 0.0f, 10.0f, {{1.0f, -5.0f, 2.0f, -3.0f, 1.0f}}},
      {"three, inexact", 1.0f, 1.1f, 12.345f, -6.78f,
       {{1.1f, 11.0f, -5.0f, 14.2f, -3.3f}, {0.7f, 10.1f, -2.2f, 13.9f, 0.4f}, {2.3f, 12.0f, -7.0f, 12.5f, -1.1f}}},
  };
  for (const Case& c : cases) {
    put(kFighter + 0x2C, c.facing);
    put(kFighter + 0x38, c.scale);
    put(kFighter + 0xB0, c.x);
    put(kFighter + 0xB4, c.y);
    rt::write8(bench.cpu(), kFighter + 0x119E, u8(c.capsules.size()));
    for (size_t i = 0; i < c.capsules.size(); ++i) {
      const u32 a = kFighter + 0x11A0 + 0x4C * u32(i);
      const Capsule& k = c.capsules[i];
      put(a + 0x1C, k.radius);
      put(a + 0x28, k.ax);
      put(a + 0x2C, k.ay);
      put(a + 0x34, k.bx);
      put(a + 0x38, k.by);
    }
    // The PowerPC calling convention has a function preserve f14 to f31. The two halves of each
    // pair differ, so a register restored from the wrong half would not match.
    bench.cpu().regs.fpr[31] = {1.5, 2.5};
    bench.cpu().regs.fpr[30] = {-3.0, 4.0};
    bench.cpu().regs.fpr[29] = {7.0, 8.0};
    check(c.name, kBody, {kFighter});
    EXPECT_EQ(bench.cpu().regs.fpr[31].ps0, 1.5) << c.name;
    EXPECT_EQ(bench.cpu().regs.fpr[29].ps0, 7.0) << c.name;
  }
}

TEST_F(CpuSitFloatLockstep, DistancesThroughTheInlineRoot) {
  struct Case {
    f32 ax, ay, bx, by;
  };
  // The first pair has differences 3 and 4, the second a distance of zero. 1.00024414 squared
  // needs more bits than a float holds, so the rounding of intermediate steps matters. With 1e19
  // against -1e19 the difference is 2e19 and its square 4e38, above the largest float of about
  // 3.4e38; 1e-20 squared is 1e-40, below the smallest normal float.
  const Case cases[] = {{0.0f, 0.0f, 3.0f, -4.0f},       {5.0f, 5.0f, 5.0f, 5.0f},
                        {12.3f, -7.7f, -45.1f, 19.9f},   {1.00024414f, 0.0f, 0.0f, 0.00012207f},
                        {1e19f, 3.0f, -1e19f, 2.0f},      {0.1f, 0.2f, 0.3f, 0.4f},
                        {1e-20f, 0.0f, 0.0f, 0.0f},       {-123.456f, 78.9f, 0.001f, -0.002f}};
  for (const Case& c : cases) {
    put(kFighter + 0xB0, c.ax);
    put(kFighter + 0xB4, c.ay);
    put(kOther + 0xB0, c.bx);
    put(kOther + 0xB4, c.by);
    check("distance", kDistance, {kFighter, kOther});
    check("distance back", kDistance, {kOther, kFighter});
  }
  put(kIsland + 0x08, -20.5f);
  put(kIsland + 0x0C, 4.25f);
  put(kIsland + 0x14, 33.3f);
  put(kIsland + 0x18, -1.7f);
  for (const Case& c : cases)
    for (const u32 which : {0u, 1u, 0x80000000u}) {
      word(kFighter + 0xE0, 0);
      put(kFighter + 0xB0, c.ax);
      put(kFighter + 0xB4, c.ay);
      check("end distance", kEndDistance, {kFighter, which});
    }
  word(kFighter + 0xE0, 1);
  check("end distance, airborne", kEndDistance, {kFighter, 0});
  EXPECT_EQ(bench.cpu().regs.fpr[1].ps0, -1.0);
  // Back on the ground first, so that the missing island is the only cause left for the -1.0.
  word(kFighter + 0xE0, 0);
  g_line_island = 0;
  check("end distance, no island", kEndDistance, {kFighter, 1});
  EXPECT_EQ(bench.cpu().regs.fpr[1].ps0, -1.0);
}

TEST_F(CpuSitFloatLockstep, ReachedTest) {
  f32 d = 0.0f;  // the guest root of 3^2 + 4^2, as the interpreted code finds it
  put(kFighter + 0xB0, 10.0f);
  put(kFighter + 0xB4, 20.0f);
  put(kFighter + 0x1ADC, 13.0f);
  put(kFighter + 0x1AE0, 24.0f);
  put(kOther + 0xB0, 13.0f);
  put(kOther + 0xB4, 24.0f);
  // kOther stands exactly on the goal, 3 and 4 away from the fighter. The root is taken from this
  // run instead of being written as 5.0 because the cases below turn on its last bit.
  check("the root", kDistance, {kFighter, kOther});
  d = f32(bench.cpu().regs.fpr[1].ps0);
  g_same_island_x = 13.0f;
  struct Case {
    const char* name;
    u32 airborne, line_island;
    f32 same_x, radius;
    f64 extra;
    u32 frames;
    u32 expected;
  };
  // The extra adds to the radius: d - 1.0 with 1.5 reaches d + 0.5 and passes, while d with -0.3
  // falls short. A radius equal to d fails, so the comparison is strict. Only the value 1 counts
  // as airborne, as 2 still passes. The last case lies well inside the radius yet gives 0, because
  // its frame count is nonzero.
  const Case cases[] = {
      {"inside", 0, kIsland, 13.0f, above(d), 0.0, 0, 1},
      {"on the radius", 0, kIsland, 13.0f, d, 0.0, 0, 0},
      {"with the extra", 0, kIsland, 13.0f, d - 1.0f, 1.5, 0, 1},
      {"a negative extra", 0, kIsland, 13.0f, d, -0.3, 0, 0},
      {"over another island", 0, kIsland, 99.0f, 100.0f, 0.0, 0, 0},
      {"no island", 0, 0, 13.0f, 100.0f, 0.0, 0, 0},
      {"airborne", 1, kIsland, 13.0f, 100.0f, 0.0, 0, 0},
      {"airborne word 2", 2, kIsland, 13.0f, 100.0f, 0.0, 0, 1},
      {"a waypoint reached", 0, kIsland, 13.0f, 100.0f, 0.0, 300, 0},
  };
  // Stage 3 goes with the word 12 bytes into the table, the fourth of its four-byte entries.
  word(kStageId, 3);
  word(kWaypointTable + 12, 0x80650000);
  put(kFighter + 0x1AEC, 55.5f);
  put(kFighter + 0x1AF0, -6.25f);
  for (const Case& c : cases) {
    word(kFighter + 0xE0, c.airborne);
    g_line_island = c.line_island;
    g_same_island_x = c.same_x;
    put(kFighter + 0x1AC0, c.radius);
    // The goal is written anew for each case because a reached waypoint replaces it: 13.0 becomes
    // the 55.5 stored at 0x1AEC.
    put(kFighter + 0x1ADC, 13.0f);
    put(kFighter + 0x1AE0, 24.0f);
    word(kFighter + 0x1AE8, c.frames);
    set_f1(c.extra);
    // The count is taken before the call because only its growth is tested, not by how much it
    // grows.
    const u32 plans = g_plans;
    EXPECT_EQ(check(c.name, kReached, {kFighter}), c.expected) << c.name;
    if (c.frames) {
      // Planned again; the machine is as the guest left it.
      EXPECT_GT(g_plans, plans) << c.name;
      EXPECT_EQ(float_at(kFighter + 0x1ADC), 55.5f);
      EXPECT_EQ(rt::read32(bench.cpu(), kFighter + 0x1AE8), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_body_and_distance_lockstep
