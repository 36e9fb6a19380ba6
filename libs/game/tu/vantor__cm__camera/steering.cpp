// The player's steering: the single-player zoom, the pads' sticks, and the
// slot switch, zoom, turn and pan of the follow and pause cameras.
#include "game/tu/vantor__cm__camera/steering.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {

// The single-player zoom: the second stick of slot 0's controller moves the
// factor; released, it holds for a while, then drifts to a limit.
void Camera_8002B0E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<kBody, at::gm_IsCurrently1PMode_inline>(cpu) == 0) return;
  if (!(f32_at(cpu, kCamera + camera::zoom_base_distance) > 0.0)) return;
  const u32 port = call_from<kBody, at::Player_GetPadPort>(cpu, {0}) & 0xFF;
  const f64 v = f32_at(cpu, at::TUL_PadCopyStatus + kPadStatusSize * port + kPadSubstickY);
  f64 n;
  if (ppc::single_to_double(0x3F59999A) > ppc::fabs(v)) {
    const i16 hold = i16(rt::read16(cpu, kCamera + camera::zoom_countdown));
    if (hold <= 0) {
      n = tuning(cpu, 0xE4);
    } else {
      rt::write16(cpu, kCamera + camera::zoom_countdown, u16(hold - 1));
      n = 0.0;
    }
  } else {
    rt::write16(cpu, kCamera + camera::zoom_countdown, u16(float_to_int<at::Camera_8002B0E0>(cpu, 0, tuning(cpu, 0xE0))));
    n = v;
  }
  const u32 factor = kCamera + camera::zoom_factor;
  store_f32(cpu, factor, ppc::fnmsubs(n, tuning(cpu, 0xD4), f32_at(cpu, factor)));
  if (tuning(cpu, 0xDC) > f32_at(cpu, factor)) store_f32(cpu, factor, tuning(cpu, 0xDC));
  else if (f32_at(cpu, factor) > tuning(cpu, 0xD8)) store_f32(cpu, factor, tuning(cpu, 0xD8));
}

namespace {

// The camera-bone position of a slot's fighter when its subject counts and
// lies within the stage's camera bounds, else 0: the zoom's K-th such test
// (only the first also asks whether the fighter is dead).
template <u32 K, bool AliveOnly>
u32 zoom_point(Cpu& cpu, u32 slot) {
  constexpr u32 F = at::Camera_8002B1F8;
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {slot});
  if (entity == 0) return 0;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity});
  if (box == 0 || call_from<F, at::Camera_8002928C, K>(cpu, {box}) == 0) return 0;
  if (call_from<F, at::Camera_80029124, K>(cpu, {box + camera_box::bone_pos, 0}) != 0) return 0;
  if constexpr (AliveOnly)
    if (call_from<kBody, at::ftLib_IsDead>(cpu, {entity}) != 0) return 0;
  return box + camera_box::bone_pos;
}

}  // namespace

// The zoom applied to a framed transform: the interest pulled toward the
// player's fighter, the eye on the same line at the zoomed distance.
void Camera_8002B1F8(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002B1F8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 x = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[1] + 0x0C;
  if (f32_at(cpu, kCamera + camera::zoom_factor) == 1.0) return;
  u32 point = zoom_point<0, true>(cpu, 0);
  if (point == 0 && call_from<kBody, at::Player_GetPlayerCharacter>(cpu, {1}) == 31)
    point = zoom_point<1, false>(cpu, 1);
  if (point == 0) return;
  const u32 interest = x + camera_transform::target_interest;
  const u32 eye = x + camera_transform::target_eye;
  call_from<F, at::lbVector_Diff, 0>(cpu, {interest, point, v});
  const f64 c = f32_at(cpu, kCamera + camera::zoom_factor);
  scale_vec3(cpu, v, ppc::fmuls(c, c));
  call_from<F, at::lbVector_Add, 0>(cpu, {v, point});
  rt::guest_memmove(cpu, interest, v, 12);
  call_from<F, at::lbVector_Diff, 1>(cpu, {eye, interest, v});
  const f64 s = ppc::fmuls(f32_at(cpu, kCamera + camera::zoom_base_distance), f32_at(cpu, kCamera + camera::zoom_factor));
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  scale_vec3(cpu, v, s);
  call_from<F, at::lbVector_Add, 1>(cpu, {v, interest});
  rt::guest_memmove(cpu, eye, v, 12);
}

namespace {

// The first of the four pads whose stick (x at `axis`, y after it) is out of
// the dead zone, its signed values into fx and fy, or false; `port_reg`
// counts the ports as the guest does.
bool moved_stick(Cpu& cpu, u32 axis, u32 port_reg, u32 fx, u32 fy) {
  rt::Regs& r = cpu.regs;
  const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
  const f64 dead = f32_at(cpu, r.gpr[2] - 31596);
  r.fpr[1] = {rest, rest};
  r.fpr[0] = {dead, dead};
  r.gpr[0] = at::TUL_PadCopyStatus;
  for (u32 i = 0; i < 4; ++i) {
    r.gpr[4] = kPadStatusSize * i;
    if (port_reg == 5) r.gpr[5] = i;
    r.gpr[3] = r.gpr[0] + r.gpr[4];
    f64 x = f32_at(cpu, r.gpr[3] + axis);
    if (port_reg == 4) r.gpr[4] = i;
    f64 y = f32_at(cpu, r.gpr[3] + axis + 4);
    r.fpr[3].ps0 = y;
    ppc::fcmp(r, 0, x, rest);
    r.fpr[fx].ps0 = x;
    r.fpr[fy].ps0 = y;
    if (x < rest) x = ppc::fneg(x);
    r.fpr[2].ps0 = x;
    ppc::fcmp(r, 0, x, dead);
    if (x > dead) return true;
    ppc::fcmp(r, 0, y, rest);
    if (y < rest) y = ppc::fneg(y);
    r.fpr[3].ps0 = y;
    ppc::fcmp(r, 0, y, dead);
    if (y > dead) return true;
  }
  r.gpr[port_reg] = 4;
  return false;
}

}  // namespace

// One pad (r4 = 0 to 3), the first moved sticks of any pad (4) or none (5)
// into the camera pad input record at r3.
void Camera_8002B694(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 selector = r.gpr[4];
  ppc::cmpw(r, 0, selector, 5);
  const SavedFrame frame = enter_saved_frame(cpu, 40, 30, 32);
  r.gpr[30] = r.gpr[3];
  const u32 rec = r.gpr[30];
  // The button masks; the any-pad path's calls come first in the code.
  const auto store_mask = [&](u32 offset) {
    rt::write32(cpu, rec + offset + 4, r.gpr[4]);
    rt::write32(cpu, rec + offset, r.gpr[3]);
  };
  if (selector == 5) {
    const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
    r.fpr[0] = {rest, rest};
    r.gpr[0] = 0;
    for (u32 i = 0; i < 16; i += 4) store_f32(cpu, rec + i, rest);
    for (const u32 off : {0x1Cu, 0x18u, 0x14u, 0x10u}) rt::write32(cpu, rec + off, 0);
  } else if (ppc::cmpw(r, 0, selector, 4); selector == 4) {
    // Each stick from the first pad that moved it, at rest when none did.
    const auto scan = [&](u32 axis, u32 port_reg, u32 fx, u32 fy) {
      r.gpr[port_reg] = 0;
      moved_stick(cpu, axis, port_reg, fx, fy);
      ppc::cmpw(r, 0, r.gpr[port_reg], 4);
      if (r.gpr[port_reg] != 4) return;
      const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
      r.fpr[fy] = {rest, rest};
      r.fpr[fx].ps0 = rest;
    };
    r.gpr[3] = 0;
    scan(0x20, 4, 4, 5);
    scan(0x28, 5, 6, 7);
    store_f32(cpu, rec, r.fpr[4].ps0);
    store_f32(cpu, rec + 4, r.fpr[5].ps0);
    store_f32(cpu, rec + 8, r.fpr[6].ps0);
    store_f32(cpu, rec + 12, r.fpr[7].ps0);
    r.gpr[3] = 4;
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsPressed, 0>(cpu);
    store_mask(0x10);
    r.gpr[3] = 4;
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsTriggered, 0>(cpu);
    store_mask(0x18);
  } else {
    r.gpr[31] = selector & 0xFF;
    r.gpr[3] = 0x804C0000;
    r.gpr[0] = at::TUL_PadCopyStatus;
    r.gpr[4] = r.gpr[0] + kPadStatusSize * r.gpr[31];
    const u32 status = r.gpr[4];
    for (u32 i = 0; i < 16; i += 4) {
      const f64 v = f32_at(cpu, status + 0x20 + i);
      r.fpr[0] = {v, v};
      store_f32(cpu, rec + i, v);
    }
    r.gpr[3] = r.gpr[31];
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsPressed, 1>(cpu);
    store_mask(0x10);
    r.gpr[3] = r.gpr[31];
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsTriggered, 1>(cpu);
    store_mask(0x18);
  }
  leave_saved_frame(cpu, frame);
}

// The next player slot from r3 by the step r4 whose player has an entity, or
// kStagePointSlot past either end.
void Camera_8002BA00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 slot = cpu.regs.gpr[3];
  const i32 step = i32(cpu.regs.gpr[4]);
  u32& result = cpu.regs.gpr[3];
  if (slot == camera::kStagePointSlot) {
    if (step == 0) {
      result = camera::kStagePointSlot;
      return;
    }
    slot = step > 0 ? 0 : 5;
  } else {
    slot += u32(step);
    if (slot > 5) {
      result = camera::kStagePointSlot;
      return;
    }
  }
  if (call_from<at::Camera_8002BA00, at::Player_GetEntity, 0>(cpu, {slot}) != 0) {
    result = slot;
    return;
  }
  slot += u32(step);
  if (slot > 5) {
    result = camera::kStagePointSlot;
    return;
  }
  if (call_from<at::Camera_8002BA00, at::Player_GetEntity, 1>(cpu, {slot}) != 0) {
    result = slot;
    return;
  }
  call_from<kBody, at::Camera_8002BA00>(cpu, {slot, u32(step)});
}

namespace {

// A turn or zoom rate: a linear function of the offset's length.
f64 length_rate(Cpu& cpu, f64 length, u32 slope, u32 base) {
  return ppc::fmadds(length, tuning(cpu, slope), tuning(cpu, base));
}

}  // namespace

// The viewing distance changed by the input in f1 and kept within its
// limits, the eye offset rebuilt at that length.
void Camera_8002BAA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const f64 z = cpu.regs.fpr[1].ps0;
  const u32 v = cpu.regs.gpr[1] + 0x18;
  const u32 distance = kCamera + camera::follow_distance;
  rt::guest_memmove(cpu, v, kCamera + camera::focus_eye_offset, 12);
  negate_vec3(cpu, v);
  const f64 vx = f32_at(cpu, v), vy = f32_at(cpu, v + 4), vz = f32_at(cpu, v + 8);
  const f64 q = ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  const f64 length = guest_sqrtf(q);
  if (1.0 > length) {
    store_f32(cpu, v + 4, 0.0);
    store_f32(cpu, v, 0.0);
    store_f32(cpu, v + 8, 1.0);
    store_f32(cpu, distance, 10.0);
  }
  store_f32(cpu, distance, ppc::fmadds(z, length_rate(cpu, length, 0x9C, 0xA0), f32_at(cpu, distance)));
  const u32 min = kCamera + kDistanceMin;
  const u32 max = kCamera + kDistanceMax;
  if (f32_at(cpu, min) > f32_at(cpu, distance)) store_f32(cpu, distance, f32_at(cpu, min));
  else if (f32_at(cpu, distance) > f32_at(cpu, max)) store_f32(cpu, distance, f32_at(cpu, max));
  const f64 c = f32_at(cpu, distance);
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  scale_vec3(cpu, v, c);
  negate_vec3(cpu, v);
  rt::guest_memmove(cpu, kCamera + camera::focus_eye_offset, v, 12);
}

// The right and up directions of a viewing direction; a nearly vertical
// direction is snapped straight up (r3 = 1) or down (r3 = -1).
void Camera_8002BC78(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002BC78;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 f = cpu.regs.gpr[3];
  const u32 u = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const f64 pole = ppc::single_to_double(0x3F7FBE77);
  i32 result = 0;
  if (f32_at(cpu, f + 4) > pole) result = 1;
  else if (ppc::fneg(pole) > f32_at(cpu, f + 4)) result = -1;
  if (result != 0) {
    store_f32(cpu, f + 4, f64(result));
    store_f32(cpu, f + 8, 0.0);
    store_f32(cpu, f, 0.0);
    rt::guest_memmove(cpu, u, kCamera + camera::follow_up, 12);
  }
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {u, f, r});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {r});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {f, r, u});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {u});
  cpu.regs.gpr[3] = u32(result);
}

// The eye offset turned about the interest by the horizontal input in f1 and
// the vertical one in f2, its length kept; no vertical turn past a pole.
void Camera_8002BD88(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002BD88;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  f64 a = cpu.regs.fpr[1].ps0;
  f64 b = cpu.regs.fpr[2].ps0;
  const u32 p = sp + 0x10, r = sp + 0x1C, f = sp + 0x28, u = sp + 0x34;
  rt::guest_memmove(cpu, u, at::cm_WorldUp, 12);
  rt::guest_memmove(cpu, p, kCamera + camera::focus_eye_offset, 12);
  rt::guest_memmove(cpu, f, p, 12);
  negate_vec3(cpu, f);
  call_from<F, at::lbVector_Normalize, 0>(cpu, {f});
  const f64 length = cpu.regs.fpr[1].ps0;
  if (1.0 > length) {
    store_f32(cpu, f + 4, 0.0);
    store_f32(cpu, f, 0.0);
    store_f32(cpu, f + 8, 1.0);
    store_f32(cpu, kCamera + camera::follow_distance, 10.0);
  }
  const i32 pole = i32(call_from<kBody, at::Camera_8002BC78>(cpu, {f, u, r}));
  if (pole == -1) {
    a = 0.0;
    if (0.0 < b) b = 0.0;
  } else if (pole == 1) {
    a = 0.0;
    if (0.0 > b) b = 0.0;
  }
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {u, f, r});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {r});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {f, r, u});
  call_from<F, at::lbVector_Normalize, 2>(cpu, {u});
  rt::guest_memmove(cpu, kCamera + camera::follow_up, u, 12);
  if (nonzero(b)) {
    scale_vec3(cpu, u, ppc::fmuls(b, length_rate(cpu, length, 0xBC, 0xC0)));
    call_from<F, at::lbVector_Add, 0>(cpu, {p, u});
  }
  if (nonzero(a)) {
    scale_vec3(cpu, r, ppc::fneg(ppc::fmuls(a, length_rate(cpu, length, 0xBC, 0xC0))));
    call_from<F, at::lbVector_Add, 1>(cpu, {p, r});
  }
  const f64 c = f32_at(cpu, kCamera + camera::follow_distance);
  call_from<F, at::lbVector_Normalize, 3>(cpu, {p});
  scale_vec3(cpu, p, c);
  rt::guest_memmove(cpu, kCamera + camera::focus_eye_offset, p, 12);
}

// The look offset panned along the view's up and side directions by f2 and f1.
void Camera_8002C010(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002C010;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const f64 across = cpu.regs.fpr[1].ps0;
  const f64 upward = cpu.regs.fpr[2].ps0;
  const u32 u = sp + 0x2C, v = sp + 0x20, side = sp + 0x14;
  rt::guest_memmove(cpu, u, kPanUp, 12);
  rt::guest_memmove(cpu, v, kCamera + camera::focus_eye_offset, 12);
  negate_vec3(cpu, v);
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  f64 length = cpu.regs.fpr[1].ps0;
  if (length < 1.0) {
    store_f32(cpu, v + 4, 0.0);
    store_f32(cpu, v, 0.0);
    store_f32(cpu, v + 8, 1.0);
    store_f32(cpu, kCamera + camera::follow_distance, 1.0);
    length = 1.0;
  }
  call_from<kBody, at::Camera_8002BC78>(cpu, {v, u, side});
  const u32 look = kCamera + camera::focus_interest_offset;
  if (nonzero(upward)) {
    scale_vec3(cpu, u, ppc::fmuls(upward, length_rate(cpu, length, 0xB4, 0xB8)));
    call_from<F, at::lbVector_Add, 0>(cpu, {look, u});
  }
  if (nonzero(across)) {
    scale_vec3(cpu, side, ppc::fneg(ppc::fmuls(across, length_rate(cpu, length, 0xB4, 0xB8))));
    call_from<F, at::lbVector_Add, 1>(cpu, {look, side});
  }
}

namespace {

// The camera pad input record of the steered cameras.
struct PadInput {
  Cpu& cpu;
  u32 record;
  u32 held() const { return rt::read32(cpu, record + 0x14); }
  u32 pressed() const { return rt::read32(cpu, record + 0x1C); }
  // An axis value, or `otherwise` while the stick is centred.
  f64 axis(u32 offset, f64 otherwise) const {
    const f64 x = f32_at(cpu, record + offset);
    return 0.125 < ppc::fabs(x) ? x : otherwise;
  }
  f64 step_y() const { return (held() & 0x8) != 0 ? 1.0 : (held() & 0x4) != 0 ? -1.0 : 0.0; }
  f64 step_x() const { return (held() & 0x1) != 0 ? -1.0 : (held() & 0x2) != 0 ? 1.0 : 0.0; }
  f64 step_zoom() const { return (held() & 0x400) != 0 ? 1.0 : (held() & 0x800) != 0 ? -1.0 : 0.0; }
  bool switch_pressed() const { return (pressed() & 0x60) != 0; }
  u32 slot_step() const { return (pressed() & 0x20) != 0 ? 1 : u32(-1); }
};

}  // namespace

// The follow camera's controller: switch the followed player, zoom, pan, turn.
void Camera_8002C1A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const i32 port = i8(rt::read8(cpu, kCamera + camera::follow_port));
  if (port == camera::kNoPort) return;
  const PadInput in{cpu, cpu.regs.gpr[1] + 0x10};
  call_from<kBody, at::Camera_8002B694>(cpu, {in.record, u32(port)});
  f64 vy, vx, w;
  if ((in.held() & 0x100) != 0) {
    vy = in.axis(0x04, in.step_y());
    vx = in.axis(0x00, in.step_x());
    w = 0.0;
  } else {
    vy = in.step_y();
    vx = in.step_x();
    w = f32_at(cpu, in.record + 0x04);
  }
  const u32 slot_addr = kCamera + camera::follow_slot;
  if (in.switch_pressed()) {
    const f64 base = follow_base(cpu);
    const u32 slot = call_from<kBody, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, slot_addr)))), in.slot_step()});
    rt::write8(cpu, slot_addr, u8(slot));
    reset_free_look(cpu, base, u8(slot));
    call_f1_f2<at::Camera_8002C1A8, at::Camera_8002BAA8, 0>(cpu, 0.0, cpu.regs.fpr[2].ps0);
  }
  const f64 z = 0.125 < ppc::fabs(w) ? ppc::fneg(w) : in.step_zoom();
  if (nonzero(z)) call_f1_f2<at::Camera_8002C1A8, at::Camera_8002BAA8, 1>(cpu, z, cpu.regs.fpr[2].ps0);
  if (nonzero(vy) || nonzero(vx)) {
    if (rt::read8(cpu, slot_addr) == camera::kStagePointSlot) {
      const auto sq = [&](u32 off) { return ppc::fmuls(f32_at(cpu, kCamera + off), f32_at(cpu, kCamera + off)); };
      cpu.regs.fpr[1].ps0 = ppc::fadds(sq(0x328), ppc::fadds(sq(0x320), sq(0x324)));
      cpu.regs.fpr[1].ps1 = cpu.regs.fpr[1].ps0;
      if (float_result(cpu, at::sqrtf__Ff) < 1.0) store_f32(cpu, kCamera + camera::follow_distance, 1.0);
      const u32 look = kCamera + camera::focus_interest_offset;
      if (nonzero(vy)) store_f32(cpu, look + 4, ppc::fadds(f32_at(cpu, look + 4), vy));
      if (nonzero(vx)) store_f32(cpu, look, ppc::fadds(f32_at(cpu, look), vx));
    } else {
      call_f1_f2(cpu, at::Camera_8002C010, vx, vy);
    }
  }
  const f64 gx = in.axis(0x08, 0.0);
  const f64 gy = in.axis(0x0C, 0.0);
  if (nonzero(gx) || nonzero(gy)) call_f1_f2(cpu, at::Camera_8002BD88, gx, gy);
}

namespace {

// Whether the pause camera's slot shows a fighter in play (its camera-bone
// position then copied to the followed point).
// Written out in the pause camera's controller, after the slot step: its
// second and third Player_GetEntity.
bool pause_slot_qualifies(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002CB0C;
  const u32 slot_addr = kCamera + camera::subject_slot;
  const u8 c = rt::read8(cpu, slot_addr);
  if (c == camera::kStagePointSlot || c == camera::kNoSlot) return false;
  const u32 entity = call_from<F, at::Player_GetEntity, 1>(cpu, {c});
  if (entity == 0) return false;
  const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
  if (box == 0) return false;
  rt::guest_memmove(cpu, kCamera + camera::subject_focus, box + camera_box::bone_pos, 12);
  const u32 again = call_from<F, at::Player_GetEntity, 2>(cpu, {u32(i32(i8(rt::read8(cpu, slot_addr))))});
  return again != 0 && call_from<kBody, at::ftLib_IsSleeping>(cpu, {again}) == 0;
}

// The pause camera's next slot by the step.
void advance_pause_slot(Cpu& cpu, u32 step) {
  const u32 slot_addr = kCamera + camera::subject_slot;
  const i32 cur = i8(rt::read8(cpu, slot_addr));
  u32 next;
  if (cur == camera::kStagePointSlot) {
    next = step == 1 ? 0 : 5;
  } else {
    next = u32(cur) + step;
    if (next > 5) {
      rt::write8(cpu, slot_addr, camera::kStagePointSlot);
      return;
    }
  }
  if (call_from<at::Camera_8002CB0C, at::Player_GetEntity, 0>(cpu, {next}) == 0)
    next = call_from<kBody, at::Camera_8002BA00>(cpu, {next, step}) & 0xFF;
  rt::write8(cpu, slot_addr, u8(next));
}

}  // namespace

// The pause camera's controller: switch the player, zoom, turn.
void Camera_8002CB0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const i32 port = i8(rt::read8(cpu, kCamera + camera::control_port));
  if (port == camera::kNoPort) return;
  const PadInput in{cpu, cpu.regs.gpr[1] + 0x18};
  call_from<kBody, at::Camera_8002B694>(cpu, {in.record, u32(port)});
  if (in.switch_pressed()) {
    // With no fighter in play the search would cycle for ever: after one
    // full cycle the previous slot stays.
    const u32 slot_addr = kCamera + camera::subject_slot;
    const u8 previous = rt::read8(cpu, slot_addr);
    constexpr u32 kFullCycle = 7;
    u32 passes = 0;
    do {
      advance_pause_slot(cpu, in.slot_step());
    } while (!pause_slot_qualifies(cpu) && ++passes < kFullCycle);
    if (passes == kFullCycle) rt::write8(cpu, slot_addr, previous);
    const u8 c = rt::read8(cpu, slot_addr);
    reset_free_look(cpu, float_result(cpu, at::Stage_GetPauseCamZPosInit), c);
    call_f1_f2<at::Camera_8002CB0C, at::Camera_8002BAA8, 0>(cpu, 0.0, cpu.regs.fpr[2].ps0);
  }
  const f64 bz = in.step_zoom();
  if (nonzero(bz)) call_f1_f2<at::Camera_8002CB0C, at::Camera_8002BAA8, 1>(cpu, bz, cpu.regs.fpr[2].ps0);
  const f64 gx = in.axis(0x00, 0.0);
  const f64 gy = in.axis(0x04, 0.0);
  if (nonzero(gx) || nonzero(gy)) call_f1_f2(cpu, at::Camera_8002BD88, gx, gy);
}

}  // namespace korv::game::tu::u_vantor_cm_camera
