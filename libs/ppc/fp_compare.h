#pragma once
// Floating-point compares and selects.
#include "base/inline.h"
#include "ppc/fp_bits.h"

namespace korv::ppc {

// The four-bit compare result: 8 less, 4 greater, 2 equal, 1 unordered.
KORV_ALWAYS_INLINE u32 fcmp_result(f64 a, f64 b) {
  if (a < b) return 8;
  if (a > b) return 4;
  if (a == b) return 2;
  return 1;
}

// fsel: frC when frA >= 0 (-0 included), else frB; a NaN frA selects frB.
KORV_ALWAYS_INLINE f64 fsel(f64 a, f64 c, f64 b) { return a >= 0.0 ? c : b; }

}  // namespace korv::ppc
