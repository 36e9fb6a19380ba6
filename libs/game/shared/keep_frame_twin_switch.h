#pragma once
// The switches between a state's ground and air twins that some up specials
// make: into the air with the air jumps used up (ftCommon_8007D60C) when the
// ground is lost, onto the ground (ftCommon_8007D7FC) on landing, each
// followed by the twin entered at the animation frame reached and, where the
// state has one, its per-frame hook (+0x21BC) again. Self is the guest
// function served (kBody for an entry that serves the identical code of
// several kinds).
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::keep_frame_twin_switch {

inline constexpr u32 ftCommon_8007D60C = 0x8007D60C;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 kFrame = 24;

template <u32 Self, u32 Situation, u32 State, u32 Flags, u32 Hook>
void switch_twin(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, Situation>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + fighter::anim_frame));
  if constexpr (Hook != 0) rt::write32(cpu, fp + fighter::cb_coll_pos, Hook);
}

template <u32 Self, u32 State, u32 Flags, u32 Hook = 0>
void enter_air(rt::Cpu& cpu) {
  switch_twin<Self, ftCommon_8007D60C, State, Flags, Hook>(cpu);
}

template <u32 Self, u32 State, u32 Flags, u32 Hook = 0>
void enter_ground(rt::Cpu& cpu) {
  switch_twin<Self, ftCommon_8007D7FC, State, Flags, Hook>(cpu);
}

}  // namespace korv::game::keep_frame_twin_switch
