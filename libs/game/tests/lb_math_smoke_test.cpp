// The vector, arctangent and power units on the port fixture: a few results
// whose bits the guest's own roundings fix, with the vector unit's constants
// as the game's data holds them.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_math_smoke_test {
namespace {

// Runs numeric routines at fixed guest addresses and checks their results, mostly as exact bit
// patterns. The fixture's constructor registers the two units and plants the constants before a
// test body runs. Arguments go in through guest registers or as vectors written at kVector;
// results come back in a register or are read from guest memory, where kMatrix serves as the
// output buffer.
constexpr u32 kNormalize = 0x8000D2EC;
constexpr u32 kSqrtf = 0x8000D5BC;
constexpr u32 kRotate = 0x8000DB00;
constexpr u32 kCurve = 0x8000DE38;
constexpr u32 kEulerMatrix = 0x8000E530;
constexpr u32 kExpf = 0x8000CE50;
constexpr u32 kPowi = 0x8000CF74;
constexpr u32 kPlanarAngle = 0x8000D008;
constexpr u32 kSegmentCircle = 0x8000D148;
constexpr u32 kVector = 0x80200000;
constexpr u32 kMatrix = 0x80200100;

// Narrows to single precision before taking the bits, so a register's double is compared as the
// f32 it rounds to, with the sign of zero kept.
u32 bits(f64 x) { return std::bit_cast<u32>(f32(x)); }

class MathSmoke : public ::testing::Test {
 protected:
  MathSmoke() {
    for (const char* unit : {"vantor/lb/lbvector", "vantor/lb/lb_00CE"}) fixture.register_unit(unit);
    fixture.set_f32(0x804D7AA8, 0.0f);
    fixture.set_f64(0x804D7AB0, 0.5);
    fixture.set_f64(0x804D7AB8, 3.0);
    fixture.set_f32(0x804D7AC0, 1.0f);
    fixture.set_f64(0x804D7AD0, 3.141592653589793);
    fixture.set_f64(0x804D7AD8, 6.283185307179586);
    fixture.set_f64(0x804D7AE0, -3.141592653589793);
    fixture.set_u32(0x804D7AE8, 0x3F7CE486);
    fixture.set_u32(0x804D7AEC, 0x3E1EFF5C);
    fixture.set_u32(0x804D7AF0, 0x3BB8E8EA);
    fixture.set_f64(0x804D7AF8, 1.5707963267948966);
  }
  void set_vec(u32 addr, std::array<f32, 3> v) {
    for (u32 i = 0; i < 3; ++i) fixture.set_f32(addr + 4 * i, v[i]);
  }
  u32 word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
  // Passes up to two floating arguments in fpr1 and fpr2 and returns fpr1, so a one-argument
  // routine simply runs with 0.0 in fpr2.
  f64 call_f1(u32 addr, f64 x, f64 y = 0.0) {
    fixture.cpu().regs.fpr[1].ps0 = x;
    fixture.cpu().regs.fpr[2].ps0 = y;
    fixture.call(addr);
    return fixture.cpu().regs.fpr[1].ps0;
  }
  testing::PortFixture fixture;
};

TEST_F(MathSmoke, SquareRootKeepsNonPositiveArgumentsAndRoundsTwo) {
  EXPECT_EQ(bits(call_f1(kSqrtf, 2.0)), 0x3FB504F3u);
  EXPECT_EQ(call_f1(kSqrtf, 4.0), 2.0);
  EXPECT_EQ(call_f1(kSqrtf, -4.0), -4.0);
  // -0.0 == 0.0 holds for doubles, so only the 64-bit pattern shows that the sign came through.
  EXPECT_EQ(std::bit_cast<u64>(call_f1(kSqrtf, -0.0)), 0x8000000000000000u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(MathSmoke, NormalizeGivesTheLengthAndUnitVector) {
  set_vec(kVector, {3, 0, 4});
  fixture.cpu().regs.gpr[3] = kVector;
  fixture.call(kNormalize);
  EXPECT_EQ(fixture.cpu().regs.fpr[1].ps0, 5.0);
  EXPECT_EQ(word(kVector), bits(0.6f));
  EXPECT_EQ(word(kVector + 4), 0u);
  EXPECT_EQ(word(kVector + 8), bits(0.8f));
}

TEST_F(MathSmoke, ThePolynomialCosineOfZeroIsNotOne) {
  set_vec(kVector, {0, 1, 0});
  fixture.cpu().regs.gpr[3] = kVector;
  fixture.cpu().regs.gpr[4] = 1;
  fixture.cpu().regs.fpr[1].ps0 = 0.0;
  fixture.call(kRotate);
  // 0x3F807FB9 is about 1.0039; its square is about 1.0078, the 0x3F80FFF1 expected on the matrix
  // diagonal.
  EXPECT_EQ(word(kVector + 4), 0x3F807FB9u);
  // The Euler matrix of three zero angles holds its square on the diagonal.
  set_vec(kVector, {0, 0, 0});
  fixture.cpu().regs.gpr[3] = kMatrix;
  fixture.cpu().regs.gpr[4] = kVector;
  fixture.call(kEulerMatrix);
  EXPECT_EQ(word(kMatrix), 0x3F80FFF1u);
  EXPECT_EQ(word(kMatrix + 0x20), 0x80000000u);
  EXPECT_EQ(word(kMatrix + 0x28), 0x3F80FFF1u);
}

TEST_F(MathSmoke, TheCurveThroughThreePointsClampsItsParameter) {
  // With the middle x at 1 and both ends at 0 the curve is 4t(1 - t): t = 0.25 gives 0.75.
  // Unclamped, 2.0 and -1.0 would both give -8; clamped to 1 and 0 they give 0.
  const f64 expected[][2] = {{0.5, 1.0}, {0.25, 0.75}, {1.0, 0.0}, {2.0, 0.0}, {-1.0, 0.0}};
  set_vec(kVector, {0, 0, 0});
  set_vec(kVector + 12, {1, 0, 0});
  set_vec(kVector + 24, {0, 0, 0});
  for (const auto& [t, x] : expected) {
    fixture.cpu().regs.gpr[3] = kVector;
    fixture.cpu().regs.gpr[4] = kMatrix;
    fixture.cpu().regs.fpr[1].ps0 = t;
    fixture.call(kCurve);
    EXPECT_EQ(word(kMatrix), bits(x)) << t;
    EXPECT_EQ(fixture.cpu().regs.gpr[3], kMatrix);
  }
}

TEST_F(MathSmoke, ExponentialAndIntegerPower) {
  // The f32 nearest to e is 0x402DF854, so the expected value pins a result one unit higher.
  EXPECT_EQ(bits(call_f1(kExpf, 1.0)), 0x402DF855u);
  EXPECT_EQ(call_f1(kExpf, -0.0), 1.0);
  // Products wrap at 32 bits: 3^21 = 10460353203 leaves 0x6F7C52B3 and 2^32 leaves 0. A base of 0
  // gives 0 even for exponent 0, and exponent 0xFFFFFFFF gives 0 for base 7.
  const u32 powers[][3] = {{3, 21, 0x6F7C52B3}, {2, 32, 0}, {0, 0, 0}, {5, 0, 1}, {7, 0xFFFFFFFF, 0}};
  for (const auto& [base, n, expected] : powers) {
    fixture.cpu().regs.gpr[3] = base;
    fixture.cpu().regs.gpr[4] = n;
    fixture.call(kPowi);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], expected) << base << "^" << n;
  }
}

TEST_F(MathSmoke, PlanarAngleDeadZoneAndSegmentCircle) {
  EXPECT_EQ(bits(call_f1(kPlanarAngle, -3.0, 0.0)), 0xBFC90FDBu);
  EXPECT_EQ(call_f1(kPlanarAngle, 0.0, 0.0), 0.0);
  // The centre 5 above the segment passes the line test all the same.
  const f64 args[] = {0, 0, 2, 0, 1, 5, 1};
  for (u32 i = 0; i < 7; ++i) fixture.cpu().regs.fpr[i + 1].ps0 = args[i];
  fixture.call(kSegmentCircle);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 1u);
}

}  // namespace
}  // namespace korv::game::lb_math_smoke_test
