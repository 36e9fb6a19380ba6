// The story stage's spawner step in lockstep with guest code written from
// its steps, in both floating-point modes: standing while an enemy exists,
// counting down, and sending groups of every size from both sides with
// spreads and odds below one, negative, rounding and beyond the integer
// range, spawn points redrawn while they repeat the last, and heights whose
// fused step rounds apart from a separate multiply and add. Each enemy's
// creation logs the position it was handed, so the heights are compared.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grstory_spawner_lockstep();

namespace korv::game::stage_grstory_spawner_lockstep {
namespace {

constexpr u32 kStep = 0x801E3418;
constexpr u32 kGObj = 0x80600000, kRecord = 0x80601000, kParam = 0x80640000, kDraws = 0x80650000;
constexpr u32 kLog = 0x80660000, kSda2 = 0x804E0000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stand-ins answer from guest memory: the item count at kDraws, the
// integer draws from kDraws + 0x10 (their count at +4), the float draws
// from kDraws + 0x80 (their count at +8).
void items(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kDraws); }
void randi(rt::Cpu& c) {
  const u32 k = rt::read32(c, kDraws + 4);
  rt::write32(c, kDraws + 4, k + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 0x10 + 4 * (k % 24));
}
void randf(rt::Cpu& c) {
  const u32 k = rt::read32(c, kDraws + 8);
  rt::write32(c, kDraws + 8, k + 1);
  const f32 v = std::bit_cast<f32>(rt::read32(c, kDraws + 0x80 + 4 * (k % 8)));
  c.regs.fpr[1] = {v, v};
}
void create(rt::Cpu& c) {
  const u32 at = kLog + 16 * (c.regs.gpr[3] & 7);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
}

struct SpawnCase {
  const char* what;
  u32 items, countdown;
  u8 last;
  f32 base, spread, odds;
  std::vector<u32> draws;
  std::vector<f32> floats;
};

const SpawnCase kCases[] = {
    {"an enemy stands the countdown", 1, 0, 0, 30, 5, 4, {}, {}},
    {"counting down", 0, 7, 0, 30, 5, 4, {}, {}},
    {"a countdown read as a word", 0, 0x80000000, 0, 30, 5, 4, {}, {}},
    {"five from the left, point redrawn", 0, 0, 2, 30.75f, 5, 4, {1, 2, 2, 0, 2, 1, 0, 2}, {0.61f, 0.1f, 0.9f, 0.5f}},
    {"one from the right", 0, 0, 0xFF, 30, -3.9f, 4, {7, 3, 1, 0, 2, 1}, {0.3f}},
    {"odds and spread below one", 0, 0, 4, 1e10f, 0.99f, -0.5f, {1, 0, 2, 0, 0}, {0.75f, 0.25f, 0.0f}},
    {"four from the right, a negative last point",
     0,
     0,
     0x85,
     -2.5f,
     1.0f,
     1.0f,
     {0, 5, 0, 0, 1, 0, 1},
     {0.123456f, 0.987654f, 0.5f, 0.333333f}},
    {"a spread beyond the integer range", 0, 0, 1, kNaN, 3e9f, 3e9f, {2, 4, 2, 0, 0, 0, 0}, {kNaN, 1.0f, 0.0f}},
};

TEST(StorySpawnerLockstep, StepMatchesTheGuest) {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  b.load(guest_code_stage_grstory_spawner_lockstep());
  b.register_unit("vantor/gr/grstory");
  b.register_port(0x8026B3C0, items, rt::return_kind::r3);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  b.register_port(0x802D8618, create, rt::return_kind::none);
  rt::Cpu& c = b.cpu();
  c.regs.gpr[2] = kSda2 + 0x8000;
  const f32 constants[7] = {-292.0f, 304.0f, 2.0f, 25.0f, 0.5f, 2.0f, 3.0f};
  for (u32 k = 0; k < 7; ++k) rt::write32(c, kSda2 + 0x8000 - 0x4000 + 4 * k, std::bit_cast<u32>(constants[k]));
  rt::write64(c, kSda2 + 0x8000 - 0x3FE0, 0x4330000080000000ull);
  rt::write32(c, 0x804D69B8, kParam);
  rt::write32(c, kGObj + 0x2C, kRecord);
  for (u32 k = 0; k < 6; ++k) rt::write32(c, kParam + 0x0C + 4 * k, std::bit_cast<u32>(10.3f * f32(k + 1)));
  // A draw whose height rounds apart when the multiply and the add are
  // separate, at spawn point 0.
  const f32 h = 10.3f;
  f32 apart = 0.27f;  // below a half, so that 3.0 times the step is inexact
  for (u32 k = 0; k < 4096; ++k, apart = std::nextafter(apart, 1.0f)) {
    const f32 t = (apart - 0.5f) * 2.0f;
    volatile f32 product = 3.0f * t;
    if (std::fma(3.0f, t, h) != product + h) break;
  }
  ASSERT_NE(std::fma(3.0f, (apart - 0.5f) * 2.0f, h), 3.0f * ((apart - 0.5f) * 2.0f) + h);
  std::vector<SpawnCase> cases(std::begin(kCases), std::end(kCases));
  cases.push_back({"a height the fused step rounds", 0, 0, 3, 30, 5, 4, {0, 0, 0, 0, 0, 0, 2}, {apart, apart, apart}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const SpawnCase& t) {
    rt::write32(c, kDraws, t.items);
    rt::write32(c, kDraws + 4, 0);
    rt::write32(c, kDraws + 8, 0);
    for (u32 k = 0; k < 24; ++k) rt::write32(c, kDraws + 0x10 + 4 * k, k < t.draws.size() ? t.draws[k] : 0);
    for (u32 k = 0; k < 8; ++k)
      rt::write32(c, kDraws + 0x80 + 4 * k, std::bit_cast<u32>(k < t.floats.size() ? t.floats[k] : 0.5f));
    rt::write32(c, kParam + 0, std::bit_cast<u32>(t.base));
    rt::write32(c, kParam + 4, std::bit_cast<u32>(t.spread));
    rt::write32(c, kParam + 8, std::bit_cast<u32>(t.odds));
    rt::write32(c, kRecord + 0xC8, t.countdown);
    rt::write8(c, kRecord + 0xC5, t.last);
    rt::write8(c, kRecord + 0xC4, 0xEE);
    testing::expect_clean_check(b, checked, t.what, kStep, {kGObj});
  });
  EXPECT_EQ(checked[kStep], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::stage_grstory_spawner_lockstep
