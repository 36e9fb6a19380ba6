// The scope's shot: its spawn in one of ten variants, the set-up by the
// variant's row (state, speed, model scale, life), the first frame's hitbox
// size and the life countdown, and the flight collision that keeps the shot
// on level floors, bounces it off moderate slopes with a random spread and
// ends it on anything else.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/uniform_scale.h"
#include "game/shared/variant_shot_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itvarluntbeam {
namespace {

namespace at {
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80298DEC = 0x80298DEC;
constexpr u32 it_80298ED0 = 0x80298ED0;
constexpr u32 itVarluntbeam_UnkMotion9_Anim = 0x802990CC;
constexpr u32 itVarluntbeam_UnkMotion9_Phys = 0x80299148;
constexpr u32 itVarluntbeam_UnkMotion9_Coll = 0x8029914C;
constexpr u32 itVarluntBeam_Logic38_DmgDealt = 0x80299360;
constexpr u32 itVarluntBeam_Logic38_Clanked = 0x80299368;
constexpr u32 itVarluntBeam_Logic38_HitShield = 0x80299370;
constexpr u32 itVarluntBeam_Logic38_Absorbed = 0x80299378;
constexpr u32 itVarluntBeam_Logic38_ShieldBounced = 0x80299380;
constexpr u32 itVarluntBeam_Logic38_Reflected = 0x802993A0;
constexpr u32 itVarluntBeam_Logic38_EvtUnk = 0x802993C0;
constexpr u32 TUL_Randf = 0x80380528;
// The unit's four constants in the small-data area.
constexpr u32 beamK0 = 0x804DCC10;  // zero-like: the sign threshold, the vectors' fill, the floor of the bounce
constexpr u32 beamK1 = 0x804DCC14;  // z of the rotation axis
constexpr u32 beamK2 = 0x804DCC18;  // the largest slope taken as level
constexpr u32 beamK3 = 0x804DCC1C;  // the slope's factor in the bounce turn
}  // namespace at

namespace it = item;

// The attribute block (kind data +4): ten variant rows, then the bounce.
namespace attr {
constexpr u32 kRowSize = 12;
constexpr u32 row_speed = 0x0;            // f32, before the facing
constexpr u32 row_scale = 0x4;            // f32, model scale and the first hitbox's factor
constexpr u32 row_life = 0x8;             // f32 frames
constexpr u32 bounce_slope_limit = 0x78;  // f32 radians, also the width of the random spread
constexpr u32 bounce_speed_scale = 0x7C;  // f32
}  // namespace attr

constexpr u32 kKind = 38;
constexpr u32 kVariants = 10;
constexpr u32 kVariant = variant_shot::kVariant;  // s32, its state too

constexpr u32 kSetupFrame = 56, kScaleVector = 16;
// The joint header's assert texts of the unit's scale step.
constexpr JointHeaderTexts kJointTexts{0x804D5320, 0x804D5328, 0};
constexpr u32 kScaleLine = 760, kScaleExpression = 0x803F6568;

// The first hitbox: its state word and size.
constexpr u32 kHitboxState = it::hitboxes, kHitboxSize = it::hitboxes + 0x1C;

// The collision callback's frame: the registers it keeps, and its locals.
constexpr u32 kCollFrame = 496;
constexpr u32 kSavedF31 = 488, kSavedF30 = 480, kSavedR31 = 476;
constexpr u32 kSavedPos = 16, kAxis = 28, kRotated = 40, kSavedColl = 52;
constexpr u32 kCollSize = 0x19C;
constexpr u32 kFloorFlags = 0x18000;
constexpr u32 kContactFlags = it::coll + 0x134, kFloorNormal = it::coll + 0x154;
constexpr u32 kFloorBit = 1, kOtherContacts = 0xE;

u32 row_of(Cpu& cpu, u32 ip, u32 variant) { return item::kind_attrs(cpu, ip) + attr::kRowSize * variant; }

void it_80298ED0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  const u32 joint = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + it::owner, owner);
  const u32 variant = word(cpu, ip + kVariant);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  const u32 state = word(cpu, ip + kVariant);
  if (state < kVariants) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, 2});
  const u32 row = row_of(cpu, ip, variant);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, row + attr::row_speed), f32_at(cpu, ip + it::facing)));
  const u32 scale = cpu.regs.gpr[1] + kScaleVector;
  store_uniform(cpu, scale, f32_at(cpu, row + attr::row_scale));
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kScaleLine, kScaleLine + 1,
                                 kScaleExpression);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, row + attr::row_life)});
}

// The first frame (the timer still at the row's life) sizes the first
// hitbox by the row's scale; every frame counts the life down.
void itVarluntbeam_UnkMotion9_Anim(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 row = row_of(cpu, ip, word(cpu, ip + kVariant));
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), f32_at(cpu, row + attr::row_life)) &&
      i32(word(cpu, ip + kHitboxState)) > 0)
    store_f32(cpu, ip + kHitboxSize, ppc::fmuls(f32_at(cpu, ip + kHitboxSize), f32_at(cpu, row + attr::row_scale)));
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) {
    store_f32(cpu, ip + it::life_timer, 0.0);
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

// The slope's size: the angle with its sign taken off.
f64 slope_size(Cpu& cpu, f64 angle) {
  return fcmp_less(cpu.regs, angle, sda2_f32(cpu, at::beamK0)) ? ppc::fneg(angle) : angle;
}

// After the collision step: 1 ends the shot on a contact other than the
// floor or a floor too steep; level floors take the step back and run the
// other collision step, moderate slopes bounce the shot.
u32 after_contact(Cpu& cpu, u32 gobj, u32 ip, u32 sp, u32 contact, f64 vx_before) {
  if (contact & kOtherContacts) return 1;
  if ((contact & kFloorBit) == 0 || (word(cpu, ip + kContactFlags) & kFloorFlags) == 0) return 0;
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ip + kFloorNormal), f32_at(cpu, ip + kFloorNormal + 4)});
  const f64 slope = ppc::fneg(cpu.regs.fpr[1].ps0);
  if (fcmp_less_or_equal(cpu.regs, slope_size(cpu, slope), sda2_f32(cpu, at::beamK2))) {
    copy_words(cpu, ip + it::pos, sp + kSavedPos, 12);
    copy_words(cpu, ip + it::coll, sp + kSavedColl, kCollSize);
    call_from<kBody, at::it_8026D9A0>(cpu, {gobj});
    return 0;
  }
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 limit = f32_at(cpu, attrs + attr::bounce_slope_limit);
  if (!fcmp_less_or_equal(cpu.regs, slope_size(cpu, slope), limit)) return 1;
  // The bounce: the slowed horizontal speed turned about z by the slope and
  // a random spread along the facing.
  const u32 rotated = sp + kRotated, axis = sp + kAxis;
  store_f32(cpu, rotated, ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs + attr::bounce_speed_scale)));
  for (const u32 slot : {rotated + 8, rotated + 4, axis + 4, axis}) store_f32(cpu, slot, sda2_f32(cpu, at::beamK0));
  store_f32(cpu, axis + 8, sda2_f32(cpu, at::beamK1));
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 q = cpu.regs.fpr[1].ps0;
  const f64 turn =
      ppc::fmadds(sda2_f32(cpu, at::beamK3), slope, ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fmuls(limit, q)));
  call_with_floats(cpu, at::lbVector_RotateAboutUnitAxis, {rotated, axis}, {turn});
  set_word(cpu, ip + it::vel, word(cpu, rotated));
  set_word(cpu, ip + it::vel + 4, word(cpu, rotated + 4));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), sda2_f32(cpu, at::beamK0))) {
    // A bounce that does not point up keeps the speed it had.
    store_f32(cpu, ip + it::vel, vx_before);
    store_f32(cpu, ip + it::vel + 4, sda2_f32(cpu, at::beamK0));
  }
  return 0;
}

void itVarluntbeam_UnkMotion9_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  save_fpr(cpu, 31, kSavedF31);
  save_fpr(cpu, 30, kSavedF30);
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, kSavedR31 - 4 * (31 - n));
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  copy_words(cpu, sp + kSavedPos, ip + it::pos, 12);
  copy_words(cpu, sp + kSavedColl, ip + it::coll, kCollSize);
  const f64 vx_before = f32_at(cpu, ip + it::vel);
  const u32 contact = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  cpu.regs.gpr[3] = after_contact(cpu, gobj, ip, sp, contact, vx_before);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_80298DEC, variant_shot::spawn<kKind, at::it_80298ED0>, rk::none},
    {at::it_80298ED0, it_80298ED0, rk::none},
    {at::itVarluntbeam_UnkMotion9_Anim, itVarluntbeam_UnkMotion9_Anim, rk::r3},
    {at::itVarluntbeam_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itVarluntbeam_UnkMotion9_Coll, itVarluntbeam_UnkMotion9_Coll, rk::r3},
    {at::itVarluntBeam_Logic38_DmgDealt, rt::return_one_port, rk::r3},
    {at::itVarluntBeam_Logic38_Clanked, rt::return_one_port, rk::r3},
    {at::itVarluntBeam_Logic38_HitShield, rt::return_one_port, rk::r3},
    {at::itVarluntBeam_Logic38_Absorbed, rt::return_one_port, rk::r3},
    {at::itVarluntBeam_Logic38_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itVarluntBeam_Logic38_Reflected, item_shared::reflected, rk::r3},
    {at::itVarluntBeam_Logic38_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvarluntbeam
