// The game's persistent-data helpers: the sound balance levels and keyed
// look-ups, kind conversions between the character, selection, unlock and
// stage number spaces, the play statistics and per-fighter records, the item
// and stage switches and handicap ratios, and the unlock masks.
#include <iterator>

#include "game/port.h"
#include "ppc/quantized.h"
#include "rt/call_adapters.h"
#include "game/records/match_start.h"
#include "game/shared/code_address.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {
namespace {

namespace at {
// Carries out a block of guest routines on an emulated CPU: arguments arrive in gpr[3] and fpr[1]
// upwards, results leave in gpr[3] or fpr[1], and game data is read and written by guest address.
// Many bodies are one-line instances of shared templates, where Self is the address of the calling
// routine and K tells apart several calls to the same target. A call to another listed routine
// goes out by address, even when its body stands in this namespace. The kPorts table at the end
// binds each address to its body and its kind of result, and register_tu hands that table to the
// Cpu.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbTime_8000B028 = 0x8000B028;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_800243F4 = 0x800243F4;
constexpr u32 lbAudioAx_800245F4 = 0x800245F4;
constexpr u32 lbAudioAx_80024614 = 0x80024614;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 Camera_SetUpPauseCameraWithDefaultZoom = 0x8002F73C;
constexpr u32 Camera_8002F760 = 0x8002F760;
constexpr u32 Camera_8002F784 = 0x8002F784;
constexpr u32 Camera_SetModeToFixed = 0x8002F8F4;
constexpr u32 Camera_8002F9E4 = 0x8002F9E4;
constexpr u32 Camera_8002FC7C = 0x8002FC7C;
constexpr u32 Camera_800310E8 = 0x800310E8;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_80032070 = 0x80032070;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetSpawnPlatformPos = 0x80032D80;
constexpr u32 Player_SetSomePos = 0x80032EA0;
constexpr u32 Player_80032FA4 = 0x80032FA4;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_GetCostumeId = 0x80033198;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 Player_80036394 = 0x80036394;
constexpr u32 pl_80039450 = 0x80039450;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gmMainLib_8015CCF0 = 0x8015CCF0;
constexpr u32 gmMainLib_8015CCFC = 0x8015CCFC;
constexpr u32 gmMainLib_GetVsPlayContestants = 0x8015CD08;
constexpr u32 gmMainLib_GetVsPlayTime = 0x8015CD14;
constexpr u32 gmMainLib_GetCombinedVSPlayTime = 0x8015CD20;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetStockMatchTotal = 0x8015CD38;
constexpr u32 gmMainLib_GetCoinMatchTotal = 0x8015CD44;
constexpr u32 gmMainLib_GetBonusMatchTotal = 0x8015CD50;
constexpr u32 gmMainLib_GetStaminaMatchTotal = 0x8015CD5C;
constexpr u32 gmMainLib_GetMatchResetCounter = 0x8015CD68;
constexpr u32 gmMainLib_GetSingleplayerTime = 0x8015CD74;
constexpr u32 gmMainLib_8015CD80 = 0x8015CD80;
constexpr u32 gmMainLib_GetPowerCount = 0x8015CD8C;
constexpr u32 gmMainLib_GetTotalDamage = 0x8015CDA4;
constexpr u32 gmMainLib_GetKOTotal = 0x8015CDB0;
constexpr u32 gmMainLib_GetSelfDestructTotal = 0x8015CDBC;
constexpr u32 gmMainLib_8015CEFC = 0x8015CEFC;
constexpr u32 gmMainLib_8015CFB4 = 0x8015CFB4;
constexpr u32 gmMainLib_8015D06C = 0x8015D06C;
constexpr u32 gmMainLib_8015D0C0 = 0x8015D0C0;
constexpr u32 gmMainLib_8015D0D8 = 0x8015D0D8;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gmMainLib_8015D1E8 = 0x8015D1E8;
constexpr u32 gmMainLib_8015D200 = 0x8015D200;
constexpr u32 gmMainLib_8015D2BC = 0x8015D2BC;
constexpr u32 gmMainLib_8015D310 = 0x8015D310;
constexpr u32 gmMainLib_8015D328 = 0x8015D328;
constexpr u32 gmMainLib_8015D3E4 = 0x8015D3E4;
constexpr u32 gmMainLib_8015D438 = 0x8015D438;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D6A4 = 0x8015D6A4;
constexpr u32 gmMainLib_8015D6BC = 0x8015D6BC;
constexpr u32 gmMainLib_8015D6F8 = 0x8015D6F8;
constexpr u32 gmMainLib_8015D710 = 0x8015D710;
constexpr u32 gmMainLib_8015D74C = 0x8015D74C;
constexpr u32 gmMainLib_8015D764 = 0x8015D764;
constexpr u32 gmMainLib_8015D7A4 = 0x8015D7A4;
constexpr u32 gmMainLib_8015D7BC = 0x8015D7BC;
constexpr u32 gmMainLib_8015D7D4 = 0x8015D7D4;
constexpr u32 gmMainLib_8015D7EC = 0x8015D7EC;
constexpr u32 gmMainLib_8015D818 = 0x8015D818;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 GetRumbleSettingOfPort = 0x8015ED3C;
constexpr u32 gmMainLib_8015ED74 = 0x8015ED74;
constexpr u32 gmMainLib_GetUnlockedCharactersBitmaskPtr = 0x8015ED8C;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDA4 = 0x8015EDA4;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gmMainLib_8015EDC8 = 0x8015EDC8;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gm_801601C4 = 0x801601C4;
constexpr u32 gm_80160244 = 0x80160244;
constexpr u32 gm_801602C0 = 0x801602C0;
constexpr u32 gm_801603B0 = 0x801603B0;
constexpr u32 fn_80160400 = 0x80160400;
constexpr u32 gm_80160438 = 0x80160438;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_801604DC = 0x801604DC;
constexpr u32 gm_80160564 = 0x80160564;
constexpr u32 gm_SelKindToUnlockIndex = 0x801605EC;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_GetCKindByUnlockIndex = 0x801606A8;
constexpr u32 fn_80160710 = 0x80160710;
constexpr u32 gm_GetChallengerStKind = 0x8016075C;
constexpr u32 fn_801607A8 = 0x801607A8;
constexpr u32 fn_801607F4 = 0x801607F4;
constexpr u32 fn_80160840 = 0x80160840;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 fn_801609E0 = 0x801609E0;
constexpr u32 gm_80160A60 = 0x80160A60;
constexpr u32 gm_80160B40 = 0x80160B40;
constexpr u32 gm_80160C90 = 0x80160C90;
constexpr u32 fn_80160DE8 = 0x80160DE8;
constexpr u32 fn_80160F58 = 0x80160F58;
constexpr u32 gm_801623D8 = 0x801623D8;
constexpr u32 gm_801623FC = 0x801623FC;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162574 = 0x80162574;
constexpr u32 gm_SetupHumanResultsScreen = 0x8016260C;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 gm_80162800 = 0x80162800;
constexpr u32 gm_SetupResultsScreenPlayTime = 0x801628C4;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_801629B4 = 0x801629B4;
constexpr u32 gm_GetPlayTime = 0x80162A00;
constexpr u32 gm_80162A4C = 0x80162A4C;
constexpr u32 gm_80162A98 = 0x80162A98;
constexpr u32 gm_RecordSelfDestructs = 0x80162B4C;
constexpr u32 gm_IncrementPowerCount = 0x80162B98;
constexpr u32 gm_80162BD8 = 0x80162BD8;
constexpr u32 fn_80162BFC = 0x80162BFC;
constexpr u32 gm_80162C48 = 0x80162C48;
constexpr u32 fn_80162CCC = 0x80162CCC;
constexpr u32 gm_80162D1C = 0x80162D1C;
constexpr u32 gm_80162D6C = 0x80162D6C;
constexpr u32 gm_80162DD4 = 0x80162DD4;
constexpr u32 fn_80162DF8 = 0x80162DF8;
constexpr u32 gm_80162E44 = 0x80162E44;
constexpr u32 gm_80162EC8 = 0x80162EC8;
constexpr u32 gm_80162F18 = 0x80162F18;
constexpr u32 gm_80162F68 = 0x80162F68;
constexpr u32 gm_80162FD0 = 0x80162FD0;
constexpr u32 fn_80162FF4 = 0x80162FF4;
constexpr u32 gm_80163040 = 0x80163040;
constexpr u32 fn_801630C4 = 0x801630C4;
constexpr u32 gm_80163114 = 0x80163114;
constexpr u32 gm_80163164 = 0x80163164;
constexpr u32 gm_801631CC = 0x801631CC;
constexpr u32 gm_801631F0 = 0x801631F0;
constexpr u32 gm_80163274 = 0x80163274;
constexpr u32 gm_80163298 = 0x80163298;
constexpr u32 gm_8016332C = 0x8016332C;
constexpr u32 gm_80163374 = 0x80163374;
constexpr u32 gm_801634D4 = 0x801634D4;
constexpr u32 gm_8016365C = 0x8016365C;
constexpr u32 gm_80163690 = 0x80163690;
constexpr u32 gm_801636D8 = 0x801636D8;
constexpr u32 gm_80163838 = 0x80163838;
constexpr u32 gm_801639C0 = 0x801639C0;
constexpr u32 gm_801639F4 = 0x801639F4;
constexpr u32 gm_80163A3C = 0x80163A3C;
constexpr u32 gm_80163B9C = 0x80163B9C;
constexpr u32 fn_80163D24 = 0x80163D24;
constexpr u32 fn_80163D74 = 0x80163D74;
constexpr u32 gm_Get3MinMultimanHighscore = 0x80163DC4;
constexpr u32 gm_Get3MinMultimanTotalHighscore = 0x80163DE8;
constexpr u32 gm_Get15MinMultimanHighscore = 0x80163E3C;
constexpr u32 gm_Get15MinMultimanTotalHighscore = 0x80163E60;
constexpr u32 gm_GetEndlessHighscore = 0x80163EB4;
constexpr u32 gm_GetEndlessTotalHighscore = 0x80163ED8;
constexpr u32 gm_GetCruelHighscore = 0x80163F2C;
constexpr u32 gm_GetCruelTotalHighscore = 0x80163F50;
constexpr u32 fn_80163FA4 = 0x80163FA4;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_8016403C = 0x8016403C;
constexpr u32 fn_801640B0 = 0x801640B0;
constexpr u32 fn_8016419C = 0x8016419C;
constexpr u32 fn_801641B4 = 0x801641B4;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_801641E4 = 0x801641E4;
constexpr u32 gm_IsStageUnlocked = 0x80164250;
constexpr u32 fn_801642A0 = 0x801642A0;
constexpr u32 gm_80164330 = 0x80164330;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_80164600 = 0x80164600;
constexpr u32 gm_8016468C = 0x8016468C;
constexpr u32 gm_801647D0 = 0x801647D0;
constexpr u32 gm_801647F8 = 0x801647F8;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_80164A0C = 0x80164A0C;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 fn_80164B48 = 0x80164B48;
constexpr u32 gm_80164F18 = 0x80164F18;
constexpr u32 gm_8016505C = 0x8016505C;
constexpr u32 gm_80165084 = 0x80165084;
constexpr u32 fn_801650E8 = 0x801650E8;
constexpr u32 gm_EnablePlayerPauseCamera = 0x80165108;
constexpr u32 fn_80165190 = 0x80165190;
constexpr u32 fn_801651FC = 0x801651FC;
constexpr u32 gm_80165268 = 0x80165268;
constexpr u32 gm_80165290 = 0x80165290;
constexpr u32 fn_801652B0 = 0x801652B0;
constexpr u32 fn_801652D8 = 0x801652D8;
constexpr u32 gm_80165388 = 0x80165388;
constexpr u32 gm_801653C8 = 0x801653C8;
constexpr u32 fn_801653E8 = 0x801653E8;
constexpr u32 fn_80165418 = 0x80165418;
constexpr u32 fn_801654A0 = 0x801654A0;
constexpr u32 fn_80165548 = 0x80165548;
constexpr u32 fn_801656A8 = 0x801656A8;
constexpr u32 fn_8016588C = 0x8016588C;
constexpr u32 fn_80165AC0 = 0x80165AC0;
constexpr u32 fn_80165D60 = 0x80165D60;
constexpr u32 fn_80165E7C = 0x80165E7C;
constexpr u32 fn_80165FA4 = 0x80165FA4;
constexpr u32 fn_801661E0 = 0x801661E0;
constexpr u32 fn_80166A8C = 0x80166A8C;
constexpr u32 fn_80166CBC = 0x80166CBC;
constexpr u32 gm_80166CCC = 0x80166CCC;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 fn_80167194 = 0x80167194;
constexpr u32 fn_8016719C = 0x8016719C;
constexpr u32 gm_80167320 = 0x80167320;
constexpr u32 gm_80167470 = 0x80167470;
constexpr u32 gm_801674C4 = 0x801674C4;
constexpr u32 fn_8016758C = 0x8016758C;
constexpr u32 fn_80167638 = 0x80167638;
constexpr u32 gm_801677C0 = 0x801677C0;
constexpr u32 gm_801677E8 = 0x801677E8;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_80168940 = 0x80168940;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_801689E4 = 0x801689E4;
constexpr u32 fn_80168A6C = 0x80168A6C;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gm_80168BF8 = 0x80168BF8;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 fn_80168E54 = 0x80168E54;
constexpr u32 fn_80168F2C = 0x80168F2C;
constexpr u32 fn_80168F7C = 0x80168F7C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_80169264 = 0x80169264;
constexpr u32 gm_80169290 = 0x80169290;
constexpr u32 gm_801692BC = 0x801692BC;
constexpr u32 gm_801692E8 = 0x801692E8;
constexpr u32 gm_1601_GetUnkData = 0x80169364;
constexpr u32 fn_80169434 = 0x80169434;
constexpr u32 fn_80169444 = 0x80169444;
constexpr u32 fn_80169550 = 0x80169550;
constexpr u32 fn_80169574 = 0x80169574;
constexpr u32 fn_8016989C = 0x8016989C;
constexpr u32 fn_80169900 = 0x80169900;
constexpr u32 fn_8016A09C = 0x8016A09C;
constexpr u32 gm_8016A164 = 0x8016A164;
constexpr u32 gm_8016A1F8 = 0x8016A1F8;
constexpr u32 gm_8016AC44 = 0x8016AC44;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_GetStKind = 0x8016B004;
constexpr u32 gm_8016B094 = 0x8016B094;
constexpr u32 gm_8016B0E8 = 0x8016B0E8;
constexpr u32 fn_8016FFD4 = 0x8016FFD4;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4BB8 = 0x801A4BB8;
constexpr u32 gm_801B97C4 = 0x801B97C4;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C5774 = 0x801C5774;
constexpr u32 Ground_EnableMatchCamera = 0x801C5800;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_80224DC8 = 0x80224DC8;
constexpr u32 Stage_80224E38 = 0x80224E38;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 ifStatus_802F6788 = 0x802F6788;
constexpr u32 Toy_8030813C = 0x8030813C;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 tul_80392528 = 0x80392528;
constexpr u32 tul_80398310 = 0x80398310;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
// From here on the addresses are data, not routines. The distance between neighbouring tables
// bounds their size: the 28 bytes from selkind_to_ckind_map to ckind_to_selkind_map, for example,
// leave room for SelKinds 0 to 27.
constexpr u32 lbl_803B7808 = 0x803B7808;
constexpr u32 lbl_803B7844 = 0x803B7844;
constexpr u32 lbl_803B7864 = 0x803B7864;
constexpr u32 selkind_to_ckind_map = 0x803B7888;
constexpr u32 ckind_to_selkind_map = 0x803B78A4;
constexpr u32 lbl_803B78C8 = 0x803B78C8;
constexpr u32 lbl_803B790C = 0x803B790C;
constexpr u32 lbl_803B7930 = 0x803B7930;
constexpr u32 lbl_803B7978 = 0x803B7978;
constexpr u32 lbl_803B79BC = 0x803B79BC;
constexpr u32 lbl_803B7A00 = 0x803B7A00;
constexpr u32 lbl_803D5168 = 0x803D5168;
constexpr u32 lbl_803D51A0 = 0x803D51A0;
constexpr u32 lbl_803D53A8 = 0x803D53A8;
constexpr u32 ckind_victory_themes = 0x803D5480;
constexpr u32 lbl_803D5590 = 0x803D5590;
constexpr u32 lbl_803D559C = 0x803D559C;
constexpr u32 lbl_8046B378 = 0x8046B378;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 lbl_804D6598 = 0x804D6598;
constexpr u32 lbl_804D659A = 0x804D659A;
}  // namespace at

// The two unlock tables: 11 entries each, searched from the first.
struct UnlockTable {
  // Entry i starts at base + stride * i, both in guest bytes, so the stride has to match the field
  // offsets listed for that table.
  u32 base;
  u32 stride;
};
// Six bytes an entry hold three u8 fields at 0 to 2 and a u16 at 4; the stage table has only the
// three u8 fields and so needs a stride of 3.
constexpr UnlockTable kCharacterUnlocks{at::lbl_803B78C8, 6};
constexpr UnlockTable kStageUnlocks{at::lbl_803B790C, 3};
// Bounds the table searches as well as the loops over the unlock masks, which therefore deal in
// bits 0 to 10.
constexpr u32 kUnlockEntries = 11;

// Character unlock entry fields.
constexpr u32 kUnlockIndex = 0x0;
constexpr u32 kUnlockSelKind = 0x1;
constexpr u32 kUnlockEvent = 0x2;
constexpr u32 kChallengerStKind = 0x4;  // u16
// Stage unlock entry fields.
constexpr u32 kStageUnlockIndex = 0x0;
constexpr u32 kStageId = 0x1;
constexpr u32 kStageEvent = 0x2;

// One past the last unlock index. It means that the character or stage has no table entry, hence
// no lock, and callers test for it before they form a mask bit from the index.
constexpr u32 kNoUnlock = 11;
// The answers for a key that no entry holds. They leave the ports as ordinary results, so a guest
// caller has to compare against these exact numbers.
constexpr u32 kNoEvent = 66;
constexpr u32 kNoStageId = 111;
constexpr u32 kNoChallengerStKind = 0x148;
// Unlike the other fallbacks this one is not returned as it stands: gm_GetCKindByUnlockIndex sends
// it through the SelKind map, so a miss answers whatever CKind the map holds for 25.
constexpr u32 kNoUnlockSelKind = 25;

// The first entry whose key byte equals `key` (compared as a whole word, so
// a key above 255 never matches), 0 when none does.
u32 find_entry(Cpu& cpu, UnlockTable table, u32 key_field, u32 key) {
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    const u32 entry = table.base + table.stride * i;
    if (rt::read8(cpu, entry + key_field) == key) return entry;
  }
  // Zero cannot be confused with a hit, because both tables start at nonzero addresses.
  return 0;
}

// Maps one byte field of a table to another. Because the caller names both fields, the same table
// serves in either direction, such as SelKind to index and index to SelKind. The result field has
// to be a single byte.
u32 field_or(Cpu& cpu, UnlockTable table, u32 key_field, u32 key, u32 result_field, u32 fallback) {
  const u32 entry = find_entry(cpu, table, key_field, key);
  return entry == 0 ? fallback : rt::read8(cpu, entry + result_field);
}

u32 unlock_index_of_selkind(Cpu& cpu, u32 selkind) {
  return field_or(cpu, kCharacterUnlocks, kUnlockSelKind, selkind, kUnlockIndex, kNoUnlock);
}

u32 unlock_index_of_ckind(Cpu& cpu, u32 ckind) {
  // Only the low byte of the kind indexes the map, so 0x105 is looked up as 5. The value read is
  // itself a byte, which suits the whole-word comparison in find_entry.
  return unlock_index_of_selkind(cpu, rt::read8(cpu, at::ckind_to_selkind_map + (ckind & 0xFF)));
}

// The stage search compares the low byte of the stage id.
template <u32 Self>
u32 unlock_index_of_stkind(Cpu& cpu, u32 stkind) {
  // The callee turns a stage kind into a stage id. The kind goes in as a halfword, and the id is
  // cut to a byte because that is the width of the table's key.
  const u32 id = call_from<Self, at::Stage_8022519C>(cpu, {stkind & 0xFFFF});
  return field_or(cpu, kStageUnlocks, kStageId, id & 0xFF, kStageUnlockIndex, kNoUnlock);
}

// The low word of the 64-bit value 1 << n.
template <u32 Self, u32 K = rt::kSoleSite>
u32 bit_of(Cpu& cpu, u32 n) {
  // The routine takes its 64-bit operand as two registers, high word 0 and low word 1, and leaves
  // the shifted value in r3 and r4. Only r4 is wanted here, and it has to be read before another
  // call overwrites it.
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  return cpu.regs.gpr[4];
}

// Tests bit n of the halfword at guest address `mask`. The halfword is read before the shift call
// and held in a host variable. Bits from 16 up can never match, as m has only 16 of them, so the
// caller has to rule out kNoUnlock rather than rely on the test to do so.
template <u32 Self, u32 K = rt::kSoleSite>
u32 mask_has(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  return (bit_of<Self, K>(cpu, n) & m) != 0 ? 1 : 0;
}

// A read-modify-write of the halfword at guest address `mask`; the other bits keep their values.
// The narrowing to u16 would drop a bit of 16 or more, which the indexes 0 to 10 never reach.
template <u32 Self>
void mask_set(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  rt::write16(cpu, mask, u16(m | bit_of<Self>(cpu, n)));
}

// The counterpart of mask_set. Inverting the 32-bit word also sets its upper half, which does no
// harm since m is only 16 bits wide; clearing a bit that is already clear leaves the mask as it
// was.
template <u32 Self>
void mask_clear(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  rt::write16(cpu, mask, u16(m & ~bit_of<Self>(cpu, n)));
}

// Yields the guest address of the halfword mask, not its contents, so callers can both test and
// change the stored bits through it.
template <u32 Self, u32 K = rt::kSoleSite>
u32 characters_mask(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_GetUnlockedCharactersBitmaskPtr, K>(cpu);
}

template <u32 Self>
u32 stages_mask(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_8015EDA4>(cpu);
}

// The mask-wide steps, on the characters or the stages mask.
template <u32 Self, u32 (*Mask)(Cpu&)>
void all_unlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  // Ends at the first clear bit. A mask of 0x7FF passes all eleven tests, while 0x7FE fails at
  // index 0 with a single shift call made.
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    if (mask_has<Self>(cpu, mask, i) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}

template <u32 Self, u32 (*Mask)(Cpu&)>
void unlock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  // ORs the eleven bits in one at a time, so a mask of 0 ends as 0x7FF and bits 11 to 15 keep what
  // they held. No unlock event is recorded on this path, unlike in the single unlocks gm_80164504
  // and gm_UnlockCKind.
  for (u32 i = 0; i < kUnlockEntries; ++i) mask_set<Self>(cpu, mask, i);
}

template <u32 (*Mask)(Cpu&)>
void lock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Clears the whole halfword, bits 11 to 15 included, whereas unlock_all touches only bits 0 to
  // 10.
  rt::write16(cpu, Mask(cpu), 0);
}

// For ports declared as rk::r3_byte: the result is a byte, and the upper bits of the register are
// made zero.
void set_byte_result(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value & 0xFF; }

// Sound balance, keyed look-ups, trophies of a mode and HUD colours.

constexpr f64 kBalanceSpan = 200.0;
constexpr f64 kPercent = 100.0;
constexpr f64 kHalf = 50.0;
constexpr f64 kFullLevel = 127.0;
constexpr u32 kFullLevelWord = 127;
// Moves a balance of -100 to 100 into 0 to 200, which kBalanceSpan then scales to a percentage.
constexpr u32 kBalanceOffset = 100;
// Marks the end of both keyed tables below. One tests it as a byte and the other as a word.
constexpr u32 kTableEnd = 0x21;

// Reads the low byte as a signed number and widens it to a register: 0x9C becomes 0xFFFFFF9C, that
// is -100, and 0x64 stays 100.
u32 sign_extend8(u32 v) { return u32(i32(i8(u8(v)))); }

// Both halves of the paired-single register get the value, as a single-precision load does on this
// CPU, so later paired code sees the same number in each half.
void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = value; }

// The balance's position in percent: 0 at -100, 50 at the centre.
template <u32 Self>
f64 balance_position(Cpu& cpu, u32 r3) {
  // The sum is unsigned but wraps to the intended number: 0xFFFFFF9C + 100 is 0. A balance of 30
  // gives 130 / 200 * 100 = 65 percent.
  const f64 x = int_to_float<Self>(cpu, 0, sign_extend8(r3) + kBalanceOffset, true);
  return ppc::fmuls(ppc::fdivs(x, kBalanceSpan), kPercent);
}

// The level that falls as the balance goes towards 100.
template <u32 Self, u32 K>
u32 level_falling_right(Cpu& cpu, f64 p) {
  // At the centre and below it the level stays full. A balance of 30 is position 65, so the level
  // is (100 - 65) / 50 * 127 = 88.9 before the conversion to an integer; at 100 it reaches 0.
  if (!(p > kHalf)) return kFullLevelWord;
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(ppc::fsubs(kPercent, p), kHalf))));
}

// The level that falls as the balance goes towards -100.
template <u32 Self, u32 K>
u32 level_falling_left(Cpu& cpu, f64 p) {
  // The mirror image: full from the centre upwards. A balance of -40 is position 30 and gives 30 /
  // 50 * 127 = 76.2 before conversion; at -100 the level is 0. For one balance, at most one of the
  // two levels is therefore below 127.
  if (!(p < kHalf)) return kFullLevelWord;
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(p, kHalf))));
}

void gm_801601C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 p = balance_position<at::gm_801601C4>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = level_falling_right<at::gm_801601C4, 0>(cpu, p);
}

void gm_80160244(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 p = balance_position<at::gm_80160244>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = level_falling_left<at::gm_80160244, 0>(cpu, p);
}

// Applies a balance passed in r3. Both levels come from one position, so they cannot disagree
// about where the centre is; the site numbers 0 and 1 keep the two float conversions apart.
void gm_801602C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_801602C0;
  const f64 p = balance_position<self>(cpu, cpu.regs.gpr[3]);
  const u32 right = level_falling_right<self, 0>(cpu, p);
  const u32 left = level_falling_left<self, 1>(cpu, p);
  call_from<self, at::lbAudioAx_80024614>(cpu, {right});
  call_from<self, at::lbAudioAx_800245F4>(cpu, {left});
}

// Applies the stored balance rather than one passed in. It reaches the levels through the two
// routines above by guest call, left first, and then hands them on right first, as gm_801602C0
// does.
void gm_801603B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 self = at::gm_801603B0;
  // The stored value is taken as a signed byte, so that the left half of the range arrives as
  // negative numbers.
  const u32 b = sign_extend8(call_from<self, at::gmMainLib_8015ED74>(cpu));
  const u32 left = call_from<self, at::gm_80160244>(cpu, {b});
  const u32 right = call_from<self, at::gm_801601C4>(cpu, {b});
  call_from<self, at::lbAudioAx_80024614>(cpu, {right});
  call_from<self, at::lbAudioAx_800245F4>(cpu, {left});
}

// In both keyed tables the key sits at offset 0 and the value word at offset 4.
constexpr u32 kKeyedEntry = 8;

// The key byte is sign-extended and then compared with the whole of r3, so a caller has to pass a
// sign-extended kind; a zero-extended negative one would not match. A miss gives 0xFFFFFFFF, not
// 0.
void fn_80160400(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  for (u32 e = at::ckind_victory_themes;; e += kKeyedEntry) {
    if (sign_extend8(rt::read8(cpu, e)) == key) {
      cpu.regs.gpr[3] = rt::read32(cpu, e + 4);
      return;
    }
    // Looks one entry ahead for the end mark. The current entry has already been tested, so the
    // walk stops without comparing the key with the end mark itself, and the first entry is tested
    // unconditionally.
    if (rt::read8(cpu, e + kKeyedEntry) == kTableEnd) {
      cpu.regs.gpr[3] = 0xFFFFFFFF;
      return;
    }
  }
}

void gm_80160438(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3];
  u32 e = at::lbl_803D53A8;
  const u32 first = rt::read32(cpu, e);
  // When the first entry is the match or the end mark, the walk is skipped and that entry's own
  // value word is returned. An end mark met further on gives 0 instead.
  if (first != key && first != kTableEnd) {
    for (;;) {
      e += kKeyedEntry;
      const u32 k = rt::read32(cpu, e);
      if (k == kTableEnd) {
        cpu.regs.gpr[3] = 0;
        return;
      }
      if (k == key) break;
    }
  }
  cpu.regs.gpr[3] = rt::read32(cpu, e + 4);
}

// The trophy table of a mode number: one per group of modes.
u32 trophy_id(Cpu& cpu, u32 ckind, u32 mode) {
  const u32 table = (mode == 3 || mode == 21)   ? at::lbl_803B7978
                    : (mode == 4 || mode == 22) ? at::lbl_803B79BC
                                                : at::lbl_803B7A00;
  // The entries are signed halfwords, so 0xFFFF widens to -1. The kind is used as an index without
  // a range check.
  return u32(i32(i16(rt::read16(cpu, table + 2 * ckind))));
}

void gm_80160474(Cpu& cpu) { cpu.regs.gpr[3] = trophy_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Produces an address inside the record that the callee returns, 0x4 or 0x24 bytes in; nothing is
// loaded from it. Both instances find the trophy id in the same way as gm_80160474.
template <u32 Self, u32 Field>
void trophy_field(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = trophy_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = call_from<Self, at::Toy_8030813C>(cpu, {id}) + Field;
}

void gm_801604DC(Cpu& cpu) { trophy_field<at::gm_801604DC, 0x4>(cpu); }
void gm_80160564(Cpu& cpu) { trophy_field<at::gm_80160564, 0x24>(cpu); }

// Kind conversions.

void gm_SelKindToUnlockIndex(Cpu& cpu) { set_byte_result(cpu, unlock_index_of_selkind(cpu, cpu.regs.gpr[3])); }

// Takes the kind map by guest call, where unlock_index_of_ckind reads the map directly. Both end
// in the same table search, so they give the same index for a kind.
void gm_CKindToUnlockIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 selkind = call_from<at::gm_CKindToUnlockIndex, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF});
  set_byte_result(cpu, unlock_index_of_selkind(cpu, selkind & 0xFF));
}

// Goes from index to SelKind in the unlock table and then from SelKind to CKind in the map. An
// index of 11 or more finds nothing and is mapped from the fallback SelKind 25.
void gm_GetCKindByUnlockIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 selkind =
      field_or(cpu, kCharacterUnlocks, kUnlockIndex, cpu.regs.gpr[3], kUnlockSelKind, kNoUnlockSelKind);
  set_byte_result(cpu, call_from<at::gm_GetCKindByUnlockIndex, at::gm_SelKindToCKind>(cpu, {selkind}));
}

// Unlock index to event number, with 66 for an index that no character entry holds.
void fn_80160710(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kCharacterUnlocks, kUnlockIndex, cpu.regs.gpr[3], kUnlockEvent, kNoEvent));
}

// Reads the entry itself instead of using field_or, because this field is a halfword and the
// fallback 0x148 does not fit in a byte. The key is a SelKind, not a CKind.
void gm_GetChallengerStKind(Cpu& cpu) {
  const u32 entry = find_entry(cpu, kCharacterUnlocks, kUnlockSelKind, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = entry == 0 ? kNoChallengerStKind : rt::read16(cpu, entry + kChallengerStKind);
}

// The reverse of the index search in unlock_index_of_stkind: from unlock index to stage id, with
// 111 for a miss.
void fn_801607A8(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kStageUnlocks, kStageUnlockIndex, cpu.regs.gpr[3], kStageId, kNoStageId));
}

// The id in r3 is compared as a full word here, so a value above 255 answers 66, whereas
// unlock_index_of_stkind cuts its id to a byte first.
void fn_801607F4(Cpu& cpu) {
  set_byte_result(cpu, field_or(cpu, kStageUnlocks, kStageId, cpu.regs.gpr[3], kStageEvent, kNoEvent));
}

// Caps the low byte at 4: 0 to 3 pass through, 4 to 255 become 4, and 0x102 counts as 2.
void fn_80160840(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3] & 0xFF;
  cpu.regs.gpr[3] = v < 4 ? v : 4;
}

// The HUD colour of a player: by team in a team battle, else by pad port.
void gm_80160854(Cpu& cpu) {
  // The four arguments are the pad port, the team, whether this is a team battle and whether the
  // player is not human. Each is cut to a byte before it is tested, so stray upper bits do not
  // count.
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  const u32 team = cpu.regs.gpr[4] & 0xFF;
  const bool teams = (cpu.regs.gpr[5] & 0xFF) != 0;
  const bool not_human = (cpu.regs.gpr[6] & 0xFF) != 0;
  // Teams 2 and 3 exchange places in the colour order. A non-human member of team 2 gets 3 + 5 =
  // 8, the highest index this routine can give.
  constexpr u32 kTeamColours[] = {0, 1, 3, 2};
  constexpr u32 kOtherColours = 5;
  constexpr u32 kNeutral = 4;
  u32 index = 0;
  if (teams) {
    if (team < 4)
      index = kTeamColours[team] + (not_human ? kOtherColours : 0);
    else if (team == 4)
      index = kNeutral;
  } else if (not_human) {
    index = kNeutral;
  } else if (port >= 1 && port <= 3) {
    // Port 0, and any port above 3, keeps index 0; so does a team number above 4 in the team
    // branch.
    index = port;
  }
  cpu.regs.gpr[3] = index;
}

// The colour goes out as a 4-byte record in r3, through the stack.
void gm_80160968(Cpu& cpu) {
  rt::Frame frame = rt::frame_alloca(cpu, 8);
  const u32 slot = cpu.regs.gpr[1] + 8;
  // The table has room for nine words before the next one begins, which is the index range 0 to 8
  // that gm_80160854 produces. The index is not checked here.
  rt::write32(cpu, slot, rt::read32(cpu, at::lbl_803B7864 + 4 * (cpu.regs.gpr[3] & 0xFF)));
  cpu.regs.gpr[3] = rt::read32(cpu, slot);
}

// Character name texts: the name of a kind in the saved language's text set
// and the width factor that makes it fit.

namespace names {
// Each of these tables has one 4-byte entry a kind: text pointers in the name tables and f32
// widths in the factor tables. A zero pointer in an alternative name table means that the kind has
// no such name. Name and factor have to be chosen by the same language and the same alternative,
// or the text gets the width meant for another.
constexpr u32 kUsNames = 0x803D4FDC;
constexpr u32 kNames = 0x803D4D74;
constexpr u32 kUsAltNames = 0x803D50E4;
constexpr u32 kAltNames = 0x803D5060;
constexpr u32 kUsFactors = 0x803B767C;
constexpr u32 kFactors = 0x803B75F8;
constexpr u32 kUsAltFactors = 0x803B7784;
constexpr u32 kAltFactors = 0x803B7700;
constexpr u32 kTextScaleX = 0x24;  // f32 in a TUL_Text
constexpr u32 kTextUsSet = 0x49;   // u8 in a TUL_Text
}  // namespace names

u32 name_of(Cpu& cpu, bool us, u32 k) { return rt::read32(cpu, (us ? names::kUsNames : names::kNames) + 4 * k); }

struct WidthFactor {
  f64 value;
  // Tells which table the value came from. gm_80160C90 passes it on to the text call.
  bool alternative;
};

// The alternative name's factor only when one is wanted and the kind has one.
WidthFactor width_factor(Cpu& cpu, bool us, u32 k, bool alternative_wanted) {
  // The pointer is read only when an alternative was asked for. A kind without one falls back to
  // the plain factor, just as fn_801609E0 falls back to the plain name.
  const bool alternative =
      alternative_wanted && rt::read32(cpu, (us ? names::kUsAltNames : names::kAltNames) + 4 * k) != 0;
  const u32 table = alternative ? (us ? names::kUsAltFactors : names::kAltFactors)
                                : (us ? names::kUsFactors : names::kFactors);
  return {f32_at(cpu, table + 4 * k), alternative};
}

// The language is asked for anew at each use rather than remembered, hence the site number for
// routines that ask twice.
template <u32 Self, u32 K = rt::kSoleSite>
bool us_set(Cpu& cpu) {
  return call_from<Self, at::lbLang_IsSavedLanguageUS, K>(cpu) != 0;
}

void gm_80160980(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The kind is taken out of r3 before the language query, whose answer comes back in that same
  // register.
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  cpu.regs.gpr[3] = name_of(cpu, us_set<at::gm_80160980>(cpu), k);
}

// Gives the alternative name when the kind has one in the current language, else the plain name.
// gm_80160980 is the variant that looks only at the plain names.
void fn_801609E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  const bool us = us_set<at::fn_801609E0>(cpu);
  const u32 alternative = rt::read32(cpu, (us ? names::kUsAltNames : names::kAltNames) + 4 * k);
  cpu.regs.gpr[3] = alternative != 0 ? alternative : name_of(cpu, us, k);
}

// The name of the character in a player slot, or 0 for an empty slot, so a caller has to be ready
// for a zero text pointer.
void gm_80160A60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80160A60;
  constexpr u32 kEmptySlot = 3;
  constexpr u32 kPairedFighter = 7;
  const u32 slot = cpu.regs.gpr[3];
  if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {slot}) == kEmptySlot) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 c = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}) & 0xFF;
  // Masking out the lowest bit matches kinds 18 and 19 together. Which of the two names is shown
  // then depends on Player_80036394, not on the stored kind: 7 selects name 19, anything else name
  // 18.
  if ((c & 0xFE) == 0x12) {
    c = call_from<self, at::Player_80036394>(cpu, {slot}) == kPairedFighter ? 19 : 18;
    cpu.regs.gpr[3] = name_of(cpu, us_set<self, 0>(cpu), c);
    return;
  }
  cpu.regs.gpr[3] = name_of(cpu, us_set<self, 1>(cpu), c);
}

struct NameText {
  u32 name;
  WidthFactor factor;
};

// The steps the three text writers share: the text's US byte, the name and its factor.
template <u32 Self>
NameText name_for_text(Cpu& cpu, u32 text, u32 k, bool alternative_wanted) {
  // The byte is set for the US set and otherwise left as it is, so a text used before with the US
  // set keeps its mark.
  if (us_set<Self, 0>(cpu)) rt::write8(cpu, text + names::kTextUsSet, 1);
  const u32 name = alternative_wanted ? call_from<Self, at::fn_801609E0>(cpu, {k}) : call_from<Self, at::gm_80160980>(cpu, {k});
  // The name routine and width_factor apply the same test to the same pointer, so the factor
  // belongs to the name chosen even when an alternative was wanted but does not exist.
  return {name, width_factor(cpu, us_set<Self, 1>(cpu), k, alternative_wanted)};
}

void set_f2(Cpu& cpu, f64 value) { cpu.regs.fpr[2].ps0 = cpu.regs.fpr[2].ps1 = value; }

void gm_80160B40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_80160B40;
  // The text pointer is parked on the guest stack, 8 bytes into the frame, and read back for each
  // use after the calls in between.
  const u32 kept = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, kept, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const bool alternative = (cpu.regs.gpr[5] & 0xFF) != 0;
  const NameText n = name_for_text<self>(cpu, rt::read32(cpu, kept), k, alternative);
  // Adds the name at offset 0, 0 with no variadic arguments. The index that the call returns is
  // not needed, as the scale below applies to the text as a whole.
  rt::call_varargs_iiff(cpu, at::TUL_SisLib_803A6B98, rt::read32(cpu, kept), n.name, 0.0, 0.0, {});
  const u32 text = rt::read32(cpu, kept);
  // Multiplies the scale that the text already has. With a factor of 0.8, a scale of 1.0 becomes
  // 0.8, and a second call on the same text would make it 0.64, so the scale has to be set afresh
  // before the text is reused.
  store_f32(cpu, text + names::kTextScaleX, ppc::fmuls(f32_at(cpu, text + names::kTextScaleX), n.factor.value));
}

// Adds a name as one entry of a text and narrows that entry alone. gm_80160B40 scales the whole
// text instead.
void gm_80160C90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::gm_80160C90;
  const u32 text = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const NameText n = name_for_text<self>(cpu, text, k, (cpu.regs.gpr[5] & 0xFF) != 0);
  // The variadic argument tells the text call whether the name is the alternative one, as decided
  // by width_factor and not merely as the caller wished.
  const rt::VarArg uses_alternative[] = {{0, n.factor.alternative ? 1u : 0u, 0}};
  const u32 sub = rt::call_varargs_iiff(cpu, at::TUL_SisLib_803A6B98, text, n.name, 0.0, 0.0, uses_alternative);
  // The float arguments are put in f1 and f2 by hand, since the list passed to call_from carries
  // integer registers. It has to happen after the text call, which takes floats of its own.
  set_f1(cpu, n.factor.value);
  set_f2(cpu, 1.0);
  call_from<self, at::TUL_SisLib_803A7548>(cpu, {text, sub});
}

// Replaces the string of an existing entry, given in r5, and rescales it. The caller's own scales
// come in f1 and f2; the width factor is applied to the horizontal one and the vertical one passes
// unchanged.
void fn_80160DE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  constexpr u32 self = at::fn_80160DE8;
  const u32 text = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const u32 sub = cpu.regs.gpr[5];
  const bool alternative = (cpu.regs.gpr[6] & 0xFF) != 0;
  // Both scales are saved at once, because the calls that follow are free to use the float
  // registers.
  const f64 sx = cpu.regs.fpr[1].ps0;
  const f64 sy = cpu.regs.fpr[2].ps0;
  const NameText n = name_for_text<self>(cpu, text, k, alternative);
  rt::call_varargs_iii(cpu, at::TUL_SisLib_803A70A0, text, sub, n.name, {});
  set_f1(cpu, ppc::to_single(ppc::fmuls(n.factor.value, sx)));
  set_f2(cpu, ppc::to_single(sy));
  call_from<self, at::TUL_SisLib_803A7548>(cpu, {text, sub});
}

// Returns the factor alone, for callers that lay out the text themselves. An alternative name is
// always asked for, so the result matches the name from fn_801609E0 and not the one from
// gm_80160980.
void fn_80160F58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  set_f1(cpu, width_factor(cpu, us_set<at::fn_80160F58>(cpu), k, true).value);
}

// Play statistics and totals.

constexpr u32 kBalanceLimit = 9999;
// Matches that end with one of these codes are kept out of the play counts;
// gm_SetupHumanResultsScreen counts them separately as resets.
constexpr u32 kResetEndCodes[] = {7, 8};
constexpr u32 kStaminaMode = 31;
constexpr u32 kCoinRule = 2;
// Fields of the totals record.
constexpr u32 kTotalsCoinMatches = 0x4;
constexpr u32 kTotalsKnockOuts = 0xC;
constexpr u32 kTotalsBalance = 0x14;
// An array of halfwords indexed by SelKind; gm_80162574 saturates its elements.
constexpr u32 kTotalsFighterMatches = 0x18;  // u16 per SelKind
constexpr u32 kTotalsTraining = 0x114;       // u32 per SelKind
constexpr u32 kPlayerSeconds = 0x4;          // beside the versus results counter
// The match result record's player entries.
constexpr u32 kResultPlayers = 0x58;
// Slot i's entry starts at 0x58 + 0xA8 * i, so slot 2 is at 0x1A8 from the start of the record.
constexpr u32 kResultPlayerSize = 0xA8;
constexpr u32 kResultSlots = 6;

// Only the low byte of the code counts, so a caller may pass the whole register.
bool is_reset_end(u32 end) {
  end &= 0xFF;
  return end == kResetEndCodes[0] || end == kResetEndCodes[1];
}

// Wraps at 32 bits; no counter that goes through here is held at a maximum.
void add32(Cpu& cpu, u32 addr, u32 amount) { rt::write32(cpu, addr, rt::read32(cpu, addr) + amount); }
// The sum is cut back to a byte. The ranking code uses this to count upwards in place.
void add8(Cpu& cpu, u32 addr, u32 amount) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) + amount)); }

// A full counter stays at 65535 instead of wrapping to 0. The halfword is written back in either
// case.
void increment16_saturating(Cpu& cpu, u32 addr) {
  const u32 v = rt::read16(cpu, addr);
  rt::write16(cpu, addr, v == 0xFFFF ? u16(0xFFFF) : u16(v + 1));
}

// An unsigned comparison; an equal value causes no write.
void raise32(Cpu& cpu, u32 addr, u32 v) {
  if (rt::read32(cpu, addr) < v) rt::write32(cpu, addr, v);
}

void gm_801623D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, call_from<at::gm_801623D8, at::gmMainLib_8015CCF0>(cpu));
}

// Stores a new balance; the running totals never fall below it.
void gm_801623FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 v = cpu.regs.gpr[3];
  const u32 balance = call_from<at::gm_801623FC, at::gmMainLib_8015CCF0>(cpu);
  const u32 total = call_from<at::gm_801623FC, at::gmMainLib_8015CCFC>(cpu);
  const u32 totals = call_from<at::gm_801623FC, at::gmMainLib_8015EDBC>(cpu);
  // The totals are raised with the value as given, while the balance is capped: 12000 leaves at
  // least 12000 in both totals but 9999 as the balance.
  raise32(cpu, total, v);
  raise32(cpu, totals + kTotalsBalance, v);
  rt::write32(cpu, balance, v < kBalanceLimit ? v : kBalanceLimit);
}

// Adds r3 to the balance and returns the new balance. Starting from 9990, adding 20 puts the full
// 20 on both totals, but the balance stops at 9999 and that is what the caller gets.
void gm_8016247C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_8016247C;
  const u32 v = cpu.regs.gpr[3];
  const u32 old = rt::read32(cpu, call_from<self, at::gmMainLib_8015CCF0, 0>(cpu));
  u32 total = call_from<self, at::gmMainLib_8015CCFC, 0>(cpu);
  u32 totals = call_from<self, at::gmMainLib_8015EDBC, 0>(cpu);
  add32(cpu, total, v);
  add32(cpu, totals + kTotalsBalance, v);
  const u32 sum = old + v;
  const u32 next = sum < kBalanceLimit ? sum : kBalanceLimit;
  // The three addresses are fetched a second time, under site number 1, before the results are
  // stored.
  const u32 balance = call_from<self, at::gmMainLib_8015CCF0, 1>(cpu);
  total = call_from<self, at::gmMainLib_8015CCFC, 1>(cpu);
  totals = call_from<self, at::gmMainLib_8015EDBC, 1>(cpu);
  // Keeps the rule that the totals never lie below the balance, which adding the amount does not
  // ensure if a total had started out lower.
  raise32(cpu, total, next);
  raise32(cpu, totals + kTotalsBalance, next);
  rt::write32(cpu, balance, next);
  cpu.regs.gpr[3] = next;
}

// One more match for the character, in its record and in the totals.
void gm_80162574(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_80162574;
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  // A match that was reset counts neither in the fighter's record nor in the totals.
  if (is_reset_end(cpu.regs.gpr[4])) return;
  u32 s = call_from<self, at::gm_CKindToSelKind, 0>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, call_from<self, at::gmMainLib_8015CFB4>(cpu, {s}));
  const u32 totals = call_from<self, at::gmMainLib_8015EDBC>(cpu);
  // The SelKind is converted again for the second counter. The same index selects the fighter's
  // own record and the halfword in the totals array.
  s = call_from<self, at::gm_CKindToSelKind, 1>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, totals + kTotalsFighterMatches + 2 * s);
}

// Self is fixed because gm_SetupHumanResultsScreen is the single user; each accessor is called
// from one place in it.
template <u32 Accessor>
u32 counter_of(Cpu& cpu) {
  return call_from<at::gm_SetupHumanResultsScreen, Accessor>(cpu);
}

// Counts one finished match. r3 is the rule and r4 the end code; a reset touches only the reset
// counter, while another ending raises the counter for its kind of match and then three general
// ones.
void gm_SetupHumanResultsScreen(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupHumanResultsScreen;
  const u32 rule = cpu.regs.gpr[3] & 0xFF;
  if (is_reset_end(cpu.regs.gpr[4])) {
    add32(cpu, counter_of<at::gmMainLib_GetMatchResetCounter>(cpu), 1);
    return;
  }
  u32 counter = 0;
  // The stamina mode is recognised by the current game mode and takes precedence, so the rule byte
  // is ignored there.
  if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kStaminaMode) {
    counter = counter_of<at::gmMainLib_GetStaminaMatchTotal>(cpu);
  } else {
    switch (rule) {
      case 0: counter = counter_of<at::gmMainLib_GetTimeMatchTotal>(cpu); break;
      case 1: counter = counter_of<at::gmMainLib_GetStockMatchTotal>(cpu); break;
      case kCoinRule:
        counter = counter_of<at::gmMainLib_GetCoinMatchTotal>(cpu);
        // Coin matches are the one kind with a second counter, in the totals record.
        add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + kTotalsCoinMatches, 1);
        break;
      case 3: counter = counter_of<at::gmMainLib_GetBonusMatchTotal>(cpu); break;
      // The callers pass only rules 0 to 3; the guest code would add to
      // address 0, so another rule counts nowhere.
      default: break;
    }
  }
  if (counter != 0) add32(cpu, counter, 1);
  // These three are raised once for every match that was not reset, whatever its rule, even when
  // the switch above picked no counter.
  add32(cpu, counter_of<at::gmMainLib_8015ED98>(cpu), 1);
  add32(cpu, counter_of<at::gmMainLib_8015EDB0>(cpu), 1);
  add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 1>(cpu), 1);
}

// Adds up the five counters by kind of match. Resets have their own counter and are not part of
// the sum.
void gm_GetVsPlayMatchTotal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 self = at::gm_GetVsPlayMatchTotal;
  u32 sum = rt::read32(cpu, call_from<self, at::gmMainLib_GetStaminaMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetBonusMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetCoinMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetStockMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetTimeMatchTotal>(cpu));
  cpu.regs.gpr[3] = sum;
}

// Counts the human players of a match result and adds them to the total.
void gm_80162800(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 contestants = call_from<at::gm_80162800, at::gmMainLib_GetVsPlayContestants>(cpu);
  u32 n = 0;
  // A type byte of 0 marks a human. All six slots are checked, and the count is also the return
  // value.
  for (u32 i = 0; i < kResultSlots; ++i)
    if (rt::read8(cpu, record + kResultPlayers + kResultPlayerSize * i) == 0) ++n;
  add32(cpu, contestants, n);
  cpu.regs.gpr[3] = n;
}

void gm_SetupResultsScreenPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupResultsScreenPlayTime;
  const u32 seconds = cpu.regs.gpr[3];
  // Time summed over players: 120 seconds with r4 = 3 add 120 to the play time and 360 to the
  // combined time. Both arguments are consumed here, before the calls reuse the registers.
  const u32 product = seconds * cpu.regs.gpr[4];
  add32(cpu, call_from<self, at::gmMainLib_GetVsPlayTime>(cpu), seconds);
  add32(cpu, call_from<self, at::gmMainLib_GetCombinedVSPlayTime>(cpu), product);
  add32(cpu, call_from<self, at::gmMainLib_8015ED98>(cpu) + kPlayerSeconds, product);
}

// Adds r3 to one save-block word; r3 is left holding the word's address.
template <u32 Self, u32 Accessor>
void add_to_total(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 amount = cpu.regs.gpr[3];
  add32(cpu, call_from<Self, Accessor>(cpu), amount);
}

void gm_80162968(Cpu& cpu) { add_to_total<at::gm_80162968, at::gmMainLib_GetSingleplayerTime>(cpu); }
void gm_801629B4(Cpu& cpu) { add_to_total<at::gm_801629B4, at::gmMainLib_8015CD80>(cpu); }

// Versus and single-player time added together. The combined versus time is left out, as it would
// count the same seconds once for each player.
void gm_GetPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 vs = rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetVsPlayTime>(cpu));
  cpu.regs.gpr[3] = vs + rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetSingleplayerTime>(cpu));
}

void gm_80162A4C(Cpu& cpu) { add_to_total<at::gm_80162A4C, at::gmMainLib_GetTotalDamage>(cpu); }

// The copy's accessor is called before each of the guest's two reads and
// before its store.
template <u32 Accessor>
void add_through_three_fetches(Cpu& cpu, u32 field, u32 amount) {
  constexpr u32 self = at::gm_80162A98;
  // The value of this first read is discarded; it stands for the guest's own first read, and the
  // sum is built on the second.
  rt::read32(cpu, call_from<self, Accessor, 0>(cpu) + field);
  const u32 v = rt::read32(cpu, call_from<self, Accessor, 1>(cpu) + field);
  rt::write32(cpu, call_from<self, Accessor, 2>(cpu) + field, v + amount);
}

// Adds the knock-outs in three places: the plain total, the field in the totals record and the
// first word behind gmMainLib_8015EDC8.
void gm_80162A98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3];
  add32(cpu, call_from<at::gm_80162A98, at::gmMainLib_GetKOTotal>(cpu), k);
  add_through_three_fetches<at::gmMainLib_8015EDBC>(cpu, kTotalsKnockOuts, k);
  add_through_three_fetches<at::gmMainLib_8015EDC8>(cpu, 0, k);
}

void gm_RecordSelfDestructs(Cpu& cpu) { add_to_total<at::gm_RecordSelfDestructs, at::gmMainLib_GetSelfDestructTotal>(cpu); }

void gm_IncrementPowerCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add32(cpu, call_from<at::gm_IncrementPowerCount, at::gmMainLib_GetPowerCount>(cpu), 1);
}

// Per-fighter records: each family walks the 25 fighter records through
// one save-block accessor, which takes the SelKind.

constexpr u32 kFighterRecords = 25;
// The starting value of the search for the lowest level, so that search never answers more than 4.
constexpr u32 kLevelCap = 4;

// Hands back whatever the accessor leaves in r3. For score, time and level accessors that is an
// address still to be read; for flag accessors it is already the answer.
template <u32 Self, u32 Accessor, u32 K = rt::kSoleSite>
u32 field_of(Cpu& cpu, u32 s) {
  return call_from<Self, Accessor, K>(cpu, {s});
}

// Takes a SelKind as it is. The routines that raise a score take a CKind and convert it, so the
// two halves of a pair cannot be called with the same number.
template <u32 Self, u32 Accessor>
void record_word(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}

// As record_word, for scores stored as halfwords; the value is zero-extended.
template <u32 Self, u32 Accessor>
void record_half(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read16(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}

// Stores a score only when it beats the stored one.
template <u32 Self, u32 Accessor>
void raise_score(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The score is saved before the kind conversion, whose call may change r4.
  const u32 score = cpu.regs.gpr[4];
  const u32 s = call_from<Self, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF}) & 0xFF;
  const u32 p = field_of<Self, Accessor>(cpu, s);
  // An equal score is not a new record. With 500 stored, a score of 500 returns 0 and writes
  // nothing, while 501 is stored and returns 1.
  const bool raised = rt::read32(cpu, p) < score;
  if (raised) rt::write32(cpu, p, score);
  cpu.regs.gpr[3] = raised ? 1 : 0;
}

// The guest reads each word twice, through two calls.
template <u32 Self, u32 Accessor>
void sum_fetched_twice(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    rt::read32(cpu, field_of<Self, Accessor, 0>(cpu, s));
    sum += rt::read32(cpu, field_of<Self, Accessor, 1>(cpu, s));
  }
  cpu.regs.gpr[3] = sum;
}

// The same walk with one fetch a record; Half selects 16-bit or 32-bit scores. The sum is kept in
// 32 bits either way.
template <u32 Self, u32 Accessor, bool Half>
void sum_fetched_once(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const u32 p = field_of<Self, Accessor>(cpu, s);
    sum += Half ? rt::read16(cpu, p) : rt::read32(cpu, p);
  }
  cpu.regs.gpr[3] = sum;
}

// Whether the flag accessor answers nonzero for every record (All) or for
// some record (not All); the walk stops at the first record that decides.
template <u32 Self, u32 Flag, bool All>
void fold_flags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const bool set = field_of<Self, Flag>(cpu, s) != 0;
    // One test serves both folds. For All it is true at the first clear flag, which settles the
    // answer as 0; otherwise it is true at the first set flag, which settles it as 1. If the loop
    // runs out, the opposite answer holds.
    if (set != All) {
      cpu.regs.gpr[3] = All ? 0 : 1;
      return;
    }
  }
  cpu.regs.gpr[3] = All ? 1 : 0;
}

// The smallest level byte of the 25 records, but never above 4: levels of 3, 4 and 1 with the rest
// at 4 give 1. The accessor is called a second time only for a record that lowers the minimum.
template <u32 Self, u32 Accessor>
void lowest_level(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 m = kLevelCap;
  for (u32 s = 0; s < kFighterRecords; ++s)
    if (rt::read8(cpu, field_of<Self, Accessor, 0>(cpu, s)) < m) m = rt::read8(cpu, field_of<Self, Accessor, 1>(cpu, s));
  cpu.regs.gpr[3] = m;
}

// The inverse of a flag as 0 or 1, for a single SelKind.
template <u32 Self, u32 Flag>
void flag_clear(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = field_of<Self, Flag>(cpu, cpu.regs.gpr[3] & 0xFF) == 0 ? 1 : 0;
}

// A count-or-time record: a count while its flag is clear.
template <u32 Self, u32 Flag, u32 Record>
void record_count(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // Once the flag is set the same word holds a time, so it is not read and 0xFFFFFFFF is returned
  // instead. record_time is the counterpart for that case.
  cpu.regs.gpr[3] =
      field_of<Self, Flag>(cpu, s) != 0 ? 0xFFFFFFFF : rt::read32(cpu, field_of<Self, Record>(cpu, s));
}

// A null pointer means that the caller does not want this part. The value is cut to a byte.
void store_part(Cpu& cpu, u32 pointer, u32 value) {
  if (pointer != 0) rt::write8(cpu, pointer, u8(value));
}

// Hours, minutes, seconds and hundredths of a frame count, each stored
// through its pointer when the pointer is set.
template <u32 Self>
void store_time_split(Cpu& cpu, u32 t, const u32 (&pointers)[4]) {
  constexpr f64 kHundredthsScale = 99.0;
  constexpr f64 kLastFrame = 59.0;
  // Frames run at 60 a second, so the remainder is 0 to 59 and every other part is a whole
  // division of the count.
  const f64 frames = int_to_float<Self>(cpu, 0, t % 60, false);
  // Scaled by 99 / 59 rather than 100 / 60, so that the last frame of a second gives exactly 99:
  // frame 30 gives 50.3 before conversion.
  const i32 hundredths = float_to_int<Self>(cpu, 0, ppc::fdivs(ppc::fmuls(frames, kHundredthsScale), kLastFrame));
  // 216000 is 60 * 60 * 60 frames. A count of 221430 splits into 1 hour, 1 minute, 30 seconds and
  // 30 frames. Minutes and seconds are reduced modulo 60; the hours are not, but only their low
  // byte is stored.
  store_part(cpu, pointers[0], t / 216000);
  store_part(cpu, pointers[1], (t / 3600) % 60);
  store_part(cpu, pointers[2], (t / 60) % 60);
  store_part(cpu, pointers[3], u32(hundredths));
}

template <u32 Self, u32 Flag, u32 Record>
void record_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // The four output pointers are copied first, since the accessor calls may overwrite the argument
  // registers.
  const u32 pointers[4] = {cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6], cpu.regs.gpr[7]};
  // Without a recorded time nothing is written and nothing is reported, so the caller's bytes keep
  // their old contents. A caller should check the flag first.
  if (field_of<Self, Flag>(cpu, s) == 0) return;
  store_time_split<Self>(cpu, rt::read32(cpu, field_of<Self, Record>(cpu, s)), pointers);
}

// The sum of all 25 times. It exists only when each record has its flag set; the first clear flag
// returns 0 and leaves the outputs untouched, and 1 means that they were written.
template <u32 Self, u32 Flag, u32 Record>
void total_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 pointers[4] = {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]};
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    if (field_of<Self, Flag>(cpu, s) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    sum += rt::read32(cpu, field_of<Self, Record>(cpu, s));
  }
  store_time_split<Self>(cpu, sum, pointers);
  cpu.regs.gpr[3] = 1;
}

// Score groups 1 to 3: score, flag and level byte.
void gm_80162BD8(Cpu& cpu) { record_word<at::gm_80162BD8, at::gmMainLib_8015D0C0>(cpu); }
// Takes a CKind in r3 and the new score in r4, while gm_80162BD8 reads the same score by SelKind.
void fn_80162BFC(Cpu& cpu) { raise_score<at::fn_80162BFC, at::gmMainLib_8015D0C0>(cpu); }
void gm_80162C48(Cpu& cpu) { sum_fetched_twice<at::gm_80162C48, at::gmMainLib_8015D0C0>(cpu); }
// Any fighter with the flag set is enough here; gm_80162D1C asks for all 25. The other score
// groups repeat this pair with their own flag accessor.
void fn_80162CCC(Cpu& cpu) { fold_flags<at::fn_80162CCC, at::gmMainLib_8015D0D8, false>(cpu); }
void gm_80162D1C(Cpu& cpu) { fold_flags<at::gm_80162D1C, at::gmMainLib_8015D0D8, true>(cpu); }
void gm_80162D6C(Cpu& cpu) { lowest_level<at::gm_80162D6C, at::gmMainLib_8015D194>(cpu); }
// The second group starts here, on its own trio of accessors: 8015D1E8 for the score, 8015D200 for
// the flag and 8015D2BC for the level. Mixing accessors between groups would join one group's
// score with another's flags.
void gm_80162DD4(Cpu& cpu) { record_word<at::gm_80162DD4, at::gmMainLib_8015D1E8>(cpu); }
void fn_80162DF8(Cpu& cpu) { raise_score<at::fn_80162DF8, at::gmMainLib_8015D1E8>(cpu); }
void gm_80162E44(Cpu& cpu) { sum_fetched_twice<at::gm_80162E44, at::gmMainLib_8015D1E8>(cpu); }
void gm_80162EC8(Cpu& cpu) { fold_flags<at::gm_80162EC8, at::gmMainLib_8015D200, false>(cpu); }
void gm_80162F18(Cpu& cpu) { fold_flags<at::gm_80162F18, at::gmMainLib_8015D200, true>(cpu); }
void gm_80162F68(Cpu& cpu) { lowest_level<at::gm_80162F68, at::gmMainLib_8015D2BC>(cpu); }
// The third group, built like the first two on 8015D310, 8015D328 and 8015D3E4.
void gm_80162FD0(Cpu& cpu) { record_word<at::gm_80162FD0, at::gmMainLib_8015D310>(cpu); }
void fn_80162FF4(Cpu& cpu) { raise_score<at::fn_80162FF4, at::gmMainLib_8015D310>(cpu); }
void gm_80163040(Cpu& cpu) { sum_fetched_twice<at::gm_80163040, at::gmMainLib_8015D310>(cpu); }
void fn_801630C4(Cpu& cpu) { fold_flags<at::fn_801630C4, at::gmMainLib_8015D328, false>(cpu); }
void gm_80163114(Cpu& cpu) { fold_flags<at::gm_80163114, at::gmMainLib_8015D328, true>(cpu); }
void gm_80163164(Cpu& cpu) { lowest_level<at::gm_80163164, at::gmMainLib_8015D3E4>(cpu); }
// A further word a fighter that can be read and summed here but has neither a flag nor a level in
// this group of routines.
void gm_801631CC(Cpu& cpu) { record_word<at::gm_801631CC, at::gmMainLib_8015D06C>(cpu); }
void gm_801631F0(Cpu& cpu) { sum_fetched_twice<at::gm_801631F0, at::gmMainLib_8015D06C>(cpu); }
// The halfword that gm_80163298 raises; read by SelKind, whereas that routine takes a CKind.
void gm_80163274(Cpu& cpu) { record_half<at::gm_80163274, at::gmMainLib_8015D7EC>(cpu); }

// The training record, with its copy in the totals record.
void gm_80163298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80163298;
  // Cut to 16 bits because the fighter's record is a halfword, although the copy in the totals is
  // a full word.
  const u32 v = cpu.regs.gpr[4] & 0xFFFF;
  const u32 s = call_from<self, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF}) & 0xFF;
  const u32 p = field_of<self, at::gmMainLib_8015D7EC>(cpu, s);
  const u32 copy = kTotalsTraining + 4 * s;
  // The copy is raised on its own terms: it can stay as it is while the record rises, or the other
  // way round. The totals accessor is called a second time only when a write is needed.
  if (rt::read32(cpu, call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + copy) < v)
    rt::write32(cpu, call_from<self, at::gmMainLib_8015EDBC, 1>(cpu) + copy, v);
  // The return value speaks for the fighter's record alone; a raise of the copy does not show in
  // it.
  const bool raised = rt::read16(cpu, p) < v;
  if (raised) rt::write16(cpu, p, u16(v));
  cpu.regs.gpr[3] = raised ? 1 : 0;
}

// Count-or-time records 1 to 3.
void gm_8016332C(Cpu& cpu) { record_count<at::gm_8016332C, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
// The same flag and record as gm_8016332C, so for one fighter exactly one of the two has something
// to give: the count while the flag is clear, the time once it is set.
void gm_80163374(Cpu& cpu) { record_time<at::gm_80163374, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
void gm_801634D4(Cpu& cpu) { total_time<at::gm_801634D4, at::gmMainLib_8015D48C, at::gmMainLib_8015D438>(cpu); }
// The second and third record families each add a test that the flag is still clear.
void gm_8016365C(Cpu& cpu) { flag_clear<at::gm_8016365C, at::gmMainLib_8015D6BC>(cpu); }
void gm_80163690(Cpu& cpu) { record_count<at::gm_80163690, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
void gm_801636D8(Cpu& cpu) { record_time<at::gm_801636D8, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
void gm_80163838(Cpu& cpu) { total_time<at::gm_80163838, at::gmMainLib_8015D6BC, at::gmMainLib_8015D6A4>(cpu); }
// The third family, on flag 8015D710 and record 8015D6F8; fn_80163D24 below tests the same flag
// over all fighters.
void gm_801639C0(Cpu& cpu) { flag_clear<at::gm_801639C0, at::gmMainLib_8015D710>(cpu); }
void gm_801639F4(Cpu& cpu) { record_count<at::gm_801639F4, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
void gm_80163A3C(Cpu& cpu) { record_time<at::gm_80163A3C, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
void gm_80163B9C(Cpu& cpu) { total_time<at::gm_80163B9C, at::gmMainLib_8015D710, at::gmMainLib_8015D6F8>(cpu); }
void fn_80163D24(Cpu& cpu) { fold_flags<at::fn_80163D24, at::gmMainLib_8015D710, false>(cpu); }
// Uses flag accessor 8015D764, for which no record is read here.
void fn_80163D74(Cpu& cpu) { fold_flags<at::fn_80163D74, at::gmMainLib_8015D764, false>(cpu); }

// Multi-man high scores.
void gm_Get3MinMultimanHighscore(Cpu& cpu) { record_half<at::gm_Get3MinMultimanHighscore, at::gmMainLib_8015D74C>(cpu); }
// The scores are halfwords and the sum a word, so 25 full scores cannot overflow it.
void gm_Get3MinMultimanTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_Get3MinMultimanTotalHighscore, at::gmMainLib_8015D74C, true>(cpu);
}
void gm_Get15MinMultimanHighscore(Cpu& cpu) { record_half<at::gm_Get15MinMultimanHighscore, at::gmMainLib_8015D7A4>(cpu); }
void gm_Get15MinMultimanTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_Get15MinMultimanTotalHighscore, at::gmMainLib_8015D7A4, true>(cpu);
}
void gm_GetEndlessHighscore(Cpu& cpu) { record_word<at::gm_GetEndlessHighscore, at::gmMainLib_8015D7BC>(cpu); }
// These scores are full words, hence the false for Half; the same holds for the cruel total.
void gm_GetEndlessTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_GetEndlessTotalHighscore, at::gmMainLib_8015D7BC, false>(cpu);
}
void gm_GetCruelHighscore(Cpu& cpu) { record_word<at::gm_GetCruelHighscore, at::gmMainLib_8015D7D4>(cpu); }
void gm_GetCruelTotalHighscore(Cpu& cpu) {
  sum_fetched_once<at::gm_GetCruelTotalHighscore, at::gmMainLib_8015D7D4, false>(cpu);
}

// Counts the indices below n that the save block answers nonzero for.
void fn_80163FA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The bound is a byte, so at most 255 indices are asked for, and a bound of 0 gives 0 without a
  // call.
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  u32 count = 0;
  for (u32 i = 0; i < n; ++i)
    if (call_from<at::fn_80163FA4, at::gmMainLib_8015CEFC>(cpu, {i}) != 0) ++count;
  cpu.regs.gpr[3] = count;
}

// A plain table read by the low byte, without a range check or a fallback. The byte comes back
// zero-extended.
void gm_SelKindToCKind(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::selkind_to_ckind_map + (cpu.regs.gpr[3] & 0xFF)); }

// Reads the same map as unlock_index_of_ckind. Other routines come here by guest call when they
// need the conversion as a step of its own.
void gm_CKindToSelKind(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::ckind_to_selkind_map + (cpu.regs.gpr[3] & 0xFF)); }

// Item switch, stage switch and handicap ratios.

constexpr u32 kItemSwitch = 0x08;   // u64 in the game preferences
constexpr u32 kStageSwitch = 0x18;  // u32 in the game preferences
constexpr u32 kItemSwitchEntries = 32;
// Marks a switch position that stands for no item kind. Such a position is passed over and leaves
// the item mask alone.
constexpr u32 kNoItemKind = 35;
// Stage switch bits 0 to 28 are in use; the counts and checks below ignore the three bits above
// them.
constexpr u32 kStageSwitchPositions = 29;

// The mask the guest's 32-bit shift forms for bit n.
u32 shift_mask(u32 n) { return (n & 0x20) != 0 ? 0 : 1u << (n & 0x1F); }

template <u32 Self, u32 K = rt::kSoleSite>
u32 game_prefs(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_GetGamePrefs, K>(cpu);
}

// The 64-bit value 1 << n from the guest routine.
template <u32 Self, u32 K = rt::kSoleSite>
u64 bit64_of(Cpu& cpu, u32 n) {
  // The high word comes back in r3 and the low word in r4; both have to be read straight after the
  // call.
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
}

void gm_8016403C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  // The preferences are fetched and read before the shift call, whose result takes over r3 and r4.
  const u64 v = rt::read64(cpu, game_prefs<at::gm_8016403C>(cpu) + kItemSwitch);
  cpu.regs.gpr[3] = (v & bit64_of<at::gm_8016403C>(cpu, n)) != 0 ? 1 : 0;
}

// Sets or clears each item kind that an item switch entry names.
void fn_801640B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::fn_801640B0;
  // r3 is the guest address of a 64-bit mask of item kinds. It is updated in place, so bits of
  // kinds that no position names keep their values.
  const u32 mask = cpu.regs.gpr[3];
  const u32 prefs = game_prefs<self>(cpu);
  for (u32 i = 0; i < kItemSwitchEntries; ++i) {
    const u32 kind = rt::read8(cpu, at::lbl_803B7844 + i);
    if (kind == kNoItemKind) continue;
    // Bit i of the switch decides bit `kind` of the mask. The switch is read again for each
    // position, and the mask is read and written once for each kind named, so the steps add up in
    // the stored mask itself.
    const u64 v = rt::read64(cpu, prefs + kItemSwitch);
    if ((v & bit64_of<self, 0>(cpu, i)) != 0) {
      const u64 w = rt::read64(cpu, mask);
      rt::write64(cpu, mask, w | bit64_of<self, 1>(cpu, kind));
    } else {
      const u64 w = rt::read64(cpu, mask);
      rt::write64(cpu, mask, w & ~bit64_of<self, 2>(cpu, kind));
    }
  }
}

// The handicap ratio tables, read one entry before the one named (handicap 1 is entry 0).
constexpr u32 kAttackRatio = at::lbl_803B7930 - 8;
// Attack and defence ratios alternate as f32, 8 bytes a pair. Handicap 1 reads offset 0 of the
// table and handicap 9 offset 64, which is the last pair before the next table. A handicap of 0
// would read ahead of the table, so the value has to be 1 to 9.
constexpr u32 kDefenseRatio = at::lbl_803B7930 - 4;

void fn_8016419C(Cpu& cpu) { set_f1(cpu, f32_at(cpu, kAttackRatio + 8 * (cpu.regs.gpr[3] & 0xFF))); }
void fn_801641B4(Cpu& cpu) { set_f1(cpu, f32_at(cpu, kDefenseRatio + 8 * (cpu.regs.gpr[3] & 0xFF))); }

// Stage switch position to stage kind. gm_80164330 reads the same table directly.
void gm_801641CC(Cpu& cpu) { cpu.regs.gpr[3] = rt::read16(cpu, at::lbl_803B7808 + 2 * (cpu.regs.gpr[3] & 0xFF)); }

// Sets or clears one stage switch bit: r3 is the position, r4 nonzero for on. A position of 32 to
// 63 forms an empty mask, so the word is written back unchanged.
void gm_801641E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = shift_mask(cpu.regs.gpr[3]);
  const bool on = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 word = game_prefs<at::gm_801641E4>(cpu) + kStageSwitch;
  const u32 w = rt::read32(cpu, word);
  rt::write32(cpu, word, on ? w | m : w & ~m);
}

// Tests a bit of the player's stage switch, indexed by position. It does not look at the unlock
// mask; gm_80164430 answers that question, and by stage kind.
void gm_IsStageUnlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = shift_mask(cpu.regs.gpr[3] & 0xFFFF);
  cpu.regs.gpr[3] = (rt::read32(cpu, game_prefs<at::gm_IsStageUnlocked>(cpu) + kStageSwitch) & m) != 0 ? 1 : 0;
}

// Tells whether fewer than two stages are switched on, so none and exactly one both give 1. The
// preferences are fetched afresh for each of the 29 bits.
void fn_801642A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 count = 0;
  for (u32 i = 0; i < kStageSwitchPositions; ++i)
    count += (rt::read32(cpu, game_prefs<at::fn_801642A0>(cpu) + kStageSwitch) >> i) & 1;
  cpu.regs.gpr[3] = count < 2 ? 1 : 0;
}

// Whether a stage switch position may be chosen: its stage unlocked and,
// while the stage switch option is on, its bit set.
void gm_80164330(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80164330;
  const u32 n = cpu.regs.gpr[3];
  // The unlock test works on stage kinds, so the position is translated first; the switch bit at
  // the end is indexed by the position itself.
  const u32 stkind = rt::read16(cpu, at::lbl_803B7808 + 2 * (n & 0xFF));
  if (call_from<self, at::gm_80164430>(cpu, {stkind}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // With the option off the player's switches do not restrict anything, and being unlocked is
  // enough.
  if (call_from<self, at::gmMainLib_8015EE44>(cpu) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The scan visits all 29 positions even after a hit, with one preferences call for each.
  bool any = false;
  for (u32 i = 0; i < kStageSwitchPositions; ++i)
    if ((rt::read32(cpu, game_prefs<self, 0>(cpu) + kStageSwitch) >> i & 1) != 0) any = true;
  // No stage switched on is reported through the console but is not an exit: the test below still
  // runs and answers 0 for a position in the scanned range.
  if (!any) {
    constexpr u32 kReportSite = 0;
    const u32 ret = return_after_bl<self, at::OSReport, kReportSite>(cpu);
    cpu.regs.gpr[3] = r3_address_before_call(cpu, self, ret);
    // On this platform a condition bit tells a variadic routine whether floats were passed in
    // registers. It has to be clear here, since the report takes none.
    clear_float_args_flag(cpu);
    rt::call_guest(cpu, at::OSReport, ret);
  }
  cpu.regs.gpr[3] = (rt::read32(cpu, game_prefs<self, 1>(cpu) + kStageSwitch) & shift_mask(n)) != 0 ? 1 : 0;
}

// Stage unlocks.

void gm_80164430(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 stkind = cpu.regs.gpr[3];
  const u32 mask = stages_mask<at::gm_80164430>(cpu);
  const u32 s = unlock_index_of_stkind<at::gm_80164430>(cpu, stkind);
  cpu.regs.gpr[3] = s == kNoUnlock ? 1 : mask_has<at::gm_80164430>(cpu, mask, s);
}

// Unlocks a stage by kind. A kind without an entry is left alone, with no event recorded and no
// bit set.
void gm_80164504(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 stkind = cpu.regs.gpr[3];
  const u32 mask = stages_mask<at::gm_80164504>(cpu);
  const u32 s = unlock_index_of_stkind<at::gm_80164504>(cpu, stkind);
  if (s == kNoUnlock) return;
  // The event is looked up by the index just found and recorded before the mask bit is set.
  // Nothing checks whether the stage was already unlocked, so a second call hands over the same
  // event again.
  const u32 event = field_or(cpu, kStageUnlocks, kStageUnlockIndex, s, kStageEvent, kNoEvent);
  call_from<at::gm_80164504, at::gmMainLib_8015D818>(cpu, {event});
  mask_set<at::gm_80164504>(cpu, mask, s);
}

void gm_80164600(Cpu& cpu) { all_unlocked<at::gm_80164600, stages_mask<at::gm_80164600>>(cpu); }
// Sets the eleven stage bits without recording the events that gm_80164504 would.
void gm_8016468C(Cpu& cpu) { unlock_all<at::gm_8016468C, stages_mask<at::gm_8016468C>>(cpu); }
void gm_801647D0(Cpu& cpu) { lock_all<stages_mask<at::gm_801647D0>>(cpu); }

// The walk has no end of its own; the table's 28 entries bound it here, and
// a key that none holds gives 0.
void gm_801647F8(Cpu& cpu) {
  constexpr u32 kEntries = 28;
  // One key is treated as another: 0x20 is searched for as 0x0E. The swap comes before the walk,
  // so an entry keyed 0x20 would not be found.
  constexpr u32 kAliasKey = 0x20;
  constexpr u32 kAliasedTo = 0x0E;
  const u32 low = cpu.regs.gpr[3] & 0xFF;
  const u32 key = low == kAliasKey ? kAliasedTo : low;
  // The answer for a miss is stored only after the key has been taken from the same register.
  cpu.regs.gpr[3] = 0;
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 e = at::lbl_803D5168 + 2 * i;
    // Each entry is two bytes with the key second and the result first, so this walk goes from the
    // second column to the first.
    if (rt::read8(cpu, e + 1) == key) {
      cpu.regs.gpr[3] = rt::read8(cpu, e);
      return;
    }
  }
}


// Character unlocks.

void gm_IsCKindUnlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_IsCKindUnlocked>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  // A character without an unlock entry is available from the start and answers 1. The test for
  // kNoUnlock has to come first, as bit 11 of the mask belongs to no character.
  cpu.regs.gpr[3] = u == kNoUnlock ? 1 : mask_has<at::gm_IsCKindUnlocked>(cpu, mask, u);
}

// The character counterpart of gm_80164504: the event is recorded first, then the bit is set.
// Characters that were never locked pass through without effect.
void gm_UnlockCKind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_UnlockCKind>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  if (u == kNoUnlock) return;
  const u32 event = field_or(cpu, kCharacterUnlocks, kUnlockIndex, u, kUnlockEvent, kNoEvent);
  call_from<at::gm_UnlockCKind, at::gmMainLib_8015D818>(cpu, {event});
  mask_set<at::gm_UnlockCKind>(cpu, mask, u);
}

// Locks one character again. Only the mask bit changes; the event recorded by gm_UnlockCKind is
// not withdrawn, so the events can say unlocked while the mask says locked.
void gm_80164A0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = characters_mask<at::gm_80164A0C>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  if (u == kNoUnlock) return;
  mask_clear<at::gm_80164A0C>(cpu, mask, u);
}

void gm_80164ABC(Cpu& cpu) { all_unlocked<at::gm_80164ABC, characters_mask<at::gm_80164ABC>>(cpu); }

// Whether one of the six characters is available: the guest code spells the
// test out once per character, so each has its own call sites.
template <u32 K>
bool ckind_available(Cpu& cpu, u32 ckind) {
  // The same rule as gm_IsCKindUnlocked, but as a host bool. K goes to both the accessor and the
  // shift, so each of the six tests has its own pair of call sites.
  const u32 mask = characters_mask<at::fn_80164B48, K>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  return u == kNoUnlock || mask_has<at::fn_80164B48, K>(cpu, mask, u) != 0;
}

void fn_80164B48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The chain stops at the first character that is locked, so the later accessor calls are not
  // made then. The order of the kinds therefore also decides which guest calls take place.
  const bool all = ckind_available<0>(cpu, 22) && ckind_available<1>(cpu, 25) && ckind_available<2>(cpu, 21) &&
                   ckind_available<3>(cpu, 20) && ckind_available<4>(cpu, 24) && ckind_available<5>(cpu, 23);
  cpu.regs.gpr[3] = all ? 1 : 0;
}

void gm_80164F18(Cpu& cpu) { unlock_all<at::gm_80164F18, characters_mask<at::gm_80164F18>>(cpu); }
// Locks the characters by clearing the whole halfword; recorded events stay as they are.
void gm_8016505C(Cpu& cpu) { lock_all<characters_mask<at::gm_8016505C>>(cpu); }

// Whether the unlock events 0 to 27, all but 26, are recorded.
void gm_80165084(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 kSkippedEvent = 26;
  for (u32 i = 0; i <= 27; ++i) {
    if (i == kSkippedEvent) continue;
    // Reads the recorded events rather than the unlock masks, so unlock_all, which records none,
    // does not change the answer. The first event not recorded ends the loop with 0.
    if (call_from<at::gm_80165084, at::gmMainLib_8015D94C>(cpu, {i}) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}

// Match camera set-ups and the debug text of the frame counter.

void fn_801650E8(Cpu& cpu) { state_callbacks::forward<at::fn_801650E8, at::Ground_EnableMatchCamera>(cpu); }

// Hands the slot and value to a camera set-up when the slot holds a human
// or computer player with an entity.
template <u32 Self, u32 Camera, u32 K = rt::kSoleSite>
void camera_on_player(Cpu& cpu, u32 slot, u32 value) {
  // Types 0 and 1, human and computer, go on. The type is asked for a second time only when the
  // first answer was not 0, and the two calls have separate site numbers.
  if (call_from<Self, at::Player_GetPlayerSlotType, 0>(cpu, {slot}) != 0 &&
      call_from<Self, at::Player_GetPlayerSlotType, 1>(cpu, {slot}) != 1)
    return;
  // A slot can have a type but no entity yet; the camera is left as it is then.
  if (call_from<Self, at::Player_GetEntity>(cpu, {slot}) == 0) return;
  // Both values are passed as signed bytes, widened to a full register.
  call_from<Self, Camera, K>(cpu, {sign_extend8(slot), sign_extend8(value)});
}

void gm_EnablePlayerPauseCamera(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_EnablePlayerPauseCamera;
  constexpr u32 kNoSlot = 0xFFFFFFFF;
  const u32 slot = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  // Slot -1 means no particular player: the camera is set up with fixed values, and the slot
  // checks are skipped because there is no slot to check.
  if (slot == kNoSlot) {
    call_from<self, at::Camera_SetUpPauseCameraWithDefaultZoom, 0>(cpu, {11, 5});
    return;
  }
  camera_on_player<self, at::Camera_SetUpPauseCameraWithDefaultZoom, 1>(cpu, slot, value);
}

// The same checked call for camera set-ups that have no special case for a missing slot. The
// arguments are read straight from r3 and r4.
template <u32 Self, u32 Camera>
void camera_on_player_port(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  camera_on_player<Self, Camera>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void fn_80165190(Cpu& cpu) { camera_on_player_port<at::fn_80165190, at::Camera_8002F760>(cpu); }
void fn_801651FC(Cpu& cpu) { camera_on_player_port<at::fn_801651FC, at::Camera_8002F784>(cpu); }

void gm_80165268(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_80165268, at::Camera_8002FC7C>(cpu, {4, 3});
}

void gm_80165290(Cpu& cpu) { state_callbacks::forward<at::gm_80165290, at::Camera_SetModeToFixed>(cpu); }

void fn_801652B0(Cpu& cpu) {
  // Both arguments are narrowed to signed bytes on the way, so 0xFF arrives at the camera as -1.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801652B0, at::Camera_8002F9E4>(cpu, {sign_extend8(cpu.regs.gpr[3]), sign_extend8(cpu.regs.gpr[4])});
}

// The debug text records: two lines, the video frame count and a scene value.
namespace debug_text {
constexpr u32 kNext = 0x0;
constexpr u32 kKind = 0x4;
constexpr u32 kText = 0x8;
// Two header words and 128 bytes of text. The formatted line with its terminator has to fit in
// those 128 bytes, as nothing limits its length; a longer one would run into the record behind it.
constexpr u32 kRecordSize = 0x88;
constexpr u32 kFirst = at::lbl_8046B378;
constexpr u32 kSecond = kFirst + kRecordSize;
constexpr u32 kEnd = kSecond + kRecordSize;
constexpr u32 kVideoFrameCount = 0x1F0;  // u32 in TUL_VIData
}  // namespace debug_text

template <u32 K>
void format_line(Cpu& cpu, u32 text, u32 format, u32 value) {
  // No floats are passed, and the variadic callee learns this from a condition bit that has to be
  // clear before each call.
  clear_float_args_flag(cpu);
  call_from<at::fn_801652D8, at::sprintf, K>(cpu, {text, format, value});
}

// Fills two fixed records, chains them and returns the first. The records are shared storage, so
// the result is valid until the next call refreshes the same memory.
void fn_801652D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace dt = debug_text;
  rt::write32(cpu, dt::kFirst + dt::kKind, 0);
  format_line<0>(cpu, dt::kFirst + dt::kText, at::lbl_803D5590, rt::read32(cpu, at::TUL_VIData + dt::kVideoFrameCount));
  rt::write32(cpu, dt::kFirst + dt::kNext, dt::kSecond);
  // The scene value is obtained while the arguments are being built, hence before the formatting
  // call starts.
  format_line<1>(cpu, dt::kSecond + dt::kText, at::lbl_803D559C, call_from<at::fn_801652D8, at::gm_801A4BB8>(cpu));
  rt::write32(cpu, dt::kSecond + dt::kNext, dt::kEnd);
  // The second record ends the list. The link stored just before is replaced at once, so a reader
  // of the list never follows it past the second record.
  rt::write32(cpu, dt::kSecond + dt::kNext, 0);
  cpu.regs.gpr[3] = dt::kFirst;
}

// Creates the debug text object and, if that succeeds, hands it the guest address of fn_801652D8
// as a callback. The routine is reached by address later, which is why it needs its own row in
// kPorts. The object, or 0 on failure, is returned.
void gm_80165388(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_80165388;
  const u32 gobj = call_from<self, at::tul_80398310>(
      cpu, {cpu.regs.gpr[3] & 0xFFFF, cpu.regs.gpr[4] & 0xFF, cpu.regs.gpr[5] & 0xFF, cpu.regs.gpr[6]});
  if (gobj != 0) call_from<self, at::tul_80392528>(cpu, {at::fn_801652D8});
  cpu.regs.gpr[3] = gobj;
}

void gm_801653C8(Cpu& cpu) { state_callbacks::forward<at::gm_801653C8, at::TUL_GObjFree>(cpu); }

void fn_801653E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The nearest single-precision value to 0.1, written out in double precision. An argument of 15
  // gives 1.5, rounded to a single.
  constexpr f64 kTenth = 0.10000000149011612;
  set_f1(cpu, ppc::fmuls(kTenth, int_to_float<at::fn_801653E8>(cpu, 0, cpu.regs.gpr[3] & 0xFF, false)));
}

// Match result queries and the tie-break merge.

namespace result {
constexpr u32 end_code = 0x04;  // u8
constexpr u32 teams_match = 0x06;  // u8, 1 for a team match
constexpr u32 slot_winners = 0x0D;  // u8, slots of rank 0
constexpr u32 team_winners = 0x0E;  // u8, teams of rank 0
// Five entries of 12 bytes run from 0x1C to 0x58, exactly where the player entries begin. A team
// index of 5 therefore lands in slot 0's entry.
constexpr u32 teams = 0x1C;  // MatchTeamResult x 5
constexpr u32 kTeamSize = 12;
constexpr u32 kTeams = 5;
// Rank and placement differ in ties. The rank counts the better scores, so tied sides share it;
// the placement starts from the rank and separates the tied ones by their keys. Slots have the
// same two fields.
constexpr u32 team_rank = 0x08;  // u8
constexpr u32 team_placement = 0x09;  // u8
constexpr u32 team_present = 0x0A;  // u8
constexpr u32 slot_type = 0x00;  // u8, 3 when not in the match
constexpr u32 slot_byte_02 = 0x02;  // u8
constexpr u32 slot_rank = 0x05;  // u8
constexpr u32 slot_placement = 0x06;  // u8
constexpr u32 slot_team = 0x07;  // u8
constexpr u32 slot_word_0e = 0x0E;  // u16
constexpr u32 kNotInMatch = 3;
}  // namespace result

u32 slot_entry(u32 record, u32 i) { return record + kResultPlayers + kResultPlayerSize * i; }
u32 team_entry(u32 record, u32 t) { return record + result::teams + result::kTeamSize * t; }
// A slot whose type is 3 is passed over by the loops below; its other fields are not meaningful to
// them.
bool slot_in_match(Cpu& cpu, u32 record, u32 i) {
  return rt::read8(cpu, slot_entry(record, i) + result::slot_type) != result::kNotInMatch;
}
// The flag is raised by fn_80165E7C for each team that has a member, so team queries are
// meaningful only after that pass.
bool team_present(Cpu& cpu, u32 record, u32 t) {
  return rt::read8(cpu, team_entry(record, t) + result::team_present) != 0;
}

// These winner queries look at slots 0 to 3, while the ranking passes cover all six.
constexpr u32 kFirstFourSlots = 4;

void fn_80165418(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 first = 0;
  // The loop does not stop at a hit, so of several slots with placement 0 the last one wins.
  // Without any the answer is 0, which cannot be told from slot 0.
  for (u32 i = 0; i < kFirstFourSlots; ++i)
    if (slot_in_match(cpu, record, i) && rt::read8(cpu, slot_entry(record, i) + result::slot_placement) == 0) first = i;
  cpu.regs.gpr[3] = first;
}

void fn_801654A0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 first = 0;
  // The same search over the five teams, with the same two habits: the last hit counts, and 0
  // stands for none.
  for (u32 t = 0; t < result::kTeams; ++t)
    if (team_present(cpu, record, t) && rt::read8(cpu, team_entry(record, t) + result::team_placement) == 0) first = t;
  cpu.regs.gpr[3] = first;
}

// The best-placed of a team's members among the first four slots.
void fn_80165548(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 fallback = cpu.regs.gpr[4];
  const u32 team = cpu.regs.gpr[5];
  // Outside a team match the question has no meaning, and the caller gets back the slot it passed
  // in r4.
  if (rt::read8(cpu, record + result::teams_match) != 1) {
    cpu.regs.gpr[3] = fallback;
    return;
  }
  const auto member = [&](u32 i) {
    return slot_in_match(cpu, record, i) && rt::read8(cpu, slot_entry(record, i) + result::slot_team) == team;
  };
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    if (!member(i)) continue;
    const u32 placement = rt::read8(cpu, slot_entry(record, i) + result::slot_placement);
    bool best = true;
    // Placements are compared strictly, so two members with an equal placement are both best and
    // the lower slot is returned, being met first.
    for (u32 j = 0; j < kFirstFourSlots; ++j)
      if (j != i && member(j) && rt::read8(cpu, slot_entry(record, j) + result::slot_placement) < placement) best = false;
    if (best) {
      cpu.regs.gpr[3] = i;
      return;
    }
  }
  // Reached when the team has no member among the four slots; the result then looks the same as
  // slot 0.
  cpu.regs.gpr[3] = 0;
}

// Match result ranking: scores, tie-break keys, ranks and placements of the
// slots and the teams.

namespace ranking {
// Two 4-bit fields in one byte. The player pass and the team pass each replace their own half and
// keep the other.
constexpr u32 rank_maxima = 0x0F;  // u8: player ranks in bits 7-4, team ranks in bits 3-0
constexpr u32 slot_winner_list = 0x10;  // u8 x 6
constexpr u32 team_winner_list = 0x16;  // u8 x 5
constexpr u32 match_mode = 0x05;  // u8
// Signed, so that a self-destruct can cost points as well as leave the score alone.
constexpr u32 self_destruct_factor = 0x0C;  // s8
constexpr u32 slot_stocks = 0x08;  // u8
constexpr u32 slot_hit_points = 0x09;  // u8
constexpr u32 slot_self_destructs = 0x0A;  // u16
constexpr u32 slot_coins = 0x1C;  // s32
constexpr u32 slot_knock_outs = 0x20;  // u32
constexpr u32 slot_falls = 0x24;  // u32
constexpr u32 slot_frames = 0x28;  // u32
constexpr u32 slot_score = 0x2C;  // s32
constexpr u32 slot_key = 0x30;  // u32
constexpr u32 team_score = 0x00;  // s32
constexpr u32 team_keys = 0x04;  // u32
// Scores are held within plus and minus this limit. Times are placed from the lower end upwards,
// which puts them below scores of 0 or more in any match of ordinary length.
constexpr i32 kScoreLimit = 0xFFFFFF;
constexpr u32 kStockRule = 1;
constexpr u32 kCoinRule = 2;
constexpr u32 kBonusRule = 3;
constexpr u32 kBonusCategory = 2;
}  // namespace ranking

// Slot i's tie-break key: more knock-outs, then fewer falls, then the lower slot.
void fn_801656A8(Cpu& cpu) {
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  if (!slot_in_match(cpu, record, i)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 kos = rt::read32(cpu, slot_entry(record, i) + rg::slot_knock_outs);
  const u32 falls = rt::read32(cpu, slot_entry(record, i) + rg::slot_falls);
  // Both counts run over the slots in the match. Slot i counts itself in neither, since the
  // comparisons are strict, so each is at most 5.
  u32 fewer_kos = 0;
  u32 more_falls = 0;
  for (u32 j = 0; j < kResultSlots; ++j) {
    if (!slot_in_match(cpu, record, j)) continue;
    if (rt::read32(cpu, slot_entry(record, j) + rg::slot_knock_outs) < kos) ++fewer_kos;
    if (rt::read32(cpu, slot_entry(record, j) + rg::slot_falls) > falls) ++more_falls;
  }
  // The three parts never overlap: 6 - i is at most 6, below 16, and the falls part with it at
  // most 86, below 256. Slot 1 with two players behind it on knock-outs and one with more falls
  // gets 2 * 256 + 16 + 5 = 533. The key of a slot in the match is at least 1, which sets it apart
  // from the 0 of an empty one.
  cpu.regs.gpr[3] = fewer_kos * 256 + more_falls * 16 + 6 - i;
}

i32 clamp_score(i32 v) { return v > ranking::kScoreLimit ? ranking::kScoreLimit : v < -ranking::kScoreLimit ? -ranking::kScoreLimit : v; }

// The score of a time: seconds from the bottom of the score range.
i32 time_score(u32 frames) {
  // Twice kScoreLimit, so the longest time that counts reaches exactly the upper limit after the
  // subtraction.
  constexpr u32 kTimeCap = 33554430;
  const u32 seconds = frames / 60;
  // The subtraction wraps and the cast makes it negative: 7200 frames are 120 seconds, and the
  // score is 120 - 16777215 = -16777095. Whoever lasts longer gets the higher score.
  return i32((seconds < kTimeCap ? seconds : kTimeCap) - u32(ranking::kScoreLimit));
}

// Works out the score of one slot and returns it in r3. It is not written into the record here,
// though fn_80165AC0 expects it there.
void fn_8016588C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  namespace rg = ranking;
  constexpr u32 self = at::fn_8016588C;
  const u32 record = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  const u32 e = slot_entry(record, i);
  const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  const u32 frames = rt::read32(cpu, e + rg::slot_frames);
  i32 score = 0;
  if (mode == kStaminaMode) {
    // A nonzero frame count gives a time score, otherwise the remaining hit points count. Hit
    // points are never negative and a time score is below 0 for anything under 16777215 seconds,
    // so a player still standing ranks above those who are out.
    score = frames != 0 ? time_score(frames) : i32(rt::read8(cpu, e + rg::slot_hit_points));
  } else {
    switch (rt::read8(cpu, record + rg::match_mode)) {
      case rg::kCoinRule: score = clamp_score(i32(rt::read32(cpu, e + rg::slot_coins))); break;
      case rg::kStockRule: {
        const u32 stocks = rt::read8(cpu, e + rg::slot_stocks);
        // The same two-level order for stocks: remaining stocks score by their number, and a
        // player without any scores by the time reached, below 0. The stock byte is read as
        // signed.
        score = stocks != 0 ? i32(i8(u8(stocks))) : time_score(frames);
        break;
      }
      case rg::kBonusRule:
        // The call for this slot comes before the bonus is summed; its own result is not used.
        call_from<self, at::pl_80039450>(cpu, {i});
        score = clamp_score(i32(call_from<self, at::fn_8016FFD4>(cpu, {record, rg::kBonusCategory, i & 0xFF})));
        break;
      default: {
        const u32 k = rt::read16(cpu, e + rg::slot_self_destructs);
        const u32 factor = sign_extend8(rt::read8(cpu, record + rg::self_destruct_factor));
        // The sum is formed in unsigned words and read as signed. With 5 knock-outs, 3 falls, 2
        // self-destructs and a factor of -1 it is 5 + 2 - 3 - 2 = 2; with a factor of 0 it is 4.
        // This branch also takes every match mode that has no case of its own.
        score = clamp_score(
            i32(rt::read32(cpu, e + rg::slot_knock_outs) + k - rt::read32(cpu, e + rg::slot_falls) + factor * k));
        break;
      }
    }
  }
  cpu.regs.gpr[3] = u32(score);
}

// Ranks count the strictly greater scores; the maximum and the winners' list follow.
void fn_80165AC0(Cpu& cpu) {
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  u32 most = 0;
  for (u32 i = 0; i < kResultSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 rank = slot_entry(record, i) + result::slot_rank;
    const i32 score = i32(rt::read32(cpu, slot_entry(record, i) + rg::slot_score));
    // The rank is counted up in place, so the rank bytes have to be 0 when this routine starts.
    // Scores of 10, 7, 7 and 3 become ranks 0, 1, 1 and 3: tied players share a rank and the next
    // one is skipped.
    for (u32 j = 0; j < kResultSlots; ++j)
      if (j != i && slot_in_match(cpu, record, j) && score < i32(rt::read32(cpu, slot_entry(record, j) + rg::slot_score)))
        add8(cpu, rank, 1);
    if (rt::read8(cpu, rank) > most) most = rt::read8(cpu, rank);
  }
  // The highest rank goes into the upper four bits; the lower four belong to the teams and are
  // kept.
  rt::write8(cpu, record + rg::rank_maxima, u8((rt::read8(cpu, record + rg::rank_maxima) & 0x0F) | (most << 4)));
  u32 count = 0;
  // A second pass, after the ranks are complete. The slots of rank 0 are listed in ascending
  // order, and entries beyond the count are not cleared, so readers have to go by slot_winners.
  for (u32 j = 0; j < kResultSlots; ++j)
    if (slot_in_match(cpu, record, j) && rt::read8(cpu, slot_entry(record, j) + result::slot_rank) == 0)
      rt::write8(cpu, record + rg::slot_winner_list + count++, u8(j));
  rt::write8(cpu, record + result::slot_winners, u8(count));
}

// Turns ranks into placements without ties. It needs the finished ranks from fn_80165AC0 and the
// tie-break keys in the entries, and it sets the placement from the rank first, so running it
// again gives the same result.
void fn_80165D60(Cpu& cpu) {
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  for (u32 i = 0; i < kResultSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    const u32 rank = rt::read8(cpu, e + result::slot_rank);
    rt::write8(cpu, e + result::slot_placement, u8(rank));
    for (u32 j = 0; j < kResultSlots; ++j) {
      if (j == i || !slot_in_match(cpu, record, j)) continue;
      const u32 other = slot_entry(record, j);
      // Each player of equal rank with a greater key pushes this one down by one. Two players of
      // rank 1 with keys 533 and 276 end at placements 1 and 2. Slot keys differ through their 6 -
      // i part, so no tie is left.
      if (rt::read8(cpu, other + result::slot_rank) == rank &&
          rt::read32(cpu, e + rg::slot_key) < rt::read32(cpu, other + rg::slot_key))
        add8(cpu, e + result::slot_placement, 1);
    }
  }
}

// Team totals: summed scores, except in stock matches where members out of
// stocks only count when no member has any.
void fn_80165E7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  // Scores and keys are added onto the team entries, which therefore have to start at 0. Slot
  // scores and keys have to be in place before this pass.
  for (u32 i = 0; i < kResultSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    // The team byte of the slot selects the entry without a range check; it has to be 0 to 4.
    const u32 t = team_entry(record, rt::read8(cpu, e + result::slot_team));
    const u32 mode = call_from<at::fn_80165E7C, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
    const i32 s = i32(rt::read32(cpu, e + rg::slot_score));
    const i32 v = i32(rt::read32(cpu, t + rg::team_score));
    if (mode != kStaminaMode && rt::read8(cpu, record + rg::match_mode) != rg::kStockRule) {
      rt::write32(cpu, t + rg::team_score, u32(v) + u32(s));
    } else if (s < 0) {
      // A negative score is a time. It is taken when the team has nothing yet or only an earlier
      // time, so the longest-lasting member speaks for a team that is completely out. Against a
      // positive team score it changes nothing.
      if (v == 0 || v < s) rt::write32(cpu, t + rg::team_score, u32(s));
    } else {
      // The first member with stocks replaces a time score instead of being added to it: -16777095
      // followed by 3 gives 3, and another member with 2 then gives 5.
      rt::write32(cpu, t + rg::team_score, v < 0 ? u32(s) : u32(v) + u32(s));
    }
    // The team's tie-break key is the sum of its members' keys, whatever branch the score took.
    add32(cpu, t + rg::team_keys, rt::read32(cpu, e + rg::slot_key));
    rt::write8(cpu, t + result::team_present, 1);
  }
}

// The team version of fn_80165AC0. It relies on fn_80165E7C for scores and presence flags, and on
// rank bytes that start at 0, as it too counts up in place.
void fn_80165FA4(Cpu& cpu) {
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  u32 most = 0;
  for (u32 t = 0; t < result::kTeams; ++t) {
    if (!team_present(cpu, record, t)) continue;
    const u32 rank = team_entry(record, t) + result::team_rank;
    const i32 score = i32(rt::read32(cpu, team_entry(record, t) + rg::team_score));
    for (u32 u = 0; u < result::kTeams; ++u)
      if (u != t && team_present(cpu, record, u) && score < i32(rt::read32(cpu, team_entry(record, u) + rg::team_score)))
        add8(cpu, rank, 1);
    if (rt::read8(cpu, rank) > most) most = rt::read8(cpu, rank);
  }
  // The teams' highest rank takes the lower four bits; the players' half above it is kept.
  rt::write8(cpu, record + rg::rank_maxima, u8((rt::read8(cpu, record + rg::rank_maxima) & 0xF0) | (most & 0x0F)));
  u32 count = 0;
  // Lists the teams of rank 0 once the ranks are final. As with the players, only the first
  // `count` entries of the list are current.
  for (u32 u = 0; u < result::kTeams; ++u)
    if (team_present(cpu, record, u) && rt::read8(cpu, team_entry(record, u) + result::team_rank) == 0)
      rt::write8(cpu, record + rg::team_winner_list + count++, u8(u));
  rt::write8(cpu, record + result::team_winners, u8(count));
}

// Splits equal team ranks by the summed keys, in the way fn_80165D60 does for slots. Unlike single
// keys, two sums can be equal, and such teams keep the same placement.
void fn_801661E0(Cpu& cpu) {
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  for (u32 t = 0; t < result::kTeams; ++t) {
    if (!team_present(cpu, record, t)) continue;
    const u32 e = team_entry(record, t);
    const u32 rank = rt::read8(cpu, e + result::team_rank);
    rt::write8(cpu, e + result::team_placement, u8(rank));
    for (u32 u = 0; u < result::kTeams; ++u) {
      if (u == t || !team_present(cpu, record, u)) continue;
      const u32 other = team_entry(record, u);
      if (rt::read8(cpu, other + result::team_rank) == rank &&
          rt::read32(cpu, e + rg::team_keys) < rt::read32(cpu, other + rg::team_keys))
        add8(cpu, e + result::team_placement, 1);
    }
  }
}

// A single as a halfword: a one-value quantized store through GQR3.
void fn_80166A8C(Cpu& cpu) {
  // Names the quantization register, not a format. Type and scale of the stored halfword come from
  // what GQR3 holds at the time of the call. The value also stays in f1, which is this port's
  // declared result.
  constexpr u32 kHalfwordQuantizer = 3;
  set_f1(cpu, f32_at(cpu, cpu.regs.gpr[3]));
  ppc::psq_st(cpu, cpu.regs.gpr[4], 1, true, kHalfwordQuantizer);
}

void fn_80166CBC(Cpu& cpu) {
  // No check that the slot took part; the byte is returned as it stands.
  cpu.regs.gpr[3] = rt::read8(cpu, slot_entry(cpu.regs.gpr[3], cpu.regs.gpr[4]) + result::slot_placement);
}

// Folds a tie-break match (B) into the tied match (A): only the slots and
// teams that shared first place in A take their ranks from B.
void gm_80166CCC(Cpu& cpu) {
  namespace r = result;
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  // A tie-break that was cut short passes its end code on to the merged result; with any other
  // ending A keeps its own.
  if (is_reset_end(rt::read8(cpu, b + r::end_code))) rt::write8(cpu, a + r::end_code, rt::read8(cpu, b + r::end_code));
  // When the tie-break is itself tied for first place, its ranks cannot separate the players. B's
  // ranks are then replaced by A's rank plus B's placement, which has no ties; for those who led A
  // that is just the placement. This changes record B and has to come before its ranks are copied
  // below.
  if (rt::read8(cpu, b + r::slot_winners) >= 2)
    for (u32 j = 0; j < kResultSlots; ++j)
      if (slot_in_match(cpu, b, j))
        rt::write8(cpu, slot_entry(b, j) + r::slot_rank,
                   u8(rt::read8(cpu, slot_entry(a, j) + r::slot_rank) + rt::read8(cpu, slot_entry(b, j) + r::slot_placement)));
  if (rt::read8(cpu, b + r::team_winners) >= 2)
    for (u32 t = 0; t < r::kTeams; ++t)
      if (team_present(cpu, b, t))
        rt::write8(cpu, team_entry(b, t) + r::team_rank,
                   u8(rt::read8(cpu, team_entry(a, t) + r::team_rank) + rt::read8(cpu, team_entry(b, t) + r::team_placement)));
  // The number of players in the tie-break, needed to move down those who shared first place in A
  // but did not take part in B.
  u32 players = 0;
  for (u32 j = 0; j < kResultSlots; ++j) players += slot_in_match(cpu, b, j) ? 1 : 0;
  if (rt::read8(cpu, a + r::slot_winners) >= 2) {
    for (u32 j = 0; j < kResultSlots; ++j) {
      if (!slot_in_match(cpu, a, j)) continue;
      const u32 ea = slot_entry(a, j);
      const u32 eb = slot_entry(b, j);
      // This byte and the halfword below are carried over for each slot that was in A, before the
      // rank is looked at, so players outside the tie get them too.
      rt::write8(cpu, ea + r::slot_byte_02, rt::read8(cpu, eb + r::slot_byte_02));
      rt::write16(cpu, ea + r::slot_word_0e, u16(rt::read16(cpu, ea + r::slot_word_0e) + rt::read16(cpu, eb + r::slot_word_0e)));
      // Players who were not tied for first place keep the rank and placement from A.
      if (rt::read8(cpu, ea + r::slot_rank) != 0) continue;
      if (slot_in_match(cpu, b, j)) {
        // Slots 0 and 2 tied in A with B ranks 1 and 0 end in A with ranks 1 and 0. Rank and
        // placement take the same value, as the tie is now resolved.
        const u8 rank = rt::read8(cpu, eb + r::slot_rank);
        rt::write8(cpu, ea + r::slot_rank, rank);
        rt::write8(cpu, ea + r::slot_placement, rank);
      } else {
        // A first-placed player absent from a tie-break of two moves from rank 0 to 2, directly
        // behind the two who played it.
        add8(cpu, ea + r::slot_rank, players);
        add8(cpu, ea + r::slot_placement, players);
      }
    }
  }
  // The guest counts six team entries, the sixth overlapping slot 0's entry.
  constexpr u32 kCountedTeams = 6;
  u32 present = 0;
  for (u32 t = 0; t < kCountedTeams; ++t) present += team_present(cpu, b, t) ? 1 : 0;
  // The same merge for the teams: leaders of A take B's rank, and leaders absent from B move down
  // by the counted number.
  if (rt::read8(cpu, a + r::team_winners) >= 2) {
    for (u32 t = 0; t < r::kTeams; ++t) {
      const u32 ta = team_entry(a, t);
      if (!team_present(cpu, a, t) || rt::read8(cpu, ta + r::team_rank) != 0) continue;
      if (team_present(cpu, b, t)) {
        const u8 rank = rt::read8(cpu, team_entry(b, t) + r::team_rank);
        rt::write8(cpu, ta + r::team_rank, rank);
        rt::write8(cpu, ta + r::team_placement, rank);
      } else {
        add8(cpu, ta + r::team_rank, present);
        add8(cpu, ta + r::team_placement, present);
      }
    }
  }
}

// Match-start hooks and the placement of knocked-out players.

constexpr u32 kNoCharacter = 33;

// Decides whether a result still needs a tie-break: 1 when more than one winner is listed. A match
// that ended with code 7 answers 0 whatever the counts say.
void gm_MatchHasMultipleWinners(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  constexpr u32 kNoContest = 7;
  if (rt::read8(cpu, record + result::end_code) == kNoContest) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Team matches go by the number of winning teams, since several members of one team can hold
  // first place together; other matches ask the routine below for the winning slots.
  const u32 winners = rt::read8(cpu, record + result::teams_match) == 1
                          ? rt::read8(cpu, record + result::team_winners)
                          : call_from<at::gm_MatchHasMultipleWinners, at::fn_80167194>(cpu, {record});
  cpu.regs.gpr[3] = i32(winners) > 1 ? 1 : 0;
}

void fn_80167194(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, cpu.regs.gpr[3] + result::slot_winners); }

// Player placement on the stage.

namespace placement {
constexpr u32 kSlotRecords = 0x38;  // in the match controller
// One 14-byte record a slot inside the match controller. The lane timer and lane character in it
// belong to the respawn lane of that number, not to the player in the slot.
constexpr u32 kSlotRecordSize = 14;
constexpr u32 start_damage = 0x06;  // u16
constexpr u32 lane_timer = 0x08;  // u8
constexpr u32 lane_character = 0x09;  // u8
constexpr FlagBit placed_flag{0x0C, 0x80};
constexpr u32 kStageFlags = 0x8C;  // u8 in stage_info
constexpr u32 kOwnSpawnPoints = 0x08;
constexpr u32 kKeepsRespawnPoint = 0x04;
// A lane stays taken for this many frames, that is 2.4 seconds at 60 frames a second. fn_8016758C
// counts it down.
constexpr u32 kLaneFrames = 144;
constexpr u32 kPointStage = 76;
}  // namespace placement

u32 slot_record(u32 controller, u32 i) { return controller + placement::kSlotRecords + placement::kSlotRecordSize * i; }

void store_zero_vector(Cpu& cpu, u32 v) {
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v + 0, 0.0);
}

// Puts slot r3 on the stage: chooses a spawn point, hands the player its platform and start
// positions, faces it, sets its damage and starts it. The second argument separates the cases: 0
// may move the camera, and 1 ends early, without the status display step.
void fn_8016719C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  namespace pm = placement;
  constexpr u32 self = at::fn_8016719C;
  const u32 slot = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4];
  // Two vectors of three floats lie side by side in the frame: offset from 0x08 to 0x13 and
  // position from 0x14.
  const u32 offset = cpu.regs.gpr[1] + 0x08;
  const u32 position = cpu.regs.gpr[1] + 0x14;
  const u32 controller = call_from<self, at::gmVs_GetSceneState>(cpu);
  const u32 stkind = call_from<self, at::gm_GetStKind>(cpu) & 0xFFFF;
  u32 spawn = 0;
  // Some stages supply the spawn point themselves. There the offset is zero; elsewhere fn_80167638
  // picks a point or lane and fills in both vectors.
  if (call_from<self, at::Stage_80224DC8>(cpu, {stkind}) != 0) {
    spawn = call_from<self, at::Ground_801C5774>(cpu);
    call_from<self, at::Stage_80224E38>(cpu, {position, spawn});
    store_zero_vector(cpu, offset);
    if (k == 0 && stkind != pm::kPointStage) {
      set_f1(cpu, f32_at(cpu, position));
      set_f2(cpu, f32_at(cpu, position + 4));
      call_from<self, at::Ground_801C38BC>(cpu);
      call_from<self, at::Camera_8002F3AC>(cpu);
    }
  } else {
    spawn = call_from<self, at::fn_80167638>(cpu, {slot, position, offset});
  }
  // Only x is shifted by the lane. The platform position is passed on here, before y is replaced
  // further down for the player's own start.
  store_f32(cpu, position, ppc::fadds(f32_at(cpu, position), f32_at(cpu, offset)));
  call_from<self, at::Player_SetSpawnPlatformPos>(cpu, {slot, position});
  if ((rt::read8(cpu, at::stage_info + pm::kStageFlags) & pm::kKeepsRespawnPoint) == 0) {
    call_from<self, at::Player_80032FA4>(cpu, {slot, spawn});
    call_from<self, at::Player_SetSomePos>(cpu, {slot, offset});
  }
  call_from<self, at::Stage_GetCamBoundsTopOffset>(cpu);
  // The player starts at the height returned in f1 by the camera bounds query, above its platform,
  // with the same x.
  store_f32(cpu, position + 4, cpu.regs.fpr[1].ps0);
  call_from<self, at::Player_80032768>(cpu, {slot, position});
  const f64 x = f32_at(cpu, position);
  // Faces the middle of the stage: a start left of 0 looks right, with 1.0, and one at 0 or to the
  // right looks left, with -1.0.
  set_f1(cpu, !(x >= 0.0) ? 1.0 : -1.0);
  call_from<self, at::Player_SetFacingDirection>(cpu, {slot});
  const u32 record = slot_record(controller, slot);
  call_from<self, at::Player_SetHPByIndex>(cpu, {slot, k, rt::read16(cpu, record + pm::start_damage)});
  call_from<self, at::Player_80032070>(cpu, {slot, k});
  if (k == 1) return;
  call_from<self, at::ifStatus_802F6508>(cpu, {slot});
  if (flag(cpu, record, pm::placed_flag)) {
    set_flag(cpu, record, pm::placed_flag, true);
    call_from<self, at::Camera_800310E8>(cpu);
  }
}

// A knocked-out fighter: out of the match when no stock is left, else placed again.
void gm_80167320(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80167320;
  constexpr u32 kNoPlayer = 3;
  const u32 slot = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4];
  if (call_from<self, at::Player_GetFlagsBit1, 0>(cpu, {slot}) != 0) {
    // For a flagged player nothing happens unless r4 is 0, so the removal runs once and not for
    // each value of r4.
    if (k != 0) return;
    call_from<self, at::Player_80031EBC, 0>(cpu, {slot});
    call_from<self, at::Player_SetSlottype, 0>(cpu, {slot, kNoPlayer});
    call_from<self, at::fn_80169550>(cpu, {slot});
    return;
  }
  const u32 t = call_from<self, at::gm_8016A1F8>(cpu);
  // Applies to slot 0 alone and under two further conditions, the second asked only when the first
  // holds. Slots 1 to 5 are then emptied, with the extra clean-up for the flagged ones, before
  // slot 0 itself is dealt with.
  if (slot == 0 && t != 0 && call_from<self, at::fn_80169444>(cpu, {2}) != 0) {
    for (u32 i = 1; i < kResultSlots; ++i) {
      if (call_from<self, at::Player_GetFlagsBit1, 1>(cpu, {i}) != 0) {
        call_from<self, at::ifStatus_802F6788>(cpu, {i});
        call_from<self, at::Player_80031EBC, 1>(cpu, {i});
      }
      call_from<self, at::Player_SetSlottype, 1>(cpu, {i, kNoPlayer});
    }
    call_from<self, at::gm_8016A164>(cpu);
  }
  // The second question is asked only when the first answers 0. When neither holds, stocks do not
  // limit the player and the count is not read at all.
  const bool counts_stocks = call_from<self, at::gm_8016B094>(cpu) != 0 || call_from<self, at::gm_8016B0E8>(cpu) != 0;
  if (!counts_stocks || call_from<self, at::Player_GetStocks>(cpu, {slot}) != 0) {
    call_from<self, at::Stage_80224DC8>(cpu, {call_from<self, at::gm_GetStKind>(cpu)});
    call_from<self, at::fn_8016719C>(cpu, {slot, k});
    return;
  }
  // The last stock is gone. The costume is fetched before the character, and both are passed on as
  // signed bytes.
  const u32 costume = sign_extend8(call_from<self, at::Player_GetCostumeId>(cpu, {slot}));
  const u32 kind = sign_extend8(call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}));
  call_from<self, at::gm_8016AC44>(cpu, {kind, costume});
}

void gm_80167470(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 kHookMode = 31;  // the one major mode with this hook
  const u32 x = cpu.regs.gpr[3];
  // The mode query returns in r3, so the argument is saved first and passed on only in the one
  // mode.
  if (call_from<at::gm_80167470, at::gm_GetCurrentGameMode>(cpu) == kHookMode)
    call_from<at::gm_80167470, at::gm_801B97C4>(cpu, {x});
}

// Fills the event record for a match started from an event.
void gm_801674C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_801674C4;
  const u32 a0 = cpu.regs.gpr[3], a1 = cpu.regs.gpr[4], a2 = cpu.regs.gpr[5], a3 = cpu.regs.gpr[6];
  const u32 hook = cpu.regs.gpr[7];
  const u32 u = call_from<self, at::gm_1601_GetUnkData>(cpu);
  // Both character bytes start as kNoCharacter, and the second argument fills two neighbouring
  // bytes. Values wider than a byte are cut here, and the calls below read the cut values back
  // from the record.
  rt::write8(cpu, u + 0x00, u8(a0));
  rt::write8(cpu, u + 0x01, kNoCharacter);
  rt::write8(cpu, u + 0x02, kNoCharacter);
  rt::write8(cpu, u + 0x07, u8(a1));
  rt::write8(cpu, u + 0x08, u8(a1));
  rt::write8(cpu, u + 0x09, u8(a2));
  rt::write8(cpu, u + 0x0A, u8(a3));
  set_flag(cpu, u, FlagBit{0x10, 0x20}, true);
  call_from<self, at::fn_80169574>(cpu, {rt::read8(cpu, u + 0x07), u + 0x20});
  // The byte at 0x0D is not written in this routine, so it has to hold its value already. The
  // record itself and the areas at 0xA2 and 0x20 inside it are passed together.
  call_from<self, at::fn_80169900>(cpu, {rt::read8(cpu, u + 0x0D), u, u + 0xA2, u + 0x20});
  const u32 costume = call_from<self, at::Player_GetCostumeId>(cpu, {0}) & 0xFF;
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {0}) & 0xFF;
  call_from<self, at::fn_8016989C>(cpu, {u, kind, costume, u + 0xA2, u + 0x20});
  call_from<self, at::fn_8016A09C>(cpu);
  // The hook from r7 is handed over last, when the record has been filled and the set-up calls are
  // done.
  call_from<self, at::fn_80169434>(cpu, {hook});
}

// The respawn lanes' timers run down once a frame.
void fn_8016758C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 controller = call_from<at::fn_8016758C, at::gmVs_GetSceneState>(cpu);
  for (u32 i = 0; i < kResultSlots; ++i) {
    // The lane timer of record i, at the same place that slot_record and lane_timer give. It stops
    // at 0, which marks the lane as free for fn_80167638.
    const u32 timer = controller + 0x38 + 14 * i + 0x08;
    const u32 left = rt::read8(cpu, timer);
    if (left != 0) rt::write8(cpu, timer, u8(left - 1));
  }
}

// The spawn point of a slot, or a respawn lane beside the shared one.
void fn_80167638(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  namespace pm = placement;
  constexpr u32 self = at::fn_80167638;
  const u32 slot = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  u32 controller = call_from<self, at::gmVs_GetSceneState, 0>(cpu);
  u32 lane = 0;
  // Takes the first lane whose timer has run out. When all six are busy the lane stays 0, so the
  // player appears in the middle lane even though it is taken.
  for (u32 h = 0; h < kResultSlots; ++h) {
    if (rt::read8(cpu, slot_record(controller, h) + pm::lane_timer) == 0) {
      lane = h;
      break;
    }
  }
  const u32 character = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}) & 0xFF;
  // Stages with points of their own use the slot's point and no lane: the offset is zero, no timer
  // is started, and the slot number is returned as the spawn index.
  if ((rt::read8(cpu, at::stage_info + pm::kStageFlags) & pm::kOwnSpawnPoints) != 0) {
    call_from<self, at::Stage_80224E38, 0>(cpu, {position, slot});
    store_zero_vector(cpu, offset);
    cpu.regs.gpr[3] = slot;
    return;
  }
  call_from<self, at::Stage_80224E38, 1>(cpu, {position, 0});
  // Lanes in units of 16: the middle, then 16 to the right, 16 to the left and 32 to the right.
  // Lanes 4 and 5 fall on the middle again.
  constexpr f64 kLaneOffsets[] = {0.0, 1.0, -1.0, 2.0, 0.0, 0.0};
  constexpr f64 kLaneWidth = 16.0;
  const u32 offsets = cpu.regs.gpr[1] + 0x14;
  for (u32 i = 0; i < std::size(kLaneOffsets); ++i) store_f32(cpu, offsets + 4 * i, kLaneOffsets[i]);
  store_f32(cpu, offset, ppc::fmuls(kLaneWidth, f32_at(cpu, offsets + 4 * lane)));
  store_f32(cpu, offset + 8, 0.0);
  store_f32(cpu, offset + 4, 0.0);
  controller = call_from<self, at::gmVs_GetSceneState, 1>(cpu);
  // Claims the lane, so that a player who respawns within the next 144 frames is put beside it.
  // The controller address is fetched again for these writes.
  rt::write8(cpu, slot_record(controller, lane) + pm::lane_timer, pm::kLaneFrames);
  rt::write8(cpu, slot_record(controller, lane) + pm::lane_character, u8(character));
  // The shared spawn point is number 0, whichever lane was chosen; the caller applies the lane
  // through the offset.
  cpu.regs.gpr[3] = 0;
}

// Clears four leading bytes and the two 64-bit fields at 0x10 and 0x18. The bytes from 0x04 to
// 0x0F are left as they are.
void gm_801677C0(Cpu& cpu) {
  const u32 r = cpu.regs.gpr[3];
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, r + i, 0);
  rt::write64(cpu, r + 0x18, 0);
  rt::write64(cpu, r + 0x10, 0);
}

// Stores a single byte that gm_801677F0 reads back; upper bits of the argument are lost.
void gm_801677E8(Cpu& cpu) { rt::write8(cpu, at::lbl_804D6598, u8(cpu.regs.gpr[3])); }
void gm_801677F0(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::lbl_804D6598); }

// The name index of a player without a name. It selects the port's own rumble setting and is the
// default in gm_SetupPlayerDefaults.
constexpr u32 kNoName = 120;

// Rumble, announcer calls, costumes and small match helpers.

constexpr u32 kRumbleSwitch = 0x1A1;  // u8 in a PersistentNameData
constexpr u32 kRumbleKind = 3;

// A player with a name uses the switch saved with that name, and the port's setting is then not
// consulted. An unnamed player uses the port's setting.
template <u32 Self>
bool rumble_on(Cpu& cpu, u32 port, u32 name) {
  if (name == kNoName) return call_from<Self, at::GetRumbleSettingOfPort>(cpu, {port}) != 0;
  return rt::read8(cpu, call_from<Self, at::GetPersistentNameData>(cpu, {name}) + kRumbleSwitch) != 0;
}

template <u32 Self>
void request_rumble(Cpu& cpu, u32 port, u32 x, u32 y) {
  call_from<Self, at::lb_80014574>(cpu, {port & 0xFF, kRumbleKind, x, y});
}

void gm_RumbleEnabledForPlayer(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = rumble_on<at::gm_RumbleEnabledForPlayer>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]) ? 1 : 0;
}

// Requests rumble for a port if the player's setting allows it: r3 port, r4 name, r5 and r6 passed
// on to the request. They are saved before the setting is looked up.
void gm_80167858(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 port = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[5];
  const u32 y = cpu.regs.gpr[6];
  if (rumble_on<at::gm_80167858>(cpu, port, cpu.regs.gpr[4])) request_rumble<at::gm_80167858>(cpu, port, x, y);
}

void gm_801678F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 port = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const u32 y = cpu.regs.gpr[5];
  // For callers without a name at hand: arguments move down by one register, and the port's
  // setting alone decides. The check goes through the guest routine, not through the helper.
  if (call_from<at::gm_801678F8, at::gm_RumbleEnabledForPlayer>(cpu, {port, kNoName}) != 0)
    request_rumble<at::gm_801678F8>(cpu, port, x, y);
}

// Match start defaults.

constexpr u32 kOne = 0x3F800000;  // 1.0f

void gm_SetupPlayerDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace pl = match_start::player;
  const u32 p = cpu.regs.gpr[3];
  // The record is cleared first, so fields not named below are 0. The explicit zeros that follow
  // repeat this for fields with a set default, and the nonzero ones have to come after it.
  call_from<at::gm_SetupPlayerDefaults, at::memzero>(cpu, {p, pl::kSize});
  rt::write8(cpu, p + pl::character_kind, kNoCharacter);
  // Type 3 is an empty slot, so a player who is not set up further does not take part.
  rt::write8(cpu, p + pl::slot_type, 3);
  rt::write8(cpu, p + pl::stocks, 0);
  rt::write8(cpu, p + pl::costume, 0);
  rt::write8(cpu, p + pl::pad_port, 0);
  rt::write8(cpu, p + pl::controller_byte, 255);
  rt::write8(cpu, p + pl::facing, 0);
  rt::write8(cpu, p + pl::more_flags_bit6, 0);
  rt::write8(cpu, p + pl::sub_colour, 0);
  rt::write8(cpu, p + pl::handicap, 9);
  rt::write8(cpu, p + pl::team, 0);
  set_flag(cpu, p, pl::flags_bit0, false);
  rt::write8(cpu, p + pl::name_index, kNoName);
  set_flag(cpu, p, pl::grows_controller_byte, true);
  rt::write8(cpu, p + pl::cpu_type, 4);
  rt::write8(cpu, p + pl::cpu_level, 0);
  rt::write16(cpu, p + pl::start_damage, 0);
  rt::write16(cpu, p + pl::stamina, 0);
  // The three factors are neutral. They are written as the bit pattern of 1.0f through the integer
  // store.
  rt::write32(cpu, p + pl::attack_ratio, kOne);
  rt::write32(cpu, p + pl::defense_ratio, kOne);
  rt::write32(cpu, p + pl::model_scale, kOne);
}

void gm_SetupAllPlayerDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 players = cpu.regs.gpr[3];
  // The records lie back to back, and each is filled by the guest routine above.
  for (u32 i = 0; i < match_start::kPlayers; ++i)
    call_from<at::gm_SetupAllPlayerDefaults, at::gm_SetupPlayerDefaults>(
        cpu, {players + match_start::player::kSize * i});
}

void gm_SetupRulesDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace ru = match_start::rules;
  const u32 r = cpu.regs.gpr[3];
  call_from<at::gm_SetupRulesDefaults, at::memzero>(cpu, {r, ru::kSize});
  // Read after the clearing, so the field below is the only part of this byte that starts out
  // nonzero. The mask is removed before the new value goes in, so the field is replaced and not
  // merged.
  const u32 mode = rt::read8(cpu, r + ru::mode_byte);
  rt::write8(cpu, r + ru::mode_byte, u8((mode & ~ru::kMask3to5) | (4 << 2)));
  rt::write8(cpu, r + ru::self_destruct_score, 0);
  rt::write8(cpu, r + ru::item_setting, 2);
  // All 64 bits are set, which excludes no item kind.
  rt::write64(cpu, r + ru::item_kind_mask, ~u64(0));
  rt::write32(cpu, r + ru::item_word_28, 0);
  set_flag(cpu, r, ru::default_flag_40, true);
  set_flag(cpu, r, ru::default_flag_04, true);
  set_flag(cpu, r, ru::frame_flag_08, true);
  set_flag(cpu, r, ru::unpause_flag_80, true);
  set_flag(cpu, r, ru::timer_flag_02, false);
  set_flag(cpu, r, ru::status_flag_04, true);
  set_flag(cpu, r, ru::status_flag_02, true);
  // Neutral ratios, again written as the bits of 1.0f.
  rt::write32(cpu, r + ru::ratio_2c, kOne);
  rt::write32(cpu, r + ru::damage_ratio, kOne);
  rt::write32(cpu, r + ru::game_speed, kOne);
  set_flag(cpu, r, ru::mode_flag_02, true);
  set_flag(cpu, r, ru::mode_flag_01, true);
  rt::write8(cpu, r + ru::controller_0d, 110);
  rt::write8(cpu, r + ru::reserved_0a, 0);
}

void gm_InitVsMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  namespace ss = match_start::saved_setup;
  const u32 v = cpu.regs.gpr[3];
  const u32 data = v + ss::start_data;
  // The rules at the head of the start data are filled first and then the player records behind
  // them; each routine clears its own part before it writes.
  call_from<at::gm_InitVsMode, at::gm_SetupRulesDefaults>(cpu, {data});
  for (u32 i = 0; i < match_start::kPlayers; ++i)
    call_from<at::gm_InitVsMode, at::gm_SetupPlayerDefaults>(
        cpu, {data + match_start::players + match_start::player::kSize * i});
  // 255 matches no slot or stage index, so the three remembered values start as none.
  rt::write8(cpu, v + ss::last_stage_picker, 255);
  rt::write8(cpu, v + ss::last_stage_index, 255);
  rt::write8(cpu, v + ss::last_placed_human, 255);
}

// The human players' input ratings of a match result.
constexpr u32 kResultInputRating = 0x0E;  // u16 in a MatchPlayerResult

void gm_801688AC(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 sum = 0;
  // Only entries of type 0 are added, so computer players and empty slots do not raise the sum.
  for (u32 i = 0; i < kResultSlots; ++i) {
    const u32 entry = record + kResultPlayers + kResultPlayerSize * i;
    if (rt::read8(cpu, entry) == 0) sum += rt::read16(cpu, entry + kResultInputRating);
  }
  cpu.regs.gpr[3] = sum;
}

void gm_80168940(Cpu& cpu) {
  // Looks at the first player entry only. If it is not human the answer is 0, the same as for a
  // rating of 0.
  const u32 entry = cpu.regs.gpr[3] + kResultPlayers;
  cpu.regs.gpr[3] = rt::read8(cpu, entry) != 0 ? 0 : rt::read16(cpu, entry + kResultInputRating);
}

// Element i of each of a model set's three animation arrays, attached to the joint tree.
template <u32 Self>
void attach_model_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint = cpu.regs.gpr[3];
  const u32 set = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  u32 anims[3];
  for (u32 k = 0; k < 3; ++k) {
    // The three array pointers sit at offsets 4, 8 and 12 of the set. A set may lack an array, and
    // the call then gets 0 for that kind of animation.
    const u32 array = rt::read32(cpu, set + 4 + 4 * k);
    anims[k] = array != 0 ? rt::read32(cpu, array + 4 * i) : 0;
  }
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {joint, anims[0], anims[1], anims[2]});
}

void gm_8016895C(Cpu& cpu) { attach_model_animation<at::gm_8016895C>(cpu); }
void fn_801689E4(Cpu& cpu) { attach_model_animation<at::fn_801689E4>(cpu); }

// Unpacks entry i of a scene description into a 32-byte record.
void fn_80168A6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  // The parts below are copied only when the description has them, so the clearing is what makes a
  // missing part read as 0.
  call_from<at::fn_80168A6C, at::memzero>(cpu, {dst, 32});
  // The description starts with a pointer to an array of pointers. Entry i is followed when it is
  // not null, and its four words become the first 16 bytes of the record.
  if (rt::read32(cpu, rt::read32(cpu, src) + 4 * i) != 0)
    for (u32 w = 0; w < 4; ++w) rt::write32(cpu, dst + 4 * w, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, src) + 4 * i) + 4 * w));
  // An optional pair of words fills 0x14 and 0x18, between the two words at 0x10 and 0x1C that are
  // copied unconditionally.
  const u32 pair = rt::read32(cpu, src + 4);
  if (pair != 0) {
    rt::write32(cpu, dst + 0x14, rt::read32(cpu, pair));
    rt::write32(cpu, dst + 0x18, rt::read32(cpu, pair + 4));
  }
  rt::write32(cpu, dst + 0x10, rt::read32(cpu, src + 0x08));
  rt::write32(cpu, dst + 0x1C, rt::read32(cpu, src + 0x0C));
}

// The stock-icon frame of a character kind and costume.
void gm_80168B34(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  const u32 fighter = cpu.regs.gpr[4];
  const u32 costume = cpu.regs.gpr[5];
  // Icons come in rows of 30 frames, one row a costume, and the kind selects the place within a
  // row.
  constexpr u32 kCostumeFrames = 30;
  u32 base = 0;
  switch (kind) {
    case 18:
    case 19: base = fighter == 7 ? 25 : 18; break;
    // The kinds that return here have one fixed frame, whatever their costume.
    case 26: set_f1(cpu, 28.0); return;
    case 27:
    case 28: set_f1(cpu, 26.0); return;
    case 29: set_f1(cpu, 58.0); return;
    case 30: set_f1(cpu, 27.0); return;
    case 31: set_f1(cpu, 59.0); return;
    case 32: base = 14; break;
    // Kinds 18 and 19 share place 18, so those above 19 move down by one: kind 20 in costume 2 is
    // 19 + 30 * 2 = frame 79. Kind 25 thus takes place 24 and leaves 25 for the paired case above.
    default: base = i32(kind) > 19 ? kind - 1 : kind; break;
  }
  set_f1(cpu, ppc::to_single(int_to_float<at::gm_80168B34>(cpu, 0, base + kCostumeFrames * costume, true)));
}

void gm_80168BF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80168BF8;
  const u32 slot = cpu.regs.gpr[3];
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot});
  const u32 costume = call_from<self, at::Player_GetCostumeId>(cpu, {slot});
  const u32 fighter = call_from<self, at::Player_80036394>(cpu, {slot});
  // The callee leaves the frame in f1, which is this routine's result too; nothing may touch f1
  // after this call.
  call_from<self, at::gm_80168B34>(cpu, {kind, fighter, costume});
}

// The announcer's call of a character kind.
void gm_80168C5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kSilent = 0;
  // Indexed directly by character kind. The zeros at kinds 27 and 28 mean that there is nothing to
  // say for them.
  constexpr u32 kCalls[] = {510000, 510001, 510005, 510010, 510015, 510016, 510018, 510020, 510021, 510022,
                            510024, 510026, 510027, 510029, 510011, 510013, 510030, 510031, 510033, 510032,
                            510004, 510019, 510002, 510012, 510028, 510006, 510025, kSilent, kSilent, 510008};
  const u32 kind = cpu.regs.gpr[3];
  // Kinds from 30 up have no entry. The comparison is unsigned, so a negative kind is turned away
  // here as well.
  if (kind >= std::size(kCalls) || kCalls[kind] == kSilent) return;
  call_from<at::gm_80168C5C, at::lbAudioAx_800243F4>(cpu, {kCalls[kind]});
}

void fn_80168E54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  const u32 fighter = cpu.regs.gpr[4] & 0xFF;
  const u32 type = cpu.regs.gpr[5] & 0xFF;
  // With r6 set, a sound chosen by the type replaces the character call, and a type above 2 plays
  // nothing.
  if ((cpu.regs.gpr[6] & 0xFF) != 0) {
    constexpr u32 kSounds[] = {50004, 50002, 50003};
    if (type < std::size(kSounds)) call_from<at::fn_80168E54, at::lbAudioAx_800237A8>(cpu, {kSounds[type], 127, 64});
    return;
  }
  // The kinds 18 and 19 are corrected by the fighter actually present: 18 with fighter 7 is
  // announced as 19, and 19 with fighter 19 as 18. Other kinds go through as signed bytes.
  u32 call_kind = sign_extend8(kind);
  if (kind == 18 && fighter == 7)
    call_kind = 19;
  else if (kind == 19 && fighter == 19)
    call_kind = 18;
  call_from<at::fn_80168E54, at::gm_80168C5C>(cpu, {call_kind});
}

// The number of calls to wait between two sounds. The call that finds 0 plays and reloads the
// counter, so the sound comes on every 769th call.
constexpr u32 kPeriodicSoundWait = 768;

void fn_80168F2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 left = rt::read16(cpu, at::lbl_804D659A);
  if (left != 0) {
    rt::write16(cpu, at::lbl_804D659A, u16(left - 1));
    return;
  }
  rt::write16(cpu, at::lbl_804D659A, kPeriodicSoundWait);
  call_from<at::fn_80168F2C, at::lbAudioAx_80023870>(cpu, {126, 127, 64, 1});
}

// With the counter at 0, the next call of fn_80168F2C plays at once instead of finishing the wait.
void fn_80168F7C(Cpu& cpu) { rt::write16(cpu, at::lbl_804D659A, 0); }

// Loads the announcer's sound bank under one of two masks.
template <u32 Self>
void load_announcer_bank(Cpu& cpu, u32 mask) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kBank = 18;
  call_from<Self, at::lbAudioAx_80026F2C>(cpu, {kBank});
  // r5 and r6 carry the high and low words of a 64-bit mask. Such an argument starts at an odd
  // register here, so r4 is skipped and the pair is set by hand. This has to follow the first
  // call, which could overwrite them.
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = mask;
  call_from<Self, at::lbAudioAx_8002702C>(cpu, {2});
  call_from<Self, at::lbAudioAx_80027168>(cpu);
  call_from<Self, at::lbAudioAx_80027648>(cpu);
}

void gm_80168F88(Cpu& cpu) { load_announcer_bank<at::gm_80168F88>(cpu, 16); }
void gm_LoadAnnouncer(Cpu& cpu) { load_announcer_bank<at::gm_LoadAnnouncer>(cpu, 32); }

// The per-kind costume table: four bytes a kind, kinds 0 to 25.
template <u32 Byte>
void kind_table_byte(Cpu& cpu) {
  constexpr u32 kLastKind = 25;
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  // Kinds above 25 have no row and answer 0, so a costume count of 0 can also mean a kind outside
  // the table. The table is read by CKind, with no conversion.
  cpu.regs.gpr[3] = kind > kLastKind ? 0 : rt::read8(cpu, at::lbl_803D51A0 + 4 * kind + Byte);
}

void gm_GetNumCostumesForCKind(Cpu& cpu) { kind_table_byte<0>(cpu); }
void gm_80169264(Cpu& cpu) { kind_table_byte<1>(cpu); }
// Reads byte 3, and the routine after it byte 2: the order of the routines is not the order of the
// bytes.
void gm_80169290(Cpu& cpu) { kind_table_byte<3>(cpu); }
void gm_801692BC(Cpu& cpu) { kind_table_byte<2>(cpu); }

// A saved time in seconds as a date record.
void gm_801692E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 seconds = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 tm = cpu.regs.gpr[1] + 8;
  // The broken-down time is written to the guest stack, 8 bytes into the frame, as one word for
  // each part.
  call_from<at::gm_801692E8, at::lbTime_8000B028>(cpu, {tm, seconds});
  constexpr u32 kSecond = 0x00, kMinute = 0x04, kHour = 0x08, kDay = 0x0C, kMonth = 0x10, kYear = 0x14;
  rt::write16(cpu, out + 0x00, u16(rt::read32(cpu, tm + kYear)));
  // The month counts from 0 in the broken-down time and from 1 in the record. The year goes out as
  // a halfword and the remaining parts as bytes, 7 bytes in all.
  rt::write8(cpu, out + 0x02, u8(rt::read32(cpu, tm + kMonth) + 1));
  rt::write8(cpu, out + 0x03, u8(rt::read32(cpu, tm + kDay)));
  rt::write8(cpu, out + 0x04, u8(rt::read32(cpu, tm + kHour)));
  rt::write8(cpu, out + 0x05, u8(rt::read32(cpu, tm + kMinute)));
  const i32 second = i32(rt::read32(cpu, tm + kSecond));
  // A second of 60 or more, as a leap second would give, is stored as 59 so that the record stays
  // within 0 to 59.
  rt::write8(cpu, out + 0x06, u8(second < 60 ? second : 59));
}

namespace rk = rt::return_kind;
// Each row gives a guest address, the function that runs for it and the form of its result: a full
// register, a byte, a halfword, f1 or none. The rows have to stay in ascending address order, so a
// new routine goes in at its place and not at the end.
constexpr Port kPorts[] = {
    {at::gm_801601C4, gm_801601C4, rk::r3},
    {at::gm_80160244, gm_80160244, rk::r3},
    {at::gm_801602C0, gm_801602C0, rk::none},
    {at::gm_801603B0, gm_801603B0, rk::none},
    {at::fn_80160400, fn_80160400, rk::r3},
    {at::gm_80160438, gm_80160438, rk::r3},
    {at::gm_80160474, gm_80160474, rk::r3},
    {at::gm_801604DC, gm_801604DC, rk::r3},
    {at::gm_80160564, gm_80160564, rk::r3},
    {at::gm_SelKindToUnlockIndex, gm_SelKindToUnlockIndex, rk::r3_byte},
    {at::gm_CKindToUnlockIndex, gm_CKindToUnlockIndex, rk::r3_byte},
    {at::gm_GetCKindByUnlockIndex, gm_GetCKindByUnlockIndex, rk::r3_byte},
    {at::fn_80160710, fn_80160710, rk::r3_byte},
    {at::gm_GetChallengerStKind, gm_GetChallengerStKind, rk::r3},
    {at::fn_801607A8, fn_801607A8, rk::r3_byte},
    {at::fn_801607F4, fn_801607F4, rk::r3_byte},
    {at::fn_80160840, fn_80160840, rk::r3_byte},
    {at::gm_80160854, gm_80160854, rk::r3},
    {at::gm_80160968, gm_80160968, rk::none},
    {at::gm_80160980, gm_80160980, rk::r3},
    {at::fn_801609E0, fn_801609E0, rk::r3},
    {at::gm_80160A60, gm_80160A60, rk::r3},
    {at::gm_80160B40, gm_80160B40, rk::none},
    {at::gm_80160C90, gm_80160C90, rk::none},
    {at::fn_80160DE8, fn_80160DE8, rk::none},
    {at::fn_80160F58, fn_80160F58, rk::f1},
    {at::gm_801623D8, gm_801623D8, rk::r3},
    {at::gm_801623FC, gm_801623FC, rk::none},
    {at::gm_8016247C, gm_8016247C, rk::r3},
    {at::gm_80162574, gm_80162574, rk::none},
    {at::gm_SetupHumanResultsScreen, gm_SetupHumanResultsScreen, rk::none},
    {at::gm_GetVsPlayMatchTotal, gm_GetVsPlayMatchTotal, rk::r3},
    {at::gm_80162800, gm_80162800, rk::r3},
    {at::gm_SetupResultsScreenPlayTime, gm_SetupResultsScreenPlayTime, rk::none},
    {at::gm_80162968, gm_80162968, rk::r3},
    {at::gm_801629B4, gm_801629B4, rk::r3},
    {at::gm_GetPlayTime, gm_GetPlayTime, rk::r3},
    {at::gm_80162A4C, gm_80162A4C, rk::r3},
    {at::gm_80162A98, gm_80162A98, rk::r3},
    {at::gm_RecordSelfDestructs, gm_RecordSelfDestructs, rk::none},
    {at::gm_IncrementPowerCount, gm_IncrementPowerCount, rk::none},
    {at::gm_80162BD8, gm_80162BD8, rk::r3},
    {at::fn_80162BFC, fn_80162BFC, rk::r3},
    {at::gm_80162C48, gm_80162C48, rk::r3},
    {at::fn_80162CCC, fn_80162CCC, rk::r3},
    {at::gm_80162D1C, gm_80162D1C, rk::r3},
    {at::gm_80162D6C, gm_80162D6C, rk::r3_byte},
    {at::gm_80162DD4, gm_80162DD4, rk::r3},
    {at::fn_80162DF8, fn_80162DF8, rk::r3},
    {at::gm_80162E44, gm_80162E44, rk::r3},
    {at::gm_80162EC8, gm_80162EC8, rk::r3},
    {at::gm_80162F18, gm_80162F18, rk::r3},
    {at::gm_80162F68, gm_80162F68, rk::r3_byte},
    {at::gm_80162FD0, gm_80162FD0, rk::r3},
    {at::fn_80162FF4, fn_80162FF4, rk::r3},
    {at::gm_80163040, gm_80163040, rk::r3},
    {at::fn_801630C4, fn_801630C4, rk::r3},
    {at::gm_80163114, gm_80163114, rk::r3},
    {at::gm_80163164, gm_80163164, rk::r3_byte},
    {at::gm_801631CC, gm_801631CC, rk::r3},
    {at::gm_801631F0, gm_801631F0, rk::r3},
    {at::gm_80163274, gm_80163274, rk::r3_half},
    {at::gm_80163298, gm_80163298, rk::r3},
    {at::gm_8016332C, gm_8016332C, rk::r3},
    {at::gm_80163374, gm_80163374, rk::none},
    {at::gm_801634D4, gm_801634D4, rk::r3},
    {at::gm_8016365C, gm_8016365C, rk::r3},
    {at::gm_80163690, gm_80163690, rk::r3},
    {at::gm_801636D8, gm_801636D8, rk::none},
    {at::gm_80163838, gm_80163838, rk::r3},
    {at::gm_801639C0, gm_801639C0, rk::r3},
    {at::gm_801639F4, gm_801639F4, rk::r3},
    {at::gm_80163A3C, gm_80163A3C, rk::none},
    {at::gm_80163B9C, gm_80163B9C, rk::r3},
    {at::fn_80163D24, fn_80163D24, rk::r3},
    {at::fn_80163D74, fn_80163D74, rk::r3},
    {at::gm_Get3MinMultimanHighscore, gm_Get3MinMultimanHighscore, rk::r3_half},
    {at::gm_Get3MinMultimanTotalHighscore, gm_Get3MinMultimanTotalHighscore, rk::r3},
    {at::gm_Get15MinMultimanHighscore, gm_Get15MinMultimanHighscore, rk::r3_half},
    {at::gm_Get15MinMultimanTotalHighscore, gm_Get15MinMultimanTotalHighscore, rk::r3},
    {at::gm_GetEndlessHighscore, gm_GetEndlessHighscore, rk::r3},
    {at::gm_GetEndlessTotalHighscore, gm_GetEndlessTotalHighscore, rk::r3},
    {at::gm_GetCruelHighscore, gm_GetCruelHighscore, rk::r3},
    {at::gm_GetCruelTotalHighscore, gm_GetCruelTotalHighscore, rk::r3},
    {at::fn_80163FA4, fn_80163FA4, rk::r3},
    {at::gm_SelKindToCKind, gm_SelKindToCKind, rk::r3_byte},
    {at::gm_CKindToSelKind, gm_CKindToSelKind, rk::r3_byte},
    {at::gm_8016403C, gm_8016403C, rk::r3},
    {at::fn_801640B0, fn_801640B0, rk::none},
    {at::fn_8016419C, fn_8016419C, rk::f1},
    {at::fn_801641B4, fn_801641B4, rk::f1},
    {at::gm_801641CC, gm_801641CC, rk::r3_half},
    {at::gm_801641E4, gm_801641E4, rk::none},
    {at::gm_IsStageUnlocked, gm_IsStageUnlocked, rk::r3},
    {at::fn_801642A0, fn_801642A0, rk::r3},
    {at::gm_80164330, gm_80164330, rk::r3},
    {at::gm_80164430, gm_80164430, rk::r3},
    {at::gm_80164504, gm_80164504, rk::none},
    {at::gm_80164600, gm_80164600, rk::r3},
    {at::gm_8016468C, gm_8016468C, rk::none},
    {at::gm_801647D0, gm_801647D0, rk::none},
    {at::gm_801647F8, gm_801647F8, rk::r3},
    {at::gm_IsCKindUnlocked, gm_IsCKindUnlocked, rk::r3},
    {at::gm_UnlockCKind, gm_UnlockCKind, rk::none},
    {at::gm_80164A0C, gm_80164A0C, rk::none},
    {at::gm_80164ABC, gm_80164ABC, rk::r3},
    {at::fn_80164B48, fn_80164B48, rk::r3},
    {at::gm_80164F18, gm_80164F18, rk::none},
    {at::gm_8016505C, gm_8016505C, rk::none},
    {at::gm_80165084, gm_80165084, rk::r3},
    {at::fn_801650E8, fn_801650E8, rk::none},
    {at::gm_EnablePlayerPauseCamera, gm_EnablePlayerPauseCamera, rk::none},
    {at::fn_80165190, fn_80165190, rk::none},
    {at::fn_801651FC, fn_801651FC, rk::none},
    {at::gm_80165268, gm_80165268, rk::none},
    {at::gm_80165290, gm_80165290, rk::none},
    {at::fn_801652B0, fn_801652B0, rk::none},
    {at::fn_801652D8, fn_801652D8, rk::r3},
    {at::gm_80165388, gm_80165388, rk::r3},
    {at::gm_801653C8, gm_801653C8, rk::none},
    {at::fn_801653E8, fn_801653E8, rk::f1},
    {at::fn_80165418, fn_80165418, rk::r3},
    {at::fn_801654A0, fn_801654A0, rk::r3},
    {at::fn_80165548, fn_80165548, rk::r3},
    {at::fn_801656A8, fn_801656A8, rk::r3},
    {at::fn_8016588C, fn_8016588C, rk::r3},
    {at::fn_80165AC0, fn_80165AC0, rk::r3},
    {at::fn_80165D60, fn_80165D60, rk::r3},
    {at::fn_80165E7C, fn_80165E7C, rk::none},
    {at::fn_80165FA4, fn_80165FA4, rk::r3},
    {at::fn_801661E0, fn_801661E0, rk::r3},
    {at::fn_80166A8C, fn_80166A8C, rk::f1},
    {at::fn_80166CBC, fn_80166CBC, rk::r3},
    {at::gm_80166CCC, gm_80166CCC, rk::none},
    {at::gm_MatchHasMultipleWinners, gm_MatchHasMultipleWinners, rk::r3},
    {at::fn_80167194, fn_80167194, rk::r3},
    {at::fn_8016719C, fn_8016719C, rk::none},
    {at::gm_80167320, gm_80167320, rk::none},
    {at::gm_80167470, gm_80167470, rk::none},
    {at::gm_801674C4, gm_801674C4, rk::none},
    {at::fn_8016758C, fn_8016758C, rk::none},
    {at::fn_80167638, fn_80167638, rk::r3},
    {at::gm_801677C0, gm_801677C0, rk::none},
    {at::gm_801677E8, gm_801677E8, rk::none},
    {at::gm_801677F0, gm_801677F0, rk::r3_byte},
    {at::gm_RumbleEnabledForPlayer, gm_RumbleEnabledForPlayer, rk::r3},
    {at::gm_80167858, gm_80167858, rk::none},
    {at::gm_801678F8, gm_801678F8, rk::none},
    {at::gm_SetupPlayerDefaults, gm_SetupPlayerDefaults, rk::none},
    {at::gm_SetupAllPlayerDefaults, gm_SetupAllPlayerDefaults, rk::none},
    {at::gm_SetupRulesDefaults, gm_SetupRulesDefaults, rk::none},
    {at::gm_InitVsMode, gm_InitVsMode, rk::none},
    {at::gm_801688AC, gm_801688AC, rk::r3},
    {at::gm_80168940, gm_80168940, rk::r3},
    {at::gm_8016895C, gm_8016895C, rk::none},
    {at::fn_801689E4, fn_801689E4, rk::none},
    {at::fn_80168A6C, fn_80168A6C, rk::none},
    {at::gm_80168B34, gm_80168B34, rk::f1},
    {at::gm_80168BF8, gm_80168BF8, rk::f1},
    {at::gm_80168C5C, gm_80168C5C, rk::none},
    {at::fn_80168E54, fn_80168E54, rk::none},
    {at::fn_80168F2C, fn_80168F2C, rk::none},
    {at::fn_80168F7C, fn_80168F7C, rk::none},
    {at::gm_80168F88, gm_80168F88, rk::none},
    {at::gm_LoadAnnouncer, gm_LoadAnnouncer, rk::none},
    {at::gm_GetNumCostumesForCKind, gm_GetNumCostumesForCKind, rk::r3_byte},
    {at::gm_80169264, gm_80169264, rk::r3_byte},
    {at::gm_80169290, gm_80169290, rk::r3_byte},
    {at::gm_801692BC, gm_801692BC, rk::r3_byte},
    {at::gm_801692E8, gm_801692E8, rk::none},
};
// A row out of order stops the build here rather than causing trouble once the table is in use.
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside the unnamed namespace. Until it has run, the Cpu has not been given
// any of these bodies.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
