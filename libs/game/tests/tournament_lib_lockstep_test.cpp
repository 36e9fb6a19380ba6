// Tournament library functions in lockstep against guest code written from
// their steps, in both floating-point modes: the animation frame in both
// halves of f1, the joint setters' keep value, rounding and dirty marking,
// and the bracket camera's aim or default view.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs four guest functions through a lockstep bench, with their callees replaced by ports that
// write each call into a log in guest memory. Calls and their arguments thus become ordinary
// memory contents, next to whatever the functions store themselves. Each case first calls
// prepare(), then loads its argument registers and memory, and last passes the function's address
// and integer arguments to expect_clean_check. The log count must be zero again before each check,
// because the ports append at the place that count gives.
const korv::testing::GuestCode& guest_code_tournament_lib_lockstep();

namespace korv::game::tournament_lib_lockstep_test {
namespace tournament_lib_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kFrame = 0x8018F71C, kTranslate = 0x8018FDC4, kScale = 0x8018FF9C, kAim = 0x80190520;
constexpr u32 kAssert = 0x80388220, kMark = 0x803732E8, kInterest = 0x80368718, kEye = 0x803687F0;
constexpr u32 kBracketCamera = 0x803D9DD0;
constexpr u32 kJoint = 0x80A00000, kCamera = 0x80A10000;
constexpr u32 kLog = 0x80A20000;  // count, then 16 bytes per call

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// Each stand-in logs its callee, r3 and the three words r4 points at (for
// the camera's vectors) in guest memory, spoils the volatile registers, and
// the marking marks the joint dirty.
template <u32 Target, bool Vector>
void logged(rt::Cpu& c) {
  // Entry n starts at kLog + 4 + 16 * n, so the third call (n = 2) is written at kLog + 36, after
  // the count word and two whole entries.
  const u32 n = rt::read32(c, kLog);
  const u32 e = kLog + 4 + 16 * n;
  rt::write32(c, e, Target);
  rt::write32(c, e + 4, c.regs.gpr[3]);
  // The words at r4 + 4 and r4 + 8 fill the entry's last two words. This has to happen before the
  // loop below spoils r4. Without Vector those two words are not written and keep what memory
  // held.
  if (Vector)
    for (u32 i = 0; i < 2; ++i) rt::write32(c, e + 8 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 + 4 * i));
  rt::write32(c, kLog, n + 1);
  // Bit 0x40 in the word at joint + 0x14 is the dirty mark. r3 still holds the joint here, which
  // is why it is spoiled last.
  if (Target == kMark) rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  // Guest code that kept a value in one of these registers across the call would go on with a
  // recognisable one, such as 0x5A5A5A07 in r7.
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  // The two halves differ, f1 becoming {-78, 100}, so a result taken from the wrong half can be
  // told apart too.
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = 0x5A5A5A03;
}

struct TournamentLibLockstep : ::testing::Test {
  TournamentLibLockstep() {
    bench.load(guest_code_tournament_lib_lockstep());
    bench.register_unit("vantor/gm/gmtoulib");
    bench.register_port(kAssert, logged<kAssert, false>, rk::none);
    bench.register_port(kMark, logged<kMark, false>, rk::none);
    bench.register_port(kInterest, logged<kInterest, true>, rk::none);
    bench.register_port(kEye, logged<kEye, true>, rk::none);
    // The camera checks pass no integer argument; the camera's address is planted in this global
    // word instead.
    rt::write32(cpu(), kBracketCamera, kCamera);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Run before every check. It restarts the log and gives the registers a callee must preserve
  // distinct values, such as 0x0F0F0F0F in r15, so that a lost or swapped one is visible. It
  // leaves f1 to f3 alone, so those are set by each test.
  void prepare() {
    rt::write32(cpu(), kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 29; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TournamentLibLockstep, AnimationFrameFillsBothHalves) {
  struct Case {
    const char* what;
    u32 a, b;
  };
  // 0x01000001 is 2^24 + 1, the first whole number a single cannot hold, so converting it has to
  // round to 2^24. 0xFFFFFFF0 is -16 when read as signed.
  const Case cases[] = {{"small", 3, 2},          {"negative id", 0xFFFFFFF0, 1}, {"rounded", 0x01000001, 0},
                        {"wrapping", 0x7FFFFFFF, 1}, {"large costume", 0, 0x04444445}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    // The halves start out different, so a frame written to only one of them would leave 1.5 or
    // -2.5 behind in the other.
    cpu().regs.fpr[1] = {1.5, -2.5};
    testing::expect_clean_check(bench, counts, k.what, kFrame, {k.a, k.b});
  });
}

TEST_F(TournamentLibLockstep, JointSettersKeepRoundAndMark) {
  struct Case {
    const char* what;
    f64 x, y, z;
    u32 flags;
  };
  // The values close in on the keep value 666 from both sides: 665.99 and 667.0 lie just outside
  // it, 666.999 still truncates to it, and -666.0 has the wrong sign. 3.4e39 is beyond the range
  // of a single and 1e-40 is denormal there, while 2147483648.0 is one more than a signed word can
  // hold.
  const Case cases[] = {
      {"keep x and z", 666.0, 5.0, 666.9, 0},
      {"below and negative keep", 665.99, -666.0, 667.0, 0},
      {"all kept", 666.5, 666.0, 666.999, 0},
      {"doubles rounded", 0.1, 1e-40, 3.4e39, 0},
      {"NaN and infinities", kNaN, std::numeric_limits<f64>::infinity(), -std::numeric_limits<f64>::infinity(), 0},
      {"keeps its matrix", 1.0, 2.0, 3.0, 0x02000040},
      {"dirty already", 1.0, 2.0, 3.0, 0x40},
      {"fixed matrix", 1.0, 2.0, 3.0, 0x00800040},
      {"huge values", 2147483648.0, -2147483649.0, 666.25, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kTranslate, kScale}) {
      prepare();
      // Every word gets its own value, 0x3F80002C at offset 0x2C for example, so a component that
      // should be kept cannot be confused with its neighbour. The flags at + 0x14 are written
      // afterwards because this loop covers them.
      for (u32 o = 0; o < 0x88; o += 4) rt::write32(cpu(), kJoint + o, 0x3F800000 + o);
      rt::write32(cpu(), kJoint + 0x14, k.flags);
      // The second halves 7, 8 and 9 match none of the first halves in the table, so using one by
      // mistake would show.
      cpu().regs.fpr[1] = {k.x, 7.0};
      cpu().regs.fpr[2] = {k.y, 8.0};
      cpu().regs.fpr[3] = {k.z, 9.0};
      testing::expect_clean_check(bench, counts, fmt::format("{} {:#x}", k.what, fn), fn, {kJoint});
    }
  });
}

TEST_F(TournamentLibLockstep, CameraAimOrDefaultView) {
  struct Case {
    const char* what;
    f64 x, y, z;
  };
  // In "fractions" every value truncates to 0, and in "x only" just the -1.0 survives truncation.
  // That separates a test on whole numbers from one on the floating values. 3e9 and -3e9 lie
  // outside the signed 32-bit range.
  const Case cases[] = {
      {"zero", 0.0, 0.0, 0.0},         {"fractions", 0.4, -0.4, 0.9},      {"z only", 0.0, 0.0, 5.0},
      {"x only", -1.0, 0.5, 0.5},      {"y only", 0.0, 240.5, 0.0},        {"NaN", kNaN, 0.0, 0.0},
      {"box", 200.0, -150.0, -150.0},  {"negative zero", -0.0, -0.0, -0.0}, {"large", 3e9, -3e9, 1e-30},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    cpu().regs.fpr[1] = {k.x, k.x};
    cpu().regs.fpr[2] = {k.y, k.y};
    cpu().regs.fpr[3] = {k.z, k.z};
    testing::expect_clean_check(bench, counts, k.what, kAim, {});
  });
}

}  // namespace
}  // namespace tournament_lib_lockstep_test
}  // namespace korv::game::tournament_lib_lockstep_test
