// The grapple's hand-follow step in lockstep against guest code written from
// its steps, in both floating-point modes: the grab timer of each of the
// three timed action states (counter below, equal to and above the hold
// time, a NaN counter, hold times that are negative or no single), other
// action states, and chains whose segments are all paid out (pulled back or
// left), half paid out with the hand near or far (several paid out in one
// run), at exactly the spacing, on top of each other, and with a NaN
// spacing. The stand-ins log their registers, LR and the vectors they are
// handed.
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

const korv::testing::GuestCode& guest_code_item_kerrath_grapple_hand_follow_lockstep();

namespace korv::game::item_kerrath_grapple_hand_follow_lockstep_test {
namespace {

constexpr u32 kHandFollow = 0x802BA760;
constexpr u32 kDistance = 0x802A3C98, kShiftHistory = 0x802A43EC, kResetHistory = 0x802A43B8, kFollow = 0x802B900C;
constexpr u32 kFighter = 0x80A60000, kKindData = 0x80A61000, kSpecial = 0x80A61100;
constexpr u32 kSegs = 0x80A40000, kHand = 0x80A50000, kAttrs = 0x80A51000;
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
u32 seg(u32 k) { return kSegs + 0x200 * k; }

template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  // Logging comes before the write through r5, so the record shows memory as the step handed it
  // over.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  if (Target == kDistance) {  // distance from r4 to r3, unit direction to r5
    f32 d[3], len2 = 0.0f;
    for (u32 i = 0; i < 3; ++i) {
      d[i] = single(c, c.regs.gpr[3] + 4 * i) - single(c, c.regs.gpr[4] + 4 * i);
      len2 += d[i] * d[i];
    }
    const f32 len = std::sqrt(len2);
    // A length of zero, or NaN, fails the test and gives a zero direction instead of dividing. For
    // points 3 and 4 apart on two axes the length is 5 and the direction 0.6, 0.8, 0.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(len > 0.0f ? d[i] / len : 0.0f));
    c.regs.fpr[1] = {f64(len), f64(len)};
  }
}

struct Segment {
  f32 x, y, z;
  // The cases mark a segment as paid out with the top bit, 0x80. Values such as 0x81, 0xC0 and
  // 0x7F vary the lower bits, to show whether they sway the step.
  u8 flags;
};

struct Chain {
  std::string what;
  std::vector<Segment> segments;  // from the fighter's end to the tip
  f32 hx, hy, hz;                 // the hand
  f32 spacing;
};

struct GrappleHandFollowLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GrappleHandFollowLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_kerrath_grapple_hand_follow_lockstep());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    bench.register_port(kDistance, stand_in<kDistance, 3, 0, 3>, rt::return_kind::f1);
    bench.register_port(kShiftHistory, stand_in<kShiftHistory, 1>, rt::return_kind::none);
    bench.register_port(kResetHistory, stand_in<kResetHistory, 1, 0, 3>, rt::return_kind::none);
    bench.register_port(kFollow, stand_in<kFollow, 3, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the PowerPC EABI small-data bases, and code that reads constants relative to
    // them needs both set before it runs.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kSpecial);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Links the segments as the chain does (+0 toward the tip, +4 toward the
  // fighter's end) and returns the tip.
  u32 lay(const Chain& k) {
    // The chain needs at least one segment: with none, n - 1 would wrap and the returned tip would
    // be 0x80A3FE00, below the first segment.
    const u32 n = u32(k.segments.size());
    for (u32 i = 0; i < n; ++i) {
      const Segment& s = k.segments[i];
      rt::write32(cpu(), seg(i), i + 1 < n ? seg(i + 1) : 0);
      rt::write32(cpu(), seg(i) + 4, i ? seg(i - 1) : 0);
      // The first three values fill +8 to +0x10 with the same numbers for every segment; the
      // position follows at +0x14. Rewriting them undoes whatever an earlier run moved.
      const f32 v[] = {0.25f, -1.5f, 0.5f, s.x, s.y, s.z};
      for (u32 j = 0; j < 6; ++j) set(seg(i) + 8 + 4 * j, v[j]);
      rt::write8(cpu(), seg(i) + 0x2C, s.flags);
    }
    set(kHand, k.hx);
    set(kHand + 4, k.hy);
    set(kHand + 8, k.hz);
    set(kAttrs + 0x38, k.spacing);
    return seg(n - 1);
  }
  void timer(u32 state, f32 counter, i32 hold) {
    rt::write32(cpu(), kFighter + 0x10, state);
    set(kFighter + 0x2340, counter);
    // All three hold times are first set apart from the wanted one: a hold of 10 gives 13, 14 and
    // 15. The next line puts 10 in the state's own place. For state 212 a counter of 11.5 is past
    // 10 but short of 14 and 15, so reading the wrong place changes the comparison.
    for (const u32 off : {0xA0u, 0xB0u, 0xC0u}) rt::write32(cpu(), kSpecial + off, u32(hold - 7 + i32(off >> 4)));
    rt::write32(cpu(), kSpecial + (state == 212 ? 0xA0 : state == 214 ? 0xB0 : 0xC0), u32(hold));
  }
  void check(const std::string& what, u32 tip) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, kHandFollow, {tip, kHand, kAttrs, kFighter});
  }
};

// Both gaps exceed the spacing of 2: the first pair is 5 apart, the second about 2.24. The hand is
// at (1, 1, 1).
const Chain kTwoPaidOut = {"two paid out", {{0.0f, 0.0f, 0.0f, 0x80}, {3.0f, 4.0f, 0.0f, 0x80}, {5.0f, 4.0f, 1.0f, 0}},
                           1.0f,           1.0f,
                           1.0f,           2.0f};

TEST_P(GrappleHandFollowLockstep, GrabTimerOfEachActionState) {
  const struct {
    u32 state;
    f32 counter;
    // 16777217 has no exact single. Rounded to single it becomes 16777216 and equals that counter,
    // while as a double it stays one above it, so the case tells the two conversions apart.
    i32 hold;
  } cases[] = {
      {212, 3.0f, 10},
      {212, 10.0f, 10},
      {212, 11.5f, 10},
      {214, -2.0f, -1},
      {214, -1.0f, -1},
      {357, 0.0f, 0},
      {357, -0.0f, 0},
      {357, kNaN, 100},
      {357, 16777216.0f, 16777217},
      {357, 16777218.0f, 16777217},
      {214, 1.0e9f, 0x7FFFFFFF},
      {212, -3.0e9f, i32(0x80000000)},
      {358, 0.0f, 100},
      {0, -5.0f, 100},
      {213, 0.0f, 100},
      {356, 0.0f, 100},
  };
  for (const auto& k : cases) {
    timer(k.state, k.counter, k.hold);
    check(fmt::format("state {} counter {} hold {}", k.state, k.counter, k.hold), lay(kTwoPaidOut));
  }
}

TEST_P(GrappleHandFollowLockstep, ChainsPulledBackAndPaidOutTowardTheHand) {
  // In the exact case the offsets are 0, 3, 4, so both gaps and the gap from tip to hand are 5.0
  // with no rounding.
  const Chain cases[] = {
      {"tip alone", {{1.0f, 2.0f, 3.0f, 0}}, 9.0f, 9.0f, 9.0f, 2.0f},
      {"all paid out, within the spacing",
       {{0.0f, 0.0f, 0.0f, 0x80}, {1.0f, 0.5f, 0.0f, 0x80}, {1.5f, 1.0f, 0.25f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       2.0f},
      {"all paid out, pulled back",
       {{-9.0f, 1.0f, 0.0f, 0x81}, {0.0f, 7.0f, -3.0f, 0xC0}, {3.0f, 4.0f, 0.5f, 0x80}, {6.0f, 0.0f, 0.0f, 0}},
       0.0f,
       0.0f,
       0.0f,
       std::bit_cast<f32>(0x3FB33333u)},
      {"exactly the spacing apart",
       {{0.0f, 0.0f, 0.0f, 0x80}, {0.0f, 3.0f, 4.0f, 0x80}, {0.0f, 6.0f, 8.0f, 0}},
       0.0f,
       9.0f,
       12.0f,
       5.0f},
      {"on top of each other",
       {{2.0f, 2.0f, 2.0f, 0x80}, {2.0f, 2.0f, 2.0f, 0x80}, {2.0f, 2.0f, 2.0f, 0}},
       2.0f,
       2.0f,
       2.0f,
       1.0f},
      {"second unpaid, hand within the spacing",
       {{0.0f, 0.0f, 0.0f, 0x7F}, {0.0f, 0.0f, 0.0f, 0}, {1.0f, 1.0f, 0.0f, 0}},
       1.5f,
       1.5f,
       0.0f,
       2.0f},
      {"second unpaid, hand exactly the spacing away",
       {{0.0f, 0.0f, 0.0f, 0}, {9.0f, 9.0f, 9.0f, 0}, {0.0f, 0.0f, 0.0f, 0x80}},
       3.0f,
       4.0f,
       0.0f,
       5.0f},
      {"a fast hand pays out several",
       {{0.0f, 0.0f, 0.0f, 0x40},
        {0.0f, 0.0f, 0.0f, 0x01},
        {0.0f, 0.0f, 0.0f, 0},
        {0.0f, 0.0f, 0.0f, 0},
        {1.0f, -2.0f, 0.5f, 0}},
       -7.0f,
       3.0f,
       2.25f,
       1.75f},
      {"every segment paid out in one run",
       {{0.0f, 0.0f, 0.0f, 0}, {0.0f, 0.0f, 0.0f, 0}, {0.5f, 0.5f, 0.5f, 0}},
       30.0f,
       -40.0f,
       0.1f,
       3.3f},
      {"paid out after paid out, then the hand near",
       {{0.0f, 0.0f, 0.0f, 0}, {0.0f, 0.0f, 0.0f, 0}, {4.0f, 0.0f, 0.0f, 0x80}, {0.0f, 0.0f, 0.0f, 0}},
       5.0f,
       0.0f,
       0.0f,
       3.0f},
      {"NaN spacing", {{0.0f, 0.0f, 0.0f, 0x80}, {1.0f, 0.0f, 0.0f, 0}, {2.0f, 5.0f, 0.0f, 0}}, 9.0f, 9.0f, 0.0f, kNaN},
      {"negative spacing",
       {{0.0f, 0.0f, 0.0f, 0x80}, {0.0f, 0.0f, 0.0f, 0}, {1.0f, 0.0f, 0.0f, 0}},
       2.0f,
       0.0f,
       0.0f,
       -1.0f},
  };
  for (const Chain& k : cases) {
    // Each chain runs in an untimed state and in a timed one whose counter, 20, is past its hold
    // of 10. It is laid again for each, so the second run does not start from segments the first
    // one moved.
    for (const u32 state : {358u, 212u}) {
      timer(state, 20.0f, 10);
      check(fmt::format("{} in state {}", k.what, state), lay(k));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothFpModes, GrappleHandFollowLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_kerrath_grapple_hand_follow_lockstep_test
