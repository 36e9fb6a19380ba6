#include "gx/texture_decode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gx/texture_format.h"

namespace korv::gx {
namespace {

constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
constexpr u32 grey(u32 i, u32 a) { return rgba(i, i, i, a); }

// Bit replication to eight bits, written out per width.
constexpr u32 x3(u32 v) { return (v << 5) | (v << 2) | (v >> 1); }
constexpr u32 x4(u32 v) { return (v << 4) | v; }
constexpr u32 x5(u32 v) { return (v << 3) | (v >> 2); }
constexpr u32 x6(u32 v) { return (v << 2) | (v >> 4); }

std::vector<u8> one_level(u32 format, std::initializer_list<u8> head) {
  std::vector<u8> bytes(texture_block(format).bytes ? texture_block(format).bytes : 32, 0);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

TEST(TextureDecode, TexelValuesOfTheFormatTable) {
  struct Case {
    std::string what;
    u32 format;
    std::vector<u8> bytes;
    u32 x, y;
    u32 expected;
  };
  const Case cases[] = {
      {"I4 high nibble first", kTexI4, one_level(kTexI4, {0x1F}), 0, 0, 0x11111111},
      {"I4 odd texel low nibble", kTexI4, one_level(kTexI4, {0x1F}), 1, 0, 0xFFFFFFFF},
      {"I8", kTexI8, one_level(kTexI8, {0x00, 0x5A}), 1, 0, 0x5A5A5A5A},
      {"IA4 alpha high, intensity low", kTexIA4, one_level(kTexIA4, {0x3C}), 0, 0, grey(0xCC, 0x33)},
      {"IA8 alpha high byte", kTexIA8, one_level(kTexIA8, {0x80, 0x40}), 0, 0, grey(0x40, 0x80)},
      {"RGB565 white", kTexRGB565, one_level(kTexRGB565, {0xFF, 0xFF}), 0, 0, 0xFFFFFFFF},
      {"RGB565 fields", kTexRGB565, one_level(kTexRGB565, {0x08, 0x41}), 0, 0, rgba(x5(1), x6(2), x5(1), 255)},
      {"RGB5A3 0x7FFF", kTexRGB5A3, one_level(kTexRGB5A3, {0x7F, 0xFF}), 0, 0, 0xFFFFFFFF},
      {"RGB5A3 0x0F00", kTexRGB5A3, one_level(kTexRGB5A3, {0x0F, 0x00}), 0, 0, rgba(0xFF, 0, 0, 0)},
      {"RGB5A3 opaque 5-5-5", kTexRGB5A3, one_level(kTexRGB5A3, {0xFC, 0x01}), 0, 0, rgba(0xFF, 0, x5(1), 255)},
      {"RGB5A3 alpha bits 12-14", kTexRGB5A3, one_level(kTexRGB5A3, {0x51, 0x23}), 0, 0,
       rgba(x4(1), x4(2), x4(3), x3(5))},
      {"RGBA8 split planes", kTexRGBA8,
       [] {
         std::vector<u8> b(64, 0);
         b[2] = 0x11, b[3] = 0x22, b[34] = 0x33, b[35] = 0x44;  // texel 1: A R, G B
         return b;
       }(),
       1, 0, rgba(0x22, 0x33, 0x44, 0x11)},
      {"format 7 is zero", 7, one_level(kTexI8, {0xFF, 0xFF, 0xFF}), 0, 0, 0},
      {"format 15 is zero", 15, one_level(kTexI8, {0xFF, 0xFF, 0xFF}), 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_texel(c.bytes, c.x, c.y, 7, c.format, {}, 0), c.expected) << c.what;
    const auto levels = decode_texture(c.bytes, 8, 8, 1, c.format, {}, 0);
    EXPECT_EQ(levels[0][c.y * 8 + c.x], c.expected) << c.what;
  }
}

TEST(TextureDecode, NonFormatsDecodeToZerosOfTheRightSize) {
  const std::vector<u8> bytes(4096, 0xFF);
  for (u32 format : {7u, 11u, 12u, 13u, 15u}) {
    const auto levels = decode_texture(bytes, 16, 8, 3, format, {}, 0);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0], std::vector<u32>(128, 0));
    EXPECT_EQ(levels[1], std::vector<u32>(32, 0));
    EXPECT_EQ(levels[2], std::vector<u32>(8, 0));
    EXPECT_EQ(texture_byte_size(16, 8, format, 3), 0u);
  }
}

// A palette of big-endian words, entry i = word(i).
std::vector<u8> palette_of(u32 entries, const std::function<u16(u32)>& word) {
  std::vector<u8> p(entries * 2);
  for (u32 i = 0; i < entries; ++i) {
    p[2 * i] = u8(word(i) >> 8);
    p[2 * i + 1] = u8(word(i));
  }
  return p;
}

TEST(TextureDecode, PaletteEntries) {
  const std::vector<u8> palette = {0x80, 0x40, 0x7F, 0xFF, 0x0F, 0x00};
  struct Case {
    u32 index, format, expected;
  };
  const Case cases[] = {
      {0, kTlutIA8, grey(0x40, 0x80)},
      {0, kTlutRGB565, rgba(x5(0x10), x6(2), 0, 255)},
      {1, kTlutRGB5A3, 0xFFFFFFFF},
      {2, kTlutRGB5A3, rgba(0xFF, 0, 0, 0)},
      {1, 3, 0},                // an unknown palette format gives 0
      {3, kTlutRGB565, 0},      // beyond the palette: 0, not opaque black
      {3, kTlutRGB5A3, 0},
      {0xFFFFFFFF, kTlutIA8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lookup_tlut(palette, c.index, c.format), c.expected) << c.index << " " << c.format;
  // Half an entry at the end of the bytes is beyond the palette too.
  const std::vector<u8> odd = {0x12, 0x34, 0x56};
  EXPECT_EQ(lookup_tlut(odd, 1, kTlutIA8), 0u);
}

TEST(TextureDecode, PalettesComeFromTextureMemoryByTheTlutRegister) {
  std::vector<u8> tmem(kTmemSize, 0);
  tmem[3 * 512] = 0xAB;
  // Offset from bits 0-9 (format bits 10-11 do not move it).
  const auto ci8 = tlut_bytes(tmem, 3 | kTlutRGB5A3 << 10, kTexCI8);
  ASSERT_EQ(ci8.size(), 512u);
  EXPECT_EQ(ci8.data(), tmem.data() + 3 * 512);
  EXPECT_EQ(tlut_bytes(tmem, 0x3FF, kTexCI14).size(), 32768u);
  EXPECT_EQ(tlut_bytes(tmem, 0, kTexCI4).size(), 32u);
  EXPECT_TRUE(tlut_bytes(tmem, 0, kTexI8).empty());
  // Cut short at the end of texture memory.
  EXPECT_EQ(tlut_bytes(std::span(tmem).first(0x3FF * 512 + 100), 0x3FF, kTexCI14).size(), 100u);
  EXPECT_TRUE(tlut_bytes(std::span(tmem).first(512), 1, kTexCI4).empty());
}

TEST(TextureDecode, PaletteFormatsLookUpTheirIndex) {
  const auto palette = palette_of(256, [](u32 i) { return u16(0x8000 | i << 2); });  // RGB5A3, opaque
  // CI8 index 0x21 at texel (1, 0); CI8 index past a 16-entry palette gives 0.
  const auto ci8 = one_level(kTexCI8, {0x00, 0x21});
  EXPECT_EQ(decode_texel(ci8, 1, 0, 7, kTexCI8, palette, kTlutRGB5A3), lookup_tlut(palette, 0x21, kTlutRGB5A3));
  EXPECT_EQ(decode_texel(ci8, 1, 0, 7, kTexCI8, std::span(palette).first(32), kTlutRGB5A3), 0u);
  // CI14 keeps only the low 14 bits of the word.
  const auto big = palette_of(16384, [](u32 i) { return u16(i); });
  const auto ci14 = one_level(kTexCI14, {0xC1, 0x23});
  EXPECT_EQ(decode_texel(ci14, 0, 0, 3, kTexCI14, big, kTlutIA8), grey(0x23, 0x01));
}

// CMPR sub-block of colours c0, c1 and four row bytes.
std::vector<u8> cmpr(u16 c0, u16 c1, std::array<u8, 4> rows) {
  std::vector<u8> b(32, 0);
  b[0] = u8(c0 >> 8), b[1] = u8(c0), b[2] = u8(c1 >> 8), b[3] = u8(c1);
  for (int i = 0; i < 4; ++i) b[4 + i] = rows[i];
  return b;
}

TEST(TextureDecode, CompressedColourModes) {
  // c0 = pure red (248 after expansion is 255), c1 = pure blue; row 0 holds
  // indices 0, 1, 2, 3 from the left.
  const u16 red = 0xF800, blue = 0x001F;
  const std::array<u8, 4> rows = {0b00'01'10'11, 0, 0, 0};
  struct Case {
    std::string what;
    u16 c0, c1;
    u32 expected[4];
  };
  const Case cases[] = {
      {"c0 > c1: two fifths-weighted mixes", red, blue,
       {rgba(255, 0, 0, 255), rgba(0, 0, 255, 255), rgba((5 * 255) >> 3, 0, (3 * 255) >> 3, 255),
        rgba((3 * 255) >> 3, 0, (5 * 255) >> 3, 255)}},
      {"c0 <= c1: average, then the average made transparent", blue, red,
       {rgba(0, 0, 255, 255), rgba(255, 0, 0, 255), rgba(127, 0, 127, 255), rgba(127, 0, 127, 0)}},
      {"c0 == c1 is the three-colour mode", 0x07E0, 0x07E0,
       {rgba(0, 255, 0, 255), rgba(0, 255, 0, 255), rgba(0, 255, 0, 255), rgba(0, 255, 0, 0)}},
      {"mixes of unequal colours", 0x8410, 0x2104,  // (16, 32, 16) and (4, 8, 4)
       {rgba(x5(16), x6(32), x5(16), 255), rgba(x5(4), x6(8), x5(4), 255),
        rgba((5 * x5(16) + 3 * x5(4)) >> 3, (5 * x6(32) + 3 * x6(8)) >> 3, (5 * x5(16) + 3 * x5(4)) >> 3, 255),
        rgba((3 * x5(16) + 5 * x5(4)) >> 3, (3 * x6(32) + 5 * x6(8)) >> 3, (3 * x5(16) + 5 * x5(4)) >> 3, 255)}},
  };
  for (const Case& c : cases) {
    const auto bytes = cmpr(c.c0, c.c1, rows);
    for (u32 x = 0; x < 4; ++x)
      EXPECT_EQ(decode_texel(bytes, x, 0, 7, kTexCMPR, {}, 0), c.expected[x]) << c.what << ", index " << x;
  }
}

TEST(TextureDecode, BytesBeyondTheSuppliedOnesReadAsZero) {
  // An IA8 4 x 4 texture of which only the first texel's high byte exists,
  // and a second level that starts beyond the end.
  const std::vector<u8> bytes = {0xAB};
  const auto levels = decode_texture(bytes, 4, 4, 2, kTexIA8, {}, 0);
  EXPECT_EQ(levels[0][0], grey(0, 0xAB));
  for (u32 i = 1; i < 16; ++i) EXPECT_EQ(levels[0][i], 0u) << i;
  EXPECT_EQ(levels[1], std::vector<u32>(4, 0));
  EXPECT_EQ(decode_texel({}, 3, 3, 3, kTexRGB565, {}, 0), rgba(0, 0, 0, 255));
}

TEST(TextureDecode, AMipLevelStartsAfterThePreviousLevelsWholeBlocks) {
  // 12 x 12 I8: level 0 is 2 x 3 blocks (192 bytes), so level 1 starts at
  // byte 192. Byte 144, where 12 x 12 texels would end, lies in level 0's
  // last block row (texel (0, 10)).
  std::vector<u8> bytes(192 + 64, 0);
  bytes[144] = 0x44;
  bytes[192] = 0x99;
  const auto levels = decode_texture(bytes, 12, 12, 2, kTexI8, {}, 0);
  EXPECT_EQ(levels[0][10 * 12 + 0], 0x44444444u);
  EXPECT_EQ(levels[1][0], 0x99999999u);
  // For power-of-two sizes that is where the level's texels end: a 16 x 8
  // I8 texture has level 1 at byte 128.
  std::vector<u8> pow2(256, 0);
  pow2[128] = 0x55;
  EXPECT_EQ(decode_texture(pow2, 16, 8, 2, kTexI8, {}, 0)[1][0], 0x55555555u);
}

// ---------------------------------------------------------------------------
// Textures whose texels encode their own coordinates. The bytes are laid out
// by a writer that knows only the block table (block size and bits per
// texel), so block order, nibble order, word order and level offsets of the
// decoder are all checked against an independent placement.

struct Placed {
  u32 raw;       // the texel's stored bits
  u32 expected;  // its decoded value
};

using Coder = std::function<Placed(u32 x, u32 y, u32 level)>;

struct FormatCase {
  u32 format;
  u32 palette_format;
  std::vector<u8> palette;
  Coder code;
};

// Stores `raw` for texel (x, y) of a level `width` texels wide.
void place(std::vector<u8>& level, u32 format, u32 x, u32 y, u32 width, u32 raw) {
  const TextureBlock b = texture_block(format);
  const u64 block = u64(y / b.height) * ((width + b.width - 1) / b.width) + x / b.width;
  const u32 texel = (y % b.height) * b.width + x % b.width;
  u8* base = level.data() + block * b.bytes;
  if (format == kTexRGBA8) {  // A R pairs, then G B pairs
    base[2 * texel] = u8(raw >> 24);
    base[2 * texel + 1] = u8(raw);
    base[32 + 2 * texel] = u8(raw >> 8);
    base[33 + 2 * texel] = u8(raw >> 16);
  } else if (format == kTexCMPR) {  // raw = c0 << 16 | c1, index in the low bits of x
    u8* sub = base + ((y % 8) / 4 * 2 + (x % 8) / 4) * 8;
    sub[0] = u8(raw >> 24), sub[1] = u8(raw >> 16), sub[2] = u8(raw >> 8), sub[3] = u8(raw);
    const u32 index = (x ^ y) & 1;
    sub[4 + y % 4] |= u8(index << (6 - 2 * (x % 4)));
  } else if (b.bits == 4) {
    base[texel / 2] |= u8((texel & 1) ? raw & 0xF : (raw & 0xF) << 4);
  } else if (b.bits == 8) {
    base[texel] = u8(raw);
  } else {
    base[2 * texel] = u8(raw >> 8);
    base[2 * texel + 1] = u8(raw);
  }
}

u32 from565(u32 w) { return rgba(x5(w >> 11), x6((w >> 5) & 63), x5(w & 31), 255); }

std::vector<FormatCase> coordinate_formats() {
  std::vector<FormatCase> f;
  f.push_back({kTexI4, 0, {}, [](u32 x, u32 y, u32 l) {
                 const u32 n = (x + 3 * y + 5 * l) & 15;
                 return Placed{n, x4(n) * 0x01010101u};
               }});
  f.push_back({kTexI8, 0, {}, [](u32 x, u32 y, u32 l) {
                 const u32 v = (x + 16 * y + 64 * l) & 0xFF;
                 return Placed{v, v * 0x01010101u};
               }});
  f.push_back({kTexIA4, 0, {}, [](u32 x, u32 y, u32 l) {
                 return Placed{((y + l) & 15) << 4 | (x & 15), grey(x4(x & 15), x4((y + l) & 15))};
               }});
  f.push_back({kTexIA8, 0, {}, [](u32 x, u32 y, u32 l) { return Placed{(y + 32 * l) << 8 | x, grey(x, y + 32 * l)}; }});
  f.push_back({kTexRGB565, 0, {}, [](u32 x, u32 y, u32 l) {
                 return Placed{x << 11 | y << 5 | l, rgba(x5(x), x6(y), x5(l), 255)};
               }});
  f.push_back({kTexRGB5A3, 0, {}, [](u32 x, u32 y, u32 l) {
                 if ((x + y) & 1) return Placed{0x8000 | x << 10 | y << 5 | l, rgba(x5(x), x5(y), x5(l), 255)};
                 return Placed{(l & 7) << 12 | (x & 15) << 8 | (y & 15) << 4 | ((x + y) & 15),
                               rgba(x4(x & 15), x4(y & 15), x4((x + y) & 15), x3(l & 7))};
               }});
  f.push_back({kTexRGBA8, 0, {}, [](u32 x, u32 y, u32 l) {
                 const u32 v = rgba(x, y, l, (x * 7 + y) & 0xFF);
                 return Placed{v, v};
               }});
  f.push_back({kTexCI4, kTlutIA8, palette_of(16, [](u32 i) { return u16(i << 8 | (0xF0 - i)); }),
               [](u32 x, u32 y, u32 l) {
                 const u32 n = (x + 3 * y + 5 * l) & 15;
                 return Placed{n, grey(0xF0 - n, n)};
               }});
  f.push_back({kTexCI8, kTlutRGB5A3, palette_of(256, [](u32 i) { return u16(0x8000 | i); }),
               [](u32 x, u32 y, u32 l) {
                 const u32 v = (x + 16 * y + 64 * l) & 0xFF;
                 return Placed{v, rgba(0, x5(v >> 5), x5(v & 31), 255)};
               }});
  f.push_back({kTexCI14, kTlutIA8, palette_of(16384, [](u32 i) { return u16(i); }),
               [](u32 x, u32 y, u32 l) {
                 const u32 index = (x + 32 * y + 1024 * l) & 0x3FFF;
                 return Placed{0xC000 | index, grey(index & 0xFF, index >> 8)};  // top bits ignored
               }});
  f.push_back({kTexCMPR, 0, {}, [](u32 x, u32 y, u32 l) {
                 // Each 4 x 4 sub-block names itself in c0; c1 is its complement,
                 // and the texel picks one of the two by its position.
                 const u32 c0 = (x / 4) << 11 | (y / 4) << 5 | l;
                 const u32 c1 = ~c0 & 0xFFFF;
                 return Placed{c0 << 16 | c1, ((x ^ y) & 1) ? from565(c1) : from565(c0)};
               }});
  return f;
}

TEST(TextureDecode, CoordinateTexturesOfEveryFormatAndSize) {
  struct Size {
    u32 width, height, levels;
  };
  // Odd sizes, sizes below one block and whole mip chains of both kinds.
  const Size sizes[] = {{1, 1, 1}, {5, 3, 3}, {9, 9, 5}, {13, 7, 4}, {16, 16, 5}, {32, 8, 6}, {12, 12, 2}};
  for (const FormatCase& fc : coordinate_formats()) {
    const TextureBlock b = texture_block(fc.format);
    for (const Size& s : sizes) {
      // Levels follow each other in whole blocks.
      std::vector<u8> bytes;
      std::vector<size_t> starts;
      for (u32 l = 0; l < s.levels; ++l) {
        const u32 w = ((s.width - 1) >> l) + 1, h = ((s.height - 1) >> l) + 1;
        std::vector<u8> level(((w + b.width - 1) / b.width) * ((h + b.height - 1) / b.height) * b.bytes, 0);
        for (u32 y = 0; y < h; ++y)
          for (u32 x = 0; x < w; ++x) place(level, fc.format, x, y, w, fc.code(x, y, l).raw);
        starts.push_back(bytes.size());
        bytes.insert(bytes.end(), level.begin(), level.end());
      }
      const auto levels = decode_texture(bytes, s.width, s.height, s.levels, fc.format, fc.palette, fc.palette_format);
      ASSERT_EQ(levels.size(), s.levels);
      for (u32 l = 0; l < s.levels; ++l) {
        const u32 w = ((s.width - 1) >> l) + 1, h = ((s.height - 1) >> l) + 1;
        ASSERT_EQ(levels[l].size(), size_t(w) * h);
        const auto level_bytes = std::span(bytes).subspan(starts[l]);
        int wrong = 0;
        for (u32 y = 0; y < h && wrong < 3; ++y)
          for (u32 x = 0; x < w && wrong < 3; ++x) {
            const u32 expected = fc.code(x, y, l).expected;
            if (levels[l][y * w + x] != expected) ++wrong;
            EXPECT_EQ(levels[l][y * w + x], expected)
                << "format " << fc.format << " " << s.width << "x" << s.height << " level " << l << " texel (" << x
                << ", " << y << ")";
            EXPECT_EQ(decode_texel(level_bytes, x, y, w - 1, fc.format, fc.palette, fc.palette_format), expected);
          }
      }
    }
  }
}

}  // namespace
}  // namespace korv::gx
