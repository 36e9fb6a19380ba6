#pragma once
// The ports of the race-track stage unit, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

void grTremlow_801E613C(Cpu& cpu);  // track on-init (track_setup.cpp)
void grTremlow_801E6C60(Cpu& cpu);  // car process (car_process.cpp)
void grTremlow_801E93D8(Cpu& cpu);
void grTremlow_801EA05C(Cpu& cpu);
void grTremlow_801EACE8(Cpu& cpu);  // vehicle query (vehicle_query.cpp)
void grTremlow_801EB004(Cpu& cpu);  // track set-up (track_setup.cpp)
void grTremlow_801EBAF8(Cpu& cpu);
void grTremlow_801EC58C(Cpu& cpu);  // floor probe (floor_probe.cpp)
void grTremlow_801EDF44(Cpu& cpu);
void grTremlow_801EEF00(Cpu& cpu);
void grTremlow_801EF424(Cpu& cpu);
void grTremlow_801EF7D8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
