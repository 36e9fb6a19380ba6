#pragma once
// The guest addresses of the race-track stage unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::at {

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C5630 = 0x801C5630;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 fn_801E6124 = 0x801E6124;
constexpr u32 grTremlow_801E613C = 0x801E613C;
constexpr u32 grTremlow_801E6C60 = 0x801E6C60;
constexpr u32 grTremlow_801E8794 = 0x801E8794;
constexpr u32 grTremlow_801E8978 = 0x801E8978;
constexpr u32 grTremlow_801E89DC = 0x801E89DC;
constexpr u32 grTremlow_801E8A1C = 0x801E8A1C;
constexpr u32 grTremlow_801E8B84 = 0x801E8B84;
constexpr u32 grTremlow_801E8D04 = 0x801E8D04;
constexpr u32 grTremlow_801E93D8 = 0x801E93D8;
constexpr u32 grTremlow_801EA05C = 0x801EA05C;
constexpr u32 grTremlow_801EAB50 = 0x801EAB50;
constexpr u32 grTremlow_801EACE8 = 0x801EACE8;
constexpr u32 grTremlow_801EB004 = 0x801EB004;
constexpr u32 grTremlow_801EB4AC = 0x801EB4AC;
constexpr u32 grTremlow_801EBAF8 = 0x801EBAF8;
constexpr u32 grTremlow_801EC58C = 0x801EC58C;
constexpr u32 grTremlow_801ECB50 = 0x801ECB50;
constexpr u32 grTremlow_801ED694 = 0x801ED694;
constexpr u32 grTremlow_801EDF44 = 0x801EDF44;
constexpr u32 grTremlow_801EEF00 = 0x801EEF00;
constexpr u32 grTremlow_801EF424 = 0x801EF424;
constexpr u32 grTremlow_801EF7D8 = 0x801EF7D8;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grTw_803B8108 = 0x803B8108;
constexpr u32 grTw_803B8114 = 0x803B8114;  // the cars' half-length factors, by joint index
constexpr u32 grTw_803B8134 = 0x803B8134;  // the floor probe's 32 collision-joint indices
constexpr u32 grTw_803E2938 = 0x803E2938;  // the unit's writable data, the base of its texts and track table
constexpr u32 grTw_803E2D78 = 0x803E2D78;  // the unit's source-file name
constexpr u32 grTw_803E2E70 = 0x803E2E70;  // quaternion assert text
constexpr u32 grTw_803E2E98 = 0x803E2E98;  // spawn height without a floor (runner)
constexpr u32 grTw_803E2EB8 = 0x803E2EB8;  // entry height without a floor (crossing object)
constexpr u32 grTw_TrackEntries = 0x803E2ED8;
constexpr u32 grTw_804D46A8 = 0x804D46A8;  // the joint header's file name
constexpr u32 grTw_804D46B0 = 0x804D46B0;  // null-joint assert text (small data)
constexpr u32 grTw_804D46B8 = 0x804D46B8;  // try-limit assert text
constexpr u32 yakumono_param = 0x804D69C8;

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::at
