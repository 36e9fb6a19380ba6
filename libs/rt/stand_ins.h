#pragma once
// The host functions that stand for guest functions whose bodies only return:
// one set for the console services' replacements and the translated units,
// each registered at every address it serves.
#include "rt/cpu.h"

namespace korv::rt {

// Returns at once; changes nothing.
void empty_port(Cpu& cpu);
// r3 = 0 / r3 = 1, nothing else.
void return_zero_port(Cpu& cpu);
void return_one_port(Cpu& cpu);

}  // namespace korv::rt
