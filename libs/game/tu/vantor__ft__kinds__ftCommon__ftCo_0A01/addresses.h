#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

constexpr u32 lbColl_800083C4 = 0x800083C4;
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 mpIsland_8005AC14 = 0x8005AC14;
constexpr u32 mpIsland_8005AC8C = 0x8005AC8C;
constexpr u32 ft_80087A18 = 0x80087A18;
constexpr u32 ft_80087A80 = 0x80087A80;
constexpr u32 ftpickupitem_80094150 = 0x80094150;
constexpr u32 ftCo_800A0148 = 0x800A0148;
constexpr u32 ftCo_800A0384 = 0x800A0384;
constexpr u32 ftCo_800A0508 = 0x800A0508;
constexpr u32 ftCo_800A05F4 = 0x800A05F4;
constexpr u32 ftCo_800A0798 = 0x800A0798;
constexpr u32 ftCo_800A08F0 = 0x800A08F0;
constexpr u32 ftCo_800A0AF4 = 0x800A0AF4;
constexpr u32 ftCo_800A0CB0 = 0x800A0CB0;
constexpr u32 ftCo_800A0DA4 = 0x800A0DA4;
constexpr u32 ftCo_800A0F00 = 0x800A0F00;
constexpr u32 ftCo_800A0FB0 = 0x800A0FB0;
constexpr u32 ftCo_800A101C = 0x800A101C;
constexpr u32 ftCo_800A1AB4 = 0x800A1AB4;
constexpr u32 ftCo_800A1B38 = 0x800A1B38;
constexpr u32 ftCo_800A1C44 = 0x800A1C44;
constexpr u32 ftCo_800A1CA8 = 0x800A1CA8;
constexpr u32 ftCo_800A1CC4 = 0x800A1CC4;
constexpr u32 ftCo_800A1F3C = 0x800A1F3C;
constexpr u32 ftCo_800A1F98 = 0x800A1F98;
constexpr u32 ftCo_800A20A0 = 0x800A20A0;
constexpr u32 ftCo_800A2170 = 0x800A2170;
constexpr u32 ftCo_800A21FC = 0x800A21FC;
constexpr u32 ftCo_800A2718 = 0x800A2718;
constexpr u32 ftCo_800A28D0 = 0x800A28D0;
constexpr u32 ftCo_800A2998 = 0x800A2998;
constexpr u32 ftCo_800A2A70 = 0x800A2A70;
constexpr u32 ftCo_800A2BD4 = 0x800A2BD4;
constexpr u32 ftCo_800A2C08 = 0x800A2C08;
constexpr u32 ftCo_800A3134 = 0x800A3134;
constexpr u32 ftCo_800A3200 = 0x800A3200;
constexpr u32 ftCo_800A3234 = 0x800A3234;
constexpr u32 ftCo_800A3498 = 0x800A3498;
constexpr u32 ftCo_800A3554 = 0x800A3554;
constexpr u32 ftCo_800A3710 = 0x800A3710;
constexpr u32 ftCo_IsAlly = 0x800A3844;
constexpr u32 ftCo_800A589C = 0x800A589C;
constexpr u32 ftCo_800A5908 = 0x800A5908;
constexpr u32 ftCo_800A5944 = 0x800A5944;
constexpr u32 ftCo_800A5980 = 0x800A5980;
constexpr u32 ftCo_800A59C0 = 0x800A59C0;
constexpr u32 ftCo_800A59E4 = 0x800A59E4;
constexpr u32 ftCo_800A5A28 = 0x800A5A28;
constexpr u32 ftCo_800A5A5C = 0x800A5A5C;
constexpr u32 ftCo_800A5A90 = 0x800A5A90;
constexpr u32 ftCo_800A5ACC = 0x800A5ACC;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4778 = 0x800B4778;
constexpr u32 ftCo_800B9704 = 0x800B9704;
constexpr u32 ftCo_800BA2E8 = 0x800BA2E8;
constexpr u32 gm_8016B14C = 0x8016B14C;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 Ground_801C5794 = 0x801C5794;
constexpr u32 grPelvorn_801E2D90 = 0x801E2D90;
constexpr u32 grTremlow_801EF844 = 0x801EF844;
constexpr u32 grBramwick1_801FCAAC = 0x801FCAAC;
constexpr u32 grDrennic_80206D10 = 0x80206D10;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Item_IsGrabbable = 0x8026B1A4;
constexpr u32 it_8026C1B4 = 0x8026C1B4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 ftCo_803C6594 = 0x803C6594;
constexpr u32 StageInfo = 0x8049E6C8;
constexpr u32 Fighter_804D64FC = 0x804D64FC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
