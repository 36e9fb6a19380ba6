#pragma once
// Decoding of guest textures in the graphics unit's tiled formats into RGBA8
// texels: red in the lowest byte, then green, blue and alpha.
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

// The palette a palette format reads: its bytes of texture memory from
// (TLUT register & 0x3FF) x 512, cut short at the end of texture memory.
// Empty for the other formats.
std::span<const u8> tlut_bytes(std::span<const u8> tmem, u32 tlut_register, u32 format);

// One palette entry as a texel; an index beyond the palette bytes, or an
// unknown palette format, gives 0.
u32 lookup_tlut(std::span<const u8> palette, u32 index, u32 palette_format);

// Texel (x, y) of one mip level whose bytes start at `level`; `last_column`
// is the level's width - 1. Bytes beyond the span read as 0.
u32 decode_texel(std::span<const u8> level, u32 x, u32 y, u32 last_column, u32 format,
                 std::span<const u8> palette, u32 palette_format);

// Every mip level of a texture, level i holding level_extent(width, i) x
// level_extent(height, i) texels in row order. Each level starts where the
// whole blocks of the previous one end.
std::vector<std::vector<u32>> decode_texture(std::span<const u8> bytes, u32 width, u32 height,
                                             u32 levels, u32 format, std::span<const u8> palette,
                                             u32 palette_format);

}  // namespace korv::gx
