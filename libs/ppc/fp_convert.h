#pragma once
// fctiw and fctiwz: the integer in the low word of the register image, with
// the console's fixed high word.
#include "base/inline.h"
#include "ppc/fp_bits.h"

namespace korv::ppc {

namespace detail {

KORV_ALWAYS_INLINE i32 saturate_to_i32(f64 integral) {
  if (is_nan(integral) || integral < -2147483648.0) return INT32_MIN;
  if (integral >= 2147483648.0) return INT32_MAX;
  return i32(integral);
}

}  // namespace detail

// The register image of fctiw/fctiwz with integer n: 0xFFF80000 above n,
// except that console semantics mark a zero from a negative source (-0, or a
// negative value that rounded or truncated to 0) in the high word.
KORV_ALWAYS_INLINE u64 fctiw_bits(f64 x, i32 n) {
  if (n == 0 && (bits_of(x) & kSignBit) && fp_mode == kConsoleSemantics) [[unlikely]]
    return 0xFFF8000100000000ull;
  return 0xFFF8000000000000ull | u32(n);
}

// To nearest, ties to even, whatever the rounding-mode bits say; saturating,
// a NaN giving INT32_MIN.
KORV_ALWAYS_INLINE i32 round_to_i32(f64 x) {
  constexpr f64 kTwo52 = 4503599627370496.0;
  const f64 integral = (bits_of(x) & kSignBit) ? (x - kTwo52) + kTwo52 : (x + kTwo52) - kTwo52;
  return detail::saturate_to_i32(integral);
}

// Toward zero, with the same saturation. The host conversion truncates.
KORV_ALWAYS_INLINE i32 truncate_to_i32(f64 x) {
  if (!(x > -2147483649.0)) return INT32_MIN;  // a NaN, or below -2^31 once truncated
  if (x >= 2147483648.0) return INT32_MAX;
  return i32(x);
}

// The new ps0 of fctiw and fctiwz.
KORV_ALWAYS_INLINE f64 fctiw(f64 b) { return double_of(fctiw_bits(b, round_to_i32(b))); }
KORV_ALWAYS_INLINE f64 fctiwz(f64 b) { return double_of(fctiw_bits(b, truncate_to_i32(b))); }

}  // namespace korv::ppc
