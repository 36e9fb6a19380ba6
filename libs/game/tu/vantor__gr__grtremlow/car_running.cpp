// A running car's frame up to its placement: the floor under it and the
// slope there, its front and rear points along the slope, then either the
// tilt eased toward the slope or, for a loaded car, the load response: a
// tilt that follows the load difference while the car sinks, then a rise
// back to where the load began.
#include "game/tu/vantor__gr__grtremlow/car_process.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::car_process {

namespace {

// The point half the car's length along the slope from the working
// position, `sign` × the direction of travel, converted through `slot`.
template <u32 K>
void end_point(Cpu& cpu, u32 point, u32 lengths, u32 conversion, i32 sign_direction) {
  // The point starts at the origin as (side × length × scale, 0, 0). With direction -1, length 5
  // and scale 2, the front point has x = -10 and the rear point, called with +1, has x = 10.
  const u32 s = sp(cpu);
  const u32 index = u32(i32(i8(rt::read8(cpu, slot(cpu) + car::joint_index))));
  const f64 length = copied_length(cpu, lengths, index);
  const f64 scale = stage_scale<2 + K>(cpu);
  cpu.regs.gpr[16] = 4 * index;
  const f64 side = to_single(cpu, conversion, sign_direction);
  store_f32(cpu, s + point, ppc::fmuls(side, ppc::fmuls(length, scale)));
  store_f32(cpu, s + point + 8, fpr(cpu, fZero));
  store_f32(cpu, s + point + 4, fpr(cpu, fZero));
  // The rotation turns the point about the origin, so it has to come before the position is added;
  // afterwards it would swing the car around the world's origin.
  call_from<self, at::lbVector_ApplyEulerRotation, K>(cpu, {s + point, s + frame::slope});
  call_from<self, at::lbVector_Add, K>(cpu, {s + point, s + frame::position});
}

// rest_y is the height that ends the rise in load_response, so it must be taken before the first
// sinking step; taken later, the car would settle too low.
void begin_load(Cpu& cpu) {
  set_slot_f32(cpu, car::rest_y, local_f32(cpu, frame::position + 4));
  set_slot_s32(cpu, car::timer, param_s32(cpu, param::car_load_frames));
  set_slot_s32(cpu, car::load_phase, car::kResponding);
}

// The tilt limits, all against the one measure taken before them.
void limit_tilt(Cpu& cpu) {
  // The measure `a` already contains this frame's tilt step and is not read again after a limit is
  // written. Several tests can hold at once, and then the last write stands: the wide limits at
  // the end override the pair used near the floor.
  rt::Regs& r = cpu.regs;
  const f64 near = param_single(cpu, param::car_height_low);
  const f64 rotation = rotation_z<26>(cpu);
  const f64 a = ppc::fmuls(fpr(cpu, fTiltMeasure), rotation);
  const u32 s = sp(cpu);
  if (fcmp_less(r, local_f32(cpu, frame::position + 4), ppc::fadds(fpr(cpu, fFloor), near))) {
    if (fcmp_greater(r, a, fpr(cpu, fNearHigh))) set_rotation_z<27, 10>(cpu, fpr(cpu, fNearHighSet));
    if (fcmp_less(r, a, fpr(cpu, fNearLow))) set_rotation_z<29, 11>(cpu, f64_at(cpu, s + frame::limit_low_set));
  }
  if (fcmp_greater(r, a, f64_at(cpu, s + frame::limit_high)))
    set_rotation_z<31, 12>(cpu, f64_at(cpu, s + frame::limit_high_set));
  if (fcmp_less(r, a, f64_at(cpu, s + frame::limit_low)))
    set_rotation_z<33, 13>(cpu, f64_at(cpu, s + frame::limit_low_set2));
}

}  // namespace

// The result names the block that continues the frame: placement when the tilt was eased here, a
// load block otherwise. The position and slope left in the stack frame are what load_response goes
// on to use.
u32 running(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 s = sp(cpu), j = joint(cpu);
  assert_joint<self, 2>(cpu, j, line::translation_get);
  copy_words(cpu, s + frame::position, j + tul_jobj::translate, 8);
  copy_words(cpu, s + frame::position + 8, j + tul_jobj::translate + 8, 4);

  set_fpr(cpu.regs, 1, f32_at(cpu, k::kProbeHalf));
  call_from<self, at::grTremlow_801EC58C, 2>(cpu, {s + frame::position, s + frame::normal});
  set_fpr(cpu.regs, fFloor, f1_result(cpu));
  if (fcmp_equal(r, fpr(cpu, fNoFloor), fpr(cpu, fFloor))) {
    store_f32(cpu, s + frame::normal + 8, fpr(cpu, fZero));
    store_f32(cpu, s + frame::normal, fpr(cpu, fZero));
    store_f32(cpu, s + frame::normal + 4, fpr(cpu, fNormalY));
  }

  store_f32(cpu, s + frame::slope + 4, fpr(cpu, fZero));
  store_f32(cpu, s + frame::slope, fpr(cpu, fZero));
  // The slope is atan2f(-x, y) of the normal: on ground rising toward +x, a normal of (-0.6, 0.8)
  // gives atan2f(0.6, 0.8), about 0.64 radians.
  set_fpr(cpu.regs, 1, ppc::fneg(local_f32(cpu, frame::normal)));
  set_fpr(cpu.regs, 2, local_f32(cpu, frame::normal + 4));
  call_from<self, at::atan2f>(cpu);
  store_f32(cpu, s + frame::slope + 8, f1_result(cpu));

  const i32 direction = slot_s8(cpu, car::direction);
  end_point<0>(cpu, frame::front, frame::lengths_200, frame::scratch, direction);
  end_point<1>(cpu, frame::rear, frame::lengths_188, frame::scratch2, -direction);

  const i32 contacts = slot_s32(cpu, car::contacts);
  if (contacts != 0 && slot_s32(cpu, car::load_phase) != car::kSettled) {
    // Only the first loaded frame records rest_y; repeating it on later frames would take the
    // sunken height as the one to return to.
    if (slot_s32(cpu, car::contacts_prev) == 0) begin_load(cpu);
    return fcmp_less(r, slot_f32(cpu, car::load_pos), slot_f32(cpu, car::load_neg)) ? block::load_right
                                                                                       : block::load_left;
  }
  // A settled car loaded again after a frame without contacts responds from
  // its next loaded frame on.
  if (slot_s32(cpu, car::contacts_prev) == 0 && contacts != 0) begin_load(cpu);

  // A settled car that is still loaded also comes here and follows the slope like an unloaded one,
  // until a frame without contacts makes a new response possible.
  set_slot_f32(cpu, car::tilt_target, local_f32(cpu, frame::slope + 8));
  ease_tilt<4, 1>(cpu, rotation_z<3>(cpu));
  return block::placement;
}

u32 load_response(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const i32 side = i32(r.gpr[4]);
  if (!fcmp_equal(r, to_single(cpu, frame::scratch, side), slot_f32(cpu, car::load_dir))) {
    // A change of side starts the response again.
    set_slot_s32(cpu, car::timer, param_s32(cpu, param::car_load_frames));
    set_slot_s32(cpu, car::load_phase, car::kResponding);
  }
  set_slot_f32(cpu, car::load_dir, to_single(cpu, frame::scratch, side));

  const u32 y_at = sp(cpu) + frame::position + 4;
  // The rise ends at the first height at or above rest_y. From 9.9 with a speed of 0.4 and rest_y
  // 10, the car stops at 10.3.
  if (slot_s32(cpu, car::load_phase) == car::kRising) {
    store_f32(cpu, y_at, ppc::fadds(f32_at(cpu, y_at), slot_f32(cpu, car::rise_speed)));
    set_slot_f32(cpu, car::tilt_target, local_f32(cpu, frame::slope + 8));
    ease_tilt<15, 5>(cpu, rotation_z<14>(cpu));
    if (fcmp_greater_or_equal(r, f32_at(cpu, y_at), slot_f32(cpu, car::rest_y))) {
      clear_slot_floats(cpu, {car::rise_speed, car::tilt_speed, car::load_dir});
      set_slot_s32(cpu, car::load_phase, car::kSettled);
    }
    return block::placement;
  }

  // The frame that finds the timer used up only switches phase. With car_load_frames 3, frames 1
  // to 3 respond, frame 4 switches and frame 5 makes the first rising step.
  if (slot_s32(cpu, car::timer) <= 0) {
    set_slot_f32(cpu, car::rise_speed, param_single(cpu, param::car_rise_speed));
    set_slot_s32(cpu, car::timer, param_s32(cpu, param::car_rise_timer));
    set_slot_s32(cpu, car::load_phase, car::kRising);
    return block::placement;
  }

  const f64 pos = slot_f32(cpu, car::load_pos), neg = slot_f32(cpu, car::load_neg);
  if (fcmp_less(r, pos, neg)) {
    // The smaller load is subtracted from the larger, so with a positive factor the speed is
    // positive and one upper limit is enough: loads 2 and 5 at 0.1 per unit give 0.3.
    set_slot_f32(cpu, car::tilt_speed,
                 ppc::fmuls(param_single(cpu, param::car_tilt_per_load), ppc::fsubs(slot_f32(cpu, car::load_neg),
                                                                                 slot_f32(cpu, car::load_pos))));
    const f64 limit = param_single(cpu, param::car_tilt_speed_limit);
    if (fcmp_greater_or_equal(r, slot_f32(cpu, car::tilt_speed), limit)) set_slot_f32(cpu, car::tilt_speed, limit);
    store_f32(cpu, y_at, ppc::fsubs(f32_at(cpu, y_at), param_single(cpu, param::car_sink_per_frame)));
  } else {
    // The mirrored case negates both the factor and the limit, hence the test for a speed at or
    // below the limit. Equal loads also come here and give no tilt speed.
    const f64 per_load = ppc::fneg(param_single(cpu, param::car_tilt_per_load));
    set_slot_f32(cpu, car::tilt_speed,
                 ppc::fmuls(per_load, ppc::fsubs(slot_f32(cpu, car::load_pos), slot_f32(cpu, car::load_neg))));
    const f64 limit = ppc::fneg(param_single(cpu, param::car_tilt_speed_limit));
    if (fcmp_less_or_equal(r, slot_f32(cpu, car::tilt_speed), limit)) set_slot_f32(cpu, car::tilt_speed, limit);
    store_f32(cpu, y_at, ppc::fadds(f32_at(cpu, y_at), param_single(cpu, param::car_sink_per_frame)));
  }
  add_rotation_z<25, 9>(cpu, ppc::fmuls(fpr(cpu, fTiltScale), slot_f32(cpu, car::tilt_speed)));
  limit_tilt(cpu);
  set_slot_s32(cpu, car::timer, slot_s32(cpu, car::timer) - 1);
  return block::placement;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::car_process
