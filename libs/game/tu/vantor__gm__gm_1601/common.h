/*
 * Gathers the guest addresses, record offsets and inline steps with which ports of guest routines
 * read and change save data, match results, text and camera state. Guest pointers stay plain u32
 * numbers: an accessor call usually yields a record's address, and a helper then reads or writes
 * at an offset from it. Arguments arrive in guest registers from r3 upward and results go back in
 * r3. Calls pass through call_from, whose template arguments name the caller, the target and,
 * where one caller reaches a target from several places, a site number. Because a call may
 * overwrite registers, arguments needed afterwards are copied to locals first.
 */
#pragma once
// What the persistent-data helpers share: the guest addresses, the record
// fields and the steps that several topics use, and the ports the unit
// registers.
#include <iterator>

#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/code_address.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/quantized.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace at {
// These constants are guest addresses in rising order, routines first and data from lbl_803B7808
// on. Keep the at:: prefix in use: at::sprintf is a number to pass to call_from, while a port such
// as gm_801601C4 also exists as a host function under the same bare name.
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
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 Player_GetTotalCoins = 0x80033E4C;
constexpr u32 Player_GetUnk98 = 0x80033F38;
constexpr u32 Player_GetUnk9C = 0x80034024;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 Player_GetFalls = 0x80034CA4;
constexpr u32 Player_GetKOsByPlayerIndex = 0x80034F24;
constexpr u32 Player_GetMatchFrameCount = 0x80035114;
constexpr u32 Player_GetSelfDestructs = 0x8003521C;
constexpr u32 Player_800353BC = 0x800353BC;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 Player_80036394 = 0x80036394;
constexpr u32 Player_GetJoystickCountByIndex = 0x80036650;
constexpr u32 pl_80039450 = 0x80039450;
constexpr u32 pl_8003E39C = 0x8003E39C;
constexpr u32 pl_80040900 = 0x80040900;
constexpr u32 pl_80040924 = 0x80040924;
constexpr u32 pl_80040948 = 0x80040948;
constexpr u32 pl_80040A04 = 0x80040A04;
constexpr u32 pl_80040A30 = 0x80040A30;
constexpr u32 pl_80040A54 = 0x80040A54;
constexpr u32 pl_80040A78 = 0x80040A78;
constexpr u32 pl_80040A9C = 0x80040A9C;
constexpr u32 pl_80040AF0 = 0x80040AF0;
constexpr u32 pl_80040B18 = 0x80040B18;
constexpr u32 pl_80040B3C = 0x80040B3C;
constexpr u32 pl_80040B64 = 0x80040B64;
constexpr u32 pl_80040BD8 = 0x80040BD8;
constexpr u32 pl_80040BFC = 0x80040BFC;
constexpr u32 pl_80040C24 = 0x80040C24;
constexpr u32 pl_80040C48 = 0x80040C48;
constexpr u32 pl_80040C6C = 0x80040C6C;
constexpr u32 pl_80040C90 = 0x80040C90;
constexpr u32 pl_80040CB4 = 0x80040CB4;
constexpr u32 pl_80040CD8 = 0x80040CD8;
constexpr u32 pl_80040CFC = 0x80040CFC;
constexpr u32 pl_80040D20 = 0x80040D20;
constexpr u32 pl_80040D44 = 0x80040D44;
constexpr u32 pl_80040D68 = 0x80040D68;
constexpr u32 pl_80040DB8 = 0x80040DB8;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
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
constexpr u32 gmMainLib_8015CE44 = 0x8015CE44;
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
constexpr u32 gmMainLib_8015ED30 = 0x8015ED30;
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
constexpr u32 fn_80161004 = 0x80161004;
constexpr u32 fn_80161154 = 0x80161154;
constexpr u32 fn_80161C90 = 0x80161C90;
constexpr u32 fn_80162068 = 0x80162068;
constexpr u32 fn_80162170 = 0x80162170;
constexpr u32 gm_801623A4 = 0x801623A4;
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
constexpr u32 gm_80166378 = 0x80166378;
constexpr u32 fn_80166A8C = 0x80166A8C;
constexpr u32 gm_80166A98 = 0x80166A98;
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
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_80167FC4 = 0x80167FC4;
constexpr u32 gm_801685D4 = 0x801685D4;
constexpr u32 gm_80168638 = 0x80168638;
constexpr u32 gm_80168710 = 0x80168710;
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
constexpr u32 fn_80169000 = 0x80169000;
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
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_GetStKind = 0x8016B004;
constexpr u32 gm_8016B094 = 0x8016B094;
constexpr u32 gm_8016B0E8 = 0x8016B0E8;
constexpr u32 fn_8016B5B0 = 0x8016B5B0;
constexpr u32 fn_8016B728 = 0x8016B728;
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
constexpr u32 mnSelStageRandom = 0x8025BBD4;
constexpr u32 mnStageSel_8025BC08 = 0x8025BC08;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 ifStatus_802F6788 = 0x802F6788;
constexpr u32 Toy_8030813C = 0x8030813C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 tul_80392528 = 0x80392528;
constexpr u32 tul_80398310 = 0x80398310;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 lbl_803B7808 = 0x803B7808;
constexpr u32 lbl_803B7844 = 0x803B7844;
constexpr u32 lbl_803B7864 = 0x803B7864;
constexpr u32 selkind_to_ckind_map = 0x803B7888;
// A byte table indexed by the low byte of a character kind. The next address listed is 36 bytes
// further on, so an index above 35 reads into the unlock table that follows.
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
// Start of the two linked debug text records, which together take 0x110 bytes from here.
constexpr u32 lbl_8046B378 = 0x8046B378;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 lbl_804D6598 = 0x804D6598;
constexpr u32 lbl_804D659A = 0x804D659A;
}  // namespace at
// The two unlock tables: 11 entries each, searched from the first.
struct UnlockTable {
  // Guest address of the first entry. The entries are packed, so entry i starts at base + stride *
  // i.
  u32 base;
  u32 stride;
};
// Eleven entries of 6 bytes take 66 bytes and end at 0x803B790A, just below the stage table.
// Changing a stride or the shared entry count would make a search run over the wrong bytes.
constexpr UnlockTable kCharacterUnlocks{at::lbl_803B78C8, 6};
constexpr UnlockTable kStageUnlocks{at::lbl_803B790C, 3};
constexpr u32 kUnlockEntries = 11;
// Character unlock entry fields.
constexpr u32 kUnlockIndex = 0x0;
constexpr u32 kUnlockSelKind = 0x1;
constexpr u32 kUnlockEvent = 0x2;
// The one two-byte field of an entry. field_or reads single bytes, so this field needs its own
// 16-bit read at the address from find_entry.
constexpr u32 kChallengerStKind = 0x4;  // u16
// Stage unlock entry fields.
constexpr u32 kStageUnlockIndex = 0x0;
constexpr u32 kStageId = 0x1;
constexpr u32 kStageEvent = 0x2;
// One past the last valid index, since the entries are numbered 0 to 10. Lookups return it for a
// character or stage without an unlock entry, and callers must test for it before using the index
// as a mask bit.
constexpr u32 kNoUnlock = 11;
constexpr u32 kNoEvent = 66;
constexpr u32 kNoStageId = 111;
// This fallback does not fit in a byte, so it cannot be confused with a value that came from a
// byte field.
constexpr u32 kNoChallengerStKind = 0x148;
constexpr u32 kNoUnlockSelKind = 25;
// The first entry whose key byte equals `key` (compared as a whole word, so
// a key above 255 never matches), 0 when none does.
inline u32 find_entry(Cpu& cpu, UnlockTable table, u32 key_field, u32 key) {
  // The walk goes upward and returns at once, so with duplicate keys the lowest entry wins. The
  // result is a guest address, which leaves 0 free to mean that nothing matched.
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    const u32 entry = table.base + table.stride * i;
    if (rt::read8(cpu, entry + key_field) == key) return entry;
  }
  return 0;
}
inline u32 field_or(Cpu& cpu, UnlockTable table, u32 key_field, u32 key, u32 result_field, u32 fallback) {
  const u32 entry = find_entry(cpu, table, key_field, key);
  // The fallback is returned as given and may exceed 255, whereas a found field is a zero-extended
  // byte. The entry test has to come first, because a missed search gives address 0.
  return entry == 0 ? fallback : rt::read8(cpu, entry + result_field);
}
inline u32 unlock_index_of_selkind(Cpu& cpu, u32 selkind) {
  return field_or(cpu, kCharacterUnlocks, kUnlockSelKind, selkind, kUnlockIndex, kNoUnlock);
}
inline u32 unlock_index_of_ckind(Cpu& cpu, u32 ckind) {
  // Two lookups in a row: the map turns the character kind into a select kind, and that is the key
  // of the unlock search. Only the low byte counts, so 0x105 is looked up as 5.
  return unlock_index_of_selkind(cpu, rt::read8(cpu, at::ckind_to_selkind_map + (ckind & 0xFF)));
}
// The stage search compares the low byte of the stage id.
template <u32 Self>
inline u32 unlock_index_of_stkind(Cpu& cpu, u32 stkind) {
  const u32 id = call_from<Self, at::Stage_8022519C>(cpu, {stkind & 0xFFFF});
  // Masking is needed because find_entry compares whole words: an id of 0x10C is searched as 0x0C,
  // while unmasked it could never equal a byte.
  return field_or(cpu, kStageUnlocks, kStageId, id & 0xFF, kStageUnlockIndex, kNoUnlock);
}
// The low word of the 64-bit value 1 << n.
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 bit_of(Cpu& cpu, u32 n) {
  // The routine takes a 64-bit value as a high and low word and leaves its result in r3 and r4, so
  // the low word must be taken from r4. For n = 3 this gives 8; for n = 32 the bit lies in r3 and
  // the result is 0.
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  return cpu.regs.gpr[4];
}
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 mask_has(Cpu& cpu, u32 mask, u32 n) {
  // The mask argument is the address of a 16-bit word, not its contents. As only 16 bits are read,
  // an n of 16 or more gives 0.
  const u32 m = rt::read16(cpu, mask);
  return (bit_of<Self, K>(cpu, n) & m) != 0 ? 1 : 0;
}
template <u32 Self>
inline void mask_set(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  // The word was read before the guest call and is stored back whole, so the other bits survive:
  // 0x0005 with n = 1 becomes 0x0007. The cast to 16 bits drops a bit for n of 16 or more, and the
  // word is then written back unchanged.
  rt::write16(cpu, mask, u16(m | bit_of<Self>(cpu, n)));
}
template <u32 Self>
inline void mask_clear(Cpu& cpu, u32 mask, u32 n) {
  const u32 m = rt::read16(cpu, mask);
  // The inverted bit removes only position n: 0x0007 with n = 1 becomes 0x0005. A bit already
  // clear stays clear.
  rt::write16(cpu, mask, u16(m & ~bit_of<Self>(cpu, n)));
}
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 characters_mask(Cpu& cpu) {
  // Yields the guest address of the mask. Callers such as mask_has and mask_set do the reading and
  // writing themselves.
  return call_from<Self, at::gmMainLib_GetUnlockedCharactersBitmaskPtr, K>(cpu);
}
template <u32 Self>
inline u32 stages_mask(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_8015EDA4>(cpu);
}
// The mask-wide steps, on the characters or the stages mask.
template <u32 Self, u32 (*Mask)(Cpu&)>
inline void all_unlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The mask accessor runs once, and its address serves the whole loop, while mask_has reads the
  // word afresh for each index.
  const u32 mask = Mask(cpu);
  for (u32 i = 0; i < kUnlockEntries; ++i) {
    // The first clear bit settles the answer as 0, so later bits are neither read nor shifted.
    // Only bits 0 to 10 count: 0x07FF passes and 0x07FE fails at index 0.
    if (mask_has<Self>(cpu, mask, i) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = 1;
}
template <u32 Self, u32 (*Mask)(Cpu&)>
inline void unlock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = Mask(cpu);
  // Eleven separate read, shift and store rounds set bits 0 to 10. From an empty mask the word
  // ends as 0x07FF, and bits 11 to 15 keep what they held.
  for (u32 i = 0; i < kUnlockEntries; ++i) mask_set<Self>(cpu, mask, i);
}
template <u32 (*Mask)(Cpu&)>
inline void lock_all(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // This clears the entire 16-bit word, including bits 11 to 15, which unlock_all leaves alone.
  rt::write16(cpu, Mask(cpu), 0);
}
inline void set_byte_result(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value & 0xFF; }
constexpr f64 kBalanceSpan = 200.0;
constexpr f64 kPercent = 100.0;
constexpr f64 kHalf = 50.0;
constexpr f64 kFullLevel = 127.0;
constexpr u32 kFullLevelWord = 127;
// Shifts a balance of -100 to 100 onto 0 to 200, the range that kBalanceSpan divides by.
constexpr u32 kBalanceOffset = 100;
constexpr u32 kTableEnd = 0x21;
// Bit 7 of the low byte is copied upward and the higher input bits are ignored: 0x9C becomes
// 0xFFFFFF9C, which is -100, and 0x164 becomes 0x64.
inline u32 sign_extend8(u32 v) { return u32(i32(i8(u8(v)))); }
// Both halves of the paired-single register get the value, so guest code that reads either half
// finds the same number.
inline void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = value; }
// The balance's position in percent: 0 at -100, 50 at the centre.
template <u32 Self>
inline f64 balance_position(Cpu& cpu, u32 r3) {
  // The sum is made in 32-bit arithmetic that wraps, so -100 held as 0xFFFFFF9C plus 100 gives
  // exactly 0. A balance of 50 becomes 150, then 0.75, then 75 percent.
  const f64 x = int_to_float<Self>(cpu, 0, sign_extend8(r3) + kBalanceOffset, true);
  return ppc::fmuls(ppc::fdivs(x, kBalanceSpan), kPercent);
}
// The level that falls as the balance goes towards 100.
template <u32 Self, u32 K>
inline u32 level_falling_right(Cpu& cpu, f64 p) {
  // From the centre leftward the level is full. The negated comparison also sends a NaN here, so
  // it never reaches the conversion to an integer.
  if (!(p > kHalf)) return kFullLevelWord;
  // Above 50 the level falls in a straight line to 0 at 100: for p = 75, 25 / 50 * 127 gives 63.5
  // before the conversion. Each step rounds to single precision, so reordering the operations
  // could change the result.
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(ppc::fsubs(kPercent, p), kHalf))));
}
// The level that falls as the balance goes towards -100.
template <u32 Self, u32 K>
inline u32 level_falling_left(Cpu& cpu, f64 p) {
  // The mirror of level_falling_right: 50 and above give 127. At the exact centre neither helper
  // reduces its level.
  if (!(p < kHalf)) return kFullLevelWord;
  // Below 50 the level shrinks with p, reaching 0 at p = 0; p = 25 gives 63.5 before the
  // conversion.
  return u32(float_to_int<Self>(cpu, K, ppc::fmuls(kFullLevel, ppc::fdivs(p, kHalf))));
}
constexpr u32 kKeyedEntry = 8;
// The trophy table of a mode number: one per group of modes.
inline u32 trophy_id(Cpu& cpu, u32 ckind, u32 mode) {
  // Modes 3 and 21 share the first table, 4 and 22 the second, and every other mode number falls
  // to the third.
  const u32 table = (mode == 3 || mode == 21)   ? at::lbl_803B7978
                    : (mode == 4 || mode == 22) ? at::lbl_803B79BC
                                                : at::lbl_803B7A00;
  // Entries are signed halfwords, so 0xFFFF becomes 0xFFFFFFFF. The first two tables start 0x44
  // bytes apart, room for 34 halfwords, and the kind is not checked, so callers must keep it
  // within 0 to 33.
  return u32(i32(i16(rt::read16(cpu, table + 2 * ckind))));
}
template <u32 Self, u32 Field>
inline void trophy_field(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = trophy_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  // The result is the address of the field within the record the guest call returns, not the
  // field's contents.
  cpu.regs.gpr[3] = call_from<Self, at::Toy_8030813C>(cpu, {id}) + Field;
}
namespace names {
// The tables here hold one 4-byte entry per character kind. The four factor tables lie 0x84 bytes
// apart, which is 33 entries each, so a kind must stay within 0 to 32.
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
// The value read is itself the guest address of the name. For k = 2 in the US table the pointer is
// read at 0x803D4FE4.
inline u32 name_of(Cpu& cpu, bool us, u32 k) { return rt::read32(cpu, (us ? names::kUsNames : names::kNames) + 4 * k); }
struct WidthFactor {
  f64 value;
  // Tells whether the factor came from an alternative table. It can be false even when the caller
  // asked for the alternative.
  bool alternative;
};
// The alternative name's factor only when one is wanted and the kind has one.
inline WidthFactor width_factor(Cpu& cpu, bool us, u32 k, bool alternative_wanted) {
  // A zero pointer in the name table marks a kind without an alternative name. The table is read
  // only when an alternative is wanted, and the US flag selects the table for both the test and
  // the factor.
  const bool alternative =
      alternative_wanted && rt::read32(cpu, (us ? names::kUsAltNames : names::kAltNames) + 4 * k) != 0;
  const u32 table = alternative ? (us ? names::kUsAltFactors : names::kAltFactors)
                                : (us ? names::kUsFactors : names::kFactors);
  // The factor must come from the same language and name set as the text drawn, so both choices
  // are settled before this one read.
  return {f32_at(cpu, table + 4 * k), alternative};
}
template <u32 Self, u32 K = rt::kSoleSite>
inline bool us_set(Cpu& cpu) {
  return call_from<Self, at::lbLang_IsSavedLanguageUS, K>(cpu) != 0;
}
struct NameText {
  u32 name;
  WidthFactor factor;
};
// The steps the three text writers share: the text's US byte, the name and its factor.
template <u32 Self>
NameText name_for_text(Cpu& cpu, u32 text, u32 k, bool alternative_wanted) {
  // The byte is written only for US; otherwise it keeps its earlier value. This is the first of
  // two language calls, and the second follows the name lookup, so their order and site numbers
  // matter.
  if (us_set<Self, 0>(cpu)) rt::write8(cpu, text + names::kTextUsSet, 1);
  const u32 name = alternative_wanted ? call_from<Self, at::fn_801609E0>(cpu, {k}) : call_from<Self, at::gm_80160980>(cpu, {k});
  // The name was fetched on its own, while width_factor decides for itself whether the kind has an
  // alternative entry.
  return {name, width_factor(cpu, us_set<Self, 1>(cpu), k, alternative_wanted)};
}
inline void set_f2(Cpu& cpu, f64 value) { cpu.regs.fpr[2].ps0 = cpu.regs.fpr[2].ps1 = value; }
constexpr u32 kBalanceLimit = 9999;
constexpr u32 kResetEndCodes[] = {7, 8};
constexpr u32 kStaminaMode = 31;
constexpr u32 kCoinRule = 2;
// Fields of the totals record.
constexpr u32 kTotalsCoinMatches = 0x4;
constexpr u32 kTotalsKnockOuts = 0xC;
constexpr u32 kTotalsBalance = 0x14;
constexpr u32 kTotalsFighterMatches = 0x18;  // u16 per SelKind
constexpr u32 kTotalsTraining = 0x114;       // u32 per SelKind
constexpr u32 kPlayerSeconds = 0x4;          // beside the versus results counter
// The match result record's player entries.
constexpr u32 kResultPlayers = 0x58;
constexpr u32 kResultPlayerSize = 0xA8;
constexpr u32 kResultSlots = 6;
inline bool is_reset_end(u32 end) {
  // Only the low byte is the end code, so leftover upper register bits do not spoil the
  // comparison.
  end &= 0xFF;
  return end == kResetEndCodes[0] || end == kResetEndCodes[1];
}
// The addition wraps at 32 bits without a limit, unlike increment16_saturating, which holds its
// maximum.
inline void add32(Cpu& cpu, u32 addr, u32 amount) { rt::write32(cpu, addr, rt::read32(cpu, addr) + amount); }
// The sum is cut to a byte, so 250 plus 10 is stored as 4.
inline void add8(Cpu& cpu, u32 addr, u32 amount) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) + amount)); }
inline void increment16_saturating(Cpu& cpu, u32 addr) {
  const u32 v = rt::read16(cpu, addr);
  // At 0xFFFF the same value is written back, so a full counter stays full instead of wrapping to
  // 0. The store happens in either case.
  rt::write16(cpu, addr, v == 0xFFFF ? u16(0xFFFF) : u16(v + 1));
}
inline void raise32(Cpu& cpu, u32 addr, u32 v) {
  // The comparison is unsigned, and an equal value causes no write. A stored 100 is replaced by
  // 120 but not by 100 or 80.
  if (rt::read32(cpu, addr) < v) rt::write32(cpu, addr, v);
}
template <u32 Accessor>
inline u32 counter_of(Cpu& cpu) {
  // The caller is fixed, so this helper belongs to gm_SetupHumanResultsScreen alone; another
  // routine using it would be recorded under the wrong caller.
  return call_from<at::gm_SetupHumanResultsScreen, Accessor>(cpu);
}
// Adds r3 to one save-block word; r3 is left holding the word's address.
template <u32 Self, u32 Accessor>
inline void add_to_total(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The amount has to be saved before the accessor runs, because the accessor returns its address
  // in the same register.
  const u32 amount = cpu.regs.gpr[3];
  add32(cpu, call_from<Self, Accessor>(cpu), amount);
}
// The copy's accessor is called before each of the guest's two reads and
// before its store.
template <u32 Self, u32 Accessor>
inline void add_through_three_fetches(Cpu& cpu, u32 field, u32 amount) {
  // This value is dropped on purpose: the call and the read are kept because the guest makes them.
  // The sum uses the second read, and the store goes to the address from the third call.
  rt::read32(cpu, call_from<Self, Accessor, 0>(cpu) + field);
  const u32 v = rt::read32(cpu, call_from<Self, Accessor, 1>(cpu) + field);
  rt::write32(cpu, call_from<Self, Accessor, 2>(cpu) + field, v + amount);
}
constexpr u32 kFighterRecords = 25;
// The value lowest_level starts from, so its result cannot exceed 4 even if each record holds
// more.
constexpr u32 kLevelCap = 4;
template <u32 Self, u32 Accessor, u32 K = rt::kSoleSite>
inline u32 field_of(Cpu& cpu, u32 s) {
  return call_from<Self, Accessor, K>(cpu, {s});
}
template <u32 Self, u32 Accessor>
inline void record_word(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The record number is the low byte of r3, and the accessor turns it into the address of the
  // word. No range check is made here.
  cpu.regs.gpr[3] = rt::read32(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}
template <u32 Self, u32 Accessor>
inline void record_half(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // A halfword read is zero-extended, so the result lies between 0 and 65535.
  cpu.regs.gpr[3] = rt::read16(cpu, field_of<Self, Accessor>(cpu, cpu.regs.gpr[3] & 0xFF));
}
// Stores a score only when it beats the stored one.
template <u32 Self, u32 Accessor>
inline void raise_score(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 score = cpu.regs.gpr[4];
  // Scores are stored per select kind while callers pass a character kind, so the kind is
  // converted first. The score was taken from r4 beforehand, as this call may overwrite it.
  const u32 s = call_from<Self, at::gm_CKindToSelKind>(cpu, {cpu.regs.gpr[3] & 0xFF}) & 0xFF;
  const u32 p = field_of<Self, Accessor>(cpu, s);
  // The comparison is unsigned and strict. With 100 stored, 120 is written and the result is 1;
  // another 100 changes nothing and gives 0.
  const bool raised = rt::read32(cpu, p) < score;
  if (raised) rt::write32(cpu, p, score);
  cpu.regs.gpr[3] = raised ? 1 : 0;
}
// The guest reads each word twice, through two calls.
template <u32 Self, u32 Accessor>
inline void sum_fetched_twice(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    // The result is unused, but this first call and read stay so the guest sees the same sequence
    // of accesses. Only the second read enters the sum, which therefore counts each record once.
    rt::read32(cpu, field_of<Self, Accessor, 0>(cpu, s));
    sum += rt::read32(cpu, field_of<Self, Accessor, 1>(cpu, s));
  }
  cpu.regs.gpr[3] = sum;
}
template <u32 Self, u32 Accessor, bool Half>
inline void sum_fetched_once(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const u32 p = field_of<Self, Accessor>(cpu, s);
    // Half selects the width of the stored value, and it must match the accessor: a 32-bit read of
    // a halfword record would mix in the next two bytes. The sum itself is 32 bits wide and wraps.
    sum += Half ? rt::read16(cpu, p) : rt::read32(cpu, p);
  }
  cpu.regs.gpr[3] = sum;
}
// Whether the flag accessor answers nonzero for every record (All) or for
// some record (not All); the walk stops at the first record that decides.
template <u32 Self, u32 Flag, bool All>
inline void fold_flags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 s = 0; s < kFighterRecords; ++s) {
    const bool set = field_of<Self, Flag>(cpu, s) != 0;
    // With All true, a clear flag differs and decides 0. With All false, a set flag differs and
    // decides 1. One comparison thus serves both questions.
    if (set != All) {
      cpu.regs.gpr[3] = All ? 0 : 1;
      return;
    }
  }
  // Reached when no record decided: all 25 flags are set for All, or none is set otherwise.
  cpu.regs.gpr[3] = All ? 1 : 0;
}
template <u32 Self, u32 Accessor>
inline void lowest_level(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Later records can only lower this start value. Levels of 3, 5 and 2 in turn bring it to 3,
  // leave it there, then bring it to 2. A lower level is fetched through a second call before it
  // is kept, so that call happens only for records that lower the result.
  u32 m = kLevelCap;
  for (u32 s = 0; s < kFighterRecords; ++s)
    if (rt::read8(cpu, field_of<Self, Accessor, 0>(cpu, s)) < m) m = rt::read8(cpu, field_of<Self, Accessor, 1>(cpu, s));
  cpu.regs.gpr[3] = m;
}
template <u32 Self, u32 Flag>
inline void flag_clear(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The answer is inverted: a clear flag gives 1 and any nonzero flag gives 0.
  cpu.regs.gpr[3] = field_of<Self, Flag>(cpu, cpu.regs.gpr[3] & 0xFF) == 0 ? 1 : 0;
}
// A count-or-time record: a count while its flag is clear.
template <u32 Self, u32 Flag, u32 Record>
inline void record_count(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // A set flag means the record holds a time, so 0xFFFFFFFF is returned and the record accessor is
  // not called. A caller must test for that value before treating the result as a count.
  cpu.regs.gpr[3] =
      field_of<Self, Flag>(cpu, s) != 0 ? 0xFFFFFFFF : rt::read32(cpu, field_of<Self, Record>(cpu, s));
}
inline void store_part(Cpu& cpu, u32 pointer, u32 value) {
  // A zero pointer means the caller does not want that part. Stored values are cut to a byte,
  // which limits the hours to 0 through 255.
  if (pointer != 0) rt::write8(cpu, pointer, u8(value));
}
// Hours, minutes, seconds and hundredths of a frame count, each stored
// through its pointer when the pointer is set.
template <u32 Self>
inline void store_time_split(Cpu& cpu, u32 t, const u32 (&pointers)[4]) {
  constexpr f64 kHundredthsScale = 99.0;
  constexpr f64 kLastFrame = 59.0;
  // The remainder is the frame within a second at 60 frames a second. Scaling by 99 / 59 maps
  // frames 0 to 59 onto 0 to 99, so the last frame gives 99 and never 100.
  const f64 frames = int_to_float<Self>(cpu, 0, t % 60, false);
  const i32 hundredths = float_to_int<Self>(cpu, 0, ppc::fdivs(ppc::fmuls(frames, kHundredthsScale), kLastFrame));
  // An hour is 216000 frames, a minute 3600 and a second 60. For 7530 frames the hours are 0, the
  // minutes 2 and the seconds 5; the 30 frames left give about 50.3 before the conversion to an
  // integer.
  store_part(cpu, pointers[0], t / 216000);
  store_part(cpu, pointers[1], (t / 3600) % 60);
  store_part(cpu, pointers[2], (t / 60) % 60);
  store_part(cpu, pointers[3], u32(hundredths));
}
template <u32 Self, u32 Flag, u32 Record>
inline void record_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  // The four output pointers are copied before the accessor calls, which may overwrite the
  // registers holding them.
  const u32 pointers[4] = {cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6], cpu.regs.gpr[7]};
  // The counterpart of record_count: a clear flag means the record is a count, so none of the
  // outputs is written.
  if (field_of<Self, Flag>(cpu, s) == 0) return;
  store_time_split<Self>(cpu, rt::read32(cpu, field_of<Self, Record>(cpu, s)), pointers);
}
template <u32 Self, u32 Flag, u32 Record>
inline void total_time(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 pointers[4] = {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]};
  u32 sum = 0;
  for (u32 s = 0; s < kFighterRecords; ++s) {
    // One record without a time makes the total meaningless, so the result is 0 and the outputs
    // stay untouched. Nothing is stored until the whole walk has succeeded.
    if (field_of<Self, Flag>(cpu, s) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    sum += rt::read32(cpu, field_of<Self, Record>(cpu, s));
  }
  // The frame counts are added first and split once. Adding the split parts instead would need
  // carries and would lose fractions of a second.
  store_time_split<Self>(cpu, sum, pointers);
  cpu.regs.gpr[3] = 1;
}
constexpr u32 kItemSwitch = 0x08;   // u64 in the game preferences
constexpr u32 kStageSwitch = 0x18;  // u32 in the game preferences
constexpr u32 kItemSwitchEntries = 32;
constexpr u32 kNoItemKind = 35;
constexpr u32 kStageSwitchPositions = 29;
// The mask the guest's 32-bit shift forms for bit n.
inline u32 shift_mask(u32 n) { return (n & 0x20) != 0 ? 0 : 1u << (n & 0x1F); }
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 game_prefs(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_GetGamePrefs, K>(cpu);
}
// The 64-bit value 1 << n from the guest routine.
template <u32 Self, u32 K = rt::kSoleSite>
inline u64 bit64_of(Cpu& cpu, u32 n) {
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  // The high word comes back in r3 and must be widened before the shift, or its bits would be
  // lost. For n = 35, r3 is 8 and r4 is 0, giving 0x800000000.
  return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
}
// The handicap ratio tables, read one entry before the one named (handicap 1 is entry 0).
constexpr u32 kAttackRatio = at::lbl_803B7930 - 8;
constexpr u32 kDefenseRatio = at::lbl_803B7930 - 4;
// Whether one of the six characters is available: the guest code spells the
// test out once per character, so each has its own call sites.
template <u32 K>
inline bool ckind_available(Cpu& cpu, u32 ckind) {
  const u32 mask = characters_mask<at::fn_80164B48, K>(cpu);
  const u32 u = unlock_index_of_ckind(cpu, ckind);
  // A character without an unlock entry counts as available, and that test must come first because
  // kNoUnlock is not a valid mask bit. The mask's address was fetched earlier, so that call
  // happens even when the mask is not needed.
  return u == kNoUnlock || mask_has<at::fn_80164B48, K>(cpu, mask, u) != 0;
}
// Hands the slot and value to a camera set-up when the slot holds a human
// or computer player with an entity.
template <u32 Self, u32 Camera, u32 K = rt::kSoleSite>
inline void camera_on_player(Cpu& cpu, u32 slot, u32 value) {
  // Types 0 and 1 go on and any other type returns. A type of 0 ends the test after one call;
  // otherwise the guest routine is asked again, and that second answer is compared with 1.
  if (call_from<Self, at::Player_GetPlayerSlotType, 0>(cpu, {slot}) != 0 &&
      call_from<Self, at::Player_GetPlayerSlotType, 1>(cpu, {slot}) != 1)
    return;
  // Without an entity there is nothing for a camera to follow, so the set-up is not called and the
  // camera state stays as it was.
  if (call_from<Self, at::Player_GetEntity>(cpu, {slot}) == 0) return;
  call_from<Self, Camera, K>(cpu, {sign_extend8(slot), sign_extend8(value)});
}
template <u32 Self, u32 Camera>
inline void camera_on_player_port(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Slot and value are passed as whole registers, because the player calls use the slot unchanged;
  // only the camera call narrows it to a byte.
  camera_on_player<Self, Camera>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}
// The debug text records: two lines, the video frame count and a scene value.
namespace debug_text {
constexpr u32 kNext = 0x0;
constexpr u32 kKind = 0x4;
constexpr u32 kText = 0x8;
// The text starts at offset 8, which leaves 0x80 bytes for a formatted line with its terminating
// zero. A longer line would run into the next record.
constexpr u32 kRecordSize = 0x88;
constexpr u32 kFirst = at::lbl_8046B378;
constexpr u32 kSecond = kFirst + kRecordSize;
constexpr u32 kEnd = kSecond + kRecordSize;
constexpr u32 kVideoFrameCount = 0x1F0;  // u32 in TUL_VIData
}  // namespace debug_text
template <u32 K>
inline void format_line(Cpu& cpu, u32 text, u32 format, u32 value) {
  clear_float_args_flag(cpu);
  call_from<at::fn_801652D8, at::sprintf, K>(cpu, {text, format, value});
}
namespace result {
constexpr u32 end_code = 0x04;  // u8
constexpr u32 teams_match = 0x06;  // u8, 1 for a team match
constexpr u32 slot_winners = 0x0D;  // u8, slots of rank 0
constexpr u32 team_winners = 0x0E;  // u8, teams of rank 0
// Offsets in this namespace count from different bases, so equal numbers do not clash: slot_type
// is added to the address from slot_entry, and team_present to the one from team_entry.
constexpr u32 teams = 0x1C;  // MatchTeamResult x 5
constexpr u32 kTeamSize = 12;
constexpr u32 kTeams = 5;
constexpr u32 team_rank = 0x08;  // u8
constexpr u32 team_placement = 0x09;  // u8
constexpr u32 team_present = 0x0A;  // u8
constexpr u32 match_frames = 0x08;  // u32
constexpr u32 slot_type = 0x00;  // u8, 3 when not in the match
constexpr u32 slot_kind = 0x01;  // u8, a CKind
constexpr u32 slot_byte_02 = 0x02;  // u8
constexpr u32 slot_name = 0x04;  // u8, kNoName without one
constexpr u32 slot_rank = 0x05;  // u8
constexpr u32 slot_placement = 0x06;  // u8
constexpr u32 slot_team = 0x07;  // u8
constexpr u32 slot_word_0e = 0x0E;  // u16
constexpr u32 kNotInMatch = 3;
}  // namespace result
// The index is not checked, so callers keep it below kResultSlots. Slot 2 lies at 0x58 + 0x150 =
// 0x1A8 from the record.
inline u32 slot_entry(u32 record, u32 i) { return record + kResultPlayers + kResultPlayerSize * i; }
// Team 1 lies at 0x1C + 12 = 0x28. An index of 5 would already point at player entry 0.
inline u32 team_entry(u32 record, u32 t) { return record + result::teams + result::kTeamSize * t; }
inline bool slot_in_match(Cpu& cpu, u32 record, u32 i) {
  // Any type but 3 counts as taking part, so this test is wider than the one in camera_on_player,
  // which accepts only types 0 and 1.
  return rt::read8(cpu, slot_entry(record, i) + result::slot_type) != result::kNotInMatch;
}
inline bool team_present(Cpu& cpu, u32 record, u32 t) {
  return rt::read8(cpu, team_entry(record, t) + result::team_present) != 0;
}
constexpr u32 kFirstFourSlots = 4;
namespace ranking {
// Two values share the byte: 0x31 stands for a highest player rank of 3 and a highest team rank of
// 1. Writing one half must preserve the other.
constexpr u32 rank_maxima = 0x0F;  // u8: player ranks in bits 7-4, team ranks in bits 3-0
constexpr u32 slot_winner_list = 0x10;  // u8 x 6
constexpr u32 team_winner_list = 0x16;  // u8 x 5
constexpr u32 match_mode = 0x05;  // u8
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
constexpr i32 kScoreLimit = 0xFFFFFF;
constexpr u32 kStockRule = 1;
constexpr u32 kCoinRule = 2;
constexpr u32 kBonusRule = 3;
constexpr u32 kBonusCategory = 2;
}  // namespace ranking
// The limit holds on both sides, so a score stays within -16777215 to 16777215, and values already
// inside pass unchanged.
inline i32 clamp_score(i32 v) { return v > ranking::kScoreLimit ? ranking::kScoreLimit : v < -ranking::kScoreLimit ? -ranking::kScoreLimit : v; }
// The score of a time: seconds from the bottom of the score range.
inline i32 time_score(u32 frames) {
  // The cap is twice kScoreLimit, so after the subtraction the largest time gives exactly
  // kScoreLimit and no further clamp is needed.
  constexpr u32 kTimeCap = 33554430;
  const u32 seconds = frames / 60;
  // The unsigned subtraction may wrap, and the cast then gives the intended negative number: 600
  // frames are 10 seconds and score -16777205. Longer times score higher, and fractions of a
  // second are dropped.
  return i32((seconds < kTimeCap ? seconds : kTimeCap) - u32(ranking::kScoreLimit));
}
constexpr u32 kNoCharacter = 33;
namespace placement {
constexpr u32 kSlotRecords = 0x38;  // in the match controller
// Records are 14 bytes and packed, so slot 1 starts at 0x38 + 14 = 0x46 in the controller.
constexpr u32 kSlotRecordSize = 14;
constexpr u32 start_damage = 0x06;  // u16
constexpr u32 lane_timer = 0x08;  // u8
constexpr u32 lane_character = 0x09;  // u8
constexpr FlagBit placed_flag{0x0C, 0x80};
constexpr u32 kStageFlags = 0x8C;  // u8 in stage_info
constexpr u32 kOwnSpawnPoints = 0x08;
constexpr u32 kKeepsRespawnPoint = 0x04;
constexpr u32 kLaneFrames = 144;
constexpr u32 kPointStage = 76;
}  // namespace placement
// Gives a guest address without checking the slot number; the offsets in the placement namespace
// such as lane_timer are added to it.
inline u32 slot_record(u32 controller, u32 i) { return controller + placement::kSlotRecords + placement::kSlotRecordSize * i; }
inline void store_zero_vector(Cpu& cpu, u32 v) {
  // Clears 12 bytes, three floats from the highest offset down to the first. The address must be
  // that of a whole vector, since no check for zero is made.
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v + 0, 0.0);
}
// Byte +0x41 of a port's pad status, nonzero for a port that is not a
// player's own controller.
inline bool pad_origin_set(Cpu& cpu, u32 port) {
  constexpr u32 kPadMasterStatus = 0x804C1FAC;
  constexpr u32 kPadStatusSize = 68;
  constexpr u32 kOrigin = 0x41;
  // Status entries are 68 bytes apiece, so for port 1 the byte lies at 0x804C1FAC + 0x44 + 0x41 =
  // 0x804C2031. The port indexes the array unchecked.
  return rt::read8(cpu, kPadMasterStatus + kPadStatusSize * port + kOrigin) != 0;
}
constexpr u32 kNoName = 120;
constexpr u32 kRumbleSwitch = 0x1A1;  // u8 in a PersistentNameData
constexpr u32 kRumbleKind = 3;
template <u32 Self>
inline bool rumble_on(Cpu& cpu, u32 port, u32 name) {
  // A player without a name uses the port's own rumble setting; with one, the switch stored in
  // that name's data decides. The test must come first, because kNoName is a marker and not a name
  // to look up.
  if (name == kNoName) return call_from<Self, at::GetRumbleSettingOfPort>(cpu, {port}) != 0;
  return rt::read8(cpu, call_from<Self, at::GetPersistentNameData>(cpu, {name}) + kRumbleSwitch) != 0;
}
template <u32 Self>
inline void request_rumble(Cpu& cpu, u32 port, u32 x, u32 y) {
  // The port is narrowed to a byte, and the rumble kind is fixed for callers of this helper, while
  // x and y pass unchanged.
  call_from<Self, at::lb_80014574>(cpu, {port & 0xFF, kRumbleKind, x, y});
}
constexpr u32 kOne = 0x3F800000;  // 1.0f
// The human players' input ratings of a match result.
constexpr u32 kResultInputRating = 0x0E;  // u16 in a MatchPlayerResult
// Element i of each of a model set's three animation arrays, attached to the joint tree.
template <u32 Self>
inline void attach_model_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint = cpu.regs.gpr[3];
  const u32 set = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  u32 anims[3];
  for (u32 k = 0; k < 3; ++k) {
    // The three array pointers sit at offsets 4, 8 and 12 of the set; the word at offset 0 is not
    // read here.
    const u32 array = rt::read32(cpu, set + 4 + 4 * k);
    // A missing array contributes 0 instead of an element, so nothing is read through a zero
    // pointer. In an array that exists, element i = 2 is read 8 bytes from its start. The index is
    // not checked against a length.
    anims[k] = array != 0 ? rt::read32(cpu, array + 4 * i) : 0;
  }
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {joint, anims[0], anims[1], anims[2]});
}
constexpr u32 kPeriodicSoundWait = 768;
// Loads the announcer's sound bank under one of two masks.
template <u32 Self>
inline void load_announcer_bank(Cpu& cpu, u32 mask) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kBank = 18;
  call_from<Self, at::lbAudioAx_80026F2C>(cpu, {kBank});
  // The mask is a 64-bit argument, which the PowerPC convention passes in the pair r5 and r6,
  // skipping r4. The high word is 0 and the given mask is the low word. Both are set after the
  // first call, which may overwrite these registers, and before the call that takes them.
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = mask;
  call_from<Self, at::lbAudioAx_8002702C>(cpu, {2});
  call_from<Self, at::lbAudioAx_80027168>(cpu);
  call_from<Self, at::lbAudioAx_80027648>(cpu);
}
// The per-kind costume table: four bytes a kind, kinds 0 to 25.
template <u32 Byte>
inline void kind_table_byte(Cpu& cpu) {
  constexpr u32 kLastKind = 25;
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  // The range test keeps the read inside the 26 entries, so kinds above 25 give 0. Byte picks a
  // column from 0 to 3: kind 3 with column 1 reads at offset 13.
  cpu.regs.gpr[3] = kind > kLastKind ? 0 : rt::read8(cpu, at::lbl_803D51A0 + 4 * kind + Byte);
}

// These ports share one signature, since arguments and results travel in the guest registers held
// by Cpu. The function is the host code and the at:: constant of the same name is the guest
// address it stands for, so a rename has to cover both.
void gm_801601C4(Cpu& cpu);
void gm_80160244(Cpu& cpu);
void gm_801602C0(Cpu& cpu);
void gm_801603B0(Cpu& cpu);
void fn_80160400(Cpu& cpu);
void gm_80160438(Cpu& cpu);
void gm_80160474(Cpu& cpu);
void gm_801604DC(Cpu& cpu);
void gm_80160564(Cpu& cpu);
void gm_SelKindToUnlockIndex(Cpu& cpu);
void gm_CKindToUnlockIndex(Cpu& cpu);
void gm_GetCKindByUnlockIndex(Cpu& cpu);
void fn_80160710(Cpu& cpu);
void gm_GetChallengerStKind(Cpu& cpu);
void fn_801607A8(Cpu& cpu);
void fn_801607F4(Cpu& cpu);
void fn_80160840(Cpu& cpu);
void gm_80160854(Cpu& cpu);
void gm_80160968(Cpu& cpu);
void gm_80160980(Cpu& cpu);
void fn_801609E0(Cpu& cpu);
void gm_80160A60(Cpu& cpu);
void gm_80160B40(Cpu& cpu);
void gm_80160C90(Cpu& cpu);
void fn_80160DE8(Cpu& cpu);
void fn_80160F58(Cpu& cpu);
void fn_80161004(Cpu& cpu);
void fn_80161154(Cpu& cpu);
void fn_80161C90(Cpu& cpu);
void fn_80162068(Cpu& cpu);
void fn_80162170(Cpu& cpu);
void gm_801623A4(Cpu& cpu);
void gm_801623D8(Cpu& cpu);
void gm_801623FC(Cpu& cpu);
void gm_8016247C(Cpu& cpu);
void gm_80162574(Cpu& cpu);
void gm_SetupHumanResultsScreen(Cpu& cpu);
void gm_GetVsPlayMatchTotal(Cpu& cpu);
void gm_80162800(Cpu& cpu);
void gm_SetupResultsScreenPlayTime(Cpu& cpu);
void gm_80162968(Cpu& cpu);
void gm_801629B4(Cpu& cpu);
void gm_GetPlayTime(Cpu& cpu);
void gm_80162A4C(Cpu& cpu);
void gm_80162A98(Cpu& cpu);
void gm_RecordSelfDestructs(Cpu& cpu);
void gm_IncrementPowerCount(Cpu& cpu);
void gm_80162BD8(Cpu& cpu);
void fn_80162BFC(Cpu& cpu);
void gm_80162C48(Cpu& cpu);
void fn_80162CCC(Cpu& cpu);
void gm_80162D1C(Cpu& cpu);
void gm_80162D6C(Cpu& cpu);
void gm_80162DD4(Cpu& cpu);
void fn_80162DF8(Cpu& cpu);
void gm_80162E44(Cpu& cpu);
void gm_80162EC8(Cpu& cpu);
void gm_80162F18(Cpu& cpu);
void gm_80162F68(Cpu& cpu);
void gm_80162FD0(Cpu& cpu);
void fn_80162FF4(Cpu& cpu);
void gm_80163040(Cpu& cpu);
void fn_801630C4(Cpu& cpu);
void gm_80163114(Cpu& cpu);
void gm_80163164(Cpu& cpu);
void gm_801631CC(Cpu& cpu);
void gm_801631F0(Cpu& cpu);
void gm_80163274(Cpu& cpu);
void gm_80163298(Cpu& cpu);
void gm_8016332C(Cpu& cpu);
void gm_80163374(Cpu& cpu);
void gm_801634D4(Cpu& cpu);
void gm_8016365C(Cpu& cpu);
void gm_80163690(Cpu& cpu);
void gm_801636D8(Cpu& cpu);
void gm_80163838(Cpu& cpu);
void gm_801639C0(Cpu& cpu);
void gm_801639F4(Cpu& cpu);
void gm_80163A3C(Cpu& cpu);
void gm_80163B9C(Cpu& cpu);
void fn_80163D24(Cpu& cpu);
void fn_80163D74(Cpu& cpu);
void gm_Get3MinMultimanHighscore(Cpu& cpu);
void gm_Get3MinMultimanTotalHighscore(Cpu& cpu);
void gm_Get15MinMultimanHighscore(Cpu& cpu);
void gm_Get15MinMultimanTotalHighscore(Cpu& cpu);
void gm_GetEndlessHighscore(Cpu& cpu);
void gm_GetEndlessTotalHighscore(Cpu& cpu);
void gm_GetCruelHighscore(Cpu& cpu);
void gm_GetCruelTotalHighscore(Cpu& cpu);
void fn_80163FA4(Cpu& cpu);
void gm_SelKindToCKind(Cpu& cpu);
void gm_CKindToSelKind(Cpu& cpu);
void gm_8016403C(Cpu& cpu);
void fn_801640B0(Cpu& cpu);
void fn_8016419C(Cpu& cpu);
void fn_801641B4(Cpu& cpu);
void gm_801641CC(Cpu& cpu);
void gm_801641E4(Cpu& cpu);
void gm_IsStageUnlocked(Cpu& cpu);
void fn_801642A0(Cpu& cpu);
void gm_80164330(Cpu& cpu);
void gm_80164430(Cpu& cpu);
void gm_80164504(Cpu& cpu);
void gm_80164600(Cpu& cpu);
void gm_8016468C(Cpu& cpu);
void gm_801647D0(Cpu& cpu);
void gm_801647F8(Cpu& cpu);
void gm_IsCKindUnlocked(Cpu& cpu);
void gm_UnlockCKind(Cpu& cpu);
void gm_80164A0C(Cpu& cpu);
void gm_80164ABC(Cpu& cpu);
void fn_80164B48(Cpu& cpu);
void gm_80164F18(Cpu& cpu);
void gm_8016505C(Cpu& cpu);
void gm_80165084(Cpu& cpu);
void fn_801650E8(Cpu& cpu);
void gm_EnablePlayerPauseCamera(Cpu& cpu);
void fn_80165190(Cpu& cpu);
void fn_801651FC(Cpu& cpu);
void gm_80165268(Cpu& cpu);
void gm_80165290(Cpu& cpu);
void fn_801652B0(Cpu& cpu);
void fn_801652D8(Cpu& cpu);
void gm_80165388(Cpu& cpu);
void gm_801653C8(Cpu& cpu);
void fn_801653E8(Cpu& cpu);
void fn_80165418(Cpu& cpu);
void fn_801654A0(Cpu& cpu);
void fn_80165548(Cpu& cpu);
void fn_801656A8(Cpu& cpu);
void fn_8016588C(Cpu& cpu);
void fn_80165AC0(Cpu& cpu);
void fn_80165D60(Cpu& cpu);
void fn_80165E7C(Cpu& cpu);
void fn_80165FA4(Cpu& cpu);
void fn_801661E0(Cpu& cpu);
void gm_80166378(Cpu& cpu);
void fn_80166A8C(Cpu& cpu);
void gm_80166A98(Cpu& cpu);
void fn_80166CBC(Cpu& cpu);
void gm_80166CCC(Cpu& cpu);
void gm_MatchHasMultipleWinners(Cpu& cpu);
void fn_80167194(Cpu& cpu);
void fn_8016719C(Cpu& cpu);
void gm_80167320(Cpu& cpu);
void gm_80167470(Cpu& cpu);
void gm_801674C4(Cpu& cpu);
void fn_8016758C(Cpu& cpu);
void fn_80167638(Cpu& cpu);
void gm_801677C0(Cpu& cpu);
void gm_801677E8(Cpu& cpu);
void gm_801677F0(Cpu& cpu);
void gm_RumbleEnabledForPlayer(Cpu& cpu);
void gm_80167858(Cpu& cpu);
void gm_801678F8(Cpu& cpu);
void gm_SetupPlayerDefaults(Cpu& cpu);
void gm_SetupAllPlayerDefaults(Cpu& cpu);
void gm_SetupRulesDefaults(Cpu& cpu);
void gm_InitVsMode(Cpu& cpu);
void gm_80167BC8(Cpu& cpu);
void gm_80167FC4(Cpu& cpu);
void gm_801685D4(Cpu& cpu);
void gm_80168638(Cpu& cpu);
void gm_80168710(Cpu& cpu);
void gm_801688AC(Cpu& cpu);
void gm_80168940(Cpu& cpu);
void gm_8016895C(Cpu& cpu);
void fn_801689E4(Cpu& cpu);
void fn_80168A6C(Cpu& cpu);
void gm_80168B34(Cpu& cpu);
void gm_80168BF8(Cpu& cpu);
void gm_80168C5C(Cpu& cpu);
void fn_80168E54(Cpu& cpu);
void fn_80168F2C(Cpu& cpu);
void fn_80168F7C(Cpu& cpu);
void gm_80168F88(Cpu& cpu);
void gm_LoadAnnouncer(Cpu& cpu);
void fn_80169000(Cpu& cpu);
void gm_GetNumCostumesForCKind(Cpu& cpu);
void gm_80169264(Cpu& cpu);
void gm_80169290(Cpu& cpu);
void gm_801692BC(Cpu& cpu);
void gm_801692E8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
