#pragma once
// Fused multiply-add in double and single precision, operands in the guest
// instruction's order (a = frA, c = frC, b = frB), on the IEEE
// fusedMultiplyAdd with one rounding.
#include "base/inline.h"
#include "ppc/fp_arith.h"

namespace korv::ppc {

namespace detail {

// h = fma(a, c', d) lies exactly halfway between two singles; rounding it
// again to single could go the wrong way, so nudge it by one unit in the last
// place toward the side the exact result lies on.
[[gnu::cold, gnu::noinline, gnu::const]] inline f64 correct_halfway(f64 a, f64 rounded_c, f64 d, f64 h) {
  const f64 residual = (d - (h + (d - h))) + fused_multiply_add(a, rounded_c, d - h);
  if (residual == 0.0) return h;  // a NaN residual counts as non-zero
  const u64 bits = bits_of(h);
  return double_of((residual > 0.0) == (h > 0.0) ? bits | 1 : bits - 1);
}

// fma (a, m, d) for a multiplier m of at most 25 significant bits. When a
// has at most 28, their product has at most 53 and is exact in double
// precision unless it leaves the normal range, which a product of 2^-1021 or
// more that is finite rules out; so it is when either is zero, infinite or
// NaN. One rounded addition then gives the fused result, and hosts without
// fused hardware skip the library call.
KORV_ALWAYS_INLINE f64 fused_with_short_multiplier(f64 a, f64 m, f64 d) {
  const f64 product = a * m;
  const u64 a_bits = bits_of(a);
  if ((a_bits & 0x1FFFFFF) == 0 && exponent_field(bits_of(product)) - 2u < 0x7FDu) [[likely]] return product + d;
  const u64 m_bits = bits_of(m);
  const bool special = (a_bits << 1) == 0 || (m_bits << 1) == 0 || exponent_field(a_bits) == 0x7FF ||
                       exponent_field(m_bits) == 0x7FF;
  return special ? product + d : fused_multiply_add(a, m, d);
}

// fmadds/fmsubs before the final rounding to single; d is b or -b.
KORV_ALWAYS_INLINE f64 fused_single(f64 a, f64 c, f64 b, f64 d) {
  const f64 rounded_c = round_multiplier(c);
  f64 h = fused_with_short_multiplier(a, rounded_c, d);
  if ((bits_of(h) & 0x1FFFFFFF) == 0x10000000) [[unlikely]] {
    if (fp_mode == kConsoleSemantics) h = correct_halfway(a, rounded_c, d, h);
  }
  if (is_nan(h)) [[unlikely]]
    return first_fused_nan(a, b, fp_mode == kConsoleSemantics ? c : rounded_c, default_nan());
  return h;
}

// fnmadds/fnmsubs in host semantics: the negated operation computed directly.
[[gnu::noinline, gnu::pure]] inline f64 host_negated_fused_single(f64 a, f64 c, f64 b, f64 d) {
  const f64 rounded_c = round_multiplier(c);
  const f64 h = fused_with_short_multiplier(-a, rounded_c, d);
  return to_single(is_nan(h) ? first_fused_nan(a, b, rounded_c, double_of(kHostDefaultNan)) : h);
}

// fnmadd/fnmsub: console semantics negate the fused result (never a NaN),
// host semantics compute the negated operation directly, so an exact zero
// carries the sign of that computation.
KORV_ALWAYS_INLINE f64 negated_fused(f64 a, f64 c, f64 b, f64 d, f64 negated_d) {
  if (fp_mode == kConsoleSemantics) [[likely]] {
    const f64 r = fused_multiply_add(a, c, d);
    if (is_nan(r)) [[unlikely]] return first_fused_nan(a, b, c, double_of(kConsoleDefaultNan));
    return -r;
  }
  const f64 r = fused_multiply_add(-a, c, negated_d);
  if (is_nan(r)) [[unlikely]] return first_fused_nan(a, b, c, double_of(kHostDefaultNan));
  return r;
}

}  // namespace detail

KORV_ALWAYS_INLINE f64 fmadd(f64 a, f64 c, f64 b) {
  const f64 r = fused_multiply_add(a, c, b);
  if (is_nan(r)) [[unlikely]] return detail::first_fused_nan(a, b, c, default_nan());
  return r;
}

KORV_ALWAYS_INLINE f64 fmsub(f64 a, f64 c, f64 b) {
  const f64 r = fused_multiply_add(a, c, -b);
  if (is_nan(r)) [[unlikely]] return detail::first_fused_nan(a, b, c, default_nan());
  return r;
}

KORV_ALWAYS_INLINE f64 fnmadd(f64 a, f64 c, f64 b) { return detail::negated_fused(a, c, b, b, -b); }
KORV_ALWAYS_INLINE f64 fnmsub(f64 a, f64 c, f64 b) { return detail::negated_fused(a, c, b, -b, b); }

KORV_ALWAYS_INLINE f64 fmadds(f64 a, f64 c, f64 b) { return to_single(detail::fused_single(a, c, b, b)); }
KORV_ALWAYS_INLINE f64 fmsubs(f64 a, f64 c, f64 b) { return to_single(detail::fused_single(a, c, b, -b)); }

KORV_ALWAYS_INLINE f64 fnmadds(f64 a, f64 c, f64 b) {
  if (fp_mode == kConsoleSemantics) [[likely]] {
    const f64 r = fmadds(a, c, b);
    return is_nan(r) ? r : -r;
  }
  return detail::host_negated_fused_single(a, c, b, -b);
}

KORV_ALWAYS_INLINE f64 fnmsubs(f64 a, f64 c, f64 b) {
  if (fp_mode == kConsoleSemantics) [[likely]] {
    const f64 r = fmsubs(a, c, b);
    return is_nan(r) ? r : -r;
  }
  return detail::host_negated_fused_single(a, c, b, b);
}

}  // namespace korv::ppc
