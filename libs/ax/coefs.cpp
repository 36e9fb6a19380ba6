/*
 * Builds the resampler's table by sampling windowed sinc curves, normalising them and rounding to
 * 16 bits. build_coefficient_table has build_filter fill three blocks of 512 entries, then patches
 * single entries from kCorrections; the fourth block keeps its zeros except where a correction
 * lands. The Kaiser window of filter 1 rests on bessel_i0, which sums Chebyshev series.
 */
#include "ax/coefs.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace korv::ax {
namespace {

// Chebyshev coefficients of exp(-x) I0(x) on [0, 8], in x / 2 - 2.
constexpr double kI0Low[30] = {
    -4.41534164647933937950E-18, 3.33079451882223809783E-17,  -2.43127984654795469359E-16,
    1.71539128555513303061E-15,  -1.16853328779934516808E-14, 7.67618549860493561688E-14,
    -4.85644678311192946090E-13, 2.95505266312963983461E-12,  -1.72682629144155570723E-11,
    9.67580903537323691224E-11,  -5.18979560163526290666E-10, 2.65982372468238665035E-9,
    -1.30002500998624804212E-8,  6.04699502254191894932E-8,   -2.67079385394061173391E-7,
    1.11738753912010371815E-6,   -4.41673835845875056359E-6,  1.64484480707288970893E-5,
    -5.75419501008210370398E-5,  1.88502885095841655729E-4,   -5.76375574538582365885E-4,
    1.63947561694133579842E-3,   -4.32430999505057594430E-3,  1.05464603945949983183E-2,
    -2.37374148058994688156E-2,  4.93052842396707084878E-2,   -9.49010970480476444210E-2,
    1.71620901522208775349E-1,   -3.04682672343198398683E-1,  6.76795274409476084995E-1,
};

// Chebyshev coefficients of exp(-x) sqrt(x) I0(x) above 8, in 32 / x - 2.
constexpr double kI0High[25] = {
    -7.23318048787475395456E-18, -4.83050448594418207126E-18, 4.46562142029675999901E-17,
    3.46122286769746109310E-17,  -2.82762398051658348494E-16, -3.42548561967721913462E-16,
    1.77256013305652638360E-15,  3.81168066935262242075E-15,  -9.55484669882830764870E-15,
    -4.15056934728722208663E-14, 1.54008621752140982691E-14,  3.85277838274214270114E-13,
    7.18012445138366623367E-13,  -1.79417853150680611778E-12, -1.32158118404477131188E-11,
    -3.14991652796324136454E-11, 1.18891471078464383424E-11,  4.94060238822496958910E-10,
    3.39623202570838634515E-9,   2.26666899049817806459E-8,   2.04891858946906374183E-7,
    2.89137052083475648297E-6,   6.88975834691682398426E-5,   3.36911647825569408990E-3,
    8.04490411014108831608E-1,
};

// Clenshaw's recurrence, so the coefficients must run from the highest order down to the constant
// term. x must lie in [-2, 2]; being already doubled, it needs no factor of 2 in the loop.
template <int N>
double chebyshev(double x, const double (&c)[N]) {
  double b0 = c[0];
  double b1 = 0.0;
  double b2 = 0.0;
  for (int i = 1; i < N; ++i) {
    b2 = b1;
    b1 = b0;
    b0 = x * b1 - b2 + c[i];
  }
  return 0.5 * (b0 - b2);
}

// Round to nearest with ties to even, whatever the FPU's rounding mode.
double round_half_even(double v) {
  // 2.5 gives down = 2, which is even, so 2; 3.5 gives 3, odd, so 4. For -2.5 floor gives -3 and
  // the result is -2.
  const double down = std::floor(v);
  const double rest = v - down;
  if (rest > 0.5) return down + 1.0;
  if (rest < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

i64 saturate_to_i64(double v) {
  if (std::isnan(v)) return 0;
  // 2^63 is the first double too large for i64; casting it or a NaN would be undefined behaviour,
  // hence the tests before the cast.
  if (v >= 9223372036854775808.0) return std::numeric_limits<i64>::max();
  if (v < -9223372036854775808.0) return std::numeric_limits<i64>::min();
  return i64(v);
}

struct Correction {
  u32 index;
  i16 value;
};

// Entries where the console's table departs from its computed prototype.
constexpr Correction kCorrections[] = {
    {59, 101},     {67, 118},    {202, 13409}, {226, 14191}, {440, 127},   {504, 9},
    {508, 3},      {553, 25980}, {561, 25852}, {601, 24899}, {645, 23295}, {1110, 4143},
    {1128, -2040}, {1169, 27151}, {1521, 512}, {1526, 32613}, {1627, 0},   {1643, 0},
    {1644, 1778},  {1790, 8},    {1827, -32},  {1894, 627},
};

constexpr double kKaiserBeta = 7.0685834705770345;  // 2.25 pi

void build_filter(u32 filter, i16* out) {
  constexpr double kPi = std::numbers::pi;
  constexpr double kWidth[3] = {0.5, 0.75, 1.0};
  const bool kaiser = filter == 1;
  const double kaiser_norm = bessel_i0(kKaiserBeta);

  double p[kFilterLength];
  for (u32 n = 0; n < kFilterLength; ++n) {
    // 512 points spread over [-2, 2], a step of 4/511, so x = 0 falls between n = 255 and 256; the
    // next line guards the division anyway.
    double x = (double(n) * 0.007827788649706457 - 2.0) * kWidth[filter] * kPi;
    if (x == 0.0) x = 2.220446049250313e-16;
    const double sinc = std::sin(x) / x;
    double window;
    if (kaiser) {
      // t runs from -1 to 1, which keeps the square root's argument from going negative.
      const double t = (double(n) - 255.5) / 255.5;
      window = bessel_i0(kKaiserBeta * std::sqrt(1.0 - t * t)) / kaiser_norm;
    } else {
      window = 0.54 + 0.46 * std::cos((2.0 * double(n) - 511.0) * kPi / 511.0);
    }
    p[n] = sinc * window;
  }

  // Scaled so that the loudest phase has unit gain.
  double largest = -std::numeric_limits<double>::infinity();
  for (u32 j = 0; j < 128; ++j) {
    const double sum = p[j] + p[j + 128] + p[j + 256] + p[j + 384];
    if (sum > largest) largest = sum;
  }

  for (u32 j = 0; j < 128; ++j) {
    for (u32 tap = 0; tap < 4; ++tap) {
      // Phase j takes its taps 128 apart, in reversed phase order: j = 0 reads p[127], p[255],
      // p[383] and p[511], while j = 127 reads p[0], p[128], p[256] and p[384].
      const double v = p[128 * tap + 127 - j] / largest * 32767.0;
      out[4 * j + tap] = i16(u16(u64(saturate_to_i64(round_half_even(v)))));
    }
  }
}

}  // namespace

double bessel_i0(double x) {
  // I0 is even, so the sign can go; both series carry a factor exp(-x) that is multiplied back
  // here. At x = 8 both arguments are 2.
  x = std::fabs(x);
  if (x <= 8.0) return std::exp(x) * chebyshev(x / 2.0 - 2.0, kI0Low);
  return std::exp(x) * chebyshev(32.0 / x - 2.0, kI0High) / std::sqrt(x);
}

CoefficientTable build_coefficient_table() {
  CoefficientTable table{};
  for (u32 filter = 0; filter < 3; ++filter) build_filter(filter, table.data() + kFilterLength * filter);
  // Must follow the filters, which would overwrite entries below 1536.
  for (const Correction& c : kCorrections) table[c.index] = c.value;
  return table;
}

}  // namespace korv::ax
