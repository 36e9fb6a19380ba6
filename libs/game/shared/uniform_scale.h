#pragma once
// The growing and shrinking of a swallowed or released fighter's model: a
// uniform factor that runs linearly from 1 - fraction to 1.0, written three
// times into a stack vector (highest address first) and multiplied there
// component by component with a scale the fighter kept.
#include "game/guest_data.h"
#include "ppc/fp_arith.h"

namespace korv::game {

// fadds(fsubs(1.0, fraction), fmuls(fdivs(done, whole), fraction)).
inline f64 uniform_scale_factor(f64 fraction, f64 done, f64 whole) {
  return ppc::fadds(ppc::fsubs(1.0, fraction), ppc::fmuls(ppc::fdivs(done, whole), fraction));
}

// s into z, y, then x of the vector at `slot`.
inline void store_uniform(rt::Cpu& cpu, u32 slot, f64 s) {
  store_f32(cpu, slot + 8, s);
  store_f32(cpu, slot + 4, s);
  store_f32(cpu, slot, s);
}

// Each component of the vector at `slot` times that of `scale`, x first.
inline void multiply_components(rt::Cpu& cpu, u32 slot, u32 scale) {
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, slot + i, ppc::fmuls(f32_at(cpu, slot + i), f32_at(cpu, scale + i)));
}

}  // namespace korv::game
