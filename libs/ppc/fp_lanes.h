#pragma once
// Both lanes of a paired-single operation at once on the host's two-lane
// vector unit, for the case nearly every operation of the game is in: the
// operands are single-precision values and the result is no NaN and lies on
// no halfway point. Each helper computes the pair and keeps it when that
// holds; otherwise it returns what `per_lane` (the per-lane rules) gives for
// the helper's own operands, so the result is bit for bit theirs in both
// floating-point modes. `per_lane` captures nothing: its operands arrive in
// registers on the cold path, and the common path stores nothing for it. On
// other hosts every helper returns per_lane(operands).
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

// The pair, or the per-lane rules' pair when it may not be kept; chosen as a
// vector so that the register is written with one store.
template <class PerLane, class... Operands>
KORV_ALWAYS_INLINE Fpr kept_or(bool keep, __m128d v, PerLane per_lane, Operands... operands) {
  if (!keep) [[unlikely]]
    v = pair(per_lane(operands...));
  Fpr r;
  _mm_storeu_pd(&r.ps0, v);
  return r;
}

KORV_ALWAYS_INLINE __m128d narrow(__m128d x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }
// All ones in a lane that holds a single-precision value exactly (infinities
// and zeros included, NaNs not).
KORV_ALWAYS_INLINE __m128d is_single(__m128d x) { return _mm_cmpeq_pd(narrow(x), x); }
KORV_ALWAYS_INLINE bool both(__m128d mask) { return _mm_movemask_pd(mask) == 3; }

// The two-operand single forms (fadds, fsubs, fdivs per lane): the double
// result rounded to single unless it is a NaN.
template <class PerLane>
KORV_ALWAYS_INLINE Fpr rounded(__m128d r, PerLane per_lane, Fpr a, Fpr b) {
  return kept_or(both(_mm_cmpord_pd(r, r)), narrow(r), per_lane, a, b);
}

}  // namespace detail

template <class PerLane>
KORV_ALWAYS_INLINE Fpr sum(Fpr a, Fpr b, PerLane per_lane) {
  return detail::rounded(_mm_add_pd(detail::pair(a), detail::pair(b)), per_lane, a, b);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr difference(Fpr a, Fpr b, PerLane per_lane) {
  return detail::rounded(_mm_sub_pd(detail::pair(a), detail::pair(b)), per_lane, a, b);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr quotient(Fpr a, Fpr b, PerLane per_lane) {
  return detail::rounded(_mm_div_pd(detail::pair(a), detail::pair(b)), per_lane, a, b);
}

// fmuls per lane, c the multipliers: a single multiplier is its own 25-bit
// rounding, so the product is the plain double product.
template <class PerLane>
KORV_ALWAYS_INLINE Fpr product(Fpr a, Fpr c, PerLane per_lane) {
  using namespace detail;
  const __m128d multiplier = pair(c);
  const __m128d r = _mm_mul_pd(pair(a), multiplier);
  return kept_or(both(_mm_and_pd(is_single(multiplier), _mm_cmpord_pd(r, r))), narrow(r), per_lane, a, c);
}

// fmadds per lane with d = b (fmsubs: d = -b), or with `negated` fnmadds
// (fnmsubs). With single a and c the product is exact (48 bits, far from
// both ends of the double range), so one rounded addition is the fused
// result. Not kept for a NaN and for a sum halfway between two singles (the
// console's second rounding could go the other way), and in the negated
// forms for a zero sum (its sign differs between the modes).
template <class PerLane>
KORV_ALWAYS_INLINE Fpr fused(Fpr a, Fpr c, Fpr d, bool negated, PerLane per_lane) {
  using namespace detail;
  const __m128d va = pair(a), vc = pair(c);
  const __m128d h = _mm_add_pd(_mm_mul_pd(va, vc), pair(d));
  __m128d ok = _mm_and_pd(_mm_and_pd(is_single(va), is_single(vc)), _mm_cmpord_pd(h, h));
  __m128d single = narrow(h);
  if (negated) {
    ok = _mm_and_pd(ok, _mm_cmpneq_pd(h, _mm_setzero_pd()));
    single = _mm_xor_pd(single, _mm_set1_pd(-0.0));
  }
  // The low 29 bits of each lane (the low dword of each half) against the
  // halfway pattern; the high dwords never match.
  const __m128i low = _mm_and_si128(_mm_castpd_si128(h), _mm_set_epi32(0, 0x1FFFFFFF, 0, 0x1FFFFFFF));
  const __m128i halfway = _mm_cmpeq_epi32(low, _mm_set_epi32(-1, 0x10000000, -1, 0x10000000));
  const bool keep = ((_mm_movemask_pd(ok) ^ 3) | _mm_movemask_ps(_mm_castsi128_ps(halfway))) == 0;
  return kept_or(keep, single, per_lane, a, c, d);
}

// Two single words (ps0's in the high half, as loaded big-endian) widened to
// a register pair. Not kept for a NaN, whose signalling form the host
// conversion would not keep.
template <class PerWord>
KORV_ALWAYS_INLINE Fpr widened(u64 words, PerWord per_word) {
  const u64 swapped = (words << 32) | (words >> 32);
  const __m128d v = _mm_cvtps_pd(_mm_castsi128_ps(_mm_cvtsi64_si128(i64(swapped))));
  return detail::kept_or(detail::both(_mm_cmpord_pd(v, v)), v, per_word, words);
}

// The two words of a float-type quantized store of x (ps0's in the high
// half), kept when both lanes are single values that are no single
// subnormals: then the console's bit selection and the host conversion agree.
template <class PerLane>
KORV_ALWAYS_INLINE u64 store_words(Fpr x, PerLane per_lane) {
  using namespace detail;
  const __m128d v = pair(x);
  const __m128 singles = _mm_cvtpd_ps(v);
  const __m128d magnitude = _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll)));
  const __m128d normal_or_zero =
      _mm_or_pd(_mm_cmpge_pd(magnitude, _mm_set1_pd(0x1p-126)), _mm_cmpeq_pd(v, _mm_setzero_pd()));
  if (!both(_mm_and_pd(_mm_cmpeq_pd(_mm_cvtps_pd(singles), v), normal_or_zero))) [[unlikely]]
    return per_lane(x);
  const u64 low = u64(_mm_cvtsi128_si64(_mm_castps_si128(singles)));
  return (low << 32) | (low >> 32);
}

#else

template <class PerLane>
KORV_ALWAYS_INLINE Fpr sum(Fpr a, Fpr b, PerLane per_lane) {
  return per_lane(a, b);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr difference(Fpr a, Fpr b, PerLane per_lane) {
  return per_lane(a, b);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr quotient(Fpr a, Fpr b, PerLane per_lane) {
  return per_lane(a, b);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr product(Fpr a, Fpr c, PerLane per_lane) {
  return per_lane(a, c);
}
template <class PerLane>
KORV_ALWAYS_INLINE Fpr fused(Fpr a, Fpr c, Fpr d, bool, PerLane per_lane) {
  return per_lane(a, c, d);
}
template <class PerWord>
KORV_ALWAYS_INLINE Fpr widened(u64 words, PerWord per_word) {
  return per_word(words);
}
template <class PerLane>
KORV_ALWAYS_INLINE u64 store_words(Fpr x, PerLane per_lane) {
  return per_lane(x);
}

#endif

}  // namespace korv::ppc::lanes
