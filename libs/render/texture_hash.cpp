/*
 * Hashes bytes eight at a time into 64 bits and, for palette formats, mixes in the palette's own
 * hash, so a palette change changes the key.
 */
#include "render/texture_hash.h"

#include <bit>

#include "gx/texture_format.h"

namespace korv::render {

u64 hash_bytes(std::span<const u8> bytes) {
  u64 e = u64(bytes.size()) ^ 0x9E3779B97F4A7C15ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    u64 w = 0;
    for (int k = 7; k >= 0; --k) w = w << 8 | bytes[i + k];  // little-endian on every host
    e = std::rotl((e ^ w) * 0xFF51AFD7ED558CCDull, 29);
  }
  // The 0 to 7 bytes left over go in singly: 19 bytes make two words and three steps here.
  for (; i < bytes.size(); ++i) e = (e ^ bytes[i]) * 0xC4CEB9FE1A85EC53ull;
  return e ^ (e >> 33);
}

u64 with_palette_hash(u64 texture_hash, u32 format, std::span<const u8> palette) {
  // Without the rotation a palette equal to the texture bytes would cancel to 0.
  if (gx::is_palette_format(format)) texture_hash ^= std::rotl(hash_bytes(palette), 17);
  return texture_hash;
}

u64 texture_content_hash(std::span<const u8> texture, u32 format, std::span<const u8> palette) {
  return with_palette_hash(hash_bytes(texture), format, palette);
}

}  // namespace korv::render
