#pragma once
// Memory watch and stack checks: which words interpreted code read, reads of
// stack bytes their frame never wrote, reads of saved-register slots, and the
// developer's write watch. The accessors feed these hooks (rt/access.h); the
// tools switch them on (rt/watch_setup.h).
#include "rt/cpu.h"

namespace korv::rt {

// Before every load and after every store while watch_on is set.
[[gnu::cold]] void read_watch(Cpu& cpu, u32 addr, u32 size);
[[gnu::cold]] void write_watch(Cpu& cpu, u32 addr, u32 size);

// [lo, hi) were just claimed by lowering r1 from hi to lo: the memory watch
// forgets their shadow, the saved-slot checks their marks, the zero fill
// clears them, and the frame observer is told. Nothing to do unless one of
// them is on.
[[gnu::cold]] void reset_watched_stack_range(Cpu& cpu, u32 lo, u32 hi);
inline void reset_stack_range(Cpu& cpu, u32 lo, u32 hi) {
  if (frame_check_bits(cpu) != 0) [[unlikely]]
    reset_watched_stack_range(cpu, lo, hi);
}

void clear_shadow(Cpu& cpu, u32 lo, u32 hi);
void update_saved_words(Cpu& cpu, u32 addr, u32 len, bool set);
void mark_saved_words(Cpu& cpu, u32 addr, u32 len);

// Set-up of the stack checks around a lockstep check.
void set_shadow_range(Cpu& cpu, u32 lo, u32 hi);
void set_saved_check_range(Cpu& cpu, u32 lo, u32 hi);
void reset_check_switches(Cpu& cpu);

// The interpreter's notes on stores of callee-saved registers into their
// standard slots.
void note_fpr_save(Cpu& cpu, u32 addr, u32 n);
void note_gpr_save(Cpu& cpu, u32 addr, u32 n, u32 len);

}  // namespace korv::rt
