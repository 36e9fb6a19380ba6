#pragma once
// The cursor process's registration, to be folded into the unit's table.
#include "rt/cpu.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

void register_cursor(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
