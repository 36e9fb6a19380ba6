#pragma once
// A state's collision callback that is one of the item core's collision
// steps handed the entries of the states that follow it (landing, resting,
// the floor running out): registered per guest function; returns 0.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_collision {

template <u32 Step, u32... Next>
void step_then(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, Step>(cpu, {cpu.regs.gpr[3], Next...});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::item_collision
