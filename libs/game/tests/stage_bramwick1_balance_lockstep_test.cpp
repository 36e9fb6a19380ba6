// The bramwick1 balance platforms in lockstep against guest code written from
// their steps, in both floating-point modes: the weighing and tilt over cut
// loads, thresholds, fused gains, damping, friction, drift to level, NaNs and
// the fall trigger; the return to level at, past and short of level; the
// state machine's fall, time away and return; and the load callback's modes.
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

// Runs four guest routines on a ground record built by hand in guest memory, where loads, speed,
// offset, counters and state sit at fixed offsets. The fixture's constructor wires up the pointers
// and the ports once. A test case then writes parameters, joint flags and record fields, and only
// after that calls check, which empties the call log and hands the routine to the bench. What one
// check leaves in the record is the input of the next check on the same case, so nothing is
// rewritten between the frames of a case.
const korv::testing::GuestCode& guest_code_stage_bramwick1_balance_lockstep();

namespace korv::game::stage_bramwick1_balance_lockstep_test {
namespace stage_bramwick1_balance_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
constexpr u32 kBlastAnswer = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D69F8;
constexpr u32 kTilt = 0x801FC110, kLevel = 0x801FC4A0, kStates = 0x801FC664, kLoad = 0x801FC9AC;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Hands back the float kept at kBlastAnswer, so a case picks the height by writing one word. A
// single loaded on this processor fills both halves of the register, hence v twice.
void blast_bottom(rt::Cpu& c) {
  lk::stand_in<0x80224B80, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kBlastAnswer)));
  c.regs.fpr[1] = {v, v};
}
// A joint's world position: its address, its translation y, 0.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, j);
  rt::write32(c, out + 4, rt::read32(c, j + 0x3C));
  rt::write32(c, out + 8, 0);
}

// gtest builds a new fixture for each test, but the cases within a test share one guest memory. A
// field that a case depends on has to be written by that case, since the routines change the
// record.
struct Bramwick1BalanceLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  Bramwick1BalanceLockstep() {
    bench.load(guest_code_stage_bramwick1_balance_lockstep());
    bench.register_unit("vantor/gr/grbramwick1");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80224B80, blast_bottom, rk::f1);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x80055E9C, lk::stand_in<0x80055E9C, 1>, rk::none);
    bench.register_port(0x80057424, lk::stand_in<0x80057424, 1>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x100, joint(27));
    rt::write32(cpu(), kGround + 0x104, joint(29));
    rt::write32(cpu(), kGround + 0x108, joint(26));
    rt::write32(cpu(), kGround + 0x10C, joint(28));
    params({});
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void joint_flags(u32 flags) {
    for (const u32 n : {26u, 27u, 28u, 29u}) rt::write32(cpu(), joint(n) + 0x14, flags);
  }
  // All the defaults are exact in binary, so an inexact parameter appears only where a test asks
  // for one, as with the scale of 1.1f in LoadCallback.
  struct Params {
    f32 limit = 40.0f, gain = 0.375f, max_speed = 6.0f, damping_both = 0.875f, damping = 0.9375f, friction = 0.125f,
        level_step = 0.75f, threshold = 2.5f, scale = 1.5f, accel = 0.625f, fall_max = 7.0f, reappear = 3.75f,
        restore = 9.5f;
  };
  void params(const Params& p) {
    // The array order is the layout in memory: limit at 0x20 from kParams, then one float every 4
    // bytes up to restore at 0x50. The loop count of 13 has to change along with this list.
    const f32 v[] = {p.limit,     p.gain,      p.max_speed, p.damping_both, p.damping,  p.friction, p.level_step,
                     p.threshold, p.scale,     p.accel,     p.fall_max,     p.reappear, p.restore};
    for (u32 i = 0; i < 13; ++i) put(kParams + 0x20 + 4 * i, v[i]);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(Bramwick1BalanceLockstep, WeighingAndTilt) {
  struct Case {
    std::string what;
    f32 load_20, load_21, speed, offset;
    Params p;
    u32 flags;
  };
  Params fused;  // d x gain + speed differs from the product rounded first
  fused.threshold = 0.0f;
  // The value is 1 + 2^-12, and the fused case's load is the same number, so the product is 1 +
  // 2^-11 + 2^-24. Adding the speed of -1 in one step leaves 2^-11 + 2^-24. Rounded to single
  // first, the product is a tie that falls to 1 + 2^-11, and the last term is lost.
  fused.gain = 1.000244140625f;
  fused.max_speed = 100.0f;
  fused.damping = 1.0f;
  fused.friction = 0.0f;
  Params tight;
  tight.limit = 1.5f;
  Params small_step;
  // A step of 100 dwarfs the offsets 0.5 and -0.5 that use it, so a plain subtraction would
  // overshoot level: 0.5 - 100 = -99.5.
  small_step.level_step = 100.0f;
  Params zero_max;
  zero_max.max_speed = 0.0f;
  // Bounds are met exactly and just missed: loads of 2.5 against the threshold 2.5, offsets of 40
  // and 40.0001 against the limit 40. Singles near 40 lie about 0.0000038 apart, so the last pair
  // stays distinct.
  const std::vector<Case> cases = {
      {"side B loaded", 0.0f, 13.0f, 0.5f, 1.0f, {}, 0},
      {"side A loaded", 9.0f, 1.0f, -0.25f, -3.0f, {}, 0x40},
      {"both loaded, moving", 7.0f, 3.5f, 1.0f, 2.0f, {}, 0x00800040},
      {"both loaded equally, still", 6.0f, 6.0f, 0.0f, 5.0f, {}, 0x02000000},
      {"load over the cut on one side", 250000.0f, 3.0f, 2.0f, 0.5f, {}, 0},
      {"load over the cut on the other", 1.0f, 100000.5f, -2.0f, 0.5f, {}, 0},
      {"loads at the threshold", 2.5f, 2.5f, 3.0f, -7.25f, {}, 0},
      {"no load, offset drifts down", 0.0f, 0.0f, 3.0f, 7.25f, {}, 0},
      {"no load, offset drifts up", 1.0f, -4.0f, -3.0f, -7.25f, {}, 0x40},
      {"no load, offset within a step", 0.0f, 0.0f, 3.0f, 0.5f, small_step, 0},
      {"no load, negative offset within a step", 0.0f, 0.0f, 3.0f, -0.5f, small_step, 0},
      {"no load, NaN offset", 0.0f, 0.0f, 3.0f, kNaN, {}, 0},
      {"NaN load", kNaN, 0.0f, 1.0f, 1.0f, {}, 0},
      {"speed clamped high", 0.0f, 1000.0f, 5.0f, 0.0f, {}, 0},
      {"speed clamped low", 1000.0f, 0.0f, -5.0f, 0.0f, {}, 0},
      {"friction stops a small speed", 0.0f, 2.6f, 0.0625f, 1.0f, {}, 0},
      {"friction stops a small negative speed", 2.6f, 0.0f, -0.0625f, 1.0f, {}, 0},
      {"fused gain", 0.0f, 1.000244140625f, -1.0f, 0.0f, fused, 0},
      {"offset at the limit", 0.0f, 0.0f, 0.0f, 40.0f, {}, 0},
      {"offset just past the limit", 0.0f, 2.5f, 0.0f, 40.0001f, {}, 0},
      {"tilt past the limit, negative", 30.0f, 0.0f, -6.0f, -1.0f, tight, 0},
      {"tilt past the limit, positive", 0.0f, 30.0f, 6.0f, 1.0f, tight, 0x40},
      {"zero bound of speed", 0.0f, 30.0f, 1.0f, 1.0f, zero_max, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    params(k.p);
    joint_flags(k.flags);
    put(kGround + 0xE0, k.load_20);
    put(kGround + 0xE4, k.load_21);
    // The two halfwords begin nonzero, the first with its top bit set, so that a clear or a count
    // in either would show.
    rt::write16(cpu(), kGround + 0xE8, 0x8123);
    rt::write16(cpu(), kGround + 0xEA, 0x0007);
    rt::write16(cpu(), kGround + 0xEE, 0);
    put(kGround + 0xF4, k.speed);
    put(kGround + 0xF0, k.offset);
    put(kGround + 0xFC, 12.375f);
    check(k.what, kTilt, {kGObj});
    // and once more from where it left
    check(k.what + ", next frame", kTilt, {kGObj});
  });
}

TEST_F(Bramwick1BalanceLockstep, ReturnToLevel) {
  struct Case {
    std::string what;
    f32 offset, restore;
  };
  // With a step of 9.5, -19 goes to -9.5 and reaches 0 on the second frame, while -40 is still at
  // -11.5 after three and -3 would cross to 6.5 at once. The step of -1 points away from level.
  const std::vector<Case> cases = {
      {"from below, short of level", -40.0f, 9.5f},  {"from above, short of level", 40.0f, 9.5f},
      {"from below, exactly level", -19.0f, 9.5f},   {"from above, exactly level", 19.0f, 9.5f},
      {"from below, past level", -3.0f, 9.5f},       {"from above, past level", 3.0f, 9.5f},
      {"at level", 0.0f, 9.5f},                      {"at negative zero", -0.0f, 9.5f},
      {"NaN offset", kNaN, 9.5f},                    {"negative step", 5.0f, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    Params p;
    p.restore = k.restore;
    params(p);
    joint_flags(0);
    rt::write16(cpu(), kGround + 0xEE, 3);
    rt::write16(cpu(), kGround + 0xE8, 5);
    put(kGround + 0xE0, 8.0f);
    put(kGround + 0xE4, 9.0f);
    put(kGround + 0xF4, -2.0f);
    put(kGround + 0xF0, k.offset);
    put(kGround + 0xFC, -1.0e-3f);
    for (int frame = 0; frame < 3; ++frame) check(k.what + ", frame " + std::to_string(frame), kLevel, {kGObj});
  });
}

TEST_F(Bramwick1BalanceLockstep, StateMachine) {
  struct Case {
    std::string what;
    u16 state;
    f32 speed, pan_a_y, pan_b_y, blast, reappear;
    u16 timer;
  };
  // From speed 6.8 an acceleration of 0.625 gives 7.425, past the bound of 7; from 1 it gives
  // 1.625. The times away 1.0e10, NaN and -70000.5 don't fit a 16-bit timer. Timers of 1, 0 and
  // 0x8000 counted down by one in 16 bits become 0, 0xFFFF and 0x7FFF, and state 0xFFFF is -1 when
  // read as signed.
  const std::vector<Case> cases = {
      {"falling, accelerating", 1, 1.0f, 10.0f, 12.0f, -200.0f, 3.75f, 0},
      {"falling at the bound", 1, 6.8f, 10.0f, 12.0f, -200.0f, 3.75f, 0},
      {"falling, negative speed", 1, -40.0f, 10.0f, 12.0f, -200.0f, 3.75f, 0},
      {"side A below, B above", 1, 1.0f, -300.0f, 12.0f, -200.0f, 3.75f, 0},
      {"side B below, A above", 1, 1.0f, 12.0f, -300.0f, -200.0f, 3.75f, 0},
      {"both below", 1, 1.0f, -300.0f, -250.0f, -200.0f, 3.75f, 0},
      {"both on the line", 1, 0.0f, -229.375f, -229.375f, -200.0f, 3.75f, 0},
      {"NaN height", 1, 1.0f, kNaN, -300.0f, -200.0f, 3.75f, 0},
      {"both below, huge time away", 1, 1.0f, -300.0f, -250.0f, -200.0f, 1.0e10f, 0},
      {"both below, NaN time away", 1, 1.0f, -300.0f, -250.0f, -200.0f, kNaN, 0},
      {"both below, negative time away", 1, 1.0f, -300.0f, -250.0f, -200.0f, -70000.5f, 0},
      {"gone, counting", 2, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 5},
      {"gone, last frame", 2, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1},
      {"gone, wrapping", 2, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0},
      {"gone, from the sign bit", 2, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0x8000},
      {"state 4", 4, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1},
      {"negative state", 0xFFFF, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1},
      {"balancing", 0, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1},
      {"returning", 3, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    Params p;
    p.reappear = k.reappear;
    params(p);
    joint_flags(0x40);
    rt::write16(cpu(), kGround + 0xEE, k.state);
    rt::write16(cpu(), kGround + 0xEC, k.timer);
    put(kGround + 0xF4, k.speed);
    put(kGround + 0xF0, -40.0f);
    put(kGround + 0xE0, 3.0f);
    put(kGround + 0xE4, 0.0f);
    // The world port reads these two translations and reports them as heights, so this is how a
    // case places the pans.
    put(joint(27) + 0x3C, k.pan_a_y);
    put(joint(29) + 0x3C, k.pan_b_y);
    put(kBlastAnswer, k.blast);
    check(k.what, kStates, {kGObj});
    check(k.what + ", next frame", kStates, {kGObj});
  });
}

TEST_F(Bramwick1BalanceLockstep, LoadCallback) {
  struct Case {
    std::string what;
    u32 joint, amount, mode;
    u16 hits;
  };
  // 16777217 is 2^24 + 1 and becomes 16777216 as a single; 0xFFFFFFF9 is -7 and 0x80000000 the
  // lowest signed word. Counts of 0x7FFF and 0xFFFF sit where one more gives 0x8000 and 0.
  const std::vector<Case> cases = {
      {"joint 21, mode 3", 21, 40, 3, 2},          {"joint 20, mode 3", 20, 40, 3, 0x7FFF},
      {"joint 21, mode 1", 21, 33, 1, 0xFFFF},     {"joint 20, mode 1", 20, 0xFFFFFFF9, 1, 9},
      {"joint 20, inexact amount", 20, 16777217, 3, 1}, {"joint 21, most negative", 21, 0x80000000, 1, 1},
      {"joint 19", 19, 40, 1, 1},                  {"joint 22", 22, 40, 3, 1},
      {"mode 0", 21, 40, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    Params p;
    p.scale = 1.1f;
    params(p);
    rt::write16(cpu(), kGround + 0xE8, k.hits);
    rt::write16(cpu(), kGround + 0xEA, k.hits);
    put(kGround + 0xE0, 0.3f);
    put(kGround + 0xE4, -1.7f);
    cpu().regs.gpr[5] = 0x80C00000;
    // The first argument is the ground record itself, where the other three routines take the
    // object that points to it at 0x2C.
    check(k.what, kLoad, {kGround, k.joint, 0x80C00000, k.amount, k.mode});
  });
}

}  // namespace
}  // namespace stage_bramwick1_balance_lockstep_test
}  // namespace korv::game::stage_bramwick1_balance_lockstep_test
