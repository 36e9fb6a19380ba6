#pragma once
// The calls by which guest code brackets its work with interrupts masked:
// OSDisableInterrupts gives the previous level, OSRestoreInterrupts puts it
// back (delivering pending interrupts when it enables them). Each call goes
// with the return address of the K-th such call in the guest code of Caller.
#include "game/call_site.h"

namespace korv::game::interrupts {

namespace at {
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
}  // namespace at

template <u32 Caller, u32 K = 0>
u32 disable(rt::Cpu& cpu) {
  call_guest_at_bl<Caller, at::OSDisableInterrupts, K>(cpu);
  return cpu.regs.gpr[3];
}

template <u32 Caller, u32 K = 0>
void restore(rt::Cpu& cpu, u32 level) {
  cpu.regs.gpr[3] = level;
  call_guest_at_bl<Caller, at::OSRestoreInterrupts, K>(cpu);
}

}  // namespace korv::game::interrupts
