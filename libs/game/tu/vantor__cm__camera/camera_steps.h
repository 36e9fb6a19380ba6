/*
 * Gives the match camera's functions one common view of guest memory: a fixed camera record, a
 * tuning table and an engine-camera description, reached through addresses and offsets instead of
 * C++ objects. The helpers load and store through those offsets, place arguments in guest
 * registers, call guest functions and take results back from r3 or f1. State that outlasts a call
 * lives in guest memory or registers, so the order of stores and calls matters.
 * follow_camera_setup joins the pieces: it finds a slot, fills the limits, derives a base
 * distance, resets the free-look state, settles it and places the targets.
 */
#pragma once
// What the match camera's functions share: the guest addresses, the record's
// constants and layouts, its flag accessors and the small vector steps.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/camera.h"
#include "game/records/gobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_cm_camera {

namespace at {
// Plain guest addresses in ascending order, functions first and data after them. Being constexpr,
// they also serve as template arguments wherever a call is tied to its caller and target.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 lbVector_WorldToScreen = 0x8000E210;
constexpr u32 lbVector_8000E838 = 0x8000E838;
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbRefract_8002247C = 0x8002247C;
constexpr u32 lbRefract_80022560 = 0x80022560;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_80028F5C = 0x80028F5C;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Camera_80029044 = 0x80029044;
constexpr u32 Camera_800290D4 = 0x800290D4;
constexpr u32 Camera_80029124 = 0x80029124;
constexpr u32 Camera_8002928C = 0x8002928C;
constexpr u32 Camera_800293E0 = 0x800293E0;
constexpr u32 Camera_8002958C = 0x8002958C;
constexpr u32 Camera_80029AAC = 0x80029AAC;
constexpr u32 Camera_80029BC4 = 0x80029BC4;
constexpr u32 Camera_80029C88 = 0x80029C88;
constexpr u32 Camera_80029CF8 = 0x80029CF8;
constexpr u32 Camera_ApplyQuake = 0x8002A0C0;
constexpr u32 Camera_SetQuakeOffset = 0x8002A278;
constexpr u32 Camera_UpdateQuakes = 0x8002A28C;
constexpr u32 Camera_8002A4AC = 0x8002A4AC;
constexpr u32 Camera_8002A768 = 0x8002A768;
constexpr u32 Camera_8002AF68 = 0x8002AF68;
constexpr u32 Camera_8002B0E0 = 0x8002B0E0;
constexpr u32 Camera_8002B1F8 = 0x8002B1F8;
constexpr u32 Camera_8002B3D4 = 0x8002B3D4;
constexpr u32 Camera_8002B694 = 0x8002B694;
constexpr u32 Camera_8002BA00 = 0x8002BA00;
constexpr u32 Camera_8002BAA8 = 0x8002BAA8;
constexpr u32 Camera_8002BC78 = 0x8002BC78;
constexpr u32 Camera_8002BD88 = 0x8002BD88;
constexpr u32 Camera_8002C010 = 0x8002C010;
constexpr u32 Camera_8002C1A8 = 0x8002C1A8;
constexpr u32 Camera_8002C5B4 = 0x8002C5B4;
constexpr u32 Camera_8002C908 = 0x8002C908;
constexpr u32 Camera_8002CB0C = 0x8002CB0C;
constexpr u32 Camera_8002CDDC = 0x8002CDDC;
constexpr u32 Camera_8002D318 = 0x8002D318;
constexpr u32 Camera_8002D85C = 0x8002D85C;
constexpr u32 Camera_8002DDC4 = 0x8002DDC4;
constexpr u32 Camera_8002DFE4 = 0x8002DFE4;
constexpr u32 Camera_8002E158 = 0x8002E158;
constexpr u32 Camera_8002E234 = 0x8002E234;
constexpr u32 Camera_8002E490 = 0x8002E490;
constexpr u32 Camera_8002E6FC = 0x8002E6FC;
constexpr u32 Camera_8002E818 = 0x8002E818;
constexpr u32 Camera_8002E948 = 0x8002E948;
constexpr u32 Camera_8002EA64 = 0x8002EA64;
constexpr u32 Camera_8002EB5C = 0x8002EB5C;
constexpr u32 Camera_8002EC7C = 0x8002EC7C;
constexpr u32 Camera_8002ED9C = 0x8002ED9C;
constexpr u32 Camera_8002EEC8 = 0x8002EEC8;
constexpr u32 Camera_8002EF14 = 0x8002EF14;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_8002F260 = 0x8002F260;
constexpr u32 Camera_8002F274 = 0x8002F274;
constexpr u32 fn_8002F360 = 0x8002F360;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 Camera_SetBounds = 0x8002F488;
constexpr u32 Camera_SetUpPauseCamera = 0x8002F4D4;
constexpr u32 Camera_SetUpPauseCameraWithDefaultZoom = 0x8002F73C;
constexpr u32 Camera_8002F760 = 0x8002F760;
constexpr u32 Camera_8002F784 = 0x8002F784;
constexpr u32 Camera_8002F7AC = 0x8002F7AC;
constexpr u32 Camera_SetModeToFixed = 0x8002F8F4;
constexpr u32 fn_8002F908 = 0x8002F908;
constexpr u32 Camera_8002F9E4 = 0x8002F9E4;
constexpr u32 fn_8002FBA0 = 0x8002FBA0;
constexpr u32 Camera_8002FC7C = 0x8002FC7C;
constexpr u32 Camera_8002FE38 = 0x8002FE38;
constexpr u32 Camera_8002FEEC = 0x8002FEEC;
constexpr u32 Camera_8003006C = 0x8003006C;
constexpr u32 Camera_800300F0 = 0x800300F0;
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 Camera_80030130 = 0x80030130;
constexpr u32 Camera_80030154 = 0x80030154;
constexpr u32 Camera_80030178 = 0x80030178;
constexpr u32 Camera_8003019C = 0x8003019C;
constexpr u32 fn_800301D0 = 0x800301D0;
constexpr u32 Camera_800304E0 = 0x800304E0;
constexpr u32 Camera_Create = 0x80030688;
constexpr u32 Camera_80030730 = 0x80030730;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 Camera_GetBackgroundColor = 0x80030758;
constexpr u32 Camera_GetTransformPosition = 0x80030788;
constexpr u32 Camera_GetTransformInterest = 0x800307AC;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_80030A60 = 0x80030A60;
constexpr u32 Camera_80030A78 = 0x80030A78;
constexpr u32 Camera_80030A8C = 0x80030A8C;
constexpr u32 Camera_SetStageVisible = 0x80030AA4;
constexpr u32 Camera_80030AC4 = 0x80030AC4;
constexpr u32 Camera_80030AE0 = 0x80030AE0;
constexpr u32 Camera_80030AF8 = 0x80030AF8;
constexpr u32 Camera_80030B0C = 0x80030B0C;
constexpr u32 Camera_80030B24 = 0x80030B24;
constexpr u32 Camera_80030B38 = 0x80030B38;
constexpr u32 Camera_80030B50 = 0x80030B50;
constexpr u32 Camera_80030B64 = 0x80030B64;
constexpr u32 Camera_80030B7C = 0x80030B7C;
constexpr u32 Camera_80030B90 = 0x80030B90;
constexpr u32 Camera_80030BA8 = 0x80030BA8;
constexpr u32 Camera_80030BBC = 0x80030BBC;
constexpr u32 Camera_80030CD8 = 0x80030CD8;
constexpr u32 Camera_80030CFC = 0x80030CFC;
constexpr u32 Camera_80030DE4 = 0x80030DE4;
constexpr u32 Camera_80030DF8 = 0x80030DF8;
constexpr u32 Camera_80030E10 = 0x80030E10;
constexpr u32 Camera_SetQuakeScale = 0x80030E34;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_StopQuake = 0x80031044;
constexpr u32 Camera_80031060 = 0x80031060;
constexpr u32 Camera_80031074 = 0x80031074;
constexpr u32 Camera_8003108C = 0x8003108C;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 Camera_800310B8 = 0x800310B8;
constexpr u32 Camera_800310E8 = 0x800310E8;
constexpr u32 Camera_80031144 = 0x80031144;
constexpr u32 Camera_80031154 = 0x80031154;
constexpr u32 Camera_8003118C = 0x8003118C;
constexpr u32 Camera_800311CC = 0x800311CC;
constexpr u32 Camera_800311DC = 0x800311DC;
constexpr u32 Camera_800311EC = 0x800311EC;
constexpr u32 Camera_80031328 = 0x80031328;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 mpLib_DrawSpecialPoints = 0x8005A220;
constexpr u32 mpLib_8005A2DC = 0x8005A2DC;
constexpr u32 mpLib_DrawZones = 0x8005A340;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetCameraSubject = 0x80086B74;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 gm_IsCurrently1PMode_inline = 0x8016B41C;
constexpr u32 gm_GetButtonsPressed = 0x801A3680;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 Ground_801C4FAC = 0x801C4FAC;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 grLib_801C9CEC = 0x801C9CEC;
constexpr u32 grCastle_801D0FF0 = 0x801D0FF0;
constexpr u32 grQuarnth_801DCCC8 = 0x801DCCC8;
constexpr u32 grPelvorn_801E2FCC = 0x801E2FCC;
constexpr u32 grGarden_80203624 = 0x80203624;
constexpr u32 grRuroviRoute_802087B0 = 0x802087B0;
constexpr u32 grHomeRun_8021EF10 = 0x8021EF10;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetCamPanAngleRadians = 0x80224AB0;
constexpr u32 Stage_GetCamMaxDepth = 0x80224AC8;
constexpr u32 Stage_GetCamZoomRate = 0x80224AD8;
constexpr u32 Stage_GetCamInfoX20 = 0x80224AE8;
constexpr u32 Stage_GetCamInfoX24 = 0x80224AF8;
constexpr u32 Stage_GetCamTrackRatio = 0x80224B18;
constexpr u32 Stage_GetCamTrackSmooth = 0x80224B28;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 Stage_GetPauseCamZPosMin = 0x80224C1C;
constexpr u32 Stage_GetPauseCamZPosInit = 0x80224C2C;
constexpr u32 Stage_GetPauseCamZPosMax = 0x80224C3C;
constexpr u32 Stage_GetCamAngleRadiansUp = 0x80224C4C;
constexpr u32 Stage_GetCamAngleRadiansDown = 0x80224C64;
constexpr u32 Stage_GetCamAngleRadiansLeft = 0x80224C7C;
constexpr u32 Stage_GetCamAngleRadiansRight = 0x80224C94;
constexpr u32 Stage_80224CAC = 0x80224CAC;
constexpr u32 Stage_SetVecToFixedCamPos = 0x80224D94;
constexpr u32 Stage_GetCamFixedFov = 0x80224DB8;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_LObjDeleteCurrentAll = 0x80366654;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetupViewingMtx = 0x803683A4;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjSetMtxDirty = 0x80369564;
constexpr u32 TUL_CObjGetFov = 0x80369BC8;
constexpr u32 TUL_CObjSetFov = 0x80369BEC;
constexpr u32 TUL_CObjGetAspect = 0x80369C0C;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjGetScissor = 0x80369FD8;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
// Data addresses start here. This one and the next two lie 12 bytes apart, the size of three
// singles, and kPanUp at 0x803B73DC follows cm_WorldUp at the same spacing.
constexpr u32 cm_WorldForward = 0x803B73B8;
constexpr u32 cm_803B73C4 = 0x803B73C4;
constexpr u32 cm_WorldUp = 0x803B73D0;
constexpr u32 cm_803BCB18 = 0x803BCB18;
// The engine-camera description that the kDesc offsets index; init_transform takes its field of
// view from here.
constexpr u32 cm_803BCB64 = 0x803BCB64;
constexpr u32 cm_803BCB9C = 0x803BCB9C;
constexpr u32 cm_803BCCA0 = 0x803BCCA0;
constexpr u32 cm_80453004 = 0x80453004;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 cm_804D6458 = 0x804D6458;
constexpr u32 cm_804D645C = 0x804D645C;
constexpr u32 cm_804D6460 = 0x804D6460;
constexpr u32 cm_804D6464 = 0x804D6464;  // the second engine camera
constexpr u32 cm_804D6468 = 0x804D6468;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// Base of the camera record. The flag bit numbers and record offsets such as kDistanceMin count
// from this address.
constexpr u32 kCamera = camera::kGameCamera;

constexpr u32 kNoFreeBoxFormat = 0x803BCBB0;

// The unit's tuning values.
constexpr u32 kTuning = at::cm_803BCCA0;
// Offsets into the tuning table, to be read through tuning(), not offsets into the camera record.
constexpr u32 kBoundsScaleX = 0xAC;
constexpr u32 kBoundsScaleY = 0xB0;

// The constants a subject box's reset stores.
constexpr u32 kBoxResetZero = 0x804D7E14;
// The kBoxReset constants are guest addresses to load the values from, not the values themselves.
constexpr u32 kBoxResetLow = 0x804D7E10;
constexpr u32 kBoxResetHigh = 0x804D7E04;

// FollowLimits: the rectangle that Camera_SetBounds fills.
constexpr u32 limits_top = 0x00;
// The sides run top, bottom, left, right here, while CameraBounds runs x min, y min, x max, y max,
// so the two rectangles cannot be copied onto each other word by word.
constexpr u32 limits_bottom = 0x04;
constexpr u32 limits_left = 0x08;
constexpr u32 limits_right = 0x0C;

// Render flags that leave a GX link out of the render passes' masks.
constexpr u32 kLink5OffBit = 7360;
// Flag numbers count bits from the start of the record, eight to a byte: 7360 / 8 = 920, so 7360
// to 7365 share byte 0x398.
constexpr u32 kLink6OffBit = 7361;
constexpr u32 kLink3OffBit = 7362;
constexpr u32 kLink7OffBit = 7363;
constexpr u32 kLink4OffBit = 7364;  // also leaves link 0 out of the render callback's passes
constexpr u32 kBlackEraseBit = 7365;

// The engine-camera description's eye and interest records and field of view.
constexpr u32 kDescEye = 0x18;
// The eye and interest entries are only four bytes apart, too close for a vector in place, so each
// is a word that leads to its record.
constexpr u32 kDescInterest = 0x1C;
constexpr u32 kDescFov = 0x30;
// The last word before cm_803BCB9C: 0x803BCB64 + 0x34 + 4 gives that address, where the spread
// factors begin.
constexpr u32 kDescAspect = 0x34;
// Each of these offsets covers two halfwords: left at 0x08 and right at 0x0A, then top at 0x0C and
// bottom at 0x0E.
constexpr u32 kDescViewportX = 0x08;  // s16 left, right
constexpr u32 kDescViewportY = 0x0C;  // s16 top, bottom

// The quake request table.
constexpr u32 kQuakeRequests = 16;
// Request i starts at i * 16 and its kind is the last word: request 3 starts at 48 and has its
// kind at 60. The full table takes 16 * 16 = 256 bytes.
constexpr u32 kQuakeRequestSize = 16;
constexpr u32 kQuakeRequestKind = 0x0C;

// CameraBounds, the subjects' rectangle on a mode's stack.
constexpr u32 kBoundsXMin = 0x00;
constexpr u32 kBoundsYMin = 0x04;
constexpr u32 kBoundsXMax = 0x08;
constexpr u32 kBoundsYMax = 0x0C;
constexpr u32 kBoundsValid = 0x10;
constexpr u32 kBoundsDistance = 0x14;

// The free-look camera's distance limits (FollowLimits).
constexpr u32 kDistanceMin = 0x2F8;
// Both limits are offsets from kCamera. follow_camera_setup derives them from the base distance,
// so they have to be stored again if that base is changed.
constexpr u32 kDistanceMax = 0x2FC;

// The fixed-target camera's sources (byte 0x341) and their kinds.
constexpr u32 kInterestSourceBit = 6665;
// The fields start two bits apart, which suits field2 and set_field2 and leaves room for values 0
// to 3. 6665 = 0x341 * 8 + 1, so the interest's source begins at the second bit of the byte.
constexpr u32 kEyeSourceBit = 6667;
constexpr u32 kMoveKindBit = 6669;
constexpr u32 kSourceSlot = 1;
constexpr u32 kSourcePoint = 2;
constexpr u32 kSourceFunction = 3;
// The eye's kinds are numbered apart from the interest's: a point is 1 here but 2 in kSourcePoint,
// so the two sets must not be mixed.
constexpr u32 kEyeSourcePoint = 1;
constexpr u32 kEyeSourceOrbit = 2;

// The orbit target of the transition's eye (in eye_param) and its flags.
constexpr u32 kOrbitTargetDistance = 0x35E;  // s16
// The distance before this is a halfword at 0x35E that ends exactly here; a word access at 0x35E
// would run into the pitch.
constexpr u32 kOrbitTargetPitch = 0x360;
constexpr u32 kOrbitTargetYaw = 0x364;
constexpr u32 kOrbitStartPitch = 0x36C;  // the orbit's start; its distance at start_eye
constexpr u32 kOrbitStartYaw = 0x370;
// One bit for each part of the orbit, so they combine: 0xC0 selects distance and pitch and leaves
// out yaw.
constexpr u8 kOrbitDistance = 0x80;
constexpr u8 kOrbitPitch = 0x40;
constexpr u8 kOrbitYaw = 0x20;

constexpr u32 kPanUp = 0x803B73DC;  // the pan's first up vector

// FollowLimits beyond its rectangle.
constexpr u32 kRangeMax = 0x10;
// The maximum comes before the minimum in these limits, the reverse of kDistanceMin and
// kDistanceMax in the record.
constexpr u32 kRangeMin = 0x14;
constexpr u32 kBoundsFn = 0x30;

constexpr u32 kDistanceBase = 0x40;  // in the tuning table: the follow camera's next base
constexpr u32 kBoxFacing = 0x28;     // CameraBox: the owner's facing

// DebugCamera (cm_80453004).
constexpr u32 kSavedMode = 0x00;
constexpr u32 kDebugSlot = 0x04;
constexpr u32 kEyeDir = 0x14;

constexpr u32 kStageId = 0x8049E750;  // StageInfo's stage id

// A TUL_PadStatus record of the copied pads and its second stick's vertical axis.
constexpr u32 kPadStatusSize = 68;
// The axis of pad p is at TUL_PadCopyStatus + p * 68 + 0x2C; for pad 2 that is 136 + 44 = 180
// bytes in.
constexpr u32 kPadSubstickY = 0x2C;

// Entries are four bytes each, and only 20 bytes lie between this address and kNoFreeBoxFormat, so
// the table has room for five at most.
constexpr u32 kSpreadFactors = at::cm_803BCB9C;  // f32 by framed subject count

// The bit pattern of the single, about 0.0174533, and not a number to convert: it has to be stored
// or reinterpreted as raw bits.
constexpr u32 kDegree = 0x3C8EFA35;  // pi / 180 as a single

// The framing's assertion texts.
constexpr u32 kCameraSourceName = 0x803BCBD0;
constexpr u32 kUpAngleCondition = 0x803BCBDC;
constexpr u32 kDownAngleCondition = 0x803BCBF8;
constexpr u32 kLeftAngleCondition = 0x803BCC14;
constexpr u32 kRightAngleCondition = 0x803BCC30;
constexpr u32 kPauseZoomCondition = 0x804D3938;

// Bit numbers are relative to kCamera. The setters mask their value first, so neighbouring bits
// stay as they are: set_flag with 2 stores 0, and set_field2 with 5 stores 1.
inline u32 flag(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, kCamera, 0, bit, 1, false)); }
inline void set_flag(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, kCamera, 0, bit, 1, value & 1); }
inline u32 field2(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, kCamera, 0, bit, 2, false)); }
inline void set_field2(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, kCamera, 0, bit, 2, value & 3); }

// The port templates stand for whole guest functions that differ only in a bit or mode number.
// They follow the guest convention: the argument arrives in r3 and the result goes back in r3.
template <u32 Bit>
inline void get_flag_port(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, Bit); }
template <u32 Bit>
inline void set_flag_port(Cpu& cpu) { set_flag(cpu, Bit, cpu.regs.gpr[3]); }
template <u32 Bit>
inline void get_field2_port(Cpu& cpu) { cpu.regs.gpr[3] = field2(cpu, Bit); }
template <u32 Bit>
inline void set_field2_port(Cpu& cpu) { set_field2(cpu, Bit, cpu.regs.gpr[3]); }
// Stores the mode word alone. Limits, slots and targets keep what the previous mode left in them.
template <u32 Mode>
inline void set_mode_port(Cpu& cpu) { rt::write32(cpu, kCamera + camera::mode, Mode); }
template <u32 Mode>
inline void mode_is_port(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kCamera + camera::mode) == Mode ? 1 : 0; }

// The single is widened to f64, so the arithmetic on it must go through the ppc helpers where the
// guest rounds to single.
inline f64 tuning(Cpu& cpu, u32 offset) { return f32_at(cpu, kTuning + offset); }

// Not zero, a NaN included.
inline bool nonzero(f64 x) { return x != 0.0 || x != x; }

// Both halves of f1 receive the value, as a single-precision operation leaves them on this
// processor; setting ps0 alone would leave a stale second half for paired code.
inline void set_single_result(Cpu& cpu, f64 value) { cpu.regs.fpr[1] = {value, value}; }

// Follows the record's gobj to its object afresh on every call, so a replaced object is picked up
// at once. The gobj word must already be set.
inline u32 camera_cobj(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, kCamera + camera::gobj) + tul_gobj::object); }

// A vector copied as three words.
inline void copy_words(Cpu& cpu, u32 dest, u32 src) {
  // Moves the raw bits through integer loads. Each word is written before the next is read, so a
  // destination that starts inside the source would read words already overwritten.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, dest + i, rt::read32(cpu, src + i));
}

inline void copy_vec3(Cpu& cpu, u32 dest, u32 src) {
  // The same order as copy_words, but through float loads and stores.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, dest + i, f32_at(cpu, src + i));
}

// A transform at the description's interest, eye and field of view.
inline void init_transform(Cpu& cpu, u32 transform, u32 interest, u32 eye) {
  // Current and target values are set alike, so the transform starts with no distance left between
  // where it is and where it is heading. Both arguments are guest addresses of three singles.
  copy_vec3(cpu, transform + camera_transform::interest, interest);
  copy_vec3(cpu, transform + camera_transform::target_interest, interest);
  copy_vec3(cpu, transform + camera_transform::eye, eye);
  copy_vec3(cpu, transform + camera_transform::target_eye, eye);
  store_f32(cpu, transform + camera_transform::target_fov, f32_at(cpu, at::cm_803BCB64 + kDescFov));
  store_f32(cpu, transform + camera_transform::fov, f32_at(cpu, at::cm_803BCB64 + kDescFov));
}

// `site` numbers the call among the caller's calls to the target.
inline f64 float_result(Cpu& cpu, u32 target, u32 site = rt::kSoleSite) {
  // Sets no argument registers, so whatever the target expects must be in place beforehand. The
  // guest returns a float in f1, and the next guest call may overwrite it, hence the copy taken at
  // once.
  call_through(cpu, target, 0, site);
  return cpu.regs.fpr[1].ps0;
}

// The f1 result of Caller's K-th call of Target.
template <u32 Caller, u32 Target, u32 K>
inline f64 float_result(Cpu& cpu) {
  // Naming the caller, target and call number ties this to one particular call site. K counts from
  // 0 among the caller's calls of that target, so adding or reordering calls there shifts the
  // numbers.
  call_from<Caller, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The values come in as host doubles and are therefore read before either register changes;
// passing the present f2 as an argument is sound even though f1 is written first.
inline void call_f1_f2(Cpu& cpu, u32 target, f64 f1, f64 f2) {
  cpu.regs.fpr[1] = {f1, f1};
  cpu.regs.fpr[2] = {f2, f2};
  call_through(cpu, target, 0);
}

// Caller's K-th call of Target with f1 and f2.
template <u32 Caller, u32 Target, u32 K>
inline void call_f1_f2(Cpu& cpu, f64 f1, f64 f2) {
  cpu.regs.fpr[1] = {f1, f1};
  cpu.regs.fpr[2] = {f2, f2};
  call_from<Caller, Target, K>(cpu);
}

// A guest function of one float (tanf, sinf, cosf, sqrtf) at x.
inline f64 float_of(Cpu& cpu, u32 target, f64 x) {
  // The argument and the result share f1, so x is gone from the register after the call; callers
  // keep their own copy.
  cpu.regs.fpr[1] = {x, x};
  return float_result(cpu, target);
}

// The angle is in radians, as tanf takes it.
inline f64 tan_of(Cpu& cpu, f64 angle) { return float_of(cpu, at::tanf, angle); }

// The same as Caller's K-th call of it.
template <u32 Caller, u32 Target, u32 K>
inline f64 float_of(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1] = {x, x};
  return float_result<Caller, Target, K>(cpu);
}

template <u32 Caller, u32 K>
inline f64 tan_of(Cpu& cpu, f64 angle) {
  return float_of<Caller, at::tanf, K>(cpu, angle);
}

inline void scale_vec3(Cpu& cpu, u32 v, f64 s) {
  // Works in place and rounds each product to single, as the guest's fmuls does, instead of
  // keeping double precision.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), s));
}

// Multiplying by -1 turns a zero component into minus zero, which subtracting from zero would not
// do.
inline void negate_vec3(Cpu& cpu, u32 v) { scale_vec3(cpu, v, -1.0); }

// The free-look state restarted about a new subject: no look offset, the eye
// behind and above, level up vector, the distance from the base (three times
// it for the free camera).
inline void reset_free_look(Cpu& cpu, f64 base, u32 slot) {
  // Offsets with raw single bits: 0x40A00000 is 5.0, 0x41A00000 is 20.0 and 0x3F800000 is 1.0. The
  // eye offset becomes (0, 5, 20) and the up vector (0, 1, 0).
  constexpr std::pair<u32, u32> words[] = {{0x31C, 0},          {0x318, 0}, {0x314, 0},          {0x320, 0},
                                           {0x324, 0x40A00000}, {0x328, 0x41A00000}, {0x334, 0}, {0x338, 0x3F800000},
                                           {0x33C, 0}};
  for (const auto& [offset, bits] : words) rt::write32(cpu, kCamera + offset, bits);
  // With a base of 50, kStagePointSlot starts at a distance of 150 and other slots at 50.
  store_f32(cpu, kCamera + camera::follow_distance, slot == camera::kStagePointSlot ? ppc::fmuls(3.0, base) : base);
}

// The follow camera's base distance from its distance parameter.
inline f64 follow_base(Cpu& cpu) {
  // Computes follow_fov * tuning(0x8C) + tuning(0x90) with a single rounding at the end. A
  // separate multiply and add would round twice and could differ in the last bit. follow_fov must
  // be stored before this is called.
  return ppc::fmadds(f32_at(cpu, kCamera + camera::follow_fov), tuning(cpu, 0x8C), tuning(cpu, 0x90));
}

// The steered cameras' limits from the stage: its camera bounds, the given
// depth range, its turning limits.
inline void stage_limits(Cpu& cpu, f64 range_max, f64 range_min) {
  const u32 limits = kCamera + camera::follow_limits;
  // Pairs each stage getter with the side it fills. The getters run in the listed order, left and
  // right before top and bottom, although the fields lie in memory the other way round.
  constexpr std::pair<u32, u32> bounds[] = {{at::Stage_GetCamBoundsLeftOffset, limits_left},
                                            {at::Stage_GetCamBoundsRightOffset, limits_right},
                                            {at::Stage_GetCamBoundsTopOffset, limits_top},
                                            {at::Stage_GetCamBoundsBottomOffset, limits_bottom}};
  for (const auto& [bound_getter, side] : bounds) store_f32(cpu, limits + side, float_result(cpu, bound_getter));
  // The range comes from the caller, not from the stage. The values are held in host variables, so
  // the guest calls above cannot disturb them.
  store_f32(cpu, limits + kRangeMax, range_max);
  store_f32(cpu, limits + kRangeMin, range_min);
  // Right is stored at 0x20 and left at 0x24, the opposite of the rectangle, where left comes
  // first. Swapping them would exchange the turning limits of the two sides.
  constexpr std::pair<u32, u32> angles[] = {{at::Stage_GetCamAngleRadiansUp, 0x18},
                                            {at::Stage_GetCamAngleRadiansDown, 0x1C},
                                            {at::Stage_GetCamAngleRadiansRight, 0x20},
                                            {at::Stage_GetCamAngleRadiansLeft, 0x24}};
  for (const auto& [angle_getter, field] : angles) store_f32(cpu, limits + field, float_result(cpu, angle_getter));
}

// The targets placed at once: the interest at the followed point plus the
// look offset, the eye at the interest plus the eye offset: Caller's first
// two vector adds.
template <u32 Caller>
inline void place_free_look_targets(Cpu& cpu) {
  const u32 interest = kCamera + camera::transform + camera_transform::target_interest;
  const u32 eye = kCamera + camera::transform + camera_transform::target_eye;
  // Copies 12 bytes, three singles, and the add then works in place on the copy, so subject_focus
  // itself is not changed.
  rt::guest_memmove(cpu, interest, kCamera + camera::subject_focus, 12);
  call_from<Caller, at::lbVector_Add, 0>(cpu, {interest, kCamera + camera::focus_interest_offset});
  // The eye starts from the finished interest, so this copy has to follow the first add; taken
  // earlier, it would miss the look offset.
  rt::guest_memmove(cpu, eye, interest, 12);
  call_from<Caller, at::lbVector_Add, 1>(cpu, {eye, kCamera + camera::focus_eye_offset});
}

// The zoom, turn and pan rules applied to a fresh free-look state, no step taken.
inline void settle_free_look(Cpu& cpu) {
  // f2 goes through as it stood on entry, while the later two calls set both arguments to 0.
  // Anything added ahead of this call that changes f2 also changes what Camera_8002BAA8 receives.
  call_f1_f2(cpu, at::Camera_8002BAA8, 0.0, cpu.regs.fpr[2].ps0);
  call_f1_f2(cpu, at::Camera_8002BD88, 0.0, 0.0);
  call_f1_f2(cpu, at::Camera_8002C010, 0.0, 0.0);
}

inline void set_slot_and_port(Cpu& cpu, u32 slot_field, u32 slot, u32 port) {
  // The port sits in the byte right after the slot. Both are cut to eight bits, so a slot of -1 is
  // stored as 0xFF.
  rt::write8(cpu, kCamera + slot_field, u8(slot));
  rt::write8(cpu, kCamera + slot_field + 1, u8(port));
}

// Mode 5, the follow camera: the first occupied slot from r3 on, the port
// r4, the stage's bounds and turning limits, the free-look state reset and
// the targets placed at once.
template <u32 Caller, u32 BoundsFn>
inline void follow_camera_setup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Both arguments are taken before any guest call, because r3 and r4 are not preserved across
  // calls.
  const u32 first = cpu.regs.gpr[3];
  const u32 port = cpu.regs.gpr[4];
  const u32 limits = kCamera + camera::follow_limits;
  // Stored ahead of the guest calls below, so they already run with mode 5 in the record.
  rt::write32(cpu, kCamera + camera::mode, 5);
  // The search is given the slot before the first candidate and a step of 1. Only the low byte of
  // r3 counts, taken as signed: r3 = 0 passes -1, and r3 = 2 passes 1.
  const u32 slot = call_from<kBody, at::Camera_8002BA00>(cpu, {u32(i32(i8(first)) - 1), 1});
  set_slot_and_port(cpu, camera::follow_slot, slot, port);
  // Copied as a raw word, and before follow_base, which reads this field; in the other order the
  // base would come from the previous camera's value.
  rt::write32(cpu, kCamera + camera::follow_fov, rt::read32(cpu, kTuning + kDistanceBase));
  // The maximum is passed first although its tuning entry, 0xA8, lies after the minimum's at 0xA4.
  stage_limits(cpu, tuning(cpu, 0xA8), tuning(cpu, 0xA4));
  const f64 base = follow_base(cpu);
  // Both distance limits are multiples of the same base, so they move together when the tuning of
  // the base changes.
  store_f32(cpu, kCamera + kDistanceMin, ppc::fmuls(base, tuning(cpu, 0x94)));
  store_f32(cpu, kCamera + kDistanceMax, ppc::fmuls(base, tuning(cpu, 0x98)));
  // The template argument is the only part of the limits that is fixed at compile time; the rest
  // comes from the stage and the tuning table.
  rt::write32(cpu, limits + kBoundsFn, BoundsFn);
  // The slot is read back as the stored byte, so the comparison with kStagePointSlot sees a value
  // from 0 to 255 and not the full word the search returned.
  reset_free_look(cpu, base, rt::read8(cpu, kCamera + camera::follow_slot));
  // The order matters: the rules need the state just reset, and the targets are placed last so
  // that they use the offsets as the rules leave them.
  settle_free_look(cpu);
  place_free_look_targets<Caller>(cpu);
}

}  // namespace korv::game::tu::u_vantor_cm_camera
