/*
 * Declares the CPU attack unit's entry points, which share one shape so that guest code can reach
 * them: arguments and results travel in the registers and memory of Cpu, not in C++ parameters.
 */
#pragma once
// The ports of the CPU attack unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

void ftCo_800B4AB0(Cpu& cpu);
// Besides the two fighters and the option list in r3 to r5, this one reads its reach margin from
// f1.
void ftCo_800B52AC(Cpu& cpu);
void ftCo_800B5AB0(Cpu& cpu);
void ftCo_800B6208(Cpu& cpu);
void ftCo_800B630C(Cpu& cpu);
void ftCo_800B63D8(Cpu& cpu);
void ftCo_800B658C(Cpu& cpu);
void ftCo_800B683C(Cpu& cpu);
void ftCo_800B7180(Cpu& cpu);
void ftCo_800B732C(Cpu& cpu);
void ftCo_800B7638(Cpu& cpu);
void ftCo_800B77E8(Cpu& cpu);
void ftCo_800B885C(Cpu& cpu);
void ftCo_800B89CC(Cpu& cpu);
void ftCo_800B8A9C(Cpu& cpu);
void ftCo_800B9020(Cpu& cpu);
void ftCo_800B920C(Cpu& cpu);
void ftCo_800B92D4(Cpu& cpu);
void ftCo_800B9340(Cpu& cpu);
void ftCo_800B9504(Cpu& cpu);
void ftCo_800B9704(Cpu& cpu);
void ftCo_800B9790(Cpu& cpu);
void ftCo_800B98C8(Cpu& cpu);
void ftCo_800B9A04(Cpu& cpu);
void ftCo_800B9CBC(Cpu& cpu);
void ftCo_800B9F6C(Cpu& cpu);
void ftCo_800B9F90(Cpu& cpu);
void ftCo_800BA080(Cpu& cpu);
void ftCo_800BA160(Cpu& cpu);
void ftCo_800BA224(Cpu& cpu);
void ftCo_800BA2E8(Cpu& cpu);
void ftCo_800BA674(Cpu& cpu);
void ftCo_800BA9A0(Cpu& cpu);
void ftCo_800BB104(Cpu& cpu);
void ftCo_800BB220(Cpu& cpu);
void ftCo_800BB768(Cpu& cpu);
// Runs the threat scan for the fighter in r3 and leaves the code in r3.
void ftCo_800BB9B4(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
