// The bow a fighter holds through its neutral special: made on one of the
// holder's bones at the holder's model scale, its state kept in step with
// the phase of the holder's special, and ended when the holder lets it go,
// asks for it, or the draw reaches its last frame.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestorbow {
namespace {

namespace at {
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftHt_SpecialN_GetIndex = 0x800ECBC4;
constexpr u32 ftHt_SpecialN_UnsetFv14 = 0x800ECC6C;
constexpr u32 ftHt_SpecialN_IsActiveAnd2071b6 = 0x800ECCCC;
constexpr u32 ftPv_SpecialNHt800FB394 = 0x800FB394;
constexpr u32 ftPv_SpecialNHt800FB444 = 0x800FB444;
constexpr u32 ftPv_SpecialNHt800FB470 = 0x800FB470;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268DD4 = 0x80268DD4;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_802AF1A4 = 0x802AF1A4;
constexpr u32 itHestorBow_Logic100_Destroyed = 0x802AF298;
constexpr u32 it_802AF304 = 0x802AF304;
constexpr u32 it_802AF32C = 0x802AF32C;
constexpr u32 itHestorBow_Logic100_PickedUp = 0x802AF434;
constexpr u32 itHestorbow_UnkMotion5_Anim = 0x802AF64C;
constexpr u32 itHestorbow_UnkMotion5_Phys = 0x802AF844;
constexpr u32 itHestorbow_UnkMotion5_Coll = 0x802AF848;
constexpr u32 itHestorbow_UnkMotion6_Anim = 0x802AF90C;
constexpr u32 itHestorbow_UnkMotion6_Phys = 0x802AF914;
constexpr u32 itHestorbow_UnkMotion6_Coll = 0x802AF918;
constexpr u32 itHestorBow_Logic100_EvtUnk = 0x802AF920;
constexpr u32 it_803F6F08 = 0x803F6F08;  // s32[7]: the state each phase already is
constexpr u32 it_803F6F24 = 0x803F6F24;  // s32[7]: the state each phase continues from
}  // namespace at

namespace it = item;
namespace d = item_spawn_desc;

namespace var {
// Read from the fighter once at creation and reused by each rescale after that, so a later change
// in the fighter's scale does not reach the bow.
constexpr u32 holder_scale = 0xDD4;  // f32
// Set once at creation and then compared with the item's current owner, which tells whether the
// bow is still with the fighter it was made for.
constexpr u32 holder = 0xDD8;        // u32 GObj
}  // namespace var

constexpr u32 kScriptWords[] = {0xDB8, it::xDB4, it::xDB0, it::xDAC};

// The frame that ends the draw in states 2 and 5 (equal to the first, or
// at or past the second).
constexpr u32 kEndFrameExact = 0x804DCF40, kEndFrameFrom = 0x804DCF44;

constexpr u32 kCreateFrame = 136, kDesc = 0x24;
constexpr u32 kFollowFrame = 32, kPickedUpFrame = 48, kPickedUpVec = 0x14;
// Offsets count from r1 once the frame is entered, and a vector takes 12 bytes, so it has to fit:
// 0x14 + 12 = 32 of 48 here, and 0x10 + 12 = 28 of 40 for the collision frame.
constexpr u32 kAnimFrame = 48, kAnimVec = 0x14, kCollFrame = 40, kCollVec = 0x10;

constexpr JointHeaderTexts kJointTexts{0x804D5438, 0x804D5440, 0};
constexpr u32 kSetScaleLine = 760;

// Also the last valid index into the two seven-word state tables.
constexpr u32 kLeftSpecial = 6;

// The subtraction is unsigned, so kinds below 76 wrap to huge values and fail: 76 and 77 give 0
// and 1, while 75 gives 0xFFFFFFFF.
bool holder_kind(u32 kind) { return kind - 76 < 2; }
bool copy_kind(u32 kind) { return kind - 142 < 2; }

// The phase the holder's special is in (0 to 5; 6 once it has left it).
// The guest code leaves the phase undefined for another kind: such a bow
// counts as one whose holder has left the special.
u32 holder_phase(Cpu& cpu, u32 ip) {
  const u32 holder = word(cpu, ip + it::owner);
  const i32 kind = i32(word(cpu, ip + it::kind));
  // The kind is compared as signed here, so a negative one takes this branch, fails the lower
  // bound and ends as kLeftSpecial.
  if (kind < 142) {
    if (kind < 78 && kind >= 76) return call_from<kBody, at::ftHt_SpecialN_GetIndex>(cpu, {holder});
  } else if (kind < 144) {
    return call_from<kBody, at::ftPv_SpecialNHt800FB394>(cpu, {holder});
  }
  return kLeftSpecial;
}

// The zero test matters because a cleared holder and a cleared owner would otherwise compare equal
// and pass as held.
bool held_by_its_maker(Cpu& cpu, u32 ip) {
  const u32 holder = word(cpu, ip + var::holder);
  return holder != 0 && holder == word(cpu, ip + it::owner);
}

// The holder's model scale onto the bow's root joint, through the vector at
// `vec` of the caller's frame.
void apply_holder_scale(Cpu& cpu, u32 gobj, u32 ip, u32 vec) {
  // One stored factor goes to all three axes, so the bow is scaled evenly whatever its joint held
  // before.
  const f64 s = f32_at(cpu, ip + var::holder_scale);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vec + axis, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::scale, vec, kSetScaleLine, 0, 0);
}

// Takes the holder in r3, the position in r4, the bone in r5, the item kind in r6 and the facing
// in f1. Returns the new object in r3, or 0 when none could be made. The arguments are copied to
// locals first because the calls below reuse the same registers.
void it_802AF1A4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCreateFrame);
  const u32 holder = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], bone = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  rt::write32(cpu, desc + d::kind, kind);
  rt::guest_memmove(cpu, desc + d::pos, pos, 12);
  // Depth is flattened before the next copy, so both positions in the descriptor get z = 0.
  // Swapping the two steps would leave the caller's z in the second one.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, holder);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // Without an object there is no user data to fill in, so this must come before the fields are
  // touched.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 field : kScriptWords) set_word(cpu, ip + field, 0);
  set_flag(cpu, ip, it::blast_check, false);
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {word(cpu, ip + it::owner)});
  // The scale comes back in f1 and has to be saved before another call can overwrite that
  // register.
  store_f32(cpu, ip + var::holder_scale, cpu.regs.fpr[1].ps0);
  // Without this word held_by_its_maker fails, and the animation step would end the bow on its
  // first run.
  set_word(cpu, ip + var::holder, holder);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, holder, bone});
  cpu.regs.gpr[3] = gobj;
}

// Tells the owner that its bow is gone, through the routine that matches the item kind. A null
// object, a missing owner or a kind outside the two pairs makes no call.
void itHestorBow_Logic100_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj), holder = word(cpu, ip + it::owner);
  if (holder == 0) return;
  const u32 kind = word(cpu, ip + it::kind);
  if (copy_kind(kind))
    call_from<kBody, at::ftPv_SpecialNHt800FB444>(cpu, {holder});
  else if (holder_kind(kind))
    call_from<kBody, at::ftHt_SpecialN_UnsetFv14>(cpu, {holder});
}

void it_802AF304(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] != 0) call_from<kBody, at::Item_8026A8EC>(cpu, {cpu.regs.gpr[3]});
}

// Brings the bow's state to the holder's phase, using the phase number itself as the new state. A
// bow that has left its maker is left as it is; the animation step deals with that case.
void it_802AF32C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFollowFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (!held_by_its_maker(cpu, ip)) return;
  const u32 phase = holder_phase(cpu, ip);
  const u32 state = word(cpu, ip + it::state);
  // Stopping here keeps a matching state from being entered again on each frame. The phase indexes
  // four-byte words, so 6 reads offset 24, the last word of the table; 7 would already read the
  // first word of the next one.
  if (word(cpu, at::it_803F6F08 + 4 * phase) == state) return;
  if (word(cpu, at::it_803F6F24 + 4 * phase) == state) {
    // The new state goes on from the old one's frame.
    const f64 at_frame = f32_at(cpu, ip + it::anim_frame);
    // The frame was read above, ahead of this state change, so it is still the old state's frame
    // when it is handed on below.
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, phase, 2});
    call_from<kBody, at::Item_802694CC, 0>(cpu, {gobj});
    call_with_floats(cpu, at::Item_80268DD4, {gobj}, {at_frame});
    return;
  }
  call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, phase, 2});
  call_from<kBody, at::Item_802694CC, 1>(cpu, {gobj});
}

void itHestorBow_Logic100_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPickedUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (!held_by_its_maker(cpu, ip)) return;
  const u32 phase = holder_phase(cpu, ip);
  // Picking up starts the bow in state 0 or state 3. Phase 6 joins phase 3, which also covers
  // kinds that holder_phase does not know. Phases 1, 2, 4 and 5 leave the state and the scale
  // alone.
  if (phase == 0)
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, 0, 2});
  else if (phase == 3 || phase == 6)
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, 3, 2});
  else
    return;
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  apply_holder_scale(cpu, gobj, ip, cpu.regs.gpr[1] + kPickedUpVec);
}

// Returns 1 in r3 to end the bow and 0 to keep it. The end of the draw is tested before the state
// follows the holder, so a state entered in this call has its end frame tested on the next one.
void itHestorbow_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  apply_holder_scale(cpu, gobj, ip, cpu.regs.gpr[1] + kAnimVec);
  const u32 state = word(cpu, ip + it::state);
  if (state == 2 || state == 5) {
    const f64 exact = sda2_f32(cpu, kEndFrameExact), from = sda2_f32(cpu, kEndFrameFrom);
    const f64 now = f32_at(cpu, ip + it::anim_frame);
    if (fcmp_equal(cpu.regs, now, exact) || fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + it::anim_frame), from)) {
      const u32 holder = word(cpu, ip + it::owner);
      if (gobj != 0 && holder != 0) {
        const u32 kind = word(cpu, ip + it::kind);
        // The owner is told here as in the destroyed callback, before the result that ends the bow
        // is returned.
        if (holder_kind(kind))
          call_from<kBody, at::ftHt_SpecialN_UnsetFv14>(cpu, {holder});
        else if (copy_kind(kind))
          call_from<kBody, at::ftPv_SpecialNHt800FB444>(cpu, {holder});
      }
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  call_from<kBody, at::it_802AF32C>(cpu, {gobj});
  // The follow step returns nothing, so the ownership test it makes is repeated here to turn a bow
  // that was let go into an ending one.
  if (!held_by_its_maker(cpu, ip)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 holder = word(cpu, ip + it::owner), kind = word(cpu, ip + it::kind);
  // Stays 0 for a kind outside both pairs, so such a bow is not ended by this last question.
  u32 done = 0;
  if (holder_kind(kind))
    done = call_from<kBody, at::ftHt_SpecialN_IsActiveAnd2071b6>(cpu, {holder});
  else if (copy_kind(kind))
    done = call_from<kBody, at::ftPv_SpecialNHt800FB470>(cpu, {holder});
  cpu.regs.gpr[3] = done != 0 ? 1 : 0;
}

// Puts the scale on the joint again after the animation step has done so, and returns 0 so that
// the collision step does not end the bow.
void itHestorbow_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  apply_holder_scale(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + kCollVec);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Entries must stay in ascending address order, which the assertion below checks at compile time,
// so a new one goes in by its address and not at the end. State handlers with no work of their own
// share the common ports: empty for both physics steps, and a constant 1 for motion 6's animation
// and collision.
constexpr Port kPorts[] = {
    {at::it_802AF1A4, it_802AF1A4, rk::r3},
    {at::itHestorBow_Logic100_Destroyed, itHestorBow_Logic100_Destroyed, rk::none},
    {at::it_802AF304, it_802AF304, rk::none},
    {at::it_802AF32C, it_802AF32C, rk::none},
    {at::itHestorBow_Logic100_PickedUp, itHestorBow_Logic100_PickedUp, rk::none},
    {at::itHestorbow_UnkMotion5_Anim, itHestorbow_UnkMotion5_Anim, rk::r3},
    {at::itHestorbow_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itHestorbow_UnkMotion5_Coll, itHestorbow_UnkMotion5_Coll, rk::r3},
    {at::itHestorbow_UnkMotion6_Anim, rt::return_one_port, rk::r3},
    {at::itHestorbow_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itHestorbow_UnkMotion6_Coll, rt::return_one_port, rk::r3},
    {at::itHestorBow_Logic100_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestorbow
