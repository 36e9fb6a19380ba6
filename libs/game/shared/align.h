#pragma once
// Rounding guest addresses and sizes to an alignment the way the guest OS
// does it: on 32-bit unsigned values, wrapping, the alignment a power of two
// (any other value gives the guest's bits too).
#include "base/ints.h"

namespace korv::game {

inline constexpr u32 round_up(u32 x, u32 align) { return (x + align - 1) & (0 - align); }
inline constexpr u32 round_down(u32 x, u32 align) { return x & (0 - align); }

}  // namespace korv::game
