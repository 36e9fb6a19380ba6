#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A229C(Cpu& cpu);
void ftCo_800A2C80(Cpu& cpu);
void ftCo_800A5F4C(Cpu& cpu);
void ftCo_800A61D8(Cpu& cpu);
void ftCo_800A648C(Cpu& cpu);
void ftCo_800A7AAC(Cpu& cpu);
void ftCo_800A80E4(Cpu& cpu);
void ftCo_800A8210(Cpu& cpu);
void ftCo_800A866C(Cpu& cpu);
void ftCo_800A8940(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
