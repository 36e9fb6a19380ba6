#pragma once
// The length of a Vec3 as guest code that forms it without fused operations
// does: three single products, the x and y products added, then the z
// product, each rounded to single; then the guest's inline square root
// (the value itself when it is not above zero).
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"

namespace korv::game {

inline f64 unfused_squared_length(const Vec3f& v) {
  return ppc::fadds(ppc::fmuls(v.z, v.z), ppc::fadds(ppc::fmuls(v.x, v.x), ppc::fmuls(v.y, v.y)));
}

inline f64 unfused_length(const Vec3f& v) { return guest_sqrtf(unfused_squared_length(v)); }

}  // namespace korv::game
