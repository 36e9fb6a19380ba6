// A waiting car's entry attempt: the floors just beyond the two blast-zone
// edges, the height it drives at, the side it enters from, up to three tries
// for a point free of the other vehicles and the platforms, then the run's
// start: the joint placed and shown, maybe an item on the car, and the
// request words of the crossing map object and the centre-stop runner.
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__gr__grtremlow/car_process.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::car_process {

namespace {

constexpr u32 kTries = 3;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

template <u32 K>
f64 beyond_right_edge(Cpu& cpu) {
  const f64 zone = float_call<at::Stage_GetBlastZoneRightOffset, K>(cpu);
  return ppc::fadds(fpr(cpu, fMargin), zone);
}
template <u32 K>
f64 above_camera(Cpu& cpu) {
  const f64 top = float_call<at::Stage_GetCamBoundsTopOffset, K>(cpu);
  return ppc::fadds(fpr(cpu, fMargin), top);
}
template <u32 K>
f64 floor_at(Cpu& cpu, u32 point) {
  set_fpr(cpu.regs, 1, f32_at(cpu, k::kProbeHalf));
  call_from<self, at::grTremlow_801EC58C, K>(cpu, {point, 0});
  return f1_result(cpu);
}

// The side to enter from: the lower floor, a draw when the two are nearly
// level, the other edge when one has no floor.
i8 entry_direction(Cpu& cpu, f64 right, f64 left) {
  rt::Regs& r = cpu.regs;
  const f64 no_floor = fpr(cpu, fNoFloor);
  if (fcmp_equal(r, left, no_floor)) return -1;
  if (fcmp_equal(r, right, no_floor)) return 1;
  f64 d = ppc::fsubs(right, left);
  if (fcmp_less(r, d, fpr(cpu, fZero))) d = ppc::fneg(d);
  if (fcmp_less(r, d, fpr(cpu, fLevelEdges))) return randi<2>(cpu, 2) != 0 ? 1 : -1;
  return fcmp_less(r, right, left) ? -1 : 1;
}

// Whether the entry point is taken by another car, by map object 32's own
// joint or lies at or below the highest platform point in view.
u32 entry_blocked(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = sp(cpu) + frame::edge_a;
  const f64 first = copied_length(cpu, frame::lengths_224, 0);
  const f64 s = stage_scale<0>(cpu);
  set_fpr(cpu.regs, 1, ppc::fmuls(fpr(cpu, fReachFactor), ppc::fmuls(first, s)));
  set_fpr(cpu.regs, 2, f32_at(cpu, k::kReachUp));
  u32 blocked = call_from<self, at::grTremlow_801E8794>(cpu, {joint(cpu), a, 0});
  r.gpr[17] = blocked;
  if (blocked != 0) return blocked;
  const f64 again = copied_length(cpu, frame::lengths_212, 0);
  const f64 s2 = stage_scale<1>(cpu);
  set_fpr(cpu.regs, 1, ppc::fmuls(fpr(cpu, fReachFactor), ppc::fmuls(again, s2)));
  set_fpr(cpu.regs, 2, f32_at(cpu, k::kReachUp));
  blocked = call_from<self, at::grTremlow_801EAB50>(cpu, {a, 0});
  r.gpr[17] = blocked;
  if (blocked != 0) return blocked;
  const f64 platform = float_call<at::grTremlow_801E8D04, 0>(cpu);
  if (fcmp_less_or_equal(r, f32_at(cpu, a + 4), platform)) blocked = 1;
  r.gpr[17] = blocked;
  return blocked;
}

void start_run(Cpu& cpu) {
  const u32 j = joint(cpu), s = sp(cpu);
  assert_joint<self, 1>(cpu, j, line::translation_set);
  rt::write32(cpu, j + tul_jobj::translate, rt::read32(cpu, s + frame::edge_a));
  rt::write32(cpu, j + tul_jobj::translate + 4, rt::read32(cpu, s + frame::edge_a + 4));
  rt::write32(cpu, j + tul_jobj::translate + 8, rt::read32(cpu, s + frame::edge_a + 8));
  jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, j);

  set_slot_f32(cpu, car::target_y, local_f32(cpu, frame::edge_a + 4));
  copy_words(cpu, slot(cpu) + car::last_pos, s + frame::edge_a, 12);
  const f64 direction = to_single(cpu, frame::scratch, slot_s8(cpu, car::direction));
  set_slot_f32(cpu, car::speed_x, ppc::fmuls(param_single(cpu, param::car_speed), direction));
  clear_slot_floats(cpu, {car::spare_4c, car::rise_speed, car::tilt_speed, car::load_dir, car::spare_18});
  set_slot_s32(cpu, car::load_phase, 0);
  set_slot_s32(cpu, car::contacts, 0);
  rt::write8(cpu, slot(cpu) + car::state, car::kRunning);
  call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {j, kHidden});

  rt::write32(cpu, slot(cpu) + car::item, 0);
  const i32 chance = param_s32(cpu, param::car_item_chance);
  const u32 drawn = chance != 0 ? randi<3>(cpu, u32(chance)) : 0;
  if (drawn == 0) call_from<self, at::grTremlow_801E8A1C>(cpu, {slot_number(cpu)});

  const u32 count_at = record(cpu) + cars::start_count;
  rt::write32(cpu, count_at, rt::read32(cpu, count_at) + 1);

  // The crossing map object, surely at the last count of its range.
  if (call_from<self, at::grTremlow_801E89DC, 3>(cpu, {2}) == 0) {
    const i32 c = i32(rt::read32(cpu, count_at));
    if (c >= param_s32(cpu, param::crossing_from_count) && c <= param_s32(cpu, param::crossing_until_count)) {
      if (c == param_s32(cpu, param::crossing_until_count) || randi<4>(cpu, 2) != 0)
        call_from<self, at::grTremlow_801E8978, 0>(cpu, {2, 1, joint(cpu)});
    }
  }

  // The centre-stop runner, only for a car driving toward +x; it stops new cars.
  if (call_from<self, at::grTremlow_801E89DC, 4>(cpu, {1}) != 0) return;
  const i32 c = i32(rt::read32(cpu, count_at));
  if (c < param_s32(cpu, param::runner_from_count)) return;
  if (rt::read8(cpu, slot(cpu) + car::direction) != 1) return;
  if (c < param_s32(cpu, param::runner_sure_count) && randi<5>(cpu, 2) == 0) return;
  call_from<self, at::grTremlow_801E8978, 1>(cpu, {0, 0, 0});
  call_from<self, at::grTremlow_801E8978, 2>(cpu, {1, 1, joint(cpu)});
  rt::write32(cpu, count_at, 0);
}

}  // namespace

u32 entry_attempt(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 s = sp(cpu);
  const u32 a = s + frame::edge_a, b = s + frame::edge_b;
  call_from<self, at::memzero, 0>(cpu, {a, 12});
  call_from<self, at::memzero, 1>(cpu, {b, 12});
  store_f32(cpu, a, beyond_right_edge<0>(cpu));
  store_f32(cpu, b, ppc::fneg(beyond_right_edge<1>(cpu)));
  set_fpr(cpu.regs, fFloor, floor_at<0>(cpu, a));
  set_fpr(cpu.regs, fLeftFloor, floor_at<1>(cpu, b));
  const f64 right = fpr(cpu, fFloor), left = fpr(cpu, fLeftFloor);
  if (fcmp_equal(r, right, fpr(cpu, fNoFloor)) && fcmp_equal(r, left, fpr(cpu, fNoFloor))) return block::slot_step;

  set_slot_f32(cpu, car::height_offset, param_single(cpu, param::car_height_low));
  f64 d = ppc::fsubs(param_single(cpu, param::car_height_high), param_single(cpu, param::car_height_low));
  if (fcmp_less(r, d, fpr(cpu, fZero))) d = ppc::fneg(d);
  truncate_through(cpu, s + frame::scratch, d);
  const i32 n = truncate_through(cpu, s + frame::scratch2, d);
  const u32 drawn = n != 0 ? randi<1>(cpu, u32(n)) : 0;
  set_slot_f32(cpu, car::height_offset,
               ppc::fadds(slot_f32(cpu, car::height_offset), to_single(cpu, frame::scratch, i32(drawn))));
  store_f32(cpu, a + 4, ppc::fadds(right, slot_f32(cpu, car::height_offset)));
  store_f32(cpu, b + 4, ppc::fadds(left, slot_f32(cpu, car::height_offset)));

  const i8 direction = entry_direction(cpu, right, left);
  rt::write8(cpu, slot(cpu) + car::direction, u8(direction));

  if (call_from<self, at::grTremlow_801E89DC, 2>(cpu, {1}) != 0) {
    // While the runner is called for, every car comes in from the left.
    rt::write8(cpu, slot(cpu) + car::direction, 1);
    store_f32(cpu, a, ppc::fneg(beyond_right_edge<2>(cpu)));
  } else if (rt::read8(cpu, slot(cpu) + car::direction) == 1) {
    copy_words(cpu, a, b, 12);
  }

  u32 blocked = 0;
  for (r.gpr[16] = 0;;) {
    blocked = entry_blocked(cpu);
    ppc::cmplw(r, 0, blocked, 1);
    if (blocked != 1) break;
    store_f32(cpu, a + 4, ppc::fadds(f32_at(cpu, a + 4), fpr(cpu, fReachUp)));
    r.gpr[16] += 1;
    ppc::cmpw(r, 0, r.gpr[16], kTries);
    if (i32(r.gpr[16]) >= i32(kTries)) break;
  }
  if (blocked != 0) store_f32(cpu, a + 4, above_camera<0>(cpu));
  if (fcmp_equal(r, fpr(cpu, fNoFloor), f32_at(cpu, a + 4))) store_f32(cpu, a + 4, above_camera<1>(cpu));

  start_run(cpu);
  return block::slot_step;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::car_process
