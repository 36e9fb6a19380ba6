// The item helper library: hit-capsule switching, lookups and joints,
// visibility and scale, velocity and facing, model replacement, holding,
// pickup and release, spin, bounces and the stomp range, flags and timers,
// and the item's bursts, sounds, rumble and joint ties.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/hit_capsule.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_it_2725 {
namespace {

namespace at {
// Guest addresses. The function ones serve as call_from targets and as keys of the port table, so
// a wrong digit here sends a call or a registration to other code.
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_80024DC4 = 0x80024DC4;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetScale = 0x80086A0C;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_StartItemRumble = 0x80086D40;
constexpr u32 ftLib_StartItemRumbleAll = 0x80086DC4;
constexpr u32 ftLib_StopItemRumble = 0x80086E68;
constexpr u32 ftLib_GetTeam = 0x80086EB4;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 db_ShowEnemyStompRange = 0x80225B0C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_802680CC = 0x802680CC;
constexpr u32 Item_8026849C = 0x8026849C;
constexpr u32 Item_802697D4 = 0x802697D4;
constexpr u32 Item_80269978 = 0x80269978;
constexpr u32 Item_8026A848 = 0x8026A848;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026AFA0 = 0x8026AFA0;
constexpr u32 Item_8026B074 = 0x8026B074;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B6C8 = 0x8026B6C8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026BBCC = 0x8026BBCC;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8027129C = 0x8027129C;
constexpr u32 it_80272560 = 0x80272560;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272674 = 0x80272674;
constexpr u32 it_80272784 = 0x80272784;
constexpr u32 it_80272818 = 0x80272818;
constexpr u32 it_80272828 = 0x80272828;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272A60 = 0x80272A60;
constexpr u32 it_80272AC4 = 0x80272AC4;
constexpr u32 it_80272B40 = 0x80272B40;
constexpr u32 it_80272BA4 = 0x80272BA4;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80272C90 = 0x80272C90;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80272D1C = 0x80272D1C;
constexpr u32 it_80272D40 = 0x80272D40;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80272DE4 = 0x80272DE4;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80273168 = 0x80273168;
constexpr u32 it_802731A4 = 0x802731A4;
constexpr u32 it_802731E0 = 0x802731E0;
constexpr u32 it_8027321C = 0x8027321C;
constexpr u32 it_8027327C = 0x8027327C;
constexpr u32 it_802732E4 = 0x802732E4;
constexpr u32 it_80273318 = 0x80273318;
constexpr u32 it_80273408 = 0x80273408;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027346C = 0x8027346C;
constexpr u32 it_80273484 = 0x80273484;
constexpr u32 it_8027349C = 0x8027349C;
constexpr u32 it_802734B4 = 0x802734B4;
constexpr u32 it_80273500 = 0x80273500;
constexpr u32 it_80273598 = 0x80273598;
constexpr u32 it_80273600 = 0x80273600;
constexpr u32 it_80273648 = 0x80273648;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80273748 = 0x80273748;
constexpr u32 it_80273B50 = 0x80273B50;
constexpr u32 it_80273F34 = 0x80273F34;
constexpr u32 it_80274198 = 0x80274198;
constexpr u32 it_802741F4 = 0x802741F4;
constexpr u32 it_80274250 = 0x80274250;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_802742F4 = 0x802742F4;
constexpr u32 it_80274484 = 0x80274484;
constexpr u32 it_80274574 = 0x80274574;
constexpr u32 it_80274594 = 0x80274594;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_802746F8 = 0x802746F8;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80274990 = 0x80274990;
constexpr u32 it_80274A64 = 0x80274A64;
constexpr u32 it_80274C60 = 0x80274C60;
constexpr u32 it_80274C78 = 0x80274C78;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_80274D04 = 0x80274D04;
constexpr u32 it_80274D6C = 0x80274D6C;
constexpr u32 it_80274DAC = 0x80274DAC;
constexpr u32 it_80274DFC = 0x80274DFC;
constexpr u32 it_80274E44 = 0x80274E44;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_80274EE8 = 0x80274EE8;
constexpr u32 it_80274EF8 = 0x80274EF8;
constexpr u32 it_80274F10 = 0x80274F10;
constexpr u32 it_80274F28 = 0x80274F28;
constexpr u32 it_80274F48 = 0x80274F48;
constexpr u32 it_80274FDC = 0x80274FDC;
constexpr u32 it_80275070 = 0x80275070;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275174 = 0x80275174;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802751D8 = 0x802751D8;
constexpr u32 it_80275210 = 0x80275210;
constexpr u32 it_80275228 = 0x80275228;
constexpr u32 it_80275240 = 0x80275240;
constexpr u32 it_80275258 = 0x80275258;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_80275288 = 0x80275288;
constexpr u32 it_802752D8 = 0x802752D8;
constexpr u32 it_80275328 = 0x80275328;
constexpr u32 it_80275390 = 0x80275390;
constexpr u32 it_802753BC = 0x802753BC;
constexpr u32 it_80275534 = 0x80275534;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802758D4 = 0x802758D4;
constexpr u32 it_80275BC8 = 0x80275BC8;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802787B4 = 0x802787B4;
constexpr u32 it_80279BBC = 0x80279BBC;
constexpr u32 it_8027B070 = 0x8027B070;
constexpr u32 it_8027B378 = 0x8027B378;
constexpr u32 it_8027B4A4 = 0x8027B4A4;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObjObject_80390B0C = 0x80390B0C;
// This word, it_804D6D0C, it_804D6D28 and TUL_GObjPLinkHead are data, not code: they are reached
// through sda_address and then read or written as words.
constexpr u32 it_804D6D08 = 0x804D6D08;
constexpr u32 it_804D6D0C = 0x804D6D0C;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace it = item;
namespace hc = hit_capsule;
namespace jo = tul_jobj;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kTexts{0x804D5188, 0x804D5190, 0x803F1F0C};
constexpr u32 kScaleExpression = 0x803F1F30;
constexpr u32 kTranslationExpression = 0x803F1F00;

// Fields of the kind's model data and its model descriptor.
constexpr u32 kModelAnimTable = 0x0C;
// Word of the model data that it_80272818 follows: it holds a pointer, and the first word behind
// that pointer is the result.
constexpr u32 kModelFirstWord = 0x04;
constexpr u32 kModelDescriptor = 0x10;
// Nonzero makes joint_by_index read the item's joint table; zero makes it count first-child steps
// from the root.
constexpr u32 kDescUsesJointTable = 0x04;
constexpr u32 kDescHeldJoint = 0x08;
constexpr u32 kDescSpinDepth = 0x0C;  // u8, the depth in its top two bits
// Fields of the common attributes and of the common item data.
constexpr u32 kAttrReleaseFactor = 0x04;
constexpr u32 kCommonPickupFrames = 0x30;
constexpr u32 kCommonFlickerPeriod = 0x44;
constexpr u32 kCommonCountdownFactor = 0x4C;
constexpr u32 kCommonVictimBounceX = 0x58;
constexpr u32 kCommonVictimBounceY = 0x5C;
constexpr u32 kCommonVictimBounceAdd = 0x60;
constexpr u32 kCommonCountdown = 0xF8;
// The collision record's box words the stomp range is built from.
constexpr u32 kCollBoxD = 0x420, kCollBoxA = 0x42C, kCollBoxB = 0x430, kCollBoxC = 0x434;
// Item fields the record names by offset only.
constexpr u32 kStompRange = 0xB54;
// Alias for the vector handed to lbVector_Mirror in the shield bounce; the record knows the same
// field as bounce_dir.
constexpr u32 kShieldMirror = it::bounce_dir;
// Alias for the word that it_80273F34 raises by one on each release; the record knows the same
// field as break_counter.
constexpr u32 kRelease = it::break_counter;
constexpr u32 kItemListLink = 0x24;  // the items' process list, 9, as a word offset

// The item's flag bits this unit changes.
constexpr FlagBit kCapsulesOn = it::state_change_capsules;
constexpr FlagBit kStompRangeOn = it::xDD0_80;
constexpr FlagBit kSoundOff = it::no_hold_sounds;
constexpr FlagBit kEffectPending = it::records_hit_pause_damage;
constexpr FlagBit kReleased = it::speed_damage;
constexpr FlagBit kStepsOutsideFrame = it::blast_check;
constexpr FlagBit kColourOnPickup = it::expiry_runs;

// Value of a gobj's 16-bit classifier that is_item accepts as an item.
constexpr u16 kItemClass = 6;
// The player slots that held the item, a field of the flag word.
constexpr u32 kHolderSlotsBit = 15;
// The field is four bits wide, so the pickup code can record slots 0 to 3; a bit for a higher slot
// is masked off.
constexpr u32 kHolderSlotsBits = 4;
constexpr u32 kHideFlag = jo::JObjFlagHidden;
// These values are kept as single-precision bit patterns and widened by single(). A double literal
// such as 0.01 would differ from the widened single in its low bits and change the rounded
// products.
constexpr u32 kSmallSpeed = 0x3727C5AC;  // 1e-5
constexpr u32 kSpinPercent = 0x3C23D70A;  // 0.01
constexpr u32 kDegree = 0x3C8EFA35;       // pi / 180
constexpr f64 kPi = 3.141592653589793;
constexpr u32 kSoundVolume = 0x7F;
constexpr u32 kSoundPan = 0x40;

// Widening from single to double is exact, so arithmetic that starts from this value matches a
// guest register loaded from a 32-bit float.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 r3_item(Cpu& cpu) { return item_of(cpu, cpu.regs.gpr[3]); }
// Plain address arithmetic without a bound check: i must be below kHitboxCount, or the result
// points past the capsule array into other item fields.
u32 capsule(u32 ip, u32 i) { return ip + it::hitboxes + i * it::kHitboxSize; }
u32 common_data(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::it_804D6D28)); }
// Follows item_data to the model data, then to the model descriptor, and reads the held joint's
// index there. No step tests for null, so the item needs its model data in place.
u32 held_joint_index(Cpu& cpu, u32 ip) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + kModelDescriptor) + kDescHeldJoint);
}
u32 model_descriptor_field(Cpu& cpu, u32 ip, u32 field) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + kModelDescriptor) + field);
}
// A null joint gives null again, which lets the loops that call this run past the end of a chain
// and finish with 0 instead of reading through address 0.
u32 first_child_or_null(Cpu& cpu, u32 joint) { return joint == 0 ? 0 : rt::read32(cpu, joint + jo::child); }
void return_word(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value; }
void store_zero(Cpu& cpu, u32 addr) { rt::write32(cpu, addr, 0); }
// A Vec3 cleared last component first, as the guest's stores go.
void clear_vec3(Cpu& cpu, u32 addr) {
  store_zero(cpu, addr + 8);
  store_zero(cpu, addr + 4);
  store_zero(cpu, addr);
}

// ---- Inline joint steps of the unit ----

// The item's joint n: from the joint table, or n first-child steps from the root.
u32 joint_by_index(Cpu& cpu, u32 gobj, i32 n) {
  const u32 ip = item_of(cpu, gobj);
  u32 joint = gobj_object(cpu, gobj);
  // With a joint table, n indexes an array of 4-byte joint pointers directly, so n = 3 reads the
  // word at offset 12. There is no bound check, and n must not be negative here because it is cast
  // to unsigned.
  if (model_descriptor_field(cpu, ip, kDescUsesJointTable) != 0)
    return rt::read32(cpu, rt::read32(cpu, ip + it::joint_table) + 4 * u32(n));
  // Without a table, n counts levels down. n = 2 gives the root's first child's first child, n = 0
  // or less gives the root, and a chain that ends early gives 0.
  for (; n >= 1; --n) joint = first_child_or_null(cpu, joint);
  return joint;
}

// The spin joint: the root's first child as many times as the descriptor says.
u32 spin_joint(Cpu& cpu, u32 gobj) {
  u32 joint = gobj_object(cpu, gobj);
  // Shifting the byte right by 6 keeps its top two bits, so the depth is 0 to 3: 0x80 gives 2 and
  // 0x3F gives 0, which means the root itself spins.
  const u32 depth = rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, item_of(cpu, gobj) + it::item_data) +
                                                    kModelDescriptor) + kDescSpinDepth) >> 6;
  for (u32 i = 0; i < depth; ++i) joint = first_child_or_null(cpu, joint);
  return joint;
}

// The spin axis field: 1 X, 2 or 3 Y, 0 Z, as a rotation index 0, 1, 2.
u32 spin_axis(Cpu& cpu, u32 ip) {
  // The result does double duty: it picks the rotation component at jo::rotate + 4 * index and the
  // entry of the assert line tables below, so X, Y, Z must stay 0, 1, 2 in both.
  const u32 field = (rt::read32(cpu, ip + it::flags_dc8) & it::spin_axis_mask) >> it::spin_axis_shift;
  if (field == 0) return 2;
  return field == 1 ? 0 : 1;
}

// Source line numbers passed to the joint asserts, indexed by the result of spin_axis. Entry 1 of
// this first table, 660, also appears as a literal where a root joint is turned about Y.
constexpr u32 kRotationLines[3] = {639, 660, 681};
constexpr u32 kGetRotationLines[3] = {715, 730, 745};
constexpr u32 kAddRotationLines[3] = {1029, 1041, 1053};

// ---- Hit capsule switching ----

void refresh_capsules(Cpu& cpu, u32 gobj) {
  // Hands every capsule index to it_8027129C. The switching functions run it after they have
  // changed capsules, so it works on the new states.
  for (u32 i = 0; i < it::kHitboxCount; ++i) call_from<kBody, at::it_8027129C>(cpu, {gobj, i});
}

// Switches one capsule, the index in r4, through lbColl_80008428 and then refreshes all of them.
// hitbox_started is cleared although other capsules may still be on, while kCapsulesOn is left
// alone.
void it_80272560(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Arguments are copied into locals before the first call, here and in the functions below: the
  // PowerPC convention lets a callee overwrite r3 to r12, so gpr[3] can't be trusted to hold the
  // gobj afterwards.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::lbColl_80008428>(cpu, {capsule(ip, cpu.regs.gpr[4])});
  set_flag(cpu, ip, it::hitbox_started, false);
  refresh_capsules(cpu, gobj);
}

// The same switch for all capsules, so kCapsulesOn goes down as well. The refresh runs while both
// flags still have their old values, unlike in it_80272560, which clears hitbox_started first;
// keep the two orders apart.
void it_802725D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  for (u32 i = 0; i < it::kHitboxCount; ++i) call_from<kBody, at::lbColl_80008428>(cpu, {capsule(ip, i)});
  refresh_capsules(cpu, gobj);
  set_flag(cpu, ip, kCapsulesOn, false);
  set_flag(cpu, ip, it::hitbox_started, false);
}

// Counterpart of it_80272560 for one capsule, the index in r4. After lbColl_80008434 it sets
// kCapsulesOn and advances just this capsule's position state, where it_80272784 leaves that work
// to the refresh of all capsules.
void it_80272674(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 index = cpu.regs.gpr[4];
  u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::lbColl_80008434>(cpu, {capsule(ip, index)});
  set_flag(cpu, ip, kCapsulesOn, true);
  // The item pointer is read from the gobj again after the call, and the capsule address and state
  // are taken from that fresh value.
  ip = item_of(cpu, gobj);
  const u32 h = capsule(ip, index);
  const u32 state = rt::read32(cpu, h + hc::state);
  // Transforms the capsule's offset by its joint and leaves the result in pos. K numbers the call
  // site, because this body calls the same target from two places.
  const auto place = [&]<u32 K>() {
    call_from<kBody, at::lb_8000B1CC, K>(cpu, {rt::read32(cpu, h + hc::jobj), h + hc::offset, h + hc::pos});
  };
  // A capsule that already has a position: 2 moves on to 3, and 3 stays 3. States other than 1, 2
  // and 3 fall through with nothing changed.
  if (state == 2 || state == 3) {
    if (state == 2) rt::write32(cpu, h + hc::state, 3);
    // The old position has to be saved before the new one is computed. With pos at x = 5 and the
    // joint now giving 8, prev_pos ends at 5 and pos at 8; in the other order both would be 8 and
    // the movement would be lost.
    copy_words(cpu, h + hc::prev_pos, h + hc::pos, 12);
    place.template operator()<0>();
  } else if (state == 1) {
    // A capsule's first step runs the other way round: position first, then the copy, so prev_pos
    // equals pos and no movement from a stale position appears. The state then goes from 1 to 2,
    // and the next step takes the branch above.
    place.template operator()<1>();
    copy_words(cpu, h + hc::prev_pos, h + hc::pos, 12);
    rt::write32(cpu, h + hc::state, 2);
    set_flag(cpu, ip, it::hitbox_started, true);
  }
}

// Switches all capsules through lbColl_80008434. kCapsulesOn is set before the refresh, and
// hitbox_started is not touched in this body.
void it_80272784(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  for (u32 i = 0; i < it::kHitboxCount; ++i) call_from<kBody, at::lbColl_80008434>(cpu, {capsule(ip, i)});
  set_flag(cpu, ip, kCapsulesOn, true);
  refresh_capsules(cpu, gobj);
}

// ---- Lookups ----

void it_80272818(Cpu& cpu) {
  // r3 is the item record here, not its gobj. Two more reads follow: the model data's word at 4 is
  // a pointer, and the word it points to is returned.
  const u32 model = rt::read32(cpu, cpu.regs.gpr[3] + it::item_data);
  return_word(cpu, rt::read32(cpu, rt::read32(cpu, model + kModelFirstWord)));
}

void it_80272828(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  // The walk doesn't stop at a match, so the last item of that kind in the list wins: with matches
  // in second and fifth place the fifth is returned. An empty list or no match gives 0.
  u32 found = 0;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kItemListLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next))
    if (rt::read32(cpu, item_of(cpu, g) + it::kind) == kind) found = g;
  return_word(cpu, found);
}

void it_80272C6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // No return_word is needed: the callee's r3 is left in place and becomes this function's result,
  // which is why the port is listed with rk::r3.
  call_from<kBody, at::lb_8000B09C>(cpu, {gobj_object(cpu, cpu.regs.gpr[3])});
}

void it_80272C90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Looks up the held joint by passing its descriptor index to it_80272CC0, whose r3 is the
  // result. The item must have its model data, as the index is read through it.
  call_from<kBody, at::it_80272CC0>(cpu, {gobj, held_joint_index(cpu, item_of(cpu, gobj))});
}

void it_80272CC0(Cpu& cpu) { return_word(cpu, joint_by_index(cpu, cpu.regs.gpr[3], i32(cpu.regs.gpr[4]))); }

// Reads the gobj without a null test. Both callers rule out 0 first, so keep that order when using
// it elsewhere.
bool is_item(Cpu& cpu, u32 gobj) { return rt::read16(cpu, gobj + tul_gobj::classifier) == kItemClass; }

void it_80272D1C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  return_word(cpu, gobj != 0 && is_item(cpu, gobj) ? 1 : 0);
}

// Sorts a gobj into three classes: 0 for a fighter, 1 for an item, 2 for neither. The fighter
// query runs before the null test, so ftLib_IsFighter is also called with 0; a null gobj that is
// no fighter ends as 2.
void it_80272D40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {gobj}) != 0)
    return_word(cpu, 0);
  else if (gobj == 0)
    return_word(cpu, 2);
  else
    return_word(cpu, is_item(cpu, gobj) ? 1 : 2);
}

// ---- Visibility and joint scale ----

void it_802728C8(Cpu& cpu) {
  // Blinks the model by hiding the root's first child and its tree on some frames; the hide flag
  // is not set on the root itself.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 model = first_child_or_null(cpu, gobj_object(cpu, gobj));
  // The life timer is truncated to a whole number and hides the model when that is a multiple of
  // the period. With a period of 4, 12.7 becomes 12 and hides, while 11.2 becomes 11, leaves 3 and
  // shows.
  const u32 w = u32(ppc::truncate_to_i32(f32_at(cpu, item_of(cpu, gobj) + it::life_timer)));
  const u32 period = rt::read32(cpu, common_data(cpu) + kCommonFlickerPeriod);
  // A zero period would be a division by zero in C++, so the remainder is defined as w itself. The
  // model is then hidden just when the truncated timer is 0.
  const u32 rem = period == 0 ? w : w % period;
  if (rem == 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {model, kHideFlag});
  else
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {model, kHideFlag});
}

// Ends the blinking state by clearing the hide flag from the same first child that it_802728C8
// works on. Code that stops calling the flicker can need this, since the last flicker step may
// have left the model hidden.
void it_80272940(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {first_child_or_null(cpu, gobj_object(cpu, cpu.regs.gpr[3])), kHideFlag});
}

// r3 is a joint, not a gobj, and the flag change starts at that joint itself. Target decides
// between setting and clearing the hide flag.
template <u32 Target>
void joint_tree_flag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, Target>(cpu, {cpu.regs.gpr[3], kHideFlag});
}

// Adds f1 to the three scale components of the joint in r3, so (1, 1, 2) with 0.5 becomes (1.5,
// 1.5, 2.5). Each component is its own inline step with its own assert line, call-site number and
// dirty mark, hence the repeated null tests.
void it_80272DE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const f64 d = cpu.regs.fpr[1].ps0;
  if (j == 0) call_from<kBody, joint_step_calls::__assert, 0>(cpu, {kTexts.file, 1065, kTexts.null_joint});
  store_f32(cpu, j + jo::scale, ppc::fadds(f32_at(cpu, j + jo::scale), d));
  if (j != 0)
    jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, j);
  else
    call_from<kBody, joint_step_calls::__assert, 1>(cpu, {kTexts.file, 1077, kTexts.null_joint});
  store_f32(cpu, j + jo::scale + 4, ppc::fadds(f32_at(cpu, j + jo::scale + 4), d));
  if (j != 0)
    jobj_mark_mtx_dirty_if_clean<kBody, 1>(cpu, j);
  else
    call_from<kBody, joint_step_calls::__assert, 2>(cpu, {kTexts.file, 1089, kTexts.null_joint});
  store_f32(cpu, j + jo::scale + 8, ppc::fadds(f32_at(cpu, j + jo::scale + 8), d));
  jobj_mark_mtx_dirty_if_clean<kBody, 2>(cpu, j);
}

// Sets a uniform scale on the joint in r3: f1 is rounded to single and written to all three words
// of a stack vector, which set_joint_vector3 then copies to the joint. It replaces the scale,
// where it_80272DE4 adds to it.
void it_80272F7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // r1 is read after frame_enter, so the offsets below count from the opened frame. The vector at
  // 0x10 to 0x1B must stay inside the 40 bytes requested there.
  const u32 sp = cpu.regs.gpr[1];
  const f64 s = ppc::frsp(cpu.regs.fpr[1].ps0);
  for (const u32 o : {0x18u, 0x14u, 0x10u}) store_f32(cpu, sp + o, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, cpu.regs.gpr[3], jo::scale, sp + 0x10, 760, 761, kScaleExpression);
}

// ---- Hit effects, sounds and rumble ----

void play_item_sound(Cpu& cpu, u32 ip, u32 sound) {
  // The first argument is the item record, not the gobj. Volume and pan are fixed for all sounds
  // that go this way; the kSoundOff flag is not tested here, so callers that respect it must do so
  // themselves.
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
}

// Spawns one effect at the item's position, plays one sound and drops the pending-effect flag. The
// port table builds three functions from it that differ just in the two template numbers.
template <u32 Effect, u32 Sound>
void burst_at_item(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // In a variadic PowerPC call a condition register bit tells the callee whether floating-point
  // arguments are passed. None are here, so the flag is cleared right before the spawn.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {Effect, gobj, ip + it::pos});
  play_item_sound(cpu, ip, Sound);
  // it_80274C60 clears kEffectPending, the flag that it_80274C78 reports, so the burst is no
  // longer pending once it has been spawned.
  call_from<kBody, at::it_80274C60>(cpu, {gobj});
}

void it_80272AC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 where = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  // r4 points to an offset from the item. The add works on the caller's own vector, not on a copy,
  // and the same vector is then passed as the spawn position, so the caller must not expect its
  // offset back unchanged.
  call_from<kBody, at::lbVector_Add>(cpu, {where, ip + it::pos});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {1036, gobj, where});
  play_item_sound(cpu, ip, 0x74);
  call_from<kBody, at::it_80274C60>(cpu, {gobj});
}

// Field is the item offset that holds the sound id; pickup, drop and throw are the three uses in
// the port table. An item with kSoundOff stays silent.
template <u32 Field>
void event_sound(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = r3_item(cpu);
  if (!flag(cpu, ip, kSoundOff)) play_item_sound(cpu, ip, rt::read32(cpu, ip + Field));
}

void it_8027321C(Cpu& cpu) {
  constexpr u32 kFixedSoundKind = 158;
  constexpr u32 kFixedSoundBank = 154;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = r3_item(cpu);
  if (flag(cpu, ip, kSoundOff)) return;
  const u32 sound = rt::read32(cpu, ip + it::sfx_extra);
  // One item kind sends its extra sound through a different audio call with a fixed fourth
  // argument; the other kinds use the common path with the same volume and pan.
  if (rt::read32(cpu, ip + it::kind) == kFixedSoundKind)
    call_from<kBody, at::lbAudioAx_80023870>(cpu, {sound, kSoundVolume, kSoundPan, kFixedSoundBank});
  else
    play_item_sound(cpu, ip, sound);
}

void it_8027327C(Cpu& cpu) {
  constexpr u32 kRequestedSound = 303;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 effect = cpu.regs.gpr[4];
  const u32 sound = cpu.regs.gpr[5];
  const u32 ip = item_of(cpu, gobj);
  // An effect of -1 means none. The effect comes before the mute test, so an item with kSoundOff
  // still shows it and loses just the sounds.
  if (effect != u32(-1)) call_from<kBody, at::it_802787B4>(cpu, {gobj, effect});
  if (flag(cpu, ip, kSoundOff)) return;
  // it_802732E4 tests kSoundOff again on its own, yet the return above is still needed: without it
  // the extra request for sound 303 would go out for a muted item.
  call_from<kBody, at::it_802732E4>(cpu, {ip, sound});
  if (sound == kRequestedSound) call_from<kBody, at::lbAudioAx_80024DC4>(cpu, {kRequestedSound});
}

// The owner, when it is a fighter, or 0.
u32 fighter_owner(Cpu& cpu, u32 ip) {
  // A null owner returns 0 before ftLib_IsFighter is called. The owner word is read a second time
  // after the call, so the result is what the item holds at that point.
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (owner == 0 || call_from<kBody, at::ftLib_IsFighter>(cpu, {owner}) == 0) return 0;
  return rt::read32(cpu, ip + it::owner);
}

void it_80273598(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // r4 and r5 are saved first, because fighter_owner makes a call that may overwrite them. Without
  // a fighter as owner nothing is started.
  const u32 a = cpu.regs.gpr[4], b = cpu.regs.gpr[5];
  const u32 owner = fighter_owner(cpu, r3_item(cpu));
  if (owner != 0) call_from<kBody, at::ftLib_StartItemRumble>(cpu, {owner, a, b});
}

void it_80273600(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 owner = fighter_owner(cpu, r3_item(cpu));
  if (owner != 0) call_from<kBody, at::ftLib_StopItemRumble>(cpu, {owner});
}

void it_80273648(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // r3 is ignored: the second and third arguments move down to become the callee's first and
  // second. No owner is looked up, unlike in it_80273598.
  call_from<kBody, at::ftLib_StartItemRumbleAll>(cpu, {cpu.regs.gpr[4], cpu.regs.gpr[5]});
}

// ---- Velocity, facing and reversal ----

void it_80272860(Cpu& cpu) {
  // Subtracts f1 from the vertical speed, with f2 as the limit once the item moves against f1's
  // sign. With 0.1 and 2: a rising 3 becomes 2.9, a falling -1.5 becomes -1.6, and -2 stays
  // because 2 is not greater than 2.
  rt::Regs& r = cpu.regs;
  const u32 ip = r3_item(cpu);
  const f64 a = r.fpr[1].ps0, b = r.fpr[2].ps0;
  const f64 v = f32_at(cpu, ip + it::vel + 4);
  // Zero counts as non-negative on both sides. The limit is tested before the subtraction, so the
  // speed can pass it by less than one step: with the same values -1.95 becomes -2.05 and then
  // stays.
  const bool same_side = fcmp_less(r, v, 0.0) == fcmp_less(r, a, 0.0);
  const f64 magnitude = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
  if (same_side || fcmp_greater(r, b, magnitude))
    store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, ip + it::vel + 4), a));
}

// The item turned to the side it moves to, unless it barely moves and has a
// facing already, and its collision record told the facing.
void face_velocity(Cpu& cpu, u32 ip) {
  rt::Regs& r = cpu.regs;
  const f64 vx = f32_at(cpu, ip + it::vel);
  const f64 speed = fcmp_less(r, vx, 0.0) ? ppc::fneg(vx) : vx;
  // A facing of 0 counts as not yet chosen, so an item at rest still gets one: a speed of 0 passes
  // the test below as non-negative and gives 1. An item that already faces left and stops keeps
  // facing left.
  const bool still = fcmp_less(r, speed, single(kSmallSpeed)) && !fcmp_equal(r, f32_at(cpu, ip + it::facing), 0.0);
  if (!still) {
    const f64 v = f32_at(cpu, ip + it::vel);
    store_f32(cpu, ip + it::facing, fcmp_greater_or_equal(r, v, 0.0) ? 1.0 : -1.0);
  }
  // The collision record takes an integer direction. It becomes -1 for a facing of exactly -1.0
  // and 1 for any other value.
  const u32 dir = fcmp_equal(r, f32_at(cpu, ip + it::facing), -1.0) ? u32(-1) : 1;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {ip + it::coll, dir});
}

void it_80272980(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  face_velocity(cpu, r3_item(cpu));
}

// Reverses the item: x and y velocity are negated and scaled by xC70, and the facing changes sign.
// With xC70 at 0.5, (2, -1) becomes (-1, 0.5). The z velocity and the collision record's direction
// are left as they were.
void it_80273030(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  store_f32(cpu, ip + it::vel, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::vel)), f32_at(cpu, ip + it::xC70)));
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::vel + 4)), f32_at(cpu, ip + it::xC70)));
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  // Restarts the life timer from xD48, the value it_80275158 and it_80275174 prepare, so a
  // reversed item gets the scaled time rather than its original full time.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, ip + it::xD48));
  return_word(cpu, 0);
}

// Brings the item to a full stop through five ports: vel, ground_vel, vel_env, vel_add and the
// extra vectors. A velocity field added to the item would need its own step here and in
// it_80273500.
void it_80273408(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_8027346C>(cpu, {gobj});
  call_from<kBody, at::it_80273484>(cpu, {gobj});
  call_from<kBody, at::it_8027349C>(cpu, {gobj});
  call_from<kBody, at::it_802734B4>(cpu, {gobj});
}

template <u32 Field>
void zero_vector(Cpu& cpu) {
  clear_vec3(cpu, r3_item(cpu) + Field);
}

void reset_extra_vectors(Cpu& cpu, u32 ip) {
  // The four vectors and the three words after them fill 0x7C to 0xB7 without a gap. x0B0 is the
  // exception in the block: its neutral value is 1.0, not 0.
  for (const u32 v : {0x7Cu, 0x88u, 0x94u, 0xA0u}) clear_vec3(cpu, ip + v);
  store_zero(cpu, ip + it::x0B4);
  store_zero(cpu, ip + it::x0AC);
  store_f32(cpu, ip + it::x0B0, 1.0);
}

void it_802734B4(Cpu& cpu) { reset_extra_vectors(cpu, r3_item(cpu)); }

void it_80273500(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 from = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  // Gives the item the vector in r4 as its whole motion. The copy comes before the clearing, so
  // the source may even be one of the item's vectors that are cleared below.
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, ip + it::vel + 4 * k, f32_at(cpu, from + 4 * k));
  clear_vec3(cpu, item_of(cpu, gobj) + it::ground_vel);
  clear_vec3(cpu, item_of(cpu, gobj) + it::vel_env);
  clear_vec3(cpu, item_of(cpu, gobj) + it::vel_add);
  reset_extra_vectors(cpu, item_of(cpu, gobj));
}

// ---- Model replacement and posing ----

void it_80273318(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // The new descriptor is stored before the three calls that follow, so they find it in the item
  // when they run.
  rt::write32(cpu, ip + it::model_joint_desc, cpu.regs.gpr[4]);
  call_from<kBody, at::TUL_GObjObject_80390B0C>(cpu, {gobj});
  call_from<kBody, at::Item_802680CC>(cpu, {gobj});
  call_from<kBody, at::Item_8026849C>(cpu, {gobj});
  // The root is fetched from the gobj after those calls rather than kept from before, so the
  // item's position goes to the joint the gobj holds now.
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, gobj_object(cpu, gobj), jo::translate, ip + it::pos, 916, 917,
                                 kTranslationExpression);
}

// Poses the model from animation n at the f1 value given, without leaving an animation running:
// the animations are attached, requested, applied once and removed again.
void it_80273670(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  // f1 is saved because it is reused for two other calls on the way; it goes back into the
  // register just before TUL_JObjReqAnimAll.
  const f64 t = cpu.regs.fpr[1].ps0;
  const u32 ip = item_of(cpu, gobj);
  const u32 j = gobj_object(cpu, gobj);
  rt::write32(cpu, ip + it::anim_entry,
              rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + kModelAnimTable) + n * item_anim_entry::kSize);
  if (rt::read32(cpu, ip + it::anim_entry) != 0) {
    call_from<kBody, at::TUL_JObjRemoveAnimAll, 0>(cpu, {j});
    const u32 desc = rt::read32(cpu, ip + it::model_joint_desc);
    // The descriptor's word at 0x08 is paired with the root's first child, so the root joint is
    // left out. prepare_release instead passes the root with the whole descriptor.
    if (desc != 0) call_from<kBody, at::lb_8000B804>(cpu, {first_child_or_null(cpu, j), rt::read32(cpu, desc + 0x08)});
    const u32 e = rt::read32(cpu, ip + it::anim_entry);
    call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {j, rt::read32(cpu, e + item_anim_entry::joint_anim),
                                                    rt::read32(cpu, e + item_anim_entry::material_anim),
                                                    rt::read32(cpu, e + item_anim_entry::shape_anim)});
    set_fpr(cpu.regs, 1, f32_at(cpu, ip + it::anim_rate));
    call_from<kBody, at::lb_8000BA0C>(cpu, {j});
    set_fpr(cpu.regs, 1, ppc::frsp(t));
    call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {j});
  }
  // Applying comes before removal, so the joints keep the pose when the animations are gone. Both
  // calls run even when the entry is 0. The command pointer is cleared last, as there is no
  // animation left for it to belong to.
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {j});
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 1>(cpu, {j});
  store_zero(cpu, ip + it::anim_cmds);
}

// ---- Held item release ----

// pi/2 times the facing, in double, then rounded to single.
f64 facing_turn(Cpu& cpu, u32 ip) {
  // A facing of 1 gives about 1.5708 and -1 about -1.5708, used as the root joint's Y rotation.
  // The product is formed in double and rounded once, which keeps the last bit as the guest has
  // it.
  return ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + it::facing)));
}

// The steps both release placements share up to the facing: rest pose,
// spin, scaled velocity, facing and the root joint's turn. Gives the holder.
u32 prepare_release(Cpu& cpu, u32 gobj, u32 velocity) {
  u32 ip = item_of(cpu, gobj);
  u32 holder_gobj = rt::read32(cpu, ip + it::owner);
  // The held joint is released from its tie first, through lb_8000C390, before the rest pose is
  // written over the joints.
  call_from<kBody, at::it_80275070>(cpu, {gobj, held_joint_index(cpu, ip)});
  if (call_from<kBody, at::it_8026B6C8>(cpu, {gobj}) == 0) call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // The spin angle is read here because the next call puts the joints back to the descriptor's
  // pose. Read after that, it would be the rest angle and not the angle the item had in hand.
  call_from<kBody, at::it_80274990>(cpu, {gobj});
  const f64 spin = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::lb_8000B804>(cpu, {root, rt::read32(cpu, ip + it::model_joint_desc)});
  call_from<kBody, at::Item_8026849C>(cpu, {gobj});
  // The calls in between may change f1, so the saved angle is loaded again for it_80274658, which
  // turns it into spin_speed. At this point vel still holds the old velocity, so that is what its
  // sign test sees.
  set_fpr(cpu.regs, 1, ppc::frsp(spin));
  call_from<kBody, at::it_80274658>(cpu, {gobj});
  // An item held at the second hold point belongs to second_owner, and it is that holder's joint
  // the placement code must measure from.
  if (flag(cpu, ip, it::use_second_hold_point)) holder_gobj = rt::read32(cpu, ip + it::second_owner);
  copy_words(cpu, ip + it::vel, velocity, 12);
  for (u32 k = 0; k < 3; ++k) {
    // Each component is scaled by the same attribute: a factor of 0.8 turns an x speed of 2.5 into
    // 2.
    const f64 factor = f32_at(cpu, rt::read32(cpu, ip + it::attrs) + kAttrReleaseFactor);
    store_f32(cpu, ip + it::vel + 4 * k, ppc::fmuls(f32_at(cpu, ip + it::vel + 4 * k), factor));
  }
  // The facing is updated from the new velocity before the turn below, since facing_turn reads it.
  // In the other order the model could point to the side it faced before the release.
  face_velocity(cpu, item_of(cpu, gobj));
  if (flag(cpu, ip, it::turn_to_facing))
    set_joint_euler<kBody, 0, 0>(cpu, kTexts, root, 1, facing_turn(cpu, ip), 660);
  return holder_gobj;
}

// Whether the hold point is measured: heavy items other than classes 4 and
// 6, and every item of class 8.
bool measures_hold_point(Cpu& cpu, u32 gobj, u32 ip) {
  // Two separate rules. Heavy items of class 4 or 6 fail the first, a heavy item of another class
  // passes it, and class 8 passes by the second rule even when it isn't heavy.
  const bool heavy = call_from<kBody, at::itIsHeavy>(cpu, {gobj}) == 1;
  const u32 item_class = rt::read32(cpu, ip + it::item_class);
  if (heavy && item_class != 4 && item_class != 6) return true;
  return rt::read32(cpu, ip + it::item_class) == 8;
}

// The held joint's translation, negated, into `local`.
void negated_held_translation(Cpu& cpu, u32 gobj, u32 ip, u32 local) {
  // As a point in the holder part's space, the negated translation moves the root back from the
  // part by the held joint's own offset, so that the held joint, not the root, sits at the hold
  // point.
  const u32 j = call_from<kBody, at::it_80272CC0>(cpu, {gobj, held_joint_index(cpu, ip)});
  get_joint_vector3<kBody, 2>(cpu, kTexts, j, jo::translate, local, 979, 980, kTranslationExpression);
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, local + 4 * k, ppc::fneg(f32_at(cpu, local + 4 * k)));
}

void place_root_at_item(Cpu& cpu, u32 gobj, u32 ip) {
  set_joint_vector3<kBody, 1, 4>(cpu, kTexts, gobj_object(cpu, gobj), jo::translate, ip + it::pos, 916, 917,
                                 kTranslationExpression);
}

template <u32 K = rt::kSoleSite>
u32 part_joint(Cpu& cpu, u32 holder_gobj, u32 ip) {
  // hold_part must still be set when this runs. it_80273F34 clears it, so the placement functions
  // have to come before the release.
  return call_from<kBody, at::ftLib_GetPartJObj, K>(cpu, {holder_gobj, rt::read32(cpu, ip + it::hold_part)});
}

// Places a released item at the position in r4 with the velocity in r5. When the hold point is
// measured, the held joint's offset, as the holder's part turns it, is added to that position.
void it_80273748(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 local = sp + 0x3C, w0 = sp + 0x48, w1 = sp + 0x54;
  const u32 holder_gobj = prepare_release(cpu, gobj, cpu.regs.gpr[5]);
  const u32 ip = item_of(cpu, gobj);
  if (measures_hold_point(cpu, gobj, ip)) {
    negated_held_translation(cpu, gobj, ip, local);
    // The offset is transformed by the part, then the part's own position is taken by passing 0
    // for the offset. Their difference leaves the offset without the part's position: (31, 12)
    // minus (30, 10) gives (1, 2).
    call_from<kBody, at::lb_8000B1CC, 0>(cpu, {part_joint<0>(cpu, holder_gobj, ip), local, w1});
    call_from<kBody, at::lb_8000B1CC, 1>(cpu, {part_joint<1>(cpu, holder_gobj, ip), 0, w0});
    store_f32(cpu, local, ppc::fsubs(f32_at(cpu, w1), f32_at(cpu, w0)));
    store_f32(cpu, local + 4, ppc::fsubs(f32_at(cpu, w1 + 4), f32_at(cpu, w0 + 4)));
    store_zero(cpu, local + 8);
  } else {
    clear_vec3(cpu, local);
  }
  // Continuing that example, a given position of (10, 5) ends as (11, 7). z is forced to 0, which
  // keeps the item in the plane of play.
  store_f32(cpu, ip + it::pos, ppc::fadds(f32_at(cpu, position), f32_at(cpu, local)));
  store_f32(cpu, ip + it::pos + 4, ppc::fadds(f32_at(cpu, position + 4), f32_at(cpu, local + 4)));
  store_zero(cpu, ip + it::pos + 8);
  place_root_at_item(cpu, gobj, ip);
}

// Places a released item where the holder's part is now, with the velocity in r4. In contrast to
// it_80273748 the transformed point is used as the position itself and no position is passed in.
void it_80273B50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 local = sp + 0x40, world = sp + 0x34;
  const u32 holder_gobj = prepare_release(cpu, gobj, cpu.regs.gpr[4]);
  const u32 ip = item_of(cpu, gobj);
  if (measures_hold_point(cpu, gobj, ip))
    negated_held_translation(cpu, gobj, ip, local);
  else
    clear_vec3(cpu, local);
  // With a cleared offset this yields the part's own position; with the negated translation it
  // yields the point that puts the held joint on the part.
  call_from<kBody, at::lb_8000B1CC>(cpu, {part_joint(cpu, holder_gobj, ip), local, world});
  store_f32(cpu, ip + it::pos, f32_at(cpu, world));
  store_f32(cpu, ip + it::pos + 4, f32_at(cpu, world + 4));
  store_zero(cpu, ip + it::pos + 8);
  place_root_at_item(cpu, gobj, ip);
}

// ---- Release and pickup ----

void it_80273F34(Cpu& cpu) {
  // Common end of the release functions: held goes off, the release is counted, and collision,
  // facing and root joint are brought in line. It reads the item's position and facing but doesn't
  // compute them, so placement must be done before.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder_gobj = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  set_flag(cpu, ip, it::held, false);
  set_flag(cpu, ip, kReleased, true);
  store_zero(cpu, ip + it::hold_part);
  rt::write32(cpu, ip + kRelease, rt::read32(cpu, ip + kRelease) + 1);
  store_zero(cpu, ip + it::floor_hits);
  call_from<kBody, at::it_80275BC8>(cpu, {gobj, holder_gobj});
  // it_80274DAC rebuilds the stomp range around the position the item has now, which is another
  // reason why placing comes first.
  call_from<kBody, at::it_80274DAC>(cpu, {gobj});
  if (flag(cpu, ip, it::turn_to_facing)) set_joint_euler<kBody, 0, 0>(cpu, kTexts, root, 1, facing_turn(cpu, ip), 660);
  // These two calls take the holder as a fighter, so they are skipped for any other holder. The
  // steps after them run in both cases.
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {holder_gobj}) != 0) {
    call_from<kBody, at::Item_8026A848>(cpu, {gobj, holder_gobj});
    call_from<kBody, at::it_8027B070>(cpu, {gobj, holder_gobj});
  }
  // Tells the collision record the facing without choosing a new one: the same -1 or 1 rule as in
  // face_velocity, but the velocity isn't looked at.
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), -1.0) ? u32(-1) : 1;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {ip + it::coll, dir});
  call_from<kBody, at::Item_8026B074>(cpu, {ip});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  set_joint_vector3<kBody, 1, 2>(cpu, kTexts, root, jo::translate, ip + it::pos, 916, 917, kTranslationExpression);
  call_from<kBody, at::it_8027B4A4>(cpu, {holder_gobj, gobj});
  call_from<kBody, at::it_802758D4>(cpu, {gobj});
  // The f1 result of it_802758D4 is the float argument of the next call. Nothing that changes f1
  // may be put between the two. Note also that holder and item swap places in the arguments.
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<kBody, at::it_8027B378>(cpu, {holder_gobj, gobj});
}

// The owner named in a release; with `hand_over` the second owner moves into
// the owner word first.
u32 release_owner(Cpu& cpu, u32 ip, bool hand_over) {
  // The flag decides which owner is returned; hand_over decides whether the item record changes.
  // Without the second hold point hand_over has no effect, and with it the return value is the
  // second owner either way.
  u32 owner = rt::read32(cpu, ip + it::owner);
  if (flag(cpu, ip, it::use_second_hold_point)) {
    owner = rt::read32(cpu, ip + it::second_owner);
    if (hand_over) {
      rt::write32(cpu, ip + it::owner, owner);
      store_zero(cpu, ip + it::second_owner);
    }
  }
  return owner;
}

void it_80274198(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The second owner is handed over when r4 is exactly 1; another nonzero value doesn't count. The
  // port table registers this body for it_802741F4 as well.
  const u32 owner = release_owner(cpu, item_of(cpu, gobj), cpu.regs.gpr[4] == 1);
  call_from<kBody, at::it_80273F34>(cpu, {gobj, owner});
}

// Places the item at the holder's part and then releases it. The order matters: placement reads
// owner, second_owner and hold_part, which release_owner and it_80273F34 change or clear.
template <bool HandOver>
void release_at_hold_point(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_80273B50>(cpu, {gobj, cpu.regs.gpr[4]});
  const u32 owner = release_owner(cpu, item_of(cpu, gobj), HandOver);
  call_from<kBody, at::it_80273F34>(cpu, {gobj, owner});
}

void it_802742F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder_gobj = cpu.regs.gpr[4];
  const u32 part = cpu.regs.gpr[5];
  const u32 ip = item_of(cpu, gobj);
  // The model goes back to its descriptor's pose before it is tied to the new holder, so rotation
  // from spinning or flight isn't carried into the hand.
  call_from<kBody, at::lb_8000B804>(cpu, {gobj_object(cpu, gobj), rt::read32(cpu, ip + it::model_joint_desc)});
  call_from<kBody, at::Item_8026849C>(cpu, {gobj});
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {holder_gobj}) != 0) {
    const u32 slot = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {holder_gobj});
    const u32 players = u32(rt::read_bits(cpu, ip, it::flags_dc8, kHolderSlotsBit, kHolderSlotsBits, false));
    // A guest shift by 32 or more gives 0, while in C++ it would be undefined, hence the test of
    // bit 0x20. Slot 2 added to players 0001 gives 0101; slot 5 gives 32, which the mask with 0xF
    // removes.
    const u32 added = (slot & 0x20) != 0 ? 0 : 1u << (slot & 0x1F);
    rt::write_bits(cpu, ip, it::flags_dc8, kHolderSlotsBit, kHolderSlotsBits, (players | added) & 0xF);
    // The new holder goes into second_owner when the second hold point is in use, which leaves the
    // first owner recorded.
    rt::write32(cpu, ip + (flag(cpu, ip, it::use_second_hold_point) ? it::second_owner : it::owner), holder_gobj);
    rt::write32(cpu, ip + it::hold_part, part);
    rt::write8(cpu, ip + it::team, u8(call_from<kBody, at::ftLib_GetTeam>(cpu, {holder_gobj})));
    store_zero(cpu, ip + it::floor_hits);
    set_flag(cpu, ip, it::held, true);
    // An item picked up while blinking may be on a hidden frame of it_802728C8, so the model is
    // shown here.
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {first_child_or_null(cpu, gobj_object(cpu, gobj)), kHideFlag});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
    call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, holder_gobj});
  }
  // The flag is cleared as it is handled, so this part runs once for each time it was set. It
  // doesn't depend on the holder being a fighter.
  if (flag(cpu, ip, kColourOnPickup)) {
    set_flag(cpu, ip, kColourOnPickup, false);
    store_zero(cpu, ip + it::expiry_timer);
    call_from<kBody, at::it_80279BBC>(cpu, {ip});
  }
  constexpr i32 kLastTimedKind = 34;
  // Kinds up to 34, compared as signed, get a fresh life timer from the common data. it_80275158
  // takes it in f1 and also sets the scaled time in xD48.
  if (i32(rt::read32(cpu, ip + it::kind)) <= kLastTimedKind) {
    const u32 frames = rt::read32(cpu, common_data(cpu) + kCommonPickupFrames);
    set_fpr(cpu.regs, 1, ppc::to_single(f64(frames)));
    call_from<kBody, at::it_80275158>(cpu, {gobj});
  }
  // hold_part, owner and pose are settled before the joint is tied to the holder's part. The stomp
  // range flags go off last.
  call_from<kBody, at::it_80274F48>(cpu, {gobj, held_joint_index(cpu, ip), holder_gobj, part});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
}

void it_80275390(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The owner is gone before it_8026B3A8 runs, so that call finds the item without one.
  store_zero(cpu, item_of(cpu, gobj) + it::owner);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// ---- Scale ----

void scale_field(Cpu& cpu, u32 ip, u32 field) {
  // The field is scaled in place, not from a stored base. Running it twice with a scale of 2 makes
  // the value four times as large, so the field needs its unscaled value again before another
  // resize.
  store_f32(cpu, ip + field, ppc::fmuls(f32_at(cpu, ip + field), f32_at(cpu, ip + it::scale)));
}

// Three loads of the item scale into a stack Vec3, z first.
void scale_vector(Cpu& cpu, u32 ip, u32 to) {
  // Item scale is a single number, so the three components are equal.
  for (const u32 k : {8u, 4u, 0u}) store_f32(cpu, to + k, f32_at(cpu, ip + it::scale));
}

void resize_capsules_and_boxes(Cpu& cpu, u32 gobj, u32 ip) {
  // it_80275534 takes x03C in f1. The two calls after it multiply their fields by the item scale,
  // so ip + scale must be final before this function runs.
  set_fpr(cpu.regs, 1, f32_at(cpu, ip + it::x03C));
  call_from<kBody, at::it_80275534>(cpu, {gobj});
  call_from<kBody, at::it_80274DFC>(cpu, {gobj});
  call_from<kBody, at::it_80274E44>(cpu, {gobj});
}

void it_80274484(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  // Replaces the item scale with f1, and the joint to resize comes in r4. it_80274594 differs on
  // both points: it multiplies the present scale and works on the root.
  store_f32(cpu, ip + it::scale, ppc::frsp(cpu.regs.fpr[1].ps0));
  scale_vector(cpu, ip, sp + 0x1C);
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, joint, jo::scale, sp + 0x1C, 760, 761, kScaleExpression);
  resize_capsules_and_boxes(cpu, gobj, ip);
}

void it_80274574(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_80274594>(cpu, {cpu.regs.gpr[3]});
}

void it_80274594(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::ftLib_GetScale>(cpu, {rt::read32(cpu, ip + it::owner)});
  // The holder's scale multiplies the item's: 1.5 with a holder at 0.5 gives 0.75. Because the
  // product is stored back, a second call would apply the holder's scale again.
  store_f32(cpu, ip + it::scale, ppc::fmuls(f32_at(cpu, ip + it::scale), cpu.regs.fpr[1].ps0));
  scale_vector(cpu, ip, sp + 0x18);
  if (root == 0) call_from<kBody, joint_step_calls::__assert>(cpu, {kTexts.file, 760, kTexts.null_joint});
  copy_words(cpu, root + jo::scale, sp + 0x18, 12);
  // Writing the scale words doesn't rebuild the matrix by itself, so it is marked dirty, except
  // when the joint carries the flag that turns this marking off.
  if ((rt::read32(cpu, root + jo::flags) & jo::JObjFlagNoSrtDirty) == 0)
    call_from<kBody, at::TUL_JObjSetMtxDirty>(cpu, {root});
  resize_capsules_and_boxes(cpu, gobj, ip);
}

void it_80274DFC(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  // Four consecutive floats, scaled in place; see scale_field for what a repeated call does.
  for (const u32 f : {0xBCCu, 0xBD0u, 0xBD4u, 0xBD8u}) scale_field(cpu, ip, f);
}

void it_80274E44(Cpu& cpu) {
  // The current push box and its base are scaled alike, so the two stay in proportion.
  const u32 ip = r3_item(cpu);
  for (u32 k = 0; k < 4; ++k) scale_field(cpu, ip, it::push_box + 4 * k);
  for (u32 k = 0; k < 4; ++k) scale_field(cpu, ip, it::push_box_base + 4 * k);
}

// ---- Spin ----

void it_80274658(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Turns the angle in f1 into spin_speed: a hundredth of x034 times the angle taken from degrees
  // to radians. With x034 at 50 and 90 degrees that is 0.5 * 1.5708, about 0.785.
  const u32 ip = r3_item(cpu);
  const f64 angle = r.fpr[1].ps0;
  const f64 k = f32_at(cpu, ip + it::x034);
  f64 m = 0.0;
  if (!fcmp_equal(r, k, 0.0)) m = ppc::fmuls(ppc::fmuls(single(kSpinPercent), k), ppc::fmuls(single(kDegree), angle));
  store_f32(cpu, ip + it::spin_speed, ppc::frsp(m));
  const f64 facing = f32_at(cpu, ip + it::facing);
  const f64 vx = f32_at(cpu, ip + it::vel);
  const bool moving_left = fcmp_less(r, vx, 0.0);
  // The sign flips when the item moves against its facing. A horizontal speed of 0 counts as
  // moving right.
  if (fcmp_less(r, facing, 0.0) != moving_left)
    store_f32(cpu, ip + it::spin_speed, ppc::fneg(f32_at(cpu, ip + it::spin_speed)));
  // Without turn_to_facing the model isn't turned, so the factor -facing takes the facing back
  // out. For a facing of 1 or -1, the 0.785 above ends as 0.785 for an item moving left and -0.785
  // for one moving right, whichever way it faces.
  if (!flag(cpu, ip, it::turn_to_facing))
    store_f32(cpu, ip + it::spin_speed,
              ppc::fmuls(f32_at(cpu, ip + it::spin_speed), ppc::fneg(f32_at(cpu, ip + it::facing))));
  // The direction of movement is returned in r3 along with the stored speed, -1 for left and 1
  // otherwise.
  return_word(cpu, moving_left ? u32(-1) : 1);
}

void it_802746F8(Cpu& cpu) { return_word(cpu, spin_joint(cpu, cpu.regs.gpr[3])); }

void it_80274740(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 j = spin_joint(cpu, gobj);
  // Stops the spin and also sets the spin joint's angle about its axis to 0, so the item stands
  // upright at once instead of staying at the angle it had reached. The other two angles are kept.
  store_zero(cpu, ip + it::spin_speed);
  const f64 zero = f32_at(cpu, ip + it::spin_speed);
  // The cases differ in component, assert line and call-site numbers. Those numbers are template
  // arguments, which is why the axis can't simply be passed to one call.
  switch (spin_axis(cpu, ip)) {
    case 0: set_joint_euler<kBody, 0, 0>(cpu, kTexts, j, 0, zero, kRotationLines[0]); break;
    case 1: set_joint_euler<kBody, 1, 2>(cpu, kTexts, j, 1, zero, kRotationLines[1]); break;
    default: set_joint_euler<kBody, 2, 4>(cpu, kTexts, j, 2, zero, kRotationLines[2]); break;
  }
}

void it_80274990(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 j = spin_joint(cpu, gobj);
  // Reads the spin joint's angle about the axis chosen by the item's flags. The result goes back
  // in f1, not r3, and prepare_release picks it up there.
  f64 angle = 0.0;
  switch (spin_axis(cpu, item_of(cpu, gobj))) {
    case 0: angle = get_joint_single<kBody, 0>(cpu, kTexts, j, jo::rotate, kGetRotationLines[0]); break;
    case 1: angle = get_joint_single<kBody, 1>(cpu, kTexts, j, jo::rotate + 4, kGetRotationLines[1]); break;
    default: angle = get_joint_single<kBody, 2>(cpu, kTexts, j, jo::rotate + 8, kGetRotationLines[2]); break;
  }
  set_fpr(cpu.regs, 1, angle);
}

// The axis is a template argument because it also numbers the call sites of the assert and of the
// dirty marking.
template <u32 Axis>
void add_rotation(Cpu& cpu, u32 j, f64 s) {
  const u32 field = jo::rotate + 4 * Axis;
  if (j == 0) call_from<kBody, joint_step_calls::__assert, Axis>(cpu, {kTexts.file, kAddRotationLines[Axis], kTexts.null_joint});
  store_f32(cpu, j + field, ppc::fadds(f32_at(cpu, j + field), s));
  jobj_mark_mtx_dirty_if_clean<kBody, Axis>(cpu, j);
}

void it_80274A64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 j = spin_joint(cpu, gobj);
  const u32 axis = spin_axis(cpu, ip);
  // One step of the spin: the stored speed is added to the joint's angle. There is no wrap at a
  // full turn, and a speed of 0 still passes through the dirty marking.
  const f64 s = f32_at(cpu, ip + it::spin_speed);
  if (axis == 0)
    add_rotation<0>(cpu, j, s);
  else if (axis == 1)
    add_rotation<1>(cpu, j, s);
  else
    add_rotation<2>(cpu, j, s);
}

// ---- Bounces and the stomp range ----

void itColl_BounceOffShield(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  // The velocity is mirrored first, and face_velocity then turns the item to the side it now moves
  // to. r3 is set to 0 at the end, because the calls before may leave other values in it.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + kShieldMirror});
  face_velocity(cpu, ip);
  return_word(cpu, 0);
}

// Scales both speeds by common factors and adds a fixed amount to the vertical one. With factors
// of -0.5 and an addition of 1, (4, -2) becomes (-2, 2). The facing isn't updated.
void itColl_BounceOffVictim(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, common_data(cpu) + kCommonVictimBounceX)));
  const f64 vy = f32_at(cpu, ip + it::vel + 4);
  const f64 factor = f32_at(cpu, common_data(cpu) + kCommonVictimBounceY);
  const f64 add = f32_at(cpu, common_data(cpu) + kCommonVictimBounceAdd);
  // A fused multiply-add rounds once. Written as a separate product and sum it could differ in the
  // last bit.
  store_f32(cpu, ip + it::vel + 4, ppc::fmadds(vy, factor, add));
}

void it_80274C88(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  // Both the range and its display go off, and a pickup ends with this call, so an item in hand
  // has no stomp range active.
  set_flag(cpu, ip, kStompRangeOn, false);
  set_flag(cpu, ip, it::show_stomp_range, false);
}

void it_80274CAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = r3_item(cpu);
  set_flag(cpu, ip, kStompRangeOn, true);
  // The display flag is raised when the debug query says so, but it isn't lowered when the query
  // returns 0; it_80274C88 does that.
  if (call_from<kBody, at::db_ShowEnemyStompRange>(cpu) != 0) set_flag(cpu, ip, it::show_stomp_range, true);
}

void it_80274D04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, sp + 0x20});
  call_from<kBody, at::it_8026BBCC>(cpu, {gobj, sp + 0x14});
  // Gives the difference between the two points that it_8026BB88 and it_8026BBCC write to the
  // stack. Just x and y are stored, so the caller's z word keeps what it held.
  store_f32(cpu, out, ppc::fsubs(f32_at(cpu, sp + 0x20), f32_at(cpu, sp + 0x14)));
  store_f32(cpu, out + 4, ppc::fsubs(f32_at(cpu, sp + 0x24), f32_at(cpu, sp + 0x18)));
}

void stomp_bounds(Cpu& cpu, u32 ip) {
  // Moves the collision box to the item's position. At (100, 20) with A = -3, C = 3, B = 4 and D =
  // 2 the range holds 97 at 0x0C, 103 at 0x08 and 4 + 20 + 2 = 26 at 0x10.
  const f64 a = f32_at(cpu, ip + kCollBoxA), b = f32_at(cpu, ip + kCollBoxB);
  const f64 c = f32_at(cpu, ip + kCollBoxC), d = f32_at(cpu, ip + kCollBoxD);
  store_f32(cpu, ip + kStompRange + 0x0C, ppc::fadds(a, f32_at(cpu, ip + it::pos)));
  store_f32(cpu, ip + kStompRange + 0x08, ppc::fadds(c, f32_at(cpu, ip + it::pos)));
  store_f32(cpu, ip + kStompRange + 0x10, ppc::fadds(d, ppc::fadds(b, f32_at(cpu, ip + it::pos + 4))));
}

void it_80274D6C(Cpu& cpu) { stomp_bounds(cpu, r3_item(cpu)); }

void it_80274DAC(Cpu& cpu) {
  // Starts the range afresh: its first two words, which it_80274D6C leaves alone, are cleared
  // before the bounds are computed.
  const u32 ip = r3_item(cpu);
  store_zero(cpu, ip + kStompRange);
  store_zero(cpu, ip + kStompRange + 4);
  stomp_bounds(cpu, ip);
}

// ---- Flags, timers and small setters ----

template <FlagBit Bit, bool Value>
void item_flag(Cpu& cpu) {
  set_flag(cpu, r3_item(cpu), Bit, Value);
}

void it_80274C78(Cpu& cpu) { return_word(cpu, flag(cpu, r3_item(cpu), kEffectPending) ? 1 : 0); }
void it_80274ECC(Cpu& cpu) { rt::write8(cpu, r3_item(cpu) + it::xD09, u8(cpu.regs.gpr[4])); }
// Returns the selected bits themselves, not 0 or 1: flags of 6 with a mask of 4 give 4.
void it_802750E8(Cpu& cpu) { return_word(cpu, rt::read32(cpu, r3_item(cpu) + it::push_flags) & cpu.regs.gpr[4]); }

void it_802753BC(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  store_zero(cpu, ip + it::xC94);
  // The damage is a signed 16-bit argument, so just the low half of r4 counts and is
  // sign-extended: 0xFFFF is stored as -1. The hit sums restart at 0 with the new total.
  rt::write32(cpu, ip + it::damage_total, u32(i32(i16(cpu.regs.gpr[4]))));
  store_zero(cpu, ip + it::hit_damage_sum);
  store_zero(cpu, ip + it::hit_damage_max);
}

void it_80274F28(Cpu& cpu) {
  // r3 is the item record itself, not the gobj. Detection is enabled together with its ignore mask
  // and two callbacks, so these are replaced on each call.
  const u32 ip = cpu.regs.gpr[3];
  set_flag(cpu, ip, it::detect_enable, true);
  rt::write8(cpu, ip + it::detect_ignore_mask, u8(cpu.regs.gpr[4]));
  rt::write32(cpu, ip + it::detect_cb, cpu.regs.gpr[5]);
  rt::write32(cpu, ip + it::detect_fighter_cb, cpu.regs.gpr[6]);
}

// Counter is the address of a global word, not an item field, and the registers passed in are not
// used. The count wraps to 0 after 0xFFFFFFFF.
template <u32 Counter>
void count_event(Cpu& cpu) {
  const u32 addr = sda_address(cpu, Counter);
  rt::write32(cpu, addr, rt::read32(cpu, addr) + 1);
}

// Register-level: r3, r4 and f0 are left as the guest leaves them.
void it_80275158(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[4] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  store_f32(cpu, r.gpr[4] + it::life_timer, r.fpr[1].ps0);
  r.gpr[3] = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
  // xD48 gets the new time multiplied by a common factor: 600 with a factor of 0.5 stores 300.
  // it_80273030 later loads that value as the life timer when the item is reversed.
  set_fpr(r, 0, f32_at(cpu, r.gpr[3] + kCommonCountdownFactor));
  set_fpr(r, 0, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
  store_f32(cpu, r.gpr[4] + it::xD48, r.fpr[0].ps0);
}

void it_80275174(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  // Sets the time for a later reversal and leaves the running life timer as it is.
  store_f32(cpu, ip + it::xD48,
            ppc::fmuls(cpu.regs.fpr[1].ps0, f32_at(cpu, common_data(cpu) + kCommonCountdownFactor)));
}

void it_8027518C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // Puts the item on a fixed remaining time from the common data. xD48 isn't changed here, unlike
  // in it_80275158.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, common_data(cpu) + kCommonCountdown));
  set_flag(cpu, ip, it::no_destroy_effect, true);
  set_flag(cpu, ip, it::push_ignored, true);
  call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
}

void it_80275328(Cpu& cpu) {
  // r3 is the word to keep and r4 the record to initialise. The three vectors fill 0x08 to 0x2B,
  // and the bytes after the flag byte at 0x2C up to 0x1CB are not written.
  const u32 w = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  store_zero(cpu, s);
  store_zero(cpu, s + 4);
  for (const u32 v : {0x08u, 0x14u, 0x20u}) clear_vec3(cpu, s + v);
  // The top three bits are cleared one by one, so the other five bits of the byte keep their
  // values.
  for (const u8 mask : {u8(0x80), u8(0x40), u8(0x20)}) set_flag(cpu, s, FlagBit{0x2C, mask}, false);
  store_zero(cpu, s + 0x1CC);
  rt::write32(cpu, s + 0x1D0, w);
  store_zero(cpu, s + 0x1D4);
}

// The guest's own frame of the register-level ports: LR stored at the
// caller's r1 + 4, the frame opened, and with `saves` r31 and r30 at +20 and
// +16; closing reloads them and LR and leaves by the exit rule.
constexpr u32 kSavesFrame = 24;
void open_guest_frame(Cpu& cpu, u32 size) {
  cpu.regs.gpr[0] = cpu.regs.lr;
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.gpr[0]);
  open_frame(cpu, size);
  // The frame size doubles as the switch: exactly 24 means r30 and r31 are saved. A port that
  // needs another size can't get the saves from here.
  if (size == kSavesFrame) {
    save_gpr(cpu, 31, 20);
    save_gpr(cpu, 30, 16);
  }
}
void close_guest_frame(Cpu& cpu, u32 size, u32 entry_lr) {
  rt::Regs& r = cpu.regs;
  // LR is read from r1 + size + 4 while the frame is still open, the same word that opening wrote
  // at the caller's r1 + 4. It must be read before r1 is moved back.
  r.gpr[0] = rt::read32(cpu, r.gpr[1] + size + 4);
  if (size == kSavesFrame) {
    restore_gpr(cpu, 31, 20);
    restore_gpr(cpu, 30, 16);
  }
  r.gpr[1] += size;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Register-level, with the guest's own frame and saved r30, r31.
void it_802750F8(Cpu& cpu) {
  // Holds kStepsOutsideFrame at 0 while the two calls run and sets it to 1 afterwards, whatever it
  // was before. An extra exit between the two insertions would leave the bit cleared.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[4] = 0;
  open_guest_frame(cpu, kSavesFrame);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  const auto insert_bit = [&](u32 value) {
    // Replaces the single bit 0x10 and keeps the rest of the byte, as the guest's
    // rotate-and-insert does. The whole new byte also stays in r0.
    const u32 byte = rt::read8(cpu, r.gpr[31] + kStepsOutsideFrame.offset);
    r.gpr[0] = (byte & ~0x10u) | ((value & 1) << 4);
    rt::write8(cpu, r.gpr[31] + kStepsOutsideFrame.offset, u8(r.gpr[0]));
  };
  insert_bit(r.gpr[4]);
  // The second address is where the guest would return to. r30 and r31 hold gobj and item across
  // the call, so r3 has to be loaded again for the next one.
  rt::call_guest(cpu, at::Item_802697D4, at::it_802750F8 + 0x30);
  r.gpr[3] = r.gpr[30];
  rt::call_guest(cpu, at::Item_80269978, at::it_802750F8 + 0x38);
  r.gpr[3] = 1;
  insert_bit(r.gpr[3]);
  close_guest_frame(cpu, kSavesFrame, entry_lr);
}

// ---- Bursts, sounds and joint ties ----

// Register-level, with the guest's own frame and saved r30, r31.
void it_80272C08(Cpu& cpu) {
  // The same sequence as burst_at_item with effect 0x410, which is 1040, and sound 0x74, written
  // out on guest registers so that r30, r31 and the stack end as the guest's do.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  clear_float_args_flag(cpu);
  open_guest_frame(cpu, kSavesFrame);
  r.gpr[30] = r.gpr[3];
  r.gpr[4] = r.gpr[3];
  r.gpr[31] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  // r3 is overwritten here, so the gobj must already be in r4 and r30 and the item pointer in r31.
  r.gpr[3] = 0x410;
  r.gpr[5] = r.gpr[31] + it::pos;
  rt::call_guest(cpu, at::efSync_Spawn, at::it_80272C08 + 0x30);
  set_args(cpu, {r.gpr[31], 0x74, kSoundVolume, kSoundPan});
  rt::call_guest(cpu, at::Item_8026AE84, at::it_80272C08 + 0x44);
  r.gpr[3] = r.gpr[30];
  rt::call_guest(cpu, at::it_80274C60, at::it_80272C08 + 0x4C);
  close_guest_frame(cpu, kSavesFrame, entry_lr);
}

// Register-level: r0 and CR0 from the guest's recorded rotate of the flag.
void it_802732E4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  open_guest_frame(cpu, 8);
  // Moves the 0x20 bit down to bit 0 and records the result in CR0. r3 and r4 already hold the
  // item and the sound for the call below, so they must not be used as scratch.
  r.gpr[0] = ppc::record(r, (u32(rt::read8(cpu, r.gpr[3] + kSoundOff.offset)) >> 5) & 1);
  if (r.gpr[0] == 0) {
    r.gpr[5] = kSoundVolume;
    r.gpr[6] = kSoundPan;
    rt::call_guest(cpu, at::Item_8026AE84, at::it_802732E4 + 0x24);
  }
  close_guest_frame(cpu, 8, entry_lr);
}

template <u32 Play>
void random_sound(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = r3_item(cpu);
  // Plays one of a run of consecutive sounds: r5 is the first id and r4 the count given to
  // TUL_Randi. A first id of 200 and a draw of 3 play 203. r5 is saved because the draw may
  // overwrite it.
  const u32 first = cpu.regs.gpr[5];
  const u32 k = call_from<kBody, at::TUL_Randi>(cpu, {cpu.regs.gpr[4]});
  call_from<kBody, Play>(cpu, {ip, first + k, kSoundVolume, kSoundPan});
}

template <u32 Tie>
void tie_to_fighter_part(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Fighter and part are saved before any call. The item's joint is found by index in r4, the
  // fighter's by part, and Tie connects the two; the port table supplies two kinds of tie.
  const u32 fighter = cpu.regs.gpr[5], part = cpu.regs.gpr[6];
  const u32 j = joint_by_index(cpu, cpu.regs.gpr[3], i32(cpu.regs.gpr[4]));
  const u32 target = call_from<kBody, at::ftLib_GetPartJObj>(cpu, {fighter, part});
  call_from<kBody, Tie>(cpu, {j, target});
}

void it_80275070(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Undoes a tie for one item joint. prepare_release uses it on the held joint, and no fighter is
  // needed because the joint alone identifies the tie.
  call_from<kBody, at::lb_8000C390>(cpu, {joint_by_index(cpu, cpu.regs.gpr[3], i32(cpu.regs.gpr[4]))});
}

namespace rk = rt::return_kind;

// Pairs each guest address with its port and the register its result comes back in. That last
// column must match the function: it_80274990 answers in f1, so listing it as none or r3 would
// describe the wrong register.
constexpr Port kPorts[] = {
    {at::it_80272560, it_80272560, rk::none},
    {at::it_802725D4, it_802725D4, rk::none},
    {at::it_80272674, it_80272674, rk::none},
    {at::it_80272784, it_80272784, rk::none},
    {at::it_80272818, it_80272818, rk::r3},
    {at::it_80272828, it_80272828, rk::r3},
    {at::it_80272860, it_80272860, rk::none},
    {at::it_802728C8, it_802728C8, rk::none},
    {at::it_80272940, it_80272940, rk::none},
    {at::it_80272980, it_80272980, rk::none},
    {at::it_80272A18, joint_tree_flag<at::TUL_JObjClearFlagsAll>, rk::none},
    {at::it_80272A3C, joint_tree_flag<at::TUL_JObjSetFlagsAll>, rk::none},
    {at::it_80272A60, burst_at_item<1038, 0x74>, rk::none},
    {at::it_80272AC4, it_80272AC4, rk::none},
    {at::it_80272B40, burst_at_item<1036, 0x74>, rk::none},
    {at::it_80272BA4, burst_at_item<1041, 0x73>, rk::none},
    {at::it_80272C08, it_80272C08, rk::none},
    {at::it_80272C6C, it_80272C6C, rk::r3},
    {at::it_80272C90, it_80272C90, rk::r3},
    {at::it_80272CC0, it_80272CC0, rk::r3},
    {at::it_80272D1C, it_80272D1C, rk::r3},
    {at::it_80272D40, it_80272D40, rk::r3},
    {at::itColl_BounceOffVictim, itColl_BounceOffVictim, rk::none},
    {at::it_80272DE4, it_80272DE4, rk::none},
    {at::it_80272F7C, it_80272F7C, rk::none},
    {at::it_80273030, it_80273030, rk::r3},
    {at::itColl_BounceOffShield, itColl_BounceOffShield, rk::r3},
    {at::it_80273130, item_kind::lifetime_step, rk::r3},
    {at::it_80273168, event_sound<it::sfx_pickup>, rk::none},
    {at::it_802731A4, event_sound<it::sfx_drop>, rk::none},
    {at::it_802731E0, event_sound<it::sfx_throw>, rk::none},
    {at::it_8027321C, it_8027321C, rk::none},
    {at::it_8027327C, it_8027327C, rk::none},
    {at::it_802732E4, it_802732E4, rk::none},
    {at::it_80273318, it_80273318, rk::none},
    {at::it_80273408, it_80273408, rk::none},
    {at::it_80273454, zero_vector<it::vel>, rk::none},
    {at::it_8027346C, zero_vector<it::ground_vel>, rk::none},
    {at::it_80273484, zero_vector<it::vel_env>, rk::none},
    {at::it_8027349C, zero_vector<it::vel_add>, rk::none},
    {at::it_802734B4, it_802734B4, rk::none},
    {at::it_80273500, it_80273500, rk::none},
    {at::it_80273598, it_80273598, rk::none},
    {at::it_80273600, it_80273600, rk::none},
    {at::it_80273648, it_80273648, rk::none},
    {at::it_80273670, it_80273670, rk::none},
    {at::it_80273748, it_80273748, rk::none},
    {at::it_80273B50, it_80273B50, rk::none},
    {at::it_80273F34, it_80273F34, rk::none},
    {at::it_80274198, it_80274198, rk::none},
    {at::it_802741F4, it_80274198, rk::none},
    {at::it_80274250, release_at_hold_point<false>, rk::none},
    {at::it_8027429C, release_at_hold_point<true>, rk::none},
    {at::it_802742F4, it_802742F4, rk::none},
    {at::it_80274484, it_80274484, rk::none},
    {at::it_80274574, it_80274574, rk::none},
    {at::it_80274594, it_80274594, rk::none},
    {at::it_80274658, it_80274658, rk::r3},
    {at::it_802746F8, it_802746F8, rk::r3},
    {at::it_80274740, it_80274740, rk::none},
    {at::it_80274990, it_80274990, rk::f1},
    {at::it_80274A64, it_80274A64, rk::none},
    {at::it_80274C60, item_flag<kEffectPending, false>, rk::none},
    {at::it_80274C78, it_80274C78, rk::r3},
    {at::it_80274C88, it_80274C88, rk::none},
    {at::it_80274CAC, it_80274CAC, rk::none},
    {at::it_80274D04, it_80274D04, rk::none},
    {at::it_80274D6C, it_80274D6C, rk::none},
    {at::it_80274DAC, it_80274DAC, rk::none},
    {at::it_80274DFC, it_80274DFC, rk::none},
    {at::it_80274E44, it_80274E44, rk::none},
    {at::it_80274ECC, it_80274ECC, rk::none},
    {at::it_80274ED8, count_event<at::it_804D6D0C>, rk::none},
    {at::it_80274EE8, count_event<at::it_804D6D08>, rk::none},
    {at::it_80274EF8, item_flag<it::state_change_kind_hooks, false>, rk::none},
    {at::it_80274F10, item_flag<it::state_change_kind_hooks, true>, rk::none},
    {at::it_80274F28, it_80274F28, rk::none},
    {at::it_80274F48, tie_to_fighter_part<at::lb_8000C2F8>, rk::none},
    {at::it_80274FDC, tie_to_fighter_part<at::lb_8000C1C0>, rk::none},
    {at::it_80275070, it_80275070, rk::none},
    {at::it_802750E8, it_802750E8, rk::r3},
    {at::it_802750F8, it_802750F8, rk::none},
    {at::it_80275158, it_80275158, rk::none},
    {at::it_80275174, it_80275174, rk::none},
    {at::it_8027518C, it_8027518C, rk::none},
    {at::it_802751D8, item_kind::lifetime_step, rk::r3},
    {at::it_80275210, item_flag<it::push_from_fighters, true>, rk::none},
    {at::it_80275228, item_flag<it::push_from_fighters, false>, rk::none},
    {at::it_80275240, item_flag<it::push_from_class3, false>, rk::none},
    {at::it_80275258, item_flag<FlagBit{0xDD0, 0x08}, false>, rk::none},
    {at::it_80275270, item_flag<FlagBit{0xDD0, 0x08}, true>, rk::none},
    {at::it_80275288, random_sound<at::Item_8026AE84>, rk::none},
    {at::it_802752D8, random_sound<at::Item_8026AFA0>, rk::none},
    {at::it_80275328, it_80275328, rk::none},
    {at::it_80275390, it_80275390, rk::none},
    {at::it_802753BC, it_802753BC, rk::none},
};
// Stops the build when an entry is out of address order, so a new port has to be inserted at its
// place rather than appended.
static_assert(game::ascending(kPorts));

}  // namespace

// The way into this unit: all the rest sits in an unnamed namespace, so other code reaches the
// ports through their registered guest addresses.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_it_2725
