#pragma once
// What the players' statistics and bonus code share beside the bonus words:
// the address of the player common data (its tuning values, read at each
// use), and counts as single-precision values, converted exactly as the
// guest's integer-to-float sequence does and then rounded to single.
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::player_stats {

constexpr u32 pl_804D6470 = 0x804D6470;  // the address of the player common data

inline u32 common_data(rt::Cpu& cpu) { return rt::read32(cpu, pl_804D6470); }
inline f64 single_of(i32 n) { return ppc::to_single(f64(n)); }
inline f64 single_of_unsigned(u32 n) { return ppc::to_single(f64(n)); }

}  // namespace korv::game::player_stats
