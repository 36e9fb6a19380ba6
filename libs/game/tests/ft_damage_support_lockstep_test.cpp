// The damage unit's knockback modifiers, launch angle, launch-speed band and
// colour refreshers in lockstep against guest code written from their steps,
// in both floating-point modes: every modifier and the floor, the special
// angle's air value, ramp and cap (NaN included), the conversion of a plain
// angle and its range flag, each band boundary, and the refreshers' zero
// damage, elements, grab states and refusals. Stand-ins log their arguments
// and LR in guest memory so the comparison covers the calls too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_support();

namespace korv::game::ft_damage_support_lockstep_test {
namespace {

constexpr u32 kCalcAngle = 0x8008D7F0, kCalcKnockback = 0x8008D930, kRefreshColour = 0x8008DA4C;
constexpr u32 kRefreshAfterGrab = 0x8008E9D0, kRefreshIfStronger = 0x8008EB58, kSpeedBand = 0x8008FCB8;
constexpr u32 kLog = testing::kDamageCallLog, kAnswers = 0x80980000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kYScale = 0x80A40000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

constexpr u32 kAngleRange = 0x8007AC68, kYScaled = 0x800CF594, kColour = 0x800BFFD0, kCollapse = 0x800C8D00;
constexpr u32 kGrabA = 0x800DC284, kGrabB = 0x800DC3A4, kColourStart = 0x800C0408, kAfter = 0x800804FC;
constexpr u32 kSqrt = 0x8000D5BC;

// Logs the call; answers r3 from the answer slot, f1 by the callee's rule.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // The template counts say how many integer and float arguments are logged. They have to match
  // what the callee takes: too few would hide a wrong argument from the comparison.
  testing::log_damage_call(c, Target, Ints, Floats);
  const f32 f1 = f32(c.regs.fpr[1].ps0), f2 = f32(c.regs.fpr[2].ps0), f3 = f32(c.regs.fpr[3].ps0);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
  f32 r = f1;
  // Swapping f1 and f2 would not change this result, so such a mistake shows only in the logged
  // arguments.
  if (Target == kYScaled) r = f1 * f2 + f3;
  if (Target == kSqrt) r = std::sqrt(f1);
  c.regs.fpr[1] = {f64(r), f64(r)};
}

// Each test states the fighter's fields, sets the callees' answer, and runs one function through
// the lockstep check. Memory carries over from one row to the next, so a row has to write whatever
// it depends on, including fields that the function itself overwrites.
struct DamageSupportLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DamageSupportLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_support());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    using namespace rt::return_kind;
    bench.register_port(kAngleRange, stand_in<kAngleRange, 1, 0>, r3);
    bench.register_port(kYScaled, stand_in<kYScaled, 0, 3>, f1);
    bench.register_port(kColour, stand_in<kColour, 3, 0>, r3);
    bench.register_port(kCollapse, stand_in<kCollapse, 1, 0>, none);
    bench.register_port(kGrabA, stand_in<kGrabA, 1, 0>, none);
    bench.register_port(kGrabB, stand_in<kGrabB, 1, 0>, none);
    bench.register_port(kColourStart, stand_in<kColourStart, 1, 0>, none);
    bench.register_port(kAfter, stand_in<kAfter, 1, 0>, none);
    bench.register_port(kSqrt, stand_in<kSqrt, 0, 1>, f1);
    rt::Cpu& c = cpu();
    const u32 r2 = 0x804DF9E0;
    rt::write32(c, r2 - 0x750C, bits(0.0f));
    rt::write32(c, r2 - 0x7508, bits(1.0f));
    // The double 2^52 + 2^31, the usual PowerPC bias for turning a signed integer into a double.
    // The integer with its sign bit flipped becomes the low word under 0x43300000, and subtracting
    // the bias leaves the value: for 45 the low word is 0x8000002D and the difference is 45.
    rt::write64(c, r2 - 0x7500, 0x4330000080000000ull);
    // Degrees to radians as raw single bits, about 0.01745329, so no decimal conversion can change
    // the last bit.
    rt::write32(c, r2 - 0x7518, 0x3C8EFA35);
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, 0x804D6524, kYScale);
    rt::write32(c, kYScale, bits(0.37f));
    // The tests lean on several of these: 8.5 is the knockback floor, 45 the angle cap in degrees,
    // 30 the knockback where the ramp begins, and 1 to 5 at +0x568 to +0x578 the speeds that the
    // band rows hit. Changing one moves a boundary away from the rows meant to test it.
    const std::pair<u32, f32> common[] = {
        {0x104, 8.5f},  {0x124, 0.7f},  {0x140, 2.5f},  {0x144, 0.7f},  {0x148, 45.0f}, {0x14C, 30.0f},
        {0x150, 90.0f}, {0x154, 0.4f},  {0x158, 10.0f}, {0x15C, 20.0f}, {0x160, 32.0f}, {0x568, 1.0f},
        {0x56C, 2.0f},  {0x570, 3.0f},  {0x574, 4.0f},  {0x578, 5.0f},  {0x6F0, 1.3f},  {0x718, 0.45f},
        {0x7C4, 1.15f},
    };
    for (const auto& [offset, value] : common) rt::write32(c, kCommonData + offset, bits(value));
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kCommonData + 0x57C + 4 * i, 11 + i);
    rt::write32(c, kCommonData + 0x7F0, 0x1234);
    // The colour refreshers are given the game object and reach the fighter through this pointer;
    // the other functions get the fighter directly.
    rt::write32(c, kGObj + 0x2C, kFighter);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void set_word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  // Also empties the call log, so it belongs before each check whose log should hold only its own
  // calls.
  void answer(u32 r3) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kAnswers, r3);
  }
  f32 fighter_single(u32 offset) { return std::bit_cast<f32>(rt::read32(cpu(), kFighter + offset)); }
};

TEST_P(DamageSupportLockstep, KnockbackModifiersAndTheFloor) {
  struct Case {
    f32 k;
    u32 state, mode;
    f32 scale, a, b;
    u8 flag;
  };
  // The pairs a and b come in both orders, equal, negative, and with a NaN in either place, since
  // a comparison with NaN is false and may pick the other branch. The 6.0 row starts below the
  // floor of 8.5 before any reduction.
  const Case cases[] = {
      {0.0f, 39, 2, 0.5f, 1.0f, 2.0f, 1},      {-0.0f, 325, 2, 0.5f, 1.0f, 2.0f, 1},
      {40.0f, 39, 2, 1.0f, 0.0f, 0.0f, 0},     {40.0f, 40, 0, 1.0f, 3.0f, 5.0f, 1},
      {33.3f, 325, 2, 1.0f, 5.0f, 3.0f, 0},    {12.7f, 14, 0, 1.2f, 2.0f, 2.0f, 0},
      {9.0f, 14, 0, 1.0f, 3.0f, 5.0f, 1},      {6.0f, 14, 0, 1.0f, 0.0f, 0.0f, 0},
      {70.1f, 14, 0, kNaN, kNaN, 4.0f, 1},     {25.0f, 39, 2, 0.8f, 4.0f, kNaN, 0},
      {kNaN, 14, 0, 1.0f, 1.0f, 2.0f, 0},      {1e30f, 325, 2, 3.0f, -1.0f, -2.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("k {} state {} mode {} scale {}", k.k, k.state, k.mode, k.scale));
    answer(0);
    set(0x1850, k.k);
    // The knockback at +0x1850 is both input and result, so it is set again along with the state
    // for every row.
    set_word(0x10, k.state);
    set_word(0x2114, k.mode);
    set(0x38, k.scale);
    set(0x18B0, k.a);
    set(0x18B4, k.b);
    // Only the lowest bit varies. Bit 0x80 stays set in both values, so a test of the wrong end of
    // the byte would show.
    rt::write8(cpu(), kFighter + 0x2223, k.flag ? 0x81 : 0x80);
    testing::expect_clean_check(bench, checked, "", kCalcKnockback, {kFighter});
  }
  // Reductions 3 and 5 with the extra one from 40 × 0.7: the floor.
  set(0x1850, 10.0f);
  set_word(0x10, 14);
  set_word(0x2114, 0);
  set(0x38, 1.0f);
  set(0x18B0, 3.0f);
  set(0x18B4, 5.0f);
  rt::write8(cpu(), kFighter + 0x2223, 0x01);
  testing::expect_clean_check(bench, checked, "floor", kCalcKnockback, {kFighter});
  // Taking away 3 alone already leaves 7, and 5 alone leaves 5, both under 8.5. The floor replaces
  // the result rather than adding to it, so an exact comparison holds.
  EXPECT_EQ(fighter_single(0x1850), 8.5f);
}

TEST_P(DamageSupportLockstep, LaunchAngleSpecialRampCapAndConversion) {
  struct Case {
    i32 angle;
    u32 airborne;
    f32 k;
    u32 in_range;
  };
  // 361 is the special angle; 29.99 and 30.0 lie on either side of the ramp's start. The other
  // angles try the integer conversion: both ends of the signed range, and 16777217 = 2^24 + 1,
  // which a single cannot hold and rounds to 16777216.
  const Case cases[] = {
      {361, 1, 50.0f, 0},  {361, 0, 29.99f, 0}, {361, 0, 30.0f, 0}, {361, 0, 47.0f, 0},  {361, 0, 90.0f, 0},
      {361, 0, 200.0f, 0}, {361, 0, kNaN, 0},   {361, 2, kInf, 0},  {45, 0, 10.0f, 1},   {45, 1, 10.0f, 0},
      {-30, 0, 5.0f, 0},   {0x7FFFFFFF, 0, 1.0f, 1}, {i32(0x80000000), 1, 1.0f, 0}, {16777217, 0, 1.0f, 0},
      {45, 0, 10.0f, 2},   {60, 0, 10.0f, 0x80000000},  // the range answer is tested for nonzero
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("angle {} airborne {} k {}", k.angle, k.airborne, k.k));
    answer(k.in_range);
    set_word(0x1848, u32(k.angle));
    set_word(0xE0, k.airborne);
    // Two different fill values, so a byte that is left alone can be told from one that is
    // written, and from its neighbour.
    rt::write8(cpu(), kFighter + 0x235A, 0x77);
    rt::write8(cpu(), kFighter + 0x235B, 0x66);
    // The knockback comes in through f1, not from the fighter's field, and f1 also carries the
    // angle out, so it must be loaded again before each run.
    cpu().regs.fpr[1] = {f64(k.k), f64(k.k)};
    testing::expect_clean_check(bench, checked, "", kCalcAngle, {kFighter});
  }
  // The ramp's divisor of zero: an infinite ramp is capped.
  rt::write32(cpu(), kCommonData + 0x150, bits(30.0f));
  set_word(0x1848, 361);
  set_word(0xE0, 0);
  // The divisor is the gap between +0x150 and the 30 at +0x14C, now zero. A knockback of 40 keeps
  // the numerator positive, which gives +infinity rather than the NaN of 0 / 0.
  cpu().regs.fpr[1] = {40.0, 40.0};
  testing::expect_clean_check(bench, checked, "zero divisor", kCalcAngle, {kFighter});
  // The cap of 45 degrees in radians, about 0.7854, rounded to single precision before the exact
  // comparison.
  EXPECT_EQ(f32(cpu().regs.fpr[1].ps0), f32(std::bit_cast<f32>(0x3C8EFA35u) * 45.0f));
}

TEST_P(DamageSupportLockstep, LaunchSpeedBands) {
  struct Case {
    u32 airborne;
    f32 x, y, z, ground;
  };
  // In the air the speed is the length of the vector: 0.6 and 0.8 give 1, and 3, 4, 12 give 13.
  // The ground rows use the speed at +0xF0, with both signs. The 9.0 values are decoys in the
  // field that does not apply, so reading the wrong source would show.
  const Case cases[] = {
      {1, 0.6f, 0.8f, 0.0f, 9.0f},  {1, 3.0f, 4.0f, 12.0f, 0.0f}, {1, 0.0f, 2.0f, 0.0f, 0.0f},
      {1, kNaN, 1.0f, 0.0f, 0.0f},  {0, 9.0f, 9.0f, 9.0f, -0.5f}, {0, 0.0f, 0.0f, 0.0f, 1.0f},
      {0, 0.0f, 0.0f, 0.0f, -2.5f}, {0, 0.0f, 0.0f, 0.0f, 3.0f},  {0, 0.0f, 0.0f, 0.0f, -4.0f},
      {0, 0.0f, 0.0f, 0.0f, 5.0f},  {0, 0.0f, 0.0f, 0.0f, kNaN},  {2, 1.0f, 1.0f, 1.0f, -0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("airborne {} v {} {} {} ground {}", k.airborne, k.x, k.y, k.z, k.ground));
    answer(0);
    set_word(0xE0, k.airborne);
    set(0x8C, k.x);
    set(0x90, k.y);
    set(0x94, k.z);
    set(0xF0, k.ground);
    // Overwrites the band of the previous row, which could otherwise pass for a fresh result.
    set_word(0x2348, 0xDEAD);
    testing::expect_clean_check(bench, checked, "", kSpeedBand, {kFighter});
  }
}

TEST_P(DamageSupportLockstep, ColourRefreshers) {
  struct Case {
    f32 damage, kb, reeling;
    u32 element, state;
    u8 flags221a;
    u32 colour_result, r31;
  };
  // The caller's r31, which a refresh after a grab tests only on a zero damage.
  constexpr u32 R = 0x31000031;
  // Minus zero compares equal to zero and belongs with the zero-damage rows, while a NaN damage
  // compares unequal and takes the path of real damage. The knockback lies on both sides of the
  // value at +0x18A8, as in 50 against 47.5 and 80 against 90.
  const Case cases[] = {
      {0.0f, 30.0f, 0.0f, 1, 14, 0x30, 0, 0},   {0.0f, 30.0f, 0.0f, 1, 224, 0x30, 0, 0x55},
      {-0.0f, 0.0f, 1.0f, 2, 228, 0x00, 1, 1},  {7.0f, 24.9f, 0.0f, 1, 225, 0x30, 0, 0x55},
      {7.0f, 25.0f, 30.0f, 2, 227, 0x30, 1, R}, {7.0f, 50.0f, 47.5f, 5, 14, 0x30, 1, R},
      {7.0f, 80.0f, 90.0f, 13, 14, 0x20, 1, R}, {7.0f, 10.0f, 90.0f, 7, 14, 0x10, 2, R},
      {7.0f, 47.5f, 45.0f, 13, 14, 0x30, 1, R}, {kNaN, kNaN, 3.0f, 5, 14, 0x30, 1, R},
  };
  for (const Case& k : cases) {
    // Every row goes through all three functions, so the fields are written again inside this loop
    // and none of them sees what the one before left behind.
    for (const u32 fn : {kRefreshColour, kRefreshAfterGrab, kRefreshIfStronger}) {
      SCOPED_TRACE(fmt::format("fn {:08X} damage {} kb {} element {} state {}", fn, k.damage, k.kb, k.element,
                               k.state));
      answer(k.colour_result);
      set(0x1838, k.damage);
      set(0x1850, k.kb);
      set(0x18A8, k.reeling);
      set_word(0x1860, k.element);
      set_word(0x10, k.state);
      rt::write8(cpu(), kFighter + 0x221A, k.flags221a);
      // r31 is preserved across calls by convention, and its incoming value is normally of no
      // interest. Here it is an input like the memory fields, so it is set for every run.
      cpu().regs.gpr[31] = k.r31;
      testing::expect_clean_check(bench, checked, "", fn, {kGObj, k.element, 2});
    }
  }
}

// A zero damage calls nothing and answers the return address it was given.
TEST_P(DamageSupportLockstep, ZeroDamageAnswersItsReturnAddress) {
  answer(9);
  set(0x1838, 0.0f);
  testing::expect_clean_check(bench, checked, "", kRefreshColour, {kGObj, 1, 2});
  EXPECT_EQ(cpu().regs.gpr[3], cpu().regs.lr);  // blr leaves LR on the return address
  EXPECT_EQ(rt::read32(cpu(), kLog), 0u);
}

// Runs each test once per floating-point mode, and the fixture reads the value through GetParam.
INSTANTIATE_TEST_SUITE_P(FpModes, DamageSupportLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_damage_support_lockstep_test
