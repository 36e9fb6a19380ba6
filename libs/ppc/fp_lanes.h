#pragma once
// Both lanes of a paired-single operation at once on the host's two-lane
// vector unit, for the case nearly every operation of the game is in: the
// operands are single-precision values and the result is no NaN and lies on
// no halfway point. Each helper computes the pair and keeps it when that
// holds; otherwise it returns what `PerLane` (the per-lane rules, a function
// of the helper's own operands) gives, so the result is bit for bit theirs in
// both floating-point modes. The rules are reached through one out-of-line
// call that takes the operands as vectors, so the common path neither stores
// nor splits them for it. On other hosts every helper returns PerLane(operands).
#include "base/inline.h"
#include "base/ints.h"
#include "rt/regs.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define KORV_FP_LANES 1
#else
#define KORV_FP_LANES 0
#endif

namespace korv::ppc::lanes {

using rt::Fpr;

#if KORV_FP_LANES

static_assert(sizeof(Fpr) == 16, "a register pair is two adjacent doubles");

namespace detail {

KORV_ALWAYS_INLINE __m128d pair(Fpr x) { return _mm_set_pd(x.ps1, x.ps0); }
KORV_ALWAYS_INLINE Fpr fpr(__m128d v) {
  Fpr r;
  _mm_storeu_pd(&r.ps0, v);
  return r;
}

// The per-lane rules on vector operands, out of line.
template <auto PerLane, class... Vectors>
[[gnu::noinline, gnu::cold]] __m128d per_lane(Vectors... operands) {
  return pair(PerLane(fpr(operands)...));
}

// The pair, or the per-lane rules' pair when it may not be kept; chosen as a
// vector so that the register is written with one store.
template <auto PerLane, class... Vectors>
KORV_ALWAYS_INLINE Fpr kept_or(bool keep, __m128d v, Vectors... operands) {
  if (!keep) [[unlikely]]
    v = per_lane<PerLane>(operands...);
  return fpr(v);
}

KORV_ALWAYS_INLINE __m128d narrow(__m128d x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }
// All ones in a lane that holds a single-precision value exactly (infinities
// and zeros included, NaNs not).
KORV_ALWAYS_INLINE __m128d is_single(__m128d x) { return _mm_cmpeq_pd(narrow(x), x); }
KORV_ALWAYS_INLINE bool both(__m128d mask) { return _mm_movemask_pd(mask) == 3; }

// The two-operand single forms (fadds, fsubs, fdivs per lane): the double
// result rounded to single unless it is a NaN.
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr rounded(__m128d r, __m128d a, __m128d b) {
  return kept_or<PerLane>(both(_mm_cmpord_pd(r, r)), narrow(r), a, b);
}

// fmadds per lane with d = b (fmsubs: d = -b), or with `negated` fnmadds
// (fnmsubs). With single a and c the product is exact (48 bits, far from
// both ends of the double range), so one rounded addition is the fused
// result. Not usable for a NaN, and in the negated forms for a zero sum (its
// sign differs between the modes); a sum halfway between two singles is kept
// only when the addition was exact (the console's second rounding of an
// inexact one could go the other way).
struct FusedTry {
  __m128d single;  // h rounded to single, negated in the negated forms
  __m128d product;
  __m128d sum;     // h
  int unusable;    // a lane mask
  int halfway;     // movemask_ps bits 0 and 2 for the lanes on a halfway point
};
KORV_ALWAYS_INLINE FusedTry try_fused(__m128d va, __m128d vc, __m128d vd, bool negated) {
  FusedTry t;
  t.product = _mm_mul_pd(va, vc);
  t.sum = _mm_add_pd(t.product, vd);
  __m128d ok = _mm_and_pd(_mm_and_pd(is_single(va), is_single(vc)), _mm_cmpord_pd(t.sum, t.sum));
  t.single = narrow(t.sum);
  if (negated) {
    ok = _mm_and_pd(ok, _mm_cmpneq_pd(t.sum, _mm_setzero_pd()));
    t.single = _mm_xor_pd(t.single, _mm_set1_pd(-0.0));
  }
  t.unusable = _mm_movemask_pd(ok) ^ 3;
  // The low 29 bits of each lane (the low dword of each half) against the
  // halfway pattern; the high dwords never match.
  const __m128i low = _mm_and_si128(_mm_castpd_si128(t.sum), _mm_set_epi32(0, 0x1FFFFFFF, 0, 0x1FFFFFFF));
  const __m128i halfway = _mm_cmpeq_epi32(low, _mm_set_epi32(-1, 0x10000000, -1, 0x10000000));
  t.halfway = _mm_movemask_ps(_mm_castsi128_ps(halfway));
  return t;
}

// Whether every lane on a halfway point holds the exact sum p + d: then no
// first rounding happened and rounding h to single is the fused result,
// whatever the mode. The error of the rounded sum is exact (two-sum).
KORV_ALWAYS_INLINE bool halfway_sums_exact(const FusedTry& t, __m128d d) {
  const __m128d back = _mm_sub_pd(t.sum, t.product);
  const __m128d error = _mm_add_pd(_mm_sub_pd(t.product, _mm_sub_pd(t.sum, back)), _mm_sub_pd(d, back));
  const int exact = _mm_movemask_pd(_mm_cmpeq_pd(error, _mm_setzero_pd()));
  const int halfway_lanes = (t.halfway & 1) | ((t.halfway >> 1) & 2);
  return (halfway_lanes & ~exact) == 0;
}

// The fused forms' way when the common test fails: the pair after all when
// only exact halfway sums stood in its way, else the per-lane rules.
template <auto PerLane>
[[gnu::noinline, gnu::cold]] __m128d fused_declined(__m128d va, __m128d vc, __m128d vd, bool negated) {
  const FusedTry t = try_fused(va, vc, vd, negated);
  if (t.unusable == 0 && halfway_sums_exact(t, vd)) return t.single;
  return pair(PerLane(fpr(va), fpr(vc), fpr(vd)));
}

}  // namespace detail

template <auto PerLane>
KORV_ALWAYS_INLINE Fpr sum(Fpr a, Fpr b) {
  using detail::pair;
  return detail::rounded<PerLane>(_mm_add_pd(pair(a), pair(b)), pair(a), pair(b));
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr difference(Fpr a, Fpr b) {
  using detail::pair;
  return detail::rounded<PerLane>(_mm_sub_pd(pair(a), pair(b)), pair(a), pair(b));
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr quotient(Fpr a, Fpr b) {
  using detail::pair;
  return detail::rounded<PerLane>(_mm_div_pd(pair(a), pair(b)), pair(a), pair(b));
}

// fmuls per lane, c the multipliers: a single multiplier is its own 25-bit
// rounding, so the product is the plain double product.
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr product(Fpr a, Fpr c) {
  using namespace detail;
  const __m128d va = pair(a), multiplier = pair(c);
  const __m128d r = _mm_mul_pd(va, multiplier);
  return kept_or<PerLane>(both(_mm_and_pd(is_single(multiplier), _mm_cmpord_pd(r, r))), narrow(r), va, multiplier);
}

// The fused forms (see try_fused).
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr fused(Fpr a, Fpr c, Fpr d, bool negated) {
  using namespace detail;
  const __m128d va = pair(a), vc = pair(c), vd = pair(d);
  const FusedTry t = try_fused(va, vc, vd, negated);
  __m128d v = t.single;
  if ((t.unusable | t.halfway) != 0) [[unlikely]]
    v = fused_declined<PerLane>(va, vc, vd, negated);
  return fpr(v);
}

// Two single words (ps0's in the high half, as loaded big-endian) widened to
// a register pair. Not kept for a NaN, whose signalling form the host
// conversion would not keep.
template <auto PerWord>
KORV_ALWAYS_INLINE Fpr widened(u64 words) {
  const u64 swapped = (words << 32) | (words >> 32);
  const __m128d v = _mm_cvtps_pd(_mm_castsi128_ps(_mm_cvtsi64_si128(i64(swapped))));
  if (!detail::both(_mm_cmpord_pd(v, v))) [[unlikely]]
    return PerWord(words);
  return detail::fpr(v);
}

// The two words of a float-type quantized store of x (ps0's in the high
// half), kept when both lanes are single values that are no single
// subnormals: then the console's bit selection and the host conversion agree.
template <auto PerLane>
KORV_ALWAYS_INLINE u64 store_words(Fpr x) {
  using namespace detail;
  const __m128d v = pair(x);
  const __m128 singles = _mm_cvtpd_ps(v);
  const __m128d magnitude = _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll)));
  const __m128d normal_or_zero =
      _mm_or_pd(_mm_cmpge_pd(magnitude, _mm_set1_pd(0x1p-126)), _mm_cmpeq_pd(v, _mm_setzero_pd()));
  if (!both(_mm_and_pd(_mm_cmpeq_pd(_mm_cvtps_pd(singles), v), normal_or_zero))) [[unlikely]]
    return PerLane(x);
  const u64 low = u64(_mm_cvtsi128_si64(_mm_castps_si128(singles)));
  return (low << 32) | (low >> 32);
}

#else

template <auto PerLane>
KORV_ALWAYS_INLINE Fpr sum(Fpr a, Fpr b) {
  return PerLane(a, b);
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr difference(Fpr a, Fpr b) {
  return PerLane(a, b);
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr quotient(Fpr a, Fpr b) {
  return PerLane(a, b);
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr product(Fpr a, Fpr c) {
  return PerLane(a, c);
}
template <auto PerLane>
KORV_ALWAYS_INLINE Fpr fused(Fpr a, Fpr c, Fpr d, bool) {
  return PerLane(a, c, d);
}
template <auto PerWord>
KORV_ALWAYS_INLINE Fpr widened(u64 words) {
  return PerWord(words);
}
template <auto PerLane>
KORV_ALWAYS_INLINE u64 store_words(Fpr x) {
  return PerLane(x);
}

#endif

}  // namespace korv::ppc::lanes
