// The second boss kind's part in the first boss's tag applause (state 379): a
// random sound at each cue, cut short when the partner goes down.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrow {
namespace {

namespace at {
constexpr u32 ftSr_Init_8015A560 = 0x8015A560;
constexpr u32 ftSr_Throw_Anim = 0x8015A5D0;
constexpr u32 ftSr_Throw_IASA = 0x8015A664;
constexpr u32 ftSr_Throw_Phys = 0x8015A6A8;
constexpr u32 ftSr_Throw_Coll = 0x8015A6C8;
}  // namespace at

constexpr u32 kPartState = 379;

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_8015A560, boss_tag::join_with_sound_cue<kPartState>, rt::return_kind::none},
    {at::ftSr_Throw_Anim, boss_tag::joint_action_animation, rt::return_kind::none},
    {at::ftSr_Throw_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Throw_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Throw_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrow
