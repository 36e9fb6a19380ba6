#pragma once
// The argument the projection builders hand to tanf: half the vertical field
// of view in degrees, times the single nearest pi/180, rounded to single.
#include "game/shared/float_argument.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline f64 half_fov_radians(f64 fovy) {
  constexpr f64 kRadiansPerDegree = 0.01745329238474369;
  return float_argument(ppc::fmuls(kRadiansPerDegree, ppc::fmuls(0.5, fovy)));
}

}  // namespace korv::game
