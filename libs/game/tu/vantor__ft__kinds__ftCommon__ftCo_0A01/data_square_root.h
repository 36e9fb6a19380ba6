#pragma once
// The guest's inline single square root as the CPU player's code carries
// it, its zero bound and two Newton constants read from the unit's small
// data, the root stored to a frame slot and loaded back.
#include "game/port.h"
#include "game/shared/data_square_root.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline constexpr u32 kZeroBound = 0x804D87D8;  // f32
inline constexpr u32 kNewtonHalf = 0x804D8830;   // f64
inline constexpr u32 kNewtonThree = 0x804D88C0;  // f64

// x itself, and no store, when it is not above the bound (a NaN included).
inline f64 data_sqrtf_to_slot(Cpu& cpu, f64 x, u32 slot) {
  return game::data_sqrtf_to_slot<kZeroBound, kNewtonHalf, kNewtonThree>(cpu, x, slot);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
