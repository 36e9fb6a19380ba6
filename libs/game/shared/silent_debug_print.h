#pragma once
// The debug print entries that print nothing (the debugger's DBPrintf and the
// DSP library's __DSP_debug_printf): their only effect is the variadic
// register save into their 112-byte frame.
#include "rt/cpu.h"

namespace korv::game {

void silent_debug_print(rt::Cpu& cpu);

}  // namespace korv::game
