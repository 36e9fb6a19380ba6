// The chain's updates while the tether is latched: the pay-out from the
// leading segment toward the anchor point, the reel-in that pulls the anchor
// point (and the owner) toward the latch, the hold while the owner hangs, and
// the leading segment's joint put at the anchor point.
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

// The deployed run behind the leading segment straightened within the
// spacing; Settle stops measuring at the first segment already within it.
// Returns the outermost deployed segment and how many were visited.
template <bool Settle>
std::pair<u32, u32> rope_pass(Cpu& cpu, u32 lead, u32 a, u32 dir) {
  // Starting from lead means that a chain with nothing deployed behind it returns lead itself and
  // a count of 0.
  u32 count = 0, neighbour = lead;
  bool settled = false;
  // The first undeployed segment ends the walk, so the deployed ones are taken as one unbroken run
  // from lead toward the base.
  for (u32 s = word(cpu, lead + seg::to_base); s != 0 && flag(cpu, s, kExtended);
       neighbour = s, s = word(cpu, s + seg::to_base)) {
    // Once settled, the walk still goes on without measuring, because the caller needs the true
    // end of the run.
    if (!settled) {
      const f64 d = segment_direction_length(cpu, s + seg::position, neighbour + seg::position, dir);
      if (fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::spacing)))
        segment_place_along(cpu, s + seg::position, neighbour + seg::position, dir, a + attr::spacing);
      else if (Settle)
        settled = true;
    }
    ++count;
  }
  return {neighbour, count};
}

}  // namespace

// Pays the chain out from lead (r3) toward the anchor point (r4). Deployed segments move and close
// up to their neighbour; undeployed ones are laid out until the anchor point is within one
// spacing. Returns 0 when it is, or 1 when the chain ran out first.
void it_802A5AE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x88);
  const u32 lead = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  ride_line_steps(cpu, lead, cpu.regs.gpr[1] + 0x30);
  for (u32 neighbour = lead, s = word(cpu, lead + seg::to_base);; neighbour = s, s = word(cpu, s + seg::to_base)) {
    if (s == 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
    if (flag(cpu, s, kExtended)) {
      fall_and_move(cpu, s, a);
      collide_in_chain(cpu, s, a);
      pull_within_spacing(cpu, s, neighbour, a, dir);
      continue;
    }
    const f64 d = segment_direction_length(cpu, p, neighbour + seg::position, dir);
    // With a gap of 10 and a spacing of 4, two segments are laid out, leaving 6 and then 2; the
    // third stays undeployed.
    if (!fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::spacing))) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    segment_place_along(cpu, s + seg::position, neighbour + seg::position, dir, a + attr::spacing);
    // From the next call on, this flag makes s fall and collide, so its position must already be
    // set.
    set_extended(cpu, s, true);
    history_at_position(cpu, s);
  }
}

// Reels in by f1 while lead stays latched: the chain is pulled from the hand end, shortened, then
// straightened again from the latch. Returns 1 once no deployed segment is left behind lead.
void it_802A5FE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 hand = cpu.regs.gpr[3], lead = cpu.regs.gpr[4], p = cpu.regs.gpr[5], a = cpu.regs.gpr[6];
  const f64 reel = cpu.regs.fpr[1].ps0;
  const u32 sp = cpu.regs.gpr[1], dir = sp + 0x08, saved = sp + 0x64;
  ride_line_steps(cpu, lead, sp + 0x58);
  // Both pulls below walk on to the tip and may move lead, so the latched position is kept here
  // and put back after each.
  rt::guest_memmove(cpu, saved, lead + seg::position, 12);
  auto [s, next] = first_deployed(cpu, hand);
  call_with_floats(cpu, at::it_802A44CC, {s, p, a}, {f32_at(cpu, a + attr::spacing)});
  rt::guest_memmove(cpu, lead + seg::position, saved, 12);
  f64 d = segment_direction_length(cpu, s + seg::position, p, dir);
  // Segments closer to the anchor point than the reel length are taken in, but not the last one on
  // the to_tip links. With a reel of 5 and segments at 4 and 8, the first goes and the second
  // becomes s.
  while (fcmp_greater(cpu.regs, reel, d) && next != 0) {
    set_extended(cpu, s, false);
    d = segment_direction_length(cpu, next + seg::position, p, dir);
    s = next;
    next = word(cpu, next + seg::to_tip);
  }
  const f64 e = ppc::fsubs(d, reel);
  // Continuing that example, 8 - 5 leaves 3, which is used as it is under a spacing of 4; a
  // remainder of 7 would be cut to 4.
  const f64 hold = fcmp_greater(cpu.regs, e, f32_at(cpu, a + attr::spacing)) ? f32_at(cpu, a + attr::spacing) : e;
  call_with_floats(cpu, at::it_802A49B0, {s, p, a}, {hold});
  rt::guest_memmove(cpu, lead + seg::position, saved, 12);
  const auto [last, count] = rope_pass<false>(cpu, lead, a, dir);
  // If nothing is deployed behind lead, last is lead and the anchor point is clamped against the
  // latch itself.
  clamp_anchor(cpu, p, last, a, dir);
  cpu.regs.gpr[3] = count == 0 ? 1 : 0;
}

// Holds the length: the same save, pull and restore as it_802A5FE0, with no segment taken in and
// no stage collision in the pull.
void it_802A6474(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x70);
  const u32 hand = cpu.regs.gpr[3], lead = cpu.regs.gpr[4], p = cpu.regs.gpr[5], a = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1], dir = sp + 0x08, saved = sp + 0x44;
  ride_line_steps(cpu, lead, sp + 0x34);
  rt::guest_memmove(cpu, saved, lead + seg::position, 12);
  const FirstDeployed first = first_deployed(cpu, hand);
  call_with_floats(cpu, at::it_802A4758, {first.s, p, a}, {f32_at(cpu, a + attr::spacing)});
  rt::guest_memmove(cpu, lead + seg::position, saved, 12);
  const u32 last = rope_pass<true>(cpu, lead, a, dir).first;
  clamp_anchor(cpu, p, last, a, dir);
}

// The anchor joint's matrix must be brought up to date before the product reads it. m is the
// caller's scratch space, used for the offset and then overwritten by the product.
void lead_joint_to_anchor(Cpu& cpu, u32 lead, u32 m, u32 site) {
  const u32 lead_joint = gobj_object(cpu, word(cpu, lead + seg::gobj));
  setup_matrix_if_dirty(cpu, word(cpu, lead + seg::anchor_joint), site);
  anchor_offset_matrix(cpu, m, site);
  call_at_site(cpu, at::PSMTXConcat, site, {word(cpu, lead + seg::anchor_joint) + tul_jobj::mtx, m, m});
  jobj_write_matrix(cpu, lead_joint, m);
}

void it_802A6944(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x60);
  lead_joint_to_anchor(cpu, word(cpu, cpu.regs.gpr[3] + var::tip), cpu.regs.gpr[1] + 0x1C);
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
