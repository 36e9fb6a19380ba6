#pragma once
// Guest code of the game-services functions as far as their ports look at it
// on the port fixture: each function's code range filled with `bl`s to its
// callees in the order of its steps (see sub8_call_sites.h).
#include "rt/cpu.h"

namespace korv::game::sub14a {

// Plants the call sites of every function these tests run.
void plant_sites(rt::Cpu& cpu);

}  // namespace korv::game::sub14a
