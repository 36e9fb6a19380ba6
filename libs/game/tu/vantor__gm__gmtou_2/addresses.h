#pragma once
// The guest addresses of the alternate bracket scene: its own functions, the
// functions it calls, its statics, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2::at {

// The unit's own functions.
constexpr u32 fn_8019BA08 = 0x8019BA08;
constexpr u32 fn_8019BF18 = 0x8019BF18;
constexpr u32 fn_8019BF8C = 0x8019BF8C;
constexpr u32 fn_8019C048 = 0x8019C048;
constexpr u32 fn_8019C3EC = 0x8019C3EC;
constexpr u32 fn_8019C570 = 0x8019C570;
constexpr u32 fn_8019C6AC = 0x8019C6AC;
constexpr u32 fn_8019C744 = 0x8019C744;
constexpr u32 fn_8019CA38 = 0x8019CA38;
constexpr u32 fn_8019CBFC = 0x8019CBFC;
constexpr u32 fn_8019CC74 = 0x8019CC74;
constexpr u32 fn_8019CDBC = 0x8019CDBC;
constexpr u32 fn_8019CFA4 = 0x8019CFA4;
constexpr u32 fn_8019D074 = 0x8019D074;
constexpr u32 fn_8019D1BC = 0x8019D1BC;
constexpr u32 fn_8019DD60 = 0x8019DD60;
constexpr u32 gm_Scene_TouAlt_OnFrame = 0x8019DF8C;
constexpr u32 gm_8019E634 = 0x8019E634;
constexpr u32 gm_Scene_TouAlt_OnEnter = 0x8019ECAC;
constexpr u32 gm_Scene_TouAlt_OnExit = 0x8019EE54;
constexpr u32 fn_8019EE80 = 0x8019EE80;
constexpr u32 fn_8019EF08 = 0x8019EF08;

// Functions of other units.
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 fn_80166CBC = 0x80166CBC;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 fn_80169000 = 0x80169000;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_8018ECA8 = 0x8018ECA8;
constexpr u32 fn_8018F00C = 0x8018F00C;
constexpr u32 fn_8018F5F0 = 0x8018F5F0;
constexpr u32 fn_8018F62C = 0x8018F62C;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 fn_8018F640 = 0x8018F640;
constexpr u32 fn_8018F674 = 0x8018F674;
constexpr u32 fn_8018F6A8 = 0x8018F6A8;
constexpr u32 fn_8018F6DC = 0x8018F6DC;
constexpr u32 fn_8018F6FC = 0x8018F6FC;
constexpr u32 fn_8018F71C = 0x8018F71C;
constexpr u32 fn_8018FBD8 = 0x8018FBD8;
constexpr u32 fn_8018FDC4 = 0x8018FDC4;
constexpr u32 fn_80190174 = 0x80190174;
constexpr u32 fn_801901F8 = 0x801901F8;
constexpr u32 fn_8019027C = 0x8019027C;
constexpr u32 fn_801902F0 = 0x801902F0;
constexpr u32 fn_8019035C = 0x8019035C;
constexpr u32 fn_8019044C = 0x8019044C;
constexpr u32 fn_80196510 = 0x80196510;
constexpr u32 fn_8019655C = 0x8019655C;
constexpr u32 fn_80196564 = 0x80196564;
constexpr u32 fn_80196594 = 0x80196594;
constexpr u32 fn_801965C4 = 0x801965C4;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_8022F410 = 0x8022F410;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;

// Data.
constexpr u32 lbl_803B7D18 = 0x803B7D18;  // pose phase table, six {loop_start, end, loops} u16 triples
constexpr u32 lbl_803B7D3C = 0x803B7D3C;  // initial order table: four s32
constexpr u32 lbl_803DA2E0 = 0x803DA2E0;  // icon child per character (32 bytes), then the drop heights
constexpr u32 lbl_803DA300 = 0x803DA300;  // the 41 drop heights (singles)
constexpr u32 lbl_803DA3A4 = 0x803DA3A4;  // public symbol name of both archives
constexpr u32 lbl_803DA3BC = 0x803DA3BC;  // public symbol name of the text data
constexpr u32 lbl_803DA3D0 = 0x803DA3D0;  // format of the bank request report
constexpr u32 gm_804771C4 = 0x804771C4;   // TournamentData
constexpr u32 gm_80477738 = 0x80477738;   // result record of the last match
constexpr u32 lbl_80479A58 = 0x80479A58;  // the unit's counters and per-slot bytes
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 lbl_804D41D0 = 0x804D41D0;  // file name of the joint setters' asserts
constexpr u32 lbl_804D41D8 = 0x804D41D8;  // their expression
constexpr u32 lbl_804D41E0 = 0x804D41E0;  // file name of the first archive
constexpr u32 lbl_804D41E8 = 0x804D41E8;  // file name of the second archive
constexpr u32 lbl_804D663C = 0x804D663C;  // the tournament text canvas
constexpr u32 lbl_804D6688 = 0x804D6688;  // handle of the first archive
constexpr u32 lbl_804D668C = 0x804D668C;  // handle of the second archive
constexpr u32 lbl_804D6690 = 0x804D6690;  // scene description of the first archive
constexpr u32 lbl_804D6694 = 0x804D6694;  // element description of the second archive
constexpr u32 TUL_GObj_FogKind = 0x804D7848;

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2::at
