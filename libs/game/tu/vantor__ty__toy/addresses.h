#pragma once
// The guest addresses of the trophy unit: its own functions, the functions
// it calls, and its texts and constants. One constant per line, ascending
// address within each group.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ty_toy::at {

// The unit's own functions.
constexpr u32 un_80304470 = 0x80304470;
constexpr u32 Toy_GetTrophyTotal = 0x80304870;
constexpr u32 Toy_80304B94 = 0x80304B94;
constexpr u32 Toy_80304CC8 = 0x80304CC8;
constexpr u32 _Toy_80304D30 = 0x80304D30;
constexpr u32 _Toy_803053C4 = 0x803053C4;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_80305918 = 0x80305918;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803063D4 = 0x803063D4;
constexpr u32 Toy_RemoveUserData = 0x80306CF4;
constexpr u32 Toy_80308328 = 0x80308328;
constexpr u32 _Toy_803102C4 = 0x803102C4;
constexpr u32 Toy_80311680 = 0x80311680;
constexpr u32 _Toy_80311788 = 0x80311788;
constexpr u32 Toy_80311960 = 0x80311960;
constexpr u32 Toy_8031234C = 0x8031234C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 Toy_8031263C = 0x8031263C;

// The functions of other units it calls.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 gmMainLib_GetTrophyFlags = 0x8015CC78;
constexpr u32 gmMainLib_GetTrophyCategoryFlags = 0x8015CC84;
constexpr u32 gmMainLib_GetTrophyCount = 0x8015CC90;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_IsCurrently1PMode = 0x8016B498;
constexpr u32 gm_80172C44 = 0x80172C44;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_80302AC0 = 0x80302AC0;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Print = 0x80302BE4;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randi = 0x80380580;

// Texts and constants in the unit's data.
constexpr u32 _Toy_str_TyLight_dat = 0x803FDD18;  // base of the unit's texts
constexpr u32 info_window_format = 0x803FE2A4;  // the six trophy floats of the info window
constexpr u32 info_window_failed = 0x803FE7E4;  // report when the window cannot be made
constexpr u32 int_to_float_bias = 0x804DDCD0;  // double, 0x4330000080000000
constexpr u32 info_window_scale_x = 0x804DDE10;  // f32
constexpr u32 info_window_scale_y = 0x804DDE14;  // f32
constexpr u32 _Toy_color_40B0D060_1 = 0x804DDE18;  // info window background

// The trophy queries, parameters, random draw, sort order, pad polls and
// render callbacks: their own addresses, their callees and their data.
constexpr u32 un_80304510 = 0x80304510;
constexpr u32 un_803045A0 = 0x803045A0;
constexpr u32 un_80304690 = 0x80304690;
constexpr u32 un_80304780 = 0x80304780;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80304924 = 0x80304924;
constexpr u32 Toy_80304988 = 0x80304988;
constexpr u32 Toy_803049F4 = 0x803049F4;
constexpr u32 Toy_80304A58 = 0x80304A58;
constexpr u32 Toy_80304B0C = 0x80304B0C;
constexpr u32 Toy_80305058 = 0x80305058;
constexpr u32 Toy_80305B88 = 0x80305B88;
constexpr u32 Toy_80305C44 = 0x80305C44;
constexpr u32 Toy_80305D00 = 0x80305D00;
constexpr u32 Toy_80305DB0 = 0x80305DB0;
constexpr u32 Toy_80305EB4 = 0x80305EB4;
constexpr u32 Toy_80305FB8 = 0x80305FB8;
constexpr u32 Toy_803062BC = 0x803062BC;
constexpr u32 _Toy_803064B8 = 0x803064B8;
constexpr u32 _Toy_8030663C = 0x8030663C;
constexpr u32 Toy_803067BC = 0x803067BC;
constexpr u32 Toy_803068E0 = 0x803068E0;
constexpr u32 Toy_80306930 = 0x80306930;
constexpr u32 Toy_80306954 = 0x80306954;
constexpr u32 _Toy_80306A0C = 0x80306A0C;
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 erase_colors = 0x803FDE18;  // 12 bytes each: r, g, b, a, then the enable word
constexpr u32 category_size_cases = 0x803FE25C;  // 9 words, Toy_80304B94's jump table
constexpr u32 param_kind_cases = 0x803FE280;  // 9 words, Toy_803060BC's jump table
constexpr u32 draw_chance_limit = 0x804DDCC8;  // f32
constexpr u32 stick_negative_limit = 0x804DDCF8;  // f32
constexpr u32 stick_threshold = 0x804DDCFC;  // f32

// The developer viewer proc, what it calls and the data it reads.
constexpr u32 _Toy_8030B530 = 0x8030B530;
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_801677E8 = 0x801677E8;
constexpr u32 _Toy_803062EC = 0x803062EC;
constexpr u32 Toy_80306D70 = 0x80306D70;
constexpr u32 _Toy_8030715C = 0x8030715C;
constexpr u32 _Toy_803075E8 = 0x803075E8;
constexpr u32 _Toy_80307828 = 0x80307828;
constexpr u32 Toy_8030813C = 0x8030813C;
constexpr u32 Toy_803083D8 = 0x803083D8;
constexpr u32 _Toy_803084A0 = 0x803084A0;
constexpr u32 Toy_803087F4 = 0x803087F4;
constexpr u32 _Toy_80308DC8 = 0x80308DC8;
constexpr u32 _Toy_80308F04 = 0x80308F04;
constexpr u32 Toy_80310660 = 0x80310660;
constexpr u32 tyList_803147C4 = 0x803147C4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_CObjGetTop = 0x80369C50;
constexpr u32 TUL_CObjSetTop = 0x80369CE4;
constexpr u32 TUL_CObjGetBottom = 0x80369D18;
constexpr u32 TUL_CObjSetBottom = 0x80369DB0;
constexpr u32 TUL_CObjGetLeft = 0x80369DE4;
constexpr u32 TUL_CObjSetLeft = 0x80369E84;
constexpr u32 TUL_CObjGetRight = 0x80369EB8;
constexpr u32 TUL_CObjSetRight = 0x80369F54;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 frustum_report_format = 0x803FE578;  // the newly pressed word
constexpr u32 extents_report_format = 0x803FE588;  // top, bottom, right, left
constexpr u32 top_bottom_report_format = 0x803FE5B8;
constexpr u32 right_left_report_format = 0x803FE5D0;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;  // 4 x 68 bytes
constexpr u32 joint_assert_file = 0x804D5A64;
constexpr u32 joint_assert_text = 0x804D5A6C;
constexpr u32 turn_rate = 0x804DDCEC;  // f32
constexpr u32 zoom_rate = 0x804DDDC0;  // f32
constexpr u32 extent_step = 0x804DDDE8;  // f32
constexpr u32 edit_step_down = 0x804DDDEC;  // f32, scale step, D-pad left turn
constexpr u32 turn_report_scale = 0x804DDDF0;  // f32
constexpr u32 move_step_down = 0x804DDDF4;  // f32, D-pad left and down
constexpr u32 flat_move_limit = 0x804DDDF8;  // f32, pitch below which moves are horizontal
constexpr u32 stick_low_threshold = 0x804DDDFC;  // f32

// The free viewer proc: its own address, its callees, and the data it reads.
constexpr u32 _Toy_803B88F8 = 0x803B88F8;  // 3 x f32, home interest of the way back
constexpr u32 _Toy_803B8904 = 0x803B8904;  // 3 x f32, first content of the interest buffer
constexpr u32 zero_ref = 0x804DDCD8;  // f32
constexpr u32 axis_threshold = 0x804DDCDC;  // f32
constexpr u32 flag_set = 0x804DDCE0;  // f32
constexpr u32 home_distance = 0x804DDCF4;  // f32
constexpr u32 dead_high = 0x804DDD1C;  // f32
constexpr u32 return_steps = 0x804DDD54;  // f32
constexpr u32 dead_low = 0x804DDD98;  // f32
constexpr u32 dead_scale = 0x804DDD9C;  // f32
constexpr u32 turn_low = 0x804DDDA8;  // f32
constexpr u32 turn_period = 0x804DDDAC;  // f32
constexpr u32 idle_limit = 0x804DDDB0;  // f32
constexpr u32 return_height = 0x804DDDB4;  // f32
constexpr u32 pan_rate = 0x804DDDBC;  // f32
constexpr u32 distance_min = 0x804DDDC8;  // f32
constexpr u32 distance_max = 0x804DDDCC;  // f32
constexpr u32 orbit_rate = 0x804DDDD0;  // f32
constexpr u32 tilt_min = 0x804DDDD4;  // f32
constexpr u32 tilt_max = 0x804DDDD8;  // f32
constexpr u32 bias_u32 = 0x804DDDE0;  // double, 0x4330000000000000

// The scene's lights, camera, base transitions, trophy files and info texts.
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Toy_80306A48 = 0x80306A48;
constexpr u32 Toy_80306B18 = 0x80306B18;
constexpr u32 Toy_80306BB8 = 0x80306BB8;
constexpr u32 _Toy_80306C5C = 0x80306C5C;
constexpr u32 Toy_80306D14 = 0x80306D14;
constexpr u32 Toy_LoadLObjList = 0x80306EEC;
constexpr u32 _Toy_80307018 = 0x80307018;
constexpr u32 Toy_80307470 = 0x80307470;
constexpr u32 _Toy_803078E4 = 0x803078E4;
constexpr u32 _Toy_80307BA0 = 0x80307BA0;
constexpr u32 Toy_80307E84 = 0x80307E84;
constexpr u32 _Toy_80307F64 = 0x80307F64;
constexpr u32 Toy_80308250 = 0x80308250;
constexpr u32 Toy_803082F8 = 0x803082F8;
constexpr u32 Toy_80308354 = 0x80308354;
constexpr u32 _Toy_80309338 = 0x80309338;
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_LObjReqAnimAll = 0x803656F8;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_LObjAddAnimAll = 0x803673D8;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
constexpr u32 TUL_CObjGetLeftVector = 0x803692E8;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 _Toy_803B8844 = 0x803B8844;  // 20 bytes, the fog description
constexpr u32 camera_reset_interest = 0x803B8858;  // 3 x f32
constexpr u32 overlay_positions = 0x803B8864;  // 7 x (x, y) s32
constexpr u32 overlay_positions_jp = 0x803B889C;  // 7 x (x, y) s32
constexpr u32 _Toy_803FDDE4 = 0x803FDDE4;  // light-set names, 8 bytes per set
constexpr u32 background_light_sets = 0x803FDE14;  // 12 bytes per background, first word the set
constexpr u32 _Toy_803FDEA0 = 0x803FDEA0;  // panel model symbol names
constexpr u32 _Toy_803FDEBC = 0x803FDEBC;  // background model symbol names, 0 = none
constexpr u32 _Toy_803FDF3C = 0x803FDF3C;  // panel animation names, 3 per model
constexpr u32 _Toy_803FDFA8 = 0x803FDFA8;  // background animation names, 3 per background
constexpr u32 _Toy_803FE108 = 0x803FE108;  // overlay sprite symbol names
constexpr u32 base_mode_1_animation = 0x803FE150;
constexpr u32 base_mode_2_animation = 0x803FE1E0;
constexpr u32 overlay_file_jp = 0x803FE338;
constexpr u32 overlay_file = 0x803FE348;
constexpr u32 light_set_missing = 0x803FE364;
constexpr u32 scene_archive_missing = 0x803FE3B8;
constexpr u32 light_list_name = 0x803FE3DC;
constexpr u32 _Toy_803FE3F8 = 0x803FE3F8;  // u16[9], the panel joints
constexpr u32 panel_symbol_missing = 0x803FE40C;
constexpr u32 background_symbol_missing = 0x803FE430;
constexpr u32 trophy_file_missing = 0x803FE454;
constexpr u32 order_id_missing = 0x803FE474;
constexpr u32 turn_assert_text = 0x803FE4A4;
constexpr u32 model_joint_missing = 0x803FE4CC;
constexpr u32 unit_assert_file = 0x804D5A48;
constexpr u32 unit_assert_text = 0x804D5A50;
constexpr u32 light_assert_file = 0x804D5A54;
constexpr u32 light_assert_text = 0x804D5A5C;
constexpr u32 _Toy_sbss_804D6E70 = 0x804D6E70;  // text canvases of the four info texts
constexpr u32 _Toy_sbss_804D6E74 = 0x804D6E74;
constexpr u32 _Toy_sbss_804D6E78 = 0x804D6E78;
constexpr u32 _Toy_sbss_804D6E7C = 0x804D6E7C;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 interest_low = 0x804DDCE4;  // f32, the interest box on every axis
constexpr u32 interest_high = 0x804DDCE8;  // f32
constexpr u32 base_raise = 0x804DDCF8;  // f32, added to a base joint's y
constexpr u32 _Toy_color_FFBA00FF = 0x804DDCFC;

// The ordinary viewer proc and what it calls.
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 _Toy_803B88E0 = 0x803B88E0;  // 3 x f32, the home interest point of the closing view
constexpr u32 _Toy_803B88EC = 0x803B88EC;  // 3 x f32, overwritten by the interest point
constexpr u32 step_threshold = 0x804DDD00;  // f32, main stick x that steps the trophy
constexpr u32 spin_idle = 0x804DDDA0;  // f32, browsing frames before the spin
constexpr u32 spin_step = 0x804DDDA4;  // f32
constexpr u32 pan_rate_back = 0x804DDDB8;  // f32, left and down
constexpr u32 zoom_rate_x = 0x804DDDC4;  // f32

}  // namespace korv::game::tu::u_vantor_ty_toy::at

// The mode start, the scene's entry, frame, set-up and teardown, the viewer
// set-up and its camera functions, and the developer trophy list.
namespace korv::game::tu::u_vantor_ty_toy::at {

// The unit's own functions.
constexpr u32 _Toy_80309404 = 0x80309404;
constexpr u32 _Toy_8030E110 = 0x8030E110;
constexpr u32 _Toy_8030FA50 = 0x8030FA50;
constexpr u32 _Toy_8030FE48 = 0x8030FE48;
constexpr u32 Toy_803102D0 = 0x803102D0;
constexpr u32 Toy_80310324 = 0x80310324;
constexpr u32 _Toy_803109A0 = 0x803109A0;
constexpr u32 _Toy_80310B48 = 0x80310B48;
constexpr u32 _Toy_803114E8 = 0x803114E8;
constexpr u32 Toy_Scene_OnEnter = 0x80311AB0;
constexpr u32 _Toy_80311F5C = 0x80311F5C;
constexpr u32 Toy_Scene_OnFrame = 0x80312018;
constexpr u32 _Toy_80312050 = 0x80312050;
constexpr u32 Toy_Mode_OnInit = 0x803122D0;
constexpr u32 Toy_803127D4 = 0x803127D4;

// The functions of other units it calls.
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gmMainLib_8015ED5C = 0x8015ED5C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 DevText_Remove = 0x803020FC;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetXY = 0x80302B1C;
constexpr u32 DevText_StoreColorIndex = 0x80302B48;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 TUL_SetupRenderMode = 0x8036199C;
constexpr u32 TUL_StateSetLineWidth = 0x80361A74;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjGetEyeDistance = 0x80368A08;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjSetFrustum = 0x8036A170;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_StateInitDirect = 0x803738D0;
constexpr u32 TUL_PadRenewStatus = 0x80377CE8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;

// Texts, constants and engine data.
constexpr u32 _Toy_803B88D4 = 0x803B88D4;  // 3 x f32, the distance's stand-in point
constexpr u32 _Toy_803B8910 = 0x803B8910;  // 9 x 8 bytes, the developer list's rows
constexpr u32 _Toy_803FE038 = 0x803FE038;  // 3 symbols of the sprite archive
constexpr u32 Toy_str_ScMenFigure_cam_int1_camera = 0x803FE5E8;
constexpr u32 _Toy_803FE62C = 0x803FE62C;  // main camera description
constexpr u32 _Toy_803FE68C = 0x803FE68C;  // second camera description
constexpr u32 trophy_files_name = 0x803FE770;  // archive of the trophy file tables
constexpr u32 trophy_files_symbol = 0x803FE77C;  // the 293-entry table
constexpr u32 trophy_overrides_symbol = 0x803FE78C;  // the 5-entry table
constexpr u32 dev_list_format_last = 0x803FE7A0;  // the row of category 8
constexpr u32 dev_list_format = 0x803FE7B0;  // every other row
constexpr u32 dev_list_failed = 0x803FE7C0;  // report when the window cannot be made
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 _Toy_color_E2E2E2FF = 0x804D5A40;
constexpr u32 _Toy_color_FF8020FF = 0x804D5A44;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;  // u8
constexpr u32 sprite_scale = 0x804DDCF0;  // f32
constexpr u32 _Toy_color_4080D060_0 = 0x804DDE0C;

}  // namespace korv::game::tu::u_vantor_ty_toy::at
