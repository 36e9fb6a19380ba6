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
void ftCo_800A0C8C(Cpu& cpu);
void ftCo_800A0CB0(Cpu& cpu);
void ftCo_800A0DA4(Cpu& cpu);
void ftCo_800A0F00(Cpu& cpu);
void ftCo_800A0FB0(Cpu& cpu);
void ftCo_800A101C(Cpu& cpu);
void ftCo_800A1AB4(Cpu& cpu);
void ftCo_800A1B38(Cpu& cpu);
void ftCo_800A1BA8(Cpu& cpu);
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
void ftCo_800A4A40(Cpu& cpu);
void ftCo_800A4BEC(Cpu& cpu);
void ftCo_800A4E8C(Cpu& cpu);
void ftCo_800A50D4(Cpu& cpu);
void ftCo_800A53DC(Cpu& cpu);
void ftCo_800A589C(Cpu& cpu);
void ftCo_800A5908(Cpu& cpu);
void ftCo_800A5944(Cpu& cpu);
void ftCo_800A5980(Cpu& cpu);
void ftCo_800A59C0(Cpu& cpu);
void ftCo_800A59E4(Cpu& cpu);
void ftCo_800A5A28(Cpu& cpu);
void ftCo_800A5A5C(Cpu& cpu);
void ftCo_800A5A90(Cpu& cpu);
void ftCo_800A5ACC(Cpu& cpu);
void ftCo_800A5CE0(Cpu& cpu);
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
f64 ftCo_GetCpuLStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLStickY(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuLTrigger(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuRTrigger(Cpu& cpu, u32 fighter_record);
u32 ftCo_GetCpuButtons(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickX(Cpu& cpu, u32 fighter_record);
f64 ftCo_GetCpuCStickY(Cpu& cpu, u32 fighter_record);
u32 ftCo_IsCpuControlled(Cpu& cpu, u32 fighter_record);
u32 ftCo_IsGrabbing(Cpu& cpu, u32 fighter_record);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
