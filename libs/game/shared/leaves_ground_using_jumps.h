#pragma once
// The ground collision of special-move states that go airborne through
// ftCommon_8007D60C (which also uses up the fighter's air jumps) once the
// ground step finds no floor: then the air twin at the animation frame
// reached (rate 1.0, blend 0.0, the state-change flags given).
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::leaves_ground_using_jumps {

inline constexpr u32 ft_80082708 = 0x80082708;
inline constexpr u32 ftCommon_8007D60C = 0x8007D60C;

template <u32 Self, u32 Frame, u32 State, u32 Flags = 0x0C4C5080>
void port(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, ft_80082708>(cpu, {gobj}) != 0) return;
  call_from<Self, ftCommon_8007D60C>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + fighter::anim_frame));
}

}  // namespace korv::game::leaves_ground_using_jumps
