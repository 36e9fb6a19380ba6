#pragma once
// The floating-point mode of the calling thread and the bit-level helpers
// every guest floating-point operation is built on. Values are IEEE doubles;
// where the guest cares about bits (NaN payloads, signs) we work on the
// 64-bit pattern: sign bit 63, exponent field bits 52-62, fraction bits 0-51.
#include "base/inline.h"
#include <bit>

#include "base/ints.h"

#if !defined(__GNUC__) && !defined(__clang__)
#include <cmath>
#endif

namespace korv::ppc {

#if defined(__GNUC__) && !defined(_WIN32) && !defined(__APPLE__)
#define KORV_FP_TLS_MODEL [[gnu::tls_model("initial-exec")]]
#else
#define KORV_FP_TLS_MODEL
#endif

// 0: console semantics (the default on every thread), 1: host semantics.
// Read inside the operations, never passed, so ports and the interpreter
// cannot disagree about it.
KORV_FP_TLS_MODEL inline constinit thread_local u8 fp_mode = 0;

inline constexpr u8 kConsoleSemantics = 0;
inline constexpr u8 kHostSemantics = 1;

KORV_ALWAYS_INLINE void set_fp_mode(u8 mode) { fp_mode = mode; }

inline constexpr u64 kSignBit = 0x8000000000000000ull;
inline constexpr u64 kExponentMask = 0x7FF0000000000000ull;
inline constexpr u64 kFractionMask = 0x000FFFFFFFFFFFFFull;
inline constexpr u64 kQuietBit = 0x0008000000000000ull;
inline constexpr u64 kConsoleDefaultNan = 0x7FF8000000000000ull;
inline constexpr u64 kHostDefaultNan = 0xFFF8000000000000ull;

KORV_ALWAYS_INLINE u64 bits_of(f64 x) { return std::bit_cast<u64>(x); }

// a * b + c rounded once (the IEEE fusedMultiplyAdd); the builtin spares the
// ports' header the whole maths library.
KORV_ALWAYS_INLINE f64 fused_multiply_add(f64 a, f64 b, f64 c) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_fma(a, b, c);
#else
  return std::fma(a, b, c);
#endif
}
KORV_ALWAYS_INLINE f64 double_of(u64 bits) { return std::bit_cast<f64>(bits); }
KORV_ALWAYS_INLINE u32 exponent_field(u64 bits) { return u32(bits >> 52) & 0x7FF; }

KORV_ALWAYS_INLINE bool is_nan(f64 x) { return x != x; }

// The NaN with the quiet bit set; payload and sign stay.
KORV_ALWAYS_INLINE f64 quiet(f64 x) { return double_of(bits_of(x) | kQuietBit); }

// The NaN an invalid operation on numbers produces in the current mode.
KORV_ALWAYS_INLINE f64 default_nan() { return double_of(fp_mode == kConsoleSemantics ? kConsoleDefaultNan : kHostDefaultNan); }

// Sign moves (fneg, fabs, fnabs): the bit pattern only, NaNs included.
KORV_ALWAYS_INLINE f64 fneg(f64 b) { return double_of(bits_of(b) ^ kSignBit); }
KORV_ALWAYS_INLINE f64 fabs(f64 b) { return double_of(bits_of(b) & ~kSignBit); }
KORV_ALWAYS_INLINE f64 fnabs(f64 b) { return double_of(bits_of(b) | kSignBit); }

namespace detail {

// Two-operand operations whose result is a NaN: the first NaN operand
// quieted, else the default NaN (an invalid operation on numbers).
[[gnu::cold, gnu::noinline, gnu::pure]] inline f64 first_nan(f64 first, f64 second) {
  if (is_nan(first)) return quiet(first);
  if (is_nan(second)) return quiet(second);
  return default_nan();
}

// Fused operations whose result is a NaN: frA, then frB (with the sign it has
// in the register), then frC, quieted; else the default NaN.
[[gnu::cold, gnu::noinline, gnu::const]] inline f64 first_fused_nan(f64 a, f64 b, f64 c, f64 fallback) {
  if (is_nan(a)) return quiet(a);
  if (is_nan(b)) return quiet(b);
  if (is_nan(c)) return quiet(c);
  return fallback;
}

}  // namespace detail

}  // namespace korv::ppc
