// The CPU player's airborne move towards the goal point in lockstep with
// guest code written from its steps, in both floating-point modes: the
// arrival-height prediction on each of its branches, the ramp step from the
// height difference, and the jump, stage and hand-over paths.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_cpu_air_move_lockstep();

namespace korv::game::cpu_air_move_lockstep_test {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kLog = 0x80494000;  // count, then one word per call
constexpr u32 kPool = 0x80495000;
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kPush3 = 0x800B4778;
constexpr u32 kClimbNow = 0x800A3234, kSmallJump = 0x800A0508, kRecovery = 0x800A96B8, kSpot = 0x801C9E60;
constexpr u32 kAirMove = 0x800A9CB4;

u32 g_climb = 0;
f32 g_spot_y = 0.0f;

// The old count picks the slot: with n = 2 the word lands at kLog + 12 and the count becomes 3.
// There is room for 1023 words before the constants at kPool begin.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
void push1(rt::Cpu& c) { log_word(c, c.regs.gpr[4]); }
// Packs both arguments into one log word. The mask keeps the sign bits of a negative second
// argument off the first: 0x81 and -16 give 0x81F0.
void push2(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 8 | (c.regs.gpr[5] & 0xFF)); }
void push3(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 16 | (c.regs.gpr[5] & 0xFF) << 8 | (c.regs.gpr[6] & 0xFF)); }
void climb_now(rt::Cpu& c) { c.regs.gpr[3] = g_climb; }
// Logs the replaced callee's own address, so the log tells a small jump from a recovery although
// both share this body.
template <u32 Callee>
void logged(rt::Cpu& c) {
  log_word(c, Callee);
}
// Fills only the second word of the caller's buffer; the other words keep what the caller had
// there.
void spot(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(g_spot_y)); }

struct CpuAirMoveLockstep : ::testing::Test {
  // Has to stay above c: members are initialised in declaration order, and c binds to this bench's
  // Cpu.
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  CpuAirMoveLockstep() {
    bench.load(guest_code_cpu_air_move_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kPush1, push1, rt::return_kind::none);
    bench.register_port(kPush2, push2, rt::return_kind::none);
    bench.register_port(kPush3, push3, rt::return_kind::none);
    bench.register_port(kClimbNow, climb_now, rt::return_kind::r3);
    bench.register_port(kSmallJump, logged<kSmallJump>, rt::return_kind::none);
    bench.register_port(kRecovery, logged<kRecovery>, rt::return_kind::none);
    bench.register_port(kSpot, spot, rt::return_kind::none);
    // Position decides the address: entry k sits at kPool + 4 * k, so -90 is at kPool + 28 and the
    // doubles start right after it at + 32. A value inserted in the middle moves all later ones.
    const f32 singles[] = {9.99999975e-6f, 1000.0f, 0.0f, -1.0f, 1.0f, 20.0f, -150.0f, -90.0f};
    for (u32 k = 0; k < 8; ++k) single(kPool + 4 * k, singles[k]);
    rt::write64(c, kPool + 32, std::bit_cast<u64>(0.5));
    rt::write64(c, kPool + 40, std::bit_cast<u64>(3.0));
    // These fixed addresses repeat the pool's 0, 0.5 and 3, so a new value has to go to both
    // places to keep them equal.
    single(0x804D87D8, 0.0f);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D88C0, std::bit_cast<u64>(3.0));
  }
  // Stores the bit pattern, so NaN and subnormal case values reach memory with no arithmetic done
  // on them.
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
};

struct PredictCase {
  const char* what;
  f32 ox, oy, vx, vy, g, m, gx, gy;
};

TEST_F(CpuAirMoveLockstep, PredictionMatchesItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The inputs are picked to sit on or beside a boundary. In "s equals t", (gx - ox) / vx = 10 / 1
  // and (vy + m) / g = 2.5 / 0.25 both come to 10; in "s exactly 0", vy + m is -3 + 3. "vx at the
  // bound" uses the same literal as the first pool constant.
  const PredictCase cases[] = {
      {"short flight", 0.0f, 10.0f, 0.7f, 1.3f, 0.093f, 2.6f, 9.1f, 14.0f},
      {"short flight, goal below", 0.0f, 10.0f, 0.7f, 1.3f, 0.093f, 2.6f, 9.1f, 3.0f},
      {"long flight", 0.0f, 40.0f, 0.35f, 0.5f, 0.11f, 2.1f, 55.0f, 1.5f},
      {"long flight, goal above", 0.0f, 40.0f, 0.35f, 0.5f, 0.11f, 2.1f, 55.0f, 30.0f},
      {"s equals t", 0.0f, 0.0f, 1.0f, 0.0f, 0.25f, 2.5f, 10.0f, -20.0f},
      {"at full fall speed", 3.0f, 50.0f, 0.9f, -3.5f, 0.1f, 3.0f, 30.0f, 0.0f},
      {"s exactly 0", 3.0f, 50.0f, 0.9f, -3.0f, 0.1f, 3.0f, 30.0f, -30.0f},
      {"still across, goal straight above", 5.0f, 5.0f, 0.0f, 1.0f, 0.1f, 2.0f, 5.0f, 10.9f},
      {"still across, goal aside", 5.0f, 5.0f, 5.0e-6f, 1.0f, 0.1f, 2.0f, 6.0f, 10.0f},
      {"vx at the bound", 0.0f, 0.0f, 9.99999975e-6f, -1.0f, 0.1f, 2.0f, 1.0e-4f, 900.0f},
      {"no gravity, short", 0.0f, 0.0f, 1.0f, 2.0f, 1.0e-6f, 2.0f, 999.0f, 3000.0f},
      {"no gravity, long", 0.0f, 0.0f, 0.5f, 2.0f, -1.0e-6f, 2.0f, 600.0f, 3000.0f},
      {"moving away", 0.0f, 0.0f, -1.0f, 2.0f, 0.1f, 2.0f, 30.0f, -5.0f},
      {"huge difference", 0.0f, 0.0f, 1.0f, 0.0f, 0.1f, 2.0f, 1.0f, 2.0e9f},
      {"difference at 2^30", 0.0f, 0.0f, 1.0f, 0.0f, 0.1f, 2.0f, 0.0f, 1073741824.0f},
      {"small difference", 0.0f, 0.0f, 1.0f, 0.0f, 0.1f, 2.0f, 4.0f, 3.9f},
      {"NaN goal x", 0.0f, 0.0f, 1.0f, 1.0f, 0.1f, 2.0f, nan, 10.0f},
      {"NaN speed", 0.0f, 0.0f, nan, 1.0f, 0.1f, 2.0f, 5.0f, 10.0f},
      {"NaN gravity", 0.0f, 0.0f, 1.0f, 1.0f, nan, 2.0f, 5.0f, 10.0f},
      {"NaN goal y", 0.0f, 0.0f, 1.0f, 1.0f, 0.1f, 2.0f, 5.0f, nan},
      {"subnormal speed", 0.0f, 0.0f, 1.0f, 1.0e-39f, 1.0e-39f, 1.0e-39f, 5.0f, 10.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const PredictCase& p) {
    rt::write32(c, kLog, 0);
    g_climb = 0;
    rt::write32(c, kFp + 0x2168, 0);
    // Every bit except 0x02, the one that the path cases set for a forward jump.
    rt::write8(c, kFp + 0x1B82, 0xFD);
    single(kFp + 0xB0, p.ox);
    single(kFp + 0xB4, p.oy);
    single(kFp + 0xC8, p.vx);
    single(kFp + 0xCC, p.vy);
    single(kFp + 0x16C, p.g);
    single(kFp + 0x170, p.m);
    single(kFp + 0x1ADC, p.gx);
    single(kFp + 0x1AE0, p.gy);
    testing::expect_clean_check(bench, checked, p.what, kAirMove, {kFp});
    // Agreement alone would also hold if both sides returned early, so the count proves that the
    // case got as far as its three logged calls.
    EXPECT_EQ(rt::read32(c, kLog), 3u);
  });
}

struct PathCase {
  const char* what;
  u32 no_items, climb, jumps;
  u8 used, bits82;
  i32 kind;
  f32 scale, ox, gx;
  u32 stage;
  f32 spot;
};

TEST_F(CpuAirMoveLockstep, PathsMatchTheirGuestCode) {
  // "used 0x80" separates a zero-extended byte from a sign-extended one: against 1 jump it is 128
  // or -128, on opposite sides of the comparison. The kind 14 pair puts the goal 19.5 and then
  // exactly 20 away, and the stage 7 pair starts at -100 and then exactly at -90.
  const PathCase cases[] = {
      {"no items", 1, 1, 2, 0, 0x00, 0, 1.0f, 0, 40, 5, 0},
      {"jump", 0, 1, 2, 1, 0x00, 0, 1.0f, 0, 40, 5, 0},
      {"jump forward", 0, 1, 2, 1, 0x02, 0, 1.0f, 0, 40, 5, 0},
      {"kind 14 near", 0, 1, 2, 1, 0x00, 14, 0.5f, 0, -19.5f, 5, 0},
      {"kind 14 at 20", 0, 1, 2, 1, 0x00, 14, 0.5f, 0, 20, 5, 0},
      {"used 0x80", 0, 1, 1, 0x80, 0x00, 0, 1.0f, 0, 40, 5, 0},
      {"stage 7 inside", 0, 1, 2, 2, 0x00, 0, 1.0f, -100, 40, 7, 0},
      {"stage 7 at -90", 0, 1, 2, 2, 0x00, 0, 1.0f, -90, 40, 7, 0},
      {"stage 21", 0, 1, 2, 2, 0x02, 0, 1.0f, 0, 40, 21, 0},
      {"shrunk", 0, 1, 2, 2, 0x00, 0, 0.5f, 0, 40, 5, 0},
      {"stage 22 below", 0, 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 22, -0.25f},
      {"stage 22 at 0", 0, 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 22, 0},
      {"stage 3", 0, 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 3, 0},
      {"forward bit, no jump", 0, 1, 2, 2, 0x02, 0, 0.5f, 0, 40, 3, 0},
      {"no climb, forward bit", 0, 0, 2, 0, 0x02, 0, 1.0f, 0, 40, 5, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const PathCase& p) {
    rt::write32(c, kLog, 0);
    g_climb = p.climb;
    g_spot_y = p.spot;
    rt::write32(c, kFp + 0x2168, p.no_items);
    rt::write32(c, kFp + 0x168, p.jumps);
    rt::write8(c, kFp + 0x1968, p.used);
    rt::write8(c, kFp + 0x1B82, p.bits82);
    rt::write32(c, kFp + 0x4, u32(p.kind));
    single(kFp + 0x38, p.scale);
    single(kFp + 0xB0, p.ox);
    single(kFp + 0xB4, 0.0f);
    single(kFp + 0xC8, 1.0f);
    single(kFp + 0xCC, 0.5f);
    single(kFp + 0x16C, 0.1f);
    single(kFp + 0x170, 2.0f);
    single(kFp + 0x1ADC, p.gx);
    single(kFp + 0x1AE0, 30.0f);
    rt::write32(c, 0x8049E750, p.stage);
    testing::expect_clean_check(bench, checked, p.what, kAirMove, {kFp});
  });
}

}  // namespace
}  // namespace korv::game::cpu_air_move_lockstep_test
