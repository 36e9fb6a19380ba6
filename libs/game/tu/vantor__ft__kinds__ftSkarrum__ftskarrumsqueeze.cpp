// The second boss kind's part in the first boss's tag crush (state 378): a
// random sound at each cue, cut short when the partner goes down.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueeze {
namespace {

namespace at {
constexpr u32 ftSr_Init_8015A3F4 = 0x8015A3F4;
constexpr u32 ftSr_Squeeze_Anim = 0x8015A464;
constexpr u32 ftSr_Squeeze_IASA = 0x8015A4F8;
constexpr u32 ftSr_Squeeze_Phys = 0x8015A53C;
constexpr u32 ftSr_Squeeze_Coll = 0x8015A55C;
}  // namespace at

constexpr u32 kPartState = 378;

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_8015A3F4, boss_tag::join_with_sound_cue<kPartState>, rt::return_kind::none},
    {at::ftSr_Squeeze_Anim, boss_tag::joint_action_animation, rt::return_kind::none},
    {at::ftSr_Squeeze_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Squeeze_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Squeeze_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueeze
