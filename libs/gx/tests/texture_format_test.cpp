#include "gx/texture_format.h"

#include <gtest/gtest.h>

namespace korv::gx {
namespace {

TEST(TextureByteSize, CountsWholeBlocksPerLevel) {
  struct Case {
    u32 width, height, format, levels, bytes;
  };
  const Case cases[] = {
      {8, 8, kTexI4, 1, 32},
      {16, 16, kTexI4, 3, 128 + 32 + 32},  // the 4 x 4 level still takes a block
      {5, 3, kTexI8, 1, 32},               // partial blocks count whole
      {9, 9, kTexI8, 1, 2 * 3 * 32},
      {4, 4, kTexRGBA8, 1, 64},            // RGBA8 blocks are 64 bytes
      {10, 6, kTexRGBA8, 1, 3 * 2 * 64},
      {8, 8, kTexCMPR, 2, 32 + 32},
      {16, 4, kTexRGB565, 3, 4 * 32 + 2 * 32 + 32},  // 16x4, 8x2, 4x1
      {2, 1, kTexIA8, 5, 32 + 32},                  // stops after the 1 x 1 level
      {1, 1, kTexCI14, 11, 32},
      {64, 64, kTexCI8, 0, 0},                      // no levels
      {8, 8, 7, 1, 0},                              // no texture format
      {8, 8, 15, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texture_byte_size(c.width, c.height, c.format, c.levels), c.bytes)
        << c.width << "x" << c.height << " format " << c.format << " levels " << c.levels;
  }
  // No more than 11 levels are counted: 2048 x 2048 I8 down to 2 x 2, the
  // last two (4 x 4 and 2 x 2) one block each.
  u32 eleven = 32 + 32;
  for (u32 level = 0; level < 9; ++level) eleven += (2048u >> level) * (2048u >> level);
  EXPECT_EQ(texture_byte_size(2048, 2048, kTexI8, 20), eleven);
}

TEST(TextureByteSize, FormatsOutsideTheTableHaveNoBytesButSixteenBitBlocks) {
  for (u32 format : {7u, 11u, 12u, 13u, 15u}) {
    EXPECT_FALSE(is_texture_format(format));
    const TextureBlock block = texture_block(format);
    EXPECT_EQ(block.width, 8u);
    EXPECT_EQ(block.height, 8u);
    EXPECT_EQ(block.bits, 16u);
    EXPECT_EQ(block.bytes, 0u);
  }
  EXPECT_EQ(palette_byte_size(kTexCI4), 32u);
  EXPECT_EQ(palette_byte_size(kTexCI8), 512u);
  EXPECT_EQ(palette_byte_size(kTexCI14), 32768u);
  EXPECT_EQ(palette_byte_size(kTexI8), 0u);
}

}  // namespace
}  // namespace korv::gx
