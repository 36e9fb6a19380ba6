#pragma once
// The ports of the CPU attack unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

void ftCo_800B5AB0(Cpu& cpu);
void ftCo_800B658C(Cpu& cpu);
void ftCo_800B732C(Cpu& cpu);
void ftCo_800B7638(Cpu& cpu);
void ftCo_800B77E8(Cpu& cpu);
void ftCo_800B8A9C(Cpu& cpu);
void ftCo_800B9020(Cpu& cpu);
void ftCo_800B9504(Cpu& cpu);
void ftCo_800BB104(Cpu& cpu);
void ftCo_800BB220(Cpu& cpu);
void ftCo_800BB768(Cpu& cpu);
void ftCo_800BB9B4(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
