#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A3908(Cpu& cpu);  // reachable_island_end.cpp
void ftCo_800A4038(Cpu& cpu);
void ftCo_800A4768(Cpu& cpu);  // island_end_beside.cpp
void ftCo_800A49B4(Cpu& cpu);  // reachable_island_end.cpp
void ftCo_800A5294(Cpu& cpu);  // slot_fighter.cpp
void ftCo_800A6700(Cpu& cpu);  // island_planners.cpp
void ftCo_800A6A98(Cpu& cpu);
void ftCo_800A6D2C(Cpu& cpu);
void ftCo_800A6FC4(Cpu& cpu);
void ftCo_800A75DC(Cpu& cpu);  // target_from_fighter.cpp
void ftCo_800B21C8(Cpu& cpu);  // standard_behaviours.cpp
void ftCo_800B24B8(Cpu& cpu);
void ftCo_800B2790(Cpu& cpu);  // cpu_frame.cpp
void ftCo_800B2AFC(Cpu& cpu);  // behaviour_selection.cpp
void ftCo_800B33B0(Cpu& cpu);  // surroundings.cpp
void ftCo_800B3900(Cpu& cpu);  // cpu_frame.cpp

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
