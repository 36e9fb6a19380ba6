#pragma once
// The animation callback of the states that pop a fighter into the air (out
// of the ground, out of a capture): the frames since the pop-out counted in
// the single at state variable 0, then the fall once the animation ends.
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline constexpr u32 kPopOutFrames = 0x2340;  // f32, state variable 0

template <u32 Self>
void count_frames_then_fall(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 frames = gobj_user_data(cpu, gobj) + kPopOutFrames;
  store_f32(cpu, frames, ppc::fadds(f32_at(cpu, frames), 1.0));
  if (state_callbacks::animation_ended<Self>(cpu, gobj)) call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
}

}  // namespace korv::game
