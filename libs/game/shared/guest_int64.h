#pragma once
// 64-bit integers in the guest's register pairs, high word first: the
// results of the OS functions that return a time, and the guest calls of
// the run-time library's 64-bit division and remainder (__div2i, __mod2i:
// r3:r4 by r5:r6, result in r3:r4).
#include "game/shared/guest_calls.h"

namespace korv::game {

inline u64 r3_r4(const rt::Cpu& cpu) { return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]; }

inline void set_r3_r4(rt::Cpu& cpu, u64 value) {
  cpu.regs.gpr[3] = u32(value >> 32);
  cpu.regs.gpr[4] = u32(value);
}

template <u32 Caller, u32 Routine, u32 K = 0>
inline u64 divide_from(rt::Cpu& cpu, u64 dividend, u64 divisor) {
  call_from<Caller, Routine, K>(cpu, {u32(dividend >> 32), u32(dividend), u32(divisor >> 32), u32(divisor)});
  return r3_r4(cpu);
}

}  // namespace korv::game
