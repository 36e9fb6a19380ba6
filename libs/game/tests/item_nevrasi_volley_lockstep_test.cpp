// The volley creature's descent entry (the four-step root), its volley
// callback, the launch velocity (the three-step root) and the aim-point
// wander in lockstep against guest code written from their steps, in both
// floating-point modes: accumulators at, below and above 1.0 and NaN, every
// sound draw, random values of both signs and parities (the remainder's
// carry and CR0), rejected and accepted steps, distances under the root
// threshold, at the radius and NaN, aim points on the launch point and
// launch speeds of 0.0. The stand-ins log their registers and LR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_nevrasi_volley_lockstep();

namespace korv::game::item_nevrasi_volley_lockstep_test {
namespace {

constexpr u32 kDescent = 0x802D1830, kVolley = 0x802D1BBC, kVelocity = 0x802D1F64, kWander = 0x802D208C;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kOut = 0x80A40000;
constexpr u32 kRandis = 0x80A80000, kRands = 0x80A80100;  // a count word, then the answers from +0x10
constexpr u32 kLog = 0x80A90000;
// The 0x8000 bytes between kLog and this address are the room the register log has before it would
// run into the flag records.
constexpr u32 kFlagLog = 0x80A98000;  // a count word, then XER and CR at each cosine call
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

// The queue's first word counts the draws and picks the answer modulo 16, so the 17th draw (k =
// 16) gets the first answer again. The count lives in guest memory, so restoring that memory also
// rewinds the queue.
u32 next_answer(rt::Cpu& c, u32 queue) {
  const u32 k = rt::read32(c, queue);
  rt::write32(c, queue, k + 1);
  return rt::read32(c, queue + 0x10 + 4 * (k % 16));
}

// Each callee address gets its own instance, with the switch settled by the constant Target. Ints
// and Floats say how many integer and floating-point arguments go into the log.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  // Logging comes first because several cases below overwrite r3 or f1, which still hold the
  // caller's arguments here.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case 0x80380580: c.regs.gpr[3] = next_answer(c, kRandis); break;
    case 0x803804F8: c.regs.gpr[3] = next_answer(c, kRands); break;
    // The second argument is carried into the result, so r4 = 2 gives 0x80B00002 and a wrong r4
    // also shows wherever the caller uses the result.
    case 0x802D1E8C: c.regs.gpr[3] = 0x80B00000 + c.regs.gpr[4]; break;
    case 0x8000D4F8:
      // Writes the vector at r3 minus the vector at r4 to r5, in single precision, for the offsets
      // 0, 4 and 8.
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[5] + i, bits(single(c, c.regs.gpr[3] + i) - single(c, c.regs.gpr[4] + i)));
      break;
    case 0x80326240: {
      // The remainder's carry and CR0 are still as the parity test left them.
      const u32 n = rt::read32(c, kFlagLog);
      // Record n takes eight bytes after the count word: XER at 4 + 8n and CR at 8 + 8n, so the
      // second cosine call (n = 1) lands at +12 and +16.
      rt::write32(c, kFlagLog, n + 1);
      rt::write32(c, kFlagLog + 4 + 8 * n, c.regs.xer);
      rt::write32(c, kFlagLog + 8 + 8 * n, c.regs.cr);
      // The argument is narrowed to single precision before the library call, and the result fills
      // both lanes of f1 so that neither keeps a stale value.
      const f64 v = f64(std::cos(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {v, v};
      break;
    }
    case 0x803263D4: {
      const f64 v = f64(std::sin(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {v, v};
      break;
    }
    default: break;
  }
}

struct NevrasiVolleyLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NevrasiVolleyLockstep() {
    // gtest builds a new fixture for each test, so setting the mode here keeps the mode of an
    // earlier test from carrying over.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_nevrasi_volley_lockstep());
    bench.register_unit("vantor/it/kinds/itnevrasi");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80268E5C, stand_in<0x80268E5C, 3>, rt::return_kind::none},
        {0x802D1E8C, stand_in<0x802D1E8C, 2, 1>, rt::return_kind::r3},
        {0x80380580, stand_in<0x80380580, 1>, rt::return_kind::r3},
        {0x803804F8, stand_in<0x803804F8, 0>, rt::return_kind::r3},
        {0x8026AE84, stand_in<0x8026AE84, 4>, rt::return_kind::none},
        {0x8000D4F8, stand_in<0x8000D4F8, 3>, rt::return_kind::r3},
        {0x80326240, stand_in<0x80326240, 0, 1>, rt::return_kind::f1},
        {0x803263D4, stand_in<0x803263D4, 0, 1>, rt::return_kind::f1},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    // The functions receive kGObj, not the item. The item is reached through +0x2C, and the
    // attributes through the item's +0xC4 and then +4, so all three links have to be in place
    // before any check.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    // The wander's constants: conversion bias, degrees per bound unit,
    // radians per degree, the root threshold and the root steps' terms.
    rt::write64(c, 0x804DD488, 0x4330000080000000ull);
    set(0x804DD468, 180.0f);
    set(0x804DD480, 0.017453292f);
    set(0x804DD450, 1.0e-5f);
    // These two are doubles and take eight bytes each, unlike the singles written with set, so
    // their addresses lie 8 apart.
    rt::write64(c, 0x804DD458, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804DD460, std::bit_cast<u64>(3.0));
    // The two lanes of each register differ, for example 3.25 and -3.0 in f3, so using the wrong
    // lane or a register that was never loaded changes the numbers.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.25, -f64(n)};
    // Fills r14 to r31, which a PowerPC function must hand back unchanged, with values that differ
    // by register: r14 holds 0x6666000E.
    for (u32 n = 14; n < 32; ++n) c.regs.gpr[n] = 0x11110000u * (n & 7) + n;
    c.regs.xer = 0x20000000;  // CA set on entry
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Rewinds the queue and repeats the values over its 16 slots. A length that does not divide 16
  // breaks the cycle at the wrap: five values run three times, then the first appears in slot 15
  // and again in slot 0. An empty list answers 0.
  void answers(u32 queue, const std::vector<u32>& values) {
    rt::write32(cpu(), queue, 0);
    for (u32 i = 0; i < 16; ++i)
      rt::write32(cpu(), queue + 0x10 + 4 * i, values.empty() ? 0 : values[i % values.size()]);
  }
  // Zeroes both log counts so that every check records from the first slot. Registers and answer
  // queues stay as the test left them, so the caller has to lay those itself.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kFlagLog, 0);
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

// One layout for the aim-point search: the attributes, the start and aim points, the stored
// heading and the two queues of draws. The velocity test reuses these cases.
struct WanderCase {
  std::string what;
  // big and small are angle bounds in units of 180 degrees: 0.5 and 0.125 stand for 90 and 22.5
  // degrees. step is the length of one move, and radius the largest accepted distance from start.
  f32 big, small, step, radius;
  f32 start[3], aim[3];
  u32 heading;
  // The sign of a rands answer matters as well as its parity: -3 % 2 is -1 in C++, so odd has to
  // mean a remainder other than 0, not a remainder of 1.
  std::vector<u32> randis, rands;
};

// The search repeats until a candidate is accepted, so each case must reach one. In the first, the
// aim is 20 from the start and a step of 3 cannot pass the radius of 40. With a step of 0.0 the
// candidate stays put, so distance 4 against radius 4 has to pass at once. In the depth case,
// radius 6 and depth 5 leave 36 - 25 = 11 for the plane, so the aim at 4 must come back to about
// 3.32 or less.
std::vector<WanderCase> wander_cases() {
  return {
      {"odd draw, accepted", 0.5f, 0.125f, 3.0f, 40.0f, {1.0f, 2.0f, 3.0f}, {1.0f, 22.0f, 3.0f}, 0, {17}, {7}},
      {"even draw, accepted", 0.5f, 0.125f, 3.0f, 40.0f, {1.0f, 2.0f, 3.0f}, {1.0f, 22.0f, 3.0f}, 90, {5}, {4}},
      {"negative odd draw takes the odd side",
       0.5f,
       0.125f,
       2.5f,
       40.0f,
       {0.0f, 0.0f, 0.0f},
       {4.0f, 9.0f, -1.0f},
       0xFFFFFF10u,
       {3},
       {0xFFFFFFFDu}},
      {"negative even draw takes the even side",
       0.5f,
       0.125f,
       2.5f,
       40.0f,
       {0.0f, 0.0f, 0.0f},
       {4.0f, 9.0f, -1.0f},
       45,
       {3},
       {0xFFFFFFFCu}},
      {"draws at the ends of the range",
       0.5f,
       0.125f,
       1.5f,
       40.0f,
       {0.0f, 0.0f, 0.0f},
       {4.0f, 9.0f, -1.0f},
       7,
       {0x7FFFFFFFu},
       {0x80000001u}},
      {"smallest draw", 0.5f, 0.125f, 1.5f, 40.0f, {0.0f, 0.0f, 0.0f}, {4.0f, 9.0f, -1.0f}, 7, {0}, {0x80000000u}},
      {"rejected steps turn the heading",
       0.25f,
       0.0f,
       10.0f,
       10.0f,
       {0.0f, 0.0f, 0.0f},
       {0.0f, 9.5f, 0.0f},
       90,
       {0, 1, 2, 3},
       {1, 2, 3, 5, 6}},
      {"equal bounds give a zero range",
       0.25f,
       0.25f,
       4.0f,
       100.0f,
       {5.0f, 5.0f, 5.0f},
       {5.0f, 55.0f, 5.0f},
       33,
       {0},
       {9}},
      {"a candidate on the start point skips the root",
       0.5f,
       0.0f,
       0.0f,
       1.0f,
       {2.0f, 3.0f, 4.0f},
       {2.0f, 3.0f, 4.0f},
       0,
       {11},
       {2}},
      {"a candidate at the radius is accepted",
       0.5f,
       0.5f,
       0.0f,
       4.0f,
       {0.0f, 0.0f, 0.0f},
       {0.0f, 4.0f, 0.0f},
       0,
       {0},
       {1}},
      {"a NaN distance ends the search",
       0.5f,
       0.125f,
       1.0f,
       10.0f,
       {kNaN, 0.0f, 0.0f},
       {0.0f, 100.0f, 0.0f},
       0,
       {1},
       {3}},
      // The first step lies within the radius in the plane but not in depth;
      // the turned heading's step comes back inside. (A depth beyond the
      // radius on its own would reject every step, and the search has no end.)
      {"a depth that rejects a step within the radius in the plane",
       0.5f,
       0.125f,
       1.0f,
       6.0f,
       {0.0f, 0.0f, 0.0f},
       {0.0f, 4.0f, 5.0f},
       0,
       {67},
       {2}},
      {"bounds that saturate the range",
       1.0e10f,
       -1.0e10f,
       1.0f,
       1.0e9f,
       {0.0f, 0.0f, 0.0f},
       {0.0f, 10.0f, 0.0f},
       0,
       {12345},
       {6}},
  };
}

// Writes every field that the cases vary, so nothing from the case before remains, and rewinds
// both queues through answers.
void lay_wander(NevrasiVolleyLockstep& t, const WanderCase& k) {
  t.set(kAttrs + 0x34, k.big);
  t.set(kAttrs + 0x38, k.small);
  t.set(kAttrs + 0x3C, k.step);
  t.set(kAttrs + 0x40, k.radius);
  for (u32 i = 0; i < 3; ++i) {
    t.set(kItem + 0xE38 + 4 * i, k.start[i]);
    t.set(kItem + 0xE60 + 4 * i, k.aim[i]);
    // Gives the launch point (-1.0, -0.5, 0.0), which differs from every aim point in the list, so
    // the velocity has a direction unless a test moves it.
    t.set(kItem + 0xE44 + 4 * i, 0.5f * f32(i) - 1.0f);
  }
  rt::write32(t.cpu(), kItem + 0xE78, k.heading);
  t.answers(kRandis, k.randis);
  t.answers(kRands, k.rands);
}

TEST_P(NevrasiVolleyLockstep, AimWanderOverDrawsAndDistances) {
  for (const WanderCase& k : wander_cases()) {
    lay_wander(*this, k);
    check("wander: " + k.what, kWander, {kGObj});
  }
}

TEST_P(NevrasiVolleyLockstep, LaunchVelocityTowardsTheMovedAimPoint) {
  const struct {
    std::string what;
    f32 speed;
    // An index into wander_cases(), so inserting or reordering cases there changes what these
    // tests run. 8 has to stay the case with a step of 0.0, and 10 the one with the NaN start.
    u32 wander;
  } cases[] = {
      {"speed 6.5", 6.5f, 0},     {"negative speed", -2.25f, 1},
      {"speed 0.0", 0.0f, 2},     {"aim on the launch point", 3.0f, 8},
      {"NaN distance", 1.0f, 10},
  };
  const auto wanders = wander_cases();
  for (const auto& k : cases) {
    lay_wander(*this, wanders[k.wander]);
    // With the step of 0.0 in case 8 the aim point stays where it was laid, so copying it to the
    // launch point makes the difference exactly zero.
    if (k.what == "aim on the launch point")
      for (u32 i = 0; i < 3; ++i) set(kItem + 0xE44 + 4 * i, wanders[k.wander].aim[i]);
    // f1 carries the speed argument and is not preserved across calls on PowerPC, so it is set
    // again for each case.
    cpu().regs.fpr[1] = {f64(k.speed), f64(k.speed)};
    check("velocity: " + k.what, kVelocity, {kOut, kGObj});
  }
}

TEST_P(NevrasiVolleyLockstep, VolleyAccumulatorsFireAtOneAndNeverOnNaN) {
  // The firing case reaches 1.0 exactly in all three places: 0.5 + 0.5, 0.75 + 0.25 and 0.875 +
  // 0.125. The case with rates above one gives 1.75, 2.0 and, from -3.0 + 4.0, exactly 1.0.
  const struct {
    std::string what;
    u32 on;
    f32 acc[3], rate[3];
    u32 sound;
  } cases[] = {
      {"switch off", 0, {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 0},
      {"first frame of the volley", 1, {1.0f, 0.7f, 0.4f}, {0.0f, 0.0f, 0.0f}, 0},
      {"all three fire, second sound", 0x80000000u, {0.5f, 0.75f, 0.875f}, {0.5f, 0.25f, 0.125f}, 1},
      {"third sound, rates above one", 1, {0.25f, 0.0f, -3.0f}, {1.5f, 2.0f, 4.0f}, 2},
      {"a draw of 3 plays nothing", 1, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3},
      {"a negative draw plays nothing", 1, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu},
      {"just below one", 1, {0.99999994f, 0.5f, 0.0f}, {0.0f, 0.49999997f, -0.0f}, 0},
      {"NaN accumulators never fire", 1, {kNaN, 1.0f, kNaN}, {1.0f, kNaN, 0.0f}, 0},
      {"infinite accumulators",
       1,
       {std::numeric_limits<f32>::infinity(), -std::numeric_limits<f32>::infinity(), 1.0e30f},
       {0.0f, 0.0f, 0.0f},
       1},
  };
  // Three different speeds, one negative, so that a shot using another shot's speed is noticed.
  // Speed and rate alternate in the attributes: 0x1C and 0x20, 0x24 and 0x28, 0x2C and 0x30.
  const f32 speeds[] = {7.0f, -8.5f, 9.25f};
  for (const auto& k : cases) {
    // The value 0x80000000 in one case makes sure that the whole word is compared with zero and
    // not just its low bit.
    rt::write32(cpu(), kItem + 0xDAC, k.on);
    for (u32 i = 0; i < 3; ++i) {
      set(kItem + 0xE54 + 4 * i, k.acc[i]);
      set(kAttrs + 0x20 + 8 * i, k.rate[i]);
      set(kAttrs + 0x1C + 8 * i, speeds[i]);
    }
    answers(kRandis, {k.sound});
    check("volley: " + k.what, kVolley, {kGObj});
  }
}

TEST_P(NevrasiVolleyLockstep, DescentSpeedFromTheHeightAboveTheStart) {
  // The zero case uses exact binary fractions: -1.0 less -0.96875 is -0.03125 without rounding.
  // Otherwise the root's argument could end up slightly to either side of zero.
  const struct {
    std::string what;
    f32 y, start_y, a;
  } cases[] = {
      {"above the start", 130.0f, 10.0f, 0.35f},
      {"far above", 1.0e6f, -3.0f, 1.7f},
      {"at the start", 10.0f, 10.0f, 0.25f},
      {"the root's argument exactly zero", -1.0f, -0.96875f, 0.25f},
      {"below the start: a negative argument", 0.0f, 5.0f, 0.5f},
      {"a rate of zero", 50.0f, 0.0f, 0.0f},
      {"a negative rate", 20.0f, 0.0f, -0.5f},
      {"NaN height", kNaN, 0.0f, 0.5f},
  };
  for (const auto& k : cases) {
    set(kItem + 0x50, k.y);
    set(kItem + 0xE3C, k.start_y);
    set(kAttrs + 0x18, k.a);
    check("descent: " + k.what, kDescent, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, NevrasiVolleyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_nevrasi_volley_lockstep_test
