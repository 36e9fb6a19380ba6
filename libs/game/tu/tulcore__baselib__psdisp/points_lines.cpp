// Point and line particles: with an application transform through its view
// matrix and position matrix 3, without one in world space through matrix 0;
// a line runs from the particle's last position (tail) to its position
// (head), the tail's alpha scaled by the particle's factor.
#include "game/shared/float_compare.h"
#include "game/shared/gx_fifo.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

constexpr u32 kLine = 0x00100000, kTextured = 0x400, kEnvColour = 0x80, kTornado = 0x4;
constexpr u8 kLines = 0xA8, kPoints = 0xB8;

void fifo_f32(Drawing& d, f64 v) { store_f32(d.cpu, kGxFifo, v); }
void fifo_point(Drawing& d, Point3 p) {
  fifo_f32(d, p.x);
  fifo_f32(d, p.y);
  fifo_f32(d, p.z);
}
// The texture-coordinate index of a vertex of a textured particle.
void fifo_tex_index(Drawing& d, u32 index) {
  if (d.flags() & kTextured) gx_fifo_u8(d.cpu, index);
}

Point3 position(Drawing& d) {
  const u32 p = d.particle();
  return {f32_at(d.cpu, p + 64), f32_at(d.cpu, p + 68), f32_at(d.cpu, p + 72)};
}
// The last position from the displacement.
Point3 displaced(Drawing& d) {
  const u32 p = d.particle();
  const Point3 at = position(d);
  return {ppc::fsubs(at.x, f32_at(d.cpu, p + 44)), ppc::fsubs(at.y, f32_at(d.cpu, p + 48)),
          ppc::fsubs(at.z, f32_at(d.cpu, p + 52))};
}
// The tornado position through calcTornadoLastPos, read back from its slots.
Point3 tornado(Drawing& d, u32 slots, u32 return_pc) {
  d.call(at::calcTornadoLastPos, return_pc, d.particle(), d.sp(slots), d.sp(slots + 4), d.sp(slots + 8));
  return {f32_at(d.cpu, d.sp(slots)), f32_at(d.cpu, d.sp(slots + 4)), f32_at(d.cpu, d.sp(slots + 8))};
}

// The vertex colour of a line: opaque white with the environment colour in
// use, else the primitive colour.
void line_colour(Drawing& d, u32 colour, u32 env_out, u32 return_pc) {
  if (d.flags() & kEnvColour) {
    for (const u32 k : {3u, 2u, 1u, 0u}) rt::write8(d.cpu, d.sp(colour) + k, 255);
  } else {
    d.call(at::getColorPrimEnv, return_pc, d.particle(), d.sp(colour), d.sp(env_out));
  }
}

// The alpha byte at `alpha` as a single (through the words at `slot`), times
// the particle's tail factor, truncated; its image stored at `image`.
u32 tail_alpha(Drawing& d, u32 alpha, u32 slot, u32 image) {
  rt::write32(d.cpu, d.sp(slot + 4), d.byte(d.sp(alpha)));
  rt::write32(d.cpu, d.sp(slot), d.r.gpr[21]);
  const f64 a = ppc::fsubs(f64_at(d.cpu, d.sp(slot)), f64_at(d.cpu, d.sp(kConversionBias)));
  d.dbl(0, ppc::fctiwz(ppc::fmuls(a, f32_at(d.cpu, d.particle() + 132))));
  store_f64(d.cpu, d.sp(image), d.f(0));
  return d.word(d.sp(image + 4));
}

// The width or size cache of one primitive kind, and the call when it changes.
void send_size(Drawing& d, u32 cache, u32 n, u32 target, u32 return_pc) {
  const u32 low = n & 0xFF;
  ppc::cmpw(d.r, 0, d.word(d.g(cache)), low);
  if (d.word(d.g(cache)) == low) return;
  rt::write32(d.cpu, d.g(cache), low);
  d.call(target, return_pc, n, 5);
}

// GXBegin of one primitive after its vertex descriptor: textured formats
// `textured`, else textured + 1.
void begin(Drawing& d, u8 primitive, u32 textured, u32 count, const u32 (&returns)[4]) {
  const bool tex = (d.flags() & kTextured) != 0;
  const u32 format = tex ? textured : textured + 1;
  d.call(at::setVtxDesc, returns[tex ? 0 : 2], format);
  d.call(at::GXBegin, returns[tex ? 1 : 3], primitive, format, count);
}

// Matrix 0 made current unless it is.
void world_matrix(Drawing& d, u32 return_pc) {
  const u32 current = d.g(at::TUL_PSDisp_804D7948);
  if (d.word(current) == 0) return;
  rt::write32(d.cpu, current, 0);
  d.call(at::GXSetCurrentMtx, return_pc, 0);
}

constexpr ViewUpdateSite kPointLineView{576,        572,        1612,       1660,       0x803A123C,
                                        0x803A1268, 0x803A1378, 0x803A13AC, 0x803A13B8, 0x803A13D0};

}  // namespace

u32 point_line_with_transform(Drawing& d) {
  Cpu& cpu = d.cpu;
  const u32 current = d.g(at::TUL_PSDisp_804D7948);
  if (d.word(current) != 3) {
    rt::write32(cpu, current, 3);
    d.call(at::GXSetCurrentMtx, 0x803A11FC, 3);
  }
  const u32 p = d.particle();
  if (!update_view_matrix(d, d.word(p + 140), kPointLineView))
    rt::write8(cpu, d.word(p + 140) + 49, u8(d.byte(d.g(at::psFrameNum))));
  const Point3 head = view_transform(d, d.word(p + 140) + 100, position(d));
  const bool from_tornado = (d.flags() & kTornado) != 0;
  const Point3 last = from_tornado ? tornado(d, 1672, 0x803A1490) : displaced(d);
  const Point3 tail = view_transform(d, d.word(p + 140) + 100, last);
  const u32 n = size_value(d, f32_at(cpu, p + 76), false);
  if (d.flags() & kLine) {
    send_size(d, at::prevLineWidth, n, at::GXSetLineWidth, 0x803A15A0);
    line_colour(d, 1684, 568, 0x803A15E4);
    begin(d, kLines, 2, 2, {0x803A1610, 0x803A1620, 0x803A162C, 0x803A163C});
    fifo_point(d, tail);
    const u32 a = d.byte(d.sp(1687));
    rt::write32(cpu, d.sp(2244), a);
    rt::write32(cpu, d.sp(2240), d.r.gpr[21]);
    for (u32 k = 0; k < 3; ++k) gx_fifo_u8(cpu, d.byte(d.sp(1684 + k)));
    const f64 alpha = ppc::fsubs(f64_at(cpu, d.sp(2240)), f64_at(cpu, d.sp(kConversionBias)));
    d.dbl(0, ppc::fctiwz(ppc::fmuls(alpha, f32_at(cpu, p + 132))));
    store_f64(cpu, d.sp(2232), d.f(0));
    gx_fifo_u8(cpu, d.word(d.sp(2236)));
    fifo_tex_index(d, 0);
    fifo_point(d, head);
    for (u32 k = 0; k < 4; ++k) gx_fifo_u8(cpu, d.byte(d.sp(1684 + k)));
    fifo_tex_index(d, 1);
    return kLoopTail;
  }
  send_size(d, at::prevPointSize, n, at::GXSetPointSize, 0x803A1704);
  begin(d, kPoints, 0, 1, {0x803A1718, 0x803A1728, 0x803A1734, 0x803A1744});
  fifo_point(d, head);
  fifo_tex_index(d, 1);
  return kLoopTail;
}

u32 line_world(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  world_matrix(d, 0x803A178C);
  send_size(d, at::prevLineWidth, size_value(d, f32_at(cpu, p + 76), true), at::GXSetLineWidth, 0x803A17E0);
  // Staging: head then tail positions from r1+1072, their colours from r1+1456.
  const Point3 head = position(d);
  const Point3 last = (d.flags() & kTornado) ? tornado(d, 1584, 0x803A1824) : displaced(d);
  const Point3 staged[2] = {head, last};
  for (u32 v = 0; v < 2; ++v) {
    store_f32(cpu, d.sp(1072 + 12 * v), staged[v].x);
    store_f32(cpu, d.sp(1076 + 12 * v), staged[v].y);
    store_f32(cpu, d.sp(1080 + 12 * v), staged[v].z);
  }
  line_colour(d, 1456, 520, 0x803A18BC);
  rt::write32(cpu, d.sp(1460), d.word(d.sp(1456)));
  rt::write8(cpu, d.sp(1463), u8(tail_alpha(d, 1463, 2232, 2240)));
  r.gpr[23] = p;
  r.gpr[25] = 1;
  r.gpr[28] = d.sp(1096);
  r.gpr[29] = d.sp(1464);
  r.gpr[27] = d.word(p);
  // A successor never joins the line: it would have to share the group bit,
  // which ends every run.
  begin(d, kLines, 2, 2, {0x803A1BC4, 0x803A1BD4, 0x803A1BE0, 0x803A1BF0});
  const u32 colours = d.sp(1456), positions = d.sp(1072);
  for (const u32 v : {1u, 0u}) {
    for (u32 i = 0; i < 3; ++i) fifo_f32(d, f32_at(cpu, positions + 12 * v + 4 * i));
    for (u32 k = 0; k < 4; ++k) gx_fifo_u8(cpu, d.byte(colours + 4 * v + k));
    fifo_tex_index(d, v == 1 ? 0 : 1);
  }
  r.gpr[27] = colours + 8;
  r.gpr[28] = positions + 24;
  r.ctr = 0;
  r.gpr[30] = r.gpr[23];
  return kLoopTail;
}

u32 point_world(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  world_matrix(d, 0x803A1CC4);
  send_size(d, at::prevPointSize, size_value(d, f32_at(cpu, p + 76), true), at::GXSetPointSize, 0x803A1D18);
  const Point3 at = position(d);
  store_f32(cpu, d.sp(876), at.x);
  store_f32(cpu, d.sp(880), at.y);
  store_f32(cpu, d.sp(884), at.z);
  r.gpr[28] = p;
  r.gpr[27] = 1;
  r.gpr[29] = d.word(p);
  r.gpr[25] = d.sp(876);
  begin(d, kPoints, 0, 1, {0x803A1F10, 0x803A1F20, 0x803A1F2C, 0x803A1F3C});
  for (u32 i = 0; i < 3; ++i) fifo_f32(d, f32_at(cpu, d.sp(876 + 4 * i)));
  fifo_tex_index(d, 1);
  r.gpr[25] = d.sp(888);
  r.gpr[30] = r.gpr[28];
  return kLoopTail;
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
