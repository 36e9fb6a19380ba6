// The launch of a hit: the knockback after the victim's modifiers, the launch
// angle (the special angle 361 by knockback on the ground), the launch
// velocity replaced or merged, the air-motion test and the launch speed band.
#include "game/shared/conversion_slots.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

constexpr u32 kDegreeBits = 0x3C8EFA35;  // the single nearest pi/180
// A hit angle equal to this word is a marker, not a number of degrees: CalcAngle sends it to
// special_angle instead of converting it.
constexpr i32 kSpecialAngle = 361;

f64 degree() { return ppc::single_to_double(kDegreeBits); }

// The angle 361: a fixed angle in the air; on the ground a ramp by knockback,
// capped at its largest angle.
f64 special_angle(Cpu& cpu, u32 fp, f64 k) {
  rt::Regs& r = cpu.regs;
  if (airborne(cpu, fp)) return ft_common_f32(cpu, cd::angle_361_air);
  const f64 start = ft_common_f32(cpu, cd::angle_361_ramp_start);
  // Below the ramp start the launch is flat, at 0 radians. This test also keeps t from going
  // negative for a ramp whose end lies above its start.
  if (fcmp_less(r, k, start)) return 0.0;
  const f64 t = ppc::fdivs(ppc::fsubs(k, start), ppc::fsubs(ft_common_f32(cpu, cd::angle_361_ramp_end), start));
  // The ramp starts at 1 degree, not 0, so it passes its maximum just before t reaches 1. With a
  // maximum of 40, t = 0.5 gives 21 degrees, while t = 1 gives 41 and is cut to 40 below.
  const f64 d = ppc::fmadds(ft_common_f32(cpu, cd::angle_361_ground_max), t, 1.0);
  const f64 angle = ppc::fmuls(degree(), d);
  if (fcmp_greater(r, angle, ppc::fmuls(degree(), ft_common_f32(cpu, cd::angle_361_ground_max))))
    return ppc::fmuls(degree(), ft_common_f32(cpu, cd::angle_361_ground_max));
  return angle;
}

// One axis of the merge: opposite signs add, a longer new value replaces,
// a shorter one leaves the old.
void merge_axis(Cpu& cpu, u32 field, f64 old, f64 v) {
  rt::Regs& r = cpu.regs;
  // With an old value of 3, a new -2 leaves 1, a new 2 leaves 3 and a new 5 stores 5. An old value
  // of 0 gives a product of 0, so the length test decides and a nonzero new value replaces it.
  if (fcmp_less(r, ppc::fmuls(old, v), 0.0))
    store_f32(cpu, field, ppc::fadds(old, v));
  else if (fcmp_greater(r, ppc::fabs(v), ppc::fabs(old)))
    store_f32(cpu, field, v);
}

}  // namespace

// Takes the fighter in r3 and the knockback in f1, and returns the launch angle in f1 in radians.
// The knockback matters only for the angle 361; other angles are converted from the degrees stored
// with the hit.
void ftCo_Damage_CalcAngle(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_CalcAngle;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const f64 k = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const i32 a = i32(field_word(cpu, fp, f::hit_angle));
  if (a == kSpecialAngle) {
    set_fpr(r, 1, special_angle(cpu, fp, k));
    return;
  }
  // The flag and its value are written only when the test accepts the angle, and nothing here
  // clears them otherwise. The angle 361 has already returned, so it does not reach this test.
  if (call_from<self, at::ftColl_8007AC68>(cpu, {u32(a)}) != 0) {
    rt::write8(cpu, fp + state::angle_range_flag, 1);
    rt::write8(cpu, fp + state::angle_range_value, u8(ft_common_word(cpu, cd::angle_range_value)));
  }
  const f64 degrees = ppc::to_single(int_to_float<self>(cpu, 0, field_word(cpu, fp, f::hit_angle), true));
  set_fpr(r, 1, ppc::fmuls(degree(), degrees));
}

void ftCo_ScaleBy154(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, ppc::fmuls(r.fpr[1].ps0, ft_common_f32(cpu, cd::hitstun_per_kb)));
}

void ftCo_8008D8E8(Cpu& cpu) { cpu.regs.gpr[3] = damage_level(cpu, cpu.regs.fpr[1].ps0); }

// Rewrites the hit's knockback in place. The order counts: the state factors and the body scale
// act on the full value, then the flat reduction is subtracted, and the floor comes last.
// Subtracting before multiplying would scale the reduction too.
void ftCo_Damage_CalcKnockback(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_CalcKnockback;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 kb = fp + f::hit_knockback;
  const f64 k = f32_at(cpu, kb);
  // Zero means a hit without knockback, and the reaction code tests for exactly that. Without this
  // return the floor below would turn it into a real launch.
  if (fcmp_equal(r, k, 0.0)) return;
  const u32 state_id = field_word(cpu, fp, f::motion_state_id);
  if (state_id == 39 || state_id == 40) store_f32(cpu, kb, ppc::fmuls(k, ft_common_f32(cpu, cd::kb_factor_state_39_40)));
  if (field_word(cpu, fp, f::motion_state_id) == kFrozenState)
    store_f32(cpu, kb, ppc::fmuls(f32_at(cpu, kb), ft_common_f32(cpu, cd::kb_factor_frozen)));
  if (field_word(cpu, fp, f::vorsh_charge_phase) == 2)
    store_f32(cpu, kb, ppc::fmuls(f32_at(cpu, kb), ft_common_f32(cpu, cd::kb_factor_mode_2)));
  // The factors above have been stored, so the scaling must read the field again; k still holds
  // the value from before them.
  if (!fcmp_equal(r, field_f32(cpu, fp, f::scale), 1.0)) {
    set_fpr(r, 1, f32_at(cpu, kb));
    set_fpr(r, 2, field_f32(cpu, fp, f::scale));
    set_fpr(r, 3, f32_at(cpu, rt::read32(cpu, sda_address(cpu, data::Fighter_804D6524))));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    store_f32(cpu, kb, r.fpr[1].ps0);
  }
  const f64 a = field_f32(cpu, fp, f::x18B0), b = field_f32(cpu, fp, f::x18B4);
  // The two reductions do not add up, only the larger counts, while the countdown's extra comes on
  // top. With 5 and 8 and an extra 2, a knockback of 30 becomes 20.
  f64 reduction = fcmp_greater(r, a, b) ? a : b;
  if (flag(cpu, fp, f::dmg_countdown_a_active))
    reduction = ppc::fadds(reduction, ft_common_f32(cpu, cd::extra_kb_reduction));
  store_f32(cpu, kb, ppc::fsubs(f32_at(cpu, kb), reduction));
  const f64 floor = ft_common_f32(cpu, cd::knockback_floor);
  if (fcmp_less(r, f32_at(cpu, kb), floor)) store_f32(cpu, kb, floor);
}

// Takes the new velocity in f1 and f2. While the frame counter is below the limit, both axes are
// overwritten; from the limit on, each axis is merged with the velocity already there.
void ftCo_Damage_CalcVel(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const f64 vx = r.fpr[1].ps0, vy = r.fpr[2].ps0;
  if (i32(field_word(cpu, fp, f::frame_counter_i)) < i32(ft_common_word(cpu, cd::kb_frame_limit))) {
    store_f32(cpu, fp + f::kb_vel, vx);
    store_f32(cpu, fp + f::kb_vel + 4, vy);
    return;
  }
  const f64 ox = field_f32(cpu, fp, f::kb_vel), oy = field_f32(cpu, fp, f::kb_vel + 4);
  // The axes are merged independently, so the result can mix both launches: old (3, 1) with new
  // (2, 4) gives (3, 4).
  merge_axis(cpu, fp + f::kb_vel, ox, vx);
  merge_axis(cpu, fp + f::kb_vel + 4, oy, vy);
}

// Returns 1 in r3 when the motion state is 25 to 38 or 236, the press age is at most its limit and
// the press interval at least its minimum; otherwise 0. Both bounds are inclusive.
void ftCo_Damage_CheckAirMotion(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 s = field_word(cpu, fp, f::motion_state_id);
  u32 result = 0;
  if ((s >= 25 && s <= 38) || s == 236) {
    if (i32(rt::read8(cpu, fp + f::lr_press_age)) <= i32(ft_common_word(cpu, cd::air_motion_lr_age_max)))
      result = i32(rt::read8(cpu, fp + f::lr_press_interval)) >= i32(ft_common_word(cpu, cd::tech_release_frames_min));
  }
  r.gpr[3] = result;
}

void ftCo_Damage_SetMv8FromKbThreshold(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_SetMv8FromKbThreshold;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  f64 v;
  if (airborne(cpu, fp)) {
    const f64 x = field_f32(cpu, fp, f::kb_vel), y = field_f32(cpu, fp, f::kb_vel + 4),
              z = field_f32(cpu, fp, f::kb_vel + 8);
    // The squares are summed as (x*x + y*y) + z*z, with each step rounded to single precision.
    // Another order or a fused multiply-add could change the last bit, and with it the band of a
    // speed close to a threshold.
    set_fpr(r, 1, ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y))));
    call_from<self, at::sqrtf__Ff>(cpu);
    v = r.fpr[1].ps0;
  } else {
    v = field_f32(cpu, fp, f::ground_kb_vel);
    if (fcmp_less(r, v, 0.0)) v = ppc::fneg(v);
  }
  // Five thresholds, tested in turn, make six ranges: the first gives 0, the next two share the
  // first value word, and the rest take the following words. A speed equal to a threshold falls
  // through to the next test.
  const u32 speeds = cd::launch_band_speeds, values = cd::launch_band_values;
  u32 band;
  if (fcmp_less(r, v, ft_common_f32(cpu, speeds)))
    band = 0;
  else if (fcmp_less(r, v, ft_common_f32(cpu, speeds + 4)))
    band = ft_common_word(cpu, values);
  else if (fcmp_less(r, v, ft_common_f32(cpu, speeds + 8)))
    band = ft_common_word(cpu, values);
  else if (fcmp_less(r, v, ft_common_f32(cpu, speeds + 12)))
    band = ft_common_word(cpu, values + 4);
  else if (fcmp_less(r, v, ft_common_f32(cpu, speeds + 16)))
    band = ft_common_word(cpu, values + 8);
  else
    band = ft_common_word(cpu, values + 12);
  rt::write32(cpu, fp + state::launch_band, band);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
