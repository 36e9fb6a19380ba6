#pragma once
// Where a draw may touch the EFB: the scissor rectangle intersected with the
// viewport's box, both moved by the scissor offset.
#include "gx/state.h"
#include "render/draw_record.h"

namespace korv::render {

struct Viewport;

// Pixels the scissor offset (BP 0x59) moves everything by.
struct ScissorOffset {
  i32 x = 0;
  i32 y = 0;
};
ScissorOffset scissor_offset(const gx::BpRegisters& bp);

// The intersection before it is clipped to the EFB; right and bottom
// exclusive.
struct DrawBounds {
  i32 left = 0;
  i32 top = 0;
  i32 right = 0;
  i32 bottom = 0;
};
DrawBounds draw_bounds(const gx::BpRegisters& bp, const Viewport& viewport);

// True when the bounds, clipped to the EFB, still hold a pixel.
bool bounds_visible(const DrawBounds& bounds);

// The bounds clipped to the EFB as the draw's scissor.
PixelRect draw_rectangle(const DrawBounds& bounds);

}  // namespace korv::render
