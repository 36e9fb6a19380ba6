/*
 * Computes the pixels a draw may touch from the scissor registers and the viewport. Both boxes are
 * moved by the scissor offset and intersected without clipping, so edges may be negative or
 * crossed. The visibility test and the final scissor rectangle each clip that result to the EFB.
 */
#include "render/draw_bounds.h"

#include <algorithm>
#include <cmath>

#include "gx/xform.h"
#include "render/efb.h"
#include "render/uniforms.h"

namespace korv::render {
namespace {

// Halves away from zero, saturating; NaN gives 0.
i32 round_to_i32(f32 v) { return gx::saturating_i32(std::round(v)); }

i32 clip_edge(i32 v, i32 limit) { return v < 1 ? 0 : std::min(v, limit); }

}  // namespace

ScissorOffset scissor_offset(const gx::BpRegisters& bp) {
  const u32 v = bp[0x59];
  // The register counts in steps of two pixels: a field of 171 gives an offset of 342.
  return {i32(2 * (v & 0x1FF)), i32(2 * ((v >> 10) & 0x1FF))};
}

DrawBounds draw_bounds(const gx::BpRegisters& bp, const Viewport& vp) {
  const ScissorOffset o = scissor_offset(bp);
  const u32 tl = bp[0x20];
  const u32 br = bp[0x21];
  const i32 s_left = i32((tl >> 12) & 0x7FF) - o.x;
  const i32 s_top = i32(tl & 0x7FF) - o.y;
  // The register names the last pixel inside, so one is added: 981 with an offset of 342 gives an
  // exclusive right edge of 640.
  const i32 s_right = i32((br >> 12) & 0x7FF) - o.x + 1;
  const i32 s_bottom = i32(br & 0x7FF) - o.y + 1;

  // A viewport may be mirrored with a negative half size; the absolute value keeps left below
  // right and top below bottom.
  const f32 hw = std::fabs(vp.half_width);
  const f32 hh = std::fabs(vp.half_height);
  const f32 ox = f32(o.x);
  const f32 oy = f32(o.y);
  const i32 v_left = round_to_i32(vp.center_x - hw - ox);
  const i32 v_right = round_to_i32(vp.center_x + hw - ox);
  const i32 v_top = round_to_i32(vp.center_y - hh - oy);
  const i32 v_bottom = round_to_i32(vp.center_y + hh - oy);

  return {std::max(s_left, v_left), std::max(s_top, v_top), std::min(s_right, v_right),
          std::min(s_bottom, v_bottom)};
}

bool bounds_visible(const DrawBounds& b) {
  const i32 left = std::max(b.left, 0);
  const i32 top = std::max(b.top, 0);
  const i32 right = std::clamp(b.right, 0, i32(kEfbWidth));
  const i32 bottom = std::clamp(b.bottom, 0, i32(kEfbHeight));
  return left < right && top < bottom;
}

PixelRect draw_rectangle(const DrawBounds& b) {
  const i32 x0 = clip_edge(b.left, i32(kEfbWidth));
  const i32 x1 = clip_edge(b.right, i32(kEfbWidth));
  const i32 y0 = clip_edge(b.top, i32(kEfbHeight));
  const i32 y1 = clip_edge(b.bottom, i32(kEfbHeight));
  // Crossed edges would wrap around as unsigned sizes, so they become 0.
  return {u32(x0), u32(y0), u32(std::max(x1 - x0, 0)), u32(std::max(y1 - y0, 0))};
}

}  // namespace korv::render
