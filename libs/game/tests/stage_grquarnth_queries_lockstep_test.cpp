// The quarnth stage's fog tint, hit callbacks and level queries in lockstep
// against guest code written from their steps, in both floating-point modes:
// the fog's table walk, blend and byte conversions (saturation, NaN, low
// eight bits), the damage sums, the raised previous height and its ordered
// compares, and the camera height's single add.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs five guest functions on a lockstep bench, feeding them edge-case floats through registers
// and memory. The functions they may call are replaced by ports that copy their answers out of a
// scratch area, so a test sets a level, a position or a fog result by writing scratch words before
// the check. Bench does the shared setup, and each check gets a new one, so nothing written for
// one case reaches the next.
const korv::testing::GuestCode& guest_code_stage_grquarnth_queries_lockstep();

namespace korv::game::stage_grquarnth_queries_lockstep_test {
namespace {

constexpr u32 kFog = 0x801DA0C4, kLeftHit = 0x801DA9D8, kRightHit = 0x801DA9F0, kBelow = 0x801DCBFC;
constexpr u32 kCamera = 0x801DCCC8;
constexpr u32 kFogTable = 0x803E1CF8, kScratch = 0x80700000, kGround = 0x80710000, kParams = 0x80720000;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stand-ins, the same for both runs: their answers lie in the scratch area.
void level_query(rt::Cpu& c) {
  // Both answers leave through the pointers in gpr[3] and gpr[4], which is why this port is
  // registered with no return value.
  rt::write32(c, c.regs.gpr[3], rt::read32(c, kScratch + 0));
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kScratch + 4));
}
void get_pos(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kScratch + 0x10 + k));
}
// Reads from 0x20 where get_pos reads from 0x10, so a test can give the current and previous
// heights separately.
void get_prev_pos(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kScratch + 0x20 + k));
}
// The order matters: gpr[3] first holds the address to write to and is then overwritten with the
// return value.
void fog_get(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], rt::read32(c, kScratch + 0x30));
  c.regs.gpr[3] = rt::read32(c, kScratch + 0x34);
}
void nothing(rt::Cpu&) {}

// Construct one for each check. The constructor loads the code, registers the ports and sets the
// base registers, leaving the case's own words and argument registers to the test.
struct Bench {
  game::testing::LockstepBench b;
  Bench() {
    b.load(guest_code_stage_grquarnth_queries_lockstep());
    b.register_unit("vantor/gr/grquarnth");
    b.register_port(0x801C4368, level_query, rt::return_kind::none);
    b.register_port(0x80086644, get_pos, rt::return_kind::none);
    b.register_port(0x80086684, get_prev_pos, rt::return_kind::none);
    b.register_port(0x801C2090, fog_get, rt::return_kind::r3);
    b.register_port(0x801C205C, nothing, rt::return_kind::none);
    b.register_port(0x801C43A4, nothing, rt::return_kind::none);
    b.register_port(0x801C53EC, nothing, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = kSda;
    rt::write32(c, 0x804D6990, kParams);
    rt::write32(c, kParams + 44, 0x8123ABCD);
    rt::write32(c, kScratch + 0x100, bits(5.0f));
  }
  void set(u32 a, f32 v) { rt::write32(b.cpu(), a, bits(v)); }
  // Call it last, after all memory and registers are set. It also demands at least one comparison,
  // so an empty mismatch list can't pass by itself.
  void expect_match(u32 addr) {
    const auto r = b.check(addr);
    EXPECT_GT(r.checks, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
};

TEST(StageGrquarnthQueriesLockstep, FogWalksBlendsAndConvertsAsTheGuest) {
  struct Case {
    std::string what;
    f32 y;
    f32 table[3][4];
    u32 fog_answer;
  };
  // Each row is a height followed by three channel values. A height of 3.3 lies 0.33 of the way
  // through the span from 0 to 10, and 17.1 lies 0.71 of the way from 10 to 20. Equal heights make
  // a span of zero width. For the bytes, 300.7 cuts to 300, whose low eight bits are 44, while
  // 2e10 and -3e9 don't fit a signed 32-bit integer. In the huge blend, 3e38 minus -3e38 exceeds
  // the largest single.
  const std::vector<Case> cases = {
      {"below", -5.0f, {{0, 1.9f, 300.7f, -1.0f}, {10, 100, 50, 20}, {20, 200, 0, 255}}, 1},
      {"at the first", 0.0f, {{0, 1.9f, 300.7f, -1.0f}, {10, 100, 50, 20}, {20, 200, 0, 255}}, 1},
      {"above", 20.5f, {{0, 1.9f, 300.7f, -1.0f}, {10, 100, 50, 20}, {20, 2e10f, -3e9f, kNaN}}, 1},
      {"first span", 3.3f, {{0, 1.9f, 300.7f, -1.0f}, {10, 100, 50, 20}, {20, 200, 0, 255}}, 1},
      {"second span", 17.1f, {{0, 1.9f, 300.7f, -1.0f}, {10, 100.3f, 50.9f, 20.1f}, {20, 201.7f, 0.3f, 255.9f}}, 1},
      {"no fog object", 17.1f, {{0, 1, 2, 3}, {10, 100, 50, 20}, {20, 200, 0, 255}}, 0},
      {"equal heights", 10.0f, {{0, 1, 2, 3}, {10, 100, 50, 20}, {10, 200, 0, 255}}, 1},
      {"NaN height", kNaN, {{0, 1, 2, 3}, {10, 100, 50, 20}, {20, 200, 0, 255}}, 1},
      {"huge blend", 15.0f, {{0, 1, 2, 3}, {10, -3e38f, 3e38f, kInf}, {20, 3e38f, -3e38f, -kInf}}, 1},
      {"denormal span", 1e-39f, {{0, 1, 2, 3}, {2e-39f, 100, 50, 20}, {20, 200, 0, 255}}, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench t;
    for (u32 k = 0; k < 3; ++k)
      for (u32 m = 0; m < 4; ++m) t.set(kFogTable + 16 * k + 4 * m, c.table[k][m]);
    rt::write32(t.b.cpu(), kScratch + 0x30, 0x01020377);
    rt::write32(t.b.cpu(), kScratch + 0x34, c.fog_answer);
    // The register holds a pair of doubles, so the single is widened and put in both halves.
    t.b.cpu().regs.fpr[1] = {f64(c.y), f64(c.y)};
    t.expect_match(kFog);
  });
}

TEST(StageGrquarnthQueriesLockstep, HitCallbacksAddAsTheGuest) {
  struct Case {
    std::string what;
    f32 damage, taken, speed;
  };
  // The rounding case adds 1 to 16777216, where singles are 2 apart, so the sum rounds back to
  // 16777216. The two NaNs differ in sign, which lets the result show which operand it came from.
  // 3e38 plus 3e38 overflows to infinity.
  const std::vector<Case> cases = {
      {"plain", 1.5f, 2.25f, -5.0f},     {"rounding", 16777216.0f, 1.0f, 0.1f},
      {"two NaNs", kNaN, -kNaN, kNaN},   {"signalling speed", 0.0f, -0.0f, std::bit_cast<f32>(0x7F800001u)},
      {"overflow", 3e38f, 3e38f, -kInf}, {"denormals", 1e-45f, -1e-45f, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kLeftHit, kRightHit}) {
      Bench t;
      // Fills the eight words from 0xC0 to 0xDF with a pattern, so the words around the sum hold
      // something other than zero. The sum itself is written afterwards, or the fill would erase
      // it.
      for (u32 o = 0xC0; o < 0xE0; o += 4) rt::write32(t.b.cpu(), kGround + o, 0x11111111);
      // The two callbacks keep separate sums, the left one at 0xD8 and the right one at 0xD4.
      t.set(kGround + (fn == kLeftHit ? 0xD8 : 0xD4), c.damage);
      t.set(kScratch + 0x40, c.speed);
      t.b.cpu().regs.gpr[3] = 0xBAD;
      t.b.cpu().regs.gpr[4] = kGround;
      t.b.cpu().regs.gpr[5] = kScratch + 0x40;
      t.b.cpu().regs.fpr[1] = {f64(c.taken), f64(c.taken)};
      t.expect_match(fn);
    }
  });
}

TEST(StageGrquarnthQueriesLockstep, LevelQueriesMatchTheGuest) {
  struct Case {
    std::string what;
    f32 lv, change, y, prev_y;
  };
  // With the level at 10, a previous height of 9 raised by 1 gives exactly 10 and raised by 1.5
  // gives 10.5, one on each side of a strict compare. In the infinite case, infinity plus minus
  // infinity makes the raised height a NaN, and an ordered compare with a NaN is false.
  const std::vector<Case> cases = {
      {"at the level", 10.0f, 0.0f, 10.0f, 12.0f},
      {"came down", 10.0f, 0.0f, 9.0f, 10.5f},
      {"raised to equal", 10.0f, 1.0f, 9.0f, 9.0f},
      {"raised above", 10.0f, 1.5f, 9.0f, 9.0f},
      {"rounded raise", 16777216.0f, 1.0f, 0.0f, 16777215.0f},
      {"NaN change", 10.0f, kNaN, 9.0f, 11.0f},
      {"NaN level", kNaN, 0.0f, 9.0f, 11.0f},
      {"negative zero", 0.0f, -0.0f, -0.0f, 0.0f},
      {"infinite", kInf, -kInf, 1.0f, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench t;
    t.set(kScratch + 0, c.lv);
    t.set(kScratch + 4, c.change);
    t.set(kScratch + 0x10, 1.25f);
    t.set(kScratch + 0x14, c.y);
    t.set(kScratch + 0x18, -3.5f);
    t.set(kScratch + 0x20, 1.0f);
    t.set(kScratch + 0x24, c.prev_y);
    t.set(kScratch + 0x28, -3.0f);
    rt::write32(t.b.cpu(), kScratch + 0x50, 0x55555555);
    t.b.cpu().regs.gpr[3] = 0xBAD;
    t.b.cpu().regs.gpr[4] = 0x80730000;
    t.b.cpu().regs.gpr[5] = kScratch + 0x50;
    t.expect_match(kBelow);
    // A second bench keeps the camera check free of registers and memory left by the first. It
    // sets just the level and the change, the two words that level_query hands out.
    Bench u;
    u.set(kScratch + 0, c.lv);
    u.set(kScratch + 4, c.change);
    u.expect_match(kCamera);
  });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_queries_lockstep_test
