// The second boss kind's sweep (state 347): its entry on arrival at the
// sweep's start point and its callbacks.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsweep {
namespace {

namespace at {
constexpr u32 fn_8015746C = 0x8015746C;
constexpr u32 ftSr_SweepLoop_Anim = 0x801574B8;
constexpr u32 ftSr_SweepLoop_IASA = 0x801574F4;
constexpr u32 ftSr_SweepLoop_Phys = 0x80157538;
constexpr u32 ftSr_SweepLoop_Coll = 0x80157558;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::fn_8015746C, boss_states::enter_state<347>, rt::return_kind::none},
    {at::ftSr_SweepLoop_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_SweepLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_SweepLoop_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_SweepLoop_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsweep
