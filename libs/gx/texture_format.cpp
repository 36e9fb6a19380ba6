/*
 * Holds the size arithmetic for textures and palettes. texture_block is the one table behind it:
 * its byte count of 0 marks a number as no texture format, and the level and chain sizes are built
 * from it.
 */
#include "gx/texture_format.h"

#include <algorithm>

namespace korv::gx {

TextureBlock texture_block(u32 format) {
  switch (format) {
    case kTexI4:
    case kTexCI4:
    case kTexCMPR:
      return {8, 8, 32, 4};
    case kTexI8:
    case kTexIA4:
    case kTexCI8:
      return {8, 4, 32, 8};
    case kTexIA8:
    case kTexRGB565:
    case kTexRGB5A3:
    case kTexCI14:
      return {4, 4, 32, 16};
    case kTexRGBA8:
      return {4, 4, 64, 32};
    default:
      return {8, 8, 0, 16};
  }
}

bool is_texture_format(u32 format) { return texture_block(format).bytes != 0; }

u32 palette_byte_size(u32 format) {
  // Two bytes per entry, for 16, 256 and 16384 entries.
  switch (format) {
    case kTexCI4:
      return 32;
    case kTexCI8:
      return 512;
    case kTexCI14:
      return 32768;
    default:
      return 0;
  }
}

u32 level_byte_size(u32 width, u32 height, u32 format) {
  const TextureBlock block = texture_block(format);
  // Rounds up to whole blocks: an I8 level of 9 x 5 needs 2 x 2 blocks, so 128 bytes.
  const u64 across = (u64(width) + block.width - 1) / block.width;
  const u64 down = (u64(height) + block.height - 1) / block.height;
  return u32(across * down * block.bytes);
}

u32 texture_byte_size(u32 width, u32 height, u32 format, u32 levels) {
  u32 total = 0;
  u32 w = width;
  u32 h = height;
  for (u32 level = 0; level < std::min(levels, kMaxTextureLevels); ++level) {
    total += level_byte_size(w, h, format);
    // Nothing follows the 1 x 1 level, so surplus levels add no bytes.
    if (w == 1 && h == 1) break;
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  return total;
}

}  // namespace korv::gx
