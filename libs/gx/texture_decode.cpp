/*
 * Turns tiled texture bytes into RGBA8 texels, one at a time or as whole mip chains. Both entry
 * points go through with_format, which picks a texel specialisation; that finds the texel's offset
 * from its block position, reads through LevelBytes and expands the bits to 8 per channel. Palette
 * formats take the extra step of lookup_tlut on bytes that the caller has cut out beforehand, for
 * instance with tlut_bytes. No state is kept between calls.
 */
#include "gx/texture_decode.h"

#include <algorithm>
#include <type_traits>

#include "gx/texture_format.h"

namespace korv::gx {
namespace {

// Bytes of one level; reads past the end give 0.
struct LevelBytes {
  const u8* data;
  u64 size;

  // Each byte is checked by itself, so a be16 that straddles the end keeps its high byte and gets
  // 0 for the low one.
  u32 at(u64 i) const { return i < size ? data[i] : 0; }
  u32 be16(u64 i) const { return at(i) << 8 | at(i + 1); }
};

// These widen a channel by repeating its high bits below, so that 0 stays 0 and the maximum
// becomes 255: x8_5 turns 31 into 248 | 7 = 255 and 16 into 128 | 4 = 132.
constexpr u32 x8_3(u32 v) { return (v << 5) | (v << 2) | (v >> 1); }
constexpr u32 x8_4(u32 v) { return v * 17; }
constexpr u32 x8_5(u32 v) { return (v << 3) | (v >> 2); }
constexpr u32 x8_6(u32 v) { return (v << 2) | (v >> 4); }

constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }

constexpr u32 from_ia8(u32 w) {
  const u32 i = w & 0xFF;
  return rgba(i, i, i, w >> 8);
}

constexpr u32 from_rgb565(u32 w) {
  return rgba(x8_5(w >> 11), x8_6((w >> 5) & 0x3F), x8_5(w & 0x1F), 255);
}

constexpr u32 from_rgb5a3(u32 w) {
  // The top bit chooses the layout: set means opaque with 5 bits per colour, clear means 4 bits
  // per colour and 3 of alpha.
  if (w & 0x8000) return rgba(x8_5((w >> 10) & 0x1F), x8_5((w >> 5) & 0x1F), x8_5(w & 0x1F), 255);
  return rgba(x8_4((w >> 8) & 0xF), x8_4((w >> 4) & 0xF), x8_4(w & 0xF), x8_3((w >> 12) & 7));
}

// Offsets inside a level, for a level whose width - 1 is `c`.
constexpr u64 offset_4bit(u32 x, u32 y, u32 c) {
  // Blocks of 8 x 8 texels take 32 bytes and lie in row order; (c >> 3) + 1 is the width in
  // blocks, rounded up. With width 16, texel (9, 10) is in block 1 * 2 + 1 = 3, at byte 96 + 2 * 4
  // + 0 = 104.
  return (u64(y >> 3) * ((c >> 3) + 1) + (x >> 3)) * 32 + (y & 7) * 4 + (x & 7) / 2;
}
constexpr u64 offset_8bit(u32 x, u32 y, u32 c) {
  return (u64(y >> 2) * ((c >> 3) + 1) + (x >> 3)) * 32 + (y & 3) * 8 + (x & 7);
}
constexpr u64 block_4x4(u32 x, u32 y, u32 c) { return u64(y >> 2) * ((c >> 2) + 1) + (x >> 2); }
constexpr u64 offset_16bit(u32 x, u32 y, u32 c) {
  return block_4x4(x, y, c) * 32 + ((y & 3) * 4 + (x & 3)) * 2;
}

u32 nibble(const LevelBytes& b, u32 x, u32 y, u32 c) {
  const u32 v = b.at(offset_4bit(x, y, c));
  // The left texel of a pair is in the high half of the byte.
  return (x & 1) ? v & 0xF : v >> 4;
}

u32 cmpr_texel(const LevelBytes& b, u32 x, u32 y, u32 c) {
  // An 8 x 8 block holds four 4 x 4 sub-blocks of 8 bytes: two RGB565 colours, then one index byte
  // per row. Texel (5, 2) is in sub-block 1, at byte 8, and its index is in bits 4-5 of byte 14.
  const u64 sub = (u64(y >> 3) * ((c >> 3) + 1) + (x >> 3)) * 32 + (((y >> 2) & 1) * 2 + ((x >> 2) & 1)) * 8;
  const u32 c0 = b.be16(sub);
  const u32 c1 = b.be16(sub + 2);
  const u32 index = (b.at(sub + 4 + (y & 3)) >> (6 - 2 * (x & 3))) & 3;
  if (index == 0) return from_rgb565(c0);
  if (index == 1) return from_rgb565(c1);
  const u32 r0 = x8_5(c0 >> 11), g0 = x8_6((c0 >> 5) & 0x3F), b0 = x8_5(c0 & 0x1F);
  const u32 r1 = x8_5(c1 >> 11), g1 = x8_6((c1 >> 5) & 0x3F), b1 = x8_5(c1 & 0x1F);
  // The order of the raw colour words selects the mode, so they must be compared before expansion.
  // Here the blends weigh 5/8 and 3/8: red 255 and 0 give 159 for index 2 and 95 for index 3.
  if (c0 > c1) {
    if (index == 2) return rgba((5 * r0 + 3 * r1) >> 3, (5 * g0 + 3 * g1) >> 3, (5 * b0 + 3 * b1) >> 3, 255);
    return rgba((3 * r0 + 5 * r1) >> 3, (3 * g0 + 5 * g1) >> 3, (3 * b0 + 5 * b1) >> 3, 255);
  }
  // Three-colour mode: index 3 is the average made transparent, not black.
  return rgba((r0 + r1) >> 1, (g0 + g1) >> 1, (b0 + b1) >> 1, index == 2 ? 255 : 0);
}

struct Palette {
  std::span<const u8> bytes;
  u32 format;
};

template <u32 Format>
u32 texel(const LevelBytes& b, u32 x, u32 y, u32 c, const Palette& palette) {
  if constexpr (Format == kTexI4) {
    // The multiplication copies the intensity into all four channels, alpha included.
    return x8_4(nibble(b, x, y, c)) * 0x01010101u;
  } else if constexpr (Format == kTexI8) {
    return b.at(offset_8bit(x, y, c)) * 0x01010101u;
  } else if constexpr (Format == kTexIA4) {
    const u32 v = b.at(offset_8bit(x, y, c));
    const u32 i = x8_4(v & 0xF);
    return rgba(i, i, i, x8_4(v >> 4));
  } else if constexpr (Format == kTexIA8) {
    return from_ia8(b.be16(offset_16bit(x, y, c)));
  } else if constexpr (Format == kTexRGB565) {
    return from_rgb565(b.be16(offset_16bit(x, y, c)));
  } else if constexpr (Format == kTexRGB5A3) {
    return from_rgb5a3(b.be16(offset_16bit(x, y, c)));
  } else if constexpr (Format == kTexRGBA8) {
    // A 64-byte block is split in halves: 16 alpha and red pairs first, then 16 green and blue
    // pairs. One texel therefore comes from two places 32 bytes apart.
    const u64 block = block_4x4(x, y, c) * 64;
    const u32 i = (y & 3) * 4 + (x & 3);
    return rgba(b.at(block + 2 * i + 1), b.at(block + 32 + 2 * i), b.at(block + 33 + 2 * i),
                b.at(block + 2 * i));
  } else if constexpr (Format == kTexCI4) {
    return lookup_tlut(palette.bytes, nibble(b, x, y, c), palette.format);
  } else if constexpr (Format == kTexCI8) {
    return lookup_tlut(palette.bytes, b.at(offset_8bit(x, y, c)), palette.format);
  } else if constexpr (Format == kTexCI14) {
    // The top two bits are not part of the index and must go before the lookup.
    return lookup_tlut(palette.bytes, b.be16(offset_16bit(x, y, c)) & 0x3FFF, palette.format);
  } else if constexpr (Format == kTexCMPR) {
    return cmpr_texel(b, x, y, c);
  } else {
    return 0;
  }
}

template <u32 Format>
void decode_level(const LevelBytes& b, u32 width, u32 height, const Palette& palette, u32* out) {
  const u32 c = width - 1;
  for (u32 y = 0; y < height; ++y)
    for (u32 x = 0; x < width; ++x) *out++ = texel<Format>(b, x, y, c, palette);
}

// Calls `f` with the format as a compile-time constant, so that the texel
// loop is specialised once per format; no texture format gives 0xFF.
template <class F>
void with_format(u32 format, F&& f) {
  switch (format) {
    case kTexI4: return f(std::integral_constant<u32, kTexI4>{});
    case kTexI8: return f(std::integral_constant<u32, kTexI8>{});
    case kTexIA4: return f(std::integral_constant<u32, kTexIA4>{});
    case kTexIA8: return f(std::integral_constant<u32, kTexIA8>{});
    case kTexRGB565: return f(std::integral_constant<u32, kTexRGB565>{});
    case kTexRGB5A3: return f(std::integral_constant<u32, kTexRGB5A3>{});
    case kTexRGBA8: return f(std::integral_constant<u32, kTexRGBA8>{});
    case kTexCI4: return f(std::integral_constant<u32, kTexCI4>{});
    case kTexCI8: return f(std::integral_constant<u32, kTexCI8>{});
    case kTexCI14: return f(std::integral_constant<u32, kTexCI14>{});
    case kTexCMPR: return f(std::integral_constant<u32, kTexCMPR>{});
    default: return f(std::integral_constant<u32, 0xFF>{});
  }
}

}  // namespace

std::span<const u8> tlut_bytes(std::span<const u8> tmem, u32 tlut_register, u32 format) {
  const u64 offset = u64(tlut_register & 0x3FF) * 512;
  // This test also keeps the subtraction below from wrapping when the offset lies beyond texture
  // memory.
  if (offset >= tmem.size()) return {};
  return tmem.subspan(offset, std::min<u64>(palette_byte_size(format), tmem.size() - offset));
}

u32 lookup_tlut(std::span<const u8> palette, u32 index, u32 palette_format) {
  const u64 at = u64(index) * 2;
  // Both bytes of the entry must be present; half an entry at the end counts as missing.
  if (at + 2 > palette.size()) return 0;
  const u32 w = u32(palette[at]) << 8 | palette[at + 1];
  switch (palette_format) {
    case kTlutIA8: return from_ia8(w);
    case kTlutRGB565: return from_rgb565(w);
    case kTlutRGB5A3: return from_rgb5a3(w);
    default: return 0;
  }
}

u32 decode_texel(std::span<const u8> level, u32 x, u32 y, u32 last_column, u32 format,
                 std::span<const u8> palette, u32 palette_format) {
  const LevelBytes b{level.data(), level.size()};
  const Palette p{palette, palette_format};
  u32 value = 0;
  with_format(format, [&](auto f) { value = texel<decltype(f)::value>(b, x, y, last_column, p); });
  return value;
}

std::vector<std::vector<u32>> decode_texture(std::span<const u8> bytes, u32 width, u32 height,
                                             u32 levels, u32 format, std::span<const u8> palette,
                                             u32 palette_format) {
  std::vector<std::vector<u32>> out(levels);
  const Palette p{palette, palette_format};
  u64 offset = 0;
  for (u32 level = 0; level < levels; ++level) {
    const u32 w = level_extent(width, level);
    const u32 h = level_extent(height, level);
    out[level].resize(u64(w) * h);
    // The resize has already filled the level with 0, which is what an unknown format decodes to.
    // Skipping the offset update is harmless, as the format, and a zero extent, hold for all
    // levels.
    if (!is_texture_format(format) || out[level].empty()) continue;
    // A level that starts past the end gets size 0, so the null pointer is not read. Its zero
    // bytes still decode by format: RGB565 gives opaque black, and a palette format gives entry 0.
    const LevelBytes b{offset < bytes.size() ? bytes.data() + offset : nullptr,
                       offset < bytes.size() ? bytes.size() - offset : 0};
    with_format(format, [&](auto f) { decode_level<decltype(f)::value>(b, w, h, p, out[level].data()); });
    // Small levels still advance by a full block: a 1 x 1 CMPR level takes 32 bytes.
    offset += level_byte_size(w, h, format);
  }
  return out;
}

}  // namespace korv::gx
