#pragma once
// The airborne decisions' prediction of the height at which a falling
// fighter reaches a point: before it reaches full fall speed, and after it,
// with the guest's own fall term (g times the root of the elapsed frames q,
// not their square). Singles in, the height rounded to single.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// y + (vy*t - half*(g*q)).
inline f64 height_before_full_speed(f64 y, f64 vy, f64 g, f64 t, f64 q, f64 half) {
  return ppc::frsp(ppc::fadd(y, ppc::fnmsub(half, ppc::fmuls(g, q), ppc::fmuls(vy, t))));
}

// y + ((vy*s - half*(g*q)) - m*(t - s)), s the frames to full fall speed m.
inline f64 height_after_full_speed(f64 y, f64 vy, f64 g, f64 m, f64 t, f64 s, f64 q, f64 half) {
  const f64 at_full_speed = ppc::fmuls(m, ppc::fsubs(t, s));
  const f64 before = ppc::fnmsub(half, ppc::fmuls(g, q), ppc::fmuls(vy, s));
  return ppc::frsp(ppc::fadd(y, ppc::fsub(before, at_full_speed)));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
