#pragma once
// The guest's inline single square root where the code reads its zero bound
// and the two Newton constants from the game's small data at each use
// (ZeroBound a single, Half and Three doubles), the root stored to a frame
// slot and loaded back.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"

namespace korv::game {

// x itself, and no store, when it is not above the bound (a NaN included).
template <u32 ZeroBound, u32 Half, u32 Three>
inline f64 data_sqrtf_to_slot(rt::Cpu& cpu, f64 x, u32 slot) {
  if (!fcmp_greater(cpu.regs, x, sda2_f32(cpu, ZeroBound))) return x;
  store_f32(cpu, slot, refine_sqrtf(x, 3, sda2_f64(cpu, Half), sda2_f64(cpu, Three)));
  return f32_at(cpu, slot);
}

}  // namespace korv::game
