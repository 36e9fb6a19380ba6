#pragma once
// Both lanes of a paired-single operation at once on the host's two-lane
// vector unit, for the case nearly every operation of the game is in: the
// operands are single-precision values and the result is no NaN and lies on
// no halfway point. Each helper computes the pair and says whether it may be
// kept; when it may not, the caller applies the per-lane rules, so the
// result is bit for bit theirs in both floating-point modes. Without the
// vector unit (or on another host) every helper declines.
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

KORV_ALWAYS_INLINE __m128d narrow(__m128d x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }
// All ones in a lane that holds a single-precision value exactly (infinities
// and zeros included, NaNs not).
KORV_ALWAYS_INLINE __m128d is_single(__m128d x) { return _mm_cmpeq_pd(narrow(x), x); }
KORV_ALWAYS_INLINE bool both(__m128d mask) { return _mm_movemask_pd(mask) == 3; }

// The two-operand single forms (fadds, fsubs, fdivs per lane): the double
// result rounded to single unless it is a NaN.
KORV_ALWAYS_INLINE bool rounded(__m128d r, Fpr& out) {
  out = fpr(narrow(r));
  return both(_mm_cmpord_pd(r, r));
}

}  // namespace detail

KORV_ALWAYS_INLINE bool sum(Fpr a, Fpr b, Fpr& out) {
  return detail::rounded(_mm_add_pd(detail::pair(a), detail::pair(b)), out);
}
KORV_ALWAYS_INLINE bool difference(Fpr a, Fpr b, Fpr& out) {
  return detail::rounded(_mm_sub_pd(detail::pair(a), detail::pair(b)), out);
}
KORV_ALWAYS_INLINE bool quotient(Fpr a, Fpr b, Fpr& out) {
  return detail::rounded(_mm_div_pd(detail::pair(a), detail::pair(b)), out);
}

// fmuls per lane, c the multipliers: a single multiplier is its own 25-bit
// rounding, so the product is the plain double product.
KORV_ALWAYS_INLINE bool product(Fpr a, Fpr c, Fpr& out) {
  using namespace detail;
  const __m128d multiplier = pair(c);
  const __m128d r = _mm_mul_pd(pair(a), multiplier);
  out = fpr(narrow(r));
  return both(_mm_and_pd(is_single(multiplier), _mm_cmpord_pd(r, r)));
}

// fmadds per lane (d = b; fmsubs: d = -b), or with `negated` fnmadds
// (fnmsubs). With single a and c the product is exact (48 bits, far from
// both ends of the double range), so one rounded addition is the fused
// result. Declined for a NaN and for a sum halfway between two singles (the
// console's second rounding could go the other way), and in the negated
// forms for a zero sum (its sign differs between the modes).
KORV_ALWAYS_INLINE bool fused(Fpr a, Fpr c, Fpr d, bool negated, Fpr& out) {
  using namespace detail;
  const __m128d va = pair(a), vc = pair(c);
  const __m128d h = _mm_add_pd(_mm_mul_pd(va, vc), pair(d));
  __m128d ok = _mm_and_pd(_mm_and_pd(is_single(va), is_single(vc)), _mm_cmpord_pd(h, h));
  const __m128d single = narrow(h);
  if (negated) {
    ok = _mm_and_pd(ok, _mm_cmpneq_pd(h, _mm_setzero_pd()));
    out = fpr(_mm_xor_pd(single, _mm_set1_pd(-0.0)));
  } else {
    out = fpr(single);
  }
  // The low 29 bits of each lane (the low dword of each half) against the
  // halfway pattern; the high dwords never match.
  const __m128i low = _mm_and_si128(_mm_castpd_si128(h), _mm_set_epi32(0, 0x1FFFFFFF, 0, 0x1FFFFFFF));
  const __m128i halfway = _mm_cmpeq_epi32(low, _mm_set_epi32(-1, 0x10000000, -1, 0x10000000));
  return (_mm_movemask_pd(ok) == 3) & (_mm_movemask_ps(_mm_castsi128_ps(halfway)) == 0);
}

// Two single words (ps0's in the high half, as loaded big-endian) widened to
// a register pair, when neither is an infinity or NaN, whose signalling form
// the host conversion would not keep.
KORV_ALWAYS_INLINE bool widened(u64 words, Fpr& out) {
  const u64 swapped = (words << 32) | (words >> 32);
  out = detail::fpr(_mm_cvtps_pd(_mm_castsi128_ps(_mm_cvtsi64_si128(i64(swapped)))));
  // Adding one to an all-ones exponent field carries into the lane's sign bit.
  return (((words & 0x7F8000007F800000ull) + 0x0080000000800000ull) & 0x8000000080000000ull) == 0;
}

// The two words of a float-type quantized store of x (ps0's in the high
// half), when both lanes are single values that are no single subnormals:
// then the console's bit selection and the host conversion agree.
KORV_ALWAYS_INLINE bool store_words(Fpr x, u64& words) {
  using namespace detail;
  const __m128d v = pair(x);
  const __m128 singles = _mm_cvtpd_ps(v);
  const __m128d magnitude = _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll)));
  const __m128d normal_or_zero =
      _mm_or_pd(_mm_cmpge_pd(magnitude, _mm_set1_pd(0x1p-126)), _mm_cmpeq_pd(v, _mm_setzero_pd()));
  const u64 low = u64(_mm_cvtsi128_si64(_mm_castps_si128(singles)));
  words = (low << 32) | (low >> 32);
  return both(_mm_and_pd(_mm_cmpeq_pd(_mm_cvtps_pd(singles), v), normal_or_zero));
}

#else

KORV_ALWAYS_INLINE bool sum(Fpr, Fpr, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool difference(Fpr, Fpr, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool quotient(Fpr, Fpr, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool product(Fpr, Fpr, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool fused(Fpr, Fpr, Fpr, bool, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool widened(u64, Fpr&) { return false; }
KORV_ALWAYS_INLINE bool store_words(Fpr, u64&) { return false; }

#endif

}  // namespace korv::ppc::lanes
