// The home-run contest stage: a long ground built from short segments that
// follow the camera, distance labels at every marker, a backdrop that wraps
// around the camera, and the distance flown and the landing left in the
// stage state for the contest's mode.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "ppc/fp_convert.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grhomerun {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 Camera_GetTransformInterest = 0x800307AC;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 mpJointUpdateBounding = 0x800565DC;
constexpr u32 mpLib_80056758 = 0x80056758;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetCameraSubject = 0x80086B74;
constexpr u32 gm_80180AF4 = 0x80180AF4;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C38AC = 0x801C38AC;
constexpr u32 Ground_801C39B0 = 0x801C39B0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_GetP1Fighter2 = 0x801C57C8;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grHomeRun_8021C750 = 0x8021C750;
constexpr u32 grHomeRun_8021C754 = 0x8021C754;
constexpr u32 grHomeRun_8021C7FC = 0x8021C7FC;
constexpr u32 grHomeRun_8021C800 = 0x8021C800;
constexpr u32 grHomeRun_8021C824 = 0x8021C824;
constexpr u32 grHomeRun_8021C82C = 0x8021C82C;
constexpr u32 grHomeRun_8021C914 = 0x8021C914;
constexpr u32 grHomeRun_8021CB10 = 0x8021CB10;
constexpr u32 grHomeRun_8021CB18 = 0x8021CB18;
constexpr u32 grHomeRun_8021CB1C = 0x8021CB1C;
constexpr u32 grHomeRun_8021CB20 = 0x8021CB20;
constexpr u32 grHomeRun_8021D678 = 0x8021D678;
constexpr u32 grHomeRun_8021D680 = 0x8021D680;
constexpr u32 grHomeRun_8021DEB0 = 0x8021DEB0;
constexpr u32 grHomeRun_8021DEB4 = 0x8021DEB4;
constexpr u32 grHomeRun_8021DEE0 = 0x8021DEE0;
constexpr u32 grHomeRun_8021DEE8 = 0x8021DEE8;
constexpr u32 grHomeRun_8021DEEC = 0x8021DEEC;
constexpr u32 grHomeRun_8021DEF0 = 0x8021DEF0;
constexpr u32 grHomeRun_8021DF48 = 0x8021DF48;
constexpr u32 grHomeRun_8021DF50 = 0x8021DF50;
constexpr u32 grHomeRun_8021E008 = 0x8021E008;
constexpr u32 grHomeRun_8021E038 = 0x8021E038;
constexpr u32 grHomeRun_8021E064 = 0x8021E064;
constexpr u32 grHomeRun_8021E06C = 0x8021E06C;
constexpr u32 grHomeRun_8021E070 = 0x8021E070;
constexpr u32 grHomeRun_8021E074 = 0x8021E074;
constexpr u32 grHomeRun_8021E0CC = 0x8021E0CC;
constexpr u32 grHomeRun_8021E0D4 = 0x8021E0D4;
constexpr u32 grHomeRun_8021E18C = 0x8021E18C;
constexpr u32 grHomeRun_8021E1BC = 0x8021E1BC;
constexpr u32 grHomeRun_8021E1E8 = 0x8021E1E8;
constexpr u32 grHomeRun_8021E1F0 = 0x8021E1F0;
constexpr u32 grHomeRun_8021E1F4 = 0x8021E1F4;
constexpr u32 grHomeRun_8021E1F8 = 0x8021E1F8;
constexpr u32 grHomeRun_8021E250 = 0x8021E250;
constexpr u32 grHomeRun_8021E258 = 0x8021E258;
constexpr u32 grHomeRun_8021E310 = 0x8021E310;
constexpr u32 grHomeRun_8021E340 = 0x8021E340;
constexpr u32 grHomeRun_8021E36C = 0x8021E36C;
constexpr u32 grHomeRun_8021E374 = 0x8021E374;
constexpr u32 grHomeRun_8021E378 = 0x8021E378;
constexpr u32 grHomeRun_8021E37C = 0x8021E37C;
constexpr u32 grHomeRun_8021E3D4 = 0x8021E3D4;
constexpr u32 grHomeRun_8021E3DC = 0x8021E3DC;
constexpr u32 grHomeRun_8021E494 = 0x8021E494;
constexpr u32 grHomeRun_8021E4C4 = 0x8021E4C4;
constexpr u32 grHomeRun_8021E4F0 = 0x8021E4F0;
constexpr u32 grHomeRun_8021E4F8 = 0x8021E4F8;
constexpr u32 grHomeRun_8021E4FC = 0x8021E4FC;
constexpr u32 grHomeRun_8021E500 = 0x8021E500;
constexpr u32 fn_8021E994 = 0x8021E994;
constexpr u32 grHomeRun_8021EA30 = 0x8021EA30;
constexpr u32 grHomeRun_8021EAF8 = 0x8021EAF8;
constexpr u32 fn_8021EB10 = 0x8021EB10;
constexpr u32 grHomeRun_8021EC58 = 0x8021EC58;
constexpr u32 grHomeRun_8021ED74 = 0x8021ED74;
constexpr u32 grHomeRun_8021EDD4 = 0x8021EDD4;
constexpr u32 grHomeRun_8021EEB4 = 0x8021EEB4;
constexpr u32 grHomeRun_8021EEBC = 0x8021EEBC;
constexpr u32 grHomeRun_8021EF10 = 0x8021EF10;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjGetFar = 0x80369FB0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjGetScissor = 0x80369FD8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjGetViewportf = 0x8036A02C;
constexpr u32 TUL_CObjSetViewportf = 0x8036A0E4;
constexpr u32 TUL_CObjSetPerspective = 0x8036A154;
constexpr u32 TUL_CObjGetPerspective = 0x8036A1B8;
constexpr u32 TUL_CObjGetFlags = 0x8036A250;
constexpr u32 TUL_CObjSetFlags = 0x8036A258;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 grHr_StageCallbacks = 0x803E8140;
constexpr u32 lbl_803E8250 = 0x803E8250;  // the failed-creation report
constexpr u32 lbl_803E8274 = 0x803E8274;  // the unit's file name
constexpr u32 lbl_803E82A8 = 0x803E82A8;  // the label camera's description
constexpr u32 lbl_803E82E0 = 0x803E82E0;  // the window's allocation
constexpr u32 lbl_803E82F0 = 0x803E82F0;  // the left blocks' allocation
constexpr u32 lbl_803E8300 = 0x803E8300;  // the labels' text data in the archive
constexpr u32 lbl_803E8314 = 0x803E8314;  // the window's size
constexpr u32 lbl_803E8340 = 0x803E8340;  // a left block
constexpr u32 lbl_803E8354 = 0x803E8354;  // the backdrop panels, left to right
constexpr u32 lbl_803E836C = 0x803E836C;
constexpr u32 lbl_803E8384 = 0x803E8384;
constexpr u32 lbl_803E839C = 0x803E839C;
constexpr u32 TUL_SisLib_804D1128 = 0x804D1128;  // text set 1's data, slot 1 of TUL_SisLib_804D1124
constexpr u32 lbl_804D49A8 = 0x804D49A8;         // the joint header's file name
constexpr u32 lbl_804D49B0 = 0x804D49B0;         // a null joint
constexpr u32 lbl_804D49B8 = 0x804D49B8;         // an empty window
constexpr u32 lbl_804D49C0 = 0x804D49C0;         // a segment of no kind
constexpr u32 lbl_804D49C4 = 0x804D49C4;         // a segment not created
constexpr u32 lbl_804D49CC = 0x804D49CC;         // a segment without its record
constexpr u32 lbl_804D49D0 = 0x804D49D0;         // the label's format
constexpr u32 grHr_804D6AD8 = 0x804D6AD8;
constexpr u32 grHr_804D6ADC = 0x804D6ADC;
constexpr u32 grHr_804D6AE0 = 0x804D6AE0;
constexpr u32 grHr_804D6AE4 = 0x804D6AE4;
constexpr u32 yakumono_param = 0x804D6AE8;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// Ground record of the main object.
namespace main_object {
constexpr u32 window = 0xC4;  // 64 segment slots
constexpr u32 left_blocks = 0xC8;
constexpr u32 start_label = 0xCC;
constexpr u32 label_joint = 0xD0;
constexpr u32 label_camera = 0xD4;
constexpr u32 panels = 0xD8;  // four, left to right
constexpr u32 touch = 0xE8;   // bit 0x80: the padrow touched the collision
}  // namespace main_object

// Ground record of a ground segment.
namespace segment {
constexpr u32 index = 0xC4;        // u16
constexpr u32 label_value = 0xC6;  // u16
constexpr u32 label = 0xC8;        // label segments: the TUL_Text, 0 until made
constexpr u32 label_joint = 0xCC;  // label segments: the joint the label follows
constexpr u32 x = 0xD0;
}  // namespace segment

// TUL_Text fields the labels set.
namespace text {
constexpr u32 x = 0x00, y = 0x04, z = 0x08;
constexpr u32 field_0c = 0x0C, field_10 = 0x10;
constexpr u32 colour = 0x30;
constexpr u32 field_34 = 0x34, field_38 = 0x38;
constexpr u32 flag_48 = 0x48, flag_49 = 0x49, flag_4a = 0x4A, flag_4c = 0x4C;
}  // namespace text

constexpr JointHeaderTexts kJoint{at::lbl_804D49A8, at::lbl_804D49B0, 0};
constexpr u32 kLineGetScaleX = 875, kLineGetScaleY = 888, kLineGetScaleZ = 901;
constexpr u32 kLineSetScaleX = 776, kLineSetScaleY = 791, kLineSetScaleZ = 806;
constexpr u32 kLineSetTranslationX = 932;

constexpr MapObjectTable kMapObjects{at::grHr_StageCallbacks, at::lbl_803E8250, at::lbl_803E8274, 305, 4};
constexpr u32 kStartBlock = 0, kLeftBlock = 4, kPanel = 3, kMainObject = 10;
constexpr u32 kWindowSlots = 64, kLeftBlocks = 16, kPanels = 4;
constexpr u32 kStartItemPoint = 127, kStartItemKind = 11;
constexpr u32 kStageInfoDistance = stage_info::kAddress + 0x6E0;
constexpr u32 kStageInfoFlags = stage_info::kAddress + stage_info::flags;
constexpr u32 kLandingFlag = 0x80;
constexpr u32 kTouched = 0x80;

constexpr f64 kSegmentLength = 160.0;
constexpr f64 kWindowReach = 2400.0;
constexpr f64 kPanelWidth = f64(2150.99f);
constexpr f64 kLandingHeight = 4.0;
constexpr f64 kDistanceStart = 70.0;
constexpr f64 kFeetToMetres = 0.304788;

f64 stretch(Cpu& cpu) { return f32_at(cpu, at::grHr_804D6AE4); }
i32 segments_per_marker(Cpu& cpu) { return i32(rt::read32(cpu, at::grHr_804D6ADC)); }
f64 marker_spacing(Cpu& cpu) { return f32_at(cpu, at::grHr_804D6AE0); }
f64 single_of(i32 v) { return ppc::frsp(f64(v)); }

// The stage scale, asked afresh at each use (the K-th site of the caller).
template <u32 K>
f64 stage_scale(Cpu& cpu) {
  call_from<kBody, at::Ground_801C0498, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

template <u32 K>
u32 create(Cpu& cpu, u32 index) {
  return call_from<kBody, at::grHomeRun_8021C82C, K>(cpu, {index});
}

template <u32 K>
void report(Cpu& cpu, u32 line, u32 condition) {
  call_from<kBody, joint_step_calls::__assert, K>(cpu, {at::lbl_803E8274, line, condition});
}

// One scale component times k through the joint header's getter and setter
// (asserts AssertK and AssertK + 1, the marking's site DirtyK).
template <u32 AssertK, u32 DirtyK>
void stretch_axis(Cpu& cpu, u32 joint, u32 axis, u32 get_line, u32 set_line) {
  const f64 component = get_joint_single<kBody, AssertK>(cpu, kJoint, joint, tul_jobj::scale + 4 * axis, get_line);
  set_joint_single<kBody, DirtyK, AssertK + 1>(cpu, kJoint, joint, tul_jobj::scale + 4 * axis,
                                               ppc::fmuls(stretch(cpu), component), set_line);
}

// The joint's scale times k on x, y and z (asserts AssertK to AssertK + 5,
// markings DirtyK to DirtyK + 2).
template <u32 AssertK, u32 DirtyK>
void stretch_joint(Cpu& cpu, u32 joint) {
  stretch_axis<AssertK, DirtyK>(cpu, joint, 0, kLineGetScaleX, kLineSetScaleX);
  stretch_axis<AssertK + 2, DirtyK + 1>(cpu, joint, 1, kLineGetScaleY, kLineSetScaleY);
  stretch_axis<AssertK + 4, DirtyK + 2>(cpu, joint, 2, kLineGetScaleZ, kLineSetScaleZ);
}

template <u32 AssertK, u32 DirtyK>
void set_translation_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJoint, joint, tul_jobj::translate, x, kLineSetTranslationX);
}

// A label just left of the followed joint's world position (at `world`),
// its y mirrored into text space; the stage scale asked at ScaleK to
// ScaleK + 2.
template <u32 ScaleK>
void place_label(Cpu& cpu, u32 label_slot, u32 world) {
  stage_scale<ScaleK>(cpu);
  const f64 z = ppc::fadds(f32_at(cpu, world + 8), 0.0);
  stage_scale<ScaleK + 1>(cpu);
  const f64 y = ppc::fadds(ppc::fneg(f32_at(cpu, world + 4)), 0.0);
  const f64 s = stage_scale<ScaleK + 2>(cpu);
  const f64 x = ppc::fmadds(-1.0, ppc::fmuls(stretch(cpu), s), f32_at(cpu, world));
  const u32 label = rt::read32(cpu, label_slot);
  store_f32(cpu, label + text::x, x);
  store_f32(cpu, label + text::y, y);
  store_f32(cpu, label + text::z, z);
}

// Stage on-init: the unit constants, the start block and the main object,
// the start item, then the right camera bound and blast zone tripled.
void grHomeRun_8021C754(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 offset = cpu.regs.gpr[1] + 8;
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grHomeRun_8021EDD4>(cpu);
  create<0>(cpu, kStartBlock);
  create<1>(cpu, kMainObject);
  call_from<kBody, at::grHomeRun_8021ED74>(cpu);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::Stage_UnkSetVec3TCam_Offset>(cpu, {offset});
  call_from<kBody, at::Stage_GetCamBoundsRightOffset>(cpu);
  call_with_floats(cpu, at::Ground_801C38AC, {},
                   {ppc::fmuls(3.0, ppc::fsubs(cpu.regs.fpr[1].ps0, f32_at(cpu, offset)))});
  call_from<kBody, at::Stage_GetBlastZoneRightOffset>(cpu);
  call_with_floats(cpu, at::Ground_801C39B0, {},
                   {ppc::fmuls(3.0, ppc::fsubs(cpu.regs.fpr[1].ps0, f32_at(cpu, offset)))});
}

void grHomeRun_8021C82C(Cpu& cpu) { create_map_object<at::grHomeRun_8021C82C, 32>(cpu, kMapObjects); }

// The start block: its first animation, its root stretched by k.
void grHomeRun_8021C914(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  stretch_joint<0, 0>(cpu, gobj_object(cpu, gobj));
}

// Backdrop panel P of the on-init: created, checked, and placed at factor
// panel widths (its asserts at `line` and the next, then the setter's).
template <u32 P>
void place_panel(Cpu& cpu, u32 gp, f64 factor, u32 line, u32 condition) {
  const u32 slot = gp + main_object::panels + 4 * P;
  rt::write32(cpu, slot, create<1 + P>(cpu, kPanel));
  if (rt::read32(cpu, slot) == 0) report<19 + 3 * P>(cpu, line, condition);
  const u32 joint = gobj_object(cpu, rt::read32(cpu, slot));
  if (joint == 0) report<20 + 3 * P>(cpu, line + 1, at::lbl_804D49B0);
  const f64 width = ppc::fmuls(kPanelWidth, stage_scale<3 + P>(cpu));
  set_translation_x<21 + 3 * P, 8 + P>(cpu, joint,
                                       ppc::fmuls(ppc::fabs(factor), factor < 0.0 ? ppc::fneg(width) : width));
}

// The main object's on-init: collision, the segment window, the label
// camera and its text set, the ground left of the start, the backdrop and
// the start label's joint.
void grHomeRun_8021CB20(Cpu& cpu) {
  namespace m = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 j = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {j, rt::read32(cpu, gp + ground::map_index)});
  rt::write32(cpu, gp + m::window, call_from<kBody, at::TUL_MemAlloc, 0>(cpu, {kWindowSlots * 4}));
  if (rt::read32(cpu, gp + m::window) == 0) report<0>(cpu, 378, at::lbl_803E82E0);
  rt::write32(cpu, gp + m::left_blocks, call_from<kBody, at::TUL_MemAlloc, 1>(cpu, {kLeftBlocks * 4}));
  if (rt::read32(cpu, gp + m::left_blocks) == 0) report<1>(cpu, 379, at::lbl_803E82F0);
  stretch_joint<2, 0>(cpu, j);
  set_byte_bits(cpu, gp + ground::draw_flags, 0x04);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  call_from<kBody, at::mpJointSetCb1>(cpu, {0, gp, at::fn_8021E994});
  const u32 archive = call_from<kBody, at::grDatFiles_GetArchive>(cpu);

  rt::write32(cpu, gp + m::label_camera, call_from<kBody, at::GObj_Create>(cpu, {17, 19, 0}));
  const u32 cobj = call_from<kBody, at::lb_80013B14>(cpu, {at::lbl_803E82A8});
  call_with_floats(cpu, at::TUL_CObjSetPerspective, {cobj}, {30.0, 1.4});
  call_from<kBody, at::TUL_GObjObject_80390A70>(
      cpu, {rt::read32(cpu, gp + m::label_camera), rt::read8(cpu, at::TUL_GObj_CameraKind), cobj});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {rt::read32(cpu, gp + m::label_camera), at::fn_8021EB10, 7});
  const u32 camera = rt::read32(cpu, gp + m::label_camera);
  rt::write32(cpu, camera + tul_gobj::gx_link_mask, 0);
  rt::write32(cpu, camera + tul_gobj::gx_link_mask_low, 2);
  call_from<kBody, at::TUL_SisLib_803A611C>(cpu, {1, rt::read32(cpu, gp + m::label_camera), 9, 13, 0, 1, 0, 7});
  rt::write32(cpu, at::TUL_SisLib_804D1128,
              call_from<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, {rt::read32(cpu, archive), at::lbl_803E8300}));

  const auto window_edge = [&](f64 s) {
    return ppc::fadds(1.0, ppc::fdivs(kWindowReach, ppc::fmuls(kSegmentLength, s)));
  };
  if (!fcmp_less(cpu.regs, ppc::fmuls(2.0, window_edge(stage_scale<0>(cpu))), f64(kWindowSlots)))
    report<8>(cpu, 418, at::lbl_803E8314);
  // The window's size is asserted above; the bound keeps a run whose assert
  // returned inside the 64 slots.
  u32 i = 0;
  for (; i < kWindowSlots && fcmp_greater(cpu.regs, window_edge(stage_scale<1>(cpu)), single_of(i32(i))); ++i) {
    const u32 g = call_from<kBody, at::grHomeRun_8021E500, 0>(cpu, {i});
    rt::write32(cpu, rt::read32(cpu, gp + m::window) + 4 * i, g);
  }
  for (; i < kWindowSlots; ++i) rt::write32(cpu, rt::read32(cpu, gp + m::window) + 4 * i, 0);

  for (u32 p = 0; p < kLeftBlocks; ++p) {
    const u32 slot = rt::read32(cpu, gp + m::left_blocks) + 4 * p;
    rt::write32(cpu, slot, create<0>(cpu, kLeftBlock));
    if (rt::read32(cpu, slot) == 0) report<9>(cpu, 427, at::lbl_803E8340);
    const u32 jj = gobj_object(cpu, rt::read32(cpu, slot));
    if (jj == 0) report<10>(cpu, 428, at::lbl_804D49B0);
    stretch_joint<11, 3>(cpu, jj);
    set_translation_x<17, 6>(cpu, jj == 0 ? 0 : rt::read32(cpu, jj + tul_jobj::child), 0.0);
    const f64 offset =
        ppc::fmuls(ppc::fadds(4.0, single_of(i32(p))), ppc::fneg(ppc::fmuls(kSegmentLength, stage_scale<2>(cpu))));
    set_translation_x<18, 7>(cpu, jj, ppc::fmuls(stretch(cpu), offset));
  }

  place_panel<0>(cpu, gp, -1.5, 442, at::lbl_803E8354);
  place_panel<1>(cpu, gp, -0.5, 445, at::lbl_803E836C);
  place_panel<2>(cpu, gp, 0.5, 448, at::lbl_803E8384);
  place_panel<3>(cpu, gp, 1.5, 451, at::lbl_803E839C);

  rt::write32(cpu, gp + m::start_label, 0);
  rt::write32(cpu, gp + m::label_joint, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 1}));
  clear_byte_bits(cpu, gp + m::touch, kTouched);
}

// A player 1 fighter's camera subject is kept in view (K: the site of its
// query).
template <u32 K>
void keep_in_view(Cpu& cpu, u32 fighter) {
  const u32 subject = call_from<kBody, at::ftLib_GetCameraSubject, K>(cpu, {fighter});
  if (subject == 0) return;
  rt::write32(cpu, subject + 0x08, 1);
  set_byte_bits(cpu, subject + 0x0C, 0x40);
}

u32 window_slot(Cpu& cpu, u32 gp, u32 i) { return rt::read32(cpu, gp + main_object::window) + 4 * i; }
u32 window_at(Cpu& cpu, u32 gp, u32 i) { return rt::read32(cpu, window_slot(cpu, gp, i)); }
void set_window_at(Cpu& cpu, u32 gp, u32 i, u32 g) { rt::write32(cpu, window_slot(cpu, gp, i), g); }
i32 segment_index(Cpu& cpu, u32 g) { return i32(rt::read16(cpu, gobj_user_data(cpu, g) + segment::index)); }

// One segment added or removed at the left end of the window.
void move_left_end(Cpu& cpu, u32 gp, i32 lo) {
  const u32 first = window_at(cpu, gp, 0);
  const i32 i0 = segment_index(cpu, first);
  if (i0 < lo) {
    call_from<kBody, at::Ground_801C4A08, 0>(cpu, {first});
    for (u32 i = 0; i + 1 < kWindowSlots; ++i) set_window_at(cpu, gp, i, window_at(cpu, gp, i + 1));
    set_window_at(cpu, gp, kWindowSlots - 1, 0);
  } else if (i0 > lo && window_at(cpu, gp, kWindowSlots - 1) == 0) {
    // A full window takes no segment on the left: shifting would lose the
    // last one without removing it.
    const u32 g = call_from<kBody, at::grHomeRun_8021E500, 0>(cpu, {u32(i0 - 1)});
    for (u32 i = kWindowSlots - 1; i > 0; --i) set_window_at(cpu, gp, i, window_at(cpu, gp, i - 1));
    set_window_at(cpu, gp, 0, g);
  }
}

// One segment added or removed at the right end of the window.
void move_right_end(Cpu& cpu, u32 gp, i32 hi) {
  u32 t = kWindowSlots - 1;
  while (t > 0 && window_at(cpu, gp, t) == 0) --t;
  if (t == 0) report<0>(cpu, 569, at::lbl_804D49B8);
  const u32 last = window_at(cpu, gp, t);
  const i32 in = segment_index(cpu, last);
  if (hi < in) {
    set_window_at(cpu, gp, t, 0);
    call_from<kBody, at::Ground_801C4A08, 1>(cpu, {last});
  } else if (in < hi && t + 1 < kWindowSlots) {  // a full window takes no segment on the right
    set_window_at(cpu, gp, t + 1, call_from<kBody, at::grHomeRun_8021E500, 1>(cpu, {u32(in + 1)}));
  }
}

// The backdrop's centre: from 0.85 of the camera's x, moved by whole panel
// widths until it lies within half a width of it.
f64 backdrop_centre(Cpu& cpu, f64 x) {
  f64 centre = ppc::fmuls(f64(0.85f), x);
  for (;;) {
    const f64 apart = ppc::fsubs(centre, x);
    f64 moved;
    if (fcmp_less(cpu.regs, apart, ppc::fmuls(0.5, ppc::fneg(ppc::fmuls(kPanelWidth, stage_scale<5>(cpu))))))
      moved = ppc::fmadds(kPanelWidth, stage_scale<6>(cpu), centre);
    else if (fcmp_greater(cpu.regs, apart, ppc::fmuls(0.5, ppc::fmuls(kPanelWidth, stage_scale<7>(cpu)))))
      moved = ppc::fnmsubs(kPanelWidth, stage_scale<8>(cpu), centre);
    else
      return centre;
    // So far out that a width no longer moves the single: stay.
    if (ppc::bits_of(moved) == ppc::bits_of(centre)) return centre;
    centre = moved;
  }
}

// Panel P of the per-frame at factor widths from the centre (its assert at
// `line`, then the setter's).
template <u32 P>
void move_panel(Cpu& cpu, u32 gp, f64 centre, f64 factor, u32 line) {
  const u32 joint = gobj_object(cpu, rt::read32(cpu, gp + main_object::panels + 4 * P));
  if (joint == 0) report<1 + 2 * P>(cpu, line, at::lbl_804D49B0);
  const f64 width = ppc::fmuls(kPanelWidth, stage_scale<9 + P>(cpu));
  const f64 x = factor < 0.0 ? ppc::fnmsubs(ppc::fabs(factor), width, centre) : ppc::fmadds(factor, width, centre);
  set_translation_x<2 + 2 * P, P>(cpu, joint, x);
}

// The main object each frame, with a player 1 fighter only: the camera
// subjects, the padrow's distance and landing, the start label once, the
// segment window and the backdrop around the camera, the collision.
void grHomeRun_8021D680(Cpu& cpu) {
  namespace m = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 interest = sp + 0x34, joint_at = sp + 0x40, padrow_at = sp + 0x4C, fighter_at = sp + 0x58;
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  call_from<kBody, at::ftLib_GetPos, 0>(cpu, {fighter, fighter_at});
  keep_in_view<0>(cpu, fighter);
  if (const u32 second = call_from<kBody, at::Ground_GetP1Fighter2>(cpu); second != 0) keep_in_view<1>(cpu, second);
  if (const u32 padrow = call_from<kBody, at::gm_80180AF4>(cpu); padrow != 0) {
    call_from<kBody, at::ftLib_GetPos, 1>(cpu, {padrow, padrow_at});
    call_from<kBody, at::grHomeRun_8021EA30>(cpu, {padrow_at});
    if (fcmp_less(cpu.regs, f32_at(cpu, padrow_at + 4), kLandingHeight) && (rt::read8(cpu, gp + m::touch) & kTouched))
      call_from<kBody, at::grHomeRun_8021EAF8>(cpu);
  }
  clear_byte_bits(cpu, gp + m::touch, kTouched);

  if (rt::read32(cpu, gp + m::label_joint) != 0 && rt::read32(cpu, gp + m::start_label) == 0) {
    rt::write32(cpu, gp + m::start_label, call_from<kBody, at::grHomeRun_8021EC58>(cpu, {0}));
    call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, gp + m::label_joint), 0, joint_at});
    place_label<0>(cpu, gp + m::start_label, joint_at);
  }

  call_from<kBody, at::Camera_GetTransformInterest>(cpu, {interest});
  const f64 x = f32_at(cpu, interest);
  i32 lo = ppc::truncate_to_i32(
      ppc::fsubs(ppc::fdivs(ppc::fsubs(x, kWindowReach), ppc::fmuls(kSegmentLength, stage_scale<3>(cpu))), 1.0));
  if (lo <= 0) lo = 0;
  const i32 hi = ppc::truncate_to_i32(
      ppc::fadds(1.0, ppc::fdivs(ppc::fadds(kWindowReach, x), ppc::fmuls(kSegmentLength, stage_scale<4>(cpu)))));
  move_left_end(cpu, gp, lo);
  move_right_end(cpu, gp, hi);

  const f64 centre = backdrop_centre(cpu, x);
  move_panel<0>(cpu, gp, centre, -1.5, 599);
  move_panel<1>(cpu, gp, centre, -0.5, 601);
  move_panel<2>(cpu, gp, centre, 0.5, 603);
  move_panel<3>(cpu, gp, centre, 1.5, 605);

  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_with_floats(cpu, at::mpLib_80056758, {3}, {0.0, 0.0, 20000.0, 0.0});
  call_from<kBody, at::mpJointUpdateBounding>(cpu, {0});
}

// Label sets' on-init: the first animation, no label yet, the joint the
// label will follow.
void label_on_init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  rt::write32(cpu, gp + segment::label, 0);
  rt::write32(cpu, gp + segment::label_joint, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 1}));
}

// Label sets' per-frame: the label made and placed once, as soon as its
// joint exists.
void label_process(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 world = cpu.regs.gpr[1] + 0x18;
  if (rt::read32(cpu, gp + segment::label_joint) == 0 || rt::read32(cpu, gp + segment::label) != 0) return;
  rt::write32(cpu, gp + segment::label,
              call_from<kBody, at::grHomeRun_8021EC58>(cpu, {rt::read16(cpu, gp + segment::label_value)}));
  call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, gp + segment::label_joint), 0, world});
  place_label<0>(cpu, gp + segment::label, world);
}

// Label sets' callback 3, as the segment goes: its label freed (the word
// itself is left).
void label_on_remove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (const u32 label = rt::read32(cpu, gp + segment::label); label != 0)
    call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {label});
}

// The map-object index of segment i: four looks in turn, one per marker
// interval, the interval's last segment the labelled one of its pair; 0
// after the assert for an index of no kind.
template <u32 AssertK>
u32 segment_map_index(Cpu& cpu, i32 i) {
  const u32 n = u32(segments_per_marker(cpu));
  const u32 q = ppc::divw(u32(i), n);
  const u32 labelled = u32(i) - q * n == n - 1 ? 1 : 0;
  switch (i32(q) % 4) {
    case 0: return 4 + labelled;
    case 1: return 1 + labelled;
    case 2: return 6 + labelled;
    case 3: return 8 + labelled;
    default: report<AssertK>(cpu, 978, at::lbl_804D49C0); return 0;
  }
}

// Segment i: created with the look of its interval, stretched, placed at
// (i + 1) segment lengths, its index and its marker's label value kept.
void grHomeRun_8021E500(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const i32 i = i32(cpu.regs.gpr[3]);
  const u32 gobj = create<0>(cpu, segment_map_index<0>(cpu, i));
  if (gobj == 0) report<1>(cpu, 981, at::lbl_804D49C4);
  const u32 j = gobj_object(cpu, gobj);
  if (j == 0) report<2>(cpu, 982, at::lbl_804D49B0);
  const u32 gp = gobj_user_data(cpu, gobj);
  if (gp == 0) report<3>(cpu, 983, at::lbl_804D49CC);
  stretch_joint<4, 0>(cpu, j);
  set_translation_x<10, 3>(cpu, j == 0 ? 0 : rt::read32(cpu, j + tul_jobj::child), 0.0);
  const f64 s1 = stage_scale<0>(cpu);
  const f64 s2 = stage_scale<1>(cpu);
  const f64 k = stretch(cpu);
  store_f32(cpu, gp + segment::x,
            ppc::fmadds(kSegmentLength, ppc::fmuls(k, s2),
                        ppc::fmuls(k, ppc::fmuls(single_of(i), ppc::fmuls(kSegmentLength, s1)))));
  set_translation_x<11, 4>(cpu, j, f32_at(cpu, gp + segment::x));
  const u32 spacing = u32(ppc::truncate_to_i32(marker_spacing(cpu)));
  const u32 markers = ppc::divw(u32(i) + 1, u32(segments_per_marker(cpu)));
  rt::write16(cpu, gp + segment::label_value, u16(spacing * markers));
  rt::write16(cpu, gp + segment::index, u16(i));
  cpu.regs.gpr[3] = gobj;
}

// Collision callback of the main object's ground: a touch by the padrow
// with contact code 1 is kept for the next per-frame.
void fn_8021E994(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 coll = cpu.regs.gpr[5], contact = cpu.regs.gpr[7];
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  const u32 main = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kMainObject});
  if (main == 0) return;
  const u32 gp = gobj_user_data(cpu, main);
  if (gp == 0) {
    rt::write8(cpu, coll + 0x34, rt::read8(cpu, coll + 0x34));
    return;
  }
  if (kind != 1) return;
  const u32 padrow = call_from<kBody, at::gm_80180AF4>(cpu);
  if (contact == 1 && rt::read32(cpu, coll) == padrow) set_byte_bits(cpu, gp + main_object::touch, kTouched);
}

// The padrow's distance from the start line in display units, times 100,
// into the stage state (metres again for a US English saved language).
void grHomeRun_8021EA30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 position = cpu.regs.gpr[3];
  const f64 s1 = stage_scale<0>(cpu);
  const f64 from_start = ppc::fnmsubs(kDistanceStart, ppc::fmuls(stretch(cpu), s1), f32_at(cpu, position));
  const f64 s2 = stage_scale<1>(cpu);
  const f64 interval =
      ppc::fmuls(stretch(cpu), ppc::fmuls(single_of(segments_per_marker(cpu)), ppc::fmuls(kSegmentLength, s2)));
  f64 distance = ppc::fmuls(ppc::fdivs(from_start, interval), marker_spacing(cpu));
  const u32 us = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu);
  if (fcmp_less(cpu.regs, distance, 0.0)) distance = 0.0;
  if (us != 0) distance = ppc::frsp(ppc::fmul(distance, kFeetToMetres));
  store_f32(cpu, kStageInfoDistance, ppc::fmuls(100.0, distance));
}

void grHomeRun_8021EAF8(Cpu& cpu) {
  rt::write32(cpu, kStageInfoFlags, rt::read32(cpu, kStageInfoFlags) | kLandingFlag);
}

// The label camera's render callback: the match camera copied into it, then
// the labels' render link drawn through it.
void fn_8021EB10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 camera = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 vector = sp + 0x0C, scissor = sp + 0x18, viewport = sp + 0x20, aspect = sp + 0x30, fov = sp + 0x34;
  const u32 cobj = gobj_object(cpu, camera);
  const u32 match = call_from<kBody, at::Camera_80030A50>(cpu);
  const u32 mc = match == 0 ? 0 : gobj_object(cpu, match);
  if (match != 0 && mc != 0) {
    call_from<kBody, at::TUL_CObjSetFlags>(cpu, {cobj, call_from<kBody, at::TUL_CObjGetFlags>(cpu, {mc})});
    call_from<kBody, at::TUL_CObjGetViewportf>(cpu, {mc, viewport});
    call_from<kBody, at::TUL_CObjSetViewportf>(cpu, {cobj, viewport});
    call_from<kBody, at::TUL_CObjGetScissor>(cpu, {mc, scissor});
    call_from<kBody, at::TUL_CObjSetScissor>(cpu, {cobj, scissor});
    rt::guest_memmove(cpu, cobj + 0x2C, mc + 0x2C, 12);
    // The getters' f1 goes to the setters as it is.
    call_from<kBody, at::TUL_CObjGetNear>(cpu, {mc});
    call_from<kBody, at::TUL_CObjSetNear>(cpu, {cobj});
    call_from<kBody, at::TUL_CObjGetFar>(cpu, {mc});
    call_from<kBody, at::TUL_CObjSetFar>(cpu, {cobj});
    call_from<kBody, at::TUL_CObjGetPerspective>(cpu, {mc, fov, aspect});
    call_with_floats(cpu, at::TUL_CObjSetPerspective, {cobj}, {f32_at(cpu, fov), f32_at(cpu, aspect)});
    call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {mc, vector});
    call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {cobj, vector});
    call_from<kBody, at::TUL_CObjGetInterest>(cpu, {mc, vector});
    call_from<kBody, at::TUL_CObjSetInterest>(cpu, {cobj, vector});
  }
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {camera, 7});
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// A distance label of text set 1 showing V, sized by k and the stage scale,
// opaque white.
void grHomeRun_8021EC58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const i32 value = i32(cpu.regs.gpr[3]);
  const u32 colour = cpu.regs.gpr[1] + 0x0C;
  for (u32 b = 0; b < 4; ++b) rt::write8(cpu, colour + b, 0xFF);
  const u32 t = call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {1, 0});
  store_f32(cpu, t + text::z, 0.0);
  const f64 s0 = stage_scale<0>(cpu);
  const f64 eight = ppc::fmuls(8.0, ppc::fmuls(stretch(cpu), s0));
  const f64 s1 = stage_scale<1>(cpu);
  const f64 thirteen = ppc::fmuls(13.0, ppc::fmuls(stretch(cpu), s1));
  store_f32(cpu, t + text::field_0c, thirteen);
  store_f32(cpu, t + text::field_10, eight);
  rt::write8(cpu, t + text::flag_49, 0);
  const f64 s2 = stage_scale<2>(cpu);
  const f64 first = ppc::fmuls(f64(0.2f), ppc::fmuls(stretch(cpu), s2));
  const f64 s3 = stage_scale<3>(cpu);
  const f64 second = ppc::fmuls(f64(0.2f), ppc::fmuls(stretch(cpu), s3));
  store_f32(cpu, t + text::field_34, second);
  store_f32(cpu, t + text::field_38, first);
  rt::write32(cpu, t + text::colour, rt::read32(cpu, colour));
  rt::write8(cpu, t + text::flag_4a, 1);
  rt::write8(cpu, t + text::flag_48, 1);
  rt::write8(cpu, t + text::flag_4c, 1);
  const u32 shown = u32(ppc::truncate_to_i32(single_of(value)));
  clear_float_args_flag(cpu);
  call_with_floats(cpu, at::TUL_SisLib_803A6B98, {t, at::lbl_804D49D0, shown}, {0.0, -29.0});
  cpu.regs.gpr[3] = t;
}

// The start item: an item of kind 11 at the joint of point 127.
void grHomeRun_8021ED74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 spawn = cpu.regs.gpr[1] + 8;
  const u32 joint = call_from<kBody, at::Ground_801C2CF4>(cpu, {kStartItemPoint});
  rt::write32(cpu, spawn + 0x00, 0);
  rt::write32(cpu, spawn + 0x04, 0);
  rt::write32(cpu, spawn + 0x14, kStartItemKind);
  rt::write32(cpu, spawn + 0x18, 0);
  set_byte_bits(cpu, spawn + 0x1C, 0x80);
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, spawn + 0x08});
  call_from<kBody, at::it_8026BE84>(cpu, {spawn});
}

// The unit constants: the display unit and marker spacing by the saved
// language, the segments per marker interval (at least one) and the stretch
// that makes them span it exactly.
void grHomeRun_8021EDD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const bool metres = call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0;
  const f64 spacing = metres ? 50.0 : 100.0;
  const f64 per_world_unit = metres ? f64(0.1f) : f64(0.3280969f);
  const f64 interval = ppc::fdivs(spacing, per_world_unit);
  const f64 nearest = ppc::fadds(0.5, ppc::fdivs(interval, ppc::fmuls(kSegmentLength, stage_scale<0>(cpu))));
  const f64 count = single_of(ppc::truncate_to_i32(nearest));
  const f64 length = ppc::fmuls(kSegmentLength, stage_scale<1>(cpu));
  store_f32(cpu, at::grHr_804D6AD8, per_world_unit);
  store_f32(cpu, at::grHr_804D6AE0, spacing);
  const f64 at_least_one = fcmp_less(cpu.regs, count, 1.0) ? 1.0 : count;
  rt::write32(cpu, at::grHr_804D6ADC, u32(ppc::truncate_to_i32(at_least_one)));
  store_f32(cpu, at::grHr_804D6AE4, ppc::fdivs(interval, ppc::fmuls(at_least_one, length)));
}

// The match camera keeps its eye at or above five times the stage scale.
void grHomeRun_8021EF10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, ppc::fmuls(5.0, stage_scale<0>(cpu)));
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grHomeRun_8021C750, rt::empty_port, rk::none},
    {at::grHomeRun_8021C754, grHomeRun_8021C754, rk::none},
    {at::grHomeRun_8021C7FC, rt::empty_port, rk::none},
    {at::grHomeRun_8021C800, start_enemy_generator, rk::none},
    {at::grHomeRun_8021C824, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021C82C, grHomeRun_8021C82C, rk::r3},
    {at::grHomeRun_8021C914, grHomeRun_8021C914, rk::none},
    {at::grHomeRun_8021CB10, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021CB18, rt::empty_port, rk::none},
    {at::grHomeRun_8021CB1C, rt::empty_port, rk::none},
    {at::grHomeRun_8021CB20, grHomeRun_8021CB20, rk::none},
    {at::grHomeRun_8021D678, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021D680, grHomeRun_8021D680, rk::none},
    {at::grHomeRun_8021DEB0, rt::empty_port, rk::none},
    {at::grHomeRun_8021DEB4, play_first_animation, rk::none},
    {at::grHomeRun_8021DEE0, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021DEE8, rt::empty_port, rk::none},
    {at::grHomeRun_8021DEEC, rt::empty_port, rk::none},
    {at::grHomeRun_8021DEF0, label_on_init, rk::none},
    {at::grHomeRun_8021DF48, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021DF50, label_process, rk::none},
    {at::grHomeRun_8021E008, label_on_remove, rk::none},
    {at::grHomeRun_8021E038, play_first_animation, rk::none},
    {at::grHomeRun_8021E064, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E06C, rt::empty_port, rk::none},
    {at::grHomeRun_8021E070, rt::empty_port, rk::none},
    {at::grHomeRun_8021E074, label_on_init, rk::none},
    {at::grHomeRun_8021E0CC, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E0D4, label_process, rk::none},
    {at::grHomeRun_8021E18C, label_on_remove, rk::none},
    {at::grHomeRun_8021E1BC, play_first_animation, rk::none},
    {at::grHomeRun_8021E1E8, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E1F0, rt::empty_port, rk::none},
    {at::grHomeRun_8021E1F4, rt::empty_port, rk::none},
    {at::grHomeRun_8021E1F8, label_on_init, rk::none},
    {at::grHomeRun_8021E250, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E258, label_process, rk::none},
    {at::grHomeRun_8021E310, label_on_remove, rk::none},
    {at::grHomeRun_8021E340, play_first_animation, rk::none},
    {at::grHomeRun_8021E36C, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E374, rt::empty_port, rk::none},
    {at::grHomeRun_8021E378, rt::empty_port, rk::none},
    {at::grHomeRun_8021E37C, label_on_init, rk::none},
    {at::grHomeRun_8021E3D4, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E3DC, label_process, rk::none},
    {at::grHomeRun_8021E494, label_on_remove, rk::none},
    {at::grHomeRun_8021E4C4, play_first_animation, rk::none},
    {at::grHomeRun_8021E4F0, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021E4F8, rt::empty_port, rk::none},
    {at::grHomeRun_8021E4FC, rt::empty_port, rk::none},
    {at::grHomeRun_8021E500, grHomeRun_8021E500, rk::r3},
    {at::fn_8021E994, fn_8021E994, rk::none},
    {at::grHomeRun_8021EA30, grHomeRun_8021EA30, rk::none},
    {at::grHomeRun_8021EAF8, grHomeRun_8021EAF8, rk::none},
    {at::fn_8021EB10, fn_8021EB10, rk::none},
    {at::grHomeRun_8021EC58, grHomeRun_8021EC58, rk::r3},
    {at::grHomeRun_8021ED74, grHomeRun_8021ED74, rk::none},
    {at::grHomeRun_8021EDD4, grHomeRun_8021EDD4, rk::none},
    {at::grHomeRun_8021EEB4, rt::return_zero_port, rk::r3},
    {at::grHomeRun_8021EEBC, point_above_joint<40, 0x14>, rk::r3},
    {at::grHomeRun_8021EF10, grHomeRun_8021EF10, rk::f1},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grhomerun
