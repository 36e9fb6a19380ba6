#pragma once
// Texture and palette formats of the graphics unit: how texels are grouped
// into blocks, how many bytes a texture and each of its mip levels take.
#include "gx/state.h"

namespace korv::gx {

// Texture format numbers (image 0 register bits 20-23).
inline constexpr u32 kTexI4 = 0;
inline constexpr u32 kTexI8 = 1;
inline constexpr u32 kTexIA4 = 2;
inline constexpr u32 kTexIA8 = 3;
inline constexpr u32 kTexRGB565 = 4;
inline constexpr u32 kTexRGB5A3 = 5;
inline constexpr u32 kTexRGBA8 = 6;
inline constexpr u32 kTexCI4 = 8;
inline constexpr u32 kTexCI8 = 9;
inline constexpr u32 kTexCI14 = 10;
inline constexpr u32 kTexCMPR = 14;

// Palette (TLUT) formats; any other value gives transparent black entries.
inline constexpr u32 kTlutIA8 = 0;
inline constexpr u32 kTlutRGB565 = 1;
inline constexpr u32 kTlutRGB5A3 = 2;

// Mip levels beyond this many are never stored.
inline constexpr u32 kMaxTextureLevels = 11;

struct TextureBlock {
  u32 width;   // texels
  u32 height;  // texels
  u32 bytes;
  u32 bits;    // per texel
};

// The block layout of a format. Numbers that are no texture format (7, 11,
// 12, 13, 15) report 8 x 8 blocks of 16 bits and 0 bytes.
TextureBlock texture_block(u32 format);

// True for the formats whose texels decode to something other than 0.
bool is_texture_format(u32 format);

// True for CI4, CI8 and CI14, the formats that read a palette.
inline constexpr bool is_palette_format(u32 format) {
  return format == kTexCI4 || format == kTexCI8 || format == kTexCI14;
}

// Bytes of the palette a palette format reads (0 for the others).
u32 palette_byte_size(u32 format);

// Width or height of mip level `level` of a texture `size` texels across.
inline constexpr u32 level_extent(u32 size, u32 level) {
  if (size == 0) return 0;
  return level >= 32 ? 1 : ((size - 1) >> level) + 1;
}

// Bytes of whole blocks that cover a level of width x height texels.
u32 level_byte_size(u32 width, u32 height, u32 format);

// The guest bytes a texture with that many mip levels occupies.
u32 texture_byte_size(u32 width, u32 height, u32 format, u32 levels);

}  // namespace korv::gx
