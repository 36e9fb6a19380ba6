// The guest floating-point operations against the console's own numbers, in
// both modes. Each table row runs once with console semantics (mode 0) and
// once with host semantics (mode 1).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <thread>

#include "ppc/fp.h"

namespace korv::ppc {
namespace {

// Builds an operand from its bit pattern, since a decimal or hex float literal cannot spell a
// NaN's sign, quiet bit and payload.
f64 D(u64 bits) { return double_of(bits); }

// Exponent bits all ones with a zero fraction; any nonzero fraction under the same exponent is a
// NaN, which is why dropping low payload bits can turn a NaN into an infinity.
constexpr u64 kInf = 0x7FF0000000000000;
constexpr u64 kNegInf = 0xFFF0000000000000;
constexpr u64 kNegZero = 0x8000000000000000;
// The suffix is the mode number: kNan0 is the NaN an invalid operation makes in mode 0, kNan1 the
// one in mode 1. Both also stand in rows where a NaN's payload is rounded away and only its sign
// and quiet bit are left, so there one of them can be right in both modes.
constexpr u64 kNan0 = kConsoleDefaultNan;
constexpr u64 kNan1 = kHostDefaultNan;
constexpr u64 kSnanPayload1 = 0x7FF0000000000001;   // signalling, payload below single precision
// Setting the quiet bit gives 0x7FFC000000000AAA; rounding that to single drops the low 29 bits
// and leaves 0x7FFC000000000000. The upper payload bit tells a kept payload from a default NaN.
constexpr u64 kSnanA = 0x7FF4000000000AAA;          // signalling
// Equals kSnanNegB with the quiet bit set, so it serves both as an operand and as the expected
// result of quieting kSnanNegB.
constexpr u64 kQnanNegB = 0xFFF80000000000BB;       // quiet, negative
constexpr u64 kSnanNegB = 0xFFF00000000000BB;       // signalling, negative

// Runs with the given mode and always returns to console semantics.
class ModeScope {
 public:
  explicit ModeScope(u8 mode) { set_fp_mode(mode); }
  // Goes back to a fixed mode, not to the one found on entry, so scopes do not nest: after an
  // inner scope ends, the rest of the outer one would run in mode 0.
  ~ModeScope() { set_fp_mode(kConsoleSemantics); }
};

// One row of a table. Expected values are kept as raw bits because a floating-point comparison
// would accept -0 for +0 and reject a NaN that is exactly right.
struct Case {
  const char* what;
  // A function rather than a value, so that the operation runs after the mode is set and can run
  // again in the other mode.
  u64 (*run)();
  u64 console;  // mode 0
  u64 host;     // mode 1
};

// Runs each row in both modes and compares bits. A mismatch is reported with EXPECT, so the
// remaining rows still run and one pass shows the full set of differences.
void expect_cases(std::span<const Case> cases) {
  for (const Case& c : cases) {
    for (const u8 mode : {kConsoleSemantics, kHostSemantics}) {
      // Has to stand before the call to run and live until the comparison is done; the mode is
      // read when the operation executes, not when the table is built.
      ModeScope scope(mode);
      const u64 expected = mode == kConsoleSemantics ? c.console : c.host;
      const u64 got = c.run();
      EXPECT_EQ(got, expected) << fmt::format("{} in mode {}: got 0x{:016X}, expected 0x{:016X}", c.what, mode,
                                              got, expected);
    }
  }
}

// The unary plus turns the lambda into the plain function pointer that Case holds. That works only
// without captures, so a row may use constants and namespace-scope functions but no local
// variables. A comma must sit inside parentheses, because braces alone do not keep the
// preprocessor from splitting the argument.
#define FP(expr) +[]() -> u64 { return bits_of(expr); }
// For results that are integer words already, such as store images, conversion results and compare
// codes; they are widened to u64 and compared without passing through a double.
#define WORD(expr) +[]() -> u64 { return (expr); }

// A NaN operand is passed on with its quiet bit set, the first operand before the second, keeping
// sign and payload: 0x7FF4000000000AAA comes out as 0x7FFC000000000AAA. Only when neither operand
// is a NaN and the operation is invalid does the mode's default NaN appear.
TEST(FpOps, TwoOperandNanRule) {
  // The two columns differ just in the invalid operations (infinity minus infinity, 0 * infinity,
  // 0 / 0, infinity / infinity). In the last row the double sum 1 + 2^-24 is exact and halfway
  // between two singles, so ties-to-even gives 1.
  const Case cases[] = {
      {"fadd(+inf, -inf)", FP(fadd(D(kInf), D(kNegInf))), kNan0, kNan1},
      {"fsub(+inf, +inf)", FP(fsub(D(kInf), D(kInf))), kNan0, kNan1},
      {"fmul(0, inf)", FP(fmul(0.0, D(kInf))), kNan0, kNan1},
      {"fdiv(0, 0)", FP(fdiv(0.0, 0.0)), kNan0, kNan1},
      {"fdiv(inf, -inf)", FP(fdiv(D(kInf), D(kNegInf))), kNan0, kNan1},
      {"fadd(1, signalling NaN)", FP(fadd(1.0, D(kSnanPayload1))), 0x7FF8000000000001, 0x7FF8000000000001},
      {"fadd(NaN A, NaN B): the first wins", FP(fadd(D(kSnanA), D(kQnanNegB))), 0x7FFC000000000AAA,
       0x7FFC000000000AAA},
      {"fsub(NaN B, NaN A): the first wins", FP(fsub(D(kQnanNegB), D(kSnanA))), kQnanNegB, kQnanNegB},
      {"fmul(1, NaN A)", FP(fmul(1.0, D(kSnanA))), 0x7FFC000000000AAA, 0x7FFC000000000AAA},
      {"fdiv(NaN B, 0)", FP(fdiv(D(kSnanNegB), 0.0)), kQnanNegB, kQnanNegB},
      {"fadd(1, 2)", FP(fadd(1.0, 2.0)), bits_of(3.0), bits_of(3.0)},
      // The single forms round the NaN they pick to single.
      {"fadds(1, signalling NaN with a low payload)", FP(fadds(1.0, D(kSnanPayload1))), kNan0, kNan0},
      {"fadds(NaN A, 1)", FP(fadds(D(kSnanA), 1.0)), 0x7FFC000000000000, 0x7FFC000000000000},
      {"fadds(+inf, -inf)", FP(fadds(D(kInf), D(kNegInf))), kNan0, kNan1},
      {"fsubs(NaN B, NaN A)", FP(fsubs(D(kSnanNegB), D(kSnanA))), kNan1, kNan1},
      {"fdivs(1, 3)", FP(fdivs(1.0, 3.0)), 0x3FD5555560000000, 0x3FD5555560000000},
      {"fdivs(0, 0)", FP(fdivs(0.0, 0.0)), kNan0, kNan1},
      {"fadds overflows to infinity", FP(fadds(0x1.fffffep127, 0x1.fffffep127)), kInf, kInf},
      {"fadds rounds once from the double sum", FP(fadds(1.0, 0x1p-24)), bits_of(1.0), bits_of(1.0)},
  };
  expect_cases(cases);
}

// The second factor of a single multiply is first cut to 25 significant bits: the low 28 fraction
// bits go, and bit 27 alone decides the rounding, upwards when set. For 1.5 * (1 + 2^-25) the
// factor becomes 1 + 2^-24 and the product rounds to 1.5 + 2^-23; with the factor left as it was,
// the result would be 1.5.
TEST(FpOps, SingleMultiplierRounding) {
  // For the subnormal 0x123456789 the leading one is bit 32, so mode 0 keeps bits 32 to 8 and the
  // set bit 7 rounds up to 0x123456800. Mode 1 drops the low 28 bits as for a normal number,
  // giving 0x120000000, and turns 3 into 0. The rows with 2^1000 lift such a multiplier into
  // single range, so the difference shows in the product.
  const Case cases[] = {
      {"1 + 2^-25 rounds up", FP(round_multiplier(D(0x3FF0000008000000))), 0x3FF0000010000000, 0x3FF0000010000000},
      {"1 + 2^-25 + 2^-40: lower bits are ignored", FP(round_multiplier(D(0x3FF0000008001000))), 0x3FF0000010000000,
       0x3FF0000010000000},
      {"1 + 2^-26 rounds down", FP(round_multiplier(D(0x3FF0000004000000))), 0x3FF0000000000000, 0x3FF0000000000000},
      {"the carry runs into the exponent", FP(round_multiplier(D(0x3FFFFFFFF8000000))), 0x4000000000000000,
       0x4000000000000000},
      {"a NaN with payload only in dropped bits becomes infinity", FP(round_multiplier(D(kSnanPayload1))), kInf,
       kInf},
      {"subnormal: 25 bits from the leading one in mode 0", FP(round_multiplier(D(0x0000000123456789))),
       0x0000000123456800, 0x0000000120000000},
      {"negative subnormal keeps its sign", FP(round_multiplier(D(0x8000000123456789))), 0x8000000123456800,
       0x8000000120000000},
      {"subnormal with fewer than 25 bits", FP(round_multiplier(D(0x0000000000000003))), 0x0000000000000003, 0},
      {"fmuls(1.5, 1 + 2^-25)", FP(fmuls(1.5, D(0x3FF0000008000000))), 0x3FF8000020000000, 0x3FF8000020000000},
      {"fmuls with a subnormal multiplier", FP(fmuls(0x1p1000, D(0x0000000123456789))), bits_of(0x1.234568p-42),
       bits_of(0x1.2p-42)},
      // The NaN test sees the rounded multiplier (here -infinity).
      {"fmuls(0, NaN rounded to -infinity)", FP(fmuls(0.0, D(0xFFF0000000000001))), kNan0, kNan1},
      {"fmuls(NaN A, 2)", FP(fmuls(D(kSnanA), 2.0)), 0x7FFC000000000000, 0x7FFC000000000000},
  };
  expect_cases(cases);
}

// Singles a = c = (1 + 2^-18) * 2^-12 and b = 1 - 2^-41 give the exact
// a*c + b = 1 + 2^-24 + 2^-60: the double fma lands exactly halfway between
// two singles.
constexpr f64 kHalfA = 0x1.00004p-12;
// kHalfA squared is 2^-24 + 2^-41 + 2^-60, and this addend cancels the 2^-41. What remains is
// 2^-60 above the halfway point, far below the last place of a double near 1 (2^-52), so the
// double result no longer shows on which side the exact sum lies.
constexpr f64 kHalfB = 0x1.ffffffffffp-1;

// The NaN order is frA, frB, frC, although the functions take frC as their second argument. The
// halfway rows separate the modes: mode 0 rounds by the side on which the exact sum lies, giving 1
// + 2^-23, while mode 1 rounds the double result again and the tie goes to even, giving 1.
TEST(FpOps, FusedOperations) {
  // The negated forms flip the sign of the rounded result but leave a NaN's sign alone. A sum that
  // cancels to zero becomes -0 in mode 0 and stays +0 in mode 1. In the row with a negative
  // residual the exact sum is 1 + 2^-24 - 2^-60, just below halfway, so both modes give 1.
  const Case cases[] = {
      {"fmadd: frB's NaN before frC's", FP(fmadd(1.0, D(kSnanA), D(kSnanNegB))), kQnanNegB, kQnanNegB},
      {"fmadd: frA's NaN first", FP(fmadd(D(kSnanA), D(kQnanNegB), D(kQnanNegB))), 0x7FFC000000000AAA,
       0x7FFC000000000AAA},
      {"fmsub: the addend's NaN keeps its register sign", FP(fmsub(1.0, 1.0, D(kSnanNegB))), kQnanNegB, kQnanNegB},
      {"fmadd(0, inf, 1)", FP(fmadd(0.0, D(kInf), 1.0)), kNan0, kNan1},
      {"fmadd rounds once", FP(fmadd(1.0 + 0x1p-30, 1.0 + 0x1p-30, -(1.0 + 0x1p-29))), bits_of(0x1p-60),
       bits_of(0x1p-60)},
      {"fnmadd(1, 1, -1)", FP(fnmadd(1.0, 1.0, -1.0)), kNegZero, 0},
      {"fnmsub(1, 1, 1)", FP(fnmsub(1.0, 1.0, 1.0)), kNegZero, 0},
      {"fnmadd(2, 3, 1)", FP(fnmadd(2.0, 3.0, 1.0)), bits_of(-7.0), bits_of(-7.0)},
      {"fnmsub(2, 3, 1)", FP(fnmsub(2.0, 3.0, 1.0)), bits_of(-5.0), bits_of(-5.0)},
      {"fnmadd of a NaN keeps its sign", FP(fnmadd(D(kSnanNegB), 1.0, 1.0)), kQnanNegB, kQnanNegB},
      {"fnmadd(0, inf, 1)", FP(fnmadd(0.0, D(kInf), 1.0)), kNan0, kNan1},
      {"fmadds halfway, residual positive", FP(fmadds(kHalfA, kHalfA, kHalfB)), 0x3FF0000020000000,
       0x3FF0000000000000},
      {"fmadds halfway, negative", FP(fmadds(-kHalfA, kHalfA, -kHalfB)), 0xBFF0000020000000, 0xBFF0000000000000},
      {"fmadds halfway, residual negative", FP(fmadds(kHalfA, 0x1.ffff8p-13, 1.0)), 0x3FF0000000000000,
       0x3FF0000000000000},
      {"fmsubs halfway", FP(fmsubs(kHalfA, kHalfA, -kHalfB)), 0x3FF0000020000000, 0x3FF0000000000000},
      {"fnmadds halfway", FP(fnmadds(kHalfA, kHalfA, kHalfB)), 0xBFF0000020000000, 0xBFF0000000000000},
      {"fnmsubs halfway", FP(fnmsubs(kHalfA, kHalfA, -kHalfB)), 0xBFF0000020000000, 0xBFF0000000000000},
      {"fmadds uses the rounded multiplier", FP(fmadds(1.5, D(0x3FF0000008000000), 0.0)), 0x3FF8000020000000,
       0x3FF8000020000000},
      {"fmadds with a subnormal multiplier", FP(fmadds(0x1p1000, D(0x0000000123456789), 0.0)),
       bits_of(0x1.234568p-42), bits_of(0x1.2p-42)},
      // frC is the unrounded NaN in mode 0, the rounded -infinity in mode 1.
      {"fmadds NaN rule sees frC", FP(fmadds(0.0, D(0xFFF0000000000001), 1.0)), 0xFFF8000000000000, kNan1},
      {"fmadds: frB's NaN rounded to single", FP(fmadds(1.0, 1.0, D(kSnanA))), 0x7FFC000000000000,
       0x7FFC000000000000},
      {"fnmadds(1, 1, -1)", FP(fnmadds(1.0, 1.0, -1.0)), kNegZero, 0},
      {"fnmsubs(1, 1, 1)", FP(fnmsubs(1.0, 1.0, 1.0)), kNegZero, 0},
      {"fnmadds(0, inf, 1)", FP(fnmadds(0.0, D(kInf), 1.0)), kNan0, kNan1},
      {"fnmadds of a NaN keeps its sign", FP(fnmadds(D(0xFFF4000000000000), 1.0, 1.0)), 0xFFFC000000000000,
       0xFFFC000000000000},
      {"fnmsubs: frB before frC", FP(fnmsubs(1.0, D(kSnanA), D(kSnanNegB))), 0xFFF8000000000000,
       0xFFF8000000000000},
  };
  expect_cases(cases);
}

// The single fused operations take a shorter way than the library fma when
// the product is exact in double precision; over operands of every kind
// (singles, short and full doubles, both ends of the exponent range,
// subnormals, zeros, infinities, NaNs) it must give the library's bits.
TEST(FpOps, ShortMultiplierFmaIsTheLibraryFma) {
  // The fixed seed repeats the same operands on each run, so a failure can be reproduced. No
  // ModeScope is set here: the test runs in console semantics, the mode each ModeScope leaves
  // behind, and that decides how round_multiplier treats subnormals.
  std::mt19937_64 random(40);
  // Draws 64 random bits, then forces the exponent field into one of the ranges below. Sign and
  // fraction stay random, except that the zero case clears the fraction too.
  const auto operand = [&random](bool short_significand) {
    u64 bits = random();
    switch (random() % 8) {
      case 0: bits &= 0x800FFFFFFFFFFFFFull; break;                                  // subnormal or zero
      case 1: bits |= 0x7FF0000000000000ull; break;                                  // infinity or NaN
      // Biased exponents 0 to 39, where products underflow and an addend can itself be subnormal.
      case 2: bits = (bits & 0x800FFFFFFFFFFFFFull) | (u64(random() % 40) << 52); break;  // tiny
      // Biased exponents 2007 to 2046, the last being the largest finite one, so that products and
      // sums overflow.
      case 3: bits = (bits & 0x800FFFFFFFFFFFFFull) | (u64(2046 - random() % 40) << 52); break;  // huge
      case 4: bits &= kSignBit; break;                                               // ±0
      // Exponents from 2^-64 to 2^63, close enough together that product and addend often overlap,
      // cancel or round against each other.
      default: bits = (bits & 0x800FFFFFFFFFFFFFull) | (u64(1023 - 64 + random() % 128) << 52); break;
    }
    // Clearing 29 bits leaves the 24 significant bits of a single; clearing 25 leaves 28. With a
    // multiplier of at most 25 bits, 28 is the widest factor whose product still fits the 53 bits
    // of a double exactly. The mask is applied last, so it shortens the operands of each class,
    // NaN payloads included.
    if (short_significand) bits &= ~u64(random() % 2 ? 0x1FFFFFFF : 0x1FFFFFF);  // a single, or 28 bits
    return D(bits);
  };
  for (int i = 0; i < 200000; ++i) {
    // Every fourth round takes a full-width factor, whose product with the multiplier is in
    // general not exact in double precision; the result has to match the library there as well.
    const f64 a = operand(i % 4 != 0);
    // The function under test relies on a multiplier that is already shortened, so the operand
    // passes through round_multiplier first, as the name of the function's second factor demands.
    const f64 m = round_multiplier(operand(false));
    const f64 d = operand(i % 2 == 0);
    const f64 expected = std::fma(a, m, d);
    const f64 got = detail::fused_with_short_multiplier(a, m, d);
    // Only NaN-ness is compared here, since sign and payload of the NaN that std::fma returns are
    // not fixed across platforms. Other results must match bit for bit, and the first mismatch
    // ends the test.
    if (is_nan(expected)) EXPECT_TRUE(is_nan(got)) << fmt::format("{:a} {:a} {:a}", a, m, d);
    else ASSERT_EQ(bits_of(got), bits_of(expected)) << fmt::format("{:a} * {:a} + {:a}", a, m, d);
  }
}

// The estimates are the same in both modes, even for invalid input: frsqrte of a negative number
// gives kNan0 in mode 1 too. They are close but not exact, so fres(2) lies just under 0.5, and the
// expected bits must not be replaced by computed reciprocals.
TEST(FpOps, Estimates) {
  // The range ends of fres have rows of their own: for the tiny nonzero inputs here the result is
  // the largest finite single with the operand's sign, not infinity, which is left to ±0; 2^125
  // still gives a number and 2^126 gives 0. The last two rows share an operand: frsqrte keeps the
  // low bits 0x14000000, which lie above half a single's last place, so ps_rsqrte rounds up.
  const Case cases[] = {
      {"fres(2)", FP(fres_estimate(2.0)), 0x3FDFFF0000000000, 0x3FDFFF0000000000},
      {"fres(-2)", FP(fres_estimate(-2.0)), 0xBFDFFF0000000000, 0xBFDFFF0000000000},
      {"fres(1.5): row 16", FP(fres_estimate(1.5)), 0x3FE5550000000000, 0x3FE5550000000000},
      {"fres: the step is halved and rounded", FP(fres_estimate(D(0x3FF0002000000000))), 0x3FEFFEC1E0000000,
       0x3FEFFEC1E0000000},
      {"fres(+0)", FP(fres_estimate(0.0)), kInf, kInf},
      {"fres(-0)", FP(fres_estimate(-0.0)), kNegInf, kNegInf},
      {"fres(+inf)", FP(fres_estimate(D(kInf))), 0, 0},
      {"fres(-inf)", FP(fres_estimate(D(kNegInf))), kNegZero, kNegZero},
      {"fres(NaN) keeps the whole payload", FP(fres_estimate(D(kSnanPayload1))), 0x7FF8000000000001,
       0x7FF8000000000001},
      {"fres(-subnormal)", FP(fres_estimate(D(0x8000000000000001))), 0xC7EFFFFFE0000000, 0xC7EFFFFFE0000000},
      {"fres(2^-129)", FP(fres_estimate(0x1p-129)), 0x47EFFFFFE0000000, 0x47EFFFFFE0000000},
      {"fres(2^125)", FP(fres_estimate(0x1p125)), 0x381FFF0000000000, 0x381FFF0000000000},
      {"fres(2^126)", FP(fres_estimate(0x1p126)), 0, 0},
      {"fres is the estimate", FP(fres(2.0)), 0x3FDFFF0000000000, 0x3FDFFF0000000000},
      {"frsqrte(1): row 16", FP(frsqrte_estimate(1.0)), 0x3FEFFE8000000000, 0x3FEFFE8000000000},
      {"frsqrte(4)", FP(frsqrte_estimate(4.0)), 0x3FDFFE8000000000, 0x3FDFFE8000000000},
      {"frsqrte(2): row 0", FP(frsqrte_estimate(2.0)), 0x3FE69FA000000000, 0x3FE69FA000000000},
      {"frsqrte: the step is added", FP(frsqrte_estimate(D(0x4000002000000000))), 0x3FE69F8A60000000,
       0x3FE69F8A60000000},
      {"frsqrte(2^-1074)", FP(frsqrte_estimate(D(1))), 0x617FFE8000000000, 0x617FFE8000000000},
      {"frsqrte(+0)", FP(frsqrte_estimate(0.0)), kInf, kInf},
      {"frsqrte(-0)", FP(frsqrte_estimate(-0.0)), kNegInf, kNegInf},
      {"frsqrte(-1)", FP(frsqrte_estimate(-1.0)), kNan0, kNan0},
      {"frsqrte(-inf)", FP(frsqrte_estimate(D(kNegInf))), kNan0, kNan0},
      {"frsqrte(+inf)", FP(frsqrte_estimate(D(kInf))), 0, 0},
      {"frsqrte(NaN)", FP(frsqrte_estimate(D(kSnanNegB))), kQnanNegB, kQnanNegB},
      {"frsqrte is not rounded to single", FP(frsqrte(D(0x4001002000000000))), 0x3FE5F2CC34000000,
       0x3FE5F2CC34000000},
      {"ps_rsqrte rounds to single", FP(ps_rsqrte({D(0x4001002000000000), 1.0}).ps0), 0x3FE5F2CC40000000,
       0x3FE5F2CC40000000},
  };
  expect_cases(cases);
}

// Rounding is to nearest with ties to even, in both modes alike. A NaN is quieted as well as
// shortened: if its payload lies only in bits 0-28, dropping those bits alone would leave the
// pattern of an infinity. That is where to_single differs from round_multiplier, which does let
// such a NaN become one.
TEST(FpOps, SingleRounding) {
  const Case cases[] = {
      {"NaN with payload only in bits 0-28, negative", FP(to_single(D(0xFFF0000010000000))), 0xFFF8000000000000,
       0xFFF8000000000000},
      {"NaN with payload only in bits 0-28", FP(to_single(D(kSnanPayload1))), kNan0, kNan0},
      {"signalling NaN keeps its upper payload", FP(to_single(D(0x7FF4000000000001))), 0x7FFC000000000000,
       0x7FFC000000000000},
      {"tie to even", FP(to_single(1.0 + 0x1p-24)), bits_of(1.0), bits_of(1.0)},
      {"above the tie", FP(to_single(1.0 + 0x1p-24 + 0x1p-52)), 0x3FF0000020000000, 0x3FF0000020000000},
      {"half the smallest subnormal", FP(to_single(0x1p-150)), 0, 0},
      {"above half the smallest subnormal", FP(to_single(0x1p-150 + 0x1p-200)), bits_of(0x1p-149),
       bits_of(0x1p-149)},
      {"overflow", FP(to_single(1e300)), kInf, kInf},
      {"frsp", FP(frsp(D(0x7FF4000000000001))), 0x7FFC000000000000, 0x7FFC000000000000},
  };
  expect_cases(cases);
}

// In mode 0 stfs rearranges bits and never rounds. In the normal path it keeps bits 63-62 and
// 58-29 of the double, so 1e300 (0x7E37E43C8800759C) is stored as 0x71BF21E4 where mode 1 stores
// infinity. From 2^-149 up to the smallest normal single it shifts the fraction into a subnormal
// and truncates: 1.5 * 2^-149 gives 1, while mode 1 rounds the tie to 2.
TEST(FpOps, SingleStoresAndLoads) {
  // The quantized store has rules of its own: mode 0 flushes anything below 2^-126 to a zero of
  // the same sign and leaves a signalling NaN signalling, while mode 1 keeps subnormals and quiets
  // the NaN. The loads widen exactly in both modes and quiet nothing: 0x7F800001 has its payload
  // bit moved up by 29 places.
  const Case cases[] = {
      {"stfs 2^-149", WORD(stfs_bits(0x1p-149)), 0x00000001, 0x00000001},
      {"stfs 2^-150: plain bit selection", WORD(stfs_bits(0x1p-150)), 0x34800000, 0x00000000},
      {"stfs 1.5 * 2^-149 truncates", WORD(stfs_bits(0x1.8p-149)), 0x00000001, 0x00000002},
      {"stfs -2^-130", WORD(stfs_bits(-0x1p-130)), 0x80080000, 0x80080000},
      {"stfs 1e300 is not clamped", WORD(stfs_bits(1e300)), 0x71BF21E4, 0x7F800000},
      {"stfs truncates the fraction", WORD(stfs_bits(1.0 + 0x1p-24 + 0x1p-30)), 0x3F800000, 0x3F800001},
      {"stfs signalling NaN stays signalling", WORD(stfs_bits(D(0x7FF4000000000000))), 0x7FA00000, 0x7FA00000},
      {"stfs signalling NaN with a low payload", WORD(stfs_bits(D(kSnanPayload1))), 0x7F800000, 0x7F800000},
      {"stfs negative quiet NaN", WORD(stfs_bits(D(0xFFF8000000000001))), 0xFFC00000, 0xFFC00000},
      {"stfs -0", WORD(stfs_bits(-0.0)), 0x80000000, 0x80000000},
      {"psq store 2^-130", WORD(ps_store_bits(0x1p-130)), 0x00000000, 0x00080000},
      {"psq store -2^-130", WORD(ps_store_bits(-0x1p-130)), 0x80000000, 0x80080000},
      {"psq store 2^-127", WORD(ps_store_bits(0x1p-127)), 0x00000000, 0x00400000},
      {"psq store 2^-126", WORD(ps_store_bits(0x1p-126)), 0x00800000, 0x00800000},
      {"psq store a subnormal double", WORD(ps_store_bits(D(1))), 0x00000000, 0x00000000},
      {"psq store -0", WORD(ps_store_bits(-0.0)), 0x80000000, 0x80000000},
      {"psq store 1", WORD(ps_store_bits(1.0)), 0x3F800000, 0x3F800000},
      {"psq store signalling NaN", WORD(ps_store_bits(D(0x7FF4000000000000))), 0x7FA00000, 0x7FE00000},
      {"lfs 0x00000001", FP(single_to_double(0x00000001)), 0x36A0000000000000, 0x36A0000000000000},
      {"lfs largest subnormal", FP(single_to_double(0x007FFFFF)), 0x380FFFFFC0000000, 0x380FFFFFC0000000},
      {"lfs -2^-127", FP(single_to_double(0x80400000)), 0xB800000000000000, 0xB800000000000000},
      {"lfs signalling NaN stays signalling", FP(single_to_double(0x7F800001)), 0x7FF0000020000000,
       0x7FF0000020000000},
      {"lfs negative quiet NaN", FP(single_to_double(0xFFC00000)), 0xFFF8000000000000, 0xFFF8000000000000},
      {"lfs -inf", FP(single_to_double(0xFF800000)), kNegInf, kNegInf},
      {"lfs -0", FP(single_to_double(0x80000000)), kNegZero, kNegZero},
      {"lfs 1", FP(single_to_double(0x3F800000)), 0x3FF0000000000000, 0x3FF0000000000000},
  };
  expect_cases(cases);
}

// The integer sits in the low word under a high word of 0xFFF80000. In mode 0 bit 32 is set as
// well when a negative operand, -0 included, converts to zero, so the sign is not lost.
// Out-of-range values saturate, and a NaN gives 0x80000000.
TEST(FpOps, IntegerConversions) {
  // Rounding comes before the range check: 2^31 - 0.5 ties to the even 2^31, which no longer fits
  // and saturates, while -2^31 - 0.5 ties to -2^31, which does fit.
  const Case cases[] = {
      {"fctiw_bits(-0.3, 0)", WORD(fctiw_bits(-0.3, 0)), 0xFFF8000100000000, 0xFFF8000000000000},
      {"fctiw(-0.3)", FP(fctiw(-0.3)), 0xFFF8000100000000, 0xFFF8000000000000},
      {"fctiwz(-0.3)", FP(fctiwz(-0.3)), 0xFFF8000100000000, 0xFFF8000000000000},
      {"fctiw(-0.5): ties to even", FP(fctiw(-0.5)), 0xFFF8000100000000, 0xFFF8000000000000},
      {"fctiw(-0)", FP(fctiw(-0.0)), 0xFFF8000100000000, 0xFFF8000000000000},
      {"fctiw(0.3)", FP(fctiw(0.3)), 0xFFF8000000000000, 0xFFF8000000000000},
      {"fctiw(2.5)", FP(fctiw(2.5)), 0xFFF8000000000002, 0xFFF8000000000002},
      {"fctiw(3.5)", FP(fctiw(3.5)), 0xFFF8000000000004, 0xFFF8000000000004},
      {"fctiw(-2.5)", FP(fctiw(-2.5)), 0xFFF80000FFFFFFFE, 0xFFF80000FFFFFFFE},
      {"fctiwz(2.7)", FP(fctiwz(2.7)), 0xFFF8000000000002, 0xFFF8000000000002},
      {"fctiwz(-2.7)", FP(fctiwz(-2.7)), 0xFFF80000FFFFFFFE, 0xFFF80000FFFFFFFE},
      {"fctiw(NaN)", FP(fctiw(D(kQnanNegB))), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiwz(NaN)", FP(fctiwz(D(kSnanA))), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiw(3e9)", FP(fctiw(3e9)), 0xFFF800007FFFFFFF, 0xFFF800007FFFFFFF},
      {"fctiw(-3e9)", FP(fctiw(-3e9)), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiw(+inf)", FP(fctiw(D(kInf))), 0xFFF800007FFFFFFF, 0xFFF800007FFFFFFF},
      {"fctiw(-inf)", FP(fctiw(D(kNegInf))), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiw(2^31 - 0.5) rounds up and saturates", FP(fctiw(2147483647.5)), 0xFFF800007FFFFFFF,
       0xFFF800007FFFFFFF},
      {"fctiw(2^31 - 0.6)", FP(fctiw(2147483647.4)), 0xFFF800007FFFFFFF, 0xFFF800007FFFFFFF},
      {"fctiw(-2^31 - 0.5) rounds to even", FP(fctiw(-2147483648.5)), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiw(-2^31 + 0.6)", FP(fctiw(-2147483647.4)), 0xFFF8000080000001, 0xFFF8000080000001},
      {"fctiwz(2^31 - 0.1)", FP(fctiwz(2147483647.9)), 0xFFF800007FFFFFFF, 0xFFF800007FFFFFFF},
      {"fctiwz(-2^31 - 0.9)", FP(fctiwz(-2147483648.9)), 0xFFF8000080000000, 0xFFF8000080000000},
      {"fctiw(2^52 + 1)", FP(fctiw(4503599627370497.0)), 0xFFF800007FFFFFFF, 0xFFF800007FFFFFFF},
      {"fctiw(-(2^52 + 1))", FP(fctiw(-4503599627370497.0)), 0xFFF8000080000000, 0xFFF8000080000000},
  };
  expect_cases(cases);
}

// fsel takes frC when the first operand is at least zero, which includes -0, and frB otherwise, so
// a NaN falls to frB. The sign moves touch bit 63 only and leave a signalling NaN signalling. A
// compare sets exactly one of 8, 4, 2 and 1.
TEST(FpOps, SelectsAndSignMoves) {
  const Case cases[] = {
      {"fsel(-0) takes frC", FP(fsel(-0.0, 1.0, 2.0)), bits_of(1.0), bits_of(1.0)},
      {"fsel(NaN) takes frB", FP(fsel(D(kNan0), 1.0, 2.0)), bits_of(2.0), bits_of(2.0)},
      {"fsel(-tiny) takes frB", FP(fsel(-0x1p-1074, 1.0, 2.0)), bits_of(2.0), bits_of(2.0)},
      {"fneg of a NaN flips only the sign", FP(fneg(D(kSnanA))), 0xFFF4000000000AAA, 0xFFF4000000000AAA},
      {"fabs", FP(fabs(D(kQnanNegB))), 0x7FF80000000000BB, 0x7FF80000000000BB},
      {"fnabs", FP(fnabs(1.0)), bits_of(-1.0), bits_of(-1.0)},
      {"fcmp less", WORD(fcmp_result(1.0, 2.0)), 8, 8},
      {"fcmp greater", WORD(fcmp_result(2.0, 1.0)), 4, 4},
      {"fcmp -0 = +0", WORD(fcmp_result(-0.0, 0.0)), 2, 2},
      {"fcmp unordered", WORD(fcmp_result(D(kSnanA), 0.0)), 1, 1},
  };
  expect_cases(cases);
}

// Compares bits, so that a signalling NaN copied by a merge equals itself and -0 is not taken for
// +0.
bool same_bits(Fpr x, Fpr y) { return bits_of(x.ps0) == bits_of(y.ps0) && bits_of(x.ps1) == bits_of(y.ps1); }

// Distinct lanes show that each paired-single operation reads the lanes it
// should: a = (2, 3), c = (5, 7), b = (11, 13).
TEST(FpOps, PairedSingleLanes) {
  const Fpr a{2.0, 3.0}, c{5.0, 7.0}, b{11.0, 13.0};
  // Holds finished results, unlike Case: the operations run while the table is built, once, in
  // console semantics.
  struct Lanes {
    const char* what;
    Fpr got;
    Fpr expected;
  };
  // Argument order follows the operation: the multiply-adds take c before b, the sums take b
  // before c. ps_madds0 uses c's lane 0 twice, 2 * 5 + 11 = 21 and 3 * 5 + 13 = 28. ps_sum0 adds
  // a's lane 0 to b's lane 1, 2 + 13 = 15, and fills the other lane from c.
  const Lanes cases[] = {
      {"ps_add", ps_add(a, b), {13, 16}},
      {"ps_sub", ps_sub(a, b), {-9, -10}},
      {"ps_mul", ps_mul(a, c), {10, 21}},
      {"ps_div", ps_div(a, b), {f64(2.0f / 11.0f), f64(3.0f / 13.0f)}},
      {"ps_muls0", ps_muls0(a, c), {10, 15}},
      {"ps_muls1", ps_muls1(a, c), {14, 21}},
      {"ps_madd", ps_madd(a, c, b), {21, 34}},
      {"ps_msub", ps_msub(a, c, b), {-1, 8}},
      {"ps_nmadd", ps_nmadd(a, c, b), {-21, -34}},
      {"ps_nmsub", ps_nmsub(a, c, b), {1, -8}},
      {"ps_madds0", ps_madds0(a, c, b), {21, 28}},
      {"ps_madds1", ps_madds1(a, c, b), {25, 34}},
      {"ps_sum0", ps_sum0(a, b, c), {15, 7}},
      {"ps_sum1", ps_sum1(a, b, c), {5, 15}},
      {"ps_sum0 rounds the copied lane", ps_sum0(a, b, {5, 1.0 + 0x1p-30}), {15, 1}},
      {"ps_sum1 rounds the copied lane", ps_sum1(a, b, {1.0 + 0x1p-30, 7}), {1, 15}},
      {"ps_add rounds each lane", ps_add({1.0, 1.0}, {0x1p-30, 0x1p-23}), {1.0, 1.0 + 0x1p-23}},
      {"ps_res", ps_res({2.0, -0.0}), {D(0x3FDFFF0000000000), D(kNegInf)}},
      {"ps_rsqrte", ps_rsqrte({1.0, 4.0}), {D(0x3FEFFE8000000000), D(0x3FDFFE8000000000)}},
      {"ps_sel", ps_sel({-1.0, -0.0}, c, b), {11, 7}},
      {"ps_neg", ps_neg(b), {-11, -13}},
      {"ps_abs", ps_abs({-1.0, 2.0}), {1, 2}},
      {"ps_nabs", ps_nabs({-1.0, 2.0}), {-1, -2}},
      {"ps_mr", ps_mr(c), {5, 7}},
      {"ps_merge00", ps_merge00(a, b), {2, 11}},
      {"ps_merge01", ps_merge01(a, b), {2, 13}},
      {"ps_merge10", ps_merge10(a, b), {3, 11}},
      {"ps_merge11", ps_merge11(a, b), {3, 13}},
      {"ps_merge copies bits unrounded", ps_merge00({1.0 + 0x1p-40, 0}, {D(kSnanA), 0}),
       {1.0 + 0x1p-40, D(kSnanA)}},
  };
  for (const Lanes& l : cases)
    EXPECT_TRUE(same_bits(l.got, l.expected))
        << fmt::format("{}: got ({}, {}), expected ({}, {})", l.what, l.got.ps0, l.got.ps1, l.expected.ps0,
                       l.expected.ps1);
}

// The steps share one register set and each expects what the previous ones left, so inserting or
// moving a step changes the values after it. Bits and fields count from the top, as in the PowerPC
// manuals: field 0 is the highest nibble.
TEST(FpOps, CompareAndFpscrInstructions) {
  rt::Regs regs;
  // Starts with all bits set, so that a wrongly cleared neighbouring field would show as well as a
  // wrongly written one.
  regs.cr = 0xFFFFFFFF;
  regs.fpscr = 0xA0000F00;
  fcmp(regs, 3, D(kSnanA), 1.0);
  EXPECT_EQ(regs.cr, 0xFFF1FFFFu) << "unordered into CR field 3 only";
  EXPECT_EQ(regs.fpscr, 0xA0001F00u) << "the FPCC nibble only, no exception bits";
  // The new code replaces the old one instead of being merged in: the FPCC nibble goes from 1 to
  // 8, not to 9, and CR field 3 keeps its 1.
  fcmp(regs, 0, 1.0, 2.0);
  EXPECT_EQ(regs.cr, 0x8FF1FFFFu);
  EXPECT_EQ(regs.fpscr, 0xA0008F00u);

  EXPECT_EQ(bits_of(mffs(regs)), 0xFFF80000A0008F00u);

  record_fpscr_in_cr1(regs);
  EXPECT_EQ(regs.cr, 0x8AF1FFFFu) << "CR1 takes FPSCR bits 0-3";

  // Only the low word 0x9ABCDEF0 of the double counts. Its top nibble 9 replaces the A and its
  // lowest nibble 0 is written over a 0; the six fields in between are not selected and stay.
  mtfsf(regs, 0x81, D(0x12345678'9ABCDEF0));
  EXPECT_EQ(regs.fpscr, 0x90008F00u) << "the top FM bit selects FPSCR bits 0-3, the lowest bits 28-31";

  mtfsfi(regs, 7, 0xD);
  EXPECT_EQ(regs.fpscr, 0x90008F0Du);
  mtfsb1(regs, 1);
  EXPECT_EQ(regs.fpscr, 0xD0008F0Du);
  mtfsb0(regs, 0);
  EXPECT_EQ(regs.fpscr, 0x50008F0Du);

  // Copies FPSCR field 4, the FPCC nibble 8 left by the last compare, into CR field 2.
  mcrfs(regs, 2, 4);
  EXPECT_EQ(regs.cr, 0x8A81FFFFu);
  EXPECT_EQ(regs.fpscr, 0x50008F0Du) << "mcrfs clears nothing";

  // An invalid operation, yet the arithmetic functions receive no registers and so leave no
  // exception bit in the FPSCR.
  fadd(D(kInf), D(kNegInf));
  EXPECT_EQ(regs.fpscr, 0x50008F0Du);
}

TEST(FpMode, IsPerThreadAndStartsInConsoleSemantics) {
  // Set before the other thread starts, so that a mode shared or inherited between threads would
  // be seen there.
  ModeScope scope(kHostSemantics);
  // A value that is neither mode, so the check fails if the thread never stores what it read.
  u8 seen = 0xFF;
  u64 nan = 0;
  std::thread other([&] {
    seen = fp_mode;
    nan = bits_of(fadd(D(kInf), D(kNegInf)));
  });
  // The join orders the thread's writes to seen and nan before the reads below; without it they
  // would be a data race.
  other.join();
  EXPECT_EQ(seen, kConsoleSemantics);
  EXPECT_EQ(nan, kNan0);
  EXPECT_EQ(fp_mode, kHostSemantics) << "another thread's mode is its own";
  EXPECT_EQ(bits_of(fadd(D(kInf), D(kNegInf))), kNan1);
}

// Kept out of line, with operands the compiler cannot see, so that it meets a
// plain a*c + b it would fuse if contraction were allowed.
[[gnu::noinline]] f64 product_plus(f64 a, f64 c, f64 b) { return a * c + b; }

TEST(FpBuild, ProductPlusSumIsNotContracted) {
  // Volatile keeps the compiler from working out the sums at build time, where the contraction
  // under test would not take place.
  volatile f64 x = 1.0 + 0x1p-30;
  volatile f64 sum = -(1.0 + 0x1p-29);
  // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60: rounded first, the 2^-60 is lost.
  EXPECT_EQ(bits_of(product_plus(x, x, sum)), 0u)
      << "a*c + b was contracted into a fused multiply-add; build with -ffp-contract=off";
  // The fused operations must keep it: the host fma has to round once.
  EXPECT_EQ(fmadd(x, x, sum), 0x1p-60);
}

}  // namespace
}  // namespace korv::ppc
