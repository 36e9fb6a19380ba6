// A particle's shape list sent as its primitives: each (s, t) vertex placed
// on the particle's half-diagonals around its position, with its texture
// coordinate mirrored by the flags, and for a trail an alpha that falls off
// along t.
#include "game/shared/gx_fifo.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

constexpr u32 kTextured = 0x400, kMirrorS = 0x40000, kMirrorT = 0x80000;

// The trail alpha f19 - t * slope, truncated (its image stored at r1+2240
// and r1+2232) and clamped to 0..255.
u32 trail_alpha(Drawing& d, f64 t, f64 slope) {
  rt::Regs& r = d.r;
  d.dbl(0, ppc::fctiwz(ppc::fnmsubs(t, slope, d.f(19))));
  store_f64(d.cpu, d.sp(2240), d.f(0));
  r.gpr[0] = d.word(d.sp(2244));
  store_f64(d.cpu, d.sp(2232), d.f(0));
  ppc::cmpw(r, 0, r.gpr[0], 0);
  r.gpr[0] = d.word(d.sp(2236));
  if (i32(r.gpr[0]) < 0) r.gpr[0] = 0;
  ppc::cmpw(r, 0, r.gpr[0], 255);
  if (i32(r.gpr[0]) > 255) r.gpr[0] = 255;
  return r.gpr[0];
}

void vertex(Drawing& d, const ShapeEmission& e, Point3 p, Point3 a, Point3 b) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 v = r.gpr[29];
  f64 s = f32_at(cpu, v);
  const u32 f = d.flags();
  const f64 u = ppc::fmuls(d.f(30), ppc::fsubs(s, d.f(29)));
  if (ppc::record(r, f & kMirrorS) != 0) s = ppc::fsubs(d.f(31), s);
  f64 t = f32_at(cpu, v + 4);
  r.gpr[29] += 8;
  const u32 alpha = e.trail ? trail_alpha(d, t, d.f(e.slope)) : 0;
  const f64 w = ppc::fmuls(d.f(30), ppc::fsubs(t, d.f(29)));
  if (ppc::record(r, f & kMirrorT) != 0) t = ppc::fsubs(d.f(31), t);
  const f64 x = ppc::fmadds(b.x, w, ppc::fmadds(a.x, u, p.x));
  const f64 y = ppc::fmadds(b.y, w, ppc::fmadds(a.y, u, p.y));
  const f64 z = e.three_d ? ppc::fmadds(b.z, w, ppc::fmadds(a.z, u, p.z)) : p.z;
  fifo_point(d, {x, y, z});
  if (e.trail) {
    for (u32 k = 0; k < 3; ++k) gx_fifo_u8(cpu, d.byte(d.sp(e.colour + k)));
    gx_fifo_u8(cpu, alpha);
  }
  if (ppc::record(r, d.flags() & kTextured) != 0) {
    fifo_f32(d, s);
    fifo_f32(d, t);
  }
}

}  // namespace

void emit_shape_list(Drawing& d, u32 list, const ShapeEmission& e, Point3 p, Point3 a, Point3 b) {
  rt::Regs& r = d.r;
  r.gpr[27] = d.word(list);
  r.gpr[29] = list + 4;
  for (; ppc::cmplw(r, 0, r.gpr[27], 0), r.gpr[27] != 0; --r.gpr[27]) {
    r.gpr[28] = d.byte(r.gpr[29]);
    r.gpr[25] = d.byte(r.gpr[29] + 1);
    r.gpr[29] += 4;
    begin_primitive(d, r.gpr[28], e.trail ? 5 : 4, e.trail ? 3 : 1, r.gpr[25], e.returns);
    ppc::cmpw(r, 0, r.gpr[25], 0);
    r.ctr = r.gpr[25];
    if (e.trail) {
      r.gpr[4] = d.byte(d.sp(e.colour + 2));
      r.gpr[3] = d.byte(d.sp(e.colour + 1));
      r.gpr[6] = d.byte(d.sp(e.colour));
    }
    if (i32(r.gpr[25]) <= 0) continue;
    for (; r.ctr != 0; --r.ctr) vertex(d, e, p, a, b);
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
