#pragma once
// The word of a guest `bl` placed at `from` that calls `to`: tests plant call
// sites with it so that a port's return addresses fall where the test expects.
#include "base/ints.h"

namespace korv::game {

inline constexpr u32 bl_word(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

}  // namespace korv::game
