#pragma once
// The calling-convention check of the verification tools: the interpreter
// notes every call and return; a return that does not restore r1, the return
// address and the callee-saved registers of its call is a violation.
#include "rt/cpu.h"

namespace korv::rt {

// Turns the check on (an empty log, no violation noted) and off.
void start_convention_check(Cpu& cpu);
void stop_convention_check(Cpu& cpu);

// Both do nothing while the check is off.
void push_convention_check(Cpu& cpu, u32 target, u32 lr);
void pop_convention_check(Cpu& cpu, u32 lr);

}  // namespace korv::rt
