// The resampling table against the values it must hold, and against a
// recomputation that shares none of its code.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "ax/coefs.h"

namespace {

using namespace korv::ax;

// I0 by its power series, sum of ((x/2)^k / k!)^2, in long double.
long double i0_series(long double x) {
  long double term = 1.0L, sum = 0.0L;
  for (int k = 1; term > 1e-30L * sum || k < 5; ++k) {
    sum += term;
    term *= (x / 2) * (x / 2) / (long double)(k * k);
  }
  return sum;
}

// The unrounded value of entry e of filter f: entry 4j + t holds tap t of
// phase j, which is prototype point 128 t + 127 - j.
std::array<long double, 1536> unrounded_table() {
  std::array<long double, 1536> out{};
  const long double pi = std::numbers::pi_v<long double>;
  for (int f = 0; f < 3; ++f) {
    const long double width = f == 0 ? 0.5L : f == 1 ? 0.75L : 1.0L;
    long double p[512];
    for (int n = 0; n < 512; ++n) {
      const long double x = ((long double)n * 4 / 511 - 2) * width * pi;
      long double window;
      if (f == 1) {
        const long double beta = 2.25L * pi;
        const long double t = ((long double)n - 255.5L) / 255.5L;
        window = i0_series(beta * std::sqrt(1 - t * t)) / i0_series(beta);
      } else {
        window = 0.54L + 0.46L * std::cos((2 * n - 511) * pi / 511);
      }
      p[n] = std::sin(x) / x * window;
    }
    long double largest = 0;
    for (int j = 0; j < 128; ++j) largest = std::max(largest, p[j] + p[j + 128] + p[j + 256] + p[j + 384]);
    for (int e = 0; e < 512; ++e) {
      const int phase = e / 4, tap = e % 4;
      out[512 * f + e] = p[128 * tap + 127 - phase] / largest * 32767;
    }
  }
  return out;
}

const std::map<unsigned, int> kCorrected = {
    {59, 101},     {67, 118},     {202, 13409}, {226, 14191}, {440, 127},    {504, 9},
    {508, 3},      {553, 25980},  {561, 25852}, {601, 24899}, {645, 23295},  {1110, 4143},
    {1128, -2040}, {1169, 27151}, {1521, 512},  {1526, 32613}, {1627, 0},    {1643, 0},
    {1644, 1778},  {1790, 8},     {1827, -32},  {1894, 627},
};

TEST(CoefficientTable, PhasesZeroAndLastOfEachFilter) {
  const CoefficientTable table = build_coefficient_table();
  const struct {
    unsigned filter;
    std::array<int, 4> phase0;
  } cases[] = {
      {0, {6587, 19427, 6709, 0}},
      {1, {3197, 26269, 3331, -31}},
      {2, {-102, 32487, 34, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    for (unsigned t = 0; t < 4; ++t) {
      EXPECT_EQ(table[512 * c.filter + t], c.phase0[t]);
      // Phase 127 mirrors phase 0, but for the corrected oldest tap of filter 0.
      const unsigned mirror = 512 * c.filter + 4 * 127 + t;
      EXPECT_EQ(table[mirror], mirror == 508 ? 3 : c.phase0[3 - t]);
    }
  }
}

TEST(CoefficientTable, TailIsZeroButForItsCorrections) {
  const CoefficientTable table = build_coefficient_table();
  for (unsigned e = 1536; e < 2048; ++e) {
    const int expected = e == 1644 ? 1778 : e == 1790 ? 8 : e == 1827 ? -32 : e == 1894 ? 627 : 0;
    EXPECT_EQ(table[e], expected) << e;
  }
}

TEST(CoefficientTable, MatchesAnIndependentRecomputation) {
  const CoefficientTable table = build_coefficient_table();
  const auto exact = unrounded_table();
  double closest_tie = 1.0;
  for (unsigned e = 0; e < 1536; ++e) {
    const long double v = exact[e];
    closest_tie = std::min(closest_tie, double(std::fabs(std::fabs(v - std::floor(v)) - 0.5L)));
    const auto rounded = (int)std::nearbyint(v);
    const auto corrected = kCorrected.find(e);
    EXPECT_EQ(table[e], corrected == kCorrected.end() ? rounded : corrected->second) << e;
  }
  // Far from ties: any correct sine, cosine and I0 give the same table.
  EXPECT_GT(closest_tie, 0.0015);
  // What two of the corrections replace.
  EXPECT_EQ(std::nearbyint(exact[59]), 97);
  EXPECT_EQ(std::nearbyint(exact[1169]), 27009);
}

TEST(CoefficientTable, IsTheSameEveryTime) {
  EXPECT_EQ(build_coefficient_table(), build_coefficient_table());
}

TEST(BesselI0, AgreesWithItsPowerSeriesOnBothExpansions) {
  for (double x : {0.0, 0.5, 1.0, 3.3, 7.0685834705770345, 8.0, 8.5, 12.0, 20.0, 40.0}) {
    const long double expected = i0_series(x);
    EXPECT_NEAR(bessel_i0(x) / expected, 1.0, 1e-14) << x;
    EXPECT_EQ(bessel_i0(-x), bessel_i0(x)) << x;
  }
}

}  // namespace
