#pragma once
// The guest's interrupt bracket as the ports of compiled functions make it:
// OSDisableInterrupts, whose r3 is the previous level, and
// OSRestoreInterrupts of that level, each through Function's own bl.
#include "game/call_site.h"

namespace korv::game {

namespace interrupt_bracket {
namespace at {
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
}  // namespace at
}  // namespace interrupt_bracket

template <u32 Function>
u32 disable_interrupts(rt::Cpu& cpu) {
  call_guest_at_bl<Function, interrupt_bracket::at::OSDisableInterrupts>(cpu);
  return cpu.regs.gpr[3];
}

template <u32 Function>
void restore_interrupts(rt::Cpu& cpu, u32 level) {
  cpu.regs.gpr[3] = level;
  call_guest_at_bl<Function, interrupt_bracket::at::OSRestoreInterrupts>(cpu);
}

}  // namespace korv::game
