#pragma once
// The vector unit's own sine and cosine: one range reduction by a full turn
// and an odd polynomial of degree five, all in the guest's roundings. A
// coarse approximation (the cosine of 0 comes out 1.0038978); callers rely
// on these bits, not on a library sine. Code that reads the constants from
// the game's data at each use passes them as read; the rest uses the
// literals below.
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"

namespace korv::game {

struct PolySineConstants {
  f64 pi;        // double
  f64 two_pi;    // double
  f64 minus_pi;  // double
  f64 k1;        // single, the factor of t
  f64 k3;        // single, of t^3
  f64 k5;        // single, of t^5
  f64 half_pi;   // double, the quarter turn the cosine adds
};

inline constexpr PolySineConstants kPolySineLiterals{
    0x1.921fb54442d18p+1, 0x1.921fb54442d18p+2, -0x1.921fb54442d18p+1, 0x1.f9c90cp-1, 0x1.3dfeb8p-3, 0x1.71d1d4p-8,
    0x1.921fb54442d18p+0,
};

// t as the caller has it (a single or a double); the reduction is applied
// once, so values outside [-3pi, 3pi] stay outside [-pi, pi].
inline f64 poly_sinf(f64 t, const PolySineConstants& k = kPolySineLiterals) {
  if (t > k.pi)
    t = ppc::frsp(ppc::fsub(t, k.two_pi));
  else if (t < k.minus_pi)
    t = ppc::frsp(ppc::fadd(t, k.two_pi));
  f64 a = ppc::fmuls(k.k5, t);
  f64 b = ppc::fmuls(k.k3, t);
  a = ppc::fmuls(a, t);
  b = ppc::fmuls(b, t);
  a = ppc::fmuls(t, a);
  b = ppc::fmuls(t, b);
  a = ppc::fmuls(t, a);
  return ppc::fmadds(t, a, ppc::fmsubs(k.k1, t, b));
}

// The sine of x + pi/2, the sum rounded to single before the reduction.
inline f64 poly_cosf(f64 x, const PolySineConstants& k = kPolySineLiterals) {
  return poly_sinf(ppc::frsp(ppc::fadd(x, k.half_pi)), k);
}

}  // namespace korv::game
