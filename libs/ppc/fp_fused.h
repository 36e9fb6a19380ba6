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
[[gnu::cold, gnu::noinline]] inline f64 correct_halfway(f64 a, f64 rounded_c, f64 d, f64 h) {
  const f64 residual = (d - (h + (d - h))) + fused_multiply_add(a, rounded_c, d - h);
  if (residual == 0.0) return h;  // a NaN residual counts as non-zero
  const u64 bits = bits_of(h);
  return double_of((residual > 0.0) == (h > 0.0) ? bits | 1 : bits - 1);
}

// |x| in [2^-511, 2^511): a normal double, and the product of two such is
// normal and finite.
KORV_ALWAYS_INLINE bool moderate(u64 bits) { return (bits << 1) - (u64(512) << 53) < (u64(1022) << 53); }

// fma (a, m, d) for a multiplier m of at most 25 significant bits. When a
// has at most 28 and both are moderate, or either is zero, infinite or NaN,
// the product is exact in double precision and one rounded addition gives the
// fused result: hosts without fused hardware skip the library call.
KORV_ALWAYS_INLINE f64 fused_with_short_multiplier(f64 a, f64 m, f64 d) {
  const u64 a_bits = bits_of(a);
  const u64 m_bits = bits_of(m);
  if ((a_bits & 0x1FFFFFF) == 0 && moderate(a_bits) && moderate(m_bits)) [[likely]] return a * m + d;
  const bool special = (a_bits << 1) == 0 || (m_bits << 1) == 0 || exponent_field(a_bits) == 0x7FF ||
                       exponent_field(m_bits) == 0x7FF;
  return special ? a * m + d : fused_multiply_add(a, m, d);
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
[[gnu::noinline]] inline f64 host_negated_fused_single(f64 a, f64 c, f64 b, f64 d) {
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
