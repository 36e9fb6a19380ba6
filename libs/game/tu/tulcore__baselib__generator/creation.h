#pragma once
// Creation of a generator from entry n of a particle data bank: the guest
// function's blocks, the shape set-up blocks its jump table reaches included.
#include "rt/cpu.h"

namespace korv::game::tu::u_tulcore_baselib_generator {

// r3 = group, r4 = bank, r5 = descriptor index; r3 = the generator or 0.
void create_generator(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_generator
