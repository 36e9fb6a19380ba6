#pragma once
// What the grab holder's states share across their units: the slowing of a
// fighter that holds (or has just let go of) another on the ground, the
// holding bone's joint, the release on a lost floor that drops both fighters,
// and the release callback that only clears itself. Self names the guest
// function a shape serves (for its calls' return addresses).
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::grab_holder {

namespace calls {
inline constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
inline constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_800DC920 = 0x800DC920;
}  // namespace calls

// ftCommonData: the slowing factor of the grab states, times the ground friction.
inline constexpr u32 hold_friction_factor = 0x64;
// FighterKindData word: a byte table whose byte +0x11 is the holding bone.
inline constexpr u32 kind_bone_table = 0x8;
inline constexpr u32 holding_bone_byte = 0x11;

// The factor times the friction, in that operand order.
inline f64 hold_deceleration(rt::Cpu& cpu, u32 fp) {
  return ppc::fmuls(ft_common_f32(cpu, hold_friction_factor), f32_at(cpu, fp + fighter::attr_friction));
}

// The ground slowing and the move it gives (inside the caller's frame).
template <u32 Self>
void slow_on_ground(rt::Cpu& cpu, u32 gobj, u32 fp) {
  set_fpr(cpu.regs, 1, hold_deceleration(cpu, fp));
  call_from<Self, calls::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<Self, calls::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// The whole physics callback of a holding state.
template <u32 Self>
void hold_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  slow_on_ground<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The joint of the kind's holding bone.
inline u32 holding_bone_joint(rt::Cpu& cpu, u32 fp) {
  const u32 table = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + kind_bone_table);
  const u32 bone = rt::read8(cpu, table + holding_bone_byte);
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + 16 * bone);
}

// The floor went from under the holder: the grab ends, then the holder and
// the held fighter fall, in that order.
template <u32 Self>
void release_and_fall_both(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 held = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::grab_holder);
  call_from<Self, calls::ftCo_800DC920>(cpu, {gobj, held});
  call_from<Self, ft_callees::ftCo_Fall_Enter, 0>(cpu, {gobj});
  call_from<Self, ft_callees::ftCo_Fall_Enter, 1>(cpu, {held});
}

// The grab immunity of every grab kind, for a fighter that holds another.
inline constexpr u32 kAllGrabKinds = 511;

// A holding state entered plainly (frame 0, rate 1.0): its accessory and
// release callbacks, then the grab immunity; StopFirst stops the ground
// speed before the state change.
template <u32 Self, u32 State, u32 Accessory, u32 Release, bool StopFirst>
void enter_holding_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (StopFirst) store_f32(cpu, fp + fighter::ground_vel, 0.0);
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  rt::write32(cpu, fp + fighter::cb_accessory, Accessory);
  rt::write32(cpu, fp + fighter::x21DC, Release);
  call_from<Self, calls::ftCommon_8007E2F4>(cpu, {fp, kAllGrabKinds});
}

// A release callback run once: it clears its own word (a leaf).
inline void clear_release_callback(rt::Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::x21DC, 0);
}

}  // namespace korv::game::grab_holder
