#pragma once
// The end-of-animation callbacks of special moves that open a frame of
// another size than the common shape's (state_callbacks::on_animation_end):
// once the animation has run out, Enter (gobj). Registered with Self =
// kBody where one host function serves several guest functions.
#include "game/shared/state_callbacks.h"

namespace korv::game::state_callbacks {

template <u32 Self, u32 Enter, u32 Frame>
void on_animation_end_framed(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended<Self>(cpu, gobj)) call_from<Self, Enter>(cpu, {gobj});
}

}  // namespace korv::game::state_callbacks
