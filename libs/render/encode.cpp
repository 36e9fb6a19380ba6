/*
 * Turns pixels into the tiled byte layout of GX textures, block row by block row. encode_copy
 * takes its rectangle from the BP registers, fetches each texel through source_pixel, which may
 * average 2x2 pixels, and packs it with store_texel. reencode_gpu_copy starts from finished texels
 * instead, so it does no scaling or luma conversion and packs its two formats itself. Both zero a
 * row before filling it, which the four-bit format depends on.
 */
#include "render/encode.h"

#include <algorithm>

#include "render/efb.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

struct Pixel {
  u32 r, g, b, a;
};

// Indexed by copy format number, so the order must follow the kCopy constants. The bytes cover a
// whole block: 8x8 texels of four bits make 32, 4x4 texels of 32 bits make 64.
constexpr CopyBlock kCopyBlocks[kCopyFormats] = {
    {3, 3, 32},  // I4
    {3, 2, 32},  // I8
    {3, 2, 32},  // IA4
    {2, 2, 32},  // IA8
    {2, 2, 32},  // RGB565
    {2, 2, 32},  // RGB5A3
    {2, 2, 64},  // RGBA8
    {3, 2, 32},  // A8
    {3, 2, 32},  // R8
    {3, 2, 32},  // G8
    {3, 2, 32},  // B8
    {2, 2, 32},  // RG8
    {2, 2, 32},  // GB8
};

// EFB pixel u, all zeros beyond the last pixel.
Pixel efb_pixel(std::span<const u8> efb, u64 u) {
  // The second test covers a read-back shorter than the full EFB: pixel u needs bytes up to (u +
  // 1) * 4.
  if (u >= kEfbPixels || (u + 1) * 4 > efb.size()) return {0, 0, 0, 0};
  const u8* p = efb.data() + u * 4;
  return {p[0], p[1], p[2], p[3]};
}

Pixel source_pixel(std::span<const u8> efb, u64 u, bool half, bool rgba6) {
  if (!half) {
    // Returns before the alpha is forced to 255 below, so a position past the EFB stays zero in
    // alpha too.
    if (u >= kEfbPixels) return {0, 0, 0, 0};
    Pixel p = efb_pixel(efb, u);
    if (!rgba6) p.a = 255;
    return p;
  }
  const Pixel q[4] = {efb_pixel(efb, u), efb_pixel(efb, u + 1), efb_pixel(efb, u + kEfbWidth),
                      efb_pixel(efb, u + kEfbWidth + 1)};
  const Pixel sum{q[0].r + q[1].r + q[2].r + q[3].r, q[0].g + q[1].g + q[2].g + q[3].g,
                  q[0].b + q[1].b + q[2].b + q[3].b, q[0].a + q[1].a + q[2].a + q[3].a};
  // The sums of four 8-bit values fit easily in u32, and the shift divides by four, rounding down.
  // Without RGBA6 the alpha read back is ignored and the result is opaque.
  if (!rgba6) return {sum.r >> 2, sum.g >> 2, sum.b >> 2, 255};
  // Widened six-bit averages; the widening can pass 255 for the brightest
  // values, which stay at 255 instead of wrapping round to black.
  const auto widen = [](u32 s) { return std::min(s + (s >> 6), 255u); };
  return {widen(sum.r >> 2), widen(sum.g >> 2), widen(sum.b >> 2), widen(sum.a >> 2)};
}

// Big-endian, the byte order of guest memory, whatever the host's order is.
void put16(u8* at, u32 word) {
  at[0] = u8(word >> 8);
  at[1] = u8(word);
}

// Bit 15 selects the layout: set, five bits per colour and no alpha; clear, three bits of alpha
// and four per colour. The caller decides what counts as opaque. Opaque white gives 0xFFFF; white
// with alpha 128 gives 4 << 12 | 0xFFF = 0x4FFF.
u32 rgb5a3(u32 r, u32 g, u32 b, u32 a, bool opaque) {
  if (opaque) return 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
  return (a >> 5) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
}

// Stores texel (row m, column t) of a block by the format's rule.
void store_texel(u32 format, u8* block, u32 m, u32 t, const Pixel& p, u32 intensity) {
  const u32 k = m * 4 + t;  // texel number in a 4-wide block
  switch (format) {
    case kCopyI4:
      // Two texels share a byte, the even one in the high half. The OR keeps the neighbour already
      // stored, so the block must start zeroed and each texel be stored once.
      block[m * 4 + t / 2] |= u8((t & 1) ? intensity >> 4 : intensity & 0xF0);
      break;
    case kCopyI8:
    case kCopyR8:
      block[m * 8 + t] = u8(intensity);
      break;
    case kCopyIA4:
      block[m * 8 + t] = u8((p.a & 0xF0) | (intensity >> 4));
      break;
    case kCopyA8:
      block[m * 8 + t] = u8(p.a);
      break;
    case kCopyG8:
      block[m * 8 + t] = u8(p.g);
      break;
    case kCopyB8:
      block[m * 8 + t] = u8(p.b);
      break;
    case kCopyIA8:
      put16(block + 2 * k, p.a << 8 | intensity);
      break;
    case kCopyRGB565:
      put16(block + 2 * k, (p.r >> 3) << 11 | (p.g >> 2) << 5 | (p.b >> 3));
      break;
    case kCopyRGB5A3:
      put16(block + 2 * k, rgb5a3(p.r, p.g, p.b, p.a, (p.a >> 5) == 7));
      break;
    case kCopyRGBA8:
      // RGBA8 splits a block into two 32-byte halves: alpha and red pairs first, green and blue
      // pairs after. Texel 5 lands in bytes 10, 11, 42 and 43.
      block[2 * k] = u8(p.a);
      block[2 * k + 1] = u8(p.r);
      block[32 + 2 * k] = u8(p.g);
      block[33 + 2 * k] = u8(p.b);
      break;
    case kCopyRG8:
      put16(block + 2 * k, p.g << 8 | p.r);
      break;
    case kCopyGB8:
      put16(block + 2 * k, p.b << 8 | p.g);
      break;
  }
}

}  // namespace

std::optional<CopyBlock> copy_block(u32 format) {
  if (format >= kCopyFormats) return std::nullopt;
  return kCopyBlocks[format];
}

// Both formats are checked before anything is indexed or allocated. Whole blocks are encoded even
// when the rectangle ends inside one, so the texels past its edge come from the neighbouring EFB
// pixels.
std::optional<EncodedCopy> encode_copy(const gx::BpRegisters& bp, u32 copy_value, std::span<const u8> efb) {
  const u32 efb_format = bp[0x43] & 7;
  const u32 format = copy_format_of(copy_value);
  if (efb_format > kEfbRGBA6 || format >= kCopyFormats) return std::nullopt;
  const CopyBlock block = kCopyBlocks[format];
  const bool rgba6 = efb_format == kEfbRGBA6;
  const u32 half = (copy_value >> 9) & 1;
  const bool luma = ((copy_value >> 15) & 3) == 3;
  const u32 left = bp[0x49] & 0x3FF;
  const u32 top = (bp[0x49] >> 10) & 0x3FF;
  const u32 bw = 1u << block.wshift;
  const u32 bh = 1u << block.hshift;
  // The register holds the width minus one, hence the + 1 after the shifts. A full 640-pixel width
  // in I8 gives (639 >> 3) + 1 = 80 blocks; halved, (319 >> 3) + 1 = 40.
  const u32 blocks_per_row = (((bp[0x4A] & 0x3FF) >> half) >> block.wshift) + 1;
  const u32 block_rows = ((((bp[0x4A] >> 10) & 0x3FF) >> half) >> block.hshift) + 1;

  EncodedCopy out;
  out.destination = (bp[0x4B] << 5) & 0x1FFFFFE0;
  out.stride = (bp[0x4D] << 5) & 0x7FE0;
  out.rows.resize(block_rows);
  const u64 corner = u64(top) * kEfbWidth + left;
  for (u32 i = 0; i < block_rows; ++i) {
    std::vector<u8>& row = out.rows[i];
    row.assign(size_t(blocks_per_row) * block.bytes, 0);
    for (u32 j = 0; j < blocks_per_row; ++j) {
      u8* bytes = row.data() + size_t(j) * block.bytes;
      for (u32 m = 0; m < bh; ++m) {
        // Halving doubles the step through the EFB, so each texel starts at its own 2x2 group of
        // pixels.
        const u64 y = u64(i * bh + m) << half;
        for (u32 t = 0; t < bw; ++t) {
          const u64 x = u64(j * bw + t) << half;
          const Pixel p = source_pixel(efb, corner + y * kEfbWidth + x, half != 0, rgba6);
          // The luma weights add up to 220 and 4096 is an offset of 16, so black gives 16 and
          // white (56100 + 4096) >> 8 = 235. Without luma the red channel stands in as the
          // intensity.
          const u32 intensity = luma ? (66 * p.r + 129 * p.g + 25 * p.b + 4096) >> 8 : p.r;
          store_texel(format, bytes, m, t, p, intensity);
        }
      }
    }
  }
  return out;
}

std::vector<CopyWrite> reencode_gpu_copy(const CopyRecord& record, u32 width, u32 height,
                                         std::span<const u8> texels) {
  // Must come before the table lookup below, which has no bounds check of its own.
  if (record.format != kCopyI4 && record.format != kCopyRGB5A3) vozaz("a format copies make");
  const CopyBlock block = kCopyBlocks[record.format];
  const u32 bw = 1u << block.wshift;
  const u32 bh = 1u << block.hshift;
  const TextureRegion& region = record.region;
  const u32 blocks = region.row_length / block.bytes;

  std::vector<CopyWrite> out(region.rows);
  for (u32 r = 0; r < region.rows; ++r) {
    // Rows lie a stride apart in guest memory, and the mask wraps each address at 32 MiB.
    out[r].address = (region.base + r * region.stride) & 0x1FFFFFF;
    std::vector<u8>& row = out[r].bytes;
    row.assign(region.row_length, 0);
    for (u32 b = 0; b < blocks; ++b) {
      u8* bytes = row.data() + size_t(b) * block.bytes;
      for (u32 m = 0; m < bh; ++m) {
        for (u32 t = 0; t < bw; ++t) {
          const u64 x = u64(b) * bw + t;
          const u64 y = u64(r) * bh + m;
          const u64 at = (y * width + x) * 4;
          // The region consists of whole blocks and can reach past the picture; the last condition
          // covers a texel buffer that is too short.
          if (x >= width || y >= height || at + 4 > texels.size()) continue;  // stays 0
          const u8* p = texels.data() + at;
          if (record.format == kCopyI4) {
            bytes[m * 4 + t / 2] |= u8((t & 1) ? p[0] >> 4 : p[0] & 0xF0);
          } else {
            put16(bytes + 2 * (m * 4 + t), rgb5a3(p[0], p[1], p[2], p[3], p[3] == 255));
          }
        }
      }
    }
  }
  return out;
}

}  // namespace korv::render
