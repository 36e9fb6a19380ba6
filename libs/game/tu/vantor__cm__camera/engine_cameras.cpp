// A transform kept inside the stage by its frustum's corners and handed to
// the engine cameras as the mode asks.
#include "game/tu/vantor__cm__camera/engine_cameras.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {
namespace {

// One frustum corner ray of the bounds correction: opened by the half
// angles, squeezed by the aspect, turned to the view direction, and cast
// onto the plane z = 0 from the target eye (or marked as a miss).
template <u32 C>
void cast_corner(Cpu& cpu, u32 corner, f64 x_angle, f64 y_angle, u32 miss_bit) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002A768;
  const auto rotate = [&](u32 axis, f64 angle) {
    r.gpr[3] = corner;
    r.gpr[4] = axis;
    r.fpr[1] = {angle, angle};
  };
  rotate(1, x_angle);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C>(cpu);
  if (C == 1) r.fpr[31].ps0 = ppc::fneg(r.fpr[30].ps0);
  rotate(2, y_angle);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 1>(cpu);
  if (C == 0) r.gpr[27] = at::cm_803BCB64 + kDescAspect;
  store_f32(cpu, corner, ppc::fmuls(f32_at(cpu, corner), f32_at(cpu, r.gpr[27])));
  call_from<F, at::lbVector_Normalize, C + 1>(cpu, {corner});
  rotate(1, r.fpr[28].ps0);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 2>(cpu);
  rotate(2, r.fpr[29].ps0);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 3>(cpu);
  const u32 eye = r.gpr[28] + camera_transform::target_eye;
  if (!(f32_at(cpu, corner + 8) < f32_at(cpu, r.gpr[2] - 31604))) {
    r.gpr[30] |= miss_bit;
    return;
  }
  const f64 s = ppc::fdivs(ppc::fneg(f32_at(cpu, eye + 8)), f32_at(cpu, corner + 8));
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, corner + i, ppc::fmuls(f32_at(cpu, corner + i), s));
  call_from<F, at::lbVector_Add, C>(cpu, {corner, eye});
}

// A bound getter's value at its K-th call site.
template <u32 Getter, u32 K>
f64 bound_at(Cpu& cpu) {
  call_guest_at_bl_or_last<at::Camera_8002A768, Getter, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The bounds tests of the corners that reached the plane, against the
// getters of one path (camera bounds or blast zones).
template <u32 Left, u32 Right, u32 Top, u32 Bottom>
void test_corners(Cpu& cpu, u32 sp) {
  rt::Regs& r = cpu.regs;
  const u32 a = sp + 64, b = sp + 52, c = sp + 40, d = sp + 28;
  const auto left = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p) < first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p));
    if (diff > r.fpr[31].ps0) {
      r.fpr[31].ps0 = diff;
      r.gpr[31] |= 4;
    }
  };
  const auto right = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p) > first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p));
    if (diff < r.fpr[29].ps0) {
      r.fpr[29].ps0 = diff;
      r.gpr[31] |= 8;
    }
  };
  const auto top = [&](u32 p, auto first, auto second, bool fresh) {
    if (!(f32_at(cpu, p + 4) > first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p + 4));
    const f64 against = fresh ? f32_at(cpu, r.gpr[2] - 31692) : r.fpr[28].ps0;
    if (diff < against) {
      r.fpr[28].ps0 = diff;
      r.gpr[31] |= 1;
    }
  };
  const auto bottom = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p + 4) < first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p + 4));
    if (diff > r.fpr[30].ps0) {
      r.fpr[30].ps0 = diff;
      r.gpr[31] |= 2;
    }
  };
  if ((r.gpr[30] & 1) == 0) {
    left(a, [&] { return bound_at<Left, 0>(cpu); }, [&] { return bound_at<Left, 1>(cpu); });
    top(a, [&] { return bound_at<Top, 0>(cpu); }, [&] { return bound_at<Top, 1>(cpu); }, true);
  }
  if ((r.gpr[30] & 2) == 0) {
    right(b, [&] { return bound_at<Right, 0>(cpu); }, [&] { return bound_at<Right, 1>(cpu); });
    top(b, [&] { return bound_at<Top, 2>(cpu); }, [&] { return bound_at<Top, 3>(cpu); }, false);
  }
  if ((r.gpr[30] & 4) == 0) {
    left(c, [&] { return bound_at<Left, 2>(cpu); }, [&] { return bound_at<Left, 3>(cpu); });
    bottom(c, [&] { return bound_at<Bottom, 0>(cpu); }, [&] { return bound_at<Bottom, 1>(cpu); });
  }
  if ((r.gpr[30] & 8) == 0) {
    right(d, [&] { return bound_at<Right, 2>(cpu); }, [&] { return bound_at<Right, 3>(cpu); });
    bottom(d, [&] { return bound_at<Bottom, 2>(cpu); }, [&] { return bound_at<Bottom, 3>(cpu); });
  }
}

}  // namespace

// A transform's planned view kept inside the stage: the frustum's corners
// cast onto the play plane, and the target eye and interest moved together
// by the overshoot past the camera bounds (r4 = 0) or the blast zones.
void Camera_8002A768(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002A768;
  const SavedFrame frame = enter_saved_frame(cpu, 160, 27, 108);
  for (u32 n = 28, off = 128; n < 32; ++n, off += 8) save_fpr(cpu, n, off);
  const u32 sp = r.gpr[1];
  const u32 k = r.gpr[2];
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  const u32 x = r.gpr[28];
  r.gpr[30] = 0;
  r.gpr[31] = 0;
  copy_words(cpu, sp + 76, at::cm_WorldForward);
  const f64 h = ppc::fmuls(f32_at(cpu, k - 31664), ppc::fmuls(f32_at(cpu, k - 31616), f32_at(cpu, x + camera_transform::target_fov)));
  r.fpr[30] = {h, h};
  const u32 dir = sp + 88;
  call_from<F, at::lbVector_Diff>(cpu, {x + camera_transform::target_interest, x + camera_transform::target_eye, dir});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {dir});
  r.fpr[1].ps0 = f32_at(cpu, dir + 4);
  r.fpr[2].ps0 = ppc::fneg(f32_at(cpu, dir + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 0>(cpu);
  r.fpr[28].ps0 = r.fpr[1].ps0;
  r.fpr[1].ps0 = ppc::fneg(f32_at(cpu, dir));
  r.fpr[2].ps0 = ppc::fneg(f32_at(cpu, dir + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 1>(cpu);
  r.fpr[29].ps0 = r.fpr[1].ps0;
  for (const u32 off : {28u, 40u, 52u, 64u}) copy_words(cpu, sp + off, off == 28 ? sp + 76 : sp + off - 12);
  cast_corner<0>(cpu, sp + 64, h, h, 1);
  cast_corner<1>(cpu, sp + 52, h, ppc::fneg(h), 2);
  cast_corner<2>(cpu, sp + 40, r.fpr[31].ps0, h, 4);
  cast_corner<3>(cpu, sp + 28, r.fpr[31].ps0, r.fpr[31].ps0, 8);
  const f64 start = f32_at(cpu, k - 31692);
  r.fpr[28] = {start, start};
  r.fpr[29].ps0 = start;
  r.fpr[30].ps0 = start;
  r.fpr[31].ps0 = start;
  if (r.gpr[29] == 0)
    test_corners<at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, at::Stage_GetCamBoundsTopOffset,
                 at::Stage_GetCamBoundsBottomOffset>(cpu, sp);
  else
    test_corners<at::Stage_GetBlastZoneLeftOffset, at::Stage_GetBlastZoneRightOffset, at::Stage_GetBlastZoneTopOffset,
                 at::Stage_GetBlastZoneBottomOffset>(cpu, sp);
  if (r.gpr[31] != 0) {
    const u32 c = sp + 16;
    copy_words(cpu, c, at::cm_803B73C4);
    const f64 half = f32_at(cpu, k - 31664);
    const u32 m = r.gpr[31];
    r.gpr[5] = m & 4;
    if ((m & 12) == 12) store_f32(cpu, c, ppc::fmuls(half, ppc::fadds(r.fpr[31].ps0, r.fpr[29].ps0)));
    else if ((m & 4) != 0) store_f32(cpu, c, r.fpr[31].ps0);
    else if ((m & 8) != 0) store_f32(cpu, c, r.fpr[29].ps0);
    if ((m & 3) == 3) store_f32(cpu, c + 4, ppc::fmuls(half, ppc::fadds(r.fpr[30].ps0, r.fpr[28].ps0)));
    else if ((m & 1) != 0) store_f32(cpu, c + 4, r.fpr[28].ps0);
    else if ((m & 2) != 0) store_f32(cpu, c + 4, r.fpr[30].ps0);
    const f64 apply = f32_at(cpu, k - 31708);
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, c + i, ppc::fmuls(f32_at(cpu, c + i), apply));
    call_from<F, at::lbVector_Add, 4>(cpu, {x + camera_transform::target_eye, c});
    call_from<F, at::lbVector_Add, 5>(cpu, {x + camera_transform::target_interest, c});
  }
  for (u32 n = 28, off = 128; n < 32; ++n, off += 8) restore_fpr(cpu, n, off);
  leave_saved_frame(cpu, frame);
}

namespace {

// The eye floor of the current stage: the stage's own height function, or
// the most negative single where the stage has none. The lookup is written
// out where it is used: Caller's K-th lookup (kBody: its only one).
template <u32 Caller = kBody, u32 K = 0>
f64 stage_eye_floor(Cpu& cpu) {
  const auto floor_of = [&]<u32 Target>() {
    if constexpr (Caller == kBody)
      return float_result(cpu, Target);
    else
      return float_result<Caller, Target, K>(cpu);
  };
  switch (rt::read32(cpu, kStageId)) {
    case 2: return floor_of.template operator()<at::grCastle_801D0FF0>();
    case 5: return floor_of.template operator()<at::grGarden_80203624>();
    case 8: return floor_of.template operator()<at::grQuarnth_801DCCC8>();
    case 14: return floor_of.template operator()<at::grPelvorn_801E2FCC>();
    case 31: return floor_of.template operator()<at::grRuroviRoute_802087B0>();
    case 67: return floor_of.template operator()<at::grHomeRun_8021EF10>();
    default: return ppc::single_to_double(0xFF7FFFFF);
  }
}

// Caller's K-th call of Target with r3 = object and f1 = value.
template <u32 Caller, u32 Target, u32 K>
void call_with_f1(Cpu& cpu, u32 object, f64 value) {
  cpu.regs.fpr[1] = {value, value};
  call_from<Caller, Target, K>(cpu, {object});
}

// The view of `eye` with the screen shift added and the stage's eye floor.
void shifted_copy(Cpu& cpu, u32 local, u32 src) {
  rt::guest_memmove(cpu, local, src, 12);
  store_f32(cpu, local, ppc::fadds(f32_at(cpu, local), f32_at(cpu, kCamera + camera::screen_shift_x)));
  store_f32(cpu, local + 4, ppc::fadds(f32_at(cpu, local + 4), f32_at(cpu, kCamera + camera::screen_shift_y)));
}

}  // namespace

// One transform handed to an engine camera: field of view, the interest and
// the eye with the screen shift added, the eye kept above the stage's floor.
void Camera_8002AF68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 local = cpu.regs.gpr[1] + 0x14;
  const u32 cobj = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  call_with_f1<kBody, at::TUL_CObjSetFov, 0>(cpu, cobj, f32_at(cpu, x + camera_transform::fov));
  shifted_copy(cpu, local, x + camera_transform::interest);
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {cobj, local});
  shifted_copy(cpu, local, x + camera_transform::eye);
  const f64 floor = stage_eye_floor(cpu);
  if (floor > f32_at(cpu, local + 4)) store_f32(cpu, local + 4, floor);
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {cobj, local});
}

namespace {

// A saved view (field of view, interest, eye) handed to the main engine
// camera: the hand-over's K-th view (modes 7, 8, then the common tail).
template <u32 K>
void hand_view(Cpu& cpu, u32 cobj, u32 fov, u32 interest, u32 eye) {
  constexpr u32 F = at::Camera_8002A4AC;
  call_with_f1<F, at::TUL_CObjSetFov, K>(cpu, cobj, f32_at(cpu, fov));
  call_from<F, at::TUL_CObjSetInterest, K>(cpu, {cobj, interest});
  call_from<F, at::TUL_CObjSetEyePosition, K>(cpu, {cobj, eye});
}

// The hand-over's K-th planes (modes 0 and 4, mode 5, the common tail).
template <u32 K>
void hand_planes(Cpu& cpu, u32 cobj, f64 near, f64 far) {
  constexpr u32 F = at::Camera_8002A4AC;
  call_with_f1<F, at::TUL_CObjSetNear, K>(cpu, cobj, near);
  call_with_f1<F, at::TUL_CObjSetFar, K>(cpu, cobj, far);
}

}  // namespace

// The camera record handed to the engine cameras as the mode asks.
// Every mode has its own calls, in the order of the modes 0 and 4, 5, 1,
// 7, 8 and the common tail.
void Camera_8002A4AC(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002A4AC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 cobj = rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object);
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  const u32 main = kCamera + camera::transform;
  const auto record_planes = [&]<u32 K>() {
    hand_planes<K>(cpu, cobj, f32_at(cpu, kCamera + camera::near), f32_at(cpu, kCamera + camera::far));
  };
  u32 eye = main + camera_transform::eye;
  switch (mode) {
    case 0:
    case 4:
      call_from<F, at::Camera_8002AF68, 0>(cpu, {cobj, main});
      call_from<F, at::Camera_8002AF68, 1>(cpu, {rt::read32(cpu, at::cm_804D6464), kCamera + camera::aux_transform});
      record_planes.template operator()<0>();
      return;
    case 5:
      call_from<F, at::Camera_8002AF68, 2>(cpu, {cobj, main});
      record_planes.template operator()<1>();
      return;
    case 7: hand_view<0>(cpu, cobj, at::cm_80453004 + 0x38, at::cm_80453004 + 0x20, at::cm_80453004 + 0x2C); return;
    case 8: hand_view<1>(cpu, cobj, at::cm_80453004 + 0x54, at::cm_80453004 + 0x3C, at::cm_80453004 + 0x48); return;
    case 1: {
      eye = cpu.regs.gpr[1] + 0x18;
      rt::guest_memmove(cpu, eye, main + camera_transform::eye, 12);
      const f64 floor = stage_eye_floor<F, 0>(cpu);
      if (floor > f32_at(cpu, eye + 4)) store_f32(cpu, eye + 4, stage_eye_floor<F, 1>(cpu));
      break;
    }
    case 2:
    case 3:
    case 6: break;
    default: return;
  }
  hand_view<2>(cpu, cobj, main + camera_transform::fov, main + camera_transform::interest, eye);
  hand_planes<2>(cpu, cobj, ppc::single_to_double(0x3DCCCCCD), 16384.0);
}

}  // namespace korv::game::tu::u_vantor_cm_camera
