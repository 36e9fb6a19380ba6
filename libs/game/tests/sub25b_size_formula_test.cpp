// The size-scaling formula of the fighter attributes: the documented cases on
// the port, its assert, the negated common value, and the formula in lockstep
// against guest code written from its steps in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/lockstep_bench.h"
#include "sub25b_lockstep.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Feeds a value, a scale and a weight to the scaling formula in f1 to f3 and checks the result
// returned in f1. Fixed cases cover the arithmetic, zero weight, NaN inputs and the assert on zero
// scale; two more go through the caller that loads its inputs from guest memory and negates the
// result. Last, the port runs in lockstep with the guest code declared here over a grid of inputs,
// once per floating-point mode. The call sites must be planted before either port function is
// called, which scaled() does for the direct cases.
const korv::testing::GuestCode& guest_code_sub25b_size_formula();

namespace korv::game::sub25b_tests {
namespace {

constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 kAssert = 0x80388220;
constexpr char kUnit[] = "vantor/ft/ftchangeparam";
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// One bl per call site of the formula, in its order: the assert, the
// negative-weight self-call.
void plant_formula_calls(testing::PortFixture& f) {
  engine_smoke::plant_bl_calls(f, ftCo_CalcYScaledKnockback, {kAssert, ftCo_CalcYScaledKnockback});
  engine_smoke::plant_bl_calls(f, ftCo_800D0EC8, {ftCo_CalcYScaledKnockback});
}

// Returns the full double left in f1, without narrowing, so callers can check its exact bits.
f64 scaled(testing::PortFixture& f, f64 a, f64 b, f64 c) {
  plant_formula_calls(f);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.fpr[1].ps0 = a;
  cpu.regs.fpr[2].ps0 = b;
  cpu.regs.fpr[3].ps0 = c;
  f.call(ftCo_CalcYScaledKnockback);
  return cpu.regs.fpr[1].ps0;
}

TEST(Sub25bSizeFormula, DocumentedValues) {
  struct Case {
    f64 a, b, c, expected;
  };
  // Weights from 0 to 1 move linearly from the value to value * scale: 10 with scale 2 and weight
  // 0.5 gives 10 * (1 + (2 - 1) * 0.5) = 15. Scale 1.5 with weight 2 stays on that line and gives
  // 20, but scale 0.5 with weight 2 gives 2.5 where the line would reach 0. A negative weight
  // inverts the factor of the positive one: weight -2 turns 0.25 into 4, hence 40.
  const Case cases[] = {
      {10, 2, 1, 20},   {10, 2, 0.5, 15}, {10, 2, 0, 10},   {10, 0.5, 1, 5},   {10, 0.5, 2, 2.5},
      {10, 2, -1, 5},   {10, 0.5, -2, 40}, {7.25, 1, 3, 7.25}, {-3, 1, 0.25, -3}, {10, 1.5, 2, 20},
      {10, 0.5, 0.5, 7.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("value {} scale {} weight {}", k.a, k.b, k.c));
    testing::PortFixture f;
    f.register_unit(kUnit);
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    EXPECT_EQ(scaled(f, k.a, k.b, k.c), k.expected);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST(Sub25bSizeFormula, ZeroWeightReturnsTheValueUnrounded) {
  testing::PortFixture f;
  f.register_unit(kUnit);
  const f64 a = 0.1;  // not a single
  // Bits are compared because a rounding to single would change 0.1 slightly. Negative zero must
  // take the same early return as zero and not the negative-weight path.
  EXPECT_EQ(std::bit_cast<u64>(scaled(f, a, 3.0, 0.0)), std::bit_cast<u64>(a));
  EXPECT_EQ(std::bit_cast<u64>(scaled(f, a, 3.0, -0.0)), std::bit_cast<u64>(a));
}

TEST(Sub25bSizeFormula, NaNWeightOrScaleGivesNaN) {
  // A NaN on either side must neither count as a zero scale, which would assert, nor be dropped by
  // a comparison that picks a branch; scales above and below 1 are both tried.
  for (const auto& [b, c] : {std::pair{2.0, kNaN}, std::pair{0.5, kNaN}, std::pair{kNaN, 2.0}, std::pair{kNaN, 0.5}}) {
    SCOPED_TRACE(fmt::format("scale {} weight {}", b, c));
    testing::PortFixture f;
    f.register_unit(kUnit);
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    EXPECT_TRUE(std::isnan(scaled(f, 10.0, b, c)));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST(Sub25bSizeFormula, ZeroScaleAssertsEvenWithZeroOrNegativeWeight) {
  // The scale is tested before the weight is looked at, so neither the early return for weight 0
  // nor the self-call for a negative weight can skip the assert. The return address shows that the
  // outer call raised it.
  for (const f64 c : {1.0, 0.0, -1.0}) {
    SCOPED_TRACE(fmt::format("weight {}", c));
    testing::PortFixture f;
    f.register_unit(kUnit);
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    EXPECT_THROW(scaled(f, 10.0, 0.0, c), std::runtime_error);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803C6F78u);
    EXPECT_EQ(asserts[0].arg(4), 30u);
    EXPECT_EQ(asserts[0].arg(5), 0x803C6F88u);
    EXPECT_EQ(asserts[0].lr, ftCo_CalcYScaledKnockback + 4);
  }
}

// The common value negated, its size weight (+0x30 of the weight table) and
// the fighter's scale read from guest memory.
TEST(Sub25bSizeFormula, NegatedCommonValue) {
  constexpr u32 kCommon = 0x80420000, kWeights = 0x80421000, kFighter = 0x80430000;
  struct Case {
    f32 value, scale, weight, expected;
  };
  // Each result is the formula's value with its sign flipped: 10 with scale 2 and weight 0.5
  // scales to 15 and returns -15.
  const Case cases[] = {{3.5f, 1.0f, 0.75f, -3.5f}, {10.0f, 2.0f, 0.5f, -15.0f}, {10.0f, 0.5f, -2.0f, -40.0f},
                        {-6.0f, 2.0f, 1.0f, 12.0f},  {2.0f, 3.0f, 0.0f, -2.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("value {} scale {} weight {}", k.value, k.scale, k.weight));
    testing::PortFixture f;
    f.register_unit(kUnit);
    f.set_u32(0x804D6554, kCommon);
    f.set_u32(0x804D6524, kWeights);
    f.set_f32(kCommon + 0x310, k.value);
    // Neighbouring words hold other numbers, here and at +0x2C of the weights, so a read one word
    // too low changes the result.
    f.set_f32(kCommon + 0x30C, 99.0f);
    f.set_f32(kWeights + 0x30, k.weight);
    f.set_f32(kWeights + 0x2C, 7.0f);
    f.set_f32(kFighter + 0x38, k.scale);
    plant_formula_calls(f);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftCo_800D0EC8);
    EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), k.expected);
  }
}

TEST(Sub25bSizeFormula, NegatedCommonValueFlipsTheSignOfANaN) {
  constexpr u32 kCommon = 0x80420000, kWeights = 0x80421000, kFighter = 0x80430000;
  testing::PortFixture f;
  f.register_unit(kUnit);
  f.set_u32(0x804D6554, kCommon);
  f.set_u32(0x804D6524, kWeights);
  f.set_u32(kCommon + 0x310, 0x7FC00001);
  // With weight 0 the formula hands the value back untouched, so a set sign bit can come only from
  // the negation. Computing 0 - x would not do, since a NaN operand passes through a subtraction
  // with its sign kept.
  f.set_f32(kWeights + 0x30, 0.0f);
  f.set_f32(kFighter + 0x38, 1.0f);
  plant_formula_calls(f);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(ftCo_800D0EC8);
  const u64 bits = std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0);
  EXPECT_TRUE(std::isnan(f.cpu().regs.fpr[1].ps0));
  EXPECT_NE(bits >> 63, 0u);
}

TEST(Sub25bSizeFormulaLockstep, MatchesTheGuestCodeInBothModes) {
  // Inputs sit at the limits of single precision: 0.1 is not exact, 1.0e-40 is below the smallest
  // normal single, 1.0 + 0x1p-23 is the next single after 1, and 1.0e30 times 3.0e38 overflows.
  // Zero is left out of the scales because it leads to the assert.
  const f64 values[] = {10.0, -3.25, 0.1, 1.0e30, 1.0e-40, kNaN};
  const f64 scales[] = {2.0, 0.5, 1.0, 1.0 + 0x1p-23, -1.5, 0.1, 3.0e38, kNaN, -0.75};
  const f64 weights[] = {1.0, 0.5, 0.0, -1.0, -2.0, 2.0, 1.0 + 0x1p-23, -0.3, 0.3, kNaN, -1.0e-30};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    // The mode is set outside any bench and holds until changed, so it comes before the benches
    // that depend on it. Each mode covers 6 * 9 * 11 = 594 combinations, each with a new bench.
    ppc::set_fp_mode(mode);
    for (const f64 a : values)
      for (const f64 b : scales)
        for (const f64 c : weights) {
          SCOPED_TRACE(fmt::format("mode {} value {} scale {} weight {}", int(mode), a, b, c));
          testing::LockstepBench bench;
          bench.load(guest_code_sub25b_size_formula());
          bench.register_unit(kUnit);
          rt::Cpu& cpu = bench.cpu();
          cpu.regs.fpr[1].ps0 = a;
          cpu.regs.fpr[2].ps0 = b;
          cpu.regs.fpr[3].ps0 = c;
          expect_clean(bench, ftCo_CalcYScaledKnockback);
        }
  }
  // Puts console semantics back so that tests run later in the same process do not inherit the
  // host mode.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25b_tests
