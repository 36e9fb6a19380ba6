#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A0C8C(Cpu& cpu);
f64 ftCo_GetCpuLStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLStickY(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLTrigger(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuRTrigger(Cpu& cpu, u32 fighter_record);
u32 ftCo_GetCpuButtons(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickY(Cpu& cpu, u32 fighter_record);
void ftCo_800A1BA8(Cpu& cpu);
u32 ftCo_IsCpuControlled(Cpu& cpu, u32 fighter_record);
u32 ftCo_IsGrabbing(Cpu& cpu, u32 fighter_record);
void ftCo_800A4A40(Cpu& cpu);
void ftCo_800A4BEC(Cpu& cpu);
void ftCo_800A4E8C(Cpu& cpu);
void ftCo_800A50D4(Cpu& cpu);
void ftCo_800A53DC(Cpu& cpu);
void ftCo_800A5CE0(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
