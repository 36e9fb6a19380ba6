#pragma once
// Single precision: rounding a double to single (frsp and the single forms of
// arithmetic), the words the guest's single stores write, and the lfs
// conversion back to double.
#include "base/inline.h"
#include "ppc/fp_bits.h"

namespace korv::ppc {

namespace detail {

// A NaN rounded to single: the sign and the 22 fraction bits below the quiet
// bit that fit a single survive, the quiet bit is set.
[[gnu::cold, gnu::noinline, gnu::const]] inline f64 single_nan(f64 x) {
  return double_of((bits_of(x) & 0x8007FFFFE0000000ull) | kConsoleDefaultNan);
}

// Round to nearest single and widen back. The host conversion is exact IEEE
// rounding (gradual underflow, overflow to infinity) for every non-NaN.
KORV_ALWAYS_INLINE f64 narrow(f64 x) { return f64(f32(x)); }

// The single word of stfs taken straight from the double's bits: sign and top
// exponent bit, then the low 7 exponent bits and the upper 23 fraction bits.
KORV_ALWAYS_INLINE u32 single_bits_selected(u64 bits) {
  return u32((bits >> 62) << 30) | (u32(bits >> 29) & 0x3FFFFFFF);
}

KORV_ALWAYS_INLINE u32 single_sign(u64 bits) { return u32(bits >> 32) & 0x80000000u; }

// Host conversion for mode 1. A NaN keeps its sign and upper 22 payload
// bits; a quiet one gets the quiet single exponent, a signalling one
// `signalling_exponent`.
KORV_ALWAYS_INLINE u32 host_single_bits(f64 x, u64 bits, u32 signalling_exponent) {
  if (is_nan(x)) [[unlikely]] {
    const u32 exponent = (bits & kQuietBit) ? 0x7FC00000u : signalling_exponent;
    return single_sign(bits) | (u32(bits >> 29) & 0x3FFFFF) | exponent;
  }
  return std::bit_cast<u32>(f32(x));
}

// An infinity or NaN: the exponent widened to all ones, the fraction kept
// (a signalling NaN stays signalling).
[[gnu::cold, gnu::noinline, gnu::const]] inline f64 special_single_to_double(u32 w) {
  const u64 sign = u64(w & 0x80000000u) << 32;
  return double_of(sign | kExponentMask | (u64(w & 0x7FFFFF) << 29));
}

}  // namespace detail

// x rounded to single precision and widened back exactly; a NaN keeps its
// sign and upper payload and becomes quiet.
KORV_ALWAYS_INLINE f64 to_single(f64 x) {
  if (is_nan(x)) [[unlikely]] return detail::single_nan(x);
  return detail::narrow(x);
}

// frsp: both halves of the register receive this.
KORV_ALWAYS_INLINE f64 frsp(f64 b) { return to_single(b); }

// The word stfs (and its forms) stores.
KORV_ALWAYS_INLINE u32 stfs_bits(f64 x) {
  const u64 bits = bits_of(x);
  if (fp_mode == kConsoleSemantics) {
    const u32 e = exponent_field(bits);
    // Below the single normal range but not too small: denormalise by
    // truncation, the implicit one moving down from bit 22 (e = 896) to bit
    // 0 (e = 874). Everything else is a plain bit selection, unrounded.
    if (e - 874u <= 22u) [[unlikely]]
      return detail::single_sign(bits) | ((u32(bits >> 21) | 0x80000000u) >> (905 - e));
    return detail::single_bits_selected(bits);
  }
  return detail::host_single_bits(x, bits, 0x7F800000u);
}

// The word a float-type quantized store writes.
KORV_ALWAYS_INLINE u32 ps_store_bits(f64 x) {
  const u64 bits = bits_of(x);
  if (fp_mode == kConsoleSemantics) {
    // Values below the single normal range are stored as a signed zero.
    if (exponent_field(bits) > 896 || (bits << 1) == 0) [[likely]] return detail::single_bits_selected(bits);
    return detail::single_sign(bits);
  }
  return detail::host_single_bits(x, bits, 0x7FC00000u);
}

// lfs and its forms: the exact single-to-double conversion, in both modes.
// Signalling NaNs stay signalling, single subnormals become normal doubles.
KORV_ALWAYS_INLINE f64 single_to_double(u32 w) {
  // The host conversion is exact for every single but a NaN, which it would
  // quiet (subnormals included: the host FPU keeps them).
  if ((w & 0x7F800000) != 0x7F800000) [[likely]] return f64(std::bit_cast<f32>(w));
  return detail::special_single_to_double(w);
}

}  // namespace korv::ppc
