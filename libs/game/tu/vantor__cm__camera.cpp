// The match camera: its record and subject boxes, the framing of the
// subjects, the camera modes, quakes, projection tests and render passes.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/camera.h"
#include "game/records/gobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_cm_camera {
namespace {

namespace at {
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
constexpr u32 cm_WorldForward = 0x803B73B8;
constexpr u32 cm_803B73C4 = 0x803B73C4;
constexpr u32 cm_WorldUp = 0x803B73D0;
constexpr u32 cm_803BCB18 = 0x803BCB18;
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

constexpr u32 kCamera = camera::kGameCamera;

constexpr u32 kNoFreeBoxFormat = 0x803BCBB0;

// The unit's tuning values.
constexpr u32 kTuning = at::cm_803BCCA0;
constexpr u32 kBoundsScaleX = 0xAC;
constexpr u32 kBoundsScaleY = 0xB0;

// The constants a subject box's reset stores.
constexpr u32 kBoxResetZero = 0x804D7E14;
constexpr u32 kBoxResetLow = 0x804D7E10;
constexpr u32 kBoxResetHigh = 0x804D7E04;

// FollowLimits: the rectangle that Camera_SetBounds fills.
constexpr u32 limits_top = 0x00;
constexpr u32 limits_bottom = 0x04;
constexpr u32 limits_left = 0x08;
constexpr u32 limits_right = 0x0C;

// Render flags that leave a GX link out of the render passes' masks.
constexpr u32 kLink5OffBit = 7360;
constexpr u32 kLink6OffBit = 7361;
constexpr u32 kLink3OffBit = 7362;
constexpr u32 kLink7OffBit = 7363;
constexpr u32 kLink4OffBit = 7364;  // also leaves link 0 out of the render callback's passes
constexpr u32 kBlackEraseBit = 7365;

// The engine-camera description's eye and interest records and field of view.
constexpr u32 kDescEye = 0x18;
constexpr u32 kDescInterest = 0x1C;
constexpr u32 kDescFov = 0x30;
constexpr u32 kDescAspect = 0x34;
constexpr u32 kDescViewportX = 0x08;  // s16 left, right
constexpr u32 kDescViewportY = 0x0C;  // s16 top, bottom

// The quake request table.
constexpr u32 kQuakeRequests = 16;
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
constexpr u32 kDistanceMax = 0x2FC;

// The fixed-target camera's sources (byte 0x341) and their kinds.
constexpr u32 kInterestSourceBit = 6665;
constexpr u32 kEyeSourceBit = 6667;
constexpr u32 kMoveKindBit = 6669;
constexpr u32 kSourceSlot = 1;
constexpr u32 kSourcePoint = 2;
constexpr u32 kSourceFunction = 3;
constexpr u32 kEyeSourcePoint = 1;
constexpr u32 kEyeSourceOrbit = 2;

// The orbit target of the transition's eye (in eye_param) and its flags.
constexpr u32 kOrbitTargetDistance = 0x35E;  // s16
constexpr u32 kOrbitTargetPitch = 0x360;
constexpr u32 kOrbitTargetYaw = 0x364;
constexpr u32 kOrbitStartPitch = 0x36C;  // the orbit's start; its distance at start_eye
constexpr u32 kOrbitStartYaw = 0x370;
constexpr u8 kOrbitDistance = 0x80;
constexpr u8 kOrbitPitch = 0x40;
constexpr u8 kOrbitYaw = 0x20;

constexpr u32 kPanUp = 0x803B73DC;  // the pan's first up vector

// FollowLimits beyond its rectangle.
constexpr u32 kRangeMax = 0x10;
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
constexpr u32 kPadSubstickY = 0x2C;

constexpr u32 kSpreadFactors = at::cm_803BCB9C;  // f32 by framed subject count

constexpr u32 kDegree = 0x3C8EFA35;  // pi / 180 as a single

// The framing's assertion texts.
constexpr u32 kCameraSourceName = 0x803BCBD0;
constexpr u32 kUpAngleCondition = 0x803BCBDC;
constexpr u32 kDownAngleCondition = 0x803BCBF8;
constexpr u32 kLeftAngleCondition = 0x803BCC14;
constexpr u32 kRightAngleCondition = 0x803BCC30;
constexpr u32 kPauseZoomCondition = 0x804D3938;

u32 flag(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, kCamera, 0, bit, 1, false)); }
void set_flag(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, kCamera, 0, bit, 1, value & 1); }
u32 field2(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, kCamera, 0, bit, 2, false)); }
void set_field2(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, kCamera, 0, bit, 2, value & 3); }

template <u32 Bit>
void get_flag_port(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, Bit); }
template <u32 Bit>
void set_flag_port(Cpu& cpu) { set_flag(cpu, Bit, cpu.regs.gpr[3]); }
template <u32 Bit>
void get_field2_port(Cpu& cpu) { cpu.regs.gpr[3] = field2(cpu, Bit); }
template <u32 Bit>
void set_field2_port(Cpu& cpu) { set_field2(cpu, Bit, cpu.regs.gpr[3]); }
template <u32 Mode>
void set_mode_port(Cpu& cpu) { rt::write32(cpu, kCamera + camera::mode, Mode); }
template <u32 Mode>
void mode_is_port(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kCamera + camera::mode) == Mode ? 1 : 0; }

f64 tuning(Cpu& cpu, u32 offset) { return f32_at(cpu, kTuning + offset); }

// Not zero, a NaN included.
bool nonzero(f64 x) { return x != 0.0 || x != x; }

void set_single_result(Cpu& cpu, f64 value) { cpu.regs.fpr[1] = {value, value}; }

u32 camera_cobj(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, kCamera + camera::gobj) + tul_gobj::object); }

// A vector copied as three words.
void copy_words(Cpu& cpu, u32 dest, u32 src) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, dest + i, rt::read32(cpu, src + i));
}

void copy_vec3(Cpu& cpu, u32 dest, u32 src) {
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, dest + i, f32_at(cpu, src + i));
}

// A transform at the description's interest, eye and field of view.
void init_transform(Cpu& cpu, u32 transform, u32 interest, u32 eye) {
  copy_vec3(cpu, transform + camera_transform::interest, interest);
  copy_vec3(cpu, transform + camera_transform::target_interest, interest);
  copy_vec3(cpu, transform + camera_transform::eye, eye);
  copy_vec3(cpu, transform + camera_transform::target_eye, eye);
  store_f32(cpu, transform + camera_transform::target_fov, f32_at(cpu, at::cm_803BCB64 + kDescFov));
  store_f32(cpu, transform + camera_transform::fov, f32_at(cpu, at::cm_803BCB64 + kDescFov));
}

// The record reset for a new scene and a pool of r3 subject boxes, all free.
void Camera_Init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = cpu.regs.gpr[3];
  const u32 interest = rt::read32(cpu, at::cm_803BCB64 + kDescInterest) + 4;
  const u32 eye = rt::read32(cpu, at::cm_803BCB64 + kDescEye) + 4;
  init_transform(cpu, kCamera + camera::transform, interest, eye);
  init_transform(cpu, kCamera + camera::aux_transform, interest, eye);
  for (u32 c = 3; c-- > 0;) rt::write8(cpu, kCamera + camera::bg_color + c, 0);
  rt::write32(cpu, kCamera + camera::near, 0x3DCCCCCD);
  rt::write32(cpu, kCamera + camera::far, 0x46800000);
  rt::write32(cpu, kCamera + camera::mode, 0);
  call_from<at::Camera_Init, at::memzero, 0>(
      cpu, {kCamera + camera::quake_timer, camera::bounds_width_mean - camera::quake_timer});
  rt::write32(cpu, kCamera + camera::quake_scale, 0x3F800000);
  rt::write32(cpu, kCamera + camera::zoom_factor, 0x3F800000);
  rt::write32(cpu, kCamera + camera::zoom_base_distance, 0xBF800000);
  for (u32 bit = camera::kRenderFlagBits; bit < camera::kRenderFlagBits + 6; ++bit) set_flag(cpu, bit, 0);
  set_field2(cpu, camera::kPassSelectBit, 0);
  set_flag(cpu, camera::kDepthHoldBit, 0);
  rt::write32(cpu, at::cm_80453004, rt::read32(cpu, kCamera + camera::mode));
  for (u32 bit = camera::kCollLinesBit; bit <= camera::kCollLinesBit + 3; ++bit) set_flag(cpu, bit, 0);
  call_from<at::Camera_Init, at::memzero, 1>(cpu,
                                             {kCamera + camera::mode_state, camera::render_flags - camera::mode_state});
  for (u32 bit = camera::kShadowBit; bit <= camera::kSpecialPointsBit; ++bit) set_flag(cpu, bit, 0);
  rt::write32(cpu, kCamera + camera::gobj, 0);
  const u32 bytes = n * camera_box::kSize;
  const u32 pool = call_from<kBody, at::TUL_MemAlloc>(cpu, {bytes});
  rt::write32(cpu, at::cm_804D6458, pool);
  rt::write32(cpu, at::cm_804D645C, pool);
  call_from<at::Camera_Init, at::memzero, 2>(cpu, {rt::read32(cpu, at::cm_804D6458), bytes});
  i32 i = 0;
  for (; i < i32(n) - 1; ++i) {
    const u32 base = rt::read32(cpu, at::cm_804D645C);
    rt::write32(cpu, base + u32(i) * camera_box::kSize + camera_box::prev, base + u32(i + 1) * camera_box::kSize);
  }
  rt::write32(cpu, rt::read32(cpu, at::cm_804D645C) + u32(i) * camera_box::kSize + camera_box::prev, 0);
  rt::write32(cpu, at::cm_804D6460, 0);
  rt::write32(cpu, at::cm_804D6468, 0);
}

// A subject box's reset to kind r4: the position and extents from the unit's
// constants, the goals and camera-bone position copied from them.
void Camera_80028F5C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 box = r.gpr[3];
  ppc::cmplw(r, 0, box, 0);
  if (box == 0) return;
  rt::write32(cpu, box + camera_box::kind, r.gpr[4]);
  r.gpr[4] = 0;
  const f64 zero = f32_at(cpu, kBoxResetZero);
  r.fpr[2] = {zero, zero};
  for (const u32 off : {0x18u, 0x14u, 0x10u}) store_f32(cpu, box + off, zero);
  r.gpr[4] = rt::read32(cpu, box + 0x10);
  r.gpr[0] = rt::read32(cpu, box + 0x14);
  rt::write32(cpu, box + 0x1C, r.gpr[4]);
  rt::write32(cpu, box + 0x20, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, box + 0x18);
  rt::write32(cpu, box + 0x24, r.gpr[0]);
  store_f32(cpu, box + 0x28, zero);
  for (const u8 mask : {u8(0x80), u8(0x40), u8(0x20)})
    rt::write8(cpu, box + camera_box::flags, u8(rt::read8(cpu, box + camera_box::flags) & ~mask));
  rt::write16(cpu, box + camera_box::hold_timer, 0);
  const f64 low = f32_at(cpu, kBoxResetLow);
  r.fpr[1] = {low, low};
  store_f32(cpu, box + 0x2C, low);
  const f64 high = f32_at(cpu, kBoxResetHigh);
  r.fpr[0] = {high, high};
  store_f32(cpu, box + 0x30, high);
  store_f32(cpu, box + 0x34, high);
  store_f32(cpu, box + 0x38, low);
  store_f32(cpu, box + 0x3C, high);
  for (const u32 pair : {0x2Cu, 0x34u}) {
    r.gpr[5] = rt::read32(cpu, box + pair);
    r.gpr[4] = rt::read32(cpu, box + pair + 4);
    rt::write32(cpu, box + pair + 0x14, r.gpr[5]);
    rt::write32(cpu, box + pair + 0x18, r.gpr[4]);
  }
  r.gpr[0] = rt::read32(cpu, box + 0x3C);
  rt::write32(cpu, box + 0x50, r.gpr[0]);
  for (u32 off = 0x54; off <= 0x68; off += 4) store_f32(cpu, box + off, zero);
}

// A subject box of kind 0.
void Camera_80029020(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Camera_80029044>(cpu, {0});
}


// `site` numbers the call among the caller's calls to the target.
f64 float_result(Cpu& cpu, u32 target, u32 site = rt::kSoleSite) {
  call_through(cpu, target, 0, site);
  return cpu.regs.fpr[1].ps0;
}

// The f1 result of Caller's K-th call of Target.
template <u32 Caller, u32 Target, u32 K>
f64 float_result(Cpu& cpu) {
  call_from<Caller, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

void call_f1_f2(Cpu& cpu, u32 target, f64 f1, f64 f2) {
  cpu.regs.fpr[1] = {f1, f1};
  cpu.regs.fpr[2] = {f2, f2};
  call_through(cpu, target, 0);
}

// Caller's K-th call of Target with f1 and f2.
template <u32 Caller, u32 Target, u32 K>
void call_f1_f2(Cpu& cpu, f64 f1, f64 f2) {
  cpu.regs.fpr[1] = {f1, f1};
  cpu.regs.fpr[2] = {f2, f2};
  call_from<Caller, Target, K>(cpu);
}

// Takes a subject box of kind r3 from the pool onto the active list's tail.
void Camera_80029044(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 kind = cpu.regs.gpr[3];
  const u32 box = rt::read32(cpu, at::cm_804D6458);
  if (box == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {kNoFreeBoxFormat, kind});
    vozaz("Camera_80029044: the game halted: no free camera subject");
  }
  rt::write32(cpu, at::cm_804D6458, rt::read32(cpu, box + camera_box::prev));
  rt::write32(cpu, box + camera_box::next, 0);
  if (rt::read32(cpu, at::cm_804D6460) != 0) rt::write32(cpu, rt::read32(cpu, at::cm_804D6468) + camera_box::next, box);
  else rt::write32(cpu, at::cm_804D6460, box);
  rt::write32(cpu, box + camera_box::prev, rt::read32(cpu, at::cm_804D6468));
  rt::write32(cpu, at::cm_804D6468, box);
  call_from<kBody, at::Camera_80028F5C>(cpu, {box, kind});
  cpu.regs.gpr[3] = box;
}

// Gives a subject box back: out of the active list, onto the free list.
void Camera_800290D4(Cpu& cpu) {
  const u32 box = cpu.regs.gpr[3];
  const u32 next = rt::read32(cpu, box + camera_box::next);
  if (next != 0) rt::write32(cpu, next + camera_box::prev, rt::read32(cpu, box + camera_box::prev));
  else rt::write32(cpu, at::cm_804D6468, rt::read32(cpu, box + camera_box::prev));
  const u32 prev = rt::read32(cpu, box + camera_box::prev);
  if (prev != 0) rt::write32(cpu, prev + camera_box::next, rt::read32(cpu, box + camera_box::next));
  else rt::write32(cpu, at::cm_804D6460, rt::read32(cpu, box + camera_box::next));
  rt::write32(cpu, box + camera_box::prev, rt::read32(cpu, at::cm_804D6458));
  rt::write32(cpu, at::cm_804D6458, box);
}

// The sides (left 4, right 8, above 1, below 2) on which the point at r3 lies
// outside the stage's camera bounds widened by the margin r4; the floor is
// the stage's level when that lies above the bottom bound.
void Camera_80029124(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = cpu.regs.gpr[3];
  const u32 margin = cpu.regs.gpr[4];
  const u32 level = sp + 0x14;
  call_from<kBody, at::Ground_801C4368>(cpu, {level, sp + 0x10});
  store_f32(cpu, level, ppc::frsp(ppc::fadd(f32_at(cpu, level), 1.0)));
  const f64 left = float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  const f64 right = float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 top = float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  constexpr u32 F = at::Camera_80029124;
  const f64 bottom = float_result<F, at::Stage_GetCamBoundsBottomOffset, 0>(cpu);
  const f64 floor =
      bottom > f32_at(cpu, level) ? float_result<F, at::Stage_GetCamBoundsBottomOffset, 1>(cpu) : f32_at(cpu, level);
  const f64 m = ppc::frsp(int_to_float<at::Camera_80029124>(cpu, 0, margin, true));
  const f64 a = ppc::fsubs(left, m);
  const f64 b = ppc::fadds(right, m);
  const f64 c = ppc::fadds(top, m);
  const f64 d = ppc::fsubs(floor, m);
  u32 sides = 0;
  if (f32_at(cpu, point) < a) sides += 4;
  if (f32_at(cpu, point) > b) sides += 8;
  if (f32_at(cpu, point + 4) > c) sides += 1;
  if (f32_at(cpu, point + 4) < d) sides += 2;
  cpu.regs.gpr[3] = sides;
}

void set_in_frame(Cpu& cpu, u32 box, bool on) {
  const u8 flags = rt::read8(cpu, box + camera_box::flags);
  rt::write8(cpu, box + camera_box::flags, on ? u8(flags | camera_box::kFramed) : u8(flags & ~camera_box::kFramed));
}

// Whether a subject counts for the framing this frame. Kind 1 never does; a
// kind-2 subject only inside the middle band of the stage's camera bounds,
// and not for 600 frames after it left it.
void Camera_8002928C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 box = cpu.regs.gpr[3];
  u32& result = cpu.regs.gpr[3];
  if (rt::read32(cpu, box + camera_box::kind) == 1 ||
      (rt::read8(cpu, box + camera_box::flags) & camera_box::kNeverFrame) != 0) {
    result = 0;
    return;
  }
  if (rt::read32(cpu, box + camera_box::kind) != 2) {
    set_in_frame(cpu, box, true);
    result = 1;
    return;
  }
  const i16 timer = i16(rt::read16(cpu, box + camera_box::hold_timer));
  if (timer != 0) {
    rt::write16(cpu, box + camera_box::hold_timer, u16(timer - 1));
    result = 0;
    return;
  }
  const f64 left = float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  const f64 right = float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 top = float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  const f64 bottom = float_result(cpu, at::Stage_GetCamBoundsBottomOffset);
  const f64 low = ppc::single_to_double(0x3EB33333);
  const f64 high = ppc::single_to_double(0x3F266666);
  const auto outside = [&](f64 v) { return v > high || v < low; };
  bool out = outside(ppc::fdivs(ppc::fsubs(f32_at(cpu, box + camera_box::pos), left), ppc::fsubs(right, left)));
  if (!out)
    out = outside(ppc::fdivs(ppc::fsubs(f32_at(cpu, box + camera_box::pos + 4), bottom), ppc::fsubs(top, bottom)));
  if (!out) {
    rt::write16(cpu, box + camera_box::hold_timer, 0);
    set_in_frame(cpu, box, true);
    result = 1;
    return;
  }
  if ((rt::read8(cpu, box + camera_box::flags) & camera_box::kFramed) != 0) {
    set_in_frame(cpu, box, false);
    rt::write16(cpu, box + camera_box::hold_timer, 600);
  }
  result = 0;
}

// The extents of every counted subject follow their goals by at most 0.5 a
// frame, newest subject first.
void Camera_800293E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  for (u32 box = rt::read32(cpu, at::cm_804D6468); box != 0; box = rt::read32(cpu, box + camera_box::prev)) {
    if (call_from<kBody, at::Camera_8002928C>(cpu, {box}) == 0) continue;
    for (u32 k = 0; k < 5; ++k) {
      const u32 extent = box + camera_box::extent_left + 4 * k;
      const f64 target = f32_at(cpu, box + camera_box::target_extents + 4 * k);
      const f64 d = ppc::fsubs(target, f32_at(cpu, extent));
      if (d == 0.0) continue;
      if (d > 0.5) store_f32(cpu, extent, ppc::fadds(f32_at(cpu, extent), 0.5));
      else if (d < -0.5) store_f32(cpu, extent, ppc::fsubs(f32_at(cpu, extent), 0.5));
      else store_f32(cpu, extent, target);
    }
  }
}

// A framed point pulled back inside the stage's camera bounds, the floor
// being the stage's level lifted when that lies above the bottom bound; the
// point's K-th copy of the clamp in the guest code, probing the floor into
// the pair at `probe`.
template <u32 K>
void clamp_framed_point(Cpu& cpu, u32 point, u32 probe) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002958C;
  r.gpr[27] = call_from<F, at::Camera_80029124, K>(cpu, {point, 0});
  const u32 sides = r.gpr[27];
  if (sides == 0) return;
  call_from<F, at::Ground_801C4368, K>(cpu, {probe, probe + 4});
  store_f32(cpu, probe, ppc::frsp(ppc::fadd(f32_at(cpu, probe), r.fpr[26].ps0)));
  if ((sides & 4) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsLeftOffset, K>(cpu);
    store_f32(cpu, point, r.fpr[1].ps0);
  }
  if ((sides & 8) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsRightOffset, K>(cpu);
    store_f32(cpu, point, r.fpr[1].ps0);
  }
  if ((sides & 1) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsTopOffset, K>(cpu);
    store_f32(cpu, point + 4, r.fpr[1].ps0);
  }
  if ((sides & 2) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsBottomOffset, 2 * K>(cpu);
    if (r.fpr[1].ps0 > f32_at(cpu, probe)) {
      call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsBottomOffset, 2 * K + 1>(cpu);
      store_f32(cpu, point + 4, r.fpr[1].ps0);
    } else {
      store_f32(cpu, point + 4, f32_at(cpu, probe));
    }
  }
}

// The rectangle the camera must show: every framed subject's extents,
// scaled by the crowd and the stage and kept inside the stage's bounds, or a
// square about the stage's camera point; the count and the eye's depth.
void Camera_8002958C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002958C;
  const SavedFrame frame = enter_saved_frame(cpu, 176, 27, 0x6C);
  for (u32 n = 26, off = 0x80; n < 32; ++n, off += 8) save_fpr(cpu, n, off);
  const u32 sp = r.gpr[1];
  const u32 k = r.gpr[2];
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = 0;
  for (r.gpr[27] = rt::read32(cpu, at::cm_804D6468); r.gpr[27] != 0;
       r.gpr[27] = rt::read32(cpu, r.gpr[27] + camera_box::prev))
    if (call_from<F, at::Camera_8002928C, 0>(cpu, {r.gpr[27]}) != 0) ++r.gpr[30];
  f64 min_x = 0.0, max_x = 0.0, min_y = 0.0, max_y = 0.0;
  if (r.gpr[30] != 0) {
    const f64 spread = r.gpr[30] < 5 ? f32_at(cpu, kSpreadFactors + 4 * r.gpr[30]) : f32_at(cpu, k - 0x7BDC);
    r.fpr[26].ps0 = spread;
    call_guest_at_bl_or_last<F, at::Stage_GetCamTrackRatio>(cpu);
    min_y = f32_at(cpu, k - 0x7BA8);
    const f64 scale = ppc::fmuls(spread, r.fpr[1].ps0);
    r.fpr[27] = {scale, scale};
    max_y = f32_at(cpu, k - 0x7BE0);
    r.gpr[30] = 0;
    min_x = min_y;
    max_x = max_y;
    r.fpr[26].ps0 = f64_at(cpu, k - 0x7BC8);
    const u32 a = sp + 0x50, b = sp + 0x44;
    const auto widen_x = [&](f64 v) {
      if (v < min_x) min_x = v;
      if (v > max_x) max_x = v;
    };
    const auto widen_y = [&](f64 v) {
      if (v < min_y) min_y = v;
      if (v > max_y) max_y = v;
    };
    for (r.gpr[31] = rt::read32(cpu, at::cm_804D6468); r.gpr[31] != 0;
         r.gpr[31] = rt::read32(cpu, r.gpr[31] + camera_box::prev)) {
      const u32 box = r.gpr[31];
      if (call_from<F, at::Camera_8002928C, 1>(cpu, {box}) == 0) continue;
      ++r.gpr[30];
      copy_words(cpu, a, box + camera_box::pos);
      copy_words(cpu, b, box + camera_box::pos);
      clamp_framed_point<0>(cpu, a, sp + 0x30);
      store_f32(cpu, b, ppc::fmadds(f32_at(cpu, box + camera_box::extent_left), scale, f32_at(cpu, a)));
      clamp_framed_point<1>(cpu, b, sp + 0x28);
      widen_x(f32_at(cpu, b));
      store_f32(cpu, b, ppc::fmadds(f32_at(cpu, box + camera_box::extent_right), scale, f32_at(cpu, a)));
      clamp_framed_point<2>(cpu, b, sp + 0x20);
      widen_x(f32_at(cpu, b));
      store_f32(cpu, b + 4, ppc::fmadds(f32_at(cpu, box + camera_box::extent_bottom), scale, f32_at(cpu, a + 4)));
      clamp_framed_point<3>(cpu, b, sp + 0x18);
      widen_y(f32_at(cpu, b + 4));
      store_f32(cpu, b + 4, ppc::fmadds(f32_at(cpu, box + camera_box::extent_top), scale, f32_at(cpu, a + 4)));
      clamp_framed_point<4>(cpu, b, sp + 0x10);
      widen_y(f32_at(cpu, b + 4));
    }
  }
  if (r.gpr[30] == 0) {
    const u32 v = sp + 0x38;
    call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {v});
    const f64 half = f32_at(cpu, k - 0x7BA4);
    min_x = ppc::fsubs(f32_at(cpu, v), half);
    min_y = ppc::fsubs(f32_at(cpu, v + 4), half);
    max_x = ppc::fadds(half, f32_at(cpu, v));
    max_y = ppc::fadds(half, f32_at(cpu, v + 4));
  }
  f64 z = f32_at(cpu, r.gpr[29] + 0x20);
  if (z < f32_at(cpu, k - 0x7BCC)) z = ppc::fneg(z);
  f64 t;
  if (z < f32_at(cpu, k - 0x7BA0)) t = f32_at(cpu, k - 0x7BCC);
  else if (z > f32_at(cpu, k - 0x7B9C)) t = f32_at(cpu, k - 0x7BDC);
  else t = ppc::fdivs(ppc::fsubs(z, f32_at(cpu, k - 0x7BA0)), f32_at(cpu, k - 0x7B98));
  const u32 out = r.gpr[28];
  store_f32(cpu, out + kBoundsXMin, min_x);
  const f64 margin = ppc::fmadds(f32_at(cpu, k - 0x7B90), t, f32_at(cpu, k - 0x7B94));
  store_f32(cpu, out + kBoundsYMin, ppc::fsubs(min_y, margin));
  store_f32(cpu, out + kBoundsXMax, max_x);
  store_f32(cpu, out + kBoundsYMax, max_y);
  rt::write32(cpu, out + kBoundsValid, r.gpr[30]);
  store_f32(cpu, out + kBoundsDistance, z);
  for (u32 n = 26, off = 0x80; n < 32; ++n, off += 8) restore_fpr(cpu, n, off);
  leave_saved_frame(cpu, frame);
}

// The interest's x and y glide toward their targets, faster for a larger
// subject rectangle and slower for a larger zoom.
void Camera_80029AAC(Cpu& cpu) {
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 rate = cpu.regs.fpr[1].ps0;
  f64 size = 99999.0;
  if (rt::read32(cpu, bounds + kBoundsValid) != 0) {
    const f64 w = ppc::fsubs(f32_at(cpu, bounds + kBoundsXMax), f32_at(cpu, bounds + kBoundsXMin));
    const f64 h = ppc::fsubs(f32_at(cpu, bounds + kBoundsYMax), f32_at(cpu, bounds + kBoundsYMin));
    size = w > h ? w : h;
  }
  const u32 interest = x + camera_transform::interest;
  const u32 target = x + camera_transform::target_interest;
  const f64 dx = ppc::fsubs(f32_at(cpu, target), f32_at(cpu, interest));
  const f64 dy = ppc::fsubs(f32_at(cpu, target + 4), f32_at(cpu, interest + 4));
  const f64 slow = tuning(cpu, 0x2C);
  const f64 fast = tuning(cpu, 0x30);
  const f64 small = tuning(cpu, 0x34);
  const f64 large = tuning(cpu, 0x38);
  f64 n;
  if (size > large) n = fast;
  else if (size < small) n = slow;
  else n = ppc::fmadds(ppc::fsubs(fast, slow), ppc::fdivs(ppc::fsubs(size, small), ppc::fsubs(large, small)), slow);
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  const f64 zoom = f32_at(cpu, kCamera + camera::zoom_factor);
  const f64 v = zoom > tiny ? ppc::fdivs(1.0, zoom) : 1000.0;
  f64 w = ppc::fmuls(v, ppc::fmuls(n, rate));
  if (w > 1.0) w = 1.0;
  else if (w < tiny) w = tiny;
  store_f32(cpu, interest, ppc::fmadds(dx, w, f32_at(cpu, interest)));
  store_f32(cpu, interest + 4, ppc::fmadds(dy, w, f32_at(cpu, interest + 4)));
}

// The lower limit of a distance from the stage's zoom rate, then the upper
// one from its maximum depth (which wins where they cross): Caller's first
// two calls of each.
template <u32 Caller>
f64 limit_distance(Cpu& cpu, f64 d) {
  if (float_result<Caller, at::Stage_GetCamZoomRate, 0>(cpu) > d)
    d = float_result<Caller, at::Stage_GetCamZoomRate, 1>(cpu);
  if (d > float_result<Caller, at::Stage_GetCamMaxDepth, 0>(cpu))
    d = float_result<Caller, at::Stage_GetCamMaxDepth, 1>(cpu);
  return d;
}

// A guest function of one float (tanf, sinf, cosf, sqrtf) at x.
f64 float_of(Cpu& cpu, u32 target, f64 x) {
  cpu.regs.fpr[1] = {x, x};
  return float_result(cpu, target);
}

f64 tan_of(Cpu& cpu, f64 angle) { return float_of(cpu, at::tanf, angle); }

// The same as Caller's K-th call of it.
template <u32 Caller, u32 Target, u32 K>
f64 float_of(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1] = {x, x};
  return float_result<Caller, Target, K>(cpu);
}

template <u32 Caller, u32 K>
f64 tan_of(Cpu& cpu, f64 angle) {
  return float_of<Caller, at::tanf, K>(cpu, angle);
}

// The eye distance at which the subject rectangle fits the target field of view.
void Camera_80029BC4(Cpu& cpu) {
  constexpr u32 F = at::Camera_80029BC4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 deg = ppc::single_to_double(kDegree);
  const f64 tv = tan_of<F, 0>(cpu, ppc::fmuls(deg, f32_at(cpu, x + camera_transform::target_fov)));
  const f64 e = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsYMax), f32_at(cpu, bounds + kBoundsYMin)), tv);
  const f64 th = ppc::fmuls(f32_at(cpu, at::cm_803BCB64 + kDescAspect),
                            tan_of<F, 1>(cpu, ppc::fmuls(deg, f32_at(cpu, x + camera_transform::target_fov))));
  const f64 q = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsXMax), f32_at(cpu, bounds + kBoundsXMin)), th);
  store_f32(cpu, bounds + kBoundsDistance, limit_distance<F>(cpu, q > e ? q : e));
}

// The eye glides toward its target, by at most the whole way.
void Camera_80029C88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  const u32 x = cpu.regs.gpr[4];
  const u32 eye = x + camera_transform::eye;
  const u32 target = x + camera_transform::target_eye;
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, sp + 8 + i, ppc::fsubs(f32_at(cpu, target + i), f32_at(cpu, eye + i)));
  f64 f = ppc::fmuls(tuning(cpu, 0x3C), cpu.regs.fpr[1].ps0);
  if (1.0 < f) f = 1.0;
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, eye + i, ppc::fmadds(f32_at(cpu, sp + 8 + i), f, f32_at(cpu, eye + i)));
}

// A framing angle: the offset scaled by the stage's factor, in radians and
// negated, kept within the tuning table's limits (the upper one first).
f64 framing_angle(Cpu& cpu, f64 offset, f64 factor, u32 upper, u32 lower) {
  const f64 deg = ppc::single_to_double(kDegree);
  f64 a = ppc::fneg(ppc::fmuls(deg, ppc::fmuls(offset, factor)));
  if (a > ppc::fmuls(deg, tuning(cpu, upper))) a = ppc::fmuls(deg, tuning(cpu, upper));
  if (ppc::fmuls(deg, tuning(cpu, lower)) > a) a = ppc::fmuls(deg, tuning(cpu, lower));
  return a;
}

// The framing's K-th assert.
template <u32 K>
void assert_below_right_angle(Cpu& cpu, f64 angle, u32 line, u32 condition) {
  const f64 right_angle = ppc::fmuls(90.0, ppc::single_to_double(kDegree));
  if (!(right_angle > angle))
    call_from<at::Camera_80029CF8, at::__assert, K>(cpu, {kCameraSourceName, line, condition});
}

// The subject rectangle made into a target interest and eye: fitted to the
// field of view both ways, aimed by two angles that grow with the distance
// from the stage's camera offset, the distance within the stage's limits.
void Camera_80029CF8(Cpu& cpu) {
  constexpr u32 F = at::Camera_80029CF8;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 deg = ppc::single_to_double(kDegree);
  const auto fov = [&] { return ppc::fmuls(deg, f32_at(cpu, x + camera_transform::fov)); };
  const auto xmin = [&] { return f32_at(cpu, b + kBoundsXMin); };
  const auto xmax = [&] { return f32_at(cpu, b + kBoundsXMax); };
  const auto ymin = [&] { return f32_at(cpu, b + kBoundsYMin); };
  const auto ymax = [&] { return f32_at(cpu, b + kBoundsYMax); };
  call_from<F, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu, {sp + 0x24});
  const f64 w = ppc::fsubs(xmax(), xmin());
  const f64 h = ppc::fsubs(ymax(), ymin());
  const f64 s = w > h ? w : h;
  f64 k;
  if (s > tuning(cpu, 0x28)) k = tuning(cpu, 0x20);
  else if (tuning(cpu, 0x24) > s) k = tuning(cpu, 0x1C);
  else
    k = ppc::fmadds(ppc::fsubs(tuning(cpu, 0x20), tuning(cpu, 0x1C)),
                    ppc::fdivs(ppc::fsubs(s, tuning(cpu, 0x24)), ppc::fsubs(tuning(cpu, 0x28), tuning(cpu, 0x24))),
                    tuning(cpu, 0x1C));
  const f64 oy = f32_at(cpu, sp + 0x28);
  const f64 e = ppc::fadds(ppc::fsubs(ymin(), oy), ppc::fsubs(ymax(), oy));
  const f64 yc = ppc::fmadds(e, ppc::fsubs(0.5, k), oy);
  const f64 g = float_result(cpu, at::Stage_GetCamInfoX24);
  const f64 v = framing_angle(cpu, ppc::fadds(yc, tuning(cpu, 0x08)), g, 0x0C, 0x10);
  const f64 p = ppc::fadds(v, float_result(cpu, at::Stage_GetCamPanAngleRadians));
  const f64 up = ppc::fmadds(0.5, fov(), p);
  assert_below_right_angle<0>(cpu, up, 1274, kUpAngleCondition);
  const f64 dn = ppc::fmsubs(0.5, fov(), p);
  assert_below_right_angle<1>(cpu, dn, 1275, kDownAngleCondition);
  const f64 tu = tan_of<F, 0>(cpu, up);
  const f64 td = tan_of<F, 1>(cpu, dn);
  const f64 dv = ppc::fdivs(ppc::fsubs(ymax(), ymin()), ppc::fadds(tu, td));
  float_result(cpu, at::Stage_GetCamBoundsBottomOffset);
  float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  const f64 fy = ppc::fmuls(dv, tan_of<F, 2>(cpu, p));
  const u32 interest = x + camera_transform::target_interest;
  store_f32(cpu, interest + 4, ppc::fadds(fy, ppc::fnmsubs(dv, tu, ymax())));
  call_from<F, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu, {sp + 0x14});
  const f64 mx = ppc::fmuls(0.5, ppc::fadds(xmin(), xmax()));
  const f64 g2 = float_result(cpu, at::Stage_GetCamInfoX20);
  const f64 u = framing_angle(cpu, ppc::fsubs(mx, f32_at(cpu, sp + 0x14)), g2, 0x14, 0x18);
  const f64 l = ppc::fmsubs(0.5, fov(), u);
  assert_below_right_angle<2>(cpu, l, 1288, kLeftAngleCondition);
  const f64 r = ppc::fmadds(0.5, fov(), u);
  assert_below_right_angle<3>(cpu, r, 1289, kRightAngleCondition);
  const f64 aspect = f32_at(cpu, at::cm_803BCB64 + kDescAspect);
  const f64 tl = ppc::fmuls(aspect, tan_of<F, 3>(cpu, l));
  const f64 tr = ppc::fmuls(aspect, tan_of<F, 4>(cpu, r));
  const f64 dh = ppc::fdivs(ppc::fsubs(xmax(), xmin()), ppc::fadds(tl, tr));
  float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 fx = ppc::fmuls(aspect, ppc::fmuls(dh, tan_of<F, 5>(cpu, u)));
  store_f32(cpu, interest, ppc::fsubs(ppc::fnmsubs(dh, tl, xmax()), fx));
  store_f32(cpu, interest + 8, 0.0);
  const f64 d = limit_distance<F>(cpu, dv > dh ? dv : dh);
  const u32 eye = x + camera_transform::target_eye;
  store_f32(cpu, eye, ppc::fadds(f32_at(cpu, interest), fx));
  store_f32(cpu, eye + 4, ppc::fsubs(f32_at(cpu, interest + 4), fy));
  store_f32(cpu, eye + 8, ppc::fadds(f32_at(cpu, interest + 8), d));
}

// The quake turned into this frame's screen shift in world units at the
// depth of the play plane; the pending offset is used up.
void Camera_ApplyQuake(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const auto scaled = [&](f64 v, u32 factor) { return ppc::fmuls(v, f32_at(cpu, factor)); };
  f64 ax = scaled(f32_at(cpu, kCamera + camera::quake_offset_x), kCamera + camera::quake_scale);
  f64 ay = scaled(f32_at(cpu, kCamera + camera::quake_offset_y), kCamera + camera::quake_scale);
  ax = ppc::fmuls(ax, 10.0);
  ay = ppc::fmuls(ay, 10.0);
  if (call_from<kBody, at::gm_IsCurrently1PMode_inline>(cpu) != 0) {
    ax = scaled(ax, kTuning + 0xE8);
    ay = scaled(ay, kTuning + 0xE8);
  }
  ax = scaled(ax, kCamera + camera::zoom_factor);
  ay = scaled(ay, kCamera + camera::zoom_factor);
  const f64 half_fov =
      ppc::frsp(ppc::fmuls(0.5, ppc::fmuls(ppc::single_to_double(kDegree), f32_at(cpu, x + camera_transform::fov))));
  const f64 t = tan_of(cpu, half_fov);
  const f64 d = ppc::fmuls(f32_at(cpu, bounds + kBoundsDistance), t);
  const auto extent = [&](u32 k, u32 low) {
    const u32 span = u32(i32(i16(rt::read16(cpu, low + 2))) - i32(i16(rt::read16(cpu, low))));
    return ppc::frsp(int_to_float<at::Camera_ApplyQuake>(cpu, k, span, true));
  };
  const f64 w = extent(0, at::cm_803BCB64 + kDescViewportX);
  const f64 wx = ppc::fmuls(f32_at(cpu, at::cm_803BCB64 + kDescAspect), ppc::fdivs(d, ppc::fmuls(0.5, w)));
  const f64 h = extent(1, at::cm_803BCB64 + kDescViewportY);
  const f64 wy = ppc::fdivs(d, ppc::fmuls(0.5, h));
  const f64 z = float_result<at::Camera_ApplyQuake, at::Stage_GetCamZoomRate, 0>(cpu);
  const f64 range = ppc::fsubs(float_result(cpu, at::Stage_GetCamMaxDepth), z);
  f64 n = 0.5;
  if (!(range < ppc::single_to_double(0x3A83126F))) {
    const f64 z2 = float_result<at::Camera_ApplyQuake, at::Stage_GetCamZoomRate, 1>(cpu);
    n = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsDistance), z2), range);
  }
  const f64 fy = ppc::fmadds(n, ppc::fsubs(tuning(cpu, 0x5C), tuning(cpu, 0x54)), tuning(cpu, 0x54));
  const f64 fx = ppc::fmadds(n, ppc::fsubs(tuning(cpu, 0x60), tuning(cpu, 0x58)), tuning(cpu, 0x58));
  const f64 sx = ppc::frsp(ppc::fmuls(fx, ppc::fmuls(ax, wx)));
  const f64 sy = ppc::frsp(ppc::fmuls(fy, ppc::fmuls(ay, wy)));
  call_f1_f2(cpu, at::Camera_80030DE4, sx, sy);
  store_f32(cpu, kCamera + camera::quake_offset_x, 0.0);
  store_f32(cpu, kCamera + camera::quake_offset_y, 0.0);
}

// The quakes aged by a frame: the requests moved to the previous frame's
// table, the countdowns run down, the kind-1 object freed when its time is up.
void Camera_UpdateQuakes(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  for (u32 i = 0; i < kQuakeRequests; ++i) {
    const u32 request = kCamera + camera::quake_requests + kQuakeRequestSize * i;
    rt::guest_memmove(cpu, kCamera + camera::quake_requests_prev + kQuakeRequestSize * i, request, kQuakeRequestSize);
    rt::write32(cpu, request + kQuakeRequestKind, 0);
  }
  bool running = false;
  for (u32 k = 0; k < 5; ++k) {
    const u32 timer = kCamera + camera::quake_timer + 4 * k;
    const u32 left = rt::read32(cpu, timer);
    if (left == 0) continue;
    rt::write32(cpu, timer, left - 1);
    running = true;
  }
  if (running && rt::read32(cpu, kCamera + camera::quake_gobj) != 0 &&
      rt::read32(cpu, kCamera + camera::quake_timer + 4) == 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {rt::read32(cpu, kCamera + camera::quake_gobj)});
    rt::write32(cpu, kCamera + camera::quake_gobj, 0);
  }
}

void Camera_SetQuakeOffset(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::quake_offset_x, cpu.regs.fpr[1].ps0);
  store_f32(cpu, kCamera + camera::quake_offset_y, cpu.regs.fpr[2].ps0);
}

// One frustum corner ray of the bounds correction: opened by the half
// angles, squeezed by the aspect, turned to the view direction, and cast
// onto the plane z = 0 from the target eye (or marked as a miss).
template <u32 C>
void cast_corner(Cpu& cpu, u32 corner, f64 x_angle, f64 y_angle, u32 miss_bit) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002A768;
  const auto rotate = [&](u32 axis, f64 angle) {
    r.gpr[3] = corner;
    r.gpr[4] = axis;
    r.fpr[1] = {angle, angle};
  };
  rotate(1, x_angle);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C>(cpu);
  if (C == 1) r.fpr[31].ps0 = ppc::fneg(r.fpr[30].ps0);
  rotate(2, y_angle);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 1>(cpu);
  if (C == 0) r.gpr[27] = at::cm_803BCB64 + kDescAspect;
  store_f32(cpu, corner, ppc::fmuls(f32_at(cpu, corner), f32_at(cpu, r.gpr[27])));
  call_from<F, at::lbVector_Normalize, C + 1>(cpu, {corner});
  rotate(1, r.fpr[28].ps0);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 2>(cpu);
  rotate(2, r.fpr[29].ps0);
  call_guest_at_bl_or_last<F, at::lbVector_Rotate, 4 * C + 3>(cpu);
  const u32 eye = r.gpr[28] + camera_transform::target_eye;
  if (!(f32_at(cpu, corner + 8) < f32_at(cpu, r.gpr[2] - 31604))) {
    r.gpr[30] |= miss_bit;
    return;
  }
  const f64 s = ppc::fdivs(ppc::fneg(f32_at(cpu, eye + 8)), f32_at(cpu, corner + 8));
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, corner + i, ppc::fmuls(f32_at(cpu, corner + i), s));
  call_from<F, at::lbVector_Add, C>(cpu, {corner, eye});
}

// A bound getter's value at its K-th call site.
template <u32 Getter, u32 K>
f64 bound_at(Cpu& cpu) {
  call_guest_at_bl_or_last<at::Camera_8002A768, Getter, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The bounds tests of the corners that reached the plane, against the
// getters of one path (camera bounds or blast zones).
template <u32 Left, u32 Right, u32 Top, u32 Bottom>
void test_corners(Cpu& cpu, u32 sp) {
  rt::Regs& r = cpu.regs;
  const u32 a = sp + 64, b = sp + 52, c = sp + 40, d = sp + 28;
  const auto left = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p) < first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p));
    if (diff > r.fpr[31].ps0) {
      r.fpr[31].ps0 = diff;
      r.gpr[31] |= 4;
    }
  };
  const auto right = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p) > first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p));
    if (diff < r.fpr[29].ps0) {
      r.fpr[29].ps0 = diff;
      r.gpr[31] |= 8;
    }
  };
  const auto top = [&](u32 p, auto first, auto second, bool fresh) {
    if (!(f32_at(cpu, p + 4) > first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p + 4));
    const f64 against = fresh ? f32_at(cpu, r.gpr[2] - 31692) : r.fpr[28].ps0;
    if (diff < against) {
      r.fpr[28].ps0 = diff;
      r.gpr[31] |= 1;
    }
  };
  const auto bottom = [&](u32 p, auto first, auto second) {
    if (!(f32_at(cpu, p + 4) < first())) return;
    const f64 diff = ppc::fsubs(second(), f32_at(cpu, p + 4));
    if (diff > r.fpr[30].ps0) {
      r.fpr[30].ps0 = diff;
      r.gpr[31] |= 2;
    }
  };
  if ((r.gpr[30] & 1) == 0) {
    left(a, [&] { return bound_at<Left, 0>(cpu); }, [&] { return bound_at<Left, 1>(cpu); });
    top(a, [&] { return bound_at<Top, 0>(cpu); }, [&] { return bound_at<Top, 1>(cpu); }, true);
  }
  if ((r.gpr[30] & 2) == 0) {
    right(b, [&] { return bound_at<Right, 0>(cpu); }, [&] { return bound_at<Right, 1>(cpu); });
    top(b, [&] { return bound_at<Top, 2>(cpu); }, [&] { return bound_at<Top, 3>(cpu); }, false);
  }
  if ((r.gpr[30] & 4) == 0) {
    left(c, [&] { return bound_at<Left, 2>(cpu); }, [&] { return bound_at<Left, 3>(cpu); });
    bottom(c, [&] { return bound_at<Bottom, 0>(cpu); }, [&] { return bound_at<Bottom, 1>(cpu); });
  }
  if ((r.gpr[30] & 8) == 0) {
    right(d, [&] { return bound_at<Right, 2>(cpu); }, [&] { return bound_at<Right, 3>(cpu); });
    bottom(d, [&] { return bound_at<Bottom, 2>(cpu); }, [&] { return bound_at<Bottom, 3>(cpu); });
  }
}

// A transform's planned view kept inside the stage: the frustum's corners
// cast onto the play plane, and the target eye and interest moved together
// by the overshoot past the camera bounds (r4 = 0) or the blast zones.
void Camera_8002A768(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002A768;
  const SavedFrame frame = enter_saved_frame(cpu, 160, 27, 108);
  for (u32 n = 28, off = 128; n < 32; ++n, off += 8) save_fpr(cpu, n, off);
  const u32 sp = r.gpr[1];
  const u32 k = r.gpr[2];
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  const u32 x = r.gpr[28];
  r.gpr[30] = 0;
  r.gpr[31] = 0;
  copy_words(cpu, sp + 76, at::cm_WorldForward);
  const f64 h = ppc::fmuls(f32_at(cpu, k - 31664), ppc::fmuls(f32_at(cpu, k - 31616), f32_at(cpu, x + camera_transform::target_fov)));
  r.fpr[30] = {h, h};
  const u32 dir = sp + 88;
  call_from<F, at::lbVector_Diff>(cpu, {x + camera_transform::target_interest, x + camera_transform::target_eye, dir});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {dir});
  r.fpr[1].ps0 = f32_at(cpu, dir + 4);
  r.fpr[2].ps0 = ppc::fneg(f32_at(cpu, dir + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 0>(cpu);
  r.fpr[28].ps0 = r.fpr[1].ps0;
  r.fpr[1].ps0 = ppc::fneg(f32_at(cpu, dir));
  r.fpr[2].ps0 = ppc::fneg(f32_at(cpu, dir + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 1>(cpu);
  r.fpr[29].ps0 = r.fpr[1].ps0;
  for (const u32 off : {28u, 40u, 52u, 64u}) copy_words(cpu, sp + off, off == 28 ? sp + 76 : sp + off - 12);
  cast_corner<0>(cpu, sp + 64, h, h, 1);
  cast_corner<1>(cpu, sp + 52, h, ppc::fneg(h), 2);
  cast_corner<2>(cpu, sp + 40, r.fpr[31].ps0, h, 4);
  cast_corner<3>(cpu, sp + 28, r.fpr[31].ps0, r.fpr[31].ps0, 8);
  const f64 start = f32_at(cpu, k - 31692);
  r.fpr[28] = {start, start};
  r.fpr[29].ps0 = start;
  r.fpr[30].ps0 = start;
  r.fpr[31].ps0 = start;
  if (r.gpr[29] == 0)
    test_corners<at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, at::Stage_GetCamBoundsTopOffset,
                 at::Stage_GetCamBoundsBottomOffset>(cpu, sp);
  else
    test_corners<at::Stage_GetBlastZoneLeftOffset, at::Stage_GetBlastZoneRightOffset, at::Stage_GetBlastZoneTopOffset,
                 at::Stage_GetBlastZoneBottomOffset>(cpu, sp);
  if (r.gpr[31] != 0) {
    const u32 c = sp + 16;
    copy_words(cpu, c, at::cm_803B73C4);
    const f64 half = f32_at(cpu, k - 31664);
    const u32 m = r.gpr[31];
    r.gpr[5] = m & 4;
    if ((m & 12) == 12) store_f32(cpu, c, ppc::fmuls(half, ppc::fadds(r.fpr[31].ps0, r.fpr[29].ps0)));
    else if ((m & 4) != 0) store_f32(cpu, c, r.fpr[31].ps0);
    else if ((m & 8) != 0) store_f32(cpu, c, r.fpr[29].ps0);
    if ((m & 3) == 3) store_f32(cpu, c + 4, ppc::fmuls(half, ppc::fadds(r.fpr[30].ps0, r.fpr[28].ps0)));
    else if ((m & 1) != 0) store_f32(cpu, c + 4, r.fpr[28].ps0);
    else if ((m & 2) != 0) store_f32(cpu, c + 4, r.fpr[30].ps0);
    const f64 apply = f32_at(cpu, k - 31708);
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, c + i, ppc::fmuls(f32_at(cpu, c + i), apply));
    call_from<F, at::lbVector_Add, 4>(cpu, {x + camera_transform::target_eye, c});
    call_from<F, at::lbVector_Add, 5>(cpu, {x + camera_transform::target_interest, c});
  }
  for (u32 n = 28, off = 128; n < 32; ++n, off += 8) restore_fpr(cpu, n, off);
  leave_saved_frame(cpu, frame);
}

// The eye floor of the current stage: the stage's own height function, or
// the most negative single where the stage has none. The lookup is written
// out where it is used: Caller's K-th lookup (kBody: its only one).
template <u32 Caller = kBody, u32 K = 0>
f64 stage_eye_floor(Cpu& cpu) {
  const auto floor_of = [&]<u32 Target>() {
    if constexpr (Caller == kBody)
      return float_result(cpu, Target);
    else
      return float_result<Caller, Target, K>(cpu);
  };
  switch (rt::read32(cpu, kStageId)) {
    case 2: return floor_of.template operator()<at::grCastle_801D0FF0>();
    case 5: return floor_of.template operator()<at::grGarden_80203624>();
    case 8: return floor_of.template operator()<at::grQuarnth_801DCCC8>();
    case 14: return floor_of.template operator()<at::grPelvorn_801E2FCC>();
    case 31: return floor_of.template operator()<at::grRuroviRoute_802087B0>();
    case 67: return floor_of.template operator()<at::grHomeRun_8021EF10>();
    default: return ppc::single_to_double(0xFF7FFFFF);
  }
}

// Caller's K-th call of Target with r3 = object and f1 = value.
template <u32 Caller, u32 Target, u32 K>
void call_with_f1(Cpu& cpu, u32 object, f64 value) {
  cpu.regs.fpr[1] = {value, value};
  call_from<Caller, Target, K>(cpu, {object});
}

// The view of `eye` with the screen shift added and the stage's eye floor.
void shifted_copy(Cpu& cpu, u32 local, u32 src) {
  rt::guest_memmove(cpu, local, src, 12);
  store_f32(cpu, local, ppc::fadds(f32_at(cpu, local), f32_at(cpu, kCamera + camera::screen_shift_x)));
  store_f32(cpu, local + 4, ppc::fadds(f32_at(cpu, local + 4), f32_at(cpu, kCamera + camera::screen_shift_y)));
}

// One transform handed to an engine camera: field of view, the interest and
// the eye with the screen shift added, the eye kept above the stage's floor.
void Camera_8002AF68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 local = cpu.regs.gpr[1] + 0x14;
  const u32 cobj = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  call_with_f1<kBody, at::TUL_CObjSetFov, 0>(cpu, cobj, f32_at(cpu, x + camera_transform::fov));
  shifted_copy(cpu, local, x + camera_transform::interest);
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {cobj, local});
  shifted_copy(cpu, local, x + camera_transform::eye);
  const f64 floor = stage_eye_floor(cpu);
  if (floor > f32_at(cpu, local + 4)) store_f32(cpu, local + 4, floor);
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {cobj, local});
}

// A saved view (field of view, interest, eye) handed to the main engine
// camera: the hand-over's K-th view (modes 7, 8, then the common tail).
template <u32 K>
void hand_view(Cpu& cpu, u32 cobj, u32 fov, u32 interest, u32 eye) {
  constexpr u32 F = at::Camera_8002A4AC;
  call_with_f1<F, at::TUL_CObjSetFov, K>(cpu, cobj, f32_at(cpu, fov));
  call_from<F, at::TUL_CObjSetInterest, K>(cpu, {cobj, interest});
  call_from<F, at::TUL_CObjSetEyePosition, K>(cpu, {cobj, eye});
}

// The hand-over's K-th planes (modes 0 and 4, mode 5, the common tail).
template <u32 K>
void hand_planes(Cpu& cpu, u32 cobj, f64 near, f64 far) {
  constexpr u32 F = at::Camera_8002A4AC;
  call_with_f1<F, at::TUL_CObjSetNear, K>(cpu, cobj, near);
  call_with_f1<F, at::TUL_CObjSetFar, K>(cpu, cobj, far);
}

// The camera record handed to the engine cameras as the mode asks.
// Every mode has its own calls, in the order of the modes 0 and 4, 5, 1,
// 7, 8 and the common tail.
void Camera_8002A4AC(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002A4AC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 cobj = rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object);
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  const u32 main = kCamera + camera::transform;
  const auto record_planes = [&]<u32 K>() {
    hand_planes<K>(cpu, cobj, f32_at(cpu, kCamera + camera::near), f32_at(cpu, kCamera + camera::far));
  };
  u32 eye = main + camera_transform::eye;
  switch (mode) {
    case 0:
    case 4:
      call_from<F, at::Camera_8002AF68, 0>(cpu, {cobj, main});
      call_from<F, at::Camera_8002AF68, 1>(cpu, {rt::read32(cpu, at::cm_804D6464), kCamera + camera::aux_transform});
      record_planes.template operator()<0>();
      return;
    case 5:
      call_from<F, at::Camera_8002AF68, 2>(cpu, {cobj, main});
      record_planes.template operator()<1>();
      return;
    case 7: hand_view<0>(cpu, cobj, at::cm_80453004 + 0x38, at::cm_80453004 + 0x20, at::cm_80453004 + 0x2C); return;
    case 8: hand_view<1>(cpu, cobj, at::cm_80453004 + 0x54, at::cm_80453004 + 0x3C, at::cm_80453004 + 0x48); return;
    case 1: {
      eye = cpu.regs.gpr[1] + 0x18;
      rt::guest_memmove(cpu, eye, main + camera_transform::eye, 12);
      if (stage_eye_floor<F, 0>(cpu) > f32_at(cpu, eye + 4)) store_f32(cpu, eye + 4, stage_eye_floor<F, 1>(cpu));
      break;
    }
    case 2:
    case 3:
    case 6: break;
    default: return;
  }
  hand_view<2>(cpu, cobj, main + camera_transform::fov, main + camera_transform::interest, eye);
  hand_planes<2>(cpu, cobj, ppc::single_to_double(0x3DCCCCCD), 16384.0);
}

// The single-player zoom: the second stick of slot 0's controller moves the
// factor; released, it holds for a while, then drifts to a limit.
void Camera_8002B0E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<kBody, at::gm_IsCurrently1PMode_inline>(cpu) == 0) return;
  if (!(f32_at(cpu, kCamera + camera::zoom_base_distance) > 0.0)) return;
  const u32 port = call_from<kBody, at::Player_GetPadPort>(cpu, {0}) & 0xFF;
  const f64 v = f32_at(cpu, at::TUL_PadCopyStatus + kPadStatusSize * port + kPadSubstickY);
  f64 n;
  if (ppc::single_to_double(0x3F59999A) > ppc::fabs(v)) {
    const i16 hold = i16(rt::read16(cpu, kCamera + camera::zoom_countdown));
    if (hold <= 0) {
      n = tuning(cpu, 0xE4);
    } else {
      rt::write16(cpu, kCamera + camera::zoom_countdown, u16(hold - 1));
      n = 0.0;
    }
  } else {
    rt::write16(cpu, kCamera + camera::zoom_countdown, u16(float_to_int<at::Camera_8002B0E0>(cpu, 0, tuning(cpu, 0xE0))));
    n = v;
  }
  const u32 factor = kCamera + camera::zoom_factor;
  store_f32(cpu, factor, ppc::fnmsubs(n, tuning(cpu, 0xD4), f32_at(cpu, factor)));
  if (tuning(cpu, 0xDC) > f32_at(cpu, factor)) store_f32(cpu, factor, tuning(cpu, 0xDC));
  else if (f32_at(cpu, factor) > tuning(cpu, 0xD8)) store_f32(cpu, factor, tuning(cpu, 0xD8));
}

// The camera-bone position of a slot's fighter when its subject counts and
// lies within the stage's camera bounds, else 0: the zoom's K-th such test
// (only the first also asks whether the fighter is dead).
template <u32 K, bool AliveOnly>
u32 zoom_point(Cpu& cpu, u32 slot) {
  constexpr u32 F = at::Camera_8002B1F8;
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {slot});
  if (entity == 0) return 0;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity});
  if (box == 0 || call_from<F, at::Camera_8002928C, K>(cpu, {box}) == 0) return 0;
  if (call_from<F, at::Camera_80029124, K>(cpu, {box + camera_box::bone_pos, 0}) != 0) return 0;
  if constexpr (AliveOnly)
    if (call_from<kBody, at::ftLib_IsDead>(cpu, {entity}) != 0) return 0;
  return box + camera_box::bone_pos;
}

void scale_vec3(Cpu& cpu, u32 v, f64 s) {
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), s));
}

// The zoom applied to a framed transform: the interest pulled toward the
// player's fighter, the eye on the same line at the zoomed distance.
void Camera_8002B1F8(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002B1F8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 x = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[1] + 0x0C;
  if (f32_at(cpu, kCamera + camera::zoom_factor) == 1.0) return;
  u32 point = zoom_point<0, true>(cpu, 0);
  if (point == 0 && call_from<kBody, at::Player_GetPlayerCharacter>(cpu, {1}) == 31)
    point = zoom_point<1, false>(cpu, 1);
  if (point == 0) return;
  const u32 interest = x + camera_transform::target_interest;
  const u32 eye = x + camera_transform::target_eye;
  call_from<F, at::lbVector_Diff, 0>(cpu, {interest, point, v});
  const f64 c = f32_at(cpu, kCamera + camera::zoom_factor);
  scale_vec3(cpu, v, ppc::fmuls(c, c));
  call_from<F, at::lbVector_Add, 0>(cpu, {v, point});
  rt::guest_memmove(cpu, interest, v, 12);
  call_from<F, at::lbVector_Diff, 1>(cpu, {eye, interest, v});
  const f64 s = ppc::fmuls(f32_at(cpu, kCamera + camera::zoom_base_distance), f32_at(cpu, kCamera + camera::zoom_factor));
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  scale_vec3(cpu, v, s);
  call_from<F, at::lbVector_Add, 1>(cpu, {v, interest});
  rt::guest_memmove(cpu, eye, v, 12);
}

// The first of the four pads whose stick (x at `axis`, y after it) is out of
// the dead zone, its signed values into fx and fy, or false; `port_reg`
// counts the ports as the guest does.
bool moved_stick(Cpu& cpu, u32 axis, u32 port_reg, u32 fx, u32 fy) {
  rt::Regs& r = cpu.regs;
  const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
  const f64 dead = f32_at(cpu, r.gpr[2] - 31596);
  r.fpr[1] = {rest, rest};
  r.fpr[0] = {dead, dead};
  r.gpr[0] = at::TUL_PadCopyStatus;
  for (u32 i = 0; i < 4; ++i) {
    r.gpr[4] = kPadStatusSize * i;
    if (port_reg == 5) r.gpr[5] = i;
    r.gpr[3] = r.gpr[0] + r.gpr[4];
    f64 x = f32_at(cpu, r.gpr[3] + axis);
    if (port_reg == 4) r.gpr[4] = i;
    f64 y = f32_at(cpu, r.gpr[3] + axis + 4);
    r.fpr[3].ps0 = y;
    ppc::fcmp(r, 0, x, rest);
    r.fpr[fx].ps0 = x;
    r.fpr[fy].ps0 = y;
    if (x < rest) x = ppc::fneg(x);
    r.fpr[2].ps0 = x;
    ppc::fcmp(r, 0, x, dead);
    if (x > dead) return true;
    ppc::fcmp(r, 0, y, rest);
    if (y < rest) y = ppc::fneg(y);
    r.fpr[3].ps0 = y;
    ppc::fcmp(r, 0, y, dead);
    if (y > dead) return true;
  }
  r.gpr[port_reg] = 4;
  return false;
}

// One pad (r4 = 0 to 3), the first moved sticks of any pad (4) or none (5)
// into the camera pad input record at r3.
void Camera_8002B694(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 selector = r.gpr[4];
  ppc::cmpw(r, 0, selector, 5);
  const SavedFrame frame = enter_saved_frame(cpu, 40, 30, 32);
  r.gpr[30] = r.gpr[3];
  const u32 rec = r.gpr[30];
  // The button masks; the any-pad path's calls come first in the code.
  const auto store_mask = [&](u32 offset) {
    rt::write32(cpu, rec + offset + 4, r.gpr[4]);
    rt::write32(cpu, rec + offset, r.gpr[3]);
  };
  if (selector == 5) {
    const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
    r.fpr[0] = {rest, rest};
    r.gpr[0] = 0;
    for (u32 i = 0; i < 16; i += 4) store_f32(cpu, rec + i, rest);
    for (const u32 off : {0x1Cu, 0x18u, 0x14u, 0x10u}) rt::write32(cpu, rec + off, 0);
  } else if (ppc::cmpw(r, 0, selector, 4); selector == 4) {
    // Each stick from the first pad that moved it, at rest when none did.
    const auto scan = [&](u32 axis, u32 port_reg, u32 fx, u32 fy) {
      r.gpr[port_reg] = 0;
      moved_stick(cpu, axis, port_reg, fx, fy);
      ppc::cmpw(r, 0, r.gpr[port_reg], 4);
      if (r.gpr[port_reg] != 4) return;
      const f64 rest = f32_at(cpu, r.gpr[2] - 31692);
      r.fpr[fy] = {rest, rest};
      r.fpr[fx].ps0 = rest;
    };
    r.gpr[3] = 0;
    scan(0x20, 4, 4, 5);
    scan(0x28, 5, 6, 7);
    store_f32(cpu, rec, r.fpr[4].ps0);
    store_f32(cpu, rec + 4, r.fpr[5].ps0);
    store_f32(cpu, rec + 8, r.fpr[6].ps0);
    store_f32(cpu, rec + 12, r.fpr[7].ps0);
    r.gpr[3] = 4;
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsPressed, 0>(cpu);
    store_mask(0x10);
    r.gpr[3] = 4;
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsTriggered, 0>(cpu);
    store_mask(0x18);
  } else {
    r.gpr[31] = selector & 0xFF;
    r.gpr[3] = 0x804C0000;
    r.gpr[0] = at::TUL_PadCopyStatus;
    r.gpr[4] = r.gpr[0] + kPadStatusSize * r.gpr[31];
    const u32 status = r.gpr[4];
    for (u32 i = 0; i < 16; i += 4) {
      const f64 v = f32_at(cpu, status + 0x20 + i);
      r.fpr[0] = {v, v};
      store_f32(cpu, rec + i, v);
    }
    r.gpr[3] = r.gpr[31];
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsPressed, 1>(cpu);
    store_mask(0x10);
    r.gpr[3] = r.gpr[31];
    call_guest_at_bl_or_last<at::Camera_8002B694, at::gm_GetButtonsTriggered, 1>(cpu);
    store_mask(0x18);
  }
  leave_saved_frame(cpu, frame);
}


// The next player slot from r3 by the step r4 whose player has an entity, or
// kStagePointSlot past either end.
void Camera_8002BA00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 slot = cpu.regs.gpr[3];
  const i32 step = i32(cpu.regs.gpr[4]);
  u32& result = cpu.regs.gpr[3];
  if (slot == camera::kStagePointSlot) {
    if (step == 0) {
      result = camera::kStagePointSlot;
      return;
    }
    slot = step > 0 ? 0 : 5;
  } else {
    slot += u32(step);
    if (slot > 5) {
      result = camera::kStagePointSlot;
      return;
    }
  }
  if (call_from<at::Camera_8002BA00, at::Player_GetEntity, 0>(cpu, {slot}) != 0) {
    result = slot;
    return;
  }
  slot += u32(step);
  if (slot > 5) {
    result = camera::kStagePointSlot;
    return;
  }
  if (call_from<at::Camera_8002BA00, at::Player_GetEntity, 1>(cpu, {slot}) != 0) {
    result = slot;
    return;
  }
  call_from<kBody, at::Camera_8002BA00>(cpu, {slot, u32(step)});
}

void negate_vec3(Cpu& cpu, u32 v) { scale_vec3(cpu, v, -1.0); }

// A turn or zoom rate: a linear function of the offset's length.
f64 length_rate(Cpu& cpu, f64 length, u32 slope, u32 base) {
  return ppc::fmadds(length, tuning(cpu, slope), tuning(cpu, base));
}

// The viewing distance changed by the input in f1 and kept within its
// limits, the eye offset rebuilt at that length.
void Camera_8002BAA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const f64 z = cpu.regs.fpr[1].ps0;
  const u32 v = cpu.regs.gpr[1] + 0x18;
  const u32 distance = kCamera + camera::follow_distance;
  rt::guest_memmove(cpu, v, kCamera + camera::focus_eye_offset, 12);
  negate_vec3(cpu, v);
  const f64 vx = f32_at(cpu, v), vy = f32_at(cpu, v + 4), vz = f32_at(cpu, v + 8);
  const f64 q = ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  const f64 length = guest_sqrtf(q);
  if (1.0 > length) {
    store_f32(cpu, v + 4, 0.0);
    store_f32(cpu, v, 0.0);
    store_f32(cpu, v + 8, 1.0);
    store_f32(cpu, distance, 10.0);
  }
  store_f32(cpu, distance, ppc::fmadds(z, length_rate(cpu, length, 0x9C, 0xA0), f32_at(cpu, distance)));
  const u32 min = kCamera + kDistanceMin;
  const u32 max = kCamera + kDistanceMax;
  if (f32_at(cpu, min) > f32_at(cpu, distance)) store_f32(cpu, distance, f32_at(cpu, min));
  else if (f32_at(cpu, distance) > f32_at(cpu, max)) store_f32(cpu, distance, f32_at(cpu, max));
  const f64 c = f32_at(cpu, distance);
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  scale_vec3(cpu, v, c);
  negate_vec3(cpu, v);
  rt::guest_memmove(cpu, kCamera + camera::focus_eye_offset, v, 12);
}

// The right and up directions of a viewing direction; a nearly vertical
// direction is snapped straight up (r3 = 1) or down (r3 = -1).
void Camera_8002BC78(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002BC78;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 f = cpu.regs.gpr[3];
  const u32 u = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const f64 pole = ppc::single_to_double(0x3F7FBE77);
  i32 result = 0;
  if (f32_at(cpu, f + 4) > pole) result = 1;
  else if (ppc::fneg(pole) > f32_at(cpu, f + 4)) result = -1;
  if (result != 0) {
    store_f32(cpu, f + 4, f64(result));
    store_f32(cpu, f + 8, 0.0);
    store_f32(cpu, f, 0.0);
    rt::guest_memmove(cpu, u, kCamera + camera::follow_up, 12);
  }
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {u, f, r});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {r});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {f, r, u});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {u});
  cpu.regs.gpr[3] = u32(result);
}

// The eye offset turned about the interest by the horizontal input in f1 and
// the vertical one in f2, its length kept; no vertical turn past a pole.
void Camera_8002BD88(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002BD88;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  f64 a = cpu.regs.fpr[1].ps0;
  f64 b = cpu.regs.fpr[2].ps0;
  const u32 p = sp + 0x10, r = sp + 0x1C, f = sp + 0x28, u = sp + 0x34;
  rt::guest_memmove(cpu, u, at::cm_WorldUp, 12);
  rt::guest_memmove(cpu, p, kCamera + camera::focus_eye_offset, 12);
  rt::guest_memmove(cpu, f, p, 12);
  negate_vec3(cpu, f);
  call_from<F, at::lbVector_Normalize, 0>(cpu, {f});
  const f64 length = cpu.regs.fpr[1].ps0;
  if (1.0 > length) {
    store_f32(cpu, f + 4, 0.0);
    store_f32(cpu, f, 0.0);
    store_f32(cpu, f + 8, 1.0);
    store_f32(cpu, kCamera + camera::follow_distance, 10.0);
  }
  const i32 pole = i32(call_from<kBody, at::Camera_8002BC78>(cpu, {f, u, r}));
  if (pole == -1) {
    a = 0.0;
    if (0.0 < b) b = 0.0;
  } else if (pole == 1) {
    a = 0.0;
    if (0.0 > b) b = 0.0;
  }
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {u, f, r});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {r});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {f, r, u});
  call_from<F, at::lbVector_Normalize, 2>(cpu, {u});
  rt::guest_memmove(cpu, kCamera + camera::follow_up, u, 12);
  if (nonzero(b)) {
    scale_vec3(cpu, u, ppc::fmuls(b, length_rate(cpu, length, 0xBC, 0xC0)));
    call_from<F, at::lbVector_Add, 0>(cpu, {p, u});
  }
  if (nonzero(a)) {
    scale_vec3(cpu, r, ppc::fneg(ppc::fmuls(a, length_rate(cpu, length, 0xBC, 0xC0))));
    call_from<F, at::lbVector_Add, 1>(cpu, {p, r});
  }
  const f64 c = f32_at(cpu, kCamera + camera::follow_distance);
  call_from<F, at::lbVector_Normalize, 3>(cpu, {p});
  scale_vec3(cpu, p, c);
  rt::guest_memmove(cpu, kCamera + camera::focus_eye_offset, p, 12);
}

// The free-look state restarted about a new subject: no look offset, the eye
// behind and above, level up vector, the distance from the base (three times
// it for the free camera).
void reset_free_look(Cpu& cpu, f64 base, u32 slot) {
  constexpr std::pair<u32, u32> words[] = {{0x31C, 0},          {0x318, 0}, {0x314, 0},          {0x320, 0},
                                           {0x324, 0x40A00000}, {0x328, 0x41A00000}, {0x334, 0}, {0x338, 0x3F800000},
                                           {0x33C, 0}};
  for (const auto& [offset, bits] : words) rt::write32(cpu, kCamera + offset, bits);
  store_f32(cpu, kCamera + camera::follow_distance, slot == camera::kStagePointSlot ? ppc::fmuls(3.0, base) : base);
}

// The look offset panned along the view's up and side directions by f2 and f1.
void Camera_8002C010(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002C010;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const f64 across = cpu.regs.fpr[1].ps0;
  const f64 upward = cpu.regs.fpr[2].ps0;
  const u32 u = sp + 0x2C, v = sp + 0x20, side = sp + 0x14;
  rt::guest_memmove(cpu, u, kPanUp, 12);
  rt::guest_memmove(cpu, v, kCamera + camera::focus_eye_offset, 12);
  negate_vec3(cpu, v);
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  f64 length = cpu.regs.fpr[1].ps0;
  if (length < 1.0) {
    store_f32(cpu, v + 4, 0.0);
    store_f32(cpu, v, 0.0);
    store_f32(cpu, v + 8, 1.0);
    store_f32(cpu, kCamera + camera::follow_distance, 1.0);
    length = 1.0;
  }
  call_from<kBody, at::Camera_8002BC78>(cpu, {v, u, side});
  const u32 look = kCamera + camera::focus_interest_offset;
  if (nonzero(upward)) {
    scale_vec3(cpu, u, ppc::fmuls(upward, length_rate(cpu, length, 0xB4, 0xB8)));
    call_from<F, at::lbVector_Add, 0>(cpu, {look, u});
  }
  if (nonzero(across)) {
    scale_vec3(cpu, side, ppc::fneg(ppc::fmuls(across, length_rate(cpu, length, 0xB4, 0xB8))));
    call_from<F, at::lbVector_Add, 1>(cpu, {look, side});
  }
}

// The follow camera's base distance from its distance parameter.
f64 follow_base(Cpu& cpu) {
  return ppc::fmadds(f32_at(cpu, kCamera + camera::follow_fov), tuning(cpu, 0x8C), tuning(cpu, 0x90));
}

// The steered cameras' limits from the stage: its camera bounds, the given
// depth range, its turning limits.
void stage_limits(Cpu& cpu, f64 range_max, f64 range_min) {
  const u32 limits = kCamera + camera::follow_limits;
  constexpr std::pair<u32, u32> bounds[] = {{at::Stage_GetCamBoundsLeftOffset, limits_left},
                                            {at::Stage_GetCamBoundsRightOffset, limits_right},
                                            {at::Stage_GetCamBoundsTopOffset, limits_top},
                                            {at::Stage_GetCamBoundsBottomOffset, limits_bottom}};
  for (const auto& [bound_getter, side] : bounds) store_f32(cpu, limits + side, float_result(cpu, bound_getter));
  store_f32(cpu, limits + kRangeMax, range_max);
  store_f32(cpu, limits + kRangeMin, range_min);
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
void place_free_look_targets(Cpu& cpu) {
  const u32 interest = kCamera + camera::transform + camera_transform::target_interest;
  const u32 eye = kCamera + camera::transform + camera_transform::target_eye;
  rt::guest_memmove(cpu, interest, kCamera + camera::subject_focus, 12);
  call_from<Caller, at::lbVector_Add, 0>(cpu, {interest, kCamera + camera::focus_interest_offset});
  rt::guest_memmove(cpu, eye, interest, 12);
  call_from<Caller, at::lbVector_Add, 1>(cpu, {eye, kCamera + camera::focus_eye_offset});
}

// The zoom, turn and pan rules applied to a fresh free-look state, no step taken.
void settle_free_look(Cpu& cpu) {
  call_f1_f2(cpu, at::Camera_8002BAA8, 0.0, cpu.regs.fpr[2].ps0);
  call_f1_f2(cpu, at::Camera_8002BD88, 0.0, 0.0);
  call_f1_f2(cpu, at::Camera_8002C010, 0.0, 0.0);
}

// The camera pad input record of the steered cameras.
struct PadInput {
  Cpu& cpu;
  u32 record;
  u32 held() const { return rt::read32(cpu, record + 0x14); }
  u32 pressed() const { return rt::read32(cpu, record + 0x1C); }
  // An axis value, or `otherwise` while the stick is centred.
  f64 axis(u32 offset, f64 otherwise) const {
    const f64 x = f32_at(cpu, record + offset);
    return 0.125 < ppc::fabs(x) ? x : otherwise;
  }
  f64 step_y() const { return (held() & 0x8) != 0 ? 1.0 : (held() & 0x4) != 0 ? -1.0 : 0.0; }
  f64 step_x() const { return (held() & 0x1) != 0 ? -1.0 : (held() & 0x2) != 0 ? 1.0 : 0.0; }
  f64 step_zoom() const { return (held() & 0x400) != 0 ? 1.0 : (held() & 0x800) != 0 ? -1.0 : 0.0; }
  bool switch_pressed() const { return (pressed() & 0x60) != 0; }
  u32 slot_step() const { return (pressed() & 0x20) != 0 ? 1 : u32(-1); }
};

// The follow camera's controller: switch the followed player, zoom, pan, turn.
void Camera_8002C1A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const i32 port = i8(rt::read8(cpu, kCamera + camera::follow_port));
  if (port == camera::kNoPort) return;
  const PadInput in{cpu, cpu.regs.gpr[1] + 0x10};
  call_from<kBody, at::Camera_8002B694>(cpu, {in.record, u32(port)});
  f64 vy, vx, w;
  if ((in.held() & 0x100) != 0) {
    vy = in.axis(0x04, in.step_y());
    vx = in.axis(0x00, in.step_x());
    w = 0.0;
  } else {
    vy = in.step_y();
    vx = in.step_x();
    w = f32_at(cpu, in.record + 0x04);
  }
  const u32 slot_addr = kCamera + camera::follow_slot;
  if (in.switch_pressed()) {
    const f64 base = follow_base(cpu);
    const u32 slot = call_from<kBody, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, slot_addr)))), in.slot_step()});
    rt::write8(cpu, slot_addr, u8(slot));
    reset_free_look(cpu, base, u8(slot));
    call_f1_f2<at::Camera_8002C1A8, at::Camera_8002BAA8, 0>(cpu, 0.0, cpu.regs.fpr[2].ps0);
  }
  const f64 z = 0.125 < ppc::fabs(w) ? ppc::fneg(w) : in.step_zoom();
  if (nonzero(z)) call_f1_f2<at::Camera_8002C1A8, at::Camera_8002BAA8, 1>(cpu, z, cpu.regs.fpr[2].ps0);
  if (nonzero(vy) || nonzero(vx)) {
    if (rt::read8(cpu, slot_addr) == camera::kStagePointSlot) {
      const auto sq = [&](u32 off) { return ppc::fmuls(f32_at(cpu, kCamera + off), f32_at(cpu, kCamera + off)); };
      cpu.regs.fpr[1].ps0 = ppc::fadds(sq(0x328), ppc::fadds(sq(0x320), sq(0x324)));
      cpu.regs.fpr[1].ps1 = cpu.regs.fpr[1].ps0;
      if (float_result(cpu, at::sqrtf__Ff) < 1.0) store_f32(cpu, kCamera + camera::follow_distance, 1.0);
      const u32 look = kCamera + camera::focus_interest_offset;
      if (nonzero(vy)) store_f32(cpu, look + 4, ppc::fadds(f32_at(cpu, look + 4), vy));
      if (nonzero(vx)) store_f32(cpu, look, ppc::fadds(f32_at(cpu, look), vx));
    } else {
      call_f1_f2(cpu, at::Camera_8002C010, vx, vy);
    }
  }
  const f64 gx = in.axis(0x08, 0.0);
  const f64 gy = in.axis(0x0C, 0.0);
  if (nonzero(gx) || nonzero(gy)) call_f1_f2(cpu, at::Camera_8002BD88, gx, gy);
}

// Whether the pause camera's slot shows a fighter in play (its camera-bone
// position then copied to the followed point).
// Written out in the pause camera's controller, after the slot step: its
// second and third Player_GetEntity.
bool pause_slot_qualifies(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002CB0C;
  const u32 slot_addr = kCamera + camera::subject_slot;
  const u8 c = rt::read8(cpu, slot_addr);
  if (c == camera::kStagePointSlot || c == camera::kNoSlot) return false;
  const u32 entity = call_from<F, at::Player_GetEntity, 1>(cpu, {c});
  if (entity == 0) return false;
  const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
  if (box == 0) return false;
  rt::guest_memmove(cpu, kCamera + camera::subject_focus, box + camera_box::bone_pos, 12);
  const u32 again = call_from<F, at::Player_GetEntity, 2>(cpu, {u32(i32(i8(rt::read8(cpu, slot_addr))))});
  return again != 0 && call_from<kBody, at::ftLib_IsSleeping>(cpu, {again}) == 0;
}

// The pause camera's next slot by the step.
void advance_pause_slot(Cpu& cpu, u32 step) {
  const u32 slot_addr = kCamera + camera::subject_slot;
  const i32 cur = i8(rt::read8(cpu, slot_addr));
  u32 next;
  if (cur == camera::kStagePointSlot) {
    next = step == 1 ? 0 : 5;
  } else {
    next = u32(cur) + step;
    if (next > 5) {
      rt::write8(cpu, slot_addr, camera::kStagePointSlot);
      return;
    }
  }
  if (call_from<at::Camera_8002CB0C, at::Player_GetEntity, 0>(cpu, {next}) == 0)
    next = call_from<kBody, at::Camera_8002BA00>(cpu, {next, step}) & 0xFF;
  rt::write8(cpu, slot_addr, u8(next));
}

// The pause camera's controller: switch the player, zoom, turn.
void Camera_8002CB0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const i32 port = i8(rt::read8(cpu, kCamera + camera::control_port));
  if (port == camera::kNoPort) return;
  const PadInput in{cpu, cpu.regs.gpr[1] + 0x18};
  call_from<kBody, at::Camera_8002B694>(cpu, {in.record, u32(port)});
  if (in.switch_pressed()) {
    // With no fighter in play the search would cycle for ever: after one
    // full cycle the previous slot stays.
    const u32 slot_addr = kCamera + camera::subject_slot;
    const u8 previous = rt::read8(cpu, slot_addr);
    constexpr u32 kFullCycle = 7;
    u32 passes = 0;
    do {
      advance_pause_slot(cpu, in.slot_step());
    } while (!pause_slot_qualifies(cpu) && ++passes < kFullCycle);
    if (passes == kFullCycle) rt::write8(cpu, slot_addr, previous);
    const u8 c = rt::read8(cpu, slot_addr);
    reset_free_look(cpu, float_result(cpu, at::Stage_GetPauseCamZPosInit), c);
    call_f1_f2<at::Camera_8002CB0C, at::Camera_8002BAA8, 0>(cpu, 0.0, cpu.regs.fpr[2].ps0);
  }
  const f64 bz = in.step_zoom();
  if (nonzero(bz)) call_f1_f2<at::Camera_8002CB0C, at::Camera_8002BAA8, 1>(cpu, bz, cpu.regs.fpr[2].ps0);
  const f64 gx = in.axis(0x00, 0.0);
  const f64 gy = in.axis(0x04, 0.0);
  if (nonzero(gx) || nonzero(gy)) call_f1_f2(cpu, at::Camera_8002BD88, gx, gy);
}

// current = (target - current) * rate + current, fused, stored.
f64 eased(f64 target, f64 current, f64 rate) { return ppc::fmadds(ppc::fsubs(target, current), rate, current); }

void ease_vec3(Cpu& cpu, u32 current, u32 target, u32 rate) {
  const f64 k = f32_at(cpu, rate);
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, current + i, eased(f32_at(cpu, target + i), f32_at(cpu, current + i), k));
}

// Mode 4, the fixed camera, for one frame: both transforms eased toward the
// stage's fixed view, then the quake pass at the targets' distance.
void Camera_8002DDC4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 104, 25, 0x4C);
  const u32 sp = r.gpr[1];
  constexpr u32 F = at::Camera_8002DDC4;
  constexpr u32 main = kCamera + camera::transform;
  constexpr u32 aux = kCamera + camera::aux_transform;
  r.gpr[29] = kCamera;
  call_from<F, at::Camera_80030DF8>(cpu);
  r.gpr[28] = main;
  r.gpr[31] = main + camera_transform::target_interest;
  call_from<F, at::Stage_80224CAC, 0>(cpu, {r.gpr[31]});
  r.gpr[30] = kTuning;
  r.gpr[26] = aux;
  r.gpr[27] = kTuning + 0x74;
  ease_vec3(cpu, main + camera_transform::interest, main + camera_transform::target_interest, r.gpr[27]);
  call_from<F, at::Stage_80224CAC, 1>(cpu, {aux + camera_transform::target_interest});
  ease_vec3(cpu, aux + camera_transform::interest, aux + camera_transform::target_interest, r.gpr[27]);
  const auto fixed_fov = [&](u32 x) {
    store_f32(cpu, x + camera_transform::target_fov, r.fpr[1].ps0);
    store_f32(cpu, x + camera_transform::fov,
              eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                    f32_at(cpu, r.gpr[27])));
  };
  call_guest_at_bl_or_last<F, at::Stage_GetCamFixedFov, 0>(cpu);
  r.gpr[27] = kTuning + 0x7C;
  fixed_fov(main);
  call_guest_at_bl_or_last<F, at::Stage_GetCamFixedFov, 1>(cpu);
  r.gpr[25] = main + camera_transform::target_eye;
  fixed_fov(aux);
  call_from<F, at::Stage_SetVecToFixedCamPos, 0>(cpu, {r.gpr[25]});
  ease_vec3(cpu, main + camera_transform::eye, main + camera_transform::target_eye, kTuning + 0x78);
  r.gpr[27] = kTuning + 0x78;
  call_from<F, at::Stage_SetVecToFixedCamPos, 1>(cpu, {aux + camera_transform::target_eye});
  ease_vec3(cpu, aux + camera_transform::eye, aux + camera_transform::target_eye, r.gpr[27]);
  const u32 d = sp + 0x0C;
  call_from<F, at::lbVector_Diff>(cpu, {r.gpr[31], r.gpr[25], d});
  const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, d + i), f32_at(cpu, d + i)); };
  const f64 a = sq(0), b = sq(4), c = sq(8);
  const f64 s = ppc::fadds(c, ppc::fadds(a, b));
  r.fpr[1] = {s, s};
  call_guest_at_bl_or_last<F, at::sqrtf__Ff>(cpu);
  store_f32(cpu, sp + 0x30 + kBoundsDistance, r.fpr[1].ps0);
  call_from<F, at::Camera_UpdateQuakes>(cpu, {sp + 0x30});
  call_from<F, at::Camera_ApplyQuake>(cpu, {sp + 0x30, r.gpr[28]});
  leave_saved_frame(cpu, frame);
}

// Where one caller of the standard two-view sequence keeps it: the function
// whose call sites it uses, its frame slots, its register roles, and how many
// calls to the sequence's first callees that function makes before it.
struct StandardFrame {
  u32 function;
  u32 bounds_a, bounds_b;        // SubjectBounds with the main and the auxiliary transform
  u32 position_a, position_b;    // player 1's position copies of the two hold tests
  u32 conversion;                // integer-to-float doubleword
  u32 main_reg, aux_reg;         // &transform, &aux_transform
  u32 fov_reg, rate_reg;         // the two tuning words
  u32 count_reg;                 // &bounds_width_count in the statistics
  u32 earlier_screen_shifts;     // calls to Camera_80030DF8 before the sequence
  u32 earlier_box_refreshes;     // to Camera_800293E0
  u32 earlier_gathers;           // to Camera_8002958C
};

// One transform of the standard update: its subjects' bounds, the standard
// field of view eased in, the fitted distance, and (unless player 1 holds it
// off the play plane) the new targets kept inside the stage's bounds.
template <StandardFrame S, u32 K>
void frame_standard_transform(Cpu& cpu, u32 bounds, u32 x, u32 position) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  call_from<F, at::Camera_8002958C, K + S.earlier_gathers>(cpu, {bounds, x});
  if (K == 0) {
    r.gpr[3] = kTuning;
    r.gpr[S.fov_reg] = kTuning + 0x40;
    r.gpr[S.rate_reg] = kTuning + 0x44;
  }
  store_f32(cpu, x + camera_transform::target_fov, f32_at(cpu, r.gpr[S.fov_reg]));
  const f64 fov = eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                        f32_at(cpu, r.gpr[S.rate_reg]));
  r.fpr[0] = {fov, fov};
  store_f32(cpu, x + camera_transform::fov, fov);
  call_from<F, at::Camera_80029BC4, K>(cpu, {bounds, x});
  r.gpr[0] = 0;
  if (call_from<F, at::Camera_80030AF8, K>(cpu) != 0) {
    const u32 fighter = call_from<F, at::Ground_GetP1Fighter, K>(cpu);
    if (fighter != 0) {
      call_from<F, at::ftLib_GetPos, K>(cpu, {fighter, position});
      f64 depth = f32_at(cpu, position + 8);
      if (depth < f32_at(cpu, r.gpr[2] - 31692)) depth = ppc::fneg(depth);
      r.gpr[0] = depth > f32_at(cpu, r.gpr[2] - 31600) ? 1 : 0;
    }
  }
  if (r.gpr[0] == 0) {
    call_from<F, at::Camera_80029CF8, K>(cpu, {bounds, x});
    call_from<F, at::Camera_8002A768, K>(cpu, {x, 0});
  }
}

template <u32 F, u32 K>
void smooth_transform(Cpu& cpu, u32 bounds, u32 x) {
  call_guest_at_bl_or_last<F, at::Stage_GetCamTrackSmooth, 2 * K>(cpu);
  cpu.regs.gpr[3] = bounds;
  cpu.regs.gpr[4] = x;
  call_guest_at_bl_or_last<F, at::Camera_80029AAC, K>(cpu);
  call_guest_at_bl_or_last<F, at::Stage_GetCamTrackSmooth, 2 * K + 1>(cpu);
  cpu.regs.gpr[3] = bounds;
  cpu.regs.gpr[4] = x;
  call_guest_at_bl_or_last<F, at::Camera_80029C88, K>(cpu);
}

// The standard two-view sequence inside an open frame: both transforms
// framed on the subjects, the zoom, smoothing and quakes, and the running
// mean of the stage's camera-bounds width.
template <StandardFrame S>
void run_standard_sequence(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  const u32 sp = r.gpr[1];
  const u32 bounds_a = sp + S.bounds_a, bounds_b = sp + S.bounds_b;
  call_from<F, at::Camera_80030DF8, S.earlier_screen_shifts>(cpu);
  call_from<F, at::Camera_800293E0, S.earlier_box_refreshes>(cpu);
  call_from<F, at::Camera_8002B0E0>(cpu);
  r.gpr[S.main_reg] = kCamera + camera::transform;
  frame_standard_transform<S, 0>(cpu, bounds_a, r.gpr[S.main_reg], sp + S.position_a);
  r.gpr[S.aux_reg] = kCamera + camera::aux_transform;
  frame_standard_transform<S, 1>(cpu, bounds_b, r.gpr[S.aux_reg], sp + S.position_b);
  const u32 x = r.gpr[S.main_reg];
  if (f32_at(cpu, r.gpr[2] - 31708) == f32_at(cpu, kCamera + camera::zoom_factor)) {
    const f64 dx = ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye), f32_at(cpu, x + camera_transform::target_interest));
    const f64 dy =
        ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye + 4), f32_at(cpu, x + camera_transform::target_interest + 4));
    const f64 dz =
        ppc::fsubs(f32_at(cpu, x + camera_transform::target_eye + 8), f32_at(cpu, x + camera_transform::target_interest + 8));
    const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    r.fpr[1] = {q, q};
    call_guest_at_bl_or_last<F, at::sqrtf__Ff>(cpu);
    store_f32(cpu, kCamera + camera::zoom_base_distance, r.fpr[1].ps0);
  }
  call_from<F, at::Camera_8002B1F8>(cpu, {x});
  smooth_transform<F, 0>(cpu, bounds_a, x);
  smooth_transform<F, 1>(cpu, bounds_b, r.gpr[S.aux_reg]);
  call_from<F, at::Camera_UpdateQuakes>(cpu, {bounds_a});
  call_from<F, at::Camera_ApplyQuake>(cpu, {bounds_a, x});
  r.gpr[S.count_reg] = kCamera + camera::bounds_width_count;
  const u32 count = kCamera + camera::bounds_width_count;
  r.gpr[0] = u32(i32(i16(rt::read16(cpu, count))));
  if (i32(r.gpr[0]) > 1000) {
    store_f32(cpu, kCamera + camera::bounds_width_sum, f32_at(cpu, kCamera + camera::bounds_width_mean));
    r.gpr[0] = 1;
    rt::write16(cpu, count, 1);
  }
  call_from<F, at::Stage_GetCamBoundsLeftOffset>(cpu);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  call_from<F, at::Stage_GetCamBoundsRightOffset>(cpu);
  const f64 width = ppc::fsubs(r.fpr[1].ps0, r.fpr[31].ps0);
  r.gpr[0] = 0x43300000;
  store_f32(cpu, kCamera + camera::bounds_width_sum, ppc::fadds(f32_at(cpu, kCamera + camera::bounds_width_sum), width));
  rt::write16(cpu, count, u16(i16(rt::read16(cpu, count)) + 1));
  r.gpr[3] = u32(i32(i16(rt::read16(cpu, count)))) ^ 0x80000000u;
  const f64 magic = f64_at(cpu, r.gpr[2] - 31680);
  rt::write32(cpu, sp + S.conversion + 4, r.gpr[3]);
  rt::write32(cpu, sp + S.conversion, r.gpr[0]);
  const f64 n = ppc::fsubs(f64_at(cpu, sp + S.conversion), magic);
  store_f32(cpu, kCamera + camera::bounds_width_mean, ppc::fdivs(f32_at(cpu, kCamera + camera::bounds_width_sum), n));
}

constexpr StandardFrame kStandardFrame{at::Camera_8002B3D4, 68, 44, 28, 12, 96, 30, 27, 29, 28, 27, 0, 0, 0};

// The standard camera, mode 0.
void Camera_8002B3D4(Cpu& cpu) {
  cpu.regs.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 136, 27, 108);
  save_fpr(cpu, 31, 128);
  cpu.regs.gpr[31] = kCamera;
  run_standard_sequence<kStandardFrame>(cpu);
  restore_fpr(cpu, 31, 128);
  leave_saved_frame(cpu, frame);
}

// v clamped to [low, high], the upper limit tested first; a clamp stores the limit.
void clamp_single(Cpu& cpu, u32 v, u32 high, u32 low) {
  const f64 x = f32_at(cpu, v);
  if (x > f32_at(cpu, high)) store_f32(cpu, v, f32_at(cpu, high));
  else if (x < f32_at(cpu, low)) store_f32(cpu, v, f32_at(cpu, low));
}

void clamp_to_box(Cpu& cpu, u32 point, u32 limits) {
  clamp_single(cpu, point, limits + limits_right, limits + limits_left);
  clamp_single(cpu, point + 4, limits + limits_top, limits + limits_bottom);
  clamp_single(cpu, point + 8, limits + kRangeMax, limits + kRangeMin);
}

// The root of a squared length above the limit constant, through its stack
// slot; below it the square itself.
f64 limits_root(Cpu& cpu, f64 q, u32 slot) {
  if (!(q > f32_at(cpu, cpu.regs.gpr[2] - 31692))) return q;
  const f64 root = refine_sqrtf(q, 3, f64_at(cpu, cpu.regs.gpr[2] - 31592), f64_at(cpu, cpu.regs.gpr[2] - 31584));
  store_f32(cpu, slot, root);
  return f32_at(cpu, slot);
}

// The steered cameras' limits applied: the record refreshed, the followed
// point and the interest kept in its box, the eye offset's pitch and yaw
// turned back within the angle limits.
void Camera_8002C5B4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002C5B4;
  const SavedFrame frame = enter_saved_frame(cpu, 104, 26, 72);
  save_fpr(cpu, 31, 96);
  const u32 sp = r.gpr[1];
  r.gpr[26] = r.gpr[3];
  const u32 limits = r.gpr[26];
  r.gpr[12] = rt::read32(cpu, limits + kBoundsFn);
  r.gpr[3] = 0x80450000;
  r.gpr[31] = kCamera;
  if (r.gpr[12] != 0) {
    r.gpr[3] = limits;
    call_pointer_from<F>(cpu, r.gpr[12]);
  }
  r.gpr[30] = kCamera + camera::subject_focus;
  clamp_to_box(cpu, r.gpr[30], limits);
  r.gpr[29] = kCamera + camera::focus_interest_offset;
  const u32 p = sp + 52;
  copy_words(cpu, p, r.gpr[29]);
  call_from<F, at::lbVector_Add>(cpu, {p, r.gpr[30]});
  clamp_to_box(cpu, p, limits);
  call_from<F, at::lbVector_Sub>(cpu, {p, r.gpr[30]});
  r.gpr[28] = kCamera + camera::focus_eye_offset;
  r.gpr[27] = r.gpr[28] + 4;
  r.gpr[30] = r.gpr[28] + 8;
  copy_words(cpu, r.gpr[29], p);
  const u32 eye = r.gpr[28];
  const auto sq = [&](u32 off) { return ppc::fmuls(f32_at(cpu, eye + off), f32_at(cpu, eye + off)); };
  limits_root(cpu, ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4))), sp + 16);
  const f64 horizontal = limits_root(cpu, ppc::fadds(sq(0), sq(8)), sp + 24);
  r.fpr[31].ps0 = horizontal;
  const u32 axis1 = sp + 40, axis2 = sp + 28;
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {eye, kCamera + camera::follow_up, axis1});
  call_from<F, at::lbVector_Normalize, 0>(cpu, {axis1});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {axis1, eye, axis2});
  call_from<F, at::lbVector_Normalize, 1>(cpu, {axis2});
  const auto angle = [&](f64 y, f64 x) {
    r.fpr[1] = {y, y};
    r.fpr[2] = {x, x};
  };
  // 1 past the upper limit, 2 past the lower one (the rotation then set up), else 0.
  const auto turn_back = [&](f64 a, u32 upper, u32 lower, u32 axis) {
    const f64 high = f32_at(cpu, limits + upper);
    u32 side = 0;
    f64 amount = 0.0;
    if (a > high) {
      side = 1;
      amount = ppc::fsubs(high, a);
    } else if (const f64 low = ppc::fneg(f32_at(cpu, limits + lower)); a < low) {
      side = 2;
      amount = ppc::fsubs(low, a);
    }
    r.gpr[3] = side != 0 ? eye : r.gpr[3];
    r.gpr[4] = side != 0 ? axis : r.gpr[4];
    if (side != 0) r.fpr[1] = {amount, amount};
    return side;
  };
  angle(f32_at(cpu, eye + 4), r.fpr[31].ps0);
  call_guest_at_bl_or_last<F, at::atan2f, 0>(cpu);
  // Each limit has its own call site.
  switch (turn_back(r.fpr[1].ps0, 0x1C, 0x18, axis1)) {
    case 1: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 0>(cpu); break;
    case 2: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 1>(cpu); break;
    default: break;
  }
  angle(f32_at(cpu, eye), f32_at(cpu, eye + 8));
  call_guest_at_bl_or_last<F, at::atan2f, 1>(cpu);
  switch (turn_back(r.fpr[1].ps0, 0x20, 0x24, axis2)) {
    case 1: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 2>(cpu); break;
    case 2: call_guest_at_bl_or_last<F, at::lbVector_RotateAboutUnitAxis, 3>(cpu); break;
    default: break;
  }
  restore_fpr(cpu, 31, 96);
  leave_saved_frame(cpu, frame);
}


// `current` moved by the ease fraction of its way to `target` through the
// difference at `d`.
template <u32 Caller, u32 K>
void ease_by_difference(Cpu& cpu, u32 current, u32 target, u32 d, u32 rate) {
  call_from<Caller, at::lbVector_Diff, K>(cpu, {target, current, d});
  const f64 k = f32_at(cpu, rate);
  cpu.regs.fpr[1] = {k, k};
  for (u32 i = 0; i < 12; i += 4) {
    const f64 v = ppc::fmuls(f32_at(cpu, d + i), k);
    cpu.regs.fpr[0] = {v, v};
    store_f32(cpu, d + i, v);
  }
  call_from<Caller, at::lbVector_Add, K + 2>(cpu, {current, d});
}

// The targets at the focus: interest = focus + interest offset, eye =
// interest + eye offset (word copies, then F's first two vector adds).
template <u32 F>
void aim_at_focus(Cpu& cpu, u32 interest, u32 eye) {
  copy_words(cpu, interest, kCamera + camera::subject_focus);
  call_from<F, at::lbVector_Add, 0>(cpu, {interest, kCamera + camera::focus_interest_offset});
  copy_words(cpu, eye, interest);
  call_from<F, at::lbVector_Add, 1>(cpu, {eye, kCamera + camera::focus_eye_offset});
}

// The follow camera, mode 5, for one frame: the pad's steering, the followed
// subject as a point within the mode's limits, the targets from it and the
// offsets, the view eased toward them, then the quakes.
void Camera_8002C908(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002C908;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 112, 26, 88);
  const u32 sp = r.gpr[1];
  const u32 bounds = sp + 64;
  r.gpr[31] = kCamera;
  call_from<F, at::Camera_80030DF8>(cpu);
  call_from<F, at::Camera_800293E0>(cpu);
  r.gpr[30] = kCamera + camera::transform;
  call_from<F, at::Camera_8002958C>(cpu, {bounds, r.gpr[30]});
  call_from<F, at::Camera_8002C1A8>(cpu);
  r.gpr[27] = kCamera + camera::subject_focus;
  r.gpr[28] = kCamera + camera::follow_slot;
  for (;;) {
    r.gpr[29] = 1;
    const u32 slot = u32(i32(i8(rt::read8(cpu, r.gpr[28]))));
    ppc::cmpw(r, 0, slot, camera::kNoSlot);
    if (slot == camera::kNoSlot) {
      r.gpr[29] = 0;
    } else if (slot == camera::kStagePointSlot) {
      call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {r.gpr[27]});
    } else {
      const u32 entity = call_from<F, at::Player_GetEntity>(cpu, {slot});
      const u32 box = entity != 0 ? call_from<F, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
      if (box == 0) r.gpr[29] = 0;
      else copy_words(cpu, r.gpr[27], box + camera_box::bone_pos);
    }
    if (r.gpr[29] != 0) break;
    const u32 next = call_from<F, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[28])))), 1});
    r.gpr[0] = u32(i32(i8(next)));
    rt::write8(cpu, r.gpr[28], u8(next));
  }
  call_from<F, at::Camera_8002C5B4>(cpu, {kCamera + camera::follow_limits});
  const u32 interest = r.gpr[30] + camera_transform::target_interest;
  const u32 eye = r.gpr[30] + camera_transform::target_eye;
  r.gpr[26] = interest;
  r.gpr[27] = eye;
  aim_at_focus<F>(cpu, interest, eye);
  r.gpr[29] = kTuning;
  ease_by_difference<F, 0>(cpu, r.gpr[30] + camera_transform::eye, eye, sp + 28, kTuning + 0x84);
  r.gpr[27] = kTuning + 0x84;
  ease_by_difference<F, 1>(cpu, r.gpr[30], interest, sp + 16, kTuning + 0x84);
  const u32 x = r.gpr[30];
  store_f32(cpu, x + camera_transform::target_fov, f32_at(cpu, kCamera + camera::follow_fov));
  store_f32(cpu, x + camera_transform::fov,
            eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                  tuning(cpu, 0x88)));
  call_from<F, at::Camera_UpdateQuakes>(cpu, {bounds});
  call_from<F, at::Camera_ApplyQuake>(cpu, {bounds, r.gpr[30]});
  leave_saved_frame(cpu, frame);
}

// Whether the subject slot names a player with a camera subject that is awake;
// a player with a subject has its position copied to the focus on the way.
template <u32 F>
bool subject_slot_usable(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 slot = u32(i32(i8(rt::read8(cpu, r.gpr[29]))));
  r.gpr[28] = 1;
  if (slot == camera::kNoSlot) {
    r.gpr[28] = 0;
  } else {
    const u32 entity = call_from<F, at::Player_GetEntity, 0>(cpu, {slot});
    const u32 box = entity != 0 ? call_from<F, at::ftLib_GetCameraSubject, 0>(cpu, {entity}) : 0;
    if (box == 0) r.gpr[28] = 0;
    else copy_words(cpu, r.gpr[27], box + camera_box::bone_pos);
  }
  if (r.gpr[28] == 0) return false;
  const u32 entity = call_from<F, at::Player_GetEntity, 1>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[29]))))});
  return entity != 0 && call_from<F, at::ftLib_IsSleeping>(cpu, {entity}) == 0;
}

// Whether a subject's box lies inside the stage's camera bounds with an
// absolute depth below the limit at r2 + depth_limit.
template <u32 F>
bool box_near_plane(Cpu& cpu, u32 box, u32 depth_limit) {
  if (call_from<F, at::Camera_80029124>(cpu, {box + camera_box::bone_pos, 0}) != 0) return false;
  f64 depth = f32_at(cpu, box + camera_box::bone_pos + 8);
  if (depth < f32_at(cpu, cpu.regs.gpr[2] - 31692)) depth = ppc::fneg(depth);
  return depth < f32_at(cpu, cpu.regs.gpr[2] + depth_limit);
}

// The subject's camera box when the subject camera can follow it this frame:
// a framed player box of kind 0, inside the stage's camera bounds and nearer
// the play plane than the plane depth; otherwise 0.
template <u32 F, u32 K>
u32 followable_box(Cpu& cpu) {
  const u32 slot = u32(i32(i8(rt::read8(cpu, kCamera + camera::subject_slot))));
  if (slot == camera::kStagePointSlot || slot == camera::kNoSlot) return 0;
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {slot});
  if (entity == 0) return 0;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity});
  if (box == 0 || call_from<F, at::Camera_8002928C>(cpu, {box}) == 0) return 0;
  if (rt::read32(cpu, box + camera_box::kind) != 0) return 0;
  return box_near_plane<F>(cpu, box, u32(-31600)) ? box : 0;
}

constexpr StandardFrame kPadSteeredStandardFrame{at::Camera_8002CDDC, 44, 68, 28, 12, 144, 30, 28, 26, 27, 26, 1, 1, 1};

// The pad-steered subject camera: the subject slot stepped to a followable
// player, the pad's steering, then the main transform pointed at the subject
// or, without one this frame, the standard two-view sequence.
void Camera_8002CDDC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002CDDC;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 184, 26, 152);
  save_fpr(cpu, 31, 176);
  const u32 sp = r.gpr[1];
  r.gpr[31] = kCamera;
  call_from<F, at::Camera_80030DF8, 0>(cpu);
  call_from<F, at::Camera_800293E0, 0>(cpu);
  r.gpr[30] = kCamera + camera::transform;
  call_from<F, at::Camera_8002958C, 0>(cpu, {sp + 120, r.gpr[30]});
  r.gpr[29] = kCamera + camera::subject_slot;
  if (rt::read8(cpu, r.gpr[29]) != camera::kNoSlot) {
    r.gpr[27] = kCamera + camera::subject_focus;
    for (;;) {
      if (i8(rt::read8(cpu, r.gpr[29])) != camera::kStagePointSlot && subject_slot_usable<F>(cpu)) break;
      const u32 next = call_from<F, at::Camera_8002BA00>(cpu, {u32(i32(i8(rt::read8(cpu, r.gpr[29])))), 1});
      rt::write8(cpu, r.gpr[29], u8(next));
    }
  }
  call_from<F, at::Camera_8002CB0C>(cpu, {sp + 120});
  r.gpr[26] = followable_box<F, 2>(cpu);
  if (r.gpr[26] == 0) {
    run_standard_sequence<kPadSteeredStandardFrame>(cpu);
  } else {
    call_from<F, at::Camera_8002C5B4>(cpu, {kCamera + camera::follow_limits});
    const u32 x = r.gpr[30];
    const u32 interest = x + camera_transform::target_interest;
    const u32 eye = x + camera_transform::target_eye;
    r.gpr[26] = interest;
    r.gpr[27] = interest;
    r.gpr[28] = eye;
    aim_at_focus<F>(cpu, interest, eye);
    r.gpr[27] = x + camera_transform::eye;
    r.gpr[29] = kTuning;
    r.gpr[28] = kTuning + 0x84;
    ease_by_difference<F, 0>(cpu, r.gpr[27], eye, sp + 108, r.gpr[28]);
    ease_by_difference<F, 1>(cpu, x, interest, sp + 96, r.gpr[28]);
    store_f32(cpu, x + camera_transform::target_fov, tuning(cpu, 0x6C));
    store_f32(cpu, x + camera_transform::fov,
              eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                    tuning(cpu, 0x70)));
  }
  restore_fpr(cpu, 31, 176);
  leave_saved_frame(cpu, frame);
}

// A guest function of one float called from F's K-th call site to it.
template <u32 F, u32 Target, u32 K>
f64 float_call(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1] = {x, x};
  call_guest_at_bl_or_last<F, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The followed slot's camera box through F's K-th calls, or 0.
template <u32 F, u32 K>
u32 subject_box(Cpu& cpu) {
  const u32 entity = call_from<F, at::Player_GetEntity, K>(cpu, {u32(i32(i8(rt::read8(cpu, cpu.regs.gpr[29]))))});
  return entity != 0 ? call_from<F, at::ftLib_GetCameraSubject, K>(cpu, {entity}) : 0;
}

// The orbit distance at which the subject's size fills the target field of
// view; the default distance when the slot names no player with a box.
template <u32 F>
f64 orbit_distance(Cpu& cpu, u32 x) {
  const f64 fallback = f32_at(cpu, cpu.regs.gpr[2] - 31620);
  const i32 slot = i8(rt::read8(cpu, cpu.regs.gpr[29]));
  if (slot == camera::kStagePointSlot || slot == camera::kNoSlot || slot < 0 || slot >= 6) return fallback;
  const u32 box = subject_box<F, 2>(cpu);
  if (box == 0) return fallback;
  const f64 angle = ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31616), f32_at(cpu, x + camera_transform::target_fov));
  const f64 t = float_call<F, at::tanf, 0>(cpu, angle);
  return ppc::fdivs(ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31544), f32_at(cpu, box + camera_box::size)), t);
}

// The eye target on the sphere of the distance around the interest target at
// the stored orbit angles, each angle read right before its call.
template <u32 F, u32 K>
void place_orbit_eye(Cpu& cpu, u32 x, f64 distance) {
  const u32 pitch = kCamera + camera::subject_pitch, yaw = kCamera + camera::subject_yaw;
  const u32 eye = x + camera_transform::target_eye, interest = x + camera_transform::target_interest;
  const f64 h = ppc::fmuls(distance, float_call<F, at::cosf, K>(cpu, f32_at(cpu, pitch)));
  cpu.regs.fpr[31].ps0 = h;
  store_f32(cpu, eye, ppc::fmadds(h, float_call<F, at::sinf, K>(cpu, f32_at(cpu, yaw)), f32_at(cpu, interest)));
  store_f32(cpu, eye + 4,
            ppc::fmadds(distance, float_call<F, at::sinf, K + 1>(cpu, f32_at(cpu, pitch)), f32_at(cpu, interest + 4)));
  store_f32(cpu, eye + 8, ppc::fmadds(h, float_call<F, at::cosf, K + 1>(cpu, f32_at(cpu, yaw)), f32_at(cpu, interest + 8)));
}

// An angle kept within [-Lower(), Upper()], the upper limit tested first;
// each stored limit comes from a second call of its getter.
template <u32 F, u32 Upper, u32 Lower>
void clamp_orbit_angle(Cpu& cpu, u32 angle) {
  call_guest_at_bl_or_last<F, Upper, 0>(cpu);
  if (f32_at(cpu, angle) > cpu.regs.fpr[1].ps0) {
    call_guest_at_bl_or_last<F, Upper, 1>(cpu);
    store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
    return;
  }
  call_guest_at_bl_or_last<F, Lower, 0>(cpu);
  if (f32_at(cpu, angle) < ppc::fneg(cpu.regs.fpr[1].ps0)) {
    call_guest_at_bl_or_last<F, Lower, 1>(cpu);
    store_f32(cpu, angle, ppc::fneg(cpu.regs.fpr[1].ps0));
  }
}

// The orbit modes' common end: the orbit field of view eased in, the distance
// that fits the subject, the angles (clamped to the stage's limits where the
// mode asks), the eye target on the sphere and the eye eased toward it.
template <u32 F, u32 FirstTrigCall, bool Clamped>
void orbit_subject(Cpu& cpu, u32 x) {
  store_f32(cpu, x + camera_transform::target_fov, tuning(cpu, 0x6C));
  store_f32(cpu, x + camera_transform::fov,
            eased(f32_at(cpu, x + camera_transform::target_fov), f32_at(cpu, x + camera_transform::fov),
                  tuning(cpu, 0x70)));
  const f64 distance = orbit_distance<F>(cpu, x);
  cpu.regs.fpr[30].ps0 = distance;
  if constexpr (Clamped) {
    clamp_orbit_angle<F, at::Stage_GetCamAngleRadiansUp, at::Stage_GetCamAngleRadiansDown>(
        cpu, kCamera + camera::subject_pitch);
    clamp_orbit_angle<F, at::Stage_GetCamAngleRadiansLeft, at::Stage_GetCamAngleRadiansRight>(
        cpu, kCamera + camera::subject_yaw);
  }
  place_orbit_eye<F, FirstTrigCall>(cpu, x, distance);
  ease_vec3(cpu, x + camera_transform::eye, x + camera_transform::target_eye, kTuning + 0x68);
}

// The orbit modes' frame: the orbit when Orbits finds a subject to orbit,
// the interest aimed at the subject's box, then the common orbit end;
// otherwise the standard two-view sequence.
template <StandardFrame S, u32 FirstSaved, u32 SaveOffset, bool (*Orbits)(Cpu&), void (*AimInterest)(Cpu&, u32, u32),
          u32 FirstTrigCall, bool Clamped>
void run_orbit_mode(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = S.function;
  r.gpr[3] = 0x80450000;
  const SavedFrame frame = enter_saved_frame(cpu, 176, FirstSaved, SaveOffset);
  save_fpr(cpu, 31, 168);
  save_fpr(cpu, 30, 160);
  r.gpr[31] = kCamera;
  r.gpr[29] = kCamera + camera::subject_slot;
  if (!Orbits(cpu)) {
    run_standard_sequence<S>(cpu);
  } else {
    // The orbit's screen shift comes before the standard sequence's.
    call_from<F, at::Camera_80030DF8, 0>(cpu);
    const u32 x = kCamera + camera::transform;
    const u32 box = subject_box<F, 1>(cpu);
    if (box != 0) AimInterest(cpu, x, box);
    orbit_subject<F, FirstTrigCall, Clamped>(cpu, x);
  }
  restore_fpr(cpu, 30, 160);
  restore_fpr(cpu, 31, 168);
  leave_saved_frame(cpu, frame);
}

constexpr StandardFrame kShiftedOrbitStandardFrame{at::Camera_8002D318, 44, 68, 28, 12, 128, 30, 26, 27, 28, 26, 1, 0, 0};

// An awake subject whose box fails the framing test, inside the camera
// bounds and within the orbit depth limit.
bool shifted_orbit_follows(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002D318;
  const u32 entity = call_from<F, at::Player_GetEntity>(cpu, {u32(i32(i8(rt::read8(cpu, cpu.regs.gpr[29]))))});
  if (entity == 0 || call_from<F, at::ftLib_IsSleeping>(cpu, {entity}) != 0) return false;
  const u32 box = call_from<F, at::ftLib_GetCameraSubject>(cpu, {entity});
  return box != 0 && call_from<F, at::Camera_8002928C>(cpu, {box}) == 0 && box_near_plane<F>(cpu, box, u32(-31636));
}

// The interest target moved sideways from the bone, across the heading, by a
// multiple of the subject's size; the interest eased toward it.
void aim_shifted_interest(Cpu& cpu, u32 x, u32 box) {
  constexpr u32 F = at::Camera_8002D318;
  const f64 shift = ppc::fmuls(f32_at(cpu, cpu.regs.gpr[2] - 31664), f32_at(cpu, box + camera_box::size));
  cpu.regs.fpr[31].ps0 = shift;
  const u32 yaw = kCamera + camera::subject_yaw, interest = x + camera_transform::target_interest;
  const f64 c = float_call<F, at::cosf, 0>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, interest, ppc::fnmsubs(shift, c, f32_at(cpu, box + camera_box::bone_pos)));
  store_f32(cpu, interest + 4, f32_at(cpu, box + camera_box::bone_pos + 4));
  const f64 s = float_call<F, at::sinf, 0>(cpu, f32_at(cpu, yaw));
  store_f32(cpu, interest + 8, ppc::fmadds(shift, s, f32_at(cpu, box + camera_box::bone_pos + 8)));
  ease_vec3(cpu, x, interest, kTuning + 0x64);
}

// Subject orbit with the interest shifted sideways, at the stored angles unclamped.
void Camera_8002D318(Cpu& cpu) {
  run_orbit_mode<kShiftedOrbitStandardFrame, 26, 136, shifted_orbit_follows, aim_shifted_interest, 1, false>(cpu);
}

constexpr StandardFrame kLimitedOrbitStandardFrame{at::Camera_8002D85C, 44, 68, 28, 12, 128, 28, 27, 29, 30, 27, 1, 0, 0};

// A subject box inside the camera bounds and nearer than the plane depth.
bool limited_orbit_follows(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002D85C;
  cpu.regs.gpr[30] = subject_box<F, 0>(cpu);
  return cpu.regs.gpr[30] != 0 && box_near_plane<F>(cpu, cpu.regs.gpr[30], u32(-31600));
}

// The interest target on the bone; the interest eased toward it.
void aim_interest_at_bone(Cpu& cpu, u32 x, u32 box) {
  copy_vec3(cpu, x + camera_transform::target_interest, box + camera_box::bone_pos);
  ease_vec3(cpu, x, x + camera_transform::target_interest, kTuning + 0x64);
}

// Subject orbit with the stored angles clamped in place to the stage's limits.
void Camera_8002D85C(Cpu& cpu) {
  run_orbit_mode<kLimitedOrbitStandardFrame, 27, 140, limited_orbit_follows, aim_interest_at_bone, 0, true>(cpu);
}

// The transition's blend factor by its progress kind into `t`: true at the
// end. Kind 1 converts the two counts through the frame slots at `slots`
// (progress low word, count low word, their high words) as the guest does.
struct ProgressSlots {
  u32 progress_low, count_low, progress_high, count_high;
};

bool transition_progress(Cpu& cpu, const ProgressSlots& slots, f64& t) {
  const u32 kind = (rt::read8(cpu, kCamera + camera::transition_sources) >> 1) & 3;
  switch (kind) {
    case 0: return true;
    case 1: {
      const u32 progress = rt::read32(cpu, kCamera + camera::progress);
      const u32 count = rt::read32(cpu, kCamera + camera::progress_param);
      if (progress == count) return true;
      const u32 sp = cpu.regs.gpr[1];
      rt::write32(cpu, sp + slots.progress_low, progress ^ 0x80000000u);
      rt::write32(cpu, sp + slots.count_low, count ^ 0x80000000u);
      rt::write32(cpu, sp + slots.progress_high, 0x43300000);
      rt::write32(cpu, sp + slots.count_high, 0x43300000);
      const f64 magic = f64_at(cpu, cpu.regs.gpr[2] - 31680);
      const f64 p = ppc::fsubs(f64_at(cpu, sp + slots.progress_high), magic);
      const f64 c = ppc::fsubs(f64_at(cpu, sp + slots.count_high), magic);
      t = ppc::fdivs(p, c);
      return false;
    }
    case 2: {
      const f64 fraction = f32_at(cpu, kCamera + camera::progress);
      if (fraction >= f32_at(cpu, cpu.regs.gpr[2] - 31708)) return true;
      t = fraction;
      return false;
    }
    default: rt::check_unset_register(cpu); return false;
  }
}

// A vector blended from r3 toward r4 into r5 by the transition's progress;
// r3 = 1 at the end, where the result is exactly the target.
void Camera_8002DFE4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 29, 0x34);
  save_fpr(cpu, 31, 0x40);
  const u32 sp = r.gpr[1];
  r.gpr[31] = 0;
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[3];
  const u32 to = r.gpr[4];
  r.gpr[6] = kCamera;
  f64 t = r.fpr[31].ps0;
  if (transition_progress(cpu, {0x2C, 0x24, 0x28, 0x20}, t)) r.gpr[31] = 1;
  else r.fpr[31] = {t, t};
  if (r.gpr[31] != 0) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, r.gpr[30] + i, rt::read32(cpu, to + i));
  } else {
    const u32 d = sp + 0x14;
    call_from<at::Camera_8002DFE4, at::lbVector_Diff>(cpu, {to, r.gpr[29], d});
    for (u32 i = 0; i < 12; i += 4) store_f32(cpu, d + i, ppc::fmuls(f32_at(cpu, d + i), r.fpr[31].ps0));
    call_from<at::Camera_8002DFE4, at::lbVector_Add>(cpu, {d, r.gpr[29]});
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, r.gpr[30] + i, rt::read32(cpu, d + i));
  }
  r.gpr[3] = r.gpr[31];
  restore_fpr(cpu, 31, 0x40);
  leave_saved_frame(cpu, frame);
}

// One value blended from f1 toward f2 into r3 by the transition's progress;
// r3 = 1 at the end, where the result is exactly the target.
void Camera_8002E158(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 dst = r.gpr[3];
  open_frame(cpu, 40);
  r.gpr[4] = kCamera;
  r.gpr[5] = 0;
  f64 t = r.fpr[4].ps0;
  if (transition_progress(cpu, {0x24, 0x1C, 0x20, 0x18}, t)) r.gpr[5] = 1;
  else r.fpr[4].ps0 = t;
  if (r.gpr[5] != 0) {
    store_f32(cpu, dst, r.fpr[2].ps0);
  } else {
    const f64 d = ppc::fsubs(r.fpr[2].ps0, r.fpr[1].ps0);
    const f64 v = ppc::fmadds(r.fpr[4].ps0, d, r.fpr[1].ps0);
    r.fpr[0] = {v, v};
    store_f32(cpu, dst, v);
  }
  r.gpr[3] = r.gpr[5];
  r.gpr[1] += 40;
}


void set_slot_and_port(Cpu& cpu, u32 slot_field, u32 slot, u32 port) {
  rt::write8(cpu, kCamera + slot_field, u8(slot));
  rt::write8(cpu, kCamera + slot_field + 1, u8(port));
}

// Mode 2: one player's slot and controller port, level angles.
void Camera_8002F784(Cpu& cpu) {
  rt::write32(cpu, kCamera + camera::mode, 2);
  set_slot_and_port(cpu, camera::subject_slot, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  store_f32(cpu, kCamera + camera::subject_pitch, 0.0);
  store_f32(cpu, kCamera + camera::subject_yaw, 0.0);
}

// A random pitch within pi/16 of level: mode 3's K-th random number.
template <u32 K>
f64 random_pitch(Cpu& cpu) {
  constexpr f64 kPi = 3.141592653589793;
  const f64 u = float_result<at::Camera_8002F7AC, at::TUL_Randf, K>(cpu);
  return ppc::frsp(ppc::fmsub(ppc::fdiv(kPi, 8.0), u, ppc::fdiv(kPi, 16.0)));
}

// Mode 3: one player's slot from random angles, the side following the
// subject's facing (reversed one time in four).
void Camera_8002F7AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, kCamera + camera::mode, 3);
  rt::write8(cpu, kCamera + camera::subject_slot, u8(cpu.regs.gpr[3]));
  const u32 entity =
      call_from<kBody, at::Player_GetEntity>(cpu, {u32(i32(i8(rt::read8(cpu, kCamera + camera::subject_slot))))});
  const u32 box = entity != 0 ? call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
  if (box == 0) {
    store_f32(cpu, kCamera + camera::subject_pitch, random_pitch<0>(cpu));
    const f64 u2 = float_result<at::Camera_8002F7AC, at::TUL_Randf, 1>(cpu);
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::frsp(ppc::fmsub(6.283185307179586, u2, 3.141592653589793)));
    return;
  }
  const f64 facing = f32_at(cpu, box + kBoxFacing);
  f64 o;
  if (facing > 0.0) o = 1.0;
  else if (facing < 0.0) o = -1.0;
  else o = call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0 ? 1.0 : -1.0;
  const f64 t = ppc::fmuls(4.0, float_result<at::Camera_8002F7AC, at::TUL_Randf, 2>(cpu));
  const f64 side = t < 1.0 ? -o : o;
  const f64 u = float_result<at::Camera_8002F7AC, at::TUL_Randf, 3>(cpu);
  if (side > 0.0) {
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::fmuls(u, float_result(cpu, at::Stage_GetCamAngleRadiansLeft)));
  } else {
    const f64 a = float_result(cpu, at::Stage_GetCamAngleRadiansRight);
    store_f32(cpu, kCamera + camera::subject_yaw, ppc::fmuls(u, ppc::fneg(a)));
  }
  store_f32(cpu, kCamera + camera::subject_pitch, random_pitch<4>(cpu));
}

// Mode 5, the follow camera: the first occupied slot from r3 on, the port
// r4, the stage's bounds and turning limits, the free-look state reset and
// the targets placed at once.
template <u32 Caller, u32 BoundsFn>
void follow_camera_setup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 first = cpu.regs.gpr[3];
  const u32 port = cpu.regs.gpr[4];
  const u32 limits = kCamera + camera::follow_limits;
  rt::write32(cpu, kCamera + camera::mode, 5);
  const u32 slot = call_from<kBody, at::Camera_8002BA00>(cpu, {u32(i32(i8(first)) - 1), 1});
  set_slot_and_port(cpu, camera::follow_slot, slot, port);
  rt::write32(cpu, kCamera + camera::follow_fov, rt::read32(cpu, kTuning + kDistanceBase));
  stage_limits(cpu, tuning(cpu, 0xA8), tuning(cpu, 0xA4));
  const f64 base = follow_base(cpu);
  store_f32(cpu, kCamera + kDistanceMin, ppc::fmuls(base, tuning(cpu, 0x94)));
  store_f32(cpu, kCamera + kDistanceMax, ppc::fmuls(base, tuning(cpu, 0x98)));
  rt::write32(cpu, limits + kBoundsFn, BoundsFn);
  reset_free_look(cpu, base, rt::read8(cpu, kCamera + camera::follow_slot));
  settle_free_look(cpu);
  place_free_look_targets<Caller>(cpu);
}

// Mode 7: one player followed from the present view direction, at the
// distance that fits its subject into the field of view.
void Camera_8002FEEC(Cpu& cpu) {
  constexpr u32 F = at::Camera_8002FEEC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 slot = cpu.regs.gpr[3];
  const u32 interest = sp + 0x18, eye = sp + 0x24;
  const u32 dbg = at::cm_80453004;
  if (call_from<F, at::Player_GetEntity, 0>(cpu, {slot}) == 0) return;
  const u32 box =
      call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {call_from<F, at::Player_GetEntity, 1>(cpu, {slot})});
  if (box == 0) return;
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  if (mode == 7) return;
  if (mode <= 1) rt::write32(cpu, dbg + kSavedMode, mode);
  rt::write32(cpu, kCamera + camera::mode, 7);
  rt::write32(cpu, dbg + kDebugSlot, slot);
  const f64 tangent = tan_of(cpu, ppc::fmuls(ppc::single_to_double(kDegree),
                                             f32_at(cpu, kCamera + camera::transform + camera_transform::target_fov)));
  f64 u = ppc::fdivs(ppc::fmuls(2.0, f32_at(cpu, box + camera_box::size)), tangent);
  for (const u32 off : {0x10u, 0x0Cu, 0x08u}) store_f32(cpu, dbg + off, 0.0);
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  const f64 fov = cpu.regs.fpr[1].ps0;
  rt::guest_memmove(cpu, dbg + 0x20, interest, 12);
  rt::guest_memmove(cpu, dbg + 0x2C, eye, 12);
  store_f32(cpu, dbg + 0x38, fov);
  const u32 dir = dbg + kEyeDir;
  call_from<kBody, at::lbVector_Diff>(cpu, {eye, interest, dir});
  const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, dir + i), f32_at(cpu, dir + i)); };
  const f64 q = ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4)));
  cpu.regs.fpr[1] = {q, q};
  u = ppc::fdivs(u, float_result(cpu, at::sqrtf__Ff));
  scale_vec3(cpu, dir, u);
}

// Mode 8: the camera freed at its present place.
void Camera_8003006C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 dbg = at::cm_80453004;
  const u32 mode = rt::read32(cpu, kCamera + camera::mode);
  if (mode == 8) return;
  if (mode <= 1) rt::write32(cpu, dbg + kSavedMode, mode);
  rt::write32(cpu, kCamera + camera::mode, 8);
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, dbg + 0x3C});
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, dbg + 0x48});
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  store_f32(cpu, dbg + 0x54, cpu.regs.fpr[1].ps0);
}

void Camera_800300F0(Cpu& cpu) {
  rt::write32(cpu, kCamera + camera::mode, rt::read32(cpu, at::cm_80453004 + kSavedMode));
}

// The camera-bone position of the fighter mode 7 follows.
void Camera_8003019C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, at::cm_80453004 + kDebugSlot)});
  cpu.regs.gpr[3] = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) + camera_box::bone_pos;
}

// The camera at its targets at once: the mode's process run once more, then
// every target copied into the current value of both transforms.
void Camera_8002F3AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = rt::read32(cpu, kCamera + camera::gobj);
  const auto entry = [&] { return at::cm_803BCB18 + 4 * rt::read32(cpu, kCamera + camera::mode); };
  if (rt::read32(cpu, entry()) != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<at::Camera_8002F3AC>(cpu, rt::read32(cpu, entry()));
  }
  for (const u32 x : {kCamera + camera::transform, kCamera + camera::aux_transform}) {
    rt::guest_memmove(cpu, x + camera_transform::eye, x + camera_transform::target_eye, 12);
    rt::guest_memmove(cpu, x + camera_transform::interest, x + camera_transform::target_interest, 12);
    store_f32(cpu, x + camera_transform::fov, f32_at(cpu, x + camera_transform::target_fov));
  }
}



// Mode 6 entered first where the camera is in another mode.
void enter_fixed_if_needed(Cpu& cpu) {
  if (rt::read32(cpu, kCamera + camera::mode) != 6) call_from<kBody, at::Camera_8002FE38>(cpu);
}

// A point from a source function into `target`, when it has one: Caller's
// K-th call through a pointer.
template <u32 Caller, u32 K>
void point_from_source(Cpu& cpu, u32 source, u32 buffer, u32 target) {
  const u32 fn = rt::read32(cpu, source);
  if (fn == 0) return;
  cpu.regs.gpr[3] = buffer;
  call_pointer_from<Caller, K>(cpu, fn);
  if (cpu.regs.gpr[3] != 0) rt::guest_memmove(cpu, target, buffer, 12);
}

// The refreshes are written out in each setter: Caller's K-th call through a
// pointer is the source function's.
template <u32 Caller, u32 K>
void refresh_fixed_interest(Cpu& cpu) {
  const u32 target = kCamera + camera::transform + camera_transform::target_interest;
  const u32 data = kCamera + camera::interest_param;
  switch (field2(cpu, kInterestSourceBit)) {
    case kSourceFunction: point_from_source<Caller, K>(cpu, data, cpu.regs.gpr[1] + 0x0C, target); break;
    case kSourcePoint: rt::guest_memmove(cpu, target, data, 12); break;
    case kSourceSlot: {
      const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, data)});
      if (entity == 0) break;
      const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
      if (box != 0) rt::guest_memmove(cpu, target, box + camera_box::bone_pos, 12);
      break;
    }
    default: break;
  }
}

template <u32 Caller, u32 K>
void refresh_fixed_eye(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_eye;
  const u32 data = kCamera + camera::eye_param;
  switch (field2(cpu, kEyeSourceBit)) {
    case kSourceFunction: point_from_source<Caller, K>(cpu, data, buffer, target); break;
    case kEyeSourcePoint: rt::guest_memmove(cpu, target, data, 12); break;
    default: break;
  }
}

// The interest at a fixed point.
void Camera_8002E818(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 point = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kInterestSourceBit, kSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::interest_param, point, 12);
  refresh_fixed_interest<at::Camera_8002E818, 0>(cpu);
}

// The interest from a source function.
void Camera_8002E948(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fn = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kInterestSourceBit, kSourceFunction);
  rt::write32(cpu, kCamera + camera::interest_param, fn);
  refresh_fixed_interest<at::Camera_8002E948, 0>(cpu);
}

// The eye at a fixed point.
void Camera_8002EA64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 point = cpu.regs.gpr[3];
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kEyeSourceBit, kEyeSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::eye_param, point, 12);
  refresh_fixed_eye<at::Camera_8002EA64, 0>(cpu, cpu.regs.gpr[1] + 0x0C);
}

void Camera_8002EEC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 fov = cpu.regs.fpr[1].ps0;
  enter_fixed_if_needed(cpu);
  store_f32(cpu, kCamera + camera::transform + camera_transform::target_fov, fov);
}

// A glide from the current view to the targets over r3 frames; an orbiting
// eye keeps its start as distance and angles about the interest.
void Camera_8002F0E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 frames = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[1] + 0x0C;
  const u32 main = kCamera + camera::transform;
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kMoveKindBit, 1);
  rt::write32(cpu, kCamera + camera::progress, 0);
  rt::write32(cpu, kCamera + camera::progress_param, frames);
  if ((field2(cpu, kInterestSourceBit) & 0xFC) == 0)
    rt::guest_memmove(cpu, kCamera + camera::start_interest, main + camera_transform::interest, 12);
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    rt::guest_memmove(cpu, kCamera + camera::start_eye, main + camera_transform::eye, 12);
  } else {
    call_from<kBody, at::lbVector_Diff>(cpu, {main + camera_transform::eye, main + camera_transform::interest, d});
    const auto sq = [&](u32 i) { return ppc::fmuls(f32_at(cpu, d + i), f32_at(cpu, d + i)); };
    constexpr u32 F = at::Camera_8002F0E4;
    const auto root = [&]<u32 K>(f64 x) {
      cpu.regs.fpr[1] = {x, x};
      return float_result<F, at::sqrtf__Ff, K>(cpu);
    };
    const auto angle = [&]<u32 K>(f64 y, f64 x) {
      cpu.regs.fpr[1] = {y, y};
      cpu.regs.fpr[2] = {x, x};
      return float_result<F, at::atan2f, K>(cpu);
    };
    const f64 h = root.template operator()<0>(ppc::fadds(sq(0), sq(8)));
    const f64 pitch = angle.template operator()<0>(f32_at(cpu, d + 4), h);
    const f64 yaw = angle.template operator()<1>(f32_at(cpu, d), f32_at(cpu, d + 8));
    const f64 r = root.template operator()<1>(ppc::fadds(sq(8), ppc::fadds(sq(0), sq(4))));
    rt::write16(cpu, kCamera + camera::start_eye, u16(float_to_int<at::Camera_8002F0E4>(cpu, 0, r)));
    store_f32(cpu, kCamera + camera::start_eye + 4, pitch);
    store_f32(cpu, kCamera + camera::start_eye + 8, yaw);
  }
  store_f32(cpu, kCamera + camera::start_fov, f32_at(cpu, main + camera_transform::fov));
}

// The eye fixed where it is.
void Camera_8002F274(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_fixed_if_needed(cpu);
  set_field2(cpu, kEyeSourceBit, kEyeSourcePoint);
  rt::guest_memmove(cpu, kCamera + camera::eye_param, kCamera + camera::transform + camera_transform::eye, 12);
  refresh_fixed_eye<at::Camera_8002F274, 0>(cpu, cpu.regs.gpr[1] + 0x08);
}

// The transition setters' start: r31 = game_camera, mode 6 entered if needed.
void enter_transition(Cpu& cpu, u32 high_reg) {
  cpu.regs.gpr[high_reg] = kCamera & 0xFFFF0000u;
  cpu.regs.gpr[31] = kCamera;
  if (rt::read32(cpu, kCamera + camera::mode) != 6) call_from<kBody, at::Camera_8002FE38>(cpu);
}

// A point from a source function (called through r12) into `target` as
// words, when it has one.
template <u32 Caller, u32 K>
void words_from_source(Cpu& cpu, u32 source, u32 buffer, u32 target) {
  const u32 fn = rt::read32(cpu, source);
  if (fn == 0) return;
  cpu.regs.gpr[12] = fn;
  cpu.regs.gpr[3] = buffer;
  call_pointer_from<Caller, K>(cpu, fn);
  if (cpu.regs.gpr[3] != 0) copy_words(cpu, target, buffer);
}

// The transition's interest target from its source, words copied.
template <u32 Caller, u32 K>
void refresh_transition_interest(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_interest;
  const u32 data = kCamera + camera::interest_param;
  switch (field2(cpu, kInterestSourceBit)) {
    case kSourceSlot: {
      const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {rt::read32(cpu, data)});
      if (entity == 0) break;
      const u32 box = call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity});
      if (box != 0) copy_words(cpu, target, box + camera_box::bone_pos);
      break;
    }
    case kSourcePoint: copy_words(cpu, target, data); break;
    case kSourceFunction: words_from_source<Caller, K>(cpu, data, buffer, target); break;
    default: break;
  }
}

template <u32 Caller, u32 K>
void refresh_transition_eye(Cpu& cpu, u32 buffer) {
  const u32 target = kCamera + camera::transform + camera_transform::target_eye;
  const u32 data = kCamera + camera::eye_param;
  switch (field2(cpu, kEyeSourceBit)) {
    case kEyeSourcePoint: copy_words(cpu, target, data); break;
    case kSourceFunction: words_from_source<Caller, K>(cpu, data, buffer, target); break;
    default: break;
  }
}

// The transition's target interest follows the fighter of slot r3.
void Camera_8002E6FC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 30, 24);
  const u32 slot = r.gpr[3];
  enter_transition(cpu, 4);
  r.gpr[30] = slot;
  set_field2(cpu, kInterestSourceBit, kSourceSlot);
  r.gpr[5] = r.gpr[31] + camera::interest_param;
  rt::write32(cpu, r.gpr[5], r.gpr[30]);
  refresh_transition_interest<at::Camera_8002E6FC, 0>(cpu, r.gpr[1] + 12);
  leave_saved_frame(cpu, frame);
}

void set_orbit_flag(Cpu& cpu, u8 mask, bool on) {
  const u32 flags = kCamera + camera::eye_param;
  const u8 b = rt::read8(cpu, flags);
  rt::write8(cpu, flags, on ? u8(b | mask) : u8(b & ~mask));
}

// One orbit component of the transition's eye set from f1: the eye source
// switched to the orbit (the other components' flags cleared) if needed.
template <u32 Caller, u32 Frame, u8 Set, u8 ClearFirst, u8 ClearSecond>
void orbit_setter(Cpu& cpu, u32 fpr_slot, u32 gpr_slot, void (*store)(Cpu&)) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, Frame, 31, gpr_slot);
  save_fpr(cpu, 31, fpr_slot);
  const f64 value = r.fpr[1].ps0;
  enter_transition(cpu, 3);
  r.fpr[31] = {value, value};
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    set_field2(cpu, kEyeSourceBit, kEyeSourceOrbit);
    set_orbit_flag(cpu, ClearFirst, false);
    set_orbit_flag(cpu, ClearSecond, false);
  }
  store(cpu);
  r.gpr[5] = r.gpr[31] + camera::eye_param;
  set_orbit_flag(cpu, Set, true);
  refresh_transition_eye<Caller, 0>(cpu, r.gpr[1] + 12);
  restore_fpr(cpu, 31, fpr_slot);
  leave_saved_frame(cpu, frame);
}

void Camera_8002EB5C(Cpu& cpu) {
  orbit_setter<at::Camera_8002EB5C, 40, kOrbitPitch, kOrbitDistance, kOrbitYaw>(
      cpu, 32, 28, [](Cpu& c) { store_f32(c, kCamera + kOrbitTargetPitch, c.regs.fpr[31].ps0); });
}

void Camera_8002EC7C(Cpu& cpu) {
  orbit_setter<at::Camera_8002EC7C, 40, kOrbitYaw, kOrbitDistance, kOrbitPitch>(
      cpu, 32, 28, [](Cpu& c) { store_f32(c, kCamera + kOrbitTargetYaw, c.regs.fpr[31].ps0); });
}

void Camera_8002ED9C(Cpu& cpu) {
  orbit_setter<at::Camera_8002ED9C, 48, kOrbitDistance, kOrbitPitch, kOrbitYaw>(cpu, 40, 36, [](Cpu& c) {
    const f64 image = ppc::fctiwz(c.regs.fpr[31].ps0);
    c.regs.fpr[0].ps0 = image;
    const u32 sp = c.regs.gpr[1];
    rt::write64(c, sp + 24, ppc::bits_of(image));
    c.regs.gpr[0] = rt::read32(c, sp + 28);
    rt::write16(c, kCamera + kOrbitTargetDistance, u16(c.regs.gpr[0]));
  });
}

// A signed halfword through the guest's integer-to-single conversion: the
// low word at `low` and 0x43300000 at `high` in the frame.
f64 halfword_single(Cpu& cpu, u32 addr, u32 low, u32 high) {
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + low, u32(i32(i16(rt::read16(cpu, addr)))) ^ 0x80000000u);
  rt::write32(cpu, sp + high, 0x43300000);
  return ppc::fsubs(f64_at(cpu, sp + high), f64_at(cpu, cpu.regs.gpr[2] - 31680));
}

// The orbit's point: interest + the base direction turned by the pitch and
// yaw, normalised and scaled by the distance, into `out` as words.
template <u32 K>
void orbit_point(Cpu& cpu, f64 pitch, f64 yaw, f64 distance_or_convert, bool convert, u32 out) {
  rt::Regs& r = cpu.regs;
  const u32 v = r.gpr[1] + 0x14;
  const f64 k0 = f32_at(cpu, r.gpr[2] - 31692);
  const f64 k1 = f32_at(cpu, r.gpr[2] - 31708);
  store_f32(cpu, v + 4, k0);
  store_f32(cpu, v, k0);
  store_f32(cpu, v + 8, k1);
  const auto rotate = [&](u32 axis, f64 angle) {
    r.gpr[3] = v;
    r.gpr[4] = axis;
    r.fpr[1] = {angle, angle};
  };
  rotate(1, ppc::fneg(pitch));
  call_guest_at_bl_or_last<at::Camera_8002E234, at::lbVector_Rotate, 2 * K>(cpu);
  rotate(2, yaw);
  call_guest_at_bl_or_last<at::Camera_8002E234, at::lbVector_Rotate, 2 * K + 1>(cpu);
  const f64 d = convert ? halfword_single(cpu, kCamera + kOrbitTargetDistance, 0x24, 0x20) : distance_or_convert;
  r.fpr[31] = {d, d};
  call_from<at::Camera_8002E234, at::lbVector_Normalize, K>(cpu, {v});
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), r.fpr[31].ps0));
  call_from<at::Camera_8002E234, at::lbVector_Add, K>(cpu, {v, kCamera + camera::transform});
  copy_words(cpu, out, v);
}

// The transition's eye for this frame: a straight blend to the target, or a
// point on the orbit about the interest; r3 = 1 at the end.
void Camera_8002E234(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 29, 0x34);
  save_fpr(cpu, 31, 0x40);
  const u32 sp = r.gpr[1];
  r.gpr[31] = kCamera;
  r.gpr[30] = 0;
  const u32 main = kCamera + camera::transform;
  if (field2(cpu, kEyeSourceBit) != kEyeSourceOrbit) {
    r.gpr[30] = call_from<at::Camera_8002E234, at::Camera_8002DFE4>(
        cpu, {kCamera + camera::start_eye, main + camera_transform::target_eye, main + camera_transform::eye});
  } else {
    r.gpr[29] = kCamera + camera::eye_param;
    r.gpr[30] = 1;
    const auto blend = [&](u32 dst, f64 from, f64 to) {
      r.gpr[3] = dst;
      r.fpr[1] = {from, from};
      r.fpr[2] = {to, to};
    };
    const auto flags = [&] { return rt::read8(cpu, r.gpr[29]); };
    if ((flags() & kOrbitPitch) != 0)
    {
      blend(sp + 0x10, f32_at(cpu, kCamera + kOrbitStartPitch), f32_at(cpu, kCamera + kOrbitTargetPitch));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 0>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    if ((flags() & kOrbitYaw) != 0)
    {
      blend(sp + 0x0C, f32_at(cpu, kCamera + kOrbitStartYaw), f32_at(cpu, kCamera + kOrbitTargetYaw));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 1>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    if ((flags() & kOrbitDistance) != 0) {
      const u32 start = u32(i32(i16(rt::read16(cpu, kCamera + camera::start_eye))));
      const u32 target = u32(i32(i16(rt::read16(cpu, kCamera + kOrbitTargetDistance))));
      rt::write32(cpu, sp + 0x2C, start ^ 0x80000000u);
      rt::write32(cpu, sp + 0x24, target ^ 0x80000000u);
      rt::write32(cpu, sp + 0x28, 0x43300000);
      rt::write32(cpu, sp + 0x20, 0x43300000);
      const f64 magic = f64_at(cpu, r.gpr[2] - 31680);
      blend(sp + 0x08, ppc::fsubs(f64_at(cpu, sp + 0x28), magic), ppc::fsubs(f64_at(cpu, sp + 0x20), magic));
      call_guest_at_bl_or_last<at::Camera_8002E234, at::Camera_8002E158, 2>(cpu);
      r.gpr[30] &= r.gpr[3];
    }
    r.gpr[29] = main;
    orbit_point<0>(cpu, f32_at(cpu, kCamera + kOrbitTargetPitch), f32_at(cpu, kCamera + kOrbitTargetYaw), 0.0, true,
                main + camera_transform::target_eye);
    orbit_point<1>(cpu, f32_at(cpu, sp + 0x10), f32_at(cpu, sp + 0x0C), f32_at(cpu, sp + 0x08), false,
                main + camera_transform::eye);
  }
  r.gpr[3] = r.gpr[30];
  restore_fpr(cpu, 31, 0x40);
  leave_saved_frame(cpu, frame);
}


// Mode 6, the transition camera, for one frame: the targets from their
// sources, the interest, eye and field of view blended toward them, the
// progress advanced and whether every blend reached its end kept.
void Camera_8002E490(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 29, 0x2C);
  const u32 sp = r.gpr[1];
  const u32 main = kCamera + camera::transform;
  r.gpr[31] = kCamera;
  call_from<at::Camera_8002E490, at::Camera_80030DF8>(cpu);
  r.gpr[30] = kCamera + camera::transition_sources;
  refresh_transition_interest<at::Camera_8002E490, 0>(cpu, sp + 0x1C);
  refresh_transition_eye<at::Camera_8002E490, 1>(cpu, sp + 0x10);
  r.gpr[29] = 0;
  r.gpr[29] = call_from<at::Camera_8002E490, at::Camera_8002DFE4>(
      cpu, {kCamera + camera::start_interest, main + camera_transform::target_interest, main + camera_transform::interest});
  call_from<at::Camera_8002E490, at::Camera_8002E234>(cpu);
  const f64 from = f32_at(cpu, kCamera + camera::start_fov);
  r.gpr[29] &= r.gpr[3];
  const f64 to = f32_at(cpu, main + camera_transform::target_fov);
  r.gpr[3] = main + camera_transform::fov;
  r.fpr[1] = {from, from};
  r.fpr[2] = {to, to};
  call_guest_at_bl_or_last<at::Camera_8002E490, at::Camera_8002E158>(cpu);
  r.gpr[29] &= r.gpr[3];
  const u32 progress = kCamera + camera::progress;
  switch ((rt::read8(cpu, r.gpr[30]) >> 1) & 3) {
    case 1: {
      const i32 p = i32(rt::read32(cpu, progress));
      if (p < i32(rt::read32(cpu, kCamera + camera::progress_param))) rt::write32(cpu, progress, u32(p + 1));
      break;
    }
    case 2: {
      const f64 end = f32_at(cpu, r.gpr[2] - 31708);
      const f64 p = f32_at(cpu, progress);
      store_f32(cpu, progress, ppc::fmadds(ppc::fsubs(end, p), f32_at(cpu, kCamera + camera::progress_param), p));
      if (f32_at(cpu, progress) > f32_at(cpu, r.gpr[2] - 31576)) store_f32(cpu, progress, end);
      break;
    }
    default: break;
  }
  const u8 flags = rt::read8(cpu, r.gpr[30]);
  rt::write8(cpu, r.gpr[30], u8((flags & 0xFE) | (r.gpr[29] != 0 ? 1 : 0)));
  leave_saved_frame(cpu, frame);
}


// A cut: the transition's view put on its targets at once.
void Camera_8002EF14(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 30, 40);
  enter_transition(cpu, 3);
  r.gpr[30] = r.gpr[31] + camera::transition_sources;
  set_field2(cpu, kMoveKindBit, 0);
  refresh_transition_interest<at::Camera_8002EF14, 0>(cpu, r.gpr[1] + 24);
  const u32 main = kCamera + camera::transform;
  call_from<at::Camera_8002EF14, at::Camera_8002DFE4>(
      cpu, {kCamera + camera::start_interest, main + camera_transform::target_interest, main + camera_transform::interest});
  refresh_transition_eye<at::Camera_8002EF14, 1>(cpu, r.gpr[1] + 8);
  call_from<at::Camera_8002EF14, at::Camera_8002E234>(cpu);
  store_f32(cpu, main + camera_transform::fov, f32_at(cpu, main + camera_transform::target_fov));
  leave_saved_frame(cpu, frame);
}





// Fills a FollowLimits rectangle from the stage's camera bounds.
void Camera_SetBounds(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 limits = cpu.regs.gpr[3];
  constexpr std::pair<u32, u32> sides[] = {{at::Stage_GetCamBoundsLeftOffset, limits_left},
                                           {at::Stage_GetCamBoundsRightOffset, limits_right},
                                           {at::Stage_GetCamBoundsTopOffset, limits_top},
                                           {at::Stage_GetCamBoundsBottomOffset, limits_bottom}};
  for (const auto& [getter, side] : sides) store_f32(cpu, limits + side, float_result(cpu, getter));
  cpu.regs.gpr[3] = 1;
}

// The camera entity's process: the current mode's process function, if any.
void fn_8002F360(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const auto entry = [&] { return at::cm_803BCB18 + 4 * rt::read32(cpu, kCamera + camera::mode); };
  if (rt::read32(cpu, entry()) == 0) return;
  call_pointer_from<at::fn_8002F360>(cpu, rt::read32(cpu, entry()));
}

// The pause camera, mode 1: the subject slot r3 steered from port r4, the
// stage's limits, the distance from the stage (r5 = 0) or its shortest one
// (r5 = 1), and the targets placed from the last followed point.
void Camera_SetUpPauseCamera(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u8 s = u8(cpu.regs.gpr[3]);
  const u8 p = u8(cpu.regs.gpr[4]);
  const u32 choice = cpu.regs.gpr[5];
  const u32 limits = kCamera + camera::follow_limits;
  rt::write32(cpu, kCamera + camera::mode, 1);
  const bool slot_ok = s < 6 || s == camera::kStagePointSlot || s == camera::kNoSlot;
  rt::write8(cpu, kCamera + camera::subject_slot, slot_ok ? s : 0);
  rt::write8(cpu, kCamera + camera::control_port, p < 6 ? p : 4);
  stage_limits(cpu, 2000.0, -2000.0);
  store_f32(cpu, kCamera + kDistanceMin, float_result(cpu, at::Stage_GetPauseCamZPosMin));
  store_f32(cpu, kCamera + kDistanceMax, float_result(cpu, at::Stage_GetPauseCamZPosMax));
  rt::write32(cpu, limits + kBoundsFn, at::Camera_SetBounds);
  f64 d = 0.0;
  if (choice == 1) d = f32_at(cpu, kCamera + kDistanceMin);
  else if (choice == 0) d = float_result(cpu, at::Stage_GetPauseCamZPosInit);
  else call_from<kBody, at::__assert>(cpu, {kCameraSourceName, 3807, kPauseZoomCondition});
  const u8 slot = rt::read8(cpu, kCamera + camera::subject_slot);
  if (slot <= 5) {
    const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {slot});
    const u32 box = entity != 0 ? call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
    if (box != 0) {
      const f64 t = tan_of(cpu, ppc::frsp(ppc::fmuls(ppc::single_to_double(kDegree),
                                                    f32_at(cpu, kCamera + camera::transform + camera_transform::target_fov))));
      // The guest works out the subject's fitting distance here and never uses it.
      static_cast<void>(ppc::fdivs(ppc::fmuls(2.0, f32_at(cpu, box + camera_box::size)), t));
    }
  }
  reset_free_look(cpu, d, rt::read8(cpu, kCamera + camera::subject_slot));
  settle_free_look(cpu);
  place_free_look_targets<at::Camera_SetUpPauseCamera>(cpu);
}

// The pause camera for the players in r3 and r4 (low bytes, signed).
template <u32 Zoom>
void pause_camera_shim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  r.gpr[3] = u32(i32(i8(r.gpr[3])));
  r.gpr[4] = u32(i32(i8(r.gpr[4])));
  r.gpr[5] = Zoom;
  call_through(cpu, at::Camera_SetUpPauseCamera, 3);
}

// The stage's camera bounds scaled about their centre by the unit's two
// tuning factors, into a top, bottom, left, right block; r3 = 1. Each getter
// is called twice, the K-th pair at the K-th sites.
void fn_8002F908(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 out = cpu.regs.gpr[3];
  const auto two_results = [&](u32 first, u32 second, u32 site) {
    const f64 a = float_result(cpu, first, site);
    const f64 b = float_result(cpu, second, site);
    return std::pair{a, b};
  };
  auto [l, r] = two_results(at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, 0);
  const f64 cx = ppc::fmuls(0.5, ppc::fadds(r, l));
  auto [l2, r2] = two_results(at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, 1);
  const f64 hx = ppc::fmuls(f32_at(cpu, kTuning + kBoundsScaleX), ppc::fmuls(0.5, ppc::fsubs(r2, l2)));
  store_f32(cpu, out + limits_right, ppc::fadds(cx, hx));
  store_f32(cpu, out + limits_left, ppc::fsubs(cx, hx));
  auto [b, t] = two_results(at::Stage_GetCamBoundsBottomOffset, at::Stage_GetCamBoundsTopOffset, 0);
  const f64 cy = ppc::fmuls(0.5, ppc::fadds(t, b));
  auto [b2, t2] = two_results(at::Stage_GetCamBoundsBottomOffset, at::Stage_GetCamBoundsTopOffset, 1);
  const f64 hy = ppc::fmuls(f32_at(cpu, kTuning + kBoundsScaleY), ppc::fmuls(0.5, ppc::fsubs(t2, b2)));
  store_f32(cpu, out + limits_top, ppc::fadds(cy, hy));
  store_f32(cpu, out + limits_bottom, ppc::fsubs(cy, hy));
  cpu.regs.gpr[3] = 1;
}

// Mode 6 entered: no sources, the current view as start and target.
void Camera_8002FE38(Cpu& cpu) {
  const u32 main = kCamera + camera::transform;
  rt::write32(cpu, kCamera + camera::mode, 6);
  set_field2(cpu, kInterestSourceBit, 0);
  set_field2(cpu, kEyeSourceBit, 0);
  set_field2(cpu, kMoveKindBit, 0);
  set_flag(cpu, camera::kTransitionDoneBit, 0);
  rt::guest_memmove(cpu, kCamera + camera::start_interest, main + camera_transform::interest, 12);
  rt::guest_memmove(cpu, main + camera_transform::target_interest, kCamera + camera::start_interest, 12);
  rt::guest_memmove(cpu, kCamera + camera::start_eye, main + camera_transform::eye, 12);
  rt::guest_memmove(cpu, main + camera_transform::target_eye, kCamera + camera::start_eye, 12);
  const f64 fov = f32_at(cpu, main + camera_transform::fov);
  store_f32(cpu, kCamera + camera::start_fov, fov);
  store_f32(cpu, main + camera_transform::target_fov, fov);
}

// The intro scenes' render callback: the entity's own camera, the match
// camera's background colour, four object passes and one without fog.
void Camera_800304E0(Cpu& cpu) {
  constexpr u32 F = at::Camera_800304E0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cobj = rt::read32(cpu, gobj + tul_gobj::object);
  const auto draw = [&]<u32 K>(u32 links) {
    rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
    call_from<F, at::TUL_GObj_80390ED0, K>(cpu, {gobj, 7});
  };
  const auto link3 = [&] { return flag(cpu, kLink3OffBit) == 0 ? 8u : 0u; };
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  const u32 red = rt::read8(cpu, kCamera + camera::bg_color);
  const u32 green = rt::read8(cpu, kCamera + camera::bg_color + 1);
  const u32 blue = rt::read8(cpu, kCamera + camera::bg_color + 2);
  call_from<kBody, at::TUL_SetEraseColor>(cpu, {red, green, blue, 1});
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {cobj, 1, 0, 0});
  call_from<kBody, at::Ground_801C4FAC>(cpu, {cobj});
  call_from<kBody, at::TUL_LObjDeleteCurrentAll>(cpu, {0});
  call_from<F, at::Camera_800310A0, 0>(cpu, {2});
  const u32 first = link3();
  draw.template operator()<0>(first | (flag(cpu, kLink4OffBit) == 0 ? 1u : 0u));
  call_from<F, at::Camera_800310A0, 1>(cpu, {1});
  draw.template operator()<1>(link3());
  call_from<F, at::Camera_800310A0, 2>(cpu, {0});
  draw.template operator()<2>(link3());
  draw.template operator()<3>(0x70);
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  draw.template operator()<4>(0x80);
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// The camera entity's render callback: the engine cameras brought up to date,
// the screen erased, the scene drawn pass by pass, then the stage's debug
// overlays.
void fn_800301D0(Cpu& cpu) {
  constexpr u32 F = at::fn_800301D0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cobj = rt::read32(cpu, gobj + tul_gobj::object);
  const auto link0 = [&] { return flag(cpu, kLink4OffBit) == 0 ? 1u : 0u; };
  const auto link3 = [&] { return flag(cpu, kLink3OffBit) == 0 ? 8u : 0u; };
  const auto link7 = [&] { return flag(cpu, kLink7OffBit) == 0 ? 0x80u : 0u; };
  const auto draw = [&]<u32 K>(u32 links, u32 passes) {
    rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
    call_from<F, at::TUL_GObj_80390ED0, K>(cpu, {gobj, passes});
  };
  const auto select = [&]<u32 K>(u32 pass) { call_from<F, at::Camera_800310A0, K>(cpu, {pass}); };
  const auto link3_and_0 = [&] {
    const u32 links = link3();
    return links | link0();
  };
  // The object passes take link 0 as a 64-bit mask in r5:r6.
  const auto object_passes = [&](u32 target) {
    cpu.regs.gpr[3] = gobj;
    cpu.regs.gpr[5] = 0;
    cpu.regs.gpr[6] = link0();
    call_through(cpu, target, 4);
  };
  call_from<kBody, at::lbRefract_8002247C>(cpu, {cobj});
  call_from<kBody, at::Camera_8002A4AC>(cpu, {gobj});
  call_from<kBody, at::lbShadow_8000F38C>(cpu, {flag(cpu, camera::kShadowBit)});
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  if (flag(cpu, kBlackEraseBit) != 0) {
    call_from<F, at::TUL_SetEraseColor, 0>(cpu, {0, 0, 0, 255});
  } else {
    const u32 red = rt::read8(cpu, kCamera + camera::bg_color);
    const u32 green = rt::read8(cpu, kCamera + camera::bg_color + 1);
    const u32 blue = rt::read8(cpu, kCamera + camera::bg_color + 2);
    call_from<F, at::TUL_SetEraseColor, 1>(cpu, {red, green, blue, 255});
  }
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {cobj, 1, 0, 0});
  call_from<kBody, at::Ground_801C4FAC>(cpu, {cobj});
  call_from<kBody, at::TUL_LObjDeleteCurrentAll>(cpu, {0});
  select.template operator()<0>(2);
  draw.template operator()<0>(link3_and_0(), 7);
  select.template operator()<1>(1);
  draw.template operator()<1>(link3(), 7);
  select.template operator()<2>(0);
  draw.template operator()<2>(link3(), 3);
  call_from<kBody, at::lbRefract_80022560>(cpu);
  object_passes(at::Camera_800311EC);
  call_from<kBody, at::Camera_80031074>(cpu, {0});
  draw.template operator()<3>(link3_and_0(), 4);
  object_passes(at::Camera_80031328);
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  draw.template operator()<4>(link7(), 7);
  select.template operator()<3>(3);
  draw.template operator()<5>(link3(), 7);
  if (call_from<kBody, at::Camera_80030AC4>(cpu) != 0) {
    if (call_from<kBody, at::Camera_80030A78>(cpu) != 0) call_from<kBody, at::mpLib_8005A2DC>(cpu);
    if (flag(cpu, camera::kZonesBit) != 0) call_from<kBody, at::mpLib_DrawZones>(cpu);
    if (call_from<kBody, at::Camera_80030BA8>(cpu) != 0) call_from<kBody, at::mpLib_DrawSpecialPoints>(cpu);
  }
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// The camera entity: its engine camera attached, a second engine camera for
// the auxiliary transform, the render callback and the per-frame process.
void Camera_Create(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {16, 18, 0});
  rt::write32(cpu, kCamera + camera::gobj, gobj);
  // Two call sites of one callee: each takes the return address of its own bl.
  const u32 main_cobj = call_from<at::Camera_Create, at::lb_80013B14, 0>(cpu, {at::cm_803BCB64});
  rt::write32(cpu, at::cm_804D6464, call_from<at::Camera_Create, at::lb_80013B14, 1>(cpu, {at::cm_803BCB64}));
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), main_cobj});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::fn_800301D0, 2});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8002F360, 18});
}

void Camera_80030730(Cpu& cpu) { store_f32(cpu, kTuning + kDistanceBase, cpu.regs.fpr[1].ps0); }

void Camera_SetBackgroundColor(Cpu& cpu) {
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, kCamera + camera::bg_color + c, u8(cpu.regs.gpr[3 + c]));
}

// The colour by value: red, green and blue in the top bytes of r3; the
// fourth byte is whatever the stack held there.
void Camera_GetBackgroundColor(Cpu& cpu) {
  rt::Frame area = rt::frame_alloca(cpu, 8);
  const u32 result = area.locals();
  {
    rt::Frame frame = rt::frame_enter(cpu, 16);
    const u32 sp = cpu.regs.gpr[1];
    for (u32 c = 0; c < 3; ++c) rt::write8(cpu, sp + 8 + c, rt::read8(cpu, kCamera + camera::bg_color + c));
    rt::guest_memmove(cpu, result, sp + 8, 4);
  }
  rt::struct_to_regs(cpu, result, 4);
}

void Camera_GetTransformPosition(Cpu& cpu) {
  rt::guest_memmove(cpu, cpu.regs.gpr[3], kCamera + camera::transform + camera_transform::eye, 12);
}

void Camera_GetTransformInterest(Cpu& cpu) {
  rt::guest_memmove(cpu, cpu.regs.gpr[3], kCamera + camera::transform + camera_transform::interest, 12);
}

f64 abs_single(f64 x) { return x < 0.0 ? ppc::fneg(x) : x; }

// Where the line from the eye along (x, z) meets the plane z = 0.
f64 plane_x(f64 eye_x, f64 eye_z, f64 x, f64 z) { return ppc::fnmsubs(x, ppc::fdivs(eye_z, z), eye_x); }

// The x on the play plane of a view edge, or +-BIG where its ray does not
// reach the plane in front of the eye.
f64 edge_x(f64 eye_x, f64 eye_z, f64 vz, f64 x, f64 z) {
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  if (abs_single(z) > tiny && ppc::fmuls(vz, z) > 0.0) return plane_x(eye_x, eye_z, x, z);
  return ppc::single_to_double(x > 0.0 ? 0x7E7FFFFF : 0xFE7FFFFF);
}

// The stretch of the play plane z = 0 the main engine camera shows: its left
// edge, centre and right edge x; r3 = 0 when the view direction runs along
// an axis (the widest range then).
void Camera_800307D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 left = cpu.regs.gpr[3], centre = cpu.regs.gpr[4], right = cpu.regs.gpr[5];
  const u32 eye = sp + 48, interest = sp + 60, dir = sp + 72;
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetAspect>(cpu, {cobj});
  const f64 aspect = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  const f64 fov = cpu.regs.fpr[1].ps0;
  const f64 h = ppc::frsp(ppc::fmul(0.5, ppc::fmuls(ppc::fmuls(ppc::single_to_double(kDegree), fov), aspect)));
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetEyeVector>(cpu, {cobj, dir});
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  if (!(abs_single(f32_at(cpu, dir)) > tiny) || !(abs_single(f32_at(cpu, dir + 8)) > tiny)) {
    store_f32(cpu, left, ppc::single_to_double(0xFE7FFFFF));
    store_f32(cpu, right, ppc::single_to_double(0x7E7FFFFF));
    store_f32(cpu, centre, 0.0);
    cpu.regs.gpr[3] = 0;
    return;
  }
  negate_vec3(cpu, dir);
  const f64 vx = f32_at(cpu, dir);
  const f64 vz = f32_at(cpu, dir + 8);
  const f64 ez = f32_at(cpu, eye + 8);
  const f64 ex = f32_at(cpu, eye);
  store_f32(cpu, centre, plane_x(ex, ez, vx, vz));
  // Each turn has its own sine and cosine calls.
  const auto turned = [&]<u32 K>(f64 angle, u32 out) {
    const f64 s = float_of<at::Camera_800307D0, at::sinf, K>(cpu, angle);
    const f64 c = float_of<at::Camera_800307D0, at::cosf, K>(cpu, angle);
    const f64 x = ppc::fmadds(vx, c, ppc::fmuls(vz, s));
    const f64 z = ppc::fmsubs(vz, c, ppc::fmuls(vx, s));
    store_f32(cpu, out, edge_x(ex, ez, vz, x, z));
  };
  turned.template operator()<0>(h, left);
  turned.template operator()<1>(ppc::fneg(h), right);
  cpu.regs.gpr[3] = 1;
}



void Camera_80030A50(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kCamera + camera::gobj); }

void Camera_SetStageVisible(Cpu& cpu) { set_flag(cpu, camera::kStageHiddenBit, cpu.regs.gpr[3] == 0 ? 1 : 0); }

void Camera_80030AC4(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, camera::kStageHiddenBit) == 0 ? 1 : 0; }

// Whether a world point projects inside the camera's scissor rectangle; its
// screen coordinates go to r4 when r4 is not 0.
void Camera_80030BBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 screen = sp + 32;
  const u32 scissor = sp + 24;
  const u32 cobj = camera_cobj(cpu);
  if (call_from<kBody, at::lbVector_WorldToScreen>(cpu, {cobj, point, screen, 1}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 sx = f32_at(cpu, screen);
  const f64 sy = f32_at(cpu, screen + 4);
  constexpr f64 kLimit = 2147483648.0;
  if (sx > kLimit || sx < -kLimit || sy > kLimit || sy < -kLimit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const i32 x = float_to_int<at::Camera_80030BBC>(cpu, 0, sx);
  const i32 y = float_to_int<at::Camera_80030BBC>(cpu, 1, sy);
  if (out != 0) {
    rt::write32(cpu, out, u32(x));
    rt::write32(cpu, out + 4, u32(y));
  }
  call_from<kBody, at::TUL_CObjGetScissor>(cpu, {camera_cobj(cpu), scissor});
  const auto s = [&](u32 i) { return i32(rt::read16(cpu, scissor + 2 * i)); };
  cpu.regs.gpr[3] = (x >= s(0) && x < s(1) && y >= s(2) && y < s(3)) ? 1 : 0;
}

void Camera_80030CD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] += camera_box::bone_pos;
  call_through(cpu, at::Camera_80030BBC, 2);
}

// Whether a subject's sphere, widened by the margin in f1, can be seen: the
// view line passes through it, or its point nearest that line projects on
// screen.
void Camera_80030CFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 box = cpu.regs.gpr[3];
  const f64 margin = cpu.regs.fpr[1].ps0;
  const u32 eye = sp + 72;
  const u32 interest = sp + 60;
  const u32 nearest = sp + 48;
  const u32 direction = sp + 24;
  const u32 centre = box + camera_box::bone_pos;
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  call_from<kBody, at::lbVector_8000E838>(cpu, {interest, eye, centre, nearest});
  const f64 distance = cpu.regs.fpr[1].ps0;
  if (ppc::fadds(f32_at(cpu, box + camera_box::size), margin) > distance) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  call_from<kBody, at::lbVector_Diff>(cpu, {nearest, centre, direction});
  call_from<kBody, at::lbVector_Normalize>(cpu, {direction});
  const f64 radius = ppc::fadds(f32_at(cpu, box + camera_box::size), margin);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, direction + 4 * i, ppc::fmuls(f32_at(cpu, direction + 4 * i), radius));
  call_from<kBody, at::lbVector_Add>(cpu, {direction, centre});
  call_from<kBody, at::Camera_80030BBC>(cpu, {direction, 0});
}

void Camera_80030DE4(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::screen_shift_x, cpu.regs.fpr[1].ps0);
  store_f32(cpu, kCamera + camera::screen_shift_y, cpu.regs.fpr[2].ps0);
}

void Camera_80030DF8(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::screen_shift_y, 0.0);
  store_f32(cpu, kCamera + camera::screen_shift_x, 0.0);
}

// The running mean of the stage's camera-bounds width, 10000 before any sample.
void Camera_80030E10(Cpu& cpu) {
  const bool sampled = i16(rt::read16(cpu, kCamera + camera::bounds_width_count)) > 0;
  set_single_result(cpu, sampled ? f32_at(cpu, kCamera + camera::bounds_width_mean) : 10000.0);
}

void Camera_SetQuakeScale(Cpu& cpu) { store_f32(cpu, kCamera + camera::quake_scale, cpu.regs.fpr[1].ps0); }

// A quake of kind r3 caused at the position r4 (or none): its countdown
// started, its stage object made, and every free request entry filled.
void Camera_RequestQuake(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  u32 pc = 0x80030E44;
  const auto quake_object = [&](u32 kind, u32 ret) {
    r.gpr[3] = kind;
    rt::call_guest(cpu, at::grLib_801C9CEC, ret);
  };
  for (;;) {
    switch (pc) {
      case 0x80030E44:
        r.gpr[29] = r.gpr[4];
        r.gpr[28] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[3], 3);
        r.gpr[3] = 0x80450000;
        r.gpr[31] = kCamera;
        pc = i32(r.gpr[28]) == 3 ? 0x80030ECC : 0x80030E78;
        break;
      case 0x80030E78:
        if (i32(r.gpr[28]) > 3) {
          pc = 0x80030E8C;
          break;
        }
        ppc::cmpw(r, 0, r.gpr[28], 1);
        if (r.gpr[28] == 1) pc = 0x80030E98;
        else pc = i32(r.gpr[28]) > 1 ? 0x80030EBC : 0x80030EE8;
        break;
      case 0x80030E8C:
        ppc::cmpw(r, 0, r.gpr[28], 5);
        pc = i32(r.gpr[28]) >= 5 ? 0x80030EE8 : 0x80030EDC;
        break;
      case 0x80030E98:
        r.gpr[30] = r.gpr[31] + camera::quake_gobj;
        r.gpr[0] = rt::read32(cpu, r.gpr[30]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] == 0) {
          quake_object(1, 0x80030EB0);
          rt::write32(cpu, r.gpr[30], r.gpr[3]);
        }
        r.gpr[4] = 10;
        pc = 0x80030EE8;
        break;
      case 0x80030EBC:
        quake_object(2, 0x80030EC4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030ECC:
        quake_object(3, 0x80030ED4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030EDC:
        quake_object(r.gpr[28], 0x80030EE4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030EE8: {
        r.gpr[0] = r.gpr[28] << 2;
        r.gpr[3] = r.gpr[31] + r.gpr[0];
        rt::write32(cpu, r.gpr[3] + camera::quake_timer, r.gpr[4]);
        r.gpr[0] = 4;
        r.ctr = 4;
        r.gpr[4] = 0;
        const f64 none = f32_at(cpu, r.gpr[2] - 31692);
        r.fpr[0] = {none, none};
        for (;;) {
          for (u32 e = 0; e < 4; ++e) {
            const u32 entry = r.gpr[31] + camera::quake_requests;
            r.gpr[0] = rt::read32(cpu, entry + kQuakeRequestKind);
            ppc::cmpw(r, 0, r.gpr[0], 0);
            if (r.gpr[0] == 0) {
              ppc::cmplw(r, 0, r.gpr[29], 0);
              rt::write32(cpu, entry + kQuakeRequestKind, r.gpr[28]);
              if (r.gpr[29] != 0) {
                r.gpr[3] = rt::read32(cpu, r.gpr[29]);
                r.gpr[0] = rt::read32(cpu, r.gpr[29] + 4);
                rt::write32(cpu, entry, r.gpr[3]);
                rt::write32(cpu, entry + 4, r.gpr[0]);
                r.gpr[0] = rt::read32(cpu, r.gpr[29] + 8);
                rt::write32(cpu, entry + 8, r.gpr[0]);
              } else {
                for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, entry + off, none);
              }
            }
            r.gpr[31] += kQuakeRequestSize;
            if (e != 0) r.gpr[4] += 1;
          }
          if (--r.ctr == 0) break;
        }
        leave_saved_frame(cpu, frame);
        return;
      }
      default: no_block("Camera_RequestQuake", pc);
    }
  }
}

void Camera_StopQuake(Cpu& cpu) { rt::write32(cpu, kCamera + camera::quake_timer + 4 * cpu.regs.gpr[3], 0); }

// The second engine camera, its viewing matrix brought up to date.
void Camera_800310B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_CObjSetMtxDirty>(cpu, {rt::read32(cpu, at::cm_804D6464)});
  call_from<kBody, at::TUL_CObjSetupViewingMtx>(cpu, {rt::read32(cpu, at::cm_804D6464)});
  cpu.regs.gpr[3] = rt::read32(cpu, at::cm_804D6464);
}

void Camera_800310E8(Cpu& cpu) {
  for (u32 bit = camera::kRenderFlagBits; bit < camera::kRenderFlagBits + 6; ++bit) set_flag(cpu, bit, 0);
}

void Camera_80031144(Cpu& cpu) { set_single_result(cpu, f32_at(cpu, kCamera + camera::zoom_factor)); }

// Whether a point lies inside the stage's camera bounds widened by a margin.
void inside_bounds(Cpu& cpu, u32 margin) {
  call_from<kBody, at::Camera_80029124>(cpu, {cpu.regs.gpr[3], margin});
  cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 1 : 0;
}

void Camera_80031154(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  inside_bounds(cpu, 0);
}

void Camera_8003118C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  inside_bounds(cpu, u32(float_to_int<at::Camera_8003118C>(cpu, 0, cpu.regs.fpr[1].ps0)));
}

void Camera_800311CC(Cpu& cpu) { store_f32(cpu, kCamera + camera::far, cpu.regs.fpr[1].ps0); }

void Camera_800311DC(Cpu& cpu) { store_f32(cpu, kCamera + camera::near, cpu.regs.fpr[1].ps0); }

// One render pass: the pass number, the GObj's link mask (the links the
// render flags leave in, and the caller's mask where the pass takes it), then
// the draw.
struct RenderPass {
  u32 pass;
  bool with_mask;
  bool with_link4;
  u32 pass_mask;
};

void render_pass(Cpu& cpu, u32 gobj, u64 mask, const RenderPass& p) {
  set_field2(cpu, camera::kRenderPassBit, p.pass);
  u64 links = p.with_mask ? mask : 0;
  if (flag(cpu, kLink6OffBit) == 0) links |= 0x40;
  if (flag(cpu, kLink5OffBit) == 0) links |= 0x20;
  if (p.with_link4 && flag(cpu, kLink4OffBit) == 0) links |= 0x10;
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, p.pass_mask});
}

template <u32 Frame, u32 N>
void render_passes(Cpu& cpu, const RenderPass (&passes)[N]) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u64 mask = (u64(cpu.regs.gpr[5]) << 32) | cpu.regs.gpr[6];
  for (const RenderPass& p : passes) render_pass(cpu, gobj, mask, p);
}

constexpr RenderPass kFirstPass{1, true, false, 3};
constexpr RenderPass kSecondPass{0, false, true, 3};
constexpr RenderPass kLastPass{0, true, true, 4};

void Camera_800311EC(Cpu& cpu) { render_passes<48>(cpu, {kFirstPass, kSecondPass}); }
void Camera_80031328(Cpu& cpu) { render_passes<8>(cpu, {kLastPass}); }
void Camera_800313E0(Cpu& cpu) { render_passes<64>(cpu, {kFirstPass, kSecondPass, kLastPass}); }

constexpr game::Port kPorts[] = {
    {at::Camera_Init, Camera_Init, rt::return_kind::none},
    {at::Camera_80028F5C, Camera_80028F5C, rt::return_kind::none},
    {at::Camera_80029020, Camera_80029020, rt::return_kind::r3},
    {at::Camera_80029044, Camera_80029044, rt::return_kind::r3},
    {at::Camera_800290D4, Camera_800290D4, rt::return_kind::none},
    {at::Camera_80029124, Camera_80029124, rt::return_kind::r3},
    {at::Camera_8002928C, Camera_8002928C, rt::return_kind::r3},
    {at::Camera_800293E0, Camera_800293E0, rt::return_kind::none},
    {at::Camera_8002958C, Camera_8002958C, rt::return_kind::none},
    {at::Camera_80029AAC, Camera_80029AAC, rt::return_kind::none},
    {at::Camera_80029BC4, Camera_80029BC4, rt::return_kind::none},
    {at::Camera_80029C88, Camera_80029C88, rt::return_kind::none},
    {at::Camera_80029CF8, Camera_80029CF8, rt::return_kind::none},
    {at::Camera_ApplyQuake, Camera_ApplyQuake, rt::return_kind::none},
    {at::Camera_SetQuakeOffset, Camera_SetQuakeOffset, rt::return_kind::none},
    {at::Camera_UpdateQuakes, Camera_UpdateQuakes, rt::return_kind::none},
    {at::Camera_8002A4AC, Camera_8002A4AC, rt::return_kind::none},
    {at::Camera_8002A768, Camera_8002A768, rt::return_kind::none},
    {at::Camera_8002AF68, Camera_8002AF68, rt::return_kind::none},
    {at::Camera_8002B0E0, Camera_8002B0E0, rt::return_kind::none},
    {at::Camera_8002B1F8, Camera_8002B1F8, rt::return_kind::none},
    {at::Camera_8002B3D4, Camera_8002B3D4, rt::return_kind::none},
    {at::Camera_8002B694, Camera_8002B694, rt::return_kind::none},
    {at::Camera_8002BA00, Camera_8002BA00, rt::return_kind::r3},
    {at::Camera_8002BAA8, Camera_8002BAA8, rt::return_kind::none},
    {at::Camera_8002BC78, Camera_8002BC78, rt::return_kind::r3},
    {at::Camera_8002BD88, Camera_8002BD88, rt::return_kind::none},
    {at::Camera_8002C010, Camera_8002C010, rt::return_kind::none},
    {at::Camera_8002C1A8, Camera_8002C1A8, rt::return_kind::none},
    {at::Camera_8002C5B4, Camera_8002C5B4, rt::return_kind::none},
    {at::Camera_8002C908, Camera_8002C908, rt::return_kind::none},
    {at::Camera_8002CB0C, Camera_8002CB0C, rt::return_kind::none},
    {at::Camera_8002CDDC, Camera_8002CDDC, rt::return_kind::none},
    {at::Camera_8002D318, Camera_8002D318, rt::return_kind::none},
    {at::Camera_8002D85C, Camera_8002D85C, rt::return_kind::none},
    {at::Camera_8002DDC4, Camera_8002DDC4, rt::return_kind::none},
    {at::Camera_8002DFE4, Camera_8002DFE4, rt::return_kind::r3},
    {at::Camera_8002E158, Camera_8002E158, rt::return_kind::r3},
    {at::Camera_8002E234, Camera_8002E234, rt::return_kind::r3},
    {at::Camera_8002E490, Camera_8002E490, rt::return_kind::none},
    {at::Camera_8002E6FC, Camera_8002E6FC, rt::return_kind::none},
    {at::Camera_8002E818, Camera_8002E818, rt::return_kind::none},
    {at::Camera_8002E948, Camera_8002E948, rt::return_kind::none},
    {at::Camera_8002EA64, Camera_8002EA64, rt::return_kind::none},
    {at::Camera_8002EB5C, Camera_8002EB5C, rt::return_kind::none},
    {at::Camera_8002EC7C, Camera_8002EC7C, rt::return_kind::none},
    {at::Camera_8002ED9C, Camera_8002ED9C, rt::return_kind::none},
    {at::Camera_8002EEC8, Camera_8002EEC8, rt::return_kind::none},
    {at::Camera_8002EF14, Camera_8002EF14, rt::return_kind::none},
    {at::Camera_8002F0E4, Camera_8002F0E4, rt::return_kind::none},
    {at::Camera_8002F260, get_flag_port<camera::kTransitionDoneBit>, rt::return_kind::r3},
    {at::Camera_8002F274, Camera_8002F274, rt::return_kind::none},
    {at::fn_8002F360, fn_8002F360, rt::return_kind::none},
    {at::Camera_8002F3AC, Camera_8002F3AC, rt::return_kind::none},
    {at::Camera_SetModeToStandard, set_mode_port<0>, rt::return_kind::none},
    {at::Camera_SetBounds, Camera_SetBounds, rt::return_kind::r3},
    {at::Camera_SetUpPauseCamera, Camera_SetUpPauseCamera, rt::return_kind::none},
    {at::Camera_SetUpPauseCameraWithDefaultZoom, pause_camera_shim<0>, rt::return_kind::none},
    {at::Camera_8002F760, pause_camera_shim<1>, rt::return_kind::none},
    {at::Camera_8002F784, Camera_8002F784, rt::return_kind::none},
    {at::Camera_8002F7AC, Camera_8002F7AC, rt::return_kind::none},
    {at::Camera_SetModeToFixed, set_mode_port<4>, rt::return_kind::none},
    {at::fn_8002F908, fn_8002F908, rt::return_kind::r3},
    {at::Camera_8002F9E4, follow_camera_setup<at::Camera_8002F9E4, at::fn_8002F908>, rt::return_kind::none},
    {at::fn_8002FBA0, fn_8002F908, rt::return_kind::r3},
    {at::Camera_8002FC7C, follow_camera_setup<at::Camera_8002FC7C, at::fn_8002FBA0>, rt::return_kind::none},
    {at::Camera_8002FE38, Camera_8002FE38, rt::return_kind::none},
    {at::Camera_8002FEEC, Camera_8002FEEC, rt::return_kind::none},
    {at::Camera_8003006C, Camera_8003006C, rt::return_kind::none},
    {at::Camera_800300F0, Camera_800300F0, rt::return_kind::none},
    {at::Camera_8003010C, mode_is_port<5>, rt::return_kind::r3},
    {at::Camera_80030130, mode_is_port<6>, rt::return_kind::r3},
    {at::Camera_80030154, mode_is_port<7>, rt::return_kind::r3},
    {at::Camera_80030178, mode_is_port<8>, rt::return_kind::r3},
    {at::Camera_8003019C, Camera_8003019C, rt::return_kind::r3},
    {at::fn_800301D0, fn_800301D0, rt::return_kind::none},
    {at::Camera_800304E0, Camera_800304E0, rt::return_kind::none},
    {at::Camera_Create, Camera_Create, rt::return_kind::none},
    {at::Camera_80030730, Camera_80030730, rt::return_kind::none},
    {at::Camera_SetBackgroundColor, Camera_SetBackgroundColor, rt::return_kind::none},
    {at::Camera_GetBackgroundColor, Camera_GetBackgroundColor, rt::return_kind::none},
    {at::Camera_GetTransformPosition, Camera_GetTransformPosition, rt::return_kind::none},
    {at::Camera_GetTransformInterest, Camera_GetTransformInterest, rt::return_kind::none},
    {at::Camera_800307D0, Camera_800307D0, rt::return_kind::r3},
    {at::Camera_80030A50, Camera_80030A50, rt::return_kind::r3},
    {at::Camera_80030A60, set_flag_port<camera::kCollLinesBit>, rt::return_kind::none},
    {at::Camera_80030A78, get_flag_port<camera::kCollLinesBit>, rt::return_kind::r3},
    {at::Camera_80030A8C, set_flag_port<camera::kZonesBit>, rt::return_kind::none},
    {at::Camera_SetStageVisible, Camera_SetStageVisible, rt::return_kind::none},
    {at::Camera_80030AC4, Camera_80030AC4, rt::return_kind::r3},
    {at::Camera_80030AE0, set_flag_port<camera::kDepthHoldBit>, rt::return_kind::none},
    {at::Camera_80030AF8, get_flag_port<camera::kDepthHoldBit>, rt::return_kind::r3},
    {at::Camera_80030B0C, set_flag_port<camera::kShadowBit>, rt::return_kind::none},
    {at::Camera_80030B24, get_flag_port<camera::kShadowBit>, rt::return_kind::r3},
    {at::Camera_80030B38, set_flag_port<camera::kFlag7376Bit>, rt::return_kind::none},
    {at::Camera_80030B50, get_flag_port<camera::kFlag7376Bit>, rt::return_kind::r3},
    {at::Camera_80030B64, set_flag_port<camera::kFlag7377Bit>, rt::return_kind::none},
    {at::Camera_80030B7C, get_flag_port<camera::kFlag7377Bit>, rt::return_kind::r3},
    {at::Camera_80030B90, set_flag_port<camera::kSpecialPointsBit>, rt::return_kind::none},
    {at::Camera_80030BA8, get_flag_port<camera::kSpecialPointsBit>, rt::return_kind::r3},
    {at::Camera_80030BBC, Camera_80030BBC, rt::return_kind::r3},
    {at::Camera_80030CD8, Camera_80030CD8, rt::return_kind::r3},
    {at::Camera_80030CFC, Camera_80030CFC, rt::return_kind::r3},
    {at::Camera_80030DE4, Camera_80030DE4, rt::return_kind::none},
    {at::Camera_80030DF8, Camera_80030DF8, rt::return_kind::none},
    {at::Camera_80030E10, Camera_80030E10, rt::return_kind::f1},
    {at::Camera_SetQuakeScale, Camera_SetQuakeScale, rt::return_kind::none},
    {at::Camera_RequestQuake, Camera_RequestQuake, rt::return_kind::none},
    {at::Camera_StopQuake, Camera_StopQuake, rt::return_kind::none},
    {at::Camera_80031060, get_field2_port<camera::kRenderPassBit>, rt::return_kind::r3},
    {at::Camera_80031074, set_field2_port<camera::kRenderPassBit>, rt::return_kind::none},
    {at::Camera_8003108C, get_field2_port<camera::kPassSelectBit>, rt::return_kind::r3},
    {at::Camera_800310A0, set_field2_port<camera::kPassSelectBit>, rt::return_kind::none},
    {at::Camera_800310B8, Camera_800310B8, rt::return_kind::r3},
    {at::Camera_800310E8, Camera_800310E8, rt::return_kind::none},
    {at::Camera_80031144, Camera_80031144, rt::return_kind::f1},
    {at::Camera_80031154, Camera_80031154, rt::return_kind::r3},
    {at::Camera_8003118C, Camera_8003118C, rt::return_kind::r3},
    {at::Camera_800311CC, Camera_800311CC, rt::return_kind::none},
    {at::Camera_800311DC, Camera_800311DC, rt::return_kind::none},
    {at::Camera_800311EC, Camera_800311EC, rt::return_kind::none},
    {at::Camera_80031328, Camera_80031328, rt::return_kind::none},
    {at::Camera_800313E0, Camera_800313E0, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_cm_camera
