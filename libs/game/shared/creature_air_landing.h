#pragma once
// The airborne collision step of a creature whose landing runs a callback of
// its unit, the step's result replaced by 0 (so that landing never removes
// the item): registered under the guest address of every kind function of
// that shape, each naming its own landing callback.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::creature_air_landing {

namespace calls {
constexpr u32 it_8026E15C = 0x8026E15C;
}  // namespace calls

inline constexpr u32 kFrame = 8;

// it_8026E15C (gobj, Landing); r3 = 0.
template <u32 Landing>
void air_step_then_zero(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  call_from<kBody, calls::it_8026E15C>(cpu, {cpu.regs.gpr[3], Landing});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::creature_air_landing
