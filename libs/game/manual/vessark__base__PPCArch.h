#pragma once
// The processor halt, written by hand: the game stops the console here and
// nothing comes back.
#include "rt/cpu.h"

namespace korv::game::manual {

// Stops the run with "PPCHalt: the game halted".
[[noreturn]] void PPCHalt(rt::Cpu& cpu);

}  // namespace korv::game::manual
