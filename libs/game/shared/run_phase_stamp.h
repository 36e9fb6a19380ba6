#pragma once
// A process added outside the scheduler's own pass takes the scheduler's
// current run phase: bits 4-5 of its flags byte from the low two bits of
// the phase word, as the scheduler stamps the processes it adds.
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kSchedulerPhase = 0x804D783C;  // TUL_GObj_804D783C
inline constexpr u32 kProcFlags = 0x0D;             // TUL_GObjProc

inline void stamp_run_phase(rt::Cpu& cpu, u32 proc) {
  const u8 flags = rt::read8(cpu, proc + kProcFlags);
  rt::write8(cpu, proc + kProcFlags, u8((flags & ~0x30u) | ((rt::read32(cpu, kSchedulerPhase) & 3) << 4)));
}

}  // namespace korv::game
