// The tremlow route's car traffic: its set-up (thirty hidden car joints, the
// car buffer and the ends of the three spline paths), its per-frame process,
// the free-slot pick and the spawner that starts a car whenever its timer
// has run out, the warning car first.
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtremlowroute/fields.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

namespace {

namespace tr = traffic;

// Runs a pool of car records held in one allocated buffer, each visible record paired by its index
// with a child joint of the traffic's object. The set-up stores the splines, hides the joints, and
// clears the records, the timer and the count. Each frame the spawner runs first and the mover
// second. The spawner works from the timer and the count of attempts in the Ground record, asks
// the pick for a free record, fills it in and shows its joint. The active bit in a record's flags
// is what marks it as taken.
constexpr u32 kCarJoints = 30;
constexpr u32 kSplinePart = 33;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kScaleXLine = 776, kScaleYLine = 791, kScaleZLine = 806;
constexpr u32 kNoBufferLine = 674, kNoFreeCarLine = 741, kShortChainLine = 901;
constexpr u32 kNoPick = 0xFFFFFFFF;
constexpr u32 kPathSeam = 20;  // the second path's point in the set-up's frame
constexpr f64 kHalf = 0.5;
// With r from 0 up to 1, the target roll is 5.2359877 * r - 2.6179938: r = 0 gives about -150
// degrees, 0.5 gives 0, and values near 1 approach +150.
constexpr u32 kRollSpanBits = 0x40A78D36, kRollBaseBits = 0x40278D36;  // 5.2359877, 2.6179938

u32 cars(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + tr::cars); }
u32 car_at(Cpu& cpu, u32 gp, u32 n) { return cars(cpu, gp) + car::kSize * n; }
// A zeroed record counts as free, so clearing the buffer frees the whole pool.
bool is_free(Cpu& cpu, u32 gp, u32 n) { return (rt::read8(cpu, car_at(cpu, gp, n) + car::flags) & car::kActive) == 0; }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// Frame counts are kept as floats in the block and lose their fraction here: 89.9 becomes 89.
i32 param_frames(Cpu& cpu, u32 field) { return ppc::truncate_to_i32(param_f(cpu, field)); }

// The vector at `v` halved, component by component.
void halve(Cpu& cpu, u32 v) {
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * c), kHalf));
}

// A car record started on the course.
void start_car(Cpu& cpu, u32 gp, u32 slot) {
  const auto field = [&](u32 offset) { return car_at(cpu, gp, slot) + offset; };
  // The flag bits are changed one field at a time so that the warning bit, which spawn_car has
  // already set or cleared, survives for its later test.
  set_byte_bits(cpu, field(car::flags), car::kActive);
  clear_byte_bits(cpu, field(car::flags), car::kNearPassDone);
  write_byte_bits(cpu, field(car::flags), car::kState, route::course);
  store_f32(cpu, field(car::road_pos), 1.0);
  store_f32(cpu, field(car::road_speed), param_f(cpu, param::road_speed));
  store_f32(cpu, field(car::lane), 0.5);
  call_from<kBody, at::TUL_Randf, 0>(cpu);
  // The lane itself starts at 0.5 for each car; only the target is random.
  store_f32(cpu, field(car::lane_target), cpu.regs.fpr[1].ps0);
  store_f32(cpu, field(car::course_pos), 0.0);
  store_f32(cpu, field(car::course_speed), param_f(cpu, param::course_speed));
  store_f32(cpu, field(car::roll), 0.0);
  call_from<kBody, at::TUL_Randf, 1>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  store_f32(cpu, field(car::roll_target),
            ppc::fmsubs(ppc::single_to_double(kRollSpanBits), r, ppc::single_to_double(kRollBaseBits)));
}

// A visible car's joint (child `slot` of the root) shown, set straight and
// given its hazard item.
void show_car(Cpu& cpu, u32 gobj, u32 gp, u32 slot) {
  const u32 root = gobj_object(cpu, gobj);
  // Without a root or a first child the car stays active in its record, but no joint is shown and
  // no hazard item is made.
  if (root == 0) return;
  u32 joint = rt::read32(cpu, root + tul_jobj::child);
  if (joint == 0) return;
  // Slot 0 is the first child and slot n its n-th next sibling, so the order of the joint chain
  // has to match the order of the records.
  for (u32 i = 0; i < slot && joint != 0; ++i) joint = rt::read32(cpu, joint + tul_jobj::next);
  if (joint == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E61D4, kShortChainLine, at::lbl_804D4858});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHidden});
  // Each rotation setter's asserts, then the null check of its dirty test.
  set_joint_euler<kBody, 0, 1>(cpu, kJointTexts, joint, 0, 0.0, joint_header_line::set_rotation_x);
  set_joint_euler<kBody, 1, 4>(cpu, kJointTexts, joint, 1, 0.0, joint_header_line::set_rotation_y);
  set_joint_euler<kBody, 2, 7>(cpu, kJointTexts, joint, 2, 0.0, joint_header_line::set_rotation_z);
  const u32 item = call_from<kBody, at::grMaterial_801C8CFC>(cpu, {0, 1, gp, joint, at::fn_8020DEAC, 0, 0});
  // The result is stored even when it is 0, replacing whatever item an earlier car left in this
  // record.
  rt::write32(cpu, car_at(cpu, gp, slot) + car::hazard_item, item);
  if (item != 0)
    call_from<kBody, at::grMaterial_801C8E28>(cpu, {rt::read32(cpu, car_at(cpu, gp, slot) + car::hazard_item)});
}

// One spawn attempt; counted whether or not a slot was free.
void spawn_car(Cpu& cpu, u32 gobj, u32 gp, i32 count) {
  u32 slot;
  bool placed = true;
  // The first attempt takes the warning record and the fixed first delay; later ones take a random
  // free record and a delay drawn from the two spawn delays.
  if (count != 0) {
    slot = call_from<kBody, at::grTremlowRoute_8020C530>(cpu, {gobj});
    if (slot != kNoPick) clear_byte_bits(cpu, car_at(cpu, gp, slot) + car::flags, car::kWarningCar);
    const u32 a = u32(param_frames(cpu, param::spawn_delay_a)), b = u32(param_frames(cpu, param::spawn_delay_b));
    // The timer is set again even when no record was free, so the next attempt waits a full delay
    // instead of coming in the next frame.
    rt::write16(cpu, gp + tr::spawn_timer, u16(random_between_two_sites<kBody, 0, 1>(cpu, a, b)));
    placed = slot != kNoPick;
  } else {
    set_byte_bits(cpu, car_at(cpu, gp, car::kWarning) + car::flags, car::kWarningCar);
    rt::write16(cpu, gp + tr::spawn_timer, u16(param_frames(cpu, param::first_delay)));
    slot = car::kWarning;
  }
  if (placed) {
    start_car(cpu, gp, slot);
    // The warning record is number 30, which would lead show_car past the thirty car joints, so it
    // is left out here.
    if ((rt::read8(cpu, car_at(cpu, gp, slot) + car::flags) & car::kWarningCar) == 0) show_car(cpu, gobj, gp, slot);
  }
  rt::write16(cpu, gp + tr::car_count, u16(rt::read16(cpu, gp + tr::car_count) + 1));
}

}  // namespace

void grTremlowRoute_8020C140(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grSkelmoCar_801CAFBC>(cpu, {gobj, at::grTw_Route_carJObjIds, kCarJoints, 0});
  // The three splines must be stored before grTremlowRoute_8020C238 runs, since it reads them back
  // to work out the path ends.
  rt::write32(cpu, gp + tr::course_spline, call_from<kBody, at::Ground_801C247C, 0>(cpu, {kSplinePart, 1}));
  rt::write32(cpu, gp + tr::road_edge_0, call_from<kBody, at::Ground_801C247C, 1>(cpu, {kSplinePart, 0}));
  rt::write32(cpu, gp + tr::road_edge_1, call_from<kBody, at::Ground_801C247C, 2>(cpu, {kSplinePart, 2}));
  call_from<kBody, at::grTremlowRoute_8020C238>(cpu, {gobj});
  clear_byte_bits(cpu, gp + tr::flags, tr::kWarningShown);
}

void grTremlowRoute_8020C1DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Spawning comes before moving, so the mover already finds a car started in this frame.
  call_from<kBody, at::grTremlowRoute_8020C85C>(cpu, {gobj});
  call_from<kBody, at::grTremlowRoute_8020CD20>(cpu, {gobj});
}

void grTremlowRoute_8020C210(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Releases the buffer allocated in grTremlowRoute_8020C238; no record may be used after this.
  call_from<kBody, at::TUL_Free>(cpu, {cars(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]))});
}

void grTremlowRoute_8020C238(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  const u32 seam = cpu.regs.gpr[1] + kPathSeam;
  if (root != 0) {
    for (u32 c = rt::read32(cpu, root + tul_jobj::child); c != 0; c = rt::read32(cpu, c + tul_jobj::next)) {
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {c, kHidden});
      set_joint_single<kBody, 0, 0>(cpu, kJointTexts, c, tul_jobj::scale, param_f(cpu, param::car_scale),
                                    kScaleXLine);
      set_joint_single<kBody, 1, 1>(cpu, kJointTexts, c, tul_jobj::scale + 4, param_f(cpu, param::car_scale),
                                    kScaleYLine);
      set_joint_single<kBody, 2, 2>(cpu, kJointTexts, c, tul_jobj::scale + 8, param_f(cpu, param::car_scale),
                                    kScaleZLine);
    }
  }
  rt::write32(cpu, gp + tr::cars, call_from<kBody, at::TUL_MemAlloc>(cpu, {car::kBufferSize}));
  if (cars(cpu, gp) == 0) call_from<kBody, at::__assert, 3>(cpu, {at::lbl_803E61D4, kNoBufferLine, at::lbl_803E623C});
  call_from<kBody, at::memzero>(cpu, {cars(cpu, gp), car::kBufferSize});
  // A timer of 0 is not yet below zero: the first spawner run lowers it to -1 and the second
  // starts a car. The count of 0 makes that car the warning car.
  rt::write16(cpu, gp + tr::spawn_timer, 0);
  rt::write16(cpu, gp + tr::car_count, 0);
  const auto point = [&](u32 out, u32 path, f64 t, u32 site) {
    call_with_floats(cpu, at::splGetSplinePoint, {out, rt::read32(cpu, gp + path)}, {t}, site);
  };
  point(gp + tr::course_start, tr::course_spline, 0.0, 0);
  point(gp + tr::course_end, tr::course_spline, 1.0, 1);
  point(gp + tr::road_start, tr::road_edge_0, 0.0, 2);
  // The road's ends lie midway between its two edges: the second edge's point goes into the frame,
  // is added to the first, and the sum is halved. Edges at x = 10 and x = 30 give 20.
  point(seam, tr::road_edge_1, 0.0, 3);
  call_from<kBody, at::lbVector_Add, 0>(cpu, {gp + tr::road_start, seam});
  halve(cpu, gp + tr::road_start);
  point(gp + tr::road_end, tr::road_edge_0, 1.0, 4);
  point(seam, tr::road_edge_1, 1.0, 5);
  call_from<kBody, at::lbVector_Add, 1>(cpu, {gp + tr::road_end, seam});
  halve(cpu, gp + tr::road_end);
}

// The m-th free record of 0 to 29, m drawn below the number of free ones.
void grTremlowRoute_8020C530(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  u32 free = 0;
  for (u32 j = 0; j < car::kVisible; ++j) free += is_free(cpu, gp, j) ? 1 : 0;
  // With all thirty taken the answer is 0xFFFFFFFF, which spawn_car checks before it touches a
  // record.
  if (free == 0) {
    cpu.regs.gpr[3] = kNoPick;
    return;
  }
  // With records 0 and 2 taken, 28 are free. A draw of 1 passes over record 1, lowering m to 0,
  // skips 2 and answers 3.
  u32 m = call_from<kBody, at::TUL_Randi>(cpu, {free});
  for (u32 j = 0; j < car::kVisible; ++j) {
    if (!is_free(cpu, gp, j)) continue;
    if (m == 0) {
      cpu.regs.gpr[3] = j;
      return;
    }
    --m;
  }
  call_from<kBody, at::__assert>(cpu, {at::lbl_803E61D4, kNoFreeCarLine, at::lbl_804D4860});
  cpu.regs.gpr[3] = 0;
}

// The timer runs while fewer than 1 + the limit cars were tried; a car starts
// in the frame that finds it below zero.
void grTremlowRoute_8020C85C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  const i32 count = i16(rt::read16(cpu, gp + tr::car_count));
  // A limit of 10 gives 11, so attempts run at counts 0 to 10: the warning car and then ten tries
  // for visible cars.
  const f64 limit = ppc::fadds(1.0, param_f(cpu, param::car_limit));
  if (!fcmp_greater(cpu.regs, limit, f64(count))) return;
  const i16 timer = i16(rt::read16(cpu, gp + tr::spawn_timer));
  // The lowered timer is written before spawn_car, which puts the new delay in the same field; the
  // other way round the delay would be overwritten. The test uses the value before lowering, so a
  // timer of 2 starts a car on the fourth run.
  rt::write16(cpu, gp + tr::spawn_timer, u16(rt::read16(cpu, gp + tr::spawn_timer) - 1));
  if (timer < 0) spawn_car(cpu, gobj, gp, i16(rt::read16(cpu, gp + tr::car_count)));
}

// show_car hands this to grMaterial_801C8CFC together with the hazard item's joint; it uses none
// of its own arguments.
void fn_8020DEAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Ground_801C53EC>(cpu, {490002});
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
