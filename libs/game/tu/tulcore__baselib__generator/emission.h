#pragma once
// One frame's emission of a generator: the frame set-up and the loop that
// hands one particle per accumulator unit to the particle core from the
// generator's shape.
#include "rt/cpu.h"

namespace korv::game::tu::u_tulcore_baselib_generator {

// r3 = generator; f1 = what is left of its accumulator.
void emission_update(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_generator
