// The transition camera: its blends, sources, targets and cuts, and the
// camera put on its targets at once.
#include "game/tu/vantor__cm__camera/transition.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {
namespace {

// The transition's blend factor by its progress kind into `t`: true at the
// end. Kind 1 converts the two counts through the frame slots at `slots`
// (progress low word, count low word, their high words) as the guest does.
struct ProgressSlots {
  u32 progress_low, count_low, progress_high, count_high;
};

bool transition_progress(Cpu& cpu, const ProgressSlots& slots, f64& t) {
  const u32 kind = (rt::read8(cpu, kCamera + camera::transition_sources) >> 1) & 3;
  switch (kind) {
    case 0: return true;
    case 1: {
      const u32 progress = rt::read32(cpu, kCamera + camera::progress);
      const u32 count = rt::read32(cpu, kCamera + camera::progress_param);
      if (progress == count) return true;
      const u32 sp = cpu.regs.gpr[1];
      rt::write32(cpu, sp + slots.progress_low, progress ^ 0x80000000u);
      rt::write32(cpu, sp + slots.count_low, count ^ 0x80000000u);
      rt::write32(cpu, sp + slots.progress_high, 0x43300000);
      rt::write32(cpu, sp + slots.count_high, 0x43300000);
      const f64 magic = f64_at(cpu, cpu.regs.gpr[2] - 31680);
      const f64 p = ppc::fsubs(f64_at(cpu, sp + slots.progress_high), magic);
      const f64 c = ppc::fsubs(f64_at(cpu, sp + slots.count_high), magic);
      t = ppc::fdivs(p, c);
      return false;
    }
    case 2: {
      const f64 fraction = f32_at(cpu, kCamera + camera::progress);
      if (fraction >= f32_at(cpu, cpu.regs.gpr[2] - 31708)) return true;
      t = fraction;
      return false;
    }
    default: rt::check_unset_register(cpu); return false;
  }
}

}  // namespace

// A vector blended from r3 toward r4 into r5 by the transition's progress;
// r3 = 1 at the end, where the result is exactly the target.
void Camera_8002DFE4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 29, 0x34);
  save_fpr(cpu, 31, 0x40);
  const u32 sp = r.gpr[1];
  r.gpr[31] = 0;
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[3];
  const u32 to = r.gpr[4];
  r.gpr[6] = kCamera;
  f64 t = r.fpr[31].ps0;
  if (transition_progress(cpu, {0x2C, 0x24, 0x28, 0x20}, t)) r.gpr[31] = 1;
  else r.fpr[31] = {t, t};
  if (r.gpr[31] != 0) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, r.gpr[30] + i, rt::read32(cpu, to + i));
  } else {
    const u32 d = sp + 0x14;
    call_from<at::Camera_8002DFE4, at::lbVector_Diff>(cpu, {to, r.gpr[29], d});
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, d + i, ppc::fmuls(f32_at(cpu, d + i), r.fpr[31].ps0));
    call_from<at::Camera_8002DFE4, at::lbVector_Add>(cpu, {d, r.gpr[29]});
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, r.gpr[30] + i, rt::read32(cpu, d + i));
  }
  r.gpr[3] = r.gpr[31];
  restore_fpr(cpu, 31, 0x40);
  leave_saved_frame(cpu, frame);
}

// One value blended from f1 toward f2 into r3 by the transition's progress;
// r3 = 1 at the end, where the result is exactly the target.
void Camera_8002E158(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 dst = r.gpr[3];
  open_frame(cpu, 40);
  r.gpr[4] = kCamera;
  r.gpr[5] = 0;
  f64 t = r.fpr[4].ps0;
  if (transition_progress(cpu, {0x24, 0x1C, 0x20, 0x18}, t)) r.gpr[5] = 1;
  else r.fpr[4].ps0 = t;
  if (r.gpr[5] != 0) {
    store_f32(cpu, dst, r.fpr[2].ps0);
  } else {
    const f64 d = ppc::fsubs(r.fpr[2].ps0, r.fpr[1].ps0);
    const f64 v = ppc::fmadds(r.fpr[4].ps0, d, r.fpr[1].ps0);
    r.fpr[0] = {v, v};
    store_f32(cpu, dst, v);
  }
  r.gpr[3] = r.gpr[5];
  r.gpr[1] += 40;
}

// The camera at its targets at once: the mode's process run once more, then
// every target copied into the current value of both transforms.
void Camera_8002F3AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = rt::read32(cpu, kCamera + camera::gobj);
  const auto entry = [&] { return at::cm_803BCB18 + 4 * rt::read32(cpu, kCamera + camera::mode); };
  if (rt::read32(cpu, entry()) != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<at::Camera_8002F3AC>(cpu, rt::read32(cpu, entry()));
  }
  for (const u32 x : {kCamera + camera::transform, kCamera + camera::aux_transform}) {
    rt::guest_memmove(cpu, x + camera_transform::eye, x + camera_transform::target_eye, 12);
    rt::guest_memmove(cpu, x + camera_transform::interest, x + camera_transform::target_interest, 12);
    store_f32(cpu, x + camera_transform::fov, f32_at(cpu, x + camera_transform::target_fov));
  }
}

namespace {

// Mode 6 entered first where the camera is in another mode.
void enter_fixed_if_needed(Cpu& cpu) {
  if (rt::read32(cpu, kCamera + camera::mode) != 6) call_from<kBody, at::Camera_8002FE38>(cpu);
}

// A point from a source function into `target`, when it has one: Caller's
// K-th call through a pointer.
template <u32 Caller, u32 K>
void point_from_source(Cpu& cpu, u32 source, u32 buffer, u32 target) {
  const u32 fn = rt::read32(cpu, source);
  if (fn == 0) return;
  cpu.regs.gpr[3] = buffer;
  call_pointer_from<Caller, K>(cpu, fn);
  if (cpu.regs.gpr[3] != 0) rt::guest_memmove(cpu, target, buffer, 12);
}

// The refreshes are written out in each setter: Caller's K-th call through a
// pointer is the source function's.
template <u32 Caller, u32 K>
void refresh_fixed_interest(Cpu& cpu) {
  const u32 target = kCamera + camera::transform + camera_transform::target_interest;
  const u32 data = kCamera + camera::interest_param;
  switch (field2(cpu, kInterestSourceBit)) {
    case kSourceFunction: point_from_source<Caller, K>(cpu, data, cpu.regs.gpr[1] + 0x0C, target); break;
    case kSourcePoint: rt::guest_memmove(cpu, target, data, 12); break;
    case kSourceSlot: {
      const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, data)});
      if (entity == 0) break;
      const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
      if (box != 0) rt::guest_memmove(cpu, target, box + camera_box::bone_pos, 12);
      break;
    }
    default: break;
  }
}

template <u32 Caller, u32 K>
void refresh_fixed_eye(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_eye;
  const u32 data = kCamera + camera::eye_param;
  switch (field2(cpu, kEyeSourceBit)) {
    case kSourceFunction: point_from_source<Caller, K>(cpu, data, buffer, target); break;
    case kEyeSourcePoint: rt::guest_memmove(cpu, target, data, 12); break;
    default: break;
  }
}

}  // namespace

// The interest at a fixed point.
void Camera_8002E818(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 point = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kInterestSourceBit, kSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::interest_param, point, 12);
  refresh_fixed_interest<at::Camera_8002E818, 0>(cpu);
}

// The interest from a source function.
void Camera_8002E948(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fn = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kInterestSourceBit, kSourceFunction);
  rt::write32(cpu, kCamera + camera::interest_param, fn);
  refresh_fixed_interest<at::Camera_8002E948, 0>(cpu);
}

// The eye at a fixed point.
void Camera_8002EA64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 point = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kEyeSourceBit, kEyeSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::eye_param, point, 12);
  refresh_fixed_eye<at::Camera_8002EA64, 0>(cpu, cpu.regs.gpr[1] + 0x0C);
}

void Camera_8002EEC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 fov = cpu.regs.fpr[1].ps0;
  enter_fixed_if_needed(cpu);
  store_f32(cpu, kCamera + camera::transform + camera_transform::target_fov, fov);
}

// A glide from the current view to the targets over r3 frames; an orbiting
// eye keeps its start as distance and angles about the interest.
void Camera_8002F0E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 frames = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[1] + 0x0C;
  const u32 main = kCamera + camera::transform;
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kMoveKindBit, 1);
  rt::write32(cpu, kCamera + camera::progress, 0);
  rt::write32(cpu, kCamera + camera::progress_param, frames);
  if ((field2(cpu, kInterestSourceBit) & 0xFC) == 0)
    rt::guest_memmove(cpu, kCamera + camera::start_interest, main + camera_transform::interest, 12);
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    rt::guest_memmove(cpu, kCamera + camera::start_eye, main + camera_transform::eye, 12);
  } else {
    call_from<kBody, at::lbVector_Diff>(cpu, {main + camera_transform::eye, main + camera_transform::interest, d});
    const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, d + i), f32_at(cpu, d + i)); };
    constexpr u32 F = at::Camera_8002F0E4;
    const auto root = [&]<u32 K>(f64 x) {
      cpu.regs.fpr[1] = {x, x};
      return float_result<F, at::sqrtf__Ff, K>(cpu);
    };
    const auto angle = [&]<u32 K>(f64 y, f64 x) {
      cpu.regs.fpr[1] = {y, y};
      cpu.regs.fpr[2] = {x, x};
      return float_result<F, at::atan2f, K>(cpu);
    };
    const f64 h = root.template operator()<0>(ppc::fadds(sq(0), sq(8)));
    const f64 pitch = angle.template operator()<0>(f32_at(cpu, d + 4), h);
    const f64 yaw = angle.template operator()<1>(f32_at(cpu, d), f32_at(cpu, d + 8));
    const f64 r = root.template operator()<1>(ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4))));
    rt::write16(cpu, kCamera + camera::start_eye, u16(float_to_int<at::Camera_8002F0E4>(cpu, 0, r)));
    store_f32(cpu, kCamera + camera::start_eye + 4, pitch);
    store_f32(cpu, kCamera + camera::start_eye + 8, yaw);
  }
  store_f32(cpu, kCamera + camera::start_fov, f32_at(cpu, main + camera_transform::fov));
}

// The eye fixed where it is.
void Camera_8002F274(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kEyeSourceBit, kEyeSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::eye_param, kCamera + camera::transform + camera_transform::eye, 12);
  refresh_fixed_eye<at::Camera_8002F274, 0>(cpu, cpu.regs.gpr[1] + 0x08);
}

namespace {

// The transition setters' start: r31 = game_camera, mode 6 entered if needed.
void enter_transition(Cpu& cpu, u32 high_reg) {
  cpu.regs.gpr[high_reg] = kCamera & 0xFFFF0000u;
  cpu.regs.gpr[31] = kCamera;
  if (rt::read32(cpu, kCamera + camera::mode) != 6) call_from<kBody, at::Camera_8002FE38>(cpu);
}

// A point from a source function (called through r12) into `target` as
// words, when it has one.
template <u32 Caller, u32 K>
void words_from_source(Cpu& cpu, u32 source, u32 buffer, u32 target) {
  const u32 fn = rt::read32(cpu, source);
  if (fn == 0) return;
  cpu.regs.gpr[12] = fn;
  cpu.regs.gpr[3] = buffer;
  call_pointer_from<Caller, K>(cpu, fn);
  if (cpu.regs.gpr[3] != 0) copy_words(cpu, target, buffer);
}

// The transition's interest target from its source, words copied.
template <u32 Caller, u32 K>
void refresh_transition_interest(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_interest;
  const u32 data = kCamera + camera::interest_param;
  switch (field2(cpu, kInterestSourceBit)) {
    case kSourceSlot: {
      const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, data)});
      if (entity == 0) break;
      const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
      if (box != 0) copy_words(cpu, target, box + camera_box::bone_pos);
      break;
    }
    case kSourcePoint: copy_words(cpu, target, data); break;
    case kSourceFunction: words_from_source<Caller, K>(cpu, data, buffer, target); break;
    default: break;
  }
}

template <u32 Caller, u32 K>
void refresh_transition_eye(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_eye;
  const u32 data = kCamera + camera::eye_param;
  switch (field2(cpu, kEyeSourceBit)) {
    case kEyeSourcePoint: copy_words(cpu, target, data); break;
    case kSourceFunction: words_from_source<Caller, K>(cpu, data, buffer, target); break;
    default: break;
  }
}

}  // namespace

// The transition's target interest follows the fighter of slot r3.
void Camera_8002E6FC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 30, 24);
  const u32 slot = r.gpr[3];
  enter_transition(cpu, 4);
  r.gpr[30] = slot;
  set_field2(cpu, kInterestSourceBit, kSourceSlot);
  r.gpr[5] = r.gpr[31] + camera::interest_param;
  rt::write32(cpu, r.gpr[5], r.gpr[30]);
  refresh_transition_interest<at::Camera_8002E6FC, 0>(cpu, r.gpr[1] + 12);
  leave_saved_frame(cpu, frame);
}

namespace {

void set_orbit_flag(Cpu& cpu, u8 mask, bool on) {
  const u32 flags = kCamera + camera::eye_param;
  const u8 b = rt::read8(cpu, flags);
  rt::write8(cpu, flags, on ? u8(b | mask) : u8(b & ~mask));
}

// One orbit component of the transition's eye set from f1: the eye source
// switched to the orbit (the other components' flags cleared) if needed.
template <u32 Caller, u32 Frame, u8 Set, u8 ClearFirst, u8 ClearSecond>
void orbit_setter(Cpu& cpu, u32 fpr_slot, u32 gpr_slot, void (*store)(Cpu&)) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, Frame, 31, gpr_slot);
  save_fpr(cpu, 31, fpr_slot);
  const f64 value = r.fpr[1].ps0;
  enter_transition(cpu, 3);
  r.fpr[31] = {value, value};
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    set_field2(cpu, kEyeSourceBit, kEyeSourceOrbit);
    set_orbit_flag(cpu, ClearFirst, false);
    set_orbit_flag(cpu, ClearSecond, false);
  }
  store(cpu);
  r.gpr[5] = r.gpr[31] + camera::eye_param;
  set_orbit_flag(cpu, Set, true);
  refresh_transition_eye<Caller, 0>(cpu, r.gpr[1] + 12);
  restore_fpr(cpu, 31, fpr_slot);
  leave_saved_frame(cpu, frame);
}

}  // namespace

void Camera_8002EB5C(Cpu& cpu) {
  orbit_setter<at::Camera_8002EB5C, 40, kOrbitPitch, kOrbitDistance, kOrbitYaw>(
      cpu, 32, 28, [](Cpu& c) { store_f32(c, kCamera + kOrbitTargetPitch, c.regs.fpr[31].ps0); });
}

void Camera_8002EC7C(Cpu& cpu) {
  orbit_setter<at::Camera_8002EC7C, 40, kOrbitYaw, kOrbitDistance, kOrbitPitch>(
      cpu, 32, 28, [](Cpu& c) { store_f32(c, kCamera + kOrbitTargetYaw, c.regs.fpr[31].ps0); });
}

void Camera_8002ED9C(Cpu& cpu) {
  orbit_setter<at::Camera_8002ED9C, 48, kOrbitDistance, kOrbitPitch, kOrbitYaw>(cpu, 40, 36, [](Cpu& c) {
    const f64 image = ppc::fctiwz(c.regs.fpr[31].ps0);
    c.regs.fpr[0].ps0 = image;
    const u32 sp = c.regs.gpr[1];
    rt::write64(c, sp + 24, ppc::bits_of(image));
    c.regs.gpr[0] = rt::read32(c, sp + 28);
    rt::write16(c, kCamera + kOrbitTargetDistance, u16(c.regs.gpr[0]));
  });
}

namespace {

// A signed halfword through the guest's integer-to-single conversion: the
// low word at `low` and 0x43300000 at `high` in the frame.
f64 halfword_single(Cpu& cpu, u32 addr, u32 low, u32 high) {
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + low, u32(i32(i16(rt::read16(cpu, addr)))) ^ 0x80000000u);
  rt::write32(cpu, sp + high, 0x43300000);
  return ppc::fsubs(f64_at(cpu, sp + high), f64_at(cpu, cpu.regs.gpr[2] - 31680));
}

// The orbit's point: interest + the base direction turned by the pitch and
// yaw, normalised and scaled by the distance, into `out` as words.
template <u32 K>
void orbit_point(Cpu& cpu, f64 pitch, f64 yaw, f64 distance_or_convert, bool convert, u32 out) {
  rt::Regs& r = cpu.regs;
  const u32 v = r.gpr[1] + 0x14;
  const f64 k0 = f32_at(cpu, r.gpr[2] - 31692);
  const f64 k1 = f32_at(cpu, r.gpr[2] - 31708);
  store_f32(cpu, v + 4, k0);
  store_f32(cpu, v, k0);
  store_f32(cpu, v + 8, k1);
  const auto rotate = [&](u32 axis, f64 angle) {
    r.gpr[3] = v;
    r.gpr[4] = axis;
    r.fpr[1] = {angle, angle};
  };
  rotate(1, ppc::fneg(pitch));
  call_guest_at_bl_or_last<at::Camera_8002E234, at::lbVector_Rotate, 2 * K>(cpu);
  rotate(2, yaw);
  call_guest_at_bl_or_last<at::Camera_8002E234, at::lbVector_Rotate, 2 * K + 1>(cpu);
  const f64 d = convert ? halfword_single(cpu, kCamera + kOrbitTargetDistance, 0x24, 0x20) : distance_or_convert;
  r.fpr[31] = {d, d};
  call_from<at::Camera_8002E234, at::lbVector_Normalize, K>(cpu, {v});
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), r.fpr[31].ps0));
  call_from<at::Camera_8002E234, at::lbVector_Add, K>(cpu, {v, kCamera + camera::transform});
  copy_words(cpu, out, v);
}

}  // namespace

// The transition's eye for this frame: a straight blend to the target, or a
// point on the orbit about the interest; r3 = 1 at the end.
void Camera_8002E234(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 29, 0x34);
  save_fpr(cpu, 31, 0x40);
  const u32 sp = r.gpr[1];
  r.gpr[31] = kCamera;
  r.gpr[30] = 0;
  const u32 main = kCamera + camera::transform;
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    r.gpr[30] = call_from<at::Camera_8002E234, at::Camera_8002DFE4>(
        cpu, {kCamera + camera::start_eye, main + camera_transform::target_eye, main + camera_transform::eye});
  } else {
    r.gpr[29] = kCamera + camera::eye_param;
    r.gpr[30] = 1;
    const auto blend = [&](u32 dst, f64 from, f64 to) {
      r.gpr[3] = dst;
      r.fpr[1] = {from, from};
      r.fpr[2] = {to, to};
    };
    const auto flags = [&] { return rt::read8(cpu, r.gpr[29]); };
    if ((flags() & kOrbitPitch) != 0)
    {
      blend(sp + 0x10, f32_at(cpu, kCamera + kOrbitStartPitch), f32_at(cpu, kCamera + kOrbitTargetPitch));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 0>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    if ((flags() & kOrbitYaw) != 0)
    {
      blend(sp + 0x0C, f32_at(cpu, kCamera + kOrbitStartYaw), f32_at(cpu, kCamera + kOrbitTargetYaw));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 1>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    if ((flags() & kOrbitDistance) != 0) {
      const u32 start = u32(i32(i16(rt::read16(cpu, kCamera + camera::start_eye))));
      const u32 target = u32(i32(i16(rt::read16(cpu, kCamera + kOrbitTargetDistance))));
      rt::write32(cpu, sp + 0x2C, start ^ 0x80000000u);
      rt::write32(cpu, sp + 0x24, target ^ 0x80000000u);
      rt::write32(cpu, sp + 0x28, 0x43300000);
      rt::write32(cpu, sp + 0x20, 0x43300000);
      const f64 magic = f64_at(cpu, r.gpr[2] - 31680);
      blend(sp + 0x08, ppc::fsubs(f64_at(cpu, sp + 0x28), magic), ppc::fsubs(f64_at(cpu, sp + 0x20), magic));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 2>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    r.gpr[29] = main;
    orbit_point<0>(cpu, f32_at(cpu, kCamera + kOrbitTargetPitch), f32_at(cpu, kCamera + kOrbitTargetYaw), 0.0, true,
                main + camera_transform::target_eye);
    orbit_point<1>(cpu, f32_at(cpu, sp + 0x10), f32_at(cpu, sp + 0x0C), f32_at(cpu, sp + 0x08), false,
                main + camera_transform::eye);
  }
  r.gpr[3] = r.gpr[30];
  restore_fpr(cpu, 31, 0x40);
  leave_saved_frame(cpu, frame);
}

// Mode 6, the transition camera, for one frame: the targets from their
// sources, the interest, eye and field of view blended toward them, the
// progress advanced and whether every blend reached its end kept.
void Camera_8002E490(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 29, 0x2C);
  const u32 sp = r.gpr[1];
  const u32 main = kCamera + camera::transform;
  r.gpr[31] = kCamera;
  call_from<at::Camera_8002E490, at::Camera_80030DF8>(cpu);
  r.gpr[30] = kCamera + camera::transition_sources;
  refresh_transition_interest<at::Camera_8002E490, 0>(cpu, sp + 0x1C);
  refresh_transition_eye<at::Camera_8002E490, 1>(cpu, sp + 0x10);
  r.gpr[29] = 0;
  r.gpr[29] = call_from<at::Camera_8002E490, at::Camera_8002DFE4>(
      cpu, {kCamera + camera::start_interest, main + camera_transform::target_interest, main + camera_transform::interest});
  call_from<at::Camera_8002E490, at::Camera_8002E234>(cpu);
  const f64 from = f32_at(cpu, kCamera + camera::start_fov);
  r.gpr[29] &= r.gpr[3];
  const f64 to = f32_at(cpu, main + camera_transform::target_fov);
  r.gpr[3] = main + camera_transform::fov;
  r.fpr[1] = {from, from};
  r.fpr[2] = {to, to};
  call_guest_at_bl_or_last<at::Camera_8002E490, at::Camera_8002E158>(cpu);
  r.gpr[29] &= r.gpr[3];
  const u32 progress = kCamera + camera::progress;
  switch ((rt::read8(cpu, r.gpr[30]) >> 1) & 3) {
    case 1: {
      const i32 p = i32(rt::read32(cpu, progress));
      if (p < i32(rt::read32(cpu, kCamera + camera::progress_param))) rt::write32(cpu, progress, u32(p + 1));
      break;
    }
    case 2: {
      const f64 end = f32_at(cpu, r.gpr[2] - 31708);
      const f64 p = f32_at(cpu, progress);
      store_f32(cpu, progress, ppc::fmadds(ppc::fsubs(end, p), f32_at(cpu, kCamera + camera::progress_param), p));
      if (f32_at(cpu, progress) > f32_at(cpu, r.gpr[2] - 31576)) store_f32(cpu, progress, end);
      break;
    }
    default: break;
  }
  const u8 flags = rt::read8(cpu, r.gpr[30]);
  rt::write8(cpu, r.gpr[30], u8((flags & 0xFE) | (r.gpr[29] != 0 ? 1 : 0)));
  leave_saved_frame(cpu, frame);
}

// A cut: the transition's view put on its targets at once.
void Camera_8002EF14(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 30, 40);
  enter_transition(cpu, 3);
  r.gpr[30] = r.gpr[31] + camera::transition_sources;
  set_field2(cpu, kMoveKindBit, 0);
  refresh_transition_interest<at::Camera_8002EF14, 0>(cpu, r.gpr[1] + 24);
  const u32 main = kCamera + camera::transform;
  call_from<at::Camera_8002EF14, at::Camera_8002DFE4>(
      cpu, {kCamera + camera::start_interest, main + camera_transform::target_interest, main + camera_transform::interest});
  refresh_transition_eye<at::Camera_8002EF14, 1>(cpu, r.gpr[1] + 8);
  call_from<at::Camera_8002EF14, at::Camera_8002E234>(cpu);
  store_f32(cpu, main + camera_transform::fov, f32_at(cpu, main + camera_transform::target_fov));
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_cm_camera
