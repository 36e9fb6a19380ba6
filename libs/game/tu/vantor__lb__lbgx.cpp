// An object's debug box: a flat-coloured rectangle around a point, drawn in
// immediate mode with the current camera in the translucent render pass.
#include "game/port.h"
#include "game/shared/flat_colour_strip.h"
#include "game/shared/gx_vertex.h"

namespace korv::game::tu::u_vantor_lb_lbgx {
namespace {

namespace at {
constexpr u32 lbGx_8001E2F8 = 0x8001E2F8;
}  // namespace at

constexpr u32 kBoxPass = 2;
// The box record: offset x, y, half width, half height.
constexpr u32 box_x = 0x0;
constexpr u32 box_y = 0x4;
constexpr u32 box_half_width = 0x8;
constexpr u32 box_half_height = 0xC;

u32 draw_box(Cpu& cpu, u32 box, u32 origin, u32 colour, u32 pass, f64 direction) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  if (pass != kBoxPass) return 0;
  begin_flat_colour_strip(cpu);
  const f64 cx = ppc::fmadds(f32_at(cpu, box + box_x), direction, f32_at(cpu, origin));
  const f64 cy = ppc::fadds(f32_at(cpu, origin + 4), f32_at(cpu, box + box_y));
  const f64 half_width = f32_at(cpu, box + box_half_width);
  const f64 half_height = f32_at(cpu, box + box_half_height);
  const f64 right = ppc::fadds(cx, half_width);
  const f64 left = ppc::fsubs(cx, half_width);
  const f64 top = ppc::fadds(half_height, cy);
  const f64 bottom = ppc::fsubs(cy, half_height);
  // The repeated second corner leaves the strip's middle triangle empty.
  const f64 corners[5][2] = {{right, top}, {left, top}, {right, bottom}, {left, top}, {left, bottom}};
  const u32 rgba = rt::read32(cpu, colour);
  for (const auto& corner : corners) {
    gx_write_3f32(cpu, corner[0], corner[1], 0.0);
    gx_write_4u8(cpu, rgba >> 24, rgba >> 16, rgba >> 8, rgba);
  }
  return 1;
}

void lbGx_8001E2F8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = draw_box(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.fpr[1].ps0);
}

constexpr Port kPorts[] = {
    {at::lbGx_8001E2F8, lbGx_8001E2F8, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbgx
