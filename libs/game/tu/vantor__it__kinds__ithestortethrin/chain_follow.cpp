// The chain's follow steps: the first segment put at a distance from the
// anchor point and every following one falling, moving and pulled back
// within the spacing of the one before it (with or without its stage
// collision), and the pull that drags the chain after a held segment.
#include "game/shared/tether_chain_steps.h"
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

// Gravity off the velocity y, then the move by the velocity.
void fall_and_move(Cpu& cpu, u32 s, u32 a) {
  store_f32(cpu, s + seg::velocity + 4, ppc::fsubs(f32_at(cpu, s + seg::velocity + 4), f32_at(cpu, a + attr::gravity)));
  move_by_velocity(cpu, s);
}

// A segment farther than the spacing from prev is put back at the spacing,
// on the line toward prev (dir from prev to it).
void pull_within_spacing(Cpu& cpu, u32 s, u32 prev, u32 a, u32 dir) {
  const f64 len = segment_direction_length(cpu, s + seg::position, prev + seg::position, dir);
  if (fcmp_greater(cpu.regs, len, f32_at(cpu, a + attr::spacing)))
    segment_place_along(cpu, s + seg::position, prev + seg::position, dir, a + attr::spacing);
}

void collide_in_chain(Cpu& cpu, u32 s, u32 a, u32 site) {
  call_with_floats(cpu, at::it_802A40D0, {s}, {f32_at(cpu, a + attr::spacing)}, site);
}

void it_802A44CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 first = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
  const f64 dist = cpu.regs.fpr[1].ps0;
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  const u32 next = word(cpu, first + seg::to_tip);
  segment_direction_length(cpu, first + seg::position, anchor, dir);
  tether_chain::pull_along(cpu, first + seg::position, anchor, dir, dist);
  for (u32 prev = first, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    fall_and_move(cpu, cur, a);
    collide_in_chain(cpu, cur, a);
    pull_within_spacing(cpu, cur, prev, a, dir);
  }
}

void it_802A4758(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 first = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
  const u32 dir = cpu.regs.gpr[1] + 0x08, dist = cpu.regs.gpr[1] + 0x14;
  store_f32(cpu, dist, cpu.regs.fpr[1].ps0);
  const u32 next = word(cpu, first + seg::to_tip);
  segment_direction_length(cpu, first + seg::position, anchor, dir);
  segment_place_along(cpu, first + seg::position, anchor, dir, dist);
  for (u32 prev = first, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    fall_and_move(cpu, cur, a);
    advance_history_steps(cpu, cur);
    pull_within_spacing(cpu, cur, prev, a, dir);
  }
}

void it_802A49B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x88);
  const u32 held = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
  const f64 dist = cpu.regs.fpr[1].ps0;
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  const u32 next = word(cpu, held + seg::to_tip);
  segment_direction_length(cpu, held + seg::position, anchor, dir);
  tether_chain::pull_along(cpu, held + seg::position, anchor, dir, dist);
  for (u32 prev = held, cur = next; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip)) {
    collide_in_chain(cpu, cur, a);
    pull_within_spacing(cpu, cur, prev, a, dir);
  }
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
