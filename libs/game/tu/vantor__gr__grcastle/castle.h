/*
 * Fixes the guest memory layout and the calling convention that the castle stage's ports work
 * against. A port takes just the Cpu: it reads any arguments from the guest registers and leaves a
 * result in r3, so the declarations say nothing about parameters. State lives in guest memory:
 * user_data leads from an object to its record, which is read at the offsets named here, and
 * tuning values come through the pointer at yakumono_param. The joint and camera helpers build on
 * these reads and are templates on the calling port, because each guest call is tagged with its
 * caller's address.
 */
#pragma once
// What the castle stage's files share: the guest addresses they call and
// read, the stage's parameter block, the unit's copy of the joint header's
// accessors and the declarations of the ports of each topic file.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace at {
// Function addresses are used as template arguments: a port passes its own as F, then the
// callee's, then an optional number that tells apart several calls of the same callee from one
// port. Changing a value here changes which guest function is reached.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lb_800103B8 = 0x800103B8;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_800117F4 = 0x800117F4;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_80029044 = 0x80029044;
constexpr u32 Camera_800290D4 = 0x800290D4;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftLib_GetPosDelta = 0x80086BEC;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gm_8016AE80 = 0x8016AE80;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C5694 = 0x801C5694;
constexpr u32 Ground_801C5544 = 0x801C5544;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C86D4 = 0x801C86D4;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9B6C = 0x801C9B6C;
constexpr u32 grLib_801C9B8C = 0x801C9B8C;
// From here the entries are the stage's own functions. Ports also call one another through these
// addresses rather than as C++ functions, as grCastle_801CD610 does with grCastle_801CDFD8.
constexpr u32 grCastle_801CD338 = 0x801CD338;
constexpr u32 grCastle_801CD37C = 0x801CD37C;
constexpr u32 grCastle_801CD4A0 = 0x801CD4A0;
constexpr u32 grCastle_801CD4A4 = 0x801CD4A4;
constexpr u32 grCastle_801CD4C8 = 0x801CD4C8;
constexpr u32 grCastle_801CD4D0 = 0x801CD4D0;
constexpr u32 grCastle_801CD5BC = 0x801CD5BC;
constexpr u32 grCastle_801CD600 = 0x801CD600;
constexpr u32 grCastle_801CD608 = 0x801CD608;
constexpr u32 grCastle_801CD60C = 0x801CD60C;
constexpr u32 grCastle_801CD610 = 0x801CD610;
constexpr u32 grCastle_801CD658 = 0x801CD658;
constexpr u32 grCastle_801CD8A0 = 0x801CD8A0;
constexpr u32 grCastle_801CD8A8 = 0x801CD8A8;
constexpr u32 grCastle_801CD960 = 0x801CD960;
constexpr u32 grCastle_801CD9B4 = 0x801CD9B4;
constexpr u32 grCastle_801CDA0C = 0x801CDA0C;
constexpr u32 grCastle_801CDC3C = 0x801CDC3C;
constexpr u32 grCastle_801CDC44 = 0x801CDC44;
constexpr u32 grCastle_801CDF50 = 0x801CDF50;
constexpr u32 grCastle_801CDF54 = 0x801CDF54;
constexpr u32 grCastle_801CDFD8 = 0x801CDFD8;
constexpr u32 grCastle_801CE054 = 0x801CE054;
constexpr u32 grCastle_801CE19C = 0x801CE19C;
constexpr u32 grCastle_801CE260 = 0x801CE260;
// Handed over as a plain argument by grCastle_801CE260, which does not call it itself.
constexpr u32 fn_801CE3A0 = 0x801CE3A0;
constexpr u32 grCastle_801CE3A4 = 0x801CE3A4;
constexpr u32 grCastle_801CE3AC = 0x801CE3AC;
constexpr u32 grCastle_801CE578 = 0x801CE578;
constexpr u32 grCastle_801CE7E4 = 0x801CE7E4;
constexpr u32 grCastle_801CE7E8 = 0x801CE7E8;
constexpr u32 grCastle_801CE858 = 0x801CE858;
constexpr u32 grCastle_801CE860 = 0x801CE860;
constexpr u32 grCastle_801CE8E4 = 0x801CE8E4;
constexpr u32 grCastle_801CE8E8 = 0x801CE8E8;
constexpr u32 fn_801CE9DC = 0x801CE9DC;
constexpr u32 grCastle_801CE9E0 = 0x801CE9E0;
constexpr u32 grCastle_801CE9E8 = 0x801CE9E8;
constexpr u32 grCastle_801CEAC8 = 0x801CEAC8;
constexpr u32 grCastle_801CEACC = 0x801CEACC;
constexpr u32 grCastle_801CEEFC = 0x801CEEFC;
constexpr u32 grCastle_801CEF04 = 0x801CEF04;
constexpr u32 grCastle_801CF0F0 = 0x801CF0F0;
constexpr u32 grCastle_801CF0F4 = 0x801CF0F4;
constexpr u32 grCastle_801CF300 = 0x801CF300;
constexpr u32 grCastle_801CF308 = 0x801CF308;
constexpr u32 grCastle_801CF74C = 0x801CF74C;
constexpr u32 grCastle_801CF750 = 0x801CF750;
constexpr u32 grCastle_801CF7B0 = 0x801CF7B0;
constexpr u32 grCastle_801CF868 = 0x801CF868;
constexpr u32 fn_801CFAFC = 0x801CFAFC;
constexpr u32 fn_801CFB68 = 0x801CFB68;
constexpr u32 grCastle_801CFBD4 = 0x801CFBD4;
constexpr u32 grCastle_801D0298 = 0x801D0298;
constexpr u32 grCastle_801D02B8 = 0x801D02B8;
constexpr u32 grCastle_801D0520 = 0x801D0520;
constexpr u32 grCastle_801D0550 = 0x801D0550;
constexpr u32 grCastle_801D059C = 0x801D059C;
constexpr u32 grCastle_801D05E8 = 0x801D05E8;
constexpr u32 grCastle_801D0634 = 0x801D0634;
constexpr u32 grCastle_801D0680 = 0x801D0680;
constexpr u32 grCastle_801D06CC = 0x801D06CC;
constexpr u32 grCastle_801D0744 = 0x801D0744;
constexpr u32 grCastle_801D07BC = 0x801D07BC;
constexpr u32 grCastle_801D0834 = 0x801D0834;
constexpr u32 grCastle_801D08AC = 0x801D08AC;
// Written into the controller object's render_cb field by grCastle_801CD658.
constexpr u32 fn_801D0924 = 0x801D0924;
constexpr u32 grCastle_801D09B8 = 0x801D09B8;
constexpr u32 grCastle_801D0A9C = 0x801D0A9C;
constexpr u32 grCastle_801D0B04 = 0x801D0B04;
constexpr u32 grCastle_801D0B0C = 0x801D0B0C;
constexpr u32 grCastle_801D0BBC = 0x801D0BBC;
constexpr u32 grCastle_801D0D24 = 0x801D0D24;
constexpr u32 grCastle_801D0D84 = 0x801D0D84;
constexpr u32 grCastle_801D0FF0 = 0x801D0FF0;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026F7C8 = 0x8026F7C8;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
// The unit's data.
constexpr u32 grCs_803B7E9C = 0x803B7E9C;  // particle generator position before scaling
// Sixteen bytes holding four pairs of s16: a joint index, then the chain kind (3, 4 or 6) that
// selects the data for it.
constexpr u32 grCs_803B7EA8 = 0x803B7EA8;  // the controller's chain roots
// Sixteen bytes; grCastle_801CE3AC overwrites the first twelve with the kind's own values, so just
// the fourth word survives from here.
constexpr u32 grCs_803B7EB8 = 0x803B7EB8;  // the attached object's starting rotation
constexpr u32 grCs_803B7EC8 = 0x803B7EC8;  // a trigger block's flicker steps
constexpr u32 grCs_803B7EF0 = 0x803B7EF0;  // the trigger blocks' weights
constexpr u32 grCs_803B7EFC = 0x803B7EFC;  // the trigger blocks' anchors
constexpr u32 grCs_803B7F28 = 0x803B7F28;  // a segment item's first callbacks
constexpr u32 grCs_803B7F3C = 0x803B7F3C;  // a segment item's second callbacks
constexpr u32 grCs_803B7F50 = 0x803B7F50;  // a block's bounce offsets
constexpr u32 grCs_StageCallbacks = 0x803E0FF4;
constexpr u32 grCs_StageData = 0x803E11A4;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
// The address of a pointer, not of the parameter block. params() loads the word stored here, and
// field offsets are added to that word.
constexpr u32 yakumono_param = 0x804D6970;
constexpr u32 grCs_804D6974 = 0x804D6974;  // the stage's wind source
constexpr u32 grCs_804D45E0 = 0x804D45E0;  // the wind's turn per frame
constexpr u32 grCs_804D45E4 = 0x804D45E4;  // 1 while the wind blows strong
}  // namespace at

namespace texts {
constexpr u32 kReportFormat = 0x803E11D8;
constexpr u32 kUnitFile = 0x803E11FC;
// The three chain kind texts are symbol names looked up in the stage archive; chains are built
// when all three are found.
constexpr u32 kChainKind3 = 0x803E1208;
constexpr u32 kChainKind4 = 0x803E121C;
constexpr u32 kChainKind6 = 0x803E1230;
constexpr u32 kJointFile = 0x804D45D0;
constexpr u32 kNullJoint = 0x804D45D8;
constexpr u32 kNullVector = 0x803B7E94;
}  // namespace texts

// Bundles the text addresses so that the joint helpers below can pass them on and their callers
// need not.
constexpr JointHeaderTexts kJointTexts{texts::kJointFile, texts::kNullJoint, texts::kNullVector};

// StageInfo fields the unit reads.
namespace stage {
// Both offsets are relative to stage_info::kAddress, not to an object's record.
constexpr u32 kStageId = 0x88;
constexpr u32 kFlags = 0x8C;
// Compared with the whole word at kStageId; grCastle_801CDF54 reports no hazard on a stage with
// another id.
constexpr u32 kCastleId = 2;
}  // namespace stage

// The stage parameter block's fields read by more than one topic.
namespace param {
constexpr u32 kStrikeValue = 0x04;
// In a record, +0 is the s16 attach delay, +4 a single handed to Ground_801C5694 when the hazard
// is spawned, and +8 to +0x10 the three rotation words of the attached object. Nine records end at
// 0x5C + 9 * 20 = 0x110, where the next parameter begins, so a tenth kind would run into it.
constexpr u32 kHazardKinds = 0x5C;  // 20-byte records, one per visiting-hazard kind
constexpr u32 kHazardKindBytes = 20;
}  // namespace param

// The controller's fields that the trigger selection, the spawner and the
// visiting hazard share.
namespace controller {
// Three words, at 0xC4, 0xC8 and 0xCC, ending where kChosen starts. The controller's setup zeroes
// them.
constexpr u32 kBlocks = 0xC4;  // three block objects: map ids 20, 19, 18
constexpr u32 kChosen = 0xD0;  // s16, -1 for none
constexpr u32 kWait = 0xD2;
// An s16 counted down by grCastle_801CE19C while kArmed is set. The value is tested before the
// decrement, so a count of 2 spawns on the fourth call, when the value read is -1.
constexpr u32 kSpawnTimer = 0xD4;
// Index from 0 to 2 of the history entry to overwrite next; it wraps to 0 after 2.
constexpr u32 kHistorySlot = 0xD6;
// The last three hazard kinds chosen, with -1 marking an unused entry. The entries lie at 0xD8,
// 0xDA and 0xDC, right before kSpawnFlags.
constexpr u32 kHistory = 0xD8;  // three s16
constexpr u32 kSpawnFlags = 0xDE;
// Top bit of the byte at kSpawnFlags. It is set while the spawner is counting down and clear while
// a hazard is out, so the visiting hazard must set it again when it leaves.
constexpr u8 kArmed = 0x80;
// The first word of a slot is zero when the slot is empty; the update and drawing loops rely on
// that test. Twelve slots of 20 bytes take 0xF0 bytes and end at 0x1D0.
constexpr u32 kChains = 0xE0;  // twelve 20-byte slots
constexpr u32 kChainSlots = 12;
constexpr u32 kChainSlotBytes = 20;
}  // namespace controller

// Returns the guest address of the object's record. Ports often call this again after a guest call
// instead of keeping the earlier address.
inline u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
inline u32 root_joint(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
// Loads the pointer afresh on each call, so a block that has moved between two reads is followed.
inline u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
inline f64 param_f32(Cpu& cpu, u32 offset) { return f32_at(cpu, params(cpu) + offset); }
// Sign-extends the halfword and returns it as u32: 0xFFFF comes back as 0xFFFFFFFF. Callers that
// test the sign or the order must cast to i32 first, since a plain u32 comparison would take -1
// for a huge number.
inline u32 param_s16(Cpu& cpu, u32 offset) { return u32(i32(i16(rt::read16(cpu, params(cpu) + offset)))); }
// The same sign extension as param_s16, but for an absolute guest address instead of an offset
// into the parameter block.
inline u32 s16_at(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }

// An s32 as the guest converts it to a single (exact as a double, one rounding).
inline f64 int_to_single(u32 v) { return ppc::frsp(f64(i32(v))); }

// The unit's copy of the joint header (its texts); DirtyK numbers the
// marking among Caller's calls of it, AssertK the first assert among its
// asserts.
template <u32 Caller, u32 DirtyK = 0, u32 AssertK = 0>
inline void set_translation_y(Cpu& cpu, u32 joint, f64 y) {
  jobj_set_translation_y<Caller, DirtyK, AssertK>(cpu, kJointTexts, joint, y);
}
// The axis is 0, 1 or 2 for x, y or z and selects both the component and the entry of kLines. Axis
// 2 writes at scale + 8 and passes 806; a larger axis would index past the table.
template <u32 Caller, u32 DirtyK = 0, u32 AssertK = 0>
inline void set_scale_single(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  constexpr u32 kLines[3] = {776, 791, 806};
  set_joint_single<Caller, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale + 4 * axis, joint_component(value),
                                            kLines[axis]);
}
// Reads the same component that set_scale_single writes with axis 1.
inline f64 scale_y(Cpu& cpu, u32 joint) { return f32_at(cpu, joint + tul_jobj::scale + 4); }
// The vector is the guest address of three consecutive singles, not a value. The helper accounts
// for two asserts, one for the joint and one for the vector, so the next joint helper used by the
// same caller starts two higher. grCastle_801CE3AC shows this: set_translation<F, 0, 0> is
// followed by set_rotation<F, 1, 2>.
template <u32 Caller, u32 DirtyK = 0, u32 AssertK = 0>
inline void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 916, 917,
                                             texts::kNullVector);
}
// Takes the guest address of the rotation. Its numbering must continue after the joint helpers
// already used by the same caller, as described at set_translation.
template <u32 Caller, u32 DirtyK = 0, u32 AssertK = 0>
inline void set_rotation(Cpu& cpu, u32 joint, u32 vector) {
  jobj_set_rotation<Caller, DirtyK, AssertK>(cpu, kJointTexts, joint, vector, texts::kNullVector);
}

namespace camera_box {
// The two positions are twelve bytes each and adjacent, 0x10 to 0x1B and 0x1C to 0x27; the extents
// fill 0x40 to 0x4F.
constexpr u32 kPosition = 0x10, kPosition2 = 0x1C, kExtents = 0x40;
}  // namespace camera_box

// A camera subject's extents: four floats of the parameter block from
// `first`, the pointer re-read for each.
inline void copy_camera_extents(Cpu& cpu, u32 box, u32 first) {
  // Copies the four values as raw words, so their bits arrive unchanged. With first = 0x118 the
  // source runs from 0x118 to 0x127.
  for (u32 i = 0; i < 4; ++i)
    rt::write32(cpu, box + camera_box::kExtents + 4 * i, rt::read32(cpu, params(cpu) + first + 4 * i));
}

// The camera subject held at `camera` of the object's record follows the
// object's root joint (its world position into the local vector at `v`).
template <u32 F>
void follow_with_camera(Cpu& cpu, u32 object, u32 camera, u32 v) {
  // A zero field means the object holds no camera subject; nothing is called and the vector at `v`
  // stays unwritten.
  if (rt::read32(cpu, user_data(cpu, object) + camera) == 0) return;
  // Uses call number 0 of both Ground_801C3FA4 and lb_8000B1CC on behalf of F, so a port that uses
  // this helper must number its own calls of them from 1.
  const u32 joint = call_from<F, at::Ground_801C3FA4, 0>(cpu, {object, 0});
  call_from<F, at::lb_8000B1CC, 0>(cpu, {joint, 0, v});
  // Read again after the two guest calls rather than reused from the test above.
  const u32 subject = rt::read32(cpu, user_data(cpu, object) + camera);
  // Both positions receive the same point, so the subject's two positions never differ after this
  // step.
  copy_words(cpu, subject + camera_box::kPosition, v, 12);
  copy_words(cpu, subject + camera_box::kPosition2, v, 12);
}

// setup.cpp
void grCastle_801CD338(Cpu& cpu);
void grCastle_801CD37C(Cpu& cpu);
// Takes a map id in r3 and returns the object made for it, or zero, which callers must test before
// using the result.
void grCastle_801CD4D0(Cpu& cpu);
void grCastle_801CD5BC(Cpu& cpu);
void fn_801CFAFC(Cpu& cpu);
void fn_801CFB68(Cpu& cpu);
void grCastle_801D0298(Cpu& cpu);
void grCastle_801D0FF0(Cpu& cpu);
// controller.cpp
void grCastle_801CD610(Cpu& cpu);
// Sets the controller up but leaves the spawner disarmed; grCastle_801CDFD8 arms it later.
void grCastle_801CD658(Cpu& cpu);
void grCastle_801CD8A8(Cpu& cpu);
void grCastle_801CD960(Cpu& cpu);
// Takes in r3 the address that receives the position, and returns 1 if it was written or 0 if not.
void grCastle_801CDF54(Cpu& cpu);
void grCastle_801CDFD8(Cpu& cpu);
void grCastle_801CE054(Cpu& cpu);
// Calls grCastle_801CE054 for the kind and grCastle_801CD4D0 for the object, and links the new
// hazard back to the controller.
void grCastle_801CE19C(Cpu& cpu);
void fn_801D0924(Cpu& cpu);
// weighing.cpp
void grCastle_801CD9B4(Cpu& cpu);
void grCastle_801CDA0C(Cpu& cpu);
void grCastle_801CDC44(Cpu& cpu);
void grCastle_801CF750(Cpu& cpu);
// hazard.cpp
void grCastle_801CE260(Cpu& cpu);
// Does nothing until the hazard's attached object exists, so it may be called at any time after
// the hazard's setup.
void grCastle_801CE3AC(Cpu& cpu);
void grCastle_801CE578(Cpu& cpu);
// animated.cpp
void grCastle_801CE7E8(Cpu& cpu);
void grCastle_801CE860(Cpu& cpu);
void grCastle_801CE8E8(Cpu& cpu);
void grCastle_801CE9E8(Cpu& cpu);
// platform_groups.cpp
void grCastle_801CEACC(Cpu& cpu);
void grCastle_801CEF04(Cpu& cpu);
void grCastle_801CFBD4(Cpu& cpu);
void grCastle_801D02B8(Cpu& cpu);
void grCastle_801D0520(Cpu& cpu);
void grCastle_801D0550(Cpu& cpu);
void grCastle_801D059C(Cpu& cpu);
void grCastle_801D05E8(Cpu& cpu);
void grCastle_801D0634(Cpu& cpu);
void grCastle_801D0680(Cpu& cpu);
void grCastle_801D06CC(Cpu& cpu);
void grCastle_801D0744(Cpu& cpu);
void grCastle_801D07BC(Cpu& cpu);
void grCastle_801D0834(Cpu& cpu);
void grCastle_801D08AC(Cpu& cpu);
// trigger_blocks.cpp
void grCastle_801CF0F4(Cpu& cpu);
void grCastle_801CF308(Cpu& cpu);
void grCastle_801CF7B0(Cpu& cpu);
// Runs first in the controller's update, ahead of the spawner and the map collision.
void grCastle_801CF868(Cpu& cpu);
// wind.cpp
void grCastle_801D0BBC(Cpu& cpu);
void grCastle_801D0D24(Cpu& cpu);
// Takes a chain's joint in r3. The controller calls it for every filled slot before it advances
// the first chain.
void grCastle_801D0D84(Cpu& cpu);
// fighter_area.cpp
void grCastle_801D09B8(Cpu& cpu);
// Takes the position in r3 and a size factor in f1, so the caller must load f1 right before the
// call.
void grCastle_801D0A9C(Cpu& cpu);
void grCastle_801D0B0C(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grcastle
