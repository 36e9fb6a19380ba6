#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 Player_8003248C = 0x8003248C;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftCo_800A0C8C = 0x800A0C8C;
constexpr u32 ftCo_800A0F00 = 0x800A0F00;
constexpr u32 ftCo_GetCpuLStickX = 0x800A17E4;
constexpr u32 ftCo_GetCpuLStickY = 0x800A1874;
constexpr u32 ftCo_GetCpuLTrigger = 0x800A1904;
constexpr u32 ftCo_GetCpuRTrigger = 0x800A1948;
constexpr u32 ftCo_GetCpuButtons = 0x800A198C;
constexpr u32 ftCo_GetCpuCStickX = 0x800A1994;
constexpr u32 ftCo_GetCpuCStickY = 0x800A1A24;
constexpr u32 ftCo_800A1BA8 = 0x800A1BA8;
constexpr u32 ftCo_IsCpuControlled = 0x800A2040;
constexpr u32 ftCo_IsGrabbing = 0x800A3180;
constexpr u32 ftCo_IsAlly = 0x800A3844;
constexpr u32 ftCo_800A4A40 = 0x800A4A40;
constexpr u32 ftCo_800A4BEC = 0x800A4BEC;
constexpr u32 ftCo_800A4E8C = 0x800A4E8C;
constexpr u32 ftCo_800A50D4 = 0x800A50D4;
constexpr u32 ftCo_800A53DC = 0x800A53DC;
constexpr u32 ftCo_800A5CE0 = 0x800A5CE0;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 gm_8016C6C0 = 0x8016C6C0;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 lbl_804D8828 = 0x804D8828;  // f64: the facing against which the wall probe picks its side
constexpr u32 lbl_804D8868 = 0x804D8868;  // f32: the target hold count's first factor
constexpr u32 lbl_804D8914 = 0x804D8914;  // f32: the target hold count's second factor

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
