#pragma once
// What the active TEV stages read: which colour-register components are read
// before a stage writes them, which konst components are selected, and which
// texture maps are sampled.
#include <array>
#include <span>

#include "gx/state.h"

namespace korv::gx {

// Component bits of a usage byte.
inline constexpr u8 kUseRed = 1;
inline constexpr u8 kUseGreen = 2;
inline constexpr u8 kUseBlue = 4;
inline constexpr u8 kUseAlpha = 8;

// Bytes 0-3: components of TEV registers 0-3 read before written; bytes 4-7:
// components of konst registers 0-3 selected.
std::array<u8, 8> tev_register_usage(const BpRegisters& bp);

struct TextureMaps {
  std::array<u8, 8> maps{};
  u32 count = 0;
  std::span<const u8> list() const { return {maps.data(), count}; }
};

// The distinct maps of the enabled texture orders of the active stages, in
// order of first use.
TextureMaps textures_in_use(const BpRegisters& bp);

// Number of active TEV stages (BP 0x00 bits 10-13, plus one).
inline u32 active_tev_stages(const BpRegisters& bp) { return ((bp[0x00] >> 10) & 15) + 1; }

}  // namespace korv::gx
