#pragma once
// The guest's inline immediate-mode vertex writes to the graphics FIFO, which
// many ported drawing routines carry: a position of three singles, a colour
// of four bytes and a texture coordinate of two bytes.
#include "game/shared/float_argument.h"
#include "game/shared/gx_fifo.h"
#include "ppc/fp_single.h"

namespace korv::game {

// x, y, z in that order, each rounded to single (a NaN as it is) and stored
// as its single-precision image.
inline void gx_write_3f32(rt::Cpu& cpu, f64 x, f64 y, f64 z) {
  gx_fifo_u32(cpu, ppc::stfs_bits(float_argument(x)));
  gx_fifo_u32(cpu, ppc::stfs_bits(float_argument(y)));
  gx_fifo_u32(cpu, ppc::stfs_bits(float_argument(z)));
}

// The low bytes of a, b, c and d, in that order.
inline void gx_write_4u8(rt::Cpu& cpu, u32 a, u32 b, u32 c, u32 d) {
  gx_fifo_u8(cpu, a);
  gx_fifo_u8(cpu, b);
  gx_fifo_u8(cpu, c);
  gx_fifo_u8(cpu, d);
}

// The low bytes of a and b, in that order.
inline void gx_write_2u8(rt::Cpu& cpu, u32 a, u32 b) {
  gx_fifo_u8(cpu, a);
  gx_fifo_u8(cpu, b);
}

}  // namespace korv::game
