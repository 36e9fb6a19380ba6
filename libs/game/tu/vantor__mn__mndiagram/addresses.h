#pragma once
// The guest addresses of the records grid unit: its own functions, the
// functions it calls, its globals, models, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_mn_mndiagram::at {

// The unit's own functions.
constexpr u32 mnDiagram_GetFighterByIndex = 0x8023EA2C;
constexpr u32 mnDiagram_GetNameByIndex = 0x8023EA40;
constexpr u32 mnDiagram_IsDistanceOverflow = 0x8023EA54;
constexpr u32 mnDiagram_ConvertDistanceForDisplay = 0x8023EAC4;
constexpr u32 mnDiagram_GetHitPercentage = 0x8023EB84;
constexpr u32 mnDiagram_GetPlayPercentage = 0x8023ECC4;
constexpr u32 mnDiagram_GetAveragePlayerCount = 0x8023EE38;
constexpr u32 mnDiagram_GetNameTotalKOs = 0x8023EF70;
constexpr u32 mnDiagram_GetNameTotalFalls = 0x8023EFE4;
constexpr u32 mnDiagram_GetFighterTotalKOs = 0x8023F068;
constexpr u32 mnDiagram_GetFighterTotalFalls = 0x8023F0DC;
constexpr u32 mnDiagram_FormatDecimalNumber = 0x8023F14C;
constexpr u32 mnDiagram_FormatTime = 0x8023F238;
constexpr u32 mnDiagram_IntToStr = 0x8023F334;
constexpr u32 mnDiagram_GetPrevNameIndex = 0x8023F3A8;
constexpr u32 mnDiagram_GetNextNameIndex = 0x8023F400;
constexpr u32 mnDiagram_GetPrevFighterIndex = 0x8023F45C;
constexpr u32 mnDiagram_GetNextFighterIndex = 0x8023F4CC;
constexpr u32 mnDiagram_GetNamePlayTimeByFighter = 0x8023F540;
constexpr u32 mnDiagram_GetRankedFighterForName = 0x8023F578;
constexpr u32 mnDiagram_GetLeastPlayedFighter = 0x8023F8CC;
constexpr u32 mnDiagram_SortFightersByKOs = 0x8023FA6C;
constexpr u32 mnDiagram_SortNamesByKOs = 0x8023FC28;
constexpr u32 mnDiagram_CountUnlockedFighters = 0x8023FDD8;
constexpr u32 mnDiagram_InputProc = 0x8023FED4;
constexpr u32 mnDiagram_ClearGrid = 0x80241668;
constexpr u32 mnDiagram_RefreshGrid = 0x80241730;
constexpr u32 mnDiagram_OnFrame = 0x80241BF8;
constexpr u32 mnDiagram_DrawCellValue = 0x80241E78;
constexpr u32 mnDiagram_DrawGridValues = 0x8024227C;
constexpr u32 mnDiagram_DrawNameHeaders = 0x802427B4;
constexpr u32 mnDiagram_CreateFighterIcon = 0x80242B38;
constexpr u32 mnDiagram_DrawFighterHeaders = 0x80242C0C;
constexpr u32 mnDiagram_CursorProc = 0x80243038;
constexpr u32 mnDiagram_CreateScreen = 0x80243434;
constexpr u32 mnDiagram_Init = 0x802437E8;

// Functions of other units.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 powi = 0x8000CF74;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;

// Globals, models, tables and texts.
constexpr u32 mnDiagram_PopupTextOffsets = 0x803EE728;
constexpr u32 mnDiagram_DefaultFighterOrder = 0x803EE74C;
constexpr u32 mnDiagram_IntroAnim = 0x803EE768;
constexpr u32 mnDiagram_AllocFailedText = 0x803EE798;
constexpr u32 mnDiagram_AssertFile = 0x803EE7B0;
constexpr u32 mnDiagram_AssertCondition = 0x803EE7BC;
constexpr u32 mn_804A04F0 = 0x804A04F0;
constexpr u32 mnDiagram_FighterDisplayOrder = 0x804A0750;
constexpr u32 mnDiagram_NameDisplayOrder = 0x804A076C;
constexpr u32 MenMainSubB1_Top = 0x804A07E4;
constexpr u32 MenMainNmB_Top = 0x804A07F4;
constexpr u32 MenMainFaceB_Top = 0x804A0804;
constexpr u32 MenMainCursorB1_Top = 0x804A0814;
constexpr u32 MenMainConB1_Top = 0x804A0824;
constexpr u32 MenMainConB2_Top = 0x804A0834;
constexpr u32 MenMainConB3_Top = 0x804A0844;
constexpr u32 MenMainCursorB3_Top = 0x804A0854;
constexpr u32 mnDiagram_StringTerminator = 0x804D4FA4;
constexpr u32 mnDiagram_JointFile = 0x804D4FA8;
constexpr u32 mnDiagram_JointCondition = 0x804D4FB0;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
constexpr u32 mnDiagram_ScreenGObj = 0x804D6C10;
constexpr u32 TUL_GObj_804D783C = 0x804D783C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 mnDiagram_ScreenAnimFrame = 0x804DBF84;

}  // namespace korv::game::tu::u_vantor_mn_mndiagram::at
