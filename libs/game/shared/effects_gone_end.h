#pragma once
// The hit, clank, shield and absorb events of the effect-only projectiles:
// the effects the item owns destroyed, then r3 = 1, so the item core ends
// it. One host routine, registered under each such kind's guest address.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::effects_gone_end {

namespace at {
inline constexpr u32 efLib_DestroyAll = 0x8005B880;
}  // namespace at

inline constexpr u32 kFrame = 8;

inline void end(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  call_from<kBody, at::efLib_DestroyAll>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::effects_gone_end
