#pragma once
// A small seeded generator of the values the tether chains' lockstep tests
// place: the same cases on every run, coordinates with bits below the
// binary point so that a dropped rounding shows.
#include "base/ints.h"

namespace korv::game::testing {

struct ChainValues {
  u32 s;
  u32 next() { return s = s * 1664525u + 1013904223u; }
  // a value of [-range, range)
  f32 coord(f32 range) { return f32(f64(next() >> 8) / f64(1u << 24) * 2.0 - 1.0) * range; }
};

}  // namespace korv::game::testing
