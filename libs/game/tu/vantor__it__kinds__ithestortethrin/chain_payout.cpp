// The chain's per-frame updates while the tether is out: the extension with
// its snap to the anchor point, the pay-out under gravity, the chain hanging
// from the anchor point, and the reel-in from the hand end.
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"
#include "ppc/fp_single.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

// Updates the chain once per call while it is not latched, walking the segment links from one end
// to the other. The extension and pay-out walks start at the leading segment and go toward the
// base, laying out undeployed segments until the anchor point is reached; the hanging and reel-in
// walks start at the first deployed segment and go toward the tip. The deployed flag is the state
// they share: laying out sets it and reeling in clears it. Results in r3 tell the caller when to
// change state.
constexpr u32 kLineContacts0 = 0x3F, kLineContacts1 = 0xFC0;
// kWallContacts is the union of the two line masks, 0x3F | 0xFC0; kKeepXContacts shares no bit
// with it.
constexpr u32 kWallContacts = 0xFFF, kKeepXContacts = 0x18000;

// The horizontal speed brought toward 0 by k, and 0 within k.
void decelerate(Cpu& cpu, u32 s, u32 a) {
  // With k = 0.2, a speed of 0.5 becomes 0.3, -0.5 becomes -0.3, and 0.1 becomes 0, so the step
  // cannot reverse the direction.
  const f64 v = f32_at(cpu, s + seg::velocity), k = f32_at(cpu, a + attr::decel);
  if (fcmp_greater(cpu.regs, v, k))
    store_f32(cpu, s + seg::velocity, ppc::fsubs(v, k));
  else if (fcmp_less(cpu.regs, v, ppc::fneg(f32_at(cpu, a + attr::decel))))
    store_f32(cpu, s + seg::velocity, ppc::fadds(v, f32_at(cpu, a + attr::decel)));
  else
    set_word(cpu, s + seg::velocity, 0);
}

// The undeployed segment cur laid out one spacing from prev toward the
// anchor point p, or put on it when that is within a spacing (false: the
// walk ends).
bool lay_out(Cpu& cpu, u32 cur, u32 prev, u32 p, u32 a, u32 dir, u32 slot = 0) {
  const f64 len = segment_direction_length(cpu, p, prev + seg::position, dir, true, slot);
  // Only a gap longer than the spacing continues the walk. For a gap of 10 and a spacing of 4,
  // segments land at 4 and 8, and the third is put on the anchor point itself.
  if (fcmp_greater(cpu.regs, len, f32_at(cpu, a + attr::spacing))) {
    segment_place_along(cpu, cur + seg::position, prev + seg::position, dir, a + attr::spacing);
    set_extended(cpu, cur, true);
    history_at_position(cpu, cur);
    return true;
  }
  rt::guest_memmove(cpu, cur + seg::position, p, 12);
  set_extended(cpu, cur, true);
  history_at_position(cpu, cur);
  return false;
}

// The collision step of a moving chain segment: the one at the middle walk
// index plays the contact sound.
void collide_moving(Cpu& cpu, u32 s, u32 a, u32 fp, i32 index) {
  // The index counts from the second segment of the walk, while count is the whole chain, deployed
  // or not. With count 9 the match is index 4; a shorter deployed run never reaches it.
  if (i32(word(cpu, a + attr::count)) / 2 == index)
    call_with_floats(cpu, at::it_802A3E50, {s, word(cpu, fp + fighter::kind)}, {f32_at(cpu, a + attr::spacing)});
  else
    collide_in_chain(cpu, s, a, 1);
}

}  // namespace

// Extends the tether: the leading segment (r3) flies by its velocity and the others trail behind
// it without gravity or collision of their own. Returns 2 when the whole chain is out, otherwise 1
// for a wall contact, 4 for one of the kKeepXContacts bits, or 0.
void it_802A4BFC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x158);
  const u32 h = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5], fp = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1], dir = sp + 0x08;
  const u32 k = word(cpu, word(cpu, fp + fighter::kind_data) + 4);
  struct Snap {
    i32 state;
    u32 frame_word, m, t;
  };
  // Each row has its own frame slots. The matrices are 0x30 bytes apart, the size of a 3x4 float
  // matrix: 0x18, 0x48, 0x78.
  constexpr Snap kSnaps[] = {{212, 0x88, 0x18, 0x114}, {214, 0x98, 0x48, 0x100}, {360, 0xA8, 0x78, 0xEC}};
  for (u32 i = 0; i < 3; ++i) {
    const Snap& sn = kSnaps[i];
    if (i32(word(cpu, fp + fighter::motion_state_id)) != sn.state) continue;
    const f64 x = f32_at(cpu, fp + 0x2340);
    // Compared with a float, the frame number is converted in registers.
    const f64 n = ppc::frsp(f64(i32(word(cpu, k + sn.frame_word))));
    // The match is exact: a frame word of 8 snaps at 8.0 but not at 7.5 or 8.5.
    if (fcmp_equal(cpu.regs, x, n)) {
      // The snap comes before the move below, so the leading segment leaves from the anchor point
      // within the same call.
      segment_anchor_point(cpu, h, sp + sn.t, sp + sn.m, i);
      rt::guest_memmove(cpu, h + seg::position, sp + sn.t, 12);
      history_at_position(cpu, h);
      set_extended(cpu, h, true);
    }
    break;
  }
  const u32 next = word(cpu, h + seg::to_base);
  move_by_velocity(cpu, h);
  u32 flags = 0;
  call_with_floats(cpu, at::it_802A40D0, {h}, {f32_at(cpu, a + attr::spacing)}, 0);
  // Read at once, because later calls reuse r3.
  flags = cpu.regs.gpr[3];
  // If both groups of bits are set, the left wall line is kept; with neither, the earlier line
  // stays.
  if ((flags & kLineContacts0) != 0)
    set_word(cpu, h + seg::anchor_line, word(cpu, h + seg::coll_left_wall_line));
  else if ((flags & kLineContacts1) != 0)
    set_word(cpu, h + seg::anchor_line, word(cpu, h + seg::coll_right_wall_line));
  u32 prev = h, cur = next;
  for (; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_base)) {
    if (flag(cpu, cur, kExtended)) {
      const f64 len = segment_direction_length(cpu, cur + seg::position, prev + seg::position, dir, true, sp + 0xC0);
      if (fcmp_greater(cpu.regs, len, f32_at(cpu, a + attr::spacing)))
        segment_place_along(cpu, cur + seg::position, prev + seg::position, dir, a + attr::spacing);
      advance_history_steps(cpu, cur);
    } else if (!lay_out(cpu, cur, prev, p, a, dir, sp + 0xE0)) {
      break;
    }
  }
  // The walk ran off the base end without reaching the anchor point, so the tether is at full
  // length. Pulling from the hand end brings the leading segment back too.
  if (cur == 0) {
    call_with_floats(cpu, at::it_802A44CC, {prev, p, a}, {f32_at(cpu, a + attr::spacing)});
    cpu.regs.gpr[3] = 2;
    return;
  }
  cpu.regs.gpr[3] = (flags & kWallContacts) != 0 ? 1 : (flags & kKeepXContacts) != 0 ? 4 : 0;
}

// Pays out under gravity: unlike in it_802A4BFC, the leading segment slows down and the deployed
// ones fall and collide. Returns 2 at full length, otherwise 1 for a wall contact of the leading
// segment, or 0.
void it_802A5320(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x98);
  const u32 t = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5], fp = cpu.regs.gpr[6];
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  const u32 next = word(cpu, t + seg::to_base);
  store_f32(cpu, t + seg::velocity + 4, ppc::fsubs(f32_at(cpu, t + seg::velocity + 4), f32_at(cpu, a + attr::gravity)));
  decelerate(cpu, t, a);
  move_by_velocity(cpu, t);
  call_with_floats(cpu, at::it_802A40D0, {t}, {f32_at(cpu, a + attr::spacing)}, 0);
  const u32 lead_flags = cpu.regs.gpr[3];
  u32 prev = t, cur = next;
  for (i32 i = 0;; prev = cur, cur = word(cpu, cur + seg::to_base), ++i) {
    if (cur == 0) {
      call_with_floats(cpu, at::it_802A44CC, {prev, p, a}, {f32_at(cpu, a + attr::spacing)});
      cpu.regs.gpr[3] = 2;
      return;
    }
    if (flag(cpu, cur, kExtended)) {
      fall_and_move(cpu, cur, a);
      collide_moving(cpu, cur, a, fp, i);
      pull_within_spacing(cpu, cur, prev, a, dir);
      advance_history_steps(cpu, cur);
    } else if (!lay_out(cpu, cur, prev, p, a, dir)) {
      cpu.regs.gpr[3] = (lead_flags & kWallContacts) != 0 ? 1 : 0;
      return;
    }
  }
}

// Lets the deployed part hang from the anchor point (r4) without changing which segments are
// deployed. The first is pulled in only if it is farther away than the spacing.
void it_802A5770(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x90);
  const u32 b = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5], fp = cpu.regs.gpr[6];
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  const auto [s, nx] = first_deployed(cpu, b);
  fall_and_move(cpu, s, a);
  collide_in_chain(cpu, s, a, 0);
  const f64 len = segment_direction_length(cpu, s + seg::position, p, dir);
  if (fcmp_greater(cpu.regs, len, f32_at(cpu, a + attr::spacing)))
    segment_place_along(cpu, s + seg::position, p, dir, a + attr::spacing);
  u32 prev = s;
  i32 i = 0;
  for (u32 cur = nx; cur != 0; prev = cur, cur = word(cpu, cur + seg::to_tip), ++i) {
    fall_and_move(cpu, cur, a);
    collide_moving(cpu, cur, a, fp, i);
    pull_within_spacing(cpu, cur, prev, a, dir);
  }
  // prev is now the tip end, or s if it was alone. The slowdown comes after its move and so takes
  // effect on the next call.
  decelerate(cpu, prev, a);
}

// Reels in by f1 with the tip free. Returns 1 when only the last segment is still out.
void it_802A5E28(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 b = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5];
  const f64 d = cpu.regs.fpr[1].ps0;
  const u32 dir = cpu.regs.gpr[1] + 0x08;
  auto [s, nx] = first_deployed(cpu, b);
  f64 m = segment_direction_length(cpu, s + seg::position, p, dir);
  // The last segment is never taken in here. With d = 5 and segments at 4 and 8, the first is
  // dropped and m becomes 8.
  while (nx != 0 && fcmp_greater(cpu.regs, d, m)) {
    set_extended(cpu, s, false);
    m = segment_direction_length(cpu, nx + seg::position, p, dir);
    s = nx;
    nx = word(cpu, nx + seg::to_tip);
  }
  const f64 e = ppc::fsubs(m, d);
  // The new first segment then sits at 8 - 5 = 3 from the anchor point, or at one spacing if the
  // remainder is longer.
  const f64 r =
      fcmp_greater(cpu.regs, e, f32_at(cpu, a + attr::spacing)) ? f32_at(cpu, a + attr::spacing) : ppc::fsubs(m, d);
  call_with_floats(cpu, at::it_802A44CC, {s, p, a}, {r});
  cpu.regs.gpr[3] = nx == 0 ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
