#pragma once
// Stores and loads of callee-saved registers through r1, as the stack checks
// see them: a store into a register's standard slot marks the slot saved, and
// the load that restores it hides from the check that reports reads of saved
// slots. The interpreter and block-dispatched ports go through these alike.
#include "rt/access.h"
#include "rt/watch.h"

namespace korv::rt {

// A store of GPR rs to ea through r1 has completed (only while saved-register
// checks are on): r14-r31 into their slots, and r0 holding LR.
[[gnu::noinline]] inline void note_saved_gpr_store(Cpu& cpu, u32 rs, u32 ea) {
  if (rs >= 14)
    note_gpr_save(cpu, ea, rs, 4);
  else if (rs == 0 && cpu.regs.gpr[0] == cpu.regs.lr)
    mark_saved_words(cpu, ea, 4);
}

// A load that restores a saved register from its slot (only while the memory
// watch is on).
template <class T>
[[gnu::noinline]] T read_saved_slot(Cpu& cpu, u32 ea) {
  const u8 outer = cpu.saved_insn;
  cpu.saved_insn = cpu.saved_checks ? 1 : outer;
  const T v = detail::read<T>(cpu, ea);
  cpu.saved_insn = outer;
  return v;
}

}  // namespace korv::rt
