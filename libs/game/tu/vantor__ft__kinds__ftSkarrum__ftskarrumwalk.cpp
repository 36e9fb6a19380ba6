// The second boss kind's walking approach: one walk cycle (351), a follow
// phase that chases the nearest opponent over the floor for a set number of
// frames (352), and the closing shot (353).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_follow_countdown.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk {
namespace {

namespace at {
// Each of the three states has an entry address followed by its Anim, IASA, Phys and Coll
// callbacks, in address order. The idle code passes the first address as the follow-up for attack
// 351.
constexpr u32 fn_801578E8 = 0x801578E8;
constexpr u32 ftSr_WalkLoop_Anim = 0x80157934;
constexpr u32 ftSr_WalkLoop_IASA = 0x8015798C;
constexpr u32 ftSr_WalkLoop_Phys = 0x801579D0;
constexpr u32 ftSr_WalkLoop_Coll = 0x801579F0;
constexpr u32 ftSr_Init_801579F4 = 0x801579F4;
constexpr u32 ftSr_WalkWait_Anim = 0x80157A40;
constexpr u32 ftSr_WalkWait_IASA = 0x80157ABC;
constexpr u32 ftSr_WalkWait_Phys = 0x80157B00;
constexpr u32 ftSr_WalkWait_Coll = 0x80157B54;
constexpr u32 ftSr_Init_80157B58 = 0x80157B58;
constexpr u32 ftSr_WalkShoot_Anim = 0x80157BAC;
constexpr u32 ftSr_WalkShoot_IASA = 0x80157BE8;
constexpr u32 ftSr_WalkShoot_Phys = 0x80157C2C;
constexpr u32 ftSr_WalkShoot_Coll = 0x80157C4C;
}  // namespace at

// Used both by the entry that starts the follow phase and by its countdown callback, so the two
// cannot drift apart.
constexpr u32 kFollowState = 352;
constexpr u32 kShootState = 353;

// The chain runs through the template arguments. The callback of 351 names the entry of 352 and
// the attribute with the number of follow frames; the countdown of 352 names the entry of 353; and
// 353 finishes through the shared action end. Only 352 has its own physics, the chase at
// walk_follow_speed. To insert a state, change the address its predecessor names as well as adding
// its five rows.
constexpr game::Port kPorts[] = {
    {at::fn_801578E8, boss_states::enter_state<351>, rt::return_kind::none},
    {at::ftSr_WalkLoop_Anim,
     boss_follow::start_follow_countdown<at::ftSr_Init_801579F4, skarrum_attributes::walk_follow_frames>,
     rt::return_kind::none},
    {at::ftSr_WalkLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_WalkLoop_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_WalkLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_801579F4, boss_states::enter_state<kFollowState>, rt::return_kind::none},
    {at::ftSr_WalkWait_Anim, boss_follow::follow_countdown_animation<at::ftSr_Init_80157B58, kFollowState>,
     rt::return_kind::none},
    {at::ftSr_WalkWait_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_WalkWait_Phys, boss_tracking::chase_over_floor<skarrum_attributes::walk_follow_speed>,
     rt::return_kind::none},
    {at::ftSr_WalkWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80157B58, boss_follow::halt_into_state<kShootState>, rt::return_kind::none},
    {at::ftSr_WalkShoot_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_WalkShoot_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_WalkShoot_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_WalkShoot_Coll, rt::empty_port, rt::return_kind::none},
};
// Fails the build if a row is out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

// Until this has run, the addresses above are not tied to these functions.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk
