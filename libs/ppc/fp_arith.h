#pragma once
// Two-operand arithmetic: double forms, single forms, and the rounded
// multiplier of every single-precision multiply. Operands in the guest
// instruction's order (a = frA, b = frB, c = frC).
#include "base/inline.h"
#include "ppc/fp_single.h"

namespace korv::ppc {

namespace detail {

[[gnu::cold, gnu::noinline, gnu::pure]] inline f64 round_subnormal_multiplier(u64 bits) {
  u64 keep = 0xFFFFFFFFF8000000ull;
  u64 round = 0x0000000008000000ull;
  if (fp_mode == kConsoleSemantics) {
    // Keep 25 bits counted from the leading one, not from the implicit bit.
    const int p = 63 - std::countl_zero(bits & kFractionMask);
    const int s = 52 - p;
    keep = u64(i64(keep) >> s);
    round >>= s;
  }
  return double_of((bits & keep) + (bits & round));
}

}  // namespace detail

// The multiplier of a single-precision multiply: 25 significant bits, rounded
// half up in magnitude on the first dropped bit (a carry may reach the
// exponent). Zero, infinities and NaNs go through the same formula.
KORV_ALWAYS_INLINE f64 round_multiplier(f64 c) {
  const u64 bits = bits_of(c);
  if ((bits << 1) - 1 < 0x001FFFFFFFFFFFFFull) [[unlikely]]  // subnormal
    return detail::round_subnormal_multiplier(bits);
  return double_of((bits & 0xFFFFFFFFF8000000ull) + (bits & 0x0000000008000000ull));
}

KORV_ALWAYS_INLINE f64 fadd(f64 a, f64 b) {
  const f64 r = a + b;
  if (is_nan(r)) [[unlikely]] return detail::first_nan(a, b);
  return r;
}

KORV_ALWAYS_INLINE f64 fsub(f64 a, f64 b) {
  const f64 r = a - b;
  if (is_nan(r)) [[unlikely]] return detail::first_nan(a, b);
  return r;
}

KORV_ALWAYS_INLINE f64 fmul(f64 a, f64 c) {
  const f64 r = a * c;
  if (is_nan(r)) [[unlikely]] return detail::first_nan(a, c);
  return r;
}

KORV_ALWAYS_INLINE f64 fdiv(f64 a, f64 b) {
  const f64 r = a / b;
  if (is_nan(r)) [[unlikely]] return detail::first_nan(a, b);
  return r;
}

KORV_ALWAYS_INLINE f64 fadds(f64 a, f64 b) {
  const f64 r = a + b;
  if (is_nan(r)) [[unlikely]] return detail::single_nan(detail::first_nan(a, b));
  return detail::narrow(r);
}

KORV_ALWAYS_INLINE f64 fsubs(f64 a, f64 b) {
  const f64 r = a - b;
  if (is_nan(r)) [[unlikely]] return detail::single_nan(detail::first_nan(a, b));
  return detail::narrow(r);
}

KORV_ALWAYS_INLINE f64 fdivs(f64 a, f64 b) {
  const f64 r = a / b;
  if (is_nan(r)) [[unlikely]] return detail::single_nan(detail::first_nan(a, b));
  return detail::narrow(r);
}

KORV_ALWAYS_INLINE f64 fmuls(f64 a, f64 c) {
  const f64 rounded_c = round_multiplier(c);
  const f64 r = a * rounded_c;
  if (is_nan(r)) [[unlikely]] return detail::single_nan(detail::first_nan(a, rounded_c));
  return detail::narrow(r);
}

}  // namespace korv::ppc
