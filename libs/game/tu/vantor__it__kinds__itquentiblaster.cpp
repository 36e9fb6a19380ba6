// The blaster held in the hand for the neutral special and the shooting
// throws: made straight into the holder's hand, it shows or hides its model,
// plays its draw and recoil on its own joints, makes the muzzle effect of
// each shot, and goes as soon as the holder no longer reports a blaster
// action.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/code_address.h"
#include "game/shared/code_assert.h"
#include "game/shared/float_call.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itquentiblaster {
namespace {

namespace at {
// Guest addresses serve two purposes here: as call targets, and as the key by which a call inside
// a guest function is found, to learn its return address and argument registers.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800BF228 = 0x800BF228;
constexpr u32 ftQn_SpecialN_FtGetHoldJoint = 0x800E5CB0;
constexpr u32 ftQn_SpecialN_ItGetHoldJoint = 0x800E5D20;
constexpr u32 ftQn_SpecialN_CheckRemoveBlaster = 0x800E5DC4;
constexpr u32 ftQn_SpecialN_GetBlasterAction = 0x800E5DE4;
constexpr u32 ftQn_SpecialN_CheckBlasterAction = 0x800E5E38;
constexpr u32 ftQn_SpecialN_ClearBlaster = 0x800E5E90;
constexpr u32 ftPv_SpecialNQn_800FDC00 = 0x800FDC00;
constexpr u32 ftPv_SpecialNQn_800FDC70 = 0x800FDC70;
constexpr u32 ftPv_SpecialNQn_800FDD14 = 0x800FDD14;
constexpr u32 ftPv_SpecialNQn_800FDD4C = 0x800FDD4C;
constexpr u32 ftPv_SpecialNQn_800FDDF4 = 0x800FDDF4;
constexpr u32 ftPv_SpecialNQn_800FDEB4 = 0x800FDEB4;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_802ADDD0 = 0x802ADDD0;
constexpr u32 it_802ADEF0 = 0x802ADEF0;
constexpr u32 it_802ADF10 = 0x802ADF10;
constexpr u32 it_802AE1D0 = 0x802AE1D0;
constexpr u32 it_802AE200 = 0x802AE200;
constexpr u32 it_802AE538 = 0x802AE538;
constexpr u32 it_802AE608 = 0x802AE608;
constexpr u32 it_802AE63C = 0x802AE63C;
constexpr u32 it_802AE7B8 = 0x802AE7B8;
constexpr u32 it_802AE8A8 = 0x802AE8A8;
constexpr u32 it_802AE994 = 0x802AE994;
constexpr u32 it_802AEAB4 = 0x802AEAB4;
constexpr u32 itQuentiBlaster_Logic96_PickedUp = 0x802AEB00;
constexpr u32 itQuentiblaster_UnkMotion8_Anim = 0x802AEBCC;
constexpr u32 itQuentiblaster_UnkMotion8_Phys = 0x802AEED4;
constexpr u32 itQuentiblaster_UnkMotion8_Coll = 0x802AEF08;
constexpr u32 itQuentiblaster_UnkMotion9_Anim = 0x802AEF10;
constexpr u32 itQuentiblaster_UnkMotion9_Phys = 0x802AEFB8;
constexpr u32 itQuentiblaster_UnkMotion9_Coll = 0x802AEFBC;
constexpr u32 itQuentiblaster_UnkMotion10_Anim = 0x802AF064;
constexpr u32 itQuentiblaster_UnkMotion10_Phys = 0x802AF178;
constexpr u32 itQuentiblaster_UnkMotion10_Coll = 0x802AF17C;
constexpr u32 itQuentiBlaster_Logic96_EvtUnk = 0x802AF184;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
// Singles by fire frame (14 each) and by draw index (5); words by action (11).
constexpr u32 it_803F6D58 = 0x803F6D58;  // A's translate z
constexpr u32 it_803F6D90 = 0x803F6D90;  // B's scale y and z
constexpr u32 it_803F6DC8 = 0x803F6DC8;  // C's rotation x
constexpr u32 it_803F6E28 = 0x803F6E28;  // D's translate y
// Indexed by the action, 9 (none) included. The table takes 44 bytes, 11 words, and the
// start-state table follows directly after it.
constexpr u32 it_803F6E3C = 0x803F6E3C;  // the state each action keeps
constexpr u32 it_803F6E68 = 0x803F6E68;  // the state each action starts in
}  // namespace at

// The blaster's variables in the Item record.
namespace var {
// Indexes the three recoil tables without a bounds check, so it has to stay within 0..13.
constexpr u32 fire_frame = 0xDD4;  // s32, 0 at rest, 1..13 in the recoil
constexpr u32 draw_index = 0xDD8;  // s32, 0 put away .. 4 drawn
constexpr u32 draw_step = 0xDDC;   // s32, +1, -1 or 0
// Reset by it_802AE7B8 but not by putting the blaster away, so a second draw of the same blaster
// is silent.
constexpr u32 draw_sound = 0xDE0;  // s32, 1 once the draw sound played
// The muzzle effects of the last shots, slot 0 the one being made.
constexpr u32 muzzle_handle = 0xDE4;  // u32 x6
constexpr u32 muzzle_word = 0xDFC;    // s32 x6
// Muzzle position minus the holder's position, so it is relative to the holder.
constexpr u32 muzzle_offset = 0xE14;  // Vec3 x6
constexpr u32 muzzle_angle = 0xE5C;   // f32 x6
// Set to 1 by a shot and cleared when its effect is made, so that one shot gives one effect.
constexpr u32 muzzle_pending = 0xE74;
constexpr u32 visibility = 0xE78;  // 0 hidden, 1 shown, 2 put away
// Kept beside item::owner. The two being equal is the test for whether the holder still owns the
// blaster.
constexpr u32 holder = 0xE7C;      // GObj
}  // namespace var

// The four muzzle arrays lie back to back in the record: 0xDE4 + 6 * 4 is 0xDFC, and so on up to
// muzzle_pending at 0xE74. A larger count would run each array into the next.
constexpr u32 kMuzzleSlots = 6;
// Zeroed for a normal blaster and set to 1 by it_802AE994; any non-zero word makes the pick-up
// choose state 10.
constexpr u32 kScriptVars[] = {0xDB8, 0xDB4, 0xDB0, 0xDAC};
constexpr u32 kActionNone = 9, kCommonState = 10, kOptions = 2;
constexpr u32 kFullyDrawn = 4, kLastFireFrame = 13, kFireFrames = 14;
constexpr u32 kHidden = 0x10;  // joint flag of the model below the root
constexpr u32 kQuentiMuzzle = 1166, kPuvelMuzzle = 1196;
constexpr u32 kVolume = 127, kPan = 64;

enum class Group { quenti, puvel, other };

// The subtraction is unsigned, so one comparison tests both ends: 74 and 75 give 0 and 1, while 73
// wraps to 0xFFFFFFFF and fails.
Group group_of(rt::Cpu& cpu, u32 ip) {
  const u32 kind = rt::read32(cpu, ip + item::kind);
  if (kind - 74 < 2) return Group::quenti;
  if (kind - 138 < 2) return Group::puvel;
  return Group::other;
}

// Kinds 74 and 138 take the first id, 75 and 139 the second.
void kind_sound(rt::Cpu& cpu, u32 ip, u32 first, u32 second) {
  const u32 kind = rt::read32(cpu, ip + item::kind);
  u32 id = 0;
  if (kind == 74 || kind == 138)
    id = first;
  else if (kind == 75 || kind == 139)
    id = second;
  else
    return;
  // Reached only by the four kinds above; any other kind has returned without a sound.
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, id, kVolume, kPan});
}

// The holder's blaster action, 9 for kinds outside both groups; Site numbers
// the caller's call of the group's question.
template <u32 Site>
u32 blaster_action(rt::Cpu& cpu, u32 ip) {
  const u32 holder = rt::read32(cpu, ip + var::holder);
  switch (group_of(cpu, ip)) {
    case Group::puvel: return call_from<kBody, at::ftPv_SpecialNQn_800FDD4C, Site>(cpu, {holder});
    case Group::quenti: return call_from<kBody, at::ftQn_SpecialN_GetBlasterAction, Site>(cpu, {holder});
    case Group::other: break;
  }
  // 9 is still a valid index into the 11-word action tables, so callers can look it up without a
  // test.
  return kActionNone;
}

// The frame slot the guest code hands the callee in `reg` at the call that
// returns at `ret`.
u32 frame_slot(rt::Cpu& cpu, u32 function, u32 ret, u32 reg) { return gpr_before_call(cpu, function, ret, reg); }

// The holder told (while it still owns the blaster), the words cleared and
// the effects gone. Site numbers the caller's efLib_DestroyAll.
template <u32 Site>
void release(rt::Cpu& cpu, u32 gobj, u32 ip) {
  if (ip == 0) return;
  const u32 holder = rt::read32(cpu, ip + var::holder);
  // This has to come before the two words are cleared, because both the comparison and the call
  // need the holder. If the owner has changed, the old holder is not told.
  if (rt::read32(cpu, ip + item::owner) == holder) {
    if (group_of(cpu, ip) == Group::quenti)
      call_from<kBody, at::ftQn_SpecialN_ClearBlaster>(cpu, {holder});
    else if (group_of(cpu, ip) == Group::puvel)
      call_from<kBody, at::ftPv_SpecialNQn_800FDEB4>(cpu, {holder});
  }
  rt::write32(cpu, ip + item::owner, 0);
  rt::write32(cpu, ip + var::holder, 0);
  call_from<kBody, at::efLib_DestroyAll, Site>(cpu, {gobj});
}

// Sets the visibility mode given in r4. The sound depends on a change of mode, but the joint flags
// are applied on each call: asking for mode 2 twice plays one sound and sets the flag twice.
void it_802ADDD0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], mode = cpu.regs.gpr[4];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  // The flag goes on the root's child and what hangs below it, so the root joint itself is left
  // alone.
  const u32 model = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  if (rt::read32(cpu, ip + var::visibility) != mode) {
    rt::write32(cpu, ip + var::visibility, mode);
    if (mode == 2) kind_sound(cpu, ip, 110100, 100096);
  }
  // A mode above 2 is stored but leaves the joint flags as they were.
  switch (rt::read32(cpu, ip + var::visibility)) {
    case 0:
    case 2: call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {model, kHidden}); break;
    case 1: call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {model, kHidden}); break;
    default: break;
  }
}

// The muzzle effect of a shot, then the record moved up one slot.
void it_802ADF10(Cpu& cpu) {
  // The guest function whose own code is searched for the calls below.
  constexpr u32 self = at::it_802ADF10;
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 holder = rt::read32(cpu, ip + var::holder);
  // The ownership test comes before the flag is cleared, so a shot refused here stays pending.
  if (rt::read32(cpu, ip + item::owner) != holder || rt::read32(cpu, ip + var::muzzle_pending) == 0) return;
  rt::write32(cpu, ip + var::muzzle_pending, 0);
  // The position is written to the stack slot that r4 names at this guest call, so the return
  // address is needed before the call is made.
  const u32 pos_ret = return_after_bl_or_last<self, at::ftLib_GetPos, 0>(cpu);
  const u32 p = frame_slot(cpu, self, pos_ret, 4);
  set_args(cpu, {holder, p});
  rt::call_guest(cpu, at::ftLib_GetPos, pos_ret);
  const Group group = group_of(cpu, ip);
  if (group != Group::other) {
    const bool quenti = group == Group::quenti;
    // The two groups run the same steps with different fighter functions. The first function gives
    // the muzzle point and the second the grip point.
    const u32 muzzle_fn = quenti ? at::ftQn_SpecialN_FtGetHoldJoint : at::ftPv_SpecialNQn_800FDC00;
    const u32 grip_fn = quenti ? at::ftQn_SpecialN_ItGetHoldJoint : at::ftPv_SpecialNQn_800FDC70;
    const u32 muzzle_ret = quenti ? return_after_bl_or_last<self, at::ftQn_SpecialN_FtGetHoldJoint, 0>(cpu)
                                  : return_after_bl_or_last<self, at::ftPv_SpecialNQn_800FDC00, 0>(cpu);
    const u32 grip_ret = quenti ? return_after_bl_or_last<self, at::ftQn_SpecialN_ItGetHoldJoint, 0>(cpu)
                                : return_after_bl_or_last<self, at::ftPv_SpecialNQn_800FDC70, 0>(cpu);
    const u32 m = frame_slot(cpu, self, muzzle_ret, 4);
    set_args(cpu, {holder, m});
    rt::call_guest(cpu, muzzle_fn, muzzle_ret);
    // Single-precision subtraction for x, y and z: a muzzle x of 5 with the holder at 3 stores 2.
    for (const u32 axis : {0u, 4u, 8u})
      store_f32(cpu, ip + var::muzzle_offset + axis, ppc::fsubs(f32_at(cpu, m + axis), f32_at(cpu, p + axis)));
    const u32 g = frame_slot(cpu, self, grip_ret, 4);
    set_args(cpu, {holder, g});
    rt::call_guest(cpu, grip_fn, grip_ret);
    // The angle of the line from grip to muzzle in the x-y plane, as atan2(dy, dx). With the
    // muzzle at (5, 4) and the grip at (2, 1) both differences are 3 and the angle is a quarter of
    // pi. The last argument picks the group's call site.
    const f64 angle = call_float_function(
        cpu, at::atan2f,
        {ppc::fsubs(f32_at(cpu, m + 4), f32_at(cpu, g + 4)), ppc::fsubs(f32_at(cpu, m), f32_at(cpu, g))},
        quenti ? 0 : 1);
    // Stored before the effect is made, because the spawn call receives the address of this word
    // and not its value.
    store_f32(cpu, ip + var::muzzle_angle, angle);
    rt::write32(cpu, ip + var::muzzle_word, 0);
    clear_float_args_flag(cpu);
    const u32 handle = call_at_site(cpu, at::efSync_Spawn, quenti ? 0 : 1,
                                    {quenti ? kQuentiMuzzle : kPuvelMuzzle, gobj, m, ip + var::muzzle_angle});
    rt::write32(cpu, ip + var::muzzle_handle, handle);
  }
  // Runs from the top down so that each slot is read before it is overwritten: 4 goes to 5, then 3
  // to 4, and at last 0 to 1. The old slot 5 drops out. Going upwards would spread slot 0 over all
  // six.
  for (u32 n = kMuzzleSlots - 1; n >= 1; --n) {
    rt::write32(cpu, ip + var::muzzle_handle + 4 * n, rt::read32(cpu, ip + var::muzzle_handle + 4 * (n - 1)));
    rt::write32(cpu, ip + var::muzzle_word + 4 * n, rt::read32(cpu, ip + var::muzzle_word + 4 * (n - 1)));
    rt::guest_memmove(cpu, ip + var::muzzle_offset + 12 * n, ip + var::muzzle_offset + 12 * (n - 1), 12);
    store_f32(cpu, ip + var::muzzle_angle + 4 * n, f32_at(cpu, ip + var::muzzle_angle + 4 * (n - 1)));
  }
  // Slot 0 now has its copy in slot 1 and is emptied for the next shot.
  rt::write32(cpu, ip + var::muzzle_handle, 0);
  rt::write32(cpu, ip + var::muzzle_word, 0);
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::muzzle_offset + axis, 0.0);
  store_f32(cpu, ip + var::muzzle_angle, 0.0);
}

// Starts a shot. It makes no effect itself: it restarts the recoil, even one still running, and
// leaves a hook and a pending mark for it_802ADF10 to act on later.
void it_802AE1D0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  rt::write32(cpu, ip + var::fire_frame, 1);
  // A guest address and not a host pointer, since the word lives in guest memory. The function
  // there hands on to it_802ADF10.
  rt::write32(cpu, ip + item::state_hooks, at::it_802ADEF0);
  rt::write32(cpu, ip + var::muzzle_pending, 1);
}

// Joint D (the first child four levels down), 0 when any is missing.
u32 draw_joint(rt::Cpu& cpu, u32 gobj) {
  // Starts at the root and takes up to four child links, stopping at the first null one.
  u32 joint = gobj_object(cpu, gobj);
  for (u32 level = 0; level < 4 && joint != 0; ++level) joint = rt::read32(cpu, joint + tul_jobj::child);
  return joint;
}

// Entries are 4 bytes apart, so index 3 reads at table + 12. The index is not checked; callers
// keep it in range.
f64 table_single(rt::Cpu& cpu, u32 table, u32 index) { return f32_at(cpu, table + 4 * index); }

// Writes the field only. The caller must mark the joint's matrix dirty afterwards, or the joint
// may go on using the matrix built from the old value.
void set_joint_field(rt::Cpu& cpu, u32 joint, u32 field, f64 value) { store_f32(cpu, joint + field, value); }

// The recoil: A pushed back, B squashed, C tilted by the fire frame.
void it_802AE200(Cpu& cpu) {
  constexpr u32 self = at::it_802AE200;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0 || gobj_object(cpu, gobj) == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  // D is the anchor: A, B and C are the siblings that follow it, found by walking the next links.
  const u32 d = draw_joint(cpu, gobj);
  if (ip == 0 || d == 0) return;
  const u32 a = rt::read32(cpu, d + tul_jobj::next);
  if (a == 0) return;
  // At rest this is 0 and the joints are still written, with entry 0 of each table, so the rest
  // pose is restored on each call.
  const u32 f = rt::read32(cpu, ip + var::fire_frame);
  set_joint_field(cpu, a, tul_jobj::translate + 8, table_single(cpu, at::it_803F6D58, f));
  jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, a);
  const u32 b = rt::read32(cpu, a + tul_jobj::next);
  // A missing A ends the function quietly, but a missing B or C goes to the guest's assertion.
  if (b == 0) assert_from_code<self, 0>(cpu);
  set_joint_field(cpu, b, tul_jobj::scale + 4, table_single(cpu, at::it_803F6D90, f));
  jobj_mark_mtx_dirty_if_clean<kBody, 1>(cpu, b);
  if (b == 0) assert_from_code<self, 1>(cpu);
  // The same table entry as for y, so the two axes change together.
  set_joint_field(cpu, b, tul_jobj::scale + 8, table_single(cpu, at::it_803F6D90, f));
  jobj_mark_mtx_dirty_if_clean<kBody, 2>(cpu, b);
  const u32 c = b == 0 ? 0 : rt::read32(cpu, b + tul_jobj::next);
  if (c == 0) assert_from_code<self, 2>(cpu);
  // With the quaternion flag set, the first rotation word is not an angle about x, so the write
  // below would mean something else.
  if (c != 0 && (rt::read32(cpu, c + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)) assert_from_code<self, 3>(cpu);
  set_joint_field(cpu, c, tul_jobj::rotate, table_single(cpu, at::it_803F6DC8, f));
  jobj_mark_mtx_dirty_if_clean<kBody, 3>(cpu, c);
  // The frame used above is the old one. A shot sets 1, so thirteen calls pose entries 1 to 13;
  // then 13 + 1 reaches 14 and the frame returns to 0, where this test stops it from advancing.
  if (i32(f) > 0 && i32(f) <= i32(kLastFireFrame)) {
    rt::write32(cpu, ip + var::fire_frame, f + 1);
    if (i32(f + 1) >= i32(kFireFrames)) rt::write32(cpu, ip + var::fire_frame, 0);
  }
}

void it_802AE538(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  // A fully drawn blaster stays as it is. From any other index the draw begins again at 1, even
  // when the blaster is halfway through being put away.
  if (ip == 0 || rt::read32(cpu, ip + var::draw_index) == kFullyDrawn) return;
  rt::write32(cpu, ip + var::draw_index, 1);
  rt::write32(cpu, ip + var::draw_step, 1);
  // The motion has already been started at this point; only the sound is held back.
  if (rt::read32(cpu, ip + var::draw_sound) != 0) return;
  kind_sound(cpu, ip, 110085, 100081);
  rt::write32(cpu, ip + var::draw_sound, 1);
}

void it_802AE608(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0 || rt::read32(cpu, ip + var::draw_index) == 0) return;
  // Putting away begins at 3 whatever the index was, so a draw stopped at 1 goes up to 3 before it
  // comes down. At 0 there is nothing to put away.
  rt::write32(cpu, ip + var::draw_index, 3);
  // This is -1 in two's complement; it_802AE63C reads the word back as signed.
  rt::write32(cpu, ip + var::draw_step, 0xFFFFFFFF);
}

// The draw: D raised by the index, then the index stepped towards 0 or 4.
void it_802AE63C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj), d = draw_joint(cpu, gobj);
  if (ip == 0 || d == 0) return;
  // Written before the index moves, so D shows the height of the index this call began with.
  set_joint_field(cpu, d, tul_jobj::translate + 4,
                  table_single(cpu, at::it_803F6E28, rt::read32(cpu, ip + var::draw_index)));
  jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, d);
  const i32 v = i32(rt::read32(cpu, ip + var::draw_index));
  // 0 and 4 are the resting ends: D is posed there but the index no longer moves.
  if (v <= 0 || v > 3) return;
  // Drawing runs 1, 2, 3, 4 and putting away runs 3, 2, 1, 0, one index per call.
  const i32 next = v + i32(rt::read32(cpu, ip + var::draw_step));
  rt::write32(cpu, ip + var::draw_index, u32(next));
  // 3 + 1 gives 4, which is not above the limit, so a finished draw keeps its step of 1. The range
  // test above is what holds the index at 4.
  if (next > i32(kFullyDrawn)) {
    rt::write32(cpu, ip + var::draw_index, kFullyDrawn);
    rt::write32(cpu, ip + var::draw_step, 0);
  } else if (next <= 0) {
    rt::write32(cpu, ip + var::draw_index, 0);
    rt::write32(cpu, ip + var::draw_step, 0);
  }
}

// Puts the blaster's variables in their starting state. The holder word is not touched, so a
// caller may set it beforehand.
void it_802AE7B8(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (const u32 w : kScriptVars) rt::write32(cpu, ip + w, 0);
  // Clears one bit and keeps the other seven of the byte.
  rt::write8(cpu, ip + 0xDCC, u8(rt::read8(cpu, ip + 0xDCC) & ~0x10u));
  for (const u32 w : {var::fire_frame, var::draw_index, var::draw_step, var::draw_sound}) rt::write32(cpu, ip + w, 0);
  rt::write32(cpu, ip + var::muzzle_pending, 0);
  // Only the word is set here, not the joint flags. Starting from 1 means that a first request for
  // mode 2 counts as a change and is heard.
  rt::write32(cpu, ip + var::visibility, 1);
  for (u32 n = 0; n < kMuzzleSlots; ++n) {
    rt::write32(cpu, ip + var::muzzle_handle + 4 * n, 0);
    rt::write32(cpu, ip + var::muzzle_word + 4 * n, 0);
    for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::muzzle_offset + 12 * n + axis, 0.0);
    store_f32(cpu, ip + var::muzzle_angle + 4 * n, 0.0);
  }
}

// The item core's call of Function: where it returns and the descriptor
// slot the guest code hands it.
struct CreateCall {
  // Kept together because the call must be made from the same site whose code gave the
  // descriptor's address.
  u32 ret, desc;
};
template <u32 Function>
CreateCall create_call(rt::Cpu& cpu) {
  const u32 ret = return_after_bl_or_last<Function, at::Item_80268B18>(cpu);
  return {ret, frame_slot(cpu, Function, ret, 3)};
}

// After the kind and the position: the plane z = 0, the second position, the
// facing, the holder's and motionless, not marked; then the item made.
u32 finish_and_create(rt::Cpu& cpu, const CreateCall& create, u32 holder, f64 facing) {
  const u32 desc = create.desc;
  namespace d = item_spawn_desc;
  // Must come before the copy below, so that both positions get z = 0: a start of (3, 4, 5) is
  // stored twice as (3, 4, 0).
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  rt::write32(cpu, desc + d::owner, holder);
  rt::write32(cpu, desc + d::x04, rt::read32(cpu, desc + d::owner));
  // Clears the top bit of the byte and leaves the rest as found on the stack.
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) & ~0x80u));
  rt::write32(cpu, desc + d::hit_group, 0);
  set_args(cpu, {desc});
  // same guest site: the call whose code named the descriptor's slot
  rt::call_guest(cpu, at::Item_80268B18, create.ret);
  return cpu.regs.gpr[3];
}

// Makes a blaster at a given point: r3 is the holder, r4 the address of the position, r5 the part
// that holds it, r6 the kind and f1 the facing. Returns 0 for a null holder or a failed creation.
void it_802AE8A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 holder = cpu.regs.gpr[3], start = cpu.regs.gpr[4], part = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  if (holder == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const CreateCall create = create_call<at::it_802AE8A8>(cpu);
  const u32 desc = create.desc;
  rt::write32(cpu, desc + item_spawn_desc::kind, kind);
  rt::guest_memmove(cpu, desc + item_spawn_desc::pos, start, 12);
  const u32 gobj = finish_and_create(cpu, create, holder, facing);
  if (gobj != 0) {
    // The pick-up callback reads the holder and the script words, so both are set before the item
    // is put in the hand.
    rt::write32(cpu, gobj_user_data(cpu, gobj) + var::holder, holder);
    call_from<kBody, at::it_802AE7B8>(cpu, {gobj});
    call_from<kBody, at::Item_8026AB54>(cpu, {gobj, holder, part});
  }
  cpu.regs.gpr[3] = gobj;
}

// Makes a blaster at the holder's own position and facing, with the script words set, so that its
// pick-up enters state 10 whatever the holder's action.
void it_802AE994(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 holder = cpu.regs.gpr[3], part = cpu.regs.gpr[4], kind = cpu.regs.gpr[5];
  if (holder == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const CreateCall create = create_call<at::it_802AE994>(cpu);
  const u32 desc = create.desc;
  rt::write32(cpu, desc + item_spawn_desc::kind, kind);
  // The position goes straight into the descriptor; its z is zeroed later, in finish_and_create.
  call_from<kBody, at::ftLib_GetPos>(cpu, {holder, desc + item_spawn_desc::pos});
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {holder});
  // The facing is still in f1 from the call just above, so no other call may come between the two.
  const u32 gobj = finish_and_create(cpu, create, holder, cpu.regs.fpr[1].ps0);
  if (gobj != 0) {
    const u32 ip = gobj_user_data(cpu, gobj);
    rt::write32(cpu, ip + var::holder, holder);
    call_from<kBody, at::it_802AE7B8>(cpu, {gobj});
    // Has to follow it_802AE7B8, which zeroes these same words.
    for (const u32 w : kScriptVars) rt::write32(cpu, ip + w, 1);
    call_from<kBody, at::Item_8026AB54>(cpu, {gobj, holder, part});
  }
  cpu.regs.gpr[3] = gobj;
}

// Removal by the holder's code: no word back to the holder.
template <u32 DestroySite, u32 FreeSite>
void remove_blaster(rt::Cpu& cpu, u32 gobj) {
  // There is no null test here, so the caller must pass a live item. The record and the effects
  // are dealt with before the item itself is given up.
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::write32(cpu, ip + item::owner, 0);
  rt::write32(cpu, ip + var::holder, 0);
  call_from<kBody, at::efLib_DestroyAll, DestroySite>(cpu, {gobj});
  call_from<kBody, at::Item_8026A8EC, FreeSite>(cpu, {gobj});
}

void it_802AEAB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj != 0) remove_blaster<rt::kSoleSite, rt::kSoleSite>(cpu, gobj);
}

// Chooses the first state. A non-zero script word gives state 10; otherwise the holder's action
// picks it from the start table, so action 3 reads the word at offset 12.
void itQuentiBlaster_Logic96_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  bool scripted = false;
  for (const u32 w : {0xDB8u, 0xDB4u, 0xDACu, 0xDB0u}) scripted = scripted || rt::read32(cpu, ip + w) != 0;
  if (scripted) {
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kCommonState, kOptions});
  } else {
    const u32 action = blaster_action<rt::kSoleSite>(cpu, ip);
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, rt::read32(cpu, at::it_803F6E68 + 4 * action), kOptions});
  }
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
}

// The held states: the state follows the holder's action; the blaster goes
// once the holder no longer reports one.
void itQuentiblaster_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, ip + item::state);
  // States 2 and 5 to 8 do not follow the action. The second test is unsigned: state 4 wraps to a
  // large number and is checked, while 8 - 5 = 3 is not.
  if (state != 2 && state - 5 > 3) {
    const u32 action = blaster_action<0>(cpu, ip);
    if (rt::read32(cpu, ip + item::state) != rt::read32(cpu, at::it_803F6E3C + 4 * action)) {
      call_from<kBody, at::Item_80268E5C>(cpu, {gobj, action, kOptions});
      call_from<kBody, at::Item_802694CC>(cpu, {gobj});
    }
  }
  cpu.regs.gpr[3] = 0;
  const u32 holder = rt::read32(cpu, ip + var::holder);
  // Four things end the blaster: no holder, a kind outside both groups, action 9, or the group's
  // removal question answering 1.
  bool gone = holder == 0;
  const Group group = group_of(cpu, ip);
  if (!gone) {
    if (group == Group::other) {
      gone = true;
    } else {
      const bool puvel = group == Group::puvel;
      const u32 action = blaster_action<1>(cpu, ip);
      // Asked even when the action is already 9; the two answers are combined only afterwards.
      const u32 empty = puvel ? call_from<kBody, at::ftPv_SpecialNQn_800FDD14>(cpu, {holder})
                              : call_from<kBody, at::ftQn_SpecialN_CheckRemoveBlaster>(cpu, {holder});
      gone = action == kActionNone || empty == 1;
    }
  }
  if (gone) {
    // release must run first, since it tells the holder and needs the owner and holder words that
    // remove_blaster clears.
    release<0>(cpu, gobj, ip);
    remove_blaster<1, 0>(cpu, gobj);
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Kinds outside both groups have left by now, so anything that is not puvel is quenti.
  const u32 ended = group == Group::puvel ? call_from<kBody, at::ftPv_SpecialNQn_800FDDF4>(cpu, {holder})
                                          : call_from<kBody, at::ftQn_SpecialN_CheckBlasterAction>(cpu, {holder});
  if (ended != 0) {
    // This path clears the holder word without calling the group's clearing function, unlike
    // release.
    rt::write32(cpu, ip + var::holder, 0);
    call_from<kBody, at::Item_8026A8EC, 1>(cpu, {gobj});
    call_from<kBody, at::efLib_DestroyAll, 2>(cpu, {gobj});
  }
  // The calls above leave their own results in r3, so the callback's answer is set again at the
  // end.
  cpu.regs.gpr[3] = 0;
}

// The draw moves D and the recoil moves its siblings A, B and C, so neither overwrites the other's
// joint. Both run on each call, at rest too.
void itQuentiblaster_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802AE63C>(cpu, {gobj});
  call_from<kBody, at::it_802AE200>(cpu, {gobj});
}

// State 9 ends the blaster at its first callback.
void end_blaster(Cpu& cpu) {
  // Serves as both the animation and the collision callback of state 9.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::efLib_DestroyAll, 0>(cpu, {gobj});
  if (gobj != 0) release<1>(cpu, gobj, gobj_user_data(cpu, gobj));
  // The other callbacks here that give a result answer 0. The item itself is not removed in this
  // function; it only hands back the 1.
  cpu.regs.gpr[3] = 1;
}

// State 10: the blaster keeps the holder's size while its action word is 10
// or 11.
void itQuentiblaster_UnkMotion10_Anim(Cpu& cpu) {
  constexpr u32 self = at::itQuentiblaster_UnkMotion10_Anim;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = 0;
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  const u32 holder = rt::read32(cpu, ip + var::holder);
  if (holder == 0 || call_from<kBody, at::ftCo_800BF228>(cpu, {holder}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 holder_root = gobj_object(cpu, holder);
  if (holder_root == 0) assert_from_code<self, 0>(cpu);
  // The holder's y scale stands for its whole size: a holder scaled (1, 1.5, 1) gives the blaster
  // 1.5 on all three axes.
  const f64 s = f32_at(cpu, holder_root + tul_jobj::scale + 4);
  const u32 root = gobj_object(cpu, gobj);
  if (root == 0) assert_from_code<self, 1>(cpu);
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, root + tul_jobj::scale + axis, s);
  // The new scale takes effect only once the root's matrix is rebuilt, so it is marked after the
  // three writes.
  jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, root);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The entry for it_802ADEF0 matters beyond direct calls: it_802AE1D0 stores that address in the
// record as a hook, so it has to lead to a port.
constexpr Port kPorts[] = {
    {at::it_802ADDD0, it_802ADDD0, rk::none},
    {at::it_802ADEF0, item_kind::pass_on<at::it_802ADF10>, rk::none},
    {at::it_802ADF10, it_802ADF10, rk::none},
    {at::it_802AE1D0, it_802AE1D0, rk::none},
    {at::it_802AE200, it_802AE200, rk::none},
    {at::it_802AE538, it_802AE538, rk::none},
    {at::it_802AE608, it_802AE608, rk::none},
    {at::it_802AE63C, it_802AE63C, rk::none},
    {at::it_802AE7B8, it_802AE7B8, rk::none},
    {at::it_802AE8A8, it_802AE8A8, rk::r3},
    {at::it_802AE994, it_802AE994, rk::r3},
    {at::it_802AEAB4, it_802AEAB4, rk::none},
    {at::itQuentiBlaster_Logic96_PickedUp, itQuentiBlaster_Logic96_PickedUp, rk::none},
    {at::itQuentiblaster_UnkMotion8_Anim, itQuentiblaster_UnkMotion8_Anim, rk::r3},
    {at::itQuentiblaster_UnkMotion8_Phys, itQuentiblaster_UnkMotion8_Phys, rk::none},
    {at::itQuentiblaster_UnkMotion8_Coll, rt::return_zero_port, rk::r3},
    {at::itQuentiblaster_UnkMotion9_Anim, end_blaster, rk::r3},
    {at::itQuentiblaster_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itQuentiblaster_UnkMotion9_Coll, end_blaster, rk::r3},
    {at::itQuentiblaster_UnkMotion10_Anim, itQuentiblaster_UnkMotion10_Anim, rk::r3},
    {at::itQuentiblaster_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itQuentiblaster_UnkMotion10_Coll, rt::return_zero_port, rk::r3},
    {at::itQuentiBlaster_Logic96_EvtUnk, item_shared::evt_unk, rk::none},
};
// The table must stay sorted by guest address, which is why the state callbacks sit in address
// order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquentiblaster
