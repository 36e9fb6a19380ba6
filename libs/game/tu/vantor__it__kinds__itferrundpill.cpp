// The pill of a fighter's neutral special, thrown at an angle to bounce along
// the stage with its sound until its lifetime or a slow bounce ends it, and
// the pill its appeal shows on the fighter, following and scaled to it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angled_launch.h"
#include "game/shared/bounce_speed.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itferrundpill {
namespace {

namespace at {
// Guest addresses again: this unit's own, from itFerrundPill_Spawn to itFerrundPill_EvtUnk, are
// the keys in kPorts, and the rest are routines it calls.
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftCo_800BF228 = 0x800BF228;
constexpr u32 ftFd_Init_80149844 = 0x80149844;
constexpr u32 ftFd_Init_801498A0 = 0x801498A0;
constexpr u32 ftFd_Init_801498EC = 0x801498EC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 itFerrundPill_Spawn = 0x802C0510;
constexpr u32 itFerrundPill_802C061C = 0x802C061C;
constexpr u32 itFerrundPill_Appeal_Spawn = 0x802C0850;
constexpr u32 itFerrundPill_802C09C4 = 0x802C09C4;
constexpr u32 itFerrundPill_802C0B5C = 0x802C0B5C;
constexpr u32 itFerrundPill_UnkMotion0_Anim = 0x802C0C0C;
constexpr u32 itFerrundPill_UnkMotion0_Phys = 0x802C0C68;
constexpr u32 itFerrundpill_UnkMotion0_Coll = 0x802C0CC4;
constexpr u32 itFerrundPill_802C0DBC = 0x802C0DBC;
constexpr u32 itFerrundPill_802C0DF8 = 0x802C0DF8;
constexpr u32 itFerrundPill_Motion2_Anim = 0x802C0E48;
constexpr u32 itFerrundPill_Motion2_Phys = 0x802C1114;
constexpr u32 itFerrundpill_Motion2_Coll = 0x802C1148;
constexpr u32 itFerrundPill_802C1180 = 0x802C1180;
constexpr u32 itFerrundPill_PickedUp = 0x802C11E0;
constexpr u32 itFerrundPill_Motion6_Anim = 0x802C1234;
constexpr u32 itFerrundPill_Motion6_Phys = 0x802C1340;
constexpr u32 itFerrundPill_Motion6_Coll = 0x802C1360;
constexpr u32 itFerrundPill_DmgDealt = 0x802C1384;
constexpr u32 itFerrundPill_Reflected = 0x802C13CC;
constexpr u32 itFerrundPill_Clanked = 0x802C1400;
constexpr u32 itFerrundPill_HitShield = 0x802C145C;
constexpr u32 itFerrundPill_Absorbed = 0x802C14B8;
constexpr u32 itFerrundPill_ShieldBounced = 0x802C1514;
constexpr u32 itFerrundPill_EvtUnk = 0x802C1570;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
}  // namespace at

namespace it = item;

// The pill's attribute block (kind data +4), beyond the launch's speed, angle
// and lifetime.
namespace attr {
// Compared with the speed left after a bounce, in itFerrundpill_UnkMotion0_Coll.
constexpr u32 least_speed = 0x10;  // f32, below which a bounce ends it
}  // namespace attr

// The kind-specific words of the appeal pill.
namespace pill {
// Used as a factor on a quarter turn in the follow callback, so its sign decides which way the
// model faces.
constexpr u32 appeal_facing = 0xDD4;  // f32, the owner's facing at creation
// Kept apart from the item's own owner word. The two start equal, and the appeal state takes a
// difference between them as a reason to let the pill go.
constexpr u32 appeal_owner = 0xDD8;   // GObj of the fighter that shows it, 0 once released
}  // namespace pill

// Each spawn routine has its own frame size and its own place for the descriptor within it, which
// is why create_pill is told the offset.
constexpr u32 kSpawnFrame = 0x88, kSpawnDesc = 0x1C;
constexpr u32 kAppealSpawnFrame = 0x98, kAppealSpawnDesc = 0x20;
constexpr u32 kHeldSpawnFrame = 0xA8, kHeldSpawnDesc = 0x28;
constexpr u32 kFollowFrame = 0x38, kFollowPos = 0x10;
constexpr u32 kShowFrame = 0x58, kShowScale = 0x30;
constexpr u32 kHeldFrame = 0x38, kHeldScale = 0x24;

constexpr u32 kBounceSound = 90030, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kThrownAnim = 0, kAppealAnim = 1;
// The selector is added to the base, so selector 2 gives 4 + 2 = 6, the same state that PickedUp
// enters. Changing one of these numbers means changing the others with it.
constexpr u32 kAppealState = 2, kHeldState = 6, kSelectorStateBase = 4, kHeldSelector = 2;
constexpr u32 kChildHidden = 0x10;  // joint flag that hides the model's first child
// Compared with the first script word. Any other value hides the child, including the 0 written at
// creation.
constexpr u32 kShowWord = 1;        // the display word that shows it
constexpr f64 kAppealStartLife = 1200.0;
// The first of the four doubles as the display word that the appeal state refreshes from the
// owner.
constexpr u32 kScriptWords = it::xDAC;  // four command words

// This unit's copy of the engine's joint header texts.
constexpr JointHeaderTexts kJointTexts{0x804D5530, 0x804D5538, 0x803F7640};
constexpr u32 kVectorText = 0x803F75D0;
// The vector setters receive the line given here and the one after it, so 760 and 761 for a scale,
// 916 and 917 for a translation.
constexpr u32 kSetScaleLine = 760, kSetTranslationLine = 916, kGetScaleYLine = 888;

// Reads the variant as signed and rounds it to a single, the form in which it is passed on as an
// animation frame: 3 becomes 3.0, and 0xFFFFFFFF becomes -1.0.
f64 variant_frame(u32 variant) { return ppc::to_single(f64(i32(variant))); }

// Takes the item record and not the object. The bounce, the hit and the vanishing callbacks all
// play this one sound.
void play_bounce_sound(Cpu& cpu, u32 ip) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBounceSound, kSoundVolume, kSoundPan});
}

// The descriptor every pill spawn fills (the start in the plane z = 0), and
// the item made.
u32 create_pill(Cpu& cpu, u32 desc_offset) {
  // The arguments are read straight from the registers the spawn routine was entered with, so this
  // must run before any other call there. It opens no frame of its own, and the descriptor
  // therefore lies in the caller's. Register r5, the variant, is left for the caller to read.
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[6];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + desc_offset;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  return projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
}

void itFerrundPill_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // Saved before create_pill, because the calls inside it are free to reuse the argument
  // registers.
  const u32 owner = cpu.regs.gpr[3], variant = cpu.regs.gpr[5];
  const u32 gobj = create_pill(cpu, kSpawnDesc);
  // Nothing was made, so there is nothing to launch. This spawn reports no result, unlike the two
  // appeal spawns.
  if (gobj == 0) return;
  // The launch, with its speed, angle and lifetime, comes first; the animation frame for the
  // variant is set on the launched pill.
  call_from<kBody, at::itFerrundPill_802C0B5C>(cpu, {gobj});
  call_with_floats(cpu, at::it_80273670, {gobj, kThrownAnim}, {variant_frame(variant)});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The follow callback, stored by address in the item's state_hooks word by mark_appeal_pill and
// taken out again by release_appeal_pill.
void itFerrundPill_802C061C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFollowFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  // Once the owner word is 0 the pill stays where it is and just the closing it_8026B3A8 call is
  // made.
  if (word(cpu, ip + pill::appeal_owner) != 0) {
    const u32 pos = cpu.regs.gpr[1] + kFollowPos;
    call_from<kBody, at::ftLib_GetPos>(cpu, {word(cpu, ip + pill::appeal_owner), pos});
    // The position goes into the item record and into the joint, so that the logic and the drawn
    // model stay at the same place.
    rt::guest_memmove(cpu, ip + it::pos, pos, 12);
    set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, pos, kSetTranslationLine,
                                   kSetTranslationLine + 1, kVectorText);
    const f64 quarter_turn = ppc::fdiv(3.141592653589793, 2.0);
    // A facing of 1.0 gives about 1.5708 radians and -1.0 gives about -1.5708. The product is
    // formed in double and narrowed to single once, at the end.
    const f64 turn = ppc::frsp(ppc::fmul(quarter_turn, f32_at(cpu, ip + pill::appeal_facing)));
    jobj_set_rotation_y<kBody, 1, 2>(cpu, kJointTexts, joint, turn);
    jobj_set_rotation_z<kBody, 2, 4>(cpu, kJointTexts, joint, 0.0);
  }
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The appeal pill's words after its states are set: the script words, the
// state bits, the follow callback, the owner twice and its facing.
void mark_appeal_pill(Cpu& cpu, u32 ip, u32 owner, f64 facing) {
  for (const u32 off : {kScriptWords + 12, kScriptWords + 8, kScriptWords + 4, kScriptWords})
    rt::write32(cpu, ip + off, 0);
  set_flag(cpu, ip, it::turn_to_facing, false);
  // What is stored is a guest address and not a host pointer, so the callback needs its own row in
  // kPorts to be found.
  rt::write32(cpu, ip + it::state_hooks, at::itFerrundPill_802C061C);
  set_flag(cpu, ip, it::held, true);
  // Both owner words get the same fighter. The appeal state keeps the pill just while they agree,
  // so writing one alone would release it on its first Anim step.
  rt::write32(cpu, ip + it::owner, owner);
  rt::write32(cpu, ip + pill::appeal_owner, owner);
  store_f32(cpu, ip + pill::appeal_facing, facing);
}

// Returns the new object in r3, or 0 when none could be made.
void itFerrundPill_Appeal_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAppealSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], variant = cpu.regs.gpr[5];
  // The facing is taken from f1 before any call can overwrite it, as it is needed again for the
  // mark below.
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 gobj = create_pill(cpu, kAppealSpawnDesc);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // Sets the fixed starting life and enters state 1. The pill is moved on to state 2 a few lines
  // further down, once its animation is set.
  call_from<kBody, at::itFerrundPill_802C0DF8>(cpu, {gobj});
  call_with_floats(cpu, at::it_80273670, {gobj, kAppealAnim}, {variant_frame(variant)});
  // Where a routine calls the same address more than once, the last template argument numbers
  // those calls in order, from 0. A call added or removed in between shifts the numbers that
  // follow.
  call_from<kBody, at::it_8026B3A8, 0>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kAppealState, 2});
  // Comes after the last state change, so the hook and flags written here are not exposed to what
  // entering a state does to the record.
  mark_appeal_pill(cpu, ip, owner, facing);
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 1>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 2>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Works like the appeal spawn, with two more arguments: a selector in r7 that picks the state and
// a part in r8 that is used for selector 2 alone. It returns the object or 0, and makes no
// db_80225DD8 call.
void itFerrundPill_802C09C4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHeldSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], variant = cpu.regs.gpr[5], selector = cpu.regs.gpr[7], part = cpu.regs.gpr[8];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 gobj = create_pill(cpu, kHeldSpawnDesc);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The raw selector is passed, because the callee adds the state base itself. For selector 2 it
  // enters state 6 with the lifetime from the attributes.
  call_from<kBody, at::itFerrundPill_802C1180>(cpu, {gobj, selector});
  call_with_floats(cpu, at::it_80273670, {gobj, kAppealAnim}, {variant_frame(variant)});
  call_from<kBody, at::it_802756D0, 0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 0>(cpu, {gobj});
  // The same state is entered a second time now that the animation is set, and here the base has
  // to be added by hand.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, selector + kSelectorStateBase, 2});
  mark_appeal_pill(cpu, ip, owner, facing);
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802756D0, 1>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 1>(cpu, {gobj});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  // With other selectors the part argument goes unused and the pill is not handed to the owner
  // through this call.
  if (selector == kHeldSelector) call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  call_from<kBody, at::it_8026B3A8, 2>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Used by the thrown spawn once the object exists. The frame size is looked up by the routine's
// address instead of being kept as a constant.
void itFerrundPill_802C0B5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_802C0B5C));
  const u32 gobj = cpu.regs.gpr[3];
  angled_launch::launch_steps(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

void itFerrundPill_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_UnkMotion0_Anim));
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // The call above may have changed r3, and the lifetime step receives nothing but the registers,
  // so the object is put back first. Its result in r3 is also this routine's result.
  cpu.regs.gpr[3] = gobj;
  item_kind::lifetime_step(cpu);
}

void itFerrundPill_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_UnkMotion0_Phys));
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // The object is restored for the same reason as in the Anim step; no result is expected here.
  cpu.regs.gpr[3] = gobj;
  item_shared::flight_physics_steps(cpu);
}

void itFerrundpill_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundpill_UnkMotion0_Coll));
  const u32 gobj = cpu.regs.gpr[3];
  // The collision step has to run before the bounce query below, which then decides what becomes
  // of the pill.
  call_from<kBody, at::it_8026D9A0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // No bounce this frame, so 0 is returned and the pill flies on.
  if (call_from<kBody, at::it_8027781C>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The comparison is strict. With a least speed of 0.5, a bounce that leaves 0.4 returns 1 and
  // ends the pill without a sound, while one that leaves exactly 0.5 plays the sound and returns
  // 0.
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::least_speed), bounced_planar_speed(cpu, ip))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  play_bounce_sound(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

// Tolerates a missing object and an object without a record, and does nothing in either case.
void itFerrundPill_802C0DBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_802C0DBC));
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  // Cleared before the item call below, so whatever that call sets off no longer finds a fighter
  // in this word. The fighter itself is not told from here.
  rt::write32(cpu, ip + pill::appeal_owner, 0);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// Gives a fixed life of 1200, in contrast to enter_attribute_life_state, which reads the life from
// the pill's attributes.
void itFerrundPill_802C0DF8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_802C0DF8));
  const u32 gobj = cpu.regs.gpr[3];
  call_with_floats(cpu, at::it_80275158, {gobj}, {kAppealStartLife});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  call_from<kBody, at::it_8026B3A8, 0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 1>(cpu, {gobj});
}

// The owner hears first that the pill is gone while the pill still names it
// in both words; the words are cleared again once the record is read anew.
void release_appeal_pill(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip != 0) {
    const u32 owner = word(cpu, ip + pill::appeal_owner);
    // The fighter is told just when both words still name it. If the item's owner has changed in
    // the meantime, for example from A to B, neither A nor B is called.
    if (owner != 0 && owner == word(cpu, ip + it::owner)) call_from<kBody, at::ftFd_Init_801498A0>(cpu, {owner});
    rt::write32(cpu, ip + pill::appeal_owner, 0);
    rt::write32(cpu, ip + it::state_hooks, 0);
  }
  // The result depends on this second reading: 0 when the record is gone, and 1 when it is still
  // there, which the appeal state's Anim step returns as its own.
  const u32 again = gobj_user_data(cpu, gobj);
  if (again == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, again + pill::appeal_owner, 0);
  rt::write32(cpu, again + it::state_hooks, 0);
  cpu.regs.gpr[3] = 1;
}

// Three copies of one single in a stack vector, highest word first, set as
// the joint's scale.
template <u32 DirtyK, u32 AssertK>
void set_uniform_scale(Cpu& cpu, u32 joint, u32 vector, f64 scale) {
  // No frame is opened here, so the vector has to point at twelve free bytes in the caller's
  // frame.
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, vector + off, scale);
  set_joint_vector3<kBody, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine,
                                            kSetScaleLine + 1, kVectorText);
}

// Shows or hides the model by the word fetched on the previous call, then asks the owner whether
// to go on. If so, it fetches the word for the next call and copies the owner's scale. In the
// remaining cases the pill is released.
void itFerrundPill_Motion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShowFrame);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8, 0>(cpu, {gobj});
  const u32 child = jobj_child_or_null(cpu, joint);
  call_from<kBody, at::it_8026B3A8, 1>(cpu, {gobj});
  // The word is read before it is refreshed further down, so a change at the owner shows one call
  // later. On the first call after creation it is still 0 and the child is hidden.
  if (word(cpu, ip + it::xDAC) == kShowWord)
    call_from<kBody, at::TUL_JObjClearFlags>(cpu, {child, kChildHidden});
  else
    call_from<kBody, at::TUL_JObjSetFlags>(cpu, {child, kChildHidden});
  // The owner is asked just when there is one, as the left side stops the test on 0. An answer of
  // 1 means the pill is to be let go.
  const bool kept = word(cpu, ip + pill::appeal_owner) != 0 &&
                    call_from<kBody, at::ftFd_Init_80149844>(cpu, {word(cpu, ip + pill::appeal_owner)}) != 1;
  if (kept) {
    rt::write32(cpu, ip + it::xDAC,
                call_from<kBody, at::ftFd_Init_801498EC>(cpu, {word(cpu, ip + pill::appeal_owner)}));
    // A pill whose item owner has changed falls through to the release below even though the
    // fighter wanted it kept. Since the words differ, the release then skips its call to the
    // fighter.
    if (word(cpu, ip + it::owner) == word(cpu, ip + pill::appeal_owner)) {
      call_from<kBody, at::ftLib_GetModelScale>(cpu, {word(cpu, ip + pill::appeal_owner)});
      // The scale comes back in f1 and has to be read before another call replaces it. It is
      // narrowed to single and applied to all three axes.
      set_uniform_scale<0, 0>(cpu, joint, cpu.regs.gpr[1] + kShowScale, ppc::frsp(cpu.regs.fpr[1].ps0));
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  release_appeal_pill(cpu, gobj);
}

// The two item-core steps every frame of the appeal state.
void appeal_frame_steps(Cpu& cpu, u32 function) {
  // The function argument serves to look up the frame size alone, so the Phys and Coll steps share
  // this body and still get the frame that belongs to each.
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, function));
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

void itFerrundPill_Motion2_Phys(Cpu& cpu) { appeal_frame_steps(cpu, at::itFerrundPill_Motion2_Phys); }

void itFerrundpill_Motion2_Coll(Cpu& cpu) {
  appeal_frame_steps(cpu, at::itFerrundpill_Motion2_Coll);
  // Set after the shared steps, whose calls may leave anything in r3. The 0 keeps the pill, so
  // this state does not end through its collision step.
  cpu.regs.gpr[3] = 0;
}

// The attribute lifetime, then the state, for a pill the appeal holds.
void enter_attribute_life_state(Cpu& cpu, u32 function, u32 state) {
  // The life is set before the state is entered. The record is looked up without a null check, so
  // the object has to have one.
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, function));
  const u32 gobj = cpu.regs.gpr[3], attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + angled_launch::attr::life)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, 2});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

void itFerrundPill_802C1180(Cpu& cpu) {
  // The selector arrives in r4 and is read here, before the helper makes any call: 0 leads to
  // state 4, 1 to state 5 and 2 to state 6.
  enter_attribute_life_state(cpu, at::itFerrundPill_802C1180, cpu.regs.gpr[4] + kSelectorStateBase);
}

// Ends up in the state that a spawn with selector 2 begins in, with the life set anew from the
// attributes.
void itFerrundPill_PickedUp(Cpu& cpu) { enter_attribute_life_state(cpu, at::itFerrundPill_PickedUp, kHeldState); }

// Fits the pill to the size of the fighter that holds it. Each path returns 0, so this step does
// not end the pill.
void itFerrundPill_Motion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHeldFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // Written after the call above, which may have changed r3, so that the early return for a pill
  // without an owner gives 0.
  cpu.regs.gpr[3] = 0;
  if (word(cpu, ip + pill::appeal_owner) == 0) return;
  // Any answer other than 1 leaves the pill at the scale it already has.
  if (call_from<kBody, at::ftCo_800BF228>(cpu, {word(cpu, ip + pill::appeal_owner)}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 owner_joint = gobj_object(cpu, word(cpu, ip + pill::appeal_owner)), joint = gobj_object(cpu, gobj);
  // Just the y component of the owner's scale is read and then used on all axes: an owner scaled
  // 1.0, 1.5, 1.0 gives a pill of 1.5 each way. The appeal state differs in that it asks
  // ftLib_GetModelScale.
  const f64 scale = get_joint_single<kBody, 0>(cpu, kJointTexts, owner_joint, tul_jobj::scale + 4, kGetScaleYLine);
  set_uniform_scale<0, 1>(cpu, joint, cpu.regs.gpr[1] + kHeldScale, scale);
  cpu.regs.gpr[3] = 0;
}

void itFerrundPill_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_DmgDealt));
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  play_bounce_sound(cpu, ip);
  // Returning 1 ends the pill on its first hit, after the sound has been played from its record.
  cpu.regs.gpr[3] = 1;
}

// Clanked, HitShield, Absorbed and ShieldBounced: one guest body, the
// floor mark taken off twice.
void vanish_with_sound(Cpu& cpu) {
  // The frame size is looked up under the Clanked address for all four callbacks, which holds as
  // long as they share one body. Like a dealt hit, each plays the sound and returns 1.
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itFerrundPill_Clanked));
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8, 0>(cpu, {gobj});
  // The record is fetched between the two calls and kept for the sound that follows them.
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B3A8, 1>(cpu, {gobj});
  play_bounce_sound(cpu, ip);
  cpu.regs.gpr[3] = 1;
}

namespace rk = rt::return_kind;

// The follow callback and the helper routines are listed beside the state steps, because they too
// are called by address. Four callbacks share vanish_with_sound, while Reflected has its own
// shared step. Rows marked rk::r3 give back a result in that register, so a routine behind one
// must set it on each path.
constexpr Port kPorts[] = {
    {at::itFerrundPill_Spawn, itFerrundPill_Spawn, rk::none},
    {at::itFerrundPill_802C061C, itFerrundPill_802C061C, rk::none},
    {at::itFerrundPill_Appeal_Spawn, itFerrundPill_Appeal_Spawn, rk::r3},
    {at::itFerrundPill_802C09C4, itFerrundPill_802C09C4, rk::r3},
    {at::itFerrundPill_802C0B5C, itFerrundPill_802C0B5C, rk::none},
    {at::itFerrundPill_UnkMotion0_Anim, itFerrundPill_UnkMotion0_Anim, rk::r3},
    {at::itFerrundPill_UnkMotion0_Phys, itFerrundPill_UnkMotion0_Phys, rk::none},
    {at::itFerrundpill_UnkMotion0_Coll, itFerrundpill_UnkMotion0_Coll, rk::r3},
    {at::itFerrundPill_802C0DBC, itFerrundPill_802C0DBC, rk::none},
    {at::itFerrundPill_802C0DF8, itFerrundPill_802C0DF8, rk::none},
    {at::itFerrundPill_Motion2_Anim, itFerrundPill_Motion2_Anim, rk::r3},
    {at::itFerrundPill_Motion2_Phys, itFerrundPill_Motion2_Phys, rk::none},
    {at::itFerrundpill_Motion2_Coll, itFerrundpill_Motion2_Coll, rk::r3},
    {at::itFerrundPill_802C1180, itFerrundPill_802C1180, rk::none},
    {at::itFerrundPill_PickedUp, itFerrundPill_PickedUp, rk::none},
    {at::itFerrundPill_Motion6_Anim, itFerrundPill_Motion6_Anim, rk::r3},
    {at::itFerrundPill_Motion6_Phys, item_kind::pass_on<at::it_8026B3A8>, rk::none},
    {at::itFerrundPill_Motion6_Coll, item_kind::step_then<at::it_8026B3A8>, rk::r3},
    {at::itFerrundPill_DmgDealt, itFerrundPill_DmgDealt, rk::r3},
    {at::itFerrundPill_Reflected, item_kind::reflected_off_floor, rk::r3},
    {at::itFerrundPill_Clanked, vanish_with_sound, rk::r3},
    {at::itFerrundPill_HitShield, vanish_with_sound, rk::r3},
    {at::itFerrundPill_Absorbed, vanish_with_sound, rk::r3},
    {at::itFerrundPill_ShieldBounced, vanish_with_sound, rk::r3},
    {at::itFerrundPill_EvtUnk, item_shared::evt_unk, rk::none},
};
// Keeps the table in address order at compile time; a new row belongs where its address falls, not
// beside related states.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one outside entry, through which the table above is registered.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itferrundpill
