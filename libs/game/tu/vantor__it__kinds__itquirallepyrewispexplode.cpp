// The explosion a fire spell leaves where it goes off: its size, the damage
// and size of its first hitbox, the owner's rumble and the camera's quake all
// follow the spell's charge; it lasts a fixed countdown.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_vertical_stop.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itquirallepyrewispexplode {
namespace {

namespace at {
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80273598 = 0x80273598;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802C4580 = 0x802C4580;
constexpr u32 itQuirallePyrewispExplode_Logic66_Destroyed = 0x802C4670;
constexpr u32 it_802C46C4 = 0x802C46C4;
constexpr u32 itQuirallepyrewispexplode_UnkMotion0_Anim = 0x802C4820;
constexpr u32 itQuirallepyrewispexplode_UnkMotion0_Phys = 0x802C4980;
constexpr u32 itQuirallepyrewispexplode_UnkMotion0_Coll = 0x802C4998;
constexpr u32 itQuirallePyrewispExplode_Logic66_Clanked = 0x802C49A0;
constexpr u32 itQuirallePyrewispExplode_Logic66_Absorbed = 0x802C49A8;
constexpr u32 itQuirallePyrewispExplode_Logic66_ShieldBounced = 0x802C49B0;
constexpr u32 itQuirallePyrewispExplode_Logic66_HitShield = 0x802C49B8;
constexpr u32 itQuirallePyrewispExplode_Logic66_EvtUnk = 0x802C49C0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;

// The explosion's attribute block (kind data +4).
namespace attr {
constexpr u32 charge_span = 0x00;        // f32
constexpr u32 small_scale = 0x04;        // f32, at charge 0
constexpr u32 large_scale = 0x08;        // f32, at the whole span
constexpr u32 base_damage = 0x0C;        // f32
constexpr u32 damage_per_charge = 0x10;  // f32
}  // namespace attr

// The explosion's kind-specific words.
namespace blast {
constexpr u32 charge = 0xDD4;       // f32, the spell's growth at detonation
constexpr u32 base_size = 0xDD8;    // f32, hitbox 0's size before scaling, 0.0 until taken
constexpr u32 caster = 0xDDC;       // GObj of the owner, read by nothing here
constexpr u32 effect_live = 0xDE0;  // u32, 1 while the blast effect runs
}  // namespace blast

constexpr u32 kHitbox0Size = it::hitboxes + 0x1C;

constexpr u32 kBlastKind = 109, kBlastEffect = 1274;
constexpr u32 kSpawnFrame = 136, kDesc = 0x24, kDestroyedFrame = 32, kEntryFrame = 40, kAnimFrame = 48;
constexpr u32 kScaleVector = 0x14;
constexpr f64 kLifetime = 60.0;

// This unit's copy of the engine's joint header texts.
constexpr JointHeaderTexts kJointTexts{0x804D5560, 0x804D5568, 0};
constexpr u32 kVectorText = 0x803F7740, kSetScaleLine = 760;

// The owner's rumble and the camera's quake by the share of the span the
// charge reached.
struct Shake {
  f64 below;
  u32 rumble_kind, rumble_length, quake;
};
constexpr Shake kShakes[] = {{0.4375, 11, 10, 0}, {0.625, 12, 10, 0}, {0.8125, 13, 15, 2}};
constexpr Shake kStrongestShake{0.0, 14, 20, 3};

void it_802C4580(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], spell = r.gpr[4], start = r.gpr[5];
  const f64 facing = r.fpr[1].ps0, charge = r.fpr[2].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  rt::write32(cpu, desc + d::kind, kBlastKind);
  rt::guest_memmove(cpu, desc + d::pos, start, 12);
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + off, 0.0);
  rt::write32(cpu, desc + d::owner, owner);
  rt::write32(cpu, desc + d::x04, spell);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  rt::write32(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 off : {it::xDAC + 12, it::xDB4, it::xDB0, it::xDAC}) rt::write32(cpu, ip + off, 0);
  store_f32(cpu, ip + blast::charge, charge);
  rt::write32(cpu, ip + blast::caster, owner);
  call_from<kBody, at::it_802C46C4>(cpu, {gobj, ip});
  cpu.regs.gpr[3] = gobj;
}

// The effect goes whatever the flag holds.
void itQuirallePyrewispExplode_Logic66_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDestroyedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  rt::write32(cpu, ip + it::owner, 0);
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, ip + blast::effect_live, 0);
}

void it_802C46C4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  set_flag(cpu, ip, it::held, false);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  call_with_floats(cpu, at::it_80275158, {gobj}, {kLifetime});
  store_f32(cpu, ip + blast::base_size, 0.0);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kBlastEffect, gobj, joint});
  rt::write32(cpu, ip + blast::effect_live, 1);
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  call_from<kBody, at::itQuirallepyrewispexplode_UnkMotion0_Anim>(cpu, {gobj});
  const f64 ratio = ppc::fdivs(f32_at(cpu, ip + blast::charge), f32_at(cpu, attrs + attr::charge_span));
  u32 site = 0;
  const Shake* shake = &kStrongestShake;
  for (const Shake& s : kShakes) {
    if (fcmp_less(cpu.regs, ratio, s.below)) {
      shake = &s;
      break;
    }
    ++site;
  }
  // Each band calls the rumble from a site of its own; the two quakes too.
  call_at_site(cpu, at::it_80273598, site, {gobj, shake->rumble_kind, shake->rumble_length});
  if (shake->quake != 0) call_at_site(cpu, at::Camera_RequestQuake, site - 2, {shake->quake, ip + it::pos});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, word(cpu, ip + it::owner)});
}

// The model's scale from the charge; while hitbox 0 is live, its damage from
// the charge and its size the base size (taken on its first live frame)
// times the scale. Then the countdown.
void itQuirallepyrewispexplode_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 small = f32_at(cpu, attrs + attr::small_scale);
  const f64 slope =
      ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + attr::large_scale), small), f32_at(cpu, attrs + attr::charge_span));
  const f64 scale = ppc::fmadds(f32_at(cpu, ip + blast::charge), slope, small);
  const u32 vector = cpu.regs.gpr[1] + kScaleVector;
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, vector + off, scale);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine, kSetScaleLine + 1,
                                 kVectorText);
  if (word(cpu, ip + it::hitboxes) != 0) {
    set_fpr(cpu.regs, 1,
            ppc::fmadds(f32_at(cpu, ip + blast::charge), f32_at(cpu, attrs + attr::damage_per_charge),
                        f32_at(cpu, attrs + attr::base_damage)));
    const u32 damage = call_from<kBody, at::__cvt_fp2unsigned>(cpu);
    call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, damage, gobj});
    if (fcmp_equal(cpu.regs, f32_at(cpu, ip + blast::base_size), 0.0))
      store_f32(cpu, ip + blast::base_size, f32_at(cpu, ip + kHitbox0Size));
    store_f32(cpu, ip + kHitbox0Size, ppc::fmuls(f32_at(cpu, ip + blast::base_size), f32_at(cpu, vector)));
  }
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C4580, it_802C4580, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_Destroyed, itQuirallePyrewispExplode_Logic66_Destroyed, rk::none},
    {at::it_802C46C4, it_802C46C4, rk::none},
    {at::itQuirallepyrewispexplode_UnkMotion0_Anim, itQuirallepyrewispexplode_UnkMotion0_Anim, rk::r3},
    {at::itQuirallepyrewispexplode_UnkMotion0_Phys, item_kind::stop_y_and_z, rk::none},
    {at::itQuirallepyrewispexplode_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_Clanked, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_Absorbed, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_ShieldBounced, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_HitShield, rt::return_one_port, rk::r3},
    {at::itQuirallePyrewispExplode_Logic66_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquirallepyrewispexplode
