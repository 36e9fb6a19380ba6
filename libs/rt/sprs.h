#pragma once
// Special registers, the time base and the points at which pending events
// and interrupts are delivered. The time base is the run's only clock: it
// moves when it is read and when the console services say so, never per
// instruction, so a run does not depend on host speed.
#include "rt/cpu.h"

namespace korv::rt {

inline constexpr u32 kSprXer = 1;
inline constexpr u32 kSprLr = 8;
inline constexpr u32 kSprCtr = 9;
inline constexpr u32 kSprTblRead = 268;
inline constexpr u32 kSprTbuRead = 269;
inline constexpr u32 kSprTblWrite = 284;
inline constexpr u32 kSprTbuWrite = 285;
inline constexpr u32 kSprGqr0 = 912;
inline constexpr u32 kSprDmaU = 922;
inline constexpr u32 kSprDmaL = 923;

// The time base advances this much at every TBL read.
inline constexpr u64 kTimebaseReadTicks = 16;

// Registers with a member of their own are read and written there; every
// other SPR lives in `other_sprs` (0 until written). Neither moves the clock.
u32 mfspr(const Regs& regs, u32 spr);
void mtspr(Regs& regs, u32 spr, u32 value);

// mtspr, then the locked-cache DMA when DMA_L is written with its trigger
// bit (0x2) set.
void mtspr_dma(Cpu& cpu, u32 spr, u32 value);

// Runs the installed interrupt handler, if any: it runs the events that are
// due and delivers the highest pending interrupt.
void poll_interrupts(Cpu& cpu);

// mftb of TBL: the low word before the read; the clock then moves on by 16
// ticks. TBU is read straight from `timebase`.
inline u32 read_timebase(Cpu& cpu) {
  const u32 low = u32(cpu.regs.timebase);
  cpu.regs.timebase += kTimebaseReadTicks;
  if (cpu.regs.msr & kMsrEE) poll_interrupts(cpu);
  return low;
}

inline void advance_timebase(Cpu& cpu, u64 ticks) {
  cpu.regs.timebase += ticks;
  if (cpu.regs.msr & kMsrEE) poll_interrupts(cpu);
}

// Enabling external interrupts delivers what is pending at once.
inline void set_msr(Cpu& cpu, u32 value) {
  const bool was_enabled = cpu.regs.msr & kMsrEE;
  cpu.regs.msr = value;
  if (!was_enabled && (value & kMsrEE)) poll_interrupts(cpu);
}

// Runs the progress callback, when one is installed.
void notify_interpreter_progress(Cpu& cpu, u32 pc);

// Guest instructions the backend has run; 0 without a backend.
u64 backend_instruction_count(const Cpu& cpu);

// Full copies of the register file, the rare SPRs included.
Regs clone_regs(const Regs& regs);
void restore_regs(Regs& destination, const Regs& source);

}  // namespace korv::rt
