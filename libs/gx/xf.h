#pragma once
// Loads into XF memory and registers: direct from the command stream, and
// indexed from the four XF arrays in guest memory.
#include <span>

#include "gx/state.h"

namespace korv::gx {

class MemorySource;

// Stores the big-endian words at consecutive XF addresses from `address`.
void xf_load(GxState& state, u32 address, std::span<const u8> words);

// Indexed load A-D (command byte 0x20, 0x28, 0x30, 0x38) with its argument
// word: address bits 0-11, count - 1 bits 12-15, array index bits 16-31.
void xf_indexed_load(GxState& state, MemorySource& memory, u8 command, u32 argument);

}  // namespace korv::gx
