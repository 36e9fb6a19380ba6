/*
 * Produces the displayed image of an EFB rectangle in two passes over rows. The first filters
 * three neighbouring EFB rows, applies gamma and stores luma with alternating chroma at the
 * rectangle's own height; the second picks one stored row per output row and converts it to RGBA.
 * The register decoding, the scale and the row choice are separate functions because the GPU path
 * calls them too, so a change to them changes both paths.
 */
#include "render/xfb.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

#include "render/efb.h"

namespace korv::render {
namespace {

constexpr u32 kEfbRowBytes = kEfbWidth * 4;

// Truncation toward zero; NaN and negative values give 0, values past the
// range its maximum.
u32 saturate_u32(f32 f) {
  // The negated comparison also catches NaN, whose conversion to an integer would be undefined.
  if (!(f > 0.0f)) return 0;
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return u32(f);
}

u8 to_byte(f32 f) {
  if (!(f > 0.0f)) return 0;
  if (f >= 255.0f) return 255;
  return u8(f);
}

// v / 256 rounded half up, on signed values.
constexpr i32 round_yuv(i32 v) { return (v >> 8) + ((v >> 7) & 1); }

}  // namespace

std::array<u8, 256> xfb_gamma_table(u32 copy_value) {
  static constexpr f32 kGammas[4] = {1.0f, 1.7f, 2.2f, 1.0f};
  // Selections 0 and 3 both leave values unchanged. Selection 2 raises to 1/2.2, so entry 64
  // becomes 136.
  const f32 exponent = 1.0f / kGammas[(copy_value >> 7) & 3];
  std::array<u8, 256> table{};
  for (u32 i = 0; i < 256; ++i) {
    const f32 p = std::pow(f32(i) / 255.0f, exponent) * 255.0f;
    table[i] = u8(std::min(std::max(p, 0.0f), 255.0f));
  }
  return table;
}

XfbEncoding xfb_encoding(const gx::BpRegisters& bp, u32 copy_value, const CopyRect& rect) {
  const auto coefficient = [](u32 reg, u32 field) { return (reg >> (6 * field)) & 0x3F; };
  XfbEncoding e;
  e.left = rect.left;
  e.width = rect.right - rect.left;
  // With its clamp bit clear, the filter may read past the rectangle, up to the EFB's edge on that
  // side.
  e.first_row = (copy_value & 1) ? rect.top : 0;
  e.last_row = (copy_value & 2) ? rect.bottom - 1 : kEfbHeight - 1;
  // Seven 6-bit coefficients fold into three row weights in 64ths; a total of 64 keeps the
  // brightness.
  e.w_prev = coefficient(bp[0x53], 0) + coefficient(bp[0x53], 1);
  e.w_mid = coefficient(bp[0x53], 2) + coefficient(bp[0x53], 3) + coefficient(bp[0x54], 0);
  e.w_next = coefficient(bp[0x54], 1) + coefficient(bp[0x54], 2);
  e.gamma = xfb_gamma_table(copy_value);
  return e;
}

XfbScale xfb_vertical_scale(const gx::BpRegisters& bp, u32 copy_value, u32 height) {
  const f32 v = f32(bp[0x4E] & 0x1FF);
  XfbScale s;
  // A register value of 128 gives 2.0 with bit 10 set and 0.5 without. Zero with the bit set gives
  // infinity: the row count then saturates and is capped at kMaxXfbRows, or is 0 when the height
  // is 0, as the product is NaN.
  s.yscale = (copy_value & (1u << 10)) ? 256.0f / v : v / 256.0f;
  s.rows = std::min(saturate_u32(f32(height) * s.yscale), kMaxXfbRows);
  return s;
}

u32 xfb_source_row(const XfbScale& scale, u32 r, u32 height) {
  // Needs a height of at least 1, since height - 1 would wrap at 0. At scale 2.0, output rows 0
  // and 1 show row 0, and rows 2 and 3 show row 1.
  return std::min(height - 1, saturate_u32(f32(r) / scale.yscale));
}

void encode_xfb_row(const XfbEncoding& e, std::span<const u8> efb, u32 row, XfbScratch& scratch,
                    std::span<u8> yuyv) {
  if (e.width == 0) return;
  // Signed, so that the row above row 0 is -1 and clamps to first_row instead of wrapping.
  const u8* prev = efb.data() + size_t(std::max<i32>(i32(row) - 1, i32(e.first_row))) * kEfbRowBytes;
  const u8* mid = efb.data() + size_t(row) * kEfbRowBytes;
  const u8* next = efb.data() + size_t(std::min(row + 1, e.last_row)) * kEfbRowBytes;
  for (u32 i = 0; i < e.width; ++i) {
    const u32 at = (e.left + i) * 4;
    i32 c[3];
    for (u32 k = 0; k < 3; ++k) {
      // Weights can total 7 x 63 = 441, which takes a white pixel to 1757 after the shift, hence
      // the clamp before the table lookup.
      const u32 s = e.w_prev * prev[at + k] + e.w_mid * mid[at + k] + e.w_next * next[at + k];
      c[k] = e.gamma[std::min(s >> 6, 255u)];
    }
    // White gives luma 220 x 255 = 56100, rounded to 219 and stored as 235 once 16 is added; both
    // chroma sums are 0 for any grey.
    scratch[i + 1] = {round_yuv(66 * c[0] + 129 * c[1] + 25 * c[2]), round_yuv(-38 * c[0] - 74 * c[1] + 112 * c[2]),
                      round_yuv(112 * c[0] - 94 * c[1] - 18 * c[2])};
  }
  // The row's end pixels repeated, so that every pair has both neighbours.
  scratch[0] = scratch[1];
  scratch[e.width + 1] = scratch[e.width];
  for (u32 i = 0; i < e.width; ++i) {
    // Entries are shifted by one, so a, b and c are the pixels before, at and after the pair's
    // first pixel. U and V are thus both weighted 1-2-1 around that pixel. With an odd width the
    // last pair reaches entry width + 1, the repeated one.
    const u32 pair = i & ~1u;
    const Yuv& a = scratch[pair];
    const Yuv& b = scratch[pair + 1];
    const Yuv& c = scratch[pair + 2];
    const i32 chroma = (i & 1) ? (a.v + 2 * b.v + c.v) >> 2 : (a.u + 2 * b.u + c.u) >> 2;
    yuyv[2 * i] = u8(scratch[i + 1].y + 16);
    yuyv[2 * i + 1] = u8(128 + chroma);
  }
}

void decode_xfb_row(std::span<const u8> yuyv, std::span<u8> rgba) {
  const u32 width = u32(yuyv.size() / 2);
  const auto put = [&](u32 x, i32 luma, i32 u, i32 v) {
    // Single precision, a product first and then the sums left to right.
    const f32 yf = f32(luma - 16) * 1.164f;
    const f32 r = yf + f32(v - 128) * 1.596f;
    const f32 g = (yf - f32(u - 128) * 0.392f) - f32(v - 128) * 0.813f;
    const f32 b = yf + f32(u - 128) * 2.017f;
    u8* out = rgba.data() + size_t(x) * 4;
    out[0] = to_byte(r);
    out[1] = to_byte(g);
    out[2] = to_byte(b);
    out[3] = 255;
  };
  for (u32 j = 0; j < width; j += 2) {
    const i32 y0 = yuyv[2 * j];
    const i32 u = yuyv[2 * j + 1];
    // An odd width ends in a pixel that has U but no V byte; V then takes the neutral 128 and
    // nothing is read past the row.
    const bool lone = j + 1 >= width;
    const i32 y1 = lone ? y0 : yuyv[2 * j + 2];
    const i32 v = lone ? 128 : yuyv[2 * j + 3];
    put(j, y0, u, v);
    if (!lone) put(j + 1, y1, u, v);
  }
}

RgbaImage xfb_copy_cpu(const gx::BpRegisters& bp, u32 copy_value, std::span<const u8> efb, const CopyRect& rect) {
  CopyRect r = rect;  // kept inside the EFB, so rows never outgrow the scratch
  r.right = std::min(r.right, kEfbWidth);
  r.bottom = std::min(r.bottom, kEfbHeight);
  r.left = std::min(r.left, r.right);
  r.top = std::min(r.top, r.bottom);
  const u32 width = r.right - r.left;
  const u32 height = r.bottom - r.top;
  if (width == 0 || height == 0) return {};

  std::vector<u8> padded;  // a short read-back reads as zeros beyond its end
  if (efb.size() < kEfbBytes) {
    padded.assign(kEfbBytes, 0);
    std::copy(efb.begin(), efb.end(), padded.begin());
    efb = padded;
  }

  const XfbEncoding encoding = xfb_encoding(bp, copy_value, r);
  const size_t yuyv_row = size_t(width) * 2;
  std::vector<u8> yuyv(yuyv_row * height, 0);
  // Ranges share no scratch and write separate rows, so no lock is needed. The call returns once
  // all rows are encoded, which the decoding below relies on, as it may pick any of them.
  tbb::parallel_for(tbb::blocked_range<u32>(0, height), [&](const tbb::blocked_range<u32>& rows) {
    XfbScratch scratch;
    for (u32 y = rows.begin(); y != rows.end(); ++y)
      encode_xfb_row(encoding, efb, r.top + y, scratch, std::span(yuyv).subspan(y * yuyv_row, yuyv_row));
  });

  const XfbScale scale = xfb_vertical_scale(bp, copy_value, height);
  RgbaImage image;
  image.width = width;
  image.height = scale.rows;
  const size_t rgba_row = size_t(width) * 4;
  image.pixels.assign(rgba_row * scale.rows, 0);
  tbb::parallel_for(tbb::blocked_range<u32>(0, scale.rows), [&](const tbb::blocked_range<u32>& rows) {
    for (u32 y = rows.begin(); y != rows.end(); ++y) {
      const u32 source = xfb_source_row(scale, y, height);
      decode_xfb_row(std::span(yuyv).subspan(source * yuyv_row, yuyv_row),
                     std::span(image.pixels).subspan(y * rgba_row, rgba_row));
    }
  });
  return image;
}

}  // namespace korv::render
