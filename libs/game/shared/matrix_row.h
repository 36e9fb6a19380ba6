#pragma once
// How compiled matrix builders store their results: a row of four elements
// of a row-major matrix of singles, each rounded to single (a NaN as it is)
// and stored in address order.
#include "game/guest_data.h"
#include "game/shared/float_argument.h"

namespace korv::game {

inline void store_matrix_row(rt::Cpu& cpu, u32 m, u32 row, f64 a, f64 b, f64 c, f64 d) {
  const u32 at = m + 16 * row;
  store_f32(cpu, at, float_argument(a));
  store_f32(cpu, at + 4, float_argument(b));
  store_f32(cpu, at + 8, float_argument(c));
  store_f32(cpu, at + 12, float_argument(d));
}

}  // namespace korv::game
