/*
 * Stops an object at the end of its floor or ceiling line and records the contact there. end_clamp
 * checks the line, finds which end the position has reached, applies the optional gates and lets
 * clear_at_end query the line and test for a wall; only then are position, contact and environment
 * flags written. The two functions share the frame slots for the end point, normal, height
 * correction and flags, and the guest registers named in EndClamp, so a changed offset or register
 * must be changed in both.
 */
#pragma once
// The clamps of an object at the ends of its floor or ceiling run.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// One member of the end clamps.
struct EndClamp {
  u32 fn;
  bool ceiling;
  bool gated;  // the facing, wall-contact and owner-value gates and the height correction
  u32 get_left, get_right, line_query;
  u32 contact;
  // These must stay within registers 28 to 31, which are the ones end_clamp saves and restores.
  u32 rec, line_reg, hold_reg, found_reg;  // the registers of the record, line, hold flag, found line
};

constexpr EndClamp kCeilingClamp{at::mpColl_8004C328_Ceiling,
                                 true,
                                 false,
                                 at::mpCeilingGetLeft,
                                 at::mpCeilingGetRight,
                                 at::mpLib_8004E090_Ceiling,
                                 cd::ceiling,
                                 28,
                                 29,
                                 30,
                                 31};

// The ungated member records which end holds the object, with one bit for each side.
constexpr u32 kEnvHeldLeft = 0x00200000;

constexpr u32 kEnvHeldRight = 0x00100000;

// The gated member sets this one bit for either end, so the side cannot be read back from it.
constexpr u32 kEnvHeldGated = 0x00800000;

// Floating-point arguments are not covered by args; the caller must place them in the registers
// beforehand.
template <const EndClamp& E, u32 Target, u32 K = 0>
u32 clamp_call(Cpu& cpu, std::initializer_list<u32> args) {
  set_args(cpu, args);
  call_guest_at_bl_or_last<E.fn, Target, K>(cpu);
  return cpu.regs.gpr[3];
}

// At end `left` (the left or the right end of the run): the line at the
// end, the gated member's height correction, and the wall test from just
// inside the end to where the side point would stand; true when no wall.
template <const EndClamp& E, bool Left>
bool clear_at_end(Cpu& cpu, u32 c, u32 sp) {
  rt::Regs& r = cpu.regs;
  const u32 end = sp + 16;
  // Both ends call the same target, so each passes its own K.
  r.gpr[E.found_reg] = clamp_call < E, E.line_query,
  Left ? 0 : 1 > (cpu, {r.gpr[E.line_reg], end, sp + 40, sp + 44, sp + 28});
  // The height correction is used only when the query returned a line.
  if (E.gated && r.gpr[E.found_reg] != kNone)
    store_f32(cpu, end + 4, ppc::fadds(f32_at(cpu, end + 4), f32_at(cpu, sp + 40)));
  const f64 probe = f32_at(cpu, sda2_address(cpu, at::mpColl_fraction_numerator));
  const f64 ex = f32_at(cpu, end), ey = f32_at(cpu, end + 4);
  // At the left end the object extends inward to the right, so its right side point is the one
  // tested, and the reverse at the right end.
  const u32 side = c + cd::ecb + (Left ? pt::right : pt::left);
  const u32 anchor = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  // Registers 1 to 4 end up as the two points of the segment; 5, 6 and 0 hold partial values. With
  // the end at (-50, 20), side offset (4, 5) and anchor offset (0, 10), the segment runs to (-46,
  // 15).
  set_fpr(r, 6, ppc::fadds(ex, f32_at(cpu, side + pt::x)));
  set_fpr(r, 1, Left ? ppc::fadds(probe, ex) : ppc::fsubs(ex, probe));
  set_fpr(r, 2, E.ceiling ? ppc::fsubs(ey, probe) : ppc::fadds(probe, ey));
  set_fpr(r, 4, ppc::fadds(ey, f32_at(cpu, side + pt::y)));
  set_fpr(r, 5, f32_at(cpu, anchor + pt::x));
  set_fpr(r, 3, ppc::fsubs(r.fpr[6].ps0, r.fpr[5].ps0));
  set_fpr(r, 0, f32_at(cpu, anchor + pt::y));
  set_fpr(r, 4, ppc::fsubs(r.fpr[4].ps0, r.fpr[0].ps0));
  const u32 wall = Left ? at::mpCheckLeftWall : at::mpCheckRightWall;
  return clamp_call<E, wall>(cpu, {0, 0, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0;
}

template <const EndClamp& E>
void end_clamp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept because the calls below overwrite the link register, and the exit needs the entry value.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 64);
  save_gpr(cpu, 31, 60);
  save_gpr(cpu, 30, 56);
  save_gpr(cpu, 29, 52);
  save_gpr(cpu, 28, 48);
  r.gpr[E.hold_reg] = 0;
  r.gpr[E.line_reg] = r.gpr[4];
  r.gpr[E.rec] = r.gpr[3];
  const u32 c = r.gpr[E.rec];
  const u32 sp = r.gpr[1];
  const u32 end = sp + 16;
  const auto env = [&](u32 bit) {
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | bit;
    rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
  };
  // Passes at once for the ungated member. Otherwise a touching wall on that side, the wrong
  // facing or an owner value equal to the threshold refuses the clamp, since both comparisons are
  // strict.
  const auto gate = [&](u32 contacts, i16 facing, u32 threshold, bool greater) {
    if (!E.gated) return true;
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) & contacts;
    ppc::record(r, r.gpr[0]);
    if (r.gpr[0] != 0) return false;
    if (i16(rt::read16(cpu, c + cd::facing)) != facing) return false;
    const f64 v = f32_at(cpu, c + cd::owner_input);
    const f64 t = f64_at(cpu, sda2_address(cpu, threshold));
    return greater ? fcmp_greater(r, v, t) : fcmp_less(r, v, t);
  };
  u32 result = 0;
  const u32 line = r.gpr[E.line_reg];
  const u32 kind = E.ceiling ? coll_line::kindCeiling : coll_line::kindFloor;
  if (clamp_call<E, at::mpLib_80054ED8>(cpu, {line}) != 0 && clamp_call<E, at::mpLineGetKind>(cpu, {line}) == kind) {
    clamp_call<E, E.get_left>(cpu, {line, end});
    // A position exactly on the end counts as having reached it. If the gate or the wall test then
    // fails, the right end is not tried.
    if (fcmp_less_or_equal(r, f32_at(cpu, c + cd::position), f32_at(cpu, end))) {
      if (gate(kLeftWallContacts, -1, at::mpColl_left_end_threshold, true) && clear_at_end<E, true>(cpu, c, sp)) {
        if (!E.gated) env(kEnvHeldLeft);
        r.gpr[E.hold_reg] = 1;
      }
    } else {
      clamp_call<E, E.get_right>(cpu, {line, end});
      if (fcmp_greater_or_equal(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)) &&
          gate(kRightWallContacts, 1, at::mpColl_right_end_threshold, false) && clear_at_end<E, false>(cpu, c, sp)) {
        if (!E.gated) env(kEnvHeldRight);
        r.gpr[E.hold_reg] = 1;
      }
    }
    if (r.gpr[E.hold_reg] != 0) {
      // A ceiling takes the end point as the position, while a floor is offset so that the ECB
      // bottom lands on it: end (30, 10) with bottom (1, -2) gives position (29, 12).
      if (E.ceiling) {
        copy_vec3(cpu, c + cd::position, end);
      } else {
        store_f32(cpu, c + cd::position, ppc::fsubs(f32_at(cpu, end), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x)));
        store_f32(cpu, c + cd::position + 4,
                  ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
        copy_single(cpu, c + cd::position + 8, end + 8);
      }
      // The found line, flags and normal come from the query in clear_at_end for the end that
      // holds the object.
      rt::write32(cpu, c + E.contact + ct::line_id, r.gpr[E.found_reg]);
      copy_word(cpu, c + E.contact + ct::flags, sp + 44);
      copy_vec3(cpu, c + E.contact + ct::normal, sp + 28);
      if (E.gated) env(kEnvHeldGated);
      result = 1;
    }
  }
  r.gpr[3] = result;
  restore_gpr(cpu, 31, 60);
  restore_gpr(cpu, 30, 56);
  restore_gpr(cpu, 29, 52);
  restore_gpr(cpu, 28, 48);
  leave_frame(cpu, 64);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
