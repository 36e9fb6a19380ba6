// The copying fighter kind's base unit: its kind hooks (load, death, items,
// knockback, demo motions), the bookkeeping of a copied ability, the copy
// hats (file cache, plain and skinned builds, drawing, attach and detach per
// copied kind), the switching of the copied kind and the bounce effect.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/head_accessory_draw.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/plain_hat_joint.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvel {
namespace {

namespace at {
// Runs the copying kind's hooks and helpers on guest memory, with arguments arriving in r3 and up.
// The copied-kind word in the fighter record steers much of it: 800F1BAC changes that word, resets
// the ability variables, calls the kind's gain entry and registers its item data. Hat data must be
// in the per-kind table before an attach uses it. An attach fills hat_objects, and for a plain hat
// also hat_joint; the detach clears them, and other code reads the two words to tell which sort of
// hat is on. register_tu publishes the entry points by guest address.
constexpr u32 ftPv_Init_800EE528 = 0x800EE528;
constexpr u32 ftPv_Init_OnDeath = 0x800EE5C0;
constexpr u32 ftPv_Init_OnLoad = 0x800EE680;
constexpr u32 ftPv_Init_800EE74C = 0x800EE74C;
constexpr u32 ftPv_Init_800EE7B8 = 0x800EE7B8;
constexpr u32 ftPv_Init_UnkMotionStates4 = 0x800EE818;
constexpr u32 ftPv_Init_OnItemPickup = 0x800EE914;
constexpr u32 ftPv_Init_OnItemInvisible = 0x800EE9DC;
constexpr u32 ftPv_Init_OnItemVisible = 0x800EEA24;
constexpr u32 ftPv_Init_OnItemDrop = 0x800EEA6C;
constexpr u32 ftPv_Init_LoadSpecialAttrs = 0x800EEAC0;
constexpr u32 ftPv_Init_800EEB00 = 0x800EEB00;
constexpr u32 ftPv_Init_800EEB1C = 0x800EEB1C;
constexpr u32 ftPv_Init_OnKnockbackEnter = 0x800EEB38;
constexpr u32 ftPv_Init_OnKnockbackExit = 0x800EEB7C;
constexpr u32 ftPv_Init_UnkDemoCallbacks0 = 0x800EEBC0;
constexpr u32 ftPv_Init_GetMotionFileString = 0x800EEBF8;
constexpr u32 ftPv_SpecialN_800EEC34 = 0x800EEC34;
constexpr u32 ftPv_SpecialN_800EED50 = 0x800EED50;
constexpr u32 ftPv_Init_UnkMotionStates5 = 0x800EEE9C;
constexpr u32 ftPv_SpecialN_800EEEC4 = 0x800EEEC4;
constexpr u32 ftPv_UnkMtxFunc0 = 0x800EEF04;
constexpr u32 ftPv_Init_UnkMotionStates6 = 0x800EF028;
constexpr u32 ftPv_SpecialN_800EF040 = 0x800EF040;
constexpr u32 ftPv_SpecialN_800EF0E4 = 0x800EF0E4;
constexpr u32 ftPv_SpecialN_800EF35C = 0x800EF35C;
constexpr u32 ftPv_SpecialN_800EF438 = 0x800EF438;
constexpr u32 ftPv_SpecialN_800EF69C = 0x800EF69C;
constexpr u32 ftPv_UnkIntBoolFunc0 = 0x800EF87C;
constexpr u32 ftPv_Init_UnkCallbackPairs0_0 = 0x800EF9BC;
constexpr u32 ftPv_Init_UnkCallbackPairs0_1 = 0x800EF9FC;
constexpr u32 ftPv_SpecialN_800EFA40 = 0x800EFA40;
constexpr u32 ftPv_SpecialN_800EFAF0 = 0x800EFAF0;
constexpr u32 ftPv_SpecialN_800EFB4C = 0x800EFB4C;
constexpr u32 ftPv_SpecialN_800EFBFC = 0x800EFBFC;
constexpr u32 ftPv_SpecialN_800EFC58 = 0x800EFC58;
constexpr u32 ftPv_SpecialN_800EFD08 = 0x800EFD08;
constexpr u32 ftPv_SpecialN_800EFD64 = 0x800EFD64;
constexpr u32 ftPv_SpecialN_800EFE1C = 0x800EFE1C;
constexpr u32 ftPv_SpecialN_800EFE80 = 0x800EFE80;
constexpr u32 ftPv_SpecialN_800EFF38 = 0x800EFF38;
constexpr u32 ftPv_SpecialN_800EFF9C = 0x800EFF9C;
constexpr u32 ftPv_SpecialN_800F0054 = 0x800F0054;
constexpr u32 ftPv_SpecialN_800F00B8 = 0x800F00B8;
constexpr u32 ftPv_SpecialN_800F0168 = 0x800F0168;
constexpr u32 ftPv_SpecialN_800F01C4 = 0x800F01C4;
constexpr u32 ftPv_SpecialN_800F0274 = 0x800F0274;
constexpr u32 ftPv_SpecialN_800F02D0 = 0x800F02D0;
constexpr u32 ftPv_SpecialN_800F0380 = 0x800F0380;
constexpr u32 ftPv_SpecialN_800F03DC = 0x800F03DC;
constexpr u32 ftPv_SpecialN_800F0494 = 0x800F0494;
constexpr u32 ftPv_SpecialN_800F04F8 = 0x800F04F8;
constexpr u32 ftPv_SpecialN_800F05A8 = 0x800F05A8;
constexpr u32 ftPv_SpecialN_800F0604 = 0x800F0604;
constexpr u32 ftPv_SpecialN_800F06B4 = 0x800F06B4;
constexpr u32 ftPv_SpecialN_800F0710 = 0x800F0710;
constexpr u32 ftPv_SpecialN_800F07C0 = 0x800F07C0;
constexpr u32 ftPv_SpecialN_800F081C = 0x800F081C;
constexpr u32 ftPv_SpecialN_800F08D4 = 0x800F08D4;
constexpr u32 ftPv_SpecialN_800F0938 = 0x800F0938;
constexpr u32 ftPv_SpecialN_800F09F0 = 0x800F09F0;
constexpr u32 ftPv_SpecialN_800F0A54 = 0x800F0A54;
constexpr u32 ftPv_SpecialN_800F0B0C = 0x800F0B0C;
constexpr u32 ftPv_SpecialN_800F0B70 = 0x800F0B70;
constexpr u32 ftPv_SpecialN_800F0C20 = 0x800F0C20;
constexpr u32 ftPv_SpecialN_800F0C7C = 0x800F0C7C;
constexpr u32 ftPv_SpecialN_800F0D34 = 0x800F0D34;
constexpr u32 ftPv_SpecialN_800F0D98 = 0x800F0D98;
constexpr u32 ftPv_SpecialN_800F0E48 = 0x800F0E48;
constexpr u32 ftPv_SpecialN_800F0EA4 = 0x800F0EA4;
constexpr u32 ftPv_SpecialN_800F0F5C = 0x800F0F5C;
constexpr u32 ftPv_SpecialN_800F0FC0 = 0x800F0FC0;
constexpr u32 ftPv_SpecialN_800F10A4 = 0x800F10A4;
constexpr u32 ftPv_SpecialN_800F10D4 = 0x800F10D4;
constexpr u32 ftPv_SpecialN_800F11AC = 0x800F11AC;
constexpr u32 ftPv_SpecialN_800F11F0 = 0x800F11F0;
constexpr u32 ftPv_SpecialN_800F12C8 = 0x800F12C8;
constexpr u32 ftPv_SpecialN_800F130C = 0x800F130C;
constexpr u32 ftPv_SpecialN_800F13F0 = 0x800F13F0;
constexpr u32 ftPv_SpecialN_800F1420 = 0x800F1420;
constexpr u32 ftPv_SpecialN_800F14B4 = 0x800F14B4;
constexpr u32 ftPv_SpecialN_800F15D8 = 0x800F15D8;
constexpr u32 ftPv_SpecialN_Enter = 0x800F1630;
constexpr u32 ftPv_SpecialAirN_Enter = 0x800F1680;
constexpr u32 ftPv_SpecialN_800F16D0 = 0x800F16D0;
constexpr u32 ftPv_SpecialN_800F190C = 0x800F190C;
constexpr u32 ftPv_SpecialN_800F19AC = 0x800F19AC;
constexpr u32 ftPv_SpecialN_800F1A8C = 0x800F1A8C;
constexpr u32 ftPv_Init_UnkMotionStates3 = 0x800F1B6C;
constexpr u32 ftPv_SpecialN_800F1BAC = 0x800F1BAC;
constexpr u32 fn_800F1CA0 = 0x800F1CA0;
constexpr u32 ftPv_SpecialN_800F1CD8 = 0x800F1CD8;
constexpr u32 ftPv_SpecialN_800F1D24 = 0x800F1D24;
constexpr u32 ftPv_SpecialN_800F1DAC = 0x800F1DAC;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;

// Callees.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 lb_8000CE30 = 0x8000CE30;
constexpr u32 lb_8000CE40 = 0x8000CE40;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 Player_80031DC8 = 0x80031DC8;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 Player_GetUnk4D = 0x80035D88;
constexpr u32 Player_GetFlagsAEBit1 = 0x80035E74;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 efAsync_LoadAsync = 0x8006729C;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_GetNextMatAnimJointInTree = 0x8006DCF4;
constexpr u32 ftAnim_GetNextJointInTree = 0x8006DE00;
constexpr u32 ftAnim_80070200 = 0x80070200;
constexpr u32 ftAnim_80070458 = 0x80070458;
constexpr u32 ftAnim_800705E0 = 0x800705E0;
constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_8007487C = 0x8007487C;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074CA0 = 0x80074CA0;
constexpr u32 ftParts_80074D7C = 0x80074D7C;
constexpr u32 ftParts_8007506C = 0x8007506C;
constexpr u32 ftParts_800753D4 = 0x800753D4;
constexpr u32 ftParts_800755E8 = 0x800755E8;
constexpr u32 ftParts_80075650 = 0x80075650;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_8009D074 = 0x8009D074;
constexpr u32 ftCo_8009D18C = 0x8009D18C;
constexpr u32 ftCo_8009D2A4 = 0x8009D2A4;
constexpr u32 ftCo_8009D3BC = 0x8009D3BC;
constexpr u32 ftCo_8009D4D4 = 0x8009D4D4;
constexpr u32 ftCo_8009D5EC = 0x8009D5EC;
constexpr u32 ftCo_8009D704 = 0x8009D704;
constexpr u32 ftCo_8009D81C = 0x8009D81C;
constexpr u32 ftCo_8009D920 = 0x8009D920;
constexpr u32 ftCo_8009DA38 = 0x8009DA38;
constexpr u32 ftCo_8009DB50 = 0x8009DB50;
constexpr u32 ftCo_UnloadDynamicBones = 0x8009E0D4;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftPv_AttackDashAir_800F22D4 = 0x800F22D4;
constexpr u32 ftPv_SpecialAirLw_800F5318 = 0x800F5318;
constexpr u32 ftPv_SpecialAirLw_800F5524 = 0x800F5524;
constexpr u32 ftPv_SpecialN_800F5D04 = 0x800F5D04;
constexpr u32 ftPv_SpecialN_800F5F68 = 0x800F5F68;
constexpr u32 ftPv_SpecialN_800F6070 = 0x800F6070;
constexpr u32 ftPv_SpecialN_800F9090 = 0x800F9090;
constexpr u32 ftPv_SpecialNDz_800FA7D4 = 0x800FA7D4;
constexpr u32 ftPv_SpecialNHt800FB800 = 0x800FB800;
constexpr u32 ftPv_SpecialNHt800FB840 = 0x800FB840;
constexpr u32 ftPv_SpecialNKh_800FCD60 = 0x800FCD60;
constexpr u32 ftPv_SpecialNQn_800FDEE0 = 0x800FDEE0;
constexpr u32 ftPv_SpecialNBk_800FECE8 = 0x800FECE8;
constexpr u32 ftPv_SpecialNFw_80100DE0 = 0x80100DE0;
constexpr u32 ftPv_SpecialNVm_8010603C = 0x8010603C;
constexpr u32 ftPv_SpecialNSx_8010709C = 0x8010709C;
constexpr u32 ftPv_SpecialNSx_80107130 = 0x80107130;
constexpr u32 ftPv_SpecialNDu_80108D04 = 0x80108D04;
constexpr u32 ftPv_SpecialNUv_801093B4 = 0x801093B4;
constexpr u32 ftPv_SpecialNUv_8010A8BC = 0x8010A8BC;
constexpr u32 ftPv_SpecialNQs_8010C3F4 = 0x8010C3F4;
constexpr u32 ftPv_SpecialNLt_8010D0A8 = 0x8010D0A8;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetHoldKind = 0x8026B320;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_DObjAddAnimAll = 0x8035DEA0;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjRemoveAll = 0x8035E24C;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjAddDObj = 0x80371C24;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;

// Guest data.
constexpr u32 ftMObj = 0x803C6980;
constexpr u32 ftPv_Init_803C9CC8 = 0x803C9CC8;  // per copied kind {on gain, on loss}
constexpr u32 ftPv_Init_803C9DD0 = 0x803C9DD0;  // ground neutral special per copied kind
constexpr u32 ftPv_Init_803C9E54 = 0x803C9E54;  // air neutral special per copied kind
constexpr u32 ftPv_Init_803C9FC8 = 0x803C9FC8;  // costume slot record per kind
constexpr u32 ftPv_Init_803CA5A4 = 0x803CA5A4;  // demo-motion file names 14..17
constexpr u32 ftPv_Init_803CA9D0 = 0x803CA9D0;  // hat file {name, symbol} per kind
constexpr u32 ftPv_Init_803CB3E8 = 0x803CB3E8;  // costume hat list per kind
constexpr u32 ftPv_Init_803CB46C = 0x803CB46C;  // effect bank per kind (bytes)
constexpr u32 fighter_x2040_alloc_data = 0x80459080;
constexpr u32 ft_80459B88 = 0x80459B88;  // loaded hat data per kind
constexpr u32 Fighter_804D6540 = 0x804D6540;
constexpr u32 ftPartsTable = 0x804D6544;
}  // namespace at

// Guest texts and places no symbol names: the assert file names, lines'
// expressions and report lines, and the motion-file table's indexed base.
namespace text {
constexpr u32 hat_too_many = 0x803CA104;
constexpr u32 unit_file = 0x803CA128;
constexpr u32 hat_list_too_long = 0x803CA134;
constexpr u32 hat_assert_expression = 0x804D3DAC;
constexpr u32 draw_file = 0x804D3D98;
constexpr u32 draw_joint_expression = 0x804D3DA0;
constexpr u32 draw_matrix_expression = 0x804D3DA8;
}  // namespace text
// The index that 800EEBF8 uses runs from 14 to 17, so the base lies 14 * 4 = 0x38 bytes before the
// first name: 0x803CA5A4 - 0x38 = 0x803CA56C. Index 14 then reads the first name and index 17 the
// word at 0x803CA5B0.
constexpr u32 kMotionFileBase = 0x803CA56C;  // 0x803CA5A4 less 14 words
// 0x80459B88 + 4 * 24 = 0x80459BE8, the same word that hat_data reads for kind 24.
constexpr u32 kLattikHatData = 0x80459BE8;   // ft_80459B88 entry 24

namespace f = fighter;
namespace pv = puvel;
namespace sc = state_callbacks;

// The per-kind tables hold this many entries. The addresses bear it out: 33 gain/loss pairs of 8
// bytes lead from 0x803C9CC8 to 0x803C9DD0, where the next table starts, and 33 words lead from
// there to 0x803C9E54.
constexpr u32 kKinds = 33;
// Room for six costume slots of two words: the hat's joint tree and its material animation tree.
// costume_slot steps by 8, so costume numbers 0 to 5 stay inside the record.
constexpr u32 kCostumeSlotBytes = 48;

// Fighter fields the hats and effects use, by their roles here.
constexpr u32 part_group_state = f::model_variants;
// The kind 24 attach points this at the hat's own table and the detach sets it back to 0. 800F1420
// reads the table through this field, so it has to be set before that call.
constexpr u32 display_groups = f::x05C8;  // the display-object group table
constexpr u32 own_object_set = f::model_parts;
constexpr u32 part_variant_byte = f::variant_current;
constexpr u32 model_colour = f::direct_colour_rgba;
constexpr u32 second_object_set = f::metal_dobj_list;
constexpr u32 coll_prev_contact_flags = 0x0828;  // the CollData contact flags of the frame before

// The plain hat is drawn while this is set.
constexpr FlagBit hat_shown = f::state_flag_v;

// Parts table entries.
constexpr u32 kPartBytes = 16;
// Marks the parts that a skinned hat's joint tree is matched against. The tree names no part
// numbers: its joints, taken depth first, go to the marked parts in index order.
constexpr u8 kTakesHat = 0x40;        // byte +8
// Set by 800EF0E4 when a part gets objects of the first set, as kHatAdded2 is by 800EF438 for the
// second set. The detach visits a part if either bit is set and then clears both.
constexpr u8 kHatAdded = 0x02;        // byte +8
constexpr u8 kHatAdded2 = 0x01;       // byte +9
// Tells the detach how to find where the fighter's own objects end. When it is set, the last own
// object is looked up in an array, and kOwnArrayIs2040 picks which array; when it is clear, the
// joint's whole list goes.
constexpr u8 kOwnFromArray = 0x02;    // byte +9
constexpr u8 kOwnArrayIs2040 = 0x04;  // byte +9

// Special attribute fields.
constexpr u32 attr_gubran_full = 0x190;
constexpr u32 attr_kerrath_full = 0x168;
constexpr u32 attr_saxil_full = 0x384;
constexpr u32 attr_copy_start_a = 0x124;
constexpr u32 attr_copy_start_b = 0x12C;

u32 fighter_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 copied_kind(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + pv::copied_kind); }
// The word stays 0 until 800EED50 has loaded the kind's hat, so a caller that goes on to read
// through the result needs that load to have happened.
u32 hat_data(Cpu& cpu, u32 kind) { return rt::read32(cpu, at::ft_80459B88 + 4 * kind); }
// Uses the fighter's current costume number: costume 3 gives the slot 24 bytes into the kind's
// record. Word 0 of a slot is the joint tree and word 4 the material animations. The kind must
// have a slot record, since its address is not tested here.
u32 costume_slot(Cpu& cpu, u32 kind, u32 fp) {
  return rt::read32(cpu, at::ftPv_Init_803C9FC8 + 4 * kind) + 8 * rt::read8(cpu, fp + f::costume_id);
}
// The table address is read from the fighter record at each use, so no caller here holds on to the
// table itself across guest calls. Part 6, for example, starts 96 bytes in.
u32 part_entry(Cpu& cpu, u32 fp, u32 i) { return rt::read32(cpu, fp + f::parts) + kPartBytes * i; }
bool takes_hat(Cpu& cpu, u32 fp, u32 i) { return (rt::read8(cpu, part_entry(cpu, fp, i) + 8) & kTakesHat) != 0; }
void add_one(Cpu& cpu, u32 addr) { rt::write32(cpu, addr, rt::read32(cpu, addr) + 1); }

// A guest report line with no arguments, then the failed assertion.
template <u32 Self, u32 K>
void report_and_assert(Cpu& cpu, u32 report, u32 file, u32 line, u32 expression) {
  // On PowerPC a variadic function looks at a condition bit to learn whether float registers carry
  // arguments. The report passes none, so the bit is cleared first. The same step comes before the
  // archive loads and the effect spawn below.
  clear_float_args_flag(cpu);
  call_from<Self, at::OSReport, K>(cpu, {report});
  call_from<Self, at::__assert, K>(cpu, {file, line, expression});
}

// Empties the record of loaded hats. 800EED50 loads a hat or costume when its word here is 0, so
// after this the next request reads the files again. A kind whose slot record address is 0 has no
// costume slots to clear, and the loop moves on.
void ftPv_Init_800EE528(Cpu& cpu) {
  for (u32 k = 0; k < kKinds; ++k) {
    rt::write32(cpu, at::ft_80459B88 + 4 * k, 0);
    const u32 slots = rt::read32(cpu, at::ftPv_Init_803C9FC8 + 4 * k);
    if (slots == 0) continue;
    for (u32 o = 0; o < kCostumeSlotBytes; o += 4) rt::write32(cpu, slots + o, 0);
  }
}

void ftPv_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The argument is taken out of r3 before the first call, because each call below loads r3 with
  // an argument of its own. The other functions here do the same with the registers they still
  // need.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  rt::write32(cpu, fp + pv::hammer, 0);
  // The added 1 moves the draw up, so a draw of 0 is stored as 1.
  rt::write32(cpu, fp + pv::stone_look, call_from<self, at::TUL_Randi>(cpu, {5}) + 1);
  rt::write32(cpu, fp + pv::hat_joint, 0);
  // Goes back to the fighter's own kind before a kept copy is restored below. 800F1BAC compares
  // the new kind with this word, and an old value equal to the kept kind would send it down the
  // repeat path, without the variable reset, the gain entry or the item data.
  rt::write32(cpu, fp + pv::copied_kind, pv::kKind);
  rt::write32(cpu, fp + pv::hat_objects, 0);
  rt::write32(cpu, fp + pv::bounce_countdown, 0);
  rt::write32(cpu, fp + pv::air_boost_used, 0);
  const u32 slot = rt::read8(cpu, fp + f::player_slot);
  // The kept copy is given back when the player's flag is set and the remembered kind differs from
  // the fighter's own. The remembered kind is asked for twice, once for the test and once for the
  // value, as two separate guest calls. The closing 0 keeps 800F1BAC silent.
  if (call_from<self, at::Player_GetFlagsBit1>(cpu, {slot}) == 0) return;
  if (call_from<self, at::Player_GetUnk4D, 0>(cpu, {slot}) == pv::kKind) return;
  const u32 kept = call_from<self, at::Player_GetUnk4D, 1>(cpu, {slot});
  call_from<self, at::ftPv_SpecialN_800F1BAC>(cpu, {gobj, kept, 0});
}

void ftPv_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  const u32 kd = rt::read32(cpu, fp + f::kind_data);
  const u32 items = rt::read32(cpu, kd + 0x48);
  const u32 buffer = rt::read32(cpu, fp + f::dat_attrs);
  // The kind data holds the attribute template, and the fighter gets a copy of it in its own
  // buffer. special_attrs is then pointed at the copy, so changes made through it leave the
  // template as it was. 800EEAC0 later copies the template over the same buffer.
  call_from<self, at::memcpy>(cpu, {buffer, rt::read32(cpu, kd + 0x4), pv::attr_size});
  rt::write32(cpu, fp + f::special_attrs, buffer);
  set_flag(cpu, fp, f::load_flag_h, true);
  // The first word of the attributes is also kept in the fighter record. It is read through
  // special_attrs, so the pointer has to be set before this line.
  rt::write32(cpu, fp + f::multi_jump, rt::read32(cpu, fp + f::special_attrs));
  const u32 keep = call_from<self, at::Player_GetFlagsAEBit1>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  // Bit 0 of the answer alone decides the flag; an answer of 2 would leave it clear.
  set_flag(cpu, fp, pv::copy_keep, (keep & 1) != 0);
  // The first four words of the kind's item list are registered under item kinds 50 to 53, in list
  // order.
  call_from<self, at::it_8026B3F8, 0>(cpu, {rt::read32(cpu, items + 0x0), 50});
  call_from<self, at::it_8026B3F8, 1>(cpu, {rt::read32(cpu, items + 0x4), 51});
  call_from<self, at::it_8026B3F8, 2>(cpu, {rt::read32(cpu, items + 0x8), 52});
  call_from<self, at::it_8026B3F8, 3>(cpu, {rt::read32(cpu, items + 0xC), 53});
}

// The clean-up of whatever the kind's special states leave behind: the
// hammer, the body's lean, the stone, an inhaled item.
template <u32 Self>
void undo_special_leftovers(Cpu& cpu, u32 gobj) {
  // The four callees run in the order written, each with the GObj as its argument.
  sc::call_each<Self, at::ftPv_SpecialAirLw_800F5524, at::ftPv_AttackDashAir_800F22D4, at::ftPv_SpecialAirLw_800F5318,
                at::ftPv_SpecialN_800F9090>(cpu, gobj);
}

// Clean-up form that ends in 800F19AC and also calls 800F5D04 with 0. It shares its first four
// steps with 800EE7B8, but the two clear different words at the end, x21E8 here and x21E0 there,
// and their copied-kind clean-ups differ for kind 16.
void ftPv_Init_800EE74C(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_800EE74C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  undo_special_leftovers<self>(cpu, gobj);
  call_from<self, at::ftPv_SpecialN_800F19AC>(cpu, {gobj});
  call_from<self, at::ftPv_SpecialN_800F5D04>(cpu, {gobj, 0});
  rt::write32(cpu, fighter_of(cpu, gobj) + f::x21E8, 0);
}

void ftPv_Init_800EE7B8(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_800EE7B8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  undo_special_leftovers<self>(cpu, gobj);
  // Calls the second form of the copied-kind clean-up, which leads to another callee than 800F19AC
  // does when the copied kind is 16 and to the same ones for the other kinds.
  call_from<self, at::ftPv_SpecialN_800F1A8C>(cpu, {gobj});
  rt::write32(cpu, fighter_of(cpu, gobj) + f::x21E0, 0);
}

// The flash of a fully charged copied move.
void ftPv_Init_UnkMotionStates4(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_UnkMotionStates4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 attr = rt::read32(cpu, fp + f::special_attrs);
  // The charge level as the guest converts it (a single), against the full level.
  const auto level_full = [&](u32 k, u32 level, u32 full) {
    // The charge is an integer and the full level a single, so the integer is converted and
    // rounded to single before the comparison. The test is for equality: a charge one above the
    // full level would not flash. k tells the two conversion sites apart.
    const f64 v = ppc::to_single(int_to_float<self>(cpu, k, rt::read32(cpu, fp + level), true));
    return fcmp_equal(cpu.regs, v, f32_at(cpu, attr + full));
  };
  // Four copied kinds have a flash, each with its own charge word and effect number. For any other
  // copied kind nothing happens.
  switch (copied_kind(cpu, fp)) {
    case 3:
      if (rt::read32(cpu, fp + 0x22E8) == rt::read32(cpu, attr + attr_gubran_full))
        call_from<self, at::ftCo_800BFFD0, 0>(cpu, {fp, 58, 0});
      break;
    case 7:
      // Kind 7 is full at the fixed count of 6; the other three cases take their full level from
      // the special attributes.
      if (rt::read32(cpu, fp + 0x22E0) == 6) call_from<self, at::ftCo_800BFFD0, 1>(cpu, {fp, 87, 0});
      break;
    case 13:
      if (level_full(0, 0x22D4, attr_kerrath_full)) call_from<self, at::ftCo_800BFFD0, 2>(cpu, {fp, 54, 0});
      break;
    case 16:
      if (level_full(1, 0x22C8, attr_saxil_full)) call_from<self, at::ftCo_800BFFD0, 3>(cpu, {fp, 93, 0});
      break;
    default: break;
  }
}

// The held item's grip: hold kinds 4, 3 and 1 give model-part slot 1 the
// poses 2, 1 and 0; others leave it.
void ftPv_Init_OnItemPickup(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_OnItemPickup;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 flag = cpu.regs.gpr[4];
  const u32 item = rt::read32(cpu, fighter_of(cpu, gobj) + f::held_item);
  // A heavy item ends the hook here, so the hand keeps its pose and the call for a nonzero flag is
  // skipped too.
  if (call_from<self, at::itIsHeavy>(cpu, {item}) != 0) return;
  switch (call_from<self, at::itGetHoldKind>(cpu, {item})) {
    case 4: call_from<self, at::ftAnim_80070FB4, 0>(cpu, {gobj, 1, 2}); break;
    case 3: call_from<self, at::ftAnim_80070FB4, 1>(cpu, {gobj, 1, 1}); break;
    case 1: call_from<self, at::ftAnim_80070FB4, 2>(cpu, {gobj, 1, 0}); break;
    default: break;
  }
  // Runs after the pose is chosen, and also for hold kinds that chose none; the caller's flag
  // alone decides it.
  if (flag != 0) call_from<self, at::ftAnim_80070C48>(cpu, {gobj, 1});
}

void ftPv_Init_OnItemInvisible(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_OnItemInvisible;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = rt::read32(cpu, fighter_of(cpu, gobj) + f::held_item);
  // The same rule as at pickup: a heavy item leaves model-part slot 1 alone.
  if (call_from<self, at::itIsHeavy>(cpu, {item}) != 0) return;
  call_from<self, at::ftAnim_80070CC4>(cpu, {gobj, 1});
}

void ftPv_Init_OnItemDrop(Cpu& cpu) {
  constexpr u32 self = at::ftPv_Init_OnItemDrop;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 flag = cpu.regs.gpr[4];
  // The -1 stands where pickup passes a pose number, so slot 1 loses the grip pose. No weight test
  // is made here, so this also runs after a heavy item, for which pickup set no pose.
  call_from<self, at::ftAnim_80070FB4>(cpu, {gobj, 1, u32(-1)});
  if (flag != 0) call_from<self, at::ftAnim_80070CC4>(cpu, {gobj, 1});
}

// A leaf: the template again over the live block, read as the guest's
// inline structure copy reads it.
void ftPv_Init_LoadSpecialAttrs(Cpu& cpu) {
  // Writes through the special_attrs pointer that the load hook set up, so that hook must have
  // run. Any change made to the live attributes since then is overwritten by the template.
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 dst = rt::read32(cpu, fp + f::special_attrs);
  const u32 src = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x4);
  for (u32 o = 0; o < pv::attr_size; o += 4) rt::write32(cpu, dst + o, rt::read32(cpu, src + o));
}

// Kind 24's hat colours, through the word r4 points to.
template <u32 Field>
void lattik_hat_colour(Cpu& cpu) {
  // Follows kind 24's hat data to its colour record at +0x1C and stores one word of it. The hat
  // must be loaded, as neither address is tested on the way. Fields 0x4 and 0x8 are the words that
  // the kind 24 attach uses for the hat's materials and the model colour.
  const u32 record = rt::read32(cpu, rt::read32(cpu, kLattikHatData) + 0x1C);
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, record + Field));
}

void ftPv_Init_UnkDemoCallbacks0(Cpu& cpu) {
  // The answers are written through the addresses in r4 and r5. Id 14 gives 17 in both words, ids
  // 11 to 13 give 14 and 16, and for other ids the two words are left as they were.
  const u32 id = cpu.regs.gpr[3];
  const u32 a = cpu.regs.gpr[4];
  const u32 b = cpu.regs.gpr[5];
  if (id == 14) {
    rt::write32(cpu, b, 17);
    rt::write32(cpu, a, 17);
  } else if (id - 14 >= 0xFFFFFFFDu) {
    // The unsigned subtraction tests a range in one step. Id 11 gives 11 - 14 = 0xFFFFFFFD and id
    // 13 gives 0xFFFFFFFF, which pass; id 10 gives 0xFFFFFFFC and id 15 gives 1, which do not.
    rt::write32(cpu, a, 14);
    rt::write32(cpu, b, 16);
  }
}

// Ids 11 and 14 give the first and the fourth file name; any other id
// leaves the guest's index register as it came.
void ftPv_Init_GetMotionFileString(Cpu& cpu) {
  // Works in r0 itself and not in a local, because an id outside the two cases makes the lookup
  // use whatever r0 held on entry.
  const i32 id = i32(cpu.regs.gpr[3]);
  if (id == 14) {
    cpu.regs.gpr[0] = 17;
  } else if (id == 11) {
    cpu.regs.gpr[0] = 14;
  } else {
    rt::check_unset_register(cpu);
  }
  // Index 17, for id 14, reads 0x803CA56C + 68 = 0x803CA5B0, the fourth name.
  cpu.regs.gpr[3] = rt::read32(cpu, kMotionFileBase + 4 * cpu.regs.gpr[0]);
}

// lbDvd_800178E8 (2, name, 4, 4, 0, 1, 3, 1), its stack argument 0.
template <u32 K>
void queue_hat_file(Cpu& cpu, u32 name) {
  // PowerPC passes the first eight integer arguments in r3 to r10, so the ninth goes into the
  // stack word at r1 + 8. This relies on the frame that 800EEC34 has already opened.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, 0);
  call_from<at::ftPv_SpecialN_800EEC34, at::lbDvd_800178E8, K>(cpu, {2, name, 4, 4, 0, 1, 3, 1});
}

// Queues kind k's hat file and its costume files (costume `start`, or all
// n of them for 255) for background reading, and its effect bank.
void ftPv_SpecialN_800EEC34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 k = cpu.regs.gpr[3];
  const u32 start = cpu.regs.gpr[4];
  const u32 n = cpu.regs.gpr[5];
  const u32 name = rt::read32(cpu, at::ftPv_Init_803CA9D0 + 8 * k);
  if (name != 0) queue_hat_file<0>(cpu, name);
  if (rt::read32(cpu, at::ftPv_Init_803CB3E8 + 4 * k) != 0) {
    // For a start of 2 the end is 3, so one costume is queued. For 255 the loop runs from 0 up to
    // n, and with n at 0 it queues none.
    const i32 end = start == 255 ? i32(n) : i32(start + 1);
    for (i32 i = start == 255 ? 0 : i32(start); i < end; ++i) {
      // An entry of the costume list is 12 bytes: the file name, then the symbols of the joint
      // tree and of the material animations. Only the name matters for queueing, and an entry
      // without one is passed over.
      const u32 entry = rt::read32(cpu, rt::read32(cpu, at::ftPv_Init_803CB3E8 + 4 * k) + 12 * u32(i));
      if (entry != 0) queue_hat_file<1>(cpu, entry);
    }
  }
  // The effect bank is requested even when the kind has neither a hat file nor a costume list.
  call_from<at::ftPv_SpecialN_800EEC34, at::efAsync_LoadAsync>(cpu, {rt::read8(cpu, at::ftPv_Init_803CB46C + k)});
}

// Loads kind k's hat and its hat for costume c, each once, and waits for
// its effect bank.
void ftPv_SpecialN_800EED50(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800EED50;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 k = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  // The fighter's own kind and -1, no kind, have no copy hat; they return before the tables are
  // indexed.
  if (k == pv::kKind || k == u32(-1)) return;
  const u32 file = at::ftPv_Init_803CA9D0 + 8 * k;
  const u32 hat = at::ft_80459B88 + 4 * k;
  // A file name of 0 means the kind has no common hat file. Otherwise the load happens while the
  // kind's word is still 0, and since the load fills that word, later calls skip it until 800EE528
  // clears it.
  if (rt::read32(cpu, file) != 0 && rt::read32(cpu, hat) == 0) {
    clear_float_args_flag(cpu);
    // The arguments after the file name come in pairs, the address to fill and the symbol to look
    // up, and a final 0 ends the list.
    call_from<self, at::lbArchive_80017040, 0>(cpu, {0, rt::read32(cpu, file), hat, rt::read32(cpu, file + 4), 0});
  }
  const u32 list = rt::read32(cpu, at::ftPv_Init_803CB3E8 + 4 * k);
  if (list != 0) {
    // The slot is chosen by the costume number the caller gave, not by a fighter's own, as this
    // function has no fighter to ask.
    const u32 slot = rt::read32(cpu, at::ftPv_Init_803C9FC8 + 4 * k) + 8 * c;
    if (rt::read32(cpu, slot) == 0) {
      const u32 e = list + 12 * c;
      clear_float_args_flag(cpu);
      // With a second symbol one load fills both words of the slot. Without one the word at +4 is
      // set to 0, which 800EF35C later reads as a costume with no material animations.
      if (rt::read32(cpu, e + 8) != 0) {
        call_from<self, at::lbArchive_80017040, 1>(
            cpu, {0, rt::read32(cpu, e), slot, rt::read32(cpu, e + 4), slot + 4, rt::read32(cpu, e + 8), 0});
      } else {
        call_from<self, at::lbArchive_80017040, 2>(cpu, {0, rt::read32(cpu, e), slot, rt::read32(cpu, e + 4), 0});
        rt::write32(cpu, slot + 4, 0);
      }
    }
  }
  // Reached on each call that gets past the kind test, including those where the hat and the
  // costume were loaded before.
  call_from<self, at::efAsync_LoadSync>(cpu, {rt::read8(cpu, at::ftPv_Init_803CB46C + k)});
}

void ftPv_Init_UnkMotionStates5(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The loader is passed on as a guest address, not as a host function. It therefore has to stay
  // registered at that address and take the kind in r3 and the costume in r4.
  call_from<at::ftPv_Init_UnkMotionStates5, at::Player_80031DC8>(cpu, {at::ftPv_SpecialN_800EED50});
}

// The lost copied kind's own clean-up, from its entry of the gain/loss
// table (r4 the entry, r5 the table, as the guest leaves them).
void ftPv_SpecialN_800EEEC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // An entry is two words, the gain function and then the loss function. Kind 3 gives offset 24,
  // so its loss function is read at 28 bytes into the table.
  const u32 offset = cpu.regs.gpr[4] * 8;
  const u32 entry = at::ftPv_Init_803C9CC8 + offset;
  const u32 fn = rt::read32(cpu, entry + 4);
  // These registers are set before the test for 0, so they hold the same values whether or not a
  // function is called. r3 is not written here and goes on to the loss function as it came.
  cpu.regs.gpr[0] = offset;
  cpu.regs.gpr[4] = entry;
  cpu.regs.gpr[5] = at::ftPv_Init_803C9CC8;
  cpu.regs.gpr[12] = fn;
  if (fn == 0) return;
  call_pointer_from<at::ftPv_SpecialN_800EEEC4>(cpu, fn);
}

// Gives the parts that the skinned hat's mask names the hat's look.
void ftPv_SpecialN_800EF040(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4];
  // Bit i of this mask names entry i of the list below. With no bits set there is nothing to
  // change, and the costume slot is not read.
  const u32 mask = rt::read32(cpu, cpu.regs.gpr[5] + 0x10);
  if (mask == 0) return;
  // The list of entries belongs to the fighter's own kind, while the look comes from the copied
  // kind's costume slot. Mixing up the two kind numbers here would index the wrong list.
  const u32 table = rt::read32(cpu, rt::read32(cpu, at::Fighter_804D6540) + 4 * rt::read32(cpu, fp + f::kind));
  const u32 parts = rt::read32(cpu, table);
  const i32 n = i32(rt::read32(cpu, table + 4));
  const u32 look = rt::read32(cpu, costume_slot(cpu, k, fp));
  for (i32 i = 0; i < n; ++i) {
    // The limit comes first because the mask has 32 bits and a C++ shift by 32 or more is
    // undefined. Entries from 32 on cannot be named by the mask.
    if (i < 32 && (mask & (1u << i)) != 0)
      call_from<at::ftPv_SpecialN_800EF040, at::ftParts_800753D4>(cpu, {fp, parts + 4 * u32(i), look});
  }
}

// Binds every joint description of the tree at `cursor` to the next part
// that takes hat geometry (the part index at `index`), walking depth first.
template <u32 Self, u32 InsertK, u32 NextK>
void bind_hat_joints(Cpu& cpu, u32 fp, u32 index, u32 cursor, u32 depth) {
  // Ends when the tree is used up. The skip over unmarked parts has no limit of its own, so the
  // kind must have at least as many parts marked to take a hat as the tree has joints.
  while (rt::read32(cpu, cursor) != 0) {
    while (!takes_hat(cpu, fp, rt::read32(cpu, index))) add_one(cpu, index);
    const u32 joint = rt::read32(cpu, part_entry(cpu, fp, rt::read32(cpu, index)));
    // Ties the description to the live joint in the id table. Callers finish this walk over the
    // whole tree before they load display objects, so a reference to a joint further on in the
    // tree is already bound when it is resolved.
    call_from<Self, at::TUL_IDInsertToTable, InsertK>(cpu, {0, rt::read32(cpu, cursor), joint});
    add_one(cpu, index);
    // The step moves the cursor and the depth in place, which is why callers keep both in guest
    // stack words and pass their addresses.
    call_from<Self, at::ftAnim_GetNextJointInTree, NextK>(cpu, {cursor, depth});
  }
}

// Appends the display-object list `d` to the joint's own list (or makes it
// the joint's list), after resolving its references.
template <u32 Self>
void hang_display_objects(Cpu& cpu, u32 joint, u32 d, u32 desc, u32 first) {
  // References are resolved while the new list still stands alone, before it is joined to the
  // fighter's.
  call_from<Self, at::TUL_DObjResolveRefsAll>(cpu, {d, desc});
  if (first != 0) {
    // Word +4 of a display object is the next one. Walking to the end puts the hat's objects after
    // those already there, and the detach depends on that order: it keeps the list up to the
    // fighter's last own object and cuts the rest.
    u32 last = first;
    while (rt::read32(cpu, last + 4) != 0) last = rt::read32(cpu, last + 4);
    call_from<Self, at::lb_8000CE30>(cpu, {last, d});
  } else {
    call_from<Self, at::TUL_JObjAddDObj>(cpu, {joint, d});
  }
}

// Records the display objects of list `d` in the array at `array_field`
// (the count word at `count`), giving their materials the fighter class.
template <u32 Self, u32 TooManyLine, u32 TooLongLine>
void record_display_objects(Cpu& cpu, u32 fp, u32 d, u32 array_field, u32 count) {
  // Continues where the previous joint's objects ended: with 5 already recorded the next address
  // goes in at byte 20. The count stays in a guest word, since it runs across all joints of the
  // tree.
  u32 offset = 4 * rt::read32(cpu, count);
  u32 listed = 0;
  for (u32 x = d; x != 0; x = rt::read32(cpu, x + 4), ++listed) {
    // The limit of 32 is for the whole set, not for one joint. The 32nd object is recorded with
    // the count at 31; one more sets off the report.
    if (i32(rt::read32(cpu, count)) >= 32)
      report_and_assert<Self, 0>(cpu, text::hat_too_many, text::unit_file, TooManyLine, text::hat_assert_expression);
    rt::write32(cpu, rt::read32(cpu, fp + array_field) + offset, x);
    // An object may have no material, in which case there is no class to change.
    const u32 material = rt::read32(cpu, x + 8);
    if (material != 0) call_from<Self, at::tulChangeClass>(cpu, {material, at::ftMObj});
    add_one(cpu, count);
    offset += 4;
  }
  // Counts the objects of this one list, unlike the running total above.
  if (i32(listed) > 127)
    report_and_assert<Self, 1>(cpu, text::hat_list_too_long, text::unit_file, TooLongLine, text::hat_assert_expression);
}

// Builds the skinned hat's display objects on the kind's own joints; the
// byte map gets, per part index, the count of objects recorded before it.
void ftPv_SpecialN_800EF0E4(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800EF0E4;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4];
  const u32 map = cpu.regs.gpr[5];
  // The walk's variables live in the guest stack frame because callees get their addresses. The
  // cursor and the depth are changed by the tree step, and the part index and the count by the
  // helpers above.
  const u32 s = frame.locals();
  const u32 index = s, joint = s + 0x4, added = s + 0x8, map_index = s + 0xC, depth = s + 0x1C, cursor = s + 0x20;
  // From here to the matching clear at the end, polygon objects are made with the fighter's class.
  // The two calls must stay paired on each way out, or later objects would get that class too.
  call_from<self, at::ftPartsPObjSetDefaultClass>(cpu);
  const u32 root = rt::read32(cpu, costume_slot(cpu, k, fp));
  rt::write32(cpu, s + 0x10, 0);
  rt::write32(cpu, added, 0);
  rt::write32(cpu, index, 0);
  rt::write32(cpu, cursor, root);
  rt::write32(cpu, depth, 0);
  bind_hat_joints<self, rt::kSoleSite, 0>(cpu, fp, index, cursor, depth);
  // The first walk left the cursor at 0, so the cursor, the depth and the part index are set back
  // for the second walk, which builds the objects on the same parts in the same order.
  rt::write32(cpu, cursor, root);
  rt::write32(cpu, depth, 0);
  rt::write32(cpu, map_index, 0);
  rt::write32(cpu, index, 0);
  while (rt::read32(cpu, cursor) != 0) {
    while (!takes_hat(cpu, fp, rt::read32(cpu, index))) {
      add_one(cpu, map_index);
      add_one(cpu, index);
    }
    rt::write32(cpu, joint, rt::read32(cpu, part_entry(cpu, fp, rt::read32(cpu, index))));
    const u32 desc = rt::read32(cpu, rt::read32(cpu, cursor) + 0x10);
    const u32 d = call_from<self, at::TUL_DObjLoadDesc>(cpu, {desc});
    // Stored before the new objects are counted, and also when the joint has none. If the first
    // hat part gets two objects and the next gets one, their bytes are 0 and 2 and the total ends
    // at 3. 800EF35C uses the byte as the position of a part's first object.
    rt::write8(cpu, map + rt::read32(cpu, map_index), u8(rt::read32(cpu, added)));
    if (d != 0) {
      // Asked for before the new list is hung, since the answer decides between appending to the
      // joint's list and starting one.
      const u32 first = call_from<self, at::TUL_JObjGetDObj>(cpu, {rt::read32(cpu, joint)});
      hang_display_objects<self>(cpu, rt::read32(cpu, joint), d, rt::read32(cpu, rt::read32(cpu, cursor) + 0x10),
                                 first);
      record_display_objects<self, 1086, 1100>(cpu, fp, d, pv::hat_objects, added);
      // The mark that lets the detach find this part again. Without it the hat's objects would
      // stay on the joint.
      write_byte_bits(cpu, part_entry(cpu, fp, rt::read32(cpu, index)) + 8, kHatAdded, 1);
    }
    add_one(cpu, map_index);
    add_one(cpu, index);
    call_from<self, at::ftAnim_GetNextJointInTree, 1>(cpu, {cursor, depth});
  }
  rt::write32(cpu, fp + pv::hat_set, rt::read32(cpu, added));
  call_from<self, at::ftPartsPObjClearDefaultClass>(cpu);
}

// The costume's material animations onto the hat's display objects, one
// material joint per part the kind does not leave out.
void ftPv_SpecialN_800EF35C(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800EF35C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4];
  u32 p = cpu.regs.gpr[5];
  const u32 depth = cpu.regs.gpr[1] + 28;
  const u32 cursor = cpu.regs.gpr[1] + 32;
  // A costume without material animations has 0 here, and the loop then returns on its first test.
  rt::write32(cpu, cursor, rt::read32(cpu, costume_slot(cpu, k, fp) + 4));
  rt::write32(cpu, depth, 0);
  // The part number and the map pointer advance on each round, also on the continue. The tree
  // cursor moves only for parts that are not left out, which keeps animation joints and parts in
  // step. The end of the tree is the one way out.
  for (u32 i = 0;; ++i, ++p) {
    if (rt::read32(cpu, cursor) == 0) return;
    if (call_from<self, at::ftParts_8007506C>(cpu, {rt::read32(cpu, fp + f::kind), i}) != 0) continue;
    const u32 anim = rt::read32(cpu, rt::read32(cpu, cursor) + 8);
    if (anim != 0) {
      // The map byte is the position of the part's first hat object: a byte of 2 picks the third
      // recorded object. 800EF0E4 must therefore have filled both the map and hat_objects for this
      // hat.
      const u32 dobj = rt::read32(cpu, rt::read32(cpu, fp + pv::hat_objects) + 4 * rt::read8(cpu, p));
      call_from<self, at::TUL_DObjAddAnimAll>(cpu, {dobj, anim, 0});
    }
    call_from<self, at::ftAnim_GetNextMatAnimJointInTree>(cpu, {cursor, depth});
  }
}

// The skinned hat's second set: display objects of the descriptor's joint
// tree hung on the kind's joints and recorded at +0x224C.
void ftPv_SpecialN_800EF438(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800EF438;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 tree = rt::read32(cpu, cpu.regs.gpr[4] + 0x14);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  if (tree == 0) {
    // Marks the second set as empty by clearing the first word of its pool record. 800EF87C tests
    // that word before it swaps in the second set. The record itself must already be allocated.
    rt::write32(cpu, rt::read32(cpu, fp + pv::hat_objects2), 0);
    return;
  }
  const u32 sp = cpu.regs.gpr[1];
  const u32 index = sp + 8, added = sp + 12, depth = sp + 32, cursor = sp + 36;
  call_from<self, at::ftPartsPObjSetDefaultClass>(cpu);
  rt::write32(cpu, sp + 16, 0);
  rt::write32(cpu, added, 0);
  rt::write32(cpu, index, 0);
  rt::write32(cpu, cursor, tree);
  rt::write32(cpu, depth, 0);
  // Binds the second tree's descriptions to the joints afresh, from part 0, as it is a different
  // tree from the costume's.
  bind_hat_joints<self, rt::kSoleSite, 0>(cpu, fp, index, cursor, depth);
  rt::write32(cpu, cursor, tree);
  rt::write32(cpu, depth, 0);
  rt::write32(cpu, index, 0);
  while (rt::read32(cpu, cursor) != 0) {
    while (!takes_hat(cpu, fp, rt::read32(cpu, index))) add_one(cpu, index);
    const u32 entry = part_entry(cpu, fp, rt::read32(cpu, index));
    const u32 joint = rt::read32(cpu, entry);
    const u32 d = call_from<self, at::TUL_DObjLoadDesc>(cpu, {rt::read32(cpu, rt::read32(cpu, cursor) + 0x10)});
    if (d != 0) {
      // When the first set has put objects on this joint they are already in the list, so the
      // second set is appended behind them. No part map is written here, as the material
      // animations go onto the first set alone.
      const u32 first = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
      write_byte_bits(cpu, part_entry(cpu, fp, rt::read32(cpu, index)) + 9, kHatAdded2, 1);
      hang_display_objects<self>(cpu, joint, d, rt::read32(cpu, rt::read32(cpu, cursor) + 0x10), first);
      record_display_objects<self, 1209, 1223>(cpu, fp, d, pv::hat_objects2, added);
    }
    add_one(cpu, index);
    call_from<self, at::ftAnim_GetNextJointInTree, 1>(cpu, {cursor, depth});
  }
  // The total goes into the second set's own count, apart from the first set's, so the two can be
  // shown and hidden separately.
  rt::write32(cpu, fp + pv::hat_set2, rt::read32(cpu, added));
  call_from<self, at::ftPartsPObjClearDefaultClass>(cpu);
}

// Takes a skinned hat's display objects off the joints that got them, frees
// both records, then removes the extra joints the hat's mask names (from the
// last entry down).
void ftPv_SpecialN_800EF69C(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800EF69C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  const u32 desc = cpu.regs.gpr[5];
  // hat_objects is the sign that a hat is on. When it is 0 the object removal is skipped, but the
  // joints named by the mask are still handled below.
  if (rt::read32(cpu, fp + pv::hat_objects) != 0) {
    const auto part_count = [&] {
      const u32 record = rt::read32(cpu, rt::read32(cpu, at::ftPartsTable) + 4 * rt::read32(cpu, fp + f::kind));
      return i32(rt::read32(cpu, record + 8));
    };
    for (i32 i = 0; i < part_count(); ++i) {
      const u32 p = part_entry(cpu, fp, u32(i));
      const u32 joint = rt::read32(cpu, p);
      if (joint == 0) continue;
      // Parts without either mark got nothing from the hat and keep their objects as they are.
      if ((rt::read8(cpu, p + 8) & kHatAdded) == 0 && (rt::read8(cpu, p + 9) & kHatAdded2) == 0) continue;
      const u8 own = rt::read8(cpu, p + 9);
      if ((own & kOwnFromArray) != 0) {
        const u32 array = rt::read32(cpu, fp + ((own & kOwnArrayIs2040) != 0 ? u32(f::x2040_block) : f::dobj_list));
        // Byte +13 holds the index of the part's last own object in its upper seven bits: a value
        // of 10 gives index 5. What follows that object in the list was hung there by the hat.
        const u32 last = rt::read32(cpu, array + 4 * (rt::read8(cpu, p + 13) >> 1));
        // First the objects after the last own one are removed, then its next word is set to 0.
        // Without the second step the fighter's list would still lead to the removed objects.
        call_from<self, at::TUL_DObjRemoveAll, 0>(cpu, {last != 0 ? rt::read32(cpu, last + 4) : 0});
        call_from<self, at::lb_8000CE30>(cpu, {last, 0});
      } else {
        // No own objects are recorded in an array for this part, so the joint's list is removed
        // from its first object and the joint is left with none.
        const u32 first = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
        call_from<self, at::TUL_DObjRemoveAll, 1>(cpu, {first});
        call_from<self, at::lb_8000CE40>(cpu, {joint, 0});
      }
      // With both marks cleared, a later detach passes this part by until a new hat marks it.
      write_byte_bits(cpu, p + 9, kHatAdded2, 0);
      write_byte_bits(cpu, p + 8, kHatAdded, 0);
    }
    call_from<self, at::TUL_ObjFree, 0>(cpu, {at::fighter_x2040_alloc_data, rt::read32(cpu, fp + pv::hat_objects)});
    call_from<self, at::TUL_ObjFree, 1>(cpu, {at::fighter_x2040_alloc_data, rt::read32(cpu, fp + pv::hat_objects2)});
    // Clearing this word is what makes the hat count as off. The second record's address is not
    // cleared, so hat_objects2 may be read only after hat_objects has been found nonzero.
    rt::write32(cpu, fp + pv::hat_objects, 0);
  }
  const u32 mask = rt::read32(cpu, desc + 0x10);
  if (mask == 0) return;
  const u32 fp2 = fighter_of(cpu, gobj);
  const auto joints = [&] {
    return rt::read32(cpu, rt::read32(cpu, at::Fighter_804D6540) + 4 * rt::read32(cpu, fp2 + f::kind));
  };
  // Runs from the highest entry to the lowest: with a count of 5 it tests bits 4, 3, 2, 1 and 0.
  // The list address is looked up again for each removal.
  for (i32 n = i32(rt::read32(cpu, joints() + 4)) - 1; n >= 0; --n) {
    // The PowerPC shift gives 0 for counts from 32 to 63, so such entries match no bit; the attach
    // gets the same result with its test for i below 32.
    if ((mask & ppc::slw(1, u32(n))) != 0)
      call_from<self, at::ftParts_800755E8>(cpu, {fp2, rt::read32(cpu, joints()) + 4 * u32(n)});
  }
}

// Shows (flag set) or hides part group g of the hat, and with it the
// fighter's own objects of that group where the hat replaces them.
void ftPv_UnkIntBoolFunc0(Cpu& cpu) {
  constexpr u32 self = at::ftPv_UnkIntBoolFunc0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Takes the fighter record itself in r3, not the GObj that the hooks around it take.
  const u32 fp = cpu.regs.gpr[3];
  const u32 g = cpu.regs.gpr[4];
  const u32 show = cpu.regs.gpr[5];
  if (rt::read32(cpu, fp + pv::hat_objects) == 0) return;
  const u32 hat_state = fp + pv::hat_parts_state;
  if (show != 0) {
    // A plain hat has its own joint tree and does not take the place of fighter objects, so its
    // group is shown and nothing of the fighter's is hidden.
    if (rt::read32(cpu, fp + pv::hat_joint) != 0) {
      call_from<self, at::ftParts_80074CA0, 0>(cpu, {hat_state, g, fp + pv::hat_set});
    } else if (u8(rt::read8(cpu, fp + part_variant_byte) - 2) <= 4) {
      // Variants 2 to 6 reach this: 2 - 2 = 0 and 6 - 2 = 4 pass, while 0 and 1 wrap to 254 and
      // 255 and 7 gives 5. For them a skinned hat's group is hidden even though the caller asked
      // to show it.
      call_from<self, at::ftParts_80074D7C, 0>(cpu, {hat_state, g, fp + pv::hat_set});
    } else if (g == 2) {
      // Group 2 is drawn from the second set. If that set is empty the function returns at once,
      // before the fighter's own objects are hidden, so they stay in view.
      if (rt::read32(cpu, rt::read32(cpu, fp + pv::hat_objects2)) == 0) return;
      call_from<self, at::ftParts_80074D7C, 1>(cpu, {fp + part_group_state, 2, fp + second_object_set});
      call_from<self, at::ftParts_80074CA0, 1>(cpu, {hat_state, 2, fp + pv::hat_set2});
    } else {
      // The fighter's objects of this group are hidden and the hat's first set is shown in their
      // place.
      call_from<self, at::ftParts_80074D7C, 2>(cpu, {fp + part_group_state, g, fp + own_object_set});
      call_from<self, at::ftParts_80074CA0, 2>(cpu, {hat_state, g, fp + pv::hat_set});
    }
    return;
  }
  // Hiding touches the hat alone; the fighter's own objects are not brought back here. Group 2 of
  // a skinned hat is in the second set, and a plain hat has just the one.
  if (g == 2 && rt::read32(cpu, fp + pv::hat_joint) == 0)
    call_from<self, at::ftParts_80074D7C, 3>(cpu, {hat_state, 2, fp + pv::hat_set2});
  else
    call_from<self, at::ftParts_80074D7C, 4>(cpu, {hat_state, g, fp + pv::hat_set});
}

bool has_skinned_hat(Cpu& cpu, u32 fp) {
  // Both words are needed: a plain hat fills hat_objects as well, and the absence of a hat joint
  // is what sets the skinned hat apart.
  return rt::read32(cpu, fp + pv::hat_objects) != 0 && rt::read32(cpu, fp + pv::hat_joint) == 0;
}

void ftPv_Init_UnkCallbackPairs0_0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  if (!has_skinned_hat(cpu, fp)) return;
  // The texture animation data is set up by the skinned attach alone, so the test above has to
  // come first.
  call_from<at::ftPv_Init_UnkCallbackPairs0_0, at::ftAnim_800705E0>(cpu, {fp + pv::hat_tex_anims});
}

// f1, the frame, goes on as it came.
void ftPv_Init_UnkCallbackPairs0_1(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 v = cpu.regs.gpr[4];
  if (!has_skinned_hat(cpu, fp)) return;
  // No float register is written on this path before the call, which is how the frame number in f1
  // reaches the callee.
  call_from<at::ftPv_Init_UnkCallbackPairs0_1, at::ftAnim_80070458>(cpu, {fp, fp + pv::hat_tex_anims, v});
}

// A plain hat: a pool record, the hat's joint tree (made with the fighter's
// polygon class), shown, its objects recorded and its part groups set up.
template <u32 Self>
void attach_plain_hat(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  // A plain hat's description starts with the joint tree, followed at +4 by the part groups. A
  // skinned hat's description is laid out differently, with the groups at +0, so the two attaches
  // cannot take each other's data.
  rt::write32(cpu, fp + pv::hat_objects, call_from<Self, at::TUL_ObjAlloc>(cpu, {at::fighter_x2040_alloc_data}));
  call_from<Self, at::ftPartsPObjSetDefaultClass>(cpu);
  rt::write32(cpu, fp + pv::hat_joint, call_from<Self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, desc)}));
  set_flag(cpu, fp, hat_shown, true);
  call_from<Self, at::ftPartsPObjClearDefaultClass>(cpu);
  // Needs the joint tree made above, and fills the hat set that the part group call right after it
  // reads.
  call_from<Self, at::ftParts_80075650>(cpu, {gobj, rt::read32(cpu, fp + pv::hat_joint), fp + pv::hat_set});
  call_from<Self, at::ftParts_8007487C>(cpu,
                                        {desc + 4, fp + pv::hat_parts_state, 0, fp + pv::hat_set, fp + pv::hat_set});
}

// The plain attach of kind Kind; Bones, when given, sets up the hat's
// dynamic bones after it.
template <u32 Self, u32 Kind, u32 Bones = 0>
void plain_hat_attach(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = fighter_of(cpu, gobj);
  // A hat already on is left as it is. A different hat can go on only after the detach has cleared
  // hat_joint.
  if (rt::read32(cpu, fp + pv::hat_joint) != 0) return;
  if constexpr (Bones != 0) fp = fighter_of(cpu, gobj);
  attach_plain_hat<Self>(cpu, gobj, fp, hat_data(cpu, Kind));
  // The bones are set up last, when hat_joint already holds the new tree.
  if constexpr (Bones != 0) call_from<Self, Bones>(cpu, {fp});
}

// The hat detach: the joint tree and the pool record go, once.
void detach_plain_hat(Cpu& cpu, u32 fp) {
  // A second detach stops here, so the tree and the pool record are each released once.
  if (rt::read32(cpu, fp + pv::hat_joint) == 0) return;
  call_from<kBody, at::TUL_JObjRemoveAll>(cpu, {rt::read32(cpu, fp + pv::hat_joint)});
  rt::write32(cpu, fp + pv::hat_joint, 0);
  call_from<kBody, at::TUL_ObjFree>(cpu, {at::fighter_x2040_alloc_data, rt::read32(cpu, fp + pv::hat_objects)});
  rt::write32(cpu, fp + pv::hat_objects, 0);
}

void plain_hat_detach(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  detach_plain_hat(cpu, fighter_of(cpu, cpu.regs.gpr[3]));
}

// The same for a hat with dynamic bones, which are released whether or not
// a hat was on.
void plain_hat_detach_with_bones(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  // Nothing is returned about whether a hat was on, and the bones call below is made either way.
  detach_plain_hat(cpu, fighter_of(cpu, gobj));
  call_from<kBody, at::ftCo_UnloadDynamicBones>(cpu, {fp});
}

// A skinned hat of kind Kind: its parts recoloured, two pool records, the
// display objects built onto the kind's joints through the part map in this
// frame, its part groups and texture animations set up; then the kind's
// extra steps.
template <u32 Self, u32 Kind>
void skinned_hat_attach(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Kind == 24 ? 176 : 184);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  // Any hat, plain or skinned, fills hat_objects, so this attach does nothing until the one that
  // is on has been detached.
  if (rt::read32(cpu, fp + pv::hat_objects) != 0) return;
  const u32 desc = hat_data(cpu, Kind);
  // The part map is a byte array in this function's guest frame. 800EF0E4 fills it, 800EF35C reads
  // it in the next call, and it is gone when the frame closes.
  const u32 map = cpu.regs.gpr[1] + 20;
  call_from<Self, at::ftPv_SpecialN_800EF040>(cpu, {gobj, Kind, desc});
  // Both pool records must exist before the builders run, because 800EF0E4 and 800EF438 write
  // object addresses straight into them.
  rt::write32(cpu, fp + pv::hat_objects, call_from<Self, at::TUL_ObjAlloc, 0>(cpu, {at::fighter_x2040_alloc_data}));
  rt::write32(cpu, fp + pv::hat_objects2, call_from<Self, at::TUL_ObjAlloc, 1>(cpu, {at::fighter_x2040_alloc_data}));
  call_from<Self, at::ftPv_SpecialN_800EF0E4>(cpu, {gobj, Kind, map});
  call_from<Self, at::ftPv_SpecialN_800EF35C>(cpu, {gobj, Kind, map});
  call_from<Self, at::ftPv_SpecialN_800EF438>(cpu, {gobj, desc});
  // The costume number goes in here, where the plain attach passes 0, and the two sets are handed
  // over as separate lists, while the plain attach names its single set twice.
  call_from<Self, at::ftParts_8007487C>(
      cpu, {desc, fp + pv::hat_parts_state, rt::read8(cpu, fp + f::costume_id), fp + pv::hat_set, fp + pv::hat_set2});
  call_from<Self, at::ftAnim_80070200>(cpu, {fp, desc + 8, fp + pv::hat_tex_anims, fp + pv::hat_set});
  if constexpr (Kind == 15) call_from<Self, at::ftCo_8009D81C>(cpu, {fp});
  if constexpr (Kind == 16) call_from<Self, at::ftCo_8009DB50>(cpu, {fp});
  if constexpr (Kind == 24) {
    // Kind 24 brings its own display-object group table. It must be in display_groups before
    // 800F1420 runs, since that function walks the table found there.
    const u32 table = rt::read32(cpu, desc + 0x18);
    rt::write32(cpu, fp + pv::hat_part_table, table);
    rt::write32(cpu, fp + display_groups, table);
    // Group 4 of the hat starts hidden.
    call_from<Self, at::ftParts_80074D7C>(cpu, {fp + pv::hat_parts_state, 4, fp + pv::hat_set});
    // Passes the address of the colour word, not its value, as 800F1420 reads through r4. The word
    // after it becomes the model colour.
    call_from<Self, at::ftPv_SpecialN_800F1420>(cpu, {gobj, rt::read32(cpu, desc + 0x1C) + 4});
    rt::write32(cpu, fp + model_colour, rt::read32(cpu, rt::read32(cpu, desc + 0x1C) + 8));
    call_from<Self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  }
}

template <u32 Self, u32 Kind>
void skinned_hat_detach(Cpu& cpu) {
  // These kinds have work left after the shared removal. For the others the fighter record is not
  // fetched and a smaller frame is opened, of 8 bytes and not 24.
  constexpr bool kMore = Kind == 15 || Kind == 16 || Kind == 24;
  rt::Frame frame = rt::frame_enter(cpu, kMore ? 24 : 8);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = 0;
  if constexpr (kMore) fp = fighter_of(cpu, gobj);
  // The description is passed along because its mask names the extra joints to remove, so the
  // kind's hat data must still be loaded at this point.
  call_from<Self, at::ftPv_SpecialN_800EF69C>(cpu, {gobj, Kind, hat_data(cpu, Kind)});
  if constexpr (Kind == 15 || Kind == 16) call_from<Self, at::ftCo_UnloadDynamicBones>(cpu, {fp});
  if constexpr (Kind == 24) {
    // Drops the hat's group table before the model is updated, so the fighter record no longer
    // points into the hat data.
    rt::write32(cpu, fp + display_groups, 0);
    call_from<Self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  }
}

// A leaf: the word at src into every hat display object's material data,
// group by group of the fighter's display-object group table. r3 ends on
// the last index pointer reached (the GObj when there are no groups).
void ftPv_SpecialN_800F1420(Cpu& cpu) {
  // The loop variables are kept in the guest registers and not in locals, because r3 doubles as
  // the running index pointer and is declared as this function's result in the port table.
  rt::Regs& r = cpu.regs;
  const u32 src = r.gpr[4];
  r.gpr[7] = fighter_of(cpu, r.gpr[3]);
  r.gpr[10] = 0;
  r.gpr[6] = 0;
  r.gpr[9] = rt::read32(cpu, r.gpr[7] + display_groups);
  while (i32(r.gpr[10]) < i32(rt::read32(cpu, r.gpr[9]))) {
    // A group is 8 bytes: a count and the address of a list of byte indices. With two groups of 3
    // and 2 indices, r3 ends two bytes into the second list.
    r.gpr[8] = rt::read32(cpu, r.gpr[9] + 4) + r.gpr[6];
    r.gpr[11] = 0;
    r.gpr[3] = rt::read32(cpu, r.gpr[8] + 4);
    while (i32(r.gpr[11]) < i32(rt::read32(cpu, r.gpr[8]))) {
      const u32 idx = rt::read8(cpu, r.gpr[3]);
      u32 o = rt::read32(cpu, rt::read32(cpu, r.gpr[7] + pv::hat_objects) + 4 * idx);
      // Goes from the object to its material at +8 and on to the material's data at +0xC. A 0 at
      // any step skips the write, so objects without a material are left alone.
      o = o != 0 ? rt::read32(cpu, o + 0x8) : 0;
      if (o != 0) o = rt::read32(cpu, o + 0xC);
      if (o != 0) rt::write32(cpu, o + 0x4, rt::read32(cpu, src));
      ++r.gpr[11];
      ++r.gpr[3];
    }
    r.gpr[6] += 8;
    ++r.gpr[10];
  }
}

// The neutral special of the copied kind, or the kind's own inhale.
template <u32 Self, u32 Table, u32 OwnInhale>
void neutral_special(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The table is indexed by the copied kind, and an entry of 0 stands for no copied special, which
  // falls back to the inhale. r3 still holds the GObj when the entry is called, as nothing here
  // has written to it.
  const u32 entry = rt::read32(cpu, Table + 4 * copied_kind(cpu, fighter_of(cpu, gobj)));
  if (entry != 0)
    call_pointer_from<Self>(cpu, entry);
  else
    call_from<Self, OwnInhale>(cpu, {gobj});
}

// The item kinds a copied kind brings, by the offset of their item data in
// that kind's hat data.
struct CopiedItem {
  // The offset differs by kind because the item words come after the hat's own fields. Kind 24,
  // for one, uses the words at 0x18 and 0x1C for its group table and colour record, so its items
  // start at 0x20.
  u32 offset;
  u32 item_kind;
};
// The second item is filled in only when count is 2; readers go by count and not by a closing 0.
struct CopiedItems {
  u32 kind;
  CopiedItem items[2];
  u32 count;
};
// The order of the rows matters as well as their contents, since the call sites are numbered by
// counting through the rows from the top. A kind without a row, such as 2 or 3, registers nothing.
constexpr CopiedItems kCopiedItems[] = {
    {0, {{0xC, 130}}, 1},
    {1, {{0xC, 136}, {0x10, 138}}, 2},
    {5, {{0xC, 154}}, 1},
    {6, {{0xC, 140}, {0x10, 142}}, 2},
    {7, {{0xC, 152}, {0x10, 153}}, 2},
    {8, {{0xC, 145}, {0x10, 146}}, 2},
    {9, {{0xC, 134}, {0x10, 135}}, 2},
    {10, {{0xC, 133}}, 1},
    {12, {{0xC, 147}, {0x10, 148}}, 2},
    {13, {{0xC, 151}}, 1},
    {14, {{0x20, 157}}, 1},
    {16, {{0x18, 144}}, 1},
    {17, {{0xC, 132}}, 1},
    {20, {{0xC, 141}, {0x10, 143}}, 2},
    {21, {{0xC, 131}}, 1},
    {22, {{0x18, 137}, {0x1C, 139}}, 2},
    {23, {{0xC, 149}, {0x10, 150}}, 2},
    {24, {{0x20, 155}, {0x24, 156}}, 2},
    {31, {{0xC, 154}}, 1},
};
constexpr u32 kCopiedItemSites = 31;  // the item registrations of all cases, in table order

void ftPv_SpecialN_800F16D0(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800F16D0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 k = cpu.regs.gpr[4];
  // Counts the registrations of the rows passed over. For kind 7 the rows of kinds 0, 1, 5 and 6
  // add 1 + 2 + 1 + 2 = 6, so its two calls are sites 6 and 7.
  u32 site = 0;
  for (const CopiedItems& c : kCopiedItems) {
    if (c.kind != k) {
      site += c.count;
      continue;
    }
    // Read only when the kind has a row, so its hat data must be loaded by then.
    const u32 data = hat_data(cpu, k);
    for (u32 i = 0; i < c.count; ++i, ++site) {
      set_args(cpu, {rt::read32(cpu, data + c.items[i].offset), c.items[i].item_kind});
      // The site number is known only at run time here, so the return address is worked out from
      // it, where the other calls fix theirs through a template argument.
      rt::call_guest(cpu, at::it_8026B3F8, return_after_bl_number<self, at::it_8026B3F8, kCopiedItemSites>(cpu, site));
    }
    return;
  }
}

// A leaf: the copied ability's variables back to their start values.
void ftPv_SpecialN_800F190C(Cpu& cpu) {
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 attr = rt::read32(cpu, fp + f::special_attrs);
  rt::write32(cpu, fp + 0x2294, 9);
  rt::write32(cpu, fp + 0x2298, 9);
  rt::write32(cpu, fp + 0x22EC, 0);
  rt::write32(cpu, fp + 0x22F0, 0);
  store_f32(cpu, fp + 0x22F4, 0.0);
  rt::write32(cpu, fp + 0x22F8, 0);
  rt::write32(cpu, fp + 0x22FC, 0);
  for (u32 o = 0x22A0; o <= 0x22AC; o += 4) rt::write32(cpu, fp + o, 0);
  // These two singles start from the special attributes, so the attributes must be in place before
  // a copy is taken on.
  store_f32(cpu, fp + 0x22B0, f32_at(cpu, attr + attr_copy_start_a));
  store_f32(cpu, fp + 0x22B4, f32_at(cpu, attr + attr_copy_start_b));
  for (u32 o = 0x22B8; o <= 0x22C0; o += 4) store_f32(cpu, fp + o, 1.0);
  // Ten words, from 0x22C4 to 0x22E8 inclusive. The four charge words that 800EE818 compares, at
  // 0x22C8, 0x22D4, 0x22E0 and 0x22E8, are among them, so a newly copied kind begins uncharged.
  for (u32 o = 0x22C4; o <= 0x22E8; o += 4) rt::write32(cpu, fp + o, 0);
  rt::write32(cpu, fp + 0x2300, 1);
  rt::write32(cpu, fp + 0x2304, 3);
  rt::write32(cpu, fp + 0x2308, 0);
}

// The copied kind's clean-up; the two forms part only for kind 16.
template <u32 Self, u32 SaxilCleanUp>
void copied_kind_clean_up(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Goes by the copied kind as it stands now, so this has to run before that word is changed.
  // Kinds 1 and 22 share a clean-up, as do 6 and 20, and kinds without a case need nothing.
  switch (copied_kind(cpu, fighter_of(cpu, gobj))) {
    case 1:
    case 22: call_from<Self, at::ftPv_SpecialNQn_800FDEE0>(cpu, {gobj}); break;
    case 3: call_from<Self, at::ftPv_SpecialNFw_80100DE0>(cpu, {gobj}); break;
    case 6:
    case 20: sc::call_each<Self, at::ftPv_SpecialNHt800FB800, at::ftPv_SpecialNHt800FB840>(cpu, gobj); break;
    case 7: call_from<Self, at::ftPv_SpecialNVm_8010603C>(cpu, {gobj}); break;
    case 8: call_from<Self, at::ftPv_SpecialNBk_800FECE8>(cpu, {gobj}); break;
    case 9: call_from<Self, at::ftPv_SpecialNQs_8010C3F4>(cpu, {gobj}); break;
    case 10: call_from<Self, at::ftPv_SpecialNDu_80108D04>(cpu, {gobj}); break;
    case 13: call_from<Self, at::ftPv_SpecialNKh_800FCD60>(cpu, {gobj}); break;
    case 14: sc::call_each<Self, at::ftPv_SpecialNUv_801093B4, at::ftPv_SpecialNUv_8010A8BC>(cpu, gobj); break;
    case 16: call_from<Self, SaxilCleanUp>(cpu, {gobj}); break;
    case 24: call_from<Self, at::ftPv_SpecialNLt_8010D0A8>(cpu, {gobj}); break;
    default: break;
  }
}

void ftPv_Init_UnkMotionStates3(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 k = copied_kind(cpu, fighter_of(cpu, gobj));
  // Kinds 5 and 31 share this callee; they also share item kind 154 in the table above. Nothing
  // happens for other copied kinds.
  if (k == 31 || k == 5) call_from<at::ftPv_Init_UnkMotionStates3, at::ftPv_SpecialNDz_800FA7D4>(cpu, {gobj});
}

// Takes on copied kind K (again: only the repeat sound), with the sound when
// S is 1; the persistent clean-up hooks go in on both paths.
void ftPv_SpecialN_800F1BAC(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800F1BAC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4];
  const u32 sound_on = cpu.regs.gpr[5];
  const u32 fp = fighter_of(cpu, gobj);
  // The sound for a kind that is already held; the branch below replaces it with 140019 when the
  // kind really changes.
  u32 sound = 140022;
  if (k != copied_kind(cpu, fp)) {
    // Stored first, because the steps below read the kind back from the fighter record and no
    // longer use the argument. The old kind's loss function is not called here; 800EEEC4 does that
    // separately.
    rt::write32(cpu, fp + pv::copied_kind, k);
    call_from<self, at::ftPv_SpecialN_800F190C>(cpu, {gobj, copied_kind(cpu, fp)});
    // The gain entry is the first word of the pair, and 0 means the kind has none. It runs after
    // the variable reset, so what it sets is not wiped again.
    const u32 on_gain = rt::read32(cpu, at::ftPv_Init_803C9CC8 + 8 * copied_kind(cpu, fp));
    if (on_gain != 0) {
      // The reset call above loaded the argument registers, so the GObj is put back into r3 for
      // the function called through the pointer.
      cpu.regs.gpr[3] = gobj;
      call_pointer_from<self>(cpu, on_gain);
    }
    // Last of the steps for a new kind. It reads the kind's hat data if the kind has a row in the
    // item table.
    call_from<self, at::ftPv_SpecialN_800F16D0>(cpu, {gobj, copied_kind(cpu, fp)});
    sound = 140019;
  }
  if (sound_on == 1) call_from<self, at::ft_PlaySFX>(cpu, {fp, sound, 127, 64});
  state_hooks::install_copy_clean_up_persistent(cpu, fp);
}

// A leaf: 1 for copied kinds 2, 7, 10, 11 and 13.
void copied_kind_in_set(Cpu& cpu) {
  // One body answers at two guest addresses, 800F1CA0 and 800F1CD8. r3 brings the GObj in and
  // takes the answer out.
  const u32 k = copied_kind(cpu, fighter_of(cpu, cpu.regs.gpr[3]));
  cpu.regs.gpr[3] = (k == 2 || k == 7 || k == 10 || k == 11 || k == 13) ? 1 : 0;
}

// The same four contact bits that 800F1DAC tests one by one. If the two lists differed, the
// countdown would hold for contacts that give no effect, or the other way round.
constexpr u32 kBounceFlags[] = {0x800, 0x20, 0x4000, 0x10000};

// The bounce timer of the kind's own fighter: held at 5 while it touches
// the stage, then counted down; at 0 the effect is tried.
void ftPv_SpecialN_800F1D24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  if (rt::read32(cpu, fp + f::kind) != pv::kKind) return;
  // The effect is tried before the contacts are looked at, so a first touch at 0 can spawn it and
  // then sets the count to 5. While contact lasts the count drops to 4 and goes back to 5. After
  // it ends, five calls bring it to 0 and the sixth tries the effect again.
  const u32 t = rt::read32(cpu, fp + pv::bounce_countdown);
  if (t != 0)
    rt::write32(cpu, fp + pv::bounce_countdown, t - 1);
  else
    call_from<at::ftPv_SpecialN_800F1D24, at::ftPv_SpecialN_800F1DAC>(cpu, {gobj});
  for (const u32 bit : kBounceFlags) {
    if ((rt::read32(cpu, fp + f::coll_contact_flags) & bit) != 0) {
      rt::write32(cpu, fp + pv::bounce_countdown, 5);
      return;
    }
  }
}

// efAsync_Spawn (gobj, the effect queue, 2, 1182, the root joint, where).
template <u32 Self, u32 K = rt::kSoleSite>
void spawn_bounce(Cpu& cpu, u32 gobj, u32 fp, u32 where) {
  // The root joint is the first word of part entry 0, so the parts table must be set up.
  const u32 root = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  clear_float_args_flag(cpu);
  // The position goes as a guest address, so the three singles behind it have to be in guest
  // memory, as the stack vector of 800F1DAC is.
  call_from<Self, at::efAsync_Spawn, K>(cpu, {gobj, fp + f::effect_queue, 2, 1182, root, where});
}

// The bounce effect on a new contact: the first of the four contacts that
// was not there the frame before, at its own offset.
void ftPv_SpecialN_800F1DAC(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialN_800F1DAC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  const u32 v = cpu.regs.gpr[1] + 32;
  const auto fresh = [&](u32 bit, u32 previous) {
    // The current test is for one bit, but the test of the frame before covers a wider group that
    // contains it. Contact 0x800 does not count as new if 0x40 was set the frame before, because
    // 0xFC0 includes both.
    return (rt::read32(cpu, fp + f::coll_contact_flags) & bit) != 0 &&
           (rt::read32(cpu, fp + coll_prev_contact_flags) & previous) == 0;
  };
  const auto place = [&](f64 x, f64 y) {
    store_f32(cpu, v, x);
    store_f32(cpu, v + 4, y);
    store_f32(cpu, v + 8, 0.0);
  };
  // The order decides which effect wins: if two contacts are new in the same frame, the first in
  // this chain is used and the other gives nothing.
  if (fresh(0x800, 0xFC0)) {
    // The first two contacts take both x and y from the fighter record, while the last two sit at
    // x = 0 and take y alone.
    place(f32_at(cpu, fp + 0x7AC), f32_at(cpu, fp + 0x7B0));
    spawn_bounce<self, 0>(cpu, gobj, fp, v);
  } else if (fresh(0x20, 0x3F)) {
    place(f32_at(cpu, fp + 0x7A4), f32_at(cpu, fp + 0x7A8));
    spawn_bounce<self, 1>(cpu, gobj, fp, v);
  } else if (fresh(0x4000, 0x6000)) {
    place(0.0, f32_at(cpu, fp + 0x798));
    spawn_bounce<self, 2>(cpu, gobj, fp, v);
  } else if (fresh(0x10000, 0x18000)) {
    place(0.0, f32_at(cpu, fp + 0x7A0));
    spawn_bounce<self, 3>(cpu, gobj, fp, v);
  }
}

void ftPv_SpecialN_800F1F1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 where = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu, gobj);
  // Spawns the effect at the caller's position without looking at the countdown or the contacts.
  // Other fighter kinds get nothing, the same limit as in 800F1D24.
  if (rt::read32(cpu, fp + f::kind) == pv::kKind) spawn_bounce<at::ftPv_SpecialN_800F1F1C>(cpu, gobj, fp, where);
}

namespace rk = rt::return_kind;
namespace kh = kind_item_hooks;

// Pairs each guest address with its host function and says whether r3 carries a result back. The
// hat entries come in pairs, an attach and then its detach. Plain detaches share two functions,
// since they need no kind number; the choice between them must match whether the attach was given
// a bones callee.
constexpr Port kPorts[] = {
    {at::ftPv_Init_800EE528, ftPv_Init_800EE528, rk::none},
    {at::ftPv_Init_OnDeath, ftPv_Init_OnDeath, rk::none},
    {at::ftPv_Init_OnLoad, ftPv_Init_OnLoad, rk::none},
    {at::ftPv_Init_800EE74C, ftPv_Init_800EE74C, rk::none},
    {at::ftPv_Init_800EE7B8, ftPv_Init_800EE7B8, rk::none},
    {at::ftPv_Init_UnkMotionStates4, ftPv_Init_UnkMotionStates4, rk::none},
    {at::ftPv_Init_OnItemPickup, ftPv_Init_OnItemPickup, rk::none},
    {at::ftPv_Init_OnItemInvisible, ftPv_Init_OnItemInvisible, rk::none},
    {at::ftPv_Init_OnItemVisible, kh::on_item_visible, rk::none},
    {at::ftPv_Init_OnItemDrop, ftPv_Init_OnItemDrop, rk::none},
    {at::ftPv_Init_LoadSpecialAttrs, ftPv_Init_LoadSpecialAttrs, rk::none},
    {at::ftPv_Init_800EEB00, lattik_hat_colour<0x4>, rk::none},
    {at::ftPv_Init_800EEB1C, lattik_hat_colour<0x8>, rk::none},
    {at::ftPv_Init_OnKnockbackEnter, kh::on_knockback_enter, rk::none},
    {at::ftPv_Init_OnKnockbackExit, kh::on_knockback_exit, rk::none},
    {at::ftPv_Init_UnkDemoCallbacks0, ftPv_Init_UnkDemoCallbacks0, rk::none},
    {at::ftPv_Init_GetMotionFileString, ftPv_Init_GetMotionFileString, rk::r3},
    {at::ftPv_SpecialN_800EEC34, ftPv_SpecialN_800EEC34, rk::none},
    {at::ftPv_SpecialN_800EED50, ftPv_SpecialN_800EED50, rk::none},
    {at::ftPv_Init_UnkMotionStates5, ftPv_Init_UnkMotionStates5, rk::none},
    {at::ftPv_SpecialN_800EEEC4, ftPv_SpecialN_800EEEC4, rk::none},
    // A shown plain hat is drawn with the head joint's (part 6's) matrix.
    {at::ftPv_UnkMtxFunc0,
     head_accessory::draw<at::ftPv_UnkMtxFunc0, text::draw_file, text::draw_joint_expression,
                          text::draw_matrix_expression>,
     rk::none},
    {at::ftPv_Init_UnkMotionStates6, return_plain_hat_joint, rk::r3},
    {at::ftPv_SpecialN_800EF040, ftPv_SpecialN_800EF040, rk::none},
    {at::ftPv_SpecialN_800EF0E4, ftPv_SpecialN_800EF0E4, rk::none},
    {at::ftPv_SpecialN_800EF35C, ftPv_SpecialN_800EF35C, rk::none},
    {at::ftPv_SpecialN_800EF438, ftPv_SpecialN_800EF438, rk::none},
    {at::ftPv_SpecialN_800EF69C, ftPv_SpecialN_800EF69C, rk::none},
    {at::ftPv_UnkIntBoolFunc0, ftPv_UnkIntBoolFunc0, rk::none},
    {at::ftPv_Init_UnkCallbackPairs0_0, ftPv_Init_UnkCallbackPairs0_0, rk::none},
    {at::ftPv_Init_UnkCallbackPairs0_1, ftPv_Init_UnkCallbackPairs0_1, rk::none},
    {at::ftPv_SpecialN_800EFA40, plain_hat_attach<at::ftPv_SpecialN_800EFA40, 0>, rk::none},
    {at::ftPv_SpecialN_800EFAF0, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800EFB4C, plain_hat_attach<at::ftPv_SpecialN_800EFB4C, 1>, rk::none},
    {at::ftPv_SpecialN_800EFBFC, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800EFC58, plain_hat_attach<at::ftPv_SpecialN_800EFC58, 2>, rk::none},
    {at::ftPv_SpecialN_800EFD08, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800EFD64, plain_hat_attach<at::ftPv_SpecialN_800EFD64, 5, at::ftCo_8009D4D4>, rk::none},
    {at::ftPv_SpecialN_800EFE1C, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800EFE80, plain_hat_attach<at::ftPv_SpecialN_800EFE80, 6, at::ftCo_8009D074>, rk::none},
    {at::ftPv_SpecialN_800EFF38, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800EFF9C, plain_hat_attach<at::ftPv_SpecialN_800EFF9C, 7, at::ftCo_8009D704>, rk::none},
    {at::ftPv_SpecialN_800F0054, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F00B8, plain_hat_attach<at::ftPv_SpecialN_800F00B8, 8>, rk::none},
    {at::ftPv_SpecialN_800F0168, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F01C4, plain_hat_attach<at::ftPv_SpecialN_800F01C4, 9>, rk::none},
    {at::ftPv_SpecialN_800F0274, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F02D0, plain_hat_attach<at::ftPv_SpecialN_800F02D0, 10>, rk::none},
    {at::ftPv_SpecialN_800F0380, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F03DC, plain_hat_attach<at::ftPv_SpecialN_800F03DC, 12, at::ftCo_8009D2A4>, rk::none},
    {at::ftPv_SpecialN_800F0494, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F04F8, plain_hat_attach<at::ftPv_SpecialN_800F04F8, 13>, rk::none},
    {at::ftPv_SpecialN_800F05A8, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F0604, plain_hat_attach<at::ftPv_SpecialN_800F0604, 14>, rk::none},
    {at::ftPv_SpecialN_800F06B4, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F0710, plain_hat_attach<at::ftPv_SpecialN_800F0710, 17>, rk::none},
    {at::ftPv_SpecialN_800F07C0, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F081C, plain_hat_attach<at::ftPv_SpecialN_800F081C, 18, at::ftCo_8009D920>, rk::none},
    {at::ftPv_SpecialN_800F08D4, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F0938, plain_hat_attach<at::ftPv_SpecialN_800F0938, 19, at::ftCo_8009D5EC>, rk::none},
    {at::ftPv_SpecialN_800F09F0, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F0A54, plain_hat_attach<at::ftPv_SpecialN_800F0A54, 20, at::ftCo_8009D18C>, rk::none},
    {at::ftPv_SpecialN_800F0B0C, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F0B70, plain_hat_attach<at::ftPv_SpecialN_800F0B70, 21>, rk::none},
    {at::ftPv_SpecialN_800F0C20, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F0C7C, plain_hat_attach<at::ftPv_SpecialN_800F0C7C, 23, at::ftCo_8009D3BC>, rk::none},
    {at::ftPv_SpecialN_800F0D34, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F0D98, plain_hat_attach<at::ftPv_SpecialN_800F0D98, 25>, rk::none},
    {at::ftPv_SpecialN_800F0E48, plain_hat_detach, rk::none},
    {at::ftPv_SpecialN_800F0EA4, plain_hat_attach<at::ftPv_SpecialN_800F0EA4, 26, at::ftCo_8009DA38>, rk::none},
    {at::ftPv_SpecialN_800F0F5C, plain_hat_detach_with_bones, rk::none},
    {at::ftPv_SpecialN_800F0FC0, skinned_hat_attach<at::ftPv_SpecialN_800F0FC0, 3>, rk::none},
    {at::ftPv_SpecialN_800F10A4, skinned_hat_detach<at::ftPv_SpecialN_800F10A4, 3>, rk::none},
    {at::ftPv_SpecialN_800F10D4, skinned_hat_attach<at::ftPv_SpecialN_800F10D4, 15>, rk::none},
    {at::ftPv_SpecialN_800F11AC, skinned_hat_detach<at::ftPv_SpecialN_800F11AC, 15>, rk::none},
    {at::ftPv_SpecialN_800F11F0, skinned_hat_attach<at::ftPv_SpecialN_800F11F0, 16>, rk::none},
    {at::ftPv_SpecialN_800F12C8, skinned_hat_detach<at::ftPv_SpecialN_800F12C8, 16>, rk::none},
    {at::ftPv_SpecialN_800F130C, skinned_hat_attach<at::ftPv_SpecialN_800F130C, 22>, rk::none},
    {at::ftPv_SpecialN_800F13F0, skinned_hat_detach<at::ftPv_SpecialN_800F13F0, 22>, rk::none},
    {at::ftPv_SpecialN_800F1420, ftPv_SpecialN_800F1420, rk::r3},
    {at::ftPv_SpecialN_800F14B4, skinned_hat_attach<at::ftPv_SpecialN_800F14B4, 24>, rk::none},
    {at::ftPv_SpecialN_800F15D8, skinned_hat_detach<at::ftPv_SpecialN_800F15D8, 24>, rk::none},
    {at::ftPv_SpecialN_Enter,
     neutral_special<at::ftPv_SpecialN_Enter, at::ftPv_Init_803C9DD0, at::ftPv_SpecialN_800F5F68>, rk::none},
    {at::ftPv_SpecialAirN_Enter,
     neutral_special<at::ftPv_SpecialAirN_Enter, at::ftPv_Init_803C9E54, at::ftPv_SpecialN_800F6070>, rk::none},
    {at::ftPv_SpecialN_800F16D0, ftPv_SpecialN_800F16D0, rk::none},
    {at::ftPv_SpecialN_800F190C, ftPv_SpecialN_800F190C, rk::none},
    {at::ftPv_SpecialN_800F19AC, copied_kind_clean_up<at::ftPv_SpecialN_800F19AC, at::ftPv_SpecialNSx_8010709C>,
     rk::none},
    {at::ftPv_SpecialN_800F1A8C, copied_kind_clean_up<at::ftPv_SpecialN_800F1A8C, at::ftPv_SpecialNSx_80107130>,
     rk::none},
    {at::ftPv_Init_UnkMotionStates3, ftPv_Init_UnkMotionStates3, rk::none},
    {at::ftPv_SpecialN_800F1BAC, ftPv_SpecialN_800F1BAC, rk::none},
    {at::fn_800F1CA0, copied_kind_in_set, rk::r3},
    {at::ftPv_SpecialN_800F1CD8, copied_kind_in_set, rk::r3},
    {at::ftPv_SpecialN_800F1D24, ftPv_SpecialN_800F1D24, rk::none},
    {at::ftPv_SpecialN_800F1DAC, ftPv_SpecialN_800F1DAC, rk::none},
    {at::ftPv_SpecialN_800F1F1C, ftPv_SpecialN_800F1F1C, rk::none},
};
// Checked when building: a new entry has to go in at its place by address.
static_assert(ascending(kPorts));

}  // namespace

// The table is constant, so this call is all the setup that the unit needs on the host side.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvel
