/*
 * Builds the lookup table that turns a recorded stub call into readable text. The address
 * constants are the keys, and named_script pairs them with a name and an argument shape and loads
 * the pairs into a fresh CallScript. When that script prints a call, it looks up the call's target
 * address here to choose the name and the registers to show. The script comes back without planted
 * code, so a test has to plant its caller on it before call sites can be told apart.
 */
#pragma once
// The guest addresses of the cut-scenes' callees and how their calls are
// shown in call scripts.
#include <utility>
#include <vector>

#include "game/tests/vi_scene_call_script.h"

namespace korv::game::vi_scene_callees {

// These values are matched exactly against the target of a recorded call. If an address is off by
// even one instruction, the lookup misses, and the call prints as its eight hex digits with r3
// alone as its argument, so a wrong constant shows up as a nameless call.
inline constexpr u32 lbAudioAx_800236DC = 0x800236DC;
inline constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
inline constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
inline constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
inline constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
// Shown from r3, r5 and r6, because the PowerPC calling convention puts a 64-bit argument in an
// aligned register pair and skips r4. With r3 = 12, r5 = 0 and r6 = 16 the arguments read "(12, 0,
// 16)"; whatever is left in r4 stays out of the text.
inline constexpr u32 lbAudioAx_8002702C = 0x8002702C;
inline constexpr u32 lbAudioAx_80027168 = 0x80027168;
inline constexpr u32 lbAudioAx_80027648 = 0x80027648;
// A variable list: r3 is printed even when it is 0, then the registers from r4 up to and including
// the first 0. With r3 = 0x80400000, r4 = 0x80500000 and r5 = 0 the text is "(0x80400000,
// 0x80500000, 0)". Printing stops at r10, so list entries passed on the stack do not appear.
inline constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
inline constexpr u32 lb_800145F4 = 0x800145F4;
inline constexpr u32 efLib_Init = 0x8005B4B8;
inline constexpr u32 efAsync_LoadSync = 0x8006737C;
// Variadic, but printed with a fixed count: r3 to r9 appear for each call, even those the caller
// did not set for it. The "+fp" suffix follows CR bit 6, which a PowerPC caller sets when it
// passes floats to a variadic function.
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 Toy_803124BC = 0x803124BC;
inline constexpr u32 Toy_803060BC = 0x803060BC;
inline constexpr u32 gm_80160438 = 0x80160438;
inline constexpr u32 gm_8016895C = 0x8016895C;
inline constexpr u32 gm_801A4B60 = 0x801A4B60;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 TUL_GObjFree = 0x80390228;
inline constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
// Integer and float arguments are counted separately, since floats travel in their own registers
// from f1. One of each reads r3 and then f1: r3 = 0x80620000 with f1 = 0.5 gives "(0x80620000,
// 0.5)".
inline constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
// The full 32-bit registers are printed, not narrowed to bytes, so stray upper bits would show: a
// register holding 0x1FF reads 511, not 255.
inline constexpr u32 TUL_SetEraseColor = 0x80374A88;
inline constexpr u32 TUL_CObjAddAnim = 0x803678CC;
inline constexpr u32 TUL_CObjReqAnim = 0x80367B08;
inline constexpr u32 TUL_CObjAnim = 0x80367AB8;
inline constexpr u32 TUL_CObjSetCurrent = 0x80368458;
inline constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
inline constexpr u32 TUL_CObjEndCurrent = 0x80368608;
inline constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
inline constexpr u32 TUL_Fog_8037DE7C = 0x8037DE7C;
inline constexpr u32 TUL_FogReqAnim = 0x8037DED0;
inline constexpr u32 TUL_FogInterpretAnim = 0x8037DF2C;
inline constexpr u32 lb_80013B14 = 0x80013B14;
inline constexpr u32 lb_80011E24 = 0x80011E24;
inline constexpr u32 lb_80011AC4 = 0x80011AC4;
inline constexpr u32 lb_8000C1C0 = 0x8000C1C0;
inline constexpr u32 lb_8000C290 = 0x8000C290;
inline constexpr u32 lb_8000FCDC = 0x8000FCDC;
inline constexpr u32 lbShadow_8000F38C = 0x8000F38C;
inline constexpr u32 Camera_Init = 0x80028B9C;
inline constexpr u32 mpColl_80041C78 = 0x80041C78;
inline constexpr u32 Ground_801C0378 = 0x801C0378;
inline constexpr u32 Ground_801C0498 = 0x801C0498;
// No integer count, so only f1 is printed and a leftover value in r3 cannot disturb the
// comparison.
inline constexpr u32 Ground_SetParamY = 0x801C04BC;
inline constexpr u32 Stage_802251E8 = 0x802251E8;
inline constexpr u32 Stage_8022524C = 0x8022524C;
inline constexpr u32 Stage_8022532C = 0x8022532C;
inline constexpr u32 grLib_801C9A10 = 0x801C9A10;
inline constexpr u32 Item_80266FA8 = 0x80266FA8;
inline constexpr u32 Item_80266FCC = 0x80266FCC;
// A different callee from TUL_JObjSetMtxDirtySub at 0x803732E8 despite the similar name; the
// separate keys keep the two distinct in the text.
inline constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
inline constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
inline constexpr u32 Player_InitAllPlayers = 0x80036D58;
// Values from 0x01000000 up print as hex and smaller ones as decimal, so an argument of -1 reads
// 0xFFFFFFFF while 3 reads 3.
inline constexpr u32 Player_80036E20 = 0x80036E20;
inline constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
inline constexpr u32 Player_SetCostumeId = 0x80033208;
inline constexpr u32 Player_SetPadPort = 0x800334CC;
inline constexpr u32 Player_SetSlottype = 0x8003254C;
inline constexpr u32 Player_SetFacingDirection = 0x80033094;
inline constexpr u32 Player_SetPlayerAndEntityFacingDirection = 0x80032AF8;
inline constexpr u32 Player_80032768 = 0x80032768;
inline constexpr u32 Player_80036F34 = 0x80036F34;
inline constexpr u32 Player_GetEntity = 0x80034110;
inline constexpr u32 Player_80032BB0 = 0x80032BB0;
inline constexpr u32 Player_SetScale = 0x80032C38;
inline constexpr u32 Player_80031DA8 = 0x80031DA8;
inline constexpr u32 Player_SetFlagsBit1 = 0x800356D0;
inline constexpr u32 Player_SetUnk4D = 0x80035DF8;
inline constexpr u32 mn_8022F298 = 0x8022F298;
inline constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
inline constexpr u32 vi_8031C9B4 = 0x8031C9B4;
inline constexpr u32 vi_8031CA04 = 0x8031CA04;
inline constexpr u32 un_8031D9F8 = 0x8031D9F8;
inline constexpr u32 vi0502_8031E124 = 0x8031E124;
inline constexpr u32 un_8031F9D8 = 0x8031F9D8;
inline constexpr u32 un_80320508 = 0x80320508;
inline constexpr u32 un_803205F4 = 0x803205F4;
// With a count of zero the text ends in "()" and no register is compared, so only the call itself
// and its site are checked.
inline constexpr u32 un_803207C4 = 0x803207C4;

// Every callee by name: lbArchive_LoadSymbols shown up to the 0 that ends its
// list, the sound-bank request with its 64-bit mask in r5:r6.
inline vi_scene_call_script::CallScript named_script() {
  using vi_scene_call_script::Args;
  // Built anew on each call, so code planted on one test's script does not carry over to
  // another's.
  vi_scene_call_script::CallScript s;
  // The fields are name, integer count, float count, form and the variadic flag; those left out
  // take the Callee defaults. The counts apply only to the plain form, which is why the two
  // entries with another form give 0, 0. They index the recorded registers unchecked, so an
  // integer count must not exceed 8 (r3 to r10).
  const std::vector<std::pair<u32, vi_scene_call_script::Callee>> all = {
      {lbAudioAx_800236DC, {"lbAudioAx_800236DC", 0, 0}},
      {lbAudioAx_80023F28, {"lbAudioAx_80023F28", 1, 0}},
      {lbAudioAx_80024E50, {"lbAudioAx_80024E50", 1, 0}},
      {lbAudioAx_800237A8, {"lbAudioAx_800237A8", 3, 0}},
      {lbAudioAx_80026F2C, {"lbAudioAx_80026F2C", 1, 0}},
      {lbAudioAx_8002702C, {"lbAudioAx_8002702C", 0, 0, Args::r3_r5_r6}},
      {lbAudioAx_80027168, {"lbAudioAx_80027168", 0, 0}},
      {lbAudioAx_80027648, {"lbAudioAx_80027648", 0, 0}},
      {lbArchive_LoadSymbols, {"lbArchive_LoadSymbols", 0, 0, Args::until_zero, true}},
      {lb_800145F4, {"lb_800145F4", 0, 0}},
      {efLib_Init, {"efLib_Init", 0, 0}},
      {efAsync_LoadSync, {"efAsync_LoadSync", 1, 0}},
      {efSync_Spawn, {"efSync_Spawn", 7, 0, Args::plain, true}},
      {Toy_803124BC, {"Toy_803124BC", 0, 0}},
      {Toy_803060BC, {"Toy_803060BC", 2, 0}},
      {gm_80160438, {"gm_80160438", 1, 0}},
      {gm_8016895C, {"gm_8016895C", 3, 0}},
      {gm_801A4B60, {"gm_801A4B60", 0, 0}},
      {GObj_Create, {"GObj_Create", 3, 0}},
      {TUL_GObjObject_80390A70, {"TUL_GObjObject_80390A70", 3, 0}},
      {GObj_SetupGXLinkMax, {"GObj_SetupGXLinkMax", 3, 0}},
      {GObj_SetupGXLink, {"GObj_SetupGXLink", 4, 0}},
      {TUL_GObj_SetupProc, {"TUL_GObj_SetupProc", 3, 0}},
      {TUL_GObjFree, {"TUL_GObjFree", 1, 0}},
      {TUL_GObj_80390ED0, {"TUL_GObj_80390ED0", 2, 0}},
      {__assert, {"__assert", 3, 0}},
      {TUL_JObjLoadJoint, {"TUL_JObjLoadJoint", 1, 0}},
      {TUL_JObjReqAnimAll, {"TUL_JObjReqAnimAll", 1, 1}},
      {TUL_JObjAnimAll, {"TUL_JObjAnimAll", 1, 0}},
      {TUL_JObjSetMtxDirtySub, {"TUL_JObjSetMtxDirtySub", 1, 0}},
      {TUL_SetEraseColor, {"TUL_SetEraseColor", 4, 0}},
      {TUL_CObjAddAnim, {"TUL_CObjAddAnim", 2, 0}},
      {TUL_CObjReqAnim, {"TUL_CObjReqAnim", 1, 1}},
      {TUL_CObjAnim, {"TUL_CObjAnim", 1, 0}},
      {TUL_CObjSetCurrent, {"TUL_CObjSetCurrent", 1, 0}},
      {TUL_CObjEraseScreen, {"TUL_CObjEraseScreen", 4, 0}},
      {TUL_CObjEndCurrent, {"TUL_CObjEndCurrent", 0, 0}},
      {TUL_FogLoadDesc, {"TUL_FogLoadDesc", 1, 0}},
      {TUL_Fog_8037DE7C, {"TUL_Fog_8037DE7C", 2, 0}},
      {TUL_FogReqAnim, {"TUL_FogReqAnim", 1, 1}},
      {TUL_FogInterpretAnim, {"TUL_FogInterpretAnim", 1, 0}},
      {lb_80013B14, {"lb_80013B14", 1, 0}},
      {lb_80011E24, {"lb_80011E24", 4, 0}},
      {lb_80011AC4, {"lb_80011AC4", 1, 0}},
      {lb_8000C1C0, {"lb_8000C1C0", 2, 0}},
      {lb_8000C290, {"lb_8000C290", 2, 0}},
      {lb_8000FCDC, {"lb_8000FCDC", 0, 0}},
      {lbShadow_8000F38C, {"lbShadow_8000F38C", 1, 0}},
      {Camera_Init, {"Camera_Init", 1, 0}},
      {mpColl_80041C78, {"mpColl_80041C78", 0, 0}},
      {Ground_801C0378, {"Ground_801C0378", 1, 0}},
      {Ground_801C0498, {"Ground_801C0498", 0, 0}},
      {Ground_SetParamY, {"Ground_SetParamY", 0, 1}},
      {Stage_802251E8, {"Stage_802251E8", 2, 0}},
      {Stage_8022524C, {"Stage_8022524C", 0, 0}},
      {Stage_8022532C, {"Stage_8022532C", 2, 0}},
      {grLib_801C9A10, {"grLib_801C9A10", 0, 0}},
      {Item_80266FA8, {"Item_80266FA8", 0, 0}},
      {Item_80266FCC, {"Item_80266FCC", 0, 0}},
      {TUL_JObjSetMtxDirty, {"TUL_JObjSetMtxDirty", 1, 0}},
      {ftDemo_ObjAllocInit, {"ftDemo_ObjAllocInit", 0, 0}},
      {Player_InitAllPlayers, {"Player_InitAllPlayers", 0, 0}},
      {Player_80036E20, {"Player_80036E20", 3, 0}},
      {Player_SetPlayerCharacter, {"Player_SetPlayerCharacter", 2, 0}},
      {Player_SetCostumeId, {"Player_SetCostumeId", 2, 0}},
      {Player_SetPadPort, {"Player_SetPadPort", 2, 0}},
      {Player_SetSlottype, {"Player_SetSlottype", 2, 0}},
      {Player_SetFacingDirection, {"Player_SetFacingDirection", 1, 1}},
      {Player_SetPlayerAndEntityFacingDirection, {"Player_SetPlayerAndEntityFacingDirection", 1, 1}},
      {Player_80032768, {"Player_80032768", 2, 0}},
      {Player_80036F34, {"Player_80036F34", 2, 0}},
      {Player_GetEntity, {"Player_GetEntity", 1, 0}},
      {Player_80032BB0, {"Player_80032BB0", 1, 0}},
      {Player_SetScale, {"Player_SetScale", 1, 1}},
      {Player_80031DA8, {"Player_80031DA8", 2, 0}},
      {Player_SetFlagsBit1, {"Player_SetFlagsBit1", 1, 0}},
      {Player_SetUnk4D, {"Player_SetUnk4D", 2, 0}},
      {mn_8022F298, {"mn_8022F298", 1, 0}},
      {viGetCharAnimByIndex, {"viGetCharAnimByIndex", 1, 0}},
      {vi_8031C9B4, {"vi_8031C9B4", 2, 0}},
      {vi_8031CA04, {"vi_8031CA04", 1, 0}},
      {un_8031D9F8, {"un_8031D9F8", 4, 0}},
      {vi0502_8031E124, {"vi0502_8031E124", 3, 0}},
      {un_8031F9D8, {"un_8031F9D8", 2, 0}},
      {un_80320508, {"un_80320508", 2, 0}},
      {un_803205F4, {"un_803205F4", 0, 0}},
      {un_803207C4, {"un_803207C4", 0, 0}},
  };
  // The entries are copied into the script, but their names stay plain pointers; string literals
  // outlive this local table. An address listed twice would silently keep its later entry.
  for (const auto& [addr, callee] : all) s.name(addr, callee);
  // Until plant has been called on the result, calls print with "@" and their return address
  // instead of "#k" or no suffix.
  return s;
}

}  // namespace korv::game::vi_scene_callees
