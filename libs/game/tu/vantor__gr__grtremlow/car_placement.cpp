// The end of a running car's frame: the height it aims at (from the floor,
// the highest platform under its span and the vehicle it meets), a limited
// step toward it, the move along x, the frame's bookkeeping, and the exit
// past the far blast zone back into waiting with half a fresh wait.
#include "game/tu/vantor__gr__grtremlow/car_process.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::car_process {

namespace {

constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

// The half-width of the car's span from a fresh copy of the length table.
template <u32 K>
f64 half_span(Cpu& cpu, u32 lengths) {
  const f64 length = copied_length(cpu, lengths, cpu.regs.gpr[16] / 4);
  const f64 s = stage_scale<K>(cpu);
  return ppc::fadds(fpr(cpu, fSpanBase), ppc::fmuls(length, s));
}

// The exit limit past the right blast zone (the left one is its negation).
template <u32 K>
f64 exit_limit(Cpu& cpu) {
  const f64 zone = float_call<at::Stage_GetBlastZoneRightOffset, K>(cpu);
  return ppc::fsubs(ppc::fadds(fpr(cpu, fMargin), zone), fpr(cpu, fExitMargin));
}

template <u32 A>
f64 translation_x(Cpu& cpu) {
  assert_joint<self, A>(cpu, joint(cpu), line::translation_x_get);
  return f32_at(cpu, joint(cpu) + tul_jobj::translate);
}

// The height step toward the target: none within the dead zone, else a
// share of the distance, at most the largest step up or down.
f64 height_step(Cpu& cpu, f64 y, f64 target) {
  rt::Regs& r = cpu.regs;
  f64 d = ppc::fsubs(y, target);
  if (fcmp_less(r, d, fpr(cpu, fZero))) d = ppc::fneg(d);
  if (fcmp_less(r, d, f64_at(cpu, sp(cpu) + frame::dead_zone))) return f32_at(cpu, k::kZero);
  if (fcmp_less(r, y, target)) {
    const f64 step = ppc::fdivs(ppc::fsubs(target, y), param_single(cpu, param::car_up_divisor));
    const f64 most = param_single(cpu, param::car_up_step);
    return fcmp_greater(r, step, most) ? most : step;
  }
  const f64 step = ppc::fdivs(ppc::fsubs(target, y), param_single(cpu, param::car_down_divisor));
  const f64 most = ppc::fneg(param_single(cpu, param::car_down_step));
  return fcmp_less(r, step, most) ? most : step;
}

// srawi by 1 then addze: the halving toward zero, with the carry those leave.
i32 half_toward_zero(Cpu& cpu, i32 v) {
  rt::Regs& r = cpu.regs;
  const u32 shifted = u32(v >> 1);
  const u32 ca = (v < 0 && (v & 1)) ? 1 : 0;
  const u64 sum = u64(shifted) + ca;
  ppc::set_carry(r, (sum >> 32) != 0);
  return i32(u32(sum));
}

void leave_track(Cpu& cpu) {
  const u32 j = joint(cpu);
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {j, kHidden});
  set_rotation_z<39, 16>(cpu, fpr(cpu, fZero));
  clear_slot_floats(cpu, {car::spare_4c, car::rise_speed, car::speed_x, car::tilt_speed, car::load_dir,
                          car::spare_18, car::tilt_target});
  set_slot_s32(cpu, car::load_phase, 0);
  set_slot_s32(cpu, car::contacts, 0);
  const i32 range = param_s32(cpu, param::car_wait_range);
  const u32 drawn = range != 0 ? randi<6>(cpu, u32(range)) : 0;
  set_slot_s32(cpu, car::timer, half_toward_zero(cpu, param_s32(cpu, param::car_wait_base) + i32(drawn)));
  rt::write8(cpu, slot(cpu) + car::state, car::kWaiting);
}

}  // namespace

u32 placement(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 s = sp(cpu);
  set_fpr(cpu.regs, fTop, float_call<at::Stage_GetCamBoundsTopOffset, 2>(cpu));
  set_fpr(cpu.regs, fFloor, float_call<at::Stage_GetCamBoundsBottomOffset, 0>(cpu));

  const f64 x = local_f32(cpu, frame::position);
  const f64 left = ppc::fsubs(x, half_span<4>(cpu, frame::lengths_160));
  const f64 right_half = half_span<5>(cpu, frame::lengths_148);
  const f64 right = ppc::fadds(local_f32(cpu, frame::position), right_half);
  set_fpr(cpu.regs, 1, fpr(cpu, fTop));
  set_fpr(cpu.regs, 2, fpr(cpu, fFloor));
  set_fpr(cpu.regs, 3, left);
  set_fpr(cpu.regs, 4, right);
  const f64 platform = float_call<at::grTremlow_801E8B84, 0>(cpu);

  copy_words(cpu, s + frame::probe_point, s + frame::position, 12);
  set_fpr(cpu.regs, 1, f32_at(cpu, k::kProbeHalf));
  call_from<self, at::grTremlow_801EC58C, 3>(cpu, {s + frame::probe_point, 0});
  const f64 ground = f1_result(cpu);

  const f64 length = copied_length(cpu, frame::lengths_136, r.gpr[16] / 4);
  const f64 scale = stage_scale<6>(cpu);
  set_fpr(cpu.regs, 1, ppc::fadds(fpr(cpu, fMargin), ppc::fmuls(length, scale)));
  set_fpr(cpu.regs, 2, f32_at(cpu, k::kVehicleHalfHeight));
  const u32 met = call_from<self, at::grTremlow_801EACE8>(cpu, {joint(cpu), s + frame::position, s + frame::vehicle_height});

  const f64 y = local_f32(cpu, frame::position + 4);
  const bool free = met == 0 || (met == 1 && fcmp_less(r, y, local_f32(cpu, frame::vehicle_height)));
  if (free) {
    if (fcmp_less_or_equal(r, platform, ground)) {
      set_slot_f32(cpu, car::target_y, fcmp_equal(r, ground, fpr(cpu, fNoFloor))
                                           ? local_f32(cpu, frame::front + 4)
                                           : ppc::fadds(ground, slot_f32(cpu, car::height_offset)));
    } else {
      set_slot_f32(cpu, car::target_y, ppc::fadds(platform, slot_f32(cpu, car::height_offset)));
    }
  } else if (met == 1) {
    // Level with or above the vehicle met: away from it.
    set_slot_f32(cpu, car::target_y, ppc::fadds(y, ppc::fsubs(y, local_f32(cpu, frame::vehicle_height))));
  }

  const f64 step = height_step(cpu, y, slot_f32(cpu, car::target_y));
  set_local_f32(cpu, frame::position + 4, ppc::fadds(y, step));
  const u32 j = joint(cpu);
  assert_joint<self, 35>(cpu, j, line::translation_x_add);
  store_f32(cpu, j + tul_jobj::translate, ppc::fadds(f32_at(cpu, j + tul_jobj::translate), slot_f32(cpu, car::speed_x)));
  jobj_mark_mtx_dirty_if_clean<self, 14>(cpu, j);
  assert_joint<self, 36>(cpu, j, line::translation_y_set);
  store_f32(cpu, j + tul_jobj::translate + 4, local_f32(cpu, frame::position + 4));
  jobj_mark_mtx_dirty_if_clean<self, 15>(cpu, j);

  copy_words(cpu, slot(cpu) + car::last_pos, s + frame::position, 12);
  set_slot_s32(cpu, car::contacts_prev, slot_s32(cpu, car::contacts));
  set_slot_s32(cpu, car::contacts, 0);
  clear_slot_floats(cpu, {car::load_neg, car::load_pos});

  // Out past the blast zone on the side the car drives to.
  bool out = false;
  if (fcmp_less(r, slot_f32(cpu, car::speed_x), fpr(cpu, fZero))) {
    const f64 tx = translation_x<37>(cpu);
    out = fcmp_less(r, tx, ppc::fneg(exit_limit<3>(cpu)));
  }
  if (!out && fcmp_greater(r, slot_f32(cpu, car::speed_x), fpr(cpu, fZero))) {
    const f64 tx = translation_x<38>(cpu);
    out = fcmp_greater(r, tx, exit_limit<4>(cpu));
  }
  if (out) leave_track(cpu);
  return block::slot_step;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::car_process
