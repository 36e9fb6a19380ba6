// The stage core: the stage state and its accessors, the camera and
// blast-zone setters, stage positions, map objects and their processes.
#include <initializer_list>
#include <iterator>
#include <utility>

#include "base/fatal.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_data.h"
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/paired_single.h"
#include "game/shared/square_root.h"
#include "game/shared/stage_light_render.h"
#include "rt/bytes.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vantor_gr_ground {
namespace {

namespace at {
// Runs the stage routines of a guest program: arguments and results travel in PowerPC registers,
// data sits at guest addresses, and calls go to the addresses listed in `at`. Ground_801C0754
// resets the shared stage record and opens the data file, Ground_801C0800 then copies camera,
// item, collision, fog and light data out of it, and Ground_801C0FB8 runs the start callbacks. Map
// objects enter their joints in the record's point table, which the position, camera-limit, watch
// and target functions look up by index. The kPorts table at the end ties each address to its
// function.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 lbVector_EulerAnglesFromONB = 0x8000DF0C;
constexpr u32 lbShadow_8000E9F0 = 0x8000E9F0;
constexpr u32 lb_8000F9F8 = 0x8000F9F8;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 asinf = 0x80022DBC;
constexpr u32 lbAudioAx_8002305C = 0x8002305C;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80023710 = 0x80023710;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_80024B1C = 0x80024B1C;
constexpr u32 lbAudioAx_80024B58 = 0x80024B58;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 Camera_SetModeToFixed = 0x8002F8F4;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 Camera_80030A78 = 0x80030A78;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 mpLibLoad = 0x8004D288;
constexpr u32 mpLib_800552B0 = 0x800552B0;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpLib_80058820 = 0x80058820;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftCo_800C06C0 = 0x800C06C0;
constexpr u32 gm_80164600 = 0x80164600;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 gm_IsCurrently1PMode = 0x8016B498;
constexpr u32 Ground_OnStart = 0x801BFFA8;
constexpr u32 Ground_801BFFAC = 0x801BFFAC;
constexpr u32 Ground_801BFFB0 = 0x801BFFB0;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 mem_free = 0x801C0478;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_SetParamY = 0x801C04BC;
constexpr u32 Ground_801C0508 = 0x801C0508;
constexpr u32 Ground_801C052C = 0x801C052C;
constexpr u32 Ground_801C0544 = 0x801C0544;
constexpr u32 Ground_801C055C = 0x801C055C;
constexpr u32 Ground_801C0574 = 0x801C0574;
constexpr u32 Ground_801C058C = 0x801C058C;
constexpr u32 Ground_801C05A4 = 0x801C05A4;
constexpr u32 Ground_801C05BC = 0x801C05BC;
constexpr u32 Ground_801C05D4 = 0x801C05D4;
constexpr u32 Ground_801C05EC = 0x801C05EC;
constexpr u32 Ground_801C0604 = 0x801C0604;
constexpr u32 Ground_801C0618 = 0x801C0618;
constexpr u32 Ground_801C062C = 0x801C062C;
constexpr u32 Ground_801C0640 = 0x801C0640;
constexpr u32 Ground_801C0654 = 0x801C0654;
constexpr u32 Ground_801C0668 = 0x801C0668;
constexpr u32 Ground_801C067C = 0x801C067C;
constexpr u32 Ground_801C0690 = 0x801C0690;
constexpr u32 Ground_801C06A4 = 0x801C06A4;
constexpr u32 Ground_801C06B8 = 0x801C06B8;
constexpr u32 Ground_801C0754 = 0x801C0754;
constexpr u32 Ground_801C0800 = 0x801C0800;
constexpr u32 Ground_801C0A70 = 0x801C0A70;
constexpr u32 Ground_801C0C2C = 0x801C0C2C;
constexpr u32 Ground_OnLoad = 0x801C0F78;
constexpr u32 Ground_801C0FB8 = 0x801C0FB8;
constexpr u32 Ground_DemoInit = 0x801C1074;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C1154 = 0x801C1154;
constexpr u32 Ground_801C1158 = 0x801C1158;
constexpr u32 Ground_801C11AC = 0x801C11AC;
constexpr u32 Ground_801C126C = 0x801C126C;
constexpr u32 Ground_801C13D0 = 0x801C13D0;
constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_801C1A20 = 0x801C1A20;
constexpr u32 Ground_801C1CD0 = 0x801C1CD0;
constexpr u32 Ground_801C1D38 = 0x801C1D38;
constexpr u32 Ground_801C1D6C = 0x801C1D6C;
constexpr u32 Ground_801C1D84 = 0x801C1D84;
constexpr u32 Ground_801C1D98 = 0x801C1D98;
constexpr u32 Ground_801C1DAC = 0x801C1DAC;
constexpr u32 Ground_801C1DC0 = 0x801C1DC0;
constexpr u32 Ground_801C1DD4 = 0x801C1DD4;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 Ground_801C1E00 = 0x801C1E00;
constexpr u32 Ground_801C1E18 = 0x801C1E18;
constexpr u32 Ground_801C1E2C = 0x801C1E2C;
constexpr u32 Ground_801C1E84 = 0x801C1E84;
constexpr u32 Ground_801C1E94 = 0x801C1E94;
constexpr u32 Ground_ApplyStageBackgroundColor = 0x801C1FFC;
constexpr u32 Ground_801C205C = 0x801C205C;
constexpr u32 Ground_801C2090 = 0x801C2090;
constexpr u32 Ground_801C20D0 = 0x801C20D0;
constexpr u32 Ground_801C20E0 = 0x801C20E0;
constexpr u32 Ground_801C2374 = 0x801C2374;
constexpr u32 Ground_801C247C = 0x801C247C;
constexpr u32 Ground_801C24F8 = 0x801C24F8;
constexpr u32 Ground_801C28AC = 0x801C28AC;
constexpr u32 Ground_801C28CC = 0x801C28CC;
constexpr u32 Ground_801C2AD8 = 0x801C2AD8;
constexpr u32 Ground_801C2AE8 = 0x801C2AE8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2BBC = 0x801C2BBC;
constexpr u32 Ground_801C2BD4 = 0x801C2BD4;
constexpr u32 Ground_801C2C8C = 0x801C2C8C;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_801C2D0C = 0x801C2D0C;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3128 = 0x801C3128;
constexpr u32 Ground_801C3214 = 0x801C3214;
constexpr u32 Ground_801C3260 = 0x801C3260;
constexpr u32 Ground_801C32AC = 0x801C32AC;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C33C0 = 0x801C33C0;
constexpr u32 Ground_801C34AC = 0x801C34AC;
constexpr u32 Ground_801C36F4 = 0x801C36F4;
constexpr u32 Ground_801C3880 = 0x801C3880;
constexpr u32 Ground_801C3890 = 0x801C3890;
constexpr u32 Ground_801C38A0 = 0x801C38A0;
constexpr u32 Ground_801C38AC = 0x801C38AC;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C38D0 = 0x801C38D0;
constexpr u32 Ground_801C38EC = 0x801C38EC;
constexpr u32 Ground_801C3900 = 0x801C3900;
constexpr u32 Ground_801C392C = 0x801C392C;
constexpr u32 Ground_801C3950 = 0x801C3950;
constexpr u32 Ground_801C3960 = 0x801C3960;
constexpr u32 Ground_801C3970 = 0x801C3970;
constexpr u32 Ground_801C3980 = 0x801C3980;
constexpr u32 Ground_801C3990 = 0x801C3990;
constexpr u32 Ground_801C39A0 = 0x801C39A0;
constexpr u32 Ground_801C39B0 = 0x801C39B0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3D44 = 0x801C3D44;
constexpr u32 Ground_801C3DB4 = 0x801C3DB4;
constexpr u32 Ground_801C3E18 = 0x801C3E18;
constexpr u32 Ground_801C3F20 = 0x801C3F20;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4100 = 0x801C4100;
constexpr u32 Ground_801C4210 = 0x801C4210;
constexpr u32 Ground_801C42AC = 0x801C42AC;
constexpr u32 Ground_801C4338 = 0x801C4338;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 Ground_801C438C = 0x801C438C;
constexpr u32 Ground_801C43A4 = 0x801C43A4;
constexpr u32 Ground_801C43C4 = 0x801C43C4;
constexpr u32 Ground_801C445C = 0x801C445C;
constexpr u32 Ground_801C461C = 0x801C461C;
constexpr u32 Ground_801C4640 = 0x801C4640;
constexpr u32 Ground_801C466C = 0x801C466C;
constexpr u32 Ground_801C498C = 0x801C498C;
constexpr u32 Ground_801C49B4 = 0x801C49B4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C4B50 = 0x801C4B50;
constexpr u32 Ground_801C4D70 = 0x801C4D70;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 Ground_801C4DD0 = 0x801C4DD0;
constexpr u32 Ground_801C4E20 = 0x801C4E20;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C4FAC = 0x801C4FAC;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5414 = 0x801C5414;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C54DC = 0x801C54DC;
constexpr u32 Ground_801C5544 = 0x801C5544;
constexpr u32 Ground_801C55AC = 0x801C55AC;
constexpr u32 Ground_801C5630 = 0x801C5630;
constexpr u32 Ground_801C5694 = 0x801C5694;
constexpr u32 Ground_801C5700 = 0x801C5700;
constexpr u32 Ground_801C5740 = 0x801C5740;
constexpr u32 Ground_801C5750 = 0x801C5750;
constexpr u32 Ground_801C5764 = 0x801C5764;
constexpr u32 Ground_801C5774 = 0x801C5774;
constexpr u32 Ground_801C5784 = 0x801C5784;
constexpr u32 Ground_801C5794 = 0x801C5794;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_GetP1Fighter2 = 0x801C57C8;
constexpr u32 Ground_801C57F0 = 0x801C57F0;
constexpr u32 Ground_EnableMatchCamera = 0x801C5800;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5878 = 0x801C5878;
constexpr u32 Ground_801C58E0 = 0x801C58E0;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 Ground_801C5A28 = 0x801C5A28;
constexpr u32 Ground_801C5A60 = 0x801C5A60;
constexpr u32 Ground_801C5A84 = 0x801C5A84;
constexpr u32 Ground_801C5A94 = 0x801C5A94;
constexpr u32 Ground_801C5AA4 = 0x801C5AA4;
constexpr u32 Ground_801C5ABC = 0x801C5ABC;
constexpr u32 Ground_801C5AD0 = 0x801C5AD0;
constexpr u32 Ground_801C5AEC = 0x801C5AEC;
constexpr u32 grDisplay_801C5F60 = 0x801C5F60;
constexpr u32 grDatFiles_801C6038 = 0x801C6038;
constexpr u32 grDatFiles_801C6288 = 0x801C6288;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9698 = 0x801C9698;
constexpr u32 grSelvune_801CD2D4 = 0x801CD2D4;
constexpr u32 grArdvale_801D39A0 = 0x801D39A0;
constexpr u32 grArdvale_801D511C = 0x801D511C;
constexpr u32 grMobrath_801D8270 = 0x801D8270;
constexpr u32 grMobrath_801D828C = 0x801D828C;
constexpr u32 grQuarnth_801DA3F4 = 0x801DA3F4;
constexpr u32 grPelvorn_801E2A6C = 0x801E2A6C;
constexpr u32 grOldMobrath_802105AC = 0x802105AC;
constexpr u32 grOldMobrath_802105C8 = 0x802105C8;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 Stage_80224FDC = 0x80224FDC;
constexpr u32 it_8026B40C = 0x8026B40C;
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_802F2094 = 0x802F2094;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80304A58 = 0x80304A58;
constexpr u32 Toy_80305918 = 0x80305918;
constexpr u32 Toy_8031234C = 0x8031234C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 tyDisplay_8031C2CC = 0x8031C2CC;
constexpr u32 tyDisplay_8031C2EC = 0x8031C2EC;
constexpr u32 tyDisplay_8031C454 = 0x8031C454;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_LObjAnim = 0x80365620;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_LObjReqAnimAll = 0x803656F8;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_LObjGetPositionWObj = 0x80366E78;
constexpr u32 TUL_LObjGetInterestWObj = 0x80366E90;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 splGetSplinePoint = 0x80378A94;
constexpr u32 TUL_WObjSetPosition = 0x8037D45C;
constexpr u32 TUL_WObjGetPosition = 0x8037D720;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 lbl_803B7D80 = 0x803B7D80;  // a guest message
constexpr u32 Ground_803B7DEC = 0x803B7DEC;  // the dropped item's request template
constexpr u32 Ground_803B7E0C = 0x803B7E0C;  // the scale joint's template descriptor
constexpr u32 lbl_803E0098 = 0x803E0098;     // report formats
constexpr u32 lbl_803E00C0 = 0x803E00C0;     // the unit's file name
constexpr u32 lbl_803E00CC = 0x803E00CC;  // the report of a failed start-call allocation
constexpr u32 lbl_803E00DC = 0x803E00DC;
constexpr u32 lbl_803E00F8 = 0x803E00F8;
constexpr u32 lbl_803E0114 = 0x803E0114;  // failed conditions of the light list
constexpr u32 lbl_803E0120 = 0x803E0120;
constexpr u32 lbl_803E012C = 0x803E012C;  // failed condition and reports of missing entries
constexpr u32 lbl_803E0164 = 0x803E0164;
constexpr u32 lbl_803E01A8 = 0x803E01A8;
constexpr u32 lbl_803E01E8 = 0x803E01E8;
constexpr u32 lbl_803E01F8 = 0x803E01F8;
constexpr u32 lbl_803E0220 = 0x803E0220;  // the failed condition of the camera-object slots
constexpr u32 lbl_803E0528 = 0x803E0528;  // the report of a model without a joint or key
constexpr u32 lbl_803E054C = 0x803E054C;  // reports of missing limit points
constexpr u32 lbl_803E05D4 = 0x803E05D4;
constexpr u32 Ground_803E06C8 = 0x803E06C8;  // the default light list
constexpr u32 lbl_803E06D4 = 0x803E06D4;     // reports of failed light set-up
constexpr u32 lbl_803E06F0 = 0x803E06F0;
constexpr u32 lbl_804D44E0 = 0x804D44E0;     // the asserted expression
constexpr u32 lbl_804D44E8 = 0x804D44E8;  // a file name and a failed condition
constexpr u32 lbl_804D44F0 = 0x804D44F0;
constexpr u32 lbl_804D44F8 = 0x804D44F8;  // a failed condition
// A counter word that Ground_801C1CD0 raises by one every time it runs, so it moves once for each
// map object animated.
constexpr u32 mpColl_804D64AC = 0x804D64AC;
constexpr u32 Ground_804D6950 = 0x804D6950;  // the map objects' switch-off array
constexpr u32 Ground_804D6954 = 0x804D6954;  // the collision refresh stamp
constexpr u32 it_804D6D38 = 0x804D6D38;
// Holds the address of an array of list heads, one per link number. Ground_801C498C takes entry 3,
// the link the light entity is created on.
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
// These four are bytes in guest memory, not constants: the kind is read at the moment an object is
// attached to an entity, so it has to be filled in before a stage is built.
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 lbl_804DACA4 = 0x804DACA4;  // the fog range's threshold, gap, lowest end and start
constexpr u32 lbl_804DACC4 = 0x804DACC4;  // the stage scale without a parameter block
constexpr u32 lbl_804DAD08 = 0x804DAD08;
constexpr u32 lbl_804DAD58 = 0x804DAD58;  // the root's Newton constants
constexpr u32 lbl_804DAD60 = 0x804DAD60;
constexpr u32 lbl_804DAD68 = 0x804DAD68;
}  // namespace at

namespace si = stage_info;
// One byte per map object, so a map index used with the switch-off array has to stay below 64.
constexpr u32 kSwitchOffBytes = 64;
constexpr u32 kBarrelStageA = 4;
constexpr u32 kBarrelStageB = 30;
constexpr u32 kFullVolume = 127;
constexpr u32 kCentredPan = 64;
// Two sound ids with a special meaning for Ground_801C5440: 540000 leaves the slot as it is,
// 540001 stops what the slot plays. Neither is handed to the audio code as a sound.
constexpr u32 kNoSoundChange = 540000;
constexpr u32 kStopSound = 540001;
constexpr u32 kSetParamYLine = 521;
constexpr u8 kLightCarrier = 0x80;  // of a StageCallbacks entry's first flag byte
constexpr u32 kLightClassifier = 13;
constexpr u32 kLightLink = 3;
constexpr u32 kNoLightEntityLine = 3759;
constexpr u32 kNoLightChainLine = 3761;
constexpr u32 kLightAObj = 72;  // TUL_LObj: its animation and two attached objects
constexpr u32 kLightAttachedA = 24;
constexpr u32 kLightAttachedB = 28;
constexpr u32 kLightAnimFlag = 0x20000000;
constexpr u32 kFogCarrier = 0x40;  // of a StageCallbacks entry's first flag byte
constexpr u32 kFogClassifier = 10;
constexpr u32 kFogLink = 11;
constexpr u32 kFogStart = 0x10;  // TUL_Fog
constexpr u32 kFogEnd = 0x14;
constexpr u32 kLightFlags = 0x08;  // light descriptor's flag halfword
constexpr u16 kLightKind = 0x0003;
constexpr u32 kLightNext = 0x0C;  // TUL_LObj
constexpr u32 kNoLightListLine = 1907;
// Entries lie back to back and start with the stage id they belong to, so entry i is at i * 100
// from the table's start.
constexpr u32 kParamsEntrySize = 100;  // StageParamsEntry
// Two pairs of music ids: main at 0x04 with its alternate at 0x08, and main at 0x0C with its
// alternate at 0x10. The alternate is read as the main's offset plus 4.
constexpr u32 kEntryFirstMain = 0x04;  // main, then alternate
constexpr u32 kEntrySecondMain = 0x0C;
// Selects the case in apply_alternate_rule; the chance beside it is compared with a draw from 0 to
// 99.
constexpr u32 kEntryAltRule = 0x14;
constexpr u32 kEntryAltChance = 0x16;
constexpr u32 kEntryItemRate = 0x18;
// One signed halfword for each of the 35 item kinds: 70 bytes from 0x1A, which end at 0x60 and so
// fit in the 100-byte entry.
constexpr u32 kEntryItemFactors = 0x1A;
constexpr u32 kItemKinds = 35;
// Bits of the flag argument of Ground_801C24F8. The first two state the choice outright, 0x04 has
// the entry's rule make it, 0x10 and 0x20 both move to the second pair of ids, and 0x40 tilts a
// rule towards the alternate.
constexpr u32 kTakeMain = 0x01;
constexpr u32 kTakeAlternate = 0x02;
constexpr u32 kDecideByRule = 0x04;
constexpr u32 kSecondPairClear = 0x10;
constexpr u32 kSecondPairRecord = 0x20;
constexpr u32 kPreferAlternate = 0x40;
// Two values a music id can have that are not tracks: all ones means none is set, and one less
// asks for a track chosen from the first player's character.
constexpr u32 kNoMusic = 0xFFFFFFFF;
constexpr u32 kCharacterMusic = 0xFFFFFFFE;
constexpr u32 kNoMusicLine = 2242;
constexpr u32 kNoItemEntryLine = 2310;
constexpr u32 kNoItemRateLine = 2343;
// The bits of the single-precision 0.01. They are kept as bits so that the product in
// Ground_801C2AE8 uses exactly that rounded value.
constexpr u32 kOnePercent = 0x3C23D70A;
constexpr u32 kWatchFighter = 0x50;  // the watch process's fighter position
// Ground_801C0C2C drops nothing before frame 1201, and then leaves at least 31 frames between two
// attempts.
constexpr i32 kFirstDropFrame = 1201;
constexpr u32 kDropInterval = 31;
constexpr u32 kStageParticleBank = 30;
constexpr u32 kItemCommonTable = 0x1D4;
constexpr u32 kNoStageValue = 128;
constexpr u32 kSelvuneStage = 12;
constexpr u32 kPelvornStage = 14;  // and 15
constexpr u32 kArdvaleStage = 16;
constexpr u32 kNoPreloadStage = 85;
constexpr u32 kWatchPriority = 10;
// A node of the singly linked list of deferred start calls. Ground_801C10B8 allocates it and
// Ground_801C0FB8 frees it.
constexpr u32 kStartCallSize = 12;  // StageStartCall: next, argument, function
constexpr u32 kStartCallNext = 0;
constexpr u32 kStartCallArgument = 4;
constexpr u32 kStartCallFunction = 8;
constexpr u32 kNoStartCallLine = 1119;
constexpr u32 kNoJointLine = 760;
constexpr u32 kJointUserMtx = 0x02000000;
constexpr u32 kJointMtxClean = 0x40000000;
constexpr u32 kJointDescChild = 0x08;
constexpr u32 kJointDescNext = 0x0C;
constexpr u32 kNoWordTableLine = 2017;
// Three signed halfwords. The map index counts in the stage-wide list alone; a map object's own
// list belongs to that object, and there the field is not looked at.
constexpr u32 kBindingSize = 6;  // CollJointBinding: collision joint, map index, joint number
constexpr u32 kBindingCollJoint = 0;
constexpr u32 kBindingMapIndex = 2;
constexpr u32 kBindingJoint = 4;
// Collision joints form an array of 52-byte records. The halfword at 0x0C takes the refresh stamp
// that Ground_UpdateMapColl uses to recognise joints it has already handled.
constexpr u32 kCollJointSize = 52;
constexpr u32 kCollJointStamp = 0x0C;
constexpr u32 kDemoCallbackReturn = 0x34;  // 0x801C10A8, after the call of the demo callback
constexpr u32 kFogColour = 0x18;           // TUL_Fog: red, green, blue
constexpr u32 kFixedCamera = 0x4C;         // of the map data
// Points 220 to 251 are 32 numbers, as many as the candidate array of Ground_801C5940 can take.
constexpr u32 kFirstRandomPoint = 220;
constexpr u32 kLastRandomPoint = 251;
constexpr u32 kRandomCandidates = 32;
constexpr f64 kAngleLimit = 30000.0;
// Bits of the stage flag word. Each says whether the latest answer handed out by its search was a
// point; post_search sets or clears them.
constexpr u32 kSearchAFound = 0x10;
constexpr u32 kSearchBFound = 0x40;
// Three words: the model key, the address of the pairs, and the number of pairs. A pair is two
// halfwords, joint number and then point number.
constexpr u32 kJointPointListSize = 12;
constexpr u32 kNoFileLine = 2936;
constexpr u32 kNoFlagEntryLine = 3652;
constexpr u32 kAnimFrame = 0x04;  // TUL_AObj's current frame
constexpr u32 kReferencePoint = 148;
constexpr u32 kCameraCornerA = 149;
constexpr u32 kCameraCornerB = 150;
constexpr u32 kBlastCornerA = 151;
constexpr u32 kBlastCornerB = 152;
constexpr u32 kMapObjectClassifier = 3;
constexpr u32 kMapObjectLink = 5;
constexpr u32 kGroundUserDataKind = 3;
constexpr u32 kJointTemplateSize = 64;
constexpr u32 kNoGObjLine = 1464;
constexpr u32 kNoRecordLine = 474;
constexpr u32 kNoScaleJointLine = 1220;
constexpr u32 kNoStageGObjLine = 1314;
constexpr u32 kNoArchiveLine = 1358;
constexpr u32 kOwnCameraFlag = 0x20;
constexpr u32 kMapCameraClassifier = 17;
constexpr u32 kMapCameraLink = 19;
constexpr u32 kMapCameraPass = 5;
constexpr u64 kMapCameraMask = 8;
constexpr u32 kJointWord74 = 0x74;
constexpr u32 kCameraSlotsLine = 2381;
constexpr u32 kRaisedPosition = 127;
constexpr u32 kRaisedPositionSource = 148;

// The guest address of a member of the one stage record. Functions share state through this record
// and not through C++ variables, so guest code that reads the same memory sees each write.
u32 field(u32 offset) { return si::at(offset); }
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// Float arguments arrive from f1 upward; the first of the register's two halves is the one read.
f64 fp(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }

// The stage's yes/no states share one bit field, and these two helpers read or replace a single
// bit without disturbing its neighbours.
void set_bit(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, si::kAddress, si::state_bits, bit, 1, value); }
u32 get_bit(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, si::kAddress, si::state_bits, bit, 1, false)); }

// Puts the stage record back to its empty state before a stage is loaded. Ground_801C0754 calls it
// first and then fills in the stage id and callbacks, so calling it later would wipe them. The
// map-data pointer and the previous level are not written here.
void Ground_801BFFB0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<kBody, at::grDatFiles_801C6288>(cpu);
  rt::write32(cpu, field(si::flags), 0);
  rt::write16(cpu, field(si::clear_value), 0xFFFF);
  rt::write16(cpu, field(si::target_count_a), 0);
  rt::write16(cpu, field(si::target_count_b), 0);
  rt::write32(cpu, field(si::route_state), 0);
  rt::write16(cpu, field(si::route_progress), 0);
  rt::write32(cpu, field(si::level_y), 0xC61C4000);  // -10000.0
  rt::write32(cpu, field(si::fog_gobj), 0);
  set_bit(cpu, si::positions_set_bit, 0);
  // Fog drawing starts switched on, while the positions bit above starts off, so Ground_801C4FAC
  // does nothing until Ground_801C4E70 has stored its six positions.
  set_bit(cpu, si::fog_drawn_bit, 1);
  rt::write32(cpu, field(si::bury_callback), 0);
  rt::write32(cpu, field(si::stage_data_24), 0);
  for (const u32 bit : {si::stage_bit_4, si::stage_bit_5, si::watch_1_bit}) set_bit(cpu, bit, 0);
  // All ones stands for no point found, so the first request posted after a reset reports no hit,
  // whatever the watches of the previous stage had found.
  rt::write32(cpu, field(si::watch_result_1), 0xFFFFFFFF);
  rt::write32(cpu, field(si::watch_callback_1), 0);
  set_bit(cpu, si::watch_2_bit, 0);
  rt::write32(cpu, field(si::watch_result_2), 0xFFFFFFFF);
  rt::write32(cpu, field(si::watch_callback_2), 0);
  // The three tables hold guest addresses with 0 for a free or unset entry. Without this clearing,
  // a lookup in a new stage could return a joint or entity of the old one.
  for (u32 i = 0; i < si::kMapGObjs; ++i) rt::write32(cpu, field(si::map_gobjs + 4 * i), 0);
  for (u32 i = 0; i < si::kPoints; ++i) rt::write32(cpu, field(si::points + 4 * i), 0);
  for (u32 i = 0; i < si::kCameraObjects; ++i) rt::write32(cpu, field(si::camera_objects + 4 * i), 0);
  rt::write32(cpu, field(si::start_callbacks), 0);
  // Start values as the bits of singles: camera bounds -170, 170, 120 and -60, the same numbers as
  // kDefaultCameraLimits, no offset, and blast zones at plus and minus 99999, so far out that they
  // do not matter until real limits are set. 0x47C34F80, for example, is 0xC34F80 / 128 = 99999.
  constexpr struct {
    u32 offset, bits;
  } kBounds[] = {
      {si::cam_bounds_left, 0xC32A0000},    {si::cam_bounds_right, 0x432A0000}, {si::cam_bounds_top, 0x42F00000},
      {si::cam_bounds_bottom, 0xC2700000},  {si::cam_offset_x, 0},              {si::cam_offset_y, 0},
      {si::cam_param_18, 0x41F00000},       {si::cam_pan_angle, 0xC1200000},    {si::cam_info_20, 0x3E4CCCCD},
      {si::cam_info_24, 0x3E4CCCCD},        {si::cam_zoom_rate, 0x42A40000},    {si::cam_max_depth, 0x447A0000},
      {si::blast_zone_left, 0xC7C34F80},    {si::blast_zone_right, 0x47C34F80}, {si::blast_zone_top, 0x47C34F80},
      {si::blast_zone_bottom, 0xC7C34F80},
  };
  for (const auto& b : kBounds) rt::write32(cpu, field(b.offset), b.bits);
  // All ones marks that no stage is chosen. Ground_801C0754 writes the real id straight after this
  // reset.
  rt::write32(cpu, field(si::stage_id), 0xFFFFFFFF);
  rt::write16(cpu, field(si::target_count_a), 0);
  rt::write16(cpu, field(si::target_count_b), 0);
  rt::write32(cpu, field(si::music_id), 0xFFFFFFFF);
  rt::write32(cpu, field(si::last_drop_frame), 0);
  rt::write32(cpu, field(si::barrel_gobj), 0);
  rt::write32(cpu, field(si::home_run_value), 0);
  rt::write16(cpu, field(si::walker_value), 0);
  rt::write32(cpu, field(si::event_flag), 0);
}

// Allocates the switch-off array and zeroes its 64 bytes; 0 means that a map object's collision is
// on. It has to run before a map object's collision is bound, refreshed, switched or removed,
// because those paths read the array through this pointer without testing it.
void Ground_801C0378(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::ftCo_800C06C0>(cpu);
  rt::write32(cpu, at::Ground_804D6950, call_args<kBody, at::TUL_MemAlloc>(cpu, kSwitchOffBytes));
  for (u32 i = 0; i < kSwitchOffBytes; ++i) rt::write8(cpu, rt::read32(cpu, at::Ground_804D6950) + i, 0);
}

// The user-data remove function of the map-object entities.
void mem_free(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_Free>(cpu, {r3(cpu)});
}

// Returns the stage scale in f1. Without a parameter block the value comes from a constant in
// guest memory. r3 is left holding the block's address, or 0.
void Ground_801C0498(Cpu& cpu) {
  const u32 params = rt::read32(cpu, field(si::map_data));
  r3(cpu) = params;
  cpu.regs.fpr[1] = single_result(f32_at(cpu, params == 0 ? at::lbl_804DACC4 : params + stage_params::scale));
}

// Stores f1 as the stage scale. The name mentions Y, but the field is the one scale that
// stage_scale applies to x, y and z alike. Without a parameter block there is nowhere to store it,
// and the guest's assert is called.
void Ground_SetParamY(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 params = rt::read32(cpu, field(si::map_data));
  if (params != 0) {
    store_f32(cpu, params + stage_params::scale, fp(cpu, 1));
    return;
  }
  call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kSetParamYLine, at::lbl_804D44E0);
}

// Caller's K-th call of Ground_801C2D24 (kBody: its only one).
template <u32 Caller = kBody, u32 K = 0>
u32 stage_position(Cpu& cpu, u32 index, u32 out) {
  // The result is 1 when the three floats at `out` were written. It is 0 when the index has
  // neither a joint nor a fall-back, and `out` then keeps what it held.
  return call_args<Caller, at::Ground_801C2D24, K>(cpu, index, out);
}

// The stage scale as the stage core reads it inline: 1.0 without a
// parameter block.
f64 stage_scale(Cpu& cpu) {
  const u32 params = rt::read32(cpu, field(si::map_data));
  return params == 0 ? 1.0 : f32_at(cpu, params + stage_params::scale);
}

// The table holds one 4-byte address per internal stage id. Ground_801C06B8 treats an address of 0
// as a stage without data; the other users need an id that has data.
u32 stage_data_of(Cpu& cpu, u32 internal_id) { return rt::read32(cpu, stage_datas::kAddress + (internal_id << 2)); }

// The halfword is sign-extended, so a negative value reaches the caller as a negative word. 128 is
// the answer when no parameter block is loaded.
void Ground_801C0508(Cpu& cpu) {
  const u32 params = rt::read32(cpu, field(si::map_data));
  r3(cpu) = params == 0 ? kNoStageValue : u32(i32(i16(rt::read16(cpu, params + stage_params::value_04))));
}

// The nine 4-byte slots of the stage file's parameter block, copied in by
// address and handed out by address.
template <u32 Slot>
void set_slot(Cpu& cpu) {
  // Moves the four bytes as one word, whatever type they hold, so nothing is converted or rounded.
  // The parameter block has to be loaded, since its address is used untested.
  const u32 params = rt::read32(cpu, field(si::map_data));
  rt::write32(cpu, params + Slot, rt::read32(cpu, r3(cpu)));
}

template <u32 Slot>
void slot_address(Cpu& cpu) {
  // Hands out the place inside the block and not a copy: a caller that writes through the address
  // changes the stage's own parameters. With no block loaded the result would be the bare offset.
  r3(cpu) = rt::read32(cpu, field(si::map_data)) + Slot;
}

constexpr u32 slot(u32 k) { return stage_params::slots + 4 * k; }

// Setters and address functions follow the same slot order, 0, 2, 6, 8, 3, 5, 7, 1, 4. So the
// fourth setter, Ground_801C0574, and the fourth address function, Ground_801C0640, both mean slot
// 8.
void Ground_801C052C(Cpu& cpu) { set_slot<slot(0)>(cpu); }
void Ground_801C0544(Cpu& cpu) { set_slot<slot(2)>(cpu); }
void Ground_801C055C(Cpu& cpu) { set_slot<slot(6)>(cpu); }
void Ground_801C0574(Cpu& cpu) { set_slot<slot(8)>(cpu); }
void Ground_801C058C(Cpu& cpu) { set_slot<slot(3)>(cpu); }
void Ground_801C05A4(Cpu& cpu) { set_slot<slot(5)>(cpu); }
void Ground_801C05BC(Cpu& cpu) { set_slot<slot(7)>(cpu); }
void Ground_801C05D4(Cpu& cpu) { set_slot<slot(1)>(cpu); }
void Ground_801C05EC(Cpu& cpu) { set_slot<slot(4)>(cpu); }
void Ground_801C0604(Cpu& cpu) { slot_address<slot(0)>(cpu); }
void Ground_801C0618(Cpu& cpu) { slot_address<slot(2)>(cpu); }
void Ground_801C062C(Cpu& cpu) { slot_address<slot(6)>(cpu); }
void Ground_801C0640(Cpu& cpu) { slot_address<slot(8)>(cpu); }
void Ground_801C0654(Cpu& cpu) { slot_address<slot(3)>(cpu); }
void Ground_801C0668(Cpu& cpu) { slot_address<slot(5)>(cpu); }
void Ground_801C067C(Cpu& cpu) { slot_address<slot(7)>(cpu); }
void Ground_801C0690(Cpu& cpu) { slot_address<slot(1)>(cpu); }
void Ground_801C06A4(Cpu& cpu) { slot_address<slot(4)>(cpu); }

// Reads a stage's data file ahead of its load, for the disc cache.
void Ground_801C06B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 stage = r3(cpu);
  const u32 data = stage_data_of(cpu, stage);
  if (data == 0) return;
  if (rt::read32(cpu, data + stage_data::file_name) != 0) {
    // Nine arguments: eight fill r3 to r10 and the ninth, a 0, goes on the stack. Setting next_gpr
    // to 11 marks the argument registers as used up.
    set_args(cpu, {4, rt::read32(cpu, data + stage_data::file_name), 4, 4, 0, 1, 7, 16});
    rt::GuestArgs args;
    args.next_gpr = 11;
    rt::push_stack_word(args, 0);
    rt::call_indirect(cpu, at::lbDvd_800178E8, std::move(args));
  }
  // These two stages have a routine of their own here. It runs even if the stage's record names no
  // file, but not if the stage has no record.
  if (stage == kSelvuneStage) call_from<kBody, at::grSelvune_801CD2D4>(cpu);
  else if (stage == kArdvaleStage) call_from<kBody, at::grArdvale_801D511C>(cpu);
}

// First step of a stage load. The argument points to two words: the internal stage id, and the id
// under which the stage's music and item entry is looked up. The order matters: reset, then id,
// then file, then whatever is read out of the file.
void Ground_801C0754(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 pair = r3(cpu);
  call_from<kBody, at::Ground_801BFFB0>(cpu);
  rt::write32(cpu, field(si::stage_id), rt::read32(cpu, pair));
  const u32 data = stage_data_of(cpu, rt::read32(cpu, pair));
  // The last argument of the file load is 0 when the second id is 85 and 1 for other ids.
  const u32 preloaded = rt::read32(cpu, pair + 4) != kNoPreloadStage ? 1 : 0;
  call_args<kBody, at::grDatFiles_801C6038>(cpu, rt::read32(cpu, data + stage_data::file_name), 0, preloaded);
  // The item weights are computed from the parameter block, so this has to wait until the file
  // load above has made it available.
  call_args<kBody, at::Ground_801C28CC>(cpu, field(si::item_spawn), rt::read32(cpu, pair + 4));
  // Both words come from the stage's static record. They are copied after the reset because the
  // reset sets them to 0.
  rt::write32(cpu, field(si::bury_callback), rt::read32(cpu, data + stage_data::word_20));
  rt::write32(cpu, field(si::stage_data_24), rt::read32(cpu, data + stage_data::word_24));
  call_from<kBody, at::Ground_801C5878>(cpu);
}

// The stage's camera parameters, item tables, particle bank, collision, fog
// and lights from its data file, then the stage's own set-up.
void Ground_801C0800(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  constexpr u32 C = at::Ground_801C0800;
  const u32 data = stage_data_of(cpu, rt::read32(cpu, r3(cpu)));
  const auto params = [&] { return rt::read32(cpu, field(si::map_data)); };
  const auto half = [&](u32 offset) { return u32(i32(i16(rt::read16(cpu, params() + offset)))); };
  const auto single_at = [&](u32 offset) { return f32_at(cpu, params() + offset); };
  // Numbers this function's integer-to-float conversions. `exact` and `nearest` share the counter,
  // so the k-th conversion must stay the k-th: adding or moving a line that converts shifts the
  // number of those after it.
  u32 conversion = 0;
  const auto exact = [&](u32 value) { return int_to_float<C>(cpu, conversion++, value, true); };
  // A 32-bit integer may need more than the 24 bits a single holds, so the value is rounded once
  // more: 16777217 becomes 16777216. The halfwords that go through `exact` always fit.
  const auto nearest = [&](u32 value) { return ppc::frsp(int_to_float<C>(cpu, conversion++, value, true)); };
  const auto set_f = [&](u32 n, f64 v) { r.fpr[n].ps0 = v; };

  // Argument registers are filled in the order in which the setter stores them, which is not the
  // order of the file: 0x1C goes to f3 and 0x18 to f4.
  set_f(1, exact(half(0x08)));
  set_f(2, nearest(rt::read32(cpu, params() + 0x14)));
  set_f(3, single_at(0x1C));
  set_f(4, single_at(0x18));
  call_from<kBody, at::Ground_801C38D0>(cpu);
  // Swapped against the file as well: the word at 0x10 becomes the maximum depth, the one at 0x0C
  // the zoom rate.
  set_f(1, nearest(rt::read32(cpu, params() + 0x10)));
  set_f(2, nearest(rt::read32(cpu, params() + 0x0C)));
  call_from<kBody, at::Ground_801C38EC>(cpu);
  set_f(1, single_at(0x28));
  call_from<kBody, at::Ground_801C3970>(cpu);
  // Eight values for Ground_801C3900: one halfword, three integer words and four singles, which
  // fill f1 to f8 without a gap.
  set_f(1, exact(half(0x2E)));
  for (u32 k = 0; k < 3; ++k) set_f(2 + k, nearest(rt::read32(cpu, params() + 0x30 + 4 * k)));
  for (u32 k = 0; k < 4; ++k) set_f(5 + k, single_at(0x3C + 4 * k));
  call_from<kBody, at::Ground_801C3900>(cpu);
  for (u32 k = 0; k < 6; ++k) set_f(1 + k, single_at(0x50 + 4 * k));
  call_from<kBody, at::Ground_801C392C>(cpu);
  set_f(1, single_at(0x20));
  call_from<kBody, at::Ground_801C3960>(cpu);
  set_f(1, single_at(0x24));
  call_from<kBody, at::Ground_801C3950>(cpu);

  // A list of addresses closed by a 0. Each one points to two words, which are passed with the
  // second word first. A stage without the table skips the loop.
  if (rt::read32(cpu, field(si::item_tables)) != 0) {
    for (u32 i = 0;; ++i) {
      const auto entry = [&] { return rt::read32(cpu, rt::read32(cpu, field(si::item_tables)) + 4 * i); };
      if (entry() == 0) break;
      const u32 value = rt::read32(cpu, entry() + 4);
      call_args<kBody, at::it_8026B40C>(cpu, value, rt::read32(cpu, entry()));
    }
  }
  if (rt::read32(cpu, field(si::item_data)) != 0) {
    // Starts at 1, so word 0 of the list is passed over. Word k goes to the last word of the k-th
    // 16-byte record of the item table, and the first 0 ends the list.
    for (u32 k = 1;; ++k) {
      const u32 w = rt::read32(cpu, rt::read32(cpu, field(si::item_data)) + 4 * k);
      if (w == 0) break;
      const u32 table = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::it_804D6D38) + kItemCommonTable) + 0xC);
      rt::write32(cpu, table + 16 * k + 12, w);
    }
  }
  // The particle bank is loaded when both of its parts are there; a stage with one of them missing
  // goes without.
  const u32 bank = rt::read32(cpu, field(si::particle_params));
  if (bank != 0 && rt::read32(cpu, field(si::particle_textures)) != 0)
    call_args<kBody, at::psInitDataBankLoad>(cpu, kStageParticleBank, rt::read32(cpu, field(si::particle_params)),
                                             rt::read32(cpu, field(si::particle_textures)), 0, 0);
  // Collision comes first, then fog and lights, and the stage's own set-up callback last, so the
  // callback can count on the shared parts being in place.
  call_args<kBody, at::mpLibLoad>(cpu, rt::read32(cpu, field(si::coll_data)));
  call_from<kBody, at::mpLib_80058820>(cpu);
  call_from<kBody, at::Ground_801C1E94>(cpu);
  call_from<kBody, at::Ground_801C466C>(cpu);
  call_pointer_from<C>(cpu, rt::read32(cpu, data + stage_data::setup_cb));
}

// Where a random item drops: above a player on the stages that allow it,
// else at a random stage position.
void Ground_801C0A70(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C0A70;
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 v = r3(cpu);
  const u32 ids = cpu.regs.gpr[1] + 0x24;
  // One draw in two tries to drop above a player. The other half, and each failed try, go to the
  // random stage position at the end.
  if (call_args<F, at::TUL_Randi, 0>(cpu, 2) != 0) {
    constexpr u32 kDropAboveStages[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                        16, 17, 18, 19, 20, 21, 24, 25, 28, 29, 30, 36, 37};
    // The ids are written to the frame and compared from there, so guest memory holds the same
    // list a guest caller's stack would.
    for (u32 i = 0; i < std::size(kDropAboveStages); ++i) rt::write32(cpu, ids + 4 * i, kDropAboveStages[i]);
    const u32 stage = rt::read32(cpu, field(si::stage_id));
    bool listed = false;
    for (u32 i = 0; i < std::size(kDropAboveStages) && !listed; ++i) listed = rt::read32(cpu, ids + 4 * i) == stage;
    if (listed) {
      // One draw over the four player slots. An empty slot is not drawn again; the drop then falls
      // back to the stage position.
      const u32 slot = call_args<F, at::TUL_Randi, 1>(cpu, 4);
      if (call_args<kBody, at::Player_GetEntity>(cpu, slot) != 0) {
        call_args<kBody, at::Player_LoadPlayerCoords>(cpu, slot, v);
        call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
        // The height is 5 units below the value returned for the top of the blast zone, whatever
        // the player's own height. The player supplies the side position.
        store_f32(cpu, v + 4, ppc::fadds(-5.0, cpu.regs.fpr[1].ps0));
        // A draw from 0 to 99 less 50 moves the drop sideways by -50 to 49 units: 0 gives -50, 50
        // leaves it straight above the player, 99 gives 49.
        const u32 m = call_args<F, at::TUL_Randi, 2>(cpu, 100);
        const f64 shift = ppc::frsp(int_to_float<F>(cpu, 0, m - 50, true));
        store_f32(cpu, v, ppc::fadds(f32_at(cpu, v), shift));
        r3(cpu) = 1;
        return;
      }
    }
  }
  r3(cpu) = call_args<kBody, at::Stage_80224FDC>(cpu, v) != 0 ? 1 : 0;
}

// One position watch: the first stage position of the range whose box
// holds player 1's fighter strictly inside and that the callback accepts.
// The K-th watch has the K-th position call and the K-th callback call.
template <u32 K>
u32 scan_watch(Cpu& cpu, u32 first, u32 last, u32 local, u32 half_w, u32 half_h, u32 callback_field) {
  // The position being tested is written to the caller's frame at offset `local`. The fighter's
  // position must already be at kWatchFighter there, because it is read back for each point.
  const u32 f = cpu.regs.gpr[1];
  const f64 hx = f32_at(cpu, field(half_w)), hy = f32_at(cpu, field(half_h));
  for (u32 j = first; j <= last; ++j) {
    if (stage_position<at::Ground_801C0C2C, K>(cpu, j, f + local) == 0) continue;
    const f64 dx = ppc::fsubs(f32_at(cpu, f + kWatchFighter), f32_at(cpu, f + local));
    const f64 dy = ppc::fsubs(f32_at(cpu, f + kWatchFighter + 4), f32_at(cpu, f + local + 4));
    // All four comparisons are strict. With a half width of 10 and a point at x = 100, a fighter
    // at 110 is outside and one at 109.5 is inside.
    if (!(hy > dy && dx > -hx && dx < hx && -hy < dy)) continue;
    const u32 callback = rt::read32(cpu, field(callback_field));
    // Without a callback the first box that contains the fighter wins. With one, a refusal (0 in
    // r3) lets the scan go on to later points, whose boxes may overlap this one.
    if (callback == 0) return j;
    set_args(cpu, {f + kWatchFighter, j});
    call_pointer_from<at::Ground_801C0C2C, K>(cpu, callback);
    if (r3(cpu) != 0) return j;
  }
  return 0xFFFFFFFF;
}

// The stage's watch process, installed by Ground_801C0FB8. It first answers the position searches
// posted by Ground_801C3D44 and Ground_801C3DB4, then decides whether a random item drops. The two
// halves are independent, except that the first may use registers and frame space which the second
// fills again.
void Ground_801C0C2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 f = cpu.regs.gpr[1];
  if (get_bit(cpu, si::watch_1_bit) != 0 || get_bit(cpu, si::watch_2_bit) != 0) {
    const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
    // Without a fighter, or while it sleeps, neither request is served. The bits stay set, so the
    // requests wait for a later run and are not answered with no hit.
    if (fighter != 0 && call_args<kBody, at::ftLib_IsSleeping>(cpu, fighter) == 0) {
      call_args<kBody, at::ftLib_GetPos>(cpu, fighter, f + kWatchFighter);
      if (get_bit(cpu, si::watch_1_bit) != 0) {
        rt::write32(cpu, field(si::watch_result_1),
                    scan_watch<0>(cpu, 153, 178, 0x44, si::watch_half_w_1, si::watch_half_h_1, si::watch_callback_1));
        // A request is good for one scan. Clearing the bit means that nothing is searched again
        // until the next post.
        set_bit(cpu, si::watch_1_bit, 0);
      }
      if (get_bit(cpu, si::watch_2_bit) != 0) {
        // The second search covers points 189 to 198 with its own box and callback, against 153 to
        // 178 for the first.
        rt::write32(cpu, field(si::watch_result_2),
                    scan_watch<1>(cpu, 189, 198, 0x38, si::watch_half_w_2, si::watch_half_h_2, si::watch_callback_2));
        set_bit(cpu, si::watch_2_bit, 0);
      }
    }
  }
  if (call_from<kBody, at::gm_8016B238>(cpu) == 0) return;
  const u32 t = call_from<kBody, at::gm_GetFrameCount>(cpu);
  if (i32(t) < kFirstDropFrame) return;
  if (t - rt::read32(cpu, field(si::last_drop_frame)) < kDropInterval) return;
  // The frame is stored before the attempt, so an attempt that finds no place also starts a new
  // wait of 31 frames.
  rt::write32(cpu, field(si::last_drop_frame), t);
  if (call_args<kBody, at::Ground_801C0A70>(cpu, f + 0x2C) == 0) return;
  // The 32-byte template gives the request its fixed fields. The chosen position then overwrites
  // 12 bytes from offset 8, so the order of the two copies must stay.
  rt::guest_memmove(cpu, f + 0x0C, at::Ground_803B7DEC, 32);
  rt::guest_memmove(cpu, f + 0x14, f + 0x2C, 12);
  call_args<kBody, at::it_8026BE84>(cpu, f + 0x0C);
}

// Looks the stage up through the id that r3 points to and calls its load callback. r3 is not
// changed on the way, so the callback is given the same pointer.
void Ground_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_pointer_from<at::Ground_OnLoad>(
      cpu, rt::read32(cpu, stage_data_of(cpu, rt::read32(cpu, r3(cpu))) + stage_data::load_cb));
}

// The stage's start callback, then the deferred start callbacks newest
// first, each freed after it ran, then the stage watch process.
void Ground_801C0FB8(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C0FB8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_pointer_from<F, 0>(cpu, rt::read32(cpu, stage_data_of(cpu, rt::read32(cpu, r3(cpu))) + stage_data::start_cb));
  for (u32 n = rt::read32(cpu, field(si::start_callbacks)); n != 0;) {
    // The three words are read before the call and the node is freed after it, so nothing touches
    // the node once its memory is gone.
    const u32 next = rt::read32(cpu, n + kStartCallNext);
    const u32 function = rt::read32(cpu, n + kStartCallFunction);
    r3(cpu) = rt::read32(cpu, n + kStartCallArgument);
    call_pointer_from<F, 1>(cpu, function);
    call_args<kBody, at::TUL_Free>(cpu, n);
    n = next;
  }
  rt::write32(cpu, field(si::start_callbacks), 0);
  // An entity with no object, made just to carry the watch process. It is created after the start
  // callbacks, so they run before the first watch.
  const u32 g = call_args<kBody, at::GObj_Create>(cpu, kMapObjectClassifier, kMapObjectLink, 0);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, g, at::Ground_801C0C2C, kWatchPriority);
}

// Calls the stage's demo callback with this function's second argument moved to r3. The registers
// r5 and r12 are loaded as well, so the callback finds the stage record and its own address there.
void Ground_DemoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 data = rt::read32(cpu, stage_datas::kAddress + (rt::read32(cpu, r.gpr[3]) << 2));
  const u32 callback = rt::read32(cpu, data + stage_data::demo_cb);
  r.gpr[3] = r.gpr[4];
  r.gpr[5] = data;
  r.gpr[12] = callback;
  // The low two bits of a PowerPC branch target are ignored, so they are masked off. The last
  // argument is the address the guest's call would return to.
  rt::call_guest(cpu, callback & ~3u, at::Ground_DemoInit + kDemoCallbackReturn);
}

// Registers a function and one argument to run when the stage starts. The new node goes to the
// head of the list, which is why Ground_801C0FB8 meets the newest first: registering A and then B
// runs B, then A.
void Ground_801C10B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 argument = r3(cpu), function = cpu.regs.gpr[4];
  const u32 e = call_args<kBody, at::TUL_MemAlloc>(cpu, kStartCallSize);
  if (e == 0) {
    print_from<kBody, at::OSReport>(cpu, {at::lbl_803E00CC, at::lbl_803E00C0, kNoStartCallLine});
    print_from<kBody, at::OSVozaz>(cpu, {at::lbl_803E00C0, kNoStartCallLine + 1, at::lbl_803B7D80});
    vozaz("OSVozaz returned");
  }
  rt::write32(cpu, e + kStartCallNext, rt::read32(cpu, field(si::start_callbacks)));
  rt::write32(cpu, e + kStartCallArgument, argument);
  rt::write32(cpu, e + kStartCallFunction, function);
  rt::write32(cpu, field(si::start_callbacks), e);
}

void Ground_801C1158(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 stage = rt::read32(cpu, field(si::stage_id));
  // One unsigned comparison for stages 14 and 15: a smaller id wraps to a huge number, as in 13 -
  // 14 = 0xFFFFFFFF, and fails the test.
  if (stage - kPelvornStage < 2) {
    call_from<kBody, at::grPelvorn_801E2A6C>(cpu);
  } else if (stage == kArdvaleStage) {
    // This stage's handler needs an entity, map object 1, so that object has to be in the table by
    // the time this runs.
    const u32 g = call_args<kBody, at::Ground_GetMapGObj>(cpu, 1);
    call_args<kBody, at::grArdvale_801D39A0>(cpu, g);
  }
}

// Sets the scale of an entity's root joint to 1, 1, 1. The three ones are built on the frame and
// copied in as 12 bytes, after which the joint may need its matrix marked as out of date.
void Ground_801C11AC(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C11AC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 joint = rt::read32(cpu, r3(cpu) + tul_gobj::object);
  const u32 scale = cpu.regs.gpr[1] + 0x10;
  for (const u32 offset : {8u, 4u, 0u}) rt::write32(cpu, scale + offset, 0x3F800000);
  if (joint == 0) call_args<F, at::__assert, 0>(cpu, at::lbl_804D44E8, kNoJointLine, at::lbl_804D44F0);
  if (scale == 0) call_args<F, at::__assert, 1>(cpu, at::lbl_804D44E8, kNoJointLine + 1, at::lbl_803B7D80);
  rt::guest_memmove(cpu, joint + tul_jobj::scale, scale, 12);
  // The marking is left out when the joint has the bit 0x02000000, or when 0x40000000 is set while
  // the fixed-matrix flag is clear. A change of scale on its own does not refresh the matrix.
  if (joint == 0 || (rt::read32(cpu, joint + tul_jobj::flags) & kJointUserMtx) != 0) return;
  if ((rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagFixedMtx) == 0 &&
      (rt::read32(cpu, joint + tul_jobj::flags) & kJointMtxClean) != 0)
    return;
  call_args<kBody, at::TUL_JObjSetMtxDirtySub>(cpu, joint);
}

// The joint descriptor numbered by the countdown, in depth-first pre-order.
void Ground_801C126C(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C126C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 desc = r3(cpu), countdown = cpu.regs.gpr[4];
  // The counter lives in guest memory and is shared by the whole recursion, so each visited
  // descriptor takes one off. Starting from 2 with root, child and grandchild: the root makes it
  // 1, the child 0, and the grandchild -1, which is the one returned.
  rt::write32(cpu, countdown, rt::read32(cpu, countdown) - 1);
  if (i32(rt::read32(cpu, countdown)) < 0) {
    r3(cpu) = desc;
    return;
  }
  const u32 child = rt::read32(cpu, desc + kJointDescChild);
  if (child != 0) {
    const u32 found = call_args<F, at::Ground_801C126C, 0>(cpu, child, countdown);
    // The answer is already in r3 from the inner call, so returning at once passes it up
    // unchanged.
    if (found != 0) return;
  }
  const u32 sibling = rt::read32(cpu, desc + kJointDescNext);
  if (sibling != 0) {
    // Nothing follows this call, so whatever the sibling branch leaves in r3, found or 0, is this
    // level's answer.
    call_args<F, at::Ground_801C126C, 1>(cpu, sibling, countdown);
    return;
  }
  r3(cpu) = 0;
}

// Loads one part of a map object's model: r3 is the map object and r4 the number of the joint
// descriptor at which to start. The new joint is the result in r3 and is not tied to an entity
// here.
void Ground_801C13D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 index = r3(cpu), n = cpu.regs.gpr[4];
  const u32 slot = call_from<kBody, at::grDatFiles_801C6330>(cpu);
  // A map object that no file holds, or an index at or past the file's count, gives 0.
  if (slot == 0 || !(i32(index) < i32(rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) +
                                                         stage_file_root::map_object_count)))) {
    r3(cpu) = 0;
    return;
  }
  const u32 desc = rt::read32(
      cpu, rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects) +
               map_object_desc::kSize * index);
  u32 target = desc;
  // Number 0 is the model's own root, so the search is skipped. For other numbers the count goes
  // into a frame word, because the search lowers it in guest memory.
  if (n != 0) {
    const u32 countdown = cpu.regs.gpr[1] + 0x10;
    rt::write32(cpu, countdown, n);
    target = call_args<kBody, at::Ground_801C126C>(cpu, desc, countdown);
  }
  call_args<kBody, at::TUL_JObjLoadJoint>(cpu, target);
}

// A map object made straight from a joint descriptor, with a scale joint
// from the template beside its model and the two per-frame processes.
// The entity and its record, the record entered as the entity's user data;
// 0 (reported) when either runs out. The creator's first calls of
// GObj_Create and of OSReport.
template <u32 Creator>
u32 create_map_entity(Cpu& cpu, u32 no_gobj_line, u32& record) {
  // K counts the creator's calls of the same function, so creators that call GObj_Create again
  // later must start at 1 there.
  const u32 g = call_args<Creator, at::GObj_Create, 0>(cpu, kMapObjectClassifier, kMapObjectLink, 0);
  if (g == 0) {
    print_from<Creator, at::OSReport, 0>(cpu, {at::lbl_803E00F8, at::lbl_803E00C0, no_gobj_line});
    return 0;
  }
  record = call_args<kBody, at::TUL_MemAlloc>(cpu, ground::kSize);
  if (record == 0) {
    print_from<Creator, at::OSReport, 1>(cpu, {at::lbl_803E0098, at::lbl_803E00C0, kNoRecordLine});
    // The entity already exists at this point. It is freed so that a failed creation leaves
    // nothing behind on the map-object link.
    call_args<kBody, at::TUL_GObjFree>(cpu, g);
    return 0;
  }
  // From here on the record belongs to the entity. mem_free is entered as its remove function, so
  // callers must not free the record themselves.
  call_args<kBody, at::GObj_InitUserData>(cpu, g, kGroundUserDataKind, at::mem_free, record);
  return g;
}

// The root joint that scales a model by the stage scale, its descriptor
// copied to `buffer` on the caller's frame; the creator's LoadK-th call of
// TUL_JObjLoadJoint and ReportK-th of OSReport.
template <u32 Creator, u32 LoadK, u32 ReportK>
u32 scale_root_joint(Cpu& cpu, u32 buffer) {
  const f64 scale = stage_scale(cpu);
  // The template in guest memory is shared, so a copy is changed and not the original. The words
  // at 0x20, 0x24 and 0x28 take the same stage scale, which makes the scaling uniform.
  rt::guest_memmove(cpu, buffer, at::Ground_803B7E0C, kJointTemplateSize);
  for (const u32 offset : {0x28u, 0x24u, 0x20u}) store_f32(cpu, buffer + offset, scale);
  const u32 scale_joint = call_args<Creator, at::TUL_JObjLoadJoint, LoadK>(cpu, buffer);
  if (scale_joint == 0) {
    print_from<Creator, at::OSReport, ReportK>(cpu, {at::lbl_803E00DC, at::lbl_803E00C0, kNoScaleJointLine});
    vozaz("the stage's scale joint could not be loaded");
  }
  return scale_joint;
}

template <u32 Creator>
void install_map_processes(Cpu& cpu, u32 g) {
  call_args<Creator, at::TUL_GObj_SetupProc, 0>(cpu, g, at::Ground_801C1CD0, 1);
  call_args<Creator, at::TUL_GObj_SetupProc, 1>(cpu, g, at::Ground_801C1D38, 4);
}

void clear_sound_slots(Cpu& cpu, u32 record) {
  // A slot without a sound holds kNoSound. The sound functions compare with that value, so slots
  // must be set before the first sound call on the record.
  for (u32 i = 0; i < ground::kSoundSlots; ++i) rt::write32(cpu, record + ground::sound_slots + 4 * i, ground::kNoSound);
}

void set_draw_bits(Cpu& cpu, u32 record, std::initializer_list<std::pair<u32, u32>> bits) {
  // The pairs are applied one at a time from left to right, each replacing one bit and leaving the
  // rest of the flag field.
  for (const auto& [bit, value] : bits) rt::write_bits(cpu, record, ground::draw_flags, bit, 1, value);
}

// The record's first fields, in the order both creators store them.
void init_record_head(Cpu& cpu, u32 record, u32 g, u32 index) {
  rt::write32(cpu, record + ground::map_index, index);
  rt::write32(cpu, record + ground::gobj, g);
  set_draw_bits(cpu, record, {{0u, 0u}, {1u, 0u}, {2u, 1u}});
  rt::write32(cpu, record + ground::update_cb, 0);
  rt::write32(cpu, record + ground::late_update_cb, 0);
  rt::write32(cpu, record + ground::on_remove_cb, 0);
  set_draw_bits(cpu, record, {{5u, 0u}});
}

// Map object `index` of the stage file, or a bare joint below the scale root
// for an index past the file's map objects.
void Ground_GetStageGObj(Cpu& cpu) {
  constexpr u32 F = at::Ground_GetStageGObj;
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 index = r3(cpu);
  u32 record = 0;
  const u32 g = create_map_entity<F>(cpu, kNoStageGObjLine, record);
  // Sets the answer for the failure return below. A caller learns from the 0 that memory ran out,
  // which create_map_entity has by then reported.
  r3(cpu) = 0;
  if (g == 0) return;
  init_record_head(cpu, record, g, index);
  set_draw_bits(cpu, record, {{6u, 0u}});
  rt::write_bits(cpu, record, ground::render_pass, 0, 3, 0);
  set_draw_bits(cpu, record, {{7u, 0u}});
  rt::write32(cpu, record + ground::camera_gobj, 0);
  set_draw_bits(cpu, record, {{3u, 0u}});
  clear_sound_slots(cpu, record);
  call_args<kBody, at::grMaterial_801C95C4>(cpu, g);
  const u32 archive = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  if (archive == 0) call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kNoArchiveLine, at::lbl_804D44F8);
  const u32 count =
      rt::read32(cpu, rt::read32(cpu, archive + stage_file_slot::root) + stage_file_root::map_object_count);
  const u32 sp = cpu.regs.gpr[1];
  // Indices inside the file get the file's model. Higher ones get an empty joint, which lets a
  // stage have map objects that are pure code.
  if (i32(index) < i32(count)) {
    const u32 slot = call_args<kBody, at::grDatFiles_801C6330>(cpu, index);
    const u32 desc = rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects) +
                     map_object_desc::kSize * index;
    const u32 joint_desc = rt::read32(cpu, desc + map_object_desc::joint);
    const u32 joint = call_args<F, at::TUL_JObjLoadJoint, 0>(cpu, joint_desc);
    // Enters the model's joints in the stage point table. This happens while the loaded joint is
    // still the top of its tree, before the scale root is put above it.
    call_args<kBody, at::Ground_801C34AC>(cpu, index, joint, joint_desc);
    const u32 root = scale_root_joint<F, 1, 2>(cpu, sp + 0x58);
    // The loaded model goes below the scale root, and the entity is later given the root, so the
    // whole model takes the stage scale in one place.
    call_args<F, at::TUL_JObjAddNext, 0>(cpu, joint, root);
    const u32 callbacks =
        rt::read32(cpu, stage_data_of(cpu, rt::read32(cpu, field(si::stage_id))) + stage_data::callbacks);
    const bool own_camera = (rt::read8(cpu, callbacks + stage_callbacks::kSize * index + stage_callbacks::flags) &
                             kOwnCameraFlag) != 0;
    const u32 camera_desc = rt::read32(cpu, desc + map_object_desc::camera_desc);
    // A camera of its own needs both the flag in the stage's callback entry and a camera
    // descriptor in the file; with one of them missing, the map object has none.
    if (own_camera && camera_desc != 0) {
      const u32 c = call_args<F, at::GObj_Create, 1>(cpu, kMapCameraClassifier, kMapCameraLink, 0);
      const u32 camera = call_args<kBody, at::lb_80013B14>(cpu, camera_desc);
      call_args<F, at::TUL_GObjObject_80390A70, 0>(cpu, c, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
      call_args<kBody, at::GObj_SetupGXLinkMax>(cpu, c, at::grDisplay_801C5F60, kMapCameraPass);
      rt::write64(cpu, c + tul_gobj::gx_link_mask, kMapCameraMask);
      // The camera entity is remembered in the record so that Ground_801C4A08 can free it along
      // with the map object.
      rt::write32(cpu, record + ground::camera_gobj, c);
      // Takes one of the stage's few camera slots. Ground_801C4A08 empties it again when the map
      // object is removed.
      call_args<kBody, at::Ground_801C2BD4>(cpu, camera);
    }
    call_args<F, at::TUL_GObjObject_80390A70, 1>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), root);
    u32 marked = rt::read32(cpu, desc + map_object_desc::marked_joints);
    // The file lists joint numbers as halfwords, two bytes apart. They are counted by
    // Ground_801C3FA4 through the entity's object, so this loop cannot come before the root is
    // attached.
    for (u32 m = rt::read32(cpu, desc + map_object_desc::marked_joint_count); m != 0; --m, marked += 2) {
      const u32 number = u32(i32(i16(rt::read16(cpu, marked))));
      const u32 x = call_args<kBody, at::Ground_801C3FA4>(cpu, g, number);
      if (x != 0) call_args<kBody, at::lb_8000F9F8>(cpu, x);
    }
  } else {
    const u32 joint = call_from<kBody, at::TUL_JObjAlloc>(cpu);
    // A failed allocation skips just the joint's start values; the steps after it are the same
    // either way.
    if (joint != 0) {
      call_args<kBody, at::PSMTXIdentity>(cpu, joint + tul_jobj::mtx);
      rt::write32(cpu, joint + kJointWord74, 0);
    }
    const u32 root = scale_root_joint<F, 2, 3>(cpu, sp + 0x14);
    call_args<F, at::TUL_JObjAddNext, 1>(cpu, joint, root);
    call_args<F, at::TUL_GObjObject_80390A70, 2>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), root);
  }
  install_map_processes<F>(cpu, g);
  // Entering the object in the table comes last, so Ground_GetMapGObj finds it once it is
  // complete. The index must be below the table's size.
  call_args<kBody, at::Ground_801C2BBC>(cpu, g, index);
  r3(cpu) = g;
}

// Makes a map object from a joint descriptor in r3 under the index in r4. It does not enter the
// object in the map-object table, so a caller that wants it found by index has to call
// Ground_801C2BBC.
void Ground_801C1A20(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C1A20;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 desc = r3(cpu), index = cpu.regs.gpr[4];
  u32 record = 0;
  const u32 g = create_map_entity<F>(cpu, kNoGObjLine, record);
  r3(cpu) = 0;
  if (g == 0) return;
  init_record_head(cpu, record, g, index);
  rt::write32(cpu, record + ground::camera_gobj, 0);
  set_draw_bits(cpu, record, {{3u, 0u}});
  clear_sound_slots(cpu, record);
  call_args<kBody, at::grMaterial_801C95C4>(cpu, g);
  const u32 joint = call_args<F, at::TUL_JObjLoadJoint, 0>(cpu, desc);
  call_args<kBody, at::Ground_801C34AC>(cpu, index, joint, desc);
  const u32 scale_joint = scale_root_joint<F, 1, 2>(cpu, cpu.regs.gpr[1] + 0x18);
  call_args<kBody, at::TUL_JObjAddNext>(cpu, joint, scale_joint);
  // The entity is given the loaded joint here, whereas Ground_GetStageGObj gives it the scale
  // joint. Code that walks from the entity's object therefore starts one level further down.
  call_args<kBody, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), joint);
  install_map_processes<F>(cpu, g);
  r3(cpu) = g;
}

// The first per-frame step of a map object: joints, then materials, then the object's update
// callback. The callback thus sees this frame's animated state and can still change it.
void Ground_801C1CD0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = r3(cpu);
  const u32 joint = rt::read32(cpu, g + tul_gobj::object);
  const u32 record = rt::read32(cpu, g + tul_gobj::user_data);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, joint);
  call_args<kBody, at::grMaterial_801C9698>(cpu, g);
  rt::write32(cpu, at::mpColl_804D64AC, rt::read32(cpu, at::mpColl_804D64AC) + 1);
  const u32 callback = rt::read32(cpu, record + ground::update_cb);
  if (callback != 0) {
    // The calls above may have changed r3, so the entity is put back as the callback's argument.
    r3(cpu) = g;
    call_pointer_from<at::Ground_801C1CD0>(cpu, callback);
  }
}

// The second per-frame step. No call comes between entry and the callback, so r3 still holds the
// entity and needs no reload.
void Ground_801C1D38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 callback = rt::read32(cpu, rt::read32(cpu, r3(cpu) + tul_gobj::user_data) + ground::late_update_cb);
  if (callback != 0) call_pointer_from<at::Ground_801C1D38>(cpu, callback);
}

// Adds bits and never clears any: raising 0x20 on 0x10 gives 0x30. Bits go away through the reset
// of the stage or, for the two search bits, through post_search.
void Ground_801C1D6C(Cpu& cpu) { rt::write32(cpu, field(si::flags), rt::read32(cpu, field(si::flags)) | r3(cpu)); }
template <u32 Mask>
void flags_masked(Cpu& cpu) {
  // The result is the masked word and not 0 or 1, so callers should compare it with 0.
  r3(cpu) = rt::read32(cpu, field(si::flags)) & Mask;
}

// 0x330 covers the four bits 0x200, 0x100, 0x20 and 0x10. Among them are the first search's found
// bit and the bit set when the last target breaks, but not the second search's 0x40.
void Ground_801C1D84(Cpu& cpu) { flags_masked<0x330>(cpu); }
void Ground_801C1D98(Cpu& cpu) { flags_masked<0x20>(cpu); }
void Ground_801C1DAC(Cpu& cpu) { flags_masked<0x100>(cpu); }
void Ground_801C1DC0(Cpu& cpu) { flags_masked<0x80>(cpu); }

template <u32 Offset>
void get_word(Cpu& cpu) {
  r3(cpu) = rt::read32(cpu, field(Offset));
}

template <u32 Offset>
void get_half(Cpu& cpu) {
  // Sign-extended: the clear value 0xFFFF left by the reset is returned as -1 and not as 65535.
  r3(cpu) = u32(i32(i16(rt::read16(cpu, field(Offset)))));
}

template <u32 Offset>
void set_word(Cpu& cpu) {
  rt::write32(cpu, field(Offset), r3(cpu));
}

void Ground_801C1DD4(Cpu& cpu) { get_half<si::clear_value>(cpu); }
// Writes the two target counts as words through the addresses in r3 and r4. Count b, which
// Ground_801C4338 lowers, goes to the first, and count a, which keeps the number made, to the
// second.
void Ground_801C1DE4(Cpu& cpu) {
  rt::write32(cpu, r3(cpu), u32(i32(i16(rt::read16(cpu, field(si::target_count_b))))));
  rt::write32(cpu, cpu.regs.gpr[4], u32(i32(i16(rt::read16(cpu, field(si::target_count_a))))));
}

// One bit is kept, so an even value such as 2 switches the fog off.
void Ground_801C1E00(Cpu& cpu) { set_bit(cpu, si::fog_drawn_bit, r3(cpu) & 1); }
void Ground_801C1E18(Cpu& cpu) { r3(cpu) = get_bit(cpu, si::fog_drawn_bit); }
// The draw function of the fog entity. It sets the fog when drawing is switched on and the camera
// call returns 0; otherwise it leaves the fog state of the frame untouched.
void Ground_801C1E2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = r3(cpu);
  if (call_from<kBody, at::Camera_80030A78>(cpu) != 0 || get_bit(cpu, si::fog_drawn_bit) == 0) return;
  const u32 fog = rt::read32(cpu, g + tul_gobj::object);
  if (fog != 0) call_args<kBody, at::TUL_FogSet>(cpu, fog);
}

void Ground_801C1E84(Cpu& cpu) { get_word<si::fog_gobj>(cpu); }
// The fog object of the stage, or 0 when the stage has no fog entity, so callers need one test for
// both cases.
u32 stage_fog(Cpu& cpu) {
  const u32 g = rt::read32(cpu, field(si::fog_gobj));
  return g == 0 ? 0 : rt::read32(cpu, g + tul_gobj::object);
}

template <u32 Caller = kBody, u32 K = 0>
void set_background(Cpu& cpu, u32 fog) {
  // Without fog the background is black. With fog it takes the fog's red, green and blue bytes, so
  // that distant objects fade into the same colour as the backdrop.
  u32 rgb[3] = {0, 0, 0};
  if (fog != 0)
    for (u32 c = 0; c < 3; ++c) rgb[c] = rt::read8(cpu, fog + kFogColour + c);
  call_args<Caller, at::Camera_SetBackgroundColor, K>(cpu, rgb[0], rgb[1], rgb[2]);
}

// The stage fog from the fog descriptor of the map object that carries it,
// scaled with the stage; the camera's background takes its colour.
void Ground_801C1E94(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C1E94;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<F, at::grDatFiles_GetArchive, 0>(cpu);
  const u32 files = call_from<F, at::grDatFiles_GetArchive, 1>(cpu);
  const i32 n = i32(rt::read32(cpu, rt::read32(cpu, files + stage_file_slot::root) + stage_file_root::map_object_count));
  const u32 callbacks = rt::read32(cpu, stage_data_of(cpu, rt::read32(cpu, field(si::stage_id))) + stage_data::callbacks);
  call_from<F, at::grDatFiles_GetArchive, 2>(cpu);
  // The first map object whose flag byte has 0x40 supplies the fog. Later carriers are not looked
  // at, and -1 stands for no carrier.
  i32 carrier = -1;
  for (i32 i = 0; i < n && carrier < 0; ++i)
    if (rt::read8(cpu, callbacks + stage_callbacks::kSize * u32(i) + stage_callbacks::flags) & kFogCarrier) carrier = i;
  u32 desc = 0;
  if (carrier >= 0) {
    const u32 slot = call_args<kBody, at::grDatFiles_801C6330>(cpu, u32(carrier));
    const u32 descs = rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects);
    desc = rt::read32(cpu, descs + map_object_desc::kSize * u32(carrier) + map_object_desc::fog);
  }
  // No carrier and a carrier without a descriptor end the same way: a black background and a fog
  // entity field that stays 0.
  if (desc == 0) {
    set_background<F, 1>(cpu, 0);
    return;
  }
  const u32 g = call_args<kBody, at::GObj_Create>(cpu, kFogClassifier, kFogLink, 0);
  const u32 fog = call_args<kBody, at::TUL_FogLoadDesc>(cpu, desc);
  call_args<kBody, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_FogKind), fog);
  // Ground_801C1E2C becomes the function that applies this fog whenever the entity is drawn.
  call_args<kBody, at::GObj_SetupGXLink>(cpu, g, at::Ground_801C1E2C, 0, 0);
  const f64 scale = stage_scale(cpu);
  // Start and end are distances, so they shrink and grow with the stage: with a scale of 0.5, a
  // fog from 200 to 800 becomes 100 to 400.
  store_f32(cpu, fog + kFogStart, ppc::fmuls(f32_at(cpu, fog + kFogStart), scale));
  store_f32(cpu, fog + kFogEnd, ppc::fmuls(f32_at(cpu, fog + kFogEnd), scale));
  set_background<F, 0>(cpu, fog);
  // Stored last; from here on stage_fog and the colour functions can find the fog.
  rt::write32(cpu, field(si::fog_gobj), g);
}

void Ground_ApplyStageBackgroundColor(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_background(cpu, stage_fog(cpu));
}

// Copies four colour bytes into the fog. The camera background keeps its old colour until
// Ground_ApplyStageBackgroundColor is called. A null colour address or a stage without fog changes
// nothing.
void Ground_801C205C(Cpu& cpu) {
  const u32 colour = r3(cpu);
  if (colour == 0) return;
  const u32 fog = stage_fog(cpu);
  if (fog != 0) rt::guest_memmove(cpu, fog + kFogColour, colour, 4);
}

// The opposite copy, from the fog to the caller. The result tells whether the four bytes were
// written: 0 for a null address or no fog, else 1.
void Ground_801C2090(Cpu& cpu) {
  const u32 colour = r3(cpu);
  const u32 fog = colour == 0 ? 0 : stage_fog(cpu);
  if (fog == 0) {
    r3(cpu) = 0;
    return;
  }
  rt::guest_memmove(cpu, colour, fog + kFogColour, 4);
  r3(cpu) = 1;
}

void Ground_801C20D0(Cpu& cpu) { cpu.regs.fpr[1] = single_result(f32_at(cpu, field(si::cam_param_18))); }
// The option bits of a light descriptor in the stage file's option entries
// (0x40, 0x80, 0x20 into the three frame words), or false without an entry.
bool light_options(Cpu& cpu, u32 record, u32 desc, u32 words) {
  // Entries are 8 bytes: the address of a light descriptor, then a byte of options. They are
  // matched by address, so the descriptor must be the very one the file refers to and not a copy.
  const u32 header = rt::read32(cpu, record + stage_file_slot::root);
  const i32 count = i32(rt::read32(cpu, header + stage_file_root::light_count));
  if (count <= 0) return false;
  const u32 entries = rt::read32(cpu, header + stage_file_root::lights);
  for (i32 i = 0; i < count; ++i) {
    const u32 entry = entries + 8 * u32(i);
    if (rt::read32(cpu, entry) != desc) continue;
    const u8 bits = rt::read8(cpu, entry + 4);
    // The three words follow the order 0x40, 0x80, 0x20. An entry whose byte has none of them
    // still counts as found, which is why callers ask any_option as well.
    rt::write32(cpu, words + 0, (bits & 0x40) ? 1 : 0);
    rt::write32(cpu, words + 4, (bits & 0x80) ? 1 : 0);
    rt::write32(cpu, words + 8, (bits & 0x20) ? 1 : 0);
    return true;
  }
  return false;
}

bool any_option(Cpu& cpu, u32 words) {
  return rt::read32(cpu, words) != 0 || rt::read32(cpu, words + 4) != 0 || rt::read32(cpu, words + 8) != 0;
}

// Applies the stage file's light options to a light list; lights of a kind
// that have none are taken out, once some light of the list has options.
void Ground_801C20E0(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C20E0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = r3(cpu), list = cpu.regs.gpr[4];
  const u32 words = cpu.regs.gpr[1] + 8;
  // The list is an array of addresses closed by a 0. Each leads to a block whose first word is the
  // light descriptor. A null list and an empty one both go to the guest's assert.
  if (list == 0) call_args<F, at::__assert, 0>(cpu, at::lbl_803E00C0, kNoLightListLine, at::lbl_803E0114);
  if (rt::read32(cpu, list) == 0)
    call_args<F, at::__assert, 1>(cpu, at::lbl_803E00C0, kNoLightListLine + 1, at::lbl_803E0120);
  bool any = false;
  // Stops at the first light with an option set. If there is none, the list goes back unchanged,
  // so a stage file without options keeps all its lights.
  for (u32 p = list; !any && rt::read32(cpu, p) != 0; p += 4) {
    const u32 desc = rt::read32(cpu, rt::read32(cpu, p));
    any = light_options(cpu, record, desc, words) && any_option(cpu, words);
  }
  if (any) {
    for (u32 p = list; rt::read32(cpu, p) != 0;) {
      const u32 desc = rt::read32(cpu, rt::read32(cpu, p));
      // Lights with both kind bits clear stay in the list whatever the options say.
      if ((rt::read16(cpu, desc + kLightFlags) & kLightKind) == 0) {
        p += 4;
        continue;
      }
      if (light_options(cpu, record, desc, words) && any_option(cpu, words)) {
        constexpr struct {
          u32 word;
          u16 bit;
        } kApplied[] = {{0, 0x0004}, {4, 0x0008}, {8, 0x0400}};
        // Each option drives one flag in the descriptor and clears it if the option is off: 0x40
        // controls 0x0004, 0x80 controls 0x0008, and 0x20 controls 0x0400. The descriptor itself
        // is changed, so the effect outlasts this call.
        for (const auto& a : kApplied) {
          const u16 flags = rt::read16(cpu, desc + kLightFlags);
          rt::write16(cpu, desc + kLightFlags,
                      rt::read32(cpu, words + a.word) != 0 ? u16(flags | a.bit) : u16(flags & ~a.bit));
        }
        p += 4;
        continue;
      }
      // Removal shifts the rest of the list, its closing 0 included, one place down: A, B, C, 0
      // without B becomes A, C, 0, 0. The position p stays where it is because the next light has
      // moved into it.
      for (u32 q = p;; q += 4) {
        const u32 w = rt::read32(cpu, q + 4);
        rt::write32(cpu, q, w);
        if (w == 0) break;
      }
    }
  }
  r3(cpu) = list;
}

// Every light's position and interest point scaled with the stage, through
// the vector at v.
void scale_light_points(Cpu& cpu, u32 first, u32 v) {
  const f64 scale = stage_scale(cpu);
  // Follows the lights' next links to the end. The factor is applied to what each light holds now,
  // so a second run on the same lights would scale them twice.
  for (u32 l = first; l != 0; l = rt::read32(cpu, l + kLightNext)) {
    constexpr struct {
      u32 get, set;
    } kPoints[] = {{at::TUL_LObjGetPosition, at::TUL_LObjSetPosition}, {at::TUL_LObjGetInterest, at::TUL_LObjSetInterest}};
    for (const auto& point : kPoints) {
      set_args(cpu, {l, v});
      call_through(cpu, point.get, 2);
      // A getter that answers 0 has no such point to give, and the light keeps what it has.
      if (cpu.regs.gpr[3] == 0) continue;
      for (u32 c = 0; c < 12; c += 4) store_f32(cpu, v + c, ppc::fmuls(f32_at(cpu, v + c), scale));
      set_args(cpu, {l, v});
      call_through(cpu, point.set, 2);
    }
  }
}

// Takes the first light in r3 and scales the whole chain, with 12 bytes of its own frame as the
// working vector.
void Ground_801C2374(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  scale_light_points(cpu, r3(cpu), cpu.regs.gpr[1] + 0x10);
}

// Returns word r4 from the table in the file that holds map object r3. A file without a header, or
// a number at or past the table's count, gives 0; a map object that no file holds goes to the
// assert.
void Ground_801C247C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[4];
  const u32 slot = call_from<kBody, at::grDatFiles_801C6330>(cpu);
  if (slot == 0) call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kNoWordTableLine, at::lbl_804D44F8);
  const u32 header = rt::read32(cpu, slot + stage_file_slot::root);
  r3(cpu) = 0;
  if (header == 0) return;
  if (i32(k) < i32(rt::read32(cpu, header + stage_file_root::word_count)))
    r3(cpu) = rt::read32(cpu, rt::read32(cpu, header + stage_file_root::words) + 4 * k);
}

// The stage file's entry for a stage id: music and item settings.
u32 stage_params_entry(Cpu& cpu, u32 id) {
  // A linear search on the first word of each entry; the first match wins, and 0 means the file
  // has no entry. The parameter block must be loaded.
  const u32 params = rt::read32(cpu, field(si::map_data));
  const u32 entries = rt::read32(cpu, params + stage_params::music_entries);
  const i32 count = i32(rt::read32(cpu, params + stage_params::music_entry_count));
  for (i32 i = 0; i < count; ++i)
    if (rt::read32(cpu, entries + kParamsEntrySize * u32(i)) == id) return entries + kParamsEntrySize * u32(i);
  return 0;
}

// A rule's draw below 100 against the entry's chance, the choice's K-th draw;
// preferring the alternate decides, but the draw is made all the same.
template <u32 K>
bool alternate_by_chance(Cpu& cpu, u32 entry, bool prefer) {
  const i32 draw = i32(call_args<at::Ground_801C24F8, at::TUL_Randi, K>(cpu, 100));
  // With a chance of 30, the draws 0 to 29 choose the alternate and 30 to 99 the main track. A
  // chance of 0 or less never does so on its own.
  return prefer || draw < i32(i16(rt::read16(cpu, entry + kEntryAltChance)));
}

// The alternate rule of an entry, turned into the main (0x01) or alternate
// (0x02) choice; an unknown rule leaves the flags alone. Every rule has its
// own calls, in the order of the rules.
u32 apply_alternate_rule(Cpu& cpu, u32 entry, u32 flags) {
  constexpr u32 F = at::Ground_801C24F8;
  const i32 rule = i16(rt::read16(cpu, entry + kEntryAltRule));
  const bool prefer = (flags & kPreferAlternate) != 0;
  bool alternate = false;
  switch (rule) {
    // Rule 0 has no chance of its own: the alternate comes if the caller prefers it.
    case 0: alternate = prefer; break;
    case 1: {
      // Rule 1 is a fixed one in twelve and ignores the entry's chance.
      const u32 draw = call_args<F, at::TUL_Randi, 0>(cpu, 12);
      alternate = prefer || draw == 0;
      break;
    }
    case 2: alternate = alternate_by_chance<1>(cpu, entry, prefer); break;
    case 3:
      // Rules 3 to 7 ask a condition first. If it fails, the main track is taken, no number is
      // drawn, and not even the caller's preference brings the alternate.
      alternate = call_args<F, at::gm_IsCKindUnlocked, 0>(cpu, 9) != 0 && alternate_by_chance<2>(cpu, entry, prefer);
      break;
    case 4:
      alternate = call_args<F, at::gm_IsCKindUnlocked, 1>(cpu, 21) != 0 && alternate_by_chance<3>(cpu, entry, prefer);
      break;
    case 5:
      alternate = call_args<kBody, at::Toy_803048C0>(cpu, 282) != 0 && alternate_by_chance<4>(cpu, entry, prefer);
      break;
    case 6:
      alternate = call_from<kBody, at::gm_80164ABC>(cpu) != 0 && alternate_by_chance<5>(cpu, entry, prefer);
      break;
    case 7:
      alternate = call_from<kBody, at::gm_80164600>(cpu) != 0 && alternate_by_chance<6>(cpu, entry, prefer);
      break;
    case 8: alternate = false; break;
    default: return flags;
  }
  // Adds the choice to the flags and removes nothing, so a main bit the caller had already set
  // still counts.
  return flags | (alternate ? kTakeAlternate : kTakeMain);
}

// Chooses the music for stage id r3 under the flags in r4 and writes the track through r5. r3
// returns 1 if the alternate was taken. Flags without a choice and without a rule leave no track,
// which ends in the assert below.
void Ground_801C24F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 id = r3(cpu), out = cpu.regs.gpr[5];
  u32 flags = cpu.regs.gpr[4];
  u32 result = 0;
  u32 music = kNoMusic;
  const u32 entry = stage_params_entry(cpu, id);
  if (entry != 0) {
    if (flags & kDecideByRule) flags = apply_alternate_rule(cpu, entry, flags);
    const bool second = (flags & (kSecondPairClear | kSecondPairRecord)) != 0;
    // Both ids are read from the same pair. Either of the flags 0x10 and 0x20 selects the second
    // pair; they differ in what happens to the remembered alternate bit.
    const u32 main_id = rt::read32(cpu, entry + (second ? kEntrySecondMain : kEntryFirstMain));
    const u32 alt_id = rt::read32(cpu, entry + (second ? kEntrySecondMain : kEntryFirstMain) + 4);
    bool decided = true;
    u32 taken = 0;
    // With 0x10 the bit is cleared here and not set again further down, so the stage record says
    // main even when the second pair's alternate plays.
    if (flags & kSecondPairClear) set_bit(cpu, si::alt_music_bit, 0);
    // The main bit is tested first and wins if both choice bits are set.
    if (flags & kTakeMain) {
      music = main_id;
    } else if (flags & kTakeAlternate) {
      // An entry may have no alternate. The main track then plays, and the result and the
      // remembered bit say main too.
      taken = alt_id != kNoMusic ? 1 : 0;
      music = taken ? alt_id : main_id;
    } else {
      decided = false;
    }
    if (decided) {
      if (!(flags & kSecondPairClear)) set_bit(cpu, si::alt_music_bit, taken);
      result = taken;
    }
  }
  if (music == kCharacterMusic) {
    // The variant, 0 or 1, is drawn before the character is asked for. The pair is then turned
    // into a track by the audio code.
    const u32 variant = call_args<at::Ground_801C24F8, at::TUL_Randi, 7>(cpu, 2);
    const u32 character = call_args<kBody, at::Player_GetPlayerCharacter>(cpu, 0);
    rt::write32(cpu, out, call_args<kBody, at::lbAudioAx_8002305C>(cpu, character, variant));
  } else if (music != kNoMusic) {
    rt::write32(cpu, out, music);
  } else {
    // Reached when the stage has no entry, no choice was made, or the chosen id is unset. The
    // output still gets a value, all ones.
    call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kNoMusicLine, at::lbl_803E012C);
    rt::write32(cpu, out, kNoMusic);
  }
  r3(cpu) = result;
}

// Passes its arguments straight on: the registers still hold id, flags and output address, and r3
// comes back as the result.
void Ground_801C28AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Ground_801C24F8>(cpu);
}

// Fills the table of 35 item weights at r3 for the stage id in r4. Each weight is the file's
// general weight times the stage entry's factor: 10 and 3 give 30, and a factor of 0 removes that
// item. Two signed halfwords always multiply within 32 bits.
void Ground_801C28CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 out = r3(cpu), id = cpu.regs.gpr[4];
  const u32 entry = stage_params_entry(cpu, id);
  if (entry == 0) {
    const u32 params = rt::read32(cpu, field(si::map_data));
    const u32 count = rt::read32(cpu, params + stage_params::music_entry_count);
    constexpr u32 F = at::Ground_801C28CC;
    // A missing entry is reported with the stage, the id looked for and the count, followed by the
    // id of each entry the file does have.
    print_from<F, at::OSReport, 0>(
        cpu, {at::lbl_803E0164, at::lbl_803E00C0, kNoItemEntryLine, rt::read32(cpu, field(si::stage_id)), id, count});
    print_from<F, at::OSReport, 1>(cpu, {at::lbl_803E01A8});
    const u32 entries = rt::read32(cpu, params + stage_params::music_entries);
    for (i32 i = 0; i < i32(count); ++i)
      print_from<F, at::OSReport, 2>(cpu, {at::lbl_803E01E8, rt::read32(cpu, entries + kParamsEntrySize * u32(i))});
    vozaz("the stage file has no item settings for the stage");
  }
  const u32 params = rt::read32(cpu, field(si::map_data));
  for (u32 i = 0; i < kItemKinds; ++i) {
    const i32 base = i16(rt::read16(cpu, params + stage_params::item_weights + 2 * i));
    const i32 factor = i16(rt::read16(cpu, entry + kEntryItemFactors + 2 * i));
    rt::write32(cpu, out + 4 * i, u32(base * factor));
  }
}

// The address of the weight table inside the stage record, the one Ground_801C0754 has filled;
// callers read it in place.
void Ground_801C2AD8(Cpu& cpu) { r3(cpu) = field(si::item_spawn); }

// Returns the item rate of stage id r3 in f1. Both rates are whole percentages, so each is
// multiplied by 0.01 before the two are multiplied: 50 and 200 give about 0.5 * 2 = 1.
void Ground_801C2AE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 entry = stage_params_entry(cpu, r3(cpu));
  if (entry == 0) {
    print_from<kBody, at::OSReport>(cpu, {at::lbl_803E01F8, at::lbl_803E00C0, kNoItemRateLine});
    vozaz("the stage file has no item rate for the stage");
  }
  const f64 percent = ppc::single_to_double(kOnePercent);
  const u32 params = rt::read32(cpu, field(si::map_data));
  const u32 base = u32(i32(i16(rt::read16(cpu, params + stage_params::item_rate))));
  const f64 a = ppc::fmuls(percent, int_to_float<at::Ground_801C2AE8>(cpu, 0, base, true));
  const u32 own = u32(i32(i16(rt::read16(cpu, entry + kEntryItemRate))));
  const f64 b = ppc::fmuls(percent, int_to_float<at::Ground_801C2AE8>(cpu, 1, own, true));
  cpu.regs.fpr[1] = single_result(ppc::fmuls(a, b));
}

// Reads and writes of the map-object table use the index as given, with no range check; an empty
// slot reads as 0.
void Ground_GetMapGObj(Cpu& cpu) { r3(cpu) = rt::read32(cpu, field(si::map_gobjs) + (r3(cpu) << 2)); }
void Ground_801C2BBC(Cpu& cpu) { rt::write32(cpu, field(si::map_gobjs) + (cpu.regs.gpr[4] << 2), r3(cpu)); }

// The camera objects of the stage: four slots, an object registered once.
void Ground_801C2BD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 object = r3(cpu);
  const u32 slots = field(si::camera_objects);
  // The whole table is searched before a free slot is looked for. A removed camera can leave a gap
  // in front of the entry, and taking the gap at once would register the same object twice.
  for (u32 k = 0; k < si::kCameraObjects; ++k)
    if (rt::read32(cpu, slots + 4 * k) == object) return;
  for (u32 k = 0; k < si::kCameraObjects; ++k) {
    if (rt::read32(cpu, slots + 4 * k) == 0) {
      rt::write32(cpu, slots + 4 * k, object);
      return;
    }
  }
  // Reached when no slot is free and the object is not yet registered.
  call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kCameraSlotsLine, at::lbl_803E0220);
}

// Tells whether a camera object belongs to the stage: 1 if one of the slots holds it, else 0. A
// null object would match an empty slot.
void Ground_801C2C8C(Cpu& cpu) {
  const u32 object = r3(cpu);
  r3(cpu) = 0;
  for (u32 k = 0; k < si::kCameraObjects; ++k) {
    if (rt::read32(cpu, field(si::camera_objects) + 4 * k) == object) {
      r3(cpu) = 1;
      return;
    }
  }
}

// The joint behind a stage point, or 0 if the point is not set. Its partner below stores a joint
// under a number; both trust the index.
void Ground_801C2CF4(Cpu& cpu) { r3(cpu) = rt::read32(cpu, field(si::points) + (r3(cpu) << 2)); }

void Ground_801C2D0C(Cpu& cpu) { rt::write32(cpu, field(si::points) + (r3(cpu) << 2), cpu.regs.gpr[4]); }

// The midpoint of two stage positions, the second through a local vector;
// the K-th and next of the position function's calls of itself, and its
// (K / 2)-th vector add.
template <u32 K>
void position_midpoint(Cpu& cpu, u32 first, u32 second, u32 local, u32 out) {
  // Neither result is looked at, so both positions have to resolve. The sum is built in `out` and
  // then halved: x = -40 and x = 60 give 20, then 10.
  stage_position<at::Ground_801C2D24, K>(cpu, first, out);
  stage_position<at::Ground_801C2D24, K + 1>(cpu, second, cpu.regs.gpr[1] + local);
  call_args<at::Ground_801C2D24, at::lbVector_Add, K / 2>(cpu, out, cpu.regs.gpr[1] + local);
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, out + c, ppc::fmuls(f32_at(cpu, out + c), 0.5));
}

// A stage position index to a world position: a joint's position, two
// midpoints, and fall-backs for the positions a stage may leave out.
void Ground_801C2D24(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C2D24;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 index = r3(cpu), out = cpu.regs.gpr[4];
  // 8 and 9 are computed even if the table holds a joint for them: 9 lies halfway between
  // positions 6 and 7, and 8 halfway between 4 and 5.
  if (index == 9 || index == 8) {
    if (index == 9)
      position_midpoint<0>(cpu, 6, 7, 0x14, out);
    else
      position_midpoint<2>(cpu, 4, 5, 0x20, out);
    r3(cpu) = 1;
    return;
  }
  // A joint in the table decides the position. The numbered fall-backs below apply to points the
  // stage has left unset.
  const u32 joint = rt::read32(cpu, field(si::points) + (index << 2));
  if (joint != 0) {
    call_args<kBody, at::lb_8000B1CC>(cpu, joint, 0, out);
    r3(cpu) = 1;
    return;
  }
  // Unsigned range tests: 1, 2 and 3 fall back to position 0, and 5, 6 and 7 to position 4.
  // Position 4 has a fall-back without recursion and position 0 has none, so the recursion ends.
  if (index - 1 < 3) {
    r3(cpu) = stage_position<F, 4>(cpu, 0, out);
  } else if (index - 5 < 3) {
    r3(cpu) = stage_position<F, 5>(cpu, 4, out);
  } else if (index == 4) {
    call_args<kBody, at::Stage_UnkSetVec3TCam_Offset>(cpu, out);
    r3(cpu) = 1;
  } else if (index == kRaisedPosition) {
    // Position 127 is 50 units above position 148. If that one is missing too, it becomes position
    // 0.
    if (stage_position<F, 6>(cpu, kRaisedPositionSource, out) != 0) {
      store_f32(cpu, out + 4, ppc::fadds(f32_at(cpu, out + 4), 50.0));
      r3(cpu) = 1;
    } else {
      r3(cpu) = stage_position<F, 7>(cpu, 0, out);
    }
  } else {
    // Position 0 and the numbers not handled above fail here, and `out` is left as it was.
    r3(cpu) = 0;
  }
}

// The bindings of collision joints to a map object's joints: its own list
// in its descriptor, and the stage-wide list whose entries name their map
// object.
struct BindingList {
  u32 entries;
  i32 count;
};

// The list stored in the map object's own descriptor. Its entries all belong to that object, so
// users do not compare the map index. A map object that no file holds gives an empty list.
BindingList own_bindings(Cpu& cpu, u32 index) {
  const u32 slot = call_args<kBody, at::grDatFiles_801C6330>(cpu, index);
  if (slot == 0) return {0, 0};
  const u32 descs = rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects);
  const u32 desc = descs + map_object_desc::kSize * index;
  return {rt::read32(cpu, desc + map_object_desc::coll_joints),
          i32(rt::read32(cpu, desc + map_object_desc::coll_joint_count))};
}

// The list in the stage's static record covers all its map objects, so users have to filter it by
// the map index.
BindingList stage_bindings(Cpu& cpu) {
  const u32 data = rt::read32(cpu, stage_datas::kAddress + (rt::read32(cpu, field(si::stage_id)) << 2));
  const i32 count = i32(rt::read32(cpu, data + stage_data::coll_joint_count));
  return {rt::read32(cpu, data + stage_data::coll_joints), count};
}

// Sign-extended to a full word, so a comparison with an index in a register works for negative
// numbers as well.
u32 binding_half(Cpu& cpu, u32 binding, u32 offset) { return u32(i32(i16(rt::read16(cpu, binding + offset)))); }

// The three calls of one binding, the K-th of each in the joint set-up.
template <u32 K>
void bind_collision_joint(Cpu& cpu, u32 tree, u32 binding) {
  constexpr u32 F = at::Ground_InitMapColl;
  call_args<F, at::mpLib_800552B0, K>(cpu, binding_half(cpu, binding, kBindingCollJoint), tree,
                                      binding_half(cpu, binding, kBindingJoint));
  call_args<F, at::mpLib_80055E9C, K>(cpu, binding_half(cpu, binding, kBindingCollJoint));
  call_args<F, at::mpLib_80057424, K>(cpu, binding_half(cpu, binding, kBindingCollJoint));
}

// Ties the collision joints of map object r4 to the joint tree in r3. The object's own list is
// handled first, then the matching entries of the stage-wide list. r3 returns 1 if there was at
// least one binding.
void Ground_InitMapColl(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 tree = r3(cpu), index = cpu.regs.gpr[4];
  u32 result = 0;
  const BindingList own = own_bindings(cpu, index);
  for (i32 k = 0; k < own.count; ++k) {
    bind_collision_joint<0>(cpu, tree, own.entries + kBindingSize * u32(k));
    result = 1;
  }
  const BindingList wide = stage_bindings(cpu);
  for (i32 k = 0; k < wide.count; ++k) {
    const u32 binding = wide.entries + kBindingSize * u32(k);
    if (binding_half(cpu, binding, kBindingMapIndex) != index) continue;
    bind_collision_joint<1>(cpu, tree, binding);
    result = 1;
  }
  // Puts the collision back in the stage's joint list if it had been switched off. The call
  // overwrites r3, so the result is kept in a local and written afterwards.
  call_args<kBody, at::Ground_801C3214>(cpu, index);
  r3(cpu) = result;
}

// Moves the collision of a map object along with its model and returns 1 if a joint was refreshed.
// A map object whose collision is switched off is left alone and gives 0.
void Ground_UpdateMapColl(Cpu& cpu) {
  constexpr u32 F = at::Ground_UpdateMapColl;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 index = rt::read32(cpu, rt::read32(cpu, r3(cpu) + tul_gobj::user_data) + ground::map_index);
  if (rt::read8(cpu, rt::read32(cpu, at::Ground_804D6950) + index) != 0) {
    r3(cpu) = 0;
    return;
  }
  const u32 joints = call_from<kBody, at::mpGetGroundCollJoint>(cpu);
  // Each call uses a new stamp value. A collision joint that carries it was refreshed in this very
  // call, so the marks need no clearing. The counter is 16 bits wide and wraps from 65535 to 0.
  rt::write16(cpu, at::Ground_804D6954, u16(rt::read16(cpu, at::Ground_804D6954) + 1));
  const auto stamp_of = [&](u32 c) { return joints + kCollJointSize * c + kCollJointStamp; };
  u32 result = 0;
  const BindingList wide = stage_bindings(cpu);
  for (i32 k = 0; k < wide.count; ++k) {
    const u32 binding = wide.entries + kBindingSize * u32(k);
    if (binding_half(cpu, binding, kBindingMapIndex) != index) continue;
    const u32 c = binding_half(cpu, binding, kBindingCollJoint);
    call_args<F, at::mpLib_80055E9C, 0>(cpu, c);
    rt::write16(cpu, stamp_of(c), rt::read16(cpu, at::Ground_804D6954));
    result = 1;
  }
  const BindingList own = own_bindings(cpu, index);
  for (i32 k = 0; k < own.count; ++k) {
    const u16 stamp = rt::read16(cpu, at::Ground_804D6954);
    const u32 c = binding_half(cpu, own.entries + kBindingSize * u32(k), kBindingCollJoint);
    // A joint already refreshed through the stage-wide list is skipped here, so one that stands in
    // both lists is not moved twice in a call.
    if (rt::read16(cpu, stamp_of(c)) == stamp) continue;
    call_args<F, at::mpLib_80055E9C, 1>(cpu, c);
    rt::write16(cpu, stamp_of(c), rt::read16(cpu, at::Ground_804D6954));
    result = 1;
  }
  r3(cpu) = result;
}

// The stage joint order: into the children unless the joint keeps them to
// itself, else the next sibling, else the next sibling of the nearest
// ancestor that has one.
u32 next_stage_joint(Cpu& cpu, u32 j) {
  // Joints with the instance flag are treated as leaves: their child pointer is not followed.
  if ((rt::read32(cpu, j + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0) {
    const u32 child = rt::read32(cpu, j + tul_jobj::child);
    if (child != 0) return child;
  }
  const u32 sibling = rt::read32(cpu, j + tul_jobj::next);
  if (sibling != 0) return sibling;
  // Climbs until an ancestor has a next sibling; a joint without a parent ends the walk with 0.
  // The climb does not stop at the joint where a caller began, so counting on past the end of a
  // subtree goes into what follows it.
  for (u32 p = j;;) {
    const u32 parent = rt::read32(cpu, p + tul_jobj::parent);
    if (parent == 0) return 0;
    const u32 uncle = rt::read32(cpu, parent + tul_jobj::next);
    if (uncle != 0) return uncle;
    p = parent;
  }
}

// Where a model's joints are points of the stage: the joint-point list of
// the model's descriptor, pairs of joint number and point number.
u32 joint_point_list(Cpu& cpu, u32 slot, u32 key) {
  const u32 root = rt::read32(cpu, slot + stage_file_slot::root);
  // The key is the model's descriptor address, and the first list with that key is taken. 0 means
  // that none of the model's joints are stage points.
  const u32 lists = rt::read32(cpu, root + stage_file_root::joint_point_lists);
  const i32 count = i32(rt::read32(cpu, root + stage_file_root::joint_point_list_count));
  for (i32 i = 0; i < count; ++i)
    if (rt::read32(cpu, lists + kJointPointListSize * u32(i)) == key) return lists + kJointPointListSize * u32(i);
  return 0;
}

void report_no_model(Cpu& cpu, u32 root_joint, u32 key) {
  print_from<kBody, at::OSReport>(cpu, {at::lbl_803E0528, at::lbl_803E00C0, at::lbl_803E00C0, root_joint, key});
}

// Calls the function whose address is in r4 once for every collision joint bound to map object r3,
// with the joint's number in r3. A joint that stands in both lists gets two calls. The result is 1
// if there was a call and 0 if not.
void Ground_801C3128(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C3128;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Cleared of its low two bits because a PowerPC branch ignores them.
  const u32 index = r3(cpu), target = cpu.regs.gpr[4] & ~3u;
  call_from<kBody, at::mpGetGroundCollJoint>(cpu);
  u32 result = 0;
  const BindingList wide = stage_bindings(cpu);
  for (i32 k = 0; k < wide.count; ++k) {
    const u32 binding = wide.entries + kBindingSize * u32(k);
    if (binding_half(cpu, binding, kBindingMapIndex) != index) continue;
    r3(cpu) = binding_half(cpu, binding, kBindingCollJoint);
    call_pointer_from<F, 0>(cpu, target);
    result = 1;
  }
  const BindingList own = own_bindings(cpu, index);
  for (i32 k = 0; k < own.count; ++k) {
    r3(cpu) = binding_half(cpu, own.entries + kBindingSize * u32(k), kBindingCollJoint);
    call_pointer_from<F, 1>(cpu, target);
    result = 1;
  }
  r3(cpu) = result;
}

// Switching a map object's collision joints into and out of the stage's
// joint list, once each way.
template <u8 From, u8 To, u32 Action>
void switch_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 index = r3(cpu);
  // The array byte is the state, 0 for on and 1 for off. A request for the state that already
  // holds returns 0 and calls nothing, so joints are not added or taken out twice.
  if (rt::read8(cpu, rt::read32(cpu, at::Ground_804D6950) + index) != From) {
    r3(cpu) = 0;
    return;
  }
  // On a change, the answer in r3 is that of Ground_801C3128: 1 if the object has collision
  // joints, else 0.
  rt::write8(cpu, rt::read32(cpu, at::Ground_804D6950) + index, To);
  call_args<kBody, at::Ground_801C3128>(cpu, index, Action);
}

// On is the step from 1 to 0, off the step from 0 to 1. The joints' own data is not changed here;
// the template's Action does that joint by joint.
void Ground_801C3214(Cpu& cpu) { switch_collision<1, 0, at::mpJointListAdd>(cpu); }
void Ground_801C3260(Cpu& cpu) { switch_collision<0, 1, at::mpLib_80057BC0>(cpu); }

// Runs mpLib_80057424 on each collision joint of the map object, the same call that ends every
// binding in the set-up.
void Ground_801C32AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Ground_801C3128>(cpu, r3(cpu), at::mpLib_80057424);
}

// The collision joint of a map object's number, or the number of its joint:
// the last match wins, the file's table after the stage's.
template <u32 Match, u32 Take>
void find_binding(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 index = r3(cpu), wanted = cpu.regs.gpr[4];
  call_from<kBody, at::mpGetGroundCollJoint>(cpu);
  // All ones means no match. Suppose the stage-wide list ties joint 2 to collision joint 5 and the
  // object's own list ties joint 2 to 7: the search for joint 2 returns 7.
  u32 result = 0xFFFFFFFF;
  const BindingList wide = stage_bindings(cpu);
  for (i32 k = 0; k < wide.count; ++k) {
    const u32 binding = wide.entries + kBindingSize * u32(k);
    if (binding_half(cpu, binding, kBindingMapIndex) == index && binding_half(cpu, binding, Match) == wanted)
      result = binding_half(cpu, binding, Take);
  }
  const BindingList own = own_bindings(cpu, index);
  for (i32 k = 0; k < own.count; ++k) {
    const u32 binding = own.entries + kBindingSize * u32(k);
    if (binding_half(cpu, binding, Match) == wanted) result = binding_half(cpu, binding, Take);
  }
  r3(cpu) = result;
}

void Ground_801C32D4(Cpu& cpu) { find_binding<kBindingJoint, kBindingCollJoint>(cpu); }
void Ground_801C33C0(Cpu& cpu) { find_binding<kBindingCollJoint, kBindingJoint>(cpu); }

// Enters the joints of a freshly loaded model in the stage point table. r4 is the model's top
// joint and r5 its descriptor, which serves as the key of the file's list. A model without a list
// is normal and ends quietly, while a null joint or key is reported.
void Ground_801C34AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 root_joint = cpu.regs.gpr[4], key = cpu.regs.gpr[5];
  const u32 slot = call_from<kBody, at::grDatFiles_801C6330>(cpu);
  if (slot == 0) return;
  if (root_joint == 0 || key == 0) {
    report_no_model(cpu, root_joint, key);
    return;
  }
  const u32 list = joint_point_list(cpu, slot, key);
  if (list == 0) return;
  u32 pair = rt::read32(cpu, list + 4);
  u32 joint = 0;
  i32 number = -1;
  for (i32 n = i32(rt::read32(cpu, list + 8)); n > 0; --n, pair += 4) {
    const i32 wanted = i16(rt::read16(cpu, pair));
    // The walk goes on from the joint it last reached, and starts again at the top when the wanted
    // number is smaller. For joint numbers 3, 7, 2 it walks to 3, on to 7, and then from the top
    // to 2. Sorted lists thus need a single pass.
    if (number == -1 || number > wanted) {
      joint = root_joint;
      number = 0;
    }
    // If the tree ends before the number is reached, the joint becomes 0 and the point is stored
    // as unset.
    while (joint != 0 && number != wanted) {
      joint = next_stage_joint(cpu, joint);
      ++number;
    }
    const i32 point = i16(rt::read16(cpu, pair + 2));
    // A point named by two models keeps the joint of whichever was registered last.
    rt::write32(cpu, field(si::points) + 4 * u32(point), joint);
  }
}

// Undoes Ground_801C34AC for a model that is about to go, so that no stage point keeps the address
// of a freed joint. r4 is the top joint of the entity and r5 the model's key.
void Ground_801C36F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 root_joint = cpu.regs.gpr[4], key = cpu.regs.gpr[5];
  const u32 slot = call_from<kBody, at::grDatFiles_801C6330>(cpu);
  if (slot == 0) call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kNoFileLine, at::lbl_804D44F8);
  if (root_joint == 0 || key == 0) {
    report_no_model(cpu, root_joint, key);
    return;
  }
  // A model that named no points cannot have any in the table, so the scan over all points is
  // spared.
  if (joint_point_list(cpu, slot, key) == 0) return;
  for (u32 j = 0; j < si::kPoints; ++j) {
    const u32 entry = field(si::points) + 4 * j;
    // A point belongs to the model if the topmost ancestor of its joint is the given joint. That
    // is why it must be the real top, the scale root where there is one, and not a joint further
    // down.
    u32 top = rt::read32(cpu, entry);
    if (top == 0) continue;
    while (rt::read32(cpu, top + tul_jobj::parent) != 0) top = rt::read32(cpu, top + tul_jobj::parent);
    if (top == root_joint) rt::write32(cpu, entry, 0);
  }
}

// Camera and blast-zone setters: f1 upward to the fields, in this order.
template <u32... Offsets>
void store_args(Cpu& cpu) {
  // The fold runs left to right, so the first offset gets f1, the second f2 and so on. The order
  // of the template list is the order of the arguments.
  u32 n = 1;
  ((store_f32(cpu, field(Offsets), fp(cpu, n++))), ...);
}

// Single-edge setters store the value unchecked. Keeping left below right and bottom below top is
// up to the caller.
void Ground_801C3880(Cpu& cpu) { store_args<si::cam_bounds_top>(cpu); }
void Ground_801C3890(Cpu& cpu) { store_args<si::cam_bounds_bottom>(cpu); }
void Ground_801C38A0(Cpu& cpu) { store_args<si::cam_bounds_left>(cpu); }
void Ground_801C38AC(Cpu& cpu) { store_args<si::cam_bounds_right>(cpu); }
void Ground_801C38BC(Cpu& cpu) { store_args<si::cam_offset_x, si::cam_offset_y>(cpu); }
void Ground_801C38D0(Cpu& cpu) { store_args<si::cam_param_18, si::cam_pan_angle, si::cam_info_20, si::cam_info_24>(cpu); }
void Ground_801C38EC(Cpu& cpu) { store_args<si::cam_max_depth, si::cam_zoom_rate>(cpu); }
void Ground_801C3900(Cpu& cpu) {
  store_args<si::cam_param_3c, si::pause_cam_zpos_min, si::pause_cam_zpos_init, si::pause_cam_zpos_max,
             si::cam_angle_up, si::cam_angle_down, si::cam_angle_left, si::cam_angle_right>(cpu);
}

// The fixed camera's position takes f1 to f3 as three neighbouring floats, then come the field of
// view and two more values.
void Ground_801C392C(Cpu& cpu) {
  store_args<si::fixed_cam_pos, si::fixed_cam_pos + 4, si::fixed_cam_pos + 8, si::fixed_cam_fov, si::cam_param_6c,
             si::cam_param_70>(cpu);
}

void Ground_801C3950(Cpu& cpu) { store_args<si::cam_fixed_zoom>(cpu); }
void Ground_801C3960(Cpu& cpu) { store_args<si::cam_track_ratio>(cpu); }
void Ground_801C3970(Cpu& cpu) { store_args<si::cam_track_smooth>(cpu); }
void Ground_801C3980(Cpu& cpu) { store_args<si::blast_zone_top>(cpu); }
void Ground_801C3990(Cpu& cpu) { store_args<si::blast_zone_bottom>(cpu); }
void Ground_801C39A0(Cpu& cpu) { store_args<si::blast_zone_left>(cpu); }
void Ground_801C39B0(Cpu& cpu) { store_args<si::blast_zone_right>(cpu); }

// Camera limits and blast zones from the stage's points, or the built-in
// rows of the stages that lack them.
struct Limits {
  f64 left, right, top, bottom, offset_x, offset_y;
};

// Rows are found by the internal stage id, so they may stand in any order and not every stage
// needs one.
struct StageLimits {
  u32 stage;
  Limits limits;
};

// Used for a stage without limit points and without a row. The numbers equal the camera bounds of
// the reset.
constexpr Limits kDefaultCameraLimits = {-170, 170, 120, -60, 0, 0};
constexpr StageLimits kCameraLimits[] = {
    {2, {-170, 170, 120, -100, 0, 180}}, {3, {-200, 200, 150, -160, 0, 0}},  {11, {-170, 170, 180, -60, 0, 0}},
    {14, {-470, 470, 120, -60, 0, 300}}, {18, {-170, 170, 180, 10, 0, 0}},   {25, {-200, 200, 200, -60, 0, 130}},
    {26, {-470, 470, 180, -60, 0, 130}},
};
constexpr Limits kDefaultBlastZones = {-250, 250, 200, -100, 0, 0};
constexpr StageLimits kBlastZones[] = {
    {2, {-250, 250, 180, -150, 0, 0}}, {3, {-300, 300, 270, -240, 0, 0}},  {7, {-550, 550, 200, -150, 0, 0}},
    {11, {-300, 300, 210, -240, 0, 0}}, {14, {-550, 550, 200, -100, 0, 0}}, {25, {-300, 300, 300, -160, 0, 0}},
    {26, {-600, 600, 200, -100, 0, 0}},
};

template <size_t N>
Limits limits_of_stage(Cpu& cpu, const StageLimits (&rows)[N], const Limits& fallback) {
  const u32 stage = rt::read32(cpu, field(si::stage_id));
  // The first row with the current stage's id wins, so one id should have one row.
  for (const StageLimits& row : rows)
    if (row.stage == stage) return row.limits;
  return fallback;
}

// The smaller of the two corners' coordinates goes to the low edge.
void order_edges(f64 a, f64 b, f64 reference_a, f64 reference_b, f64& low, f64& high) {
  if (a < b) {
    low = ppc::fsubs(a, reference_a);
    high = ppc::fsubs(b, reference_b);
  } else {
    low = ppc::fsubs(b, reference_a);
    high = ppc::fsubs(a, reference_b);
  }
}

// Sets the camera bounds from three stage points: two opposite corners and a reference. The bounds
// are stored relative to the reference, whose x and y become the camera offset. Ground_801C3BB4
// subtracts this offset, so it has to run afterwards.
void Ground_801C39C0(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C39C0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 a = cpu.regs.gpr[1] + 0x08, b = cpu.regs.gpr[1] + 0x14, c = cpu.regs.gpr[1] + 0x20;
  // The lookups stop at the first missing point. One missing point rejects all three, so edges
  // from the stage and edges from the table are not mixed.
  const bool found = stage_position<F, 0>(cpu, kCameraCornerA, c) != 0 &&
                     stage_position<F, 1>(cpu, kCameraCornerB, b) != 0 &&
                     stage_position<F, 2>(cpu, kReferencePoint, a) != 0;
  Limits l{};
  if (found) {
    const f64 ax = f32_at(cpu, a), ay = f32_at(cpu, a + 4);
    order_edges(f32_at(cpu, c), f32_at(cpu, b), ax, ax, l.left, l.right);
    order_edges(f32_at(cpu, c + 4), f32_at(cpu, b + 4), ay, ay, l.bottom, l.top);
    l.offset_x = ax;
    l.offset_y = ay;
  } else {
    print_from<kBody, at::OSReport>(cpu, {at::lbl_803E054C});
    l = limits_of_stage(cpu, kCameraLimits, kDefaultCameraLimits);
  }
  store_f32(cpu, field(si::cam_bounds_top), l.top);
  store_f32(cpu, field(si::cam_bounds_bottom), l.bottom);
  store_f32(cpu, field(si::cam_bounds_left), l.left);
  store_f32(cpu, field(si::cam_bounds_right), l.right);
  store_f32(cpu, field(si::cam_offset_x), l.offset_x);
  store_f32(cpu, field(si::cam_offset_y), l.offset_y);
}

// Sets the blast zones from two corner points, relative to the camera offset in the record, so
// Ground_801C39C0 must have set that offset for this stage. Without both corners the built-in row
// is used as it stands, with no offset taken off.
void Ground_801C3BB4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 q = cpu.regs.gpr[1] + 0x10, p = cpu.regs.gpr[1] + 0x1C;
  const bool found =
      stage_position<kBody, 0>(cpu, kBlastCornerA, p) != 0 && stage_position<kBody, 1>(cpu, kBlastCornerB, q) != 0;
  Limits l{};
  if (found) {
    const f64 px = f32_at(cpu, p), qx = f32_at(cpu, q);
    order_edges(px, qx, f32_at(cpu, field(si::cam_offset_x)), f32_at(cpu, field(si::cam_offset_x)), l.left, l.right);
    const f64 py = f32_at(cpu, p + 4), qy = f32_at(cpu, q + 4);
    order_edges(py, qy, f32_at(cpu, field(si::cam_offset_y)), f32_at(cpu, field(si::cam_offset_y)), l.bottom, l.top);
  } else {
    print_from<kBody, at::OSReport>(cpu, {at::lbl_803E05D4});
    l = limits_of_stage(cpu, kBlastZones, kDefaultBlastZones);
  }
  store_f32(cpu, field(si::blast_zone_top), l.top);
  store_f32(cpu, field(si::blast_zone_bottom), l.bottom);
  store_f32(cpu, field(si::blast_zone_left), l.left);
  store_f32(cpu, field(si::blast_zone_right), l.right);
}

// A point-box search request: served by the stage's next update; the answer
// of the previous request comes back, with its found bit in the flag word.
template <u32 RequestBit, u32 HalfWidth, u32 HalfHeight, u32 Accept, u32 Result, u32 FoundBit>
u32 post_search(Cpu& cpu) {
  // The box arrives as full width in f1 and full height in f2 and is stored halved, since the
  // watch compares distances from its centre: a width of 40 allows less than 20 to each side.
  rt::write_bits(cpu, si::kAddress, si::state_bits, RequestBit, 1, 1);
  store_f32(cpu, field(HalfWidth), ppc::fmuls(0.5, fp(cpu, 1)));
  store_f32(cpu, field(HalfHeight), ppc::fmuls(0.5, fp(cpu, 2)));
  rt::write32(cpu, field(Accept), r3(cpu));
  // The request just posted has not been scanned yet, so this value belongs to the previous one.
  // Callers who want a current answer have to ask on each update and take a delay of one.
  const u32 result = rt::read32(cpu, field(Result));
  const u32 flags = rt::read32(cpu, field(si::flags));
  rt::write32(cpu, field(si::flags), result == 0xFFFFFFFF ? flags & ~FoundBit : flags | FoundBit);
  return result;
}

// Posts the first search. A found point is also kept as the stage's clear value, where it stays
// while later answers are empty; after a reset that value is -1.
void Ground_801C3D44(Cpu& cpu) {
  const u32 result = post_search<si::watch_1_bit, si::watch_half_w_1, si::watch_half_h_1, si::watch_callback_1,
                                 si::watch_result_1, kSearchAFound>(cpu);
  if (result != 0xFFFFFFFF) rt::write16(cpu, field(si::clear_value), u16(result));
  r3(cpu) = result;
}

// Posts the second search. Its answer goes to the caller and the flag word and leaves the clear
// value alone.
void Ground_801C3DB4(Cpu& cpu) {
  r3(cpu) = post_search<si::watch_2_bit, si::watch_half_w_2, si::watch_half_h_2, si::watch_callback_2,
                        si::watch_result_2, kSearchBFound>(cpu);
}

// The first animation state of a joint tree: the joint, then its subtree,
// then its following siblings, with one level of the search written out:
// Caller's K-th and next calls of the search.
template <u32 Caller, u32 K>
u32 first_anim_from(Cpu& cpu, u32 j) {
  if (j == 0) return 0;
  // The joint's own animation comes first, then the subtree, then the siblings. Each step is tried
  // if the ones before it found nothing.
  const u32 own = rt::read32(cpu, j + tul_jobj::aobj);
  if (own != 0) return own;
  const u32 below = call_args<Caller, at::Ground_801C3E18, K>(cpu, rt::read32(cpu, j + tul_jobj::child));
  if (below != 0) return below;
  return call_args<Caller, at::Ground_801C3E18, K + 1>(cpu, rt::read32(cpu, j + tul_jobj::next));
}

// Returns the first animation state found from joint r3 onward, or 0. The child and then the next
// sibling are each examined with one level inlined, so the calls of itself are numbered 0 and 1
// for the child and 2 and 3 for the sibling.
void Ground_801C3E18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = r3(cpu);
  u32 found = 0;
  if (j != 0) {
    found = rt::read32(cpu, j + tul_jobj::aobj);
    constexpr u32 F = at::Ground_801C3E18;
    if (found == 0) found = first_anim_from<F, 0>(cpu, rt::read32(cpu, j + tul_jobj::child));
    if (found == 0) found = first_anim_from<F, 2>(cpu, rt::read32(cpu, j + tul_jobj::next));
  }
  r3(cpu) = found;
}

// The current frame of the first animation in the tree, returned in f1; a tree without animation,
// or a null joint, gives 0.0.
void Ground_801C3F20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 anim = first_anim_from<at::Ground_801C3F20, 0>(cpu, r3(cpu));
  cpu.regs.fpr[1] = single_result(anim != 0 ? f32_at(cpu, anim + kAnimFrame) : 0.0);
}

// Finds joint number r4 of an entity, counted in the stage joint order. Number 0 is the child of
// the entity's object, because the object itself is the added scale root in entities from
// Ground_GetStageGObj. It gives 0 when the entity has no object or the tree is too short.
void Ground_801C3FA4(Cpu& cpu) {
  const u32 root = rt::read32(cpu, r3(cpu) + tul_gobj::object);
  const u32 n = cpu.regs.gpr[4];
  u32 j = root == 0 ? 0 : rt::read32(cpu, root + tul_jobj::child);
  for (u32 i = 0; j != 0 && i < n; ++i) j = next_stage_joint(cpu, j);
  r3(cpu) = j;
}

void Ground_801C4100(Cpu& cpu) { r3(cpu) = next_stage_joint(cpu, r3(cpu)); }

// Target-test stages: a target at every set point of the target range, and a
// stage item at every set point of the item range.
constexpr u32 kFirstTargetPoint = 199, kLastTargetPoint = 219;
constexpr u32 kTargetKind = 209;
constexpr u32 kFirstItemPoint = 252, kLastItemPoint = 259;
constexpr u32 kStageItemType = 20;
// The flag bit raised when the last target breaks; Ground_801C1D98 reads exactly this bit.
constexpr u32 kAllTargetsBroken = 0x20;
namespace item_request {
constexpr u32 joint = 0x04;
constexpr u32 type = 0x14;
constexpr u32 flags = 0x1C;  // u8
constexpr u32 kAtJoint = 0x80;
constexpr u32 kFrameOffset = 0x08;
}  // namespace item_request

u32 point_joint(Cpu& cpu, u32 p) { return rt::read32(cpu, field(si::points) + 4 * p); }

// Makes one target at each set point from 199 to 219 and returns how many were made. A target
// whose creation fails is not counted, so breaking all that exist still brings the count to 0.
void Ground_801C4210(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 count = 0;
  for (u32 p = kFirstTargetPoint; p <= kLastTargetPoint; ++p) {
    const u32 joint = point_joint(cpu, p);
    if (joint != 0 && call_args<kBody, at::it_8027B5B0>(cpu, kTargetKind, 0, joint, 0, 0) != 0) ++count;
  }
  // Both counts start equal. Count b goes down with each break, while count a keeps the total.
  rt::write16(cpu, field(si::target_count_b), u16(count));
  rt::write16(cpu, field(si::target_count_a), u16(count));
  r3(cpu) = count;
}

// Makes one item of type 20 at each set point from 252 to 259. The request is filled in anew for
// every point, since the call it is passed to works on the same frame memory.
void Ground_801C42AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 request = cpu.regs.gpr[1] + item_request::kFrameOffset;
  for (u32 p = kFirstItemPoint; p <= kLastItemPoint; ++p) {
    const u32 joint = point_joint(cpu, p);
    if (joint == 0) continue;
    rt::write32(cpu, request + item_request::type, kStageItemType);
    rt::write32(cpu, request + item_request::joint, joint);
    rt::write8(cpu, request + item_request::flags,
               u8(rt::read8(cpu, request + item_request::flags) | item_request::kAtJoint));
    call_args<kBody, at::it_8026BE84>(cpu, request);
  }
}

// Counts one target as broken. The flag is raised at the step from 1 to 0, so with three targets
// the third call raises it.
void Ground_801C4338(Cpu& cpu) {
  const u16 left = u16(rt::read16(cpu, field(si::target_count_b)) - 1);
  rt::write16(cpu, field(si::target_count_b), left);
  if (left == 0) rt::write32(cpu, field(si::flags), rt::read32(cpu, field(si::flags)) | kAllTargetsBroken);
}

// Writes the current level through r3, copied as raw bits, and its last change through r4. The
// change is current minus previous, so a rising level gives a positive number.
void Ground_801C4368(Cpu& cpu) {
  rt::write32(cpu, r3(cpu), rt::read32(cpu, field(si::level_y)));
  const f64 level = f32_at(cpu, field(si::level_y)), previous = f32_at(cpu, field(si::level_y_prev));
  store_f32(cpu, cpu.regs.gpr[4], ppc::fsubs(level, previous));
}

// Moves the current level to the previous one before storing f1; the other order would make the
// change 0. The reset leaves the level at -10000, so a first level of 20 shows a change of 10020.
void Ground_801C438C(Cpu& cpu) {
  rt::write32(cpu, field(si::level_y_prev), rt::read32(cpu, field(si::level_y)));
  store_f32(cpu, field(si::level_y), fp(cpu, 1));
}

void Ground_801C43A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::grQuarnth_801DA3F4>(cpu);
}

// Looks up a key in the file's flag table and returns the top bit of its byte as 0 or 1: 0x80
// gives 1, 0x7F gives 0. A null key or an empty table gives 0 quietly, while a key missing from a
// filled table calls the assert first.
void Ground_801C43C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 key = r3(cpu);
  const u32 root = rt::read32(cpu, call_from<kBody, at::grDatFiles_GetArchive>(cpu) + stage_file_slot::root);
  const u32 table = rt::read32(cpu, root + stage_file_root::flag_entries);
  const u32 count = rt::read32(cpu, root + stage_file_root::flag_entry_count);
  r3(cpu) = 0;
  if (key == 0 || count == 0) return;
  for (u32 i = 0;; ++i) {
    if (i == count) {
      call_args<kBody, at::__assert>(cpu, at::lbl_803E00C0, kNoFlagEntryLine, at::lbl_804D44E0);
      r3(cpu) = 0;
      return;
    }
    const u32 entry = table + 8 * i;
    if (rt::read32(cpu, entry) == key) {
      r3(cpu) = rt::read8(cpu, entry + 4) >> 7;
      return;
    }
  }
}

// The light animation's calls: its first (point_before) or second
// (scale_moved_point) call of WObjGetter, its Get-th position read and its
// Set-th position write.
template <u32 WObjGetter, u32 Get>
void point_before(Cpu& cpu, u32 first, u32 before) {
  constexpr u32 F = at::Ground_801C445C;
  const u32 wobj = call_args<F, WObjGetter, 0>(cpu, first);
  // A light without this point leaves the buffer unwritten; the later comparison is skipped for
  // the same light, because it asks for the point again.
  if (wobj != 0) call_args<F, at::TUL_WObjGetPosition, Get>(cpu, wobj, before);
}

template <u32 WObjGetter, u32 Get, u32 Set>
void scale_moved_point(Cpu& cpu, u32 first, u32 before, u32 after) {
  constexpr u32 F = at::Ground_801C445C;
  const u32 wobj = call_args<F, WObjGetter, 1>(cpu, first);
  if (wobj == 0) return;
  call_args<F, at::TUL_WObjGetPosition, Get>(cpu, wobj, after);
  bool moved = false;
  // The three coordinates are compared with their values before the animation step. A point that
  // did not move has been scaled already, and scaling it again each frame would make it drift.
  // With a scale of 2, an unchanged 100 stays 100, and a freshly animated 60 becomes 120.
  for (u32 c = 0; c < 12 && !moved; c += 4) moved = !(f32_at(cpu, after + c) == f32_at(cpu, before + c));
  if (!moved) return;
  const f64 scale = stage_scale(cpu);
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, after + c, ppc::fmuls(f32_at(cpu, after + c), scale));
  call_args<F, at::TUL_WObjSetPosition, Set>(cpu, wobj, after);
}

// Animates every light of the list; a step that moves the first light's
// position or interest point is scaled with the stage.
void Ground_801C445C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 first = r3(cpu), f = cpu.regs.gpr[1];
  for (u32 c = first; c != 0; c = rt::read32(cpu, c + kLightNext)) {
    point_before<at::TUL_LObjGetPositionWObj, 0>(cpu, first, f + 0x38);
    point_before<at::TUL_LObjGetInterestWObj, 1>(cpu, first, f + 0x20);
    call_args<kBody, at::TUL_LObjAnim>(cpu, c);
    scale_moved_point<at::TUL_LObjGetPositionWObj, 2, 0>(cpu, first, f + 0x38, f + 0x2C);
    scale_moved_point<at::TUL_LObjGetInterestWObj, 3, 1>(cpu, first, f + 0x20, f + 0x14);
  }
}

// The light entity's per-frame process: it takes the entity's first light and hands it to the
// animation step.
void Ground_801C461C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Ground_801C445C>(cpu, rt::read32(cpu, r3(cpu) + tul_gobj::object));
}

void Ground_801C4640(Cpu& cpu) { render_stage_lights(cpu); }

// The stage lights: the light list the stage names, a light entity with the
// lights attached and scaled with the stage, their animations started and
// the animations the stage file flags marked.
void Ground_801C466C(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C466C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 list_word = r.gpr[1] + 8, v = r.gpr[1] + 0x10;
  const u32 files = call_from<F, at::grDatFiles_GetArchive, 0>(cpu);
  const u32 callbacks = rt::read32(cpu, stage_data_of(cpu, rt::read32(cpu, field(si::stage_id))) + stage_data::callbacks);
  const i32 n = i32(rt::read32(cpu, rt::read32(cpu, files + stage_file_slot::root) + stage_file_root::map_object_count));
  call_from<F, at::grDatFiles_GetArchive, 1>(cpu);
  u32 list = 0;
  // The first map object with the flag 0x80 supplies the light sets and ends the search. Its list
  // is filtered by the options of the file that holds it.
  for (i32 i = 0; i < n; ++i) {
    if ((rt::read8(cpu, callbacks + stage_callbacks::kSize * u32(i) + stage_callbacks::flags) & kLightCarrier) == 0)
      continue;
    const u32 slot = call_args<kBody, at::grDatFiles_801C6330>(cpu, u32(i));
    const u32 descs = rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects);
    const u32 lights = rt::read32(cpu, descs + map_object_desc::kSize * u32(i) + map_object_desc::light_sets);
    list = call_args<kBody, at::Ground_801C20E0>(cpu, slot, lights);
    break;
  }
  // The list address sits in a frame word, because later steps read it from there and the word is
  // used again for a function address.
  rt::write32(cpu, list_word, list);
  // A stage without a light carrier gets the built-in list, so there is always a list to build
  // from.
  if (list == 0) rt::write32(cpu, list_word, at::Ground_803E06C8);
  const u32 e = call_args<kBody, at::GObj_Create>(cpu, kLightClassifier, kLightLink, 0);
  if (e == 0) {
    print_from<F, at::OSReport, 0>(cpu, {at::lbl_803E06D4, at::lbl_803E00C0, kNoLightEntityLine});
    vozaz("the stage's light entity could not be made");
  }
  const u32 chain = call_args<kBody, at::lb_80011AC4>(cpu, rt::read32(cpu, list_word));
  if (chain == 0) {
    print_from<F, at::OSReport, 1>(cpu, {at::lbl_803E06F0, at::lbl_803E00C0, kNoLightChainLine});
    vozaz("the stage's lights could not be made");
  }
  call_args<kBody, at::TUL_GObjObject_80390A70>(cpu, e, rt::read8(cpu, at::TUL_GObj_LightKind), chain);
  call_args<kBody, at::GObj_SetupGXLink>(cpu, e, at::Ground_801C4640, 0, 0);
  // Done once here, before an animation has run. From then on Ground_801C445C scales just the
  // points an animation has moved.
  scale_light_points(cpu, chain, v);
  // f1 carries a start frame of 0.0 into the animation request, and after it the rate 1.0 for each
  // animation of the chain.
  r.fpr[1].ps0 = 0.0;
  call_args<kBody, at::TUL_LObjReqAnimAll>(cpu, chain);
  r.fpr[1].ps0 = 1.0;
  // By PowerPC convention, condition bit 6 tells a function with variable arguments that floats
  // are among them. It must be set here for the rate to be picked up.
  r.cr |= rt::cr_bit(6);
  call_args<F, at::TUL_ForeachAnim, 0>(cpu, chain, 7, 0xFFFF, at::TUL_AObjSetRate, 1);
  const u32 p = rt::read32(cpu, list_word);
  // The second word of a list entry leads to the light's animation data. If the first entry has
  // none, no light is examined for the flag.
  if (rt::read32(cpu, rt::read32(cpu, p) + 4) != 0) {
    rt::write32(cpu, list_word, at::TUL_AObjSetFlags);
    u32 d = p;
    // The light chain and the list are walked in step, so the n-th light must come from the n-th
    // entry.
    for (u32 l = chain; l != 0; l = rt::read32(cpu, l + kLightNext), d += 4) {
      const u32 key = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, d) + 4));
      if (call_args<kBody, at::Ground_801C43C4>(cpu, key) == 0) continue;
      const u32 own = rt::read32(cpu, l + kLightAObj);
      // The light's own animation gets the flag directly. Its two attached objects may hold
      // several animations and are gone through one by one.
      if (own != 0) call_args<kBody, at::TUL_AObjSetFlags>(cpu, own, kLightAnimFlag);
      // Each attached object has a call of its own.
      const auto flag_attached = [&]<u32 K>(u32 attached) {
        const u32 object = rt::read32(cpu, l + attached);
        if (object == 0) return;
        // Just integers are passed in this call, so the mark for float arguments must be off.
        clear_float_args_flag(cpu);
        call_args<F, at::TUL_ForeachAnim, K>(cpu, object, 12, 0xFFFF, rt::read32(cpu, list_word), 3, kLightAnimFlag);
      };
      flag_attached.template operator()<1>(kLightAttachedA);
      flag_attached.template operator()<2>(kLightAttachedB);
    }
  }
  // Runs one animation step at once, so the lights have their start values before the entity's
  // process runs for the first time.
  call_args<kBody, at::TUL_LObjAnimAll>(cpu, chain);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, e, at::Ground_801C461C, 0);
}

// Walks the entities on link 3 to the first one of class 13, the class the stage lights are
// created with. The result is 0 if the chain ends without one.
void Ground_801C498C(Cpu& cpu) {
  u32 h = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * kLightLink);
  while (h != 0 && rt::read16(cpu, h + tul_gobj::classifier) != kLightClassifier) h = rt::read32(cpu, h + tul_gobj::p_next);
  r3(cpu) = h;
}

// Returns the light list to use for the record's light set: the built-in list if none is set, else
// that set after the stage file's options have been applied. The list from Ground_801C20E0 stays
// in r3 as the result.
void Ground_801C49B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 files = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  const u32 light_set = rt::read32(cpu, field(si::light_set));
  if (light_set == 0) {
    r3(cpu) = at::Ground_803E06C8;
    return;
  }
  call_args<kBody, at::Ground_801C20E0>(cpu, files, light_set);
}

void Ground_GetYakumonoParam(Cpu& cpu) { get_word<si::yakumono_param>(cpu); }

// Takes a map object out of the stage: its remove callback, its table slot,
// sounds, own camera, collision and stage points, then the entity itself.
void Ground_801C4A08(Cpu& cpu) {
  constexpr u32 F = at::Ground_801C4A08;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 e = r3(cpu);
  if (e == 0) return;
  const u32 record = rt::read32(cpu, e + tul_gobj::user_data);
  if (record != 0) {
    const u32 index = rt::read32(cpu, record + ground::map_index);
    const u32 on_remove = rt::read32(cpu, record + ground::on_remove_cb);
    // The remove callback runs first, while the table slot, sounds, camera and joints are all
    // still there for it to use.
    if (on_remove != 0) {
      r3(cpu) = e;
      call_pointer_from<F>(cpu, on_remove);
    }
    const u32 table_slot = field(si::map_gobjs) + 4 * index;
    // The slot is emptied if it still holds this entity. Another map object may have taken the
    // index since, and it must not be dropped from the table.
    if (rt::read32(cpu, table_slot) == e) rt::write32(cpu, table_slot, 0);
    call_args<kBody, at::Ground_801C55AC>(cpu, record);
    const u32 camera = rt::read32(cpu, record + ground::camera_gobj);
    if (camera != 0) {
      // The camera object is looked up before the camera entity is freed, because the slots hold
      // the object and not the entity.
      const u32 object = rt::read32(cpu, camera + tul_gobj::object);
      for (u32 k = 0; k < si::kCameraObjects; ++k) {
        const u32 s = field(si::camera_objects) + 4 * k;
        if (rt::read32(cpu, s) == object) {
          rt::write32(cpu, s, 0);
          break;
        }
      }
      call_args<F, at::TUL_GObjFree, 0>(cpu, camera);
    }
    const u32 root_joint = rt::read32(cpu, e + tul_gobj::object);
    if (root_joint != 0) {
      const u32 switch_off = rt::read32(cpu, at::Ground_804D6950) + index;
      // Collision that is on is taken out of the stage's joint list before the model goes. If it
      // was off already, its joints are out and the call is skipped.
      if (rt::read8(cpu, switch_off) == 0) {
        rt::write8(cpu, switch_off, 1);
        call_args<kBody, at::Ground_801C3128>(cpu, index, at::mpLib_80057BC0);
      }
      const u32 slot = call_args<kBody, at::grDatFiles_801C6330>(cpu, index);
      if (slot != 0) {
        const u32 descs = rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects);
        // The first word of the map-object descriptor is the model's key, the same value that was
        // used to enter its points at creation.
        call_args<kBody, at::Ground_801C36F4>(cpu, index, root_joint,
                                              rt::read32(cpu, descs + map_object_desc::kSize * index));
      }
    }
  }
  // Freed last, since all the steps above still read its record and its joints. An entity without
  // a record comes straight here.
  call_args<F, at::TUL_GObjFree, 1>(cpu, e);
}

void copy_vec3(Cpu& cpu, u32 to, u32 from) {
  // Copies words and not floats, so the bits arrive unchanged, whatever they hold.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

// Registers the barrel: entity in r3, position behind r4, a value in f1. Ground_801C4DA0 hands the
// last two back, and the barrel hooks use the entity. The answer is 1 in each case.
void Ground_801C4D70(Cpu& cpu) {
  rt::write32(cpu, field(si::barrel_gobj), r3(cpu));
  copy_vec3(cpu, field(si::barrel_pos), cpu.regs.gpr[4]);
  store_f32(cpu, field(si::barrel_value), fp(cpu, 1));
  r3(cpu) = 1;
}

void Ground_801C4DA0(Cpu& cpu) {
  copy_vec3(cpu, r3(cpu), field(si::barrel_pos));
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, field(si::barrel_value)));
  r3(cpu) = 1;
}

// The barrel hooks: the registered barrel object goes to the handler of the
// two stages that have one.
template <u32 OnStage30, u32 OnStage4>
void forward_barrel(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Stages 30 and 4 pass the registered entity on, which is 0 if none was registered. Other stages
  // do nothing, and the result is 1 either way.
  const u32 stage = rt::read32(cpu, field(si::stage_id));
  if (stage == kBarrelStageB) call_args<kBody, OnStage30>(cpu, rt::read32(cpu, field(si::barrel_gobj)));
  else if (stage == kBarrelStageA) call_args<kBody, OnStage4>(cpu, rt::read32(cpu, field(si::barrel_gobj)));
  r3(cpu) = 1;
}

void Ground_801C4DD0(Cpu& cpu) { forward_barrel<at::grOldMobrath_802105AC, at::grMobrath_801D8270>(cpu); }
void Ground_801C4E20(Cpu& cpu) { forward_barrel<at::grOldMobrath_802105C8, at::grMobrath_801D828C>(cpu); }

// Stores the world positions of six joints as three pairs of a near and a far point: pair 0 for
// the front, pair 1 for a view towards negative x, pair 2 for the other side. The bit set here is
// what lets Ground_801C4FAC start to use them.
void Ground_801C4E70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 joints[] = {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5],
                        cpu.regs.gpr[6], cpu.regs.gpr[7], cpu.regs.gpr[8]};
  rt::write_bits(cpu, si::kAddress, si::state_bits, si::positions_set_bit, 1, 1);
  for (u32 k = 0; k < 6; ++k) {
    const u32 local = cpu.regs.gpr[1] + 0x20;
    call_args<kBody, at::lb_8000B1CC>(cpu, joints[k], 0, local);
    for (u32 i = 0; i < 12; ++i) rt::write8(cpu, field(si::positions) + 12 * k + i, rt::read8(cpu, local + i));
  }
}

// The guest's inline square root through a float slot of the frame.
f64 slot_sqrt(Cpu& cpu, f64 x, u32 slot) {
  const f64 h = f64_at(cpu, at::lbl_804DAD58), t = f64_at(cpu, at::lbl_804DAD60);
  // The root is written as a single and read back, so the caller gets the value rounded as the
  // guest's frame slot would round it.
  store_f32(cpu, slot, refine_sqrtf(x, 3, h, t));
  return f32_at(cpu, slot);
}

// The distance from the eye to a point, its root only above the threshold.
f64 eye_distance(Cpu& cpu, u32 point, u32 eye, u32 slot, f64 threshold) {
  const f64 dx = ppc::fsubs(f32_at(cpu, point), f32_at(cpu, eye));
  const f64 dy = ppc::fsubs(f32_at(cpu, point + 4), f32_at(cpu, eye + 4));
  const f64 dz = ppc::fsubs(f32_at(cpu, point + 8), f32_at(cpu, eye + 8));
  const f64 s = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
  // At or below the threshold the squared sum itself is returned, which keeps the root routine
  // away from zero.
  return s > threshold ? slot_sqrt(cpu, s, slot) : s;
}

// The stage fog's range from the camera being drawn: near and far points
// blended from the reference points by how far the camera looks sideways.
void Ground_801C4FAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  rt::Regs& r = cpu.regs;
  // The routine works with r30 and r31 as the guest does, and the convention is that a callee
  // gives such registers back as it found them. Every exit therefore goes through `finish`.
  save_fpr(cpu, 31, 0x90);
  save_fpr(cpu, 30, 0x88);
  save_gpr(cpu, 31, 0x84);
  save_gpr(cpu, 30, 0x80);
  r.gpr[31] = si::kAddress;
  r.gpr[30] = r.gpr[3];
  const u32 f = r.gpr[1];
  const auto finish = [&] {
    restore_gpr(cpu, 30, 0x80);
    restore_gpr(cpu, 31, 0x84);
    restore_fpr(cpu, 30, 0x88);
    restore_fpr(cpu, 31, 0x90);
  };
  // No positions have been stored for this stage, so the fog keeps the range it was loaded with.
  if (get_bit(cpu, si::positions_set_bit) == 0) return finish();
  const u32 dir = f + 0x74, front_near = f + 0x68, front_far = f + 0x5C, side_near = f + 0x50, side_far = f + 0x44;
  const u32 near_point = f + 0x38, far_point = f + 0x2C, eye = f + 0x20;
  call_args<kBody, at::TUL_CObjGetEyeVector>(cpu, r.gpr[30], dir);
  const u32 points = field(si::positions);
  copy_vec3(cpu, front_near, points + 0);
  copy_vec3(cpu, front_far, points + 12);
  const f64 k0 = f32_at(cpu, at::lbl_804DACA4);
  const f64 vx = f32_at(cpu, dir);
  // Picks the side pair by the direction's x: below the threshold the pair at byte 24, else the
  // one at byte 48.
  const u32 side = vx < k0 ? 24 : 48;
  copy_vec3(cpu, side_near, points + side);
  copy_vec3(cpu, side_far, points + side + 12);
  const f64 vz = f32_at(cpu, dir + 8);
  // Blending applies to a view whose z is below the threshold. For other views the side pair is
  // used alone, and the front pair does not enter.
  if (vz < k0) {
    const f64 len2 = ppc::fmadds(vx, vx, ppc::fmuls(vz, vz));
    const f64 len = len2 > k0 ? slot_sqrt(cpu, len2, f + 0x1C) : len2;
    // The weights are the sizes of x and z over the horizontal length. With a constant of 1.0 and
    // a direction of x = 0.6, z = -0.8, the side points count 0.6 and the front points 0.8.
    const f64 w = ppc::fdivs(f32_at(cpu, at::lbl_804DACC4), len);
    const f64 ax = vx < k0 ? ppc::fneg(vx) : vx, az = vz < k0 ? ppc::fneg(vz) : vz;
    const f64 tx = ppc::fmuls(w, ax), tz = ppc::fmuls(w, az);
    for (const auto& [v, t] : {std::pair{side_near, tx}, {side_far, tx}, {front_near, tz}, {front_far, tz}})
      for (u32 c = 0; c < 12; c += 4) store_f32(cpu, v + c, ppc::fmuls(f32_at(cpu, v + c), t));
    call_args<at::Ground_801C4FAC, at::PSVECAdd, 0>(cpu, front_near, side_near, near_point);
    call_args<at::Ground_801C4FAC, at::PSVECAdd, 1>(cpu, front_far, side_far, far_point);
  } else {
    copy_vec3(cpu, near_point, side_near);
    copy_vec3(cpu, far_point, side_far);
  }
  call_args<kBody, at::TUL_CObjGetEyePosition>(cpu, r.gpr[30], eye);
  const u32 g = rt::read32(cpu, field(si::fog_gobj));
  if (g == 0) return finish();
  // The register changes its meaning here: until now it held the camera, from now on the fog
  // object.
  r.gpr[30] = rt::read32(cpu, g + tul_gobj::object);
  if (r.gpr[30] == 0) return finish();
  f64 near = eye_distance(cpu, near_point, eye, f + 0x18, k0);
  f64 far = eye_distance(cpu, far_point, eye, f + 0x14, k0);
  const f64 lowest_end = f32_at(cpu, at::lbl_804DAD08), lowest_start = f32_at(cpu, at::lbl_804DAD68);
  // Both distances have a lowest value, and these limits come before the comparison below, so that
  // the comparison sees the final numbers.
  if (far < lowest_end) far = lowest_end;
  if (near < lowest_start) near = lowest_start;
  // If the near distance has passed the far one, the end is put a fixed gap behind the start. Fog
  // with its end before its start would not fade properly.
  if (near > far) far = ppc::fadds(f32_at(cpu, at::lbl_804DACC4), near);
  store_f32(cpu, r.gpr[30] + kFogStart, near);
  store_f32(cpu, r.gpr[30] + kFogEnd, far);
  finish();
}

// Plays sound r3 at volume 127 with the pan at 64, the middle of its range. The handle comes back
// in r3.
void Ground_801C53EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::lbAudioAx_800237A8>(cpu, r3(cpu), kFullVolume, kCentredPan);
}

// The same as the function above it, with r4 passed on as a fourth argument.
void Ground_801C5414(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::lbAudioAx_80023870>(cpu, r3(cpu), kFullVolume, kCentredPan, cpu.regs.gpr[4]);
}

// The sound slots of a map object: nothing happens for a null record or a
// slot past the eighth.
u32 sound_slot(Cpu& cpu) {
  const u32 record = r3(cpu), slot = cpu.regs.gpr[4];
  // The comparison is unsigned, so a negative slot number is refused too. A result of 0 tells the
  // callers to do nothing.
  return record == 0 || slot >= ground::kSoundSlots ? 0 : record + ground::sound_slots + 4 * slot;
}

// Plays sound r5 in slot r4 of record r3. A slot holds one sound, so the old one is stopped before
// the new handle is stored; otherwise its handle would be lost and it could no longer be stopped
// through the slot.
void Ground_801C5440(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = sound_slot(cpu);
  const u32 id = cpu.regs.gpr[5];
  if (s == 0 || id == kNoSoundChange) return;
  if (id == kStopSound) {
    // r3 and r4 still hold the record and the slot, so the stop function can take them as they
    // are.
    call_from<kBody, at::Ground_801C5544>(cpu);
    return;
  }
  const u32 playing = rt::read32(cpu, s);
  if (playing != ground::kNoSound) call_args<kBody, at::lbAudioAx_800236B8>(cpu, playing);
  rt::write32(cpu, s, call_args<kBody, at::lbAudioAx_800237A8>(cpu, id, kFullVolume, kCentredPan));
}

// Asks the audio code about the slot's sound and turns the answer into 0 or 1. An unusable slot
// and an empty one both give 0 without a call.
void Ground_801C54DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = sound_slot(cpu);
  const u32 handle = s == 0 ? ground::kNoSound : rt::read32(cpu, s);
  if (handle == ground::kNoSound) {
    r3(cpu) = 0;
    return;
  }
  r3(cpu) = call_args<kBody, at::lbAudioAx_80023710>(cpu, handle) != 0 ? 1 : 0;
}

void stop_sound_at(Cpu& cpu, u32 s) {
  const u32 handle = rt::read32(cpu, s);
  if (handle != ground::kNoSound) call_args<kBody, at::lbAudioAx_800236B8>(cpu, handle);
  // Written in both cases, so stopping an empty slot is harmless and a second stop does not reach
  // the audio code.
  rt::write32(cpu, s, ground::kNoSound);
}

void Ground_801C5544(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = sound_slot(cpu);
  if (s != 0) stop_sound_at(cpu, s);
}

// Stops all the sounds of a map object. Ground_801C4A08 calls it before the record is freed,
// because the handles are stored nowhere else in this code.
void Ground_801C55AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = r3(cpu);
  if (record == 0) return;
  for (u32 i = 0; i < ground::kSoundSlots; ++i) stop_sound_at(cpu, record + ground::sound_slots + 4 * i);
}

template <u32 Function, u32 Target>
void adjust_sound(Cpu& cpu, f64 level) {
  const u32 s = sound_slot(cpu);
  if (s == 0) return;
  const u32 handle = rt::read32(cpu, s);
  if (handle == ground::kNoSound) return;
  // The level has been brought to the audio code's range by the caller and is turned into an
  // integer here. Function names the caller, since the conversion is counted for each function by
  // itself.
  call_args<kBody, Target>(cpu, handle, u32(float_to_int<Function>(cpu, 0, level)));
}

void Ground_801C5630(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Maps 0 to 1 onto 0 to 127: 1.0 gives 127 and 0.5 gives 63.5 before the conversion to an
  // integer. Values outside that range are passed on unlimited.
  adjust_sound<at::Ground_801C5630, at::lbAudioAx_80024B58>(cpu, ppc::fmuls(127.0, fp(cpu, 1)));
}

void Ground_801C5694(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Maps -1 to 1 onto 0 to 127: -1 gives 0, 0 gives 63.5, and 1 gives 127. The middle agrees with
  // the pan of 64 used when a sound starts.
  adjust_sound<at::Ground_801C5694, at::lbAudioAx_80024B1C>(cpu, ppc::fmuls(63.5, ppc::fadds(1.0, fp(cpu, 1))));
}

// Runs the callback taken from the stage's static record and returns its r3. The argument
// registers are passed on untouched, and a stage without the callback answers 0.
void Ground_801C5700(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 callback = rt::read32(cpu, field(si::bury_callback));
  if (callback == 0) {
    r3(cpu) = 0;
    return;
  }
  call_pointer_from<at::Ground_801C5700>(cpu, callback);
}

void Ground_801C5740(Cpu& cpu) { set_word<si::route_state>(cpu); }
void Ground_801C5750(Cpu& cpu) { rt::write32(cpu, field(si::route_state), 0); }
void Ground_801C5764(Cpu& cpu) { get_word<si::route_state>(cpu); }
void Ground_801C5774(Cpu& cpu) { get_half<si::route_progress>(cpu); }
void Ground_801C5784(Cpu& cpu) { set_word<si::event_flag>(cpu); }
void Ground_801C5794(Cpu& cpu) { get_word<si::event_flag>(cpu); }
void Ground_GetP1Fighter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Player_GetEntity>(cpu, 0);
}

// Asks for entity 1 of player slot 0, where Ground_GetP1Fighter asks for the slot's entity without
// an index.
void Ground_GetP1Fighter2(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Player_GetEntityAtIndex>(cpu, 0, 1);
}

void Ground_801C57F0(Cpu& cpu) { cpu.regs.fpr[1] = single_result(f32_at(cpu, field(si::home_run_value))); }

// The word at 0x4C of the map data decides the camera mode. It is read without a test of the
// pointer, so the stage file must be loaded first.
void Ground_EnableMatchCamera(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, rt::read32(cpu, field(si::map_data)) + kFixedCamera) != 0)
    call_from<kBody, at::Camera_SetModeToFixed>(cpu);
  else
    call_from<kBody, at::Camera_SetModeToStandard>(cpu);
}

// A draw from a range of 1 can give just 0, so the trophy id itself is returned. The shift shows
// how the record would be read with more ids in a row.
void Ground_801C5840(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 pick = call_args<kBody, at::TUL_Randi>(cpu, 1);
  r3(cpu) = rt::read32(cpu, field(si::trophy_id) + (pick << 2));
}

// Picks the stage's trophy while it is being loaded. Outside one-player mode no trophy is asked
// for and the field holds all ones.
void Ground_801C5878(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<kBody, at::tyDisplay_8031C2CC>(cpu);
  u32 trophy = 0xFFFFFFFF;
  if (call_from<kBody, at::gm_IsCurrently1PMode>(cpu) != 0) {
    trophy = call_from<kBody, at::tyDisplay_8031C2EC>(cpu);
    call_args<kBody, at::tyDisplay_8031C454>(cpu, trophy);
  }
  rt::write32(cpu, field(si::trophy_id), trophy);
}

// Makes an object of kind r3 at stage position r4. The result is saved because the call that
// follows overwrites r3. The position lookup is not tested, so the position has to exist.
void Ground_801C58E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kind = r3(cpu);
  const u32 position = cpu.regs.gpr[1] + 0x10;
  stage_position(cpu, cpu.regs.gpr[4], position);
  const u32 made = call_args<kBody, at::it_802F2094>(cpu, 0, position, kind, 0);
  call_args<kBody, at::Toy_80304A58>(cpu, kind);
  r3(cpu) = made;
}

// One of the stage file's points 220 to 251, drawn at random from the
// first 32 that its joint-point lists name.
void Ground_801C5940(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 candidates = cpu.regs.gpr[1] + 8;
  const u32 slots = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  // The root and the count are read again on each use, so the loops follow the values in guest
  // memory and not a copy taken at the start.
  const auto root = [&] { return rt::read32(cpu, slots + stage_file_slot::root); };
  const auto list_count = [&] { return rt::read32(cpu, root() + stage_file_root::joint_point_list_count); };
  if (list_count() == 0) {
    r3(cpu) = 0xFFFFFFFF;
    return;
  }
  const u32 lists = rt::read32(cpu, root() + stage_file_root::joint_point_lists);
  u32 m = 0;
  for (i32 j = 0; j < i32(list_count()); ++j) {
    const u32 list = lists + kJointPointListSize * u32(j);
    const u32 pairs = rt::read32(cpu, list + 4);
    for (i32 i = 0; i < i32(rt::read32(cpu, list + 8)); ++i) {
      const u32 point = rt::read16(cpu, pairs + 4 * u32(i) + 2);
      // A point named by several pairs is entered several times and is that much more likely to be
      // drawn. Once 32 candidates are stored, later ones are passed over.
      if (point > kFirstRandomPoint - 1 && point < kLastRandomPoint + 1 && m < kRandomCandidates)
        rt::write32(cpu, candidates + 4 * m++, point);
    }
  }
  // A draw over the m stored entries. All ones is returned when the lists name no point in the
  // range, without drawing a number.
  r3(cpu) = m == 0 ? 0xFFFFFFFF : rt::read32(cpu, candidates + 4 * call_args<kBody, at::TUL_Randi>(cpu, m));
}

void Ground_801C5A28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Toy_803124BC>(cpu);
  call_args<kBody, at::Toy_8031234C>(cpu, 0);
  call_args<kBody, at::Toy_80305918>(cpu, 0, 0, 1);
}

void Ground_801C5A60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Toy_8031234C>(cpu, 1);
}

void Ground_801C5A84(Cpu& cpu) { set_word<si::music_id>(cpu); }
void Ground_801C5A94(Cpu& cpu) { get_word<si::music_id>(cpu); }
// Keeps the lowest bit of r3 and drops the rest, so the getter answers with 0 or 1.
void Ground_801C5AA4(Cpu& cpu) { set_bit(cpu, si::state_bit_1, r3(cpu) & 1); }
void Ground_801C5ABC(Cpu& cpu) { r3(cpu) = get_bit(cpu, si::state_bit_1); }
// Reads one word of a stage's static record by the internal id in r3; that stage need not be the
// one that is loaded.
void Ground_801C5AD0(Cpu& cpu) {
  const u32 data = rt::read32(cpu, stage_datas::kAddress + (r3(cpu) << 2));
  r3(cpu) = rt::read32(cpu, data + stage_data::word_28);
}

// Rotation angles from three axes, any of 30000 or more (or no number) put
// back to 0.
// A math function of the library: argument and result in f1; K numbers the
// call among the caller's calls of the function.
template <u32 Function, u32 K = rt::kSoleSite>
f64 math_call(Cpu& cpu, f64 x) {
  // Guest calls may change f1, so the argument is put there right before each call and the result
  // taken out right after it.
  cpu.regs.fpr[1].ps0 = x;
  call_from<kBody, Function, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Angle x flipped to pi - x where the sign test of the product says so; a NaN
// or zero product keeps it.
f64 flip_if_negative(f64 angle, f64 product) {
  constexpr f64 kPi = 3.141592653589793;
  // An arcsine covers just -pi/2 to pi/2, and pi - x has the same sine in the other half circle.
  // An angle of 0.5 with a negative product becomes about 2.6416.
  return product < 0.0 ? ppc::frsp(ppc::fsub(kPi, angle)) : angle;
}

// The point on the spline at t and the angles that face an object along it.
void Ground_801C4B50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  rt::Regs& r = cpu.regs;
  const u32 spline = r.gpr[3], point = r.gpr[4], angles = r.gpr[5];
  const f64 t = ppc::frsp(r.fpr[1].ps0);
  const u32 up = r.gpr[1] + 0x18, side = r.gpr[1] + 0x24, dir = r.gpr[1] + 0x30;
  // f1 is loaded before each of the two calls, because the first may leave something else in it.
  r.fpr[1].ps0 = t;
  call_args<kBody, at::splGetSplinePoint>(cpu, point, spline);
  r.fpr[1].ps0 = t;
  call_args<kBody, at::lbShadow_8000E9F0>(cpu, dir, spline);
  call_args<kBody, at::lbVector_Normalize>(cpu, dir);
  constexpr f64 kSteep = 0.8999999761581421, kVertical = 0.9999899864196777;
  // The helper axis must not be nearly parallel to the direction, or the cross product would
  // vanish. If the direction's y is beyond 0.9 in size, z serves as the helper, else y.
  if (ppc::fabs(f32_at(cpu, dir + 4)) > kSteep) {
    store_f32(cpu, up + 4, 0.0);
    store_f32(cpu, up, 0.0);
    store_f32(cpu, up + 8, 1.0);
  } else {
    store_f32(cpu, up + 8, 0.0);
    store_f32(cpu, up, 0.0);
    store_f32(cpu, up + 4, 1.0);
  }
  // The first product gives the side axis. The second replaces the helper by an up axis that is
  // exactly perpendicular to both, so the three axes can be read as a rotation.
  call_args<at::Ground_801C4B50, at::lbVector_CrossprodNormalized, 0>(cpu, dir, up, side);
  call_args<at::Ground_801C4B50, at::lbVector_CrossprodNormalized, 1>(cpu, side, dir, up);
  const auto v = [&](u32 vec, u32 i) { return f32_at(cpu, vec + 4 * i); };
  const f64 sz = v(side, 2);
  const f64 b = math_call<at::asinf, 0>(cpu, sz);
  // When the side axis points almost along z, the cosine of the second angle is near 0 and the
  // divisions below would blow up. Two of the three angles then turn about the same axis, so the
  // third is set to 0 and the first takes the whole turn.
  const bool vertical = sz < 0.0 ? -sz >= kVertical : sz >= kVertical;
  f64 a, c;
  if (vertical) {
    a = math_call<at::asinf, 1>(cpu, -v(dir, 1));
    const f64 sb = math_call<at::sinf>(cpu, b);
    const f64 ca = math_call<at::cosf, 0>(cpu, a);
    a = flip_if_negative(a, ppc::fmuls(ppc::fmuls(v(dir, 0), ca), sb));
    c = 0.0;
  } else {
    const f64 cb = math_call<at::cosf, 1>(cpu, b);
    // The arcsine leaves two candidates for the angle. The product that follows has the sign of
    // the direction's z under the first candidate, and a negative one means the other half circle
    // is right.
    a = math_call<at::asinf, 2>(cpu, ppc::fdivs(v(up, 2), cb));
    const f64 cb2 = math_call<at::cosf, 2>(cpu, b);
    const f64 ca = math_call<at::cosf, 3>(cpu, a);
    a = flip_if_negative(a, ppc::fmuls(ppc::fmuls(v(dir, 2), ca), cb2));
    const f64 cb3 = math_call<at::cosf, 4>(cpu, b);
    // The third angle is found the same way from the side axis: its y gives the sine and its x
    // decides the half circle.
    c = math_call<at::asinf, 3>(cpu, ppc::fdivs(-v(side, 1), cb3));
    const f64 cc = math_call<at::cosf, 5>(cpu, c);
    const f64 cb4 = math_call<at::cosf, 6>(cpu, b);
    c = flip_if_negative(c, ppc::fmuls(ppc::fmuls(-v(side, 0), cb4), cc));
  }
  // The angles are stored together at the end, in the order of the axes x, y, z.
  store_f32(cpu, angles, a);
  store_f32(cpu, angles + 4, b);
  store_f32(cpu, angles + 8, c);
}

// r3 is the output address and is kept, because the call may overwrite it. The other arguments go
// through untouched to lbVector_EulerAnglesFromONB.
void Ground_801C5AEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 angles = r3(cpu);
  call_from<kBody, at::lbVector_EulerAnglesFromONB>(cpu);
  for (u32 c = 0; c < 12; c += 4) {
    const f64 a = f32_at(cpu, angles + c);
    const f64 magnitude = a < 0.0 ? -a : a;
    // Written as "not below" so that a NaN, which fails every comparison, is caught as well. 29999
    // stays, 30000 becomes 0, and the other two angles are not affected.
    if (!(magnitude < kAngleLimit)) rt::write32(cpu, angles + c, 0);
  }
}

// One row per guest address: the function that serves it and the register in which its result is
// returned. The addresses with empty_port have nothing to do but must still be callable. The
// return kind has to match the function, since a caller's result is looked for in that register.
constexpr game::Port kPorts[] = {
    {at::Ground_OnStart, rt::empty_port, rt::return_kind::none},
    {at::Ground_801BFFAC, rt::empty_port, rt::return_kind::none},
    {at::Ground_801BFFB0, Ground_801BFFB0, rt::return_kind::none},
    {at::Ground_801C0378, Ground_801C0378, rt::return_kind::none},
    {at::mem_free, mem_free, rt::return_kind::none},
    {at::Ground_801C0498, Ground_801C0498, rt::return_kind::f1},
    {at::Ground_SetParamY, Ground_SetParamY, rt::return_kind::none},
    {at::Ground_801C0508, Ground_801C0508, rt::return_kind::r3},
    {at::Ground_801C052C, Ground_801C052C, rt::return_kind::none},
    {at::Ground_801C0544, Ground_801C0544, rt::return_kind::none},
    {at::Ground_801C055C, Ground_801C055C, rt::return_kind::none},
    {at::Ground_801C0574, Ground_801C0574, rt::return_kind::none},
    {at::Ground_801C058C, Ground_801C058C, rt::return_kind::none},
    {at::Ground_801C05A4, Ground_801C05A4, rt::return_kind::none},
    {at::Ground_801C05BC, Ground_801C05BC, rt::return_kind::none},
    {at::Ground_801C05D4, Ground_801C05D4, rt::return_kind::none},
    {at::Ground_801C05EC, Ground_801C05EC, rt::return_kind::none},
    {at::Ground_801C0604, Ground_801C0604, rt::return_kind::r3},
    {at::Ground_801C0618, Ground_801C0618, rt::return_kind::r3},
    {at::Ground_801C062C, Ground_801C062C, rt::return_kind::r3},
    {at::Ground_801C0640, Ground_801C0640, rt::return_kind::r3},
    {at::Ground_801C0654, Ground_801C0654, rt::return_kind::r3},
    {at::Ground_801C0668, Ground_801C0668, rt::return_kind::r3},
    {at::Ground_801C067C, Ground_801C067C, rt::return_kind::r3},
    {at::Ground_801C0690, Ground_801C0690, rt::return_kind::r3},
    {at::Ground_801C06A4, Ground_801C06A4, rt::return_kind::r3},
    {at::Ground_801C06B8, Ground_801C06B8, rt::return_kind::none},
    {at::Ground_801C0754, Ground_801C0754, rt::return_kind::none},
    {at::Ground_801C0800, Ground_801C0800, rt::return_kind::none},
    {at::Ground_801C0A70, Ground_801C0A70, rt::return_kind::r3},
    {at::Ground_801C0C2C, Ground_801C0C2C, rt::return_kind::none},
    {at::Ground_OnLoad, Ground_OnLoad, rt::return_kind::none},
    {at::Ground_801C0FB8, Ground_801C0FB8, rt::return_kind::none},
    {at::Ground_DemoInit, Ground_DemoInit, rt::return_kind::none},
    {at::Ground_801C10B8, Ground_801C10B8, rt::return_kind::none},
    {at::Ground_801C1154, rt::empty_port, rt::return_kind::none},
    {at::Ground_801C1158, Ground_801C1158, rt::return_kind::none},
    {at::Ground_801C11AC, Ground_801C11AC, rt::return_kind::none},
    {at::Ground_801C126C, Ground_801C126C, rt::return_kind::r3},
    {at::Ground_801C13D0, Ground_801C13D0, rt::return_kind::r3},
    {at::Ground_GetStageGObj, Ground_GetStageGObj, rt::return_kind::r3},
    {at::Ground_801C1A20, Ground_801C1A20, rt::return_kind::r3},
    {at::Ground_801C1CD0, Ground_801C1CD0, rt::return_kind::none},
    {at::Ground_801C1D38, Ground_801C1D38, rt::return_kind::none},
    {at::Ground_801C1D6C, Ground_801C1D6C, rt::return_kind::none},
    {at::Ground_801C1D84, Ground_801C1D84, rt::return_kind::r3},
    {at::Ground_801C1D98, Ground_801C1D98, rt::return_kind::r3},
    {at::Ground_801C1DAC, Ground_801C1DAC, rt::return_kind::r3},
    {at::Ground_801C1DC0, Ground_801C1DC0, rt::return_kind::r3},
    {at::Ground_801C1DD4, Ground_801C1DD4, rt::return_kind::r3},
    {at::Ground_801C1DE4, Ground_801C1DE4, rt::return_kind::none},
    {at::Ground_801C1E00, Ground_801C1E00, rt::return_kind::none},
    {at::Ground_801C1E18, Ground_801C1E18, rt::return_kind::r3},
    {at::Ground_801C1E2C, Ground_801C1E2C, rt::return_kind::none},
    {at::Ground_801C1E84, Ground_801C1E84, rt::return_kind::r3},
    {at::Ground_801C1E94, Ground_801C1E94, rt::return_kind::none},
    {at::Ground_ApplyStageBackgroundColor, Ground_ApplyStageBackgroundColor, rt::return_kind::none},
    {at::Ground_801C205C, Ground_801C205C, rt::return_kind::none},
    {at::Ground_801C2090, Ground_801C2090, rt::return_kind::r3},
    {at::Ground_801C20D0, Ground_801C20D0, rt::return_kind::f1},
    {at::Ground_801C20E0, Ground_801C20E0, rt::return_kind::r3},
    {at::Ground_801C2374, Ground_801C2374, rt::return_kind::none},
    {at::Ground_801C247C, Ground_801C247C, rt::return_kind::r3},
    {at::Ground_801C24F8, Ground_801C24F8, rt::return_kind::r3},
    {at::Ground_801C28AC, Ground_801C28AC, rt::return_kind::r3},
    {at::Ground_801C28CC, Ground_801C28CC, rt::return_kind::none},
    {at::Ground_801C2AD8, Ground_801C2AD8, rt::return_kind::r3},
    {at::Ground_801C2AE8, Ground_801C2AE8, rt::return_kind::f1},
    {at::Ground_GetMapGObj, Ground_GetMapGObj, rt::return_kind::r3},
    {at::Ground_801C2BBC, Ground_801C2BBC, rt::return_kind::none},
    {at::Ground_801C2BD4, Ground_801C2BD4, rt::return_kind::none},
    {at::Ground_801C2C8C, Ground_801C2C8C, rt::return_kind::r3},
    {at::Ground_801C2CF4, Ground_801C2CF4, rt::return_kind::r3},
    {at::Ground_801C2D0C, Ground_801C2D0C, rt::return_kind::none},
    {at::Ground_801C2D24, Ground_801C2D24, rt::return_kind::r3},
    {at::Ground_InitMapColl, Ground_InitMapColl, rt::return_kind::r3},
    {at::Ground_UpdateMapColl, Ground_UpdateMapColl, rt::return_kind::r3},
    {at::Ground_801C3128, Ground_801C3128, rt::return_kind::r3},
    {at::Ground_801C3214, Ground_801C3214, rt::return_kind::r3},
    {at::Ground_801C3260, Ground_801C3260, rt::return_kind::r3},
    {at::Ground_801C32AC, Ground_801C32AC, rt::return_kind::none},
    {at::Ground_801C32D4, Ground_801C32D4, rt::return_kind::r3},
    {at::Ground_801C33C0, Ground_801C33C0, rt::return_kind::r3},
    {at::Ground_801C34AC, Ground_801C34AC, rt::return_kind::none},
    {at::Ground_801C36F4, Ground_801C36F4, rt::return_kind::none},
    {at::Ground_801C3880, Ground_801C3880, rt::return_kind::none},
    {at::Ground_801C3890, Ground_801C3890, rt::return_kind::none},
    {at::Ground_801C38A0, Ground_801C38A0, rt::return_kind::none},
    {at::Ground_801C38AC, Ground_801C38AC, rt::return_kind::none},
    {at::Ground_801C38BC, Ground_801C38BC, rt::return_kind::none},
    {at::Ground_801C38D0, Ground_801C38D0, rt::return_kind::none},
    {at::Ground_801C38EC, Ground_801C38EC, rt::return_kind::none},
    {at::Ground_801C3900, Ground_801C3900, rt::return_kind::none},
    {at::Ground_801C392C, Ground_801C392C, rt::return_kind::none},
    {at::Ground_801C3950, Ground_801C3950, rt::return_kind::none},
    {at::Ground_801C3960, Ground_801C3960, rt::return_kind::none},
    {at::Ground_801C3970, Ground_801C3970, rt::return_kind::none},
    {at::Ground_801C3980, Ground_801C3980, rt::return_kind::none},
    {at::Ground_801C3990, Ground_801C3990, rt::return_kind::none},
    {at::Ground_801C39A0, Ground_801C39A0, rt::return_kind::none},
    {at::Ground_801C39B0, Ground_801C39B0, rt::return_kind::none},
    {at::Ground_801C39C0, Ground_801C39C0, rt::return_kind::none},
    {at::Ground_801C3BB4, Ground_801C3BB4, rt::return_kind::none},
    {at::Ground_801C3D44, Ground_801C3D44, rt::return_kind::r3},
    {at::Ground_801C3DB4, Ground_801C3DB4, rt::return_kind::r3},
    {at::Ground_801C3E18, Ground_801C3E18, rt::return_kind::r3},
    {at::Ground_801C3F20, Ground_801C3F20, rt::return_kind::f1},
    {at::Ground_801C3FA4, Ground_801C3FA4, rt::return_kind::r3},
    {at::Ground_801C4100, Ground_801C4100, rt::return_kind::r3},
    {at::Ground_801C4210, Ground_801C4210, rt::return_kind::r3},
    {at::Ground_801C42AC, Ground_801C42AC, rt::return_kind::none},
    {at::Ground_801C4338, Ground_801C4338, rt::return_kind::none},
    {at::Ground_801C4368, Ground_801C4368, rt::return_kind::none},
    {at::Ground_801C438C, Ground_801C438C, rt::return_kind::none},
    {at::Ground_801C43A4, Ground_801C43A4, rt::return_kind::none},
    {at::Ground_801C43C4, Ground_801C43C4, rt::return_kind::r3},
    {at::Ground_801C445C, Ground_801C445C, rt::return_kind::none},
    {at::Ground_801C461C, Ground_801C461C, rt::return_kind::none},
    {at::Ground_801C4640, Ground_801C4640, rt::return_kind::none},
    {at::Ground_801C466C, Ground_801C466C, rt::return_kind::none},
    {at::Ground_801C498C, Ground_801C498C, rt::return_kind::r3},
    {at::Ground_801C49B4, Ground_801C49B4, rt::return_kind::r3},
    {at::Ground_GetYakumonoParam, Ground_GetYakumonoParam, rt::return_kind::r3},
    {at::Ground_801C4A08, Ground_801C4A08, rt::return_kind::none},
    {at::Ground_801C4B50, Ground_801C4B50, rt::return_kind::none},
    {at::Ground_801C4D70, Ground_801C4D70, rt::return_kind::r3},
    {at::Ground_801C4DA0, Ground_801C4DA0, rt::return_kind::r3},
    {at::Ground_801C4DD0, Ground_801C4DD0, rt::return_kind::r3},
    {at::Ground_801C4E20, Ground_801C4E20, rt::return_kind::r3},
    {at::Ground_801C4E70, Ground_801C4E70, rt::return_kind::none},
    {at::Ground_801C4FAC, Ground_801C4FAC, rt::return_kind::none},
    {at::Ground_801C53EC, Ground_801C53EC, rt::return_kind::none},
    {at::Ground_801C5414, Ground_801C5414, rt::return_kind::none},
    {at::Ground_801C5440, Ground_801C5440, rt::return_kind::none},
    {at::Ground_801C54DC, Ground_801C54DC, rt::return_kind::r3},
    {at::Ground_801C5544, Ground_801C5544, rt::return_kind::none},
    {at::Ground_801C55AC, Ground_801C55AC, rt::return_kind::none},
    {at::Ground_801C5630, Ground_801C5630, rt::return_kind::none},
    {at::Ground_801C5694, Ground_801C5694, rt::return_kind::none},
    {at::Ground_801C5700, Ground_801C5700, rt::return_kind::r3},
    {at::Ground_801C5740, Ground_801C5740, rt::return_kind::none},
    {at::Ground_801C5750, Ground_801C5750, rt::return_kind::none},
    {at::Ground_801C5764, Ground_801C5764, rt::return_kind::r3},
    {at::Ground_801C5774, Ground_801C5774, rt::return_kind::r3},
    {at::Ground_801C5784, Ground_801C5784, rt::return_kind::none},
    {at::Ground_801C5794, Ground_801C5794, rt::return_kind::r3},
    {at::Ground_GetP1Fighter, Ground_GetP1Fighter, rt::return_kind::r3},
    {at::Ground_GetP1Fighter2, Ground_GetP1Fighter2, rt::return_kind::r3},
    {at::Ground_801C57F0, Ground_801C57F0, rt::return_kind::f1},
    {at::Ground_EnableMatchCamera, Ground_EnableMatchCamera, rt::return_kind::none},
    {at::Ground_801C5840, Ground_801C5840, rt::return_kind::r3},
    {at::Ground_801C5878, Ground_801C5878, rt::return_kind::none},
    {at::Ground_801C58E0, Ground_801C58E0, rt::return_kind::r3},
    {at::Ground_801C5940, Ground_801C5940, rt::return_kind::r3},
    {at::Ground_801C5A28, Ground_801C5A28, rt::return_kind::none},
    {at::Ground_801C5A60, Ground_801C5A60, rt::return_kind::none},
    {at::Ground_801C5A84, Ground_801C5A84, rt::return_kind::none},
    {at::Ground_801C5A94, Ground_801C5A94, rt::return_kind::r3},
    {at::Ground_801C5AA4, Ground_801C5AA4, rt::return_kind::none},
    {at::Ground_801C5ABC, Ground_801C5ABC, rt::return_kind::r3},
    {at::Ground_801C5AD0, Ground_801C5AD0, rt::return_kind::r3},
    {at::Ground_801C5AEC, Ground_801C5AEC, rt::return_kind::none},
};
// A row in the wrong place stops the build, so a new function goes where its address belongs and
// not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

// The single function of this unit that is visible outside: it hands the whole table over, and the
// rest is reached through guest addresses.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_ground
