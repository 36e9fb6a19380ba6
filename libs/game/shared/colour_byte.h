#pragma once
// A float track value as a colour byte, the way the engine's update
// functions make one: 255.0 x value in double precision, converted toward
// zero with the PowerPC saturation, the low byte kept (no clamp to 0..255,
// so 1.5 gives 0x7E and a NaN 0).
#include "ppc/fp_arith.h"
#include "ppc/fp_convert.h"

namespace korv::game {

inline u8 colour_byte(f64 value) { return u8(u32(ppc::truncate_to_i32(ppc::fmul(255.0, value)))); }

}  // namespace korv::game
