// The first boss kind's rock crush, its first two stages: the rise (state
// 355), then a wait (state 356) that follows the nearest opponent over the
// floor for a number of animation calls before the crush down (state 357).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_follow_countdown.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumrockcrush {
namespace {

namespace at {
// Chains the stages of the rock crush by address. The entry at 0x80152370 starts the rise, whose
// animation callback is given the countdown length and the address of the wait's entry. The wait's
// animation callback is in turn given the address of the entry that halts the boss and starts
// state 357. Each of these links is a row of the same table, and meanwhile the wait's physics does
// the chasing.
constexpr u32 ftVt_Drill_Coll = 0x8015236C;
constexpr u32 ftVt_MS_354_80152370 = 0x80152370;
constexpr u32 ftVt_RockCrushUp_Anim = 0x801523BC;
constexpr u32 ftVt_RockCrushUp_IASA = 0x80152414;
constexpr u32 ftVt_RockCrushUp_Phys = 0x80152458;
constexpr u32 ftVt_RockCrushUp_Coll = 0x80152478;
constexpr u32 ftVt_MS_355_8015247C = 0x8015247C;
constexpr u32 ftVt_RockCrushWait_Anim = 0x801524C8;
constexpr u32 ftVt_RockCrushWait_IASA = 0x80152544;
constexpr u32 ftVt_RockCrushWait_Phys = 0x80152588;
constexpr u32 ftVt_RockCrushWait_Coll = 0x801525DC;
constexpr u32 ftVt_MS_356_801525E0 = 0x801525E0;
}  // namespace at

// Used both by the entry that starts the wait and by the countdown that runs in it, so the two
// cannot drift apart.
constexpr u32 kWaitState = 356;

// An entry's address appears twice, as its own row and as a template argument of the stage before:
// 0x8015247C is handed to the rise and bound to the entry of state 356. Changing only one of them
// would break the chain.
constexpr game::Port kPorts[] = {
    {at::ftVt_Drill_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_354_80152370, boss_states::enter_state<355>, rt::return_kind::none},
    {at::ftVt_RockCrushUp_Anim,
     boss_follow::start_follow_countdown<at::ftVt_MS_355_8015247C, vastrum_attributes::rock_crush_wait>,
     rt::return_kind::none},
    {at::ftVt_RockCrushUp_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_RockCrushUp_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_RockCrushUp_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_355_8015247C, boss_states::enter_state<kWaitState>, rt::return_kind::none},
    {at::ftVt_RockCrushWait_Anim, boss_follow::follow_countdown_animation<at::ftVt_MS_356_801525E0, kWaitState>,
     rt::return_kind::none},
    {at::ftVt_RockCrushWait_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_RockCrushWait_Phys, boss_tracking::chase_over_floor<vastrum_attributes::rock_crush_speed>,
     rt::return_kind::none},
    {at::ftVt_RockCrushWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_356_801525E0, boss_follow::halt_into_state<357>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumrockcrush
