#pragma once
// The ports of the race-track stage, defined by topic in this folder and
// registered by the unit; one declaration a line, in ascending address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

void grTremlow_801E57C0(Cpu& cpu);
void grTremlow_801E59F8(Cpu& cpu);
void grTremlow_801E5B20(Cpu& cpu);
void grTremlow_801E61C4(Cpu& cpu);
void grTremlow_801E6200(Cpu& cpu);
void grTremlow_801E6298(Cpu& cpu);
void grTremlow_801E6364(Cpu& cpu);
void grTremlow_801E6884(Cpu& cpu);
void grTremlow_801E68B8(Cpu& cpu);
void grTremlow_801E6904(Cpu& cpu);
void fn_801E8560(Cpu& cpu);
void grTremlow_801E8794(Cpu& cpu);
void grTremlow_801E8978(Cpu& cpu);
void grTremlow_801E89DC(Cpu& cpu);
void grTremlow_801E8A1C(Cpu& cpu);
void grTremlow_801E8B84(Cpu& cpu);
void grTremlow_801E8D04(Cpu& cpu);
void grTremlow_801E8D64(Cpu& cpu);
void grTremlow_801E9F3C(Cpu& cpu);
void grTremlow_801EAB50(Cpu& cpu);
void grTremlow_801EB4AC(Cpu& cpu);
void grTremlow_801EC6C0(Cpu& cpu);
void grTremlow_801ECB50(Cpu& cpu);
void grTremlow_801ED694(Cpu& cpu);
void grTremlow_801EE398(Cpu& cpu);
void fn_801EF60C(Cpu& cpu);
void grTremlow_801EF844(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
