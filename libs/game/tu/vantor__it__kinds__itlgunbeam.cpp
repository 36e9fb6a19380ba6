// The fire item's wandering flame beam: its spawn at a random speed and
// angle, the set-up one frame's motion behind the start point, the lifetime,
// the flight along the angle, the turn towards the combined normal of the
// surfaces it touches, and its hit reactions.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/flame_beam_collision.h"
#include "game/shared/flame_beam_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itlgunbeam {
namespace {

namespace at {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802993E0 = 0x802993E0;
constexpr u32 it_80299528 = 0x80299528;
constexpr u32 it_802996D0 = 0x802996D0;
constexpr u32 it_802998A0 = 0x802998A0;
constexpr u32 itLgunbeam_UnkMotion0_Anim = 0x8029999C;
constexpr u32 itLgunbeam_UnkMotion0_Phys = 0x802999E4;
constexpr u32 itLgunbeam_UnkMotion0_Coll = 0x80299A68;
constexpr u32 itLGunBeam_Logic39_DmgDealt = 0x80299B6C;
constexpr u32 itLGunBeam_Logic39_Reflected = 0x80299B74;
constexpr u32 itLGunBeam_Logic39_Clanked = 0x80299C08;
constexpr u32 itLGunBeam_Logic39_Absorbed = 0x80299C10;
constexpr u32 itLGunBeam_Logic39_ShieldBounced = 0x80299C18;
constexpr u32 itLGunBeam_Logic39_HitShield = 0x80299C20;
constexpr u32 itLGunBeam_Logic39_EvtUnk = 0x80299C28;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace fb = flame_beam;

// The beam's attribute block (kind data +4).
namespace attr {
constexpr u32 life = 0x00;       // f32, frames
constexpr u32 speed_min = 0x04;  // f32
constexpr u32 speed_max = 0x08;  // f32
constexpr u32 angle_min = 0x0C;  // f32, radians before the facing
constexpr u32 angle_max = 0x10;  // f32
}  // namespace attr

// The beam's variables beyond the flame beams' shared ones.
namespace var {
constexpr u32 life_span = 0xE00;  // f32, a copy of the attribute
constexpr u32 xE04 = 0xE04;       // u32
}  // namespace var

// The four words the animation script sets, cleared last first.
constexpr u32 kScriptWords[] = {0xDB8, it::xDB4, it::xDB0, it::xDAC};

constexpr u32 kKind = 39;
constexpr u32 kFirstEffect = 1102;  // of four, one drawn at random
constexpr u32 kEffectVariants = 4;
constexpr u32 kSpawnFrame = 144, kSetupFrame = 496, kLifeFrame = 40, kDirectionFrame = 40;
constexpr u32 kDesc = 0x20;                           // the spawn descriptor, from r1
constexpr u32 kEffectScale = 0x2C, kStartPos = 0x30;  // the set-up's locals, from r1
constexpr u32 kNormalSum = 0x14;                      // the direction function's local Vec3, from r1

f64 random_fraction(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return cpu.regs.fpr[1].ps0;
}

// fmadds(max - min, r, min): a value drawn between the two attributes.
f64 draw_between(Cpu& cpu, u32 attrs, u32 min, u32 max, u32 site) {
  const f64 r = random_fraction(cpu, site);
  const f64 lo = f32_at(cpu, attrs + min);
  return ppc::fmadds(ppc::fsubs(f32_at(cpu, attrs + max), lo), r, lo);
}

// ---- Direction and angle ----

void it_802993E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDirectionFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 bits = cpu.regs.gpr[4] & 0xFF;
  const u32 sum = cpu.regs.gpr[1] + kNormalSum;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, sum + axis, 0.0);
  fb::wrap_travel_angle(cpu, ip);
  fb::add_contact_normals(cpu, ip, bits, sum);
  call_from<kBody, at::lbVector_Normalize>(cpu, {sum});
  copy_words(cpu, ip + fb::surface_normal, sum, 12);
}

// ---- Spawn and set-up ----

void it_802996D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], hit_group = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, hit_group);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  for (const u32 field : kScriptWords) set_word(cpu, ip + field, 0);
  store_f32(cpu, ip + var::life_span, f32_at(cpu, attrs + attr::life));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  copy_words(cpu, ip + fb::last_pos, start, 12);
  store_f32(cpu, ip + fb::travel_speed, draw_between(cpu, attrs, attr::speed_min, attr::speed_max, 0));
  store_f32(cpu, ip + fb::travel_angle, draw_between(cpu, attrs, attr::angle_min, attr::angle_max, 1));
  // Facing left mirrors the angle; any facing but exactly 1.0 counts as left.
  const f64 angle = f32_at(cpu, ip + fb::travel_angle);
  store_f32(cpu, ip + fb::travel_angle,
            fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? angle : ppc::fneg(angle));
  fb::wrap_travel_angle(cpu, ip);
  set_word(cpu, ip + var::xE04, 0);
  set_flag(cpu, ip, it::blast_check, false);
  const u32 variant = call_from<kBody, at::TUL_Randi>(cpu, {kEffectVariants});
  call_from<kBody, at::it_802998A0>(cpu, {gobj, owner, variant});
  cpu.regs.gpr[3] = gobj;
}

void it_802998A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetupFrame);
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], owner = r.gpr[4], variant = r.gpr[5];
  const u32 ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 scale = r.gpr[1] + kEffectScale, start = r.gpr[1] + kStartPos;
  store_f32(cpu, scale, 1.0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  set_flag(cpu, ip, it::held, false);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  fb::pass_from_one_step_behind<at::itLgunbeam_UnkMotion0_Phys>(cpu, gobj, ip, start);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kFirstEffect + variant, gobj, joint, ip + it::facing, scale});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

// ---- State 0 ----

void itLgunbeam_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLifeFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) {
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802993E0, it_802993E0, rk::none},
    {at::it_80299528, fb::update_angle, rk::none},
    {at::it_802996D0, it_802996D0, rk::r3},
    {at::it_802998A0, it_802998A0, rk::none},
    {at::itLgunbeam_UnkMotion0_Anim, itLgunbeam_UnkMotion0_Anim, rk::r3},
    {at::itLgunbeam_UnkMotion0_Phys, fb::velocity_from_angle, rk::none},
    {at::itLgunbeam_UnkMotion0_Coll, fb::collide_and_steer<at::it_802993E0, at::it_80299528>, rk::r3},
    {at::itLGunBeam_Logic39_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itLGunBeam_Logic39_Reflected, fb::reflected, rk::r3},
    {at::itLGunBeam_Logic39_Clanked, rt::return_one_port, rk::r3},
    {at::itLGunBeam_Logic39_Absorbed, rt::return_zero_port, rk::r3},
    {at::itLGunBeam_Logic39_ShieldBounced, rt::return_one_port, rk::r3},
    {at::itLGunBeam_Logic39_HitShield, rt::return_one_port, rk::r3},
    {at::itLGunBeam_Logic39_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlgunbeam
