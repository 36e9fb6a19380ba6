// The bat a fighter swings: made in the fighter's hand for its forward
// attack (with a lifetime) or for the common item states, shown or hidden by
// its animation script, removed once the attack no longer holds it, and kept
// at its holder's size in the common states.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskobat {
namespace {

namespace at {
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800BF228 = 0x800BF228;
constexpr u32 ftBk_AttackS4_CheckBriskoBatRemove = 0x80114CC0;
constexpr u32 ftBk_AttackS4_ItemBriskoBatSetNULL = 0x80114D34;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802AD478 = 0x802AD478;
constexpr u32 it_802AD590 = 0x802AD590;
constexpr u32 it_802AD6B8 = 0x802AD6B8;
constexpr u32 it_2725_Logic58_PickedUp = 0x802AD6F0;
constexpr u32 itBriskobat_UnkMotion0_Anim = 0x802AD768;
constexpr u32 itBriskobat_UnkMotion0_Phys = 0x802AD8D0;
constexpr u32 itBriskobat_UnkMotion0_Coll = 0x802AD8D4;
constexpr u32 itBriskobat_UnkMotion1_Anim = 0x802AD8DC;
constexpr u32 itBriskobat_UnkMotion1_Phys = 0x802AD9F0;
constexpr u32 itBriskobat_UnkMotion1_Coll = 0x802AD9F4;
constexpr u32 itBriskoBat_Logic58_EvtUnk = 0x802AD9FC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

namespace it = item;
namespace d = item_spawn_desc;

namespace var {
// Kept apart from it::owner although both normally name the fighter; the attack state compares the
// two before it calls back into the fighter.
constexpr u32 holder = 0xDD4;  // u32 GObj, 0 once released
}  // namespace var

// The four words the animation script sets, last first.
constexpr u32 kScriptWords[] = {0xDB8, it::xDB4, it::xDB0, it::xDAC};

constexpr u32 kBatKind = 101;
// Given to the attack bat alone; the common bat is created without a lifetime call.
constexpr f64 kAttackLife = 1200.0;
constexpr u32 kHideFlag = 0x10;
// Frame size, then offsets from r1 within that frame. The common position takes 12 bytes from 0x18
// and so ends exactly at 0x24, where the common descriptor begins; moving either one can make them
// overlap.
constexpr u32 kCreateFrame = 0x80, kAttackDesc = 0x20, kCommonPos = 0x18, kCommonDesc = 0x24;
// The scale vector fills bytes 0x24 to 0x2F, which fits in the 56-byte frame of the common
// animation.
constexpr u32 kPickedUpFrame = 24, kAttackAnimFrame = 72, kCommonAnimFrame = 56, kScaleVec = 0x24;

constexpr JointHeaderTexts kJointTexts{0x804D5418, 0x804D5420, 0};
constexpr u32 kScaleVecText = 0x803F6C68;
constexpr u32 kGetScaleLine = 888, kSetScaleLine = 760;

// The position at desc +0x20 with z dropped, copied to the other position.
void place_at_position(Cpu& cpu, u32 desc) {
  // Zeroing comes before the copy so that both positions agree: (3, 5, 7) becomes (3, 5, 0) in
  // each. Copying first would leave the 7 in the other one.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
}

// The tail with the fighter as owner and no spawn mark, then the bat made.
u32 create_bat(Cpu& cpu, u32 desc, u32 fighter, f64 facing) {
  // The kind and both positions must already be in the descriptor, because it goes to the item
  // creator right after the tail is filled. Callers treat a result of 0 as failure.
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, fighter, 0, false);
  return call_from<kBody, at::Item_80268B18>(cpu, {desc});
}

// script_value decides which state the bat will enter: the attack bat gets 0 in all four words and
// the common bat gets 1, and the picked-up callback reads them to choose. They must therefore be
// written before that callback runs.
void hand_over(Cpu& cpu, u32 ip, u32 fighter, u32 script_value) {
  for (const u32 field : kScriptWords) set_word(cpu, ip + field, script_value);
  set_flag(cpu, ip, it::blast_check, false);
  set_word(cpu, ip + var::holder, fighter);
}

// Makes the attack bat. r3 is the fighter, r4 the address of a three-float position, r5 the part
// passed on when the bat is attached, and f1 the facing. It returns the new object, or 0 when
// there is no fighter or creation fails.
void it_802AD478(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCreateFrame);
  const u32 fighter = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], part = cpu.regs.gpr[5];
  // Saved before any call can overwrite f1.
  const f64 facing = cpu.regs.fpr[1].ps0;
  cpu.regs.gpr[3] = 0;
  if (fighter == 0) return;
  const u32 desc = cpu.regs.gpr[1] + kAttackDesc;
  rt::write32(cpu, desc + d::kind, kBatKind);
  rt::guest_memmove(cpu, desc + d::pos, pos, 12);
  place_at_position(cpu, desc);
  const u32 gobj = create_bat(cpu, desc, fighter, facing);
  if (gobj == 0) return;
  // Done before Item_8026AB54 takes the bat, fighter and part, so the holder and script words are
  // already in place by then.
  hand_over(cpu, gobj_user_data(cpu, gobj), fighter, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {kAttackLife});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, fighter, part});
  cpu.regs.gpr[3] = gobj;
}

// Makes the bat for the common states. It differs from the attack version in asking the fighter
// for position and facing, in passing 1 as the script value and in setting no lifetime. r4 is the
// part.
void it_802AD590(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCreateFrame);
  const u32 fighter = cpu.regs.gpr[3], part = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = 0;
  if (fighter == 0) return;
  const u32 desc = cpu.regs.gpr[1] + kCommonDesc, pos = cpu.regs.gpr[1] + kCommonPos;
  rt::write32(cpu, desc + d::kind, kBatKind);
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, pos});
  rt::guest_memmove(cpu, desc + d::pos, pos, 12);
  place_at_position(cpu, desc);
  // The facing comes back in f1 and is read on the next line; a call placed between the two could
  // destroy it.
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {fighter});
  const u32 gobj = create_bat(cpu, desc, fighter, cpu.regs.fpr[1].ps0);
  if (gobj == 0) return;
  hand_over(cpu, gobj_user_data(cpu, gobj), fighter, 1);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, fighter, part});
  cpu.regs.gpr[3] = gobj;
}

// Lets go of the bat from the fighter's side; a null object is accepted and ignored.
void it_802AD6B8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  // Both links are cut before the item call, so code that runs from it no longer finds a fighter
  // to call back.
  set_word(cpu, ip + var::holder, 0);
  set_word(cpu, ip + it::owner, 0);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// Chooses the state from the four script words: all zero gives state 0, the attack, and a nonzero
// value in any of them gives state 1, the common one. Fresh bats thus follow the value that
// hand_over wrote.
void it_2725_Logic58_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPickedUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  bool any = false;
  for (const u32 field : {it::xDAC, it::xDB0, it::xDB4, 0xDB8u}) any |= word(cpu, ip + field) != 0;
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, any ? 1u : 0u, 2});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
}

// Returns 0 to keep the bat and 1 when it is finished. Visibility is set again on each call,
// before the removal test, so it follows the script word even on the last one.
void itBriskobat_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAttackAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  if (word(cpu, ip + it::xDAC) != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {child, kHideFlag});
  else
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child, kHideFlag});
  const u32 holder = word(cpu, ip + var::holder);
  // The bat stays while it has a holder and the check answers anything but 1. With no holder the
  // check is skipped and the bat ends at once.
  if (holder != 0 && call_from<kBody, at::ftBk_AttackS4_CheckBriskoBatRemove>(cpu, {holder}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Read again because the check above may have changed the word. The fighter is told to forget
  // the bat only if it is still both holder and owner.
  const u32 still = word(cpu, ip + var::holder);
  if (still != 0 && still == word(cpu, ip + it::owner))
    call_from<kBody, at::ftBk_AttackS4_ItemBriskoBatSetNULL>(cpu, {still});
  // The guest code lets go of both words twice.
  for (int pass = 0; pass < 2; ++pass) {
    set_word(cpu, ip + var::holder, 0);
    set_word(cpu, ip + it::owner, 0);
  }
  cpu.regs.gpr[3] = 1;
}

// Matches the bat's size to its holder when there is one and ftCo_800BF228 answers 1; otherwise
// the scale is left as it was. The answer is 0 on every path, so this state does not end the bat
// by its result.
void itBriskobat_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCommonAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 holder = word(cpu, ip + var::holder);
  if (holder != 0 && call_from<kBody, at::ftCo_800BF228>(cpu, {holder}) == 1) {
    const u32 holder_joint = gobj_object(cpu, word(cpu, ip + var::holder));
    // Takes just the second scale component and uses it for all three axes. A holder scaled (1,
    // 1.5, 1) gives a bat scaled (1.5, 1.5, 1.5).
    const f64 s = get_joint_single<kBody, 0>(cpu, kJointTexts, holder_joint, tul_jobj::scale + 4, kGetScaleLine);
    const u32 vec = cpu.regs.gpr[1] + kScaleVec;
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vec + axis, s);
    set_joint_vector3<kBody, 0, 1>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::scale, vec, kSetScaleLine,
                                   kSetScaleLine + 1, kScaleVecText);
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The two states differ in their animation step alone: both have an empty physics step and a
// collision step that answers 0, so neither moves the bat itself.
constexpr Port kPorts[] = {
    {at::it_802AD478, it_802AD478, rk::r3},
    {at::it_802AD590, it_802AD590, rk::r3},
    {at::it_802AD6B8, it_802AD6B8, rk::none},
    {at::it_2725_Logic58_PickedUp, it_2725_Logic58_PickedUp, rk::none},
    {at::itBriskobat_UnkMotion0_Anim, itBriskobat_UnkMotion0_Anim, rk::r3},
    {at::itBriskobat_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itBriskobat_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::itBriskobat_UnkMotion1_Anim, itBriskobat_UnkMotion1_Anim, rk::r3},
    {at::itBriskobat_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itBriskobat_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itBriskoBat_Logic58_EvtUnk, item_shared::evt_unk, rk::none},
};
// Entries must stay in rising address order or the build fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskobat
