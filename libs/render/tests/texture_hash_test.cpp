/*
 * Pins the texture hash to fixed 64-bit values and checks how a texture's hash combines with its
 * palette's. The helper turns text into bytes so that short strings can serve as input.
 */
#include "render/texture_hash.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "gx/texture_format.h"

namespace korv::render {
namespace {

std::vector<u8> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(HashBytes, KnownValues) {
  // Computed by a separate implementation: whole words, tails, the length.
  std::vector<u8> counting(13);
  // Bytes 0 to 12: the first 8 have no remainder over 8, while all 13 leave a tail of five.
  for (u8 i = 0; i < 13; ++i) counting[i] = i;
  EXPECT_EQ(hash_bytes({}), 0x9E3779B93051C0C9ull);
  EXPECT_EQ(hash_bytes(bytes_of("a")), 0x5E7E33E955942C1Bull);
  EXPECT_EQ(hash_bytes(std::span(counting).first(8)), 0x91C32187778D49FDull);
  EXPECT_EQ(hash_bytes(counting), 0x537388EE8CABF5A2ull);
  EXPECT_EQ(hash_bytes(bytes_of("korvane texture")), 0x2E09309B4EE4B78Dull);
  // The length enters: zero bytes of different counts differ.
  EXPECT_NE(hash_bytes(std::vector<u8>(8, 0)), hash_bytes(std::vector<u8>(16, 0)));
}

TEST(TextureContentHash, PaletteFormatsFoldInTheirPalette) {
  const std::vector<u8> texels = bytes_of("texel bytes of a texture");
  const std::vector<u8> palette_a(32, 1), palette_b(32, 2);
  const u64 plain = hash_bytes(texels);
  EXPECT_EQ(texture_content_hash(texels, gx::kTexI8, palette_a), plain);
  EXPECT_EQ(texture_content_hash(texels, gx::kTexCMPR, palette_b), plain);
  for (u32 format : {gx::kTexCI4, gx::kTexCI8, gx::kTexCI14}) {
    const u64 h = hash_bytes(palette_a);
    // The palette's hash is rotated left by 17 bits (17 + 47 = 64) before the XOR, so a palette
    // with the same bytes as the texels does not simply cancel to zero.
    EXPECT_EQ(texture_content_hash(texels, format, palette_a), plain ^ (h << 17 | h >> 47)) << format;
    EXPECT_NE(texture_content_hash(texels, format, palette_a), texture_content_hash(texels, format, palette_b));
  }
}

}  // namespace
}  // namespace korv::render
