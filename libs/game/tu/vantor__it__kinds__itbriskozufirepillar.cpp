// The column of fire a fire bolt leaves where it strikes: it falls until it
// lands, shrinks with its life and loses life to the damage it takes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_with_life.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozufirepillar {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 itBriskozufirepillar_802AA494 = 0x802AA494;
constexpr u32 itBriskozufirepillar_802AA55C = 0x802AA55C;
constexpr u32 itBriskozufirepillar_UnkMotion0_Anim = 0x802AA5B0;
constexpr u32 itBriskozufirepillar_UnkMotion0_Phys = 0x802AA6D4;
constexpr u32 itBriskozufirepillar_UnkMotion0_Coll = 0x802AA714;
constexpr u32 itBriskozufirepillar_Logic24_DmgReceived = 0x802AA75C;
constexpr u32 itBriskozufirepillar_Logic24_EvtUnk = 0x802AA7C4;
}  // namespace at

namespace it = item;

// The pillar's attribute block (kind data +4).
namespace attr {
constexpr u32 pillar_life = 0x00;             // f32 frames
constexpr u32 pillar_life_per_damage = 0x04;  // f32
constexpr u32 pillar_end_scale = 0x08;        // f32, the scale reached at the end of its life
}  // namespace attr

constexpr u32 kKind = 67;
constexpr u32 kModelScale = 0x60;  // f32 of the common attributes

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D53D8, 0x804D53E0, 0};
constexpr u32 kScaleText = 0x803F6B60, kSetScaleLine = 760;

void itBriskozufirepillar_802AA494(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x80);
  const rt::Regs& r = cpu.regs;
  const u32 bolt = r.gpr[3], owner = r.gpr[4], point = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + 0x28;
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::kind, kKind);
  rt::guest_memmove(cpu, desc + d::pos, point, 12);
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // The fighter owns the pillar; the bolt that left it is the second word.
  set_word(cpu, desc + d::owner, owner);
  set_word(cpu, desc + d::x04, bolt);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::itBriskozufirepillar_802AA55C>(cpu, {gobj});
}

// Full size at the start of its life, the end scale at its end.
void itBriskozufirepillar_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 end = f32_at(cpu, attrs + attr::pillar_end_scale);
  const f64 t1 = ppc::fsubs(1.0, end);
  const f64 t2 = ppc::fmuls(f32_at(cpu, ip + it::life_timer), t1);
  const f64 t3 = ppc::fdivs(t2, f32_at(cpu, attrs + attr::pillar_life));
  const f64 s = ppc::fmuls(ppc::fadds(end, t3), f32_at(cpu, word(cpu, ip + it::attrs) + kModelScale));
  const u32 scale = cpu.regs.gpr[1] + 8;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, scale + axis, s);
  const u32 root = gobj_object(cpu, gobj);
  check_joint_step<kBody, 0>(cpu, kJointTexts, root, kSetScaleLine, scale, kSetScaleLine + 1, kScaleText);
  rt::guest_memmove(cpu, root + tul_jobj::scale, scale, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, root);
  const f64 life = f32_at(cpu, ip + it::life_timer);
  if (fcmp_less_or_equal(cpu.regs, life, 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(life, 1.0));
  cpu.regs.gpr[3] = 0;
}

// The pillar counts as in the air every frame, so that a landed one lands
// again where it stands.
void itBriskozufirepillar_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_word(cpu, gobj_user_data(cpu, gobj) + it::coll_mode, 1);
  item_shared::fall_by_attributes(cpu, gobj);
}

void itBriskozufirepillar_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_word(cpu, gobj_user_data(cpu, gobj) + it::coll_mode, 1);
  call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_80273454});
  cpu.regs.gpr[3] = 0;
}

// Damage takes life away, never below a last frame.
void itBriskozufirepillar_Logic24_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 damage = ppc::frsp(
      int_to_float<at::itBriskozufirepillar_Logic24_DmgReceived>(cpu, 0, word(cpu, ip + it::damage_total), true));
  const f64 per = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::pillar_life_per_damage);
  store_f32(cpu, ip + it::life_timer, ppc::fnmsubs(damage, per, f32_at(cpu, ip + it::life_timer)));
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) store_f32(cpu, ip + it::life_timer, 1.0);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itBriskozufirepillar_802AA494, itBriskozufirepillar_802AA494, rk::none},
    {at::itBriskozufirepillar_802AA55C, item_kind::enter_state_with_life<0, 2>, rk::none},
    {at::itBriskozufirepillar_UnkMotion0_Anim, itBriskozufirepillar_UnkMotion0_Anim, rk::r3},
    {at::itBriskozufirepillar_UnkMotion0_Phys, itBriskozufirepillar_UnkMotion0_Phys, rk::none},
    {at::itBriskozufirepillar_UnkMotion0_Coll, itBriskozufirepillar_UnkMotion0_Coll, rk::r3},
    {at::itBriskozufirepillar_Logic24_DmgReceived, itBriskozufirepillar_Logic24_DmgReceived, rk::r3},
    {at::itBriskozufirepillar_Logic24_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozufirepillar
