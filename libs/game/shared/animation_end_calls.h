#pragma once
// End-of-animation callbacks that hand the fighter's GObj to several
// routines in turn once the animation has run out (the effects removed,
// then the common idle or fall state, and the like), in a frame of the
// state's own size. Registered with Self = kBody where one host function
// serves the guest functions of several kinds.
#include "game/shared/state_callbacks.h"

namespace korv::game::state_callbacks {

template <u32 Self, u32 Frame, u32... Targets>
void on_animation_end_call_each(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended<Self>(cpu, gobj)) call_each<Self, Targets...>(cpu, gobj);
}

}  // namespace korv::game::state_callbacks
