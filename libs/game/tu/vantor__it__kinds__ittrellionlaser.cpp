// The laser shots of the fighter ships: made along x or toward a target from
// a ship joint (a carrier with two visible children at its sides in depth),
// held at the joint while their model animation runs, then flown; their tip
// is tested against the stage lines, a hit ends them with an effect and a
// sound, a reflection turns them round and a shield bounce mirrors them.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"

namespace korv::game::tu::u_vantor_it_kinds_ittrellionlaser {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 grPelvorn_801DDCF0 = 0x801DDCF0;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026EA20 = 0x8026EA20;
constexpr u32 it_8026EA9C = 0x8026EA9C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802E70BC = 0x802E70BC;
constexpr u32 it_802E72E0 = 0x802E72E0;
constexpr u32 it_802E7654 = 0x802E7654;
constexpr u32 it_802E79C8 = 0x802E79C8;
constexpr u32 it_802E7A4C = 0x802E7A4C;
constexpr u32 itTrellionlaser_UnkMotion2_Anim = 0x802E7A94;
constexpr u32 itTrellionlaser_UnkMotion3_Anim = 0x802E7AFC;
constexpr u32 itTrellionlaser_UnkMotion2_Phys = 0x802E7B40;
constexpr u32 itTrellionlaser_UnkMotion3_Phys = 0x802E7C90;
constexpr u32 itTrellionlaser_UnkMotion2_Coll = 0x802E7E44;
constexpr u32 itTrellionlaser_UnkMotion3_Coll = 0x802E7F80;
constexpr u32 itTrellionlaser_UnkMotion5_Coll = 0x802E80A4;
constexpr u32 it_802E838C = 0x802E838C;
constexpr u32 it_802E8418 = 0x802E8418;
constexpr u32 it_802E8420 = 0x802E8420;
constexpr u32 it_802E85F4 = 0x802E85F4;
constexpr u32 it_802E8784 = 0x802E8784;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 it_803F8DE8 = 0x803F8DE8;  // the text of the pointer checks
constexpr u32 it_803F8E48 = 0x803F8E48;  // the probe offsets of the stage-hit test
constexpr u32 it_803F8E68 = 0x803F8E68;  // the text of the quaternion checks
constexpr u32 it_804D56C8 = 0x804D56C8;  // the joint header's file name
constexpr u32 it_804D56D0 = 0x804D56D0;  // its joint check
constexpr u32 it_804DD810 = 0x804DD810;  // f32: zero of the target shot's descriptor and facing choice
constexpr u32 it_804DD820 = 0x804DD820;  // f32: the target shot's life
constexpr u32 it_804DD824 = 0x804DD824;  // f32: its facing toward +x
constexpr u32 it_804DD828 = 0x804DD828;  // f32: its facing toward -x
}  // namespace at

namespace it = item;

// The shot's own variables.
namespace v {
constexpr u32 owner = 0xDF4;                     // ptr GObj: the creator's word, a child's carrier
constexpr u32 ship_joint = 0xDF8;                // ptr TUL_JObj
constexpr u32 stage_scale = 0xDFC;               // f32
constexpr u32 xE00 = 0xE00, xE04 = 0xE04;        // f32
constexpr u32 depth = 0xE08;                     // f32, a child's z
constexpr u32 direction = 0xE0C;                 // Vec3, unit vector toward the target
constexpr u32 tip = 0xE18;                       // Vec3
constexpr u32 prev_tip = 0xE24;                  // Vec3
constexpr u32 launched = 0xE30;                  // u16
constexpr u32 size = 0xE34;                      // f32
constexpr u32 type = 0xE38;                      // u32, 0..5, also the state
constexpr u32 turned = 0xE3C;                    // u32
constexpr u32 child_a = 0xE40, child_b = 0xE44;  // ptr GObj
constexpr u32 sound_variant = 0xE48;             // u32
constexpr u32 approach = 0xE4C;                  // u32
}  // namespace v

// The kind's attribute block.
namespace attr {
constexpr u32 speed_block = 0x00;  // ptr, the base speed at its +4
constexpr u32 speed_factor = 0x04;
constexpr u32 scale_factor = 0x08;
}  // namespace attr

constexpr u32 kKind = 234;
constexpr u32 kCarrier = 0, kTargetA = 1, kAlongX = 2, kTargetB = 3, kChildA = 4, kChildB = 5;
constexpr u32 kTipJoint = 0x10;  // joint 4 of the item's joint table
constexpr f64 kQuarterTurn = 1.5707963267948966, kLife = 300.0, kBand = 30.0;
constexpr u32 kHitEffect = 1038, kHitSound = 116, kVolume = 127, kPan = 64;
constexpr u32 kApproachSoundA = 350011, kApproachSoundB = 440010, kSoundVariantA = 3;
constexpr u32 kPelvornStage = 14;
constexpr u32 kProbes = 4, kLineSkipsProbe = 0x100;
constexpr u8 kSpawnedByGame = 0x80, kReflectedByAttacker = 0x40, kCollisionFlag = 0x10;
constexpr u32 kReflectByteDCC = 0xDCC;

constexpr u32 kHitTestFrame = 104, kAlongXFrame = 184, kTargetFrame = 176, kEnterFrame = 32;
constexpr u32 kAnim2Frame = 24, kAnim3Frame = 8, kPhysFrame = 56, kColl2Frame = 96, kColl3Frame = 40;
constexpr u32 kColl5Frame = 80, kHitFrame = 40, kReflectFrame = 48;

namespace line {
constexpr u32 set_scale = 760, get_scale = 823, set_translation = 916, get_translation = 979;
}  // namespace line

JointHeaderTexts texts() { return {at::it_804D56C8, at::it_804D56D0, at::it_803F8E68}; }

bool along_x(u32 type) { return type == kCarrier || type == kAlongX; }
bool toward_target(u32 type) { return type == kTargetA || type == kTargetB; }

// The world position of the shot's tip joint into `dest`.
void tip_position(Cpu& cpu, u32 ip, u32 dest) {
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kTipJoint), 0, dest});
}

// The effect and the sound of a stage hit at `at`.
template <u32 SoundK>
void hit_effect(Cpu& cpu, u32 gobj, u32 ip, u32 point) {
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kHitEffect, gobj, point});
  call_from<kBody, at::Item_8026AE84, SoundK>(cpu, {ip, kHitSound, kVolume, kPan});
}

// The tip, the position and the previous tip all at the tip joint.
void place_at_tip(Cpu& cpu, u32 ip, u32 local) {
  tip_position(cpu, ip, local);
  rt::guest_memmove(cpu, ip + it::pos, local, 12);
  rt::guest_memmove(cpu, ip + v::prev_tip, ip + it::pos, 12);
  rt::guest_memmove(cpu, ip + v::tip, ip + v::prev_tip, 12);
}

// The model turned to the facing (a quarter turn about y per unit).
void face_model(Cpu& cpu, u32 root, f64 facing) {
  jobj_set_rotation_y<kBody, 0, 0>(cpu, texts(), root, ppc::frsp(ppc::fmul(kQuarterTurn, facing)));
}

// A child's z from the joint's: type 4 keeps the far side (negated when
// below zero), type 5 the near one.
f64 child_depth(Cpu& cpu, u32 type, f64 z) {
  const f64 far = fcmp_less(cpu.regs, z, 0.0) ? ppc::fneg(z) : z;
  return type == kChildB ? ppc::fneg(far) : far;
}

// The base speed: the f32 at +4 of the block the attributes point to.
f64 base_speed(Cpu& cpu, u32 attrs) { return f32_at(cpu, word(cpu, attrs + attr::speed_block) + 4); }

// One line probe of the stage-hit test from `from` to `to`, its finds in
// the test's frame.
constexpr u32 kProbeContact = 0x34, kProbeLine = 0x44, kProbeThird = 0x40;
template <u32 K>
u32 probe(Cpu& cpu, u32 gobj, u32 ip, u32 from, u32 to, u32 sp) {
  return call_from<kBody, at::it_8026EA9C, K>(
      cpu, {gobj, from, to, sp + kProbeContact, sp + kProbeLine, sp + kProbeThird, word(cpu, ip + v::sound_variant)});
}

void it_802E70BC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHitTestFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 tip = sp + 0x10, a = sp + 0x1C, b = sp + 0x28, line_word = sp + kProbeLine;
  tip_position(cpu, ip, tip);
  rt::guest_memmove(cpu, a, ip + v::tip, 12);
  rt::guest_memmove(cpu, b, tip, 12);
  store_f32(cpu, a + 8, 0.0);
  store_f32(cpu, b + 8, 0.0);
  if (probe<0>(cpu, gobj, ip, a, b, sp) != 0) {
    call_from<kBody, at::mpGetSpeed>(cpu, {word(cpu, line_word), ip + it::pos, ip + it::vel});
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 count = 0;
  for (u32 i = 0; i < kProbes; ++i) {
    const u32 offset = at::it_803F8E48 + 8 * i;
    rt::guest_memmove(cpu, a, tip, 12);
    for (const u32 axis : {0u, 4u, 8u}) rt::write32(cpu, b + axis, rt::read32(cpu, a + axis));
    store_f32(cpu, b, ppc::fadds(f32_at(cpu, b), f32_at(cpu, offset)));
    store_f32(cpu, b + 4, ppc::fadds(f32_at(cpu, b + 4), f32_at(cpu, offset + 4)));
    store_f32(cpu, a + 8, 0.0);
    store_f32(cpu, b + 8, 0.0);
    if (probe<1>(cpu, gobj, ip, a, b, sp) != 0) {
      rt::guest_memmove(cpu, a, tip, 12);
      store_f32(cpu, a + 8, 0.0);
      store_f32(cpu, b + 8, 0.0);
    }
    if (probe<2>(cpu, gobj, ip, b, a, sp) != 0 &&
        (call_from<kBody, at::mpLineGetFlags>(cpu, {word(cpu, line_word)}) & kLineSkipsProbe) == 0)
      ++count;
  }
  cpu.regs.gpr[3] = count != 0 ? 1 : 0;
}

void it_802E72E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAlongXFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], ship = r.gpr[4], type = r.gpr[5], sp = r.gpr[1];
  const f64 facing = r.fpr[1].ps0, size = r.fpr[2].ps0;
  const u32 start = sp + 0x24, desc = sp + 0x30;
  call_from<kBody, at::lb_8000B1CC>(cpu, {ship, 0, start});
  const f64 z = f32_at(cpu, start + 8);
  if (along_x(type))
    store_f32(cpu, start + 8, 0.0);
  else if (type == kChildA || type == kChildB)
    store_f32(cpu, start + 8, ppc::frsp(child_depth(cpu, type, z)));
  namespace d = item_spawn_desc;
  rt::guest_memmove(cpu, desc + d::x14, start, 12);
  rt::guest_memmove(cpu, desc + d::pos, desc + d::x14, 12);
  rt::write32(cpu, desc + d::kind, kKind);
  store_f32(cpu, desc + d::facing, ppc::frsp(facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  rt::write32(cpu, desc + d::owner, 0);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) & ~kSpawnedByGame));
  rt::write32(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_with_floats(cpu, at::it_80275158, {gobj}, {kLife});
  rt::guest_memmove(cpu, ip + v::prev_tip, start, 12);
  rt::guest_memmove(cpu, ip + v::tip, ip + v::prev_tip, 12);
  rt::write16(cpu, ip + v::launched, 0);
  call_from<kBody, at::Ground_801C0498>(cpu);
  store_f32(cpu, ip + v::stage_scale, ppc::frsp(cpu.regs.fpr[1].ps0));
  rt::write32(cpu, ip + v::owner, owner);
  rt::write32(cpu, ip + v::ship_joint, ship);
  store_f32(cpu, ip + v::size, ppc::frsp(size));
  rt::write32(cpu, ip + v::type, type);
  rt::write32(cpu, ip + v::turned, 0);
  rt::write32(cpu, ip + v::approach, 0);
  face_model(cpu, root, f32_at(cpu, ip + it::facing));
  const u32 kind = word(cpu, ip + v::type);
  if (along_x(kind)) {
    for (const u32 field : {v::xE00, v::xE04, v::depth}) store_f32(cpu, ip + field, 0.0);
    call_from<kBody, at::it_802E7A4C, 0>(cpu, {gobj});
    if (word(cpu, ip + v::type) == kAlongX) {
      rt::write32(cpu, ip + v::child_a, 0);
      rt::write32(cpu, ip + v::child_b, 0);
    } else if (word(cpu, ip + v::type) == kCarrier) {
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, tul_jobj::JObjFlagHidden});
      call_with_floats(cpu, at::it_802E72E0, {gobj, ship, kChildA}, {facing, size}, 0);
      rt::write32(cpu, ip + v::child_a, cpu.regs.gpr[3]);
      call_with_floats(cpu, at::it_802E72E0, {gobj, ship, kChildB}, {facing, size}, 1);
      rt::write32(cpu, ip + v::child_b, cpu.regs.gpr[3]);
    }
  } else if (kind == kChildA || kind == kChildB) {
    rt::write32(cpu, ip + v::child_a, 0);
    rt::write32(cpu, ip + v::child_b, 0);
    store_f32(cpu, ip + v::xE00, 0.0);
    store_f32(cpu, ip + v::xE04, 0.0);
    const u32 child = word(cpu, ip + v::type);
    store_f32(cpu, ip + v::depth, child_depth(cpu, child, f32_at(cpu, ip + it::pos + 8)));
    call_from<kBody, at::it_802E7A4C, 1>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = gobj;
}

// Block by block after its calls: the joint setters' checks lie inside the
// blocks; a null root joint is reported there and the store goes on.
void it_802E7654(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::it_802E7654;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kTargetFrame, 31, 0xA8, 22, 0x80);
  const u32 start = r.gpr[1] + 0x28, desc = r.gpr[1] + 0x34;
  for (u32 n = 22; n <= 26; ++n) r.gpr[n] = r.gpr[n - 19];
  r.fpr[31] = r.fpr[1];
  r.gpr[30] = at::it_803F8DE8;
  const auto zero = [&] { return f32_at(cpu, at::it_804DD810); };
  u32 pc = cb::call_then<self, at::lb_8000B1CC>(cpu, {r.gpr[23], 0, start});
  while (pc != 0) {
    if (pc == cb::after<self, at::lb_8000B1CC>(cpu)) {
      namespace d = item_spawn_desc;
      rt::write32(cpu, desc + d::kind, kKind);
      for (const u32 axis : {0u, 4u, 8u}) rt::write32(cpu, desc + d::pos + axis, rt::read32(cpu, start + axis));
      rt::write32(cpu, desc + d::pos + 4, rt::read32(cpu, desc + d::pos + 4));
      store_f32(cpu, desc + d::facing, zero());
      rt::write16(cpu, desc + d::spawn_arg, 0);
      for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, zero());
      rt::write32(cpu, desc + d::owner, 0);
      rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) & ~kSpawnedByGame));
      rt::write32(cpu, desc + d::hit_group, 0);
      pc = cb::call_then<self, at::Item_80268B18>(cpu, {desc});
    } else if (pc == cb::after<self, at::Item_80268B18>(cpu)) {
      r.gpr[29] = r.gpr[3];
      if (r.gpr[29] == 0) break;
      r.gpr[28] = gobj_user_data(cpu, r.gpr[29]);
      r.gpr[27] = gobj_object(cpu, r.gpr[29]);
      set_fpr(r, 1, f32_at(cpu, at::it_804DD820));
      pc = cb::call_then<self, at::it_80275158>(cpu, {r.gpr[29]});
    } else if (pc == cb::after<self, at::it_80275158>(cpu)) {
      const u32 ip = r.gpr[28];
      for (const u32 axis : {0u, 4u, 8u}) rt::write32(cpu, ip + v::prev_tip + axis, rt::read32(cpu, start + axis));
      for (const u32 axis : {0u, 4u, 8u})
        rt::write32(cpu, ip + v::tip + axis, rt::read32(cpu, ip + v::prev_tip + axis));
      rt::write16(cpu, ip + v::launched, 0);
      pc = cb::call_then<self, at::Ground_801C0498>(cpu, {});
    } else if (pc == cb::after<self, at::Ground_801C0498>(cpu)) {
      const u32 ip = r.gpr[28];
      store_f32(cpu, ip + v::stage_scale, r.fpr[1].ps0);
      rt::write32(cpu, ip + v::owner, r.gpr[22]);
      rt::write32(cpu, ip + v::ship_joint, r.gpr[23]);
      store_f32(cpu, ip + v::size, r.fpr[31].ps0);
      rt::write32(cpu, ip + v::type, r.gpr[25]);
      rt::write32(cpu, ip + v::turned, 0);
      rt::write32(cpu, ip + v::sound_variant, r.gpr[26]);
      rt::write32(cpu, ip + v::approach, 0);
      for (const u32 axis : {0u, 4u, 8u})
        store_f32(cpu, ip + v::direction + axis, ppc::fsubs(f32_at(cpu, r.gpr[24] + axis), f32_at(cpu, start + axis)));
      pc = cb::call_then<self, at::lbVector_Normalize>(cpu, {ip + v::direction});
    } else if (pc == cb::after<self, at::lbVector_Normalize>(cpu)) {
      const u32 ip = r.gpr[28];
      const bool toward_plus = fcmp_greater_or_equal(r, f32_at(cpu, ip + v::direction), zero());
      store_f32(cpu, ip + it::facing, f32_at(cpu, toward_plus ? at::it_804DD824 : at::it_804DD828));
      set_fpr(r, 1, f32_at(cpu, ip + v::direction + 4));
      set_fpr(r, 2, f32_at(cpu, ip + v::direction + 8));
      pc = cb::call_then<self, at::atan2f, 0>(cpu, {});
    } else if (pc == cb::after<self, at::atan2f, 0>(cpu)) {
      const u32 ip = r.gpr[28];
      jobj_set_rotation_x<self, 0, 0>(cpu, texts(), r.gpr[27], ppc::fneg(r.fpr[1].ps0));
      set_fpr(r, 1, f32_at(cpu, ip + v::direction));
      set_fpr(r, 2, f32_at(cpu, ip + v::direction + 8));
      pc = cb::call_then<self, at::atan2f, 1>(cpu, {});
    } else if (pc == cb::after<self, at::atan2f, 1>(cpu)) {
      // Each setter's copy of the dirty test holds one more assert (a null
      // joint, found nonzero already): the sites count it.
      jobj_set_rotation_y<self, 1, 3>(cpu, texts(), r.gpr[27], r.fpr[1].ps0);
      jobj_set_rotation_z<self, 2, 6>(cpu, texts(), r.gpr[27], zero());
      pc = cb::call_then<self, at::it_802E7A4C>(cpu, {r.gpr[29]});
    } else if (pc == cb::after<self, at::it_802E7A4C>(cpu)) {
      pc = cb::call_then<self, at::it_802750F8>(cpu, {r.gpr[29]});
    } else if (pc == cb::after<self, at::it_802750F8>(cpu)) {
      const u32 flags = r.gpr[28] + kReflectByteDCC;
      r.gpr[4] = 0;
      rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~kCollisionFlag));
      pc = 0;
    } else {
      no_block("it_802E7654", pc);
    }
  }
  leave_float_saved_frame(cpu, frame);
}

void it_802E79C8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if ((word(cpu, ip + v::type) & ~kAlongX) != 0) return;
  rt::write32(cpu, ip + v::owner, 0);
  for (const u32 slot : {v::child_a, v::child_b}) {
    const u32 child = word(cpu, ip + slot);
    if (child != 0) {
      const u32 child_ip = gobj_user_data(cpu, child);
      if (word(cpu, child_ip + v::owner) == gobj) rt::write32(cpu, child_ip + v::owner, 0);
    }
    rt::write32(cpu, ip + slot, 0);
  }
}

void it_802E7A4C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, word(cpu, gobj_user_data(cpu, gobj) + v::type), 2});
}

void itTrellionlaser_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnim2Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  rt::guest_memmove(cpu, ip + v::prev_tip, ip + v::tip, 12);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) rt::write16(cpu, ip + v::launched, 1);
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itTrellionlaser_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnim3Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  rt::guest_memmove(cpu, ip + v::prev_tip, ip + v::tip, 12);
  rt::write16(cpu, ip + v::launched, 1);
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

// The model's scale: stage scale times size in x, that times `yz` (when
// given) in y and z, through the vector at r1 + 0x20.
void scale_model(Cpu& cpu, u32 ip, u32 root, u32 yz_factor) {
  const u32 vec = cpu.regs.gpr[1] + 0x20;
  const f64 m = ppc::fmuls(f32_at(cpu, ip + v::stage_scale), f32_at(cpu, ip + v::size));
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vec + axis, m);
  if (yz_factor != 0) {
    store_f32(cpu, vec + 4, ppc::fmuls(m, f32_at(cpu, yz_factor)));
    store_f32(cpu, vec + 8, ppc::fmuls(m, f32_at(cpu, yz_factor)));
  }
  set_joint_vector3<kBody, 0, 0>(cpu, texts(), root, tul_jobj::scale, vec, line::set_scale, line::set_scale + 1,
                                 at::it_803F8DE8);
}

void itTrellionlaser_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  const u32 attrs = it::kind_attrs(cpu, ip);
  if (along_x(word(cpu, ip + v::type))) {
    if (rt::read16(cpu, ip + v::launched) == 1) {
      store_f32(cpu, ip + it::vel, ppc::fmuls(base_speed(cpu, attrs), f32_at(cpu, ip + it::facing)));
      store_f32(cpu, ip + it::vel + 8, 0.0);
      store_f32(cpu, ip + it::vel + 4, 0.0);
    } else {
      call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, ip + v::ship_joint), 0, ip + it::pos});
      store_f32(cpu, ip + it::pos + 8, 0.0);
      for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
    }
  }
  scale_model(cpu, ip, root, 0);
}

void itTrellionlaser_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  const u32 attrs = it::kind_attrs(cpu, ip);
  if (toward_target(word(cpu, ip + v::type))) {
    for (const u32 axis : {0u, 4u, 8u}) {
      const f64 speed = ppc::fmuls(base_speed(cpu, attrs), f32_at(cpu, attrs + attr::speed_factor));
      store_f32(cpu, ip + it::vel + axis, ppc::fmuls(f32_at(cpu, ip + v::direction + axis), speed));
    }
  }
  scale_model(cpu, ip, root, attrs + attr::scale_factor);
  const u32 stage = call_from<kBody, at::Stage_80225194>(cpu);
  if (call_from<kBody, at::Stage_8022519C>(cpu, {stage}) != kPelvornStage) return;
  const u32 shift = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::grPelvorn_801DDCF0>(cpu, {shift});
  store_f32(cpu, ip + it::pos, ppc::fadds(f32_at(cpu, ip + it::pos), f32_at(cpu, shift)));
  store_f32(cpu, ip + it::pos + 4, ppc::fadds(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, shift + 4)));
}

void itTrellionlaser_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kColl2Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 tip = sp + 0x40, b = sp + 0x28, a = sp + 0x34, line_word = sp + 0x14;
  tip_position(cpu, ip, tip);
  rt::guest_memmove(cpu, ip + v::tip, tip, 12);
  rt::guest_memmove(cpu, b, ip + v::tip, 12);
  rt::guest_memmove(cpu, a, ip + v::prev_tip, 12);
  store_f32(cpu, a + 8, 0.0);
  store_f32(cpu, b + 8, 0.0);
  if (call_from<kBody, at::it_8026EA20>(cpu, {gobj, a, b, sp + 0x1C, line_word, sp + 0x18}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::mpGetSpeed>(cpu, {word(cpu, line_word), ip + it::pos, ip + it::vel});
  store_f32(cpu, ip + it::pos,
            ppc::fadds(f32_at(cpu, ip + it::pos), ppc::fsubs(f32_at(cpu, b), f32_at(cpu, ip + v::tip))));
  hit_effect<rt::kSoleSite>(cpu, gobj, ip, tip);
  cpu.regs.gpr[3] = 1;
}

void itTrellionlaser_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kColl3Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), tip = cpu.regs.gpr[1] + 0x10;
  tip_position(cpu, ip, tip);
  rt::guest_memmove(cpu, ip + v::tip, tip, 12);
  const f64 z = f32_at(cpu, ip + v::prev_tip + 8);
  if (!fcmp_greater(cpu.regs, z, -kBand) || !fcmp_less(cpu.regs, z, kBand)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, ip + v::approach, word(cpu, ip + v::approach) + 1);
  if (word(cpu, ip + v::approach) == 1) {
    const u32 sound = word(cpu, ip + v::sound_variant) == kSoundVariantA ? kApproachSoundA : kApproachSoundB;
    call_from<kBody, at::Item_8026AE84, 0>(cpu, {ip, sound, kVolume, kPan});
    rt::write32(cpu, ip + v::approach, word(cpu, ip + v::approach) + 1);
  }
  if (call_from<kBody, at::it_802E70BC>(cpu, {gobj}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  hit_effect<1>(cpu, gobj, ip, tip);
  cpu.regs.gpr[3] = 1;
}

// Joint 0 of the item's joint table.
u32 first_joint(Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + it::joint_table)); }

void itTrellionlaser_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kColl5Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 carrier = word(cpu, ip + v::owner);
  if (carrier == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 pi = gobj_user_data(cpu, carrier);
  if (gobj != word(cpu, pi + v::child_a) && gobj != word(cpu, pi + v::child_b)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 translation = sp + 0x34, scale = sp + 0x28, rotation = sp + 0x18;
  const JointHeaderTexts t = texts();
  get_joint_vector3<kBody, 0>(cpu, t, first_joint(cpu, pi), tul_jobj::translate, translation, line::get_translation,
                              line::get_translation + 1, at::it_803F8DE8);
  store_f32(cpu, translation + 8, f32_at(cpu, ip + v::depth));
  set_joint_vector3<kBody, 0, 2>(cpu, t, first_joint(cpu, ip), tul_jobj::translate, translation, line::set_translation,
                                 line::set_translation + 1, at::it_803F8DE8);
  rt::guest_memmove(cpu, ip + it::pos, translation, 12);
  get_joint_vector3<kBody, 4>(cpu, t, first_joint(cpu, pi), tul_jobj::scale, scale, line::get_scale,
                              line::get_scale + 1, at::it_803F8DE8);
  set_joint_vector3<kBody, 1, 6>(cpu, t, first_joint(cpu, ip), tul_jobj::scale, scale, line::set_scale,
                                 line::set_scale + 1, at::it_803F8DE8);
  jobj_get_rotation<kBody, 8>(cpu, t, first_joint(cpu, pi), rotation, at::it_803F8DE8);
  jobj_set_rotation<kBody, 2, 10>(cpu, t, first_joint(cpu, ip), rotation, at::it_803F8DE8);
  cpu.regs.gpr[3] = 0;
}

void it_802E838C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHitFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), tip = cpu.regs.gpr[1] + 0x10;
  tip_position(cpu, ip, tip);
  rt::guest_memmove(cpu, ip + v::tip, tip, 12);
  hit_effect<rt::kSoleSite>(cpu, gobj, ip, tip);
  cpu.regs.gpr[3] = 1;
}

void it_802E8420(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const bool by_attacker = (rt::read8(cpu, ip + kReflectByteDCC) & kReflectedByAttacker) != 0;
  const u32 reflector = word(cpu, ip + (by_attacker ? it::last_attacker : it::owner));
  rt::write32(cpu, ip + v::turned, 1);
  const u32 type = word(cpu, ip + v::type);
  if (toward_target(type)) {
    call_from<kBody, at::ftLib_GetFacingDir>(cpu, {reflector});
    if (fcmp_less(cpu.regs, ppc::fmuls(f32_at(cpu, ip + it::vel), cpu.regs.fpr[1].ps0), 0.0))
      store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  } else if (along_x(type)) {
    place_at_tip(cpu, ip, cpu.regs.gpr[1] + 0x10);
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
    store_f32(cpu, ip + it::vel + 8, 0.0);
    store_f32(cpu, ip + it::vel + 4, 0.0);
    face_model(cpu, root, f32_at(cpu, ip + it::facing));
  }
  cpu.regs.gpr[3] = 0;
}

void it_802E85F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  rt::write32(cpu, ip + v::turned, 1);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  place_at_tip(cpu, ip, cpu.regs.gpr[1] + 0x10);
  if (along_x(word(cpu, ip + v::type))) {
    const f64 facing = fcmp_less(cpu.regs, f32_at(cpu, ip + it::vel), 0.0) ? -1.0 : 1.0;
    store_f32(cpu, ip + it::facing, facing);
    face_model(cpu, root, facing);
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802E70BC, it_802E70BC, rk::r3},
    {at::it_802E72E0, it_802E72E0, rk::r3},
    {at::it_802E7654, it_802E7654, rk::r3},
    {at::it_802E79C8, it_802E79C8, rk::none},
    {at::it_802E7A4C, it_802E7A4C, rk::none},
    {at::itTrellionlaser_UnkMotion2_Anim, itTrellionlaser_UnkMotion2_Anim, rk::none},
    {at::itTrellionlaser_UnkMotion3_Anim, itTrellionlaser_UnkMotion3_Anim, rk::none},
    {at::itTrellionlaser_UnkMotion2_Phys, itTrellionlaser_UnkMotion2_Phys, rk::none},
    {at::itTrellionlaser_UnkMotion3_Phys, itTrellionlaser_UnkMotion3_Phys, rk::none},
    {at::itTrellionlaser_UnkMotion2_Coll, itTrellionlaser_UnkMotion2_Coll, rk::r3},
    {at::itTrellionlaser_UnkMotion3_Coll, itTrellionlaser_UnkMotion3_Coll, rk::r3},
    {at::itTrellionlaser_UnkMotion5_Coll, itTrellionlaser_UnkMotion5_Coll, rk::r3},
    {at::it_802E838C, it_802E838C, rk::r3},
    {at::it_802E8418, rt::return_one_port, rk::r3},
    {at::it_802E8420, it_802E8420, rk::r3},
    {at::it_802E85F4, it_802E85F4, rk::r3},
    {at::it_802E8784, rt::return_one_port, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittrellionlaser
