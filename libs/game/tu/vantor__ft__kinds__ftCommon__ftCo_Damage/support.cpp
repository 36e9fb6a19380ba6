// What serves the damage entry: the damage level and hit-stun of a
// knockback, the absorb test, the hit entry that sends the sleep elements to
// the sleep state, the refreshers of the hit's colour animation, and the
// knockback turned toward the control stick when hit-lag ends.
#include "game/shared/saved_registers.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

constexpr u32 kDegreeBits = 0x3C8EFA35;      // the single nearest pi/180
// Compared with a squared length, so it stands for a speed of about 0.0032.
constexpr u32 kLeastSquareBits = 0x3727C5AC;  // the single nearest 1e-5
// Stack offsets of two three-float vectors: the product fills 0x14 to 0x1F and the stick starts
// right after it at 0x20. Moving either one needs a check that they stay apart and inside the
// 88-byte frame.
constexpr u32 kStickVector = 0x20;
constexpr u32 kCrossProduct = 0x14;

}  // namespace

// The value in r3 is the result of start_hit_colour only when the hit did damage, so a caller
// should rely on it only then.
void ftCo_8008DA4C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008DA4C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], element = r.gpr[4], level = r.gpr[5];
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  const u32 fp = r.gpr[3] = gobj_user_data(cpu, gobj);
  // A hit without damage starts nothing; r0 still holds the return address.
  if (!fcmp_equal(r, field_f32(cpu, fp, f::hit_damage), zero(cpu)))
    r.gpr[0] = start_hit_colour<self>(cpu, fp, element, level);
  r.gpr[3] = r.gpr[0];
  leave_saved_frame(cpu, frame);
}

// Turns the knockback toward the stick and keeps its speed. The turn is the configured angle times
// the squared part of the stick at right angles to the velocity, so a stick along the velocity,
// forward or back, changes nothing.
void ftCo_8008E5A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008E5A4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const f64 sx = field_f32(cpu, fp, f::lstick_x), sy = field_f32(cpu, fp, f::lstick_y);
  if (fcmp_equal(r, sx, 0.0) && fcmp_equal(r, sy, 0.0)) return;
  const f64 vx = field_f32(cpu, fp, f::kb_vel), vy = field_f32(cpu, fp, f::kb_vel + 4);
  const f64 m = ppc::fmadds(ppc::fneg(vx), ppc::fneg(vx), ppc::fmuls(vy, vy));
  // The division by m below needs a velocity that is not close to zero, which would have no usable
  // direction either.
  if (fcmp_less(r, m, ppc::single_to_double(kLeastSquareBits))) return;
  const f64 c = ppc::fmadds(vy, sx, ppc::fmuls(ppc::fneg(vx), sy));
  // For velocity (2, 0) and stick (0.6, 0.8), c is -1.6 and p is 2.56 / 4 = 0.64, so 64 percent of
  // the full turn is applied.
  f64 p = ppc::fdivs(ppc::fmuls(c, c), m);
  const u32 stick = r.gpr[1] + kStickVector, cross = r.gpr[1] + kCrossProduct;
  store_f32(cpu, stick, sx);
  store_f32(cpu, stick + 4, sy);
  store_f32(cpu, stick + 8, 0.0);
  call_from<self, at::PSVECCrossProduct>(cpu, {fp + f::kb_vel, stick, cross});
  // Squaring c lost the side of the turn; the sign of this z brings it back. A negative z means
  // the stick lies clockwise of the velocity, and p is negated to lower the angle.
  const f64 z = f32_at(cpu, cross + 8);
  set_fpr(r, 1, vy);
  set_fpr(r, 2, vx);
  call_from<self, at::atan2f>(cpu);
  const f64 a = r.fpr[1].ps0;
  const f64 speed = guest_sqrtf(ppc::fmadds(vx, vx, ppc::fmuls(vy, vy)));
  if (fcmp_less(r, z, 0.0)) p = ppc::fneg(p);
  const f64 turn = ppc::fmuls(ppc::single_to_double(kDegreeBits), ft_common_f32(cpu, cd::stick_turn_degrees));
  const f64 angle = ppc::fmadds(turn, p, a);
  set_knockback_polar<self>(cpu, fp, speed, angle);
}

// Chooses as knockback_reaction does, but does not load f1, so the facing for the damage entry
// must already be there.
void ftCo_8008E908(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008E908;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::state_flag_m)) rt::write32(cpu, fp + f::timer_2064, ft_common_word(cpu, cd::hit_timer_2064));
  const u32 element = field_word(cpu, fp, f::hit_attribute);
  if ((element == 7 || element == 6) && !flag(cpu, fp, f::padrow_kb_decel)) {
    call_from<self, at::ftCo_800C318C>(cpu, {gobj, element == 7 ? 1u : 0u});
    return;
  }
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, u32(-1)});
}

// Expects the fighter itself in r3, not its GObj.
void ftCo_8008E984(Cpu& cpu) { cpu.regs.gpr[3] = absorbs(cpu, cpu.regs.gpr[3], 0.0) ? 1 : 0; }

// Makes no absorb test of its own: the holder's branch of the reaction calls absorbs before coming
// here.
void ftCo_8008E9D0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008E9D0;
  rt::Regs& r = cpu.regs;
  const u32 gobj_arg = r.gpr[3];
  const SavedFrame frame = enter_frame_saving_down(cpu, 48, 29, 0x24);
  const u32 gobj = r.gpr[29] = gobj_arg;
  const u32 fp = r.gpr[30] = gobj_user_data(cpu, gobj);
  finish_collapse_and_capture<self>(cpu, gobj, fp);
  const u32 level = knockback_level(cpu, fp);
  const u32 fighter = gobj_user_data(cpu, gobj);
  if (!fcmp_equal(r, field_f32(cpu, fighter, f::hit_damage), zero(cpu)))
    r.gpr[31] = start_hit_colour<self>(cpu, fp, field_word(cpu, fp, f::hit_attribute), level);
  else
    rt::check_unset_register(cpu);
  if (r.gpr[31] != 0) call_from<self, at::ftCo_800C0408>(cpu, {gobj});
  call_from<self, at::ftCommon_800804FC>(cpu, {fp});
  leave_saved_frame(cpu, frame);
}

// The counterpart with the test built in: a hit that is not absorbed is left for the caller to
// handle, and no result is set to tell the two cases apart.
void ftCo_8008EB58(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008EB58;
  rt::Regs& r = cpu.regs;
  const u32 gobj_arg = r.gpr[3];
  const SavedFrame frame = enter_frame_saving_down(cpu, 48, 30, 0x28);
  const u32 gobj = r.gpr[30] = gobj_arg;
  const u32 fp = r.gpr[31] = gobj_user_data(cpu, gobj);
  if (absorbs(cpu, fp, zero(cpu))) no_knockback_reaction<self>(cpu, gobj, fp);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
