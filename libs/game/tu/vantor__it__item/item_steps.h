/*
 * Gives the item ports one way to reach guest code and guest memory. A port takes its arguments
 * from the guest registers, turns the GObj into a record address with item_of, and reads fields
 * and flag bits at offsets from it. Calls name both ends by guest address, the caller as the
 * template argument Self and the callee as a constant from at, while K tells apart several sites
 * in one caller. A kind's behaviour comes through logic_slot, whose word goes to call_callback_of
 * after a test for 0. The helpers keep no state of their own: what lasts is in guest memory or in
 * the registers of Cpu.
 */
#pragma once
// What the item core's files share: the guest addresses they call, the
// guest data they read, the record accessors, the callback and destruction
// steps, the inline joint steps with the unit's assert texts, and the ports
// that one file calls in another.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace at {
// Each address in this first group has a port of the same name declared at the end of the header.
// The at prefix tells them apart: at::Item_80269DC8 is a number for call_from, Item_80269DC8 is
// the function.
constexpr u32 Item_80266F3C = 0x80266F3C;
constexpr u32 Item_80266F70 = 0x80266F70;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 Item_80267130 = 0x80267130;
constexpr u32 Item_80267454 = 0x80267454;
constexpr u32 Item_802674AC = 0x802674AC;
constexpr u32 Item_802675A8 = 0x802675A8;
constexpr u32 Item_802676F4 = 0x802676F4;
constexpr u32 Item_8026784C = 0x8026784C;
constexpr u32 Item_80267978 = 0x80267978;
constexpr u32 Item_80267AA8 = 0x80267AA8;
constexpr u32 Item_802680CC = 0x802680CC;
constexpr u32 Item_8026814C = 0x8026814C;
constexpr u32 Item_802682F0 = 0x802682F0;
constexpr u32 Item_8026849C = 0x8026849C;
constexpr u32 Item_80268560 = 0x80268560;
constexpr u32 Item_8026862C = 0x8026862C;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268B5C = 0x80268B5C;
constexpr u32 Item_80268B9C = 0x80268B9C;
constexpr u32 Item_80268BE0 = 0x80268BE0;
constexpr u32 Item_80268D34 = 0x80268D34;
constexpr u32 Item_80268DD4 = 0x80268DD4;
constexpr u32 Item_80268E40 = 0x80268E40;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802693E4 = 0x802693E4;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_80269528 = 0x80269528;
constexpr u32 Item_802696CC = 0x802696CC;
constexpr u32 Item_802697D4 = 0x802697D4;
constexpr u32 Item_80269978 = 0x80269978;
constexpr u32 Item_80269A9C = 0x80269A9C;
constexpr u32 Item_80269B60 = 0x80269B60;
constexpr u32 Item_80269BE4 = 0x80269BE4;
constexpr u32 Item_80269C5C = 0x80269C5C;
constexpr u32 Item_80269CA0 = 0x80269CA0;
constexpr u32 Item_80269CC4 = 0x80269CC4;
constexpr u32 Item_80269DC8 = 0x80269DC8;
constexpr u32 Item_80269F14 = 0x80269F14;
constexpr u32 Item_8026A0A0 = 0x8026A0A0;
constexpr u32 Item_8026A0FC = 0x8026A0FC;
constexpr u32 Item_8026A158 = 0x8026A158;
constexpr u32 Item_8026A1E8 = 0x8026A1E8;
constexpr u32 Item_8026A294 = 0x8026A294;
constexpr u32 Item_8026A788 = 0x8026A788;
constexpr u32 Item_8026A810 = 0x8026A810;
constexpr u32 Item_8026A848 = 0x8026A848;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 Item_8026AC74 = 0x8026AC74;
constexpr u32 Item_8026AD20 = 0x8026AD20;
constexpr u32 Item_8026ADC0 = 0x8026ADC0;
constexpr u32 Item_OnUserDataRemove = 0x8026AE10;
constexpr u32 Item_8026AE60 = 0x8026AE60;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 Item_8026AFA0 = 0x8026AFA0;
constexpr u32 Item_8026B034 = 0x8026B034;
constexpr u32 Item_8026B074 = 0x8026B074;
constexpr u32 Item_8026B0B4 = 0x8026B0B4;
constexpr u32 Item_IsGrabbable = 0x8026B1A4;

// The functions from here to the data addresses have no port declared in this header and are named
// by address only.
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 lbAudioAx_800233EC = 0x800233EC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;
constexpr u32 Camera_80029044 = 0x80029044;
constexpr u32 Camera_800290D4 = 0x800290D4;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efAsync_QueueFlush = 0x80067624;
constexpr u32 efAsync_QueueClear = 0x80067688;
constexpr u32 ftLib_ReleaseItem = 0x80086724;
constexpr u32 ftLib_ClearHeldSpecialItem = 0x80086764;
constexpr u32 ftLib_IsHoldingItem = 0x800867A0;
constexpr u32 ftLib_GetHeldSpecialItem = 0x800867CC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetTeam = 0x80086EB4;
constexpr u32 ftLib_IncFighterRefCount = 0x8008702C;
constexpr u32 ftLib_DecFighterRefCount = 0x80087050;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 gm_8016AE80 = 0x8016AE80;
constexpr u32 gm_8017E068 = 0x8017E068;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 db_ShowItemPickupRange = 0x80225B20;
constexpr u32 db_80225D64 = 0x80225D64;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 it_8026B390 = 0x8026B390;
// Takes a damage amount and leaves its answer in f1, unlike the calls whose answer is read from
// r3.
constexpr u32 it_8026B424 = 0x8026B424;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 itGetTeamId = 0x8026B7B0;
constexpr u32 it_8026BDCC = 0x8026BDCC;
constexpr u32 it_8026C368 = 0x8026C368;
constexpr u32 it_8026D604 = 0x8026D604;
constexpr u32 it_8026F9A0 = 0x8026F9A0;
constexpr u32 it_802701BC = 0x802701BC;
constexpr u32 it_802703E8 = 0x802703E8;
constexpr u32 it_802706D0 = 0x802706D0;
constexpr u32 it_80270E30 = 0x80270E30;
constexpr u32 it_8027137C = 0x8027137C;
constexpr u32 it_8027146C = 0x8027146C;
constexpr u32 it_802714C0 = 0x802714C0;
constexpr u32 it_80271508 = 0x80271508;
constexpr u32 it_8027163C = 0x8027163C;
constexpr u32 it_80271A58 = 0x80271A58;
constexpr u32 it_802721B8 = 0x802721B8;
constexpr u32 it_80272280 = 0x80272280;
constexpr u32 it_80272298 = 0x80272298;
constexpr u32 it_802722B0 = 0x802722B0;
constexpr u32 it_80272304 = 0x80272304;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_802728C8 = 0x802728C8;
// Asked about a linked GObj before its record is treated as an item's; an answer of 0 stops the
// pause from being passed on.
constexpr u32 it_80272D1C = 0x80272D1C;
constexpr u32 it_80273168 = 0x80273168;
constexpr u32 it_802731A4 = 0x802731A4;
constexpr u32 it_802731E0 = 0x802731E0;
constexpr u32 it_8027327C = 0x8027327C;
constexpr u32 it_8027346C = 0x8027346C;
constexpr u32 it_80273484 = 0x80273484;
constexpr u32 it_80273500 = 0x80273500;
constexpr u32 it_80273748 = 0x80273748;
constexpr u32 it_80273B50 = 0x80273B50;
constexpr u32 it_80274198 = 0x80274198;
constexpr u32 it_802741F4 = 0x802741F4;
constexpr u32 it_802742F4 = 0x802742F4;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80274A64 = 0x80274A64;
constexpr u32 it_80274C78 = 0x80274C78;
constexpr u32 it_80274DAC = 0x80274DAC;
constexpr u32 it_80274EE8 = 0x80274EE8;
constexpr u32 it_80274EF8 = 0x80274EF8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275390 = 0x80275390;
constexpr u32 it_802753BC = 0x802753BC;
constexpr u32 it_802753DC = 0x802753DC;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_80275504 = 0x80275504;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_8027574C = 0x8027574C;
constexpr u32 it_80275E98 = 0x80275E98;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027737C = 0x8027737C;
constexpr u32 it_8027870C = 0x8027870C;
constexpr u32 it_802799E4 = 0x802799E4;
constexpr u32 it_80279B64 = 0x80279B64;
constexpr u32 it_80279B88 = 0x80279B88;
constexpr u32 it_80279BBC = 0x80279BBC;
constexpr u32 it_80279BE0 = 0x80279BE0;
constexpr u32 it_8027B0C4 = 0x8027B0C4;
// The runtime's conversion from floating point to unsigned: it takes f1, drops the fraction and
// answers in r3. Any rounding has to be added before the call.
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;

constexpr u32 it_803F1418 = 0x803F1418;
constexpr u32 it_803F14C4 = 0x803F14C4;
constexpr u32 it_803F2310 = 0x803F2310;
constexpr u32 it_803F23CC = 0x803F23CC;
constexpr u32 it_803F2F28 = 0x803F2F28;
constexpr u32 it_803F3100 = 0x803F3100;
constexpr u32 it_803F4CA8 = 0x803F4CA8;
constexpr u32 it_803F4D20 = 0x803F4D20;
constexpr u32 it_mobj = 0x803F1F90;
constexpr u32 item_alloc_data = 0x804A0BE0;
constexpr u32 item_dynamic_bones_alloc_data = 0x804A0C0C;
constexpr u32 item_link_alloc_data = 0x804A0C38;
// Used as a base address directly: class_counter adds a byte offset to it without loading anything
// first.
constexpr u32 Item_804A0C64 = 0x804A0C64;
constexpr u32 Item_804A0CCC = 0x804A0CCC;
constexpr u32 Item_804A0E24 = 0x804A0E24;
constexpr u32 it_804A0E30 = 0x804A0E30;
constexpr u32 it_804A0E50 = 0x804A0E50;
constexpr u32 it_804A0E60 = 0x804A0E60;
constexpr u32 it_804A0F60 = 0x804A0F60;
constexpr u32 it_804D6D00 = 0x804D6D00;
constexpr u32 it_804D6D04 = 0x804D6D04;
constexpr u32 it_804D6D08 = 0x804D6D08;
constexpr u32 it_804D6D0C = 0x804D6D0C;
constexpr u32 it_804D6D10 = 0x804D6D10;
constexpr u32 it_804D6D14 = 0x804D6D14;
constexpr u32 it_804D6D24 = 0x804D6D24;
// The word here is a pointer, so the record behind it takes one load more. Use common_data instead
// of adding offsets to this address.
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 it_804D6D30 = 0x804D6D30;
constexpr u32 it_804D6D38 = 0x804D6D38;
// An odd address, so a word or halfword read here would be unaligned.
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace it = item;

// Guest data of the unit: assert texts, format strings, constants.
namespace data {
// These are guest addresses, not host strings, so they can be handed to guest code but not used as
// C++ text.
constexpr u32 kSourceFile = 0x804D5148;
constexpr u32 kNullJoint = 0x804D5150;
constexpr u32 kNullScale = 0x803F11D4;
constexpr u32 kNullTranslate = 0x803F11D8;
constexpr u32 kQuaternion = 0x803F11B0;
constexpr u32 kNoKindDataFormat = 0x803F1280;
constexpr u32 kKindDataFile = 0x804D5158;
constexpr u32 kKindDataExpression = 0x804D5160;
constexpr u32 kNotItemFormat = 0x803F12B4;
constexpr u32 kClassJumpTable = 0x803F124C;
// Both offsets lead to the same base: 0x804DC638 plus 0x33A8 and 0x804DC640 plus 0x33A0 are each
// 0x804DF9E0.
constexpr u32 kExpiryDefault = 0x804DC638;  // r2-0x33A8, also the spin-speed rest value
// Read as a double of eight bytes by unsigned_to_single, not as a single.
constexpr u32 kUnsignedBias = 0x804DC640;   // r2-0x33A0
}  // namespace data

inline constexpr JointHeaderTexts kJointTexts{data::kSourceFile, data::kNullJoint, data::kQuaternion};
// The scale and translation setters pass their line and the one after it, so 760 stands for 760
// and 761, and 916 for 916 and 917. The rotation passes 660 alone.
inline constexpr u32 kJointScaleLine = 760;
inline constexpr u32 kJointTranslateLine = 916;
inline constexpr u32 kJointRotateLine = 660;

// The double value. The degree conversion in the shield step uses the single 3.1415927410125732
// instead; the two differ from the eighth digit on, so exchanging them can change a result in its
// last bits.
inline constexpr f64 kPi = 3.141592653589793;
// Valid classes are 0 to 12; this is the first value outside.
inline constexpr u32 kItemClassCount = 13;

// Makes no test of its own, so a GObj word that may be 0 is tested first, as the pause steps do
// with the linked one.
inline u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
inline u32 jobj_of(Cpu& cpu, u32 gobj) { return gobj_object(cpu, gobj); }
// Loads the pointer anew on each call, so no copy of it can go stale between guest calls.
inline u32 common_data(Cpu& cpu) { return word(cpu, at::it_804D6D28); }
inline bool has(Cpu& cpu, u32 item, FlagBit bit) { return flag(cpu, item, bit); }
// Two loads: the record gives the address of the kind's table, and the slot is a byte offset into
// that table, not an index. A result of 0 means the kind has no such callback.
inline u32 logic_slot(Cpu& cpu, u32 item, u32 slot) { return word(cpu, word(cpu, item + it::logic) + slot); }

// A callback word of the record called with r3 = the GObj; the answer in r3.
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 call_callback_of(Cpu& cpu, u32 callback, u32 gobj) {
  // The callback word must not be 0, which callers test beforehand. r3 is overwritten twice, first
  // by the GObj and then by the answer, so a port must take its own argument out of r3 before
  // coming here.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Self, K>(cpu, callback);
  return cpu.regs.gpr[3];
}

// destroy_reason, then the destruction.
template <u32 Self, u32 K = rt::kSoleSite>
inline void destroy_for(Cpu& cpu, u32 gobj, u32 item, u32 reason) {
  // Stored before the call because Item_8026A8EC is passed the GObj alone; the record is the only
  // way for the reason to travel with it.
  set_word(cpu, item + it::destroy_reason, reason);
  call_from<Self, at::Item_8026A8EC, K>(cpu, {gobj});
}

// The unsigned word converted to single as the guest's idiom does, through
// the frame slot at sp + offset.
inline f64 unsigned_to_single(Cpu& cpu, u32 slot, u32 value) {
  // The usual PowerPC idiom: the value forms the low word of a double whose high word makes it
  // 2^52 plus the value, and subtracting 2^52 leaves the value. For 5 that is 4503599627370501
  // minus 4503599627370496. The slot needs eight writable bytes.
  const f64 d = magic_double(cpu, slot, value, WordOrder::high_first);
  // The difference is rounded to single, so whole numbers above 2^24 may change: 16777217 becomes
  // 16777216.
  return ppc::fsubs(d, sda2_f64(cpu, data::kUnsignedBias));
}

// The turn to `facing` of the root joint when the item asks for it.
template <u32 Self, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void turn_to_facing(Cpu& cpu, u32 jobj, u32 item) {
  // Without the flag the joint keeps the rotation it has; nothing is reset.
  if (!has(cpu, item, it::turn_to_facing)) return;
  // A quarter turn times the facing: 1 gives about 1.5708 and -1 gives about -1.5708. The product
  // is made in double and rounded to single once, at the end.
  const f64 a = ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, item + it::facing)));
  set_joint_euler<Self, K, AssertK>(cpu, kJointTexts, jobj, 1, a, kJointRotateLine);
}

// The uniform scale into the joint through the three singles at `slot`,
// stored z, y, x.
template <u32 Self, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_uniform_scale(Cpu& cpu, u32 jobj, f64 s, u32 slot) {
  // The slot must offer twelve writable bytes of guest memory. Although z is written first, the
  // vector lies in the order x, y, z from the slot's address up.
  store_f32(cpu, slot + 8, s);
  store_f32(cpu, slot + 4, s);
  store_f32(cpu, slot, s);
  // The setter takes the vector by guest address, so the three stores above have to come before
  // it.
  set_joint_vector3<Self, K, AssertK>(cpu, kJointTexts, jobj, tul_jobj::scale, slot, kJointScaleLine, kJointScaleLine + 1,
                             data::kNullScale);
}

// Here the vector is a guest address supplied by the caller and already filled with three singles,
// so no slot is needed.
template <u32 Self, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_translation(Cpu& cpu, u32 jobj, u32 vector) {
  set_joint_vector3<Self, K, AssertK>(cpu, kJointTexts, jobj, tul_jobj::translate, vector, kJointTranslateLine,
                             kJointTranslateLine + 1, data::kNullTranslate);
}

// The counter word of a class in Item_804A0C64, 0 for a class outside 0..12.
inline u32 class_counter(u32 item_class) {
  // The comparison is unsigned, so a class of -1 counts as 0xFFFFFFFF and also yields 0. Callers
  // have to test for 0 before using the result as an address.
  return item_class < kItemClassCount ? at::Item_804A0C64 + item_class_counters::kCounter[item_class] : 0;
}

// The release of a held item by its fighter, in Item_8026A848 and inline in
// the destruction: the special-item slot for class 8 (but four kinds), the
// hand otherwise.
template <u32 Self>
inline void release_from_fighter(Cpu& cpu, u32 gobj, u32 fighter) {
  // Lets go only of what the fighter really has: both paths first check that this very item is
  // held and do nothing otherwise.
  const u32 item = item_of(cpu, gobj);
  if (word(cpu, item + it::item_class) == 8) {
    const auto kind_is = [&](u32 k) { return word(cpu, item_of(cpu, gobj) + it::kind) == k; };
    // Kinds 58, 59, 99 and 103 are of class 8 as well but fall through to the hand check below.
    if (!kind_is(58) && !kind_is(59) && !kind_is(99) && !kind_is(103)) {
      // The slot may hold a different item by now; comparing it with this GObj keeps that one from
      // being cleared.
      if (call_from<Self, at::ftLib_GetHeldSpecialItem>(cpu, {fighter}) == gobj)
        call_from<Self, at::ftLib_ClearHeldSpecialItem>(cpu, {fighter});
      // Leaves even when nothing was cleared, so an item of the special slot is never looked for
      // in the hand.
      return;
    }
  }
  if (call_from<Self, at::ftLib_IsHoldingItem>(cpu, {fighter, gobj}) != 0)
    call_from<Self, at::ftLib_ReleaseItem>(cpu, {fighter, gobj});
}

// The ports, by file.
// create.cpp
void Item_80266F3C(Cpu& cpu);
// The ports share one signature because arguments and answers travel in the guest registers of
// Cpu, not in C++ parameters. What a port expects in r3 has to be learned from its body.
void Item_80266F70(Cpu& cpu);
void Item_80266FA8(Cpu& cpu);
void Item_80266FCC(Cpu& cpu);
void Item_80267130(Cpu& cpu);
void Item_80267454(Cpu& cpu);
void Item_802674AC(Cpu& cpu);
void Item_8026784C(Cpu& cpu);
void Item_8026862C(Cpu& cpu);
void Item_80268B18(Cpu& cpu);
void Item_80268B5C(Cpu& cpu);
void Item_80268B9C(Cpu& cpu);
// model.cpp
void Item_802680CC(Cpu& cpu);
void Item_8026814C(Cpu& cpu);
void Item_802682F0(Cpu& cpu);
void Item_8026849C(Cpu& cpu);
void Item_80268560(Cpu& cpu);
// record_init.cpp
void Item_80267978(Cpu& cpu);
void Item_80267AA8(Cpu& cpu);
void Item_8026A810(Cpu& cpu);
void Item_8026AE60(Cpu& cpu);
// state.cpp
void Item_80268BE0(Cpu& cpu);
void Item_80268D34(Cpu& cpu);
void Item_80268DD4(Cpu& cpu);
void Item_80268E40(Cpu& cpu);
void Item_80268E5C(Cpu& cpu);
void Item_802694CC(Cpu& cpu);
// procs.cpp
void Item_802693E4(Cpu& cpu);
void Item_80269528(Cpu& cpu);
void Item_802696CC(Cpu& cpu);
void Item_802697D4(Cpu& cpu);
void Item_80269978(Cpu& cpu);
void Item_80269A9C(Cpu& cpu);
void Item_80269B60(Cpu& cpu);
void Item_80269BE4(Cpu& cpu);
void Item_80269C5C(Cpu& cpu);
void Item_8026A788(Cpu& cpu);
void Item_8026ADC0(Cpu& cpu);
// hits.cpp
void Item_80269CA0(Cpu& cpu);
void Item_80269CC4(Cpu& cpu);
// Answers in r3: 1 means the item was destroyed and its record must not be touched again.
// Item_80269F14 follows the same rule.
void Item_80269DC8(Cpu& cpu);
void Item_80269F14(Cpu& cpu);
void Item_8026A0A0(Cpu& cpu);
void Item_8026A0FC(Cpu& cpu);
// Does not test whether the item is already frozen; a caller that must not repeat the enter
// callback checks that first.
void Item_8026A158(Cpu& cpu);
void Item_8026A1E8(Cpu& cpu);
// Leaves no answer about destruction in r3, unlike the two steps it calls for shield hits and
// takeover.
void Item_8026A294(Cpu& cpu);
// life.cpp
void Item_802675A8(Cpu& cpu);
void Item_802676F4(Cpu& cpu);
void Item_8026A848(Cpu& cpu);
// The hit steps reach this through destroy_for, so that destroy_reason is in the record before it
// runs.
void Item_8026A8EC(Cpu& cpu);
void Item_8026AB54(Cpu& cpu);
void Item_8026ABD8(Cpu& cpu);
void Item_8026AC74(Cpu& cpu);
void Item_8026AD20(Cpu& cpu);
void Item_OnUserDataRemove(Cpu& cpu);
void Item_IsGrabbable(Cpu& cpu);
// sounds.cpp
void Item_8026AE84(Cpu& cpu);
void Item_8026AF0C(Cpu& cpu);
void Item_8026AFA0(Cpu& cpu);
void Item_8026B034(Cpu& cpu);
void Item_8026B074(Cpu& cpu);
void Item_8026B0B4(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_it_item
