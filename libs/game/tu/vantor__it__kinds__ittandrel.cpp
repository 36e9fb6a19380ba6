// The creature that stops as soon as it lands or its fall is over, appears
// with an effect for one animation, then flies off to a side drawn at random
// until it is above the blast zone's top.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_it_kinds_ittandrel {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 itTandrel_Logic23_Spawned = 0x802D3EF8;
constexpr u32 it_802D3F4C = 0x802D3F4C;
constexpr u32 it_802D3F6C = 0x802D3F6C;
constexpr u32 it_802D3FA0 = 0x802D3FA0;
constexpr u32 itTandrel_UnkMotion1_Anim = 0x802D4024;
constexpr u32 itTandrel_UnkMotion1_Phys = 0x802D4064;
constexpr u32 itTandrel_UnkMotion1_Coll = 0x802D4068;
constexpr u32 it_802D4070 = 0x802D4070;
constexpr u32 itTandrel_UnkMotion2_Anim = 0x802D40FC;
constexpr u32 itTandrel_UnkMotion2_Phys = 0x802D4140;
constexpr u32 itTandrel_UnkMotion2_Coll = 0x802D4160;
constexpr u32 it_802D4168 = 0x802D4168;
constexpr u32 itTandrel_UnkMotion0_Anim = 0x802D41DC;
constexpr u32 itTandrel_UnkMotion0_Phys = 0x802D4200;
constexpr u32 itTandrel_UnkMotion0_Coll = 0x802D429C;
}  // namespace at

constexpr u32 kAppearEffect = 1138;
constexpr u32 kAppear = 1;
constexpr u32 kStopFrame = 24, kAppearFrame = 40, kEffectScale = 0x14;  // the effect's scale, a local 1.0

// The appearance state and its effect at the root joint, inside the caller's
// frame: the effect reads its scale from the frame.
void appear(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 scale = cpu.regs.gpr[1] + kEffectScale;
  store_f32(cpu, scale, 1.0);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, kAppear);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kAppearEffect, gobj, root, scale});
}

void it_802D3FA0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAppearFrame);
  appear(cpu, cpu.regs.gpr[3]);
}

void itTandrel_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAppearFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  appear(cpu, gobj);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itTandrel_Logic23_Spawned, creature::face_nowhere_then_release<at::it_802D4168>, rk::none},
    {at::it_802D3F4C, creature::forget_departing, rk::none},
    {at::it_802D3F6C, creature::stop_then<at::it_802D3FA0, kStopFrame>, rk::none},
    {at::it_802D3FA0, it_802D3FA0, rk::none},
    {at::itTandrel_UnkMotion1_Anim, creature::on_animation_end_then<at::it_802D4070>, rk::r3},
    {at::itTandrel_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itTandrel_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D4070, creature::depart_random_side, rk::none},
    {at::itTandrel_UnkMotion2_Anim, creature::above_blast_zone_top, rk::r3},
    {at::itTandrel_UnkMotion2_Phys, creature::rise_acceleration, rk::none},
    {at::itTandrel_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802D4168, creature::airborne_enter_state0_posed, rk::none},
    {at::itTandrel_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itTandrel_UnkMotion0_Phys, itTandrel_UnkMotion0_Phys, rk::none},
    {at::itTandrel_UnkMotion0_Coll, creature::release_landing_step<at::it_802D3F6C>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittandrel
