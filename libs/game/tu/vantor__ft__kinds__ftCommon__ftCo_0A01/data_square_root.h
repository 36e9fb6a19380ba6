#pragma once
// The guest's inline single square root where the code reads its zero bound
// and the two Newton constants from the game's small data, the root stored
// to a frame slot and loaded back.
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline constexpr u32 kZeroBound = 0x804D87D8;  // f32
inline constexpr u32 kNewtonHalf = 0x804D8830;   // f64
inline constexpr u32 kNewtonThree = 0x804D88C0;  // f64

// x itself, and no store, when it is not above the bound (a NaN included).
inline f64 data_sqrtf_to_slot(Cpu& cpu, f64 x, u32 slot) {
  if (!fcmp_greater(cpu.regs, x, sda2_f32(cpu, kZeroBound))) return x;
  store_f32(cpu, slot, refine_sqrtf(x, 3, sda2_f64(cpu, kNewtonHalf), sda2_f64(cpu, kNewtonThree)));
  return f32_at(cpu, slot);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
