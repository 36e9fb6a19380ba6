#pragma once
// The geometry of a draw as GPU triangles: primitives broken into triangles,
// culled by the GX cull mode, points and lines widened into quads, and every
// screen point snapped to the GX sub-pixel grid.
#include <array>
#include <span>
#include <vector>

#include "render/draw_bounds.h"
#include "render/uniforms.h"

namespace korv::gx {
struct TransformedVertex;
}

namespace korv::render {

using ScreenPoint = std::array<f32, 2>;

// Screen positions of the transformed vertices, into `out` (emptied first).
void screen_positions(std::span<const gx::TransformedVertex> vertices, const Viewport& viewport,
                      std::vector<ScreenPoint>& out);

// Primitive kinds, from the primitive opcode.
enum class Primitive : u8 { quads, triangles, strip, fan, lines, line_strip, points };
Primitive primitive_kind(u8 opcode);

// Everything the assembly of one draw reads, and the vertex list it appends to.
struct DrawContext {
  std::span<const gx::TransformedVertex> vertices;
  std::span<const ScreenPoint> screen;
  Viewport viewport;
  ScissorOffset offset;
  u32 cull_mode = 0;      // BP 0x00 bits 14-15
  u32 line_width = 0;     // BP 0x22 bits 0-7, in twelfths of a pixel
  u32 point_size = 0;     // BP 0x22 bits 8-15
  std::vector<GpuVertex>* out = nullptr;
};
DrawContext draw_context(const gx::BpRegisters& bp, const Viewport& viewport,
                         std::span<const gx::TransformedVertex> vertices, std::span<const ScreenPoint> screen,
                         std::vector<GpuVertex>& out);

// The GPU vertex for screen point `p` of vertex `index`.
GpuVertex snap_vertex(const DrawContext& ctx, u32 index, ScreenPoint p);

// Appends the triangle's three GPU vertices unless the cull mode drops it.
void emit_triangle(const DrawContext& ctx, u32 i0, u32 i1, u32 i2);

// Appends the GPU vertices of `count` vertices of the primitive.
void emit_primitive(const DrawContext& ctx, Primitive primitive, u32 count);

}  // namespace korv::render
