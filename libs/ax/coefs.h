#pragma once
// The polyphase resampler's coefficient table: three four-tap filters of 128
// phases each, then a mostly zero fourth block, in 16-bit fixed point.
#include <array>

#include "base/ints.h"

namespace korv::ax {

inline constexpr u32 kCoefficientCount = 2048;
inline constexpr u32 kFilterLength = 512;  // 128 phases of 4 taps

using CoefficientTable = std::array<i16, kCoefficientCount>;

// Computed from windowed-sinc prototypes, then 22 entries are fixed up;
// always the same table.
CoefficientTable build_coefficient_table();

// The modified Bessel function of the first kind of order zero, by the
// Chebyshev expansions of the Cephes library.
double bessel_i0(double x);

}  // namespace korv::ax
