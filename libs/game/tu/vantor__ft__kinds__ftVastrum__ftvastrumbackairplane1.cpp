// The first boss kind's backward glide: the state that ends in the boss
// placed over the nearest opponent, that placing entry, and the animation
// callback of the state it enters.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane1 {
namespace {

namespace at {
constexpr u32 ftVt_BackAirplane1_Anim = 0x8015386C;
constexpr u32 ftVt_BackAirplane1_IASA = 0x801538A8;
constexpr u32 ftVt_BackAirplane1_Phys = 0x801538EC;
constexpr u32 ftVt_BackAirplane1_Coll = 0x8015390C;
constexpr u32 doAnim = 0x80153910;
constexpr u32 ftVt_BackAirplane2_Anim = 0x801539A4;
constexpr u32 ftVt_MS_368_80153A64 = 0x80153A64;
constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace at

constexpr u32 kPlacedState = 368;
// The boss's height once placed, in its attribute block.
constexpr u32 kPlacedHeight = 0x5C;

// The boss jumps to the nearest opponent's x at its own height, at rest.
void doAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kPlacedState);
  const u32 point = frame.locals();
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
  rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, point));
  rt::write32(cpu, fp + fighter::cur_pos + 4, rt::read32(cpu, attributes + kPlacedHeight));
  boss_motion::stop_z_first(cpu, fp);
}

void ftVt_BackAirplane2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  call_from<kBody, at::ftVt_MS_368_80153A64>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_BackAirplane1_Anim, state_callbacks::on_animation_end<kBody, at::doAnim>, rt::return_kind::none},
    {at::ftVt_BackAirplane1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackAirplane1_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_BackAirplane1_Coll, rt::empty_port, rt::return_kind::none},
    {at::doAnim, doAnim, rt::return_kind::none},
    {at::ftVt_BackAirplane2_Anim, ftVt_BackAirplane2_Anim, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane1
