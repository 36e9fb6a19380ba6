// An object's debug box: a flat-coloured rectangle around a point, drawn in
// immediate mode with the current camera in the translucent render pass.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_vertex.h"

namespace korv::game::tu::u_vantor_lb_lbgx {
namespace {

namespace at {
constexpr u32 lbGx_8001E2F8 = 0x8001E2F8;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
}  // namespace at

constexpr u32 kBoxPass = 2;
constexpr u32 cobj_view_mtx = 0x54;
// The box record: offset x, y, half width, half height.
constexpr u32 box_x = 0x0;
constexpr u32 box_y = 0x4;
constexpr u32 box_half_width = 0x8;
constexpr u32 box_half_height = 0xC;

void set_up_flat_colour_drawing(Cpu& cpu) {
  call_args<kBody, at::GXSetColorUpdate>(cpu, 1);
  call_args<kBody, at::GXSetAlphaUpdate>(cpu, 0);
  call_args<kBody, at::GXSetBlendMode>(cpu, 1, 4, 5, 5);
  call_args<kBody, at::GXSetAlphaCompare>(cpu, 4, 0, 0, 4, 0);
  call_args<kBody, at::GXSetZMode>(cpu, 1, 3, 0);
  call_args<kBody, at::GXSetZCompLoc>(cpu, 0);
  call_args<kBody, at::GXSetNumTexGens>(cpu, 0);
  call_args<kBody, at::GXSetTevClampMode>(cpu, 0, 0);
  call_args<kBody, at::GXSetNumTevStages>(cpu, 1);
  call_args<kBody, at::GXSetTevOrder>(cpu, 0, 0xFF, 0xFF, 4);
  call_args<kBody, at::GXSetTevOp>(cpu, 0, 4);
  call_args<kBody, at::GXSetNumChans>(cpu, 1);
  call_args<kBody, at::GXSetChanCtrl>(cpu, 4, 0, 0, 1, 0, 0, 2);
  call_args<kBody, at::GXSetCullMode>(cpu, 0);
  call_from<kBody, at::GXClearVtxDesc>(cpu);
  call_args<kBody, at::GXSetVtxAttrFmt>(cpu, 0, 9, 1, 4, 0);
  call_args<kBody, at::GXSetVtxAttrFmt>(cpu, 0, 11, 1, 5, 0);
  call_args<kBody, at::GXSetVtxDesc>(cpu, 9, 1);
  call_args<kBody, at::GXSetVtxDesc>(cpu, 11, 1);
  const u32 camera = call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, camera + cobj_view_mtx, 0);
  call_args<kBody, at::GXSetCurrentMtx>(cpu, 0);
  call_args<kBody, at::GXBegin>(cpu, 0x98, 0, 5);
}

u32 draw_box(Cpu& cpu, u32 box, u32 origin, u32 colour, u32 pass, f64 direction) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  if (pass != kBoxPass) return 0;
  set_up_flat_colour_drawing(cpu);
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
