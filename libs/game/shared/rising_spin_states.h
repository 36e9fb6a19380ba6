#pragma once
// The down special that two fighter kinds share in shape: a spin started
// with an effect, steered by the stick under a speed limit that the script
// can make shrink, rising on fresh presses of the special button while the
// script's window is open, tilted to the floor on the ground, and ended in
// the idle state, the fall or the special fall. The kinds keep the same ten
// tuning values in a row of their special attributes (from Spin::attrs);
// Self is the guest function served, r3 the fighter's GObj.
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::rising_spin {

namespace at {
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 ftPartSetRotX = 0x8007592C;
inline constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
inline constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
inline constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
inline constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
inline constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
inline constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
inline constexpr u32 ftCommon_ClampFallSpeed = 0x8007D4F4;
inline constexpr u32 ftCommon_Ascend = 0x8007D508;
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 ft_800824A0 = 0x800824A0;
inline constexpr u32 ft_80082888 = 0x80082888;
}  // namespace at

// One kind's numbers: its two states, the spin effect, the collision box,
// the kind variable that says the rise is used up, the first of the ten
// attributes, and the callback that sets the body upright on an interrupt.
struct Spin {
  u32 ground;
  u32 air;
  u32 effect;
  u32 coll_box;
  u32 rise_used;
  u32 attrs;
  u32 upright;
};

// Command variables: 0 shrinks the speed limit, 1 uses the rise up, 2 the
// rise window, 3 the tilt to the floor.
inline constexpr u32 limit_shrinks = 0x2200;
inline constexpr u32 rise_used_signal = 0x2204;
inline constexpr u32 rise_window = 0x2208;
inline constexpr u32 tilt_on = 0x220C;
// State variables.
inline constexpr u32 limit_drop = 0x2340;
inline constexpr u32 count_word = 0x2344;
inline constexpr u32 on_ground = 0x234C;

// The ten attributes, from Spin::attrs.
inline constexpr u32 entry_rise = 0x00;
inline constexpr u32 ground_speed_limit = 0x04;
inline constexpr u32 air_speed_limit = 0x08;
inline constexpr u32 ground_stick_accel = 0x0C;
inline constexpr u32 air_stick_accel = 0x10;
inline constexpr u32 limit_drop_per_frame = 0x14;
inline constexpr u32 count_attribute = 0x18;
inline constexpr u32 rise_per_press = 0x1C;
inline constexpr u32 rise_limit = 0x20;
inline constexpr u32 fall_landing_lag = 0x24;

inline constexpr u32 kKeepMotion = 0x0C4C508A;
inline constexpr u32 kSpecialButton = 0x200;

template <Spin S>
u32 attributes(rt::Cpu& cpu, u32 fp) {
  return rt::read32(cpu, fp + fighter::special_attrs) + S.attrs;
}

inline bool rise_pressed(rt::Cpu& cpu, u32 fp) {
  return rt::read32(cpu, fp + rise_window) != 0 &&
         (rt::read32(cpu, fp + fighter::buttons_pressed) & kSpecialButton) != 0;
}

template <u32 Self, Spin S, bool Air>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes<S>(cpu, fp);
  rt::write32(cpu, fp + rise_window, 0);
  state_callbacks::change_motion_state<Self>(cpu, gobj, S.air, 0);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
  const f64 lowered = Air && rt::read32(cpu, fp + S.rise_used) != 0 ? 0.0 : f32_at(cpu, sa + rise_per_press);
  store_f32(cpu, fp + fighter::self_vel + 4, ppc::fsubs(f32_at(cpu, sa + entry_rise), lowered));
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_speed_limit));
  call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  rt::write32(cpu, fp + limit_shrinks, 0);
  rt::write32(cpu, fp + rise_used_signal, 0);
  store_f32(cpu, fp + limit_drop, 0.0);
  rt::write32(cpu, fp + count_word, rt::read32(cpu, sa + count_attribute) + 1);
  rt::write32(cpu, fp + on_ground, 0);
  rt::write32(cpu, fp + fighter::x21DC, S.upright);
  rt::write32(cpu, fp + fighter::x21E4, S.upright);
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {S.effect, gobj, gobj_object(cpu, gobj)});
  set_flag(cpu, fp, fighter::state_effects_active, true);
  special_move::pause_effects_in_hitlag(cpu, fp);
  special_move::pause_effects_in_hitlag(cpu, fp);
}

// The air state's end: the special fall with the attribute's landing lag,
// or the plain fall when it is 0.
template <u32 Self, Spin S>
void air_anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + rise_used_signal) != 0) {
    rt::write32(cpu, fp + rise_used_signal, 0);
    rt::write32(cpu, fp + S.rise_used, 1);
  }
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  rt::write32(cpu, fp + fighter::x21DC, 0);
  rt::write32(cpu, fp + fighter::x21E4, 0);
  const u32 lag = rt::read32(cpu, attributes<S>(cpu, fp) + fall_landing_lag);
  if (lag != 0)
    special_move::special_fall<Self>(cpu, gobj, 1, 0, 1, 1.0, ppc::frsp(int_to_float<Self>(cpu, 0, lag, true)));
  else
    call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
}

// The speed limit, lowered by the drop accumulated while the script says so
// (never below 0.0 for the frame; a NaN stays).
inline f64 speed_limit(rt::Cpu& cpu, u32 fp, u32 sa, u32 limit_at) {
  f64 limit = f32_at(cpu, sa + limit_at);
  if (rt::read32(cpu, fp + limit_shrinks) == 0) return limit;
  store_f32(cpu, fp + limit_drop, ppc::fsubs(f32_at(cpu, fp + limit_drop), f32_at(cpu, sa + limit_drop_per_frame)));
  limit = ppc::fadds(limit, f32_at(cpu, fp + limit_drop));
  return fcmp_less(cpu.regs, limit, 0.0) ? 0.0 : limit;
}

// Into the air at the frame reached, the rise window closed, the vertical
// speed capped at the rise limit, the fighter's effects paused in hitlag.
template <u32 Self, Spin S>
void take_off(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa) {
  rt::write32(cpu, fp + rise_window, 0);
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, S.air, kKeepMotion, f32_at(cpu, fp + fighter::anim_frame));
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + rise_limit));
  call_from<Self, at::ftCommon_ClampFallSpeed>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_speed_limit));
  call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  special_move::pause_effects_in_hitlag(cpu, fp);
}

template <u32 Self, Spin S>
void ground_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes<S>(cpu, fp);
  const f64 limit = speed_limit(cpu, fp, sa, ground_speed_limit);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + ground_stick_accel));
  set_fpr(cpu.regs, 3, limit);
  call_from<Self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  if (!rise_pressed(cpu, fp)) return;
  store_f32(cpu, fp + fighter::self_vel + 4,
            ppc::fadds(f32_at(cpu, fp + fighter::self_vel + 4), f32_at(cpu, sa + rise_per_press)));
  take_off<Self, S>(cpu, gobj, fp, sa);
}

template <u32 Self, Spin S>
void air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes<S>(cpu, fp);
  if (rt::read32(cpu, fp + S.rise_used) == 0 && rise_pressed(cpu, fp)) {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + rise_per_press));
    set_fpr(cpu.regs, 2, f32_at(cpu, sa + rise_limit));
    call_from<Self, at::ftCommon_Ascend>(cpu, {fp});
  }
  call_from<Self, at::ftCommon_FallBasic>(cpu, {fp});
  const f64 limit = speed_limit(cpu, fp, sa, air_speed_limit);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + air_stick_accel));
  set_fpr(cpu.regs, 3, limit);
  call_from<Self, at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction>(cpu, {fp});
}

// Body part 0 tilted to the floor while the script asks and the fighter ended
// its collision step on the ground; upright otherwise.
template <u32 Self>
void ft_part_rot_x_from_atan2(rt::Cpu& cpu, u32 fp) {
  f64 angle = 0.0;
  if (rt::read32(cpu, fp + tilt_on) != 0 && rt::read32(cpu, fp + on_ground) != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::coll_floor_normal));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + fighter::coll_floor_normal + 4));
    call_from<Self, at::atan2f>(cpu);
    angle = ppc::fmuls(f32_at(cpu, fp + fighter::facing_dir), cpu.regs.fpr[1].ps0);
  }
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, 0});
}

template <u32 Self, Spin S>
void ground_coll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes<S>(cpu, fp);
  const u32 grounded = rt::read32(cpu, fp + fighter::ground_or_air) != 0
                           ? call_from<Self, at::ft_800824A0>(cpu, {gobj, S.coll_box})
                           : call_from<Self, at::ft_80082888>(cpu, {gobj, S.coll_box});
  if (grounded == 0) {
    take_off<Self, S>(cpu, gobj, fp, sa);
    rt::write32(cpu, fp + on_ground, 0);
  } else {
    rt::write32(cpu, fp + on_ground, 1);
  }
  ft_part_rot_x_from_atan2<Self>(cpu, fp);
}

template <u32 Self, Spin S>
void air_coll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes<S>(cpu, fp);
  if (call_from<Self, at::ft_800824A0>(cpu, {gobj, S.coll_box}) != 0) {
    rt::write32(cpu, fp + rise_window, 0);
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
    rt::write32(cpu, fp + S.rise_used, 0);
    state_callbacks::change_motion_state<Self>(cpu, gobj, S.ground, kKeepMotion, f32_at(cpu, fp + fighter::anim_frame));
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + ground_speed_limit));
    call_from<Self, at::ftCommon_ClampGroundVel>(cpu, {fp});
    special_move::pause_effects_in_hitlag(cpu, fp);
    rt::write32(cpu, fp + on_ground, 1);
  } else {
    rt::write32(cpu, fp + on_ground, 0);
  }
  ft_part_rot_x_from_atan2<Self>(cpu, fp);
}

}  // namespace korv::game::rising_spin
