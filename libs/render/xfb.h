#pragma once
// A copy to the external framebuffer, on the CPU: the EFB rectangle through
// the copy filter and gamma table into YUYV pixel pairs, then the YUYV rows
// back to RGBA with the copy's vertical scale, as the screen shows them.
#include <array>
#include <span>

#include "gx/state.h"
#include "render/rgba_image.h"

namespace korv::render {

// EFB pixels, right and bottom exclusive.
struct CopyRect {
  u32 left = 0;
  u32 top = 0;
  u32 right = 0;
  u32 bottom = 0;
};

// More output rows than this are never made, whatever the vertical scale.
inline constexpr u32 kMaxXfbRows = 4096;

// What the encoding of a copy reads from the registers.
struct XfbEncoding {
  u32 left = 0;
  u32 width = 0;
  u32 first_row = 0;  // the rows the filter may read
  u32 last_row = 0;
  u32 w_prev = 0;
  u32 w_mid = 0;
  u32 w_next = 0;
  std::array<u8, 256> gamma{};
};

XfbEncoding xfb_encoding(const gx::BpRegisters& bp, u32 copy_value, const CopyRect& rect);

// The gamma table of the copy value's gamma selection (bits 7-8).
std::array<u8, 256> xfb_gamma_table(u32 copy_value);

struct XfbScale {
  f32 yscale = 1.0f;
  u32 rows = 0;  // output rows
};

XfbScale xfb_vertical_scale(const gx::BpRegisters& bp, u32 copy_value, u32 height);

// The YUYV row output row r shows.
u32 xfb_source_row(const XfbScale& scale, u32 r, u32 height);

// Luma and chroma before their offsets, one entry per pixel, with room for
// the repeated pixel at each end of a row of up to 640.
struct Yuv {
  i32 y, u, v;
};
using XfbScratch = std::array<Yuv, 642>;

// Encodes EFB row `row` (kEfbBytes of EFB) into `yuyv`: width pixels of
// (luma, chroma) bytes.
void encode_xfb_row(const XfbEncoding& encoding, std::span<const u8> efb, u32 row, XfbScratch& scratch,
                    std::span<u8> yuyv);

// Decodes one YUYV row into RGBA pixels of the same width.
void decode_xfb_row(std::span<const u8> yuyv, std::span<u8> rgba);

// Both steps, rows spread over the data-parallel pool. An empty rectangle
// gives an empty image.
RgbaImage xfb_copy_cpu(const gx::BpRegisters& bp, u32 copy_value, std::span<const u8> efb, const CopyRect& rect);

}  // namespace korv::render
