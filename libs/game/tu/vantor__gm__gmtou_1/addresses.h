/*
 * Names the guest addresses that the bracket scene's code calls and reads, as plain 32-bit
 * constants. The unit's own functions serve as the keys of its port table, which pairs them with
 * host functions, while data addresses are bases to which field offsets such as those in
 * bracket_fields.h are added. A wrong value still compiles and sends the call or read elsewhere in
 * guest memory, so a name that carries an address must change together with its value.
 */
#pragma once
// The guest addresses of the tournament bracket scene: its own functions,
// the functions it calls, its globals, tables and texts.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1::at {

// The unit's own functions.
constexpr u32 fn_80196510 = 0x80196510;
constexpr u32 fn_8019655C = 0x8019655C;
constexpr u32 fn_80196564 = 0x80196564;
constexpr u32 fn_80196594 = 0x80196594;
constexpr u32 fn_801965C4 = 0x801965C4;
constexpr u32 fn_80196684 = 0x80196684;
constexpr u32 fn_801967E0 = 0x801967E0;
constexpr u32 fn_80196CF8 = 0x80196CF8;
constexpr u32 fn_80196DBC = 0x80196DBC;
constexpr u32 fn_80196E30 = 0x80196E30;
constexpr u32 fn_80196EEC = 0x80196EEC;
constexpr u32 fn_80196FFC = 0x80196FFC;
constexpr u32 fn_801973F8 = 0x801973F8;
constexpr u32 fn_801975C8 = 0x801975C8;
constexpr u32 fn_801976D4 = 0x801976D4;
constexpr u32 fn_801977AC = 0x801977AC;
constexpr u32 fn_80197AF0 = 0x80197AF0;
constexpr u32 fn_80197D4C = 0x80197D4C;
constexpr u32 fn_80197E18 = 0x80197E18;
constexpr u32 fn_80197FD8 = 0x80197FD8;
constexpr u32 fn_801981A0 = 0x801981A0;
constexpr u32 fn_801983E4 = 0x801983E4;
constexpr u32 fn_80198584 = 0x80198584;
constexpr u32 fn_801985D4 = 0x801985D4;
constexpr u32 fn_80198824 = 0x80198824;
constexpr u32 fn_80198BA0 = 0x80198BA0;
constexpr u32 fn_80198C60 = 0x80198C60;
constexpr u32 fn_80198D18 = 0x80198D18;
constexpr u32 fn_80198EBC = 0x80198EBC;
constexpr u32 fn_80199AF0 = 0x80199AF0;
constexpr u32 fn_8019A158 = 0x8019A158;
constexpr u32 fn_8019A71C = 0x8019A71C;
constexpr u32 gm_8019A828 = 0x8019A828;
constexpr u32 fn_8019A86C = 0x8019A86C;
constexpr u32 fn_8019AF50 = 0x8019AF50;
// This name carries no address to compare the value with. The value must stay between those of
// fn_8019AF50 and fn_8019B458, or the port table is no longer ascending.
constexpr u32 gm_Scene_TouBracket_OnFrame = 0x8019B2DC;
constexpr u32 fn_8019B458 = 0x8019B458;
constexpr u32 fn_8019B81C = 0x8019B81C;
constexpr u32 fn_8019B860 = 0x8019B860;
constexpr u32 gm_Scene_TouBracket_OnEnter = 0x8019B8C4;
constexpr u32 gm_Scene_TouBracket_OnExit = 0x8019B9C8;
constexpr u32 fn_8019BA04 = 0x8019BA04;

// Game services.
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbAudioAx_8002305C = 0x8002305C;
constexpr u32 lbAudioAx_80023730 = 0x80023730;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;

// Saved data, scene manager and menus.
constexpr u32 fn_80160400 = 0x80160400;
constexpr u32 fn_801642A0 = 0x801642A0;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
// The setup scene passes the number of the following scene here, 1 for the bracket or 2 for the
// alternate one, and then calls gm_801A4B60.
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F268 = 0x8022F268;

// The tournament library.
constexpr u32 fn_8018E618 = 0x8018E618;
constexpr u32 fn_8018E85C = 0x8018E85C;
constexpr u32 fn_8018EC48 = 0x8018EC48;
// The setup scene's preview rebuild calls this before fn_8018E618, so that the old preview's
// objects are gone when the new ones are made.
constexpr u32 fn_8018EC7C = 0x8018EC7C;
// Takes a name id, a slot type (255 selects a saved name), two text slots for human and computer,
// then x and y as floats.
constexpr u32 fn_8018ECA8 = 0x8018ECA8;
constexpr u32 fn_8018F00C = 0x8018F00C;
constexpr u32 fn_8018F4A0 = 0x8018F4A0;
constexpr u32 fn_8018F508 = 0x8018F508;
constexpr u32 fn_8018F5F0 = 0x8018F5F0;
constexpr u32 fn_8018F62C = 0x8018F62C;
// Returns the base of the tournament record. This scene's texts sit at texts + 20 and + 24, just
// after the five of the setup scene at + 0 to + 16.
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 fn_8018F640 = 0x8018F640;
constexpr u32 fn_8018F674 = 0x8018F674;
constexpr u32 fn_8018F6A8 = 0x8018F6A8;
constexpr u32 fn_8018F6FC = 0x8018F6FC;
constexpr u32 fn_8018F71C = 0x8018F71C;
constexpr u32 fn_8018F74C = 0x8018F74C;
constexpr u32 fn_8018F888 = 0x8018F888;
constexpr u32 fn_8018FA24 = 0x8018FA24;
constexpr u32 fn_8018FBD8 = 0x8018FBD8;
constexpr u32 fn_8018FDC4 = 0x8018FDC4;
constexpr u32 fn_80190174 = 0x80190174;
constexpr u32 fn_801901F8 = 0x801901F8;
constexpr u32 fn_8019027C = 0x8019027C;
constexpr u32 fn_801902F0 = 0x801902F0;
constexpr u32 fn_8019035C = 0x8019035C;
constexpr u32 fn_8019044C = 0x8019044C;

// The engine.
constexpr u32 TUL_DObjGetFlags = 0x8035DDA0;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;

// Records and globals.
constexpr u32 lbl_803B7CE0 = 0x803B7CE0;
constexpr u32 lbl_803B7D04 = 0x803B7D04;
// Indexed through unit_table: the round row of layout 5 is at 0x803DA0D0 + 0x1E + 6 * 5 =
// 0x803DA10C.
constexpr u32 lbl_803DA0D0 = 0x803DA0D0;
constexpr u32 lbl_80473AB8 = 0x80473AB8;
constexpr u32 lbl_804771B8 = 0x804771B8;
constexpr u32 gm_804771C4 = 0x804771C4;
constexpr u32 gm_80477738 = 0x80477738;
// The setup scene's 32-byte work block at 0x804799B8 ends exactly here, so a field added there
// past 0x1F would overlap this one.
constexpr u32 lbl_804799D8 = 0x804799D8;
// Base of the 68-byte pad records, one per port: the error byte of port 2 is at 2 * 68 + 0x41 =
// 0xC9 from here.
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 lbl_804D4190 = 0x804D4190;
constexpr u32 lbl_804D4194 = 0x804D4194;
constexpr u32 lbl_804D6638 = 0x804D6638;
constexpr u32 lbl_804D663C = 0x804D663C;
constexpr u32 lbl_804D6660 = 0x804D6660;
constexpr u32 lbl_804D6664 = 0x804D6664;
constexpr u32 lbl_804D6668 = 0x804D6668;
constexpr u32 lbl_804D666C = 0x804D666C;
constexpr u32 lbl_804D6670 = 0x804D6670;
constexpr u32 lbl_804D6674 = 0x804D6674;
constexpr u32 lbl_804D6678 = 0x804D6678;
constexpr u32 lbl_804D667C = 0x804D667C;
constexpr u32 lbl_804D6680 = 0x804D6680;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;

// Strings of the guest program: archive, symbol and text file names, the
// centre text's format and the joint header's assert texts.
constexpr u32 kBracketArchiveName = 0x804D41B8;
// The three archive names start 8 bytes apart, which leaves room for seven characters and the
// terminator in each of the first two.
constexpr u32 kWinnerArchiveName = 0x804D41C0;
constexpr u32 kMatchupArchiveName = 0x804D41C8;
constexpr u32 kSceneSymbolName = 0x803DA260;
constexpr u32 kLayoutArchiveName = 0x803DA278;
// The three names start 24 bytes apart, but they are kept as separate addresses, so code indexes
// this array and needs no stride.
constexpr u32 kLayoutSymbolNames[3] = {0x803DA284, 0x803DA29C, 0x803DA2B4};
constexpr u32 kMessageTableName = 0x803DA2CC;
constexpr u32 kCentreFormat = 0x804D41B0;
constexpr u32 kJointHeaderFile = 0x804D4198;
constexpr u32 kNullJointText = 0x804D41A0;

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1::at
