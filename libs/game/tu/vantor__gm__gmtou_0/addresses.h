/*
 * Gives names to fixed guest addresses as compile-time constants, without reserving storage or
 * emitting code. The unit uses them as keys of its port table, as targets and callers of guest
 * calls, and as places to read or write in guest memory. A constant for a global is its address
 * and not its value, so the contents must be fetched through the rt read functions. The inner
 * namespace lets a port function and its address share a name, with the address written as
 * at::name.
 */
#pragma once
// The guest addresses of the tournament setup scene: its own functions, the
// functions it calls, its globals, tables, texts and constants.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0::at {

// The unit's own functions.
constexpr u32 fn_80190ABC = 0x80190ABC;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_80190FE4 = 0x80190FE4;
constexpr u32 fn_801910E0 = 0x801910E0;
constexpr u32 fn_80191154 = 0x80191154;
constexpr u32 fn_80191240 = 0x80191240;
constexpr u32 fn_801913BC = 0x801913BC;
constexpr u32 fn_80191678 = 0x80191678;
constexpr u32 fn_8019175C = 0x8019175C;
constexpr u32 fn_801918F0 = 0x801918F0;
constexpr u32 fn_80191A54 = 0x80191A54;
constexpr u32 fn_80191B5C = 0x80191B5C;
constexpr u32 fn_80191CA4 = 0x80191CA4;
constexpr u32 fn_80191D38 = 0x80191D38;
constexpr u32 fn_80191E9C = 0x80191E9C;
constexpr u32 fn_80191FD4 = 0x80191FD4;
constexpr u32 fn_8019237C = 0x8019237C;
constexpr u32 fn_8019249C = 0x8019249C;
constexpr u32 fn_80192690 = 0x80192690;
constexpr u32 fn_80192758 = 0x80192758;
constexpr u32 fn_80192938 = 0x80192938;
constexpr u32 fn_80192BB0 = 0x80192BB0;
constexpr u32 fn_80192E6C = 0x80192E6C;
constexpr u32 fn_80193230 = 0x80193230;
constexpr u32 fn_80193308 = 0x80193308;
constexpr u32 fn_801935B8 = 0x801935B8;
constexpr u32 fn_801937C4 = 0x801937C4;
constexpr u32 fn_80193B58 = 0x80193B58;
constexpr u32 fn_80193FCC = 0x80193FCC;
constexpr u32 fn_80194658 = 0x80194658;
constexpr u32 fn_801949B4 = 0x801949B4;
constexpr u32 fn_80194BC4 = 0x80194BC4;
constexpr u32 fn_80194D84 = 0x80194D84;
constexpr u32 fn_80194F30 = 0x80194F30;
constexpr u32 fn_801953C8 = 0x801953C8;
constexpr u32 fn_80195AF0 = 0x80195AF0;
constexpr u32 fn_80195CCC = 0x80195CCC;
constexpr u32 fn_8019610C = 0x8019610C;
constexpr u32 gm_Scene_TouSetup_OnFrame = 0x8019628C;
constexpr u32 gm_Scene_TouSetup_OnEnter = 0x801963B4;
constexpr u32 gm_Scene_TouSetup_OnExit = 0x801964A4;

// Game services.
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
// Returns the guest address of the rules record. Entrant generation reads and writes the handicap
// rule at byte 5 of it.
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
// Takes the kind from fn_8018F6FC, not the fighter choice stored in an entrant. Callers keep the
// low byte of the result as a count, so valid costumes run from 0 to count - 1.
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_802317E4 = 0x802317E4;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 mnNameNew_8023EA08 = 0x8023EA08;

// The tournament library.
constexpr u32 fn_8018E618 = 0x8018E618;
constexpr u32 fn_8018EC7C = 0x8018EC7C;
constexpr u32 fn_8018ECA8 = 0x8018ECA8;
// Turns a kind into its grid slot, the reverse of fn_8018F3BC below.
constexpr u32 fn_8018F310 = 0x8018F310;
constexpr u32 fn_8018F3BC = 0x8018F3BC;
// Gives the class of a grid slot; the fighter grid skips a locked fighter whose class is 2.
constexpr u32 fn_8018F3D0 = 0x8018F3D0;
constexpr u32 fn_8018F410 = 0x8018F410;
constexpr u32 fn_8018F5F0 = 0x8018F5F0;
constexpr u32 fn_8018F62C = 0x8018F62C;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 fn_8018F640 = 0x8018F640;
constexpr u32 fn_8018F674 = 0x8018F674;
constexpr u32 fn_8018F6A8 = 0x8018F6A8;
// Turns a kind into the fighter choice stored in an entrant; fn_8018F6FC goes the other way. Going
// from slot to choice therefore takes fn_8018F3BC and then this one.
constexpr u32 fn_8018F6DC = 0x8018F6DC;
constexpr u32 fn_8018F6FC = 0x8018F6FC;
constexpr u32 fn_8018F71C = 0x8018F71C;
constexpr u32 fn_8018F808 = 0x8018F808;
constexpr u32 fn_8018FBD8 = 0x8018FBD8;
constexpr u32 fn_8018FBE0 = 0x8018FBE0;
constexpr u32 fn_8018FDC4 = 0x8018FDC4;
constexpr u32 fn_8018FF9C = 0x8018FF9C;
constexpr u32 fn_80190174 = 0x80190174;
constexpr u32 fn_8019027C = 0x8019027C;
constexpr u32 fn_801902F0 = 0x801902F0;
constexpr u32 fn_8019035C = 0x8019035C;
constexpr u32 fn_80190480 = 0x80190480;
constexpr u32 fn_80190520 = 0x80190520;

// The engine.
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
// The argument is an exclusive upper limit: a limit of 9 gives 0 to 8, and entrant generation adds
// 1 for levels 1 to 9. Every call advances the shared generator, so an added, dropped or reordered
// draw changes all later results.
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;

// Tables and records.
constexpr u32 lbl_803D9D20 = 0x803D9D20;  // entrant counts, grid slots, availability
constexpr u32 lbl_803D9F80 = 0x803D9F80;  // messages and option limits
constexpr u32 lbl_803D9FD8 = 0x803D9FD8;  // the handler of each setup state
constexpr u32 lbl_804771B8 = 0x804771B8;  // the three bracket layout symbols
// Starts 12 bytes after lbl_804771B8, exactly the room for three 4-byte words, so a fourth layout
// symbol would overwrite the start of this record.
constexpr u32 gm_804771C4 = 0x804771C4;   // TournamentData
constexpr u32 lbl_804799B8 = 0x804799B8;  // SetupScene
constexpr u32 TUL_GObj_FogKind = 0x804D7848;

// The scene's words.
constexpr u32 lbl_804D6638 = 0x804D6638;  // bracket layout archive
constexpr u32 lbl_804D663C = 0x804D663C;  // text canvas
constexpr u32 lbl_804D6640 = 0x804D6640;  // first archive
constexpr u32 lbl_804D6644 = 0x804D6644;  // second archive
constexpr u32 lbl_804D6648 = 0x804D6648;  // third archive
constexpr u32 lbl_804D664C = 0x804D664C;  // option screen description
constexpr u32 lbl_804D6650 = 0x804D6650;  // entrant-list screen description
// Written just before the state changes to the start confirmation, because the state itself no
// longer tells where Start was pressed.
constexpr u32 lbl_804D6654 = 0x804D6654;  // the state Start came from
constexpr u32 lbl_804D6658 = 0x804D6658;  // entrance counter of the list
// Read as a signed number; below 2, the seed shuffle leaves entrant 0 in place.
constexpr u32 lbl_804D665C = 0x804D665C;  // connected controllers

// File and symbol names.
constexpr u32 kFirstArchiveName = 0x804D4180;
// Lies 8 bytes after the first archive name, which leaves that name at most 7 characters and its
// terminating zero.
constexpr u32 kSecondArchiveName = 0x804D4188;
constexpr u32 kSceneSymbolName = 0x803DA040;
constexpr u32 kThirdArchiveName = 0x803DA058;
constexpr u32 kLayoutArchiveName = 0x803DA064;
// The names start 24 bytes apart, so each has room for 23 characters and a terminating zero.
constexpr u32 kLayoutSymbolNames[3] = {0x803DA070, 0x803DA088, 0x803DA0A0};
constexpr u32 kMessageTableName = 0x803DA0B8;

// Constants of the read-only data.
constexpr u32 kPreviewRebuildArg = 0x804DA6D8;  // 4.5
constexpr u32 kPreviewFov = 0x804DA6DC;         // 130.0
// Taken as three successive 4-byte floats, z lies at 0x804DA6E8, which is also kOptionStartFrame.
// Both names then share one 0.0, and changing that word affects both.
constexpr u32 kPreviewTarget = 0x804DA6E0;      // x, y, z: -278.0, 255.0, 0.0
constexpr u32 kOptionStartFrame = 0x804DA6E8;
constexpr u32 kIntToFloatBias = 0x804DA710;
constexpr u32 kOptionRowTop = 0x804DA764;
constexpr u32 kOptionRowPitch = 0x804DA768;
constexpr u32 lbl_804DA78C = 0x804DA78C;  // the colour of two texts

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0::at
