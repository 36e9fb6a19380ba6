// The CPU player's stick steering across the knockback in lockstep with
// guest code written from its steps, in both floating-point modes: the
// speed's inline square root, the window, both rotations, the conversions
// at their limits, the chance by level and counter and the give-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

// Runs the steering routine in lockstep with its guest code over a table of velocities, levels and
// flag bytes, with the two command writers replaced by functions that append to a log in guest
// memory. The fixture loads the guest code and plants the float constants once. Each case then
// empties the log, fills in the fighter's fields, sets r5 and r30 and starts the check. The log is
// read back afterwards, so the pushes can be compared as packed words in the order they were made.
const korv::testing::GuestCode& guest_code_cpu_knockback_steer_lockstep();

namespace korv::game::cpu_knockback_steer_lockstep_test {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kLog = 0x80494000;  // count, then one word per push
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kSteer = 0x800AC5A0;

// The word goes just past the ones already there, the third at kLog + 12, and only then is the
// count raised. Storing 0 in the count starts a new list.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
void push1(rt::Cpu& c) { log_word(c, c.regs.gpr[4]); }
// The command byte stands above the value byte: r4 = 0x80 with r5 = 0x12345687 logs 0x8087. The
// mask keeps leftover upper bits of r5 out of the command.
void push2(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 8 | (c.regs.gpr[5] & 0xFF)); }

struct CpuKnockbackSteerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Bound to the bench's CPU, so bench must stay declared above it: members are initialised in
  // declaration order.
  rt::Cpu& c = bench.cpu();
  CpuKnockbackSteerLockstep() {
    bench.load(guest_code_cpu_knockback_steer_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kPush1, push1, rt::return_kind::none);
    bench.register_port(kPush2, push2, rt::return_kind::none);
    single(0x804D87D8, 0.0f);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804D88C0, std::bit_cast<u64>(3.0));
    single(0x804D8870, 1.5f);
    single(0x804D8874, 0.75f);
    single(0x804D8808, 1.125f);
    single(0x804D888C, 90.0f);
  }
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
  std::vector<u32> log() {
    std::vector<u32> out;
    for (u32 i = 0; i < rt::read32(c, kLog); ++i) out.push_back(rt::read32(c, kLog + 4 + 4 * i));
    return out;
  }
};

struct SteerCase {
  const char* what;
  f32 vx, vy;
  u32 level;
  i32 counter;
  u8 status, bits82;
};

TEST_F(CpuKnockbackSteerLockstep, SteeringMatchesItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The planted limits put the window between speeds 0.75 and 1.5. (0.6, 0.8) has length 1 and
  // falls inside, while two rows sit on the limits themselves.
  const SteerCase cases[] = {
      {"right and up", 3.0f, 4.0f, 9, 119, 0x10, 0x00},
      {"left and down, R", -3.25f, -7.5f, 9, 119, 0x10, 0x40},
      {"odd length", 1.0f, 2.0f, 9, 13, 0xFF, 0x00},
      {"tiny speed", 1.0e-20f, -3.0e-21f, 9, 119, 0x10, 0x00},
      {"huge speed", 3.0e19f, -4.0e19f, 9, 119, 0x10, 0x00},
      {"vx exactly zero", 0.0f, 5.0f, 9, 119, 0x10, 0x00},
      {"vx negative zero", -0.0f, -5.0f, 9, 119, 0x10, 0x00},
      {"inside the window", 0.6f, 0.8f, 9, 119, 0x10, 0x40},
      {"at W1", 1.5f, 0.0f, 9, 119, 0x10, 0x00},
      {"at W2", 0.0f, 0.75f, 9, 119, 0x10, 0x00},
      {"no speed", 0.0f, 0.0f, 9, 119, 0x10, 0x00},
      {"NaN speed", nan, 2.0f, 9, 119, 0x10, 0x00},
      {"infinite speed", inf, 1.0f, 9, 119, 0x10, 0x00},
      {"subnormal speed", 1.0e-40f, 0.0f, 9, 119, 0x10, 0x00},
      {"level 9 at 12", 3.0f, 4.0f, 9, 12, 0x10, 0x00},
      {"level 9 at -107", 3.0f, 4.0f, 9, -107, 0x10, 0x00},
      {"level 0", 3.0f, 4.0f, 0, 119, 0x10, 0x40},
      {"level 11 at 0", 3.0f, 4.0f, 11, 0, 0x10, 0x00},
      {"large counter", 3.0f, 4.0f, 9, 0x7FFFFFFF, 0x10, 0x00},
      {"negative counter, level 12", 3.0f, 4.0f, 12, -20, 0x10, 0x00},
      {"give up", 3.0f, 4.0f, 9, 119, 0xEF, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const SteerCase& s) {
    rt::write32(c, kLog, 0);
    single(kFp + 0x8C, s.vx);
    single(kFp + 0x90, s.vy);
    rt::write32(c, kFp + 0x1A98, s.level);
    // The cast keeps the bits of a negative counter: -107 is stored as 0xFFFFFF95.
    rt::write32(c, kFp + 0x1B04, u32(s.counter));
    rt::write8(c, kFp + 0x221A, s.status);
    rt::write8(c, kFp + 0x1B82, s.bits82);
    // The two words differ, so the copy made on giving up shows in memory.
    rt::write32(c, kFp + 0x1AA4, 0x1C);
    rt::write32(c, kFp + 0x1AA0, 0x0B);
    // Set again for each case, because a run may leave other values in r5, which the calling
    // convention does not preserve.
    c.regs.gpr[5] = 0x12345687;
    c.regs.gpr[30] = 0xABCDEF9A;
    testing::expect_clean_check(bench, checked, s.what, kSteer, {kFp});
    EXPECT_FALSE(log().empty());
    // Steering, window, centred stick and give-up all finish with the one-byte command 0x7F.
    EXPECT_EQ(log().back(), 0x7Fu);
  });
}

TEST_F(CpuKnockbackSteerLockstep, WindowPushesTheCallersRegisters) {
  // The window case pushes what r5 and r30 held on entry.
  rt::write32(c, kLog, 0);
  single(kFp + 0x8C, 0.6f);
  single(kFp + 0x90, 0.8f);
  rt::write32(c, kFp + 0x1A98, 9);
  rt::write32(c, kFp + 0x1B04, 119);
  rt::write8(c, kFp + 0x221A, 0x10);
  rt::write8(c, kFp + 0x1B82, 0);
  c.regs.gpr[5] = 0x12345687;
  c.regs.gpr[30] = 0xABCDEF9A;
  testing::expect_clean_check(bench, checked, "window", kSteer, {kFp});
  // The low bytes of r5 and r30 follow the stick commands 0x80 and 0x81.
  EXPECT_EQ(log(), (std::vector<u32>{0x8087, 0x819A, 0x8E01, 0x7F}));
}

}  // namespace
}  // namespace korv::game::cpu_knockback_steer_lockstep_test
