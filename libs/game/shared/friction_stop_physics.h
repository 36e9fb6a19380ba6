#pragma once
// The physics callback of end states that slow the fighter on the ground by
// its own friction attribute (FighterAttributes +0x18, fighter +0x128): the
// ground slowing, then the move it gives. One host entry in the body form,
// registered by each kind at its own addresses.
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::friction_stop {

namespace at {
inline constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
inline constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
}  // namespace at

inline void friction_stop_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::attr_friction));
  call_from<kBody, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

}  // namespace korv::game::friction_stop
