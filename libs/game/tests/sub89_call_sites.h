#pragma once
// Guest code of the subsystem's functions as far as their ports look at it
// without an interpreter: each function's code range filled with `bl`s to the
// guest functions its steps call, in their order.
#include "rt/cpu.h"

namespace korv::game::sub89 {

void plant_subsystem_calls(rt::Cpu& cpu);

}  // namespace korv::game::sub89
