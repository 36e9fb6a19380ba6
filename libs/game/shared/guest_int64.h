#pragma once
// 64-bit integers in the guest's register pairs, high word first: the
// arguments and results of the run-time library's 64-bit division and
// remainder (__div2i, __mod2i: r3:r4 by r5:r6, result in r3:r4) and of the
// OS functions that return a time.
#include "rt/cpu.h"

namespace korv::game {

inline u64 r3_r4(const rt::Cpu& cpu) { return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]; }

inline void set_r3_r4(rt::Cpu& cpu, u64 value) {
  cpu.regs.gpr[3] = u32(value >> 32);
  cpu.regs.gpr[4] = u32(value);
}

// r3:r4 = dividend, r5:r6 = divisor.
inline void set_division_args(rt::Cpu& cpu, u64 dividend, u64 divisor) {
  set_r3_r4(cpu, dividend);
  cpu.regs.gpr[5] = u32(divisor >> 32);
  cpu.regs.gpr[6] = u32(divisor);
}

}  // namespace korv::game
