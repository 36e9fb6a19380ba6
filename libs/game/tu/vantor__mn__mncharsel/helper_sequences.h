#pragma once
// Routines the screen's guest code repeats inline in several functions.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

// True when another port in play shows port p's character in p's costume.
bool css_costume_in_use(Cpu& cpu, u32 p);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
