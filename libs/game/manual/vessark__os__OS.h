#pragma once
// The labels of the guest OS's exception vector code that the symbol table
// lists as functions. The code is only copied as data; calling it is a fault.
#include "rt/cpu.h"

namespace korv::game::manual {

// Each stops the run with "<its name> is exception vector code, not a function".
[[noreturn]] void __OSDBIntegrator(rt::Cpu& cpu);
[[noreturn]] void __OSDBJump(rt::Cpu& cpu);
[[noreturn]] void OSExceptionVector(rt::Cpu& cpu);

}  // namespace korv::game::manual
