#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A0148(Cpu& cpu);
void ftCo_800A0384(Cpu& cpu);
void ftCo_800A0508(Cpu& cpu);
void ftCo_800A05F4(Cpu& cpu);
void ftCo_800A0798(Cpu& cpu);
void ftCo_800A08F0(Cpu& cpu);
void ftCo_800A0AF4(Cpu& cpu);
void ftCo_800A0CB0(Cpu& cpu);
void ftCo_800A0DA4(Cpu& cpu);
void ftCo_800A0F00(Cpu& cpu);
void ftCo_800A0FB0(Cpu& cpu);
void ftCo_800A101C(Cpu& cpu);
void ftCo_800A1AB4(Cpu& cpu);
void ftCo_800A1B38(Cpu& cpu);
void ftCo_800A1C44(Cpu& cpu);
void ftCo_800A1CA8(Cpu& cpu);
void ftCo_800A1CC4(Cpu& cpu);
void ftCo_800A1F3C(Cpu& cpu);
void ftCo_800A1F98(Cpu& cpu);
void ftCo_800A20A0(Cpu& cpu);
void ftCo_800A2170(Cpu& cpu);
void ftCo_800A21FC(Cpu& cpu);
void ftCo_800A2718(Cpu& cpu);
void ftCo_800A28D0(Cpu& cpu);
void ftCo_800A2998(Cpu& cpu);
void ftCo_800A2A70(Cpu& cpu);
void ftCo_800A2BD4(Cpu& cpu);
void ftCo_800A2C08(Cpu& cpu);
void ftCo_800A3134(Cpu& cpu);
void ftCo_800A3200(Cpu& cpu);
void ftCo_800A3234(Cpu& cpu);
void ftCo_800A3498(Cpu& cpu);
void ftCo_800A3554(Cpu& cpu);
void ftCo_800A3710(Cpu& cpu);
void ftCo_IsAlly(Cpu& cpu);
void ftCo_800A589C(Cpu& cpu);
u32 cpu_slot_partner(Cpu& cpu, u32 fighter);  // ftCo_800A589C's answer, for direct calls of the unit's ports
void ftCo_800A5908(Cpu& cpu);
void ftCo_800A5944(Cpu& cpu);
void ftCo_800A5980(Cpu& cpu);
void ftCo_800A59C0(Cpu& cpu);
void ftCo_800A59E4(Cpu& cpu);
void ftCo_800A5A28(Cpu& cpu);
void ftCo_800A5A5C(Cpu& cpu);
void ftCo_800A5A90(Cpu& cpu);
void ftCo_800A5ACC(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
