// The pieces every drawing path of the particles shares: the vertex data it
// writes to the graphics FIFO, the positions a particle is drawn between, its
// line and trail colour, the primitive's start and the current matrix.
#include "game/shared/float_compare.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {

// Gives the drawing paths a shared way to open a primitive and feed it. begin_primitive fixes the
// vertex format and count, and the caller then has to write exactly the data that format
// describes, in order, through the fifo helpers. The textured flag steers both the format and the
// optional texture index, so the two stay in step. Positions and colours are read from the current
// particle, partly through stack slots that called routines fill.
constexpr u32 kTextured = 0x400, kEnvColour = 0x80;

f64 root_through_slot(Drawing& d, f64 x, u32 slot) {
  // Values not above the threshold are returned unrefined. The others pass through a 32-bit slot,
  // which rounds the root to single precision.
  if (!fcmp_greater(d.r, x, f64_at(d.cpu, d.sp(kPerspective)))) return x;
  store_f32(d.cpu, d.sp(slot), refine_sqrtf(x, 3, d.f(15), d.f(14)));
  return f32_at(d.cpu, d.sp(slot));
}

void fifo_f32(Drawing& d, f64 v) { store_f32(d.cpu, kGxFifo, v); }

void fifo_point(Drawing& d, Point3 p) {
  fifo_f32(d, p.x);
  fifo_f32(d, p.y);
  fifo_f32(d, p.z);
}

void fifo_tex_index(Drawing& d, u32 index) {
  if (ppc::record(d.r, d.flags() & kTextured) != 0) gx_fifo_u8(d.cpu, index);
}

void fifo_colour_scaled_alpha(Drawing& d, u32 colour, u32 words, u32 image) {
  Cpu& cpu = d.cpu;
  // Integer to double by hand: r21 supplies the high word and the alpha byte the low word, and
  // subtracting the matching bias leaves the number. r21 must therefore still hold that high word.
  rt::write32(cpu, d.sp(words + 4), d.byte(d.sp(colour + 3)));
  rt::write32(cpu, d.sp(words), d.r.gpr[21]);
  for (u32 k = 0; k < 3; ++k) gx_fifo_u8(cpu, d.byte(d.sp(colour + k)));
  const f64 alpha = ppc::fsubs(f64_at(cpu, d.sp(words)), f64_at(cpu, d.sp(kConversionBias)));
  // Truncates rather than rounds: alpha 255 with a factor of 0.5 at offset 132 gives 127.
  d.dbl(0, ppc::fctiwz(ppc::fmuls(alpha, f32_at(cpu, d.particle() + 132))));
  store_f64(cpu, d.sp(image), d.f(0));
  gx_fifo_u8(cpu, d.word(d.sp(image + 4)));
}

Point3 particle_position(Drawing& d) {
  const u32 p = d.particle();
  return {f32_at(d.cpu, p + 64), f32_at(d.cpu, p + 68), f32_at(d.cpu, p + 72)};
}

Point3 displaced_position(Drawing& d) {
  const u32 p = d.particle();
  const Point3 at = particle_position(d);
  return {ppc::fsubs(at.x, f32_at(d.cpu, p + 44)), ppc::fsubs(at.y, f32_at(d.cpu, p + 48)),
          ppc::fsubs(at.z, f32_at(d.cpu, p + 52))};
}

Point3 tornado_position(Drawing& d, u32 slots, u32 return_pc) {
  d.call(at::calcTornadoLastPos, return_pc, d.particle(), d.sp(slots), d.sp(slots + 4), d.sp(slots + 8));
  return {f32_at(d.cpu, d.sp(slots)), f32_at(d.cpu, d.sp(slots + 4)), f32_at(d.cpu, d.sp(slots + 8))};
}

void vertex_colour(Drawing& d, u32 colour, u32 env_out, u32 return_pc) {
  if (d.flags() & kEnvColour) {
    // White, because the primary colour reaches the TEV by register in this case; env_out is left
    // unwritten.
    for (const u32 k : {3u, 2u, 1u, 0u}) rt::write8(d.cpu, d.sp(colour) + k, 255);
  } else {
    d.call(at::getColorPrimEnv, return_pc, d.particle(), d.sp(colour), d.sp(env_out));
  }
}

void begin_primitive(Drawing& d, u32 primitive, u32 textured, u32 plain, u32 count, const u32 (&returns)[4]) {
  const bool tex = ppc::record(d.r, d.flags() & kTextured) != 0;
  const u32 format = tex ? textured : plain;
  // The return addresses come in pairs, 0 and 1 for the textured format, 2 and 3 for the plain
  // one.
  d.call(at::setVtxDesc, returns[tex ? 0 : 2], format);
  d.call(at::GXBegin, returns[tex ? 1 : 3], primitive, format, count);
}

void make_current(Drawing& d, u32 id, u32 return_pc) {
  const u32 current = d.g(at::TUL_PSDisp_804D7948);
  ppc::cmpw(d.r, 0, d.word(current), id);
  if (d.word(current) == id) return;
  rt::write32(d.cpu, current, id);
  d.call(at::GXSetCurrentMtx, return_pc, id);
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
