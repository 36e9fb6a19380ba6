#pragma once
// The single decision point of every guest call: run the registered port, the
// interpreter, or a lockstep check, by the callee's table entry.
#include "rt/cpu.h"

namespace korv::rt {

// Runs the guest function at `addr` with the registers as they are
// (arguments in r3-r10 and f1-f8, LR set by the caller).
void dispatch(Cpu& cpu, u32 addr);

// Runs the guest function at `addr` in the interpreter, under an epoch of its
// own; a guest longjmp to a setjmp made by this interpretation lands here and
// interpretation resumes at the restored LR.
void interpret(Cpu& cpu, u32 addr);

}  // namespace korv::rt
