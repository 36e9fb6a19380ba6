#pragma once
// The guest program's entry (`main`), as its port and its playback variant
// run it.
#include "game/port.h"

namespace korv::game {

// The maximum number of OS heaps main hands the engine: the value its li r4
// before that call gives.
using HeapMaxSite = u32 (*)(rt::Cpu&);

void game_main(rt::Cpu& cpu, HeapMaxSite heap_max);

}  // namespace korv::game
