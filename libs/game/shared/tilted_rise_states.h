#pragma once
// The up special that two fighter kinds share in shape: a rise along the
// animation that the stick tilts until the script's signal (the largest
// tilt asked for stays), one turn per script flag when the stick is far
// enough, and in the air a fall before the signal and the animation's
// motion scaled after it. The kinds keep the same six tuning values in a
// row of their special attributes, from the turn threshold at Base: dead
// zone, largest tilt in degrees, air start speed factor, air gravity and
// air motion factor follow.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tilted_rise {

namespace at {
inline constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
inline constexpr u32 ft_80083B68 = 0x80083B68;
inline constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

inline constexpr u32 kDeadZone = 4, kMaxDegrees = 8, kAirStartSpeed = 0xC, kAirGravity = 0x10, kAirMotion = 0x14;
inline constexpr f64 kDegreesToRadians = f64(0.017453292f);

inline u32 attributes(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }
inline u32 signalled(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::script_var0); }

// The input callback of the rise.
template <u32 Self, u32 Frame, u32 Base>
void steer(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  auto& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  const f64 x = f32_at(cpu, fp + fighter::lstick_x);
  const f64 a = fcmp_greater_or_equal(r, x, 0.0) ? x : ppc::fneg(x);
  const f64 dead_zone = f32_at(cpu, sa + Base + kDeadZone);
  if (signalled(cpu, fp) == 0 && fcmp_greater(r, a, dead_zone)) {
    const f64 d = ppc::fsubs(a, dead_zone);
    const f64 share = ppc::fdiv(d, ppc::fsub(1.0, dead_zone));
    const f64 degrees = ppc::frsp(ppc::fmul(f32_at(cpu, sa + Base + kMaxDegrees), share));
    f64 tilt = ppc::fmuls(kDegreesToRadians, degrees);
    if (fcmp_greater(r, x, 0.0)) tilt = ppc::fneg(tilt);
    if (fcmp_less(r, ppc::fabs(f32_at(cpu, fp + fighter::part_rot_x_value)), ppc::fabs(tilt)))
      store_f32(cpu, fp + fighter::part_rot_x_value, tilt);
  }
  if (!flag(cpu, fp, fighter::script_request)) return;
  set_flag(cpu, fp, fighter::script_request, false);
  if (fcmp_greater(r, a, f32_at(cpu, sa + Base))) special_move::turn_by_stick<Self>(cpu, fp);
}

// The animation's motion, each axis in turn scaled by the air motion factor.
template <u32 Self, u32 Base>
void scaled_motion(rt::Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ft_80085154>(cpu, {gobj});
  const u32 sa = attributes(cpu, fp);
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, fp + fighter::self_vel + axis,
              ppc::fmuls(f32_at(cpu, fp + fighter::self_vel + axis), f32_at(cpu, sa + Base + kAirMotion)));
}

// The air rise: after the signal the animation's motion, scaled; before it
// a fall with the air gravity and the fighter's own fall-speed limit.
template <u32 Self, u32 Base>
void air_rise_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (signalled(cpu, fp) != 0) {
    scaled_motion<Self, Base>(cpu, gobj, fp);
    return;
  }
  set_fpr(cpu.regs, 1, f32_at(cpu, attributes(cpu, fp) + Base + kAirGravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + fighter::attr_terminal_fall_speed));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
  call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
}

// The entries: the script's words cleared; in the air the fall stopped and
// the horizontal speed scaled by the air start speed factor first.
template <u32 Self, u32 State, u32 Frame, u32 Base, bool Air>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::script_var0, 0);
  rt::write32(cpu, fp + fighter::x2210, 0);
  if constexpr (Air) {
    store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
    store_f32(
        cpu, fp + fighter::self_vel,
        ppc::fmuls(f32_at(cpu, fp + fighter::self_vel), f32_at(cpu, attributes(cpu, fp) + Base + kAirStartSpeed)));
  }
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
}

// Both states' collision: the airborne word decides. Landing (through
// CheckLanding) and ledges only after the signal while the vertical speed
// is not at least 0.0 (a NaN lands too).
template <u32 Self, u32 CheckLanding>
void collide(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!special_move::airborne(cpu, fp)) {
    call_from<Self, ft_callees::ft_80084104>(cpu, {gobj});
  } else if (signalled(cpu, fp) != 0 &&
             !fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + fighter::self_vel + 4), 0.0)) {
    call_from<Self, ft_callees::ft_800831CC>(cpu, {gobj, ft_callees::ftCo_80096CC8, CheckLanding});
  } else {
    call_from<Self, at::ft_80083B68>(cpu, {gobj});
  }
}

// The special landing with the landing lag of the attributes at LagAt.
template <u32 Self, u32 LagAt>
void special_landing(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  special_move::special_landing<Self>(cpu, gobj, f32_at(cpu, attributes(cpu, gobj_user_data(cpu, gobj)) + LagAt));
}

}  // namespace korv::game::tilted_rise
