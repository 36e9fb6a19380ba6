#pragma once
// The guest OS's interrupt bracket as ports call it: OSDisableInterrupts and
// OSRestoreInterrupts through the dispatcher, each returning to the address
// after the K-th bl to it inside the calling guest function.
#include "game/shared/guest_calls.h"

namespace korv::game::os_interrupts {

namespace at {
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
}  // namespace at

// The previous level (1 enabled, 0 disabled).
template <u32 Function, u32 K = 0>
inline u32 disable(rt::Cpu& cpu) {
  call_from<Function, at::OSDisableInterrupts, K>(cpu);
  return cpu.regs.gpr[3];
}

template <u32 Function, u32 K = 0>
inline void restore(rt::Cpu& cpu, u32 level) {
  cpu.regs.gpr[3] = level;
  call_from<Function, at::OSRestoreInterrupts, K>(cpu);
}

}  // namespace korv::game::os_interrupts
