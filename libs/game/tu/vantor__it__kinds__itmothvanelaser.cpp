// The mother ship's laser: held at the ship's firing point while its model
// animation runs, then driven along x at its variant's speed and damage for
// sixty frames; one reflection moves the firing point to the reflector,
// turns the shot round and gives it sixty frames more.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"

namespace korv::game::tu::u_vantor_it_kinds_itmothvanelaser {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_802EAF34 = 0x802EAF34;
constexpr u32 it_802EB1EC = 0x802EB1EC;
constexpr u32 it_802EB268 = 0x802EB268;
constexpr u32 itMothvanelaser_UnkMotion1_Anim = 0x802EB2C0;
constexpr u32 itMothvanelaser_UnkMotion1_Phys = 0x802EB3C0;
constexpr u32 itMothvaneLaser_Logic27_DmgDealt = 0x802EB444;
constexpr u32 itMothvaneLaser_Logic27_Clanked = 0x802EB44C;
constexpr u32 itMothvaneLaser_Logic27_Absorbed = 0x802EB454;
constexpr u32 it_2725_Logic27_Reflected = 0x802EB45C;
constexpr u32 it_802EB5A8 = 0x802EB5A8;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 it_803F8FD0 = 0x803F8FD0;  // the text of the rotation copy's destination check
constexpr u32 it_803F8FF0 = 0x803F8FF0;  // the text of the translation copy's source check
constexpr u32 it_804D56E8 = 0x804D56E8;  // the joint header's file name
constexpr u32 it_804D56F0 = 0x804D56F0;  // its joint check
}  // namespace at

namespace it = item;

// The laser's own variables.
namespace v {
constexpr u32 owner = 0xDF4;            // ptr GObj, the stage object that carries the firing point
// Copied from the caller at spawn. A reflection lowers its x, so every later placement uses the
// shifted point.
constexpr u32 firing_offset = 0xDFC;    // Vec3 in the owner's root-joint frame
// Raised by the reflection callback, acted on by the physics step, and cleared whenever a counted
// state is entered.
constexpr u32 reflect_pending = 0xE08;  // u16
// Counts down once per animation step and stops at zero; both states start it at kStateFrames.
constexpr u32 frames_left = 0xE0A;      // u16
constexpr u32 variant = 0xE0C;          // u16, nonzero: the second damage and speed
}  // namespace v

// The kind's attribute block.
namespace attr {
constexpr u32 damage = 0x00, speed = 0x04, variant_damage = 0x08, variant_speed = 0x0C;
}  // namespace attr

constexpr u32 kKind = 235;
constexpr u32 kStateFrames = 60;
constexpr u32 kSpawnFrame = 168, kDesc = 0x24, kRotationCopy = 0x08;
constexpr u32 kRestartFrame = 40, kEnterFrame = 24, kAnimFrame = 56, kOffsetCopy = 0x1C, kPhysFrame = 32;
// Two 12-byte vectors laid end to end in the stack frame: the firing point fills 0x20 to 0x2B and
// the fighter's position 0x2C to 0x37, inside the 72 bytes.
constexpr u32 kReflectFrame = 72, kFiringPoint = 0x20, kFighterPos = 0x2C;
constexpr u32 kFiringJoint = 8;  // joint 2 of the item's joint table
constexpr u32 kScaleLineX = 776, kScaleLineY = 791, kScaleLineZ = 806;
constexpr u32 kTranslationLine = 916;
constexpr u8 kSpawnedByGame = 0x80, kRestartClearDCC = 0x10, kRestartClearDCA = 0x04;

JointHeaderTexts texts() { return {at::it_804D56E8, at::it_804D56F0, 0}; }

// The root joint of the stage object that carries the firing point.
u32 owner_root(Cpu& cpu, u32 ip) { return gobj_object(cpu, word(cpu, ip + v::owner)); }

// Off the floor, sixty fresh frames, no reflection pending, then State.
template <u32 Caller>
void enter_counted_state(Cpu& cpu, u32 gobj, u32 ip, u32 state) {
  call_from<Caller, at::it_8026B3A8>(cpu, {gobj});
  rt::write16(cpu, ip + v::frames_left, kStateFrames);
  // Without this clear, the physics step would find the flag still set on the next frame and turn
  // the shot round again.
  rt::write16(cpu, ip + v::reflect_pending, 0);
  call_from<Caller, at::Item_80268E5C>(cpu, {gobj, state, 2});
}

// The first hitbox's damage (converted to an unsigned integer).
void set_damage(Cpu& cpu, u32 gobj, u32 ip, f64 damage) {
  // The converted value comes back in r3, which the next line reads, so no other call may come
  // between the two.
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {damage});
  call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, cpu.regs.gpr[3], gobj});
}

// Takes the owner in r3, a pointer to the offset in r4 and the variant in r5, and returns the new
// item's gobj in r3, or 0 when no item could be made. The arguments are read out first because the
// calls below reuse those registers.
void it_802EAF34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], offset = cpu.regs.gpr[4], variant = cpu.regs.gpr[5];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  namespace d = item_spawn_desc;
  const u32 joint = gobj_object(cpu, owner);
  // Turns the offset from the owner's root-joint frame into a world position, written straight
  // into the descriptor. The copy to x14 below needs this result, so it must come after.
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, offset, desc + d::pos});
  rt::write32(cpu, desc + d::kind, kKind);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, -1.0, 0.0, 0, 0, false);
  jobj_get_rotation<kBody, 0>(cpu, texts(), joint, cpu.regs.gpr[1] + kRotationCopy, at::it_803F8FD0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = it::kind_attrs(cpu, ip);
  call_from<kBody, at::Ground_801C0498>(cpu);
  // The call above leaves its result in f1; it is rounded to single precision and kept as the
  // item's scale. The three joint steps below apply that one value to x, y and z, so the model
  // scales evenly.
  store_f32(cpu, ip + it::scale, ppc::frsp(cpu.regs.fpr[1].ps0));
  const u32 root = gobj_object(cpu, gobj);
  set_joint_single<kBody, 0, 2>(cpu, texts(), root, tul_jobj::scale, f32_at(cpu, ip + it::scale), kScaleLineX);
  set_joint_single<kBody, 1, 3>(cpu, texts(), root, tul_jobj::scale + 4, f32_at(cpu, ip + it::scale), kScaleLineY);
  set_joint_single<kBody, 2, 4>(cpu, texts(), root, tul_jobj::scale + 8, f32_at(cpu, ip + it::scale), kScaleLineZ);
  rt::write32(cpu, ip + v::owner, owner);
  // The laser keeps its own copy of the offset, because the animation step reads it again on each
  // held frame and a reflection changes it.
  rt::guest_memmove(cpu, ip + v::firing_offset, offset, 12);
  rt::write16(cpu, ip + v::variant, u16(variant));
  // The variant is tested as stored, in 16 bits: an argument of 1 picks the variant damage, while
  // 0x10000 would be stored as 0 and pick the ordinary one.
  const f64 damage = f32_at(cpu, attrs + (rt::read16(cpu, ip + v::variant) != 0 ? attr::variant_damage : attr::damage));
  set_damage(cpu, gobj, ip, damage);
  call_from<kBody, at::it_802EB268>(cpu, {gobj});
  // The calls above overwrite r3, so the result has to be put back last.
  cpu.regs.gpr[3] = gobj;
}

// Puts an existing laser back into state 0 with a full frame count and no pending reflection. Its
// owner, offset and variant are left as they are.
void it_802EB1EC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestartFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {f32_at(cpu, ip + it::facing)});
  // Clears one bit and leaves the other seven: 0xFF becomes 0xEF here, and 0xFB in the byte at
  // 0xDCA below.
  rt::write8(cpu, ip + 0xDCC, u8(rt::read8(cpu, ip + 0xDCC) & ~kRestartClearDCC));
  rt::write32(cpu, ip + it::landing_guard, 0);
  rt::write8(cpu, ip + 0xDCA, u8(rt::read8(cpu, ip + 0xDCA) & ~kRestartClearDCA));
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  rt::write16(cpu, ip + v::frames_left, 1);
  call_from<kBody, at::it_802EB268>(cpu, {gobj});
}

// Entry to state 0, used by both the spawn and the restart. State 1 is entered only from the
// physics step.
void it_802EB268(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3];
  enter_counted_state<kBody>(cpu, gobj, gobj_user_data(cpu, gobj), 0);
}

// Returns 1 in r3 once the frame count has run out, otherwise 0. The count drops in both branches,
// so frames spent held at the firing point use up the same sixty as frames spent moving.
void itMothvanelaser_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = it::kind_attrs(cpu, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0) {
    // Held: the position is worked out afresh from the owner's current root joint each frame, so
    // the laser follows the ship. The transform gets a stack copy of the offset.
    const u32 local = cpu.regs.gpr[1] + kOffsetCopy;
    rt::guest_memmove(cpu, local, ip + v::firing_offset, 12);
    call_from<kBody, at::lb_8000B1CC>(cpu, {owner_root(cpu, ip), local, ip + it::pos});
  } else {
    const bool variant = rt::read16(cpu, ip + v::variant) != 0;
    const f64 speed = f32_at(cpu, attrs + (variant ? attr::variant_speed : attr::speed));
    // Facing gives the direction: a speed of 3 with a facing of -1 stores -3. Since this runs on
    // each driven frame, a turned facing reverses the velocity at the next one.
    store_f32(cpu, ip + it::vel, ppc::fmuls(speed, f32_at(cpu, ip + it::facing)));
    set_damage(cpu, gobj, ip, f32_at(cpu, attrs + (variant ? attr::variant_damage : attr::damage)));
  }
  // The test uses the value from before the decrement. Starting at 60, calls 1 to 60 return 0 and
  // take the count to 0; call 61 finds 0, leaves it there and returns 1.
  const u16 left = rt::read16(cpu, ip + v::frames_left);
  if (left != 0) rt::write16(cpu, ip + v::frames_left, u16(left - 1));
  cpu.regs.gpr[3] = left == 0 ? 1 : 0;
}

// Does nothing until a reflection is pending. Then it turns the facing round and enters state 1,
// which also restarts the count and clears the flag.
void itMothvanelaser_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3];
  u32 ip = gobj_user_data(cpu, gobj);
  if (rt::read16(cpu, ip + v::reflect_pending) == 0) return;
  // The new facing must be stored before the call below, which is passed the value read back from
  // the item.
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {f32_at(cpu, ip + it::facing)});
  ip = gobj_user_data(cpu, gobj);
  enter_counted_state<kBody>(cpu, gobj, ip, 1);
}

void it_2725_Logic27_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Only state 0 accepts a reflection. Once the physics step has moved the laser to state 1, later
  // ones return here and change nothing.
  if (rt::read32(cpu, ip + it::state) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 fighter_pos = cpu.regs.gpr[1] + kFighterPos, firing_point = cpu.regs.gpr[1] + kFiringPoint;
  call_from<kBody, at::ftLib_GetPos>(cpu, {word(cpu, ip + it::last_attacker), fighter_pos});
  const u32 joint = owner_root(cpu, ip);
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {joint, ip + v::firing_offset, firing_point});
  const f64 point_x = f32_at(cpu, firing_point), fighter_x = f32_at(cpu, fighter_pos);
  // The distance is the absolute x gap. With the firing point at 40 and the fighter at 100, d is
  // -60 and the distance 60; an offset x of 5 then becomes -55.
  const f64 d = ppc::fsubs(point_x, fighter_x);
  const f64 distance =
      fcmp_less(cpu.regs, d, 0.0) ? ppc::fneg(ppc::fsubs(point_x, fighter_x)) : ppc::fsubs(point_x, fighter_x);
  store_f32(cpu, ip + v::firing_offset, ppc::fsubs(f32_at(cpu, ip + v::firing_offset), distance));
  // Runs the transform again with the shifted offset, so it must follow the store above. The
  // result becomes the item's position at once.
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {joint, ip + v::firing_offset, ip + it::pos});
  const u32 shot_joint = word(cpu, word(cpu, ip + it::joint_table) + kFiringJoint);
  check_joint_step<kBody, 0>(cpu, texts(), shot_joint, kTranslationLine, ip + it::pos, kTranslationLine + 1,
                             at::it_803F8FF0);
  // The model joint gets the same position as the item, and its matrix is then marked dirty so
  // that it is rebuilt from the new translation.
  rt::guest_memmove(cpu, shot_joint + tul_jobj::translate, ip + it::pos, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, shot_joint);
  // Only a request: facing and state stay unchanged here, and the turn itself happens in the
  // physics step.
  rt::write16(cpu, ip + v::reflect_pending, 1);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The accessor just before the spawn function is registered by the unit that
// shares its code, with the return kind of its callers.
constexpr Port kPorts[] = {
    {at::it_802EAF34, it_802EAF34, rk::r3},
    {at::it_802EB1EC, it_802EB1EC, rk::none},
    {at::it_802EB268, it_802EB268, rk::none},
    {at::itMothvanelaser_UnkMotion1_Anim, itMothvanelaser_UnkMotion1_Anim, rk::r3},
    {at::itMothvanelaser_UnkMotion1_Phys, itMothvanelaser_UnkMotion1_Phys, rk::none},
    {at::itMothvaneLaser_Logic27_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itMothvaneLaser_Logic27_Clanked, rt::return_zero_port, rk::r3},
    {at::itMothvaneLaser_Logic27_Absorbed, rt::return_zero_port, rk::r3},
    {at::it_2725_Logic27_Reflected, it_2725_Logic27_Reflected, rk::r3},
    {at::it_802EB5A8, item_shared::evt_unk, rk::none},
};
// The table must stay sorted by guest address; an entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmothvanelaser
