#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

constexpr u32 lbColl_800096B4 = 0x800096B4;
constexpr u32 lbColl_80009DD4 = 0x80009DD4;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 Player_8003248C = 0x8003248C;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 ftCo_800A0AF4 = 0x800A0AF4;
constexpr u32 ftCo_800A1B38 = 0x800A1B38;
constexpr u32 ftCo_800A1C44 = 0x800A1C44;
constexpr u32 ftCo_800A1CC4 = 0x800A1CC4;
constexpr u32 ftCo_800A20A0 = 0x800A20A0;
constexpr u32 ftCo_800A229C = 0x800A229C;
constexpr u32 ftCo_800A2C80 = 0x800A2C80;
constexpr u32 ftCo_IsGrabbing = 0x800A3180;
constexpr u32 ftCo_800A3554 = 0x800A3554;
constexpr u32 ftCo_800A3710 = 0x800A3710;
constexpr u32 ftCo_800A4BEC = 0x800A4BEC;
constexpr u32 ftCo_800A50D4 = 0x800A50D4;
constexpr u32 ftCo_800A5294 = 0x800A5294;
constexpr u32 ftCo_800A53DC = 0x800A53DC;
constexpr u32 ftCo_800A589C = 0x800A589C;
constexpr u32 ftCo_800A5980 = 0x800A5980;
constexpr u32 ftCo_800A5ACC = 0x800A5ACC;
constexpr u32 ftCo_800A5CE0 = 0x800A5CE0;
constexpr u32 ftCo_800A5F4C = 0x800A5F4C;
constexpr u32 ftCo_800A61D8 = 0x800A61D8;
constexpr u32 ftCo_800A648C = 0x800A648C;
constexpr u32 ftCo_800A6700 = 0x800A6700;
constexpr u32 ftCo_800A6FC4 = 0x800A6FC4;
constexpr u32 ftCo_800A75DC = 0x800A75DC;
constexpr u32 ftCo_800A7AAC = 0x800A7AAC;
constexpr u32 ftCo_800A80E4 = 0x800A80E4;
constexpr u32 ftCo_800A8210 = 0x800A8210;
constexpr u32 ftCo_800A866C = 0x800A866C;
constexpr u32 ftCo_800A8940 = 0x800A8940;
constexpr u32 ftCo_800A8DE4 = 0x800A8DE4;
constexpr u32 ftCo_800ACB44 = 0x800ACB44;
constexpr u32 ftCo_800ACD5C = 0x800ACD5C;
constexpr u32 ftCo_800AD42C = 0x800AD42C;
constexpr u32 ftCo_800ADE48 = 0x800ADE48;
constexpr u32 ftCo_800AE7AC = 0x800AE7AC;
constexpr u32 ftCo_800AEA8C = 0x800AEA8C;
constexpr u32 ftCo_800AECF0 = 0x800AECF0;
constexpr u32 ftCo_800AEFB8 = 0x800AEFB8;
constexpr u32 ftCo_800AF290 = 0x800AF290;
constexpr u32 ftCo_800AF78C = 0x800AF78C;
constexpr u32 ftCo_800AFC40 = 0x800AFC40;
constexpr u32 ftCo_800AFE3C = 0x800AFE3C;
constexpr u32 ftCo_800B00F8 = 0x800B00F8;
constexpr u32 ftCo_800B04DC = 0x800B04DC;
constexpr u32 ftCo_800B0760 = 0x800B0760;
constexpr u32 ftCo_800B0918 = 0x800B0918;
constexpr u32 ftCo_800B0AF4 = 0x800B0AF4;
constexpr u32 ftCo_800B0CA8 = 0x800B0CA8;
constexpr u32 ftCo_800B0E98 = 0x800B0E98;
constexpr u32 ftCo_800B101C = 0x800B101C;
constexpr u32 ftCo_800B126C = 0x800B126C;
constexpr u32 ftCo_800B395C = 0x800B395C;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4880 = 0x800B4880;
constexpr u32 ftCo_800B4A78 = 0x800B4A78;
constexpr u32 ftCo_800B732C = 0x800B732C;
constexpr u32 ftCo_800B8A9C = 0x800B8A9C;
constexpr u32 ftCo_800B9CBC = 0x800B9CBC;
constexpr u32 ftCo_800BA674 = 0x800BA674;
constexpr u32 ftCo_800BB9B4 = 0x800BB9B4;
constexpr u32 ftTk_SpecialLw_Enter = 0x80122904;
constexpr u32 gm_8016C75C = 0x8016C75C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 ftCo_803C6594 = 0x803C6594;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 Fighter_804D64FC = 0x804D64FC;
constexpr u32 p_ftCommonData = 0x804D6554;
}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
