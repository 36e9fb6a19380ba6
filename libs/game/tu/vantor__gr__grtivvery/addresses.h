#pragma once
// The guest addresses of the tivvery stage: its own functions, the functions
// it calls, its globals, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtivvery::at {

// The unit's own functions.
constexpr u32 grTivvery_80213458 = 0x80213458;
constexpr u32 grTivvery_Init = 0x80213464;
constexpr u32 grTivvery_802134F4 = 0x802134F4;
constexpr u32 grTivvery_802134F8 = 0x802134F8;
constexpr u32 grTivvery_8021351C = 0x8021351C;
constexpr u32 grTivvery_80213524 = 0x80213524;
constexpr u32 grTivvery_8021360C = 0x8021360C;
constexpr u32 grTivvery_802138AC = 0x802138AC;
constexpr u32 grTivvery_802138B4 = 0x802138B4;
constexpr u32 grTivvery_802138B8 = 0x802138B8;
constexpr u32 grTivvery_802138BC = 0x802138BC;
constexpr u32 grTivvery_80213900 = 0x80213900;
constexpr u32 grTivvery_80213908 = 0x80213908;
constexpr u32 grTivvery_8021390C = 0x8021390C;
constexpr u32 stageGObj1_OnInit = 0x80213910;
constexpr u32 grTivvery_8021393C = 0x8021393C;
constexpr u32 grTivvery_80213944 = 0x80213944;
constexpr u32 grTivvery_80213948 = 0x80213948;
constexpr u32 stageGObj3_OnInit = 0x8021394C;
constexpr u32 grTivvery_80213978 = 0x80213978;
constexpr u32 grTivvery_80213980 = 0x80213980;
constexpr u32 grTivvery_80213984 = 0x80213984;
constexpr u32 grTivvery_80213988 = 0x80213988;
constexpr u32 grTivvery_802139B4 = 0x802139B4;
constexpr u32 grTivvery_802139BC = 0x802139BC;
constexpr u32 grTivvery_802139C0 = 0x802139C0;
constexpr u32 grTivvery_802139C4 = 0x802139C4;
constexpr u32 grTivvery_80213AAC = 0x80213AAC;
constexpr u32 grTivvery_80213AB4 = 0x80213AB4;
constexpr u32 fn_80213B1C = 0x80213B1C;
constexpr u32 grTivvery_80213C10 = 0x80213C10;
constexpr u32 grTivvery_80214654 = 0x80214654;
constexpr u32 fn_80214658 = 0x80214658;
constexpr u32 grTivvery_80214674 = 0x80214674;
constexpr u32 grTivvery_80214794 = 0x80214794;
constexpr u32 grTivvery_8021479C = 0x8021479C;
constexpr u32 grTivvery_80214804 = 0x80214804;
constexpr u32 grTivvery_8021483C = 0x8021483C;
constexpr u32 grTivvery_80214B58 = 0x80214B58;
constexpr u32 grTivvery_80214FA8 = 0x80214FA8;
constexpr u32 grTivvery_802150C4 = 0x802150C4;
constexpr u32 grTivvery_80215358 = 0x80215358;
constexpr u32 fn_802159B4 = 0x802159B4;
constexpr u32 grTivvery_802159B8 = 0x802159B8;
constexpr u32 fn_80215B84 = 0x80215B84;
constexpr u32 fn_80215D50 = 0x80215D50;
constexpr u32 grTivvery_80215D54 = 0x80215D54;
constexpr u32 grTivvery_80215ED8 = 0x80215ED8;
constexpr u32 grTivvery_802166C4 = 0x802166C4;
constexpr u32 grTivvery_80216C20 = 0x80216C20;
constexpr u32 fn_80216DE4 = 0x80216DE4;
constexpr u32 grTivvery_80216E64 = 0x80216E64;
constexpr u32 grTivvery_80216E6C = 0x80216E6C;

// What the unit calls.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointSetCb2 = 0x800581A4;
constexpr u32 mpLib_800581DC = 0x800581DC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C5414 = 0x801C5414;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8D98 = 0x801C8D98;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E48 = 0x801C8E48;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 grLib_801C9A70 = 0x801C9A70;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_802EE200 = 0x802EE200;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_SetupGXLink = 0x8039069C;

// The glassby stage's on-init of the same code, registered here too.
constexpr u32 grGlassby_801E38DC = 0x801E38DC;

// The unit's data: its callbacks table, tables of the tree and the blocks,
// the report and assert texts, and its globals.
constexpr u32 grTv_callbacks = 0x803E7638;
constexpr u32 lbl_803E7648 = 0x803E7648;  // a null vector in the joint header
constexpr u32 grTv_StageData = 0x803E76D0;
constexpr u32 lbl_803E7704 = 0x803E7704;  // the failed-creation report
constexpr u32 lbl_803E7728 = 0x803E7728;  // the unit's file name
constexpr u32 grTv_803E7734 = 0x803E7734;  // next mode per cycle index
constexpr u32 grTv_803E775C = 0x803E775C;  // tree animation per idle pose
constexpr u32 grTv_803E777C = 0x803E777C;  // tree animation per blow step and side
constexpr u32 grTv_803E77B4 = 0x803E77B4;  // object 4's animation per idle pose
constexpr u32 grTv_803E77D4 = 0x803E77D4;  // object 4's animation per blow step and side
constexpr u32 grTv_803E780C = 0x803E780C;  // the wind area's vector per side
constexpr u32 grTv_803E7840 = 0x803E7840;  // block joint id per slot
constexpr u32 grTv_803E787C = 0x803E787C;  // collision joint per slot
constexpr u32 lbl_803E78B8 = 0x803E78B8;  // an occupied cell
constexpr u32 lbl_803E78E4 = 0x803E78E4;  // no free slot
constexpr u32 lbl_803E78FC = 0x803E78FC;  // no block model
constexpr u32 lbl_803E7908 = 0x803E7908;  // a draw past the weights
constexpr u32 lbl_803E7924 = 0x803E7924;  // the same for the left stack
constexpr u32 grTv_8049F9E0 = 0x8049F9E0;  // initial variety per cell
constexpr u32 lbl_804D4908 = 0x804D4908;  // the joint header's file name
constexpr u32 lbl_804D4910 = 0x804D4910;  // a null joint
constexpr u32 lbl_804D4918 = 0x804D4918;  // a condition of the unit's own
constexpr u32 yakumono_param = 0x804D6AA8;
constexpr u32 grTv_804D6AAC = 0x804D6AAC;
constexpr u32 grTv_804D6AAD = 0x804D6AAD;

// The small-data constants of the home positions.
constexpr u32 grTv_804DBA80 = 0x804DBA80;  // middle column's multiplier
constexpr u32 grTv_804DBA84 = 0x804DBA84;  // the group threshold, first column's multiplier, z
constexpr u32 grTv_804DBA88 = 0x804DBA88;  // column spacing
constexpr u32 grTv_804DBA98 = 0x804DBA98;  // the integer-to-float bias (f64)
constexpr u32 grTv_804DBAA0 = 0x804DBAA0;  // start of a running maximum
constexpr u32 grTv_804DBAA4 = 0x804DBAA4;  // start of a running minimum
constexpr u32 grTv_804DBAA8 = 0x804DBAA8;  // row spacing
constexpr u32 grTv_804DBAAC = 0x804DBAAC;  // last column's multiplier

}  // namespace korv::game::tu::u_vantor_gr_grtivvery::at
