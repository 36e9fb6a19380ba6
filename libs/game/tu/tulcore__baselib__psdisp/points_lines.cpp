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

constexpr ViewUpdateSite kPointLineView{576,        572,        1612,       1660,       0x803A123C,
                                        0x803A1268, 0x803A1378, 0x803A13AC, 0x803A13B8, 0x803A13D0};

}  // namespace

u32 point_line_with_transform(Drawing& d) {
  Cpu& cpu = d.cpu;
  make_current(d, 3, 0x803A11FC);
  const u32 p = d.particle();
  if (!update_view_matrix(d, d.word(p + 140), kPointLineView))
    rt::write8(cpu, d.word(p + 140) + 49, u8(d.byte(d.g(at::psFrameNum))));
  const Point3 head = view_transform(d, d.word(p + 140) + 100, particle_position(d));
  const bool from_tornado = (d.flags() & kTornado) != 0;
  const Point3 last = from_tornado ? tornado_position(d, 1672, 0x803A1490) : displaced_position(d);
  const Point3 tail = view_transform(d, d.word(p + 140) + 100, last);
  const u32 n = size_value(d, f32_at(cpu, p + 76), false);
  if (d.flags() & kLine) {
    send_size(d, at::prevLineWidth, n, at::GXSetLineWidth, 0x803A15A0);
    vertex_colour(d, 1684, 568, 0x803A15E4);
    begin_primitive(d, kLines, 2, 3, 2, {0x803A1610, 0x803A1620, 0x803A162C, 0x803A163C});
    fifo_point(d, tail);
    fifo_colour_scaled_alpha(d, 1684, 2240, 2232);
    fifo_tex_index(d, 0);
    fifo_point(d, head);
    for (u32 k = 0; k < 4; ++k) gx_fifo_u8(cpu, d.byte(d.sp(1684 + k)));
    fifo_tex_index(d, 1);
    return kLoopTail;
  }
  send_size(d, at::prevPointSize, n, at::GXSetPointSize, 0x803A1704);
  begin_primitive(d, kPoints, 0, 1, 1, {0x803A1718, 0x803A1728, 0x803A1734, 0x803A1744});
  fifo_point(d, head);
  fifo_tex_index(d, 1);
  return kLoopTail;
}

u32 line_world(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  make_current(d, 0, 0x803A178C);
  send_size(d, at::prevLineWidth, size_value(d, f32_at(cpu, p + 76), true), at::GXSetLineWidth, 0x803A17E0);
  // Staging: head then tail positions from r1+1072, their colours from r1+1456.
  const Point3 head = particle_position(d);
  const Point3 last = (d.flags() & kTornado) ? tornado_position(d, 1584, 0x803A1824) : displaced_position(d);
  const Point3 staged[2] = {head, last};
  for (u32 v = 0; v < 2; ++v) {
    store_f32(cpu, d.sp(1072 + 12 * v), staged[v].x);
    store_f32(cpu, d.sp(1076 + 12 * v), staged[v].y);
    store_f32(cpu, d.sp(1080 + 12 * v), staged[v].z);
  }
  vertex_colour(d, 1456, 520, 0x803A18BC);
  rt::write32(cpu, d.sp(1460), d.word(d.sp(1456)));
  rt::write8(cpu, d.sp(1463), u8(tail_alpha(d, 1463, 2232, 2240)));
  r.gpr[23] = p;
  r.gpr[25] = 1;
  r.gpr[28] = d.sp(1096);
  r.gpr[29] = d.sp(1464);
  r.gpr[27] = d.word(p);
  // A successor never joins the line: it would have to share the group bit,
  // which ends every run.
  begin_primitive(d, kLines, 2, 3, 2, {0x803A1BC4, 0x803A1BD4, 0x803A1BE0, 0x803A1BF0});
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
  make_current(d, 0, 0x803A1CC4);
  send_size(d, at::prevPointSize, size_value(d, f32_at(cpu, p + 76), true), at::GXSetPointSize, 0x803A1D18);
  const Point3 at = particle_position(d);
  store_f32(cpu, d.sp(876), at.x);
  store_f32(cpu, d.sp(880), at.y);
  store_f32(cpu, d.sp(884), at.z);
  r.gpr[28] = p;
  r.gpr[27] = 1;
  r.gpr[29] = d.word(p);
  r.gpr[25] = d.sp(876);
  begin_primitive(d, kPoints, 0, 1, 1, {0x803A1F10, 0x803A1F20, 0x803A1F2C, 0x803A1F3C});
  for (u32 i = 0; i < 3; ++i) fifo_f32(d, f32_at(cpu, d.sp(876 + 4 * i)));
  fifo_tex_index(d, 1);
  r.gpr[25] = d.sp(888);
  r.gpr[30] = r.gpr[28];
  return kLoopTail;
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
