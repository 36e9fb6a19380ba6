// The camera modes' frames: fixed, standard, follow, the steered subject
// orbits and the one-player set-ups.
#include "game/tu/vantor__cm__camera/modes.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {
namespace {

// current = (target - current) * rate + current, fused, stored.
f64 eased(f64 target, f64 current, f64 rate) { return ppc::fmadds(ppc::fsubs(target, current), rate, current); }

void ease_vec3(Cpu& cpu, u32 current, u32 target, u32 rate) {
  const f64 k = f32_at(cpu, rate);
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, current + i, eased(f32_at(cpu, target + i), f32_at(cpu, current + i), k));
}

}  // namespace

// Mode 4, the fixed camera, for one frame: both transforms eased toward the
// stage's fixed view, then the quake pass at the targets' distance.
void Camera_8002DDC4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 104, 25, 0x4C);
  const u32 sp = r.gpr[1];
  constexpr u32 F = at::Camera_8002DDC4;
  constexpr u32 main = kCamera + camera::transform;
  constexpr u32 aux = kCamera + camera::aux_transform;
  r.gpr[29] = kCamera;
  call_from<F, at::Camera_80030DF8>(cpu);
  r.gpr[28] = main;
  r.gpr[31] = main + camera_transform::target_interest;
  call_from<F, at::Stage_80224CAC, 0>(cpu, {r.gpr[31]});
  r.gpr[30] = kTuning;
  r.gpr[26] = aux;
  r.gpr[27] = kTuning + 0x74;
  ease_vec3(cpu, main + camera_transform::interest, main + camera_transform::target_interest, r.gpr[27]);
  call_from<F, at::Stage_80224CAC, 1>(cpu, {aux + camera_transform::target_interest});
  ease_vec3(cpu, aux + camera_transform::interest, aux + camera_transform::target_interest, r.gpr[27]);
  const auto fixed_fov = [&](u32 x) {
    store_f32(cpu, x + camera_transform::target_fov, r.fpr[1].ps0);
    store_f32(cpu, x + camera_transform::fov,
              eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                    f32_at(cpu, r.gpr[27])));
  };
  call_guest_at_bl_or_last<F, at::Stage_GetCamFixedFov, 0>(cpu);
  r.gpr[27] = kTuning + 0x7C;
  fixed_fov(main);
  call_guest_at_bl_or_last<F, at::Stage_GetCamFixedFov, 1>(cpu);
  r.gpr[25] = main + camera_transform::target_eye;
  fixed_fov(aux);
  call_from<F, at::Stage_SetVecToFixedCamPos, 0>(cpu, {r.gpr[25]});
  ease_vec3(cpu, main + camera_transform::eye, main + camera_transform::target_eye, kTuning + 0x78);
  r.gpr[27] = kTuning + 0x78;
  call_from<F, at::Stage_SetVecToFixedCamPos, 1>(cpu, {aux + camera_transform::target_eye});
  ease_vec3(cpu, aux + camera_transform::eye, aux + camera_transform::target_eye, r.gpr[27]);
  const u32 d = sp + 0x0C;
  call_from<F, at::lbVector_Diff>(cpu, {r.gpr[31], r.gpr[25], d});
  const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, d + i), f32_at(cpu, d + i)); };
  const f64 a = sq(0), b = sq(4), c = sq(8);
  const f64 s = ppc::fadds(c, ppc::fadds(a, b));
  r.fpr[1] = {s, s};
  call_guest_at_bl_or_last<F, at::sqrtf__Ff>(cpu);
  store_f32(cpu, sp + 0x30 + kBoundsDistance, r.fpr[1].ps0);
  call_from<F, at::Camera_UpdateQuakes>(cpu, {sp + 0x30});
  call_from<F, at::Camera_ApplyQuake>(cpu, {sp + 0x30, r.gpr[28]});
  leave_saved_frame(cpu, frame);
}

namespace {

// Where one caller of the standard two-view sequence keeps it: the function
// whose call sites it uses, its frame slots, its register roles, and how many
// calls to the sequence's first callees that function makes before it.
struct StandardFrame {
  u32 function;
  u32 bounds_a, bounds_b;        // SubjectBounds with the main and the auxiliary transform
  u32 position_a, position_b;    // player 1's position copies of the two hold tests
  u32 conversion;                // integer-to-float doubleword
  u32 main_reg, aux_reg;         // &transform, &aux_transform
  u32 fov_reg, rate_reg;         // the two tuning words
  u32 count_reg;                 // &bounds_width_count in the statistics
  u32 earlier_screen_shifts;     // calls to Camera_80030DF8 before the sequence
  u32 earlier_box_refreshes;     // to Camera_800293E0
  u32 earlier_gathers;           // to Camera_8002958C
};

// One transform of the standard update: its subjects' bounds, the standard
// field of view eased in, the fitted distance, and (unless player 1 holds it
// off the play plane) the new targets kept inside the stage's bounds.
template <StandardFrame S, u32 K>
void frame_standard_transform(Cpu& cpu, u32 bounds, u32 x, u32 position) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  call_from<F, at::Camera_8002958C, K + S.earlier_gathers>(cpu, {bounds, x});
  if (K == 0) {
    r.gpr[3] = kTuning;
    r.gpr[S.fov_reg] = kTuning + 0x40;
    r.gpr[S.rate_reg] = kTuning + 0x44;
  }
  store_f32(cpu, x + camera_transform::target_fov, f32_at(cpu, r.gpr[S.fov_reg]));
  const f64 fov = eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                        f32_at(cpu, r.gpr[S.rate_reg]));
  r.fpr[0] = {fov, fov};
  store_f32(cpu, x + camera_transform::fov, fov);
  call_from<F, at::Camera_80029BC4, K>(cpu, {bounds, x});
  r.gpr[0] = 0;
  if (call_from<F, at::Camera_80030AF8, K>(cpu) != 0) {
    const u32 fighter = call_from<F, at::Ground_GetP1Fighter, K>(cpu);
    if (fighter != 0) {
      call_from<F, at::ftLib_GetPos, K>(cpu, {fighter, position});
      f64 depth = f32_at(cpu, position + 8);
      if (depth < f32_at(cpu, r.gpr[2] - 31692)) depth = ppc::fneg(depth);
      r.gpr[0] = depth > f32_at(cpu, r.gpr[2] - 31600) ? 1 : 0;
    }
  }
  if (r.gpr[0] == 0) {
    call_from<F, at::Camera_80029CF8, K>(cpu, {bounds, x});
    call_from<F, at::Camera_8002A768, K>(cpu, {x, 0});
  }
}

template <u32 F, u32 K>
void smooth_transform(Cpu& cpu, u32 bounds, u32 x) {
  call_guest_at_bl_or_last<F, at::Stage_GetCamTrackSmooth, 2 * K>(cpu);
  cpu.regs.gpr[3] = bounds;
  cpu.regs.gpr[4] = x;
  call_guest_at_bl_or_last<F, at::Camera_80029AAC, K>(cpu);
  call_guest_at_bl_or_last<F, at::Stage_GetCamTrackSmooth, 2 * K + 1>(cpu);
  cpu.regs.gpr[3] = bounds;
  cpu.regs.gpr[4] = x;
  call_guest_at_bl_or_last<F, at::Camera_80029C88, K>(cpu);
}

// The standard two-view sequence inside an open frame: both transforms
// framed on the subjects, the zoom, smoothing and quakes, and the running
// mean of the stage's camera-bounds width.
template <StandardFrame S>
void run_standard_sequence(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  const u32 sp = r.gpr[1];
  const u32 bounds_a = sp + S.bounds_a, bounds_b = sp + S.bounds_b;
  call_from<F, at::Camera_80030DF8, S.earlier_screen_shifts>(cpu);
  call_from<F, at::Camera_800293E0, S.earlier_box_refreshes>(cpu);
  call_from<F, at::Camera_8002B0E0>(cpu);
  r.gpr[S.main_reg] = kCamera + camera::transform;
  frame_standard_transform<S, 0>(cpu, bounds_a, r.gpr[S.main_reg], sp + S.position_a);
  r.gpr[S.aux_reg] = kCamera + camera::aux_transform;
  frame_standard_transform<S, 1>(cpu, bounds_b, r.gpr[S.aux_reg], sp + S.position_b);
  const u32 x = r.gpr[S.main_reg];
  if (f32_at(cpu, r.gpr[2] - 31708) == f32_at(cpu, kCamera + camera::zoom_factor)) {
    const f64 dx = ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye), f32_at(cpu, x + camera_transform::target_interest));
    const f64 dy =
        ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye + 4), f32_at(cpu, x + camera_transform::target_interest + 4));
    const f64 dz =
        ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye + 8), f32_at(cpu, x + camera_transform::target_interest + 8));
    const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    r.fpr[1] = {q, q};
    call_guest_at_bl_or_last<F, at::sqrtf__Ff>(cpu);
    store_f32(cpu, kCamera + camera::zoom_base_distance, r.fpr[1].ps0);
  }
  call_from<F, at::Camera_8002B1F8>(cpu, {x});
  smooth_transform<F, 0>(cpu, bounds_a, x);
  smooth_transform<F, 1>(cpu, bounds_b, r.gpr[S.aux_reg]);
  call_from<F, at::Camera_UpdateQuakes>(cpu, {bounds_a});
  call_from<F, at::Camera_ApplyQuake>(cpu, {bounds_a, x});
  r.gpr[S.count_reg] = kCamera + camera::bounds_width_count;
  const u32 count = kCamera + camera::bounds_width_count;
  r.gpr[0] = u32(i32(i16(rt::read16(cpu, count))));
  if (i32(r.gpr[0]) > 1000) {
    store_f32(cpu, kCamera + camera::bounds_width_sum, f32_at(cpu, kCamera + camera::bounds_width_mean));
    r.gpr[0] = 1;
    rt::write16(cpu, count, 1);
  }
  call_from<F, at::Stage_GetCamBoundsLeftOffset>(cpu);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  call_from<F, at::Stage_GetCamBoundsRightOffset>(cpu);
  const f64 width = ppc::fsubs(r.fpr[1].ps0, r.fpr[31].ps0);
  r.gpr[0] = 0x43300000;
  store_f32(cpu, kCamera + camera::bounds_width_sum, ppc::fadds(f32_at(cpu, kCamera + camera::bounds_width_sum), width));
  rt::write16(cpu, count, u16(i16(rt::read16(cpu, count)) + 1));
  r.gpr[3] = u32(i32(i16(rt::read16(cpu, count)))) ^ 0x80000000u;
  const f64 magic = f64_at(cpu, r.gpr[2] - 31680);
  rt::write32(cpu, sp + S.conversion + 4, r.gpr[3]);
  rt::write32(cpu, sp + S.conversion, r.gpr[0]);
  const f64 n = ppc::fsubs(f64_at(cpu, sp + S.conversion), magic);
  store_f32(cpu, kCamera + camera::bounds_width_mean, ppc::fdivs(f32_at(cpu, kCamera + camera::bounds_width_sum), n));
}

constexpr StandardFrame kStandardFrame{at::Camera_8002B3D4, 68, 44, 28, 12, 96, 30, 27, 29, 28, 27, 0, 0, 0};

}  // namespace

// The standard camera, mode 0.
void Camera_8002B3D4(Cpu& cpu) {
  cpu.regs.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 136, 27, 108);
  save_fpr(cpu, 31, 128);
  cpu.regs.gpr[31] = kCamera;
  run_standard_sequence<kStandardFrame>(cpu);
  restore_fpr(cpu, 31, 128);
  leave_saved_frame(cpu, frame);
}

namespace {

// v clamped to [low, high], the upper limit tested first; a clamp stores the limit.
void clamp_single(Cpu& cpu, u32 v, u32 high, u32 low) {
  const f64 x = f32_at(cpu, v);
  if (x > f32_at(cpu, high)) store_f32(cpu, v, f32_at(cpu, high));
  else if (x < f32_at(cpu, low)) store_f32(cpu, v, f32_at(cpu, low));
}

void clamp_to_box(Cpu& cpu, u32 point, u32 limits) {
  clamp_single(cpu, point, limits + limits_right, limits + limits_left);
  clamp_single(cpu, point + 4, limits + limits_top, limits + limits_bottom);
  clamp_single(cpu, point + 8, limits + kRangeMax, limits + kRangeMin);
}

// The root of a squared length above the limit constant, through its stack
// slot; below it the square itself.
f64 limits_root(Cpu& cpu, f64 q, u32 slot) {
  if (!(q > f32_at(cpu, cpu.regs.gpr[2] - 31692))) return q;
  const f64 root = refine_sqrtf(q, 3, f64_at(cpu, cpu.regs.gpr[2] - 31592), f64_at(cpu, cpu.regs.gpr[2] - 31584));
  store_f32(cpu, slot, root);
  return f32_at(cpu, slot);
}

}  // namespace

// The steered cameras' limits applied: the record refreshed, the followed
// point and the interest kept in its box, the eye offset's pitch and yaw
// turned back within the angle limits.
void Camera_8002C5B4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002C5B4;
  const SavedFrame frame = enter_saved_frame(cpu, 104, 26, 72);
  save_fpr(cpu, 31, 96);
  const u32 sp = r.gpr[1];
  r.gpr[26] = r.gpr[3];
  const u32 limits = r.gpr[26];
  r.gpr[12] = rt::read32(cpu, limits + kBoundsFn);
  r.gpr[3] = 0x80450000;
  r.gpr[31] = kCamera;
  if (r.gpr[12] != 0) {
    r.gpr[3] = limits;
    call_pointer_from<F>(cpu, r.gpr[12]);
  }
  r.gpr[30] = kCamera + camera::subject_focus;
  clamp_to_box(cpu, r.gpr[30], limits);
  r.gpr[29] = kCamera + camera::focus_interest_offset;
  const u32 p = sp + 52;
  copy_words(cpu, p, r.gpr[29]);
  call_from<F, at::lbVector_Add>(cpu, {p, r.gpr[30]});
  clamp_to_box(cpu, p, limits);
  call_from<F, at::lbVector_Sub>(cpu, {p, r.gpr[30]});
  r.gpr[28] = kCamera + camera::focus_eye_offset;
  r.gpr[27] = r.gpr[28] + 4;
  r.gpr[30] = r.gpr[28] + 8;
  copy_words(cpu, r.gpr[29], p);
  const u32 eye = r.gpr[28];
  const auto sq = [&](u32 off) { return ppc::fmuls(f32_at(cpu, eye + off), f32_at(cpu, eye + off)); };
  limits_root(cpu, ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4))), sp + 16);
  const f64 horizontal = limits_root(cpu, ppc::fadds(sq(0), sq(8)), sp + 24);
  r.fpr[31].ps0 = horizontal;
  const u32 axis1 = sp + 40, axis2 = sp + 28;
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {eye, kCamera + camera::follow_up, axis1});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {axis1});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {axis1, eye, axis2});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {axis2});
  const auto angle = [&](f64 y, f64 x) {
    r.fpr[1] = {y, y};
    r.fpr[2] = {x, x};
  };
  // 1 past the upper limit, 2 past the lower one (the rotation then set up), else 0.
  const auto turn_back = [&](f64 a, u32 upper, u32 lower, u32 axis) {
    const f64 high = f32_at(cpu, limits + upper);
    u32 side = 0;
    f64 amount = 0.0;
    if (a > high) {
      side = 1;
      amount = ppc::fsubs(high, a);
    } else if (const f64 low = ppc::fneg(f32_at(cpu, limits + lower)); a < low) {
      side = 2;
      amount = ppc::fsubs(low, a);
    }
    r.gpr[3] = side != 0 ? eye : r.gpr[3];
    r.gpr[4] = side != 0 ? axis : r.gpr[4];
    if (side != 0) r.fpr[1] = {amount, amount};
    return side;
  };
  angle(f32_at(cpu, eye + 4), r.fpr[31].ps0);
  call_guest_at_bl_or_last<F, at::atan2f, 0>(cpu);
  // Each limit has its own call site.
  switch (turn_back(r.fpr[1].ps0, 0x1C, 0x18, axis1)) {
    case 1: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 0>(cpu); break;
    case 2: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 1>(cpu); break;
    default: break;
  }
  angle(f32_at(cpu, eye), f32_at(cpu, eye + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 1>(cpu);
  switch (turn_back(r.fpr[1].ps0, 0x20, 0x24, axis2)) {
    case 1: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 2>(cpu); break;
    case 2: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 3>(cpu); break;
    default: break;
  }
  restore_fpr(cpu, 31, 96);
  leave_saved_frame(cpu, frame);
}

namespace {

// `current` moved by the ease fraction of its way to `target` through the
// difference at `d`.
template <u32 Caller, u32 K>
void ease_by_difference(Cpu& cpu, u32 current, u32 target, u32 d, u32 rate) {
  call_from<Caller, at::lbVector_Diff, K>(cpu, {target, current, d});
  const f64 k = f32_at(cpu, rate);
  cpu.regs.fpr[1] = {k, k};
  for (u32 i = 0; i < 12; i += 4) {
    const f64 v = ppc::fmuls(f32_at(cpu, d + i), k);
    cpu.regs.fpr[0] = {v, v};
    store_f32(cpu, d + i, v);
  }
  call_from<Caller, at::lbVector_Add, K + 2>(cpu, {current, d});
}

// The targets at the focus: interest = focus + interest offset, eye =
// interest + eye offset (word copies, then F's first two vector adds).
template <u32 F>
void aim_at_focus(Cpu& cpu, u32 interest, u32 eye) {
  copy_words(cpu, interest, kCamera + camera::subject_focus);
  call_from<F, at::lbVector_Add, 0>(cpu, {interest, kCamera + camera::focus_interest_offset});
  copy_words(cpu, eye, interest);
  call_from<F, at::lbVector_Add, 1>(cpu, {eye, kCamera + camera::focus_eye_offset});
}

}  // namespace

// The follow camera, mode 5, for one frame: the pad's steering, the followed
// subject as a point within the mode's limits, the targets from it and the
// offsets, the view eased toward them, then the quakes.
void Camera_8002C908(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002C908;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 112, 26, 88);
  const u32 sp = r.gpr[1];
  const u32 bounds = sp + 64;
  r.gpr[31] = kCamera;
  call_from<F, at::Camera_80030DF8>(cpu);
  call_from<F, at::Camera_800293E0>(cpu);
  r.gpr[30] = kCamera + camera::transform;
  call_from<F, at::Camera_8002958C>(cpu, {bounds, r.gpr[30]});
  call_from<F, at::Camera_8002C1A8>(cpu);
  r.gpr[27] = kCamera + camera::subject_focus;
  r.gpr[28] = kCamera + camera::follow_slot;
  for (;;) {
    r.gpr[29] = 1;
    const u32 slot = u32(i32(i8(rt::read8(cpu, r.gpr[28]))));
    ppc::cmpw(r, 0, slot, camera::kNoSlot);
    if (slot == camera::kNoSlot) {
      r.gpr[29] = 0;
    } else if (slot == camera::kStagePointSlot) {
      call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {r.gpr[27]});
    } else {
      const u32 entity = call_from<F, at::Player_GetEntity>(cpu, {slot});
      const u32 box = entity != 0 ? call_from<F, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
      if (box == 0) r.gpr[29] = 0;
      else copy_words(cpu, r.gpr[27], box + camera_box::bone_pos);
    }
    if (r.gpr[29] != 0) break;
    const u32 next = call_from<F, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[28])))), 1});
    r.gpr[0] = u32(i32(i8(next)));
    rt::write8(cpu, r.gpr[28], u8(next));
  }
  call_from<F, at::Camera_8002C5B4>(cpu, {kCamera + camera::follow_limits});
  const u32 interest = r.gpr[30] + camera_transform::target_interest;
  const u32 eye = r.gpr[30] + camera_transform::target_eye;
  r.gpr[26] = interest;
  r.gpr[27] = eye;
  aim_at_focus<F>(cpu, interest, eye);
  r.gpr[29] = kTuning;
  ease_by_difference<F, 0>(cpu, r.gpr[30] + camera_transform::eye, eye, sp + 28, kTuning + 0x84);
  r.gpr[27] = kTuning + 0x84;
  ease_by_difference<F, 1>(cpu, r.gpr[30], interest, sp + 16, kTuning + 0x84);
  const u32 x = r.gpr[30];
  store_f32(cpu, x + camera_transform::target_fov, f32_at(cpu, kCamera + camera::follow_fov));
  store_f32(cpu, x + camera_transform::fov,
            eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                  tuning(cpu, 0x88)));
  call_from<F, at::Camera_UpdateQuakes>(cpu, {bounds});
  call_from<F, at::Camera_ApplyQuake>(cpu, {bounds, r.gpr[30]});
  leave_saved_frame(cpu, frame);
}

namespace {

// Whether the subject slot names a player with a camera subject that is awake;
// a player with a subject has its position copied to the focus on the way.
template <u32 F>
bool subject_slot_usable(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 slot = u32(i32(i8(rt::read8(cpu, r.gpr[29]))));
  r.gpr[28] = 1;
  if (slot == camera::kNoSlot) {
    r.gpr[28] = 0;
  } else {
    const u32 entity = call_from<F, at::Player_GetEntity, 0>(cpu, {slot});
    const u32 box = entity != 0 ? call_from<F, at::ftLib_GetCameraSubject, 0>(cpu, {entity}) : 0;
    if (box == 0) r.gpr[28] = 0;
    else copy_words(cpu, r.gpr[27], box + camera_box::bone_pos);
  }
  if (r.gpr[28] == 0) return false;
  const u32 entity = call_from<F, at::Player_GetEntity, 1>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[29]))))});
  return entity != 0 && call_from<F, at::ftLib_IsSleeping>(cpu, {entity}) == 0;
}

// Whether a subject's box lies inside the stage's camera bounds with an
// absolute depth below the limit at r2 + depth_limit.
template <u32 F>
bool box_near_plane(Cpu& cpu, u32 box, u32 depth_limit) {
  if (call_from<F, at::Camera_80029124>(cpu, {box + camera_box::bone_pos, 0}) != 0) return false;
  f64 depth = f32_at(cpu, box + camera_box::bone_pos + 8);
  if (depth < f32_at(cpu, cpu.regs.gpr[2] - 31692)) depth = ppc::fneg(depth);
  return depth < f32_at(cpu, cpu.regs.gpr[2] + depth_limit);
}

// The subject's camera box when the subject camera can follow it this frame:
// a framed player box of kind 0, inside the stage's camera bounds and nearer
// the play plane than the plane depth; otherwise 0.
template <u32 F, u32 K>
u32 followable_box(Cpu& cpu) {
  const u32 slot = u32(i32(i8(rt::read8(cpu, kCamera + camera::subject_slot))));
  if (slot == camera::kStagePointSlot || slot == camera::kNoSlot) return 0;
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {slot});
  if (entity == 0) return 0;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity});
  if (box == 0 || call_from<F, at::Camera_8002928C>(cpu, {box}) == 0) return 0;
  if (rt::read32(cpu, box + camera_box::kind) != 0) return 0;
  return box_near_plane<F>(cpu, box, u32(-31600)) ? box : 0;
}

constexpr StandardFrame kPadSteeredStandardFrame{at::Camera_8002CDDC, 44, 68, 28, 12, 144, 30, 28, 26, 27, 26, 1, 1, 1};

}  // namespace

// The pad-steered subject camera: the subject slot stepped to a followable
// player, the pad's steering, then the main transform pointed at the subject
// or, without one this frame, the standard two-view sequence.
void Camera_8002CDDC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002CDDC;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 184, 26, 152);
  save_fpr(cpu, 31, 176);
  const u32 sp = r.gpr[1];
  r.gpr[31] = kCamera;
  call_from<F, at::Camera_80030DF8, 0>(cpu);
  call_from<F, at::Camera_800293E0, 0>(cpu);
  r.gpr[30] = kCamera + camera::transform;
  call_from<F, at::Camera_8002958C, 0>(cpu, {sp + 120, r.gpr[30]});
  r.gpr[29] = kCamera + camera::subject_slot;
  if (rt::read8(cpu, r.gpr[29]) != camera::kNoSlot) {
    r.gpr[27] = kCamera + camera::subject_focus;
    for (;;) {
      if (i8(rt::read8(cpu, r.gpr[29])) != camera::kStagePointSlot && subject_slot_usable<F>(cpu)) break;
      const u32 next = call_from<F, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[29])))), 1});
      rt::write8(cpu, r.gpr[29], u8(next));
    }
  }
  call_from<F, at::Camera_8002CB0C>(cpu, {sp + 120});
  r.gpr[26] = followable_box<F, 2>(cpu);
  if (r.gpr[26] == 0) {
    run_standard_sequence<kPadSteeredStandardFrame>(cpu);
  } else {
    call_from<F, at::Camera_8002C5B4>(cpu, {kCamera + camera::follow_limits});
    const u32 x = r.gpr[30];
    const u32 interest = x + camera_transform::target_interest;
    const u32 eye = x + camera_transform::target_eye;
    r.gpr[26] = interest;
    r.gpr[27] = interest;
    r.gpr[28] = eye;
    aim_at_focus<F>(cpu, interest, eye);
    r.gpr[27] = x + camera_transform::eye;
    r.gpr[29] = kTuning;
    r.gpr[28] = kTuning + 0x84;
    ease_by_difference<F, 0>(cpu, r.gpr[27], eye, sp + 108, r.gpr[28]);
    ease_by_difference<F, 1>(cpu, x, interest, sp + 96, r.gpr[28]);
    store_f32(cpu, x + camera_transform::target_fov, tuning(cpu, 0x6C));
    store_f32(cpu, x + camera_transform::fov,
              eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                    tuning(cpu, 0x70)));
  }
  restore_fpr(cpu, 31, 176);
  leave_saved_frame(cpu, frame);
}

namespace {

// A guest function of one float called from F's K-th call site to it.
template <u32 F, u32 Target, u32 K>
f64 float_call(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1] = {x, x};
  call_guest_at_bl_or_last<F, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The followed slot's camera box through F's K-th calls, or 0.
template <u32 F, u32 K>
u32 subject_box(Cpu& cpu) {
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {u32(i32(i8(rt::read8(cpu, cpu.regs.gpr[29]))))});
  return entity != 0 ? call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity}) : 0;
}

// The orbit distance at which the subject's size fills the target field of
// view; the default distance when the slot names no player with a box.
template <u32 F>
f64 orbit_distance(Cpu& cpu, u32 x) {
  const f64 fallback = f32_at(cpu, cpu.regs.gpr[2] - 31620);
  const i32 slot = i8(rt::read8(cpu, cpu.regs.gpr[29]));
  if (slot == camera::kStagePointSlot || slot == camera::kNoSlot || slot < 0 || slot >= 6) return fallback;
  const u32 box = subject_box<F, 2>(cpu);
  if (box == 0) return fallback;
  const f64 angle = ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31616), f32_at(cpu, x + camera_transform::target_fov));
  const f64 t = float_call<F, at::tanf, 0>(cpu, angle);
  return ppc::fdivs(ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31544), f32_at(cpu, box + camera_box::size)), t);
}

// The eye target on the sphere of the distance around the interest target at
// the stored orbit angles, each angle read right before its call.
template <u32 F, u32 K>
void place_orbit_eye(Cpu& cpu, u32 x, f64 distance) {
  const u32 pitch = kCamera + camera::subject_pitch, yaw = kCamera + camera::subject_yaw;
  const u32 eye = x + camera_transform::target_eye, interest = x + camera_transform::target_interest;
  const f64 h = ppc::fmuls(distance, float_call<F, at::cosf, K>(cpu, f32_at(cpu, pitch)));
  cpu.regs.fpr[31].ps0 = h;
  // Each interest coordinate is read after its call.
  const f64 sin_yaw = float_call<F, at::sinf, K>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, eye, ppc::fmadds(h, sin_yaw, f32_at(cpu, interest)));
  const f64 sin_pitch = float_call<F, at::sinf, K + 1>(cpu, f32_at(cpu, pitch));
  store_f32(cpu, eye + 4, ppc::fmadds(distance, sin_pitch, f32_at(cpu, interest + 4)));
  const f64 cos_yaw = float_call<F, at::cosf, K + 1>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, eye + 8, ppc::fmadds(h, cos_yaw, f32_at(cpu, interest + 8)));
}

// An angle kept within [-Lower(), Upper()], the upper limit tested first;
// each stored limit comes from a second call of its getter.
template <u32 F, u32 Upper, u32 Lower>
void clamp_orbit_angle(Cpu& cpu, u32 angle) {
  call_guest_at_bl_or_last<F, Upper, 0>(cpu);
  if (f32_at(cpu, angle) > cpu.regs.fpr[1].ps0) {
    call_guest_at_bl_or_last<F, Upper, 1>(cpu);
    store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
    return;
  }
  call_guest_at_bl_or_last<F, Lower, 0>(cpu);
  if (f32_at(cpu, angle) < ppc::fneg(cpu.regs.fpr[1].ps0)) {
    call_guest_at_bl_or_last<F, Lower, 1>(cpu);
    store_f32(cpu, angle, ppc::fneg(cpu.regs.fpr[1].ps0));
  }
}

// The orbit modes' common end: the orbit field of view eased in, the distance
// that fits the subject, the angles (clamped to the stage's limits where the
// mode asks), the eye target on the sphere and the eye eased toward it.
template <u32 F, u32 FirstTrigCall, bool Clamped>
void orbit_subject(Cpu& cpu, u32 x) {
  store_f32(cpu, x + camera_transform::target_fov, tuning(cpu, 0x6C));
  store_f32(cpu, x + camera_transform::fov,
            eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                  tuning(cpu, 0x70)));
  const f64 distance = orbit_distance<F>(cpu, x);
  cpu.regs.fpr[30].ps0 = distance;
  if constexpr (Clamped) {
    clamp_orbit_angle<F, at::Stage_GetCamAngleRadiansUp, at::Stage_GetCamAngleRadiansDown>(
        cpu, kCamera + camera::subject_pitch);
    clamp_orbit_angle<F, at::Stage_GetCamAngleRadiansLeft, at::Stage_GetCamAngleRadiansRight>(
        cpu, kCamera + camera::subject_yaw);
  }
  place_orbit_eye<F, FirstTrigCall>(cpu, x, distance);
  ease_vec3(cpu, x + camera_transform::eye, x + camera_transform::target_eye, kTuning + 0x68);
}

// The orbit modes' frame: the orbit when Orbits finds a subject to orbit,
// the interest aimed at the subject's box, then the common orbit end;
// otherwise the standard two-view sequence.
template <StandardFrame S, u32 FirstSaved, u32 SaveOffset, bool (*Orbits)(Cpu&), void (*AimInterest)(Cpu&, u32, u32),
          u32 FirstTrigCall, bool Clamped>
void run_orbit_mode(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 176, FirstSaved, SaveOffset);
  save_fpr(cpu, 31, 168);
  save_fpr(cpu, 30, 160);
  r.gpr[31] = kCamera;
  r.gpr[29] = kCamera + camera::subject_slot;
  if (!Orbits(cpu)) {
    run_standard_sequence<S>(cpu);
  } else {
    // The orbit's screen shift comes before the standard sequence's.
    call_from<F, at::Camera_80030DF8, 0>(cpu);
    const u32 x = kCamera + camera::transform;
    const u32 box = subject_box<F, 1>(cpu);
    if (box != 0) AimInterest(cpu, x, box);
    orbit_subject<F, FirstTrigCall, Clamped>(cpu, x);
  }
  restore_fpr(cpu, 30, 160);
  restore_fpr(cpu, 31, 168);
  leave_saved_frame(cpu, frame);
}

constexpr StandardFrame kShiftedOrbitStandardFrame{at::Camera_8002D318, 44, 68, 28, 12, 128, 30, 26, 27, 28, 26, 1, 0, 0};

// An awake subject whose box fails the framing test, inside the camera
// bounds and within the orbit depth limit.
bool shifted_orbit_follows(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002D318;
  const u32 entity = call_from<F, at::Player_GetEntity>(cpu, {u32(i32(i8(rt::read8(cpu, cpu.regs.gpr[29]))))});
  if (entity == 0 || call_from<F, at::ftLib_IsSleeping>(cpu, {entity}) != 0) return false;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject>(cpu, {entity});
  return box != 0 && call_from<F, at::Camera_8002928C>(cpu, {box}) == 0 && box_near_plane<F>(cpu, box, u32(-31636));
}

// The interest target moved sideways from the bone, across the heading, by a
// multiple of the subject's size; the interest eased toward it.
void aim_shifted_interest(Cpu& cpu, u32 x, u32 box) {
  constexpr u32 F = at::Camera_8002D318;
  const f64 shift = ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31664), f32_at(cpu, box + camera_box::size));
  cpu.regs.fpr[31].ps0 = shift;
  const u32 yaw = kCamera + camera::subject_yaw, interest = x + camera_transform::target_interest;
  const f64 c = float_call<F, at::cosf, 0>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, interest, ppc::fnmsubs(shift, c, f32_at(cpu, box + camera_box::bone_pos)));
  store_f32(cpu, interest + 4, f32_at(cpu, box + camera_box::bone_pos + 4));
  const f64 s = float_call<F, at::sinf, 0>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, interest + 8, ppc::fmadds(shift, s, f32_at(cpu, box + camera_box::bone_pos + 8)));
  ease_vec3(cpu, x, interest, kTuning + 0x64);
}

}  // namespace

// Subject orbit with the interest shifted sideways, at the stored angles unclamped.
void Camera_8002D318(Cpu& cpu) {
  run_orbit_mode<kShiftedOrbitStandardFrame, 26, 136, shifted_orbit_follows, aim_shifted_interest, 1, false>(cpu);
}

namespace {

constexpr StandardFrame kLimitedOrbitStandardFrame{at::Camera_8002D85C, 44, 68, 28, 12, 128, 28, 27, 29, 30, 27, 1, 0, 0};

// A subject box inside the camera bounds and nearer than the plane depth.
bool limited_orbit_follows(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002D85C;
  cpu.regs.gpr[30] = subject_box<F, 0>(cpu);
  return cpu.regs.gpr[30] != 0 && box_near_plane<F>(cpu, cpu.regs.gpr[30], u32(-31600));
}

// The interest target on the bone; the interest eased toward it.
void aim_interest_at_bone(Cpu& cpu, u32 x, u32 box) {
  copy_vec3(cpu, x + camera_transform::target_interest, box + camera_box::bone_pos);
  ease_vec3(cpu, x, x + camera_transform::target_interest, kTuning + 0x64);
}

}  // namespace

// Subject orbit with the stored angles clamped in place to the stage's limits.
void Camera_8002D85C(Cpu& cpu) {
  run_orbit_mode<kLimitedOrbitStandardFrame, 27, 140, limited_orbit_follows, aim_interest_at_bone, 0, true>(cpu);
}

// Mode 2: one player's slot and controller port, level angles.
void Camera_8002F784(Cpu& cpu) {
  rt::write32(cpu, kCamera + camera::mode, 2);
  set_slot_and_port(cpu, camera::subject_slot, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  store_f32(cpu, kCamera + camera::subject_pitch, 0.0);
  store_f32(cpu, kCamera + camera::subject_yaw, 0.0);
}

namespace {

// A random pitch within pi/16 of level: mode 3's K-th random number.
template <u32 K>
f64 random_pitch(Cpu& cpu) {
  constexpr f64 kPi = 3.141592653589793;
  const f64 u = float_result<at::Camera_8002F7AC, at::TUL_Randf, K>(cpu);
  return ppc::frsp(ppc::fmsub(ppc::fdiv(kPi, 8.0), u, ppc::fdiv(kPi, 16.0)));
}

}  // namespace

// Mode 3: one player's slot from random angles, the side following the
// subject's facing (reversed one time in four).
void Camera_8002F7AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, kCamera + camera::mode, 3);
  rt::write8(cpu, kCamera + camera::subject_slot, u8(cpu.regs.gpr[3]));
  const u32 entity =
      call_from<kBody, at::Player_GetEntity>(cpu, {u32(i32(i8(rt::read8(cpu, kCamera + camera::subject_slot))))});
  const u32 box = entity != 0 ? call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
  if (box == 0) {
    store_f32(cpu, kCamera + camera::subject_pitch, random_pitch<0>(cpu));
    const f64 u2 = float_result<at::Camera_8002F7AC, at::TUL_Randf, 1>(cpu);
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::frsp(ppc::fmsub(6.283185307179586, u2, 3.141592653589793)));
    return;
  }
  const f64 facing = f32_at(cpu, box + kBoxFacing);
  f64 o;
  if (facing > 0.0) o = 1.0;
  else if (facing < 0.0) o = -1.0;
  else o = call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0 ? 1.0 : -1.0;
  const f64 t = ppc::fmuls(4.0, float_result<at::Camera_8002F7AC, at::TUL_Randf, 2>(cpu));
  const f64 side = t < 1.0 ? -o : o;
  const f64 u = float_result<at::Camera_8002F7AC, at::TUL_Randf, 3>(cpu);
  if (side > 0.0) {
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::fmuls(u, float_result(cpu, at::Stage_GetCamAngleRadiansLeft)));
  } else {
    const f64 a = float_result(cpu, at::Stage_GetCamAngleRadiansRight);
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::fmuls(u, ppc::fneg(a)));
  }
  store_f32(cpu, kCamera + camera::subject_pitch, random_pitch<4>(cpu));
}

// Mode 7: one player followed from the present view direction, at the
// distance that fits its subject into the field of view.
void Camera_8002FEEC(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002FEEC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 slot = cpu.regs.gpr[3];
  const u32 interest = sp + 0x18, eye = sp + 0x24;
  const u32 dbg = at::cm_80453004;
  if (call_from<F, at::Player_GetEntity, 0>(cpu, {slot}) == 0) return;
  const u32 box =
      call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {call_from<F, at::Player_GetEntity, 1>(cpu, {slot})});
  if (box == 0) return;
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  if (mode == 7) return;
  if (mode <= 1) rt::write32(cpu, dbg + kSavedMode, mode);
  rt::write32(cpu, kCamera + camera::mode, 7);
  rt::write32(cpu, dbg + kDebugSlot, slot);
  const f64 tangent = tan_of(cpu, ppc::fmuls(ppc::single_to_double(kDegree),
                                             f32_at(cpu, kCamera + camera::transform + camera_transform::target_fov)));
  f64 u = ppc::fdivs(ppc::fmuls(2.0, f32_at(cpu, box + camera_box::size)), tangent);
  for (const u32 off : {0x10u, 0x0Cu, 0x08u}) store_f32(cpu, dbg + off, 0.0);
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  const f64 fov = cpu.regs.fpr[1].ps0;
  rt::guest_memmove(cpu, dbg + 0x20, interest, 12);
  rt::guest_memmove(cpu, dbg + 0x2C, eye, 12);
  store_f32(cpu, dbg + 0x38, fov);
  const u32 dir = dbg + kEyeDir;
  call_from<kBody, at::lbVector_Diff>(cpu, {eye, interest, dir});
  const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, dir + i), f32_at(cpu, dir + i)); };
  const f64 q = ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4)));
  cpu.regs.fpr[1] = {q, q};
  u = ppc::fdivs(u, float_result(cpu, at::sqrtf__Ff));
  scale_vec3(cpu, dir, u);
}

// Mode 8: the camera freed at its present place.
void Camera_8003006C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 dbg = at::cm_80453004;
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  if (mode == 8) return;
  if (mode <= 1) rt::write32(cpu, dbg + kSavedMode, mode);
  rt::write32(cpu, kCamera + camera::mode, 8);
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, dbg + 0x3C});
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, dbg + 0x48});
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  store_f32(cpu, dbg + 0x54, cpu.regs.fpr[1].ps0);
}

void Camera_800300F0(Cpu& cpu) {
  rt::write32(cpu, kCamera + camera::mode, rt::read32(cpu, at::cm_80453004 + kSavedMode));
}

// The camera-bone position of the fighter mode 7 follows.
void Camera_8003019C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, at::cm_80453004 + kDebugSlot)});
  cpu.regs.gpr[3] = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) + camera_box::bone_pos;
}

}  // namespace korv::game::tu::u_vantor_cm_camera
