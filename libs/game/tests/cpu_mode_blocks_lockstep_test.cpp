// Ports of the CPU player in lockstep with guest code written from their
// steps: the roaming behaviour mode (its one byte store per behaviour bit,
// the sixty-frame draw, the detour reset) and the airborne recovery's
// arrival-height prediction in both floating-point modes, and the R taps by
// fighter kind.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_cpu_roam_mode();
const korv::testing::GuestCode& guest_code_cpu_kind_r_taps();
const korv::testing::GuestCode& guest_code_cpu_air_recovery();

namespace korv::game::cpu_mode_blocks_lockstep {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kTarget = 0x80482000;
constexpr u32 kLog = 0x80494000;  // count, then one word per call

constexpr u32 kFallback = 0x800A4BEC, kRandf = 0x80380528, kRoam = 0x800A8940, kCoreStep = 0x800ADE48;
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8;
constexpr u32 kClimbNow = 0x800A3498, kRecovery = 0x800A96B8, kCeiling = 0x8004F8A4;

// The draw the stand-in answers, and the answers of the climb test and the
// ceiling query.
f64 g_roll = 0.0;
u32 g_climb = 0, g_ceiling = 0;

void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
void fallback(rt::Cpu& c) {
  log_word(c, kFallback);
  c.regs.gpr[3] = kTarget;
}
void randf(rt::Cpu& c) {
  log_word(c, kRandf);
  c.regs.fpr[1] = {g_roll, g_roll};
}
void roam(rt::Cpu& c) { log_word(c, kRoam); }
void core_step(rt::Cpu& c) { log_word(c, kCoreStep); }
void climb_now(rt::Cpu& c) { c.regs.gpr[3] = g_climb; }
void recovery(rt::Cpu& c) { log_word(c, kRecovery); }
void ceiling(rt::Cpu& c) { c.regs.gpr[3] = g_ceiling; }
void push1(rt::Cpu& c) { log_word(c, c.regs.gpr[4]); }
void push2(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 8 | (c.regs.gpr[5] & 0xFF)); }

struct CpuModeBlocks : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  CpuModeBlocks() {
    bench.load(guest_code_cpu_roam_mode());
    bench.load(guest_code_cpu_kind_r_taps());
    bench.load(guest_code_cpu_air_recovery());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kFallback, fallback, rt::return_kind::r3);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kRoam, roam, rt::return_kind::none);
    bench.register_port(kCoreStep, core_step, rt::return_kind::r3);
    bench.register_port(kClimbNow, climb_now, rt::return_kind::r3);
    bench.register_port(kRecovery, recovery, rt::return_kind::none);
    bench.register_port(kCeiling, ceiling, rt::return_kind::r3);
    bench.register_port(kPush1, push1, rt::return_kind::none);
    bench.register_port(kPush2, push2, rt::return_kind::none);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
  }
  std::vector<u32> log() {
    std::vector<u32> out;
    for (u32 i = 0; i < rt::read32(c, kLog); ++i) out.push_back(rt::read32(c, kLog + 4 + 4 * i));
    return out;
  }
};

struct RoamCase {
  const char* what;
  i32 counter;
  u32 situation, requested, remembered;
  f64 roll;
  std::vector<u32> calls;
  u32 detour;
};

TEST_F(CpuModeBlocks, RoamModeMatchesItsGuestCode) {
  const std::vector<u32> roams = {kFallback, kRandf, kRoam, kCoreStep};
  const std::vector<u32> draws = {kFallback, kRandf, kCoreStep};
  const std::vector<u32> plain = {kFallback, kCoreStep};
  const RoamCase cases[] = {
      {"counter 0, a low draw", 0, 1, 1, 2, 0.25, roams, 7},
      {"counter -60", -60, 1, 2, 1, 0.25, roams, 7},
      {"a draw of exactly the half", 120, 1, 1, 1, 0.5, draws, 7},
      {"counter 59", 59, 3, 1, 2, 0.25, plain, 0},
      {"counter -1", -1, 3, 3, 3, 0.25, plain, 7},
      {"situation 4: no movement, no draw", 0, 4, 1, 2, 0.25, plain, 0},
      {"a NaN draw", 60, 1, 1, 1, std::bit_cast<f64>(0x7FF8000000000001ull), draws, 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const RoamCase& k) {
    g_roll = k.roll;
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x1B04, u32(k.counter));
    rt::write32(c, kFp + 0x1AA0, k.situation);
    rt::write32(c, kFp + 0x1AA8, k.requested);
    rt::write32(c, kFp + 0x1AA4, k.remembered);
    rt::write32(c, kFp + 0x1AE8, 7);
    rt::write8(c, kFp + 0x1B80, 0xFF);
    rt::write8(c, kFp + 0x1B81, 0x97);
    rt::write8(c, kFp + 0x1B82, 0xFF);
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, k.what, 0x800B1DA0, {kFp});
    EXPECT_EQ(log(), k.calls);
    EXPECT_EQ(rt::read32(c, kFp + 0x1ACC), kTarget);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AE8), k.detour);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B80), 0x7F);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B81), 0x80 | 0x28);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B82), k.situation == 4 ? 0xFF : 0xDF);
    EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  });
}

TEST_F(CpuModeBlocks, RTapsMatchTheirGuestCode) {
  constexpr u32 kShort[] = {0x09, 0x8E01, 0x0A};
  const std::vector<u32> shorter(std::begin(kShort), std::end(kShort));
  std::vector<u32> longer = shorter;
  longer.push_back(0x8E01);
  const struct {
    u32 situation, kind, followed, state;
    std::vector<u32> pushes;
  } cases[] = {
      {0, 3, 0, 370, shorter}, {10, 3, 0, 370, {}},     {0, 3, 0, 371, {}},      {0, 13, 0, 344, longer},
      {0, 16, 0, 342, longer}, {0, 16, 0, 343, longer}, {0, 16, 0, 344, {}},     {0, 4, 3, 456, longer},
      {0, 4, 3, 370, {}},      {0, 4, 13, 408, longer}, {0, 4, 16, 501, longer}, {0, 4, 16, 502, longer},
      {0, 4, 7, 456, {}},      {0, 5, 0, 370, {}},
  };
  for (const auto& k : cases) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x1AA0, k.situation);
    rt::write32(c, kFp + 0x4, k.kind);
    rt::write32(c, kFp + 0x2238, k.followed);
    rt::write32(c, kFp + 0x10, k.state);
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, "R taps", 0x800ADC28, {kFp});
    EXPECT_EQ(log(), k.pushes) << k.kind << " " << k.state;
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  }
}

struct AirCase {
  const char* what;
  u32 climb, jumps, used, predict, ceiling, level;
  f32 vx, vy, g, m, gy;
  std::vector<u32> pushes;
};

TEST_F(CpuModeBlocks, AirRecoveryMatchesItsGuestCode) {
  const f32 nan = std::bit_cast<f32>(0x7FC00001u);
  const u32 full9 = 0x907F, full0 = 0x9054, neutral = 0x8000, tail = 0x8100, end = 0x7F;
  const AirCase cases[] = {
      {"a jump left", 1, 2, 1, 0, 0, 9, 1, 1, 0.1f, 3, 0, {0x8F7F, 0x07, 0x8E01, 0x08, end}},
      {"no jump left", 1, 1, 1, 0, 0, 9, 1, 1, 0.1f, 3, 0, {kRecovery}},
      {"a ceiling in the way", 0, 0, 0, 0, 1, 9, 1, 1, 0.1f, 3, 0, {0x9081, tail, end}},
      {"no ceiling", 0, 0, 0, 0, 0, 9, 1, 1, 0.1f, 3, 0, {0x907F, tail, end}},
      {"still, no gravity: long flight", 0, 0, 0, 1, 0, 9, 0, 0.5f, 0, 3, 700, {full9, tail, end}},
      {"still, no gravity, goal below", 0, 0, 0, 1, 0, 0, 0, 0.5f, 0, 3, -900, {neutral, tail, end}},
      {"the goal's x before full speed", 0, 0, 0, 1, 0, 0, 2, 1, 0.1f, 3, 26.5f, {full0, tail, end}},
      {"the goal's x before full speed, below", 0, 0, 0, 1, 0, 0, 2, 1, 0.1f, 3, 20, {neutral, tail, end}},
      {"at full speed: the straight line", 0, 0, 0, 1, 0, 9, 2, -3, 0.1f, 3, -60, {full9, tail, end}},
      {"at full speed, below", 0, 0, 0, 1, 0, 9, 2, -3, 0.1f, 3, -80, {neutral, tail, end}},
      {"after full speed", 0, 0, 0, 1, 0, 9, 2, 1, 0.5f, 2.5f, -25, {full9, tail, end}},
      {"after full speed, below", 0, 0, 0, 1, 0, 9, 2, 1, 0.5f, 2.5f, -40, {neutral, tail, end}},
      {"moving away", 0, 0, 0, 1, 0, 0, -2, 1, 0.1f, 3, -1000, {full0, tail, end}},
      {"a NaN speed", 0, 0, 0, 1, 0, 9, nan, 1, 0.5f, 2.5f, 1000, {neutral, tail, end}},
      {"exactly the bound speed", 0, 0, 0, 1, 0, 9, 9.99999974737875163e-6f, 1, 0.5f, 2.5f, 1e9f, {full9, tail, end}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const AirCase& k) {
    g_climb = k.climb;
    g_ceiling = k.ceiling;
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x168, k.jumps);
    rt::write8(c, kFp + 0x1968, u8(k.used));
    rt::write8(c, kFp + 0x1B82, k.predict ? 0x04 : 0xFB);
    rt::write32(c, kFp + 0x1A98, k.level);
    const auto set = [&](u32 at, f32 v) { rt::write32(c, kFp + at, std::bit_cast<u32>(v)); };
    set(0xB0, 0);
    set(0xB4, 0);
    set(0x1ADC, 50);
    set(0x1AE0, k.gy);
    set(0xC8, k.vx);
    set(0xCC, k.vy);
    set(0x16C, k.g);
    set(0x170, k.m);
    testing::expect_clean_check(bench, checked, k.what, 0x800A9904, {kFp});
    EXPECT_EQ(log(), k.pushes);
  });
}

}  // namespace
}  // namespace korv::game::cpu_mode_blocks_lockstep
