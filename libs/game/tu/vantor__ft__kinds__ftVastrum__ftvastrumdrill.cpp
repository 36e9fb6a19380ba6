// The first boss kind's drill (state 354), which follows the nearest
// opponent while its counter runs down through a window, and the callbacks
// of the walk's stop (state 352).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdrill {
namespace {

namespace at {
constexpr u32 ftVt_WalkWait_Anim = 0x80152138;
constexpr u32 ftVt_WalkWait_IASA = 0x80152174;
constexpr u32 ftVt_WalkWait_Phys = 0x801521B8;
constexpr u32 ftVt_WalkWait_Coll = 0x801521D8;
constexpr u32 ftVt_MS_352_801521DC = 0x801521DC;
constexpr u32 ftVt_Drill_Anim = 0x8015223C;
constexpr u32 ftVt_Drill_IASA = 0x80152278;
constexpr u32 ftVt_Drill_Phys = 0x801522BC;
}  // namespace at

constexpr u32 kCounterStart = 0x42D60000;  // 107.0f

constexpr game::Port kPorts[] = {
    {at::ftVt_WalkWait_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_WalkWait_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_WalkWait_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_WalkWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_352_801521DC, boss_tracking::tracking_entry<354, 32, kCounterStart>, rt::return_kind::none},
    {at::ftVt_Drill_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_Drill_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Drill_Phys,
     boss_tracking::counting_down_physics<vastrum_attributes::drill_window, vastrum_attributes::drill_speed>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdrill
