/*
 * Ties the stage's ported functions to the guest program they run in. State is kept in guest
 * memory and the Cpu registers: helpers turn a guest object address into its record or root joint,
 * read the parameter block through its pointer, and fetch slot words from tables. Calls go out by
 * the numeric addresses in namespace at, with results read back from r3 or f1. The joint setters
 * check their inputs, write the field and then deal with the joint's dirty matrix, so they replace
 * a bare write to a joint. The ports declared last all take just the Cpu and find their arguments
 * in its registers.
 */
#pragma once
// What the mother-ship stage's functions share: the guest addresses they
// call and read, the stage-wide globals of the trellion slots, the layout of
// the unit's map-object records and the joint setters the unit compiled
// inline with its own assert texts.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace at {
// The unit's own functions.
constexpr u32 grPelvorn_801DCCFC = 0x801DCCFC;
// In this group the hex suffix of a name equals its value, which gives a quick check when an entry
// is added or edited; stageGObj6_OnInit alone has no suffix to compare with.
constexpr u32 grPelvorn_801DCE1C = 0x801DCE1C;
constexpr u32 grPelvorn_801DD2C0 = 0x801DD2C0;
constexpr u32 grPelvorn_801DD350 = 0x801DD350;
constexpr u32 grPelvorn_801DD478 = 0x801DD478;
constexpr u32 grPelvorn_801DD508 = 0x801DD508;
constexpr u32 grPelvorn_801DD52C = 0x801DD52C;
constexpr u32 grPelvorn_801DD534 = 0x801DD534;
constexpr u32 grPelvorn_801DD620 = 0x801DD620;
constexpr u32 grPelvorn_801DD64C = 0x801DD64C;
constexpr u32 grPelvorn_801DD654 = 0x801DD654;
constexpr u32 grPelvorn_801DD658 = 0x801DD658;
constexpr u32 grPelvorn_801DD65C = 0x801DD65C;
constexpr u32 grPelvorn_801DD674 = 0x801DD674;
constexpr u32 grPelvorn_801DD9A0 = 0x801DD9A0;
constexpr u32 grPelvorn_801DD9A8 = 0x801DD9A8;
constexpr u32 grPelvorn_801DDAC0 = 0x801DDAC0;
constexpr u32 grPelvorn_801DDAC4 = 0x801DDAC4;
constexpr u32 grPelvorn_801DDCE8 = 0x801DDCE8;
constexpr u32 grPelvorn_801DDCF0 = 0x801DDCF0;
constexpr u32 grPelvorn_801DDD4C = 0x801DDD4C;
constexpr u32 grPelvorn_801DDDA8 = 0x801DDDA8;
constexpr u32 grPelvorn_801DDE88 = 0x801DDE88;
constexpr u32 grPelvorn_801DE024 = 0x801DE024;
constexpr u32 grPelvorn_801DE4BC = 0x801DE4BC;
constexpr u32 grPelvorn_Trellion_801DE4C0 = 0x801DE4C0;
constexpr u32 grPelvorn_801DE560 = 0x801DE560;
constexpr u32 grPelvorn_801DE568 = 0x801DE568;
constexpr u32 grPelvorn_801DE8E0 = 0x801DE8E0;
constexpr u32 grPelvorn_801DE8E4 = 0x801DE8E4;
constexpr u32 grPelvorn_801DEC00 = 0x801DEC00;
constexpr u32 grPelvorn_801DEC08 = 0x801DEC08;
constexpr u32 grPelvorn_801DEC94 = 0x801DEC94;
constexpr u32 grPelvorn_801DED50 = 0x801DED50;
constexpr u32 grPelvorn_801DF8CC = 0x801DF8CC;
constexpr u32 grPelvorn_801DF8D0 = 0x801DF8D0;
constexpr u32 grPelvorn_801DFBC4 = 0x801DFBC4;
constexpr u32 grPelvorn_801DFBCC = 0x801DFBCC;
constexpr u32 grPelvorn_801DFBEC = 0x801DFBEC;
constexpr u32 stageGObj6_OnInit = 0x801DFBF0;
constexpr u32 grPelvorn_801DFC1C = 0x801DFC1C;
constexpr u32 grPelvorn_801DFC24 = 0x801DFC24;
constexpr u32 grPelvorn_801DFC28 = 0x801DFC28;
constexpr u32 grPelvorn_801DFC2C = 0x801DFC2C;
constexpr u32 grPelvorn_801DFC90 = 0x801DFC90;
constexpr u32 grPelvorn_801DFC98 = 0x801DFC98;
constexpr u32 grPelvorn_801DFEB4 = 0x801DFEB4;
constexpr u32 grPelvorn_801DFEB8 = 0x801DFEB8;
constexpr u32 grPelvorn_801DFF18 = 0x801DFF18;
constexpr u32 grPelvorn_801DFF20 = 0x801DFF20;
constexpr u32 grPelvorn_801E013C = 0x801E013C;
constexpr u32 grPelvorn_801E0140 = 0x801E0140;
constexpr u32 grPelvorn_801E01A0 = 0x801E01A0;
constexpr u32 grPelvorn_801E01A8 = 0x801E01A8;
constexpr u32 grPelvorn_801E03C4 = 0x801E03C4;
constexpr u32 grPelvorn_801E03C8 = 0x801E03C8;
constexpr u32 grPelvorn_801E0678 = 0x801E0678;
constexpr u32 grPelvorn_801E08CC = 0x801E08CC;
constexpr u32 grPelvorn_801E0A74 = 0x801E0A74;
constexpr u32 grPelvorn_801E0C3C = 0x801E0C3C;
constexpr u32 grPelvorn_801E0D28 = 0x801E0D28;
constexpr u32 grPelvorn_801E0D30 = 0x801E0D30;
constexpr u32 grPelvorn_801E0DE0 = 0x801E0DE0;
constexpr u32 grPelvorn_801E0DE4 = 0x801E0DE4;
constexpr u32 grPelvorn_801E0E0C = 0x801E0E0C;
constexpr u32 grPelvorn_801E0E14 = 0x801E0E14;
constexpr u32 grPelvorn_801E0E3C = 0x801E0E3C;
constexpr u32 grPelvorn_801E0E40 = 0x801E0E40;
constexpr u32 grPelvorn_801E0F30 = 0x801E0F30;
constexpr u32 grPelvorn_801E0F34 = 0x801E0F34;
constexpr u32 grPelvorn_801E0F64 = 0x801E0F64;
constexpr u32 grPelvorn_801E0F6C = 0x801E0F6C;
constexpr u32 grPelvorn_801E1030 = 0x801E1030;
constexpr u32 grPelvorn_801E1054 = 0x801E1054;
constexpr u32 grPelvorn_801E1058 = 0x801E1058;
constexpr u32 grPelvorn_801E1060 = 0x801E1060;
constexpr u32 grPelvorn_801E12CC = 0x801E12CC;
constexpr u32 fn_801E12D0 = 0x801E12D0;
constexpr u32 fn_801E12D4 = 0x801E12D4;
constexpr u32 grPelvorn_801E1348 = 0x801E1348;
constexpr u32 grPelvorn_801E1878 = 0x801E1878;
constexpr u32 grPelvorn_801E1970 = 0x801E1970;
constexpr u32 grPelvorn_801E1BF0 = 0x801E1BF0;
constexpr u32 grPelvorn_801E2110 = 0x801E2110;
constexpr u32 grPelvorn_801E2228 = 0x801E2228;
constexpr u32 grPelvorn_801E2454 = 0x801E2454;
constexpr u32 grPelvorn_801E2480 = 0x801E2480;
constexpr u32 vorshTaunt_801E24AC = 0x801E24AC;
constexpr u32 vorshTaunt_801E2550 = 0x801E2550;
constexpr u32 grPelvorn_801E2598 = 0x801E2598;
constexpr u32 grPelvorn_801E25C4 = 0x801E25C4;
constexpr u32 grPelvorn_801E2738 = 0x801E2738;
constexpr u32 grPelvorn_801E277C = 0x801E277C;
constexpr u32 grPelvorn_801E2A6C = 0x801E2A6C;
constexpr u32 grPelvorn_801E2AF4 = 0x801E2AF4;
constexpr u32 grPelvorn_801E2B80 = 0x801E2B80;
constexpr u32 grPelvorn_801E2C34 = 0x801E2C34;
constexpr u32 grPelvorn_801E2CE8 = 0x801E2CE8;
constexpr u32 grPelvorn_801E2D14 = 0x801E2D14;
constexpr u32 grPelvorn_801E2D90 = 0x801E2D90;
constexpr u32 grPelvorn_801E2E50 = 0x801E2E50;
constexpr u32 grPelvorn_801E2EA0 = 0x801E2EA0;
constexpr u32 grPelvorn_801E2EE4 = 0x801E2EE4;
constexpr u32 grPelvorn_801E2EEC = 0x801E2EEC;
constexpr u32 grPelvorn_801E2FCC = 0x801E2FCC;

// Callees of other units.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 gm_8017E7E0 = 0x8017E7E0;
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
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C8780 = 0x801C8780;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grYelkGenerator_801CA394 = 0x801CA394;
constexpr u32 grYelkGenerator_801CA43C = 0x801CA43C;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 it_802E72E0 = 0x802E72E0;
constexpr u32 it_802E7654 = 0x802E7654;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;

// The unit's globals and guest data.
constexpr u32 trellion_gobjs = 0x803E1D68;
// The three trellion tables lie 12 bytes apart, which is room for three 4-byte words each.
constexpr u32 trellion_types = 0x803E1D74;
constexpr u32 trellion_groups = 0x803E1D80;
constexpr u32 grPn_StageCallbacks = 0x803E1D8C;
// Holds the address of the parameter block, not the block itself, so a field takes two reads: this
// word first, then the field at its offset from it.
constexpr u32 yakumono_param = 0x804D69A0;
constexpr u32 grPn_804D69A4 = 0x804D69A4;
constexpr u32 grPn_804D69A8 = 0x804D69A8;
constexpr u32 grPn_804D69AC = 0x804D69AC;
constexpr u32 grPn_804D69B0 = 0x804D69B0;
constexpr u32 lbl_803E2068 = 0x803E2068;
constexpr u32 grPn_803E2110 = 0x803E2110;
constexpr u32 grPn_803E214C = 0x803E214C;
constexpr u32 grPn_803E217C = 0x803E217C;
constexpr u32 grPn_803E2190 = 0x803E2190;
constexpr u32 grPn_803E21B0 = 0x803E21B0;
constexpr u32 grPn_TrellionMinX = 0x804DB198;
constexpr u32 grPn_TrellionMaxX = 0x804DB19C;
// From here to the end of the namespace functions and data are mixed and no longer in address
// order, so position says nothing about whether an entry is called or read.
constexpr u32 memzero = 0x8000C160;
constexpr u32 Camera_8003010C = 0x8003010C;
constexpr u32 Camera_80030154 = 0x80030154;
constexpr u32 Camera_80030178 = 0x80030178;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_GetTransformInterest = 0x800307AC;
constexpr u32 gm_801883C0 = 0x801883C0;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 Ground_801C055C = 0x801C055C;
constexpr u32 Ground_801C0574 = 0x801C0574;
constexpr u32 Ground_801C058C = 0x801C058C;
constexpr u32 Ground_801C05A4 = 0x801C05A4;
constexpr u32 Ground_801C05BC = 0x801C05BC;
constexpr u32 Ground_801C05EC = 0x801C05EC;
constexpr u32 Ground_801C11AC = 0x801C11AC;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C54DC = 0x801C54DC;
constexpr u32 Ground_801C5544 = 0x801C5544;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grAnime_801C787C = 0x801C787C;
constexpr u32 grAnime_801C7980 = 0x801C7980;
constexpr u32 grMaterial_801C87D0 = 0x801C87D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grMaterial_801C8A04 = 0x801C8A04;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9808 = 0x801C9808;
constexpr u32 grDrennic_80206BF0 = 0x80206BF0;
constexpr u32 grDrennic_80206CB0 = 0x80206CB0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_802EAF34 = 0x802EAF34;
constexpr u32 ifStatus_802F6898 = 0x802F6898;
constexpr u32 un_802FF570 = 0x802FF570;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_GObjGXLink_80390908 = 0x80390908;
constexpr u32 tul_8039D580 = 0x8039D580;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5F50 = 0x803A5F50;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 grPn_804D466C = 0x804D466C;
// Equals 0x8049E6C8 + 0x88. grPelvorn_801E2D90 forms the same address from that base, while
// grPelvorn_801E2E50 uses this constant; both compare the word there with 14.
constexpr u32 stage_id = 0x8049E750;      // StageInfo +0x88
constexpr u32 lbl_803B8090 = 0x803B8090;  // the stage load's light vector
}  // namespace at

// Guest data of the unit that the manifest names by address only.
namespace data {
constexpr u32 kCreateReport = 0x803E1F3C;  // the failed-creation report
constexpr u32 kFileName = 0x803E1F60;      // the unit's source file
constexpr u32 kJointHeaderFile = 0x804D4658;
constexpr u32 kNullJoint = 0x804D4660;
constexpr u32 kQuaternionJoint = 0x803E2124;
// Reported by jobj_set_translate when its vector fails the check; the joint's own texts travel in
// kJointTexts.
constexpr u32 kNullVector = 0x803E21A4;
}  // namespace data

// The checked joint setters take this bundle, so their failures report guest text addresses in
// place of host strings.
constexpr JointHeaderTexts kJointTexts{data::kJointHeaderFile, data::kNullJoint, data::kQuaternionJoint};

// The stage parameter block's fields.
namespace param {
// Byte offsets from the start of the block, not guest addresses: model_scale is read at block +
// 0x70. An offset does not carry its field's type, and param_f32 suits only the single-precision
// ones.
constexpr u32 first_delay_a = 0x3C, first_delay_b = 0x40;
constexpr u32 single_delay_a = 0x44, single_delay_b = 0x48;
constexpr u32 group_threshold = 0x4C;
constexpr u32 gun_damage = 0x38;
constexpr u32 escort_idle_delay = 0x68;
constexpr u32 model_scale = 0x70;
constexpr u32 fire_period_a = 0x74, fire_divisor_a = 0x78;
constexpr u32 fire_period_b = 0x7C, fire_divisor_b = 0x80;
constexpr u32 shot_material_anim = 0x84;
constexpr u32 scroll_step = 0x88;
}  // namespace param

// Reads straight through the object address, so a caller that may hold 0 has to test it first, as
// the mother-ship lookup in the queries does.
inline u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
// Can yield 0 for an object without a joint; grPelvorn_801E0D30 tests for that before it writes.
inline u32 root_joint(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
// Fetches the pointer anew on each call, so a change of block in guest memory is picked up at
// once.
inline u32 param_block(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
inline f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, param_block(cpu) + field); }
// Does not check the slot against the table's length. Slot 2 of trellion_types is 0x803E1D74 + 8 =
// 0x803E1D7C; slot 3 would already be the first word of trellion_groups.
inline u32 slot_word(Cpu& cpu, u32 table, u32 slot) { return rt::read32(cpu, table + 4 * slot); }

// A byte's bits: the read-modify-write the guest makes of one flag byte.

// A call with floats in f1 upward (each a single), as the body form makes it.
template <u32 Target, u32 K = rt::kSoleSite>
inline u32 call_floats(Cpu& cpu, std::initializer_list<u32> words, std::initializer_list<f64> floats) {
  // K tells apart several calls to one target within a function; the default serves a target
  // called once.
  call_with_floats(cpu, Target, words, floats, K);
  // This is simply r3 after the call, so it has meaning only when the target returns a word.
  return cpu.regs.gpr[3];
}

// The f1 result of a call without arguments.
template <u32 Target, u32 K = rt::kSoleSite>
inline f64 call_f1(Cpu& cpu) {
  call_from<kBody, Target, K>(cpu);
  // A single-precision result arrives here widened to f64. Read it before another call, which may
  // overwrite f1. grPelvorn_801E2EEC numbers its three calls to one target 0, 1 and 2 through K.
  return cpu.regs.fpr[1].ps0;
}

// The unit's copies of the joint header's setters: AssertK numbers the
// setter's first assert among its caller's, K its dirty marking.
namespace joint_line {
// Line numbers that the asserts report, not offsets. The scale entries are picked by axis in
// jobj_set_scale.
constexpr u32 scale_x = 776, scale_y = 791, scale_z = 806;
// Two consecutive lines because the translate setter checks two things: the joint at 916 and the
// vector at 917.
constexpr u32 translate = 916, translate_vector = 917;
constexpr u32 rotation_z_null = 681;
}  // namespace joint_line

// Copies a guest vector into the joint's translation. Both arguments are guest addresses, and the
// vector's contents are copied, so its memory may be reused afterwards.
template <u32 K, u32 AssertK>
inline void jobj_set_translate(Cpu& cpu, u32 joint, u32 vector) {
  // The checks come before the copy because both addresses are about to be accessed.
  check_joint_step<kBody, AssertK>(cpu, kJointTexts, joint, joint_line::translate, vector, joint_line::translate_vector,
                                   data::kNullVector);
  // Twelve bytes are the x, y and z singles. Copying them as raw memory keeps their bit patterns,
  // with no rounding through a float register.
  rt::guest_memmove(cpu, joint + tul_jobj::translate, vector, 12);
  // Follows the write, so the cached matrix is marked out of date for the new translation; a joint
  // already dirty needs no second marking.
  jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
}

// Scale x, y or z (axis 0..2) set to a single-precision value.
template <u32 K, u32 AssertK>
inline void jobj_set_scale(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  // Indexed by axis without a range check, so axis has to stay within 0 to 2.
  constexpr u32 kLines[] = {joint_line::scale_x, joint_line::scale_y, joint_line::scale_z};
  set_joint_single<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale + 4 * axis, value, kLines[axis]);
}

// The three scales set to fmuls(s, P + model_scale), the parameter read
// again for each (the dirty markings and asserts numbered from K and AssertK).
template <u32 K, u32 AssertK>
inline void scale_model_to_stage(Cpu& cpu, u32 joint, f64 s) {
  // ppc::fmuls rounds the product to single precision, as the guest does; a plain f64
  // multiplication could keep extra bits.
  jobj_set_scale<K, AssertK>(cpu, joint, 0, ppc::fmuls(s, param_f32(cpu, param::model_scale)));
  jobj_set_scale<K + 1, AssertK + 1>(cpu, joint, 1, ppc::fmuls(s, param_f32(cpu, param::model_scale)));
  // The three setters use up K to K + 2 and AssertK to AssertK + 2. A caller that starts both at 0
  // has to number its next site of either kind from 3.
  jobj_set_scale<K + 2, AssertK + 2>(cpu, joint, 2, ppc::fmuls(s, param_f32(cpu, param::model_scale)));
}

// Ports of the unit, by topic file.
void grPelvorn_801DCCFC(Cpu& cpu);
// These share their names with constants in namespace at: the qualified name is the guest address
// to call through, the bare one is the C++ port. Arguments start at r3, and results return in r3
// or, for floats, f1.
void grPelvorn_801DCE1C(Cpu& cpu);
void grPelvorn_801DD2C0(Cpu& cpu);
void grPelvorn_801DD350(Cpu& cpu);
void grPelvorn_801DD478(Cpu& cpu);
void grPelvorn_801DD534(Cpu& cpu);
void grPelvorn_801DD674(Cpu& cpu);
void grPelvorn_801DD9A8(Cpu& cpu);
void grPelvorn_801DDCF0(Cpu& cpu);
void grPelvorn_801DDD4C(Cpu& cpu);
void fn_801E12D4(Cpu& cpu);
void grPelvorn_801DDAC4(Cpu& cpu);
void grPelvorn_801DDDA8(Cpu& cpu);
void grPelvorn_801DDE88(Cpu& cpu);
void grPelvorn_801DE024(Cpu& cpu);
void grPelvorn_Trellion_801DE4C0(Cpu& cpu);
void grPelvorn_801DE568(Cpu& cpu);
void grPelvorn_801DEC08(Cpu& cpu);
void grPelvorn_801DEC94(Cpu& cpu);
void grPelvorn_801DE8E4(Cpu& cpu);
void grPelvorn_801DED50(Cpu& cpu);
void grPelvorn_801DF8D0(Cpu& cpu);
void grPelvorn_801DFBCC(Cpu& cpu);
// Zeroes 24 bytes from record offset 0xC8, which end just before the flag byte at 0xE0, where only
// bit 0x80 is cleared. The render pass goes into the top three bits of its byte and leaves the low
// five alone.
void grPelvorn_801DFC2C(Cpu& cpu);
void grPelvorn_801DFC98(Cpu& cpu);
void grPelvorn_801DFF20(Cpu& cpu);
void grPelvorn_801E01A8(Cpu& cpu);
void grPelvorn_801E03C8(Cpu& cpu);
void grPelvorn_801E0678(Cpu& cpu);
// grPelvorn_801E2110 switches on the r3 result and acts only on 8, 9 and 4.
void grPelvorn_801E08CC(Cpu& cpu);
void grPelvorn_801E0A74(Cpu& cpu);
void grPelvorn_801E1060(Cpu& cpu);
void grPelvorn_801E2D90(Cpu& cpu);
void grPelvorn_801DFEB8(Cpu& cpu);
void grPelvorn_801E0C3C(Cpu& cpu);
// Sets the root joint's y to the negated result of grPelvorn_801E2EA0, so an excursion of 20 gives
// -20. Without a root joint it does nothing.
void grPelvorn_801E0D30(Cpu& cpu);
void grPelvorn_801E0DE4(Cpu& cpu);
void grPelvorn_801E0E14(Cpu& cpu);
void grPelvorn_801E0E40(Cpu& cpu);
void grPelvorn_801E0F34(Cpu& cpu);
void grPelvorn_801E0F6C(Cpu& cpu);
void grPelvorn_801E1348(Cpu& cpu);
void grPelvorn_801E1878(Cpu& cpu);
void grPelvorn_801E1970(Cpu& cpu);
void grPelvorn_801E1BF0(Cpu& cpu);
// Copies three words of the chosen object's preset to the stack and passes their addresses to six
// Ground calls. Presets are 12 bytes apart from 0x804DB218, so object 4, branch 2, reads from
// 0x804DB230.
void grPelvorn_801E2110(Cpu& cpu);
void grPelvorn_801E2228(Cpu& cpu);
void grPelvorn_801E2454(Cpu& cpu);
void grPelvorn_801E2480(Cpu& cpu);
void vorshTaunt_801E24AC(Cpu& cpu);
void vorshTaunt_801E2550(Cpu& cpu);
void grPelvorn_801E2598(Cpu& cpu);
void grPelvorn_801E25C4(Cpu& cpu);
void grPelvorn_801E2738(Cpu& cpu);
void grPelvorn_801E277C(Cpu& cpu);
void grPelvorn_801E2A6C(Cpu& cpu);
void grPelvorn_801E2AF4(Cpu& cpu);
void grPelvorn_801E2B80(Cpu& cpu);
void grPelvorn_801E2C34(Cpu& cpu);
void grPelvorn_801E2CE8(Cpu& cpu);
void grPelvorn_801E2D14(Cpu& cpu);
void grPelvorn_801E2E50(Cpu& cpu);
// Yields the single at offset 0xD0 of map object 3's record in f1, or 0.0 when the object or its
// record is missing, so callers need no check of their own.
void grPelvorn_801E2EA0(Cpu& cpu);
// Takes a point in r3 and a joint in r5, and returns 1 if the point is higher than the joint. For
// the joint stored at 0x12C of the ship's record, a point right of a slanted edge gives 0 first.
// With factor 1, the joint at (0, 0) and y = 53, the edge is 53 * 107 / 106 - 107 = -53.5: x = -50
// gives 0, x = -60 gives 1.
void grPelvorn_801E2EEC(Cpu& cpu);
// Computes -35 * s - offset + 5, with s from Ground_801C0498: for s = 1, an offset of 0 gives -30
// and 20 gives -50. A missing ship gives the lowest finite single, which works as no bound at all.
void grPelvorn_801E2FCC(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
