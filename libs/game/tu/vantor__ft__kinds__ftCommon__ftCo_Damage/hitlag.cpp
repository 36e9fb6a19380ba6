// The hit-lag handlers: a small shift by the control stick on each fresh
// stick movement during the freeze, and at its end a last shift (by the
// second stick when it is pushed), the knockback turned toward the stick and,
// on one input, rescaled.
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/hitlag_shift.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

// x^2 + y^2 at least the threshold squared (a NaN is not pushed).
bool stick_pushed(Cpu& cpu, u32 fp, u32 stick) {
  const f64 x = field_f32(cpu, fp, stick), y = field_f32(cpu, fp, stick + 4);
  const f64 m = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  const f64 t = ft_common_f32(cpu, cd::hitlag_stick_threshold);
  return fcmp_greater_or_equal(cpu.regs, m, ppc::fmuls(t, t));
}

// The position moved by (dx, dy) and the shift reported to the player slot.
template <u32 Self>
void shift_position(Cpu& cpu, u32 fp, f64 dx, f64 dy) {
  rt::Regs& r = cpu.regs;
  store_f32(cpu, fp + f::cur_pos, ppc::fadds(field_f32(cpu, fp, f::cur_pos), dx));
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(field_f32(cpu, fp, f::cur_pos + 4), dy));
  if constexpr (Self == at::ftCo_Damage_OnEveryHitlag) {
    rt::write8(cpu, fp + f::lstick_x_push_frames, 254);
    rt::write8(cpu, fp + f::lstick_y_push_frames, 254);
  }
  set_fpr(r, 1, dx);
  set_fpr(r, 2, dy);
  call_from<Self, at::pl_800401F0>(cpu, {rt::read8(cpu, fp + f::player_slot), bit_word(cpu, fp, f::is_sub_fighter)});
}

// The knockback kept in direction and scaled in length.
void rescale_knockback(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_Damage_OnExitHitlag;
  rt::Regs& r = cpu.regs;
  const f64 vx = field_f32(cpu, fp, f::kb_vel), vy = field_f32(cpu, fp, f::kb_vel + 4);
  if (fcmp_equal(r, vx, 0.0) && fcmp_equal(r, vy, 0.0)) return;
  set_fpr(r, 1, vy);
  set_fpr(r, 2, vx);
  call_from<self, at::atan2f>(cpu);
  const f64 a = ppc::frsp(r.fpr[1].ps0);
  const f64 s = ppc::fmuls(ft_common_f32(cpu, cd::hitlag_exit_rescale),
                           guest_sqrtf(ppc::fmadds(vx, vx, ppc::fmuls(vy, vy))));
  set_knockback_polar<self>(cpu, fp, s, a);
}

}  // namespace

HitlagShift hitlag_shift_before_y(Cpu& cpu, u32 fp) {
  if (!flag(cpu, fp, f::hitlag_hold)) return HitlagShift::none;
  if (!stick_pushed(cpu, fp, f::lstick_x)) return HitlagShift::none;
  const i32 n = i32(ft_common_word(cpu, cd::hitlag_stick_frames));
  return i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) < n ? HitlagShift::due : HitlagShift::y_counter;
}

void hitlag_stick_shift(Cpu& cpu, u32 fp) {
  const f64 dx = ppc::fmuls(field_f32(cpu, fp, f::lstick_x), ft_common_f32(cpu, cd::hitlag_stick_shift));
  const f64 dy = ppc::fmuls(field_f32(cpu, fp, f::lstick_y), ft_common_f32(cpu, cd::hitlag_stick_shift));
  shift_position<at::ftCo_Damage_OnEveryHitlag>(cpu, fp, dx, dy);
}

void ftCo_Damage_OnEveryHitlag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  switch (hitlag_shift_before_y(cpu, fp)) {
    case HitlagShift::none: return;
    case HitlagShift::y_counter:
      if (i32(rt::read8(cpu, fp + f::lstick_y_push_frames)) >= i32(ft_common_word(cpu, cd::hitlag_stick_frames)))
        return;
      break;
    case HitlagShift::due: break;
  }
  hitlag_stick_shift(cpu, fp);
}

void ftCo_Damage_OnExitHitlag(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_OnExitHitlag;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (stick_pushed(cpu, fp, f::lstick_x) || call_from<self, at::ftCo_800DF608, 0>(cpu, {fp}) != 0) {
    const u32 stick = call_from<self, at::ftCo_800DF608, 1>(cpu, {fp}) != 0 ? f::cstick_x : f::lstick_x;
    const f64 dx = ppc::fmuls(field_f32(cpu, fp, stick), ft_common_f32(cpu, cd::hitlag_exit_shift));
    const f64 dy = ppc::fmuls(field_f32(cpu, fp, stick + 4), ft_common_f32(cpu, cd::hitlag_exit_shift));
    shift_position<self>(cpu, fp, dx, dy);
  }
  if (field_word(cpu, fp, state::exit_request) != 0) {
    rt::write32(cpu, fp + state::exit_request, 0);
    call_from<self, at::ftColl_8007B7A4>(cpu, {gobj, ft_common_word(cpu, cd::hitlag_exit_argument)});
  }
  call_from<self, at::ftCo_8008E5A4>(cpu, {fp});
  if (i32(field_word(cpu, fp, f::buttons)) < 0) rescale_knockback(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
