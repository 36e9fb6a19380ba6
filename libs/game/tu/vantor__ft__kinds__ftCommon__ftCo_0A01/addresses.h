/*
 * Gives the unit's routines and data one table of guest addresses as compile-time constants, which
 * is what lets a routine serve as a template argument, as in call_from<self, at::ftCo_800A6700>.
 * Function addresses name call targets, while data addresses such as stage_info are bases to which
 * a record offset is added before a read. The numeric value is what reaches the guest, so a
 * changed digit redirects a call or a read without any compile error.
 */
#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 Camera_8003118C = 0x8003118C;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 ftCo_800A1B38 = 0x800A1B38;
constexpr u32 ftCo_800A1CC4 = 0x800A1CC4;
constexpr u32 ftCo_800A229C = 0x800A229C;
constexpr u32 ftCo_800A2718 = 0x800A2718;
constexpr u32 ftCo_800A2C80 = 0x800A2C80;
constexpr u32 ftCo_800A5F4C = 0x800A5F4C;
constexpr u32 ftCo_800A61D8 = 0x800A61D8;
constexpr u32 ftCo_800A648C = 0x800A648C;
constexpr u32 ftCo_800A6700 = 0x800A6700;
constexpr u32 ftCo_800A6A98 = 0x800A6A98;
constexpr u32 ftCo_800A6D2C = 0x800A6D2C;
constexpr u32 ftCo_800A6FC4 = 0x800A6FC4;
constexpr u32 ftCo_800A7AAC = 0x800A7AAC;
constexpr u32 ftCo_800A80E4 = 0x800A80E4;
constexpr u32 ftCo_800A8210 = 0x800A8210;
constexpr u32 ftCo_800A866C = 0x800A866C;
constexpr u32 ftCo_800A8940 = 0x800A8940;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 grCastle_801CDF54 = 0x801CDF54;
constexpr u32 grPelvorn_801E2D90 = 0x801E2D90;
constexpr u32 grTremlow_801EF844 = 0x801EF844;
constexpr u32 grOlvastra_801F66A4 = 0x801F66A4;
constexpr u32 grBramwick1_801FCAAC = 0x801FCAAC;
constexpr u32 grDrennic_80206D10 = 0x80206D10;
// The order here is by address. The target walk calls these four as left, right, bottom, top, and
// tells their returns apart by these constants.
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_IsGrabbable = 0x8026B1A4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 ftCo_803C5A68 = 0x803C5A68;
constexpr u32 ftCo_803C6594 = 0x803C6594;
constexpr u32 mpIsland_80458E88 = 0x80458E88;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
