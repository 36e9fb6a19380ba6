// The psychic fire bolt of a side special: it flies straight at its launch
// angle for its life, ends on the stage, and leaves a fire pillar where it
// hits or clanks; a shield bounce mirrors it, a reflection sends it back.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/state_with_life.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozufire {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026E058 = 0x8026E058;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_802AA054 = 0x802AA054;
constexpr u32 it_802AA1D8 = 0x802AA1D8;
constexpr u32 itBriskozufire_UnkMotion0_Anim = 0x802AA22C;
constexpr u32 itBriskozufire_UnkMotion0_Coll = 0x802AA264;
constexpr u32 it_2725_Logic23_DmgDealt = 0x802AA284;
constexpr u32 it_2725_Logic23_Clanked = 0x802AA2E8;
constexpr u32 itBriskoZuFire_Logic23_Absorbed = 0x802AA34C;
constexpr u32 itBriskoZuFire_Logic23_HitShield = 0x802AA354;
constexpr u32 itBriskoZuFire_Logic23_Reflected = 0x802AA35C;
constexpr u32 it_2725_Logic23_ShieldBounced = 0x802AA37C;
constexpr u32 it_802AA474 = 0x802AA474;
constexpr u32 itBriskozufirepillar_802AA494 = 0x802AA494;
}  // namespace at

namespace it = item;

// The bolt's attribute block (kind data +4).
namespace attr {
constexpr u32 fire_pillar_rise = 0x04;  // f32, added to y where the pillar starts
}  // namespace attr

constexpr u32 kKind = 66;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D53C8, 0x804D53D0, 0x803F6B38};

void it_802AA054(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x98);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], velocity = r.gpr[5];
  const f64 facing = r.fpr[1].ps0, angle = r.fpr[2].ps0;
  const u32 desc = r.gpr[1] + 0x28;
  namespace d = item_spawn_desc;
  // The bolt flies in the plane z = 0 from the point given, the owner's
  // collision-box centre as the second point.
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::zeroed, owner);
  rt::guest_memmove(cpu, desc + d::vel, velocity, 12);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  set_word(cpu, desc + d::owner, owner);
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  const u32 root = gobj_object(cpu, gobj);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802AA1D8>(cpu, {gobj});
  jobj_set_rotation_z<kBody, 0, 0>(cpu, kJointTexts, root, angle);
}

// A hit or a clank leaves the pillar a little above the bolt; the bolt ends.
void it_2725_Logic23_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 point = cpu.regs.gpr[1] + 0x10;
  rt::guest_memmove(cpu, point, ip + it::pos, 12);
  store_f32(cpu, point + 4,
            ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::fire_pillar_rise)));
  call_with_floats(cpu, at::itBriskozufirepillar_802AA494, {gobj, word(cpu, ip + it::owner), point},
                   {f32_at(cpu, ip + it::facing)});
  cpu.regs.gpr[3] = 1;
}

void it_2725_Logic23_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj);
  const f64 angle = jobj_get_rotation_z<kBody, 0>(cpu, kJointTexts, root);
  jobj_set_rotation_z<kBody, 0, 1>(cpu, kJointTexts, root, ppc::fneg(angle));
  call_from<kBody, at::itColl_BounceOffShield>(cpu, {gobj});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802AA054, it_802AA054, rk::none},
    {at::it_802AA1D8, item_kind::enter_state_with_life<0, 2>, rk::none},
    {at::itBriskozufire_UnkMotion0_Anim, item_kind::lifetime_step, rk::r3},
    {at::itBriskozufire_UnkMotion0_Coll, item_kind::pass_on<at::it_8026E058>, rk::r3},
    {at::it_2725_Logic23_DmgDealt, it_2725_Logic23_DmgDealt, rk::r3},
    {at::it_2725_Logic23_Clanked, it_2725_Logic23_DmgDealt, rk::r3},
    {at::itBriskoZuFire_Logic23_Absorbed, rt::return_one_port, rk::r3},
    {at::itBriskoZuFire_Logic23_HitShield, rt::return_one_port, rk::r3},
    {at::itBriskoZuFire_Logic23_Reflected, item_shared::reflected, rk::r3},
    {at::it_2725_Logic23_ShieldBounced, it_2725_Logic23_ShieldBounced, rk::r3},
    {at::it_802AA474, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozufire
