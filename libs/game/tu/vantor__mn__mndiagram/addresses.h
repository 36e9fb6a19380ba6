/*
 * Names fixed 32-bit guest addresses so that the ported code can call guest functions and reach
 * guest data by number. A function's address serves as the template argument of call_from, as the
 * pc value of a block loop, or as a plain argument when a proc is installed. A data address is
 * either read through, as with a pointer stored there, or handed on as the address of a table. The
 * entries ascend by address, functions first and data after them.
 */
#pragma once
// The guest addresses of the records grid: its own functions, the functions
// it calls, its globals, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_mn_mndiagram::at {

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gm_80160C90 = 0x80160C90;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_CountUnlockedFighters = 0x8023FDD8;
// Also handed to TUL_GObj_SetupProc as the proc to run, so it has to stay a guest address and
// can't be replaced by a host pointer.
constexpr u32 mnDiagram_PopupInputProc = 0x8023FE30;
constexpr u32 mnDiagram_InputProc = 0x8023FED4;
constexpr u32 mnDiagram_PopupCleanup = 0x80240B18;
constexpr u32 mnDiagram_PopupAnimProc = 0x80240B98;
constexpr u32 mnDiagram_CreatePopupTexts = 0x80240D94;
constexpr u32 mnDiagram_CreatePopup = 0x80241310;
constexpr u32 mnDiagram_ClearGrid = 0x80241668;
constexpr u32 mnDiagram_RefreshGrid = 0x80241730;
constexpr u32 mnDiagram_UpdateScrollArrows = 0x802417D0;
constexpr u32 mnDiagram_ExitAnimProc = 0x80241AE8;
constexpr u32 mnDiagram_UpdateScrollArrowVisibility = 0x80241B4C;
constexpr u32 mnDiagram_OnFrame = 0x80241BF8;
constexpr u32 mnDiagram_DrawGridValues = 0x8024227C;
constexpr u32 mnDiagram_DrawNameHeaders = 0x802427B4;
constexpr u32 mnDiagram_CreateFighterIcon = 0x80242B38;
constexpr u32 mnDiagram_DrawFighterHeaders = 0x80242C0C;
constexpr u32 mnDiagram_CursorProc = 0x80243038;
constexpr u32 mnDiagram_CreateCursor = 0x802433AC;
constexpr u32 mnDiagram2_Init = 0x802453B0;
constexpr u32 mnDiagram3_Init = 0x8024714C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 mnDiagram_PopupTextOffsets = 0x803EE728;  // the row name's offset; the counts' at + 12, the column names' at + 24
// The four animation entries from here lie 12 bytes apart. For this one and
// mnDiagram_PopupExitAnim, the float at + 4 is the frame at which the grid's code takes the
// animation as finished.
constexpr u32 mnDiagram_IntroAnim = 0x803EE768;
constexpr u32 mnDiagram_PopupExitAnim = 0x803EE774;
constexpr u32 mnDiagram_ArrowAnim = 0x803EE780;
constexpr u32 mnDiagram_CursorAnim = 0x803EE78C;
constexpr u32 popup_alloc_report = 0x803EE798;
constexpr u32 popup_alloc_file = 0x803EE7B0;
constexpr u32 popup_alloc_expression = 0x803EE7BC;
constexpr u32 mnDiagram_FighterDisplayOrder = 0x804A0750;
constexpr u32 mnDiagram_NameDisplayOrder = 0x804A076C;
constexpr u32 MenMainSubB1_Top = 0x804A07E4;
// Holds a guest pointer: the word stored here goes to TUL_JObjLoadJoint, not this address.
constexpr u32 MenMainCursorB1_Top = 0x804A0814;
constexpr u32 mnDiagram_PopupTextColor = 0x804D4FA0;
constexpr u32 mnDiagram_StringTerminator = 0x804D4FA4;
constexpr u32 joint_header_file = 0x804D4FA8;
constexpr u32 joint_header_expression = 0x804D4FB0;
// Reaching the screen record takes two reads, first the GObj pointer held here and then that
// GObj's user data word.
constexpr u32 mnDiagram_ScreenGObj = 0x804D6C10;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
// A single byte at an odd address, so it is read with read8; a wider read would take in its
// neighbours.
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
// A double, subtracted after the cursor code builds a number from its exponent word; the two row
// constants below are doubles too.
constexpr u32 signed_bias = 0x804DBF98;
constexpr u32 cursor_row_offset = 0x804DBFB8;
constexpr u32 cursor_row_base = 0x804DBFC0;

}  // namespace korv::game::tu::u_vantor_mn_mndiagram::at
