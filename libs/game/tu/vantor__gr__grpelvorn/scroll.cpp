// The scrolling background objects (map objects 8, 9 and 4): their on-init
// callbacks, which leave them unpaused and unstopped on the stage's render
// pass, and the map-data presets of the one under the camera; the on-init of
// the object that publishes six joint positions and the one that holds its
// height against the mother ship's excursion.
#include "game/shared/stage_map_object_steps.h"
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

void set_render_pass(Cpu& cpu, u32 rec, u8 pass) {
  rt::write8(cpu, rec + ground::render_pass, u8((rt::read8(cpu, rec + ground::render_pass) & 0x1F) | (pass << 5)));
}

}  // namespace

void grPelvorn_801DFC2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = user_data(cpu, cpu.regs.gpr[3]);
  rt::write8(cpu, rec + 0xC6, 0);
  clear_byte_bits(cpu, rec + 0xE0, 0x80);
  call_args<kBody, at::memzero>(cpu, rec + 0xC8, 24);
  rt::write8(cpu, rec + 0xC4, 0);
  set_render_pass(cpu, rec, 1);
}

void grPelvorn_801DFEB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  clear_byte_bits(cpu, rec + 0xC6, 0x80);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, rec + ground::map_index), 0);
  rt::write8(cpu, rec + 0xC4, 0);
  set_render_pass(cpu, rec, 1);
}

void grPelvorn_801E0C3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 root = root_joint(cpu, gobj);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, rec + ground::map_index), 0);
  clear_byte_bits(cpu, rec + ground::draw_flags, 0x20);
  mark_reference_joints(cpu, gobj, {6, 7, 3, 4, 2, 5});
  call_args<kBody, at::grMaterial_801C8A04>(cpu, root, 0x08000000);
  call_args<kBody, at::grMaterial_801C8858>(cpu, root, 0x20000000);
  set_render_pass(cpu, rec, 2);
}

void grPelvorn_801E0D30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 joint = root_joint(cpu, cpu.regs.gpr[3]);
  if (joint == 0) return;
  const f64 height = call_f1<at::grPelvorn_801E2EA0>(cpu);
  jobj_set_translation_y<kBody, 0, 0>(cpu, kJointTexts, joint, ppc::fneg(height));
}

void grPelvorn_801E2110(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  // Each object's branch has its own slots and its own calls.
  u32 branch = 0;
  switch (i32(call_from<kBody, at::grPelvorn_801E08CC>(cpu))) {
    case 8: branch = 0; break;
    case 9: branch = 1; break;
    case 4: branch = 2; break;
    default: return;
  }
  const u32 c = sp + 0x08 + 0x0C * (2 - branch), b = c + 4, a = c + 8;
  const u32 preset = 0x804DB218 + 0x0C * branch;
  rt::guest_memmove(cpu, a, preset, 4);
  rt::guest_memmove(cpu, b, preset + 4, 4);
  rt::guest_memmove(cpu, c, preset + 8, 4);
  call_at_site(cpu, at::Ground_801C058C, branch, {b});
  call_at_site(cpu, at::Ground_801C05EC, branch, {a});
  call_at_site(cpu, at::Ground_801C05A4, branch, {b});
  call_at_site(cpu, at::Ground_801C055C, branch, {c});
  call_at_site(cpu, at::Ground_801C05BC, branch, {c});
  call_at_site(cpu, at::Ground_801C0574, branch, {c});
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
