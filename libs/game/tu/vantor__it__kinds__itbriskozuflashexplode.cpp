// The explosion a psychic orb leaves: it stands where the orb was, sized and
// given its damage by the orb's charge, shakes the camera and the owner's
// controller once by how full the charge was, and ends with its animation.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_shown_start.h"
#include "game/shared/item_vertical_stop.h"
#include "game/shared/left_item_spawn_desc.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozuflashexplode {
namespace {

namespace at {
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273598 = 0x80273598;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802AF940 = 0x802AF940;
constexpr u32 it_2725_Logic103_Destroyed = 0x802AFA2C;
constexpr u32 it_802AFA70 = 0x802AFA70;
constexpr u32 itBriskoZuFlashExplode_UnkMotion0_Anim = 0x802AFBA4;
constexpr u32 itBriskoZuFlashExplode_UnkMotion0_Phys = 0x802AFD2C;
constexpr u32 itBriskoZuFlashExplode_UnkMotion0_Coll = 0x802AFD44;
constexpr u32 itBriskoZuFlashExplode_Logic103_Clanked = 0x802AFD4C;
constexpr u32 itBriskoZuFlashExplode_Logic103_Absorbed = 0x802AFD54;
constexpr u32 itBriskoZuFlashExplode_Logic103_ShieldBounced = 0x802AFD5C;
constexpr u32 itBriskoZuFlashExplode_Logic103_HitShield = 0x802AFD64;
constexpr u32 itBriskoZuFlashExplode_Logic103_EvtUnk = 0x802AFD6C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;

// The explosion's attribute block (kind data +4), all f32.
namespace attr {
constexpr u32 full_charge = 0x00;
constexpr u32 size_min = 0x04;
constexpr u32 size_max = 0x08;
constexpr u32 damage_min = 0x0C;
constexpr u32 damage_per_charge = 0x10;
}  // namespace attr

// The explosion's variables.
namespace var {
constexpr u32 script_var0 = 0xDAC, script_var1 = 0xDB0, script_var3 = 0xDB8;
constexpr u32 damage_set = 0xDB4;  // script_var2: 1 once hitbox 0 has its damage
constexpr u32 charge = 0xDD4;      // f32, the orb's
constexpr u32 base_size = 0xDD8;   // f32, hitbox 0's own size, 0.0 until taken
constexpr u32 spawner = 0xDDC;     // the orb's owner
}  // namespace var

constexpr u32 kHitbox0 = it::hitboxes;
constexpr u32 kHitbox0Size = it::hitboxes + 0x1C;  // f32

// The single constants: the life (never counted down) and the charge
// thresholds of the shake, the first one step below 0.85 (0x3F599999).
constexpr f64 kLife = 1024.0;
constexpr f64 kStrong = 0.8499999642372131, kMedium = 0.6499999761581421, kWeak = 0.44999998807907104;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D5448, 0x804D5450, 0};
constexpr u32 kScaleText = 0x803F6F40, kSetScaleLine = 760;

void it_802AF940(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], orb = r.gpr[4], point = r.gpr[5], kind = r.gpr[6];
  const f64 facing = r.fpr[1].ps0, charge = r.fpr[2].ps0;
  const u32 desc = r.gpr[1] + 0x28;
  // The orb's owner owns the explosion; the orb is the second word.
  fill_left_item_spawn_desc(cpu, desc, kind, point, facing, owner, orb, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 v : {var::script_var3, var::damage_set, var::script_var1, var::script_var0}) set_word(cpu, ip + v, 0);
  store_f32(cpu, ip + var::charge, charge);
  set_word(cpu, ip + var::spawner, owner);
  call_from<kBody, at::it_802AFA70>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

void it_2725_Logic103_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  set_word(cpu, ip + it::owner, 0);
}

// Shown in its one state with its first frame done, then the shake of the
// charge: a quake above two thirds or so, a rumble always.
void it_802AFA70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  item_kind::start_shown(cpu, gobj, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {kLife});
  store_f32(cpu, ip + var::base_size, 0.0);
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  call_from<kBody, at::itBriskoZuFlashExplode_UnkMotion0_Anim>(cpu, {gobj});
  const f64 ratio =
      ppc::fdivs(f32_at(cpu, ip + var::charge), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::full_charge));
  if (fcmp_greater(cpu.regs, ratio, kStrong)) {
    call_from<kBody, at::Camera_RequestQuake, 0>(cpu, {3, ip + it::pos});
    call_from<kBody, at::it_80273598, 0>(cpu, {gobj, 14, 20});
  } else if (fcmp_greater(cpu.regs, ratio, kMedium)) {
    call_from<kBody, at::Camera_RequestQuake, 1>(cpu, {2, ip + it::pos});
    call_from<kBody, at::it_80273598, 1>(cpu, {gobj, 13, 15});
  } else if (fcmp_greater(cpu.regs, ratio, kWeak)) {
    call_from<kBody, at::it_80273598, 2>(cpu, {gobj, 12, 10});
  } else {
    call_from<kBody, at::it_80273598, 3>(cpu, {gobj, 11, 5});
  }
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, word(cpu, ip + it::owner)});
}

// The size of the charge on the model and on hitbox 0, whose damage is set
// once it is live; r3 = 1 once the animation has ended.
void itBriskoZuFlashExplode_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 min = f32_at(cpu, attrs + attr::size_min);
  const f64 per =
      ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + attr::size_max), min), f32_at(cpu, attrs + attr::full_charge));
  const f64 s = ppc::fmadds(f32_at(cpu, ip + var::charge), per, min);
  const u32 scale = cpu.regs.gpr[1] + 0x14;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, scale + axis, s);
  const u32 root = gobj_object(cpu, gobj);
  check_joint_step<kBody, 0>(cpu, kJointTexts, root, kSetScaleLine, scale, kSetScaleLine + 1, kScaleText);
  rt::guest_memmove(cpu, root + tul_jobj::scale, scale, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, root);
  if (word(cpu, ip + var::damage_set) == 0 && word(cpu, ip + kHitbox0) != 0) {
    call_with_floats(cpu, at::__cvt_fp2unsigned, {},
                     {ppc::fmadds(f32_at(cpu, ip + var::charge), f32_at(cpu, attrs + attr::damage_per_charge),
                                  f32_at(cpu, attrs + attr::damage_min))});
    call_from<kBody, at::it_80272460>(cpu, {ip + kHitbox0, cpu.regs.gpr[3], gobj});
    set_word(cpu, ip + var::damage_set, 1);
  }
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + var::base_size), 0.0))
    store_f32(cpu, ip + var::base_size, f32_at(cpu, ip + kHitbox0Size));
  store_f32(cpu, ip + kHitbox0Size, ppc::fmuls(f32_at(cpu, ip + var::base_size), f32_at(cpu, scale)));
  cpu.regs.gpr[3] = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0 ? 1 : 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802AF940, it_802AF940, rk::r3},
    {at::it_2725_Logic103_Destroyed, it_2725_Logic103_Destroyed, rk::none},
    {at::it_802AFA70, it_802AFA70, rk::none},
    {at::itBriskoZuFlashExplode_UnkMotion0_Anim, itBriskoZuFlashExplode_UnkMotion0_Anim, rk::r3},
    {at::itBriskoZuFlashExplode_UnkMotion0_Phys, item_kind::stop_y_and_z, rk::none},
    {at::itBriskoZuFlashExplode_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::itBriskoZuFlashExplode_Logic103_Clanked, rt::return_one_port, rk::r3},
    {at::itBriskoZuFlashExplode_Logic103_Absorbed, rt::return_one_port, rk::r3},
    {at::itBriskoZuFlashExplode_Logic103_ShieldBounced, rt::return_one_port, rk::r3},
    {at::itBriskoZuFlashExplode_Logic103_HitShield, rt::return_one_port, rk::r3},
    {at::itBriskoZuFlashExplode_Logic103_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozuflashexplode
