#pragma once
// The guest addresses of the trophy pedestal unit: its own functions, the
// functions it calls, its texts and constants. One constant per line,
// ascending address within each group.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon::at {

// The unit's functions.
constexpr u32 _tyFigupon_80314AA8 = 0x80314AA8;
constexpr u32 _tyFigupon_80314B54 = 0x80314B54;
constexpr u32 _tyFigupon_80314BE4 = 0x80314BE4;
constexpr u32 _tyFigupon_80314C5C = 0x80314C5C;
constexpr u32 _tyFigupon_803152BC = 0x803152BC;
constexpr u32 _tyFigupon_803153EC = 0x803153EC;
constexpr u32 _tyFigupon_80315574 = 0x80315574;
constexpr u32 _tyFigupon_803155C8 = 0x803155C8;
constexpr u32 _tyFigupon_80316420 = 0x80316420;
constexpr u32 _tyFigupon_8031753C = 0x8031753C;
constexpr u32 _tyFigupon_80317A60 = 0x80317A60;
constexpr u32 tyFigupon_Scene_OnEnter = 0x80317D80;
constexpr u32 _tyFigupon_803181BC = 0x803181BC;
constexpr u32 tyFigupon_Scene_OnFrame = 0x803182D4;

// Functions called, ascending.
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 gm_801623D8 = 0x801623D8;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80304B0C = 0x80304B0C;
constexpr u32 Toy_80304B94 = 0x80304B94;
constexpr u32 Toy_80304CC8 = 0x80304CC8;
constexpr u32 Toy_80305058 = 0x80305058;
constexpr u32 Toy_80305918 = 0x80305918;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_RemoveUserData = 0x80306CF4;
constexpr u32 Toy_80306D70 = 0x80306D70;
constexpr u32 Toy_LoadLObjList = 0x80306EEC;
constexpr u32 Toy_803083D8 = 0x803083D8;
constexpr u32 Toy_8031263C = 0x8031263C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_PadRenewStatus = 0x80377CE8;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 GObj_RemoveUserData = 0x80390BE4;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;

// Data, ascending.
constexpr u32 _tyFigupon_803B8958 = 0x803B8958;  // 16 bytes, start of the digit array
constexpr u32 tyFigupon_Strings = 0x803FEA10;  // base of the unit's strings; the main model's symbol
constexpr u32 tyFigupon_DataFileJP = 0x803FEA48;
constexpr u32 tyFigupon_DataFile = 0x803FEA58;
constexpr u32 tyFigupon_SourceFile = 0x803FEB30;
constexpr u32 tyFigupon_NoArchiveReport = 0x803FEBA4;
constexpr u32 tyFigupon_LightsSymbol = 0x803FEEB8;
constexpr u32 tyFigupon_PedestalSymbol = 0x803FEF68;
constexpr u32 tyFigupon_PedestalJointAnim = 0x803FEF84;
constexpr u32 tyFigupon_PedestalMatAnim = 0x803FEFA4;
constexpr u32 tyFigupon_PedestalShapeAnim = 0x803FEFC8;
constexpr u32 Toy_804A284C = 0x804A284C;
constexpr u32 Toy_804A2850 = 0x804A2850;  // the scene's leave flag
constexpr u32 Toy_804A2AA8 = 0x804A2AA8;
constexpr u32 tyFigupon_JointHeaderFile = 0x804D5A90;
constexpr u32 tyFigupon_JointHeaderExpression = 0x804D5A98;
constexpr u32 tyFigupon_EmptyMessage = 0x804D5AA4;
constexpr u32 Toy_sbss_804D6EC8 = 0x804D6EC8;
constexpr u32 Toy_sbss_804D6ED4 = 0x804D6ED4;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 tyFigupon_804DDEA0 = 0x804DDEA0;  // f32, pedestal start frame; chance with nothing missing
constexpr u32 tyFigupon_804DDEA8 = 0x804DDEA8;  // f64, integer-to-float bias
constexpr u32 tyFigupon_804DDEB0 = 0x804DDEB0;  // f32, cap of the chance
constexpr u32 tyFigupon_804DDED0 = 0x804DDED0;  // f32, divisor of the unit bonus
constexpr u32 tyFigupon_804DDED4 = 0x804DDED4;  // f32, display value at the cap
constexpr u32 tyFigupon_804DDED8 = 0x804DDED8;  // f32, chance to display value
constexpr u32 tyFigupon_804DDF08 = 0x804DDF08;  // f32, added to the pedestal's translate z

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon::at
