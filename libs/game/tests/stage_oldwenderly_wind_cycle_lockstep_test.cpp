// Map object 7's process, the wind source, in lockstep against guest code
// written from its steps (its calls placed in the order of the steps: blow,
// turn, rest), in both floating-point modes: every mode's entry and its
// frames, the replay bounds' truncations (inexact, negative, NaN, beyond the
// word), the direction's compare, the pushes' float arguments on either side,
// the cycle's wrap, a missing mirror object, a pause and modes outside the
// cycle.
#include <gtest/gtest.h>

#include <bit>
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

// Declared at global scope, outside the test's namespaces, so that the name refers to the guest
// code the constructor hands to the bench.
const korv::testing::GuestCode& guest_code_stage_oldwenderly_wind_cycle_lockstep();

namespace korv::game::stage_oldwenderly_wind_cycle_lockstep_test {
namespace stage_oldwenderly_wind_cycle_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoint = 0x80A20000, kParams = 0x80A40000,
              kMirrorGObj = 0x80A50000, kMirrorGround = 0x80A51000;
// The direction (a double), the count of TUL_Randi draws made, their answers.
constexpr u32 kAnswers = 0x80A80000;
constexpr u32 kParamWord = 0x804D6A98, kPaused = 0x804D6A9C, kModes = 0x803E67D8;
constexpr u32 kProcess = 0x802113E0;

void direction(rt::Cpu& c) {
  lk::stand_in<0x800864A8, 2>(c);
  const f64 d = std::bit_cast<f64>(rt::read64(c, kAnswers));
  c.regs.fpr[1] = {d, d};
}
// Answer n is the word at kAnswers + 12 + 4n, and the count moves on with each draw. The answer
// isn't held to the bound in r3, so a case must list as many draws as its path takes.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswers + 8);
  rt::write32(c, kAnswers + 8, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 12 + 4 * n);
}

struct OldWenderlyWindCycleLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  OldWenderlyWindCycleLockstep() {
    bench.load(guest_code_stage_oldwenderly_wind_cycle_lockstep());
    bench.register_unit("vantor/gr/groldwenderly");
    bench.register_port(0x800864A8, direction, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80011A50, lk::stand_in<0x80011A50, 2, 0, 2>, rk::none);
    // The last template argument picks the answer slot: slot 2 is the mirror object here and slot
    // 3, two lines on, whether the animation has ended. The test fills both per case.
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, 3>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x80000007);
    rt::write32(cpu(), kMirrorGObj + 0x2C, kMirrorGround);
    rt::write32(cpu(), kParamWord, kParams);
    // The mode at each cycle index. An advance from index 1 goes to 2 and so to mode 1, a turn;
    // from 2 it wraps to 0 and mode 2, a blow.
    const u32 modes[] = {2, 0, 1};
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kModes + 4 * i, modes[i]);
    // Each word is its own address with some high bits flipped, so no two are alike and a wrong
    // row or side hands the animation call another value.
    for (u32 a = 0x804D48A0; a < 0x804D4900; a += 4) rt::write32(cpu(), a, a ^ 0x5A000000);
    const f32 zone[] = {-3.25f, 114.5f, 118.25f, -128.75f, -132.5f, 136.125f, -140.0625f};
    for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kParams + 0x10 + 4 * i, std::bit_cast<u32>(zone[i]));
    // The joint's translation: -12.5, a NaN with a payload bit and the smallest denormal. The last
    // two would show a copy that changed bits on the way.
    rt::write32(cpu(), kJoint + 0x38, 0xC1480000);
    rt::write32(cpu(), kJoint + 0x3C, 0x7FC00001);
    rt::write32(cpu(), kJoint + 0x40, 0x00000001);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(OldWenderlyWindCycleLockstep, Process) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f64 dnan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    std::string what;
    // row doubles as the replay count during a rest; entered is nonzero on the first frame of a
    // mode.
    u32 cycle, mode, row, timer, entered, side;
    u32 ended = 0;
    std::vector<u32> draws = {};
    f64 dir = 1.0;
    u32 rest_a = 40, rest_b = 70;        // P+0x0C, P+0x08
    f32 replay_a = 2.7f, replay_b = 5.9f;  // P+0x30, P+0x2C
    u32 paused = 0;
    u32 mirror = kMirrorGObj;
  };
  // With the default bounds the rest time is 40 plus a draw below 30 and the replay count 2 plus a
  // draw below 3, as 2.7 and 5.9 truncate to 2 and 5. Equal bounds take no draw, so that case
  // lists none. A timer of 0x80000000 steps down to 0x7FFFFFFF, which is positive, so the rest
  // goes on. The direction 1.0000000000000002 is the next f64 above 1 and would be lost in an f32.
  const std::vector<Case> cases = {
      {"paused", 0, 0, 0, 9, 1, 1, 0, {}, 1.0, 40, 70, 2.7f, 5.9f, 0x80000000},
      {"rest entered", 0, 0, 9, 0, 1, 1, 0, {11, 2}},
      {"rest entered, bounds reversed", 0, 0, 9, 0, 1, 0, 0, {11, 2}, 1.0, 70, 40, 5.9f, 2.7f},
      {"rest entered, signed bounds", 0, 0, 9, 0, 1, 0, 0, {1, 2}, 1.0, 0xFFFFFFFB, 3},
      {"rest entered, equal bounds", 0, 0, 9, 0, 1, 1, 0, {}, 1.0, 50, 50, 3.2f, 3.9f},
      {"rest entered, a NaN replay bound", 0, 0, 9, 0, 1, 1, 0, {11, 2}, 1.0, 40, 70, nan, 5.9f},
      {"rest entered, bounds beyond the word", 0, 0, 9, 0, 1, 1, 0, {11, 2}, 1.0, 40, 70, 3e9f, -3e9f},
      {"rest entered, negative replay bounds", 0, 0, 9, 0, 1, 1, 0, {11, 2}, 1.0, 40, 70, -2.5f, -9.9f},
      {"rest entered, exact replay bounds", 0, 0, 9, 0, 1, 1, 0, {11, 2}, 1.0, 40, 70, 2.0f, 6.0f},
      {"rest entered and finished", 0, 0, 9, 0, 1, 1, 1, {0, 0}},
      {"rest running", 0, 0, 3, 7, 0, 1},
      {"rest over", 0, 0, 3, 1, 0, 1, 1},
      {"rest over at the cycle's end", 2, 0, 3, 1, 0, 0, 1},
      {"rest counting replays", 0, 0, 3, 5, 0, 1, 1},
      {"rest replaying", 0, 0, 1, 5, 0, 0, 1, {4}},
      {"rest replaying from a negative count", 0, 0, 0xFFFFFFF0, 5, 0, 1, 1, {4}},
      {"rest time wrapping", 0, 0, 3, 0x80000000, 0, 1, 1},
      {"turn to the left", 0, 1, 6, 8, 1, 1, 0, {}, -1.0},
      {"turn to the right, finished at once", 0, 1, 6, 8, 1, 0, 1, {}, 1.0},
      {"a direction of 1 plus a little", 0, 1, 6, 8, 1, 1, 0, {}, 1.0000000000000002},
      {"a NaN direction", 0, 1, 6, 8, 1, 1, 0, {}, dnan},
      {"no turn needed", 0, 1, 6, 8, 1, 1, 0, {}, 1.0},
      {"no turn needed, side 0", 1, 1, 6, 8, 1, 0, 1, {}, -1.0},
      {"no turn needed, wrapping into a turn", 1, 1, 6, 8, 1, 1, 1, {}, 1.0},
      {"turn running", 0, 1, 0, 0, 0, 0},
      {"turn over", 2, 1, 0, 0, 0, 1, 1},
      {"blow entered", 1, 2, 5, 77, 1, 1},
      {"blow entered and over", 1, 2, 5, 77, 1, 0, 1},
      {"blow sound, side 0", 1, 2, 0, 44, 0, 0},
      {"blow sound, side 1", 1, 2, 0, 44, 0, 1},
      {"first wind frame", 1, 2, 0, 45, 0, 1},
      {"push, side 0", 1, 2, 0, 49, 0, 0},
      {"push, side 1", 1, 2, 0, 139, 0, 1},
      {"last push", 1, 2, 0, 309, 0, 0},
      {"last wind frame", 1, 2, 0, 318, 0, 1},
      {"after the wind", 1, 2, 0, 319, 0, 0},
      {"a negative blow count", 1, 2, 0, 0xFFFFFFF5, 0, 1},
      {"blow over", 1, 2, 0, 100, 0, 1, 1},
      {"no mirror object", 1, 2, 5, 77, 1, 1, 1, {}, 1.0, 40, 70, 2.7f, 5.9f, 0, 0},
      {"mode 3", 0, 3, 1, 2, 1, 1, 1},
      {"mode -1", 0, 0xFFFFFFFF, 1, 2, 1, 1, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kPaused, k.paused);
    rt::write32(cpu(), kGround + 0xC4, k.cycle);
    rt::write32(cpu(), kGround + 0xC8, k.mode);
    rt::write32(cpu(), kGround + 0xCC, k.row);
    rt::write32(cpu(), kGround + 0xD0, k.timer);
    rt::write32(cpu(), kGround + 0xD4, k.entered);
    rt::write32(cpu(), kGround + 0xD8, k.side);
    // Leftovers: the output 2 must be cleared on a running frame without wind, and the counter at
    // + 0xE0 wraps from 0x7FFFFFFF to 0x80000000 when it steps.
    rt::write32(cpu(), kGround + 0xDC, 2);
    rt::write32(cpu(), kGround + 0xE0, 0x7FFFFFFF);
    // rest_a goes to the higher offset; the process takes the pair in either order.
    rt::write32(cpu(), kParams + 0x0C, k.rest_a);
    rt::write32(cpu(), kParams + 0x08, k.rest_b);
    rt::write32(cpu(), kParams + 0x30, std::bit_cast<u32>(k.replay_a));
    rt::write32(cpu(), kParams + 0x2C, std::bit_cast<u32>(k.replay_b));
    rt::write64(cpu(), kAnswers, std::bit_cast<u64>(k.dir));
    // Back to draw 0, or this case would read on from where the last one stopped.
    rt::write32(cpu(), kAnswers + 8, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kAnswers + 12 + 4 * i, k.draws[i]);
    // A fill that none of the cases' own values match, so a missing store to the mirror shows;
    // with no mirror object the words must stay.
    for (u32 o = 0xC4; o <= 0xD4; o += 4) rt::write32(cpu(), kMirrorGround + o, 0xEEEEEEEE);
    lk::set_answer(cpu(), 2, k.mirror);
    lk::set_answer(cpu(), 3, k.ended);
    lk::clear_log(cpu());
    // The FPSCR's exception bits are sticky, so those an inexact or NaN case raised are cleared
    // before the next.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_oldwenderly_wind_cycle_lockstep_test
}  // namespace korv::game::stage_oldwenderly_wind_cycle_lockstep_test
