/*
 * Turns the primitives of a draw into a plain triangle list. Screen positions are computed first
 * and stored at the same index as their vertices; the context then bundles both with the register
 * state and the output list. Triangles are culled here, while lines and points are widened into
 * two triangles and skip culling. Every emitted corner passes through the snapping step, which
 * converts it back to clip space.
 */
#include "render/draw_geometry.h"

#include <cmath>

#include "gx/xform.h"

namespace korv::render {
namespace {

// A sixteenth-pixel grid coordinate: halves round up.
f32 grid_steps(f32 t) {
  // 2.5 gives 3 and 2.4 gives 2; negative fractions are dropped, so -1.7 gives -1. Infinity and
  // NaN pass through to the finite test in snap_vertex.
  const f32 whole = std::trunc(t);
  return t - whole >= 0.5f ? whole + 1.0f : whole;
}

std::array<f32, 4> byte_color(u32 c) {
  // The lowest byte comes first: 0xFF000080 gives 128, 0, 0, 255.
  return {f32(c & 0xFF), f32((c >> 8) & 0xFF), f32((c >> 16) & 0xFF), f32(c >> 24)};
}

void emit_point(const DrawContext& ctx, u32 i) {
  // Half the side of the square: a size of 12 reaches one pixel each way. All corners take colour,
  // depth and texture coordinates from the one vertex.
  const f32 s = f32(ctx.point_size) / 12.0f;
  const auto [x, y] = ctx.screen[i];
  const GpuVertex tl = snap_vertex(ctx, i, {x - s, y - s});
  const GpuVertex bl = snap_vertex(ctx, i, {x - s, y + s});
  const GpuVertex tr = snap_vertex(ctx, i, {x + s, y - s});
  const GpuVertex br = snap_vertex(ctx, i, {x + s, y + s});
  ctx.out->insert(ctx.out->end(), {tl, bl, tr, br, tr, bl});
}

void emit_line(const DrawContext& ctx, u32 i0, u32 i1) {
  const f32 s = f32(ctx.line_width) / 12.0f;
  const auto [x0, y0] = ctx.screen[i0];
  const auto [x1, y1] = ctx.screen[i1];
  const f32 dx = x1 - x0;
  const f32 dy = y1 - y0;
  f32 ox = 0.0f, oy = 0.0f;
  // The line is widened along one axis only, the one it advances least in; a tie widens in x. The
  // sign follows the direction, keeping the winding the same. With width 12, (10,10) to (20,12)
  // gives a = (10,9), d = (10,11), b = (20,11), c = (20,13).
  if (std::fabs(dx) > std::fabs(dy)) {
    oy = dx > 0.0f ? -s : s;
  } else {
    ox = dy > 0.0f ? s : -s;
  }
  const GpuVertex a = snap_vertex(ctx, i0, {x0 + ox, y0 + oy});
  const GpuVertex d = snap_vertex(ctx, i0, {x0 - ox, y0 - oy});
  const GpuVertex b = snap_vertex(ctx, i1, {x1 + ox, y1 + oy});
  const GpuVertex c = snap_vertex(ctx, i1, {x1 - ox, y1 - oy});
  ctx.out->insert(ctx.out->end(), {c, b, a, a, d, c});
}

}  // namespace

void screen_positions(std::span<const gx::TransformedVertex> vertices, const Viewport& vp,
                      std::vector<ScreenPoint>& out) {
  out.clear();
  for (const auto& v : vertices) {
    // A w of 0 gives infinity or NaN here, which snap_vertex handles.
    const f32 r = 1.0f / v.clip[3];
    out.push_back({(v.clip[0] * r) * vp.half_width + vp.center_x, (v.clip[1] * r) * vp.half_height + vp.center_y});
  }
}

Primitive primitive_kind(u8 opcode) {
  const u8 v = u8(opcode - 0x80);
  // Rotating right by three moves the low three bits to the top, so an opcode matches a case only
  // when they are zero: 0x90 gives 2, triangles, but 0x91 gives 34 and falls to points, as does
  // 0xB8.
  switch (u8(v << 5 | v >> 3)) {
    case 0:
    case 1:
      return Primitive::quads;
    case 2:
      return Primitive::triangles;
    case 3:
      return Primitive::strip;
    case 4:
      return Primitive::fan;
    case 5:
      return Primitive::lines;
    case 6:
      return Primitive::line_strip;
    default:
      return Primitive::points;
  }
}

DrawContext draw_context(const gx::BpRegisters& bp, const Viewport& viewport,
                         std::span<const gx::TransformedVertex> vertices, std::span<const ScreenPoint> screen,
                         std::vector<GpuVertex>& out) {
  // The context only refers to the vertices, screen points and output list, so they must outlive
  // it.
  return {vertices,         screen,           viewport, scissor_offset(bp), (bp[0x00] >> 14) & 3, bp[0x22] & 0xFF,
          (bp[0x22] >> 8) & 0xFF, &out};
}

GpuVertex snap_vertex(const DrawContext& ctx, u32 index, ScreenPoint p) {
  const gx::TransformedVertex& v = ctx.vertices[index];
  const auto [x, y, z, w] = v.clip;
  const f32 nt = grid_steps((p[0] - f32(ctx.offset.x)) * 16.0f);
  const f32 nu = grid_steps((p[1] - f32(ctx.offset.y)) * 16.0f);
  // One grid step is taken off before scaling to -1 to 1: 320 pixels past the offset is step 5120,
  // and 5119 lands just left of centre.
  const f32 gx_ = (nt - 1.0f) * 0.0625f / 320.0f - 1.0f;
  const f32 gy = 1.0f - (nu - 1.0f) * 0.0625f / 264.0f;
  GpuVertex out;
  if (std::isfinite(gx_) && std::isfinite(gy)) {
    // Multiplying by w cancels the GPU's divide and keeps interpolation perspective-correct.
    // Adding w to z moves a depth range of -1 to 0 to 0 to 1.
    out.position = {gx_ * w, gy * w, z + w, w};
  } else {
    // Without a finite screen point, the clip coordinates are scaled by the viewport directly,
    // with no divide, snapping or centre.
    out.position = {x * ctx.viewport.half_width / 320.0f, -(y * ctx.viewport.half_height) / 264.0f, z + w, w};
  }
  out.color0 = byte_color(v.color[0]);
  out.color1 = byte_color(v.color[1]);
  out.tex = v.tex;
  return out;
}

void emit_triangle(const DrawContext& ctx, u32 i0, u32 i1, u32 i2) {
  const auto& a = ctx.vertices[i0].clip;
  const auto& b = ctx.vertices[i1].clip;
  const auto& c = ctx.vertices[i2].clip;
  const f32 x0 = a[0], y0 = a[1], w0 = a[3];
  const f32 x1 = b[0], y1 = b[1], w1 = b[3];
  const f32 x2 = c[0], y2 = c[1], w2 = c[3];
  // The determinant of the x, y, w rows gives the winding without dividing by w. A negative half
  // height mirrors the picture, so a positive determinant is then a back face, which mode 1 drops;
  // mode 2 drops front faces and 3 both.
  const f32 det = (w2 * x0 - x2 * w0) * y1 + (x2 * y0 - x0 * y2) * w1 + (y2 * w0 - w2 * y0) * x1;
  const bool front = (det > 0.0f) == (ctx.viewport.half_height > 0.0f);
  const u32 mode = ctx.cull_mode;
  if (mode == 3 || (front ? mode == 2 : mode == 1)) return;
  ctx.out->push_back(snap_vertex(ctx, i0, ctx.screen[i0]));
  ctx.out->push_back(snap_vertex(ctx, i1, ctx.screen[i1]));
  ctx.out->push_back(snap_vertex(ctx, i2, ctx.screen[i2]));
}

void emit_primitive(const DrawContext& ctx, Primitive primitive, u32 n) {
  switch (primitive) {
    case Primitive::quads: {
      u32 a = 0;
      for (; a + 4 <= n; a += 4) {
        emit_triangle(ctx, a, a + 1, a + 2);
        emit_triangle(ctx, a, a + 2, a + 3);
      }
      // Three vertices left over still make a triangle: 7 vertices give a quad and a triangle. One
      // or two are ignored.
      if (n - a == 3) emit_triangle(ctx, n - 3, n - 2, n - 1);
      break;
    }
    case Primitive::triangles:
      for (u32 k = 0; 3 * k + 3 <= n; ++k) emit_triangle(ctx, 3 * k, 3 * k + 1, 3 * k + 2);
      break;
    case Primitive::strip:
      for (u32 i = 2; i < n; ++i) {
        if (i % 2 == 0) {
          emit_triangle(ctx, i - 2, i - 1, i);
        } else {
          // Odd triangles swap their last two vertices to keep the strip's winding: vertex 3 gives
          // 1, 3, 2.
          emit_triangle(ctx, i - 2, i, i - 1);
        }
      }
      break;
    case Primitive::fan:
      for (u32 i = 2; i < n; ++i) emit_triangle(ctx, 0, i - 1, i);
      break;
    case Primitive::lines:
      for (u32 k = 0; k < n / 2; ++k) emit_line(ctx, 2 * k, 2 * k + 1);
      break;
    case Primitive::line_strip:
      // Written as i + 1 < n because n - 1 would wrap around for an empty draw.
      for (u32 i = 0; i + 1 < n; ++i) emit_line(ctx, i, i + 1);
      break;
    case Primitive::points:
      for (u32 i = 0; i < n; ++i) emit_point(ctx, i);
      break;
  }
}

}  // namespace korv::render
