/*
 * Gives each guest address that the rurovi route uses a name, so that the unit's code can call,
 * register and read by name instead of by number. The unit's own functions come first and serve as
 * keys in its port table, which is checked at build time for ascending order. The callees and the
 * data follow, also sorted by address. The values are plain integers in the guest's address space,
 * not host pointers. They are compile-time constants because some are passed as template
 * arguments.
 */
#pragma once
// The guest addresses of the rurovi route: its own functions, the functions
// it calls, its globals, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute::at {

// The unit's own functions.
constexpr u32 grRuroviRoute_8020741C = 0x8020741C;
// The function before this one is only 4 bytes long, room for a single PowerPC instruction, which
// matches its empty port in the table.
constexpr u32 grRuroviRoute_80207420 = 0x80207420;
constexpr u32 grRuroviRoute_80207490 = 0x80207490;
constexpr u32 grRuroviRoute_802074D8 = 0x802074D8;
// The next function starts 8 bytes on. Two instructions are enough to return zero, and the table
// uses the shared rt::return_zero_port for it.
constexpr u32 grRuroviRoute_80207544 = 0x80207544;
constexpr u32 grRuroviRoute_8020754C = 0x8020754C;
constexpr u32 grRuroviRoute_80207634 = 0x80207634;
constexpr u32 grRuroviRoute_802078E8 = 0x802078E8;
constexpr u32 grRuroviRoute_802078F0 = 0x802078F0;
constexpr u32 grRuroviRoute_80207A94 = 0x80207A94;
constexpr u32 grRuroviRoute_80207A98 = 0x80207A98;
constexpr u32 grRuroviRoute_80207ACC = 0x80207ACC;
constexpr u32 grRuroviRoute_80207AD4 = 0x80207AD4;
constexpr u32 grRuroviRoute_80207AD8 = 0x80207AD8;
// The port table uses this address twice, as the row's key and as a template argument of
// first_animation_in_pass; the two must stay the same.
constexpr u32 grRuroviRoute_80207ADC = 0x80207ADC;
constexpr u32 grRuroviRoute_80207B20 = 0x80207B20;
constexpr u32 grRuroviRoute_80207B28 = 0x80207B28;
constexpr u32 grRuroviRoute_80207B2C = 0x80207B2C;
constexpr u32 grRuroviRoute_80207B30 = 0x80207B30;
constexpr u32 grRuroviRoute_80207B5C = 0x80207B5C;
constexpr u32 grRuroviRoute_80207C80 = 0x80207C80;
// The longest of the unit's functions: it runs to 0x80208368, which is 0x6E0 or 1760 bytes.
constexpr u32 grRuroviRoute_80207C88 = 0x80207C88;
constexpr u32 grRuroviRoute_80208368 = 0x80208368;
constexpr u32 grRuroviRoute_8020836C = 0x8020836C;
constexpr u32 grRuroviRoute_80208480 = 0x80208480;
constexpr u32 grRuroviRoute_802084B4 = 0x802084B4;
constexpr u32 grRuroviRoute_80208564 = 0x80208564;
constexpr u32 grRuroviRoute_80208660 = 0x80208660;
constexpr u32 grRuroviRoute_802086EC = 0x802086EC;
constexpr u32 grRuroviRoute_80208754 = 0x80208754;
constexpr u32 grRuroviRoute_8020875C = 0x8020875C;
// The one port of this unit whose result comes back in f1; the others return in r3 or return
// nothing.
constexpr u32 grRuroviRoute_802087B0 = 0x802087B0;

// The functions it calls.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 Camera_80030AE0 = 0x80030AE0;
// The quarnth route declares this same address in its own list, as it does for lb_800115F4 and
// ftLib_GetPos. The lists are separate, so a changed value must be changed in both.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftLib_IsInHitstun = 0x80086EC0;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 gm_801674C4 = 0x801674C4;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3880 = 0x801C3880;
constexpr u32 Ground_801C3890 = 0x801C3890;
constexpr u32 Ground_801C38A0 = 0x801C38A0;
constexpr u32 Ground_801C38AC = 0x801C38AC;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3D44 = 0x801C3D44;
constexpr u32 Ground_801C3DB4 = 0x801C3DB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5414 = 0x801C5414;
constexpr u32 Ground_801C5750 = 0x801C5750;
constexpr u32 Ground_801C5764 = 0x801C5764;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grYelkGenerator_801CADE0 = 0x801CADE0;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
constexpr u32 grYelkGenerator_801CAEF0 = 0x801CAEF0;
constexpr u32 grYelkGenerator_801CAF08 = 0x801CAF08;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;

// Its globals, tables and texts.
constexpr u32 grNSp_803B82E8 = 0x803B82E8;        // the target's first value
// Entry k sits 2 * k bytes on, so the fifty-one entries take 102 bytes and end at 0x803B835A.
constexpr u32 grNSp_803B82F4 = 0x803B82F4;        // fifty-one s16 block joint indexes
// The next named item starts 0x90 bytes on, so the four entries have at most 144 bytes.
constexpr u32 grNSp_StageCallbacks = 0x803E57F0;  // four map-object entries
constexpr u32 lbl_803E5880 = 0x803E5880;          // the failed-creation report
constexpr u32 lbl_803E58A4 = 0x803E58A4;          // the unit's file name
constexpr u32 lbl_803E58B4 = 0x803E58B4;          // a null vector
constexpr u32 lbl_803E58C0 = 0x803E58C0;          // the missing joint of stage position 4
constexpr u32 lbl_803E58CC = 0x803E58CC;          // the missing joints of the encounter
constexpr u32 lbl_804D47F8 = 0x804D47F8;          // the joint header's file name
constexpr u32 lbl_804D4800 = 0x804D4800;          // a null joint
// Each route has its own cell for this: the quarnth route's is at 0x804D6A60, 16 bytes further on.
constexpr u32 yakumono_param = 0x804D6A50;
// Not to be confused with TUL_GObjGXLinkHead at 0x804D7824, 8 bytes lower, from which the quarnth
// route reaches its lights.
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute::at
