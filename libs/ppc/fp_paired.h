#pragma once
// Paired-single operations: the single operations applied to each lane of a
// register pair (ps0, ps1). Operands in the guest instruction's order.
#include "base/inline.h"
#include "ppc/fp_compare.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_lanes.h"
#include "rt/regs.h"

namespace korv::ppc {

using rt::Fpr;

KORV_ALWAYS_INLINE Fpr ps_neg(Fpr b) { return {fneg(b.ps0), fneg(b.ps1)}; }

// Each arithmetic operation tries both lanes at once (fp_lanes.h), with
// the per-lane rules below for the cases that leaves to them. Those rules
// take the operands the lanes helper was given: the multiplier pair already
// chosen by the s0/s1 forms, and -b as the addend of the subtracting forms
// (negated back here, a sign flip that loses nothing).
namespace detail {
inline Fpr lane_sums(Fpr a, Fpr b) { return {fadds(a.ps0, b.ps0), fadds(a.ps1, b.ps1)}; }
inline Fpr lane_differences(Fpr a, Fpr b) { return {fsubs(a.ps0, b.ps0), fsubs(a.ps1, b.ps1)}; }
inline Fpr lane_quotients(Fpr a, Fpr b) { return {fdivs(a.ps0, b.ps0), fdivs(a.ps1, b.ps1)}; }
inline Fpr lane_products(Fpr a, Fpr c) { return {fmuls(a.ps0, c.ps0), fmuls(a.ps1, c.ps1)}; }
inline Fpr lane_madds(Fpr a, Fpr c, Fpr b) {
  return {fmadds(a.ps0, c.ps0, b.ps0), fmadds(a.ps1, c.ps1, b.ps1)};
}
inline Fpr lane_msubs(Fpr a, Fpr c, Fpr negated_b) {
  return {fmsubs(a.ps0, c.ps0, fneg(negated_b.ps0)), fmsubs(a.ps1, c.ps1, fneg(negated_b.ps1))};
}
inline Fpr lane_nmadds(Fpr a, Fpr c, Fpr b) {
  return {fnmadds(a.ps0, c.ps0, b.ps0), fnmadds(a.ps1, c.ps1, b.ps1)};
}
inline Fpr lane_nmsubs(Fpr a, Fpr c, Fpr negated_b) {
  return {fnmsubs(a.ps0, c.ps0, fneg(negated_b.ps0)), fnmsubs(a.ps1, c.ps1, fneg(negated_b.ps1))};
}
}  // namespace detail

KORV_ALWAYS_INLINE Fpr ps_add(Fpr a, Fpr b) { return lanes::sum<detail::lane_sums>(a, b); }
KORV_ALWAYS_INLINE Fpr ps_sub(Fpr a, Fpr b) { return lanes::difference<detail::lane_differences>(a, b); }
KORV_ALWAYS_INLINE Fpr ps_div(Fpr a, Fpr b) { return lanes::quotient<detail::lane_quotients>(a, b); }
KORV_ALWAYS_INLINE Fpr ps_mul(Fpr a, Fpr c) { return lanes::product<detail::lane_products>(a, c); }
KORV_ALWAYS_INLINE Fpr ps_muls0(Fpr a, Fpr c) { return lanes::product<detail::lane_products>(a, {c.ps0, c.ps0}); }
KORV_ALWAYS_INLINE Fpr ps_muls1(Fpr a, Fpr c) { return lanes::product<detail::lane_products>(a, {c.ps1, c.ps1}); }

KORV_ALWAYS_INLINE Fpr ps_madd(Fpr a, Fpr c, Fpr b) { return lanes::fused<detail::lane_madds>(a, c, b, false); }
KORV_ALWAYS_INLINE Fpr ps_msub(Fpr a, Fpr c, Fpr b) { return lanes::fused<detail::lane_msubs>(a, c, ps_neg(b), false); }
KORV_ALWAYS_INLINE Fpr ps_nmadd(Fpr a, Fpr c, Fpr b) { return lanes::fused<detail::lane_nmadds>(a, c, b, true); }
KORV_ALWAYS_INLINE Fpr ps_nmsub(Fpr a, Fpr c, Fpr b) { return lanes::fused<detail::lane_nmsubs>(a, c, ps_neg(b), true); }
KORV_ALWAYS_INLINE Fpr ps_madds0(Fpr a, Fpr c, Fpr b) {
  return lanes::fused<detail::lane_madds>(a, {c.ps0, c.ps0}, b, false);
}
KORV_ALWAYS_INLINE Fpr ps_madds1(Fpr a, Fpr c, Fpr b) {
  return lanes::fused<detail::lane_madds>(a, {c.ps1, c.ps1}, b, false);
}

KORV_ALWAYS_INLINE Fpr ps_sum0(Fpr a, Fpr b, Fpr c) { return {fadds(a.ps0, b.ps1), to_single(c.ps1)}; }
KORV_ALWAYS_INLINE Fpr ps_sum1(Fpr a, Fpr b, Fpr c) { return {to_single(c.ps0), fadds(a.ps0, b.ps1)}; }

KORV_ALWAYS_INLINE Fpr ps_res(Fpr b) { return {fres_estimate(b.ps0), fres_estimate(b.ps1)}; }
KORV_ALWAYS_INLINE Fpr ps_rsqrte(Fpr b) {
  return {to_single(frsqrte_estimate(b.ps0)), to_single(frsqrte_estimate(b.ps1))};
}

KORV_ALWAYS_INLINE Fpr ps_sel(Fpr a, Fpr c, Fpr b) { return {fsel(a.ps0, c.ps0, b.ps0), fsel(a.ps1, c.ps1, b.ps1)}; }
KORV_ALWAYS_INLINE Fpr ps_abs(Fpr b) { return {fabs(b.ps0), fabs(b.ps1)}; }
KORV_ALWAYS_INLINE Fpr ps_nabs(Fpr b) { return {fnabs(b.ps0), fnabs(b.ps1)}; }
KORV_ALWAYS_INLINE Fpr ps_mr(Fpr b) { return b; }

// Bit copies of the chosen lanes, never rounded.
KORV_ALWAYS_INLINE Fpr ps_merge00(Fpr a, Fpr b) { return {a.ps0, b.ps0}; }
KORV_ALWAYS_INLINE Fpr ps_merge01(Fpr a, Fpr b) { return {a.ps0, b.ps1}; }
KORV_ALWAYS_INLINE Fpr ps_merge10(Fpr a, Fpr b) { return {a.ps1, b.ps0}; }
KORV_ALWAYS_INLINE Fpr ps_merge11(Fpr a, Fpr b) { return {a.ps1, b.ps1}; }

}  // namespace korv::ppc
