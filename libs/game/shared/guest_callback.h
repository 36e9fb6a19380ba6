#pragma once
// Calls through callback words held in guest data: the word with its low two
// bits cleared is the target (as a branch through LR or CTR takes it), the
// return address the one the caller's guest code gives where it can be found.
#include "rt/call_indirect.h"

namespace korv::game {

inline void call_callback(rt::Cpu& cpu, u32 word) { rt::call_indirect(cpu, word & ~3u, rt::GuestArgs{}); }

// callback(r3, r4), the form of every completion callback of the drivers.
inline void call_callback(rt::Cpu& cpu, u32 word, u32 r3, u32 r4) {
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  call_callback(cpu, word);
}

// A direct call from a guest function whose code range is not known (the
// manifest gives no size for it), so that its bl cannot be found: the callee
// runs without the guest's return address.
inline void call_from_unknown_site(rt::Cpu& cpu, u32 target) { rt::call_indirect(cpu, target, rt::GuestArgs{}); }

// Before a call of a variadic guest function with no floating-point
// argument: CR bit 6 cleared, as the guest's caller does.
inline void clear_float_args_flag(rt::Cpu& cpu) { cpu.regs.cr &= ~0x02000000u; }

}  // namespace korv::game
