#pragma once
// Content hashes attached to draw and copy events, for fingerprinting frames
// without dumping state.
#include <array>
#include <span>

#include "gx/state.h"

namespace korv::gx {

class MemorySource;

// BP, CP, XF state hashes, TEV-register hash, vertex hash, texture hash.
// `command` is the draw command byte, `vertices` the gathered vertex bytes.
std::array<u64, 6> draw_hashes(const GxState& state, u8 command, std::span<const u8> vertices,
                               MemorySource& memory);

// The BP state hash, the copy-register hash, then zeros.
std::array<u64, 6> copy_hashes(const GxState& state, u32 copy_value);

// FNV-1a over the TEV colour and konst words, each masked to the components
// the active stages read.
u64 tev_register_hash(const GxState& state);

// One FNV-1a run over the bytes (and palettes) of the textures in use.
u64 texture_hash(const GxState& state, MemorySource& memory);

}  // namespace korv::gx
