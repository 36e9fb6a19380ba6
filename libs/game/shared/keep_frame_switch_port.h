#pragma once
// A special move's ground/air switch as a whole port: the fighter made
// airborne or grounded by the situation step it uses (Situation (fp)), then
// the move's twin state entered at the animation frame reached (rate 1.0,
// blend 0.0), then what the move does after the change (Then: hook words
// stored again, the drift clamped). Registered at each member's address.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::keep_frame_switch_port {

inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;  // airborne
inline constexpr u32 ftCommon_8007D60C = 0x8007D60C;  // airborne, ground speed 0.0, air jumps used
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;  // grounded

using Then = void (*)(rt::Cpu&, u32 gobj, u32 fp);
inline void nothing(rt::Cpu&, u32, u32) {}

template <u32 Self, u32 Situation, u32 State, u32 Flags, Then After = nothing>
void port(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, Situation>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + fighter::anim_frame));
  After(cpu, gobj, fp);
}

}  // namespace korv::game::keep_frame_switch_port
