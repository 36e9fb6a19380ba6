/*
 * Checks the encoding of EFB rectangles into texture bytes, and the re-encoding of copies kept as
 * GPU texels. Small cases pin single bytes at the edges: block padding, register masks, pixels
 * past the end of the EFB and rounding. A broad sweep then encodes random pixels, decodes the
 * bytes as a texture and compares each texel with a separate model made of source() and
 * expected_texel(). The re-encoding tests close the loop by requiring decoded texels to give back
 * the encoder's own bytes.
 */
#include "render/encode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gx/texture_decode.h"
#include "gx/texture_format.h"
#include "render/efb.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

// Describes one copy and packs it into the registers and trigger value that encode_copy reads. The
// sweep fills it by position, so the order of the fields matters.
struct Copy {
  u32 efb_format = kEfbRGB8;
  u32 left = 0, top = 0, width = 8, height = 8;
  u32 destination = 0x00123400, stride = 0x400;
  u32 format = kCopyI8;
  bool half = false;
  bool luma = false;

  gx::BpRegisters bp() const {
    gx::BpRegisters r{};
    r[0x43] = efb_format;
    r[0x49] = left | top << 10;
    // Sizes are stored less one, so width and height must be at least 1. Destination and stride
    // below are stored in units of 32 bytes and lose their low five bits: 0x00123400 is held as
    // 0x91A0.
    r[0x4A] = (width - 1) | (height - 1) << 10;
    r[0x4B] = destination >> 5;
    r[0x4D] = stride >> 5;
    return r;
  }
  // The format number is split: bit 3 stays in place and the low three bits move up to bits 4 to
  // 6, so format 12 becomes 8 | 4 << 4 = 0x48. Half scale is bit 9, and luma sets bits 15 and 16
  // together.
  u32 value() const { return (format & 8) | (format & 7) << 4 | u32(half) << 9 | (luma ? 3u << 15 : 0); }
};

std::vector<u8> random_efb(u32 seed) {
  std::mt19937 rng(seed);
  std::vector<u8> efb(kEfbBytes);
  for (u8& b : efb) b = u8(rng());
  return efb;
}

void set_pixel(std::vector<u8>& efb, u32 x, u32 y, std::array<u8, 4> rgba) {
  std::copy(rgba.begin(), rgba.end(), efb.begin() + (size_t(y) * kEfbWidth + x) * 4);
}

// Drops the stride: the decoder expects block rows back to back, not spaced as they would be in
// memory.
std::vector<u8> joined(const EncodedCopy& e) {
  std::vector<u8> all;
  for (const auto& row : e.rows) all.insert(all.end(), row.begin(), row.end());
  return all;
}

TEST(EncodeCopy, EdgeCasesOfTheFormats) {
  std::vector<u8> efb(kEfbBytes, 0);
  set_pixel(efb, 0, 0, {0xFF, 0, 0, 0});
  set_pixel(efb, 1, 0, {0x10, 0, 0, 0});
  Copy i4;
  i4.format = kCopyI4;
  i4.width = 2;
  i4.height = 1;
  auto e = encode_copy(i4.bp(), i4.value(), efb);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->rows.size(), 1u);
  EXPECT_EQ(e->rows[0].size(), 32u);  // a whole 8 x 8 block
  EXPECT_EQ(e->rows[0][0], 0xF1);

  // Width 10 in RGBA8 takes three 4-texel blocks; texels 10 and 11 are the
  // pixels after the rectangle.
  set_pixel(efb, 11, 0, {0x12, 0x34, 0x56, 0x78});
  Copy rgba8;
  rgba8.format = kCopyRGBA8;
  rgba8.width = 10;
  rgba8.height = 4;
  e = encode_copy(rgba8.bp(), rgba8.value(), efb);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->rows[0].size(), 3u * 64);
  // The third block holds texels 8 to 11, so pixel 11 is its texel 3. A block stores alpha and red
  // pairs in its first 32 bytes and green and blue pairs in the next 32, hence offsets 6 and 38.
  // The stored alpha 0x78 must not show.
  const u8* block = e->rows[0].data() + 2 * 64;
  EXPECT_EQ(block[2 * 3], 0xFF);  // alpha of an RGB8 EFB
  EXPECT_EQ(block[2 * 3 + 1], 0x12);
  EXPECT_EQ(block[32 + 2 * 3], 0x34);
  EXPECT_EQ(block[33 + 2 * 3], 0x56);

  // An RGB5A3 copy from an RGB8 EFB always takes the opaque 5-5-5 form.
  Copy rgb5a3;
  rgb5a3.format = kCopyRGB5A3;
  const auto random = random_efb(1);
  e = encode_copy(rgb5a3.bp(), rgb5a3.value(), random);
  ASSERT_TRUE(e);
  // Texels are big-endian 16-bit values, so the opaque flag is the top bit of each even byte.
  for (size_t i = 0; i < e->rows[0].size(); i += 2) EXPECT_TRUE(e->rows[0][i] & 0x80) << i;
}

TEST(EncodeCopy, NothingForOtherEfbOrCopyFormats) {
  const std::vector<u8> efb(kEfbBytes, 0x80);
  Copy c;
  c.efb_format = 2;  // RGB565
  EXPECT_EQ(encode_copy(c.bp(), c.value(), efb), std::nullopt);
  c.efb_format = kEfbRGBA6;
  for (u32 format : {13u, 14u, 15u}) {
    c.format = format;
    EXPECT_EQ(encode_copy(c.bp(), c.value(), efb), std::nullopt) << format;
  }
}

TEST(EncodeCopy, DestinationAndStrideAreMasked) {
  const std::vector<u8> efb(kEfbBytes, 0);
  Copy c;
  gx::BpRegisters bp = c.bp();
  // All 24 bits of the destination survive, giving 0xFFFFFF * 32 = 0x1FFFFFE0. Of the 16 stride
  // bits set next, only the low ten do, giving 0x3FF * 32 = 0x7FE0.
  bp[0x4B] = 0xFFFFFF;
  bp[0x4D] = 0xFFFF;
  const auto e = encode_copy(bp, c.value(), efb);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->destination, 0x1FFFFFE0u);
  EXPECT_EQ(e->stride, 0x7FE0u);
}

TEST(EncodeCopy, HalfScaleBoxesPastTheLastPixelCountAsZeros) {
  const std::vector<u8> white(kEfbBytes, 0xFF);
  Copy c;
  c.left = 638;
  c.top = 526;
  c.width = 4;
  c.height = 2;
  c.half = true;
  const auto e = encode_copy(c.bp(), c.value(), white);
  ASSERT_TRUE(e);
  // Texel (0, 0) boxes pixels of rows 526 and 527: all there. Texel (1, 0)
  // starts at column 640, which runs on into row 527, so its lower half lies
  // beyond the EFB. Texel (0, 1) lies wholly beyond it.
  EXPECT_EQ(e->rows[0][0], 255);
  // The sum is divided by four even when pixels are missing, so two white ones give 510 >> 2 =
  // 127.
  EXPECT_EQ(e->rows[0][1], (2 * 255) >> 2);
  // I8 blocks are 8 texels wide, so byte 8 starts the second texel row. The 4 x 2 rectangle halves
  // to 2 x 1, which makes this texel padding, yet it is still computed from its own EFB position.
  EXPECT_EQ(e->rows[0][8], 0);
}

TEST(EncodeCopy, RgbaSixHalfScaleKeepsTheBrightestValues) {
  const std::vector<u8> white(kEfbBytes, 0xFF);
  Copy c;
  c.efb_format = kEfbRGBA6;
  c.format = kCopyRGBA8;
  c.half = true;
  const auto e = encode_copy(c.bp(), c.value(), white);
  ASSERT_TRUE(e);
  // The average of 255 gains 255 >> 6 = 3 and reaches 258, which must be clamped; cut to a byte it
  // would wrap to 2.
  EXPECT_EQ(e->rows[0][0], 255);   // alpha
  EXPECT_EQ(e->rows[0][1], 255);   // red
  EXPECT_EQ(e->rows[0][32], 255);  // green
  EXPECT_EQ(e->rows[0][33], 255);  // blue
}

TEST(EncodeCopy, IntensityIsRedOrLuma) {
  std::vector<u8> efb(kEfbBytes, 0);
  set_pixel(efb, 0, 0, {200, 100, 50, 0});
  Copy c;
  EXPECT_EQ(encode_copy(c.bp(), c.value(), efb)->rows[0][0], 200);
  c.luma = true;
  // The sum is 13200 + 12900 + 1250 + 4096 = 31446, and shifting by 8 gives 122. The 4096 adds an
  // offset of 16, so white comes to 235 rather than 255.
  EXPECT_EQ(encode_copy(c.bp(), c.value(), efb)->rows[0][0], (66 * 200 + 129 * 100 + 25 * 50 + 4096) >> 8);
  const std::vector<u8> white(kEfbBytes, 0xFF);
  EXPECT_EQ(encode_copy(c.bp(), c.value(), white)->rows[0][0], 235);
}

// ---------------------------------------------------------------------------
// Encode, then decode the bytes as the texture they become: every texel is
// the expected function of its source pixel.

struct Pixel {
  u32 r, g, b, a;
};

// Models which EFB pixels feed a texel, using one linear index so that columns past 639 run on
// into the next row. With left 3, top 5 and half scale, texel (1, 2) starts at 5 * 640 + 3 + 4 *
// 640 + 2 = 5765.
Pixel source(const std::vector<u8>& efb, const Copy& c, u32 x, u32 y) {
  const u64 u = u64(c.top) * kEfbWidth + c.left + (u64(y) << c.half) * kEfbWidth + (u64(x) << c.half);
  const bool six = c.efb_format == kEfbRGBA6;
  const auto at = [&](u64 n) {
    if (n >= kEfbPixels) return Pixel{0, 0, 0, 0};
    const u8* p = &efb[n * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  if (!c.half) {
    Pixel p = at(u);
    // At full scale a pixel beyond the EFB keeps alpha 0 even for RGB8. At half scale the RGB8
    // result below has alpha 255 wherever the box lies.
    if (!six && u < kEfbPixels) p.a = 255;
    return p;
  }
  const Pixel q[4] = {at(u), at(u + 1), at(u + 640), at(u + 641)};
  const auto avg = [&](u32 Pixel::*m) { return (q[0].*m + q[1].*m + q[2].*m + q[3].*m) >> 2; };
  if (!six) return {avg(&Pixel::r), avg(&Pixel::g), avg(&Pixel::b), 255};
  // Lifts the top of the range so that an average of 252 becomes 255, while values under 64 stay
  // as they are.
  const auto widen = [](u32 s) { return std::min(s + (s >> 6), 255u); };
  return {widen(avg(&Pixel::r)), widen(avg(&Pixel::g)), widen(avg(&Pixel::b)), widen(avg(&Pixel::a))};
}

// Red sits in the low byte, matching the texels that decode_texture returns.
constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
constexpr u32 grey(u32 i, u32 a) { return rgba(i, i, i, a); }
// These widen a field to 8 bits by repeating its high bits, so zero stays 0 and the maximum
// becomes 255. For example, x3(5) is 160 | 20 | 2 = 182.
constexpr u32 x3(u32 v) { return (v << 5) | (v << 2) | (v >> 1); }
constexpr u32 x4(u32 v) { return v * 17; }
constexpr u32 x5(u32 v) { return (v << 3) | (v >> 2); }
constexpr u32 x6(u32 v) { return (v << 2) | (v >> 4); }

// The texture format the bytes of a copy format are read as, and the texel
// they decode to.
u32 texture_format_of(u32 copy_format) {
  // Relies on copy and texture formats sharing their numbers up to kCopyRGBA8. Later copy formats
  // carry one or two channels, read as intensity or as intensity with alpha.
  if (copy_format <= kCopyRGBA8) return copy_format;
  return copy_format <= kCopyB8 ? gx::kTexI8 : gx::kTexIA8;
}

u32 expected_texel(u32 format, const Pixel& p, bool luma) {
  const u32 i = luma ? (66 * p.r + 129 * p.g + 25 * p.b + 4096) >> 8 : p.r;
  switch (format) {
    case kCopyI4: return grey(x4(i >> 4), x4(i >> 4));
    case kCopyI8:
    case kCopyR8: return grey(i, i);
    case kCopyIA4: return grey(x4(i >> 4), x4(p.a >> 4));
    case kCopyIA8: return grey(i, p.a);
    case kCopyRGB565: return rgba(x5(p.r >> 3), x6(p.g >> 2), x5(p.b >> 3), 255);
    case kCopyRGB5A3:
      // Alpha of 224 or more takes the opaque form and decodes to 255. Lower values keep three
      // bits: 128 becomes 4, which decodes to 146.
      if ((p.a >> 5) == 7) return rgba(x5(p.r >> 3), x5(p.g >> 3), x5(p.b >> 3), 255);
      return rgba(x4(p.r >> 4), x4(p.g >> 4), x4(p.b >> 4), x3(p.a >> 5));
    case kCopyRGBA8: return rgba(p.r, p.g, p.b, p.a);
    case kCopyA8: return grey(p.a, p.a);
    case kCopyG8: return grey(p.g, p.g);
    case kCopyB8: return grey(p.b, p.b);
    case kCopyRG8: return grey(p.r, p.g);
    case kCopyGB8: return grey(p.g, p.b);
  }
  return 0;
}

TEST(EncodeCopy, DecodingTheBytesGivesEachTexelItsSourcePixel) {
  const auto efb = random_efb(42);
  struct Rect {
    u32 left, top, width, height;
  };
  // Inside the EFB, unaligned, and reaching past its last pixel.
  const Rect rects[] = {{3, 5, 37, 21}, {600, 500, 40, 28}, {0, 0, 1, 1}};
  int checked = 0;
  for (u32 format = 0; format < kCopyFormats; ++format)
    for (u32 efb_format : {kEfbRGB8, kEfbRGBA6})
      for (bool half : {false, true})
        for (bool luma : {false, true})
          for (const Rect& r : rects) {
            Copy c{efb_format, r.left, r.top, r.width, r.height, 0x1000, 0, format, half, luma};
            const auto e = encode_copy(c.bp(), c.value(), efb);
            ASSERT_TRUE(e);
            const CopyBlock block = *copy_block(format);
            const u32 w = u32(e->rows[0].size() / block.bytes) << block.wshift;
            const u32 h = u32(e->rows.size()) << block.hshift;
            // Whole blocks are expected: 37 pixels in 8-wide blocks give 40 texels, or 24 at half
            // scale. The loops below run over this padded size, so padding is compared too.
            EXPECT_EQ(w, ((((r.width - 1) >> half) >> block.wshift) + 1) << block.wshift);
            const u32 tex = texture_format_of(format);
            const auto texels = gx::decode_texture(joined(*e), w, h, 1, tex, {}, 0)[0];
            int wrong = 0;
            // Stops after two wrong texels per combination to keep a broken format from flooding
            // the log.
            for (u32 y = 0; y < h && wrong < 2; ++y)
              for (u32 x = 0; x < w && wrong < 2; ++x) {
                const u32 expected = expected_texel(format, source(efb, c, x, y), luma);
                if (texels[y * w + x] != expected) {
                  ++wrong;
                  ADD_FAILURE() << "copy format " << format << " efb " << efb_format << " half " << half << " luma "
                                << luma << " rect " << r.left << "," << r.top << " texel (" << x << ", " << y
                                << "): " << std::hex << texels[y * w + x] << " != " << expected;
                }
                ++checked;
              }
          }
  EXPECT_GT(checked, 0);
}

TEST(ReencodeGpuCopy, GivesTheBytesTheEncoderWrites) {
  const auto efb = random_efb(7);
  for (u32 format : {kCopyI4, kCopyRGB5A3})
    for (u32 efb_format : {kEfbRGB8, kEfbRGBA6})
      for (bool half : {false, true}) {
        // Whole blocks, so that every byte comes from a texel of the copy.
        Copy c{efb_format, 16, 24, 64, 32, 0x01FFFC00, 0x200, format, half, true};  // rows wrap past 32 MiB
        const auto e = encode_copy(c.bp(), c.value(), efb);
        ASSERT_TRUE(e);
        const u32 w = ((c.width - 1) >> half) + 1;
        const u32 h = ((c.height - 1) >> half) + 1;
        const auto decoded = gx::decode_texture(joined(*e), w, h, 1, format, {}, 0)[0];
        std::vector<u8> texels;
        // Splits each texel low byte first, giving the red, green, blue, alpha order of a
        // read-back.
        for (u32 t : decoded)
          for (int k = 0; k < 4; ++k) texels.push_back(u8(t >> (8 * k)));
        const CopyRecord record{{e->destination, e->stride, u32(e->rows[0].size()), u32(e->rows.size())}, format};
        const auto writes = reencode_gpu_copy(record, w, h, texels);
        ASSERT_EQ(writes.size(), e->rows.size());
        for (size_t i = 0; i < writes.size(); ++i) {
          EXPECT_EQ(writes[i].address, (0x01FFFC00 + i * 0x200) & 0x1FFFFFF) << i;
          EXPECT_EQ(writes[i].bytes, e->rows[i]) << "format " << format << " efb " << efb_format << " half " << half
                                                 << " row " << i;
        }
      }
}

TEST(ReencodeGpuCopy, TexelsOutsideTheTextureEncodeAsZero) {
  // A 5 x 3 RGB5A3 copy of opaque white: one block row of two 4 x 4 blocks.
  const std::vector<u8> texels(5 * 3 * 4, 0xFF);
  const CopyRecord record{{0x100, 64, 64, 1}, kCopyRGB5A3};
  const auto writes = reencode_gpu_copy(record, 5, 3, texels);
  ASSERT_EQ(writes.size(), 1u);
  const auto& b = writes[0].bytes;
  EXPECT_EQ(b[0], 0xFF);         // texel (0, 0) of block 0
  EXPECT_EQ(b[2 * 3 + 0], 0xFF);  // texel (3, 0)
  // Zero here means transparent black; an opaque black texel would have its top bit set and read
  // 0x80. Unlike encode_copy, re-encoding has no neighbouring pixels to fill the padding from.
  EXPECT_EQ(b[2 * 12], 0);        // texel (0, 3): below the texture
  EXPECT_EQ(b[32 + 0], 0xFF);     // texel (4, 0) of block 1
  EXPECT_EQ(b[32 + 2], 0);        // texel (5, 0): right of it
  // Translucent texels take the 4-4-4-3 form.
  const std::vector<u8> half_alpha = {0xF0, 0x80, 0x10, 0x80};
  const auto w = reencode_gpu_copy({{0, 32, 32, 1}, kCopyRGB5A3}, 1, 1, half_alpha)[0].bytes;
  // Alpha 0x80 keeps its top three bits, 4, and the colours keep their high nibbles, making
  // 0x4F81.
  EXPECT_EQ(u32(w[0]) << 8 | w[1], 4u << 12 | 0xF << 8 | 0x8 << 4 | 0x1);
}

TEST(ReencodeGpuCopy, OnlyTheFormatsKeptOnTheGpu) {
  const CopyRecord record{{0, 32, 32, 1}, kCopyI8};
  try {
    // The buffer has the full size for 8 x 4 texels, leaving the format as the reason for the
    // error.
    reencode_gpu_copy(record, 8, 4, std::vector<u8>(8 * 4 * 4));
    FAIL() << "no error";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "a format copies make");
  }
}

}  // namespace
}  // namespace korv::render
