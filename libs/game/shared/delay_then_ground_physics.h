#pragma once
// The start-state physics of the psychic projectile move (the kind's own
// and the copying kind's copy share it): the state's fall delay counted
// one frame down while it is nonzero, then the common ground physics.
#include "game/shared/delayed_gravity.h"
#include "game/shared/gobj_accessors.h"
#include "rt/frame.h"

namespace korv::game::delayed_gravity {

inline constexpr u32 ft_80084F3C = 0x80084F3C;

template <u32 Self, u32 Counter>
void count_down_then_ground_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  count_down(cpu, gobj_user_data(cpu, gobj), Counter);
  call_from<Self, ft_80084F3C>(cpu, {gobj});
}

}  // namespace korv::game::delayed_gravity
