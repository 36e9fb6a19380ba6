#pragma once
// The ports of the race-track stage unit, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

void grTremlow_801E57C0(Cpu& cpu);
void grTremlow_801E59F8(Cpu& cpu);
void grTremlow_801E5B20(Cpu& cpu);
void grTremlow_801E613C(Cpu& cpu);  // track on-init (track_setup.cpp)
void grTremlow_801E61C4(Cpu& cpu);
void grTremlow_801E6200(Cpu& cpu);
void grTremlow_801E6298(Cpu& cpu);
void grTremlow_801E6364(Cpu& cpu);
void grTremlow_801E6884(Cpu& cpu);
void grTremlow_801E68B8(Cpu& cpu);
void grTremlow_801E6904(Cpu& cpu);
void grTremlow_801E6C60(Cpu& cpu);  // car process (car_process.cpp)
void fn_801E8560(Cpu& cpu);
void grTremlow_801E8794(Cpu& cpu);
void grTremlow_801E8978(Cpu& cpu);
void grTremlow_801E89DC(Cpu& cpu);
void grTremlow_801E8A1C(Cpu& cpu);
void grTremlow_801E8B84(Cpu& cpu);
void grTremlow_801E8D04(Cpu& cpu);
void grTremlow_801E8D64(Cpu& cpu);
void grTremlow_801E93D8(Cpu& cpu);
void grTremlow_801E9F3C(Cpu& cpu);
void grTremlow_801EA05C(Cpu& cpu);
void grTremlow_801EAB50(Cpu& cpu);
void grTremlow_801EACE8(Cpu& cpu);  // vehicle query (vehicle_query.cpp)
void grTremlow_801EB004(Cpu& cpu);  // track set-up (track_setup.cpp)
void grTremlow_801EB4AC(Cpu& cpu);
void grTremlow_801EBAF8(Cpu& cpu);
void grTremlow_801EC58C(Cpu& cpu);  // floor probe (floor_probe.cpp)
void grTremlow_801EC6C0(Cpu& cpu);
void grTremlow_801ECB50(Cpu& cpu);
void grTremlow_801ED694(Cpu& cpu);
void grTremlow_801EDF44(Cpu& cpu);
void grTremlow_801EE398(Cpu& cpu);
void grTremlow_801EEF00(Cpu& cpu);
void grTremlow_801EF424(Cpu& cpu);
void fn_801EF60C(Cpu& cpu);
void grTremlow_801EF7D8(Cpu& cpu);
void grTremlow_801EF844(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
