#pragma once
// Host functions of guest functions that do nothing but give a result.
#include "rt/cpu.h"

namespace korv::game {

// An empty guest function that returns 0 in r3.
inline void return_zero(rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; }

}  // namespace korv::game
