/*
 * Gives the character select ports fixed guest addresses for routines they call or pass as
 * callbacks, some guest data addresses, and small readers for the screen's shared state. The
 * addresses are compile-time u32 values, so they can be template arguments, call targets or words
 * placed in guest argument registers. The readers go back to guest memory on each use and keep
 * nothing on the host, so a value that guest code changes between two uses is seen by the second.
 * The entry and mode readers load the record pointer first, so it must already hold a record's
 * address.
 */
#pragma once
// The guest addresses the character select ports use: their own functions and
// their callees (the screen's tables and globals are in records/char_select.h).
#include "game/port.h"
#include "game/records/char_select.h"
#include "game/records/css_data.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

namespace cs = char_select;

namespace at {
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
// Takes a joint, a zero word and the address of three guest floats; the name list then reads the
// float at offset 4 as the joint's world y.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
// Variadic: the joint numbers wanted follow the result slot, and a word of all ones closes the
// list.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 atanf = 0x80022E68;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
// Returns the guest address of the rules block. The ports test its byte 5, where 1 takes the
// per-player setting from the saved name.
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015D0D8 = 0x8015D0D8;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gmMainLib_8015D200 = 0x8015D200;
constexpr u32 gmMainLib_8015D2BC = 0x8015D2BC;
constexpr u32 gmMainLib_8015D328 = 0x8015D328;
constexpr u32 gmMainLib_8015D3E4 = 0x8015D3E4;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 gm_80162BD8 = 0x80162BD8;
constexpr u32 gm_80162C48 = 0x80162C48;
constexpr u32 gm_80162D1C = 0x80162D1C;
constexpr u32 gm_80162D6C = 0x80162D6C;
constexpr u32 gm_80162DD4 = 0x80162DD4;
constexpr u32 gm_80162E44 = 0x80162E44;
constexpr u32 gm_80162F18 = 0x80162F18;
constexpr u32 gm_80162F68 = 0x80162F68;
constexpr u32 gm_80162FD0 = 0x80162FD0;
constexpr u32 gm_80163040 = 0x80163040;
constexpr u32 gm_80163114 = 0x80163114;
constexpr u32 gm_80163164 = 0x80163164;
constexpr u32 gm_801631CC = 0x801631CC;
constexpr u32 gm_801631F0 = 0x801631F0;
constexpr u32 gm_80163274 = 0x80163274;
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
constexpr u32 gm_Get3MinMultimanHighscore = 0x80163DC4;
constexpr u32 gm_Get3MinMultimanTotalHighscore = 0x80163DE8;
constexpr u32 gm_Get15MinMultimanHighscore = 0x80163E3C;
constexpr u32 gm_Get15MinMultimanTotalHighscore = 0x80163E60;
constexpr u32 gm_GetEndlessHighscore = 0x80163EB4;
constexpr u32 gm_GetEndlessTotalHighscore = 0x80163ED8;
constexpr u32 gm_GetCruelHighscore = 0x80163F2C;
constexpr u32 gm_GetCruelTotalHighscore = 0x80163F50;
// Called with a port and that port's saved name index; the caller keeps the low byte of the
// result.
constexpr u32 gm_801685D4 = 0x801685D4;
constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_80169264 = 0x80169264;
constexpr u32 gm_80169290 = 0x80169290;
constexpr u32 gm_801692BC = 0x801692BC;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_80231804 = 0x80231804;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 mnNameNew_EnterFromMnCharSel = 0x8023E6D0;
constexpr u32 mnCharSel_8025BC20 = 0x8025BC20;
constexpr u32 mnCharSel_8025BD30 = 0x8025BD30;
constexpr u32 mnCharSel_8025C020 = 0x8025C020;
// The second argument gives the step of the name box: 1 when it begins to open, 2 once its closing
// animation has run out.
constexpr u32 mnCharSel_8025D1C4 = 0x8025D1C4;
constexpr u32 mnCharSel_8025D5AC = 0x8025D5AC;
constexpr u32 mnCharSel_8025DAA0 = 0x8025DAA0;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 mnCharSel_8025EE8C = 0x8025EE8C;
constexpr u32 fn_8025F0E0 = 0x8025F0E0;
constexpr u32 fn_8025FAC0 = 0x8025FAC0;
constexpr u32 fn_8025FB2C = 0x8025FB2C;
constexpr u32 mnCharSel_8025FB50 = 0x8025FB50;
// Takes a cursor's port number. A nonzero result makes the name entry hand-over leave that
// cursor's token and hand state alone.
constexpr u32 mnCharSel_8025FDEC = 0x8025FDEC;
constexpr u32 mnCharSel_CostumeChange = 0x80260094;
constexpr u32 mnCharSel_CursorThink = 0x802602A0;
constexpr u32 fn_80262648 = 0x80262648;
constexpr u32 fn_80262F44 = 0x80262F44;
constexpr u32 fn_80263354 = 0x80263354;
constexpr u32 fn_802633B0 = 0x802633B0;
constexpr u32 mnCharSel_80264070 = 0x80264070;
constexpr u32 fn_8026407C = 0x8026407C;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 mnCharSel_Scene_OnEnter = 0x8026688C;
constexpr u32 mnCharSel_Scene_OnFrame = 0x802669F4;
constexpr u32 mnCharSel_Scene_OnExit = 0x80266D70;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_MObjSetAlpha = 0x80363C2C;
// This address and the stop routine's below are passed as data, as the callback that the animation
// walker runs, so they have to be guest addresses and not host functions.
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjGXLink_803909D8 = 0x803909D8;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A5FBC = 0x803A5FBC;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6478 = 0x803A6478;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
// A data address among the functions: the base of the pad status array, indexed by port times the
// record size.
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;  // message tables, one word per text kind
// Data file and symbol names of the scene entry.
constexpr u32 file_1_jp = 0x803F1138;
constexpr u32 file_2_jp = 0x803F1144;
constexpr u32 file_1 = 0x803F1154;
constexpr u32 file_2 = 0x803F1160;
constexpr u32 data_table_symbol = 0x803F1170;
constexpr u32 text_file_jp = 0x803F1188;
constexpr u32 text_symbol = 0x803F1194;
constexpr u32 text_file = 0x803F11A4;
}  // namespace at

inline u32 select_record(Cpu& cpu) { return rt::read32(cpu, cs::at::mnCharSel_804D6CB0); }
// One 4-byte word per token, so token 3 is read at base + 12. The index is not checked here.
inline u32 token_of(Cpu& cpu, u32 i) { return rt::read32(cpu, cs::at::mnCharSel_804A0BD0 + 4 * i); }
// Loads the record pointer anew, so an entry address should not be kept across a guest call that
// could replace the record.
inline u32 entry_of(Cpu& cpu, u32 i) { return cs::player_entry(select_record(cpu), i); }
// The byte is signed and is widened with its sign: 2 stays 2, but a stored 0xFF comes back as
// 0xFFFFFFFF and not as 255. A comparison with a special value has to use the widened form.
inline u32 human_port(Cpu& cpu) { return u32(i32(i8(rt::read8(cpu, cs::at::mnCharSel_804D6CF0)))); }
inline u32 partner_slot(Cpu& cpu) { return u32(i32(i8(rt::read8(cpu, cs::at::mnCharSel_804D6CF1)))); }
inline u8 screen_mode(Cpu& cpu) { return rt::read8(cpu, select_record(cpu) + css_data::variant); }
// A count of 1 stands for the single-panel layout, where a panel number and a port number can
// differ; with other counts the name list treats the two as the same.
inline u8 slot_count(Cpu& cpu) { return rt::read8(cpu, cs::at::mnCharSel_804D6CF5); }

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
