// The CPU command-script interpreter in lockstep against guest code written
// from its steps, in both floating-point modes: scripts of every command run
// call by call (waits counting down, the action-state replay, the end),
// aiming and steering through stand-ins that answer the true angle, cosine
// and sine as singles, with positions, operands and stick values that reach
// the conversions' and the clamps' limits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cmdscript_interpreter_lockstep();

namespace korv::game::cmdscript_interpreter_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInterpreter = 0x800B3E04;
constexpr u32 kFp = 0x80A00000, kTarget = 0x80A04000;
// The script sits at the lowest address that the interpreter's range test accepts.
constexpr u32 kBuffer = kFp + 0x1EDC;

// The angle of (dx, dy) and the trigonometry, as singles, logged first.
void angle_answer(rt::Cpu& c) {
  const f64 dy = c.regs.fpr[1].ps0, dx = c.regs.fpr[2].ps0;
  lk::stand_in<0x8000D008, 0, 0, 2>(c);
  const f64 a = f64(f32(std::atan2(dy, dx)));
  c.regs.fpr[1] = {a, a};
}
template <u32 Target, bool Cosine>
void trig_answer(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  lk::stand_in<Target, 0, 0, 1>(c);
  const f64 y = f64(f32(Cosine ? std::cos(x) : std::sin(x)));
  c.regs.fpr[1] = {y, y};
}

// Position goes to 0xB0 and 0xB4 of the fighter, facing to 0x2C and the point to 0x1ADC and
// 0x1AE0.
struct Pose {
  f32 x, y, facing, point_x, point_y;
};

// Each script must end in 0x7F and get enough calls to reach it, since the test expects a null
// cursor afterwards. Waits decide the number: "setters and waits" stops on waits of 2, 1 and 1, so
// its end comes in the fifth call and the sixth checks an idle one.
struct Case {
  std::string what;
  std::vector<u8> script;
  Pose pose;
  u32 target;  // 0: none
  f32 target_x, target_y;
  // Compared as a whole word with a one-byte operand, so 0x1B3 does not match 0xB3.
  u32 state;
  u8 stick_x, stick_y;
  u32 calls;  // interpreter calls, each one check
};

// "steps" walks the x clamp from 0x26, which is 38: 43 is held to 40, 30 passes, 157 against a
// limit of -128 gives -128, -123 against -10 gives 10, and 137 is held to 127. In "aim at the
// target" the x of -16777216 is -2^24, where singles lie 2 apart on the far side, so taking 5 from
// it has to round.
std::vector<Case> cases() {
  // The point lies at a cosine of about 0.832 and a sine of about 0.555. The last command of
  // "steer" has limits of -106 and -71 there, and the two clamps part: x ends at -106 and y at 71.
  const Pose level{0, 0, 1, 30, 20};
  // Point and facing are both to the left, so the side commands negate their operands: 0x30
  // becomes -48, and 0x81, which is -127, becomes 127.
  const Pose left{5, 2, -1, -40, -3};
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Every comparison with NaN is false, so the side and step commands take their negative branch:
  // -48, then -53 held to -40. The NaN x also makes the angle NaN, which reaches the conversion to
  // an integer.
  const Pose lost{0, 0, nan, nan, 1};
  return {
      {"buttons and triggers",
       {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x13, 0x15, 0x17, 0x8E, 0x01, 0x02, 0x04,
        0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18, 0x84, 0x40, 0x85, 0xC8, 0x19, 0x7F},
       level,
       0,
       0,
       0,
       0,
       0,
       0,
       3},
      {"setters and waits",
       {0x80, 0x81, 0x81, 0x7F, 0x82, 0x33, 0x83, 0xCC, 0x86, 0x02, 0x87, 0x00, 0x88, 0x01, 0x89,
        0x00, 0x8A, 0x00, 0x8B, 0x01, 0x8C, 0x00, 0x8D, 0x00, 0x93, 0xC8, 0x8E, 0x00, 0x7F},
       level,
       0,
       0,
       0,
       0,
       0,
       0,
       6},
      {"ignored bytes", {0x00, 0x1A, 0x7E, 0x96, 0xBF, 0xC3, 0xFF, 0x80, 0x11, 0x7F}, level, 0, 0, 0, 0, 0, 0, 2},
      {"sides",
       {0x90, 0x80, 0x91, 0x30, 0x95, 0x81, 0x8E, 0x01, 0x90, 0x22, 0x91, 0x81, 0x7F},
       left,
       kTarget,
       4,
       0,
       0,
       0,
       0,
       3},
      {"state wait replays", {0x01, 0x92, 0xB3, 0x03, 0x7F}, level, 0, 0, 0, 0xB3, 0, 0, 4},
      {"state above a byte", {0x92, 0xB3, 0x03, 0x7F}, level, 0, 0, 0, 0x1B3, 0, 0, 2},
      {"aim at the point",
       {0x8F, 0x7F, 0x8E, 0x01, 0x8F, 0x80, 0x8E, 0x01, 0x8F, 0x00, 0x7F},
       level,
       0,
       0,
       0,
       0,
       0,
       0,
       4},
      {"aim at the point, left", {0x8F, 0x64, 0x8E, 0x01, 0x8F, 0x9C, 0x7F}, left, 0, 0, 0, 0, 0, 0, 3},
      {"aim at the target", {0x94, 0x50, 0x8E, 0x01, 0x94, 0xB0, 0x7F}, left, kTarget, -16777216.0f, 7, 0, 0, 0, 3},
      {"aim without a target", {0x94, 0x50, 0x95, 0x50, 0x7F}, left, 0, 0, 0, 0, 5, 5, 2},
      {"steer",
       {0xC0, 0x28, 0x64, 0x8E, 0x01, 0xC0, 0xEC, 0x14, 0x8E, 0x01, 0xC0, 0x7F, 0x80, 0x7F},
       level,
       0,
       0,
       0,
       0,
       0xF0,
       0x05,
       4},
      {"steer with negative limits",
       {0xC0, 0x14, 0xEC, 0x8E, 0x01, 0xC0, 0x00, 0x00, 0x7F},
       left,
       0,
       0,
       0,
       0,
       0x7F,
       0x81,
       3},
      {"steps",
       {0xC1, 0x05, 0x28, 0xC1, 0xF6, 0x28, 0xC2, 0x7F, 0x80, 0xC2, 0x05, 0xF6, 0xC1, 0x7F, 0x7F, 0x7F},
       level,
       0,
       0,
       0,
       0,
       0x26,
       0,
       2},
      {"NaN point and facing",
       {0x90, 0x30, 0x91, 0x30, 0xC1, 0x05, 0x28, 0xC2, 0x05, 0x28, 0x8F, 0x40, 0x7F},
       lost,
       0,
       0,
       0,
       0,
       0,
       0,
       1},
      {"steps facing left", {0xC2, 0x05, 0x28, 0xC1, 0x00, 0xF6, 0x7F}, left, 0, 0, 0, 0, 0xD8, 0, 2},
  };
}

// Loads the guest code and the unit to compare it with, and registers ports for the five callees.
// The two report calls only log their arguments, while the angle, cosine and sine also return a
// real value in f1, because the stick bytes depend on it.
struct InterpreterLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InterpreterLockstep() {
    bench.load(guest_code_cmdscript_interpreter_lockstep());
    bench.register_unit("vantor/ft/ftcmdscript");
    bench.register_port(0x8000D008, angle_answer, rk::f1);
    bench.register_port(0x80326240, trig_answer<0x80326240, true>, rk::f1);
    bench.register_port(0x803263D4, trig_answer<0x803263D4, false>, rk::f1);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern unchanged, so a NaN arrives as it was given.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(InterpreterLockstep, RunsScriptsCallByCall) {
  both_fp_modes::for_cases_in_both_fp_modes(cases(), [&](const Case& k) {
    put(kFp + 0xB0, k.pose.x);
    put(kFp + 0xB4, k.pose.y);
    put(kFp + 0x2C, k.pose.facing);
    put(kFp + 0x1ADC, k.pose.point_x);
    put(kFp + 0x1AE0, k.pose.point_y);
    rt::write32(cpu(), kFp + 0x1ACC, k.target);
    put(kTarget + 0xB0, k.target_x);
    put(kTarget + 0xB4, k.target_y);
    rt::write32(cpu(), kFp + 0x10, k.state);
    // A mix of set and clear bits, so that setting and clearing commands both have something to
    // change.
    rt::write32(cpu(), kFp + 0x1A88, 0x0A5A);
    rt::write8(cpu(), kFp + 0x1A8C, k.stick_x);
    rt::write8(cpu(), kFp + 0x1A8D, k.stick_y);
    // Bytes of a longer earlier script may remain behind this one; the closing 0x7F keeps them
    // from being run.
    for (u32 i = 0; i < k.script.size(); ++i) rt::write8(cpu(), kBuffer + i, k.script[i]);
    rt::write32(cpu(), kFp + 0x1ED8, kBuffer);
    // A count of 1 drops to 0 in the first call, so the script starts there without a wait.
    rt::write32(cpu(), kFp + 0x1ED4, 1);
    for (u32 n = 0; n < k.calls; ++n) {
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, k.what + " call " + std::to_string(n), kInterpreter, {kFp});
      // The first two calls both meet state 0xB3 and replay the script from its start. Changing
      // the state now lets the third call pass command 0x92 and reach the end, which leaves the
      // fourth idle.
      if (k.what == "state wait replays" && n == 1) rt::write32(cpu(), kFp + 0x10, 0xB4);
    }
    EXPECT_EQ(rt::read32(cpu(), kFp + 0x1ED8), 0u) << "the script ran to its end";
  });
}

// Both early returns come before the first write: a null cursor leaves the count at 3, and a zero
// count leaves the cursor on the buffer.
TEST_F(InterpreterLockstep, NoScriptOrPaused) {
  rt::write32(cpu(), kFp + 0x1ED8, 0);
  rt::write32(cpu(), kFp + 0x1ED4, 3);
  testing::expect_clean_check(bench, checked, "no script", kInterpreter, {kFp});
  rt::write32(cpu(), kFp + 0x1ED8, kBuffer);
  rt::write32(cpu(), kFp + 0x1ED4, 0);
  testing::expect_clean_check(bench, checked, "paused", kInterpreter, {kFp});
}

}  // namespace
}  // namespace korv::game::cmdscript_interpreter_lockstep_test
