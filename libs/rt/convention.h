#pragma once
// The calling-convention check of the verification tools: the interpreter
// notes every call and return; a return that does not restore r1, the return
// address and the callee-saved registers of its call is a violation.
#include "rt/cpu.h"

namespace korv::rt {

// Both do nothing while convention_log is absent.
void push_convention_check(Cpu& cpu, u32 target, u32 lr);
void pop_convention_check(Cpu& cpu, u32 lr);

}  // namespace korv::rt
