#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800ACB44(Cpu& cpu);
void ftCo_800ACD5C(Cpu& cpu);
void ftCo_800AD42C(Cpu& cpu);
void ftCo_800ADE48(Cpu& cpu);
void ftCo_800AE7AC(Cpu& cpu);
void ftCo_800AEA8C(Cpu& cpu);
void ftCo_800AECF0(Cpu& cpu);
void ftCo_800AEFB8(Cpu& cpu);
void ftCo_800AF290(Cpu& cpu);
void ftCo_800AF78C(Cpu& cpu);
void ftCo_800AFC40(Cpu& cpu);
void ftCo_800AFE3C(Cpu& cpu);
void ftCo_800B00F8(Cpu& cpu);
void ftCo_800B04DC(Cpu& cpu);
void ftCo_800B0760(Cpu& cpu);
void ftCo_800B0918(Cpu& cpu);
void ftCo_800B0AF4(Cpu& cpu);
void ftCo_800B0CA8(Cpu& cpu);
void ftCo_800B0E98(Cpu& cpu);
void ftCo_800B101C(Cpu& cpu);
void ftCo_800B126C(Cpu& cpu);
void ftCo_800B395C(Cpu& cpu);
}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
